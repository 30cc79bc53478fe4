// The period reports on a data folder with years of history: the closed
// tables of a day, covers against tables of a month and the month's
// current-account charges per customer, each beside the plain SQL that does
// the same work (read the period, write the report's work table) in the same
// run.
//
//   build/bench/bench_informes [--motor=sqlite|postgres|ambos] [--servidor=URL]
//                              [--anos=N] [--carpeta=DIR] [benchmark options]
//
// The history is bench_camino's restaurant (300 closed tables a day with 6
// lines each), three years by default on both engines, plus what these
// reports read besides: covers on each order and 20 current-account charges a
// day. Each engine runs in a process of its own; with no --servidor a
// throwaway server is started through scripts/servidor-prueba.
#include "core/catalogo.h"
#include "core/globales.h"
#include "core/instalacion.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "historia_ventas.h"
#include "informes_stock.h"
#include "informes_productos.h"
#include "informes_libros.h"
#include "informes_garzones.h"
#include "informes_graficos.h"
#include "informes_ventas.h"
#include "informes_impresora.h"
#include "platform/database.h"
#include "platform/mensajes.h"
#include "reports/tfpreparafile.h"
#include "servidor_prueba.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// main overwrites these from the options before Prepara runs; the generators and the benchmarks
// then only read them.
int gAnosInformes = 3;
QString gRaizInformes;
QString gServidorInformes;
// Picks the SQL dialect in Plegado, Marca and the casts, so it must be set before any of them is
// called.
bool gEnServidor = false;
QDate gDia, gMes;   // the day and the month the reports ask for

