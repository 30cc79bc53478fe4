/*
 * Drives the recipe product screen without a user and checks what it shows and what reaches the
 * tables. A typical test puts rows into ICompuesto and DCompuesto, builds TFArtCompuesto, calls
 * FormActivate by hand, and then either starts a new product or moves the shared Dt1->TCompuesto
 * cursor and calls CargaEdit. Edits go through the Plantilla handlers, and the outcome is read
 * back from the tables or from the recorded messages. Dialogs opened along the way are answered by
 * scripts registered beforehand, so a script has to be in place before the handler that opens its
 * dialog.
 */
#include "core/inventario_receta.h"
#include "core/relojventa.h"
#include "core/texto.h"
#include "core/tfhelptablas.h"
#include "inventory/ayudarecetas.h"
#include "inventory/modeloarticulos.h"
#include "inventory/plantillareceta.h"
#include "inventory/tfartcompuesto.h"
#include "inventory/tfhelparticulos.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "prueba_inventario.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTest>

namespace {

// Fixture for the tests below. Products are written as test data under codes such as 9001 or 9400,
// while codes like 400001 and 400002 are expected to exist already once the base SetUp has run.
class Recetas : public PruebaInventario {
protected:
    void SetUp() override
    {
        PruebaInventario::SetUp();
        // Two decimals are set on purpose next to costs that are expected in whole pesos:
        // ElCostoSeRedondeaAPesos shows that this setting does not bring decimals into the cost
        // labels.
        nDecimales = 2;
        // A kilo of flour at 1000: a gram costs 1.
        Articulo("ZHAR", {{"Nombre", "HARINA"}, {"FactorCnv", 1000}, {"UniCmpaIdx", 1}, {"UniVtaIdx", 2},
                          {"CostoAct", 1000}, {"Activo", "1"}});
    }
    void TearDown() override
    {
        // The clock is global state that RutasHorasYColores pins to 14:35, so it is put back after
        // each test and cannot leak into the next one.
        RelojVenta::Restablece();
        PruebaInventario::TearDown();
    }

    static QString Tabla(const char* plana) { return QString::fromLatin1(plana); }

