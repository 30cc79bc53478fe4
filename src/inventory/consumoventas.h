// What the closed sales consumed, for the daily stock count: each closed line
// of the table orders and the direct sales exploded through its product's
// recipe (first level: a sub-recipe line counts nothing), by the product the
// stock deduction uses (a size or happy-hour prefix stripped). The count reads
// only the lines not yet counted, through their count-folio index, and
// remembers the sales it read so that the save stamps those and no other: a
// sale closed after the load counts in the next count.
#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariantList>
#include <QVector>
#include <QPair>

// The product a closed line sold, as the stock deduction finds it.
QString ProductoLineaCerrada(const QString& codigo, const QString& codOriginal);

struct ConsumoVentas {
    QHash<QString, double> porArticulo;   // stock article -> quantity consumed
    QVector<QVariantList> mesas;          // {Salon, Numero, NCierre} of each table order read
    QVector<QVariantList> directas;       // {Folio, Fecha} of each direct sale read
    // What one unit of each product consumes (article, quantity), read once.
    QHash<QString, QVector<QPair<QString, double>>> explosion;

    // Adds what Q units of a product consume.
    void Suma(const QString& producto, double cantidad);
    // Every closed line not yet counted.
    void CapturaNoContadas();
    // Every closed line of the sales dated in the range, counted or not.
    void CapturaPeriodo(const QDate& desde, const QDate& hasta);
    // Stamps the sales read (headers and their lines still without a folio)
    // with the count folio; inside the caller's transaction.
    void EstampaFolio(const QString& folio) const;
};
