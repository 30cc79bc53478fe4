/*
 * Drives the adjustment, shrinkage and physical count screens from the grid down to the stored
 * tables. The fixture writes a small rubro of articles; a test then loads a sheet, types into its
 * cells, queues the answer to the question that follows and accepts. Results are read back through
 * separate cursors on Inventario and Kardex, so they show what was stored and not what the screen
 * holds. Answers and form scripts have to be queued before the click that needs them, because that
 * click runs the whole dialogue before it returns.
 */
#include "core/inventario_receta.h"
#include "core/tfhelptablas.h"
#include "inventory/hojaajuste.h"
#include "inventory/modeloeditable.h"
#include "inventory/tfajustesdeinventario.h"
#include "inventory/tfajustesinventario.h"
#include "inventory/tfmermasinventario.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "platform/reporte_vista.h"
#include "prueba_inventario.h"
#include "support/grilla_prueba.h"

#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>

namespace {

// The parameter is the value given to nDecimales. Each test runs once with 0 and once with 2 and
// expects the same figures, so stored amounts may not depend on the number of decimals shown.
class Ajustes : public PruebaInventario, public ::testing::WithParamInterface<int> {
protected:
    // The base SetUp runs first because the articles are written into the data it prepares. ZAC1
    // gets three different stocks, EquivDet 10, ExistAct 4 and InvInicial 12, so a test can tell
    // whether a screen replaced them, subtracted from each or touched just one.
    void SetUp() override
    {
        PruebaInventario::SetUp();
        nDecimales = GetParam();
        Articulo("Rubros", "ZR", {{"Nombre", "ABARROTES"}});
        Articulo("ZAC1", {{"Nombre", "ACEITE"}, {"Rubro", "ZR"}, {"FactorCnv", 1}, {"UniVtaIdx", 4}, {"EquivDet", 10},
                          {"ExistAct", 4}, {"InvInicial", 12}, {"Activo", "1"}});
        Articulo("ZAR1", {{"Nombre", "ARROZ"}, {"Rubro", "ZR"}, {"FactorCnv", 1}, {"UniVtaIdx", 1}, {"EquivDet", 1200},
                          {"ExistAct", 1200}, {"InvInicial", 1200}, {"Activo", "1"}});
    }

