/*
 * Follows supplier purchases from the arithmetic of one line, through the entry screen and the
 * totals dialog, to the posted invoice, stock, costs, kardex and prices. Cabecera and Linea type a
 * document into TFMntCompras, AceptaTotales queues scripts for the two dialogs that totalizing
 * opens, and BitTotalizarClick then runs the posting. The dialogs answer through globals such as
 * TotalesAceptados, PagadoDocto and SaldoDocto. Other cases make the posting fail or be overtaken,
 * and check that invoice, lines and stock stay as they were. Scripts and message answers must be
 * queued before the call that opens the dialog, since that call does not return until the dialog
 * is done.
 */
#include "accounts/comandoscuentas.h"
#include "accounts/compras.h"
#include "accounts/doctospago.h"
#include "accounts/tfactualiza.h"
#include "accounts/tfcajacompras.h"
#include "accounts/tfinformeprecios.h"
#include "accounts/tfinginventario.h"
#include "accounts/tfmntcompras.h"
#include "accounts/tfqrtranscompras.h"
#include "core/comandos.h"
#include "core/datos.h"
#include "core/montos.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "core/tfpasworddlgnum.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "platform/reporte_vista.h"
#include "prueba_cuentas.h"
#include "reports/tablatrabajo.h"
#include "support/fecha_trabajo_prueba.h"
#include "support/grilla_prueba.h"
#include "support/teclas_prueba.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace {

const QDate kHoyCompras(2025, 3, 10);
const char* const kProveedor = "76543210";

class Compras : public PruebaCuentas {
protected:
    void SetUp() override
    {
        PruebaCuentas::SetUp();
        RelojVenta::FijaHoy([] { return kHoyCompras; });
        // Clock and working date start on the same day; a test that needs to tell them apart moves
        // the working date afterwards.
        FijaFechaTrabajo(kHoyCompras);
        // Set again before each test because these globals outlive a test and several tests change
        // them. The expected figures below rest on 19 % VAT and whole amounts.
        IVA = QStringLiteral("19");
        nDecimales = 0;
        CierreCnt.clear();
        CamCostUti = QStringLiteral("0");
        PreNetIva = QStringLiteral("0");
        Parte("Proveedor", kProveedor, "", "DISTRIBUIDORA SUR", {{"Direccion1", "LOS AROMOS 120"}, {"Telefonos", "2222333"}});
    }

    // Writes an article with the fields given and fills in a name and a conversion factor only
    // where the caller left them out. A factor of 1 makes one unit bought one unit in stock.
    static void Articulo(const QString& codigo, std::map<QString, QVariant> v)
    {
        v["Codigo"] = codigo;
        if (!v.count("Nombre"))
            v["Nombre"] = "ARTICULO " + codigo;
        if (!v.count("FactorCnv"))
            v["FactorCnv"] = 1.0;
        Fila("Inventario", "Codigo", {codigo}, v);
    }
    // Values come back as text, and "<sin fila>" when the article does not exist.
    static QString Inv(const QString& codigo, const QString& campo) { return Campo("Inventario", "Codigo", {codigo}, campo); }
    // Counts rows by the leading fields of the index: {"CMP01"} on "Codigo;Registro" takes in each
    // movement of that article, so the range may be shorter than the index.
    static int Cuenta(const QString& tabla, const QString& indice, const QVariantList& rango)
    {
        CursorPropio c(PathDatos, tabla, indice);
        c.tabla.SetRange(rango);
        int n = 0;
        for (c.tabla.First(); !c.tabla.Eof(); c.tabla.Next())
            ++n;
        return n;
    }

    // The screen with the supplier and a number typed.
    static void Cabecera(TFMntCompras& f, const QString& numero)
    {
        // Activation comes first, then the supplier, then the number: leaving the number looks for
        // a document already entered for that supplier, so the supplier must be known by then.
        f.FormActivate();
        f.EdCodigo->setText(kProveedor);
        f.EdCodigoEnter();
        f.EdNumDocto->setText(numero);
        f.EdNumDoctoExit();
    }
    // A line as a user types it: the code and Enter, then the other cells.
    static void Linea(TFMntCompras& f, const QString& codigo, const QString& cantidad, const QString& precio,
                      const QString& descto = "0", const QString& flete = {})
    {
        // Down opens a new line. Enter on the code looks the article up, and this has to happen
        // before quantity and price are typed into the line.
        f.TeclaGrilla(Qt::Key_Down);
        f.EscribeCelda(TFMntCompras::ColCodigo, codigo);
        f.TeclaEnter();
        f.IrAColumna(TFMntCompras::ColCantidad);
        f.EscribeCelda(TFMntCompras::ColCantidad, cantidad);
        f.IrAColumna(TFMntCompras::ColCosto);
        f.EscribeCelda(TFMntCompras::ColCosto, precio);
        f.IrAColumna(TFMntCompras::ColDescto);
        f.EscribeCelda(TFMntCompras::ColDescto, descto);
        f.IrAColumna(TFMntCompras::ColFlete);
        // An empty freight leaves the cell as the screen set it, which is not the same as typing
        // "0".
        if (!flete.isEmpty())
            f.EscribeCelda(TFMntCompras::ColFlete, flete);
        // Moves off the freight column, so the last cell typed is left in the same way as the
        // others.
        f.IrAColumna(TFMntCompras::ColFVencto);
    }
    // The totals dialog accepted as it opens, the posting run for real.
    static void AceptaTotales(const QString& pagado = {})
    {
        // Shown first: the forms' activation has run when the scripts start.
        Formas::Guion<TFCajaCompras>([pagado](TFCajaCompras& c) {
            // The text is captured by copy because the script runs later, when AceptaTotales has
            // already returned and its argument is gone.
            if (!pagado.isEmpty()) {
                c.EdCancelado->setText(pagado);
                // Typing alone is not enough: a paid amount counts only once it is confirmed with
                // this handler.
                c.EdCanceladoEnter();
            }
            c.BitAceptarClick();
        });
        // An empty script is enough here: the posting dialog does its work on activation and needs
        // no input.
        Formas::Guion<TFActualiza>([](TFActualiza&) {});
    }
};

// ---- arithmetic ----------------------------------------------------------------

