/*
 * Follows stock transfers between rooms from the typed line to the stored rows, then covers the
 * room lists, the kardex, the menu entries and two processes transferring at once. Prepara fills
 * the header and Linea adds a line in purchase units; BitTraspasaClick converts by FactorCnv,
 * moves the stock, records folio and kardex, and advances the NotaVent counter. Static helpers
 * read those tables back with cursors of their own. Screens and dialogs exchange data through
 * globals such as ModoLlamada and Parametro18, so globals are set and dialog scripts queued before
 * the call that uses them.
 */
#include "core/catalogo.h"
#include "core/comandos.h"
#include "core/comandosmenu.h"
#include "core/inventario_receta.h"
#include "core/montos.h"
#include "core/tfpasworddlgnum.h"
#include "core/texto.h"
#include "core/tfhelptablas.h"
#include "inventory/modeloarticulos.h"
#include "inventory/tfhelparticulos.h"
#include "inventory/tfkardex.h"
#include "inventory/tfmntibarcocina.h"
#include "inventory/tfmntinventario.h"
#include "inventory/tfmnttraspbodega.h"
#include "inventory/tfselbodega.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "platform/modelotabla.h"
#include "platform/reporte_vista.h"
#include "prueba_inventario.h"
#include "support/fecha_trabajo_prueba.h"
#include "support/grilla_prueba.h"
#include "support/pdf_prueba.h"
#include "support/teclas_prueba.h"

#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QTableView>
#include <QTest>

namespace {

// The parameter goes into nDecimales. The expected stocks do not depend on it, those of articles
// with a fractional factor included.
class Traspasos : public PruebaInventario, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        PruebaInventario::SetUp();
        nDecimales = GetParam();
        // A bottle holds 30 glasses.
        Articulo("ZPIS", {{"Nombre", "PISCO"}, {"Referencia", "REF-PISCO"}, {"FactorCnv", 30}, {"UniCmpaIdx", 3},
                          {"UniVtaIdx", 13}, {"EquivDet", 100}, {"ExistAct", 100}, {"CostoAct", 9000},
                          {"Activo", "1"}});
        // A factor with a fraction: 2 bags x 2.5 = 5 units, which a conversion in whole numbers
        // would get wrong.
        Articulo("ZAZU", {{"Nombre", "AZUCAR"}, {"FactorCnv", 2.5}, {"EquivDet", 20}, {"ExistAct", 20},
                          {"Activo", "1"}});
        // Rooms 12 and 7 are both registered, but SetUp creates an article table just for 7, named
        // BOD plus the number in three digits. Room 12 serves as the room that can't receive stock
        // until a test creates BOD012.
        Articulo("Bodega", "12", {{"Nombre", "TERRAZA"}});
        Articulo("Bodega", "7", {{"Nombre", "SALON"}});
        CreaTablaBodega(PathDatos, "BOD007");
    }

    // Gives the next folio to use, not the last one recorded. The table is opened anew at each
    // call, so the value is the one stored at that moment.
    static qint64 NotaVent()
    {
        TTable pg;
        AbreTabla(&pg, "PGenerales", PathDatos, 0);
        pg.First();
        return pg.FieldByName("NotaVent").AsLargeInt();
    }
    // -999 marks a missing row. Zero would not do, as a row may hold no stock, and stocks can also
    // be negative: one test ends at -20.
    static double Numero(const QString& tabla, const QString& codigo, const char* campo = "EquivDet")
    {
        CursorPropio t(PathDatos, tabla, "Codigo");
        return t.tabla.FindKey({codigo}) ? t.tabla.FieldByName(campo).AsFloat() : -999;
    }
    // The folio has to come as it is stored, padded with zeros to eight digits. Lines follow
    // Secuencia and read like "ZPIS=2 0>1": code, quantity in purchase units, origin and
    // destination.
    static QStringList LineasFolio(const QString& folio)
    {
        CursorPropio t(PathDatos, "TraspBodega", "Folio;Secuencia");
        t.tabla.SetRange({folio});
        QStringList r;
        for (t.tabla.First(); !t.tabla.Eof(); t.tabla.Next())
            r << t.tabla.FieldByName("Codigo").AsString() + "=" + t.tabla.FieldByName("Cantidad").AsString() + " " +
                     t.tabla.FieldByName("Origen").AsString() + ">" + t.tabla.FieldByName("Destino").AsString();
        return r;
    }
    struct Salida {
        QString concepto;
        double salida;
    };
    // Rows come in Registro order within the article, so callers match them by position to the
    // movements made. SalUnidad is in stock units, unlike the Cantidad of the folio lines.
    static QList<Salida> Kardex(const QString& codigo)
    {
        CursorPropio k(PathDatos, "Kardex", "Codigo;Registro");
        k.tabla.SetRange({codigo});
        QList<Salida> r;
        for (k.tabla.First(); !k.tabla.Eof(); k.tabla.Next())
            r.append({k.tabla.FieldByName("Concepto").AsString(), k.tabla.FieldByName("SalUnidad").AsFloat()});
        return r;
    }

    // The header and one line typed in the screen.
    static void Prepara(TFMntTraspBodega& f, const QString& origen, const QString& destino, const QString& nota)
    {
        // The form is activated before its boxes are filled, and ValidaBodega runs right after the
        // box it checks: true stands for the origin, false for the destination.
        f.FormActivate();
        f.EdOrigen->setText(origen);
        f.ValidaBodega(true);
        f.EdDestino->setText(destino);
        f.ValidaBodega(false);
        f.EdNota->setText(nota);
    }
    static void Linea(TFMntTraspBodega& f, const QString& codigo, const QString& cantidad)
    {
        // The line has to exist before CargaArticulo fills it, and the quantity is set last, on
        // the loaded article. "2" of ZPIS stands for 2 x 30 = 60 in stock.
        f.AgregaLinea();
        f.CargaArticulo(codigo);
        f.FijaCantidad(cantidad);
    }
};

