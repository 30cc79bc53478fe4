// The table actions panel of the order-entry screen, freeing every table, the
// partial-or-final bill choice and the floor's list tickets.
#include "core/prueba_impresion.h"

#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/impresion.h"
#include "core/relojventa.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "core/tfpasworddlgnum.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "platform/table.h"
#include "support/entorno.h"
#include "tableservice/listasmesas.h"
#include "tableservice/tfclearmesas.h"
#include "tableservice/tfhelppub.h"
#include "tableservice/tfselcmdparcial.h"

#include <QFrame>
#include <QPushButton>
#include <QSerialPort>

namespace {

// Every test starts from the same point: table 05 of room 1 open, with closing folio 00000077, and
// the print destinations pointed at text files in the temporary folder, except ComandPto, which is
// a serial port. The tests drive a screen or a ticket function and then check the result through
// the static helpers, which open their own cursors on PathDatos and so see what was stored, not
// what the screen still holds.
class AccionesMesa : public PruebaInstalada {
protected:
    void SetUp() override
    {
        // The base fixture goes first, so that the globals assigned below are the values the tests
        // run with.
        PruebaInstalada::SetUp();
        SalonActual = "1";
        MesaActual = "05";
        Parametro1 = "05";
        SeleccionDelivery = "0";
        CodigoUsuario = "3";
        TipoEmpldo = "C";
        PerfilUsuario = "C";
        NombreEmpresa = "EMPRESA DE PRUEBA";
        RutEmp = "76.123.456-7";
        CopiasComanda1 = CopiasComanda2 = CopiasComanda3 = CopiasComanda4 = CopiasComanda5 = CopiasComanda6 = 1;
        NValesMesas = NValesVenta = 1;
        ImpValPto = Archivo("vales");
        // The tests that read or need this printer hold a TerminalSerie on TARVION_COM1 while the
        // screen prints. The other destinations are plain files, read back with LeeArchivo.
        ComandPto = "COM1";
        ComandPt2 = Archivo("cocina2");
        ComandPt3 = Archivo("cocina3");
        ComandPt4 = Archivo("cocina4");
        ComandPt5 = Archivo("cocina5");
        ComandPt6 = Archivo("cocina6");
        Mesa("1", "05", {{"Abierta", "1"}, {"Atendida", "0"}, {"FolioCierre", "00000077"}, {"Garzon", "4"}});
    }

    void TearDown() override
    {
        // The port is shared by the whole process, so it is closed here and not left open for the
        // next test. The clock is restored for the same reason: the ticket tests replace today and
        // now with fixed values.
        PuertoComCompartido().close();
        RelojVenta::Restablece();
        PruebaInstalada::TearDown();
    }

    QString Archivo(const char* nombre) const { return DirTemporal() + "/" + nombre + ".txt"; }

    // Changes fields of a table row that already exists; it does not create one. A missing row
    // fails the ASSERT, which leaves only this helper: the calling test goes on with the table
    // unchanged.
    static void Mesa(const QString& salon, const QString& codigo, const std::map<QString, QString>& campos)
    {
        TTable m;
        AbreTabla(&m, "Mesas", PathDatos, 0);
        m.SetIndexFieldNames("Salon;Codigo");
        ASSERT_TRUE(m.FindKey({salon, codigo})) << codigo.toStdString();
        m.Edit();
        for (const auto& [campo, valor] : campos)
            m.FieldByName(campo) = valor;
        m.Post();
    }

    // A missing row gives "?" and not an empty text, so that a check for a cleared field (an empty
    // Garzon or FolioCierre) cannot pass because the table was not found.
    static QString CampoMesa(const QString& salon, const QString& codigo, const QString& campo)
    {
        TTable m;
        AbreTabla(&m, "Mesas", PathDatos, 0);
        m.SetIndexFieldNames("Salon;Codigo");
        return m.FindKey({salon, codigo}) ? m.FieldByName(campo).AsString() : QStringLiteral("?");
    }

    // Without a table it counts the order lines of every room; with one, only those of that table
    // in room 1, since the range fixes the room.
    static qint64 FilasComanda(const QString& mesa = {})
    {
        TTable c;
        AbreTabla(&c, "Comanda", PathDatos, 0);
        c.SetIndexFieldNames("Salon;Numero;Codigo;Secuencia");
        if (!mesa.isEmpty())
            c.SetRange({"1", mesa});
        return c.RecordCount();
    }