void GeneraHistoriaInformes(const QString& datos)
{
    CarpetaDatos& base = CarpetaDatos::De(datos);
    // The four tables below are filled in one transaction, so the count of DetCierCmd speaks for
    // the other three as well.
    if (historia_ventas::HistoriaHecha(base, QStringLiteral("SELECT COUNT(*) FROM DetCierCmd")))
        return;
    std::fprintf(stderr, "Generando %d anos de ventas en %s ...\n", gAnosInformes, qPrintable(datos));
    TransaccionDatos t(datos);
    using historia_ventas::InsercionPorLotes;
    // The column lists here and the value lists given to Agrega match by position; a column added
    // to one needs its value at the same place in the other.
    InsercionPorLotes cab(base, QStringLiteral("CierCmd"),
                          {QStringLiteral("Salon"), QStringLiteral("Numero"), QStringLiteral("NCierre"),
                           QStringLiteral("FolioCierre"), QStringLiteral("Fecha"), QStringLiteral("FechaCie"),
                           QStringLiteral("Ano"), QStringLiteral("Mes"), QStringLiteral("Garzon"), QStringLiteral("Cajero"),
                           QStringLiteral("Cliente"), QStringLiteral("TotNeto"), QStringLiteral("Total"),
                           QStringLiteral("FPago")});
    InsercionPorLotes det(base, QStringLiteral("DetCierCmd"),
                          {QStringLiteral("Salon"), QStringLiteral("Numero"), QStringLiteral("NCierre"),
                           QStringLiteral("Codigo"), QStringLiteral("Secuencia"), QStringLiteral("Descrip"),
                           QStringLiteral("Cantidad"), QStringLiteral("Precio"), QStringLiteral("Total"),
                           QStringLiteral("Fecha"), QStringLiteral("FechaCie"), QStringLiteral("FolioCierre")});
    InsercionPorLotes cta(base, QStringLiteral("CtaCte"),
                          {QStringLiteral("Rut"), QStringLiteral("Secuencia"), QStringLiteral("Numero"),
                           QStringLiteral("Folio"), QStringLiteral("Fecha"), QStringLiteral("Ano"), QStringLiteral("Mes"),
                           QStringLiteral("Total"), QStringLiteral("Estado")});
    InsercionPorLotes cli(base, QStringLiteral("Clientes"),
                          {QStringLiteral("Codigo"), QStringLiteral("CodAux"), QStringLiteral("Nombre")});
    // Customers 10000000 to 10000199. The charges below go up to 10000219, so the last 20 codes
    // have charges but no customer row.
    for (int r = 0; r < 200; ++r)
        cli.Agrega({QString::number(10000000 + r), QStringLiteral("0"), QStringLiteral("CLIENTE %1").arg(r)});
    const QDate hoy = QDate::currentDate();
    const QDate inicio = hoy.addYears(-gAnosInformes);
    qint64 folio = 1, cargo = 1;
    QHash<QString, qint64> cierres;
    // Stops before today, so the last generated day is yesterday and every day has its full 300
    // tables.
    for (QDate d = inicio; d < hoy; d = d.addDays(1)) {
        const QString fecha = d.toString(Qt::ISODate);
        const QString ano = QString::number(d.year()), mes = QString::number(d.month());
        // folio is not reset between days, so each closed table has its own number. The 300 closes
        // fall on 12 table numbers, 25 for each of them a day.
        for (int m = 0; m < 300; ++m, ++folio) {
            const QString mesa = QString::number(1 + m % 12).rightJustified(2, QLatin1Char('0'));
            // Each table number keeps its own count. A new entry starts at 0, so the first close
            // is 2; table 01 takes 2 to 26 on the first day and goes on from 27 on the next.
            const qint64 ncierre = ++cierres[mesa] + 1;
            const QString f = QString::number(folio).rightJustified(8, QLatin1Char('0'));
            // Covers go from 1 to 5 in turn, which makes 900 a day over 300 tables. The total of
            // 36000 is the six lines of 6000 written below.
            cab.Agrega({QStringLiteral("1"), mesa, ncierre, f, fecha, fecha, ano, mes, QStringLiteral("4"),
                        QStringLiteral("3"), QString::number(1 + m % 5), QStringLiteral("36000"),
                        QStringLiteral("36000"), QStringLiteral("01:36000:")});
            for (int l = 1; l <= 6; ++l)
                det.Agrega({QStringLiteral("1"), mesa, ncierre, QStringLiteral("40000%1").arg(l % 3 + 1), l,
                            QStringLiteral("PLATO"), QStringLiteral("1"), QStringLiteral("6000"), QStringLiteral("6000"),
                            fecha, fecha, f});
        }
        // 7 and 220 share no factor, so any 220 charges in a row, 11 days' worth, reach 220
        // different customers. Charge 1 goes to 10000007, and so does charge 221. The month is
        // padded here ("03") but not in CierCmd ("3"), which is why CtasCtes_Sql looks for both
        // forms.
        for (int c = 0; c < 20; ++c, ++cargo)
            cta.Agrega({QString::number(10000000 + (cargo * 7) % 220), cargo, QStringLiteral("5"),
                        QString::number(cargo), fecha, ano, mes.rightJustified(2, QLatin1Char('0')),
                        double(12000 + c * 500), QStringLiteral("0")});
    }
    // The batches are emptied before Confirma so that rows still waiting in a part-filled one go
    // into the same transaction.
    cab.Vacia();
    det.Vacia();
    cta.Vacia();
    cli.Vacia();
    t.Confirma();
}

// The order matters: the installation is opened and its catalogue completed before any generator
// writes, and gDia and gMes are set before main passes them on to the registration calls.
void Prepara()
{
    historia_ventas::AbreInstalacion(gRaizInformes, gServidorInformes);
    // A folder made by an earlier build gets what the catalogue added since,
    // as the program's start-up gives it.
    CompletaCarpetaDatos(PathDatos);
    GeneraHistoriaInformes(PathDatos);
    GeneraHistoriaStock(PathDatos, gAnosInformes);
    GeneraHistoriaLibros(PathDatos, gAnosInformes);
    informes_garzones::GeneraHistoria(PathDatos, gAnosInformes, gEnServidor);
    informes_graficos::GeneraHistoria(PathDatos, gAnosInformes);
    GeneraHistoriaVentasGrupos(PathDatos);
    informes_impresora::GeneraDocumentos(PathDatos, gAnosInformes);
    const QDate hoy = QDate::currentDate();
    // 200 days back lies inside the history even when only one year was generated.
    gDia = hoy.addDays(-200);
    // The first day of the month six months back, a month that has already ended. From 31 August,
    // addMonths gives the last day of February and this line turns it into 1 February.
    gMes = QDate(hoy.addMonths(-6).year(), hoy.addMonths(-6).month(), 1);
    GeneraProductosInformes(PathDatos, gAnosInformes);
    // The server's own vacuum marks a table's pages visible to all some time
    // after its inserts, so that a read answered by an index need not visit
    // the rows; done here, so the years just written read as a server's do.
    if (gEnServidor)
        for (const char* tabla : {"CierCmd", "DetCierCmd", "DetCierCmdVtaD", "DetCierCmdDlvry", "DetFact", "Facturas", "CtaCte"})
            CarpetaDatos::De(PathDatos).Ejecuta(QStringLiteral("VACUUM (ANALYZE) %1").arg(QString::fromLatin1(tabla)));
}