TEST_F(Compras, DescuentosSucesivosIlaYTotales)
{
    struct Caso {
        double precio;
        const char* descto;
        double cantidad;
        double ila;
        double flete;
        double desctoPeso, valorIla, total;
        const char* texto;
    };
    // Discounts apply one after the other: on 2 x 500 = 1000, 15 % leaves 850 and 10 % of that
    // leaves 765, so 235 comes off and not 250. In the third case 10 % of 999 is 99.9, rounded to
    // 100. In the last, 1000 falls to 895 and then to 850.25; the discount of 149.75 rounds to
    // 150, and 850 + 50 of freight is 900. A discount of "0" comes back as empty text.
    const Caso casos[] = {
        {500, "15/10", 2, 0, 0, 235, 0, 765, "15/10"},
        {500, "0", 2, 0, 0, 0, 0, 1000, ""},
        {333, "", 3, 10, 0, 0, 100, 1099, ""},
        {1000, "10,5/5", 1, 0, 50, 150, 0, 900, "10,5/5"},
    };
    for (const Caso& c : casos) {
        const CalculoLineaCompra r = CalculaLineaCompra(c.precio, c.descto, c.cantidad, c.ila, c.flete);
        EXPECT_DOUBLE_EQ(r.desctoPeso, c.desctoPeso) << c.descto;
        EXPECT_DOUBLE_EQ(r.valorIla, c.valorIla) << c.descto;
        EXPECT_DOUBLE_EQ(r.total, c.total) << c.descto;
        EXPECT_EQ(r.descto, c.texto);
    }
    // Margins and prices: cost 1000 and 30 %.
    EXPECT_EQ(PrecioDesdeCosto(1000, 30, true, 19), 1547);
    // The flag adds VAT: 1000 with 30 % is 1300, and 1300 x 1.19 is the 1547 above.
    EXPECT_EQ(PrecioDesdeCosto(1000, 30, false, 19), 1300);
    // Without a margin the price is 0, not the bare cost.
    EXPECT_EQ(PrecioDesdeCosto(1000, 0, true, 19), 0);
    // The way back: 1547 / 1.19 is 1300, which is 30 % over 1000.
    EXPECT_DOUBLE_EQ(MargenDesdePrecio(1547, 1000, true, 19), 30);
    // A price under the cost gives a margin of 0, never the -10 % it would work out to.
    EXPECT_DOUBLE_EQ(MargenDesdePrecio(900, 1000, false, 19), 0);
    // Fractions and thousands in typed quantities.
    EXPECT_DOUBLE_EQ(CantidadCompra("2,5"), 2.5);
    EXPECT_DOUBLE_EQ(CantidadCompra("2.5"), 2.5);
    // Three digits after the point make it a thousands separator; the single digit in "2.5" makes
    // it a decimal one.
    EXPECT_DOUBLE_EQ(CantidadCompra("1.500"), 1500);
}

TEST_F(Compras, LaPantallaTotalizaConDescuentosFleteIvaEIla)
{
    Articulo("CMP01", {{"CostoAct", 500.0}});
    Articulo("CMP02", {{"CostoAct", 333.0}, {"LLevaIla", "1"}, {"Ila", 10.0}});
    TFMntCompras f(nullptr);
    Cabecera(f, "123");
    // Typed in lower case on purpose: the line has to find and store CMP01.
    Linea(f, "cmp01", "2", "500", "15/10");
    TTable& l = f.Lineas();
    ASSERT_TRUE(l.FindKey({1}));
    EXPECT_EQ(l.FieldByName("Codigo").AsString(), "CMP01");
    EXPECT_EQ(l.FieldByName("Descrip").AsString(), "ARTICULO CMP01");
    EXPECT_EQ(l.FieldByName("DesctoPeso").AsString(), "235");
    EXPECT_EQ(l.FieldByName("Total").AsString(), "765");
    // Products are shown before discount, 2 x 500; the 235 has its own label.
    EXPECT_EQ(f.StProductos->text(), "1.000");
    EXPECT_EQ(f.StDescto->text(), "235");
    // VAT falls on the discounted 765: 145.35, rounded to 145, and 765 + 145 is 910.
    EXPECT_EQ(f.StIva->text(), "145");
    EXPECT_EQ(f.StTotal->text(), "910");

    Linea(f, "CMP02", "3", "333");
    ASSERT_TRUE(l.FindKey({2}));
    // 10 % of 3 x 333 = 999 is 99.9, rounded to 100.
    EXPECT_EQ(l.FieldByName("Valor_ILA").AsString(), "100");
    EXPECT_EQ(f.StIla->text(), "100");
    // Deleting the first line leaves the second alone in the totals.
    f.IrACelda(0, TFMntCompras::ColCodigo);
    f.BitEliminaClick();
    // Only 3 x 333 is left, and the discount leaves with the line that carried it.
    EXPECT_EQ(f.StProductos->text(), "999");
    EXPECT_EQ(f.StDescto->text(), "0");

    // Freight raises the VAT base: 1000 of products and 100 of freight.
    TFMntCompras g(nullptr);
    Cabecera(g, "124");
    Linea(g, "CMP01", "2", "500", "0", "100");
    EXPECT_EQ(g.StFlete->text(), "100");
    // 19 % of 1000 + 100 is 209, and 1100 + 209 makes 1.309; on the products alone the VAT would
    // be 190.
    EXPECT_EQ(g.StIva->text(), "209");
    EXPECT_EQ(g.StTotal->text(), "1.309");
    // Line numbers go on over documents entered without closing the screen.
    EXPECT_EQ(f.Contador(), 2);
}

// ---- the document's number, the duplicates and the lock ---------------------------

