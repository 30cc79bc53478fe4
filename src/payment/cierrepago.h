// The close of a sale paid with an electronic receipt: the drawer pulse, then
// in one transaction of the data folder the receipt number, the XML receipt,
// the stock, the cash movement, the closed-sale rows, the removal of the
// table's open lines and the sale document. The XML file is written before the
// commit and removed again when the close does not commit, so a receipt
// number is consumed only when its file and its sale exist.
#pragma once

#include <QString>
#include <functional>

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

namespace CierrePago {
// For tests: called with the name of each step of the close once it is done
// ("numero", "xml", "inventario", "caja", "cierre", "documento"), before the
// commit.
using Gancho = std::function<void(const QString& paso)>;
void FijaGancho(Gancho gancho);
}  // namespace CierrePago
