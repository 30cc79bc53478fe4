/*
 * Takes a table's order or a closed delivery sale through the payment and manual invoice screens,
 * then checks what reached the database, the electronic invoice folder and the global variables.
 * Modal screens are answered by scripts registered before the button that opens them is pressed.
 * Global strings carry the sale type, the mode and the outcome between screens, so a test that
 * opens the invoice screen directly has to set them itself. The cancelled and failing cases check
 * that order, invoice, file and counter stay as they were.
 */
#include "core/comandos.h"
#include "core/documentosventa.h"
#include "core/texto.h"
#include "payment/comandospago.h"
#include "payment/tfaplicadescto.h"
#include "payment/tfcargafoliovales.h"
#include "payment/tfdatfactura.h"
#include "payment/tffacturamanual.h"
#include "payment/tfpagopub.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "prueba_pago.h"
#include "tableservice/tfconscomanda.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <memory>
#include <stdexcept>

namespace {

// Table 1/05 with lines of 5000 (2,5 x 2000) and 3000, a known customer
// "Juan & Cia" (11111111) and the invoice counter at 57 with FAC 00000057
// already on file.
class PruebaFactura : public PruebaPago {
protected:
    // The two lines add up to 5000 + 3000 = 8000, the gross amount from which the totals in these
    // tests start. Number 57 is stored under another customer, "22", so a free number has to be
    // searched for beyond the customer being invoiced.
    void SetUp() override
    {
        PruebaPago::SetUp();
        Linea(QStringLiteral("ZLOMO"), 1, QStringLiteral("2,5"), 2000, QStringLiteral("Lomo <grande>"));
        Linea(QStringLiteral("ZVINO"), 2, QStringLiteral("1"), 3000);
        Parametro25 = QStringLiteral("8000");
        Fila(QStringLiteral("PGenerales"), {}, {{"Factura", 57}});
        Fila(QStringLiteral("Facturas"), {QStringLiteral("TipoDoc;Rut;CodAux;Numero"), {"FAC", "22", "", "00000057"}},
             {{"TipoDoc", "FAC"}, {"Rut", "22"}, {"Numero", "00000057"}, {"ClienProve", "CLI"}});
        Fila(QStringLiteral("Clientes"), {QStringLiteral("Codigo;CodAux"), {"11111111", ""}},
             {{"Codigo", "11111111"}, {"Digito", "1"}, {"Nombre", "Juan & Cia"}, {"Giro", "Comercio"},
              {"Direccion1", "Calle 1"}, {"Comuna", "Nunoa"}, {"Ciudad", "Santiago"}});
        // Scripting is switched on for forms and messages and both are emptied, so the lists of
        // shown forms and texts hold only what the test itself causes.
        Formas::ActivaGuion(true);
        Mensajes::ActivaGuion(true);
        Formas::LimpiaGuion();
        Mensajes::LimpiaGuion();
    }

    void TearDown() override
    {
        Formas::LimpiaGuion();
        Formas::ActivaGuion(false);
        Mensajes::LimpiaGuion();
        Mensajes::ActivaGuion(false);
        // Commands live outside the fixture and would carry over into later tests, so they are
        // removed by name after each test, whether or not that test registered them itself.
        for (const char* f : {"TFPagoPub", "TFAplicaDescto", "TFCargaFolioVales", "TFFacturaManual", "TFDatFactura"})
            Comandos::Quita(QLatin1String(f));
        PruebaPago::TearDown();
    }

    // The table's payment screen with its invoice pressed and the customer's
    // data accepted; null when the invoice button was not offered.
    static std::unique_ptr<TFPagoPub> FacturaDesdeElPago()
    {
        // Both scripts must be in place before BitFacturaClick, because the invoice screen and the
        // customer dialog run inside that call and would otherwise have nobody to answer them.
        GuionFactura(QStringLiteral("11111111"));
        GuionDatos(true);
        auto f = AbrePago();
        // The amount is entered first; the invoice button is examined only after the payment has
        // been taken.
        f->BitBtnEnterClick();
        if (!f->BitFactura->isEnabled()) {
            // A fatal ASSERT needs a function returning void, so the failure is added by hand and
            // null is returned. Callers assert on the pointer before going on.
            ADD_FAILURE() << "the invoice button is not offered";
            return nullptr;
        }
        f->BitFacturaClick();
        return f;
    }
    // The screen is really shown and pending events are processed, so work the form does on being
    // shown is finished before a test presses anything. The caller owns the form.
    static std::unique_ptr<TFPagoPub> AbrePago()
    {
        auto f = std::make_unique<TFPagoPub>(nullptr);
        f->show();
        QCoreApplication::processEvents();
        return f;
    }

    // The manual invoice screen: the customer typed and Enter, then "Grabar";
    // when the screen stays open (nothing saved) it is left with "&Salir".
    static void GuionFactura(const QString& cliente, QString* fechaMostrada = nullptr)
    {
        Formas::Guion<TFFacturaManual>([cliente, fechaMostrada](TFFacturaManual& f) {
            // The date is copied before any typing, so it is the one the screen opened with. The
            // pointer is kept by the script, so the caller's string must live until the screen has
            // run.
            if (fechaMostrada)
                *fechaMostrada = f.EdFechaEmi->text();
            f.EdCodigo->clear();
            QTest::keyClicks(f.EdCodigo, cliente);
            QTest::keyClick(f.EdCodigo, Qt::Key_Return);
            f.BitGrabar->click();
            // After a successful save the screen has already closed with Accepted. If the save was
            // refused it is still open, and without this exit the call that opened it would not
            // return.
            if (f.isVisible() && f.result() != QDialog::Accepted)
                f.BitSalirClick();
        });
    }

