/*
 * Runs the functions that close a sale against real tables and checks the rows they leave:
 * register, sales documents, kardex, stock, closes of tables, direct sales and deliveries,
 * cancelled orders and delivery history. The fixture seeds one open table, one open register and a
 * small catalogue, and freezes the clock. A test then adds order lines, sets the globals the
 * functions read, makes the call and reads the rows back as text. The tested functions share state
 * through those globals and the data folder, so the set-up has to come before the call. A derived
 * fixture adds the temporary line table that direct sales and deliveries take their lines from.
 */
#include "core/caja_base.h"
#include "core/cierre.h"
#include "core/datos.h"
#include "core/documentosventa.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/inventario_receta.h"
#include "core/mesas.h"
#include "core/relojventa.h"
#include "core/sesion.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/database.h"
#include "platform/mensajes.h"
#include "platform/table.h"
#include "support/entorno.h"

#include <QDate>
#include <QTime>

#include <map>

namespace {

using Valores = std::map<QString, QVariant>;

// Writes one row through its own table object, in the same data folder that Filas reads. The
// values travel as QVariant, so a caller may give a date, a number or a text and leave the
// conversion to the field.
void Inserta(const QString& tabla, const Valores& valores)
{
    TTable t;
    AbreTabla(&t, tabla, PathDatos, 0);
    t.Insert();
    for (const auto& [campo, valor] : valores)
        t.FieldByName(campo).SetValue(valor);
    t.Post();
}

// The rows of a data-folder table whose leading index fields match, as texts.
std::vector<std::map<QString, QString>> Filas(const QString& tabla, const QString& indice,
                                              const QVariantList& claves = {})
{
    TTable t;
    AbreTabla(&t, tabla, PathDatos, 0);
    // The index comes before the range because the keys are matched against its leading fields in
    // order. It also fixes the order of the result, which tests rely on when they look at the
    // first or second row. With no keys the whole table is returned.
    t.SetIndexFieldNames(indice);
    t.SetRange(claves);
    std::vector<std::map<QString, QString>> filas;
    for (t.First(); !t.Eof(); t.Next()) {
        std::map<QString, QString> f;
        // AsString gives the display form: a date as 08/03/2024 and a fraction with a comma, as in
        // 0,125. Tests compare these texts as they are, or turn them back into numbers with
        // NumeroTexto.
        for (const QString& c : t.FieldNames())
            f[c] = t.FieldByName(c).AsString();
        filas.push_back(f);
    }
    return filas;
}

// Counts the whole table, with no range. Where rows may exist before the test, as in Facturas,
// take a count first and compare against it.
qint64 Cuenta(const QString& tabla)
{
    TTable t;
    AbreTabla(&t, tabla, PathDatos, 0);
    return t.RecordCount();
}

// Stock on hand of an article, read to three decimals so that fractions survive. A missing article
// gives -999999, which no test expects, so a wrong code fails the comparison instead of passing
// for zero stock.
double Stock(const QString& codigo)
{
    auto f = Filas(QStringLiteral("Inventario"), QStringLiteral("Codigo"), {codigo});
    return f.empty() ? -999999 : NumeroTexto(f[0].at(QStringLiteral("EquivDet")), 3);
}

// Base fixture. The tests depend on the exact figures seeded here, such as the 300 discount of the
// table, the 700 already in the register and the counter at 500, so changing one of them means
// recalculating the expected values further down.
class PruebaCierre : public PruebaInstalada {
protected:
    void SetUp() override
    {
        PruebaInstalada::SetUp();
        SalonActual = QStringLiteral("1");
        MesaActual = QStringLiteral("05");
        CajaActual = QStringLiteral("3");
        nDecimales = 0;
        Campo2 = QStringLiteral("1");
        LocalVta = QStringLiteral("01");
        IVA = QStringLiteral("19");
        ManejaObs = QStringLiteral("0");
        TipoVentaPago = QStringLiteral("3");
        FolioVenta = QStringLiteral("00000077");
        // These globals carry the amount of each payment form into GrabaMovCaja. They outlive a
        // test, so an amount left over from one would be added to the register row of the next.
        DebitoEfe = DebitoChe = DebitoTar = DebitoDeb = DebitoOtd = DebitoRst = 0;
        MontoDescuento = 0;
        CuentaSeparada = QStringLiteral("0");
        // Today is fixed at 8 March while the business day opened below is 7 March. The two differ
        // on purpose of checking: a column that takes the wrong one of them shows up in the
        // expected dates. The fixed time and random number make the kardex Hora predictable as
        // well.
        RelojVenta::FijaHoy([] { return QDate(2024, 3, 8); });
        RelojVenta::FijaAhora([] { return QTime(9, 5, 7); });
        RelojVenta::FijaAzar([] { return 123; });
        TTable& pg = Dt1->TPGenerales;
        pg.First();
        pg.Edit();
        pg.FieldByName(QStringLiteral("FechaApta")) = QDate(2024, 3, 7);
        pg.FieldByName(QStringLiteral("FolioApta")) = QStringLiteral("41");
        pg.FieldByName(QStringLiteral("Boleta")) = 500;
        pg.Post();

        TTable m;
        AbreTabla(&m, QStringLiteral("Mesas"), PathDatos, 0);
        m.SetIndexFieldNames(QStringLiteral("Salon;Codigo"));
        // The installed data may already hold this table. Editing the row in that case avoids a
        // second one with the same Salon and Codigo.
        const bool existe = m.FindKey({SalonActual, MesaActual});
        existe ? m.Edit() : m.Insert();
        // Several of these values reappear in the close: TimeOpen as Hora, Comensales as Cliente,
        // and DesctoPesos as the amount taken off the total. Cajero starts blank so that a test
        // can tell whether a close wrote it.
        const std::map<QString, QString> mesa{{"Salon", "1"},         {"Codigo", "05"},     {"Abierta", "4"},
                                              {"FolioCierre", "00000077"}, {"Garzon", "4"}, {"TimeOpen", "12:30:00"},
                                              {"Comensales", "3"},     {"Descto", "10"},     {"DesctoPesos", "300"},
                                              {"Cajero", ""}};
        for (const auto& [c, v] : mesa)
            m.FieldByName(c) = v;
        m.Post();
        // Leaves the table without order lines, so the ones a test adds with Linea are the whole
        // order and the totals can be worked out by hand.
        BorraComandaMesa(SalonActual, MesaActual);
        // The open register of cashier 3. The 700 in DebitoTar is there to show that a sale adds
        // to a column instead of replacing it, and FolioAprtra 15 comes back in a close as
        // NCajaCierre 00000015.
        Inserta(QStringLiteral("Caja"), {{"Caja", "3"},
                                         {"Fecha", QDate(2024, 3, 7)},
                                         {"Hora", "08:00:00"},
                                         {"FolioAprtra", "15"},
                                         {"DebitoTar", 700.0}});
        // Articles, a recipe with a sub-recipe, a plain product.
        Inserta(QStringLiteral("Inventario"), {{"Codigo", "ZA"}, {"Nombre", "HARINA"}, {"EquivDet", 10000.0},
                                               {"FactorCnv", 1000.0}, {"UniCmpaIdx", 1}, {"UniVtaIdx", 2},
                                               {"CostoAct", 2000.0}});
        // A factor of 1 makes stock units and purchase units the same. The flour above differs:
        // its 10000 in EquivDet are grams, which its factor of 1000 turns into 10 kilos, and its
        // cost of 2000 is for a kilo.
        Inserta(QStringLiteral("Inventario"), {{"Codigo", "ZB"}, {"Nombre", "QUESO"}, {"EquivDet", 100.0},
                                               {"FactorCnv", 1.0}});
        Inserta(QStringLiteral("Inventario"), {{"Codigo", "ZC"}, {"Nombre", "TOMATE"}, {"EquivDet", 100.0},
                                               {"FactorCnv", 1.0}});
        Inserta(QStringLiteral("Inventario"), {{"Codigo", "ZBEB"}, {"Nombre", "BEBIDA"}, {"EquivDet", 10.0},
                                               {"FactorCnv", 1.0}});
        // One ZPIZZA takes 150 of ZA and one ZS, and ZS is itself made of 2 ZB and 3 ZC. A pizza
        // therefore lowers three articles. ZBEB has no recipe lines: the product and the stock
        // article share the code, and a sale takes from that article directly.
        Inserta(Dt1->TCompuesto.TableName, {{"Codigo", "ZPIZZA"}, {"Tipo", "R"}, {"Nombre", "PIZZA"}, {"Precio", 5000.0}});
        Inserta(Dt1->TCompuesto.TableName, {{"Codigo", "ZBEB"}, {"Tipo", "P"}, {"Nombre", "BEBIDA"}, {"Precio", 1500.0}});
        Inserta(Dt1->TDetCompuesto.TableName, {{"Codigo", "ZPIZZA"}, {"CodArt", "ZA"}, {"Cantidad", 150.0}});
        Inserta(Dt1->TDetCompuesto.TableName, {{"Codigo", "ZPIZZA"}, {"CodArt", "ZS"}, {"Cantidad", 1.0}});
        Inserta(QStringLiteral("ISubCompuesto"), {{"Codigo", "ZS"}, {"Nombre", "SALSA"}});
        Inserta(QStringLiteral("DSubCompuesto"), {{"Codigo", "ZS"}, {"CodArt", "ZB"}, {"Cantidad", 2.0}});
        Inserta(QStringLiteral("DSubCompuesto"), {{"Codigo", "ZS"}, {"CodArt", "ZC"}, {"Cantidad", 3.0}});
    }

