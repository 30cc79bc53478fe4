// What a screen charges of a table's order: the rows it loaded, checked again
// inside the close's transaction (one rule for the console, the counter sale
// and the payment screen), a line's quantity as every amount reads it, and
// the share of the table's discount an individual account of a split bill
// carries.
#pragma once

#include <QHash>
#include <QString>

class TTable;

// What a screen loaded of a table's order: each open Comanda row's Secuencia
// with its code, quantity and price (FirmaLineaComanda).
using FirmasComanda = QHash<qint64, QString>;
QString FirmaLineaComanda(TTable& comanda);
// The open rows of a table as they stand now.
FirmasComanda LeeFirmasComanda(const QString& salon, const QString& mesa);
// Inside the caller's transaction: the table's stored open rows are exactly
// the ones a screen loaded (same rows, none added, none changed), so that what
// it writes or charges is what the table holds. EMesaLiberada otherwise, with
// "El pedido de la mesa <mesa> cambio en otra estacion. " and the indication.
void VerificaLineasComanda(const QString& salon, const QString& mesa, const FirmasComanda& cargadas,
                           const QString& indicacion);

// A line's quantity: three decimals, as the order lines keep it (1,5 units of
// a product sold by weight are 1.5 everywhere, whatever nDecimales says of
// amounts).
double CantidadTexto(const QString& texto);

// The share of the current table's discount (Mesas.DesctoPesos, what is left
// of it) that an individual account of `parte` pesos carries: in proportion
// to what the table's stored order still holds, all of it for the last
// account. A split bill grants the discount once.
double DescuentoParteMesa(double parte);
