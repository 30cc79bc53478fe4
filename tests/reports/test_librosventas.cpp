// The sales books, run as the menu runs them (the selector or the preparer,
// then the report's PDF read back as text and its CSV file), checked against
// sums worked out from the fixture rows.
#include "cash/tfvtageneral.h"
#include "core/caja_base.h"
#include "core/comandos.h"
#include "core/globales.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "platform/reporte_vista.h"
#include "reports/comandosinformes.h"
#include "reports/librosventas.h"
#include "reports/tfpreparafile.h"
#include "reports/tfselecanomes.h"
#include "reports/tfselecaja.h"
#include "reports/tfseleccionfechas.h"
#include "support/entorno.h"
#include "support/filas_prueba.h"
#include "support/pdf_prueba.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QStringDecoder>
#include <map>

namespace {

using FilaLibro = std::map<QString, QVariant>;

// Fixture for the report tests. A test writes its rows with Documento and Venta, fills the global
// parameter slots, runs a report through Prepara or a scripted selector, and compares the text of
// the saved PDF, and often the CSV, with figures worked out by hand. The slots are globals shared
// with the report code, so a value set early in a test still applies to later reports in it unless
// it is overwritten.
class LibrosVentas : public PruebaInstalada {
protected:
    void SetUp() override
    {
        PruebaInstalada::SetUp();
        NombreEmpresa = "RESTAURANT DEMO TARVION";
        PathExportar = DirDatos() + "/Exportar";
        // The reports write their CSV files here, so the folder has to exist before one is run; a
        // test below shows that an unwritable folder stops the preview.
        QDir().mkpath(PathExportar);
        // These tables start empty so that the totals depend only on the rows a test adds.
        // Vendedor is not in the list: the two rows below are added to whatever it already holds.
        for (const char* t : {"CierCmd", "CierCmdVtaD", "CierCmdDlvry", "Facturas", "Clientes", "Proveedor", "Locales"})
            Vacia(t);
        RegistraComandosInformes();
        // The quotes inside the name are deliberate: the CSV must double them, which the comandas
        // test checks on a table order served by G1.
        Agrega("Vendedor", {{"Codigo", "G1"}, {"Nombre", "JUAN \"EL RAPIDO\""}});
        Agrega("Vendedor", {{"Codigo", "C7"}, {"Nombre", "CAJERA SOFIA"}});
    }

    static void Vacia(const QString& tabla) { VaciaTablaPrueba(tabla); }

    static void Agrega(const QString& tabla, const FilaLibro& campos) { AgregaFilaPrueba(tabla, campos); }

    // A sales or purchase document.
    static void Documento(const QString& tipo, const QString& numero, const QDate& fecha, double neto, double iva,
                          double ila, double total, const FilaLibro& otros = {})
    {
        // Amounts go in positive for each document type, credit notes included; the minus sign
        // seen in the books comes from the report. Unless overridden, a document belongs to a
        // client ("CLI"), has no RUT and is not annulled.
        FilaLibro f{{"TipoDoc", tipo}, {"Numero", numero}, {"FechaEmi", fecha}, {"Neto", neto}, {"Iva", iva},
                    {"Ila", ila},      {"Total", total},   {"ClienProve", "CLI"}, {"Rut", ""}, {"CodAux", "0"},
                    {"Cantidad", "1"}};
        // Applied last, so a caller can both replace a default (ClienProve "PRO" makes it a
        // purchase) and add a field the defaults lack, such as Estado, Cajero or Local.
        for (const auto& [k, v] : otros)
            f[k] = v;
        Agrega("Facturas", f);
    }

    // A closed sale of a channel: "3" tables, "1" counter, "2" delivery.
    static void Venta(const QString& canal, const QString& folio, const QDate& fecha, const QString& total,
                      const QString& fPago, const FilaLibro& otros = {})
    {
        // fPago is a run of code:amount: pairs, so "01:5000:03:7000:" pays 5000 with code 01 and
        // 7000 with code 03. The helper does not check that the pairs add up to total; the caller
        // has to keep them consistent.
        FilaLibro f{{"Fecha", fecha},
                    {"Ano", QString::number(fecha.year())},
                    {"Mes", QString::number(fecha.month())},
                    {"Total", total},
                    {"TotNeto", total},
                    {"FPago", fPago},
                    {"Cajero", "C7"},
                    {"Boleta", "123"}};
        // Table orders live in a table with other field names: the folio goes to FolioCierre as
        // text and to NCierre as a number ("00000501" becomes 501), and the time to HoraCie. The
        // other two channels use Folio and Hora.
        if (canal == "3") {
            f["Salon"] = "1";
            f["Numero"] = "5";
            f["NCierre"] = folio.toInt();
            f["FolioCierre"] = folio;
            f["Garzon"] = "G1";
            f["HoraCie"] = "21:10";
        } else {
            f["Folio"] = folio;
            f["Hora"] = "13:00";
        }
        for (const auto& [k, v] : otros)
            f[k] = v;
        // Any channel other than "3" and "1" falls through to the delivery table, so a mistyped
        // code would not be noticed here.
        Agrega(canal == "3" ? "CierCmd" : canal == "1" ? "CierCmdVtaD" : "CierCmdDlvry", f);
    }


