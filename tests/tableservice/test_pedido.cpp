// Taking an order: how a tapped product, a menu of the day, a chained
// modifier, a swap and a comment become lines of the order-entry work table.
#include "core/datos.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/mesas.h"
#include "core/tablas.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "support/entorno.h"
#include "tableservice/pedido.h"

#include <QDateTime>
#include <QMap>
#include <memory>

namespace {

using Campos = QMap<QString, QVariant>;

// Gives each test a fresh work table under PathTemporal and a PedidoMesa bound to it. Tests act
// through pedido, then read the posted lines back with Lineas(); many results also travel through
// program-wide values such as Parametro25, which holds the order total.
class PedidoPrueba : public PruebaInstalada {
protected:
    // The table must exist, be open and have its index set before PedidoMesa is built on it. Salon
    // 1 and mesa 05 are also the ones whose saved rows the Comanda test loads.
    void SetUp() override
    {
        PruebaInstalada::SetUp();
        SalonActual = "1";
        MesaActual = "05";
        const QString nombre = GeneraTempPlato("TempPlato", PathTemporal);
        lineas = std::make_unique<TTable>();
        AbreTabla(lineas.get(), nombre, PathTemporal, 0);
        lineas->SetIndexFieldNames(LlaveTempPlato);
        pedido = std::make_unique<PedidoMesa>(*lineas);
        pedido->ReiniciaEstado();
        // The clock reads ahora at each call, so a test moves the time just by assigning that
        // field.
        pedido->Reloj = [this] { return ahora; };
    }
    void TearDown() override
    {
        // Reverse order of SetUp: pedido works on *lineas and must go first, and the table is
        // released before the base class tears down.
        pedido.reset();
        lineas.reset();
        PruebaInstalada::TearDown();
    }

    // Inserts a row, or edits the one found under llave, leaving fields not named in campos as
    // they were. An empty key skips the search and inserts. An insert does not take the key from
    // llave, so campos must hold the key fields too.
    static void Escribe(const char* tabla, const QVariantList& llave, const Campos& campos)
    {
        TTable t;
        t.DatabaseName = PathDatos;
        t.TableName = tabla;
        t.Open();
        const bool existe = !llave.isEmpty() && t.FindKey(llave);
        existe ? t.Edit() : t.Insert();
        for (auto it = campos.begin(); it != campos.end(); ++it)
            t.FieldByName(it.key()).SetValue(it.value());
        t.Post();
    }
    // Entries in extra replace the defaults of the same name. By default there is one price, 1000,
    // and only Cocina is on, so the seven flags from Meson to Cocina6 give the Impresora value
    // "0100000" that the tests expect.
    static void Producto(const QString& codigo, const Campos& extra)
    {
        Campos c{{"Codigo", codigo}, {"Nombre", "PRODUCTO " + codigo}, {"Tipo", "R"}, {"Precio", 1000},
                 {"Precio2", 0}, {"Precio3", 0}, {"Meson", "0"}, {"Cocina", "1"}, {"Cocina2", "0"},
                 {"Cocina3", "0"}, {"Cocina4", "0"}, {"Cocina5", "0"}, {"Cocina6", "0"}, {"Categoria", 2}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            c[it.key()] = it.value();
        Escribe("ICompuesto", {codigo}, c);
    }

    // The work table's lines in display order: each line's fields by name.
    QList<QMap<QString, QString>> Lineas()
    {
        // The result is a copy, so it must be read again after each change to the order. Looking
        // up a name that is not a field yields an empty string.
        QList<QMap<QString, QString>> r;
        // A second handle does the reading, so the cursor of lineas, which marks the selected
        // line, does not move.
        TTable t;
        t.DatabaseName = lineas->DatabaseName;
        t.TableName = lineas->TableName;
        t.Open();
        for (t.First(); !t.Eof(); t.Next()) {
            QMap<QString, QString> f;
            for (const QString& c : t.FieldNames())
                f[c] = t.FieldByName(c).AsString();
            r << f;
        }
        return r;
    }
    // Makes the line of that Codigo the current one, as a tap in the grid does.
    void Selecciona(const QString& codigo, bool componente = false)
    {
        // Returning from inside the loop leaves the cursor on the match, which is the whole effect
        // of the helper. With componente set, the line must also have CabMenu "0", as a menu's
        // component has.
        for (lineas->First(); !lineas->Eof(); lineas->Next())
            if (lineas->FieldByName("Codigo").AsString() == codigo &&
                (!componente || lineas->FieldByName("CabMenu").AsString() == "0"))
                return;
        // FAIL leaves only this helper; the calling test is marked as failed but carries on.
        FAIL() << "no line " << codigo.toStdString();
    }

    std::unique_ptr<TTable> lineas;
    std::unique_ptr<PedidoMesa> pedido;
    QDateTime ahora{QDate(2024, 6, 5), QTime(12, 0)};   // a Wednesday
};

// Three taps of 500 share one code and become one line, 3 x 1000 = 3000. NoConcatena makes the
// code end in the line's own sequence, so no later tap finds an equal code to add to.
TEST_F(PedidoPrueba, TapsMergeIntoOneLineUnlessTheProductKeepsThemApart)
{
    Producto("500", {});
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(pedido->CargaProducto("500", "500", {}, "0"));
    auto l = Lineas();
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0]["Cantidad"], "3");
    EXPECT_EQ(l[0]["Total"], "3000");
    EXPECT_EQ(l[0]["Loaded"], "2");
    EXPECT_EQ(l[0]["Impresora"], "0100000");
    EXPECT_EQ(l[0]["TipoPrecio"], "0");
    EXPECT_EQ(l[0]["Descrip"], "PRODUCTO 500");
    EXPECT_EQ(Parametro25, "3000");

