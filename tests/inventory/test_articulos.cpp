/*
 * Exercises the article master list, the article editor and the article lookup against the test
 * data folder. The screens share state outside themselves: ModoEdicion and CodigoEdicion tell the
 * editor what to open, Parametro2 tells the lookup which stock to list, and CodigoHelp, NombreHelp
 * and Parametro22 carry its answer back. They also share the table Dt1->TInventario with its index
 * and position, so several tests check how it is left. Forms opened modally are driven by a script
 * queued before the call that opens them; others are built directly and their handlers called by
 * hand.
 */
#include "core/comandos.h"
#include "core/catalogo.h"
#include "core/comandosmenu.h"
#include "core/inventario_receta.h"
#include "core/texto.h"
#include "core/tfeliminareg.h"
#include "inventory/articulos.h"
#include "inventory/modeloarticulos.h"
#include "inventory/tfcapinventario.h"
#include "inventory/tfhelparticulos.h"
#include "inventory/tfmntinventario.h"
#include "platform/colores.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "prueba_inventario.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>

namespace {

// Pisco: bought by the bottle, sold by the 30 portions of one.
const QVariantMap kPisco{{"Nombre", "PISCO"}, {"FactorCnv", 30}, {"UniCmpaIdx", 3}, {"UniVtaIdx", 13},
                         {"Activo", "1"},     {"CostoAct", 6000}};

// Expiry dates are reckoned from today, so the cases do not grow old. A negative n gives a date
// already past.
QString Dias(int n)
{
    return EscribeFechaCorta(QDate::currentDate().addDays(n));
}

// The grid row of an article code; -1 when it is not listed.
int FilaDe(const ModeloArticulos& m, const QString& codigo)
{
    for (int r = 0; r < m.rowCount(); ++r)
        if (m.index(r, 0).data().toString() == codigo)
            return r;
    return -1;
}

// Reads the current row of the grid itself, so a search is checked by where the cursor landed.
// Column 1 is the name and column 0 the code.
QString Actual(QTableView* grilla, int columna = 1)
{
    return grilla->model()->index(grilla->currentIndex().row(), columna).data().toString();
}

using MaestroArticulos = PruebaInventario;

TEST_F(MaestroArticulos, LaExistenciaSeLeeEnUnidadesDeCompraYDeVenta)
{
    // With 30 portions to the bottle, 45 reads as 1 bottle and 15 over. A part that comes to zero
    // is left out, as in 60 and 10, and a negative stock reads the same as none.
    struct Caso {
        double equiv;
        const char* texto;
    } casos[] = {{45, "1 Botella, 15 Porcion"}, {60, "2 Botella"}, {10, "10 Porcion"}, {0, "** Sin Stock"},
                 {-4, "** Sin Stock"}};
    for (const Caso& c : casos) {
        QVariantMap v = kPisco;
        v["EquivDet"] = c.equiv;
        Articulo("PIS01", v);
        TFMntInventario f(nullptr);
        f.FormActivate();
        const int fila = FilaDe(*f.Modelo, "PIS01");
        ASSERT_GE(fila, 0);
        // The list adds twelve blanks after the stock text; TextoStock itself, checked below, adds
        // none.
        EXPECT_EQ(f.Modelo->index(fila, 2).data().toString(), QString::fromUtf8(c.texto) + QString(12, ' '))
            << c.equiv;
    }
    // A stock room's table names the sale unit UniVetaIdx.
    Articulo("InventCocina", "PIS01", {{"Nombre", "PISCO"}, {"FactorCnv", 30}, {"UniCmpaIdx", 3}, {"UniVetaIdx", 13},
                                       {"EquivDet", 45}});
    TTable cocina;
    AbreTabla(&cocina, "InventCocina", PathDatos, 0);
    // FindKey also places the table on the record, which is the one TextoStock reads.
    ASSERT_TRUE(cocina.FindKey({"PIS01"}));
    EXPECT_EQ(TextoStock(cocina), "1 Botella, 15 Porcion");
}

TEST_F(MaestroArticulos, ColoresDeLaLista)
{
    // Font and background are separate answers, and -1 means no colour of its own. Below the
    // minimum is strict: 3 against 5 is coloured, 5 against 5 is not. The expiry colour needs
    // ActivaVencto on and a date within the notice days, 3 against 5 but not 30, and a date
    // already past counts too.
    struct Caso {
        const char* nombre;
        QVariantMap campos;
        int fuente, fondo;
    } casos[] = {
        {"bajo el minimo", {{"EquivDet", 3}, {"ExistMin", 5}}, kColorBajoMinimo, -1},
        {"en el minimo", {{"EquivDet", 5}, {"ExistMin", 5}}, -1, -1},
        {"inactivo", {{"Activo", "0"}}, kColorInactivo, -1},
        {"sin marca de activo", {{"Activo", ""}}, kColorInactivo, -1},
        {"vence pronto", {{"ActivaVencto", "1"}, {"FecVcto", Dias(3)}, {"AvisoVcto", "5"}}, -1, kColorVencimiento},
        {"vencido", {{"ActivaVencto", "1"}, {"FecVcto", Dias(-2)}, {"AvisoVcto", "5"}}, -1, kColorVencimiento},
        {"vence lejos", {{"ActivaVencto", "1"}, {"FecVcto", Dias(30)}, {"AvisoVcto", "5"}}, -1, -1},
        {"aviso apagado", {{"ActivaVencto", "0"}, {"FecVcto", Dias(3)}, {"AvisoVcto", "5"}}, -1, -1},
    };
    for (const Caso& c : casos) {
        QVariantMap v = kPisco;
        // Every case rewrites the same article, so stock, minimum and expiry switch go back to
        // values that give no colour before the case adds its own. A FecVcto kept from an earlier
        // case has no effect while ActivaVencto is 0.
        v["EquivDet"] = 100;
        v["ExistMin"] = 0;
        v["ActivaVencto"] = "0";
        for (auto it = c.campos.cbegin(); it != c.campos.cend(); ++it)
            v[it.key()] = it.value();
        Articulo("PIS01", v);
        TFMntInventario f(nullptr);
        f.FormActivate();
        const int fila = FilaDe(*f.Modelo, "PIS01");
        ASSERT_GE(fila, 0);
        EXPECT_EQ(f.Modelo->ColorFuente(fila), c.fuente) << c.nombre;
        EXPECT_EQ(f.Modelo->ColorFondo(fila), c.fondo) << c.nombre;
        // What the grid paints.
        const QVariant pintado = f.Modelo->index(fila, 1).data(Qt::ForegroundRole);
        // Without a font colour the model returns an invalid variant, which leaves Qt to paint the
        // text in its default colour.
        EXPECT_EQ(pintado.isValid(), c.fuente >= 0) << c.nombre;
        if (c.fuente >= 0) {
            EXPECT_EQ(pintado.value<QColor>(), ColorBgr(c.fuente)) << c.nombre;
        }
    }
}

TEST_F(MaestroArticulos, LasTeclasBuscanEnElOrdenElegido)
{
    Articulo("ZP1", {{"Nombre", "PIMIENTA"}, {"Activo", "1"}});
    Articulo("ZP2", {{"Nombre", "PISCO"}, {"Activo", "1"}});
    TFMntInventario f(nullptr);
    f.FormActivate();
    EXPECT_EQ(Dt1->TInventario.IndexFieldNames(), "Nombre");
    EXPECT_EQ(f.LbBusca->text(), "Nombre:");
    // Each key narrows the search to the first name that starts with the text so far: "PI" stops
    // at PIMIENTA, which sorts before PISCO.
    Escribe(f.DBGrid1, "PI");
    EXPECT_EQ(f.EdBusca->text(), "PI");
    EXPECT_EQ(Dt1->TInventario.FieldByName("Codigo").AsString(), "ZP1");
    EXPECT_EQ(Actual(f.DBGrid1), "PIMIENTA");
    EXPECT_EQ(f.StNombre->text(), "PIMIENTA");
    // Backspace shortens the text but does not search again. A new search for "P" would leave
    // PIMIENTA for PAPAS, an earlier name in the test data. The next letter searches with the
    // whole text, "PO", and finds POLLO.
    Tecla(f.DBGrid1, Qt::Key_Backspace);
    EXPECT_EQ(f.EdBusca->text(), "P");
    EXPECT_EQ(Actual(f.DBGrid1), "PIMIENTA");
    Escribe(f.DBGrid1, "O");
    EXPECT_EQ(Actual(f.DBGrid1), "POLLO");

    // By code the same keys search the code.
    f.TabOrden->setCurrentIndex(0);
    EXPECT_EQ(Dt1->TInventario.IndexFieldNames(), "Codigo");
    EXPECT_EQ(f.LbBusca->text(), "Codigo:");
    f.EdBuscaClick();
    Escribe(f.DBGrid1, "100002");
    EXPECT_EQ(Actual(f.DBGrid1, 0), "100002");
    EXPECT_EQ(f.StNombre->text(), "CERVEZA 330CC");
}

TEST_F(MaestroArticulos, LaFichaMuestraElArticuloActual)
{
    QVariantMap v = kPisco;
    v["EquivDet"] = 45;
    v["Rubro"] = "02";
    v["Familia"] = "02";
    v["ExentoIva"] = "1";
    v["MntConsigna"] = 1;
    Articulo("PIS01", v);
    TFMntInventario f(nullptr);
    f.FormActivate();
    // Moving the row and refreshing the detail are two steps here; the labels are read after the
    // second. The codes are shown as names, rubro 02 as BEBIDAS and room 1 as COCINA.
    f.Modelo->IrAFila(FilaDe(*f.Modelo, "PIS01"));
    f.RefrescaDetalle();
    EXPECT_EQ(f.StCodigo->text(), "PIS01");
    EXPECT_EQ(f.StRubro->text(), "BEBIDAS");
    EXPECT_EQ(f.StFamilia->text(), "BAR");
    EXPECT_EQ(f.StExistencias->text(), "1 Botella, 15 Porcion");
    EXPECT_EQ(f.StIva->text(), "*Exento*");
    EXPECT_EQ(f.StUniCompra->text(), "Botella");
    EXPECT_EQ(f.StUniVenta->text(), "Porcion");
    EXPECT_EQ(f.StBodega->text(), "COCINA");
    EXPECT_EQ(f.StCostoAct->text(), "6.000");

    // The record changes while the form is open, and RefrescaDetalle picks up the new value. A
    // room number without a record gives a text instead of a blank or an error.
    Articulo("PIS01", {{"MntConsigna", 44}});
    f.RefrescaDetalle();
    EXPECT_EQ(f.StBodega->text(), "Bodega no encontrada");
}

TEST_F(MaestroArticulos, LasCuentasSeValidanYSoloEllasSeGraban)
{
    for (const auto& [c, n] : {std::pair{"1101", "EXISTENCIAS"}, {"4101", "COMPRAS NETAS"}})
        Articulo("PlanCuenta", c, {{"Nombre", n}});
    Articulo("PIS01", kPisco);
    // Keeps the value of every field before the edit, to prove at the end that saving the accounts
    // wrote just the two account fields.
    TTable antes;
    AbreTabla(&antes, "Inventario", PathDatos, 0);
    antes.SetIndexFieldNames("Codigo");
    ASSERT_TRUE(antes.FindKey({"PIS01"}));
    QVariantMap valores;
    for (const QString& campo : antes.FieldNames())
        valores[campo] = antes.FieldByName(campo).Value();

    TFMntInventario f(nullptr);
    f.FormActivate();
    f.Modelo->IrAFila(FilaDe(*f.Modelo, "PIS01"));
    f.BitModificaCuentaClick();
    // isHidden is used because the form is never shown: isVisible would be false for every button,
    // while isHidden tells which of them the form hid itself.
    EXPECT_FALSE(f.BitGrabaCuenta->isHidden());
    EXPECT_TRUE(f.BitModificaCuenta->isHidden());
    EXPECT_TRUE(f.SpCtaCmp->isEnabled());

    // A code missing from PlanCuenta makes the exit handler warn and return false. Saving with it
    // still in the field writes nothing and leaves the edit open.
    f.EdCtaCmp->setText("9999");
    EXPECT_FALSE(f.EdCtaCmpExit());
    EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{"Codigo de Cuenta no encontrado en Plan de Cuentas."});
    // Still editing, nothing written.
    f.BitGrabaCuentaClick();
    EXPECT_FALSE(f.BitGrabaCuenta->isHidden());
    EXPECT_EQ(Campo("PIS01", "CodCuentaCmp"), "");

