// A station whose data server restarts while it runs: the sale that meets the
// server away is refused with words the cashier can act on and leaves nothing
// behind; the next sale of the same station process goes through on a
// connection made anew. The server here is a cluster of the test's own, so
// that stopping it touches no other test.
#include "camino.h"

#include "core/instalacion.h"
#include "platform/table.h"
#include "core/mesas.h"
#include "inventory/tfmnttraspbodega.h"
#include "payment/cierrepago.h"
#include "platform/database.h"
#include "platform/mensajes.h"
#include "support/orden_camino.h"
#include "tableservice/aperturamesa.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <functional>
#include <QThread>
#include <memory>
#include <csignal>
#include <unistd.h>

namespace {

// A throwaway PostgreSQL cluster on a Unix socket in a folder of its own
// (run as "nobody" when the tests run as root), stopped and started at will.
class ServidorPropio {
public:
    ServidorPropio() : carpeta_(QDir::tempPath() + QStringLiteral("/tarvion-reinicio-XXXXXX"))
    {
        const QStringList versiones = QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString& v : versiones)
            if (QFile::exists(QStringLiteral("/usr/lib/postgresql/%1/bin/initdb").arg(v)))
                bin_ = QStringLiteral("/usr/lib/postgresql/%1/bin").arg(v);
    }
    ~ServidorPropio() { Detiene(); }

    bool Disponible() const { return !bin_.isEmpty() && carpeta_.isValid(); }

