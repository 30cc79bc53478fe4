// The register's day on a data folder with years of closed sales, against the
// same installation holding only the working day: the four slips of the day,
// a register's close with its ticket, and a walk of one day of closed tables
// through the date index. Each reads the day through the date indexes, so on
// ten years it should take what it takes on the one day (goal: at most 20 %
// more); each stands beside the plain SQL reads of the same rows.
//
//   build/bench/bench_caja [--motor=sqlite|postgres|ambos] [--anos=N] [--anos-servidor=N]
//                          [--carpeta=DIR] [--servidor=URL] [benchmark options]
//
// Each engine runs in a process of its own. The SQLite history is generated
// once in DIR (default $TMPDIR/tarvion-bench-caja, shared with
// bench_cierrediario) and reused; the day-only installation beside it
// (DIR-dia). On the server both go to the databases NAME_historia and NAME_dia
// beside the URL's NAME, made when missing and reused (the history written in
// batches: ten years take a few minutes), or on a throwaway server when no
// --servidor is given.
#include "cash/cierrecaja.h"
#include "cash/tfvtageneral.h"
#include "cash/valesdia.h"
#include "core/caja_base.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/instalacion.h"
#include "core/tablas.h"
#include "historia_ventas.h"
#include "mejortiempo.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/formatos.h"
#include "platform/mensajes.h"
#include "platform/motor.h"
#include "platform/table.h"
#include "servidor_prueba.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>

