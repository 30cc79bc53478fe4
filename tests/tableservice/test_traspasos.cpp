// Moving a whole table, and units of saved lines, to another table.
#include "core/datos.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/tablas.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "platform/table.h"
#include "core/mesas.h"
#include "support/entorno.h"
#include "support/grilla_prueba.h"
#include "tableservice/aperturamesa.h"
#include "tableservice/tfmovereliminar.h"
#include "tableservice/tfmoverproducto.h"
#include "tableservice/tftraspcmesa.h"
#include "tableservice/traspasos.h"

#include <QComboBox>
#include <QDir>
#include <QScreen>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <map>

namespace {

using Valores = std::map<QString, QString>;

// Base fixture for both kinds of move. It builds one open table, 7, whose stored header totals
// disagree with its lines on purpose: TotNeto says 28700, while the lines add up to 12900 + 3 x
// 1900 = 18600. A test can therefore tell a total recomputed from the lines from one copied out of
// the header.
class Traspasos : public PruebaInstalada {
protected:
    void SetUp() override
    {
        PruebaInstalada::SetUp();
        IVA = "19";
        nDecimales = 0;
        SalonActual = "1";
        MesaActual = "7";
        // Tables keyed as the map finds them: the number alone.
        for (const char* codigo : {"7", "8", "9", "10", "11"})
            Mesa("1", codigo, {{"Estado", "1"}, {"Abierta", "0"}});
        // Salon 2 gets a table 7 as well, so a test can aim at the same number in another salon
        // and show that salon and number together identify a table.
        Mesa("2", "7", {{"Estado", "1"}, {"Abierta", "0"}});
        // The row for table 7 already exists from the loop above, so this call edits it and leaves
        // Estado at 1. DesctoPesos 1000 is what separates TotNeto 28700 from Consumo 27700, and
        // the same 1000 comes off the recomputed totals later.
        Mesa("1", "7", {{"Abierta", "1"}, {"FolioCierre", "00000031"}, {"FecOpen", "07/03/2024"},
                        {"TimeOpen", "12:30:00"}, {"Garzon", "4"}, {"Comensales", "3"}, {"TotNeto", "28700"},
                        {"Descto", "10"}, {"DesctoPesos", "1000"}, {"Consumo", "27700"}});
        Linea("1", "7", "400001", 1, "1", "12900", {{"ActivaHpy", "1"}, {"Tipo_MSG", "0"}, {"Campo1", "X"}});
        Linea("1", "7", "100001", 2, "3", "1900", {{"Hora", "12:41:07"}});
        Linea("1", "7", "**c/3", 3, "", "0", {{"Tipo_MSG", "1"}, {"Descrip", "_sin hielo_"}});
    }

    // Inserts the table's row or edits the one already there, changing just the fields named in v.
    // Tests rely on this to adjust a table made in SetUp without restating it. The index is set
    // before FindKey because the key values are given in that index's field order.
    static void Mesa(const QString& salon, const QString& codigo, const Valores& v)
    {
        TTable m;
        AbreTabla(&m, "Mesas", PathDatos, 0);
        m.SetIndexFieldNames("Salon;Codigo");
        if (m.FindKey({salon, codigo})) {
            m.Edit();
        } else {
            m.Insert();
            m.FieldByName("Salon") = salon;
            m.FieldByName("Codigo") = codigo;
        }
        for (const auto& [campo, valor] : v)
            m.FieldByName(campo) = valor;
        m.Post();
    }

    // Returns the row as field name to text, or an empty map when there is no such table. Tests
    // use empty() to prove that no row was created; reading a field with at() on a missing table
    // throws and so fails the test.
    static Valores LeeMesa(const QString& salon, const QString& codigo)
    {
        TTable m;
        AbreTabla(&m, "Mesas", PathDatos, 0);
        m.SetIndexFieldNames("Salon;Codigo");
        Valores v;
        if (m.FindKey({salon, codigo}))
            for (const QString& n : m.FieldNames())
                v[n] = m.FieldByName(n).AsString();
        return v;
    }

    // Adds one order line with fixed defaults. Total is worked out from integer quantity and
    // price, and an empty quantity reads as 0, so the comment line with "" gets Total 0.
    static void Linea(const QString& salon, const QString& mesa, const QString& codigo, int secuencia,
                      const QString& cantidad, const QString& precio, const Valores& otros = {})
    {
        TTable c;
        AbreTabla(&c, "Comanda", PathDatos, 0);
        c.Insert();
        c.FieldByName("Salon") = salon;
        c.FieldByName("Numero") = mesa;
        c.FieldByName("Secuencia") = secuencia;
        c.FieldByName("Codigo") = codigo;
        c.FieldByName("CodOriginal") = codigo;
        // The description is longer than thirty characters so that a move or a log entry that
        // shortened it would show up in the comparisons.
        c.FieldByName("Descrip") = codigo + " DESCRIPCION LARGA QUE PASA DE TREINTA CARACTERES";
        c.FieldByName("Cantidad") = cantidad;
        c.FieldByName("Precio") = precio;
        c.FieldByName("Descto") = "0";
        c.FieldByName("Total") = QString::number(cantidad.toInt() * precio.toInt());
        c.FieldByName("MesonCosina") = "0100001";
        c.FieldByName("ImpresAux") = "0100001";
        c.FieldByName("Menu") = "2";
        c.FieldByName("Garzon") = "4";
        c.FieldByName("Cajero") = "3";
        c.FieldByName("NCierre") = 1;
        c.FieldByName("FolioCierre") = "00000031";
        // The extra fields are applied last so they override the defaults, for example FolioCierre
        // 00000040 in place of 00000031, or the text of a comment line.
        for (const auto& [campo, valor] : otros)
            c.FieldByName(campo) = valor;
        c.Post();
    }

