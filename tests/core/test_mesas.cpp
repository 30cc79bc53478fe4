/*
 * Drives the order-saving and table-state functions against an installed database and reads the
 * results back from the stored rows. The fixture leaves table 05 of salon 1 open with a folio,
 * then gives each test a work table of order lines; a test fills it, calls GrabaComandaMesa or
 * another operation, and compares Comanda and Mesas with the expected texts. The functions take
 * much of their input from globals such as SalonActual, MesaActual and Campo2, so these must be
 * set before the call. The helpers read and write through tables of their own, which leaves the
 * shared Dt1 cursors as the tested code left them.
 */
#include "core/tablas.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/mesas.h"
#include "platform/database.h"
#include "platform/table.h"
#include "support/entorno.h"

#include <QDate>
#include <QProcess>
#include <QSet>

#include <map>

namespace {

using Valores = std::map<QString, QString>;

// One order line of the work table; new, ordinary, one unit by default.
struct Linea {
    // Tests fill this struct with designated initializers, which must follow the declaration
    // order, so moving a member breaks the calls that name it together with another. Values are
    // texts because some tests depend on how a number is written, such as "2,5" or "5.000".
    QString codigo{};
    // Zero means that Agrega takes the next number from ultima_. A number given here is used as it
    // is and does not advance that counter.
    qint64 secuencia = 0;
    // "2" marks a line still to be saved and "1" a line that came from the table's saved order.
    // Saving in mode "0" writes the first kind and leaves the second alone.
    QString loaded = QStringLiteral("2");
    QString cantidad = QStringLiteral("1");
    QString precio = QStringLiteral("1000");
    QString consumo{};   // empty: Precio x Cantidad
    QString menu = QStringLiteral("2");
    QString cabMenu{};
    QString difereCam = QStringLiteral("0");
    QString descto = QStringLiteral("0");
    QString impresora = QStringLiteral("0100000");
};

// Common ground for the order and table tests: one open table, one register, one waiter and an
// empty work table. A test that needs another state changes it with CambiaMesa after SetUp has
// run.
class PruebaMesas : public PruebaInstalada {
protected:
    void SetUp() override
    {
        // The base class goes first because the lines below already use Dt1, PathDatos and
        // PathTemporal.
        PruebaInstalada::SetUp();
        SalonActual = QStringLiteral("1");
        MesaActual = QStringLiteral("05");
        CajaActual = QStringLiteral("C2");
        // A rate of 19 makes the net amount the total divided by 1.19, which is where the Neto of
        // 2941 for a total of 3500 comes from.
        IVA = QStringLiteral("19");
        nDecimales = 0;
        Campo2 = QStringLiteral("1");
        LocalVta = QStringLiteral("01");
        // The opening date and folio are read from the first row of this table. The tests expect
        // them later as Fecha and FechaApta in the order rows and as Fecha and FolioApta in the
        // printed bill record.
        Dt1->TPGenerales.First();
        Dt1->TPGenerales.Edit();
        Dt1->TPGenerales.FieldByName(QStringLiteral("FechaApta")) = QDate(2024, 3, 7);
        Dt1->TPGenerales.FieldByName(QStringLiteral("FolioApta")) = QStringLiteral("41");
        Dt1->TPGenerales.Post();
        // The folio is as necessary as the open state: an order for a table with Abierta "1" and
        // an empty FolioCierre is refused with EMesaLiberada. TimeOpen is later expected as the
        // Hora of the bill record.
        CambiaMesa(QStringLiteral("1"), QStringLiteral("05"),
                   {{"Abierta", "1"}, {"FolioCierre", "00000077"}, {"Garzon", "G1"}, {"TimeOpen", "12:30:00"}});
        lineas_.DatabaseName = PathTemporal;
        lineas_.TableName = GeneraTempPlato(QStringLiteral("TempPlato"), PathTemporal);
        lineas_.Open();
    }

    void TearDown() override
    {
        // The work table is closed before the base class takes its environment down, so no open
        // table is left on it at that point.
        lineas_.Close();
        PruebaInstalada::TearDown();
    }

    void Agrega(const Linea& l) { Agrega(lineas_, l); }
    // Adds the line to whichever work table is passed, so that a test can play a second
    // workstation. After Post the cursor is expected to stand on the new line, which the comment
    // tests use when they call AgregaComentarioComanda straight away.
    void Agrega(TTable& lineas, const Linea& l)
    {
        lineas.Insert();
        const auto F = [&](const char* c) { return lineas.FieldByName(QLatin1String(c)); };
        F("Codigo") = l.codigo;
        F("CodOriginal") = l.codigo;
        // The counter belongs to the fixture and not to the work table. With two work tables the
        // numbers run on: in the mode "1" test X takes 21, the extra C takes 22 and N takes 23.
        F("Secuencia") = l.secuencia ? l.secuencia : ++ultima_;
        F("Loaded") = l.loaded;
        F("Menu") = l.menu;
        F("CabMenu") = l.cabMenu;
        F("Cantidad") = l.cantidad;
        F("Precio") = l.precio;
        F("Consumo") = l.consumo.isEmpty() ? QString::number(l.cantidad.toDouble() * l.precio.toDouble()) : l.consumo;
        F("DifereCam") = l.difereCam;
        F("Descto") = l.descto;
        F("Impresora") = l.impresora;
        F("ImpresAux") = l.impresora;
        F("Imprime") = QStringLiteral("1");
        F("Garzon") = QStringLiteral("G1");
        F("Hora") = QStringLiteral("13:00:00");
        lineas.Post();
    }

    // A line of the work table, found by its Secuencia.
    void EditaLinea(qint64 secuencia, const char* campo, const QString& valor)
    {
        // The index stays on Secuencia afterwards and the cursor stays on the edited line; callers
        // that add or search next start from there.
        lineas_.SetIndexFieldNames(QStringLiteral("Secuencia"));
        // A failed ASSERT leaves only this helper, not the test that called it, so the test goes
        // on with the line unchanged and is marked as failed.
        ASSERT_TRUE(lineas_.FindKey({secuencia}));
        lineas_.Edit();
        lineas_.FieldByName(QLatin1String(campo)) = valor;
        lineas_.Post();
    }