TEST_F(Compras, NumeroDuplicadosYRevisionDelDocumento)
{
    // Stored with eight digits, while the screen gets "123" further down; the match depends on the
    // padding.
    Documento(kProveedor, "", "00000123", kHoyCompras, 1190, 0, "PRO");
    Fila("DetFact", "TipoDoc;Rut;CodAux;Numero;Secuencia", {"FAC", kProveedor, "", "00000123", 1},
         {{"TipoDoc", "FAC"}, {"Rut", kProveedor}, {"Numero", "00000123"}, {"Secuencia", 1}, {"Codigo", "CMP09"},
          {"Descrip", "HARINA"}, {"Cantidad", 2.0}, {"PUnitario", 500.0}, {"TotalLinDe", 1000.0}, {"Descto", "15/10"}});
    TFMntCompras f(nullptr);
    f.FormActivate();
    f.EdCodigo->setText(kProveedor);
    f.EdCodigoEnter();
    EXPECT_EQ(f.StNombre->text(), "DISTRIBUIDORA SUR");

    f.EdNumDocto->setText("0");
    f.EdNumDoctoExit();
    // A number of 0 counts as missing: totalizing is disabled and a click on the grid is turned
    // away.
    EXPECT_FALSE(f.BitTotalizar->isEnabled());
    EXPECT_FALSE(f.CeldaClick());
    EXPECT_EQ(Mensajes::TextosMostrados().last(), "Numero de Documento debe ser ingresado.");

    // Posted already: the question, and OK previews it.
    QStringList paginas;
    Formas::Guion<VistaPreviaReporte>([&](VistaPreviaReporte& v) {
        // The script only collects the printed text; the size of the list later tells how often
        // the preview was opened.
        const QString pdf = QDir::tempPath() + QStringLiteral("/compra-%1.pdf").arg(QCoreApplication::applicationPid());
        v.Paginas().GuardaPdf(pdf);
        QProcess p;
        p.start("pdftotext", {"-layout", pdf, "-"});
        p.waitForFinished();
        paginas << QString::fromUtf8(p.readAllStandardOutput());
    });
    Mensajes::LimpiaGuion();
    // The answer must be waiting before the field is left, since that is when the question comes
    // up.
    Mensajes::EncolaRespuesta(Mensajes::Ok);
    f.EdNumDocto->setText("123");
    f.EdNumDoctoExit();
    EXPECT_EQ(f.EdNumDocto->text(), "00000123");
    EXPECT_EQ(Mensajes::TextosMostrados(),
              QStringList{"Numero de Documento ya ingresado para este proveedor.\n\r\n\rdesea revisar el documento...?"});
    ASSERT_EQ(paginas.size(), 1);
    for (const char* texto : {"Registro de Compras", "DISTRIBUIDORA SUR", "LOS AROMOS 120", "HARINA", "15/10",
                              "1.000", "1.190", "00000123"})
        EXPECT_TRUE(paginas[0].contains(texto)) << texto << "\n" << paginas[0].toStdString();

    // The same number as a dispatch guide is another document.
    Mensajes::LimpiaGuion();
    // The document type is part of the key, so "GUI" with the same supplier and number finds no
    // row and asks nothing.
    f.RbGuia->setChecked(true);
    EXPECT_TRUE(f.CeldaClick());
    EXPECT_TRUE(Mensajes::TextosMostrados().isEmpty());
}

// The unit price and the discount print as two figures: a line of 19 at 9.500
// with 5 % reads "9.500" and "5", never "9.5005".
TEST_F(Compras, LaImpresionSeparaPrecioUnitarioYDescuento)
{
    Documento(kProveedor, "", "00000321", kHoyCompras, 202515, 202515, "PRO");
    // 19 x 9500 is 180500, and 5 % less is the 171475 stored as the line's total.
    Fila("DetFact", "TipoDoc;Rut;CodAux;Numero;Secuencia", {"FAC", kProveedor, "", "00000321", 1},
         {{"TipoDoc", "FAC"}, {"Rut", kProveedor}, {"Numero", "00000321"}, {"Secuencia", 1}, {"Codigo", "CMP09"},
          {"Descrip", "HARINA"}, {"Cantidad", 19.0}, {"PUnitario", 9500.0}, {"TotalLinDe", 171475.0}, {"Descto", "5"}});
    // The report takes supplier, number and type from these globals, so they are set before it is
    // built.
    Parametro1 = kProveedor;
    Parametro2 = "00000321";
    Parametro3 = "FAC";
    Parametro5.clear();
    TFQrTransCompras q;
    const QString pdf = QDir::tempPath() + QStringLiteral("/registro-compras-%1.pdf").arg(QCoreApplication::applicationPid());
    ASSERT_EQ(q.GuardaPdf(pdf), 1);
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(p.waitForFinished());
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    // The text is already in memory, so the file can go before the checks, which may end the test.
    QFile::remove(pdf);
    QString linea;
    for (const QString& l : texto.split(u'\n'))
        if (l.contains("HARINA"))
            linea = l;
    // Split at spaces, each printed figure is one item. If price and discount ran together there
    // would be five items instead of six, with "9.5005" among them.
    EXPECT_EQ(linea.split(u' ', Qt::SkipEmptyParts),
              (QStringList{"19", "CMP09", "HARINA", "9.500", "5", "171.475"}))
        << texto.toStdString();
    for (const char* titulo : {"P/Unitario", "%Descto."})
        EXPECT_TRUE(texto.contains(titulo)) << titulo;
}

TEST_F(Compras, PeriodoCerradoCierraLaPantallaYElDiaSiguientePasa)
{
    // The closing day itself is closed: 28 February is refused below and 1 March passes.
    CierreCnt = "28/02/2025";
    TFMntCompras f(nullptr);
    bool cerrada = false;
    // The screen closes itself when the period is shut, and the finished signal is how the test
    // sees it.
    QObject::connect(&f, &QDialog::finished, [&] { cerrada = true; });
    Cabecera(f, "77");
    // The header goes through without a message because the date proposed, 10 March, is after the
    // closing day.
    EXPECT_TRUE(Mensajes::TextosMostrados().isEmpty());
    Mensajes::LimpiaGuion();
    f.EdFechaEmi->setText("28/02/2025");
    EXPECT_FALSE(f.CeldaClick());
    ASSERT_EQ(Mensajes::TextosMostrados().size(), 1);
    EXPECT_TRUE(Mensajes::TextosMostrados()[0].contains("Sistema bloqueado para realizar compras en este periodo."));
    EXPECT_TRUE(cerrada);

    TFMntCompras g(nullptr);
    Cabecera(g, "77");
    g.EdFechaEmi->setText("01/03/2025");
    EXPECT_TRUE(g.CeldaClick());
}

// ---- the totals dialog ---------------------------------------------------------------

