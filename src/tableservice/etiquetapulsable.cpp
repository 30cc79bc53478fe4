#include "tableservice/etiquetapulsable.h"

#include <QMouseEvent>

EtiquetaPulsable::EtiquetaPulsable(QWidget* padre, const QString& nombre) : QLabel(padre)
{
    setObjectName(nombre);
}

void EtiquetaPulsable::mouseReleaseEvent(QMouseEvent* e)
{
    QLabel::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && isEnabled() && rect().contains(e->position().toPoint()))
        emit pulsada();
}

PanelPulsable::PanelPulsable(QWidget* padre, const QString& nombre) : QFrame(padre)
{
    setObjectName(nombre);
}

void PanelPulsable::mouseReleaseEvent(QMouseEvent* e)
{
    QFrame::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && isEnabled() && rect().contains(e->position().toPoint()))
        emit pulsada();
}
