// The main road of a table order on a data folder with years of history:
// opening a table, saving an order, printing its kitchen tickets, freeing the
// table. Each step beside the plain SQL a step of its kind needs at the least.
//
//   build/bench/bench_camino [--motor=sqlite|postgres|ambos] [--servidor=URL]
//                            [--anos=N] [--anos-servidor=N] [--carpeta=DIR]
//                            [benchmark options]
//
// Each engine runs in a process of its own. On the server the two
// installations go to the databases NAME_vacia and NAME_camino beside the
// URL's database NAME (made when missing; not bench_caja's NAME_historia,
// whose registers this road's open tables would keep from closing); with no
// --servidor, a throwaway
// server is started through scripts/servidor-prueba and removed at the end.
// The server's history is one year unless told (--anos-servidor; fractions
// such as 0.25 are a part of a year): its generation goes row by row.
#include "camino_completo.h"
#include "camino_compras.h"
#include "camino_conteo.h"
#include "camino_cuentas.h"
#include "camino_exportaciones.h"
#include "camino_intercambio.h"
#include "core/cocina.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/instalacion.h"
#include "core/mesas.h"
#include "platform/database.h"
#include "platform/mensajes.h"
#include "platform/motor.h"
#include "platform/table.h"
#include "historia_ventas.h"
#include "servidor_prueba.h"
#include "tableservice/aperturamesa.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTime>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

double gAnos = 3;
QString gRaiz;
QString gServidorHistoria;   // the history installation's server, if any

// A busy restaurant: 300 closed tables a day with 6 lines each, one kardex
// exit per line.
void GeneraHistoria(const QString& datos)
{
    CarpetaDatos& base = CarpetaDatos::De(datos);
    if (historia_ventas::HistoriaHecha(base, QStringLiteral("SELECT COUNT(*) FROM DetCierCmd")))
        return;
    std::fprintf(stderr, "Generando %g anos de ventas en %s ...\n", gAnos, qPrintable(datos));
    TransaccionDatos t(datos);
    QSqlQuery cab(base.db()), det(base.db()), kar(base.db());
    cab.prepare(QStringLiteral("INSERT INTO CierCmd (Salon, Numero, NCierre, FolioCierre, Fecha, FechaCie, Garzon, "
                               "Cajero, TotNeto, Total, FPago) VALUES (?,?,?,?,?,?,?,?,?,?,?)"));
    det.prepare(QStringLiteral("INSERT INTO DetCierCmd (Salon, Numero, NCierre, Codigo, Secuencia, Descrip, Cantidad, "
                               "Precio, Total, Fecha, FechaCie, FolioCierre) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)"));
    kar.prepare(QStringLiteral("INSERT INTO Kardex (Registro, Fecha, Hora, Codigo, TipoMov, SalUnidad, Concepto) "
                               "VALUES (?,?,?,?,?,?,?)"));
    const QDate inicio = QDate::currentDate().addDays(-qRound64(gAnos * 365));
    qint64 folio = 1, registro = 1;
    QHash<QString, qint64> cierres;
    for (QDate d = inicio; d < QDate::currentDate(); d = d.addDays(1)) {
        const QString fecha = d.toString(Qt::ISODate);
        for (int m = 0; m < 300; ++m, ++folio) {
            const QString mesa = QString::number(1 + m % 12).rightJustified(2, QLatin1Char('0'));
            const qint64 ncierre = ++cierres[mesa] + 1;
            const QString f = QString::number(folio).rightJustified(8, QLatin1Char('0'));
            cab.addBindValue(QStringLiteral("1"));
            cab.addBindValue(mesa);
            cab.addBindValue(ncierre);
            cab.addBindValue(f);
            cab.addBindValue(fecha);
            cab.addBindValue(fecha);
            cab.addBindValue(QStringLiteral("4"));
            cab.addBindValue(QStringLiteral("3"));
            cab.addBindValue(QStringLiteral("36000"));
            cab.addBindValue(QStringLiteral("36000"));
            cab.addBindValue(QStringLiteral("01:36000:"));
            cab.exec();
            for (int l = 1; l <= 6; ++l) {
                det.addBindValue(QStringLiteral("1"));
                det.addBindValue(mesa);
                det.addBindValue(ncierre);
                det.addBindValue(QStringLiteral("40000%1").arg(l % 3 + 1));
                det.addBindValue(l);
                det.addBindValue(QStringLiteral("PLATO"));
                det.addBindValue(QStringLiteral("1"));
                det.addBindValue(QStringLiteral("6000"));
                det.addBindValue(QStringLiteral("6000"));
                det.addBindValue(fecha);
                det.addBindValue(fecha);
                det.addBindValue(f);
                det.exec();
                kar.addBindValue(registro++);
                kar.addBindValue(fecha);
                kar.addBindValue(QStringLiteral("13:00:00"));
                kar.addBindValue(QStringLiteral("ART00%1").arg(l % 5 + 1));
                kar.addBindValue(QStringLiteral("0"));
                kar.addBindValue(250.0);
                kar.addBindValue(QStringLiteral("Produccion de Mercaderia"));
                kar.exec();
            }
        }
    }
    t.Confirma();
}