TEST_F(Compras, DialogoDeTotalesPagoYSaldo)
{
    // Sets the globals that the dialog reads and then activates it, in that order. Parametro1 is
    // the net amount that VAT is worked out on: "1000" gives 190 and a total of 1.190.
    const auto abre = [](TFCajaCompras& c, const char* operacion) {
        Parametro1 = operacion;
        Parametro9 = "0";
        Parametro17 = Parametro18 = "0";
        Parametro15 = "10/03/2025";
        c.FormActivate();
    };
    {
        TFCajaCompras c(nullptr);
        abre(c, "1003");
        // 19 % of 1003 is 190.57, so VAT is rounded and not cut off.
        EXPECT_EQ(c.Stiva->text(), "191");
    }
    TFCajaCompras c(nullptr);
    abre(c, "1000");
    EXPECT_EQ(c.Stiva->text(), "190");
    EXPECT_EQ(c.StTotalGeneral->text(), "1.190");
    EXPECT_EQ(c.EdFechaEmi->text(), "10/03/2025");
    // One above the total of 1.190, the smallest amount that has to be refused.
    c.EdCancelado->setText("1191");
    EXPECT_FALSE(c.EdCanceladoEnter());
    EXPECT_EQ(Mensajes::TextosMostrados().last(), "Monto cancelado, no puede ser mayor al monto de la transaccion.");
    c.EdCancelado->setText("500");
    EXPECT_TRUE(c.EdCanceladoEnter());
    // 1190 less the 500 paid.
    EXPECT_EQ(c.EdPendiente->text(), "690");
    c.BitAceptarClick();
    // Accepting leaves the result in globals, where the code that opened the dialog picks it up.
    EXPECT_EQ(TotalesAceptados, 1);
    EXPECT_EQ(PagadoDocto, 500);
    EXPECT_EQ(SaldoDocto, 690);
    EXPECT_EQ(TotalDocto, 1190);

    // A paid amount never confirmed counts nothing.
    TFCajaCompras d(nullptr);
    abre(d, "1000");
    // EdCanceladoEnter is left out here on purpose: the 700 stays on the screen but out of the
    // figures, and the whole 1190 is owed.
    d.EdCancelado->setText("700");
    d.BitAceptarClick();
    EXPECT_EQ(PagadoDocto, 0);
    EXPECT_EQ(SaldoDocto, 1190);

    // F3: a typed VAT of 0.
    TFCajaCompras e(nullptr);
    abre(e, "1000");
    // Brings up the VAT edit that F3 opens; leaving it takes the typed figure in place of the 19
    // %, so 1000 + 0 is the total.
    e.CambiaIva();
    e.EdIva->setText("0");
    e.EdIvaExit();
    EXPECT_EQ(e.StTotalGeneral->text(), "1.000");

    // The lock holds for the date posted.
    CierreCnt = "28/02/2025";
    TFCajaCompras g(nullptr);
    abre(g, "1000");
    // The dialogs accepted above left this at 1, so it is cleared for the next check to mean
    // something.
    TotalesAceptados = 0;
    // The date changed inside the dialog is checked again on accepting, so a day before the
    // closing date is refused here as well.
    g.EdFechaEmi->setText("01/01/2000");
    g.BitAceptarClick();
    EXPECT_EQ(TotalesAceptados, 0);
    EXPECT_TRUE(Mensajes::TextosMostrados().last().contains("Sistema bloqueado"));
}

// ---- amounts typed within bounds ---------------------------------------------------

// A VAT typed past twelve digits, or below zero, is refused where it is typed,
// with its message: the totals are not accepted and nothing is posted. A sound
// VAT typed the same way is posted.
TEST_F(Compras, UnIvaFueraDeRangoSeRechazaYNadaSePosta)
{
    Articulo("CMP01", {{"CostoAct", 500.0}, {"ExistAct", 4.0}});
    struct Caso {
        const char* iva;
        const char* mensaje;   // empty: accepted
    };
    // The first VAT, of 19 digits, still fits a signed 64-bit integer and the second, of 20, does
    // not, so a limit that relied on overflow would miss one of them. The accepted case has to
    // stay last: the refused ones expect the stock still at 4.
    const Caso casos[] = {{"1234567890123456789", kMontoDemasiadoLargo},
                          {"12345678901234567890", kMontoDemasiadoLargo},
                          {"-5000", kMontoNegativo},
                          {"300", ""}};
    int numero = 40;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.iva);
        // Each round gets its own number, 41 to 44, so no round meets a document entered by
        // another.
        const QString doc = RellenaCeros(QString::number(++numero), 8);
        TFMntCompras f(nullptr);
        Cabecera(f, QString::number(numero));
        Linea(f, "CMP01", "2", "500");
        Mensajes::LimpiaGuion();
        Formas::Guion<TFCajaCompras>([&](TFCajaCompras& d) {
            // F3 opens the VAT edit; the amount is typed and confirmed.
            Tecla(d.EdCancelado, Qt::Key_F3);
            ASSERT_TRUE(d.EdIva->isVisibleTo(&d));
            Teclea(d.EdIva, QString::fromLatin1(c.iva));
            Tecla(d.EdIva, Qt::Key_Return);
            // Accept is clicked after the refused VAT too, to show that the dialog does not go
            // through with the amount.
            d.BitAceptar->click();
        });
        Formas::Guion<TFActualiza>([](TFActualiza&) {});
        f.BitTotalizarClick();
        const QVariantList llave{"FAC", kProveedor, "", doc};
        // True when the expected message has at least one character, which marks a refused case.
        if (*c.mensaje) {
            EXPECT_TRUE(Mensajes::TextosMostrados().contains(QString::fromLatin1(c.mensaje)))
                << Mensajes::TextosMostrados().join(" | ").toStdString();
            EXPECT_EQ(TotalesAceptados, 0);
            EXPECT_EQ(Campo("Facturas", "TipoDoc;Rut;CodAux;Numero", llave, "Total"), "<sin fila>");
            EXPECT_EQ(Cuenta("DetFact", "TipoDoc;Rut;CodAux;Numero", llave), 0);
            EXPECT_EQ(Inv("CMP01", "ExistAct"), "4");
        } else {
            // 1000 of products, the VAT typed: 1300.
            EXPECT_EQ(Campo("Facturas", "TipoDoc;Rut;CodAux;Numero", llave, "Iva"), "300");
            EXPECT_EQ(Campo("Facturas", "TipoDoc;Rut;CodAux;Numero", llave, "Total"), "1300");
            // The 4 in stock and the 2 bought.
            EXPECT_EQ(Inv("CMP01", "ExistAct"), "6");
        }
        // A refused VAT never reaches the posting dialog, so its script would still be waiting in
        // the next round.
        Formas::LimpiaGuion();
    }
}