TEST_P(Traspasos, DeMateriasPrimasALasOtrasBodegas)
{
    Articulo("InventCocina", "ZPIS", {{"Nombre", "PISCO"}, {"EquivDet", 5}, {"ExistAct", 5}, {"FactorCnv", 30}});
    struct Caso {
        const char* destino;
        const char* tabla;
        const char* codigo;
        const char* cantidad;
        double origen, destinoFinal;
    } casos[] = {
        {"1", "InventCocina", "ZPIS", "2", 40, 65},   // a row that was there gains 60
        {"2", "InventBar", "ZPIS", "1", 10, 30},      // a new row
        {"7", "BOD007", "ZAZU", "2", 15, 5},          // 2 bags of 2.5 leave 5 and arrive as 5
    };
    // The cases run on the same data, so their order counts: ZPIS goes from 100 to 100 - 2 x 30 =
    // 40 and then to 40 - 30 = 10, the origin figure of the second case.
    for (const Caso& c : casos) {
        const qint64 folio = NotaVent();
        TFMntTraspBodega f(nullptr);
        Prepara(f, "0", c.destino, "REPOSICION");
        Linea(f, c.codigo, c.cantidad);
        // Messages are cleared here so that those read after the click are the transfer's own.
        Mensajes::LimpiaGuion();
        f.BitTraspasaClick();
        EXPECT_TRUE(Mensajes::TextosMostrados().isEmpty()) << Mensajes::TextosMostrados().join("|").toStdString();
        EXPECT_DOUBLE_EQ(Numero("Inventario", c.codigo), c.origen) << c.destino;
        // EquivDet and ExistAct have to move together, in the origin as well as in the
        // destination.
        EXPECT_DOUBLE_EQ(Numero("Inventario", c.codigo, "ExistAct"), c.origen) << c.destino;
        EXPECT_DOUBLE_EQ(Numero(c.tabla, c.codigo), c.destinoFinal) << c.destino;
        EXPECT_DOUBLE_EQ(Numero(c.tabla, c.codigo, "ExistAct"), c.destinoFinal) << c.destino;
        EXPECT_EQ(LineasFolio(RellenaCeros(QString::number(folio), 8)),
                  QStringList{QString("%1=%2 0>%3").arg(c.codigo, c.cantidad, c.destino)});
        EXPECT_EQ(NotaVent(), folio + 1);
        EXPECT_EQ(f.EdFolio->text(), RellenaCeros(QString::number(folio + 1), 8));
        EXPECT_EQ(f.Temporal().RecordCount(), 0);
        // The count equals the folio because numbering starts at 1 with no folios recorded and a
        // transfer adds one. With another starting number this comparison would not hold.
        EXPECT_EQ(f.TempCabe().RecordCount(), folio);   // the folio list grew
    }
    // The row created in BOD007 carries the article's factor along with its quantity.
    EXPECT_EQ(Numero("BOD007", "ZAZU", "FactorCnv"), 2.5);
    // The kardex exits are in the stock's unit: two bottles are 60 glasses.
    const auto k = Kardex("ZPIS");
    // Two rows for two transfers: the arrivals in InventCocina and InventBar add no kardex row of
    // their own.
    ASSERT_EQ(k.size(), 2);
    EXPECT_EQ(k[0].concepto, "Trasp. a Bodega");
    EXPECT_DOUBLE_EQ(k[0].salida, 60);
    EXPECT_DOUBLE_EQ(k[1].salida, 30);
    // Two bags of 2,5 leave as the five kilos they were.
    const auto azucar = Kardex("ZAZU");
    ASSERT_EQ(azucar.size(), 1);
    EXPECT_DOUBLE_EQ(azucar[0].salida, 5);
}

