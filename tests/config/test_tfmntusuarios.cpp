/*
 * Drives the user maintenance screen through its own buttons against an installed data folder,
 * then judges each save twice: by re-reading the stored rows and by trying the PIN at the real
 * access check. A successful access check replaces the logged-in user held in globals, and the
 * screen takes its operator from those same globals, so the order of logins and screen openings
 * matters. Dialogs that open on top are answered by scripts, which must be registered before the
 * click or menu command that shows them. Shown messages pile up until they are cleared, so a test
 * clears them before checking the next step.
 */
#include "config/comandosconfiguracion.h"
#include "config/personal.h"
#include "config/tfmntcajeros.h"
#include "config/tfmntgrpusr.h"
#include "config/tfmntusuarios.h"
#include "core/comandos.h"
#include "core/comandosmenu.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/seguridad.h"
#include "core/sesion.h"
#include "core/tfeliminareg.h"
#include "core/tfhelptablas.h"
#include "core/tfpasworddlgnum.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "support/entorno.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <functional>
#include <memory>

namespace {

using Fila = QMap<QString, QString>;

class MntUsuarios : public PruebaInstalada {
protected:
    // The screen goes first because a member would otherwise live until the fixture's destructor,
    // which runs after the base class has taken down the installation.
    void TearDown() override
    {
        forma.reset();
        PruebaInstalada::TearDown();
    }
    // Builds the screen on the first call and hands back the same one afterwards, so edits begun
    // in one step can go on in the next. persona is read just at that moment: a test sets it
    // before the first call, or calls forma.reset() to have it read again.
    TFMntUsuarios& Forma()
    {
        if (!forma) {
            CodigoUsuario = persona;   // who works the screen when it opens
            forma = std::make_unique<TFMntUsuarios>(nullptr);
            forma->FormActivate();
        }
        return *forma;
    }
    // Reads through its own TTable, so the cursors the screen shares in Dt1 are not moved. A code
    // that is not found gives an empty Fila, which the tests use as "no such row".
    Fila Lee(const QString& tabla, const QString& codigo)
    {
        TTable t;
        t.DatabaseName = DirDatos();
        t.TableName = tabla;
        t.Open();
        Fila r;
        if (t.Locate("Codigo", {codigo}))
            for (const QString& c : t.FieldNames())
                r[c] = t.FieldByName(c).AsString();
        return r;
    }
    // "&Modifica" on a person, with what antes types, then "A&ceptar".
    void Modifica(const QString& codigo, const std::function<void(TFMntUsuarios&)>& antes)
    {
        // The screen is opened before the Locate, so that the search is the last thing to place
        // TVendedor before the click.
        TFMntUsuarios& f = Forma();
        // Modifica works on the row where the shared TVendedor stands. A failed ASSERT leaves this
        // helper alone; the calling test carries on.
        ASSERT_TRUE(Dt1->TVendedor.Locate("Codigo", {codigo}));
        f.BitModifica->click();
        antes(f);
        f.BitAcepta->click();
    }
    // Runs the same check as the login, with the accepted profiles as a colon-separated list such
    // as "A:J:C". When it succeeds, CodigoUsuario and TipoEmpldo become those of the owner of the
    // PIN.
    bool Ingresa(const QString& pin, const QString& perfiles)
    {
        return ValidaClaveAcceso(Dt1->TVendedor, Dt1->TLoginsGrps, pin, perfiles);
    }
    // The next password dialogs answered with a PIN (Abandona when empty or
    // refused); the profiles each asked for are kept.
    void Pin(const char* pin)
    {
        // The lambda keeps the pointer, not a copy of the text, and runs later; the callers pass
        // string literals, which live long enough.
        Formas::Guion<TFPaswordDlgNum>([this, pin](TFPaswordDlgNum& dlg) {
            // Noted while the dialog is up, when the global holds what this particular request
            // asked for.
            pedidos << PerfilesPermitidos;
            if (*pin) {
                dlg.EdClave->setText(QString::fromLatin1(pin));
                dlg.BitBtnEnter->click();
            }
            // An accepted PIN has already closed the dialog. A refused or empty one leaves it
            // open, and without the cancel its modal loop would not end.
            if (dlg.isVisible())
                dlg.CancelBtn->click();
        });
    }
    // The two user screens, closed at once; quien takes who worked them.
    static void CierraPantallasDePerfiles(QString* quien = nullptr)
    {
        // quien is written when the screen opens, so the variable behind it must outlive the menu
        // command. It stays untouched if the screen does not open.
        Formas::Guion<TFMntUsuarios>([quien](TFMntUsuarios& f) {
            // Read before leaving, because the previous login is put back once the screen closes.
            if (quien)
                *quien = CodigoUsuario;
            f.BitSalir->click();
        });
        Formas::Guion<TFMntGrpUsr>([quien](TFMntGrpUsr& f) {
            if (quien)
                *quien = CodigoUsuario;
            f.BitSalir->click();
        });
    }