    bool Crea()
    {
        QFile::setPermissions(carpeta_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                                   QFileDevice::ReadOther | QFileDevice::ExeOther |
                                                   QFileDevice::ReadGroup | QFileDevice::ExeGroup);
        if (::geteuid() == 0 && QProcess::execute(QStringLiteral("chown"), {QStringLiteral("nobody:"), carpeta_.path()}) != 0)
            return false;
        return Corre(QStringLiteral("initdb"), {QStringLiteral("-D"), Datos(), QStringLiteral("-U"), QStringLiteral("tarvion"),
                                                QStringLiteral("--auth=trust"), QStringLiteral("--encoding=UTF8"),
                                                QStringLiteral("--locale=C"), QStringLiteral("-N")}) &&
               Inicia();
    }
    bool Inicia()
    {
        return Corre(QStringLiteral("pg_ctl"),
                     {QStringLiteral("-D"), Datos(), QStringLiteral("-l"), carpeta_.path() + QStringLiteral("/servidor.log"),
                      QStringLiteral("-w"), QStringLiteral("-t"), QStringLiteral("60"), QStringLiteral("-o"),
                      QStringLiteral("-k %1 -c listen_addresses= -c fsync=off").arg(carpeta_.path()),
                      QStringLiteral("start")});
    }
    // As a crash or a pulled plug: sessions are cut, nothing is waited for.
    // Commits are written out before they are answered (the server's
    // default), so a sale confirmed just before the stop survives it.
    bool Detiene()
    {
        if (!QFile::exists(Datos() + QStringLiteral("/postmaster.pid")))
            return true;
        return Corre(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), Datos(), QStringLiteral("-m"), QStringLiteral("immediate"),
                                                QStringLiteral("-w"), QStringLiteral("stop")});
    }
    // For a while, every session of the program on the server is cut as soon
    // as it is seen (a server going down and up again, over and over); this
    // test's own sessions (psql) are left.
    void Tormenta(QProcess& p, int segundos)
    {
        p.start(bin_ + QStringLiteral("/psql"),
                {QStringLiteral("-h"), carpeta_.path(), QStringLiteral("-U"), QStringLiteral("tarvion"), QStringLiteral("-d"),
                 QStringLiteral("postgres"), QStringLiteral("-q"), QStringLiteral("-c"),
                 QStringLiteral("DO $$ DECLARE fin timestamptz := clock_timestamp() + interval '%1 s'; BEGIN "
                                "WHILE clock_timestamp() < fin LOOP "
                                "PERFORM pg_terminate_backend(pid) FROM pg_stat_activity "
                                "WHERE application_name = 'tarvion' AND pid <> pg_backend_pid(); "
                                "END LOOP; END $$")
                     .arg(segundos)});
    }
    // Statements of the test's own (psql, as a superuser), each run alone;
    // espera: till they end.
    // base: the database they run in (the station's is "postgres").
    void Psql(QProcess& p, const QStringList& sentencias, const QString& base = QStringLiteral("postgres"))
    {
        QStringList args{QStringLiteral("-h"), carpeta_.path(), QStringLiteral("-U"), QStringLiteral("tarvion"),
                         QStringLiteral("-d"), base, QStringLiteral("-q"), QStringLiteral("-A"), QStringLiteral("-t"),
                         QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1")};
        for (const QString& s : sentencias)
            args << QStringLiteral("-c") << s;
        p.start(bin_ + QStringLiteral("/psql"), args);
    }
    bool Psql(const QStringList& sentencias, const QString& base = QStringLiteral("postgres"))
    {
        QProcess p;
        Psql(p, sentencias, base);
        return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }
    // Commits are answered only once a synchronous standby has them, and
    // none exists: a commit is made and then waits, holding its answer.
    bool RetieneConfirmaciones(bool retiene, const QString& base = QStringLiteral("postgres"))
    {
        return Psql({retiene ? QStringLiteral("ALTER SYSTEM SET synchronous_standby_names = 'nadie'")
                             : QStringLiteral("ALTER SYSTEM RESET synchronous_standby_names"),
                     QStringLiteral("SELECT pg_reload_conf()"), QStringLiteral("SELECT pg_sleep(0.3)")},
                    base);
    }
    // A block that waits till a session of the program (programa: its
    // application_name) waits so (espera: the wait event, as
    // pg_stat_activity names it), and then does hecho with its pid in p.
    static QString AlEsperar(const QString& programa, const QString& espera, const QString& hecho = {})
    {
        return QStringLiteral("DO $$ DECLARE p int; fin timestamptz := clock_timestamp() + interval '60 s'; BEGIN "
                              "LOOP PERFORM pg_stat_clear_snapshot(); "
                              "SELECT pid INTO p FROM pg_stat_activity WHERE application_name = '%1' "
                              "AND wait_event = '%2' LIMIT 1; "
                              "EXIT WHEN p IS NOT NULL OR clock_timestamp() > fin; PERFORM pg_sleep(0.02); END LOOP; "
                              "IF p IS NULL THEN RAISE EXCEPTION 'nadie espero'; END IF; %3 END $$")
            .arg(programa, espera, hecho);
    }
    // Once a session of the program waits so, it is cut; then commits are
    // answered again.
    void CortaAlEsperar(QProcess& p, const QString& espera)
    {
        Psql(p, {AlEsperar(QStringLiteral("tarvion"), espera, QStringLiteral("PERFORM pg_terminate_backend(p);")),
                 QStringLiteral("ALTER SYSTEM RESET synchronous_standby_names"),
                 QStringLiteral("SELECT pg_reload_conf()")});
    }
    // A session of that program waiting so is killed as a crash kills it:
    // the server starts over, every session cut, without a stop.
    bool MataSesion(const QString& programa, const QString& espera, const QString& base)
    {
        QProcess p;
        Psql(p, {QStringLiteral("SELECT pid FROM pg_stat_activity WHERE application_name = '%1' AND wait_event = '%2' "
                                "LIMIT 1")
                     .arg(programa, espera)},
             base);
        if (!p.waitForFinished(60000) || p.exitCode() != 0)
            return false;
        const int pid = p.readAllStandardOutput().trimmed().toInt();
        return pid > 0 && ::kill(pid, SIGKILL) == 0;
    }
    // Till the server takes sessions again (a minute at most).
    bool Responde(const QString& base)
    {
        QElapsedTimer reloj;
        reloj.start();
        while (!Psql({QStringLiteral("SELECT 1")}, base)) {
            if (reloj.elapsed() > 60000)
                return false;
            QThread::msleep(100);
        }
        return true;
    }
    QString Url() const
    {
        return QStringLiteral("postgresql://tarvion@%1/postgres").arg(QString(carpeta_.path()).replace(u'/', QStringLiteral("%2F")));
    }

private:
    QString Datos() const { return carpeta_.path() + QStringLiteral("/datos"); }
    bool Corre(const QString& programa, const QStringList& argumentos)
    {
        QProcess p;
        if (::geteuid() == 0)
            p.start(QStringLiteral("runuser"), QStringList{QStringLiteral("-u"), QStringLiteral("nobody"), QStringLiteral("--"),
                                                           bin_ + u'/' + programa} + argumentos);
        else
            p.start(bin_ + u'/' + programa, argumentos);
        return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    QTemporaryDir carpeta_;
    QString bin_;
};

// The message a step that must be refused throws; a failure when it goes through.
QString MensajeAlRechazar(const std::function<void()>& paso, const char* siPasa)
{
    try {
        paso();
        ADD_FAILURE() << siPasa;
    } catch (const EDatabaseError& e) {
        return e.mensaje();
    }
    return {};
}

class ServidorReinicia : public PruebaCamino {
protected:
    // The test's own server, when the tables are on a server and its
    // programs are on this machine.
    void SetUp() override
    {
        PruebaCamino::SetUp();
        if (!PruebaEnServidor())
            GTEST_SKIP() << "a data server's behaviour: run with the tables on a server";
        servidor_ = std::make_unique<ServidorPropio>();
        if (!servidor_->Disponible())
            GTEST_SKIP() << "no PostgreSQL server programs on this machine";
        ASSERT_TRUE(servidor_->Crea());
    }
    void TearDown() override
    {
        // The station's folder is let go before its server stops.
        if (!carpetaPropia_.isEmpty()) {
            LiberaDt1();
            CarpetaDatos::Cierra(carpetaPropia_);
            CarpetaDatos::AsignaServidor(carpetaPropia_, {});
        }
        servidor_.reset();
        PruebaCamino::TearDown();
    }
    std::unique_ptr<ServidorPropio> servidor_;
    QString carpetaPropia_;   // the data folder of EstacionPropia

    // The demo installation on the test's own server, as this process's
    // station, with the cashier's register open.
    Instalacion EstacionPropia(const ServidorPropio& servidor)
    {
        LiberaDt1();
        const QString raiz = Raiz() + QStringLiteral("/propia");
        const Instalacion ins = CreaInstalacion(raiz, QStringLiteral("1111"), true, servidor.Url());
        carpetaPropia_ = ins.carpetaDatos;
        PathPrograma = ins.carpetaPrograma;
        PathDatos = ins.carpetaDatos;
        PathDbfs = ins.carpetaDatos;
        PathTemporal = ins.carpetaPrograma + QStringLiteral("/PraloTmp");
        CreaDt1();
        AbreCajaCamino();
        CajaActual = QStringLiteral("3");
        CodigoUsuario = QStringLiteral("3");
        IVA = QStringLiteral("19");
        ImpBolPto = raiz + QStringLiteral("/dte");
        QDir().mkpath(ImpBolPto);
        return ins;
    }
    // Another session's commit, made and waiting for its answer, holds the
    // lock every commit that notifies takes: the station's next commit waits
    // behind it before it is made.
    // base: the database the other session works in.
    void RetieneTrasOtraConfirmacion(QProcess& otra, const QString& base = QStringLiteral("postgres"))
    {
        ServidorPropio& servidor = *servidor_;
        ASSERT_TRUE(servidor.Psql({QStringLiteral("CREATE SCHEMA IF NOT EXISTS prueba"),
                                   QStringLiteral("CREATE TABLE IF NOT EXISTS prueba.x (a int)")},
                                  base));
        ASSERT_TRUE(servidor.RetieneConfirmaciones(true, base));
        servidor.Psql(otra,
                      {QStringLiteral("BEGIN; INSERT INTO prueba.x VALUES (1); SELECT pg_notify('tv_cambios', ''); "
                                      "COMMIT;")},
                      base);
        ASSERT_TRUE(servidor.Psql({ServidorPropio::AlEsperar(QStringLiteral("psql"), QStringLiteral("SyncRep"))}, base))
            << otra.readAllStandardError().toStdString();
    }
    // Opens the table, saves the order on it and charges it in cash with a
    // receipt, as the station's screens do; the table is left paid.
    void Vende(const QString& mesa)
    {
        ASSERT_EQ(AbreMesa(QStringLiteral("1"), mesa, QStringLiteral("4"), 2), ResultadoApertura::Abierta);
        GrabaOrden(mesa);
        Cobra(mesa);
    }
    // The lines of the order GrabaOrden saves.
    static int LineasOrden()
    {
        TTable t;
        t.DatabaseName = PathTemporal;
        t.TableName = GeneraTempPlato(QStringLiteral("TempCuenta"), PathTemporal);
        t.Open();
        LlenaOrdenCamino(t);
        const int n = t.RecordCount();
        t.Close();
        CarpetaDatos::De(PathTemporal).EliminaTabla(QStringLiteral("TempCuenta"));
        return n;
    }
    void GrabaOrden(const QString& mesa)
    {
        TTable lineas;
        lineas.DatabaseName = PathTemporal;
        lineas.TableName = GeneraTempPlato(QStringLiteral("TempPlato"), PathTemporal);
        lineas.Open();
        LlenaOrdenCamino(lineas);
        GrabaComandaMesa(lineas, QStringLiteral("1"), mesa, QStringLiteral("0"), QString(), QStringLiteral("0"));
        lineas.Close();
        CarpetaDatos::De(PathTemporal).EliminaTabla(QStringLiteral("TempPlato"));
    }
    void Cobra(const QString& mesa)
    {
        SalonActual = QStringLiteral("1");
        MesaActual = mesa;
        ASSERT_TRUE(UbicaMesaActual());
        FolioVenta = Dt1->TMesas.FieldByName(QStringLiteral("FolioCierre")).AsString();
        CursorPropio comanda(PathDatos, QStringLiteral("Comanda"), QStringLiteral("Salon;Numero;Codigo;Secuencia"));
        comanda.tabla.SetRange({SalonActual, MesaActual});
        TipoVentaPago = QStringLiteral("3");
        CuentaSeparada = QStringLiteral("0");
        MontoDescuento = 0;
        DebitoEfe = double(kTotalOrdenCamino);
        DebitoChe = DebitoTar = DebitoDeb = DebitoOtd = DebitoRst = 0;
        DetallePago = QStringLiteral("01:%1:").arg(kTotalOrdenCamino);
        VentaBoleta venta;
        venta.aPago = QString::number(kTotalOrdenCamino);
        venta.totalBruto = double(kTotalOrdenCamino);
        venta.tipoDescuento = QStringLiteral("($)");
        venta.montoPagado = double(kTotalOrdenCamino);
        venta.lineas = &Dt1->TComanda;
        venta.documento = &comanda.tabla;
        EmiteBoletaVenta(venta);
    }
};

TEST_F(ServidorReinicia, LaEstacionVuelveAVenderTrasElReinicioDelServidor)
{
    ServidorPropio& servidor = *servidor_;
    // This test's station, on its own server.
    EstacionPropia(servidor);

    Vende(QStringLiteral("01"));
    ASSERT_FALSE(HasFatalFailure());
    const QString boletaTrasPrimera = Parametro(QStringLiteral("Boleta"));

    // The server goes away: the sale is refused, in words that name the
    // server and what to do, never the driver's text or a statement.
    ASSERT_TRUE(servidor.Detiene());
    const QString mensaje =
        MensajeAlRechazar([&] { Vende(QStringLiteral("02")); }, "a sale went through with the server stopped");
    EXPECT_TRUE(mensaje.startsWith(QStringLiteral("No se puede conectar con el servidor de datos")) ||
                mensaje.startsWith(QStringLiteral("Se perdio la conexion con el servidor de datos")))
        << mensaje.toStdString();
    EXPECT_TRUE(mensaje.contains(QStringLiteral("vuelva a intentar"))) << mensaje.toStdString();
    for (const char* no : {"BEGIN", "SELECT", "INSERT", "UPDATE", "[", "QPSQL", "server closed"})
        EXPECT_FALSE(mensaje.contains(QLatin1String(no), Qt::CaseInsensitive)) << no << ": " << mensaje.toStdString();

    QThread::sleep(3);
    ASSERT_TRUE(servidor.Inicia());

    // Back: the same process sells again, and nothing of the refused sale is
    // anywhere.
    Vende(QStringLiteral("03"));
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(EstadoMesa(QStringLiteral("02")), QStringLiteral("0"));
    EXPECT_EQ(Cuenta(QStringLiteral("Comanda")), 0);
    EXPECT_EQ(Cuenta(QStringLiteral("CierCmd")), 2);
    EXPECT_EQ(Cuenta(QStringLiteral("Facturas")), 2);
    EXPECT_EQ(EnteroTexto(Parametro(QStringLiteral("Boleta"))), EnteroTexto(boletaTrasPrimera) + 1);
    EXPECT_EQ(EnteroTexto(CampoCaja(QStringLiteral("VentaDia"))), 2 * kTotalOrdenCamino);

}

// The server made the commit, and the connection went before its answer
// came: the station asks the server, once it is back, what became of the
// transaction, and goes on as saved. The order, the charge and a stock
// transfer are there once, as a station that sent them again would have
// doubled them.
TEST_F(ServidorReinicia, UnaConfirmacionSinRespuestaQueElServidorHizoQuedaHechaUnaVez)
{
    ServidorPropio& servidor = *servidor_;
    const Instalacion ins = EstacionPropia(servidor);
    ASSERT_EQ(AbreMesa(QStringLiteral("1"), QStringLiteral("05"), QStringLiteral("4"), 2), ResultadoApertura::Abierta);
    const int lineasOrden = LineasOrden();

    const auto retenida = [&](const std::function<void()>& paso) {
        ASSERT_TRUE(servidor.RetieneConfirmaciones(true));
        QProcess corte;
        servidor.CortaAlEsperar(corte, QStringLiteral("SyncRep"));
        ASSERT_TRUE(corte.waitForStarted(10000));
        try {
            paso();
        } catch (const EDatabaseError& e) {
            ADD_FAILURE() << "a saved operation was reported as: " << e.mensaje().toStdString();
        }
        EXPECT_TRUE(corte.waitForFinished(60000));
        EXPECT_EQ(corte.exitCode(), 0) << corte.readAllStandardError().toStdString();
    };
    retenida([&] { GrabaOrden(QStringLiteral("05")); });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Cuenta(QStringLiteral("Comanda")), lineasOrden);

    retenida([&] { Cobra(QStringLiteral("05")); });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Cuenta(QStringLiteral("Facturas")), 1);
    EXPECT_EQ(Cuenta(QStringLiteral("Comanda")), 0);
    EXPECT_EQ(EnteroTexto(CampoCaja(QStringLiteral("VentaDia"))), kTotalOrdenCamino);

    // A bottle of the raw materials to the kitchen, typed and pressed on the
    // transfer screen: its lines, the stock of both rooms and the kardex
    // move once, and the screen shows it saved.
    const QString articulo = QStringLiteral("ART001");
    const auto existencia = [&](const QString& tabla) {
        const QString v = Campo(tabla, QStringLiteral("Codigo"), {articulo}, QStringLiteral("EquivDet"));
        return v == QStringLiteral("<no existe>") ? 0.0 : NumeroTexto(v, 3);
    };
    const double factor = NumeroTexto(Campo(QStringLiteral("Inventario"), QStringLiteral("Codigo"), {articulo},
                                            QStringLiteral("FactorCnv")),
                                      3);
    ASSERT_GT(factor, 0);
    const double enMateriasPrimas = existencia(QStringLiteral("Inventario"));
    const double enCocina = existencia(QStringLiteral("InventCocina"));
    const double salidasAntes = SalidasKardex(articulo);
    const int kardexAntes = Cuenta(QStringLiteral("Kardex"));
    TFMntTraspBodega traspaso(nullptr);
    traspaso.FormActivate();
    traspaso.EdOrigen->setText(QStringLiteral("0"));
    traspaso.ValidaBodega(true);
    traspaso.EdDestino->setText(QStringLiteral("1"));
    traspaso.ValidaBodega(false);
    traspaso.EdNota->setText(QStringLiteral("REPOSICION"));
    traspaso.AgregaLinea();
    traspaso.CargaArticulo(articulo);
    traspaso.FijaCantidad(QStringLiteral("1"));
    Mensajes::LimpiaGuion();
    retenida([&] { traspaso.BitTraspasa->click(); });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(Mensajes::TextosMostrados().isEmpty()) << Mensajes::TextosMostrados().join(u'|').toStdString();
    EXPECT_EQ(Cuenta(QStringLiteral("TraspBodega")), 1);
    EXPECT_DOUBLE_EQ(existencia(QStringLiteral("Inventario")), enMateriasPrimas - factor);
    EXPECT_DOUBLE_EQ(existencia(QStringLiteral("InventCocina")), enCocina + factor);
    EXPECT_EQ(Cuenta(QStringLiteral("Kardex")), kardexAntes + 1);
    EXPECT_DOUBLE_EQ(SalidasKardex(articulo), salidasAntes + factor);
    EXPECT_EQ(traspaso.Temporal().RecordCount(), 0);
    EXPECT_EQ(traspaso.TempCabe().RecordCount(), 1);

    // What the server said is kept for whoever looks into it.
    QFile log(ins.carpetaPrograma + QStringLiteral("/LOGERROR.TXT"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("quedo grabada"));

}

