// The reviews of issued and deleted sales: payment labels, the day's list,
// the change of payment and the deletion behind an administrator's password.
#include "core/comandos.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "core/tfpasworddlgnum.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "platform/table.h"
#include "support/entorno.h"
#include "tableservice/revisionventas.h"
#include "tableservice/tfcamfpago.h"
#include "tableservice/tfcapvale.h"
#include "tableservice/tfreveliminados.h"
#include "tableservice/tfvervales.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>

namespace {

// The day under review; sales that must stay out of the list are dated relative to it.
const QDate kDia(2024, 5, 10);

// The helpers write sales straight into the data tables, and the tests then drive the review forms
// by calling their handlers. Dialogs opened by a handler are answered by a script given to
// Formas::Guion beforehand. Results are checked in the form's temporary tables and in the stored
// data.
class Revision : public PruebaInstalada {
protected:
    // The review forms take their day from Parametro15, as short date text, and their mode from
    // ModoLlamada, so both are set before a form is built. User 3 is also the cashier of the sales
    // written below.
    void SetUp() override
    {
        PruebaInstalada::SetUp();
        ModoLlamada = "Menu";
        Parametro15 = EscribeFechaCorta(kDia);
        CodigoUsuario = "3";
        TipoEmpldo = "C";
    }

    // Writes one closed table sale: a header in CierCmd and two lines in DetCierCmd, tied together
    // by Salon, Numero and NCierre. numero should have two digits, since "000000" plus "05" makes
    // the eight-digit folio 00000005.
    static void Mesa(const QString& salon, const QString& numero, qint64 nCierre, const QDate& fecha,
                     const QString& total, const QString& fPago)
    {
        TTable c;
        AbreTabla(&c, "CierCmd", PathDatos, 0);
        c.Insert();
        c.FieldByName("Salon") = salon;
        c.FieldByName("Numero") = numero;
        c.FieldByName("NCierre") = nCierre;
        c.FieldByName("Fecha") = fecha;
        c.FieldByName("FechaCie") = fecha;
        c.FieldByName("HoraCie") = "21:30:00";
        c.FieldByName("FolioCierre") = "000000" + numero;
        c.FieldByName("Cajero") = "3";
        c.FieldByName("Garzon") = "4";
        c.FieldByName("TotNeto") = total;
        c.FieldByName("Total") = total;
        c.FieldByName("DesctoPesos") = "0";
        c.FieldByName("FPago") = fPago;
        c.Post();
        TTable d;
        AbreTabla(&d, "DetCierCmd", PathDatos, 0);
        int s = 0;
        for (const auto& [codigo, descrip] : {std::pair{"400001", "LOMO A LO POBRE"}, std::pair{"100002", "CERVEZA"}}) {
            d.Insert();
            d.FieldByName("Salon") = salon;
            d.FieldByName("Numero") = numero;
            d.FieldByName("NCierre") = nCierre;
            d.FieldByName("Codigo") = codigo;
            d.FieldByName("Secuencia") = ++s;
            d.FieldByName("Fecha") = fecha;
            d.FieldByName("Descrip") = descrip;
            d.FieldByName("Cantidad") = "1";
            // s was already raised for Secuencia, so the first line has s = 1 and carries the
            // whole total. The second gets 0, and the lines add up to the header.
            d.FieldByName("Total") = s == 1 ? total : QString("0");
            d.Post();
        }
    }

    // A direct sale is found by Folio and Fecha and here has a header only. It is paid entirely
    // under code 01, so a total of 3000 is stored as "01:3000:".
    static void Directa(const QString& folio, const QDate& fecha, const QString& total)
    {
        TTable c;
        AbreTabla(&c, "CierCmdVtaD", PathDatos, 0);
        c.Insert();
        c.FieldByName("Folio") = folio;
        c.FieldByName("Fecha") = fecha;
        c.FieldByName("TotNeto") = total;
        c.FieldByName("Total") = total;
        c.FieldByName("FPago") = "01:" + total + ":";
        c.FieldByName("Cajero") = "3";
        c.Post();
    }

    // Delivery 00000031 of the reviewed day, 8.000, not paid yet.
    static void DeliveryImpago()
    {
        // Pagado stays at 0 and no FPago is written, which is what makes this sale unpaid.
        TTable c;
        AbreTabla(&c, "CierCmdDlvry", PathDatos, 0);
        c.Insert();
        c.FieldByName("Folio") = "00000031";
        c.FieldByName("Fecha") = kDia;
        c.FieldByName("TotNeto") = "8000";
        c.FieldByName("Total") = "8000";
        c.FieldByName("Pagado") = "0";
        c.FieldByName("Cajero") = "3";
        c.Post();
    }