    // Opens its own cursor on each call and so reads the record as stored at that moment. A
    // missing code gives -999, a figure no test here expects, so the comparison fails instead of
    // passing as a zero stock.
    static double Numero(const QString& codigo, const char* campo)
    {
        CursorPropio t(PathDatos, "Inventario", "Codigo");
        return t.tabla.FindKey({codigo}) ? t.tabla.FieldByName(campo).AsFloat() : -999;
    }
    // Gives one text per kardex entry of the article, in Registro order: concept, movement type
    // and units. Type 1 takes the units from EntUnidad and any other type from SalUnidad, so an
    // exit of two units reads "Ajuste de Mercaderia 0 2".
    static QStringList Kardex(const QString& codigo)
    {
        CursorPropio k(PathDatos, "Kardex", "Codigo;Registro");
        k.tabla.SetRange({codigo});
        QStringList r;
        for (k.tabla.First(); !k.tabla.Eof(); k.tabla.Next())
            r << k.tabla.FieldByName("Concepto").AsString() + " " + k.tabla.FieldByName("TipoMov").AsString() + " " +
                     TextoNumero(k.tabla.FieldByName("TipoMov").AsString() == "1"
                                     ? k.tabla.FieldByName("EntUnidad").AsFloat()
                                     : k.tabla.FieldByName("SalUnidad").AsFloat());
        return r;
    }
    // Types into the sheet's row of an article through the grid, Enter to end.
    static void Teclea(HojaAjuste& h, const QString& codigo, int columna, const QString& texto,
                       AbreCelda como = AbreCelda::Tecleando)
    {
        // The row is looked up by code because the sheet is sorted by name and its row numbers
        // shift when a test adds articles.
        for (int fila = 0; fila < h.Modelo->rowCount(); ++fila)
            if (h.Modelo->Texto(fila, 0) == codigo) {
                TecleaCelda(h.DBGrid1, fila, columna, texto, como);
                return;
            }
        // FAIL returns from this helper alone; the calling test is marked as failed but goes on.
        FAIL() << codigo.toStdString();
    }
    // Brings a sheet to the state where cells can be typed. The window is shown before any key is
    // sent, and the rubro is set and validated before loading, so the rows are those of rubro ZR.
    static void Carga(HojaAjuste& h)
    {
        h.DBGrid1->window()->show();
        h.FormActivate();
        h.EdRubro->setText("ZR");
        ValidaRubro(h);
        h.BitCargarClick();
    }
    // setText does not emit editingFinished, so the signal is sent by hand to run the validation
    // that leaving the field would run.
    static void ValidaRubro(HojaAjuste& h) { emit h.EdRubro->editingFinished(); }
};

// Cans bought by the box of 24, sold one by one, then counted: the kardex
// counts cans, values them at what one can cost and never goes below 0.
TEST_P(Ajustes, ElKardexDeLasLatasCuentaLatasAlPrecioDeUna)
{
    // The stocks start at zero, so the purchase is the first kardex line: 2,5 boxes x 24 = 60
    // cans, and 9600 a box / 24 = 400 a can.
    Articulo("ZLAT", {{"Nombre", "BEBIDA LATA"}, {"Rubro", "ZR"}, {"FactorCnv", 24}, {"UniCmpaIdx", 6}, {"UniVtaIdx", 0},
                      {"EquivDet", 0}, {"ExistAct", 0}, {"InvInicial", 0}, {"Activo", "1"}});
    Articulo("ICompuesto", "ZLAT", {{"Nombre", "BEBIDA LATA"}, {"Tipo", "P"}});
    Compra("00000201", "ZLAT", "2,5", "9600");
    ActualizaInvProducto("ZLAT", 4);
    TFAjustesInventario f(nullptr);
    HojaAjuste& h = *f.Hoja;
    Carga(h);
    // After 60 cans bought and 4 used the kardex stands at 56. A count of 289 therefore enters 289
    // - 56 = 233 cans, worth 233 x 400 = 93200, and the balance goes from 22400 to 115600.
    Teclea(h, "ZLAT", 4, "289");
    Mensajes::EncolaRespuesta(Mensajes::Ok);
    h.BitAceptaClick();
    ASSERT_DOUBLE_EQ(Numero("ZLAT", "EquivDet"), 289);
    const QDate hoy = RelojVenta::Hoy();
    const auto k = KardexListado("ZLAT", hoy, hoy);
    // The size is asserted, not just expected, because the next lines index the three entries.
    ASSERT_EQ(k.size(), 3);
    EXPECT_EQ(k[0], (QStringList{"Compra Mercaderia", "60", "0", "60", "400", "24000", "0", "24000", "400"}));
    EXPECT_EQ(k[1], (QStringList{"Produccion de Mercaderia", "0", "4", "56", "0", "0", "1600", "22400", "400"}));
    // What the count found comes in at the average.
    EXPECT_EQ(k[2], (QStringList{"Ajuste de Mercaderia", "233", "0", "289", "0", "93200", "0", "115600", "400"}));
}

TEST_P(Ajustes, ElFisicoReemplazaElTeoricoYElKardexLlevaElCambio)
{
    TFAjustesInventario f(nullptr);
    HojaAjuste& h = *f.Hoja;
    Carga(h);
    ASSERT_EQ(h.Modelo->rowCount(), 2);
    EXPECT_EQ(h.Modelo->Texto(0, 0), "ZAC1");   // by name
    EXPECT_EQ(h.Modelo->Texto(1, 2), "1.200");
    EXPECT_EQ(h.Modelo->Texto(1, 4), "1200");
    EXPECT_TRUE(h.BitAcepta->isEnabled());
    Teclea(h, "ZAC1", 4, "8");
    // The count keeps two decimals and cuts the rest: 3,999 becomes 3,99, not 4. The difference,
    // 3,99 - 1200 = -1196,01, is shown as the whole number below it, -1197, while the kardex
    // further down keeps 1196,01.
    Teclea(h, "ZAR1", 4, "3,999");
    EXPECT_EQ(h.Modelo->Texto(1, 4), "3,99");
    EXPECT_EQ(h.Modelo->Texto(1, 5), "-1197");
    Teclea(h, "ZAR1", 7, "SE MOJO");

    // No first: nothing changes.
    Mensajes::LimpiaGuion();
    // The script is emptied first, so the list of shown messages holds just this question when it
    // is compared.
    Mensajes::EncolaRespuesta(Mensajes::No);
    h.BitAceptaClick();
    EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{"Cambia valores ajustados al inventario fisico...?"});
    EXPECT_DOUBLE_EQ(Numero("ZAC1", "EquivDet"), 10);
    Mensajes::EncolaRespuesta(Mensajes::Ok);
    h.BitAceptaClick();
    EXPECT_EQ(Mensajes::TextosMostrados().last(), "Operacion finalizada con exito.");
    // The count replaces all three stocks, whatever each held: ZAC1 goes from 10, 4 and 12 to 8 in
    // every one. The kardex exit of 2 is measured from EquivDet, 10 - 8; from ExistAct it would
    // have been an entry of 4.
    for (const char* campo : {"EquivDet", "ExistAct", "InvInicial"}) {
        EXPECT_DOUBLE_EQ(Numero("ZAC1", campo), 8) << campo;
        EXPECT_DOUBLE_EQ(Numero("ZAR1", campo), 3.99) << campo;
    }
    EXPECT_EQ(Kardex("ZAC1"), QStringList{"Ajuste de Mercaderia 0 2"});
    EXPECT_EQ(Kardex("ZAR1"), QStringList{"Ajuste de Mercaderia 0 1196,01"});
    // Once applied, the sheet can no longer be accepted, so the same count is not posted twice,
    // and printing becomes possible.
    EXPECT_FALSE(h.BitAcepta->isEnabled());
    EXPECT_TRUE(h.BitImprime->isEnabled());

