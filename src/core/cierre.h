// Closing paid sales into the closed-sale tables: table service (CierCmd,
// DetCierCmd), direct sale (CierCmdVtaD, DetCierCmdVtaD) and delivery
// (CierCmdDlvry, DetCierCmdDlvry); deleting closings; the record of a
// cancelled closing (ComandaElim, DetCmdElim) and the delivery customers'
// history (HistDelvry).
//
// A lines table has the order-line fields (Salon, Numero, Codigo, CodOriginal,
// Secuencia, Cantidad, Precio, Descto, Total, Descrip, Menu ... Tipo_MSG);
// a table's close skips comment lines, a direct or delivery sale keeps them. Every writer runs in the
// caller's TransaccionDatos (its own when there is none): the payment screen
// deducts the stock, moves the cash, closes the sale and registers its
// document in one transaction, so an error leaves nothing of it behind.
#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <stdexcept>

class TTable;

// A close that cannot be written; the message is ready to show.
class ECierreVenta : public std::runtime_error {
public:
    explicit ECierreVenta(const QString& mensaje) : std::runtime_error(mensaje.toStdString()), mensaje_(mensaje) {}
    const QString& Mensaje() const { return mensaje_; }

private:
    QString mensaje_;
};

// Closes the current table (SalonActual, MesaActual) from its lines in the
// lines table (Comanda, or an individual account with its fields): Mesas.Cajero
// := cajero, the CierCmd header under the table's next NCierre (from 2) and one
// DetCierCmd row per line. TotNeto is what the lines charge: their Total and
// the set-menu swap differences (DifereCam). The payment text gets the amount
// of a code written without one. sinCobro stores the amounts as "0". A table
// with no line in the lines table is refused (ECierreVenta) before anything
// is written. While
// CuentaSeparada is "1" (an individual account is paid) the units paid leave
// the order in the same close, with its share of the discount; otherwise
// the caller deletes the table's Comanda rows (BorraComandaMesa). Returns the
// NCierre.
qint64 GrabaCierreMesa(const QString& cajero, const QString& documento, const QString& fPago, TTable& lineas,
                       double propina, bool sinCobro);

// Takes the units of an individual account (Salon, Numero, Codigo, Secuencia,
// Cantidad) out of the table's stored order: from the Comanda row the line
// names first, then from the table's other rows of that Codigo; a row left
// without units is deleted, the others keep exactly their unpaid units.
// ECierreVenta when the stored order no longer holds them all (another
// workstation changed it).
void QuitaUnidadesPagadas(TTable& individual);

// What the customer handed over for a sale and the change he got back, as
// his ticket printed them ("Pagado", "Vuelto").
struct EntregaVenta {
    double entregado = 0;
    double vuelto = 0;
};

// Writes a direct sale and its lines on the working date: TotNeto the total
// given (as a whole number), Total that less the discount. When the folio
// already has a sale that day it becomes month, day and folio run together
// (folio 00000012 on 6 August: 8600000012). Pagado := Total; Entregado and
// Vuelto from the entrega (AnotaEntregaVenta). Returns the folio.
QString GrabaCierreVtaDirecta(const QString& folio, const QString& total, double descuento, const QString& fPago,
                              const QString& documento, TTable& lineas, const EntregaVenta& entrega = {});
// Writes a delivery and its lines on the working date: Total the total given
// (after discount, a whole number), TotNeto that plus the discount. A second
// close of the same folio that day adds every amount (TotNeto, DesctoPesos,
// Total, Pagado, Entregado, Vuelto and the payment text) to the first; Pagado
// is what was charged.
void GrabaCierreDelivery(const QString& folio, const QString& total, const QString& documento, double descuento,
                         const QString& fPago, TTable& lineas, const EntregaVenta& entrega = {});
// Sets (or, with suma, adds) the Entregado and Vuelto of a direct or delivery
// header being edited: the change only when the payment text hands change
// back (PagoDaVuelto), never below 0.
void AnotaEntregaVenta(TTable& cab, const QString& textoPago, const EntregaVenta& entrega, bool suma);

// The payment a closed sale's ticket prints: its payment text (every code with
// its amount), what was handed over and the change.
struct PagoCierre {
    QString textoPago;
    EntregaVenta entrega;
};
// From a closed sale's stored figures: the payment text completed with the
// total; the handed-over amount and change as stored when the sale stored
// them (entregado above 0). A sale closed without them (an older one, a
// table's close) is read the way its ticket worked them out: handed over the
// sum of the payment text, and the change what that sum exceeds of the total
// and the tip, when the payment hands change back.
PagoCierre PagoDeCierre(const QString& fPago, double total, double propina, double entregado, double vuelto);
// The stored payment of a closed sale: tipoVenta "3" a table's close (salon,
// mesa, nCierre), "1" a direct sale and "2" a delivery (folio, fecha).
// Nothing when the sale is no longer there.
std::optional<PagoCierre> LeePagoCierre(const QString& tipoVenta, const QString& salon, const QString& mesa,
                                        qint64 nCierre, const QString& folio, const QDate& fecha);
// The line writers: each line keeps its own Secuencia unless the sale already
// holds its code, then it takes the next number of that code. Direct sales
// store CodOriginal, deliveries the Codigo as ordered.
void GrabaDetVtaDirecta(const QString& folio, TTable& lineas);
void GrabaDetDelivery(const QString& folio, TTable& lineas);

// The closed sale a cancelled sale document was issued for, cancelled with
// it: the sale of that kind (tipoVenta "3" table, "2" delivery, any other a
// direct sale) under the folio (the table's closing folio) and working date
// whose Boleta is the document's number. The stock its lines took comes back
// through the stock deduction run backwards (each article's kardex row) and
// its header is marked Estado "A", which the register's sales leave out. In
// the caller's transaction. False, with nothing written, when no such sale
// stands (or it was cancelled already).
bool AnulaVentaCerrada(const QString& tipoVenta, const QString& folio, const QDate& fecha, const QString& documento);

// Delete one closing, header and lines; nothing when the header is missing.
void BorraCierreMesa(const QString& salon, const QString& mesa, qint64 nCierre);
void BorraCierreVtaDirecta(const QString& folio, const QString& fecha);
void BorraCierreDelivery(const QString& folio, const QString& fecha);

// Records a cancelled closing, numbered after the highest Secuencia of
// ComandaElim; NomGarzon empty, Administrador the authorising name.
void GrabaComandaElim(const QString& salon, const QString& mesa, qint64 nCierre, const QString& tipoVenta,
                      const QString& fecha, const QString& cajero, const QString& total,
                      const QString& administrador);
// Its lines (Salon, Numero, nCierre, Codigo, Descrip, Cantidad, Total): a code
// already recorded for that closing takes its next number, any other the
// number after the previous line's, from 1.
void GrabaDetCmdElim(TTable& lineas);

// Appends a delivery to a customer's history under his next NCierre, lines
// numbered from 1 and dated today.
void GrabaHistDelivery(const QString& codCliente, TTable& lineas);
// The customer's last NCierre in HistDelvry; 0 when he has none.
qint64 UltimoCierreCliente(const QString& codCliente);
