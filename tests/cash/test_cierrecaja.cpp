/*
 * Runs the closing of a register and the screens around it: the cashier's count in TFVtaGeneral,
 * the list of open registers, the sales audit, the yearly purge and the advances to staff. Each
 * test writes sales, expenses and registers straight into the tables, dated on the working day
 * kept in dia_, then drives a screen or calls ImprimeCierreCaja and reads back the tables and the
 * printed file. An open register is a row in Caja, and closing it prints the ticket, removes the
 * row and stamps the cashier with the working day. The station has its own register, "9" in most
 * tests, which must not change when another one is chosen or closed. As in the screens themselves,
 * user, profile and printer port are globals, so a test sets them before the form is shown.
 */
#include "cash/cierrecaja.h"
#include "cash/comandoscaja.h"
#include "cash/tfmntanticipos.h"
#include "cash/tfclearventas.h"
#include "cash/tfvercajasabtas.h"
#include "cash/tfvtageneral.h"
#include "core/caja_base.h"
#include "core/cierre.h"
#include "core/comandos.h"
#include "core/comandosmenu.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/impresion.h"
#include "core/sesion.h"
#include "core/prueba_impresion.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "core/tfpasworddlgnum.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "platform/modelotabla.h"
#include "platform/table.h"
#include "support/entorno.h"
#include "support/teclas_prueba.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <functional>
#include <memory>

namespace {

// QStringList::contains looks for an equal element, so each break and space of this text counts.
const char* const kMesasAbiertas = "** Problema:\n\rExisten Mesas abiertas. por lo cual no podra cerrar Caja.\n\r\n\r"
                                   "** Solucion:\n\rCierre las Mesas abiertas y luego intente cerrar Caja.";

// The cashier "3" (CAJERO UNO) at the station whose own register is "9".
class CierreCaja : public PruebaInstalada {
protected:
    void SetUp() override
    {
        PruebaInstalada::SetUp();
        NombreEmpresa = "RESTAURANT DEMO TARVION";
        DireccionEmpresa = "AV. PROVIDENCIA 1234";
        TelefonoEmpresa = "2222222";
        ImpValPto = DirTemporal() + "/cierre.prn";
        // No test opens register 9, so a close or a choice of cashier that touched the station's
        // register would show at once.
        CajaActual = "9";
        dia_ = FechaTrabajo();
        // A fatal failure here keeps GoogleTest from running the test body, which would otherwise
        // write rows without a date.
        ASSERT_TRUE(dia_.isValid());
    }

    // The caller owns the cursor, and the table stays open as long as the pointer lives. Tests put
    // it in an inner block when the table should be closed before a screen works on it.
    static std::unique_ptr<CursorPropio> Abre(const QString& tabla, const QString& indice = {})
    {
        return std::make_unique<CursorPropio>(PathDatos, tabla, indice);
    }
    // Inserts without looking for an existing row, so the caller must give a key that is not
    // taken.
    static void Inserta(const QString& tabla, const QMap<QString, QVariant>& campos)
    {
        auto ct = Abre(tabla);
        TTable& t = ct->tabla;
        t.Insert();
        for (auto it = campos.cbegin(); it != campos.cend(); ++it)
            t.FieldByName(it.key()).SetValue(it.value());
        t.Post();
    }
    void Caja(const QString& cajero, double debito, QMap<QString, QVariant> otros = {})
    {
        // The caller's map comes by value and these fields are written over it, so the key and the
        // opening amount are the ones given as parameters.
        otros["Caja"] = cajero;
        otros["Cajero"] = cajero;
        otros["Fecha"] = dia_;
        otros["Hora"] = "08:00:00";
        otros["Debito"] = debito;
        Inserta("Caja", otros);
        RefrescaTablasBase();
    }
    bool HayCaja(const QString& cajero)
    {
        // Closing takes the row out of the table, so finding none means that the register is
        // closed. The cashier's code alone is enough, as it is the first field of the index.
        auto ct = Abre("Caja", "Caja;Fecha;Hora");
        TTable& t = ct->tabla;
        return t.FindKey({cajero});
    }
    QString CampoVendedor(const QString& codigo, const QString& campo)
    {
        auto ct = Abre("Vendedor", "Codigo");
        TTable& t = ct->tabla;
        // An empty result may be an unknown employee or a blank field.
        return t.FindKey({codigo}) ? t.FieldByName(campo).AsString() : QString();
    }
    // A closed table-service sale on a day.
    void VentaMesa(const QString& cajero, double total, const QString& fPago, const QDate& dia,
                   const QString& garzon = "4", const QString& cubiertos = "2", double propina = 0)
    {
        // FPago is a list of code and amount pairs: "01:20000:04:10000:" is 20000 in cash and
        // 10000 by debit card, and the amounts should add up to the total. The counter is raised
        // before use and shared with the direct sales, so no number repeats within a test.
        Inserta("CierCmd", {{"Salon", "1"},
                            {"Numero", "01"},
                            {"NCierre", ++nCierre_},
                            {"Fecha", dia},
                            {"Ano", QString::number(dia.year())},
                            {"Mes", QString::number(dia.month())},
                            {"Cajero", cajero},
                            {"Garzon", garzon},
                            {"Cliente", cubiertos},
                            {"Total", TextoNumero(total)},
                            {"FPago", fPago},
                            {"Propina", propina}});
    }
    void VentaDirecta(const QString& tabla, const QString& cajero, double total, const QString& fPago, const QDate& dia)
    {
        // The same shape serves the takeaway and the delivery tables, whose key is a folio of
        // eight digits.
        Inserta(tabla, {{"Folio", QString::number(++nCierre_).rightJustified(8, u'0')},
                        {"Fecha", dia},
                        {"Ano", QString::number(dia.year())},
                        {"Mes", QString::number(dia.month())},
                        {"Cajero", cajero},
                        {"Total", TextoNumero(total)},
                        {"FPago", fPago}});
    }
    void Gasto(const QString& cajero, qint64 secuencia, const QString& concepto, double monto, const QDate& dia)
    {
        // The sequence comes from the caller and must differ between expenses of one cashier on
        // one day.
        Inserta("SalidaCaja", {{"Cajero", cajero},
                               {"Fecha", dia},
                               {"Secuencia", secuencia},
                               {"Ano", QString::number(dia.year())},
                               {"Mes", QString::number(dia.month())},
                               {"Concepto", concepto},
                               {"Monto", monto}});
    }
    void MesaEnEstado(const QString& estado)
    {
        // State "0" is a free table. Anything else counts as open when the last register is
        // closed.
        auto ct = Abre("Mesas", "Salon;Codigo");
        TTable& t = ct->tabla;
        ASSERT_TRUE(t.FindKey({"1", "05"}));
        t.Edit();
        t.FieldByName("Abierta") = estado;
        t.Post();
    }
    void GuionClave(const QString& pin, QString* perfiles = nullptr)
    {
        Formas::Guion<TFPaswordDlgNum>([pin, perfiles](TFPaswordDlgNum& d) {
            if (perfiles)
                *perfiles = PerfilesPermitidos;
            d.EdClave->setText(pin);
            d.BitBtnEnter->click();
        });
    }
    void Cajero()
    {
        // Who is at the screen is read from these globals, so this goes before the form is shown.
        TipoEmpldo = "C";
        CodigoUsuario = "3";
        PerfilesPermitidos = "C";
    }

