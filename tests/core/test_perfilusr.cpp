/*
 * Drives the group permission editor through its real form and checks the string it stores. A
 * permission string is 256 characters of 0 and 1, kept encoded in the String field of TLoginsGrps.
 * A test seeds it with Fija, puts the table on the group with Posiciona, queues a script with
 * Formas::Guion and then calls MuestraForma, which runs the script on the shown form. BitBtn1
 * saves and BitBtn2 abandons; afterwards Guardada decodes the stored value for comparison with
 * Cadena. Posiciona has to come before MuestraForma, because the form takes its group from the
 * table's current row and from ModoLlamada.
 */
#include "core/datos.h"
#include "core/globales.h"
#include "core/seguridad.h"
#include "core/sesion.h"
#include "core/tfconfperfilusr.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "support/entorno.h"

#include <QCheckBox>
#include <QFrame>
#include <QPushButton>

namespace {

class PerfilUsr : public PruebaInstalada {
protected:
    void SetUp() override
    {
        PruebaInstalada::SetUp();
        // Set after the base SetUp, so that nothing there can overwrite it. A test that wants
        // another user replaces it in its own body.
        CodigoUsuario = "1";   // the administrator works the editor
    }
    // LoginsGrps on a group, as the access-group editor leaves it.
    void Posiciona(const QString& codigo)
    {
        // The index has to be chosen before FindKey, which searches by the current index. A failed
        // ASSERT leaves just this helper, so the calling test would go on.
        TTable& g = Dt1->TLoginsGrps;
        g.SetIndexFieldNames("Codigo");
        ASSERT_TRUE(g.FindKey({codigo}));
        // The editor shows this text as its window title, for example "G - Personal de Mesas".
        ModoLlamada = codigo + " - " + g.FieldByName("Nombre").AsString();
    }
    QString Guardada(const QString& codigo)
    {
        // Returns the decoded permissions: direction -1 decodes, while Fija passes 1 to encode
        // with the same key. EXPECT is used here because the ASSERT macros need a function that
        // returns void. The table is left on the group.
        TTable& g = Dt1->TLoginsGrps;
        g.SetIndexFieldNames("Codigo");
        EXPECT_TRUE(g.FindKey({codigo}));
        return CodificaTexto(g.FieldByName("String").AsString(), TextoClave(ClaveTexto::Permisos), -1);
    }
    void Fija(const QString& codigo, const QString& permisos)
    {
        TTable& g = Dt1->TLoginsGrps;
        g.SetIndexFieldNames("Codigo");
        ASSERT_TRUE(g.FindKey({codigo}));
        // Writes the row directly, past the form and its check of who saves, so a test can store
        // strings the editor would not produce, such as a short one.
        g.Edit();
        g.FieldByName("String") = CodificaTexto(permisos, TextoClave(ClaveTexto::Permisos), 1);
        g.Post();
    }
    static QString Cadena(std::initializer_list<int> unos)
    {
        // Positions count from 1, so they must lie between 1 and 256. Cadena({1, 10}) puts a 1 at
        // indexes 0 and 9 and leaves the other 254 characters at 0.
        QString s(256, u'0');
        for (int p : unos)
            s[p - 1] = u'1';
        return s;
    }
    static QCheckBox* Caja(TFConfPerfilUsr& f, const char* nombre)
    {
        // The search is case sensitive: "ChB3" and "Chb3" are different names. A missing box is
        // reported with its name, and the null pointer is still returned.
        auto* c = f.findChild<QCheckBox*>(QString::fromLatin1(nombre));
        EXPECT_NE(c, nullptr) << nombre;
        return c;
    }
};

// Who may do what is an administrator's to change, also when the editor is
// reached another way than the menu's gate.
TEST_F(PerfilUsr, SoloUnAdministradorCambiaLosPermisos)
{
    // Kept decoded before the attempt, as the value both refusals must leave in place.
    const QString antes = Guardada("C");
    CodigoUsuario = "3";   // the cashier
    Posiciona("C");
    Formas::Guion<TFConfPerfilUsr>([](TFConfPerfilUsr& f) {
        // Ticking the whole form makes a save that slipped through visible in the stored string.
        for (QCheckBox* c : f.findChildren<QCheckBox*>())
            c->setChecked(true);
        f.BitBtn1->click();
        EXPECT_NE(f.result(), QDialog::Accepted) << "still open";
    });
    MuestraForma<TFConfPerfilUsr>();
    EXPECT_EQ(Mensajes::TextosMostrados(),
              QStringList{"Solo un administrador puede cambiar los permisos de un grupo. Verifique."});
    // Rereads the row, so the comparison is with what is stored and not with the values this table
    // already held.
    Dt1->TLoginsGrps.Refresh();
    EXPECT_EQ(Guardada("C"), antes);
    // The save routine itself asks who saves, inside its write.
    EXPECT_FALSE(GrabaPermisosGrupo("C", Cadena({1, 2}), "3"));
    // An empty user code is refused just like the cashier's.
    EXPECT_FALSE(GrabaPermisosGrupo("C", Cadena({1, 2}), ""));
    Dt1->TLoginsGrps.Refresh();
    EXPECT_EQ(Guardada("C"), antes);
    EXPECT_TRUE(GrabaPermisosGrupo("C", Cadena({1, 2}), "1"));
    Dt1->TLoginsGrps.Refresh();
    EXPECT_EQ(Guardada("C"), Cadena({1, 2}));
}

TEST_F(PerfilUsr, GrabaSoloLoMarcado)
{
    // Starting from 256 ones also shows that positions without a box end as 0: the save builds a
    // new string and does not patch the old one.
    Fija("G", QString(256, u'1'));   // everything it had is replaced
    Posiciona("G");
    Formas::Guion<TFConfPerfilUsr>([](TFConfPerfilUsr& f) {
        EXPECT_EQ(f.windowTitle(), "G - Personal de Mesas");
        EXPECT_FALSE(f.PnCargaCnfg->isVisible());
        for (QCheckBox* c : f.findChildren<QCheckBox*>())
            if (c->isChecked())
                c->setChecked(false);
        // ChM boxes use their own number as position and item boxes their number plus 7. So ChM1
        // gives position 1 and ChB3 gives 3 + 7 = 10.
        Caja(f, "ChM1")->setChecked(true);
        Caja(f, "ChB3")->setChecked(true);
        f.BitBtn1->click();
    });
    MuestraForma<TFConfPerfilUsr>();
    EXPECT_EQ(Guardada("G"), Cadena({1, 10}));
    EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{"Datos grabados con exito."});

