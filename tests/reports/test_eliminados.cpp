// The reports of the logs, read for a range of dates: the time clock, deleted
// order lines, cancelled orders, and reprinted or uncharged orders.

#include "core/datos.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "platform/formas.h"
#include "platform/reporte_vista.h"
#include "platform/table.h"
#include "reports/eliminados.h"
#include "reports/listados.h"
#include "reports/tfqrcmdreimpresas.h"
#include "reports/tfqrregentrada.h"
#include "reports/tfseleccionfechas.h"
#include "support/entorno.h"

#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <map>

namespace {

using FilaLog = std::map<QString, QVariant>;

// Fixture for reports that read log tables by date range. Unlike a fixture that starts from
// nothing, it keeps the installed data: the tests expect codes such as 1, 3 and 4 to print as
// ADMINISTRADOR, CAJERO UNO and GARZON UNO without adding those people themselves.
class InformesLog : public PruebaInstalada {
protected:
    void SetUp() override
    {
        PruebaInstalada::SetUp();
        NombreEmpresa = "RESTAURANT DEMO TARVION";
        RegistraComandosListados();
    }
    // Writes one log row directly, bypassing the screens that would normally record it, so a test
    // can choose dates and codes that no screen would produce, such as an administrator who does
    // not exist.
    void Agrega(const QString& tabla, const FilaLog& campos)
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
    // Renders a report object without selector or preview. The -layout option keeps the cells of a
    // row on one text line, which the patterns with " +" between columns rely on, and the final
    // "-" sends the text to standard output.
    QString Texto(Reporte& r)
    {
        const QString pdf = DirTemporal() + QStringLiteral("/log%1.pdf").arg(++n_);
        r.GuardaPdf(pdf);
        QProcess p;
        p.start("pdftotext", {"-layout", pdf, "-"});
        EXPECT_TRUE(p.waitForFinished(30000));
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // Runs the date selector on a key, as a user would, and gives the text of
    // the report it previews.
    QString PorSelector(const QString& modo, const QString& desde, const QString& hasta,
                        const QString& cajero = {}, const QString& codigo = {})
    {
        // The key and both scripts must be in place before the selector is shown at the end. The
        // report then opens from inside that call, when the accept button is clicked.
        ModoLlamada = modo;
        // A new number for each run means a file from an earlier report is never read by mistake.
        // If nothing is previewed the text comes back empty, so a check that something is absent
        // needs another that something is present.
        const QString pdf = DirTemporal() + QStringLiteral("/sel%1.pdf").arg(++n_);
        Formas::Guion<VistaPreviaReporte>([pdf](VistaPreviaReporte& v) { v.Paginas().GuardaPdf(pdf); });
        Formas::Guion<TFSeleccionFechas>([&](TFSeleccionFechas& s) {
            s.EdFecDesde->setText(desde);
            s.EdFecHasta->setText(hasta);
            // An empty cashier or code means no filter. With the time clock key, the field named
            // for an article carries the code of a person.
            s.EdCajero->setText(cajero);
            s.EdArticulo->setText(codigo);
            s.BitAcepta->click();
        });
        MuestraForma<TFSeleccionFechas>();
        QProcess p;
        p.start("pdftotext", {"-layout", pdf, "-"});
        EXPECT_TRUE(p.waitForFinished(30000));
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // inout joins a direction and a turn: I1 and S1 are the first entry and exit, I2 and S2 the
    // second pair. Each value has its own column in the report.
    void Marca(const char* codigo, const char* nombre, const QDate& fecha, const char* inout, const char* hora)
    {
        Agrega("RegEntrada", {{"Codigo", codigo}, {"Nombre", nombre}, {"Fecha", fecha}, {"InOut", inout}, {"Hora", hora}});
    }
    // Shared by Texto and PorSelector, so their file numbers do not repeat within a test.
    int n_ = 0;
};

TEST_F(InformesLog, RelojControlPorDiaYPersona)
{
    Marca("4", "GARZON UNO", QDate(2024, 3, 5), "I1", "09:02:13");
    Marca("5", "GARZON DOS", QDate(2024, 3, 5), "I1", "08:00:00");
    Marca("5", "GARZON DOS", QDate(2024, 3, 5), "S1", "13:30:00");
    Marca("5", "GARZON DOS", QDate(2024, 3, 5), "I2", "15:00:00");
    Marca("5", "GARZON DOS", QDate(2024, 3, 5), "S2", "23:45:00");
    Marca("4", "GARZON UNO", QDate(2024, 3, 4), "I1", "10:00:00");   // before the range
    Marca("4", "GARZON UNO", QDate(2024, 3, 7), "I1", "11:00:00");   // after it

    const QString t = PorSelector("RegPersonal", "05/03/2024", "06/03/2024");
    EXPECT_TRUE(t.contains("Registro de Entradas/Salidas")) << t.toStdString();
    EXPECT_TRUE(t.contains("Desde: 05/03/2024 Hasta: 06/03/2024"));
    EXPECT_TRUE(t.contains(QRegularExpression("Fecha +Nombre +H.Entrada +H.Salida +H.Entrada +H.Salida")));
    // Only an entry: that time and three empty columns.
    EXPECT_TRUE(t.contains(QRegularExpression("\\n *5/3/2024 +GARZON UNO +09:02 *\\n"))) << t.toStdString();
    // Four separate marks of one person on one day are folded into a single line, and the seconds
    // are dropped.
    EXPECT_TRUE(t.contains(QRegularExpression("5/3/2024 +GARZON DOS +08:00 +13:30 +15:00 +23:45")));
    // The marks outside the range are on no person's line (the page's own
    // printing time may read anything).
    EXPECT_FALSE(t.contains(QRegularExpression("GARZON UNO[^\\n]*1[01]:00"))) << t.toStdString();

    // One person chosen: only that person's days.
    const QString uno = PorSelector("RegPersonal", "01/03/2024", "31/03/2024", {}, "4");
    EXPECT_TRUE(uno.contains(QRegularExpression("4/3/2024 +GARZON UNO +10:00"))) << uno.toStdString();
    EXPECT_TRUE(uno.contains(QRegularExpression("7/3/2024 +GARZON UNO +11:00")));
    EXPECT_FALSE(uno.contains("GARZON DOS"));
    // The mark of the 4th was inserted after that of the 5th, so this order comes from sorting by
    // date and not from the order of entry.
    EXPECT_LT(uno.indexOf("4/3/2024"), uno.indexOf("5/3/2024"));

    // No marks in the range: the headers only.
    const QString nada = PorSelector("RegPersonal", "01/04/2024", "30/04/2024");
    EXPECT_TRUE(nada.contains("H.Entrada"));
    EXPECT_FALSE(nada.contains("GARZON"));
}

TEST_F(InformesLog, ProductosEliminados)
{
    Agrega("TipoElimPro", {{"Codigo", "77"}, {"Nombre", "ERROR GARZON"}});
    // Fixes what the checks do not vary: time, room, waiter and reason. Every row carries reason
    // 77, which the report has to turn into its name, ERROR GARZON.
    const auto elimina = [&](int sec, const QDate& fecha, const char* mesa, const char* admin, const char* cajero,
                             const char* descrip, const char* cantidad, const char* total) {
        Agrega("Eliminados", {{"Secuencia", sec}, {"Fecha", fecha}, {"Hora", "21:15:40"}, {"Salon", "1"},
                              {"Numero", mesa}, {"Administrador", admin}, {"Cajero", cajero}, {"Garzon", "4"},
                              {"CodElim", "77"}, {"Descrip", descrip}, {"Cantidad", cantidad}, {"Total", total}});
    };
    elimina(1, QDate(2024, 3, 5), "A07", "1", "3", "LOMO A LO POBRE", "2", "17800");
    elimina(2, QDate(2024, 3, 6), "03", "99", "3", "PISCO SOUR", "3", "9000");   // 99 is nobody
    elimina(3, QDate(2024, 3, 9), "03", "1", "3", "FUERA DE RANGO", "1", "5000");

    // This test fills the global slots itself in place of the date selector, and does so before
    // the form is created.
    ModoLlamada = "Eliminados";
    Parametro1 = "05/03/2024";
    Parametro2 = "08/03/2024";
    TFQrEliminados f;
    const QString t = Texto(f.QrEliminados);
    EXPECT_TRUE(t.contains("Informe de Productos Eliminados")) << t.toStdString();
    EXPECT_TRUE(t.contains("Desde el: 05/03/2024 hasta el: 08/03/2024"));
    EXPECT_TRUE(t.contains(QRegularExpression(
        "05/03/2024 +21:15 +1 +7 +ADMINISTRADOR +GARZON UNO +LOMO A LO POBRE +2 +17.800 +ERROR GARZON")))
        << "the table's digits only";
    // Administrator 99 matches no one, so the name of cashier 3 takes its place in that column
    // instead of leaving it blank.
    EXPECT_TRUE(t.contains(QRegularExpression("06/03/2024 +21:15 +1 +3 +CAJERO UNO +GARZON UNO +PISCO SOUR")))
        << "an administrator code of nobody shows the cashier";
    EXPECT_FALSE(t.contains("FUERA DE RANGO"));
    // The totals cover the two rows inside the range: 2 + 3 = 5 units and 17800 + 9000 = 26800.
    // The row of the 9th adds nothing.
    EXPECT_TRUE(t.contains(QRegularExpression("Totales: +5 +26.800")));

    // A first date after the last: headers and totals of 0.
    Parametro1 = "08/03/2024";
    Parametro2 = "05/03/2024";
    // A second form is created because the dates have changed since the first one was built.
    TFQrEliminados vacio;
    const QString v = Texto(vacio.QrEliminados);
    EXPECT_TRUE(v.contains("Motivo"));
    EXPECT_FALSE(v.contains("PISCO"));
    EXPECT_TRUE(v.contains(QRegularExpression("Totales: +0 +0")));
}

TEST_F(InformesLog, ComandasEliminadasPorTipoDeVenta)
{
    // The type decides the label printed: 3 is Salon, 1 is Llevar and 2 is Delivery. Waiter and
    // reason play no part in this table.
    const auto cancela = [&](int sec, const char* tipo, const char* numero, const QDate& fecha, const char* admin,
                             const char* total) {
        Agrega("ComandaElim", {{"Salon", "1"}, {"TipoVenta", tipo}, {"Numero", numero}, {"Secuencia", sec},
                               {"Fecha", fecha}, {"Cajero", "3"}, {"Administrador", admin}, {"Total", total}});
    };
    cancela(1, "3", "05", QDate(2024, 3, 5), "1", "12000");
    cancela(2, "1", "120", QDate(2024, 3, 5), "ADMINISTRADOR", "3500");   // the name, as the cancelling screen stores it
    cancela(3, "2", "77", QDate(2024, 3, 6), "1", "8000");
    cancela(4, "9", "78", QDate(2024, 3, 6), "1", "1000");
    cancela(5, "3", "06", QDate(2024, 3, 10), "1", "99000");
    Parametro1 = "05/03/2024";
    Parametro2 = "06/03/2024";
    TFQrComandaElim f;
    const QString t = Texto(f.QrComandaElim);
    EXPECT_TRUE(t.contains("Informe de Comandas Eliminadas")) << t.toStdString();
    // The administrator's name appears whether the row stores the code, as here, or the name
    // itself, as in the next one. The table number 05 is printed as 5.
    EXPECT_TRUE(t.contains(QRegularExpression("Salon +5 +05/03/2024 +ADMINISTRADOR +CAJERO UNO +12.000")));
    EXPECT_TRUE(t.contains(QRegularExpression("Llevar +120 +05/03/2024 +ADMINISTRADOR +CAJERO UNO +3.500")));
    EXPECT_TRUE(t.contains(QRegularExpression("Delivery +77 +06/03/2024")));
    // Type 9 has no label of its own and falls in with Delivery, so the row is still listed and
    // counted.
    EXPECT_TRUE(t.contains(QRegularExpression("Delivery +78 +06/03/2024")));
    EXPECT_FALSE(t.contains("99.000"));
    // 12000 + 3500 + 8000 + 1000 = 24500; the 99000 of the 10th is outside the range.
    EXPECT_TRUE(t.contains(QRegularExpression("Total: +24.500")));
    // Grouped by sale type, then by number.
    EXPECT_LT(t.indexOf("Delivery"), t.indexOf("Llevar"));
    // The groups follow the printed label and not the stored code, which would have put Llevar,
    // type 1, ahead of Delivery, type 2.
    EXPECT_LT(t.indexOf("Llevar"), t.indexOf("Salon    "));
}

TEST_F(InformesLog, ComandasReimpresasYNoCobradas)
{
    // Reprinted and uncharged orders are logged in two tables with the same fields, so the table
    // name is a parameter. The amounts are given consistently, with total equal to net less
    // discount, because the report's sums are compared column by column.
    const auto log = [&](const char* tabla, const char* numero, const char* folio, const QDate& fecha,
                         const char* cajero, const char* neto, const char* descto, const char* total) {
        Agrega(tabla, {{"Salon", "1"}, {"Numero", numero}, {"FolioCierre", folio}, {"NCierre", 1}, {"Fecha", fecha},
                       {"Cajero", cajero}, {"Garzon", "4"}, {"HoraCie", "22:10:05"}, {"TotNeto", neto},
                       {"DesctoPesos", descto}, {"Total", total}, {"Boleta", "555"}});
    };
    log("CmdImprsa", "03", "100", QDate(2024, 3, 5), "3", "10000", "1000", "9000");
    log("CmdImprsa", "99", "101", QDate(2024, 3, 6), "2", "5000", "0", "5000");   // table 99 is gone
    log("CmdImprsa", "04", "102", QDate(2024, 3, 8), "3", "7000", "0", "7000");   // after the range
    log("CmdNoCobra", "05", "200", QDate(2024, 3, 5), "3", "4000", "0", "4000");

    const QString t = PorSelector("CmdReimpresa", "05/03/2024", "06/03/2024");
    EXPECT_TRUE(t.contains("Informe de Comandas Reimpresas")) << t.toStdString();
    EXPECT_TRUE(t.contains("Fecha apertura: 05/03/2024"));
    EXPECT_TRUE(t.contains("Todos los Cajeros"));
    // The table label keeps its leading zero in this report, unlike the lists of deleted products
    // and cancelled orders.
    EXPECT_TRUE(t.contains(QRegularExpression("05/03/2024 +1 +03 +GARZON UNO +22:10:05 +100 +10.000 +1.000 +9.000")));
    EXPECT_TRUE(t.contains(QRegularExpression("06/03/2024 +1 +GARZON UNO +22:10:05 +101 +5.000 +0 +5.000")))
        << "a table that is gone has an empty label";
    EXPECT_FALSE(t.contains("102"));
    // The first figure counts orders: 2, with 10000 + 5000 net, 1000 of discount and 9000 + 5000
    // in total.
    EXPECT_TRUE(t.contains(QRegularExpression("Mesas: +2 +15.000 +1.000 +14.000")));

    const QString uno = PorSelector("CmdReimpresa", "05/03/2024", "06/03/2024", "3");
    EXPECT_TRUE(uno.contains("Cajero: CAJERO UNO")) << uno.toStdString();
    // Order 101 belongs to cashier 2. It is inside the dates, so it is the cashier filter that
    // removes it, from the rows and from the totals.
    EXPECT_FALSE(uno.contains("101"));
    EXPECT_TRUE(uno.contains(QRegularExpression("Mesas: +1 +10.000 +1.000 +9.000")));

    const QString nc = PorSelector("CmdNoCobrada", "05/03/2024", "06/03/2024");
    EXPECT_TRUE(nc.contains("Informe de Comandas Cerradas/No Cobradas")) << nc.toStdString();
    // A count of 1 also shows that the reprinted orders of the same dates, kept in the other
    // table, are not mixed in.
    EXPECT_TRUE(nc.contains(QRegularExpression("Mesas: +1 +4.000 +0 +4.000")));

    const QString vacio = PorSelector("CmdNoCobrada", "01/04/2024", "30/04/2024");
    // With no orders in the range the report is still previewed, and its totals line prints zeros.
    EXPECT_TRUE(vacio.contains(QRegularExpression("Mesas: +0 +0 +0 +0"))) << vacio.toStdString();
}

}  // namespace
