/*
 * Checks how the shared data module Dt1 starts, closes, refreshes and restarts over a folder of
 * tables, and how CreaInstalacion builds the folders it opens. Most tests change a table, a file
 * or a lock and then run start-up again, because that is when table names are chosen, fixed rows
 * are put right and errors are collected. Dt1, PathDatos and ModoLlamada are program-wide, so a
 * test must free Dt1 before it takes a table exclusively or points start-up at another folder. The
 * tests on CreaInstalacion itself work in a temporary folder and close what it opened.
 */
#include "core/catalogo.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/instalacion.h"
#include "core/seguridad.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/mensajes.h"
#include "support/entorno.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QDirIterator>
#include <QSettings>
#include <QTemporaryDir>

namespace {

// The test bodies use Dt1 without creating it, so the base set-up must have left it live on
// DirDatos().
class ModuloDatos : public PruebaInstalada {
protected:
    // Edits the record on which TPGenerales already stands, with no search first. Dt1 must be
    // live, and start-up code sees the new value only after Post.
    void CambiaParametro(const QString& campo, const QString& valor)
    {
        Dt1->TPGenerales.Edit();
        Dt1->TPGenerales.FieldByName(campo) = valor;
        Dt1->TPGenerales.Post();
    }
    // A new start of the program on the same folders.
    void Reinicia()
    {
        // The old module must go first: CreaDt1 then opens the tables anew from disk, and nothing
        // held by the previous module can influence the result.
        LiberaDt1();
        CreaDt1();
    }
};

TEST_F(ModuloDatos, AbreCadaTablaEnSuOrden)
{
    EXPECT_TRUE(Dt1->TablasConError.isEmpty()) << Dt1->TablasConError.join("\n").toStdString();
// The table lists are macros that apply the macro they are given to each component and table pair,
// so a table added to a list is tested here with no further edit. Only the component is used, and
// its name is printed on failure.
#define TARVION_ABIERTA(componente, tabla) EXPECT_TRUE(Dt1->componente.Active()) << #componente;
    TARVION_TABLAS_PARAMETROS(TARVION_ABIERTA)
    TARVION_TABLAS_RECETA(TARVION_ABIERTA)
    TARVION_TABLAS_DT1(TARVION_ABIERTA)
#undef TARVION_ABIERTA
    EXPECT_FALSE(Dt1->TTransDoct.Active());   // opened by the screens that use it
    // A component's name need not match its file: TGarzon opens Garzones.DB.
    EXPECT_EQ(Dt1->TGarzon.TableName, "Garzones.DB");
    EXPECT_EQ(Dt1->TCompuesto.TableName, "ICompuesto.DB");
}

TEST_F(ModuloDatos, ElTipoDeRecetaEligeElJuegoDeTablas)
{
    const struct {
        const char* tipo;
        // Only "1" selects the second set of recipe tables. An empty or unknown value, such as
        // "X", falls back to the first set instead of failing.
        const char* tabla;
    } casos[] = {{"1", "ICompuesto2.DB"}, {"0", "ICompuesto.DB"}, {"", "ICompuesto.DB"}, {"X", "ICompuesto.DB"}};
    for (const auto& c : casos) {
        CambiaParametro("TipoReceta", c.tipo);
        // The table name is settled at start-up, so each posted value needs a restart before it
        // can be checked.
        Reinicia();
        EXPECT_EQ(Dt1->TCompuesto.TableName, c.tabla) << c.tipo;
    }
    // These names carry no extension, unlike TableName, and the comparison also fixes their order.
    EXPECT_EQ(TablasReceta("1"), (QStringList{"ArtPubs2", "ICompuesto2", "DCompuesto2", "IMenuDia2", "DetMenuDia2"}));
}

TEST_F(ModuloDatos, FilasFijasDeDocumentosYBodegas)
{
    TTable& o = Dt1->TOtDocPago;
    // Sets up two deviations for one restart to correct: a payment row "01" that must not exist,
    // and a missing warehouse "1" that must.
    o.Insert();
    o.FieldByName("Codigo") = "01";
    o.FieldByName("Nombre") = "Efectivo";
    o.Post();
    // FindKey also moves to the row, so Delete on the next line removes warehouse "1". The
    // assertion stops the test before some other row could be deleted.
    ASSERT_TRUE(Dt1->TBodegas.FindKey({"1"}));
    Dt1->TBodegas.Delete();
    Reinicia();
    // The index is set after the restart because Dt1 is a new object by then. FindKey searches by
    // it, and the walk below relies on it for the order of the codes.
    Dt1->TOtDocPago.SetIndexFieldNames("Codigo");
    EXPECT_FALSE(Dt1->TOtDocPago.FindKey({"01"}));
    QStringList codigos;
    for (Dt1->TOtDocPago.First(); !Dt1->TOtDocPago.Eof(); Dt1->TOtDocPago.Next())
        codigos << Dt1->TOtDocPago.FieldByName("Codigo").AsString();
    // Start-up removed "01" and left "02" to "08", in code order.
    EXPECT_EQ(codigos, (QStringList{"02", "03", "04", "05", "06", "07", "08"}));
    ASSERT_TRUE(Dt1->TBodegas.FindKey({"1"}));
    EXPECT_EQ(Dt1->TBodegas.FieldByName("Nombre").AsString(), "COCINA");
}

TEST_F(ModuloDatos, ReconstruirIndicesDejaAbiertosLosParametros)
{
    // With this mode set, CierraTablasDt1 closes the working and recipe tables but leaves the
    // parameter tables open, so they stay readable while indexes are rebuilt.
    ModoLlamada = "Indices";
    CierraTablasDt1();
    EXPECT_TRUE(Dt1->TPGenerales.Active());
    EXPECT_TRUE(Dt1->TLoginsGrps.Active());
    EXPECT_TRUE(Dt1->TDatEmpresa.Active());
    EXPECT_TRUE(Dt1->TPlanCuenta.Active());
    EXPECT_FALSE(Dt1->TComanda.Active());
    EXPECT_FALSE(Dt1->TCompuesto.Active());
    // Runs with ModoLlamada still at "Indices": reopening must cope with parameter tables that
    // were never closed, and must not record them as errors.
    AbreTablasDt1();
    EXPECT_TRUE(Dt1->TComanda.Active());
    EXPECT_TRUE(Dt1->TCompuesto.Active());
    EXPECT_TRUE(Dt1->TablasConError.isEmpty());
}

TEST_F(ModuloDatos, UnaTablaQueNoAbreSeInformaYLasDemasSiguen)
{
    // An exclusive open needs the table to itself, so the module that holds Mesas open is freed
    // first.
    LiberaDt1();
    {
        TTable bloqueo;
        bloqueo.DatabaseName = DirDatos();
        bloqueo.TableName = "Mesas";
        bloqueo.Exclusive = true;
        bloqueo.Open();
        // Start-up runs inside the block because bloqueo gives up its exclusive hold when it goes
        // out of scope. Created after the brace, Dt1 would find Mesas free.
        CreaDt1();
    }
    ASSERT_EQ(Dt1->TablasConError.size(), 1);
    // An error entry starts with the table's name and then its folder in brackets, which tells
    // apart tables of the data and program folders.
    EXPECT_TRUE(Dt1->TablasConError[0].startsWith("Mesas (" + DirDatos()));
    EXPECT_FALSE(Dt1->TMesas.Active());
    EXPECT_TRUE(Dt1->TFacturas.Active());
    ASSERT_FALSE(Mensajes::Mostrados().isEmpty());
    EXPECT_TRUE(Mensajes::Mostrados().last().texto.contains("Mesas"));
}

TEST_F(ModuloDatos, RefrescarMuestraLoQueOtraEstacionGrabo)
{
    // This separate TTable plays the other station. It writes to the same file without touching
    // Dt1, whose open table shows the change after RefrescaTablasBase, with no restart.
    TTable otra;
    otra.DatabaseName = DirDatos();
    otra.TableName = "PGenerales";
    otra.Open();
    otra.Edit();
    otra.FieldByName("Nombre") = "OTRO NOMBRE";
    otra.Post();
    RefrescaTablasBase();
    EXPECT_EQ(Dt1->TPGenerales.FieldByName("Nombre").AsString(), "OTRO NOMBRE");
}

TEST_F(ModuloDatos, DosProgramasQueArrancanJuntosArrancanAmbos)
{
    // A folder with a table and some fixed rows missing, completed by two
    // stations starting at the same moment.
    LiberaDt1();
    // Removing a table gives both processes the same thing to create, which is where two
    // simultaneous starts can collide.
    CarpetaDatos::De(DirDatos()).EliminaTabla("Propinas");
    std::vector<std::unique_ptr<QProcess>> ps;
    for (int i = 0; i < 2; ++i) {
        // QProcess can be neither copied nor moved, so the vector holds pointers to it.
        auto p = std::make_unique<QProcess>();
        // start() returns without waiting for the program to end, so both are launched before the
        // first wait. Waiting inside this loop would run them one after the other.
        p->start(ProgramaTrabajador(), {"arranca", DirDatos()});
        ps.push_back(std::move(p));
    }
    for (auto& p : ps) {
        // Up to 60 seconds for each process. The exit code has meaning only once the process has
        // finished, hence the assertion before it is read.
        ASSERT_TRUE(p->waitForFinished(60000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    EXPECT_TRUE(CarpetaDatos::De(DirDatos()).ExisteTabla("Propinas"));
}

TEST_F(ModuloDatos, SabeSiOtroProgramaUsaLaCarpeta)
{
    EXPECT_FALSE(Dt1->OtrosUsuariosConectados());
    // Another program's data module on the same folder (a lock of its own).
    TDt1* actual = Dt1;
    // The global points to the second module while DataModuleCreate runs, and is put back before
    // the question is asked, so it is the first module that looks for others.
    Dt1 = new TDt1();
    Dt1->DataModuleCreate();
    TDt1* segundo = Dt1;
    Dt1 = actual;
    EXPECT_TRUE(Dt1->OtrosUsuariosConectados());
    // Deleting the second module releases its lock, so the same question now gets the opposite
    // answer.
    delete segundo;
    EXPECT_FALSE(Dt1->OtrosUsuariosConectados());
}

// Turns demo_ off before the base set-up runs, since a change made after it would come too late
// for the installation built there.
class InstalacionNueva : public PruebaInstalada {
protected:
    void SetUp() override
    {
        demo_ = false;
        PruebaInstalada::SetUp();
    }
};

TEST_F(InstalacionNueva, TieneCadaTablaConLasLlavesEIndicesDelCatalogo)
{
    // Walks the catalogue, so a table added there is checked without a new test. Each definition
    // also says which of the two folders holds its table.
    for (const DefTabla& def : CatalogoTablas()) {
        const QString carpeta = def.carpeta == CarpetaTabla::Programa ? DirPrograma() : DirDatos();
        ASSERT_TRUE(CarpetaDatos::De(carpeta).ExisteTabla(def.nombre)) << def.nombre;
        EXPECT_EQ(LlaveDeTabla(carpeta, def.nombre), LlaveDef(def)) << def.nombre;
        // Each index becomes one string, "name:field;field". Sorting the lists makes the order of
        // the indexes irrelevant, while the order of fields within an index still counts.
        QStringList esperados, hechos;
        for (const TIndexDef& i : IndicesDef(def))
            esperados << i.nombre + ":" + i.campos.join(';');
        for (const TIndexDef& i : IndicesDeTabla(carpeta, def.nombre))
            hechos << i.nombre + ":" + i.campos.join(';');
        esperados.sort();
        hechos.sort();
        EXPECT_EQ(hechos, esperados) << def.nombre;
    }
    // The loop compares tables with the catalogue, so a wrong catalogue would agree with itself.
    // This literal key catches a change in the definition of Comanda.
    EXPECT_EQ(LlaveDeTabla(DirDatos(), "Comanda"), (QStringList{"Salon", "Numero", "Codigo", "Secuencia"}));
}

TEST_F(InstalacionNueva, TraeLosGruposYUnAdministrador)
{
    TTable& v = Dt1->TVendedor;
    v.First();
    // With exactly one row, the fields read below can only be the administrator's.
    EXPECT_EQ(v.RecordCount(), 1);
    EXPECT_EQ(v.FieldByName("TipoEmpldo").AsString(), "A");
    EXPECT_TRUE(VerificaClave("1111", v.FieldByName("Clave").AsString()));
    // The access profile is stored encoded, and -1 as the last argument turns it back into plain
    // text. The group permissions below are decoded with a different key, ClaveTexto::Permisos.
    EXPECT_EQ(CodificaTexto(v.FieldByName("Acceso").AsString(), TextoClave(ClaveTexto::Clave), -1), "A");
    TTable& g = Dt1->TLoginsGrps;
    QStringList grupos;
    for (g.First(); !g.Eof(); g.Next()) {
        grupos << g.FieldByName("Codigo").AsString();
        EXPECT_EQ(CodificaTexto(g.FieldByName("String").AsString(), TextoClave(ClaveTexto::Permisos), -1), "1");
    }
    grupos.sort();
    EXPECT_EQ(grupos, (QStringList{"A", "C", "G", "J", "O"}));
    EXPECT_EQ(Dt1->TPGenerales.FieldByName("Folio").AsString(), "1");
    EXPECT_EQ(Dt1->TPGenerales.FieldByName("FechaApta").AsDate(), QDate::currentDate());
    // The reason lists are the restaurant's own to fill.
    for (const char* tabla : {"TipoElimPro", "TipoCortesia"}) {
        TTable t;
        AbreTabla(&t, tabla, PathDatos, 0);
        EXPECT_TRUE(t.IsEmpty()) << tabla;
    }
}

TEST_F(InstalacionNueva, LaFechaDeGrabacionDeTextoEsFechaCorta)
{
    // DatosEmpresa keeps FecUpD as text; the others as a date.
    EXPECT_EQ(Dt1->TDatEmpresa.FieldByName("FecUpD").AsString(), EscribeFechaCorta(QDate::currentDate()));
    EXPECT_EQ(Dt1->TPGenerales.FieldByName("FecUpD").AsDate(), QDate::currentDate());
}

TEST(Instalacion, LaClaveDelAdministradorNoPuedeSerLaDeOtraPersonaDeLaDemo)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString carpeta = dir.filePath("inst");
    // Reuses the PIN of one of the demonstration staff for the administrator. The last argument,
    // true, asks for those staff to be included, which creates the clash.
    EXPECT_THROW(CreaInstalacion(carpeta, QString::fromLatin1(kPersonalDemo[2].pin), true), EDatabaseError);
    EXPECT_FALSE(QDir(carpeta).exists());   // refused before anything was made
}

TEST(Instalacion, EscribeElArchivoDeAjustesDeLaEstacionConSusValoresPorDefecto)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ini = dir.filePath("inst/programa/tarvion.ini");
    const Instalacion i = CreaInstalacion(dir.filePath("inst"), "1234", false);
    // CreaInstalacion leaves both folders open, so whoever calls it has to close them.
    CarpetaDatos::Cierra(i.carpetaPrograma);
    CarpetaDatos::Cierra(i.carpetaDatos);
    ASSERT_TRUE(QFileInfo(ini).isFile());
    {
        // The block matters: QSettings writes pending changes to the file at the latest when it is
        // destroyed, so "propia" is on disk before the installation is completed again.
        QSettings ajustes(ini, QSettings::IniFormat);
        EXPECT_EQ(ajustes.value("Claves/Clave").toString(), "Rv7Kq");
        EXPECT_EQ(ajustes.value("Claves/Smtp").toString(), "Sm8Jb6Xe");
        ajustes.setValue("Claves/Ftp", "propia");
    }
    // The key of the service passwords is the installation's own, at random.
    const QString llave = QSettings(ini, QSettings::IniFormat).value("Claves/Secretos").toString();
    // The setting is Base64 text, so the length is checked after decoding: 32 bytes, or 256 bits.
    EXPECT_EQ(QByteArray::fromBase64(llave.toLatin1()).size(), 32);
    {
        // Built with the same PIN as the first installation, so a key derived from the PIN alone
        // would come out equal and fail the check.
        const Instalacion otra = CreaInstalacion(dir.filePath("otra"), "1234", false);
        CarpetaDatos::Cierra(otra.carpetaPrograma);
        CarpetaDatos::Cierra(otra.carpetaDatos);
        EXPECT_NE(QSettings(dir.filePath("otra/programa/tarvion.ini"), QSettings::IniFormat).value("Claves/Secretos"),
                  llave);
        // Nowhere in the data folder.
        QDirIterator it(otra.carpetaDatos, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        const QString suya =
            QSettings(dir.filePath("otra/programa/tarvion.ini"), QSettings::IniFormat).value("Claves/Secretos").toString();
        // Reads every file in the data folder, hidden ones and subfolders included, and looks for
        // the key both as Base64 text and as its raw bytes.
        while (it.hasNext()) {
            QFile f(it.next());
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QByteArray bytes = f.readAll();
            EXPECT_FALSE(bytes.contains(suya.toLatin1())) << it.filePath().toStdString();
            EXPECT_FALSE(bytes.contains(QByteArray::fromBase64(suya.toLatin1()))) << it.filePath().toStdString();
        }
    }
    // Completing the installation keeps what the user set.
    const Instalacion otra = CreaInstalacion(dir.filePath("inst"), "1234", false);
    CarpetaDatos::Cierra(otra.carpetaPrograma);
    CarpetaDatos::Cierra(otra.carpetaDatos);
    EXPECT_EQ(QSettings(ini, QSettings::IniFormat).value("Claves/Ftp").toString(), "propia");
    // The key has to survive as well: passwords stored under the old key could not be read with a
    // new one.
    EXPECT_EQ(QSettings(ini, QSettings::IniFormat).value("Claves/Secretos").toString(), llave);
}

// Only the builder makes a data folder: start-up on a folder that is not
// there, or holds no tables, is refused and leaves it as it was.
TEST_F(ModuloDatos, UnaCarpetaSinTablasNoSeCreaNiSeLlena)
{
    LiberaDt1();
    const QString inexistente = Raiz() + "/no_esta";
    const QString vacia = Raiz() + "/vacia";
    ASSERT_TRUE(QDir().mkpath(vacia));
    // A data file emptied to nothing (a failed copy, a full disk) is no new
    // restaurant: the start says what a missing file says.
    const QString vaciada = Raiz() + "/vaciada";
    // NombreArchivo() gives the name start-up looks for, so the empty file stands exactly where
    // the real data would be.
    const QString archivo = vaciada + "/" + CarpetaDatos::NombreArchivo();
    ASSERT_TRUE(QDir().mkpath(vaciada));
    {
        QFile f(archivo);
        // Opening for writing is enough to create a file of zero bytes, and the end of the block
        // closes it.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QString mensajeFaltante;
    // The order matters: vacia must come before vaciada, because its message is kept and then
    // compared with that of the emptied file.
    for (const QString& carpeta : {inexistente, vacia, vaciada}) {
        PathDatos = carpeta;
        try {
            CreaDt1();
            ADD_FAILURE() << carpeta.toStdString();
        } catch (const EDatabaseError& e) {
            // The message must name the folder. As that differs in each case, it is replaced by
            // "<carpeta>" before two messages are compared.
            EXPECT_TRUE(e.mensaje().contains(carpeta)) << e.mensaje().toStdString();
            if (carpeta == vacia)
                mensajeFaltante = QString(e.mensaje()).replace(carpeta, "<carpeta>");
            if (carpeta == vaciada)
                EXPECT_EQ(QString(e.mensaje()).replace(carpeta, "<carpeta>"), mensajeFaltante);
        }
        // A failed start leaves no half-built module behind, so callers can test Dt1 for null.
        EXPECT_EQ(Dt1, nullptr);
    }
    EXPECT_EQ(QFileInfo(archivo).size(), 0);
    EXPECT_FALSE(QFileInfo::exists(inexistente));
    // Hidden entries are listed too, so even a lock file left by the refused start would be
    // noticed.
    EXPECT_TRUE(QDir(vacia).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    EXPECT_EQ(ProblemaCarpetaDatos(DirDatos()), "");
}

TEST_F(ModuloDatos, LaDemoTraePersonalDeCadaPerfilYUnaCartaConRecetas)
{
    // A set, because several people may share a profile and their order does not matter.
    QSet<QString> perfiles;
    for (Dt1->TVendedor.First(); !Dt1->TVendedor.Eof(); Dt1->TVendedor.Next())
        perfiles << Dt1->TVendedor.FieldByName("TipoEmpldo").AsString();
    EXPECT_EQ(perfiles, (QSet<QString>{"A", "J", "C", "G", "O"}));
    for (const PersonaDemo& p : kPersonalDemo) {
        ASSERT_TRUE(Dt1->TVendedor.FindKey({p.codigo}));
        EXPECT_TRUE(VerificaClave(p.pin, Dt1->TVendedor.FieldByName("Clave").AsString()));
    }
    // Limits the table to the lines of recipe "400003", so the loop below meets only its
    // ingredients.
    Dt1->TDetCompuesto.SetRange({"400003"});
    QStringList ingredientes;
    for (Dt1->TDetCompuesto.First(); !Dt1->TDetCompuesto.Eof(); Dt1->TDetCompuesto.Next())
        ingredientes << Dt1->TDetCompuesto.FieldByName("CodArt").AsString();
    EXPECT_TRUE(ingredientes.contains("SUB001"));
    // SUB001 is an ingredient that is itself a recipe, so it needs its own entry in TSubCompuesto.
    EXPECT_TRUE(Dt1->TSubCompuesto.FindKey({"SUB001"}));
    EXPECT_FALSE(Dt1->TArtPubs.IsEmpty());
    EXPECT_TRUE(Dt1->TMesas.FindKey({"1", "01"}));
    EXPECT_EQ(Dt1->TMesas.FieldByName("Abierta").AsString(), "0");
    // Reasons to take a sent line off and to close a table without charge.
    for (const char* tabla : {"TipoElimPro", "TipoCortesia"}) {
        // The counterpart of the new installation, where these same two lists must be empty.
        TTable t;
        AbreTabla(&t, tabla, PathDatos, 0);
        EXPECT_GE(t.RecordCount(), 1) << tabla;
    }
}

}  // namespace