// The connection went while the commit waited before it was made (here,
// behind another session's commit that holds the notices' lock): the server
// tells the transaction was not made; the station says so, and the order
// sent again is saved once.
TEST_F(ServidorReinicia, UnaConfirmacionSinRespuestaQueElServidorNoHizoSePuedeRepetir)
{
    ServidorPropio& servidor = *servidor_;
    EstacionPropia(servidor);
    ASSERT_EQ(AbreMesa(QStringLiteral("1"), QStringLiteral("05"), QStringLiteral("4"), 2), ResultadoApertura::Abierta);
    const int lineasAntes = Cuenta(QStringLiteral("Comanda"));

    QProcess otra;
    RetieneTrasOtraConfirmacion(otra);
    ASSERT_FALSE(HasFatalFailure());
    QProcess corte;
    servidor.CortaAlEsperar(corte, QStringLiteral("object"));
    const QString mensaje = MensajeAlRechazar([&] { GrabaOrden(QStringLiteral("05")); },
                                              "an order the server did not save was reported saved");
    EXPECT_TRUE(corte.waitForFinished(60000));
    EXPECT_TRUE(otra.waitForFinished(60000));
    EXPECT_TRUE(mensaje.contains(QStringLiteral("no se grabo"))) << mensaje.toStdString();
    EXPECT_TRUE(mensaje.contains(QStringLiteral("vuelva a intentar"))) << mensaje.toStdString();
    EXPECT_EQ(Cuenta(QStringLiteral("Comanda")), lineasAntes);

    // Sent again, as the message says: saved once.
    GrabaOrden(QStringLiteral("05"));
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Cuenta(QStringLiteral("Comanda")), lineasAntes + LineasOrden());
    Cobra(QStringLiteral("05"));
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Cuenta(QStringLiteral("Facturas")), 1);
    EXPECT_EQ(EnteroTexto(CampoCaja(QStringLiteral("VentaDia"))), kTotalOrdenCamino);

}

