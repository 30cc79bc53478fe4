// The sales books on years of history: a month's sales book and payments by
// payment form, a day's closed sales of the three channels and a day's
// register book, each beside plain SQL that reads the same rows through the
// same indexes and writes the same rows to a table of the temporary folder
// with the same key and indexes.
#include "informes_libros.h"

#include "core/documentosventa.h"
#include "core/globales.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "historia_ventas.h"
#include "platform/database.h"
#include "reports/librosdocumentos.h"
#include "reports/tablatrabajo.h"
#include "reports/tfpreparafile.h"

#include <QHash>
#include <QMap>
#include <QSqlQuery>
#include <array>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// RegistraBenchLibros sets these three before the benchmarks run. The flag decides how text fields
// are folded in the SQL, so it must match the engine that really holds the data.
bool gLibrosEnServidor = false;
// gLibrosMes has to be the first day of its month. The last day is worked out as one month later
// minus one day, so 2024-02-01 gives 2024-02-29, while 2024-02-15 would run on to 2024-03-14.
QDate gLibrosDia, gLibrosMes;

// The text has to repeat the indexed expression exactly, or the engine scans the table instead of
// seeking. Fecha becomes lower(Fecha) on the server and Fecha COLLATE NOCASE in a local file.
QString PlegadoLibros(const QString& campo)
{
    return gLibrosEnServidor ? QStringLiteral("lower(%1)").arg(campo) : campo + QStringLiteral(" COLLATE NOCASE");
}
// The partner of PlegadoLibros. On the server the bound value needs the same lower() as the field.
// In a local file the collation written on the field already governs the comparison, so a bare
// marker is enough.
QString MarcaLibros() { return gLibrosEnServidor ? QStringLiteral("lower(?)") : QStringLiteral("?"); }

// The plain SQL's work table: created with its key and indexes, dropped after.
class TablaPlanaLibros {
public:
    // The table name is fixed, so two of these objects must not be alive at once. Creating,
    // filling and dropping the table all happen inside the timed loop.
    TablaPlanaLibros(const QString& columnas, const QStringList& indices = {})
        : base_(CarpetaDatos::De(PathTemporal))
    {
        // A run that stopped halfway may have left the table behind, and CREATE TABLE would then
        // fail. Dropping the table takes its indexes with it.
        base_.Ejecuta(QStringLiteral("DROP TABLE IF EXISTS bench_libro"));
        base_.Ejecuta(QStringLiteral("CREATE TABLE bench_libro (%1)").arg(columnas));
        // Numbers the index names from 1 (bench_libro_1, bench_libro_2), since each index needs a
        // name of its own.
        int n = 0;
        for (const QString& i : indices)
            base_.Ejecuta(QStringLiteral("CREATE INDEX bench_libro_%1 ON bench_libro (%2)").arg(++n).arg(i));
    }
    // The benchmarks declare the transaction and the insert query after this object. C++ destroys
    // them in reverse order, so both are gone before the table is dropped.
    ~TablaPlanaLibros() { base_.Ejecuta(QStringLiteral("DROP TABLE IF EXISTS bench_libro")); }
    // Prepares one insert with a marker per column. No column names are given, so the count must
    // equal the table's columns and the values must come in the order of CREATE TABLE.
    QSqlQuery Insercion(int columnas)
    {
        QStringList marcas;
        for (int i = 0; i < columnas; ++i)
            marcas << QStringLiteral("?");
        QSqlQuery q(base_.db());
        q.prepare(QStringLiteral("INSERT INTO bench_libro VALUES (%1)").arg(marcas.join(QLatin1Char(','))));
        return q;
    }
    CarpetaDatos& base_;
};

// Binds by position and runs the prepared insert. Qt starts again at the first marker after each
// exec, so one query serves for row after row.
void Inserta(QSqlQuery& q, const QVariantList& valores)
{
    for (const QVariant& v : valores)
        q.addBindValue(v);
    q.exec();
}

