/*
 * Runs the customer and supplier account reports over seeded tables and checks both their totals
 * and the text they print. The reports take no arguments: party, period, branch and mode come from
 * global slots such as Parametro1, Parametro14 and ModoLlamada, so each test sets these just
 * before it builds a report. Some tests build the report directly, while others go through the
 * selection dialogs and capture the preview they open. The last tests start from the account
 * screens, which print a payment voucher as raw text and the statement as a preview.
 */
#include "accounts/comandoscuentas.h"
#include "accounts/ctacte.h"
#include "accounts/informescuentas.h"
#include "accounts/tfmntctascorrientes.h"
#include "accounts/tfselectclie.h"
#include "cash/comandoscaja.h"
#include "core/comandos.h"
#include "core/comandosmenu.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "platform/reporte_vista.h"
#include "prueba_cuentas.h"
#include "reports/tfseleccionfechas.h"
#include "support/fecha_trabajo_prueba.h"
#include "support/pdf_prueba.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>

namespace {

const QDate kHoyInf(2025, 3, 10);

class InformesCuentas : public PruebaCuentas {
protected:
    void SetUp() override
    {
        PruebaCuentas::SetUp();
        RelojVenta::FijaHoy([] { return kHoyInf; });
        NombreEmpresa = "RESTAURANT DEMO";
        for (const char* t : {"Facturas", "Doctos", "Locales"})
            Vacia(t);
        // The credit days matter only to the tolerance mode, which adds them to each due date;
        // supplier 900 gets 30 for those cases.
        Parte("Clientes", "111", "", "CLIENTE UNO", {{"Direccion1", "CALLE 1"}, {"Ciudad", "SANTIAGO"}, {"DiasCredit", "10"}});
        Parte("Clientes", "222", "", "CLIENTE DOS");
        Parte("Proveedor", "900", "", "PROVEEDOR NUEVE", {{"DiasCredit", "30"}});
        // These slots change which documents a report picks (advances, tolerance and branch), so a
        // value left by an earlier test would alter the totals.
        Parametro29.clear();
        Parametro17.clear();
        Parametro14.clear();
    }