    // A table's lines by Secuencia, every field.
    static std::map<qint64, Valores> Lineas(const QString& salon, const QString& mesa)
    {
        std::map<qint64, Valores> r;
        TTable c;
        AbreTabla(&c, "Comanda", PathDatos, 0);
        c.SetIndexFieldNames("Salon;Numero;Codigo;Secuencia");
        // Two values against a four-field index select the lines of one table, in product order.
        // The map then puts them in Secuencia order. Two lines sharing a Secuencia would collapse
        // into one entry, so the size checks in the tests also notice a repeated number.
        c.SetRange({salon, mesa});
        for (c.First(); !c.Eof(); c.Next()) {
            Valores v;
            for (const QString& n : c.FieldNames())
                v[n] = c.FieldByName(n).AsString();
            r[c.FieldByName("Secuencia").AsLargeInt()] = v;
        }
        return r;
    }

    static QString Folio() { return LeeFila("PGenerales", "Folio"); }
    static QString LeeFila(const QString& tabla, const QString& campo)
    {
        TTable t;
        AbreTabla(&t, tabla, PathDatos, 0);
        t.First();
        return t.FieldByName(campo).AsString();
    }

    QString Log() const { return QString::fromLatin1(LeeArchivoLog()); }
    // A log that cannot be opened reads as empty, so a test looking for an entry fails on its own
    // check.
    QByteArray LeeArchivoLog() const
    {
        QFile f(DirPrograma() + "/LOGERROR.TXT");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Runs the whole-table screen: the salon chosen (empty: the current
    // one), digits keyed, Enter.
    static void TraspasaCon(TFTraspCMesa& f, const QString& digitos, const QString& salon = {})
    {
        // The form is never shown by this helper, so its activation step is called by hand before
        // anything is chosen or keyed.
        f.FormActivate();
        if (!salon.isEmpty()) {
            // Salon codes start at 1 and combo rows at 0, so salon 2 is row 1. The change handler
            // is then called explicitly.
            f.CbSalon->setCurrentIndex(salon.toInt() - 1);
            f.CbSalonChange();
        }
        // Each character picks a button through digitValue(), which is -1 for anything but a
        // digit, so digitos must hold digits or be empty. An empty string goes straight to Enter,
        // which the screen reports as table 0.
        for (QChar d : digitos)
            f.BitBtn[d.digitValue()]->click();
        f.BitBtnEnter->click();
    }
};

// Runs the whole-table screen against five destinations it must refuse, then against a valid one
// where the user answers No. In both parts the source keeps its three lines.
TEST_F(Traspasos, WholeTableChecksItsDestination)
{
    // Table 9 exists and is enabled but has Abierta 4, which this screen refuses. Table 10 fails
    // earlier on Estado 0. The tables differ in one field each, so each message has a single
    // cause.
    Mesa("1", "9", {{"Abierta", "4"}});
    Mesa("1", "10", {{"Estado", "0"}});
    Parametro22 = "7";
    Parametro16 = "27700";
    const struct {
        QString salon, digitos, aviso;
    } casos[] = {
        {"1", "7", "Mesa y Salon de destino, es igual a Mesa y Salon de origen. Verifique."},
        {"1", "", "Mesa Nr: 0, no existe en Salon de destino seleccionado. Verifique."},
        {"1", "99", "Mesa Nr: 99, no existe en Salon de destino seleccionado. Verifique."},
        {"1", "10", "Mesa Nr: 10, no habilitada en archivo de Mesas. Verifique."},
        {"1", "9", "La mesa seleccionada no se encuentra abierta o en estado de comsumo. Verifique."},
    };
    for (const auto& c : casos) {
        Mensajes::LimpiaGuion();
        // Set to No before each case because the refusals differ in what they leave here: naming
        // the source table itself keeps No, and the other four leave Si.
        Parametro7 = "No";
        TFTraspCMesa f(nullptr);
        TraspasaCon(f, c.digitos, c.salon);
        EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{c.aviso}) << c.digitos.toStdString();
        EXPECT_EQ(Parametro7, c.digitos == "7" ? "No" : "Si");
        EXPECT_NE(f.result(), QDialog::Accepted);
    }
    EXPECT_EQ(Lineas("1", "7").size(), 3u);

    // Keying 007 is table 7; in the other salon it is a table of its own.
    Mensajes::LimpiaGuion();
    // The answer is queued before Enter is clicked because the confirmation is raised inside that
    // click, leaving no later moment to give it.
    Mensajes::EncolaRespuesta(Mensajes::No);
    TFTraspCMesa f(nullptr);
    f.FormActivate();
    f.CbSalon->setCurrentIndex(1);
    f.CbSalonChange();
    for (int d : {0, 0, 7})
        f.BitBtn[d]->click();
    f.BitBtnEnter->click();
    EXPECT_EQ(f.stNewMesa->text(), "7");
    ASSERT_EQ(Mensajes::Mostrados().size(), 1);
    // The total shown is 27700, the value in Parametro16 and in the header's Consumo, not the
    // 18600 that the lines add up to. Both tables read as 7 because the text does not name the
    // salon.
    EXPECT_EQ(Mensajes::Mostrados()[0].texto, "Traspasa definitivamente el consumo\nde la Mesa: 7\na la Mesa  : 7\n\n"
                                              "Total consumo a traspasar...: 27700");
    // Answering No still ends the dialog as Accepted, so its result cannot tell whether a move
    // took place. The stored rows checked next are what prove it did not.
    EXPECT_EQ(f.result(), QDialog::Accepted);   // closed, nothing moved
    EXPECT_EQ(Lineas("1", "7").size(), 3u);
    EXPECT_EQ(LeeMesa("2", "7").at("Abierta"), "0");
}

// Moves table 7 to a closed table and compares both headers and the lines field by field. No
// answer is queued for the confirmation, and the move goes ahead.
TEST_F(Traspasos, WholeTableToAFreeTableCarriesEverything)
{
    Mesa("1", "8", {{"Comensales", "2"}});
    const auto antes = Lineas("1", "7");
    Parametro22 = "7";
    Parametro16 = "27700";
    TFTraspCMesa f(nullptr);
    TraspasaCon(f, "8");
    EXPECT_EQ(f.result(), QDialog::Accepted);

    const Valores destino = LeeMesa("1", "8");
    EXPECT_EQ(destino.at("Abierta"), "1");
    EXPECT_EQ(destino.at("Atendida"), "1");
    EXPECT_EQ(destino.at("FolioCierre"), "00000031");
    EXPECT_EQ(destino.at("FecOpen"), "07/03/2024");
    EXPECT_EQ(destino.at("TimeOpen"), "12:30:00");
    EXPECT_EQ(destino.at("Garzon"), "4");
    // Guests are added together: 2 already recorded at table 8 plus 3 from table 7.
    EXPECT_EQ(destino.at("Comensales"), "5");
    // Recomputed from the moved lines, 12900 + 5700 = 18600, instead of copying the header's
    // 28700. DesctoPesos is carried over as stored, so Consumo is 18600 - 1000 = 17600.
    EXPECT_EQ(destino.at("TotNeto"), "18600");
    EXPECT_EQ(destino.at("DesctoPesos"), "1000");
    EXPECT_EQ(destino.at("Consumo"), "17600");
    const Valores origen = LeeMesa("1", "7");
    EXPECT_EQ(origen.at("Abierta"), "0");
    EXPECT_EQ(origen.at("FolioCierre"), "");
    EXPECT_EQ(origen.at("TotNeto"), "0");
    EXPECT_TRUE(Lineas("1", "7").empty());

    // Every value of every line, whole.
    const auto despues = Lineas("1", "8");
    // The size must match before the loop below, which advances one iterator per map and tests
    // only the destination's end; with more lines there, the source iterator would run past its
    // own end.
    ASSERT_EQ(despues.size(), antes.size());
    auto a = antes.begin();
    for (auto d = despues.begin(); d != despues.end(); ++d, ++a) {
        // The comparison walks all the fields read from the source line, so a field added to
        // Comanda is covered without touching the test. Numero is the one value allowed to change;
        // Secuencia and FolioCierre must arrive as they were.
        for (const auto& [campo, valor] : a->second) {
            if (campo == "Numero")
                EXPECT_EQ(d->second.at(campo), "8");
            else
                EXPECT_EQ(d->second.at(campo), valor) << campo.toStdString();
        }
    }
}

// The destination already has a line of 100001, so the incoming one joins it. Two lines there plus
// three arriving, less one merge, leave four.
TEST_F(Traspasos, WholeTableOntoAnOpenTableMergesAndRecomputesTheTotals)
{
    Mesa("1", "8", {{"Abierta", "1"}, {"FolioCierre", "00000040"}, {"Comensales", "2"}});
    Linea("1", "8", "100001", 1, "2", "1900", {{"FolioCierre", "00000040"}});
    Linea("1", "8", "200001", 2, "1", "4500", {{"FolioCierre", "00000040"}});
    Parametro22 = "7";
    Parametro16 = "27700";
    TFTraspCMesa f(nullptr);
    TraspasaCon(f, "8");
    const auto lineas = Lineas("1", "8");
    ASSERT_EQ(lineas.size(), 4u);
    EXPECT_EQ(lineas.at(1).at("Codigo"), "100001");   // merged: its own number, both quantities
    // The quantities add up as 2 + 3 = 5, and the total follows as 5 x 1900 = 9500. The merged
    // line stays at the destination's number 1, while the two lines that do not merge are
    // renumbered after its last one, as 3 and 4.
    EXPECT_EQ(lineas.at(1).at("Cantidad"), "5");
    EXPECT_EQ(lineas.at(1).at("Total"), "9500");
    EXPECT_EQ(lineas.at(2).at("Codigo"), "200001");
    EXPECT_EQ(lineas.at(3).at("Codigo"), "400001");
    EXPECT_EQ(lineas.at(4).at("Codigo"), "**c/3");   // a comment never merges
    const Valores destino = LeeMesa("1", "8");
    // A whole move gives the destination the source's folio, replacing its own 00000040. Moving
    // units works the other way round: there an open destination keeps its folio.
    EXPECT_EQ(destino.at("FolioCierre"), "00000031");
    EXPECT_EQ(destino.at("Comensales"), "5");
    // 9500 merged + 4500 already there + 12900 moved = 26900. The discount of 1000 that comes with
    // the source brings Consumo to 25900.
    EXPECT_EQ(destino.at("TotNeto"), "26900");
    EXPECT_EQ(destino.at("Consumo"), "25900");
    EXPECT_TRUE(Lineas("1", "7").empty());
}

TEST_F(Traspasos, FailureInTheMiddleOfAWholeMoveLeavesBothTablesAsTheyWere)
{
    Mesa("1", "8", {{"Abierta", "1"}, {"FolioCierre", "00000040"}});
    Linea("1", "8", "200001", 1, "1", "4500", {{"FolioCierre", "00000040"}});
    // Full copies of lines and headers are taken before the attempt, so the later comparisons
    // catch a partial change in any field and not just a wrong line count.
    const auto origen = Lineas("1", "7");
    const auto destino = Lineas("1", "8");
    const Valores mesaOrigen = LeeMesa("1", "7");
    const Valores mesaDestino = LeeMesa("1", "8");
    // The storage refuses to delete the source's second line: the move has
    // by then written the destination's lines and both tables' rows.
    ProvocaFalla(PathDatos, "falla_traspaso", "Comanda", "DELETE", "old.Numero = '7' AND old.Secuencia = 2",
                 "disco lleno");
    Parametro22 = "7";
    Parametro16 = "27700";
    TFTraspCMesa f(nullptr);
    TraspasaCon(f, "8");
    QuitaFalla(PathDatos, "falla_traspaso", "Comanda");

    // All four comparisons must hold together: the move is one unit of work, and a failure near
    // its end has to undo the destination's lines and both headers as well as the deletes.
    EXPECT_EQ(Lineas("1", "7"), origen);
    EXPECT_EQ(Lineas("1", "8"), destino);
    EXPECT_EQ(LeeMesa("1", "7"), mesaOrigen);
    EXPECT_EQ(LeeMesa("1", "8"), mesaDestino);
    EXPECT_TRUE(Mensajes::TextosMostrados().join("\n").contains("disco lleno"));
    EXPECT_TRUE(Log().contains("Traspaso de la mesa 7 a la mesa 8 no realizado"));
    // isVisibleTo asks whether the panel would be visible if the form were. The form is never
    // shown here, so isVisible would be false whatever state the panel was in.
    EXPECT_FALSE(f.PnTraspazo->isVisibleTo(&f));
}

// ---- units of lines --------------------------------------------------------

class MoverProductos : public Traspasos {
protected:
    // Selects the source-list row of a product.
    static void Elige(TFMoverProducto& f, const QString& codigo)
    {
        // Locate moves the list's current row, which is the row the assign button then acts on, so
        // tests call this again before each assignment. A failed ASSERT here ends this helper and
        // not the test that called it.
        ASSERT_TRUE(f.TOriginal.Locate("Codigo", {codigo})) << codigo.toStdString();
    }
    // Opens the keypad, keys the number through the form's digit handler and confirms. This just
    // chooses the destination; nothing moves until BitMover is clicked.
    static void Teclea(TFMoverProducto& f, const QString& digitos)
    {
        f.BitSelMesa->click();
        for (QChar d : digitos)
            f.TeclaDigito(d.digitValue());
        f.BitBtnEnter->click();
    }
};

TEST_F(MoverProductos, TwoOfThreeUnitsToAFreeTableOpenItWithTheNextFolio)
{
    // The counter is read before the move because opening a free table takes a folio from it.
    const QString folio = Folio();
    TFMoverProducto f(nullptr);
    f.FormActivate();
    EXPECT_EQ(f.stTotOriginal->text(), "18.600");
    Elige(f, "100001");
    // One click passes one unit across. After two clicks the source list keeps 1 of 3 and the
    // selection holds 2, so the totals go from 18.600 to 14.800 and 3.800.
    f.BitAsignar->click();
    Elige(f, "100001");
    f.BitAsignar->click();
    Elige(f, "100001");
    EXPECT_EQ(f.TOriginal.FieldByName("Cantidad").AsString(), "1");
    ASSERT_TRUE(f.TSeleccion.Locate("Codigo", {"100001"}));
    EXPECT_EQ(f.TSeleccion.FieldByName("Cantidad").AsString(), "2");
    EXPECT_EQ(f.stTotOriginal->text(), "14.800");
    EXPECT_EQ(f.stTotSeleccion->text(), "3.800");

    // The current table is no destination, whatever the salon.
    Teclea(f, "7");
    EXPECT_EQ(Mensajes::TextosMostrados(),
              QStringList{"Mesa de destino, debe ser distinta a la mesa actual. Verifique."});
    EXPECT_TRUE(f.PnCalcul->isVisibleTo(&f));
    // After the refusal the keypad is still up, so the field is emptied and the new number keyed
    // directly, without pressing the select button again.
    f.EdClave->clear();
    f.TeclaDigito(8);
    f.BitBtnEnter->click();
    EXPECT_EQ(f.stMesa->text(), "8");
    Mensajes::LimpiaGuion();
    f.BitMover->click();
    EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{"Los Productos seleccionados se moveran a la mesa: 8"});
    EXPECT_EQ(f.result(), QDialog::Accepted);

