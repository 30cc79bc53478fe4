/*
 * Times three sales charts (a year's sales by month, by weekday, and the articles that hardly
 * move) against hand-written queries over the same data folder. The chart side fills the Parametro
 * globals, builds the chart once and repeats PreparaDatos; the SQL side reads PathDatos, gathers
 * the rows in memory and writes them through PlanaGrafico to a table in PathTemporal.
 * GeneraHistoria supplies the articles and document lines that the rotation pair reads. Registra
 * must be called before the benchmarks run, since it fixes the year and the SQL dialect they take
 * from two file-wide variables.
 */
#include "informes_graficos.h"

#include "core/datos.h"
#include "core/globales.h"
#include "historia_ventas.h"
#include "platform/database.h"
#include "reports/graficoshorario.h"
#include "reports/graficosranking.h"
#include "reports/tfgrfestvtarubro.h"

#include <QHash>
#include <QMap>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>

namespace informes_graficos {

namespace {

// Picks the SQL dialect in the helpers below: PostgreSQL when true, SQLite when false. Registra
// sets it, so a query text built before that call would get the SQLite form.
bool gServidorGraficos = false;
int gAnoGraficos = 0;   // the last whole year of the history

// Makes a column compare without regard to case. SQLite takes the rule from the collation on the
// left operand, so the bound value can stay as it is; PostgreSQL compares two lowered texts, so
// the value needs MarcaGrafico's lower(?) as well. Use the two as a pair.
QString PlegadoGrafico(const QString& campo)
{
    return gServidorGraficos ? QStringLiteral("lower(%1)").arg(campo) : campo + QStringLiteral(" COLLATE NOCASE");
}
// Product codes are digits: on SQLite the plain SQL matches them through the
// product table's primary key (folded, SQLite would scan the products for
// every sale line).
QString CodigoProducto(const QString& campo) { return gServidorGraficos ? PlegadoGrafico(campo) : campo; }
QString MarcaGrafico() { return gServidorGraficos ? QStringLiteral("lower(?)") : QStringLiteral("?"); }
QString Entero(const QString& campo)
{
    return gServidorGraficos ? QStringLiteral("CAST(%1 AS bigint)").arg(campo)
                             : QStringLiteral("CAST(%1 AS INTEGER)").arg(campo);
}
// Drops the decimals alike on both engines. A cast to bigint would not do on PostgreSQL, because
// it rounds: a net of 3001.5 has to count as 3001, as SQLite's cast gives, and not as 3002.
QString Trunca(const QString& campo)
{
    return gServidorGraficos ? QStringLiteral("trunc(%1)").arg(campo) : QStringLiteral("CAST(%1 AS INTEGER)").arg(campo);
}
// ISO text sorts in date order, which lets the queries compare dates as strings with >= and <=.
QString Dia(const QDate& d) { return d.toString(Qt::ISODate); }

// The plain SQL's work table, written in one transaction.
class PlanaGrafico {
public:
    // Drops the table first because a run that was cut short may have left one with other columns.
    // The SQL benchmarks share the name bench_grafico, so two of these objects must not be alive
    // at once.
    explicit PlanaGrafico(const QString& columnas) : base_(CarpetaDatos::De(PathTemporal))
    {
        base_.Ejecuta(QStringLiteral("DROP TABLE IF EXISTS bench_grafico"));
        base_.Ejecuta(QStringLiteral("CREATE TABLE bench_grafico (%1)").arg(columnas));
    }
    ~PlanaGrafico() { base_.Ejecuta(QStringLiteral("DROP TABLE IF EXISTS bench_grafico")); }
    // Writes the rows with one prepared insert. The number of markers comes from the first row, so
    // each row needs one value per table column, in the table's order. An empty list leaves before
    // front(), which needs at least one element.
    void Escribe(const QVector<QVariantList>& filas)
    {
        if (filas.isEmpty())
            return;
        TransaccionDatos t(PathTemporal);
        QSqlQuery ins(base_.db());
        QStringList marcas;
        for (int i = 0; i < filas.front().size(); ++i)
            marcas << QStringLiteral("?");
        ins.prepare(QStringLiteral("INSERT INTO bench_grafico VALUES (%1)").arg(marcas.join(u',')));
        for (const QVariantList& f : filas) {
            for (const QVariant& v : f)
                ins.addBindValue(v);
            // After exec, addBindValue starts again at the first marker, so the statement prepared
            // once serves each row.
            ins.exec();
        }
        t.Confirma();
    }
    CarpetaDatos& base_;
};

// Line tables for the seasonal query and header tables for the weekday one. Their names are put
// into one query text per list, so the tables of a list must share the columns that text uses.
const char* const kLineas[] = {"DetCierCmd", "DetCierCmdVtaD", "DetCierCmdDlvry"};
const char* const kCabeceras[] = {"CierCmd", "CierCmdVtaD", "CierCmdDlvry"};

// ---- seasonal sales of a year against the two before --------------------------

void Estacionalidad_Tarvion(benchmark::State& state)
{
    // The charts look products up in the data module's recipe set.
    if (!Dt1)
        CreaDt1();
    // The request travels in globals, filled before the chart is built. Rotacion_Parametros gives
    // Parametro1 and Parametro4 other values, so each benchmark has to set its own again and not
    // count on the order of the runs.
    Parametro10 = QStringLiteral("EstVtaNetas");
    Parametro1 = QStringLiteral("01/01/%1").arg(gAnoGraficos);
    Parametro2 = Parametro3 = QStringLiteral("1");
    Parametro4.clear();
    TFGrfEstVtaRubro g(nullptr);
    for (auto _ : state) {
        g.PreparaDatos();
        benchmark::DoNotOptimize(g.TotalAno(gAnoGraficos));
    }
}

// Sums per date in the engine and per month here. Three years by three tables make nine queries,
// whose results meet in one map keyed by year and month, so at most 36 rows are written.
// PlanaGrafico is built inside the loop, so creating and dropping the table are part of the time.
void Estacionalidad_Sql(benchmark::State& state)
{
    CarpetaDatos& datos = CarpetaDatos::De(PathDatos);
    for (auto _ : state) {
        PlanaGrafico plana(QStringLiteral("Ano TEXT, Mes TEXT, Cantidad INTEGER, Total INTEGER, PRIMARY KEY (Ano, Mes)"));
        QMap<std::pair<int, int>, std::pair<qint64, qint64>> meses;
        for (int ano = gAnoGraficos - 2; ano <= gAnoGraficos; ++ano)
            for (const char* tabla : kLineas) {
                // EXISTS counts a sale line once even if ICompuesto holds its code several times;
                // a join would add the amounts again for each match. The two date markers take the
                // first and the last day of the year, in that order.
                QSqlQuery q = datos.Ejecuta(
                    QStringLiteral("SELECT d.Fecha, SUM(%1), SUM(%2) FROM %3 d WHERE %4 >= %5 AND %4 <= %5 AND "
                                   "EXISTS (SELECT 1 FROM ICompuesto c WHERE %6 = %7) GROUP BY d.Fecha")
                        .arg(Entero(QStringLiteral("d.Cantidad")), Entero(QStringLiteral("d.Total")),
                             QString::fromLatin1(tabla), PlegadoGrafico(QStringLiteral("d.Fecha")), MarcaGrafico(),
                             CodigoProducto(QStringLiteral("c.Codigo")), CodigoProducto(QStringLiteral("d.Codigo"))),
                    {Dia(QDate(ano, 1, 1)), Dia(QDate(ano, 12, 31))});
                while (q.next()) {
                    // The year comes from the loop, the month from the row. left(10) cuts off a
                    // time part, so 2023-04-07T00:00:00 and 2023-04-07 both add to April.
                    auto& m = meses[{ano, QDate::fromString(q.value(0).toString().left(10), Qt::ISODate).month()}];
                    m.first += q.value(1).toLongLong();
                    m.second += q.value(2).toLongLong();
                }
            }
        QVector<QVariantList> filas;
        for (auto it = meses.cbegin(); it != meses.cend(); ++it)
            filas.append({QString::number(it.key().first), QString::number(it.key().second), it->first, it->second});
        plana.Escribe(filas);
        benchmark::DoNotOptimize(filas.size());
    }
}

// ---- a year by weekday -------------------------------------------------------------

void VentasDia_Tarvion(benchmark::State& state)
{
    Parametro1 = QStringLiteral("01/01/%1").arg(gAnoGraficos);
    Parametro2 = QStringLiteral("31/12/%1").arg(gAnoGraficos);
    TfGrapDia g(nullptr);
    for (auto _ : state) {
        g.PreparaDatos();
        benchmark::DoNotOptimize(g.Temporal()->tabla.RecordCount());
    }
}

// Folds the sums per date of the three header tables into seven weekday totals. All seven rows are
// written, so a weekday without sales appears with 0.
void VentasDia_Sql(benchmark::State& state)
{
    CarpetaDatos& datos = CarpetaDatos::De(PathDatos);
    for (auto _ : state) {
        PlanaGrafico plana(QStringLiteral("DiaVta INTEGER PRIMARY KEY, Dia TEXT, Total INTEGER"));
        qint64 totales[8] = {};
        for (const char* tabla : kCabeceras) {
            QSqlQuery q = datos.Ejecuta(QStringLiteral("SELECT Fecha, SUM(%1) FROM %2 WHERE %3 >= %4 AND %3 <= %4 "
                                                       "GROUP BY Fecha")
                                            .arg(Entero(QStringLiteral("Total")), QString::fromLatin1(tabla),
                                                 PlegadoGrafico(QStringLiteral("Fecha")), MarcaGrafico()),
                                        {Dia(QDate(gAnoGraficos, 1, 1)), Dia(QDate(gAnoGraficos, 12, 31))});
            // Qt counts Monday as 1 and Sunday as 7, while the table's week starts on Sunday. The
            // remainder shifts them: Sunday 7 % 7 + 1 = 1, Monday 1 % 7 + 1 = 2, Saturday 6 % 7 +
            // 1 = 7. Slot 0 stays unused, like the empty first name in dias.
            while (q.next())
                totales[QDate::fromString(q.value(0).toString().left(10), Qt::ISODate).dayOfWeek() % 7 + 1] +=
                    q.value(1).toLongLong();
        }
        static const char* const dias[] = {"", "Dom", "Lun", "Mar", "Mie", "Jue", "Vie", "Sab"};
        QVector<QVariantList> filas;
        for (int d = 1; d <= 7; ++d)
            filas.append({d, QString::fromLatin1(dias[d]), totales[d]});
        plana.Escribe(filas);
        benchmark::DoNotOptimize(totales[1]);
    }
}

// ---- zero rotation over a year --------------------------------------------------------

void Rotacion_Parametros()
{
    // Rotacion_Sql carries the same year and a limit of 2 in its own bound values. Change both
    // places together, or the pair no longer measures the same work.
    Parametro11 = QStringLiteral("01/01/%1").arg(gAnoGraficos);
    Parametro12 = QStringLiteral("31/12/%1").arg(gAnoGraficos);
    Parametro4 = QStringLiteral("2");
    Parametro9 = QStringLiteral("0");
    Parametro1.clear();
    Parametro6.clear();
}

void Rotacion_Tarvion(benchmark::State& state)
{
    Rotacion_Parametros();
    TFGrfCeroRotacion g(nullptr);
    for (auto _ : state) {
        g.PreparaDatos();
        benchmark::DoNotOptimize(g.Temporal()->tabla.RecordCount());
    }
}

// Fills the table from two sets that cannot overlap: articles with no document line at all, then
// articles with lines in the year but few units. Codigo is the primary key, so an article in both
// would break the insert. Both sets leave out negative stock.
void Rotacion_Sql(benchmark::State& state)
{
    CarpetaDatos& datos = CarpetaDatos::De(PathDatos);
    for (auto _ : state) {
        PlanaGrafico plana(QStringLiteral("Codigo TEXT PRIMARY KEY, Nombre TEXT, Cantidad REAL, Neto REAL, StockAct "
                                          "REAL, StockP1 REAL, StockP2 REAL, StockP3 REAL, IndiceOr REAL"));
        QVector<QVariantList> filas;
        // There is no date limit here: a single line in any year takes the article out of this
        // set.
        QSqlQuery sin = datos.Ejecuta(
            QStringLiteral("SELECT i.Codigo, i.Nombre, i.ExistAct, i.Precio1, i.Precio2, i.Precio3 FROM Inventario i "
                           "WHERE i.ExistAct >= 0 AND NOT EXISTS (SELECT 1 FROM DetFact f WHERE %1 = %2) "
                           "ORDER BY i.Codigo")
                .arg(PlegadoGrafico(QStringLiteral("f.Codigo")), PlegadoGrafico(QStringLiteral("i.Codigo"))));
        while (sin.next()) {
            const double e = sin.value(2).toDouble();
            filas.append({sin.value(0), sin.value(1), 0.0, 0.0, e, e * sin.value(3).toDouble(),
                          e * sin.value(4).toDouble(), e * sin.value(5).toDouble(), 0.0});
        }
        // The limit of 2 works twice: lines above 2 units are dropped before the sum, then sums
        // above 2 drop the article. Lines of 2 and 10 units therefore sum 2 and the article stays,
        // while lines of 2 and 1 sum 3 and it goes. MAX is there for the grouping, as the
        // article's own values repeat on each joined line.
        QSqlQuery lentos = datos.Ejecuta(
            QStringLiteral("SELECT f.Codigo, MAX(f.Descrip), SUM(f.Cantidad), SUM(%1), MAX(i.ExistAct), MAX(i.Precio1), "
                           "MAX(i.Precio2), MAX(i.Precio3) FROM DetFact f JOIN Inventario i ON %2 = %3 "
                           "WHERE %4 >= %5 AND %4 <= %5 AND f.Cantidad <= ? AND i.ExistAct >= 0 "
                           "GROUP BY f.Codigo HAVING SUM(f.Cantidad) <= ?")
                .arg(Trunca(QStringLiteral("f.Neto")), PlegadoGrafico(QStringLiteral("i.Codigo")),
                     PlegadoGrafico(QStringLiteral("f.Codigo")), PlegadoGrafico(QStringLiteral("f.FechaEmi")),
                     MarcaGrafico()),
            {Dia(QDate(gAnoGraficos, 1, 1)), Dia(QDate(gAnoGraficos, 12, 31)), 2, 2});
        while (lentos.next()) {
            const double e = lentos.value(4).toDouble();
            // IndiceOr falls as the net rises: a net of 1,000 gives 999,999,000 and one of 2,000
            // gives 999,998,000. The articles without lines carry 0 instead.
            filas.append({lentos.value(0), lentos.value(1), lentos.value(2), lentos.value(3), e,
                          e * lentos.value(5).toDouble(), e * lentos.value(6).toDouble(), e * lentos.value(7).toDouble(),
                          1e9 - lentos.value(3).toDouble()});
        }
        plana.Escribe(filas);
        benchmark::DoNotOptimize(filas.size());
    }
}

}  // namespace

void GeneraHistoria(const QString& datos, int anos)
{
    gAnoGraficos = QDate::currentDate().year() - 1;
    CarpetaDatos& base = CarpetaDatos::De(datos);
    // BGR00000 is the first article of the loop below and serves as the mark of a filled folder,
    // so the code format there and this query must agree.
    if (historia_ventas::HistoriaHecha(base,
                                       QStringLiteral("SELECT COUNT(*) FROM Inventario WHERE Codigo = 'BGR00000'")))
        return;
    std::fprintf(stderr, "Generando articulos y %d anos de documentos en %s ...\n", anos, qPrintable(datos));
    TransaccionDatos t(datos);
    using historia_ventas::InsercionPorLotes;
    // 2,000 stock articles, one in ten never on a document.
    InsercionPorLotes art(base, QStringLiteral("Inventario"),
                          {QStringLiteral("Codigo"), QStringLiteral("Nombre"), QStringLiteral("Rubro"),
                           QStringLiteral("Familia"), QStringLiteral("ExistAct"), QStringLiteral("Precio1"),
                           QStringLiteral("Precio2"), QStringLiteral("Precio3")});
    // Stock runs from -3 to 36. Three articles in every 40 are negative, so the ExistAct filter
    // has rows to drop: of the 200 articles without lines, 185 pass it.
    for (int a = 0; a < 2000; ++a)
        art.Agrega({QStringLiteral("BGR%1").arg(a, 5, 10, QLatin1Char('0')), QStringLiteral("ARTICULO %1").arg(a),
                    QStringLiteral("R%1").arg(a % 7), QStringLiteral("F%1").arg(a % 5), double(a % 40 - 3),
                    double(500 + a), double(600 + a), double(700 + a)});
    art.Vacia();
    // 40 document lines a day over the articles that are documented, most of
    // them a few units, some returns.
    InsercionPorLotes det(base, QStringLiteral("DetFact"),
                          {QStringLiteral("TipoDoc"), QStringLiteral("Rut"), QStringLiteral("CodAux"),
                           QStringLiteral("Numero"), QStringLiteral("Secuencia"), QStringLiteral("FechaEmi"),
                           QStringLiteral("Codigo"), QStringLiteral("Descrip"), QStringLiteral("Cantidad"),
                           QStringLiteral("Neto")});
    const QDate hoy = QDate::currentDate();
    qint64 numero = 1, linea = 0;
    // Stops at yesterday. Each day is one document number; l restarts with it, while linea runs on
    // so that the patterns below don't repeat daily.
    for (QDate d = hoy.addYears(-anos); d < hoy; d = d.addDays(1), ++numero)
        for (int l = 1; l <= 40; ++l, ++linea) {
            const int a = int((linea * 7919) % 1800) + 200;
            // Runs from -2 to 10, so 5 lines in 13 have 2 units or fewer and pass the line limit
            // of the slow-moving query. Odd quantities times 1000.5 leave the half that Trunca
            // cuts.
            const double cantidad = double(linea % 13) - 2;
            det.Agrega({linea % 3 ? QStringLiteral("FAC") : QStringLiteral("CIN"), QStringLiteral("7654321"),
                        QStringLiteral("0"), QString::number(numero), l, Dia(d),
                        QStringLiteral("BGR%1").arg(a, 5, 10, QLatin1Char('0')), QStringLiteral("ARTICULO %1").arg(a),
                        cantidad, cantidad * 1000.5});
        }
    det.Vacia();
    t.Confirma();
}

// Only registers: the functions run later and read both variables then. The year is set here too,
// so the benchmarks don't depend on GeneraHistoria having been called.
void Registra(bool enServidor)
{
    gServidorGraficos = enServidor;
    gAnoGraficos = QDate::currentDate().year() - 1;
    benchmark::RegisterBenchmark("EstacionalidadAno/Tarvion", Estacionalidad_Tarvion)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("EstacionalidadAno/Sql", Estacionalidad_Sql)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("VentasDiaAno/Tarvion", VentasDia_Tarvion)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("VentasDiaAno/Sql", VentasDia_Sql)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("CeroRotacionAno/Tarvion", Rotacion_Tarvion)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("CeroRotacionAno/Sql", Rotacion_Sql)->Unit(benchmark::kMillisecond);
}

}  // namespace informes_graficos
