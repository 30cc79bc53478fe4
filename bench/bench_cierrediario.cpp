// The daily close on a data folder with years of history: the close ticket
// alone, and the whole close (ticket, document and the one transaction) of the
// last working day. Both read the day through the date indexes, so their time
// should not grow with the years of history.
//
//   build/bench/bench_cierrediario [--anos=N] [--carpeta=DIR] [benchmark options]
#include "cash/cierrediario.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/impresion.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "historia_ventas.h"
#include "platform/database.h"
#include "platform/mensajes.h"
#include "platform/table.h"

#include <QApplication>
#include <QDir>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace bench_cierrediario_detail {

// Years of history to generate and the folder that holds them. main copies both from the options
// before it calls Prepara, which reads them.
int gAnos = 3;
QString gRaiz;

// Each day also has removed lines, cancelled orders, tables closed without
// charge and customer-account charges, which the close ticket lists.
void GeneraAnulaciones(const QString& datos)
{
    CarpetaDatos& base = CarpetaDatos::De(datos);
    // When HistoriaHecha answers true for this count, nothing is inserted, so a reused folder does
    // not get the same rows twice.
    if (historia_ventas::HistoriaHecha(base, QStringLiteral("SELECT COUNT(*) FROM Eliminados")))
        return;
    // One transaction spans all the years and is confirmed after the last day, instead of a commit
    // for each row.
    TransaccionDatos t(datos);
    QSqlQuery elim(base.db()), cmd(base.db()), noCobra(base.db()), cta(base.db());
    elim.prepare(QStringLiteral("INSERT INTO Eliminados (Secuencia, Salon, Numero, Codigo, Fecha, Garzon, Descrip, "
                                "Precio, NCierre) VALUES (?,?,?,?,?,?,?,?,?)"));
    cmd.prepare(QStringLiteral("INSERT INTO ComandaElim (Salon, TipoVenta, Numero, NCierre, Secuencia, Fecha, Total, "
                               "Administrador) VALUES (?,?,?,?,?,?,?,?)"));
    noCobra.prepare(QStringLiteral("INSERT INTO CmdNoCobra (Salon, Numero, FolioCierre, NCierre, Fecha, Garzon, "
                                   "TotNeto, DesctoPesos, Total) VALUES (?,?,?,?,?,?,?,?,?)"));
    cta.prepare(QStringLiteral("INSERT INTO CtaCte (Rut, Secuencia, Fecha, Ano, Mes, Total) VALUES (?,?,?,?,?,?)"));
    // Runs on through all the days so that no sequence number repeats: the first day takes 1 to 20
    // for Eliminados and 21 to 25 for the loop after it.
    qint64 sec = 0;
    const QDate inicio = QDate::currentDate().addYears(-gAnos);
    // Today is included, because DiaAbierto sets the working date to today and the close needs
    // rows on that date.
    for (QDate d = inicio; d <= QDate::currentDate(); d = d.addDays(1)) {
        const QString fecha = d.toString(Qt::ISODate);
        for (int i = 0; i < 20; ++i) {
            ++sec;
            // Values are bound by position, so the list must keep the column order of the prepared
            // INSERT. The 20 lines fall on tables 1 to 12, with tables 1 to 8 getting two each.
            for (const QVariant& v : QVariantList{sec, QStringLiteral("1"), QString::number(1 + i % 12), QStringLiteral("101"),
                                                  fecha, QStringLiteral("4"), QStringLiteral("CAFE"),
                                                  QStringLiteral("1500"), sec})
                elim.addBindValue(v);
            elim.exec();
        }
        for (int i = 0; i < 5; ++i) {
            // sec advances here once per turn; the CmdNoCobra and CtaCte rows below reuse the same
            // number.
            for (const QVariant& v : QVariantList{QStringLiteral("1"), QStringLiteral("3"), QString::number(i), ++sec,
                                                  1, fecha, QStringLiteral("9000"), QStringLiteral("JEFE")})
                cmd.addBindValue(v);
            cmd.exec();
            for (const QVariant& v : QVariantList{QStringLiteral("1"), QString::number(i), QString::number(sec), 1,
                                                  fecha, QStringLiteral("4"), QStringLiteral("5000"),
                                                  QStringLiteral("0"), QStringLiteral("5000")})
                noCobra.addBindValue(v);
            noCobra.exec();
            for (const QVariant& v : QVariantList{QStringLiteral("7654321-%1").arg(i), sec, fecha,
                                                  QString::number(d.year()), QString::number(d.month()), 12000.0})
                cta.addBindValue(v);
            cta.exec();
        }
    }
    t.Confirma();
}

