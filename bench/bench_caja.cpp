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

// A busy restaurant: each day 300 closed tables, 120 counter sales and 40
// deliveries over four cashiers, and a few drawer expenses.
void GeneraHistoria(const QString& datos)
{
    CarpetaDatos& base = CarpetaDatos::De(datos);
    QSqlQuery n = base.Ejecuta(QStringLiteral("SELECT COUNT(*) FROM CierCmd"));
    if (n.next() && n.value(0).toLongLong() > 0)
        return;
    n.finish();
    std::fprintf(stderr, "Generando %d anos de ventas en %s ...\n", gAnos, qPrintable(datos));
    TransaccionDatos t(datos);
    QSqlQuery mesa(base.db()), directa(base.db()), delivery(base.db()), gasto(base.db());
    mesa.prepare(QStringLiteral("INSERT INTO CierCmd (Salon, Numero, NCierre, Fecha, Ano, Mes, Cajero, Garzon, Cliente, "
                                "Total, FPago, Propina) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)"));
    directa.prepare(QStringLiteral("INSERT INTO CierCmdVtaD (Folio, Fecha, Ano, Mes, Cajero, Total, FPago) "
                                   "VALUES (?,?,?,?,?,?,?)"));
    delivery.prepare(QStringLiteral("INSERT INTO CierCmdDlvry (Folio, Fecha, Ano, Mes, Cajero, Total, FPago) "
                                    "VALUES (?,?,?,?,?,?,?)"));
    gasto.prepare(QStringLiteral("INSERT INTO SalidaCaja (Cajero, Fecha, Secuencia, Ano, Mes, Concepto, Monto) "
                                 "VALUES (?,?,?,?,?,?,?)"));
    const QDate inicio = QDate::currentDate().addYears(-gAnos);
    qint64 folio = 1, ncierre = 1;
    const QString cajeros[] = {QStringLiteral("3"), QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("13")};
    for (QDate d = inicio; d <= QDate::currentDate(); d = d.addDays(1)) {
        const QString fecha = d.toString(Qt::ISODate);
        const QString ano = QString::number(d.year()), mes = QString::number(d.month());
        for (int m = 0; m < 300; ++m) {
            for (const QVariant& v : QVariantList{QStringLiteral("1"), QString::number(1 + m % 12).rightJustified(2, u'0'),
                                                  ++ncierre, fecha, ano, mes, cajeros[m % 4], QStringLiteral("4"),
                                                  QStringLiteral("3"), QStringLiteral("36000"),
                                                  QStringLiteral("01:30000:04:6000:"), 1000.0})
                mesa.addBindValue(v);
            mesa.exec();
        }
        for (int m = 0; m < 120; ++m) {
            const QString f = QString::number(folio++).rightJustified(8, u'0');
            for (const QVariant& v : QVariantList{f, fecha, ano, mes, cajeros[m % 4], QStringLiteral("12000"),
                                                  QStringLiteral("01:12000:")})
                directa.addBindValue(v);
            directa.exec();
        }
        for (int m = 0; m < 40; ++m) {
            const QString f = QString::number(folio++).rightJustified(8, u'0');
            for (const QVariant& v : QVariantList{f, fecha, ano, mes, cajeros[m % 4], QStringLiteral("18000"),
                                                  QStringLiteral("10:18000:")})
                delivery.addBindValue(v);
            delivery.exec();
        }
        for (int g = 1; g <= 4; ++g) {
            for (const QVariant& v : QVariantList{cajeros[g % 4], fecha, g, ano, mes, QStringLiteral("Insumos"), 2500.0})
                gasto.addBindValue(v);
            gasto.exec();
        }
    }
    t.Confirma();
}

void Prepara()
{
    const QString marca = gRaiz + QStringLiteral("/programa/") + CarpetaDatos::NombreArchivo();
    if (!QFile::exists(marca))
        CreaInstalacion(gRaiz, QStringLiteral("1111"), true);
    PathPrograma = gRaiz + QStringLiteral("/programa");
    PathTemporal = PathPrograma + QStringLiteral("/PraloTmp");
    PathDatos = PathDbfs = gRaiz + QStringLiteral("/datos");
    GeneraHistoria(PathDatos);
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
    gRaiz = QDir::tempPath() + QStringLiteral("/tarvion-bench-caja");
    std::vector<char*> resto;
    for (int i = 0; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a.startsWith(QLatin1String("--anos=")))
            gAnos = a.mid(7).toInt();
        else if (a.startsWith(QLatin1String("--carpeta=")))
            gRaiz = a.mid(10);
        else
            resto.push_back(argv[i]);
    }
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
