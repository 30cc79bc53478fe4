/*
 * Checks who gets in with a PIN and what the session then knows about him. ValidaClaveAcceso
 * compares the PIN with the employee table, limited to a list of profile letters, and leaves its
 * answer in globals: the rejection flag, the user's code and profile, and his permissions. The
 * first tests call it directly; the later ones drive the keypad dialog, which takes its list from
 * PerfilesPermitidos. Since those globals outlive a check, several tests start from an earlier
 * successful one.
 */
#include "core/datos.h"
#include "core/globales.h"
#include "core/seguridad.h"
#include "core/sesion.h"
#include "core/tfpasworddlgnum.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "support/entorno.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

class LoginTest : public PruebaInstalada {
protected:
    bool Valida(const QString& pin, const QString& perfiles)
    {
        // Starts as rejected, so a 0 afterwards can only come from the check itself.
        AccesoRechazado = 1;
        return ValidaClaveAcceso(Dt1->TVendedor, Dt1->TLoginsGrps, pin, perfiles);
    }
    void CambiaClave(const QString& codigo, const QString& pin)
    {
        TTable& v = Dt1->TVendedor;
        v.SetIndexFieldNames("Codigo");
        ASSERT_TRUE(v.FindKey({codigo}));
        v.Edit();
        // The table holds the hash of the PIN, so a plain value written here would never match.
        v.FieldByName("Clave") = HashClave(pin);
        v.Post();
    }
    // Buttons are found by name, so the digit 4 presses BitBtn4. Pass digits only: another
    // character has no button, and the lookup would give a null pointer.
    void Teclea(TFPaswordDlgNum& d, const QString& pin)
    {
        d.BitBtnSup->click();
        for (QChar c : pin)
            d.findChild<QPushButton*>(QStringLiteral("BitBtn") + c)->click();
        d.BitBtnEnter->click();
    }
};

TEST_F(LoginTest, ElPerfilDecideQuienEntra)
{
    // The waiter's PIN is right, but his profile is not among the accepted ones.
    EXPECT_FALSE(Valida("4444", "A:J:C"));
    EXPECT_EQ(AccesoRechazado, 1);
    EXPECT_EQ(ResultadoOk, 0);
    EXPECT_EQ(PermisosUsuario, "");

    // Same PIN as before; the only change is that the list now holds G.
    EXPECT_TRUE(Valida("4444", "A:J:C:G:O"));
    EXPECT_EQ(AccesoRechazado, 0);
    EXPECT_EQ(ResultadoOk, 1);
    EXPECT_EQ(PerfilUsuario, "G");
    EXPECT_EQ(CodigoUsuario, "4");
    EXPECT_EQ(TipoEmpldo, "G");
    EXPECT_EQ(PermisosUsuario, "1");

    EXPECT_TRUE(Valida("1111", "A:J:C"));
    EXPECT_EQ(PerfilUsuario, "A");
    EXPECT_EQ(CodigoUsuario, "1");
    // The permission string has no fixed length: one character for the waiter, 256 for the
    // administrator.
    EXPECT_EQ(PermisosUsuario, QString(256, u'1'));

    // Only the exact PIN: neither a prefix nor a longer one.
    for (const char* pin : {"111", "11111", "1112", "0000"})
        EXPECT_FALSE(Valida(QString::fromLatin1(pin), "A:J:C:G:O")) << pin;
}

TEST_F(LoginTest, UnaRevisionFallidaNoConservaAlUsuarioAnterior)
{
    // Somebody has to be signed in first, or the empty values below would prove nothing.
    ASSERT_TRUE(Valida("1111", "A"));
    ASSERT_EQ(CodigoUsuario, "1");
    EXPECT_FALSE(Valida("9999", "A:J:C"));
    EXPECT_EQ(CodigoUsuario, "");
    EXPECT_EQ(PerfilUsuario, "");
    EXPECT_EQ(TipoEmpldo, "");
    EXPECT_EQ(PermisosUsuario, "");

    // A matching letter without its group: accepted, but without anybody's data.
    ASSERT_TRUE(Valida("1111", "A"));
    // FindKey searches by the current index, so Codigo has to be selected before the group is
    // looked up.
    Dt1->TLoginsGrps.SetIndexFieldNames("Codigo");
    ASSERT_TRUE(Dt1->TLoginsGrps.FindKey({"C"}));
    Dt1->TLoginsGrps.Delete();
    EXPECT_TRUE(Valida("3333", "C"));
    // AccesoRechazado at 0 therefore does not guarantee that CodigoUsuario or the permissions are
    // filled.
    EXPECT_EQ(AccesoRechazado, 0);
    EXPECT_EQ(CodigoUsuario, "");
    EXPECT_EQ(TipoEmpldo, "");
    EXPECT_EQ(PermisosUsuario, "");
}

