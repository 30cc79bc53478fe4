// What the stock-count screens share: the category and family selection
// (a code with its name, "** Todos ..." when empty, a warning and the default
// back for a code that is not on file), the lookups that fill them, and the
// name an article shows on a count sheet.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QString>

inline const QString kTodosRubros = QStringLiteral("** Todos los Rubros **");
inline const QString kTodasFamilias = QStringLiteral("** Todas las Familias **");

// Leaving the category or family edit: true when the code is empty or on file.
bool ValidaRubroSeleccion(QLineEdit* edit, QLabel* nombre);
bool ValidaFamiliaSeleccion(QLineEdit* edit, QLabel* nombre);
// The code-and-name lookup of a list ("Rubros", "Familias", "Bodegas" ...)
// into an edit and its name; false when nothing was chosen.
bool EligeDeTabla(const QString& tabla, int conMantencion, QLineEdit* edit, QLabel* nombre);
// Nombre, or the first 20 characters of it with the start of Nombre2 (and of
// Nombre3) after "/", from the article's row.
QString NombreHojaArticulo(TTable& articulo);
