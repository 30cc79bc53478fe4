/*
 * Exercises the stock count from the closed sales to the adjusted stock. Loading the sheet turns
 * sales not yet counted into ingredient amounts through the recipes; the user types what was
 * counted, and saving stamps those sales with a folio, copies the sheet, and adjusts the stock. An
 * empty FolioStockD marks a sale as still to be counted, and the stamp keeps a later count from
 * taking it again. The last test covers the view over a range of dates, which reads the same sales
 * but changes neither stamps nor stock.
 */
#include "core/comandos.h"
#include "core/texto.h"
#include "inventory/consumoventas.h"
#include "inventory/modeloeditable.h"
#include "inventory/tfmntstock.h"
#include "inventory/tfmntstock2.h"
#include "platform/formas.h"
#include "reports/tfseleccionfechas.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "prueba_inventario.h"
#include "support/grilla_prueba.h"

#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {

class Conteo : public PruebaInventario {
protected:
    void SetUp() override
    {
        PruebaInventario::SetUp();
        nDecimales = 2;
        // "1" opens TFMntStock for a new count; one test switches it to "0" to look at a saved
        // folio.
        Parametro27 = "1";
        Articulo("Rubros", "ZR", {{"Nombre", "CONTEO"}});
        // All three stock fields start at 20, so a field that a save misses or changes by mistake
        // stands out.
        for (const char* c : {"ZA", "ZB"})
            Articulo(c, {{"Nombre", QString("ARTICULO ") + c}, {"Rubro", "ZR"}, {"FactorCnv", 1}, {"EquivDet", 20},
                         {"ExistAct", 20}, {"InvInicial", 20}, {"Activo", "1"}});
        Articulo("ICompuesto", "ZPR", {{"Nombre", "PLATO"}, {"Tipo", "R"}});
        // Quantities are per plate sold, and they differ so that the two ingredients cannot be
        // confused in the results.
        Inserta("DCompuesto", {{"Codigo", "ZPR"}, {"CodArt", "ZA"}, {"Cantidad", 0.25}});
        Inserta("DCompuesto", {{"Codigo", "ZPR"}, {"CodArt", "ZB"}, {"Cantidad", 2.0}});
        // A table sold 3, a direct sale 1 of a size ("ME"), and an old line already counted.
        Mesa("1", 2, "ZPR", "3", "");
        Mesa("2", 2, "ZPR", "10", "00000005");
        Inserta("CierCmdVtaD", {{"Folio", "00000001"}, {"Fecha", QDate::currentDate()}});
        Inserta("DetCierCmdVtaD", {{"Folio", "00000001"}, {"Fecha", QDate::currentDate()}, {"Codigo", "MEZPR"},
                                   {"Secuencia", 1}, {"Cantidad", "1"}});
        // Takes the place of the report and records the folio and Parametro29 as they stand when
        // it is launched.
        Comandos::Registra("TFQrAjusteDiarioInv", [this] { informes_ << Parametro15 + "/" + Parametro29; });
    }
    void TearDown() override
    {
        // The registered lambda holds this fixture's address, so it must be removed before the
        // fixture is destroyed.
        Comandos::Quita("TFQrAjusteDiarioInv");
        PruebaInventario::TearDown();
    }

