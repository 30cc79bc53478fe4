// The report forms of the stock: the listings the preparer computes (stock
// list, price list, count sheet, maximum and minimum, average purchase price,
// kardex), the forms that build their own table (current stock with its CSV,
// the two valuations), and the printouts of the stock screens (the daily
// count sheet, the article account and its document dialog).
//
// The listings print the table the preparer hands over in DataSetInforme and
// never delete it: the preparer owns it.
#pragma once

#include "platform/reporte.h"
#include "platform/pantalla_fwd.h"

#include <QDialog>
#include <QString>
#include <memory>

class TablaTrabajo;

// The unit heading of the kardex and average-price listings: "Unidades", or
// "Unidades (<sale unit>)" when the first row's code is a stock article.
QString TituloUnidadesStock(TTable* tabla);

class TFLstArticulos {
public:
    TFLstArticulos();
    Reporte QR;
    void Previsualiza(QWidget* padre = nullptr) { QR.Previsualiza(padre); }
};

class TFLstPrecios {
public:
    TFLstPrecios();
    Reporte QR;
    void Previsualiza(QWidget* padre = nullptr) { QR.Previsualiza(padre); }
};

class TFLstInvFisico {
public:
    TFLstInvFisico();
    Reporte QR;
    void Previsualiza(QWidget* padre = nullptr) { QR.Previsualiza(padre); }
};

class TFLstInvMaxMin {
public:
    TFLstInvMaxMin();
    Reporte QR;
    void Previsualiza(QWidget* padre = nullptr) { QR.Previsualiza(padre); }
};

class TFQrPMPArt {
public:
    TFQrPMPArt();
    Reporte QR;
    void Previsualiza(QWidget* padre = nullptr) { QR.Previsualiza(padre); }
};

// The kardex of one article, with the balances and average price the
// preparer worked out.
class TFQrKardex {
public:
    TFQrKardex();
    Reporte QR;
    void Previsualiza(QWidget* padre = nullptr) { QR.Previsualiza(padre); }
};

// A form that builds its own table from the articles of the category and
// family of the filter (Parametro1, Parametro6), one row each through
// TraspasaDatos, and prints it by name; LblOrden says the order.
class InformeArticulosFiltrados {
public:
    virtual ~InformeArticulosFiltrados();
    Reporte QR;
    void Previsualiza(QWidget* padre = nullptr) { QR.Previsualiza(padre); }
    TTable* Temporal();

    void SeleccionaDatos();
    virtual void TraspasaDatos(TTable& articulo) = 0;

protected:
    InformeArticulosFiltrados();
    // The header's texts with the order line, and the table walked from its first row.
    void Presenta(const QString& orden);
    std::unique_ptr<TablaTrabajo> temporal_;
};

// The stock of the articles of a category and family, with its CSV file in
// the Exportar folder. Builds its own table when created; a CSV that cannot be
// written stops it (EInOutError) before anything is shown.
class TFQrStockActual : public InformeArticulosFiltrados {
public:
    TFQrStockActual();
    void CreaTemporal();
    void TraspasaDatos(TTable& articulo) override;
    void ExportExcel();
};

// The stock valued at its current cost, in purchase units.
class TFLstInvValCostoVta : public InformeArticulosFiltrados {
public:
    TFLstInvValCostoVta();
    double Total() const { return total_; }
    void CreaTemporal();
    void TraspasaDatos(TTable& articulo) override;

private:
    double total_ = 0;
};

// The stored existence valued at the three sale prices.
class TFLstInvValPrecioVta : public InformeArticulosFiltrados {
public:
    TFLstInvValPrecioVta();
    void CreaTemporal();
    void TraspasaDatos(TTable& articulo) override;

private:
    double totales_[3] = {0, 0, 0};
};

// The daily stock count sheet of the count screens (their table in TablaActual).
class TFQrAjusteDiarioInv {
public:
    TFQrAjusteDiarioInv();
    Reporte QR;
    void Previsualiza(QWidget* padre = nullptr) { QR.Previsualiza(padre); }
};

// The purchase or sale history of the article account screen (its table in
// DataSetInforme).
class TFQrCtaArticulo {
public:
    TFQrCtaArticulo();
    Reporte QR;
    void Previsualiza(QWidget* padre = nullptr) { QR.Previsualiza(padre); }
};

// The document of a row of the article account: date, number and the
// supplier or customer.
class TFDetCtaFact : public QDialog {
    Q_OBJECT
public:
    explicit TFDetCtaFact(QWidget* parent = nullptr);
    QLabel* StFecha;
    QLabel* StNumero;
    QLabel* LbNombre;
    QLabel* StNombre;
    QPushButton* BitOk;
    void FormActivate();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool activada_ = false;
};

// Registers the stock report forms in the form registry.
void RegistraInformesStock();
