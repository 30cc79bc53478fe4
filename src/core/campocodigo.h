// A code of one of the data folder's small code tables (Rubros, Familias)
// typed in a form beside its "..." lookup and the sunken panel with its name:
// the row's controls, how the name is found when the code is left, and what
// the lookup puts back. The article, recipe and sub-recipe editors share it.
#pragma once

#include "core/datos.h"
#include "platform/pantalla_fwd.h"

#include <QString>

class QGridLayout;

struct TablaCodigos {
    const char* tabla;        // the table as the lookup names it
    TTable TDt1::*datos;      // the data module's table
    const char* noExiste;     // the warning for a code the table does not hold
};

inline const TablaCodigos kCodigosRubros{"Rubros", &TDt1::TRubros,
                                         "Rubro no existe en archivo de Rubros. Verifique."};
inline const TablaCodigos kCodigosFamilias{"Familias", &TDt1::TFamilias,
                                           "Familia no existe en archivo de Familias. Verifique."};

// The controls of one code on a grid row: the label in column 0, the edit
// Ed<sufijo> (15 characters) in 1, the lookup Sp<sufijo> in 2 and the name
// panel St<sufijo> from column 3 over columnasNombre columns.
struct CampoCodigo {
    QLineEdit* codigo = nullptr;
    QToolButton* lupa = nullptr;
    QLabel* nombre = nullptr;
};
CampoCodigo FilaCampoCodigo(QGridLayout* g, int fila, QWidget* hoja, const QString& etiqueta, const char* sufijo,
                            const QString& ayuda, int anchoNombre, int columnasNombre = 1);

// Leaving the code: the panel shows its name; a code the table does not hold
// is warned about and keeps the focus.
void SaleCampoCodigo(const TablaCodigos& t, QLineEdit* codigo, QLabel* nombre);

// The table's lookup, with its maintenance: a chosen row fills the code and
// its name; the focus returns to the code either way.
void AyudaCampoCodigo(const TablaCodigos& t, QLineEdit* codigo, QLabel* nombre);
