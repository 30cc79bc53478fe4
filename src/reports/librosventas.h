// The sales books printed from the preparer's table (DataSetInforme): the
// sales or purchases book with subtotals per month and document type, a
// month's sales day by day and channel, the closed sales of the three channels
// with their payment forms, and the payments by payment form per day or per
// sale. The last two also save their rows as a CSV file in the export folder,
// written before the preview opens: a file that cannot be written stops the
// report with its error.
//
// Payment texts are read by code (never by position): each code prints under
// the column of its own name, and the codes without a column of their own
// (Amipass, current account by customer, the delivery apps) under "Otros", so
// the columns add up to what the sales were paid.
#pragma once

#include "platform/reporte.h"

#include <QString>

class QWidget;

// The payment columns of the payments table, in field order (Efectivo, Cheque
// holding transfers, TCredito, TDebito, ChRest holding the codes without a
// column of their own, Otros holding current accounts), and the column of a
// payment code: -1 for codes that are no money received (12 closed without
// charge, 00 none chosen).
inline constexpr int ColumnasPago = 6;
int ColumnaDePago(const QString& codigo);
const char* CampoColumnaPago(int columna);

// The payment label of a closed sale, as the issued-orders review writes it:
// "Efec-", "T/Cre-", "T/Deb-", "Tran-", "Amip-" ... for each form paid, in
// that order; "Sin cobro" for a sale closed without charge.
QString EtiquetaPagoVenta(const QString& fPago);
bool VentaSinCobro(const QString& fPago);

class TFVentasDiarias {
public:
    TFVentasDiarias();
    Reporte QRVentasDiarias;
    void Previsualiza(QWidget* padre = nullptr) { QRVentasDiarias.Previsualiza(padre); }

private:
    bool ila_ = false;
};

class TFQrVentasMensuales {
public:
    TFQrVentasMensuales();
    Reporte QrVentasMensuales;
    void Previsualiza(QWidget* padre = nullptr) { QrVentasMensuales.Previsualiza(padre); }
};

class TFQrTransacDiarias {
public:
    TFQrTransacDiarias();
    Reporte QRTransacDiarias;
    // <export folder>/<mode>.CSV with the table's rows, first to last.
    void EscribeCsv();
    void Previsualiza(QWidget* padre = nullptr);

private:
    qint64 mesas_ = 0;
};

class TFQrDetFormaPago {
public:
    TFQrDetFormaPago();
    Reporte QrDetFormaPago;
    // FormasDePago.CSV (the month) or DetFormDePago.CSV (the detail).
    void EscribeCsv();
    void Previsualiza(QWidget* padre = nullptr);
};
