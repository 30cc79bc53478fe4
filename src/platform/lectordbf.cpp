#include "platform/lectordbf.h"

#include "platform/codificacion.h"
#include "platform/formatos.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>

namespace lectordbf_detail {

// The upper halves of the DOS code pages dBase files name.
const char16_t kCp437[128] = {0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};
const char16_t kCp850[128] = {0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0, 0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4, 0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE, 0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580, 0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE, 0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4, 0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8, 0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0};

quint32 Le32(const QByteArray& d, int p)
{
    return quint32(quint8(d[p])) | quint32(quint8(d[p + 1])) << 8 | quint32(quint8(d[p + 2])) << 16 |
           quint32(quint8(d[p + 3])) << 24;
}
quint16 Le16(const QByteArray& d, int p) { return quint16(quint8(d[p]) | quint8(d[p + 1]) << 8); }

// The versions of dBase and its kin whose record layout this reader knows:
// dBase III and IV with or without memo, FoxPro, Visual FoxPro.
bool VersionConocida(quint8 v)
{
    switch (v) {
    case 0x03: case 0x04: case 0x05: case 0x30: case 0x31: case 0x32: case 0x43: case 0x63: case 0x83:
    case 0x8B: case 0x8E: case 0xCB: case 0xF5: case 0xFB:
        return true;
    default:
        return false;
    }
}

}  // namespace lectordbf_detail

LectorDbf::LectorDbf(const QString& ruta)
{
    using namespace lectordbf_detail;
    const QString nombre = QFileInfo(ruta).fileName();
    const auto falla = [&nombre](const QString& motivo) {
        return ELectorDbf(QStringLiteral("El archivo %1 no es una tabla DBF ( DBASE IV ) valida: %2. Verifique. . .")
                              .arg(nombre, motivo));
    };
    // A plain file only: a device or a pipe under the expected name could
    // keep the read waiting.
    if (!QFileInfo(ruta).isFile())
        throw ELectorDbf(QStringLiteral("El archivo %1 no es un archivo comun. Verifique. . .").arg(nombre));
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        throw ELectorDbf(QStringLiteral("No se pudo leer el archivo %1: %2").arg(nombre, f.errorString()));
    if (f.size() > kTamanoMaximo)
        throw falla(QStringLiteral("es demasiado grande"));
    datos_ = f.readAll();
    const qint64 tamano = datos_.size();
    if (tamano < 33)
        throw falla(QStringLiteral("esta vacio o cortado"));
    if (!VersionConocida(quint8(datos_[0])))
        throw falla(QStringLiteral("su encabezado no es de DBASE"));
    const quint32 registros = Le32(datos_, 4);
    largoEncabezado_ = Le16(datos_, 8);
    largoRegistro_ = Le16(datos_, 10);
    pagina_ = quint8(datos_[29]);
    if (largoEncabezado_ < 33 || largoEncabezado_ > tamano)
        throw falla(QStringLiteral("su encabezado esta danado"));
    // Field descriptors of 32 bytes each, ended by 0x0D, inside the header.
    int p = 32;
    int desplazamiento = 1;   // after the deletion mark
    while (true) {
        if (p >= largoEncabezado_)
            throw falla(QStringLiteral("la lista de columnas no termina"));
        if (quint8(datos_[p]) == 0x0D)
            break;
        if (p + 32 > largoEncabezado_)
            throw falla(QStringLiteral("la lista de columnas esta cortada"));
        QByteArray n = datos_.mid(p, 11);
        const int fin = n.indexOf('\0');
        if (fin >= 0)
            n.truncate(fin);
        Campo c;
        c.nombre = QString::fromLatin1(n).trimmed();
        c.tipo = datos_[p + 11];
        c.largo = quint8(datos_[p + 16]);
        if (c.tipo == 'C')   // long character fields keep their high byte in the decimals
            c.largo += quint8(datos_[p + 17]) << 8;
        c.desplazamiento = desplazamiento;
        if (c.nombre.isEmpty() || c.largo <= 0)
            throw falla(QStringLiteral("tiene una columna sin nombre o sin largo"));
        for (QChar ch : c.nombre)
            if (ch.unicode() < 0x20 || ch.unicode() > 0x7E)
                throw falla(QStringLiteral("tiene un nombre de columna ilegible"));
        desplazamiento += c.largo;
        campos_ << c;
        p += 32;
    }
    if (campos_.isEmpty())
        throw falla(QStringLiteral("no tiene columnas"));
    if (desplazamiento != largoRegistro_)
        throw falla(QStringLiteral("el largo de sus registros no cuadra con sus columnas"));
    // Every record the header counts must be in the file: a cut file is
    // refused, not read up to where it ends.
    if (qint64(registros) * largoRegistro_ > tamano - largoEncabezado_)
        throw falla(QStringLiteral("esta cortado: faltan registros"));
    // Nor may it hold more than it counts: records the header leaves out
    // would be dropped without a word. Only the end mark may follow them.
    const qint64 finRegistros = largoEncabezado_ + qint64(registros) * largoRegistro_;
    if (finRegistros < tamano && quint8(datos_[finRegistros]) != 0x1A)
        throw falla(QStringLiteral("trae mas datos de los %1 registros que declara su encabezado").arg(registros));
    registros_ = int(registros);
}

