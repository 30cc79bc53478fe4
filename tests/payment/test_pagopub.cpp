/*
 * Drives the payment screen TFPagoPub from opening to the issued receipt and checks what it leaves
 * on screen, in the tables, in the receipt XML and in shared globals. A test first lays down an
 * order, either as table lines or as the temporary table behind DataSetInforme, and puts the
 * amount due in Parametro25; only then does it open the form, because the form works from those
 * globals. Amounts then go in through the keypad, Enter settles what is kept and what is change,
 * and the receipt button closes the sale. Results are read back through small lookups keyed to
 * table 05 of room 1 and cashier 3. Later tests reach the same close from the split-bill screen
 * and follow it into cancellation and the register's daily totals.
 */
#include "cash/cierrecaja.h"
#include "core/comandos.h"
#include "core/prueba_impresion.h"
#include "core/texto.h"
#include "core/tfpasworddlgnum.h"
#include "payment/comandospago.h"
#include "payment/tfanuladoctos.h"
#include "payment/tfaplicadescto.h"
#include "payment/tfpagopub.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "prueba_pago.h"
#include "tableservice/tfseparacuentas.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <memory>

namespace {

// Adds to the payment fixture what these tests share: opening the form, typing on a keypad,
// reading back one field of a stored row, and building a sale that has no table. The lookups
// return text, so expected amounts are written as strings such as "15000".
class PruebaPagoPub : public PruebaPago {
protected:
    // Several tests call this by hand, followed by SetUp, to get fresh data for the next case, so
    // it has to work more than once per test. The derived cleanup comes first and the base
    // fixture's last.
    void TearDown() override
    {
        // Withdraws the commands under these two form names, so that a registration made by one
        // test, as with RegistraComandosPago, does not carry over into the next.
        Comandos::Quita(QStringLiteral("TFPagoPub"));
        Comandos::Quita(QStringLiteral("TFAplicaDescto"));
        if (venta_.Active())
            venta_.Close();
        PruebaPago::TearDown();
    }

    // Parametro25, TipoVentaPago, DataSetInforme and the order lines must be in place before this
    // call, since the activation fills the screen from them. The caller owns the form; a form used
    // as a temporary, as in Abre()->sTipoDescto->text(), lives until the end of that full
    // expression.
    static std::unique_ptr<TFPagoPub> Abre()
    {
        auto f = std::make_unique<TFPagoPub>(nullptr);
        f->show();   // runs the activation
        // Delivers the events that show() queued, so the labels can be read as soon as the form is
        // returned.
        QCoreApplication::processEvents();
        return f;
    }

    // Feeds digits one at a time to the form's own keypad entry, so the same helper serves the
    // payment form and the discount form. The text must hold digits only: digitValue() gives -1
    // for any other character, and that would be passed on as a number.
    template <class Forma>
    static void Teclea(Forma& f, const QString& digitos)
    {
        for (const QChar c : digitos)
            f.CargaNumero(c.digitValue());
    }

    // Matches a whole message, not a part of it, so the expected text must carry the exact line
    // breaks. It finds a message shown at an earlier step too, which is why tests that expect the
    // same text twice clear the list in between.
    static bool Mostrado(const QString& texto) { return Mensajes::TextosMostrados().contains(texto); }

    // The file name takes the number without padding, B1234.XML, while the key in Facturas is the
    // same number padded to eight digits, 00001234.
    QString Boleta(const QString& n) const { return carpetaDte_ + QStringLiteral("/B") + n + QStringLiteral(".XML"); }

    // Cashier 3's own register (a branch's register of his code may be there too).
    static QString Caja(const char* campo)
    {
        // Only the two leading fields of the index are given, an empty Local and cashier 3; date
        // and hour stay open. The empty Local is what keeps a branch's register of the same
        // cashier out of the result.
        return Campo(QStringLiteral("Caja"), QStringLiteral("Local;Caja;Fecha;Hora"), {QString(), QStringLiteral("3")},
                     QLatin1String(campo));
    }

    // NCierre is left open, which suits a table closed once. Where a table has several closes, as
    // with a split bill, the rows are read with a range over CierCmd instead.
    static QString Cierre(const char* campo)
    {
        return Campo(QStringLiteral("CierCmd"), QStringLiteral("Salon;Numero;NCierre"),
                     {QStringLiteral("1"), QStringLiteral("05")}, QLatin1String(campo));
    }

    // Counts the order lines still on table 05 of room 1. Zero after a receipt means the close
    // took the whole order off the table; an unchanged count shows that a refused close touched
    // nothing.
    static int LineasMesa()
    {
        return Cuenta(QStringLiteral("Comanda"), QStringLiteral("Salon;Numero;Codigo;Secuencia"),
                      {QStringLiteral("1"), QStringLiteral("05")});
    }

    // Receipts are stored under type BOL with Rut and CodAux empty, so the number alone tells them
    // apart. It has to be passed padded to eight digits.
    static QString Documento(const QString& numero, const char* campo)
    {
        return Campo(QStringLiteral("Facturas"), QStringLiteral("TipoDoc;Rut;CodAux;Numero"),
                     {QStringLiteral("BOL"), QString(), QString(), numero}, QLatin1String(campo));
    }

    // The order lines of a counter sale.
    // tipo "1" a counter sale, "2" a delivery; codigo the line's code as
    // ordered (a comment marks it "C/0").
    void VentaDirecta(int precio, const char* tipo = "1", const char* codigo = "ZCAFE")
    {
        // The lines of such a sale live in a temporary table under PathTemporal and not in
        // Comanda, where table orders are kept.
        AbreTabla(&venta_, GeneraTempPlato({}, PathTemporal), PathTemporal, 0);
        venta_.Insert();
        const std::map<QString, QVariant> v{{"Loaded", "2"},         {"Menu", "2"},
                                            {"Secuencia", 1},        {"Codigo", codigo},
                                            {"CodOriginal", "ZCAFE"}, {"Descrip", "Cafe"},
                                            {"Cantidad", "1"},       {"Precio", QString::number(precio)},
                                            {"Total", QString::number(precio)}};
        // Writes one posted line with quantity 1, so Precio, Total and the amount due in
        // Parametro25 are the same figure.
        for (const auto& [campo, valor] : v)
            venta_.FieldByName(campo).SetValue(valor);
        venta_.Post();
        TipoVentaPago = QLatin1String(tipo);
        // Hands over the address of the fixture's table, not a copy, so venta_ has to stay open
        // with its lines until the sale has been charged.
        DataSetInforme = &venta_;
        Parametro25 = QString::number(precio);
    }