    std::unique_ptr<TFMntUsuarios> forma;
    QString persona = "1";   // the administrator
    QStringList pedidos;     // the profiles each password dialog asked for
};

// The whole text is compared, so a refusal for another reason, such as a repeated PIN, does not
// pass for this one.
const char* const kSinDerecho = "Solo un administrador puede agregar usuarios, cambiar la clave o el grupo de acceso "
                                "de otra persona, o dar el grupo A. Verifique.";

TEST_F(MntUsuarios, ClaveYGrupoDejanEntrarSinGuardarLaClave)
{
    Forma();   // opened by the administrator, before anybody else logs in
    // A person the staff master added: no password yet.
    DatosEmpleado e;
    e.codigo = "20";
    e.nombre = "PEDRO ROJAS";
    e.tipoEmpldo = "G";
    ASSERT_EQ(GrabaEmpleado(e, true), ResultadoGrabacion::Grabado);
    // Without a stored password no PIN may match, and this has to be seen before the screen gives
    // him one.
    EXPECT_FALSE(Ingresa("1234", "C"));

    // Registered ahead of Modifica because the click on SpGrupo opens this list modally and
    // returns after it closes.
    Formas::Guion<TFHelpTablas>([](TFHelpTablas& h) {
        EXPECT_EQ(TablaHelp, "GrupoUsr");
        // The list returns the row where TablaAux stands, so moving the table is enough to choose
        // group C.
        ASSERT_TRUE(Dt1->TablaAux.Locate("Codigo", {"C"}));
        h.BitBOk->click();
    });
    Modifica("20", [](TFMntUsuarios& f) {
        EXPECT_TRUE(f.EdClave->text().isEmpty());
        EXPECT_EQ(f.EdClave->placeholderText(), "Sin clave: ingrese una");
        EXPECT_TRUE(f.LbClaveNumerica->isVisibleTo(&f));
        f.EdClave->setText("12a34");
        // setText moves no focus, so the exit handler is called by hand. It drops what is not a
        // digit: "12a34" becomes "1234".
        f.EdClaveExit();
        EXPECT_EQ(f.EdClave->text(), "1234");
        f.SpGrupo->click();
        EXPECT_EQ(f.EdPrivilegios->text(), "C");
        EXPECT_EQ(f.StNombreGrupo->text(), "Personal de Cajas");
    });
    EXPECT_TRUE(Mensajes::TextosMostrados().isEmpty()) << Mensajes::TextosMostrados().join("|").toStdString();
    EXPECT_TRUE(Ingresa("1234", "C"));
    EXPECT_EQ(CodigoUsuario, "20");
    EXPECT_EQ(TipoEmpldo, "C");
    // The PIN is right but he now belongs to C, no longer to the G he was added with, so a list
    // holding just G refuses him.
    EXPECT_FALSE(Ingresa("1234", "G"));

    // Nothing of his rows gives the PIN back, read plainly or through the scrambler.
    for (const QString& tabla : {QStringLiteral("Vendedor"), QStringLiteral("Logins")}) {
        const Fila r = Lee(tabla, "20");
        ASSERT_FALSE(r.isEmpty());
        // Both columns hold a one-way form of the PIN that can be verified but not read back; the
        // salts make the two texts differ for the same PIN.
        EXPECT_TRUE(VerificaClave("1234", r["Clave"])) << tabla.toStdString();
        EXPECT_TRUE(VerificaClave("1234", r["String"])) << tabla.toStdString();
        EXPECT_NE(r["Clave"], r["String"]) << "each copy has its own salt";
        // Acceso, unlike the password, is reversible: the -1 direction turns the stored text back
        // into the group letter.
        EXPECT_EQ(CodificaTexto(r["Acceso"], TextoClave(ClaveTexto::Clave), -1), "C");
        // Each column is tried as it stands and under the three keys, so a PIN left in an
        // unexpected field or scrambled with another key is found too.
        for (auto it = r.cbegin(); it != r.cend(); ++it)
            for (ClaveTexto k : {ClaveTexto::Clave, ClaveTexto::Clave2, ClaveTexto::Permisos}) {
                EXPECT_FALSE(it.value().contains("1234")) << it.key().toStdString();
                EXPECT_FALSE(CodificaTexto(it.value(), TextoClave(k), -1).contains("1234")) << it.key().toStdString();
            }
    }
    EXPECT_EQ(Lee("Vendedor", "20")["TipoEmpldo"], "C");
    // Six asterisks for a PIN of four digits: the mask does not tell its length.
    EXPECT_EQ(Forma().StClave->text(), "******");
}

TEST_F(MntUsuarios, LaClaveDeOtroSeRechazaYLaPropiaSeMantiene)
{
    // The whole row is kept, so the later comparison also catches a name saved although the PIN
    // was refused.
    const Fila antes = Lee("Vendedor", "4");
    Modifica("4", [](TFMntUsuarios& f) {
        EXPECT_EQ(f.EdClave->placeholderText(), "Registrada: vacia la mantiene");
        f.EdNombre->setText("OTRO");
        f.EdClave->setText("3333");   // the cashier's
    });
    EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{"Clave de Acceso ya pertenece a otro usuario. Verifique."});
    // The refusal keeps the edit open with what was typed, which is why the next step goes on
    // without another Modifica.
    EXPECT_TRUE(Forma().BitAcepta->isEnabled()) << "still editing";
    EXPECT_EQ(Lee("Vendedor", "4"), antes);
    EXPECT_TRUE(Ingresa("3333", "C:G"));
    EXPECT_EQ(CodigoUsuario, "3");

