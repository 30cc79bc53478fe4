#include "core/comandos.h"
#include "core/comandosmenu.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/seguridad.h"
#include "core/sesion.h"
#include "core/tfacercade.h"
#include "core/tfconfperfilusr.h"
#include "core/tfinfrecetaalternativa.h"
#include "core/tfmainmenu.h"
#include "core/tfpasworddlgnum.h"
#include "core/tfsalir.h"
#include "core/tsplash.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "support/entorno.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <memory>

namespace {

class MainMenuTest : public PruebaInstalada {
protected:
    void SetUp() override
    {
        PruebaInstalada::SetUp();
        // The form looks for its station file in this folder, so it must be set before the first
        // activation.
        qputenv("TARVION_HOME", DirPrograma().toLocal8Bit());
    }
    void TearDown() override
    {
        // The form goes first, while the tables it uses are still there. The registry is global
        // and its commands hold references to data of the test, so they are removed as well.
        forma.reset();
        for (const QString& c : Comandos::Registrados())
            Comandos::Quita(c);
        qunsetenv("TARVION_HOME");
        PruebaInstalada::TearDown();
    }
    // Built on first use, which leaves a test time to register commands or change the environment.
    // After forma.reset() the next call builds a new form, and references to the old one are no
    // longer valid.
    TFMainMenu& Forma()
    {
        if (!forma)
            forma = std::make_unique<TFMainMenu>();
        return *forma;
    }
    // The login of the first activation answered with a PIN, or abandoned.
    void Ingresa(const QString& pin)
    {
        // The script is queued first because the login runs inside FormActivate, which does not
        // return until the dialog is answered.
        Formas::Guion<TFPaswordDlgNum>([pin](TFPaswordDlgNum& d) {
            if (pin.isEmpty()) {
                d.CancelBtn->click();
                return;
            }
            d.EdClave->setText(pin);
            d.BitBtnEnter->click();
        });
        Forma().FormActivate();
    }
    // NumeroItemMenu gives a negative number for items without one, and those are left out here:
    // the access string does not govern them directly.
    QList<QAction*> ItemsNumerados()
    {
        QList<QAction*> r;
        for (const QString& n : Forma().NombresItems())
            if (NumeroItemMenu(n) >= 0)
                r << Forma().Item(n);
        return r;
    }