    void TearDown() override
    {
        // The clock is global, so it is released here. Otherwise the frozen date would reach tests
        // that do not use this fixture.
        RelojVenta::Restablece();
        PruebaInstalada::TearDown();
    }

    // One open order line of the current table.
    void Linea(const QString& codigo, qint64 secuencia, const QString& cantidad, const QString& precio,
               const QString& tipoMsg = QStringLiteral("0"), const QString& codOriginal = {})
    {
        // Quantity and price arrive as texts with a decimal comma and have to be parsed before
        // multiplying: "2,5" at "1500" gives 3750.
        const double total = NumeroTexto(cantidad, 3) * NumeroTexto(precio, 0);
        // The line goes to whatever SalonActual and MesaActual name at the time of the call.
        // CodOriginal repeats the code unless the test passes another one, which it does to show
        // which of the two columns a function goes by.
        Inserta(QStringLiteral("Comanda"),
                {{"Salon", SalonActual}, {"Numero", MesaActual}, {"Codigo", codigo},
                 {"CodOriginal", codOriginal.isEmpty() ? codigo : codOriginal}, {"Secuencia", secuencia},
                 {"Cantidad", cantidad}, {"Precio", precio}, {"Total", TextoNumero(total)}, {"TipoVenta", "3"},
                 {"Tipo_MSG", tipoMsg}, {"Descrip", codigo}, {"NCierre", 1}, {"Garzon", "4"}});
    }
};

// ---- Cash, documents, payment text ----------------------------------------

TEST_F(PruebaCierre, MovimientoDeCajaSumaCadaFormaEnSuCampo)
{
    // The split by payment form comes from the globals and the amount of the sale from the
    // argument. With 5000 in cash and nothing on card, DebitoEfe rises from 0 to 5000, DebitoTar
    // stays at 700, and the day's sales and the paid amount both reach 5000. The discount has its
    // own column.
    DebitoEfe = 5000;
    DebitoTar = 0;
    MontoDescuento = 300;
    GrabaMovCaja(5000, 0);
    auto caja = Filas(QStringLiteral("Caja"), QStringLiteral("Caja;Fecha;Hora"), {QStringLiteral("3")});
    ASSERT_EQ(caja.size(), 1u);
    EXPECT_EQ(NumeroTexto(caja[0]["DebitoEfe"], 0), 5000);
    EXPECT_EQ(NumeroTexto(caja[0]["DebitoTar"], 0), 700);   // untouched
    EXPECT_EQ(NumeroTexto(caja[0]["VentaDia"], 0), 5000);
    EXPECT_EQ(NumeroTexto(caja[0]["Pagado"], 0), 5000);
    EXPECT_EQ(NumeroTexto(caja[0]["Descuento"], 0), 300);
    EXPECT_EQ(caja[0]["FecUpD"], QStringLiteral("08/03/2024"));

    // A cashier whose register is closed gets no row without an opening:
    // the sale is refused.
    CajaActual = QStringLiteral("9");
    DebitoEfe = 0;
    DebitoDeb = 1200;
    // Caught by hand because the message is checked too, not just the type. ADD_FAILURE records
    // the failure without throwing, so the handler below cannot swallow it.
    try {
        GrabaMovCaja(1200, 0);
        ADD_FAILURE() << "la venta fue a una caja cerrada";
    } catch (const ECierreVenta& e) {
        EXPECT_EQ(e.Mensaje(), QStringLiteral("No hay caja abierta para el cajero 9. La venta no se grabo."));
    }
    EXPECT_TRUE(Filas(QStringLiteral("Caja"), QStringLiteral("Caja;Fecha;Hora"), {QStringLiteral("9")}).empty());
}

TEST_F(PruebaCierre, BoletaTomaElPrimerNumeroLibreYCuentaElContador)
{
    // With 120 and 121 taken, a request for 120 has to move on to 122. The counter goes from 500
    // to 502, two up for two taken numbers.
    for (const char* n : {"00000120", "00000121"})
        Inserta(QStringLiteral("Facturas"), {{"TipoDoc", "BOL"}, {"Numero", n}});
    RutActual = QStringLiteral("11111111");
    // A caller still passing "Boleta" registers a receipt all the same.
    EXPECT_EQ(RegistraDocumento(QStringLiteral("Boleta"), QStringLiteral("120"), 10000, QStringLiteral("0"), 99999),
              QStringLiteral("00000122"));
    // The call empties RutActual, which is why the invoice part has to set it again. The receipt
    // is found under a blank Rut, so the customer set above does not reach the row.
    EXPECT_TRUE(RutActual.isEmpty());
    auto doc = Filas(QStringLiteral("Facturas"), QStringLiteral("TipoDoc;Rut;CodAux;Numero"),
                     {QStringLiteral("BOL"), QString(), QString(), QStringLiteral("00000122")});
    ASSERT_EQ(doc.size(), 1u);
    // A receipt stores the net amount as its total too, with Iva 0. The 99999 passed as total
    // leaves no trace.
    EXPECT_EQ(doc[0]["Neto"], QStringLiteral("10000"));
    EXPECT_EQ(doc[0]["Total"], QStringLiteral("10000"));
    EXPECT_EQ(doc[0]["Iva"], QStringLiteral("0"));
    EXPECT_EQ(doc[0]["OrdenCompra"], QStringLiteral("00000077"));
    // The issue date is the opening day in FechaApta, 7 March, and not the frozen today.
    EXPECT_EQ(doc[0]["FechaEmi"], QStringLiteral("07/03/2024"));
    EXPECT_EQ(Filas(QStringLiteral("PGenerales"), {})[0]["Boleta"], QStringLiteral("502"));

    // An invoice: Iva is Total less Neto; a taken invoice number leaves the
    // receipt counter alone.
    RutActual = QStringLiteral("76543210");
    // Number 7 is taken for this customer, so the request for 7 ends as 00000008. Its Iva is 11900
    // - 10000 = 1900.
    Inserta(QStringLiteral("Facturas"), {{"TipoDoc", "FAC"}, {"Rut", "76543210"}, {"Numero", "00000007"}});
    EXPECT_EQ(RegistraDocumento(QStringLiteral("FAC"), QStringLiteral("7"), 10000, QStringLiteral("0"), 11900),
              QStringLiteral("00000008"));
    doc = Filas(QStringLiteral("Facturas"), QStringLiteral("TipoDoc;Rut;CodAux;Numero"),
                {QStringLiteral("FAC"), QStringLiteral("76543210"), QString(), QStringLiteral("00000008")});
    ASSERT_EQ(doc.size(), 1u);
    EXPECT_EQ(doc[0]["Iva"], QStringLiteral("1900"));
    EXPECT_EQ(Filas(QStringLiteral("PGenerales"), {})[0]["Boleta"], QStringLiteral("502"));

    // With ManejaObs the register's own counter moves.
    ManejaObs = QStringLiteral("1");
    // The fixture leaves Boleta unset in the register row, so the first increment takes it to 1.
    // The row is looked up by the current cashier, 3.
    IncrementaBoleta();
    EXPECT_EQ(Filas(QStringLiteral("Caja"), QStringLiteral("Caja"), {QStringLiteral("3")})[0]["Boleta"],
              QStringLiteral("1"));
}

TEST_F(PruebaCierre, DocumentosDePagoSeNumeranPorTipo)
{
    // Each document type has its own sequence: type 03 gets 1 and then 2, while type 04 starts
    // again at 1. The returned number is the one stored in DocIni.
    EXPECT_EQ(GrabaDoctoPago(QStringLiteral("03"), 5000), 1);
    EXPECT_EQ(GrabaDoctoPago(QStringLiteral("03"), 2000), 2);
    EXPECT_EQ(GrabaDoctoPago(QStringLiteral("04"), 1000), 1);
    auto d = Filas(QStringLiteral("Doctos"), QStringLiteral("TipoDoc;DocIni"), {QStringLiteral("03")});
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[1]["DocIni"], QStringLiteral("2"));
    EXPECT_EQ(d[1]["Monto"], QStringLiteral("2000"));
    EXPECT_EQ(d[1]["Estado"], QStringLiteral("001"));
    EXPECT_EQ(d[1]["ClienProv"], QStringLiteral("CLI"));
}

