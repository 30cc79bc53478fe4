// The pieces the report selectors lay out alike: the two date rows, the
// "Seleccionando datos" line shown while they prepare, and the accept and
// leave buttons at the end of their last row.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QString>
#include <QStyle>

class QBoxLayout;
class QGridLayout;

// "Fecha Desde:" and "Fecha Hasta:" with EdFecDesde and EdFecHasta on rows 0
// and 1 of the grid.
void FilasFechasSelector(QGridLayout* g, QWidget* padre, QLineEdit*& desde, QLineEdit*& hasta);
// St1, hidden until the selector prepares, added to caja.
QLabel* AvisoSeleccionando(QWidget* padre, QBoxLayout* caja);
// The accept button (the OK icon) and the leave button (its own icon) added
// to fila; neither takes Enter for itself.
void BotonesSelector(QWidget* padre, QBoxLayout* fila, QPushButton*& acepta, const char* nombreAcepta,
                     const QString& textoAcepta, QPushButton*& sale, const char* nombreSale, const QString& textoSale,
                     QStyle::StandardPixmap iconoSale);