    // Sets just the fields named in the map, and the row is written at Post.
    static void Inserta(const QString& tabla, const QVariantMap& campos)
    {
        TTable t;
        AbreTabla(&t, tabla, PathDatos, 0);
        t.Insert();
        for (auto it = campos.cbegin(); it != campos.cend(); ++it)
            t.FieldByName(it.key()).SetValue(it.value());
        t.Post();
    }
    // Writes the header and one line of a closed table sale under the same key and folio. Salon
    // and Secuencia are fixed at 1, so each call needs a new pair of numero and cierre.
    static void Mesa(const QString& numero, qint64 cierre, const QString& codigo, const QString& cantidad,
                     const QString& folio)
    {
        Inserta("CierCmd", {{"Salon", "1"}, {"Numero", numero}, {"NCierre", cierre}, {"FolioStockD", folio},
                            {"Fecha", QDate::currentDate()}});
        Inserta("DetCierCmd", {{"Salon", "1"}, {"Numero", numero}, {"NCierre", cierre}, {"Codigo", codigo},
                               {"Secuencia", 1}, {"Cantidad", cantidad}, {"FolioStockD", folio}});
    }
    // The key may be shorter than the index: {"1", "1"} on the five-field index of DetCierCmd
    // reaches the first line of table 1. "<no existe>" tells a missing row from one whose stamp is
    // empty.
    static QString FolioDe(const QString& tabla, const QString& indice, const QVariantList& llave)
    {
        CursorPropio t(PathDatos, tabla, indice);
        t.tabla.SetRange(llave);
        t.tabla.First();
        return t.tabla.Eof() ? "<no existe>" : t.tabla.FieldByName("FolioStockD").AsString();
    }
    // Returns -999 for an unknown article, a value that matches no expected amount here.
    static double Numero(const QString& codigo, const char* campo)
    {
        CursorPropio t(PathDatos, "Inventario", "Codigo");
        return t.tabla.FindKey({codigo}) ? t.tabla.FieldByName(campo).AsFloat() : -999;
    }
    static QString Pg(const char* campo)
    {
        // Opens the table anew on each call, so the tests compare what is stored and not what the
        // screen remembers.
        TTable pg;
        AbreTabla(&pg, "PGenerales", PathDatos, 0);
        pg.First();
        return pg.FieldByName(campo).AsString();
    }
    // The sheet's text of an article's column.
    static QString Celda(TFMntStock& f, const QString& codigo, const char* campo)
    {
        // Moves the sheet's own cursor: it stays on the line found, or past the end if there is
        // none.
        TTable& h = f.Hoja();
        for (h.First(); !h.Eof(); h.Next())
            if (h.FieldByName("Codigo").AsString() == codigo)
                return h.FieldByName(campo).AsString();
        return "<sin linea>";
    }
    static void Carga(TFMntStock& f)
    {
        // The form is really shown because the tests click and type in its grid. Rubro ZR then
        // limits the sheet to the two articles of the fixture.
        f.show();
        f.FormActivate();
        f.EdRubro->setText("ZR");
        f.BitCargarClick();
    }

    QStringList informes_;
};

TEST_F(Conteo, LasVentasSeExplotanPorSuRecetaYSoloLasNoContadas)
{
    // The product the deduction uses: sizes, comments, the original code.
    struct Caso {
        // "MEZPR" and "INZPRC/0" are reduced to ZPR from the code alone, while "ZPR0001" comes
        // with its original code, which gives the product directly.
        const char *codigo, *original, *producto;
    } casos[] = {{"MEZPR", "", "ZPR"}, {"INZPRC/0", "", "ZPR"}, {"ZPR0001", "ZPR", "ZPR"}, {"ZPR", "", "ZPR"}};
    for (const Caso& c : casos)
        EXPECT_EQ(ProductoLineaCerrada(c.codigo, c.original), c.producto) << c.codigo;

    TFMntStock f(nullptr);
    Carga(f);
    // This number is only a proposal: saving takes the folio again from PGenerales.
    EXPECT_EQ(f.LbFolioStock->text(), "00000001");
    // 4 plates: 0,25 and 2 each; the line counted before adds nothing.
    EXPECT_EQ(Celda(f, "ZA", "Ventas"), "1");
    EXPECT_EQ(Celda(f, "ZB", "Ventas"), "8");
    // The 20 at the start less the 8 used by the sales.
    EXPECT_EQ(Celda(f, "ZB", "StFinal"), "12");
    EXPECT_TRUE(f.BitGraba->isEnabled());
}

