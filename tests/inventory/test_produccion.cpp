/*
 * Tests production from recipes: accepting a new recipe stores it, puts its product into stock and
 * takes the components out, and reprocessing a stored one does the stock part again. The recipe
 * screen is not shown; its handlers are called directly, in the order a user would trigger them.
 * Dialogs that open on the way are answered by scripts and queued replies, which must be in place
 * before the call that needs them. The checks then read the stock, kardex and recipe tables. Each
 * test runs with nDecimales at 0 and at 2 and expects the same figures.
 */
#include "core/tfhelptablas.h"
#include "inventory/ayudarecetas.h"
#include "inventory/modeloarticulos.h"
#include "inventory/plantillareceta.h"
#include "inventory/tfartcompuesto2.h"
#include "inventory/tfhelparticulos.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "prueba_inventario.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The parameter is the number of printed decimals. Each test starts from one article, the flour
// ZHAR, with a stock of 10, a cost of 1000 and a factor of 1, so the flour figures below are what
// is left of 10.
class Produccion : public PruebaInventario, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        PruebaInventario::SetUp();
        nDecimales = GetParam();
        Articulo("ZHAR", {{"Nombre", "HARINA"}, {"FactorCnv", 1}, {"UniCmpaIdx", 1}, {"UniVtaIdx", 1},
                          {"CostoAct", 1000}, {"EquivDet", 10}, {"ExistAct", 10}, {"Activo", "1"}});
    }

    struct Movimiento {
        QString concepto, tipo;
        double entrada, salida;
    };
    // Movements of one article in the order of Registro, so index 0 is the entry with the lowest
    // number.
    static QList<Movimiento> Kardex(const QString& codigo)
    {
        CursorPropio k(PathDatos, "Kardex", "Codigo;Registro");
        k.tabla.SetRange({codigo});
        QList<Movimiento> r;
        for (k.tabla.First(); !k.tabla.Eof(); k.tabla.Next())
            r.append({k.tabla.FieldByName("Concepto").AsString(), k.tabla.FieldByName("TipoMov").AsString(),
                      k.tabla.FieldByName("EntUnidad").AsFloat(), k.tabla.FieldByName("SalUnidad").AsFloat()});
        return r;
    }
    // An absent row gives -999, which no test expects, so it cannot pass for a stock of 0.
    static double Numero(const QString& tabla, const QString& codigo, const QString& campo)
    {
        CursorPropio t(PathDatos, tabla, "Codigo");
        return t.tabla.FindKey({codigo}) ? t.tabla.FieldByName(campo).AsFloat() : -999;
    }
    // EquivDet is the live stock that production moves; ExistAct, the counted one, is checked
    // apart, as the two can differ.
    static double Stock(const QString& codigo) { return Numero("Inventario", codigo, "EquivDet"); }

    // The picker chain answering with an article and a quantity; the room
    // lookup answers nothing.
    static void GuionArticulo(const QString& codigo, const QString& cantidad)
    {
        // Each script is stored for a form type and runs when the code under test opens such a
        // form, so this must be called before the button that adds a line.
        Formas::Guion<TFSel_Prod_Receta>([](TFSel_Prod_Receta& f) { f.BitMateriaPrima->click(); });
        Formas::Guion<TFHelpArticulos>([codigo](TFHelpArticulos& f) {
            // The list follows the shared inventory table: moving the table and then calling
            // MuestraActual() stands for the user choosing a row.
            Dt1->TInventario.SetIndexFieldNames("Codigo");
            ASSERT_TRUE(Dt1->TInventario.FindKey({codigo}));
            f.Modelo->MuestraActual();
            f.BitOk->click();
        });
        Formas::Guion<TFAgregaProducto>([cantidad](TFAgregaProducto& f) {
            f.EdCantidad->setText(cantidad);
            f.BitOk->click();
        });
        Formas::Guion<TFHelpTablas>([](TFHelpTablas& f) { f.BitAbandona->click(); });
    }

    // A new recipe on the screen: code, name, quantity, batches and one flour line.
    static void NuevaReceta(TFArtCompuesto2& f, const QString& codigo, const QString& aProducir,
                            const QString& tandas, const QString& harina)
    {
        // Setting a text in code fires no exit event, so EdCodigoExit() is called by hand to check
        // the code. The line comes last, and its scripts are set right before the click that opens
        // the picker.
        f.Plantilla->BitAgregaClick();
        f.EdCodigo->setText(codigo);
        f.Plantilla->EdCodigoExit();
        f.EdNombre->setText("FONDO OSCURO");
        f.EdAProducir->setText(aProducir);
        f.EdTombola->setText(tandas);
        GuionArticulo("ZHAR", harina);
        f.Plantilla->BitAgrega2Click();
    }

    // A stored recipe: its header and lines written straight into the tables.
    static void RecetaGuardada(const QString& codigo, int aProducir, int tandas,
                               const QList<QPair<QString, double>>& lineas)
    {
        // Goes around the screen, so the recipe exists without anything having been produced: no
        // stock moves and no kardex entry. AProducir is the quantity of one batch and Tombola the
        // number of batches.
        Articulo("Compuesto2", codigo, {{"Nombre", "MASA"}, {"Tipo", "R"}, {"AProducir", aProducir},
                                        {"Tombola", tandas}, {"UniCmpaIdx", 1}, {"UniVtaIdx", 1},
                                        {"NoConcatena", "0"}, {"FactorCnv", 1}});
        for (const auto& [art, q] : lineas) {
            TTable d;
            AbreTabla(&d, "DetCompuesto2", PathDatos, 0);
            d.Insert();
            d.FieldByName("Codigo") = codigo;
            d.FieldByName("CodArt") = art;
            d.FieldByName("Cantidad") = q;
            d.Post();
        }
    }
    static void Muestra(TFArtCompuesto2& f, const QString& codigo)
    {
        // CargaEdit() fills the fields from the row on which the shared table stands, so the table
        // has to be placed first.
        Dt1->TCompuesto2.SetIndexFieldNames("Codigo");
        ASSERT_TRUE(Dt1->TCompuesto2.FindKey({codigo}));
        f.Plantilla->CargaEdit();
    }
    static QStringList Lineas(const QString& codigo)
    {
        // The index orders the lines by CodArt, so expected lists are in alphabetical order and
        // not in that of entry.
        CursorPropio l(PathDatos, "DetCompuesto2", "Codigo;CodArt");
        l.tabla.SetRange({codigo});
        QStringList r;
        for (l.tabla.First(); !l.tabla.Eof(); l.tabla.Next())
            r << l.tabla.FieldByName("CodArt").AsString() + "=" + l.tabla.FieldByName("Cantidad").AsString();
        return r;
    }
};

