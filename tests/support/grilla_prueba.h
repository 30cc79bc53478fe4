// A person at a grid: clicks a cell and types into it through the real view
// (Qt Test events on the QTableView and then on the cell editor it opens),
// so a test proves that the cell takes input, not only that the model does.
#pragma once

#include "platform/modelotabla.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QTableView>
#include <QTest>

// Runs what the events queued: the editor's commit and what the screen does
// after it.
inline void AtiendeEventos()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// The control the keyboard types into: the window's focused one (a cell's
// editor once it opened), else the grid.
inline QWidget* Enfocado(QTableView* grilla)
{
    QWidget* w = grilla->window()->focusWidget();
    return w ? w : grilla;
}

// The grid's window shown and active, so that focus moves as on a desktop.
inline void ActivaVentana(QTableView* grilla)
{
    QWidget* ventana = grilla->window();
    if (!ventana->isVisible())
        ventana->show();
    if (!ventana->isActiveWindow()) {
        ventana->activateWindow();
        (void)QTest::qWaitForWindowActive(ventana, 2000);   // a window manager may refuse; the keys still go to it
    }
}

// A click on a cell of the grid.
inline void ClickCelda(QTableView* grilla, int fila, int columna, bool doble = false)
{
    ActivaVentana(grilla);
    const QModelIndex i = grilla->model()->index(fila, columna);
    grilla->scrollTo(i);
    const QPoint p = grilla->visualRect(i).center();
    if (doble) {
        // A double click comes after the press and release of its first click.
        QTest::mouseClick(grilla->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(grilla->viewport(), Qt::LeftButton, {}, p);
    } else {
        QTest::mouseClick(grilla->viewport(), Qt::LeftButton, {}, p);
    }
    AtiendeEventos();
}

// Keys typed where the focus is, one by one, as the keyboard sends them.
inline void TecleaTexto(QTableView* grilla, const QString& texto)
{
    for (const QChar c : texto)
        QTest::keyClick(Enfocado(grilla), c.toLatin1());
}

inline void TecleaTecla(QTableView* grilla, Qt::Key tecla)
{
    QTest::keyClick(Enfocado(grilla), tecla);
    AtiendeEventos();
}

// How a cell's editor is opened before the text is typed.
enum class AbreCelda { Tecleando, Click, DobleClick, F2 };

// Types texto into a cell through the grid and ends it with the key that
// commits it (Enter unless told; Tab commits and opens the next cell, whose
// editor the next call leaves with Esc). False when no cell editor took the
// text.
inline bool TecleaCelda(QTableView* grilla, int fila, int columna, const QString& texto,
                        AbreCelda como = AbreCelda::Tecleando, Qt::Key fin = Qt::Key_Return)
{
    ActivaVentana(grilla);
    if (QWidget* abierto = grilla->indexWidget(grilla->currentIndex()))
        QTest::keyClick(abierto, Qt::Key_Escape);
    grilla->setFocus();
    grilla->setCurrentIndex(grilla->model()->index(fila, columna));
    AtiendeEventos();
    switch (como) {
    case AbreCelda::Tecleando: break;
    case AbreCelda::Click:
        // A click on the current row opens its cell once no double click can follow.
        ClickCelda(grilla, fila, columna);
        QTest::qWait(QApplication::doubleClickInterval() + 100);
        break;
    case AbreCelda::DobleClick: ClickCelda(grilla, fila, columna, true); break;
    case AbreCelda::F2: QTest::keyClick(grilla, Qt::Key_F2); break;
    }
    if (como != AbreCelda::Tecleando && EditandoCelda(grilla)) {
        // An opened editor shows the cell's text, selected: typing replaces it.
        QTest::keyClick(Enfocado(grilla), Qt::Key_A, Qt::ControlModifier);
    }
    TecleaTexto(grilla, texto);
    const bool editada = EditandoCelda(grilla);
    TecleaTecla(grilla, fin);
    return editada;
}