    // The printed record, then the screen closes.
    const QString pdf = DirTemporal() + "/ajuste.pdf";
    // The script runs when the preview opens inside BitImprimeClick, so it is set before the
    // click. It saves the pages as a PDF that can be read back as text.
    Formas::Guion<VistaPreviaReporte>([&](VistaPreviaReporte& v) { v.Paginas().GuardaPdf(pdf); });
    h.EdResponzable->setText("JUAN BODEGA");
    h.BitImprimeClick();
    QProcess p;
    // The final "-" makes pdftotext write to standard output. simplified() then folds runs of
    // blanks and line breaks into single spaces, so the search does not depend on the column
    // layout.
    p.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput()).simplified();
    for (const char* t : {"Ajustes de Inventario", "ABARROTES", "JUAN BODEGA", "ARROZ", "1.200", "3,99", "-1197",
                          "SE MOJO"})
        EXPECT_TRUE(texto.contains(t)) << t << "\n" << texto.toStdString();
    EXPECT_EQ(f.result(), QDialog::Accepted);
}

TEST_P(Ajustes, LaMermaSeRestaDeCadaExistencia)
{
    // A bag of sugar holds 2,5 kilos.
    Articulo("ZAZ1", {{"Nombre", "AZUCAR"}, {"Rubro", "ZR"}, {"FactorCnv", 2.5}, {"UniVtaIdx", 1}, {"EquivDet", 20},
                      {"ExistAct", 20}, {"InvInicial", 20}, {"Activo", "1"}});
    TFMermasInventario f(nullptr);
    HojaAjuste& h = *f.Hoja;
    Carga(h);
    // A shrinkage sheet starts at 0, the quantity lost, where the adjustment sheet starts at the
    // present stock.
    EXPECT_EQ(h.Modelo->Texto(0, 4), "0");
    Teclea(h, "ZAC1", 4, "2,5");
    // FactorCnv is not applied to the loss: 20 - 5 = 15, and not 20 - 5 x 2,5 = 7,5.
    Teclea(h, "ZAZ1", 4, "5");
    Mensajes::EncolaRespuesta(Mensajes::Ok);
    h.BitAceptaClick();
    EXPECT_DOUBLE_EQ(Numero("ZAC1", "EquivDet"), 7.5);
    EXPECT_DOUBLE_EQ(Numero("ZAC1", "ExistAct"), 1.5);
    EXPECT_DOUBLE_EQ(Numero("ZAC1", "InvInicial"), 9.5);
    EXPECT_EQ(Kardex("ZAC1"), QStringList{"Ajuste Mermas de Inventario 0 2,5"});
    // Five kilos lost are five kilos in the kardex, whatever bag they came in.
    EXPECT_DOUBLE_EQ(Numero("ZAZ1", "EquivDet"), 15);
    EXPECT_EQ(Kardex("ZAZ1"), QStringList{"Ajuste Mermas de Inventario 0 5"});
    // An untouched row loses nothing.
    EXPECT_DOUBLE_EQ(Numero("ZAR1", "EquivDet"), 1200);
    // A row left at 0 still gets a kardex entry, with zero units.
    EXPECT_EQ(Kardex("ZAR1"), QStringList{"Ajuste Mermas de Inventario 0 0"});
}

