/*
 * Lays out banded reports and checks what comes out as PDF, PNG, printer output and preview
 * window, mostly by reading back the text of the finished file. The main fixture stores 100 sales
 * rows and adds up its own totals while inserting, so printed sums are compared with figures the
 * report had no part in. Its report is built only when a test calls Describe, which measures the
 * usable width at that moment, so paper and orientation have to be set before the call. The
 * remaining tests use small sets of rows in memory for nested groups and empty listings, or check
 * number formats and font widths directly.
 */
#include "platform/formas.h"
#include "platform/formatos.h"
#include "platform/idioma.h"
#include "platform/mensajes.h"
#include "platform/reporte.h"
#include "platform/reporte_vista.h"
#include "platform/table.h"
#include "support/entorno.h"
#include "support/pdf_prueba.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// Runs an outside program and returns its standard output. The checks are EXPECT because ASSERT
// can only be used in functions returning void; a program that does not start, or is not done in
// 30 seconds, fails the test while the caller carries on with whatever was read.
QString Ejecuta(const QString& programa, const QStringList& argumentos)
{
    QProcess p;
    p.start(programa, argumentos);
    EXPECT_TRUE(p.waitForFinished(30000)) << programa.toStdString();
    EXPECT_EQ(p.exitCode(), 0) << programa.toStdString() << ": " << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}