TEST_P(Produccion, UnaRecetaNuevaSeProduceAlAceptar)
{
    TFArtCompuesto2 f(nullptr);
    f.FormActivate();
    EXPECT_TRUE(f.BitReprocesar->isEnabled());
    NuevaReceta(f, "7001", "10", "3", "1.5");
    EXPECT_FALSE(f.BitReprocesar->isEnabled());
    f.CbUnidad->setCurrentIndex(1);
    f.CbUnidadChange();
    EXPECT_EQ(f.StCosto->text(), "1.500");   // the line's cost: 1.5 x 1000
    Mensajes::LimpiaGuion();
    // The reply is queued first because BitAceptaClick() asks for confirmation and needs the
    // answer inside the call.
    Mensajes::EncolaRespuesta(Mensajes::Ok);
    f.Plantilla->BitAceptaClick();
    ASSERT_EQ(Mensajes::TextosMostrados().size(), 1) << Mensajes::TextosMostrados().join("|").toStdString();
    EXPECT_TRUE(Mensajes::TextosMostrados()[0].startsWith("** Atencion:\n\r\n\rEste proceso creara"));

    // The product: 10 a batch by 3 batches, a new stock article in the chosen unit.
    EXPECT_DOUBLE_EQ(Stock("7001"), 30);
    EXPECT_DOUBLE_EQ(Numero("Inventario", "7001", "ExistAct"), 30);
    EXPECT_DOUBLE_EQ(Numero("Inventario", "7001", "InvInicial"), 30);
    EXPECT_DOUBLE_EQ(Numero("Inventario", "7001", "UniCmpaIdx"), 1);
    EXPECT_EQ(Campo("7001", "Nombre"), "FONDO OSCURO");
    EXPECT_EQ(Campo("7001", "Unidad"), "UNIDAD");
    const auto entrada = Kardex("7001");
    ASSERT_EQ(entrada.size(), 1);
    EXPECT_EQ(entrada[0].concepto, "Creacion de Producto");
    EXPECT_EQ(entrada[0].tipo, "1");
    EXPECT_DOUBLE_EQ(entrada[0].entrada, 30);
    // The flour: 1.5 a batch by 3.
    EXPECT_DOUBLE_EQ(Stock("ZHAR"), 5.5);
    const auto salida = Kardex("ZHAR");
    ASSERT_EQ(salida.size(), 1);
    EXPECT_EQ(salida[0].concepto, "Produccion de Mercaderia");
    EXPECT_DOUBLE_EQ(salida[0].salida, 4.5);
    // The recipe, with its cost, and back to browsing with "Reprocesar" open.
    EXPECT_EQ(Campo("Compuesto2", "7001", "Tipo"), "R");
    // The stored cost is that of one batch, 1.5 x 1000, and not of the three made.
    EXPECT_DOUBLE_EQ(Numero("Compuesto2", "7001", "Costo"), 1500);
    EXPECT_DOUBLE_EQ(Numero("Compuesto2", "7001", "Tombola"), 3);
    EXPECT_EQ(Campo("Compuesto2", "7001", "NoConcatena"), "0");
    EXPECT_EQ(Lineas("7001"), QStringList{"ZHAR=1,5"});
    EXPECT_TRUE(f.BitReprocesar->isEnabled());
    EXPECT_EQ(f.StUnidad->text(), "Kilo");

    // "Reprocesar" makes another 30 from the recipe on the screen.
    Mensajes::LimpiaGuion();
    Mensajes::EncolaRespuesta(Mensajes::Ok);
    f.BitReprocesarClick();
    EXPECT_TRUE(Mensajes::TextosMostrados()[0].startsWith("** Atencion:\n\r\n\rEste proceso rebajara"));
    // 30 more over the 30 in stock, and the flour falls by another 4.5, from 5.5 to 1.
    EXPECT_DOUBLE_EQ(Stock("7001"), 60);
    EXPECT_DOUBLE_EQ(Stock("ZHAR"), 1);
    EXPECT_EQ(Kardex("ZHAR").size(), 2);
}