TEST_F(LoginTest, LaUltimaLetraQueCoincideDecide)
{
    CambiaClave("2", "1111");   // the head shares the administrator's PIN
    EXPECT_TRUE(Valida("1111", "A:J"));
    // The letters are tried from left to right and a later match replaces an earlier one, so with
    // a shared PIN A:J gives the head and J:A the administrator.
    EXPECT_EQ(PerfilUsuario, "J");
    EXPECT_EQ(CodigoUsuario, "2");
    EXPECT_TRUE(Valida("1111", "J:A"));
    EXPECT_EQ(PerfilUsuario, "A");
    EXPECT_EQ(CodigoUsuario, "1");
}

TEST_F(LoginTest, LaUltimaLetraSinGrupoNoHeredaLaCoincidenciaAnterior)
{
    // The cashier shares the administrator's PIN and the cashiers' group is gone:
    // the cashier's letter, written last, decides, so nobody's data is handed out.
    CambiaClave("3", "1111");
    Dt1->TLoginsGrps.SetIndexFieldNames("Codigo");
    ASSERT_TRUE(Dt1->TLoginsGrps.FindKey({"C"}));
    Dt1->TLoginsGrps.Delete();
    EXPECT_TRUE(Valida("1111", "A:C"));
    EXPECT_EQ(AccesoRechazado, 0);
    EXPECT_EQ(ResultadoOk, 1);
    // The A matched first, yet nothing of it remains: the later C wipes the data even though its
    // own group cannot supply any.
    EXPECT_EQ(PerfilUsuario, "");
    EXPECT_EQ(CodigoUsuario, "");
    EXPECT_EQ(TipoEmpldo, "");
    EXPECT_EQ(PermisosUsuario, "");

    // Written the other way round, the administrator's match decides.
    EXPECT_TRUE(Valida("1111", "C:A"));
    EXPECT_EQ(PerfilUsuario, "A");
    EXPECT_EQ(CodigoUsuario, "1");
}

TEST_F(LoginTest, ElPerfilSeLeeDescifrado)
{
    // A row whose stored profile is the plain letter is not that profile.
    TTable& v = Dt1->TVendedor;
    v.SetIndexFieldNames("Codigo");
    ASSERT_TRUE(v.FindKey({"1"}));
    v.Edit();
    // The field is stored encoded, so a plain A decodes to something else. The PIN is still right
    // and the list holds every letter used here, so only the profile can cause the refusal.
    v.FieldByName("Acceso") = "A";
    v.Post();
    EXPECT_FALSE(Valida("1111", "A:J:C:G:O"));
}

TEST_F(LoginTest, NombresDePerfiles)
{
    EXPECT_EQ(NombresPerfiles("A:J:C"), "Administrador o Jefe o Cajero");
    // O has no name and is left out together with its separator, so the text does not end in a
    // loose "o".
    EXPECT_EQ(NombresPerfiles("A:J:C:G:O"), "Administrador o Jefe o Cajero o Garzon");
    EXPECT_EQ(NombresPerfiles("C"), "Cajero");
    EXPECT_EQ(NombresPerfiles("O"), "");
    EXPECT_EQ(NombresPerfiles(""), "");
}

TEST_F(LoginTest, DialogoAceptaConElTeclado)
{
    VersionSistema = "5.14d";
    // The globals are set before the dialog is shown, because it fills its labels from them on
    // opening.
    PerfilesPermitidos = "A:J:C";
    AccesoRechazado = 1;
    int resultado = -1;
    Formas::Guion<TFPaswordDlgNum>([&](TFPaswordDlgNum& d) {
        EXPECT_EQ(d.sRequerido->text(), "Administrador o Jefe o Cajero");
        EXPECT_EQ(d.StVersion->text(), "Version: 5.14d");
        EXPECT_EQ(d.stFecha->text(), "06-08-2024");
        EXPECT_EQ(d.minimumSize(), d.maximumSize());
        d.BitBtn3->click();
        d.BitBtn3->click();
        d.BitBtn9->click();
        // 3, 3, 9 and one step back leave 33; two more threes complete the cashier's PIN.
        d.BitBtnBack->click();
        EXPECT_EQ(d.EdClave->text(), "33");
        d.BitBtn3->click();
        d.BitBtn3->click();
        EXPECT_EQ(d.EdClave->text(), "3333");
        d.BitBtnEnter->click();
        // The result is taken inside the script, while the dialog is certain to exist.
        resultado = d.result();
    });
    MuestraForma<TFPaswordDlgNum>();
    EXPECT_EQ(resultado, QDialog::Accepted);
    EXPECT_EQ(AccesoRechazado, 0);
    EXPECT_EQ(CodigoUsuario, "3");
    EXPECT_EQ(TipoEmpldo, "C");
    EXPECT_TRUE(Mensajes::TextosMostrados().isEmpty());
}