TEST_F(Conteo, GrabaYActualizaEstampaCopiaYCambiaSoloLoContado)
{
    TFMntStock f(nullptr);
    Carga(f);
    // Typed in the grid, as the user does.
    int fila = -1;
    // Finds the row by the name in column 0, so the test does not depend on the order of the
    // sheet.
    for (int r = 0; r < f.Modelo->rowCount(); ++r)
        if (f.Modelo->Texto(r, 0) == "ARTICULO ZA")
            fila = r;
    ASSERT_GE(fila, 0);
    // Every column starts locked; a click on a count column opens it (white)
    // and makes it current, a second click locks it again, a click on any
    // other column does nothing.
    const auto abierta = [&f](int columna) {
        // Columns are locked as a whole, so row 0 can answer for all rows.
        return bool(f.Modelo->flags(f.Modelo->index(0, columna)) & Qt::ItemIsEditable);
    };
    const auto fondo = [&f](int columna) { return f.Modelo->data(f.Modelo->index(0, columna), Qt::BackgroundRole); };
    const QColor amarillo(255, 255, 202);
    for (int c = 0; c < f.Modelo->columnCount(); ++c)
        EXPECT_FALSE(abierta(c)) << c;
    // The lock also holds for a direct setData, not just for the cell editor.
    EXPECT_FALSE(f.Modelo->setData(f.Modelo->index(fila, 8), "99", Qt::EditRole));
    for (int c : {2, 5, 8}) {
        f.DBGrid1CellClick(fila, c);
        EXPECT_TRUE(abierta(c)) << c;
        EXPECT_EQ(fondo(c), QColor(Qt::white)) << c;
        EXPECT_EQ(f.DBGrid1->currentIndex().column(), c);
    }
    f.DBGrid1CellClick(fila, 5);
    EXPECT_FALSE(abierta(5));
    EXPECT_EQ(fondo(5), amarillo);
    f.DBGrid1CellClick(fila, 0);
    f.DBGrid1CellClick(fila, 3);
    EXPECT_FALSE(abierta(0));
    EXPECT_FALSE(abierta(3));
    EXPECT_EQ(f.DBGrid1->currentIndex().column(), 5);
    // The opened column takes what is typed, Enter to end.
    TecleaCelda(f.DBGrid1, fila, 8, "12,5");
    EXPECT_EQ(Celda(f, "ZA", "Diferen"), "7");   // 20 - 1 - 12
    // A sale closed after the load is not stamped by this count.
    Mesa("3", 2, "ZPR", "1", "");

    Mensajes::LimpiaGuion();
    // The answer is queued before the click that asks. With No, neither the stock nor the stamps
    // may change.
    Mensajes::EncolaRespuesta(Mensajes::No);
    f.BitGrabaClick();
    EXPECT_DOUBLE_EQ(Numero("ZA", "EquivDet"), 20);
    EXPECT_EQ(FolioDe("DetCierCmd", "Salon;Numero;NCierre;Codigo;Secuencia", {"1", "1"}), "");

    Mensajes::EncolaRespuesta(Mensajes::Ok);
    f.BitGrabaClick();
    EXPECT_EQ(Mensajes::TextosMostrados().last(), "Operacion finalizada con exito.");
    // The count replaces the three fields outright: 12,5 is the amount typed, not 20 less
    // something.
    for (const char* campo : {"EquivDet", "ExistAct", "InvInicial"}) {
        EXPECT_DOUBLE_EQ(Numero("ZA", campo), 12.5) << campo;
        EXPECT_DOUBLE_EQ(Numero("ZB", campo), 20) << campo;   // never counted: kept
    }
    // The kardex keeps what the count moved, in the stock's unit: 7,5 out of
    // 20; an article not counted moved nothing and has no row.
    EXPECT_EQ(KardexListado("ZA", RelojVenta::Hoy(), RelojVenta::Hoy()),
              (QList<QStringList>{{"Ajuste de Mercaderia", "0", "7,5", "-7,5", "0", "0", "0", "0", "0"}}));
    EXPECT_TRUE(KardexListado("ZB", RelojVenta::Hoy(), RelojVenta::Hoy()).isEmpty());
    EXPECT_EQ(FolioDe("CierCmd", "Salon;Numero;NCierre", {"1", "1"}), "00000001");
    EXPECT_EQ(FolioDe("DetCierCmd", "Salon;Numero;NCierre;Codigo;Secuencia", {"1", "1"}), "00000001");
    // This line was stamped by an earlier count and keeps its folio; the next one was closed after
    // the load and stays empty, ready for the following count.
    EXPECT_EQ(FolioDe("DetCierCmd", "Salon;Numero;NCierre;Codigo;Secuencia", {"1", "2"}), "00000005");
    EXPECT_EQ(FolioDe("DetCierCmd", "Salon;Numero;NCierre;Codigo;Secuencia", {"1", "3"}), "");
    EXPECT_EQ(FolioDe("DetCierCmdVtaD", "Folio;Fecha;Codigo;Secuencia", {"00000001"}), "00000001");
    EXPECT_EQ(FolioDe("CierCmdVtaD", "Folio;Fecha", {"00000001"}), "00000001");
    EXPECT_EQ(FolioDe("StockBakUp", "FolioStockD;Codigo", {"00000001", "ZA"}), "00000001");
    // The copy holds the whole sheet, so ZB is in it although nobody counted it.
    EXPECT_EQ(FolioDe("StockBakUp", "FolioStockD;Codigo", {"00000001", "ZB"}), "00000001");
    // Compares the number alone, whatever padding the stored text has.
    EXPECT_EQ(ExtraeDigitos(Pg("FolioStockD")).toLongLong(), 1);
    EXPECT_EQ(informes_, QStringList{"00000001/1"});
    // The reload counts only the sale closed after the load.
    EXPECT_EQ(f.LbFolioStock->text(), "00000002");
    // One plate, from the sale of table 3, at 0,25 of ZA.
    EXPECT_EQ(Celda(f, "ZA", "Ventas"), "0,25");
    EXPECT_FALSE(abierta(8));   // the reload locks the columns again

    // Review of the folio: its rows by name, read-only.
    Parametro27 = "0";
    TFMntStock r(nullptr);
    r.FormActivate();
    r.EdFolio->setText("1");
    // setText does not emit editingFinished, so the test emits it to run the handler that pads "1"
    // to eight digits.
    emit r.EdFolio->editingFinished();
    EXPECT_EQ(r.EdFolio->text(), "00000001");
    r.BitCargarClick();
    ASSERT_EQ(r.Modelo->rowCount(), 2);
    EXPECT_EQ(r.Modelo->Texto(0, 0), "ARTICULO ZA");
    EXPECT_EQ(r.Modelo->Texto(0, 8), "12,5");
    // The click that opens this column during a count must leave it locked in a review.
    r.DBGrid1CellClick(0, 8);
    EXPECT_FALSE(r.Modelo->flags(r.Modelo->index(0, 8)) & Qt::ItemIsEditable);
    EXPECT_FALSE(r.BitGraba->isEnabled());
    EXPECT_FALSE(r.BitAcepta->isEnabled());
}