    // The picker chain answering with an article and a quantity; the room
    // lookup answers nothing.
    static void GuionArticulo(const QString& codigo, const QString& cantidad)
    {
        // Registers one script per dialog class, to be run when that dialog opens. Nothing happens
        // here yet; the caller must still trigger the chain, normally with BitAgrega2Click.
        Formas::Guion<TFSel_Prod_Receta>([](TFSel_Prod_Receta& f) { f.BitMateriaPrima->click(); });
        Formas::Guion<TFHelpArticulos>([codigo](TFHelpArticulos& f) {
            // FindKey searches on the current index, so Codigo is selected first. The lookup works
            // on the shared Dt1->TInventario cursor, and MuestraActual brings the dialog's model
            // to the row found before Ok is clicked.
            Dt1->TInventario.SetIndexFieldNames("Codigo");
            // A failed ASSERT returns from this lambda only, not from the test: Ok is then not
            // clicked, and the test goes on to its own checks.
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

    // A new product with the lines given, through the screen.
    static void NuevoProducto(TFArtCompuesto& f, const QString& codigo, const QString& nombre)
    {
        f.Plantilla->BitAgregaClick();
        f.EdCodigo->setText(codigo);
        f.EdNombre->setText(nombre);
    }

    static QStringList Lineas(const QString& tabla, const QString& codigo)
    {
        // Reads through its own cursor, so the position and range of the Dt1 tables the form is
        // using stay untouched. The index on Codigo;CodArt lets SetRange select one product by its
        // first field and gives the lines in article order, which is why tests can compare whole
        // lists. Each entry looks like "ZHAR=1,75", with a decimal comma, and a product without
        // lines gives an empty list.
        CursorPropio l(PathDatos, tabla, "Codigo;CodArt");
        l.tabla.SetRange({codigo});
        QStringList r;
        for (l.tabla.First(); !l.tabla.Eof(); l.tabla.Next())
            r << l.tabla.FieldByName("CodArt").AsString() + "=" + l.tabla.FieldByName("Cantidad").AsString();
        return r;
    }
};

TEST_F(Recetas, CostosDeLosTamanos)
{
    // The recipe is 1000 grams of flour at 1 each, so the first size costs 1.000. For the second
    // size 25 gives 1.250, and -10 gives 1.100: the percentage is expected to raise the cost
    // whatever its sign. The third size keeps the sign, so -10 gives 900 and 10 gives 1.100.
    struct Caso {
        int p1, p2;
        const char *c2, *c3;
    } casos[] = {{25, -10, "1.250", "900"}, {-10, 10, "1.100", "1.100"}, {0, 0, "1.000", "1.000"}};
    for (const Caso& c : casos) {
        // The form of Articulo that takes a table name writes to that table. It is called again
        // for the same code on each pass, so it has to cope with a product that already exists.
        Articulo("ICompuesto", "9001", {{"Nombre", "PAN"}, {"Tipo", "R"}, {"Precio", 5000}, {"PorcRcta1", c.p1},
                                        {"PorcRcta2", c.p2}});
        // Clears the line stored by the previous pass. Left in place, it would meet the new insert
        // and the recipe would no longer be exactly 1000 grams.
        CarpetaDatos::De(PathDatos).Ejecuta("DELETE FROM " + CarpetaDatos::De(PathDatos).Cita("DCompuesto") +
                                            " WHERE " + CarpetaDatos::De(PathDatos).Cita("Codigo") + " = '9001'");
        TTable d;
        AbreTabla(&d, "DCompuesto", PathDatos, 0);
        d.Insert();
        d.FieldByName("Codigo") = "9001";
        d.FieldByName("CodArt") = "ZHAR";
        d.FieldByName("Cantidad") = 1000.0;
        d.Post();
        TFArtCompuesto f(nullptr);
        f.FormActivate();
        Dt1->TCompuesto.SetIndexFieldNames("Codigo");
        // CargaEdit loads the product the shared cursor stands on, so the search has to succeed
        // before it is called; otherwise the labels would belong to another product.
        ASSERT_TRUE(Dt1->TCompuesto.FindKey({"9001"}));
        f.Plantilla->CargaEdit();
        EXPECT_EQ(f.StCosto[0]->text(), "1.000") << c.p1;
        EXPECT_EQ(f.StCosto[1]->text(), c.c2) << c.p1;
        EXPECT_EQ(f.StCosto[2]->text(), c.c3) << c.p2;
    }
}

TEST_F(Recetas, ElCostoSeRedondeaAPesos)
{
    // The unit cost is CostoAct divided by FactorCnv. ZMED gives 21 / 2 = 10.5, which must round
    // up to 11, and ZCAS gives 10.49 / 1, which must round down to 10; together they pin the half
    // as the turning point.
    Articulo("ZMED", {{"Nombre", "MEDIO"}, {"FactorCnv", 2}, {"CostoAct", 21}, {"Activo", "1"}});
    Articulo("ZCAS", {{"Nombre", "CASI"}, {"FactorCnv", 1}, {"CostoAct", 10.49}, {"Activo", "1"}});
    for (const auto& [art, costo] : {std::pair{"ZMED", "11"}, {"ZCAS", "10"}}) {
        TFArtCompuesto f(nullptr);
        f.FormActivate();
        NuevoProducto(f, "9100", "PRUEBA");
        // Adds the line directly, without the picker dialogs, so no scripts are needed. The costs
        // are then recalculated explicitly before the label is read.
        f.Plantilla->SumaLinea(art, 1, {});
        f.CalculaCostos();
        EXPECT_EQ(f.StCosto[0]->text(), costo) << art;
    }
}

TEST_F(Recetas, MargenesYAvisoDeMargenBajo)
{
    Articulo("ZUNO", {{"Nombre", "UNO"}, {"FactorCnv", 1}, {"CostoAct", 1500}, {"Activo", "1"}});
    // The expected margins follow from the price divided by 1.19, less the cost. For 5000 that is
    // 4201.68 - 1500 = 2701.68, shown as 2.702, and 2701.68 / 1500 is 180,11%; taking the rounded
    // 2.702 would give 180,13%, so the percentage uses the unrounded amount. For 1607 it is
    // 1350.42 - 1000 = 350.42, or 35,04%. With no lines the cost is zero and the percentage must
    // read 0,00% instead of dividing by it.
    struct Caso {
        int precio;
        const char* articulo;
        double marginar;
        const char* margen;
        bool bajo;
    } casos[] = {{5000, "ZUNO", 0, "2.702  (180,11%)", false},
                 {5000, "", 0, "4.202  (0,00%)", false},
                 {1607, "ZHAR", 40, "350  (35,04%)", true},
                 {1607, "ZHAR", 0, "350  (35,04%)", false}};
    for (const Caso& c : casos) {
        CarpetaDatos::De(PathDatos).Ejecuta("DELETE FROM " + CarpetaDatos::De(PathDatos).Cita("DCompuesto") +
                                            " WHERE " + CarpetaDatos::De(PathDatos).Cita("Codigo") + " = '9002'");
        Articulo("ICompuesto", "9002", {{"Nombre", "PLATO"}, {"Tipo", "R"}, {"Precio", c.precio},
                                        {"Marginar", c.marginar}});
        // The empty article name stands for a product without recipe lines, so nothing is inserted
        // and the cost stays at zero.
        if (*c.articulo) {
            TTable d;
            AbreTabla(&d, "DCompuesto", PathDatos, 0);
            d.Insert();
            d.FieldByName("Codigo") = "9002";
            d.FieldByName("CodArt") = c.articulo;
            // Flour is measured in grams at 1 each, so 1000 of them are needed for a cost of 1000;
            // one unit of ZUNO already costs 1500.
            d.FieldByName("Cantidad") = QString(c.articulo) == "ZHAR" ? 1000.0 : 1.0;
            d.Post();
        }
        TFArtCompuesto f(nullptr);
        f.FormActivate();
        Dt1->TCompuesto.SetIndexFieldNames("Codigo");
        ASSERT_TRUE(Dt1->TCompuesto.FindKey({"9002"}));
        f.Plantilla->CargaEdit();
        EXPECT_EQ(f.StMargen[0]->text(), c.margen) << c.precio << c.articulo;
        // Marginar is the minimum percentage wanted: 35,04% is low against 40. A Marginar of 0
        // turns the warning off, as the last case shows with the very same margin.
        EXPECT_EQ(f.MargenBajo(), c.bajo) << c.marginar;
        // The timer handler is called directly, so the test does not wait for real time. The first
        // tick shows the image only when the margin is low; the second must hide it again in every
        // case.
        f.Timer1Timer();
        EXPECT_EQ(!f.ImgAviso->isHidden(), c.bajo);
        f.Timer1Timer();
        EXPECT_TRUE(f.ImgAviso->isHidden());   // it blinks
        // Sizes without price show no cost nor margin.
        EXPECT_TRUE(f.StMargen[1]->isHidden());
    }
}

TEST_F(Recetas, UnArticuloAgregadoDosVecesSumaEnUnaLinea)
{
    TFArtCompuesto f(nullptr);
    f.FormActivate();
    NuevoProducto(f, "9200", "QUEQUE");
    GuionArticulo("ZHAR", "1.5");
    f.Plantilla->BitAgrega2Click();
    // The first quantity was typed with a point and this one with a comma. Both must be read as
    // decimals, so the single line ends at 1.5 + 0.25 = 1.75.
    GuionArticulo("ZHAR", "0,25");
    f.Plantilla->BitAgrega2Click();
    ASSERT_EQ(f.Plantilla->ModeloLineas->rowCount(), 1);
    // Trabajo is the working table behind the line grid. The lines live there while editing and
    // reach DCompuesto only on accept.
    TTable& w = f.Plantilla->Trabajo();
    w.First();
    EXPECT_EQ(w.FieldByName("Cantidad").AsString(), "1,75");
    EXPECT_EQ(w.FieldByName("Unidad").AsString(), "Gramo");
    EXPECT_EQ(w.FieldByName("Nombre").AsString(), "HARINA");

    // Abandoned after the lookup chose: no line more.
    Formas::Guion<TFSel_Prod_Receta>([](TFSel_Prod_Receta& s) { s.BitMateriaPrima->click(); });
    Formas::Guion<TFHelpArticulos>([](TFHelpArticulos& h) { h.BitOk->click(); });
    Formas::Guion<TFAgregaProducto>([](TFAgregaProducto& a) { a.BitAbandona->click(); });
    f.Plantilla->BitAgrega2Click();
    // A lookup left without a choice: the picker closes with nothing.
    Formas::Guion<TFHelpArticulos>([](TFHelpArticulos& h) { h.BitSalir->click(); });
    // Only the article lookup was given a new script for this round; the choice dialog relies on
    // the script registered above, which clicks BitMateriaPrima.
    f.Plantilla->BitAgrega2Click();
    // The choice abandoned.
    Formas::Guion<TFSel_Prod_Receta>([](TFSel_Prod_Receta& s) { s.BitAbandona->click(); });
    f.Plantilla->BitAgrega2Click();
    // None of the three abandoned rounds may leave a line, whichever dialog was closed.
    EXPECT_EQ(f.Plantilla->ModeloLineas->rowCount(), 1);

    f.Plantilla->BitAceptaClick();
    EXPECT_EQ(Lineas("DCompuesto", "9200"), QStringList{"ZHAR=1,75"});
    // The type was never set by the test: saving a new product that has lines stores it as R.
    EXPECT_EQ(Campo("ICompuesto", "9200", "Tipo"), "R");
}

TEST_F(Recetas, AceptarRevisaElCodigo)
{
    TFArtCompuesto f(nullptr);
    f.FormActivate();
    // Counted before anything is accepted, so the final check can tell that neither refused
    // attempt stored a product.
    const qint64 productos = Filas("ICompuesto");
    f.Plantilla->BitAgregaClick();
    f.Plantilla->BitAceptaClick();
    EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{"Debe ingresar un codigo para este producto. Verifique."});
    // A missing code ends the edit, unlike the duplicate code below, which keeps the screen in
    // edit mode so that the code can be corrected.
    EXPECT_FALSE(f.Plantilla->Editando());

    Articulo("ICompuesto", "9300", {{"Nombre", "EXISTE"}, {"Tipo", "R"}});
    Mensajes::LimpiaGuion();
    NuevoProducto(f, "9300", "OTRO");
    // The duplicate must be caught by accept itself, since no exit event of the code field has had
    // a chance to check it.
    f.Plantilla->BitAceptaClick();   // the code field was never left
    EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{"Codigo ya ingresado al archivo. Verifique."});
    EXPECT_TRUE(f.Plantilla->Editando());
    EXPECT_EQ(Campo("ICompuesto", "9300", "Nombre"), "EXISTE");
    // The one extra row is the 9300 that the test inserted itself.
    EXPECT_EQ(Filas("ICompuesto"), productos + 1);
}

TEST_F(Recetas, UnaLetraEnElCodigoSeRechazaAlTeclearlaConUnAviso)
{
    TFArtCompuesto f(nullptr);
    f.show();
    f.FormActivate();
    f.Plantilla->BitAgregaClick();
    f.EdCodigo->setFocus();
    Mensajes::LimpiaGuion();
    // Real key events are sent because the letters are refused as they are typed; setText, used by
    // the other tests, would not go through the keyboard handling.
    QTest::keyClicks(f.EdCodigo, "PLA004");
    EXPECT_EQ(f.EdCodigo->text(), "004");
    // One word for each letter refused, none for the digits.
    EXPECT_EQ(Mensajes::TextosMostrados(), QStringList(3, "El codigo del producto lleva solo digitos."));
    QTest::keyClicks(f.EdCodigo, "5");
    // The digit lands after those already there, so refusing letters neither clears the field nor
    // moves the cursor.
    EXPECT_EQ(f.EdCodigo->text(), "0045");
    EXPECT_EQ(Mensajes::TextosMostrados().size(), 3);
}

TEST_F(Recetas, UnaLineaBorradaSoloSaleAlAceptar)
{
    TFArtCompuesto f(nullptr);
    f.FormActivate();
    Dt1->TCompuesto.SetIndexFieldNames("Codigo");
    ASSERT_TRUE(Dt1->TCompuesto.FindKey({"400002"}));
    f.Plantilla->CargaEdit();
    f.Plantilla->BitModificaClick();
    ASSERT_EQ(f.Plantilla->ModeloLineas->rowCount(), 2);
    // Removes the line from the working copy only: the grid drops to one row while the stored
    // recipe still has two, and abandoning leaves it so.
    f.Plantilla->BitElim2Click();
    EXPECT_EQ(f.Plantilla->ModeloLineas->rowCount(), 1);
    EXPECT_EQ(Lineas("DCompuesto", "400002").size(), 2);
    f.Plantilla->BitAbandonaClick();
    EXPECT_EQ(Lineas("DCompuesto", "400002").size(), 2);

    // Saved, the line goes; a line another station stored meanwhile stays.
    TFArtCompuesto g(nullptr);
    g.FormActivate();
    Dt1->TCompuesto.SetIndexFieldNames("Codigo");
    ASSERT_TRUE(Dt1->TCompuesto.FindKey({"400002"}));
    g.Plantilla->CargaEdit();
    g.Plantilla->BitModificaClick();
    // BitElim2Click acts on the grid's current row, so the first one is selected explicitly.
    g.Plantilla->DBGridLineas->setCurrentIndex(g.Plantilla->ModeloLineas->index(0, 0));
    g.Plantilla->BitElim2Click();
    // Written straight to the table after the edit began, so the form's working copy knows nothing
    // of ART006. Accept must therefore delete just the line removed on screen; clearing the recipe
    // and writing the working copy back would lose this one.
    TTable d;
    AbreTabla(&d, "DCompuesto", PathDatos, 0);
    d.Insert();
    d.FieldByName("Codigo") = "400002";
    d.FieldByName("CodArt") = "ART006";
    d.FieldByName("Cantidad") = 5.0;
    d.Post();
    g.Plantilla->BitAceptaClick();
    EXPECT_EQ(Lineas("DCompuesto", "400002"), (QStringList{"ART005=300", "ART006=5"}));
}

TEST_F(Recetas, GrabarRenombraSusBotones)
{
    TFArtCompuesto f(nullptr);
    f.FormActivate();
    Dt1->TCompuesto.SetIndexFieldNames("Codigo");
    ASSERT_TRUE(Dt1->TCompuesto.FindKey({"400001"}));
    f.Plantilla->CargaEdit();
    f.Plantilla->BitModificaClick();
    f.EdNombre->setText("LOMO A LO POBRE XL");
    f.Plantilla->BitAceptaClick();
    // The messages are checked first, so a refused save fails here with its own text and not as a
    // puzzling name mismatch below.
    ASSERT_TRUE(Mensajes::TextosMostrados().isEmpty()) << Mensajes::TextosMostrados().join("|").toStdString();
    EXPECT_EQ(Campo("ICompuesto", "400001", "Nombre"), "LOMO A LO POBRE XL");
    // Buttons keep copies of the product name in Nombre and RegNombre, so a rename has to reach
    // both or the sales buttons would show the old one.
    CursorPropio b(PathDatos, "ArtPubs", "Codigo");
    ASSERT_TRUE(b.tabla.FindKey({"400001"}));
    EXPECT_EQ(b.tabla.FieldByName("Nombre").AsString(), "LOMO A LO POBRE XL");
    EXPECT_EQ(b.tabla.FieldByName("RegNombre").AsString(), "LOMO A LO POBRE XL");
    // Saving a rename must neither duplicate nor drop the recipe's four lines.
    EXPECT_EQ(Lineas("DCompuesto", "400001").size(), 4);
}

TEST_F(Recetas, ConRecetaAlternativaTodoVaALasTablasDos)
{
    // Switches the shared tables to the alternative set before the form is built. The check on
    // TableName ignores case and whatever follows the prefix, and stops the test if the switch did
    // not happen.
    CambiaTipoReceta("1");
    ASSERT_TRUE(Dt1->TCompuesto.TableName.toLower().startsWith("icompuesto2"));
    TTable botones;
    AbreTabla(&botones, "ArtPubs2", PathDatos, 0);
    botones.Insert();
    botones.FieldByName("Categoria") = "1";
    botones.FieldByName("Panel") = 99;
    // A button for this code exists before the product does, so saving a brand-new product must
    // also update it.
    botones.FieldByName("Codigo") = "9400";
    botones.FieldByName("Nombre") = "VIEJO";
    botones.Post();
    TFArtCompuesto f(nullptr);
    f.FormActivate();
    NuevoProducto(f, "9400", "SOPAIPILLA");
    GuionArticulo("ZHAR", "100");
    f.Plantilla->BitAgrega2Click();
    f.Plantilla->BitAceptaClick();
    EXPECT_EQ(Campo("ICompuesto2", "9400", "Nombre"), "SOPAIPILLA");
    // Campo answers "<no existe>" when the row is missing, which proves that the product did not
    // go to the normal table as well.
    EXPECT_EQ(Campo("ICompuesto", "9400", "Nombre"), "<no existe>");
    EXPECT_EQ(Lineas("DCompuesto2", "9400"), QStringList{"ZHAR=100"});
    EXPECT_TRUE(Lineas("DCompuesto", "9400").isEmpty());
    CursorPropio b(PathDatos, "ArtPubs2", "Codigo");
    ASSERT_TRUE(b.tabla.FindKey({"9400"}));
    EXPECT_EQ(b.tabla.FieldByName("RegNombre").AsString(), "SOPAIPILLA");
}

TEST_F(Recetas, UnProductoSinRecetaSigueSiendoP)
{
    TFArtCompuesto f(nullptr);
    f.FormActivate();
    Dt1->TCompuesto.SetIndexFieldNames("Codigo");
    ASSERT_TRUE(Dt1->TCompuesto.FindKey({"100001"}));
    Articulo("ICompuesto", "100001", {{"Tipo", "P"}});
    // Searches again because the row was changed after the first FindKey; CargaEdit must see the
    // type P just stored.
    ASSERT_TRUE(Dt1->TCompuesto.FindKey({"100001"}));
    f.Plantilla->CargaEdit();
    f.Plantilla->BitModificaClick();
    // In a price the point separates thousands, so this is stored as 2100. In a line quantity, as
    // in "1.5", it is a decimal point.
    f.EdPrecio[0]->setText("2.100");
    f.Plantilla->BitAceptaClick();
    // Saving must keep the type P and not turn the product into an R, as happens with a new
    // recipe.
    EXPECT_EQ(Campo("ICompuesto", "100001", "Tipo"), "P");
    EXPECT_EQ(Campo("ICompuesto", "100001", "Precio"), "2100");
}

TEST_F(Recetas, RutasHorasYColores)
{
    // The printer labels are read right after construction, without FormActivate, so the parameter
    // has to be stored before each form is built. An empty Impres3 gives a default label; index 2
    // is the third box because the array starts at 0.
    Dt1->TPGenerales.First();
    Dt1->TPGenerales.Edit();
    Dt1->TPGenerales.FieldByName("Impres3") = "";
    Dt1->TPGenerales.Post();
    {
        TFArtCompuesto f(nullptr);
        EXPECT_EQ(f.ChImpresora[2]->text(), "Cosina (2)");
    }
    Dt1->TPGenerales.Edit();
    Dt1->TPGenerales.FieldByName("Impres3") = "PARRILLA";
    Dt1->TPGenerales.Post();
    TFArtCompuesto f(nullptr);
    EXPECT_EQ(f.ChImpresora[2]->text(), "PARRILLA");
    f.FormActivate();
    NuevoProducto(f, "9500", "CHORIPAN");
    for (int i = 0; i < 7; ++i)
        f.ChImpresora[i]->setChecked(i == 2);

    f.ChActivaHpy->setChecked(true);
    f.ChActivaHora->setChecked(true);
    f.ChActivaHpyClick();
    f.EdHDesde->setText("18:00");
    f.EdHHasta->setText("17:00");
    // Leaving the end hour checks the range: 17:00 is before 18:00, so a message appears and the
    // end is raised to the start hour.
    f.EdHoraExit(f.EdHHasta);
    EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{"Hora inicial es mayor que la hora final. Verifique."});
    EXPECT_EQ(f.EdHHasta->text(), "18:00");
    // With the clock fixed at 14:35, leaving the start hour at 00:00 replaces it with the current
    // hour, minutes dropped: 14:00. That is still before 18:00, so the range stays valid and is
    // stored that way below.
    RelojVenta::FijaAhora([] { return QTime(14, 35); });
    f.EdHDesde->setText("00:00");
    f.EdHoraExit(f.EdHDesde);
    EXPECT_EQ(f.EdHDesde->text(), "14:00");