TEST_P(Produccion, CodigosRechazadosYNoNoCambiaNada)
{
    // 7100 is on file both as a recipe and as an article and so brings two messages; 7200 is only
    // an article, and 7300 is free.
    RecetaGuardada("7100", 1, 1, {{"ZHAR", 1}});
    Articulo("7200", {{"Nombre", "YA EXISTE"}});
    Articulo("7100", {{"Nombre", "TAMBIEN"}});
    TFArtCompuesto2 f(nullptr);
    f.FormActivate();
    struct Caso {
        const char* codigo;
        QStringList mensajes;
    } casos[] = {
        {"7200", {"Codigo existe en inventario de materias primas. No podra ser utilizado. Verifique."}},
        {"7100",
         {"Codigo ya ingresado al archivo. Verifique.",
          "Codigo existe en inventario de materias primas. No podra ser utilizado. Verifique."}},
        {"7300", {}},
    };
    for (const Caso& c : casos) {
        f.Plantilla->BitAgregaClick();
        Mensajes::LimpiaGuion();
        f.EdCodigo->setText(c.codigo);
        f.Plantilla->EdCodigoExit();
        EXPECT_EQ(Mensajes::TextosMostrados(), c.mensajes) << c.codigo;
        // Back to browsing, so the next case starts a new recipe and does not go on from the
        // refused one.
        f.Plantilla->Navega();
    }
    // "No" to the confirmation of a valid recipe: nothing stored, nothing moved.
    NuevaReceta(f, "7300", "10", "1", "2");
    Mensajes::LimpiaGuion();
    Mensajes::EncolaRespuesta(Mensajes::No);
    f.Plantilla->BitAceptaClick();
    EXPECT_EQ(Campo("Compuesto2", "7300", "Nombre"), "<no existe>");
    EXPECT_EQ(Campo("7300", "Nombre"), "<no existe>");
    EXPECT_DOUBLE_EQ(Stock("ZHAR"), 10);
    // The screen stays in edit mode after No, so the next check can go on with the same recipe.
    EXPECT_TRUE(f.Plantilla->Editando());
    // An empty code is refused after the confirmation.
    f.EdCodigo->clear();
    Mensajes::LimpiaGuion();
    Mensajes::EncolaRespuesta(Mensajes::Ok);
    f.Plantilla->BitAceptaClick();
    ASSERT_EQ(Mensajes::TextosMostrados().size(), 2);
    EXPECT_EQ(Mensajes::TextosMostrados()[1], "Debe ingresar un codigo para este producto. Verifique.");
    EXPECT_DOUBLE_EQ(Stock("ZHAR"), 10);
    EXPECT_TRUE(Kardex("ZHAR").isEmpty());
}

