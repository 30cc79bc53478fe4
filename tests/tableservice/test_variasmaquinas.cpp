// Stations of several machines on one data folder: each station a program
// folder of its own whose settings name where the folder's tables are (on a
// server run, the same server for both).
#include "core/datos.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/instalacion.h"
#include "core/mesas.h"
#include "core/tablas.h"
#include "platform/database.h"
#include "platform/table.h"
#include "support/entorno.h"
#include "tableservice/aperturamesa.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <csignal>
#include <memory>
#include <vector>

namespace {

// How long the table layer waits for a lock before it gives up.
constexpr int kLimiteEsperaMs = 15000;

class VariasMaquinas : public PruebaInstalada {
protected:
    // Another station's program folder: only its settings, naming the data
    // folder's server as this station's do.
    QString OtroPrograma()
    {
        const QString otro = Raiz() + "/programa2";
        EXPECT_TRUE(QDir().mkpath(otro));
        QFile::copy(DirPrograma() + "/tarvion.ini", otro + "/tarvion.ini");
        return otro;
    }

    // A station started on a program folder: the server comes from its
    // settings alone, not from the test's list.
    std::unique_ptr<QProcess> Estacion(const QStringList& argumentos)
    {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.remove("TARVION_PRUEBA_CARPETAS_SERVIDOR");
        p->setProcessEnvironment(entorno);
        p->start(ProgramaTrabajador(), argumentos);
        EXPECT_TRUE(p->waitForStarted(30000));
        return p;
    }

    static QByteArray Linea(QProcess& p)
    {
        while (!p.canReadLine())
            if (!p.waitForReadyRead(60000))
                return {};
        return p.readLine().trimmed();
    }

    QString Folio()
    {
        TTable p;
        p.DatabaseName = PathDatos;
        p.TableName = "PGenerales";
        p.Open();
        p.First();
        return p.FieldByName("Folio").AsString();
    }
};

TEST_F(VariasMaquinas, DosEstacionesAbriendoMesasALaVezTomanFoliosDistintos)
{
    Dt1->TPGenerales.First();
    Dt1->TPGenerales.Edit();
    Dt1->TPGenerales.FieldByName("Folio") = "700";
    Dt1->TPGenerales.Post();
    constexpr int kVeces = 25;   // two tables each, both stations: a hundred openings
    const QStringList programas{DirPrograma(), OtroPrograma()};
    const QStringList mesas{"06;07", "08;09"};
    std::vector<std::unique_ptr<QProcess>> estaciones;
    for (int i = 0; i < 2; ++i) {
        estaciones.push_back(
            Estacion({"abremesas", programas[i], DirDatos(), "1", mesas[i], QString::number(kVeces)}));
        ASSERT_EQ(Linea(*estaciones.back()), "LISTO") << estaciones.back()->readAllStandardError().toStdString();
    }
    QFile ya(DirDatos() + "/ya");
    ASSERT_TRUE(ya.open(QIODevice::WriteOnly));
    ya.close();

    QStringList folios;
    for (auto& p : estaciones) {
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        folios += QString::fromLatin1(p->readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    }
    ASSERT_EQ(folios.size(), 4 * kVeces);
    EXPECT_EQ(QSet<QString>(folios.begin(), folios.end()).size(), folios.size()) << folios.join(",").toStdString();
    EXPECT_EQ(Folio(), QString::number(700 + 4 * kVeces));
}

TEST_F(VariasMaquinas, UnaTablaTomadaEnFormaExclusivaSeNiegaAOtraEstacionSinEsperar)
{
    TTable comentar;
    AbreTabla(&comentar, "Comentar", PathDatos, 1);
    // The layer's own refusal, as this station gets it.
    QString esperado;
    try {
        TTable otra;
        AbreTabla(&otra, "Comentar", PathDatos, 0);
        FAIL() << "la tabla exclusiva se abrio dos veces";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.tipo(), EDatabaseError::Tipo::TablaBloqueada);
        esperado = e.mensaje();
    }

    const QString otroPrograma = OtroPrograma();
    auto p = Estacion({"abretabla", otroPrograma, DirDatos(), "Comentar"});
    ASSERT_TRUE(p->waitForFinished(60000));
    ASSERT_EQ(p->exitCode(), 3) << p->readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(Linea(*p)), esperado);
    const int ms = Linea(*p).toInt();
    EXPECT_LT(ms, kLimiteEsperaMs);

    // Released, the other station opens it.
    comentar.Close();
    p = Estacion({"abretabla", otroPrograma, DirDatos(), "Comentar"});
    ASSERT_TRUE(p->waitForFinished(60000));
    EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardOutput().toStdString();
}

