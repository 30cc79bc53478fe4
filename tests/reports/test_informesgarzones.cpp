// The waiter and seller reports, run as their callers run them (the preparer
// for a key, a report form through the form registry, the register detail
// screen), each report's PDF read back as text and its figures checked
// against sums of the fixture's orders and documents.
#include "cash/tfdetvtacaja.h"
#include "core/comandos.h"
#include "core/globales.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/reporte_vista.h"
#include "reports/comandosinformes.h"
#include "reports/tfpreparafile.h"
#include "reports/tfselecanomes.h"
#include "reports/tfselecvendedor.h"
#include "reports/tfseleccionfechas.h"
#include "support/entorno.h"
#include "support/filas_prueba.h"
#include "support/pdf_prueba.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QProcess>
#include <QRegularExpression>
#include <map>

namespace {

using CamposGarzones = std::map<QString, QVariant>;

class InformesGarzones : public PruebaInstalada {
protected:
    void SetUp() override
    {
        PruebaInstalada::SetUp();
        NombreEmpresa = "RESTAURANT DEMO TARVION";
        for (const char* t : {"Vendedor", "Garzones", "CierCmd", "Propinas", "Facturas", "DetFact", "Inventario", "Clientes"})
            Vacia(t);
        RegistraComandosInformes();
        Empleado("10", "JUAN PEREZ", "5,00");
        Empleado("11", "ANA SIN MESAS", "3,00");
        Empleado("12", "PEDRO CERO", "0,00");
        Empleado("30", "CAJERO UNO", "0,00");
        Empleado("31", "CAJERO DOS", "0,00");
    }

    static void Vacia(const QString& tabla) { VaciaTablaPrueba(tabla); }

    static void Agrega(const QString& tabla, const CamposGarzones& campos) { AgregaFilaPrueba(tabla, campos); }

    static void Empleado(const QString& codigo, const QString& nombre, const QString& comision)
    {
        Agrega("Vendedor", {{"Codigo", codigo}, {"Nombre", nombre}, {"Comision", comision}, {"TipoEmpldo", "G"}});
    }

    // A closed table order: waiter, cashier, working date, covers, total, tip.
    static void Orden(int n, const QString& garzon, const QString& cajero, const QDate& fecha, const QString& clientes,
                      const QString& total, double propina = 0, const QString& folioApta = "00000001")
    {
        Agrega("CierCmd", {{"Salon", "1"}, {"Numero", QString::number(n)}, {"NCierre", 2}, {"Fecha", fecha},
                           {"FechaCie", fecha}, {"HoraCie", "21:15"}, {"Ano", QString::number(fecha.year())},
                           {"Mes", QString::number(fecha.month())}, {"Garzon", garzon}, {"Cajero", cajero},
                           {"Cliente", clientes}, {"Total", total}, {"Propina", propina}, {"FolioApta", folioApta},
                           {"FecAbrtaCaja", QDate(2024, 3, 1)}, {"HoraAbertura", "09:30"}});
    }


    QStringList TablasDeTrabajo() const
    {
        QStringList r;
        for (const QString& t : CarpetaDatos::De(PathTemporal).Tablas())
            if (t.startsWith("TMP_", Qt::CaseInsensitive))
                r << t;
        return r;
    }

    // Runs what shows a report (the preparer, a registered form, a screen's
    // button) and returns the report's text; empty when none was shown. No
    // work table may outlive the report.
    QString Informe(const QString& nombre, const std::function<void()>& corre)
    {
        const QString pdf = DirTemporal() + "/" + nombre + ".pdf";
        QFile::remove(pdf);
        Formas::Guion<VistaPreviaReporte>([pdf](VistaPreviaReporte& v) { v.Paginas().GuardaPdf(pdf); });
        Formas::Guion<TFPreparaFile>([](TFPreparaFile&) {});
        corre();
        EXPECT_TRUE(TablasDeTrabajo().isEmpty()) << TablasDeTrabajo().join(",").toStdString();
        if (qEnvironmentVariableIsSet("TARVION_COPIA_PDF"))
            QFile::copy(pdf, qEnvironmentVariable("TARVION_COPIA_PDF") + "/" + nombre + ".pdf");
        return QFile::exists(pdf) ? TextoPdf(pdf) : QString();
    }