    // Without a typed password the PIN stays; his own typed again is his.
    Forma().EdClave->clear();
    // The name typed before the refusal is still in its box, so this save stores "OTRO" with the
    // password box empty.
    Forma().BitAcepta->click();
    EXPECT_EQ(Lee("Vendedor", "4")["Nombre"], "OTRO");
    // Equal stored text means the password was left alone, not written again with the same PIN,
    // which would have taken a new salt.
    EXPECT_EQ(Lee("Vendedor", "4")["Clave"], antes["Clave"]);
    EXPECT_TRUE(Ingresa("4444", "G"));
    // The earlier refusal is still in the list and would spoil the check for no messages.
    Mensajes::LimpiaGuion();
    // The search for a repeated PIN has to leave out the person being edited, or nobody could type
    // his own again.
    Modifica("4", [](TFMntUsuarios& f) { f.EdClave->setText("4444"); });
    EXPECT_TRUE(Mensajes::TextosMostrados().isEmpty());
    EXPECT_TRUE(Ingresa("4444", "G"));
    EXPECT_EQ(CodigoUsuario, "4");
}

TEST_F(MntUsuarios, AgregarPideCodigoNuevoYClave)
{
    TFMntUsuarios& f = Forma();
    f.BitAgrega->click();
    // While a person is being added the other action is disabled, so one edit cannot start inside
    // another.
    EXPECT_FALSE(f.BitModifica->isEnabled());
    f.EdNombre->setText("SIN CODIGO");
    f.EdClave->setText("9090");
    f.BitAcepta->click();
    EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{"Debe ingresar codigo de Cliente. Verifique."});

    // An existing code, on leaving the box and again on saving.
    Mensajes::LimpiaGuion();
    f.EdCodigo->setText("2");
    f.EdCodigoExit();
    f.BitAcepta->click();
    // Two equal messages are expected, one from leaving the box and one from saving: the save
    // repeats the check by itself.
    EXPECT_EQ(Mensajes::TextosMostrados(),
              QStringList({"Codigo ya ingresado al archivo. Verifique.", "Codigo ya ingresado al archivo. Verifique."}));
    EXPECT_EQ(Lee("Vendedor", "2")["Nombre"], "JEFE DE LOCAL");

    // No password: nothing is written, the hint stays beside the box.
    Mensajes::LimpiaGuion();
    f.EdCodigo->setText("30");
    // Letters alone leave no digits, so "abc" counts as no password. The hint takes the place of a
    // message here.
    f.EdClave->setText("abc");
    f.BitAcepta->click();
    EXPECT_TRUE(Lee("Vendedor", "30").isEmpty());
    EXPECT_TRUE(f.LbClaveNumerica->isVisibleTo(&f));
    EXPECT_TRUE(Mensajes::TextosMostrados().isEmpty());

    f.EdClave->setText("9090");
    // The group is typed in lower case and stored as "O".
    f.EdPrivilegios->setText("o");
    f.BitAcepta->click();
    const Fila v = Lee("Vendedor", "30");
    EXPECT_EQ(v["Nombre"], "SIN CODIGO");
    EXPECT_EQ(v["TipoEmpldo"], "O");
    EXPECT_EQ(v["Rut"], "");
    // Adding writes two rows, the person in Vendedor and the login in Logins.
    EXPECT_FALSE(Lee("Logins", "30").isEmpty());
    EXPECT_FALSE(f.BitAcepta->isEnabled());
}