    // The dots of a written account number are dropped before the lookup, so 4.101 is stored as
    // 4101.
    f.EdCtaCmp->setText("4.101");
    EXPECT_TRUE(f.EdCtaCmpExit());
    EXPECT_EQ(f.EdCtaCmp->text(), "4101");
    EXPECT_EQ(f.StNomCtaCmp->text(), "COMPRAS NETAS");
    // No exit handler is called for this field, yet its account name is in place after saving, so
    // the save must not depend on the user having left the field.
    f.EdCtaExist->setText("1101");
    f.BitGrabaCuentaClick();
    EXPECT_TRUE(f.BitGrabaCuenta->isHidden());
    EXPECT_FALSE(f.BitModificaCuenta->isHidden());
    EXPECT_FALSE(f.SpCtaCmp->isEnabled());
    EXPECT_EQ(f.StCtaCmp->text(), "4101");
    EXPECT_EQ(f.StNomCtaExist->text(), "EXISTENCIAS");

    // A table opened after the save reads the stored record, apart from the one the form works
    // with.
    TTable despues;
    AbreTabla(&despues, "Inventario", PathDatos, 0);
    despues.SetIndexFieldNames("Codigo");
    ASSERT_TRUE(despues.FindKey({"PIS01"}));
    for (const QString& campo : despues.FieldNames()) {
        if (campo == "CodCuentaCmp" || campo == "CodCtaExistencia")
            continue;
        EXPECT_EQ(despues.FieldByName(campo).Value(), valores[campo]) << campo.toStdString();
    }
    EXPECT_EQ(despues.FieldByName("CodCuentaCmp").AsString(), "4101");
    EXPECT_EQ(despues.FieldByName("CodCtaExistencia").AsString(), "1101");
}

