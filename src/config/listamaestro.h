// What the staff, users, groups and code-and-name masters build alike: the
// list of the table by code and by name on their left, and the "Aceptar" that
// saves what is being edited. Each screen keeps its own handlers; these only
// make and wire the controls, under the component names the tests look for.
#pragma once

#include "platform/modelotabla.h"
#include "platform/pantalla_fwd.h"

#include <QString>
#include <QVector>
#include <functional>

class QVBoxLayout;

// The "Codigo" and "Nombre" columns of a master list.
QVector<ModeloTabla::Columna> ColumnasCodigoNombre();

// Shows t in grilla by code and name, through a model that forma owns; the
// code column anchoCodigo wide. alMoverse runs, protected, each time the grid's
// current row moves.
ModeloTabla* EnlazaCodigoNombre(TTable& t, QTableView* grilla, QWidget* forma, int anchoCodigo,
                                std::function<void()> alMoverse);

// "PageControl1" with its "Por Codigo" and "Por Nombre" pages.
QTabWidget* PaginasCodigoNombre(QWidget* padre, QTableView* porCodigo, QTableView* porNombre);

// A list of one page, "Por Codigo", ancho wide, with its grid "DbGrid1".
QTabWidget* PaginaPorCodigo(QWidget* padre, QTableView*& grilla, int ancho);

// The button that saves the row being edited: disabled while the screen browses.
QPushButton* BotonAceptarEdicion(QWidget* padre, const char* nombre, const QString& texto);
// "BitAcepta" at the foot of a column of fields, to the right.
QPushButton* PieAceptar(QVBoxLayout* columna, QWidget* padre, const QString& texto);