TEST_F(VariasMaquinas, UnaEstacionMuertaGrabandoUnPedidoNoLoDejaAMedias)
{
    SalonActual = "1";
    MesaActual = "05";
    ASSERT_EQ(AbreMesa("1", "05", "4", 2), ResultadoApertura::Abierta);
    constexpr int kLineas = 4;
    auto p = Estacion({"grabacomanda", OtroPrograma(), DirDatos(), "1", "05", "1000", QString::number(kLineas)});
    const QString prefijo = QStringLiteral("W%1-").arg(p->processId());
    // Killed while it keeps saving: almost all its time is inside an order.
    for (QByteArray l; l != "GRABADA 2";) {
        l = Linea(*p);
        ASSERT_FALSE(l.isEmpty()) << p->readAllStandardError().toStdString();
    }
    ::kill(pid_t(p->processId()), SIGKILL);
    p->waitForFinished(10000);

    // The next station writes at once: its own order.
    TTable lineas;
    lineas.DatabaseName = PathTemporal;
    lineas.TableName = GeneraTempPlato("TempPlato", PathTemporal);
    lineas.Open();
    lineas.Insert();
    lineas.FieldByName("Loaded") = "2";
    lineas.FieldByName("Menu") = "2";
    lineas.FieldByName("Secuencia") = 1;
    lineas.FieldByName("Codigo") = "PROPIA";
    lineas.FieldByName("Cantidad") = "1";
    lineas.FieldByName("Consumo") = "500";
    lineas.Post();
    QElapsedTimer reloj;
    reloj.start();
    GrabaComandaMesa(lineas, "1", "05", "0", "0", "0");
    EXPECT_LT(reloj.elapsed(), kLimiteEsperaMs);

    // Every order of the dead station is there whole, or not at all.
    QMap<int, int> porPedido;
    bool propia = false;
    QSqlQuery q = CarpetaDatos::De(DirDatos()).Ejecuta("SELECT Codigo FROM Comanda WHERE Salon=? AND Numero=?",
                                                       {"1", "05"});
    while (q.next()) {
        const QString codigo = q.value(0).toString().trimmed();
        propia |= codigo == "PROPIA";
        if (codigo.startsWith(prefijo))
            ++porPedido[codigo.mid(prefijo.size()).section('-', 0, 0).toInt()];
    }
    EXPECT_TRUE(propia);
    ASSERT_GE(porPedido.size(), 3);
    int siguiente = 0;
    for (auto it = porPedido.cbegin(); it != porPedido.cend(); ++it) {
        EXPECT_EQ(it.key(), siguiente++);   // no order missing before the last
        EXPECT_EQ(it.value(), kLineas) << "pedido " << it.key();
    }
}

// The demo builder on SQLite and on the server: the same rows in every table.
class ConstructorEnAmbosMotores : public PruebaTarvion {};

QStringList Filas(const QString& carpeta, const QString& tabla, QStringList& campos)
{
    TTable t;
    t.DatabaseName = carpeta;
    t.TableName = tabla;
    t.Open();
    campos.clear();
    for (const TFieldDef& f : t.FieldDefs())
        campos << QStringLiteral("%1:%2:%3").arg(f.nombre).arg(char(f.tipo)).arg(f.tamano);
    QStringList filas;
    for (t.First(); !t.Eof(); t.Next()) {
        QStringList valores;
        for (int i = 0; i < t.FieldCount(); ++i) {
            // A password's hash is salted afresh each time: its scheme is what must match.
            const QString v = t.Fields(i).AsString();
            valores << (v.startsWith("pbkdf2-") ? v.section('$', 0, 1) : v);
        }
        filas << valores.join(u'|');
    }
    filas.sort();
    return filas;
}

TEST_F(ConstructorEnAmbosMotores, LaDemoDaLasMismasFilasTablaPorTabla)
{
    if (!PruebaEnServidor())
        GTEST_SKIP() << "compara una carpeta en SQLite con una en el servidor: solo en la pasada con servidor";
    const Instalacion servidor = CreaInstalacion(Raiz(), "1111", true);
    ASSERT_TRUE(CarpetaDatos::EnServidor(servidor.carpetaDatos));
    const Instalacion local = CreaInstalacion(Raiz() + "/local", "1111", true);
    ASSERT_FALSE(CarpetaDatos::EnServidor(local.carpetaDatos));

    const QStringList tablas = CarpetaDatos::De(local.carpetaDatos).Tablas();
    ASSERT_FALSE(tablas.isEmpty());
    EXPECT_EQ(CarpetaDatos::De(servidor.carpetaDatos).Tablas(), tablas);
    int filas = 0;
    for (const QString& tabla : tablas) {
        QStringList camposLocal, camposServidor;
        const QStringList enLocal = Filas(local.carpetaDatos, tabla, camposLocal);
        const QStringList enServidor = Filas(servidor.carpetaDatos, tabla, camposServidor);
        EXPECT_EQ(camposServidor, camposLocal) << tabla.toStdString();
        ASSERT_EQ(enServidor.size(), enLocal.size()) << tabla.toStdString();
        filas += enLocal.size();
        for (int i = 0; i < enLocal.size(); ++i)
            ASSERT_EQ(enServidor[i], enLocal[i]) << tabla.toStdString();
    }
    EXPECT_GT(filas, 100);   // the demo's menu, tables and staff, not empty tables
}

}  // namespace
