// The table and current-account reports, run as the menu runs them: the
// selector or the preparer, then the report's PDF read back as text.
#include "core/comandos.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "platform/reporte_vista.h"
#include "reports/comandosinformes.h"
#include "reports/tfpreparafile.h"
#include "reports/tfselecanomes.h"
#include "reports/tablatrabajo.h"
#include "reports/tfseleccionfechas.h"
#include "support/entorno.h"
#include "support/filas_prueba.h"
#include "support/pdf_prueba.h"

#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <map>

namespace {

using FilaMesas = std::map<QString, QVariant>;

// Fixture for the reports on tables and current accounts. A test adds its rows, sets the global
// parameter slots its report reads, and calls Prepara, which returns the printed text.
class InformesMesas : public PruebaInstalada {
protected:
    // Empties the tables the reports add up, so that the totals expected below come from the
    // test's own rows alone. Clientes is not emptied; the tests that need customers add them.
    void SetUp() override
    {
        PruebaInstalada::SetUp();
        NombreEmpresa = "RESTAURANT DEMO TARVION";
        Vacia("Comanda");
        Vacia("Mesas");
        Vacia("CtaCte");
        Vacia("CierCmd");
        Vacia("DetCierCmd");
    }

    static void Vacia(const QString& tabla) { VaciaTablaPrueba(tabla); }

    static void Agrega(const QString& tabla, const FilaMesas& campos) { AgregaFilaPrueba(tabla, campos); }


    // Runs the preparer on a key as the menu or a selector leaves the slots;
    // the report's text, or empty when no report was shown.
    QString Prepara(const QString& modo)
    {
        // The key also names the PDF. The slots such as Parametro1 or Parametro10 must be set by
        // the caller beforehand, since nothing here fills them.
        ModoLlamada = modo;
        const QString pdf = DirTemporal() + "/" + modo + ".pdf";
        // Some tests prepare the same key twice; removing the earlier PDF makes its presence
        // afterwards proof that this run printed.
        QFile::remove(pdf);
        Formas::Guion<VistaPreviaReporte>([pdf](VistaPreviaReporte& v) { v.Paginas().GuardaPdf(pdf); });
        Formas::Guion<TFPreparaFile>([](TFPreparaFile&) {});
        MuestraForma<TFPreparaFile>();
        // Checked on each call, including those that end without a report: whatever work tables
        // the preparer made must be gone once its form has closed.
        EXPECT_TRUE(TablasDeTrabajo().isEmpty()) << TablasDeTrabajo().join(",").toStdString();
        // To look at the pages: TARVION_COPIA_PDF=folder.
        if (qEnvironmentVariableIsSet("TARVION_COPIA_PDF"))
            QFile::copy(pdf, qEnvironmentVariable("TARVION_COPIA_PDF") + "/" + modo + ".pdf");
        return QFile::exists(pdf) ? TextoPdf(pdf) : QString();
    }

    // Names the tables in the temporary folder that start with TMP_ in upper or lower case; an
    // empty list means the run cleaned up after itself.
    QStringList TablasDeTrabajo() const
    {
        QStringList r;
        for (const QString& t : CarpetaDatos::De(PathTemporal).Tablas())
            if (t.startsWith("TMP_", Qt::CaseInsensitive))
                r << t;
        return r;
    }

    // Adds an order line, open in Comanda or closed in DetCierCmd, as the two share these fields.
    // The code is made from the sequence, so sec 2 gives "P2".
    static void Linea(const QString& tabla, const QString& salon, const QString& numero, int ncierre, int sec,
                      const QString& descrip, const QString& total, const QDate& fecha = {})
    {
        FilaMesas f{{"Salon", salon}, {"Numero", numero}, {"Codigo", "P" + QString::number(sec)}, {"Secuencia", sec},
                    {"Descrip", descrip}, {"Cantidad", "1"}, {"Total", total}, {"NCierre", ncierre}};
        // Lines of open orders are added without a date; the field is then left out of the row
        // instead of being written with an invalid date.
        if (fecha.isValid())
            f["Fecha"] = fecha;
        Agrega(tabla, f);
    }

