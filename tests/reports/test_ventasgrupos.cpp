// Sales and purchases by category and family, the product rankings and their
// report forms, run as the menu runs them: the preparer (or a selector), then
// the report's PDF read back as text and its CSV file.
#include "cash/comandoscaja.h"
#include "core/comandos.h"
#include "core/comandosmenu.h"
#include "core/globales.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/formatos.h"
#include "platform/mensajes.h"
#include "platform/reporte_vista.h"
#include "reports/comandosinformes.h"
#include "reports/graficosranking.h"
#include "reports/tfpreparafile.h"
#include "reports/tfseleccionfechas.h"
#include "reports/ventasgrupos.h"
#include "support/entorno.h"
#include "support/filas_prueba.h"
#include "support/pdf_prueba.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPieSeries>
#include <QPieSlice>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextStream>
#include <map>

namespace {

using Campos = std::map<QString, QVariant>;

// Fixture that starts each test with empty sales and purchase tables, so the expected totals are
// sums of the rows the test adds itself. The reports take their key, dates and filters from
// globals, which keep their values between runs; a test therefore sets or clears those it depends
// on.
class VentasGrupos : public PruebaInstalada {
protected:
    void SetUp() override
    {
        // The base set-up goes first: the lines below need its data directory and its installed
        // tables.
        PruebaInstalada::SetUp();
        NombreEmpresa = "RESTAURANT DEMO TARVION";
        // With two decimals a quantity of 3 prints as 3 plus the separator and 00, the form most
        // checks here expect through Dec.
        nDecimales = 2;
        PathExportar = DirDatos() + "/Exportar";
        QDir().mkpath(PathExportar);
        // Rows already present in these tables would add to the totals.
        for (const char* t : {"CierCmd", "DetCierCmd", "DetCierCmdVtaD", "DetCierCmdDlvry", "DetFact", "Facturas"})
            Vacia(t);
        // A product whose category is missing from Rubros, and one without a
        // button on the order screens.
        Agrega("ICompuesto", {{"Codigo", "PLA099"}, {"Tipo", "R"}, {"Nombre", "PLATO HUERFANO"}, {"Rubro", "99"},
                              {"Familia", "01"}, {"Precio", 1000.0}});
    }

    static void Vacia(const QString& tabla) { VaciaTablaPrueba(tabla); }

    static void Agrega(const QString& tabla, const Campos& campos) { AgregaFilaPrueba(tabla, campos); }

    // A closed-sale line of one of the three channels.
    void Linea(const QString& tabla, const QDate& fecha, const QString& codigo, const QString& cantidad, qint64 total,
               const QString& descrip = {}, const QString& folio = {}, const QString& cajero = "3")
    {
        // One counter serves as the line's sequence and as its closing or folio number, so two
        // lines with the same product and date still have different keys.
        ++sec_;
        // Without a description the code stands in for it, so a product that should be absent can
        // be searched for by its code alone.
        Campos c{{"Fecha", fecha},     {"Codigo", codigo}, {"Secuencia", sec_}, {"Cantidad", cantidad},
                 {"Total", QString::number(total)}, {"Descrip", descrip.isEmpty() ? codigo : descrip},
                 {"Cajero", cajero}};
        // Lines served at a table are tied to their order by FolioCierre, which a test can pass to
        // attach several lines to one CierCmd row. The other two channels carry a plain Folio and
        // ignore that argument.
        if (tabla == "DetCierCmd") {
            c["Salon"] = "1";
            c["Numero"] = "01";
            c["NCierre"] = sec_;
            c["FolioCierre"] = folio.isEmpty() ? QString::number(sec_) : folio;
        } else {
            c["Folio"] = QString::number(sec_);
        }
        Agrega(tabla, c);
    }

    // Adds a one-line purchase document dated 5 March 2024 with its own number. The defaults
    // describe a valid supplier document; "CLI" makes it a customer's and state "A" annuls it, and
    // both must keep it out of the reports.
    void Compra(const QString& tipo, const QString& codigo, double cantidad, double neto, const QString& parte = "PRO",
                const QString& estado = {})
    {
        ++sec_;
        Agrega("DetFact", {{"TipoDoc", tipo}, {"Rut", "77"}, {"CodAux", "0"}, {"Numero", QString::number(sec_)},
                           {"Secuencia", 1}, {"FechaEmi", QDate(2024, 3, 5)}, {"Codigo", codigo},
                           {"Cantidad", cantidad}, {"Neto", neto}, {"ClientProv", parte}, {"Estado", estado}});
    }

    // Uses the configured separator, so the same helper serves for quantities stored as text and
    // for those expected in print: Dec("2", "5") is 2,5 or 2.5 depending on the format in force.
    static QString Dec(const QString& entero, const QString& fraccion)
    {
        return entero + Formato().SeparadorDecimal + fraccion;
    }


