// The printed accounts on years of history: one customer's statement over
// all his documents, and the three all-accounts reports of one month, each
// beside the plain SQL reads the report needs at the least.
#include "camino_cuentas.h"

#include "accounts/informescuentas.h"
#include "core/globales.h"
#include "core/texto.h"
#include "historia_ventas.h"
#include "platform/database.h"
#include "platform/motor.h"

#include <QDate>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>

namespace camino_cuentas_detail {

// The customer of the statement: an invoice every day of the history, most of them paid by cheque.
const char* const kClienteFiel = "99999999";

// Pads with zeros to eight digits so that text order equals number order: 42 gives "00000042". A
// longer number comes back whole.
QString Ocho(qint64 n) { return QString::number(n).rightJustified(8, u'0'); }

// Reads the first column of the first row, so the query must put its count there; no row gives 0.
qint64 CuentaFilas(CarpetaDatos& base, const QString& sql)
{
    QSqlQuery q = base.Ejecuta(sql);
    return q.next() ? q.value(0).toLongLong() : 0;
}

// RegistraBenchCuentas fills these two; the benchmark bodies run later and read them through
// Activa.
QString gDatos, gTemporal;

void Activa()
{
    // The program finds its folders through globals shared by the whole process, so each benchmark
    // sets them again before it touches any data.
    PathDatos = PathDbfs = gDatos;
    PathTemporal = gTemporal;
}

// The month before this one: the period of the all-accounts reports.
QPair<QDate, QDate> MesAnterior()
{
    const QDate hoy = QDate::currentDate();
    // Only the year and month of the shifted date are used, so its day does not matter. On 31
    // March addMonths(-1) gives the last day of February; the range becomes 1 February to the day
    // before 1 March.
    const QDate desde(hoy.addMonths(-1).year(), hoy.addMonths(-1).month(), 1);
    return {desde, desde.addMonths(1).addDays(-1)};
}

void EstadoParte_Tarvion(benchmark::State& s)
{
    Activa();
    // The report takes no arguments: its input travels in globals, which must be set before the
    // object is built.
    Parametro3 = QStringLiteral("Cliente");
    Parametro1 = QString::fromLatin1(kClienteFiel);
    Parametro4.clear();
    Parametro29 = QStringLiteral("AVT2");
    int lineas = 0;
    for (auto _ : s) {
        // Built anew on each pass, so construction and destruction are timed together with
        // Resumen.
        TFCliEstCuenta e;
        lineas = e.Resumen().lineas;
    }
    s.counters["lineas"] = lineas;
}

// At the least: the party's documents in number order and its payment documents.
void EstadoParte_Sql(benchmark::State& s)
{
    Activa();
    CarpetaDatos& base = CarpetaDatos::De(PathDatos);
    qint64 filas = 0;
    // The secondary indexes compare texts without regard to case: the same comparison lets the engine use them.
    const MotorDatos& m = base.motor();
    // The column and the value must both be folded by the same engine's rules, which is why the
    // two come from one MotorDatos.
    const QString v = m.ValorSinMayusculas();
    const QString rut = m.SinMayusculas(QStringLiteral("Rut")), aux = m.SinMayusculas(QStringLiteral("CodAux"));
    // %3 stands twice and yields two placeholders, bound in order to the customer and to an empty
    // CodAux, the text the generator writes there. The order ends open, and each query appends its
    // own last column.
    const QString donde = QStringLiteral(" WHERE %1 = %3 AND %2 = %3 ORDER BY %1, %2, ").arg(rut, aux, v);
    const QStringList consultas = {QStringLiteral("SELECT * FROM Facturas") + donde + m.SinMayusculas(QStringLiteral("Numero")),
                                   QStringLiteral("SELECT * FROM Doctos") + donde + m.SinMayusculas(QStringLiteral("DocPago"))};
    for (auto _ : s) {
        filas = 0;
        for (const QString& sql : consultas) {
            QSqlQuery q = base.Ejecuta(sql, {QString::fromLatin1(kClienteFiel), QStringLiteral("")});
            // Stepping to the end makes the engine hand over every row; using one value keeps the
            // read from being optimized away.
            while (q.next())
                benchmark::DoNotOptimize(q.value(0));
            ++filas;
        }
    }
}

// One body serves three reports: Informe is the report class and modo the call mode it runs under.
// Any class fits that has a default constructor and a Resumen with lineas.
template <class Informe>
void TodasLasCuentas_Tarvion(benchmark::State& s, const char* modo)
{
    Activa();
    const auto [desde, hasta] = MesAnterior();
    ModoLlamada = QString::fromLatin1(modo);
    Parametro1 = EscribeFechaCorta(desde);
    Parametro2 = EscribeFechaCorta(hasta);
    // Cleared so that a value left by an earlier benchmark in the same process cannot change this
    // report.
    Parametro14.clear();
    Parametro17.clear();
    int lineas = 0;
    for (auto _ : s) {
        Informe i;
        lineas = i.Resumen().lineas;
    }
    s.counters["lineas"] = lineas;
}

// At the least: the month's invoices (and credit notes) through the kind and date.
void TodasLasCuentas_Sql(benchmark::State& s, const char* campoFecha, bool notas)
{
    Activa();
    const auto [desde, hasta] = MesAnterior();
    CarpetaDatos& base = CarpetaDatos::De(PathDatos);
    const MotorDatos& m = base.motor();
    // The kind is compared for equality and the date by range, in that order, so an index on kind
    // and date can serve both the filter and the sort without a separate sorting step.
    const QString tipo = m.SinMayusculas(QStringLiteral("TipoDoc"));
    const QString sql = QStringLiteral("SELECT * FROM Facturas WHERE %2 = %3 AND %1 BETWEEN ? AND ? ORDER BY %2, %1")
                            .arg(QString::fromLatin1(campoFecha), tipo, m.ValorSinMayusculas());
    for (auto _ : s) {
        for (const char* tipo : {"FAC", "NCR"}) {
            // The first letter tells the kinds apart: without notas the "NCR" pass is skipped and
            // one query runs instead of two.
            if (!notas && tipo[0] == 'N')
                continue;
            QSqlQuery q = base.Ejecuta(sql, {QString::fromLatin1(tipo), desde, hasta});
            while (q.next())
                benchmark::DoNotOptimize(q.value(0));
        }
    }
}

}  // namespace camino_cuentas_detail