    // Year and month are passed apart from the date, so that a test can store the month as "3" or
    // as "03".
    static void Cargo(const QString& rut, int sec, const QDate& fecha, const QString& ano, const QString& mes, double total)
    {
        Agrega("CtaCte", {{"Rut", rut}, {"Secuencia", sec}, {"Fecha", fecha}, {"Ano", ano}, {"Mes", mes},
                          {"Total", total}, {"Numero", "7"}, {"Folio", "F" + QString::number(sec)}});
    }
};

// Lines that read "<caption> ... <amount>" on one line of the PDF's text.
QStringList Importes(const QString& texto, const QString& rotulo)
{
    // Returns the amounts in the order of the text, one for each match, so comparing the whole
    // list also checks how many such lines there are and their sequence.
    QStringList r;
    // pdftotext lays runs of blanks out as it likes.
    QString patron = QRegularExpression::escape(rotulo);
    // The escaped caption has a backslash before each blank. Runs of these become one \s+, so
    // "Consumo Comanda  5" turns into Consumo\s+Comanda\s+5 and matches however many blanks the
    // text has.
    patron.replace(QRegularExpression("(\\\\ )+"), "\\s+");
    // The lazy middle part stops at the first place from which digits, dots and minus signs run to
    // the end of the line, so the capture is the full "7.500" and not just its last digit.
    const QRegularExpression e(patron + ".*?([-0-9.]+)\\s*$",
                               QRegularExpression::MultilineOption);
    for (auto it = e.globalMatch(texto); it.hasNext();)
        r << it.next().captured(1);
    return r;
}

TEST_F(InformesMesas, MesasAbiertasAgrupaPorSalonYMesaConSuTiempo)
{
    // Opened 85 minutes before now, because the report measures the time against the clock; the
    // heading is expected to read 85m and not hours and minutes.
    const QTime abierta = QTime::currentTime().addSecs(-85 * 60);
    Agrega("Mesas", {{"Salon", "1"}, {"Codigo", "5"}, {"Abierta", "1"}, {"TimeOpen", abierta.toString("HH:mm:ss")}});
    // Table 5 exists in both salons. Grouping by table number alone would merge them into one
    // amount of 9.500 instead of 3000 + 4500 = 7.500 and 2.000.
    Agrega("Mesas", {{"Salon", "2"}, {"Codigo", "5"}, {"Abierta", "1"}});
    Linea("Comanda", "1", "5", 1, 1, "LOMO", "3000");
    Linea("Comanda", "1", "5", 1, 2, "VINO", "4500");
    Linea("Comanda", "2", "5", 1, 1, "CAFE", "2000");
    const QString t = Prepara("MesasAbtas");
    EXPECT_TRUE(t.contains(QRegularExpression("Informe de Comandas +Abiertas"))) << t.toStdString();
    EXPECT_EQ(TituloInforme, "Informe de Comandas Abiertas");
    EXPECT_EQ(Importes(t, "Consumo Comanda  5"), (QStringList{"7.500", "2.000"})) << t.toStdString();
    EXPECT_EQ(Importes(t, "Total Final ---->"), QStringList{"9.500"});
    // Only the table of salon 1 is open with a time; salon 2's heading has none.
    EXPECT_TRUE(t.contains("Tiempo: 85m.")) << t.toStdString();
    EXPECT_TRUE(t.contains(QRegularExpression("Tiempo: m\\.")));
    // Three in total means that no order line was lost or printed twice.
    EXPECT_EQ(t.count("LOMO") + t.count("VINO") + t.count("CAFE"), 3);
}

TEST_F(InformesMesas, MesasCerradasDelRangoYVaciasSinFilas)
{
    const QDate d1(2024, 5, 10), d2(2024, 5, 11);
    // Four groups could be confused here: salon 1 table 5 has closings 2 and 3, salon 2 has its
    // own table 5, and table 6 falls one day after the range. The expected amounts are 7500, 2000
    // and 1200, in all 10700.
    Linea("DetCierCmd", "1", "5", 2, 1, "LOMO", "3000", d1);
    Linea("DetCierCmd", "1", "5", 2, 2, "VINO", "4500", d1);
    Linea("DetCierCmd", "2", "5", 2, 1, "CAFE", "2000", d1);
    Linea("DetCierCmd", "1", "5", 3, 1, "TE", "1200", d2);
    Linea("DetCierCmd", "1", "6", 2, 1, "FUERA", "99000", QDate(2024, 5, 12));
    // The range travels as day/month/year text, and both days are included: the 1200 is dated on
    // the last one.
    Parametro1 = "10/05/2024";
    Parametro2 = "11/05/2024";
    Parametro23 = "00000042";
    CajaActual = "3";
    const QString t = Prepara("MesasCerradas");
    EXPECT_TRUE(t.contains(QRegularExpression("Informe de Comandas +Cerradas")));
    EXPECT_TRUE(t.contains("Folio Apertura: 00000042"));
    EXPECT_TRUE(t.contains("Caja: 3"));
    // Each closing of each table of each salon is its own group.
    EXPECT_EQ(Importes(t, "Consumo Comanda  5"), (QStringList{"7.500", "2.000", "1.200"}));
    EXPECT_EQ(Importes(t, "Total Final ---->"), QStringList{"10.700"});
    EXPECT_FALSE(t.contains("FUERA"));

    // A first date after the last: the headers and a total of 0.
    Parametro1 = "12/05/2024";
    Parametro2 = "11/05/2024";
    const QString v = Prepara("MesasCerradas");
    EXPECT_TRUE(v.contains(QRegularExpression("Informe de Comandas +Cerradas")));
    // An empty selection still prints the report with its total line, as a plain "0" and with no
    // group headings.
    EXPECT_EQ(Importes(v, "Total Final ---->"), QStringList{"0"});
    EXPECT_FALSE(v.contains("Consumo Comanda"));
}

TEST_F(InformesMesas, MesasEnMalEstado)
{
    const QTime hora = QTime::currentTime().addSecs(-30 * 60);
    // Two tables that differ in their state: the one with Abierta "3" is listed, and the one with
    // "1", a normally open table, is not.
    Agrega("Mesas", {{"Salon", "1"}, {"Codigo", "8"}, {"Abierta", "3"}, {"FecOpen", EscribeFechaCorta(QDate::currentDate())},
                     {"TimeOpen", hora.toString("HH:mm:ss")}});
    Agrega("Mesas", {{"Salon", "1"}, {"Codigo", "9"}, {"Abierta", "1"}});
    const QString t = Prepara("MesasMalEstado");
    EXPECT_TRUE(t.contains("Informe de Mesas en Mal Estado"));
    EXPECT_TRUE(t.contains(hora.toString("HH:mm")));
    // Just after midnight the subtraction wraps: at 00:15 the time would be 23:45, later than now,
    // and the 30 minutes are not checked.
    if (hora < QTime::currentTime())   // not across midnight
        EXPECT_TRUE(t.contains("30m")) << t.toStdString();
    // The table number is looked for at the start of a line, since a lone 8 or 9 can turn up
    // elsewhere, for instance in a time.
    EXPECT_TRUE(t.contains(QRegularExpression("^\\s*8\\s", QRegularExpression::MultilineOption)));
    EXPECT_FALSE(t.contains(QRegularExpression("^\\s*9\\s", QRegularExpression::MultilineOption)));
}

TEST_F(InformesMesas, ClientesVersusMesasPorDiaDelMes)
{
    // A day with orders of 3 and 4 covers; the other day's 40 orders make the
    // month 120 covers... and a March of another year does not count.
    const auto cierre = [](int n, const QDate& d, const QString& clientes, const QString& ano) {
        // The month comes from the date but the year is passed separately, and the number of
        // covers is stored as text.
        Agrega("CierCmd", {{"Salon", "1"}, {"Numero", QString::number(n)}, {"NCierre", 2}, {"Fecha", d},
                           {"Ano", ano}, {"Mes", QString::number(d.month())}, {"Cliente", clientes}});
    };
    cierre(1, QDate(2024, 3, 4), "3", "2024");
    cierre(2, QDate(2024, 3, 4), "4", "2024");
    // These 38 orders of 3 covers on another day bring the month to 40 orders.
    for (int i = 0; i < 38; ++i)
        cierre(100 + i, QDate(2024, 3, 20), "3", "2024");
    // Same day and month as the first orders but a year earlier; if it were counted, 4 March would
    // show 57 covers instead of 7.
    cierre(999, QDate(2023, 3, 4), "50", "2023");
    // This report takes the year from Parametro10 and the month from Parametro22, both as text.
    Parametro10 = "2024";
    Parametro22 = "3";
    const QString t = Prepara("ClientesMesas");
    EXPECT_TRUE(t.contains("Informe de Clientes v/s Mesas"));
    EXPECT_TRUE(t.contains("Ano: 2024 - Mes: Marzo"));
    // Day, weekday, covers, orders and average: 3 + 4 = 7 covers over 2 orders gives 3,50. Daily
    // averages have two decimals, whereas the total below shows 121 / 40 = 3,025 in full.
    EXPECT_TRUE(t.contains(QRegularExpression("^\\s*4\\s+Lunes\\s+7\\s+2\\s+3,50\\s*$", QRegularExpression::MultilineOption)))
        << t.toStdString();
    // 7 + 38 x 3 = 121 covers at 40 orders.
    EXPECT_TRUE(t.contains(QRegularExpression("Totales\\s+121\\s+40\\s+3,025\\s*$", QRegularExpression::MultilineOption)))
        << t.toStdString();

    // A year that is no number stops the run with a message; no table stays.
    Parametro10 = "20x4";
    Mensajes::LimpiaGuion();
    // An empty text means that no preview was opened; Prepara itself has checked that no work
    // table was left.
    EXPECT_EQ(Prepara("ClientesMesas"), "");
    EXPECT_TRUE(Mensajes::TextosMostrados().join("|").contains("20x4")) << Mensajes::TextosMostrados().join("|").toStdString();
}

TEST_F(InformesMesas, PromedioDeUnMesRedondo)
{
    // The remainder keeps the day between 1 and 28, so 40 orders fit into April with valid dates;
    // the 29th order goes back to day 1.
    for (int i = 0; i < 40; ++i)
        Agrega("CierCmd", {{"Salon", "1"}, {"Numero", QString::number(i)}, {"NCierre", 2}, {"Fecha", QDate(2024, 4, 1 + i % 28)},
                           {"Ano", "2024"}, {"Mes", "4"}, {"Cliente", "3"}});
    Parametro10 = "2024";
    Parametro22 = "4";
    const QString t = Prepara("ClientesMesas");
    // 120 / 40 is a whole number, and the total then shows "3" with no decimals.
    EXPECT_TRUE(t.contains(QRegularExpression("Totales\\s+120\\s+40\\s+3\\s*$", QRegularExpression::MultilineOption)))
        << t.toStdString();
    // An empty month: headers and totals of 0.
    Parametro22 = "5";
    const QString v = Prepara("ClientesMesas");
    // With no orders the average must come out as 0 and not as the result of a division by zero.
    EXPECT_TRUE(v.contains(QRegularExpression("Totales\\s+0\\s+0\\s+0\\s*$", QRegularExpression::MultilineOption)));
}

TEST_F(InformesMesas, CuentasDelMesPorCliente)
{
    Agrega("Clientes", {{"Codigo", "111"}, {"CodAux", "0"}, {"Nombre", "ANA PEREZ"}});
    // The same customer code with another CodAux. Matching on the code alone would list the
    // customer twice or double the charges; the name expected is the one with CodAux "0".
    Agrega("Clientes", {{"Codigo", "111"}, {"CodAux", "1"}, {"Nombre", "ANA PEREZ SUCURSAL"}});
    Agrega("Clientes", {{"Codigo", "222"}, {"CodAux", "0"}, {"Nombre", "BETO SOTO"}});
    // The fraction is dropped, not rounded: 10000.9 + 2500 must print as 12.500 and not 12.501.
    Cargo("111", 1, QDate(2024, 3, 2), "2024", "3", 10000.9);
    // "03" and "3" are the same month for the report, so this charge joins the one above.
    Cargo("111", 2, QDate(2024, 3, 9), "2024", "03", 2500);
    Cargo("222", 1, QDate(2024, 3, 31), "2024", "03", 4000);
    // No customer is added for this RUT. Its charge must still be listed and counted in the total.
    Cargo("999", 1, QDate(2024, 3, 15), "2024", "3", 700);
    // This charge has the right month in the wrong year, and the next one the right year in the
    // wrong month; neither may count.
    Cargo("111", 3, QDate(2023, 3, 2), "2023", "3", 88000);
    Cargo("222", 2, QDate(2024, 4, 1), "2024", "04", 55000);
    Parametro10 = "2024";
    Parametro22 = "3";
    const QString t = Prepara("CtasCtes");
    EXPECT_TRUE(t.contains("Informe de Consumo Cta.Cte."));
    EXPECT_TRUE(t.contains("Mes: Marzo - Ano: 2024"));
    // The unknown RUT has no name and comes first; one row per RUT.
    const qsizetype desconocido = t.indexOf(QRegularExpression("^\\s+700\\s*$", QRegularExpression::MultilineOption));
    const qsizetype ana = t.indexOf("ANA PEREZ");
    // Must stop the test here: a failed search gives -1, which would pass the comparison below as
    // "comes first".
    ASSERT_GE(desconocido, 0) << t.toStdString();
    EXPECT_LT(desconocido, ana);
    EXPECT_EQ(Importes(t, "ANA PEREZ"), QStringList{"12.500"});
    EXPECT_FALSE(t.contains("SUCURSAL"));
    EXPECT_EQ(Importes(t, "BETO SOTO"), QStringList{"4.000"});
    // 12500 + 4000 + 700 = 17200, so the nameless customer is included.
    EXPECT_EQ(Importes(t, "Total"), (QStringList{"17.200"}));
}

TEST_F(InformesMesas, ConsumoDeUnClienteEntreDosFechas)
{
    // Charges on the first and last day of the range, one between, one a day late and one of
    // another RUT. The amounts double each time, so a wrong selection shows in the sum; 1000 +
    // 2000.7 + 4000 prints as 7.000.
    Cargo("333", 1, QDate(2024, 3, 1), "2024", "3", 1000);
    Cargo("333", 2, QDate(2024, 3, 15), "2024", "3", 2000.7);
    Cargo("333", 3, QDate(2024, 3, 31), "2024", "3", 4000);
    Cargo("333", 4, QDate(2024, 4, 1), "2024", "4", 8000);
    Cargo("444", 1, QDate(2024, 3, 10), "2024", "3", 16000);
    // Here Parametro1 carries the RUT, and the dates go in Parametro5 and Parametro6, unlike the
    // closed-orders report, which takes its dates from Parametro1 and Parametro2.
    Parametro1 = "333";
    Parametro5 = "01/03/2024";
    Parametro6 = "31/03/2024";
    const QString t = Prepara("ConsCtaCte");
    EXPECT_TRUE(t.contains("Informe de Consumo Cta.Cte."));
    EXPECT_TRUE(t.contains(QRegularExpression("Desde: 01/03/2024\\s+Hasta: 31/03/2024"))) << t.toStdString();
    // No customer is added for 333, and the report shows a question mark in place of the name and
    // address.
    EXPECT_TRUE(t.contains("Nombre: ?"));
    EXPECT_TRUE(t.contains("Direccion: ?"));
    EXPECT_EQ(Importes(t, "Total General"), QStringList{"7.000"});
    EXPECT_EQ(Parametro5, "01/03/2024");   // the slots the report prints stay
}

TEST_F(InformesMesas, LaAuditoriaImprimeSusClientesPorMesa)
{
    RegistraComandosInformes();
    // The audit screen hands over its own table of the month (day as text).
    {
        // Declares the fields filled below. Clientes is of type C, so the covers are written as
        // text and the report has to convert them to add them up.
        TablaTrabajo tabla("Dia       :C:02:0:Nombre    :C:40:0:Clientes  :C:10:0:Mesas     :N:00:0:Promedio  :C:10:0:",
                           "Dia");
        TTable& t = tabla.tabla;
        for (const auto& [dia, clientes, mesas] : {std::tuple{"01", "1200", 300}, std::tuple{"02", "7", 2}}) {
            t.Insert();
            t.FieldByName("Dia") = QString(dia);
            t.FieldByName("Clientes") = QString(clientes);
            t.FieldByName("Mesas") = mesas;
            // Both rows carry 4,00, but the expected total average is 1207 / 302 =
            // 3,99668874172185: it is worked out from the sums, not from this column.
            t.FieldByName("Promedio") = "4,00";
            t.Post();
        }
        // The report reads its rows through this global pointer. The table belongs to the
        // enclosing block, so the pointer is cleared before the block ends and the table goes
        // away.
        DataSetInforme = &t;
        Parametro10 = "2024";
        Parametro22 = "12";
        const QString pdf = DirTemporal() + "/auditoria.pdf";
        Formas::Guion<VistaPreviaReporte>([pdf](VistaPreviaReporte& v) { v.Paginas().GuardaPdf(pdf); });
        ASSERT_TRUE(Comandos::Disponible("TFQrMesasClientes", {}));
        // Runs the report form directly by its command name, without the preparer, since the rows
        // are already there.
        Comandos::Ejecuta("TFQrMesasClientes");
        const QString texto = TextoPdf(pdf);
        EXPECT_TRUE(texto.contains("Ano: 2024 - Mes: Diciembre"));
        EXPECT_TRUE(texto.contains(QRegularExpression("Totales\\s+1.207\\s+302\\s+3,99668874172185\\s*$",
                                                      QRegularExpression::MultilineOption)))
            << texto.toStdString();
        DataSetInforme = nullptr;
    }
    for (const char* clave : {"MesasAbtas", "MesasCerradas", "MesasMalEstado", "ClientesMesas", "CtasCtes", "ConsCtaCte"})
        EXPECT_TRUE(TFPreparaFile::Atiende(clave)) << clave;
    EXPECT_FALSE(TFPreparaFile::Atiende("TotCltGarzon"));
}

// ---- selectors ---------------------------------------------------------------

TEST_F(InformesMesas, SelectorDeMesSinArticuloNoEjecutaPMP)
{
    // This key needs an article code and none is given. Accepting must show the message and open
    // no further form.
    ModoLlamada = "PMPArticulo";
    Formas::Guion<TfSelecAnoMes>([](TfSelecAnoMes& s) { s.btAcepta->click(); });
    MuestraForma<TfSelecAnoMes>();
    EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{"Debe ingresar codigo de articulo. . ."});
    EXPECT_EQ(Formas::FormasMostradas(), QStringList{"TfSelecAnoMes"});
}