TEST_F(MntUsuarios, UnaFallaNoDejaLaPersonaAMedias)
{
    // From here on an INSERT into Logins fails. The person's own row must then be undone as well,
    // or he would exist without a login.
    ProvocaFalla(DirDatos(), "falla_logins", "Logins", "INSERT");
    TFMntUsuarios& f = Forma();
    f.BitAgrega->click();
    f.EdCodigo->setText("31");
    f.EdNombre->setText("NUEVO");
    f.EdClave->setText("7777");
    f.EdPrivilegios->setText("G");
    f.BitAcepta->click();
    EXPECT_EQ(Mensajes::TextosMostrados().size(), 1);
    EXPECT_TRUE(Lee("Vendedor", "31").isEmpty());
    EXPECT_FALSE(Ingresa("7777", "G"));

    // A new password whose Logins row cannot be written keeps the old one.
    QuitaFalla(DirDatos(), "falla_logins", "Logins");
    // Changing an existing person updates his Logins row, so the failure has to be set on UPDATE
    // this time.
    ProvocaFalla(DirDatos(), "falla_logins2", "Logins", "UPDATE");
    Mensajes::LimpiaGuion();
    forma.reset();   // the failed add is still on the screen
    Modifica("5", [](TFMntUsuarios& g) { g.EdClave->setText("8888"); });
    EXPECT_EQ(Mensajes::TextosMostrados().size(), 1);
    // The old PIN still enters and the new one does not, so Vendedor and Logins were left
    // agreeing.
    EXPECT_TRUE(Ingresa("4545", "G"));
    EXPECT_FALSE(Ingresa("8888", "G"));
}

