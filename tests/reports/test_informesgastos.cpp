/*
 * Runs the cash expense, withdrawal and cheque reports through their dialogs and checks the text
 * read back from the printed PDF. A test adds its rows to the demo data, puts a report key in the
 * global ModoLlamada, and registers a script per form before the first dialog is shown. The
 * scripts fill in the selector, let the preparer pass and save the preview's pages as a PDF. The
 * last two tests look at keys instead: one the preparer does not know, and menu items whose report
 * can or cannot be run.
 */
#include "cash/comandoscaja.h"
#include "core/comandos.h"
#include "core/comandosmenu.h"
#include "core/datos.h"
#include "core/globales.h"
#include "platform/formas.h"
#include "platform/reporte_vista.h"
#include "platform/table.h"
#include "reports/informesgastos.h"
#include "reports/tfpreparafile.h"
#include "reports/tfselecanomes.h"
#include "reports/tfseleccionfechas.h"
#include "support/entorno.h"
#include "support/pdf_prueba.h"

#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <map>

namespace {

using Fila = std::map<QString, QVariant>;

class InformesGastos : public PruebaInstalada {
protected:
    // The base SetUp has to come first, because the rows below go into the tables found under
    // PathDatos.
    void SetUp() override
    {
        PruebaInstalada::SetUp();
        NombreEmpresa = "RESTAURANT DEMO TARVION";
        // Categories of the test's own, beside the demo's.
        Agrega("TipoSalCaja", {{"Codigo", "12"}, {"Nombre", "VERDURAS"}});
        Agrega("TipoSalCaja", {{"Codigo", "13"}, {"Nombre", "GAS"}});
        // With the range 05/03 to 10/03 used below, the first three expenses add up to 15000 +
        // 2500 + 30000 = 47500. The fourth lies one day past the end, so a total that includes it
        // would be 146500.
        Gasto(1, "3", QDate(2012, 3, 5), "TOMATES", "12", 15000);
        Gasto(2, "6", QDate(2012, 3, 6), "LECHUGAS", "12", 2500);
        Gasto(3, "3", QDate(2012, 3, 10), "BALON GAS", "13", 30000);
        Gasto(4, "3", QDate(2012, 3, 11), "FUERA DE RANGO", "13", 99000);
    }
    // Writes one row through a table of its own: the map's keys are field names, and fields not in
    // the map are left unset. Nothing is stored until Post.
    void Agrega(const QString& tabla, const Fila& campos)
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
    void Gasto(int sec, const QString& cajero, const QDate& fecha, const QString& concepto, const QString& categoria,
               int monto)
    {
        // Ano and Mes are derived from the date so that they cannot disagree with it. They are
        // text without padding: 5 March 2012 gives "2012" and "3".
        Agrega("SalidaCaja", {{"Secuencia", sec}, {"Cajero", cajero}, {"Fecha", fecha}, {"Concepto", concepto},
                              {"Categoria", categoria}, {"Monto", monto}, {"Estado", "0"},
                              {"Ano", QString::number(fecha.year())}, {"Mes", QString::number(fecha.month())}});
    }
    // Runs the date selector on a key and range and gives the report's text.
    QString PorFechas(const QString& modo, const QString& desde, const QString& hasta, const QString& cajero)
    {
        ModoLlamada = modo;
        const QString pdf = DirTemporal() + "/" + modo + ".pdf";
        // The scripts must be in place before MuestraForma, since they act on the forms while that
        // call runs. The path is captured by value here; the selector's script below takes the
        // arguments by reference, so the dialog has to be shown before this method returns.
        Formas::Guion<VistaPreviaReporte>([pdf](VistaPreviaReporte& v) { v.Paginas().GuardaPdf(pdf); });
        Formas::Guion<TFPreparaFile>([](TFPreparaFile&) {});
        Formas::Guion<TFSeleccionFechas>([&](TFSeleccionFechas& s) {
            EXPECT_EQ(s.windowTitle(), "Seleccionar Fechas");
            s.EdFecDesde->setText(desde);
            s.EdFecHasta->setText(hasta);
            s.EdCajero->setText(cajero);
            s.BitAcepta->click();
        });
        // The file is named after the key, so a second run with the same key writes to the same
        // path. Without this, a run that printed nothing would be checked against the pages of the
        // run before.
        QFile::remove(pdf);
        MuestraForma<TFSeleccionFechas>();
        return TextoPdf(pdf);
    }
};

TEST_F(InformesGastos, DetalleMuestraLaColumnaCajeroSoloSinFiltro)
{
    // An empty cashier means no filter: expenses of cashiers 3 and 6 both appear, and a Cajero
    // column tells them apart.
    const QString todos = PorFechas("GastosCaja", "05/03/2012", "10/03/2012", "");
    EXPECT_TRUE(todos.contains("Informe de Gastos Caja")) << todos.toStdString();
    EXPECT_TRUE(todos.contains(QRegularExpression("\\(Desde: 05/03/2012 +Hasta: 10/03/2012\\)"))) << todos.toStdString();
    EXPECT_TRUE(todos.contains("Cajero: Todos los Cajeros"));
    EXPECT_TRUE(todos.contains(QRegularExpression("Cajero +Boleta +Fecha +Concepto +Monto")));
    EXPECT_TRUE(todos.contains(QRegularExpression("CAJERO UNO +05/03/2012 +TOMATES +15.000")));
    EXPECT_TRUE(todos.contains(QRegularExpression("BODEGUERO +06/03/2012 +LECHUGAS +2.500")));
    EXPECT_TRUE(todos.contains(QRegularExpression("Total Transacciones ==> +47.500")));
    EXPECT_FALSE(todos.contains("FUERA DE RANGO"));

    // Filtered on cashier 3, the total is 15000 + 30000 = 45000; the 2500 of cashier 6 drops out.
    const QString uno = PorFechas("GastosCaja", "05/03/2012", "10/03/2012", "3");
    EXPECT_TRUE(uno.contains("Cajero: CAJERO UNO")) << uno.toStdString();
    // The heading still says "Cajero: CAJERO UNO", so the missing column is recognised by Cajero
    // no longer standing next to Boleta.
    EXPECT_FALSE(uno.contains(QRegularExpression("Cajero +Boleta")));
    // Anchored to the line start to show that the date is now the first thing in the row.
    EXPECT_TRUE(uno.contains(QRegularExpression("\\n *05/03/2012 +TOMATES +15.000")));
    EXPECT_FALSE(uno.contains("LECHUGAS"));
    EXPECT_TRUE(uno.contains(QRegularExpression("Total Transacciones ==> +45.000")));
}

TEST_F(InformesGastos, PorCategoriaCuentaYSuma)
{
    // Category 77 has no row in TipoSalCaja. The date is inside the range, so the missing category
    // is the one reason for this expense to be absent.
    Gasto(5, "3", QDate(2012, 3, 7), "SIN CATEGORIA", "77", 1234);
    const QString t = PorFechas("GastosCategoria", "05/03/2012", "10/03/2012", "");
    EXPECT_TRUE(t.contains("Informe de Gastos x Categoria")) << t.toStdString();
    EXPECT_TRUE(t.contains("(Acumuladas)"));
    // Category, name, number of expenses and sum: 15000 + 2500 = 17500 from two rows.
    EXPECT_TRUE(t.contains(QRegularExpression("12 +VERDURAS +2 +17.500")));
    EXPECT_TRUE(t.contains(QRegularExpression("13 +GAS +1 +30.000")));
    EXPECT_FALSE(t.contains("1.234")) << "a category that is gone is left out";
    // The final total leaves out the 1234 as well; with it the figure would be 48.734.
    EXPECT_TRUE(t.contains(QRegularExpression("TOTALES FINALES +47.500")));
}

TEST_F(InformesGastos, RetirosDeAmbosExtremosDelRango)
{
    // Withdrawals on the first day, the last day and the day after. Both ends count, and the
    // amounts 1000, 2000 and 4000 give a different sum for any other selection than the expected
    // 3000.
    Agrega("RetiroDinero", {{"Codigo", "1"}, {"Cajero", "3"}, {"Fecha", QDate(2012, 3, 5)}, {"Secuencia", 1},
                            {"Descrip", "BANCO"}, {"Monto", 1000}});
    Agrega("RetiroDinero", {{"Codigo", "1"}, {"Cajero", "3"}, {"Fecha", QDate(2012, 3, 10)}, {"Secuencia", 2},
                            {"Descrip", "CAJA FUERTE"}, {"Monto", 2000}});
    Agrega("RetiroDinero", {{"Codigo", "1"}, {"Cajero", "3"}, {"Fecha", QDate(2012, 3, 11)}, {"Secuencia", 3},
                            {"Descrip", "DESPUES"}, {"Monto", 4000}});
    const QString t = PorFechas("RetiroCaja", "05/03/2012", "10/03/2012", "");
    EXPECT_TRUE(t.contains("Informe de Retiros de Caja")) << t.toStdString();
    EXPECT_TRUE(t.contains("BANCO"));
    EXPECT_TRUE(t.contains("CAJA FUERTE"));
    EXPECT_FALSE(t.contains("DESPUES"));
    EXPECT_TRUE(t.contains(QRegularExpression("Total Retiros ==> +3.000")));
}

TEST_F(InformesGastos, ChequesAgrupadosPorProveedor)
{
    Agrega("Proveedor", {{"Codigo", "76111111"}, {"Nombre", "VERDULERIA SUR"}});
    Agrega("Proveedor", {{"Codigo", "76222222"}, {"Nombre", "GASES NORTE"}});
    // The due date is in April while Fecha, Ano and Mes say March, so a report that chose by due
    // date would miss these cheques.
    const auto cheque = [&](const char* prov, const char* nro, int monto) {
        Agrega("GastosChe", {{"Proveedor", prov}, {"NroCheque", nro}, {"Secuencia", 1}, {"NumDoc", "55"},
                             {"Fecha", "05/03/2012"}, {"FechaVcto", "05/04/2012"}, {"Ano", 2012}, {"Mes", 3},
                             {"Concepto", "PAGO FACTURA"}, {"Monto", monto}});
    };
    cheque("76111111", "1001", 10000);
    cheque("76111111", "1002", 5000);
    cheque("76222222", "2001", 7000);
    ModoLlamada = "GastosCheMesDet";
    const QString pdf = DirTemporal() + "/cheques.pdf";
    Formas::Guion<VistaPreviaReporte>([pdf](VistaPreviaReporte& v) {
        v.Paginas().GuardaPdf(pdf);
    });
    Formas::Guion<TFPreparaFile>([](TFPreparaFile&) {});
    // The script sets the year and leaves the month as the form proposes it, which is why the
    // working date is changed before the form is shown.
    Formas::Guion<TfSelecAnoMes>([](TfSelecAnoMes& s) {
        s.EdAno->setText("2012");
        s.btAcepta->click();
    });
    // The working date picks March.
    TTable p;
    p.DatabaseName = PathDatos;
    p.TableName = "PGenerales";
    p.Open();
    p.First();
    p.Edit();
    p.FieldByName("FechaApta") = QString("05/03/2012");
    p.Post();
    MuestraForma<TfSelecAnoMes>();
    const QString t = TextoPdf(pdf);
    EXPECT_TRUE(t.contains("Informe de Gastos con Cheques")) << t.toStdString();
    EXPECT_TRUE(t.contains("(Detallado Marzo - 2012)"));
    // Three cheques but two suppliers: the subtotal is printed per supplier, 10000 + 5000 = 15000
    // and 7000, together 22000.
    EXPECT_EQ(t.count("Sub-Total: "), 2);
    EXPECT_TRUE(t.contains(QRegularExpression("Sub-Total: 76111111 VERDULERIA SUR +15.000")));
    EXPECT_TRUE(t.contains(QRegularExpression("Sub-Total: 76222222 GASES NORTE +7.000")));
    EXPECT_TRUE(t.contains(QRegularExpression("Total Transacciones ==> +22.000")));
}

TEST_F(InformesGastos, PreparadorConClaveDesconocidaNoHaceNada)
{
    ModoLlamada = "TotCltGarzon";
    // Checked while the form is up: for a key it does not serve, the preparer has made no
    // temporary table.
    Formas::Guion<TFPreparaFile>([](TFPreparaFile& p) { EXPECT_EQ(p.Temporal(), nullptr); });
    MuestraForma<TFPreparaFile>();
    EXPECT_EQ(DataSetInforme, nullptr);
    EXPECT_EQ(ResultadoOk, 0);
    // The preparer is the sole form in the list, so no preview was opened after it.
    EXPECT_EQ(Formas::FormasMostradas(), QStringList{"TFPreparaFile"});
}

}  // namespace

// A menu item that hands the selector a report key no built report serves is
// offered disabled, not as a dialog whose "Aceptar" does nothing.
TEST_F(InformesGastos, ElMenuOfreceSoloLasClavesQueLlevanAUnInforme)
{
    RegistraComandosCaja();
    EXPECT_TRUE(ComandosMenu::Disponible("de1"));                  // GastosCaja: the preparer builds it
    EXPECT_TRUE(ComandosMenu::Disponible("Informeacumulado1"));    // GastosCajaAcum, by month
    EXPECT_TRUE(ComandosMenu::Disponible("ImpresoraNormal2"));     // VtasDiarias: the sales book
    // An empty command is enough, because availability depends on the name being registered and
    // not on what it runs. Removing it below turns the same menu item off again.
    Comandos::Registra("TFQrMovVtaMens", [] {});
    EXPECT_TRUE(ComandosMenu::Disponible("MvInvG"));               // its report form is now registered
    Comandos::Quita("TFQrMovVtaMens");
    EXPECT_FALSE(ComandosMenu::Disponible("MvInvG"));
}