    // Writes a line straight into Comanda, as if saved before the screen opens. The closing folio
    // is always 00000077, whatever folio the table's own row has.
    static void FilaComanda(const QString& salon, const QString& mesa, const QString& codigo, int secuencia,
                            const QString& descrip, const QString& cantidad, const QString& total)
    {
        TTable c;
        AbreTabla(&c, "Comanda", PathDatos, 0);
        c.Insert();
        c.FieldByName("Salon") = salon;
        c.FieldByName("Numero") = mesa;
        c.FieldByName("Secuencia") = secuencia;
        c.FieldByName("Codigo") = codigo;
        c.FieldByName("Descrip") = descrip;
        c.FieldByName("Cantidad") = cantidad;
        c.FieldByName("Total") = total;
        c.FieldByName("NCierre") = 1;
        c.FieldByName("Menu") = "2";
        // Unit price from the line's total, in whole numbers: 25800 for 2 gives 12900. The minimum
        // of 1 avoids a division by zero when the quantity is 0 or not a number.
        c.FieldByName("Precio") = QString::number(total.toInt() / std::max(1, cantidad.toInt()));
        c.FieldByName("Descto") = "0";
        c.FieldByName("MesonCosina") = "0000000";
        c.FieldByName("ImpresAux") = "0000000";
        c.FieldByName("Imprime") = "1";
        c.FieldByName("FolioCierre") = "00000077";
        c.Post();
    }

