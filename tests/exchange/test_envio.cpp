/*
 * Tests the export of a branch's data to another branch, from table rows to files on a server. The
 * fixture fixes the day and the branch number; a test adds rows and calls Envia, which drives the
 * send screen. That screen writes the E01 files in PathEnvio and, for a destination that uses FTP,
 * opens TFClienteFTP to upload them. Results are read from the files, the server's home and the
 * messages shown. A script for the FTP screen must be registered before Envia, because it runs
 * during the send. Other tests cover the branch master, its stored password and ClienteFtp alone.
 */
#include "core/comandos.h"
#include "core/comandosmenu.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/relojventa.h"
#include "core/seguridad.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "exchange/comandosintercambio.h"
#include "exchange/envio.h"
#include "exchange/formatosenvio.h"
#include "exchange/tfclienteftp.h"
#include "exchange/tfenvio.h"
#include "exchange/tfmntlocales.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/ftp.h"
#include "platform/mensajes.h"
#include "servidor_ftp.h"
#include "support/entorno.h"
#include "support/filas_prueba.h"

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QDirIterator>

namespace {

// The clock, the rows and the default date range share this day, so the results do not depend on
// when the tests run.
const QDate kHoy(2024, 3, 8);

QByteArray Lee(const QString& ruta)
{
    QFile f(ruta);
    // The marker tells a missing file from an empty one: a check against QByteArray() also proves
    // that the file exists.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no existe>");
}

// The lines of a file, whatever its line ends.
QList<QByteArray> Lineas(const QString& ruta)
{
    QList<QByteArray> r;
    for (QByteArray l : Lee(ruta).split('\n')) {
        if (l.endsWith('\r'))
            l.chop(1);
        // The piece after the last line end is empty and dropped, so size() is the number of
        // records.
        if (!l.isEmpty())
            r << l;
    }
    return r;
}

void Local(const QString& codigo, const QString& host, const QString& usuario, const QString& clave,
           const QString& usa, const QString& path)
{
    AgregaFilaPrueba("Locales", {{"Codigo", codigo},
                     {"Nombre", "Local " + codigo},
                     {"Host", host},
                     {"User", usuario},
                     {"Pasword", CodificaTexto(clave, TextoClave(ClaveTexto::Ftp), 1)},
                     {"UsaFTP", usa},
                     {"Path", path}});
}

// Fixture for the tests of the send. It gives them a fixed day, an empty folder for the files and
// "01" as the sending branch, which is where the "E01" in the file names comes from.
class Envio : public PruebaInstalada {
protected:
    void SetUp() override
    {
        PruebaInstalada::SetUp();
        // The replacement clock is global, so TearDown has to restore it before the next test.
        RelojVenta::FijaHoy([] { return kHoy; });
        PathEnvio = DirDatos() + "/Envio";
        QDir().mkpath(PathEnvio);
        TTable& p = Dt1->TPGenerales;
        p.Edit();
        p.FieldByName("LocalVta") = "01";
        p.Post();
        // Registers the exchange screens as commands under their class names, the names that
        // MaestroDeLocales looks up.
        RegistraComandosIntercambio();
    }
    void TearDown() override
    {
        RelojVenta::Restablece();
        PruebaInstalada::TearDown();
    }
    QString Archivo(const QString& sufijo) const { return PathEnvio + "/E01" + sufijo; }
    // Runs the send to the destination, with the FTP screen scripted.
    void Envia(const QString& destino, const QDate& desde = kHoy, const QDate& hasta = kHoy)
    {
        TFEnvio f(nullptr);
        f.show();
        f.EdCodigo->setText(destino);
        // Setting the text does not move the focus, so the exit handler that looks up the
        // destination is called directly.
        f.EdCodigoExit();
        f.EdFecDesde->setText(EscribeFechaCorta(desde));
        f.EdFecHasta->setText(EscribeFechaCorta(hasta));
        f.BitOk->click();
        // Checked for failed sends too: the button must come back so that the user can try again.
        EXPECT_TRUE(f.BitOk->isEnabled());
    }
};

}  // namespace

