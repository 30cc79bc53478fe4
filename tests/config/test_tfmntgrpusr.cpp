/*
 * Drives the user-group screen with scripted clicks, then reads LoginsGrps back and compares group
 * names and decoded permission strings. A script queued with Formas::Guion runs when its form is
 * shown, so it has to be queued before the call that opens the form. The tests share
 * Dt1->TLoginsGrps with the screens, and its current record decides which group is edited, while
 * Grupos() and BorraGrupos() go through table objects of their own. The last test checks the menu
 * commands that open the staff screens and the password asked on the way.
 */
#include "config/comandosconfiguracion.h"
#include "config/personal.h"
#include "config/tfmntcajeros.h"
#include "config/tfmntgrpusr.h"
#include "core/comandos.h"
#include "core/comandosmenu.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/seguridad.h"
#include "core/sesion.h"
#include "core/tfconfperfilusr.h"
#include "core/tfmainmenu.h"
#include "core/tfpasworddlgnum.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "support/entorno.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace {

class MntGrpUsr : public PruebaInstalada {
protected:
    void SetUp() override
    {
        PruebaInstalada::SetUp();
        CodigoUsuario = "1";   // the administrator works the screens
    }
    struct Grupo {
        QString nombre, permisos;
        bool operator==(const Grupo&) const = default;
        // GoogleTest calls this when a comparison fails. The permissions are cut to 8 characters
        // because a full string can hold 256.
        friend void PrintTo(const Grupo& g, std::ostream* os)
        {
            *os << g.nombre.toStdString() << "/" << g.permisos.left(8).toStdString();
        }
    };
    // Reads the whole table keyed by Codigo, with permissions already decoded: CodificaTexto with
    // -1 undoes the stored encoding, so tests can compare plain "1" and "0" characters.
    QMap<QString, Grupo> Grupos()
    {
        TTable g;
        g.DatabaseName = DirDatos();
        g.TableName = "LoginsGrps";
        g.Open();
        QMap<QString, Grupo> r;
        for (g.First(); !g.Eof(); g.Next())
            r[g.FieldByName("Codigo").AsString()] = {
                g.FieldByName("Nombre").AsString(),
                CodificaTexto(g.FieldByName("String").AsString(), TextoClave(ClaveTexto::Permisos), -1)};
        return r;
    }
    void BorraGrupos(const QStringList& codigos)
    {
        TTable g;
        g.DatabaseName = DirDatos();
        g.TableName = "LoginsGrps";
        g.Open();
        for (const QString& c : codigos)
            if (g.Locate("Codigo", {c}))
                g.Delete();
        // The rows were deleted through another table object, so the shared one is refreshed
        // before a screen reads it. Codes not found above are simply skipped.
        Dt1->TLoginsGrps.Refresh();
    }
    // Opens the screen, lets hacer work it, and closes it with "A&bandona".
    void Abre(const std::function<void(TFMntGrpUsr&)>& hacer = {})
    {
        // The script captures hacer by reference, which holds because the form is shown before
        // Abre returns. The final click closes the form even when hacer is empty.
        Formas::Guion<TFMntGrpUsr>([&](TFMntGrpUsr& f) {
            if (hacer)
                hacer(f);
            f.BitSalir->click();
        });
        MuestraForma<TFMntGrpUsr>();
    }
};

TEST_F(MntGrpUsr, LosCincoGruposSeCreanConSusValores)
{
    // With all five default groups gone, whatever is found afterwards was created by opening the
    // screen.
    BorraGrupos({"A", "J", "G", "C", "O"});
    Abre([](TFMntGrpUsr& f) {
        EXPECT_EQ(f.StCodigo->text(), "A");
        EXPECT_EQ(f.StNombre->text(), "Administrador de Sistema");
    });
    // These permissions are the decoded ones, so "1" means that only the first position is
    // granted. J and G share one default name and differ only in code.
    const QMap<QString, Grupo> esperados = {{"A", {"Administrador de Sistema", "1"}},
                                            {"J", {"Personal de Mesas", "1"}},
                                            {"G", {"Personal de Mesas", "1"}},
                                            {"C", {"Personal de Cajas", "1"}},
                                            {"O", {"Otro tipo de personal", "1"}}};
    EXPECT_EQ(Grupos(), esperados);

    // A person of a default group sees the first menu only.
    qputenv("TARVION_HOME", DirPrograma().toLocal8Bit());
    {
        // The inner block destroys the menu before the environment variable is unset.
        TFMainMenu menu;
        // The login puts the group's permissions in PermisosUsuario, so it has to come before
        // CargaCfg.
        ASSERT_TRUE(ValidaClaveAcceso(Dt1->TVendedor, Dt1->TLoginsGrps, "3333", "C"));
        EXPECT_EQ(PermisosUsuario, "1");
        menu.CargaCfg();
        const QVector<QMenu*> menus = menu.MenusSuperiores();
        ASSERT_GE(menus.size(), 7);
        // Position i of the permissions goes with top menu i: "1" grants menu 0 and has nothing
        // for 1 to 6, which must be disabled.
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(menus[i]->menuAction()->isEnabled(), i == 0) << menus[i]->title().toStdString();
    }
    qunsetenv("TARVION_HOME");
}