    // A new line, as the product tiles leave it.
    static void Nueva(TFHelpPub& f, const QString& codigo, const QString& descrip, const QString& cantidad,
                      const QString& precio)
    {
        // This is the screen's own work table, not the stored Comanda: the line reaches the data
        // folder only when the screen saves the order.
        TTable& t = f.TComanda;
        t.Insert();
        t.FieldByName("Loaded") = "2";
        t.FieldByName("Menu") = "2";
        // One above the highest sequence in the order, so a new line does not repeat the number of
        // one already there: after a highest of 1 it takes 2.
        t.FieldByName("Secuencia") = f.Pedido.SecuenciaMaxima() + 1;
        t.FieldByName("Codigo") = codigo;
        t.FieldByName("CodOriginal") = codigo;
        t.FieldByName("Descrip") = descrip;
        t.FieldByName("Cantidad") = cantidad;
        t.FieldByName("Precio") = precio;
        t.FieldByName("Consumo") = QString::number(cantidad.toInt() * precio.toInt());
        t.FieldByName("Total") = QString::number(cantidad.toInt() * precio.toInt());
        t.FieldByName("Impresora") = "0000000";
        t.FieldByName("ImpresAux") = "0000000";
        t.FieldByName("Imprime") = "1";
        t.Post();
        // Comes after the Post so that the new line counts in the total the screen shows, which
        // the quote test reads from ttstTotal.
        f.SumaComanda();
    }
};

TEST_F(AccionesMesa, OptionsPanelOpensWithItsButtonsAndNeverShowsTheHiddenOnes)
{
    TFHelpPub f(nullptr);
    f.FormActivate();
    ASSERT_TRUE(f.btOpciones->isEnabled());
    f.btOpciones->click();
    // The form itself is never shown here, so isVisible would be false for all its children.
    // isVisibleTo tells whether the widget would be seen if the form were.
    EXPECT_TRUE(f.PnActMesa->isVisibleTo(&f));
    EXPECT_FALSE(f.DbGComanda->isEnabled());
    for (QPushButton* b : {f.btCambiaGarzon, f.BitMover, f.btMovProd, f.BitBtn2, f.BitMarcaDescto, f.btInfo,
                           f.btPresupuesto, f.btPreCta, f.BitAgregaPers, f.btImpMsg, f.btAbandona})
        EXPECT_TRUE(b->isVisibleTo(&f)) << b->objectName().toStdString();
    // The exact count keeps the loop below from passing on an empty list.
    ASSERT_EQ(f.OcultosActMesa.size(), 7);
    for (QPushButton* b : f.OcultosActMesa)
        EXPECT_FALSE(b->isVisibleTo(&f)) << b->text().toStdString();
    f.btAbandona->click();
    EXPECT_FALSE(f.PnActMesa->isVisibleTo(&f));
    EXPECT_TRUE(f.DbGComanda->isEnabled());
}

TEST_F(AccionesMesa, QuotePrintsOnKitchenPrinterOneAndLeavesTheTableFreeWithNothingStored)
{
    TerminalSerie cocina("TARVION_COM1");
    ASSERT_TRUE(cocina.Valida());
    TFHelpPub f(nullptr);
    f.FormActivate();
    ASSERT_TRUE(f.btPresupuesto->isEnabled());
    Nueva(f, "400001", "LOMO A LO POBRE", "2", "12900");
    Nueva(f, "200001", "ENSALADA CHILENA", "1", "4500");
    Nueva(f, "100002", "CERVEZA 330CC", "3", "2900");
    // 2 x 12900 + 1 x 4500 + 3 x 2900 = 25800 + 4500 + 8700 = 39000.
    ASSERT_EQ(f.ttstTotal->text(), "39.000");
    f.btOpciones->click();
    f.btPresupuesto->click();

    EXPECT_TRUE(Mensajes::TextosMostrados().contains("Luego de imprimir, no se grabara ningun dato."));
    const QByteArray impreso = cocina.Lee();
    EXPECT_TRUE(impreso.contains("-**PRESUPUESTO**- ")) << impreso.toStdString();
    EXPECT_TRUE(impreso.contains("2 LOMO A LO POBRE               25.800")) << impreso.toStdString();
    EXPECT_TRUE(impreso.contains("* TOTAL..: 39.000.-"));
    EXPECT_TRUE(impreso.contains(QByteArray("\x1d" "V1")));
    // A quote stores no lines, and the table that was open goes back to state "0" with its waiter
    // and closing folio cleared.
    EXPECT_EQ(FilasComanda("05"), 0);
    EXPECT_EQ(CampoMesa("1", "05", "Abierta"), "0");
    EXPECT_EQ(CampoMesa("1", "05", "Garzon"), "");
    EXPECT_EQ(CampoMesa("1", "05", "FolioCierre"), "");
    EXPECT_EQ(f.result(), QDialog::Accepted);
}

TEST_F(AccionesMesa, QuoteThatCannotPrintKeepsTableAndLines)
{
    // A file in a folder that does not exist, so the print fails. The order must then stay on the
    // screen and the table keep its state and folio, or the user would lose both without a ticket.
    ComandPto = DirTemporal() + "/no/existe/cocina.txt";
    TFHelpPub f(nullptr);
    f.FormActivate();
    Nueva(f, "400001", "LOMO A LO POBRE", "1", "12900");
    f.btPresupuestoClick();
    EXPECT_EQ(f.TComanda.RecordCount(), 1);
    EXPECT_EQ(CampoMesa("1", "05", "Abierta"), "1");
    EXPECT_EQ(CampoMesa("1", "05", "FolioCierre"), "00000077");
}

TEST_F(AccionesMesa, DiscountMarkSurvivesALaterSave)
{
    TerminalSerie cocina("TARVION_COM1");
    TFHelpPub f(nullptr);
    f.FormActivate();
    f.BitMarcaDesctoClick();
    // The mark is already stored here, before any line is saved; the save that follows must not
    // put another state over it.
    EXPECT_EQ(CampoMesa("1", "05", "Abierta"), "D");
    Nueva(f, "200001", "ENSALADA CHILENA", "1", "4500");
    f.BitOkClick();
    EXPECT_EQ(FilasComanda("05"), 1);
    EXPECT_EQ(CampoMesa("1", "05", "Abierta"), "D");
}

TEST_F(AccionesMesa, PreBillWithNewLinesPrintsThemSendsThemAndLeavesStateFour)
{
    TerminalSerie cocina("TARVION_COM1");
    // One line already stored and one new on the screen: the ticket has to carry both, and the
    // save has to add the new line beside the old one, which makes two rows.
    FilaComanda("1", "05", "400001", 1, "LOMO A LO POBRE", "1", "12900");
    TFHelpPub f(nullptr);
    f.FormActivate();
    Nueva(f, "200001", "ENSALADA CHILENA", "1", "4500");
    f.btOpciones->click();
    f.btPreCta->click();

    const QByteArray vale = LeeArchivo(ImpValPto);
    EXPECT_TRUE(vale.contains("ENSALADA CHILENA")) << vale.toStdString();
    EXPECT_TRUE(vale.contains("LOMO A LO POBRE"));
    EXPECT_EQ(FilasComanda("05"), 2);
    EXPECT_EQ(CampoMesa("1", "05", "Abierta"), "4");
    // The stored line and the new one together: 12900 + 4500 = 17400.
    EXPECT_EQ(CampoMesa("1", "05", "TotNeto"), "17400");
    EXPECT_EQ(CuentaParcial, "1");
    EXPECT_EQ(f.result(), QDialog::Accepted);
}

TEST_F(AccionesMesa, HurryMarksTheSelectedLine)
{
    TFHelpPub f(nullptr);
    f.FormActivate();
    Nueva(f, "200001", "ENSALADA CHILENA", "1", "4500");
    // The button acts on the current line, so the cursor is placed on it first, and again after
    // the click, before its fields are read.
    ASSERT_TRUE(f.TComanda.Locate("Codigo", {"200001"}));
    f.BitBtn2->click();
    ASSERT_TRUE(f.TComanda.Locate("Codigo", {"200001"}));
    EXPECT_EQ(f.TComanda.FieldByName("Campo2").AsString(), "1");
    EXPECT_EQ(f.TComanda.FieldByName("Campo3").AsString(), "1");
}

TEST_F(AccionesMesa, MoveProductsRefusedPasswordChangesNothing)
{
    // The script answers the password dialog as a refusal when the screen shows it. The
    // product-moving form must then never appear, and the user code must still be the one from
    // SetUp.
    Formas::Guion<TFPaswordDlgNum>([](TFPaswordDlgNum&) { AccesoRechazado = 1; });
    TFHelpPub f(nullptr);
    f.FormActivate();
    Nueva(f, "200001", "ENSALADA CHILENA", "1", "4500");
    f.btMovProdClick();
    EXPECT_EQ(f.TComanda.RecordCount(), 1);
    EXPECT_NE(f.result(), QDialog::Accepted);
    EXPECT_FALSE(Formas::FormasMostradas().contains("TFMoverProducto"));
    EXPECT_EQ(CodigoUsuario, "3");
}

// ---- freeing every table -------------------------------------------------------

TEST_F(AccionesMesa, FreeingAllTablesFreesOutOfServiceOnesAndReportsEvenWithNothingToDo)
{
    // With table 05 free there is nothing to release, yet the closing message is still expected,
    // and only that one.
    Mesa("1", "05", {{"Abierta", "0"}});
    {
        Parametro24 = "0";
        TFClearMesas f(nullptr);
        f.BtOkClick();
        EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{"Proceso finalizado con exito."});
    }
    Mensajes::LimpiaGuion();
    Mesa("1", "05", {{"Abierta", "3"}});
    // A table of another room, with a saved order, shows that the release is not limited to
    // SalonActual, which is "1".
    Mesa("2", "21", {{"Abierta", "4"}, {"FolioCierre", "00000012"}});
    FilaComanda("2", "21", "400001", 1, "LOMO", "1", "12900");
    TFClearMesas f(nullptr);
    f.BtOkClick();
    EXPECT_EQ(CampoMesa("1", "05", "Abierta"), "0");
    EXPECT_EQ(CampoMesa("2", "21", "Abierta"), "0");
    EXPECT_EQ(CampoMesa("2", "21", "FolioCierre"), "");
    // Counted with no table given, so the line of room 2 is included.
    EXPECT_EQ(FilasComanda(), 0);
    EXPECT_TRUE(f.BtOk->isEnabled());
}