TEST_P(Traspasos, RechazosQueNoGrabanNada)
{
    TFMntTraspBodega f(nullptr);
    Prepara(f, "0", "0", "");
    Linea(f, "ZPIS", "1");
    const qint64 folio = NotaVent();
    Mensajes::LimpiaGuion();
    f.BitTraspasaClick();
    // Both refusals come from one press, so the checks go on after the first failure instead of
    // stopping there.
    EXPECT_EQ(Mensajes::TextosMostrados(),
              (QStringList{"Debe ingresar motivo de traspasar.",
                           "Bodega de destino, debe ser distinta a la Bodega de Origen."}));

    // Room 12 has no table.
    f.EdDestino->setText("12");
    f.ValidaBodega(false);
    f.EdNota->setText("A LA TERRAZA");
    Mensajes::LimpiaGuion();
    f.BitTraspasaClick();
    ASSERT_EQ(Mensajes::TextosMostrados().size(), 1);
    EXPECT_TRUE(Mensajes::TextosMostrados()[0].startsWith("Problemas:\n\rSelecciono una Bodega"));
    EXPECT_TRUE(Mensajes::TextosMostrados()[0].contains("Verifique la existencia de archivo: \"BOD012.DB\","));

    // Another station recorded the folio on screen first: the transfer takes
    // the next free one as it records, and nothing is refused.
    const QString mio = RellenaCeros(QString::number(folio), 8);
    const QString siguiente = RellenaCeros(QString::number(folio + 1), 8);
    // The row is inserted without raising NotaVent, so the counter still offers a number that is
    // already taken.
    ASSERT_TRUE(OtraEstacionEjecuta(PathDatos, {"INSERT INTO TraspBodega (Folio, Secuencia, Codigo) VALUES ('" + mio +
                                                "', 1, 'OTRA')"}));
    // The refused transfer to room 12 did not create the table it was missing.
    EXPECT_FALSE(ExisteTabla("BOD012"));
    EXPECT_EQ(f.EdFolio->text(), mio);
    f.EdDestino->setText("1");
    f.ValidaBodega(false);
    Mensajes::LimpiaGuion();
    f.BitTraspasaClick();
    EXPECT_TRUE(Mensajes::TextosMostrados().isEmpty()) << Mensajes::TextosMostrados().join("|").toStdString();
    // The other station's line stays alone under its folio. The insert gave no quantity or rooms,
    // hence the blanks in "OTRA= >".
    EXPECT_EQ(LineasFolio(mio), QStringList{"OTRA= >"});
    EXPECT_EQ(LineasFolio(siguiente), QStringList{"ZPIS=1 0>1"});
    // The taken number is passed over and the following one used, so a single transfer moves the
    // counter by two.
    EXPECT_EQ(NotaVent(), folio + 2);
    EXPECT_EQ(f.EdFolio->text(), RellenaCeros(QString::number(folio + 2), 8));
    EXPECT_EQ(f.Temporal().RecordCount(), 0);
    // 100 - 30 = 70: the last press moved one bottle and the two refused before it moved nothing.
    EXPECT_DOUBLE_EQ(Numero("Inventario", "ZPIS"), 70);
    EXPECT_DOUBLE_EQ(Numero("InventCocina", "ZPIS"), 30);
}

TEST_P(Traspasos, UnaBodegaDistintaDeCeroSoloEntregaLoQueTiene)
{
    Articulo("InventCocina", "ZPIS", {{"Nombre", "PISCO"}, {"EquivDet", 10}, {"ExistAct", 10}, {"FactorCnv", 30}});
    Articulo("InventCocina", "ZAZU", {{"Nombre", "AZUCAR"}, {"EquivDet", 5}, {"ExistAct", 5}, {"FactorCnv", 2.5}});
    // ZSAL is a registered article with stock in room 0 but has no row in InventCocina, so its
    // refusal is about the room and not about an unknown code.
    Articulo("ZSAL", {{"Nombre", "SAL"}, {"FactorCnv", 1}, {"EquivDet", 3}, {"Activo", "1"}});
    struct Caso {
        const char* codigo;
        const char* cantidad;
        const char* aviso;   // the start of the refusal; nullptr: done
    } casos[] = {
        {"ZPIS", "1", "La Bodega de Origen tiene 10"},   // 30 glasses out of 10
        {"ZSAL", "1", "El articulo ZSAL no esta en la Bodega de Origen"},
        {"ZAZU", "2", nullptr},                           // all of it: the row goes
    };
    for (const Caso& c : casos) {
        TFMntTraspBodega f(nullptr);
        Prepara(f, "1", "0", "DEVOLUCION");
        Linea(f, c.codigo, c.cantidad);
        Mensajes::LimpiaGuion();
        f.BitTraspasaClick();
        if (c.aviso) {
            ASSERT_EQ(Mensajes::TextosMostrados().size(), 1) << c.codigo;
            EXPECT_TRUE(Mensajes::TextosMostrados()[0].startsWith(c.aviso)) << Mensajes::TextosMostrados()[0].toStdString();
            // A refused transfer keeps the typed line, so it can be corrected and sent again.
            EXPECT_EQ(f.Temporal().RecordCount(), 1);
        } else {
            EXPECT_TRUE(Mensajes::TextosMostrados().isEmpty());
        }
    }
    EXPECT_DOUBLE_EQ(Numero("InventCocina", "ZPIS"), 10);
    EXPECT_DOUBLE_EQ(Numero("Inventario", "ZPIS"), 100);
    EXPECT_DOUBLE_EQ(Numero("Inventario", "ZSAL"), 3);
    // Taking 5 out of 5 deletes the kitchen's row instead of leaving it at 0, hence -999. Room 0
    // ends with 20 + 5 = 25.
    EXPECT_EQ(Numero("InventCocina", "ZAZU"), -999);
    EXPECT_DOUBLE_EQ(Numero("Inventario", "ZAZU"), 25);
    EXPECT_TRUE(Kardex("ZPIS").isEmpty());

    // Room 0 may go below zero.
    TFMntTraspBodega f(nullptr);
    Prepara(f, "0", "1", "FIESTA");
    Linea(f, "ZPIS", "4");
    // 4 x 30 = 120, so room 0 goes to 100 - 120 = -20 and the kitchen to 10 + 120 = 130.
    f.BitTraspasaClick();
    EXPECT_DOUBLE_EQ(Numero("Inventario", "ZPIS"), -20);
    EXPECT_DOUBLE_EQ(Numero("InventCocina", "ZPIS"), 130);
}