    QString Prepara(const QString& modo)
    {
        return Informe(modo, [modo] {
            ModoLlamada = modo;
            MuestraForma<TFPreparaFile>();
        });
    }

    QString Registrado(const QString& clase)
    {
        return Informe(clase, [clase] {
            EXPECT_TRUE(Comandos::Existe(clase)) << clase.toStdString();
            Comandos::Ejecuta(clase);
        });
    }
};

// Runs of blanks as one: pdftotext lays columns out with as many as it likes.
QString UnEspacio(const QString& t) { return t.simplified(); }

// The words of the text's first line that starts with the caption (blanks
// compared as one), after the caption; empty when there is no such line.
QStringList FilaGarzones(const QString& texto, const QString& rotulo)
{
    const QString r = UnEspacio(rotulo);
    for (const QString& l : texto.split('\n')) {
        const QString t = UnEspacio(l);
        if (t.startsWith(r))
            return t.mid(r.size()).split(' ', Qt::SkipEmptyParts);
    }
    return {};
}

// Every line that starts with the caption.
int Cuenta(const QString& texto, const QString& rotulo)
{
    int n = 0;
    for (const QString& l : texto.split('\n'))
        n += UnEspacio(l).startsWith(UnEspacio(rotulo));
    return n;
}

QString Miles(qint64 v) { return FormateaMiles(QString::number(v)); }

// ---- a month per waiter ---------------------------------------------------------

TEST_F(InformesGarzones, ComisionesDelMesPorGarzon)
{
    Orden(1, "10", "30", QDate(2024, 3, 5), "2", "10000", 800.7);
    Orden(2, "10", "30", QDate(2024, 3, 31), "3", "5000", 500);
    Orden(3, "10", "30", QDate(2023, 3, 10), "9", "77000", 900);   // March of another year
    Orden(4, "10", "30", QDate(2024, 4, 1), "9", "66000");         // the next month
    Orden(5, "12", "31", QDate(2024, 3, 6), "0", "4000");          // no covers, commission 0
    Orden(6, "99", "31", QDate(2024, 3, 7), "4", "8000");          // a code nobody has
    Parametro10 = "2024";
    Parametro22 = "3";
    const QString t = Prepara("Comisiones");
    EXPECT_EQ(TituloInforme, "Comisiones Garzones");
    EXPECT_TRUE(t.contains("Ventas del Mes x Garzon")) << t.toStdString();
    EXPECT_TRUE(t.contains("Mes: Marzo - Ano: 2024"));
    // Nombre, Mesas, Clientes, %Efic.M (share of the month's 4 tables),
    // Efic.Vta., Total, %, Total.Comis.
    EXPECT_EQ(FilaGarzones(t, "JUAN PEREZ"), (QStringList{"2", "5", "50,00%", "3.000", "15.000", "5,00", "750"})) << t.toStdString();
    EXPECT_EQ(FilaGarzones(t, "PEDRO CERO"), (QStringList{"1", "0", "25,00%", "0", "4.000", "0,00", "0"}));
    EXPECT_TRUE(FilaGarzones(t, "ANA SIN MESAS").isEmpty());
    EXPECT_FALSE(t.contains("77.000"));
    EXPECT_FALSE(t.contains("8.000"));
    EXPECT_EQ(FilaGarzones(t, "Totales"), (QStringList{"3", "5", "19.000", "750"}));

    // The tips run prints each waiter's tips (whole parts) in that column.
    const QString p = Prepara("Propinas");
    EXPECT_EQ(TituloInforme, "Propinas Garzones");
    EXPECT_TRUE(p.contains(QRegularExpression("\\bPropina\\b")));
    EXPECT_FALSE(p.contains("Total.Comis."));
    EXPECT_EQ(FilaGarzones(p, "JUAN PEREZ").last(), "1.300");
    EXPECT_EQ(FilaGarzones(p, "Totales").last(), "1.300");

    // A month nobody worked: the headers and zero totals; a month that is no
    // number stops the run and leaves no work table.
    Parametro22 = "2";
    const QString v = Prepara("Comisiones");
    EXPECT_TRUE(v.contains("Ventas del Mes x Garzon"));
    EXPECT_EQ(FilaGarzones(v, "Totales"), (QStringList{"0", "0", "0", "0"}));
    Parametro22 = "x";
    EXPECT_TRUE(Prepara("Comisiones").isEmpty());
}

// ---- closed orders per waiter ----------------------------------------------------

TEST_F(InformesGarzones, ComisionesDetalladasDelRango)
{
    const QDate d1(2024, 3, 4), d2(2024, 3, 5);
    Orden(1, "10", "30", d1, "2", "10000", 1000);
    Orden(2, "10", "31", d1, "2", "3333", 300);
    Orden(3, "10", "30", d2, "2", "-2000");
    Orden(4, "99", "30", d2, "2", "7000", 700);   // waiter not on the staff
    Orden(5, "10", "30", QDate(2024, 3, 6), "2", "55555");   // after the last date
    Parametro1 = "04/03/2024";
    Parametro2 = "05/03/2024";
    Parametro12.clear();
    Parametro15.clear();
    const QString t = Prepara("DetComision");
    EXPECT_TRUE(t.contains("Informe de Comisiones x Venta")) << t.toStdString();
    EXPECT_TRUE(t.contains("(Detalladas)"));
    EXPECT_TRUE(t.contains("Desde: 04/03/2024 Hasta: 05/03/2024"));
    EXPECT_TRUE(t.contains("Total Comision"));
    EXPECT_EQ(t.count("COMANDA"), 4);
    EXPECT_FALSE(t.contains("55.555"));
    // Waiter 10 at 5%: 500 + 167 (166,65 rounded) + 0 for the negative total.
    const auto pie = [&](const QString& nombre) { return FilaGarzones(t, nombre + " Mesas:"); };
    EXPECT_EQ(pie("JUAN PEREZ"), (QStringList{"3", Miles(10000 + 3333 - 2000), Miles(500 + 167)})) << t.toStdString();
    EXPECT_EQ(pie("** Desconocido"), (QStringList{"1", "7.000", "0"}));
    EXPECT_EQ(FilaGarzones(t, "TOTALES FINALES"), (QStringList{Miles(10000 + 3333 - 2000 + 7000), Miles(667)}));
    EXPECT_EQ(FilaGarzones(t, "Propina Cajeros  --->"), QStringList{"0"});

    // Cashier and waiter both chosen: only that waiter's orders that cashier charged.
    Parametro12 = "31";
    Parametro15 = "10";
    const QString f = Prepara("DetComision");
    EXPECT_EQ(f.count("COMANDA"), 1);
    EXPECT_EQ(FilaGarzones(f, "JUAN PEREZ Mesas:"), (QStringList{"1", "3.333", "167"}));

    // The tips: the column is headed "Propina" and no commission prints.
    Parametro12.clear();
    Parametro15.clear();
    const QString p = Prepara("DetPropinas");
    EXPECT_FALSE(p.contains("Total Comision"));
    EXPECT_TRUE(p.contains(QRegularExpression("\\bPropina\\b")));
    EXPECT_EQ(FilaGarzones(p, "JUAN PEREZ Mesas:"), (QStringList{"3", "11.333", "1.300"}));
    EXPECT_EQ(FilaGarzones(p, "TOTALES FINALES"), (QStringList{"18.333", "2.000"}));

    // A first date after the last: headers, zero totals, no work table.
    Parametro1 = "06/03/2024";
    Parametro2 = "05/03/2024";
    const QString v = Prepara("DetComision");
    EXPECT_TRUE(v.contains("Informe de Comisiones x Venta"));
    EXPECT_EQ(FilaGarzones(v, "TOTALES FINALES"), (QStringList{"0", "0"}));
    EXPECT_FALSE(v.contains("COMANDA"));
}

TEST_F(InformesGarzones, DetalleDeComisionSinTablaPasaPorElPreparador)
{
    Orden(1, "10", "30", QDate(2024, 3, 4), "2", "10000");
    Orden(2, "12", "31", QDate(2024, 3, 4), "2", "4000");
    // The seller selector's slots: range and waiter in Parametro4.
    Parametro1 = "04/03/2024";
    Parametro2 = "04/03/2024";
    Parametro4 = "10";
    ModoLlamada = "Otro";
    Parametro15 = "sin tocar";
    const QString t = Registrado("TFComisDetaVendor");
    EXPECT_EQ(t.count("COMANDA"), 1) << t.toStdString();
    EXPECT_EQ(FilaGarzones(t, "JUAN PEREZ Mesas:"), (QStringList{"1", "10.000", "500"}));
    EXPECT_EQ(ModoLlamada, "Otro");
    EXPECT_EQ(Parametro15, "sin tocar");

    // The register detail screen: the opening's day, its cashier only.
    Comandos::Registra("TFPreparaFile", [] { MuestraForma<TFPreparaFile>(); });
    Comandos::RegistraCondicion("TFPreparaFile", &TFPreparaFile::Atiende);
    Parametro10 = "DetComision";
    ModoLlamada = "Pantalla";
    const QString c = Informe("detvtacaja", [] {
        TFDetVtaCaja f(nullptr);
        f.EdFolio->setText("04/03/2024");
        f.EdVendedor->setText("31");
        f.BitOkClick();
    });
    EXPECT_EQ(c.count("COMANDA"), 1) << c.toStdString();
    EXPECT_EQ(FilaGarzones(c, "PEDRO CERO Mesas:"), (QStringList{"1", "4.000", "0"}));
    EXPECT_EQ(ModoLlamada, "Pantalla");
}

TEST_F(InformesGarzones, LosSelectoresDelMenuLlevanAlPreparador)
{
    Orden(1, "10", "30", QDate(2024, 3, 4), "2", "10000", 250);
    Orden(2, "12", "31", QDate(2024, 3, 4), "2", "4000");
    // "Detalladas" of the waiters' sales: the date selector with a waiter.
    ModoLlamada = "DetComision";
    Formas::Guion<TFSeleccionFechas>([](TFSeleccionFechas& s) {
        s.EdFecDesde->setText("04/03/2024");
        s.EdFecHasta->setText("04/03/2024");
        s.EdVendedor->setText("12");
        s.BitAcepta->click();
    });
    const QString t = Informe("selector-fechas", [] { MuestraForma<TFSeleccionFechas>(); });
    EXPECT_EQ(FilaGarzones(t, "PEDRO CERO Mesas:"), (QStringList{"1", "4.000", "0"})) << t.toStdString();
    EXPECT_EQ(t.count("COMANDA"), 1);

    // "Acumuladas" of the waiters' tips: the month selector.
    ModoLlamada = "Propinas";
    Formas::Guion<TfSelecAnoMes>([](TfSelecAnoMes& s) {
        s.EdAno->setText("2024");
        s.cbMes->setCurrentIndex(2);
        s.btAcepta->click();
    });
    const QString p = Informe("selector-mes", [] { MuestraForma<TfSelecAnoMes>(); });
    EXPECT_TRUE(p.contains("Mes: Marzo - Ano: 2024")) << p.toStdString();
    EXPECT_EQ(FilaGarzones(p, "JUAN PEREZ"), (QStringList{"1", "2", "50,00%", "5.000", "10.000", "5,00", "250"}));
}

// ---- tips of a month per day and payment form ---------------------------------------

TEST_F(InformesGarzones, PropinasDelMesPorDiaYFormaDePago)
{
    const auto propina = [](const QString& cajero, const QDate& f, const QString& tipo, double prop, const QString& total) {
        Agrega("Propinas", {{"Cajero", cajero}, {"Fecha", f}, {"FechaEmi", f}, {"TipoPago", tipo}, {"Propina", prop}, {"Total", total}});
    };
    // The key is cashier and date: one row per cashier and day here.
    const QDate d3(2024, 5, 3);
    propina("30", d3, "01", 1000, "10000");
    propina("31", d3, "01", 400, "4000");
    propina("32", d3, "03", 500, "5000");
    propina("33", d3, "07", 999, "9999");   // another payment form adds nothing
    propina("30", QDate(2024, 5, 20), "04", 200.9, "2000");
    propina("30", QDate(2024, 6, 3), "01", 7777, "77777");   // next month
    Parametro12 = "2024";
    Parametro13 = "5";
    const QString t = Prepara("PropDocumen");
    EXPECT_TRUE(t.contains("Detalle de Propinas Mensuales")) << t.toStdString();
    EXPECT_EQ(TituloInforme, "Informe de Comandas Cerradas");
    EXPECT_TRUE(t.contains("Mes: Mayo - Ano: 2024"));
    // Dia, day name, then Venta and Propina of cash, credit card, debit card, cheque, and the day's sales.
    EXPECT_EQ(FilaGarzones(t, "03"), (QStringList{"VIERNES", "14.000", "1.400", "5.000", "500", "0", "0", "0", "0", "19.000"}))
        << t.toStdString();
    EXPECT_EQ(FilaGarzones(t, "20"), (QStringList{"Lunes", "0", "0", "0", "0", "2.000", "200", "0", "0", "2.000"}));
    EXPECT_EQ(FilaGarzones(t, "Totales"), (QStringList{"14.000", "1.400", "5.000", "500", "2.000", "200", "0", "0", "21.000"}));
    EXPECT_FALSE(t.contains("77.777"));
    EXPECT_FALSE(t.contains("9.999"));
}

// ---- the waiters of a register opening ----------------------------------------------

TEST_F(InformesGarzones, VentasPorGarzonDeUnaApertura)
{
    Agrega("Garzones", {{"Codigo", "10"}, {"Nombre", "RIDER JUAN"}});
    Orden(1, "10", "30", QDate(2024, 3, 1), "2", "10000", 0, "00000007");
    Orden(2, "10", "30", QDate(2024, 3, 1), "2", "2500", 0, "00000007");
    Orden(3, "77", "30", QDate(2024, 3, 1), "2", "1000", 0, "00000007");
    Orden(4, "10", "30", QDate(2024, 3, 1), "2", "99000", 0, "00000008");
    FolioApertura = "00000007";
    const QString t = Registrado("TFQrVtasGarzon");
    EXPECT_TRUE(t.contains("Informe de Ventas x Garzon")) << t.toStdString();
    EXPECT_EQ(TituloInforme, "Informe de Mesas Cerradas");
    EXPECT_TRUE(t.contains("Folio Apertura: 00000007"));
    EXPECT_TRUE(t.contains("Apertura Caja: 01/03/2024, a las 09:30 horas"));
    EXPECT_EQ(FilaGarzones(t, "RIDER JUAN"), QStringList{"12.500"});
    EXPECT_EQ(FilaGarzones(t, "?"), QStringList{"1.000"});
    EXPECT_EQ(FilaGarzones(t, "Total"), QStringList{"13.500"});

    // An opening without closed orders: no row, total 0, no opening line.
    FolioApertura = "00000099";
    const QString v = Registrado("TFQrVtasGarzon");
    EXPECT_TRUE(v.contains("Folio Apertura: 00000099"));
    EXPECT_FALSE(v.contains("Apertura Caja: "));
    EXPECT_FALSE(v.contains("RIDER JUAN"));
    EXPECT_EQ(FilaGarzones(v, "Total"), QStringList{"0"});
}

// ---- sellers' documents and commissions by article ---------------------------------------

class InformesVendedores : public InformesGarzones {
protected:
    void SetUp() override
    {
        InformesGarzones::SetUp();
        Agrega("Inventario", {{"Codigo", "A10"}, {"Nombre", "VINO"}, {"Comision", 10.0}});
        Agrega("Inventario", {{"Codigo", "A25"}, {"Nombre", "PISCO"}, {"Comision", 2.5}});
        Agrega("Clientes", {{"Codigo", "76111222"}, {"CodAux", "0"}, {"Nombre", "EMPRESA UNO"}});
        Agrega("Garzones", {{"Codigo", "20"}, {"Nombre", "RIDER VENDEDOR"}});
        const QDate d(2024, 3, 10);
        // Seller 10: an invoice whose lines earn 199,5 + 0,5 + nothing = 200,0
        // and a receipt without lines.
        Documento("FAC", "76111222", "0", "00000100", "10", d, 5000);
        // Its lines carry the document's date; the other documents' lines none.
        Linea("FAC", "76111222", "0", "00000100", 1, "A10", 1995, d);
        Linea("FAC", "76111222", "0", "00000100", 2, "A25", 20, d);
        Linea("FAC", "76111222", "0", "00000100", 3, "ZZ9", 1000, d);   // not a stock article
        Documento("BOL", "", "", "00000200", "10", d, 3000);
        // Seller 20 is a rider, not on the staff; seller 88 is nobody.
        Documento("BOL", "", "", "00000201", "20", d, 1200);
        Linea("BOL", "", "", "00000201", 1, "A10", 1995);
        Documento("FAC", "76111222", "0", "00000101", "88", d, 700);
        // Left out: annulled, a purchase, another type, out of the range.
        Documento("FAC", "76111222", "0", "00000102", "10", d, 90001, "A");
        Documento("FAC", "76111222", "0", "00000103", "10", d, 90002, "", "PRO");
        Documento("NCR", "76111222", "0", "00000104", "10", d, 90003);
        Documento("BOL", "", "", "00000202", "10", QDate(2024, 3, 11), 90004);
        // A cheque sale counts only in the accumulated report.
        Documento("CIG", "", "", "00000300", "10", d, 400);
        Linea("CIG", "", "", "00000300", 1, "A10", 400);
        Parametro1 = "01/03/2024";
        Parametro2 = "10/03/2024";
        Parametro4.clear();
    }