// The rows of one header table between two dates, in date order.
QSqlQuery VentasDelPeriodo(const QString& tabla, const QString& campos, const QDate& desde, const QDate& hasta)
{
    // Both ends are included, and the day benchmarks pass the same date twice. ISO dates sort as
    // text in calendar order, which is what lets a text comparison pick a period. Each bound date
    // uses one MarcaLibros, first desde and then hasta.
    return CarpetaDatos::De(PathDatos)
        .Ejecuta(QStringLiteral("SELECT %1 FROM %2 WHERE %3 >= %4 AND %3 <= %4 ORDER BY %3")
                     .arg(campos, tabla, PlegadoLibros(QStringLiteral("Fecha")), MarcaLibros()),
                 {desde.toString(Qt::ISODate), hasta.toString(Qt::ISODate)});
}

// The documents of one type between two dates, in the type, date and number
// index's order.
QSqlQuery DocumentosDelPeriodo(const QString& campos, const QString& tipo, const QDate& desde, const QDate& hasta)
{
    // TipoDoc is constant within the result but still leads the ORDER BY, so that the order asked
    // for has the same columns as the index and needs no separate sort.
    const QString t = PlegadoLibros(QStringLiteral("TipoDoc")), f = PlegadoLibros(QStringLiteral("FechaEmi"));
    // The values are bound in the order of the markers: type, first date, last date, and then CLI
    // for ClienProve, which is compared as stored without folding.
    return CarpetaDatos::De(PathDatos)
        .Ejecuta(QStringLiteral("SELECT %1 FROM Facturas WHERE %2 = %4 AND %3 >= %4 AND %3 <= %4 AND ClienProve = ? "
                                "ORDER BY %2, %3, %5")
                     .arg(campos, t, f, MarcaLibros(), PlegadoLibros(QStringLiteral("Numero"))),
                 {tipo, desde.toString(Qt::ISODate), hasta.toString(Qt::ISODate), QStringLiteral("CLI")});
}

// ---- the day's closed sales of the three channels --------------------------------------

void VentasComandas_Tarvion(benchmark::State& state)
{
    // The report takes its period from these global texts rather than from arguments. They are set
    // once, outside the timing, with the same day as start and end.
    Parametro1 = Parametro2 = EscribeFechaCorta(gLibrosDia);
    // These globals outlive a benchmark, so they are emptied here to keep an earlier value from
    // reaching this report.
    Parametro12.clear();
    Parametro21.clear();
    for (auto _ : state) {
        // A new object per iteration, so its construction and destruction are part of the measured
        // time, as the work table's are on the SQL side.
        TFPreparaFile p(nullptr);
        p.TransaccionesDiarias(QStringLiteral("VentasComandas"));
        benchmark::DoNotOptimize(p.Temporal()->RecordCount());
    }
}

