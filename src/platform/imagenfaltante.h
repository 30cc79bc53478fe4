// The picture shown where a picture file is missing or cannot be read: a red
// cross on white, 48 x 48, the same on every screen that shows pictures.
#pragma once

#include <QPixmap>

QPixmap CruzImagenFaltante();