    static void Documento(const QString& tipo, const QString& rut, const QString& codAux, const QString& numero,
                          const QString& vendedor, const QDate& fecha, double neto, const QString& estado = {},
                          const QString& clienProve = "CLI")
    {
        Agrega("Facturas", {{"TipoDoc", tipo}, {"Rut", rut}, {"CodAux", codAux}, {"Numero", numero},
                            {"Vendedor", vendedor}, {"FechaEmi", fecha}, {"Neto", neto}, {"Estado", estado},
                            {"ClienProve", clienProve}, {"Cantidad", "1"}});
    }

    static void Linea(const QString& tipo, const QString& rut, const QString& codAux, const QString& numero, int sec,
                      const QString& codigo, double neto, const QDate& fecha = {})
    {
        CamposGarzones c{{"TipoDoc", tipo}, {"Rut", rut}, {"CodAux", codAux}, {"Numero", numero},
                         {"Secuencia", sec}, {"Codigo", codigo}, {"Neto", neto}};
        if (fecha.isValid())
            c["FechaEmi"] = fecha;
        Agrega("DetFact", c);
    }
};

TEST_F(InformesVendedores, ComisionPorDocumentoSegunArticulos)
{
    const QString t = Registrado("TFQrComVtasInvDetVedor");
    EXPECT_TRUE(t.contains("Informe de Comisiones segun Inventario")) << t.toStdString();
    EXPECT_TRUE(t.contains("(Acumuladas)"));
    // 199,5 + 0,5 = 200; a receipt without lines earns 0 and is listed.
    EXPECT_EQ(FilaGarzones(t, "FAC 10/03/2024 00000100"), (QStringList{"EMPRESA", "UNO", "5.000", "200"}));
    EXPECT_EQ(FilaGarzones(t, "BOL 10/03/2024 00000200"), (QStringList{"3.000", "0"}));
    // The rider (no staff name) and the unknown seller are still listed.
    EXPECT_EQ(FilaGarzones(t, "BOL 10/03/2024 00000201"), (QStringList{"1.200", "199"}));
    EXPECT_EQ(FilaGarzones(t, "FAC 10/03/2024 00000101"), (QStringList{"EMPRESA", "UNO", "700", "0"}));
    EXPECT_EQ(FilaGarzones(t, "Total ventas JUAN PEREZ  -------->"), (QStringList{"8.000", "200"}));
    EXPECT_EQ(FilaGarzones(t, "TOTALES FINALES"), (QStringList{"9.900", "399"}));
    for (const char* fuera : {"90.001", "90.002", "90.003", "90.004", "00000300"})
        EXPECT_FALSE(t.contains(fuera)) << fuera;
}

TEST_F(InformesVendedores, ComisionAcumuladaPorVendedor)
{
    const QString t = Registrado("TFComVtasInvAcuVedor");
    EXPECT_TRUE(t.contains("Informe de Comisiones segun Inventario")) << t.toStdString();
    // Seller 10 with the cheque sale: 8.000 + 400, 200 + 40.
    EXPECT_EQ(FilaGarzones(t, "JUAN PEREZ"), (QStringList{"8.400", "240"}));
    EXPECT_EQ(FilaGarzones(t, "TOTALES FINALES"), (QStringList{"10.300", "439"}));
    // Sellers not on the staff count under an empty name: two lines of
    // amounts only.
    EXPECT_EQ(Cuenta(t, "1.200"), 1);
    EXPECT_EQ(Cuenta(t, "700"), 1);

    // One seller chosen; one with no document: headers and zero totals.
    Parametro4 = "20";
    EXPECT_EQ(FilaGarzones(Registrado("TFComVtasInvAcuVedor"), "TOTALES FINALES"), (QStringList{"1.200", "199"}));
    Parametro4 = "11";
    EXPECT_EQ(FilaGarzones(Registrado("TFComVtasInvAcuVedor"), "TOTALES FINALES"), (QStringList{"0", "0"}));
}

TEST_F(InformesVendedores, VentasDetalladasPorVendedor)
{
    const QString t = Registrado("TFVentasDetaVendor");
    EXPECT_TRUE(t.contains("Informe de Ventas Diarias")) << t.toStdString();
    EXPECT_EQ(TituloInforme, "Informe de Ventas Diarias");
    // Names: the riders' first, then the staff's, else empty but listed.
    EXPECT_EQ(FilaGarzones(t, "Total ventas JUAN PEREZ  -------->"), QStringList{"8.000"});
    EXPECT_EQ(FilaGarzones(t, "Total ventas RIDER VENDEDOR  -------->"), QStringList{"1.200"});
    EXPECT_EQ(FilaGarzones(t, "Total ventas   -------->"), QStringList{"700"});
    // The customer's name on invoices only.
    EXPECT_EQ(FilaGarzones(t, "FAC 10/03/2024 00000100"), (QStringList{"EMPRESA", "UNO", "5.000"}));
    EXPECT_EQ(FilaGarzones(t, "TOTALES FINALES"), QStringList{"9.900"});
    EXPECT_FALSE(t.contains("00000300"));

    // A first date after the last: headers, zero totals, no work table.
    Parametro1 = "11/03/2024";
    Parametro2 = "10/03/2024";
    const QString v = Registrado("TFVentasDetaVendor");
    EXPECT_TRUE(v.contains("Informe de Ventas Diarias"));
    EXPECT_EQ(FilaGarzones(v, "TOTALES FINALES"), QStringList{"0"});
}

TEST_F(InformesVendedores, ElSelectorDeGarzonesLlevaASusInformes)
{
    // The waiter selector on screen: the seller's documents of its range.
    Parametro11 = "ImpNormal";
    ModoLlamada.clear();
    Parametro10 = "TotVentasDet";
    Formas::Guion<TFSelecVendedor>([](TFSelecVendedor& s) {
        s.EdFecDesde->setText("01/03/2024");
        s.EdFecHasta->setText("10/03/2024");
        s.EdVendedor->setText("10");
        s.BitAcepta->click();
    });
    const QString t = Informe("selector-vendedor", [] { MuestraForma<TFSelecVendedor>(); });
    EXPECT_EQ(FilaGarzones(t, "TOTALES FINALES"), QStringList{"8.000"}) << t.toStdString();
    EXPECT_EQ(Parametro10, "TotVentasDet");

    // Its commission detail goes through the preparer for the waiter chosen.
    Orden(1, "10", "30", QDate(2024, 3, 4), "2", "10000");
    Orden(2, "12", "31", QDate(2024, 3, 4), "2", "4000");
    Parametro10 = "DetComision";
    const QString c = Informe("selector-detcomision", [] { MuestraForma<TFSelecVendedor>(); });
    EXPECT_EQ(FilaGarzones(c, "JUAN PEREZ Mesas:"), (QStringList{"1", "10.000", "500"})) << c.toStdString();
    EXPECT_EQ(c.count("COMANDA"), 1);
}

}  // namespace