TEST_F(PruebaCierre, TextoDePagoLlevaCadaMontoYSeLeePorCodigo)
{
    // A payment text is a run of code:amount: pairs. A bare code receives the full total, while a
    // text that already has amounts is left as it is.
    EXPECT_EQ(CompletaTextoPago(QStringLiteral("01"), 12000), QStringLiteral("01:12000:"));
    EXPECT_EQ(CompletaTextoPago(QStringLiteral("01:5000:03:7000:"), 12000), QStringLiteral("01:5000:03:7000:"));
    EXPECT_EQ(MontoFormaPago(QStringLiteral("01:5000:03:7000:"), QStringLiteral("03")), 7000);
    // The same pairs in the other order give the same amount, so the search goes by code and not
    // by position. A code that is not in the text counts as 0.
    EXPECT_EQ(MontoFormaPago(QStringLiteral("03:7000:01:5000:"), QStringLiteral("03")), 7000);
    EXPECT_EQ(MontoFormaPago(QStringLiteral("01:5000:"), QStringLiteral("04")), 0);
    // Amounts of the same code are added and the others carried over: 01 becomes 5000 + 1000 =
    // 6000 and 03 keeps its 2000. A second delivery close depends on this to merge its payments
    // into the first.
    EXPECT_EQ(SumaTextosPago(QStringLiteral("01:5000:"), QStringLiteral("03:2000:01:1000:")),
              QStringLiteral("01:6000:03:2000:"));
}

TEST_F(PruebaCierre, AyudasDeCaja)
{
    // Rounding to the nearest hundred goes up from the half: 1249 drops to 1200 and 1250 rises to
    // 1300.
    EXPECT_EQ(RedondeaCentena(1249), 1200);
    EXPECT_EQ(RedondeaCentena(1250), 1300);
    EXPECT_EQ(MarcaDiferencia(10, 11), QStringLiteral("(*)"));
    EXPECT_EQ(MarcaDiferencia(10, 10), QString());
    EXPECT_FALSE(CajaVacia());
    // Two tips on different dates. The sum takes the 1500 of 7 March, the opening day, and leaves
    // out the 900 of the 6th, even though the frozen today is the 8th.
    Inserta(QStringLiteral("CierCmd"), {{"Salon", "1"}, {"Numero", "01"}, {"NCierre", 2}, {"Fecha", QDate(2024, 3, 7)},
                                        {"Ano", "2024"}, {"Mes", "3"}, {"Propina", 1500.0}});
    Inserta(QStringLiteral("CierCmd"), {{"Salon", "1"}, {"Numero", "02"}, {"NCierre", 2}, {"Fecha", QDate(2024, 3, 6)},
                                        {"Ano", "2024"}, {"Mes", "3"}, {"Propina", 900.0}});
    EXPECT_EQ(SumaPropinasDia(), QStringLiteral("1500:0"));
}

TEST_F(PruebaCierre, ClaveDeGarzonYNombresDePerfiles)
{
    // The demo's staff: "2222" belongs to code 2.
    EXPECT_TRUE(ValidaClaveGarzon(QStringLiteral("2222"), QStringLiteral("2")));
    EXPECT_FALSE(ValidaClaveGarzon(QStringLiteral("2222"), QStringLiteral("3")));
    EXPECT_TRUE(ValidaClaveGarzon(QStringLiteral("9876"), QStringLiteral("3")));

    // The letters are separated by colons and come out as names joined by " o ", in the order
    // given. An empty list yields an empty text and also shows a message that no employee type was
    // indicated.
    PerfilesPermitidos = QStringLiteral("A:J:C");
    EXPECT_EQ(TextoTipoEmpleado(), QStringLiteral("Administrador o Jefe o Cajero"));
    Mensajes::LimpiaGuion();
    PerfilesPermitidos.clear();
    EXPECT_EQ(TextoTipoEmpleado(), QString());
    EXPECT_TRUE(Mensajes::TextosMostrados().contains(QStringLiteral("Programa no indica tipo de empleado a validar.")));
}

// ---- Kardex and stock ------------------------------------------------------