TEST_P(Ajustes, LaHojaTomaLoTecleadoAbriendoLaCeldaDeCadaManera)
{
    // The same typed 4 means two things. As a count it leaves 4 and an exit of 10 - 4 = 6; as a
    // loss it leaves 6 and an exit of 4.
    struct Caso {
        bool mermas;
        AbreCelda como;
        const char* kardex;
    } casos[] = {
        {false, AbreCelda::Tecleando, "Ajuste de Mercaderia 0 6"},
        {false, AbreCelda::DobleClick, "Ajuste de Mercaderia 0 6"},
        {true, AbreCelda::F2, "Ajuste Mermas de Inventario 0 4"},
        {true, AbreCelda::Click, "Ajuste Mermas de Inventario 0 4"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(int(c.como));
        // The stocks go back to 10 for each case, but kardex entries pile up from one case to the
        // next, which is why the check at the end looks at the last entry.
        Articulo("ZAC1", {{"EquivDet", 10}, {"ExistAct", 10}, {"InvInicial", 10}});
        std::unique_ptr<QDialog> forma;
        if (c.mermas)
            forma = std::make_unique<TFMermasInventario>(nullptr);
        else
            forma = std::make_unique<TFAjustesInventario>(nullptr);
        // Hoja belongs to each form class and not to QDialog, so the pointer is cast back. The
        // cast has to follow the same flag that chose the form above.
        HojaAjuste& h = c.mermas ? *static_cast<TFMermasInventario&>(*forma).Hoja
                                 : *static_cast<TFAjustesInventario&>(*forma).Hoja;
        Carga(h);
        Mensajes::LimpiaGuion();
        Teclea(h, "ZAC1", 4, "4", c.como);
        Teclea(h, "ZAC1", 7, "conteo", c.como);
        // Enter ended the cell and pressed no button of the sheet.
        EXPECT_TRUE(Mensajes::TextosMostrados().isEmpty()) << Mensajes::TextosMostrados().join("|").toStdString();
        EXPECT_EQ(NumeroTexto(h.Modelo->Texto(0, 4), 2), 4);
        EXPECT_EQ(h.Modelo->Texto(0, 7), "conteo");
        Mensajes::EncolaRespuesta(Mensajes::Ok);
        h.BitAceptaClick();
        EXPECT_DOUBLE_EQ(Numero("ZAC1", "EquivDet"), c.mermas ? 6 : 4);
        ASSERT_FALSE(Kardex("ZAC1").isEmpty());
        EXPECT_EQ(Kardex("ZAC1").last(), c.kardex);
    }
}

TEST_P(Ajustes, SeleccionesDesconocidasVuelvenAlValorPorDefecto)
{
    TFMermasInventario f(nullptr);
    HojaAjuste& h = *f.Hoja;
    f.show();
    h.FormActivate();
    struct Caso {
        QLineEdit* edit;
        QLabel* nombre;
        const char* aviso;
        const char* porDefecto;
    } casos[] = {
        {h.EdRubro, h.StDspRubro, "Codigo de Rubro, no encontrado en archivo. Verifique.", "** Todos los Rubros **"},
        {h.EdFamilia, h.StDspFamilia, "Codigo de Familia, no encontrado en archivo. Verifique.",
         "** Todas las Familias **"},
        {h.EdBodega, h.stDesBodega, "Codigo de Bodega, no encontrado en archivo. Verifique.",
         "** Seleccionar Bodega **"},
    };
    for (const Caso& c : casos) {
        // Code 99 must stay absent from the rubros, families and rooms of the test data. An
        // unknown code gives one warning, empties the field and puts back the caption for no
        // selection.
        c.edit->setText("99");
        Mensajes::LimpiaGuion();
        emit c.edit->editingFinished();
        EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{c.aviso});
        EXPECT_EQ(c.edit->text(), "");
        EXPECT_EQ(c.nombre->text(), c.porDefecto);
    }
    // A failure while applying leaves every article as it was.
    h.BitCargarClick();
    Teclea(h, "ZAC1", 4, "1");
    Teclea(h, "ZAR1", 4, "1");
    // The insert fails for ZAR1 alone. ZAC1 is listed before it and may already have been written
    // by then, so its stock of 10 and its empty kardex show that the articles are applied together
    // or not at all.
    ProvocaFalla(PathDatos, "falla_merma", "Kardex", "INSERT", "NEW.Codigo = 'ZAR1'");
    Mensajes::EncolaRespuesta(Mensajes::Ok);
    EjecutaProtegido([&] { h.BitAceptaClick(); });
    QuitaFalla(PathDatos, "falla_merma", "Kardex");
    EXPECT_DOUBLE_EQ(Numero("ZAC1", "EquivDet"), 10);
    EXPECT_TRUE(Kardex("ZAC1").isEmpty());
    // Acepta stays enabled after the failure, so the typed sheet can be accepted again.
    EXPECT_TRUE(h.BitAcepta->isEnabled());
}