TEST_P(Traspasos, LasLineasSeCarganDesdeLaGrillaYLaAyuda)
{
    TFMntTraspBodega f(nullptr);
    Prepara(f, "0", "1", "REPOSICION");
    // Typing the reference in the code column loads the article under its code.
    f.AgregaLinea();
    ModeloTabla* m = f.ModeloLineas;
    ASSERT_EQ(m->rowCount(), 1);
    EXPECT_TRUE(m->flags(m->index(0, 1)) & Qt::ItemIsEditable);
    // The reference is stored as REF-PISCO and typed in small letters, so the search must not
    // depend on case.
    ASSERT_TRUE(m->setData(m->index(0, 1), "ref-pisco", Qt::EditRole));
    // Pending events run before the row is read, so that work queued by the edit has been done by
    // then.
    QCoreApplication::processEvents();
    EXPECT_EQ(m->data(m->index(0, 1)).toString(), "ZPIS");
    EXPECT_EQ(m->data(m->index(0, 2)).toString(), "PISCO");
    EXPECT_EQ(m->data(m->index(0, 4)).toString(), "Botella");
    // Once the article is loaded its code can no longer be edited, so the name and unit in the row
    // keep belonging to it.
    EXPECT_FALSE(m->flags(m->index(0, 1)) & Qt::ItemIsEditable);
    ASSERT_TRUE(m->setData(m->index(0, 3), "3", Qt::EditRole));
    QCoreApplication::processEvents();
    EXPECT_EQ(m->data(m->index(0, 3)).toString(), "3");

    // The lookup of the origin room closed without a choice: no line.
    Formas::Guion<TFHelpArticulos>([](TFHelpArticulos& h) {
        // The origin room reaches the lookup through the global Parametro2; "0" is the origin
        // given to Prepara.
        EXPECT_EQ(Parametro2, "0");
        h.BitSalir->click();
    });
    Mensajes::LimpiaGuion();
    f.TeclaF1();
    EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{"Codigo de Articulo no registrado en archivos de Inventario."});
    EXPECT_EQ(m->rowCount(), 1);
    // An unknown code typed: the same warning, the line goes.
    f.AgregaLinea();
    ASSERT_TRUE(m->setData(m->index(1, 1), "NOEXISTE", Qt::EditRole));
    QCoreApplication::processEvents();
    // The unknown code was typed in row 1. A count of 1 means that row was removed and the loaded
    // one stayed.
    EXPECT_EQ(m->rowCount(), 1);
    f.BitTraspasaClick();
    // 3 bottles x 30 = 90, all from the first line; the two that were dropped add nothing.
    EXPECT_DOUBLE_EQ(Numero("InventCocina", "ZPIS"), 90);
}

// A quantity typed in a stock grid takes twelve digits and no minus sign: the
// rest is refused with its message, the line keeps its quantity and the
// transfer moves what the line holds.
TEST_P(Traspasos, LaCantidadDigitadaFueraDeRangoSeRechaza)
{
    TFMntTraspBodega f(nullptr);
    // The grid is shown because this test types into a real cell editor, where others write
    // through the model.
    f.show();
    QCoreApplication::processEvents();
    Prepara(f, "0", "1", "REPOSICION");
    Linea(f, "ZPIS", "2");
    // ASSERT_TRUE inside a lambda leaves the lambda and not the test, so after a failed edit the
    // checks below still run.
    const auto teclea = [&](const QString& texto) {
        ASSERT_TRUE(TecleaCelda(f.DBGrid1, 0, 3, texto, AbreCelda::Tecleando, Qt::Key_Tab)) << "no cell editor";
    };
    // 1000000000000 has thirteen digits and is the smallest whole number past the limit of twelve.
    // The negative quantity has a message of its own.
    const std::pair<const char*, const char*> casos[] = {{"12345678901234567890", kMontoDemasiadoLargo},
                                                         {"1000000000000", kMontoDemasiadoLargo},
                                                         {"-3", kMontoNegativo}};
    for (const auto& [texto, mensaje] : casos) {
        SCOPED_TRACE(texto);
        Mensajes::LimpiaGuion();
        teclea(QString::fromLatin1(texto));
        EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{QString::fromLatin1(mensaje)});
        EXPECT_EQ(f.ModeloLineas->data(f.ModeloLineas->index(0, 3)).toString(), "2");
    }
    Mensajes::LimpiaGuion();
    teclea("3");
    EXPECT_TRUE(Mensajes::TextosMostrados().isEmpty());
    EXPECT_EQ(f.ModeloLineas->data(f.ModeloLineas->index(0, 3)).toString(), "3");
    f.BitTraspasaClick();
    // 3 bottles of 30 glasses leave room 0.
    EXPECT_DOUBLE_EQ(Numero("InventCocina", "ZPIS"), 90);
}

