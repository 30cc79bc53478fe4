// The listing of a code-and-name table: TablaListado in its current order,
// titled "Listado de " and TituloInforme, on Letter paper, portrait.
#pragma once

#include "platform/reporte.h"

class QWidget;

class TFLstTablas {
public:
    // Reads TablaListado, which the caller sets before creating the listing.
    TFLstTablas();
    TFLstTablas(const TFLstTablas&) = delete;
    TFLstTablas& operator=(const TFLstTablas&) = delete;

    Reporte QRLstTablas;

    // Fills the page header from the company name and the title.
    void QRLstTablasBeforePrint();
    // The print preview, from which the listing is printed or saved as PDF.
    void MuestraVistaPrevia(QWidget* padre = nullptr);
};
