// Colours as the tables and parameters keep them (24-bit 0xBBGGRR) and the
// painting of a widget's background with one.
#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>

inline QColor ColorBgr(int bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

inline void PintaFondo(QWidget* w, const QColor& color)
{
    // Screens repaint their panels on every reload: an unchanged colour is
    // not set again.
    if (w->autoFillBackground() && w->testAttribute(Qt::WA_SetPalette) && w->palette().color(QPalette::Window) == color)
        return;
    QPalette p = w->palette();
    p.setColor(QPalette::Window, color);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// The background colour a widget paints, as 0xBBGGRR.
inline int FondoBgr(const QWidget* w)
{
    const QColor c = w->palette().color(QPalette::Window);
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}