// The history call comes first, and PathDatos and PathTemporal are read only after it.
void Prepara()
{
    historia_ventas::Prepara(gRaiz, gAnos);
    GeneraAnulaciones(PathDatos);
    PathCierreDiario = PathDatos + QStringLiteral("/CierreDiario");
    QDir().mkpath(PathCierreDiario);
    // Both benchmarks hand this path to the code they time: a text file in the temporary folder,
    // not a device.
    ImpValPto = PathTemporal + QStringLiteral("/TMPARCHVAL.TXT");
    CreaDt1();
}

// The working date back on the last generated day, no register open.
void DiaAbierto()
{
    CursorPropio pg(PathDatos, QStringLiteral("PGenerales"), QString());
    pg.tabla.First();
    pg.tabla.Edit();
    pg.tabla.FieldByName(QStringLiteral("FechaApta")) = QDate::currentDate();
    pg.tabla.Post();
    CursorPropio caja(PathDatos, QStringLiteral("Caja"), QStringLiteral("Caja;Fecha;Hora"));
    // Goes back to First after each Delete instead of using Next, so it takes whatever record is
    // left at the front until none remains. An empty table ends it at once.
    for (caja.tabla.First(); !caja.tabla.Eof(); caja.tabla.First())
        caja.tabla.Delete();
    RefrescaTablasBase();
}

void TicketCierre_Tarvion(benchmark::State& s)
{
    // Once is enough here: only the ticket is printed, and CierraDia is not called.
    DiaAbierto();
    Parametro18 = QStringLiteral("1");
    for (auto _ : s)
        if (!ImprimeCierreDiario(ImpValPto))
            s.SkipWithError("el ticket no se imprimio");
}

// A successful close uses up the open day, so each iteration opens it again first. That work and
// the reading of the date stay outside the timing; only CierraDia is measured.
void CierreDiario_Tarvion(benchmark::State& s)
{
    for (auto _ : s) {
        s.PauseTiming();
        DiaAbierto();
        const QString fecha = CampoPGenerales(QStringLiteral("FechaApta"));
        s.ResumeTiming();
        if (CierraDia(ImpValPto, fecha, QDate::currentDate()) != ResultadoCierreDiario::Cerrado)
            s.SkipWithError("el dia no cerro");
    }
}

}  // namespace bench_cierrediario_detail

int main(int argc, char** argv)
{
    using namespace bench_cierrediario_detail;
    servidor_prueba::PreparaProcesoBench();
    QApplication app(argc, argv);
    Mensajes::ActivaGuion(true);
    // The register and daily-close benchmarks share one history folder.
    historia_ventas::Opciones opciones = historia_ventas::LeeOpciones(argc, argv);
    gAnos = opciones.anos;
    gRaiz = opciones.raiz;
    std::vector<char*>& resto = opciones.resto;
    // Initialize takes the count by address and lowers it as it removes the options it recognises.
    int n = int(resto.size());
    benchmark::Initialize(&n, resto.data());
    // Runs before any benchmark, so generating the history never enters a timing.
    Prepara();
    benchmark::RegisterBenchmark("TicketCierreDiario/Tarvion", TicketCierre_Tarvion)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("CierreDiario/Tarvion", CierreDiario_Tarvion)->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    // Pairs with the CreaDt1 call in Prepara, once no benchmark can run any more.
    LiberaDt1();
    return 0;
}
