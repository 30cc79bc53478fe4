/*
 * Checks how a session starts: the station row of GrupDat and the general parameters are copied
 * into global variables, paths are mapped to local folders and temporary folders are prepared.
 * SesionTest calls these routines inside the test process, by changing a row, loading it and
 * reading the globals. SesionInstancia starts the built program as a separate process and judges
 * it by its output, its exit code and the lock that allows one running copy per program folder.
 * The globals are shared state, so tests set those they depend on before the call.
 */
#include "core/catalogo.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/sesion.h"
#include "core/texto.h"
#include "platform/database.h"
#include "platform/table.h"
#include "support/entorno.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QThread>

namespace {

// Works on the installed demo tables. The helpers change a row first; the test then calls the load
// routine, since the globals do not follow the table by themselves.
class SesionTest : public PruebaInstalada {
protected:
    // Changes fields of the station row.
    void CambiaEstacion(const QList<std::pair<const char*, QString>>& campos)
    {
        // A separate table object is used, so grupDat stays untouched until CargaEstacion receives
        // it.
        TTable g;
        g.DatabaseName = DirPrograma();
        g.TableName = "GrupDat";
        g.Open();
        g.First();
        g.Edit();
        for (const auto& [campo, valor] : campos)
            g.FieldByName(QString::fromLatin1(campo)) = valor;
        g.Post();
    }
    void CambiaParametros(const QList<std::pair<const char*, QString>>& campos)
    {
        // This is the shared table of the data module, the same object the test later hands to
        // CopiaParametrosGenerales, so the posted values are on its current row.
        TTable& p = Dt1->TPGenerales;
        p.First();
        p.Edit();
        for (const auto& [campo, valor] : campos)
            p.FieldByName(QString::fromLatin1(campo)) = valor;
        p.Post();
    }
    // A copy of a catalogued table without some of its fields, in its own folder.
    QString TablaSinCampos(const char* tabla, const QStringList& sinCampos)
    {
        const QString carpeta = Raiz() + "/vieja";
        QDir().mkpath(carpeta);
        const DefTabla* def = BuscaDefTabla(QString::fromLatin1(tabla));
        EXPECT_NE(def, nullptr);
        // The remaining fields keep their catalogue order. The key is passed on whole, so
        // sinCampos must not name a field that belongs to it.
        QVector<TFieldDef> campos;
        for (const TFieldDef& c : CamposDef(*def))
            if (!sinCampos.contains(c.nombre))
                campos << c;
        CreaTablaEnCarpeta(carpeta, QString::fromLatin1(tabla), campos, LlaveDef(*def), {});
        return carpeta;
    }