    Producto("501", {{"NoConcatena", "1"}});
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(pedido->CargaProducto("501", "501", {}, "0"));
    l = Lineas();
    ASSERT_EQ(l.size(), 4);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(l[i]["Codigo"], "501" + l[i]["Secuencia"]);
        EXPECT_EQ(l[i]["Cantidad"], "1");
    }
    EXPECT_EQ(ListaPrecio, "N");
}

TEST_F(PedidoPrueba, SizePickerGivesTheLevelAndLeavingItAddsNothing)
{
    // A second price above zero is what makes the size question appear here. PorcRcta1 must reach
    // the line as PorcRcta when level 2 is chosen.
    Producto("600", {{"Precio", 1000}, {"Precio2", 1500}, {"PorcRcta1", 150}});
    int abierto = 0;
    QString nivel;
    // The callback gets the two prices and the name through Parametro29, Parametro30 and
    // Parametro23, and answers through ListaPrecio and Parametro25. With nivel empty it changes
    // neither, which is how leaving without a choice looks to CargaProducto. nivel is captured by
    // reference, so assigning it later changes the answer.
    pedido->EligePrecio = [&](const QString& nombre) {
        ++abierto;
        EXPECT_EQ(Parametro29, "1000");
        EXPECT_EQ(Parametro30, "1500");
        EXPECT_EQ(Parametro23, nombre);
        if (!nivel.isEmpty()) {
            ListaPrecio = nivel;
            Parametro25 = nivel == "2" ? "1500" : "1000";
        }
    };
    // Left without a level (exit button or window closed): no line, not even
    // at price 0 or at the order total the slot held before.
    Parametro25 = "98765";
    EXPECT_FALSE(pedido->CargaProducto("600", "600", {}, "0"));
    EXPECT_TRUE(Lineas().isEmpty());
    EXPECT_EQ(ListaPrecio, "N");

    nivel = "2";
    ASSERT_TRUE(pedido->CargaProducto("600", "600", {}, "0"));
    auto l = Lineas();
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0]["Codigo"], "ME600");
    EXPECT_EQ(l[0]["TipoPrecio"], "2");
    EXPECT_EQ(l[0]["Precio"], "1500");
    EXPECT_EQ(l[0]["PorcRcta"], "150");
    EXPECT_EQ(l[0]["Descrip"], "(MEDIANA) PRODUCTO 600");
    // One opening for the abandoned choice and one for level 2.
    EXPECT_EQ(abierto, 2);

    // A price-0 button never asks the size.
    ASSERT_TRUE(pedido->CargaProducto("600", "600", {}, "1"));
    l = Lineas();
    // The A0 prefix keeps the free item apart from the ME600 line, so the two prices never share a
    // quantity.
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[1]["Codigo"], "A0600");
    EXPECT_EQ(l[1]["Precio"], "0");
    EXPECT_EQ(abierto, 2);
}