TEST_F(MaestroArticulos, EliminarElUnicoArticuloDeshabilitaElimina)
{
    // The rows are deleted by a statement on the folder and not through a table object, so
    // MarcaCambio is called for Inventario right after it. The article written next is then the
    // only one.
    CarpetaDatos::De(PathDatos).Ejecuta("DELETE FROM " + CarpetaDatos::De(PathDatos).Cita("Inventario"));
    CarpetaDatos::De(PathDatos).MarcaCambio("Inventario");
    Articulo("PIS01", kPisco);
    TFMntInventario f(nullptr);
    f.FormActivate();
    ASSERT_TRUE(f.BitElimina->isEnabled());
    // The confirmation is modal, so its script is set before BitEliminaClick. The dialogue answers
    // through Parametro10, which holds "Si" when the deletion was confirmed.
    Formas::Guion<TFEliminaReg>([](TFEliminaReg& e) {
        EXPECT_EQ(e.Label3->text(), "PIS01 - PISCO");
        e.BntElimina->click();
    });
    f.BitEliminaClick();
    EXPECT_EQ(Parametro10, "Si");
    EXPECT_EQ(Filas("Inventario"), 0);
    // With the last article gone there is no current record left to delete, so the button goes off
    // together with the list.
    EXPECT_FALSE(f.BitElimina->isEnabled());
    EXPECT_EQ(f.Modelo->rowCount(), 0);
}