// The server went down as in a crash (stopped at once, or one of its
// processes killed, which makes it start over without a stop) while the
// station's commit waited before it was made, and came back while the
// station was still asking: ids the lost log had given are given again, and
// the station's may now be another's commit. The station says the order was
// not saved, and the order sent again is saved once.
TEST_F(ServidorReinicia, UnaConfirmacionPerdidaEnUnaCaidaDelServidorNoSeGraboYSePuedeRepetir)
{
    ServidorPropio& servidor = *servidor_;
    EstacionPropia(servidor);
    // What a transaction writes before its commit stays in the server's
    // memory till another's commit writes the log out (no whole pages copied
    // into it, no background writer for a while): the crash loses it, with
    // the id the transaction had.
    const QString otraBase = QStringLiteral("template1");
    ASSERT_TRUE(servidor.Psql({QStringLiteral("ALTER SYSTEM SET full_page_writes = off"),
                               QStringLiteral("ALTER SYSTEM SET wal_writer_delay = '10s'"),
                               QStringLiteral("SELECT pg_reload_conf()")},
                              otraBase));
    const struct {
        const char* mesa;
        bool matando;   // a process of the server killed, else an immediate stop
    } caidas[] = {{"05", false}, {"06", true}};
    for (const auto& caida : caidas) {
        SCOPED_TRACE(caida.matando ? "kill -9" : "immediate stop");
        const QString mesa = QLatin1String(caida.mesa);
        ASSERT_EQ(AbreMesa(QStringLiteral("1"), mesa, QStringLiteral("4"), 2), ResultadoApertura::Abierta);
        const int lineasAntes = Cuenta(QStringLiteral("Comanda"));
        // The station's database takes no new sessions, so that after the
        // crash the station asks only once the ids are given again; its own
        // session stays.
        ASSERT_TRUE(servidor.Psql({QStringLiteral("ALTER DATABASE postgres ALLOW_CONNECTIONS false")}, otraBase));
        QProcess otra;
        RetieneTrasOtraConfirmacion(otra, otraBase);
        ASSERT_FALSE(HasFatalFailure());
        // While the station's commit waits the server goes down and comes
        // back; commits are answered again, a run of transactions takes the
        // ids the crash freed, and the station may come back.
        QStringList fallas;
        std::unique_ptr<QThread> hilo(QThread::create([&] {
            if (!servidor.Psql({ServidorPropio::AlEsperar(QStringLiteral("tarvion"), QStringLiteral("object"))},
                               otraBase))
                fallas << QStringLiteral("la estacion no espero su confirmacion");
            if (caida.matando) {
                if (!servidor.MataSesion(QStringLiteral("psql"), QStringLiteral("SyncRep"), otraBase))
                    fallas << QStringLiteral("no se mato el proceso");
            } else {
                if (!servidor.Detiene())
                    fallas << QStringLiteral("no se detuvo");
                QThread::msleep(500);
                if (!servidor.Inicia())
                    fallas << QStringLiteral("no volvio");
            }
            if (!servidor.Responde(otraBase))
                fallas << QStringLiteral("no respondio");
            if (!servidor.Psql({QStringLiteral("SET synchronous_commit = local"),
                                QStringLiteral("ALTER SYSTEM RESET synchronous_standby_names"),
                                QStringLiteral("SELECT pg_reload_conf()"),
                                QStringLiteral("DO $$ BEGIN FOR i IN 1..50 LOOP PERFORM pg_current_xact_id(); "
                                               "COMMIT; END LOOP; END $$"),
                                QStringLiteral("ALTER DATABASE postgres ALLOW_CONNECTIONS true")},
                               otraBase))
                fallas << QStringLiteral("no se dieron los numeros de nuevo");
        }));
        hilo->start();
        const QString mensaje =
            MensajeAlRechazar([&] { GrabaOrden(mesa); }, "an order lost with the server's crash was reported saved");
        EXPECT_TRUE(hilo->wait(120000));
        EXPECT_TRUE(fallas.isEmpty()) << fallas.join(u'|').toStdString();
        otra.waitForFinished(60000);
        EXPECT_TRUE(mensaje.contains(QStringLiteral("no se grabo"))) << mensaje.toStdString();
        EXPECT_TRUE(mensaje.contains(QStringLiteral("vuelva a intentar"))) << mensaje.toStdString();
        EXPECT_EQ(Cuenta(QStringLiteral("Comanda")), lineasAntes);

        // Sent again, as the message says: saved once.
        GrabaOrden(mesa);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(Cuenta(QStringLiteral("Comanda")), lineasAntes + LineasOrden());
    }

}