TEST_P(Produccion, UnProductoDivididoEnDos)
{
    TFArtCompuesto2 f(nullptr);
    f.FormActivate();
    NuevaReceta(f, "7400", "10", "1", "1");
    f.ChDivide->setChecked(true);
    f.ChDivideClick();
    EXPECT_TRUE(f.EdPorcentaje->isEnabled());
    f.EdNombre2->setText("RECORTES");
    f.EdPorcentaje->setText("150");
    f.EdPorcentajeExit();
    // The second product may take at most 99 %, which leaves something for the first.
    EXPECT_EQ(f.EdPorcentaje->text(), "99");
    f.EdPorcentaje->setText("30");
    f.EdPorcentajeExit();
    EXPECT_EQ(f.StProducto1->text(), "7 Unidad");
    EXPECT_EQ(f.StProducto2->text(), "3 Unidad");
    EXPECT_TRUE(f.StProducto2->isVisibleTo(&f));
    Mensajes::EncolaRespuesta(Mensajes::Ok);
    f.Plantilla->BitAceptaClick();
    EXPECT_DOUBLE_EQ(Stock("7400"), 7);
    // The second product is an article of its own, under the code of the first with -1 added. 10
    // split at 30 % gives 7 and 3.
    EXPECT_DOUBLE_EQ(Stock("7400-1"), 3);
    EXPECT_EQ(Campo("7400-1", "Nombre"), "RECORTES");
    ASSERT_EQ(Kardex("7400").size(), 1);
    ASSERT_EQ(Kardex("7400-1").size(), 1);
    EXPECT_DOUBLE_EQ(Kardex("7400-1")[0].entrada, 3);
    EXPECT_EQ(Campo("Compuesto2", "7400", "NoConcatena"), "1");
    EXPECT_DOUBLE_EQ(Numero("Compuesto2", "7400", "Porcentaje"), 30);
    EXPECT_EQ(Campo("Compuesto2", "7400", "Nombre2"), "RECORTES");
    // The flour is taken once for the batch, 10 - 1, not once for each product.
    EXPECT_DOUBLE_EQ(Stock("ZHAR"), 9);
}