void VentasComandas_Sql(benchmark::State& state)
{
    CarpetaDatos& datos = CarpetaDatos::De(PathDatos);
    for (auto _ : state) {
        TablaPlanaLibros plana(
            QStringLiteral("Tipo TEXT, Comanda INTEGER, Secuencia INTEGER, CmdOrigin TEXT, Hora TEXT, Cajero TEXT, "
                           "FolCierre TEXT, Boleta TEXT, Garzon TEXT, Nombre TEXT, Consumo TEXT, Descto TEXT, "
                           "DesctoPeso TEXT, FPago TEXT, Total TEXT, PRIMARY KEY (Tipo, Comanda, Secuencia)"),
            {QStringLiteral("Tipo, Boleta"), QStringLiteral("Tipo, Hora"), QStringLiteral("Tipo, FolCierre")});
        // One transaction covers the inserts of an iteration. Without it each row would be
        // committed by itself, and the commits would outweigh the work being measured.
        TransaccionDatos t(PathTemporal);
        QSqlQuery ins = plana.Insercion(15);
        // The cache begins empty in each iteration, so each run pays again for one lookup per
        // different waiter.
        QHash<QString, QString> nombres;
        QSqlQuery vendedor(datos.db());
        vendedor.prepare(QStringLiteral("SELECT Nombre FROM Vendedor WHERE %1 = %2")
                             .arg(PlegadoLibros(QStringLiteral("Codigo")), MarcaLibros()));
        qint64 n = 0;
        QSqlQuery q = VentasDelPeriodo(QStringLiteral("CierCmd"),
                                       QStringLiteral("Numero, HoraCie, Cajero, FolioCierre, Boleta, Garzon, TotNeto, "
                                                      "Descto, DesctoPesos, FPago, Total"),
                                       gLibrosDia, gLibrosDia);
        while (q.next()) {
            const QString garzon = q.value(5).toString();
            auto it = nombres.constFind(garzon);
            // A waiter code that isn't found is stored with an empty name, so it too is queried
            // just once.
            if (it == nombres.constEnd()) {
                vendedor.addBindValue(garzon);
                vendedor.exec();
                it = nombres.insert(garzon, vendedor.next() ? vendedor.value(0).toString() : QString());
            }
            // The fifteen values follow the column order of the table. Numero goes in twice, as an
            // integer for the key column Comanda and as stored for CmdOrigin.
            Inserta(ins, {QStringLiteral("3"), EnteroTexto(q.value(0).toString()), ++n, q.value(0), q.value(1), q.value(2),
                          q.value(3), q.value(4), garzon, *it, FormateaNumero(q.value(6).toString(), 0),
                          FormateaNumero(q.value(7).toString(), 0), FormateaNumero(q.value(8).toString(), 0), q.value(9),
                          FormateaNumero(q.value(10).toString(), 0)});
        }
        // The counter and delivery tables are read without a closing folio or a waiter, so
        // FolCierre, Garzon and Nombre stay empty in their rows.
        for (const auto& [tabla, tipo] : {std::pair{"CierCmdVtaD", "1"}, std::pair{"CierCmdDlvry", "2"}}) {
            // The sequence starts over for each channel. Keys still can't clash between channels,
            // because Tipo is the first column of the primary key.
            n = 0;
            QSqlQuery v = VentasDelPeriodo(QString::fromLatin1(tabla),
                                           QStringLiteral("Folio, Hora, Cajero, Boleta, TotNeto, Descto, DesctoPesos, FPago, Total"),
                                           gLibrosDia, gLibrosDia);
            while (v.next())
                Inserta(ins, {QString::fromLatin1(tipo), EnteroTexto(v.value(0).toString()), ++n, v.value(0), v.value(1),
                              v.value(2), QString(), v.value(3), QString(), QString(),
                              FormateaNumero(v.value(4).toString(), 0), FormateaNumero(v.value(5).toString(), 0),
                              FormateaNumero(v.value(6).toString(), 0), v.value(7), FormateaNumero(v.value(8).toString(), 0)});
        }
        // The commit is inside the loop, so writing the rows out counts in the time. It has to
        // come before the end of the iteration, where the table is dropped.
        t.Confirma();
        benchmark::DoNotOptimize(n);
    }
}

// ---- the month's payments by payment form -------------------------------------------------

void DoctosPago_Tarvion(benchmark::State& state)
{
    // Year and month go in as plain numbers without a leading zero: March 2024 is "2024" and "3".
    Parametro10 = QString::number(gLibrosMes.year());
    Parametro22 = QString::number(gLibrosMes.month());
    for (auto _ : state) {
        TFPreparaFile p(nullptr);
        p.DoctosDePago(QStringLiteral("DoctosPago"));
        benchmark::DoNotOptimize(p.Temporal()->RecordCount());
    }
}

