/*
 * Loads, shows and picks the pictures of the configuration screens. EligeImagen gives the path to
 * store, ImagenConfig turns it into a pixmap, and MuestraImagen accepts the null pixmap that
 * stands for no picture.
 */
#include "config/imagenesconfig.h"

#include "core/sesion.h"
#include "platform/formas.h"
#include "platform/mensajes.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>

QPixmap ImagenConfig(const QString& ruta)
{
    if (!ExisteImagenConfig(ruta))
        return {};
    // The stored path is resolved in the same way as in the existence test, so both look at the
    // same file.
    QImageReader lector(RutaArchivoDatos(ruta));
    const QImage imagen = lector.read();
    return imagen.isNull() ? QPixmap() : QPixmap::fromImage(imagen);
}

bool ExisteImagenConfig(const QString& ruta)
{
    return !ruta.trimmed().isEmpty() && QFileInfo(RutaArchivoDatos(ruta)).isFile();
}

void MuestraImagen(QLabel* donde, const QPixmap& imagen)
{
    if (imagen.isNull()) {
        donde->clear();
        return;
    }
    // A picture that fits is shown at its own size and never enlarged; one of 100 by 50 in a 40 by
    // 40 label becomes 40 by 20.
    donde->setPixmap(imagen.size().boundedTo(donde->size()) == imagen.size()
                         ? imagen
                         : imagen.scaled(donde->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

bool EligeImagen(QWidget* padre, QString& ruta)
{
    QStringList patrones;
    for (const QByteArray& f : QImageReader::supportedImageFormats())
        patrones << QStringLiteral("*.") + QString::fromLatin1(f);
    QFileDialog dialogo(padre, QStringLiteral("Carga de Archivo de imagen"));
    dialogo.setObjectName(QStringLiteral("DlgImagen"));
    dialogo.setFileMode(QFileDialog::ExistingFile);
    dialogo.setOption(QFileDialog::DontUseNativeDialog, true);
    dialogo.setNameFilters({QStringLiteral("Imagenes (%1)").arg(patrones.join(u' ')),
                            QStringLiteral("Todos los archivos (*)")});
    Formas::EjecutaModal(&dialogo);
    if (dialogo.result() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return false;
    const QString elegido = dialogo.selectedFiles().constFirst();
    // Opened only to prove it can be read; ruta stays unchanged on failure or cancel.
    QFile archivo(elegido);
    if (!archivo.open(QIODevice::ReadOnly)) {
        Mensajes::Error(QStringLiteral("No se puede abrir el archivo especificado (I/O error)."));
        return false;
    }
    ruta = QDir::toNativeSeparators(QFileInfo(elegido).absoluteFilePath());
    return true;
}
