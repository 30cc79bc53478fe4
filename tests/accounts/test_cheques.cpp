/*
 * Covers supplier cheques: splitting one into expense lines, saving them as a unit, listing the
 * month, deleting with permission, and showing the state of a supplier's invoices. The forms are
 * driven by calling their handlers directly, and their input comes through the ParametroNN
 * globals, which must be set before FormActivate. The clock stands in April and the working date
 * in March, so a line filed by the wrong date lands in the wrong month. Results are read back from
 * GastosChe through LineasDe or from the tables that the forms expose.
 */
#include "accounts/gastoscheques.h"
#include "accounts/tfcapinfpagofactura.h"
#include "accounts/tfregistrodiariocheques.h"
#include "core/datos.h"
#include "core/tablas.h"
#include "core/tfpasworddlgnum.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "prueba_cuentas.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The computer's date in April, the working date in March.
const QDate kHoyCheques(2025, 4, 2);
const char* const kRutCheques = "76111222";

class Cheques : public PruebaCuentas {
protected:
    void SetUp() override
    {
        PruebaCuentas::SetUp();
        RelojVenta::FijaHoy([] { return kHoyCheques; });
        // The general settings row has to be current and in edit before FechaApta can be assigned.
        // It gives the working date of 28 March, against the clock's 2 April.
        Dt1->TPGenerales.First();
        Dt1->TPGenerales.Edit();
        Dt1->TPGenerales.FieldByName(QStringLiteral("FechaApta")) = QDate(2025, 3, 28);
        Dt1->TPGenerales.Post();
        Parte("Proveedor", kRutCheques, "", "FERRETERIA NORTE");
    }

    struct LineaGastos {
        int secuencia;
        QString numDoc;
        qint64 monto;
        int ano, mes;
    };
    static QVector<LineaGastos> LineasDe(const QString& rut, const QString& cheque)
    {
        QVector<LineaGastos> r;
        CursorPropio g(PathDatos, "GastosChe", "Proveedor;NroCheque;Secuencia");
        g.tabla.SetRange({rut, cheque});
        for (g.tabla.First(); !g.tabla.Eof(); g.tabla.Next())
            r.append({g.tabla.FieldByName("Secuencia").AsInteger(), g.tabla.FieldByName("NumDoc").AsString(),
                      g.tabla.FieldByName("Monto").AsLargeInt(), g.tabla.FieldByName("Ano").AsInteger(),
                      g.tabla.FieldByName("Mes").AsInteger()});
        return r;
    }

    // The capture of a new cheque, as the register opens it.
    static void AbreCaptura(const char* monto, const char* cheque)
    {
        // Only globals are set here; the form is built by the caller and picks them up in
        // FormActivate. The amount in Parametro22 is the total that the lines must add up to.
        ModoLlamada = "Crea";
        Parametro22 = monto;
        Parametro12 = "FERRETERIA NORTE";
        Parametro27 = kRutCheques;
        Parametro13 = cheque;
        Parametro29 = "30/04/2025";
        Parametro15 = "02/04/2025";
    }
    static void Linea(TFCapInfPagoFactura& c, const char* numero, const char* monto)
    {
        // A refused line returns nothing to the caller: it shows in the messages and in an
        // unchanged TotalIngresado.
        c.EdNumero->setText(numero);
        c.EdMonto->setText(monto);
        c.EdConcepto->setText("MATERIALES");
        c.BitGrabarClick();
    }
    // Saves a cheque without going through the capture form. Each amount becomes a line with
    // document number 101, 102 and so on, under the concept "GASTO".
    static void ChequeGuardado(const char* cheque, std::initializer_list<qint64> montos)
    {
        ChequeProveedor c;
        c.proveedor = kRutCheques;
        c.nroCheque = cheque;
        c.fecha = "20/03/2025";
        c.fechaVcto = "20/03/2025";
        int n = 0;
        for (qint64 m : montos)
            c.lineas.append({QString::number(100 + ++n), "GASTO", m});
        // A date in March, the month of the working date, so the monthly register finds these
        // cheques.
        GrabaCheque(c, QDate(2025, 3, 1));
    }
};

