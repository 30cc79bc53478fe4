#include "camino_intercambio.h"

#include "core/globales.h"
#include "exchange/envio.h"
#include "exchange/recepcion.h"
#include "platform/database.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The history's last day: 300 closed tables of 6 lines.
const QDate& DiaHistoria()
{
    static const QDate d = QDate::currentDate().addDays(-1);
    return d;
}

void EnvioDia_Tarvion(benchmark::State& estado)
{
    QTemporaryDir envio;
    for (auto _ : estado) {
        const auto archivos = EscribeArchivosEnvio(envio.path(), QStringLiteral("01"), DiaHistoria(), DiaHistoria());
        benchmark::DoNotOptimize(archivos.size());
    }
}

// Branch 09's busy day: the history's last day written as its files, its
// tables moved to a salon of their own so every line is new here. Each run is
// rolled back, so each imports the same day.
void RecibeDia_Tarvion(benchmark::State& estado)
{
    QTemporaryDir recive;
    EscribeArchivosEnvio(recive.path(), QStringLiteral("09"), DiaHistoria(), DiaHistoria());
    for (const char* s : {"E09CmdVta.TXT", "E09DetCmd.TXT"}) {
        QFile f(QDir(recive.path()).filePath(QString::fromLatin1(s)));
        f.open(QIODevice::ReadOnly);
        QByteArray d = f.readAll();
        f.close();
        d.replace("\r\n1;", "\r\n9;");
        if (d.startsWith("1;"))
            d[0] = '9';
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(d);
    }
    int lineas = 0;
    for (auto _ : estado) {
        TransaccionDatos fuera(PathDatos);
        lineas = ImportaLocal(recive.path(), QStringLiteral("09")).lineas;
        fuera.Deshace();
    }
    estado.counters["lineas"] = lineas;
}

}  // namespace

void RegistraBenchIntercambio(const QString& datos)
{
    Q_UNUSED(datos);
    benchmark::RegisterBenchmark("EnvioDia/Tarvion", EnvioDia_Tarvion)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("RecibeDia/Tarvion", RecibeDia_Tarvion)->Unit(benchmark::kMillisecond);
}
