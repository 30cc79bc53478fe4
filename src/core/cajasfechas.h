// The "Fecha Desde:" / "Fecha Hasta:" boxes of the screens that work on a range
// of days (the purge, the branch send): ten characters each, both on today when
// the screen opens, and a box left with a date shows it in its normal form
// while anything else stays as typed, for the screen's own check to refuse.
#pragma once

#include "platform/pantalla_fwd.h"

class QGridLayout;

// "EdFecDesde" and "EdFecHasta" with their captions, in rows 0 and 1, columns
// 0 and 1, of g.
void PoneCajasFechas(QGridLayout* g, QWidget* padre, QLineEdit*& desde, QLineEdit*& hasta);
// Both boxes on the sales clock's today.
void FechasDeHoy(QLineEdit* desde, QLineEdit* hasta);
// A box left with a date gets its normal form; anything else stays as typed.
void NormalizaFecha(QLineEdit* caja);