    // Updates the table's row or creates it when the key is not there. Fields not named in valores
    // keep what they had, so a test that changes only Abierta still has the folio written by
    // SetUp.
    static void CambiaMesa(const QString& salon, const QString& codigo, const Valores& valores)
    {
        TTable m;
        AbreTabla(&m, QStringLiteral("Mesas"), PathDatos, 0);
        m.SetIndexFieldNames(QStringLiteral("Salon;Codigo"));
        if (m.FindKey({salon, codigo})) {
            m.Edit();
        } else {
            m.Insert();
            m.FieldByName(QStringLiteral("Salon")) = salon;
            m.FieldByName(QStringLiteral("Codigo")) = codigo;
            m.FieldByName(QStringLiteral("Estado")) = QStringLiteral("1");
        }
        // This runs after the defaults of a new row, so a test can override Estado through
        // valores.
        for (const auto& [campo, valor] : valores)
            m.FieldByName(campo) = valor;
        m.Post();
    }

    // Reads the whole row as texts. A table with no row gives an empty map, which tests use to
    // prove that nothing was created; on such a map at() throws instead of giving an empty text.
    static Valores Mesa(const QString& salon, const QString& codigo)
    {
        TTable m;
        AbreTabla(&m, QStringLiteral("Mesas"), PathDatos, 0);
        m.SetIndexFieldNames(QStringLiteral("Salon;Codigo"));
        Valores v;
        if (m.FindKey({salon, codigo}))
            for (const QString& campo : m.FieldNames())
                v[campo] = m.FieldByName(campo).AsString();
        return v;
    }

    // The table's Comanda rows, by Secuencia, as field -> text.
    static std::map<qint64, Valores> Comanda(const QString& salon = QStringLiteral("1"),
                                             const QString& mesa = QStringLiteral("05"))
    {
        TTable c;
        AbreTabla(&c, QStringLiteral("Comanda"), PathDatos, 0);
        // The key is Secuencia alone, so two rows of one table with the same number would show up
        // as one. Tests compare the size of this map to find repeated numbers as well as lost
        // rows.
        std::map<qint64, Valores> filas;
        for (c.First(); !c.Eof(); c.Next()) {
            if (c.FieldByName(QStringLiteral("Salon")).AsString() != salon ||
                c.FieldByName(QStringLiteral("Numero")).AsString() != mesa)
                continue;
            Valores v;
            for (const QString& campo : c.FieldNames())
                v[campo] = c.FieldByName(campo).AsString();
            filas[c.FieldByName(QStringLiteral("Secuencia")).AsLargeInt()] = v;
        }
        return filas;
    }

    // A saved row, as another screen or workstation writes it.
    static void FilaComanda(const QString& codigo, qint64 secuencia, const QString& cantidad,
                            const Valores& otros = {})
    {
        TTable c;
        AbreTabla(&c, QStringLiteral("Comanda"), PathDatos, 0);
        c.Insert();
        c.FieldByName(QStringLiteral("Salon")) = QStringLiteral("1");
        c.FieldByName(QStringLiteral("Numero")) = QStringLiteral("05");
        c.FieldByName(QStringLiteral("Codigo")) = codigo;
        c.FieldByName(QStringLiteral("Secuencia")) = secuencia;
        c.FieldByName(QStringLiteral("Cantidad")) = cantidad;
        c.FieldByName(QStringLiteral("Menu")) = QStringLiteral("2");
        // The extra fields come last and may replace any of the values above, the salon and the
        // table number included.
        for (const auto& [campo, valor] : otros)
            c.FieldByName(campo) = valor;
        c.Post();
    }

    // Saves for table 05 of salon 1. Mode "0" adds the new lines; mode "1" also changes or removes
    // the rows listed in cargadas, which must be taken with FilasCargadas before the work table is
    // edited.
    void Graba(const QString& modo, const QVector<FilaCargada>& cargadas = {}, const QString& descuento = QStringLiteral("0"))
    {
        GrabaComandaMesa(lineas_, QStringLiteral("1"), QStringLiteral("05"), descuento, QStringLiteral("0"), modo,
                         cargadas);
    }

    TTable lineas_;
    // The first automatic number is 21. That keeps new work lines clear of the numbers 11 to 13
    // that tests give to loaded lines.
    qint64 ultima_ = 20;
};

// Saving orders; the table's state and totals.
class ComandaMesa : public PruebaMesas {};
class MesasTabla : public PruebaMesas {};

}  // namespace

// ---------------------------------------------------------------------------
// States

TEST(MesasEstados, LibreSoloCeroExacto)
{
    // The comparison is exact: no trimming and no conversion to a number, so "00" and "0 " are not
    // free. An empty state is not free either, and CuentaMesasAbiertas counts it accordingly.
    EXPECT_TRUE(MesaLibre(QStringLiteral("0")));
    for (const char* e : {"", " ", "00", "0 ", "1", "2", "3", "4", "5", "6", "D", "G"})
        EXPECT_FALSE(MesaLibre(QLatin1String(e))) << e;
    // The system may meet more states than it writes: "2", "5" and "G" appear as current states in
    // the tests below but are refused as new ones. Case matters too, since "D" is accepted and "d"
    // is not.
    for (const char* e : {"0", "1", "3", "4", "6", "D"})
        EXPECT_TRUE(EstadoEscribible(QLatin1String(e))) << e;
    for (const char* e : {"2", "5", "G", "", "d", "7"})
        EXPECT_FALSE(EstadoEscribible(QLatin1String(e))) << e;
}

