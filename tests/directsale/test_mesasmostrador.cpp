// The counter-sale screen on tables and deliveries: the mini-map and its
// salons, selecting a table and saving onto it, the pre-bill and its charge,
// the operations panel (no-charge close, invoice), removing saved lines with
// their log, and the delivery mode.
#include "core/comandos.h"
#include "core/datos.h"
#include "core/documentosventa.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/impresion.h"
#include "core/mesas.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "core/tfhelptablas.h"
#include "core/tfpasworddlgnum.h"
#include "directsale/tfhelpdelivery.h"
#include "directsale/tfhelppubcons.h"
#include "payment/comandospago.h"
#include "payment/tfcargafoliovales.h"
#include "payment/tffacturamanual.h"
#include "platform/colores.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "support/entorno.h"
#include "tableservice/etiquetapulsable.h"
#include "tableservice/tfmovereliminar.h"

#include <QFile>
#include <QDate>
#include <QLabel>
#include <QPushButton>
#include <map>
#include <memory>

namespace {

// Boton files its buttons under this category and Abre opens the same one, so a button slot tapped
// with spTClick resolves to the row that SetUp wrote.
constexpr int kCategoria = 39;

// Each test writes its tables and settings first, then calls Abre, drives the form through its
// handlers, and reads the result back from the database or from the printed text files. The screen
// is not built in SetUp, so a test can still change what the form finds when it activates.
class MesasMostrador : public PruebaInstalada {
protected:
    void SetUp() override
    {
        // The base goes first, so the assignments below win over any value it gives the same
        // globals.
        PruebaInstalada::SetUp();
        PerfilesPermitidos = "A:C";
        CodigoUsuario = "3";   // CAJERO UNO
        CajaActual = "3";
        SalonEstacion = "1";
        VistaNumeroMesa = "0";
        AperturaPorCajero = "0";
        MaxDescto = "0";
        CobroAutomatico = "0";
        CierreAutomatico = "0";
        ManejaObs = "0";
        CopiasComanda1 = CopiasComanda2 = CopiasComanda3 = CopiasComanda4 = CopiasComanda5 = CopiasComanda6 = 1;
        NValesMesas = NValesVenta = 1;
        // The voucher and kitchen printers point at text files under the test's temporary
        // directory, so that Lee can check what was printed on each.
        ImpValPto = Archivo("vales");
        ComandPto = Archivo("cocina1");
        ComandPt2 = Archivo("cocina2");
        ComandPt3 = Archivo("cocina3");
        ComandPt4 = Archivo("cocina4");
        ComandPt5 = Archivo("cocina5");
        ComandPt6 = Archivo("cocina6");
        Producto("PA");
        Producto("PB");
        // PA gets a button and PB does not. An order therefore gains PA by a tap, while PB has to
        // come from FilaComanda or from the delivery history.
        Boton(1, "PA");
        RegistraComandosPago();
        // The cashier's register is open: a sale's money goes only there.
        Escribe("Caja", "Caja;Fecha;Hora", {"3"},
                {{"Caja", "3"}, {"Cajero", "3"}, {"Fecha", QDate::currentDate()}, {"Hora", "08:00:00"}});
    }
    void TearDown() override
    {
        // The form owns cursors such as TComanda, so it has to be destroyed before the base takes
        // the installation down.
        pantalla.reset();
        PruebaInstalada::TearDown();
    }

    QString Archivo(const char* nombre) const { return DirTemporal() + "/" + nombre + ".txt"; }
    // A file that cannot be opened reads as empty text, so a check for printed words fails
    // normally when nothing was printed.
    static QString Lee(const QString& ruta)
    {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }

    // FormActivate is called by hand because the form is never shown. Opening the category
    // afterwards puts PA on button 1. The returned reference is valid until the next Abre or
    // TearDown, since pantalla owns the form.
    TFHelpPubCons& Abre()
    {
        pantalla = std::make_unique<TFHelpPubCons>(nullptr);
        pantalla->FormActivate();
        pantalla->sPBClick(kCategoria);
        return *pantalla;
    }