TEST_P(Traspasos, ElFolioImpresoYLaListaDeFolios)
{
    TFMntTraspBodega f(nullptr);
    Prepara(f, "0", "7", "PARA EL SALON");
    Linea(f, "ZPIS", "1");
    f.BitTraspasaClick();
    const QString pdf = DirTemporal() + "/traspaso.pdf";
    // The script runs while the preview is open and saves its pages. It holds pdf by reference, so
    // the path has to outlive BitImprimeClick.
    Formas::Guion<VistaPreviaReporte>([&](VistaPreviaReporte& v) { v.Paginas().GuardaPdf(pdf); });
    f.BitImprimeClick();
    // simplified() turns line breaks and runs of blanks into single blanks, so titles of several
    // words match wherever the extracted text breaks them.
    const QString texto = TextoPdf(pdf).simplified();
    for (const char* t : {"Informe de Traspasos entre Bodegas", "MAT./PRIMAS", "SALON", "PARA EL SALON", "ZPIS",
                          "PISCO", "Botella"})
        EXPECT_TRUE(texto.contains(t)) << t << "\n" << texto.toStdString();

    // A new screen lists the folio recorded.
    TFMntTraspBodega g(nullptr);
    // g is not activated before this check, so its list of folios is already loaded when the
    // constructor ends.
    ASSERT_EQ(g.TempCabe().RecordCount(), 1);
    g.TempCabe().First();
    EXPECT_EQ(g.TempCabe().FieldByName("Destino").AsString(), "7");
}

TEST_P(Traspasos, UnaFallaEntreDestinoYOrigenNoDejaNada)
{
    Articulo("InventCocina", "ZPIS", {{"Nombre", "PISCO"}, {"EquivDet", 5}, {"ExistAct", 5}, {"FactorCnv", 30}});
    const qint64 folio = NotaVent();
    TFMntTraspBodega f(nullptr);
    Prepara(f, "0", "1", "REPOSICION");
    Linea(f, "ZPIS", "2");
    // From here an INSERT into Kardex fails, so the transfer breaks off at that step. Stocks,
    // folio lines and counter have to come out as they were before the press.
    ProvocaFalla(PathDatos, "falla_traspaso", "Kardex", "INSERT");
    Mensajes::LimpiaGuion();
    // The failure is caught here and ends as the one message counted below, instead of ending the
    // test.
    EjecutaProtegido([&] { f.BitTraspasaClick(); });
    QuitaFalla(PathDatos, "falla_traspaso", "Kardex");
    EXPECT_EQ(Mensajes::TextosMostrados().size(), 1);
    EXPECT_DOUBLE_EQ(Numero("Inventario", "ZPIS"), 100);
    EXPECT_DOUBLE_EQ(Numero("InventCocina", "ZPIS"), 5);
    EXPECT_TRUE(LineasFolio(RellenaCeros(QString::number(folio), 8)).isEmpty());
    EXPECT_TRUE(Kardex("ZPIS").isEmpty());
    // The folio number is not used up by the failure, and the typed line remains for another try.
    EXPECT_EQ(NotaVent(), folio);
    EXPECT_EQ(f.Temporal().RecordCount(), 1);
}

// ---- room lists ------------------------------------------------------------------

TEST_P(Traspasos, ElSelectorAbreLaListaDeCadaBodega)
{
    CreaTablaBodega(PathDatos, "BOD012");
    Articulo("BOD012", "ZPIS", {{"Nombre", "PISCO"}, {"EquivDet", 75}, {"FactorCnv", 30}, {"UniCmpaIdx", 3},
                                {"UniVetaIdx", 13}});
    // ZOLD has a row in the room but none in Inventario. Its name begins with AAA so that it heads
    // a list ordered by name.
    Articulo("BOD012", "ZOLD", {{"Nombre", "AAA YA NO ES ARTICULO"}, {"EquivDet", 2}, {"FactorCnv", 1}});
    QStringList abiertas;
    Formas::Guion<TFMntInventario>([&](TFMntInventario&) { abiertas << "maestro"; });
    Formas::Guion<TFMntIBarCocina>([&](TFMntIBarCocina& l) {
        abiertas << l.windowTitle() + ":" + Parametro18;
        ASSERT_NE(l.Listada(), nullptr);
        // By name: the row whose article is gone first, with no stock of its own shown.
        EXPECT_EQ(l.StCodigo->text(), "ZOLD");
        EXPECT_EQ(l.StExistencias->text(), "");
        l.Listada()->Next();
        l.MuestraDetalle();
        // This label shows the 100 that Inventario holds, not the 75 of the room's own row.
        EXPECT_EQ(l.StExistencias->text(), "100");
        EXPECT_EQ(l.StUniCompra->text(), "Botella");
        // The room's 75 split by the factor of 30: 2 whole bottles are 60, and the other 15 are
        // shown in the sale unit.
        EXPECT_EQ(l.Modelo->data(l.Modelo->index(1, 2)).toString().trimmed(), "2 Botella, 15 Porcion");
    });
    for (const char* bodega : {"0", "12"}) {
        TFSelBodega s(nullptr);
        EXPECT_EQ(s.StBodega->text(), "** No Seleccionada");
        // Takes the place of a choice in the lookup, which hands its result back through the
        // globals CodigoHelp and NombreHelp. It is queued before SpBodegaClick opens the dialog.
        Formas::Guion<TFHelpTablas>([bodega](TFHelpTablas&) {
            CodigoHelp = bodega;
            NombreHelp = "X";
        });
        s.SpBodegaClick();
        s.BitAceptaClick();
    }
    // Room 0 opens the article master, while room 12 opens the room list with its table name in
    // Parametro18.
    EXPECT_EQ(abiertas, (QStringList{"maestro", "BOD012:BOD012"}));

    // The kitchen's list by its menu slots; a room without table is said, not opened.
    ModoLlamada = "1";
    Parametro18 = "InventCocina";
    TFMntIBarCocina cocina(nullptr);
    // The title is right without FormActivate, so the constructor already reads the globals; they
    // have to be set before the form is built.
    EXPECT_EQ(cocina.windowTitle(), "Mantencion de Inventario Cocina");
    ModoLlamada = "9";
    Parametro18 = "BOD009";
    TFMntIBarCocina sinTabla(nullptr);
    // Cleared after construction, so the warning checked below comes from FormActivate. Listada()
    // is null for such a room, and its users have to allow for that.
    Mensajes::LimpiaGuion();
    sinTabla.FormActivate();
    EXPECT_EQ(sinTabla.Listada(), nullptr);
    EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{"La Bodega 9 no tiene tabla de articulos (BOD009). Verifique."});
}