// The new state depends on the operation and on the current state. Saving an order turns "4" or
// "G" into "1" but keeps "D", while SalePedido leaves "5" and "D" as they are. An empty result, as
// for LiberaTodas from "0" or Habilita from "1", is not a writable state, so a caller has to check
// for it.
TEST(MesasEstados, Transiciones)
{
    using O = OperacionMesa;
    const struct {
        O operacion;
        const char* actual;
        const char* nuevo;
    } casos[] = {
        {O::Apertura, "0", "1"},        {O::Apertura, "2", "1"},         {O::GrabaPedido, "4", "1"},
        {O::GrabaPedido, "D", "D"},     {O::GrabaPedido, "G", "1"},      {O::RecibePedido, "6", "1"},
        {O::MarcaDescuento, "4", "D"},  {O::AlternaDescuento, "D", "1"}, {O::AlternaDescuento, "1", "D"},
        {O::AlternaDescuento, "4", "D"}, {O::PreCuenta, "1", "4"},       {O::SalePedido, "5", "5"},
        {O::SalePedido, "D", "D"},      {O::Pago, "4", "6"},             {O::Libera, "6", "0"},
        {O::LiberaTodas, "3", "0"},     {O::LiberaTodas, "0", ""},       {O::Habilita, "3", "0"},
        {O::Habilita, "1", ""},         {O::FueraDeServicio, "1", "3"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(EstadoTrasOperacion(c.operacion, QLatin1String(c.actual)), QLatin1String(c.nuevo))
            << int(c.operacion) << " desde " << c.actual;
}

// ---------------------------------------------------------------------------
// Saving an order

TEST_F(ComandaMesa, DosLineasDelMismoProductoEnUnaFila)
{
    // The numbers 9 and 10 are chosen so that comparing them as texts gives a different last row.
    // By number the last is 10 and the new lines take 11 and 12; by text it would be 9, and the
    // next number would collide with row 10.
    FilaComanda(QStringLiteral("CAFE"), 9, QStringLiteral("1"));
    FilaComanda(QStringLiteral("TE"), 10, QStringLiteral("1"));
    // The first LOMO line has another price on purpose: 8500,9 must give way to the 1000 of the
    // second line when both merge, while the quantities are added.
    Agrega({.codigo = QStringLiteral("LOMO"), .cantidad = QStringLiteral("2,5"), .precio = QStringLiteral("8500,9")});
    Agrega({.codigo = QStringLiteral("LOMO"), .cantidad = QStringLiteral("1")});
    Agrega({.codigo = QStringLiteral("CAFE"), .loaded = QStringLiteral("1")});
    Graba(QStringLiteral("0"));

    const auto filas = Comanda();
    // Three rows are CAFE, TE and a single LOMO; the loaded CAFE line adds none.
    ASSERT_EQ(filas.size(), 3u);
    // After rows 9 and 10 ("9" does not come after "10"), the two lines of one
    // product merge into one row that takes the second number.
    ASSERT_TRUE(filas.count(12));
    const Valores& lomo = filas.at(12);
    EXPECT_EQ(lomo.at("Codigo"), "LOMO");
    EXPECT_EQ(lomo.at("Cantidad"), "3,5");   // 2,5 + 1: the fraction is kept and priced
    EXPECT_EQ(lomo.at("Precio"), "1000");    // the second line's values
    // The total is worked out again from the merged quantity and the surviving price: 3,5 x 1000 =
    // 3500. Adding the two lines' own amounts would give another figure.
    EXPECT_EQ(lomo.at("Total"), "3500");
    EXPECT_EQ(lomo.at("Neto"), "2941");      // 3500 / 1.19, rounded
    EXPECT_EQ(lomo.at("Fecha"), "07/03/2024");
    EXPECT_EQ(lomo.at("FechaApta"), "07/03/2024");
    EXPECT_EQ(lomo.at("NCierre"), "1");
    EXPECT_EQ(lomo.at("FolioCierre"), "00000077");
    EXPECT_EQ(lomo.at("MesonCosina"), "0100000");
    EXPECT_EQ(lomo.at("TipoVenta"), "3");
    EXPECT_EQ(lomo.at("Cajero"), "C2");
    EXPECT_EQ(lomo.at("Garzon"), "G1");
    EXPECT_EQ(lomo.at("Hora"), "13:00:00");
    EXPECT_EQ(filas.at(9).at("Cantidad"), "1");   // the loaded line is not saved again in mode "0"
}

TEST_F(ComandaMesa, PrimerLineaDeLaMesaEsUnoYOtrosMenuNoSeFunden)
{
    // Same product, different Menu: the merge needs both to agree, so a menu line and an ordinary
    // line of MENU1 stay as two rows numbered 1 and 2.
    Agrega({.codigo = QStringLiteral("MENU1"), .menu = QStringLiteral("1"), .cabMenu = QStringLiteral("1")});
    Agrega({.codigo = QStringLiteral("MENU1"), .menu = QStringLiteral("2")});
    Graba(QStringLiteral("0"));
    const auto filas = Comanda();
    ASSERT_EQ(filas.size(), 2u);
    EXPECT_EQ(filas.begin()->first, 1);
    EXPECT_EQ(filas.at(1).at("Menu"), "1");
    EXPECT_EQ(filas.at(2).at("Menu"), "2");
}

TEST_F(ComandaMesa, EstadoYTotalesDeLaMesa)
{
    // An order sends a table back to "1" unless it carries a discount mark "D", which has to
    // survive the save. Atendida is set to "0" beforehand to show that the save raises it.
    const struct {
        const char* antes;
        const char* despues;
    } estados[] = {{"1", "1"}, {"4", "1"}, {"D", "D"}, {"G", "1"}};
    for (const auto& e : estados) {
        CambiaMesa(QStringLiteral("1"), QStringLiteral("05"), {{"Abierta", e.antes}, {"Atendida", "0"}});
        // The work table is closed before it is generated again and reopened under the same
        // TableName, so each pass starts without the lines of the one before.
        lineas_.Close();
        GeneraTempPlato(QStringLiteral("TempPlato"), PathTemporal);
        lineas_.Open();
        // The text "5.000" uses a thousands point and must count as 5000. The DifereCam of 700
        // belongs to a line that was already saved and must not be added again.
        Agrega({.codigo = QStringLiteral("OLD"), .loaded = QStringLiteral("1"), .consumo = QStringLiteral("5.000"),
                .difereCam = QStringLiteral("700")});
        Agrega({.codigo = QStringLiteral("NEW"), .cantidad = QStringLiteral("3"), .difereCam = QStringLiteral("500")});
        // The discount arrives as the text shown on screen, and the percentage 10 has to be picked
        // out of it.
        Graba(QStringLiteral("0"), {}, QStringLiteral("Dscto 10%"));
        const Valores m = Mesa(QStringLiteral("1"), QStringLiteral("05"));
        EXPECT_EQ(m.at("Abierta"), e.despues) << e.antes;
        EXPECT_EQ(m.at("Atendida"), "1");
        // Every line's Consumo, the DifereCam of the saved line only.
        EXPECT_EQ(m.at("TotNeto"), "8500");
        EXPECT_EQ(m.at("Descto"), "10");
        EXPECT_EQ(m.at("DesctoPesos"), "850");
        EXPECT_EQ(m.at("Consumo"), "7650");
    }
}

// With no new line in mode "0", TotNeto is still added up from the loaded lines, but DesctoPesos
// and Consumo end at zero even though a 10 percent discount was passed. No Comanda row is written.
TEST_F(ComandaMesa, SinLineasNuevasDejaDescuentoYPagoEnCero)
{
    Agrega({.codigo = QStringLiteral("OLD"), .loaded = QStringLiteral("1"), .consumo = QStringLiteral("4000")});
    Graba(QStringLiteral("0"), {}, QStringLiteral("10"));
    const Valores m = Mesa(QStringLiteral("1"), QStringLiteral("05"));
    EXPECT_EQ(m.at("TotNeto"), "4000");
    EXPECT_EQ(m.at("DesctoPesos"), "0");
    EXPECT_EQ(m.at("Consumo"), "0");
    EXPECT_TRUE(Comanda().empty());
}

// A table without any row in Mesas is a different case from a freed one: the order is accepted,
// its rows have an empty FolioCierre and the numbering starts at 1. The save must not add table 99
// to Mesas as a side effect.
TEST_F(ComandaMesa, SinFilaDeMesaGrabaLasLineasYNoCreaLaMesa)
{
    Agrega({.codigo = QStringLiteral("DLV")});
    GrabaComandaMesa(lineas_, QStringLiteral("1"), QStringLiteral("99"), QStringLiteral("0"), QStringLiteral("0"),
                     QStringLiteral("0"));
    const auto filas = Comanda(QStringLiteral("1"), QStringLiteral("99"));
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_EQ(filas.at(1).at("FolioCierre"), "");
    EXPECT_TRUE(Mesa(QStringLiteral("1"), QStringLiteral("99")).empty());
}

// The screen loaded the table open; another station freed it (or left it
// without a folio, or paid it) before the order was saved.
TEST_F(ComandaMesa, MesaLiberadaEnOtraEstacionNoRecibeElPedido)
{
    const QString liberadaTexto = QStringLiteral("La mesa 05 fue liberada en otra estacion. El pedido no se grabo.");
    // Each case changes one condition: state "0" is refused with or without a folio, state "1" is
    // refused when the folio is empty, and "6" is refused with a message of its own. The texts are
    // compared whole, because the user sees them.
    const std::pair<Valores, QString> liberadas[] = {
        {{{"Abierta", "0"}, {"FolioCierre", ""}}, liberadaTexto},
        {{{"Abierta", "0"}, {"FolioCierre", "00000077"}}, liberadaTexto},
        {{{"Abierta", "1"}, {"FolioCierre", ""}}, liberadaTexto},
        {{{"Abierta", "6"}, {"FolioCierre", "00000077"}},
         QStringLiteral("La mesa 05 ya fue pagada. El pedido no se grabo.")}};
    for (const auto& [liberada, texto] : liberadas) {
        CambiaMesa(QStringLiteral("1"), QStringLiteral("05"), liberada);
        // The row is copied before the attempt so that the comparison below covers every field,
        // not just the state.
        const Valores antes = Mesa(QStringLiteral("1"), QStringLiteral("05"));
        lineas_.Close();
        GeneraTempPlato(QStringLiteral("TempPlato"), PathTemporal);
        lineas_.Open();
        Agrega({.codigo = QStringLiteral("NEW")});
        // The refusal applies to adding and to rewriting alike, so both modes run on the same
        // table and the same lines.
        for (const char* modo : {"0", "1"}) {
            try {
                Graba(QLatin1String(modo));
                ADD_FAILURE() << "el pedido se grabo, modo " << modo;
            } catch (const EMesaLiberada& e) {
                EXPECT_EQ(QString::fromStdString(e.what()), texto);
            }
            EXPECT_TRUE(Comanda().empty()) << modo;
            EXPECT_EQ(Mesa(QStringLiteral("1"), QStringLiteral("05")), antes) << modo;
            // A refused save must also leave the shared cursor out of edit mode, or a later move
            // of it could post a change to the table.
            EXPECT_EQ(Dt1->TMesas.State(), TDataSetState::Browse);
        }
    }
}

TEST_F(ComandaMesa, ModoUnoCambiaSoloLasFilasCargadas)
{
    // The screen loaded rows 1, 2 and 3 of the table.
    FilaComanda(QStringLiteral("A"), 1, QStringLiteral("2"), {{"Comentar", "sin sal"}, {"Meson", "X"}});
    FilaComanda(QStringLiteral("B"), 2, QStringLiteral("1"));
    FilaComanda(QStringLiteral("C"), 3, QStringLiteral("1"));
    // The work lines have numbers 11 to 13 while the saved rows have 1 to 3, so the save cannot
    // take the work table's Secuencia as that of the row.
    Agrega({.codigo = QStringLiteral("A"), .secuencia = 11, .loaded = QStringLiteral("1"), .cantidad = QStringLiteral("2")});
    Agrega({.codigo = QStringLiteral("B"), .secuencia = 12, .loaded = QStringLiteral("1")});
    Agrega({.codigo = QStringLiteral("C"), .secuencia = 13, .loaded = QStringLiteral("1")});
    // This copy of what was loaded is what later tells a line taken away on this screen from a row
    // that another workstation added or changed. Taking it after the edits below would lose B.
    const QVector<FilaCargada> cargadas = FilasCargadas(lineas_);
    ASSERT_EQ(cargadas.size(), 3);

    // Meanwhile another workstation adds X and one more C (merged into row 3,
    // which becomes row 5).
    {
        TTable otra;
        otra.DatabaseName = PathTemporal;
        otra.TableName = GeneraTempPlato(QStringLiteral("OtraEstacion"), PathTemporal);
        otra.Open();
        Agrega(otra, {.codigo = QStringLiteral("X")});
        Agrega(otra, {.codigo = QStringLiteral("C")});
        GrabaComandaMesa(otra, QStringLiteral("1"), QStringLiteral("05"), QStringLiteral("0"), QStringLiteral("0"),
                         QStringLiteral("0"));
    }

    // This screen took B away, left one unit of A, put a comment on A and adds N.
    EditaLinea(11, "Cantidad", QStringLiteral("1"));
    // This is the mark that AgregaComentarioComanda puts on a commented line. Row 1 must still be
    // found for A although the code is no longer the one that was loaded.
    EditaLinea(11, "Codigo", QStringLiteral("AC/0"));
    lineas_.SetIndexFieldNames(QStringLiteral("Secuencia"));
    ASSERT_TRUE(lineas_.FindKey({12}));
    lineas_.Delete();
    Agrega({.codigo = QStringLiteral("N")});
    Graba(QStringLiteral("1"), cargadas);

    const auto filas = Comanda();
    std::map<QString, Valores> porCodigo;
    for (const auto& [sec, v] : filas)
        porCodigo[v.at("Codigo")] = v;
    // Four products remain: AC/0, C, X and N. A fifth would mean that B stayed or that A was
    // written a second time under its new code.
    EXPECT_EQ(porCodigo.size(), 4u);
    EXPECT_FALSE(porCodigo.count(QStringLiteral("B")));
    ASSERT_TRUE(porCodigo.count(QStringLiteral("AC/0")));
    EXPECT_EQ(porCodigo.at(QStringLiteral("AC/0")).at("Secuencia"), "1");
    EXPECT_EQ(porCodigo.at(QStringLiteral("AC/0")).at("Cantidad"), "1");
    EXPECT_EQ(porCodigo.at(QStringLiteral("AC/0")).at("Comentar"), "sin sal");   // fields not written stay
    EXPECT_EQ(porCodigo.at(QStringLiteral("AC/0")).at("Meson"), "X");
    EXPECT_EQ(porCodigo.at(QStringLiteral("C")).at("Cantidad"), "2");           // changed meanwhile: left alone
    EXPECT_EQ(porCodigo.at(QStringLiteral("C")).at("Secuencia"), "5");
    EXPECT_EQ(porCodigo.at(QStringLiteral("X")).at("Secuencia"), "4");
    // N goes after the highest number now in the table, which is the 5 given by the other
    // workstation, and not after the 3 that this screen had loaded.
    EXPECT_EQ(porCodigo.at(QStringLiteral("N")).at("Secuencia"), "6");
}

// With nobody else on the table, the loaded row A keeps number 1 and takes the new quantity of 3
// instead of adding to the saved 1. The two Z lines merge as in mode "0": they use up 2 and 3, and
// row 3 holds 1 + 2 units.
TEST_F(ComandaMesa, ModoUnoSinOtrasFilasReescribeYFunde)
{
    FilaComanda(QStringLiteral("A"), 1, QStringLiteral("1"));
    Agrega({.codigo = QStringLiteral("A"), .secuencia = 11, .loaded = QStringLiteral("1"), .cantidad = QStringLiteral("3")});
    Agrega({.codigo = QStringLiteral("Z"), .cantidad = QStringLiteral("1")});
    Agrega({.codigo = QStringLiteral("Z"), .cantidad = QStringLiteral("2")});
    Graba(QStringLiteral("1"), FilasCargadas(lineas_));
    const auto filas = Comanda();
    ASSERT_EQ(filas.size(), 2u);
    EXPECT_EQ(filas.at(1).at("Cantidad"), "3");
    EXPECT_EQ(filas.at(3).at("Codigo"), "Z");
    EXPECT_EQ(filas.at(3).at("Cantidad"), "3");
}

TEST_F(ComandaMesa, ErrorNoDejaNadaAMedias)
{
    FilaComanda(QStringLiteral("B"), 2, QStringLiteral("1"));
    // The insert of this one code fails inside the database. By then the save has work behind it,
    // so the test shows whether that work is undone as a whole.
    ProvocaFalla(PathDatos, "Falla", "Comanda", "INSERT", "NEW.Codigo = 'FALLA'");
    // B was loaded and taken away; A is saved before FALLA fails.
    Agrega({.codigo = QStringLiteral("A")});
    Agrega({.codigo = QStringLiteral("FALLA")});
    // The list names B while the work table has no line for it, which asks for its removal. After
    // the error B must be back and A must be gone.
    EXPECT_THROW(Graba(QStringLiteral("1"), {{QStringLiteral("B"), 2}}), EDatabaseError);
    // Nothing is left half-edited for a later move of the shared cursors to post.
    EXPECT_EQ(Dt1->TComanda.State(), TDataSetState::Browse);
    // Moving the shared cursor would post a pending edit, so the rows are read again after the
    // move and not before.
    Dt1->TComanda.First();
    const auto filas = Comanda();
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_EQ(filas.at(2).at("Codigo"), "B");
    // TotNeto was empty before the save and stays empty: the totals in Mesas belong to the same
    // unit of work as the rows.
    EXPECT_EQ(Mesa(QStringLiteral("1"), QStringLiteral("05")).at("TotNeto"), "");
}

// Two worker processes and this one each save 15 orders on table 05 at once. Finding the last
// number and inserting after it must work as one step; otherwise two stations could read the same
// last number.
TEST_F(ComandaMesa, DosEstacionesNoCompartenNumero)
{
    const QString trabajador = ProgramaTrabajador();
    ASSERT_FALSE(trabajador.isEmpty()) << "TARVION_WORKER";
    constexpr int n = 15;
    QProcess a, b;
    const QStringList args{QStringLiteral("grabacomanda"), DirPrograma(), DirDatos(), QStringLiteral("1"),
                           QStringLiteral("05"), QString::number(n)};
    a.start(trabajador, args);
    b.start(trabajador, args);
    // This workstation saves on the same table at the same time.
    for (int i = 0; i < n; ++i) {
        lineas_.Close();
        GeneraTempPlato(QStringLiteral("TempPlato"), PathTemporal);
        lineas_.Open();
        // Each order here has its own code, because a repeated one would merge with the saved row
        // and lower the row count that is checked at the end.
        Agrega({.codigo = QStringLiteral("P") + QString::number(i)});
        Graba(QStringLiteral("0"));
    }
    ASSERT_TRUE(a.waitForFinished(60000));
    ASSERT_TRUE(b.waitForFinished(60000));
    EXPECT_EQ(a.exitCode(), 0) << a.readAllStandardError().toStdString();
    EXPECT_EQ(b.exitCode(), 0) << b.readAllStandardError().toStdString();

    const auto filas = Comanda();
    EXPECT_EQ(filas.size(), 3u * n);   // keyed by Secuencia: a repeated number would collapse
    EXPECT_EQ(filas.begin()->first, 1);
    // With 3 x 15 = 45 different numbers, a first of 1 and a last of 45, the sequence has no gaps
    // and no repeats.
    EXPECT_EQ(filas.rbegin()->first, 3 * n);
}

TEST_F(ComandaMesa, ComentariosDeDosEstacionesNoSeFunden)
{
    // Two workstations took the same order and each commented a line of its
    // own: both comments are numbered after the same last line.
    DestinoMensaje = QStringLiteral("1");
    TTable otra;
    otra.DatabaseName = PathTemporal;
    // It needs a name different from the fixture's TempPlato, since both work tables are open at
    // the same time.
    otra.TableName = GeneraTempPlato(QStringLiteral("OtraEstacion"), PathTemporal);
    otra.Open();
    const auto comenta = [&](TTable& lineas, const char* codigo, const char* comentario) {
        Agrega(lineas, {.codigo = QLatin1String(codigo), .secuencia = 21});
        ComentarioLinea = QLatin1String(comentario);
        AgregaComentarioComanda(lineas);
        GrabaComandaMesa(lineas, QStringLiteral("1"), QStringLiteral("05"), QStringLiteral("0"),
                         QStringLiteral("0"), QStringLiteral("0"));
    };
    comenta(otra, "LOMO", "sin sal");
    comenta(lineas_, "POLLO", "bien cocido");

    QStringList comentarios;
    // Comment rows are recognised by Tipo_MSG "1", which leaves out LOMO and POLLO. The list is
    // sorted afterwards so that the check does not depend on which comment was numbered first.
    for (const auto& [sec, v] : Comanda())
        if (v.at("Tipo_MSG") == u"1")
            comentarios << v.at("Descrip");
    comentarios.sort();
    EXPECT_EQ(comentarios, (QStringList{"_bien cocido_", "_sin sal_"}));
}

TEST_F(ComandaMesa, BorraSoloLaMesa)
{
    // A second open table with its own folio receives an order, so deleting the rows of table 05
    // can be seen not to reach the rows of its neighbour in the same salon.
    CambiaMesa(QStringLiteral("1"), QStringLiteral("06"), {{"Abierta", "1"}, {"FolioCierre", "00000078"}});
    FilaComanda(QStringLiteral("A"), 1, QStringLiteral("1"));
    FilaComanda(QStringLiteral("B"), 2, QStringLiteral("1"));
    Agrega({.codigo = QStringLiteral("Q")});
    GrabaComandaMesa(lineas_, QStringLiteral("1"), QStringLiteral("06"), QStringLiteral("0"), QStringLiteral("0"),
                     QStringLiteral("0"));
    BorraComandaMesa(QStringLiteral("1"), QStringLiteral("05"));
    EXPECT_TRUE(Comanda().empty());
    EXPECT_EQ(Comanda(QStringLiteral("1"), QStringLiteral("06")).size(), 1u);
}

TEST_F(ComandaMesa, ComentarioALineaOALaMesa)
{
    // The printer differs from the default that PAPAS uses, so the check further down shows that
    // the comment copies it from the line it belongs to.
    Agrega({.codigo = QStringLiteral("LOMO"), .impresora = QStringLiteral("0010000")});
    Agrega({.codigo = QStringLiteral("PAPAS")});
    lineas_.SetIndexFieldNames(QStringLiteral("Secuencia"));
    // Agrega left the cursor on PAPAS; the comment goes to the current line, so the cursor has to
    // be put back on LOMO first.
    ASSERT_TRUE(lineas_.FindKey({21}));

    // An empty comment must add no line. The cursor stays on LOMO for the next call.
    ComentarioLinea.clear();
    AgregaComentarioComanda(lineas_);
    EXPECT_EQ(lineas_.RecordCount(), 2);

    ComentarioLinea = QStringLiteral("bien cocido");
    // "1" sends the comment to the current line: LOMO gets "C/0" after its code, and a new line
    // takes the next number, 23, which is also part of its code "**c/23". The text in
    // ComentarioLinea is kept in this case.
    DestinoMensaje = QStringLiteral("1");
    AgregaComentarioComanda(lineas_);
    EXPECT_EQ(ComentarioLinea, "bien cocido");
    ASSERT_TRUE(lineas_.FindKey({21}));
    EXPECT_EQ(lineas_.FieldByName(QStringLiteral("Codigo")).AsString(), "LOMOC/0");
    ASSERT_TRUE(lineas_.FindKey({23}));
    EXPECT_EQ(lineas_.FieldByName(QStringLiteral("Codigo")).AsString(), "**c/23");
    EXPECT_EQ(lineas_.FieldByName(QStringLiteral("Descrip")).AsString(), "_bien cocido_");
    EXPECT_EQ(lineas_.FieldByName(QStringLiteral("Impresora")).AsString(), "0010000");
    // The comment counts as a new line, so the next save writes it, but it has no quantity.
    EXPECT_EQ(lineas_.FieldByName(QStringLiteral("Loaded")).AsString(), "2");
    EXPECT_EQ(lineas_.FieldByName(QStringLiteral("Tipo_MSG")).AsString(), "1");
    EXPECT_EQ(lineas_.FieldByName(QStringLiteral("Cantidad")).AsString(), "");

    // "2" sends the same text to the Comentario field of the table in Mesas, and this time
    // ComentarioLinea is emptied afterwards.
    DestinoMensaje = QStringLiteral("2");
    AgregaComentarioComanda(lineas_);
    EXPECT_TRUE(ComentarioLinea.isEmpty());
    EXPECT_EQ(Mesa(QStringLiteral("1"), QStringLiteral("05")).at("Comentario"), "bien cocido");
}

// ---------------------------------------------------------------------------
// Table state and totals

TEST_F(MesasTabla, LimpiaSegunSalonYEstado)
{
    // Abierta and Atendida both take the state passed in. Estado depends on the salon instead: it
    // stays "1" in salons 1 and 7 and becomes empty in 8 and 9, whether the table is freed with
    // "0" or set to "3".
    const struct {
        const char* salon;
        const char* estado;
        const char* estadoMapa;
    } casos[] = {{"1", "0", "1"}, {"7", "3", "1"}, {"8", "0", ""}, {"9", "3", ""}};
    for (const auto& c : casos) {
        SalonActual = QLatin1String(c.salon);
        MesaActual = QStringLiteral("3");
        CambiaMesa(SalonActual, MesaActual,
                   {{"Abierta", "4"}, {"Atendida", "1"}, {"Estado", "1"}, {"FolioCierre", "00000009"},
                    {"Garzon", "G1"}, {"TimeOpen", "12:00:00"}, {"TimeUltCmda", "12:40:00"}, {"Consumo", "900"},
                    {"AgrupaMesas", "4,5"}, {"ReservaPor", "Perez"}, {"Apellido", "Soto"}, {"Comensales", "4"},
                    {"Comentario", "x"}, {"Capacidad", "6"}, {"Nombre", "Ventana"}});
        LimpiaMesa(QLatin1String(c.estado));
        const Valores m = Mesa(SalonActual, MesaActual);
        EXPECT_EQ(m.at("Abierta"), c.estado) << c.salon;
        EXPECT_EQ(m.at("Atendida"), c.estado);
        EXPECT_EQ(m.at("Estado"), c.estadoMapa) << c.salon;
        // What belongs to the visit is emptied, the figures below go to "0", Capacidad among them,
        // and Nombre survives because it belongs to the table itself.
        for (const char* campo : {"FolioCierre", "Garzon", "TimeOpen", "TimeUltCmda", "AgrupaMesas", "ReservaPor",
                                  "Apellido", "Comensales", "Comentario"})
            EXPECT_EQ(m.at(campo), "") << campo;
        for (const char* campo : {"Capacidad", "TotNeto", "Descto", "DesctoPesos", "Consumo"})
            EXPECT_EQ(m.at(campo), "0") << campo;
        EXPECT_EQ(m.at("Nombre"), "Ventana");
    }
    // A state other than the ones this operation accepts is an error of the caller, reported by an
    // exception.
    EXPECT_THROW(LimpiaMesa(QStringLiteral("2")), std::invalid_argument);
}

// Each operation on the current table must do nothing, without an exception, when Mesas has no row
// for it. The open count is taken before and after to show that no other table was touched, and no
// bill record may appear either.
TEST_F(MesasTabla, SinFilaNoSeEscribe)
{
    MesaActual = QStringLiteral("77");
    const QString abiertas = CuentaMesasAbiertas();
    LimpiaMesa(QStringLiteral("3"));
    FijaEstadoMesa(QStringLiteral("4"), QStringLiteral("100"));
    LiberaMesas();
    DesagrupaMesa();
    RegistraCuentaMesa(Dt1->TCmdImprsa);
    EXPECT_TRUE(Mesa(QStringLiteral("1"), QStringLiteral("77")).empty());
    EXPECT_EQ(CuentaMesasAbiertas(), abiertas);
    EXPECT_TRUE(Dt1->TCmdImprsa.IsEmpty());
}

// The demo numbers its tables "01" to "12"; other restaurants key "7" or
// "007". A number finds its table in any of those forms, only in its salon.
TEST_F(MesasTabla, UnNumeroEncuentraSuMesaConOSinCeros)
{
    // Salon 3 holds three ways of writing a number, so each form can be looked up from another:
    // "007" finds "7" and "12" finds "0012".
    CambiaMesa(QStringLiteral("3"), QStringLiteral("7"), {});
    CambiaMesa(QStringLiteral("3"), QStringLiteral("0012"), {});
    CambiaMesa(QStringLiteral("3"), QStringLiteral("40"), {});
    // An empty expected code means not found. "5" exists in salon 1 but not in 2, "4" must not
    // match "40", and an empty text or "0" names no table.
    const struct {
        const char *salon, *tecleado, *codigo;
    } casos[] = {
        {"1", "5", "05"},    {"1", "05", "05"},   {"1", "0005", "05"}, {"1", "12", "12"},
        {"2", "21", "21"},   {"2", "5", ""},      {"1", "99", ""},     {"1", "", ""},
        {"1", "0", ""},      {"3", "007", "7"},   {"3", "12", "0012"}, {"3", "4", ""},
        {"1", "1234567", ""},
    };
    for (const auto& c : casos) {
        const QString codigo = UbicaMesaPorNumero(QLatin1String(c.salon), QLatin1String(c.tecleado));
        EXPECT_EQ(codigo, QLatin1String(c.codigo)) << c.salon << "/" << c.tecleado;
        if (!codigo.isEmpty()) {
            // Its row is the data module's current one, ready to be written.
            EXPECT_EQ(Dt1->TMesas.FieldByName(QStringLiteral("Salon")).AsString(), QLatin1String(c.salon));
            EXPECT_EQ(Dt1->TMesas.FieldByName(QStringLiteral("Codigo")).AsString(), codigo);
        }
    }
    // Where both forms were keyed, the form typed is the table meant.
    CambiaMesa(QStringLiteral("3"), QStringLiteral("07"), {});
    EXPECT_EQ(UbicaMesaPorNumero(QStringLiteral("3"), QStringLiteral("07")), "07");
    EXPECT_EQ(UbicaMesaPorNumero(QStringLiteral("3"), QStringLiteral("7")), "7");
}

TEST_F(MesasTabla, LiberaElGrupo)
{
    // States "G" and "6" free the tables in AgrupaMesas together with the current one; state "1"
    // frees table 05 alone, even though its list is filled in.
    for (const char* estado : {"G", "6", "1"}) {
        // The tables are opened again on every pass because the pass before may have freed them.
        for (const char* m : {"03", "04", "06"})
            CambiaMesa(QStringLiteral("1"), QLatin1String(m), {{"Abierta", "1"}});
        CambiaMesa(QStringLiteral("2"), QStringLiteral("03"), {{"Abierta", "1"}});
        // The list has a space, an empty entry and a table that does not exist. Spaces are
        // trimmed, the empty entry is skipped and 99 is not created.
        CambiaMesa(QStringLiteral("1"), QStringLiteral("05"), {{"Abierta", estado}, {"AgrupaMesas", "03, 06,,99"}});
        LiberaMesas();
        const bool grupo = QLatin1String(estado) != QLatin1String("1");
        EXPECT_EQ(Mesa(QStringLiteral("1"), QStringLiteral("05")).at("Abierta"), "0") << estado;
        EXPECT_EQ(Mesa(QStringLiteral("1"), QStringLiteral("03")).at("Abierta"), grupo ? "0" : "1") << estado;
        EXPECT_EQ(Mesa(QStringLiteral("1"), QStringLiteral("06")).at("Abierta"), grupo ? "0" : "1") << estado;
        EXPECT_EQ(Mesa(QStringLiteral("1"), QStringLiteral("04")).at("Abierta"), "1");
        EXPECT_EQ(Mesa(QStringLiteral("2"), QStringLiteral("03")).at("Abierta"), "1");   // another salon
        EXPECT_TRUE(Mesa(QStringLiteral("1"), QStringLiteral("99")).empty());
    }
}

TEST_F(MesasTabla, EstadoTotalesYDescuento)
{
    CambiaMesa(QStringLiteral("1"), QStringLiteral("05"), {{"DesctoPesos", "2000"}, {"Atendida", "0"}});
    // The total "12.000" is read as 12000, and the 2000 of DesctoPesos already in the row is taken
    // off to give a Consumo of 10000.
    FijaEstadoMesa(QStringLiteral("4"), QStringLiteral("12.000"));
    Valores m = Mesa(QStringLiteral("1"), QStringLiteral("05"));
    EXPECT_EQ(m.at("Abierta"), "4");
    EXPECT_EQ(m.at("TotNeto"), "12000");
    EXPECT_EQ(m.at("Consumo"), "10000");
    EXPECT_EQ(m.at("Atendida"), "1");

    // A state this system does not write is refused, unless it is the table's own.
    EXPECT_THROW(FijaEstadoMesa(QStringLiteral("5"), QStringLiteral("1")), std::invalid_argument);
    // Once the row itself holds "5" the same call is accepted, so a total can be updated without
    // changing a state that came from elsewhere.
    CambiaMesa(QStringLiteral("1"), QStringLiteral("05"), {{"Abierta", "5"}});
    FijaEstadoMesa(QStringLiteral("5"), QStringLiteral("3000"));
    EXPECT_EQ(Mesa(QStringLiteral("1"), QStringLiteral("05")).at("TotNeto"), "3000");

    Campo2 = QStringLiteral("1");
    // With Campo2 "1" the first argument is a percentage of the second: 15 percent of 12345. With
    // "0" it is an amount, so 500 goes unchanged into both fields.
    AplicaDescuentoMesa(15, 12345);
    m = Mesa(QStringLiteral("1"), QStringLiteral("05"));
    EXPECT_EQ(m.at("Descto"), "15");
    EXPECT_EQ(m.at("DesctoPesos"), "1852");   // 1851.75 rounded
    Campo2 = QStringLiteral("0");
    AplicaDescuentoMesa(500, 12345);
    m = Mesa(QStringLiteral("1"), QStringLiteral("05"));
    EXPECT_EQ(m.at("Descto"), "500");
    EXPECT_EQ(m.at("DesctoPesos"), "500");

    // The total goes into TotNeto and Consumo alike, without taking off the 500 of DesctoPesos set
    // just before, and its decimals are kept.
    FijaTotalMesa(QStringLiteral("1"), QStringLiteral("05"), 4500.5);
    m = Mesa(QStringLiteral("1"), QStringLiteral("05"));
    EXPECT_EQ(m.at("TotNeto"), "4500,5");
    EXPECT_EQ(m.at("Consumo"), "4500,5");

    CambiaMesa(QStringLiteral("1"), QStringLiteral("05"), {{"IndexAgrupa", "2"}});
    DesagrupaMesa();
    EXPECT_EQ(Mesa(QStringLiteral("1"), QStringLiteral("05")).at("IndexAgrupa"), "0");
}

TEST_F(MesasTabla, CuentaLasQueNoEstanLibres)
{
    TTable m;
    AbreTabla(&m, QStringLiteral("Mesas"), PathDatos, 0);
    // The expected count comes from the installed data instead of a fixed number. The + 3 below
    // holds as long as tables 01, 02 and 03 start out free, and one of them gets an empty state to
    // show that it counts as well.
    int noLibres = 0;
    for (m.First(); !m.Eof(); m.Next())
        noLibres += m.FieldByName(QStringLiteral("Abierta")).AsString() != u"0";
    CambiaMesa(QStringLiteral("1"), QStringLiteral("01"), {{"Abierta", "3"}});
    CambiaMesa(QStringLiteral("1"), QStringLiteral("02"), {{"Abierta", ""}});
    CambiaMesa(QStringLiteral("1"), QStringLiteral("03"), {{"Abierta", "G"}});
    EXPECT_EQ(CuentaMesasAbiertas(), QString::number(noLibres + 3));
}

TEST_F(MesasTabla, CuentaImpresaNumeraPorMesaYFolio)
{
    TTable caja;
    AbreTabla(&caja, QStringLiteral("Caja"), PathDatos, 0);
    // Two registers are open on the same day with different folios. The bill must carry the one of
    // CajaActual, C2, padded to eight digits: "123" becomes "00000123".
    for (const auto& [codigo, folio] : {std::pair{"C1", "55"}, std::pair{"C2", "123"}}) {
        caja.Insert();
        caja.FieldByName(QStringLiteral("Caja")) = QLatin1String(codigo);
        caja.FieldByName(QStringLiteral("Fecha")) = QDate(2024, 3, 7);
        caja.FieldByName(QStringLiteral("Hora")) = QStringLiteral("09:00:00");
        caja.FieldByName(QStringLiteral("FolioAprtra")) = QLatin1String(folio);
        caja.Post();
    }
    // The shared cursor stands on another register's row.
    Dt1->TCaja.SetIndexFieldNames(QStringLiteral("Caja;Fecha;Hora"));
    // If the bill took the register row under the cursor, it would carry the folio 55 of C1.
    ASSERT_TRUE(Dt1->TCaja.FindKey({QStringLiteral("C1")}));

    CambiaMesa(QStringLiteral("1"), QStringLiteral("05"),
               {{"TotNeto", "10500,7"}, {"Consumo", "9450,4"}, {"Descto", "10"}, {"DesctoPesos", "1050"}});
    // NCierre counts the bills for one salon, table and folio: two calls with folio 77 give 1 and
    // 2, and the change to 78 starts again at 1. The last call goes to another table, which counts
    // by itself and so starts at 1 too.
    RegistraCuentaMesa(Dt1->TCmdImprsa);
    RegistraCuentaMesa(Dt1->TCmdImprsa);
    CambiaMesa(QStringLiteral("1"), QStringLiteral("05"), {{"FolioCierre", "00000078"}});
    RegistraCuentaMesa(Dt1->TCmdImprsa);
    RegistraCuentaMesa(Dt1->TCmdNoCobra);

    TTable log;
    AbreTabla(&log, QStringLiteral("CmdImprsa"), PathDatos, 0);
    log.SetIndexFieldNames(QStringLiteral("Salon;Numero;FolioCierre;NCierre"));
    ASSERT_TRUE(log.FindKey({QStringLiteral("1"), QStringLiteral("05"), QStringLiteral("00000077"), 2}));
    ASSERT_TRUE(log.FindKey({QStringLiteral("1"), QStringLiteral("05"), QStringLiteral("00000078"), 1}));
    EXPECT_EQ(log.RecordCount(), 3);
    // This search comes last because F reads the row on which the cursor stands, the first bill of
    // folio 77.
    ASSERT_TRUE(log.FindKey({QStringLiteral("1"), QStringLiteral("05"), QStringLiteral("00000077"), 1}));
    const auto F = [&](const char* c) { return log.FieldByName(QLatin1String(c)).AsString(); };
    EXPECT_EQ(F("Fecha"), "07/03/2024");
    EXPECT_EQ(F("Ano"), "2024");
    EXPECT_EQ(F("Mes"), "3");
    EXPECT_EQ(F("Hora"), "12:30:00");
    EXPECT_EQ(F("FechaCie"), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(F("NCajaCierre"), "00000123");
    EXPECT_EQ(F("FolioApta"), "41");
    EXPECT_EQ(F("Cajero"), "C2");
    EXPECT_EQ(F("Garzon"), "G1");
    EXPECT_EQ(F("Descto"), "10");
    EXPECT_EQ(F("DesctoPesos"), "1050");
    // Amounts lose their decimals by truncation: 10500,7 is stored as 10500, where rounding would
    // give 10501.
    EXPECT_EQ(F("TotNeto"), "10500");
    EXPECT_EQ(F("Total"), "9450");
    EXPECT_EQ(F("LocalVta"), "01");

    TTable noCobra;
    AbreTabla(&noCobra, QStringLiteral("CmdNoCobra"), PathDatos, 0);
    noCobra.SetIndexFieldNames(QStringLiteral("Salon;Numero;FolioCierre;NCierre"));
    EXPECT_TRUE(noCobra.FindKey({QStringLiteral("1"), QStringLiteral("05"), QStringLiteral("00000078"), 1}));
}
