// Monthly movements by day, on landscape letter pages: for the month of
// Parametro10 (year) and Parametro22 (month), how much of each item moved on
// each day, with the month's total.
//  - "Mov. de Ventas Mensuales": sale products sold (the three closed-sale
//    line tables), by the digits of the product code;
//  - "Mov. de Inventario segun Ventas": the stock articles those sales took,
//    through each product's recipe (exploded once per product);
//  - "Mov. de Inventario segun Compras": the items of the document lines.
// The month is read through the tables' date indexes; each form fills its
// own work table when its report is prepared.
#pragma once

#include "platform/reporte.h"

#include <QString>
#include <memory>

class QWidget;
class TablaTrabajo;

// A line code's sale product: the code cut before its comment ("C/"), then
// its digits ("12C/2 porciones" is 12, "A015" is 015).
QString CodigoProductoMovimiento(const QString& codigoLinea);

class InformeMovimientoMensual {
public:
    enum class Clase { Ventas, InventarioVentas, InventarioCompras };
    explicit InformeMovimientoMensual(Clase clase);
    virtual ~InformeMovimientoMensual();
    InformeMovimientoMensual(const InformeMovimientoMensual&) = delete;
    InformeMovimientoMensual& operator=(const InformeMovimientoMensual&) = delete;

    // Titles, work table, the month's rows, binding.
    void BeforePrint();
    void Previsualiza(QWidget* padre = nullptr) { reporte_.Previsualiza(padre); }
    int GuardaPdf(const QString& ruta) { return reporte_.GuardaPdf(ruta); }

protected:
    Reporte reporte_;

private:
    void SeleccionaDatos();
    Clase clase_;
    std::unique_ptr<TablaTrabajo> tmp_;
};

class TFQrMovVtaMens : public InformeMovimientoMensual {
public:
    TFQrMovVtaMens() : InformeMovimientoMensual(Clase::Ventas) {}
    Reporte& QrMovVtaMens = reporte_;
};

class TFQrMovVtaSegCmo : public InformeMovimientoMensual {
public:
    TFQrMovVtaSegCmo() : InformeMovimientoMensual(Clase::InventarioVentas) {}
    Reporte& QrMovVtaSegCmo = reporte_;
};

class TFQrMovVtaSegCmpa : public InformeMovimientoMensual {
public:
    TFQrMovVtaSegCmpa() : InformeMovimientoMensual(Clase::InventarioCompras) {}
    Reporte& QrMovVtaSegCmpa = reporte_;
};