// ---- kardex request ------------------------------------------------------------

TEST_P(Traspasos, ElKardexEntregaArticuloYFechasAlPreparador)
{
    {
        TFKardex f(nullptr);
        f.FormActivate();
        EXPECT_FALSE(f.BtImprime->isEnabled());   // nothing serves the kardex yet
    }
    QList<QStringList> entregas;
    // Notes the globals at the moment of the call, since later presses overwrite them. Positions 3
    // and 4 are the article's code and name, the ones looked at below.
    Comandos::Registra("TFPreparaFile", [&] {
        entregas << QStringList{ModoLlamada, Parametro1, Parametro2, Parametro12, Parametro13, Parametro3, Parametro4,
                                QString::number(ResultadoOk)};
    });
    // It opens on the working date, as the sales reports do, not on the clock's.
    FijaFechaTrabajo(QDate::currentDate().addDays(1));
    // One day ahead of the clock, so a screen that took the system date would give a different
    // text.
    const QString hoy = EscribeFechaCorta(QDate::currentDate().addDays(1));
    TFKardex f(nullptr);
    f.show();
    // Keyboard focus needs an active window; without this wait the typing and the focus check
    // after Tab would be unreliable.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.FormActivate();
    ASSERT_TRUE(f.BtImprime->isEnabled());
    // Pressed before a code is typed, which gives entregas[0], the request without an article.
    f.BtImprime->click();
    // Codes are typed in capitals; an unknown one is said on Enter.
    f.EdCodigo->setFocus();
    Escribe(f.EdCodigo, "zp");
    EXPECT_EQ(f.EdCodigo->text(), "ZP");
    Mensajes::LimpiaGuion();
    Tecla(f.EdCodigo, Qt::Key_Return);
    EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{"Articulo no registrado en archivo de inventario."});
    // The refused "zp" is still in the box, so adding "is" completes ZPIS.
    Escribe(f.EdCodigo, "is");
    Tecla(f.EdCodigo, Qt::Key_Return);
    EXPECT_EQ(f.EdDescrip->text(), "PISCO");
    f.BtImprime->click();
    ASSERT_EQ(entregas.size(), 2);
    // Without an article the code and name go empty and Parametro3 is "0"; with one, Parametro3
    // repeats the code.
    EXPECT_EQ(entregas[0], (QStringList{"Kardex", hoy, hoy, "", "", "0", "0", "1"}));
    EXPECT_EQ(entregas[1], (QStringList{"Kardex", hoy, hoy, "ZPIS", "PISCO", "ZPIS", "0", "1"}));
    EXPECT_TRUE(f.BtImprime->isEnabled());
    // Tab leaves the code as Enter does: the name goes with it; an unknown
    // code leaves no name of the article before.
    for (const auto& [codigo, nombre] : {std::pair{"zpis", "PISCO"}, {"zp", ""}}) {
        f.EdCodigo->clear();
        // "OTRO" plays the name left from another article. If leaving with Tab did not look the
        // code up, it would be delivered with the request.
        f.EdDescrip->setText("OTRO");
        f.EdCodigo->setFocus();
        Escribe(f.EdCodigo, codigo);
        QTest::keyClick(f.EdCodigo, Qt::Key_Tab);
        EXPECT_FALSE(f.EdCodigo->hasFocus());
        f.BtImprime->click();
        ASSERT_FALSE(entregas.isEmpty());
        EXPECT_EQ(entregas.last()[4], nombre) << codigo;
    }
    // Nothing chosen in the lookup empties the code and the name.
    Formas::Guion<TFHelpArticulos>([](TFHelpArticulos& h) { h.BitSalir->click(); });
    f.SpCodigoClick();
    EXPECT_EQ(f.EdCodigo->text(), "");
    EXPECT_EQ(f.EdDescrip->text(), "");
    // The registered handler holds entregas by reference, and that list ends with this test, so
    // the handler has to be removed first.
    Comandos::Quita("TFPreparaFile");
}

