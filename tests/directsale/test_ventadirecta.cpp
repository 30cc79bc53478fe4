// The counter-sale screen: product buttons becoming priced lines, the menu of
// the day and its exchanges, the line operations, the portions of
// portion-controlled products, and the charge of a direct sale through the
// payment screen.
#include "core/cierre.h"
#include "core/comandos.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/mesas.h"
#include "core/texto.h"
#include "directsale/comandosventadirecta.h"
#include "directsale/tfhelppubcons.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "support/entorno.h"
#include "tableservice/etiquetapulsable.h"
#include "tableservice/tfagregaquita.h"
#include "tableservice/tfselecprecios.h"
#include "tableservice/tfselector.h"

#include <QDir>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <memory>

namespace {

using Campos = QMap<QString, QVariant>;
using Linea = QMap<QString, QString>;

// Boton stores its buttons under this category and Abre opens the same one; with different values
// the buttons written by a test would not be on the screen.
constexpr int kCategoriaDirecta = 39;

// Fixture for the counter-sale screen. A test writes products and buttons, calls Abre, taps with
// spTClick and reads the resulting order with Lineas. The dialogs that the screen opens are
// answered by scripts that read selector, nivel and precioNivel at the moment they run, so a test
// changes those members between taps to give another answer.
class VentaDirecta : public PruebaInstalada {
protected:
    void SetUp() override
    {
        PruebaInstalada::SetUp();
        PerfilesPermitidos = "A:C";
        // A global that the cashier test sets to "T01"; cleared so that a test starts without a
        // user.
        CodigoUsuario.clear();
        Formas::Guion<TFSelector>([this](TFSelector&) { Parametro23 = selector; });
        Formas::Guion<TFSelecPrecios>([this](TFSelecPrecios&) {
            ListaPrecio = nivel;
            // "N" stands for leaving the dialog without a choice and goes with a price of "0";
            // another level hands over precioNivel.
            Parametro25 = nivel == "N" ? "0" : precioNivel;
        });
        Formas::Guion<TFAgregaQuita>([](TFAgregaQuita&) { ModoEncadenamiento = "AGREGA"; });
    }
    void TearDown() override
    {
        // The screen works on the installation's tables, so it is destroyed before the base class
        // takes the installation down.
        pantalla.reset();
        PruebaInstalada::TearDown();
    }

    // Builds a new screen in place of the previous one, so references returned by an earlier call
    // are no longer valid. The clock is set before FormActivate, and the category is opened last
    // so that its buttons are there to tap.
    TFHelpPubCons& Abre()
    {
        pantalla = std::make_unique<TFHelpPubCons>(nullptr);
        // The lambda reads ahora at each call, so a test can move the time after the screen is
        // open, as the happy hour test does.
        pantalla->Pedido.Reloj = [this] { return ahora; };
        pantalla->FormActivate();
        pantalla->sPBClick(kCategoriaDirecta);
        return *pantalla;
    }