// The line's amounts typed in the grid: a price below zero or a quantity of
// twenty digits is refused with its message and the cell keeps its value.
TEST_F(Compras, LaGrillaRechazaCantidadesYPreciosFueraDeRango)
{
    Articulo("CMP01", {{"CostoAct", 500.0}});
    TFMntCompras f(nullptr);
    // The grid needs to be on screen with its events handled before keys can open a cell editor.
    f.show();
    QCoreApplication::processEvents();
    Cabecera(f, "51");
    Linea(f, "CMP01", "2", "500");
    // Tab ends the edit, which is when the amount is checked. The ASSERT returns from this lambda
    // only, so the test carries on after a failure.
    const auto teclea = [&](int columna, const QString& texto) {
        ASSERT_TRUE(TecleaCelda(f.DBGrid1, 0, columna, texto, AbreCelda::Tecleando, Qt::Key_Tab)) << "no cell editor";
    };
    const struct {
        int columna;
        const char* texto;
        const char* mensaje;
    } casos[] = {{TFMntCompras::ColCosto, "-5000", kMontoNegativo},
                 {TFMntCompras::ColCantidad, "12345678901234567890", kMontoDemasiadoLargo},
                 {TFMntCompras::ColFlete, "1234567890123", kMontoDemasiadoLargo}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        Mensajes::LimpiaGuion();
        teclea(c.columna, QString::fromLatin1(c.texto));
        EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{QString::fromLatin1(c.mensaje)});
        // The line is looked up again before reading, and the three cells are checked each time,
        // so a refused figure cannot have slipped into a neighbouring one.
        ASSERT_TRUE(f.Lineas().FindKey({1}));
        EXPECT_EQ(f.Lineas().FieldByName("Costo").AsString(), "500");
        EXPECT_EQ(f.Lineas().FieldByName("Cantidad").AsString(), "2");
        EXPECT_EQ(f.Lineas().FieldByName("Flete").AsString(), "0");
    }
    // Twelve digits are a price.
    Mensajes::LimpiaGuion();
    teclea(TFMntCompras::ColCosto, "999999999999");
    EXPECT_TRUE(Mensajes::TextosMostrados().isEmpty()) << Mensajes::TextosMostrados().join(" | ").toStdString();
    ASSERT_TRUE(f.Lineas().FindKey({1}));
    // Read through EnteroTexto, so the comparison does not depend on how the amount is written in
    // the cell.
    EXPECT_EQ(EnteroTexto(f.Lineas().FieldByName("Costo").AsString()), 999999999999);
}

// ---- the posting -------------------------------------------------------------------

TEST_F(Compras, LaCompraSubeStockCostosKardexYPrecios)
{
    // ExistAct and EquivDet start apart, 10 and 7, so a posting that copied one into the other
    // instead of adding to each would show.
    Articulo("CMP01", {{"ExistAct", 10.0}, {"EquivDet", 7.0}, {"CostoAct", 100.0}});
    Articulo("CMP03", {{"CostoAct", 900.0}, {"Utilidad1", 30.0}, {"FactorCnv", 12.0}});
    // Makes sale prices follow the cost; without it Precio1 of CMP03 would not be recomputed.
    CamCostUti = "1";
    TFMntCompras f(nullptr);
    Cabecera(f, "500");
    Linea(f, "CMP01", "10", "120");
    // 2.5 boxes at 1000 are 2500; 10 % takes off 250 and 10 of freight come on top, so the line is
    // worth 2260.
    Linea(f, "CMP03", "2,5", "1000", "10", "10");
    AceptaTotales("300");
    f.BitTotalizarClick();
    ASSERT_EQ(TotalesAceptados, 1) << Mensajes::TextosMostrados().join("|").toStdString();

    EXPECT_EQ(Inv("CMP01", "CostoAnt"), "100");
    EXPECT_EQ(Inv("CMP01", "CostoAct"), "120");
    // Weighted average: 10 units at 100 and 10 at 120 are 2200 over 20 units, or 110.
    EXPECT_EQ(Inv("CMP01", "CostoPro"), "110");
    EXPECT_EQ(Inv("CMP01", "ExistAct"), "20");
    // 7 + 10, while ExistAct goes from 10 to 20: each stock figure grows by the quantity bought.
    EXPECT_EQ(Inv("CMP01", "EquivDet"), "17");
    EXPECT_EQ(Inv("CMP01", "CodigoProv"), kProveedor);
    // 2.5 boxes of 12; the price from the margin on the unit cost.
    EXPECT_EQ(Inv("CMP03", "ExistAct"), "30");
    EXPECT_EQ(Inv("CMP03", "EquivDet"), "30");
    // 1000 with 30 % and then 19 % VAT is 1547. The base is the typed price, before the 10 %
    // discount.
    EXPECT_EQ(Inv("CMP03", "Precio1"), "1547");

    CursorPropio k(PathDatos, "Kardex", "Codigo;Registro");
    k.tabla.SetRange({"CMP01"});
    k.tabla.First();
    ASSERT_FALSE(k.tabla.Eof());
    EXPECT_EQ(k.tabla.FieldByName("Concepto").AsString(), "Compra Mercaderia");
    EXPECT_EQ(k.tabla.FieldByName("EntUnidad").AsString(), "10");
    k.tabla.Next();
    // One purchase line writes one kardex row for its article.
    EXPECT_TRUE(k.tabla.Eof());
    // The kardex explains the stock in its own unit, at nDecimales 0 too:
    // 2,5 boxes of 12 at 1000 a box are the 30 units above, worth 2500.
    k.tabla.SetRange({"CMP03"});
    k.tabla.First();
    ASSERT_FALSE(k.tabla.Eof());
    EXPECT_EQ(k.tabla.FieldByName("EntUnidad").AsString(), "30");
    EXPECT_EQ(k.tabla.FieldByName("EntMonto").AsString(), "2500");
    EXPECT_EQ(k.tabla.FieldByName("SaldoUnid").AsString(), "30");
    // Price per stock unit, about 83.33333. The division does not come out even, so a small
    // difference is allowed.
    EXPECT_NEAR(k.tabla.FieldByName("PrecioCmpa").AsFloat(), 1000.0 / 12, 1e-5);

    // Header and lines agree: products 3700, less 250 of discounts, plus 10 of freight.
    const QVariantList doc{"FAC", kProveedor, "", "00000500"};
    const QString idx = "TipoDoc;Rut;CodAux;Numero";
    // 10 x 120 = 1200 and 2500 for the boxes.
    EXPECT_EQ(Campo("Facturas", idx, doc, "TotalOp"), "3700");
    EXPECT_EQ(Campo("Facturas", idx, doc, "Descto"), "250");
    EXPECT_EQ(Campo("Facturas", idx, doc, "Neto"), "3460");
    // 19 % of 3460 is 657.4, rounded to 657; the total is then 4117, and with 300 paid 3817 is
    // still owed.
    EXPECT_EQ(Campo("Facturas", idx, doc, "Iva"), "657");
    EXPECT_EQ(Campo("Facturas", idx, doc, "Total"), "4117");
    EXPECT_EQ(Campo("Facturas", idx, doc, "Pagado"), "300");
    EXPECT_EQ(Campo("Facturas", idx, doc, "Saldo"), "3817");
    EXPECT_EQ(Campo("Facturas", idx, doc, "ClienProve"), "PRO");
    const QString idxDet = "TipoDoc;Rut;CodAux;Numero;Secuencia";
    // Fractions come back with a decimal comma, and the header quantity is in boxes as bought, not
    // in the 30 stock units.
    EXPECT_EQ(Campo("DetFact", idxDet, doc + QVariantList{2}, "Cantidad"), "2,5");
    EXPECT_EQ(Campo("DetFact", idxDet, doc + QVariantList{2}, "Descto"), "10");
    EXPECT_EQ(Campo("DetFact", idxDet, doc + QVariantList{2}, "TotalLinDe"), "2260");
    // The screen waits for the next document.
    EXPECT_EQ(f.Modelo()->rowCount(), 0);
    // Totalizing is off again until a new number is entered.
    EXPECT_FALSE(f.BitTotalizar->isEnabled());
}

