/*
 * Checks the printed monthly sales summary by saving it as a PDF and searching the text read back
 * from it. One test goes the whole way: it seeds three tables, opens the audit form, prints from
 * its monthly page and compares the figures; the other builds the report alone. The figures travel
 * in the global Parametro strings, so the second test sets them before it creates the report. Form
 * scripts are registered before the form they drive is shown.
 */
#include "cash/tfvtageneral.h"
#include "core/caja_base.h"
#include "core/globales.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/formas.h"
#include "platform/reporte_vista.h"
#include "reports/tfqtventamensual.h"
#include "support/entorno.h"
#include "support/pdf_prueba.h"

#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>

namespace {

using VentaMensual = PruebaInstalada;

// The audit's "Venta x Mes" page printed: the month's figures as the page shows them.
TEST_F(VentaMensual, ElInformeLlevaLasCifrasDelMesQueMuestraLaAuditoria)
{
    NombreEmpresa = "RESTAURANT DEMO TARVION";
    TipoEmpldo = "A";
    const QDate dia = FechaTrabajo();
    {
        // Each table gets its own amount, so a figure in the PDF points to its source: 41000 to
        // take away, 62500 served, 12300 paid by cheque. The cursors go out of scope before the
        // form opens.
        CursorPropio v(PathDatos, "CierCmdVtaD", {});
        v.tabla.Insert();
        v.tabla.FieldByName("Folio") = "00000001";
        v.tabla.FieldByName("Fecha") = dia;
        v.tabla.FieldByName("Ano") = QString::number(dia.year());
        v.tabla.FieldByName("Mes") = QString::number(dia.month());
        v.tabla.FieldByName("Total") = "41000";
        v.tabla.Post();
        CursorPropio s(PathDatos, "CierCmd", {});
        s.tabla.Insert();
        s.tabla.FieldByName("Salon") = "1";
        s.tabla.FieldByName("Numero") = "01";
        s.tabla.FieldByName("NCierre") = 2;
        s.tabla.FieldByName("Fecha") = dia;
        s.tabla.FieldByName("Total") = "62500";
        s.tabla.Post();
        CursorPropio g(PathDatos, "GastosChe", {});
        g.tabla.Insert();
        g.tabla.FieldByName("Proveedor") = "1";
        g.tabla.FieldByName("NroCheque") = "77";
        g.tabla.FieldByName("Secuencia") = 1;
        g.tabla.FieldByName("Ano") = dia.year();
        g.tabla.FieldByName("Mes") = dia.month();
        g.tabla.FieldByName("Monto") = 12300;
        g.tabla.Post();
    }
    const QString pdf = Raiz() + "/ventamensual.pdf";
    Formas::Guion<VistaPreviaReporte>([&](VistaPreviaReporte& v) { v.Paginas().GuardaPdf(pdf); });
    // An ASSERT that fails in here leaves just the lambda; the test body goes on and fails again
    // at the PDF checks.
    Formas::Guion<TFVtaGeneral>([&](TFVtaGeneral& f) {
        f.PageControl1->setCurrentWidget(f.TsPorMes);
        ASSERT_TRUE(f.BitImprimir->isVisible());
        ASSERT_TRUE(f.BitImprimir->isEnabled());
        f.BitImprimir->click();
    });
    MuestraForma<TFVtaGeneral>();
    // The month name is picked with month - 1. MARZO carries a trailing blank, so in March three
    // blanks stand before "Ano:" instead of two.
    EXPECT_EQ(Parametro7, "Mes: " + QString::fromLatin1(
                                        std::array{"ENERO", "FEBRERO", "MARZO ", "ABRIL", "MAYO", "JUNIO", "JULIO",
                                                   "AGOSTO", "SEPTIEMBRE", "OCTUBRE", "NOVIEMBRE",
                                                   "DICIEMBRE"}[size_t(dia.month() - 1)]) +
                              "  Ano: " + QString::number(dia.year()));
    const QString texto = TextoPdf(pdf);
    EXPECT_TRUE(texto.contains("Venta Mensual Consolidada")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("RESTAURANT DEMO TARVION"));
    EXPECT_TRUE(texto.contains("Ano: " + QString::number(dia.year())));
    // Sales are 41000 + 62500 = 103500, and taking off the 12300 of cheques leaves 91200. No cash
    // expense is added, so that line must read 0.
    const std::pair<const char*, const char*> pares[] = {
        {"Venta para Llevar:", "41.000"}, {"Venta para Servir:", "62.500"}, {"Total Ventas:", "103.500"},
        {"Gastosde Caja:", "0"},          {"Gastos con Cheque:", "12.300"}, {"Total Utilidad:", "91.200"}};
    for (const auto& [etiqueta, valor] : pares) {
        // The figure must end its line, so the expected "0" cannot match the start of a longer
        // number. Escaping keeps the thousands point literal.
        const QRegularExpression linea(QRegularExpression::escape(QString::fromLatin1(etiqueta)) + "\\s+" +
                                       QRegularExpression::escape(QString::fromLatin1(valor)) + "\\s*$",
                                       QRegularExpression::MultilineOption);
        EXPECT_TRUE(linea.match(texto).hasMatch()) << etiqueta << "\n" << texto.toStdString();
    }
}

TEST_F(VentaMensual, LosValoresVaciosSalenVacios)
{
    Parametro1 = "1.000";
    // These globals outlive a test, so figures left by an earlier one would otherwise be printed
    // here.
    for (QString* p : {&Parametro2, &Parametro3, &Parametro4, &Parametro5, &Parametro6, &Parametro7})
        p->clear();
    TFQtVentaMensual informe;
    const QString pdf = Raiz() + "/vacio.pdf";
    EXPECT_EQ(informe.QtVentaMensual.GuardaPdf(pdf), 1);
    const QString texto = TextoPdf(pdf);
    EXPECT_TRUE(texto.contains("Venta Mensual Consolidada"));
    EXPECT_TRUE(QRegularExpression("Venta para Llevar:\\s+1\\.000").match(texto).hasMatch());
    // Just white space may follow the caption up to the line end: an empty parameter prints as
    // blank, not as 0.
    EXPECT_TRUE(QRegularExpression("Total Utilidad:\\s*$", QRegularExpression::MultilineOption).match(texto).hasMatch());
}

}  // namespace
