// The report of one day's reservations ("Informe de Mesas Reservadas"),
// portrait: a line per reservation of DataSetInforme (the day view's work
// table) under a page header with the title, page, date, time and the column
// titles.
#pragma once

#include "platform/reporte.h"

class QWidget;

class TFQrMesasReservadas {
public:
    TFQrMesasReservadas();
    TFQrMesasReservadas(const TFQrMesasReservadas&) = delete;
    TFQrMesasReservadas& operator=(const TFQrMesasReservadas&) = delete;

    Reporte QrMesasReservadas;

    // Title and dataset, before every output.
    void QrMesasReservadasBeforePrint();
    // The preview, from which the report is printed or saved as PDF.
    void MuestraVistaPrevia(QWidget* padre = nullptr);
    // Straight to a PDF file; the page count.
    int GuardaPdf(const QString& ruta);
};
