// Several workstations on one data folder: three station programs, each with
// its own program folder, open, order, charge and free their own tables at
// the same time; and a station killed at random points of a close.
#include "camino.h"

#include "core/mesas.h"
#include "support/orden_camino.h"
#include "tableservice/aperturamesa.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QThread>
#include <algorithm>
#include <memory>
#include <vector>

namespace {

class VariasEstaciones : public PruebaCamino {
protected:
    void SetUp() override
    {
        PruebaCamino::SetUp();
        // The cashier's register is open; every station charges on it.
        AbreCajaCamino();
        antes_ = LeeExistencias();
        boletaInicial_ = EnteroTexto(Parametro(QStringLiteral("Boleta")));
    }

    QString Estacion(int n) const
    {
        const QString programa = Raiz() + QStringLiteral("/estacion%1").arg(n);
        QDir().mkpath(programa);
        return programa;
    }

    // Receipt numbers of Facturas, in order.
    static QList<qint64> Boletas()
    {
        CursorPropio f(PathDatos, QStringLiteral("Facturas"), QStringLiteral("TipoDoc;Rut;CodAux;Numero"));
        f.tabla.SetRange({QStringLiteral("BOL")});
        QList<qint64> r;
        for (f.tabla.First(); !f.tabla.Eof(); f.tabla.Next())
            r << EnteroTexto(f.tabla.FieldByName(QStringLiteral("Numero")).AsString());
        std::sort(r.begin(), r.end());
        return r;
    }

    // The marks n sales of the order leave: receipts numbered on from the
    // counter without a gap, the register's cash, the stock and kardex.
    void VerificaVentas(int n)
    {
        QList<qint64> esperadas;
        for (int i = 0; i < n; ++i)
            esperadas << boletaInicial_ + i;
        EXPECT_EQ(Boletas(), esperadas);
        EXPECT_EQ(EnteroTexto(Parametro(QStringLiteral("Boleta"))), boletaInicial_ + n);
        EXPECT_EQ(Cuenta(QStringLiteral("CierCmd")), n);
        EXPECT_EQ(Cuenta(QStringLiteral("DetCierCmd")), 3 * n);
        EXPECT_EQ(EnteroTexto(CampoCaja(QStringLiteral("VentaDia"))), n * kTotalOrdenCamino);
        EXPECT_EQ(EnteroTexto(CampoCaja(QStringLiteral("DebitoEfe"))), n * kTotalOrdenCamino);
        const Existencias ahora = LeeExistencias();
        // The kardex takes out what the stock lost, in the same unit.
        for (const auto& [articulo, cantidad] : ConsumoOrdenCamino()) {
            EXPECT_NEAR(antes_.at(articulo) - ahora.at(articulo), n * cantidad, 1e-6) << articulo.toStdString();
            EXPECT_NEAR(SalidasKardex(articulo), n * cantidad, 1e-6) << articulo.toStdString();
        }
        // 400001 four articles, 400003 one and its sauce three, the cans one.
        EXPECT_EQ(Cuenta(QStringLiteral("Kardex")), 9 * n);
    }

    // A copy of the installation in the folder, its station pointing at the
    // copied data folder.
    void Conserva(const QString& destino)
    {
        // Closed first, so that the databases are whole in their files.
        LiberaDt1();
        CarpetaDatos::Cierra(DirDatos());
        CarpetaDatos::Cierra(DirTemporal());
        CarpetaDatos::Cierra(DirPrograma());
        for (const char* carpeta : {"programa", "datos"}) {
            const QString origen = Raiz() + u'/' + QLatin1String(carpeta);
            QDirIterator it(origen, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString archivo = it.next();
                const QString copia = destino + u'/' + QLatin1String(carpeta) + archivo.mid(origen.size());
                QDir().mkpath(QFileInfo(copia).path());
                QFile::remove(copia);
                ASSERT_TRUE(QFile::copy(archivo, copia)) << copia.toStdString();
            }
        }
        TTable grupo;
        grupo.DatabaseName = destino + QStringLiteral("/programa");
        grupo.TableName = QStringLiteral("GrupDat");
        grupo.Open();
        grupo.Edit();
        grupo.FieldByName(QStringLiteral("PathDbfs")) = destino + QStringLiteral("/datos");
        grupo.Post();
        grupo.Close();
        CarpetaDatos::Cierra(destino + QStringLiteral("/programa"));
    }

