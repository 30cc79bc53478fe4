/*
 * Times a month's export of customer documents against a loop of plain queries over the same
 * period. MesHistoria gives both benchmarks their range, and its party code decides which
 * documents count. The functions registered here run later and use the program's data folder as it
 * stands then, so PathDatos must point at the history before the run.
 */
#include "camino_exportaciones.h"

#include "core/globales.h"
#include "exchange/exportaciones.h"
#include "platform/database.h"

#include <QDate>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The history's last whole month before today: 300 receipts a day.
PeriodoExportacion MesHistoria()
{
    const QDate hoy = QDate::currentDate();
    // Moving to day 1 before stepping back keeps the month exact: 31 March becomes 1 March, then 1
    // February.
    const QDate inicio = QDate(hoy.year(), hoy.month(), 1).addMonths(-1);
    return {inicio, inicio.addMonths(1).addDays(-1), QStringLiteral("CLI")};
}

void TransVentasMes_Tarvion(benchmark::State& estado)
{
    // Made outside the loop so its creation is not timed; every pass exports into it, and it is
    // deleted on return.
    QTemporaryDir carpeta;
    for (auto _ : estado)
        benchmark::DoNotOptimize(ExportaCsv(QStringLiteral("TransVentas"), carpeta.path(), MesHistoria()));
}

// The least a month's export needs: the documents of the range in date order
// and, for each, its lines by key.
void TransVentasMes_Sql(benchmark::State& estado)
{
    CarpetaDatos& base = CarpetaDatos::De(PathDatos);
    const PeriodoExportacion p = MesHistoria();
    qint64 documentos = 0;
    for (auto _ : estado) {
        documentos = 0;
        QSqlQuery q = base.Ejecuta(QStringLiteral("SELECT * FROM Facturas WHERE FechaEmi >= ? AND FechaEmi <= ? "
                                                  "ORDER BY FechaEmi, Numero"),
                                   {p.desde, p.hasta});
        while (q.next()) {
            // The party is checked here, not in the query, so other documents are read but cost no
            // query for their lines.
            if (q.value(QStringLiteral("ClienProve")).toString() != p.parte)
                continue;
            ++documentos;
            QSqlQuery d = base.Ejecuta(QStringLiteral("SELECT * FROM DetFact WHERE TipoDoc=? AND Rut=? AND CodAux=? "
                                                      "AND Numero=? ORDER BY Secuencia"),
                                       {q.value(QStringLiteral("TipoDoc")), q.value(QStringLiteral("Rut")),
                                        q.value(QStringLiteral("CodAux")), q.value(QStringLiteral("Numero"))});
            while (d.next())
                benchmark::DoNotOptimize(d.value(0));
        }
    }
    // Reset on every pass, so this is one month's count however many passes run.
    estado.counters["documentos"] = double(documentos);
}

}  // namespace

void RegistraBenchExportaciones()
{
    benchmark::RegisterBenchmark("TransVentasMes/Tarvion", TransVentasMes_Tarvion)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("TransVentasMes/Sql", TransVentasMes_Sql)->Unit(benchmark::kMillisecond);
}