TEST_F(Envio, EscribeLosDiezArchivosDelRangoConSusConvenciones)
{
    // A leftover file that is not among the ten of a send; the send must delete it.
    QFile viejo(Archivo("CCrda.TXT"));
    ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
    viejo.close();
    // The row has the two awkward cases: a decimal quantity and a text containing ";", the
    // separator of the format.
    AgregaFilaPrueba("DetFact", {{"TipoDoc", "FAC"}, {"Rut", "77"}, {"CodAux", "0"}, {"Numero", "00000010"}, {"Secuencia", 1},
                     {"Cantidad", 12.5}, {"Descrip", "PAN; MANTEQUILLA"}, {"FechaEmi", kHoy}, {"FecUpD", kHoy}});
    AgregaFilaPrueba("Clientes", {{"Codigo", "5555"}, {"CodAux", "0"}, {"Nombre", QString::fromUtf8("Ñandú")},
                      {"FecUpD", kHoy}});
    // Last updated 400 days earlier, so it falls outside the one-day range.
    AgregaFilaPrueba("Clientes", {{"Codigo", "6666"}, {"CodAux", "0"}, {"Nombre", "ANTIGUO"}, {"FecUpD", kHoy.addDays(-400)}});
    // Closed orders travel by their day: one of yesterday saved again today stays home.
    AgregaFilaPrueba("CierCmd", {{"Salon", "1"}, {"Numero", "05"}, {"NCierre", 2}, {"Fecha", kHoy.addDays(-1)}, {"FecUpD", kHoy}});
    AgregaFilaPrueba("CierCmd", {{"Salon", "1"}, {"Numero", "06"}, {"NCierre", 2}, {"Fecha", kHoy}, {"Total", "12500"}});
    Local("02", "", "", "", "0", "");

    Envia("02");
    EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{"Proceso finalizado con exito..."});
    EXPECT_TRUE(Formas::FormasMostradas().isEmpty());   // no FTP for this branch
    for (const char* s : {"CmdVta.TXT", "DetCmd.TXT", "CmdVtD.TXT", "DetVtD.TXT", "Factu.TXT", "DFact.TXT",
                          "Clien.TXT", "Prove.TXT", "Docto.TXT", "Cajas.TXT"})
        EXPECT_TRUE(QFile::exists(Archivo(s))) << s;
    EXPECT_FALSE(QFile::exists(Archivo("CCrda.TXT")));

    const QList<QByteArray> det = Lineas(Archivo("DFact.TXT"));
    ASSERT_EQ(det.size(), 1);
    const QList<QByteArray> campos = det[0].split(';');
    ASSERT_EQ(campos.size(), 20);   // 19 fields, each closed by ";"
    // The decimal point is written as "?" and a ";" inside a text as ",", so the data cannot break
    // the record into extra fields.
    EXPECT_EQ(campos[12], "12?5");
    EXPECT_EQ(campos[11], "PAN, MANTEQUILLA");
    EXPECT_TRUE(Lee(Archivo("DFact.TXT")).endsWith(";\r\n"));

    const QByteArray clientes = Lee(Archivo("Clien.TXT"));
    // The name is written at one byte a letter, as in Latin-1; in UTF-8 the Ñ and the ú would take
    // two bytes each.
    EXPECT_TRUE(clientes.contains(QByteArray::fromHex("D1616E64FA")));
    EXPECT_FALSE(clientes.contains("ANTIGUO"));
    const QList<QByteArray> cierres = Lineas(Archivo("CmdVta.TXT"));
    ASSERT_EQ(cierres.size(), 1);
    // Salon, Numero and NCierre of today's order. Order 05, dated the day before, stays out even
    // though its FecUpD is today.
    EXPECT_TRUE(cierres[0].startsWith("1;06;2;"));
    EXPECT_EQ(cierres[0].count(';'), 27);
}

