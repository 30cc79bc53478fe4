// The documents of a paid sale: the sale document in Facturas, the payment
// documents in Doctos, and the payment text (FPago) that closed sales keep.
//
// Every writer here runs inside the caller's TransaccionDatos (its own when
// there is none), so a sale's close is written whole or not at all.
#pragma once

#include <QList>
#include <QPair>
#include <QString>

// The VAT rate, in percent, as the general parameters hold it.
double TasaIva();
// The net and the VAT of a total that includes VAT at tasa percent, as the
// tax service checks them: the net whose VAT (rounded to the peso) makes the
// total exactly, whenever one exists; for the few totals that no net reaches,
// the nearest net and the rest of the total as VAT. Neto + Iva is the total.
struct MontosIva {
    double neto = 0;
    double iva = 0;
};
MontosIva NetoEIvaDeTotal(double total, double tasa);
// The net of an order or sale line's total at the installation's rate, as
// its Neto field keeps it.
QString NetoLinea(double total);

// Receipts are registered under this one code by every writer.
inline const QString CodigoBoleta = QStringLiteral("BOL");

// The document code as stored: "Boleta" (any case) is the receipt code "BOL".
QString CodigoDocumento(const QString& codigo);

// Registers the sale document under the number given, or the next free one of
// that code and customer: a receipt carries no customer (RutActual and
// CodAuxActual are cleared first), and each receipt number found taken counts
// the receipt counter up (IncrementaBoleta). Returns the number stored, 8
// digits with leading zeros.
QString RegistraDocumento(const QString& codigo, const QString& numero, double monto, const QString& descuento,
                          double monto2);

// Inserts the Facturas row of a sale document: Neto the first amount, Total
// the first amount for a receipt and the second for other documents, Iva
// their difference (0 for a receipt). An empty Parametro16 receives the
// document's date.
void GrabaDocVenta(const QString& codigo, const QString& numero, double monto, const QString& descuento,
                   double monto2);

// Inserts one payment document of the sale (a non-cash payment) in Doctos,
// numbered after the highest DocIni of its type. Returns the number.
qint64 GrabaDoctoPago(const QString& tipoDoc, double monto);
// One payment document per non-cash form of a sale's payment text with an
// amount above 0 (GrabaDoctoPago), inside the caller's transaction. Cash
// ("01") leaves none, nor does a charge to the current account ("10", "11"),
// which is the customer's account, not a document of the sale.
void GrabaDoctosPagoVenta(const QString& textoPago);

// ---- Payment text -----------------------------------------------------------
// Pairs of code and amount, each followed by ":": "01:12000:03:5000:". An
// amount is found by its code, never by its place in the text.

using FormasPago = QList<QPair<QString, double>>;

// The pairs of a payment text in their order; a code written without its
// amount ("01", an older text) has the amount sinMonto.
FormasPago LeeTextoPago(const QString& texto, double sinMonto = 0);
QString EscribeTextoPago(const FormasPago& formas);
// The amount of a code in a payment text (the sum when it is there twice); 0
// when it is not there.
double MontoFormaPago(const QString& texto, const QString& codigo);
// A payment text with every amount written: a code without amount (the
// console's "01" for a cash close) takes the total given.
QString CompletaTextoPago(const QString& texto, double total);
// Two payment texts as one: the amounts of each code added, the codes in the
// order they first appear.
QString SumaTextosPago(const QString& a, const QString& b);
// Whether a payment hands change back: not when part of it went on a card or
// a transfer (02, 03, 04), where what is paid above the amount due is a tip.
bool PagoDaVuelto(const QString& texto);