    static QString FPagoMesa(const QString& salon, const QString& numero, qint64 nCierre)
    {
        TTable c;
        AbreTabla(&c, "CierCmd", PathDatos, 0);
        // FindKey matches its values against the index fields in order, so the index has to be set
        // first.
        c.SetIndexFieldNames("Salon;Numero;NCierre");
        // The question mark tells a sale that is missing from one whose payment is empty.
        return c.FindKey({salon, numero, nCierre}) ? c.FieldByName("FPago").AsString() : QStringLiteral("?");
    }

    static qint64 Filas(const QString& tabla)
    {
        TTable t;
        AbreTabla(&t, tabla, PathDatos, 0);
        return t.RecordCount();
    }
};

// FPago is a run of code and amount pairs. The label joins the names of the codes with an amount
// above zero, in a fixed order: 5000 under 01 and 7000 under 03 give "Efec-" and then "T/Cre-".
// Code 12 is the exception, since it gives "Sin cobro" with a zero amount or with none.
TEST(NombrePago, LabelsFindAmountsByCode)
{
    const struct {
        const char* fPago;
        const char* nombre;
    } casos[] = {
        {"01:5000:03:7000:", "Efec-T/Cre-"},
        {"03:7000:01:5000:", "Efec-T/Cre-"},   // by code, whatever the order
        {"01:5000:04:7000:", "T/Deb-"},
        {"12", "Sin cobro"},
        {"12:0:", "Sin cobro"},
        {"01:0:03:0:04:0:09:0:02:0:13:0:14:0:15:0:", ""},
        {"15:9000:", "Rappy-"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(NombrePagoVenta(QString::fromLatin1(c.fPago)), QString::fromLatin1(c.nombre)) << c.fPago;
}

// Of five sales, three belong to the day; one table sale of the day before and one direct sale of
// the day after are left out. The table counter adds 25800 + 9000 = 34.800, so a sale without
// charge still counts in it.
TEST_F(Revision, ListsOnlyTheReviewedDayWithLabelsAndCounters)
{
    Mesa("1", "05", 2, kDia, "25800", "01:10000:03:15800:");
    Mesa("2", "21", 2, kDia, "9000", "12:0:");
    Mesa("1", "06", 2, kDia.addDays(-1), "4000", "01:4000:");
    Directa("00000012", kDia, "3000");
    Directa("00000013", kDia.addDays(1), "7000");
    TFVerVales f(nullptr);
    // The form is never shown, so the activation that fills the list is called by hand.
    f.FormActivate();
    EXPECT_EQ(f.TMpCabVale.RecordCount(), 3);
    EXPECT_EQ(f.stCmdServir->text(), "2");
    EXPECT_EQ(f.stServir->text(), "34.800");
    EXPECT_EQ(f.stCmdLlevar->text(), "1");
    EXPECT_EQ(f.stLlevar->text(), "3.000");
    // Direct sales come first, with their folio whole.
    f.TMpCabVale.First();
    EXPECT_EQ(f.TMpCabVale.FieldByName("TipoVta").AsString(), "1");
    EXPECT_EQ(f.TMpCabVale.FieldByName("Numero").AsString(), "00000012");
    EXPECT_EQ(f.TMpCabVale.FieldByName("NumAux").AsString(), "00000012");
    ASSERT_TRUE(f.TMpCabVale.Locate("Numero", {"05"}));
    EXPECT_EQ(f.TMpCabVale.FieldByName("NomPago").AsString(), "Efec-T/Cre-");
    // The list shows the amount with thousands dots, 10000 + 15800 = 25.800, while FPago keeps the
    // stored text unchanged.
    EXPECT_EQ(f.TMpCabVale.FieldByName("Pagado").AsString(), "25.800");
    EXPECT_EQ(f.TMpCabVale.FieldByName("FPago").AsString(), "01:10000:03:15800:");
    ASSERT_TRUE(f.TMpCabVale.Locate("Numero", {"21"}));
    EXPECT_EQ(f.TMpCabVale.FieldByName("NomPago").AsString(), "Sin cobro");
    // "Pagar" waits for the payment screen's pay-only mode.
    EXPECT_FALSE(f.btPAgar->isEnabled());
}

// "Pagar" hands an unpaid delivery sale to the payment screen's pay-only
// mode, registered by the payment subsystem.
TEST_F(Revision, PagarEntregaUnDeliveryImpagoAlModoSoloPaga)
{
    DeliveryImpago();
    QString tipo, folio, modo;
    // Registered before the form is activated, because the button is enabled only when this
    // command exists. The handler copies the program-wide values at the moment of the call, which
    // is when the payment screen would read them.
    Comandos::Registra(FormaPagoSoloPaga, [&] {
        tipo = TipoVentaPago;
        folio = Parametro9;
        modo = Parametro32;
    });
    TFVerVales f(nullptr);
    f.FormActivate();
    ASSERT_TRUE(f.btPAgar->isEnabled());
    ASSERT_TRUE(f.TMpCabVale.Locate("Numero", {"00000031"}));
    f.btPAgarClick();
    // The handler refers to local variables of this test, so it must be removed before they go out
    // of scope. Left registered, it would also enable the button in later tests.
    Comandos::Quita(FormaPagoSoloPaga);
    EXPECT_EQ(tipo, "2");
    EXPECT_EQ(folio, "00000031");
    EXPECT_EQ(modo, "VtaDeliverySoloPaga");
}

// "Pagar" prints the paid delivery with the payment it has just stored, not
// with what the payment screen left in the program-wide values.
TEST_F(Revision, PagarImprimeElDeliveryConElPagoQueGuardo)
{
    DeliveryImpago();
    {
        TTable d;
        AbreTabla(&d, "DetCierCmdDlvry", PathDatos, 0);
        d.Insert();
        d.FieldByName("Folio") = "00000031";
        d.FieldByName("Fecha") = kDia;
        d.FieldByName("Codigo") = "400001";
        d.FieldByName("Secuencia") = 1;
        d.FieldByName("Descrip") = "LOMO A LO POBRE";
        d.FieldByName("Cantidad") = "1";
        d.FieldByName("Total") = "8000";
        d.Post();
    }
    // Acts as the payment screen: it stores 8000 in cash on the sale, with 10000 handed over and
    // 2000 in change. It then leaves a different payment, 3000 under code 04, in the program-wide
    // values, so a receipt built from the wrong source shows at once. Parametro32 reports that the
    // sale was paid.
    Comandos::Registra(FormaPagoSoloPaga, [] {
        TTable c;
        AbreTabla(&c, "CierCmdDlvry", PathDatos, 0);
        c.SetIndexFieldNames("Folio;Fecha");
        ASSERT_TRUE(c.FindKey({"00000031", kDia}));
        c.Edit();
        c.FieldByName("Pagado") = "8000";
        c.FieldByName("FPago") = "01:8000:02:0:03:0:04:0:";
        c.FieldByName("Entregado") = 10000.0;
        c.FieldByName("Vuelto") = 2000.0;
        c.Post();
        DetallePago = "04:3000:";
        AuxPago1 = "3.000";
        AuxPago2 = "0";
        Parametro32 = "DeliveryPagado";
    });
    // With a file path as the printer, the receipt lands in a text file that the test can read
    // back.
    ImpValPto = PathTemporal + "/VALE.TXT";
    NValesVenta = 1;
    TFVerVales f(nullptr);
    f.FormActivate();
    ASSERT_TRUE(f.TMpCabVale.Locate("Numero", {"00000031"}));
    // Called after Locate so that the grid's handler runs on the row of the delivery.
    f.DBGrid1ColEnter();
    f.btPAgar->click();
    Comandos::Quita(FormaPagoSoloPaga);
    QFile vale(ImpValPto);
    ASSERT_TRUE(vale.open(QIODevice::ReadOnly));
    const QByteArray impreso = vale.readAll();
    // The cash label and 10.000 can only come from the stored sale; the program-wide values would
    // give 3.000 and another payment type.
    EXPECT_TRUE(impreso.contains("Forma de Pago: Efectivo\r\n \r\n"
                                 "Pagado......:      10.000.-\r\n"
                                 "Vuelto......:       2.000.-\r\n"))
        << impreso.toStdString();
    // Printing must also leave the program-wide payment values as it found them.
    EXPECT_EQ(DetallePago, "04:3000:");
    EXPECT_EQ(AuxPago1, "3.000");
}

TEST_F(Revision, ChangeOfPaymentWritesTheWholeAmountAsAPlainNumber)
{
    Mesa("1", "05", 2, kDia, "1250000", "01:1250000:");
    // The script has to be in place before BtCamfPagoClick, which opens the dialog and waits for
    // its answer.
    Formas::Guion<TFCamfPago>([](TFCamfPago& d) {
        EXPECT_EQ(d.stFPago->text(), "Efectivo");
        d.ChFPago->setCurrentIndex(1);   // "Tarjetas"
        d.AceptarClick();
    });
    TFVerVales f(nullptr);
    f.FormActivate();
    ASSERT_TRUE(f.TMpCabVale.Locate("Numero", {"05"}));
    EXPECT_EQ(f.TMpCabVale.FieldByName("Pagado").AsString(), "1.250.000");
    f.BtCamfPagoClick();
    // The list shows 1.250.000, but the dots must not reach the stored text, where the amount is a
    // plain number. The whole total moves to code 03 and the other seven codes are written with 0.
    EXPECT_EQ(FPagoMesa("1", "05", 2), "01:0:03:1250000:04:0:09:0:02:0:13:0:14:0:15:0:");
    EXPECT_EQ(DetallePago, "01:0:03:1250000:04:0:09:0:02:0:13:0:14:0:15:0:");
    // The list is read again: the new label shows.
    ASSERT_TRUE(f.TMpCabVale.Locate("Numero", {"05"}));
    EXPECT_EQ(f.TMpCabVale.FieldByName("NomPago").AsString(), "T/Cre-");
}

TEST_F(Revision, ChangeOfPaymentReachesADirectSaleAndNothingWhenNoneChosen)
{
    Directa("00000012", kDia, "3000");
    TFVerVales f(nullptr);
    f.FormActivate();
    ASSERT_TRUE(f.TMpCabVale.Locate("Numero", {"00000012"}));
    // Accepting without choosing a payment must leave the stored "01:3000:" as it is.
    Formas::Guion<TFCamfPago>([](TFCamfPago& d) { d.AceptarClick(); });
    f.BtCamfPagoClick();
    TTable c;
    AbreTabla(&c, "CierCmdVtaD", PathDatos, 0);
    ASSERT_TRUE(c.FindKey({"00000012", kDia}));
    EXPECT_EQ(c.FieldByName("FPago").AsString(), "01:3000:");
    Formas::Guion<TFCamfPago>([](TFCamfPago& d) {
        d.ChFPago->setCurrentIndex(2);   // "Transferencia"
        d.AceptarClick();
    });
    // Located again because the row has to be current when the handler runs, and the earlier
    // change may have reloaded the list.
    ASSERT_TRUE(f.TMpCabVale.Locate("Numero", {"00000012"}));
    f.BtCamfPagoClick();
    // The form writes through its own handle, so this one is refreshed before the sale is looked
    // up again.
    c.Refresh();
    ASSERT_TRUE(c.FindKey({"00000012", kDia}));
    EXPECT_EQ(c.FieldByName("FPago").AsString(), "01:0:03:0:04:3000:09:0:02:0:13:0:14:0:15:0:");
}

TEST_F(Revision, DeletingNeedsAnAdministratorAndRecordsTheSaleWithItsLines)
{
    // Two sales with different NCierre and two lines each, so the test can see that deleting one
    // takes its own lines and no others.
    Mesa("1", "05", 2, kDia, "25800", "01:25800:");
    Mesa("2", "21", 3, kDia, "9000", "01:9000:");
    TFVerVales f(nullptr);
    f.FormActivate();

    // Refused: nothing is written.
    Formas::Guion<TFPaswordDlgNum>([](TFPaswordDlgNum&) { AccesoRechazado = 1; });
    ASSERT_TRUE(f.TMpCabVale.Locate("Numero", {"21"}));
    f.DBGrid1ColEnter();
    f.BtEliminaClick();
    EXPECT_EQ(Filas("ComandaElim"), 0);
    EXPECT_EQ(Filas("DetCmdElim"), 0);
    EXPECT_EQ(Filas("CierCmd"), 2);

    // An accepted password also puts the administrator in CodigoUsuario and TipoEmpldo. The
    // deletion has to record that person's name and then bring the cashier back.
    Formas::Guion<TFPaswordDlgNum>([](TFPaswordDlgNum&) {
        AccesoRechazado = 0;
        CodigoUsuario = "1";
        TipoEmpldo = "A";
    });
    ASSERT_TRUE(f.TMpCabVale.Locate("Numero", {"21"}));
    f.DBGrid1ColEnter();
    f.BtEliminaClick();
    EXPECT_EQ(CodigoUsuario, "3");   // the administrator authorised; he did not log in
    {
        TTable e;
        AbreTabla(&e, "ComandaElim", PathDatos, 0);
        // The deleted sale is kept as a record of its own, with its closing number, a plain total
        // and sale type "3", a table sale.
        ASSERT_EQ(e.RecordCount(), 1);
        e.First();
        EXPECT_EQ(e.FieldByName("Salon").AsString(), "2");
        EXPECT_EQ(e.FieldByName("Numero").AsString(), "21");
        EXPECT_EQ(e.FieldByName("NCierre").AsInteger(), 3);
        EXPECT_EQ(e.FieldByName("TipoVenta").AsString(), "3");
        EXPECT_EQ(e.FieldByName("Total").AsString(), "9000");
        EXPECT_EQ(e.FieldByName("Administrador").AsString(), "ADMINISTRADOR");
    }
    EXPECT_EQ(Filas("DetCmdElim"), 2);
    EXPECT_EQ(Filas("CierCmd"), 1);
    // Four lines existed at the start; two moved to DetCmdElim and two remain.
    EXPECT_EQ(Filas("DetCierCmd"), 2);   // the other sale's lines stay
    EXPECT_EQ(f.TMpCabVale.RecordCount(), 1);

    // The deleted-orders review of that day lists it, with its lines.
    TFRevEliminados r(nullptr);
    r.FormActivate();
    ASSERT_EQ(r.TMpCabVale.RecordCount(), 1);
    r.TMpCabVale.First();
    EXPECT_EQ(r.TMpCabVale.FieldByName("Salon").AsString(), "2");
    // The review shows 9.000 with a thousands dot, although the record holds 9000.
    EXPECT_EQ(r.TMpCabVale.FieldByName("Total").AsString(), "9.000");
    EXPECT_EQ(r.TMpCabVale.FieldByName("Administrador").AsString(), "ADMINISTRADOR");
    EXPECT_EQ(r.TMpDetVale.RecordCount(), 2);
    ASSERT_TRUE(r.TMpDetVale.Locate("Codigo", {"400001"}));
    EXPECT_EQ(r.TMpDetVale.FieldByName("Descrip").AsString(), "LOMO A LO POBRE");
}

// With nothing to list, the form must still open, and both of its tables must be usable with zero
// rows.
TEST_F(Revision, DeletedReviewOfAnotherDayIsEmpty)
{
    Parametro15 = EscribeFechaCorta(kDia.addDays(3));
    TFRevEliminados r(nullptr);
    r.FormActivate();
    EXPECT_EQ(r.TMpCabVale.RecordCount(), 0);
    EXPECT_EQ(r.TMpDetVale.RecordCount(), 0);
}

TEST_F(Revision, DateDialogOpensTheReviewOfItsMode)
{
    QStringList vistas;
    // Each script notes which form opened and the date it shows. Both are set before the date
    // dialog is used, since accepting it opens the review straight away.
    Formas::Guion<TFVerVales>([&](TFVerVales& v) { vistas << "emitidas:" + v.StHoy->text(); });
    Formas::Guion<TFRevEliminados>([&](TFRevEliminados& v) { vistas << "eliminadas:" + v.StHoy->text(); });
    TFCapVale d(nullptr);
    d.EdFecha->setText(EscribeFechaCorta(kDia));
    ModoLlamada = "Menu";
    d.BitAceptaClick();
    ModoLlamada = "SinCobro";
    d.BitAceptaClick();
    // An unknown mode opens nothing, so the list below must hold exactly two entries, in the order
    // of the clicks.
    ModoLlamada = "Otro";
    d.BitAceptaClick();
    EXPECT_EQ(vistas, (QStringList{"emitidas:" + EscribeFechaCorta(kDia), "eliminadas:" + EscribeFechaCorta(kDia)}));
}

TEST_F(Revision, ReducedViewCannotDelete)
{
    // The mode is set before the form is built because the constructor already decides which
    // buttons show; no activation is needed here.
    ModoLlamada = "HelpPub";
    TFVerVales f(nullptr);
    // isVisibleTo asks whether the button would show if the form did. isVisible would be false for
    // all three buttons, as the form is never shown.
    EXPECT_FALSE(f.BtElimina->isVisibleTo(&f));
    EXPECT_TRUE(f.btReimCta->isVisibleTo(&f));
    EXPECT_TRUE(f.BtCamfPago->isVisibleTo(&f));
}

}  // namespace