void GeneraCuentasCamino(const QString& datos, double anos)
{
    using namespace camino_cuentas_detail;
    CarpetaDatos& base = CarpetaDatos::De(datos);
    // A single FAC row is enough to skip everything, whoever wrote it. The BOL receipts of the
    // sales history do not count, so this can run after that history has been made.
    if (CuentaFilas(base, QStringLiteral("SELECT COUNT(*) FROM Facturas WHERE TipoDoc = 'FAC'")) > 0)
        return;
    std::fprintf(stderr, "Generando facturas de clientes y proveedores y sus pagos en %s ...\n", qPrintable(datos));
    // One transaction covers all four tables, so the rows are committed together and not batch by
    // batch.
    TransaccionDatos t(datos);
    using historia_ventas::InsercionPorLotes;
    // Values are bound by position: each row passed to Agrega must follow this column order
    // exactly, here and in the three lists below.
    InsercionPorLotes facturas(base, QStringLiteral("Facturas"),
                               {QStringLiteral("TipoDoc"), QStringLiteral("Rut"), QStringLiteral("CodAux"),
                                QStringLiteral("Numero"), QStringLiteral("ClienProve"), QStringLiteral("FechaEmi"),
                                QStringLiteral("FechaVct"), QStringLiteral("Ano"), QStringLiteral("Mes"),
                                QStringLiteral("Neto"), QStringLiteral("Iva"), QStringLiteral("Total"),
                                QStringLiteral("Pagado"), QStringLiteral("Saldo"), QStringLiteral("Estado"),
                                QStringLiteral("Local")});
    InsercionPorLotes doctos(base, QStringLiteral("Doctos"),
                             {QStringLiteral("Rut"), QStringLiteral("CodAux"), QStringLiteral("TipoDoc"),
                              QStringLiteral("DocIni"), QStringLiteral("DocPago"), QStringLiteral("NDocPago"),
                              QStringLiteral("FecEmi"), QStringLiteral("FecVct"), QStringLiteral("Monto"),
                              QStringLiteral("Estado"), QStringLiteral("Ubifis"), QStringLiteral("ClienProv")});
    InsercionPorLotes clientes(base, QStringLiteral("Clientes"),
                               {QStringLiteral("Codigo"), QStringLiteral("CodAux"), QStringLiteral("Nombre")});
    InsercionPorLotes proveedores(base, QStringLiteral("Proveedor"),
                                  {QStringLiteral("Codigo"), QStringLiteral("CodAux"), QStringLiteral("Nombre"),
                                   QStringLiteral("DiasCredit")});
    // Codes 10000000 to 10000199, the same range the invoices below reach with numero % 200, so
    // each invoice finds its customer.
    for (int c = 0; c < 200; ++c)
        clientes.Agrega({QString::number(10000000 + c), QStringLiteral(""), QStringLiteral("CLIENTE %1").arg(c)});
    clientes.Agrega({QString::fromLatin1(kClienteFiel), QStringLiteral(""), QStringLiteral("CLIENTE FIEL")});
    // Fifty codes from 76000000, matched below by numero % 50; the credit days cycle through 0, 15
    // and 30.
    for (int p = 0; p < 50; ++p)
        proveedores.Agrega({QString::number(76000000 + p), QStringLiteral(""), QStringLiteral("PROVEEDOR %1").arg(p),
                            QString::number(15 * (p % 3))});

    const QDate hoy = QDate::currentDate();
    // All kinds of document share one number series, so no number repeats within this history;
    // cheques have their own.
    qint64 numero = 1, cheque = 1;
    // Each day: 20 customer invoices, the loyal customer's, 5 supplier invoices
    // and a customer credit note; invoices older than two months are paid by
    // cheque, newer ones half of the time in part.
    auto documento = [&](const char* tipo, const QString& rut, const char* clase, const QDate& d, double total) {
        // The counter moves on here, so every later use of numero in this lambda sees the next
        // value. Document 1 is stored as "00000001" while numero is already 2.
        const QString n = Ocho(numero++);
        const int edad = int(d.daysTo(hoy));
        // Credit notes are never paid. Past 60 days the whole total is paid; at 60 days or fewer,
        // an even document number leaves numero odd and pays half, and an odd one pays nothing.
        const double pagado = tipo[0] == 'N' ? 0 : edad > 60 ? total : (numero % 2 ? total / 2 : 0);
        // The tax is what remains after rounding the net, so the two always add up to the total:
        // 50000 gives 42017 net and 7983 tax.
        facturas.Agrega({QString::fromLatin1(tipo), rut, QStringLiteral(""), n, QString::fromLatin1(clase), d, d.addDays(30),
                         QString::number(d.year()), QString::number(d.month()), std::round(total / 1.19),
                         total - std::round(total / 1.19), total, pagado, total - pagado, QStringLiteral(""),
                         QStringLiteral("%1").arg(numero % 3)});
        // Unpaid documents get no cheque. DocIni holds the cheque's number, while DocPago and
        // NDocPago point back to the paid document by kind and number.
        if (pagado > 0)
            doctos.Agrega({rut, QStringLiteral(""), QStringLiteral("02"), Ocho(cheque++), QString::fromLatin1(tipo), n, d,
                           d.addDays(30), pagado, QStringLiteral("003"), QStringLiteral("001"),
                           QString::fromLatin1(clase)});
    };
    // The span may be a fraction of a year: 0.5 goes back 183 days. Both ends are included, and
    // each day adds 27 documents.
    for (QDate d = hoy.addDays(-qRound64(anos * 365)); d <= hoy; d = d.addDays(1)) {
        // The customer is chosen from numero before the call advances it, so the days rotate
        // through all the customers: the first day takes 10000001 to 10000020.
        for (int k = 0; k < 20; ++k)
            documento("FAC", QString::number(10000000 + (numero % 200)), "CLI", d, 50000 + 1000 * (k % 7));
        documento("FAC", QString::fromLatin1(kClienteFiel), "CLI", d, 80000);
        for (int k = 0; k < 5; ++k)
            documento("FAC", QString::number(76000000 + (numero % 50)), "PRO", d, 200000 + 5000 * k);
        documento("NCR", QString::number(10000000 + (numero % 200)), "CLI", d, 5000);
    }
    // Rows short of a full batch are still in memory; they must be written before Confirma, or
    // they would miss the transaction.
    facturas.Vacia();
    doctos.Vacia();
    clientes.Vacia();
    proveedores.Vacia();
    t.Confirma();
    // Refreshes the server's statistics after the bulk load, so its planner chooses indexes by the
    // real table sizes.
    if (base.EnServidor())
        base.Ejecuta(QStringLiteral("ANALYZE"));
}

