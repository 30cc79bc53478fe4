/*
 * Drives the screens for sub-recipes and menus of the day through their handlers, then checks what
 * was stored and what the labels show. Both fixtures seed products in SetUp; a helper then queues
 * scripts for the dialogs opened while adding a line, which has to happen before the
 * BitAgrega2Click that opens them. BitAceptaClick records the header with its lines, and the tests
 * read the tables back through cursors of their own. Dt1's tables are shared with the screens, so
 * index and row are set just before use.
 */
#include "inventory/ayudarecetas.h"
#include "inventory/modeloarticulos.h"
#include "inventory/plantillareceta.h"
#include "inventory/tfartsubcompuesto.h"
#include "inventory/tfhelparticulos.h"
#include "inventory/tfmntmenudia.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "prueba_inventario.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {

class SubRecetas : public PruebaInventario {
protected:
    void SetUp() override
    {
        PruebaInventario::SetUp();
        Articulo("ZHAR", {{"Nombre", "HARINA"}, {"FactorCnv", 1000}, {"UniCmpaIdx", 1}, {"UniVtaIdx", 2},
                          {"CostoAct", 1000}, {"Activo", "1"}});
    }

    static QStringList Lineas(const QString& codigo)
    {
        // The index leads with Codigo, so a range on the code alone takes in the lines of that
        // sub-recipe, ordered by article. A line reads like "ZHAR=1,75 Unidad"; a code without
        // lines gives an empty list.
        CursorPropio l(PathDatos, "DSubCompuesto", "Codigo;CodArt");
        l.tabla.SetRange({codigo});
        QStringList r;
        for (l.tabla.First(); !l.tabla.Eof(); l.tabla.Next())
            r << l.tabla.FieldByName("CodArt").AsString() + "=" + l.tabla.FieldByName("Cantidad").AsString() + " " +
                     l.tabla.FieldByName("Unidad").AsString();
        return r;
    }

    // "Agrega" of the lines: only articles are offered; the article and quantity given.
    static void GuionArticulo(const QString& codigo, const QString& cantidad)
    {
        // The three scripts answer the dialogs of one addition: kind of product, article lookup
        // and quantity. They are queued again for a second line.
        Formas::Guion<TFSel_Prod_Receta>([](TFSel_Prod_Receta& f) {
            EXPECT_TRUE(f.BitMateriaPrima->isEnabled());
            EXPECT_FALSE(f.BitReceta->isEnabled());
            f.BitMateriaPrima->click();
        });
        Formas::Guion<TFHelpArticulos>([codigo](TFHelpArticulos& f) {
            // FindKey compares against the current index, so Codigo is selected first.
            // MuestraActual then brings the lookup's model to the row found, before the OK click
            // takes it.
            Dt1->TInventario.SetIndexFieldNames("Codigo");
            ASSERT_TRUE(Dt1->TInventario.FindKey({codigo}));
            f.Modelo->MuestraActual();
            f.BitOk->click();
        });
        Formas::Guion<TFAgregaProducto>([cantidad](TFAgregaProducto& f) {
            f.EdCantidad->setText(cantidad);
            f.BitOk->click();
        });
    }
};

TEST_F(SubRecetas, UnaSubRecetaNuevaConSusArticulos)
{
    TFArtSubCompuesto f(nullptr);
    f.FormActivate();
    f.Plantilla->BitAgregaClick();
    f.EdCodigo->setText("SALSA1");
    f.Plantilla->EdCodigoExit();
    EXPECT_EQ(f.EdCodigo->text(), "SALSA1");
    f.EdNombre->setText("SALSA BLANCA");
    f.EdRubro->clear();
    f.EdFamilia->clear();
    GuionArticulo("ZHAR", "1.5");
    f.Plantilla->BitAgrega2Click();
    // The same flour again, now with a decimal comma: 1.5 + 0,25 adds up to 1,75 in the existing
    // row instead of making a second one, so both separators have to be read as decimals.
    GuionArticulo("ZHAR", "0,25");
    f.Plantilla->BitAgrega2Click();
    EXPECT_EQ(f.Plantilla->ModeloLineas->rowCount(), 1);
    f.Plantilla->BitAceptaClick();
    EXPECT_TRUE(Mensajes::TextosMostrados().isEmpty()) << Mensajes::TextosMostrados().join("|").toStdString();
    EXPECT_EQ(Campo("ISubCompuesto", "SALSA1", "Nombre"), "SALSA BLANCA");
    EXPECT_EQ(Campo("ISubCompuesto", "SALSA1", "Tipo"), "R");
    EXPECT_EQ(Campo("ISubCompuesto", "SALSA1", "Rubro"), "");
    EXPECT_EQ(Campo("ISubCompuesto", "SALSA1", "Familia"), "");
    // The unit is the one the picker returned.
    EXPECT_EQ(Lineas("SALSA1"), QStringList{"ZHAR=1,75 Unidad"});
}