    static void GuionDatos(bool acepta)
    {
        // The two outcomes differ only in the button pressed; the dialog's fields are left as the
        // invoice screen filled them.
        Formas::Guion<TFDatFactura>([acepta](TFDatFactura& d) { acepta ? d.BitAceptarClick() : d.BitCancelarClick(); });
    }

    // The name is "F", the eight-digit invoice number and ".XML", so the caller passes the number
    // with its leading zeros.
    QString ArchivoFactura(const QString& n) const { return carpetaDte_ + QStringLiteral("/F") + n + QStringLiteral(".XML"); }

    // Reads the bytes as Latin-1. A file that cannot be opened gives an empty string, so a
    // positive check on its contents fails, while a check that something is absent would pass:
    // test for the file first.
    static QString Texto(const QString& ruta)
    {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }

    // Only the first two of the four key fields are given, so the count covers all the order lines
    // of table 1/05. Zero means the order was closed.
    static int LineasMesa()
    {
        return Cuenta(QStringLiteral("Comanda"), QStringLiteral("Salon;Numero;Codigo;Secuencia"),
                      {QStringLiteral("1"), QStringLiteral("05")});
    }
    // Searches by document type and number without the customer, so an invoice issued to the wrong
    // customer would be counted too.
    static int Facturas(const QString& numero)
    {
        return Cuenta(QStringLiteral("Facturas"), QStringLiteral("TipoDoc;Numero;ClienProve"),
                      {QStringLiteral("FAC"), numero});
    }
    // Reads the closing record of table 1/05. "<no existe>" as the answer means that the table was
    // not closed.
    static QString Cierre(const char* campo)
    {
        return Campo(QStringLiteral("CierCmd"), QStringLiteral("Salon;Numero;NCierre"),
                     {QStringLiteral("1"), QStringLiteral("05")}, QLatin1String(campo));
    }
    // Only the register number is given, leaving date and hour open, so the row is found without
    // knowing when it was opened.
    static QString Caja(const char* campo)
    {
        return Campo(QStringLiteral("Caja"), QStringLiteral("Caja;Fecha;Hora"), {QStringLiteral("3")},
                     QLatin1String(campo));
    }
};

TEST_F(PruebaFactura, ElTotalDeLaMesaRestaSuDescuentoSegunLaFormaDelDescuento)
{
    // Each case fills both discount fields, with the unused one holding a value that would give a
    // visibly wrong total.
    struct Caso {
        const char* campo2;
        const char* descto;
        const char* desctoPesos;
    };
    // A percentage where discounts are percentages, the pesos otherwise: never
    // the pesos field read as a percentage, nor the reverse.
    for (const Caso c : {Caso{"1", "10", "9999"}, Caso{"0", "80", "800"}}) {
        SCOPED_TRACE(c.campo2);
        Campo2 = QLatin1String(c.campo2);
        // With Campo2 at 1, 10 % of 8000 is 800 and reading 9999 as pesos would go below zero.
        // With Campo2 at 0, the 800 pesos count and reading 80 as a percentage would leave 1600.
        // The correct total is 7200 both times.
        Mesa({{"Descto", c.descto}, {"DesctoPesos", c.desctoPesos}});
        TipoVentaFolio = QStringLiteral("3");
        // The table row and the sale type are set before this line because the constructor already
        // loads the lines and works out the totals; the form is not shown here.
        TFFacturaManual f(nullptr);
        EXPECT_EQ(f.EdTotal->text(), QStringLiteral("7.200"));
        // 7200 / 1,19 = 6050,4, rounded to 6050. The VAT is the remainder, 7200 - 6050 = 1150, so
        // both always add up to the total.
        EXPECT_EQ(f.EdNeto->text(), QStringLiteral("6.050"));
        EXPECT_EQ(f.EdIva->text(), QStringLiteral("1.150"));
        EXPECT_EQ(f.Trabajo.RecordCount(), 2);
        // 800 of 8000 is 10 %, whichever way the discount was stored. The tolerance allows for the
        // floating-point division.
        EXPECT_NEAR(f.PorcentajeDescuento(), 10, 1e-9);
    }
}

TEST_F(PruebaFactura, LaFacturaDeUnaMesaTomaElNumeroLibreYCierraLaMesaConElla)
{
    Campo2 = QStringLiteral("1");
    Mesa({{"Descto", "10"}});
    Parametro25 = QStringLiteral("8000");
    auto f = FacturaDesdeElPago();
    ASSERT_TRUE(f);

    // The order matters: the customer's data is asked for from inside the invoice screen, after
    // the customer code was entered.
    EXPECT_EQ(Formas::FormasMostradas(), (QStringList{"TFFacturaManual", "TFDatFactura"}));
    EXPECT_EQ(DocumentoEmitido, QStringLiteral("1"));
    EXPECT_EQ(Parametro24, QStringLiteral("1"));
    EXPECT_TRUE(f->isHidden());
    // 57 is taken: the invoice is 58 and the counter ends one past it.
    EXPECT_EQ(Facturas(QStringLiteral("00000058")), 1);
    EXPECT_EQ(Parametro(QStringLiteral("Factura")), QStringLiteral("59"));
    const QVariantList llave{"FAC", "11111111", "", "00000058"};
    const QString indice = QStringLiteral("TipoDoc;Rut;CodAux;Numero");
    EXPECT_EQ(Campo(QStringLiteral("Facturas"), indice, llave, QStringLiteral("ClienProve")), QStringLiteral("CLI"));
    EXPECT_EQ(Campo(QStringLiteral("Facturas"), indice, llave, QStringLiteral("Total")), QStringLiteral("7200"));
    EXPECT_EQ(Campo(QStringLiteral("Facturas"), indice, llave, QStringLiteral("Neto")), QStringLiteral("6050"));
    // The whole total is left as balance: the invoice is owed, which agrees with no sale being
    // added to the cash register below.
    EXPECT_EQ(Campo(QStringLiteral("Facturas"), indice, llave, QStringLiteral("Saldo")), QStringLiteral("7200"));
    EXPECT_EQ(Cuenta(QStringLiteral("DetFact"), indice, llave), 2);
    // A fraction of a unit stays on the line.
    EXPECT_EQ(Campo(QStringLiteral("DetFact"), QStringLiteral("TipoDoc;Rut;CodAux;Numero;Secuencia"),
                    {"FAC", "11111111", "", "00000058", 1}, QStringLiteral("Cantidad")),
              QStringLiteral("2,5"));

    const QString xml = Texto(ArchivoFactura(QStringLiteral("00000058")));
    // An empty answer from the helper means xmllint had nothing to report, so the file parses
    // before its text is examined.
    EXPECT_EQ(Xmllint(ArchivoFactura(QStringLiteral("00000058"))), QString());
    EXPECT_TRUE(xml.contains(QStringLiteral("<RUTRecep>11111111-1</RUTRecep>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<RznSocRecep>Juan &amp; Cia</RznSocRecep>")));
    // Lines priced at their net unit price: 2000 / 1,19 = 1681, 3000 / 1,19 = 2521.
    EXPECT_TRUE(xml.contains(QStringLiteral("<PrcItem>1681</PrcItem>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<PrcItem>2521</PrcItem>")));
    // The discount in pesos, declared net as the lines are (2,5 x 1681 = 4203
    // and 2521 make 6724; less 674 they make the net 6050), and the total the
    // invoice records.
    EXPECT_TRUE(xml.contains(QStringLiteral("<TpoValor>$</TpoValor>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<ValorDR>674</ValorDR>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<MntNeto>6050</MntNeto>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<MntTotal>7200</MntTotal>")));

    // The order closed under the invoice's number; no cash moved.
    EXPECT_EQ(LineasMesa(), 0);
    // The closing record keeps the invoice number in its Boleta field, while the receipt counter,
    // checked last, stays at 1234.
    EXPECT_EQ(Cierre("Boleta"), QStringLiteral("00000058"));
    EXPECT_EQ(Caja("VentaDia"), QStringLiteral("0"));
    EXPECT_EQ(Parametro(QStringLiteral("Boleta")), QStringLiteral("1234"));
}

// A table whose set menu had a component swapped at a difference of 1190: the
// invoice charges it with the menu (5900 + 1190 = 7090: net 7090 / 1,19 =
// 5958, VAT 1132), and the electronic invoice writes it on a line of its own at
// its net price 1190 / 1,19 = 1000 beside the menu's 5900 / 1,19 = 4958: the
// lines make MntNeto and no line is priced 0 (the component and the swapped-out
// line are not written).
TEST_F(PruebaFactura, LaDiferenciaDeCambioDeUnMenuVaEnSuPropiaLineaDeLaFactura)
{
    {
        TTable c;
        AbreTabla(&c, QStringLiteral("Comanda"), PathDatos, 0);
        // There is no Next in this loop: deleting a record leaves the cursor on the following one,
        // and advancing as well would skip every other line. The block ends before new lines are
        // written, so this table object is gone by then.
        for (c.First(); !c.Eof();)
            c.Delete();
    }
    // Writes one order line of the menu. The swap difference goes in DifereCam, apart from the
    // price, so a component can have price 0 and still add to the bill.
    const auto lineaMenu = [](const char* codigo, qint64 secuencia, const char* descrip, int precio,
                              const char* cabMenu, int diferencia) {
        TTable c;
        AbreTabla(&c, QStringLiteral("Comanda"), PathDatos, 0);
        c.Insert();
        const std::map<QString, QVariant> v{
            {"Salon", SalonActual}, {"Numero", MesaActual}, {"Codigo", codigo}, {"CodOriginal", codigo},
            {"Secuencia", secuencia}, {"Cantidad", "1"}, {"Precio", QString::number(precio)},
            {"Total", QString::number(precio)}, {"DifereCam", QString::number(diferencia)}, {"TipoVenta", "3"},
            {"NCierre", 1}, {"Menu", "1"}, {"Cabecera", "1"}, {"CabMenu", cabMenu}, {"CodMenu", "9"},
            {"Descrip", descrip}};
        for (const auto& [campo, valor] : v)
            c.FieldByName(campo).SetValue(valor);
        c.Post();
    };
    lineaMenu("M9", 1, "  >> MENU DEL DIA <<", 5900, "1", 0);
    lineaMenu("M101", 2, "(-) CAZUELA", 0, "0", 0);
    // The line carries 1190 with a price of 0. Code that adds up only prices would bill 5900
    // instead of 7090.
    lineaMenu("M102", 3, "(+) LOMO", 0, "1", 1190);
    Campo2 = QStringLiteral("1");
    Mesa({{"Descto", "0"}, {"DesctoPesos", "0"}});
    Parametro25 = QStringLiteral("7090");
    auto f = FacturaDesdeElPago();
    ASSERT_TRUE(f);
    // Stops here if nothing was issued, since the checks that follow read the invoice file.
    ASSERT_EQ(DocumentoEmitido, QStringLiteral("1"));

    const QVariantList llave{"FAC", "11111111", "", "00000058"};
    const QString indice = QStringLiteral("TipoDoc;Rut;CodAux;Numero");
    EXPECT_EQ(Campo(QStringLiteral("Facturas"), indice, llave, QStringLiteral("Total")), QStringLiteral("7090"));
    const QString ruta = ArchivoFactura(QStringLiteral("00000058"));
    EXPECT_EQ(Xmllint(ruta), QString());
    const QString xml = Texto(ruta);
    QStringList lineas;
    // A dot does not match a line break, so each capture stays within its own element. The bare
    // ".*" between quantity and price skips exactly one line, so the pattern depends on the layout
    // of the item block.
    QRegularExpression re(QStringLiteral("<NmbItem>(.*)</NmbItem>\r\n\\s*<QtyItem>(.*)</QtyItem>\r\n.*\r\n"
                                         "\\s*<PrcItem>(.*)</PrcItem>\r\n\\s*<MontoItem>(.*)</MontoItem>"));
    for (auto it = re.globalMatch(xml); it.hasNext();) {
        const auto m = it.next();
        lineas << m.captured(1) + u'|' + m.captured(2) + u'|' + m.captured(3) + u'|' + m.captured(4);
    }
    // In the work table's order (by code: M102 before M9).
    EXPECT_EQ(lineas, (QStringList{QStringLiteral("Dif. Cambio Menu|1|1000|1000"),
                                   QStringLiteral("  ** MENU DEL DIA **|1|4958|4958")}));
    // The elements are compared as one block, which fixes their order and indentation besides
    // their values: 1000 + 4958 = 5958, its VAT is 1132, and together they make 7090.
    EXPECT_TRUE(xml.contains(QStringLiteral("<MntNeto>5958</MntNeto>\r\n         <TasaIVA>19</TasaIVA>\r\n"
                                            "         <IVA>1132</IVA>\r\n         <MntTotal>7090</MntTotal>")))
        << xml.toStdString();
    EXPECT_FALSE(xml.contains(QStringLiteral("<PrcItem>0</PrcItem>")));
    // The table has no discount and the lines already add up to the net, so no global adjustment
    // may appear.
    EXPECT_FALSE(xml.contains(QStringLiteral("DscRcgGlobal")));
}

// Invoices of tables as the tax service checks them: the lines less the
// global discount (plus a surcharge) make MntNeto to the peso, the VAT is
// MntNeto x 19 % rounded whenever some net gives the total, MntTotal is what
// was charged, and the document on file says the same as its file.
TEST_F(PruebaFactura, LaFacturaDeUnaMesaCuadraLineasNetoIvaYTotalConSuDocumento)
{
    struct LineaMesa {
        const char* cantidad;
        int precio;
    };
    // The gross amounts are worked out by hand: 3 x 4990 = 14970, 0,5 x 12346 + 1890 = 8063 and
    // 2,5 x 2790 = 6975. Each table is invoiced without and with a 1000 discount.
    const struct {
        QList<LineaMesa> lineas;
        qint64 bruto;
    } mesas[] = {{{{"3", 4990}}, 14970}, {{{"0,5", 12346}, {"1", 1890}}, 8063}, {{{"2,5", 2790}}, 6975}};
    // Returns the first match, or -1 when the tag is missing, so an absent amount is not mistaken
    // for zero. The opening bracket is part of the pattern, which keeps "IVA" from matching inside
    // "TasaIVA".
    const auto valor = [](const QString& xml, const QString& tag) {
        const auto m = QRegularExpression("<" + tag + ">([^<]*)</" + tag + ">").match(xml);
        return m.hasMatch() ? m.captured(1).toLongLong() : qint64(-1);
    };
    Campo2 = QStringLiteral("0");
    // The invoice screen is opened without the payment screen, so the sale type and invoice mode
    // are set here.
    TipoVentaFolio = QStringLiteral("3");
    Parametro11 = QStringLiteral("F");
    for (const auto& mesa : mesas)
        for (const qint64 descuento : {0, 1000}) {
            SCOPED_TRACE(std::to_string(mesa.bruto) + " - " + std::to_string(descuento));
            {
                // Removes the lines of the fixture or of the previous pass, which would otherwise
                // be added to this table's total.
                TTable c;
                AbreTabla(&c, QStringLiteral("Comanda"), PathDatos, 0);
                for (c.First(); !c.Eof();)
                    c.Delete();
            }
            qint64 secuencia = 0;
            for (const LineaMesa& l : mesa.lineas)
                Linea(QStringLiteral("Z%1").arg(++secuencia), secuencia, QLatin1String(l.cantidad), l.precio);
            Mesa({{"Descto", "0"}, {"DesctoPesos", QString::number(descuento)}});
            GuionDatos(true);
            TFFacturaManual f(nullptr);
            f.show();
            f.EdCodigo->clear();
            QTest::keyClicks(f.EdCodigo, QStringLiteral("11111111"));
            QTest::keyClick(f.EdCodigo, Qt::Key_Return);
            f.BitGrabar->click();
            ASSERT_EQ(DocumentoEmitido, QStringLiteral("1")) << Mensajes::TextosMostrados().join("|").toStdString();
            // The number is read from the screen because each pass issues another invoice and the
            // counter moves on.
            const QString numero = f.EdNumero->text();
            const QString ruta = ArchivoFactura(numero);
            EXPECT_EQ(Xmllint(ruta), QString());
            const QString xml = Texto(ruta);

            const qint64 neto = valor(xml, "MntNeto"), iva = valor(xml, "IVA"), total = valor(xml, "MntTotal");
            EXPECT_EQ(total, mesa.bruto - descuento) << "what was charged";
            EXPECT_EQ(neto + iva, total);
            bool hayNeto = false;
            // Tries the nets around total / 1,19 in whole pesos, adding 50 before dividing by 100
            // to round the VAT. Some totals cannot be reached: for 13970, a net of 11739 gives
            // 13969 and 11740 gives 13971. The rounding rule is therefore demanded only when a
            // fitting net exists.
            for (qint64 n = total * 100 / 119 - 5; n <= total * 100 / 119 + 5; ++n)
                hayNeto = hayNeto || n + (n * 19 + 50) / 100 == total;
            if (hayNeto)
                EXPECT_EQ(iva, (neto * 19 + 50) / 100);
            qint64 lineas = 0;
            for (auto it = QRegularExpression("<MontoItem>([^<]*)</MontoItem>").globalMatch(xml); it.hasNext();)
                lineas += it.next().captured(1).toLongLong();
            // Without the block the adjustment is 0; asking valor for a missing tag would return
            // -1 and spoil the sum.
            const qint64 ajuste = xml.contains("<DscRcgGlobal>") ? valor(xml, "ValorDR") : 0;
            const bool recargo = xml.contains("<TpoMov>R</TpoMov>");
            // Rounded unit prices can miss the net in either direction. For 3 x 4990 the net price
            // is 4193, so the lines give 12579 against a net of 12580, and 1 has to be added
            // instead of subtracted.
            EXPECT_EQ(lineas + (recargo ? ajuste : -ajuste), neto) << xml.toStdString();
            if (descuento > 0)
                EXPECT_TRUE(xml.contains("<GlosaDR>Descuento</GlosaDR>"));

            const QVariantList llave{"FAC", "11111111", "", numero};
            const QString indice = QStringLiteral("TipoDoc;Rut;CodAux;Numero");
            // The stored header is compared with figures read from the file, not with expected
            // constants, so the two cannot drift apart unnoticed.
            EXPECT_EQ(Campo(QStringLiteral("Facturas"), indice, llave, QStringLiteral("Neto")), QString::number(neto));
            EXPECT_EQ(Campo(QStringLiteral("Facturas"), indice, llave, QStringLiteral("Iva")), QString::number(iva));
            EXPECT_EQ(Campo(QStringLiteral("Facturas"), indice, llave, QStringLiteral("Total")),
                      QString::number(total));
            EXPECT_EQ(f.EdNeto->text(), FormateaMiles(QString::number(neto))) << "the screen shows the same";
        }
}

TEST_F(PruebaFactura, CancelarLosDatosDelClienteNoEmiteNiTocaLaMesa)
{
    GuionFactura(QStringLiteral("11111111"));
    // The customer is found and saving is pressed, so the cancellation comes at the last step
    // before issuing.
    GuionDatos(false);
    auto f = AbrePago();
    f->BitBtnEnterClick();
    f->BitFacturaClick();
    EXPECT_EQ(DocumentoEmitido, QStringLiteral("0"));
    EXPECT_EQ(Parametro24, QStringLiteral("0"));
    EXPECT_EQ(LineasMesa(), 2);
    EXPECT_EQ(Campo(QStringLiteral("Mesas"), QStringLiteral("Salon;Codigo"), {"1", "05"}, QStringLiteral("Abierta")),
              QStringLiteral("1"));
    EXPECT_EQ(Cierre("Boleta"), QStringLiteral("<no existe>"));
    EXPECT_EQ(Facturas(QStringLiteral("00000058")), 0);
    // Both numbers are checked: 58, which would have been issued, and 57, where the counter
    // stands.
    EXPECT_FALSE(QFile::exists(ArchivoFactura(QStringLiteral("00000058"))));
    EXPECT_FALSE(QFile::exists(ArchivoFactura(QStringLiteral("00000057"))));
    EXPECT_EQ(Parametro(QStringLiteral("Factura")), QStringLiteral("57"));
}

TEST_F(PruebaFactura, UnCierreQueFallaNoDejaFacturaArchivoNiNumero)
{
    // The hook receives the name of the step being carried out and throws at "cierre", which
    // imitates a failure while the order is being closed. The exception must be caught on the way,
    // since its text is expected among the shown messages.
    CierrePago::FijaGancho([](const QString& paso) {
        if (paso == u"cierre")
            throw std::runtime_error("corte");
    });
    GuionFactura(QStringLiteral("11111111"));
    GuionDatos(true);
    auto f = AbrePago();
    f->BitBtnEnterClick();
    f->BitFacturaClick();
    EXPECT_TRUE(Mensajes::TextosMostrados().contains(QStringLiteral("corte")));
    EXPECT_EQ(DocumentoEmitido, QStringLiteral("0"));
    // Invoice header, detail, file and counter have to be undone together with the closing; any
    // one left behind would contradict an order that is still open.
    EXPECT_EQ(Facturas(QStringLiteral("00000058")), 0);
    EXPECT_EQ(Cuenta(QStringLiteral("DetFact")), 0);
    EXPECT_FALSE(QFile::exists(ArchivoFactura(QStringLiteral("00000058"))));
    EXPECT_EQ(Parametro(QStringLiteral("Factura")), QStringLiteral("57"));
    EXPECT_EQ(LineasMesa(), 2);
    EXPECT_EQ(Cierre("Boleta"), QStringLiteral("<no existe>"));
}

TEST_F(PruebaFactura, ClienteAgregadoDesdeLosDatosYClienteInexistente)
{
    // The customer-data dialog emptied Parametro10 (a customer was added):
    // the dialog is not opened again and the invoice is still the customer's.
    struct Caso {
        const char* cliente;
        bool emitida;
    };
    // The unknown customer goes first and must leave the counter at 57, so that the second pass
    // still receives number 58.
    for (const Caso c : {Caso{"999", false}, Caso{"11111111", true}}) {
        SCOPED_TRACE(c.cliente);
        Mensajes::LimpiaGuion();
        TipoVentaFolio = QStringLiteral("3");
        Parametro11 = QStringLiteral("F");
        // Reset in each pass so that the result read below belongs to this attempt.
        DocumentoEmitido = QStringLiteral("0");
        TFFacturaManual f(nullptr);
        f.show();
        QCoreApplication::processEvents();
        // Emptied only after the screen is open and its events are processed, as would happen when
        // the dialog is used from it.
        Parametro10.clear();
        // The code is set without pressing Enter, so saving has to look up the customer by itself.
        f.EdCodigo->setText(QLatin1String(c.cliente));
        f.BitGrabarClick();
        EXPECT_EQ(DocumentoEmitido, c.emitida ? QStringLiteral("1") : QStringLiteral("0"));
        if (!c.emitida) {
            EXPECT_TRUE(Mensajes::TextosMostrados().contains(QStringLiteral("Cliente, no registrado en archivo de clientes.")));
            EXPECT_EQ(Parametro(QStringLiteral("Factura")), QStringLiteral("57"));
            EXPECT_EQ(QDir(carpetaDte_).entryList(QDir::Files), QStringList());
            // The screen stays usable after the refusal, so the user can correct the code and save
            // again.
            EXPECT_TRUE(f.BitGrabar->isEnabled());
        } else {
            EXPECT_EQ(Campo(QStringLiteral("Facturas"), QStringLiteral("TipoDoc;Rut;CodAux;Numero"),
                            {"FAC", "11111111", "", "00000058"}, QStringLiteral("ClienProve")),
                      QStringLiteral("CLI"));
            EXPECT_EQ(Parametro(QStringLiteral("Factura")), QStringLiteral("59"));
        }
    }
    // No scripts were registered and no form was recorded in either pass, which proves that the
    // customer dialog stayed closed.
    EXPECT_TRUE(Formas::FormasMostradas().isEmpty());
}

TEST_F(PruebaFactura, CargoACuentaCorrienteCierraLaVentaConSuMonto)
{
    // With sequences 1 to 3 already present, the new charge has to take 4 without overwriting an
    // earlier one.
    for (int s = 1; s <= 3; ++s)
        Fila(QStringLiteral("CtaCte"), {QStringLiteral("Rut;Secuencia"), {"11111111", s}},
             {{"Rut", "11111111"}, {"Secuencia", s}, {"Total", 100}, {"Estado", "0"}});
    QString mostrada;
    GuionFactura(QStringLiteral("11111111"), &mostrada);
    auto f = AbrePago();
    ASSERT_TRUE(f->BitCtaCte->isEnabled());
    f->BitOtrosClick();
    // The working date (a close moved it from the clock's day) is shown and stored.
    EXPECT_EQ(mostrada, EscribeFechaCorta(QDate(2024, 3, 7)));

    // Only the invoice screen appears: a charge to the account does not ask for the customer's
    // invoice data, so no script for that dialog is registered.
    EXPECT_EQ(Formas::FormasMostradas(), QStringList{"TFFacturaManual"});
    EXPECT_EQ(Parametro24, QStringLiteral("1"));
    const QString indice = QStringLiteral("Rut;Secuencia");
    const QVariantList cuarta{"11111111", 4};
    EXPECT_EQ(Campo(QStringLiteral("CtaCte"), indice, cuarta, QStringLiteral("Estado")), QStringLiteral("0"));
    EXPECT_EQ(Campo(QStringLiteral("CtaCte"), indice, cuarta, QStringLiteral("Fecha")),
              EscribeFechaCorta(QDate(2024, 3, 7)));
    EXPECT_EQ(Campo(QStringLiteral("CtaCte"), indice, cuarta, QStringLiteral("Total")), QStringLiteral("8000"));
    EXPECT_EQ(Campo(QStringLiteral("CtaCte"), indice, cuarta, QStringLiteral("TipoVta")), QStringLiteral("3"));
    EXPECT_EQ(Campo(QStringLiteral("CtaCte"), indice, cuarta, QStringLiteral("Numero")), QStringLiteral("05"));
    // The sale is closed as a payment without a fiscal document, paid "11".
    EXPECT_EQ(Cierre("FPago"), QStringLiteral("11:8000:"));
    // The closing takes the current receipt number, padded to eight digits, even though no invoice
    // is recorded.
    EXPECT_EQ(Cierre("Boleta"), QStringLiteral("00001234"));
    EXPECT_EQ(LineasMesa(), 0);
    EXPECT_EQ(Caja("DebitoOtd"), QStringLiteral("8000"));
    EXPECT_EQ(Facturas(QStringLiteral("00000058")), 0);
    EXPECT_EQ(DetallePago, QStringLiteral("10:8000:"));
}

TEST_F(PruebaFactura, SalirDelCargoNoCierraNada)
{
    // Leaves at once, before a customer is entered. The charge, the closing and the receipt
    // counter must all remain untouched.
    Formas::Guion<TFFacturaManual>([](TFFacturaManual& f) { f.BitSalirClick(); });
    auto f = AbrePago();
    f->BitOtrosClick();
    EXPECT_EQ(Parametro24, QStringLiteral("0"));
    EXPECT_EQ(DocumentoEmitido, QStringLiteral("0"));
    EXPECT_EQ(LineasMesa(), 2);
    EXPECT_EQ(Cuenta(QStringLiteral("CtaCte")), 0);
    EXPECT_EQ(Parametro(QStringLiteral("Boleta")), QStringLiteral("1234"));
}

TEST_F(PruebaFactura, BoletaManualCierraYMueveCajaSinDocumentoElectronico)
{
    // With Campo4 at 1 the manual receipt is not offered for a table, even after the amount has
    // been entered.
    Campo4 = QStringLiteral("1");
    {
        auto f = AbrePago();
        f->BitBtnEnterClick();
        EXPECT_FALSE(f->BitRegSnBoleta->isEnabled());
    }
    Campo4 = QStringLiteral("0");
    // A new payment screen is opened after the setting changes, and the amount is entered again
    // before the button is checked.
    auto f = AbrePago();
    f->BitBtnEnterClick();
    ASSERT_TRUE(f->BitRegSnBoleta->isEnabled());
    f->BitRegSnBoletaClick();
    EXPECT_TRUE(f->isHidden());
    EXPECT_EQ(Parametro24, QStringLiteral("1"));
    EXPECT_EQ(DocumentoEmitido, QStringLiteral("1"));
    EXPECT_EQ(AuxPago1, QStringLiteral("8.000"));
    EXPECT_EQ(Parametro(QStringLiteral("Boleta")), QStringLiteral("1235"));
    EXPECT_EQ(Cierre("Boleta"), QStringLiteral("00001234"));
    // The string is a list of code and amount pairs separated by colons. The whole 8000 is under
    // 01, and the other codes are written with 0.
    EXPECT_EQ(Cierre("FPago"), QStringLiteral("01:8000:02:0:03:0:04:0:09:0:13:0:14:0:15:0:"));
    EXPECT_EQ(LineasMesa(), 0);
    EXPECT_EQ(Caja("VentaDia"), QStringLiteral("8000"));
    EXPECT_EQ(Caja("DebitoEfe"), QStringLiteral("8000"));
    // The receipt number was used and the cash moved, yet the electronic folder stays empty and no
    // "BOL" document is stored.
    EXPECT_EQ(QDir(carpetaDte_).entryList(QDir::Files), QStringList());
    EXPECT_EQ(Cuenta(QStringLiteral("Facturas"), QStringLiteral("TipoDoc"), {"BOL"}), 0);
}

// Starts from a delivery sale that was closed earlier without payment. The payment screen must
// settle that record, found by folio and date, instead of closing the table's order.
class PruebaSoloPaga : public PruebaFactura {
protected:
    void SetUp() override
    {
        PruebaFactura::SetUp();
        Fila(QStringLiteral("CierCmdVtaD"), {QStringLiteral("Folio;Fecha"), {"00000012", QDate(2024, 3, 7)}},
             {{"Folio", "00000012"}, {"Fecha", QDate(2024, 3, 7)}, {"TotNeto", "12000"}, {"Total", "12000"},
              {"Pagado", "0"}, {"DesctoPesos", "0"}, {"FPago", ""}});
        TipoVentaPago = QStringLiteral("1");
        // This value selects the pay-only mode, and the screen later replaces it to report
        // success. The date in Parametro27 is the other half of the sale's key, so it has to match
        // the row above.
        Parametro32 = QStringLiteral("VtaDeliverySoloPaga");
        Parametro27 = EscribeFechaCorta(QDate(2024, 3, 7));
        Parametro25 = QStringLiteral("12.000");
        Parametro2 = QStringLiteral("12000");
        // The same value blocks the manual receipt for a table, but in pay-only mode the button
        // must still be available.
        Campo4 = QStringLiteral("1");
        MaxDescto = QStringLiteral("5000");
        // The discount dialog is answered by setting its result variable directly: 12000 - 2000
        // leaves 10000 to pay.
        Formas::Guion<TFAplicaDescto>([](TFAplicaDescto&) { MontoDescuento = 2000; });
    }
    static QString Venta(const char* campo)
    {
        return Campo(QStringLiteral("CierCmdVtaD"), QStringLiteral("Folio;Fecha"), {"00000012", QDate(2024, 3, 7)},
                     QLatin1String(campo));
    }
};

TEST_F(PruebaSoloPaga, PagaLaVentaCerradaConSuDescuentoYLlevaElDineroALaCaja)
{
    // The folio is given before the screen opens; with the date it identifies the sale to settle.
    Parametro9 = QStringLiteral("00000012");
    auto f = AbrePago();
    EXPECT_TRUE(f->BitBoleta->isHidden());
    f->BitDesctoClick();
    EXPECT_EQ(f->stApago->text(), QStringLiteral("10.000"));
    f->BitBtnEnterClick();
    ASSERT_TRUE(f->BitRegSnBoleta->isEnabled());
    f->BitRegSnBoletaClick();
    // The changed value is how the caller learns that the sale was paid; the next test expects it
    // unchanged after a failure.
    EXPECT_EQ(Parametro32, QStringLiteral("DeliveryPagado"));
    EXPECT_TRUE(f->isHidden());
    EXPECT_EQ(Venta("Pagado"), QStringLiteral("10000"));
    EXPECT_EQ(Venta("Total"), QStringLiteral("10000"));
    EXPECT_EQ(Venta("DesctoPesos"), QStringLiteral("2000"));
    // Picks the amount of one payment code out of the stored list, so the check does not depend on
    // the other codes present.
    EXPECT_EQ(MontoFormaPago(Venta("FPago"), QStringLiteral("01")), 10000);
    EXPECT_EQ(Caja("VentaDia"), QStringLiteral("10000"));
    EXPECT_EQ(Parametro(QStringLiteral("FolioVtaDta")), QStringLiteral("00000012"));
    EXPECT_EQ(Parametro(QStringLiteral("Boleta")), QStringLiteral("1234"));
    // Still a single row: the payment updates the closed sale and does not add a second one.
    EXPECT_EQ(Cuenta(QStringLiteral("CierCmdVtaD")), 1);
}

TEST_F(PruebaSoloPaga, UnaVentaQueNoEstaSeInformaYNadaCambia)
{
    // No sale has this folio, although the date is right, so the search fails when the payment is
    // pressed.
    Parametro9 = QStringLiteral("00000099");
    auto f = AbrePago();
    f->BitBtnEnterClick();
    f->BitRegSnBoletaClick();
    EXPECT_EQ(Parametro32, QStringLiteral("VtaDeliverySoloPaga"));
    // The list must hold a text before last() is called on it.
    ASSERT_FALSE(Mensajes::TextosMostrados().isEmpty());
    EXPECT_TRUE(Mensajes::TextosMostrados().last().contains(QStringLiteral("No existe")));
    // The screen stays open, and the sale that does exist is left unpaid.
    EXPECT_FALSE(f->isHidden());
    EXPECT_EQ(Venta("Pagado"), QStringLiteral("0"));
    EXPECT_EQ(Caja("VentaDia"), QStringLiteral("0"));
}

TEST_F(PruebaFactura, TecladoDeFolioEntregaElFolioDeLaMesaALaFacturaManual)
{
    // The console opens the keypad and the invoice screen through registered commands, so these
    // have to exist before its button is pressed.
    RegistraComandosPago();
    QString folio;
    QString modo;
    QString tipo;
    Formas::Guion<TFCargaFolioVales>([](TFCargaFolioVales& d) {
        // Digits are accepted only after a sale type has been chosen, so the type button comes
        // before the numbers.
        EXPECT_FALSE(d.Teclado.panel->isEnabled());
        d.SpbFacturasClick();
        EXPECT_TRUE(d.Teclado.panel->isEnabled());
        EXPECT_EQ(d.PnSelTipo->text(), QStringLiteral("Venta Salon"));
        // The digits are appended in order, and accepting pads them: 1, 2, 3 becomes 00000123.
        for (int n : {1, 2, 3})
            d.CargaNumero(n);
        d.BitBtnEnterClick();
    });
    // The globals are copied while the invoice screen is open, which shows what it was handed and
    // not what is left after it closes. The captured locals outlive the call that runs this
    // script.
    Formas::Guion<TFFacturaManual>([&](TFFacturaManual& f) {
        folio = Parametro33;
        modo = Parametro11;
        tipo = TipoVentaFolio;
        f.BitSalirClick();
    });
    // A marker value: opening these screens must leave the variable as the console found it.
    Parametro23 = QStringLiteral("antes");
    TFConsComanda consola(nullptr);
    consola.BitFacturaClick();
    EXPECT_EQ(folio, QStringLiteral("00000123"));
    EXPECT_EQ(modo, QStringLiteral("F"));
    EXPECT_EQ(tipo, QStringLiteral("3"));
    EXPECT_EQ(Parametro23, QStringLiteral("antes"));

    // Abandoned: an empty folio, no manual invoice.
    Formas::LimpiaGuion();
    Formas::Guion<TFCargaFolioVales>([](TFCargaFolioVales& d) {
        d.SpbCajaClick();
        d.CargaNumero(7);
        d.CancelBtnClick();
    });
    consola.BitFacturaClick();
    // The list contains only the keypad, so the digit typed before cancelling did not lead to an
    // invoice.
    EXPECT_EQ(Formas::FormasMostradas(), QStringList{"TFCargaFolioVales"});
    EXPECT_EQ(AccesoRechazado, 1);
}

}  // namespace