// Four stations save orders while the server goes down again and again: at
// any moment, with a commit made and its answer held, and with that station's
// server process killed. Each station sends again what it was told was not
// saved, as the user would. Every order a station counted saved is there
// once, none is there twice, and none it did not count saved is there.
TEST_F(ServidorReinicia, CuatroEstacionesNoGrabanNadaDosVecesAunqueElServidorCaiga)
{
    ServidorPropio& servidor = *servidor_;
    const Instalacion ins = EstacionPropia(servidor);
    const QStringList mesas = {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("04")};
    QList<QStringList> argumentos;
    for (const QString& mesa : mesas) {
        ASSERT_EQ(AbreMesa(QStringLiteral("1"), mesa, QStringLiteral("4"), 2), ResultadoApertura::Abierta);
        argumentos << QStringList{QStringLiteral("reintenta"), ins.carpetaPrograma, ins.carpetaDatos,
                                  QStringLiteral("1"), mesa};
    }
    auto estaciones = ArrancaEstaciones(argumentos);
    ASSERT_EQ(estaciones.size(), 4u);
    std::vector<QByteArray> salidas(estaciones.size());
    QStringList prefijos;   // of the codes each station gives its orders
    for (const auto& p : estaciones)
        prefijos << QStringLiteral("W%1-").arg(p->processId());
    // Till every station has saved that many more orders (a minute at most).
    const auto avanzan = [&](int mas) {
        std::vector<int> desde;
        for (const QByteArray& s : salidas)
            desde.push_back(s.count("GRABADA"));
        QElapsedTimer reloj;
        reloj.start();
        for (;;) {
            bool todas = true;
            for (size_t i = 0; i < estaciones.size(); ++i) {
                estaciones[i]->waitForReadyRead(20);
                salidas[i] += estaciones[i]->readAllStandardOutput();
                todas &= salidas[i].count("GRABADA") >= desde[i] + mas;
            }
            if (todas)
                return true;
            if (reloj.elapsed() > 60000)
                return false;
        }
    };
    const auto retenida = [&] {
        return servidor.RetieneConfirmaciones(true) &&
               servidor.Psql({ServidorPropio::AlEsperar(QStringLiteral("tarvion"), QStringLiteral("SyncRep"))});
    };
    const auto vuelve = [&](int pausa) {
        QThread::msleep(pausa);
        return servidor.Inicia() && servidor.RetieneConfirmaciones(false);
    };
    SueltaEstaciones(ins.carpetaDatos);
    ASSERT_TRUE(avanzan(3));
    // Stopped at any moment, for longer than a station tries to connect
    // again on its own: what the stations were doing is refused, and sent
    // again.
    ASSERT_TRUE(servidor.Detiene());
    ASSERT_TRUE(vuelve(3000));
    ASSERT_TRUE(avanzan(3));
    // Stopped with a commit made and its answer held.
    ASSERT_TRUE(retenida());
    ASSERT_TRUE(servidor.Detiene());
    ASSERT_TRUE(vuelve(500));
    ASSERT_TRUE(avanzan(3));
    // The process of the station whose commit waits for its answer killed.
    ASSERT_TRUE(retenida());
    ASSERT_TRUE(servidor.MataSesion(QStringLiteral("tarvion"), QStringLiteral("SyncRep"), QStringLiteral("postgres")));
    ASSERT_TRUE(servidor.Responde(QStringLiteral("postgres")));
    ASSERT_TRUE(servidor.RetieneConfirmaciones(false));
    ASSERT_TRUE(avanzan(3));

    QFile fin(ins.carpetaDatos + QStringLiteral("/fin"));
    ASSERT_TRUE(fin.open(QIODevice::WriteOnly));
    fin.close();
    QSet<QString> grabadas, dudosas;
    int reintentos = 0;
    for (size_t i = 0; i < estaciones.size(); ++i) {
        QProcess& p = *estaciones[i];
        EXPECT_TRUE(p.waitForFinished(90000));
        salidas[i] += p.readAllStandardOutput();
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        for (const QByteArray& l : salidas[i].split('\n')) {
            const QList<QByteArray> v = l.split(' ');
            if (v.size() < 2)
                continue;
            const QString codigo = prefijos[int(i)] + QString::fromLatin1(v[1]);
            if (v[0] == "GRABADA")
                grabadas << codigo;
            else if (v[0] == "DUDA")
                dudosas << codigo;
            else if (v[0] == "REINTENTO")
                ++reintentos;
            else
                ADD_FAILURE() << l.toStdString();
        }
    }
    // The stops met the stations: orders were sent again.
    EXPECT_GT(reintentos, 0);
    // An order sent twice is a second row of its code, or the same row with
    // the quantity doubled.
    QHash<QString, double> veces;
    {
        CursorPropio comanda(PathDatos, QStringLiteral("Comanda"), QStringLiteral("Salon;Numero;Codigo;Secuencia"));
        for (comanda.tabla.First(); !comanda.tabla.Eof(); comanda.tabla.Next())
            veces[comanda.tabla.FieldByName(QStringLiteral("Codigo")).AsString().trimmed()] +=
                NumeroTexto(comanda.tabla.FieldByName(QStringLiteral("Cantidad")).AsString(), 3);
    }
    for (const QString& c : grabadas)
        EXPECT_EQ(veces.value(c), 1) << c.toStdString();
    for (auto it = veces.cbegin(); it != veces.cend(); ++it) {
        EXPECT_LE(it.value(), 1) << it.key().toStdString();
        EXPECT_TRUE(grabadas.contains(it.key()) || dudosas.contains(it.key())) << it.key().toStdString();
    }
    // The commits whose answers were held were found saved.
    QFile log(ins.carpetaPrograma + QStringLiteral("/LOGERROR.TXT"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_GE(log.readAll().count("quedo grabada"), 2);

}

// Sessions cut again and again while the station reads its tables: reads go
// on through connections made anew, whatever meets a cut it cannot get over
// says, in Spanish, that the server is away and what to do, never what the
// driver said or a statement (those go to LOGERROR.TXT); and once the cuts
// end the same process sells again.
TEST_F(ServidorReinicia, CortesRepetidosNoMuestranTextoDelDriver)
{
    ServidorPropio& servidor = *servidor_;
    const Instalacion ins = EstacionPropia(servidor);

    QProcess tormenta;
    servidor.Tormenta(tormenta, 4);
    ASSERT_TRUE(tormenta.waitForStarted(10000));
    QStringList mensajes;
    int lecturas = 0;
    QElapsedTimer reloj;
    reloj.start();
    while (reloj.elapsed() < 4000) {
        try {
            // What the table map reads on each refresh, and a sale's first read.
            Dt1->TMesas.Refresh();
            for (Dt1->TMesas.First(); !Dt1->TMesas.Eof(); Dt1->TMesas.Next())
                Dt1->TMesas.FieldByName(QStringLiteral("Estado")).AsString();
            CursorPropio comanda(PathDatos, QStringLiteral("Comanda"), QStringLiteral("Salon;Numero;Codigo;Secuencia"));
            comanda.tabla.First();
            ++lecturas;
        } catch (const EDatabaseError& e) {
            mensajes << e.mensaje();
        }
        QThread::msleep(2);
    }
    EXPECT_TRUE(tormenta.waitForFinished(20000));
    EXPECT_GT(lecturas, 0) << mensajes.join("|").toStdString();
    mensajes.removeDuplicates();
    for (const QString& m : mensajes) {
        EXPECT_TRUE(m.startsWith(QStringLiteral("No se puede conectar con el servidor de datos")) ||
                    m.startsWith(QStringLiteral("Se perdio la conexion con el servidor de datos")))
            << m.toStdString();
        for (const char* no : {"SELECT", "[", "QPSQL", "server closed", "terminating", "connection to server"})
            EXPECT_FALSE(m.contains(QLatin1String(no), Qt::CaseInsensitive)) << no << ": " << m.toStdString();
    }
    // What the driver said is kept for whoever looks into a failure.
    QFile log(ins.carpetaPrograma + QStringLiteral("/LOGERROR.TXT"));
    if (!mensajes.isEmpty() && log.open(QIODevice::ReadOnly)) {
        EXPECT_TRUE(log.readAll().contains("Servidor de datos"));
    }

    // The cuts are over: the same process sells again.
    QThread::sleep(2);
    Vende(QStringLiteral("04"));
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Cuenta(QStringLiteral("Facturas")), 1);

}

}  // namespace
