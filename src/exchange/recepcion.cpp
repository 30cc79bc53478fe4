#include "exchange/recepcion.h"

#include "core/globales.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "exchange/formatosenvio.h"
#include "platform/codificacion.h"
#include "platform/database.h"
#include "platform/formatos.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <memory>

namespace recepcion_detail {

// What the table holds for each layout field: its column, type and width.
struct Destino {
    const CampoEnvio* campo;
    QString nombre;
    TFieldType tipo = TFieldType::Texto;
    int tamano = 0;
};

[[noreturn]] void Falla(const QString& archivo, int linea, const QString& campo, const QString& motivo)
{
    QString m = QStringLiteral("Archivo %1, linea %2").arg(archivo).arg(linea);
    if (!campo.isEmpty())
        m += QStringLiteral(", campo %1").arg(campo);
    throw ERecepcion(m + QStringLiteral(": ") + motivo + QStringLiteral("\nNo se cargo ningun dato de este local."));
}

bool EsNumero(const QString& v, bool entero)
{
    static const QRegularExpression decimal(QStringLiteral("^[-+]?\\d{1,18}([.,]\\d{1,12})?$"));
    static const QRegularExpression solo(QStringLiteral("^[-+]?\\d{1,18}$"));
    return (entero ? solo : decimal).match(v).hasMatch();
}

// A value of the line turned into what its field stores.
QVariant Convierte(const Destino& d, QString v, const QString& archivo, int linea)
{
    const unsigned reglas = d.campo->reglas;
    if (reglas & kDecimalEnvio) {
        const int i = int(v.indexOf(QLatin1Char('?')));
        if (i >= 0)
            v.replace(i, 1, Formato().SeparadorDecimal);
    }
    if (d.tipo == TFieldType::Fecha || (reglas & kFechaEnvio)) {
        if (v.isEmpty())
            return d.tipo == TFieldType::Fecha ? QVariant() : QVariant(QString());
        const QDate f = FechaDeTexto(v);
        if (!f.isValid() || f.year() < 1900 || f.year() > 2999)
            Falla(archivo, linea, d.nombre, QStringLiteral("\"%1\" no es una fecha valida.").arg(v.left(40)));
        if (d.tipo == TFieldType::Fecha)
            return f;
        v = EscribeFechaCorta(f);
    }
    switch (d.tipo) {
    case TFieldType::Entero:
    case TFieldType::Flotante: {
        if (v.isEmpty())
            return QVariant();
        const bool entero = d.tipo == TFieldType::Entero;
        if (!EsNumero(v, entero))
            Falla(archivo, linea, d.nombre, QStringLiteral("\"%1\" no es un numero.").arg(v.left(40)));
        QString t = v;
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        if (entero)
            return t.toLongLong();
        return t.toDouble();
    }
    case TFieldType::Logico:
        return v == QLatin1String("1") || v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    default:
        if (d.tamano > 0 && v.size() > d.tamano)
            Falla(archivo, linea, d.nombre,
                  QStringLiteral("el valor tiene %1 caracteres y el campo admite %2.").arg(v.size()).arg(d.tamano));
        return v;
    }
}

// The values of a record, whose every field is closed by ";".
QStringList Valores(const QString& texto)
{
    QStringList r = texto.split(QLatin1Char(';'));
    r.removeLast();   // what follows the closing ";"
    for (QString& v : r)
        v = v.trimmed();
    return r;
}

// The fields a record must carry: the layout's, but for a trailing copy that
// is read past.
int CamposExigidos(const FormatoEnvio& f)
{
    int n = int(f.campos.size());
    while (n > 0 && (f.campos[size_t(n - 1)].reglas & kIgnoradoEnvio))
        --n;
    return n;
}

bool Sobrescribe(const FormatoEnvio& f)
{
    const QString s = QString::fromLatin1(f.sufijo);
    return s == QLatin1String("Clien.TXT") || s == QLatin1String("Prove.TXT") || s == QLatin1String("Docto.TXT") ||
           s == QLatin1String("Cajas.TXT");
}

void ImportaArchivo(const QString& ruta, const QString& nombre, const QString& codigo, const FormatoEnvio& f,
                    ResultadoRecepcion& r, const std::function<void(int)>& avisaLinea)
{
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly))
        throw ERecepcion(QStringLiteral("No se pudo abrir el archivo %1: %2").arg(ruta, archivo.errorString()));
    ++r.archivos;
    // A file cut (or still being written) while it is read ends elsewhere
    // than where it ended when opened, even at a line's end.
    const qint64 tamano = archivo.size();

    // The target table and what each layout field becomes there.
    QStringList llave;
    for (const CampoEnvio& c : f.campos)
        if (c.reglas & kLlaveEnvio)
            llave << QString::fromLatin1(c.campo);
    CursorPropio cursor(PathDatos, QString::fromLatin1(f.tabla), llave.join(QLatin1Char(';')));
    TTable& t = cursor.tabla;
    std::vector<Destino> destinos;
    for (const CampoEnvio& c : f.campos) {
        Destino d{&c, QString::fromLatin1(c.campo)};
        if (!(c.reglas & kIgnoradoEnvio) && t.HasField(d.nombre)) {
            TField campo = t.FieldByName(d.nombre);
            d.tipo = campo.DataType();
            d.tamano = campo.Size();
        } else {
            d.campo = nullptr;   // read past
        }
        destinos.push_back(d);
    }
    for (size_t i = 0; i < destinos.size(); ++i)
        if (!destinos[i].campo)
            destinos[i].nombre.clear();

    const bool sobrescribe = Sobrescribe(f);
    const CampoEnvio* origen = CampoOrigenEnvio(f);
    const QString campoOrigen = origen ? QString::fromLatin1(origen->campo) : QString();
    const int exigidos = CamposExigidos(f);
    int numero = 0;
    while (!archivo.atEnd()) {
        QByteArray bytes = archivo.readLine(kLargoMaximoLineaEnvio + 2);
        ++numero;
        if (avisaLinea)
            avisaLinea(numero);
        const bool terminada = bytes.endsWith('\n');
        if (bytes.size() > kLargoMaximoLineaEnvio && !terminada)
            Falla(nombre, numero, {}, QStringLiteral("la linea es mas larga de lo que admite el formato."));
        while (bytes.endsWith('\n') || bytes.endsWith('\r'))
            bytes.chop(1);
        for (char b : bytes)
            if ((static_cast<unsigned char>(b) < 0x20 && b != '\t') || b == 0x7F)
                Falla(nombre, numero, {}, QStringLiteral("la linea contiene caracteres de control."));
        if (PosicionAjenaWindows1252(bytes) >= 0)
            Falla(nombre, numero, {},
                  QStringLiteral("el texto no esta en Windows-1252 (parece grabado en UTF-8 u otra codificacion)."));
        const QString texto = DeWindows1252(bytes).trimmed();
        if (texto.isEmpty())
            continue;
        ++r.lineas;
        // A file cut while it was written or copied: its last line has no
        // end, or a line lacks fields or its closing ";".
        if (!terminada)
            Falla(nombre, numero, {}, QStringLiteral("la ultima linea no termina: el archivo esta cortado."));
        if (!texto.endsWith(QLatin1Char(';')))
            Falla(nombre, numero, {}, QStringLiteral("la linea no termina en \";\": esta cortada."));
        const QStringList valores = Valores(texto);
        if (valores.size() < exigidos)
            Falla(nombre, numero, {},
                  QStringLiteral("la linea tiene %1 campos y su formato %2: esta cortada.").arg(valores.size()).arg(exigidos));

        // Every value is checked before the row is touched.
        std::vector<QVariant> convertidos(destinos.size());
        QVariantList clave;
        for (size_t i = 0; i < destinos.size(); ++i) {
            const Destino& d = destinos[i];
            const QString v = i < size_t(valores.size()) ? valores[int(i)] : QString();
            const bool esLlave = f.campos[i].reglas & kLlaveEnvio;
            // An empty text is a key value (a receipt has no RUT, a customer
            // may have no CodAux); a number or a date must be there.
            if (esLlave && v.isEmpty() && (!d.campo || d.tipo != TFieldType::Texto))
                Falla(nombre, numero, QString::fromLatin1(f.campos[i].campo), QStringLiteral("el campo de la llave esta vacio."));
            if (!d.campo)
                continue;
            // The row is the branch's whose file this is, whatever the line says.
            if (f.campos[i].reglas & kOrigenEnvio) {
                convertidos[i] = codigo;
                continue;
            }
            convertidos[i] = Convierte(d, v, nombre, numero);
            if (esLlave)
                clave << convertidos[i];
        }
        const bool existe = t.FindKey(clave);
        // A row of this installation, or of another branch, under the same
        // key is never replaced by this branch's line.
        const bool ajena = existe && origen && t.FieldByName(campoOrigen).AsString() != codigo;
        if (existe && (!sobrescribe || ajena)) {
            ++(ajena ? r.ajenas : r.omitidas);
            continue;
        }
        try {
            EscribeFila(t, !existe, [&] {
                for (size_t i = 0; i < destinos.size(); ++i) {
                    if (!destinos[i].campo)
                        continue;
                    // The first copy of a field repeated in the layout is the one kept.
                    bool repetido = false;
                    for (size_t j = 0; j < i; ++j)
                        repetido = repetido || (destinos[j].campo && destinos[j].nombre == destinos[i].nombre);
                    if (repetido)
                        continue;
                    TField campo = t.FieldByName(destinos[i].nombre);
                    if (convertidos[i].isNull())
                        campo.Clear();
                    else
                        campo.SetValue(convertidos[i]);
                }
            });
        } catch (const EDatabaseError& e) {
            Falla(nombre, numero, {}, e.mensaje());
        }
        ++(existe ? r.reemplazadas : r.insertadas);
    }
    if (archivo.pos() != tamano || archivo.size() != tamano)
        Falla(nombre, numero, {}, QStringLiteral("el archivo cambio de largo mientras se leia: esta cortado o se esta copiando."));
}

}  // namespace recepcion_detail

ResultadoRecepcion ImportaLocal(const QString& carpeta, const QString& codigo,
                                const std::function<void(const QString&)>& antes, const std::function<void(int)>& linea)
{
    if (!CodigoLocalValido(codigo))
        throw ERecepcion(QStringLiteral("El codigo de local \"%1\" no puede nombrar archivos; se omite.").arg(codigo));
    ResultadoRecepcion r;
    TransaccionDatos t(PathDatos);
    for (const FormatoEnvio& f : FormatosEnvio()) {
        const QString sufijo = QString::fromLatin1(f.sufijo);
        if (antes)
            antes(sufijo);
        const QString nombre = NombreArchivoEnvio(codigo, sufijo);
        const QString ruta = QDir(carpeta).filePath(nombre);
        if (!QFileInfo(ruta).isFile())
            continue;
        recepcion_detail::ImportaArchivo(ruta, nombre, codigo, f, r, linea);
    }
    t.Confirma();
    return r;
}