// A quantity typed in the grid and left with Down (a new line) or F2 (the
// transfer) is the one that counts, as with Enter.
TEST_P(Traspasos, LaCantidadDejadaConFlechaOConF2SeConserva)
{
    TFMntTraspBodega f(nullptr);
    f.show();
    QCoreApplication::processEvents();
    Prepara(f, "0", "1", "REPOSICION");
    Linea(f, "ZPIS", "1");
    ASSERT_TRUE(TecleaCelda(f.DBGrid1, 0, 3, "3", AbreCelda::Tecleando, Qt::Key_Down)) << "no cell editor";
    EXPECT_EQ(f.ModeloLineas->data(f.ModeloLineas->index(0, 3)).toString(), "3");
    ASSERT_EQ(f.ModeloLineas->rowCount(), 2);   // Down past the last line opened one
    // Closed without transferring, so the kitchen's final stock counts the lines of g alone.
    f.close();
    // A quantity left with F2, which transfers the lines.
    TFMntTraspBodega g(nullptr);
    g.show();
    QCoreApplication::processEvents();
    Prepara(g, "0", "1", "REPOSICION");
    Linea(g, "ZPIS", "1");
    ASSERT_TRUE(TecleaCelda(g.DBGrid1, 0, 3, "2", AbreCelda::Tecleando, Qt::Key_F2)) << "no cell editor";
    // NotaVent already points to the next number, so the folio just recorded is one less.
    EXPECT_EQ(LineasFolio(RellenaCeros(QString::number(NotaVent() - 1), 8)), QStringList{"ZPIS=2 0>1"});
    EXPECT_DOUBLE_EQ(Numero("InventCocina", "ZPIS"), 60);
}

// Flour bought by the 25-kilo sack and used by the kilo: whatever moved it
// (purchases, recipes, a transfer out and back), the kardex counts kilos with
// their fractions and ends at the article's stock; a range that starts later
// opens with what the article held then.
TEST_P(Traspasos, ElKardexDeLaHarinaTerminaEnSuStock)
{
    // The stock starts at 0, so the kardex movements have to add up to the final stock by
    // themselves.
    Articulo("ZHAR", {{"Nombre", "HARINA"}, {"FactorCnv", 25}, {"UniCmpaIdx", 10}, {"UniVtaIdx", 1}, {"EquivDet", 0},
                      {"ExistAct", 0}, {"Activo", "1"}});
    Articulo("ICompuesto", "ZPAN", {{"Nombre", "PAN AMASADO"}, {"Tipo", "R"}});
    {
        TTable r;
        AbreTabla(&r, "DCompuesto", PathDatos, 0);
        EscribeFila(r, true, [&] {
            r.FieldByName("Codigo") = "ZPAN";
            r.FieldByName("CodArt") = "ZHAR";
            r.FieldByName("Cantidad").SetAsFloat(0.25);
        });
    }
    const QDate inicio(2025, 4, 7);
    // Sets the day seen by the sales clock to n days after inicio. The lambda keeps the date by
    // value, because the clock calls it after dia has returned.
    const auto dia = [&](int n) { RelojVenta::FijaHoy([d = inicio.addDays(n)] { return d; }); };
    dia(0);
    Compra("00000101", "ZHAR", "2,5", "12000");
    dia(1);
    ActualizaInvProducto("ZPAN", 50);   // 12,5 kilos
    dia(2);
    Compra("00000102", "ZHAR", "1", "13000");
    dia(3);
    // The order matters: the kitchen has no flour until the first transfer brings 2 x 25 = 50
    // kilos, and it can't give back more than it holds.
    for (const auto& [origen, destino] : {std::pair{"0", "1"}, {"1", "0"}}) {
        TFMntTraspBodega f(nullptr);
        Prepara(f, origen, destino, "REPOSICION");
        Linea(f, "ZHAR", "2");
        Mensajes::LimpiaGuion();
        f.BitTraspasaClick();
        ASSERT_TRUE(Mensajes::TextosMostrados().isEmpty()) << Mensajes::TextosMostrados().join("|").toStdString();
    }
    // The fixed day is state shared beyond this test, so it is undone before the ASSERTs below can
    // end the test early.
    RelojVenta::Restablece();
    // 62,5 - 12,5 + 25 - 50 + 50 = 75 kilos.
    ASSERT_DOUBLE_EQ(Numero("Inventario", "ZHAR"), 75);

    const auto todo = KardexListado("ZHAR", inicio, inicio.addDays(3));
    ASSERT_EQ(todo.size(), 5);
    // After the concept come quantity in, quantity out, balance, unit cost, value in, value out,
    // balance value and average cost. Here 2,5 sacks x 25 = 62,5 kilos at 12000 / 25 = 480 are
    // worth 30000.
    EXPECT_EQ(todo[0], (QStringList{"Compra Mercaderia", "62,5", "0", "62,5", "480", "30000", "0", "30000", "480"}));
    // 50 loaves x 0,25 = 12,5 kilos leave at the average of 480, that is 6000, and 24000 remain
    // for 50 kilos.
    EXPECT_EQ(todo[1], (QStringList{"Produccion de Mercaderia", "0", "12,5", "50", "0", "0", "6000", "24000", "480"}));
    // One sack costs 13000 / 25 = 520 per kilo. The value rises to 24000 + 13000 = 37000, which
    // over 75 kilos averages 493,33.
    EXPECT_EQ(todo[2], (QStringList{"Compra Mercaderia", "25", "0", "75", "520", "13000", "0", "37000", "493,33"}));
    EXPECT_EQ(todo[3].mid(0, 4), (QStringList{"Trasp. a Bodega", "0", "50", "25"}));
    EXPECT_EQ(todo[4].mid(0, 4), (QStringList{"Trasp. desde Bodega", "50", "0", "75"}));
    // Moving it between rooms and back leaves its value as it was.
    EXPECT_EQ(todo[4][7], "37000");
    // Balance and average cost are checked row by row, since a correct last row would not show a
    // dip below zero on the way.
    for (const QStringList& f : todo) {
        EXPECT_GE(NumeroTexto(f[3], 3), 0) << f.join("|").toStdString();
        EXPECT_GE(NumeroTexto(f[8], 2), 0) << f.join("|").toStdString();
    }

    // From the day after the first purchase: the 62,5 kilos bought before.
    const auto despues = KardexListado("ZHAR", inicio.addDays(1), inicio.addDays(3));
    // Still five rows: the opening balance takes the place of the first purchase, and the four
    // later movements follow.
    ASSERT_EQ(despues.size(), 5);
    EXPECT_EQ(despues[0], (QStringList{"Saldo Anterior", "0", "0", "62,5", "0", "0", "0", "30000", "480"}));
    EXPECT_EQ(despues[1][3], "50");
    EXPECT_EQ(despues.last()[3], "75");
    // A range without movements of its own still tells the stock it had.
    const auto luego = KardexListado("ZHAR", inicio.addDays(10), inicio.addDays(12));
    // The opening balance is the single row, so the list is not empty even when nothing moved in
    // the range.
    ASSERT_EQ(luego.size(), 1);
    EXPECT_EQ(luego[0][3], "75");
}