    Existencias antes_;
    qint64 boletaInicial_ = 0;
};

TEST_F(VariasEstaciones, TresEstacionesVendenALaVezSinRepetirNumerosNiPerderVentas)
{
    const int rondas = 4;
    const QStringList mesas = {QStringLiteral("01,02,03,04"), QStringLiteral("05,06,07,08"),
                               QStringLiteral("09,10,11,12")};
    std::vector<std::unique_ptr<QProcess>> estaciones;
    for (int i = 0; i < 3; ++i) {
        auto p = std::make_unique<QProcess>();
        p->start(ProgramaTrabajador(), {QStringLiteral("camino"), Estacion(i), DirDatos(), QStringLiteral("1"), mesas[i],
                                        QString::number(rondas), QStringLiteral("3")});
        ASSERT_TRUE(p->waitForStarted(10000));
        ASSERT_TRUE(p->waitForReadyRead(30000));
        ASSERT_TRUE(p->readLine().startsWith("LISTO"));
        estaciones.push_back(std::move(p));
    }
    QFile ya(DirDatos() + QStringLiteral("/ya"));
    ASSERT_TRUE(ya.open(QIODevice::WriteOnly));
    ya.close();

    QStringList folios, boletas;
    for (auto& p : estaciones) {
        ASSERT_TRUE(p->waitForFinished(60000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        for (const QByteArray& l : p->readAllStandardOutput().split('\n')) {
            const QList<QByteArray> v = l.split(' ');
            if (v.size() == 4 && v[0] == "VENTA") {
                folios << QString::fromLatin1(v[1]);
                boletas << QString::fromLatin1(v[2]);
                EXPECT_EQ(v[3].toLongLong(), kTotalOrdenCamino);
            }
        }
    }
    const int n = 3 * 4 * rondas;
    ASSERT_EQ(folios.size(), n);
    EXPECT_EQ(QSet<QString>(folios.begin(), folios.end()).size(), n) << "a closing folio given twice";
    EXPECT_EQ(QSet<QString>(boletas.begin(), boletas.end()).size(), n) << "a receipt number given twice";
    VerificaVentas(n);

    // Every sale closed under its own folio; nothing is left open.
    QSet<qint64> cerrados;
    TTable cier;
    AbreTabla(&cier, QStringLiteral("CierCmd"), PathDatos, 0);
    for (cier.First(); !cier.Eof(); cier.Next())
        cerrados << EnteroTexto(cier.FieldByName(QStringLiteral("FolioCierre")).AsString());
    QSet<qint64> dados;
    for (const QString& f : folios)
        dados << EnteroTexto(f);
    EXPECT_EQ(cerrados, dados);
    EXPECT_EQ(Cuenta(QStringLiteral("Comanda")), 0);
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(EstadoMesa(RellenaCeros(QString::number(m), 2)), QStringLiteral("0")) << m;
    // One electronic receipt per sale, in the station that issued it.
    int archivos = 0;
    for (int i = 0; i < 3; ++i)
        archivos += QDir(Estacion(i) + QStringLiteral("/dte")).entryList({QStringLiteral("B*.XML")}, QDir::Files).size();
    EXPECT_EQ(archivos, n);
}

// A station dies at random points of a close, many times. After each death
// the table is paid whole or untouched, the receipts run on without a gap or a
// repeat, and the data folder opens at the next start as it is.
TEST_F(VariasEstaciones, UnaEstacionMuertaEnMedioDelCobroNoDejaNadaAMedias)
{
    const quint32 semilla = QRandomGenerator::global()->generate();
    SCOPED_TRACE(::testing::Message() << "semilla " << semilla);
    QRandomGenerator azar(semilla);
    const QString programa = Estacion(0);
    const QString carpetaDte = programa + QStringLiteral("/dte");
    // The kill points: after each step of the close, after its commit, and
    // at a random moment from its start.
    const QStringList pasos = {QStringLiteral("numero"), QStringLiteral("xml"),     QStringLiteral("inventario"),
                               QStringLiteral("caja"),   QStringLiteral("cierre"),  QStringLiteral("documento"),
                               QStringLiteral("libre"),  QStringLiteral("azar"),    QStringLiteral("azar"),
                               QStringLiteral("azar")};
    TTable lineas;
    lineas.DatabaseName = PathTemporal;
    lineas.TableName = GeneraTempPlato(QStringLiteral("TempPlato"), PathTemporal);
    lineas.Open();

    int pagadas = 0, interrumpidas = 0, mesa = 1;
    // Thirty rounds meet each kill point three times a run, in an order the
    // seed shuffles (new each run): drawn at random instead, a run without a
    // single committed close came up now and then.
    QList<int> orden;
    for (int vuelta = 0; vuelta < 3; ++vuelta)
        for (int i = 0; i < pasos.size(); ++i)
            orden << i;
    std::shuffle(orden.begin(), orden.end(), azar);
    for (int ronda = 0; ronda < orden.size(); ++ronda) {
        const QString codigo = RellenaCeros(QString::number(mesa), 2);
        if (EstadoMesa(codigo) == u"0") {
            ASSERT_EQ(AbreMesa(QStringLiteral("1"), codigo, QStringLiteral("4"), 2), ResultadoApertura::Abierta);
            LlenaOrdenCamino(lineas);
            GrabaComandaMesa(lineas, QStringLiteral("1"), codigo, QStringLiteral("0"), QString(), QStringLiteral("0"));
        }
        const QString folio = Campo(QStringLiteral("Mesas"), QStringLiteral("Salon;Codigo"), {QStringLiteral("1"), codigo},
                                    QStringLiteral("FolioCierre"));
        const QString paso = pasos[orden[ronda]];
        SCOPED_TRACE(::testing::Message() << "ronda " << ronda << " mesa " << codigo.toStdString() << " paso "
                                          << paso.toStdString());
        QProcess estacion;
        estacion.start(ProgramaTrabajador(), {QStringLiteral("cierra"), programa, DirDatos(), QStringLiteral("1"), codigo,
                                              QStringLiteral("3"), paso});
        ASSERT_TRUE(estacion.waitForStarted(10000));
        QByteArray salida;
        while (!salida.contains("LISTO") && !salida.contains("HECHO") && estacion.waitForReadyRead(20000))
            salida += estacion.readAllStandardOutput();
        ASSERT_TRUE(salida.contains("LISTO") || salida.contains("HECHO"))
            << estacion.readAllStandardError().toStdString();
        if (paso == u"azar")
            QThread::usleep(azar.bounded(15000));
        estacion.kill();
        estacion.waitForFinished(10000);

        // Paid whole, or not touched at all.
        bool pagada = false;
        {
            TTable cier;
            AbreTabla(&cier, QStringLiteral("CierCmd"), PathDatos, 0);
            for (cier.First(); !cier.Eof(); cier.Next())
                pagada |= EnteroTexto(cier.FieldByName(QStringLiteral("FolioCierre")).AsString()) == EnteroTexto(folio);
        }
        const int lineasMesa = Cuenta(QStringLiteral("Comanda"), QStringLiteral("Salon;Numero;Codigo;Secuencia"),
                                      {QStringLiteral("1"), codigo});
        const QString estado = EstadoMesa(codigo);
        if (pagada) {
            ++pagadas;
            EXPECT_EQ(lineasMesa, 0);
            EXPECT_TRUE(estado == u"6" || estado == u"0") << estado.toStdString();
            if (estado == u"6") {
                // "Cierra Mesa" on the paid table.
                TransaccionDatos t(PathDatos);
                SalonActual = QStringLiteral("1");
                MesaActual = codigo;
                LimpiaMesa(EstadoMesa::Libre);
                t.Confirma();
            }
            mesa = mesa % 12 + 1;
        } else {
            ++interrumpidas;
            EXPECT_EQ(lineasMesa, 3);
            EXPECT_EQ(estado, QStringLiteral("1"));
        }
        VerificaVentas(pagadas);
        // A receipt file stays only for a sale that exists, or for the number
        // the next sale takes and writes again.
        const QList<qint64> numeros = Boletas();
        for (const QString& archivo : QDir(carpetaDte).entryList({QStringLiteral("B*.XML")}, QDir::Files)) {
            const qint64 n = archivo.mid(1, archivo.size() - 5).toLongLong();
            EXPECT_TRUE(numeros.contains(n) || n == boletaInicial_ + pagadas) << archivo.toStdString();
        }
        // The next start opens the folder as it is.
        QProcess inicio;
        inicio.start(ProgramaTrabajador(), {QStringLiteral("arranca"), DirDatos()});
        ASSERT_TRUE(inicio.waitForFinished(20000));
        ASSERT_EQ(inicio.exitCode(), 0) << inicio.readAllStandardError().toStdString();
        if (::testing::Test::HasFatalFailure())
            return;
    }
    EXPECT_GT(pagadas, 0);
    EXPECT_GT(interrumpidas, 0);
    // TARVION_CAMINO_CONSERVA=CARPETA keeps the installation, to start the
    // program on it: TARVION_HOME=CARPETA/programa build/tarvion
    const QString conserva = QString::fromLocal8Bit(qgetenv("TARVION_CAMINO_CONSERVA"));
    if (!conserva.isEmpty())
        Conserva(conserva);
}

}  // namespace
