// The CSV exports of the export screen: the masters (articles, sale
// products, suppliers, customers, stock-room transfers) whole, and the
// transactions of a date range (products sold in the three channels, sales or
// purchase documents with their lines, the sales book of the outside
// accounting package). Ranges are read through the tables' date indexes, from
// the first day to past the last, never by walking the years before them.
// Each file is complete or not written at all (ArchivoCsv).
#pragma once

#include <QDate>
#include <QString>
#include <functional>

// The progress of an export: a table's rows to come (the bar's maximum, back
// to zero) and one row read.
struct AvanceExportacion {
    std::function<void(qint64)> maximo;
    std::function<void()> paso;
};

class TTable;

// Walks the rows whose date field lies between desde and hasta (both
// included), through an index of the table that starts with that field: from
// the first day to past the last, never through the years before. Rows
// without a date sort apart from the dated ones on either engine (first or
// last) and are passed over. The progress counts the days of the period:
// counting the table's rows would read years of them to show one month.
void RecorrePorFecha(TTable& t, const QString& campo, const QDate& desde, const QDate& hasta,
                    const AvanceExportacion& avance, const std::function<void()>& fila);

// What the transaction exports select: the dates, both included, and the
// party ("CLI" sales, "PRO" purchases).
struct PeriodoExportacion {
    QDate desde;
    QDate hasta;
    QString parte;
};

// True for the kinds the export screen knows (Inventario, ProddeVenta,
// Proveedores, Clientes, TraspBodega, ProductosVta, TransVentas,
// TransCompras, Libro).
bool EsExportacionCsv(const QString& tipo);

// Writes <carpeta>/<tipo>.CSV and returns its path. EInOutError when the file
// cannot be written; an unknown kind writes nothing and returns "".
QString ExportaCsv(const QString& tipo, const QString& carpeta, const PeriodoExportacion& periodo,
                   const AvanceExportacion& avance = {});

// The profit of a document over the cost of its lines, as the export writes
// it: neto x 100 / costo - 100 with two decimals cut; a zero cost divides to
// 0, so the document reads -100.
QString UtilidadDocumento(double neto, double costo);