    // Edits the row found by llave or inserts a new one. Only the fields in campos are written, so
    // {"ExistAct", 0} on an existing product leaves its name and price alone. The key is used just
    // for the search: for a new row it must be repeated in campos.
    static void Escribe(const char* tabla, const QString& indice, const QVariantList& llave, const Campos& campos)
    {
        TTable t;
        t.DatabaseName = PathDatos;
        t.TableName = tabla;
        t.Open();
        t.SetIndexFieldNames(indice);
        const bool existe = t.FindKey(llave);
        existe ? t.Edit() : t.Insert();
        for (auto it = campos.begin(); it != campos.end(); ++it)
            t.FieldByName(it.key()).SetValue(it.value());
        t.Post();
    }
    // Writes a product with a price of 1000, no second or third price, no portion control and no
    // happy hour; extra replaces or adds fields. For example, {"Precio2", 1500} gives it a second
    // price level.
    static void Producto(const QString& codigo, const Campos& extra = {})
    {
        Campos c{{"Codigo", codigo}, {"Nombre", "PRODUCTO " + codigo}, {"Tipo", "R"}, {"Precio", 1000},
                 {"Precio2", 0}, {"Precio3", 0}, {"Meson", "0"}, {"Cocina", "1"}, {"Cocina2", "0"},
                 {"Cocina3", "0"}, {"Cocina4", "0"}, {"Cocina5", "0"}, {"Cocina6", "0"}, {"ChExistAct", "0"},
                 {"NoConcatena", "0"}, {"ActivaHpy", "0"}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            c[it.key()] = it.value();
        Escribe("ICompuesto", "Codigo", {codigo}, c);
    }
    // panel is the number later passed to spTClick and counts from 1, while the screen's stTot
    // array counts from 0: panel 1 shows its price in stTot[0]. With asigna0 at "1" the button
    // sells at zero whatever the product costs.
    static void Boton(int panel, const QString& codigo, const QString& asigna0 = "0")
    {
        Escribe("ArtPubs", "Categoria;Panel", {QString::number(kCategoriaDirecta), panel},
                {{"Categoria", QString::number(kCategoriaDirecta)}, {"Panel", panel}, {"Codigo", codigo},
                 {"Nombre", "BOTON " + codigo}, {"Asigna0", asigna0}, {"PathJPG", ""}});
    }
    // Reads the portions left through a table opened for the call, so the result is the stored
    // count. -1 means that the product does not exist, which differs from having 0 left.
    static double Existencia(const QString& codigo)
    {
        TTable t;
        t.DatabaseName = PathDatos;
        t.TableName = "ICompuesto";
        t.Open();
        t.SetIndexFieldNames("Codigo");
        return t.FindKey({codigo}) ? t.FieldByName("ExistAct").AsFloat() : -1;
    }

    // Copies the order, in key order, as maps from field name to text, which is why checks compare
    // with "2000" and not 2000. It reads through its own cursor, so the current line of the
    // screen's TComanda, on which the line operations work, does not move.
    QList<Linea> Lineas()
    {
        QList<Linea> r;
        TTable t;
        t.DatabaseName = PathTemporal;
        t.TableName = QFileInfo(pantalla->NombreTempPlato()).completeBaseName();
        t.Open();
        t.SetIndexFieldNames(LlaveTempPlato);
        for (t.First(); !t.Eof(); t.Next()) {
            Linea f;
            for (const QString& c : t.FieldNames())
                f[c] = t.FieldByName(c).AsString();
            r << f;
        }
        return r;
    }
    // The grid's line of that Codigo made current, as a tap does.
    void Selecciona(const QString& codigo, bool componente = false)
    {
        // This is the screen's own table and not a copy: the early return leaves its cursor on the
        // line found, and that is the selection. With componente, lines whose CabMenu is not "0"
        // are passed over.
        TTable& t = pantalla->TComanda;
        t.SetIndexFieldNames(LlaveTempPlato);
        for (t.First(); !t.Eof(); t.Next())
            if (t.FieldByName("Codigo").AsString() == codigo &&
                (!componente || t.FieldByName("CabMenu").AsString() == "0"))
                return;
        // FAIL leaves this helper but not the test that called it, which goes on with no line
        // selected.
        FAIL() << "no line " << codigo.toStdString();
    }

    // Null until Abre runs; Lineas and Selecciona need it open.
    std::unique_ptr<TFHelpPubCons> pantalla;
    QDateTime ahora{QDate(2024, 6, 5), QTime(12, 0)};   // a Wednesday
    QString selector = "1";
    QString nivel = "N";
    QString precioNivel = "0";
};

TEST_F(VentaDirecta, ButtonsMergeSeparateForceZeroAndAskThePriceLevel)
{
    Producto("500");
    Producto("501", {{"NoConcatena", "1"}});
    Producto("502");
    Producto("503", {{"Precio2", 1500}, {"Tipo2", "MEDIANO"}});
    Boton(1, "500");
    Boton(2, "501");
    Boton(3, "502", "1");
    Boton(4, "503");
    auto& f = Abre();
    EXPECT_EQ(f.stTot[0]->text(), "$ 1.000");
    EXPECT_EQ(f.stTot[2]->text(), "0");   // a price forced to zero shows 0

    // Five lines result from these taps: 500 merged into one, 501 twice because of NoConcatena,
    // 502 at zero, and 503 once, from its second tap.
    f.spTClick(1);
    f.spTClick(1);
    f.spTClick(2);
    f.spTClick(2);
    f.spTClick(3);
    // The level dialog left without a choice adds nothing; level 2 is "ME".
    nivel = "N";
    f.spTClick(4);
    nivel = "2";
    precioNivel = "1500";
    f.spTClick(4);
    f.spTClick(5);   // an empty button does nothing

    const auto l = Lineas();
    ASSERT_EQ(l.size(), 5);
    EXPECT_EQ(l[0]["Codigo"], "500");
    EXPECT_EQ(l[0]["Cantidad"], "2");
    EXPECT_EQ(l[0]["Total"], "2000");
    // A product that does not merge gets the line's Secuencia appended to its code, so two lines
    // of the same product keep different codes.
    EXPECT_EQ(l[1]["Codigo"], "501" + l[1]["Secuencia"]);
    EXPECT_EQ(l[2]["Codigo"], "501" + l[2]["Secuencia"]);
    EXPECT_NE(l[1]["Secuencia"], l[2]["Secuencia"]);
    // The prefix sets the zero-priced sale apart from the plain code, as "ME" does for the second
    // price level.
    EXPECT_EQ(l[3]["Codigo"], "A0502");
    EXPECT_EQ(l[3]["Precio"], "0");
    EXPECT_EQ(l[4]["Codigo"], "ME503");
    EXPECT_EQ(l[4]["Precio"], "1500");
    EXPECT_EQ(l[4]["Descrip"], "(MEDIANO) BOTON 503");
    // 2 x 1000 + 1000 + 1000 + 0 + 1500 = 5500.
    EXPECT_EQ(f.ttstTotal->text(), "5.500");
    // The lines are counted, not the units: the order holds 6 units in 5 lines.
    EXPECT_EQ(f.ttsCantidad->text(), "5");
}

TEST_F(VentaDirecta, MissingProductBecomesAZeroLineThatNoKitchenPrints)
{
    // The button is written but no product with that code, so the price lookup fails when it is
    // tapped.
    Boton(1, "NOEXISTE");
    auto& f = Abre();
    f.spTClick(1);
    ASSERT_EQ(Mensajes::TextosMostrados().size(), 1);
    EXPECT_EQ(Mensajes::TextosMostrados()[0],
              "** ATENCION **\n\r\n\rEl producto seleccionado, no se encuentra en el archivo de Recetas o Productos."
              "\n\rPor lo que no se podra obtener su Precio de Venta. Verifique.");
    const auto l = Lineas();
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0]["Precio"], "0");
    EXPECT_EQ(l[0]["Descrip"], "BOTON NOEXISTE");
    EXPECT_EQ(l[0]["Impresora"], "");
}