    // Runs the preparer on a key; the report's text.
    QString Prepara(const QString& modo)
    {
        // The key chooses the report and also names its PDF here and its CSV in Csv. The caller
        // must have set the range and filters before this point.
        ModoLlamada = modo;
        const QString pdf = DirTemporal() + "/" + modo + ".pdf";
        // A test may run the same key several times; a PDF left from the previous run would
        // otherwise be read as the new result.
        QFile::remove(pdf);
        // The path is captured by value, because the script stays registered and may outlive this
        // call's local variable.
        Formas::Guion<VistaPreviaReporte>([pdf](VistaPreviaReporte& v) { v.Paginas().GuardaPdf(pdf); });
        Formas::Guion<TFPreparaFile>([](TFPreparaFile&) {});
        // Emptied just before the run, so the check for messages below covers this report alone.
        Mensajes::LimpiaGuion();
        MuestraForma<TFPreparaFile>();
        // The preparer builds its figures in work tables and must have removed them by the time
        // its form closes.
        EXPECT_TRUE(TablasDeTrabajo().isEmpty()) << modo.toStdString();
        EXPECT_TRUE(Mensajes::TextosMostrados().isEmpty()) << Mensajes::TextosMostrados().join("|").toStdString();
        // Setting this variable to a directory keeps a copy of each PDF there for looking at by
        // eye.
        if (qEnvironmentVariableIsSet("TARVION_COPIA_PDF"))
            QFile::copy(pdf, qEnvironmentVariable("TARVION_COPIA_PDF") + "/" + modo + ".pdf");
        // With no PDF the text is empty, so the searches for titles and totals fail in the calling
        // test, where the report is known.
        return QFile::exists(pdf) ? TextoPdf(pdf) : QString();
    }

    // Lists what is left in the temporary folder under the TMP_ prefix, in upper or lower case.
    QStringList TablasDeTrabajo() const
    {
        QStringList r;
        for (const QString& t : CarpetaDatos::De(PathTemporal).Tablas())
            if (t.startsWith("TMP_", Qt::CaseInsensitive))
                r << t;
        return r;
    }

    // Reads the exported file as Latin-1 lines. Skipping empty parts drops the piece after the
    // last line break, so a file with just its heading gives one element, while a file that cannot
    // be opened gives none.
    static QStringList Csv(const QString& modo)
    {
        QFile f(PathExportar + "/" + modo + ".CSV");
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(f.readAll()).split("\r\n", Qt::SkipEmptyParts);
    }

    // Dates go in as dd/mm/yyyy text. This pair serves the keys that read Parametro1 and
    // Parametro2; "Rubros" takes its range from Parametro11 and Parametro12 instead.
    void Rango(const QString& desde, const QString& hasta)
    {
        Parametro1 = desde;
        Parametro2 = hasta;
    }