int LectorDbf::Columna(const QString& nombre) const
{
    for (int i = 0; i < campos_.size(); ++i)
        if (campos_[i].nombre.compare(nombre, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool LectorDbf::Borrado(int registro) const
{
    if (registro < 0 || registro >= registros_)
        return true;
    return datos_[largoEncabezado_ + qint64(registro) * largoRegistro_] == '*';
}

QString LectorDbf::Decodifica(const char* datos, int largo) const
{
    using namespace lectordbf_detail;
    const char16_t* tabla = nullptr;
    switch (pagina_) {
    case 0x01: tabla = kCp437; break;
    case 0x02: case 0x37: case 0x64: tabla = kCp850; break;
    default: break;   // 0x03, 0x57 and unmarked files: Windows ANSI
    }
    if (!tabla)
        return DeWindows1252(QByteArray(datos, largo));
    QString r;
    r.reserve(largo);
    for (int i = 0; i < largo; ++i) {
        const quint8 b = quint8(datos[i]);
        r += b < 0x80 ? QChar(b) : QChar(tabla[b - 0x80]);
    }
    return r;
}

QString LectorDbf::Texto(int registro, int columna) const
{
    if (columna < 0 || columna >= campos_.size() || registro < 0 || registro >= registros_)
        return {};
    const Campo& c = campos_[columna];
    const char* v = datos_.constData() + largoEncabezado_ + qint64(registro) * largoRegistro_ + c.desplazamiento;
    // Some writers pad with NULs: they are dropped, never taken for the
    // value's end (what follows one stays).
    QString texto = Decodifica(v, c.largo);
    texto.remove(QChar(0));
    switch (c.tipo) {
    case 'N':
    case 'F': {
        QString t = texto.trimmed();
        t.replace(QLatin1Char('.'), Formato().SeparadorDecimal);
        return t;
    }
    case 'D': {
        const QDate d = QDate::fromString(texto.trimmed(), QStringLiteral("yyyyMMdd"));
        return d.isValid() ? FormateaFechaCorta(d) : QString();
    }
    case 'L': {
        const QString t = texto.trimmed().toUpper();
        if (t == QLatin1String("T") || t == QLatin1String("Y"))
            return QStringLiteral("True");
        if (t == QLatin1String("F") || t == QLatin1String("N"))
            return QStringLiteral("False");
        return {};
    }
    case 'C': {
        int n = texto.size();
        while (n > 0 && texto[n - 1].isSpace())
            --n;
        return texto.left(n);
    }
    default:   // memo block numbers and kinds the imports do not read
        return texto.trimmed();
    }
}