TEST_F(Envio, SinDestinoNoEscribeYUnRangoAlRevesDaDiezArchivosVacios)
{
    Envia("");
    EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{"Debe ingresar codigo de destino. Verifique."});
    // The destination is checked before writing, so not even the first file appears.
    EXPECT_FALSE(QFile::exists(Archivo("CmdVta.TXT")));

    Mensajes::LimpiaGuion();
    AgregaFilaPrueba("Clientes", {{"Codigo", "5555"}, {"CodAux", "0"}, {"Nombre", "X"}, {"FecUpD", kHoy}});
    // The end is one day before the start, so no row can match, not even the client updated today.
    // The files are still written, with no records.
    Envia("09", kHoy, kHoy.addDays(-1));
    for (const char* s : {"CmdVta.TXT", "Clien.TXT", "Cajas.TXT"})
        EXPECT_EQ(Lee(Archivo(s)), QByteArray()) << s;
    // A code not in Locales: the files stay, and the user is told they were not sent.
    ASSERT_EQ(Mensajes::TextosMostrados().size(), 1);
    EXPECT_TRUE(Mensajes::TextosMostrados().first().contains("sin enviar"));
}

TEST_F(Envio, UnArchivoQueNoSePuedeEscribirDetieneElEnvio)
{
    // A folder with the file's name makes opening it for writing fail.
    QDir().mkpath(Archivo("Factu.TXT"));   // a folder where the file should go
    Local("02", "", "", "", "0", "");
    Envia("02");
    ASSERT_EQ(Mensajes::TextosMostrados().size(), 1);
    EXPECT_TRUE(Mensajes::TextosMostrados().first().contains("Factu.TXT"));
    // DFact comes after Factu in the order of writing, so its absence shows that the send stopped
    // at the failure.
    EXPECT_FALSE(QFile::exists(Archivo("DFact.TXT")));
}

TEST_F(Envio, SubeLosDiezArchivosAlServidorDelLocal)
{
    ServidorFtp servidor("sucursal", "s3cr3t0");
    // The port stays at 0 when the server did not start, which ends the test here instead of in a
    // confusing transfer error.
    ASSERT_GT(servidor.Puerto(), 1023);
    QDir().mkpath(servidor.Home() + "/recibe/norte");
    Local("02", "127.0.0.1:" + QString::number(servidor.Puerto()), "sucursal", "s3cr3t0", "1", "recibe/norte");
    AgregaFilaPrueba("Clientes", {{"Codigo", "5555"}, {"CodAux", "0"}, {"Nombre", "UNO"}, {"FecUpD", kHoy}});
    AgregaFilaPrueba("Clientes", {{"Codigo", "5556"}, {"CodAux", "0"}, {"Nombre", "DOS"}, {"FecUpD", kHoy}});
    QStringList log;
    QString linea, panel;
    // Runs while the FTP screen is open. The texts are copied into local variables because the
    // form is gone by the time they are checked, and the click on BitAbandona closes it so that
    // Envia can go on.
    Formas::Guion<TFClienteFTP>([&](TFClienteFTP& f) {
        for (int i = 0; i < f.LogListBox->count(); ++i)
            log << f.LogListBox->item(i)->text();
        linea = f.st1->text();
        panel = f.Panel1->text();
        EXPECT_EQ(f.EdPasword->text(), "********");   // that one is set, not its length
        f.BitAbandona->click();
    });
    Envia("02");
    EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{"Proceso finalizado con exito..."});
    EXPECT_EQ(linea, "Transmision finalizada Ok.");
    EXPECT_EQ(panel, "Transferencia finalizada Ok.");
    EXPECT_TRUE(log.contains("Proceso filalizado"));
    // One entry for each of the ten files.
    EXPECT_EQ(log.count("Proceso filalizado"), 10);
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const QString& l) { return l.startsWith("Inicio proceso "); }));
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const QString& l) { return l.startsWith("Procesando "); }));
    for (const char* s : {"CmdVta.TXT", "DetCmd.TXT", "CmdVtD.TXT", "DetVtD.TXT", "Factu.TXT", "DFact.TXT",
                          "Clien.TXT", "Prove.TXT", "Docto.TXT", "Cajas.TXT"}) {
        const QString remoto = servidor.Home() + "/recibe/norte/E01" + s;
        // Compared line by line without line ends, so a transfer that changes them still counts as
        // equal.
        EXPECT_EQ(Lineas(remoto), Lineas(Archivo(s))) << s;
        EXPECT_FALSE(Lee(remoto).contains("s3cr3t0"));
    }
    EXPECT_EQ(Lineas(servidor.Home() + "/recibe/norte/E01Clien.TXT").size(), 2);
    // The password must not leak into the transfer log or into a message to the user.
    for (const QString& t : log + Mensajes::TextosMostrados())
        EXPECT_FALSE(t.contains("s3cr3t0"));
}