TEST_F(MaestroArticulos, AgregaYModificaPasanPorElEditor)
{
    TFMntInventario f(nullptr);
    f.FormActivate();
    // The list sets ModoEdicion before it opens the editor, and the script checks it from inside.
    // The script has to end by closing the form, or BitAgregaClick would not return.
    Formas::Guion<TFCapInventario>([](TFCapInventario& e) {
        EXPECT_EQ(ModoEdicion, "Agrega");
        e.EdCodigo->setText("ZNUEVO");
        e.EdNombre->setText("ZANAHORIA");
        e.BitAcepta->click();
    });
    f.BitAgregaClick();
    EXPECT_EQ(Campo("ZNUEVO", "Nombre"), "ZANAHORIA");
    // Closing after the save does not check the new code against itself.
    EXPECT_TRUE(Mensajes::TextosMostrados().isEmpty()) << Mensajes::TextosMostrados().join("|").toStdString();
    // The new article is the current one, by name as the list was.
    EXPECT_EQ(Dt1->TInventario.IndexFieldNames(), "Nombre");
    EXPECT_EQ(Actual(f.DBGrid1), "ZANAHORIA");

    Formas::Guion<TFCapInventario>([](TFCapInventario& e) {
        EXPECT_EQ(ModoEdicion, "Modifica");
        // The code to modify is that of the current row, so this also depends on the addition
        // having left ZNUEVO as the current article.
        EXPECT_EQ(CodigoEdicion, "ZNUEVO");
        EXPECT_EQ(e.EdNombre->text(), "ZANAHORIA");
        e.EdNombre->setText("ZANAHORIA ROJA");
        e.BitAcepta->click();
    });
    f.BitModificaClick();
    EXPECT_EQ(Campo("ZNUEVO", "Nombre"), "ZANAHORIA ROJA");
}

TEST_F(MaestroArticulos, ElMenuAbreLasPantallasRegistradas)
{
    // The menu items and the forms are found by name at run time, so a missing registration would
    // not stop the build; it shows up here.
    for (const char* item : {"Chb21", "DefiniciondeBodegas1"})
        EXPECT_TRUE(ComandosMenu::Disponible(item)) << item;
    for (const char* forma : {"TFMntInventario", "TFCapInventario", "TFHelpArticulos", "TFMntBodegas"})
        EXPECT_TRUE(Comandos::Existe(forma)) << forma;
}

// ---- the editor --------------------------------------------------------------

using EditorArticulos = PruebaInventario;

TEST_F(EditorArticulos, UnCodigoVacioOExistenteNoGrabaNada)
{
    const qint64 filas = Filas("Inventario");
    ModoEdicion = "Agrega";
    TFCapInventario f(nullptr);
    f.FormActivate();
    f.BitAceptaClick();
    EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{"Debe ingresar codigo de articulo. Verifique."});
    // A QDialog has the result Rejected until it is accepted, so this shows that the refused save
    // did not close the editor.
    EXPECT_EQ(f.result(), QDialog::Rejected);

    Mensajes::LimpiaGuion();
    f.EdCodigo->setText("ART002");
    f.EdNombre->setText("OTRO");
    f.BitAceptaClick();
    // The warning for a repeated code also names the last one registered, ART008, to help in
    // choosing a free one. The count and the name of ART002 show that nothing was added or
    // overwritten.
    EXPECT_EQ(Mensajes::TextosMostrados(),
              QStringList{"Codigo ya ingresado al archivo. Verifique.\n\r\n\rUltimo codigo registrado: ART008"});
    EXPECT_EQ(Filas("Inventario"), filas);
    EXPECT_EQ(Campo("ART002", "Nombre"), "PAPAS");
}

TEST_F(EditorArticulos, UnCodigoConIDelanteSeModifica)
{
    Articulo("IZ77", {{"Nombre", "LIMON"}, {"FactorCnv", 1}, {"Activo", "1"}});
    ModoEdicion = "Agrega";
    TFCapInventario f(nullptr);
    f.FormActivate();
    // The typed Z77 does not exist, but IZ77 does. Leaving the field takes that article as the one
    // meant: the mode turns to Modifica, the code is replaced and locked, and the record is
    // loaded. Saving then updates IZ77 and creates no Z77.
    f.EdCodigo->setText("Z77");
    f.EdCodigoExit();
    EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{"Codigo ya ingresado al archivo. Verifique."});
    EXPECT_EQ(ModoEdicion, "Modifica");
    EXPECT_EQ(f.EdCodigo->text(), "IZ77");
    EXPECT_TRUE(f.EdCodigo->isReadOnly());
    EXPECT_EQ(f.EdNombre->text(), "LIMON");
    f.EdNombre->setText("LIMON SUTIL");
    f.BitAceptaClick();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(Campo("IZ77", "Nombre"), "LIMON SUTIL");
    // Campo answers "<no existe>" for a code without a record, which keeps it apart from an empty
    // field.
    EXPECT_EQ(Campo("Z77", "Nombre"), "<no existe>");
}

