/*
 * Drives the general-parameters screen through its widgets, saves with BitAcepta and reads the
 * stored PGenerales row back through a separate cursor. The fixture owns the open screen, and
 * another Abre() replaces it with one loaded from the stored values, which is how the tests check
 * a round trip. Messages pile up in Mensajes until LimpiaGuion empties it, so tests clear it
 * before counting. The mail tests add a local SMTP server to the same fixture, and the last one
 * sends to a mute socket without any screen.
 */
#include "../cash/servidor_smtp.h"
#include "config/correoprueba.h"
#include "config/tfmntparamgenerales.h"
#include "cash/cierrediario.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/seguridad.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/mensajes.h"
#include "support/entorno.h"
#include "support/teclas_prueba.h"

#include <QCheckBox>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTabWidget>
#include <QElapsedTimer>
#include <memory>

namespace {

class ParamGenerales : public PruebaInstalada {
protected:
    void TearDown() override
    {
        // A member would otherwise be destroyed only after TearDown, when the base class has
        // already taken down what the form works on.
        forma.reset();
        PruebaInstalada::TearDown();
    }
    // The form is never shown, so FormActivate is called by hand to load it. A second call
    // destroys the previous form, and references to it must not be used after that.
    TFMntPAramGenerales& Abre()
    {
        forma = std::make_unique<TFMntPAramGenerales>(nullptr);
        forma->FormActivate();
        return *forma;
    }
    // Opens a fresh cursor each time to see what is stored, not what a form holds. "<vacia>" tells
    // a table without rows from a field that is blank.
    static QString PG(const char* campo)
    {
        CursorPropio c(PathDatos, "PGenerales", {});
        c.tabla.First();
        return c.tabla.IsEmpty() ? QStringLiteral("<vacia>") : c.tabla.FieldByName(campo).AsString();
    }
    // Edits the first row, so one must exist. The shared table is refreshed afterwards because the
    // change went through another cursor and the next Abre() must see it.
    static void FijaPG(const QMap<QString, QVariant>& campos)
    {
        CursorPropio c(PathDatos, "PGenerales", {});
        c.tabla.First();
        c.tabla.Edit();
        for (auto it = campos.cbegin(); it != campos.cend(); ++it)
            c.tabla.FieldByName(it.key()).SetValue(it.value());
        c.tabla.Post();
        Dt1->TPGenerales.Refresh();
    }
    static qint64 Filas(const char* tabla)
    {
        CursorPropio c(PathDatos, tabla, {});
        return c.tabla.RecordCount();
    }
    // QLineEdit::setText does not emit editingFinished, so it is emitted here to run the checks
    // and formatting done on leaving a box.
    static void Deja(QLineEdit* e, const QString& texto)
    {
        e->setText(texto);
        emit e->editingFinished();
    }