TEST_F(MntUsuarios, QuienNoEsAdministradorNoCambiaQuienPuedeQue)
{
    // Set before the first Forma(), which copies it into the login.
    persona = "3";   // the cashier works the screen
    const Fila admin = Lee("Vendedor", "1");
    const Fila garzon = Lee("Vendedor", "4");
    const Fila cajero = Lee("Vendedor", "3");
    // Each case changes one thing the cashier has no right to. The last one types a small "a", so
    // the comparison with group A has to ignore case.
    const struct {
        const char* caso;
        const char* codigo;
        std::function<void(TFMntUsuarios&)> teclea;
    } rechazados[] = {
        {"another's PIN", "1", [](TFMntUsuarios& f) { f.EdClave->setText("9999"); }},
        {"another's group", "4", [](TFMntUsuarios& f) { f.EdPrivilegios->setText("C"); }},
        {"himself into A", "3", [](TFMntUsuarios& f) { f.EdPrivilegios->setText("A"); }},
        {"another into A", "4", [](TFMntUsuarios& f) { f.EdPrivilegios->setText("a"); }},
    };
    for (const auto& r : rechazados) {
        // A refused edit stays open, so each case needs a fresh screen; rebuilding it also logs
        // persona in again.
        forma.reset();
        Mensajes::LimpiaGuion();
        Modifica(r.codigo, r.teclea);
        EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{kSinDerecho}) << r.caso;
        EXPECT_TRUE(Forma().BitAcepta->isEnabled()) << r.caso << ": still editing";
    }
    // Adding somebody is giving a PIN and a group too.
    forma.reset();
    Mensajes::LimpiaGuion();
    Forma().BitAgrega->click();
    Forma().EdCodigo->setText("40");
    Forma().EdNombre->setText("NUEVO");
    Forma().EdClave->setText("4040");
    Forma().EdPrivilegios->setText("G");
    Forma().BitAcepta->click();
    EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{kSinDerecho});
    EXPECT_TRUE(Lee("Vendedor", "40").isEmpty());
    // None of the five refusals may have touched a row, so the three people are compared field by
    // field with the copies taken at the start.
    EXPECT_EQ(Lee("Vendedor", "1"), admin);
    EXPECT_EQ(Lee("Vendedor", "4"), garzon);
    EXPECT_EQ(Lee("Vendedor", "3"), cajero);
    EXPECT_TRUE(Ingresa("1111", "A"));
    EXPECT_FALSE(Ingresa("3333", "A"));
    EXPECT_TRUE(Ingresa("4444", "G"));

    // His own PIN, and another's name, are his to change.
    forma.reset();
    Mensajes::LimpiaGuion();
    Modifica("3", [](TFMntUsuarios& f) { f.EdClave->setText("3434"); });
    forma.reset();
    // No password or group is touched here, so another person's name can be changed without being
    // an administrator.
    Modifica("4", [](TFMntUsuarios& f) { f.EdNombre->setText("GARZON RENOMBRADO"); });
    EXPECT_TRUE(Mensajes::TextosMostrados().isEmpty()) << Mensajes::TextosMostrados().join("|").toStdString();
    EXPECT_TRUE(Ingresa("3434", "C"));
    EXPECT_EQ(Lee("Vendedor", "4")["Nombre"], "GARZON RENOMBRADO");
    EXPECT_TRUE(Ingresa("4444", "G"));

    // The save routine asks who saves inside its write, whatever the screen did.
    DatosUsuario d{"1", "ADMINISTRADOR", "9999", "A"};
    // The third argument is the code of whoever saves. Neither a cashier nor an empty code may
    // write this, while the same data passes below with "1".
    EXPECT_EQ(GrabaUsuario(d, false, "3"), ResultadoGrabacion::SinDerecho);
    EXPECT_EQ(GrabaUsuario(d, false, ""), ResultadoGrabacion::SinDerecho);
    EXPECT_TRUE(Ingresa("1111", "A"));
    EXPECT_EQ(GrabaUsuario(d, false, "1"), ResultadoGrabacion::Grabado);
    EXPECT_TRUE(Ingresa("9999", "A"));
}