// The kardex explains the stock: a split of 25 % makes 7,5 and 2,5, each
// entered as made, and 5 kilos of flour in bags of 2,5 leave as 5 kilos.
TEST_P(Produccion, ElKardexLlevaLasFraccionesYElFactorDelArticulo)
{
    // Changes only the factor; the stock of 10 set up before stays, as the 5 left at the end show.
    Articulo("ZHAR", {{"FactorCnv", 2.5}});
    TFArtCompuesto2 f(nullptr);
    f.FormActivate();
    NuevaReceta(f, "7600", "10", "1", "5");
    f.ChDivide->setChecked(true);
    f.ChDivideClick();
    f.EdNombre2->setText("RECORTES");
    f.EdPorcentaje->setText("25");
    f.EdPorcentajeExit();
    Mensajes::EncolaRespuesta(Mensajes::Ok);
    f.Plantilla->BitAceptaClick();
    EXPECT_DOUBLE_EQ(Stock("7600"), 7.5);
    EXPECT_DOUBLE_EQ(Stock("7600-1"), 2.5);
    const auto principal = Kardex("7600");
    const auto segundo = Kardex("7600-1");
    ASSERT_EQ(principal.size(), 1);
    ASSERT_EQ(segundo.size(), 1);
    EXPECT_DOUBLE_EQ(principal[0].entrada, 7.5);
    EXPECT_DOUBLE_EQ(segundo[0].entrada, 2.5);
    // The recipe's 5 are already in the unit of the stock, so the factor must not enter: 10 - 5 is
    // 5, where dividing would take 2 and multiplying 12.5.
    EXPECT_DOUBLE_EQ(Stock("ZHAR"), 5);
    const auto harina = Kardex("ZHAR");
    ASSERT_EQ(harina.size(), 1);
    EXPECT_DOUBLE_EQ(harina[0].salida, 5);   // in the stock's unit, as the stock lost it
}

TEST_P(Produccion, ModificaSoloCabeceraYReprocesarSumaAlStockVivo)
{
    // A sub-recipe among the components: its flour goes too.
    Articulo("ISubCompuesto", "SALSA", {{"Nombre", "SALSA"}, {"Tipo", "R"}});
    {
        TTable d;
        AbreTabla(&d, "DSubCompuesto", PathDatos, 0);
        d.Insert();
        d.FieldByName("Codigo") = "SALSA";
        d.FieldByName("CodArt") = "ZHAR";
        d.FieldByName("Cantidad") = 0.5;
        d.Post();
    }
    Articulo("ZSAL", {{"Nombre", "SAL"}, {"FactorCnv", 1}, {"EquivDet", 10}, {"Activo", "1"}});
    // Three components: an article, a sub-recipe that stands for 0.5 of flour per unit, and salt,
    // whose line is deleted below.
    RecetaGuardada("7500", 3, 2, {{"ZHAR", 1}, {"SALSA", 2}, {"ZSAL", 1}});
    // The product exists: sales since the last count left 7 of 10.5 counted.
    Articulo("7500", {{"Nombre", "MASA MADRE"}, {"EquivDet", 7}, {"ExistAct", 10.5}, {"InvInicial", 10.5},
                      {"CostoAct", 321}, {"UniCmpaIdx", 4}, {"FactorCnv", 1}});

    TFArtCompuesto2 f(nullptr);
    f.FormActivate();
    Muestra(f, "7500");
    f.Plantilla->BitModificaClick();
    // Modifying a stored recipe leaves just some fields open: the name is locked while quantity
    // and batches can be changed.
    EXPECT_TRUE(f.EdNombre->isReadOnly());
    EXPECT_FALSE(f.EdAProducir->isReadOnly());
    EXPECT_FALSE(f.EdTombola->isReadOnly());
    f.EdAProducir->setText("5");
    f.EdTombola->setText("1");
    // A line deleted now leaves the table at once; a line added is not stored.
    ASSERT_TRUE(f.Plantilla->Trabajo().FindKey({"7500", "ZSAL"}));
    f.Plantilla->ModeloLineas->MuestraActual();
    f.Plantilla->BitElim2Click();
    EXPECT_EQ(Lineas("7500"), (QStringList{"SALSA=2", "ZHAR=1"}));
    Articulo("ZACE", {{"Nombre", "ACEITE"}, {"FactorCnv", 1}, {"EquivDet", 10}, {"Activo", "1"}});
    GuionArticulo("ZACE", "1");
    f.Plantilla->BitAgrega2Click();
    Mensajes::EncolaRespuesta(Mensajes::Ok);
    f.Plantilla->BitAceptaClick();
    EXPECT_DOUBLE_EQ(Numero("Compuesto2", "7500", "AProducir"), 5);
    EXPECT_DOUBLE_EQ(Numero("Compuesto2", "7500", "Tombola"), 1);
    EXPECT_EQ(Lineas("7500"), (QStringList{"SALSA=2", "ZHAR=1"}));
    // Accepting a modification stores the recipe and produces nothing, so product and flour stand
    // as before.
    EXPECT_DOUBLE_EQ(Stock("7500"), 7);
    EXPECT_DOUBLE_EQ(Stock("ZHAR"), 10);
    EXPECT_TRUE(Kardex("7500").isEmpty());

    Mensajes::EncolaRespuesta(Mensajes::Ok);
    f.BitReprocesarClick();
    // The product gains 5 over its live stock; the counted stock keeps its fraction.
    EXPECT_DOUBLE_EQ(Stock("7500"), 12);
    // Both stocks go up by 5 x 1 batch, the values just modified and not the 3 by 2 first stored:
    // EquivDet from 7 to 12 and ExistAct from 10.5 to 15.5.
    EXPECT_DOUBLE_EQ(Numero("Inventario", "7500", "ExistAct"), 15.5);
    EXPECT_DOUBLE_EQ(Numero("Inventario", "7500", "InvInicial"), 15.5);
    // An article already on file keeps its name, cost and unit; those of the recipe, MASA and unit
    // 1, do not replace them.
    EXPECT_EQ(Campo("7500", "Nombre"), "MASA MADRE");
    EXPECT_DOUBLE_EQ(Numero("Inventario", "7500", "CostoAct"), 321);
    EXPECT_DOUBLE_EQ(Numero("Inventario", "7500", "UniCmpaIdx"), 4);
    // Flour: 1 of its own and 2 x 0.5 through the sauce; the salt line was deleted; no oil.
    EXPECT_DOUBLE_EQ(Stock("ZHAR"), 8);
    EXPECT_DOUBLE_EQ(Stock("ZSAL"), 10);
    EXPECT_DOUBLE_EQ(Stock("ZACE"), 10);
}

