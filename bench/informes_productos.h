// bench_informes' reports of the sale products: the recipe cost of every
// product and size ("CostoVenta"), the real cost of one day's sales
// (TFQrCostoSegConsumo), the month's sales and stock movements by day
// ("MovVtaMens", "MovInvSegVta") and the month's deleted order lines
// ("Eliminados"), each beside the plain SQL that does the same work.
#pragma once

#include <QDate>
#include <QString>

// Adds, once: 300 stock articles, 20 sub-recipes, 2,000 sale products with
// five recipe lines each (one in five with three sizes), 100 counter sales a
// day of three lines over the products and 20 deleted order lines a day,
// from `anos` years back to yesterday.
void GeneraProductosInformes(const QString& datos, int anos);

// Registers the rows "CostoVenta", "CostoSegConsumoDia", "MovVtaMens",
// "MovInvSegVta" and "EliminadosMes" for that day and month.
void RegistraBenchProductos(const QDate& dia, const QDate& mes);