// "Usuarios" and "Perfiles de Usuarios" ask for an administrator's PIN
// whoever is logged in, and work as that administrator; the login is the
// person's again afterwards.
TEST_F(MntUsuarios, LasPantallasDePerfilesPidenLaClaveDeUnAdministrador)
{
    // The menu items are looked up in a registry shared by the whole program, so the test fills it
    // here and empties it at the end.
    RegistraComandosConfiguracion();
    const struct {
        const char* item;
        const char* pantalla;
    } items[] = {{"Chb18", "TFMntUsuarios"}, {"Chb17", "TFMntGrpUsr"}};
    for (const auto& it : items) {
        // A cashier: nothing without an administrator's PIN.
        for (const char* pin : {"", "3333", "1111"}) {
            // The login is renewed on each round, so a round that left the wrong person logged in
            // does not affect the next.
            ASSERT_TRUE(Ingresa("3333", "A:J:C"));
            // A refused PIN leaves the screen scripts unused, and they would otherwise carry over
            // into the next round.
            Formas::LimpiaGuion();
            pedidos.clear();
            Pin(pin);
            QString quien;
            // Registered even where the screen should stay closed: if it did open, it would be
            // closed at once and reported below instead of waiting for a user.
            CierraPantallasDePerfiles(&quien);
            ComandosMenu::Ejecuta(QLatin1String(it.item));
            const bool abre = QLatin1String(pin) == "1111";
            // The list holds one request, for "A" alone, although the cashier logged in under a
            // wider list.
            EXPECT_EQ(pedidos, QStringList{"A"}) << it.item << " " << pin;
            EXPECT_EQ(Formas::FormasMostradas().contains(QLatin1String(it.pantalla)), abre) << it.item << " " << pin;
            if (abre) {
                EXPECT_EQ(quien, "1") << it.item;
            }
            // Holds for all three PINs: refused, abandoned, or accepted and then closed.
            EXPECT_EQ(CodigoUsuario, "3") << it.item << " " << pin;
            EXPECT_EQ(TipoEmpldo, "C") << it.item << " " << pin;
        }
        // An administrator's login is asked too: the station may have been
        // left so.
        ASSERT_TRUE(Ingresa("1111", "A:J:C"));
        for (const char* pin : {"", "1111"}) {
            Formas::LimpiaGuion();
            Pin(pin);
            CierraPantallasDePerfiles();
            ComandosMenu::Ejecuta(QLatin1String(it.item));
            EXPECT_TRUE(Formas::FormasMostradas().contains("TFPaswordDlgNum")) << it.item;
            EXPECT_EQ(Formas::FormasMostradas().contains(QLatin1String(it.pantalla)), *pin != 0) << it.item;
        }
    }
    for (const QString& c : Comandos::Registrados())
        Comandos::Quita(c);
}

// An administrator's PIN typed for a cashier at another screen's gate opens
// that screen only: once it is closed the cashier is logged in again, and
// "Usuarios" and "Perfiles de Usuarios" ask for an administrator's PIN.
TEST_F(MntUsuarios, LaClaveDelAdministradorEnOtraPantallaNoDejaEntrarAPerfiles)
{
    RegistraComandosConfiguracion();
    ASSERT_TRUE(Ingresa("3333", "A:J:C"));
    // Kept to compare later, since the permissions must come back along with the code and the
    // profile.
    const QString permisos = PermisosUsuario;
    Formas::LimpiaGuion();
    Pin("1111");
    QString enPersonal;
    Formas::Guion<TFMntCajeros>([&enPersonal](TFMntCajeros& f) {
        enPersonal = CodigoUsuario;
        f.BitSalir->click();
    });
    ComandosMenu::Ejecuta("Personal1");
    ASSERT_TRUE(Formas::FormasMostradas().contains("TFMntCajeros"));
    EXPECT_EQ(enPersonal, "1");
    EXPECT_EQ(CodigoUsuario, "3");
    EXPECT_EQ(TipoEmpldo, "C");
    EXPECT_EQ(PerfilUsuario, "C");
    EXPECT_EQ(PermisosUsuario, permisos);

    for (const char* item : {"Chb18", "Chb17"})
        for (const char* pin : {"3333", ""}) {
            Formas::LimpiaGuion();
            Pin(pin);
            CierraPantallasDePerfiles();
            ComandosMenu::Ejecuta(QLatin1String(item));
            // Comparing the full list shows that the password dialog was the one form opened.
            EXPECT_EQ(Formas::FormasMostradas(), QStringList{"TFPaswordDlgNum"}) << item << " " << pin;
            EXPECT_EQ(CodigoUsuario, "3") << item << " " << pin;
        }
    for (const QString& c : Comandos::Registrados())
        Comandos::Quita(c);
}

TEST_F(MntUsuarios, EliminarQuitaLaPersonaYDejaSuLogin)
{
    Formas::Guion<TFEliminaReg>([](TFEliminaReg& d) {
        EXPECT_EQ(d.Label3->text(), "6 - BODEGUERO");
        d.BntElimina->click();
    });
    TFMntUsuarios& f = Forma();
    ASSERT_TRUE(Dt1->TVendedor.Locate("Codigo", {"6"}));
    f.BitElimina->click();
    EXPECT_TRUE(Lee("Vendedor", "6").isEmpty());
    // The login row stays behind, yet the PIN no longer enters: without a row in Vendedor there is
    // nobody to admit.
    EXPECT_FALSE(Lee("Logins", "6").isEmpty());
    EXPECT_FALSE(Ingresa("5555", "O"));
}

}  // namespace
