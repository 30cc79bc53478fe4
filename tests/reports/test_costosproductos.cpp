/*
 * Checks recipe costs, and the cost, margin and price reports built on them, against a tiny
 * restaurant whose figures can be worked out by hand. The fixture writes articles, recipes and
 * products straight into the data tables. The report tests then put a key in the global
 * ModoLlamada, queue scripts that answer the forms, show the selector and search the text of the
 * PDF saved from the preview. A script must be queued before its form is shown. Filters and
 * results travel through global slots such as Parametro1 and Parametro6, so each test has to set
 * the ones it depends on.
 */
#include "cash/comandoscaja.h"
#include "cash/tfdetvtacaja.h"
#include "core/comandos.h"
#include "core/comandosmenu.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/inventario_receta.h"
#include "core/texto.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "platform/reporte_vista.h"
#include "platform/table.h"
#include "reports/informescostos.h"
#include "reports/tfpreparafile.h"
#include "reports/tfprodymargenes.h"
#include "reports/tfselecfamirubro.h"
#include "support/entorno.h"
#include "support/pdf_prueba.h"

#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <map>

namespace {

using Fila = std::map<QString, QVariant>;

// A restaurant with nothing but what each test puts in: stock articles with
// their costs, sale products with their recipes, sub-recipes and sales.
class CostosProductos : public PruebaInstalada {
protected:
    void SetUp() override
    {
        // Assigned before the base SetUp runs, so the base already sees it while it prepares the
        // installation.
        demo_ = false;
        PruebaInstalada::SetUp();
        // The reports of other subsystems that the cost selector hands keys
        // to start unregistered, whatever earlier tests of the same program
        // registered.
        for (const char* forma : {"TFLstInvValPrecioVta", "TFLstInvValCostoVta", "TFQrStockActual", "TFGrfCeroRotacion"})
            Comandos::Quita(forma);
        // These are program-wide globals, set again for each test so that nothing depends on what
        // an earlier one left in them.
        NombreEmpresa = "RESTAURANT DEMO TARVION";
        nDecimales = 2;
        Agrega("Rubros", {{"Codigo", "R1"}, {"Nombre", "CARNES"}});
        Agrega("Rubros", {{"Codigo", "R2"}, {"Nombre", "VERDURAS"}});
        Agrega("Familias", {{"Codigo", "F1"}, {"Nombre", "PLATOS DE FONDO"}});
        // 2000 a box of 4: 500 a unit.
        Articulo("A1", 2000, 4);
        // A conversion factor of 0 costs nothing.
        Articulo("A2", 100, 0);
        // Recipe cost is 1000, so the margin at the first price is 500, below the target of 600.
        // The 15 raises the medium cost to 1150. With a third price of 0 the large size is not on
        // sale, and the reference margin report leaves it out.
        Producto("P1", "LOMO", 1500, 2000, 0, 15, 0, "R1", "F1", 600);
        Receta("P1", "A1", 2);   // 1000
        Producto("P2", "ENSALADA", 800, 0, 0, 0, 0, "R2", "", 0);   // no recipe
        // A sub-recipe, a sale product as ingredient, an article without
        // factor and an unknown code.
        Agrega("ISubCompuesto", {{"Codigo", "S1"}, {"Nombre", "SALSA"}});
        // Half a unit of A1 makes one S1, so S1 costs 250 and the 2 that P3 takes cost 500.
        Agrega("DSubCompuesto", {{"Codigo", "S1"}, {"CodArt", "A1"}, {"Cantidad", 0.5}});
        // The recipe adds up to 900: 500 of sauce plus 400 of P2, with A2 and ZZ adding nothing.
        // The -20 brings the large size down to 720. There is no second price, so this product
        // covers a gap between two sizes that are sold.
        Producto("P3", "MIXTO", 3000, 0, 4000, 0, -20, "R2", "F1", 500);
        Receta("P3", "S1", 2);    // 500 x 2 x 0.5 = 500
        Receta("P3", "P2", 0.5);  // 800 x 0.5 = 400
        Receta("P3", "A2", 3);
        Receta("P3", "ZZ", 1);
    }
    // Adds one row through a table object of its own. Fields left out of campos are not touched
    // between Insert and Post. Since Fila is a map, values are set in order of field name, not in
    // the order the caller wrote them.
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
    // The code doubles as the name. A unit costs costo / factor, and a factor of 0 makes the
    // article count as 0 in a recipe.
    void Articulo(const QString& codigo, double costo, double factor)
    {
        Agrega("Inventario", {{"Codigo", codigo}, {"Nombre", codigo}, {"CostoAct", costo}, {"FactorCnv", factor}});
    }
    // Prices p1 to p3 belong to the sizes labelled IND, MED and GDE, and a price of 0 means that
    // size is not sold. porc1 adjusts the recipe cost for the medium size and porc2 for the large
    // one. marginar is the target margin as an amount of money, where 0 means no target.
    void Producto(const QString& codigo, const QString& nombre, double p1, double p2, double p3, double porc1,
                  double porc2, const QString& rubro, const QString& familia, double marginar)
    {
        Agrega("ICompuesto", {{"Codigo", codigo}, {"Tipo", "R"}, {"Nombre", nombre}, {"Precio", p1}, {"Precio2", p2},
                              {"Precio3", p3}, {"Tipo1", "IND"}, {"Tipo2", "MED"}, {"Tipo3", "GDE"},
                              {"PorcRcta1", porc1}, {"PorcRcta2", porc2}, {"Rubro", rubro}, {"Familia", familia},
                              {"Marginar", marginar}});
    }
    // Adds one ingredient line; a recipe is the set of lines sharing a product code. codArt may
    // name a stock article, a sub-recipe or another sale product, and it is stored without a
    // check, which is how the unknown code ZZ gets in.
    void Receta(const QString& producto, const QString& codArt, double cantidad)
    {
        Agrega("DCompuesto", {{"Codigo", producto}, {"CodArt", codArt}, {"Cantidad", cantidad}});
    }
    void CambiaProducto(const QString& codigo, const Fila& campos)
    {
        TTable t;
        t.DatabaseName = PathDatos;
        t.TableName = "ICompuesto";
        t.Open();
        // The row must be found before Edit, which works on the current record. A failed ASSERT
        // returns from this helper alone: the calling test goes on with the product unchanged.
        ASSERT_TRUE(t.FindKey({codigo}));
        t.Edit();
        for (const auto& [campo, valor] : campos)
            t.FieldByName(campo).SetValue(valor);
        t.Post();
    }
    // The report the run previews, as text.
    QString Pdf(const QString& nombre, const std::function<void()>& corre)
    {
        // The name may repeat within a test, as when ProdMargenes is run twice. The old file is
        // deleted so that a second run which previews nothing cannot be judged on the first run's
        // text.
        const QString pdf = DirTemporal() + "/" + nombre + ".pdf";
        QFile::remove(pdf);
        // Queued before corre() because the preview opens during that call. The path is captured
        // by value, so the script does not lean on this function's locals.
        Formas::Guion<VistaPreviaReporte>([pdf](VistaPreviaReporte& v) { v.Paginas().GuardaPdf(pdf); });
        corre();
        // An EXPECT, since the fatal ASSERT forms only compile in functions returning void. A
        // failure is recorded and the text is still read.
        EXPECT_TRUE(QFile::exists(pdf)) << "no report was previewed";
        return TextoPdf(pdf);
    }
    // The selector on a key with a category and family, accepted.
    QString PorSelector(const QString& modo, const QString& rubro = {}, const QString& familia = {})
    {
        // The key also names the PDF. An empty rubro or familia leaves that filter open.
        // Everything the selector reads has to be in place before MuestraForma, the last step.
        return Pdf(modo, [&] {
            ModoLlamada = modo;
            // Empty scripts let these two forms open and close without input, so one helper serves
            // keys that lead to either of them.
            Formas::Guion<TFPreparaFile>([](TFPreparaFile&) {});
            Formas::Guion<TFProdyMargenes>([](TFProdyMargenes&) {});
            Formas::Guion<TFSelecFamiRubro>([&](TFSelecFamiRubro& s) {
                EXPECT_EQ(s.windowTitle(), "Seleccion de Rubro/Familia");
                s.EdRubro->setText(rubro);
                s.EdFamilia->setText(familia);
                s.BtOk->click();
            });
            MuestraForma<TFSelecFamiRubro>();
        });
    }
    // The closed-sale lines of a date, of the three channels.
    void Linea(const QString& tabla, int sec, const QDate& fecha, const QString& codigo, const QString& descrip,
               const QString& cantidad, const QString& total)
    {
        // Quantity and total are passed as text with a decimal comma, such as "2,5", and stored
        // that way.
        Fila f{{"Codigo", codigo}, {"Secuencia", sec}, {"Fecha", fecha}, {"Descrip", descrip},
               {"Cantidad", cantidad}, {"Total", total}};
        // Table sales are identified by room, table number and closing number. The counter and
        // delivery tables carry a Folio instead, taken here from the sequence number so that it
        // differs between lines.
        if (tabla == "DetCierCmd") {
            f["Salon"] = "1";
            f["Numero"] = "5";
            f["NCierre"] = 1;
        } else {
            f["Folio"] = QString::number(sec);
        }
        Agrega(tabla, f);
    }
};

TEST_F(CostosProductos, UnCostoPorRecetaConArticulosSubRecetasYProductos)
{
    CostosReceta costos;
    // Exact comparison of doubles is fine here, because these halves and quarters of whole numbers
    // have exact binary values.
    EXPECT_EQ(costos.CostoProducto("P1"), 2000.0 / 4 * 2);
    EXPECT_EQ(costos.CostoProducto("P3"), 500.0 * 2 * 0.5 + 800 * 0.5);
    // A product without recipe lines and a code that does not exist both cost 0, with no error to
    // tell them apart.
    EXPECT_EQ(costos.CostoProducto("P2"), 0);
    EXPECT_EQ(costos.CostoProducto("NADA"), 0);
    // The same rule as the recipe editors' CalculaCostoReceta over the lines.
    TTable lineas;
    lineas.DatabaseName = PathDatos;
    lineas.TableName = "DCompuesto";
    lineas.Open();
    // The range limits the table to P3's five-field-set of ingredient lines, so the function adds
    // up that one recipe. Both ways of costing must reach 900.
    lineas.SetRange({"P3"});
    EXPECT_EQ(CalculaCostoReceta(lineas), costos.CostoProducto("P3"));
}

TEST_F(CostosProductos, MargenesReferencialesPorTamano)
{
    // The key StockActMateria opens the margin report, whatever its wording suggests. With no
    // filter given, the heading must say that all categories and families are included.
    const QString t = PorSelector("StockActMateria");
    EXPECT_TRUE(t.contains("Margenes de Utilidad Referencial x Venta")) << t.toStdString();
    EXPECT_TRUE(t.contains(QRegularExpression("Rubro: +\\*\\* Todos los Rubros \\*\\*")));
    EXPECT_TRUE(t.contains(QRegularExpression("Familia: +\\*\\* Todas las Familias \\*\\*")));
    EXPECT_TRUE(t.contains(QRegularExpression("Nombre +Costo +P/Venta +Margen +%Utilidad")));
    // A product with one price: its plain name, without size.
    EXPECT_TRUE(t.contains(QRegularExpression("\\n *ENSALADA +0 +800 +800 +100,0\\n")));
    // The percentage is taken over the price, not over the cost: 1500 - 1000 = 500, and 500 / 1500
    // = 33,3 %.
    EXPECT_TRUE(t.contains(QRegularExpression("\\(IND\\) LOMO +1.000 +1.500 +500 +33,3")));
    // Each size is measured with its own cost: 1000 plus 15 % is 1150, which leaves 850 of 2000,
    // or 42,5 %.
    EXPECT_TRUE(t.contains(QRegularExpression("\\(MED\\) LOMO +1.150 +2.000 +850 +42,5")));
    EXPECT_TRUE(t.contains(QRegularExpression("\\(IND\\) MIXTO +900 +3.000 +2.100 +70,0")));
    // 900 less 20 % is 720; 4000 - 720 = 3280, which is 82 % of the price.
    EXPECT_TRUE(t.contains(QRegularExpression("\\(GDE\\) MIXTO +720 +4.000 +3.280 +82,0")));
    EXPECT_FALSE(t.contains("(MED) MIXTO"));
    // Each product's sizes together, by name.
    EXPECT_LT(t.indexOf("ENSALADA"), t.indexOf("(IND) LOMO"));
    EXPECT_LT(t.indexOf("(IND) LOMO"), t.indexOf("(MED) LOMO"));
    EXPECT_LT(t.indexOf("(MED) LOMO"), t.indexOf("(IND) MIXTO"));

    // Same products under another key, this time with the cost as the last column. The line break
    // right after 720 proves that nothing follows it, and the checks below that no price slips in.
    const QString costo = PorSelector("CostoVenta");
    EXPECT_TRUE(costo.contains("Costos de Produccion Platos")) << costo.toStdString();
    EXPECT_TRUE(costo.contains(QRegularExpression("\\(GDE\\) MIXTO +720\\n")));
    EXPECT_FALSE(costo.contains("P/Venta"));
    EXPECT_FALSE(costo.contains("%Utilidad"));
    EXPECT_FALSE(costo.contains("4.000"));
}

// The header names the category chosen: the rows are that category's.
TEST_F(CostosProductos, MargenesDeUnRubro)
{
    const QString t = PorSelector("StockActMateria", "R1");
    EXPECT_TRUE(t.contains(QRegularExpression("Rubro: +CARNES"))) << t.toStdString();
    EXPECT_TRUE(t.contains("(IND) LOMO"));
    EXPECT_FALSE(t.contains("MIXTO"));
    EXPECT_FALSE(t.contains("ENSALADA"));
}

TEST_F(CostosProductos, CostoPorTamanoConPorcentajesNegativos)
{
    // Expected costs start from P1's recipe cost of 1000. The two sizes treat the sign
    // differently: -20 gives 1200 for the medium size but 800 for the large one. A percentage of 0
    // leaves 1000, and fractions count, so 2.5 gives 1025.
    struct Caso {
        double porc1, porc2;
        double mediana, grande;
    } casos[] = {{15, 0, 1150, 1000}, {-20, -20, 1200, 800}, {0, 10, 1000, 1100}, {2.5, 0, 1025, 1000}};
    for (const Caso& c : casos) {
        CambiaProducto("P1", {{"PorcRcta1", c.porc1}, {"PorcRcta2", c.porc2}});
        // A new form for each case, created after the stored percentages change, so no figure from
        // the previous case can be reused.
        TFPreparaFile p(nullptr);
        p.CreaTemporal();
        EXPECT_EQ(p.CalculaCostoPlato("P1", "INDIVID"), 1000) << c.porc1;
        EXPECT_EQ(p.CalculaCostoPlato("P1", "MEDIANA"), c.mediana) << c.porc1;
        EXPECT_EQ(p.CalculaCostoPlato("P1", "GRANDE"), c.grande) << c.porc2;
    }
    TFPreparaFile p(nullptr);
    // An unknown product costs 0 whatever the size, even on a form where CreaTemporal has not been
    // called.
    EXPECT_EQ(p.CalculaCostoPlato("NADA", "MEDIANA"), 0);
}

TEST_F(CostosProductos, ListaDePreciosPorRubroYFamilia)
{
    // Codes are expected in order of product name: ENSALADA is P2, LOMO is P1 and MIXTO is P3. P2
    // has no family, so adding F1 to R2 leaves P3 alone. R9 does not exist and gives an empty list
    // rather than the full one.
    struct Caso {
        const char* rubro;
        const char* familia;
        QStringList codigos;
    } casos[] = {{"", "", {"P2", "P1", "P3"}}, {"R2", "", {"P2", "P3"}}, {"R2", "F1", {"P3"}}, {"R9", "", {}}};
    for (const Caso& c : casos) {
        // The filters are handed over in the global slots, without going through the selector,
        // which would refuse R9. They are set before the form is created.
        Parametro1 = c.rubro;
        Parametro6 = c.familia;
        TFPreparaFile p(nullptr);
        p.ListPlatosProd();
        p.SelecPlatProdRcta();
        TTable& t = *p.Temporal();
        QStringList codigos;
        for (t.First(); !t.Eof(); t.Next())
            codigos << t.FieldByName("Codigo").AsString();
        EXPECT_EQ(codigos, c.codigos) << c.rubro << c.familia;
        if (t.FindKey({"P3"})) {
            EXPECT_EQ(t.FieldByName("Nombre").AsString(), "MIXTO");
            EXPECT_EQ(NumeroTexto(t.FieldByName("Precio3").AsString(), 0), 4000);
        }
    }
}

TEST_F(CostosProductos, ProductosCostosYMargenesATresPrecios)
{
    // One row per product with its three sizes side by side, unlike the reference margin report,
    // which prints a row for each size.
    const QString t = PorSelector("ProdMargenes");
    EXPECT_TRUE(t.contains("Productos, costos y margenes de venta")) << t.toStdString();
    EXPECT_TRUE(t.contains("( Ordenado por : Nombre )"));
    EXPECT_TRUE(t.contains(QRegularExpression(
        "Nombre +Costo1 +Costo2 +Costo3 +Precio +Precio 2 +Precio 3 +Margen1 +Margen2 +Margen3")));
    // 1500 against 1000 is 33,33 %; a level without price has margin 0.
    EXPECT_TRUE(t.contains(QRegularExpression(
        "LOMO +1.000,00 +1.150,00 +1.000,00 +1.500,00 +2.000,00 +0,00 +33,33 +42,50 +0,00")));
    // A cost is shown even for a size that is not sold: the second one is 900 with a price of 0,
    // and its margin is then 0 instead of a division by the price.
    EXPECT_TRUE(t.contains(QRegularExpression(
        "MIXTO +900,00 +900,00 +720,00 +3.000,00 +0,00 +4.000,00 +70,00 +0,00 +82,00")));
    EXPECT_TRUE(t.contains(QRegularExpression("ENSALADA +0,00 +0,00 +0,00 +800,00 +0,00 +0,00 +100,00 +0,00 +0,00")));
    EXPECT_LT(t.indexOf("ENSALADA"), t.indexOf("LOMO"));
    EXPECT_LT(t.indexOf("LOMO"), t.indexOf("MIXTO"));

    // Filtering by family drops products that have none, here ENSALADA.
    const QString r = PorSelector("ProdMargenes", "", "F1");
    EXPECT_TRUE(r.contains(QRegularExpression("Familia: +PLATOS DE FONDO"))) << r.toStdString();
    EXPECT_FALSE(r.contains("ENSALADA"));
}

TEST_F(CostosProductos, BajoElMargenSoloBajoUnaMetaPositiva)
{
    // Margin 500 each at the first price: a target of 600 lists it, one of
    // 500 does not, and none never.
    Producto("P4", "POSTRE", 1500, 0, 0, 0, 0, "R1", "", 500);
    Receta("P4", "A1", 2);
    Producto("P5", "CAFE", 500, 0, 0, 0, 0, "R1", "", 0);   // loses 500, without target
    Receta("P5", "A1", 2);
    const QString t = PorSelector("ProdBajoMargen");
    EXPECT_TRUE(t.contains("Productos bajo el margen")) << t.toStdString();
    EXPECT_TRUE(t.contains(QRegularExpression("Nombre +Precio +Marginar +Margen")));
    // The target is printed as an amount and the margin as a percentage of the price. What decides
    // is the amount: 500 is less than 600.
    EXPECT_TRUE(t.contains(QRegularExpression("LOMO +1.500,00 +600,00 +33,33")));
    EXPECT_FALSE(t.contains("POSTRE"));
    EXPECT_FALSE(t.contains("CAFE"));
    EXPECT_FALSE(t.contains("MIXTO"));   // 2100 above its 500
}

TEST_F(CostosProductos, CostoSegunConsumoDeUnaFecha)
{
    // Four fifths of a unit of A1, at 500 a unit, make each one cost 400.
    Producto("P6", "BEBIDA", 1500, 0, 0, 0, 0, "R1", "", 0);
    Receta("P6", "A1", 0.8);   // 400
    const QDate dia(2012, 3, 5);
    // One product sold at a table, at the counter and by delivery is one row.
    Linea("DetCierCmd", 1, dia, "P6", "BEBIDA", "2", "3000");
    Linea("DetCierCmdVtaD", 2, dia, "P6", "BEBIDA", "1", "1500");
    Linea("DetCierCmd", 3, dia, "P1", "LOMO", "4", "6000");
    Linea("DetCierCmdDlvry", 4, dia, "P2", "ENSALADA", "2,5", "2000");
    // Sold on the following day. The different description acts as a marker: if it turns up in the
    // text, the date filter let the line through.
    Linea("DetCierCmd", 5, dia.addDays(1), "P1", "LOMO OTRO DIA", "9", "13500");
    RegistraComandosCaja();
    // Fatal on purpose: without this command there is no report to preview and the remaining
    // checks would say nothing useful.
    ASSERT_TRUE(Comandos::Existe("TFQrCostoSegConsumo"));
    const QString t = Pdf("consumo", [] {
        Parametro10 = "DetCostoConsumo";
        ModoLlamada = "Pantalla";
        Formas::Guion<TFDetVtaCaja>([](TFDetVtaCaja& f) {
            // The field named for a folio takes the opening date here, as dd/mm/yyyy text.
            f.EdFolio->setText("05/03/2012");
            f.BitOk->click();
        });
        MuestraForma<TFDetVtaCaja>();
    });
    EXPECT_TRUE(t.contains("Informe de Costos segun Consumo")) << t.toStdString();
    EXPECT_TRUE(t.contains("Apertura Dia: 05/03/2012"));
    EXPECT_TRUE(t.contains(QRegularExpression(
        "Nombre +Cantidad +Costo +P/Venta +T/Costo +T/Venta +Margen +%Utilidad")));
    // 2 x 3000 and 1 x 1500 at 400 each: the last line's amount as P/Venta.
    EXPECT_TRUE(t.contains(QRegularExpression("BEBIDA +3,00 +400 +1.500 +1.200 +4.500 +3.300 +73,3")));
    // P/Venta holds the amount of the whole line, 6000 for 4 units, not a unit price. The totals
    // are 4 x 1000 = 4000 of cost against 6000 of sales, so 2000 remains, or 33,3 %.
    EXPECT_TRUE(t.contains(QRegularExpression("LOMO +4,00 +1.000 +6.000 +4.000 +6.000 +2.000 +33,3")));
    EXPECT_TRUE(t.contains(QRegularExpression("ENSALADA +2,50 +0 +2.000 +0 +2.000 +2.000 +100,0")));
    // The table and counter sales of this product come from different tables, and must have been
    // merged into a single row of 3.
    EXPECT_EQ(t.count("BEBIDA"), 1);
    EXPECT_FALSE(t.contains("OTRO DIA"));
    // Most sold first.
    EXPECT_LT(t.indexOf("LOMO"), t.indexOf("BEBIDA"));
    EXPECT_LT(t.indexOf("BEBIDA"), t.indexOf("ENSALADA"));
    EXPECT_TRUE(TFDetVtaCaja::Atiende("Valetera"));
}

TEST_F(CostosProductos, FechaSinVentasSoloEncabezado)
{
    Linea("DetCierCmd", 1, QDate(2012, 3, 5), "P1", "LOMO", "1", "1500");
    // The report takes its date from this global, so it is set before the object is created. The
    // day after the sale is chosen to make the result empty although the table is not.
    FolioApertura = "06/03/2012";
    const QString t = Pdf("vacio", [] {
        TFQrCostoSegConsumo informe;
        // Checked before the preview: the temporary table is already available once the report has
        // been constructed.
        EXPECT_EQ(informe.Temporal()->RecordCount(), 0);
        informe.Previsualiza();
    });
    EXPECT_TRUE(t.contains("Informe de Costos segun Consumo")) << t.toStdString();
    EXPECT_TRUE(t.contains("Apertura Dia: 06/03/2012"));
    EXPECT_FALSE(t.contains("LOMO"));
    EXPECT_EQ(Parametro3, "Cnt");
}

TEST_F(CostosProductos, SelectorRechazaCodigosDesconocidos)
{
    Formas::Guion<TFSelecFamiRubro>([](TFSelecFamiRubro& s) {
        EXPECT_EQ(s.StDspRubro->text(), "** Todos los Rubros **");
        s.EdRubro->setText("R1");
        // A known code returns true and shows its name. An unknown one returns false, empties the
        // field and puts the "all" label back, so a rejected code cannot stay behind as a filter.
        EXPECT_TRUE(s.EdRubroExit());
        EXPECT_EQ(s.StDspRubro->text(), "CARNES");
        s.EdRubro->setText("XX");
        EXPECT_FALSE(s.EdRubroExit());
        EXPECT_TRUE(s.EdRubro->text().isEmpty());
        EXPECT_EQ(s.StDspRubro->text(), "** Todos los Rubros **");
        s.EdFamilia->setText("YY");
        EXPECT_FALSE(s.EdFamiliaExit());
        EXPECT_TRUE(s.EdFamilia->text().isEmpty());
        EXPECT_EQ(s.StDspFamilia->text(), "** Todas las Familias **");
        s.Button2->click();
    });
    ModoLlamada = "Articulos";
    // Filled with a dummy value so that the "No" checked at the end must come from leaving the
    // form through Button2.
    Parametro10 = "x";
    MuestraForma<TFSelecFamiRubro>();
    EXPECT_EQ(Mensajes::TextosMostrados(),
              (QStringList{"Codigo de Rubro, no encontrado en archivo. Verifique.",
                           "Codigo de Familia, no encontrado en archivo. Verifique."}));
    EXPECT_EQ(Parametro10, "No");
}

// The lookups' print buttons and the products-and-recipes entry fill the
// slots and run nothing.
TEST_F(CostosProductos, ArticulosSoloLlenaLosParametros)
{
    for (const char* modo : {"Articulos", "ProdRecetas"}) {
        // Both keys run in one test, so the queued scripts are cleared first; the list of forms
        // shown is then expected to hold the selector alone.
        Formas::LimpiaGuion();
        Formas::Guion<TFSelecFamiRubro>([](TFSelecFamiRubro& s) {
            s.EdRubro->setText("R2");
            s.BtOk->click();
            // Accepting leaves the selector open and usable with these keys, so the script has to
            // close it with Button2.
            EXPECT_TRUE(s.BtOk->isEnabled());
            s.Button2->click();
        });
        ModoLlamada = modo;
        MuestraForma<TFSelecFamiRubro>();
        EXPECT_EQ(Formas::FormasMostradas(), QStringList{"TFSelecFamiRubro"}) << modo;
        EXPECT_EQ(Parametro1, "R2");
        EXPECT_EQ(Parametro6, "");
        EXPECT_EQ(Parametro9, "0");
        EXPECT_TRUE(TFSelecFamiRubro::Atiende(modo));
    }
}

// Keys whose report is a form of its own pass their slots and run it once it
// is registered; the menu offers them only then.
TEST_F(CostosProductos, SelectorPasaSusParametrosAlInformeDeCadaClave)
{
    // The expected slot values for each key. Dates and rotation reach the slots with CeroRotacion
    // alone; the other keys get fixed flags there, although the script fills in the same fields
    // every time.
    struct Caso {
        const char* modo;
        const char* forma;
        const char* titulo;
        const char* p9, *p11, *p12, *p4;
    } casos[] = {
        {"ValorPrecioVenta", "TFLstInvValPrecioVta", "Valorizacion de Inventario x Precio Venta", "1", "1", "1", "0"},
        {"Valorizacion", "TFLstInvValCostoVta", "Valorizacion de Inventario x Valor Costo", "1", "1", "1", "0"},
        {"StockActual", "TFQrStockActual", "Informe de Stock Actual", "0", "0", "0", "0"},
        {"CeroRotacion", "TFGrfCeroRotacion", "", "0", "01/03/2012", "05/03/2012", "3"},
    };
    for (const Caso& c : casos) {
        EXPECT_FALSE(TFSelecFamiRubro::Atiende(c.modo)) << c.modo;
        QStringList vistos;
        // Stands in for the real report and copies the slots at the moment it is run, before the
        // rest of the script can change them. The order of the values must match the list compared
        // below.
        Comandos::Registra(c.forma, [&] {
            vistos << TituloInforme << Parametro1 << Parametro9 << Parametro11 << Parametro12 << Parametro4;
        });
        EXPECT_TRUE(TFSelecFamiRubro::Atiende(c.modo)) << c.modo;
        Mensajes::LimpiaGuion();
        // Cleared so that the empty title expected for CeroRotacion cannot be hidden by the title
        // of the case before it.
        TituloInforme.clear();
        Formas::Guion<TFSelecFamiRubro>([&](TFSelecFamiRubro& s) {
            s.EdRubro->setText("R1");
            // Typed in short form on purpose: it must reach Parametro11 as 01/03/2012.
            s.EdFecDesde->setText("1/3/12");
            s.EdFecHasta->setText("05/03/2012");
            s.EdRotacion->setText("3");
            s.BtOk->click();
            s.Button2->click();
        });
        ModoLlamada = c.modo;
        MuestraForma<TFSelecFamiRubro>();
        EXPECT_EQ(vistos, (QStringList{c.titulo, "R1", c.p9, c.p11, c.p12, c.p4})) << c.modo;
        // The stock report also writes its CSV file, and says where first.
        const QStringList avisos = QString(c.modo) == "StockActual"
                                       ? QStringList{"Si lo desea, puede abrir este informe con Excel,\n\r"
                                                     "desde la ubicacion: " + PathExportar + "/StockActual.CSV"}
                                       : QStringList{};
        EXPECT_EQ(Mensajes::TextosMostrados(), avisos) << c.modo;
        // The registered function refers to vistos, which ends with this turn of the loop, so it
        // must not stay registered.
        Comandos::Quita(c.forma);
    }
}

TEST_F(CostosProductos, ElMenuOfreceLosInformesDeCostos)
{
    RegistraComandosCaja();
    EXPECT_TRUE(ComandosMenu::Disponible("Chb141"));                  // StockActMateria
    EXPECT_TRUE(ComandosMenu::Disponible("Chb147"));                  // CostoVenta
    EXPECT_TRUE(ComandosMenu::Disponible("ProductosMargenes1"));
    EXPECT_TRUE(ComandosMenu::Disponible("Productosbajoelmargen1"));
    EXPECT_TRUE(ComandosMenu::Disponible("Recetas1"));                // ProdRecetas: slots only
    // SetUp removed TFQrStockActual and registering the cash commands does not bring it back, so
    // the entry stays unavailable.
    EXPECT_FALSE(ComandosMenu::Disponible("Chb91"));                  // StockActual: its report is not here
    EXPECT_TRUE(ComandosMenu::Disponible("lbproduc"));                // the price list
}

}  // namespace