// A field of a case-insensitive index as the plain SQL must write it for the
// engine to seek on that index (the catalogue's indexes ignore case).
QString Plegado(const QString& campo)
{
    // For Fecha this gives lower(Fecha) on the server and Fecha COLLATE NOCASE on SQLite.
    return gEnServidor ? QStringLiteral("lower(%1)").arg(campo) : campo + QStringLiteral(" COLLATE NOCASE");
}
// The other side of a comparison with Plegado. On the server the value has to be lowered too, or a
// capital letter would never match; on SQLite the collation written on the column already governs
// the comparison.
QString Marca() { return gEnServidor ? QStringLiteral("lower(?)") : QStringLiteral("?"); }

// The work the plain SQL does beside each report: the same rows written to a
// work table of the temporary folder in one transaction.
class TablaPlana {
public:
    // Drops first, because a run that was cut short may have left the table behind and CREATE
    // would then fail. The benchmarks build one of these per iteration, so creating and dropping
    // the table is part of the time measured.
    explicit TablaPlana(const QString& columnas) : base_(CarpetaDatos::De(PathTemporal))
    {
        base_.Ejecuta(QStringLiteral("DROP TABLE IF EXISTS bench_plana"));
        base_.Ejecuta(QStringLiteral("CREATE TABLE bench_plana (%1)").arg(columnas));
    }
    ~TablaPlana() { base_.Ejecuta(QStringLiteral("DROP TABLE IF EXISTS bench_plana")); }
    CarpetaDatos& base_;
};

void MesasCerradas_Tarvion(benchmark::State& state)
{
    // The report takes its range from these globals; both ends are the same day.
    Parametro1 = EscribeFechaCorta(gDia);
    Parametro2 = Parametro1;
    for (auto _ : state) {
        // A new object for each iteration, so that no run finds the work table of the one before.
        // Building and destroying it is timed too.
        TFPreparaFile p(nullptr);
        p.MesasCerradas();
        benchmark::DoNotOptimize(p.Temporal()->RecordCount());
    }
}

void MesasCerradas_Sql(benchmark::State& state)
{
    CarpetaDatos& datos = CarpetaDatos::De(PathDatos);
    const QString dia = gDia.toString(Qt::ISODate);
    for (auto _ : state) {
        // Declared before the query, the transaction and the insert, so it is destroyed after them
        // and its DROP runs when they are gone.
        TablaPlana plana(QStringLiteral("Vale TEXT, Secuencia INTEGER, Nombre TEXT, Total TEXT"));
        // %2 appears twice in the text and so makes two placeholders, hence the day bound twice.
        // NCierre goes in bare on the server, where Plegado would wrap it in lower(), a function
        // for text; on SQLite it only gains a collation.
        QSqlQuery q = datos.Ejecuta(
            QStringLiteral("SELECT Salon, Numero, NCierre, Descrip, Total FROM DetCierCmd WHERE %1 >= %2 AND %1 <= %2 "
                           "ORDER BY %1, %3")
                .arg(Plegado(QStringLiteral("Fecha")), Marca(),
                     gEnServidor ? QStringLiteral("NCierre") : Plegado(QStringLiteral("NCierre"))),
            {dia, dia});
        TransaccionDatos t(PathTemporal);
        QSqlQuery ins(plana.base_.db());
        ins.prepare(QStringLiteral("INSERT INTO bench_plana VALUES (?,?,?,?)"));
        qint64 sec = 0;
        QString grupo;
        // Writes one work-table row and numbers it; sec runs on over all the groups, so the
        // numbers follow the order of writing.
        const auto fila = [&](const QString& vale, const QString& nombre, const QString& total) {
            ins.addBindValue(vale);
            ins.addBindValue(++sec);
            ins.addBindValue(nombre);
            ins.addBindValue(total);
            ins.exec();
        };
        while (q.next()) {
            // Room, table and close number joined as text mark where one closed table ends: "1",
            // "01" and "2" give "1012".
            const QString g = q.value(0).toString() + q.value(1).toString() + q.value(2).toString();
            if (g != grupo) {
                // The first group has nothing before it to close. A group of six lines gives a
                // heading and six rows, and the change to the next group adds two more, nine in
                // all.
                if (!grupo.isEmpty()) {
                    fila(q.value(1).toString(), QStringLiteral("Consumo"), {});
                    fila(q.value(1).toString(), {}, {});
                }
                fila(q.value(1).toString(), QStringLiteral("Tiempo: m."), {});
                grupo = g;
            }
            fila(q.value(1).toString(), q.value(3).toString(), q.value(4).toString());
        }
        t.Confirma();
        benchmark::DoNotOptimize(sec);
    }
}