TEST_F(MntGrpUsr, RenombrarPerduraYUnGrupoBorradoVuelveSinTocarLosOtros)
{
    Abre([](TFMntGrpUsr& f) {
        // Moving the shared table does not by itself update the form, so MuestraActual follows
        // before the edit starts.
        ASSERT_TRUE(Dt1->TLoginsGrps.Locate("Codigo", {"G"}));
        f.MuestraActual();
        f.BitModifica->click();
        // While editing, the code is locked and only then can the privileges be opened. Accepting
        // ends the edit and shows the new name.
        EXPECT_TRUE(f.EdCodigo->isReadOnly());
        EXPECT_TRUE(f.BitPrivilegios->isEnabled());
        EXPECT_FALSE(f.BitModifica->isEnabled());
        f.EdNombre->setText("Garzones");
        f.BitAcepta->click();
        EXPECT_FALSE(f.BitAcepta->isEnabled());
        EXPECT_EQ(f.StNombre->text(), "Garzones");
    });
    // Taken after the rename, so the comparison below also proves that reopening the screen does
    // not put the default name back on G.
    const QMap<QString, Grupo> antes = Grupos();
    EXPECT_EQ(antes["G"].nombre, "Garzones");
    BorraGrupos({"O"});
    Abre();
    QMap<QString, Grupo> esperados = antes;
    esperados["O"] = {"Otro tipo de personal", "1"};
    EXPECT_EQ(Grupos(), esperados);
    EXPECT_NE(esperados["A"].permisos, "1") << "the demo's administrator keeps his menus";

    // Removed while the screen is open: back, with its defaults, when it closes.
    Abre([this](TFMntGrpUsr&) { BorraGrupos({"J"}); });
    esperados["J"] = {"Personal de Mesas", "1"};
    EXPECT_EQ(Grupos(), esperados);
}

TEST_F(MntGrpUsr, PrivilegiosEditaLaCadenaDelGrupo)
{
    // Queued before Abre because this editor opens from inside the other form's script, at the
    // click on BitPrivilegios.
    Formas::Guion<TFConfPerfilUsr>([](TFConfPerfilUsr& e) {
        EXPECT_EQ(e.windowTitle(), "C - Personal de Cajas");
        // Clearing every box first makes the result independent of the permissions the group had.
        for (QCheckBox* c : e.findChildren<QCheckBox*>())
            c->setChecked(false);
        e.ChM2->setChecked(true);
        e.BitBtn1->click();
    });
    Abre([](TFMntGrpUsr& f) {
        ASSERT_TRUE(Dt1->TLoginsGrps.Locate("Codigo", {"C"}));
        f.MuestraActual();
        f.BitModifica->click();
        // The shared table moved meanwhile: the editor still gets this group.
        Dt1->TLoginsGrps.First();
        f.BitPrivilegios->click();
        f.BitAcepta->click();
    });
    // ChM2 is the second position, so ticking it alone gives "01" followed by zeros.
    EXPECT_TRUE(Grupos()["C"].permisos.startsWith("0100000"));
    // A still has its 256 ones, so the edit did not land on another group's row.
    EXPECT_EQ(Grupos()["A"].permisos, QString(256, u'1'));
}

TEST_F(MntGrpUsr, ElMenuAbreLasPantallasDePersonal)
{
    // Commands left registered by earlier code would hide the effect of the registration below, so
    // they are removed and checked as unavailable first.
    for (const char* clase : {"TFMntCajeros", "TFMntGrpUsr", "TFMntUsuarios"})
        Comandos::Quita(clase);
    for (const char* item : {"Personal1", "Chb17", "Chb18"})
        EXPECT_FALSE(ComandosMenu::Disponible(item)) << item;
    RegistraComandosConfiguracion();
    for (const char* item : {"Personal1", "Chb17", "Chb18"})
        EXPECT_TRUE(ComandosMenu::Disponible(item)) << item;
    // "Personal" asks for an administrator's password first.
    for (const char* pin : {"3333", "1111"}) {
        // With 3333 the staff screen never opens and its script stays queued. Clearing keeps it
        // out of the next pass.
        Formas::LimpiaGuion();
        Formas::Guion<TFMntCajeros>([](TFMntCajeros& f) { f.BitSalir->click(); });
        Formas::Guion<TFPaswordDlgNum>([pin](TFPaswordDlgNum& d) {
            d.EdClave->setText(QString::fromLatin1(pin));
            d.BitBtnEnter->click();
        });
        ComandosMenu::Ejecuta("Personal1");
        // Both sides must agree: false for 3333, which is refused, and true for 1111.
        EXPECT_EQ(Formas::FormasMostradas().contains("TFMntCajeros"), QLatin1String(pin) == "1111") << pin;
    }
    // The registry outlives the test, so it is emptied for the ones that follow.
    for (const QString& c : Comandos::Registrados())
        Comandos::Quita(c);
}

}  // namespace