TEST_F(EditorArticulos, CifrasDerivadasYCostosDeUnArticuloNuevo)
{
    ModoEdicion = "Agrega";
    TFCapInventario f(nullptr);
    f.FormActivate();
    // The name is sixteen characters long on purpose: the equivalence sentence takes the first
    // fifteen, so it ends in "CONTROL 3".
    f.EdNombre->setText("PISCO CONTROL 35");
    f.CbUniCompra->setCurrentIndex(3);
    f.CbUniVenta->setCurrentIndex(13);
    f.EdFactor->setText("30");
    // Setting the text from code does not leave the field, so the exit handlers that work out the
    // derived figures are called by hand, here and below.
    f.EdFactorExit();
    EXPECT_EQ(f.LbEquivalencia->text(), "Un(a) Botella de PISCO CONTROL 3 es equivalente a 30 Porcion(s)");
    EXPECT_EQ(f.LbUniCostoAct->text(), "Botella");
    EXPECT_EQ(f.LbValorX->text(), "Valor x Porcion");

    // The unit value is the cost over the factor, 6000 / 30 = 200. On a new article the average
    // and the previous cost follow the cost typed, and the average cannot be edited.
    f.EdCostoAct->setText("6000");
    f.EdCostoActExit();
    EXPECT_EQ(f.StValorUnidad->text(), "200");
    EXPECT_EQ(f.EdCostoAct->text(), "6.000,00");
    EXPECT_EQ(f.EdCostoPro->text(), "6.000,00");
    EXPECT_EQ(f.EdCostoAnt->text(), "6.000,00");
    EXPECT_FALSE(f.EdCostoPro->isEnabled());
    EXPECT_EQ(f.StExistencia->text(), "** Sin Stock");
    EXPECT_EQ(f.StValorizado->text(), "0");

    // 100 / 3 is shown as 33, without decimals.
    f.EdFactor->setText("3");
    f.EdFactorExit();
    f.EdCostoAct->setText("100");
    f.EdCostoActExit();
    EXPECT_EQ(f.StValorUnidad->text(), "33");

    // Correcting the cost before the first save moves all three costs again; the 6000 typed
    // earlier is not kept as the previous cost.
    f.EdCostoAct->setText("1200");
    f.EdCostoActExit();
    EXPECT_EQ(f.EdCostoPro->text(), "1.200,00");
    EXPECT_EQ(f.EdCostoAnt->text(), "1.200,00");

    f.EdCodigo->setText("ZPISCO");
    f.BitAceptaClick();
    ASSERT_EQ(f.result(), QDialog::Accepted) << Mensajes::TextosMostrados().join("|").toStdString();
    // The costs are stored as plain numbers, without the separators shown on screen. Fields not
    // typed in this test, such as Iva 19 and Activo 1, come from the editor's defaults.
    for (const auto& [campo, valor] : {std::pair{"CostoAct", "1200"}, {"CostoPro", "1200"}, {"CostoAnt", "1200"},
                                       {"FactorCnv", "3"}, {"UniCmpaIdx", "3"}, {"UniVtaIdx", "13"}, {"Activo", "1"},
                                       {"Iva", "19"}, {"EquivDet", "0"}, {"ExistAct", "0"}})
        EXPECT_EQ(Campo("ZPISCO", campo), valor) << campo;
    EXPECT_EQ(Campo("ZPISCO", "FecUpD"), EscribeFechaCorta(QDate::currentDate()));
}

TEST_F(EditorArticulos, UnFactorCeroSeRechazaYUnoGuardadoNoDetieneLaPantalla)
{
    // The zero factor is written straight to the table, since the editor refuses to save one. The
    // screen must still open on it: the unit value and the valued stock show 0 instead of dividing
    // by zero, and the equivalences are hidden.
    Articulo("ZF0", {{"Nombre", "SAL"}, {"FactorCnv", 0}, {"EquivDet", 50}, {"CostoAct", 900}, {"Activo", "1"}});
    ModoEdicion = "Modifica";
    CodigoEdicion = "ZF0";
    TFCapInventario f(nullptr);
    f.FormActivate();
    EXPECT_EQ(f.StValorUnidad->text(), "0");
    EXPECT_EQ(f.StValorizado->text(), "0");
    EXPECT_TRUE(f.PnEquivalencias->isHidden());
    f.BitAceptaClick();
    EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{"Factor de conversion debe ser mayor que cero. Verifique."});
    EXPECT_EQ(f.result(), QDialog::Rejected);
    // A negative factor is refused like zero, so the record keeps the 0 it had.
    f.EdFactor->setText("-2");
    f.BitAceptaClick();
    EXPECT_EQ(Campo("ZF0", "FactorCnv"), "0");
    f.EdFactor->setText("10");
    f.BitAceptaClick();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(Campo("ZF0", "FactorCnv"), "10");
    // The valued stock: 90 a unit by the 50 units in stock.
    EXPECT_EQ(Campo("ZF0", "InvValoriz"), "4500");
}

TEST_F(EditorArticulos, ModificarNoPisaLaExistenciaQueOtraEstacionMovio)
{
    // The fields from Nombre2 to ActConsigna carry marks of their own, so that a save that blanked
    // any of them would be noticed at the end.
    QVariantMap v = kPisco;
    v["EquivDet"] = 45;
    v["ExistAct"] = 45;
    v["Nombre2"] = "CONTROL";
    v["Referencia"] = "REF-9";
    v["Campo2"] = "1";
    v["ActConsigna"] = "1";
    Articulo("PIS01", v);
    ModoEdicion = "Modifica";
    CodigoEdicion = "PIS01";
    // Nombre is the index in force when the editor opens. It has to be back after the save,
    // although the table is set to Codigo in between.
    Dt1->TInventario.SetIndexFieldNames("Nombre");
    TFCapInventario f(nullptr);
    f.FormActivate();
    EXPECT_EQ(f.StExistencia->text(), "1 Botella, 15 Porcion");
    EXPECT_TRUE(f.LbRebajaBodega->isHidden());
    // A sale at another station takes three portions meanwhile.
    ASSERT_TRUE(OtraEstacionEjecuta(PathDatos, {"UPDATE " + CarpetaDatos::De(PathDatos).Cita("Inventario") +
                                                " SET " + CarpetaDatos::De(PathDatos).Cita("EquivDet") +
                                                " = 42 WHERE " + CarpetaDatos::De(PathDatos).Cita("Codigo") +
                                                " = 'PIS01'"}));
    // And this screen's table stands elsewhere when the user saves.
    Dt1->TInventario.SetIndexFieldNames("Codigo");
    // The shared table now stands on the first article by code. The save has to find PIS01 again
    // by its own code; writing to the current record would change another article.
    Dt1->TInventario.First();
    f.EdNombre->setText("PISCO RESERVADO");
    f.BitAceptaClick();
    ASSERT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(Campo("PIS01", "Nombre"), "PISCO RESERVADO");
    // The editor loaded 45 and the other station stored 42. Keeping the 42 shows that saving does
    // not write back the stock read when the form opened.
    EXPECT_EQ(Campo("PIS01", "EquivDet"), "42");
    EXPECT_EQ(Campo("PIS01", "ExistAct"), "45");
    for (const auto& [campo, valor] :
         {std::pair{"Nombre2", "CONTROL"}, {"Referencia", "REF-9"}, {"Campo2", "1"}, {"ActConsigna", "1"}})
        EXPECT_EQ(Campo("PIS01", campo), valor) << campo;
    // The index the caller had is given back.
    EXPECT_EQ(Dt1->TInventario.IndexFieldNames(), "Nombre");
}