    static void Doc(const char* tipo, const char* rut, const char* numero, const QDate& emision, const QDate& vence,
                    double total, double pagado, const char* clase = "CLI", const char* estado = "", const char* local = "")
    {
        // The balance is derived here and may go negative: a total of 50 with 60 paid stores -10,
        // a case the reports treat in different ways.
        Fila("Facturas", "TipoDoc;Rut;CodAux;Numero", {tipo, rut, "", numero},
             {{"TipoDoc", tipo}, {"Rut", rut}, {"CodAux", ""}, {"Numero", numero}, {"FechaEmi", emision},
              {"FechaVct", vence}, {"Total", total}, {"Pagado", pagado}, {"Saldo", total - pagado},
              {"ClienProve", clase}, {"Estado", estado}, {"Local", local}});
    }
    static void Pago(const char* rut, const char* tipo, const char* docIni, const char* docPago, const char* nDocPago,
                     double monto, const char* estado = "001", const char* clase = "CLI", const char* ubi = "001")
    {
        // DocPago and NDocPago name the invoice being settled, while TipoDoc and DocIni identify
        // the payment itself. Nothing here touches the invoice, so a test that wants matching
        // figures must also give the paid amount to Doc.
        Fila("Doctos", "Rut;CodAux;TipoDoc;DocIni", {rut, "", tipo, docIni},
             {{"Rut", rut}, {"CodAux", ""}, {"TipoDoc", tipo}, {"DocIni", docIni}, {"DocPago", docPago},
              {"NDocPago", nDocPago}, {"Monto", monto}, {"Estado", estado}, {"ClienProv", clase}, {"Ubifis", ubi},
              {"FecEmi", kHoyInf}, {"FecVct", kHoyInf.addDays(30)}});
    }
    static void Parametros(const char* tipo, const char* rut)
    {
        Parametro3 = tipo;
        Parametro1 = rut;
        Parametro4.clear();
    }
    QString Pdf(InformeCuenta& i, const QString& nombre)
    {
        const QString pdf = DirTemporal() + "/" + nombre + ".pdf";
        i.QR.GuardaPdf(pdf);
        return TextoPdf(pdf);
    }
    // The preview a command or dialog opened, as text.
    QString PdfDeVista(const std::function<void()>& abre)
    {
        const QString pdf = DirTemporal() + "/vista.pdf";
        // Removing the old file keeps an earlier preview from passing as the new one. If the call
        // opens no preview, the result is an empty string.
        QFile::remove(pdf);
        // The script is registered before the call because the preview runs inside it; saving the
        // pages is all the script does.
        Formas::Guion<VistaPreviaReporte>([pdf](VistaPreviaReporte& v) { v.Paginas().GuardaPdf(pdf); });
        abre();
        return QFile::exists(pdf) ? TextoPdf(pdf) : QString();
    }
};

TEST_F(InformesCuentas, ElEstadoDeCuentaMuestraPagosYElSaldoCorrido)
{
    // Only some of these documents reach the statement: the invoice and the credit note do, while
    // the AVT, the BOL and the invoice in state "A" stay out.
    Doc("FAC", "111", "00000001", QDate(2025, 1, 5), QDate(2025, 2, 5), 1000, 300);
    Doc("NCR", "111", "00000002", QDate(2025, 1, 20), QDate(2025, 1, 20), 200, 0);
    Doc("AVT", "111", "00000003", QDate(2025, 1, 8), QDate(2025, 1, 8), 50, 0);
    Doc("BOL", "111", "00000004", QDate(2025, 1, 8), QDate(2025, 1, 8), 70, 70);
    Doc("FAC", "111", "00000005", QDate(2025, 1, 9), QDate(2025, 1, 9), 999, 0, "CLI", "A");
    Pago("111", "02", "00000500", "FAC", "00000001", 300);
    Pago("111", "02", "00000501", "FAC", "1", 77);   // another spelling of the number: not this invoice's
    Parametros("Cliente", "111");

    TFCliEstCuenta e;
    // The three lines are the invoice, its payment and the credit note. Charges are 1000 + 200 =
    // 1200, and the only credit is the payment of 300.
    EXPECT_EQ(e.Resumen().lineas, 3);
    EXPECT_EQ(e.Resumen().cargos, 1200);
    EXPECT_EQ(e.Resumen().abonos, 300);
    EXPECT_EQ(e.Resumen().adeudado, 700);   // the running balance, not the credit note's minus
    EXPECT_EQ(e.Resumen().primera, QDate(2025, 1, 5));
    EXPECT_EQ(e.Resumen().ultima, QDate(2025, 1, 20));
    const QString t = Pdf(e, "estado");
    EXPECT_TRUE(t.contains("Estado de Cuenta Clientes")) << t.toStdString();
    EXPECT_TRUE(t.contains("CLIENTE UNO"));
    EXPECT_TRUE(t.contains(QRegularExpression("Monto adeudado a la fecha: +700\\b")));
    EXPECT_TRUE(t.contains(QRegularExpression("Monto pagado a la fecha: +300\\b")));
    EXPECT_TRUE(t.contains(QRegularExpression("Primera compra: +05/01/2025")));
    // The invoice prints as if unpaid, with 0 paid and its full 1.000 open; the payment line below
    // it then takes off 300 and brings the balance to 700. Leading zeros are dropped from the
    // invoice number but kept in the payment's.
    EXPECT_TRUE(t.contains(QRegularExpression("FAC +05/01/2025 +05/02/2025 +1 +1.000 +1.000 +0 +1.000")));
    EXPECT_TRUE(t.contains(QRegularExpression("\\n *02 +00000500 .*300 +700")));
    EXPECT_TRUE(t.contains(QRegularExpression("NCR +20/01/2025 .* +200 +0 +-200")));
    EXPECT_TRUE(t.contains(QRegularExpression("Total Cuenta\\.\\.\\. .*1.200 +300 +700")));
    EXPECT_FALSE(t.contains("00000501"));

    // The slot has three settings: empty lists invoices and credit notes, "AVT" lists the advances
    // alone, and "AVT2" lists both. It is read when the report is built, hence a new object for
    // each value.
    Parametro29 = "AVT";
    TFCliEstCuenta avt;
    EXPECT_EQ(avt.Resumen().lineas, 1);
    EXPECT_EQ(avt.Resumen().cargos, 50);
    Parametro29 = "AVT2";
    TFCliEstCuenta todos;
    EXPECT_EQ(todos.Resumen().lineas, 4);
    // The 700 from before plus the advance of 50.
    EXPECT_EQ(todos.Resumen().adeudado, 750);

    // A party that is not on file still prints its documents.
    Parametros("Proveedor", "777");
    Doc("FAC", "777", "00000009", QDate(1999, 5, 5), QDate(1999, 6, 5), 10, 0, "PRO");
    TFCliEstCuenta prov;
    EXPECT_EQ(prov.Resumen().lineas, 1);
    // The latest purchase date has a floor of 01/01/2000, so a party whose only document is from
    // 1999 shows the floor and not its real date.
    EXPECT_EQ(prov.Resumen().ultima, QDate(2000, 1, 1));
    const QString tp = Pdf(prov, "estadoprov");
    EXPECT_TRUE(tp.contains("Estado de Cuenta Proveedores")) << tp.toStdString();
    EXPECT_TRUE(tp.contains("** No encontrado **"));
    EXPECT_TRUE(tp.contains(QRegularExpression("Ultima Compra: +01/01/2000")));
}

TEST_F(InformesCuentas, SaldosAbiertosVencimientosYDocumentosDePago)
{
    Doc("FAC", "900", "00000001", QDate(2025, 1, 1), QDate(2025, 2, 1), 100, 100, "PRO");   // paid
    Doc("FAC", "900", "00000002", QDate(2025, 1, 2), QDate(2025, 2, 20), 300, 100, "PRO");  // due in range
    Doc("FAC", "900", "00000003", QDate(2025, 1, 3), QDate(2025, 2, 1), 50, 60, "PRO");     // negative
    Doc("FAC", "900", "00000004", QDate(2025, 1, 4), QDate(2025, 2, 1), 400, 0, "PRO");     // due before, +30 days in
    Parametros("Proveedor", "900");
    TFCtasPorCobrar saldos;
    // Only positive balances count: the paid invoice and the one at -10 drop out, leaving 200 +
    // 400 = 600.
    EXPECT_EQ(saldos.Resumen().lineas, 2);
    EXPECT_EQ(saldos.Resumen().adeudado, 600);
    const QString ts = Pdf(saldos, "saldos");
    EXPECT_TRUE(ts.contains("Estado de Cuentas x Pagar")) << ts.toStdString();
    EXPECT_TRUE(ts.contains(QRegularExpression("FAC +02/01/2025 +20/02/2025 +2 +300 +100 +200")));

    // Without tolerance the stored due date decides, and only the invoice due on 20/02 falls
    // inside this period.
    Parametro5 = "15/02/2025";
    Parametro6 = "28/02/2025";
    TFCtasPorVencer vencer;
    EXPECT_EQ(vencer.Resumen().lineas, 1);
    EXPECT_EQ(vencer.Resumen().adeudado, 200);
    // Tolerance adds the supplier's 30 credit days before comparing. The invoice due on 20/02
    // moves to 22/03 and out of the period, so only the 400 remains, and the shifted date is also
    // the one printed.
    Parametro17 = "TOLERANCIA";
    Parametro5 = "01/03/2025";
    Parametro6 = "05/03/2025";
    TFCtasPorVencer tolerancia;   // due 01/02 + 30 days = 03/03
    EXPECT_EQ(tolerancia.Resumen().lineas, 1);
    EXPECT_EQ(tolerancia.Resumen().adeudado, 400);
    const QString tt = Pdf(tolerancia, "tolerancia");
    EXPECT_TRUE(tt.contains(QRegularExpression("Desde: 01/03/2025 +Hasta: 05/03/2025"))) << tt.toStdString();
    EXPECT_TRUE(tt.contains(QRegularExpression("FAC +04/01/2025 +03/03/2025 +4 +400")));
    // A period whose ends are reversed is not swapped; it simply matches nothing.
    Parametro5 = "05/03/2025";
    Parametro6 = "01/03/2025";
    EXPECT_EQ(TFCtasPorVencer().Resumen().lineas, 0);

    Fila("Estados", "Codigo", {"001"}, {{"Codigo", "001"}, {"Nombre", "EN CARTERA"}});
    Fila("Ubicacion", "Codigo", {"001"}, {{"Codigo", "001"}, {"Nombre", "OFICINA"}});
    // Kinds EFE and LCR and the document in state "A" are left out, so the total is 40 + 50 + 60 =
    // 150.
    Pago("111", "EFE", "00000001", "FAC", "00000001", 10);
    Pago("111", "LCR", "00000002", "FAC", "00000001", 20);
    Pago("111", "02", "00000003", "FAC", "00000001", 30, "A");
    Pago("111", "03", "00000004", "FAC", "00000001", 40);
    Pago("111", "02", "00000005", "FAC", "00000001", 50);
    Pago("111", "02", "00000006", "FAC", "00000001", 60, "003");
    Parametros("Cliente", "111");
    TituloInforme = "Estado y Ubicacion de Documentos de Pago";
    TFQrDoctosPago pagos;
    EXPECT_EQ(pagos.Resumen().lineas, 3);
    EXPECT_EQ(pagos.Resumen().saldos, 150);
    QStringList orden;
    // The walk has no First, so it relies on the report leaving its data on the first row. The PDF
    // made afterwards still prints that row, which means printing rewinds the table by itself.
    for (TTable& d = pagos.Datos(); !d.Eof(); d.Next())
        orden << d.FieldByName("NDocto").AsString();
    // Rows are ordered by kind and then by number, so 00000004 of kind 03 comes after both
    // documents of kind 02.
    EXPECT_EQ(orden, (QStringList{"00000005", "00000006", "00000004"}));
    const QString tpago = Pdf(pagos, "pagos");
    EXPECT_TRUE(tpago.contains(QRegularExpression("02 +00000005 .*50 +EN CARTERA +OFICINA"))) << tpago.toStdString();
}

TEST_F(InformesCuentas, LosInformesDeTodasLasCuentasLeenSoloSuPeriodo)
{
    // Commands must be registered before the menu or the date selector can answer for them.
    RegistraComandosCaja();
    RegistraComandosCuentas();
    Doc("FAC", "111", "00000010", QDate(2025, 2, 1), QDate(2025, 3, 1), 1000, 400);   // on the from date
    Doc("FAC", "222", "00000011", QDate(2025, 2, 28), QDate(2025, 3, 30), 500, 0);    // on the to date
    Doc("FAC", "111", "00000012", QDate(2025, 1, 31), QDate(2025, 3, 1), 700, 0);     // before
    Doc("FAC", "111", "00000013", QDate(2025, 3, 1), QDate(2025, 3, 1), 800, 0);      // after
    Doc("NCR", "222", "00000014", QDate(2025, 2, 10), QDate(2025, 2, 10), 90, 0);
    Doc("BOL", "111", "00000015", QDate(2025, 2, 10), QDate(2025, 2, 10), 60, 0);
    Doc("FAC", "900", "00000016", QDate(2025, 2, 10), QDate(2025, 2, 10), 30, 0, "PRO");
    Doc("AVT", "111", "00000017", QDate(2025, 2, 11), QDate(2025, 2, 11), 40, 0);
    EXPECT_TRUE(ComandosMenu::Disponible("EstadoGeneral2"));
    EXPECT_TRUE(ComandosMenu::Disponible("EstadoGeneral3"));
    EXPECT_TRUE(ComandosMenu::Disponible("EstadoGeneral4"));
    for (const char* k : {"EstadoCtaAllCli", "CtasAllPorCobrar", "CtasAllCLIVencer"})
        EXPECT_TRUE(TFSeleccionFechas::Atiende(k)) << k;

    auto porFechas = [this](const char* modo, const char* desde, const char* hasta) {
        // ModoLlamada is what decides which report opens once the selector is accepted.
        ModoLlamada = modo;
        // A stale branch is planted on purpose; if it survived, the receivables would be limited
        // to branch 99. The check after the second report confirms that it was cleared.
        Parametro14 = "99";   // the selector chooses no branch
        return PdfDeVista([&] {
            // This script plays the selector, while PdfDeVista has already registered the one for
            // the preview that opens after it.
            Formas::Guion<TFSeleccionFechas>([&](TFSeleccionFechas& s) {
                EXPECT_FALSE(s.EdCajero->isVisibleTo(&s));
                s.EdFecDesde->setText(desde);
                s.EdFecHasta->setText(hasta);
                s.BitAcepta->click();
            });
            MuestraForma<TFSeleccionFechas>();
        });
    };
    // Both ends of the period are included: the invoices of 01/02 and 28/02 are listed, those of
    // 31/01 and 01/03 are not.
    const QString e = porFechas("EstadoCtaAllCli", "01/02/2025", "28/02/2025");
    EXPECT_TRUE(e.contains("Estado de Cuenta Clientes")) << e.toStdString();
    EXPECT_EQ(TituloInforme, "Estado de Cuentas");
    EXPECT_TRUE(e.contains(QRegularExpression("CLIENTE UNO +FAC +01/02/2025 +01/03/2025 +10 +1.000 +400 +600")));
    EXPECT_TRUE(e.contains(QRegularExpression("CLIENTE DOS +FAC +28/02/2025 .* +11 +500 +0 +500")));
    // A credit note goes in the credit column here and lowers the balance, unlike the single party
    // statement, which prints its amount as a charge.
    EXPECT_TRUE(e.contains(QRegularExpression("CLIENTE DOS +NCR +10/02/2025 .* +14 +0 +90 +-90")));
    EXPECT_TRUE(e.contains(QRegularExpression("AVT +11/02/2025")));
    // These are plain searches over the whole text, so the seeded amounts 700 and 800 must not
    // turn up by chance inside any other figure.
    for (const char* fuera : {"700", "800", "BOL", "PROVEEDOR"})
        EXPECT_FALSE(e.contains(fuera)) << fuera;
    // Grouped by kind: AVT, FAC, NCR.
    EXPECT_LT(e.indexOf("AVT "), e.indexOf("FAC "));
    EXPECT_LT(e.indexOf("FAC "), e.indexOf("NCR "));
    // 600 + 500 + 40 for the advance, less 90 for the credit note, gives 1050.
    EXPECT_TRUE(e.contains(QRegularExpression("Monto adeudado a la fecha: +1.050")));

    const QString c = porFechas("CtasAllPorCobrar", "01/02/2025", "28/02/2025");
    EXPECT_EQ(Parametro14, "");
    EXPECT_TRUE(c.contains("Estado de Cuentas por Cobrar")) << c.toStdString();
    EXPECT_TRUE(c.contains("** Todos los Locales **"));
    EXPECT_TRUE(c.contains(QRegularExpression("CLIENTE UNO +FAC .* +10 +1.000 +400 +600")));
    // Receivables leave out credit notes and advances alike: 600 + 500 = 1100.
    EXPECT_TRUE(c.contains(QRegularExpression("Monto adeudado a la fecha: +1.100")));
    EXPECT_FALSE(c.contains("NCR"));

    // This mode selects by due date instead of issue date, and the PRO in its name limits it to
    // suppliers. No tolerance is set, so the stored due date is the one printed.
    const QString v = porFechas("CtasAllPROVencer", "01/02/2025", "28/02/2025");
    EXPECT_TRUE(v.contains("Estado de Cuentas por Vencer")) << v.toStdString();
    EXPECT_TRUE(v.contains("( Proveedores )"));
    EXPECT_TRUE(v.contains(QRegularExpression("PROVEEDOR NUEVE +FAC +10/02/2025 +10/02/2025 +16 +30")));
    EXPECT_FALSE(v.contains("CLIENTE"));
}

TEST_F(InformesCuentas, SaldosDeUnLocalYVencimientosConTolerancia)
{
    Fila("Locales", "Codigo", {"L1"}, {{"Codigo", "L1"}, {"Nombre", "LOCAL CENTRO"}});
    Doc("FAC", "111", "00000020", QDate(2025, 2, 5), QDate(2025, 2, 5), 100, 0, "CLI", "", "L1");
    Doc("FAC", "222", "00000021", QDate(2025, 2, 6), QDate(2025, 2, 6), 200, 0, "CLI", "", "L2");
    Doc("FAC", "222", "00000022", QDate(2025, 2, 7), QDate(2025, 2, 7), 200, 250, "CLI", "", "L1");   // negative: listed
    ModoLlamada = "CtasAllPorCobrar";
    Parametro1 = "01/02/2025";
    Parametro2 = "28/02/2025";
    Parametro14 = "L1";
    TFCtasAllPorCobrar local;
    // The two documents of L1 add up to 100 + (200 - 250) = 50. The negative balance is listed
    // here, while the report for a single party leaves it out.
    EXPECT_EQ(local.Resumen().lineas, 2);
    EXPECT_EQ(local.Resumen().adeudado, 50);
    const QString t = Pdf(local, "local");
    EXPECT_TRUE(t.contains(QRegularExpression("Local de Ventas: +LOCAL CENTRO"))) << t.toStdString();
    // A code that has no row in Locales matches no document.
    Parametro14 = "L9";
    TFCtasAllPorCobrar ninguno;
    EXPECT_EQ(ninguno.Resumen().lineas, 0);
    EXPECT_TRUE(Pdf(ninguno, "ninguno").contains("** Todos los Locales **"));

    // Credit days move a due date from before the period into it, and the lines keep issue-date order.
    Doc("FAC", "900", "00000030", QDate(2025, 1, 20), QDate(2025, 1, 25), 70, 0, "PRO");   // +30: 24/02
    Doc("FAC", "900", "00000031", QDate(2025, 1, 10), QDate(2025, 2, 10), 80, 0, "PRO");   // +30: 12/03, out
    Doc("FAC", "900", "00000032", QDate(2025, 1, 5), QDate(2025, 1, 30), 90, 0, "PRO");    // +30: 01/03
    ModoLlamada = "CtasAllPROVencer";
    Parametro1 = "20/02/2025";
    Parametro2 = "01/03/2025";
    Parametro17 = "TOLERANCIA";
    TFCtasAllPorVencer vencer;
    QStringList filas;
    for (TTable& d = vencer.Datos(); !d.Eof(); d.Next())
        filas << d.FieldByName("NDocto").AsString() + "@" + d.FieldByName("FechaVct").AsString();
    // Number 32 was issued on 05/01 and number 30 on 20/01, so 32 comes first although it falls
    // due later. Its shifted date of 01/03 is the last day of the period and still counts.
    EXPECT_EQ(filas, (QStringList{"32@01/03/2025", "30@24/02/2025"}));
}

TEST_F(InformesCuentas, ElSelectorPideParteAvanzaF9YAbreElInformeDeSuModo)
{
    RegistraComandosCuentas();
    EXPECT_TRUE(ComandosMenu::Disponible("EstadoporClientes2"));
    EXPECT_TRUE(ComandosMenu::Disponible("EstadoCtasProVencer"));
    // The detailed statement is offered only if the selector handles its mode, so the test
    // compares the two answers instead of fixing either one.
    EXPECT_EQ(ComandosMenu::Disponible("EstadodeCuentasDetallado1"), TFSelectClie::Atiende("ConsCtaCte"));
    Doc("FAC", "111", "00000001", QDate(2025, 1, 5), QDate(2025, 2, 5), 1000, 0);
    Parametro3 = "Cliente";
    // This value hides the date fields in the selector; "Fechas" further down shows them.
    Parametro15 = "NoFechas";
    ModoLlamada = "CtasPorCobrar";
    Parametro29 = "AVT";
    QStringList avt;
    const QString t = PdfDeVista([&] {
        Formas::Guion<TFSelectClie>([&](TFSelectClie& s) {
            EXPECT_EQ(s.windowTitle(), "Seleccion de Clientes");
            // The selector clears the slot when it opens, so the "AVT" planted above must be gone
            // before the first key press.
            EXPECT_EQ(Parametro29, "");
            EXPECT_FALSE(s.EdFecDesde->isVisibleTo(&s));
            // F9 cycles through three settings: advances alone, everything, and the empty default.
            // The fourth press lands on the first again, so two more are needed to return to the
            // default.
            for (int i = 0; i < 4; ++i) {
                s.TeclaF9();
                avt << Parametro29 + (s.Bandera1->isVisibleTo(&s) ? "+1" : "") + (s.Bandera2->isVisibleTo(&s) ? "+2" : "");
            }
            s.TeclaF9();
            s.TeclaF9();   // back to invoices and credit notes
            // A refused OK leaves the dialog open, which is why the same script can go on filling
            // it.
            s.BitOkClick();   // no code yet
            EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{"Debe seleccionar Cliente/Proveedor, antes de aceptar..."});
            s.EdCodigo->setText("111");
            s.EdDigito->setText("X");
            // Clearing the recorded texts lets the next comparison see one message alone.
            Mensajes::LimpiaGuion();
            EXPECT_FALSE(s.EdDigitoExit());
            EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{"Cliente no encontrado en archivo."});
            s.EdDigito->clear();
            // The customer is on file with nothing after the code, so emptying the digit is enough
            // for the lookup to succeed.
            EXPECT_TRUE(s.EdDigitoExit());
            EXPECT_EQ(s.EdDspCodigo->text(), "CLIENTE UNO");
            s.BitOkClick();
        });
        MuestraForma<TFSelectClie>();
    });
    EXPECT_EQ(avt, (QStringList{"AVT+1", "AVT2+1+2", "", "AVT+1"}));
    EXPECT_EQ(TituloInforme, "Cuentas por Cobrar");
    EXPECT_EQ(IndicadorCliente, 1);
    EXPECT_TRUE(t.contains("Estado de Cuentas x Cobrar")) << t.toStdString();
    EXPECT_TRUE(t.contains(QRegularExpression("FAC +05/01/2025 .* +1 +1.000 +0 +1.000")));

    // A customer key with the supplier kind opens nothing; dates start at the
    // working date, the day the charges are dated with (here the clock's eve).
    FijaFechaTrabajo(QDate(2025, 3, 9));
    Parametro3 = "Proveedor";
    Parametro15 = "Fechas";
    ModoLlamada = "DoctosPago";
    // This also empties the list of forms shown, so the check at the end sees only what this
    // second part opens.
    Formas::LimpiaGuion();
    Formas::Guion<TFSelectClie>([](TFSelectClie& s) {
        EXPECT_EQ(s.windowTitle(), "Seleccion de Proveedores");
        EXPECT_EQ(s.EdFecDesde->text(), "09/03/2025");
        // The typed date is normalised on exit, day first. It lies before the from date and is
        // still accepted as an entry.
        s.EdFecHasta->setText("5/3/2025");
        s.EdFecHastaExit();
        EXPECT_EQ(s.EdFecHasta->text(), "05/03/2025");
        s.EdCodigo->setText("900");
        s.BitOkClick();
    });
    MuestraForma<TFSelectClie>();
    EXPECT_EQ(Formas::FormasMostradas(), QStringList{"TFSelectClie"});
}

