// Blocks that many forms build the same way: the sunken panel that shows a
// field while a master screen browses and the hidden edit that takes its place
// while it edits, the grid of rows to pick from, a form's bold title, the
// progress bar and the busy sign of a long process, the row of buttons at the
// foot, the choice of a folder, and leaving an edit. Each control carries its
// component name as objectName, so tests find it as any other.
#pragma once

#include "platform/formas.h"
#include "platform/pantalla_fwd.h"

#include <QLineEdit>
#include <QString>
#include <initializer_list>

class QHBoxLayout;

// A field's value while browsing: a sunken panel as high as an edit.
QLabel* DatoControl(QWidget* padre, const char* nombre);
// The edit of a field, hidden until the screen edits.
QLineEdit* EdicionOculta(QWidget* padre, const char* nombre, int largo);

// A grid of rows to pick from: whole rows, one at a time, nothing typed in
// place, no row numbers; ultimaAncha stretches the last column to the edge.
QTableView* GrillaLectura(QWidget* padre, const char* nombre, bool ultimaAncha = true);

// A form's title: its font in bold, aumento points larger.
QLabel* TituloForma(QWidget* padre, const QString& texto, int aumento = 3);

// "ProgressBar1" of a process, empty until the process says how far it goes.
QProgressBar* BarraAvance(QWidget* padre);
// "Animate1": the moving sign of a process at work, hidden until it starts.
QProgressBar* AnimacionEspera(QWidget* padre);

// The buttons at a form's foot, to the right; anchoMinimo 0 leaves their width
// to their captions.
QHBoxLayout* FilaBotones(std::initializer_list<QPushButton*> botones, int anchoMinimo = 0);

// Asks for a folder ("DlgCarpeta", under a test script the script answers);
// empty when none is chosen.
QString EligeCarpeta(QWidget* padre, const QString& titulo, const QString& inicial);

// An edit's handler for leaving it, protected: runs when the edit has lost
// the focus, not on an Enter that keeps it there.
template <class Obj>
void AlSalir(QLineEdit* edit, Obj* obj, void (Obj::*handler)())
{
    QObject::connect(edit, &QLineEdit::editingFinished, obj, [edit, obj, handler] {
        if (!edit->hasFocus())
            EjecutaProtegido([obj, handler] { (obj->*handler)(); });
    });
}
