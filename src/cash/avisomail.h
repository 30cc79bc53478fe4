// What the daily close's reprint (TFReimpcierDiario) and the close's period
// selector (TFSelFecMes) lay out alike: the "Procesando Mail" panel shown
// while the close's mail goes, the OK and leave buttons at the right of the
// last row, and the date edit whose Enter moves to OK.
#pragma once

#include "platform/pantalla_fwd.h"

#include <functional>

class QBoxLayout;

// Hidden until the mail goes; added to caja.
QLabel* PanelProcesandoMail(QWidget* padre, QBoxLayout* caja);
// The two buttons at the right of a row of their own under caja.
void BotonesCierre(QBoxLayout* caja, QPushButton* ok, QPushButton* sale);
// Enter in the date moves to ok; leaving the date runs alSalir, its errors shown.
void FechaHaciaOk(QWidget* forma, QLineEdit* fecha, QPushButton* ok, std::function<void()> alSalir);