TEST_F(InformesCuentas, ElComprobanteDePagoSaleEnLaImpresoraDeFacturas)
{
    Doc("FAC", "111", "00000001", QDate(2025, 1, 5), QDate(2025, 4, 5), 100, 0);
    Doc("FAC", "111", "00000002", QDate(2025, 1, 6), QDate(2025, 4, 6), 80, 0);
    TFMntCtasPorCobrar f(nullptr);
    f.FormActivate();
    f.EdCodigo->setText("111");
    f.EdCodAuxExit();
    f.BitCargarClick();
    EXPECT_TRUE(f.BitImprime->isEnabled());
    TTable& t = f.Temporal();
    for (const char* n : {"00000001", "00000002"}) {
        ASSERT_TRUE(t.Locate("Numero", {n}));
        t.Edit();
        // Only marked invoices take part in the payment, so both are marked before the amount is
        // spread.
        t.FieldByName("SePaga") = "1";
        t.Post();
    }
    t.SetRange({"FAC", "0"});
    // The 150 covers the invoice due on 05/04 in full with 100, and the remaining 50 goes to the
    // one due on 06/04, which keeps 30 open.
    DistribuyePago(t, 150, "EFE");
    LimpiaMarcas(t);
    // The range held the table to its FAC rows while the payment was spread; it is lifted so that
    // the screen works with the whole table again.
    t.CancelRange();

    const QString ruta = DirTemporal() + "/comprobante.txt";
    ImpFacPto = ruta;
    Mensajes::LimpiaGuion();
    // Answers are used in the order they are queued, so they must follow the order in which
    // accepting asks its questions.
    Mensajes::EncolaRespuesta(Mensajes::Ok);   // the confirmation
    Mensajes::EncolaRespuesta(Mensajes::Ok);   // saved
    Mensajes::EncolaRespuesta(Mensajes::Ok);   // print the voucher
    f.BitAceptaClick();
    EXPECT_TRUE(Mensajes::TextosMostrados().contains("Se realizaron pagos de documentos. Imprime comprobante de pagos.?"));
    QFile a(ruta);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    const QByteArray bytes = a.readAll();
    a.close();
    ASSERT_TRUE(bytes.startsWith("\x1b\x0f"));
    EXPECT_TRUE(bytes.endsWith("\x0c\x1b\x12"));
    const QList<QByteArray> l = bytes.split('\n');
    // The file is read as raw bytes, so the carriage return has to be removed here. Asking for a
    // line past the end gives an empty string instead of an invalid access.
    auto linea = [&l](int n) { return QString::fromLatin1(l.value(n)).remove('\r'); };
    const QString iguales(109, '=');
    EXPECT_EQ(linea(1), "RESTAURANT DEMO");
    EXPECT_EQ(linea(5), iguales);
    EXPECT_EQ(linea(6), "<---------  CLIENTE  --------->       <--------DOCUMENTO-------->    <-----------  V A L O R E S  ---------->");
    EXPECT_EQ(linea(8), iguales);
    EXPECT_TRUE(linea(9).isEmpty());
    // Columns 1, 25, 40, 50, 57, 73, 87 and 102; the statement's order puts the open invoice first.
    auto columnas = [](const QString& l) {
        QStringList c;
        // Offsets count from zero, one less than the printed columns: {39, 10} takes the invoice
        // number printed at column 40.
        for (auto [desde, largo] : {std::pair{0, 24}, {24, 15}, {39, 10}, {49, 7}, {56, 16}, {72, 10}, {86, 10}, {101, 10}})
            c << l.mid(desde, largo).trimmed();
        return c;
    };
    // The last three columns are the balance before the payment, the amount paid and what is left:
    // 80 - 50 = 30.
    EXPECT_EQ(columnas(linea(10)),
              (QStringList{"CLIENTE UNO", "111", "00000002", "FAC", "06/04/2025", "80", "50", "30"}));
    EXPECT_EQ(columnas(linea(11)),
              (QStringList{"CLIENTE UNO", "111", "00000001", "FAC", "05/04/2025", "100", "100", "0"}));
    // The trimmed comparison above cannot see alignment, so this one checks that amounts are
    // padded on the left to ten characters.
    EXPECT_EQ(linea(10).mid(72, 10), "        80");
    EXPECT_EQ(linea(12), iguales);
    // The total row carries just the sum paid, 50 + 100, under the paid column.
    EXPECT_EQ(linea(13).mid(86), "       150");
    EXPECT_EQ(linea(13).left(86).trimmed(), "");

    // A second voucher starts from the balance the first one left.
    ASSERT_TRUE(f.EmiteComprobante());
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    const QList<QByteArray> l2 = a.readAll().split('\n');
    a.close();
    // Finding the new figure on the same line also shows that the file was overwritten, as an
    // appended voucher would leave the first one's 80 here.
    EXPECT_EQ(QString::fromLatin1(l2.value(10)).remove('\r').mid(72, 10), "        30");
    EXPECT_EQ(QString::fromLatin1(l2.value(11)).remove('\r').mid(72, 10), "         0");

    // A destination that cannot be opened prints nothing.
    ImpFacPto = DirTemporal() + "/no/existe/comprobante.txt";
    Mensajes::LimpiaGuion();
    EXPECT_FALSE(f.EmiteComprobante());
    ASSERT_EQ(Mensajes::TextosMostrados().size(), 1);
    // Only the start of the message is compared, because the destination follows it and changes
    // with the temporary folder.
    EXPECT_TRUE(Mensajes::TextosMostrados()[0].startsWith("** ATENCION **\n\r\n\rLa impresora conectada en el Puerto: "));
    EXPECT_TRUE(f.BitAbandona->isEnabled());
}