TEST_F(SubRecetas, ElCostoDeLasLineasSeMuestraAlCargar)
{
    // A factor of 1 makes the unit cost equal to CostoAct. The fractions matter: 1234,4 + 10,2 =
    // 1244,6 shows as 1.245, while rounding line by line would give 1234 + 10 = 1.244.
    Articulo("ZC1", {{"Nombre", "UNO"}, {"FactorCnv", 1}, {"CostoAct", 1234.4}, {"Activo", "1"}});
    Articulo("ZC2", {{"Nombre", "DOS"}, {"FactorCnv", 1}, {"CostoAct", 10.2}, {"Activo", "1"}});
    Articulo("ISubCompuesto", "ZSUB", {{"Nombre", "BASE"}, {"Tipo", "R"}});
    for (const char* art : {"ZC1", "ZC2"}) {
        TTable d;
        AbreTabla(&d, "DSubCompuesto", PathDatos, 0);
        d.Insert();
        d.FieldByName("Codigo") = "ZSUB";
        d.FieldByName("CodArt") = art;
        d.FieldByName("Cantidad") = 1.0;
        d.Post();
    }
    TFArtSubCompuesto f(nullptr);
    f.FormActivate();
    Dt1->TSubCompuesto.SetIndexFieldNames("Codigo");
    // CargaEdit loads the row on which the shared table stands, so the key has to be found before
    // it runs.
    ASSERT_TRUE(Dt1->TSubCompuesto.FindKey({"ZSUB"}));
    f.Plantilla->CargaEdit();
    EXPECT_EQ(f.StCosto->text(), "1.245");

    // An unknown family is refused; deleting takes every line along.
    f.Plantilla->BitModificaClick();
    f.EdFamilia->setText("99");
    f.EdFamiliaExit();
    EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{"Familia no existe en archivo de Familias. Verifique."});
    // A blank family is accepted, so clearing the refused 99 lets the modification be closed
    // before the deletion.
    f.EdFamilia->clear();
    f.Plantilla->BitAceptaClick();
    // The deletion asks for confirmation, so the answer has to be waiting before the click.
    Mensajes::EncolaRespuesta(Mensajes::Ok);
    f.Plantilla->BitEliminaClick();
    EXPECT_EQ(Campo("ISubCompuesto", "ZSUB", "Nombre"), "<no existe>");
    EXPECT_TRUE(Lineas("ZSUB").isEmpty());
}

// ---- menus of the day ----------------------------------------------------------

class Menus : public PruebaInventario {
protected:
    void SetUp() override
    {
        PruebaInventario::SetUp();
        nDecimales = 1;
        // These prices give the menu values below: one of each is 3000 + 1500 = 4500, and a second
        // ZP2 makes it 6000.
        Articulo("ICompuesto", "ZP1", {{"Nombre", "CAZUELA"}, {"Tipo", "R"}, {"Precio", 3000}});
        Articulo("ICompuesto", "ZP2", {{"Nombre", "JUGO"}, {"Tipo", "R"}, {"Precio", 1500}});
    }

    // "Buscar" of the lines: a sale product and a quantity.
    static void GuionProducto(const QString& codigo, const QString& cantidad)
    {
        Formas::Guion<TFHelpPlatosPrep>([codigo](TFHelpPlatosPrep& f) {
            EXPECT_EQ(Parametro2, "Compras");
            Dt1->TCompuesto.SetIndexFieldNames("Codigo");
            ASSERT_TRUE(Dt1->TCompuesto.FindKey({codigo}));
            f.Modelo->MuestraActual();
            f.BitOk->click();
        });
        Formas::Guion<TFAgregaProducto>([cantidad](TFAgregaProducto& f) {
            f.EdCantidad->setText(cantidad);
            f.BitOk->click();
        });
    }

