// "Venta Mensual Consolidada": the month figures the sales audit worked out,
// on one page. Reads Parametro1 to Parametro6 (take-away sales, sales to
// serve, total sales, drawer expenses, cheque expenses, the month's result),
// printed as the audit showed them, and Parametro7 (the subtitle).
#pragma once

#include "platform/reporte.h"

class QWidget;

class TFQtVentaMensual {
public:
    TFQtVentaMensual();
    TFQtVentaMensual(const TFQtVentaMensual&) = delete;
    TFQtVentaMensual& operator=(const TFQtVentaMensual&) = delete;

    Reporte QtVentaMensual;

    // Writes the title, the company name, the subtitle and the six values.
    void QtVentaMensualBeforePrint();
    void MuestraVistaPrevia(QWidget* padre = nullptr);
};