    auto fuente = Lineas("1", "7");
    EXPECT_EQ(fuente.at(2).at("Cantidad"), "1");
    EXPECT_EQ(fuente.at(2).at("Total"), "1900");
    const auto destino = Lineas("1", "8");
    ASSERT_EQ(destino.size(), 1u);
    const Valores& movida = destino.begin()->second;
    // The moved part keeps its line number 2 although table 8 was empty. Numbers change just when
    // they collide at the destination.
    EXPECT_EQ(destino.begin()->first, 2);
    EXPECT_EQ(movida.at("Codigo"), "100001");
    EXPECT_EQ(movida.at("Cantidad"), "2");
    EXPECT_EQ(movida.at("Total"), "3800");
    EXPECT_EQ(movida.at("Hora"), "12:41:07");
    // The new table takes the counter's present value, padded to eight digits, and the counter
    // then advances by one. A counter at 52 would give folio 00000052 and be left at 53.
    const QString nuevoFolio = QString::number(folio.toLongLong()).rightJustified(8, '0');
    EXPECT_EQ(movida.at("FolioCierre"), nuevoFolio);
    EXPECT_EQ(Folio().toLongLong(), folio.toLongLong() + 1);
    const Valores mesa8 = LeeMesa("1", "8");
    EXPECT_EQ(mesa8.at("Abierta"), "1");
    EXPECT_EQ(mesa8.at("FolioCierre"), nuevoFolio);
    EXPECT_EQ(mesa8.at("Garzon"), "4");
    EXPECT_EQ(mesa8.at("TotNeto"), "3800");
    // 18600 - 3800 = 14800: the source header is recomputed from its remaining lines too, which
    // also replaces the stale 28700.
    EXPECT_EQ(LeeMesa("1", "7").at("TotNeto"), "14800");
    // The move works on two tables, but these globals must still name the source afterwards, since
    // they tell which table the user is on.
    EXPECT_EQ(SalonActual, "1");
    EXPECT_EQ(MesaActual, "7");

