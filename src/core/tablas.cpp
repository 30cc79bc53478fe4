/*
 * Opens, creates and drops tables in data folders and writes single lines to text files.
 * GeneraTabla settles a file name, with BuscaNombreLibre when it needs a free one, cuts the field
 * spec into definitions with ExtraeToken and ConvierteTipoCampo, and hands them to
 * CreaTablaEnCarpeta. Text output goes through GrabaLineaArchivo, which RegistraError uses for the
 * log. A static initializer also registers RegistraError as the sink for data-layer failures,
 * before main runs. Bad specs raise EDatabaseError and file trouble EInOutError; BorraTablaTrabajo
 * logs its failures instead of passing them on.
 */
#include "core/tablas.h"

#include "platform/nombretabla.h"

#include "core/globales.h"
#include "core/texto.h"
#include "platform/codificacion.h"
#include "platform/database.h"
#include "platform/mensajes.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

// The table is closed and its old name, folder and index are cleared before the new ones go in, so
// that an index chosen for the previous table is not carried over to one that may lack those
// fields. The pointer must not be null. An object named "TVentas" opened with an empty nombre
// becomes "Ventas" plus ExtensionTabla.
void AbreTabla(TTable* tabla, const QString& nombre, const QString& carpeta, int exclusivo)
{
    tabla->Close();
    tabla->TableName.clear();
    tabla->DatabaseName.clear();
    tabla->SetIndexFieldNames({});
    tabla->DatabaseName = carpeta;
    tabla->TableName = nombre.isEmpty() ? tabla->objectName().mid(1) + ExtensionTabla : nombre;
    tabla->Exclusive = exclusivo == 1;
    tabla->Open();
}

// Lower case letters are accepted too: 'n' gives Entero just as 'N' does. A character outside
// Latin-1 turns into 0 and ends in the exception like any unknown letter.
TFieldType ConvierteTipoCampo(QChar letra)
{
    switch (letra.toUpper().toLatin1()) {
    case 'C': return TFieldType::Texto;
    case 'N': return TFieldType::Entero;
    case 'F': return TFieldType::Flotante;
    case 'D': return TFieldType::Fecha;
    case 'T': return TFieldType::Hora;
    case 'L': return TFieldType::Logico;
    case 'M': return TFieldType::Memo;
    default: break;
    }
    throw EDatabaseError(EDatabaseError::Tipo::General,
                         QStringLiteral("Tipo de campo desconocido '%1' en la definicion de la tabla.").arg(letra));
}

// Tries the numbers in rising order, so gaps are filled first: with TMP_0000 and TMP_0002 taken,
// extension "DB" gives "TMP_0001.DB". Four digits set the limit of ten thousand names per prefix.
QString BuscaNombreLibre(const QString& carpeta, const QString& prefijo, const QString& extension)
{
    const QString base = prefijo.isEmpty() ? QStringLiteral("TMP_") : prefijo;
    CarpetaDatos& db = CarpetaDatos::De(carpeta);
    for (int n = 0; n < 10000; ++n) {
        const QString nombre = base + RellenaCeros(QString::number(n), 4);
        const QString archivo = nombre + QLatin1Char('.') + extension;
        // The table is looked up by its bare name and the file by name and extension; both must be
        // absent, since a file on disk blocks the name even if the folder does not list it as a
        // table.
        if (!db.ExisteTabla(nombre) && !QFileInfo::exists(QDir(carpeta).filePath(archivo)))
            return archivo;
    }
    throw EDatabaseError(EDatabaseError::Tipo::General,
                         QStringLiteral("No quedan nombres libres %10000 a %19999 en %2.").arg(base, carpeta));
}

