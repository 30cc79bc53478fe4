/*
 * Drives the room maintenance screen as a user would and checks both what it shows and what
 * reaches the data folder. The screen tests build a TFMntBodegas, run FormActivate, call the
 * button handlers directly and read the result back through the fixture's helpers. A room is a row
 * in Bodega plus, for a new one, an item table named after its code, so several tests check the
 * two together. The last test needs no screen: it covers how a typed code becomes a stored code
 * and then a table name.
 */
#include "core/catalogo.h"
#include "core/tfeliminareg.h"
#include "inventory/articulos.h"
#include "inventory/tfmntbodegas.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "platform/modelotabla.h"
#include "prueba_inventario.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {

class Bodegas : public PruebaInventario {
protected:
    // Gives "<no existe>" when no row has that code, so it serves to check absence as well as the
    // name.
    static QString NombreBodega(const QString& codigo) { return Campo("Bodega", codigo, "Nombre"); }

    // Adds a room through the screen as a user does.
    static void Agrega(TFMntBodegas& f, const QString& codigo, const QString& nombre, const QString& encargado = {})
    {
        // Follows the order in which a user meets the fields. The result of EdCodigoExit is
        // dropped, so a caller learns of a rejected code from Mensajes or from Editando().
        f.BitAgregaClick();
        f.EdCodigo->setText(codigo);
        f.EdCodigoExit();
        f.EdNombre->setText(nombre);
        // The person in charge is stored in the Direccion column of Bodega.
        f.EdDireccion->setText(encargado);
        f.BitAceptaClick();
    }

    // Stands the list on a room.
    static void Elige(TFMntBodegas& f, const QString& codigo)
    {
        // Compares with the stored code, so callers pass "7" and not "007".
        for (int r = 0; r < f.Modelo->rowCount(); ++r)
            if (f.Modelo->index(r, 0).data().toString() == codigo) {
                // Moves the model's row and the grid's current index together, so a handler finds
                // the same room whichever of them it reads.
                f.Modelo->IrAFila(r);
                f.DBGrid1->setCurrentIndex(f.Modelo->index(r, 0));
                return;
            }
        // A fatal failure returns from this helper only; the calling test goes on with the
        // selection it had.
        FAIL() << codigo.toStdString();
    }
};

TEST_F(Bodegas, LasBodegasFijasVuelvenAlAbrirLaPantalla)
{
    // FindKey searches the current index, so Codigo must be selected before looking up "1".
    Dt1->TBodegas.SetIndexFieldNames("Codigo");
    ASSERT_TRUE(Dt1->TBodegas.FindKey({"1"}));
    Dt1->TBodegas.Delete();
    ASSERT_EQ(NombreBodega("1"), "<no existe>");
    TFMntBodegas f(nullptr);
    // Building the form is enough to bring the room back: FormActivate has not run yet.
    EXPECT_EQ(NombreBodega("1"), "COCINA");
    f.FormActivate();
    EXPECT_EQ(f.Modelo->rowCount(), 3);
    EXPECT_EQ(f.StNombre->text(), "MAT./PRIMAS");
}

TEST_F(Bodegas, UnaBodegaNuevaTraeSuTablaDeArticulos)
{
    TFMntBodegas f(nullptr);
    f.FormActivate();
    Agrega(f, "007", "CAMARA FRIA", "PEDRO");
    EXPECT_TRUE(Mensajes::TextosMostrados().isEmpty()) << Mensajes::TextosMostrados().join("|").toStdString();
    EXPECT_FALSE(f.Editando());
    // The typed "007" is stored as "7", and the table name pads it to three digits again, giving
    // BOD007.
    EXPECT_EQ(NombreBodega("7"), "CAMARA FRIA");
    EXPECT_EQ(Campo("Bodega", "7", "Direccion"), "PEDRO");
    EXPECT_EQ(NombreBodega("007"), "<no existe>");
    EXPECT_EQ(f.StCodigo->text(), "7");

    ASSERT_TRUE(ExisteTabla("BOD007"));
    const QVector<TFieldDef> campos = CamposDeTabla(PathDatos, "BOD007");
    ASSERT_EQ(campos.size(), 30);
    const char* const esperados[] = {"Codigo",    "Nombre",     "Rubro",     "Familia",  "Nombre2",   "CostoAct",
                                     "CostoPro",  "CostoAnt",   "ExistAnt",  "ExistAct", "ExistMin",  "ExistMax",
                                     "UniCmpaIdx", "UniVetaIdx", "FactorCnv", "EquivUni", "EquivDet",  "Unidad",
                                     "Iva",       "Ila",        "LLevaIla",  "ExentoIva", "Campo2",   "Activo",
                                     "InvValoriz", "CantUnidad", "TipoImpto", "FecVcto", "AvisoVcto", "FecUpd"};
    // Compares position by position, ignoring case, so the order of the columns matters too. The
    // size assertion above keeps campos[i] within range.
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(campos[i].nombre.toLower(), QString::fromLatin1(esperados[i]).toLower()) << i;
    EXPECT_EQ(LlaveDeTabla(PathDatos, "BOD007"), QStringList{"Codigo"});
}