TEST_F(LoginTest, DialogoSoloAceptaDigitosDelTeclado)
{
    PerfilesPermitidos = "A";
    AccesoRechazado = 1;
    Formas::Guion<TFPaswordDlgNum>([&](TFPaswordDlgNum& d) {
        const auto tecla = [&d](int key, const QString& texto) {
            QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, texto);
            QApplication::sendEvent(d.EdClave, &e);
        };
        tecla(Qt::Key_1, "1");
        tecla(Qt::Key_A, "a");
        tecla(Qt::Key_1, "1");
        tecla(Qt::Key_Minus, "-");
        tecla(Qt::Key_1, "1");
        // Four ones are typed and four are expected, so the Backspace key removes nothing here;
        // deleting is done with BitBtnBack.
        tecla(Qt::Key_Backspace, "\b");
        tecla(Qt::Key_1, "1");
        EXPECT_EQ(d.EdClave->text(), "1111");
        tecla(Qt::Key_Return, "\r");
    });
    MuestraForma<TFPaswordDlgNum>();
    EXPECT_EQ(AccesoRechazado, 0);
    EXPECT_EQ(CodigoUsuario, "1");
}

TEST_F(LoginTest, CuartoIntentoRechazadoAunqueSeaCorrecto)
{
    PerfilesPermitidos = "A:J:C";
    AccesoRechazado = 1;
    int resultado = -1;
    Formas::Guion<TFPaswordDlgNum>([&](TFPaswordDlgNum& d) {
        d.BitBtnEnter->click();   // an empty box does not count
        // 4444 is a real PIN, but of a waiter, who is not in A:J:C, so it counts as a failed try
        // like the others. A result of 0 means the dialog is still open.
        for (const char* pin : {"1", "22", "4444"}) {
            Teclea(d, QString::fromLatin1(pin));
            EXPECT_EQ(d.result(), 0) << pin;
        }
        EXPECT_TRUE(Mensajes::TextosMostrados().isEmpty());
        // The administrator's PIN is correct and still refused, because three failed tries have
        // used up the chances.
        Teclea(d, "1111");
        resultado = d.result();
    });
    MuestraForma<TFPaswordDlgNum>();
    EXPECT_EQ(resultado, QDialog::Rejected);
    EXPECT_EQ(AccesoRechazado, 1);
    EXPECT_EQ(PermisosUsuario, "");
    EXPECT_EQ(CodigoUsuario, "");
    ASSERT_EQ(Mensajes::Mostrados().size(), 1);
    EXPECT_EQ(Mensajes::Mostrados()[0].texto, "Intento de ingreso ilegal al sistema.");
    EXPECT_EQ(Mensajes::Mostrados()[0].botones, Mensajes::Cancelar);
}

TEST_F(LoginTest, CerrarLaVentanaRechazaAunqueElGateAnteriorAceptara)
{
    // An earlier gate let somebody in; this one is closed without a check.
    ASSERT_TRUE(Valida("1111", "A"));
    ASSERT_EQ(AccesoRechazado, 0);
    PerfilesPermitidos = "A";
    Formas::Guion<TFPaswordDlgNum>([&](TFPaswordDlgNum& d) {
        Teclea(d, "9");
        d.close();
        EXPECT_EQ(d.result(), QDialog::Rejected);
    });
    MuestraForma<TFPaswordDlgNum>();
    // The 0 left by the earlier gate must not survive, or closing the window would count as
    // permission.
    EXPECT_EQ(AccesoRechazado, 1);
    EXPECT_EQ(PermisosUsuario, "");
}

TEST_F(LoginTest, AbandonaYPerfilesSinNombre)
{
    PerfilesPermitidos = "O";
    AccesoRechazado = 0;
    // Leftovers of a previous session, there to show that opening the dialog clears them.
    PermisosUsuario = "111";
    Formas::Guion<TFPaswordDlgNum>([&](TFPaswordDlgNum& d) {
        EXPECT_EQ(PermisosUsuario, "") << "cleared when the dialog opens";
        d.CancelBtn->click();
        EXPECT_EQ(d.result(), QDialog::Rejected);
    });
    MuestraForma<TFPaswordDlgNum>();
    EXPECT_EQ(AccesoRechazado, 1);
    EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{"Programa no indica tipo de empleado a validar."});
}

}  // namespace
