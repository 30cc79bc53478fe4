// The waiter, branch and output selector: what it writes into the slots, what
// each route and key runs, and which menu entries it offers.
#include "core/comandos.h"
#include "core/comandosmenu.h"
#include "core/globales.h"
#include "core/impresion.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "core/tfhelptablas.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "platform/reporte_vista.h"
#include "reports/comandosinformes.h"
#include "reports/tfpreparafile.h"
#include "reports/tfselecvendedor.h"
#include "support/entorno.h"
#include "support/teclas_prueba.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QApplication>

namespace {

// Tests script the selector's handler first and then open it with MuestraForma. Reports are
// replaced by spies that write their slots to vistos_, so a check sees both how often a
// destination ran and with what values.
class SelecVendedor : public PruebaInstalada {
protected:
    void SetUp() override
    {
        PruebaInstalada::SetUp();
        // The branch test needs a known code, so L1 is added here; any other code it types must be
        // absent from Locales.
        CursorPropio l(PathDatos, "Locales", {});
        l.tabla.Insert();
        l.tabla.FieldByName("Codigo") = QString("L1");
        l.tabla.FieldByName("Nombre") = QString("CASA MATRIZ");
        l.tabla.Post();
        CursorPropio v(PathDatos, "Vendedor", "Codigo");
        // The waiter comes from the installed data, the first by code, so no test depends on a
        // fixed code. The table must hold at least one row.
        v.tabla.First();
        garzon_ = v.tabla.FieldByName("Codigo").AsString();
        nombreGarzon_ = v.tabla.FieldByName("Nombre").AsString();
    }

    void TearDown() override
    {
        // The registered lambdas capture this fixture, so they must leave the registry before it
        // is destroyed. A name may be listed twice or already be gone, which Quita has to accept.
        for (const QString& c : espias_)
            Comandos::Quita(c);
        PruebaInstalada::TearDown();
    }

    // Registers a stand-in for a slip, chart or form that records the slots it
    // is run with.
    void Espia(const QString& comando)
    {
        espias_ << comando;
        Comandos::Registra(comando, [this, comando] {
            // The entry reads command, colon, then from date, to date, waiter, branch, report key
            // and scope, split by bars. An empty slot still leaves its bar, so positions stay
            // fixed.
            vistos_ << comando + ":" + Parametro1 + "|" + Parametro2 + "|" + Parametro4 + "|" + Parametro21 + "|" +
                           Parametro10 + "|" + Parametro29;
        });
    }

