// The close of a sale paid with an electronic receipt: the drawer pulse, then
// in one transaction of the data folder the receipt number, the XML receipt,
// the stock, the cash movement, the closed-sale rows, the removal of the
// table's open lines and the sale document. The XML file is written before the
// commit and removed again when the close does not commit, so a receipt
// number is consumed only when its file and its sale exist.
#pragma once

#include "core/cuentamesa.h"

#include <QString>
#include <functional>
#include <optional>

class TTable;

// The drawer-open pulse: ESC "p" "000", sent with no line end.
inline const QString PulsoGabeta = QStringLiteral("\x1b" "p000");

// Sends the pulse to GabetaPto (nothing when it is empty). False when the port
// could not be opened or did not take the bytes; the user has been told.
bool ValidaAperturaGabeta();

// What the payment screen shows at the moment the receipt is issued.
struct VentaBoleta {
    QString aPago;            // "A Pago:" as shown (gross − discount + tip)
    double totalBruto = 0;    // "Total:"
    double descuento = 0;     // the discount in pesos shown
    QString tipoDescuento;    // "($)" or "(10%)"
    double propina = 0;       // the tip shown
    double montoPagado = 0;   // the amount tendered
    double vuelto = 0;        // the change
    TTable* lineas = nullptr;     // the table's lines: Comanda, or the split part
    TTable* documento = nullptr;  // DataSetInforme: the receipt's lines, and the stock of other sales
    // A whole table's order as the screen loaded it: the close charges it
    // only while the table's stored lines are still those.
    bool verificaLineas = false;
    FirmasComanda lineasCargadas;
};

// What a committed close leaves.
struct BoletaEmitida {
    QString numero;    // the receipt number, as in the file name
    QString archivo;   // the XML written
};

// Runs the close in one transaction (TipoVentaPago "3" table, "2" delivery,
// any other a direct sale; CuentaSeparada "1" a split part). The receipt
// number is taken once from its counter (Caja.Boleta of the register when
// ManejaObs is "1", otherwise PGenerales.Boleta), moved past numbers that
// Facturas already holds, and used for the file and the sale document. Sets
// TipoDocVenta, FolioVenta (direct and delivery sales) and DocumentoEmitido.
// An error is raised with nothing of the close left written.
BoletaEmitida EmiteBoletaVenta(const VentaBoleta& venta);

// Takes the next receipt number from its counter, past the numbers Facturas
// already holds as receipts; inside the caller's transaction.
qint64 TomaNumeroBoleta();
// The receipt number a close would take with the counter at desde: the first
// from it that Facturas does not hold (receipts received from a branch may
// hold the next ones). What a payment screen shows before the close.
qint64 PrimeraBoletaLibre(qint64 desde);

// A sale paid without a fiscal document ("Registra, y emite Boleta manual",
// and the charge to a current account): in one transaction the receipt
// number (a manual receipt uses one up), the stock, the cash movement and the
// closed-sale rows, with the removal of the table's open lines. No XML and no
// Facturas row. Sets FolioVenta for direct and delivery sales. Returns the
// receipt number used. An error is raised with nothing of it left written.
QString RegistraPagoSinDocumento(const VentaBoleta& venta);

// Closes the current table's order (its open lines in Comanda) under the
// document number of its invoice and removes those lines; inside the
// caller's transaction. The table must still hold the order the payment
// screen loaded (FolioVenta, and the lines cargadas when given).
void CierraMesaFacturada(const QString& documento, const QString& fPago, double propina,
                         const std::optional<FirmasComanda>& cargadas);

// A closed counter or delivery sale left unpaid, paid now: its header in
// CierCmdVtaD (tipoVenta other than "2") or CierCmdDlvry ("2"), found by folio
// and date, takes DesctoPesos, Pagado and Total (TotNeto less the discount),
// Propina and FPago; the cash goes to the register. One transaction.
// ECierreVenta when the sale is not there or was paid already.
struct PagoVentaCerrada {
    QString tipoVenta;
    QString folio;
    QString fecha;            // short date text
    double descuento = 0;
    double propina = 0;
    QString fPago;
    double montoPagado = 0;   // amount tendered
    double vuelto = 0;
};
void PagaVentaCerrada(const PagoVentaCerrada& pago);

namespace CierrePago {
// Calls the test hook with a step name (the manual document screens mark
// their steps too).
void MarcaPaso(const char* paso);
// For tests: called with the name of each step of the close once it is done
// ("numero", "xml", "inventario", "caja", "cierre", "documento"), before the
// commit.
using Gancho = std::function<void(const QString& paso)>;
void FijaGancho(Gancho gancho);

// What the screen that opened the payment adds to the close of its sale: run
// inside the close's transaction once the sale is recorded (FolioVenta holds
// the folio taken), so the sale and the caller's own rows are written all or
// nothing. The caller sets it before the payment screen and clears it after.
using Complemento = std::function<void()>;
void FijaComplemento(Complemento complemento);
}  // namespace CierrePago