void DoctosPago_Sql(benchmark::State& state)
{
    const QDate hasta = gLibrosMes.addMonths(1).addDays(-1);
    for (auto _ : state) {
        TablaPlanaLibros plana(QStringLiteral("Dia INTEGER PRIMARY KEY, Folio INTEGER, TipoDoc TEXT, Nombre TEXT, "
                                              "Efectivo TEXT, Cheque TEXT, TCredito TEXT, TDebito TEXT, ChRest TEXT, "
                                              "Otros TEXT, TotalVta TEXT"));
        // One entry per day with six running sums: 0 Efectivo, 1 Cheque, 2 TCredito, 3 TDebito, 4
        // ChRest, 5 Otros. A new day starts with zeros, and the map keeps the days sorted, so rows
        // are written in day order. Days without payments get no row.
        QMap<int, std::array<qint64, 6>> dias;
        for (const auto& [tabla, folio] : {std::pair{"CierCmd", "FolioCierre"}, std::pair{"CierCmdVtaD", "Folio"},
                                           std::pair{"CierCmdDlvry", "Folio"}}) {
            QSqlQuery q = VentasDelPeriodo(QString::fromLatin1(tabla), QStringLiteral("Fecha, FPago, %1").arg(folio),
                                           gLibrosMes, hasta);
            while (q.next()) {
                // Only the first ten characters are parsed, so a time after the date does no harm.
                // A text that isn't a date gives day 0.
                const int dia = QDate::fromString(q.value(0).toString().left(10), Qt::ISODate).day();
                // A payment text holds pairs of code and amount. For example, 01:2250:03:2250:
                // adds 2250 to slot 0 and 2250 to slot 2 of its day.
                for (const auto& [codigo, monto] : LeeTextoPago(q.value(1).toString())) {
                    // Code 10 goes to slot 5, and a code outside this list, such as 13, falls to
                    // slot 4.
                    const int c = codigo == u"01" ? 0 : codigo == u"02" ? 1 : codigo == u"03" ? 2 : codigo == u"04" ? 3
                                                    : codigo == u"10" ? 5 : 4;
                    // Code 12 and amounts of zero or less are left out, and therefore don't enter
                    // the day's total either.
                    if (monto > 0 && codigo != u"12")
                        dias[dia][size_t(c)] += qint64(monto);
                }
            }
        }
        TransaccionDatos t(PathTemporal);
        QSqlQuery ins = plana.Insercion(11);
        for (auto it = dias.cbegin(); it != dias.cend(); ++it) {
            // The total is the sum of the six slots, so a row's columns always add up to TotalVta.
            qint64 total = 0;
            for (qint64 v : *it)
                total += v;
            Inserta(ins, {it.key(), 0, QStringLiteral("01"), QStringLiteral("Lunes"), QString::number((*it)[0]),
                          QString::number((*it)[1]), QString::number((*it)[2]), QString::number((*it)[3]),
                          QString::number((*it)[4]), QString::number((*it)[5]), QString::number(total)});
        }
        t.Confirma();
        benchmark::DoNotOptimize(dias.size());
    }
}

// ---- the month's sales book ------------------------------------------------------------------

void VtasDiarias_Tarvion(benchmark::State& state)
{
    Parametro1 = EscribeFechaCorta(gLibrosMes);
    Parametro2 = EscribeFechaCorta(gLibrosMes.addMonths(1).addDays(-1));
    Parametro12.clear();
    Parametro21.clear();
    for (auto _ : state) {
        TFPreparaFile p(nullptr);
        p.LibroDiario(QStringLiteral("VtasDiarias"));
        benchmark::DoNotOptimize(p.Temporal()->RecordCount());
    }
}