    // Shared positions, a box past the string's end, a position without a box.
    Posiciona("G");
    // Chb121 and Chbox121 share position 121 + 7 = 128, and one ticked box of the pair is enough
    // to store a 1. Chb300 would fall on 307, beyond the 256 characters, so ticking it adds
    // nothing.
    Formas::Guion<TFConfPerfilUsr>([](TFConfPerfilUsr& f) {
        EXPECT_TRUE(Caja(f, "ChM1")->isChecked());
        EXPECT_TRUE(Caja(f, "ChB3")->isChecked());
        EXPECT_FALSE(Caja(f, "Chb121")->isChecked());
        Caja(f, "Chbox121")->setChecked(true);
        Caja(f, "Chb300")->setChecked(true);
        f.BitBtn1->click();
    });
    MuestraForma<TFConfPerfilUsr>();
    EXPECT_EQ(Guardada("G"), Cadena({1, 10, 128}));

    // Loading ticks every box of a position; the item with no box saves "0".
    Fija("G", Cadena({2, 128, 124}));
    Posiciona("G");
    Formas::Guion<TFConfPerfilUsr>([](TFConfPerfilUsr& f) {
        EXPECT_TRUE(Caja(f, "ChM2")->isChecked());
        EXPECT_TRUE(Caja(f, "Chb121")->isChecked());
        EXPECT_TRUE(Caja(f, "Chbox121")->isChecked());
        EXPECT_EQ(f.findChild<QCheckBox*>("Chb117"), nullptr);
        f.BitBtn1->click();
    });
    MuestraForma<TFConfPerfilUsr>();
    EXPECT_EQ(Guardada("G"), Cadena({2, 128}));

    // Abandoning writes nothing.
    Posiciona("G");
    Formas::Guion<TFConfPerfilUsr>([](TFConfPerfilUsr& f) {
        Caja(f, "ChM7")->setChecked(true);
        f.BitBtn2->click();
    });
    MuestraForma<TFConfPerfilUsr>();
    EXPECT_EQ(Guardada("G"), Cadena({2, 128}));
}