    std::unique_ptr<TFMainMenu> forma;
};

TEST_F(MainMenuTest, MenusYBotonesComoSeDisenaron)
{
    TFMainMenu& f = Forma();
    QStringList titulos;
    for (QMenu* m : f.MenusSuperiores()) {
        titulos << m->title();
        // A new form has its top menus closed; they open only when an access string is applied.
        EXPECT_FALSE(m->menuAction()->isEnabled()) << m->objectName().toStdString();
    }
    EXPECT_EQ(titulos, (QStringList{"&Archivos", "&Transacciones", "Procesos", "Auditoria", "&Reportes", "Graficos",
                                    "&Utilidades"}));
    EXPECT_TRUE(f.Acercade1->menuAction()->isEnabled());

    const struct {
        const char* item;
        const char* titulo;
    } muestras[] = {{"Chb2", "Diseño de &Formatos"},
                    {"Chb14", "Conceptos x Eliminacion  de  Producto"},
                    {"Chb37", "Comandas"},
                    {"Chb55", "Cierre  de Caja  Diaria"},
                    {"Chb133a", "Estadisticas de Venta"},
                    {"Chb228", "Limpiar Informacion de Mesas"},
                    {"Chb246", "Ajustes de Stock Diario"},
                    {"objectImpresoradeVales6TMenuItem1", "Impresora de &Vales"},
                    {"Salir1", "Sali&r"}};
    for (const auto& m : muestras) {
        QAction* a = f.Item(QString::fromLatin1(m.item));
        ASSERT_NE(a, nullptr) << m.item;
        EXPECT_EQ(a->text(), QString::fromUtf8(m.titulo)) << m.item;
        // The item's name is also the action's object name, so both lookups must give the same
        // action.
        EXPECT_EQ(f.findChild<QAction*>(QString::fromLatin1(m.item)), a) << m.item;
    }
    // Every access position of the staff's profiles has its item.
    for (int n : {1,   2,   3,   4,   5,   6,   7,   8,   14,  15,  16,  17,  18,  21,  22,  23,  26,  28,  31,
                  32,  33,  35,  36,  37,  39,  40,  41,  42,  44,  45,  46,  50,  51,  52,  53,  54,  55,  56,
                  69,  70,  72,  73,  74,  75,  76,  77,  78,  79,  83,  84,  85,  88,  89,  90,  91,  93,  94,
                  95,  96,  98,  99,  100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114,
                  115, 116, 117, 118, 120, 121, 122, 125, 127, 128, 129, 130, 131, 132, 133, 134, 135, 136, 139,
                  140, 141, 142, 147, 151, 152, 156, 157, 159, 160, 161, 166, 167, 170, 171, 172, 173, 174, 176,
                  187, 200, 201, 202, 203, 205, 206, 207, 208, 209, 210, 211, 213, 214, 215, 219, 220, 221, 222,
                  223, 224, 228, 229, 231, 240, 246}) {
        // One match is enough, since several items can share a number, as Chb133 and Chb133a do.
        bool hay = false;
        for (QAction* a : ItemsNumerados())
            hay = hay || NumeroItemMenu(a->objectName()) == n;
        EXPECT_TRUE(hay) << "Chb" << n;
    }
    // Hidden by design or at creation.
    for (const char* n : {"Bodegas", "InvCocina", "Chb166", "Chb78", "Chb223", "OpcTabletSmartPhone", "Chb133a"})
        EXPECT_FALSE(f.Item(QString::fromLatin1(n))->isVisible()) << n;
    EXPECT_TRUE(f.Item("Chb37")->isVisible());
    // The form has not been shown, so isVisible() would be false for any button; isVisibleTo tells
    // whether this one was hidden itself.
    EXPECT_FALSE(f.spVerReservas->isVisibleTo(&f));
    EXPECT_FALSE(f.sPAbrirPFiscal->isVisibleTo(&f));
    EXPECT_EQ(f.SpbCtasPagar->text(), "Ctas. x Pagar");
    EXPECT_EQ(f.spFechaApta->text(), "Fec. Apertura");
    EXPECT_EQ(f.windowTitle(), "Tarvion Rovudizidu");

    // Screens not built yet: their items and buttons stay off; exit and about work.
    EXPECT_FALSE(f.Item("Chb37")->isEnabled());
    EXPECT_FALSE(f.SpbFacturas->isEnabled());
    EXPECT_TRUE(f.Item("Salir1")->isEnabled());
    EXPECT_TRUE(f.Item("Acercade4")->isEnabled());
    EXPECT_TRUE(f.SpbSalir->isEnabled());
}

TEST_F(MainMenuTest, CadenaDeAccesoDeCeros)
{
    QStringList comandos = Forma().NombresItems();
    comandos << "sPConfiguracion";
    for (const QString& n : comandos)
        Comandos::Registra(n, [] {});
    // The first form only served to list the item names. It is rebuilt because an item without a
    // command at creation stays off, and then the zeros would prove nothing.
    forma.reset();
    TFMainMenu& f = Forma();
    // An item without a number must be on beforehand, or the later comparison could not show that
    // the string leaves it alone.
    const bool mermas = f.Item("MermasdeInventario1")->isEnabled();
    ASSERT_TRUE(mermas);
    PermisosUsuario = QString(256, u'0');
    f.CargaCfg();
    for (QMenu* m : f.MenusSuperiores())
        EXPECT_FALSE(m->menuAction()->isEnabled()) << m->objectName().toStdString();
    for (QAction* a : ItemsNumerados())
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    for (QToolButton* b : {f.SpbFacturas, f.SpbCaja, f.SpbInventario, f.sPcuadraCaja, f.sPCierreDia, f.SpbAuditoria,
                           f.SpbCtasPagar, f.SpbCompras, f.SpIndices, f.SpRecordar, f.spAbreCaja, f.spFechaApta,
                           f.SpEnvio, f.SpRecive})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_EQ(f.Item("MermasdeInventario1")->isEnabled(), mermas) << "items without a number are never touched";
    // Leaving and the configuration button do not depend on the access string, so even a string of
    // zeros does not lock the user in.
    EXPECT_TRUE(f.SpbSalir->isEnabled());
    EXPECT_TRUE(f.sPConfiguracion->isEnabled());

    // Seven "1": the top menus on, the items as designed.
    PermisosUsuario = "1111111";
    f.CargaCfg();
    for (QMenu* m : f.MenusSuperiores())
        EXPECT_TRUE(m->menuAction()->isEnabled()) << m->objectName().toStdString();
    // Chb37 sits at position 44, beyond the seven characters. It had been turned off by the zeros,
    // so a short string restores the designed state and does not just keep the last one.
    EXPECT_TRUE(f.Item("Chb37")->isEnabled());
    EXPECT_EQ(f.Item("MermasdeInventario1")->isEnabled(), mermas);
}

TEST_F(MainMenuTest, PosicionesDeItemsYBotones)
{
    for (const char* c : {"Chb53", "Chb228", "Chb156", "Chb157", "Chb37"})
        Comandos::Registra(QString::fromLatin1(c), [] {});
    TFMainMenu& f = Forma();
    const auto cadena = [](int largo, std::initializer_list<int> unos) {
        QString s(largo, u'0');
        // Positions count from 1 and the string from 0, so position 140 is index 139.
        for (int p : unos)
            s[p - 1] = u'1';
        return s;
    };
    // Chb133 and Chb133a answer to position 140 together (a hidden action
    // always reads as disabled, so it is shown here), inside "Reportes" (5)
    // and its "Ventas" (80).
    f.Item("Chb133a")->setVisible(true);
    // Item 133 is at 133 + 7 = 140. Its parents' positions 5 and 80 are set too, since an item
    // inside a closed menu stays off.
    PermisosUsuario = cadena(256, {5, 80, 140});
    f.CargaCfg();
    EXPECT_TRUE(f.Item("Chb133")->isEnabled());
    EXPECT_TRUE(f.Item("Chb133a")->isEnabled());
    EXPECT_FALSE(f.Item("Chb131")->isEnabled());
    // Both parents stay open and only 140 is cleared, so the two items go off because of their own
    // position.
    PermisosUsuario = cadena(256, {5, 80});
    f.CargaCfg();
    EXPECT_FALSE(f.Item("Chb133")->isEnabled());
    EXPECT_FALSE(f.Item("Chb133a")->isEnabled());

    // "Ctas. x Pagar" follows position 51 (Cuentas por Cobrar, inside
    // "Transacciones" 2 and its "Transacciones de Ventas" 39), not 60.
    PermisosUsuario = cadena(256, {2, 39, 51});
    f.CargaCfg();
    EXPECT_TRUE(f.SpbCtasPagar->isEnabled());
    EXPECT_FALSE(f.Item("Chb53")->isEnabled());
    // Chb53 is at 53 + 7 = 60 under the parents 2 and 40. The item comes on while the button,
    // which looks at 51, goes off.
    PermisosUsuario = cadena(256, {2, 40, 60});
    f.CargaCfg();
    EXPECT_FALSE(f.SpbCtasPagar->isEnabled());
    EXPECT_TRUE(f.Item("Chb53")->isEnabled());

    // A string of 100 leaves later positions as designed.
    forma.reset();
    TFMainMenu& g = Forma();
    PermisosUsuario = cadena(100, {2, 7, 39, 44});
    g.CargaCfg();
    // Chb228 would be position 235, past the end of the string, and so stays on; the two buttons
    // below read as off with the same string.
    EXPECT_TRUE(g.Item("Chb228")->isEnabled());
    EXPECT_FALSE(g.SpEnvio->isEnabled());
    EXPECT_FALSE(g.SpRecive->isEnabled());
    EXPECT_TRUE(g.SpbFacturas->isEnabled());

    // A registered command runs from its item and from its button.
    int veces = 0;
    // Registering the name again replaces the empty command, and the form already built runs the
    // new one, so commands are looked up at the time of the click.
    Comandos::Registra("Chb37", [&veces] { ++veces; });
    g.Item("Chb37")->trigger();
    g.SpbFacturas->click();
    EXPECT_EQ(veces, 2);
}

TEST_F(MainMenuTest, InicioDeSesionDelAdministrador)
{
    TFMainMenu& f = Forma();
    Ingresa("1111");
    EXPECT_EQ(f.SesionIniciada, 1);
    EXPECT_EQ(AccesoRechazado, 0);
    // The menu bar is put in place only after an accepted login; a refused one leaves the form
    // without it.
    EXPECT_EQ(f.menuBar(), f.MenuGeneral);
    EXPECT_FALSE(f.PnCnfgAcceso->isVisibleTo(&f));
    for (QMenu* m : f.MenusSuperiores())
        EXPECT_TRUE(m->menuAction()->isEnabled());
    // The administrator is not a cashier, so the register comes from the station and not from his
    // code.
    EXPECT_EQ(CajaActual, "1") << "the station's register";
    EXPECT_EQ(f.TextoPanel(0), "Estacion: 1  -  PVC");
    EXPECT_EQ(f.TextoPanel(1), "Empresa: RESTAURANT DEMO TARVION");
    EXPECT_EQ(f.TextoPanel(2), "Path:.." + DirDatos());
    EXPECT_TRUE(f.TextoPanel(3).startsWith("Fecha: "));
    EXPECT_EQ(f.TextoPanel(4), "Version: 5.14d");
    EXPECT_EQ(PathFacturaElect, "");
    EXPECT_EQ(Formas::FormasMostradas(), QStringList{"TFPaswordDlgNum"});
    EXPECT_TRUE(Mensajes::TextosMostrados().isEmpty());

    // Later activations only check the station table.
    f.FormActivate();
    EXPECT_EQ(Formas::FormasMostradas().size(), 1);
}

TEST_F(MainMenuTest, ElCajeroEsLaCajaYLaRecetaAlternativaSeAvisa)
{
    Dt1->TPGenerales.First();
    Dt1->TPGenerales.Edit();
    Dt1->TPGenerales.FieldByName("TipoReceta") = "1";
    Dt1->TPGenerales.Post();
    // Queued before the login because the notice appears during the same activation, right after
    // the password dialog.
    Formas::Guion<TFInfRecetaAlternativa>([](TFInfRecetaAlternativa& d) {
        EXPECT_EQ(d.StMensaje->text(), "Actualmente trabajando con receta alternativa.");
        d.BitOk->click();
    });
    Ingresa("3333");
    // A cashier's own code replaces the station's register, which would have been 1.
    EXPECT_EQ(CajaActual, "3");
    EXPECT_EQ(TipoEmpldo, "C");
    EXPECT_EQ(Formas::FormasMostradas(), (QStringList{"TFPaswordDlgNum", "TFInfRecetaAlternativa"}));
}

// The splash's wait answers paint requests and timers while it lasts.
TEST(Presentacion, LaEsperaAtiendeLosEventos)
{
    bool atendido = false;
    // The timer can only fire if events are handled during the 200 ms wait; a plain sleep would
    // leave the flag false.
    QTimer::singleShot(10, [&atendido] { atendido = true; });
    EsperaConEventos(200);
    EXPECT_TRUE(atendido);
}

// A 1024x768 touch screen holds the main form, its status bar and the
// alternative-recipe notice whole.
TEST_F(MainMenuTest, CabeEnUnaPantallaDe1024x768)
{
    TFMainMenu& f = Forma();
    Ingresa("1111");
    f.show();
    // The larger of the two sizes in each direction is the real limit below which the layout
    // cannot shrink.
    const QSize minimo = f.minimumSizeHint().expandedTo(f.minimumSize());
    EXPECT_LE(minimo.width(), 1024);
    EXPECT_LE(minimo.height(), 768);
    EXPECT_LE(f.StatusBar1->minimumSizeHint().width(), 1024);
    f.resize(1024, 768);
    // The layout has to be applied before the panels' positions are read, and that happens while
    // events are processed.
    QCoreApplication::processEvents();
    for (int i = 0; i < 5; ++i) {
        auto* panel = f.findChild<QLabel*>(QString("StatusPanel%1").arg(i));
        ASSERT_NE(panel, nullptr);
        EXPECT_LE(panel->geometry().right(), f.StatusBar1->width()) << i;
    }

    TFInfRecetaAlternativa aviso(nullptr);
    aviso.show();
    QCoreApplication::processEvents();
    // The label's whole text needs no more room than it has, so no word of the notice is cut.
    EXPECT_LE(aviso.StMensaje->sizeHint().width(), aviso.StMensaje->contentsRect().width());
    EXPECT_LE(aviso.width(), 1024);
}

TEST_F(MainMenuTest, LoginRechazadoCierraElPrograma)
{
    TFMainMenu& f = Forma();
    // Shown first, so that being invisible afterwards can only be due to the refusal.
    f.show();
    Ingresa("");
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.menuBar() == f.MenuGeneral, false);
    // The station's register is already known although nobody got in, so the station is read
    // before the password is asked.
    EXPECT_EQ(CajaActual, "1");
    EXPECT_TRUE(Mensajes::TextosMostrados().isEmpty());
}