TEST_F(VentaDirecta, HappyHourIncludesBothEndsOfItsWindow)
{
    // The discount of 20 is a percentage: 1000 becomes 800. The window's ends are texts of hour
    // and minute, "1700" and "1900".
    Producto("700", {{"ActivaHpy", "1"}, {"Mi", "1"}, {"Descto", 20}, {"ActivaHora", "1"}, {"HDesde", "1700"},
                     {"HHasta", "1900"}, {"Comentario", ""}});
    Escribe("PGenerales", "", {}, {{"Happy", ""}});
    Boton(1, "700");
    auto& f = Abre();
    const struct {
        QTime hora;
        const char* codigo;
        const char* precio;
        const char* nombre;
    } casos[] = {{QTime(17, 0), "HPY700", "800", "(HAPPY H.) BOTON 700"},
                 {QTime(19, 0), "HPY700", "800", "(HAPPY H.) BOTON 700"},
                 {QTime(19, 1), "700", "1000", "BOTON 700"}};
    for (const auto& c : casos) {
        // Empties the order between cases so that the first line belongs to the case being
        // checked.
        f.LimpiaComanda();
        ahora = QDateTime(QDate(2024, 6, 5), c.hora);
        f.spTClick(1);
        const auto l = Lineas();
        ASSERT_EQ(l.size(), 1);
        EXPECT_EQ(l[0]["Codigo"], c.codigo) << c.hora.toString().toStdString();
        EXPECT_EQ(l[0]["Precio"], c.precio);
        EXPECT_EQ(l[0]["Descrip"], c.nombre);
        // The mark holds "1" in the three cases, also at 19:01 when the full price is charged, so
        // it does not tell whether the discount was given.
        EXPECT_EQ(l[0]["ActivaHpy"], "1");
    }
}