TEST_F(InformesMesas, SelectorDeMesDaElRangoDeFebreroBisiesto)
{
    ModoLlamada = "RankingProd";
    Formas::Guion<TfSelecAnoMes>([](TfSelecAnoMes& s) {
        s.EdAno->setText("2024");
        // The month list counts from 0, so index 1 is February. The slots then get the month
        // without a leading zero, and 29 as the last day because 2024 is a leap year.
        s.cbMes->setCurrentIndex(1);
        s.btAcepta->click();
    });
    MuestraForma<TfSelecAnoMes>();
    EXPECT_EQ(Parametro1, "01/2/2024");
    EXPECT_EQ(Parametro2, "29/2/2024");
}

TEST_F(InformesMesas, SelectorDeFechasActaYCheques)
{
    // Filled with marks beforehand, so that finding the slots empty afterwards shows that the
    // selector wrote them.
    Parametro1 = "x";
    Parametro3 = "y";
    ModoLlamada = "ActaRecep";
    Formas::Guion<TFSeleccionFechas>([](TFSeleccionFechas& s) { s.BitAcepta->click(); });
    MuestraForma<TFSeleccionFechas>();
    EXPECT_EQ(Parametro1, "");
    EXPECT_EQ(Parametro3, "");
    EXPECT_EQ(Formas::FormasMostradas(), QStringList{"TFSeleccionFechas"});

    // The cheques to collect write their slots, and run the form once registered.
    bool corrio = false;
    // The command holds a reference to a local variable, so it has to be removed before the test
    // ends.
    Comandos::Registra("TFQrDoctosCobrar", [&] { corrio = true; });
    // Whether the selector serves this key depends on the report form being registered: true here,
    // false again once the command is removed.
    EXPECT_TRUE(TFSeleccionFechas::Atiende("DoctosxCobrar"));
    Parametro11 = "z";
    ModoLlamada = "DoctosxCobrar";
    // The script registered above serves this second showing too and presses the same button.
    MuestraForma<TFSeleccionFechas>();
    EXPECT_TRUE(corrio);
    EXPECT_EQ(Parametro11, "");
    EXPECT_EQ(TituloInforme, "Cheques x Cobrar");
    Comandos::Quita("TFQrDoctosCobrar");
    EXPECT_FALSE(TFSeleccionFechas::Atiende("DoctosxCobrar"));
}

}  // namespace