// Reads the page count from what pdfinfo prints. Without a "Pages:" line the result is -1, which
// matches no expected count, so an unreadable file cannot pass for an empty one.
int PaginasPdf(const QString& pdf)
{
    const QString info = Ejecuta(QStringLiteral("pdfinfo"), {pdf});
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Lines of the text that hold any of the marks, simplified, in order.
QStringList LineasCon(const QString& texto, const QStringList& marcas)
{
    QStringList r;
    for (const QString& l : texto.split(u'\n'))
        for (const QString& m : marcas)
            if (l.contains(m)) {
                // Column gaps come out of a PDF as runs of spaces; reduced to one space, a footer
                // reads "Total BEBIDAS Filas: 34 39.618,50" wherever its columns stand.
                r << l.simplified();
                // A line holding two of the marks is still taken once.
                break;
            }
    return r;
}

// A sales listing grouped by category, as the report forms lay them out: page
// header with company, title, page of total, date and time; group header and
// footer with the group's total and count; summary with the grand total and a
// total kept by a hook.
class ReporteListado : public PruebaTarvion {
protected:
    void SetUp() override
    {
        PruebaTarvion::SetUp();
        // The key on Grupo and Codigo gives the order in which the report meets the rows. A group
        // closes when its value changes, so rows of one group have to be adjacent.
        CreaTablaEnCarpeta(DirTemporal(), "Ventas",
                           {{"Grupo", TFieldType::Texto, 10},
                            {"Codigo", TFieldType::Texto, 6},
                            {"Nombre", TFieldType::Texto, 30},
                            {"Fecha", TFieldType::Fecha, 0},
                            {"Monto", TFieldType::Flotante, 0}},
                           {"Grupo", "Codigo"}, {});
        tabla.DatabaseName = DirTemporal();
        tabla.TableName = "Ventas";
        tabla.Open();
        const QStringList grupos{"BEBIDAS", "COMIDAS", "POSTRES"};
        for (int i = 0; i < 100; ++i) {
            // Integer division makes three adjacent blocks: i = 33 gives 99 / 100 = 0 and i = 34
            // gives 102 / 100 = 1, so BEBIDAS has 34 rows and the other two 33 each.
            const QString grupo = grupos[i * 3 / 100];
            // A quarter is exact in binary, so these sums carry no rounding error and can be
            // compared as formatted text.
            const double monto = 1000 + i * 10 + 0.25;
            tabla.Insert();
            tabla.FieldByName("Grupo") = grupo;
            // Padded to three digits so that text order is also number order: A010 comes before
            // A090, and A002 before A010.
            tabla.FieldByName("Codigo") = QStringLiteral("A%1").arg(i, 3, 10, QLatin1Char('0'));
            tabla.FieldByName("Nombre") = QStringLiteral("Articulo numero %1").arg(i);
            tabla.FieldByName("Fecha") = QDate(2024, 3, 1 + i % 28);
            tabla.FieldByName("Monto") = monto;
            tabla.Post();
            totales[grupo] += monto;
            cuentas[grupo] += 1;
            total += monto;
        }
    }

    void Describe()
    {
        r.titulo = "Listado de Ventas";
        // The detail hook below adds to sumaHook as rows are laid out, and rows are laid out once
        // to count pages and again to print. Starting from zero each time keeps the printed figure
        // at one table's worth.
        r.antesDeImprimir = [this](Contexto&) { sumaHook = 0; };
        // Columns on the right are placed from this width, and the lambdas and positions keep the
        // value read here; a later change of paper or orientation would not move them.
        const double ancho = r.AnchoUtil();

        Banda& enc = r.EncabezadoPagina.Alto(24);
        enc.Etiqueta("Restaurante El Puerto", 0, 0, 100, 5).Negrita().Puntos(11);
        // The total has to be known before the first page is drawn, which is what calls for a
        // page-counting pass.
        enc.Sistema(DatoSistema::PaginaDeTotal, ancho - 45, 0, 45, 5, "Pagina: ").Derecha();
        enc.Sistema(DatoSistema::Fecha, ancho - 45, 5, 45, 5, "Fecha: ").Derecha();
        enc.Sistema(DatoSistema::Hora, ancho - 45, 10, 45, 5, "Hora: ").Derecha();
        enc.Sistema(DatoSistema::Titulo, 0, 7, ancho, 6).Centrado().Negrita().Puntos(13);
        enc.Etiqueta("( Ordenado por :  Nombre  )", 0, 13, ancho, 4).Centrado();
        enc.Linea(0, 18, ancho, 18);
        enc.Etiqueta("Codigo", 0, 18.5, 20, 5).Negrita();
        enc.Etiqueta("Nombre", 25, 18.5, 60, 5).Negrita();
        enc.Etiqueta("Fecha", 100, 18.5, 25, 5).Negrita();
        enc.Etiqueta("Monto", ancho - 35, 18.5, 35, 5).Negrita().Derecha();
        enc.Linea(0, 23.5, ancho, 23.5).Grosor(0.4);

        Grupo& g = r.AgregaGrupo("Grupo");
        g.encabezado.Alto(8).Campo("Grupo", 0, 2, 60, 5).Negrita().ConMarco();
        g.pie.Alto(8).Linea(ancho - 40, 0.5, ancho, 0.5);
        // Evaluated when the footer prints, by which time the source has reached the next group;
        // the context still answers with the closing group's last row.
        g.pie.Expresion([](Contexto& c) { return "Total " + c.Texto("Grupo"); }, 0, 1.5, 60, 5).Negrita();
        g.pie.Cuenta(60, 1.5, 30, 5).texto = "Filas: ";
        g.pie.Suma("Monto", ancho - 40, 1.5, 40, 5).Numero(2).Negrita();

        r.Detalle.Alto(5).AntesDeImprimir([this](Banda&, Contexto& c) { sumaHook += c.Numero("Monto"); });
        r.Detalle.Campo("Codigo", 0, 0, 20, 5);
        r.Detalle.Campo("Nombre", 25, 0, 70, 5);
        r.Detalle.Campo("Fecha", 100, 0, 25, 5).Fecha();
        r.Detalle.Campo("Monto", ancho - 35, 0, 35, 5).Numero(2).Derecha();

        Banda& res = r.PieResumen.Alto(14);
        res.Rectangulo(0, 1, ancho, 12).Relleno(QColor(235, 235, 235));
        res.Etiqueta("TOTAL GENERAL", 2, 2, 60, 5).Negrita();
        res.Suma("Monto", ancho - 40, 2, 38, 5).Numero(2).Negrita();
        // Reads sumaHook when the summary prints, after the last detail row, not while the report
        // is being described.
        res.Expresion([this](Contexto&) { return "Control " + FormateaNumeroReporte(sumaHook, 2); },
                      2, 7, 100, 5);

        r.PiePagina.Alto(6).Linea(0, 0, ancho, 0);
        r.PiePagina.Expresion([](Contexto& c) { return QStringLiteral("Hoja %1").arg(c.Pagina()); }, 0, 1, ancho, 5)
            .Centrado().Cursiva().Puntos(7);
        r.Datos(tabla);
    }

    // Declared before the report that reads from it: members are destroyed in reverse order, so
    // the report goes first.
    TTable tabla;
    Reporte r;
    QMap<QString, double> totales;
    QMap<QString, int> cuentas;
    double total = 0;
    double sumaHook = 0;
};

TEST_F(ReporteListado, PdfConEncabezadosGruposTotalesYPaginas)
{
    Describe();
    const QString pdf = DirTemporal() + "/listado.pdf";
    ASSERT_EQ(r.GuardaPdf(pdf), 3);
    EXPECT_EQ(PaginasPdf(pdf), 3);

    const QString hoy = QDate::currentDate().toString("dd/MM/yyyy");
    for (int p = 1; p <= 3; ++p) {
        SCOPED_TRACE(p);
        const QString texto = TextoPdf(pdf, p);
        EXPECT_TRUE(texto.contains("Restaurante El Puerto"));
        EXPECT_TRUE(texto.contains("Listado de Ventas"));
        EXPECT_TRUE(texto.contains("( Ordenado por : Nombre )") || texto.contains("( Ordenado por :  Nombre  )"));
        EXPECT_TRUE(texto.contains(QStringLiteral("Pagina: %1 de 3").arg(p)));
        EXPECT_TRUE(texto.contains("Fecha: " + hoy));
        EXPECT_TRUE(texto.contains(QRegularExpression("Hora: \\d\\d:\\d\\d:\\d\\d")));
        EXPECT_TRUE(texto.contains(QStringLiteral("Hoja %1").arg(p)));
    }

    const QString texto = TextoPdf(pdf);
    // Every row once, in the table's order, with regional number and date formats.
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(texto.count(QStringLiteral("A%1 ").arg(i, 3, 10, QLatin1Char('0'))), 1) << i;
    // Row 0 is 1000 + 0 + 0.25, printed with a dot for thousands and a comma for decimals.
    EXPECT_TRUE(texto.contains(QRegularExpression("A000\\s+Articulo numero 0\\s+01/03/2024\\s+1\\.000,25")));
    // indexOf gives -1 for a missing text, which would satisfy a "less than"; the count above has
    // already shown both codes to be present.
    EXPECT_LT(texto.indexOf("A010 "), texto.indexOf("A090 "));

    // Each group's footer follows its last row and carries that group's total.
    QStringList esperado;
    // The map walks its keys alphabetically, the same order the table's key gives the groups, so
    // the two lists can be compared position by position.
    for (auto it = totales.cbegin(); it != totales.cend(); ++it)
        esperado << QStringLiteral("Total %1 Filas: %2 %3")
                        .arg(it.key())
                        .arg(cuentas[it.key()])
                        .arg(FormateaNumeroReporte(it.value(), 2));
    EXPECT_EQ(LineasCon(texto, {"Total BEBIDAS", "Total COMIDAS", "Total POSTRES"}), esperado);
    // A033 is the last BEBIDAS row and A034 the first COMIDAS one, so the footer has to fall
    // between them.
    EXPECT_LT(texto.indexOf("A033 "), texto.indexOf("Total BEBIDAS"));
    EXPECT_LT(texto.indexOf("Total BEBIDAS"), texto.indexOf("A034 "));

    // The summary's total, and a total kept by a hook that the page-count pass
    // did not add twice.
    const QString general = FormateaNumeroReporte(total, 2);
    // 100 rows of 1000.25 make 100,025, and ten times the sum of 0 to 99 adds 49,500.
    EXPECT_EQ(general, "149.525,00");
    EXPECT_EQ(LineasCon(texto, {"TOTAL GENERAL"}), QStringList{"TOTAL GENERAL " + general});
    EXPECT_TRUE(texto.contains("Control " + general));
    EXPECT_TRUE(TextoPdf(pdf, 3).contains("TOTAL GENERAL"));
}

TEST_F(ReporteListado, PaginaPngApaisadaDelTamanoDelPapel)
{
    // Set ahead of Describe, which takes its column positions from the usable width.
    r.papel = Papel::A4;
    r.orientacion = Orientacion::Horizontal;
    Describe();
    const QStringList archivos = r.GuardaPng(DirTemporal() + "/listado", 60);
    ASSERT_GE(archivos.size(), 3);
    const QImage img(archivos.first());
    ASSERT_FALSE(img.isNull());
    // At 60 dots per inch, 297 mm is about 701.6 pixels and 210 mm about 496.1; one pixel of
    // tolerance covers the rounding.
    EXPECT_NEAR(img.width(), 297 / 25.4 * 60, 1);
    EXPECT_NEAR(img.height(), 210 / 25.4 * 60, 1);
    // Counts pixels darker than mid grey to show that something was drawn. The summary's fill, at
    // grey 235, does not count as dark.
    int oscuros = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            oscuros += qGray(img.pixel(x, y)) < 128;
    EXPECT_GT(oscuros, 500);
    // The margins stay blank.
    for (int x = 0; x < img.width(); ++x)
        EXPECT_EQ(img.pixel(x, 5), qRgb(255, 255, 255)) << x;
}

TEST_F(ReporteListado, VistaPreviaPaginaYGuardaPdf)
{
    Describe();
    const QString pdf = DirTemporal() + "/vista.pdf";
    QString paginas;
    // The script is registered before Previsualiza, which shows the window it acts on. The one for
    // the file dialog is likewise set before the click that opens that dialog.
    Formas::Guion<VistaPreviaReporte>([&](VistaPreviaReporte& v) {
        auto* etiqueta = v.findChild<QLabel*>("LblPagina");
        paginas = etiqueta->text();
        v.findChild<QPushButton*>("BtnSiguiente")->click();
        v.findChild<QPushButton*>("BtnSiguiente")->click();
        EXPECT_EQ(etiqueta->text(), "Pagina 3 de 3");
        EXPECT_FALSE(v.findChild<QPushButton*>("BtnSiguiente")->isEnabled());
        Formas::Guion<QFileDialog>([&](QFileDialog& d) {
            // What a user types in the name box (the dialog is showing, so
            // selectFile leaves the box alone).
            d.findChild<QLineEdit*>("fileNameEdit")->setText(pdf);
            // QFileDialog makes accept protected, while in QDialog it is public. The cast gets
            // past that, and as the method is virtual the file dialog's own version still runs.
            static_cast<QDialog&>(d).accept();
        });
        v.findChild<QPushButton*>("BtnPdf")->click();
    });
    r.Previsualiza();
    EXPECT_EQ(paginas, "Pagina 1 de 3");
    EXPECT_EQ(Formas::FormasMostradas(), (QStringList{"VistaPreviaReporte", "QFileDialog"}));
    // No message box may appear on the way: a failed save could otherwise go unnoticed until the
    // file is read.
    EXPECT_TRUE(Mensajes::TextosMostrados().isEmpty());
    EXPECT_EQ(PaginasPdf(pdf), 3);
    EXPECT_TRUE(TextoPdf(pdf, 2).contains("Pagina: 2 de 3"));
}

// The preview fits the screen it opens on (the test screen is smaller than
// the size it prefers), and "Ancho de pagina" fills the room it has with the
// page, not a thumbnail; "Pagina entera" shows the whole page in it.
TEST_F(ReporteListado, LaVistaPreviaCabeEnSuPantallaYLaPaginaLlenaElAncho)
{
    Describe();
    bool mostrada = false;
    Formas::Guion<VistaPreviaReporte>([&](VistaPreviaReporte& v) {
        mostrada = true;
        // Layout and resizing are finished by pending events; measured before them, the sizes
        // would not be the final ones.
        QCoreApplication::processEvents();
        const QRect libre = v.screen()->availableGeometry();
        EXPECT_LE(v.frameGeometry().width(), libre.width());
        EXPECT_LE(v.frameGeometry().height(), libre.height());
        auto* area = v.findChild<QScrollArea*>("Area");
        auto* hoja = v.findChild<QWidget*>("Hoja");
        const int vista = area->viewport()->width();
        // The zoom has not been touched yet, so this checks the one the preview opens with. For a
        // viewport 800 wide the page must measure from 680 to 800.
        EXPECT_GE(hoja->width(), vista * 85 / 100) << hoja->width() << " de " << vista;
        EXPECT_LE(hoja->width(), vista);
        EXPECT_FALSE(area->horizontalScrollBar()->isVisible());

        v.FijaZoom(VistaPreviaReporte::PaginaEntera);
        QCoreApplication::processEvents();
        EXPECT_LE(hoja->height(), area->viewport()->height());
        EXPECT_GE(hoja->height(), area->viewport()->height() * 85 / 100);
        EXPECT_FALSE(area->verticalScrollBar()->isVisible());
    });
    r.Previsualiza();
    // The checks above live in the script, so a preview that never opened would skip them all and
    // pass without this flag.
    EXPECT_TRUE(mostrada);
}

// Qt's own save dialog speaks Spanish once its translations are loaded, as
// the program does at start-up.
TEST_F(ReporteListado, ElDialogoDeGuardarHablaEspanol)
{
    // Loaded before any dialog exists, since widgets take their texts when they are built.
    ASSERT_TRUE(CargaTraduccionesQt());
    Describe();
    QStringList textos;
    Formas::Guion<VistaPreviaReporte>([&](VistaPreviaReporte& v) {
        Formas::Guion<QFileDialog>([&](QFileDialog& d) {
            // These are the object names inside Qt's own dialog; a native system dialog has no
            // such children to find.
            for (const char* nombre : {"lookInLabel", "fileNameLabel", "fileTypeLabel"})
                textos << d.findChild<QLabel*>(nombre)->text();
            for (QAbstractButton* b : d.findChild<QDialogButtonBox*>("buttonBox")->buttons())
                textos << b->text();
            static_cast<QDialog&>(d).reject();
        });
        v.findChild<QPushButton*>("BtnPdf")->click();
    });
    r.Previsualiza();
    // Qt's Spanish, as its translators wrote it ("fichero" for "file").
    EXPECT_EQ(textos, (QStringList{"Ver en:", "&Nombre de fichero:", "Ficheros de tipo:", "&Guardar", "Cancelar"}));
}

// Gives its tests the common set-up without the 100-row sales table.
class ReporteFilas : public PruebaTarvion {};

TEST_F(ReporteListado, ImpresoraConLaOrientacionDelReporte)
{
    r.orientacion = Orientacion::Horizontal;
    Describe();
    const QString pdf = DirTemporal() + "/impreso.pdf";
    QPrinter impresora;
    impresora.setOutputFormat(QPrinter::PdfFormat);
    impresora.setOutputFileName(pdf);
    r.Imprime(impresora);
    const QString info = Ejecuta(QStringLiteral("pdfinfo"), {pdf});
    // 792 by 612 points is 11 by 8.5 inches, letter paper on its side. The printer was given no
    // orientation here, so it has to come from the report.
    EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+792 x 612 pts"))) << info.toStdString();
    // One page more than upright, as the lower sheet holds fewer rows.
    EXPECT_EQ(PaginasPdf(pdf), 4);
    EXPECT_TRUE(TextoPdf(pdf, 4).contains("TOTAL GENERAL"));
}

// Nested groups over rows in memory: headers open outer first, footers close
// inner first and show the group's last row; a hook can leave a row out.
TEST_F(ReporteFilas, GruposAnidadosYBandaOmitida)
{
    const auto fila = [](const char* a, const char* b, int n) {
        return QVariantMap{{"A", a}, {"B", b}, {"N", n}};
    };
    Reporte r;
    r.Datos(std::make_unique<FuenteFilas>(QVector<QVariantMap>{
        fila("a1", "b1", 1), fila("a1", "b1", 2), fila("a1", "b2", 4), fila("a2", "b2", 8), fila("a2", "b2", 16)}));
    Grupo& ga = r.AgregaGrupo("A");
    ga.encabezado.Alto(5).Expresion([](Contexto& c) { return "HA " + c.Texto("A"); }, 0, 0, 40, 5);
    ga.pie.Alto(5).Expresion([](Contexto& c) { return "PA " + c.Texto("A"); }, 0, 0, 40, 5);
    ga.pie.Suma("N", 50, 0, 20, 5);
    ga.nuevaPagina = true;
    // Groups by a function instead of a field name, and asks for "b" where the rows say "B": field
    // names are matched without regard to case.
    Grupo& gb = r.AgregaGrupo([](const FilaReporte& f) { return f.Valor("b"); });
    gb.encabezado.Alto(5).Expresion([](Contexto& c) { return "HB " + c.Texto("B"); }, 0, 0, 40, 5);
    gb.pie.Alto(5).Expresion([](Contexto& c) { return "PB " + c.Texto("B"); }, 0, 0, 40, 5);
    gb.pie.Suma("N", 50, 0, 20, 5);
    r.Detalle.Alto(5).Expresion([](Contexto& c) { return "D=" + c.Texto("N"); }, 0, 0, 40, 5);
    // Assigned both ways for each row, because the band is the same object throughout and a plain
    // "false" could carry over to later rows.
    r.Detalle.AntesDeImprimir([](Banda& b, Contexto& c) { b.imprime = c.Numero("N") != 2; });
    r.PieResumen.Alto(5).Etiqueta("Resumen", 0, 0, 40, 5);
    r.PieResumen.Cuenta(50, 0, 20, 5);

    const QString pdf = DirTemporal() + "/anidados.pdf";
    ASSERT_EQ(r.GuardaPdf(pdf), 2);   // the second outer group starts a page

    const QStringList lineas = LineasCon(TextoPdf(pdf), {"HA", "HB", "PA", "PB", "D=", "Resumen"});
    // The row with N = 2 is left out of the totals too: b1 gives 1, a1 gives 1 + 4 = 5, and the
    // summary counts 4 of the 5 rows. Value b2 runs on from a1 into a2, yet its group closes and
    // opens again, since a change in the outer group also ends the inner one.
    EXPECT_EQ(lineas, (QStringList{"HA a1", "HB b1", "D=1", "PB b1 1", "HB b2", "D=4", "PB b2 4", "PA a1 5",
                                   "HA a2", "HB b2", "D=8", "D=16", "PB b2 24", "PA a2 24", "Resumen 4"}));
    EXPECT_TRUE(TextoPdf(pdf, 2).simplified().startsWith("HA a2"));
}

// A listing of an empty table prints its header and summary on one page.
TEST_F(ReporteFilas, SinFilas)
{
    Reporte r;
    r.titulo = "Listado de Mesas";
    r.Datos(std::make_unique<FuenteFilas>(QVector<QVariantMap>{}));
    r.EncabezadoPagina.Alto(10).Sistema(DatoSistema::Titulo, 0, 0, 100, 5);
    // With no rows no group ever opens, so this footer must not print; the exact comparison below
    // would show it.
    r.AgregaGrupo("Grupo").pie.Alto(5).Etiqueta("Pie de grupo", 0, 0, 40, 5);
    r.Detalle.Alto(5).Campo("Codigo", 0, 0, 40, 5);
    r.PieResumen.Alto(5).Suma("Monto", 0, 0, 40, 5).texto = "Total: ";
    const QString pdf = DirTemporal() + "/vacio.pdf";
    ASSERT_EQ(r.GuardaPdf(pdf), 1);
    const QString texto = TextoPdf(pdf).simplified();
    // A sum over nothing prints as 0 after its prefix, not as a blank.
    EXPECT_EQ(texto, "Listado de Mesas Total: 0");
}

TEST(ReporteFormatos, NumerosYValores)
{
    struct Caso {
        double v;
        int dec;
        const char* texto;
    };
    // Among the cases: -0.001 rounds to zero and must lose its minus sign, and 999 is the largest
    // whole number without a thousands dot.
    for (const Caso& c : {Caso{1234567.891, 2, "1.234.567,89"}, Caso{-1234, 0, "-1.234"}, Caso{999, 0, "999"},
                          Caso{-0.001, 2, "0,00"}, Caso{100000, 0, "100.000"}, Caso{-12.5, 1, "-12,5"}})
        EXPECT_EQ(FormateaNumeroReporte(c.v, c.dec), QString::fromUtf8(c.texto)) << c.v;
    // Text is read the regional way, so the dot is skipped as a thousands mark; text that is no
    // number counts as 0.
    EXPECT_DOUBLE_EQ(NumeroDeValor(QString("1.234,5")), 1234.5);
    EXPECT_DOUBLE_EQ(NumeroDeValor(QString("abc")), 0);
    EXPECT_DOUBLE_EQ(NumeroDeValor(qint64(42)), 42);
    EXPECT_EQ(TextoDeValor(2.5), "2,5");
    EXPECT_EQ(TextoDeValor(QDate(2024, 1, 9)), "09/01/2024");
    // A field the row lacks throws instead of giving an empty value, so a misspelt name in a
    // report is noticed.
    EXPECT_THROW(FilaReporte(QVariantMap{{"Uno", 1}}).Valor("Dos"), std::runtime_error);
    EXPECT_EQ(FilaReporte(QVariantMap{{"Uno", 1}}).Valor("UNO"), QVariant(1));
}

// Every report asks for the family below and lays out its columns for Arial's
// widths; a face with other widths makes headings and figures run into each
// other. Arial's advance widths in font units (2048 to the em), regular and bold.
TEST(ReporteFuente, LaFamiliaDeLosInformesTieneLasMedidasDeArial)
{
    struct Ancho {
        QChar letra;
        int normal, negrita;
    };
    const Ancho anchos[] = {{u' ', 569, 569},   {u'0', 1139, 1139}, {u'a', 1139, 1139}, {u'i', 455, 569},
                            {u'm', 1706, 1821}, {u'W', 1933, 1933}, {u'C', 1479, 1479}, {u'.', 569, 569}};
    for (const bool negrita : {false, true}) {
        QFont fuente(FuenteTexto{}.familia);
        // With as many pixels to the em as the font has units, widths in pixels equal the table's
        // figures directly: a regular "m" must measure 1706 and a bold one 1821.
        fuente.setPixelSize(2048);
        fuente.setBold(negrita);
        // Hinting fits glyphs to the pixel grid and may alter their widths.
        fuente.setHintingPreference(QFont::PreferNoHinting);
        // Qt silently substitutes a family that is not installed; the name it settled on goes into
        // the failure message.
        const QString resuelta = QFontInfo(fuente).family();
        const QFontMetricsF medidas(fuente);
        for (const Ancho& a : anchos)
            ASSERT_NEAR(medidas.horizontalAdvance(a.letra), negrita ? a.negrita : a.normal, 1)
                << "La fuente \"" << FuenteTexto{}.familia.toStdString() << "\" de los informes se resuelve a \""
                << resuelta.toStdString() << "\", que no tiene las medidas de Arial (letra '"
                << QString(a.letra).toStdString() << "'" << (negrita ? ", negrita" : "")
                << "): sus encabezados y cifras se tocarian. Instale el paquete fonts-liberation2 "
                   "(scripts/setup lo instala).";
    }
}

}  // namespace