TEST_F(VentaDirecta, MenuOfTheDayAndTheExchangeOfAComponent)
{
    Producto("101", {{"Nombre", "CAZUELA"}, {"Precio", 1200}});
    Producto("102", {{"Nombre", "LOMO"}, {"Precio", 1500}});
    Producto("103", {{"Nombre", "SOPA"}, {"Precio", 900}});
    Boton(1, "102");
    Boton(2, "103");
    Escribe("IMenuDia", "Codigo", {"9"},
            {{"Codigo", "9"}, {"Nombre", "MENU DEL DIA"}, {"Precio", 5000}, {"Meson", "0"}, {"Cocina", "0"},
             {"Cocina2", "1"}});
    Escribe("DetMenuDia", "Codigo;CodArt", {"9", "101"},
            {{"Codigo", "9"}, {"CodArt", "101"}, {"Nombre", "CAZUELA"}, {"Cantidad", 3}, {"Imprime", "1"}});
    auto& f = Abre();
    // Menu buttons count from 1 and the label array from 0, so menu 9 is at index 8 and is opened
    // with spMenuClick(9).
    EXPECT_EQ(f.lbvmMenu[8]->text(), "9");
    f.spMenuClick(9);
    EXPECT_FALSE(f.PnSalon->isVisible());
    auto l = Lineas();
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0]["Descrip"], "  >> MENU DEL DIA <<");
    // The menu's heading and its component are separate lines, with sequence numbers 10 apart.
    EXPECT_EQ(l[1]["Secuencia"].toInt() - l[0]["Secuencia"].toInt(), 10);
    EXPECT_EQ(l[1]["Cantidad"], "3");

    // One of the three is exchanged for a dearer product: 300 more.
    Selecciona("M101", true);
    // The number pad's answer: how many of the three units are exchanged.
    selector = "1";
    f.DbGComandaCellClick();
    // isVisibleTo asks whether the panel would show along with its form, so the check does not
    // depend on the form being on the screen.
    EXPECT_TRUE(f.PnCambio->isVisibleTo(&f));
    f.BitCambioClick();
    l = Lineas();
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[1]["Cantidad"], "2");
    EXPECT_EQ(l[2]["Descrip"], "(-) CAZUELA");
    EXPECT_EQ(l[2]["Cantidad"], "1");
    // With an exchange under way, the next product tapped is the replacement and not a new sale.
    // Its price stays at 0 and only the difference is charged: 1500 - 1200 = 300, which makes 5000
    // + 300 = 5300.
    f.spTClick(1);
    l = Lineas();
    ASSERT_EQ(l.size(), 4);
    EXPECT_EQ(l[3]["Descrip"], "(+) BOTON 102");
    EXPECT_EQ(l[3]["Precio"], "0");
    EXPECT_EQ(l[3]["DifereCam"], "300");
    EXPECT_EQ(f.ttstTotal->text(), "5.300");
    EXPECT_TRUE(f.stDifMenuVal->isVisibleTo(&f));

    // A cheaper replacement costs nothing: the difference is never negative.
    Selecciona("M101", true);
    f.DbGComandaCellClick();
    f.BitCambioClick();
    // 900 - 1200 would be -300; DifereCam holds 0 and the total stays at 5300.
    f.spTClick(2);
    l = Lineas();
    EXPECT_EQ(l.last()["Descrip"], "(+) BOTON 103");
    EXPECT_EQ(l.last()["DifereCam"], "0");
    EXPECT_EQ(f.ttstTotal->text(), "5.300");
}