    f.ChColorTxt->setChecked(true);
    f.ChColorBtn->setChecked(true);
    // One call paints both text and button because both boxes are checked.
    f.PoneColor("Azul");
    EXPECT_EQ(f.StColorTxt->text(), "Azul");
    EXPECT_EQ(f.StColorBtn->text(), "Azul");
    f.Plantilla->BitAceptaClick();
    // Column names in the order of ChImpresora, so index 2 is Cocina2, the only route that may be
    // stored as 1.
    const char* const rutas[] = {"Meson", "Cocina", "Cocina2", "Cocina3", "Cocina4", "Cocina5", "Cocina6"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(Campo("ICompuesto", "9500", rutas[i]), i == 2 ? "1" : "0") << rutas[i];
    EXPECT_EQ(Campo("ICompuesto", "9500", "ColorTxt"), "Azul");
    EXPECT_EQ(Campo("ICompuesto", "9500", "ColorBtn"), "Azul");
    EXPECT_EQ(Campo("ICompuesto", "9500", "HDesde"), "14:00");
    EXPECT_EQ(Campo("ICompuesto", "9500", "HHasta"), "18:00");

    // Empty colours read and save as black text on the button face.
    Articulo("ICompuesto", "9501", {{"Nombre", "SIN COLOR"}, {"Tipo", "R"}, {"ColorTxt", ""}, {"ColorBtn", ""}});
    Dt1->TCompuesto.SetIndexFieldNames("Codigo");
    ASSERT_TRUE(Dt1->TCompuesto.FindKey({"9501"}));
    f.Plantilla->CargaEdit();
    EXPECT_EQ(f.StColorTxt->text(), "clBlack");
    EXPECT_EQ(f.StColorBtn->text(), "clBtnFace");
    // Modify and accept with no change in between: the defaults shown for the empty colours must
    // still be written to the table.
    f.Plantilla->BitModificaClick();
    f.Plantilla->BitAceptaClick();
    EXPECT_EQ(Campo("ICompuesto", "9501", "ColorTxt"), "clBlack");
    EXPECT_EQ(Campo("ICompuesto", "9501", "ColorBtn"), "clBtnFace");
}

TEST_F(Recetas, EliminarYUnaFallaAlGrabar)
{
    TFArtCompuesto f(nullptr);
    f.FormActivate();
    Dt1->TCompuesto.SetIndexFieldNames("Codigo");
    ASSERT_TRUE(Dt1->TCompuesto.FindKey({"400001"}));
    f.Plantilla->CargaEdit();
    f.Plantilla->BitModificaClick();
    f.EdNombre->setText("CAMBIADO");
    GuionArticulo("ZHAR", "10");
    f.Plantilla->BitAgrega2Click();
    // Makes inserts into DCompuesto fail, so the save breaks at the new flour line. The changed
    // name and the lines have to be undone together: the old name and the four original lines must
    // remain.
    ProvocaFalla(PathDatos, "falla_lineas", "DCompuesto", "INSERT");
    f.Plantilla->BitAceptaClick();
    // Lifted before any assertion, so an ASSERT that ends the test early does not leave the fault
    // in place.
    QuitaFalla(PathDatos, "falla_lineas", "DCompuesto");
    ASSERT_EQ(Mensajes::TextosMostrados().size(), 1);
    EXPECT_TRUE(Mensajes::TextosMostrados()[0].startsWith("No se pudo grabar"));
    EXPECT_EQ(Campo("ICompuesto", "400001", "Nombre"), "LOMO A LO POBRE");
    EXPECT_EQ(Lineas("DCompuesto", "400001").size(), 4);

    f.Plantilla->BitAbandonaClick();
    TFArtCompuesto g(nullptr);
    g.FormActivate();
    Dt1->TCompuesto.SetIndexFieldNames("Codigo");
    ASSERT_TRUE(Dt1->TCompuesto.FindKey({"400001"}));
    g.Plantilla->CargaEdit();
    // Forgets the failure message, so the list checked below holds only the question; the answer
    // is queued afterwards, before the question is asked.
    Mensajes::LimpiaGuion();
    Mensajes::EncolaRespuesta(Mensajes::Ok);
    g.Plantilla->BitEliminaClick();
    EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{"Elimina realmente este producto...?"});
    EXPECT_EQ(Campo("ICompuesto", "400001", "Nombre"), "<no existe>");
    // Deleting the product must take its recipe lines too, or they would be left without an owner.
    EXPECT_TRUE(Lineas("DCompuesto", "400001").isEmpty());
    // "No" deletes nothing.
    EXPECT_EQ(g.Plantilla->TabOrden->currentIndex(), 0);
    Dt1->TCompuesto.SetIndexFieldNames("Codigo");
    ASSERT_TRUE(Dt1->TCompuesto.FindKey({"400002"}));
    g.Plantilla->CargaEdit();
    Mensajes::EncolaRespuesta(Mensajes::No);
    g.Plantilla->BitEliminaClick();
    EXPECT_EQ(Campo("ICompuesto", "400002", "Nombre"), "POLLO ASADO CON ARROZ");
}

TEST_F(Recetas, LasAyudasDeRecetasYPlatos)
{
    Parametro22.clear();
    // The checks sit inside the script because they concern the dialog while it is open: the index
    // is Nombre so that typing searches by name, and must be Codigo again once it has closed.
    Formas::Guion<TFHelpRecetas>([](TFHelpRecetas& f) {
        EXPECT_EQ(f.windowTitle(), "Maestro de Recetas");
        EXPECT_EQ(Dt1->TSubCompuesto.IndexFieldNames(), "Nombre");
        Escribe(f.DbGrilla, "SAL");
        Tecla(f.DbGrilla, Qt::Key_Return);
    });
    MuestraForma<TFHelpRecetas>();
    EXPECT_EQ(CodigoHelp, "SUB001");
    EXPECT_EQ(CodigoPlato, "SUB001");
    // Parametro22 tells the caller how the lookup ended: "1" after a choice, "0" after leaving
    // through BitSalir.
    EXPECT_EQ(Parametro22, "1");
    EXPECT_EQ(Dt1->TSubCompuesto.IndexFieldNames(), "Codigo");

    Formas::Guion<TFHelpPlatosPrep>([](TFHelpPlatosPrep& f) {
        Escribe(f.DbGrilla, "POL");
        EXPECT_EQ(f.StNombre->text(), "POLLO ASADO CON ARROZ");
        // The price is padded on the left to ten characters, so the spaces are part of the
        // expected text.
        EXPECT_EQ(f.StPrecio->text(), "     9.900");
        f.BitSalir->click();
    });
    MuestraForma<TFHelpPlatosPrep>();
    // Leaving without a choice keeps the earlier code, so CodigoHelp alone does not prove that
    // something was chosen; Parametro22 has to be read as well.
    EXPECT_EQ(CodigoHelp, "SUB001");
    EXPECT_EQ(Parametro22, "0");

    // The choice dialog of a sub-recipe editor offers only articles.
    ModoLlamada = "S";
    TFSel_Prod_Receta s(nullptr);
    s.FormActivate();
    EXPECT_TRUE(s.BitMateriaPrima->isEnabled());
    EXPECT_FALSE(s.BitReceta->isEnabled());
}

}  // namespace