    // A member and not a local of VentaDirecta, because DataSetInforme still points to it after
    // that method returns. TearDown closes it.
    TTable venta_;
};

// One sale of 15000 followed from a refused payment to the stored close. 5000 is turned down;
// 20000 is accepted and splits into 15000 kept and 5000 change, and that same split must show on
// screen, in the payment text and in the register.
TEST_F(PruebaPagoPub, PagoMenorAlTotalSeRechazaYElVueltoSeMuestra)
{
    // The arguments are code, sequence, quantity and unit price: one ZLOMO at 15000. Sequence and
    // code together identify the line within the table's order.
    Linea(QStringLiteral("ZLOMO"), 1, QStringLiteral("1"), 15000);
    Parametro25 = QStringLiteral("15000");
    auto f = Abre();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Boleta Fiscal"));
    // Left only through its own buttons: the window frame offers no close;
    // one a window manager draws all the same leaves as "Salir".
    EXPECT_TRUE(f->windowFlags() & Qt::CustomizeWindowHint);
    EXPECT_FALSE(f->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(f->stApago->text(), QStringLiteral("15.000"));
    EXPECT_TRUE(f->LbPropina->isHidden());
    EXPECT_FALSE(f->BitFactura->isEnabled());
    EXPECT_FALSE(f->BitRegSnBoleta->isEnabled());
    EXPECT_TRUE(f->BitCtaCte->isEnabled());
    EXPECT_TRUE(f->BitOtros->isEnabled());

    Teclea(*f, QStringLiteral("5000"));
    f->BitBtnEnterClick();
    EXPECT_TRUE(Mostrado(QStringLiteral("Monto Pagado no puede ser menor al total a Pago.")));
    // After the refusal the entry holds the amount due again, not the rejected 5000, and the paid
    // panel stays closed.
    EXPECT_EQ(f->EdClave->text(), QStringLiteral("15000"));
    EXPECT_TRUE(f->PnPagado->isHidden());

    f->BitAtrasClick();
    Teclea(*f, QStringLiteral("20000"));
    f->BitBtnEnterClick();
    EXPECT_EQ(f->StVuelto->text(), QStringLiteral("5.000"));
    EXPECT_EQ(f->LbVuelto->text(), QStringLiteral("Vuelto al Cliente:"));
    // After Enter: the invoice of a table, "Otros" still, not "Cta.Cte"; the
    // manual receipt only where Campo4 is "0".
    EXPECT_TRUE(f->BitFactura->isEnabled());
    EXPECT_FALSE(f->BitCtaCte->isEnabled());
    EXPECT_TRUE(f->BitOtros->isEnabled());
    EXPECT_FALSE(f->BitRegSnBoleta->isEnabled());
    // The payment text is a run of code and amount pairs. The amount under 01 is what the sale
    // keeps, 15000, not the 20000 handed over, so it can be stored with the close unchanged.
    EXPECT_EQ(DetallePago, QStringLiteral("01:15000:02:0:03:0:04:0:09:0:13:0:14:0:15:0:"));
    EXPECT_EQ(DebitoEfe, 15000);   // what the sale keeps; the 5000 change goes back out

    f->BitBoletaClick();
    EXPECT_TRUE(f->isHidden());
    // Parametro24 tells the caller how the screen ended: "1" once the sale is charged, "0" when it
    // is left or refused.
    EXPECT_EQ(Parametro24, QStringLiteral("1"));
    EXPECT_EQ(Parametro23, QStringLiteral("1"));
    EXPECT_EQ(DoctoVentaEmitido, QStringLiteral("1"));
    EXPECT_EQ(DocumentoEmitido, QStringLiteral("1"));
    EXPECT_EQ(Xmllint(Boleta(QStringLiteral("1234"))), QString());
    // Holds the next free number: receipt 1234 was written, so 1235 is waiting for the following
    // sale.
    EXPECT_EQ(Parametro(QStringLiteral("Boleta")), QStringLiteral("1235"));
    EXPECT_EQ(Documento(QStringLiteral("00001234"), "Total"), QStringLiteral("15000"));
    EXPECT_EQ(LineasMesa(), 0);
    EXPECT_EQ(Cierre("Boleta"), QStringLiteral("00001234"));
    EXPECT_EQ(Cierre("Total"), QStringLiteral("15000"));
    EXPECT_EQ(Cierre("FPago"), QStringLiteral("01:15000:02:0:03:0:04:0:09:0:13:0:14:0:15:0:"));
    // VentaDia takes the amount tendered and Credito the change handed back, so 20000 - 5000
    // leaves the 15000 that DebitoEfe counts as cash.
    EXPECT_EQ(Caja("VentaDia"), QStringLiteral("20000"));
    EXPECT_EQ(Caja("Credito"), QStringLiteral("5000"));
    EXPECT_EQ(Caja("DebitoEfe"), QStringLiteral("15000"));
}

// Tip and discount are both worked out on the full total of 20000: 10 % tip is 2000 and the
// discount is 2000, so the amount due is 20000 - 2000 + 2000 = 20000. With a card, whatever is
// paid above the discounted total is shown as tip and not as change.
TEST_F(PruebaPagoPub, PropinaSobreElTotalYTarjetaMuestraTotalPropina)
{
    Linea(QStringLiteral("ZLOMO"), 1, QStringLiteral("1"), 20000);
    PorcentajePropina = 10;
    // The table row carries the discount both as a percentage and as an amount; here they agree,
    // since 10 % of 20000 is 2000.
    Mesa({{"Descto", "10"}, {"DesctoPesos", "2000"}});
    Parametro25 = QStringLiteral("20000");
    auto f = Abre();
    EXPECT_FALSE(f->LbPropina->isHidden());
    EXPECT_EQ(f->stTotal->text(), QStringLiteral("20.000"));
    EXPECT_EQ(f->stDescto->text(), QStringLiteral("2.000"));
    EXPECT_EQ(f->stPropina->text(), QStringLiteral("2.000"));   // on 20000, not on 18000
    EXPECT_EQ(f->stApago->text(), QStringLiteral("20.000"));
    EXPECT_EQ(f->sTipoDescto->text(), QStringLiteral("($)"));

    f->BitDebitoClick();
    EXPECT_EQ(DebitoEfe, 0);
    // Choosing the debit card moves the whole amount due from code 01 to code 04 at once, before
    // any amount is typed.
    EXPECT_EQ(DetallePago, QStringLiteral("01:0:02:0:03:0:04:20000:09:0:13:0:14:0:15:0:"));
    Teclea(*f, QStringLiteral("25000"));
    f->BitBtnEnterClick();
    EXPECT_EQ(f->LbVuelto->text(), QStringLiteral("Total Propina:"));
    // 25000 paid less the discounted total of 18000 gives 7000: the 2000 tip already in the amount
    // due plus the 5000 paid on top. The close still stores 2000 as tip, and the extra 5000 goes
    // to Credito.
    EXPECT_EQ(f->StVuelto->text(), QStringLiteral("7.000"));
    f->BitBoletaClick();
    EXPECT_EQ(Parametro24, QStringLiteral("1"));
    EXPECT_EQ(Cierre("Propina"), QStringLiteral("2000"));
    EXPECT_EQ(Caja("DebitoDeb"), QStringLiteral("20000"));
    EXPECT_EQ(Caja("Credito"), QStringLiteral("5000"));
    EXPECT_EQ(Caja("Descuento"), QStringLiteral("2000"));

    // Without the tip the amount due is the total less the discount.
    Linea(QStringLiteral("ZLOMO"), 1, QStringLiteral("1"), 20000);
    auto g = Abre();
    // Removing the tip leaves 20000 - 2000 = 18000 and brings up the button that puts it back.
    g->BitQuitaPropClick();
    EXPECT_EQ(g->stApago->text(), QStringLiteral("18.000"));
    EXPECT_FALSE(g->BitAgreProp->isHidden());
}

// Checks two display choices: whether the discount is labelled as a percentage or as an amount,
// and that a sale without a table shows no tip even when a tip percentage is configured.
TEST_F(PruebaPagoPub, EtiquetaDelDescuentoYVentaDirectaSinPropina)
{
    Linea(QStringLiteral("ZLOMO"), 1, QStringLiteral("1"), 10000);
    Parametro25 = QStringLiteral("10000");
    Mesa({{"Descto", "10"}, {"DesctoPesos", "1000"}});
    const struct {
        const char* campo2;
        const char* etiqueta;
    } casos[] = {{"1", "(10%)"}, {"0", "($)"}, {"", "($)"}};
    // Only "1" in Campo2 shows the percentage; "0" and an empty value both fall to the amount
    // label. The form is opened anew per case because the label is set when it opens.
    for (const auto& c : casos) {
        Campo2 = QLatin1String(c.campo2);
        EXPECT_EQ(Abre()->sTipoDescto->text(), QLatin1String(c.etiqueta)) << c.campo2;
    }

    PorcentajePropina = 10;
    for (const char* tipo : {"1", "2", ""}) {
        TipoVentaPago = QLatin1String(tipo);
        auto f = Abre();
        EXPECT_TRUE(f->LbPropina->isHidden()) << tipo;
        EXPECT_EQ(f->stPropina->text(), QStringLiteral("0")) << tipo;
        // The discount button is hidden exactly when the sale type is empty; types "1" and "2"
        // both keep it.
        EXPECT_EQ(f->BitDescto->isHidden(), QLatin1String(tipo).isEmpty()) << tipo;
    }
}

// With several payment forms the amounts must add up to the total exactly. One peso short (14999)
// and one over (15001) are both refused, and 10000 plus 5000 passes and is split by form in the
// close and in the register.
TEST_F(PruebaPagoPub, PagoMultipleCuadraExactoYQuedaEnElCierre)
{
    Linea(QStringLiteral("ZLOMO"), 1, QStringLiteral("1"), 15000);
    Parametro25 = QStringLiteral("15000");
    auto f = Abre();
    f->BitPnMultClick();
    // Opening the multiple payment panel drops the form chosen so far: "00" stands for no form
    // until an exact split is entered.
    EXPECT_EQ(DetallePago, QStringLiteral("00"));
    EXPECT_EQ(f->stTotMlt->text(), QStringLiteral("15.000"));
    Teclea(*f, QStringLiteral("14999"));
    EXPECT_EQ(f->stSaldoMlt->text(), QStringLiteral("1"));
    f->BitBtnEnterClick();
    const QString descuadre = QStringLiteral(
        "** ATENCION **\n\r\n\rLos valores ingrezados no cuadran con el monto a pago. Verifique...");
    EXPECT_TRUE(Mostrado(descuadre));
    EXPECT_FALSE(f->PnTeclado->isHidden());

    f->SeleccionaCelda(QStringLiteral("1"));
    Teclea(*f, QStringLiteral("10000"));
    f->SeleccionaCelda(QStringLiteral("3"));
    Teclea(*f, QStringLiteral("5001"));
    // Without this the message from the 14999 attempt would still be in the list and the next
    // check would pass even if 15001 had been accepted.
    Mensajes::LimpiaGuion();
    f->BitBtnEnterClick();
    EXPECT_TRUE(Mostrado(descuadre));   // 15001 is refused as well

    // Selecting a cell again makes the next digits replace its amount: 5001 becomes 5000 and is
    // not extended to 50015000.
    f->SeleccionaCelda(QStringLiteral("3"));
    Teclea(*f, QStringLiteral("5000"));
    EXPECT_EQ(f->stSumaMlt->text(), QStringLiteral("15.000"));
    f->BitBtnEnterClick();
    // A split payment lists five codes, where a single cash or debit payment lists eight; forms
    // not used are written with amount 0.
    EXPECT_EQ(DetallePago, QStringLiteral("01:10000:02:0:03:5000:04:0:09:0:"));
    EXPECT_EQ(f->stCancelado->text(), QStringLiteral("15000"));
    EXPECT_EQ(f->stTipoPago->text(), QStringLiteral("Pagos Multiples"));
    EXPECT_EQ(f->StVuelto->text(), QStringLiteral("0"));
    f->BitBoletaClick();
    EXPECT_EQ(Parametro24, QStringLiteral("1"));
    EXPECT_EQ(Cierre("FPago"), QStringLiteral("01:10000:02:0:03:5000:04:0:09:0:"));
    EXPECT_EQ(Caja("DebitoEfe"), QStringLiteral("10000"));
    EXPECT_EQ(Caja("DebitoTar"), QStringLiteral("5000"));
}

// Leaves the multiple payment panel without confirming it, which keeps the payment form at "00".
// Enter still accepts the amount, so the missing form has to be caught by the receipt button,
// before a number is used or a row written.
TEST_F(PruebaPagoPub, SinFormaDePagoNoSeCierra)
{
    Linea(QStringLiteral("ZLOMO"), 1, QStringLiteral("1"), 15000);
    Parametro25 = QStringLiteral("15000");
    auto f = Abre();
    f->BitPnMultClick();
    Teclea(*f, QStringLiteral("15000"));
    f->BtSalirPnPagoClick();
    EXPECT_EQ(DetallePago, QStringLiteral("00"));
    Teclea(*f, QStringLiteral("15000"));
    f->BitBtnEnterClick();
    f->BitBoletaClick();
    EXPECT_TRUE(Mostrado(QStringLiteral("** ATENCION **\n\r\n\rDebe seleccionar la forma de pago. Verifique...")));
    EXPECT_FALSE(f->isHidden());
    EXPECT_EQ(Cuenta(QStringLiteral("CierCmd")), 0);
    EXPECT_FALSE(QFile::exists(Boleta(QStringLiteral("1234"))));
    // The refused receipt did not use up its number, so the successful attempt below can take it.
    EXPECT_EQ(Parametro(QStringLiteral("Boleta")), QStringLiteral("1234"));

    f->BitAtrasClick();   // selects cash again
    f->BitBtnEnterClick();
    f->BitBoletaClick();
    EXPECT_TRUE(f->isHidden());
    EXPECT_EQ(Cierre("FPago"), QStringLiteral("01:15000:02:0:03:0:04:0:09:0:13:0:14:0:15:0:"));
}

// Covers where the receipt number comes from and that one close uses one number. With ManejaObs
// "0" it comes from the general counter, with "1" from the cashier's own register; a number
// already in Facturas is skipped. Example: register at 500 with 00000500 taken gives receipt 501
// and leaves the register at 502, while the general counter stays at 1234.
TEST_F(PruebaPagoPub, NumeroDeBoletaUnaVezPorCierre)
{
    const struct {
        const char* manejaObs;
        const char* tomado;     // a receipt number Facturas already holds
        const char* numero;     // the receipt written
        const char* general;    // PGenerales.Boleta afterwards
        const char* caja;       // Caja.Boleta afterwards
        bool deSucursal;        // branch 01's register of cashier 3 was received, before his own in key order
    } casos[] = {{"0", "", "1234", "1235", "500", false},
                 {"0", "00001234", "1235", "1236", "500", false},
                 {"1", "", "500", "1234", "501", false},
                 {"1", "00000500", "501", "1234", "502", false},
                 {"1", "", "500", "1234", "501", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.manejaObs) + "/" + c.tomado + (c.deSucursal ? "/sucursal" : ""));
        // Starts the case on fresh data. Counters and issued receipts of the previous case would
        // otherwise shift the numbers expected here. The calls stay paired with the ones the test
        // framework makes around the test body.
        TearDown();
        SetUp();
        ManejaObs = QLatin1String(c.manejaObs);
        Fila(QStringLiteral("Caja"), {QStringLiteral("Caja;Fecha;Hora"), {QStringLiteral("3")}},
             {{"Caja", "3"}, {"Fecha", QDate(2024, 3, 7)}, {"Hora", "10:00:00"}, {"Boleta", 500}});
        // The branch's row is dated one day earlier, so in an index on cashier, date and hour it
        // comes before his own. Taking the first row for cashier 3 would number from 900; the
        // expected 500 shows that Local is respected.
        if (c.deSucursal)
            Fila(QStringLiteral("Caja"), {QStringLiteral("Caja;Fecha;Hora"), {QStringLiteral("3"), QDate(2024, 3, 6)}},
                 {{"Caja", "3"}, {"Fecha", QDate(2024, 3, 6)}, {"Hora", "09:00:00"}, {"Local", "01"}, {"Boleta", 900}});
        // An empty string means that no number is taken, so Facturas gets no row beforehand.
        if (*c.tomado)
            Fila(QStringLiteral("Facturas"),
                 {QStringLiteral("TipoDoc;Rut;CodAux;Numero"), {QStringLiteral("BOL"), QString(), QString(), c.tomado}},
                 {{"TipoDoc", "BOL"}, {"Rut", ""}, {"CodAux", ""}, {"Numero", c.tomado}});
        Linea(QStringLiteral("ZLOMO"), 1, QStringLiteral("1"), 15000);
        Parametro25 = QStringLiteral("15000");
        auto f = Abre();
        const QString numero = QLatin1String(c.numero);
        EXPECT_EQ(f->Db_Numero->text(), numero);   // what the screen shows is what is stored
        f->BitBtnEnterClick();
        f->BitBoletaClick();
        EXPECT_TRUE(QFile::exists(Boleta(numero)));
        EXPECT_TRUE(LeeArchivo(Boleta(numero)).contains(("<Folio>" + numero + "</Folio>").toLatin1()));
        EXPECT_TRUE(LeeArchivo(Boleta(numero)).contains(("<Documento ID=\"" + numero + "\">").toLatin1()));
        EXPECT_EQ(Documento(RellenaCeros(numero, 8), "Total"), QStringLiteral("15000"));
        EXPECT_EQ(Cierre("Boleta"), RellenaCeros(numero, 8));
        // Only the counter in use moves; the other keeps its starting value, 1234 for the general
        // one or 500 for the register.
        EXPECT_EQ(Parametro(QStringLiteral("Boleta")), QLatin1String(c.general));
        EXPECT_EQ(Caja("Boleta"), QLatin1String(c.caja));
    }
}

// Charges the same counter sale twice, the first time with a discount entered through its dialog.
// Both sales must get a folio and a receipt number of their own.
TEST_F(PruebaPagoPub, VentasDirectasConsecutivasConDescuento)
{
    MaxDescto = QStringLiteral("5000");
    // The script has to be in place before the button is clicked: the discount form opens inside
    // that click, and the new discount is expected on screen as soon as the click returns.
    Formas::Guion<TFAplicaDescto>([](TFAplicaDescto& d) {
        Teclea(d, QStringLiteral("1000"));
        d.BitBtnEnterClick();
    });
    VentaDirecta(10000);
    auto f = Abre();
    f->BitDesctoClick();
    EXPECT_EQ(f->stDescto->text(), QStringLiteral("1.000"));
    EXPECT_EQ(f->stApago->text(), QStringLiteral("9.000"));
    f->BitBtnEnterClick();
    f->BitBoletaClick();
    EXPECT_EQ(FolioVenta, QStringLiteral("00000012"));
    EXPECT_EQ(Parametro(QStringLiteral("FolioVtaDta")), QStringLiteral("00000013"));
    // Counter sales are found by folio and date. In the close TotNeto is the sum before the
    // discount, 10000, and Total what was charged, 9000; in the receipt row the field Neto already
    // has the discount taken off.
    const QVariantList llave{QStringLiteral("00000012"), QDate(2024, 3, 7)};
    EXPECT_EQ(Campo(QStringLiteral("CierCmdVtaD"), QStringLiteral("Folio;Fecha"), llave, QStringLiteral("TotNeto")),
              QStringLiteral("10000"));
    EXPECT_EQ(Campo(QStringLiteral("CierCmdVtaD"), QStringLiteral("Folio;Fecha"), llave, QStringLiteral("Total")),
              QStringLiteral("9000"));
    EXPECT_EQ(Documento(QStringLiteral("00001234"), "Neto"), QStringLiteral("9000"));
    EXPECT_EQ(Caja("Descuento"), QStringLiteral("1000"));

    // No new lines are entered: DataSetInforme still points to the first sale's table. What must
    // change is the numbering, folio 13 after 12 and receipt 1235 after 1234.
    auto g = Abre();
    g->BitBtnEnterClick();
    g->BitBoletaClick();
    EXPECT_TRUE(QFile::exists(Boleta(QStringLiteral("1234"))));
    EXPECT_TRUE(QFile::exists(Boleta(QStringLiteral("1235"))));
    EXPECT_EQ(FolioVenta, QStringLiteral("00000013"));
    EXPECT_EQ(Parametro(QStringLiteral("Boleta")), QStringLiteral("1236"));
}

// The limit is tested on both sides: 60 % (9000 of 15000) is refused and closes the screen with
// nothing written, and exactly 50 % (7500) is charged. Leaving the screen is checked in between,
// as it must write nothing either.
TEST_F(PruebaPagoPub, DescuentoSobreCincuentaPorCientoNoEscribeNada)
{
    Linea(QStringLiteral("ZLOMO"), 1, QStringLiteral("1"), 15000);
    Parametro25 = QStringLiteral("15000");
    Campo2 = QStringLiteral("1");
    Mesa({{"Descto", "60"}, {"DesctoPesos", "9000"}});
    // Set beforehand so that the check after the refusal shows that no document was reported as
    // issued.
    DoctoVentaEmitido = QStringLiteral("0");
    // The number of registers is compared with this count afterwards, since a refused close must
    // not open a new register row either.
    const int cajas = Cuenta(QStringLiteral("Caja"));
    auto f = Abre();
    EXPECT_EQ(f->sTipoDescto->text(), QStringLiteral("(60%)"));
    f->BitBtnEnterClick();
    f->BitBoletaClick();
    EXPECT_TRUE(Mostrado(QStringLiteral("** ATENCION **\n\r\n\rDescuento no puede exceder el 50%. Verifique...")));
    EXPECT_TRUE(f->isHidden());
    EXPECT_EQ(Parametro24, QStringLiteral("0"));
    EXPECT_EQ(DoctoVentaEmitido, QStringLiteral("0"));
    EXPECT_EQ(Cuenta(QStringLiteral("CierCmd")), 0);
    EXPECT_EQ(LineasMesa(), 1);
    EXPECT_EQ(Cuenta(QStringLiteral("Caja")), cajas);
    EXPECT_FALSE(QFile::exists(Boleta(QStringLiteral("1234"))));
    EXPECT_EQ(Parametro(QStringLiteral("Boleta")), QStringLiteral("1234"));

    // 50 % itself is accepted; "Salir" leaves nothing written either.
    Mesa({{"Descto", "50"}, {"DesctoPesos", "7500"}});
    // Preset to the value that means charged, so that finding "0" afterwards proves that leaving
    // the screen sets it.
    Parametro24 = QStringLiteral("1");
    auto g = Abre();
    g->BitSalirClick();
    EXPECT_EQ(Parametro24, QStringLiteral("0"));
    EXPECT_EQ(Cuenta(QStringLiteral("CierCmd")), 0);
    // The close button a window manager draws all the same is "Salir" too.
    Parametro24 = QStringLiteral("1");
    auto v = Abre();
    v->close();
    EXPECT_TRUE(v->isHidden());
    EXPECT_EQ(Parametro24, QStringLiteral("0"));
    EXPECT_EQ(Cuenta(QStringLiteral("CierCmd")), 0);
    Parametro24 = QStringLiteral("1");
    auto h = Abre();
    h->BitBtnEnterClick();
    h->BitBoletaClick();
    EXPECT_EQ(Parametro24, QStringLiteral("1"));
    // 15000 less the 50 % discount of 7500.
    EXPECT_EQ(Cierre("Total"), QStringLiteral("7500"));
}

// The cash drawer is opened before the sale is written, so a drawer that cannot be reached stops
// the receipt while nothing has changed yet. The pulse is sent with EmiteBolFi "0" and left out
// with "1".
TEST_F(PruebaPagoPub, PulsoDeGavetaAntesDeEscribir)
{
    // The three zeros are the character '0' and not null bytes. The length is given explicitly, so
    // exactly these five bytes are compared.
    const QByteArray pulso("\x1b" "p000", 5);
    for (const char* fiscal : {"0", "1"}) {
        SCOPED_TRACE(fiscal);
        TearDown();
        SetUp();
        // Plays the device end of the serial port, so the test can read what the program sends to
        // COM2. It is created after SetUp and lasts for one pass of the loop.
        TerminalSerie gaveta("TARVION_COM2");
        ASSERT_TRUE(gaveta.Valida());
        GabetaPto = QStringLiteral("COM2");
        EmiteBolFi = QLatin1String(fiscal);
        Linea(QStringLiteral("ZLOMO"), 1, QStringLiteral("1"), 15000);
        Parametro25 = QStringLiteral("15000");
        QByteArray recibido;
        // Starts at -1 so that the check for 0 closes also fails if the hook is never reached.
        int cierresAlRecibir = -1;
        // Looks in from the middle of the close: at the step "numero" it reads what the drawer has
        // received and counts the closes. Pulse received and zero closes together prove the order,
        // which could not be told once the close has finished.
        CierrePago::FijaGancho([&](const QString& paso) {
            if (paso != u"numero")
                return;
            recibido = gaveta.Lee();
            cierresAlRecibir = Cuenta(QStringLiteral("CierCmd"));
        });
        auto f = Abre();
        f->BitBtnEnterClick();
        f->BitBoletaClick();
        EXPECT_EQ(Hex(recibido), Hex(*fiscal == '0' ? pulso : QByteArray()));
        EXPECT_EQ(cierresAlRecibir, 0);
        EXPECT_EQ(Parametro24, QStringLiteral("1"));
    }

    // A drawer on a file (or parallel port) gets the same five bytes.
    GabetaPto = Raiz() + QStringLiteral("/gaveta.prn");
    // With a file path as port no terminal is needed: the opening check is called directly and its
    // bytes are read back from the file.
    EmiteBolFi = QStringLiteral("0");
    ASSERT_TRUE(ValidaAperturaGabeta());
    EXPECT_EQ(Hex(LeeArchivo(GabetaPto)), Hex(pulso));
    // A port that cannot be opened stops the receipt before anything is written.
    GabetaPto = Raiz() + QStringLiteral("/no/existe/gaveta.prn");
    Linea(QStringLiteral("ZLOMO"), 1, QStringLiteral("1"), 15000);
    Parametro24 = QStringLiteral("1");
    auto f = Abre();
    f->BitBtnEnterClick();
    f->BitBoletaClick();
    // The form stays open, so the cashier can try again once the port is available.
    EXPECT_FALSE(f->isHidden());
    EXPECT_EQ(LineasMesa(), 1);
    // The loop's last pass used receipt 1234 and left 1235 as next; the blocked attempt must not
    // have taken it.
    EXPECT_EQ(Parametro(QStringLiteral("Boleta")), QStringLiteral("1235"));
}

// Pays one of three pizzas from the split-bill screen. The part is charged as a close of its own
// with a single detail line, and what was not assigned remains on the table as an open order.
TEST_F(PruebaPagoPub, CuentaSeparadaSePagaDesdeLaPantallaDeSeparar)
{
    // Registers the payment commands so that the split-bill screen can open the payment form by
    // itself; TearDown withdraws them.
    RegistraComandosPago();
    MaxDescto = QStringLiteral("0");
    ImpValPto.clear();
    Linea(QStringLiteral("ZPIZZA"), 1, QStringLiteral("3"), 5000);
    Linea(QStringLiteral("ZBEB"), 2, QStringLiteral("1"), 1500);
    // The payment form opens inside the charge button's click, where the test has no hold on it,
    // so its two steps are scripted beforehand.
    Formas::Guion<TFPagoPub>([](TFPagoPub& p) {
        p.BitBtnEnterClick();
        p.BitBoletaClick();
    });
    TFSeparaCuentas s(nullptr);
    s.FormActivate();
    // FindKey takes its values in the order of the active index, so the index has to be set first.
    s.TTablaOriginal.SetIndexFieldNames(QStringLiteral("Codigo;Secuencia"));
    ASSERT_TRUE(s.TTablaOriginal.FindKey({QStringLiteral("ZPIZZA"), 1}));
    // One click assigns one unit of the current line: 5000 is charged, not the 15000 of three
    // pizzas. The steps then run in the order the screen is used: assign, bill, charge.
    s.BtAsignaClick();
    s.BitImpCtaClick();
    s.BitCbrCmoClick();
    EXPECT_EQ(Parametro24, QStringLiteral("1"));
    EXPECT_EQ(s.result(), int(QDialog::Accepted));
    EXPECT_EQ(Cierre("Total"), QStringLiteral("5000"));
    EXPECT_EQ(Cuenta(QStringLiteral("DetCierCmd"), QStringLiteral("Salon;Numero;NCierre"),
                     {QStringLiteral("1"), QStringLiteral("05")}),
              1);
    // The rest of the order stays on the table: two pizzas and the drink.
    EXPECT_EQ(LineasMesa(), 2);
    EXPECT_EQ(Campo(QStringLiteral("Comanda"), QStringLiteral("Salon;Numero;Codigo;Secuencia"),
                    {QStringLiteral("1"), QStringLiteral("05"), QStringLiteral("ZPIZZA"), 1},
                    QStringLiteral("Cantidad")),
              QStringLiteral("2"));
    const QByteArray xml = LeeArchivo(Boleta(QStringLiteral("1234")));
    // The receipt must carry the assigned quantity 1 and not the 3 that were ordered.
    EXPECT_TRUE(xml.contains("<QtyItem>1</QtyItem>"));
    EXPECT_TRUE(xml.contains("<MntTotal>5000</MntTotal>"));
}

// A line another station saves on the table after the payment screen read it
// is neither recorded nor removed without being charged: the close is refused
// whole, on every path that closes a table.
TEST_F(PruebaPagoPub, UnaLineaGrabadaDespuesDeAbrirElCobroDetieneElCierre)
{
    Linea(QStringLiteral("ZLOMO"), 1, QStringLiteral("1"), 10000);
    Parametro25 = QStringLiteral("10000");
    const QString ventaAntes = Caja("VentaDia");
    auto f = Abre();
    // A snapshot of the order as it stood with one line, taken before the second is added. The
    // invoice path gets it further down and must notice that it no longer matches.
    const FirmasComanda leidas = LeeFirmasComanda(SalonActual, MesaActual);
    Linea(QStringLiteral("ZBEB"), 2, QStringLiteral("1"), 5000);   // another station's line
    f->BitBtnEnterClick();

    // Run after each refused path: no close, no document, register unchanged, both lines still
    // there and the table still open. The name passed in marks which path a failure belongs to.
    const auto nadaEscrito = [&](const char* camino) {
        SCOPED_TRACE(camino);
        EXPECT_EQ(Cuenta(QStringLiteral("CierCmd")), 0);
        EXPECT_EQ(Cuenta(QStringLiteral("Facturas")), 0);
        EXPECT_EQ(Caja("VentaDia"), ventaAntes);
        EXPECT_EQ(LineasMesa(), 2);
        EXPECT_EQ(Campo(QStringLiteral("Mesas"), QStringLiteral("Salon;Codigo"), {SalonActual, MesaActual},
                        QStringLiteral("Abierta")),
                  QStringLiteral("1"));
    };
    f->BitBoletaClick();
    EXPECT_FALSE(f->isHidden());
    EXPECT_EQ(Parametro24, QStringLiteral("0"));
    // last() must not be called on an empty list, so the test stops here if no message was shown.
    ASSERT_FALSE(Mensajes::TextosMostrados().isEmpty());
    EXPECT_TRUE(Mensajes::TextosMostrados().last().startsWith(
        QStringLiteral("El pedido de la mesa 05 cambio en otra estacion.")));
    EXPECT_FALSE(QFile::exists(Boleta(QStringLiteral("1234"))));
    EXPECT_EQ(Parametro(QStringLiteral("Boleta")), QStringLiteral("1234"));
    nadaEscrito("boleta");

    // The manual receipt (and the charge to an account, which closes the
    // same way).
    Mensajes::LimpiaGuion();
    // Calls the handler directly, so it runs whether or not the button is enabled.
    f->BitRegSnBoletaClick();
    EXPECT_TRUE(Mensajes::TextosMostrados().last().contains(QStringLiteral("cambio en otra estacion")));
    nadaEscrito("boleta manual");

    // The invoice closes the table inside the invoice's transaction.
    EXPECT_THROW(CierraMesaFacturada(QStringLiteral("00000058"), QStringLiteral("01:10000:"), 0, leidas),
                 ECierreVenta);
    nadaEscrito("factura");

    // Read again, the table's whole order is charged.
    Parametro25 = QStringLiteral("15000");
    // A newly opened screen reads the order again, so both lines count: 10000 + 5000 = 15000.
    auto h = Abre();
    h->BitBtnEnterClick();
    h->BitBoletaClick();
    EXPECT_TRUE(h->isHidden());
    EXPECT_EQ(Cierre("Total"), QStringLiteral("15000"));
    EXPECT_EQ(LineasMesa(), 0);
}

// Each non-cash form of the payment leaves its payment document, numbered
// after the last of its type, in the close's transaction.
TEST_F(PruebaPagoPub, CadaFormaNoEfectivoDejaSuDocumentoDePago)
{
    Linea(QStringLiteral("ZLOMO"), 1, QStringLiteral("1"), 10690);
    Parametro25 = QStringLiteral("10690");
    // An earlier document of type 03 with number 9 makes the next one 10. The step from one digit
    // to two matters: compared as text "9" comes after "10", so the last number has to be found by
    // value.
    Fila(QStringLiteral("Doctos"), {QStringLiteral("TipoDoc;DocIni"), {QStringLiteral("03"), QStringLiteral("9")}},
         {{"TipoDoc", "03"}, {"DocIni", "9"}, {"Monto", 100.0}});
    auto f = Abre();
    f->BitPnMultClick();
    f->SeleccionaCelda(QStringLiteral("1"));
    Teclea(*f, QStringLiteral("5000"));
    f->SeleccionaCelda(QStringLiteral("3"));
    Teclea(*f, QStringLiteral("5690"));
    f->BitBtnEnterClick();
    f->BitBoletaClick();
    ASSERT_TRUE(f->isHidden());
    EXPECT_EQ(Cuenta(QStringLiteral("Doctos"), QStringLiteral("TipoDoc"), {QStringLiteral("01")}), 0);
    // The document put in above plus the one of this sale. The 5000 in cash leaves none, so type
    // 01 stays at zero.
    ASSERT_EQ(Cuenta(QStringLiteral("Doctos"), QStringLiteral("TipoDoc"), {QStringLiteral("03")}), 2);
    const QVariantList llave{QStringLiteral("03"), QStringLiteral("10")};
    const QString indice = QStringLiteral("TipoDoc;DocIni");
    EXPECT_EQ(Campo(QStringLiteral("Doctos"), indice, llave, QStringLiteral("Monto")), QStringLiteral("5690"));
    EXPECT_EQ(Campo(QStringLiteral("Doctos"), indice, llave, QStringLiteral("Cajero")), QStringLiteral("3"));
    EXPECT_EQ(Campo(QStringLiteral("Doctos"), indice, llave, QStringLiteral("FecEmi")), QStringLiteral("07/03/2024"));
}

// An amount typed on the keypad takes twelve digits at most, so the register
// still adds up to the sale.
TEST_F(PruebaPagoPub, ElTecladoTomaDoceDigitosYLaCajaCuadraConLaVenta)
{
    Linea(QStringLiteral("ZLOMO"), 1, QStringLiteral("1"), 23200);
    Parametro25 = QStringLiteral("23200");
    auto f = Abre();
    // Twenty digits go in and the first twelve stay; the rest are dropped, not wrapped round or
    // rejected as a whole.
    Teclea(*f, QStringLiteral("12345678901234567890"));
    EXPECT_EQ(f->EdClave->text(), QStringLiteral("123456789012"));
    f->BitBtnEnterClick();
    f->BitBoletaClick();
    ASSERT_TRUE(f->isHidden());
    // Twelve digits fit exactly in a double, so the subtraction below can be compared without a
    // tolerance: the register keeps the 23200 of the sale.
    const double venta = NumeroTexto(Caja("VentaDia"), 0);
    const double credito = NumeroTexto(Caja("Credito"), 0);
    EXPECT_EQ(venta, 123456789012.0);
    EXPECT_EQ(venta - credito, 23200.0);
}

// A split bill grants the table's discount once: each part carries its share,
// the last one what is left.
TEST_F(PruebaPagoPub, CuentaSeparadaDescuentaUnaSolaVezEntreLasPartes)
{
    RegistraComandosPago();
    MaxDescto = QStringLiteral("0");
    ImpValPto.clear();
    Linea(QStringLiteral("ZPIZZA"), 1, QStringLiteral("1"), 12000);
    Linea(QStringLiteral("ZBEB"), 2, QStringLiteral("1"), 8000);
    // The discount is 2000 on an order of 20000. The pizza's part is 12000 / 20000 of it, 1200,
    // which leaves 10800 to pay; the drink takes the remaining 800 and pays 7200.
    Mesa({{"Descto", "0"}, {"DesctoPesos", "2000"}});
    Formas::Guion<TFPagoPub>([](TFPagoPub& p) {
        p.BitBtnEnterClick();
        p.BitBoletaClick();
    });
    for (const char* codigo : {"ZPIZZA", "ZBEB"}) {
        // A new screen is opened for each part, so the second one starts from what the first left
        // on the table and not from state kept in memory.
        TFSeparaCuentas s(nullptr);
        s.FormActivate();
        s.TTablaOriginal.SetIndexFieldNames(QStringLiteral("Codigo;Secuencia"));
        // Derives the sequence from the second letter of the code: 1 for ZPIZZA, 2 for ZBEB, as
        // the lines were entered above.
        ASSERT_TRUE(s.TTablaOriginal.FindKey({QLatin1String(codigo), codigo[1] == 'P' ? 1 : 2}));
        s.BtAsignaClick();
        s.BitImpCtaClick();
        s.BitCbrCmoClick();
        ASSERT_EQ(Parametro24, QStringLiteral("1")) << codigo;
    }
    EXPECT_EQ(LineasMesa(), 0);
    QStringList totales;
    double cobrado = 0;
    TTable c;
    AbreTabla(&c, QStringLiteral("CierCmd"), PathDatos, 0);
    c.SetIndexFieldNames(QStringLiteral("Salon;Numero;NCierre"));
    // Gives only the two leading fields, so the range covers the table's closes in NCierre order,
    // the first part paid coming first.
    c.SetRange({SalonActual, MesaActual});
    for (c.First(); !c.Eof(); c.Next()) {
        totales << c.FieldByName(QStringLiteral("Total")).AsString() + u'/' +
                       c.FieldByName(QStringLiteral("DesctoPesos")).AsString();
        cobrado += NumeroTexto(c.FieldByName(QStringLiteral("Total")).AsString(), 0);
    }
    EXPECT_EQ(totales, (QStringList{QStringLiteral("10800/1200"), QStringLiteral("7200/800")}));
    EXPECT_EQ(cobrado, 18000);
    EXPECT_EQ(Caja("Descuento"), QStringLiteral("2000"));
}

// A sale charged at its close is paid: paying it again from the review of
// issued orders is refused and the register counts it once.
TEST_F(PruebaPagoPub, UnaVentaCobradaAlCerrarNoSePagaDosVeces)
{
    VentaDirecta(10000);
    // VentaDirecta has just set type "1", so this has to follow it to turn the sale into a
    // delivery. Its folio then comes from another series, 20, and its close goes to CierCmdDlvry.
    TipoVentaPago = QStringLiteral("2");
    auto f = Abre();
    f->BitBtnEnterClick();
    f->BitBoletaClick();
    ASSERT_TRUE(f->isHidden());
    EXPECT_EQ(Caja("VentaDia"), QStringLiteral("10000"));
    const QVariantList llave{QStringLiteral("00000020"), QDate(2024, 3, 7)};
    EXPECT_EQ(Campo(QStringLiteral("CierCmdDlvry"), QStringLiteral("Folio;Fecha"), llave, QStringLiteral("Pagado")),
              QStringLiteral("10000"));

    // Describes a second payment for the same delivery, found by type, folio and date. The date is
    // text in day/month/year form, while the table lookup above uses a QDate.
    PagoVentaCerrada pago;
    pago.tipoVenta = QStringLiteral("2");
    pago.folio = QStringLiteral("00000020");
    pago.fecha = QStringLiteral("07/03/2024");
    pago.fPago = QStringLiteral("01:10000:");
    pago.montoPagado = 10000;
    // Written out and not as EXPECT_THROW because the message is checked too. Returning normally
    // counts as a failure.
    try {
        PagaVentaCerrada(pago);
        ADD_FAILURE() << "la venta se pago dos veces";
    } catch (const ECierreVenta& e) {
        EXPECT_EQ(e.Mensaje(), QStringLiteral("La delivery folio 00000020 ya fue pagada."));
    }
    EXPECT_EQ(Caja("VentaDia"), QStringLiteral("10000"));
}


// The payment screen records, when the sale is charged, what it shows then:
// whatever the order of amount, tip and payment form, the amount tendered
// goes to the register's day (VentaDia), the change back out (Credito), and
// the form's running total and the sale's payment text hold what the drawer
// keeps.
TEST_F(PruebaPagoPub, LoQueLaPantallaMuestraAlCobrarEsLoQueSeGraba)
{
    // Sends a real key press to the entry field, so the form's own key handling runs; the other
    // tests mostly call the handlers directly.
    const auto Enter = [](TFPagoPub& f) { QTest::keyClick(f.EdClave, Qt::Key_Return); };
    // A case is a kind of sale plus the steps taken on the screen. The figures obey one rule:
    // tendido - credito = kept, for example 8000 - 1500 = 6500.
    struct Caso {
        const char* nombre;
        bool mesa;
        int precio;
        double propina;   // PorcentajePropina
        std::function<void(TFPagoPub&)> pasos;
        const char* pagado;
        const char* vuelto;
        double tendido;    // Caja.VentaDia
        double credito;    // Caja.Credito
        int kept;          // what the sale and the register keep
    };
    // Choosing cash puts the amount due back in the entry, so 30000 typed before it is discarded
    // and 22800 is paid with no change. An amount typed after it counts: 8000 on 6500 gives 1500
    // back. In the first case the 10 % tip on 1900 is taken off, so exactly 1900 is charged.
    const Caso casos[] = {
        {"quita la propina y Enter", true, 1900, 10,
         [&](TFPagoPub& f) {
             f.BitQuitaProp->click();
             Enter(f);
         },
         "1.900", "0", 1900, 0, 1900},
        {"monto tecleado antes de Efectivo", false, 22800, 0,
         [&](TFPagoPub& f) {
             QTest::keyClicks(f.EdClave, QStringLiteral("30000"));
             f.BitEfectivo->click();
             Enter(f);
         },
         "22.800", "0", 22800, 0, 22800},
        {"Efectivo y luego el monto", false, 6500, 0,
         [&](TFPagoPub& f) {
             f.BitEfectivo->click();
             QTest::keyClicks(f.EdClave, QStringLiteral("8000"));
             Enter(f);
         },
         "8.000", "1.500", 8000, 1500, 6500},
        {"un digito suelto antes de Efectivo", false, 6500, 0,
         [&](TFPagoPub& f) {
             QTest::keyClicks(f.EdClave, QStringLiteral("7"));
             f.BitEfectivo->click();
             // The amount due shown after the form is chosen is selected:
             // typing replaces it.
             EXPECT_EQ(f.EdClave->selectedText(), QStringLiteral("6500"));
             QTest::keyClicks(f.EdClave, QStringLiteral("8000"));
             Enter(f);
         },
         "8.000", "1.500", 8000, 1500, 6500},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The cases share one database and one register row, so its running amounts are set to
        // zero to leave only the current sale in them.
        Fila(QStringLiteral("Caja"), {QStringLiteral("Caja;Fecha;Hora"), {QStringLiteral("3")}},
             {{"DebitoEfe", 0}, {"Credito", 0}, {"VentaDia", 0}});
        PorcentajePropina = c.propina;
        if (c.mesa) {
            TipoVentaPago = QStringLiteral("3");
            DataSetInforme = nullptr;
            // The table carries the folio of its close, which must be the same one that FolioVenta
            // holds.
            Mesa({{"Abierta", "1"}, {"FolioCierre", "00000077"}});
            FolioVenta = QStringLiteral("00000077");
            Linea(QStringLiteral("ZLOMO"), 1, QStringLiteral("1"), c.precio);
            Parametro25 = QString::number(c.precio);
        } else {
            // Closes the previous sale's table before VentaDirecta opens a new one on the same
            // object.
            if (venta_.Active())
                venta_.Close();
            VentaDirecta(c.precio);
        }
        auto f = Abre();
        c.pasos(*f);
        EXPECT_EQ(f->stPagado->text(), QLatin1String(c.pagado));
        EXPECT_EQ(f->StVuelto->text(), QLatin1String(c.vuelto));
        f->BitBoleta->click();
        // Stops the case if the close was refused and prints the messages shown, which give the
        // reason.
        ASSERT_TRUE(f->isHidden()) << Mensajes::TextosMostrados().join(u'|').toStdString();

        EXPECT_EQ(NumeroTexto(Caja("VentaDia"), 0), c.tendido);
        EXPECT_EQ(NumeroTexto(Caja("Credito"), 0), c.credito);
        EXPECT_EQ(NumeroTexto(Caja("VentaDia"), 0) - NumeroTexto(Caja("Credito"), 0), c.kept);
        // The register's running cash is what the drawer keeps: a close
        // without a count declares it.
        EXPECT_EQ(NumeroTexto(Caja("DebitoEfe"), 0), c.kept);
        const QString fPago = QStringLiteral("01:%1:02:0:03:0:04:0:09:0:13:0:14:0:15:0:").arg(c.kept);
        if (c.mesa) {
            // The tip taken off is neither charged nor stored.
            EXPECT_EQ(Cierre("Propina"), QStringLiteral("0"));
            EXPECT_EQ(Cierre("FPago"), fPago);
            EXPECT_EQ(Cierre("Total"), QString::number(c.kept));
        } else {
            // Read after the close, when FolioVenta holds the folio given to this sale.
            const QVariantList llave{FolioVenta, QDate(2024, 3, 7)};
            EXPECT_EQ(Campo(QStringLiteral("CierCmdVtaD"), QStringLiteral("Folio;Fecha"), llave, QStringLiteral("FPago")),
                      fPago);
            EXPECT_EQ(Campo(QStringLiteral("CierCmdVtaD"), QStringLiteral("Folio;Fecha"), llave, QStringLiteral("Total")),
                      QString::number(c.kept));
        }
    }
    // The register close expects in cash what the sales kept.
    EXPECT_EQ(VentasCajaDia(QStringLiteral("3"), QDate(2024, 3, 7)).formas[FcEfectivo], 1900 + 22800 + 6500 + 6500);
}

// A set menu whose component was swapped for a dearer one carries the
// difference on its "(+)" line (price and Total 0): the customer is charged
// it, and the closed sale, the document and the register close hold it too.
TEST_F(PruebaPagoPub, LaDiferenciaDeCambioDeMenuQuedaEnLaVentaCerrada)
{
    // Inserts the same two lines into either kind of order table. The shared fields go in first
    // and the line's own after them, so a field present in both ends with the line's value.
    const auto Lineas = [](TTable& t, const std::map<QString, QVariant>& comunes) {
        const std::map<QString, QVariant> filas[] = {
            {{"Secuencia", 1}, {"Codigo", "ZMENU"}, {"CodOriginal", "ZMENU"}, {"Descrip", "Menu del dia"},
             {"Cantidad", "1"}, {"Precio", "9880"}, {"Total", "9880"}, {"Menu", "1"}, {"CabMenu", "1"}},
            {{"Secuencia", 2}, {"Codigo", "ZPOSTRE"}, {"CodOriginal", "ZPOSTRE"}, {"Descrip", "(+) Torta"},
             {"Cantidad", "1"}, {"Precio", "0"}, {"Total", "0"}, {"DifereCam", "1296"}, {"Menu", "1"},
             {"CodMenu", "ZMENU"}},
        };
        for (const auto& fila : filas) {
            t.Insert();
            for (const auto& [campo, valor] : comunes)
                t.FieldByName(campo).SetValue(valor);
            for (const auto& [campo, valor] : fila)
                t.FieldByName(campo).SetValue(valor);
            t.Post();
        }
    };
    // Charges whatever order the globals point to. A failed ASSERT_TRUE in here leaves only this
    // lambda, and the checks after the call still run.
    const auto Cobra = [] {
        Parametro25 = QStringLiteral("11176");   // 9880 + 1296, as the order screens sum it
        auto f = Abre();
        EXPECT_EQ(f->stApago->text(), QStringLiteral("11.176"));
        QTest::keyClick(f->EdClave, Qt::Key_Return);
        f->BitBoleta->click();
        ASSERT_TRUE(f->isHidden());
    };

    {
        // The table object is confined to this block, so it is gone before the payment screen
        // reads the order.
        TTable comanda;
        AbreTabla(&comanda, QStringLiteral("Comanda"), PathDatos, 0);
        Lineas(comanda, {{"Salon", SalonActual}, {"Numero", MesaActual}, {"TipoVenta", "3"}, {"NCierre", 1}});
    }
    Cobra();
    // Adding up the lines' Total alone would give 9880; the expected 11176 shows that DifereCam is
    // counted in.
    EXPECT_EQ(Cierre("TotNeto"), QStringLiteral("11176"));
    EXPECT_EQ(Cierre("Total"), QStringLiteral("11176"));
    EXPECT_EQ(Documento(QStringLiteral("00001234"), "Total"), QStringLiteral("11176"));

    // Second round: the same lines as a counter sale, read from venta_ through DataSetInforme and
    // no longer from the table's order.
    AbreTabla(&venta_, GeneraTempPlato({}, PathTemporal), PathTemporal, 0);
    Lineas(venta_, {{"Loaded", "2"}});
    TipoVentaPago = QStringLiteral("1");
    DataSetInforme = &venta_;
    Cobra();
    const QVariantList llave{QStringLiteral("00000012"), QDate(2024, 3, 7)};
    EXPECT_EQ(Campo(QStringLiteral("CierCmdVtaD"), QStringLiteral("Folio;Fecha"), llave, QStringLiteral("TotNeto")),
              QStringLiteral("11176"));
    EXPECT_EQ(Campo(QStringLiteral("CierCmdVtaD"), QStringLiteral("Folio;Fecha"), llave, QStringLiteral("Total")),
              QStringLiteral("11176"));

    const VentasCaja v = VentasCajaDia(QStringLiteral("3"), QDate(2024, 3, 7));
    // The table sale counts as servir and the counter sale as llevar; cash is the sum of both,
    // 22352.
    EXPECT_EQ(v.servir, 11176);
    EXPECT_EQ(v.llevar, 11176);
    EXPECT_EQ(v.formas[FcEfectivo], 2 * 11176);
}

// A receipt cancelled after its sale ("Anula documento Ventas"): the recipe's
// articles are back at their stock with the kardex rows that say so, and the
// register close counts the sale neither as sold nor as cash due.
TEST_F(PruebaPagoPub, AnularLaBoletaDevuelveElStockYLaSacaDelCierreDeCaja)
{
    Fila(QStringLiteral("ICompuesto"), {QStringLiteral("Codigo"), {QStringLiteral("ZCAFE")}},
         {{"Codigo", "ZCAFE"}, {"Nombre", "Cafe"}, {"Tipo", "R"}, {"Precio", 6500}});
    // The recipe uses 15 units of ZGRANO per ZCAFE, so one sale takes the stock from 1000 to 985
    // and cancelling it brings back 1000.
    Fila(QStringLiteral("DCompuesto"), {QStringLiteral("Codigo;CodArt"), {QStringLiteral("ZCAFE"), QStringLiteral("ZGRANO")}},
         {{"Codigo", "ZCAFE"}, {"CodArt", "ZGRANO"}, {"Cantidad", 15}});
    Fila(QStringLiteral("Inventario"), {QStringLiteral("Codigo"), {QStringLiteral("ZGRANO")}},
         {{"Codigo", "ZGRANO"}, {"Nombre", "Grano de cafe"}, {"EquivDet", 1000}, {"FactorCnv", 1000}});
    const auto Stock = [] {
        return Campo(QStringLiteral("Inventario"), QStringLiteral("Codigo"), {QStringLiteral("ZGRANO")},
                     QStringLiteral("EquivDet"))
            .toDouble();
    };
    // Counts the article's stock movements and adds up their SaldoUnid. A sale and its return must
    // cancel out, so the sum goes back to zero while the rows remain as a record.
    const auto Kardex = [] {
        TTable k;
        AbreTabla(&k, QStringLiteral("Kardex"), PathDatos, 0);
        int filas = 0;
        double saldo = 0;
        for (k.First(); !k.Eof(); k.Next()) {
            if (k.FieldByName(QStringLiteral("Codigo")).AsString() != u"ZGRANO")
                continue;
            ++filas;
            saldo += k.FieldByName(QStringLiteral("SaldoUnid")).AsFloat();
        }
        return std::pair{filas, saldo};
    };
    const QDate dia(2024, 3, 7);
    Parametro5 = QStringLiteral("Ventas");

    struct Caso {
        const char* tipo;
        const char* boleta;
    };
    int ventas = 0;
    // A delivery keeps each line's code as ordered: its commented line gives
    // back the product's stock all the same.
    for (const Caso& c : {Caso{"1", "1234"}, Caso{"3", "1235"}, Caso{"2", "1236"}}) {
        // One sale per type: counter, table, delivery. They run on the same data, so receipts
        // number 1234 to 1236 and a stock error in one pass would show in the next.
        SCOPED_TRACE(c.tipo);
        if (QLatin1String(c.tipo) == u"3") {
            TipoVentaPago = QStringLiteral("3");
            FolioVenta = QStringLiteral("00000077");
            DataSetInforme = nullptr;
            Linea(QStringLiteral("ZCAFE"), 1, QStringLiteral("1"), 6500);
            Parametro25 = QStringLiteral("6500");
        } else {
            // The delivery's line carries the code with its comment mark, which has no recipe
            // under that name here; the stock must still move as for ZCAFE.
            VentaDirecta(6500, c.tipo, QLatin1String(c.tipo) == u"2" ? "ZCAFEC/0" : "ZCAFE");
        }
        auto f = Abre();
        QTest::keyClick(f->EdClave, Qt::Key_Return);
        f->BitBoleta->click();
        ASSERT_TRUE(f->isHidden()) << Mensajes::TextosMostrados().join(u'|').toStdString();
        EXPECT_DOUBLE_EQ(Stock(), 985);
        VentasCaja v = VentasCajaDia(QStringLiteral("3"), dia);
        EXPECT_EQ(v.Total(), 6500);
        EXPECT_EQ(v.formas[FcEfectivo], 6500);

        TFAnulaDoctos anula(nullptr);
        anula.show();
        anula.RbBoleta->setChecked(true);
        QTest::keyClicks(anula.EdNumdoc, QLatin1String(c.boleta));
        anula.BitBuscar->click();
        // click() does nothing on a disabled button, so the test stops here if the receipt was not
        // found.
        ASSERT_TRUE(anula.BitAcepta->isEnabled());
        anula.BitAcepta->click();
        EXPECT_EQ(Mensajes::TextosMostrados().last(), QStringLiteral("Documento Anulado. . ."));
        EXPECT_EQ(Documento(RellenaCeros(QLatin1String(c.boleta), 8), "Estado"), QStringLiteral("A"));

        ++ventas;
        EXPECT_DOUBLE_EQ(Stock(), 1000);
        const auto [filas, saldo] = Kardex();
        // The rows of earlier passes stay, so after the third sale there are six.
        EXPECT_EQ(filas, 2 * ventas);   // the sale's exit and its return
        EXPECT_NEAR(saldo, 0, 1e-9);
        v = VentasCajaDia(QStringLiteral("3"), dia);
        // The day's earlier sales have been cancelled too, so both totals are zero and not merely
        // smaller.
        EXPECT_EQ(v.Total(), 0);
        EXPECT_EQ(v.formas[FcEfectivo], 0);

        // Cancelled once: searched again it cannot be cancelled, nor its
        // stock given back twice.
        TFAnulaDoctos otra(nullptr);
        // A new form makes the search read the stored document again, now in state "A", without
        // relying on what the first form remembers.
        otra.show();
        otra.RbBoleta->setChecked(true);
        QTest::keyClicks(otra.EdNumdoc, QLatin1String(c.boleta));
        otra.BitBuscar->click();
        EXPECT_FALSE(otra.BitAcepta->isEnabled());
        EXPECT_DOUBLE_EQ(Stock(), 1000);
    }
}


}  // namespace