TEST_F(Cheques, CapturaCuadraConElChequeYQuedaEnElMesDeTrabajo)
{
    AbreCaptura("150", "5001");
    TFCapInfPagoFactura c(nullptr);
    c.FormActivate();
    EXPECT_EQ(c.StTotalCheque->text(), "150");
    Linea(c, "", "50");
    EXPECT_EQ(Mensajes::TextosMostrados().last(), "Debe completar datos antes de grabar. Verifique.");
    // 160 exceeds the cheque's 150, so the line is refused and the running total stays at 0.
    Linea(c, "77", "160");
    EXPECT_EQ(Mensajes::TextosMostrados().last(), "Monto ingresado, no puede superar el monto original del Cheque.");
    EXPECT_EQ(c.TotalIngresado(), 0);
    Linea(c, "77", "100");
    Linea(c, "78", "40");
    // 150 less 100 and 40 leaves 10 to assign.
    EXPECT_EQ(c.StSaldo->text(), "10");
    // Clears the earlier refusals, so the list compared next can hold just the message of this
    // exit.
    Mensajes::LimpiaGuion();
    c.BitSalirClick();
    EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{"La suma de los pagos ingresados, no cuadra con el total del Cheque."});
    EXPECT_TRUE(LineasDe(kRutCheques, "5001").isEmpty());
    // The 40 line goes, a 50 one takes its place.
    c.BitEliminaClick();
    EXPECT_EQ(c.TotalIngresado(), 100);
    // 100 + 50 equals the 150 of the cheque, and now leaving the form saves.
    Linea(c, "78", "50");
    c.BitSalirClick();
    const auto l = LineasDe(kRutCheques, "5001");
    ASSERT_EQ(l.size(), 2);
    // The sequence saved is 1, 2 with no gap, although a line was deleted and typed again.
    EXPECT_EQ(l[0].secuencia, 1);
    EXPECT_EQ(l[0].numDoc, "77");
    EXPECT_EQ(l[0].monto, 100);
    EXPECT_EQ(l[1].secuencia, 2);
    EXPECT_EQ(l[1].monto, 50);
    // Filed under the working month (March), not the computer's (April).
    EXPECT_EQ(l[0].ano, 2025);
    EXPECT_EQ(l[0].mes, 3);
}

TEST_F(Cheques, UnaFallaEnLaSegundaLineaNoDejaNinguna)
{
    AbreCaptura("150", "5002");
    TFCapInfPagoFactura c(nullptr);
    c.FormActivate();
    Linea(c, "77", "100");
    Linea(c, "78", "50");
    // The second line fails only once the first stands in the table: the
    // failure seen proves the save wrote line 1 before it, the empty table
    // that it was undone.
    ProvocaFalla(PathDatos, "falla_cheque", "GastosChe", "INSERT",
                 "NEW.Secuencia = 2 AND EXISTS (SELECT 1 FROM GastosChe g WHERE g.Proveedor = NEW.Proveedor AND "
                 "g.NroCheque = NEW.NroCheque AND g.Secuencia = 1)",
                 "segunda linea rechazada");
    Mensajes::LimpiaGuion();
    // The storage error leaves the click as a failure; run this way it becomes a shown message
    // that the checks below can read.
    EjecutaProtegido([&] { c.BitSalirClick(); });
    // Removed before the checks, because a failed ASSERT returns from the test at once and would
    // leave the trigger in place.
    QuitaFalla(PathDatos, "falla_cheque", "GastosChe");
    ASSERT_EQ(Mensajes::TextosMostrados().size(), 1);
    EXPECT_TRUE(Mensajes::TextosMostrados()[0].contains("segunda linea rechazada")) << Mensajes::TextosMostrados()[0].toStdString();
    EXPECT_TRUE(LineasDe(kRutCheques, "5002").isEmpty());
    // Saved again with the storage sound, both lines are there.
    Mensajes::LimpiaGuion();
    // The form kept its lines after the failed save, so a second exit is enough, and it writes two
    // lines with no remains of the first attempt.
    c.BitSalirClick();
    EXPECT_EQ(LineasDe(kRutCheques, "5002").size(), 2);
}

