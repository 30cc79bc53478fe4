// A supplier's purchase document: the arithmetic of its lines and totals, the
// sale price an article's cost and margin give, and the posting.
//
// The posting writes the header (Facturas), its lines (DetFact), the payment
// documents made for it (Doctos), every article's stock and costs, one kardex
// entry per line and, when the installation asks for it, the sale prices, in
// one transaction of the data folder. The test that the document is not on
// file yet runs inside it, so two stations posting one document write it
// once; a failure half-way leaves nothing of it.
//
// Amounts are whole pesos; quantities keep their fraction (3 decimals, as the
// conversion factor).
#pragma once

#include <QDate>
#include <QString>

class TTable;

// The field spec of the purchase entry's lines (key Secuencia).
extern const char* const kDefinicionLineasCompra;

// The purchase entry's period lock, for the emission date and the accounting
// close date (texts as the screens hold them); an empty or unreadable close
// date locks nothing.
bool CompraBloqueada(const QString& fechaEmision, const QString& cierreCnt);
extern const char* const kMensajeCompraBloqueada;

// Successive discounts: "15/10" on 1000 takes 15 % and then 10 % of what is
// left (150, then 85): 765. The text is given back rebuilt from the
// percentages read ("" when there is none).
struct DescuentoSucesivo {
    double neto = 0;
    QString texto;
};
DescuentoSucesivo CalculaDescto(const QString& descto, double cantidad, double precio);

// One line: price of a purchase unit, discounts, quantity, ILA percentage and
// freight in pesos.
struct CalculoLineaCompra {
    double desctoPeso = 0;   // price x quantity less the net
    double neto = 0;         // after the discounts
    double valorIla = 0;     // whole pesos
    double total = 0;        // net + ILA + freight, unrounded
    QString descto;          // the discount text rebuilt
};
CalculoLineaCompra CalculaLineaCompra(double precio, const QString& descto, double cantidad, double ilaPct,
                                      double flete);

// The document's totals over the lines of a lines table. VAT is taken on the
// products less their discounts plus freight; the gross total adds VAT and ILA.
struct TotalesCompra {
    double productos = 0;   // price x quantity, before discounts
    double descuento = 0;
    double flete = 0;
    double ila = 0;
    double iva = 0;
    double total = 0;
    double Neto() const { return productos - descuento + flete; }
};
TotalesCompra SumaProductos(TTable& lineas, double ivaPct);

// A sale price from a cost and a margin (percent): cost plus margin, with VAT
// added when prices include it (PreNetIva "0"); whole pesos. 0 when the margin
// gives nothing (the price is then left as it was).
double PrecioDesdeCosto(double costo, double margenPct, bool preciosConIva, double ivaPct);
// The margin a price gives over a cost (percent, 2 decimals); 0 when the
// price does not exceed the cost.
double MargenDesdePrecio(double precio, double costo, bool preciosConIva, double ivaPct);

// A quantity or amount typed in a line: the regional decimal separator, or a
// point where it is a comma and the text has no comma.
double CantidadCompra(const QString& texto);
// A purchase quantity in the article's sale units, as the posting adds it to
// the stock: times the article's FactorCnv (cut to 3 decimals).
double CantidadUnidadVenta(double cantidad, double factorCnv);

struct DocumentoCompra {
    QString tipo;        // "FAC" or "GUI"
    QString rut;         // supplier code
    QString codAux;
    QString numero;      // 8 digits
    QString fechaEmi;    // short-date texts
    QString fechaVct;
    QString moneda;      // the purchase's ILA amount text, as the header has carried it
    double totalOp = 0, descto = 0, neto = 0, ila = 0, iva = 0, total = 0, pagado = 0, saldo = 0;
    QString obs;
    // Payment documents made for this purchase wait in TblDocTmp, to be filed
    // under this party; without them the table (another screen's) is not read.
    bool conDocumentosPago = false;
    QString rutPago, codAuxPago;
};

enum class ResultadoCompra { Grabada, Existente, Bloqueada };

// Posts the document with the lines of the purchase entry's lines table.
// Existente when the document is already on file (nothing written);
// Bloqueada when its emission date falls in the closed period. A storage
// error is thrown after the transaction was undone.
ResultadoCompra RegistraCompra(const DocumentoCompra& doc, TTable& lineas);

// True when the supplier already has that document.
bool ExisteDocumentoCompra(const QString& tipo, const QString& rut, const QString& codAux, const QString& numero);