// Every row in stock units whoever writes it: an exit of 1500 grams of flour
// sold by the gram and bought by the kilo stays 1500 grams, an entry keeps
// its quantity and carries the price of one stock unit.
TEST_F(PruebaCierre, KardexDeSalidaYDeEntrada)
{
    GrabaKardex(QStringLiteral("ZA"), QStringLiteral("1500"), QStringLiteral("0"), KardexSalida, ConceptoProduccion);
    // ZB has a factor of 1, so its price passes unchanged: 10 units at 250 make 2500. Compare the
    // flour entry that follows, where the price of a kilo is divided by 1000 while the quantity is
    // kept.
    GrabaKardex(QStringLiteral("ZB"), QStringLiteral("10"), QStringLiteral("250"), KardexEntrada,
                QStringLiteral("Compra Mercaderia"));
    // 2,5 kilos at 9.000 a kilo: 2.500 grams at 9 a gram.
    GrabaKardex(QStringLiteral("ZA"), QStringLiteral("2500"), QStringLiteral("9000"), KardexEntrada,
                QStringLiteral("Compra Mercaderia"));
    // An article without a factor: its units are its purchase units.
    GrabaKardex(QStringLiteral("ZNADA"), QStringLiteral("0,125"), QStringLiteral("800"), KardexEntrada,
                QStringLiteral("Inventario Inicial"));
    auto k = Filas(QStringLiteral("Kardex"), QStringLiteral("Registro"));
    ASSERT_EQ(k.size(), 4u);
    EXPECT_EQ(k[0].at("Registro"), QStringLiteral("1"));
    EXPECT_EQ(k[0].at("Articulo"), QStringLiteral("HARINA"));
    EXPECT_EQ(k[0].at("Fecha"), QStringLiteral("08/03/2024"));
    // The hour field is the fixed random number followed by the time, with no zero before the
    // hour: 123, then 9, 05 and 07.
    EXPECT_EQ(k[0].at("Hora"), QStringLiteral("12390507"));
    EXPECT_EQ(NumeroTexto(k[0].at("SalUnidad"), 3), 1500);
    // The balance is counted from the kardex, which has no earlier rows here: 0 - 1500 = -1500.
    // The 10000 units held in Inventario play no part in it.
    EXPECT_EQ(NumeroTexto(k[0].at("SaldoUnid"), 3), -1500);
    EXPECT_EQ(NumeroTexto(k[0].at("SalMonto"), 3), 0);
    EXPECT_EQ(k[0].at("PrecioPP"), QStringLiteral("0"));
    EXPECT_EQ(k[1].at("Registro"), QStringLiteral("2"));
    EXPECT_EQ(k[1].at("EntMonto"), QStringLiteral("2500"));
    EXPECT_EQ(k[1].at("SaldMonto"), QStringLiteral("2500"));
    EXPECT_EQ(k[1].at("PrecioPP"), QStringLiteral("250"));
    EXPECT_EQ(k[1].at("TipoMov"), QStringLiteral("1"));
    EXPECT_EQ(k[2].at("EntUnidad"), QStringLiteral("2500"));
    EXPECT_EQ(k[2].at("PrecioCmpa"), QStringLiteral("9"));
    // 2500 grams at 9 make 22500, the same as 2,5 kilos at 9000. Dividing the price and
    // multiplying by stock units must leave the amount of the purchase unchanged.
    EXPECT_EQ(k[2].at("EntMonto"), QStringLiteral("22500"));
    EXPECT_EQ(k[3].at("EntUnidad"), QStringLiteral("0,125"));
    EXPECT_EQ(k[3].at("PrecioCmpa"), QStringLiteral("800"));
    // ZNADA is not in Inventario, so no factor applies and the price stays per unit: 0,125 x 800 =
    // 100.
    EXPECT_EQ(k[3].at("EntMonto"), QStringLiteral("100"));
    for (const auto& f : k)
        EXPECT_EQ(f.at("UnidStock"), KardexEnUnidadStock);
}

TEST_F(PruebaCierre, StockPorRecetaConSubReceta)
{
    // Two pizzas take 2 x 150 = 300 of ZA and, through the sauce, 2 x 2 = 4 of ZB and 2 x 3 = 6 of
    // ZC.
    Linea(QStringLiteral("ZPIZZA"), 1, QStringLiteral("2"), QStringLiteral("5000"));
    // CodOriginal is XX, which matches no article, so the stock can come off ZBEB only if Codigo
    // is used with its two-letter prefix removed.
    Linea(QStringLiteral("INZBEB"), 2, QStringLiteral("2,5"), QStringLiteral("1500"), QStringLiteral("0"),
          QStringLiteral("XX"));
    // A size with a comment: its code carries the comment mark.
    Linea(QStringLiteral("MEZBEBC/0"), 3, QStringLiteral("1"), QStringLiteral("1500"), QStringLiteral("0"),
          QStringLiteral("XX"));
    ActualizaInvComanda(Dt1->TComanda);
    EXPECT_EQ(Stock(QStringLiteral("ZA")), 10000 - 300);
    EXPECT_EQ(Stock(QStringLiteral("ZB")), 100 - 4);
    EXPECT_EQ(Stock(QStringLiteral("ZC")), 100 - 6);
    // The size prefix names the product; "2,5" is two and a half units.
    EXPECT_EQ(Stock(QStringLiteral("ZBEB")), 10 - 2.5 - 1);
    auto k = Filas(QStringLiteral("Kardex"), QStringLiteral("Registro"));
    // One kardex row for each article a line touches: three for the pizza and one for each of the
    // two ZBEB lines, which are not merged although they share the article.
    ASSERT_EQ(k.size(), 5u);
    for (const auto& f : k)
        EXPECT_EQ(f.at("Concepto"), ConceptoProduccion);

    // Stock keeps its fraction.
    ActualizaInvArticulo(QStringLiteral("ZBEB"), 0.5);
    // The amount passed is taken off: 10 - 2.5 - 1 leaves 6.5, and another 0.5 leaves 6.
    EXPECT_EQ(Stock(QStringLiteral("ZBEB")), 6);
}

TEST_F(PruebaCierre, SubRecetaQueSeContieneEsErrorYNoDescuentaNada)
{
    // Closes a loop: ZS contains ZS2, which contains ZS again. Following it without a check would
    // not end.
    Inserta(QStringLiteral("ISubCompuesto"), {{"Codigo", "ZS2"}, {"Nombre", "BASE"}});
    Inserta(QStringLiteral("DSubCompuesto"), {{"Codigo", "ZS"}, {"CodArt", "ZS2"}, {"Cantidad", 1.0}});
    Inserta(QStringLiteral("DSubCompuesto"), {{"Codigo", "ZS2"}, {"CodArt", "ZS"}, {"Cantidad", 1.0}});
    Linea(QStringLiteral("ZPIZZA"), 1, QStringLiteral("1"), QStringLiteral("5000"));
    EXPECT_THROW(ActualizaInvComanda(Dt1->TComanda), EErrorReceta);
    // The flour is a direct ingredient of the pizza and outside the loop, yet it is untouched as
    // well. A faulty recipe must not leave a partial discount, neither in the stock nor in the
    // kardex, and the test opens no transaction of its own around the call.
    EXPECT_EQ(Stock(QStringLiteral("ZA")), 10000);
    EXPECT_EQ(Stock(QStringLiteral("ZB")), 100);
    EXPECT_EQ(Cuenta(QStringLiteral("Kardex")), 0);
}

