/*
 * Checks the XML files written for receipts and invoices, down to the bytes for one of them. Each
 * test fills a temporary table with sale lines, calls GeneraBoletaXML or GeneraFacturaXML, reads
 * the file from the returned path and compares text, amounts and, in many cases, xmllint's
 * verdict. The issuer, the clock and the folder come from PruebaPago. Receipts carry prices with
 * VAT, invoices carry net prices, and in both the net and VAT must add up to the total. An invoice
 * takes its peso discount from the global MontoDescuento, whereas a receipt takes it as an
 * argument.
 */
#include "core/texto.h"
#include "payment/documentodte.h"
#include "prueba_pago.h"

#include <QFile>

namespace {

// Gives each test an empty table of sale lines, with Agrega to fill it and Detalles and Lee to
// look at the file produced.
class PruebaDte : public PruebaPago {
protected:
    void SetUp() override
    {
        PruebaPago::SetUp();
        // The text lists each field as name, type and two numbers. Quantities and amounts are
        // character fields, so a value such as "1,5" reaches the generator exactly as typed. The
        // generated name is kept because the table is then opened by it.
        const QString nombre = GeneraTabla({}, QStringLiteral("Secuencia"),
                                        QStringLiteral("Secuencia:N:0:0:Codigo:C:60:0:Descrip:C:120:0:Cantidad:C:15:0:"
                                                       "Precio:C:15:0:Total:C:15:0:Neto:C:15:0:DifereCam:C:15:0:"
                                                       "Menu:C:1:0:CabMenu:C:1:0:Cabecera:C:1:0:Tipo_MSG:C:1:0:"),
                                        {}, {}, {}, PathTemporal, QStringLiteral("DB"));
        AbreTabla(&lineas_, nombre, PathTemporal, 0);
    }
    void TearDown() override
    {
        // The temporary table has to be closed before the base class takes down the installation
        // it lies in.
        lineas_.Close();
        PruebaPago::TearDown();
    }

    // The tests fill this by position, so the order of the members matters: the fifth value is
    // neto and the seventh menu. An explicit {} leaves a text empty and also overrides a default,
    // which is why tests that reach the later members pass "2" for menu themselves.
    struct L {
        QString descrip, cantidad, precio, total;
        QString neto, difereCam, menu = QStringLiteral("2"), cabMenu, cabecera, tipoMsg, codigo;
    };
    void Agrega(const L& l)
    {
        lineas_.Insert();
        lineas_.FieldByName(QStringLiteral("Secuencia")) = ++secuencia_;
        // A line without a code gets one from its sequence, P1 for the first, so tests can look
        // for it without naming it.
        const std::pair<const char*, QString> v[] = {
            {"Codigo", l.codigo.isEmpty() ? QStringLiteral("P%1").arg(secuencia_) : l.codigo},
            {"Descrip", l.descrip}, {"Cantidad", l.cantidad}, {"Precio", l.precio}, {"Total", l.total},
            {"Neto", l.neto}, {"DifereCam", l.difereCam}, {"Menu", l.menu}, {"CabMenu", l.cabMenu},
            {"Cabecera", l.cabecera}, {"Tipo_MSG", l.tipoMsg}};
        for (const auto& [campo, valor] : v)
            lineas_.FieldByName(QLatin1String(campo)) = valor;
        lineas_.Post();
    }

    // The detail elements' names, quantities, prices and amounts, in order.
    static QStringList Detalles(const QByteArray& xml)
    {
        QStringList r;
        const QString t = QString::fromLatin1(xml);
        // Relies on one element per line in a fixed order. The line between quantity and price is
        // skipped whatever it holds, because the unit is called UnmItem in a receipt and UnmdItem
        // in an invoice; the same pattern serves both.
        QRegularExpression re(QStringLiteral("<NmbItem>(.*)</NmbItem>\r\n\\s*<QtyItem>(.*)</QtyItem>\r\n.*\r\n"
                                             "\\s*<PrcItem>(.*)</PrcItem>\r\n\\s*<MontoItem>(.*)</MontoItem>"));
        for (auto it = re.globalMatch(t); it.hasNext();) {
            const auto m = it.next();
            // One text per detail, such as "Lomo|2|2250|4500". Entities are left as written, so
            // the escaping is compared too.
            r << m.captured(1) + u'|' + m.captured(2) + u'|' + m.captured(3) + u'|' + m.captured(4);
        }
        return r;
    }