TEST_F(MainMenuTest, SinArchivoDeEstacionAvisaYCierra)
{
    const QString vacia = Raiz() + "/sin_estacion";
    // Points to a folder without a station file before the form is built. No password dialog may
    // appear, since the check of the station comes first.
    qputenv("TARVION_HOME", vacia.toLocal8Bit());
    QDir().mkpath(vacia);
    TFMainMenu& f = Forma();
    f.show();
    f.FormActivate();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(Mensajes::TextosMostrados(),
              QStringList{"Falta archivo de registro de sistema.\n" + vacia + "/GrupDat.DB"});
    EXPECT_TRUE(Formas::FormasMostradas().isEmpty());
    // Nothing was made beside the program before the station was known.
    EXPECT_TRUE(QDir(vacia).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(Raiz() + "/ZazurOzado"));
}

TEST_F(MainMenuTest, SalirYAcercaDe)
{
    TFMainMenu& f = Forma();
    Ingresa("1111");
    f.show();

    Formas::Guion<TFAcercaDe>([](TFAcercaDe& d) {
        EXPECT_EQ(d.StVersion->text(), "Version: 5.14d");
        EXPECT_EQ(d.StUpDate->text(), "06-08-2024");
        EXPECT_EQ(d.stID->text(), "ID");
        d.BitBtn1->click();
    });
    f.Item("Acercade4")->trigger();

    // Answering no must leave both the session and the window as they were.
    Formas::Guion<TFSalir>([](TFSalir& d) { d.BitNo->click(); });
    f.SpbSalir->click();
    EXPECT_EQ(AccesoRechazado, 0);
    EXPECT_TRUE(f.isVisible());

    // Esc leaves, as "&Si" does.
    Formas::Guion<TFSalir>([](TFSalir& d) {
        // "No" is where Enter lands by default, yet Esc sent to that very button still means
        // leaving.
        EXPECT_TRUE(d.BitNo->hasFocus() || d.BitNo->isDefault());
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(d.BitNo, &esc);
        EXPECT_EQ(d.result(), QDialog::Accepted);
    });
    f.Item("Salir1")->trigger();
    // Leaving raises the same flag as a refused login.
    EXPECT_EQ(AccesoRechazado, 1);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(Formas::FormasMostradas(), (QStringList{"TFPaswordDlgNum", "TFAcercaDe", "TFSalir", "TFSalir"}));
}

}  // namespace