void Prepara()
{
    historia_ventas::AbreInstalacion(gRaiz, gServidorHistoria);
    GeneraHistoria(PathDatos);
    GeneraDocumentosCamino(PathDatos);
    GeneraComprasCamino(PathDatos);
    GeneraCuentasCamino(PathDatos, gAnos);
    GeneraConteoCamino(PathDatos);
    // Tickets go to files, as with printers set to "Arch".
    ImpValPto = PathTemporal + QStringLiteral("/TMPARCHVAL.TXT");
    ComandPto = PathTemporal + QStringLiteral("/TMPARCHCOS.TXT");
    ComandPt2 = PathTemporal + QStringLiteral("/TMPARCHCO2.TXT");
    for (int* c : {&CopiasComanda1, &CopiasComanda2, &CopiasComanda3, &CopiasComanda4, &CopiasComanda5,
                   &CopiasComanda6})
        *c = 1;
    CreaDt1();
}

// The order a waiter sends: two dishes for the kitchen, two drinks for the bar.
void LlenaPedido(TTable& lineas)
{
    while (!lineas.IsEmpty()) {
        lineas.First();
        lineas.Delete();
    }
    const struct {
        const char *codigo, *nombre, *mascara;
        int precio;
    } pedido[] = {{"400001", "LOMO A LO POBRE", "0100000", 12900},
                  {"200001", "ENSALADA CHILENA", "0100000", 4500},
                  {"100001", "BEBIDA LATA 350CC", "0010000", 1900},
                  {"100002", "CERVEZA 330CC", "0010000", 2900}};
    int secuencia = 0;
    for (const auto& p : pedido) {
        lineas.Insert();
        lineas.FieldByName("Loaded") = "2";
        lineas.FieldByName("Menu") = "2";
        lineas.FieldByName("Secuencia") = ++secuencia;
        lineas.FieldByName("Codigo") = p.codigo;
        lineas.FieldByName("CodOriginal") = p.codigo;
        lineas.FieldByName("Descrip") = p.nombre;
        lineas.FieldByName("Impresora") = p.mascara;
        lineas.FieldByName("Imprime") = "1";
        lineas.FieldByName("Cantidad") = "1";
        lineas.FieldByName("Precio") = QString::number(p.precio);
        lineas.FieldByName("Consumo") = QString::number(p.precio);
        lineas.FieldByName("Garzon") = "4";
        lineas.Post();
    }
}

TTable& Pedido()
{
    static TTable t;
    if (!t.Active()) {
        t.DatabaseName = PathTemporal;
        t.TableName = GeneraTempPlato(QStringLiteral("TempPlato"), PathTemporal);
        t.Open();
    }
    return t;
}

void Libera(const QString& mesa)
{
    SalonActual = QStringLiteral("1");
    MesaActual = mesa;
    BorraComandaMesa(SalonActual, MesaActual);
    LimpiaMesa(QStringLiteral("0"));
}

void AbreMesa_Tarvion(benchmark::State& s)
{
    for (auto _ : s) {
        if (AbreMesa(QStringLiteral("1"), QStringLiteral("05"), QStringLiteral("4"), 2) != ResultadoApertura::Abierta)
            s.SkipWithError("no se abrio");
        s.PauseTiming();
        Libera(QStringLiteral("05"));
        s.ResumeTiming();
    }
}