TEST_F(VentaDirecta, MultiplyChainAndTakeOut)
{
    Producto("600");
    Boton(1, "600");
    auto& f = Abre();
    // Chaining on an empty order only warns.
    f.BitLCorteClick();
    ASSERT_EQ(Mensajes::TextosMostrados().size(), 1);
    EXPECT_TRUE(Mensajes::TextosMostrados()[0].contains(
        "Debe haber a lo menos un producto asociado a la comanda antes de usar esta opcion."));
    EXPECT_EQ(EncadenamientoActivo, "0");

    f.spTClick(1);
    f.spTClick(1);
    // The line operations act on the current line of TComanda, so the line is selected again
    // before multiplying, taking out and chaining.
    Selecciona("600");
    selector = "3";
    f.BitPorClick();
    // The pad's number multiplies the quantity and does not replace it: 2 x 3 = 6.
    EXPECT_EQ(Lineas()[0]["Cantidad"], "6");
    EXPECT_EQ(f.ttstTotal->text(), "6.000");
    selector = "0";   // "Abandona" on the number pad
    f.BitPorClick();
    EXPECT_EQ(Lineas()[0]["Cantidad"], "6");

    // Taking out: one unit at a time, then the line.
    Selecciona("600");
    f.BitEliminaClick();
    EXPECT_EQ(Lineas()[0]["Cantidad"], "5");
    EXPECT_EQ(Lineas()[0]["Total"], "5000");

    // A chained modifier goes on a line of its own.
    Selecciona("600");
    // Opens the add-or-remove dialog, which the fixture's script answers with "AGREGA". The chain
    // button stays hidden until BitNoCadenaClick ends the chain.
    f.BitLCorteClick();
    EXPECT_FALSE(f.BitLCorte->isVisibleTo(&f));
    f.spTClick(1);
    f.BitNoCadenaClick();
    const auto l = Lineas();
    // Without the chain, another tap on 600 would have merged into the existing line, as the first
    // two did. Here the base line gets the mark at its end and the modifier has it in front.
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0]["Descrip"], "BOTON 600 (AGREGA)");
    EXPECT_EQ(l[1]["Descrip"], "  (AGREGA) BOTON 600");
}

TEST_F(VentaDirecta, PortionsBalanceAndLeavingGivesThemBack)
{
    Producto("800", {{"ChExistAct", "1"}, {"ExistAct", 5}});
    Boton(1, "800");
    auto& f = Abre();
    f.spTClick(1);
    f.spTClick(1);
    // Portions are taken at the tap and not at the charge: 5 - 2 = 3.
    EXPECT_EQ(Existencia("800"), 3);
    // 2 x 3 needs four more portions: refused, the line keeps 2.
    Selecciona("800");
    selector = "3";
    f.BitPorClick();
    EXPECT_EQ(Lineas()[0]["Cantidad"], "2");
    EXPECT_TRUE(Mensajes::TextosMostrados().contains("Articulo no disponible. "));
    EXPECT_EQ(Existencia("800"), 3);
    // A unit taken out comes back.
    Selecciona("800");
    f.BitEliminaClick();
    EXPECT_EQ(Existencia("800"), 4);
    // Leaving with "Salir" gives back the rest.
    f.spTClick(1);
    f.spTClick(1);
    EXPECT_EQ(Existencia("800"), 2);
    f.BitSalirClick();
    // The line held 2 - 1 + 2 = 3 units; with the 2 portions left, that makes the original 5.
    EXPECT_EQ(Existencia("800"), 5);

    // With none left the tap is refused.
    Escribe("ICompuesto", "Codigo", {"800"}, {{"ExistAct", 0}});
    // The earlier refusal showed the same text, so the recorded messages are cleared or the last
    // check would pass without a new one.
    Mensajes::LimpiaGuion();
    Mensajes::ActivaGuion(true);
    // Abre destroys the first screen, so f must not be used from here on.
    auto& g = Abre();
    g.spTClick(1);
    EXPECT_TRUE(Lineas().isEmpty());
    EXPECT_TRUE(Mensajes::TextosMostrados().contains("Articulo no disponible. "));
}

