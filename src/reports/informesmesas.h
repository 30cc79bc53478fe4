// The report forms of the tables and the current accounts: the lines of the
// open and of the closed orders, the tables out of service, covers against
// tables per day of a month, one customer's charges in a range and the
// month's charges per customer. Each prints DataSetInforme as the preparer
// (or, for the covers, the sales audit screen) left it and never deletes it;
// running totals read each amount as a whole number, as the preparer wrote it.
#pragma once

#include "platform/reporte.h"

class QWidget;

class TFQrMesasAbrtas {
public:
    TFQrMesasAbrtas();
    Reporte QR;
    void Previsualiza(QWidget* padre = nullptr) { QR.Previsualiza(padre); }

private:
    qint64 total_ = 0;
};

class TFQrMesasCrdasDet {
public:
    TFQrMesasCrdasDet();
    Reporte QR;
    void Previsualiza(QWidget* padre = nullptr) { QR.Previsualiza(padre); }

private:
    qint64 total_ = 0;
};

class TFQrMesasMEstado {
public:
    TFQrMesasMEstado();
    Reporte QR;
    void Previsualiza(QWidget* padre = nullptr) { QR.Previsualiza(padre); }
};

class TFQrMesasClientes {
public:
    TFQrMesasClientes();
    Reporte QR;
    void Previsualiza(QWidget* padre = nullptr) { QR.Previsualiza(padre); }

private:
    qint64 clientes_ = 0;
    qint64 mesas_ = 0;
};

class TFQrCtasConsumo {
public:
    TFQrCtasConsumo();
    Reporte QR;
    void Previsualiza(QWidget* padre = nullptr) { QR.Previsualiza(padre); }

private:
    qint64 total_ = 0;
};

class TFQrLstCtasCtes {
public:
    TFQrLstCtasCtes();
    Reporte QR;
    void Previsualiza(QWidget* padre = nullptr) { QR.Previsualiza(padre); }

private:
    qint64 total_ = 0;
};
