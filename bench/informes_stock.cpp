// The stock reports on years of history: the kardex of the busiest article
// for a month and for a year, and its average purchase price through a month
// (its purchases, and the month's sales exploded through the recipes), each
// beside the plain SQL that reads the same rows and writes the same table.
#include "informes_stock.h"

#include "core/datos.h"
#include "core/globales.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "historia_ventas.h"
#include "platform/database.h"
#include "reports/tfpreparafile.h"

#include <QDate>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <map>

namespace {

// The demo's busiest article: the first dish of every table takes it.
const QString kArticuloStock = QStringLiteral("ART001");
// Chooses the SQL dialect for the hand-written queries. RegistraBenchStock sets it before any
// benchmark runs, and it is read each time a query text is built.
bool gStockEnServidor = false;

// First day of the month six months back, so the range is a closed month whose rows don't grow
// from day to day. On 31 August it gives 1 February: addMonths clamps to the end of February and
// the day is then replaced by 1.
QDate MesStock()
{
    const QDate hace = QDate::currentDate().addMonths(-6);
    return QDate(hace.year(), hace.month(), 1);
}

// Wraps a column so that comparisons ignore case: NOCASE collation on SQLite, lower() on a server.
QString PlegadoStock(const QString& campo)
{
    return gStockEnServidor ? QStringLiteral("lower(%1)").arg(campo) : campo + QStringLiteral(" COLLATE NOCASE");
}
// The placeholder that goes with PlegadoStock. Both sides must be folded together: on a server,
// lower(Codigo) compared with a plain "ART001" would match no row.
QString MarcaStock() { return gStockEnServidor ? QStringLiteral("lower(?)") : QStringLiteral("?"); }

// Work table that lives as long as the object. Both SQL benchmarks declare one inside the timed
// loop, so creating and dropping the table counts in their time.
class TablaPlanaStock {
public:
    explicit TablaPlanaStock(const QString& columnas) : base_(CarpetaDatos::De(PathTemporal))
    {
        // Clears a table left by an interrupted run; otherwise the CREATE below would fail because
        // the name exists.
        base_.Ejecuta(QStringLiteral("DROP TABLE IF EXISTS bench_plana_stock"));
        base_.Ejecuta(QStringLiteral("CREATE TABLE bench_plana_stock (%1)").arg(columnas));
    }
    ~TablaPlanaStock() { base_.Ejecuta(QStringLiteral("DROP TABLE IF EXISTS bench_plana_stock")); }
    CarpetaDatos& base_;
};

// Times the program's own kardex report over the range. The range and the article are handed over
// through globals, set once before the timing starts.
void KardexTarvion(benchmark::State& state, const QDate& desde, const QDate& hasta)
{
    Parametro1 = EscribeFechaCorta(desde);
    Parametro2 = EscribeFechaCorta(hasta);
    Parametro12 = kArticuloStock;
    for (auto _ : state) {
        // A new object for each iteration, so every pass starts from a fresh report and its
        // construction is timed too.
        TFPreparaFile p(nullptr);
        p.ProcesaKardex();
        benchmark::DoNotOptimize(p.Temporal()->RecordCount());
    }
}

// The article's conversion factor, its movements of the range in the order
// recorded (exits counted in sale units through the factor), their running
// balances, and one row each in a work table.
void KardexSql(benchmark::State& state, const QDate& desde, const QDate& hasta)
{
    CarpetaDatos& datos = CarpetaDatos::De(PathDatos);
    for (auto _ : state) {
        QSqlQuery a = datos.Ejecuta(QStringLiteral("SELECT FactorCnv FROM Inventario WHERE Codigo = ?"), {kArticuloStock});
        // The factor is cut to a whole number, and an article without a row counts as 1, which
        // leaves the exits unscaled.
        const double factor = a.next() ? std::trunc(a.value(0).toDouble()) : 1;
        a.finish();
        TablaPlanaStock plana(QStringLiteral(
            "Secuencia INTEGER PRIMARY KEY, Codigo TEXT, Fecha TEXT, TipoMov TEXT, Concepto TEXT, Articulo TEXT, "
            "EntUnidad TEXT, SalUnidad TEXT, SaldoUnid TEXT, PrecioCmpa TEXT, PrecioPP TEXT, EntMonto TEXT, "
            "SalMonto TEXT, SaldMonto TEXT"));
        QSqlQuery q = datos.Ejecuta(
            QStringLiteral("SELECT Fecha, TipoMov, Concepto, EntUnidad, SalUnidad, PrecioCmpa, EntMonto, SalMonto "
                           "FROM Kardex WHERE %1 = %3 AND %2 >= %3 AND %2 <= %3 ORDER BY Registro")
                .arg(PlegadoStock(QStringLiteral("Codigo")), PlegadoStock(QStringLiteral("Fecha")), MarcaStock()),
            {kArticuloStock, desde.toString(Qt::ISODate), hasta.toString(Qt::ISODate)});
        // One transaction for all the rows of the iteration, instead of a commit per insert. It is
        // declared after the work table, so it is destroyed before the table is dropped.
        TransaccionDatos t(PathTemporal);
        QSqlQuery ins(plana.base_.db());
        ins.prepare(QStringLiteral("INSERT INTO bench_plana_stock VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
        // Balances start at zero at the first day of the range; no opening stock is read.
        qint64 sec = 0, unid = 0, monto = 0;
        while (q.next()) {
            // Only exits are multiplied by the factor, and the product is truncated, not rounded:
            // 1.5 units with a factor of 3 give 4.
            const qint64 e = qint64(q.value(3).toDouble()), s = qint64(std::trunc(q.value(4).toDouble() * factor));
            const qint64 em = qint64(q.value(6).toDouble()), sm = qint64(q.value(7).toDouble());
            // A row counts as an entry or an exit, never both: with a positive entry its exit is
            // ignored. With a factor of 10, an entry of 50 for 5000 and then an exit of 1 for 100
            // leave 40 units and 4900, and the integer division below writes a price of 122.
            unid += e > 0 ? e : -s;
            monto += em > 0 ? em : -sm;
            // Values are bound by position, so this list must keep the column order of the CREATE
            // above.
            for (const QVariant& v :
                 QVariantList{++sec, kArticuloStock, q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                              QString(), QString::number(e), QString::number(s), QString::number(unid),
                              q.value(5).toString(), QString::number(unid ? monto / unid : 0), QString::number(em),
                              QString::number(sm), QString::number(monto)})
                ins.addBindValue(v);
            ins.exec();
        }
        t.Confirma();
        benchmark::DoNotOptimize(sec);
    }
}

void PmpTarvion(benchmark::State& state)
{
    const QDate mes = MesStock();
    Parametro1 = kArticuloStock;
    Parametro10 = QString::number(mes.year());
    Parametro22 = QString::number(mes.month());
    // The recipe set is the data module's, as in the program.
    if (!Dt1)
        CreaDt1();
    for (auto _ : state) {
        // The five steps work on one object and must keep this order; the row count is read only
        // after the last one.
        TFPreparaFile p(nullptr);
        p.ProcesaPMPKardex();
        p.CargaPMPInvIni();
        p.SelPMPCompras();
        p.SelPMPVentas();
        p.AgregaSaldosPMP();
        benchmark::DoNotOptimize(p.Temporal()->RecordCount());
    }
}

// The month's purchase lines of the article, its consumption per day through
// one join of the sale lines with the recipes, the balances, and the rows.
void PmpSql(benchmark::State& state)
{
    CarpetaDatos& datos = CarpetaDatos::De(PathDatos);
    const QDate mes = MesStock();
    const QString desde = mes.toString(Qt::ISODate), hasta = mes.addMonths(1).addDays(-1).toString(Qt::ISODate);
    // Truncates a quantity inside the SQL. CAST AS INTEGER cuts the decimals on SQLite, but a
    // server's cast may round 2.7 to 3, hence trunc() there.
    const QString entero = gStockEnServidor ? QStringLiteral("trunc(CAST(%1 AS numeric))") : QStringLiteral("CAST(%1 AS INTEGER)");
    for (auto _ : state) {
        TablaPlanaStock plana(QStringLiteral("Dia REAL, Tipo TEXT, Codigo TEXT, Nombre TEXT, CantEnt REAL, CantSal REAL, "
                                             "SaldCant REAL, MontEnt REAL, MontSal REAL, SaldMont REAL, PMP REAL, "
                                             "PRIMARY KEY (Dia, Tipo)"));
        // The key holds only the day number, so the range must stay within one month. Kind 1 is
        // purchases and 2 is sales, and the map's order puts a day's purchases before its sales,
        // which the running average below depends on.
        std::map<std::pair<int, int>, std::pair<double, double>> filas;   // (day, kind) -> quantity, amount
        double cant = 0, monto = 0;
        {
            QSqlQuery i = datos.Ejecuta(QStringLiteral("SELECT InvInicial, CostoAct, FactorCnv FROM Inventario WHERE %1 = %2")
                                            .arg(PlegadoStock(QStringLiteral("Codigo")), MarcaStock()),
                                        {kArticuloStock});
            // Stays 0 when the article has no row; its purchases then add an amount but no units.
            double factor = 0;
            if (i.next()) {
                cant = i.value(0).toDouble();
                monto = cant * i.value(1).toDouble();
                factor = i.value(2).toDouble();
            }
            QSqlQuery c = datos.Ejecuta(
                QStringLiteral("SELECT FechaEmi, Cantidad, PUnitario FROM DetFact WHERE %1 >= %2 AND %1 <= %2 AND Codigo = ? "
                               "AND ClientProv = 'PRO'")
                    .arg(PlegadoStock(QStringLiteral("FechaEmi")), MarcaStock()),
                {desde, hasta, kArticuloStock});
            while (c.next()) {
                auto& f = filas[{QDate::fromString(c.value(0).toString().left(10), Qt::ISODate).day(), 1}];
                // Each line is converted to units and truncated before it is added, while the
                // amount uses the quantity as bought, without the factor.
                f.first += std::trunc(c.value(1).toDouble() * factor);
                f.second += c.value(1).toDouble() * c.value(2).toDouble();
            }
        }
        // Sales are spread over three tables. Each is summed by the database, and the results add
        // up under the same day key.
        for (const char* tabla : {"DetCierCmd", "DetCierCmdVtaD", "DetCierCmdDlvry"}) {
            // Both quantities are truncated before they are multiplied: 2.7 sold with 3.9 in the
            // recipe consume 6. Only products whose ICompuesto row has Tipo 'R' are exploded.
            QSqlQuery v = datos.Ejecuta(
                QStringLiteral("SELECT d.Fecha, SUM(%1 * %2) FROM %3 d JOIN ICompuesto p ON p.Codigo = d.Codigo AND p.Tipo = 'R' "
                               "JOIN DCompuesto r ON r.Codigo = d.Codigo AND r.CodArt = ? "
                               "WHERE %4 >= %5 AND %4 <= %5 GROUP BY d.Fecha")
                    .arg(entero.arg(QStringLiteral("d.Cantidad")), entero.arg(QStringLiteral("r.Cantidad")),
                         QString::fromLatin1(tabla), PlegadoStock(QStringLiteral("d.Fecha")), MarcaStock()),
                {kArticuloStock, desde, hasta});
            while (v.next())
                filas[{QDate::fromString(v.value(0).toString().left(10), Qt::ISODate).day(), 2}].first +=
                    v.value(1).toDouble();
        }
        TransaccionDatos t(PathTemporal);
        QSqlQuery ins(plana.base_.db());
        ins.prepare(QStringLiteral("INSERT INTO bench_plana_stock VALUES (?,?,?,?,?,?,?,?,?,?,?)"));
        // Opening average from the initial stock and its cost; zero stock gives 0 and avoids a
        // division by zero.
        double pmp = cant ? std::round(monto / cant) : 0;
        for (const auto& [clave, valores] : filas) {
            double salida = 0;
            if (clave.second == 1) {
                cant += valores.first;
                monto += valores.second;
            } else {
                // Sales leave at the average reached so far. From 10 units worth 1000, a purchase
                // of 10 for 2000 makes the average 150; selling 4 then takes out 600 and leaves 16
                // units worth 2400, still at 150.
                salida = std::round(valores.first * pmp);
                cant -= valores.first;
                monto -= salida;
            }
            pmp = cant ? std::round(monto / cant) : 0;
            for (const QVariant& x : QVariantList{clave.first, QString::number(clave.second), kArticuloStock,
                                                  clave.second == 1 ? QStringLiteral("COMPRAS") : QStringLiteral("VENTAS"),
                                                  clave.second == 1 ? valores.first : 0.0,
                                                  clave.second == 2 ? valores.first : 0.0, cant, valores.second, salida,
                                                  monto, pmp})
                ins.addBindValue(x);
            ins.exec();
        }
        t.Confirma();
        benchmark::DoNotOptimize(cant);
    }
}

}  // namespace

// Fills the kardex and the purchase lines from `anos` years back to yesterday, in a single
// transaction. The year benchmark starts about a year and a half back, so a shorter history leaves
// part of its range without generated rows.
void GeneraHistoriaStock(const QString& datos, int anos)
{
    CarpetaDatos& base = CarpetaDatos::De(datos);
    QSqlQuery n = base.Ejecuta(QStringLiteral("SELECT COUNT(*), MAX(Registro) FROM Kardex"));
    qint64 registro = 0;
    if (n.next()) {
        // Makes repeated calls harmless: each generated day adds 280 rows, so 36 days already pass
        // this limit. The test looks only at the row count, not at `anos`.
        if (n.value(0).toLongLong() > 10000)
            return;
        // New rows continue after the highest number in use; on an empty table MAX is null and
        // this gives 0.
        registro = n.value(1).toLongLong();
    }
    n.finish();
    std::fprintf(stderr, "Generando %d anos de kardex y compras en %s ...\n", anos, qPrintable(datos));
    TransaccionDatos t(datos);
    using historia_ventas::InsercionPorLotes;
    InsercionPorLotes kardex(base, QStringLiteral("Kardex"),
                             {QStringLiteral("Registro"), QStringLiteral("Codigo"), QStringLiteral("Fecha"),
                              QStringLiteral("Hora"), QStringLiteral("TipoMov"), QStringLiteral("Concepto"),
                              QStringLiteral("EntUnidad"), QStringLiteral("SalUnidad"), QStringLiteral("PrecioCmpa"),
                              QStringLiteral("EntMonto"), QStringLiteral("SalMonto")});
    InsercionPorLotes compras(base, QStringLiteral("DetFact"),
                              {QStringLiteral("TipoDoc"), QStringLiteral("Rut"), QStringLiteral("CodAux"),
                               QStringLiteral("Numero"), QStringLiteral("Secuencia"), QStringLiteral("FechaEmi"),
                               QStringLiteral("Codigo"), QStringLiteral("Cantidad"), QStringLiteral("PUnitario"),
                               QStringLiteral("ClientProv"), QStringLiteral("Estado")});
    const QDate hoy = QDate::currentDate();
    qint64 numero = 500000;
    for (QDate d = hoy.addYears(-anos); d < hoy; d = d.addDays(1)) {
        const QString fecha = d.toString(Qt::ISODate);
        // The busiest article moves 100 times a day, nine others 20 times.
        for (int a = 1; a <= 10; ++a) {
            const QString codigo = QStringLiteral("ART%1").arg(a, 3, 10, QLatin1Char('0'));
            const int veces = a == 1 ? 100 : 20;
            for (int m = 0; m < veces; ++m) {
                // One movement in ten is an entry of 50 units and the rest are exits of 1, so the
                // busiest article gains 500 and loses 90 a day and its stock keeps growing.
                const bool entrada = m % 10 == 0;
                ++registro;
                kardex.Agrega({registro, codigo, fecha, QString::number(registro % 1000000), entrada ? "ENT" : "SAL",
                               entrada ? "Compra de Mercaderia" : "Venta", entrada ? 50.0 : 0.0, entrada ? 0.0 : 1.0,
                               entrada ? 100.0 : 0.0, entrada ? 5000.0 : 0.0, entrada ? 0.0 : 100.0});
            }
            // Purchase lines exist only for the first three articles, on even days of the month.
            if (a <= 3 && d.day() % 2 == 0)
                compras.Agrega({QStringLiteral("FAC"), QStringLiteral("76000000"), QStringLiteral("0"),
                                QString::number(++numero), 1, fecha, codigo, 4.0, 9000.0, QStringLiteral("PRO"), QStringLiteral("V")});
        }
    }
    // Both inserters are emptied before the commit, so that rows still waiting in a batch enter
    // the transaction.
    kardex.Vacia();
    compras.Vacia();
    t.Confirma();
}

// Registers each report as a pair, the program's version and the plain SQL, over the same dates.
void RegistraBenchStock(bool servidor)
{
    gStockEnServidor = servidor;
    const QDate mes = MesStock();
    const QDate finMes = mes.addMonths(1).addDays(-1);
    // The twelve months that end with the chosen month: for 31 March 2024 it starts on 1 April
    // 2023.
    const QDate inicioAno = finMes.addYears(-1).addDays(1);
    // The dates are captured by value because the benchmarks run after this function has returned.
    benchmark::RegisterBenchmark("KardexMes/Tarvion", [=](benchmark::State& s) { KardexTarvion(s, mes, finMes); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("KardexMes/Sql", [=](benchmark::State& s) { KardexSql(s, mes, finMes); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("KardexAno/Tarvion", [=](benchmark::State& s) { KardexTarvion(s, inicioAno, finMes); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("KardexAno/Sql", [=](benchmark::State& s) { KardexSql(s, inicioAno, finMes); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("PMPArticuloMes/Tarvion", PmpTarvion)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("PMPArticuloMes/Sql", PmpSql)->Unit(benchmark::kMillisecond);
}