    QStringList TablasDeTrabajo() const
    {
        // Lists the TMP_ tables present in the temporary folder. Leido expects none once a report
        // has ended, which catches a report that leaves its work tables behind.
        QStringList r;
        for (const QString& t : CarpetaDatos::De(PathTemporal).Tablas())
            if (t.startsWith("TMP_", Qt::CaseInsensitive))
                r << t;
        return r;
    }

    // Sets the preview to save its pages; the PDF's path.
    QString CapturaVista(const QString& nombre)
    {
        const QString pdf = DirTemporal() + "/" + nombre + ".pdf";
        // A PDF left by an earlier run under the same name would pass for this one's output. With
        // it removed, a missing file means the preview did not open, and Leido then returns an
        // empty text.
        QFile::remove(pdf);
        // The script runs later, when the preview is shown, so the path is captured by value; a
        // reference to the local would be dangling by then.
        Formas::Guion<VistaPreviaReporte>([pdf](VistaPreviaReporte& v) { v.Paginas().GuardaPdf(pdf); });
        return pdf;
    }

    QString Leido(const QString& pdf, const QString& nombre)
    {
        // Checked on each run, including the one whose export fails, so work tables have to be
        // cleaned up on the error path too.
        EXPECT_TRUE(TablasDeTrabajo().isEmpty()) << TablasDeTrabajo().join(",").toStdString();
        // Setting this variable to an existing folder keeps a copy of the pages for looking at by
        // eye. QFile::copy does not overwrite, so older copies must be deleted first.
        if (qEnvironmentVariableIsSet("TARVION_COPIA_PDF"))
            QFile::copy(pdf, qEnvironmentVariable("TARVION_COPIA_PDF") + "/" + nombre + ".pdf");
        return QFile::exists(pdf) ? TextoPdf(pdf) : QString();
    }

    // Runs the preparer on a key as a selector leaves the slots.
    QString Prepara(const QString& modo)
    {
        ModoLlamada = modo;
        // The preview script must be in place before the preparer is shown, because the report
        // opens its preview while MuestraForma is still running.
        const QString pdf = CapturaVista(modo);
        // The script is empty on purpose: the preparer has to start the report by itself when
        // shown, without a click.
        Formas::Guion<TFPreparaFile>([](TFPreparaFile&) {});
        MuestraForma<TFPreparaFile>();
        return Leido(pdf, modo);
    }

