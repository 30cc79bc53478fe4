// The row under the box and on-screen keyboard of the touch dialogs (the
// comment and the product search): "&OK" and "Salir", large enough for a
// finger and never the default of Enter.
#pragma once

class QBoxLayout;
class QPushButton;
class QWidget;

// Creates BitOk and BitSalir in padre and adds their row to raiz.
void AgregaBotonesOkSalir(QWidget* padre, QBoxLayout* raiz, QPushButton*& ok, QPushButton*& salir);
