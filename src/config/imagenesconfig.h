// Pictures of the configuration screens (category and product buttons, salon
// backgrounds): stored as full paths, read through Qt's image plugins, chosen
// with one picture dialog. A missing or broken file shows no picture and
// stops nothing.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QPixmap>
#include <QString>

// The picture a stored path names (made local, a relative name inside the
// data folder); a null pixmap when the path is empty, the file is missing or
// it is no picture.
QPixmap ImagenConfig(const QString& ruta);
// True when the stored path names a file that exists.
bool ExisteImagenConfig(const QString& ruta);

// Shows a picture scaled into a label (kept in proportion); a null one clears it.
void MuestraImagen(QLabel* donde, const QPixmap& imagen);

// The picture dialog ("Carga de Archivo de imagen", every picture format).
// True with the chosen file's path; a file that cannot be read is reported
// ("No se puede abrir el archivo especificado (I/O error).") and gives false.
bool EligeImagen(QWidget* padre, QString& ruta);