TEST_F(AccionesMesa, FreeingAllTablesAutomaticallyRunsOnceOnShowAndDisablesOk)
{
    // Set before the form is shown, since with "1" the release runs on show, with no click. The
    // script finds OK already disabled, and the single message shows that the work ran once.
    Parametro24 = "1";
    Mesa("1", "05", {{"Abierta", "3"}});
    Formas::Guion<TFClearMesas>([](TFClearMesas& d) { EXPECT_FALSE(d.BtOk->isEnabled()); });
    MuestraForma<TFClearMesas>();
    EXPECT_EQ(Mensajes::TextosMostrados().count("Proceso finalizado con exito."), 1);
    EXPECT_EQ(CampoMesa("1", "05", "Abierta"), "0");
}

// ---- partial or final bill -------------------------------------------------------

TEST_F(AccionesMesa, BillChoiceSetsPartialOrFinalAndClosingKeepsTheCallersValue)
{
    CuentaParcial = "0";
    {
        TFSelCmdParcial d(nullptr);
        d.BitCntaParcialClick();
        EXPECT_EQ(CuentaParcial, "1");
        d.BitCntaTotalClick();
        EXPECT_EQ(CuentaParcial, "0");
    }
    CuentaParcial = "0";
    Formas::Guion<TFSelCmdParcial>([](TFSelCmdParcial& d) {
        // Either is accepted, because a widget has the focus only when its window is active, which
        // a test run does not guarantee.
        EXPECT_TRUE(d.BitCntaParcial->hasFocus() || d.BitCntaParcial->isDefault());
        // Leaves without choosing, so the "0" set by the caller must still be there afterwards.
        d.reject();
    });
    MuestraForma<TFSelCmdParcial>();
    EXPECT_EQ(CuentaParcial, "0");
}

