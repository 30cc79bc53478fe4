/*
 * Paints two crossing strokes, inset 10 pixels so that their round ends stay inside the square.
 */
#include "platform/imagenfaltante.h"

#include <QPainter>
#include <QPen>

QPixmap CruzImagenFaltante()
{
    QPixmap p(48, 48);
    p.fill(Qt::white);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(Qt::red, 6, Qt::SolidLine, Qt::RoundCap));
    g.drawLine(10, 10, 38, 38);
    g.drawLine(38, 10, 10, 38);
    return p;
}