// The spec "Nombre :C:15:0:Cantidad :N:00:0:" with an empty llave yields a text field Nombre of
// 15, an integer field Cantidad of size 0, and the key Nombre. The name "PED_" counts as a prefix
// and may give "PED_0000.DB", while "PEDIDO_" has seven characters and is used as it stands. A
// tipo other than exactly "DBF" means "DB".
QString GeneraTabla(const QString& nombre, const QString& llave, const QString& definicion, const QString& orden,
                    const QString& camposSecundarios, const QString& nombresSecundarios, const QString& carpeta,
                    const QString& tipo)
{
    const QString clase = tipo == QLatin1String("DBF") ? QStringLiteral("DBF") : QStringLiteral("DB");
    QString archivo;
    if (nombre.isEmpty())
        archivo = BuscaNombreLibre(carpeta, {}, clase);
    else if (nombre.size() <= 5 && nombre.endsWith(QLatin1Char('_')))
        archivo = BuscaNombreLibre(carpeta, nombre, clase);
    else
        archivo = nombre + QLatin1Char('.') + clase;

    QVector<TFieldDef> campos;
    QString resto = definicion;
    QString clave = llave;
    // Each pass takes four tokens off the front of resto, which is what ends the loop. The last
    // decimals may be missing, because ExtraeToken returns an empty text once nothing is left.
    while (!resto.trimmed().isEmpty()) {
        const QString campo = ExtraeToken(resto, QStringLiteral(":"));
        const QString letra = ExtraeToken(resto, QStringLiteral(":"));
        const QString tamano = ExtraeToken(resto, QStringLiteral(":"));
        ExtraeToken(resto, QStringLiteral(":"));   // decimals: read and ignored
        if (campo.isEmpty() || letra.size() != 1 || tamano.isEmpty())
            throw EDatabaseError(EDatabaseError::Tipo::General,
                                 QStringLiteral("Definicion de tabla invalida cerca de '%1'.").arg(campo));
        const TFieldType t = ConvierteTipoCampo(letra.at(0));
        // Text and memo fields keep their size; for the other types the size token must be present
        // but its value is replaced by 0.
        const bool conTamano = t == TFieldType::Texto || t == TFieldType::Memo;
        campos.append({campo, t, conTamano ? ExtraeDigitos(tamano).toInt() : 0});
        // The default key can be settled only once the first field's name is known. Later fields
        // do not touch it, so a key cleared by "NADA" stays empty.
        if (campos.size() == 1) {
            if (clave == QLatin1String("NADA"))
                clave.clear();
            else if (clave.isEmpty())
                clave = campo;
        }
    }
    if (campos.isEmpty())
        throw EDatabaseError(EDatabaseError::Tipo::General, QStringLiteral("Definicion de tabla vacia."));

    QStringList llaveCampos;
    QVector<TIndexDef> indices;
    // For "DBF", or without a key, both lists stay empty and the table is created with neither key
    // nor indexes.
    if (clase == QLatin1String("DB") && !clave.isEmpty()) {
        llaveCampos = clave.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        const QStringList nombres = nombresSecundarios.split(QLatin1Char(':'), Qt::SkipEmptyParts);
        const QStringList listas = camposSecundarios.split(QLatin1Char(':'), Qt::SkipEmptyParts);
        // Names and field lists are paired by position up to the shorter of the two. Empty parts
        // were dropped beforehand, so positions count just the non-empty entries.
        for (int i = 0; i < nombres.size() && i < listas.size(); ++i)
            indices.append({nombres[i].trimmed(), listas[i].split(QLatin1Char(';'), Qt::SkipEmptyParts),
                            orden == QLatin1String("D"), true, false});
    }
    const QString tabla = archivo.left(archivo.lastIndexOf(QLatin1Char('.')));
    CreaTablaEnCarpeta(carpeta, tabla, campos, llaveCampos, indices);
    return archivo;
}

bool ExisteCampo(TTable* tabla, const QString& campo)
{
    return tabla && tabla->Active() && tabla->HasField(campo);
}