void RegistraBenchCuentas(const QString& datos, const QString& temporal)
{
    using namespace camino_cuentas_detail;
    // Must be stored before the benchmarks run; registering only records the functions and their
    // arguments.
    gDatos = datos;
    gTemporal = temporal;
    benchmark::RegisterBenchmark("Cuentas/EstadoParte/Tarvion", EstadoParte_Tarvion)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Cuentas/EstadoParte/Sql", EstadoParte_Sql)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Cuentas/TodasEstadoMes/Tarvion", TodasLasCuentas_Tarvion<TFCliAllEstCuenta>,
                                 "EstadoCtaAllCli")
        ->Unit(benchmark::kMillisecond);
    // The only baseline that also reads credit notes; the two below read invoices alone.
    benchmark::RegisterBenchmark("Cuentas/TodasEstadoMes/Sql", TodasLasCuentas_Sql, "FechaEmi", true)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Cuentas/TodasPorCobrarMes/Tarvion", TodasLasCuentas_Tarvion<TFCtasAllPorCobrar>,
                                 "CtasAllPorCobrar")
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Cuentas/TodasPorCobrarMes/Sql", TodasLasCuentas_Sql, "FechaEmi", false)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Cuentas/TodasPorVencerMes/Tarvion", TodasLasCuentas_Tarvion<TFCtasAllPorVencer>,
                                 "CtasAllPROVencer")
        ->Unit(benchmark::kMillisecond);
    // Ranges over the due date instead of the issue date, so it picks other invoices than the
    // baseline above.
    benchmark::RegisterBenchmark("Cuentas/TodasPorVencerMes/Sql", TodasLasCuentas_Sql, "FechaVct", false)
        ->Unit(benchmark::kMillisecond);
}