TEST_F(Bodegas, CodigosRechazados)
{
    TFMntBodegas f(nullptr);
    f.FormActivate();
    struct Caso {
        const char* codigo;
        const char* mensaje;
    } casos[] = {{"1", "Codigo ya ingresado al archivo. Verifique."},
                 {"", "Debe ingresar codigo de Departamento. Verifique."},
                 {"1007", "Codigo de Bodega debe estar entre 0 y 999. Verifique."}};
    for (const Caso& c : casos) {
        // Drops the messages of the preceding case, so that value(0) is the first one of this
        // case.
        Mensajes::LimpiaGuion();
        f.BitAgregaClick();
        // EdCodigoExit is not called here, so the rejection has to come from BitAceptaClick
        // itself.
        f.EdCodigo->setText(c.codigo);
        f.EdNombre->setText("OTRA");
        f.BitAceptaClick();
        EXPECT_EQ(Mensajes::TextosMostrados().value(0), c.mensaje) << c.codigo;
        EXPECT_EQ(Mensajes::Mostrados().value(0).icono, Mensajes::Icono::Error) << c.codigo;
        EXPECT_TRUE(f.Editando()) << c.codigo;
    }
    EXPECT_EQ(Filas("Bodega"), 3);
    EXPECT_EQ(NombreBodega("1"), "COCINA");
    // 1007 ends in 007, so a code cut to its last three digits would have created this table.
    EXPECT_FALSE(ExisteTabla("BOD007"));
    // Leaving the code says it at once.
    Mensajes::LimpiaGuion();
    // "02" becomes "2", which a fixed room already holds, so a leading zero does not get round the
    // duplicate check.
    f.EdCodigo->setText("02");
    EXPECT_FALSE(f.EdCodigoExit());
    EXPECT_EQ(f.EdCodigo->text(), "2");
    EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{"Codigo ya ingresado al archivo. Verifique."});
}

TEST_F(Bodegas, LasFijasNoSeEliminanYUnaBorradaDejaSuTabla)
{
    TFMntBodegas f(nullptr);
    f.FormActivate();
    Agrega(f, "7", "CAMARA FRIA");
    Elige(f, "2");
    f.BitEliminaClick();
    EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{"Registro de sistema, no podra ser eliminado. Verifique."});
    EXPECT_EQ(NombreBodega("2"), "BAR");
    // The refusal comes before the confirmation form is even shown.
    EXPECT_TRUE(Formas::FormasMostradas().isEmpty());

    Elige(f, "7");
    // The script plays the user inside the confirmation form, so it has to be in place before the
    // click that opens it.
    Formas::Guion<TFEliminaReg>([](TFEliminaReg& e) {
        EXPECT_EQ(e.Label3->text(), "7 - CAMARA FRIA");
        e.BntElimina->click();
    });
    f.BitEliminaClick();
    EXPECT_EQ(NombreBodega("7"), "<no existe>");
    // Deleting a room removes its row but leaves its item table in the data folder.
    EXPECT_TRUE(ExisteTabla("BOD007"));
    EXPECT_EQ(f.Modelo->rowCount(), 3);
}

