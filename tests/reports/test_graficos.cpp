// The sales charts: each chart's bars, lines or slices (labels, values,
// colours) against the sums of the fixture's rows, the seasonal selector, the
// routes from the selectors, printing and the PNG pictures. The pictures are
// left in graficos_png/ under the folder the tests run in, for a person to
// look at.
#include "cash/comandoscaja.h"
#include "core/comandos.h"
#include "core/comandosmenu.h"
#include "core/globales.h"
#include "core/tablas.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "platform/table.h"
#include "reports/comandosinformes.h"
#include "reports/graficoshorario.h"
#include "reports/graficosranking.h"
#include "reports/tfgrfestvtarubro.h"
#include "reports/tfseleccionfechas.h"
#include "reports/tfselecfamirubro.h"
#include "reports/tfselecvendedor.h"
#include "reports/tfselfamrubart.h"
#include "support/entorno.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QValueAxis>
#include <map>

namespace {

using FilaGrafico = std::map<QString, QVariant>;

// A bar or slice as the chart shows it.
struct Punto {
    // The text beside the bar or slice: an axis category for bars, a legend name for pies. The
    // percentage drawn on a slice is a separate text and is not kept here.
    QString etiqueta;
    double valor;
    QColor color;
    // Values are compared exactly, with no tolerance. That works because the charts show whole
    // numbers, so 1999,99 must already have been cut before it gets here.
    bool operator==(const Punto& o) const { return etiqueta == o.etiqueta && valor == o.valor && color == o.color; }
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the same namespace
// as Punto. With it, a failed comparison prints label, value and colour instead of raw bytes.
void PrintTo(const Punto& p, std::ostream* os)
{
    *os << "{" << p.etiqueta.toStdString() << ", " << p.valor << ", " << p.color.name().toStdString() << "}";
}

// The expected lists below use these colours by rank, not by article or category. The category
// pies start red, blue, maroon, while the product, customer and rotation pies start maroon, red.
const QColor kRojo(255, 0, 0), kAzul(0, 0, 255), kMarron(128, 0, 0), kAmarillo(255, 255, 0), kLima(0, 255, 0),
    kMarino(0, 0, 128), kTeal(0, 128, 128), kVerde(0, 128, 0), kAgua(0, 255, 255), kFucsia(255, 0, 255);

// Joins two parallel lists by position: the axis categories give the labels and the bar set gives
// the values. Every point carries the one colour of the whole set.
QVector<Punto> Barras(GraficoHorario& g)
{
    QVector<Punto> r;
    // A later value(i) past the end of this list yields an empty string, so an axis with too few
    // categories shows up as a wrong label and not as a crash.
    const QStringList etiquetas = g.EjeX->categories();
    for (int i = 0; i < g.Barras->count(); ++i)
        r.append({etiquetas.value(i), g.Barras->at(i), g.Barras->color()});
    return r;
}

// Pairs the legend names with the slices by position, so the result keeps the order in which the
// chart ranks them. A slice without a legend name comes out with an empty label.
QVector<Punto> Porciones(GraficoPie& g)
{
    QVector<Punto> r;
    const QStringList nombres = NombresLeyenda(g.Chart1, g.Serie);
    const auto slices = g.Serie->slices();
    for (int i = 0; i < slices.size(); ++i)
        r.append({nombres.value(i), slices[i]->value(), slices[i]->color()});
    return r;
}

// Makes the folder on demand; mkpath also succeeds when the folder is already there, so each
// caller can ask for it without checking first.
QString CarpetaPng()
{
    const QString carpeta = QDir::currentPath() + QStringLiteral("/graficos_png");
    QDir().mkpath(carpeta);
    return carpeta;
}

// Saves the chart as a picture and checks it was drawn.
void GuardaPng(TFGrafico& g, const QString& nombre)
{
    // A failed ASSERT leaves only this function, and the calling test goes on. An unreadable
    // picture loads as a null QImage of 0 x 0, so the two size checks catch that case too.
    const QString ruta = CarpetaPng() + u'/' + nombre + QStringLiteral(".png");
    ASSERT_TRUE(g.GuardaPng(ruta)) << ruta.toStdString();
    QImage img(ruta);
    EXPECT_GT(img.width(), 600) << ruta.toStdString();
    EXPECT_GT(img.height(), 400) << ruta.toStdString();
}

// Base of the chart tests. A test first adds its rows, then sets the global ParametroN texts, and
// only then builds the form, because the chart is already filled when the constructor returns.
// Changing a parameter afterwards does not alter a chart that is already built.
class Graficos : public PruebaInstalada {
protected:
    void SetUp() override
    {
        // Set before the base SetUp runs, so that the base already sees the value. The commands
        // are registered last, once the base is set up.
        demo_ = false;
        PruebaInstalada::SetUp();
        RegistraComandosInformes();
    }
    // Opens the table anew for each row, inserts, fills the fields by name and posts. The helpers
    // below all write through here.
    void Agrega(const QString& tabla, const FilaGrafico& campos)
    {
        TTable t;
        t.DatabaseName = PathDatos;
        t.TableName = tabla;
        t.Open();
        t.Insert();
        // A std::map walks its keys in alphabetical order, so the fields are not set in the order
        // the caller wrote them. Nothing may depend on that order.
        for (const auto& [campo, valor] : campos)
            t.FieldByName(campo).SetValue(valor);
        t.Post();
    }
    // A closed sale's header in one of the three tables.
    void Venta(const QString& tabla, const QDate& fecha, const char* hora, const char* total)
    {
        // CierCmd identifies a sale by Salon, Numero and NCierre, the other two tables by Folio.
        // The growing counter keeps the keys distinct even for sales of the same day and hour.
        // Totals are passed as text with a decimal comma.
        if (tabla == QLatin1String("CierCmd"))
            Agrega(tabla, {{"Salon", "1"}, {"Numero", "01"}, {"NCierre", ++n_}, {"Fecha", fecha}, {"Hora", hora},
                           {"Total", total}});
        else
            Agrega(tabla, {{"Folio", QString::number(++n_)}, {"Fecha", fecha}, {"Hora", hora}, {"Total", total}});
    }
    // A closed sale's line in one of the three line tables.
    void Linea(const QString& tabla, const QDate& fecha, const char* codigo, const char* cantidad, const char* total,
               const char* descrip = "", const char* local = "")
    {
        // Secuencia can stay at 1 because each line gets a document number of its own from the
        // counter, so two lines never share a document.
        FilaGrafico f{{"Fecha", fecha},        {"Codigo", codigo}, {"Secuencia", 1},     {"Cantidad", cantidad},
                      {"Total", total},        {"Descrip", descrip}, {"LocalVta", local}};
        // The same split of keys as for the headers: Salon, Numero and NCierre for DetCierCmd, a
        // Folio for the other two tables.
        if (tabla == QLatin1String("DetCierCmd")) {
            f["Salon"] = "1";
            f["Numero"] = "01";
            f["NCierre"] = ++n_;
        } else {
            f["Folio"] = QString::number(++n_);
        }
        Agrega(tabla, f);
    }
    // Stores only the codes of the category and the family. Their names come from separate Rubros
    // and Familias rows, which a test has to add itself if it expects a name in the legend.
    void Producto(const char* codigo, const char* rubro, const char* familia = "", const char* nombre = "")
    {
        Agrega("ICompuesto", {{"Codigo", codigo}, {"Tipo", "P"}, {"Rubro", rubro}, {"Familia", familia},
                              {"Nombre", nombre}});
    }
    // The defaults describe a document that counts: an empty Estado and ClienProve "CLI". Tests
    // pass "A" or "PRO" to get one that must be left out.
    void Documento(const char* tipo, const char* rut, const char* codAux, const QDate& fecha, double neto,
                   const char* vendedor, const char* estado = "", const char* clienProve = "CLI")
    {
        Agrega("Facturas", {{"TipoDoc", tipo}, {"Rut", rut}, {"CodAux", codAux}, {"Numero", QString::number(++n_)},
                            {"FechaEmi", fecha}, {"Neto", neto}, {"Vendedor", vendedor}, {"Estado", estado},
                            {"ClienProve", clienProve}});
    }
    // Precio2 is twice Precio1, so valuing stock at the wrong price shows: 10 units at 100 must
    // give 1000, not 2000.
    void Articulo(const char* codigo, const char* nombre, double existencia, double precio1, const char* rubro = "R1")
    {
        Agrega("Inventario", {{"Codigo", codigo}, {"Nombre", nombre}, {"ExistAct", existencia}, {"Precio1", precio1},
                              {"Precio2", precio1 * 2}, {"Rubro", rubro}});
    }
    // Every line hangs from the same customer but from a new document number. A negative quantity
    // with a negative net amount makes a return.
    void LineaDocumento(const QDate& fecha, const char* codigo, double cantidad, double neto, const char* descrip = "")
    {
        Agrega("DetFact", {{"TipoDoc", "FAC"}, {"Rut", "1"}, {"CodAux", "0"}, {"Numero", QString::number(++n_)},
                           {"Secuencia", 1}, {"FechaEmi", fecha}, {"Codigo", codigo}, {"Cantidad", cantidad},
                           {"Neto", neto}, {"Descrip", descrip}});
    }
    // Shared by the sales, lines and documents of one test. GoogleTest builds a new fixture object
    // for each test, so the numbers start again at 1.
    int n_ = 0;
};

// ---- weekday and hour --------------------------------------------------------

TEST_F(Graficos, VentasPorDiaDeLaSemanaDeLasTresVentas)
{
    // The three Friday sales, one per table, must add up to 3000: 1999 + 1000 + 1. Rounding
    // instead of cutting would give 3001.
    Venta("CierCmd", QDate(2024, 3, 8), "13:00", "1999,99");   // a Friday: the fraction is cut
    Venta("CierCmdVtaD", QDate(2024, 3, 8), "13:10", "1000");
    Venta("CierCmdDlvry", QDate(2024, 3, 8), "21:00", "1");
    Venta("CierCmd", QDate(2024, 3, 10), "20:00", "500");      // Sunday
    Venta("CierCmdVtaD", QDate(2024, 3, 5), "20:00", "250");   // Tuesday
    Venta("CierCmd", QDate(2024, 3, 11), "20:00", "7777");     // after the range
    Venta("CierCmdDlvry", QDate(2024, 3, 3), "20:00", "8888"); // before it
    // The dates travel as dd/mm/yyyy text. This range runs from a Monday to a Sunday and both ends
    // count; the sales of 3 and 11 March lie just outside it.
    Parametro1 = "04/03/2024";
    Parametro2 = "10/03/2024";
    TfGrapDia g(nullptr);
    EXPECT_EQ(g.windowTitle(), "fGrapDia");
    EXPECT_EQ(g.Chart1->title(), "Gráfico de Ventas x Dia");
    EXPECT_EQ(g.EjeX->titleText(), "Horario (dias semana)");
    EXPECT_EQ(g.EjeY->titleText(), "Ventas");
    EXPECT_EQ(g.EjeX->titleBrush().color(), QColor(Qt::blue));
    // The bars start on Sunday whatever day the range starts on, so the sale of 10 March, the last
    // day of the range, lands in the first bar.
    EXPECT_EQ(Barras(g), (QVector<Punto>{{"Dom", 500, kRojo},
                                        {"Lun", 0, kRojo},
                                        {"Mar", 250, kRojo},
                                        {"Mie", 0, kRojo},
                                        {"Jue", 0, kRojo},
                                        {"Vie", 3000, kRojo},
                                        {"Sab", 0, kRojo}}));
    // The temporary table holds a row for each weekday, including the days that sold nothing.
    EXPECT_EQ(g.Temporal()->tabla.RecordCount(), 7);
    GuardaPng(g, "ventas_por_dia");

    // A range without sales, and a first date after the last: seven bars of 0.
    for (const auto& [desde, hasta] : {std::pair{"01/01/2020", "07/01/2020"}, std::pair{"10/03/2024", "04/03/2024"}}) {
        // The second pair is the earlier range turned round. Its days do have sales, so bars of 0
        // show that the two dates are not swapped.
        Parametro1 = desde;
        Parametro2 = hasta;
        TfGrapDia vacio(nullptr);
        const QVector<Punto> b = Barras(vacio);
        ASSERT_EQ(b.size(), 7) << desde;
        EXPECT_EQ(b.front().etiqueta, "Dom");
        EXPECT_EQ(b.back().etiqueta, "Sab");
        for (const Punto& p : b)
            EXPECT_EQ(p.valor, 0) << desde << " " << p.etiqueta.toStdString();
    }
}

// Hours are given as HH:MM and as HH:MM:SS, and both must fall in the bar of their hour. A sale
// with an empty hour or with hour 24 is dropped and not added to some other bar.
TEST_F(Graficos, VentasPorHoraDelDia)
{
    Venta("CierCmd", QDate(2024, 3, 8), "00:30:00", "100");
    Venta("CierCmdVtaD", QDate(2024, 3, 8), "23:59:10", "200");
    Venta("CierCmdDlvry", QDate(2024, 3, 9), "23:00", "50");
    Venta("CierCmd", QDate(2024, 3, 9), "13:05", "1234,9");
    Venta("CierCmd", QDate(2024, 3, 9), "", "999");        // no hour
    Venta("CierCmd", QDate(2024, 3, 9), "24:10", "888");   // no such hour
    Venta("CierCmd", QDate(2024, 3, 10), "13:00", "777");  // after the range
    Parametro1 = "08/03/2024";
    Parametro2 = "09/03/2024";
    TFGrapHora g(nullptr);
    EXPECT_EQ(g.windowTitle(), "FGrapHora");
    EXPECT_EQ(g.Chart1->title(), "Gráfico de Ventas x Hora");
    EXPECT_EQ(g.EjeX->titleText(), "Horario (24 horas)");
    const QVector<Punto> b = Barras(g);
    // This has to be an ASSERT: the loop below indexes up to 23, and a shorter list would be read
    // out of bounds.
    ASSERT_EQ(b.size(), 24);
    for (int h = 0; h < 24; ++h) {
        EXPECT_EQ(b[h].etiqueta, QString::number(h));
        EXPECT_EQ(b[h].color, kRojo);
        // Hour 23 joins sales of two days and two tables, 200 + 50 = 250. Hour 13 shows 1234,9 cut
        // to 1234, without the 777 of the day after the range.
        const double esperado = h == 0 ? 100 : h == 13 ? 1234 : h == 23 ? 250 : 0;
        EXPECT_EQ(b[h].valor, esperado) << h;
    }
    GuardaPng(g, "ventas_por_hora");
}

// A date that is not a date: an error, and no chart.
TEST_F(Graficos, UnaFechaQueNoEsFechaNoMuestraElGrafico)
{
    // The charts are opened by class name through the command registry and not built directly,
    // since the point is that no form gets shown.
    for (const char* clase : {"TfGrapDia", "TFGrapHora", "TFGrfVtaRubro", "TFGrfProdMVentas", "TFGrfVtaClientes",
                              "TFGrfEstVtaRubro", "TFGrfCeroRotacion"}) {
        // Both records are cleared on each pass, so the one message and the empty list of forms
        // belong to this class alone.
        Mensajes::LimpiaGuion();
        Formas::LimpiaGuion();
        Parametro1 = "31/02/20x4";
        Parametro2 = "10/03/2024";
        // The rotation chart takes its period from Parametro11 and Parametro12, the others from
        // Parametro1 and Parametro2. The bad date goes into both pairs so that one loop serves
        // them all.
        Parametro11 = "no es fecha";
        Parametro12 = "10/03/2024";
        Parametro10 = "EstVtaNetas";
        Comandos::Ejecuta(clase);
        EXPECT_EQ(Mensajes::TextosMostrados().size(), 1) << clase;
        EXPECT_TRUE(Formas::FormasMostradas().isEmpty()) << clase;
    }
}

// ---- categories, families and products -------------------------------------

class GraficosRubros : public Graficos {
protected:
    // Builds sales whose order by amount is nearly the reverse of their order by quantity: product
    // k sells 20 - k units for k * 1000. A chart that ranked by the wrong column would give a
    // visibly different list.
    void SetUp() override
    {
        Graficos::SetUp();
        // Eleven categories; product 12 and product 122 in different ones.
        Producto("12", "R01", "F1");
        Producto("122", "R02", "F2");
        for (int k = 3; k <= 11; ++k) {
            const QByteArray codigo = QByteArray::number(k);
            // Pads the number to two digits, so k = 3 gives R03 and k = 11 gives R11, in line with
            // the R01 and R02 set above.
            const QByteArray rubro = "R" + QByteArray::number(k).rightJustified(2, '0');
            Producto(codigo.constData(), rubro.constData(), "F2");
            Agrega("Rubros", {{"Codigo", QString::fromLatin1(rubro)}, {"Nombre", "RUBRO " + QString::number(k)}});
            Linea("DetCierCmdDlvry", QDate(2024, 3, 2), codigo.constData(), QByteArray::number(20 - k).constData(),
                  QByteArray::number(k * 1000).constData());
        }
        Agrega("Rubros", {{"Codigo", "R01"}, {"Nombre", "CARNES"}});
        Agrega("Rubros", {{"Codigo", "R02"}, {"Nombre", "PESCADOS"}});
        Agrega("Familias", {{"Codigo", "F1"}, {"Nombre", "FONDOS"}});
        Agrega("Familias", {{"Codigo", "F2"}, {"Nombre", "OTROS"}});
        // CARNES gets 11500 + 500 = 12000 and 1 + 2 = 3 units. PESCADOS, with 1000 and 1 unit, is
        // last by both measures, so it is the one that a limit of ten leaves out.
        Linea("DetCierCmd", QDate(2024, 3, 1), "12", "1", "11500");
        Linea("DetCierCmdVtaD", QDate(2024, 3, 3), "12C/2 porciones", "2", "500");   // product 12, not 122
        Linea("DetCierCmd", QDate(2024, 3, 1), "122", "1", "1000");
        // This line joins those of product 5, whose category goes to 5000 + 50 = 5050 and to 15 +
        // 3 = 18 units.
        Linea("DetCierCmd", QDate(2024, 3, 1), "X5", "3", "50");        // letters: product 5
        // The amount is larger than all the others, so counting this line by mistake would put it
        // at the head of the chart. The next line works the same way for the date.
        Linea("DetCierCmd", QDate(2024, 3, 1), "999", "1", "99999");    // no such product
        Linea("DetCierCmd", QDate(2024, 3, 4), "3", "1", "99999");      // after the range
        Parametro1 = "01/03/2024";
        Parametro2 = "03/03/2024";
    }
};

TEST_F(GraficosRubros, DiezRubrosConMasVentasYCambiar)
{
    // Chooses what the form groups by; the same class also draws the families. It must be set
    // before the form is built.
    Parametro10 = "GraficaRubro";
    TFGrfVtaRubro g(nullptr);
    EXPECT_EQ(g.windowTitle(), "Estadisticas de Ventas x Rubro");
    EXPECT_EQ(g.St1->text(), "Ventas x Rubro");
    EXPECT_EQ(g.St2->text(), "Periodo desde: 01/03/2024 hasta: 03/03/2024");
    EXPECT_EQ(g.STSubTit->text(), "Montos de Ventas ($)");
    EXPECT_TRUE(g.Chart1->title().isEmpty());   // the title only prints
    // Ranked by amount, with PESCADOS (1000) cut off as the eleventh. The ten amounts add up to
    // 75050, so the first slice is 12000 / 75050, marked 16,0 %. Had the eleventh category stayed
    // in the total, it would be 15,8 %.
    const QVector<Punto> montos{{"CARNES", 12000, kRojo},   {"RUBRO 11", 11000, kAzul}, {"RUBRO 10", 10000, kMarron},
                                {"RUBRO 9", 9000, kAmarillo}, {"RUBRO 8", 8000, kLima},   {"RUBRO 7", 7000, kMarino},
                                {"RUBRO 6", 6000, kTeal},     {"RUBRO 5", 5050, kVerde},  {"RUBRO 4", 4000, kAgua},
                                {"RUBRO 3", 3000, kFucsia}};
    EXPECT_EQ(Porciones(g), montos);
    // Each slice's mark is its share of the pie.
    EXPECT_EQ(g.Serie->slices().front()->label(), QString("16,0 %"));
    GuardaPng(g, "rubros_montos");

    // The button switches between amounts and quantities and ranks again. RUBRO 5 goes to the
    // front with 18 units and CARNES falls to tenth with 3; the colours follow the new ranks and
    // do not stay with their category.
    g.BitCambia->click();
    EXPECT_EQ(g.STSubTit->text(), "Cantidad de productos");
    EXPECT_EQ(Porciones(g), (QVector<Punto>{{"RUBRO 5", 18, kRojo},   {"RUBRO 3", 17, kAzul},    {"RUBRO 4", 16, kMarron},
                                           {"RUBRO 6", 14, kAmarillo}, {"RUBRO 7", 13, kLima},    {"RUBRO 8", 12, kMarino},
                                           {"RUBRO 9", 11, kTeal},     {"RUBRO 10", 10, kVerde},  {"RUBRO 11", 9, kAgua},
                                           {"CARNES", 3, kFucsia}}));
    GuardaPng(g, "rubros_cantidades");
    // A second click must bring back the same list, order and colours included.
    g.BitCambia->click();
    EXPECT_EQ(g.STSubTit->text(), "Montos de Ventas ($)");
    EXPECT_EQ(Porciones(g), montos);
}

// Grouped by family, product 122 counts again: its category was eleventh, but its amount is part
// of F2.
TEST_F(GraficosRubros, FamiliasConMasVentas)
{
    Parametro10 = "GraficaFamilia";
    TFGrfVtaRubro g(nullptr);
    EXPECT_EQ(g.windowTitle(), "Estadisticas de Ventas x Familia");
    EXPECT_EQ(g.St1->text(), "Ventas x Familia");
    // F2: 3000 + ... + 11000 + 50 + 1000 (product 122).
    EXPECT_EQ(Porciones(g), (QVector<Punto>{{"OTROS", 64050, kRojo}, {"FONDOS", 12000, kAzul}}));
}

// There are no product rows here, so the names in the legend come from the Descrip of the sale
// lines.
TEST_F(Graficos, ProductosMasVendidosDeLasTresVentasYSuLocal)
{
    // P1 sells once in each table: 3000 + 1500 + 1500,7 is shown as 6000, and 2 + 1 + 1,5 units as
    // 4. Both are cut, not rounded.
    Linea("DetCierCmd", QDate(2024, 3, 1), "P1", "2", "3000", "LOMO", "1");
    Linea("DetCierCmdVtaD", QDate(2024, 3, 2), "P1", "1", "1500", "LOMO", "1");
    Linea("DetCierCmdDlvry", QDate(2024, 3, 2), "P1", "1,5", "1500,7", "LOMO", "1");
    Linea("DetCierCmd", QDate(2024, 3, 2), "P2", "1", "8000", "CENTOLLA", "2");
    Linea("DetCierCmd", QDate(2024, 3, 5), "P3", "9", "90000", "FUERA", "1");
    Parametro1 = "01/03/2024";
    Parametro2 = "02/03/2024";
    {
        TFGrfProdMVentas g(nullptr);
        EXPECT_EQ(g.windowTitle(), "Estadisticas de Ventas");
        EXPECT_EQ(g.St1->text(), "10 Productos mas Vendidos");
        EXPECT_EQ(Porciones(g), (QVector<Punto>{{"CENTOLLA", 8000, kMarron}, {"LOMO", 6000, kRojo}}));
        g.BitCambia->click();
        EXPECT_EQ(Porciones(g), (QVector<Punto>{{"LOMO", 4, kMarron}, {"CENTOLLA", 1, kRojo}}));
        GuardaPng(g, "productos_cantidades");
    }
    // Keeps only the lines whose LocalVta is 1, which drops CENTOLLA, sold in 2. LOMO then moves
    // up to the first colour.
    Parametro21 = "1";
    TFGrfProdMVentas local(nullptr);
    EXPECT_EQ(Porciones(local), (QVector<Punto>{{"LOMO", 6000, kMarron}}));
}

// ---- customers ----------------------------------------------------------------

TEST_F(Graficos, ClientesConMejorNivelDeCompras)
{
    // The first two customers share Codigo and differ only in CodAux, to see how their purchases
    // are joined. There is no row for 22222222, whose documents must all be left out.
    Agrega("Clientes", {{"Codigo", "11111111"}, {"CodAux", "0"}, {"Nombre", "ANA"}});
    Agrega("Clientes", {{"Codigo", "11111111"}, {"CodAux", "1"}, {"Nombre", "ANA SUCURSAL"}});
    Agrega("Clientes", {{"Codigo", "33333333"}, {"CodAux", "0"}, {"Nombre", "CARLA"}});
    const QDate d(2024, 3, 5);
    Documento("FAC", "11111111", "0", d, 1000, "7");
    Documento("AVT", "11111111", "1", d, 500.9, "7");
    Documento("BOL", "22222222", "0", d, 99999, "7");        // receipts never count
    Documento("FAC", "22222222", "0", d, 5000, "7", "A");    // annulled
    // The credit note is ignored altogether: CARLA must show 2000, neither 9000 nor -5000.
    Documento("NCR", "33333333", "0", d, 7000, "8");
    Documento("FAC", "33333333", "0", d, 2000, "8");
    Documento("FAC", "22222222", "0", d, 300, "7", "", "PRO");  // a purchase
    Documento("FAC", "33333333", "0", QDate(2024, 4, 1), 50000, "8");
    Parametro1 = "01/03/2024";
    Parametro2 = "31/03/2024";
    // With "AVT2" both FAC and AVT count, with "AVT" just the AVT, and with an empty text just the
    // FAC. Joined documents go by Rut: 1000 + 500.9 is shown as 1500 under the name of CodAux 1.
    // The last case keeps the documents of seller 7, so CARLA drops out.
    struct Caso {
        const char* alcance;
        const char* vendedor;
        QVector<Punto> esperado;
    } casos[] = {
        {"AVT2", "", {{"CARLA", 2000, kMarron}, {"ANA SUCURSAL", 1500, kRojo}}},
        {"", "", {{"CARLA", 2000, kMarron}, {"ANA", 1000, kRojo}}},
        {"AVT", "", {{"ANA SUCURSAL", 500, kMarron}}},
        {"AVT2", "7", {{"ANA SUCURSAL", 1500, kMarron}}},
    };
    for (const Caso& c : casos) {
        // Both parameters are global and set on every pass, so no case inherits the filter of the
        // one before.
        Parametro29 = c.alcance;
        Parametro4 = c.vendedor;
        TFGrfVtaClientes g(nullptr);
        EXPECT_EQ(Porciones(g), c.esperado) << c.alcance << "/" << c.vendedor;
        EXPECT_EQ(g.windowTitle(), "Estadisticas de Ventas x Clientes");
        EXPECT_TRUE(g.Chart1->title().contains("10 Clientes con mejor nivel de Compras"));
        EXPECT_TRUE(g.Chart1->title().contains("Periodo desde: 01/03/2024 hasta: 31/03/2024"));
        if (QString(c.alcance) == "AVT2" && QString(c.vendedor).isEmpty())
            GuardaPng(g, "clientes");
    }
}

// ---- seasonal sales -------------------------------------------------------------

class GraficosEstacionalidad : public Graficos {
protected:
    // Spreads sales over several years, with dates next to the edges: 31 December 2010 still
    // belongs to the year and 1 January 2011 does not. March 2010 adds two tables, 1000 + 500,5,
    // shown as 1500.
    void SetUp() override
    {
        Graficos::SetUp();
        Producto("P1", "R1", "F1", "LOMO");
        Producto("P2", "R2", "F1", "CENTOLLA");
        Agrega("Rubros", {{"Codigo", "R1"}, {"Nombre", "CARNES"}});
        Agrega("Rubros", {{"Codigo", "R2"}, {"Nombre", "MARISCOS"}});
        Linea("DetCierCmd", QDate(2010, 3, 5), "P1", "1", "1000");
        Linea("DetCierCmdVtaD", QDate(2010, 3, 20), "P1", "2", "500,5");
        Linea("DetCierCmdDlvry", QDate(2010, 12, 31), "P2", "1", "300");
        Linea("DetCierCmd", QDate(2009, 3, 1), "P1", "1", "700");
        Linea("DetCierCmdDlvry", QDate(2009, 7, 1), "P2", "1", "200");
        Linea("DetCierCmd", QDate(2008, 1, 15), "P1", "1", "400");
        Linea("DetCierCmd", QDate(2007, 5, 5), "P1", "1", "9999");   // never read
        Linea("DetCierCmd", QDate(2011, 1, 1), "P1", "1", "8888");   // the next year
        Linea("DetCierCmd", QDate(2010, 6, 1), "", "1", "5555");     // no code
        Linea("DetCierCmd", QDate(2010, 6, 1), "ZZ", "1", "4444");   // not a product
        // The chart takes the year from this date; the two comparisons are the years one and two
        // before it, 2009 and 2008.
        Parametro1 = "01/01/2010";
    }
    // Reads one of the three series as plain values: 1 is the bars of the chosen year, 2 and 3 are
    // the lines of the earlier years. Only the y of each point is taken, so a wrong x would not be
    // noticed here.
    static QVector<double> Meses(TFGrfEstVtaRubro& g, int serie)
    {
        QVector<double> r;
        if (serie == 1)
            for (int i = 0; i < g.Barras->count(); ++i)
                r << g.Barras->at(i);
        else
            for (const QPointF& p : (serie == 2 ? g.Series2 : g.Series3)->points())
                r << p.y();
        return r;
    }
    // Builds the expected year from the months that sold something. Months count from 1, so {3,
    // 1500} goes to index 2, and the rest stay at 0.
    static QVector<double> Mes(std::initializer_list<std::pair<int, double>> valores)
    {
        QVector<double> r(12, 0);
        for (const auto& [mes, v] : valores)
            r[mes - 1] = v;
        return r;
    }
};

TEST_F(GraficosEstacionalidad, VentasNetasDeUnAnoConsusDosComparaciones)
{
    Parametro10 = "EstVtaNetas";
    // "1" turns on the comparison with the year before, and Parametro3 does the same for two years
    // before.
    Parametro2 = "1";
    Parametro3 = "1";
    TFGrfEstVtaRubro g(nullptr);
    EXPECT_EQ(g.windowTitle(), "Estacionalidad de la Venta Neta");
    EXPECT_EQ(g.St1->text(), "Ventas Netas");
    EXPECT_EQ(g.St2->text(), "Periodo: Año 2010 / 2009 / 2008");
    EXPECT_EQ(g.EjeX->categories(), (QStringList{"Ene", "Feb", "Mar", "Abr", "May", "Jun", "Jul", "Ago", "Sep", "Oct",
                                                 "Nov", "Dic"}));
    // All twelve months must be there, those without sales as 0, so that the lines match the bars
    // month by month.
    EXPECT_EQ(Meses(g, 1), Mes({{3, 1500}, {12, 300}}));
    EXPECT_EQ(Meses(g, 2), Mes({{3, 700}, {7, 200}}));
    EXPECT_EQ(Meses(g, 3), Mes({{1, 400}}));
    EXPECT_EQ(g.Barras->label(), "Año   2010");
    EXPECT_EQ(g.Series2->name(), "Año   2009");
    EXPECT_EQ(g.Series3->name(), "Año   2008");
    EXPECT_EQ(g.Barras->color(), kRojo);
    EXPECT_EQ(g.Series2->color(), kAzul);
    EXPECT_EQ(g.Series3->color(), kVerde);
    EXPECT_TRUE(g.Series2->isVisible());
    EXPECT_TRUE(g.Series3->isVisible());
    EXPECT_EQ(g.LbAno[0]->text(), "Ventas  Año 2010");
    EXPECT_EQ(g.LbAno[1]->text(), "Ventas  Año 2009");
    EXPECT_EQ(g.LbAno[2]->text(), "Ventas  Año 2008");
    // The totals add the months, 1500 + 300 for 2010, and are written with a dot for the
    // thousands.
    EXPECT_EQ(g.LbTotal[0]->text(), "1.800");
    EXPECT_EQ(g.LbTotal[1]->text(), "900");
    EXPECT_EQ(g.LbTotal[2]->text(), "400");
    GuardaPng(g, "estacionalidad_netas");
}

// With the first comparison off, 2008 keeps the third series, label and total; it does not move up
// into the empty second place.
TEST_F(GraficosEstacionalidad, SoloLaSegundaComparacion)
{
    Parametro10 = "EstVtaNetas";
    Parametro2 = "0";
    Parametro3 = "1";
    TFGrfEstVtaRubro g(nullptr);
    EXPECT_EQ(g.St2->text(), "Periodo: Año 2010 / 2008");
    // The visibility of a chart series is a property of its own and does not depend on the form
    // being on screen.
    EXPECT_FALSE(g.Series2->isVisible());
    EXPECT_TRUE(g.Series3->isVisible());
    EXPECT_EQ(Meses(g, 3), Mes({{1, 400}}));
    EXPECT_EQ(g.LbAno[1]->text(), "Ventas  Año ");
    EXPECT_EQ(g.LbTotal[1]->text(), "0");
    EXPECT_EQ(g.LbTotal[2]->text(), "400");
}

TEST_F(GraficosEstacionalidad, UnRubroUnaFamiliaYUnArticulo)
{
    // P1 belongs to R1 and P2 to R2, and both to F1. So R2 shows only the sales of P2, F1 shows
    // both products, and P1 leaves out the 300 of December.
    struct Caso {
        const char* clave;
        const char* codigo;
        const char* caption;
        QVector<double> ano, anterior;
        const char* total;
    } casos[] = {
        {"EstVtaRubro", "R2", "Estacionalidad de la Venta x Rubro", Mes({{12, 300}}), Mes({{7, 200}}), "300"},
        {"EstVtaFamilia", "F1", "Estacionalidad de la Venta x Familia", Mes({{3, 1500}, {12, 300}}),
         Mes({{3, 700}, {7, 200}}), "1.800"},
        {"EstVtaArticul", "P1", "Estacionalidad de la Venta x Articulo", Mes({{3, 1500}}), Mes({{3, 700}}), "1.500"},
    };
    for (const Caso& c : casos) {
        Parametro10 = c.clave;
        Parametro4 = c.codigo;
        Parametro2 = "1";
        // With the second comparison off, the 400 of January 2008 must not reach the third total,
        // even for P1, which sold it.
        Parametro3 = "0";
        TFGrfEstVtaRubro g(nullptr);
        EXPECT_EQ(g.windowTitle(), c.caption);
        EXPECT_EQ(Meses(g, 1), c.ano) << c.clave;
        EXPECT_EQ(Meses(g, 2), c.anterior) << c.clave;
        EXPECT_FALSE(g.Series3->isVisible());
        EXPECT_EQ(g.LbTotal[0]->text(), c.total);
        EXPECT_EQ(g.LbTotal[2]->text(), "0");
        EXPECT_EQ(g.St2->text(), "Periodo: Año 2010 / 2009");
    }
    // A category without sales keeps empty series, and with no comparison
    // only its own year shows.
    Parametro10 = "EstVtaRubro";
    // No product has this category. Parametro3 is still "0" from the last pass of the loop, so
    // both comparisons are off.
    Parametro4 = "R9";
    Parametro2 = "0";
    TFGrfEstVtaRubro vacio(nullptr);
    EXPECT_EQ(vacio.Barras->count(), 0);
    EXPECT_EQ(vacio.Series2->count(), 0);
    EXPECT_EQ(vacio.Series3->count(), 0);
    EXPECT_EQ(vacio.LbTotal[0]->text(), "0");
    EXPECT_EQ(vacio.St2->text(), "Periodo: Año 2010");
    // A widget's isHidden tells whether it was hidden on purpose. isVisible would not do here,
    // since it is false for any child of a window that is not shown.
    EXPECT_TRUE(vacio.LbAno[1]->isHidden());
    EXPECT_TRUE(vacio.LbTotal[2]->isHidden());
}

TEST_F(GraficosEstacionalidad, SelectorDeEstacionalidad)
{
    Agrega("Familias", {{"Codigo", "F1"}, {"Nombre", "FONDOS"}});
    QStringList abiertos;
    // Stays registered through the whole test and notes the period of each chart the selector
    // opens, so abiertos tells both that a chart opened and which years it was given.
    Formas::Guion<TFGrfEstVtaRubro>([&](TFGrfEstVtaRubro& g) { abiertos << g.St2->text(); });
    // A category: needed, looked up, refused when unknown.
    Parametro10 = "EstVtaRubro";
    EXPECT_TRUE(TFSelFamRubArt::Atiende("EstVtaRubro"));
    EXPECT_FALSE(TFSelFamRubArt::Atiende("Otra"));
    // The order matters: accepting with no code gives the first message and leaving the field with
    // R9 gives the second. R1 is then accepted and the chart opens. The selector stays open with
    // its button enabled until Cancel closes it.
    Formas::Guion<TFSelFamRubArt>([&](TFSelFamRubArt& s) {
        EXPECT_EQ(s.LbFamRub->text(), "Rubro:");
        EXPECT_FALSE(s.EdFamRub->isHidden());
        EXPECT_EQ(s.EdAno->text(), QString::number(QDate::currentDate().year()));
        s.BitAcepta->click();
        EXPECT_EQ(s.StDspFamilia->text(), "** No seleccionado **");
        s.EdFamRub->setText("R9");
        EXPECT_FALSE(s.EdFamRubExit());
        EXPECT_EQ(s.StDspFamilia->text(), "** No seleccionado **");
        EXPECT_TRUE(s.EdFamRub->text().isEmpty());
        s.EdFamRub->setText("R1");
        EXPECT_TRUE(s.EdFamRubExit());
        EXPECT_EQ(s.StDspFamilia->text(), "CARNES");
        s.EdAno->setText("2010");
        s.ChbAnoAnt2->setChecked(true);
        s.BitAcepta->click();
        EXPECT_TRUE(s.BitAcepta->isEnabled());
        s.BitCancelar->click();
    });
    // Shows the selector, which runs the script above; the checks that follow look at what the
    // script left behind.
    MuestraForma<TFSelFamRubArt>();
    EXPECT_EQ(Mensajes::TextosMostrados(), (QStringList{"Codigo debe ser ingresado. Verifique.",
                                                        "Codigo de Rubro, no encontrado en archivo. Verifique."}));
    EXPECT_EQ(Parametro1, "01/01/2010");
    EXPECT_EQ(Parametro2, "0");
    EXPECT_EQ(Parametro3, "1");
    EXPECT_EQ(Parametro4, "R1");
    EXPECT_EQ(abiertos, QStringList{"Periodo: Año 2010 / 2008"});

    // Every net sale needs no code.
    Mensajes::LimpiaGuion();
    // The script of the chart still appends to this list, so the period of the first part has to
    // go.
    abiertos.clear();
    Parametro10 = "EstVtaNetas";
    Formas::Guion<TFSelFamRubArt>([&](TFSelFamRubArt& s) {
        EXPECT_TRUE(s.EdFamRub->isHidden());
        s.EdAno->setText("2010");
        s.ChbAnoAnt1->setChecked(true);
        s.BitAcepta->click();
        s.BitCancelar->click();
    });
    MuestraForma<TFSelFamRubArt>();
    EXPECT_TRUE(Mensajes::TextosMostrados().isEmpty());
    // The code R1 left by the first part must be wiped, or the chart of all net sales could be
    // limited to one category.
    EXPECT_EQ(Parametro4, "");
    EXPECT_EQ(Parametro2, "1");
    EXPECT_EQ(abiertos, QStringList{"Periodo: Año 2010 / 2009"});

    // A family and a product are looked up in their own tables.
    Parametro10 = "EstVtaFamilia";
    // R1 does exist, but as a category, so looking it up as a family must fail.
    Formas::Guion<TFSelFamRubArt>([&](TFSelFamRubArt& s) {
        EXPECT_EQ(s.LbFamRub->text(), "Familia:");
        s.EdFamRub->setText("F1");
        EXPECT_TRUE(s.EdFamRubExit());
        EXPECT_EQ(s.StDspFamilia->text(), "FONDOS");
        s.EdFamRub->setText("R1");
        EXPECT_FALSE(s.EdFamRubExit());
        s.BitCancelar->click();
    });
    Parametro10 = "EstVtaFamilia";
    MuestraForma<TFSelFamRubArt>();
    Parametro10 = "EstVtaArticul";
    Formas::Guion<TFSelFamRubArt>([&](TFSelFamRubArt& s) {
        EXPECT_EQ(s.LbFamRub->text(), "Articulo:");
        s.EdFamRub->setText("P2");
        EXPECT_TRUE(s.EdFamRubExit());
        s.EdFamRub->setText("P9");
        EXPECT_FALSE(s.EdFamRubExit());
        s.BitCancelar->click();
    });
    MuestraForma<TFSelFamRubArt>();
    // The messages were cleared before the net sales part, which gave none, so these two come from
    // R1 as a family and P9 as a product.
    EXPECT_EQ(Mensajes::TextosMostrados(),
              (QStringList{"Codigo de Familia, no encontrado en archivo. Verifique.",
                           "Codigo de Producto, no encontrado en archivo. Verifique."}));
    // The menu's four entries are offered.
    for (const char* item : {"EstacionalidaddeVentasNetasporRubr1", "VentasporRubro4", "VentasporFamilia4",
                             "VentasporArticulo2"})
        EXPECT_TRUE(ComandosMenu::Disponible(item)) << item;
}

// ---- zero rotation ----------------------------------------------------------------

class GraficosRotacion : public Graficos {
protected:
    // Each article stands for one case: in or out of stock, with or without document lines, sold,
    // returned or documented only outside the range. A2 and A5 must not appear in any of the
    // charts below.
    void SetUp() override
    {
        Graficos::SetUp();
        const QDate en(2024, 3, 5);
        Articulo("A1", "ARROZ", 10, 100);                 // never documented
        Articulo("A2", "AZUCAR", 5, 200);                 // documented only before the range
        LineaDocumento(QDate(2023, 1, 1), "A2", 0, 0);
        Articulo("A3", "SAL", 3, 50);                     // a return in the range
        LineaDocumento(en, "A3", 2, 1000, "SAL GRUESA");
        LineaDocumento(en, "A3", -1, -500.5, "SAL FINA");
        Articulo("A4", "ACEITE", 8, 10);                  // sold
        LineaDocumento(en, "A4", 5, 5000, "ACEITE");
        Articulo("A5", "HARINA", -2, 10);                 // negative stock
        Articulo("A6", "SEMOLA", 0, 10, "R2");            // never documented, nothing in stock
        Articulo("A7", "LENTEJA", 4, 25);
        LineaDocumento(en, "A7", 0, 0, "LENTEJA 1KG");
        Parametro11 = "01/03/2024";
        Parametro12 = "31/03/2024";
        // These are global texts, cleared here so that no filter is left on; a test that wants a
        // category sets Parametro1 itself.
        Parametro1 = "";
        Parametro6 = "";
        Parametro9 = "0";
    }
};

TEST_F(GraficosRotacion, SinVentasPrimeroLuegoLasLentasYCambiar)
{
    // Each value is stock times Precio1: 10 * 100, 0 * 10, 4 * 25 and 3 * 50. The order goes by
    // what was sold and not by value: first the articles without document lines, then quantity 0,
    // then -1. SEMOLA keeps its slice although it is worth 0.
    const QVector<Punto> valorizado{
        {"ARROZ", 1000, kMarron}, {"SEMOLA", 0, kRojo}, {"LENTEJA 1KG", 100, kAzul}, {"SAL FINA", 150, kAmarillo}};
    // An empty threshold and one that is not a number both work as 0.
    for (const char* umbral : {"0", "", "abc"}) {
        Parametro4 = umbral;
        TFGrfCeroRotacion g(nullptr);
        EXPECT_EQ(Porciones(g), valorizado) << umbral;
        EXPECT_EQ(g.STSubTit->text(), "Stock Actual Valorizado ($)");
        // The article without any document line first, with nothing sold.
        TTable& t = g.Temporal()->tabla;
        // Sorts the temporary table by the order field, so First and Last are the two ends of the
        // chart's own order.
        t.SetIndexFieldNames("IndiceOr");
        t.First();
        EXPECT_EQ(t.FieldByName("Codigo").AsString(), "A1");
        EXPECT_EQ(t.FieldByName("Cantidad").AsFloat(), 0);
        t.Last();
        EXPECT_EQ(t.FieldByName("Codigo").AsString(), "A3");
        // The threshold looks at each line and not at the total of the article. A3's lines add up
        // to 1, but at 0 only the return passes, which leaves -1 unit and -500.5 cut to -500.
        EXPECT_EQ(t.FieldByName("Cantidad").AsFloat(), -1);
        EXPECT_EQ(t.FieldByName("Neto").AsFloat(), -500);
    }
    TFGrfCeroRotacion g(nullptr);
    EXPECT_EQ(g.windowTitle(), "Productos con poca o ninguna rotacion");
    EXPECT_EQ(g.St2->text(), "Periodo desde: 01/03/2024 hasta: 31/03/2024");
    GuardaPng(g, "rotacion_valorizada");
    // Only the values change, from worth to units in stock. Order and colours stay as they were,
    // because both views follow the rotation.
    g.BitCambia->click();
    EXPECT_EQ(g.STSubTit->text(), "Stock Actual");
    EXPECT_EQ(Porciones(g), (QVector<Punto>{
                                {"ARROZ", 10, kMarron}, {"SEMOLA", 0, kRojo}, {"LENTEJA 1KG", 4, kAzul}, {"SAL FINA", 3, kAmarillo}}));
    g.BitCambia->click();
    EXPECT_EQ(g.STSubTit->text(), "Stock Actual Valorizado ($)");
    EXPECT_EQ(Porciones(g), valorizado);
}

TEST_F(GraficosRotacion, UmbralYRubro)
{
    // Five units and less: the oil's line counts too, after the others.
    Parametro4 = "5";
    // Limits the chart to one category, which takes out SEMOLA of R2.
    Parametro1 = "R1";
    TFGrfCeroRotacion g(nullptr);
    const QVector<Punto> p = Porciones(g);
    // Only the order of the names is checked. After ARROZ, which has no lines, the quantity sold
    // goes down: 5 for the oil, 2 - 1 = 1 for the salt and 0 for the lentils.
    QStringList nombres;
    for (const Punto& x : p)
        nombres << x.etiqueta;
    // A3's two lines add 1 unit and 500 (1000, and -500.5 cut to -500).
    EXPECT_EQ(nombres, (QStringList{"ARROZ", "ACEITE", "SAL FINA", "LENTEJA 1KG"}));
}

// ---- routes, printing -----------------------------------------------------------

TEST_F(Graficos, LosSelectoresLlevanALosGraficos)
{
    // The fixture registers just the report commands, so the cash ones are added before the
    // selectors are used.
    RegistraComandosCaja();
    Venta("CierCmd", QDate(2024, 3, 8), "13:00", "1500");
    // The date selector's keys.
    QStringList vistos;
    // Bar 5 is Friday, since the bars start with Sunday at 0, and 8 March 2024 is a Friday. In the
    // hour chart the index is the hour itself.
    Formas::Guion<TfGrapDia>([&](TfGrapDia& g) { vistos << "dia" << QString::number(g.Barras->at(5)); });
    Formas::Guion<TFGrapHora>([&](TFGrapHora& g) { vistos << "hora" << QString::number(g.Barras->at(13)); });
    for (const char* modo : {"PeakVtaDia", "PeakVtaHora"}) {
        EXPECT_TRUE(TFSeleccionFechas::Atiende(modo)) << modo;
        ModoLlamada = modo;
        // Fills in the dates, accepts, which opens the chart, and then closes the selector with
        // reject.
        Formas::Guion<TFSeleccionFechas>([](TFSeleccionFechas& s) {
            s.EdFecDesde->setText("01/03/2024");
            s.EdFecHasta->setText("31/03/2024");
            s.BitAceptaClick();
            s.reject();
        });
        MuestraForma<TFSeleccionFechas>();
    }
    EXPECT_EQ(vistos, (QStringList{"dia", "1500", "hora", "1500"}));
    // The category and family selector's zero-rotation key.
    Articulo("A1", "ARROZ", 10, 100);
    QStringList rotacion;
    Formas::Guion<TFGrfCeroRotacion>([&](TFGrfCeroRotacion& g) { rotacion = NombresLeyenda(g.Chart1, g.Serie); });
    ModoLlamada = "CeroRotacion";
    EXPECT_TRUE(TFSelecFamiRubro::Atiende("CeroRotacion"));
    Formas::Guion<TFSelecFamiRubro>([](TFSelecFamiRubro& s) {
        // The script enters no dates. ARROZ has no document line at all, so it counts as an
        // article without rotation whatever the period.
        s.BtOk->click();
        s.Button2->click();
    });
    MuestraForma<TFSelecFamiRubro>();
    EXPECT_EQ(rotacion, QStringList{"ARROZ"});
    for (const char* item : {"PeakdeVentasxhora1", "PeakdeVentasxdia1", "Productosconpocaoningunarotacion1"})
        EXPECT_TRUE(ComandosMenu::Disponible(item)) << item;
}

// The waiter, branch and output selector's chart entries reach their charts
// with the period, the waiter and the branch.
TEST_F(Graficos, ElSelectorDeGarzonesLlevaASusGraficos)
{
    Producto("12", "R1");
    Agrega("Rubros", {{"Codigo", "R1"}, {"Nombre", "CARNES"}});
    Linea("DetCierCmd", QDate(2024, 3, 1), "12", "2", "3000", "LOMO", "1");
    Agrega("Clientes", {{"Codigo", "11111111"}, {"CodAux", "0"}, {"Nombre", "ANA"}});
    // Without a seller, like the selector's script, which does not choose one.
    Documento("FAC", "11111111", "0", QDate(2024, 3, 2), 1000, "");
    QStringList vistos;
    // Two of the keys open this same form, so its heading is noted along with the legend to tell
    // categories from families.
    Formas::Guion<TFGrfVtaRubro>([&](TFGrfVtaRubro& g) { vistos << g.St1->text() << NombresLeyenda(g.Chart1, g.Serie); });
    Formas::Guion<TFGrfProdMVentas>([&](TFGrfProdMVentas& g) { vistos << NombresLeyenda(g.Chart1, g.Serie); });
    Formas::Guion<TFGrfVtaClientes>([&](TFGrfVtaClientes& g) { vistos << NombresLeyenda(g.Chart1, g.Serie); });
    for (const char* clave : {"GraficaRubro", "GraficaFamilia", "GraficaMVta", "CltMNivCmp"}) {
        Parametro10 = clave;
        Parametro11 = "Valetera";
        // A global too; it is emptied so that a mode left by an earlier selector cannot decide the
        // route in place of Parametro10.
        ModoLlamada.clear();
        Formas::Guion<TFSelecVendedor>([](TFSelecVendedor& s) {
            s.EdFecDesde->setText("01/03/2024");
            s.EdFecHasta->setText("31/03/2024");
            s.BitAceptaClick();
            s.BitCancelarClick();
        });
        MuestraForma<TFSelecVendedor>();
    }
    // The name after "Ventas x Familia" is empty because product 12 was added without a family;
    // its sale still gets a slice.
    EXPECT_EQ(vistos, (QStringList{"Ventas x Rubro", "CARNES", "Ventas x Familia", "", "LOMO", "ANA"}));
    for (const char* item : {"VentasporRubro3", "VentasporFamilia3", "ProductosmasVendidos1", "CltMNivCmp"})
        EXPECT_TRUE(ComandosMenu::Disponible(item)) << item;
}

TEST_F(Graficos, ImprimeApaisadoConSuTitulo)
{
    Linea("DetCierCmd", QDate(2024, 3, 1), "P1", "2", "3000", "LOMO");
    Parametro1 = "01/03/2024";
    Parametro2 = "02/03/2024";
    const QString pdf = CarpetaPng() + "/productos_impreso.pdf";
    // Removes the file of an earlier run, which would otherwise let the test pass without printing
    // anything.
    QFile::remove(pdf);
    // Sends printing to a file instead of a printer. The setting belongs to the class and not to
    // one form, so it is undone with an empty path right after the click, before it can affect
    // other tests.
    TFGrafico::ImpresionEnArchivo(pdf);
    TFGrfProdMVentas g(nullptr);
    g.BitBtn1->click();
    TFGrafico::ImpresionEnArchivo({});
    EXPECT_TRUE(g.Chart1->title().isEmpty());   // hidden again on screen
    QProcess info;
    // Needs the pdfinfo and pdftotext programs on the path. If one is missing, waitForFinished
    // returns false and the ASSERT ends the test.
    info.start("pdfinfo", {pdf});
    ASSERT_TRUE(info.waitForFinished(30000));
    const QString datos = QString::fromUtf8(info.readAllStandardOutput());
    // Takes width and height from the page size line: a page of 842 x 595 gives 842 > 595, which
    // is landscape.
    const QRegularExpression tamano(R"(Page size:\s+([\d.]+) x ([\d.]+))");
    const auto m = tamano.match(datos);
    ASSERT_TRUE(m.hasMatch()) << datos.toStdString();
    EXPECT_GT(m.captured(1).toDouble(), m.captured(2).toDouble()) << "landscape";
    QProcess texto;
    // The dash sends the text to standard output. The words can only be found if the page holds
    // them as text, so a chart printed as a picture would fail here.
    texto.start("pdftotext", {pdf, "-"});
    ASSERT_TRUE(texto.waitForFinished(30000));
    const QString t = QString::fromUtf8(texto.readAllStandardOutput());
    EXPECT_TRUE(t.contains("10 Productos mas Vendidos")) << t.toStdString();
    EXPECT_TRUE(t.contains("Periodo desde: 01/03/2024 hasta: 02/03/2024")) << t.toStdString();
    EXPECT_TRUE(t.contains("LOMO")) << t.toStdString();
}

}  // namespace