    const QString log = Log();
    EXPECT_TRUE(log.contains(" Productos seran movidos a la mesa: 8\r\n"));
    EXPECT_TRUE(log.contains("Salon: 1\r\nMesa : 8\r\nCodPr: 100001\r\nDescr: 100001 DESCRIPCION LARGA QUE PASA DE "
                             "TREINTA CARACTERES\r\nGarzo: 4\r\nCajer: 3\r\nPrecio: 1900\r\nTotal: 3800\r\n"))
        << log.toStdString();
}

TEST_F(MoverProductos, AnOpenDestinationKeepsItsFolioAndAClosedOneIsRefused)
{
    // Abierta 4 is accepted here although the whole-table screen refuses it. Of the states tried
    // in this test, 3 and 6 are the ones that turn lines away.
    Mesa("1", "9", {{"Abierta", "4"}, {"FolioCierre", "00000050"}, {"TimeOpen", "11:00:00"}});
    Linea("1", "9", "ZZZ", 2, "1", "100", {{"FolioCierre", "00000050"}});
    Mesa("1", "10", {{"Abierta", "3"}});
    Mesa("1", "11", {{"Abierta", "6"}});
    const QString folio = Folio();
    for (const char* cerrada : {"10", "11"}) {
        Mensajes::LimpiaGuion();
        TFMoverProducto f(nullptr);
        f.FormActivate();
        Elige(f, "400001");
        f.BitAsignar->click();
        Teclea(f, cerrada);
        f.BitMover->click();
        EXPECT_EQ(Mensajes::TextosMostrados().last(), TextoDestinoNoRecibe(cerrada));
        EXPECT_NE(f.result(), QDialog::Accepted);
        EXPECT_TRUE(Lineas("1", cerrada).empty());
    }
    EXPECT_EQ(Lineas("1", "7").size(), 3u);

    // Onto a table whose pre-bill was printed: it keeps its folio and time,
    // and both tables are open again.
    TFMoverProducto f(nullptr);
    f.FormActivate();
    Elige(f, "100001");
    f.BitAsignar->click();
    Elige(f, "400001");
    f.BitAsignar->click();
    Teclea(f, "9");
    f.BitMover->click();
    // No folio is taken from the counter when the destination already has one.
    EXPECT_EQ(Folio(), folio);
    const Valores mesa9 = LeeMesa("1", "9");
    EXPECT_EQ(mesa9.at("Abierta"), "1");
    EXPECT_EQ(mesa9.at("FolioCierre"), "00000050");
    EXPECT_EQ(mesa9.at("TimeOpen"), "11:00:00");
    // 100 already there + 1900 for one unit of 100001 + 12900 for 400001 = 14900.
    EXPECT_EQ(mesa9.at("TotNeto"), "14900");
    const auto destino = Lineas("1", "9");
    ASSERT_EQ(destino.size(), 3u);
    // 100001's number 2 is taken at the destination: it takes the next one.
    EXPECT_EQ(destino.at(3).at("Codigo"), "100001");
    // Number 1 was free at table 9, so this line keeps it. Its other values come along, but its
    // folio becomes the destination's 00000050.
    EXPECT_EQ(destino.at(1).at("Codigo"), "400001");
    EXPECT_EQ(destino.at(1).at("ActivaHpy"), "1");
    EXPECT_EQ(destino.at(1).at("FolioCierre"), "00000050");
    const auto fuente = Lineas("1", "7");
    // The two left are 100001, with two units, and the comment line.
    EXPECT_EQ(fuente.size(), 2u);   // the one-unit dish left
    EXPECT_EQ(fuente.at(2).at("Cantidad"), "2");
    EXPECT_EQ(LeeMesa("1", "7").at("Abierta"), "1");
}

TEST_F(MoverProductos, LinesChangedByAnotherStationAreNotMoved)
{
    TFMoverProducto f(nullptr);
    f.FormActivate();
    // Three assignments use up the line, so its row leaves the source list altogether instead of
    // staying with quantity 0.
    for (int i = 0; i < 3; ++i) {
        Elige(f, "100001");
        f.BitAsignar->click();
    }
    EXPECT_FALSE(f.TOriginal.Locate("Codigo", {"100001"}));
    // Another station took one of the three drinks away meanwhile.
    {
        TTable c;
        AbreTabla(&c, "Comanda", PathDatos, 0);
        c.SetIndexFieldNames("Salon;Numero;Codigo;Secuencia");
        // Edits the stored line behind the form's back. The selection still holds 3 units while
        // storage now has 2, which the move has to notice before it writes anything.
        ASSERT_TRUE(c.FindKey({"1", "7", "100001", 2}));
        c.Edit();
        c.FieldByName("Cantidad") = "2";
        c.Post();
    }
    Teclea(f, "8");
    f.BitMover->click();
    EXPECT_EQ(Mensajes::TextosMostrados().last(), TextoLineasCambiaron);
    EXPECT_TRUE(Lineas("1", "8").empty());
    EXPECT_EQ(LeeMesa("1", "8").at("Abierta"), "0");
    // The lists show the table as it is now.
    ASSERT_TRUE(f.TOriginal.Locate("Codigo", {"100001"}));
    EXPECT_EQ(f.TOriginal.FieldByName("Cantidad").AsString(), "2");
    EXPECT_TRUE(f.TSeleccion.IsEmpty());

    // Remover gives the units back; without a selection or a table nothing moves.
    Elige(f, "100001");
    f.BitAsignar->click();
    f.BitRemovTodo->click();
    Elige(f, "100001");
    EXPECT_EQ(f.TOriginal.FieldByName("Cantidad").AsString(), "2");
    Mensajes::LimpiaGuion();
    f.BitMover->click();
    EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{"Debe seleccionar un producto a traspasar. Verifique."});
}