namespace {

// The commands of the menu run through the registry: stand-ins registered
// under a screen's class name record what they were opened with.
class ComandosMenuTest : public MainMenuTest {
protected:
    void SetUp() override
    {
        MainMenuTest::SetUp();
        Ingresa("1111");
        // The login of the setup has already shown a dialog. Clearing the records lets each test
        // compare them from empty.
        Formas::LimpiaGuion();
        Mensajes::LimpiaGuion();
    }
    // Registers a stand-in and returns the list it appends ModoLlamada to.
    QStringList& Registra(const QString& destino)
    {
        QStringList& abiertas = abiertas_[destino];
        Comandos::Registra(destino, [&abiertas] { abiertas << ModoLlamada; });
        return abiertas;
    }
    // The password dialog answered with a PIN; the profiles it was asked for are kept.
    void Clave(const QString& pin)
    {
        Formas::Guion<TFPaswordDlgNum>([this, pin](TFPaswordDlgNum& d) {
            // Taken when the dialog opens, so it shows the list the command itself had just set.
            perfiles_ << PerfilesPermitidos;
            if (pin.isEmpty()) {
                d.CancelBtn->click();
                return;
            }
            d.EdClave->setText(pin);
            d.BitBtnEnter->click();
        });
    }
    // A fresh form, so that items follow what is registered now.
    TFMainMenu& Rehace(const QString& permisos)
    {
        forma.reset();
        TFMainMenu& f = Forma();
        // Must be set before CargaCfg, which reads it. The login is not repeated, so the user is
        // still the one from the setup.
        PermisosUsuario = permisos;
        f.CargaCfg();
        return f;
    }