// The payment screen as its close does it: the next folio taken, the sale and
// its lines written, in one transaction; the cashier's discount given.
void PagoDePrueba(double descuento)
{
    // Taking the folio and writing the sale are confirmed together, so that the counter does not
    // move without a sale under that number.
    TransaccionDatos tx(PathDatos);
    const qint64 folio = TomaContador(PathDatos, "PGenerales", "FolioVtaDta");
    FolioVenta = RellenaCeros(QString::number(folio), 8);
    // The payment text holds the amount after the discount: a total of 10000 with 1000 off gives
    // "01:9000:". The order's lines are read through DataSetInforme, which must point to them when
    // the command runs.
    GrabaCierreVtaDirecta(FolioVenta, Parametro25, descuento,
                          "01:" + TextoNumero(NumeroTexto(Parametro25, 0) - descuento) + ":", "00000001",
                          *DataSetInforme);
    tx.Confirma();
    // The answer that the sale screen reads on return: "1" is charged, "M" goes back to the order
    // and "0" drops it.
    Parametro24 = "1";
    DoctoVentaEmitido = "1";
}

TEST_F(VentaDirecta, DirectSaleIsChargedUnderTheFolioShownAndLeavesNoWorkTable)
{
    Producto("900", {{"Precio", 5000}, {"Cocina", "0"}});
    Boton(1, "900");
    QString recibido;
    // Stands in for the payment screen. What the sale screen handed over is noted first, because
    // PagoDePrueba then overwrites FolioVenta.
    Comandos::Registra("TFPagoPub", [&] {
        recibido = Parametro25 + "|" + FolioVenta + "|" + TipoVentaFolio + "|" + TipoVentaPago;
        PagoDePrueba(1000);
    });
    auto& f = Abre();
    const QString mostrado = f.BitVDirecta->text();
    const qint64 antes = ExtraeDigitos(mostrado).toLongLong();
    f.spTClick(1);
    f.spTClick(1);
    EXPECT_EQ(f.ttstTotal->text(), "10.000");
    f.BitOkClick();
    // The total without separators, the folio exactly as the button showed it, and the two sale
    // type globals.
    EXPECT_EQ(recibido, "10000|" + mostrado + "|1|1");

    TTable cab;
    cab.DatabaseName = PathDatos;
    cab.TableName = "CierCmdVtaD";
    cab.Open();
    cab.SetIndexFieldNames("Folio");
    ASSERT_TRUE(cab.FindKey({RellenaCeros(QString::number(antes), 8)}));
    // TotNeto holds the amount before the discount and Total the amount after it: 10000 - 1000 =
    // 9000.
    EXPECT_EQ(cab.FieldByName("TotNeto").AsString(), "10000");
    EXPECT_EQ(cab.FieldByName("Total").AsString(), "9000");
    // TomaContador hands out the stored number and leaves the next one, so the sale has antes and
    // the counter antes + 1.
    EXPECT_EQ(ExtraeDigitos(ParametroGeneral("FolioVtaDta")).toLongLong(), antes + 1);
    // The order is gone and the screen shows the next folio.
    EXPECT_TRUE(Lineas().isEmpty());
    EXPECT_EQ(f.BitVDirecta->text().toLongLong(), antes + 1);

    // Another station charges meanwhile: this sale takes the folio after its.
    f.spTClick(1);
    // Takes antes + 1, the number on the button. The charge asks the counter again and gets antes
    // + 2, so the number shown is a forecast and not a reservation.
    TomaContador(PathDatos, "PGenerales", "FolioVtaDta");
    f.BitOkClick();
    EXPECT_EQ(FolioVenta, RellenaCeros(QString::number(antes + 2), 8));
    // Run by hand instead of waiting for the timer; it rereads the counter, now at antes + 3.
    f.TimeLlevaTimer();
    EXPECT_EQ(f.BitVDirecta->text().toLongLong(), antes + 3);

    // "Volver para modificar" keeps the order; "Salir" of the payment drops it.
    Comandos::Registra("TFPagoPub", [] { Parametro24 = "M"; });
    f.spTClick(1);
    f.BitOkClick();
    EXPECT_EQ(Lineas().size(), 1);
    Comandos::Registra("TFPagoPub", [] { Parametro24 = "0"; });
    // The order kept by "M" can be charged again without tapping anything; this time the answer
    // "0" empties it.
    f.BitOkClick();
    EXPECT_TRUE(Lineas().isEmpty());

    f.BitSalirClick();
    // The screen is destroyed before the temporary folder is listed, so the check covers what
    // remains once it is gone.
    pantalla.reset();
    const QStringList tablas = CarpetaDatos::De(PathTemporal).Tablas();
    for (const QString& t : tablas) {
        EXPECT_FALSE(t.startsWith("TMP_", Qt::CaseInsensitive)) << t.toStdString();
        EXPECT_NE(t.toLower(), "tempplato");
    }
    Comandos::Quita("TFPagoPub");
}