void VtasDiarias_Sql(benchmark::State& state)
{
    CarpetaDatos& datos = CarpetaDatos::De(PathDatos);
    const QDate hasta = gLibrosMes.addMonths(1).addDays(-1);
    for (auto _ : state) {
        // Ano and Mes lead the key as text. Secuencia closes it, so two documents with the same
        // type, number and date can still both be written.
        TablaPlanaLibros plana(QStringLiteral("Ano TEXT, Mes TEXT, TipoDoc TEXT, Numero TEXT, Fecha TEXT, Secuencia INTEGER, "
                                              "Rut TEXT, Nombre TEXT, Cantidad INTEGER, Neto REAL, Iva REAL, Ila REAL, "
                                              "Total REAL, PRIMARY KEY (Ano, Mes, TipoDoc, Numero, Fecha, Secuencia)"));
        TransaccionDatos t(PathTemporal);
        QSqlQuery ins = plana.Insercion(13);
        QSqlQuery cliente(datos.db());
        // A customer is identified by Codigo and CodAux together, so both are bound, in that
        // order, for each lookup.
        cliente.prepare(QStringLiteral("SELECT Codigo, Digito, Nombre FROM Clientes WHERE %1 = %3 AND %2 = %3")
                            .arg(PlegadoLibros(QStringLiteral("Codigo")), PlegadoLibros(QStringLiteral("CodAux")),
                                 MarcaLibros()));
        // Caches the customer by code and auxiliary code for one iteration, holding the printed
        // code and the name.
        QHash<QString, QPair<QString, QString>> partes;
        // Runs on through the four document types without starting over, unlike the sequence of
        // VentasComandas_Sql.
        qint64 n = 0;
        for (const char* tipo : {"BOL", "CIG", "FAC", "NCR"}) {
            // The first letter is enough to tell the four types apart. Invoices and credit notes
            // name a customer and split the tax, and credit notes count as negative.
            const bool conParte = tipo[0] == 'F' || tipo[0] == 'N';
            const double signo = tipo[0] == 'N' ? -1 : 1;
            QSqlQuery q = DocumentosDelPeriodo(QStringLiteral("Numero, FechaEmi, Estado, Rut, CodAux, Cantidad, Neto, Iva, "
                                                              "Ila, Total"),
                                               QString::fromLatin1(tipo), gLibrosMes, hasta);
            while (q.next()) {
                const QDate fecha = QDate::fromString(q.value(1).toString().left(10), Qt::ISODate);
                const bool nula = q.value(2).toString() == u"A";
                QPair<QString, QString> p;
                // A void document keeps its row, so that the numbering in the book has no gap. It
                // shows this text instead of a customer, and no lookup is made.
                if (nula) {
                    p.second = QStringLiteral("  ------------ NULO ------------");
                } else if (conParte) {
                    // The separator keeps different pairs apart: without it "1" with "23" and "12"
                    // with "3" would share one cache entry.
                    const QString clave = q.value(3).toString() + u'\x1f' + q.value(4).toString();
                    auto it = partes.constFind(clave);
                    if (it == partes.constEnd()) {
                        cliente.addBindValue(q.value(3));
                        cliente.addBindValue(q.value(4));
                        cliente.exec();
                        // A customer that isn't found is cached as two empty texts. One that is
                        // found gives code and check digit joined by a hyphen.
                        it = partes.insert(clave, cliente.next() ? qMakePair(cliente.value(0).toString() + u'-' +
                                                                                 cliente.value(1).toString(),
                                                                             cliente.value(2).toString())
                                                                 : QPair<QString, QString>());
                    }
                    p = *it;
                }
                // Void documents give 0, and so do Neto, Iva and Ila of types without a customer.
                // A receipt of 36000 writes 0, 0, 0 and 36000. A credit note of 5000 with 4201 net
                // and 799 tax writes -4201, -799 and -5000.
                const auto monto = [&](int i, bool copia) { return nula || !copia ? 0.0 : signo * q.value(i).toDouble(); };
                // The month is padded to two digits because the column is text: "03" sorts before
                // "10", while "3" would sort after it.
                Inserta(ins, {QString::number(fecha.year()), RellenaCeros(QString::number(fecha.month()), 2),
                              QString::fromLatin1(tipo), q.value(0), q.value(1), ++n, p.first, p.second,
                              EnteroTexto(q.value(5).toString()), monto(6, conParte), monto(7, conParte),
                              monto(8, conParte), monto(9, true)});
            }
        }
        t.Confirma();
        benchmark::DoNotOptimize(n);
    }
}

// ---- the day's register book ----------------------------------------------------------------