TEST_F(Cheques, RegistroDelMesYNumeroRepetido)
{
    // Two cheques of two lines each: 300 + 200 and 100 + 400 add up to 1.000.
    ChequeGuardado("9001", {300, 200});
    ChequeGuardado("9002", {100, 400});
    TFRegistroDiarioCheques r(nullptr);
    r.FormActivate();
    TTable& t = r.Registro();
    t.First();
    ASSERT_FALSE(t.Eof());
    // Cheques are counted, not lines: 2, where the lines would give 4. The supplier has one row
    // for the month.
    EXPECT_EQ(t.FieldByName("NVeses").AsInteger(), 2);
    EXPECT_EQ(t.FieldByName("Monto").AsString(), "1.000");
    EXPECT_EQ(t.FieldByName("Nombre").AsString(), "FERRETERIA NORTE");
    t.Next();
    EXPECT_TRUE(t.Eof());
    EXPECT_EQ(r.StTotal->text(), "1.000");

    // A number the supplier already has is refused when the RUT is left.
    r.EdNumero->setText("9001");
    EXPECT_TRUE(r.EdNumeroEnter());
    r.EdRut->setText(kRutCheques);
    EXPECT_FALSE(r.EdRutExit());
    EXPECT_EQ(Mensajes::TextosMostrados().last(), "Numero de cheque ya ingresado para el proveedor indicado.");

    // A new one, captured with the computer's date in April, is listed.
    Formas::Guion<TFCapInfPagoFactura>([](TFCapInfPagoFactura& c) {
        // The register hands the typed amount to the capture, and one line of 250 covers it, so
        // the exit saves.
        EXPECT_EQ(c.StTotalCheque->text(), "250");
        Linea(c, "501", "250");
        c.BitSalirClick();
    });
    r.EdNumero->setText("9003");
    r.EdNumeroEnter();
    r.EdMonto->setText("250");
    EXPECT_TRUE(r.EdMontoEnter());
    r.EdRut->setText(kRutCheques);
    EXPECT_TRUE(r.EdRutEnter());
    EXPECT_TRUE(r.EdRutExit());
    // Parametro22 carries the amount into a capture. The marker surviving shows that entering the
    // name field does not load another one.
    const QString antes = Parametro22 = "sin tocar";
    r.EdNombreEnter();
    EXPECT_EQ(Parametro22, antes);
    t.First();
    // The register's table is up to date without activating the form again: 2 cheques and 1 more,
    // 1.000 + 250.
    EXPECT_EQ(t.FieldByName("NVeses").AsInteger(), 3);
    EXPECT_EQ(t.FieldByName("Monto").AsString(), "1.250");
}

