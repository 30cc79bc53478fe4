// A key pressed on a widget, as the keyboard sends it (the text it types, if any).
#pragma once

#include <QCoreApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

inline void Tecla(QWidget* w, int tecla, const QString& texto = {})
{
    QKeyEvent e(QEvent::KeyPress, tecla, Qt::NoModifier, texto);
    QCoreApplication::sendEvent(w, &e);
}

// A text typed key by key (digits, letters, signs: their key codes are their
// upper-case characters).
inline void Teclea(QWidget* w, const QString& texto)
{
    for (QChar c : texto)
        Tecla(w, c.toUpper().unicode(), QString(c));
}