    std::unique_ptr<TFMntPAramGenerales> forma;
};

TEST_F(ParamGenerales, LaPrimeraGrabacionCreaLaFilaConSusValoresPorDefecto)
{
    {
        CursorPropio c(PathDatos, "PGenerales", {});
        // Each delete is preceded by First(), so the loop does not depend on where a deletion
        // leaves the cursor.
        while (!c.tabla.IsEmpty()) {
            c.tabla.First();
            c.tabla.Delete();
        }
        Dt1->TPGenerales.Refresh();
    }
    TFMntPAramGenerales& f = Abre();
    EXPECT_TRUE(f.RbPesos->isChecked());
    // The form is not on screen, so isVisible() would be false for every child. isVisibleTo() asks
    // whether the label would show if the form did.
    EXPECT_FALSE(f.LbPorcent->isVisibleTo(&f));
    f.sNombre->setText("LA PICADA");
    Deja(f.EdFactura, "123");
    // The box pads the number to eight digits for display, while the stored value stays 123.
    EXPECT_EQ(f.EdFactura->text(), "00000123");
    f.BitAcepta->click();
    EXPECT_TRUE(Mensajes::TextosMostrados().isEmpty()) << Mensajes::TextosMostrados().join("|").toStdString();
    EXPECT_EQ(Filas("PGenerales"), 1);
    EXPECT_EQ(PG("Nombre"), "LA PICADA");
    EXPECT_EQ(PG("Factura"), "123");
    // Nothing below was typed by the test: these are the values a new row gets by itself. Campo2
    // is "0" because RbPesos is the checked option.
    EXPECT_EQ(PG("Tipo1"), "INDIVID");
    EXPECT_EQ(PG("Tipo2"), "MEDIANA");
    EXPECT_EQ(PG("Tipo3"), "GRANDE");
    EXPECT_EQ(PG("Happy"), "HAPPY H.");
    EXPECT_EQ(PG("Campo2"), "0");
    EXPECT_EQ(PG("PreNetIva"), "1");
    EXPECT_EQ(PG("FecUpD"), EscribeFechaCorta(QDate::currentDate()));
    // The same save leaves one row in DatosEmpresa as well.
    EXPECT_EQ(Filas("DatosEmpresa"), 1);

    // "Porcentaje": a discount above 100 drops to 100, and Campo2 is "1".
    TFMntPAramGenerales& g = Abre();
    // The stored 123 is padded again when the screen is reopened.
    EXPECT_EQ(g.EdFactura->text(), "00000123");
    g.RbPorcentaje->click();
    EXPECT_TRUE(g.LbPorcent->isVisibleTo(&g));
    Deja(g.EdMaxDescto, "150");
    EXPECT_EQ(g.EdMaxDescto->text(), FormateaNumero("100", 2));
    g.BitAcepta->click();
    EXPECT_EQ(PG("Campo2"), "1");
    EXPECT_EQ(PG("MaxDescto"), "100");
}

TEST_F(ParamGenerales, CodigosQueNoExistenYCobroAutomatico)
{
    {
        // Only "01" is added here, so "99" serves below as a code that does not exist.
        CursorPropio l(PathDatos, "Locales", "Codigo");
        l.tabla.Insert();
        l.tabla.FieldByName("Codigo") = "01";
        l.tabla.FieldByName("Nombre") = "CASA MATRIZ";
        l.tabla.Post();
    }
    TFMntPAramGenerales& f = Abre();
    Deja(f.EdLocal, "99");
    EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{"Codigo de Local no encontrado en archivo. Verifique."});
    // An unknown code is reported and wiped from the box, so it cannot reach the save.
    EXPECT_EQ(f.EdLocal->text(), "");
    Deja(f.EdLocal, "01");
    EXPECT_EQ(f.EdDspLocal->text(), "CASA MATRIZ");
    // The next check compares the whole list of messages, so the one about the local has to go
    // first.
    Mensajes::LimpiaGuion();
    Deja(f.EdProd1, "NO-EXISTE");
    EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{"Codigo de producto no encontrado en archivo. Verifique."});
    EXPECT_EQ(f.EdProd1->text(), "");

    // Closing the table automatically depends on charging it automatically: the second box is
    // enabled only with the first, and unchecking the first must also clear the second, or a
    // disabled box would save "1".
    f.ChCobrarAutMesa->setChecked(true);
    EXPECT_TRUE(f.ChCierraMesaAut->isEnabled());
    f.ChCierraMesaAut->setChecked(true);
    f.ChCobrarAutMesa->setChecked(false);
    EXPECT_FALSE(f.ChCierraMesaAut->isChecked());
    EXPECT_FALSE(f.ChCierraMesaAut->isEnabled());
    f.ChObs->setChecked(true);
    EXPECT_FALSE(f.EdBoleta->isEnabled());
    f.BitAcepta->click();
    EXPECT_EQ(PG("CobraAutMesa"), "0");
    EXPECT_EQ(PG("CierraAutMesa"), "0");
    EXPECT_EQ(PG("ManejaObs"), "1");
    EXPECT_EQ(PG("LocalVta"), "01");
}