TEST_F(Bodegas, ModificarCambiaNombreYEncargado)
{
    TFMntBodegas f(nullptr);
    f.FormActivate();
    Elige(f, "1");
    f.BitModificaClick();
    // The code is the row's key, so a change may touch the other fields only.
    EXPECT_TRUE(f.EdCodigo->isReadOnly());
    EXPECT_EQ(f.EdNombre->text(), "COCINA");
    f.EdNombre->setText("COCINA CALIENTE");
    f.EdDireccion->setText("JUANA");
    f.BitAceptaClick();
    EXPECT_EQ(NombreBodega("1"), "COCINA CALIENTE");
    EXPECT_EQ(Campo("Bodega", "1", "Direccion"), "JUANA");
    EXPECT_EQ(Filas("Bodega"), 3);
}

TEST_F(Bodegas, LaBusquedaPorNombreVaAlMasCercano)
{
    TFMntBodegas f(nullptr);
    f.FormActivate();
    // Entering the search box enables the button and orders the table by Nombre, which a
    // nearest-name search depends on.
    f.EdBuscaClick();
    EXPECT_TRUE(f.BitBuscar->isEnabled());
    EXPECT_EQ(Dt1->TBodegas.IndexFieldNames(), "Nombre");
    f.EdBusca->setText("CO");
    f.BitBuscarClick();
    // No room is called "CO": in name order it falls after BAR, and the next name is COCINA.
    EXPECT_EQ(f.StNombre->text(), "COCINA");
    EXPECT_FALSE(f.BitBuscar->isEnabled());
}

TEST_F(Bodegas, UnaFallaEntreLaFilaYLaTablaNoDejaNinguna)
{
    // Something already named BOD008 in the data folder (an index) makes the
    // item table fail after the Bodega row was written.
    CarpetaDatos& base = CarpetaDatos::De(PathDatos);
    // The index belongs to an unrelated table; only its name gets in the way of the new item
    // table.
    base.Ejecuta("CREATE INDEX " + base.Cita("BOD008") + " ON " + base.Cita("Rubros") + " (" + base.Cita("Nombre") +
                 ")");
    TFMntBodegas f(nullptr);
    f.FormActivate();
    Agrega(f, "8", "TERRAZA");
    ASSERT_EQ(Mensajes::TextosMostrados().size(), 1);
    EXPECT_TRUE(Mensajes::TextosMostrados()[0].startsWith("La Bodega no fue grabada:"))
        << Mensajes::TextosMostrados()[0].toStdString();
    EXPECT_TRUE(f.Editando());
    // The row was written first, yet it is gone as well: row and table are kept or undone
    // together.
    EXPECT_EQ(NombreBodega("8"), "<no existe>");
    EXPECT_FALSE(ExisteTabla("BOD008"));
    EXPECT_EQ(f.Modelo->rowCount(), 3);

    // Once the way is clear the same room goes in whole.
    base.Ejecuta("DROP INDEX " + base.Cita("BOD008"));
    Mensajes::LimpiaGuion();
    // The screen stayed in edit mode with the typed values, so accepting again is enough to retry.
    f.BitAceptaClick();
    EXPECT_TRUE(Mensajes::TextosMostrados().isEmpty()) << Mensajes::TextosMostrados().join("|").toStdString();
    EXPECT_EQ(NombreBodega("8"), "TERRAZA");
    EXPECT_TRUE(ExisteTabla("BOD008"));
}

TEST_F(Bodegas, TablaDeCadaBodega)
{
    // Each case goes from typed text to stored code to table. "B-3" loses its letter and dash,
    // giving "3" and BOD003; "1007" stays as it is but gets no table, as it exceeds 999.
    struct Caso {
        const char* texto;
        const char* codigo;
        const char* tabla;
    } casos[] = {{"0", "0", "Inventario"},  {"1", "1", "InventCocina"}, {"2", "2", "InventBar"},
                 {"007", "7", "BOD007"},    {"15", "15", "BOD015"},     {"999", "999", "BOD999"},
                 {"1007", "1007", ""},      {"000", "0", "Inventario"}, {"B-3", "3", "BOD003"},
                 {"", "", ""}};
    for (const Caso& c : casos) {
        EXPECT_EQ(NormalizaCodigoBodega(c.texto), c.codigo) << c.texto;
        EXPECT_EQ(TablaBodega(NormalizaCodigoBodega(c.texto)), c.tabla) << c.texto;
    }
    // TablaBodega expects a code already normalized: the raw "007" yields an empty name, not
    // BOD007.
    EXPECT_EQ(TablaBodega("007"), "");
}

}  // namespace
