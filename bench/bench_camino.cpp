// The main road of a table order on a data folder with years of history:
// opening a table, saving an order, printing its kitchen tickets, freeing the
// table. Each step beside the plain SQL a step of its kind needs at the least.
//
//   build/bench/bench_camino [--motor=sqlite|postgres|ambos] [--servidor=URL]
//                            [--anos=N] [--anos-servidor=N] [--carpeta=DIR]
//                            [benchmark options]
//
// Each engine runs in a process of its own. On the server the two
// installations go to the databases NAME_vacia and NAME_historia beside the
// URL's database NAME (made when missing); with no --servidor, a throwaway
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
#include "servidor_prueba.h"
#include "tableservice/aperturamesa.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QProcess>
#include <QSqlQuery>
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
    QSqlQuery n = base.Ejecuta(QStringLiteral("SELECT COUNT(*) FROM DetCierCmd"));
    if (n.next() && n.value(0).toLongLong() > 0)
        return;
    n.finish();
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
    const QString marca = gRaiz + QStringLiteral("/programa/") + CarpetaDatos::NombreArchivo();
    if (!gServidorHistoria.isEmpty() || !QFile::exists(marca))
        CreaInstalacion(gRaiz, QStringLiteral("1111"), true, gServidorHistoria);
    PathPrograma = gRaiz + QStringLiteral("/programa");
    PathTemporal = PathPrograma + QStringLiteral("/PraloTmp");
    PathDatos = PathDbfs = gRaiz + QStringLiteral("/datos");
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