    // Starts again at zero in each test, since the framework builds a new fixture object for each
    // one.
    qint64 sec_ = 0;
};

// The figure at the end of the line that holds the caption.
QString Cifra(const QString& texto, const QString& rotulo)
{
    // Escaping turns each blank into a backslash and a blank; runs of these become \s+, so "Total
    // rubros" still matches when the PDF text puts several blanks between the words.
    QString patron = QRegularExpression::escape(rotulo);
    patron.replace(QRegularExpression("(\\\\ )+"), "\\s+");
    // The lazy part skips earlier numbers until one closes the line: in a row with 4,00 and then
    // 36.700 the result is 36.700. A caption that is not found gives an empty string, which
    // differs from a printed 0.
    const QRegularExpression e(patron + ".*?([-0-9.,]+)\\s*$", QRegularExpression::MultilineOption);
    const auto m = e.match(texto);
    return m.hasMatch() ? m.captured(1) : QString();
}

QString Miles(qint64 v) { return FormateaMiles(QString::number(v)); }

// Four of the six lines count, 41450 in all: 35700 of meat, 4750 of drinks and 1000 of the orphan
// product. Category and family reports must both reach that total, though they split it
// differently.
TEST_F(VentasGrupos, RubroYFamiliaSumanLasLineasDeLosTresCanales)
{
    const QDate d(2024, 3, 5);
    Linea("DetCierCmd", d, "400001", "2", 25800);
    // The order comment after the code must not hide the product: this line has to join 400002 in
    // category 03.
    Linea("DetCierCmdVtaD", d, "400002C/sin sal", "1", 9900);
    // Falls on the last day of the range, which is included, and brings a fractional quantity.
    Linea("DetCierCmdDlvry", QDate(2024, 12, 31), "100001", Dec("2", "5"), 4750);
    Linea("DetCierCmdVtaD", d, "PLA099", "1", 1000);
    Linea("DetCierCmd", d, "NOEXISTE", "1", 5000);                   // no longer a product: nowhere
    Linea("DetCierCmdVtaD", QDate(2025, 1, 1), "400001", "1", 12900);  // outside the year
    const qint64 total = 25800 + 9900 + 4750 + 1000;
    Rango("01/01/2024", "31/12/2024");
    const QString rubros = Prepara("VentasRubro");
    EXPECT_TRUE(rubros.contains("Ventas por Rubro")) << rubros.toStdString();
    EXPECT_EQ(Cifra(rubros, "Total rubros"), Miles(total));
    EXPECT_TRUE(QRegularExpression("\\(\\* Informe no concidera descuentos\\s+efectuados a\\s+comandas\\)").match(rubros).hasMatch());
    EXPECT_TRUE(rubros.contains("** Todos los Locales **"));
    EXPECT_TRUE(rubros.contains("** Todos los Vendedores **"));
    // CARNES first (largest), the quantity with its decimals, then BEBIDAS;
    // the category missing from Rubros keeps its row, without a name.
    EXPECT_TRUE(QRegularExpression("03\\s+CARNES\\s+" + QRegularExpression::escape(Dec("3", "00")) + "\\s+" +
                                   QRegularExpression::escape(Miles(35700)))
                    .match(rubros)
                    .hasMatch())
        << rubros.toStdString();
    EXPECT_TRUE(QRegularExpression("02\\s+BEBIDAS\\s+" + QRegularExpression::escape(Dec("2", "50"))).match(rubros).hasMatch());
    // Nothing but white space is allowed between the code 99 and its quantity, which proves that
    // the name is blank and the row is still printed.
    EXPECT_TRUE(QRegularExpression("\\n\\s*99\\s+" + QRegularExpression::escape(Dec("1", "00"))).match(rubros).hasMatch());
    EXPECT_LT(rubros.indexOf("CARNES"), rubros.indexOf("BEBIDAS"));
    const QString familias = Prepara("VentasFamilia");
    EXPECT_TRUE(familias.contains("Ventas por Familia"));
    EXPECT_EQ(Cifra(familias, "Total Familias"), Miles(total));
    // Four units: 2 of 400001, 1 of 400002 and 1 of PLA099, whose family exists although its
    // category does not.
    EXPECT_TRUE(QRegularExpression("01\\s+COCINA\\s+" + QRegularExpression::escape(Dec("4", "00"))).match(familias).hasMatch())
        << familias.toStdString();
    // The shared grouping gives the same figures to the slips.
    const std::vector<FilaGrupo> g = VentasPorGrupo(QDate(2024, 1, 1), QDate(2024, 12, 31), false);
    // The groups come by falling total: 35700, 4750, 1000. The unknown product and the 2025 sale
    // form no group of their own.
    ASSERT_EQ(g.size(), 3u);
    EXPECT_EQ(g[0].codigo, "03");
    EXPECT_EQ(g[0].total, 35700);
    EXPECT_DOUBLE_EQ(g[1].cantidad, 2.5);
    EXPECT_EQ(g[2].nombre, "");
}

// The size stands in front of the product code, as in GR300001 and ME300001, and an order comment
// may follow it. Both must be resolved to 300001, or the pizzas would drop out or form a separate
// group.
TEST_F(VentasGrupos, UnProductoConTamanoCuentaEnElGrupoDeSuProducto)
{
    // A delivery's large and medium pizza (the second with a comment) and a plate.
    const QDate d(2024, 3, 5);
    Linea("DetCierCmdDlvry", d, "GR300001", "1", 13900);
    Linea("DetCierCmdDlvry", d, "ME300001C/sin aceitunas", "1", 10900);
    Linea("DetCierCmd", d, "400001", "1", 12900);
    // The flag selects the grouping: false by category, true by family. The pizza and the plate
    // share both, so each pass gives a single group of 3 units and 37700.
    for (const bool familia : {false, true}) {
        const std::vector<FilaGrupo> g = VentasPorGrupo(d, d, familia);
        ASSERT_EQ(g.size(), 1u) << familia;
        EXPECT_EQ(g[0].codigo, familia ? "01" : "03");
        EXPECT_EQ(g[0].total, 13900 + 10900 + 12900);
        EXPECT_DOUBLE_EQ(g[0].cantidad, 3);
    }
}

TEST_F(VentasGrupos, ElGraficoDeUnDiaDeLaDemoRepartePorRubroComoElInforme)
{
    // The demo's own products: lomo, pollo, drinks and a delivery's large pizza.
    const QDate d(2024, 3, 5);
    Linea("DetCierCmd", d, "400001", "2", 25800);
    Linea("DetCierCmd", d, "400002", "1", 9900);
    Linea("DetCierCmdVtaD", d, "100001", "3", 5700);
    Linea("DetCierCmdDlvry", d, "GR300001", "1", 13900);
    const std::vector<FilaGrupo> informe = VentasPorGrupo(d, d, false);
    QList<qint64> totales;
    for (const FilaGrupo& g : informe)
        totales << g.total;
    // Category 03 takes the two plates and the large pizza, 25800 + 9900 + 13900 = 49600, and the
    // drinks follow with 5700.
    EXPECT_EQ(totales, (QList<qint64>{25800 + 9900 + 13900, 5700}));
    // The chart takes its dates and its kind from these globals, so they must be set before it is
    // constructed; the constructor alone fills the series and the form is never shown.
    Rango("05/03/2024", "05/03/2024");
    Parametro10 = "GraficaRubro";
    TFGrfVtaRubro grafico(nullptr);
    QList<qint64> porciones;
    for (const QPieSlice* p : grafico.Serie->slices())
        porciones << qint64(p->value());
    // Comparing the lists checks the order of the slices as well as their amounts.
    EXPECT_EQ(porciones, totales);
}

// The two reports filter differently. By category, the GUI document counts but lines without a
// known article do not; in the most bought list the GUI is left out and the unknown article ZZ9
// stays in.
TEST_F(VentasGrupos, ComprasPorRubroYMasCompradosDejanFueraAnuladasYClientes)
{
    Compra("FAC", "ART001", 3, 27000);
    Compra("GUI", "ART001", 1, 9000);              // by category yes, most bought no
    Compra("FAC", "ART004", 2, 2800);
    Compra("FAC", "ART004", 5, 7000, "PRO", "A");  // annulled
    Compra("FAC", "ART004", 5, 7000, "CLI");       // a customer's
    Compra("FAC", "", 1, 500);                     // no article code
    Compra("BOL", "ZZ9", 1, 800);                  // not a stock article
    Rango("01/03/2024", "31/03/2024");
    const QString rubros = Prepara("ComprasRubro");
    EXPECT_TRUE(rubros.contains("Compras por Rubro"));
    // 38800: both ART001 documents and the valid ART004 one. The 500 and the 800 have no article
    // that would give them a category.
    EXPECT_EQ(Cifra(rubros, "Total rubros"), Miles(27000 + 9000 + 2800));
    EXPECT_EQ(ComprasPorGrupo(QDate(2024, 3, 1), QDate(2024, 3, 31), true).size(), 1u);   // COCINA only
    Parametro3 = "Cnt";
    const QString compras = Prepara("ComprasProd");
    EXPECT_TRUE(compras.contains("T/Compras")) << compras.toStdString();
    EXPECT_TRUE(compras.contains("Articulos mas Comprados"));
    EXPECT_FALSE(compras.contains("No incluye descuentos"));
    // 30600: the GUI's 9000 is gone and the 800 of ZZ9 has come in. The line with an empty code
    // counts in neither report.
    EXPECT_EQ(Cifra(compras, "Totales"), Miles(27000 + 2800 + 800));
    // The file holds plain numbers, 27000 and 3, without the thousands points or padded decimals
    // of the printed page. An article missing from stock gets a fixed text for its name.
    EXPECT_EQ(Csv("ComprasProd"),
              (QStringList{"\"Codigo\";\"Descripcion\";\"Cantidad\";\"Total\"", "\"ART001\";\"CARNE DE VACUNO\";\"3\";\"27000\"",
                           "\"ART004\";\"ARROZ\";\"2\";\"2800\"",
                           "\"ZZ9\";\"** Prod. falta en Inventario **\";\"1\";\"800\""}));
}

TEST_F(VentasGrupos, MasVendidosCuentaFraccionesYDejaFueraCantidadesNoPositivas)
{
    const QDate d(2024, 3, 5);
    Linea("DetCierCmd", d, "400001", Dec("2", "5"), 32250, "LOMO A LO POBRE");
    Linea("DetCierCmdVtaD", d, "400001C/sin sal", "1", 12900, "LOMO A LO POBRE");
    Linea("DetCierCmdDlvry", d, "100001", Dec("0", "5"), 950, "BEBIDA");   // half a unit counts, amount too
    Linea("DetCierCmd", d, "100002", "0", 2900);
    Linea("DetCierCmd", d, "100002", "-1", -2900);
    Linea("DetCierCmdVtaD", d, "400002", "1", 9900, "POLLO", {}, "9");    // another cashier
    Rango("05/03/2024", "05/03/2024");
    Parametro3 = "Cnt";
    // Empty filters mean all cashiers and all products; a value left by an earlier test would
    // narrow the ranking.
    Parametro12.clear();
    Parametro18.clear();
    const QString t = Prepara("ArtMasVendCnt");
    EXPECT_TRUE(t.contains("Articulos mas Vendidos")) << t.toStdString();
    EXPECT_TRUE(QRegularExpression("LOMO A LO POBRE\\s+" + QRegularExpression::escape(Dec("3", "50")) + "\\s+" +
                                   QRegularExpression::escape(Miles(45150)))
                    .match(t)
                    .hasMatch())
        << t.toStdString();
    // The two lines of 100002 carry 2900 and -2900, which cancel out, so the total would not show
    // them if they slipped in. Their absence has to be checked by code.
    EXPECT_FALSE(t.contains("100002"));
    EXPECT_EQ(Cifra(t, "Totales"), Miles(45150 + 950 + 9900));
    const QStringList csv = Csv("ArtMasVendCnt");
    // The heading and three products: 400001, 100001 and 400002.
    ASSERT_EQ(csv.size(), 4);
    EXPECT_EQ(csv[0], "\"Codigo\";\"Descripcion\";\"Cantidad\";\"Total\"");
    EXPECT_TRUE(csv[1].startsWith("\"400001\";\"LOMO A LO POBRE\";\"" + Dec("3", "5") + "\"")) << csv[1].toStdString();
    // One cashier's, and one product's.
    Parametro12 = "9";
    EXPECT_EQ(Cifra(Prepara("ArtMasVendCnt"), "Totales"), Miles(9900));
    // The cashier is cleared before the product filter is tried, because 400001 was sold by
    // cashier 3 and not by 9.
    Parametro12.clear();
    Parametro18 = "400001";
    EXPECT_EQ(Cifra(Prepara("ArtMasVendVol"), "Totales"), Miles(45150));
}

// Half units count with their amount whatever nDecimales says (a fresh
// installation has 0): two half drinks and a whole one are 2 drinks of 3.800
// in the rankings, the category report and the category/family detail.
TEST_F(VentasGrupos, MediasUnidadesCuentanConCualquierNumeroDeDecimales)
{
    const QDate d(2024, 3, 5);
    Linea("DetCierCmd", d, "400001", "1", 12900, "LOMO A LO POBRE");
    Linea("DetCierCmd", d, "100001", "1", 1900, "BEBIDA LATA");
    Linea("DetCierCmdVtaD", d, "100001", Dec("0", "5"), 950, "BEBIDA LATA");
    Linea("DetCierCmdDlvry", d, "100001", Dec("0", "5"), 950, "BEBIDA LATA");
    // Adds up one product's quantity over the preparer's work table, since a product may be spread
    // over several rows. The preparer must still be alive and already filled.
    const auto cantidad = [](TFPreparaFile& p, const QString& codigo) {
        TTable& t = *p.Temporal();
        double suma = 0;
        for (t.First(); !t.Eof(); t.Next())
            if (t.FieldByName("Codigo").AsString() == codigo)
                suma += t.FieldByName("Cantidad").AsFloat();
        return suma;
    };
    for (const int decimales : {0, 2}) {
        // Adds the number of decimals to any failure message, which tells the two passes apart.
        SCOPED_TRACE(decimales);
        nDecimales = decimales;
        Rango("05/03/2024", "05/03/2024");
        Parametro3 = "Cnt";
        // The "Rubros" block at the end of each pass leaves a date in Parametro12, which the
        // ranking reads as a cashier; without this the second pass would filter by it.
        Parametro12.clear();
        Parametro18.clear();
        EXPECT_EQ(Cifra(Prepara("ArtMasVendCnt"), "Totales"), Miles(12900 + 3800));
        const QString categorias = Prepara("ArtMasVendCat");
        EXPECT_EQ(Cifra(categorias, "Bebidas  -------->"), Miles(3800)) << categorias.toStdString();
        EXPECT_EQ(Cifra(categorias, "TOTALES FINALES"), Miles(12900 + 3800));
        // The setting changes how the quantity is printed, 2 or 2 with two decimals, never the sum
        // of 1 + 0.5 + 0.5.
        const QString dos = decimales ? Dec("2", "00") : QString("2");
        const QString rubros = Prepara("VentasRubro");
        EXPECT_TRUE(QRegularExpression("02\\s+BEBIDAS\\s+" + QRegularExpression::escape(dos) + "\\s+" +
                                       QRegularExpression::escape(Miles(3800)))
                        .match(rubros)
                        .hasMatch())
            << rubros.toStdString();
        const std::vector<FilaGrupo> g = VentasPorGrupo(d, d, false);
        ASSERT_EQ(g.size(), 2u);
        EXPECT_DOUBLE_EQ(g[1].cantidad, 2);
        {
            // The preparer is used here without showing its form, so the key has to be set by hand
            // before it is constructed.
            ModoLlamada = "RankingProd";
            TFPreparaFile p(nullptr);
            p.VentasxDia();
            EXPECT_DOUBLE_EQ(cantidad(p, "100001"), 2);
        }
        {
            // For this key Parametro11 and Parametro12 hold the range and Parametro1 the category,
            // unlike the reports that take their dates from Rango.
            Parametro11 = "05/03/2024";
            Parametro12 = "05/03/2024";
            Parametro1 = "02";
            Parametro6.clear();
            ModoLlamada = "Rubros";
            TFPreparaFile p(nullptr);
            // The two steps go in this order: the detail is created first and then filtered, and
            // the quantity is read from the result.
            p.CreaVtaRubFam();
            p.FiltraVtaRubFam();
            EXPECT_DOUBLE_EQ(cantidad(p, "100001"), 2);
            Parametro1.clear();
        }
    }
}

TEST_F(VentasGrupos, RangoVacioOInvertidoDaTotalesCeroYSoloElEncabezadoDelArchivo)
{
    Linea("DetCierCmd", QDate(2024, 3, 5), "400001", "1", 12900);
    // The sale of 5 March lies between the dates of the inverted pair, so a report that swapped
    // them would show 12900 instead of 0.
    for (const auto& [desde, hasta] : {std::pair{"01/02/2024", "28/02/2024"}, std::pair{"31/03/2024", "01/03/2024"}}) {
        Rango(desde, hasta);
        const QString t = Prepara("ArtMasVendCnt");
        EXPECT_TRUE(t.contains("Articulos mas Vendidos")) << desde;
        EXPECT_EQ(Cifra(t, "Totales"), "0") << t.toStdString();
        // An empty result still writes the file with its heading line, so this differs from the
        // empty list Csv gives when there is no file.
        EXPECT_EQ(Csv("ArtMasVendCnt"), QStringList{"\"Codigo\";\"Descripcion\";\"Cantidad\";\"Total\""});
        EXPECT_EQ(Cifra(Prepara("VentasRubro"), "Total rubros"), "0");
        EXPECT_TRUE(Prepara("ArtMasVendCat").contains("TOTALES FINALES"));
    }
}

// Groups by the categories of the order screen's buttons, not by Rubros. The product without a
// button is gathered under its own caption and still counts in the final total of 42400.
TEST_F(VentasGrupos, PorCategoriaDeLaBotoneraConSubtotales)
{
    const QDate d(2024, 3, 5);
    Linea("DetCierCmd", d, "400001", "2", 25800, "LOMO A LO POBRE");
    Linea("DetCierCmd", d, "400002", "1", 9900, "POLLO ASADO");
    Linea("DetCierCmdVtaD", d, "100001", "3", 5700, "BEBIDA LATA");
    Linea("DetCierCmdVtaD", d, "PLA099", "1", 1000, "PLATO HUERFANO");
    Rango("05/03/2024", "05/03/2024");
    const QString t = Prepara("ArtMasVendCat");
    EXPECT_TRUE(t.contains("Informe de Ventas x Categorias")) << t.toStdString();
    EXPECT_TRUE(t.contains("(Acumuladas)"));
    EXPECT_EQ(Cifra(t, "Preparados  -------->"), Miles(35700));
    EXPECT_EQ(Cifra(t, "Bebidas  -------->"), Miles(5700));
    EXPECT_EQ(Cifra(t, "Categoria no definida  -------->"), Miles(1000));
    EXPECT_EQ(Cifra(t, "TOTALES FINALES"), Miles(35700 + 5700 + 1000));
    // Most sold first inside the category.
    EXPECT_LT(t.indexOf("LOMO A LO POBRE"), t.indexOf("POLLO ASADO"));
    // The same run twice gives the same totals.
    EXPECT_EQ(Cifra(Prepara("ArtMasVendCat"), "TOTALES FINALES"), Miles(42400));
    // A register opening's products print their consumption.
    FolioApertura = "05/03/2024";
    // This report takes the opening from FolioApertura, here written as a date, and the cashier
    // from Parametro12. Linea assigns cashier 3 by default, so all four lines belong to it.
    Parametro12 = "3";
    const QString caja = Prepara("VtaDetCaja");
    EXPECT_TRUE(caja.contains("Detalle de Productos vendidos segun Caja"));
    EXPECT_TRUE(caja.contains("Apertura Dia: 05/03/2024"));
    EXPECT_EQ(Cifra(caja, "Total Consumo"), Miles(42400));
}

TEST_F(VentasGrupos, VentasDeUnGarzonSinMontosYConSuNombre)
{
    // Writes the order header that names the waiter. Detail lines carry no waiter, so they reach
    // him through the folio given both here and to Linea.
    const auto orden = [&](const QString& folio, const QString& garzon, const QDate& fecha) {
        Agrega("CierCmd", {{"Salon", "1"}, {"Numero", "01"}, {"NCierre", folio.toInt()}, {"FolioCierre", folio},
                           {"Fecha", fecha}, {"Garzon", garzon}, {"Total", "1"}});
    };
    orden("00000001", "4", QDate(2024, 3, 5));
    orden("00000002", "5", QDate(2024, 3, 5));
    orden("00000003", "4", QDate(2024, 2, 5));
    Linea("DetCierCmd", QDate(2024, 3, 5), "400001", Dec("1", "5"), 19350, "LOMO", "00000001");
    Linea("DetCierCmd", QDate(2024, 3, 5), "400001**c/poco", "1", 12900, "LOMO", "00000001");
    Linea("DetCierCmd", QDate(2024, 3, 5), "400002", "4", 39600, "POLLO", "00000002");
    Linea("DetCierCmd", QDate(2024, 2, 5), "400002", "7", 69300, "POLLO", "00000003");
    Rango("01/03/2024", "31/03/2024");
    // For waiter 4 in March just the first order remains: the second belongs to waiter 5 and the
    // third is from February. Its two lines give 1.5 + 1 = 2.5 units.
    Parametro4 = "4";
    Parametro5.clear();
    const QString t = Prepara("VentasGarzon");
    EXPECT_TRUE(t.contains("Detalle de Ventas de Productos x Garzon")) << t.toStdString();
    EXPECT_TRUE(t.contains("GARZON UNO"));
    EXPECT_FALSE(t.contains("T/Ventas"));
    // 32250 is what the two lines add up to (19350 + 12900); this listing must show quantities
    // without money.
    EXPECT_FALSE(t.contains(Miles(32250)));
    EXPECT_FALSE(t.contains("POLLO"));
    EXPECT_TRUE(QRegularExpression("LOMO\\s+" + QRegularExpression::escape(Dec("2", "50"))).match(t).hasMatch());
    // The flag accompanies the layout without amounts. It must be empty again after the next
    // report, which does print its T/Ventas column.
    EXPECT_EQ(Parametro33, "1");
    // Another key of the same form is not the waiter's.
    EXPECT_TRUE(Prepara("ArtMasVendCnt").contains("T/Ventas"));
    EXPECT_TRUE(Parametro33.isEmpty());
    // An unknown waiter: no rows, and his name reads "?".
    orden("00000004", "77", QDate(2024, 3, 6));
    Linea("DetCierCmd", QDate(2024, 3, 6), "400003", "1", 6500, "ARROZ", "00000004");
    Parametro4 = "77";
    EXPECT_TRUE(Prepara("VentasGarzon").contains("Garzon: ?"));
}

// On 5 March the served and the take-away sale merge into one row of 3 units and 38700; the sale
// of the same product on the 6th stays apart.
TEST_F(VentasGrupos, RankingPorDiaUnaFilaPorProductoYDia)
{
    Linea("DetCierCmd", QDate(2024, 3, 5), "400001", "1", 12900, "LOMO");
    Linea("DetCierCmdVtaD", QDate(2024, 3, 5), "400001", "2", 25800, "LOMO");
    Linea("DetCierCmd", QDate(2024, 3, 6), "400001", "1", 12900, "LOMO");
    Linea("DetCierCmd", QDate(2024, 3, 6), "100001", "1", 1900, "BEBIDA");
    Rango("01/03/2024", "31/03/2024");
    Parametro3 = "Cnt";
    Parametro12.clear();
    ModoLlamada = "RankingProd";
    {
        // The block ends the preparer's life before Prepara runs, which expects to find no work
        // tables left.
        TFPreparaFile p(nullptr);
        p.VentasxDia();
        TTable& t = *p.Temporal();
        QStringList filas;
        for (t.First(); !t.Eof(); t.Next())
            filas << t.FieldByName("Dia").AsString() + " " + t.FieldByName("Codigo").AsString() + " " +
                         t.FieldByName("Nombre").AsString() + " " + TextoNumero(t.FieldByName("Cantidad").AsFloat()) +
                         " " + t.FieldByName("Neto").AsString();
        // Rows come by day and then by code, and Nombre holds the weekday, not the product's name.
        EXPECT_EQ(filas, (QStringList{"05 400001 " + ObtieneNombreDia("05/03/2024") + " 3 38700",
                                      "06 100001 " + ObtieneNombreDia("06/03/2024") + " 1 1900",
                                      "06 400001 " + ObtieneNombreDia("06/03/2024") + " 1 12900"}));
    }
    const QString t = Prepara("RankingProd");
    EXPECT_TRUE(t.contains("Ranking de Venta x Producto")) << t.toStdString();
    // The total here is a quantity: 3 units on the first day and 2 on the second.
    EXPECT_EQ(Cifra(t, "Total"), Dec("5", "00"));
    // By production centre: the product's first order printer.
    const QString c = Prepara("CentrosProd");
    EXPECT_TRUE(c.contains("Informe de Ventas x Centro de Produccion")) << c.toStdString();
    EXPECT_TRUE(c.contains("Centro: Cocina2"));
    EXPECT_TRUE(c.contains("Centro: Cocina"));
    // 53500, the four lines together: splitting by centre must neither lose nor repeat a sale.
    EXPECT_EQ(Cifra(c, "TOTALES FINALES"), Miles(12900 + 25800 + 12900 + 1900));
}

TEST_F(VentasGrupos, DetalleDeUnRubroYFamilia)
{
    const QDate d(2024, 3, 5);
    Linea("DetCierCmd", d, "400001", "2", 25800, "LOMO A LO POBRE");
    Linea("DetCierCmdVtaD", d, "100001", "3", 5700, "BEBIDA LATA");
    // An empty category means all of them, 25800 + 5700 = 31500; "02" leaves just the drinks.
    for (const auto& [rubro, esperado] : {std::pair{"", 31500}, std::pair{"02", 5700}}) {
        Parametro11 = "01/03/2024";
        Parametro12 = "31/03/2024";
        Parametro1 = rubro;
        Parametro6.clear();
        Parametro3 = "0";
        const QString t = Prepara("Rubros");
        EXPECT_TRUE(t.contains("Ranking de Rubro/Familias Detallado")) << t.toStdString();
        // Tests the first character of the C string, so an empty category expects the text for all
        // categories.
        EXPECT_TRUE(t.contains(QString("Rubro: ") + (*rubro ? "BEBIDAS" : "** Todos los Rubros **")));
        EXPECT_TRUE(t.contains("Familia: ** Todas las Familias **"));
        EXPECT_EQ(Cifra(t, "Totales"), Miles(esperado));
    }
}

TEST_F(VentasGrupos, ClientesConMejorNivelDeComprasDesdeElSelector)
{
    // Adds a customer document dated 5 March 2024, inside the range typed into the selector below.
    // The tax number links it to the customer whose name is printed.
    const auto doc = [&](const QString& tipo, const QString& rut, const QString& numero, double neto,
                         const QString& estado = {}) {
        Agrega("Facturas", {{"TipoDoc", tipo}, {"Rut", rut}, {"CodAux", "0"}, {"Numero", numero},
                            {"FechaEmi", QDate(2024, 3, 5)}, {"Neto", neto}, {"ClienProve", "CLI"}, {"Estado", estado}});
    };
    Agrega("Clientes", {{"Codigo", "11"}, {"CodAux", "0"}, {"Nombre", "CLIENTE CHICO"}});
    Agrega("Clientes", {{"Codigo", "22"}, {"CodAux", "0"}, {"Nombre", "CLIENTE GRANDE"}});
    doc("FAC", "11", "1", 1000);
    doc("FAC", "22", "2", 5000);
    doc("FAC", "22", "3", 9000, "A");   // annulled
    doc("BOL", "11", "4", 9000);        // receipts name no customer
    RegistraComandosInformes();
    // Prepara is not used here, because the report has to be started by the selector; this script
    // does the saving in its place.
    Formas::Guion<VistaPreviaReporte>([this](VistaPreviaReporte& v) { v.Paginas().GuardaPdf(DirTemporal() + "/c.pdf"); });
    // Plays the user: types both dates and accepts, which leads on to the report.
    Formas::Guion<TFSeleccionFechas>([](TFSeleccionFechas& s) {
        s.EdFecDesde->setText("01/03/2024");
        s.EdFecHasta->setText("31/03/2024");
        s.BitAceptaClick();
    });
    ModoLlamada = "VtasxClientes";
    EXPECT_TRUE(TFSeleccionFechas::Atiende("VtasxClientes"));
    MuestraForma<TFSeleccionFechas>();
    EXPECT_EQ(TituloInforme, "Clientes con mejor nivel de compras");
    const QString t = TextoPdf(DirTemporal() + "/c.pdf");
    EXPECT_TRUE(t.contains("Clientes con mejor nivel de compras")) << t.toStdString();
    // The order also guards the filter by document type: if the 9000 receipt counted, the small
    // customer would reach 10000 and come first.
    EXPECT_LT(t.indexOf("CLIENTE GRANDE"), t.indexOf("CLIENTE CHICO"));
    // 1000 + 5000; the annulled document and the receipt, 9000 each, stay out.
    EXPECT_EQ(Cifra(t, "Total"), Miles(6000));
}

TEST_F(VentasGrupos, SelectorDeFechasAvisaDelArchivoYElMenuOfreceLosInformes)
{
    // Registered once for the three passes. The empty scripts let the preparer and the preview run
    // without further action, as this test looks at the message and not at the pages.
    Formas::Guion<TFPreparaFile>([](TFPreparaFile&) {});
    Formas::Guion<VistaPreviaReporte>([](VistaPreviaReporte&) {});
    Formas::Guion<TFSeleccionFechas>([](TFSeleccionFechas& s) { s.BitAceptaClick(); });
    for (const char* modo : {"ArtMasVendCnt", "ArtMasVendVol", "ArtMasVendCat"}) {
        // Each pass must show exactly one message, so those of the previous key are removed first.
        Mensajes::LimpiaGuion();
        ModoLlamada = modo;
        MuestraForma<TFSeleccionFechas>();
        // The whole text is compared, including its \n\r line break and the path built from
        // PathExportar and the key.
        EXPECT_EQ(Mensajes::TextosMostrados(),
                  QStringList{"Si lo desea, puede abrir este informe con Excel,\n\rdesde la ubicacion: " + PathExportar +
                              "/" + modo + ".CSV"})
            << modo;
    }
    // Both groups of commands are registered before the menu is asked, since the items listed
    // below become available through them.
    RegistraComandosCaja();
    RegistraComandosInformes();
    for (const char* item : {"ImpresoradeVales8", "VentasFamiliaVales", "DetConsCajaPnt", "Cantidad1", "VolumendeVentas1", "PantallaImpresoranormal2", "CentrosdeProduccion1",
                             "VentasxProductos1", "N69", "RkVtaProd", "Clientesconmejorniveldecompras1",
                             "PantallaImpresoraNormal7", "PantallaImpresoraNormal13", "PantallaImpresoraNormal1",
                             "PantallaImpresoraNormal15"})
        EXPECT_TRUE(ComandosMenu::Disponible(item)) << item;
}

}  // namespace