// The FTP password of a branch: ciphered at its next save, readable only by a
// station that holds the installation's key; one without it is told to set it.
TEST_F(Envio, LaClaveFtpSoloLaLeeUnaEstacionConLaLlave)
{
    ServidorFtp servidor("sucursal", "Secreto2024");
    QDir().mkpath(servidor.Home() + "/norte");
    // Opens its own cursor at each call, so it returns what is saved at that moment; an unknown
    // code gives an empty text.
    const auto guardada = [](const QString& codigo) {
        CursorPropio c(PathDatos, "Locales", "Codigo");
        return c.tabla.FindKey({codigo}) ? c.tabla.FieldByName("Pasword").AsString() : QString();
    };
    {
        // Saved through the screen and not with Local, because it is the screen that ciphers the
        // password.
        TFMntLocales f(nullptr);
        f.show();
        f.BitAgregaClick();
        f.EdCodigo->setText("04");
        f.EdNombre->setText("NORTE");
        f.EdHost->setText("127.0.0.1:" + QString::number(servidor.Puerto()));
        f.EdUsuario->setText("sucursal");
        f.EdPasword->setText("Secreto2024");
        f.EdPath->setText("norte");
        f.ChbUsaFTP->setChecked(true);
        f.BitAceptar->click();
    }
    EXPECT_TRUE(Mensajes::TextosMostrados().isEmpty()) << Mensajes::TextosMostrados().join("|").toStdString();
    const QString cifrada = guardada("04");
    EXPECT_TRUE(EsSecretoCifrado(cifrada)) << cifrada.toStdString();
    // Undoing the old scrambling (mode -1) with each of these text keys must not give the password
    // back, so the stored value is not just the old form under another key.
    for (ClaveTexto k : {ClaveTexto::Ftp, ClaveTexto::Smtp, ClaveTexto::Clave, ClaveTexto::Clave2, ClaveTexto::Permisos})
        EXPECT_FALSE(CodificaTexto(cifrada, TextoClave(k), -1).contains("Secreto")) << int(k);
    // Nothing in the data folder gives it, plain or scrambled.
    QDirIterator archivos(DirDatos(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    // Goes through the raw bytes of the files, hidden ones included, since a copy could remain in
    // a table or an index outside the Pasword field.
    while (archivos.hasNext()) {
        const QByteArray bytes = Lee(archivos.next());
        EXPECT_FALSE(bytes.contains("Secreto2024")) << archivos.filePath().toStdString();
        EXPECT_FALSE(bytes.contains(CodificaTexto("Secreto2024", TextoClave(ClaveTexto::Ftp), 1).toLatin1()));
    }

    // One stored the old way is still read, and stored ciphered at its next save.
    Local("05", "127.0.0.1", "sucursal", "Vieja2020", "1", "sur");
    {
        TFMntLocales f(nullptr);
        f.show();
        ASSERT_TRUE(Dt1->TLocales.Locate("Codigo", {"05"}));
        f.BitModificaClick();
        // Another field is changed and the password is not touched; the save alone converts it to
        // the ciphered form.
        f.EdCiudad->setText("SUR");
        f.BitAceptar->click();
    }
    EXPECT_TRUE(EsSecretoCifrado(guardada("05"))) << guardada("05").toStdString();
    // LeeSecreto gives the same password after the conversion, so a branch saved the old way keeps
    // working.
    EXPECT_EQ(LeeSecreto(guardada("05"), ClaveTexto::Ftp), "Vieja2020");

    // Another station: its own settings, with the installation's key copied.
    const QString llave = QSettings(ArchivoAjustesEstacion(), QSettings::IniFormat).value(NombreAjusteLlaveSecretos()).toString();
    ASSERT_FALSE(llave.isEmpty());
    const QString otra = Raiz() + "/otra_estacion";
    QDir().mkpath(otra);
    // Makes this process act as another station, with its own settings file and the same data
    // folder.
    PathPrograma = otra;
    QSettings(ArchivoAjustesEstacion(), QSettings::IniFormat).setValue(NombreAjusteLlaveSecretos(), llave);
    Formas::Guion<TFClienteFTP>([](TFClienteFTP& f) { f.BitAbandona->click(); });
    Envia("04");
    EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{"Proceso finalizado con exito..."});
    EXPECT_EQ(QDir(servidor.Home() + "/norte").entryList(QDir::Files).size(), 10);

    // A station without it sends nothing and is told what to do.
    QSettings(ArchivoAjustesEstacion(), QSettings::IniFormat).remove(NombreAjusteLlaveSecretos());
    // The files of the successful send are removed so that an empty folder below proves that
    // nothing new arrived.
    for (const QString& a : QDir(servidor.Home() + "/norte").entryList(QDir::Files))
        QFile::remove(servidor.Home() + "/norte/" + a);
    Mensajes::LimpiaGuion();
    // Clears the record of forms shown; the first send opened TFClienteFTP and would fail the last
    // check.
    Formas::LimpiaGuion();
    Envia("04");
    const QStringList dicho = Mensajes::TextosMostrados();
    ASSERT_EQ(dicho.size(), 1) << dicho.join("|").toStdString();
    EXPECT_TRUE(dicho[0].startsWith("Esta estacion no tiene la llave de las claves guardadas")) << dicho[0].toStdString();
    EXPECT_TRUE(dicho[0].contains("[Claves]")) << dicho[0].toStdString();
    EXPECT_TRUE(QDir(servidor.Home() + "/norte").entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(Formas::FormasMostradas().contains("TFClienteFTP"));
}

// A stored password goes only where it was typed for: a new Host, User or
// Path clears it (the screen says so and asks for it again), and a send
// without one says so and connects to nobody.
TEST_F(Envio, OtroDestinoBorraLaClaveYNingunServidorLaRecibe)
{
    // Records whatever a client sends. While it receives nothing there is no log file, and
    // Ordenes() is empty.
    ServidorFtp espia("x", "y", ServidorFtp::Modo::Registra);
    ASSERT_GT(espia.Puerto(), 0);
    const QString hostEspia = "127.0.0.1:" + QString::number(espia.Puerto());
    const auto dato = [](const QString& codigo, const QString& campo) {
        CursorPropio c(PathDatos, "Locales", "Codigo");
        return c.tabla.FindKey({codigo}) ? c.tabla.FieldByName(campo).AsString() : QString("<no existe>");
    };
    const auto guardada = [&dato](const QString& codigo) { return dato(codigo, "Pasword"); };
    // Each case changes one of the three fields that tie a password to its destination. caja
    // points to the edit box to change and valor is the new text.
    const struct {
        const char* codigo;
        const char* host;   // as first saved
        QLineEdit* TFMntLocales::*caja;
        QString valor;
    } casos[] = {{"04", "127.0.0.1:2", &TFMntLocales::EdHost, hostEspia},
                 {"06", "", &TFMntLocales::EdUsuario, "otro"},
                 {"07", "", &TFMntLocales::EdPath, "otra"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        Mensajes::LimpiaGuion();
        {
            TFMntLocales f(nullptr);
            f.show();
            f.BitAgregaClick();
            f.EdCodigo->setText(c.codigo);
            f.EdNombre->setText("NORTE");
            // An empty host means the recording server from the start. Branch 04 begins at another
            // port and is moved to it, so the three cases end up pointing at the server that would
            // record a connection.
            f.EdHost->setText(*c.host ? QString::fromLatin1(c.host) : hostEspia);
            f.EdUsuario->setText("sucursal");
            f.EdPasword->setText("Secreto2024");
            f.EdPath->setText("norte");
            f.ChbUsaFTP->setChecked(true);
            f.BitAceptar->click();
        }
        // Makes sure there was a password to lose; otherwise the empty value checked later would
        // prove nothing.
        ASSERT_EQ(LeeSecreto(guardada(c.codigo), ClaveTexto::Ftp), "Secreto2024");
        {
            TFMntLocales f(nullptr);
            f.show();
            ASSERT_TRUE(Dt1->TLocales.Locate("Codigo", {c.codigo}));
            f.BitModificaClick();
            EXPECT_EQ(f.EdPasword->placeholderText(), "(guardada)");
            QLineEdit* e = f.*c.caja;
            e->selectAll();
            // Typed key by key over the selected text, as a user does: unlike setText, this makes
            // the edit box emit textEdited.
            QTest::keyClicks(e, c.valor);
            EXPECT_EQ(f.EdPasword->placeholderText(), "(se borra: ingresela otra vez)");
            // The first press warns and saves nothing; the second, with the password still empty,
            // is taken as the user's answer and saves the branch without one.
            f.BitAceptar->click();
            const QStringList dicho = Mensajes::TextosMostrados();
            ASSERT_EQ(dicho.size(), 1) << dicho.join("|").toStdString();
            EXPECT_TRUE(dicho[0].contains("clave FTP guardada se borra")) << dicho[0].toStdString();
            EXPECT_FALSE(guardada(c.codigo).isEmpty()) << "nothing saved before the user answers";
            f.BitAceptar->click();   // saved without a password
        }
        EXPECT_EQ(guardada(c.codigo), "");
        EXPECT_EQ(dato(c.codigo, c.caja == &TFMntLocales::EdHost ? "Host" : c.caja == &TFMntLocales::EdUsuario ? "User" : "Path"),
                  c.valor);

        Mensajes::LimpiaGuion();
        Formas::LimpiaGuion();
        // Would close the FTP screen if the send opened it, so a failure shows up in the checks
        // and does not leave the test waiting.
        Formas::Guion<TFClienteFTP>([](TFClienteFTP& f) { f.BitAbandona->click(); });
        Envia(c.codigo);
        const QStringList dicho = Mensajes::TextosMostrados();
        ASSERT_EQ(dicho.size(), 1) << dicho.join("|").toStdString();
        EXPECT_TRUE(dicho[0].contains("no tiene clave FTP registrada")) << dicho[0].toStdString();
        EXPECT_FALSE(Formas::FormasMostradas().contains("TFClienteFTP"));
    }
    // Checked after the three sends: the server got no user name, no password and no other
    // command.
    EXPECT_EQ(espia.Ordenes(), QByteArray());

    // The password typed again with the new destination is kept for it.
    Mensajes::LimpiaGuion();
    {
        TFMntLocales f(nullptr);
        f.show();
        ASSERT_TRUE(Dt1->TLocales.Locate("Codigo", {"04"}));
        f.BitModificaClick();
        f.EdHost->selectAll();
        QTest::keyClicks(f.EdHost, "127.0.0.1:3");
        QTest::keyClicks(f.EdPasword, "Nueva2025");
        // One press is enough here: with a password typed for the new host there is nothing to
        // warn about.
        f.BitAceptar->click();
    }
    EXPECT_TRUE(Mensajes::TextosMostrados().isEmpty()) << Mensajes::TextosMostrados().join("|").toStdString();
    EXPECT_EQ(LeeSecreto(guardada("04"), ClaveTexto::Ftp), "Nueva2025");
}

// A server that lets the account see the whole tree and logs it in to its
// own folder: the files land under "/" + Path from the root, not under the
// login folder.
TEST_F(Envio, SubeAlPathDesdeLaRaizDelServidor)
{
    ServidorFtp servidor("sucursal", "s3cr3t0", ServidorFtp::Modo::Arbol);
    ASSERT_GT(servidor.Puerto(), 1023);
    QDir().mkpath(servidor.Home() + "/recibe/norte");
    // Both folders exist, so an upload to the wrong one would succeed without an error; the file
    // counts below tell them apart.
    QDir().mkpath(servidor.Home() + "/sucursal/recibe/norte");   // where a path from the login folder leads
    Local("02", "127.0.0.1:" + QString::number(servidor.Puerto()), "sucursal", "s3cr3t0", "1", "recibe/norte");
    AgregaFilaPrueba("Clientes", {{"Codigo", "5555"}, {"CodAux", "0"}, {"Nombre", "UNO"}, {"FecUpD", kHoy}});
    QStringList remotos;
    Formas::Guion<TFClienteFTP>([&](TFClienteFTP& f) {
        for (int i = 0; i < f.FileListBox->count(); ++i)
            remotos << f.FileListBox->item(i)->text();
        f.BitAbandona->click();
    });
    Envia("02");
    EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{"Proceso finalizado con exito..."});
    EXPECT_EQ(Lineas(servidor.Home() + "/recibe/norte/E01Clien.TXT"), Lineas(Archivo("Clien.TXT")));
    EXPECT_EQ(QDir(servidor.Home() + "/recibe/norte").entryList(QDir::Files).size(), 10);
    EXPECT_TRUE(QDir(servidor.Home() + "/sucursal/recibe/norte").entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(remotos.contains("E01Clien.TXT"));   // the listing shows the folder uploaded to
}

TEST_F(Envio, UnaClaveEquivocadaNoSubeNadaYLoDice)
{
    ServidorFtp servidor("sucursal", "s3cr3t0");
    Local("02", "127.0.0.1:" + QString::number(servidor.Puerto()), "sucursal", "otra", "1", "");
    Formas::Guion<TFClienteFTP>([](TFClienteFTP& f) { f.BitAbandona->click(); });
    Envia("02");
    const QStringList dicho = Mensajes::TextosMostrados();
    ASSERT_EQ(dicho.size(), 2) << dicho.join("|").toStdString();
    // 530 is the FTP reply for a login that was refused. The server's answer is shown first, then
    // the notice that the files were not sent.
    EXPECT_TRUE(dicho[0].contains("530")) << dicho[0].toStdString();
    EXPECT_TRUE(dicho[1].contains("sin enviar"));
    EXPECT_TRUE(QDir(servidor.Home()).entryList(QDir::Files).isEmpty());
    for (const QString& t : dicho)
        EXPECT_FALSE(t.contains("otra"));
}

TEST_F(Envio, UnServidorQueNoRespondeSeInformaDentroDelPlazo)
{
    ServidorFtp mudo("x", "y", ServidorFtp::Modo::Mudo);
    ASSERT_GT(mudo.Puerto(), 0);
    // Uses the client without the screens, so the time limits can be cut to 2 seconds each.
    ClienteFtp::Servidor s;
    s.host = "127.0.0.1:" + QString::number(mudo.Puerto());
    s.usuario = "x";
    s.clave = "y";
    s.segundosConexion = 2;
    s.segundosRespuesta = 2;
    ClienteFtp c(s);
    QElapsedTimer reloj;
    reloj.start();
    // This server accepts the connection but sends no greeting, so it is the wait for an answer
    // that runs out.
    EXPECT_FALSE(c.Conecta());
    // Far above the two limits together, 4 seconds, to allow for a slow machine while still
    // catching a client that hangs.
    EXPECT_LT(reloj.elapsed(), 15000);
    EXPECT_FALSE(c.Error().isEmpty());

    // A host that would be a URL, a user or a path is refused before connecting.
    QString host;
    int puerto = 21;
    // 99999 is refused because ports end at 65535.
    for (const char* malo : {"a/b", "user@host", "host:99999", "", "ho st"})
        EXPECT_FALSE(ClienteFtp::SeparaHost(malo, &host, &puerto)) << malo;
    EXPECT_TRUE(ClienteFtp::SeparaHost("ftp.sucursal.cl:2121", &host, &puerto));
    EXPECT_EQ(host, "ftp.sucursal.cl");
    EXPECT_EQ(puerto, 2121);
}

TEST_F(Envio, MaestroDeLocales)
{
    for (const char* clase : {"TFMntLocales", "TFEnvio", "TFClienteFTP", "TFRecive"})
        EXPECT_TRUE(Comandos::Existe(QString::fromLatin1(clase))) << clase;
    for (const char* item : {"Chb161", "Chb156", "Chb157"})
        EXPECT_TRUE(ComandosMenu::Disponible(QString::fromLatin1(item))) << item;

    TFMntLocales f(nullptr);
    f.show();
    f.BitAgregaClick();
    f.EdNombre->setText("SIN CODIGO");
    f.BitAceptar->click();
    EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{"Debe ingresar codigo de Departamento. Verifique."});

    Mensajes::LimpiaGuion();
    f.EdCodigo->setText("../x");
    f.BitAceptar->click();
    // The code becomes part of file names, as "01" does in "E01", so one with path characters is
    // refused. The messages add up from here: one for this code, a second for the path with "..".
    EXPECT_EQ(Mensajes::TextosMostrados().size(), 1);
    f.EdCodigo->setText("03");
    f.EdPath->setText("a/../b");
    f.BitAceptar->click();
    EXPECT_EQ(Mensajes::TextosMostrados().size(), 2);
    {
        // A separate cursor shows that none of the three refused saves left a row.
        CursorPropio c(PathDatos, "Locales", "Codigo");
        EXPECT_TRUE(c.tabla.IsEmpty());
    }

    // Saved unticked: no FTP. The password is stored scrambled.
    f.EdPath->setText("a/b");
    f.EdHost->setText("ftp.norte.cl:2121");
    f.EdPasword->setText("clave1");
    f.ChbUsaFTP->setChecked(false);
    f.BitAceptar->click();
    // Still two messages: this save was accepted without adding one.
    EXPECT_EQ(Mensajes::TextosMostrados().size(), 2) << Mensajes::TextosMostrados().join("|").toStdString();
    CursorPropio c(PathDatos, "Locales", "Codigo");
    ASSERT_TRUE(c.tabla.FindKey({"03"}));
    EXPECT_EQ(c.tabla.FieldByName("UsaFTP").AsString(), "0");
    EXPECT_EQ(c.tabla.FieldByName("Path").AsString(), "a/b");
    const QString guardada = c.tabla.FieldByName("Pasword").AsString();
    EXPECT_TRUE(EsSecretoCifrado(guardada)) << guardada.toStdString();
    EXPECT_EQ(LeeSecreto(guardada, ClaveTexto::Ftp), "clave1");
    EXPECT_FALSE(f.MuestraUsaFtp());

    // Modifying locks the code, shows no password, and keeps it when left empty.
    ASSERT_TRUE(Dt1->TLocales.Locate("Codigo", {"03"}));
    f.BitModificaClick();
    EXPECT_TRUE(f.EdCodigo->isReadOnly());
    EXPECT_TRUE(f.EdPasword->text().isEmpty());
    f.ChbUsaFTP->setChecked(true);
    f.BitAceptar->click();
    // c was opened before the second save, so it is refreshed to see the new values.
    c.tabla.Refresh();
    ASSERT_TRUE(c.tabla.FindKey({"03"}));
    EXPECT_EQ(c.tabla.FieldByName("UsaFTP").AsString(), "1");
    // The stored text is the same, character for character: an empty box on a change keeps the old
    // password and does not cipher it again.
    EXPECT_EQ(c.tabla.FieldByName("Pasword").AsString(), guardada);
    EXPECT_TRUE(f.MuestraUsaFtp());
}
