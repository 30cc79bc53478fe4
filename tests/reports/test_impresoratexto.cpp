// The books on the invoice printer and the slips on the receipt printer,
// checked byte for byte as the printer receives them: through a file that
// stands in for the printer and through a pseudo-terminal for a serial one.
#include "core/comandos.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/prueba_impresion.h"
#include "core/relojventa.h"
#include "core/tablas.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "reports/comandosinformes.h"
#include "reports/librosimpresora.h"
#include "reports/tfseleccionfechas.h"
#include "reports/tfselecvendedor.h"
#include "reports/valesventas.h"
#include "support/entorno.h"
#include "support/filas_prueba.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <map>
#include <vector>

namespace {

using FilaTexto = std::map<QString, QVariant>;

// Builds by hand the exact text that the sales and purchase books and the sales and purchase slips
// should send to the printer, then compares it with the bytes found at the port. A fixture empties
// the tables, loads a few rows, fixes the clock and points the printer ports at files in a
// temporary folder. A test then sets the global parameters, calls the print routine or drives its
// selector form, and reads the file back. Those globals carry the input, so they must be set
// before the routine runs. Expected pages are assembled line by line from texts placed at fixed
// columns, and the amounts in them are sums of the rows loaded.
const QString kSi = QStringLiteral("\x1b\x0f");
// Ends condensed print, as the sequence above starts it. Libro() puts each of the two once around
// the whole book, not around each page, and Paginas() strips both.
const QString kDc2 = QStringLiteral("\x1b\x12");

// A printed line built from texts at their columns.
QString FilaImpresora(std::initializer_list<std::pair<int, QString>> partes)
{
    // Parts must come in rising column order. The padding only lengthens the line, so a text that
    // already runs past the next column pushes that part to the right instead of being cut. With
    // "00000500" at 0 and a part at 10, two blanks are added between them.
    QString r;
    for (const auto& [columna, texto] : partes) {
        r = r.leftJustified(columna, u' ');
        r += texto;
    }
    return r;
}
// Right-aligns within the width, so "190" at 8 gets five blanks in front. A longer text comes back
// whole and would shift what follows it.
QString Der(const QString& texto, int ancho) { return texto.rightJustified(ancho, u' '); }

// The five amounts at the sales (or purchase) book's columns.
std::vector<std::pair<int, QString>> Montos(bool ventas, const char* exento, const char* ila, const char* neto,
                                            const char* iva, const char* total, int anchoIva)
{
    // The two books differ in the first four starts and share column 120 for the total. Ten
    // characters from there end the row at 130, one short of the 131-character rules under the
    // rows.
    const int c[5] = {ventas ? 71 : 67, ventas ? 84 : 81, ventas ? 97 : 94, ventas ? 110 : 108, 120};
    // The tax width is a parameter because detail rows use 8 and subtotal and total rows use 7,
    // which puts the tax of a total one column further left. The last amount does not move, since
    // its own column is padded to separately.
    return {{c[0], Der(exento, 10)}, {c[1], Der(ila, 8)}, {c[2], Der(neto, 10)}, {c[3], Der(iva, anchoIva)},
            {c[4], Der(total, 10)}};
}
QString Con(QString inicio, const std::vector<std::pair<int, QString>>& partes)
{
    // Same padding rule as FilaImpresora, but continuing a row already begun. "SUB-TOTAL BOLETAS
    // -----> " is 26 characters long and is filled with blanks up to 71 before the first amount.
    for (const auto& [columna, texto] : partes) {
        inicio = inicio.leftJustified(columna, u' ');
        inicio += texto;
    }
    return inicio;
}

// One page of a book: its lines by number (missing ones empty).
class PaginaLibro {
public:
    // Returns the page itself so calls can be chained. Lines may be set in any order, and setting
    // one twice keeps the last text.
    PaginaLibro& En(int linea, const QString& texto)
    {
        // Growing the list fills the gap with empty strings, which print as blank lines. Setting
        // 15 and then 17 leaves 16 blank, which is how the tests express the gap after each
        // subtotal.
        if (int(lineas_.size()) <= linea)
            lineas_.resize(linea + 1);
        lineas_[linea] = texto;
        return *this;
    }
    // No line end follows the last line; Libro() puts the form feed straight after it.
    QString Texto() const { return lineas_.join(QStringLiteral("\r\n")); }

private:
    QStringList lineas_;
};

// Takes the place of the five amounts on an annulled document, starting at the column of the first
// one. The closing blank is part of the text and counts in the byte comparison.
const QString kNulo = QStringLiteral("------------------   N U L O   ------------------ ");

// Common ground for the book and slip tests: empty tables, one customer, company data, ports and a
// fixed clock. Derived fixtures call this SetUp first and then add their own rows.
class ImpresoraTexto : public PruebaInstalada {
protected:
    void SetUp() override
    {
        PruebaInstalada::SetUp();
        // The totals are compared exactly, so a row left in any of these tables could change a sum
        // or add a line.
        for (const char* t : {"Facturas", "Clientes", "Proveedor", "CierCmd", "DetCierCmd", "Garzones", "Vendedor",
                              "Rubros", "Familias"})
            Vacia(QLatin1String(t));
        NombreEmpresa = "RESTAURANT DEMO TARVION";
        RutEmp = "76.123.456-0";
        DireccionEmpresa = "AV. PROVIDENCIA 1234";
        // A port given as a path makes the routine write to that file. Tests that need a serial
        // printer put "COM1" here instead.
        ImpFacPto = DirTemporal() + "/libro.prn";
        ImpValPto = DirTemporal() + "/vale.prn";
        // The range is passed as day/month/year text in globals. March 2012 is also written into
        // Encabezado(), so a test that changes the range cannot use that header unchanged.
        Parametro1 = "01/03/2012";
        Parametro2 = "31/03/2012";
        Parametro4.clear();
        // The page header and the slips print the current date, and some slips the time too.
        // Without fixed values the expected bytes would change from run to run.
        RelojVenta::FijaHoy([] { return QDate(2026, 12, 17); });
        RelojVenta::FijaAhora([] { return QTime(10, 20, 30); });
        // The check digit is stored apart from the code, and the books join them as "76543210-K".
        // The name is longer than its column, so the rows also show where it is cut.
        Agrega("Clientes", {{"Codigo", "76543210"}, {"CodAux", "0"}, {"Digito", "K"},
                            {"Nombre", "COMERCIAL LOS ANDES LIMITADA"}});
    }
    void TearDown() override
    {
        // The fixed clock is global state, so it is put back before later tests run.
        RelojVenta::Restablece();
        PruebaInstalada::TearDown();
    }
    static void Vacia(const QString& tabla) { VaciaTablaPrueba(tabla); }
    static void Agrega(const QString& tabla, const FilaTexto& campos) { AgregaFilaPrueba(tabla, campos); }
    // The defaults describe a valid sale with no exempt amount or I.L.A. Class "PRO" makes it a
    // purchase and state "A" an annulled document. The total is stored as given and not worked out
    // from the other amounts, so callers must pass figures that agree.
    static void Documento(const char* tipo, const char* numero, const QDate& fecha, const char* rut, double neto,
                          double iva, double total, const char* clase = "CLI", const char* estado = "",
                          double exento = 0, double ila = 0)
    {
        Agrega("Facturas", {{"TipoDoc", tipo}, {"Numero", numero}, {"Rut", rut}, {"CodAux", "0"}, {"ClienProve", clase},
                            {"FechaEmi", fecha}, {"Exento", exento}, {"Ila", ila}, {"Neto", neto}, {"Iva", iva},
                            {"Total", total}, {"Estado", estado}});
    }
    // The page header of the sales book, format "1".
    static PaginaLibro Encabezado(int pagina, bool ventas = true, bool timbrado = false)
    {
        PaginaLibro p;
        if (!timbrado) {
            p.En(0, "RESTAURANT DEMO TARVION");
            // The page number is filled with zeros to six digits, so page 2 prints as "000002".
            p.En(1, QString(110, u' ') + "Pagina: " + QString::number(pagina).rightJustified(6, u'0'));
            p.En(2, QString(110, u' ') + "Fecha : 17/12/2026");
        }
        if (ventas) {
            // The underline starts one column before the title and is two characters longer, so it
            // sticks out by one on each side: 15 characters at 53 over 17 at 52. The purchase
            // title follows the same pattern with 16 and 18.
            p.En(3, QString(53, u' ') + "LIBRO DE VENTAS").En(4, QString(52, u' ') + QString(17, u'-'));
        } else {
            p.En(3, QString(54, u' ') + "LIBRO DE COMPRAS").En(4, QString(53, u' ') + QString(18, u'-'));
        }
        p.En(5, QString(54, u' ') + "MES: Marzo").En(6, " ");
        p.En(7, QString(47, u' ') + "DESDE: 01/03/2012    HASTA: 31/03/2012");
        // The header rules of the purchase book are 129 wide, although the rules below its rows
        // are 131 as in the sales book.
        const int ancho = ventas ? 131 : 129;
        p.En(8, QString(ancho, u'='));
        if (ventas) {
            p.En(9, "<---NUMERO--->              TIPO     <-------  CLIENTE  ------->         "
                    "<-------------------  V A L O R E S  ------------------>");
            p.En(10, "INICIAL  FINAL     FECHA    DOCTO    R.U.T.         RAZON SOCIAL          EXENTO     I.L.A.  "
                     "         NETO      I.V.A.  T O T A L");
        } else {
            p.En(9, QString(66, u' ') + "<---------------------  V A L O R E S  ----------------------->");
            p.En(10, "FECHA        NUMERO  DOCTO      R.U.T.  P R O V E E D O R            EXENTO        I.L.A.   "
                     "     AFECTO      I.V.A.     T O T A L");
        }
        p.En(11, QString(ancho, u'='));
        return p;
    }
    static QByteArray Libro(const QList<PaginaLibro>& paginas)
    {
        // A one-page book comes out as the condensed command, the lines, a form feed and the
        // closing command. The last page also gets its form feed before that closing command.
        QString r = kSi;
        for (const PaginaLibro& p : paginas)
            r += p.Texto() + u'\x0c';
        return (r + kDc2).toLatin1();
    }
    QByteArray Impreso(const QString& puerto) { return LeeArchivo(puerto); }
    // The lines of each page as printed, without the condensed commands.
    static QList<QStringList> Paginas(const QByteArray& bytes)
    {
        QString t = QString::fromLatin1(bytes);
        t.remove(kSi).remove(kDc2);
        QList<QStringList> r;
        const QStringList paginas = t.split(u'\x0c');
        // Each page ends in a form feed, so the split gives one piece more than there are pages,
        // and the loop leaves that last piece out. Empty input gives a single piece and therefore
        // no pages.
        for (qsizetype i = 0; i + 1 < paginas.size(); ++i)
            r.append(paginas[i].split(QStringLiteral("\r\n")));
        return r;
    }
};

// ---- the books ------------------------------------------------------------------

// Receipts, invoices, a credit and a debit note of the month, one of each
// odd kind: an annulled receipt, a customer not on file, a long name.
class LibroVentas : public ImpresoraTexto {
protected:
    void SetUp() override
    {
        ImpresoraTexto::SetUp();
        ModoLlamada = "LibroVentas";
        Documento("BOL", "00000500", QDate(2012, 3, 5), "", 1000, 190, 1190);
        // The amounts are not zero on purpose of the check: if annulled documents were added, the
        // receipts' net would be 5.202 and not 1.000.
        Documento("BOL", "00000501", QDate(2012, 3, 6), "", 4202, 798, 5000, "CLI", "A");
        // Loaded before invoice 101, which the book must still print first. Its customer has no
        // row in Clientes.
        Documento("FAC", "00000102", QDate(2012, 3, 7), "99999999", 2000, 380, 2380);
        Documento("FAC", "00000101", QDate(2012, 3, 5), "76543210", 10000, 1900, 12700, "CLI", "", 500, 300);
        // Stored with positive amounts; the minus sign appears in the book, both in the row and in
        // the sums.
        Documento("NCR", "00000010", QDate(2012, 3, 8), "76543210", 1000, 190, 1190);
        Documento("NDE", "00000003", QDate(2012, 3, 9), "76543210", 500, 95, 595);
        // Not in this book: a purchase, a dispatch guide, other months.
        Documento("FAC", "00000900", QDate(2012, 3, 5), "76543210", 7000, 1330, 8330, "PRO");
        Documento("GUI", "00000004", QDate(2012, 3, 5), "76543210", 7000, 1330, 8330);
        // This one and the next fall one day after and one day before the range, so they check
        // both of its ends.
        Documento("FAC", "00000103", QDate(2012, 4, 1), "76543210", 7000, 1330, 8330);
        Documento("FAC", "00000099", QDate(2012, 2, 29), "76543210", 7000, 1330, 8330);
    }
};

// Checks the order of the types (receipts, invoices, credit notes, debit notes) and the layout of
// each group: its rows, a rule, the subtotal and a blank line. Within a type the rows go by
// number.
TEST_F(LibroVentas, LibroCompletoLineaPorLineaConSubtotalesPorTipo)
{
    ASSERT_TRUE(ImprimeLibro("V", "1", "1"));
    PaginaLibro p = Encabezado(1);
    // The customer's name is cut to 18 characters. Starting at 49 it ends before 67, clear of the
    // amounts at 71.
    const QString nombre = "COMERCIAL LOS ANDE";
    // Receipts print their number twice, as initial and final; the other types fill only the first
    // column.
    p.En(12, Con(FilaImpresora({{0, "00000500"}, {10, "00000500"}, {19, "05/03/12"}, {31, "BOL"}}),
                 Montos(true, "0", "0", "1.000", "190", "1.190", 8)));
    p.En(13, FilaImpresora({{0, "00000501"}, {10, "00000501"}, {19, "06/03/12"}, {31, "BOL"}, {71, kNulo}}));
    p.En(14, QString(131, u'-'));
    p.En(15, Con("SUB-TOTAL BOLETAS  -----> ", Montos(true, "0", "0", "1.000", "190", "1.190", 7)));
    p.En(17, Con(FilaImpresora({{0, "00000101"}, {19, "05/03/12"}, {31, "FAC"}, {38, "76543210-K"}, {49, nombre}}),
                 Montos(true, "500", "300", "10.000", "1.900", "12.700", 8)));
    // For a customer not on file the code prints without a check digit and the name stays blank,
    // but the amounts still count.
    p.En(18, Con(FilaImpresora({{0, "00000102"}, {19, "07/03/12"}, {31, "FAC"}, {38, "99999999"}}),
                 Montos(true, "0", "0", "2.000", "380", "2.380", 8)));
    p.En(19, QString(131, u'-'));
    // The net is 10.000 + 2.000, the tax 1.900 + 380 and the total 12.700 + 2.380.
    p.En(20, Con("SUB-TOTAL FACTURAS  -----> ", Montos(true, "500", "300", "12.000", "2.280", "15.080", 7)));
    p.En(22, Con(FilaImpresora({{0, "00000010"}, {19, "08/03/12"}, {31, "NCR"}, {38, "76543210-K"}, {49, nombre}}),
                 Montos(true, "0", "0", "-1.000", "-190", "-1.190", 8)));
    p.En(23, QString(131, u'-'));
    p.En(24, Con("SUB-TOTAL N/CREDITO  -----> ", Montos(true, "0", "0", "-1.000", "-190", "-1.190", 7)));
    p.En(26, Con(FilaImpresora({{0, "00000003"}, {19, "09/03/12"}, {31, "NDE"}, {38, "76543210-K"}, {49, nombre}}),
                 Montos(true, "0", "0", "500", "95", "595", 8)));
    p.En(27, QString(131, u'-'));
    p.En(28, Con("SUB-TOTAL N/DEBITO  -----> ", Montos(true, "0", "0", "500", "95", "595", 7)));
    p.En(30, QString(131, u'='));
    // Credit notes subtract here. The net is 1.000 + 12.000 - 1.000 + 500 = 12.500, and the total
    // is 1.190 + 15.080 - 1.190 + 595 = 15.675.
    p.En(31, Con("TOTAL LIBRO =======> ", Montos(true, "500", "300", "12.500", "2.375", "15.675", 7)));
    p.En(32, QString(131, u'='));
    const QByteArray esperado = Libro({p});
    const QByteArray impreso = Impreso(ImpFacPto);
    EXPECT_EQ(impreso, esperado) << Hex(impreso);

    // A second run prints the same totals, not the first run's added on.
    QFile::remove(ImpFacPto);
    ASSERT_TRUE(ImprimeLibro("V", "1", "1"));
    EXPECT_EQ(Impreso(ImpFacPto), esperado);
}

TEST_F(LibroVentas, SoloBoletasOSoloFacturasLlevanLasNotas)
{
    // Runs the book for one kind and returns the numbers of the documents printed. It uses EXPECT
    // because a fatal assertion cannot sit in a lambda that returns a value.
    const auto documentos = [this](const char* tipo) {
        QFile::remove(ImpFacPto);
        EXPECT_TRUE(ImprimeLibro("V", tipo, "1"));
        QStringList numeros;
        // Skips the twelve header lines and keeps the rows that begin with a document number,
        // which leaves out rules and subtotals. With nothing printed, value(0) gives an empty
        // page, so the comparison fails without an index out of range.
        for (const QString& l : Paginas(Impreso(ImpFacPto)).value(0).mid(12))
            if (l.startsWith("0000"))
                numeros.append(l.left(8));
        return numeros;
    };
    // Kind "2" drops the invoices and "3" the receipts, while the credit and debit notes stay in
    // both.
    EXPECT_EQ(documentos("2"), QStringList({"00000500", "00000501", "00000010", "00000003"}));
    EXPECT_EQ(documentos("3"), QStringList({"00000101", "00000102", "00000010", "00000003"}));
}

TEST_F(LibroVentas, TimbradoDejaEnBlancoLasTresPrimerasLineas)
{
    ASSERT_TRUE(ImprimeLibro("V", "1", "1"));
    const QByteArray normal = Impreso(ImpFacPto);
    QFile::remove(ImpFacPto);
    ASSERT_TRUE(ImprimeLibro("V", "1", "2"));
    const QByteArray timbrado = Impreso(ImpFacPto);
    ASSERT_TRUE(timbrado.startsWith((kSi + "\r\n\r\n\r\n" + QString(53, u' ') + "LIBRO DE VENTAS\r\n").toLatin1()));
    // The expected result is the normal run with its first three lines emptied, so any other
    // difference between the two formats makes the test fail.
    QList<QStringList> esperadas = Paginas(normal);
    for (QStringList& pagina : esperadas)
        for (int i = 0; i < 3; ++i)
            pagina[i].clear();
    EXPECT_EQ(Paginas(timbrado), esperadas);
}

TEST_F(LibroVentas, CincuentaFacturasOcupanDosPaginas)
{
    Vacia("Facturas");
    // The day runs from 1 to 28, always valid in March. Document 1 falls on the 2nd and document
    // 28 on the 1st, so finding document 1 on the first row shows that the order is by number and
    // not by date.
    for (int i = 1; i <= 50; ++i)
        Documento("FAC", qPrintable(QString::number(i).rightJustified(8, u'0')), QDate(2012, 3, 1 + i % 28),
                  "76543210", 1000, 190, 1190);
    ASSERT_TRUE(ImprimeLibro("V", "1", "1"));
    const QByteArray impreso = Impreso(ImpFacPto);
    ASSERT_TRUE(impreso.startsWith("\x1b\x0f"));
    ASSERT_TRUE(impreso.endsWith("\x0c\x1b\x12"));
    const QList<QStringList> paginas = Paginas(impreso);
    // Fatal checks on the sizes come first because the lines below index straight into the pages.
    ASSERT_EQ(paginas.size(), 2);
    // Lines 12 to 55 hold the first 44 documents; the page breaks right after.
    ASSERT_EQ(paginas[0].size(), 56);
    EXPECT_EQ(paginas[0][3], QString(53, u' ') + "LIBRO DE VENTAS");
    EXPECT_TRUE(paginas[0][12].startsWith("00000001"));
    EXPECT_TRUE(paginas[0][55].startsWith("00000044"));
    EXPECT_EQ(paginas[1][1], QString(110, u' ') + "Pagina: 000002");
    // Title, period and column headings repeat on the second page exactly as on the first; only
    // the page number differs.
    EXPECT_EQ(paginas[1].mid(3, 9), Paginas(impreso)[0].mid(3, 9));
    EXPECT_TRUE(paginas[1][12].startsWith("00000045"));
    EXPECT_TRUE(paginas[1][17].startsWith("00000050"));
    // The subtotal carries over the page break: 50 documents of 1.000, 190 and 1.190 give 50.000,
    // 9.500 and 59.500, not just the six rows on this page.
    EXPECT_EQ(paginas[1][19], Con("SUB-TOTAL FACTURAS  -----> ", Montos(true, "0", "0", "50.000", "9.500", "59.500", 7)));
    EXPECT_EQ(paginas[1][22], Con("TOTAL LIBRO =======> ", Montos(true, "0", "0", "50.000", "9.500", "59.500", 7)));
    EXPECT_EQ(paginas[1].size(), 24);
}

TEST_F(LibroVentas, ElSelectorPasaLibroTipoYFormatoElegidos)
{
    bool opciones = false;
    // The script must be set before the form is shown, since it fills in and accepts the form.
    // What it sees goes out through a captured variable and is checked afterwards.
    Formas::Guion<TFSeleccionFechas>([&](TFSeleccionFechas& s) {
        opciones = !s.PnLibro->isHidden() && !s.Rb2->isHidden() && !s.Rb3->isHidden() && s.LbLocal->isHidden();
        s.EdFecDesde->setText("01/03/2012");
        s.EdFecHasta->setText("31/03/2012");
        s.Rb2->setChecked(true);
        s.RbFmt2->setChecked(true);
        // To look at the screen: TARVION_CAPTURA=folder.
        if (qEnvironmentVariableIsSet("TARVION_CAPTURA"))
            s.grab().save(qEnvironmentVariable("TARVION_CAPTURA") + "/libroventas.png");
        s.BitAcepta->click();
    });
    MuestraForma<TFSeleccionFechas>();
    EXPECT_TRUE(opciones);
    // QFile::rename does not overwrite, so an old target is removed first. The rename also leaves
    // the port path free for the direct run that follows.
    QFile::remove(ImpFacPto + ".esperado");
    QFile::rename(ImpFacPto, ImpFacPto + ".esperado");
    // Kind "2" and format "2" are what the script chose with Rb2 and RbFmt2, so both routes must
    // give the same bytes.
    ASSERT_TRUE(ImprimeLibro("V", "2", "2"));
    EXPECT_EQ(Impreso(ImpFacPto + ".esperado"), Impreso(ImpFacPto));
    EXPECT_TRUE(Impreso(ImpFacPto).startsWith("\x1b\x0f\r\n\r\n\r\n"));
}

TEST_F(LibroVentas, SinDocumentosAvisaYNoImprimeNada)
{
    // None of the loaded documents falls in May. The routine must return false, show one message
    // and not even create the file.
    Parametro1 = "01/05/2012";
    Parametro2 = "31/05/2012";
    EXPECT_FALSE(ImprimeLibro("V", "1", "1"));
    EXPECT_EQ(Mensajes::TextosMostrados(),
              QStringList({"** ATENCION **\n\r\n\rNo se encontraron datos para el periodo seleccionado."}));
    EXPECT_FALSE(QFile::exists(ImpFacPto));
}

TEST_F(LibroVentas, PuertoQueNoAbreAvisaYNoImprime)
{
    // The folder does not exist, so the file cannot be created. The message names the port exactly
    // as configured.
    ImpFacPto = DirTemporal() + "/no-existe/libro.prn";
    EXPECT_FALSE(ImprimeLibro("V", "1", "1"));
    EXPECT_EQ(Mensajes::TextosMostrados(), QStringList({"Impresora conectada en puerto: " + ImpFacPto + ". No funciona."}));
    EXPECT_FALSE(QFile::exists(ImpFacPto));
}

TEST_F(LibroVentas, PorPuertoSerieLosMismosBytesConFinDeLineaDelPuerto)
{
    Parametro2 = "05/03/2012";   // one receipt and one invoice: a page the terminal holds
    // The file run supplies the expected bytes for the serial run, so the port may be changed only
    // after it has been read.
    ASSERT_TRUE(ImprimeLibro("V", "1", "1"));
    const QByteArray archivo = Impreso(ImpFacPto);
    TerminalSerie terminal;
    ASSERT_TRUE(terminal.Valida());
    ImpFacPto = "COM1";
    ASSERT_TRUE(ImprimeLibro("V", "1", "1"));
    QByteArray esperado = archivo;
    // Only the order of the two line-end characters changes; form feeds and commands stay the
    // same.
    EXPECT_EQ(terminal.Lee(), esperado.replace("\r\n", "\n\r"));
}

// Purchases of suppliers whose names differ in case, run from the date
// selector as the menu runs it.
TEST_F(ImpresoraTexto, LibroComprasCompletoPorProveedorDesdeElSelector)
{
    // In plain byte order "BETA SA" would come before "alfa ltda", because capitals sort first.
    // The book must list alfa first, ignoring case.
    Agrega("Proveedor", {{"Codigo", "80111222"}, {"CodAux", "0"}, {"Digito", "3"}, {"Nombre", "BETA SA"}});
    Agrega("Proveedor", {{"Codigo", "70333444"}, {"CodAux", "0"}, {"Digito", "5"}, {"Nombre", "alfa ltda"}});
    Documento("FAC", "00000050", QDate(2012, 3, 5), "80111222", 1000, 190, 1190, "PRO");
    Documento("FAC", "00000060", QDate(2012, 3, 6), "70333444", 1000, 190, 1190, "PRO", "A");
    Documento("NCR", "00000007", QDate(2012, 3, 7), "70333444", 100, 19, 119, "PRO");
    Documento("BOL", "00000900", QDate(2012, 3, 8), "", 500, 95, 595, "PRO");
    Documento("FAC", "00000101", QDate(2012, 3, 5), "76543210", 10000, 1900, 11900);   // a sale

    ModoLlamada = "LibroCompras";
    bool soloCompleto = false;
    // The form offers only the complete book for purchases, so the two narrower kinds must be
    // hidden.
    Formas::Guion<TFSeleccionFechas>([&](TFSeleccionFechas& s) {
        soloCompleto = !s.PnLibro->isHidden() && !s.Rb1->isHidden() && s.Rb2->isHidden() && s.Rb3->isHidden() &&
                       s.LbLocal->isHidden();
        s.Rb3->setChecked(true);   // a kind left from elsewhere does not narrow the purchase book
        s.RbFmt2->setChecked(true);
        s.EdFecDesde->setText("01/03/2012");
        s.EdFecHasta->setText("31/03/2012");
        s.BitAcepta->click();
    });
    MuestraForma<TFSeleccionFechas>();
    EXPECT_TRUE(soloCompleto);
    EXPECT_EQ(TituloInforme, "Libro de Ventas");

    // The script chose format "2", so the header is built without its first three lines.
    PaginaLibro p = Encabezado(1, false, true);
    // A purchase without a supplier comes before the named ones, and its code and name columns
    // stay blank.
    p.En(12, Con(FilaImpresora({{0, "08/03/12"}, {12, "00000900"}, {22, "BOL"}}), Montos(false, "0", "0", "500", "95", "595", 8)));
    p.En(13, QString(131, u'-'));
    p.En(14, Con("SUB-TOTAL BOLETAS  -----> ", Montos(false, "0", "0", "500", "95", "595", 7)));
    p.En(16, FilaImpresora({{0, "06/03/12"}, {12, "00000060"}, {22, "FAC"}, {27, "70333444-5"}, {41, "alfa ltda"}, {67, kNulo}}));
    p.En(17, QString(131, u'-'));
    // Subtotals close for each type within each supplier, which is why invoices get one here and
    // another for BETA SA. An annulled document alone still gets its subtotal, with zeros.
    p.En(18, Con("SUB-TOTAL FACTURAS  -----> ", Montos(false, "0", "0", "0", "0", "0", 7)));
    p.En(20, Con(FilaImpresora({{0, "07/03/12"}, {12, "00000007"}, {22, "NCR"}, {27, "70333444-5"}, {41, "alfa ltda"}}),
                 Montos(false, "0", "0", "-100", "-19", "-119", 8)));
    p.En(21, QString(131, u'-'));
    p.En(22, Con("SUB-TOTAL N/CREDITO  -----> ", Montos(false, "0", "0", "-100", "-19", "-119", 7)));
    p.En(24, Con(FilaImpresora({{0, "05/03/12"}, {12, "00000050"}, {22, "FAC"}, {27, "80111222-3"}, {41, "BETA SA"}}),
                 Montos(false, "0", "0", "1.000", "190", "1.190", 8)));
    p.En(25, QString(131, u'-'));
    p.En(26, Con("SUB-TOTAL FACTURAS  -----> ", Montos(false, "0", "0", "1.000", "190", "1.190", 7)));
    p.En(28, QString(131, u'='));
    // The net is 500 + 0 - 100 + 1.000 = 1.400 and the tax 95 + 0 - 19 + 190 = 266.
    p.En(29, Con("TOTAL LIBRO =======> ", Montos(false, "0", "0", "1.400", "266", "1.666", 7)));
    p.En(30, QString(131, u'='));
    const QByteArray impreso = Impreso(ImpFacPto);
    EXPECT_EQ(impreso, Libro({p})) << impreso.toStdString();
}

// ---- the slips ----------------------------------------------------------------------

class ValesImpresora : public ImpresoraTexto {
protected:
    // Without an opening date the table opens and closes on the same day. Salon and Numero are
    // fixed, so n is what tells one closing from another.
    void Cierre(const char* garzon, const QDate& cierre, const char* total, int n, const QDate& apertura = {})
    {
        Agrega("CierCmd", {{"Salon", "1"}, {"Numero", "5"}, {"NCierre", n}, {"Garzon", garzon},
                           {"Fecha", apertura.isValid() ? apertura : cierre}, {"FechaCie", cierre}, {"Total", total}});
    }
    // The lines share one closing and differ by n, stored as their sequence. They carry no waiter.
    void LineaVenta(const char* codigo, const QDate& fecha, const char* cantidad, const char* total, int n)
    {
        Agrega("DetCierCmd", {{"Salon", "1"}, {"Numero", "5"}, {"NCierre", 2}, {"Codigo", codigo}, {"Secuencia", n},
                              {"Fecha", fecha}, {"FechaCie", fecha}, {"Cantidad", cantidad}, {"Total", total}});
    }
    static TicketEsperado Cabecera(bool serie = false)
    {
        TicketEsperado e(serie);
        e.L("RESTAURANT DEMO TARVION").L("76.123.456-0").L("AV. PROVIDENCIA 1234").L("");
        return e;
    }
};

TEST_F(ValesImpresora, VentasPorGarzonListaTodoGarzonConCierresDelRango)
{
    Agrega("Vendedor", {{"Codigo", "4"}, {"Nombre", "JUAN PEREZ"}});
    Agrega("Vendedor", {{"Codigo", "9"}, {"Nombre", "MARIA SOTO"}});
    // Code 4 is also in Vendedor under another name. The slip must print this one, so Garzones is
    // preferred and Vendedor serves codes missing from it, such as 9.
    Agrega("Garzones", {{"Codigo", "4"}, {"Nombre", "JUAN EN GARZONES"}});
    Agrega("Garzones", {{"Codigo", "R1"}, {"Nombre", "PEDRO MOTORISTA CON NOMBRE LARGO"}});
    Parametro1 = "05/03/2012";
    Parametro2 = "06/03/2012";
    Cierre("4", QDate(2012, 3, 5), "12000", 2);
    Cierre("4", QDate(2012, 3, 6), "8000", 3);
    Cierre("9", QDate(2012, 3, 5), "15500", 4);   // a waiter who is not a rider
    Cierre("R1", QDate(2012, 3, 6), "3000", 5);
    Cierre("77", QDate(2012, 3, 5), "1000", 6);   // a code nobody names
    Cierre("4", QDate(2012, 3, 4), "99999", 7);
    Cierre("4", QDate(2012, 3, 8), "88888", 8, QDate(2012, 3, 5));   // opened in the range, closed after
    ASSERT_TRUE(ImprimeVentasGarzon());

    TicketEsperado e = Cabecera();
    e.L("Fecha Emision: 17/12/2026").L("");
    e.NegOn().L("** VENTAS POR GARZON **").L(QString(25, u'=')).NegOff();
    e.L("Garzon                             Total").L(QString(40, u'-'));
    const auto garzon = [](const QString& nombre, const char* total) {
        // Two blanks, a name cut or filled to 27 and an amount of 11 make 40 characters, the width
        // of the rules.
        return "  " + nombre.left(27).leftJustified(27) + Der(total, 11);
    };
    // Waiter 4 adds up 12.000 and 8.000; the closings of the 4th and the 8th stay out. Rows follow
    // the codes as text, so "77" comes before "9".
    e.L(garzon("JUAN EN GARZONES", "20.000"));
    e.L(garzon("77", "1.000"));
    e.L(garzon("MARIA SOTO", "15.500"));
    e.L(garzon("PEDRO MOTORISTA CON NOMBRE ", "3.000"));
    // The sum is 20.000 + 1.000 + 15.500 + 3.000, including the code without a name.
    e.L(QString(40, u'-')).L("Total Ventas -->" + QString(13, u' ') + Der("39.500", 11)).L(QString(40, u'='));
    e.L("  ").L("  ").L("  ").L("  ").P("\x1d" "V1");
    EXPECT_EQ(Impreso(ImpValPto), e.Bytes()) << Impreso(ImpValPto).toStdString();

    // The same slip on a serial receipt printer.
    TerminalSerie terminal;
    ASSERT_TRUE(terminal.Valida());
    ImpValPto = "COM1";
    ASSERT_TRUE(ImprimeVentasGarzon());
    QByteArray serie = e.Bytes();
    EXPECT_EQ(terminal.Lee(), serie.replace("\r\n", "\n\r"));
}

TEST_F(ValesImpresora, VentasPorRubroYFamiliaDeMayorAMenor)
{
    Agrega("Vendedor", {{"Codigo", "4"}, {"Nombre", "JUAN PEREZ"}});
    Agrega("Rubros", {{"Codigo", "01"}, {"Nombre", "ENTRADAS"}});
    Agrega("Rubros", {{"Codigo", "02"}, {"Nombre", "PLATOS DE FONDO Y GUARNICIONES"}});
    Agrega("Familias", {{"Codigo", "F1"}, {"Nombre", "FRIOS"}});
    Agrega("Familias", {{"Codigo", "F2"}, {"Nombre", "CALIENTES"}});
    // Only these three products are removed, if present, and the rest of the table is kept. The
    // key must be found first because Delete acts on the current record.
    for (const char* c : {"T01", "T02", "T03"}) {
        CursorPropio p(PathDatos, Dt1->TCompuesto.TableName, "Codigo");
        if (p.tabla.FindKey({c}))
            p.tabla.Delete();
    }
    Agrega(Dt1->TCompuesto.TableName, {{"Codigo", "T01"}, {"Tipo", "R"}, {"Nombre", "PALTA"}, {"Rubro", "01"}, {"Familia", "F1"}});
    Agrega(Dt1->TCompuesto.TableName, {{"Codigo", "T02"}, {"Tipo", "R"}, {"Nombre", "LOMO"}, {"Rubro", "02"}, {"Familia", "F2"}});
    Agrega(Dt1->TCompuesto.TableName, {{"Codigo", "T03"}, {"Tipo", "R"}, {"Nombre", "SOPA"}, {"Rubro", "03"}, {"Familia", "F2"}});
    Parametro1 = "05/03/2012";
    Parametro2 = "06/03/2012";
    LineaVenta("T01", QDate(2012, 3, 5), "2", "6000", 1);
    LineaVenta("T01C/sin sal", QDate(2012, 3, 6), "1", "3000", 2);   // a commented line of the same product
    LineaVenta("T02", QDate(2012, 3, 5), "1", "12500", 3);
    LineaVenta("T03", QDate(2012, 3, 6), "1", "9000", 4);
    // A product no longer on file counts in no group and not in the total, which stays at 12.500 +
    // 9.000 + 9.000 = 30.500.
    LineaVenta("YA-NO-EXISTE", QDate(2012, 3, 5), "1", "50000", 5);
    LineaVenta("T02", QDate(2012, 3, 7), "1", "99999", 6);

    Parametro10 = "VentasRubro";
    ASSERT_TRUE(ImprimeVentasFamiliaRubro());
    // Builds the whole slip for both reports. The total is fixed because categories and families
    // share out the same sales lines.
    const auto vale = [](const char* titulo, const char* vendedor, const QStringList& lineas) {
        TicketEsperado e = Cabecera();
        e.NegOn().L(titulo).L("Desde: 05/03/2012 Hasta: 06/03/2012").L("").NegOff();
        e.L(QString("Vendedor: ") + vendedor).L("");
        e.L("Fecha Emision: 17/12/2026").L("Hora  Emision: 10:20:30").L("");
        e.L("Codigo  Descripcion         Total Neto").L(QString(38, u'-'));
        for (const QString& l : lineas)
            e.L(l);
        e.L(QString(38, u'=')).L("Total  ---> " + QString(16, u' ') + Der("30.500", 10));
        e.L("  ").L("  ").L("  ").L("  ").L("\x1d" "V1");
        return e.Bytes();
    };
    const auto grupo = [](const char* codigo, const QString& nombre, const char* total) {
        // The parts add up to 38 characters, the width of the rules. The name is filled but not
        // cut, so callers pass it already shortened to 20.
        return Der(codigo, 6) + " " + nombre.leftJustified(20) + " " + Der(total, 10);
    };
    // Equal totals keep the order of their codes; a category not on file has no name.
    EXPECT_EQ(Impreso(ImpValPto), vale("** Ventas por Rubro **", "** Todos los Vendedores **",
                                       {grupo("02", "PLATOS DE FONDO Y GU", "12.500,00"),
                                        grupo("01", "ENTRADAS", "9.000,00"), grupo("03", "", "9.000,00")}));

    QFile::remove(ImpValPto);
    Parametro10 = "VentasFamilia";
    // The slip must now name this seller in its heading, while the amounts are the same sales
    // regrouped: T02 and T03 give family F2 12.500 + 9.000 = 21.500.
    Parametro4 = "4";
    ASSERT_TRUE(ImprimeVentasFamiliaRubro());
    EXPECT_EQ(Impreso(ImpValPto), vale("** Ventas por Familia **", "JUAN PEREZ",
                                       {grupo("F2", "CALIENTES", "21.500,00"), grupo("F1", "FRIOS", "9.000,00")}));
}

// Purchases by category from the menu's receipt-printer entry: the waiter
// selector on its "Valetera" route runs the slip through the registry.
TEST_F(ValesImpresora, ComprasPorRubroDesdeElSelectorDeGarzones)
{
    RegistraComandosInformes();
    Agrega("Rubros", {{"Codigo", "01"}, {"Nombre", "ABARROTES"}});
    Agrega("Rubros", {{"Codigo", "02"}, {"Nombre", "CARNES"}});
    for (const char* c : {"ZA1", "ZA2"}) {
        CursorPropio a(PathDatos, "Inventario", "Codigo");
        if (a.tabla.FindKey({c}))
            a.tabla.Delete();
    }
    Agrega("Inventario", {{"Codigo", "ZA1"}, {"Nombre", "ARROZ"}, {"Rubro", "01"}, {"Familia", "F1"}});
    Agrega("Inventario", {{"Codigo", "ZA2"}, {"Nombre", "LOMO"}, {"Rubro", "02"}, {"Familia", "F2"}});
    Vacia("DetFact");
    int sec = 0;
    // Document and supplier are the same on each line, so the growing sequence keeps the lines
    // apart. Class, state and date vary to show which ones count.
    const auto linea = [&](const char* codigo, const QDate& fecha, double neto, const char* clase, const char* estado) {
        Agrega("DetFact", {{"TipoDoc", "FAC"}, {"Rut", "80111222"}, {"CodAux", "0"}, {"Numero", "00000050"},
                           {"Secuencia", ++sec}, {"FechaEmi", fecha}, {"Codigo", codigo}, {"Cantidad", 2.0},
                           {"Neto", neto}, {"ClientProv", clase}, {"Estado", estado}});
    };
    linea("ZA1", QDate(2012, 3, 5), 5000, "PRO", "");
    linea("ZA1", QDate(2012, 3, 6), 2500, "PRO", "");
    linea("ZA2", QDate(2012, 3, 6), 20000, "PRO", "");
    linea("ZA2", QDate(2012, 3, 6), 99999, "PRO", "A");   // annulled
    linea("ZA2", QDate(2012, 3, 6), 77777, "CLI", "");    // a sale
    linea("ZA1", QDate(2012, 3, 9), 66666, "PRO", "");    // after the range

    Parametro10 = "ComprasRubro";
    Parametro11 = "Valetera";
    Parametro4 = "4";   // left from another report: the purchase slips carry no waiter
    Formas::Guion<TFSelecVendedor>([](TFSelecVendedor& s) {
        s.EdFecDesde->setText("05/03/2012");
        s.EdFecHasta->setText("06/03/2012");
        s.BitAcepta->click();
    });
    MuestraForma<TFSelecVendedor>();

    TicketEsperado e = Cabecera();
    e.NegOn().L("** Compras por Rubro **").L("Desde: 05/03/2012 Hasta: 06/03/2012").L("").NegOff();
    e.L("Vendedor: ** Todos los Vendedores **").L("");
    e.L("Fecha Emision: 17/12/2026").L("Hora  Emision: 10:20:30").L("");
    e.L("Codigo  Descripcion         Total Neto").L(QString(38, u'-'));
    // Only one of the four ZA2 lines counts, giving 20.000. Category 01 follows with 5.000 + 2.500
    // = 7.500, as the larger amount goes first.
    e.L("    02 " + QString("CARNES").leftJustified(20) + " " + Der("20.000,00", 10));
    e.L("    01 " + QString("ABARROTES").leftJustified(20) + " " + Der("7.500,00", 10));
    e.L(QString(38, u'=')).L("Total  ---> " + QString(16, u' ') + Der("27.500", 10));
    e.L("  ").L("  ").L("  ").L("  ").L("\x1d" "V1");
    EXPECT_EQ(Impreso(ImpValPto), e.Bytes()) << Impreso(ImpValPto).toStdString();
}

TEST_F(ValesImpresora, LasRutinasQuedanRegistradasParaElSelectorDeGarzones)
{
    RegistraComandosInformes();
    Parametro1 = Parametro2 = "05/03/2012";
    Cierre("4", QDate(2012, 3, 5), "12000", 2);
    ASSERT_TRUE(Comandos::Existe("ImprimeVentasFamiliaRubro"));
    ASSERT_TRUE(Comandos::Existe("ImprimeVentasGarzon"));
    // The call's result is not looked at, so the proof that the routine ran is the total found in
    // the printed file.
    Comandos::Ejecuta("ImprimeVentasGarzon");
    EXPECT_TRUE(Impreso(ImpValPto).contains("Total Ventas -->" + QByteArray(13, ' ') + "     12.000\r\n"));
}

}  // namespace