    // The value is posted through a cursor of its own, so the shared Dt1->TPGenerales must be
    // refreshed afterwards or it could go on serving the row it had already read.
    static void General(const QString& campo, const QString& valor)
    {
        TTable p;
        AbreTabla(&p, "PGenerales", PathDatos, 0);
        p.First();
        p.Edit();
        p.FieldByName(campo) = valor;
        p.Post();
        Dt1->TPGenerales.Refresh();
    }
    // Updates the row with that key, or inserts one when there is none. The values in llave follow
    // the field order of indice and serve for the search alone: an insert stores what campos
    // holds, so the key columns belong there too. On an update, columns missing from campos keep
    // their old values.
    static void Escribe(const char* tabla, const QString& indice, const QVariantList& llave,
                        const std::map<QString, QVariant>& campos)
    {
        TTable t;
        AbreTabla(&t, tabla, PathDatos, 0);
        t.SetIndexFieldNames(indice);
        t.FindKey(llave) ? t.Edit() : t.Insert();
        for (const auto& [campo, valor] : campos)
            t.FieldByName(campo).SetValue(valor);
        t.Post();
    }
    // Puts the table in the layout with Estado "1" unless the caller says otherwise. A row that
    // already exists keeps the columns not named here, so a test lists just the ones it depends
    // on.
    static void Mesa(const QString& codigo, const std::map<QString, QVariant>& campos, const QString& salon = "1")
    {
        std::map<QString, QVariant> c{{"Salon", salon}, {"Codigo", codigo}, {"Estado", "1"}};
        // The caller's fields are copied last so that they replace the defaults, as when table 04
        // passes Estado "0".
        for (const auto& [k, v] : campos)
            c[k] = v;
        Escribe("Mesas", "Salon;Codigo", {salon, codigo}, c);
    }
    // The folio is the one FilaComanda writes on its lines, so the table and its order agree. In
    // these tests Abierta "1" is open, "4" pre-billed, "6" paid and "0" free.
    static void MesaAbierta(const QString& codigo, const QString& estado = "1")
    {
        Mesa(codigo, {{"Abierta", estado}, {"FolioCierre", "00000077"}, {"Garzon", "4"}, {"Atendida", "1"}});
    }
    // Opens a new cursor on each call, so it sees what was posted and not what the form holds in
    // memory. It looks in salon 1, and a missing table gives "?", which cannot pass for a real
    // state such as "0".
    static QString CampoMesa(const QString& codigo, const QString& campo)
    {
        TTable m;
        AbreTabla(&m, "Mesas", PathDatos, 0);
        m.SetIndexFieldNames("Salon;Codigo");
        return m.FindKey({"1", codigo}) ? m.FieldByName(campo).AsString() : QStringLiteral("?");
    }
    // Of the six kitchen flags just Cocina is on, which is why the tests look for the order in
    // ComandPto.
    static void Producto(const QString& codigo)
    {
        Escribe("ICompuesto", "Codigo", {codigo},
                {{"Codigo", codigo}, {"Nombre", "PRODUCTO " + codigo}, {"Tipo", "R"}, {"Precio", 1000},
                 {"Precio2", 0}, {"Precio3", 0}, {"Meson", "0"}, {"Cocina", "1"}, {"Cocina2", "0"},
                 {"Cocina3", "0"}, {"Cocina4", "0"}, {"Cocina5", "0"}, {"Cocina6", "0"}, {"ChExistAct", "0"},
                 {"NoConcatena", "0"}, {"ActivaHpy", "0"}});
    }
    // The button's name differs from the product's on purpose: a line tapped on screen prints as
    // "BOTON PA", one written by FilaComanda as "PRODUCTO PA", so a ticket shows where its line
    // came from.
    static void Boton(int panel, const QString& codigo)
    {
        Escribe("ArtPubs", "Categoria;Panel", {QString::number(kCategoria), panel},
                {{"Categoria", QString::number(kCategoria)}, {"Panel", panel}, {"Codigo", codigo},
                 {"Nombre", "BOTON " + codigo}, {"Asigna0", "0"}, {"PathJPG", ""}});
    }
    // Writes a saved line straight to the order, as another station would, without going through
    // the form. It inserts without searching, so the caller picks a Secuencia not yet used on that
    // table. Total is computed here: 2 units at 1000 store "2000".
    static void FilaComanda(const QString& mesa, const QString& codigo, int secuencia, int cantidad, int precio)
    {
        TTable c;
        AbreTabla(&c, "Comanda", PathDatos, 0);
        c.Insert();
        c.FieldByName("Salon") = "1";
        c.FieldByName("Numero") = mesa;
        c.FieldByName("Secuencia") = secuencia;
        c.FieldByName("Codigo") = codigo;
        c.FieldByName("CodOriginal") = codigo;
        c.FieldByName("Descrip") = "PRODUCTO " + codigo;
        c.FieldByName("Cantidad") = QString::number(cantidad);
        c.FieldByName("Precio") = QString::number(precio);
        c.FieldByName("Total") = QString::number(cantidad * precio);
        c.FieldByName("NCierre") = 1;
        c.FieldByName("Menu") = "2";
        c.FieldByName("Descto") = "0";
        c.FieldByName("MesonCosina") = "0100000";
        c.FieldByName("ImpresAux") = "0100000";
        c.FieldByName("Imprime") = "1";
        c.FieldByName("FolioCierre") = "00000077";
        c.Post();
    }
    // The index sorts by Codigo before Secuencia, so the list comes out in code order and not in
    // the order of entry. A code saved on two lines appears twice.
    static QStringList CodigosComanda(const QString& mesa)
    {
        CursorPropio c(PathDatos, "Comanda", "Salon;Numero;Codigo;Secuencia");
        c.tabla.SetRange({"1", mesa});
        QStringList r;
        for (c.tabla.First(); !c.tabla.Eof(); c.tabla.Next())
            r << c.tabla.FieldByName("Codigo").AsString();
        return r;
    }
    static int Filas(const char* tabla)
    {
        TTable t;
        AbreTabla(&t, tabla, PathDatos, 0);
        return int(t.RecordCount());
    }
    // Sets up the answer to the password dialog, so it has to be called before the click that
    // opens it. An empty pin cancels; any other is typed and entered.
    static void GuionClave(const QString& pin)
    {
        // The pin is captured by value because the script runs later, when this function has
        // already returned.
        Formas::Guion<TFPaswordDlgNum>([pin](TFPaswordDlgNum& d) {
            if (pin.isEmpty()) {
                d.CancelBtn->click();
                return;
            }
            d.EdClave->setText(pin);
            d.BitBtnEnter->click();
        });
    }
    // The grid's line of that Codigo made current, as a tap does.
    void Selecciona(const QString& codigo)
    {
        TTable& t = pantalla->TComanda;
        t.SetIndexFieldNames(LlaveTempPlato);
        for (t.First(); !t.Eof(); t.Next())
            if (t.FieldByName("Codigo").AsString() == codigo)
                return;
        FAIL() << "no line " << codigo.toStdString();
    }
    static QColor Letra(QWidget* w) { return w->palette().color(QPalette::WindowText); }
    static QColor Fondo(QWidget* w) { return w->palette().color(QPalette::Window); }