TEST_F(InformesCuentas, ImprimeMuestraElEstadoConAnticiposSoloEnModoAvt)
{
    Doc("FAC", "111", "00000001", QDate(2025, 1, 5), QDate(2025, 4, 5), 100, 0);
    Doc("AVT", "111", "00000002", QDate(2025, 1, 6), QDate(2025, 1, 6), 30, 0);
    TFMntCtasPorCobrar f(nullptr);
    f.FormActivate();
    f.EdCodigo->setText("111");
    f.EdCodAuxExit();
    f.BitCargarClick();
    // The screen must follow its own F9 state, not this leftover value: the first statement has no
    // advances even though the slot asks for them.
    Parametro29 = "AVT";   // as the selector left it
    const QString sin = PdfDeVista([&] { f.BitImprimeClick(); });
    EXPECT_TRUE(sin.contains("Estado de Cuenta Clientes")) << sin.toStdString();
    // The pattern is tied to the start of a line, so only a document row of that kind can match
    // it.
    EXPECT_FALSE(sin.contains(QRegularExpression("\\n *AVT ")));
    EXPECT_EQ(Parametro29, "AVT");
    f.TeclaF9();
    const QString con = PdfDeVista([&] { f.BitImprimeClick(); });
    EXPECT_TRUE(con.contains(QRegularExpression("\\n *AVT +06/01/2025"))) << con.toStdString();
    // The screen sets the slot for its own report and then puts back what it found, in either F9
    // state.
    EXPECT_EQ(Parametro29, "AVT");

    // On the supplier screen a code being changed leaves nothing to print until the next load.
    TFMntCtasPorPagar p(nullptr);
    p.FormActivate();
    p.EdCodigo->setText("900");
    p.EdCodAuxExit();
    p.BitCargarClick();
    EXPECT_TRUE(p.BitImprime->isEnabled());
    // setText does not emit this signal, so it is sent by hand; that also covers the connection
    // between the field and the button.
    emit p.EdCodigo->editingFinished();
    EXPECT_FALSE(p.BitImprime->isEnabled());
}

}  // namespace