TEST_F(EditorArticulos, DesdeLaRevisionDeDocumentosNadaCambia)
{
    QVariantMap v = kPisco;
    v["EquivDet"] = 45;
    Articulo("PIS01", v);
    Dt1->TInventario.SetIndexFieldNames("Codigo");
    // In this mode the editor shows the record on which Dt1->TInventario stands, so the article is
    // found first and CodigoEdicion is not set.
    ASSERT_TRUE(Dt1->TInventario.FindKey({"PIS01"}));
    ModoEdicion = "RevDocVta";
    Formas::Guion<TFCapInventario>([](TFCapInventario& f) {
        EXPECT_EQ(f.EdCodigo->text(), "PIS01");
        EXPECT_EQ(f.StStockTexto->text(), "1 Botella, 15 Porcion");
        EXPECT_FALSE(f.BitAcepta->isEnabled());
        // findChildren goes down through all levels, so it also reaches the line edits that Qt
        // places inside other controls such as spin boxes.
        for (QLineEdit* e : f.findChildren<QLineEdit*>())
            EXPECT_TRUE(e->isReadOnly()) << e->objectName().toStdString();
        for (QWidget* w : std::initializer_list<QWidget*>{f.SpRubro, f.SpFamilia, f.SpBodega, f.ChExento,
                                                           f.ChImpAdic, f.ChVencimiento, f.CbUniCompra})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        f.BitAceptaClick();   // a click that could come through does nothing either
        // Closes the modal form; without it the command below would not return.
        f.BitAbandona->click();
    });
    // The form is opened by its registered name, the way other modules reach it, and the list of
    // forms shown proves that no other one came up.
    Comandos::Ejecuta("TFCapInventario");
    EXPECT_EQ(Formas::FormasMostradas(), QStringList{"TFCapInventario"});
    EXPECT_EQ(Campo("PIS01", "Nombre"), "PISCO");
}

TEST_F(EditorArticulos, ElVencimientoSeCargaYSeGraba)
{
    ModoEdicion = "Agrega";
    TFCapInventario f(nullptr);
    f.FormActivate();
    EXPECT_FALSE(f.ChVencimiento->isChecked());
    // With no expiry set, the editor proposes tomorrow and one day of notice, but keeps the date
    // disabled and the panel in the inactive colour until the box is ticked.
    EXPECT_EQ(f.EdFecVcto->text(), Dias(1));
    EXPECT_EQ(f.EdAviso->value(), 1);
    EXPECT_FALSE(f.EdFecVcto->isEnabled());
    EXPECT_EQ(FondoBgr(f.PnColor), kColorInactivo);
    // setChecked does not emit clicked, so the handler that enables the date and changes the
    // colour is called separately.
    f.ChVencimiento->setChecked(true);
    f.ChVencimientoClick();
    EXPECT_TRUE(f.EdFecVcto->isEnabled());
    EXPECT_EQ(FondoBgr(f.PnColor), kColorVencimiento);
    f.EdFecVcto->setText(Dias(10));
    f.EdAviso->setValue(7);
    f.EdCodigo->setText("ZVEN");
    f.EdNombre->setText("CREMA");
    f.BitAceptaClick();
    ASSERT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(Campo("ZVEN", "ActivaVencto"), "1");
    EXPECT_EQ(Campo("ZVEN", "FecVcto"), Dias(10));
    EXPECT_EQ(Campo("ZVEN", "AvisoVcto"), "7");
}

TEST_F(EditorArticulos, RubroYFamiliaDebenExistir)
{
    ModoEdicion = "Agrega";
    TFCapInventario f(nullptr);
    f.FormActivate();
    // Each field warns on its own exit, so the two messages come in the order in which the fields
    // were left.
    f.EdRubro->setText("77");
    f.EdRubroExit();
    f.EdFamilia->setText("88");
    f.EdFamiliaExit();
    EXPECT_EQ(Mensajes::TextosMostrados(), (QStringList{"Rubro no existe en archivo de Rubros. Verifique.",
                                                        "Familia no existe en archivo de Familias. Verifique."}));
    f.EdRubro->setText("03");
    f.EdRubroExit();
    EXPECT_EQ(f.StRubro->text(), "CARNES");
}

// ---- a data folder whose Inventario lacks the expiry fields --------------------