    QHash<QString, QStringList> abiertas_;
    QStringList perfiles_;
};

TEST_F(ComandosMenuTest, UnComandoSinPantallaQuedaApagado)
{
    TFMainMenu& f = Rehace(QString(256, u'1'));
    // sPConfiguracion is the one command allowed to have no menu item; the form has it as a member
    // of its own.
    for (const QString& item : ComandosMenu::Items())
        EXPECT_TRUE(f.Item(item) || item == "sPConfiguracion") << item.toStdString();
    // The string is all ones, so only the lack of a registered screen can keep these off.
    EXPECT_FALSE(f.SpbCaja->isEnabled()) << "Vta. Directa";
    EXPECT_FALSE(f.Item("Chb120")->isEnabled());
    EXPECT_FALSE(f.SpbFacturas->isEnabled());
    Registra("TFMapa1024x768");
    Registra("TFHelpPubCons");
    // This destroys the previous form, so f must not be used from here on.
    TFMainMenu& g = Rehace(QString(256, u'1'));
    EXPECT_TRUE(g.SpbFacturas->isEnabled());
    EXPECT_TRUE(g.SpbCaja->isEnabled());
    EXPECT_TRUE(g.Item("Chb120")->isEnabled());
    // The access string still rules over a registered screen.
    PermisosUsuario = QString(256, u'0');
    g.CargaCfg();
    EXPECT_FALSE(g.SpbFacturas->isEnabled());
}

TEST_F(ComandosMenuTest, UnaCadenaCortaDejaLimpiarMesasQuePideClaveA)
{
    QStringList& limpia = Registra("TFClearMesas");
    TFMainMenu& f = Rehace(QString(100, u'1'));
    // Chb228 is position 235 and the string ends at 100, so the item keeps its designed state and
    // only the password protects it.
    ASSERT_TRUE(f.Item("Chb228")->isEnabled());
    EXPECT_FALSE(f.SpEnvio->isEnabled());

    // A marker value: the "0" found afterwards must have been written by the command.
    Parametro24 = "x";
    Clave("");   // refused: nothing opens
    f.Item("Chb228")->trigger();
    EXPECT_TRUE(limpia.isEmpty());
    // Already written although the password was refused, so the command sets it before asking.
    EXPECT_EQ(Parametro24, "0");

    Clave("1111");
    Parametro24 = "x";
    f.Item("Chb228")->trigger();
    EXPECT_EQ(limpia.size(), 1);
    EXPECT_EQ(Parametro24, "0") << "manual mode";
    // Both runs asked for the administrator's profile alone.
    EXPECT_EQ(perfiles_, (QStringList{"A", "A"}));
}

TEST_F(ComandosMenuTest, GlobalesAntesDeLaPantallaYRutinas)
{
    QStringList& revision = Registra("TFCapVale");
    QStringList& ticket = Registra("ImprimeCmdAbiertas");
    QStringList& fechas = Registra("TFSeleccionFechas");
    TFMainMenu& f = Rehace(QString(256, u'1'));
    // Values left by another screen; the command has to clear them before it opens this one.
    Parametro1 = "a";
    Parametro2 = "b";
    f.Item("Chb121")->trigger();   // "Revisar Comandas Cerradas"
    EXPECT_EQ(revision, QStringList{"Menu"});
    EXPECT_EQ(Parametro1, "");
    EXPECT_EQ(Parametro2, "");
    EXPECT_EQ(Parametro4, "No");
    f.Item("Chb130")->trigger();
    // Both items open the same screen and differ only in ModoLlamada, which tells it what it was
    // opened for.
    EXPECT_EQ(revision, (QStringList{"Menu", "RevEliminados"}));

    f.Item("ImpresoradeVales6")->trigger();   // "Mesas Abiertas" > "Impresora de &Vales"
    // A routine without a window goes through the same registry as the screens.
    EXPECT_EQ(ticket.size(), 1);

    PathExportar = "/exporta";
    f.Item("ExportarTransVentas")->trigger();
    EXPECT_EQ(fechas, QStringList{"TransVentas"});
    // The export folder reaches the date screen through this global, so it must be copied before
    // the screen opens.
    EXPECT_EQ(Parametro11, "/exporta");
    EXPECT_TRUE(Formas::FormasMostradas().isEmpty()) << "no password asked";
}

TEST_F(ComandosMenuTest, PuertoDeValesSinConfigurar)
{
    QStringList& detalle = Registra("TFDetVtaCaja");
    QStringList& estacion = Registra("TFMntParamEstacion");
    TFMainMenu& f = Rehace(QString(256, u'1'));
    // Without a port the command opens the station's parameters in place of the report and leaves
    // in Parametro10 what had been asked for.
    ImpValPto.clear();
    f.Item("DetConCajaVale")->trigger();
    EXPECT_TRUE(detalle.isEmpty());
    EXPECT_EQ(estacion.size(), 1);
    EXPECT_EQ(Parametro10, "VtaDetCaja");
    EXPECT_EQ(Mensajes::TextosMostrados(),
              QStringList{"Debe seleccionar puerto de impresion en \"Parametros de la estacion\". Verifique."});

    // The port is read at each click, so setting it is enough and the form need not be rebuilt.
    ImpValPto = "COM1";
    f.Item("DetConCajaVale")->trigger();
    EXPECT_EQ(detalle, QStringList{"Valetera"});
    EXPECT_EQ(Parametro22, "Menu");
}

TEST_F(ComandosMenuTest, CompuertasDeCaja)
{
    QStringList& mapa = Registra("TFMapa1024x768");
    QStringList& entrada = Registra("TFEntradaCaja");
    QStringList& venta = Registra("TFHelpPubCons");
    TFMainMenu& f = Rehace(QString(256, u'1'));

    // The administrator reaches the map without a register.
    Clave("1111");
    f.SpbFacturas->click();
    EXPECT_EQ(mapa, QStringList{"0"});
    EXPECT_FALSE(f.PnCnfgAcceso->isVisibleTo(&f));

    // A cashier without a Caja row is told to open his register.
    TTable& caja = Dt1->TCaja;
    caja.SetIndexFieldNames("Caja;Fecha;Hora");
    // The index starts with Caja, so the key "3" alone finds any row of that register, whatever
    // its date. The loop ends when none is left.
    while (caja.FindKey({"3"}))
        caja.Delete();
    // No other PIN is set until the head's, so what is refused and then allowed below differs only
    // by the Caja row.
    Clave("3333");
    f.Item("Chb37")->trigger();
    // Still 1, from the administrator: the cashier's attempt opened nothing.
    EXPECT_EQ(mapa.size(), 1);
    ASSERT_EQ(Mensajes::TextosMostrados().size(), 1);
    EXPECT_TRUE(Mensajes::TextosMostrados()[0].startsWith("** ATENCION **\n\r\n\rCajero, aun no a habierto caja"));
    f.SpbCaja->click();
    EXPECT_TRUE(venta.isEmpty());
    EXPECT_TRUE(Mensajes::TextosMostrados()[1].endsWith("O contacte a un Cajero registrado para usar este recurso."));

    // With a row of an earlier day, the cashier passes the three gates.
    caja.Insert();
    caja.FieldByName("Caja") = "3";
    caja.FieldByName("Fecha") = QDate(2020, 1, 1);
    caja.Post();
    f.Item("Chb37")->trigger();
    f.Item("Chb127")->trigger();
    f.SpbCaja->click();
    EXPECT_EQ(mapa.size(), 2);
    EXPECT_EQ(entrada.size(), 1);
    EXPECT_EQ(venta, QStringList{"0"});

    // A head's password does not open "Ingreso de dinero a Caja".
    Clave("2222");
    f.Item("Chb127")->trigger();
    EXPECT_EQ(entrada.size(), 1);
    // Only C is asked for here, so the head is refused even though a row for register 3 exists.
    EXPECT_EQ(perfiles_.last(), "C");
}

// A submenu taken from a group takes everything under it: its items, the
// toolbar buttons that follow them and their commands, whatever the inner
// items' own positions say. The profile editor hides the boxes of an
// unticked submenu and so keeps them ticked: "Compras" (53) stays on inside
// "Transacciones de Compras" (40).
TEST_F(ComandosMenuTest, UnSubmenuQuitadoSeLlevaSusItemsBotonesYComandos)
{
    QStringList& compras = Registra("TFMntCompras");
    const auto editaGrupoC = [](bool comprasMarcado) {
        TTable& g = Dt1->TLoginsGrps;
        g.SetIndexFieldNames("Codigo");
        ASSERT_TRUE(g.FindKey({"C"}));
        // The editor learns which group to edit from the code at the start of this text.
        ModoLlamada = "C - " + g.FieldByName("Nombre").AsString();
        CodigoUsuario = "1";   // the administrator works the editor
        Formas::Guion<TFConfPerfilUsr>([comprasMarcado](TFConfPerfilUsr& e) {
            e.ChM2->click();   // "Transacciones" unticked, then ticked again: its branch opens
            e.ChM2->click();
            auto* caja = e.findChild<QCheckBox*>("Chb33");
            ASSERT_NE(caja, nullptr);
            ASSERT_TRUE(caja->isVisibleTo(&e));
            // Clicks only if the box is not yet as wanted, so the same helper can both remove and
            // restore the submenu.
            if (caja->isChecked() != comprasMarcado)
                caja->click();
            e.BitBtn1->click();
        });
        MuestraForma<TFConfPerfilUsr>();
        // The editor has saved the group, so the row is read again before anybody looks at its
        // string.
        g.Refresh();
    };
    const auto entraCajero = [this]() -> TFMainMenu& {
        // A new form is needed because only the first activation asks for a password. It also ends
        // the references obtained from earlier calls.
        forma.reset();
        Ingresa("3333");
        return Forma();
    };

    editaGrupoC(false);
    const QString guardada = CodificaTexto(Dt1->TLoginsGrps.FieldByName("String").AsString(),
                                           TextoClave(ClaveTexto::Permisos), -1);
    // Index 39 is position 40, which is Chb33 (33 + 7); index 52 is position 53, which is Chb46
    // (46 + 7). The outer box is off while the inner one is still on.
    ASSERT_EQ(guardada.mid(39, 1), "0");
    ASSERT_EQ(guardada.mid(52, 1), "1") << "the hidden inner box keeps its tick";
    TFMainMenu& f = entraCajero();
    ASSERT_EQ(CodigoUsuario, "3");
    EXPECT_TRUE(f.Transacciones->menuAction()->isEnabled());
    EXPECT_FALSE(f.Item("Chb33")->isEnabled());
    EXPECT_FALSE(f.Item("Chb46")->isEnabled());
    EXPECT_FALSE(f.SpbCompras->isEnabled());
    // Both ways to the command are tried, the button and the item, and neither may reach the
    // screen.
    f.SpbCompras->click();
    f.Item("Chb46")->trigger();
    EXPECT_TRUE(compras.isEmpty());

    editaGrupoC(true);
    TFMainMenu& g = entraCajero();
    EXPECT_TRUE(g.SpbCompras->isEnabled());
    g.SpbCompras->click();
    EXPECT_EQ(compras.size(), 1);
}

// An item without a number of its own, reached however, runs only while
// every menu above it is open.
TEST_F(ComandosMenuTest, UnComandoSoloCorreConSusMenusAbiertos)
{
    QStringList& fechas = Registra("TFSeleccionFechas");
    QString permisos(256, u'1');
    permisos[75] = u'0';   // "Caja" of the reports, which holds "Retiros de Caja"
    TFMainMenu& f = Rehace(permisos);
    // The item has no number and so looks available inside a closed menu. The refusal has to come
    // when the command runs, by checking the menus above it.
    ASSERT_TRUE(f.Item("Detallado1")->isEnabled()) << "never touched by the string";
    f.Item("Detallado1")->trigger();
    EXPECT_TRUE(fechas.isEmpty());
    TFMainMenu& g = Rehace(QString(256, u'1'));
    // With the menu's position back at 1, the same item opens the screen, so that single character
    // made the difference.
    g.Item("Detallado1")->trigger();
    EXPECT_EQ(fechas, QStringList{"RetiroCaja"});
}

TEST_F(ComandosMenuTest, ExportacionATablet)
{
    PathTablet = DirDatos() + "/Tablet";
    QDir().mkpath(PathTablet);
    TTable& p = Dt1->TPGenerales;
    p.First();
    p.Edit();
    // Every category is emptied first, so that exactly one line is expected in the file.
    for (int i = 1; i <= 40; ++i)
        p.FieldByName(QStringLiteral("Categ%1").arg(i)) = QString();
    // The field's number becomes the first column, and the semicolon inside the name must turn
    // into a comma because it separates the columns.
    p.FieldByName("Categ3") = "PLATOS; FONDO";
    p.FieldByName("Salon2") = "TERRAZA";
    p.Post();
    QFile pto(PathTablet + "/Pto.CSV");
    ASSERT_TRUE(pto.open(QIODevice::WriteOnly));
    // Old content that has to be gone afterwards: the export leaves this file empty rather than
    // untouched.
    pto.write("viejo");
    pto.close();

    Forma().ExportTabletClick();
    EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{"Datos transferidos con exito."});
    const auto lee = [this](const char* archivo) {
        QFile f(DirDatos() + "/Tablet/" + archivo);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << archivo;
        return f.readAll();
    };
    EXPECT_TRUE(lee("Categorias.CSV").startsWith("3;PLATOS, FONDO\r\n"));
    EXPECT_EQ(lee("Categorias.CSV").count('\n'), 1);
    EXPECT_EQ(lee("Pto.CSV"), QByteArray());
    EXPECT_TRUE(lee("Salones.CSV").contains("2;TERRAZA\r\n"));

    // Waiters only, with an empty password place.
    QStringList garzones;
    TTable& v = Dt1->TVendedor;
    // The expected list follows the table's current order, so the export must write the waiters in
    // that order too.
    for (v.First(); !v.Eof(); v.Next())
        if (v.FieldByName("TipoEmpldo").AsString() == "G")
            garzones << v.FieldByName("Codigo").AsString() + ";;" + v.FieldByName("Nombre").AsString();
    // Without any waiter, the comparison of the file would say nothing about its fields.
    ASSERT_FALSE(garzones.isEmpty());
    EXPECT_EQ(QString::fromLatin1(lee("Garzones.CSV")), garzones.join("\r\n") + "\r\n");

    // Every product button whose product exists, with its seven fields.
    const QList<QByteArray> botones = lee("ArtPubs.CSV").split('\n');
    // split gives one piece even for an empty file, so more than one means that at least one line
    // was written.
    ASSERT_GT(botones.size(), 1);
    // The piece after the last line end is empty and is skipped. Six semicolons separate the seven
    // fields.
    for (const QByteArray& l : botones)
        if (!l.isEmpty())
            EXPECT_EQ(l.count(';'), 6) << l.toStdString();
}

}  // namespace