void ClientesMesas_Tarvion(benchmark::State& state)
{
    // The month goes in without padding, "3" for March, the way CierCmd stores it.
    Parametro10 = QString::number(gMes.year());
    Parametro22 = QString::number(gMes.month());
    for (auto _ : state) {
        TFPreparaFile p(nullptr);
        // The work table must exist before TraspMesaVsClte fills it.
        p.CreaMesaVsClte();
        p.TraspMesaVsClte();
        benchmark::DoNotOptimize(p.Temporal()->RecordCount());
    }
}

void ClientesMesas_Sql(benchmark::State& state)
{
    CarpetaDatos& datos = CarpetaDatos::De(PathDatos);
    // Cliente is written as text and holds the covers of the order, so it needs a cast before SUM.
    const QString entero = gEnServidor ? QStringLiteral("CAST(Cliente AS bigint)") : QStringLiteral("CAST(Cliente AS INTEGER)");
    for (auto _ : state) {
        TablaPlana plana(QStringLiteral("Dia INTEGER, Clientes TEXT, Mesas INTEGER"));
        // One row per day of the month: the count of orders is the tables and the sum of Cliente
        // the covers, 300 and 900 on a generated day. %4 is used twice, for the year and then the
        // month.
        QSqlQuery q = datos.Ejecuta(QStringLiteral("SELECT Fecha, COUNT(*), SUM(%1) FROM CierCmd WHERE %2 = %4 AND %3 = %4 "
                                                   "GROUP BY Fecha ORDER BY Fecha")
                                        .arg(entero, Plegado(QStringLiteral("Ano")), Plegado(QStringLiteral("Mes")), Marca()),
                                    {QString::number(gMes.year()), QString::number(gMes.month())});
        TransaccionDatos t(PathTemporal);
        QSqlQuery ins(plana.base_.db());
        ins.prepare(QStringLiteral("INSERT INTO bench_plana VALUES (?,?,?)"));
        int n = 0;
        while (q.next()) {
            // The work table keeps only the day of the month: 2024-05-17 becomes 17.
            ins.addBindValue(QDate::fromString(q.value(0).toString(), Qt::ISODate).day());
            // Covers are column 2 of the query but come second in the work table, before the
            // tables, so the two reads are crossed on purpose.
            ins.addBindValue(q.value(2).toString());
            ins.addBindValue(q.value(1).toLongLong());
            ins.exec();
            ++n;
        }
        t.Confirma();
        benchmark::DoNotOptimize(n);
    }
}

void CtasCtes_Tarvion(benchmark::State& state)
{
    // The same two globals that ClientesMesas_Tarvion sets. Each benchmark writes its own again
    // before its loop, so it does not depend on which ones ran before it.
    Parametro10 = QString::number(gMes.year());
    Parametro22 = QString::number(gMes.month());
    for (auto _ : state) {
        TFPreparaFile p(nullptr);
        p.CreaTmpCtaCte();
        p.TraspTmpCtaCte();
        benchmark::DoNotOptimize(p.Temporal()->RecordCount());
    }
}