    // Null until Abre builds the form. Held here and not in the test body so that TearDown can
    // destroy it at the right moment, even after a fatal assertion.
    std::unique_ptr<TFHelpPubCons> pantalla;
};

TEST_F(MesasMostrador, MapDrawsTheLayoutTablesWithTheirStatesCountsAndSalons)
{
    // Tables 02, 03 and 05 make the occupied count 3, and their consumption adds up to 5000 + 2000
    // + 0 = 7000. Counting table 04, which is out of the layout, would give 4 and 16000.
    Mesa("02", {{"Abierta", "1"}, {"Consumo", "5000"}, {"Garzon", "4"}});
    Mesa("03", {{"Abierta", "D"}, {"Consumo", "2000"}, {"Garzon", "ZZ"}});
    Mesa("04", {{"Abierta", "1"}, {"Consumo", "9000"}, {"Estado", "0"}});
    Mesa("05", {{"Abierta", "G"}, {"AgrupaMesas", "12,13,14"}, {"Consumo", "0"}});
    auto& f = Abre();

    // A table out of the layout is neither drawn nor counted; a free one is
    // drawn free and not counted; a discount-marked one is counted.
    EXPECT_TRUE(f.MesaG[4]->isHidden());
    EXPECT_TRUE(f.StUni[4]->isHidden());
    EXPECT_FALSE(f.MesaG[1]->isHidden());
    EXPECT_EQ(f.MesaG[1]->property("Imagen").toString(), "imMesaV");
    EXPECT_EQ(Letra(f.StUni[1]), ColorBgr(12632256));
    EXPECT_EQ(Fondo(f.StUni[1]), ColorBgr(12189695));
    EXPECT_EQ(f.MesaG[2]->property("Imagen").toString(), "imMesaO");
    EXPECT_EQ(Letra(f.StUni[2]), ColorBgr(8388608));
    EXPECT_EQ(Fondo(f.StUni[2]), ColorBgr(4227327));
    EXPECT_EQ(f.sGarzon[2]->text(), "GARZON UNO");
    EXPECT_FALSE(f.sGarzon[2]->isHidden());
    EXPECT_TRUE(f.sGarzon[3]->isHidden()) << "a waiter missing from the staff hides the label";
    EXPECT_EQ(f.MesaG[3]->property("Imagen").toString(), "imMesaD");
    // A table that heads a group is labelled with the first code of AgrupaMesas, "12" out of
    // "12,13,14", and not with its own code.
    EXPECT_EQ(f.StUni[5]->text(), "12");
    EXPECT_EQ(f.stMesaOcup->text(), "3");
    EXPECT_EQ(f.stTotcMesa->text(), "7000");

    // Switching salon clears every slot before drawing the new one.
    f.PinchoSalon(2);
    for (int n = 1; n <= 12; ++n)
        EXPECT_TRUE(f.MesaG[n]->isHidden() && f.StUni[n]->isHidden()) << n;
    EXPECT_FALSE(f.MesaG[21]->isHidden());
    // The occupied tables written above all belong to salon 1, so a count other than 0 here would
    // be left over from the previous salon.
    EXPECT_EQ(f.stMesaOcup->text(), "0");
    EXPECT_EQ(FondoBgr(f.SalVelmorPn[2]), 11200767);
    EXPECT_EQ(FondoBgr(f.SalVelmorPn[1]), 14680031);

    // Page 2 and back.
    f.FlechaRClick();
    EXPECT_TRUE(f.PnMesas1->isHidden());
    EXPECT_FALSE(f.PnMesas2->isHidden());
    f.FlechaIClick();
    EXPECT_FALSE(f.PnMesas1->isHidden());
}

TEST_F(MesasMostrador, ASlotSelectsTheTableDrawnOnItAndTheSelectionBlinks)
{
    // "M7" is drawn on slot 7 after "07" (key order): a tap loads, saves
    // and charges "M7".
    MesaAbierta("M7");
    FilaComanda("M7", "PB", 1, 2, 1000);
    auto& f = Abre();
    // Fatal, because everything after it assumes that slot 7 stands for "M7" and not for a code
    // built from the slot number.
    ASSERT_EQ(f.CodigoSlot(7), "M7");
    f.MesaGClick(7);
    EXPECT_EQ(MesaActual, "M7");
    EXPECT_EQ(ModoVentaMostrador, "3");
    EXPECT_EQ(f.BitLlevar->text(), "Mesas");
    EXPECT_EQ(f.ttstTotal->text(), "2.000");
    EXPECT_TRUE(f.PnActMesa->isHidden()) << "an open table is worked on directly";

    const QString antes = f.MesaG[7]->property("Imagen").toString();
    // The timer's handler is called directly, so the test does not wait for a tick. The starting
    // image may be either of the pair, hence the check that it changes and then that it is one of
    // the two.
    f.TimeSelecTimer();
    const QString despues = f.MesaG[7]->property("Imagen").toString();
    EXPECT_NE(antes, despues);
    EXPECT_TRUE(QStringList({"imMesaO", "ImMesaOS"}).contains(despues));

    f.spTClick(1);
    f.BitOkClick();
    // PB was saved first, yet PA leads the list because CodigosComanda sorts by code. The next
    // check makes sure nothing landed on "07", the other table that maps to this slot.
    EXPECT_EQ(CodigosComanda("M7"), QStringList({"PA", "PB"}));
    EXPECT_EQ(CodigosComanda("07"), QStringList());
    EXPECT_TRUE(Lee(ComandPto).contains("BOTON PA")) << "the new line reached the kitchen";
    EXPECT_EQ(ModoVentaMostrador, "1");
    EXPECT_TRUE(MesaActual.isEmpty());
}

// Follows table 05 through its states: the save with a new line prints the kitchen order and
// leaves "1", the save without one prints the pre-bill and moves it to "4", and the charge brings
// it to "0". The table is tapped again before each step because a save drops the selection.
TEST_F(MesasMostrador, SavingTwicePrintsTheKitchenThenThePreBillAndOnlyAPreBilledTableIsCharged)
{
    General("CierraAutoMesa", "0");
    MesaAbierta("05");
    auto& f = Abre();
    f.MesaGClick(5);
    f.spTClick(1);
    f.BitOkClick();
    EXPECT_EQ(CodigosComanda("05"), QStringList({"PA"}));
    EXPECT_TRUE(Lee(ComandPto).contains("BOTON PA"));
    EXPECT_EQ(CampoMesa("05", "Abierta"), "1");

    // Open, not pre-billed: the panel opens, the charge stays off.
    f.MesaGClick(5);
    f.BitActPanelClick();
    EXPECT_FALSE(f.PnActMesa->isHidden());
    EXPECT_FALSE(f.BitCobrar->isEnabled());
    f.BtAbandonaClick();

    // The second save has no new line: the pre-bill.
    f.MesaGClick(5);
    f.BitOkClick();
    EXPECT_EQ(CampoMesa("05", "Abierta"), "4");
    EXPECT_EQ(Filas("CmdImprsa"), 1);
    EXPECT_TRUE(Lee(ImpValPto).contains("BOTON PA"));

    // Pre-billed: "Cobrar" charges it, and the table is free at once.
    f.MesaGClick(5);
    f.BitActPanelClick();
    EXPECT_TRUE(f.BitCobrar->isEnabled());
    QString tipo, folio;
    // Stands in for the payment form. It notes the globals the form would receive, empties the
    // order as a finished payment does, and answers "1" in Parametro24, which tells the screen
    // that the sale was closed.
    Comandos::Registra("TFPagoPub", [&] {
        tipo = TipoVentaPago;
        folio = FolioVenta;
        BorraComandaMesa(SalonActual, MesaActual);
        Parametro24 = "1";
    });
    // Uses the button's own click, which Qt ignores on a disabled button, so the charge also
    // depends on the button being enabled.
    f.BitCobrar->click();
    EXPECT_EQ(tipo, "3");
    EXPECT_EQ(folio, "00000077");
    EXPECT_EQ(CampoMesa("05", "Abierta"), "0");
    EXPECT_EQ(ModoVentaMostrador, "1");
}

TEST_F(MesasMostrador, APaymentThatDidNotCloseTheSaleLeavesTheTableAndAnAdministratorCannotCharge)
{
    MesaAbierta("05", "4");
    FilaComanda("05", "PA", 1, 1, 1000);
    auto& f = Abre();
    // Both answers mean the sale was not closed. The table is selected again on each pass, and
    // both its state and its order must come through unchanged.
    for (const char* respuesta : {"0", "M"}) {
        Comandos::Registra("TFPagoPub", [respuesta] { Parametro24 = respuesta; });
        f.MesaGClick(5);
        f.BitCobrarClick();
        EXPECT_EQ(CampoMesa("05", "Abierta"), "4") << respuesta;
        EXPECT_EQ(CodigosComanda("05"), QStringList({"PA"})) << respuesta;
    }

    Escribe("Vendedor", "Codigo", {"T01"}, {{"Codigo", "T01"}, {"Nombre", "ADMIN PRUEBA"}, {"TipoEmpldo", "A"}});
    // The user changes while the form is already open, so the panel has to look at the employee
    // type when it opens. For the cashier, state "4" enables the charge button in the previous
    // test; here the same state must not.
    CodigoUsuario = "T01";
    f.MesaGClick(5);
    f.BitActPanelClick();
    EXPECT_FALSE(f.BitCobrar->isEnabled());
    EXPECT_FALSE(f.bitCobChang->isEnabled());
    EXPECT_FALSE(f.BitNoCobra->isEnabled());
}

TEST_F(MesasMostrador, AnEmptyOrderAsksToCloseTheTableAndSalirLeavesItAsItWas)
{
    // TotNeto and Consumo differ from each other and the table has no order lines, so any
    // recalculation on leaving would show up as a changed figure.
    Mesa("06", {{"Abierta", "1"}, {"FolioCierre", "00000078"}, {"TotNeto", "3000"}, {"Consumo", "2700"},
                {"Atendida", "0"}});
    auto& f = Abre();
    Mensajes::ActivaGuion(true);
    // The answer has to be queued before the save that asks, since a scripted message takes its
    // reply from the queue.
    Mensajes::EncolaRespuesta(Mensajes::No);
    f.MesaGClick(6);
    f.BitOkClick();
    // Fatal because last() below must not be called on an empty list.
    ASSERT_FALSE(Mensajes::TextosMostrados().isEmpty());
    EXPECT_EQ(Mensajes::TextosMostrados().last(), "Cierra esta mesa...?");
    EXPECT_EQ(CampoMesa("06", "Abierta"), "1");

    // Leaving drops the unsaved lines: the stored total and state stay.
    f.MesaGClick(6);
    f.spTClick(1);
    f.BitSalirClick();
    EXPECT_EQ(CampoMesa("06", "Abierta"), "1");
    EXPECT_EQ(CampoMesa("06", "TotNeto"), "3000");
    EXPECT_EQ(CampoMesa("06", "Consumo"), "2700");
    EXPECT_EQ(CampoMesa("06", "Atendida"), "0");
}

// Runs the close twice on a paid table: first with the password cancelled, where the state must
// stay "6", then with a valid password and a reason, where the closing record, the log, the
// voucher and the freed table must all result from one click.
TEST_F(MesasMostrador, NoChargeCloseNeedsAHeadAndAReasonAndClosesInOneGo)
{
    MesaAbierta("05", "6");
    FilaComanda("05", "PA", 1, 2, 1000);
    auto& f = Abre();
    f.MesaGClick(5);
    ASSERT_FALSE(f.PnActMesa->isHidden()) << "a paid table opens the panel";
    EXPECT_TRUE(f.BitNoCobra->isEnabled());

    GuionClave("");
    f.BitNoCobraClick();
    EXPECT_EQ(CampoMesa("05", "Abierta"), "6") << "a refused password changes nothing";

    f.MesaGClick(5);
    GuionClave("2222");
    QString tabla;
    // Acts as the operator choosing a reason. TablaHelp is copied inside the script, while the
    // list is open, because it is a shared global. The name set here is what the voucher must
    // print.
    Formas::Guion<TFHelpTablas>([&](TFHelpTablas&) {
        tabla = TablaHelp;
        CodigoHelp = "01";
        NombreHelp = "CORTESIA CASA";
    });
    // Counted just before the close, so the later comparison does not depend on how many stock
    // movements the installed data already has.
    const int kardex = Filas("Kardex");
    f.BitNoCobraClick();
    EXPECT_EQ(tabla, "TipoCortes");
    CursorPropio cierre(PathDatos, "CierCmd", "Salon;Numero;NCierre");
    cierre.tabla.SetRange({"1", "05"});
    cierre.tabla.First();
    ASSERT_FALSE(cierre.tabla.Eof());
    EXPECT_TRUE(cierre.tabla.FieldByName("FPago").AsString().startsWith("12:"));
    EXPECT_EQ(Filas("CmdNoCobra"), 1);
    EXPECT_TRUE(Lee(ImpValPto).contains("CORTESIA CASA"));
    EXPECT_TRUE(CodigosComanda("05").isEmpty());
    EXPECT_EQ(CampoMesa("05", "Abierta"), "0");
    EXPECT_EQ(Filas("Kardex"), kardex) << "no stock is taken for a no-charge close";
    EXPECT_EQ(DialogoEnCurso, "0");
}

// Type "3" keeps the digits of the typed folio and pads them to eight places, so "B-123" arrives
// as "00000123"; type "1" passes "B-123" through untouched. The panel is reopened on each pass
// because a successful invoice hides it.
TEST_F(MesasMostrador, InvoiceByFolioPadsATableFolio)
{
    MesaAbierta("05", "4");
    auto& f = Abre();
    const struct {
        const char* tipo;
        const char* tecleado;
        const char* llega;
    } casos[] = {{"3", "B-123", "00000123"}, {"1", "B-123", "B-123"}};
    for (const auto& c : casos) {
        // Both scripts are in place before the click, because the folio dialog and then the
        // invoice form open within the same handler. Parametro33 is read while the invoice form is
        // open, to catch what it was handed.
        Formas::Guion<TFCargaFolioVales>([&](TFCargaFolioVales&) {
            TipoVentaFolio = c.tipo;
            Parametro23 = c.tecleado;
        });
        QString recibido;
        Formas::Guion<TFFacturaManual>([&](TFFacturaManual&) { recibido = Parametro33; });
        f.BitActPanelClick();
        f.BitFacturaClick();
        EXPECT_EQ(recibido, c.llega) << c.tipo;
        EXPECT_TRUE(f.PnActMesa->isHidden());
    }
    // Without a folio nothing happens and the panel stays.
    Formas::Guion<TFCargaFolioVales>([](TFCargaFolioVales&) { Parametro23.clear(); });
    f.BitActPanelClick();
    f.BitFacturaClick();
    EXPECT_FALSE(f.PnActMesa->isHidden());
}

TEST_F(MesasMostrador, RemovingSavedLinesIsLoggedAndGrabaCambiosKeepsAnotherStationsLine)
{
    MesaAbierta("05");
    FilaComanda("05", "PA", 1, 1, 1000);
    FilaComanda("05", "PB", 2, 1, 1000);
    auto& f = Abre();
    f.MesaGClick(5);

    Selecciona("PA");
    GuionClave("");
    f.BitEliminaClick();
    EXPECT_TRUE(f.PnElimina->isHidden()) << "a refused password leaves the line";

    // This password belongs to employee "2". The log must name that employee as Administrador
    // while CodigoUsuario remains the cashier's "3", so authorising a removal does not switch the
    // login.
    GuionClave("2222");
    Formas::Guion<TFMoverEliminar>([](TFMoverEliminar&) { OpcionEliminar = "1"; });
    f.BitEliminaClick();
    ASSERT_FALSE(f.PnElimina->isHidden());
    EXPECT_EQ(CodigoUsuario, "3") << "the login stays";
    QString tabla;
    Formas::Guion<TFHelpTablas>([&](TFHelpTablas&) {
        tabla = TablaHelp;
        CodigoHelp = "03";
    });
    // The line is selected again before each removal, as the handler works on the cursor's current
    // line.
    Selecciona("PA");
    f.BitElimGrabadoClick();
    Selecciona("PB");
    f.BitElimGrabadoClick();
    EXPECT_EQ(tabla, "ElimProd");
    {
        // The inner block closes this cursor on the log before the changes are saved. Reading by
        // Secuencia shows the removals numbered 1 and 2 in the order they were made.
        TTable e;
        AbreTabla(&e, "Eliminados", PathDatos, 0);
        e.SetIndexFieldNames("Secuencia");
        ASSERT_EQ(e.RecordCount(), 2);
        e.First();
        EXPECT_EQ(e.FieldByName("Secuencia").AsLargeInt(), 1);
        EXPECT_EQ(e.FieldByName("Codigo").AsString(), "PA");
        EXPECT_EQ(e.FieldByName("Administrador").AsString(), "2");
        EXPECT_EQ(e.FieldByName("CodElim").AsString(), "03");
        EXPECT_EQ(e.FieldByName("Numero").AsString(), "05");
        e.Next();
        EXPECT_EQ(e.FieldByName("Secuencia").AsLargeInt(), 2);
    }

    // Another station saves a line meanwhile: "Graba Cambios" keeps it.
    FilaComanda("05", "PB", 3, 1, 1000);
    f.BitGrabaAnulClick();
    EXPECT_EQ(CodigosComanda("05"), QStringList({"PB"}));
    EXPECT_TRUE(Lee(ComandPto).contains("PRODUCTO PA")) << "the removal ticket went to the kitchen";
    EXPECT_TRUE(f.PnElimina->isHidden());
    EXPECT_EQ(ModoVentaMostrador, "1");
}

TEST_F(MesasMostrador, DeliveryOffersTheLastOrderAndLeavingThePadReturnsToDirectSale)
{
    auto& f = Abre();
    f.spTClick(1);
    f.BitVDeliveryClick();
    EXPECT_EQ(f.ttsCantidad->text(), "1") << "in direct sale the delivery folio does nothing";
    EXPECT_EQ(ModoVentaMostrador, "1");

    // Cancelling the customer dialog returns to direct sale, but the line tapped before is gone,
    // so the count drops from 1 to 0.
    Formas::Guion<TFHelpDelivery>([](TFHelpDelivery&) { DeliveryCancelado = "1"; });
    f.btDeliveryClick();
    EXPECT_EQ(ModoVentaMostrador, "1");
    EXPECT_EQ(f.BitLlevar->text(), "Llevar");
    EXPECT_EQ(f.ttsCantidad->text(), "0");

    const auto historia = [](int cierre, int sec, const QString& codigo) {
        Escribe("HistDelvry", "CodClie;NCierre;Secuencia", {"C1", cierre, sec},
                {{"CodClie", "C1"}, {"NCierre", cierre}, {"Secuencia", sec}, {"Codigo", codigo},
                 {"Descrip", "PRODUCTO " + codigo}, {"Cantidad", "1"}});
    };
    // Close 2 is the latest, so PA is offered and the PB of close 1 is not. The two rows whose
    // codes contain "/1" must not become lines of the new order: all have quantity 1, so loading
    // them would show 3 instead of 1.
    historia(1, 1, "PB");
    historia(2, 1, "PA");
    historia(2, 2, "**c/1");
    historia(2, 3, "PBC/1");
    Formas::Guion<TFHelpDelivery>([](TFHelpDelivery&) {
        CodClienteDelivery = "C1";
        DeliveryCancelado = "0";
    });
    f.btDeliveryClick();
    EXPECT_EQ(f.BitLlevar->text(), "Deliver");
    EXPECT_EQ(ModoVentaMostrador, "2");
    EXPECT_EQ(TipoVentaPago, "2");
    ASSERT_EQ(f.ttsCantidad->text(), "1");
    Selecciona("PA");

    // A new order for the same customer.
    f.BitVDeliveryClick();
    EXPECT_EQ(f.ttsCantidad->text(), "0");
    EXPECT_EQ(CodClienteDelivery, "C1");
    EXPECT_EQ(ModoVentaMostrador, "2");

    f.spTClick(1);
    QString tipo, folio;
    Comandos::Registra("TFPagoPub", [&] {
        tipo = TipoVentaPago;
        folio = FolioVenta;
        Parametro24 = "1";
    });
    // Read before the save, because the test compares the folio that reaches the payment with the
    // one on the button while the order was being taken.
    const QString mostrado = f.BitVDelivery->text();
    f.BitOkClick();
    EXPECT_EQ(tipo, "2");
    EXPECT_EQ(folio, mostrado);
    EXPECT_TRUE(CodClienteDelivery.isEmpty());
    EXPECT_EQ(ModoVentaMostrador, "1");
}

TEST_F(MesasMostrador, AutomaticCloseRecordsThisSalesCashUnderAFreshReceiptNumber)
{
    CobroAutomatico = "1";
    CierreAutomatico = "1";
    // The next receipt number is set to one that the row below already uses, so the close has to
    // move on to 00000501.
    General("Boleta", "500");
    // A receipt 500 already exists: the close takes the next number.
    Escribe("Facturas", "TipoDoc;Rut;CodAux;Numero", {"BOL", "", "", "00000500"},
            {{"TipoDoc", "BOL"}, {"Numero", "00000500"}, {"ClienProve", "CLI"}});
    // Amounts left from an earlier payment.
    DebitoTar = 999;
    // With these leftovers added in, cash would be 3005 instead of 3 x 1000 = 3000 and the
    // register's DebitoTar would be 999 instead of 0. The close must start from this sale's
    // amounts alone.
    DebitoEfe = 5;
    MesaAbierta("05");
    FilaComanda("05", "PA", 1, 3, 1000);
    auto& f = Abre();
    f.MesaGClick(5);
    // With both automatic settings on, one save of an open table with no new lines goes straight
    // to the close, where the earlier test stops at the pre-bill.
    f.BitOkClick();

    EXPECT_EQ(CampoMesa("05", "Abierta"), "0");
    EXPECT_TRUE(CodigosComanda("05").isEmpty());
    CursorPropio cierre(PathDatos, "CierCmd", "Salon;Numero;NCierre");
    cierre.tabla.SetRange({"1", "05"});
    cierre.tabla.First();
    ASSERT_FALSE(cierre.tabla.Eof());
    const QString pago = cierre.tabla.FieldByName("FPago").AsString();
    EXPECT_EQ(MontoFormaPago(pago, "01"), 3000) << pago.toStdString();
    EXPECT_EQ(MontoFormaPago(pago, "03"), 0) << pago.toStdString();
    EXPECT_EQ(cierre.tabla.FieldByName("Boleta").AsString(), "00000501");
    TTable caja;
    AbreTabla(&caja, "Caja", PathDatos, 0);
    caja.SetIndexFieldNames("Caja");
    ASSERT_TRUE(caja.FindKey({"3"}));
    EXPECT_EQ(caja.FieldByName("DebitoTar").AsFloat(), 0);
    EXPECT_EQ(DocumentoEmitido, "1");
}

// The automatic close charges the table less its discount: the receipt's
// payment text and the register say what was charged, and the register counts
// the discount as a discount, not as cash.
TEST_F(MesasMostrador, ElCierreAutomaticoCobraElTotalMenosElDescuentoDeLaMesa)
{
    CobroAutomatico = "1";
    CierreAutomatico = "1";
    Campo2 = "0";
    // The order is 3 x 1000 = 3000 and the table carries a discount of 500, so 2500 is to be
    // charged. The gross and net figures differ, which shows up any place that records the wrong
    // one.
    Mesa("05", {{"Abierta", "1"}, {"FolioCierre", "00000077"}, {"Garzon", "4"}, {"Atendida", "1"},
                {"Descto", "500"}, {"DesctoPesos", "500"}});
    FilaComanda("05", "PA", 1, 3, 1000);
    auto& f = Abre();
    f.MesaGClick(5);
    f.BitOkClick();

    EXPECT_EQ(CampoMesa("05", "Abierta"), "0");
    CursorPropio cierre(PathDatos, "CierCmd", "Salon;Numero;NCierre");
    cierre.tabla.SetRange({"1", "05"});
    cierre.tabla.First();
    ASSERT_FALSE(cierre.tabla.Eof());
    EXPECT_EQ(cierre.tabla.FieldByName("Total").AsString(), "2500");
    EXPECT_EQ(MontoFormaPago(cierre.tabla.FieldByName("FPago").AsString(), "01"), 2500);
    TTable caja;
    AbreTabla(&caja, "Caja", PathDatos, 0);
    caja.SetIndexFieldNames("Caja");
    ASSERT_TRUE(caja.FindKey({"3"}));
    // Cash and the day's sale both take the net 2500 and the 500 goes to Descuento, so the
    // register still accounts for the full 3000 without expecting money that was never received.
    EXPECT_EQ(caja.FieldByName("DebitoEfe").AsFloat(), 2500);
    EXPECT_EQ(caja.FieldByName("VentaDia").AsFloat(), 2500);
    EXPECT_EQ(caja.FieldByName("Descuento").AsFloat(), 500);
}

}  // namespace