TEST_F(ParamGenerales, ElIvaAvisaYLasCopiasSeAplicanAlGrabar)
{
    FijaPG({{"IVA", "19"}, {"MaxDescto", "10"}});
    // Kept to show later that the new name reaches the table but not the global in use.
    const QString empresa = NombreEmpresa;
    TFMntPAramGenerales& f = Abre();
    Deja(f.EdIVA, "19");
    EXPECT_TRUE(Mensajes::TextosMostrados().isEmpty()) << "the same rate says nothing";
    // The warning depends on the value, not on leaving the box: 19 over a stored 19 is silent, 20
    // is announced.
    Deja(f.EdIVA, "20");
    ASSERT_EQ(Mensajes::TextosMostrados().size(), 1);
    EXPECT_TRUE(Mensajes::TextosMostrados()[0].startsWith("Realizo cambios al valor del IVA."));
    Deja(f.EdMaxDescto, "25");
    f.sNombre->setText("OTRO NOMBRE");
    f.ChAnticipoCaja->setChecked(true);
    f.BitAcepta->click();
    // The globals change with the save, without a restart. IVA is held as text with two decimals,
    // while the table stores plain "20".
    EXPECT_EQ(IVA, "20" + SeparadorDecimal + "00");
    EXPECT_EQ(PG("IVA"), "20");
    EXPECT_EQ(NumeroTexto(MaxDescto, 2), 25.0);
    EXPECT_EQ(AnticipoEnCaja, "1");
    EXPECT_EQ(NombreEmpresa, empresa) << "the company data wait for the next start";
    EXPECT_EQ(PG("Nombre"), "OTRO NOMBRE");
}

