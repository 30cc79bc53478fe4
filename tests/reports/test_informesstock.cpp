/*
 * Runs the stock reports end to end and compares what they print with figures worked out by hand.
 * Tests write rows into the data tables, set the global parameters a screen would set, run a form
 * or command, and then read either the text of the previewed PDF or the preparer's work table.
 * Scripts registered through Formas::Guion act as the user, so they have to be in place before the
 * form opens. ModoLlamada, the Parametro slots, TablaActual, DataSetInforme and the command
 * registry are global state shared by the tests. Expected amounts use a point for thousands and a
 * comma for decimals.
 */
#include "cash/comandoscaja.h"
#include "core/comandos.h"
#include "core/comandosmenu.h"
#include "core/globales.h"
#include "core/texto.h"
#include "inventory/tfkardex.h"
#include "inventory/tfmntstock.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "platform/reporte_vista.h"
#include "platform/table.h"
#include "reports/comandosinformes.h"
#include "reports/informesstock.h"
#include "reports/tablatrabajo.h"
#include "reports/tfpreparafile.h"
#include "reports/tfselecfamirubro.h"
#include "support/entorno.h"
#include "support/pdf_prueba.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <map>

namespace {

using Fila = std::map<QString, QVariant>;

// Matches a regular expression anywhere in the report text. In the patterns " +" stands for the
// variable run of blanks between columns, and a trailing "\\n" pins the last column to the end of
// its line, so that "-6" cannot match the start of a longer figure. An unescaped point, as in
// 1.000, matches any character, and literal parentheses or asterisks need escaping.
bool Tiene(const QString& texto, const QString& patron)
{
    return texto.contains(QRegularExpression(patron));
}

// Stock articles at their limits and with awkward factors, products, sales
// and purchases: each test puts in what it reads.
class InformesStock : public PruebaInstalada {
protected:
    // The order counts: demo_ gets its value before the base set-up runs, and the rows go in after
    // it, through PathDatos.
    void SetUp() override
    {
        demo_ = false;
        PruebaInstalada::SetUp();
        NombreEmpresa = "RESTAURANT DEMO TARVION";
        nDecimales = 2;
        RegistraInformesStock();
        // Only A1 is given this category, so a report filtered by R1 must show A1 and drop the
        // others. A1 also holds different figures in EquivDet (15) and ExistAct (4), which tells
        // apart the reports that value one from those that value the other: 15 x 1.000 at cost,
        // but 4 x 1.500 at the first sale price.
        Agrega("Rubros", {{"Codigo", "R1"}, {"Nombre", "ABARROTES"}});
        // 15 units at 12 a box of 12.000: 1 box and 3 units, 1,25 boxes.
        Articulo("A1", "ACEITE \"EXTRA\"", {{"CostoAct", 12000}, {"FactorCnv", 12}, {"EquivDet", 15}, {"ExistAct", 4},
                                            {"ExistMin", 10}, {"ExistMax", 20}, {"InvInicial", 2}, {"UniCmpaIdx", 6},
                                            {"UniVtaIdx", 0}, {"Rubro", "R1"},
                                            {"Precio1", 1500}, {"Precio2", 1400}, {"Precio3", 1300}});
        // No factor: costs nothing.
        Articulo("A2", "BEBIDA", {{"CostoAct", 1000}, {"FactorCnv", 0}, {"EquivDet", 14}, {"ExistAct", 14},
                                  {"ExistMax", 10}, {"Precio1", 800}});
        // Exactly at both limits.
        Articulo("A3", "CARNE", {{"CostoAct", 500}, {"FactorCnv", 1}, {"EquivDet", 10}, {"ExistAct", 10},
                                 {"ExistMin", 10}, {"ExistMax", 10}, {"UniVtaIdx", 1}});
        // Without stock.
        Articulo("A4", "DURAZNO", {{"CostoAct", 300}, {"FactorCnv", 1}, {"EquivDet", 0}, {"ExistAct", 0}});
    }
    void TearDown() override
    {
        // A script whose form never opened, such as the preview in the failed export of the
        // current stock test, must not be left waiting for the next test.
        Formas::LimpiaGuion();
        PruebaInstalada::TearDown();
    }
    // Inserts one row through the program's own table class. Fila is a sorted map, so the fields
    // are set in alphabetical order, whatever order the caller wrote them in; a row must not
    // depend on one field being set before another.
    static void Agrega(const QString& tabla, const Fila& campos)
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
    // Takes the fields by value because it completes them: the code and name given as arguments
    // replace entries of the same names in the map.
    static void Articulo(const QString& codigo, const QString& nombre, Fila campos)
    {
        campos["Codigo"] = codigo;
        campos["Nombre"] = nombre;
        Agrega("Inventario", campos);
    }
    // The report the run previews, as text.
    QString Pdf(const QString& nombre, const std::function<void()>& corre)
    {
        // The file left by an earlier run is removed first, because names repeat within a test
        // ("kardex" is printed three times, "Fisico" twice). Without that, a run that previewed
        // nothing would pass on the old file. The script keeps its own copy of the path and saves
        // the pages when the preview opens, which has to happen inside corre().
        const QString pdf = DirTemporal() + "/" + nombre + ".pdf";
        QFile::remove(pdf);
        Formas::Guion<VistaPreviaReporte>([pdf](VistaPreviaReporte& v) { v.Paginas().GuardaPdf(pdf); });
        corre();
        EXPECT_TRUE(QFile::exists(pdf)) << "no report was previewed: " << nombre.toStdString();
        return QFile::exists(pdf) ? TextoPdf(pdf) : QString();
    }
    // Goes the way a user does: the mode picks the listing, the selector form takes the category
    // and its OK button starts the work. The default for the category leaves the box empty, and
    // the listings then show articles of every category.
    QString PorSelector(const QString& modo, const QString& rubro = {})
    {
        return Pdf(modo, [&] {
            ModoLlamada = modo;
            // The preparer's script does nothing, as the form needs no input here. It is
            // registered before the selector is shown, since clicking OK can open the preparer at
            // once.
            Formas::Guion<TFPreparaFile>([](TFPreparaFile&) {});
            Formas::Guion<TFSelecFamiRubro>([&](TFSelecFamiRubro& s) {
                s.EdRubro->setText(rubro);
                s.BtOk->click();
            });
            MuestraForma<TFSelecFamiRubro>();
        });
    }
    // The preparer run on a key with the slots as they are.
    QString PorPreparador(const QString& modo)
    {
        // Skips the selector, so the caller must have filled the Parametro slots that the mode
        // reads before calling this.
        return Pdf(modo, [&] {
            ModoLlamada = modo;
            ResultadoOk = 1;
            Formas::Guion<TFPreparaFile>([](TFPreparaFile&) {});
            MuestraForma<TFPreparaFile>();
        });
    }
    // Adds one movement, an entry when ent is above zero and an exit otherwise. entMonto is the
    // amount of the whole entry, and the unit price is derived from it: 10 units for 10.000 give
    // 1.000. The same test on ent keeps an exit from dividing by zero. The record number also
    // serves as the hour, so movements of one day keep their order by either field.
    static void Kardex(qint64 registro, const QDate& fecha, const QString& codigo, double ent, double sal,
                       double entMonto, const QString& concepto)
    {
        Agrega("Kardex", {{"Registro", registro}, {"Fecha", fecha}, {"Hora", QString::number(registro)},
                          {"Codigo", codigo}, {"TipoMov", ent > 0 ? "ENT" : "SAL"}, {"Concepto", concepto},
                          {"EntUnidad", ent}, {"SalUnidad", sal}, {"EntMonto", entMonto},
                          {"PrecioCmpa", ent > 0 ? entMonto / ent : 0.0}});
    }

