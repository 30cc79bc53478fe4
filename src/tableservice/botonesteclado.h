// The row under the box and on-screen keyboard of the touch dialogs (the
// comment and the product search): "&OK" and "Salir", large enough for a
// finger and never the default of Enter.
#pragma once

#include "platform/pantalla_fwd.h"

class QBoxLayout;

// Creates BitOk and BitSalir in padre and adds their row to raiz.
void AgregaBotonesOkSalir(QWidget* padre, QBoxLayout* raiz, QPushButton*& ok, QPushButton*& salir);
