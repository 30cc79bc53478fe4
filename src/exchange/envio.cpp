/*
 * Writes one text file per exchange layout for a range of dates. EscribeArchivosEnvio checks the
 * code, makes the folder, clears the old files and then calls Escribe for each layout in turn.
 * Escribe walks the layout's table by its date index and turns each row that passes into a line.
 * Failures travel as EEnvio, which ends the whole run.
 */
#include "exchange/envio.h"

#include "core/globales.h"
#include "core/tablas.h"

#include <QDir>
#include <QFile>

namespace envio_detail {

ArchivoEscrito Escribe(const QString& carpeta, const QString& codigo, const FormatoEnvio& f, const QDate& desde,
                       const QDate& hasta, const std::function<void(int)>& avance)
{
    ArchivoEscrito r{NombreArchivoEnvio(codigo, QString::fromLatin1(f.sufijo)), 0};
    QFile archivo(QDir(carpeta).filePath(r.nombre));
    if (!archivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EEnvio(QStringLiteral("No se pudo crear el archivo %1:\n%2").arg(archivo.fileName(), archivo.errorString()));
    const QString campo = QString::fromLatin1(f.seleccion);
    // The selection field names both the index and the field compared below; that shared order is
    // what lets the loop stop at the first row past hasta.
    CursorPropio c(PathDatos, QString::fromLatin1(f.tabla), campo);
    TTable& t = c.tabla;
    // Rows received from a branch stay here: only this installation's travel.
    const CampoEnvio* origen = CampoOrigenEnvio(f);
    // A reversed range skips the walk but not the file, which is then left empty with a count of
    // 0.
    if (desde <= hasta) {
        // Rows without the date sort apart from the dated ones on either
        // engine: the walk starts at the first day and stops past the last.
        t.FindNearest({desde});
        for (; !t.Eof(); t.Next()) {
            const QDate fecha = t.FieldByName(campo).AsDate();
            if (!fecha.isValid() || fecha > hasta)
                break;
            if (fecha < desde)
                continue;
            // origen is null for a layout without an origin field, and then no row is held back;
            // otherwise only rows with that field empty are written.
            if (origen && !t.FieldByName(QString::fromLatin1(origen->campo)).AsString().isEmpty())
                continue;
            const QByteArray linea = LineaEnvio(t, f);
            // write returns -1 or a smaller count on failure, so comparing with the full size
            // catches both.
            if (archivo.write(linea) != linea.size())
                throw EEnvio(QStringLiteral("No se pudo escribir el archivo %1:\n%2").arg(archivo.fileName(), archivo.errorString()));
            ++r.lineas;
            if (avance)
                avance(r.lineas);
        }
    }
    // QFile buffers its writes, so a full disk may show up only here; without this check a cut
    // file would count as written.
    if (!archivo.flush())
        throw EEnvio(QStringLiteral("No se pudo escribir el archivo %1:\n%2").arg(archivo.fileName(), archivo.errorString()));
    archivo.close();
    return r;
}

}  // namespace envio_detail

std::vector<ArchivoEscrito> EscribeArchivosEnvio(const QString& carpeta, const QString& codigo, const QDate& desde,
                                                 const QDate& hasta, const std::function<void(const FormatoEnvio&)>& antes,
                                                 const std::function<void(int)>& avance)
{
    // Checked before anything is touched, because the code becomes part of the names of files to
    // delete and create.
    if (!CodigoLocalValido(codigo))
        throw EEnvio(QStringLiteral("El codigo de local \"%1\" no puede nombrar archivos de envio. Verifique.").arg(codigo));
    if (!QDir().mkpath(carpeta))
        throw EEnvio(QStringLiteral("No se pudo crear la carpeta %1.").arg(carpeta));
    // Clears the files of all suffixes before the first is written, so a run that stops halfway
    // leaves no file of an earlier run among the new ones.
    for (const QString& sufijo : SufijosEnvio()) {
        const QString ruta = QDir(carpeta).filePath(NombreArchivoEnvio(codigo, sufijo));
        if (QFile::exists(ruta) && !QFile::remove(ruta))
            throw EEnvio(QStringLiteral("No se pudo eliminar el archivo %1.").arg(ruta));
    }
    std::vector<ArchivoEscrito> r;
    for (const FormatoEnvio* f : FormatosEscritos()) {
        if (antes)
            antes(*f);
        r.push_back(envio_detail::Escribe(carpeta, codigo, *f, desde, hasta, avance));
    }
    return r;
}