// A number box that holds no number, or a VAT outside 0 to 100, is said and
// nothing is stored: the values stored before stay until valid ones are saved.
TEST_F(ParamGenerales, UnNumeroNoValidoNoSeGrabaYSeDiceCual)
{
    // Known starting values for the fields checked after every refused save. Each must still be
    // there at the end of each pass.
    FijaPG({{"IVA", "19"}, {"MaxDescto", "5000"}, {"D5", "5"}, {"TiEspera", "15"}});
    TFMntPAramGenerales& f = Abre();
    const QString ivaFuera = "Porcentaje de I.V.A. no valido: \"%1\". Ingrese un numero entre 0 y 100. Verifique.";
    // An empty mensaje means that the exact wording is not fixed and only the quoted text is
    // checked. 190 is a valid number, so leaving the box formats it and the message quotes it with
    // two decimals, while "abc" and "-5" are quoted as typed.
    const struct {
        QLineEdit* caja;
        QString texto;
        QString mensaje;   // empty: one naming the text
    } casos[] = {
        {f.EdIVA, "190", ivaFuera.arg(FormateaNumero("190", 2))},
        {f.EdIVA, "abc", ivaFuera.arg("abc")},
        {f.EdIVA, "-5", ivaFuera.arg("-5")},
        {f.EdMaxDescto, "abc", {}},
        {f.EdDescuentos[0], "5%", {}},
        {f.EdTiEspera, "1a5", {}},
        {f.EdFactura, "12x", {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caja->objectName().toStdString() + " " + c.texto.toStdString());
        // Put back at the end of the pass, so each save meets a single bad box and gives a single
        // message.
        const QString antes = c.caja->text();
        Deja(c.caja, c.texto);
        if (c.mensaje.isEmpty()) {
            EXPECT_EQ(c.caja->text(), c.texto) << "kept as typed for the user to correct";
        }
        // Starts the save from the last tab, so a bad box on another tab is seen only if the save
        // switches to it.
        f.PageControl1->setCurrentIndex(f.PageControl1->count() - 1);
        // Leaving the box may already have raised a message. Only those from the save are counted.
        Mensajes::LimpiaGuion();
        f.BitAcepta->click();
        ASSERT_EQ(Mensajes::TextosMostrados().size(), 1);
        if (!c.mensaje.isEmpty())
            EXPECT_EQ(Mensajes::TextosMostrados()[0], c.mensaje);
        else
            EXPECT_TRUE(Mensajes::TextosMostrados()[0].contains(QStringLiteral("no valido: \"%1\"").arg(c.texto)))
                << Mensajes::TextosMostrados()[0].toStdString();
        EXPECT_TRUE(f.PageControl1->currentWidget()->isAncestorOf(c.caja)) << "its tab is shown";
        EXPECT_EQ(f.result(), 0) << "the screen stays open";
        EXPECT_EQ(PG("IVA"), "19");
        EXPECT_EQ(PG("MaxDescto"), "5000");
        EXPECT_EQ(PG("D5"), "5");
        EXPECT_EQ(PG("TiEspera"), "15");
        Deja(c.caja, antes);
    }

    // Valid values are stored: the highest rate, an amount with its
    // thousands separator.
    Mensajes::LimpiaGuion();
    Deja(f.EdIVA, "100");
    Deja(f.EdMaxDescto, "1.500");
    f.BitAcepta->click();
    EXPECT_EQ(PG("IVA"), "100");
    EXPECT_EQ(PG("MaxDescto"), "1500");
}

TEST_F(ParamGenerales, SoloSeEscribenLosContadoresCambiados)
{
    // The form loads 50 and 7. The other station then moves them to 51 and 8 behind its back.
    FijaPG({{"Factura", 50}, {"Boleta", 7}});
    TFMntPAramGenerales& f = Abre();
    EXPECT_EQ(f.EdFactura->text(), "00000050");
    // Meanwhile another station issues invoice 50 and receipt 7.
    ASSERT_TRUE(OtraEstacionEjecuta(DirDatos(), {"UPDATE PGenerales SET Factura = 51, Boleta = 8"}));
    Deja(f.EdBoleta, "100");
    f.BitAcepta->click();
    // Factura was not touched in the form, so its old 50 must not overwrite 51, or an invoice
    // number would be used twice. Boleta was changed by the user, so the typed 100 wins over 8.
    EXPECT_EQ(PG("Factura"), "51");
    EXPECT_EQ(PG("Boleta"), "100");
}

TEST_F(ParamGenerales, UnaFallaEnLaEmpresaNoDejaNada)
{
    const QString nombre = PG("Nombre");
    // Makes updates of DatosEmpresa fail, so the save breaks in one of the two tables it writes.
    ProvocaFalla(DirDatos(), "falla_empresa", "DatosEmpresa", "UPDATE");
    TFMntPAramGenerales& f = Abre();
    f.sNombre->setText("NO QUEDA");
    f.EdNombre->setText("TAMPOCO");
    f.BitAcepta->click();
    EXPECT_EQ(Mensajes::TextosMostrados().size(), 1);
    // The parameters must not keep the new name when the company data could not be stored: both
    // are saved or neither is.
    EXPECT_EQ(PG("Nombre"), nombre);
    EXPECT_EQ(f.result(), 0) << "the screen stays open";
}

TEST_F(ParamGenerales, LaClaveDelCorreoNoSeMuestraYSeMantiene)
{
    // Letters beyond plain ASCII come back as typed.
    const QString clave = QString::fromUtf8("árbolññ");
    TFMntPAramGenerales& f = Abre();
    // Typed key by key to go through the box's key handling, which setText would bypass.
    // Key_unknown leaves the character to the event's text, so accented letters work like the
    // rest.
    for (QChar c : clave)
        Tecla(f.EdClave, Qt::Key_unknown, QString(c));
    ASSERT_EQ(f.EdClave->text(), clave);
    f.BitAcepta->click();
    const QString guardada = PG("Clave");
    EXPECT_TRUE(EsSecretoCifrado(guardada)) << guardada.toStdString();
    // Decoding with the plain text encoding must not reveal the password. Only LeeSecreto gives it
    // back, and the mail settings of the daily closing read the same value.
    EXPECT_NE(CodificaTexto(guardada, TextoClave(ClaveTexto::Smtp), -1), clave);
    EXPECT_EQ(LeeSecreto(guardada, ClaveTexto::Smtp), clave);
    EXPECT_EQ(ServidorCorreoCierre().clave, clave);

    TFMntPAramGenerales& g = Abre();
    EXPECT_TRUE(g.EdClave->text().isEmpty());
    // The box comes up empty with a placeholder, so the password itself is never put back on
    // screen.
    EXPECT_FALSE(g.EdClave->placeholderText().isEmpty());
    g.BitAcepta->click();
    // An empty box means no change: the stored string stays identical, not even ciphered anew.
    EXPECT_EQ(PG("Clave"), guardada);

    // One stored the old way is stored ciphered at the next save.
    FijaPG({{"Clave", CodificaTexto("secreto-smtp", TextoClave(ClaveTexto::Smtp), 1)}});
    // Saving without touching the password box is enough to convert it, and the password read back
    // is unchanged.
    Abre().BitAcepta->click();
    EXPECT_TRUE(EsSecretoCifrado(PG("Clave"))) << PG("Clave").toStdString();
    EXPECT_EQ(ServidorCorreoCierre().clave, "secreto-smtp");
}

// The stored password goes only to the server and account it was typed for:
// a new one of either clears it, after the screen has asked for it again.
TEST_F(ParamGenerales, OtroServidorOCuentaBorraLaClaveDelCorreo)
{
    const struct {
        const char* nombre;
        // A pointer to member, because the form does not exist yet when the table of cases is
        // built. It is resolved below with f.*c.caja.
        QLineEdit* TFMntPAramGenerales::*caja;
    } casos[] = {{"servidor", &TFMntPAramGenerales::EdServerSMTP}, {"cuenta", &TFMntPAramGenerales::EdEmisor}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Set again for each case, since the previous one ends with the password erased.
        FijaPG({{"Server", "smtp.restaurant.cl"}, {"Emisor", "caja@restaurant.cl"}, {"Clave", CifraSecreto("Secreto2024")}});
        Mensajes::LimpiaGuion();
        TFMntPAramGenerales& f = Abre();
        QLineEdit* e = f.*c.caja;
        e->clear();
        for (QChar ch : QStringLiteral("otro@equipo.cl"))
            Tecla(e, Qt::Key_unknown, QString(ch));
        f.BitAcepta->click();
        ASSERT_EQ(Mensajes::TextosMostrados().size(), 1);
        EXPECT_TRUE(Mensajes::TextosMostrados()[0].contains("clave de acceso guardada se borra"));
        // The first press only warns and leaves the row as it was. The second press, with the
        // password box still empty, counts as consent and erases it.
        EXPECT_EQ(LeeSecreto(PG("Clave"), ClaveTexto::Smtp), "Secreto2024") << "nothing saved before the answer";
        f.BitAcepta->click();
        EXPECT_EQ(PG("Clave"), "");
        EXPECT_EQ(ServidorCorreoCierre().clave, "");
    }
    // Typed again with the new server: kept, and nothing asked.
    FijaPG({{"Server", "smtp.restaurant.cl"}, {"Clave", CifraSecreto("Secreto2024")}});
    Mensajes::LimpiaGuion();
    TFMntPAramGenerales& f = Abre();
    // Here the server changes and a password is typed before saving, so one press is enough and
    // the new password replaces the old.
    f.EdServerSMTP->setText("mail.restaurant.cl");
    for (QChar ch : QStringLiteral("Nueva2025"))
        Tecla(f.EdClave, Qt::Key_unknown, QString(ch));
    f.BitAcepta->click();
    EXPECT_TRUE(Mensajes::TextosMostrados().isEmpty());
    EXPECT_EQ(LeeSecreto(PG("Clave"), ClaveTexto::Smtp), "Nueva2025");
}

// Points the stored mail settings at a local SMTP server, so that the screen's test button really
// sends and the server's record can be checked.
class CorreoPrueba : public ParamGenerales {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the settings file and the PGenerales row written
        // below belong to the installation it prepares.
        ParamGenerales::SetUp();
        ASSERT_TRUE(servidor_.Listo()) << servidor_.Falla().toStdString();
        QSettings ajustes(ArchivoAjustesEstacion(), QSettings::IniFormat);
        // Names the test server's own certificate as the authority file, so the client can verify
        // it during STARTTLS.
        ajustes.setValue("Correo/ArchivoCA", servidor_.Certificado());
        // BodegaCpa holds the port in this row. Copies 2 to 6 are blanked so that exactly two
        // recipients remain, and the password is stored in the old encoding, which the mail code
        // must still read.
        FijaPG({{"Server", "127.0.0.1"},
                {"BodegaCpa", QString::number(servidor_.Puerto())},
                {"Emisor", "caja@restaurant.cl"},
                {"Destina", "dueno@restaurant.cl"},
                {"CCopia1", "socio@restaurant.cl"},
                {"CCopia2", ""},
                {"CCopia3", ""},
                {"CCopia4", ""},
                {"CCopia5", ""},
                {"CCopia6", ""},
                {"Clave", CodificaTexto(kClave, TextoClave(ClaveTexto::Smtp), 1)}});
    }
    // Looks for the readable password in the memo, in the messages shown and in every file under
    // the test root, hidden ones included. The encoded form in the database does not match, as the
    // search is for the plain bytes.
    void ClaveNoAparece(const QString& memo)
    {
        EXPECT_FALSE(memo.contains(kClave));
        for (const QString& t : Mensajes::TextosMostrados())
            EXPECT_FALSE(t.contains(kClave)) << t.toStdString();
        QDirIterator it(Raiz(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            EXPECT_FALSE(f.open(QIODevice::ReadOnly) && f.readAll().contains(kClave.toUtf8())) << f.fileName().toStdString();
        }
    }
    static inline const QString kClave = QStringLiteral("clave-del-correo-9");
    ServidorSmtp servidor_;
};

TEST_F(CorreoPrueba, ElMensajeDePruebaLlegaPorStarttls)
{
    TFMntPAramGenerales& f = Abre();
    f.EdDestina->setText("otro@no-se-usa.cl");   // not saved: not used
    f.BitBtn1->click();
    EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{"Mensaje enviado correctamente."});
    const auto recibidos = servidor_.Recibidos();
    ASSERT_EQ(recibidos.size(), 1);
    const CorreoRecibido& c = recibidos[0];
    // The message arrives over TLS and without a login, even though a password is stored.
    EXPECT_TRUE(c.tls);
    EXPECT_FALSE(c.autenticado);
    EXPECT_EQ(c.Encabezado("Subject"), "Probando conexion");
    // The main recipient and the one copy both count as recipients, and the blank copies add none.
    EXPECT_EQ(c.destinatarios, QStringList({"dueno@restaurant.cl", "socio@restaurant.cl"}));
    const QStringList cuerpo = c.Cuerpo();
    ASSERT_GE(cuerpo.size(), 7);
    // Only the first seven lines are fixed text, so the body may go on after them.
    EXPECT_EQ(cuerpo.mid(0, 7),
              QStringList({"Estimado:", "Estamos probando la conexion de Internet.",
                           "Si logra ver este email, quiere decir que", "la configuracion de Tarvion Rovudizidu esta OK.",
                           "------------------------------------", "Saludos.", "Velmor Ravovodizi."}));
    const QStringList memo = f.txtResultado->toPlainText().split('\n');
    // The heading plus one line per step. endsWith ignores whatever precedes the text of each
    // step.
    ASSERT_EQ(memo.size(), 4);
    EXPECT_EQ(memo[0], "Resultado:");
    EXPECT_TRUE(memo[1].endsWith(" Conectando con el servidor 127.0.0.1"));
    EXPECT_TRUE(memo[2].endsWith(" Conectado a 127.0.0.1"));
    EXPECT_TRUE(memo[3].endsWith(" Mensaje enviado correctamente"));
    ClaveNoAparece(f.txtResultado->toPlainText());
}