TEST_F(PedidoPrueba, HappyHourInsideAndOutsideItsWindow)
{
    // Mi is the Wednesday flag and the window runs from 17:00 to 19:00, written without a colon.
    // At 18:15 on Wednesday the price is 1000 less 20 %, or 800, under its own HPY code. The taps
    // at 19:01 and on Thursday both pay 1000 and merge into one line of quantity 2.
    Producto("700", {{"ActivaHpy", "1"}, {"Mi", "1"}, {"Descto", 20}, {"ActivaHora", "1"}, {"HDesde", "1700"},
                     {"HHasta", "1900"}});
    ahora = QDateTime(QDate(2024, 6, 5), QTime(18, 15));
    ASSERT_TRUE(pedido->CargaProducto("700", "700", {}, "0"));
    ahora = QDateTime(QDate(2024, 6, 5), QTime(19, 1));
    ASSERT_TRUE(pedido->CargaProducto("700", "700", {}, "0"));
    // Thursday is not a happy-hour day.
    ahora = QDateTime(QDate(2024, 6, 6), QTime(18, 15));
    ASSERT_TRUE(pedido->CargaProducto("700", "700", {}, "0"));
    auto l = Lineas();
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0]["Codigo"], "HPY700");
    EXPECT_EQ(l[0]["Precio"], "800");
    EXPECT_EQ(l[0]["Descrip"], "(HAPPY H.) PRODUCTO 700");
    EXPECT_EQ(l[0]["Hora"], "18:15:00");
    EXPECT_EQ(l[1]["Codigo"], "700");
    EXPECT_EQ(l[1]["Precio"], "1000");
    EXPECT_EQ(l[1]["Cantidad"], "2");

    // Without a window the discount holds all day, without the HPY code.
    Producto("701", {{"ActivaHpy", "1"}, {"Mi", "1"}, {"Descto", 17.5}, {"ActivaHora", "0"}});
    // 09:05 is an ordinary morning hour, yet 17.5 % still comes off: 1000 - 175 = 825.
    ahora = QDateTime(QDate(2024, 6, 5), QTime(9, 5));
    ASSERT_TRUE(pedido->CargaProducto("701", "701", {}, "0"));
    l = Lineas();
    EXPECT_EQ(l.last()["Codigo"], "701");
    EXPECT_EQ(l.last()["Precio"], "825");
}

TEST_F(PedidoPrueba, MissingProductWarnsAndAddsNothing)
{
    EXPECT_FALSE(pedido->CargaProducto("NOEXISTE", "NOEXISTE", {}, "0"));
    EXPECT_TRUE(Lineas().isEmpty());
    ASSERT_EQ(Mensajes::TextosMostrados().size(), 1);
    EXPECT_TRUE(Mensajes::TextosMostrados()[0].contains("no se encuentra en el archivo de Recetas o Productos"));
}

TEST_F(PedidoPrueba, ChainedRemovalCostsNothingAndDoesNotMerge)
{
    Producto("800", {{"Nombre", "HAMBURGUESA"}});
    Producto("801", {{"Nombre", "CEBOLLA"}, {"Precio", 300}});
    ASSERT_TRUE(pedido->CargaProducto("800", "800", {}, "0"));
    // MarcaEncadenamiento works on the current line and uses the mode set just before it, so
    // selection and mode come first. It adds the mode to the description and the sequence to the
    // code.
    Selecciona("800");
    EncadenamientoActivo = "1";
    ModoEncadenamiento = "QUITAR";
    pedido->MarcaEncadenamiento();
    // The same removal twice must stay two lines. The product's own price of 300 is ignored and
    // the quantity is left blank, so the order total remains the 1000 of the hamburger.
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(pedido->CargaProducto("801", "801", PedidoMesa::NombreEncadenado("CEBOLLA"), "0"));
    const auto l = Lineas();
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[0]["Codigo"], "800" + l[0]["Secuencia"]);
    EXPECT_EQ(l[0]["Descrip"], "HAMBURGUESA (QUITAR)");
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(l[i]["Descrip"], "  (QUITAR) CEBOLLA");
        EXPECT_EQ(l[i]["Precio"], "0");
        EXPECT_EQ(l[i]["Cantidad"], "");
        EXPECT_EQ(l[i]["Codigo"], "801" + l[i]["Secuencia"]);
    }
    EXPECT_EQ(Parametro25, "1000");
}