    // The average-price work table, prepared step by step as the preparer runs "PMPArticulo".
    static std::unique_ptr<TFPreparaFile> PreparaPMP()
    {
        // Reads the article from Parametro1, the year from Parametro10 and the month from
        // Parametro22, which must be set beforehand. The opening stock, purchases and sales go
        // into the work table first and the balances are worked out last, because each balance
        // needs the complete rows before it. Callers keep the returned preparer alive while they
        // read the table that Temporal() points to.
        auto p = std::make_unique<TFPreparaFile>(nullptr);
        p->ProcesaPMPKardex();
        p->CargaPMPInvIni();
        p->SelPMPCompras();
        p->SelPMPVentas();
        p->AgregaSaldosPMP();
        return p;
    }
};

// ---- the listings the selector prepares ------------------------------------------------

TEST_F(InformesStock, ListadosDelSelector)
{
    // Covers one listing per mode, with the same four articles behind them all. Each article is
    // there to be included or left out by a particular rule.
    const QString lista = PorSelector("LstArticulos");
    EXPECT_TRUE(lista.contains("Informe de Stock de Productos Valorizados")) << lista.toStdString();
    EXPECT_TRUE(lista.contains("( Ordenado por : Nombre )"));
    // 12.000 a box of 12: 1.000 a unit, 15 units 15.000; no factor costs 0.
    EXPECT_TRUE(Tiene(lista, "A1 +ACEITE \"EXTRA\" +Unidad +2 +15,00 +1.000,00 +15.000,00\\n")) << lista.toStdString();
    EXPECT_TRUE(Tiene(lista, "A2 +BEBIDA .* 14,00 +0,00 +0,00\\n"));
    EXPECT_TRUE(lista.contains("CARNE"));
    // Only articles with stock: no DURAZNO.
    EXPECT_FALSE(lista.contains("DURAZNO"));
    EXPECT_LT(lista.indexOf("ACEITE"), lista.indexOf("BEBIDA"));

    const QString fisico = PorSelector("Fisico");
    EXPECT_TRUE(fisico.contains("Expresado en Unidades de Compra")) << fisico.toStdString();
    // 15 units at 12 a box split into 1 whole box and 3 loose units.
    EXPECT_TRUE(Tiene(fisico, "A1 +ACEITE \"EXTRA\" +1 Caja, 3 Unidad +__________________________"));
    EXPECT_TRUE(Tiene(fisico, "A4 +DURAZNO +\\*\\* Sin Stock +__________________________"));
    // The blank on every row, whatever the stock.
    EXPECT_EQ(fisico.count("__________________________"), 4);

    const QString bajo = PorSelector("DebajoMinimo");
    EXPECT_TRUE(bajo.contains("Productos por debajo del Minimo")) << bajo.toStdString();
    EXPECT_TRUE(Tiene(bajo, "Rubro: +\\*\\* Todos las Rubros \\*\\*"));
    EXPECT_TRUE(Tiene(bajo, "Marca: +\\*\\* Todas las Marcas \\*\\*"));
    EXPECT_TRUE(Tiene(bajo, "Codigo +Nombre +Minimo +Existencias +Diferencia"));
    // The difference is stock minus minimum, 4 - 10 = -6. The listing over the maximum subtracts
    // the other way, 10 - 14 = -4, so both print a negative figure. Both limits are strict: CARNE,
    // with 10 against limits of 10, appears in neither.
    EXPECT_TRUE(Tiene(bajo, "A1 +ACEITE \"EXTRA\" +10 +4 +-6\\n"));
    EXPECT_FALSE(bajo.contains("CARNE"));   // at its minimum

    const QString sobre = PorSelector("SobreMaximo");
    EXPECT_TRUE(Tiene(sobre, "Codigo +Nombre +Maximo +Existencias +Diferencia")) << sobre.toStdString();
    EXPECT_TRUE(Tiene(sobre, "A2 +BEBIDA +10 +14 +-4\\n"));
    EXPECT_FALSE(sobre.contains("CARNE"));   // at its maximum
    EXPECT_FALSE(sobre.contains("ACEITE"));

    // A category's count sheet names it and lists its articles only.
    const QString rubro = PorSelector("Fisico", "R1");
    EXPECT_TRUE(Tiene(rubro, "Rubro: +ABARROTES"));
    EXPECT_TRUE(rubro.contains("ACEITE"));
    EXPECT_FALSE(rubro.contains("BEBIDA"));
}

// The codes and names sort in opposite ways, P1 ZAPALLO and P2 LOMO, so finding LOMO first proves
// the order is by name. Precio3 is never filled in for LOMO and has to print as 0.
TEST_F(InformesStock, ListadoDePrecios)
{
    Agrega("ICompuesto", {{"Codigo", "P2"}, {"Tipo", "R"}, {"Nombre", "LOMO"}, {"Precio", 12500}, {"Precio2", 2000}});
    Agrega("ICompuesto", {{"Codigo", "P1"}, {"Tipo", "P"}, {"Nombre", "ZAPALLO"}, {"Precio", 990}});
    const QString t = PorSelector("LstPlatProdRcta");
    EXPECT_TRUE(t.contains("Listado de Precios")) << t.toStdString();
    EXPECT_TRUE(Tiene(t, "Codigo +Nombre +Precio +Precio 2 +Precio 3"));
    EXPECT_TRUE(Tiene(t, "P2 +LOMO +12.500 +2.000 +0\\n"));
    EXPECT_TRUE(Tiene(t, "P1 +ZAPALLO +990"));
    EXPECT_LT(t.indexOf("LOMO"), t.indexOf("ZAPALLO"));
}

// ---- kardex --------------------------------------------------------------------------------

TEST_F(InformesStock, KardexDesdeLaPantalla)
{
    // The kardex screen reaches the preparer by its command name, so the test registers that
    // command and its condition itself. Both must be there before FormActivate, after which the
    // print button is expected to be enabled. The command is taken out again at the end because
    // the registry is global.
    Comandos::Registra("TFPreparaFile", [] { MuestraForma<TFPreparaFile>(); });
    Comandos::RegistraCondicion("TFPreparaFile", &TFPreparaFile::Atiende);
    Articulo("K1", "HARINA", {{"FactorCnv", 1}, {"UniVtaIdx", 1}});
    // The dates hang on today so that the range can be moved freely around the movements: 7 units
    // come in five days before d, and 10 in, 10 in and 5 out follow from d onwards.
    const QDate d = QDate::currentDate().addDays(-10);
    // Before the range: carried in as the balance the range opens with.
    Kardex(1, d.addDays(-5), "K1", 7, 0, 9999, "Compra anterior");
    Kardex(2, d, "K1", 10, 0, 10000, "Compra 1");
    Kardex(3, d, "A3", 4, 0, 400, "Otro articulo");
    Kardex(4, d.addDays(1), "K1", 10, 0, 12000, "Compra 2");
    Kardex(5, d.addDays(2), "K1", 0, 5, 0, "Venta");
    // Fills in the screen and presses its print button, as a user would. Each call builds a new
    // form, so nothing typed for one range carries over to the next.
    const auto imprime = [&](const QDate& desde, const QDate& hasta) {
        return Pdf("kardex", [&] {
            Formas::Guion<TFPreparaFile>([](TFPreparaFile&) {});
            TFKardex f(nullptr);
            f.FormActivate();
            EXPECT_TRUE(f.BtImprime->isEnabled());
            f.EdFecDesde->setText(EscribeFechaCorta(desde));
            f.EdFecHasta->setText(EscribeFechaCorta(hasta));
            f.EdCodigo->setText("K1");
            f.EdDescrip->setText("HARINA");
            f.BtImprime->click();
        });
    };
    const QString t = imprime(d, d.addDays(3));
    EXPECT_TRUE(t.contains("K1 - HARINA")) << t.toStdString();
    EXPECT_TRUE(t.contains("Kardex de Inventario"));
    EXPECT_TRUE(t.contains("Unidades (Kilo)"));
    // The opening row sums up the movements before the range: 7 units worth 9.999, an average of
    // 9.999 / 7 = 1.428,43. The purchases then add to both columns: 17 units for 19.999 give
    // 1.176,41, and 27 for 31.999 give 1.185,15.
    EXPECT_TRUE(Tiene(t, "Saldo Anterior +0 +0 +7 +0 +0 +0 +9.999 +1.428,43\\n")) << t.toStdString();
    EXPECT_TRUE(Tiene(t, "Compra 1 +10 +0 +17 +1.000 +10.000 +0 +19.999 +1.176,41\\n"));
    EXPECT_TRUE(Tiene(t, "Compra 2 +10 +0 +27 +1.200 +12.000 +0 +31.999 +1.185,15\\n"));
    // The exit at the average before it; the balance carried forward.
    EXPECT_TRUE(Tiene(t, "Venta +0 +5 +22 +0 +0 +5.926 +26.073 +1.185,15\\n"));
    // The earlier purchase may count only through the opening balance. Printed as a row too, it
    // would look as if it had been added twice.
    EXPECT_FALSE(t.contains("Compra anterior"));
    EXPECT_LT(t.indexOf("Saldo Anterior"), t.indexOf("Compra 1"));
    EXPECT_FALSE(t.contains("Otro articulo"));
    EXPECT_LT(t.indexOf("Compra 1"), t.indexOf("Compra 2"));

    // A range without movements: the stock it had, and no movement.
    const QString vacio = imprime(d.addDays(20), d.addDays(21));
    EXPECT_TRUE(vacio.contains("Precio PP.")) << vacio.toStdString();
    // The balance left by all four movements of K1: 7 + 10 + 10 - 5 = 22.
    EXPECT_TRUE(Tiene(vacio, "Saldo Anterior +0 +0 +22 "));
    EXPECT_FALSE(vacio.contains("Compra"));
    EXPECT_FALSE(vacio.contains("Venta"));
    // Nor before its first movement: the headings only.
    const QString antes = imprime(d.addDays(-30), d.addDays(-20));
    EXPECT_TRUE(antes.contains("Precio PP."));
    EXPECT_FALSE(antes.contains("Saldo Anterior"));
    Comandos::Quita("TFPreparaFile");
}

// The preparer's own balances: an exit first leaves a negative balance of
// units, worth nothing and priced at nothing, never below; the entry after it
// is averaged over what is left.
TEST_F(InformesStock, KardexConSalidaPrimero)
{
    // The factor of 3 is there to show that it is not applied: the movements are already in sale
    // units, so the exit of 2 must stay 2.
    Articulo("K2", "SAL", {{"FactorCnv", 3}});
    const QDate d(2024, 3, 1);
    Kardex(10, d, "K2", 0, 2, 0, "Venta");     // in sale units, as every row
    Kardex(11, d, "K2", 9, 0, 900, "Compra");
    Parametro1 = EscribeFechaCorta(d);
    Parametro2 = EscribeFechaCorta(d);
    Parametro12 = "K2";
    // Calls the preparer directly, without a form on screen, and reads the work table rather than
    // the print. The date limits and the article come from the Parametro slots set above.
    TFPreparaFile p(nullptr);
    p.ProcesaKardex();
    TTable& k = *p.Temporal();
    k.First();
    EXPECT_EQ(k.FieldByName("SalUnidad").AsString(), "2");
    EXPECT_EQ(k.FieldByName("SaldoUnid").AsString(), "-2");
    EXPECT_EQ(k.FieldByName("SalMonto").AsString(), "0");
    EXPECT_EQ(k.FieldByName("SaldMonto").AsString(), "0");
    EXPECT_EQ(k.FieldByName("PrecioPP").AsString(), "0");
    k.Next();
    // Units and money are balanced apart: -2 + 9 leaves 7 units, while the money starts again from
    // 0 and becomes 900. The average is 900 / 7 = 128,57, not the 100 a unit that the purchase
    // cost.
    EXPECT_EQ(k.FieldByName("SaldoUnid").AsString(), "7");
    EXPECT_EQ(k.FieldByName("SaldMonto").AsString(), "900");
    EXPECT_EQ(k.FieldByName("PrecioPP").AsString(), "128,57");
}

// ---- average purchase price ----------------------------------------------------------------

TEST_F(InformesStock, PrecioMedioPonderadoDelMes)
{
    // 100 a box of 10 kilos: 10 a kilo.
    Articulo("M1", "TOMATE", {{"InvInicial", 100}, {"CostoAct", 100}, {"FactorCnv", 10}, {"UniVtaIdx", 1}});
    // Both products use 2 kilos of M1 and differ in their type. Only PR, of type R, may consume
    // stock when it is sold.
    Agrega("ICompuesto", {{"Codigo", "PR"}, {"Tipo", "R"}, {"Nombre", "ENSALADA"}});
    Agrega("ICompuesto", {{"Codigo", "PP"}, {"Tipo", "P"}, {"Nombre", "TOMATE SUELTO"}});
    Agrega("DCompuesto", {{"Codigo", "PR"}, {"CodArt", "M1"}, {"Cantidad", 2}});
    Agrega("DCompuesto", {{"Codigo", "PP"}, {"CodArt", "M1"}, {"Cantidad", 2}});
    const QDate mes(2024, 5, 1);
    // Gives each table sale a closing number of its own, so that two sales of one product on one
    // day are still different rows.
    int sec = 0;
    const auto mesa = [&](const QDate& dia, const QString& codigo, const QString& cantidad) {
        ++sec;
        Agrega("DetCierCmd", {{"Salon", "1"}, {"Numero", "1"}, {"NCierre", sec}, {"Codigo", codigo}, {"Secuencia", 1},
                              {"Fecha", dia}, {"Cantidad", cantidad}});
    };
    // Quantity and price are per purchase unit: 2 boxes at 200 must come out as 20 kilos for 400.
    // The state is left empty except for the annulled invoice.
    const auto compra = [&](const QDate& dia, const QString& numero, double cantidad, double precio,
                            const QString& estado = {}) {
        Agrega("DetFact", {{"TipoDoc", "FAC"}, {"Rut", "7"}, {"CodAux", "0"}, {"Numero", numero}, {"Secuencia", 1},
                           {"FechaEmi", dia}, {"Codigo", "M1"}, {"Cantidad", cantidad}, {"PUnitario", precio},
                           {"ClientProv", "PRO"}, {"Estado", estado}});
    };
    mesa(mes.addDays(2), "PR", "10");
    // Not by recipe: consumes nothing.
    mesa(mes.addDays(2), "PP", "4");
    // Another month.
    mesa(mes.addDays(-1), "PR", "30");
    compra(mes.addDays(4), "100", 2, 200);
    compra(mes.addDays(-3), "90", 5, 999);
    compra(mes.addDays(4), "101", 9, 999, "A");   // annulled
    Agrega("DetCierCmdVtaD", {{"Folio", "1"}, {"Fecha", mes.addDays(6)}, {"Codigo", "PR"}, {"Secuencia", 1},
                              {"Cantidad", "5"}});
    // The first three slots choose the article, the year and the month. The last two carry text
    // that the printed report is expected to show in its heading.
    Parametro1 = "M1";
    Parametro10 = "2024";
    Parametro22 = "5";
    Parametro12 = "M1 TOMATE";
    Parametro13 = "(2024 - MAYO)";
    // Prepares everything afresh on each call and returns the rows as joined text. Rows added, or
    // an article changed in Parametro1, between two calls therefore show up in the later one.
    const auto corre = [] {
        auto p = PreparaPMP();
        QStringList filas;
        TTable& t = *p->Temporal();
        for (t.First(); !t.Eof(); t.Next()) {
            QStringList f;
            for (const char* c : {"Dia", "Nombre", "CantEnt", "CantSal", "SaldCant", "MontEnt", "MontSal", "SaldMont", "PMP"})
                f << t.FieldByName(c).AsString();
            filas << f.join('|');
        }
        return filas;
    };
    // Traced: 100 kilos at 10 open with 1.000. Day 3 sells 10 dishes of 2 kilos, 20 kilos at 10,
    // leaving 80 for 800. Day 5 adds 20 kilos for 400, so 1.200 / 100 gives 12. Day 7 sells 5
    // dishes, 10 kilos at the new average, for 120. An exit lowers units and money but leaves the
    // average alone.
    EXPECT_EQ(corre(), (QStringList{"0|INVENTARIO INICIAL|0|0|100|0|0|1000|10", "3|VENTAS|0|20|80|0|200|800|10",
                                    "5|COMPRAS|20|0|100|400|0|1200|12", "7|VENTAS|0|10|90|0|120|1080|12"}));
    const QString t = PorPreparador("PMPArticulo");
    EXPECT_TRUE(t.contains("M1 TOMATE")) << t.toStdString();
    EXPECT_TRUE(t.contains("(2024 - MAYO)"));
    EXPECT_TRUE(t.contains("Precio Medio Ponderado"));
    EXPECT_TRUE(t.contains("Unidades (Kilo)"));
    EXPECT_TRUE(Tiene(t, "7 +VENTAS +0 +10 +90 +0 +120 +1.080 +12\\n"));
    EXPECT_TRUE(Tiene(t, "0 +INVENTARIO INICIAL +0 +0 +100 +0 +0 +1.000 +10\\n"));

    // A second purchase that day: the day's entry is what both cost.
    compra(mes.addDays(4), "102", 1, 260);
    const QStringList dos = corre();
    ASSERT_EQ(dos.size(), 4);
    // 20 + 10 kilos and 400 + 260 make one row, since there is one entry row per day. The balance
    // is 1.460 over 110 kilos, or 13,27, which is held as 13. The exit after it uses that rounded
    // figure: 10 x 13 = 130, not 132,70.
    EXPECT_EQ(dos[2], "5|COMPRAS|30|0|110|660|0|1460|13");
    EXPECT_EQ(dos[3], "7|VENTAS|0|10|100|0|130|1330|13");

    // An article that is not in stock: no opening row, balances from 0.
    Parametro1 = "NOEXISTE";
    // Without the article there are no purchases or recipes for it either, so the table stays
    // empty and the balance step has to cope with no rows.
    EXPECT_EQ(corre(), QStringList{});
}

// An article in many recipes: the month's sales of every product are read at
// once. Each day's exit is what the day's sales of the products made by
// recipe take of it, whatever table sold them; a recipe that names the article
// in other letters, a product not by recipe and a product without it take
// nothing, and fractions (of a dish, of a unit per dish) count, also where
// amounts print without decimals.
TEST_F(InformesStock, PrecioMedioConElArticuloEnMuchasRecetas)
{
    // No decimals for amounts, while the quantities below need them: rounding 20,1 or 2,7 to whole
    // numbers here would spoil the balances.
    nDecimales = 0;
    Articulo("M2", "CEBOLLA", {{"InvInicial", 1000}, {"CostoAct", 10}, {"FactorCnv", 1}});
    // Each entry gives a product, the article its recipe names and the quantity per dish. RM names
    // "m2" in small letters and RX uses A1, so neither may take anything from M2.
    const std::map<QString, std::pair<QString, double>> recetas{
        {"R1", {"M2", 1}}, {"R2", {"M2", 2}}, {"R3", {"M2", 3}}, {"R4", {"M2", 4}},
        {"R5", {"M2", 5}}, {"R6", {"M2", 2.5}}, {"RF", {"M2", 0.5}}, {"RM", {"m2", 7}}, {"RX", {"A1", 9}}};
    for (const auto& [producto, linea] : recetas) {
        Agrega("ICompuesto", {{"Codigo", producto}, {"Tipo", "R"}, {"Nombre", "PLATO " + producto}});
        Agrega("DCompuesto", {{"Codigo", producto}, {"CodArt", linea.first}, {"Cantidad", linea.second}});
    }
    Agrega("ICompuesto", {{"Codigo", "PS"}, {"Tipo", "P"}, {"Nombre", "CEBOLLA SUELTA"}});
    Agrega("DCompuesto", {{"Codigo", "PS"}, {"CodArt", "M2"}, {"Cantidad", 1}});
    struct Venta {
        int dia;
        const char* tabla;
        const char* producto;
        const char* cantidad;
    };
    // Spreads the sales over the three tables, with several products on one day, so that a day's
    // exit has to be gathered from all of them. Day 15 has only a sale of RX, and day 31 checks
    // that the last day of the month is included.
    const Venta ventas[] = {{2, "DetCierCmd", "R1", "3"},      {2, "DetCierCmd", "R2", "2"},
                            {2, "DetCierCmdVtaD", "R5", "1"},  {2, "DetCierCmdDlvry", "R3", "2,7"},
                            {2, "DetCierCmd", "PS", "9"},      {2, "DetCierCmd", "RM", "9"},
                            {9, "DetCierCmd", "R4", "1"},      {9, "DetCierCmdVtaD", "R4", "2"},
                            {9, "DetCierCmd", "R6", "2"},      {9, "DetCierCmdDlvry", "RF", "6"},
                            {9, "DetCierCmd", "RX", "5"},      {15, "DetCierCmdVtaD", "RX", "1"},
                            {31, "DetCierCmdDlvry", "R1", "4"}};
    const QDate mes(2024, 5, 1);
    int sec = 0;
    for (const Venta& v : ventas) {
        ++sec;
        const QDate fecha(2024, 5, v.dia);
        // The table sales are identified by room, number and closing, and the other two tables by
        // a folio, so the rows need different fields.
        if (QLatin1String(v.tabla) == QLatin1String("DetCierCmd"))
            Agrega(v.tabla, {{"Salon", "1"}, {"Numero", "1"}, {"NCierre", sec}, {"Codigo", v.producto},
                             {"Secuencia", 1}, {"Fecha", fecha}, {"Cantidad", v.cantidad}});
        else
            Agrega(v.tabla, {{"Folio", QString::number(sec)}, {"Fecha", fecha}, {"Codigo", v.producto},
                             {"Secuencia", 1}, {"Cantidad", v.cantidad}});
    }
    // Outside the month.
    Agrega("DetCierCmd", {{"Salon", "1"}, {"Numero", "2"}, {"NCierre", 1}, {"Codigo", "R1"}, {"Secuencia", 1},
                          {"Fecha", mes.addMonths(1)}, {"Cantidad", "50"}});
    Parametro1 = "M2";
    Parametro10 = "2024";
    Parametro22 = "5";
    auto p = PreparaPMP();
    QStringList filas;
    TTable& t = *p->Temporal();
    for (t.First(); !t.Eof(); t.Next())
        filas << QStringList{t.FieldByName("Dia").AsString(), t.FieldByName("CantSal").AsString(),
                             t.FieldByName("SaldCant").AsString()}
                     .join('|');
    // Day 2: 3x1 + 2x2 + 1x5 + 2,7x3; day 9: 3x4 + 2x2,5 + 6x0,5; day 31: 4x1.
    EXPECT_EQ(filas, (QStringList{"0|0|1000", "2|20,1|979,9", "9|20|959,9", "31|4|955,9"}));

    // Flour bought by the 25-kilo sack, 0,25 kilo a dish: 2,5 sacks are 62,5
    // kilos and twelve dishes take 3.
    Articulo("M3", "HARINA", {{"CostoAct", 12000}, {"FactorCnv", 25}});
    // A recipe quantity below one is in sale units, not sacks: 12 dishes x 0,25 are 3 kilos.
    Agrega("ICompuesto", {{"Codigo", "RP"}, {"Tipo", "R"}, {"Nombre", "PAN"}});
    Agrega("DCompuesto", {{"Codigo", "RP"}, {"CodArt", "M3"}, {"Cantidad", 0.25}});
    Agrega("DetFact", {{"TipoDoc", "FAC"}, {"Rut", "7"}, {"CodAux", "0"}, {"Numero", "300"}, {"Secuencia", 1},
                       {"FechaEmi", QDate(2024, 5, 3)}, {"Codigo", "M3"}, {"Cantidad", 2.5}, {"PUnitario", 12000},
                       {"ClientProv", "PRO"}});
    Agrega("DetCierCmd", {{"Salon", "1"}, {"Numero", "3"}, {"NCierre", 1}, {"Codigo", "RP"}, {"Secuencia", 1},
                          {"Fecha", QDate(2024, 5, 4)}, {"Cantidad", "12"}});
    Parametro1 = "M3";
    auto h = PreparaPMP();
    QStringList harina;
    TTable& th = *h->Temporal();
    for (th.First(); !th.Eof(); th.Next())
        harina << QStringList{th.FieldByName("Dia").AsString(), th.FieldByName("CantEnt").AsString(),
                              th.FieldByName("CantSal").AsString(), th.FieldByName("SaldCant").AsString(),
                              th.FieldByName("SaldMont").AsString()}
                      .join('|');
    // M3 exists but has no opening stock, so it gets an opening row of zeros, unlike the unknown
    // article of the previous test. 2,5 sacks cost 30.000 for 62,5 kilos, 480 a kilo. The exit of
    // 3 kilos takes 1.440 and leaves 28.560.
    EXPECT_EQ(harina, (QStringList{"0|0|0|0|0", "3|62,5|0|62,5|30000", "4|0|3|59,5|28560"}));
}

// ---- current stock and its CSV --------------------------------------------------------------

TEST_F(InformesStock, StockActualConSuArchivo)
{
    PathExportar = DirDatos() + "/Exportar";
    const QString ruta = PathExportar + "/StockActual.CSV";
    QDir().mkpath(PathExportar);
    {
        // An older export is already in place, in a block of its own so that the file is closed
        // before the report writes to it.
        QFile viejo(ruta);
        ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
        viejo.write("viejo contenido que no debe quedar\r\n");
    }
    // Earlier messages are dropped so that the first one read below belongs to this run.
    Mensajes::LimpiaGuion();
    const QString t = PorSelector("StockActual");
    const QStringList avisos = Mensajes::TextosMostrados();
    ASSERT_FALSE(avisos.isEmpty());
    EXPECT_EQ(avisos.first(), "Si lo desea, puede abrir este informe con Excel,\n\rdesde la ubicacion: " + PathExportar +
                                  "/StockActual.CSV");
    EXPECT_TRUE(t.contains("Informe de Stock Actual")) << t.toStdString();
    EXPECT_TRUE(Tiene(t, "Inv. Fisico Inicial +En Unidad Compra +En Unidad Venta"));
    EXPECT_TRUE(t.contains("Stock de Inventario Actual"));
    EXPECT_TRUE(Tiene(t, "A1 +ACEITE \"EXTRA\" +2 +1 Caja, 3 Unidad +15 Unidad"));
    EXPECT_TRUE(Tiene(t, "A4 +DURAZNO +0 +\\*\\* Sin Stock +0 Unidad"));
    // The sale unit is the article's own (UniVtaIdx).
    EXPECT_TRUE(Tiene(t, "A3 +CARNE .* 10 Kilo\\n")) << t.toStdString();
    EXPECT_TRUE(t.contains("( Ordenado por : Codigo )"));

    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lineas = QString::fromLatin1(f.readAll()).split("\r\n", Qt::SkipEmptyParts);
    // One heading and four articles. With the first line checked against the heading as well, this
    // shows that the old content was replaced and not added to.
    ASSERT_EQ(lineas.size(), 5);
    EXPECT_EQ(lineas[0], "\"Codigo\";\"Nombre\";\"UnidMda\";\"StockCmpa\";\"StockDisp\";\"StockUtiz\";\"StockTotal\";"
                         "\"PrecioUnit\";\"CostoTotal\"");
    // Fields are quoted and separated by semicolons, and a quote inside a name is doubled. The
    // money goes out as plain digits, without the thousands point of the print: 1000 a unit and
    // 15000 for 15 units.
    EXPECT_EQ(lineas[1], "\"A1\";\"ACEITE \"\"EXTRA\"\"\";\"\";\"1 Caja, 3 Unidad\";\"2\";\"\";\"15 Unidad\";\"1000\";\"15000\"");
    EXPECT_TRUE(lineas[2].startsWith("\"A2\";\"BEBIDA\";")) << lineas[2].toStdString();
    EXPECT_TRUE(lineas[2].endsWith(";\"0\";\"0\""));

    // An Exportar folder that cannot take the file: its error, no preview.
    const QString exportar = PathExportar;
    PathExportar = DirTemporal() + "/no/existe";
    // Opening the file for writing creates it, and the temporary object closes it at once. With a
    // plain file named "no" in the way, the folder "no/existe" cannot be created beneath it, which
    // makes the export fail on every run.
    QFile(DirTemporal() + "/no").open(QIODevice::WriteOnly);   // a file where the folder should be
    Mensajes::LimpiaGuion();
    bool previsto = false;
    // The script only records that a preview opened. It is expected never to run, since a failed
    // export must stop the report before that point.
    Formas::Guion<VistaPreviaReporte>([&](VistaPreviaReporte&) { previsto = true; });
    ModoLlamada = "StockActual";
    Formas::Guion<TFSelecFamiRubro>([](TFSelecFamiRubro& s) { s.BtOk->click(); });
    MuestraForma<TFSelecFamiRubro>();
    EXPECT_FALSE(previsto);
    const QStringList errores = Mensajes::TextosMostrados();
    ASSERT_EQ(errores.size(), 2) << errores.join(" | ").toStdString();
    EXPECT_TRUE(errores[1].contains("StockActual.CSV")) << errores[1].toStdString();
    // The export folder is a global, so the good path is put back.
    PathExportar = exportar;
}

// ---- valuations ------------------------------------------------------------------------------

TEST_F(InformesStock, Valorizaciones)
{
    // A negative stock: printed as none, its value lowers the total.
    Articulo("A5", "ENDIVIA", {{"CostoAct", 1200}, {"FactorCnv", 12}, {"EquivDet", -24}, {"ExistAct", -2},
                               {"Precio1", 100}, {"Precio2", 50}, {"Precio3", 10}});
    // Both valuations run by command name, with the selection and title set each time, since the
    // first run could change these globals.
    const auto forma = [&](const char* clase, const char* titulo) {
        return Pdf(clase, [&] {
            Parametro1 = Parametro6 = "";
            Parametro11 = "0";
            TituloInforme = titulo;
            Comandos::Ejecuta(clase);
        });
    };
    const QString costo = forma("TFLstInvValCostoVta", "Valorizacion de Inventario x Valor Costo");
    EXPECT_TRUE(costo.contains("Valorizacion de Inventario x Valor Costo")) << costo.toStdString();
    EXPECT_TRUE(costo.contains("Valorizacion por precio de Compra"));
    EXPECT_TRUE(Tiene(costo, "Codigo +Nombre +Costo +Exist\\. +Total"));
    // The stock is shown in boxes, 15 / 12 = 1,25, and the cost is per box: 1,25 x 12.000 =
    // 15.000.
    EXPECT_TRUE(Tiene(costo, "A1 +ACEITE \"EXTRA\" +12.000 +1,25 +15.000\\n"));
    EXPECT_TRUE(Tiene(costo, "A2 +BEBIDA +1.000 +0 +0\\n"));
    // -24 units are -2 boxes at 1.200. The stock column shows 0, but the value stays at -2.400 and
    // goes into the total.
    EXPECT_TRUE(Tiene(costo, "A5 +ENDIVIA +1.200 +0 +-2.400\\n"));
    // 15.000 + 5.000 (CARNE) - 2.400
    EXPECT_TRUE(Tiene(costo, "Total Existencia Valorizada\\. \\. \\. >> +17.600\\n"));

    const QString precio = forma("TFLstInvValPrecioVta", "Valorizacion de Inventario x Precio Venta");
    EXPECT_TRUE(precio.contains("( Ordenado por : Codigo )")) << precio.toStdString();
    // This report multiplies ExistAct, here 4, by each of the three prices: 4 x 1.500, 4 x 1.400
    // and 4 x 1.300.
    EXPECT_TRUE(Tiene(precio, "A1 +ACEITE \"EXTRA\" +4 +1.500 +1.400 +1.300 +6.000 +5.600 +5.200\\n"));
    EXPECT_TRUE(Tiene(precio, "A5 +ENDIVIA +0 +100 +50 +10 +-200 +-100 +-20\\n"));
    // 6.000 + 11.200 (BEBIDA) - 200; 5.600 - 100; 5.200 - 20
    EXPECT_TRUE(Tiene(precio, "Total Existencia Valorizada\\. \\. \\. >> +17.000 +5.500 +5.180\\n"));
}

// ---- printouts of the stock screens --------------------------------------------------------------

TEST_F(InformesStock, HojaDeConteoYCuentaDeArticulo)
{
    // The count sheet prints a table that its caller owns. This one is built by hand with the
    // columns the report reads, and the values go in as text, already formatted.
    TablaTrabajo hoja(QStringLiteral("Nombre    :C:50:0:Inicial   :C:10:0:Ingreso   :C:10:0:TStock    :C:10:0:"
                                     "Ventas    :C:10:0:UMedida   :C:10:0:StFinal   :C:10:0:Minimo    :C:10:0:"
                                     "Maximo    :C:10:0:"),
                      QStringLiteral("Nombre"));
    hoja.tabla.Insert();
    for (const auto& [c, v] : Fila{{"Nombre", "ACEITE"}, {"Inicial", "20"}, {"Ingreso", "5"}, {"TStock", "25"},
                                   {"Ventas", "8"}, {"UMedida", "Caja"}, {"StFinal", "17"}, {"Minimo", "3"},
                                   {"Maximo", "30"}})
        hoja.tabla.FieldByName(c).SetValue(v);
    hoja.tabla.Post();
    // Hands the table over through a global pointer to a local object, so the pointer is cleared
    // once the sheet is printed and never outlives the table.
    TablaActual = &hoja.tabla;
    Parametro29 = "0";
    Parametro15 = "00000007";
    Parametro2 = "ABARROTES";
    const QString conteo = Pdf("conteo", [] { Comandos::Ejecuta("TFQrAjusteDiarioInv"); });
    EXPECT_TRUE(conteo.contains("Movimientos de Inventario")) << conteo.toStdString();
    EXPECT_TRUE(Tiene(conteo, "Nombre +Inicial +Recepcion +Stock +Consumo +Inv/Actual +U/Medida +Minimo +Maximo"));
    EXPECT_TRUE(Tiene(conteo, "ACEITE +20 +5 +25 +8 +17 +Caja +3 +30\\n"));
    // The subtitle and the selection are not printed, partial or final.
    EXPECT_FALSE(conteo.contains("Informe Parcial"));
    EXPECT_FALSE(conteo.contains("00000007"));
    EXPECT_FALSE(conteo.contains("ABARROTES"));
    TablaActual = nullptr;

    // The count screen's own sheet, printed from its button.
    {
        Parametro27 = "1";
        TFMntStock f(nullptr);
        f.FormActivate();
        EXPECT_TRUE(f.BitImprime->isEnabled());
        f.EdRubro->setText("R1");
        // The rows of the category have to be loaded before printing, because the sheet shows what
        // the screen holds. With R1 chosen, only A1 may appear.
        f.BitCargarClick();
        const QString hoja = Pdf("conteoPantalla", [&] { f.BitImprimeClick(); });
        EXPECT_TRUE(hoja.contains("Movimientos de Inventario")) << Mensajes::TextosMostrados().join("|").toStdString();
        EXPECT_TRUE(hoja.contains("ACEITE \"EXTRA\""));
        EXPECT_FALSE(hoja.contains("BEBIDA"));
    }

    TablaTrabajo cuenta(QStringLiteral("Codigo    :C:20:0:Nombre    :C:50:0:Fecha     :C:10:0:FecVct    :C:10:0:"
                                       "TipoDoc   :C:03:0:Numero    :C:10:0:Cantidad  :C:10:0:PUnitario :C:10:0:"
                                       "Total     :C:10:0:RutProv   :C:15:0:CodAux    :C:10:0:"),
                        QStringLiteral("Codigo"));
    cuenta.tabla.Insert();
    for (const auto& [c, v] : Fila{{"Codigo", "A1"}, {"Nombre", "ACEITE"}, {"Fecha", "03/05/2024"},
                                   {"FecVct", "03/06/2024"}, {"TipoDoc", "BOL"}, {"Numero", "555"},
                                   {"Cantidad", "3"}, {"PUnitario", "1.500"}, {"Total", "4.500"}})
        cuenta.tabla.FieldByName(c).SetValue(v);
    cuenta.tabla.Post();
    // Prints the same table as a sales or a purchase history. With TituloInforme empty, the type
    // in Parametro3 decides the title, and also the heading of the price column: P/Venta for CLI,
    // Costo for PRO. The totals are handed over as formatted text.
    const auto historia = [&](const char* tipo) {
        return Pdf(QString("cuenta") + tipo, [&] {
            DataSetInforme = &cuenta.tabla;
            TituloInforme.clear();
            Parametro3 = tipo;
            Parametro4 = "** Todos los Clientes **";
            Parametro5 = "ACEITE";
            Parametro6 = "3";
            Parametro7 = "4.500";
            Comandos::Ejecuta("TFQrCtaArticulo");
        });
    };
    const QString ventas = historia("CLI");
    EXPECT_TRUE(ventas.contains("Historico de Ventas")) << ventas.toStdString();
    EXPECT_TRUE(Tiene(ventas, "Proveedor: +\\*\\* Todos los Clientes \\*\\*"));
    EXPECT_TRUE(Tiene(ventas, "Valor Total Compras Netas: +4.500"));
    EXPECT_TRUE(Tiene(ventas, "Cantidad de Articulos: +3"));
    EXPECT_TRUE(Tiene(ventas, "T/D +Numero +Cantidad +P/Venta +Total"));
    EXPECT_TRUE(Tiene(ventas, "A1 +ACEITE +03/05/2024 +03/06/2024 +BOL +555 +3 +1.500 +4.500\\n"));
    const QString compras = historia("PRO");
    EXPECT_TRUE(compras.contains("Historico de Compras")) << compras.toStdString();
    EXPECT_TRUE(Tiene(compras, "Cantidad +Costo +Total"));
    // Cleared for the same reason as TablaActual: it points to a table that ends with this test.
    DataSetInforme = nullptr;

    for (const auto& [tipo, etiqueta] : {std::pair{"PRO", "Proveedor:"}, std::pair{"CLI", "Clientes:"}}) {
        Parametro5 = "03/05/2024";
        Parametro6 = "555";
        Parametro7 = "DISTRIBUIDORA SUR";
        Parametro10 = tipo;
        // The checks inside the script run only if the form opens. Without this flag, a command
        // that opened nothing would pass unnoticed.
        bool visto = false;
        // The label is copied into the capture under its own name because a structured binding
        // cannot be captured by reference before C++20.
        Formas::Guion<TFDetCtaFact>([&, etiqueta = etiqueta](TFDetCtaFact& d) {
            visto = true;
            EXPECT_EQ(d.windowTitle(), "Detalle Factura Compra");
            EXPECT_EQ(d.LbNombre->text(), etiqueta);
            EXPECT_EQ(d.StNombre->text(), "DISTRIBUIDORA SUR");
            EXPECT_EQ(d.StFecha->text(), "03/05/2024");
            EXPECT_EQ(d.StNumero->text(), "555");
            d.BitOk->click();
        });
        Comandos::Ejecuta("TFDetCtaFact");
        EXPECT_TRUE(visto) << tipo;
    }
}

// ---- the menu -------------------------------------------------------------------------------------

TEST_F(InformesStock, ElMenuAbreLosInformesDeStock)
{
    // The set-up has already registered the stock reports, so this form is removed first to see
    // the menu without it. Registering the cash commands must not make the item available;
    // registering the reports must. Changing the order of these calls would leave the first check
    // meaningless.
    Comandos::Quita("TFQrStockActual");
    RegistraComandosCaja();
    EXPECT_FALSE(ComandosMenu::Disponible("Chb91"));   // the current stock's form is registered with the reports
    RegistraComandosInformes();
    for (const char* item : {"Chb84", "Chb85", "Chb89", "Chb90", "Chb91", "PrecioMedioArticulos1", "lbproduc"})
        EXPECT_TRUE(ComandosMenu::Disponible(item)) << item;
    // These forms are opened by name from other screens and not checked through a menu item, so
    // their entries in the registry are checked directly.
    for (const char* forma : {"TFQrKardex", "TFLstInvValCostoVta", "TFLstInvValPrecioVta", "TFQrAjusteDiarioInv",
                              "TFQrCtaArticulo", "TFDetCtaFact"})
        EXPECT_TRUE(Comandos::Existe(forma)) << forma;
}

}  // namespace
