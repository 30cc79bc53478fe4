// The header fields the article and recipe editors build alike: the code and
// description rows, the category and family rows with their lookups and
// names, an edit whose leaving runs a check only while it can be typed in,
// and the refresh timer of a form. Each control keeps its component name, so
// the forms and their tests reach it as before.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QString>
#include <functional>

class QGridLayout;
class QObject;

// The first two rows of an editor's header grid: "Codigo:" with EdCodigo
// (15 characters) in column 1, and the description label with EdNombre of
// largoNombre characters from column 1 over columnasNombre columns.
void FilasCodigoNombre(QGridLayout* g, QWidget* hoja, QLineEdit*& codigo, QLineEdit*& nombre, int largoNombre,
                       int columnasNombre, const QString& etiquetaNombre = QStringLiteral("Descripcion:"));

// Leaving the edit runs f (protected), unless the edit is read-only: a
// browsing editor checks nothing.
void AlSalirEditable(QLineEdit* edit, QObject* contexto, std::function<void()> f);

// The form's Timer1: its component name, f (protected) on every tick.
QTimer* TimerForma(QObject* forma, std::function<void()> f);

// The category and family of an article or a sale product, as the editors
// and the price adjustment show them: "Rubro:" and "Familia:" rows of code,
// lookup and name. A form inherits it beside QDialog, so the controls keep
// their names (EdRubro, SpRubro, StRubro, EdFamilia, SpFamilia, StFamilia).
struct CamposRubroFamilia {
    QLineEdit* EdRubro = nullptr;
    QToolButton* SpRubro = nullptr;
    QLabel* StRubro = nullptr;
    QLineEdit* EdFamilia = nullptr;
    QToolButton* SpFamilia = nullptr;
    QLabel* StFamilia = nullptr;

    // The two rows at fila and fila + 1 of g; the lookups carry ayudaRubro
    // and ayudaFamilia as tips, the names are anchoNombre wide over
    // columnasNombre columns.
    void CreaRubroFamilia(QGridLayout* g, int fila, QWidget* hoja, const QString& ayudaRubro,
                          const QString& ayudaFamilia, int anchoNombre, int columnasNombre = 1);
};
