/*
 * Prints the register's tickets and reports from seeded tables and compares them, nearly byte for
 * byte, with the expected text. Data goes in through small row writers, filters go in through the
 * Parametro globals, and the result is read back from the file that ImpValPto names. Routines are
 * called directly, or reached through a form whose script has to be set before the form is shown.
 * The fixtures build on each other, so the date window and the emptied filters set in the base one
 * hold until a test changes them.
 */
#include "cash/comandoscaja.h"
#include "cash/consumocaja.h"
#include "cash/tfdetvtacaja.h"
#include "cash/tftotconsumo.h"
#include "cash/tftresporciento.h"
#include "cash/valesdia.h"
#include "core/comandos.h"
#include "core/comandosmenu.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/impresion.h"
#include "core/prueba_impresion.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "platform/table.h"
#include "reports/tfselecaja.h"
#include "reports/tfseleccionfechas.h"
#include "support/entorno.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <map>

namespace {

using Fila = std::map<QString, QVariant>;

// The working date is 5 March 2012; tickets go to a file standing in for the
// ticket printer.
class ValesDia : public PruebaInstalada {
protected:
    void SetUp() override
    {
        PruebaInstalada::SetUp();
        Escribe("PGenerales", {{"FechaApta", "05/03/2012"}});
        NombreEmpresa = "RESTAURANT DEMO TARVION";
        RutEmp = "76.123.456-0";
        DireccionEmpresa = "AV. PROVIDENCIA 1234";
        TelefonoEmpresa = "222";
        ImpValPto = DirTemporal() + "/vale.prn";
        // Both ends of the date window are the same day, as dd/MM/yyyy text; the tickets print
        // them after Desde and Hasta. A test needing a wider window must change both.
        Parametro1 = Parametro2 = "05/03/2012";
        // Globals outlive a test, so a filter left by an earlier one would narrow this one. Empty
        // Parametro12 means every cashier and empty Parametro4 every register.
        Parametro12.clear();
        Parametro4.clear();
    }
    // Changes the first row, or creates it when the table is empty, so a table of general settings
    // stays at one row. Agrega, by contrast, adds a row at each call. The refresh comes after
    // Post, once the new values are stored.
    void Escribe(const QString& tabla, const Fila& campos)
    {
        TTable t;
        t.DatabaseName = PathDatos;
        t.TableName = tabla;
        t.Open();
        t.First();
        // Right after First, Eof is true only when there are no rows, and then there is nothing to
        // edit.
        t.Eof() ? t.Insert() : t.Edit();
        for (const auto& [campo, valor] : campos)
            t.FieldByName(campo).SetValue(valor);
        t.Post();
        RefrescaTablasBase();
    }
    void Agrega(const QString& tabla, const Fila& campos)
    {
        TTable t;
        t.DatabaseName = PathDatos;
        t.TableName = tabla;
        t.Open();
        t.Insert();
        for (const auto& [campo, valor] : campos)
            t.FieldByName(campo).SetValue(valor);
        t.Post();
    }
    // Stores one closed table in room 1. The same date serves for opening and closing, so a meal
    // past midnight shows only in the hours. Net and total are equal because the discount is zero.
    // fPago is a text of code and amount pairs, each part ended by a colon: 01:1000:03:2000: holds
    // two payments.
    void Cierre(const QString& mesa, int nCierre, const QString& folio, const QDate& fecha, const QString& garzon,
                const QString& hora, const QString& horaCie, const QString& total, const QString& fPago,
                double propina = 0, const QString& cajero = "3")
    {
        Agrega("CierCmd", {{"Salon", "1"}, {"Numero", mesa}, {"NCierre", nCierre}, {"FolioCierre", folio},
                           {"Fecha", fecha}, {"FechaCie", fecha}, {"Ano", QString::number(fecha.year())},
                           {"Mes", QString::number(fecha.month())}, {"Hora", hora}, {"HoraCie", horaCie},
                           {"Garzon", garzon}, {"Cajero", cajero}, {"TotNeto", total}, {"Descto", "0"},
                           {"Total", total}, {"FPago", fPago}, {"Propina", propina}, {"Boleta", "00000100"}});
    }
    // The defaults give a valid sale on the working date. Estado A makes the document void, and
    // PRO in place of CLI makes it a purchase, which the sales tickets leave out. A receipt has no
    // Rut; other types get 1.
    void Documento(const QString& tipo, const QString& numero, const QString& cajero, double neto, double iva,
                   double total, const QString& estado = "", const QString& clienProve = "CLI",
                   const QDate& fecha = QDate(2012, 3, 5))
    {
        Agrega("Facturas", {{"TipoDoc", tipo}, {"Numero", numero}, {"Rut", tipo == "BOL" ? "" : "1"},
                            {"ClienProve", clienProve}, {"FechaEmi", fecha}, {"Cajero", cajero}, {"Neto", neto},
                            {"Iva", iva}, {"Total", total}, {"Estado", estado}});
    }
    // What the ticket printer received, with the issue time made fixed.
    QByteArray Vale()
    {
        // Only a full hh:mm:ss is replaced, so the hh:mm columns of the closed tables stay
        // comparable. Latin-1 maps each byte to one character and back, which keeps the printer's
        // control codes intact.
        static const QRegularExpression hora(QStringLiteral("\\d\\d:\\d\\d:\\d\\d"));
        return QString::fromLatin1(LeeArchivo(ImpValPto)).replace(hora, QStringLiteral("HH")).toLatin1();
    }
    // The issue date on the ticket follows the computer's clock, not the working date of 2012, so
    // it cannot be written as a constant.
    static QString Hoy() { return QDate::currentDate().toString("dd/MM/yyyy"); }
    // The paper feed before the final code is made of lines holding two spaces, not empty ones,
    // and their number differs from ticket to ticket.
    static void Blancos(TicketEsperado& e, int n)
    {
        for (int i = 0; i < n; ++i)
            e.L("  ");
    }
};

// ---- correlative list and closed tables -------------------------------------------------

TEST_F(ValesDia, CorrelativoListaCadaCierreTambienLasPartesDeUnaCuentaSeparada)
{
    // Two parts of one split bill share the table's folio; a close without charge.
    Cierre("5", 2, "00000010", QDate(2012, 3, 5), "4", "20:00:00", "21:30:00", "12000", "01:12000:");
    Cierre("5", 3, "00000010", QDate(2012, 3, 5), "4", "20:00:00", "21:45:00", "8000", "03:8000:");
    Cierre("7", 2, "00000011", QDate(2012, 3, 5), "5", "21:00:00", "22:10:00", "0", "12:0:");
    Cierre("9", 2, "00000009", QDate(2012, 3, 4), "4", "20:00:00", "21:00:00", "5000", "01:5000:");   // another day

    ASSERT_TRUE(ImprimeCorrelativo());
    TicketEsperado e;
    e.L("").M(16).NegOn().L("*CORRETATIVO COMANDAS*").NegOff().M(8).L("").L(" ");
    e.L("Corr     Gar Mesa Fecha  Hora    Total").L(QString(38, u'-'));
    // The hour is the closing one cut to four characters: 21:30:00 gives 21:3. Both parts of folio
    // 00000010 keep their own line.
    e.L("00000010  4  5 05/03/2012 21:3  12.000");
    e.L("00000010  4  5 05/03/2012 21:4   8.000");
    e.L("00000011  5  7 05/03/2012 22:1 No Paga");
    // Each close counts as a table, so the two parts of table 5 and the unpaid table 7 make 3. The
    // total is 12.000 + 8.000 + 0; the 5.000 of 4 March stays out.
    e.L(" ").L("Resumen").L(" ").L("Numero de mesas día = 3").L("Total dia = 20.000").L(QString(33, u'-'));
    Blancos(e, 8);
    e.L("\x1d" "V1");
    const QByteArray impreso = LeeArchivo(ImpValPto);
    // Only the end is compared, since the heading that precedes it is not part of the expected
    // text; its date line is checked apart.
    EXPECT_TRUE(impreso.endsWith(e.Bytes())) << impreso.toStdString();
    EXPECT_TRUE(impreso.contains("Fecha Apta.: 05/03/2012\r\n"));
    // The work table went with the ticket.
    EXPECT_FALSE(QDir(DirTemporal()).entryList().join(" ").contains("TMP_0")) << QDir(DirTemporal()).entryList().join(" ").toStdString();
}

TEST_F(ValesDia, EtiquetaDePagoPorCodigo)
{
    // Pairs with a zero amount do not count: one paid code gives its label, two give Otros. Code
    // 12 is recognised even though its amount is zero, a code without a label of its own falls
    // back to Otros, and so does 14.
    const std::pair<const char*, const char*> casos[] = {
        {"01:12000:", "Efectivo"},
        {"01:0:02:0:03:5000:04:0:09:0:13:0:14:0:15:0:", "T/Credito"},   // a single payment's eight pairs
        {"04:3000:", "T/Debito"},
        {"02:1000:", "TRANSFER"},
        {"09:1000:", "Che/Rest."},
        {"10:1000:", "Cta.Cte."},
        {"01:1000:03:2000:", "Otros"},
        {"12:0:", "No Paga."},
        {"01", "Efectivo"},   // an older text without amount
        {"14:9000:", "Otros"},
    };
    for (const auto& [texto, etiqueta] : casos)
        EXPECT_EQ(EtiquetaPago(texto), etiqueta) << texto;
}

TEST_F(ValesDia, MesasCerradasConDuracionQuePasaLaMedianoche)
{
    // Both dates in the row are equal, so only the hours tell that midnight went by: 01:00 less
    // 23:00 is -22 hours, and a day added gives the 02:00 expected below.
    Cierre("5", 2, "00000010", QDate(2012, 3, 5), "4", "23:00:00", "01:00:00", "12000", "01:12000:");
    // This one belongs to cashier 6, so it must vanish while Parametro12 is 3. Its 45 minutes and
    // 30 seconds print as 00:45, and its million tests the width of the amount column.
    Cierre("12", 2, "00000011", QDate(2012, 3, 5), "4", "13:05:10", "13:50:40", "1000000", "01:1000000:", 0, "6");
    Parametro12 = "3";
    ASSERT_TRUE(ImprimeMesasCerradas());
    TicketEsperado e;
    e.L("RESTAURANT DEMO TARVION").L("Rut: 76.123.456-0").L("AV. PROVIDENCIA 1234").L("Tel: 222").L("");
    e.M(16).L("** COMANDAS CERRADAS **").M(8).L("");
    e.L("Fecha Emision: " + Hoy()).L("Hora  Emision: HH");
    e.L("Cajero: 3 CAJERO UNO").L("").L("Desde: 05/03/2012 Hasta: 05/03/2012").L("").NegOff();
    e.L("Mesa  Apertura   Cierre   Tiempo  Consumo").L(QString(41, u'-'));
    e.L(" 5    23:00    01:00   02:00m     12.000");
    // The total carries no thousands point, unlike the line of the table above it; the whole
    // ticket is compared, so such details count.
    e.L("").L(QString(42, u'=')).L("Total Venta:     12000");
    Blancos(e, 4);
    e.L("\x1d" "V1");
    EXPECT_EQ(Vale(), e.Bytes()) << Vale().toStdString();

    // Every cashier; a table of 45 minutes.
    Parametro12.clear();
    ASSERT_TRUE(ImprimeMesasCerradas());
    EXPECT_TRUE(Vale().contains("Cajero: ** Todos los Cajeros\r\n"));
    EXPECT_TRUE(Vale().contains(" 12    13:05    13:50   00:45m  1.000.000\r\n")) << Vale().toStdString();
    // A table without a closing hour gives an empty duration, not zero and not a day's wrap.
    EXPECT_EQ(DuracionMesa("10:00:00", ""), "");
}

// ---- documents per register ----------------------------------------------------------

class DocumentosCaja : public ValesDia {
protected:
    // Each row tries one rule. For cashier 3 within the window there remain receipts 100 to 102,
    // with 101 void, and invoice 5. The other register, the purchase and the next day's receipt
    // carry amounts that would spoil the totals if they slipped in.
    void SetUp() override
    {
        ValesDia::SetUp();
        Documento("BOL", "00000100", "3", 400000, 0, 400000);
        Documento("BOL", "00000101", "3", 5000, 0, 5000, "A");
        Documento("BOL", "00000102", "3", 600000, 0, 600000);
        Documento("BOL", "00000103", "8", 7777, 0, 7777);                              // another register
        Documento("FAC", "00000005", "3", 10000, 1900, 11900);
        Documento("FAC", "00000006", "3", 50000, 9500, 59500, "", "PRO");               // a purchase
        Documento("BOL", "00000104", "3", 9999, 0, 9999, "", "CLI", QDate(2012, 3, 6));   // after the window
    }
    // Heading common to the summary and the detail. The summary sends the \x0f code a second time
    // after the title and the detail does not, which is the only difference that condensado makes.
    static TicketEsperado Cabecera(bool condensado)
    {
        TicketEsperado e;
        e.P("\x0f").L("RESTAURANT DEMO TARVION").L("76.123.456-0").L("AV. PROVIDENCIA 1234").L("");
        e.L("Fecha Emision: " + Hoy()).L("Hora  Emision: HH").L("");
        e.NegOn().L("**DETALLE TRANSACCIONES**").L("*************************").NegOff();
        if (condensado)
            e.P("\x0f");
        return e;
    }
};

TEST_F(DocumentosCaja, ResumenDeUnaCajaEnArchivoConMillones)
{
    Parametro4 = "003";   // as the register chooser writes it; the sale recorded "3"
    ASSERT_TRUE(ImprimeResumenCajaAcu());
    TicketEsperado e = Cabecera(true);
    // The ticket repeats the register as it was given, 003, although the sales it matched were
    // stored with 3.
    e.L("Caja: 003").L("Desde: 05/03/2012 Hasta: 05/03/2012").L("");
    // The void receipt 101 counts among the 3 issued, but not in the money: 400.000 + 600.000
    // gives 1.000.000. Purchase 00000006 likewise leaves the last invoice number at 5.
    e.L("Boletas").L(QString(39, u'-')).L("Cantidad de Boletas emitidas: 3").L("Desde el Numero  : 00000100");
    e.L("Hasta el Numero  : 00000102").L("Boletas Nulas    : 1").L("Boletas Vigentes : 2");
    e.L("Total Ventas con Boletas: 1.000.000").L(" ").L(" ");
    e.L("Facturas").L(QString(39, u'-')).L("Cantidad de Facturas emitidas:1").L("Desde el Numero  : 00000005");
    e.L("Hasta el Numero  : 00000005").L("Facturas Nulas   : 0").L("Facturas Vigentes: 1");
    e.L("Total Ventas con Factura:   11.900").L(" ").L(" ");
    // A type with no documents still prints its block, with zero counts and blank first and last
    // numbers.
    e.L("Guias").L(QString(39, u'-')).L("Cantidad de Guias emitidas:0").L("Desde el Numero  : ");
    e.L("Hasta el Numero  : ").L("Guias Nulas   : 0").L("Guias Vigentes: 0").L("Total Ventas con Guia:        0").L(" ");
    // Sum of the three blocks: 1.000.000 + 11.900 + 0.
    e.L(QString(39, u'=')).L("TOTAL VENTA DEL DIA 1.011.900").L(QString(39, u'='));
    Blancos(e, 7);
    e.P("\x12").P("\x1d" "V1");
    EXPECT_EQ(Vale(), e.Bytes()) << Vale().toStdString();
}

TEST_F(DocumentosCaja, DetalleDeUnaCajaConNulasYTotalesPorTipo)
{
    Parametro4 = "3";
    ASSERT_TRUE(ImprimeDetalleCaja());
    TicketEsperado e = Cabecera(false);
    e.L("Caja: 3").L("Desde: 05/03/2012 Hasta: 05/03/2012").L("");
    e.L("Doc.  Numero     Neto      Iva    Total").L(QString(39, u'-'));
    e.L("FAC 00000005   10.000    1.900   11.900");
    e.L(QString(39, u'-')).L("Total FAC      10.000    1.900   11.900").L("");
    e.L("BOL 00000100        0        0  400.000");
    // A void document keeps its place in the number order, but dashes and NULA replace its amounts
    // and it adds nothing to the subtotal.
    e.L("BOL 00000101 ----       NULA       ----");
    e.L("BOL 00000102        0        0  600.000");
    // Amounts fill eight characters after a space. 1.000.000 needs nine, so this line is 40
    // characters long against the rule's 39; the number is never cut.
    e.L(QString(39, u'-')).L("Total BOL           0        0 1.000.000").L("");
    e.L(QString(39, u'=')).L("TOTAL GENERAL  10.000    1.900 1.011.900").L("** ================================ **");
    Blancos(e, 7);
    e.P("\x12").P("\x1d" "V1");
    EXPECT_EQ(Vale(), e.Bytes()) << Vale().toStdString();
}

TEST_F(DocumentosCaja, SelectorDeFechasPasaPorElSelectorDeCajas)
{
    // The commands are registered before the date form is asked whether it attends these modes.
    RegistraComandosCaja();
    for (const char* modo : {"TransBolValesAcu", "TransBolVales", "CtasCorelativo", "MesasCerrVale"})
        EXPECT_TRUE(TFSeleccionFechas::Atiende(modo)) << modo;

    struct Caso {
        bool acepta;
        const char* tercero;
        const char* cuarto;
    };
    for (const Caso& c : {Caso{true, "Si", "Todas"}, Caso{false, "No", ""}}) {
        SCOPED_TRACE(c.tercero);
        // Without this, the second round could pass on the ticket left by the first.
        QFile::remove(ImpValPto);
        Parametro4 = "XYZ";
        ModoLlamada = "TransBolValesAcu";
        NumeroEsta = "001";
        // Both scripts are set before the date form is shown, because accepting that form opens
        // the register chooser within the same MuestraForma call. The junk put in Parametro4 above
        // proves that the old filter is cleared by then.
        Formas::Guion<TFSeleCaja>([&](TFSeleCaja& f) {
            EXPECT_EQ(Parametro4, "") << "cleared before the chooser";
            EXPECT_EQ(f.EdCaja->text(), "001");
            EXPECT_TRUE(f.ChCaja->isChecked());
            EXPECT_FALSE(f.ChCaja->isEnabled());
            (c.acepta ? f.BtOk : f.BtAbandona)->click();
        });
        Formas::Guion<TFSeleccionFechas>([](TFSeleccionFechas& f) { f.BitAcepta->click(); });
        MuestraForma<TFSeleccionFechas>();
        EXPECT_EQ(Parametro3, c.tercero);
        EXPECT_EQ(Parametro4, c.cuarto);
        // Either way every register's receipts are counted.
        const QByteArray v = Vale();
        EXPECT_TRUE(v.contains("Caja: Todas las Cajas\r\n"));
        // Receipts 100 to 103 of both registers, the void one included; 104 falls on the next day.
        EXPECT_TRUE(v.contains("Cantidad de Boletas emitidas: 4\r\n")) << v.toStdString();
    }
}

TEST_F(ValesDia, ElMenuOfreceLosValesYLosInformesEnPantalla)
{
    RegistraComandosCaja();
    // The screen reports of the register's products are built too.
    for (const char* item : {"CorrelativoValesdelDia1", "objectImpresoradeVales6TMenuItem1", "Acumulada2", "Detallada2",
                             "DetConCajaVale", "Comision31", "DetConsCajaPnt", "IMpValesMargenes"})
        EXPECT_TRUE(ComandosMenu::Disponible(item)) << item;
}

// ---- consumption -----------------------------------------------------------------------

class Consumo : public ValesDia {
protected:
    // Builds a line for whichever detail table is named. DetCierCmd identifies the bill by room,
    // table and close number, so folio is stored there as the table number; the other tables take
    // it as Folio. Codes that begin with ** get a comment's text instead of a product name.
    void Linea(const QString& tabla, const QString& folio, const QString& codigo, int sec, const QString& cantidad,
               const QString& total, const QString& cajero = "3", const QDate& fecha = QDate(2012, 3, 5))
    {
        Fila f{{"Fecha", fecha}, {"Codigo", codigo}, {"Secuencia", sec}, {"Cajero", cajero},
               {"Descrip", codigo.startsWith("**") ? "sin sal" : "PIZZA NAPOLITANA GRANDE"}, {"Cantidad", cantidad},
               {"Total", total}};
        if (tabla == "DetCierCmd") {
            f["Salon"] = "1";
            f["Numero"] = folio;
            f["NCierre"] = 2;
        } else {
            f["Folio"] = folio;
        }
        Agrega(tabla, f);
    }
};

TEST_F(Consumo, DetalleDeConsumoSumaLasLineasDeUnProducto)
{
    Linea("DetCierCmd", "5", "PIZZA", 1, "1", "5000");
    Linea("DetCierCmd", "5", "PIZZAC/1", 2, "2", "10000");   // the last line of an order with a comment
    Linea("DetCierCmd", "5", "**c/3", 3, "1", "0");           // the comment line
    Linea("DetCierCmdVtaD", "00000001", "PIZZA", 1, "1", "5000");
    Linea("DetCierCmdDlvry", "00000002", "PIZZA", 1, "3", "15000", "8");   // another cashier
    Linea("DetCierCmd", "6", "PIZZA", 1, "9", "45000", "3", QDate(2012, 3, 4));   // another day
    MontoIngresado = "1500";
    // Valetera is the mode that sends the result to the ticket printer.
    ModoLlamada = "Valetera";
    Parametro10 = "VtaDetCaja";
    Parametro22 = "Menu";
    Formas::Guion<TFDetVtaCaja>([](TFDetVtaCaja& f) {
        EXPECT_EQ(f.EdFolio->text(), "05/03/2012");
        EXPECT_FALSE(f.sT1->isVisibleTo(&f));
        f.EdVendedor->setText("3");
        // Setting the text from code does not move the focus, so the exit handler that looks up
        // the cashier's name is called by hand.
        f.EdVendedorExit();
        EXPECT_EQ(f.StNomVendedor->text(), "CAJERO UNO");
        f.BitOk->click();
    });
    MuestraForma<TFDetVtaCaja>();
    // Accepting leaves the date in FolioApertura and the cashier in Parametro12. These are the
    // inputs of ImprimeDetalleConsumo, which the next test sets without the form.
    EXPECT_EQ(FolioApertura, "05/03/2012");
    EXPECT_EQ(Parametro12, "3");

    TicketEsperado e;
    e.L("").M(16).NegOn().L("** DETALLE DE CONSUMO **").NegOff().L("").M(8).NegOff();
    e.L("FECHA APERTURA: 05/03/2012          HH").L("");
    e.L("Cajero: CAJERO UNO").L("Descrip.          Cant.   Consumo").L(QString(33, u'-'));
    e.L("");   // the comment lines, under the empty code, have no amount
    // Table and direct sales are added together: 1 + 2 + 1 units and 5.000 + 10.000 + 5.000. The
    // C/1 ending is taken off the code before grouping, or PIZZAC/1 would get its own line. The
    // description is cut to 15 characters.
    e.L("  PIZZA PIZZA NAPOLITAN    4     20.000");
    e.L(QString(33, u'-')).L("* Total Consumo:         20.000").L("");
    e.M(5).L("No incluye propina.").M(8);
    e.L(QString(33, u'='));
    Blancos(e, 8);
    e.L("\x1d" "V1");
    const QByteArray v = Vale();
    EXPECT_TRUE(v.endsWith(e.Bytes())) << v.toStdString();
}

// With no lines for the date, the ticket goes from the column heading straight to the closing
// rule, without a total or the note on tips, and printing still reports success.
TEST_F(Consumo, FechaSinVentasNoImprimeTotalYLasPantallasEsperanSusInformes)
{
    FolioApertura = "01/01/2012";
    Parametro12.clear();
    ASSERT_TRUE(ImprimeDetalleConsumo());
    TicketEsperado e;
    e.L("Descrip.          Cant.   Consumo").L(QString(33, u'-')).L(QString(33, u'='));
    Blancos(e, 8);
    e.L("\x1d" "V1");
    EXPECT_TRUE(Vale().endsWith(e.Bytes())) << Vale().toStdString();

    // The screen reports come from the report subsystem: off until it registers them.
    EXPECT_TRUE(TFDetVtaCaja::Atiende("Valetera"));
    EXPECT_FALSE(TFDetVtaCaja::Atiende("Pantalla"));
}

TEST_F(Consumo, TotalConsumoDelDiaSoloMesas)
{
    Cierre("5", 2, "00000010", QDate(2012, 3, 5), "4", "20:00:00", "21:00:00", "7000", "01:7000:");
    Cierre("6", 2, "00000011", QDate(2012, 3, 5), "4", "20:00:00", "21:00:00", "5000", "03:5000:");
    Cierre("7", 2, "00000009", QDate(2012, 3, 4), "4", "20:00:00", "21:00:00", "9999", "01:9999:");   // yesterday
    // A direct sale of the same day, which must not reach the paid amount: this form looks at
    // tables only.
    Agrega("CierCmdVtaD", {{"Folio", "00000001"}, {"Fecha", QDate(2012, 3, 5)}, {"Total", "5000"}});
    Agrega("Comanda", {{"Salon", "1"}, {"Numero", "8"}, {"Codigo", "PIZZA"}, {"Secuencia", 1}, {"Total", "1000"}});
    Agrega("Comanda", {{"Salon", "1"}, {"Numero", "9"}, {"Codigo", "BEBIDA"}, {"Secuencia", 1}, {"Total", "2000"}});
    RegistraComandosCaja();
    ASSERT_TRUE(Comandos::Existe("TFTotConsumo")) << "the table map opens it through the registry";
    QStringList montos;
    Formas::Guion<TFTotConsumo>([&](TFTotConsumo& f) {
        montos << f.stPagado->text() << f.stConsumo->text() << f.stEstimado->text();
        f.BtOk->click();
    });
    Comandos::Ejecuta("TFTotConsumo");
    // Paid is 7.000 + 5.000 from the day's closes, consumption is 1.000 + 2.000 from the tables
    // still open, and the estimate is their sum.
    EXPECT_EQ(montos, (QStringList{"12.000", "3.000", "15.000"}));
}

// ---- waiters' 3 % ------------------------------------------------------------------------

TEST_F(ValesDia, TresPorCientoDelMesPorFormaDePago)
{
    Cierre("1", 2, "1", QDate(2012, 3, 5), "4", "", "", "12345", "01:12345:", 500);                // cash: no tip
    Cierre("2", 2, "2", QDate(2012, 3, 6), "4", "", "", "6000", "01:1000:03:4000:04:1000:", 700);  // card part: whole tip
    Cierre("3", 2, "3", QDate(2012, 3, 7), "4", "", "", "9000", "02:9000:", 300);                  // transfer: neither
    Cierre("4", 2, "4", QDate(2012, 3, 8), "5", "", "", "4000", "01:4000:", 100);                  // another waiter
    Cierre("5", 2, "5", QDate(2012, 4, 2), "4", "", "", "4000", "01:4000:", 100);                  // another month
    Formas::Guion<TFTresPorCiento>([&](TFTresPorCiento& f) {
        // Year and month come already filled in and agree with the working date, not with the
        // computer's clock.
        EXPECT_EQ(f.EdAno->text(), "2012");
        EXPECT_EQ(f.cbMes->currentText(), "MARZO");
        f.EdCodigo->setText("4");
        f.BitBuscar->click();
        EXPECT_EQ(f.St2->text(), "GARZON UNO");
        EXPECT_EQ(f.stNomCargo->text(), "GARZON");
        auto* m = f.DBGrid2->model();
        ASSERT_EQ(m->rowCount(), 4);
        const auto fila = [&](int r) {
            QStringList c;
            for (int k = 0; k < m->columnCount(); ++k)
                c << m->index(r, k).data().toString();
            return c;
        };
        // The columns after the weekday are card, cash, their sum, card tip and 3 %. Here 3 % of
        // 12.345 is 370,35, and the 500 tip is not shown because nothing was paid by card.
        EXPECT_EQ(fila(0), (QStringList{"05", "Lunes", "0", "12.345", "12.345", "0", "370,35"}));
        // Credit and debit join as card, 4.000 + 1.000, beside 1.000 in cash; 3 % of the 6.000 is
        // 180.
        EXPECT_EQ(fila(1), (QStringList{"06", "Martes", "5.000", "1.000", "6.000", "700", "180"}));
        EXPECT_EQ(fila(2), (QStringList{"07", "Miercoles", "0", "0", "0", "0", "0"}));
        // The 8th has a row because another waiter closed a table that day, but its cells are
        // blank. That differs from the zeros of the 7th, when this waiter did work and was paid by
        // transfer.
        EXPECT_EQ(fila(3), (QStringList{"08", "Jueves", "", "", "", "", ""}));
        EXPECT_EQ(f.lVtaTarj->text(), "5.000");
        EXPECT_EQ(f.lVtaEfect->text(), "13.345");
        EXPECT_EQ(f.lVtatot->text(), "18.345");
        EXPECT_EQ(f.lTotProp->text(), "700");
        EXPECT_EQ(f.lTresP->text(), "550") << "370 + 180: each day's fraction dropped";

        // The click on row 0 chooses the day to print, so the ticket holds the figures of 5 March
        // alone and not the month's.
        f.DBGrid2CellClick(0);
        f.BitImprimir->click();
    });
    MuestraForma<TFTresPorCiento>();
    TicketEsperado e;
    e.L("").L("").M(8).NegOff().M(5);
    e.L("      DETALLE Pago 3%").L("     ==================").L("");
    e.L("Fecha   : 05/03/2012").L("Empleado: GARZON UNO").L("Codigo  : 4").L("");
    e.L("Total Vta. Tarjeta :          0").L("Total Vta. Efectivo:     12.345").L("").L("");
    e.L("Venta Total S/Propina :     12.345").L("Propinas Tarjetas     :          0");
    // The day's ticket keeps the decimals that the monthly sum on the form drops.
    e.L("3% Ventas             :     370,35").L(QString(41, u'='));
    Blancos(e, 15);
    e.L("\x1d" "V1");
    const QByteArray v = LeeArchivo(ImpValPto);
    EXPECT_TRUE(v.endsWith(e.Bytes())) << v.toStdString();
}

}  // namespace