void CtasCtes_Sql(benchmark::State& state)
{
    CarpetaDatos& datos = CarpetaDatos::De(PathDatos);
    // Both forms cut the decimals of each charge before adding, so 1250.7 counts as 1250 on either
    // engine.
    const QString entero = gEnServidor ? QStringLiteral("trunc(c.Total)") : QStringLiteral("CAST(c.Total AS INTEGER)");
    // Bound twice below, bare and padded, so March matches both "3" and "03". From October on the
    // two are equal, and the repeated value in IN changes nothing.
    const QString mes = QString::number(gMes.month());
    for (auto _ : state) {
        // The query groups by Rut, so each code arrives once and the primary key cannot clash.
        TablaPlana plana(QStringLiteral("Codigo TEXT PRIMARY KEY, Nombre TEXT, Total TEXT"));
        // The name comes from a subquery and not a join: a customer with several CodAux rows does
        // not multiply his charges, and a code with no customer row, such as 10000200, keeps its
        // total with a null name.
        QSqlQuery q = datos.Ejecuta(
            QStringLiteral("SELECT c.Rut, SUM(%1), (SELECT l.Nombre FROM Clientes l WHERE l.Codigo = c.Rut "
                           "ORDER BY l.CodAux LIMIT 1) FROM CtaCte c WHERE %2 = %4 AND %3 IN (%4, %4) GROUP BY c.Rut")
                .arg(entero, Plegado(QStringLiteral("c.Ano")), Plegado(QStringLiteral("c.Mes")), Marca()),
            {QString::number(gMes.year()), mes, mes.rightJustified(2, QLatin1Char('0'))});
        TransaccionDatos t(PathTemporal);
        QSqlQuery ins(plana.base_.db());
        ins.prepare(QStringLiteral("INSERT INTO bench_plana VALUES (?,?,?)"));
        int n = 0;
        while (q.next()) {
            ins.addBindValue(q.value(0).toString());
            ins.addBindValue(q.value(2).toString());
            ins.addBindValue(q.value(1).toString());
            ins.exec();
            ++n;
        }
        t.Confirma();
        benchmark::DoNotOptimize(n);
    }
}

// One customer's statement ("ConsCtaCte"): his charges of the last year by the
// customer and date index, one work-table row each.
const QString kRutEstado = QStringLiteral("10000007");

// The customer asked for gets a charge every 11 days, about 33 in the year measured. With only one
// year of history the range starts before the first charge, and fewer rows come back.
void ConsCtaCte_Tarvion(benchmark::State& state)
{
    Parametro1 = kRutEstado;
    Parametro5 = EscribeFechaCorta(gDia.addYears(-1));
    Parametro6 = EscribeFechaCorta(gDia);
    for (auto _ : state) {
        TFPreparaFile p(nullptr);
        p.CreaDetCtaCmo();
        p.TraspDetCtaCmo();
        benchmark::DoNotOptimize(p.Temporal()->RecordCount());
    }
}