// A statement of a floor, prepared once and run with its values, as a
// hand-written step keeps its statements (directa: run as it is, as the
// server's BEGIN and COMMIT must be).
class SentenciaPlana {
public:
    SentenciaPlana(CarpetaDatos& base, const QString& sql, bool directa = false)
        : q_(base.db()), sql_(sql), directa_(directa)
    {
        q_.setForwardOnly(true);
        if (!directa && !q_.prepare(sql))
            throw EDatabaseError(EDatabaseError::Tipo::General, q_.lastError().text() + QStringLiteral(" [") + sql + u']');
    }
    QSqlQuery& Corre(const QVariantList& valores = {})
    {
        for (int i = 0; i < valores.size(); ++i)
            q_.bindValue(i, valores[i]);
        if (!(directa_ ? q_.exec(sql_) : q_.exec()))
            throw EDatabaseError(EDatabaseError::Tipo::General, q_.lastError().text() + QStringLiteral(" [") + sql_ + u']');
        if (!q_.isSelect())
            q_.finish();   // a statement left running would keep SQLite's transaction from ending
        return q_;
    }
    void Termina() { q_.finish(); }

private:
    QSqlQuery q_;
    QString sql_;
    bool directa_;
};

// The write transaction of a floor in plain SQL: SQLite takes the write lock
// at its start; on the server the rows read are locked as they are read
// (ConBloqueo).
struct TransaccionPlana {
    explicit TransaccionPlana(CarpetaDatos& base)
        : servidor(base.EnServidor()),
          comienza(base, servidor ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"), servidor),
          confirma(base, QStringLiteral("COMMIT"), servidor),
          deshace(base, QStringLiteral("ROLLBACK"), servidor)
    {
    }
    QString ConBloqueo(const QString& select) const { return servidor ? select + QStringLiteral(" FOR UPDATE") : select; }
    bool servidor;
    SentenciaPlana comienza, confirma, deshace;
};

// The step's work in plain SQL, statements kept prepared, in one transaction:
// the table's state read under the lock (only a free or reserved table is
// opened), the folio read and written back one higher, and the table's row
// written with the eleven fields an opening writes.
void AbreMesa_Sql(benchmark::State& s)
{
    CarpetaDatos& base = CarpetaDatos::De(PathDatos);
    const QString fila = base.motor().ColumnaFila();
    TransaccionPlana tr(base);
    SentenciaPlana estado(base, tr.ConBloqueo(QStringLiteral("SELECT Abierta FROM Mesas WHERE Salon=? AND Codigo=?")));
    SentenciaPlana lee(base, tr.ConBloqueo(QStringLiteral("SELECT %1, Folio FROM PGenerales ORDER BY %1 LIMIT 1").arg(fila)));
    SentenciaPlana cambia(base, QStringLiteral("UPDATE PGenerales SET Folio=? WHERE %1=?").arg(fila));
    SentenciaPlana abre(base, QStringLiteral("UPDATE Mesas SET Abierta=?, FecOpen=?, TimeOpen=?, FolioCierre=?, FecClose=?, "
                                             "TimeClose=?, AgrupaMesas=?, Garzon=?, MasUnGarzon=?, Comensales=?, "
                                             "Atendida=? WHERE Salon=? AND Codigo=?"));
    SentenciaPlana libera(base, QStringLiteral("UPDATE Mesas SET Abierta='0' WHERE Salon=? AND Codigo=?"));
    const QString salon = QStringLiteral("1"), mesa = QStringLiteral("06"), vacio = QStringLiteral("");
    libera.Corre({salon, mesa});
    for (auto _ : s) {
        tr.comienza.Corre();
        QSqlQuery& e = estado.Corre({salon, mesa});
        const QString abierta = e.next() ? e.value(0).toString() : QString();
        estado.Termina();
        if (abierta != u"0" && abierta != u"2") {
            tr.deshace.Corre();
            s.SkipWithError("mesa ocupada");
            break;
        }
        QSqlQuery& l = lee.Corre();
        l.next();
        const qint64 id = l.value(0).toLongLong();
        const qint64 folio = l.value(1).toLongLong();
        lee.Termina();
        cambia.Corre({QString::number(folio + 1), id});
        abre.Corre({QStringLiteral("1"), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")),
                    QTime::currentTime().toString(QStringLiteral("HH:mm:ss")),
                    QString::number(folio).rightJustified(8, QLatin1Char('0')), vacio, vacio, vacio,
                    QStringLiteral("4"), vacio, QStringLiteral("2"), QStringLiteral("0"), salon, mesa});
        tr.confirma.Corre();
        s.PauseTiming();
        libera.Corre({salon, mesa});
        s.ResumeTiming();
    }
}

void GrabaComanda_Tarvion(benchmark::State& s)
{
    AbreMesa(QStringLiteral("1"), QStringLiteral("07"), QStringLiteral("4"), 2);
    TTable& lineas = Pedido();
    for (auto _ : s) {
        s.PauseTiming();
        LlenaPedido(lineas);
        s.ResumeTiming();
        GrabaComandaMesa(lineas, QStringLiteral("1"), QStringLiteral("07"), QStringLiteral("0"), QString(),
                         QStringLiteral("0"));
        s.PauseTiming();
        BorraComandaMesa(QStringLiteral("1"), QStringLiteral("07"));
        s.ResumeTiming();
    }
    Libera(QStringLiteral("07"));
}

// The same work in plain SQL, statements kept prepared, in one transaction:
// the table's state and folio read under the write lock, its next line
// number, each product looked for on the table (a repeated one is added to its
// line), each line written whole (the fields an order line carries) and the
// table's totals, state and time of its last order.
void GrabaComanda_Sql(benchmark::State& s)
{
    CarpetaDatos& base = CarpetaDatos::De(PathDatos);
    static const QStringList campos = {
        "Salon",    "Numero",  "Fecha",     "FechaApta", "Secuencia", "Codigo",   "CodOriginal", "NCierre",
        "FolioCierre", "MesonCosina", "ImpresAux", "Descrip", "Cantidad", "Precio", "Descto",   "Total",
        "Neto",     "TipoVenta", "Menu",    "CodMenu",   "CabMenu",   "Cabecera", "Imprime",     "Garzon",
        "DifereCam", "Promocion", "ActivaHpy", "Tipo_MSG", "Campo1",  "Campo2",   "Campo3",      "Hora",
        "Cajero"};
    QStringList marcas;
    for (int i = 0; i < campos.size(); ++i)
        marcas << QStringLiteral("?");
    TransaccionPlana tr(base);
    SentenciaPlana mesa(base, tr.ConBloqueo(QStringLiteral("SELECT Abierta, FolioCierre FROM Mesas WHERE Salon=? AND Codigo=?")));
    SentenciaPlana ultima(base, QStringLiteral("SELECT MAX(Secuencia) FROM Comanda WHERE Salon=? AND Numero=?"));
    SentenciaPlana busca(base, QStringLiteral("SELECT Secuencia FROM Comanda WHERE Salon=? AND Numero=? AND Codigo=?"));
    SentenciaPlana inserta(base, QStringLiteral("INSERT INTO Comanda (%1) VALUES (%2)").arg(campos.join(u','), marcas.join(u',')));
    SentenciaPlana totales(base, QStringLiteral("UPDATE Mesas SET Atendida='1', TotNeto=?, Consumo=?, Descto='0', "
                                                "DesctoPesos='0', Abierta='1', TimeUltCmda=? WHERE Salon=? AND Codigo=?"));
    SentenciaPlana borra(base, QStringLiteral("DELETE FROM Comanda WHERE Salon=? AND Numero=?"));
    const QString salon = QStringLiteral("1"), numero = QStringLiteral("08");
    const QString vacio = QStringLiteral("");   // a null text would bind NULL
    for (auto _ : s) {
        tr.comienza.Corre();
        QSqlQuery& m = mesa.Corre({salon, numero});
        const QString folio = m.next() ? m.value(1).toString() : vacio;
        mesa.Termina();
        QSqlQuery& n = ultima.Corre({salon, numero});
        qint64 secuencia = n.next() ? n.value(0).toLongLong() : 0;
        ultima.Termina();
        const QString fecha = QDate::currentDate().toString(Qt::ISODate);
        for (int i = 1; i <= 4; ++i) {
            const QString codigo = QStringLiteral("40000%1").arg(i);
            QSqlQuery& y = busca.Corre({salon, numero, codigo});
            const bool esta = y.next();
            busca.Termina();
            if (esta)
                continue;
            inserta.Corre({salon, numero, fecha, fecha, ++secuencia, codigo, codigo, 1, folio,
                           QStringLiteral("1"), vacio, QStringLiteral("PLATO"), QStringLiteral("1"),
                           QStringLiteral("6000"), QStringLiteral("0"), QStringLiteral("6000"),
                           QStringLiteral("5042"), QStringLiteral("3"), vacio, vacio,
                           vacio, vacio, QStringLiteral("1"), QStringLiteral("4"),
                           QStringLiteral("0"), vacio, vacio, vacio, vacio,
                           vacio, vacio, vacio, QStringLiteral("3")});
        }
        totales.Corre({QStringLiteral("24000"), QStringLiteral("24000"),
                       QTime::currentTime().toString(QStringLiteral("HH:mm:ss")), salon, numero});
        tr.confirma.Corre();
        s.PauseTiming();
        borra.Corre({salon, numero});
        s.ResumeTiming();
    }
}

void ImprimeCocina_Tarvion(benchmark::State& s)
{
    TTable& lineas = Pedido();
    for (auto _ : s) {
        s.PauseTiming();
        LlenaPedido(lineas);
        s.ResumeTiming();
        if (!ImprimeOrdenCocina(QStringLiteral("3"), QStringLiteral("*"), QStringLiteral("09"),
                                QStringLiteral("Graba"), lineas))
            s.SkipWithError("no se imprimio");
    }
}

void LiberaMesa_Tarvion(benchmark::State& s)
{
    TTable& lineas = Pedido();
    for (auto _ : s) {
        s.PauseTiming();
        AbreMesa(QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("4"), 2);
        LlenaPedido(lineas);
        GrabaComandaMesa(lineas, QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("0"), QString(),
                         QStringLiteral("0"));
        s.ResumeTiming();
        Libera(QStringLiteral("10"));
    }
}

}  // namespace