TEST_F(Compras, UnaLineaSolaPostaNetoIvaYTotal)
{
    Articulo("CMP01", {{"CostoAct", 500.0}});
    TFMntCompras f(nullptr);
    Cabecera(f, "9");
    Linea(f, "CMP01", "2", "500", "15/10");
    AceptaTotales();
    f.BitTotalizarClick();
    const QVariantList doc{"FAC", kProveedor, "", "00000009"};
    const QString idx = "TipoDoc;Rut;CodAux;Numero";
    // 1000 less 15 % and then 10 %. With a single line the net has to equal that line's total, and
    // VAT is 145.35 rounded.
    EXPECT_EQ(Campo("Facturas", idx, doc, "Neto"), "765");
    EXPECT_EQ(Campo("Facturas", idx, doc, "Iva"), "145");
    EXPECT_EQ(Campo("Facturas", idx, doc, "Total"), "910");
    // No paid amount was given, so the full total is owed.
    EXPECT_EQ(Campo("Facturas", idx, doc, "Saldo"), "910");
    EXPECT_EQ(Campo("Facturas", idx, doc, "FechaEmi"), "10/03/2025");
}

TEST_F(Compras, OtraEstacionPostaPrimeroYNadaSeDuplica)
{
    Articulo("CMP01", {{"ExistAct", 5.0}, {"EquivDet", 5.0}, {"CostoAct", 100.0}});
    TFMntCompras f(nullptr);
    Cabecera(f, "321");
    Linea(f, "CMP01", "4", "100");
    // Between the screen's check and the posting, another station posts it.
    Formas::Guion<TFCajaCompras>([](TFCajaCompras& c) {
        // Runs while the totals dialog is open, after the screen found the number free and before
        // the posting. The RUT written in the SQL must equal kProveedor, or the two documents
        // would not collide.
        CarpetaDatos& b = CarpetaDatos::De(PathDatos);
        ASSERT_TRUE(OtraEstacionEjecuta(PathDatos, {"INSERT INTO " + b.Cita("Facturas") + " (" + b.Cita("TipoDoc") + "," +
                                                    b.Cita("Rut") + "," + b.Cita("CodAux") + "," + b.Cita("Numero") +
                                                    ") VALUES ('FAC','76543210','','00000321')"}));
        c.BitAceptarClick();
    });
    Formas::Guion<TFActualiza>([](TFActualiza&) {});
    f.BitTotalizarClick();
    // The posting looks for the invoice again on its own account and gives up, so this station's
    // lines are not filed under the other's document.
    EXPECT_EQ(TotalesAceptados, 0);
    EXPECT_EQ(Mensajes::TextosMostrados().last(), "Factura ya registrada en archivo. No sera grabada.");
    EXPECT_EQ(Cuenta("DetFact", "TipoDoc;Rut;CodAux;Numero", {"FAC", kProveedor, "", "00000321"}), 0);
    // It would be 9 if the 4 units had been added.
    EXPECT_EQ(Inv("CMP01", "EquivDet"), "5");
    // The lines stay on the screen.
    EXPECT_EQ(f.Modelo()->rowCount(), 1);
}

TEST_F(Compras, UnaFallaDespuesDeLasLineasNoDejaNada)
{
    Articulo("CMP01", {{"ExistAct", 5.0}, {"EquivDet", 5.0}, {"CostoAct", 100.0}});
    // Counted beforehand, so the check at the end compares with the real starting point and does
    // not assume an empty kardex.
    const int kardex = Cuenta("Kardex", "Codigo;Registro", {"CMP01"});
    TFMntCompras f(nullptr);
    Cabecera(f, "654");
    Linea(f, "CMP01", "4", "150");
    AceptaTotales();
    // Set only after the document has been typed, so the failure strikes the posting and not the
    // entry.
    ProvocaFalla(PathDatos, "falla_kardex", "Kardex", "INSERT");
    f.BitTotalizarClick();
    // Lifted before the results are read, so the table is back to normal for whatever follows.
    QuitaFalla(PathDatos, "falla_kardex", "Kardex");
    EXPECT_EQ(TotalesAceptados, 0);
    EXPECT_EQ(Campo("Facturas", "TipoDoc;Rut;CodAux;Numero", {"FAC", kProveedor, "", "00000654"}, "Numero"), "<sin fila>");
    EXPECT_EQ(Cuenta("DetFact", "TipoDoc;Rut;CodAux;Numero", {"FAC", kProveedor, "", "00000654"}), 0);
    // Had the changes stayed, stock would be 9 and the cost 150. Invoice, lines, stock, cost and
    // kardex are one unit: they are written together or not at all.
    EXPECT_EQ(Inv("CMP01", "EquivDet"), "5");
    EXPECT_EQ(Inv("CMP01", "ExistAct"), "5");
    EXPECT_EQ(Inv("CMP01", "CostoAct"), "100");
    EXPECT_EQ(Cuenta("Kardex", "Codigo;Registro", {"CMP01"}), kardex);
    // The line is still on the screen, ready for another attempt.
    EXPECT_EQ(f.Modelo()->rowCount(), 1);
}

