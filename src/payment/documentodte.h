// Electronic tax documents: the receipt B<folio>.XML (type 39) and the invoice
// F<number>.XML (type 33), one element per line, CR LF line ends, ISO-8859-1.
// The files are written and never read back by the system.
//
// Every text taken from the tables is escaped (&, < and >), so any product or
// customer name gives a well-formed file. Quantities keep their fraction: a
// line of 1.5 units is written and priced as 1.5 (numbers written into the
// files use "." before a fraction, as XML numbers do).
#pragma once

#include "core/documentosventa.h"

#include <QString>

class TTable;

// The folder of the documents for a printer port setting (ImpBolPto,
// ImpFacPto): the setting used as a folder path; a printer set to "Arch"
// (a file of the temporary folder) writes them into the temporary folder.
QString CarpetaDocumentoDte(const QString& puerto);

// Writes B<folio>.XML into the receipt folder from the sale's lines (Tipo_MSG,
// Descrip, Cantidad, Precio, Total, DifereCam, Menu, CabMenu, Cabecera). The
// folio is the receipt number the caller took for this sale (the counter is
// the caller's: the same number goes into Facturas). descuento is the
// discount-kind label of the payment screen: "(10%)" applies 10 % to every
// line and declares it once; "($)" declares descuentoPesos, when above 0, as a
// global discount in pesos. MntTotal is what the customer is charged: the
// lines' totals, with a set menu's exchange difference, less the discount.
// EInOutError when the file cannot be written. Returns the path written.
QString GeneraBoletaXML(TTable& lineas, const QString& aPago, const QString& descuento, const QString& folio,
                        double descuentoPesos = 0);

// Writes F<number>.XML into the invoice folder for the customer whose Codigo
// is given (total: the document's total, which the file then declares as
// MntTotal, its net and VAT worked back from it by NetoEIvaDeTotal; empty:
// the lines' net plus its VAT, less the discount), from a lines table with
// Codigo, Descrip, Cantidad, Neto (unit net price), DifereCam, Menu, CabMenu
// and Cabecera; MontoDescuento is the discount in pesos, taken off the total.
// The lines are net and each is rounded on its own, so what they add up to
// beyond MntNeto is declared as a global discount (below it, as a surcharge):
// the lines less the global discount make MntNeto to the peso. A set menu's
// exchange difference is a line of its own at its net price. Sets
// TipoDocActual "33" and leaves PGenerales.Factura at the number + 1. A
// customer that does not exist leaves an empty file. EInOutError when the
// file cannot be written. Returns the path written.
QString GeneraFacturaXML(TTable& lineas, const QString& total, const QString& cliente, const QString& numero);

// A text for an XML element: &, < and > escaped; a line break becomes a
// space and other control characters are dropped.
QString TextoXml(const QString& texto);
// A number for an XML element: plain digits, "-" for negatives, "." before a
// fraction.
QString NumeroXml(double valor);
