// A key pressed on a widget, as the keyboard sends it (the text it types, if any).
#pragma once

#include <QCoreApplication>
#include <QKeyEvent>
#include <QModelIndex>
#include <QString>
#include <QTableView>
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

// A grid cell typed into as a user does: an editor the last Tab left open on
// another cell is left with Esc, the cell is made current, its first key opens
// its editor, the rest go to the editor and Tab commits it. False when no
// editor opened.
inline bool TecleaCelda(QTableView* grilla, const QModelIndex& celda, const QString& texto)
{
    if (QWidget* abierto = grilla->indexWidget(grilla->currentIndex()))
        Tecla(abierto, Qt::Key_Escape);
    grilla->setCurrentIndex(celda);
    grilla->setFocus();
    QWidget* destino = grilla;
    for (QChar c : texto) {
        Tecla(destino, c.toUpper().unicode(), QString(c));
        if (QWidget* editor = grilla->indexWidget(grilla->currentIndex()))
            destino = editor;
    }
    if (destino == grilla)
        return false;
    Tecla(destino, Qt::Key_Tab);
    QCoreApplication::processEvents();
    return true;
}