    static QString Linea(const QString& menu, const QString& art, const char* campo)
    {
        CursorPropio l(PathDatos, "DetMenuDia", "Codigo;CodArt");
        // A missing line gives a marker text, so it can't be confused with a field that is there
        // but empty.
        return l.tabla.FindKey({menu, art}) ? l.tabla.FieldByName(campo).AsString() : QStringLiteral("<no existe>");
    }
};

TEST_F(Menus, ValorMargenRutasYMarcaDeImpresion)
{
    TFMntMenuDia f(nullptr);
    f.FormActivate();
    f.Plantilla->BitAgregaClick();
    f.EdCodigo->setText("M01");
    f.EdNombre->setText("MENU EJECUTIVO");
    f.EdPrecio->setText("4000");
    // Ticks boxes 5 and 6 and clears the other five. The index is also the number in the stored
    // field: box 5 goes to Cocina5.
    for (int i = 0; i < 7; ++i)
        f.ChImpresora[i]->setChecked(i >= 5);
    GuionProducto("ZP1", "1");
    f.Plantilla->BitAgrega2Click();
    GuionProducto("ZP2", "1");
    f.Plantilla->BitAgrega2Click();
    // ZP2 for the second time: the quantities join in one row as 1 + 1 = 2, and the value becomes
    // 3000 + 2 x 1500 = 6000.
    GuionProducto("ZP2", "1");
    f.Plantilla->BitAgrega2Click();
    EXPECT_EQ(f.Plantilla->ModeloLineas->rowCount(), 2);
    f.Plantilla->BitAceptaClick();
    ASSERT_TRUE(Mensajes::TextosMostrados().isEmpty()) << Mensajes::TextosMostrados().join("|").toStdString();
    EXPECT_EQ(Linea("M01", "ZP2", "Cantidad"), "2");
    EXPECT_EQ(Linea("M01", "ZP2", "Imprime"), "1");
    EXPECT_EQ(Campo("IMenuDia", "M01", "Cocina5"), "1");
    EXPECT_EQ(Campo("IMenuDia", "M01", "Cocina6"), "1");
    EXPECT_EQ(Campo("IMenuDia", "M01", "Cocina4"), "0");
    EXPECT_EQ(f.StCosto->text(), "6.000");

    // One of each: value 4.500 against the price of 4.000.
    f.Plantilla->BitModificaClick();
    // Row 1 is ZP2. It is removed before being added again with 1, because adding to the existing
    // row would sum to 3.
    f.Plantilla->DBGridLineas->setCurrentIndex(f.Plantilla->ModeloLineas->index(1, 0));
    f.Plantilla->BitElim2Click();
    GuionProducto("ZP2", "1");
    f.Plantilla->BitAgrega2Click();
    f.ChImpresora[5]->setChecked(false);
    f.Plantilla->BitAceptaClick();
    EXPECT_EQ(f.StCosto->text(), "4.500");
    // The margin is price less value, 4000 - 4500 = -500, and the percentage is taken on the
    // price: -500 / 4000 = -12,5 %. On the value it would be -11,1 %.
    EXPECT_EQ(f.StMargen->text(), "-500  (-12,5%)");
    EXPECT_EQ(Campo("IMenuDia", "M01", "Cocina5"), "0");
    EXPECT_EQ(Campo("IMenuDia", "M01", "Cocina6"), "1");

    // A click on a line while modifying switches its print flag.
    f.Plantilla->BitModificaClick();
    // The click handler works on the grid's current row, so ZP1 is made current first. The
    // switched flag reaches the table with BitAceptaClick.
    f.Plantilla->DBGridLineas->setCurrentIndex(f.Plantilla->ModeloLineas->index(0, 0));
    f.Plantilla->DBGridLineasClick();
    f.Plantilla->BitAceptaClick();
    EXPECT_EQ(Linea("M01", "ZP1", "Imprime"), "0");

    // A new menu keeps the routing of the one shown; a price of 0 gives 0 %.
    f.Plantilla->BitAgregaClick();
    EXPECT_TRUE(f.ChImpresora[6]->isChecked());
    f.EdCodigo->setText("M02");
    f.EdNombre->setText("MENU SIN PRECIO");
    GuionProducto("ZP1", "1");
    f.Plantilla->BitAgrega2Click();
    f.Plantilla->BitAceptaClick();
    EXPECT_EQ(Campo("IMenuDia", "M02", "Cocina6"), "1");
    // 0 - 3000 = -3000. With no price to divide by, the percentage is given as 0,0.
    EXPECT_EQ(f.StMargen->text(), "-3.000  (0,0%)");
}

}  // namespace