void TransBoletas_Tarvion(benchmark::State& state)
{
    // A single day, given as both ends of the period.
    Parametro1 = Parametro2 = EscribeFechaCorta(gLibrosDia);
    Parametro4.clear();
    // DoctosPago_Tarvion leaves the year in Parametro10 and is registered before this benchmark,
    // so the value must be cleared here.
    Parametro10.clear();
    for (auto _ : state) {
        // The constructor alone produces the book. Nothing else is called before its rows are
        // counted.
        TFTransBoletas libro;
        benchmark::DoNotOptimize(libro.Temporal().tabla.RecordCount());
    }
}

void TransBoletas_Sql(benchmark::State& state)
{
    CarpetaDatos& datos = CarpetaDatos::De(PathDatos);
    for (auto _ : state) {
        TablaPlanaLibros plana(QStringLiteral("Secuencia INTEGER, TipoDoc TEXT, Fecha TEXT, Numero TEXT, Nombre TEXT, "
                                              "Cantidad INTEGER, Neto INTEGER, Iva INTEGER, Total INTEGER, "
                                              "PRIMARY KEY (Secuencia, TipoDoc, Fecha)"));
        TransaccionDatos t(PathTemporal);
        QSqlQuery ins = plana.Insercion(9);
        QSqlQuery cliente(datos.db());
        // Looks up by Codigo only. Where several customers share a code, the one with the lowest
        // CodAux gives the name, so the result doesn't depend on storage order.
        cliente.prepare(QStringLiteral("SELECT Nombre FROM Clientes WHERE %1 = %2 ORDER BY %3 LIMIT 1")
                            .arg(PlegadoLibros(QStringLiteral("Codigo")), MarcaLibros(),
                                 PlegadoLibros(QStringLiteral("CodAux"))));
        QHash<QString, QString> nombres;
        qint64 n = 0;
        for (const char* tipo : {"BOL", "FAC", "GUI"}) {
            // Only receipts go without a customer name and without the split of net and tax.
            const bool conParte = tipo[0] != 'B';
            // Guides are subtracted. One of 20000 with 16806 net and 3194 tax is written as
            // -16806, -3194 and -20000.
            const qint64 signo = tipo[0] == 'G' ? -1 : 1;
            QSqlQuery q = DocumentosDelPeriodo(QStringLiteral("Numero, FechaEmi, Estado, Rut, Cantidad, Neto, Iva, Total"),
                                               QString::fromLatin1(tipo), gLibrosDia, gLibrosDia);
            while (q.next()) {
                // Void documents are skipped before the sequence advances, so the numbers stay
                // consecutive. The month's sales book treats them differently and keeps their
                // rows.
                if (q.value(2).toString() == u"A")
                    continue;
                QString nombre;
                if (conParte) {
                    const QString rut = q.value(3).toString();
                    auto it = nombres.constFind(rut);
                    if (it == nombres.constEnd()) {
                        cliente.addBindValue(rut);
                        cliente.exec();
                        it = nombres.insert(rut, cliente.next() ? cliente.value(0).toString() : QString());
                    }
                    nombre = *it;
                }
                // The amounts are cut to whole numbers before the sign is applied, so a negative
                // amount loses its fraction towards zero as well.
                Inserta(ins, {++n, QString::fromLatin1(tipo), q.value(1), q.value(0), nombre,
                              EnteroTexto(q.value(4).toString()), conParte ? signo * qint64(q.value(5).toDouble()) : 0,
                              conParte ? signo * qint64(q.value(6).toDouble()) : 0, signo * qint64(q.value(7).toDouble())});
            }
        }
        t.Confirma();
        benchmark::DoNotOptimize(n);
    }
}

}  // namespace