TEST_F(Compras, SoloSeArchivanLosDocumentosDePagoDeEstaCompra)
{
    // A split another screen left behind.
    CreaTblDocTmpVacia();
    {
        TTable tmp;
        // The inner block ends the life of this table object before RegistraCompra works with the
        // same data.
        AbreTblDocTmp(tmp);
        EscribeFila(tmp, true, [&] {
            tmp.FieldByName("DocIni") = "00000777";
            tmp.FieldByName("TipoDoc") = "CHE";
            tmp.FieldByName("Monto") = "5000";
            tmp.FieldByName("ClienProv") = "CLI";
        });
    }
    Articulo("CMP01", {{"CostoAct", 100.0}});
    // Lines are built by hand with the screen's own table definition, so the posting can be called
    // without a form.
    TablaTrabajo lineas(QString::fromLatin1(kDefinicionLineasCompra), "Secuencia");
    EscribeFila(lineas.tabla, true, [&] {
        lineas.tabla.FieldByName("Secuencia") = 1;
        lineas.tabla.FieldByName("Codigo") = "CMP01";
        lineas.tabla.FieldByName("Cantidad") = "1";
        lineas.tabla.FieldByName("Costo") = "100";
        lineas.tabla.FieldByName("Total") = "100";
    });
    DocumentoCompra d;
    d.tipo = "FAC";
    d.rut = kProveedor;
    d.numero = "00000001";
    d.fechaEmi = d.fechaVct = "10/03/2025";
    // conDocumentosPago is left at its default, and the leftover cheque must not be filed with
    // this purchase.
    EXPECT_EQ(RegistraCompra(d, lineas.tabla), ResultadoCompra::Grabada);
    // The range holds only the supplier, so a document of another type or number filed under it
    // would be counted too.
    EXPECT_EQ(Cuenta("Doctos", "Rut;CodAux;TipoDoc;DocIni", {kProveedor}), 0);
    // Made for it, they are filed under its party.
    d.numero = "00000002";
    // The same leftover row is now declared part of the purchase. The number has changed as well,
    // because the first one is already registered.
    d.conDocumentosPago = true;
    d.rutPago = kProveedor;
    EXPECT_EQ(RegistraCompra(d, lineas.tabla), ResultadoCompra::Grabada);
    // Type, number and amount come from the work table, the party from rutPago, although the row
    // itself was marked "CLI".
    EXPECT_EQ(Campo("Doctos", "Rut;CodAux;TipoDoc;DocIni", {kProveedor, "", "CHE", "00000777"}, "Monto"), "5000");
    // Posting the same document twice is reported as a result, not as an error.
    EXPECT_EQ(RegistraCompra(d, lineas.tabla), ResultadoCompra::Existente);
}

// ---- prices, quick articles and the stock warning -------------------------------------

TEST_F(Compras, DialogoDePrecios)
{
    Articulo("CMP05", {{"CostoAct", 900.0}, {"Precio1", 1200.0}, {"Utilidad1", 30.0}});
    CamCostUti = "1";
    // The new cost and the article go in through globals, with the former cost of 900 in
    // Parametro4, as stored for the article.
    Parametro1 = "1000";
    Parametro2 = "CMP05";
    Parametro3 = "0";
    Parametro4 = "900";
    {
        TFInformePrecios p(nullptr);
        p.FormActivate();
        EXPECT_EQ(p.StCambiaPrecio->text(), "** Abilitado **");
        // The stored 1200 is replaced on opening by 1000 x 1.30 x 1.19.
        EXPECT_EQ(p.EdPrecio[0]->text(), "1.547");
        // A typed price with Enter gives its margin.
        p.EdPrecio[0]->setText("1547");
        p.EdPrecioEnter(0);
        // The margin is compared as a number, so the decimals it is shown with do not matter.
        EXPECT_EQ(NumeroTexto(p.EdUtilidad[0]->text(), 2), 30);
        p.EdPrecio[1]->setText("800");
        p.EdPrecioEnter(1);
        // 800 is under the cost of 1000, so the margin stays at 0 and does not turn negative.
        EXPECT_EQ(p.EdUtilidad[1]->text(), "0");
        p.BitAceptarClick();
    }
    EXPECT_EQ(Inv("CMP05", "Precio1"), "1547");
    EXPECT_EQ(Inv("CMP05", "Utilidad1"), "30");
    // With this setting the price is net, 1000 x 1.30, and the VAT step is left out.
    PreNetIva = "1";
    TFInformePrecios q(nullptr);
    q.FormActivate();
    EXPECT_EQ(q.EdPrecio[0]->text(), "1.300");
    // Without prices following costs, nothing is recomputed.
    CamCostUti = "0";
    TFInformePrecios r(nullptr);
    r.FormActivate();
    EXPECT_EQ(r.StCambiaPrecio->text(), "** Inabilitado **");
    // The price saved by the first dialog. A fresh calculation would give 1.300, as PreNetIva is
    // still "1", so this shows that it was only read.
    EXPECT_EQ(r.EdPrecio[0]->text(), "1.547");
}

TEST_F(Compras, AvisoDeExistenciaSobreElMaximo)
{
    // 90 in stock with a maximum of 100 leaves room for exactly 10.
    Articulo("CMP06", {{"ExistAct", 90.0}, {"ExistMax", 100.0}, {"CostoAct", 10.0}});
    QStringList mostrado;
    Formas::Guion<TFInformeExistencia>([&](TFInformeExistencia& e) {
        // Filled only if the warning opens, so an empty list later means that no warning was
        // shown.
        mostrado = {e.StTitulo->text(), e.StExistencia->text(), e.StCantidad->text(), e.StSaldo->text(),
                    e.StPermitido->text()};
    });
    TFMntCompras f(nullptr);
    Cabecera(f, "11");
    f.TeclaGrilla(Qt::Key_Down);
    f.EscribeCelda(TFMntCompras::ColCodigo, "CMP06");
    f.TeclaEnter();
    // Enter on a found code moves to the quantity; the steps below type there, so the test stops
    // if the cursor is elsewhere.
    ASSERT_EQ(f.ColumnaActual(), TFMntCompras::ColCantidad);
    f.EscribeCelda(TFMntCompras::ColCantidad, "10");
    f.TeclaEnter();
    // 90 + 10 reaches the maximum without passing it, and that is allowed; 15 makes 105 and warns.
    EXPECT_TRUE(mostrado.isEmpty());
    f.IrAColumna(TFMntCompras::ColCantidad);
    f.EscribeCelda(TFMntCompras::ColCantidad, "15");
    f.TeclaEnter();
    EXPECT_EQ(mostrado, (QStringList{"Existencias quedaran por arriba del maximo permitido", "90", "15", "105", "100"}));
    // The line keeps its quantity.
    ASSERT_TRUE(f.Lineas().FindKey({1}));
    // The warning informs and does not reject what was typed.
    EXPECT_EQ(f.Lineas().FieldByName("Cantidad").AsString(), "15");
}

