// The printed accounts: one party's statement, open balances, documents
// falling due and payment documents, and the same three reports over every
// customer or supplier of a period. Each form fills its work table when it is
// made and previews it on the band-report engine (Letter, portrait).
//
// One party's reports read Parametro1 (code), Parametro4 (auxiliary code),
// Parametro3 ("Cliente", anything else a supplier), Parametro29 (advances:
// "AVT" only them, "AVT2" with invoices and credit notes, else none),
// Parametro5/Parametro6 (falling-due range) and Parametro17 ("TOLERANCIA":
// the due date moves by the party's credit days). The all-accounts reports
// read ModoLlamada (its customer mode or a supplier one), Parametro1 and
// Parametro2 (the range), Parametro17 and Parametro14 (a branch, open
// balances only). Every one reads only the documents of its party or period
// through an index of Facturas.
#pragma once

#include "platform/reporte.h"
#include "platform/pantalla_fwd.h"

#include <QDate>
#include <QString>
#include <memory>

class TablaTrabajo;

// Header figures of a filled report, for the screens and the tests.
struct ResumenInformeCta {
    QDate primera, ultima;          // statement: earliest and latest issue date
    qint64 cargos = 0, abonos = 0;  // statement: Cargo and Abono totals
    qint64 debitos = 0, creditos = 0, saldos = 0;   // the other reports
    qint64 adeudado = 0;            // "Monto adeudado a la fecha:"
    int lineas = 0;
};

class InformeCuenta {
public:
    virtual ~InformeCuenta();
    InformeCuenta(const InformeCuenta&) = delete;
    InformeCuenta& operator=(const InformeCuenta&) = delete;

    Reporte QR;
    TTable& Datos();
    const ResumenInformeCta& Resumen() const { return resumen_; }
    void Previsualiza(QWidget* padre = nullptr) { QR.Previsualiza(padre); }

protected:
    InformeCuenta(const char* definicion, const char* llave);
    std::unique_ptr<TablaTrabajo> datos_;
    ResumenInformeCta resumen_;
};

// Statement of one party: documents with their payments and a running balance.
class TFCliEstCuenta : public InformeCuenta {
public:
    TFCliEstCuenta();
};

// Open balances of one party.
class TFCtasPorCobrar : public InformeCuenta {
public:
    TFCtasPorCobrar();
};

// One party's invoices falling due within Parametro5..Parametro6.
class TFCtasPorVencer : public InformeCuenta {
public:
    TFCtasPorVencer();
};

// State and location of one customer's payment documents.
class TFQrDoctosPago : public InformeCuenta {
public:
    TFQrDoctosPago();
};

// Every party's documents issued in the period, grouped by kind.
class TFCliAllEstCuenta : public InformeCuenta {
public:
    TFCliAllEstCuenta();
};

// Every party's invoices falling due in the period, in issue-date order.
class TFCtasAllPorVencer : public InformeCuenta {
public:
    TFCtasAllPorVencer();
};

// Every party's open invoices issued in the period (one branch when
// Parametro14 names one).
class TFCtasAllPorCobrar : public InformeCuenta {
public:
    TFCtasAllPorCobrar();
};

// Shows the statement of the party in the slots (the account screens' "&Imprime").
void MuestraEstadoCuenta(QWidget* padre = nullptr);