// ---- the menu ------------------------------------------------------------------

TEST_P(Traspasos, ElMenuAbreLasPantallasConSusClaves)
{
    for (const char* item : {"InvCocina", "InvBar", "InvOtrBod", "MovimientosentreBodegas1", "Chb88", "PRoduccion1",
                             "Chb28", "MermasdeInventario1"})
        EXPECT_TRUE(ComandosMenu::Disponible(item)) << item;
    QStringList perfiles, abiertas;
    Formas::Guion<TFPaswordDlgNum>([&](TFPaswordDlgNum& d) {
        // PerfilesPermitidos is read while the prompt is open, which is when it holds the profiles
        // of the item being run.
        perfiles << PerfilesPermitidos;
        d.EdClave->setText("1111");
        d.BitBtnEnter->click();
    });
    Formas::Guion<TFMntIBarCocina>([&](TFMntIBarCocina& l) { abiertas << l.windowTitle() + ":" + Parametro18; });
    Formas::Guion<TFKardex>([&](TFKardex&) { abiertas << "kardex:" + ModoLlamada; });
    ComandosMenu::Ejecuta("InvBar");
    ComandosMenu::Ejecuta("Chb88");
    EXPECT_EQ(perfiles, QStringList{"A"});
    // The globals were noted as the screens opened, so this checks that the menu command set
    // Parametro18 or ModoLlamada beforehand.
    EXPECT_EQ(abiertas, (QStringList{"Mantencion de Inventario Bar:InventBar", "kardex:Kardex"}));
}

// Two stations transferring at once: each takes its folio as it records, so
// every press goes through under a folio of its own and the stock moves by all
// of them.
class TraspasosEstaciones : public PruebaInventario {};

TEST_F(TraspasosEstaciones, DosEstacionesALaVezNoSeRechazanNiRepitenFolio)
{
    Articulo("ZSAL", {{"Nombre", "SAL"}, {"FactorCnv", 1}, {"EquivDet", 1000}, {"ExistAct", 1000}, {"Activo", "1"}});
    // The rows are counted beforehand, so the later check is on the 40 added and not on an
    // absolute number.
    const qint64 lineasAntes = Filas("TraspBodega");
    // Two separate processes, making 20 transfers of ZSAL apiece: one to room 1, the other to room
    // 2.
    const auto estaciones = ArrancaEstaciones({{"traspasa", PathDatos, "1", "ZSAL", "20"},
                                               {"traspasa", PathDatos, "2", "ZSAL", "20"}});
    ASSERT_EQ(estaciones.size(), 2u);
    // They are released once both have been started, so that their transfers overlap.
    SueltaEstaciones(PathDatos);
    QStringList folios;
    for (auto& p : estaciones) {
        // The limit is in milliseconds, four minutes per process. Exit code and error output are
        // checked afterwards, so a failed station is reported with its own text.
        ASSERT_TRUE(p->waitForFinished(240000));
        const QString salida = QString::fromLatin1(p->readAllStandardOutput());
        EXPECT_EQ(p->exitCode(), 0) << salida.toStdString() << p->readAllStandardError().toStdString();
        // A station prints one folio per line; trimming drops a carriage return that would make
        // equal folios look different.
        for (const QString& l : salida.split('\n', Qt::SkipEmptyParts))
            folios << l.trimmed();
    }
    ASSERT_EQ(folios.size(), 40) << folios.join(",").toStdString();
    // A set drops repeats, so 40 here as well means that no folio was used twice.
    EXPECT_EQ(QSet<QString>(folios.begin(), folios.end()).size(), 40) << folios.join(",").toStdString();
    EXPECT_EQ(Filas("TraspBodega"), lineasAntes + 40);
    // 40 transfers of one unit: 1000 - 40 = 960. An update lost between the two processes would
    // leave more than that.
    EXPECT_EQ(Campo("ZSAL", "EquivDet"), "960");
    EXPECT_EQ(Campo("InventCocina", "ZSAL", "EquivDet"), "20");
    EXPECT_EQ(Campo("InventBar", "ZSAL", "EquivDet"), "20");
}

// A fresh installation prints no decimals (nDecimales 0); the stock and the kardex keep them either way.
INSTANTIATE_TEST_SUITE_P(Decimales, Traspasos, ::testing::Values(0, 2),
                         [](const ::testing::TestParamInfo<int>& i) { return "nDecimales" + std::to_string(i.param); });

}  // namespace
