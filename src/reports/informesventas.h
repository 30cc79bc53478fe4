// The report forms of sales by category, family, order-screen category and
// production centre, of the products of one register opening, and of the
// product and customer rankings. Each prints DataSetInforme as the preparer
// left it (the customer ranking builds its own rows) and never deletes it.
// Quantities print with nDecimales decimals grouped by thousands; amounts
// are whole pesos grouped by thousands.
#pragma once

#include "platform/reporte.h"

class QWidget;

class TFQrVentasXFamilia {
public:
    TFQrVentasXFamilia();
    Reporte QR;
    void Previsualiza(QWidget* padre = nullptr) { QR.Previsualiza(padre); }

private:
    double total_ = 0;
};

class TFQrVtaRubFam {
public:
    TFQrVtaRubFam();
    Reporte QR;
    void Previsualiza(QWidget* padre = nullptr) { QR.Previsualiza(padre); }

private:
    double iTotCant_ = 0;
    double iTotCosto_ = 0;
};

// Products by order-screen category (centros false) or by production centre.
class TFQrVentasCategoria {
public:
    explicit TFQrVentasCategoria(bool centros = false);
    Reporte QR;
    void Previsualiza(QWidget* padre = nullptr) { QR.Previsualiza(padre); }

private:
    bool centros_;
    double cantGrupo_ = 0, netoGrupo_ = 0, cantTotal_ = 0, netoTotal_ = 0;
    QString nomGrupo_;
};

class TFQrCentrosProd : public TFQrVentasCategoria {
public:
    TFQrCentrosProd() : TFQrVentasCategoria(true) {}
};

class TFQrDetVtaCaja {
public:
    TFQrDetVtaCaja();
    Reporte QR;
    void Previsualiza(QWidget* padre = nullptr) { QR.Previsualiza(padre); }

private:
    double iTotalFin_ = 0;
};

// Most sold or bought products, or one waiter's; also writes <key>.CSV in the
// export folder.
class TFQrArtMasVendidos {
public:
    TFQrArtMasVendidos();
    Reporte QR;
    void Previsualiza(QWidget* padre = nullptr) { QR.Previsualiza(padre); }

private:
    double iTotCant_ = 0;
    double iTotCosto_ = 0;
};

class TFQrArtVdido_x_Dia {
public:
    TFQrArtVdido_x_Dia();
    Reporte QR;
    void Previsualiza(QWidget* padre = nullptr) { QR.Previsualiza(padre); }

private:
    double iTotCant_ = 0;
};

// Customers by their net invoiced amount of Parametro1 .. Parametro2,
// largest first.
class TFVtasxClientes {
public:
    TFVtasxClientes();
    Reporte QR;
    void Previsualiza(QWidget* padre = nullptr) { QR.Previsualiza(padre); }

private:
    double total_ = 0;
};
