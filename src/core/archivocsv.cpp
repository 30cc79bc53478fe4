/*
 * Writes text files that appear under their final name only once complete. ArchivoCsv quotes and
 * joins the values and passes each row to ArchivoTextoSeguro, which encodes it and writes it
 * through a QSaveFile. Cierra must be called after the last line: without it the destructor
 * discards everything written.
 */
#include "core/archivocsv.h"

#include "core/tablas.h"
#include "platform/codificacion.h"

#include <QDir>
#include <QSaveFile>

QString ValorCsv(const QString& valor)
{
    QString v = valor;
    // Inner quotes are doubled before the outer ones are added, or those would be doubled too: 5"
    // tubo becomes "5"" tubo".
    v.replace(QLatin1Char('"'), QLatin1String("\"\""));
    // A reader that splits lines keeps the row whole.
    v.replace(QLatin1Char('\r'), QLatin1Char(' '));
    // A CR LF pair inside a value therefore becomes two blanks.
    v.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return QLatin1Char('"') + v + QLatin1Char('"');
}

QString AvisoArchivoCsvCreado(const QString& ruta)
{
    const QString salto = QStringLiteral("\n\r\n\r");
    return QStringLiteral("Archivo para uso con planilla Excel, creado exitosamente.") + salto +
           QStringLiteral("El archivo se creo en la carpeta : ") + salto + ruta;
}

// ---- ArchivoTextoSeguro ---------------------------------------------------------

ArchivoTextoSeguro::ArchivoTextoSeguro(const QString& ruta) : ruta_(ruta), archivo_(new QSaveFile(ruta))
{
    if (!archivo_->open(QIODevice::WriteOnly))
        throw EInOutError(QStringLiteral("No se pudo crear el archivo %1:\n%2")
                              .arg(QDir::toNativeSeparators(ruta), archivo_->errorString()));
}

ArchivoTextoSeguro::~ArchivoTextoSeguro()
{
    // A successful commit has already closed the file, so only one abandoned before Cierra is
    // cancelled here.
    if (archivo_->isOpen())
        archivo_->cancelWriting();
}

void ArchivoTextoSeguro::Linea(const QString& texto)
{
    const QByteArray bytes = AWindows1252(texto) + "\r\n";
    // A short write counts as a failure too, so the count is compared with the encoded bytes and
    // not with the characters of the text.
    if (archivo_->write(bytes) != bytes.size())
        throw EInOutError(QStringLiteral("No se pudo escribir el archivo %1:\n%2")
                              .arg(QDir::toNativeSeparators(ruta_), archivo_->errorString()));
}

void ArchivoTextoSeguro::Cierra()
{
    // QSaveFile replaces the target here, and refuses if an earlier write failed. No line can be
    // added afterwards.
    if (!archivo_->commit())
        throw EInOutError(QStringLiteral("No se pudo escribir el archivo %1:\n%2")
                              .arg(QDir::toNativeSeparators(ruta_), archivo_->errorString()));
}

// ---- ArchivoCsv ---------------------------------------------------------------

ArchivoCsv::ArchivoCsv(const QString& carpeta, const QString& nombre)
    : archivo_(QDir(carpeta).filePath(nombre + QStringLiteral(".CSV")))
{
}

void ArchivoCsv::Linea(const QStringList& valores)
{
    QStringList v;
    v.reserve(valores.size());
    for (const QString& x : valores)
        v << ValorCsv(x);
    // The separator needs no escaping because each value is already quoted: a;b and c give
    // "a;b";"c".
    archivo_.Linea(v.join(QLatin1Char(';')));
}