TEST_F(PruebaCierre, TextoDeStockYCostoDeReceta)
{
    struct Caso {
        double equiv, factor;
        const char* texto;
    };
    // Stock is split into whole purchase units and the remainder: 2500 with a factor of 1000 gives
    // 2 kilos and 500 grams. A part that would be zero is not written, as with 1000 and 999. Zero
    // or negative stock reads as no stock, and so does a factor of 0, which could not be divided
    // by. Thousands take a point.
    for (const Caso& c : {Caso{2500, 1000, "2 Kilo, 500 Gramo"}, Caso{1000, 1000, "1 Kilo"},
                          Caso{999, 1000, "999 Gramo"}, Caso{0, 1000, "** Sin Stock"}, Caso{-5, 1000, "** Sin Stock"},
                          Caso{2500, 0, "** Sin Stock"}, Caso{1234567, 1, "1.234.567 Kilo"}}) {
        const QVariantMap fila{{"EquivDet", c.equiv}, {"FactorCnv", c.factor}, {"UniCmpaIdx", 1}, {"UniVtaIdx", 2}};
        EXPECT_EQ(TextoStockConsulta(fila), QString::fromUtf8(c.texto)) << c.equiv << "/" << c.factor;
    }
    TTable inv;
    AbreTabla(&inv, QStringLiteral("Inventario"), PathDatos, 0);
    inv.SetIndexFieldNames(QStringLiteral("Codigo"));
    // TextoStock reads the row the table stands on, so the search has to succeed before it is
    // called. 10000 grams over a factor of 1000 give 10 kilos.
    ASSERT_TRUE(inv.FindKey({QStringLiteral("ZA")}));
    EXPECT_EQ(TextoStock(inv), QStringLiteral("10 Kilo"));

    // 150 g of flour at 2000 a kilo, the sauce (articles at cost 0), a product at its price.
    Inserta(Dt1->TDetCompuesto.TableName, {{"Codigo", "ZMENU"}, {"CodArt", "ZA"}, {"Cantidad", 150.0}});
    // Present both as an article at cost 0 and as a product priced 1500. If the product were used,
    // this half unit would add 750. As it is, the full cost is the flour: 150 x 2000 / 1000 = 300.
    Inserta(Dt1->TDetCompuesto.TableName, {{"Codigo", "ZMENU"}, {"CodArt", "ZBEB"}, {"Cantidad", 0.5}});
    Inserta(Dt1->TDetCompuesto.TableName, {{"Codigo", "ZMENU"}, {"CodArt", "ZS"}, {"Cantidad", 1.0}});
    TTable lineas;
    AbreTabla(&lineas, Dt1->TDetCompuesto.TableName, PathDatos, 0);
    lineas.SetIndexFieldNames(QStringLiteral("Codigo;CodArt"));
    // The cost is taken over the rows the table exposes, so this range is what confines it to
    // ZMENU and keeps the lines of ZPIZZA out.
    lineas.SetRange({QStringLiteral("ZMENU")});
    // ZBEB is a stock article too (cost 0): the article wins over the product.
    EXPECT_EQ(CalculaCostoReceta(lineas), 300);
}

// ---- Closing a table -------------------------------------------------------

TEST_F(PruebaCierre, CierreDeMesaNumeraDesdeDosYNoCopiaComentarios)
{
    Linea(QStringLiteral("ZPIZZA"), 1, QStringLiteral("2"), QStringLiteral("5000"));
    // A comment line, marked by Tipo_MSG 1, with no quantity and price 0. It must not change the
    // total, and it is not copied to the detail of the close.
    Linea(QStringLiteral("**c/2"), 2, QString(), QStringLiteral("0"), QStringLiteral("1"));
    Linea(QStringLiteral("ZBEB"), 3, QStringLiteral("1"), QStringLiteral("1500"));
    EXPECT_EQ(GrabaCierreMesa(CajaActual, QStringLiteral("00000122"), QStringLiteral("01"), Dt1->TComanda, 1200, false),
              2);
    auto cab = Filas(QStringLiteral("CierCmd"), QStringLiteral("Salon;Numero;NCierre"),
                     {QStringLiteral("1"), QStringLiteral("05")});
    ASSERT_EQ(cab.size(), 1u);
    // 2 x 5000 + 1500 = 11500 before the discount. Taking off the table's 300 pesos leaves the
    // 11200 below. The tip of 1200 is stored in its own column and is not part of the total, and
    // the bare payment code 01 is completed with 11200.
    EXPECT_EQ(cab[0]["TotNeto"], QStringLiteral("11500"));
    EXPECT_EQ(cab[0]["Total"], QStringLiteral("11200"));
    EXPECT_EQ(cab[0]["DesctoPesos"], QStringLiteral("300"));
    EXPECT_EQ(cab[0]["FPago"], QStringLiteral("01:11200:"));
    EXPECT_EQ(cab[0]["NCajaCierre"], QStringLiteral("00000015"));
    EXPECT_EQ(cab[0]["FecAbrtaCaja"], QStringLiteral("07/03/2024"));
    // The close is booked on the opening day, 7 March, while FechaCie keeps the calendar day on
    // which it was made, the 8th.
    EXPECT_EQ(cab[0]["Fecha"], QStringLiteral("07/03/2024"));
    EXPECT_EQ(cab[0]["FechaCie"], QStringLiteral("08/03/2024"));
    EXPECT_EQ(cab[0]["Hora"], QStringLiteral("12:30:00"));
    EXPECT_EQ(cab[0]["Cliente"], QStringLiteral("3"));
    EXPECT_EQ(cab[0]["Boleta"], QStringLiteral("00000122"));
    EXPECT_EQ(cab[0]["Propina"], QStringLiteral("1200"));
    EXPECT_EQ(cab[0]["FolioApta"], QStringLiteral("41"));
    auto det = Filas(QStringLiteral("DetCierCmd"), QStringLiteral("Salon;Numero;NCierre;Codigo;Secuencia"),
                           {QStringLiteral("1"), QStringLiteral("05"), 2});
    ASSERT_EQ(det.size(), 2u);
    // The index sorts by Codigo before Secuencia, so ZBEB comes first although it was ordered
    // last.
    EXPECT_EQ(det[0].at("Codigo"), QStringLiteral("ZBEB"));
    EXPECT_EQ(det[1].at("Codigo"), QStringLiteral("ZPIZZA"));
    EXPECT_EQ(det[1].at("Cantidad"), QStringLiteral("2"));
    EXPECT_EQ(Filas(QStringLiteral("Mesas"), QStringLiteral("Salon;Codigo"),
                    {QStringLiteral("1"), QStringLiteral("05")})[0]["Cajero"],
              QStringLiteral("3"));

    // The next close of the table is 3; one without charge stores "0" amounts
    // and keeps the tip and the lines.
    EXPECT_EQ(GrabaCierreMesa(CajaActual, {}, QStringLiteral("12"), Dt1->TComanda, 500, true), 3);
    // GrabaCierreMesa leaves the order in Comanda, so this second close finds the same lines and
    // copies the two products again. Emptying the order is a separate step, done with
    // BorraComandaMesa.
    cab = Filas(QStringLiteral("CierCmd"), QStringLiteral("Salon;Numero;NCierre"),
                {QStringLiteral("1"), QStringLiteral("05"), 3});
    ASSERT_EQ(cab.size(), 1u);
    for (const char* c : {"Descto", "DesctoPesos", "TotNeto", "Total"})
        EXPECT_EQ(cab[0][QLatin1String(c)], QStringLiteral("0")) << c;
    EXPECT_EQ(cab[0]["FPago"], QStringLiteral("12:0:"));
    EXPECT_EQ(cab[0]["Propina"], QStringLiteral("500"));
    EXPECT_EQ(Filas(QStringLiteral("DetCierCmd"), QStringLiteral("Salon;Numero;NCierre"),
                    {QStringLiteral("1"), QStringLiteral("05"), 3})
                  .size(),
              2u);

    // Removes the header and the lines of close 2. Close 3 of the same table stays, hence the
    // single header counted below.
    BorraCierreMesa(QStringLiteral("1"), QStringLiteral("05"), 2);
    EXPECT_TRUE(Filas(QStringLiteral("DetCierCmd"), QStringLiteral("Salon;Numero;NCierre"),
                      {QStringLiteral("1"), QStringLiteral("05"), 2})
                    .empty());
    EXPECT_EQ(Cuenta(QStringLiteral("CierCmd")), 1);
}