    QString garzon_, nombreGarzon_;
    QStringList vistos_;
    QStringList espias_;
};

TEST_F(SelecVendedor, ComprasEnValeteraSinGarzonYConElParametro10DelLlamador)
{
    Espia("ImprimeVentasFamiliaRubro");
    const QString hoy = ValidaFecha(CampoPGenerales("FechaApta"));
    Formas::Guion<TFSelecVendedor>([&](TFSelecVendedor& s) {
        EXPECT_TRUE(s.EdVendedor->isHidden());
        EXPECT_TRUE(s.StNomVendedor->isHidden());
        EXPECT_EQ(s.EdFecDesde->text(), hoy);
        EXPECT_EQ(s.focusWidget(), s.EdFecDesde);
        s.EdVendedor->setText(garzon_);   // hidden: never sent
        // The two dates are typed in different shapes on purpose; both must reach the slots as
        // dd/mm/yyyy, 01/03/2012 and 31/03/2012.
        s.EdFecDesde->setText("1/3/12");
        s.EdFecHasta->setText("31032012");
        s.BitAcepta->click();
        // Accepting leaves the dialog open and usable, so the second click runs the slip again
        // with the same values.
        EXPECT_TRUE(s.BitAcepta->isEnabled());
        EXPECT_TRUE(s.St1->isHidden());
        s.BitAcepta->click();
        s.BitCancelar->click();
    });
    ModoLlamada = "ComprasRubro";   // a stale key never overrides the route's
    Parametro10 = "ComprasRubro";
    Parametro11 = "Valetera";
    // A waiter left by an earlier run must be cleared, since this route sends none.
    Parametro4 = "X";
    MuestraForma<TFSelecVendedor>();
    // Waiter and branch are the two empty places between the dates and the key, and the last bar
    // is followed by an empty scope.
    const QString una = "ImprimeVentasFamiliaRubro:01/03/2012|31/03/2012|||ComprasRubro|";
    EXPECT_EQ(vistos_, (QStringList{una, una}));
    EXPECT_EQ(Parametro4, "");
    EXPECT_EQ(Parametro10, "ComprasRubro");
}

TEST_F(SelecVendedor, PantallaPasaLaClaveAlPreparadorYDevuelveParametro10)
{
    // The preparer runs the key it finds in ModoLlamada with the key in Parametro10.
    QStringList corridas;
    Formas::Guion<VistaPreviaReporte>([](VistaPreviaReporte&) {});
    // The preparer's handler records the slots as they stand while it is open, because Parametro10
    // has another value again once the selector has closed.
    Formas::Guion<TFPreparaFile>([&](TFPreparaFile&) { corridas << ModoLlamada + "/" + Parametro10 + "/" + Parametro4; });
    Formas::Guion<TFHelpTablas>([&](TFHelpTablas&) {
        EXPECT_EQ(TablaHelp, "Vendedores");
        EXPECT_EQ(HelpConMantencion, 1);
        CodigoHelp = garzon_;
        NombreHelp = nombreGarzon_;
    });
    Formas::Guion<TFSelecVendedor>([&](TFSelecVendedor& s) {
        EXPECT_FALSE(s.EdVendedor->isHidden());
        EXPECT_EQ(s.StNomVendedor->text(), "** Todos los Garzones **");
        s.SpB7Click();   // the lookup leaves the report key alone
        EXPECT_EQ(s.EdVendedor->text(), garzon_);
        EXPECT_EQ(s.StNomVendedor->text(), nombreGarzon_);
        s.BitAcepta->click();
        s.EdVendedor->setText("ZZZ");   // unknown: left as typed, no message
        s.EdVendedorExit();
        // An unknown code does not touch the name, so the one from the lookup is still shown; only
        // an empty code brings back the text for all waiters.
        EXPECT_EQ(s.StNomVendedor->text(), nombreGarzon_);
        s.EdVendedor->clear();
        s.EdVendedorExit();
        EXPECT_EQ(s.StNomVendedor->text(), "** Todos los Garzones **");
        s.BitCancelar->click();
    });
    ModoLlamada = "VentasRubro";
    // This value belongs to the caller. It is replaced by the report key while the preparer runs
    // and must be back when the selector closes.
    Parametro10 = "Otra";
    Parametro11 = "ImpNormal";
    MuestraForma<TFSelecVendedor>();
    // The expected result depends on whether the preparer takes this key. If it does, there is
    // exactly one run, with the key in both slots and the chosen waiter; if not, there must be
    // none.
    if (TFPreparaFile::Atiende("VentasRubro"))
        EXPECT_EQ(corridas, QStringList{"VentasRubro/VentasRubro/" + garzon_});
    else
        EXPECT_TRUE(corridas.isEmpty());
    EXPECT_EQ(Parametro10, "Otra");
    EXPECT_EQ(ModoLlamada, "VentasRubro");
    EXPECT_TRUE(Mensajes::TextosMostrados().isEmpty());
}

TEST_F(SelecVendedor, F9AvanzaElAlcanceYReabrirLoLimpia)
{
    Espia("TFGrfVtaRubro");
    Formas::Guion<TFSelecVendedor>([&](TFSelecVendedor& s) {
        EXPECT_TRUE(Parametro29.isEmpty());
        // The scope moves from empty to AVT, to AVT2 and back to empty. The fourth step shows that
        // it starts over, and it leaves AVT set for the run below. b1 and b2 tell which of the two
        // flags must be visible.
        struct Paso { const char* alcance; bool b1, b2; } pasos[] = {
            {"AVT", true, false}, {"AVT2", true, true}, {"", false, false}, {"AVT", true, false}};
        // Each press is sent to a different control, so the key must work wherever the focus is.
        QWidget* campos[] = {s.EdFecDesde, s.EdLocal, s.BitAcepta, s.EdVendedor};
        for (int i = 0; i < 4; ++i) {
            Tecla(campos[i], Qt::Key_F9);
            EXPECT_EQ(Parametro29, pasos[i].alcance) << i;
            EXPECT_EQ(!s.Bandera->isHidden(), pasos[i].b1) << i;
            EXPECT_EQ(!s.Bandera2->isHidden(), pasos[i].b2) << i;
        }
        s.BitAcepta->click();
        s.BitCancelar->click();
    });
    Parametro10 = "GraficaRubro";
    Parametro11 = "Valetera";
    Parametro29 = "AVT2";   // another run's scope is not this one's
    MuestraForma<TFSelecVendedor>();
    ASSERT_EQ(vistos_.size(), 1);
    EXPECT_TRUE(vistos_[0].endsWith("|GraficaRubro|AVT")) << vistos_[0].toStdString();
    // The selector opens again without any slot being set by the test, so an empty scope here is
    // the work of the form itself.
    Formas::Guion<TFSelecVendedor>([&](TFSelecVendedor& s) {
        EXPECT_TRUE(Parametro29.isEmpty());
        EXPECT_TRUE(s.Bandera->isHidden());
        s.BitCancelar->click();
    });
    MuestraForma<TFSelecVendedor>();
}

TEST_F(SelecVendedor, LocalDesconocidoSeRechazaYNoCorre)
{
    Espia("TFGrfProdMVentas");
    Formas::Guion<TFSelecVendedor>([&](TFSelecVendedor& s) {
        EXPECT_EQ(s.StLocal->text(), "** Todos los locales");
        s.EdLocal->setText("L9");
        // The first refusal shows one message and the accept click shows the second, which is why
        // the text is expected twice below.
        EXPECT_FALSE(s.EdLocalExit());
        s.BitAcepta->click();   // refused again: nothing runs
        s.EdLocal->setText("L1");
        EXPECT_TRUE(s.EdLocalExit());
        EXPECT_EQ(s.StLocal->text(), "CASA MATRIZ");
        s.BitAcepta->click();   // the branch changes no route: the chart runs
        // This script ends with Escape, where the others click BitCancelar.
        Tecla(s.EdFecDesde, Qt::Key_Escape);
    });
    Parametro10 = "GraficaMVta";
    Parametro11 = "Valetera";
    MuestraForma<TFSelecVendedor>();
    const QString msg = "Codigo de Local, no encontrado en archivo de Locales. . .";
    EXPECT_EQ(Mensajes::TextosMostrados(), (QStringList{msg, msg}));
    // Only the accept with L1 may reach the chart; the one with L9 stops at the branch check.
    ASSERT_EQ(vistos_.size(), 1);
    EXPECT_TRUE(vistos_[0].contains("|L1|GraficaMVta|")) << vistos_[0].toStdString();
}

// Every row of the dispatch: a destination built elsewhere runs once it is
// registered; until then nothing but the slots.
TEST_F(SelecVendedor, CadaFilaLlevaASuDestinoCuandoEstaRegistrado)
{
    struct Caso {
        const char* ruta;
        const char* p10;
        const char* destino;
    } casos[] = {
        {"Valetera", "ComprasFamilia", "ImprimeVentasFamiliaRubro"},
        {"Valetera", "VentasRubro", "ImprimeVentasFamiliaRubro"},
        {"Valetera", "VentasFamilia", "ImprimeVentasFamiliaRubro"},
        {"Valetera", "VentasVdor", "ImprimeVentasGarzon"},
        {"Valetera", "GraficaFamilia", "TFGrfVtaRubro"},
        {"Valetera", "CltMNivCmp", "TFGrfVtaClientes"},
        {"Valetera", "EstVtaRubro", "TFGrfEstVtaRubro"},
        {"ImpNormal", "QrRepVdor", "TFQrVtasGarzon"},
        {"Impresora", "TotVentasAcu", "TFQrVtasGarzon"},
        {"ImpNormal", "DetComision", "TFComisDetaVendor"},
        {"ImpNormal", "TotVentasDet", "TFVentasDetaVendor"},
        {"ImpNormal", "ComVtasInvDetVedor", "TFQrComVtasInvDetVedor"},
        {"ImpNormal", "ComVtasInvAcuVedor", "TFComVtasInvAcuVedor"},
    };
    for (const Caso& c : casos) {
        const QString entrada = QString("Parametro10=%1|Parametro11=%2").arg(c.p10, c.ruta);
        // The destination may already be registered, so it is removed first to make sure that the
        // refusal below is tested without it.
        Comandos::Quita(c.destino);
        EXPECT_FALSE(TFSelecVendedor::Atiende(entrada)) << c.p10;
        // The order matters: the pass without the destination comes first, and the second leaves
        // it registered for the Atiende check after the loop.
        for (bool registrado : {false, true}) {
            vistos_.clear();
            if (registrado)
                Espia(c.destino);
            // Handlers queued in an earlier pass are dropped, so only the one set next can answer
            // for the selector.
            Formas::LimpiaGuion();
            Formas::Guion<TFSelecVendedor>([&](TFSelecVendedor& s) {
                s.EdVendedor->setText(garzon_);
                s.BitAcepta->click();
                s.BitCancelar->click();
            });
            // No row uses this key, so a destination can only be reached through Parametro10.
            ModoLlamada = "Nada";
            Parametro10 = c.p10;
            Parametro11 = c.ruta;
            MuestraForma<TFSelecVendedor>();
            EXPECT_EQ(vistos_.size(), registrado ? 1 : 0) << c.p10;
            // The purchase slips carry no waiter.
            EXPECT_EQ(Parametro4, QString(c.p10) == "ComprasFamilia" ? QString() : garzon_) << c.p10;
        }
        EXPECT_TRUE(TFSelecVendedor::Atiende(entrada)) << c.p10;
        Comandos::Quita(c.destino);
    }
    // The other route of a slip key, and a key no row takes, run nothing.
    Espia("ImprimeVentasFamiliaRubro");
    // The slip itself is registered at this point, so this refusal comes from the pairing of key
    // and route.
    EXPECT_FALSE(TFSelecVendedor::Atiende("Parametro10=ValesConsumo|Parametro11=Valetera"));
    EXPECT_FALSE(TFSelecVendedor::Atiende("Parametro10=VentasVdor|Parametro11=ImpNormal"));
    Comandos::Quita("ImprimeVentasFamiliaRubro");
}

TEST_F(SelecVendedor, ElMenuOfreceSoloLoQueLlegaAUnInforme)
{
    RegistraComandosInformes();
    // The charts are registered with the reports; taken away here, their
    // entries must go dark.
    for (const char* grafico : {"TFGrfVtaRubro", "TFGrfProdMVentas", "TFGrfVtaClientes", "TFGrfEstVtaRubro"})
        Comandos::Quita(grafico);
    // The receipt-printer slips are built: their entries are offered.
    EXPECT_TRUE(ComandosMenu::Disponible("ImpresoradeVales17"));
    EXPECT_TRUE(ComandosMenu::Disponible("ImpresoradeVales18"));
    for (const char* item : {"VentasporRubro3", "VentasporFamilia3", "ProductosmasVendidos1", "CltMNivCmp"})
        EXPECT_FALSE(ComandosMenu::Disponible(item)) << item;
    // Empty commands are enough, because the menu is asked only whether an entry is available and
    // nothing is run.
    Comandos::Registra("ImprimeVentasFamiliaRubro", [] {});
    Comandos::Registra("TFGrfVtaRubro", [] {});
    EXPECT_TRUE(ComandosMenu::Disponible("ImpresoradeVales17"));
    EXPECT_TRUE(ComandosMenu::Disponible("ImpresoradeVales18"));
    EXPECT_TRUE(ComandosMenu::Disponible("VentasporRubro3"));
    EXPECT_TRUE(ComandosMenu::Disponible("VentasporFamilia3"));
    // Of the four charts only TFGrfVtaRubro has been put back, so this entry must stay unavailable
    // while the two above return.
    EXPECT_FALSE(ComandosMenu::Disponible("ProductosmasVendidos1"));
    // The screen reports follow the preparer.
    for (const char* item : {"PantallaImpresoraNormal7", "PantallaImpresoraNormal13", "PantallaImpresoraNormal1",
                             "PantallaImpresoraNormal15"})
        EXPECT_EQ(ComandosMenu::Disponible(item), TFPreparaFile::Atiende("VentasRubro")) << item;
    // These were registered directly and not through Espia, so TearDown does not know them and
    // they must be removed here.
    Comandos::Quita("ImprimeVentasFamiliaRubro");
    Comandos::Quita("TFGrfVtaRubro");
}

}  // namespace