TEST_F(Conteo, ElFolioLoTomaLaGrabacionYUnaFallaNoDejaNada)
{
    TFMntStock f(nullptr);
    Carga(f);
    // A click on the column opens it; F2 then edits the cell.
    ClickCelda(f.DBGrid1, 0, 8);
    // Row 0 is ZA, as the stock checked at the end of the test confirms.
    TecleaCelda(f.DBGrid1, 0, 8, "3", AbreCelda::F2);
    // Another station saved a count after this sheet was loaded.
    ASSERT_TRUE(OtraEstacionEjecuta(PathDatos, {"UPDATE PGenerales SET FolioStockD = '00000041'"}));

    // Makes the save break at the copy of the sheet, so whatever it wrote before that point has to
    // be undone.
    ProvocaFalla(PathDatos, "falla_conteo", "StockBakUp", "INSERT");
    Mensajes::EncolaRespuesta(Mensajes::Ok);
    EjecutaProtegido([&] { f.BitGrabaClick(); });
    QuitaFalla(PathDatos, "falla_conteo", "StockBakUp");
    EXPECT_EQ(FolioDe("DetCierCmd", "Salon;Numero;NCierre;Codigo;Secuencia", {"1", "1"}), "");
    EXPECT_EQ(FolioDe("StockBakUp", "FolioStockD;Codigo", {"00000042"}), "<no existe>");
    EXPECT_DOUBLE_EQ(Numero("ZA", "EquivDet"), 20);
    // The failed attempt uses up no number, which is why the retry below still gets 42.
    EXPECT_EQ(Pg("FolioStockD"), "00000041");

    Mensajes::EncolaRespuesta(Mensajes::Ok);
    // The same form saves without a new load: the typed 3 survived the failure.
    f.BitGrabaClick();
    EXPECT_EQ(Pg("FolioStockD"), "00000042");
    EXPECT_EQ(FolioDe("DetCierCmd", "Salon;Numero;NCierre;Codigo;Secuencia", {"1", "1"}), "00000042");
    EXPECT_DOUBLE_EQ(Numero("ZA", "EquivDet"), 3);
}

