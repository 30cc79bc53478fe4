#include "tableservice/etiquetapulsable.h"

#include <QMetaMethod>
#include <QMouseEvent>

namespace etiquetapulsable_detail {

// A tap is the tapped widget's when it answers taps: it takes the release so
// the tile or panel beneath does not act on the same tap a second time. A
// caption nobody listens to lets the tap through to its tile.
bool TomaPulsacion(QWidget* w, bool escuchada, QMouseEvent* e)
{
    if (!escuchada || e->button() != Qt::LeftButton || !w->isEnabled() || !w->rect().contains(e->position().toPoint()))
        return false;
    e->accept();
    return true;
}

}  // namespace etiquetapulsable_detail

EtiquetaPulsable::EtiquetaPulsable(QWidget* padre, const QString& nombre) : QLabel(padre)
{
    setObjectName(nombre);
}

void EtiquetaPulsable::mouseReleaseEvent(QMouseEvent* e)
{
    static const QMetaMethod senal = QMetaMethod::fromSignal(&EtiquetaPulsable::pulsada);
    if (etiquetapulsable_detail::TomaPulsacion(this, isSignalConnected(senal), e))
        emit pulsada();
    else
        QLabel::mouseReleaseEvent(e);
}

PanelPulsable::PanelPulsable(QWidget* padre, const QString& nombre) : QFrame(padre)
{
    setObjectName(nombre);
}

void PanelPulsable::mouseReleaseEvent(QMouseEvent* e)
{
    static const QMetaMethod senal = QMetaMethod::fromSignal(&PanelPulsable::pulsada);
    if (etiquetapulsable_detail::TomaPulsacion(this, isSignalConnected(senal), e))
        emit pulsada();
    else
        QFrame::mouseReleaseEvent(e);
}
