// The report forms of money out of the drawer: cash expenses in detail, by day
// and by category, expenses paid by cheque in detail and accumulated, cash
// withdrawals, and the month's staff advances against each person's pay. All
// share one page header (company, title, subtitles, page, date and time of
// printing, column titles) and end with a summary of totals.
//
// The expense and cheque forms print DataSetInforme as the preparer left it;
// the withdrawal form builds its own table and the advances form reads the
// staff, advances and sales tables itself.
#pragma once

#include "platform/reporte.h"
#include "reports/bandasinforme.h"
#include "platform/pantalla_fwd.h"

#include <QString>
#include <memory>

class TablaTrabajo;

// The name of a staff code; empty when it is none.
QString NombreVendedor(const QString& codigo);
// "Cajero: " with the cashier's name, or "Todos los Cajeros"; filtrado says
// whether the code named somebody.
QString LineaCajeroInforme(const QString& codigo, bool* filtrado = nullptr);

// Copies the withdrawals of Parametro1 to Parametro2 (and of the register
// Parametro12 when set) into a table of the withdrawal-list shape.
void CargaRetirosCaja(TTable& destino);
// The field spec, key and secondary index of that shape.
QString DefinicionRetirosCaja();

class TFqrGastosCaja {
public:
    TFqrGastosCaja();
    Reporte QR;
    void Previsualiza(QWidget* padre = nullptr) { QR.Previsualiza(padre); }
};

class TFqrGastosCajaAcu {
public:
    TFqrGastosCajaAcu();
    Reporte QR;
    void Previsualiza(QWidget* padre = nullptr) { QR.Previsualiza(padre); }
};

class TFQrGastosCategoria {
public:
    TFQrGastosCategoria();
    Reporte QR;
    void Previsualiza(QWidget* padre = nullptr) { QR.Previsualiza(padre); }
};

class TFqrGastosCheque {
public:
    TFqrGastosCheque();
    Reporte QR;
    void Previsualiza(QWidget* padre = nullptr) { QR.Previsualiza(padre); }
};

class TFqrGastosCheAcu {
public:
    TFqrGastosCheAcu();
    Reporte QR;
    void Previsualiza(QWidget* padre = nullptr) { QR.Previsualiza(padre); }
};

class TFQrRetiroCaja {
public:
    TFQrRetiroCaja();
    ~TFQrRetiroCaja();
    Reporte QR;
    void Previsualiza(QWidget* padre = nullptr) { QR.Previsualiza(padre); }

private:
    std::unique_ptr<TablaTrabajo> datos_;
};

class TFQrLstAnticipos {
public:
    TFQrLstAnticipos();
    Reporte QR;
    void Previsualiza(QWidget* padre = nullptr) { QR.Previsualiza(padre); }
};