TEST_F(EditorArticulos, SinCamposDeVencimientoNadaSeCargaNiSeGraba)
{
    // An older Inventario: the catalogue's fields but the three of the expiry.
    const DefTabla* def = BuscaDefTabla("Inventario");
    // Stops the test here if the definition is missing, because the next lines dereference it.
    ASSERT_NE(def, nullptr);
    QVector<TFieldDef> campos;
    for (const TFieldDef& c : CamposDef(*def))
        if (c.nombre != "ActivaVencto" && c.nombre != "FecVcto" && c.nombre != "AvisoVcto")
            campos << c;
    // The shared table is closed before its files are created anew and opened again afterwards, so
    // that it works with the shorter list of fields. The article is written last, into the new
    // table.
    Dt1->TInventario.Close();
    CreaTablaEnCarpeta(PathDatos, "Inventario", campos, LlaveDef(*def), IndicesDef(*def));
    AbreTabla(&Dt1->TInventario, "Inventario", PathDatos, 0);
    Articulo("PIS01", kPisco);
    // Makes sure that the field is really gone; otherwise the rest would pass without testing an
    // older folder.
    ASSERT_FALSE(ExisteCampo(&Dt1->TInventario, "ActivaVencto"));

    ModoEdicion = "Modifica";
    CodigoEdicion = "PIS01";
    TFCapInventario f(nullptr);
    f.FormActivate();
    // Without the fields the expiry box is hidden, and saving leaves them out instead of failing
    // on an unknown field.
    EXPECT_TRUE(f.ChVencimiento->isHidden());
    f.EdNombre->setText("PISCO ESPECIAL");
    f.BitAceptaClick();
    ASSERT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(Campo("PIS01", "Nombre"), "PISCO ESPECIAL");

    TFMntInventario m(nullptr);
    m.FormActivate();
    const int fila = FilaDe(*m.Modelo, "PIS01");
    ASSERT_GE(fila, 0);
    // The master list has to cope with the same folder: with no expiry to read, the row gets no
    // background.
    EXPECT_EQ(m.Modelo->ColorFondo(fila), -1);
}

// ---- the lookup ------------------------------------------------------------------

using AyudaArticulos = PruebaInventario;

TEST_F(AyudaArticulos, LasTeclasBuscanYLaEleccionVuelveEnLasVariables)
{
    Articulo("ZP1", {{"Nombre", "PIMIENTA"}, {"Activo", "1"}});
    Articulo("ZP2", {{"Nombre", "PISCO"}, {"Activo", "1"}});
    // Parametro2 says which stock to list; 0 is the general Inventario. It has to be set before
    // the form opens.
    Parametro2 = "0";
    Formas::Guion<TFHelpArticulos>([](TFHelpArticulos& f) {
        EXPECT_EQ(f.windowTitle(), "Maestro de materias primas");
        EXPECT_EQ(Dt1->TInventario.IndexFieldNames(), "Nombre");
        Escribe(f.DbGrilla, "PI");
        EXPECT_EQ(f.EdiNombre->text(), "PI");
        EXPECT_EQ(Actual(f.DbGrilla), "PIMIENTA");
        EXPECT_EQ(f.StNombre->text(), "PIMIENTA");
        Tecla(f.DbGrilla, Qt::Key_Backspace);
        EXPECT_EQ(f.EdiNombre->text(), "P");
        EXPECT_EQ(Actual(f.DbGrilla), "PIMIENTA");
        Escribe(f.DbGrilla, "O");
        EXPECT_EQ(Actual(f.DbGrilla), "POLLO");
        // F2 switches the list from raw materials to articles, as the title shows, and keeps POLLO
        // as the current row, which Enter then chooses.
        Tecla(f.DbGrilla, Qt::Key_F2);
        EXPECT_EQ(f.windowTitle(), "Maestro de Articulos");
        Tecla(f.DbGrilla, Qt::Key_Return);
    });
    MuestraForma<TFHelpArticulos>();
    EXPECT_EQ(CodigoHelp, "ART005");
    EXPECT_EQ(NombreHelp, "POLLO");
    EXPECT_EQ(Parametro22, "1");
    EXPECT_EQ(Dt1->TInventario.IndexFieldNames(), "Nombre");

    // "Salir" answers only Parametro22; Esc answers nothing.
    CodigoHelp = "X";
    // The three answers get marks no article has, so a variable the form leaves alone can be told
    // from one it sets.
    NombreHelp = "Y";
    Parametro22 = "Z";
    Formas::Guion<TFHelpArticulos>([](TFHelpArticulos& f) { f.BitSalir->click(); });
    MuestraForma<TFHelpArticulos>();
    EXPECT_EQ(CodigoHelp, "X");
    EXPECT_EQ(NombreHelp, "Y");
    EXPECT_EQ(Parametro22, "0");
    // The exit button above left a 0 here, so the mark is set again before Esc is tried.
    Parametro22 = "Z";
    // Esc is sent once to the grid and once to the search field, since either may hold the focus.
    // The cast gives both branches of the choice the common type QWidget.
    for (int donde = 0; donde < 2; ++donde) {
        Formas::Guion<TFHelpArticulos>(
            [donde](TFHelpArticulos& f) { Tecla(donde ? static_cast<QWidget*>(f.EdiNombre) : f.DbGrilla, Qt::Key_Escape); });
        MuestraForma<TFHelpArticulos>();
        EXPECT_EQ(CodigoHelp, "X");
        EXPECT_EQ(NombreHelp, "Y");
        EXPECT_EQ(Parametro22, "Z");
    }
}