// Checks the choice left in OpcionEliminar, where 1 is delete and 0 is move, and what reaches the
// log. Profile J is offered the delete button and profile C is not.
TEST_F(MoverProductos, DeleteOrMoveChoiceIsLogged)
{
    PerfilUsuario = "J";
    {
        TFMoverEliminar d(nullptr);
        EXPECT_EQ(OpcionEliminar, "0");
        // isHidden reads the button's own flag, which works although the dialog is never shown.
        EXPECT_FALSE(d.BitEliminar->isHidden());
        d.BitEliminar->click();
        EXPECT_EQ(OpcionEliminar, "1");
    }
    PerfilUsuario = "C";
    {
        // Starts from 1 so that the 0 found after closing the window cannot be a leftover of the
        // previous block.
        OpcionEliminar = "1";
        TFMoverEliminar d(nullptr);
        EXPECT_TRUE(d.BitEliminar->isHidden());
        d.reject();   // the window closed: move
        EXPECT_EQ(OpcionEliminar, "0");
        TFMoverEliminar e(nullptr);
        e.BitMover->click();
    }
    const QString log = Log();
    EXPECT_TRUE(log.contains(" Selecciono opcion: Eliminar: \r\nSalon: 1\r\nMesa: 7\r\n")) << log.toStdString();
    // The count is one because just the click on BitMover is logged. Closing the first window also
    // chose move, but wrote no entry.
    EXPECT_EQ(log.count("Selecciono opcion: Mover:\r\n"), 1);
}