// Writes its rows from the same day a number of years ago up to yesterday. The amounts follow from
// the loop counters, so two runs on the same date produce equal rows.
void GeneraHistoriaLibros(const QString& datos, int anos)
{
    CarpetaDatos& base = CarpetaDatos::De(datos);
    // Documents already in the folder mean the history exists. Generating again would repeat the
    // same numbers.
    if (historia_ventas::HistoriaHecha(base, QStringLiteral("SELECT COUNT(*) FROM Facturas")))
        return;
    std::fprintf(stderr, "Generando %d anos de documentos en %s ...\n", anos, qPrintable(datos));
    // One transaction holds all the years. If the process stops before the commit, Facturas
    // remains empty and the next run starts from the beginning.
    TransaccionDatos t(datos);
    using historia_ventas::InsercionPorLotes;
    // The counter and delivery tables take the same columns. The values handed to Agrega further
    // down must keep this order.
    const QStringList cabecera{QStringLiteral("Folio"),   QStringLiteral("Fecha"),      QStringLiteral("Hora"),
                               QStringLiteral("Ano"),     QStringLiteral("Mes"),        QStringLiteral("Cajero"),
                               QStringLiteral("TotNeto"), QStringLiteral("DesctoPesos"), QStringLiteral("Total"),
                               QStringLiteral("Boleta"),  QStringLiteral("FPago")};
    InsercionPorLotes directa(base, QStringLiteral("CierCmdVtaD"), cabecera);
    InsercionPorLotes delivery(base, QStringLiteral("CierCmdDlvry"), cabecera);
    InsercionPorLotes documento(base, QStringLiteral("Facturas"),
                                {QStringLiteral("TipoDoc"), QStringLiteral("Rut"), QStringLiteral("CodAux"),
                                 QStringLiteral("Numero"), QStringLiteral("ClienProve"), QStringLiteral("FechaEmi"),
                                 QStringLiteral("Cajero"), QStringLiteral("Ano"), QStringLiteral("Mes"),
                                 QStringLiteral("Neto"), QStringLiteral("Iva"), QStringLiteral("Ila"),
                                 QStringLiteral("Total"), QStringLiteral("Estado"), QStringLiteral("Cantidad")});
    const QDate hoy = QDate::currentDate();
    // These counters run on from day to day and are never reset, so a folio or a number isn't
    // repeated within its kind.
    qint64 folio = 50000000, boleta = 1, factura = 1;
    const QString cajeros[] = {QStringLiteral("3"), QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("13")};
    const auto doc = [&](const QString& tipo, const QString& rut, qint64 numero, const QString& fecha, const QString& cajero,
                         const QString& ano, const QString& mes, double total, const QString& estado) {
        // The net amount is cut to a whole number and the tax is what remains, so the two always
        // add up to the total: 36000 gives 30252 and 5748.
        const double neto = double(qint64(total / 1.19));
        documento.Agrega({tipo, rut.isEmpty() ? QStringLiteral("") : rut, QStringLiteral("0"), QString::number(numero).rightJustified(8, u'0'),
                          QStringLiteral("CLI"), fecha, cajero, ano, mes, neto, total - neto, 0.0, total, estado,
                          QStringLiteral("1")});
    };
    // The current day is left out, so each generated day is complete. Of its 300 table receipts,
    // four are void: those where m is 0, 97, 194 and 291.
    for (QDate d = hoy.addYears(-anos); d < hoy; d = d.addDays(1)) {
        const QString fecha = d.toString(Qt::ISODate);
        const QString ano = QString::number(d.year()), mes = QString::number(d.month());
        // A receipt for every table of the day (the tables are bench_informes').
        for (int m = 0; m < 300; ++m)
            doc(QStringLiteral("BOL"), {}, boleta++, fecha, cajeros[m % 4], ano, mes, 36000, m % 97 ? QStringLiteral("V") : QStringLiteral("A"));
        // The first 120 sales of the day go to the counter table and the other 40 to delivery.
        // Totals run from 4000 to 12000 in steps of 500.
        for (int m = 0; m < 160; ++m) {
            const bool counter = m < 120;
            const qint64 total = 4000 + 500 * (m % 17);
            // Three ways of paying take turns, the last differing by channel. With m = 1 the total
            // is 4500 and the text 01:2250:03:2250:, with m = 2 it is 04:5000:, and with m = 122
            // it is 13:5500:. Taking the second half as a difference keeps the sum equal to the
            // total.
            const QString pago = m % 3 == 0   ? QStringLiteral("01:%1:").arg(total)
                                 : m % 3 == 1 ? QStringLiteral("01:%1:03:%2:").arg(total / 2).arg(total - total / 2)
                                 : counter    ? QStringLiteral("04:%1:").arg(total)
                                              : QStringLiteral("13:%1:").arg(total);
            // The number is kept because it is needed twice: in the sale as it is, and in the
            // receipt padded to eight digits.
            const qint64 b = boleta++;
            (counter ? directa : delivery)
                .Agrega({QString::number(folio++).rightJustified(8, u'0'), fecha,
                         QStringLiteral("%1:%2").arg(12 + m % 10).arg(m % 60, 2, 10, QLatin1Char('0')), ano, mes,
                         cajeros[m % 4], QString::number(total), QStringLiteral("0"), QString::number(total),
                         QString::number(b), pago});
            doc(QStringLiteral("BOL"), {}, b, fecha, cajeros[m % 4], ano, mes, double(total), QStringLiteral("V"));
        }
        // Invoices, a guide and a credit note to customers of the history.
        const auto cliente = [&](int paso) { return QString::number(10000000 + (factura * paso) % 200); };
        // The customer follows from the current document number, so factura must advance together
        // with f. Number 1 gives customer 10000007, and the codes stay between 10000000 and
        // 10000199.
        for (int f = 0; f < 8; ++f, ++factura)
            doc(QStringLiteral("FAC"), cliente(7), factura, fecha, cajeros[f % 4], ano, mes, 50000 + 1000 * f,
                QStringLiteral("V"));
        // The guide and the credit note take their numbers from the same counter as the invoices.
        // The first day uses 1 to 8 for invoices, 9 for the guide and 10 for the credit note.
        doc(QStringLiteral("GUI"), cliente(3), factura, fecha, cajeros[0], ano, mes, 20000, QStringLiteral("V"));
        ++factura;
        doc(QStringLiteral("NCR"), cliente(5), factura, fecha, cajeros[1], ano, mes, 5000, QStringLiteral("V"));
        ++factura;
    }
    // The three batches may still hold rows, so they are emptied before the commit. Emptied later,
    // those rows would fall outside the transaction.
    directa.Vacia();
    delivery.Vacia();
    documento.Vacia();
    t.Confirma();
    // The server's planner works from statistics, which don't yet know the new rows. Collecting
    // them after the commit keeps the first queries from being planned as if the tables were
    // nearly empty.
    if (base.EnServidor())
        base.Ejecuta(QStringLiteral("ANALYZE"));
}

// The benchmarks take no arguments and read these values when they run, so a second call would
// change the dates of those already registered.
void RegistraBenchLibros(bool enServidor, const QDate& dia, const QDate& mes)
{
    gLibrosEnServidor = enServidor;
    gLibrosDia = dia;
    gLibrosMes = mes;
    const auto registra = [](const char* nombre, void (*f)(benchmark::State&)) {
        benchmark::RegisterBenchmark(nombre, f)->Unit(benchmark::kMillisecond);
    };
    // Each report is registered right before its plain SQL, so that the two times appear one under
    // the other in the results.
    registra("VtasDiariasMes/Tarvion", VtasDiarias_Tarvion);
    registra("VtasDiariasMes/Sql", VtasDiarias_Sql);
    registra("DoctosPagoMes/Tarvion", DoctosPago_Tarvion);
    registra("DoctosPagoMes/Sql", DoctosPago_Sql);
    registra("VentasComandasDia/Tarvion", VentasComandas_Tarvion);
    registra("VentasComandasDia/Sql", VentasComandas_Sql);
    registra("TransBoletasDia/Tarvion", TransBoletas_Tarvion);
    registra("TransBoletasDia/Sql", TransBoletas_Sql);
}
