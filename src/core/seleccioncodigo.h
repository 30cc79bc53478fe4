// A code typed in a selection (a report's selector, a count sheet) beside the
// panel that shows its name, "every one" while it is empty: how the code is
// checked when it is left, and the lookup that fills both.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QString>

// How a selection code is read and what an unknown one leaves behind.
enum OpcionCodigo {
    CodigoComoSeEscribe = 0,
    CodigoRecortado = 1,      // the code read without its surrounding blanks
    BorraDesconocido = 2,     // an unknown code is cleared: the selection covers every code again
};
// Leaving the code: empty shows todos, a code on file shows its name, and an
// unknown one is warned about (aviso) with the focus back on it; it stays as
// typed, to be corrected, unless BorraDesconocido.
bool ValidaCodigoSeleccion(QLineEdit* ed, QLabel* nombre, const QString& tabla, const QString& todos,
                           const QString& aviso, int opciones);

// The code-and-name lookup of a table into the edit and its name; false when
// nothing was chosen. The lookup sees ModoLlamada as the caller left it.
bool EligeCodigoSeleccion(const QString& tabla, int conMantencion, QLineEdit* ed, QLabel* nombre);
// The same without maintenance and with ModoLlamada empty while the lookup
// runs (it is given back after), the focus back on the edit.
void AyudaCodigoSeleccion(const QString& tabla, QLineEdit* ed, QLabel* nombre);