// ---- the demo's tables, keyed "01" to "12" ----------------------------------

// Table 02 of the demo opened and ordered as the order screen saves it: a
// LOMO A LO POBRE and two cans, 16.700. No table of the salon is keyed
// without its zero.
class MesasDelDemo : public MoverProductos {
protected:
    // Calls the installed fixture's SetUp directly and skips the one in Traspasos. That one would
    // add tables keyed 7, 8 and 9, and a number keyed without its zero could then find a table of
    // its own.
    void SetUp() override
    {
        PruebaInstalada::SetUp();
        IVA = "19";
        nDecimales = 0;
        SalonActual = "1";
        MesaActual = "02";
        // The table is opened first because the order saved below needs an open table to go to.
        ASSERT_EQ(AbreMesa("1", "02", "4", 2), ResultadoApertura::Abierta);
        TTable lineas;
        lineas.DatabaseName = PathTemporal;
        lineas.TableName = GeneraTempPlato("TempPlato", PathTemporal);
        lineas.Open();
        int secuencia = 0;
        for (const auto& [codigo, nombre, cantidad, precio] :
             {std::tuple{"400001", "LOMO A LO POBRE", 1, 12900}, std::tuple{"100001", "BEBIDA LATA 350CC", 2, 1900}}) {
            lineas.Insert();
            lineas.FieldByName("Loaded") = "2";
            lineas.FieldByName("Menu") = "2";
            lineas.FieldByName("Secuencia") = ++secuencia;
            lineas.FieldByName("Codigo") = codigo;
            lineas.FieldByName("CodOriginal") = codigo;
            lineas.FieldByName("Descrip") = nombre;
            lineas.FieldByName("Imprime") = "1";
            lineas.FieldByName("Cantidad") = QString::number(cantidad);
            lineas.FieldByName("Precio") = QString::number(precio);
            lineas.FieldByName("Total") = QString::number(cantidad * precio);
            lineas.FieldByName("Consumo") = QString::number(cantidad * precio);
            lineas.FieldByName("Garzon") = "4";
            lineas.Post();
        }
        GrabaComandaMesa(lineas, "1", "02", "0", "0", "0");
        lineas.Close();
        // 12900 + 2 x 1900 = 16700. A fatal failure in SetUp keeps the test body from running, so
        // later figures are not judged on a bad start.
        ASSERT_EQ(LeeMesa("1", "02").at("Consumo"), "16700");
    }