TEST_F(PerfilUsr, UnaCadenaCortaSoloCargaLosMenus)
{
    // Seven characters cover just the menu boxes ChM1 to ChM7. The item positions start at 8, past
    // the end of this string, and must load as unticked without failing.
    Fija("O", "1010011");
    Posiciona("O");
    Formas::Guion<TFConfPerfilUsr>([](TFConfPerfilUsr& f) {
        const bool esperado[] = {true, false, true, false, false, true, true};
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(Caja(f, QStringLiteral("ChM%1").arg(i + 1).toLatin1().constData())->isChecked(), esperado[i]);
        for (QCheckBox* c : f.CajasItems())
            EXPECT_FALSE(c->isChecked()) << c->objectName().toStdString();
        f.BitBtn2->click();
    });
    MuestraForma<TFConfPerfilUsr>();
}

TEST_F(PerfilUsr, LasCajasAbrenSusRamas)
{
    // With no permission stored, no box starts ticked and no branch is open before the first
    // click.
    Fija("G", QString(256, u'0'));
    Posiciona("G");
    Formas::Guion<TFConfPerfilUsr>([](TFConfPerfilUsr& f) {
        // Names come in the order of Paneles(), which the expected lists follow. isVisible() is
        // true only while the parents are visible too, so this works just inside the script, with
        // the form on screen.
        const auto visibles = [&f] {
            QStringList r;
            for (QFrame* p : f.Paneles())
                if (p->isVisible())
                    r << p->objectName();
            return r;
        };
        EXPECT_TRUE(visibles().isEmpty());
        // click() is used here instead of setChecked() because it also emits clicked, as a user's
        // click does.
        Caja(f, "ChM5")->click();   // Reportes
        EXPECT_EQ(visibles(), QStringList{"PnE1"});
        // "Ventas" alone shows nothing; "Gastos" shows the sales reports.
        Caja(f, "Chb73")->click();
        EXPECT_EQ(visibles(), QStringList{"PnE1"});
        Caja(f, "Chb170")->click();
        EXPECT_EQ(visibles(), (QStringList{"PnE1", "PnE6"}));
        Caja(f, "Chb133")->click();
        EXPECT_EQ(visibles(), (QStringList{"PnE1", "PnE6", "PnE7"}));
        Caja(f, "Chb140")->click();   // another sales report closes the last level
        EXPECT_EQ(visibles(), (QStringList{"PnE1", "PnE6"}));
        // A click on the first level closes the deeper branches of its neighbours: PnE6 goes and
        // PnE2 takes its place, although Chb170 is still ticked.
        Caja(f, "Chb69")->click();   // "Caja"
        EXPECT_EQ(visibles(), (QStringList{"PnE1", "PnE2"}));
        Caja(f, "ChM5")->click();   // unticked: no branch is left
        EXPECT_TRUE(visibles().isEmpty());

        // The same rules on another menu: PnA1 stays open while its items swap the second level
        // between PnA2, PnA3 and PnA9.
        Caja(f, "ChM1")->click();
        Caja(f, "Chb1")->click();   // Configuracion
        EXPECT_EQ(visibles(), (QStringList{"PnA1", "PnA2"}));
        Caja(f, "ChB3")->click();   // Clientes
        EXPECT_EQ(visibles(), (QStringList{"PnA1", "PnA3"}));
        Caja(f, "Chb134")->click();   // tests "Platos, Prod. y Recetas", not ticked
        EXPECT_EQ(visibles(), QStringList{"PnA1"});
        Caja(f, "Chb6")->click();
        EXPECT_EQ(visibles(), (QStringList{"PnA1", "PnA9"}));
        Caja(f, "Chb7")->click();   // a plain item of the first level
        EXPECT_EQ(visibles(), QStringList{"PnA1"});
        // The boxes must be children of the panel they belong to, or hiding the panel would not
        // hide them.
        EXPECT_EQ(Caja(f, "Chb7")->parent(), f.Panel("PnA1"));
        EXPECT_EQ(Caja(f, "Chb22")->parent(), f.Panel("PnA9"));
        f.BitBtn2->click();
    });
    MuestraForma<TFConfPerfilUsr>();
}

}  // namespace