TEST_F(AyudaArticulos, ElRojoSigueLaExistenciaContraElMinimo)
{
    // The lookup compares ExistAct with the minimum, where the master list is tested with
    // EquivDet. Here too an equal stock, 5 against 5, is not below it.
    Articulo("ZR1", {{"Nombre", "ZR BAJO"}, {"ExistAct", 2}, {"ExistMin", 5}, {"Activo", "1"}});
    Articulo("ZR2", {{"Nombre", "ZR JUSTO"}, {"ExistAct", 5}, {"ExistMin", 5}, {"Activo", "1"}});
    Parametro2 = "0";
    TFHelpArticulos f(nullptr);
    f.FormActivate();
    EXPECT_EQ(f.Modelo->ColorFuente(FilaDe(*f.Modelo, "ZR1")), kColorBajoMinimo);
    EXPECT_EQ(f.Modelo->ColorFuente(FilaDe(*f.Modelo, "ZR2")), -1);
    EXPECT_EQ(f.Modelo->ColorFondo(FilaDe(*f.Modelo, "ZR1")), -1);
}

TEST_F(AyudaArticulos, ListaLaBodegaQuePideParametro2)
{
    // EquivDet 45 and ExistAct 2 pull apart: the stock text comes from the first, 1 bottle and 15
    // portions, and the colour from the second, 2 below 5.
    Articulo("InventCocina", "PIS01", {{"Nombre", "PISCO COCINA"}, {"FactorCnv", 30}, {"UniCmpaIdx", 3},
                                       {"UniVetaIdx", 13}, {"EquivDet", 45}, {"ExistAct", 2}, {"ExistMin", 5},
                                       {"CostoAct", 6000}});
    Parametro2 = "1";
    Formas::Guion<TFHelpArticulos>([](TFHelpArticulos& f) {
        // The addresses are compared, so the form must list the shared kitchen table itself and
        // not another one with the same rows.
        EXPECT_EQ(&f.Listada(), &Dt1->TinvCocina);
        EXPECT_EQ(f.Modelo->rowCount(), 1);
        EXPECT_EQ(f.Modelo->index(0, 2).data().toString(), "1 Botella, 15 Porcion" + QString(12, ' '));
        EXPECT_EQ(f.Modelo->ColorFuente(0), kColorBajoMinimo);
        // The cost is set right in ten characters, five blanks before "6.000".
        EXPECT_EQ(f.StCosto->text(), "     6.000");
        f.BitOk->click();
    });
    MuestraForma<TFHelpArticulos>();
    EXPECT_EQ(CodigoHelp, "PIS01");
    EXPECT_EQ(NombreHelp, "PISCO COCINA");

    // A further room lists its own table; a room without one says so.
    CreaTablaBodega(PathDatos, "BOD007");
    Articulo("BOD007", "ZB7", {{"Nombre", "HIELO"}, {"EquivDet", 3}, {"FactorCnv", 1}});
    // A further room takes its table name from its number filled up to three digits, so 7 lists
    // BOD007 and 8 looks for BOD008.
    Parametro2 = "7";
    Formas::Guion<TFHelpArticulos>([](TFHelpArticulos& f) {
        EXPECT_EQ(f.Modelo->rowCount(), 1);
        f.BitOk->click();
    });
    MuestraForma<TFHelpArticulos>();
    EXPECT_EQ(CodigoHelp, "ZB7");
    Parametro2 = "8";
    Parametro22.clear();
    // The script presses nothing: the lookup for a room without a table is already Rejected when
    // the script runs, and CodigoHelp keeps the ZB7 of the choice before.
    Formas::Guion<TFHelpArticulos>([](TFHelpArticulos& f) { EXPECT_EQ(f.result(), QDialog::Rejected); });
    MuestraForma<TFHelpArticulos>();
    EXPECT_EQ(Mensajes::TextosMostrados().last(), "La Bodega 8 no tiene tabla de articulos (BOD008). Verifique.");
    EXPECT_EQ(CodigoHelp, "ZB7");
}

TEST_F(AyudaArticulos, ImprimeEsperaAlSelectorYNoCambiaLaLista)
{
    Articulo("InventBar", "ZB1", {{"Nombre", "RON"}, {"FactorCnv", 1}});
    Parametro2 = "2";
    // The registry of commands outlives each form, so the selector is removed first to be sure
    // that the button is seen without it. Printing stays disabled while there is no selector to
    // call.
    Comandos::Quita("TFSelecFamiRubro");
    {
        TFHelpArticulos f(nullptr);
        f.FormActivate();
        EXPECT_FALSE(f.BitImprime->isEnabled());
    }
    // The selector empties Parametro2 and walks the articles by code.
    QString modo;
    // The registered command records the mode it is called in and then upsets what the lookup
    // relies on, Parametro2 and the shared table. The lookup must still list the bar stock
    // afterwards and return ZB1.
    Comandos::Registra("TFSelecFamiRubro", [&modo] {
        modo = ModoLlamada;
        Parametro2.clear();
        Dt1->TInventario.SetIndexFieldNames("Codigo");
        Dt1->TInventario.Last();
    });
    ModoLlamada = "Otro";
    Formas::Guion<TFHelpArticulos>([](TFHelpArticulos& f) {
        ASSERT_TRUE(f.BitImprime->isEnabled());
        f.BitImprime->click();
        EXPECT_EQ(&f.Listada(), &Dt1->TinvBar);
        f.BitOk->click();
    });
    MuestraForma<TFHelpArticulos>();
    // The command holds a reference to the local modo, so it is taken out of the registry before
    // the test ends.
    Comandos::Quita("TFSelecFamiRubro");
    EXPECT_EQ(modo, "Articulos");
    // ModoLlamada was "Articulos" during the call alone; the value of the caller is put back.
    EXPECT_EQ(ModoLlamada, "Otro");
    EXPECT_EQ(CodigoHelp, "ZB1");
    EXPECT_EQ(Parametro22, "1");
}

}  // namespace