    static QByteArray Lee(const QString& ruta)
    {
        QFile f(ruta);
        // A missing file and an empty one both give an empty array; a test that must tell them
        // apart checks existence first.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    TTable lineas_;
    // Starts at 0 in each test, since the test library creates a new fixture object for each one.
    int secuencia_ = 0;
};

TEST_F(PruebaDte, BoletaConDescuentoByteAByte)
{
    // The lines make 5000 + 3000 = 8000, and 10 % less is the 7.200 passed as total below.
    Agrega({QStringLiteral("Lomo"), QStringLiteral("2"), QStringLiteral("2500"), QStringLiteral("5000")});
    Agrega({QStringLiteral("Vino"), QStringLiteral("1"), QStringLiteral("3000"), QStringLiteral("3000")});
    const QString ruta = GeneraBoletaXML(lineas_, QStringLiteral("7.200"), QStringLiteral("(10%)"),
                                         QStringLiteral("1234"));
    EXPECT_EQ(ruta, carpetaDte_ + QStringLiteral("/B1234.XML"));
    const QString b = QStringLiteral(" ");
    // Trailing blanks and the tab before IndMntNeto are part of the expected text, so an editor
    // that trims them breaks the test. The discount is already in the lines: 2500 becomes 2250,
    // times 2 is 4500, and 3000 becomes 2700, together 7200. The net is 7200 / 1.19 = 6050 and the
    // VAT 1150. The dates are the fixed clock's 8 March, and the receiver repeats the issuer's
    // data.
    const QStringList esperado{
        QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>"),
        QStringLiteral("<DTE version=\"1.0\">") + b.repeated(25),
        QStringLiteral("<Documento ID=\"1234\">"),
        QStringLiteral("   <Encabezado>") + b.repeated(36),
        QStringLiteral("      <IdDoc>") + b.repeated(38),
        QStringLiteral("         <TipoDTE>39</TipoDTE> "),
        QStringLiteral("         <Folio>1234</Folio>") + b.repeated(26),
        QStringLiteral("         <FchEmis>2024-03-08</FchEmis>"),
        QStringLiteral("         <IndServicio>1</IndServicio>") + b.repeated(10),
        QStringLiteral("\t       <IndMntNeto>0</IndMntNeto>") + b.repeated(12),
        QStringLiteral("         <PeriodoDesde>2024-03-08</PeriodoDesde>"),
        QStringLiteral("         <PeriodoHasta>2024-03-08</PeriodoHasta>"),
        QStringLiteral("         <FchVenc>2024-03-08</FchVenc>"),
        QStringLiteral("      </IdDoc>") + b.repeated(36),
        QStringLiteral("      <Emisor>") + b.repeated(36),
        QStringLiteral("         <RUTEmisor>76123456-7</RUTEmisor>"),
        QStringLiteral("         <RznSocEmisor>Sabores &amp; Co</RznSocEmisor>"),
        QStringLiteral("         <GiroEmisor>Restaurante</GiroEmisor>"),
        QStringLiteral("         <CdgSIISucur>561000</CdgSIISucur>"),
        QStringLiteral("         <DirOrigen>Av. Uno 100</DirOrigen>"),
        QStringLiteral("         <CmnaOrigen>Providencia</CmnaOrigen>"),
        QStringLiteral("         <CiudadOrigen>Santiago</CiudadOrigen>"),
        QStringLiteral("      </Emisor>"),
        QStringLiteral("      <Receptor>"),
        QStringLiteral("         <RUTRecep>76123456-7</RUTRecep>"),
        QStringLiteral("         <RznSocRecep>Sabores &amp; Co</RznSocRecep>"),
        QStringLiteral("         <GiroRecep>Restaurante</GiroRecep>"),
        QStringLiteral("         <DirRecep>Av. Uno 100</DirRecep>"),
        QStringLiteral("         <CmnaRecep>Providencia</CmnaRecep>"),
        QStringLiteral("         <CiudadRecep>Santiago</CiudadRecep>"),
        QStringLiteral("      </Receptor>"),
        QStringLiteral("      <Totales>"),
        QStringLiteral("         <MntNeto>6050</MntNeto>"),
        QStringLiteral("         <TasaIVA>19</TasaIVA>"),
        QStringLiteral("         <IVA>1150</IVA>"),
        QStringLiteral("         <MntTotal>7200</MntTotal>"),
        QStringLiteral("      </Totales>  "),
        QStringLiteral("   </Encabezado>"),
        QStringLiteral("   <Detalle>"),
        QStringLiteral("      <NroLinDet>1</NroLinDet>"),
        QStringLiteral("      <CdgItem>"),
        QStringLiteral("      </CdgItem>"),
        QStringLiteral("      <NmbItem>Lomo</NmbItem>"),
        QStringLiteral("      <QtyItem>2</QtyItem>"),
        QStringLiteral("      <UnmItem>UN</UnmItem>"),
        QStringLiteral("      <PrcItem>2250</PrcItem>"),
        QStringLiteral("      <MontoItem>4500</MontoItem>"),
        QStringLiteral("   </Detalle>"),
        QStringLiteral("   <Detalle>"),
        QStringLiteral("      <NroLinDet>2</NroLinDet>"),
        QStringLiteral("      <CdgItem>"),
        QStringLiteral("      </CdgItem>"),
        QStringLiteral("      <NmbItem>Vino</NmbItem>"),
        QStringLiteral("      <QtyItem>1</QtyItem>"),
        QStringLiteral("      <UnmItem>UN</UnmItem>"),
        QStringLiteral("      <PrcItem>2700</PrcItem>"),
        QStringLiteral("      <MontoItem>2700</MontoItem>"),
        QStringLiteral("   </Detalle>"),
        QStringLiteral("   <DscRcgGlobal>"),
        QStringLiteral("      <NroLinDR>1</NroLinDR>"),
        QStringLiteral("      <TpoMov>D</TpoMov>"),
        QStringLiteral("      <GlosaDR>10% Aplicado a cada producto</GlosaDR>"),
        QStringLiteral("      <TpoValor>%</TpoValor>"),
        QStringLiteral("      <ValorDR>10</ValorDR>"),
        QStringLiteral("   </DscRcgGlobal>"),
        QStringLiteral("</Documento>"),
        QStringLiteral("</DTE>"),
    };
    // Latin-1 maps each byte to one character, so comparing the texts compares the bytes. The last
    // line must end in CR LF as well.
    EXPECT_EQ(QString::fromLatin1(Lee(ruta)), esperado.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    EXPECT_EQ(Xmllint(ruta), QString());
}

TEST_F(PruebaDte, BoletaSinDescuentoEscapaYConservaDecimales)
{
    // The decimal comma of the table becomes a point in the file, 1.5, and the markup characters
    // in the name become entities.
    Agrega({QStringLiteral("Pollo & Papas <grande>"), QStringLiteral("1,5"), QStringLiteral("4000"),
            QStringLiteral("6000")});
    // A message line, marked by the last value, has no quantity or price. The receipt leaves it
    // out, so five lines give four details.
    Agrega({QStringLiteral("_sin sal_"), {}, {}, {}, {}, {}, QStringLiteral("2"), {}, {}, QStringLiteral("1")});
    // Only the first pair of >> and << turns into asterisks; the second stays and is escaped.
    Agrega({QStringLiteral("Plato >>del dia<< y >>mas<<"), QStringLiteral("1"), QStringLiteral("1000"),
            QStringLiteral("1000")});
    // A name of 100 characters is cut to 80 in the file.
    Agrega({QString(100, u'x'), QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("10")});
    // The accented letters exist in ISO-8859-1 and are kept, but the euro sign does not and comes
    // out as a question mark.
    Agrega({QStringLiteral("Café ñandú €"), QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("10")});
    const QString ruta = GeneraBoletaXML(lineas_, {}, QStringLiteral("($)"), QStringLiteral("77"));
    const QByteArray xml = Lee(ruta);
    EXPECT_EQ(Xmllint(ruta), QString());
    EXPECT_EQ(Detalles(xml),
              (QStringList{QStringLiteral("Pollo &amp; Papas &lt;grande&gt;|1.5|4000|6000"),
                           QStringLiteral("Plato **del dia** y &gt;&gt;mas&lt;&lt;|1|1000|1000"),
                           QString(80, u'x') + QStringLiteral("|1|10|10"),
                           QStringLiteral("Caf\u00e9 \u00f1and\u00fa ?|1|10|10")}));
    // Written one byte per character in ISO-8859-1.
    EXPECT_TRUE(xml.contains("Caf\xe9 \xf1" "and\xfa ?"));
    EXPECT_FALSE(xml.contains("DscRcgGlobal"));
    // With an empty total argument the sum comes from the lines: 6000 + 1000 + 10 + 10 = 7020.
    EXPECT_TRUE(xml.contains("<MntTotal>7020</MntTotal>"));
}

TEST_F(PruebaDte, MenusEnBoletaYFactura)
{
    // A set menu: head line and a component; an exchange difference of 1190.
    Agrega({QStringLiteral("Menu ejecutivo"), QStringLiteral("1"), QStringLiteral("5900"), QStringLiteral("5900"),
            QStringLiteral("4958"), {}, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")});
    // A component of the menu costs nothing by itself and appears as a detail in neither document;
    // the head line carries the price.
    Agrega({QStringLiteral("Cazuela"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0"),
            QStringLiteral("0"), {}, QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0")});
    // The price is 0 and the amount sits in difereCam. Both documents list it under the fixed name
    // "Dif. Cambio Menu" instead of this description.
    Agrega({QStringLiteral("(+ Lomo por pollo"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0"),
            QStringLiteral("0"), QStringLiteral("1190"), QStringLiteral("1"), QStringLiteral("1"),
            QStringLiteral("1")});
    // A comment without amounts: the receipt drops it, while the invoice writes it with zeros.
    Agrega({QStringLiteral("_bien cocido_"), {}, {}, {}, {}, {}, QStringLiteral("2"), {}, {}, QStringLiteral("1")});

    // Two of the four lines remain, the menu head and the difference.
    const QByteArray boleta = Lee(GeneraBoletaXML(lineas_, {}, QStringLiteral("($)"), QStringLiteral("9")));
    EXPECT_EQ(Detalles(boleta), (QStringList{QStringLiteral("Menu ejecutivo|1|5900|5900"),
                                             QStringLiteral("Dif. Cambio Menu|1|1190|1190")}));
    // The difference is paid, so the receipt's total carries it.
    EXPECT_TRUE(boleta.contains("<MntTotal>7090</MntTotal>"));

    // The receiver's RUT in the invoice joins Codigo and Digito as 11111111-1, and the angle
    // brackets in the name must come out escaped.
    Fila(QStringLiteral("Clientes"), {QStringLiteral("Codigo;CodAux"), {QStringLiteral("11111111")}},
         {{"Codigo", "11111111"}, {"CodAux", ""}, {"Digito", "1"}, {"Nombre", "Comercial <Uno>"},
          {"Giro", "Ventas"}, {"Direccion1", "Calle 1"}, {"Comuna", "Nunoa"}, {"Ciudad", "Santiago"}});
    // The invoice reads this global, so it must be 0 here for a document without discount.
    MontoDescuento = 0;
    const QString ruta = GeneraFacturaXML(lineas_, {}, QStringLiteral("11111111"), QStringLiteral("00000057"));
    // The file name keeps the zeros of the number passed, while the folio inside the document is
    // written as 57 and the document ID as F57T33.XML.
    EXPECT_EQ(ruta, carpetaDte_ + QStringLiteral("/F00000057.XML"));
    // Set by the call as a side effect.
    EXPECT_EQ(TipoDocActual, QStringLiteral("33"));
    // The counter started at 50 and becomes the number issued plus one, so it follows the number
    // passed and is not just raised by one.
    EXPECT_EQ(Parametro(QStringLiteral("Factura")), QStringLiteral("58"));
    const QByteArray factura = Lee(ruta);
    EXPECT_EQ(Xmllint(ruta), QString());
    // The comment line is written in an invoice.
    EXPECT_EQ(Detalles(factura), (QStringList{QStringLiteral("Menu ejecutivo|1|4958|4958"),
                                              QStringLiteral("Dif. Cambio Menu|1|1000|1000"),
                                              QStringLiteral("_bien cocido_|0|0|0")}));
    // The details above are net: 5900 / 1.19 gives 4958 and 1190 / 1.19 gives 1000.
    EXPECT_TRUE(factura.contains("<Documento ID=\"F57T33.XML\">\r\n"));
    EXPECT_TRUE(factura.contains("         <Folio>57</Folio>"));
    EXPECT_TRUE(factura.contains("         <FmaPago>1</FmaPago>\r\n"));
    EXPECT_TRUE(factura.contains("<RUTRecep>11111111-1</RUTRecep>"));
    EXPECT_TRUE(factura.contains("<RznSocRecep>Comercial &lt;Uno&gt;</RznSocRecep>"));
    // The issuer's name goes into RznSoc in an invoice; in a receipt the element is RznSocEmisor.
    EXPECT_TRUE(factura.contains("<RznSoc>Sabores &amp; Co</RznSoc>"));
    // The invoice names the item's code, here the one Agrega made up, where the receipt leaves
    // CdgItem empty.
    EXPECT_TRUE(factura.contains("<VlrCodigo>P1</VlrCodigo>"));
    // Net 4958 + 1000, VAT 19 % of it.
    EXPECT_TRUE(factura.contains("<MntNeto>5958</MntNeto>\r\n         <TasaIVA>19</TasaIVA>\r\n"
                                 "         <IVA>1132</IVA>\r\n         <MntTotal>7090</MntTotal>"));
    // The lines add up to the net exactly and there is no discount, so neither a discount nor a
    // rounding element is due.
    EXPECT_FALSE(factura.contains("DscRcgGlobal"));

    // A discount of 1090 pesos: the total is what the customer pays (7090 -
    // 1090 = 6000, net 5042), and the discount is declared net, as the lines
    // are: 4958 + 1000 - 916 = 5042.
    MontoDescuento = 1090;
    const QByteArray conDescuento = Lee(GeneraFacturaXML(lineas_, {}, QStringLiteral("11111111"),
                                                         QStringLiteral("60")));
    EXPECT_TRUE(conDescuento.contains("<GlosaDR>Descuento</GlosaDR>\r\n      <TpoValor>$</TpoValor>\r\n"
                                      "      <ValorDR>916</ValorDR>"));
    EXPECT_TRUE(conDescuento.contains("<MntNeto>5042</MntNeto>\r\n         <TasaIVA>19</TasaIVA>\r\n"
                                      "         <IVA>958</IVA>\r\n         <MntTotal>6000</MntTotal>"));
}

// An invoice of 4 x 5000 with a discount of 2000 pesos: the customer pays
// 18000, net 18000 / 1,19 = 15126 and VAT 2874; each line is priced net,
// 5000 / 1,19 = 4202, so the lines make 16808 and the discount is declared
// as 16808 - 15126 = 1682 (net, as the lines): lines less discount are MntNeto.
TEST_F(PruebaDte, FacturaConDescuentoEnPesosLoDeclaraNetoComoSusLineas)
{
    Agrega({QStringLiteral("Lomo"), QStringLiteral("4"), QStringLiteral("5000"), QStringLiteral("20000"),
            QStringLiteral("4202")});
    Fila(QStringLiteral("Clientes"), {QStringLiteral("Codigo;CodAux"), {QStringLiteral("11111111")}},
         {{"Codigo", "11111111"}, {"CodAux", ""}, {"Digito", "1"}, {"Nombre", "Comercial Uno"}});
    // Must be set before the call, which takes the discount from here and not from an argument.
    MontoDescuento = 2000;
    // The total passed is already reduced: 20000 - 2000 = 18000.
    const QString ruta = GeneraFacturaXML(lineas_, QStringLiteral("18000"), QStringLiteral("11111111"),
                                          QStringLiteral("00000061"));
    // Put back at once because the global outlives this test.
    MontoDescuento = 0;
    const QByteArray xml = Lee(ruta);
    EXPECT_EQ(Xmllint(ruta), QString());
    EXPECT_EQ(Detalles(xml), QStringList{QStringLiteral("Lomo|4|4202|16808")});
    EXPECT_TRUE(xml.contains("<MntNeto>15126</MntNeto>\r\n         <TasaIVA>19</TasaIVA>\r\n"
                             "         <IVA>2874</IVA>\r\n         <MntTotal>18000</MntTotal>"));
    EXPECT_TRUE(xml.contains("<GlosaDR>Descuento</GlosaDR>\r\n      <TpoValor>$</TpoValor>\r\n"
                             "      <ValorDR>1682</ValorDR>"));
}

// What the customer pays is what the receipt declares: a discount in pesos
// is a global discount in pesos, and no text from the tables breaks the file.
TEST_F(PruebaDte, BoletaDescuentoEnPesosYTextosConCaracteresDeControl)
{
    // 10000 from this line and 2250 from the next make 12250; less 2000 pesos the customer pays
    // 10250.
    Agrega({QStringLiteral("Lomo"), QStringLiteral("2"), QStringLiteral("5000"), QStringLiteral("10000")});
    // The control character disappears, while CR and LF turn into one space each, which leaves the
    // two spaces expected before "entero".
    Agrega({QStringLiteral("Pollo\x01 asado\r\nentero"), QStringLiteral("1,5"), QStringLiteral("1500"),
            QStringLiteral("2250")});
    // The literal is split because a hexadecimal escape takes every hex digit after it: joined,
    // the d and e of "dencia" would become part of the character code.
    Fila(QStringLiteral("DatosEmpresa"), {}, {{"Comuna", QStringLiteral("Provi\x01" "dencia\x1f")},
                                              {"GiroEmp", QStringLiteral("Restaurante\nBar")}});
    // The last argument is the discount in pesos. The total is left empty, so it is worked out
    // from the lines less that discount.
    const QString ruta = GeneraBoletaXML(lineas_, {}, QStringLiteral("($)"), QStringLiteral("80"), 2000);
    const QByteArray xml = Lee(ruta);
    EXPECT_EQ(Xmllint(ruta), QString());
    EXPECT_TRUE(xml.contains("<CmnaOrigen>Providencia</CmnaOrigen>"));
    EXPECT_TRUE(xml.contains("<GiroEmisor>Restaurante Bar</GiroEmisor>"));
    // A discount in pesos leaves line prices as they are, unlike a percentage, which lowers each
    // one.
    EXPECT_EQ(Detalles(xml), (QStringList{QStringLiteral("Lomo|2|5000|10000"),
                                          QStringLiteral("Pollo asado  entero|1.5|1500|2250")}));
    // 10250 / 1.19 rounds to 8613. Its VAT at 19 % would round to 1636 and make 10249, so the VAT
    // declared is the rest, 1637, and the total holds.
    EXPECT_TRUE(xml.contains("<MntNeto>8613</MntNeto>\r\n         <TasaIVA>19</TasaIVA>\r\n"
                             "         <IVA>1637</IVA>\r\n         <MntTotal>10250</MntTotal>"));
    EXPECT_TRUE(xml.contains("<GlosaDR>Descuento</GlosaDR>\r\n      <TpoValor>$</TpoValor>\r\n"
                             "      <ValorDR>2000</ValorDR>"));

    // The same lines with no discount declare no discount element.
    const QByteArray sin = Lee(GeneraBoletaXML(lineas_, {}, QStringLiteral("($)"), QStringLiteral("81")));
    EXPECT_TRUE(sin.contains("<MntTotal>12250</MntTotal>"));
    EXPECT_FALSE(sin.contains("DscRcgGlobal"));
}

// The net and VAT of a total: for every total the two make it; where some
// net's VAT (19 %, rounded) reaches the total exactly, that net is the one.
TEST(NetoEIva, CuadranConElTotalComoLosRevisaElServicio)
{
    // Counts the totals that no whole net reaches with rounded VAT.
    int sinNeto = 0;
    for (qint64 total = 0; total <= 60000; ++total) {
        const MontosIva m = NetoEIvaDeTotal(double(total), 19);
        // Holds for every total, reachable or not; the condition on the rate comes only further
        // down.
        ASSERT_EQ(qint64(m.neto) + qint64(m.iva), total);
        bool hay = false;
        // Tries the whole nets within 3 of total / 1.19, in integers so that no binary fraction
        // interferes; adding 50 before dividing by 100 rounds half up. For 7200 the centre is
        // 6050, its VAT is (114950 + 50) / 100 = 1150, and the sum matches.
        for (qint64 n = total * 100 / 119 - 3; n <= total * 100 / 119 + 3; ++n)
            hay = hay || n + (n * 19 + 50) / 100 == total;
        // Where a matching net exists, the VAT returned must be exactly the rounded 19 % of the
        // net returned; a mere difference from the total would not do.
        if (hay)
            ASSERT_EQ(qint64(m.iva), (qint64(m.neto) * 19 + 50) / 100) << total;
        else
            ++sinNeto;
    }
    // Makes sure the other branch was really reached. Raising the net by 1 raises the sum by 1 or
    // 2, so some totals are jumped over, such as 10250 between 10249 and 10251.
    EXPECT_GT(sinNeto, 0) << "some totals have no such net";
    // A total no net reaches: the nearest net, the rest as VAT.
    const MontosIva m = NetoEIvaDeTotal(31300, 19);
    // 31300 / 1.19 = 26302.52, rounded to 26303. Its own VAT of 4998 would make 31301 and the net
    // below gives 31299, so the VAT is what remains, 4997.
    EXPECT_EQ(m.neto, 26303);
    EXPECT_EQ(m.iva, 4997);
}

// Lines rounded one by one fall short of the net: the file declares the
// difference as a surcharge, so the lines and it make MntNeto.
TEST_F(PruebaDte, FacturaDeclaraElRedondeoDeSusLineasParaCuadrarConElNeto)
{
    // 4990 / 1.19 rounds to 4193 for each unit, and three of them make 12579. The net of the whole
    // 14970 is 12580, so the lines fall short by 1.
    Agrega({QStringLiteral("Cazuela"), QStringLiteral("3"), QStringLiteral("4990"), QStringLiteral("14970"),
            QStringLiteral("4193")});
    Fila(QStringLiteral("Clientes"), {QStringLiteral("Codigo;CodAux"), {QStringLiteral("11111111")}},
         {{"Codigo", "11111111"}, {"CodAux", ""}, {"Digito", "1"}, {"Nombre", "Comercial Uno"}});
    // Without a discount, the global element checked below can only be the rounding adjustment.
    MontoDescuento = 0;
    const QString ruta = GeneraFacturaXML(lineas_, QStringLiteral("14970"), QStringLiteral("11111111"),
                                          QStringLiteral("00000062"));
    const QByteArray xml = Lee(ruta);
    EXPECT_EQ(Xmllint(ruta), QString());
    EXPECT_EQ(Detalles(xml), QStringList{QStringLiteral("Cazuela|3|4193|12579")});
    EXPECT_TRUE(xml.contains("<MntNeto>12580</MntNeto>\r\n         <TasaIVA>19</TasaIVA>\r\n"
                             "         <IVA>2390</IVA>\r\n         <MntTotal>14970</MntTotal>"));
    // TpoMov is R for this surcharge, where a discount uses D; the value is 12580 - 12579 = 1.
    EXPECT_TRUE(xml.contains("      <TpoMov>R</TpoMov>\r\n      <GlosaDR>Ajuste redondeo lineas</GlosaDR>\r\n"
                             "      <TpoValor>$</TpoValor>\r\n      <ValorDR>1</ValorDR>"));
    // The invoice's order of elements: the form of payment after the issue
    // date, the unit as the invoice names it.
    EXPECT_TRUE(xml.contains("<FchEmis>2024-03-08</FchEmis>\r\n         <FmaPago>1</FmaPago>\r\n"))
        << xml.toStdString();
    EXPECT_TRUE(xml.contains("<UnmdItem>UN</UnmdItem>"));
}

TEST_F(PruebaDte, FacturaDeClienteInexistenteQuedaVacia)
{
    // The set-up stores no customer, and the code passed below is not added by this test.
    Agrega({QStringLiteral("Lomo"), QStringLiteral("1"), QStringLiteral("1190"), QStringLiteral("1190"),
            QStringLiteral("1000")});
    const QString ruta = GeneraFacturaXML(lineas_, {}, QStringLiteral("99999999"), QStringLiteral("00000070"));
    // Existence is checked by itself because Lee gives an empty array for a missing file too.
    EXPECT_TRUE(QFile::exists(ruta));
    EXPECT_TRUE(Lee(ruta).isEmpty());
    // The number counts as used although the document is empty: 70 was passed, so the counter goes
    // to 71.
    EXPECT_EQ(Parametro(QStringLiteral("Factura")), QStringLiteral("71"));
}

TEST_F(PruebaDte, CarpetaInexistenteEsUnErrorDeArchivo)
{
    Agrega({QStringLiteral("Lomo"), QStringLiteral("1"), QStringLiteral("1000"), QStringLiteral("1000")});
    // Changed after the set-up, so only this receipt is aimed at a folder whose parent is missing
    // too.
    ImpBolPto = Raiz() + QStringLiteral("/no/existe");
    // The failure has to surface as an exception; a returned path would make the caller believe
    // that the receipt was written.
    EXPECT_THROW(GeneraBoletaXML(lineas_, {}, QStringLiteral("($)"), QStringLiteral("1")), EInOutError);
    // A printer set to "Arch" keeps its documents in the temporary folder.
    EXPECT_EQ(CarpetaDocumentoDte(PathTemporal + QStringLiteral("/TMPARCHBOL.TXT")), PathTemporal);
}

}  // namespace