// ---- list tickets ------------------------------------------------------------------

TEST_F(AccionesMesa, OpenOrdersTicketShowsEachOrderWithElapsedTimeAcrossMidnight)
{
    const QDate hoy(2024, 5, 10);
    RelojVenta::FijaHoy([hoy] { return hoy; });
    // With the clock fixed at 23:15, a table opened at 21:50 has been open for 1:25 whenever the
    // test runs.
    RelojVenta::FijaAhora([] { return QTime(23, 15); });
    Mesa("1", "05", {{"FecOpen", EscribeFechaCorta(hoy)}, {"TimeOpen", "21:50:00"}});
    FilaComanda("1", "05", "400001", 1, "LOMO A LO POBRE", "2", "25800");
    FilaComanda("1", "05", "200001", 2, "ENSALADA CHILENA", "1", "4500");
    FilaComanda("1", "05", "100002", 3, "CERVEZA 330CC", "3", "8700");
    ASSERT_TRUE(ImprimeCmdAbiertas());
    QByteArray t = LeeArchivo(ImpValPto);
    EXPECT_TRUE(t.contains("** COMANDAS ABIERTAS **")) << t.toStdString();
    EXPECT_TRUE(t.contains("Descripcion             Cantidad   Consumo\r\n"));
    // Three lines but one heading: the lines are grouped under their table.
    EXPECT_EQ(t.count("Comanda: 05"), 1);
    EXPECT_TRUE(t.contains("Comanda: 05 / Tiempo: 1:25m.\r\n")) << t.toStdString();
    EXPECT_TRUE(t.contains(" LOMO A LO POBRE              2     25.800\r\n")) << t.toStdString();
    EXPECT_TRUE(t.contains("* Total Comanda:     39.000\r\n"));

    // Opened before midnight, listed after it.
    RelojVenta::FijaHoy([hoy] { return hoy.addDays(1); });
    RelojVenta::FijaAhora([] { return QTime(0, 10); });
    // Only the time changes; FecOpen stays on the 10th while today is now the 11th. From 23:50 to
    // 0:10 is 10 + 10 minutes, 0:20, where subtracting the times alone would give a negative
    // value.
    Mesa("1", "05", {{"TimeOpen", "23:50:00"}});
    ASSERT_TRUE(ImprimeCmdAbiertas());
    t = LeeArchivo(ImpValPto);
    EXPECT_TRUE(t.contains("Comanda: 05 / Tiempo: 0:20m.")) << t.toStdString();
}

TEST_F(AccionesMesa, OutOfServiceTicketListsEverySalonAndNothingElse)
{
    RelojVenta::FijaHoy([] { return QDate(2024, 5, 10); });
    RelojVenta::FijaAhora([] { return QTime(23, 15); });
    // The table is in room 2 while SalonActual is "1", so it is listed only if the ticket covers
    // the other rooms too.
    Mesa("2", "21", {{"Abierta", "3"}, {"FecOpen", "10/05/2024"}, {"TimeOpen", "21:50:00"}});
    ASSERT_TRUE(ImprimeMesasMalas());
    const QByteArray t = LeeArchivo(ImpValPto);
    EXPECT_TRUE(t.contains("** MESAS EN MAL ESTADO **")) << t.toStdString();
    EXPECT_TRUE(t.contains(" 21     10/05/2024    21:50    1:25m\r\n")) << t.toStdString();
    // Table 05 is open, not out of service, so it must not be listed. The spaces around the number
    // keep the check from matching the 05 inside the date 10/05/2024.
    EXPECT_FALSE(t.contains(" 05 "));
}

}  // namespace