namespace bench_caja_detail {

struct InstalacionBench {
    QString raiz;
    int dias = 1;
    QString servidor;
};
InstalacionBench gDia, gHistoria;
const InstalacionBench* gActiva = nullptr;

// Points the program at an installation and opens its data module.
void Activa(const InstalacionBench& i)
{
    if (gActiva == &i)
        return;
    if (Dt1)
        LiberaDt1();
    historia_ventas::ApuntaInstalacion(i.raiz);
    ImpValPto = PathTemporal + QStringLiteral("/TMPARCHVAL.TXT");
    CreaDt1();
    gActiva = &i;
}

void Prepara(InstalacionBench& i)
{
    if (Dt1)
        LiberaDt1();
    gActiva = nullptr;
    historia_ventas::PreparaDias(i.raiz, i.dias, i.servidor);
}

// The register of cashier 3, opened as the opening screen leaves it.
void AbreCaja()
{
    TTable caja;
    caja.DatabaseName = PathDatos;
    caja.TableName = QStringLiteral("Caja");
    caja.Open();
    caja.SetIndexFieldNames(QStringLiteral("Caja;Fecha;Hora"));
    if (caja.FindKey({QStringLiteral("3")}))
        return;
    caja.Insert();
    caja.FieldByName(QStringLiteral("Caja")) = QStringLiteral("3");
    caja.FieldByName(QStringLiteral("Fecha")) = FechaTrabajo();
    caja.FieldByName(QStringLiteral("Hora")) = QStringLiteral("08:00:00");
    caja.FieldByName(QStringLiteral("Debito")) = 20000;
    caja.Post();
}

// The plain SQL floor: every row of a table with that value in a field of a
// case-insensitive index, each value read.
qint64 LeeFilasSql(const QString& tabla, const QString& campo, const QVariant& valor, const QString& otro = {},
                   const QVariant& valorOtro = {})
{
    CarpetaDatos& base = CarpetaDatos::De(PathDatos);
    MotorDatos& m = base.motor();
    QString sql = QStringLiteral("SELECT * FROM %1 WHERE %2=%3")
                      .arg(base.Cita(tabla), m.SinMayusculas(base.Cita(campo)), m.ValorSinMayusculas());
    QVariantList valores{valor};
    if (!otro.isEmpty()) {
        sql += QStringLiteral(" AND %1=%2").arg(m.SinMayusculas(base.Cita(otro)), m.ValorSinMayusculas());
        valores << valorOtro;
    }
    QSqlQuery& q = base.Preparada(sql);
    for (int i = 0; i < valores.size(); ++i)
        q.bindValue(i, valores[i]);
    base.EjecutaPreparada(q, sql);
    qint64 n = 0;
    const int columnas = q.record().count();
    while (q.next())
        for (int i = 0; i < columnas; ++i)
            n += q.value(i).toString().size();
    q.finish();
    return n;
}

QString Hoy() { return FechaTrabajo().toString(Qt::ISODate); }

// The four slips of the working day, for every register, to the ticket file.
void ValesDia_Tarvion(benchmark::State& s, const InstalacionBench* i)
{
    Activa(*i);
    Parametro1 = Parametro2 = FormateaFechaCorta(FechaTrabajo());
    Parametro4 = QStringLiteral("Todas");
    Parametro12.clear();
    for (auto _ : s) {
        QFile::remove(ImpValPto);
        if (!ImprimeCorrelativo() || !ImprimeMesasCerradas() || !ImprimeResumenCajaAcu() || !ImprimeDetalleCaja())
            s.SkipWithError("un vale no se imprimio");
    }
}

// The same rows read in plain SQL: the day's closed tables twice, its sales
// documents twice.
void ValesDia_Sql(benchmark::State& s, const InstalacionBench* i)
{
    Activa(*i);
    for (auto _ : s)
        for (int k = 0; k < 2; ++k) {
            benchmark::DoNotOptimize(LeeFilasSql(QStringLiteral("CierCmd"), QStringLiteral("Fecha"), Hoy()));
            benchmark::DoNotOptimize(LeeFilasSql(QStringLiteral("Facturas"), QStringLiteral("FechaEmi"), Hoy()));
        }
}

void CierreCaja_Tarvion(benchmark::State& s, const InstalacionBench* i)
{
    Activa(*i);
    const QDate dia = FechaTrabajo();
    for (auto _ : s) {
        s.PauseTiming();
        AbreCaja();
        s.ResumeTiming();
        const VentasCaja ventas = VentasCajaDia(QStringLiteral("3"), dia);
        if (CierraCaja(QStringLiteral("3"), ImpValPto, ventas, true) != ResultadoCierreCaja::Cerrada)
            s.SkipWithError("la caja no cerro");
    }
}

// The day's rows of the three channels, the register's expenses, and the
// register row written, in one transaction.
void CierreCaja_Sql(benchmark::State& s, const InstalacionBench* i)
{
    Activa(*i);
    CarpetaDatos& base = CarpetaDatos::De(PathDatos);
    for (auto _ : s) {
        s.PauseTiming();
        AbreCaja();
        s.ResumeTiming();
        TransaccionDatos t(PathDatos);
        for (const char* tabla : {"CierCmd", "CierCmdVtaD", "CierCmdDlvry"})
            benchmark::DoNotOptimize(LeeFilasSql(QString::fromLatin1(tabla), QStringLiteral("Fecha"), Hoy()));
        benchmark::DoNotOptimize(LeeFilasSql(QStringLiteral("SalidaCaja"), QStringLiteral("Cajero"), QStringLiteral("3"),
                                             QStringLiteral("Fecha"), Hoy()));
        base.EjecutaCambio(QStringLiteral("DELETE FROM Caja WHERE Caja=?"), {QStringLiteral("3")});
        t.Confirma();
    }
}

// One day of closed tables walked through the date index, every row's total read.
void UnDia_Tarvion(benchmark::State& s, const InstalacionBench* i)
{
    Activa(*i);
    const QDate dia = FechaTrabajo();
    CursorPropio c(PathDatos, QStringLiteral("CierCmd"), QStringLiteral("Fecha"));
    TTable& t = c.tabla;
    for (auto _ : s) {
        qint64 suma = 0;
        for (t.FindNearest({dia}); !t.Eof() && t.FieldByName(QStringLiteral("Fecha")).AsDate() == dia; t.Next())
            suma += t.FieldByName(QStringLiteral("Total")).AsString().size();
        benchmark::DoNotOptimize(suma);
    }
}

void UnDia_Sql(benchmark::State& s, const InstalacionBench* i)
{
    Activa(*i);
    for (auto _ : s)
        benchmark::DoNotOptimize(LeeFilasSql(QStringLiteral("CierCmd"), QStringLiteral("Fecha"), Hoy()));
}

void VentasCajaDia_Tarvion(benchmark::State& s, const InstalacionBench* i)
{
    Activa(*i);
    const QDate dia = FechaTrabajo();
    for (auto _ : s)
        benchmark::DoNotOptimize(VentasCajaDia(QStringLiteral("3"), dia).Total());
}

// Every loader of the audit face for the working day and month.
void Auditoria_Tarvion(benchmark::State& s, const InstalacionBench* i)
{
    Activa(*i);
    TipoEmpldo = QStringLiteral("A");
    CajaActual = QStringLiteral("3");
    TFVtaGeneral forma(nullptr);
    for (auto _ : s)
        forma.FormActivate();
}

}  // namespace bench_caja_detail