TEST_F(CorreoPrueba, SinServidorTresLineasYUnError)
{
    TFMntPAramGenerales& f = Abre();
    // Nobody listens on this port. The value typed in the box is the one used, while the fixture's
    // server keeps running on the stored port and must receive nothing.
    f.txtPuerto->setText(QString::number(ServidorSmtp::PuertoLibre()));
    // Puts the password in the form too, so the final check also covers the failure messages.
    f.EdClave->setText(kClave);
    f.BitBtn1->click();
    const QStringList textos = Mensajes::TextosMostrados();
    // A failed connection gives two messages, the cause with the error icon and then the outcome
    // with a different one.
    ASSERT_EQ(textos.size(), 2);
    EXPECT_TRUE(textos[0].startsWith("Error al conectar con servidor SMTP: "));
    EXPECT_EQ(Mensajes::Mostrados()[0].icono, Mensajes::Icono::Error);
    EXPECT_EQ(textos[1], "** Error: El mensaje no se ha enviado.");
    EXPECT_NE(Mensajes::Mostrados()[1].icono, Mensajes::Icono::Error);
    const QStringList memo = f.txtResultado->toPlainText().split('\n');
    ASSERT_EQ(memo.size(), 4);
    EXPECT_TRUE(memo[1].endsWith(" Conectando con el servidor 127.0.0.1"));
    EXPECT_TRUE(memo[2].contains(" Error al conectar al servidor SMTP. "));
    EXPECT_TRUE(memo[3].contains(" Error al enviar mensaje. "));
    EXPECT_TRUE(servidor_.Recibidos().isEmpty());
    ClaveNoAparece(f.txtResultado->toPlainText());
}