    QDate dia_;
    qint64 nCierre_ = 1;
};

// The register of cashier 3 on a day with sales in two channels, two expenses,
// a withdrawal and cash put in; the count declares 95000 against 100000.
TEST_F(CierreCaja, ElTicketDeCierreSaleByteAByte)
{
    // Counted: 85000 in cash and 10000 by debit, 95000. Expected: 20000 of opening, 80000 of sales
    // and 10000 put in, less 5000 of expenses and 5000 withdrawn, 100000. The ticket must
    // therefore report 5000 missing.
    Caja("3", 20000, {{"Ingreso", 10000}, {"DebitoEfe", 85000}, {"DebitoDeb", 10000}});
    VentaDirecta("CierCmdVtaD", "3", 50000, "01:50000:", dia_);
    VentaMesa("3", 30000, "01:20000:04:10000:", dia_, "4", "2", 1500);
    VentaMesa("5", 99000, "01:99000:", dia_);          // another register's sale
    VentaMesa("3", 7000, "01:7000:", dia_.addDays(-1)); // the day before
    Gasto("3", 1, "Zeta gas", 3000, dia_);
    Gasto("3", 2, "Agua purificada para cocina y bar", 2000, dia_);
    Gasto("5", 1, "Otro cajero", 900, dia_);
    Inserta("RetiroDinero", {{"Codigo", "2"}, {"Cajero", "3"}, {"Fecha", dia_}, {"Secuencia", 1}, {"Monto", 5000}});

    // The other cashier's 99000 and the 7000 of the day before stay out. 50000 of takeaway and
    // 30000 at the tables are what the ticket is given.
    const VentasCaja v = VentasCajaDia("3", dia_);
    EXPECT_EQ(v.llevar, 50000);
    EXPECT_EQ(v.servir, 30000);
    EXPECT_EQ(v.delivery, 0);
    ASSERT_TRUE(ImprimeCierreCaja(ImpValPto, "3", "50000", "30000", "0"));

    const QString encabezado = DirTemporal() + "/encabezado.prn";
    // The heading is printed apart by the program's own routines and put before the expected text,
    // so this test does not repeat its layout. The hour is taken out of both files, as they may be
    // printed in different seconds.
    ASSERT_TRUE(ImprimeEnPuerto(encabezado, [](const QString& t) {
        ImprimeEncabezado(t);
        ImprimeFechaHora(t);
    }));
    const QString F = CampoPGenerales("FechaApta");
    const QString guiones(40, u'-');
    // Two shorthands for the columns: S gives n spaces, and A sets an amount to the right, in ten
    // places unless told otherwise.
    const auto S = [](int n) { return QString(n, u' '); };
    const auto A = [](const char* monto, int ancho = 10) { return QString::fromLatin1(monto).rightJustified(ancho); };
    TicketEsperado e;
    e.L("").L("Cajero: CAJERO UNO").L("").L("").M(8);
    e.L("        -CIERRE DE CAJA- ").L("          (" + F + ")").L("").L("").M(5);
    e.L(S(5) + "Venta para Llevar : " + A("50.000", 12));
    e.L(S(5) + "Venta para Servir : " + A("30.000", 12));
    e.L(S(5) + "Venta Delivery    : " + A("0", 12));
    e.L(S(5) + "                   --------------");
    e.L(S(11) + "Total Ventas: " + A("80.000", 12));
    e.L("").L("Gastos Caja").L(guiones);
    // Expenses are in order of name and not of sequence, so the second one recorded comes first.
    // The name is cut or filled to 22 characters, which leaves "Agua purificada para c".
    e.L("Agua purificada para c" + S(6) + A("2.000"));
    e.L("Zeta gas" + S(14) + S(6) + A("3.000"));
    e.L(guiones).L("Total Gastos: " + S(14) + A("5.000")).L(guiones).L("");
    e.L("Detalle Retiros:").L(guiones);
    // The withdrawal was stored with code "2", and the ticket shows the name of that employee.
    e.L("JEFE DE LOCAL" + S(2) + EscribeFechaCorta(dia_) + S(1) + A("5.000"));
    e.L(guiones).L("Total Retiros: " + S(13) + A("5.000")).L(guiones).L("");
    e.L("Ingresos Caja: " + S(13) + A("10.000")).L(guiones).L("");
    e.L("Diferencia  : " + S(14) + A("100.000")).L(guiones).L("");
    e.L("TOTAL EN CAJA: " + S(13) + A("100.000"));
    e.L("TOTAL RENDIDO: " + S(13) + A("95.000"));
    e.L("");
    e.L("FALTAN      : " + S(14) + "     5.000");
    e.NegOff().M(5).L(guiones).L("");
    e.L("Apertura Caja: " + A("20.000")).L("");
    e.L("Rendicion de Pagos                      ").L(guiones);
    // The left column is what the cashier declared and the right one what the sales say. A mark
    // follows where they differ: 85.000 against 70.000 has it, and the equal debit amounts below
    // do not.
    e.L("Efectivo      : " + A("85.000") + S(2) + A("70.000") + "(*)");
    e.L("T/Debito      : " + A("10.000") + S(2) + A("10.000"));
    e.L("T/Credito     : " + A("0") + S(2) + A("0"));
    e.L("Transferencia : " + A("0") + S(2) + A("0"));
    e.L("Amipass       : " + A("0") + S(2) + A("0"));
    e.L("Otros         : " + A("0") + S(2) + A("0"));
    e.L("").L("Total Rendido  : " + A("95.000") + S(2) + A("80.000")).L(guiones).L("");
    e.L("Detalle Movimientos:").L(guiones);
    e.L("Rendido     : " + A("95.000"));
    e.L("(+) Ingresos: " + A("10.000"));
    e.L("(+) Gastos  : " + A("5.000"));
    e.L("(+) Retiros : " + A("5.000"));
    // 95000 declared, 10000 put in, 5000 of expenses and 5000 withdrawn make 115000.
    e.L("").L("TOTAL MOVIMIENTOS : " + S(7) + A("115.000")).L(QString(40, u'=')).L("");
    e.L("Detalle de ingresos:").L(guiones);
    e.L("(+) Total Ventas    : " + A("80.000"));
    e.L("(+) Ingresos caja   : " + A("10.000"));
    e.L("  (-) T/Debito      : " + A("10.000"));
    e.L("  (-) T/Credito     : " + A("0"));
    e.L("  (-) Amipass       : " + A("0"));
    e.L("  (-) Transferencia : " + A("0"));
    e.L("  (-) Otros         : " + A("0"));
    e.L("  (-) Retiros       : " + A("5.000"));
    e.L("  (-) Gastos caja   : " + A("5.000"));
    // 80000 of sales and 10000 put in, less 10000 by debit, 5000 withdrawn and 5000 of expenses,
    // give 70000. The opening of 20000 is not part of it.
    e.L("").L("EFECTIVO A ENTREGAR: " + S(9) + A("70.000")).L("**No concidera apertura caja.").L(guiones).L("");
    e.L("Propinas Recaudadas: " + S(9) + A("1.500")).L("").L("Mesas abiertas: 0");
    for (int i = 0; i < 15; ++i)
        e.L("  ");
    e.L("\x1d" "V1");
    const QByteArray esperado = SinHora(LeeArchivo(encabezado)) + e.Bytes();
    const QByteArray impreso = SinHora(LeeArchivo(ImpValPto));
    // Both sides are also shown in hexadecimal on failure, since control codes cannot be read in
    // the message.
    EXPECT_EQ(impreso, esperado) << Hex(impreso) << "\n" << Hex(esperado);
}

// The declared cash is compared with the whole expected amount, so a sale paid by other means
// still gives OK when the total agrees, while the payment lines below mark the difference. Codes
// without a line of their own are added up in Otros: 11 with 15000 and 14 with 5000 show 20.000.
TEST_F(CierreCaja, LaDiferenciaYLasFormasDePagoSeLeenPorCodigo)
{
    struct Caso {
        const char* nombre;
        double declaradoEfe;
        const char* fPago;
        const char* esperado;
        const char* noEsperado;
    };
    // In the drawer: opening 10000 + sale 20000 = 30000.
    const Caso casos[] = {
        {"iguales", 30000, "01:20000:", "\r\nOK.\r\n", "FALTAN"},
        {"a favor", 31000, "01:20000:", "A FAVOR     : " "              " "     1.000", "OK."},
        {"cuenta corriente va a Otros", 30000, "10:20000:", "Otros         : " "         0" "  " "    20.000(*)",
         "FALTAN"},
        {"el codigo 11 y los de las aplicaciones tambien", 30000, "11:15000:14:5000:",
         "Otros         : " "         0" "  " "    20.000(*)", "FALTAN"},
        {"el orden del texto no importa", 30000, "04:5000:01:15000:",
         "T/Debito      : " "         0" "  " "     5.000(*)", "FALTAN"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        {
            // Both tables are emptied before each case, or the sales of earlier cases would add to
            // the 20000 expected. The block ends before the new rows are written, which closes the
            // cursors.
            auto ct = Abre("Caja");
        TTable& t = ct->tabla;
            while (!t.IsEmpty()) {
                t.First();
                t.Delete();
            }
            auto cv = Abre("CierCmdVtaD");
        TTable& v = cv->tabla;
            while (!v.IsEmpty()) {
                v.First();
                v.Delete();
            }
        }
        Caja("3", 10000, {{"DebitoEfe", c.declaradoEfe}});
        VentaDirecta("CierCmdVtaD", "3", 20000, c.fPago, dia_);
        ASSERT_TRUE(ImprimeCierreCaja(ImpValPto, "3", "20000", "0", "0"));
        const QByteArray b = LeeArchivo(ImpValPto);
        // Adjacent literals in the table of cases are joined into one string. They are split so
        // that the column widths can be counted.
        EXPECT_TRUE(b.contains(c.esperado)) << b.toStdString();
        EXPECT_FALSE(b.contains(c.noEsperado));
    }
}

// The cashier's own close: count, save, print, close.
TEST_F(CierreCaja, ElCajeroGrabaImprimeYCierraSuCaja)
{
    // A second register stays open on purpose, so this is not the last close of the day and the
    // check for open tables does not come into play.
    Cajero();
    Caja("3", 20000);
    Caja("5", 1000);   // another register stays open
    VentaDirecta("CierCmdVtaD", "3", 10000, "01:6000:04:4000:", dia_);
    VentaDirecta("CierCmdDlvry", "3", 5000, "10:5000:", dia_);
    // The script goes through the close in the order the screen demands: figures, accept, print.
    // The print button works once the count has been saved, and the close itself happens behind
    // it.
    Formas::Guion<TFVtaGeneral>([&](TFVtaGeneral& f) {
        EXPECT_TRUE(f.CaraCajero());
        EXPECT_EQ(f.CajaSeleccionada(), "3");
        // A cashier sees his count and the balance, but not the general sales tab that an
        // administrator gets.
        EXPECT_FALSE(f.PageControl1->isTabVisible(f.PageControl1->indexOf(f.TsGeneral)));
        EXPECT_TRUE(f.PageControl1->isTabVisible(f.PageControl1->indexOf(f.TsInfCuadra)));
        EXPECT_EQ(f.PageControl1->currentWidget(), f.tsRendicion);
        EXPECT_EQ(f.stApertura->text(), "20.000");
        // What the day's sales say: the debit part and the current account
        // are not expected in cash.
        EXPECT_EQ(f.stDebito2->text(), "4.000");
        EXPECT_EQ(f.stOtros2->text(), "5.000");
        EXPECT_EQ(f.stEfectivo2->text(), "26.000");   // 20000 + 15000 - 4000 - 5000
        EXPECT_EQ(f.stRendido2->text(), "35.000");

        EXPECT_FALSE(f.BitF5->isEnabled());
        // The total follows the typing, before anything is saved: 26000, 4000 and 5000 give
        // 35.000.
        f.EdEfectivo->setText("26000");
        f.EdDebito->setText("4000");
        f.EdOtros->setText("5000");
        EXPECT_EQ(f.stRendido->text(), "35.000");
        f.BitAcepta->click();
        EXPECT_TRUE(Mensajes::TextosMostrados().contains("Datos grabados exitosamente."));
        ASSERT_TRUE(f.BitF5->isEnabled());
        f.BitF5->click();
        EXPECT_FALSE(f.isVisible()) << "the screen closes after the close";
    });
    MuestraForma<TFVtaGeneral>();
    EXPECT_FALSE(HayCaja("3"));
    EXPECT_TRUE(HayCaja("5"));
    // The close leaves the cashier marked as having opened on this working day. With the daily
    // limit switched on, that is what stops him from opening again.
    EXPECT_EQ(CampoVendedor("3", "Aperturo"), "1");
    EXPECT_EQ(CampoVendedor("3", "FecAptra"), CampoPGenerales("FechaApta"));
    const QByteArray ticket = LeeArchivo(ImpValPto);
    EXPECT_TRUE(ticket.contains("-CIERRE DE CAJA- "));
    EXPECT_TRUE(ticket.contains("TOTAL RENDIDO: " "             " "    35.000"));
    EXPECT_EQ(CajaActual, "9") << "the station's register is not changed";
}

// The close depends on the ticket. When the port cannot be opened, the row stays and the cashier
// is not stamped, so he can try again once the printer works.
TEST_F(CierreCaja, UnaImpresoraQueNoAbreDejaLaCajaAbierta)
{
    Cajero();
    Caja("3", 20000);
    // The folders in this path do not exist, so the file cannot be created.
    ImpValPto = DirTemporal() + "/no/existe/cierre.prn";
    Formas::Guion<TFVtaGeneral>([&](TFVtaGeneral& f) {
        f.BitAcepta->click();
        f.BitF5->click();
        EXPECT_TRUE(f.isVisible()) << "the screen stays open";
    });
    MuestraForma<TFVtaGeneral>();
    EXPECT_TRUE(HayCaja("3"));
    EXPECT_NE(CampoVendedor("3", "FecAptra"), CampoPGenerales("FechaApta"));
}

// Tables in use stop the last register alone. With two registers open the first closes in spite of
// them, and the one left is refused both in the list of registers and on the cashier's own screen.
TEST_F(CierreCaja, LaUltimaCajaNoCierraConMesasNoLibresEnNingunaPantalla)
{
    Caja("3", 20000);
    Caja("5", 10000);
    MesaEnEstado("3");   // out of service is not free
    // The first of two closes from the open registers screen.
    GuionClave("2222");
    Formas::Guion<TFVerCajasAbtas>([&](TFVerCajasAbtas& f) {
        ASSERT_EQ(f.DBGrid1->model()->rowCount(), 2);
        // Rows are in order of cashier, so the first is register 3.
        f.DBGrid1->selectRow(0);
        f.BtElimina->click();
        EXPECT_EQ(f.DBGrid1->model()->rowCount(), 1);
    });
    MuestraForma<TFVerCajasAbtas>();
    EXPECT_FALSE(HayCaja("3"));
    EXPECT_TRUE(HayCaja("5"));

    // The last one is refused on both screens.
    Mensajes::LimpiaGuion();
    Formas::Guion<TFVerCajasAbtas>([&](TFVerCajasAbtas& f) {
        f.DBGrid1->selectRow(0);
        f.BtElimina->click();
        EXPECT_EQ(f.DBGrid1->model()->rowCount(), 1);
    });
    MuestraForma<TFVerCajasAbtas>();
    EXPECT_TRUE(Mensajes::TextosMostrados().contains(kMesasAbiertas));
    EXPECT_TRUE(HayCaja("5"));

    Mensajes::LimpiaGuion();
    // The second way to close is the cashier's screen, so cashier 5 becomes the user from here on.
    TipoEmpldo = "C";
    CodigoUsuario = "5";
    Formas::Guion<TFVtaGeneral>([&](TFVtaGeneral& f) {
        f.BitAcepta->click();
        // Saving the count is accepted even so. The refusal comes with this button, which prints
        // and closes.
        f.BitF5->click();
    });
    MuestraForma<TFVtaGeneral>();
    EXPECT_TRUE(Mensajes::TextosMostrados().contains(kMesasAbiertas));
    EXPECT_TRUE(HayCaja("5"));
    EXPECT_NE(CampoVendedor("5", "FecAptra"), CampoPGenerales("FechaApta"));

    // Once every table is free it closes.
    MesaEnEstado("0");
    Formas::Guion<TFVtaGeneral>([&](TFVtaGeneral& f) {
        f.BitAcepta->click();
        f.BitF5->click();
    });
    MuestraForma<TFVtaGeneral>();
    EXPECT_FALSE(HayCaja("5"));
}

TEST_F(CierreCaja, CajasAbiertasMuestraElMontoYCierraConClaveDeJefe)
{
    // The amount listed for a register is its opening and its sales: 20000 and 35000 make 55000.
    Caja("3", 20000, {{"VentaDia", 35000}});
    // No employee has code 77, so the list must show a substitute for the name and still keep the
    // row.
    Caja("77", 5000);   // a cashier no longer on the staff
    VentaDirecta("CierCmdVtaD", "3", 35000, "01:35000:", dia_);
    QString perfiles;
    GuionClave("2222", &perfiles);
    Formas::Guion<TFVerCajasAbtas>([&](TFVerCajasAbtas& f) {
        EXPECT_EQ(f.windowTitle(), "Revisar Cajas Abiertas");
        EXPECT_EQ(f.stFecha->text(), EscribeFechaCorta(QDate::currentDate()));
        QAbstractItemModel* m = f.DBGrid1->model();
        ASSERT_EQ(m->rowCount(), 2);
        EXPECT_EQ(m->index(0, 0).data().toString(), "3");
        EXPECT_EQ(m->index(0, 1).data().toString(), "CAJERO UNO");
        // The cell holds text, so it is turned back into a number, and the check does not depend
        // on the format.
        EXPECT_EQ(NumeroTexto(m->index(0, 4).data().toString(), 0), 55000);
        EXPECT_EQ(m->index(1, 1).data().toString(), "** Sin Nombre");
        f.DBGrid1->selectRow(0);
        // A "No" to the confirmation leaves everything as it was.
        Mensajes::EncolaRespuesta(Mensajes::No);
        f.BtElimina->click();
        EXPECT_EQ(m->rowCount(), 2);
        // The answer No was used up by the first click. With nothing queued the confirmation is
        // accepted, and this time the row goes.
        f.BtElimina->click();
        EXPECT_EQ(m->rowCount(), 1);
    });
    MuestraForma<TFVerCajasAbtas>();
    // The list of registers asks for an administrator or a head, a cashier's PIN is not enough.
    EXPECT_EQ(perfiles, "A:J");
    EXPECT_TRUE(Mensajes::TextosMostrados().first().startsWith("** Atencion:\n\r\n\rEste proceso dara por cerrada"));
    EXPECT_FALSE(HayCaja("3"));
    EXPECT_TRUE(LeeArchivo(ImpValPto).contains("TOTAL EN CAJA: " "             " "    55.000"));
    // The close leaves the station on its own register: a sale goes there,
    // and while that register is not open the sale is refused, never
    // recorded in a register without an opening.
    EXPECT_EQ(CajaActual, "9");
    // A cash sale of 1000 at a station whose register 9 is not open. It has to end in an exception
    // and leave no row for 9, nor bring back the closed register 3.
    DebitoEfe = 1000;
    EXPECT_THROW(GrabaMovCaja(1000, 0), ECierreVenta);
    EXPECT_FALSE(HayCaja("9"));
    EXPECT_FALSE(HayCaja("3"));
}

// The audit keeps the chosen cashier in the screen, in CajaSeleccionada, and not in CajaActual.
// Otherwise looking at someone's figures would send the station's next sales to that register.
TEST_F(CierreCaja, ElegirUnCajeroEnLaAuditoriaNoCambiaLaCajaDeLaEstacion)
{
    TipoEmpldo = "A";
    Caja("3", 20000);
    VentaDirecta("CierCmdDlvry", "3", 8000, "01:8000:", dia_);   // only delivery that day
    VentaMesa("5", 12000, "01:12000:", dia_);
    Formas::Guion<TFVtaGeneral>([&](TFVtaGeneral& f) {
        EXPECT_FALSE(f.CaraCajero());
        EXPECT_FALSE(f.PageControl1->isTabVisible(f.PageControl1->indexOf(f.tsRendicion)));
        // Choosing the tab is what fills its grid, so it is done before the model is read.
        f.PageControl1->setCurrentWidget(f.TsBoletas);
        QAbstractItemModel* m = f.DBGrid1->model();
        ASSERT_EQ(m->rowCount(), 2);
        EXPECT_EQ(m->index(0, 0).data().toString(), "CAJERO UNO");
        // A cashier with delivery sales alone must still get a row. His takeaway cell is blank and
        // the total is the 8.000 of delivery.
        EXPECT_EQ(m->index(0, 1).data().toString(), "");
        EXPECT_EQ(m->index(0, 3).data().toString(), "8.000");
        EXPECT_EQ(m->index(0, 4).data().toString(), "8.000");
        EXPECT_EQ(f.stTotal->text(), "20.000");
        // The row is chosen by calling the handler, and the other tab then follows the same
        // cashier: 20000 of opening and 8000 in cash give 28.000.
        f.DBGrid1CellClick(0);
        EXPECT_EQ(f.CajaSeleccionada(), "3");
        EXPECT_EQ(f.stAperturaC->text(), "20.000");
        EXPECT_EQ(f.stRendirC->text(), "28.000");
        f.PageControl1->setCurrentWidget(f.TsInfCuadra);
        EXPECT_EQ(f.stApertura2->text(), "20.000");
        EXPECT_EQ(f.stEfectivo2->text(), "28.000");
    });
    MuestraForma<TFVtaGeneral>();
    EXPECT_EQ(CajaActual, "9");
}

TEST_F(CierreCaja, AuditoriaComisionesCubiertosYUtilidadDelMes)
{
    TipoEmpldo = "A";
    {
        // The commission is stored as text with a decimal comma. The block closes the table before
        // the screen reads it.
        auto cv = Abre("Vendedor", "Codigo");
        TTable& v = cv->tabla;
        ASSERT_TRUE(v.FindKey({"4"}));
        v.Edit();
        v.FieldByName("Comision") = "5,00";
        v.Post();
    }
    // The first two days of the working month exist whatever the date of the installation, so the
    // sums do not depend on it.
    const QDate primero(dia_.year(), dia_.month(), 1);
    const QDate segundo = primero.addDays(1);
    VentaMesa("3", 10001, "01:10001:", primero, "4", "3");
    VentaMesa("3", 10001, "01:10001:", primero, "4", "4");
    VentaMesa("3", 10001, "01:10001:", segundo, "4", "1");
    VentaMesa("3", 5000, "01:5000:", segundo, "5", "2");        // GARZON DOS, no commission
    // The sale of the month before, with its 9 guests, must not appear in any of the figures
    // below.
    VentaMesa("3", 9999, "01:9999:", primero.addMonths(-1), "4", "9");  // another month
    Gasto("3", 1, "Arriendo", 50000, primero);
    Formas::Guion<TFVtaGeneral>([&](TFVtaGeneral& f) {
        // Each tab is computed when it is chosen, and its results are then read from the form's
        // temporary tables.
        f.PageControl1->setCurrentWidget(f.tsGarzon);
        TTable& t = f.Temporal;
        t.SetIndexFieldNames("Codigo");
        ASSERT_TRUE(t.FindKey({"4"}));
        // Three sales of 10001 make 30003. Five per cent of that is 1500,15, shown as 1.500.
        EXPECT_EQ(t.FieldByName("Precio1").AsString(), "30.003");
        EXPECT_EQ(t.FieldByName("TotalCom").AsString(), "1.500");
        EXPECT_EQ(t.FieldByName("Mesas").AsInteger(), 3);
        ASSERT_TRUE(t.FindKey({"5"}));
        EXPECT_EQ(t.FieldByName("TotalCom").AsString(), "0");
        EXPECT_EQ(f.stTotComis->text(), "1.500");

        f.PageControl1->setCurrentWidget(f.tsEstadisticas);
        TTable& e = f.TempMClie;
        ASSERT_TRUE(e.FindKey({"01"}));
        // Day 01 had two tables with 3 and 4 guests: 7 in all and 3,50 on average. The second day
        // adds 1 and 2, which makes 10 guests at 4 tables for the month.
        EXPECT_EQ(e.FieldByName("Mesas").AsInteger(), 2);
        EXPECT_EQ(e.FieldByName("Clientes").AsString(), "7");
        EXPECT_EQ(e.FieldByName("Promedio").AsString(), "3,50");
        EXPECT_EQ(f.stTotClientes->text(), "10");
        EXPECT_EQ(f.stTotMesas->text(), "4");

        f.PageControl1->setCurrentWidget(f.TsPorMes);
        // 30003 of one waiter and 5000 of the other make 35003. Less the rent of 50000 this leaves
        // -14997, and a loss is painted in red.
        EXPECT_EQ(f.stServirM->text(), "35.003");
        EXPECT_EQ(f.stGastosM->text(), "50.000");
        EXPECT_EQ(f.stUtilidadM->text(), "-14.997");
        EXPECT_TRUE(f.stUtilidadM->styleSheet().contains("255, 0, 0"));

        f.PageControl1->setCurrentWidget(f.TsGeneral);
        ASSERT_TRUE(f.TempDia.FindKey({"01"}));
        EXPECT_EQ(f.TempDia.FieldByName("Servir").AsString(), "20.002");
        EXPECT_EQ(f.stTotalD->text(), "35.003");
        // The report of another subsystem is not built yet: no print there.
        EXPECT_FALSE(f.BitImprimir->isEnabled());
    });
    MuestraForma<TFVtaGeneral>();
}

// Closed sales and documents of 2023 and 2024, each with its lines.
TEST_F(CierreCaja, LaPurgaDelAnoBorraCabecerasYLineasJuntas)
{
    // Writes one header and one line in each of the four channels, eight tables in all. The lines
    // have a date but neither year nor month, so the purge cannot select them by the fields it
    // uses for the headers.
    const auto venta = [&](int ano, int mes, const QString& mesTexto, int n) {
        const QDate f(ano, mes, 10);
        Inserta("CierCmd", {{"Salon", "1"}, {"Numero", "01"}, {"NCierre", n}, {"Fecha", f},
                            {"Ano", QString::number(ano)}, {"Mes", mesTexto}, {"Total", "1000"}});
        Inserta("DetCierCmd", {{"Salon", "1"}, {"Numero", "01"}, {"NCierre", n}, {"Codigo", "P1"},
                               {"Secuencia", 1}, {"Fecha", f}});
        const QString folio = QString::number(n).rightJustified(8, u'0');
        Inserta("CierCmdVtaD", {{"Folio", folio}, {"Fecha", f}, {"Ano", QString::number(ano)}, {"Mes", mesTexto}});
        Inserta("DetCierCmdVtaD", {{"Folio", folio}, {"Fecha", f}, {"Codigo", "P1"}, {"Secuencia", 1}});
        Inserta("CierCmdDlvry", {{"Folio", folio}, {"Fecha", f}, {"Ano", QString::number(ano)}, {"Mes", mesTexto}});
        Inserta("DetCierCmdDlvry", {{"Folio", folio}, {"Fecha", f}, {"Codigo", "P1"}, {"Secuencia", 1}});
        // Even numbers are FAC and odd ones BOL, so the purge is tried with both kinds of
        // document.
        Inserta("Facturas", {{"TipoDoc", n % 2 ? "BOL" : "FAC"}, {"Rut", ""}, {"CodAux", ""}, {"Numero", folio},
                             {"FechaEmi", f}, {"Ano", QString::number(ano)}, {"Mes", mesTexto}});
        Inserta("DetFact", {{"TipoDoc", n % 2 ? "BOL" : "FAC"}, {"Rut", ""}, {"CodAux", ""}, {"Numero", folio},
                            {"Secuencia", 1}, {"FechaEmi", f}});
    };
    venta(2023, 12, "12", 2);
    venta(2024, 3, "03", 3);
    // The month may be stored as "03" or "3", and the purge of March has to take both.
    venta(2024, 3, "3", 4);
    venta(2024, 11, "11", 5);
    // A line of 2024 whose header was lost earlier.
    Inserta("DetCierCmd", {{"Salon", "1"}, {"Numero", "02"}, {"NCierre", 9}, {"Codigo", "P1"}, {"Secuencia", 1},
                           {"Fecha", QDate(2024, 3, 1)}});
    // The temporary cursor lives until the end of the expression, long enough to count, and then
    // closes the table.
    const auto cuenta = [](const char* tabla) { return Abre(tabla)->tabla.RecordCount(); };

    // March alone, its month written either way.
    std::array<qint64, 8> b = PurgaVentas(2024, 3);
    // March has two headers but three lines. The extra one has no header, so it can be found by
    // its date alone.
    EXPECT_EQ(b[0], 2);
    EXPECT_EQ(b[1], 3);
    // Of the four sales of the start, December 2023 and November 2024 are left.
    EXPECT_EQ(cuenta("CierCmd"), 2);
    EXPECT_EQ(cuenta("Facturas"), 2);

    Formas::Guion<TFClearVentas>([&](TFClearVentas& f) {
        EXPECT_EQ(f.windowTitle(), "Limpia Mesas");
        EXPECT_EQ(f.EdAno->text(), QString::number(dia_.year()));
        f.EdAno->setText("2024");
        // Purging the whole year makes the month meaningless, so its box is disabled.
        f.cbTodoAno->setChecked(true);
        EXPECT_FALSE(f.CbMes->isEnabled());
        f.BtOk->click();
        EXPECT_TRUE(f.BtOk->isEnabled());
    });
    MuestraForma<TFClearVentas>();
    EXPECT_TRUE(Mensajes::TextosMostrados().contains("Proceso finalizado con exito."));
    for (const char* tabla : TablasPurgaVentas) {
        SCOPED_TRACE(tabla);
        // One row in each of the eight tables: the December 2023 sale with its lines. A line left
        // over from 2024 would make the count two.
        EXPECT_EQ(cuenta(tabla), 1) << "only 2023 stays";
    }
    auto ct = Abre("CierCmd");
        TTable& t = ct->tabla;
    t.First();
    EXPECT_EQ(t.FieldByName("Ano").AsString(), "2023");
}

// The commands have to be registered first, because a menu item without one is not available.
TEST_F(CierreCaja, LosComandosDelMenuQuedanHabilitados)
{
    RegistraComandosCaja();
    for (const char* item : {"Chb55", "Chb122", "Chb129", "Chb176"})
        EXPECT_TRUE(ComandosMenu::Disponible(item)) << item;
}

}  // namespace

namespace {

// "Cierre Caja" from the menu with the cashier's PIN: the screen opens on his
// count with the day's figures, and no box comes up while it is built.
TEST_F(CierreCaja, ElCierreDelCajeroAbreSinNingunMensaje)
{
    RegistraComandosCaja();
    Caja("3", 20000);
    VentaDirecta("CierCmdVtaD", "3", 10000, "01:6000:04:4000:", dia_);
    GuionClave("3333");
    // Checks inside a script count only if the form comes up. Without this flag the test would
    // pass with a screen that did not open.
    bool abierta = false;
    Formas::Guion<TFVtaGeneral>([&](TFVtaGeneral& f) {
        abierta = true;
        EXPECT_TRUE(f.CaraCajero());
        EXPECT_EQ(f.PageControl1->currentWidget(), f.tsRendicion);
        EXPECT_EQ(f.stApertura->text(), "20.000");
        EXPECT_EQ(f.stDebito2->text(), "4.000");
        // 20000 of opening and 10000 of sales, less the 4000 paid by debit, are the 26000 expected
        // in cash.
        EXPECT_EQ(f.stEfectivo2->text(), "26.000");
    });
    ComandosMenu::Ejecuta("Chb55");
    EXPECT_TRUE(abierta);
    EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{});
}

// A fresh demo: an advance of 5.000 to GARZON UNO, found by his RUT and
// measured against his salary, is recorded and, paid from the cashier's
// drawer, listed among the register's expenses at its close.
TEST_F(CierreCaja, EnLaDemoUnAnticipoAGarzonUnoSeGrabaYSaleEnElCierre)
{
    CopiaParametrosGenerales(Dt1->TPGenerales);   // as the start-up applies them
    Caja("3", 10000);
    // The advance is paid from the station's register, so the station has to be on the one whose
    // ticket is printed below.
    CajaActual = "3";
    CodigoUsuario = "1";
    const QString rut = CampoVendedor("4", "Rut");
    ASSERT_FALSE(rut.isEmpty()) << "the demo's waiter has a RUT";
    Formas::Guion<TFMntAnticipos>([&](TFMntAnticipos& f) {
        // The RUT is typed key by key, so the box's own key handling takes part in the search.
        Teclea(f.EdCodigo, rut);
        f.BitBuscar->click();
        EXPECT_EQ(f.St2->text(), "GARZON UNO");
        Teclea(f.EdAnticipo, "5000");
        f.BitAcepta->click();
    });
    MuestraForma<TFMntAnticipos>();
    EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{});
    {
        auto a = Abre("Anticipos", "Rut;Fecha");
        // The range keeps the rows of this RUT whatever their date, and Eof straight after First
        // would mean that there are none.
        a->tabla.SetRange({rut});
        a->tabla.First();
        ASSERT_FALSE(a->tabla.Eof());
        EXPECT_EQ(a->tabla.FieldByName("Monto").AsString(), "5000");
    }

    const QString cierre = DirTemporal() + "/cierre3.prn";
    // The sales are given as zero, as none were made. The advance has to come from the day's
    // expenses.
    ASSERT_TRUE(ImprimeCierreCaja(cierre, "3", "0", "0", "0"));
    const QString ticket = QString::fromLatin1(LeeArchivo(cierre));
    // "Anticipo a: GARZON UNO" is exactly the 22 characters of the name column. Six spaces follow
    // it, then the amount in ten places, as with any other expense.
    EXPECT_TRUE(ticket.contains("Anticipo a: GARZON UNO      " + AlineaTexto("5.000", "D", 10)))
        << ticket.toStdString();
    EXPECT_TRUE(ticket.contains("Total Gastos: " + GeneraEspacios(14) + AlineaTexto("5.000", "D", 10)));
}

}  // namespace