    // The Mesas rows and Comanda lines of salon 1, as text, to show that
    // nothing moved.
    static QStringList Salon1()
    {
        QStringList filas;
        for (const char* tabla : {"Mesas", "Comanda"}) {
            TTable t;
            AbreTabla(&t, tabla, PathDatos, 0);
            // Each table needs its own index, but both start with Salon, so the single value in
            // the range below selects salon 1 in either of them.
            t.SetIndexFieldNames(QString(tabla) == "Mesas" ? "Salon;Codigo" : "Salon;Numero;Codigo;Secuencia");
            t.SetRange({"1"});
            for (t.First(); !t.Eof(); t.Next()) {
                QStringList campos;
                for (const QString& n : t.FieldNames())
                    campos << t.FieldByName(n).AsString();
                filas << campos.join('|');
            }
        }
        return filas;
    }

    // The whole-table screen on the current table: its digit keys, Enter.
    void TraspasaMesaCon(const QString& digitos)
    {
        // These globals hand the screen its source table and total, so they are filled before the
        // form is built. MesaActual must name an existing table, or at() throws.
        Parametro22 = MesaActual;
        Parametro16 = LeeMesa("1", MesaActual).at("Consumo");
        TFTraspCMesa f(nullptr);
        TraspasaCon(f, digitos);
    }

    // The row of the grid that shows a product.
    static int FilaDe(QTableView* grilla, const QString& descripcion)
    {
        // Matches on the trimmed text of the first column and gives -1 when the product is not
        // listed.
        for (int r = 0; r < grilla->model()->rowCount(); ++r)
            if (grilla->model()->index(r, 0).data().toString().trimmed() == descripcion)
                return r;
        return -1;
    }

    // The line screen's keypad: "Seleccion Mesa", the digit keys, Enter.
    static void TecleaMesa(TFMoverProducto& f, const QString& digitos)
    {
        f.BitSelMesa->click();
        // Finds the real buttons by object name and clicks them, whereas Teclea calls the digit
        // handler. The digits must be 0 to 9 for a button to be found.
        for (QChar d : digitos)
            f.findChild<QPushButton*>(QStringLiteral("BitBtn%1").arg(d))->click();
        f.BitBtnEnter->click();
    }
};

TEST_F(MesasDelDemo, UnaMesaEnteraLlegaASuMesaConElCeroDelCodigo)
{
    // Keyed without its zero, with it, with more: the table of that number.
    const struct {
        QString origen, tecleado, destino;
    } pasos[] = {{"02", "5", "05"}, {"05", "002", "02"}, {"02", "05", "05"}};
    // The steps form a chain, 02 to 05 to 02 to 05, each starting where the last one ended. Their
    // order matters: each source must be open and hold the 16700.
    for (const auto& p : pasos) {
        Mensajes::LimpiaGuion();
        MesaActual = p.origen;
        TraspasaMesaCon(p.tecleado);
        // One message means the confirmation alone was shown, with no warning before or after it.
        ASSERT_EQ(Mensajes::TextosMostrados().size(), 1) << Mensajes::TextosMostrados().join("/").toStdString();
        EXPECT_TRUE(Mensajes::TextosMostrados()[0].startsWith("Traspasa definitivamente el consumo"));
        const Valores destino = LeeMesa("1", p.destino);
        EXPECT_EQ(destino.at("Abierta"), "1") << p.tecleado.toStdString();
        EXPECT_EQ(destino.at("Consumo"), "16700");
        const auto lineas = Lineas("1", p.destino);
        ASSERT_EQ(lineas.size(), 2u);
        EXPECT_EQ(lineas.begin()->second.at("Numero"), p.destino);
        const Valores origen = LeeMesa("1", p.origen);
        EXPECT_EQ(origen.at("Abierta"), "0");
        EXPECT_EQ(origen.at("Consumo"), "0");
        EXPECT_TRUE(Lineas("1", p.origen).empty());
    }
    // No table was made up under the number alone.
    EXPECT_TRUE(LeeMesa("1", "5").empty());
    EXPECT_TRUE(Lineas("1", "5").empty());
    EXPECT_TRUE(Lineas("1", "2").empty());
}

TEST_F(MesasDelDemo, UnaMesaEnteraAUnaMesaQueNoExisteNiSeConfirmaNiSeMueve)
{
    const QStringList antes = Salon1();
    const struct {
        QString salon, tecleado, aviso;
    } casos[] = {
        {"1", "99", "Mesa Nr: 99, no existe en Salon de destino seleccionado. Verifique."},
        {"2", "5", "Mesa Nr: 5, no existe en Salon de destino seleccionado. Verifique."},
        {"1", "2", "Mesa y Salon de destino, es igual a Mesa y Salon de origen. Verifique."},
        {"1", "002", "Mesa y Salon de destino, es igual a Mesa y Salon de origen. Verifique."},
    };
    for (const auto& c : casos) {
        Mensajes::LimpiaGuion();
        Parametro22 = "02";
        Parametro16 = "16700";
        TFTraspCMesa f(nullptr);
        TraspasaCon(f, c.tecleado, c.salon);
        // Comparing the whole list shows that the warning was the single message, so the user was
        // never asked to confirm. Keying 2 or 002 from table 02 counts as the same table.
        EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{c.aviso}) << c.tecleado.toStdString();
        EXPECT_NE(f.result(), QDialog::Accepted);
    }
    EXPECT_EQ(Salon1(), antes);
}

