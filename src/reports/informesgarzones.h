// The report forms of the waiters' sales: a month per waiter with tables,
// covers, efficiency and commission or tip; every closed order of a range per
// waiter with its commission or tip; a month's tips and sales per day and
// payment form; and the sales of each waiter in one register opening.
//
// The first three print DataSetInforme as the preparer left it. The last one
// builds its own table from the opening's closed orders when it is created and
// drops it when it goes.
#pragma once

#include "platform/reporte.h"

#include <QString>
#include <memory>

class QWidget;
class TablaTrabajo;

class TFComSegPrecio {
public:
    TFComSegPrecio();
    Reporte QR;
    void Previsualiza(QWidget* padre = nullptr) { QR.Previsualiza(padre); }
};

// Headed for the key in ModoLlamada when it is created: "DetPropinas" shows
// the tips, any other key the commissions.
class TFComisDetaVendor {
public:
    TFComisDetaVendor();
    Reporte QR;
    void Previsualiza(QWidget* padre = nullptr) { QR.Previsualiza(padre); }
};

class TFQrVentasPropinas {
public:
    TFQrVentasPropinas();
    Reporte QR;
    void Previsualiza(QWidget* padre = nullptr) { QR.Previsualiza(padre); }
};

// The sales of each waiter in the register opening FolioApertura.
class TFQrVtasGarzon {
public:
    TFQrVtasGarzon();
    ~TFQrVtasGarzon();
    Reporte QR;
    void Previsualiza(QWidget* padre = nullptr) { QR.Previsualiza(padre); }

    void CreaTemporal();
    void TraspasaDatos();
    double iTotalFin = 0;

private:
    std::unique_ptr<TablaTrabajo> datos_;
    QString apertura_;   // "Apertura Caja: ..." of the opening, empty without orders
};

// The closed orders per waiter of Parametro1 to Parametro2, for the waiter in
// Parametro4 (empty: every waiter), through the preparer's commission mode:
// the entry of the screens that open the commission detail without a table.
void MuestraComisionDetallada();