int main(int argc, char** argv)
{
    servidor_prueba::PreparaProcesoBench();
    QApplication app(argc, argv);
    Mensajes::ActivaGuion(true);
    gRaiz = QDir::tempPath() + QStringLiteral("/tarvion-bench-camino");
    QString motor = QStringLiteral("ambos"), servidor;
    double anosServidor = 1;
    std::vector<char*> resto = servidor_prueba::LeeOpcionesBench(
        argc, argv,
        {{"--anos=", [](const QString& v) { gAnos = v.toDouble(); }},
         {"--anos-servidor=", [&anosServidor](const QString& v) { anosServidor = v.toDouble(); }},
         {"--carpeta=", [](const QString& v) { gRaiz = v; }},
         {"--motor=", [&motor](const QString& v) { motor = v.toLower(); }},
         {"--servidor=", [&servidor](const QString& v) { servidor = v; }}});
    if (const auto salida = servidor_prueba::IniciaBench(motor, resto))
        return *salida;
    servidor_prueba::ServidorPrueba prueba;
    QString servidorVacia;
    if (motor == QLatin1String("postgres")) {
        servidor = servidor_prueba::ServidorDeLaCorrida(prueba, servidor);
        if (servidor.isEmpty())
            return 1;
        gAnos = anosServidor;
        gRaiz += QStringLiteral("-servidor");
        // The local folders only name the server's databases: made anew each run.
        for (const QString& r : {gRaiz, gRaiz + QStringLiteral("-vacia")})
            QDir(r).removeRecursively();
        const QString mantencion = QDir::tempPath() + QStringLiteral("/tarvion-bench-camino-mantencion");
        gServidorHistoria = historia_ventas::BaseEnServidor(servidor, QStringLiteral("_camino"), mantencion);
        servidorVacia = historia_ventas::BaseEnServidor(servidor, QStringLiteral("_vacia"), mantencion);
    }
    std::printf("\n==== %s ====\n", motor == QLatin1String("postgres") ? "PostgreSQL" : "SQLite");
    std::fflush(stdout);
    Prepara();
    benchmark::RegisterBenchmark("AbreMesa/Tarvion", AbreMesa_Tarvion)->Unit(benchmark::kMicrosecond)->Repetitions(3);
    benchmark::RegisterBenchmark("AbreMesa/Sql", AbreMesa_Sql)->Unit(benchmark::kMicrosecond)->Repetitions(3);
    benchmark::RegisterBenchmark("GrabaComanda/Tarvion", GrabaComanda_Tarvion)->Unit(benchmark::kMicrosecond)->Repetitions(3);
    benchmark::RegisterBenchmark("GrabaComanda/Sql", GrabaComanda_Sql)->Unit(benchmark::kMicrosecond)->Repetitions(3);
    benchmark::RegisterBenchmark("ImprimeCocina/Tarvion", ImprimeCocina_Tarvion)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("LiberaMesa/Tarvion", LiberaMesa_Tarvion)->Unit(benchmark::kMicrosecond);
    RegistraBenchCaminoCompleto(gRaiz + QStringLiteral("-vacia"), gRaiz, servidorVacia, gServidorHistoria);
    RegistraBenchIntercambio(PathDatos);
    RegistraBenchCompras(gRaiz + QStringLiteral("-vacia"), gRaiz);
    RegistraBenchCuentas(PathDatos, PathTemporal);
    RegistraBenchExportaciones();
    RegistraBenchConteo(gRaiz);
    EjecutaBenchCamino();
    LiberaDt1();
    CarpetaDatos::CierraTodas();
    return 0;
}