TEST_F(PedidoPrueba, MenuOfTheDaySwapsAComponentAndCountsTheDifference)
{
    Producto("101", {{"Nombre", "CAZUELA"}, {"Precio", 1200}});
    Producto("102", {{"Nombre", "LOMO"}, {"Precio", 1500}});
    Producto("103", {{"Nombre", "SOPA"}, {"Precio", 900}});
    // Only Cocina2 is on, giving "0010000". This differs from the products' default "0100000", so
    // the test can tell whose printers a line received.
    Escribe("IMenuDia", {"9"}, {{"Codigo", "9"}, {"Nombre", "MENU DEL DIA"}, {"Precio", 5000}, {"Meson", "0"},
                                {"Cocina", "0"}, {"Cocina2", "1"}});
    Escribe("DetMenuDia", {"9", "101"},
            {{"Codigo", "9"}, {"CodArt", "101"}, {"Nombre", "CAZUELA"}, {"Cantidad", 1}, {"Imprime", "1"}});
    pedido->CargaMenuDia("9", 1);
    auto l = Lineas();
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0]["Descrip"], "  >> MENU DEL DIA <<");
    EXPECT_EQ(l[0]["Codigo"], "M9");
    EXPECT_EQ(l[0]["Impresora"], "0010000");
    EXPECT_EQ(l[1]["Codigo"], "M101");
    EXPECT_EQ(l[1]["CabMenu"], "0");
    EXPECT_EQ(Parametro25, "5000");

    // One swap, in the order the code needs: select the component, raise sConcatenaMenu, let
    // CambiaMenu take it out, then load the replacement. When CambiaMenu refuses, CargaProducto is
    // not called, otherwise the product would be added without anything having been removed.
    const auto cambia = [&](const QString& por) {
        Selecciona("M101", true);
        pedido->sConcatenaMenu = "1";
        if (!pedido->CambiaMenu())
            return false;
        return pedido->CargaProducto(por, por, {}, "0");
    };
    ASSERT_TRUE(cambia("102"));
    l = Lineas();
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[1]["Descrip"], "(-) CAZUELA");
    EXPECT_EQ(l[1]["Precio"], "0");
    EXPECT_EQ(l[1]["SelQuitar"], "");
    EXPECT_EQ(l[2]["Descrip"], "(+) LOMO");
    EXPECT_EQ(l[2]["Codigo"], "M102");
    // The replacement itself costs 0 and the extra goes to DifereCam: 1500 - 1200 = 300. The order
    // total becomes 5000 + 300 = 5300.
    EXPECT_EQ(l[2]["Precio"], "0");
    EXPECT_EQ(l[2]["DifereCam"], "300");
    EXPECT_EQ(l[2]["CodMenu"], "9");
    // The replacement prints where the menu prints, not where product 102 would on its own.
    EXPECT_EQ(l[2]["Impresora"], "0010000");
    EXPECT_EQ(Parametro25, "5300");
    // The flag must drop after the swap, or the next ordinary tap would be taken for a
    // replacement.
    EXPECT_EQ(pedido->sConcatenaMenu, "0");
    EXPECT_EQ(pedido->ComponentesPendientes, 0);

    // A cheaper replacement costs nothing more; the menu's second swap.
    pedido->CargaProdMenu("101", 1, 0, "0", "1", "0", "9", "CAZUELA");
    // 900 - 1200 would be -300, but the difference stops at 0, so a swap never lowers the menu's
    // price.
    ASSERT_TRUE(cambia("103"));
    l = Lineas();
    EXPECT_EQ(l.last()["DifereCam"], "0");
    EXPECT_EQ(l.last()["Descrip"], "(+) SOPA");

    // The third swap of the same menu is refused and the line stays.
    pedido->CargaProdMenu("101", 1, 0, "0", "1", "0", "9", "CAZUELA");
    // Old messages are cleared so that the count of one below covers the refusal alone. The line
    // count is taken after the component was added again, so it measures only the swap.
    Mensajes::LimpiaGuion();
    const int antes = Lineas().size();
    EXPECT_FALSE(cambia("102"));
    EXPECT_EQ(Lineas().size(), antes);
    ASSERT_EQ(Mensajes::TextosMostrados().size(), 1);
    EXPECT_TRUE(Mensajes::TextosMostrados()[0].contains("Solo puede realizar un maximo de 2 cambios por menu."));
}