int main(int argc, char** argv)
{
    using namespace bench_caja_detail;
    servidor_prueba::PreparaProcesoBench();
    QApplication app(argc, argv);
    Mensajes::ActivaGuion(true);
    QString motor = QStringLiteral("ambos"), servidor;
    double anosServidor = -1;
    std::vector<char*> filtrados = servidor_prueba::LeeOpcionesBench(
        argc, argv,
        {{"--motor=", [&motor](const QString& v) { motor = v.toLower(); }},
         {"--servidor=", [&servidor](const QString& v) { servidor = v; }},
         {"--anos-servidor=", [&anosServidor](const QString& v) { anosServidor = v.toDouble(); }}});
    // The register and daily-close benchmarks share one history folder.
    historia_ventas::Opciones opciones = historia_ventas::LeeOpciones(int(filtrados.size()), filtrados.data());
    // The day alone and the history compared in the same run.
    if (const auto salida = servidor_prueba::IniciaBench(motor, opciones.resto, true))
        return *salida;
    const double anos = motor == QLatin1String("postgres") && anosServidor >= 0 ? anosServidor : opciones.anos;
    gHistoria.raiz = opciones.raiz;
    gHistoria.dias = int(qRound64(anos * 365.25)) + 1;
    gDia.raiz = opciones.raiz + QStringLiteral("-dia");
    servidor_prueba::ServidorPrueba prueba;
    if (motor == QLatin1String("postgres")) {
        servidor = servidor_prueba::ServidorDeLaCorrida(prueba, servidor);
        if (servidor.isEmpty())
            return 1;
        gHistoria.raiz += QStringLiteral("-servidor");
        gDia.raiz = gHistoria.raiz + QStringLiteral("-dia");
        for (const QString& r : {gHistoria.raiz, gDia.raiz})
            QDir(r).removeRecursively();
        const QString mantencion = QDir::tempPath() + QStringLiteral("/tarvion-bench-caja-mantencion");
        gHistoria.servidor = historia_ventas::BaseEnServidor(servidor, QStringLiteral("_historia"), mantencion);
        gDia.servidor = historia_ventas::BaseEnServidor(servidor, QStringLiteral("_dia"), mantencion);
    }
    const char* nombreMotor = motor == QLatin1String("postgres") ? "PostgreSQL" : "SQLite";
    std::printf("\n==== %s, %d dias de historia ====\n", nombreMotor, gHistoria.dias);
    std::fflush(stdout);
    Prepara(gDia);
    Prepara(gHistoria);

    using Funcion = void (*)(benchmark::State&, const InstalacionBench*);
    const std::pair<const char*, Funcion> pares[] = {
        {"ValesDia/Tarvion", ValesDia_Tarvion}, {"ValesDia/Sql", ValesDia_Sql},
        {"CierreCaja/Tarvion", CierreCaja_Tarvion}, {"CierreCaja/Sql", CierreCaja_Sql},
        {"UnDia/Tarvion", UnDia_Tarvion}, {"UnDia/Sql", UnDia_Sql},
        {"VentasCajaDia/Tarvion", VentasCajaDia_Tarvion}};
    for (const auto& [nombre, f] : pares)
        for (const InstalacionBench* i : {&gDia, &gHistoria})
            benchmark::RegisterBenchmark(((i == &gDia ? "Dia/" : "Historia/") + std::string(nombre)).c_str(), f, i)
                ->Unit(benchmark::kMillisecond)
                ->Repetitions(3);
    benchmark::RegisterBenchmark("Historia/Auditoria/Tarvion", Auditoria_Tarvion, &gHistoria)->Unit(benchmark::kMillisecond);
    ReporteMejorTiempo reporte;
    benchmark::RunSpecifiedBenchmarks(&reporte);
    std::printf("\n%s: cada uno sobre su piso en SQL, y la historia sobre el dia solo (meta: 20 %% o menos)\n",
                nombreMotor);
    std::printf("  %-14s %10s %10s %10s %10s %12s %12s\n", "", "dia", "piso", "historia", "piso", "historia/dia",
                "(en CPU)");
    for (const char* b : {"ValesDia", "CierreCaja", "UnDia"}) {
        auto t = [&](const std::map<std::string, double>& m, const char* donde, const char* que) {
            const auto it = m.find(std::string(donde) + "/" + b + "/" + que);
            return it == m.end() ? 0.0 : it->second;
        };
        const double dia = t(reporte.tiempos, "Dia", "Tarvion"), historia = t(reporte.tiempos, "Historia", "Tarvion");
        const double cpuDia = t(reporte.cpu, "Dia", "Tarvion"), cpuHistoria = t(reporte.cpu, "Historia", "Tarvion");
        std::printf("  %-14s %8.2fms %8.2fms %8.2fms %8.2fms %+11.0f%% %+11.0f%%\n", b, dia,
                    t(reporte.tiempos, "Dia", "Sql"), historia, t(reporte.tiempos, "Historia", "Sql"),
                    dia > 0 ? (historia / dia - 1) * 100 : 0.0, cpuDia > 0 ? (cpuHistoria / cpuDia - 1) * 100 : 0.0);
    }
    LiberaDt1();
    CarpetaDatos::CierraTodas();
    return 0;
}