// ---- physical count ------------------------------------------------------------

TEST_P(Ajustes, ElConteoFisicoCambiaSoloExistAct)
{
    // Overrides the suite's parameter: the totals checked here are written without decimals in
    // both runs.
    nDecimales = 0;
    // Cost and stock are both cut to whole numbers before they are multiplied: 1500,75 x 2,5
    // counts as 1500 x 2 = 3000.
    Articulo("ZAC1", {{"CostoAct", 1500.75}, {"ExistAct", 2.5}});
    Articulo("ZAR1", {{"CostoAct", 10}, {"ExistAct", 100}});
    TFAjustesDeInventario f(nullptr);
    f.show();
    f.FormActivate();
    f.EdRubro->setText("ZR");
    f.BitCargarClick();
    ASSERT_EQ(f.Modelo->rowCount(), 2);
    // 1500 x 2 + 10 x 100
    EXPECT_EQ(f.LbInvInicio->text(), "4.000");
    // The cell keeps four decimals, 12,3456, but the stock is stored with two, 12.34. The printed
    // sheet shows the four that were typed.
    TecleaCelda(f.DBGrid1, 1, 3, "12,34567");
    EXPECT_EQ(f.Modelo->Texto(1, 3), "12,3456");

    Mensajes::LimpiaGuion();
    Mensajes::EncolaRespuesta(Mensajes::No);
    f.BitAceptaClick();
    ASSERT_EQ(Mensajes::TextosMostrados().size(), 1);
    // The total is set right in twelve characters, seven blanks and the five of "4.000".
    EXPECT_TRUE(Mensajes::TextosMostrados()[0].startsWith("Valor Inicial Inventario: " + QString(7, ' ') + "4.000\n\r"));
    EXPECT_TRUE(Mensajes::TextosMostrados()[0].endsWith("\n\r\n\rCambia valores ajustados al inventario fisico...?"));
    EXPECT_DOUBLE_EQ(Numero("ZAR1", "ExistAct"), 100);
    EXPECT_TRUE(f.BitAcepta->isEnabled());

    Mensajes::EncolaRespuesta(Mensajes::Ok);
    f.BitAceptaClick();
    EXPECT_EQ(Mensajes::TextosMostrados().last(), "Operacion finalizada con exito.");
    EXPECT_DOUBLE_EQ(Numero("ZAR1", "ExistAct"), 12.34);
    EXPECT_DOUBLE_EQ(Numero("ZAR1", "EquivDet"), 1200);   // the live stock stays
    EXPECT_DOUBLE_EQ(Numero("ZAR1", "InvInicial"), 1200);
    EXPECT_DOUBLE_EQ(Numero("ZAC1", "ExistAct"), 2.5);
    EXPECT_TRUE(Kardex("ZAR1").isEmpty());
    EXPECT_EQ(f.LbAjuste->text(), "-880");   // 1500 x 2 + 10 x 12 - 4000

    const QString pdf = DirTemporal() + "/fisico.pdf";
    Formas::Guion<VistaPreviaReporte>([&](VistaPreviaReporte& v) { v.Paginas().GuardaPdf(pdf); });
    f.BitImprimeClick();
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput()).simplified();
    for (const char* t : {"Ajustes de Inventario", "ARROZ", "12,3456"})
        EXPECT_TRUE(texto.contains(t)) << t << "\n" << texto.toStdString();
}

// A fresh installation prints no decimals (nDecimales 0); the stock and the kardex keep them either way.
INSTANTIATE_TEST_SUITE_P(Decimales, Ajustes, ::testing::Values(0, 2),
                         [](const ::testing::TestParamInfo<int>& i) { return "nDecimales" + std::to_string(i.param); });

}  // namespace