TEST_F(PedidoPrueba, MultiplierAndCommentsWorkOnTheSelectedLine)
{
    Producto("900", {});
    ASSERT_TRUE(pedido->CargaProducto("900", "900", {}, "0"));
    Selecciona("900");
    pedido->Multiplica(4);
    EXPECT_EQ(Lineas()[0]["Cantidad"], "4");
    EXPECT_EQ(Lineas()[0]["Total"], "4000");

    Selecciona("900");
    // Kind "1" puts the comment on a line of its own, next in sequence and with the same printers,
    // so it is printed along with its product. The product line is recoded from 900 to 900C/0 and
    // must be selected by that code from then on.
    pedido->AgregaComentario("SIN SAL", "1");
    auto l = Lineas();
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0]["Codigo"], "900C/0");
    EXPECT_EQ(l[1]["Codigo"], "**c/" + l[1]["Secuencia"]);
    EXPECT_EQ(l[1]["Descrip"], "_SIN SAL_");
    EXPECT_EQ(l[1]["Tipo_MSG"], "1");
    EXPECT_EQ(l[1]["Impresora"], l[0]["Impresora"]);
    EXPECT_EQ(l[1]["Secuencia"].toInt(), l[0]["Secuencia"].toInt() + 1);

    Selecciona("900C/0");
    // Kind "2" is stored in the product line's own Comentar and Tipo_MSG fields, so the number of
    // lines stays at two.
    pedido->AgregaComentario("PARA LLEVAR", "2");
    l = Lineas();
    EXPECT_EQ(l[0]["Tipo_MSG"], "2");
    EXPECT_EQ(l[0]["Comentar"], "PARA LLEVAR");
    EXPECT_EQ(l.size(), 2);
}

TEST_F(PedidoPrueba, SavedLinesLoadBeforeNewOnesAndTheRecountSeparatesPromotions)
{
    // Three saved rows for mesa 05; the row for mesa 06 below must not be loaded.
    for (int s = 1; s <= 3; ++s)
        Escribe("Comanda", {}, {{"Salon", "1"}, {"Numero", "05"}, {"Secuencia", s}, {"Codigo", QString("C%1").arg(s)},
                                {"Cantidad", "1"}, {"Precio", "500"}, {"Total", "500"}, {"MesonCosina", "0100000"},
                                {"Menu", "2"}, {"NCierre", 1}});
    Escribe("Comanda", {}, {{"Salon", "1"}, {"Numero", "06"}, {"Secuencia", 1}, {"Codigo", "OTRA"},
                            {"Cantidad", "1"}, {"Precio", "9"}, {"Total", "9"}});
    Producto("500", {});
    // Tapped before the saved lines arrive, so the load has to place them ahead of it. They take
    // 11 to 13 and this line ends at 14. The tap after the load merges into it, which leaves four
    // lines.
    ASSERT_TRUE(pedido->CargaProducto("500", "500", {}, "0"));
    pedido->CargaConsumoMesa("1", "05");
    ASSERT_TRUE(pedido->CargaProducto("500", "500", {}, "0"));
    const auto l = Lineas();
    ASSERT_EQ(l.size(), 4);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(l[i]["Secuencia"], QString::number(11 + i));
        // Loaded tells the saved lines, "1", from those added in this order, "2".
        EXPECT_EQ(l[i]["Loaded"], "1");
        EXPECT_EQ(l[i]["Impresora"], "0100000");
    }
    EXPECT_EQ(l[3]["Loaded"], "2");
    EXPECT_EQ(l[3]["Secuencia"], "14");

    pedido->Vacia();
    // The rows are written directly, without a Total, so SumaComanda has to work from price and
    // quantity: 2 x 1500 + 1 x 1000 = 4000. The promotion's 1000 is reported separately but is
    // still part of the total.
    TTable& t = *lineas;
    t.Insert();
    t.FieldByName("Loaded") = "2"; t.FieldByName("Menu") = "2"; t.FieldByName("Secuencia") = 1;
    t.FieldByName("Precio") = "1500"; t.FieldByName("Cantidad") = "2";
    t.Post();
    t.Insert();
    t.FieldByName("Loaded") = "2"; t.FieldByName("Menu") = "2"; t.FieldByName("Secuencia") = 2;
    t.FieldByName("Precio") = "1000"; t.FieldByName("Cantidad") = "1"; t.FieldByName("Promocion") = "1";
    t.Post();
    const TotalesPedido r = pedido->SumaComanda();
    EXPECT_EQ(r.lineas, 2);
    EXPECT_EQ(r.total, 4000);
    EXPECT_EQ(r.promocion, 1000);
    EXPECT_EQ(Parametro25, "4000");
}

}  // namespace