TEST_F(VentaDirecta, CashierChecksAndTheMenuCommand)
{
    Escribe("Vendedor", "Codigo", {"T01"}, {{"Codigo", "T01"}, {"Nombre", "ADMIN PRUEBA"}, {"TipoEmpldo", "A"}});
    // Set before Abre because the cashier check runs while the screen is activated.
    CodigoUsuario = "T01";
    auto& f = Abre();
    EXPECT_EQ(f.LbCajero->text(), "ADMIN PRUEBA");
    EXPECT_EQ(CajaActual, "T01");
    EXPECT_FALSE(f.BitOk->isEnabled());
    ASSERT_FALSE(Mensajes::TextosMostrados().isEmpty());
    EXPECT_EQ(Mensajes::TextosMostrados().last(),
              "** Problema:\n\rEl Administrador, no tiene atributos de Cajero. \n\r\n\rDebera ingresar como CAJERO "
              "para tener acceso a esta opcion. Verifique.");
    EXPECT_FALSE(f.ValidaSiEsCajero());
    // Back to direct sale: the check runs again, without the warning.
    Mensajes::LimpiaGuion();
    Mensajes::ActivaGuion(true);
    f.BitLlevarClick();
    EXPECT_FALSE(f.BitOk->isEnabled());
    EXPECT_TRUE(Mensajes::TextosMostrados().isEmpty());
    // Delivery and the table panel are offered; the charge buttons serve a
    // loaded table only, and never an administrator.
    EXPECT_TRUE(f.btDelivery->isEnabled());
    EXPECT_TRUE(f.BitActPanel->isEnabled());
    EXPECT_FALSE(f.BitCobrar->isEnabled());
    EXPECT_FALSE(f.BitNoCobra->isEnabled());
    EXPECT_EQ(ModoVentaMostrador, "1");
    EXPECT_EQ(f.BitLlevar->text(), "Llevar");

    // Just the employee type changes; ValidaCajero reads the row again, so the button comes alive
    // without reopening the screen.
    Escribe("Vendedor", "Codigo", {"T01"}, {{"TipoEmpldo", "C"}});
    f.ValidaCajero();
    EXPECT_TRUE(f.BitOk->isEnabled());

    RegistraComandosVentaDirecta();
    EXPECT_TRUE(Comandos::Existe("TFHelpPubCons"));
}

}  // namespace