    static QString Csv(const QString& nombre)
    {
        // A file that cannot be opened gives an empty text. Tests that expect a header-only file
        // therefore count one line end, which tells it apart from a missing file, where the count
        // is zero.
        QFile f(PathExportar + "/" + nombre + ".CSV");
        if (!f.open(QIODevice::ReadOnly))
            return {};
        // The export is read as Windows-1252, not UTF-8; accented letters would come out wrong
        // with the default decoding.
        QStringDecoder d("Windows-1252");
        return d(f.readAll());
    }
};

// The amounts printed on the line that starts with a caption.
QStringList Importes(const QString& texto, const QString& rotulo)
{
    // Text taken back from a PDF may have any number of blanks between words. escape() turns each
    // blank of the caption into a backslash and a blank, and the next line changes each run of
    // those into \s+, so "SubTotal Mes Marzo" matches however it was spaced.
    QString patron = QRegularExpression::escape(rotulo);
    patron.replace(QRegularExpression("(\\\\ )+"), "\\s+");
    // The pattern is case sensitive and not tied to the start of a line: the first place where the
    // caption appears is used, and the amounts are taken from there to the end of that line.
    // "Totales" thus does not match "TOTALES FINALES", but a caption that is part of an earlier
    // text would match there.
    const QRegularExpression e(patron + "(.*)$", QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = e.match(texto);
    // A caption that is not found returns a marker instead of an empty list, so the failed
    // comparison says which caption was missing and is not confused with a caption that has no
    // amounts after it.
    if (!m.hasMatch())
        return {"<sin " + rotulo + ">"};
    QStringList r;
    // Amounts stay as printed text, with sign and thousands points: "-1.000 -190" gives "-1.000"
    // and "-190". Comparing text also checks the number format.
    for (auto it = QRegularExpression("-?[0-9][0-9.]*").globalMatch(m.captured(1)); it.hasNext();)
        r << it.next().captured(0);
    return r;
}

QString Linea(const QString& texto, const QString& contiene)
{
    // Returns the first line holding the text, with runs of blanks reduced to one so that whole
    // lines can be compared. Empty columns vanish in the process: a row with two blank amounts
    // simply shows fewer numbers.
    for (const QString& l : texto.split('\n'))
        if (l.contains(contiene))
            return l.simplified();
    return {};
}

// Credit notes subtract and annulled documents count as zero. The net is 10000 - 1000 = 9000, the
// VAT 1900 - 190 = 1710, the I.L.A. 500 - 50 = 450 and the total 12400 - 1240 = 11160. With a
// single month in range, its subtotal equals the final totals.
TEST_F(LibrosVentas, LibroDeComprasConNulasYNotasDeCredito)
{
    Agrega("Proveedor", {{"Codigo", "76111222"}, {"CodAux", "0"}, {"Digito", "K"}, {"Nombre", "DISTRIBUIDORA SUR"}});
    const QDate d1(2024, 3, 4), d2(2024, 3, 20);
    const FilaLibro pro{{"ClienProve", "PRO"}, {"Rut", "76111222"}};
    Documento("FAC", "00000900", d1, 10000, 1900, 500, 12400, pro);
    // Estado "A" marks the document as annulled. The purchases book still prints its line, but
    // with the NULO caption and four zeros in place of 3000, 570, 0 and 3570.
    Documento("FAC", "00000901", d2, 3000, 570, 0, 3570, {{"ClienProve", "PRO"}, {"Rut", "76111222"}, {"Estado", "A"}});
    Documento("NCR", "00000077", d2, 1000, 190, 50, 1240, pro);
    Documento("FAC", "00000100", d2, 9999, 0, 0, 9999);                          // a sale
    Documento("FAC", "00000902", QDate(2024, 4, 1), 5000, 950, 0, 5950, pro);   // the next month
    Parametro1 = "01/03/2024";
    Parametro2 = "31/03/2024";
    const QString t = Prepara("CompDiarias");
    // The report leaves its key in this slot, where other reports expect a year. The sales and
    // cash book tests start with this same value to prove that a purchases book run earlier does
    // not turn them into purchases.
    EXPECT_EQ(Parametro10, "CompDiarias");
    EXPECT_TRUE(t.contains("Informe de Compras Diarias")) << t.toStdString();
    EXPECT_TRUE(t.contains("I.L.A."));
    EXPECT_TRUE(Linea(t, "00000900").contains("76111222-K DISTRIBUIDORA SUR")) << t.toStdString();
    EXPECT_EQ(Importes(t, "------------ NULO ------------"), (QStringList{"0", "0", "0", "0"}));
    EXPECT_TRUE(Linea(t, "00000077").endsWith("-1.000 -190 -50 -1.240")) << t.toStdString();
    EXPECT_EQ(Importes(t, "SubTotal FACTURAS ========>"), (QStringList{"10.000", "1.900", "500", "12.400"}));
    EXPECT_EQ(Importes(t, "SubTotal N/CREDITO ========>"), (QStringList{"-1.000", "-190", "-50", "-1.240"}));
    EXPECT_EQ(Importes(t, "SubTotal Mes Marzo ========>"), (QStringList{"9.000", "1.710", "450", "11.160"}));
    EXPECT_EQ(Importes(t, "TOTALES FINALES"), (QStringList{"9.000", "1.710", "450", "11.160"}));
    EXPECT_FALSE(t.contains("00000100"));
    EXPECT_FALSE(t.contains("00000902"));
}

TEST_F(LibrosVentas, LibroDeVentasPorMesYLocalSinIla)
{
    Agrega("Locales", {{"Codigo", "1"}, {"Nombre", "CASA MATRIZ"}});
    Agrega("Clientes", {{"Codigo", "5111222"}, {"CodAux", "0"}, {"Digito", "3"}, {"Nombre", "EMPRESA NORTE"}});
    const FilaLibro local{{"Local", "1"}};
    // Two months, each with receipts and invoices, listed month by month.
    Documento("BOL", "00001000", QDate(2024, 2, 27), 0, 0, 0, 5000, local);
    // The 300 of I.L.A. is stored but not part of the 11900 total, which is net plus VAT. The
    // sales book has no column for it, so the rows checked below carry three amounts, not four.
    Documento("FAC", "00000300", QDate(2024, 2, 28), 10000, 1900, 300, 11900,
              {{"Local", "1"}, {"Rut", "5111222"}});
    Documento("BOL", "00001001", QDate(2024, 3, 2), 0, 0, 0, 7000, local);
    Documento("FAC", "00000301", QDate(2024, 3, 3), 2000, 380, 0, 2380, {{"Local", "1"}, {"Rut", "5111222"}});
    Documento("BOL", "00001002", QDate(2024, 3, 3), 0, 0, 0, 800, {{"Local", "2"}});   // another branch
    Parametro10 = "CompDiarias";   // what a purchases book left
    Parametro1 = "01/02/2024";
    Parametro2 = "31/03/2024";
    // Selects the branch: its name from Locales appears in the heading, and the receipt of branch
    // "2" must stay out of both the list and the sums.
    Parametro21 = "1";
    const QString t = Prepara("VtasDiarias");
    EXPECT_TRUE(t.contains("Informe de Ventas Diarias")) << t.toStdString();
    EXPECT_TRUE(t.contains("Local: CASA MATRIZ"));
    EXPECT_FALSE(t.contains("I.L.A."));
    EXPECT_FALSE(t.contains("00001002"));
    // A receipt carries no RUT nor name, and no net nor VAT.
    EXPECT_EQ(Linea(t, "00001000"), "BOL 27/02/2024 00001000 0 0 5.000") << t.toStdString();
    EXPECT_TRUE(Linea(t, "00000300").contains("5111222-3 EMPRESA NORTE"));
    // The receipt adds only to the total column: February is 5000 + 11900 = 16900 and March 7000 +
    // 2380 = 9380, which give the final 26280.
    EXPECT_EQ(Importes(t, "SubTotal Mes Febrero ========>"), (QStringList{"10.000", "1.900", "16.900"}));
    EXPECT_EQ(Importes(t, "SubTotal Mes Marzo ========>"), (QStringList{"2.000", "380", "9.380"}));
    EXPECT_EQ(Importes(t, "TOTALES FINALES"), (QStringList{"12.000", "2.280", "26.280"}));
    // Each month's subtotal comes after all of its documents.
    EXPECT_LT(t.indexOf("SubTotal Mes Febrero"), t.indexOf("00001001"));
    EXPECT_GT(t.indexOf("SubTotal Mes Marzo"), t.indexOf("00000301"));
    // Exactly one subtotal per month. If the rows were grouped by document type before month, a
    // month's subtotal would be printed more than once.
    EXPECT_EQ(t.count("SubTotal Mes"), 2);
}

TEST_F(LibrosVentas, ComandasDeLosTresCanalesConSusPagosYCsv)
{
    const QDate dia(2024, 5, 10);
    Venta("3", "00000501", dia, "12000", "01:5000:03:7000:");
    Venta("3", "00000502", dia, "3000", "12:3000:");                       // closed without charge
    // Cashier C9 has no row in Vendedor and no table orders; both facts are used by the second
    // report of this test.
    Venta("1", "00000041", dia, "2500", "04:2000:02:500:", {{"Cajero", "C9"}});
    Venta("1", "00000042", dia, "1500", "09:1500:");
    Venta("2", "00000007", dia, "8000", "01:8000:");
    Venta("1", "00000043", dia.addDays(1), "999", "01:999:");             // the next day
    Parametro1 = Parametro2 = "10/05/2024";
    const QString t = Prepara("VentasComandas");
    EXPECT_TRUE(t.contains("Informe de Comandas emitidas")) << t.toStdString();
    EXPECT_TRUE(t.contains("(Orden: Ventas/Mesas)"));
    EXPECT_TRUE(t.contains("Todos los Cajeros"));
    EXPECT_TRUE(t.contains("Efec-T/Cre-"));
    EXPECT_TRUE(t.contains("T/Deb-Tran-"));
    EXPECT_TRUE(t.contains("Amip-"));
    // The search is case sensitive, so the three "Sin Cobro" on this line do not include the
    // payment label "Sin cobro", which is checked separately below.
    EXPECT_EQ(Linea(t, "00000502").count("Sin Cobro"), 3) << t.toStdString();
    EXPECT_TRUE(t.contains("Sin cobro"));
    // The folio is printed without its leading zeros and opens the line: 00000041 appears as 41.
    EXPECT_TRUE(t.contains(QRegularExpression("\\n\\s*41\\s")));
    EXPECT_TRUE(t.contains(QRegularExpression("\\n\\s*42\\s")));
    EXPECT_FALSE(t.contains("999"));
    EXPECT_EQ(Importes(t, "Sub-Total para Llevar"), (QStringList{"4.000", "0", "4.000"}));
    EXPECT_EQ(Importes(t, "Sub-Total Delivery"), (QStringList{"8.000", "0", "8.000"}));
    // The order closed without charge still counts as consumption here: 12000 + 3000 = 15000. With
    // 4000 to take away and 8000 delivered, the grand total is 27000.
    EXPECT_EQ(Importes(t, "Sub-Total para Servir"), (QStringList{"15.000", "0", "15.000"}));
    EXPECT_EQ(Importes(t, "Total Transacciones ==>"), (QStringList{"27.000", "0", "27.000"}));
    EXPECT_EQ(Importes(t, "Mesas:"), QStringList{"2"});

    const QStringList csv = Csv("VentasComandas").split("\r\n", Qt::SkipEmptyParts);
    // The header plus the five sales of the day. Splitting leaves an empty piece after the last
    // line end, which SkipEmptyParts drops.
    ASSERT_EQ(csv.size(), 6) << csv.join("|").toStdString();
    EXPECT_EQ(csv[0], "\"Comanda\";\"Nombre\";\"Hora\";\"FolCierre\";\"Boleta\";\"FPago\";\"Tipo\";\"Consumo\";"
                      "\"DesctoPesos\";\"Total\"");
    // Amounts in the CSV carry no thousands points, unlike the printed ones, and an unused field
    // is still written as an empty pair of quotes.
    EXPECT_EQ(csv[1], "\"41\";\"\";\"13:00\";\"\";\"123\";\"T/Deb-Tran-\";\"1\";\"2500\";\"0\";\"2500\"");
    EXPECT_EQ(csv[2].left(5), "\"42\";");
    EXPECT_TRUE(csv[4].contains("\"JUAN \"\"EL RAPIDO\"\"\"")) << csv[4].toStdString();

    // A cashier with no table orders still has his counter sales.
    Parametro12 = "C9";
    // The dates set above still apply; only the cashier filter is new. Of the day's sales only
    // counter folio 41, for 2500, belongs to C9.
    const QString c = Prepara("VentasBoleta");
    EXPECT_TRUE(c.contains("(Orden: Boletas)"));
    EXPECT_EQ(Importes(c, "Total Transacciones ==>"), (QStringList{"2.500", "0", "2.500"})) << c.toStdString();
    EXPECT_EQ(Importes(c, "Mesas:"), QStringList{"0"});
    // A cashier code nobody has leaves the caption empty.
    EXPECT_TRUE(c.contains(QRegularExpression("Cajero:\\s*\\n")));
}

// The sales of March 5th fall into columns by payment code: 01 cash 5000, 03 credit card 12000, 02
// transfer 600, codes 09 and 13 together 400 + 1300 = 1700 under others, and 10 current account
// 1000. They add up to 20300, the same as 17000 + 1000 + 2300.
TEST_F(LibrosVentas, FormasDePagoDelMesYDetalladas)
{
    const QDate d5(2024, 3, 5);
    Venta("3", "00000100", d5, "17000", "01:5000:03:12000:");
    Venta("1", "00000100", d5, "1000", "02:600:09:400:");         // same folio as the table order
    Venta("2", "00000003", d5, "2300", "10:1000:13:1300:03:0:");
    // Code 12 brings in no money, so the 6th gets no row at all: the monthly CSV below has just
    // its header and the 5th.
    Venta("1", "00000101", d5.addDays(1), "900", "12:900:");     // closed without charge: no money
    Venta("1", "00000102", QDate(2024, 4, 5), "700", "01:700:"); // the next month's 5th
    Parametro10 = "2024";
    // The monthly reports take the year from Parametro10 and the month from Parametro22, not from
    // the date range in Parametro1 and Parametro2.
    Parametro22 = "3";
    const QString t = Prepara("DoctosPago");
    EXPECT_TRUE(t.contains("Informe de Formas de Pago")) << t.toStdString();
    EXPECT_EQ(TituloInforme, "Documentos de Pago");
    EXPECT_TRUE(t.contains("Ano: 2024 - Mes: Marzo"));
    EXPECT_FALSE(t.contains("Mesa"));
    EXPECT_FALSE(t.contains("Folio"));
    // Efectivo, T/Debito, T/Credito, Transfer., Otros, Cta.Cte., Total Doctos.
    EXPECT_EQ(Importes(t, "Martes"), (QStringList{"5.000", "0", "12.000", "600", "1.700", "1.000", "20.300"}))
        << t.toStdString();
    EXPECT_EQ(Importes(t, "Totales"), (QStringList{"5.000", "0", "12.000", "600", "1.700", "1.000", "20.300"}));
    const QStringList csv = Csv("FormasDePago").split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(csv.size(), 2) << csv.join("|").toStdString();
    EXPECT_EQ(csv[0], "\"Dia\";\"Nombre\";\"Mesa\";\"Folio\";\"Efectivo\";\"Cheque\";\"TCredito\";\"TDebito\";\"ChRest\";"
                      "\"Otros\";\"TotalVta\"");
    EXPECT_TRUE(csv[1].startsWith("\"5\";\"Martes\";")) << csv[1].toStdString();
    // The file orders its amounts differently from the page: the 600 of code 02 comes right after
    // cash, ahead of both cards, where the page prints it fourth.
    EXPECT_TRUE(csv[1].endsWith("\"5000\";\"600\";\"12000\";\"0\";\"1700\";\"1000\";\"20300\"")) << csv[1].toStdString();

    // Per sale, over two months: one row per sale, each 5th its own.
    Parametro1 = "01/03/2024";
    Parametro2 = "30/04/2024";
    const QString d = Prepara("DoctosPagoDet");
    EXPECT_TRUE(d.contains("Detallado"));
    EXPECT_TRUE(d.contains("Mesa"));
    // April 5th adds 700 in cash to March: 5000 + 700 = 5700 and 20300 + 700 = 21000. The 900 of
    // code 12 is again left out.
    EXPECT_EQ(Importes(d, "Totales"), (QStringList{"5.700", "0", "12.000", "600", "1.700", "1.000", "21.000"}))
        << d.toStdString();
    const QStringList det = Csv("DetFormDePago").split("\r\n", Qt::SkipEmptyParts);
    // The header and four sales; the one closed with code 12 has no row here either.
    ASSERT_EQ(det.size(), 5) << det.join("|").toStdString();
    EXPECT_TRUE(det[1].startsWith("\"5\";\"Martes\";")) << det[1].toStdString();
    // The table order and the counter sale share folio 100. Rows joined by folio alone would merge
    // them, so two must remain.
    EXPECT_EQ(det.filter("\"100\";").size(), 2);
    EXPECT_TRUE(det[3].startsWith("\"5\";\"Martes\";\"5\";\"100\";")) << det[3].toStdString();
    EXPECT_TRUE(det[4].startsWith("\"5\";\"VIERNES\";")) << det[4].toStdString();
}

TEST_F(LibrosVentas, VentaMensualPorCanal)
{
    Venta("1", "00000001", QDate(2024, 3, 2), "4000", "01:4000:");
    Venta("1", "00000002", QDate(2024, 3, 2), "1000", "01:1000:");
    Venta("3", "00000010", QDate(2024, 3, 3), "9000", "01:9000:");
    Venta("2", "00000004", QDate(2024, 3, 3), "2000", "01:2000:");
    // The same day number as a March sale: grouping by day without checking the month would add
    // 777 to the row of the 3rd.
    Venta("3", "00000011", QDate(2024, 4, 3), "777", "01:777:");
    Parametro10 = "2024";
    Parametro22 = "3";
    const QString t = Prepara("VentaMensual");
    EXPECT_TRUE(t.contains("Detalle de Ventas Mensuales")) << t.toStdString();
    EXPECT_EQ(TituloInforme, "Informe de Comandas Cerradas");
    EXPECT_TRUE(t.contains("Ano: 2024 - Mes: Marzo"));
    // Only the counter sold on the 2nd: its total is the take-away total.
    EXPECT_EQ(Linea(t, "Sabado"), "2 Sabado 5.000 5.000") << t.toStdString();
    // A channel that sold nothing is left blank, not printed as zero. On Sunday the take-away
    // column is empty, so the numbers are tables 9000, delivery 2000 and the day's 11000.
    EXPECT_EQ(Linea(t, "Domingo"), "3 Domingo 9.000 2.000 11.000");
    EXPECT_EQ(Importes(t, "Totales"), (QStringList{"9.000", "5.000", "2.000", "16.000"}));
}

// The two books treat the same documents differently. The detailed one hides annulled documents
// and subtracts dispatch guides; the accumulated one counts annulled documents and adds the guides
// to the day's sales. Credit notes and supplier documents must not show up in the detailed book.
TEST_F(LibrosVentas, LibrosDeCajaDetalladoYAcumulado)
{
    Agrega("Clientes", {{"Codigo", "5111222"}, {"CodAux", "0"}, {"Digito", "3"}, {"Nombre", "EMPRESA NORTE"}});
    const QDate dia(2024, 6, 3);
    // Net and VAT are stored for this receipt on purpose: the book must still print them as zero
    // and show only the 1000 total.
    Documento("BOL", "00000020", dia, 840, 160, 0, 1000, {{"Cajero", "2"}});
    Documento("BOL", "00000019", dia.addDays(-1), 0, 0, 0, 400, {{"Cajero", "3"}});   // earlier day, lower number
    Documento("BOL", "00000015", dia, 0, 0, 0, 600, {{"Cajero", "2"}, {"Estado", "A"}});
    Documento("FAC", "00000301", dia, 5000, 950, 0, 5950, {{"Cajero", "2"}, {"Rut", "5111222"}});
    Documento("FAC", "00000302", dia, 2000, 380, 0, 2380, {{"Cajero", "2"}, {"Rut", "5111222"}, {"Estado", "A"}});
    Documento("GUI", "00000050", dia, 1000, 190, 0, 1190, {{"Cajero", "2"}, {"Rut", "5111222"}});
    Documento("NCR", "00000009", dia, 100, 19, 0, 119, {{"Cajero", "2"}});
    Documento("FAC", "00000800", dia, 100, 19, 0, 119, {{"Cajero", "2"}, {"ClienProve", "PRO"}});
    Parametro10 = "CompDiarias";   // a purchases book ran before
    // The register chooser abandoned: every register.
    Formas::Guion<TFSeleCaja>([](TFSeleCaja& s) { s.BtAbandona->click(); });
    // A script stays registered for later showings of the form, so this one also enters the same
    // two dates for both accumulated books further down.
    Formas::Guion<TFSeleccionFechas>([](TFSeleccionFechas& s) {
        s.EdFecDesde->setText("02/06/2024");
        s.EdFecHasta->setText("03/06/2024");
        s.BitAcepta->click();
    });
    ASSERT_TRUE(TFSeleccionFechas::Atiende("TransBoletas"));
    ModoLlamada = "TransBoletas";
    QString pdf = CapturaVista("TransBoletas");
    MuestraForma<TFSeleccionFechas>();
    const QString t = Leido(pdf, "TransBoletas");
    // An empty register code means all registers, which is what abandoning the chooser has to
    // leave.
    EXPECT_EQ(Parametro4, "");
    EXPECT_TRUE(t.contains("Informe de Ventas Diarias")) << t.toStdString();
    EXPECT_TRUE(t.contains("Caja: Todas las Cajas"));
    EXPECT_EQ(Linea(t, "00000050"), "GUI 03/06/2024 00000050 EMPRESA NORTE -1.000 -190 -1.190") << t.toStdString();
    EXPECT_EQ(Linea(t, "00000020"), "BOL 03/06/2024 00000020 0 0 1.000");
    EXPECT_FALSE(t.contains("00000015"));
    EXPECT_FALSE(t.contains("00000302"));
    EXPECT_FALSE(t.contains("00000009"));
    EXPECT_FALSE(t.contains("00000800"));
    EXPECT_EQ(Importes(t, "SubTotal BOLETAS ========>"), (QStringList{"0", "0", "1.400"}));
    EXPECT_EQ(Importes(t, "SubTotal FACTURAS ========>"), (QStringList{"5.000", "950", "5.950"}));
    EXPECT_EQ(Importes(t, "SubTotal GUIAS ========>"), (QStringList{"-1.000", "-190", "-1.190"}));
    // Guides subtract: net 5000 - 1000 = 4000, VAT 950 - 190 = 760, total 1400 + 5950 - 1190 =
    // 6160.
    EXPECT_EQ(Importes(t, "TOTALES FINALES"), (QStringList{"4.000", "760", "6.160"}));

    // The accumulated book of register 002 (the documents of cashier "2").
    Formas::Guion<TFSeleCaja>([](TFSeleCaja& s) {
        s.ChCaja->setChecked(false);
        // The documents carry cashier "2" while the register is typed as "002", so the report has
        // to match them in spite of the leading zeros.
        s.EdCaja->setText("002");
        s.BtOk->click();
    });
    ModoLlamada = "TransBoletasAcu";
    pdf = CapturaVista("TransBoletasAcu");
    MuestraForma<TFSeleccionFechas>();
    const QString a = Leido(pdf, "TransBoletasAcu");
    EXPECT_TRUE(a.contains("Caja: 002")) << a.toStdString();
    // Folio 20 and the annulled folio 15. Folio 19 belongs to cashier "3" and is left out.
    EXPECT_EQ(Importes(a, "Cantidad de Boletas emitidas:"), QStringList{"2"});
    EXPECT_EQ(Importes(a, "Boletas Nulas:"), QStringList{"1"});
    EXPECT_EQ(Importes(a, "Facturas Nulas:"), QStringList{"1"});
    EXPECT_EQ(Importes(a, "Facturas Vigentes:"), QStringList{"1"});
    EXPECT_EQ(Importes(a, "Total Ventas con Facturas:"), QStringList{"5.950"});
    EXPECT_EQ(Importes(a, "Total Ventas con Guias:"), QStringList{"1.190"});
    // Here the guide adds: 1000 + 5950 + 1190 = 8140, with the annulled receipt and invoice
    // contributing nothing.
    EXPECT_EQ(Importes(a, "TOTAL VENTA DEL DIA:"), QStringList{"8.140"}) << a.toStdString();
    // The annulled receipt counts, and opens the day's numbers.
    EXPECT_EQ(Importes(a, "Desde el Nr.:").value(0), "00000015");
    EXPECT_EQ(Importes(a, "Hasta  el Nr.:").value(0), "00000020");

    // Both registers, over both days: the earlier day's receipt comes first
    // although its number is higher than the day's annulled one.
    Formas::Guion<TFSeleCaja>([](TFSeleCaja& s) { s.BtOk->click(); });
    // Only the PDF name is new. ModoLlamada still holds TransBoletasAcu, so the same book runs
    // again with the chooser accepted as it opens.
    pdf = CapturaVista("TransBoletasAcu2");
    MuestraForma<TFSeleccionFechas>();
    const QString b = Leido(pdf, "TransBoletasAcu2");
    EXPECT_EQ(Importes(b, "Desde el Nr.:").value(0), "00000019") << b.toStdString();
    // The 8140 of register 2 plus the 400 receipt of cashier "3" from the day before.
    EXPECT_EQ(Importes(b, "TOTAL VENTA DEL DIA:"), QStringList{"8.540"});
}

TEST_F(LibrosVentas, PeriodoVacioYCarpetaDeExportacionInvalida)
{
    // This sale lies between the two reversed dates, so it would show up if a report swapped them
    // instead of finding nothing.
    Venta("3", "00000001", QDate(2024, 3, 2), "4000", "01:4000:");
    // A first date after the last: headers, zero totals, a CSV of its header.
    Parametro1 = "05/03/2024";
    Parametro2 = "01/03/2024";
    QString t = Prepara("VentasHora");
    EXPECT_TRUE(t.contains("(Orden: Hora Cierre)")) << t.toStdString();
    EXPECT_EQ(Importes(t, "Total Transacciones ==>"), (QStringList{"0", "0", "0"}));
    // One line end means the header was written and no row followed.
    EXPECT_EQ(Csv("VentasHora").count("\r\n"), 1);
    t = Prepara("DoctosPagoDet");
    EXPECT_EQ(Importes(t, "Totales"), (QStringList{"0", "0", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(Csv("DetFormDePago").count("\r\n"), 1);
    t = Prepara("VtasDiarias");
    EXPECT_EQ(Importes(t, "TOTALES FINALES"), (QStringList{"0", "0", "0"}));

    // An export folder that cannot be written: the file's error, no preview.
    QFile archivo(DirDatos() + "/noescribible");
    // Makes a plain file where a folder is needed. Nothing can be created beneath a file, so
    // opening the CSV fails whatever the permissions of the user running the tests.
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    archivo.close();
    PathExportar = DirDatos() + "/noescribible/Exportar";
    Parametro1 = Parametro2 = "02/03/2024";
    // Clears the messages shown so far, so that the count below covers only this failed export.
    Mensajes::LimpiaGuion();
    t = Prepara("VentasFolio");
    // No preview opened, so no PDF was saved and Leido found nothing to read.
    EXPECT_TRUE(t.isEmpty());
    EXPECT_EQ(Mensajes::TextosMostrados().size(), 1);
    EXPECT_TRUE(Mensajes::TextosMostrados().join("|").contains("VentasFolio.CSV")) << Mensajes::TextosMostrados().join("|").toStdString();
}

TEST_F(LibrosVentas, SelectoresAvisanDelCsvYLasPantallasAbrenLosInformes)
{
    Formas::Guion<TFSeleccionFechas>([](TFSeleccionFechas& s) { s.BitAcepta->click(); });
    Formas::Guion<TFPreparaFile>([](TFPreparaFile&) {});
    Formas::Guion<VistaPreviaReporte>([](VistaPreviaReporte&) {});
    // The scripts above serve all five rounds. The whole message list is compared, so a second
    // notice or a wrong file name fails; DoctosPagoDet is the one key here whose file is not named
    // after it.
    for (const char* clave : {"VentasComandas", "VentasBoleta", "VentasHora", "VentasFolio", "DoctosPagoDet"}) {
        Mensajes::LimpiaGuion();
        ModoLlamada = clave;
        ASSERT_TRUE(TFSeleccionFechas::Atiende(clave)) << clave;
        MuestraForma<TFSeleccionFechas>();
        const QString archivo = QString(clave) == "DoctosPagoDet" ? "DetFormDePago" : clave;
        EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{"Si lo desea, puede abrir este informe con Excel,\n\r"
                                                           "desde la ubicacion: " +
                                                           PathExportar + "/" + archivo + ".CSV"});
    }
    Mensajes::LimpiaGuion();
    ModoLlamada = "DoctosPago";
    Formas::Guion<TfSelecAnoMes>([](TfSelecAnoMes& s) { s.btAcepta->click(); });
    ASSERT_TRUE(TfSelecAnoMes::Atiende("DoctosPago"));
    MuestraForma<TfSelecAnoMes>();
    EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{"Si lo desea, puede abrir este informe con Excel,\n\r"
                                                       "desde la ubicacion: " +
                                                       PathExportar + "/FormasDePago.CSV"});
    // For these keys it is enough that one of the two selectors takes them; which of the two is
    // not checked.
    for (const char* clave : {"VtasDiarias", "CompDiarias", "VentaMensual", "TransBoletasAcu"})
        EXPECT_TRUE(TFSeleccionFechas::Atiende(clave) || TfSelecAnoMes::Atiende(clave)) << clave;
    // These names are expected to exist once SetUp has called RegistraComandosInformes.
    for (const char* forma : {"TFQrVentasMensuales", "TFTransBoletas", "TFTransBoletasAcu"})
        EXPECT_TRUE(Comandos::Existe(forma)) << forma;
}

// The audit screen's "General" page prints its own month table through the
// monthly report; the amounts come with thousands separators.
TEST_F(LibrosVentas, LaAuditoriaImprimeSuMesPorDia)
{
    TipoEmpldo = "A";
    // The sales are dated on the working date, the month the screen is expected to show as it
    // opens; the caption is therefore built from the same date and not from a fixed one.
    const QDate dia = FechaTrabajo();
    // Amounts above a thousand are needed here: if "41.000" from the screen's table were read as a
    // decimal number, the totals would come out as 41 and not 41000.
    Venta("1", "00000001", dia, "41000", "01:41000:");
    Venta("3", "00000002", dia, "20002", "01:20002:");
    const QString pdf = CapturaVista("General");
    Formas::Guion<TFVtaGeneral>([&](TFVtaGeneral& f) {
        f.PageControl1->setCurrentWidget(f.TsGeneral);
        // ASSERT_TRUE inside a lambda leaves only the lambda. With the button disabled the click
        // is skipped, the test goes on, and the checks on the text fail as well.
        ASSERT_TRUE(f.BitImprimir->isEnabled());
        f.BitImprimir->click();
    });
    MuestraForma<TFVtaGeneral>();
    const QString t = Leido(pdf, "General");
    EXPECT_TRUE(t.contains("Detalle de Ventas Mensuales")) << t.toStdString();
    EXPECT_TRUE(t.contains("Ano: " + QString::number(dia.year()) + " - Mes: " + ObtieneNombreMes(dia.month())));
    EXPECT_EQ(Importes(t, "Totales"), (QStringList{"20.002", "41.000", "0", "61.002"})) << t.toStdString();
}

// A plain TEST without the fixture, since these functions need only the payment text and no
// tables.
TEST(EtiquetasDePago, PorCodigoNoPorPosicion)
{
    // Swapping the pairs gives the same label, so its order comes from the code. A pair with
    // amount zero adds nothing ("01:0:03:100:" gives only "T/Cre-"), code 12 gives the full
    // caption "Sin cobro", and an empty text gives an empty label.
    const struct {
        const char* fPago;
        const char* etiqueta;
    } casos[] = {{"01:5000:03:7000:", "Efec-T/Cre-"},
                 {"03:7000:01:5000:", "Efec-T/Cre-"},
                 {"04:100:02:50:", "T/Deb-Tran-"},
                 {"09:100:", "Amip-"},
                 {"01:0:03:100:", "T/Cre-"},
                 {"12:3000:", "Sin cobro"},
                 {"14:100:10:5:", "CtaCte-PedYa-"},
                 {"", ""}};
    for (const auto& c : casos)
        EXPECT_EQ(EtiquetaPagoVenta(c.fPago), c.etiqueta) << c.fPago;
    // Columns count from zero, and transfers come second, as in the CSV. Codes 09 and 15 share a
    // column, while code 12 returns -1 because it has none; a caller must test for that before
    // using the result as an index.
    EXPECT_EQ(ColumnaDePago("02"), 1);
    EXPECT_EQ(ColumnaDePago("09"), ColumnaDePago("15"));
    EXPECT_EQ(ColumnaDePago("12"), -1);
}

}  // namespace
