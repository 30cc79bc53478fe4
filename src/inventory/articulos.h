// Stock articles and stock rooms as the inventory screens share them: which
// table holds a room's items, the figures derived from an article's units and
// costs, the colours its row is drawn in, and the writes of the room master
// (a new room's Bodega row and its item table go in one transaction).
//
// Room 0 is Inventario itself, rooms 1 and 2 InventCocina and InventBar, every
// further room n the table BOD<nnn>; a code above 999 has no table of its own
// (it would share the table of its last three digits) and is refused.
#pragma once

#include <QString>
#include <QVariantMap>

class TTable;

// ---- stock rooms --------------------------------------------------------------

inline constexpr int kBodegaMaxima = 999;

// A typed room code as stored: its digits without leading zeros ("007" -> "7");
// empty when the text has no digit.
QString NormalizaCodigoBodega(const QString& texto);
// Rooms 0, 1 and 2 always exist and cannot be deleted.
bool EsBodegaFija(const QString& codigo);
// The item table of a room code: "Inventario", "InventCocina", "InventBar" or
// "BOD" + three digits; empty for a code that is not a number from 0 to 999.
QString TablaBodega(const QString& codigo);

// Puts back the fixed rooms missing from Bodega.
void ValidaBodegas();

enum class ResultadoBodega { Grabada, Vacia, FueraDeRango, Duplicada, NoExiste };
// Adds a room (its Bodega row and, for a room other than 0, 1 and 2, its item
// table, both or neither) or changes the name and person in charge of an
// existing one. The code is checked again inside the transaction; a storage
// error is raised after everything is rolled back. TBodegas is left on the row.
ResultadoBodega GrabaBodega(bool agrega, const QString& codigo, const QString& nombre, const QString& encargado);

// ---- article figures -------------------------------------------------------------

// Cost of one sale unit: the cost of a purchase unit over the factor, a whole
// number; 0 for a factor of 0 or less.
double CostoUnidadVenta(double costoActual, double factor);
// Valued stock: the cost of a sale unit (never below 0) by the stock in whole
// sale units, a whole number of pesos.
double ExistenciaValorizada(double costoUnidad, double equivDet);
// "Un(a) Botella de PISCO es equivalente a 30 Porcion(s)".
QString FraseEquivalencia(int unidadCompra, const QString& nombre, const QString& factor, int unidadVenta);
// The name of a unit index; empty outside the list.
QString NombreUnidad(int indice);

// ---- colours of the article lists (0xBBGGRR, -1 for the grid's own) -------------

inline constexpr int kColorBajoMinimo = 255;        // red
inline constexpr int kColorInactivo = 12632256;     // silver
inline constexpr int kColorVencimiento = 4227327;   // orange

// The row of an article list as the colours read it: field name -> text, as
// the table gives it. A field the table lacks is absent.
using FilaArticulo = QVariantMap;

// The master: red below the minimum (EquivDet against ExistMin), silver when
// not active.
int FuenteArticuloMaestro(const FilaArticulo& fila);
// The master's background: orange from AvisoVcto days before the expiry date
// of an article with its expiry warning on; -1 when the table has no expiry
// fields.
int FondoArticuloMaestro(const FilaArticulo& fila);
// The lookup: red when ExistAct is below ExistMin, both as whole numbers.
int FuenteArticuloAyuda(const FilaArticulo& fila);
// True when the expiry warning of the row is due today.
bool VencimientoCercano(const FilaArticulo& fila);
