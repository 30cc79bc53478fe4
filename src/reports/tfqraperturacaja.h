// The one-page sheet of a register opening, for the system printer: opening
// amount, count by denomination, foreign currency, cashier and a signature
// line. Letter, portrait; everything stands in the page header.
//
// Reads Parametro1 (opening amount), Parametro2 to Parametro10 (the peso
// notes and coins from 20.000 down to 10), Parametro11 to Parametro15
// (dollars, euros, pounds, reals, other currencies), Parametro16 and
// Parametro17 (the cashier's code) and Parametro18 (his name), printed as the
// opening screen showed them. The folio is the one of that cashier's register.
#pragma once

#include "platform/reporte.h"

class QWidget;

class TFQrAperturaCaja {
public:
    TFQrAperturaCaja();
    TFQrAperturaCaja(const TFQrAperturaCaja&) = delete;
    TFQrAperturaCaja& operator=(const TFQrAperturaCaja&) = delete;

    Reporte QRAperturaCaja;

    // Fills the header's texts from the slots and the data folder.
    void QRAperturaCajaBeforePrint();
    // The preview, from which the sheet is printed or saved as PDF.
    void MuestraVistaPrevia(QWidget* padre = nullptr);
};