void QuitaMarcaIndiceDbf(const QString& archivo)
{
    QFile f(archivo);
    if (!f.open(QIODevice::ReadWrite))
        throw EInOutError(QStringLiteral("No se pudo abrir el archivo %1.").arg(archivo));
    // A file shorter than a dBase header is not one: writing would grow it.
    if (f.size() < 32)
        return;
    // Offset 28 holds the flag in the dBase header. One byte is overwritten in place, so the file
    // keeps its length and the rest of its contents.
    f.seek(28);
    f.write(QByteArray(1, '\0'));
}

void GrabaLineaArchivo(const QString& carpeta, const QString& linea, const QString& archivo, int modo,
                       const QString& aviso)
{
    QFile f(QDir(carpeta).filePath(archivo));
    // Modes other than 1 append when the file exists; a missing file is created by the second
    // branch in every mode.
    const QIODevice::OpenMode m = (modo != 1 && f.exists()) ? QIODevice::Append : QIODevice::WriteOnly | QIODevice::Truncate;
    if (!f.open(m))
        throw EInOutError(QStringLiteral("No se pudo escribir el archivo %1: %2").arg(f.fileName(), f.errorString()));
    f.write(AWindows1252(linea) + "\r\n");
    // QFile buffers what it is given, and close reports nothing, so the flush is what brings a
    // disk failure out as an exception. The notice to the user comes after it and thus follows a
    // successful write.
    if (!f.flush())
        throw EInOutError(QStringLiteral("No se pudo escribir el archivo %1: %2").arg(f.fileName(), f.errorString()));
    f.close();
    if (aviso == QLatin1String("1"))
        Mensajes::Informa(QStringLiteral("Proceso realizado con exito. . . ."));
}

// Appends silently: modo 0 keeps the earlier entries and aviso "0" shows no message. It throws
// EInOutError when the log cannot be written, so a caller that must not fail has to catch that.
void RegistraError(const QString& mensaje)
{
    const QDateTime ahora = QDateTime::currentDateTime();
    GrabaLineaArchivo(PathPrograma,
                      EscribeFechaCorta(ahora.date()) + QLatin1Char(' ') + EscribeHoraLarga(ahora.time()) +
                          QLatin1Char(' ') + mensaje,
                      QStringLiteral("LOGERROR.TXT"), 0, QStringLiteral("0"));
}

namespace {
// What a data server's driver says when the table layer keeps it off the
// screen goes to this program's error log.
[[maybe_unused]] const bool registroFallasDatos =
    (AsignaRegistroFallasDatos([](const QString& texto) { RegistraError(texto); }), true);
}  // namespace

QString CampoTexto(TTable& tabla, const QString& nombre)
{
    return tabla.HasField(nombre) ? tabla.FieldByName(nombre).AsString() : QString();
}

// The index is set once the table is open. The table is a member, so its cursor lives as long as
// this object and shares no position with other table objects.
CursorPropio::CursorPropio(const QString& carpeta, const QString& nombre, const QString& indice)
{
    tabla.DatabaseName = carpeta;
    tabla.TableName = nombre;
    tabla.Open();
    tabla.SetIndexFieldNames(indice);
}

void BorraTablaTrabajo(TTable& tabla, const QString& nombre)
{
    try {
        // Closing comes before the empty-name test, so the table is closed in either case, and
        // before the deletion, which would otherwise meet a table still open here.
        tabla.Close();
        if (nombre.isEmpty())
            return;
        CarpetaDatos& carpeta = CarpetaDatos::De(PathTemporal);
        const QString base = SinExtensionTabla(nombre);
        if (carpeta.ExisteTabla(base))
            carpeta.EliminaTabla(base);
    } catch (const std::exception& e) {
        // Logging can throw in its turn, for instance when the log file is locked. That second
        // failure is swallowed so that a closing screen is not interrupted.
        try {
            RegistraError(QStringLiteral("No se pudo borrar la tabla de trabajo ") + nombre + QStringLiteral(": ") +
                          QString::fromStdString(e.what()));
        } catch (...) {
        }
    }
}