// Needs no installation or form: it builds the server and the message by hand and calls the
// sending function directly.
TEST(CorreoPruebaSilencioso, UnServidorMudoTerminaAlVencerElPlazo)
{
    // Takes the connection and never says a word.
    const int mudo = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, so bind picks a free one and getsockname below writes it back into the
    // same structure.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t largo = sizeof a;
    ASSERT_EQ(::bind(mudo, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    // Without an accept the system still completes connections from the queue, so the client
    // connects and then waits for a greeting that never comes.
    ASSERT_EQ(::listen(mudo, 4), 0);
    ASSERT_EQ(::getsockname(mudo, reinterpret_cast<sockaddr*>(&a), &largo), 0);
    Correo::Servidor s;
    s.host = QStringLiteral("127.0.0.1");
    s.puerto = ntohs(a.sin_port);
    s.segundosConexion = 2;
    // The connection succeeds at once, so the 2 second limit does not apply and the total of 3
    // seconds has to end the wait.
    s.segundosTotal = 3;
    Correo::Mensaje m;
    m.remitente = QStringLiteral("caja@restaurant.cl");
    m.para = {QStringLiteral("dueno@restaurant.cl")};
    m.asunto = QStringLiteral("Probando conexion");
    m.lineas = CuerpoCorreoPrueba(QStringLiteral("LOCAL"));
    QStringList lineas, avisos;
    QElapsedTimer reloj;
    reloj.start();
    EXPECT_FALSE(EnviaCorreoPrueba(
        s, m, [&](const QString& l) { lineas << l; }, [&](const QString& a) { avisos << a; }));
    // Far above the 3 second limit, so a slow machine passes while a send that ignores the limit
    // fails.
    EXPECT_LT(reloj.elapsed(), 20000);
    ::close(mudo);
    // Stops here when there are fewer lines, since last() needs a list that is not empty.
    ASSERT_GE(lineas.size(), 2);
    EXPECT_TRUE(lineas.last().contains("Error al enviar mensaje."));
}

}  // namespace
