// Monthly movements by day: sales, stock taken by those sales through the
// recipes, and purchases, each checked cell by cell on the printed page.

#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/tablas.h"
#include "platform/table.h"
#include "reports/movimientosmensuales.h"
#include "support/entorno.h"

#include <QProcess>
#include <QRegularExpression>
#include <map>

namespace {

using FilaMov = std::map<QString, QVariant>;

// A word of a PDF page with its box (points).
struct PalabraPdf {
    QString texto;
    // x0 and x1 are the left and right edges, y0 and y1 the top and bottom. Celda compares y0 to
    // find a row and x0 or x1 to find a column.
    double x0, y0, x1, y1;
};

// A test adds sales or purchases, has Palabras print one month, and reads single cells with Celda.
// Palabras also refills texto_, so checks on that text must come before the next report is
// printed.
class Movimientos : public PruebaInstalada {
protected:
    void SetUp() override
    {
        PruebaInstalada::SetUp();
        NombreEmpresa = "RESTAURANT DEMO TARVION";
    }
    void Agrega(const QString& tabla, const FilaMov& campos)
    {
        TTable t;
        t.DatabaseName = PathDatos;
        t.TableName = tabla;
        t.Open();
        t.Insert();
        for (const auto& [campo, valor] : campos)
            t.FieldByName(campo).SetValue(valor);
        t.Post();
    }
    // This fills the first recipe set only; a product of the second set has to be added to
    // ICompuesto2 by hand.
    void Producto(const char* codigo, const char* nombre)
    {
        Agrega("ICompuesto", {{"Codigo", codigo}, {"Tipo", "P"}, {"Nombre", nombre}});
    }
    // A closed table line.
    void Vendido(const QDate& fecha, const char* codigo, const char* cantidad)
    {
        // A new NCierre for each call keeps the lines apart, since salon, number and sequence are
        // the same in all of them. The counter is shared with the direct sales and the PDF names,
        // so its values have gaps.
        Agrega("DetCierCmd", {{"Salon", "1"}, {"Numero", "01"}, {"NCierre", ++n_}, {"Codigo", codigo},
                              {"Secuencia", 1}, {"Fecha", fecha}, {"Cantidad", cantidad}});
    }
    // A direct sale line.
    void VendidoDirecto(const QDate& fecha, const char* codigo, const char* cantidad)
    {
        Agrega("DetCierCmdVtaD", {{"Folio", QString::number(++n_)}, {"Fecha", fecha}, {"Codigo", codigo},
                                  {"Secuencia", 1}, {"Cantidad", cantidad}});
    }
    // The words of the report's pages.
    QVector<PalabraPdf> Palabras(InformeMovimientoMensual& f, const QString& ano, const QString& mes)
    {
        // The report object already exists when year and month are set, so it must read these
        // slots while it is being saved and not in its constructor.
        Parametro10 = ano;
        Parametro22 = mes;
        const QString pdf = DirTemporal() + QStringLiteral("/mov%1.pdf").arg(++n_);
        f.GuardaPdf(pdf);
        QProcess p;
        // With -bbox, pdftotext writes one element per word with its coordinates, and the final
        // dash sends the result to standard output. The tool must be installed where the tests
        // run.
        p.start("pdftotext", {"-bbox", pdf, "-"});
        EXPECT_TRUE(p.waitForFinished(30000));
        const QString html = QString::fromUtf8(p.readAllStandardOutput());
        QVector<PalabraPdf> r;
        static const QRegularExpression palabra(
            R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
        for (auto it = palabra.globalMatch(html); it.hasNext();) {
            const auto m = it.next();
            // The captures hold the four coordinates first and the text fifth, while PalabraPdf
            // starts with the text. The output is markup, so an ampersand in a name arrives as an
            // entity and is turned back.
            r.append({m.captured(5).replace("&amp;", "&"), m.captured(1).toDouble(), m.captured(2).toDouble(),
                      m.captured(3).toDouble(), m.captured(4).toDouble()});
        }
        texto_.clear();
        // Joining the words with single spaces lets a test search for a phrase such as "Ano: 2024
        // Mes: 3" whatever the gaps on the page.
        for (const PalabraPdf& w : r)
            texto_ += w.texto + u' ';
        return r;
    }
    // The text in a row (found by a word of it) under a column heading
    // (right-aligned with it, or left-aligned for the unit); empty when the
    // cell is blank.
    static QString Celda(const QVector<PalabraPdf>& ws, const QString& fila, const QString& columna)
    {
        const bool izquierda = columna == QLatin1String("Unidad");
        const PalabraPdf* f = nullptr;
        const PalabraPdf* c = nullptr;
        // The first occurrence wins for both row and heading, so a test must name a row by a word
        // that appears nowhere earlier on the page.
        for (const PalabraPdf& w : ws) {
            if (!f && w.texto == fila)
                f = &w;
            if (!c && w.texto == columna)
                c = &w;
        }
        // A missing row or heading gives a marker such as <sin CHURRASCO>, so it cannot pass for a
        // blank cell in a test that expects an empty string.
        if (!f || !c)
            return QStringLiteral("<sin %1>").arg(!f ? fila : columna);
        // The cell is the word on the row's line whose edge meets the heading's edge within a
        // small tolerance. A heading ending at 200 points accepts a number ending between 197.5
        // and 202.5. The heading itself is skipped.
        for (const PalabraPdf& w : ws)
            if (std::abs(w.y0 - f->y0) < 2 && &w != c &&
                (izquierda ? std::abs(w.x0 - c->x0) < 1.5 : std::abs(w.x1 - c->x1) < 2.5))
                return w.texto;
        return {};
    }
    QString texto_;
    int n_ = 0;
};

TEST_F(Movimientos, VentasPorDiaDelMes)
{
    Producto("015", "CHURRASCO");
    Producto("12", "EMPANADA");
    Vendido(QDate(2024, 3, 31), "015", "2");
    Vendido(QDate(2024, 3, 1), "A015", "1");              // a letter before the digits
    VendidoDirecto(QDate(2024, 3, 31), "015", "1");
    Vendido(QDate(2024, 3, 10), "12C/2 porciones", "3");  // the comment's digits do not count
    Vendido(QDate(2024, 3, 11), "777", "4");              // no such product
    Vendido(QDate(2025, 3, 10), "12", "50");              // the same month a year later
    Vendido(QDate(2024, 4, 1), "12", "60");

    TFQrMovVtaMens f;
    const auto ws = Palabras(f, "2024", "3");
    EXPECT_TRUE(texto_.contains("Mov. de Ventas Mensuales")) << texto_.toStdString();
    EXPECT_TRUE(texto_.contains("Ano: 2024 Mes: 3"));
    // The 2 sold at a table and the 1 sold directly on the 31st fall into one cell. With the 1
    // from day 01, booked as A015, the total is 4.
    EXPECT_EQ(Celda(ws, "CHURRASCO", "31"), "3");
    EXPECT_EQ(Celda(ws, "CHURRASCO", "01"), "1");
    // A day without sales stays blank and does not print a zero.
    EXPECT_EQ(Celda(ws, "CHURRASCO", "02"), "");
    EXPECT_EQ(Celda(ws, "CHURRASCO", "Total"), "4");
    EXPECT_EQ(Celda(ws, "EMPANADA", "10"), "3");
    EXPECT_EQ(Celda(ws, "EMPANADA", "Total"), "3") << "neither 2025 nor April counts";
    // A sale whose code matches no product is not dropped; it is counted in a row named
    // Desconocido.
    EXPECT_EQ(Celda(ws, "Desconocido", "11"), "4");
    // Taking every digit of "12C/2 porciones" would give code 122; only the leading 12 may be
    // used.
    EXPECT_FALSE(texto_.contains("122"));
}

TEST_F(Movimientos, InventarioSegunVentasPorLaReceta)
{
    Producto("20", "LOMO");
    Producto("21", "BEBIDA SIN RECETA");
    Agrega("DCompuesto", {{"Codigo", "20"}, {"CodArt", "CARNE"}, {"Nombre", "CARNE VACUNO"}, {"Cantidad", 0.25},
                          {"Unidad", "Kilo"}});
    Agrega("DCompuesto", {{"Codigo", "20"}, {"CodArt", "PAPA"}, {"Nombre", "PAPAS"}, {"Cantidad", 0.2},
                          {"Unidad", "Kilo"}});
    Vendido(QDate(2024, 4, 5), "20", "1");
    Vendido(QDate(2024, 4, 5), "20", "2");
    VendidoDirecto(QDate(2024, 4, 30), "20", "1");
    Vendido(QDate(2024, 4, 6), "21", "9");

    TFQrMovVtaSegCmo f;
    const auto ws = Palabras(f, "2024", "4");
    EXPECT_TRUE(texto_.contains("Mov. de Inventario segun Ventas")) << texto_.toStdString();
    // Both sales of the 5th are added up before the recipe amount shows: (1 + 2) x 0,25 = 0,75.
    // The direct sale on the 30th adds 0,25, which makes the total a plain 1. The row is found by
    // VACUNO because the name is split into words.
    EXPECT_EQ(Celda(ws, "VACUNO", "05"), "0,75");
    EXPECT_EQ(Celda(ws, "VACUNO", "30"), "0,25");
    EXPECT_EQ(Celda(ws, "VACUNO", "Total"), "1");
    EXPECT_EQ(Celda(ws, "VACUNO", "Unidad"), "Kilo");
    EXPECT_EQ(Celda(ws, "PAPAS", "05"), "0,6");
    // Expecting an empty string and not the <sin 31> marker means that the heading 31 is still
    // printed in a month of 30 days.
    EXPECT_EQ(Celda(ws, "PAPAS", "31"), "") << "April has no 31st";
    EXPECT_EQ(Celda(ws, "VACUNO", "31"), "");
    EXPECT_EQ(Celda(ws, "VACUNO", "06"), "") << "a product without recipe adds nothing";
    // Ingredients are the rows of this report, so the name of a sold product must not appear in
    // it.
    EXPECT_FALSE(texto_.contains("BEBIDA"));
}

// With the alternative recipe set the products are named and exploded
// through ICompuesto2 and DCompuesto2, as every report reads them.
TEST_F(Movimientos, ConRecetaAlternativaSeLeeElSegundoJuego)
{
    // Product 30 exists in both sets with different names and ingredients, so reading the wrong
    // set changes what is printed.
    CambiaTipoReceta("1");
    Producto("30", "PIZZA");
    Agrega("ICompuesto2", {{"Codigo", "30"}, {"Tipo", "P"}, {"Nombre", "PIZZA FAMILIAR"}});
    Agrega("DCompuesto", {{"Codigo", "30"}, {"CodArt", "QUESO"}, {"Nombre", "QUESO COMUN"}, {"Cantidad", 1},
                          {"Unidad", "Kilo"}});
    Agrega("DCompuesto2", {{"Codigo", "30"}, {"CodArt", "MOZZA"}, {"Nombre", "MOZZARELLA"}, {"Cantidad", 2},
                           {"Unidad", "Kilo"}});
    Vendido(QDate(2024, 5, 7), "30", "3");

    TFQrMovVtaSegCmo consumo;
    const auto ws = Palabras(consumo, "2024", "5");
    // The second set gives 3 x 2 = 6 of MOZZARELLA, where the first would have given 3 of QUESO
    // COMUN.
    EXPECT_EQ(Celda(ws, "MOZZARELLA", "07"), "6") << texto_.toStdString();
    EXPECT_EQ(Celda(ws, "MOZZARELLA", "Total"), "6");
    EXPECT_FALSE(texto_.contains("QUESO"));

    TFQrMovVtaMens ventas;
    const auto wv = Palabras(ventas, "2024", "5");
    // FAMILIAR occurs only in the name held by ICompuesto2, so finding this row at all shows where
    // the name came from.
    EXPECT_EQ(Celda(wv, "FAMILIAR", "07"), "3") << texto_.toStdString();
}

TEST_F(Movimientos, MuchosProductosVendidosSeLeenEnUnRango)
{
    // Enough products that names and recipes come in one range read: the
    // products between the sold ones that did not sell stay out.
    for (int i = 30; i <= 49; ++i) {
        const QString codigo = QString::number(i);
        // Code 49 is sold and has a recipe but no product row; code 40 has both rows but is never
        // sold. All the other codes from 30 to 48 are complete and sold.
        if (i != 49)
            Producto(qPrintable(codigo), qPrintable("PLATO" + codigo));
        Agrega("DCompuesto", {{"Codigo", codigo}, {"CodArt", "ART" + codigo}, {"Nombre", "INSUMO" + codigo},
                              {"Cantidad", 0.5}, {"Unidad", "Kilo"}});
        if (i != 40)
            Vendido(QDate(2024, 5, 7), qPrintable(codigo), "2");
    }
    TFQrMovVtaMens ventas;
    auto ws = Palabras(ventas, "2024", "5");
    EXPECT_EQ(Celda(ws, "PLATO30", "07"), "2");
    EXPECT_EQ(Celda(ws, "PLATO48", "Total"), "2");
    // The 2 sold of code 49 land here, since that code has no name.
    EXPECT_EQ(Celda(ws, "Desconocido", "07"), "2");
    EXPECT_FALSE(texto_.contains("PLATO40"));

    TFQrMovVtaSegCmo inventario;
    ws = Palabras(inventario, "2024", "5");
    // Each sold code uses 2 x 0,5 = 1 of its own ingredient.
    EXPECT_EQ(Celda(ws, "INSUMO31", "07"), "1");
    EXPECT_EQ(Celda(ws, "INSUMO49", "Total"), "1") << "a recipe without its product still explodes";
    EXPECT_FALSE(texto_.contains("INSUMO40"));
}

TEST_F(Movimientos, InventarioSegunComprasYMesVacio)
{
    // UniCmpaIdx is a position in UnidadesMedida, so the unit is checked further down against that
    // list and not against a fixed word.
    Agrega("Inventario", {{"Codigo", "HARINA"}, {"Nombre", "HARINA"}, {"UniCmpaIdx", 8}});
    const auto linea = [&](const char* numero, const QDate& fecha, const char* codigo, const char* descrip,
                           double cantidad) {
        // All lines share document type, Rut and sequence; the number passed in is what tells them
        // apart.
        Agrega("DetFact", {{"TipoDoc", "FCC"}, {"Rut", "76000001"}, {"Numero", numero}, {"Secuencia", 1},
                           {"FechaEmi", fecha}, {"Codigo", codigo}, {"Descrip", descrip}, {"Cantidad", cantidad}});
    };
    linea("10", QDate(2024, 2, 3), "HARINA", "HARINA SACO 25", 4);
    // 2024 is a leap year, so the 29th is the last day of February and must count, while the
    // purchase of 7 on 1 March must not: the total is 4 + 1 = 5.
    linea("11", QDate(2024, 2, 29), "HARINA", "HARINA SACO 25", 1);
    linea("12", QDate(2024, 2, 29), "ACEITE", "ACEITE 5L", 2);
    linea("13", QDate(2024, 3, 1), "HARINA", "HARINA SACO 25", 7);

    TFQrMovVtaSegCmpa f;
    const auto ws = Palabras(f, "2024", "2");
    EXPECT_TRUE(texto_.contains("Mov. de Inventario segun Compras")) << texto_.toStdString();
    EXPECT_EQ(Celda(ws, "ACEITE", "29"), "2");
    // ACEITE has no row in Inventario, so its unit is blank, but the purchase is still listed
    // under the description on the invoice line.
    EXPECT_EQ(Celda(ws, "ACEITE", "Unidad"), "") << "not a stock article";
    EXPECT_EQ(Celda(ws, "HARINA", "03"), "4");
    EXPECT_EQ(Celda(ws, "HARINA", "29"), "1");
    EXPECT_EQ(Celda(ws, "HARINA", "Total"), "5");
    EXPECT_EQ(Celda(ws, "HARINA", "Unidad"), UnidadesMedida.value(8));

    TFQrMovVtaSegCmpa vacio;
    // The words are not needed here; the call is made to refill texto_, which must show the
    // headings without any article.
    const auto nada = Palabras(vacio, "2023", "2");
    EXPECT_TRUE(texto_.contains("Total"));
    EXPECT_FALSE(texto_.contains("HARINA"));
}

}  // namespace
