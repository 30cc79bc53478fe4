// The window the preparers show while they read (TFPreparaFile,
// TFProdyMargenes): a bold "Preparando datos para imprimir" line over a
// progress bar, fixed in size, with no close button; and the work table they
// hand to a report, which leaves DataSetInforme when the window goes.
#pragma once

#include "platform/pantalla_fwd.h"

class QDialog;
class TablaTrabajo;

void ArmaVentanaPrepara(QDialog* ventana, QLabel*& st1, QProgressBar*& barra);
// Called when the preparer goes: no report may print its table afterwards.
void SueltaTablaPrepara(const TablaTrabajo* tabla);