    // Handed to CargaEstacion, which opens the station table of PathPrograma through it.
    TTable grupDat{nullptr, QStringLiteral("TGrupDat")};
};

TEST_F(SesionTest, EstacionCopiasPuertosYCarpetas)
{
    const QString datos = Raiz() + "/otros_datos";
    ASSERT_TRUE(QDir().mkpath(datos));
    // A data folder of the system: the sub-folders are made only in one.
    // (On a server run the station's settings put it on the server.)
    if (!PruebaEnServidor())
        ASSERT_TRUE(QFile::copy(DirDatos() + "/" + CarpetaDatos::NombreArchivo(), datos + "/" + CarpetaDatos::NombreArchivo()));
    // The values mix good, empty and malformed text, to show which ones are kept and which fall
    // back to a default.
    CambiaEstacion({{"PathDbfs", datos},
                    {"ComandCod", "0"},
                    {"ComandCo2", ""},
                    {"ComandCo3", "3"},
                    {"ComandCo4", "x"},
                    {"ComandCo5", "02"},
                    {"ImpValPto", "Arch"},
                    {"ImpFacPto", "COM2"},
                    {"ImpBolPto", "LPT1"},
                    {"ComandPto", "/var/spool/cocina.txt"},
                    {"ComandPt6", "Arch"},
                    {"GabetaPto", "Archivo"},
                    {"NumeroCaja", "7"},
                    {"NumeroEsta", "3"},
                    {"VerTipoPub", "1a"},
                    {"Salon", ""},
                    {"ModiMonitor", "3"},
                    {"TipoEstac", "2"}});
    CargaEstacion(grupDat);

    // Copy counts fall back to 1 when the text is 0, empty or not a number: "0", "" and "x" give
    // 1, while "3" gives 3 and "02" gives 2. The text itself stays available in ComandCo3.
    EXPECT_EQ(CopiasComanda1, 1);
    EXPECT_EQ(CopiasComanda2, 1);
    EXPECT_EQ(CopiasComanda3, 3);
    EXPECT_EQ(CopiasComanda4, 1);
    EXPECT_EQ(CopiasComanda5, 2);
    EXPECT_EQ(ComandCo3, "3");
    // "Arch" is replaced by a file in the temporary folder with its own name for that printer, so
    // two printers set to "Arch" do not write over each other. Device names and full paths pass
    // unchanged.
    EXPECT_EQ(ImpValPto, DirTemporal() + "/TMPARCHVAL.TXT");
    EXPECT_EQ(ComandPt6, DirTemporal() + "/TMPARCHCO6.TXT");
    EXPECT_EQ(ImpFacPto, "COM2");
    EXPECT_EQ(ImpBolPto, "LPT1");
    EXPECT_EQ(ComandPto, "/var/spool/cocina.txt");
    EXPECT_EQ(GabetaPto, "Archivo") << "only the exact text Arch selects the temporary file";
    EXPECT_EQ(CajaActual, "7");
    EXPECT_EQ(NumeroEsta, "3");
    // Of "1a" just the 1 is kept, and an empty Salon becomes "0".
    EXPECT_EQ(VistaTipoPub, "1");
    EXPECT_EQ(SalonEstacion, "0");
    EXPECT_EQ(ModiMonitorEstacion, "3");
    EXPECT_EQ(TipoEstacion, "2");
    EXPECT_EQ(PathDbfs, datos);
    // PathDatos takes the folder from the row, and PathEnvio and the sub-folders checked below
    // hang from it.
    EXPECT_EQ(PathDatos, datos);
    EXPECT_EQ(PathEnvio, datos + "/Envio");
    for (const char* c : {"Envio", "Recive", "Importar", "Exportar", "Traspaso", "Fotos", "PdoxUsrTmp", "Templates",
                          "CierreDiario", "Sonidos", "FacturaElect", "Tablet"})
        EXPECT_TRUE(QFileInfo(datos + "/" + c).isDir()) << c;

    // A second load (the station form re-applies the row) marks the version once.
    CargaEstacion(grupDat);
    EXPECT_EQ(VersionSistema, "5.14d");
}

TEST_F(SesionTest, EstacionSinCarpetaDeDatosNoCreaNada)
{
    // Two missing levels, so creating even the parent folder would be a change. The path is still
    // taken over into PathDatos.
    const QString datos = Raiz() + "/no/existe";
    CambiaEstacion({{"PathDbfs", datos}});
    CargaEstacion(grupDat);
    EXPECT_EQ(PathDatos, datos);
    EXPECT_FALSE(QFileInfo::exists(datos));
}

TEST_F(SesionTest, EstacionAntiguaSinCamposOpcionales)
{
    // A station table from an older layout, which lacks four fields. Loading it must work without
    // them.
    const QString carpeta = TablaSinCampos("GrupDat", {"ModiMonitor", "AperturaCaja", "NoEmiteDoc", "TipoEstac"});
    {
        // The inner block destroys this table object before CargaEstacion opens the same table.
        TTable g;
        g.DatabaseName = carpeta;
        g.TableName = "GrupDat";
        g.Open();
        g.Insert();
        g.FieldByName("PathDbfs") = DirDatos();
        g.FieldByName("ComandCod") = "2";
        g.Post();
    }
    // CargaEstacion looks for GrupDat in PathPrograma, so this line is what points it at the old
    // table.
    PathPrograma = carpeta;
    // Values set beforehand show that a missing field leaves its global as it was, rather than
    // clearing it.
    ModiMonitorEstacion = "1";
    AperturaCajaEstacion = "1";
    CargaEstacion(grupDat);
    EXPECT_EQ(CopiasComanda1, 2);
    EXPECT_EQ(ModiMonitorEstacion, "1");
    EXPECT_EQ(AperturaCajaEstacion, "1");
    // The row has no station number, which leaves three spaces in a row, and without TipoEstac the
    // panel shows SCA.
    EXPECT_EQ(TextoPanelEstado(0), "Estacion:   -  SCA");
}

TEST_F(SesionTest, SinArchivoDeEstacion)
{
    // First a folder that exists without the file, then a folder that does not exist.
    // ExisteArchivoEstacion answers false to both without throwing, whereas CargaEstacion throws,
    // so callers should ask first.
    PathPrograma = Raiz() + "/vacia";
    ASSERT_TRUE(QDir().mkpath(PathPrograma));
    EXPECT_FALSE(ExisteArchivoEstacion());
    EXPECT_EQ(ArchivoEstacion(), PathPrograma + "/GrupDat.DB");
    EXPECT_THROW(CargaEstacion(grupDat), EDatabaseError);
    PathPrograma = Raiz() + "/tampoco/existe";
    EXPECT_FALSE(ExisteArchivoEstacion());
    PathPrograma = DirPrograma();
    EXPECT_TRUE(ExisteArchivoEstacion());
}

TEST_F(SesionTest, RutasLocales)
{
    PathPrograma = DirPrograma();
    // A path that starts with a backslash or a drive letter is placed under the root:
    // "C:\Rovudizidu\Datos" loses its "C:", its separators are turned and Raiz() goes in front. A
    // path already written with a leading slash is kept, and a relative one just has its
    // separators turned.
    EXPECT_EQ(RutaLocal("\\ZazurOzado\\PdoxUsrTmp"), Raiz() + "/ZazurOzado/PdoxUsrTmp");
    EXPECT_EQ(RutaLocal("C:\\Rovudizidu\\Datos"), Raiz() + "/Rovudizidu/Datos");
    EXPECT_EQ(RutaLocal("D:\\..\\..\\x"), Raiz() + "/x") << "a drive-rooted path stays under the root";
    EXPECT_EQ(RutaLocal("/srv/tarvion/datos"), "/srv/tarvion/datos");
    EXPECT_EQ(RutaLocal("Datos\\Envio"), "Datos/Envio");
}

TEST_F(SesionTest, PreparaProgramaVaciaLaCarpetaTemporal)
{
    // PreparaPrograma takes the program folder from this variable. It is removed right after the
    // call, because the environment belongs to the whole test process and later tests would see
    // it.
    qputenv("TARVION_HOME", DirPrograma().toLocal8Bit());
    QFile f(DirTemporal() + "/TMP_0003.TXT");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // Leftovers from an earlier session, planted to show that they are reset.
    ModoLlamada = "Indices";
    AccesoRechazado = 1;
    PreparaPrograma();
    qunsetenv("TARVION_HOME");
    // Nothing is made or emptied before the station row is known.
    EXPECT_TRUE(QFile::exists(DirTemporal() + "/TMP_0003.TXT"));
    EXPECT_FALSE(QFileInfo::exists(Raiz() + "/ZazurOzado"));
    // This second step, not PreparaPrograma, empties the temporary folder and creates PdoxUsrTmp.
    // The order matters: emptying earlier could touch files before the station's settings are
    // known.
    PreparaCarpetasTemporales();
    EXPECT_EQ(PathPrograma, DirPrograma());
    EXPECT_EQ(PathTemporal, DirTemporal());
    EXPECT_FALSE(QFile::exists(DirTemporal() + "/TMP_0003.TXT"));
    EXPECT_TRUE(QFileInfo(Raiz() + "/ZazurOzado/PdoxUsrTmp").isDir());
    EXPECT_EQ(ModoLlamada, "");
    EXPECT_EQ(AccesoRechazado, 0);
    EXPECT_EQ(CarpetaFtp, "/DatosZazur/Recive");
    EXPECT_EQ(ExtensionTabla, ".DB");
}

TEST_F(SesionTest, ParametrosGenerales)
{
    CambiaParametros({{"IVA", "19"}, {"nDecimales", "2"}, {"MaxDescto", "15,5"}, {"Propina", "10,7"},
                      {"TiEspera", "25 min"}, {"Boton20", "SIN SAL"}, {"CobraAutMesa", ""}});
    // A cleared field is null, which is a different case from the empty text given to CobraAutMesa
    // above. The null date becomes "01/01/2000" and the empty flag "0".
    Dt1->TPGenerales.Edit();
    Dt1->TPGenerales.FieldByName("CierreCnt").Clear();
    Dt1->TPGenerales.Post();
    PathFacturaElect = "x";
    CopiaDatosEmpresa(Dt1->TPGenerales);
    CopiaParametrosGenerales(Dt1->TPGenerales);
    // The global holds a pointer to the table that was passed, not a copy, so that table has to
    // live as long as the pointer is used.
    EXPECT_EQ(TablaParametros, &Dt1->TPGenerales);
    EXPECT_EQ(NombreEmpresa, "RESTAURANT DEMO TARVION");
    // Rates become text with a decimal comma and two decimals: "19" gives "19,00" and "15,5" gives
    // "15,50".
    EXPECT_EQ(IVA, "19,00");
    EXPECT_EQ(MaxDescto, "15,50");
    EXPECT_EQ(nDecimales, 2);
    EXPECT_EQ(CierreCnt, "01/01/2000");
    // The tip is cut to a whole number, not rounded: "10,7" gives 10 and not 11. From "25 min"
    // just the number 25 is taken.
    EXPECT_EQ(PorcentajePropina, 10.0);
    EXPECT_EQ(TiempoEspera, 25);
    EXPECT_EQ(ComentarioBoton20, "SIN SAL");
    EXPECT_EQ(CobroAutomatico, "0");
    // The installed data decides this value, so the expectation is worked out from the same field.
    EXPECT_EQ(DetalleClte, ExtraeDigitos(Dt1->TPGenerales.FieldByName("DetalleClte").AsString()));

    const QString carpeta = TablaSinCampos("PGenerales", {"DetalleClte"});
    TTable viejo;
    viejo.DatabaseName = carpeta;
    viejo.TableName = "PGenerales";
    viejo.Open();
    viejo.Insert();
    viejo.FieldByName("nDecimales") = "0";
    viejo.Post();
    // Here a missing field resets the global to "0", unlike the station's optional fields, which
    // keep their previous value.
    DetalleClte = "1";
    CopiaParametrosGenerales(viejo);
    EXPECT_EQ(DetalleClte, "0");
}

TEST_F(SesionTest, PanelesDeEstado)
{
    // The panel texts are built from the globals alone, so no table is loaded here.
    NumeroEsta = "2";
    TipoEstacion = "1";
    NombreEmpresa = "LA PICADA";
    PathDbfs = "/srv/datos";
    DiaActual = 5;
    MesActual = 8;
    AnoActual = 2024;
    VersionSistema = "5.14d";
    EXPECT_EQ(TextoPanelEstado(0), "Estacion: 2  -  PVC");
    TipoEstacion = "2";
    EXPECT_EQ(TextoPanelEstado(0), "Estacion: 2  -  SPV");
    TipoEstacion = "3";
    EXPECT_EQ(TextoPanelEstado(0), "Estacion: 2  -  SCA");
    EXPECT_EQ(TextoPanelEstado(1), "Empresa: LA PICADA");
    // The panel puts ".." directly before the path, so "/srv/datos" reads "../srv/datos".
    EXPECT_EQ(TextoPanelEstado(2), "Path:../srv/datos");
    // The day is not padded with a zero and month 8 is written out as Agosto.
    EXPECT_EQ(TextoPanelEstado(3), "Fecha: 5-Agosto-2024");
    EXPECT_EQ(TextoPanelEstado(4), "Version: 5.14d");
}

// ---- one running copy -----------------------------------------------------

QString ProgramaTarvion()
{
    // The environment variable wins; without it the program is sought one folder above the worker
    // program's folder. The result is an absolute path with links resolved, or empty when nothing
    // executable is found, which makes SesionInstancia skip its tests.
    QString p = QString::fromLocal8Bit(qgetenv("TARVION_PROGRAMA"));
    if (p.isEmpty() && !ProgramaTrabajador().isEmpty())
        p = QFileInfo(ProgramaTrabajador()).absoluteDir().filePath("../tarvion");
    return QFileInfo(p).isExecutable() ? QFileInfo(p).canonicalFilePath() : QString();
}

class SesionInstancia : public PruebaInstalada {
protected:
    void SetUp() override
    {
        // The base SetUp runs before the possible skip, because TearDown runs after a skipped test
        // as well and needs something to undo.
        PruebaInstalada::SetUp();
        programa_ = ProgramaTarvion();
        if (programa_.isEmpty())
            GTEST_SKIP() << "TARVION_PROGRAMA does not name the built program";
    }
    void TearDown() override
    {
        // Runs even when the test took no lock, so releasing must be harmless then. It comes
        // before the base class takes down the installation the lock refers to.
        LiberaInstanciaUnica();
        PruebaInstalada::TearDown();
    }
    void Lanza(QProcess& p, const QString& carpetaPrograma)
    {
        // The child gets a copy of the whole environment with three additions, since
        // setProcessEnvironment replaces everything and a bare set would lose the library paths.
        // The offscreen platform lets it run without a display.
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert("TARVION_HOME", carpetaPrograma);
        e.insert("TARVION_GUION", "1");
        e.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(e);
        p.start(programa_, {});
        ASSERT_TRUE(p.waitForStarted(10000));
    }
    // Runs the program to its end; its output.
    QString Corre(const QString& carpetaPrograma)
    {
        QProcess p;
        Lanza(p, carpetaPrograma);
        // Waits up to 30 seconds. A refused start also ends normally with exit code 0, so callers
        // tell the cases apart by the returned text.
        EXPECT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // True once another process holds the workstation's lock.
    bool OcupadaPorOtro()
    {
        // Tries up to 300 times with pauses of 50 ms, about 15 seconds in all. A successful try
        // means the lock was still free, so it is given back at once for the launched program to
        // take.
        for (int i = 0; i < 300; ++i) {
            if (!TomaInstanciaUnica(DirPrograma()))
                return true;
            LiberaInstanciaUnica();
            QThread::msleep(50);
        }
        return false;
    }

    QString programa_;
};

// The text ends in a space and the program's output in a line break, so both sides are trimmed
// before comparing.
const QString kYaEnEjecucion = "El sistema ya se encuentra en ejecucion.  Espere . . . ";

TEST_F(SesionInstancia, UnaSolaCopiaPorEstacion)
{
    // A copy held by this process refuses the program at once.
    ASSERT_TRUE(TomaInstanciaUnica(DirPrograma()));
    EXPECT_EQ(Corre(DirPrograma()).trimmed(), kYaEnEjecucion.trimmed());
    LiberaInstanciaUnica();

    // A running program refuses a second one and keeps running.
    QProcess primera;
    Lanza(primera, DirPrograma());
    // Lanza returns once the process exists, which is earlier than the moment it takes the lock.
    // Without this wait the second copy could win.
    ASSERT_TRUE(OcupadaPorOtro());
    EXPECT_EQ(Corre(DirPrograma()).trimmed(), kYaEnEjecucion.trimmed());
    EXPECT_EQ(primera.state(), QProcess::Running);

    // Another workstation (program folder) is not affected.
    EXPECT_TRUE(TomaInstanciaUnica(Raiz() + "/otra_estacion"));
    LiberaInstanciaUnica();

    // Killed, it leaves the way free.
    primera.kill();
    // The lock is free only once the process has really gone, so its end is awaited before trying.
    // The lock taken next is released by TearDown.
    ASSERT_TRUE(primera.waitForFinished(10000));
    EXPECT_TRUE(TomaInstanciaUnica(DirPrograma()));
}

// The station row names a data folder that cannot be opened, or there is no
// station row: the program says why, naming the folder, and ends; no data
// folder and no tables are made.
TEST_F(SesionInstancia, UnaCarpetaDeDatosQueNoSePuedeAbrirSeNombraYNoSeCrea)
{
    const QString inexistente = Raiz() + "/datoz";
    const QString vacia = Raiz() + "/montaje";
    ASSERT_TRUE(QDir().mkpath(vacia));   // a share that is not mounted
    // Each case gives the folder to write in the station row, whether to delete the row instead,
    // and the start of the expected message. The case that deletes the row has to stay last,
    // because the others edit it.
    const struct {
        QString pathDbfs;
        bool sinFila;
        QString mensaje;
    } casos[] = {
        {inexistente, false, "No existe la carpeta de datos de la estacion:\n" + inexistente},
        {vacia, false, "La carpeta de datos de la estacion no tiene las tablas del sistema:\n" + vacia},
        {DirDatos(), true, "Falta la fila de la estacion en el archivo de registro de sistema.\n" + DirPrograma() +
                               "/GrupDat.DB"},
    };
    for (const auto& c : casos) {
        if (PruebaEnServidor() && c.pathDbfs == vacia)
            continue;   // on a server the folder holds only files; its tables are the server's
        {
            TTable grupo;
            grupo.DatabaseName = DirPrograma();
            grupo.TableName = "GrupDat";
            grupo.Open();
            if (c.sinFila) {
                grupo.Delete();
            } else {
                grupo.Edit();
                grupo.FieldByName("PathDbfs") = c.pathDbfs;
                grupo.Post();
            }
        }
        // Closes the program folder in this process, so the launched program opens it afresh and
        // finds the row just changed.
        CarpetaDatos::Cierra(DirPrograma());
        const QString salida = Corre(DirPrograma());
        EXPECT_TRUE(salida.startsWith(c.mensaje)) << salida.toStdString();
        EXPECT_FALSE(salida.contains("()")) << salida.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(inexistente));
    // Hidden entries are listed too, so even a dot file left behind by the program would fail the
    // test.
    EXPECT_TRUE(QDir(vacia).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
}

// A station whose data server is away: one message in Spanish naming the
// server and what to do; what the driver said goes to LOGERROR.TXT.
TEST_F(SesionInstancia, SinServidorDeDatosLoDiceUnaVezYSinTextoDelDriver)
{
    // A socket folder where no server listens.
    const QString sinServidor = Raiz() + "/sin_servidor";
    ASSERT_TRUE(QDir().mkpath(sinServidor));
    {
        // The inner block matters: QSettings writes its file at the latest when it is destroyed,
        // and the program must find the setting there when it starts.
        QSettings ajustes(DirPrograma() + "/tarvion.ini", QSettings::IniFormat);
        // The socket folder stands in the host part of the address, where a slash would end the
        // host, so "/" is written as "%2F". The replacement is made on a copy, as replace()
        // changes its own string and the plain path is needed for the message below.
        ajustes.setValue("Datos/Servidor", "postgresql://tarvion@" + QString(sinServidor).replace("/", "%2F") +
                                               "/restaurant");
    }
    CarpetaDatos::Cierra(DirPrograma());
    const QString salida = Corre(DirPrograma());
    // Exactly one appearance is required: repeated attempts to connect must not repeat the
    // message.
    EXPECT_EQ(salida.count("No se puede conectar con el servidor de datos " + sinServidor), 1) << salida.toStdString();
    EXPECT_TRUE(salida.contains("Revise que el servidor este encendido")) << salida.toStdString();
    // Fragments of the driver's own wording, SQL and technical terms, compared without regard to
    // case. The first of them must turn up in the log instead.
    for (const char* no : {"connection to server", "Is the server running", "No such file", "QPSQL", "SELECT", "socket"})
        EXPECT_FALSE(salida.contains(QLatin1String(no), Qt::CaseInsensitive)) << no << ": " << salida.toStdString();
    QFile log(DirPrograma() + "/LOGERROR.TXT");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray registrado = log.readAll();
    EXPECT_TRUE(registrado.contains("connection to server")) << registrado.constData();
}

TEST_F(SesionInstancia, SinArchivoDeEstacionAvisaYTermina)
{
    // The folder exists but holds no GrupDat. The output must be this message and nothing more,
    // while a table without its row gives the different text tested above.
    const QString vacia = Raiz() + "/sin_estacion";
    ASSERT_TRUE(QDir().mkpath(vacia));
    EXPECT_EQ(Corre(vacia).trimmed(), "Falta archivo de registro de sistema.\n" + vacia + "/GrupDat.DB");
}

}  // namespace
