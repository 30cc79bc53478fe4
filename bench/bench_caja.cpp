// The register close and the sales audit on a data folder with years of
// closed sales: the audit's loaders for the working day and month, the day's
// sales of one register, and a register's close with its ticket. Each reads
// the day or month through the date indexes, so its time should not grow with
// the years of history.
//
//   build/bench/bench_caja [--anos=N] [--carpeta=DIR] [benchmark options]
#include "cash/cierrecaja.h"
#include "cash/tfvtageneral.h"
#include "core/caja_base.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/instalacion.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "platform/table.h"
#include "historia_ventas.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace bench_caja_detail {

int gAnos = 3;
QString gRaiz;

void Prepara()
{
    historia_ventas::Prepara(gRaiz, gAnos);
    ImpValPto = PathTemporal + QStringLiteral("/TMPARCHVAL.TXT");
    CreaDt1();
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

void VentasCajaDia_Tarvion(benchmark::State& s)
{
    const QDate dia = FechaTrabajo();
    for (auto _ : s)
        benchmark::DoNotOptimize(VentasCajaDia(QStringLiteral("3"), dia).Total());
}

// Every loader of the audit face for the working day and month.
void Auditoria_Tarvion(benchmark::State& s)
{
    TipoEmpldo = QStringLiteral("A");
    CajaActual = QStringLiteral("3");
    TFVtaGeneral forma(nullptr);
    for (auto _ : s)
        forma.FormActivate();
}

void CierreCaja_Tarvion(benchmark::State& s)
{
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

}  // namespace bench_caja_detail

int main(int argc, char** argv)
{
    using namespace bench_caja_detail;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qgetenv("TARVION_SQLITE_SYNC").isEmpty())
        qputenv("TARVION_SQLITE_SYNC", "NORMAL");
    QApplication app(argc, argv);
    Mensajes::ActivaGuion(true);
    // The register and daily-close benchmarks share one history folder.
    historia_ventas::Opciones opciones = historia_ventas::LeeOpciones(argc, argv);
    gAnos = opciones.anos;
    gRaiz = opciones.raiz;
    std::vector<char*>& resto = opciones.resto;
    int n = int(resto.size());
    benchmark::Initialize(&n, resto.data());
    Prepara();
    benchmark::RegisterBenchmark("VentasCajaDia/Tarvion", VentasCajaDia_Tarvion)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Auditoria/Tarvion", Auditoria_Tarvion)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("CierreCaja/Tarvion", CierreCaja_Tarvion)->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    LiberaDt1();
    return 0;
}