TEST_F(Cheques, EliminaPideAdministradorYBorraElChequeEntero)
{
    ChequeGuardado("9001", {100, 50});
    // The detail is chosen by supplier and by the concept that ChequeGuardado writes. Parametro14
    // starts at "0" and turns to "1" after a deletion.
    Parametro15 = kRutCheques;
    Parametro12 = "GASTO";
    Parametro14 = "0";
    TFDetalleDoctos d(nullptr);
    d.FormActivate();
    EXPECT_EQ(d.StCantidad->text(), "2");
    EXPECT_EQ(d.StTotal->text(), "150");
    TTable& t = d.Detalle();
    t.First();
    // The first row shows the whole cheque, 100 + 50, and not the amount of one line.
    EXPECT_EQ(t.FieldByName("Monto").AsString(), "150");

    QString perfiles;
    // Stands in for the password dialog and denies access. The permitted profiles are copied while
    // the dialog is open, as that is when the caller has set them.
    Formas::Guion<TFPaswordDlgNum>([&](TFPaswordDlgNum&) {
        perfiles = PerfilesPermitidos;
        AccesoRechazado = 1;
    });
    d.BitEliminaClick();
    EXPECT_EQ(perfiles, "A");
    // A denied deletion leaves both lines and the flag as they were.
    EXPECT_EQ(LineasDe(kRutCheques, "9001").size(), 2);
    EXPECT_EQ(Parametro14, "0");

    Formas::Guion<TFPaswordDlgNum>([](TFPaswordDlgNum&) { AccesoRechazado = 0; });
    d.BitEliminaClick();
    // With access granted the whole cheque goes, both lines at once, and the open form recounts to
    // 0.
    EXPECT_TRUE(LineasDe(kRutCheques, "9001").isEmpty());
    EXPECT_EQ(Parametro14, "1");
    EXPECT_EQ(d.StCantidad->text(), "0");
}

TEST_F(Cheques, EstadoDeLasFacturasDelProveedor)
{
    struct Caso {
        const char* numero;
        double total, pagado, saldo;
        QDate vence;
        const char* estado;
        const char* tipo;
    };
    // Both the clock (2 April) and the working date (28 March) lie between the two due dates, so 1
    // March is overdue and 1 May is not by either one. The first invoice is past its date but has
    // no balance, and being paid wins. The second has 400 of 1000 paid and counts as part paid.
    const Caso casos[] = {
        {"00000001", 1000, 1000, 0, QDate(2025, 3, 1), "Factura * OK. *", "FAC"},
        {"00000002", 1000, 400, 600, QDate(2025, 5, 1), "Factura Pendiente de pago / ** Abono **", "FAC"},
        {"00000003", 1000, 0, 1000, QDate(2025, 3, 1), "Factura Pendiente de pago / **Vencida**", "FAC"},
        {"00000004", 1000, 0, 1000, QDate(2025, 5, 1), "Factura Pendiente de pago", "FAC"},
        {"00000005", 1000, 0, 1000, QDate(2025, 5, 1), "", "GUI"},
    };
    for (const Caso& c : casos)
        Fila("Facturas", "TipoDoc;Rut;CodAux;Numero", {c.tipo, kRutCheques, "", c.numero},
             {{"TipoDoc", c.tipo}, {"Rut", kRutCheques}, {"CodAux", ""}, {"Numero", c.numero}, {"Total", c.total},
              {"Pagado", c.pagado}, {"Saldo", c.saldo}, {"FechaVct", c.vence}, {"Operacion", c.tipo}});
    // Annulled: not listed.
    Fila("Facturas", "TipoDoc;Rut;CodAux;Numero", {"FAC", kRutCheques, "", "00000006"},
         {{"TipoDoc", "FAC"}, {"Rut", kRutCheques}, {"CodAux", ""}, {"Numero", "00000006"}, {"Estado", "A"}});
    Parametro27 = kRutCheques;
    TFInfFactura f(nullptr);
    f.FormActivate();
    EXPECT_EQ(f.StCliente->text(), "FERRETERIA NORTE");
    QMap<QString, QString> estados;
    TTable& t = f.Facturas();
    for (t.First(); !t.Eof(); t.Next())
        estados[t.FieldByName("Numero").AsString()] = t.FieldByName("Descrip").AsString();
    // Four of the six rows written are listed: the "GUI" one and the annulled one stay out.
    ASSERT_EQ(estados.size(), 4);
    for (const Caso& c : casos) {
        // Looking up the "GUI" number would make QMap insert an empty text that equals the
        // expected "", a match that proves nothing.
        if (QString(c.tipo) == "FAC") {
            EXPECT_EQ(estados[c.numero], c.estado) << c.numero;
        }
    }
}

}  // namespace