TEST_F(MesasDelDemo, UnaLineaLlegaASuMesaConElCeroDelCodigo)
{
    MesaActual = "02";
    TraspasaMesaCon("5");
    ASSERT_EQ(LeeMesa("1", "05").at("Consumo"), "16700");

    // From table 05 the lomo goes to 3: table 03 opens with it.
    MesaActual = "05";
    const QString folio = Folio();
    Mensajes::LimpiaGuion();
    TFMoverProducto f(nullptr);
    // The form has to be on screen here because the row is chosen with a click on a grid cell.
    f.show();
    f.FormActivate();
    ClickCelda(f.DbGOriginal, FilaDe(f.DbGOriginal, "LOMO A LO POBRE"), 0);
    f.BitAsignar->click();
    EXPECT_EQ(f.stTotSeleccion->text(), "12.900");
    // Its own number, keyed without the zero, is no destination.
    TecleaMesa(f, "5");
    EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{TextoMismaMesa});
    // Clears the refused digit before 3 is keyed, so the number read is 3 and not 53.
    f.BitBtnSup->click();
    f.findChild<QPushButton*>("BitBtn3")->click();
    f.BitBtnEnter->click();
    // The label shows the number as keyed, without the zero, while the lines end up stored under
    // 03.
    EXPECT_EQ(f.stMesa->text(), "3");
    Mensajes::LimpiaGuion();
    f.BitMover->click();
    EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{"Los Productos seleccionados se moveran a la mesa: 3"});
    EXPECT_EQ(f.result(), QDialog::Accepted);

    const auto destino = Lineas("1", "03");
    ASSERT_EQ(destino.size(), 1u);
    EXPECT_EQ(destino.begin()->second.at("Codigo"), "400001");
    EXPECT_EQ(destino.begin()->second.at("Total"), "12900");
    const Valores mesa3 = LeeMesa("1", "03");
    EXPECT_EQ(mesa3.at("Abierta"), "1");
    EXPECT_EQ(mesa3.at("Consumo"), "12900");
    EXPECT_EQ(mesa3.at("FolioCierre"), QString::number(folio.toLongLong()).rightJustified(8, '0'));
    // 16700 - 12900 = 3800, the two cans left behind.
    EXPECT_EQ(LeeMesa("1", "05").at("Consumo"), "3800");
    EXPECT_EQ(Lineas("1", "05").size(), 1u);
    EXPECT_TRUE(LeeMesa("1", "3").empty());
    EXPECT_TRUE(Lineas("1", "3").empty());
}

TEST_F(MesasDelDemo, UnaLineaAUnaMesaQueNoExisteLoDiceAntesDeConfirmarYNoMueveNada)
{
    const QStringList antes = Salon1();
    const QString folio = Folio();
    for (const auto& [salon, tecleado] : {std::pair{"1", "99"}, std::pair{"2", "5"}}) {
        Mensajes::LimpiaGuion();
        TFMoverProducto f(nullptr);
        f.FormActivate();
        // No row is picked first: one unit of whichever row is current is enough to have something
        // selected.
        f.BitAsignar->click();
        TecleaMesa(f, tecleado);
        // The salon changes after the table was keyed. Table 5 exists in salon 1 but not in salon
        // 2, so accepting the number at the keypad does not settle it; it has to be checked
        // against the salon chosen when the move is requested.
        f.CbSalon->setCurrentIndex(QString(salon).toInt() - 1);
        f.CbSalonChange();
        f.BitMover->click();
        EXPECT_EQ(Mensajes::TextosMostrados(),
                  QStringList{TextoMesaNoExiste(tecleado)}) << salon << "/" << tecleado;
        EXPECT_NE(f.result(), QDialog::Accepted);   // open for another table
    }
    EXPECT_EQ(Salon1(), antes);
    // A refused move must not use up a folio either.
    EXPECT_EQ(Folio(), folio);
}

// The keypad of "Seleccion Mesa" appears inside the window: on a 1024x768
// screen the window neither grows past it nor moves its keys or totals out
// of sight.
TEST_F(MesasDelDemo, LaVentanaDeMoverProductosCabeEnLaPantallaConSuTeclado)
{
    TFMoverProducto f(nullptr);
    f.show();
    // Pending events are handled before measuring so that the first layout is finished. Otherwise
    // the window could still be settling and the comparison below would blame the keypad for it.
    AtiendeEventos();
    const QRect antes = f.frameGeometry();
    f.BitSelMesa->click();
    AtiendeEventos();
    ASSERT_TRUE(f.PnCalcul->isVisible());
    EXPECT_EQ(f.frameGeometry(), antes);
    EXPECT_LE(f.frameGeometry().width(), 1024);
    EXPECT_LE(f.frameGeometry().height(), 768);
    const QRect ventana = f.rect();
    for (QWidget* w : {static_cast<QWidget*>(f.PnCalcul), static_cast<QWidget*>(f.stTotOriginal),
                       static_cast<QWidget*>(f.stTotSeleccion), static_cast<QWidget*>(f.BitMover)}) {
        // The widget's corner is mapped into the window's coordinates because its own position is
        // relative to its parent. The whole rectangle must fit, so a partly cut key or total fails
        // too.
        const QRect donde(w->mapTo(&f, QPoint(0, 0)), w->size());
        EXPECT_TRUE(ventana.contains(donde)) << w->objectName().toStdString();
    }
}

}  // namespace