TEST_F(Conteo, ElMovimientoGlobalDeUnPeriodoNoGrabaNada)
{
    const QDate hoy = QDate::currentDate();
    // Three purchases of ZA: 5 that count, 100 annulled by Estado "A", and 7 dated forty days
    // back, outside the range asked for. Their sizes differ so that a wrong total shows which one
    // slipped in.
    Inserta("DetFact", {{"TipoDoc", "FAC"}, {"Rut", "1"}, {"Numero", "00000010"}, {"Secuencia", 1}, {"Codigo", "ZA"},
                        {"Cantidad", "5"}, {"ClientProv", "PRO"}, {"FechaEmi", hoy}});
    Inserta("DetFact", {{"TipoDoc", "FAC"}, {"Rut", "1"}, {"Numero", "00000011"}, {"Secuencia", 1}, {"Codigo", "ZA"},
                        {"Cantidad", "100"}, {"ClientProv", "PRO"}, {"FechaEmi", hoy}, {"Estado", "A"}});
    Inserta("DetFact", {{"TipoDoc", "FAC"}, {"Rut", "1"}, {"Numero", "00000012"}, {"Secuencia", 1}, {"Codigo", "ZA"},
                        {"Cantidad", "7"}, {"ClientProv", "PRO"}, {"FechaEmi", hoy.addDays(-40)}});
    QStringList vistas;
    // The view opens while BitAceptaClick runs, so its sheet has to be read from this script. If
    // it never opens, vistas stays empty and the comparison below fails.
    Formas::Guion<TFMntStock2>([&](TFMntStock2& f) {
        TTable& h = f.Hoja();
        for (h.First(); !h.Eof(); h.Next())
            if (h.FieldByName("Codigo").AsString() == "ZA")
                vistas << h.FieldByName("Inicial").AsString() + " " + h.FieldByName("Ingreso").AsString() + " " +
                              h.FieldByName("Ventas").AsString() + " " + h.FieldByName("StFinal").AsString() + " " +
                              h.FieldByName("UMedida").AsString();
    });
    ModoLlamada = "InvGlobalF";
    // Checks that the date form knows this mode before building it.
    ASSERT_TRUE(TFSeleccionFechas::Atiende("InvGlobalF"));
    TFSeleccionFechas s(nullptr);
    s.FormActivate();
    s.EdFecDesde->setText(EscribeFechaCorta(hoy.addDays(-7)));
    s.EdFecHasta->setText(EscribeFechaCorta(hoy));
    s.BitAceptaClick();
    // 14 plates of the week, counted or not; the annulled and the older purchase left out.
    EXPECT_EQ(vistas, QStringList{"20 5 3,5 22 Unidad"});
    // The sale is still open to a real count after being seen here.
    EXPECT_EQ(FolioDe("DetCierCmd", "Salon;Numero;NCierre;Codigo;Secuencia", {"1", "1"}), "");
    EXPECT_DOUBLE_EQ(Numero("ZA", "EquivDet"), 20);
}

}  // namespace