TEST_F(Compras, EnterEnLaGrillaGuardaLoTecleadoYElAvisoSumaEnUnidadesDeVenta)
{
    // Bought by the kilo, kept in grams: 19.750 grams in stock.
    Articulo("CMP07", {{"ExistAct", 19750.0}, {"ExistMax", 20000.0}, {"CostoAct", 9000.0}, {"FactorCnv", 1000.0}});
    QStringList mostrado;
    Formas::Guion<TFInformeExistencia>([&](TFInformeExistencia& e) {
        // The quantity is shown in stock units: 3 kilos by the factor 1000 are 3000, and 19750 +
        // 3000 = 22750 passes the maximum of 20000. Added unconverted, 19753 would not have
        // warned.
        mostrado = {e.StExistencia->text(), e.StCantidad->text(), e.StSaldo->text()};
    });
    // The screen opens on the working date, as the sales reports do.
    FijaFechaTrabajo(kHoyCompras.addDays(1));
    TFMntCompras f(nullptr);
    // Shown because this test sends real key events to the grid instead of calling the handlers.
    f.show();
    Cabecera(f, "12");
    // The working date was moved to 11 March while the clock stays on the 10th, so the field shows
    // which one it follows.
    EXPECT_EQ(f.EdFechaEmi->text(), EscribeFechaCorta(kHoyCompras.addDays(1)));
    f.DBGrid1->setFocus();
    QTest::keyClick(f.DBGrid1, Qt::Key_Down);
    TecleaCelda(f.DBGrid1, 0, TFMntCompras::ColCodigo, "cmp07");
    EXPECT_EQ(f.ColumnaActual(), TFMntCompras::ColCantidad);
    EXPECT_EQ(mostrado, (QStringList{}));
    // Typed and ended with Enter, as Tab ends it: each cell keeps its figure.
    TecleaCelda(f.DBGrid1, 0, TFMntCompras::ColCantidad, "3");
    ASSERT_TRUE(f.Lineas().FindKey({1}));
    EXPECT_EQ(f.Lineas().FieldByName("Codigo").AsString(), "CMP07");
    EXPECT_EQ(f.Lineas().FieldByName("Cantidad").AsString(), "3");
    // Enter both saves the cell and moves on to the next one to fill.
    EXPECT_EQ(f.ColumnaActual(), TFMntCompras::ColCosto);
    // Three kilos on 19.750 grams.
    EXPECT_EQ(mostrado, (QStringList{"19750", "3000", "22750"}));
    TecleaCelda(f.DBGrid1, 0, TFMntCompras::ColCosto, "8500");
    TecleaCelda(f.DBGrid1, 0, TFMntCompras::ColDescto, "10");
    ASSERT_TRUE(f.Lineas().FindKey({1}));
    // Read again after two more cells, since moving on with Enter must not put an old value back
    // into the earlier ones.
    EXPECT_EQ(f.Lineas().FieldByName("Cantidad").AsString(), "3");
    EXPECT_EQ(NumeroTexto(f.Lineas().FieldByName("Costo").AsString(), 0), 8500);
    EXPECT_EQ(f.Lineas().FieldByName("Descto").AsString(), "10");
}

TEST_F(Compras, ArticuloCreadoAlVueloYComprado)
{
    QString perfiles;
    Formas::Guion<TFPaswordDlgNum>([&](TFPaswordDlgNum&) {
        // Creating an article asks for a password first; the script notes which profiles are let
        // in and grants access.
        perfiles = PerfilesPermitidos;
        AccesoRechazado = 0;
    });
    Formas::Guion<TFIngInventario>([](TFIngInventario& i) {
        EXPECT_EQ(i.EdCodigo->text(), "NUEVO7");
        // Accepting without a description shows the message and leaves the dialog open, so the
        // same script can complete it.
        i.BitAceptarClick();
        EXPECT_EQ(Mensajes::TextosMostrados().last(), "Debe ingresar descripcion de articulo. Verifique. . .");
        i.EdNombre->setText("ACEITE OLIVA");
        i.EdPrecio1->setText("1.500,50");
        i.EdPrecio1Exit();
        // With no decimals in use the fraction is dropped: 1500,50 becomes 1.500, where rounding
        // half up would give 1.501.
        EXPECT_EQ(i.EdPrecio1->text(), "1.500");
        i.BitAceptarClick();
    });
    TFMntCompras f(nullptr);
    Cabecera(f, "12");
    // Agrees to create the article; Linea then sets off the question, the password and the article
    // dialog when it presses Enter on the unknown code.
    Mensajes::EncolaRespuesta(Mensajes::Ok);
    Linea(f, "NUEVO7", "5", "800");
    EXPECT_EQ(perfiles, "A:C");
    EXPECT_EQ(Inv("NUEVO7", "Nombre"), "ACEITE OLIVA");
    EXPECT_EQ(Inv("NUEVO7", "Precio1"), "1500");
    // The script typed no unit, so this is the value a new article gets by itself.
    EXPECT_EQ(Inv("NUEVO7", "Unidad"), "UNIDAD");
    AceptaTotales();
    f.BitTotalizarClick();
    ASSERT_EQ(TotalesAceptados, 1) << Mensajes::TextosMostrados().join("|").toStdString();
    // The article began without stock, so both figures equal the 5 bought, and the cost is the 800
    // typed on the line.
    EXPECT_EQ(Inv("NUEVO7", "EquivDet"), "5");
    EXPECT_EQ(Inv("NUEVO7", "ExistAct"), "5");
    EXPECT_EQ(Inv("NUEVO7", "CostoAct"), "800");

    // "&Agrega" on a line without code: the code is typed in the dialog, never left empty.
    Parametro11.clear();
    TFIngInventario vacio(nullptr);
    vacio.FormActivate();
    // With a code passed in, the dialog shows it; with none, the field has to accept typing.
    EXPECT_FALSE(vacio.EdCodigo->isReadOnly());
    vacio.EdNombre->setText("SAL FINA");
    vacio.BitAceptarClick();
    EXPECT_EQ(Mensajes::TextosMostrados().last(), "Debe ingresar codigo de articulo. Verifique.");
    // The refusal comes before writing, so no article with an empty code is left in the table.
    EXPECT_EQ(Inv("", "Nombre"), "<sin fila>");

    // Declined, the line goes.
    TFMntCompras g(nullptr);
    Cabecera(g, "13");
    // Declining takes back the line that Down opened, so the grid ends with no rows.
    Mensajes::EncolaRespuesta(Mensajes::No);
    g.TeclaGrilla(Qt::Key_Down);
    g.EscribeCelda(TFMntCompras::ColCodigo, "NOEXISTE");
    g.TeclaEnter();
    EXPECT_EQ(g.Modelo()->rowCount(), 0);
}

TEST_F(Compras, ElMenuAbreLaPantalla)
{
    // The command exists by name only after this registration, and both checks below depend on it.
    RegistraComandosCuentas();
    EXPECT_TRUE(Comandos::Existe("TFMntCompras"));
    bool abierta = false;
    Formas::Guion<TFMntCompras>([&](TFMntCompras& f) {
        // Runs only if the command really opens the form; otherwise the flag stays false. The date
        // shown is the working date set in SetUp.
        abierta = f.windowTitle() == "Proceso de Compras" && f.EdFechaEmi->text() == "10/03/2025";
    });
    Comandos::Ejecuta("TFMntCompras");
    EXPECT_TRUE(abierta);
}

}  // namespace