// At the least: take the folio and mark the table, in one transaction.
void AbreMesa_Sql(benchmark::State& s)
{
    CarpetaDatos& base = CarpetaDatos::De(PathDatos);
    const QString fila = base.motor().ColumnaFila();
    const QString sqlLee = QStringLiteral("SELECT %1, Folio FROM PGenerales LIMIT 1").arg(fila);
    const QString sqlCambia = QStringLiteral("UPDATE PGenerales SET Folio=? WHERE %1=?").arg(fila);
    for (auto _ : s) {
        TransaccionDatos t(PathDatos);
        QSqlQuery q = base.Ejecuta(sqlLee);
        q.next();
        const qint64 fila = q.value(0).toLongLong();
        const qint64 folio = q.value(1).toLongLong();
        q.finish();
        base.EjecutaCambio(sqlCambia, {QString::number(folio + 1), fila});
        base.EjecutaCambio(QStringLiteral("UPDATE Mesas SET Abierta='1', Garzon=?, Comensales=?, FolioCierre=? "
                                          "WHERE Salon=? AND Codigo=?"),
                           {QStringLiteral("4"), QStringLiteral("2"), QString::number(folio), QStringLiteral("1"),
                            QStringLiteral("06")});
        t.Confirma();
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

// The same work in plain SQL, in one transaction: the table's state and folio
// read under the write lock, its next line number, each product looked for on
// the table (a repeated one is added to its line), each line written whole (the
// fields an order line carries) and the table's totals.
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
    const QString inserta = QStringLiteral("INSERT INTO Comanda (%1) VALUES (%2)").arg(campos.join(u','), marcas.join(u','));
    const QString salon = QStringLiteral("1"), mesa = QStringLiteral("08");
    const QString vacio = QStringLiteral("");   // a null text would bind NULL
    for (auto _ : s) {
        {
            TransaccionDatos t(PathDatos);
            QSqlQuery m = base.Ejecuta(QStringLiteral("SELECT Abierta, FolioCierre FROM Mesas WHERE Salon=? AND Codigo=?"),
                                       {salon, mesa});
            const QString folio = m.next() ? m.value(1).toString() : vacio;
            QSqlQuery n = base.Ejecuta(QStringLiteral("SELECT MAX(Secuencia) FROM Comanda WHERE Salon=? AND Numero=?"),
                                       {salon, mesa});
            qint64 secuencia = n.next() ? n.value(0).toLongLong() : 0;
            const QString fecha = QDate::currentDate().toString(Qt::ISODate);
            for (int i = 1; i <= 4; ++i) {
                const QString codigo = QStringLiteral("40000%1").arg(i);
                QSqlQuery y = base.Ejecuta(
                    QStringLiteral("SELECT Secuencia FROM Comanda WHERE Salon=? AND Numero=? AND Codigo=?"),
                    {salon, mesa, codigo});
                if (y.next())
                    continue;
                base.EjecutaCambio(inserta, {salon, mesa, fecha, fecha, ++secuencia, codigo, codigo, 1, folio,
                                             QStringLiteral("1"), vacio, QStringLiteral("PLATO"), QStringLiteral("1"),
                                             QStringLiteral("6000"), QStringLiteral("0"), QStringLiteral("6000"),
                                             QStringLiteral("5042"), QStringLiteral("3"), vacio, vacio,
                                             vacio, vacio, QStringLiteral("1"), QStringLiteral("4"),
                                             QStringLiteral("0"), vacio, vacio, vacio, vacio,
                                             vacio, vacio, QStringLiteral("12:00"), QStringLiteral("3")});
            }
            base.EjecutaCambio(QStringLiteral("UPDATE Mesas SET TotNeto=?, Consumo=?, Abierta='1', Atendida='1' "
                                              "WHERE Salon=? AND Codigo=?"),
                               {QStringLiteral("24000"), QStringLiteral("24000"), salon, mesa});
            t.Confirma();
        }
        s.PauseTiming();
        base.EjecutaCambio(QStringLiteral("DELETE FROM Comanda WHERE Salon='1' AND Numero='08'"), {});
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

// The URL of a database of its own for an installation on the server,
// made when missing.
QString BaseEnServidor(const QString& url, const QString& sufijo)
{
    const QString nombre = servidor_prueba::BaseDeUrl(url) + sufijo;
    const QString mantencion = QDir::tempPath() + QStringLiteral("/tarvion-bench-camino-mantencion");
    CarpetaDatos::AsignaServidor(mantencion, url);
    CarpetaDatos& base = CarpetaDatos::De(mantencion);
    QSqlQuery q = base.Ejecuta(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), {nombre});
    const bool existe = q.next();
    q.finish();
    if (!existe)
        base.Ejecuta(QStringLiteral("CREATE DATABASE %1").arg(CitaIdentificador(nombre)));
    return servidor_prueba::UrlDeBase(url, nombre);
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qgetenv("TARVION_SQLITE_SYNC").isEmpty())
        qputenv("TARVION_SQLITE_SYNC", "NORMAL");
    QApplication app(argc, argv);
    Mensajes::ActivaGuion(true);
    gRaiz = QDir::tempPath() + QStringLiteral("/tarvion-bench-camino");
    QString motor = QStringLiteral("ambos"), servidor;
    double anosServidor = 1;
    std::vector<char*> resto;
    for (int i = 0; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a.startsWith(QLatin1String("--anos=")))
            gAnos = a.mid(7).toDouble();
        else if (a.startsWith(QLatin1String("--anos-servidor=")))
            anosServidor = a.mid(16).toDouble();
        else if (a.startsWith(QLatin1String("--carpeta=")))
            gRaiz = a.mid(10);
        else if (a.startsWith(QLatin1String("--motor=")))
            motor = a.mid(8).toLower();
        else if (a.startsWith(QLatin1String("--servidor=")))
            servidor = a.mid(11);
        else
            resto.push_back(argv[i]);
    }
    if (const auto salida = servidor_prueba::CorreCadaMotor(motor))
        return *salida;
    int n = int(resto.size());
    benchmark::Initialize(&n, resto.data());
    servidor_prueba::ServidorPrueba prueba;
    QString servidorVacia;
    if (motor == QLatin1String("postgres")) {
        if (servidor.isEmpty())
            servidor = prueba.Inicia();
        if (servidor.isEmpty()) {
            std::fprintf(stderr, "No se pudo iniciar un servidor PostgreSQL de prueba (--servidor=URL para uno propio).\n");
            return 1;
        }
        gAnos = anosServidor;
        gRaiz += QStringLiteral("-servidor");
        // The local folders only name the server's databases: made anew each run.
        for (const QString& r : {gRaiz, gRaiz + QStringLiteral("-vacia")})
            QDir(r).removeRecursively();
        gServidorHistoria = BaseEnServidor(servidor, QStringLiteral("_historia"));
        servidorVacia = BaseEnServidor(servidor, QStringLiteral("_vacia"));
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