void ConsCtaCte_Sql(benchmark::State& state)
{
    CarpetaDatos& datos = CarpetaDatos::De(PathDatos);
    const QString entero = gEnServidor ? QStringLiteral("trunc(Total)") : QStringLiteral("CAST(Total AS INTEGER)");
    for (auto _ : state) {
        // Secuencia is the running number of the charge, so the pair in the key does not repeat
        // among the generated rows.
        TablaPlana plana(QStringLiteral("Rut TEXT, Secuencia INTEGER, Fecha TEXT, Numero TEXT, Folio TEXT, Total TEXT, "
                                        "PRIMARY KEY (Rut, Secuencia)"));
        // Three placeholders come from %4: the customer, then the first and the last day, both
        // included.
        QSqlQuery q = datos.Ejecuta(
            QStringLiteral("SELECT Rut, Secuencia, Fecha, Numero, Folio, %1 FROM CtaCte WHERE %2 = %4 AND %3 >= %4 AND "
                           "%3 <= %4 ORDER BY %2, %3, Secuencia")
                .arg(entero, Plegado(QStringLiteral("Rut")), Plegado(QStringLiteral("Fecha")), Marca()),
            {kRutEstado, gDia.addYears(-1).toString(Qt::ISODate), gDia.toString(Qt::ISODate)});
        TransaccionDatos t(PathTemporal);
        QSqlQuery ins(plana.base_.db());
        ins.prepare(QStringLiteral("INSERT INTO bench_plana VALUES (?,?,?,?,?,?)"));
        int n = 0;
        while (q.next()) {
            // The sixth column is made into whole-number text because trunc on the server may come
            // back as a decimal type. The other five are copied as they are read.
            for (int c = 0; c < 6; ++c)
                ins.addBindValue(c == 5 ? QVariant(QString::number(q.value(c).toLongLong())) : q.value(c));
            ins.exec();
            ++n;
        }
        t.Confirma();
        benchmark::DoNotOptimize(n);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    servidor_prueba::PreparaProcesoBench();
    QApplication app(argc, argv);
    Mensajes::ActivaGuion(true);
    // Only a default; --carpeta replaces it when the options are read below.
    gRaizInformes = QDir::tempPath() + QStringLiteral("/tarvion-bench-informes");
    QString motor = QStringLiteral("ambos"), servidor;
    // Each handler stores its own option; what is left over in resto is meant for the benchmark
    // library.
    std::vector<char*> resto = servidor_prueba::LeeOpcionesBench(
        argc, argv,
        {{"--anos=", [](const QString& v) { gAnosInformes = v.toInt(); }},
         {"--carpeta=", [](const QString& v) { gRaizInformes = v; }},
         {"--motor=", [&motor](const QString& v) { motor = v.toLower(); }},
         {"--servidor=", [&servidor](const QString& v) { servidor = v; }}});
    // A value here is the exit code and ends this process; without one, this same process goes on
    // to measure.
    if (const auto salida = servidor_prueba::IniciaBench(motor, resto))
        return *salida;
    // Declared outside the if so that it lives until main returns, after the connections have been
    // closed.
    servidor_prueba::ServidorPrueba prueba;
    if (motor == QLatin1String("postgres")) {
        servidor = servidor_prueba::ServidorDeLaCorrida(prueba, servidor);
        if (servidor.isEmpty())
            return 1;
        gEnServidor = true;
        // The server run gets a folder of its own beside the SQLite one, whose history is kept
        // between runs. This one is deleted here at each run, also when --carpeta named the base
        // folder.
        gRaizInformes += QStringLiteral("-servidor");
        QDir(gRaizInformes).removeRecursively();
        const QString mantencion = QDir::tempPath() + QStringLiteral("/tarvion-bench-informes-mantencion");
        gServidorInformes = historia_ventas::BaseEnServidor(servidor, QStringLiteral("_informes"), mantencion);
    }
    std::printf("\n==== %s ====\n", gEnServidor ? "PostgreSQL" : "SQLite");
    // Flushed so that the heading comes out before the progress lines Prepara writes to stderr.
    std::fflush(stdout);
    // Must come before the registrations, since several of them receive gDia and gMes as
    // arguments.
    Prepara();
    // Each report is registered right beside its plain SQL, so the two times of a pair come out
    // together.
    benchmark::RegisterBenchmark("MesasCerradasDia/Tarvion", MesasCerradas_Tarvion)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("MesasCerradasDia/Sql", MesasCerradas_Sql)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ClientesMesasMes/Tarvion", ClientesMesas_Tarvion)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ClientesMesasMes/Sql", ClientesMesas_Sql)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("CtasCtesMes/Tarvion", CtasCtes_Tarvion)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("CtasCtesMes/Sql", CtasCtes_Sql)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ConsCtaCteAno/Tarvion", ConsCtaCte_Tarvion)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ConsCtaCteAno/Sql", ConsCtaCte_Sql)->Unit(benchmark::kMillisecond);
    RegistraBenchStock(gEnServidor);
    RegistraBenchProductos(gDia, gMes);
    RegistraBenchLibros(gEnServidor, gDia, gMes);
    informes_garzones::Registra(gEnServidor, gMes);
    informes_graficos::Registra(gEnServidor);
    RegistraBenchVentasGrupos(gEnServidor);
    informes_impresora::Registra(gMes, gEnServidor);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Comes after the last benchmark, since all of them work through the folders' connections.
    CarpetaDatos::CierraTodas();
    return 0;
}