TEST_P(Produccion, UnaFallaEntreProductoYComponentesNoDejaNada)
{
    RecetaGuardada("7600", 4, 1, {{"ZHAR", 1}});
    // The condition lets the product's entry through and stops that of the component, so the
    // failure comes when part of the production has already been written.
    ProvocaFalla(PathDatos, "falla_produccion", "Kardex", "INSERT", "NEW.Concepto = 'Produccion de Mercaderia'");
    TFArtCompuesto2 f(nullptr);
    f.FormActivate();
    Muestra(f, "7600");
    Mensajes::EncolaRespuesta(Mensajes::Ok);
    f.BitReprocesarClick();
    // A new recipe: neither the recipe nor any stock stays.
    NuevaReceta(f, "7700", "2", "1", "1");
    Mensajes::EncolaRespuesta(Mensajes::Ok);
    f.Plantilla->BitAceptaClick();
    QuitaFalla(PathDatos, "falla_produccion", "Kardex");

    // Two for each attempt: the confirmation and then the failure, so the failures are at 1 and 3.
    ASSERT_EQ(Mensajes::TextosMostrados().size(), 4) << Mensajes::TextosMostrados().join("|").toStdString();
    EXPECT_TRUE(Mensajes::TextosMostrados()[1].startsWith("No se pudo producir"));
    EXPECT_TRUE(Mensajes::TextosMostrados()[3].startsWith("No se pudo grabar"));
    for (const char* codigo : {"7600", "7700"}) {
        EXPECT_EQ(Campo(codigo, "Nombre"), "<no existe>") << codigo;
        EXPECT_TRUE(Kardex(codigo).isEmpty()) << codigo;
    }
    EXPECT_EQ(Campo("Compuesto2", "7700", "Nombre"), "<no existe>");
    EXPECT_TRUE(Lineas("7700").isEmpty());
    EXPECT_DOUBLE_EQ(Stock("ZHAR"), 10);
    EXPECT_TRUE(Kardex("ZHAR").isEmpty());
}

// A fresh installation prints no decimals (nDecimales 0); the stock and the kardex keep them either way.
INSTANTIATE_TEST_SUITE_P(Decimales, Produccion, ::testing::Values(0, 2),
                         [](const ::testing::TestParamInfo<int>& i) { return "nDecimales" + std::to_string(i.param); });

}  // namespace