TEST_F(PruebaCierre, CierreSinLineasSeRechazaAntesDeEscribir)
{
    EXPECT_THROW(GrabaCierreMesa(CajaActual, QStringLiteral("1"), QStringLiteral("01"), Dt1->TComanda, 0, false),
                 ECierreVenta);
    // The cashier is still blank, so the refusal comes before the table row is updated and not
    // merely before the header is written. A caller can add lines and try again.
    EXPECT_EQ(Filas(QStringLiteral("Mesas"), QStringLiteral("Salon;Codigo"),
                    {QStringLiteral("1"), QStringLiteral("05")})[0]["Cajero"],
              QString());
    EXPECT_EQ(Cuenta(QStringLiteral("CierCmd")), 0);
}

TEST_F(PruebaCierre, UnaFallaEnMedioDelCierreNoDejaNada)
{
    Linea(QStringLiteral("ZPIZZA"), 1, QStringLiteral("2"), QStringLiteral("5000"));
    // The installed data may already contain documents, so the check is made against this count
    // and not against zero.
    const qint64 facturas = Cuenta(QStringLiteral("Facturas"));
    DebitoEfe = 10000;
    try {
        // Groups the writes of the whole sale. Unless Confirma is reached, everything written
        // since this point is undone when the object goes out of scope.
        TransaccionDatos cierre(PathDatos);
        ActualizaInvComanda(Dt1->TComanda);
        GrabaMovCaja(10000, 0);
        RegistraDocumento(QStringLiteral("BOL"), QStringLiteral("300"), 10000, QStringLiteral("0"), 10000);
        // Interrupts the sale once stock, register and document have been written. The exception
        // leaves the block before Confirma, so the transaction object is destroyed unconfirmed and
        // the handler runs on restored tables.
        throw std::runtime_error("corte de luz");
        GrabaCierreMesa(CajaActual, QStringLiteral("300"), QStringLiteral("01"), Dt1->TComanda, 0, false);
        cierre.Confirma();
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(Cuenta(QStringLiteral("Kardex")), 0);
    EXPECT_EQ(Stock(QStringLiteral("ZA")), 10000);
    EXPECT_EQ(Cuenta(QStringLiteral("Facturas")), facturas);
    EXPECT_EQ(Cuenta(QStringLiteral("CierCmd")), 0);
    auto caja = Filas(QStringLiteral("Caja"), QStringLiteral("Caja"), {QStringLiteral("3")});
    // Back to the opening figures: no cash, no sales for the day, and below them the receipt
    // counter at 500.
    EXPECT_EQ(NumeroTexto(caja[0].at("DebitoEfe"), 0), 0);
    EXPECT_EQ(NumeroTexto(caja[0].at("VentaDia"), 0), 0);
    EXPECT_EQ(Filas(QStringLiteral("PGenerales"), {})[0]["Boleta"], QStringLiteral("500"));

    // The same close without the failure is written whole.
    {
        TransaccionDatos cierre(PathDatos);
        ActualizaInvComanda(Dt1->TComanda);
        GrabaMovCaja(10000, 0);
        GrabaCierreMesa(CajaActual, QStringLiteral("00000300"), QStringLiteral("01:10000:"), Dt1->TComanda, 0, false);
        RegistraDocumento(QStringLiteral("BOL"), QStringLiteral("300"), 10000, QStringLiteral("0"), 10000);
        // The order is emptied after GrabaCierreMesa because the close copies its lines from there
        // and throws if it finds none. Confirma comes last so that this deletion is kept or undone
        // together with the rest.
        BorraComandaMesa(SalonActual, MesaActual);
        cierre.Confirma();
    }
    // Flour and the two sauce articles: one row for each, and none left over from the failed
    // attempt.
    EXPECT_EQ(Cuenta(QStringLiteral("Kardex")), 3);
    EXPECT_EQ(Cuenta(QStringLiteral("CierCmd")), 1);
    EXPECT_EQ(Cuenta(QStringLiteral("Facturas")), facturas + 1);
    EXPECT_TRUE(Filas(QStringLiteral("Comanda"), QStringLiteral("Salon;Numero"), {SalonActual, MesaActual}).empty());
}

// ---- Direct sale, delivery, cancellations, history ---------------------------

class PruebaCierreVenta : public PruebaCierre {
protected:
    // The base fixture goes first, then a temporary table for the lines of the sale is generated
    // and opened. It stays open for the whole test because Agrega and the close functions work on
    // this same object.
    void SetUp() override
    {
        PruebaCierre::SetUp();
        lineas_.DatabaseName = PathTemporal;
        lineas_.TableName = GeneraTempPlato(QStringLiteral("TempPlato"), PathTemporal);
        lineas_.Open();
    }
    void TearDown() override
    {
        // Closed before the base fixture takes down the environment the table was created in.
        lineas_.Close();
        PruebaCierre::TearDown();
    }
    void Agrega(const QString& codigo, qint64 secuencia, const QString& cantidad, const QString& total,
                const QString& tipoMsg = QStringLiteral("0"))
    {
        lineas_.Insert();
        lineas_.FieldByName(QStringLiteral("Loaded")) = QStringLiteral("2");
        lineas_.FieldByName(QStringLiteral("Menu")) = QStringLiteral("2");
        lineas_.FieldByName(QStringLiteral("Codigo")) = codigo;
        // A code that begins with G carries a two-letter prefix, which is dropped here: GRZPIZZA
        // becomes ZPIZZA. Other codes are kept whole.
        lineas_.FieldByName(QStringLiteral("CodOriginal")) = codigo.mid(codigo.startsWith(u'G') ? 2 : 0);
        lineas_.FieldByName(QStringLiteral("Secuencia")) = secuencia;
        lineas_.FieldByName(QStringLiteral("Cantidad")) = cantidad;
        lineas_.FieldByName(QStringLiteral("Total")) = total;
        lineas_.FieldByName(QStringLiteral("Descrip")) = codigo;
        lineas_.FieldByName(QStringLiteral("Tipo_MSG")) = tipoMsg;
        lineas_.Post();
    }
    TTable lineas_;
};

TEST_F(PruebaCierreVenta, VentaDirectaRepetidaTomaMesYDiaDelante)
{
    // For a direct sale the amount passed is the one before the discount: 5000 less 500 is charged
    // as 4500. A customer handing over 10000 therefore gets 5500 back, the pair given as the last
    // argument.
    Agrega(QStringLiteral("GRZPIZZA"), 1, QStringLiteral("1"), QStringLiteral("5000"));
    Agrega(QStringLiteral("**c/2"), 2, QString(), QString(), QStringLiteral("1"));
    EXPECT_EQ(GrabaCierreVtaDirecta(QStringLiteral("00000012"), QStringLiteral("5000"), 500, QStringLiteral("01"),
                                    QStringLiteral("123"), lineas_, {10000, 5500}),
              QStringLiteral("00000012"));
    // The folio is already used on this day, so the sale is stored with month and day in front,
    // without zeros: 3, 7 and 00000012. The returned folio is the one to use for later lookups,
    // since it can differ from the one requested.
    EXPECT_EQ(GrabaCierreVtaDirecta(QStringLiteral("00000012"), QStringLiteral("5000"), 0, QStringLiteral("01"),
                                    QStringLiteral("124"), lineas_),
              QStringLiteral("3700000012"));
    auto cab = Filas(QStringLiteral("CierCmdVtaD"), QStringLiteral("Folio;Fecha"), {QStringLiteral("00000012")});
    ASSERT_EQ(cab.size(), 1u);
    EXPECT_EQ(cab[0].at("TotNeto"), QStringLiteral("5000"));
    EXPECT_EQ(cab[0].at("Total"), QStringLiteral("4500"));
    EXPECT_EQ(cab[0].at("FPago"), QStringLiteral("01:4500:"));
    EXPECT_EQ(cab[0].at("Pagado"), QStringLiteral("4500"));
    EXPECT_EQ(cab[0].at("Entregado"), QStringLiteral("10000"));
    EXPECT_EQ(cab[0].at("Vuelto"), QStringLiteral("5500"));
    EXPECT_EQ(cab[0].at("Dia"), QStringLiteral("7"));
    // The reprint reads what the ticket printed; the second sale stored none.
    const auto pago = LeePagoCierre(QStringLiteral("1"), {}, {}, 0, QStringLiteral("00000012"), QDate(2024, 3, 7));
    ASSERT_TRUE(pago);
    EXPECT_EQ(pago->textoPago, QStringLiteral("01:4500:"));
    EXPECT_EQ(pago->entrega.entregado, 10000);
    EXPECT_EQ(pago->entrega.vuelto, 5500);
    const auto otra = LeePagoCierre(QStringLiteral("1"), {}, {}, 0, QStringLiteral("3700000012"), QDate(2024, 3, 7));
    ASSERT_TRUE(otra);
    // With no amounts handed over on record, the payment counts as exact: 5000 paid for a total of
    // 5000, and no change.
    EXPECT_EQ(otra->entrega.entregado, 5000);
    EXPECT_EQ(otra->entrega.vuelto, 0);
    // The folio and date exist, but not under this first argument, so the result is empty. Test it
    // before reading from it.
    EXPECT_FALSE(LeePagoCierre(QStringLiteral("2"), {}, {}, 0, QStringLiteral("00000012"), QDate(2024, 3, 7)));
    // Unlike the close of a table, a direct sale keeps the comment line. The product is stored
    // without its size prefix, as ZPIZZA.
    auto det = Filas(QStringLiteral("DetCierCmdVtaD"), QStringLiteral("Folio;Fecha;Codigo;Secuencia"),
                           {QStringLiteral("00000012")});
    ASSERT_EQ(det.size(), 2u);   // the comment is copied with the product
    EXPECT_EQ(det[0].at("Codigo"), QStringLiteral("**c/2"));
    EXPECT_EQ(det[1].at("Codigo"), QStringLiteral("ZPIZZA"));
    // A prefixed folio that is taken too stops the close.
    EXPECT_THROW(GrabaCierreVtaDirecta(QStringLiteral("00000012"), QStringLiteral("1"), 0, QStringLiteral("01"),
                                       QStringLiteral("125"), lineas_),
                 EDatabaseError);
    // Header and lines are both removed for this folio. The date is passed as text, day first, and
    // is the opening day the sale was booked on.
    BorraCierreVtaDirecta(QStringLiteral("00000012"), QStringLiteral("07/03/2024"));
    EXPECT_TRUE(Filas(QStringLiteral("DetCierCmdVtaD"), QStringLiteral("Folio"), {QStringLiteral("00000012")}).empty());
    EXPECT_TRUE(Filas(QStringLiteral("CierCmdVtaD"), QStringLiteral("Folio"), {QStringLiteral("00000012")}).empty());
}

TEST_F(PruebaCierreVenta, SegundoCierreDeDeliverySumaCadaMonto)
{
    Agrega(QStringLiteral("ZBEB"), 1, QStringLiteral("1"), QStringLiteral("1500"));
    Agrega(QStringLiteral("ZPIZZA"), 2, QStringLiteral("1"), QStringLiteral("5000"));
    // For a delivery the amount passed is already net of the discount, unlike the direct sale:
    // 6000 charged plus 500 off make 6500 before discount. From 10000 handed over, 4000 go back.
    GrabaCierreDelivery(QStringLiteral("00000031"), QStringLiteral("6000"), QStringLiteral("200"), 500,
                        QStringLiteral("01:6000:"), lineas_, {10000, 4000});
    // Part of it on a card: nothing is handed back, whatever the screen passed.
    GrabaCierreDelivery(QStringLiteral("00000031"), QStringLiteral("1500"), QStringLiteral("201"), 100,
                        QStringLiteral("03:1000:01:500:"), lineas_, {1500, 300});
    auto cab = Filas(QStringLiteral("CierCmdDlvry"), QStringLiteral("Folio;Fecha"), {QStringLiteral("00000031")});
    ASSERT_EQ(cab.size(), 1u);
    // Both closes share one header and each column adds up: 6000 + 1500 = 7500 charged, 6500 +
    // 1600 = 8100 before discount, and 500 + 100 = 600 off.
    EXPECT_EQ(cab[0].at("Total"), QStringLiteral("7500"));
    EXPECT_EQ(cab[0].at("TotNeto"), QStringLiteral("8100"));
    EXPECT_EQ(cab[0].at("DesctoPesos"), QStringLiteral("600"));
    EXPECT_EQ(cab[0].at("Pagado"), QStringLiteral("7500"));
    // The payments are merged by code: cash 6000 + 500 = 6500, and 1000 under 03. Of the amounts
    // handed over, 10000 + 1500 = 11500 are kept, but the change stays at 4000 because the 300 of
    // the second close is dropped.
    EXPECT_EQ(cab[0].at("FPago"), QStringLiteral("01:6500:03:1000:"));
    EXPECT_EQ(cab[0].at("Entregado"), QStringLiteral("11500"));
    EXPECT_EQ(cab[0].at("Vuelto"), QStringLiteral("4000"));
    // The second close's lines of the same products take the next numbers.
    auto det = Filas(QStringLiteral("DetCierCmdDlvry"), QStringLiteral("Folio;Fecha;Codigo;Secuencia"),
                           {QStringLiteral("00000031")});
    ASSERT_EQ(det.size(), 4u);
    // Numbering goes on within each product, not across the folio: ZBEB had 1 and gets 2, ZPIZZA
    // had 2 and gets 3. Without it the second close would repeat the keys of the first.
    EXPECT_EQ(det[0].at("Codigo") + det[0].at("Secuencia"), QStringLiteral("ZBEB1"));
    EXPECT_EQ(det[1].at("Codigo") + det[1].at("Secuencia"), QStringLiteral("ZBEB2"));
    EXPECT_EQ(det[2].at("Codigo") + det[2].at("Secuencia"), QStringLiteral("ZPIZZA2"));
    EXPECT_EQ(det[3].at("Codigo") + det[3].at("Secuencia"), QStringLiteral("ZPIZZA3"));
}

// What a reprint prints as paid and as change, from what the sale stored.
TEST(PagoDeCierre, LoEntregadoYElVueltoDeLoQueLaVentaGuardo)
{
    // Each row gives what a sale stored, then the expected text, amount paid and change. Stored
    // amounts are used when present, as in 20000 and 8200. When both are 0 they come from the
    // text: 01:20000: against 11800 leaves 8200. A bare code counts as exact payment. A stored
    // change of 35 on a payment under 04 is discarded, since no cash was involved.
    const struct {
        const char* caso;
        const char* fPago;
        double total, propina, entregado, vuelto;
        const char* texto;
        double pagado, devuelto;
    } casos[] = {
        {"efectivo guardado", "01:11800:02:0:03:0:04:0:", 11800, 0, 20000, 8200, "01:11800:02:0:03:0:04:0:", 20000,
         8200},
        {"debito no da vuelto", "01:0:02:0:03:0:04:9900:", 9900, 0, 9900, 35, "01:0:02:0:03:0:04:9900:", 9900, 0},
        {"efectivo entregado en el texto", "01:20000:", 11800, 0, 0, 0, "01:20000:", 20000, 8200},
        {"efectivo justo", "01", 5000, 0, 0, 0, "01:5000:", 5000, 0},
        {"mesa mitad efectivo mitad tarjeta con propina", "01:7000:03:7700:", 13400, 1300, 0, 0,
         "01:7000:03:7700:", 14700, 0},
        {"efectivo con propina", "01:15000:", 13400, 1300, 0, 0, "01:15000:", 15000, 300},
        {"sin cobro", "12", 0, 0, 0, 0, "12:0:", 0, 0},
    };
    // The tip counts as part of what is owed. For 13400 plus 1300, a payment of 7000 and 7700 adds
    // up to 14700 and leaves no change, while 15000 in cash leaves 300. Ignoring the tip would
    // report 1300 and 1600.
    for (const auto& c : casos) {
        const PagoCierre p = PagoDeCierre(QString::fromLatin1(c.fPago), c.total, c.propina, c.entregado, c.vuelto);
        EXPECT_EQ(p.textoPago, QString::fromLatin1(c.texto)) << c.caso;
        EXPECT_EQ(p.entrega.entregado, c.pagado) << c.caso;
        EXPECT_EQ(p.entrega.vuelto, c.devuelto) << c.caso;
    }
}

TEST_F(PruebaCierreVenta, AnulacionesEHistorialDeDelivery)
{
    GrabaComandaElim(QStringLiteral("1"), QStringLiteral("05"), 2, QStringLiteral("3"), QStringLiteral("07/03/2024"),
                     QStringLiteral("3"), QStringLiteral("11200"), QStringLiteral("ADMINISTRADOR"));
    GrabaComandaElim(QStringLiteral("1"), QStringLiteral("06"), 2, QStringLiteral("3"), QStringLiteral("07/03/2024"),
                     QStringLiteral("3"), QStringLiteral("900"), QStringLiteral("JEFE"));
    auto elim = Filas(QStringLiteral("ComandaElim"), QStringLiteral("Secuencia"));
    // Cancellations are numbered one after another across tables: the one for table 06 follows the
    // one for 05 and gets 2.
    ASSERT_EQ(elim.size(), 2u);
    EXPECT_EQ(elim[1].at("Secuencia"), QStringLiteral("2"));
    EXPECT_EQ(elim[0].at("NomGarzon"), QString());
    EXPECT_EQ(elim[0].at("Administrador"), QStringLiteral("ADMINISTRADOR"));

    TTable det;
    // A throwaway table with text fields, described as name, type, length and decimals. Amounts
    // therefore reach GrabaDetCmdElim as text and it has to convert them itself.
    det.DatabaseName = PathTemporal;
    det.TableName = GeneraTabla({}, QStringLiteral("NADA"),
                                QStringLiteral("Salon:C:6:0:Numero:C:6:0:nCierre:C:6:0:Codigo:C:60:0:"
                                               "Descrip:C:120:0:Cantidad:C:15:0:Total:C:15:0:"),
                                {}, {}, {}, PathTemporal, QStringLiteral("DB"));
    det.Open();
    // The repeated product is the point of this list: two lines that share room, table, close and
    // code must still end up as separate rows.
    for (const char* codigo : {"ZPIZZA", "ZBEB", "ZPIZZA"}) {
        det.Insert();
        det.FieldByName(QStringLiteral("Salon")) = QStringLiteral("1");
        det.FieldByName(QStringLiteral("Numero")) = QStringLiteral("05");
        det.FieldByName(QStringLiteral("nCierre")) = QStringLiteral("2");
        det.FieldByName(QStringLiteral("Codigo")) = QString::fromLatin1(codigo);
        det.FieldByName(QStringLiteral("Total")) = QStringLiteral("5000,7");
        det.Post();
    }
    GrabaDetCmdElim(det);
    auto lineas = Filas(QStringLiteral("DetCmdElim"), QStringLiteral("Salon;Numero;NCierre;Codigo;Secuencia"));
    ASSERT_EQ(lineas.size(), 3u);
    // Secuencia tells apart lines of one product and is not unique in the order: ZBEB and ZPIZZA
    // both have a 2. Use it together with Codigo.
    EXPECT_EQ(lineas[0].at("Codigo") + lineas[0].at("Secuencia"), QStringLiteral("ZBEB2"));
    EXPECT_EQ(lineas[1].at("Codigo") + lineas[1].at("Secuencia"), QStringLiteral("ZPIZZA1"));
    EXPECT_EQ(lineas[2].at("Codigo") + lineas[2].at("Secuencia"), QStringLiteral("ZPIZZA2"));
    // The fraction is cut off, not rounded: 5000,7 is stored as 5000.
    EXPECT_EQ(lineas[0].at("Total"), QStringLiteral("5000"));

    // A customer without history gives 0, and each delivery saved adds one, so the first is 1 and
    // the second 2.
    EXPECT_EQ(UltimoCierreCliente(QStringLiteral("221234567")), 0);
    Agrega(QStringLiteral("ZBEB"), 1, QStringLiteral("1"), QStringLiteral("1500"));
    Agrega(QStringLiteral("ZPIZZA"), 2, QStringLiteral("1"), QStringLiteral("5000"));
    GrabaHistDelivery(QStringLiteral("221234567"), lineas_);
    EXPECT_EQ(UltimoCierreCliente(QStringLiteral("221234567")), 1);
    GrabaHistDelivery(QStringLiteral("221234567"), lineas_);
    EXPECT_EQ(UltimoCierreCliente(QStringLiteral("221234567")), 2);
    // Customer and number together select the second delivery. It holds its own two lines, so
    // saving again adds a set and does not replace the earlier one.
    auto hist =
        Filas(QStringLiteral("HistDelvry"), QStringLiteral("CodClie;NCierre;Secuencia"), {QStringLiteral("221234567"), 2});
    ASSERT_EQ(hist.size(), 2u);
    EXPECT_EQ(hist[1].at("Secuencia"), QStringLiteral("2"));
    // The history is dated with the calendar day, 8 March, and not with the opening day that the
    // closes use.
    EXPECT_EQ(hist[1].at("Fecha"), QStringLiteral("08/03/2024"));
}

}  // namespace
