/*
 * Drives the table console form TFConsComanda against real tables and checks what its buttons
 * leave in the order lines, the table's state, the register, the closed sales and the printed
 * file. The fixture stages one open table and one open register; a test then adjusts rows or
 * globals, builds a form, calls FormActivate to load the order and runs click handlers. Password,
 * reason and payment dialogs are replaced by scripts, which have to be registered before the click
 * that opens them. Data passes between the form, these scripts and the tests mostly through
 * globals such as Parametro9, Parametro24 and Parametro25. Stored results are read back through
 * separate TTable objects, so they show what reached the tables and not what the form holds in
 * memory.
 */
#include "core/caja_base.h"
#include "core/cierre.h"
#include "core/comandos.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/mesas.h"
#include "core/relojventa.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "core/tfhelptablas.h"
#include "core/tfpasworddlgnum.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "support/entorno.h"
#include "tableservice/tfconscomanda.h"

#include <QDate>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTime>
#include <map>

namespace {

// Input for Linea. Quantity and price are whole numbers, so a fractional quantity has to be edited
// into the stored row afterwards.
struct Fila {
    QString codigo;
    // Lineas() keys its result by this number, so give each line of the table a different one.
    qint64 secuencia;
    int cantidad;
    int precio;
};

// Table 1/05 of the demo, open with two stored lines (2 x 5000, 1 x 1500);
// the cashier "3" has his register open; tickets go to a file.
class PruebaConsola : public PruebaInstalada {
protected:
    // The globals are set before a form exists because the form takes them into account when it is
    // activated.
    void SetUp() override
    {
        PruebaInstalada::SetUp();
        // Pins today to the date also written to FechaApta, FecOpen and the register's Fecha, so
        // results do not depend on the day the tests run.
        RelojVenta::FijaHoy([] { return QDate(2024, 3, 8); });
        SalonActual = QStringLiteral("1");
        MesaActual = QStringLiteral("05");
        Parametro1 = QStringLiteral("05");
        ModoLlamada = QStringLiteral("Mapa");
        PerfilesPermitidos = QStringLiteral("A:J:G");
        CodigoUsuario = QStringLiteral("3");
        nDecimales = 0;
        Campo2 = QStringLiteral("1");
        IVA = QStringLiteral("19");
        MaxDescto = QStringLiteral("0");
        InformeConsumoMesa = QStringLiteral("1");
        vale_ = DirTemporal() + QStringLiteral("/vale.txt");
        // The receipt printer is pointed at a plain file, which is what lets Vale() read the
        // tickets back.
        ImpValPto = vale_;
        NValesMesas = 1;
        // Boleta is the number the next receipt takes: the automatic charge expects a document
        // numbered 00000040 and the counter at 41 afterwards.
        General({{"FechaApta", QDate(2024, 3, 8)}, {"Boleta", 40}});
        // TotNeto and Consumo agree with the two lines stored below, 2 x 5000 + 1 x 1500 = 11500,
        // and FolioCierre is the one Linea writes on each line.
        Mesa({{"Abierta", "1"}, {"Atendida", "1"}, {"FolioCierre", "00000077"}, {"Garzon", "4"},
              {"FecOpen", EscribeFechaCorta(QDate(2024, 3, 8))}, {"TimeOpen", "11:00:00"}, {"TotNeto", "11500"}, {"Consumo", "11500"}});
        // Same state as Abierta in the row. Some tests change only this global: at "4" it is
        // enough to let a cashier charge, even though the row still says "1".
        Parametro9 = QStringLiteral("1");
        Linea({QStringLiteral("ZPIZZA"), 1, 2, 5000});
        Linea({QStringLiteral("ZBEB"), 2, 1, 1500});
        TTable c;
        AbreTabla(&c, QStringLiteral("Caja"), PathDatos, 0);
        c.Insert();
        // The register row carries the code of the logged-in user, so the charges made by cashier
        // 3 land on it.
        c.FieldByName(QStringLiteral("Caja")) = QStringLiteral("3");
        c.FieldByName(QStringLiteral("Fecha")) = QDate(2024, 3, 8);
        c.FieldByName(QStringLiteral("Hora")) = QStringLiteral("08:00:00");
        // Comes back padded to eight digits, 00000012, as NCajaCierre in the removal log.
        c.FieldByName(QStringLiteral("FolioAprtra")) = QStringLiteral("12");
        c.Post();
    }
    void TearDown() override
    {
        // Handlers are registered through static calls and outlive the form, while
        // SinPantallaDePagoNoSeOfreceCobrar needs TFPagoPub to be absent. Both names are removed
        // whether or not the test registered them.
        for (const char* f : {"TFPagoPub", "TFAplicaDescto"})
            Comandos::Quita(QLatin1String(f));
        RelojVenta::Restablece();
        PruebaInstalada::TearDown();
    }

    // Overwrites only the named fields of the first general-parameters row. It works on the shared
    // Dt1 table object, so that cursor is left on the first row.
    static void General(const std::map<QString, QVariant>& campos)
    {
        TTable& pg = Dt1->TPGenerales;
        pg.First();
        pg.Edit();
        for (const auto& [campo, valor] : campos)
            pg.FieldByName(campo).SetValue(valor);
        pg.Post();
    }
    // Edits the row of room 1, table 05 only; fields missing from the map keep what SetUp or an
    // earlier call gave them.
    static void Mesa(const std::map<QString, QString>& campos)
    {
        TTable m;
        AbreTabla(&m, QStringLiteral("Mesas"), PathDatos, 0);
        m.SetIndexFieldNames(QStringLiteral("Salon;Codigo"));
        // A failed ASSERT leaves only this helper. The test is marked as failed but its remaining
        // lines still run.
        ASSERT_TRUE(m.FindKey({QStringLiteral("1"), QStringLiteral("05")}));
        m.Edit();
        for (const auto& [campo, valor] : campos)
            m.FieldByName(campo) = valor;
        m.Post();
    }
    // Returns an empty string when the row is not found, so a comparison with an expected state
    // fails instead of reading from a wrong row.
    static QString CampoMesa(const QString& campo)
    {
        TTable m;
        AbreTabla(&m, QStringLiteral("Mesas"), PathDatos, 0);
        m.SetIndexFieldNames(QStringLiteral("Salon;Codigo"));
        return m.FindKey({QStringLiteral("1"), QStringLiteral("05")}) ? m.FieldByName(campo).AsString() : QString();
    }
    // Stores an order line directly, as if it had been saved earlier or by another station. Mesas
    // is not touched, so the totals in the table's row can differ from the sum of its lines until
    // a form updates them.
    static void Linea(const Fila& f)
    {
        TTable c;
        AbreTabla(&c, QStringLiteral("Comanda"), PathDatos, 0);
        c.Insert();
        // Total is derived from the two integers: 2 x 5000 is stored as "10000". The salon and
        // table number are fixed, so each line lands on table 05.
        const std::map<QString, QVariant> v{{"Salon", "1"}, {"Numero", "05"}, {"Codigo", f.codigo},
                                            {"CodOriginal", f.codigo}, {"Secuencia", f.secuencia},
                                            {"Cantidad", QString::number(f.cantidad)},
                                            {"Precio", QString::number(f.precio)},
                                            {"Total", QString::number(f.cantidad * f.precio)},
                                            {"TipoVenta", "3"}, {"NCierre", 1}, {"Descrip", f.codigo},
                                            {"Menu", "2"}, {"MesonCosina", "1000000"}, {"FolioCierre", "00000077"}};
        for (const auto& [campo, valor] : v)
            c.FieldByName(campo).SetValue(valor);
        c.Post();
    }
    // The table's stored lines: Secuencia -> code x quantity.
    static std::map<qint64, QString> Lineas()
    {
        TTable c;
        AbreTabla(&c, QStringLiteral("Comanda"), PathDatos, 0);
        c.SetIndexFieldNames(QStringLiteral("Salon;Numero;Codigo;Secuencia"));
        // Two of the four index fields are given, which limits the scan to the lines of room 1,
        // table 05, whatever their code.
        c.SetRange({QStringLiteral("1"), QStringLiteral("05")});
        std::map<qint64, QString> r;
        for (c.First(); !c.Eof(); c.Next())
            r[c.FieldByName(QStringLiteral("Secuencia")).AsLargeInt()] =
                c.FieldByName(QStringLiteral("Codigo")).AsString() + u'x' + c.FieldByName(QStringLiteral("Cantidad")).AsString();
        return r;
    }
    // Counts the whole table with no filter by folio or table, so the expected 0 and 1 rely on the
    // sales and log tables being empty when the test begins.
    static qint64 Filas(const QString& tabla)
    {
        TTable t;
        AbreTabla(&t, tabla, PathDatos, 0);
        return t.RecordCount();
    }
    // Reads the first row instead of searching for a cashier, so it relies on the row inserted by
    // SetUp being the first one.
    static double CampoCaja(const QString& campo)
    {
        TTable c;
        AbreTabla(&c, QStringLiteral("Caja"), PathDatos, 0);
        c.First();
        return c.FieldByName(campo).AsFloat();
    }
    // A file that cannot be opened gives an empty string, so a ticket that was not printed fails
    // the text check. Latin-1 maps each byte to one character, which keeps ticket bytes from being
    // rejected in decoding.
    QString Vale() const
    {
        QFile f(vale_);
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }
    // Scripts the password dialog: an empty pin presses cancel, any other is typed and entered.
    // The pin is captured by value because the script runs later, when the dialog opens and this
    // call has already returned.
    static void Clave(const QString& pin)
    {
        Formas::Guion<TFPaswordDlgNum>([pin](TFPaswordDlgNum& d) {
            if (pin.isEmpty()) {
                d.CancelBtn->click();
                return;
            }
            d.EdClave->setText(pin);
            d.BitBtnEnter->click();
        });
    }
    // Scripts the choice of a reason. The choice travels in CodigoHelp and NombreHelp and not in
    // the dialog's result: it closes with reject, yet the tests expect the reason to be recorded.
    static void Motivo(const QString& codigo, const QString& nombre)
    {
        Formas::Guion<TFHelpTablas>([codigo, nombre](TFHelpTablas& f) {
            CodigoHelp = codigo;
            NombreHelp = nombre;
            f.reject();
        });
    }

    QString vale_;
};

// The label shows the amount after discount, 11500 - 500 = 11000, while Parametro25 keeps the
// gross 11500.
TEST_F(PruebaConsola, CargaLasLineasYElTotalConDescuento)
{
    Mesa({{"DesctoPesos", "500"}, {"Descto", "5"}});
    TFConsComanda f(nullptr);
    // Called by hand because the test does not show the form; this is the step that loads the
    // lines and fills the labels.
    f.FormActivate();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Consumo Comanda: 05"));
    EXPECT_EQ(f.Temporal.RecordCount(), 2);
    EXPECT_EQ(f.StCmo->text(), QStringLiteral("11.000.-"));
    EXPECT_EQ(f.stDescto->text(), QStringLiteral("(Incl.: $ 500 descto.)"));
    EXPECT_EQ(Parametro25, QStringLiteral("11500"));
    EXPECT_EQ(f.sTGarzon->text(), QStringLiteral("GARZON UNO"));
    EXPECT_EQ(f.lbCajero->text(), QStringLiteral("CAJERO UNO"));
    EXPECT_FALSE(f.EntradaDirecta());
    // Loaded lines carry their stored number plus 10.
    f.Temporal.SetIndexFieldNames(QStringLiteral("Codigo;Secuencia"));
    ASSERT_TRUE(f.Temporal.FindKey({QStringLiteral("ZBEB")}));
    // The line was stored as number 2, so it is 12 in the form's own table.
    EXPECT_EQ(f.Temporal.FieldByName(QStringLiteral("Secuencia")).AsLargeInt(), 12);
    EXPECT_EQ(f.Temporal.FieldByName(QStringLiteral("Loaded")).AsString(), QStringLiteral("1"));
}

TEST_F(PruebaConsola, ElAdministradorNoCobra)
{
    // An empty payment screen is enough. Without it the charge button would be disabled for lack
    // of a screen, and the check below would say nothing about the user's role.
    Comandos::Registra(QStringLiteral("TFPagoPub"), [] {});
    CodigoUsuario = QStringLiteral("1");
    Parametro9 = QStringLiteral("4");
    TFConsComanda f(nullptr);
    f.FormActivate();
    // Stops the test when no message was shown, since first() must not be called on an empty list.
    ASSERT_FALSE(Mensajes::TextosMostrados().isEmpty());
    EXPECT_TRUE(Mensajes::TextosMostrados().first().contains(
        QStringLiteral("Debera ingresar como CAJERO, para poder cobrar esta mesa. Verifique.")));
    EXPECT_EQ(TipoEmpleadoConsola, QStringLiteral("A"));
    EXPECT_FALSE(f.BitImpBoleta->isEnabled());
    EXPECT_TRUE(f.BitImpCnta->isEnabled());

    // A cashier on the same table may charge it.
    CodigoUsuario = QStringLiteral("3");
    // A new form is needed because the first one was activated while the administrator was the
    // current user.
    TFConsComanda g(nullptr);
    g.FormActivate();
    EXPECT_TRUE(g.BitImpBoleta->isEnabled());
}

// Same cashier and same state "4" as the second half of the previous test, where charging is
// offered. The only difference is that TFPagoPub is not registered, so the disabled buttons come
// from that.
TEST_F(PruebaConsola, SinPantallaDePagoNoSeOfreceCobrar)
{
    Parametro9 = QStringLiteral("4");
    TFConsComanda f(nullptr);
    f.FormActivate();
    EXPECT_FALSE(f.BitImpBoleta->isEnabled());
    EXPECT_FALSE(f.BitFactura->isEnabled());
}

TEST_F(PruebaConsola, LaPreCuentaParcialNoCambiaNadaYLaFinalDejaLaMesaPorPagar)
{
    // With CmdParcial at "1" the pre-bill button first shows PnParcial, and the ticket is printed
    // by the partial or the total button inside it.
    General({{"CmdParcial", QStringLiteral("1")}});
    {
        TFConsComanda f(nullptr);
        f.FormActivate();
        f.BitImpCntaClick();
        EXPECT_TRUE(f.PnParcial->isVisibleTo(&f));
        f.BitCntaParcialClick();
        EXPECT_EQ(f.result(), int(QDialog::Accepted));
    }
    EXPECT_TRUE(Vale().contains(QStringLiteral("-**PRE-CUENTA**- "))) << Vale().toStdString();
    // The partial pre-bill prints but leaves no row in CmdImprsa and no new table state; the final
    // one further down does both.
    EXPECT_EQ(Filas(QStringLiteral("CmdImprsa")), 0);
    EXPECT_EQ(CampoMesa(QStringLiteral("Abierta")), QStringLiteral("1"));

    // The second half starts from state "D", set in the row and in the global alike, and shows
    // that the final pre-bill moves the table on to "4" from there too.
    Mesa({{"Abierta", "D"}});
    Parametro9 = QStringLiteral("D");
    {
        TFConsComanda f(nullptr);
        f.FormActivate();
        f.BitImpCntaClick();
        f.BitCntaTotalClick();
        EXPECT_EQ(f.result(), int(QDialog::Accepted));
    }
    // The text is searched in the whole file, so the check holds whether this ticket replaces the
    // first one or follows it.
    EXPECT_TRUE(Vale().contains(QStringLiteral("-CIERRE CUENTA- "))) << Vale().toStdString();
    EXPECT_EQ(Filas(QStringLiteral("CmdImprsa")), 1);
    EXPECT_EQ(CampoMesa(QStringLiteral("Abierta")), QStringLiteral("4"));
    EXPECT_EQ(CampoMesa(QStringLiteral("TotNeto")), QStringLiteral("11500"));
}

TEST_F(PruebaConsola, UnaPulsacionDeCuentaFinalCobraEnEfectivoYLiberaLaMesa)
{
    // With this and CierreAutomatico at "1", the final pre-bill goes on by itself to take the
    // payment in cash, close the sale and free the table. No payment screen is registered for it.
    CobroAutomatico = QStringLiteral("1");
    CierreAutomatico = QStringLiteral("1");
    // Both amounts must be cleared and not added to. Carried over, they would give 12200 in
    // DebitoEfe and 3000 in DebitoTar, where the checks below expect exactly 11500 and 0.
    DebitoTar = 3000;   // left from an earlier payment: not this sale's
    DebitoEfe = 700;
    {
        TFConsComanda f(nullptr);
        f.FormActivate();
        f.BitCntaTotalClick();
    }
    EXPECT_TRUE(Vale().contains(QStringLiteral("-CIERRE CUENTA- ")));
    TTable fac;
    AbreTabla(&fac, QStringLiteral("Facturas"), PathDatos, 0);
    ASSERT_EQ(fac.RecordCount(), 1);
    fac.First();
    EXPECT_EQ(fac.FieldByName(QStringLiteral("TipoDoc")).AsString(), QStringLiteral("BOL"));
    EXPECT_EQ(fac.FieldByName(QStringLiteral("Numero")).AsString(), QStringLiteral("00000040"));
    TTable cier;
    AbreTabla(&cier, QStringLiteral("CierCmd"), PathDatos, 0);
    ASSERT_EQ(cier.RecordCount(), 1);
    cier.First();
    // The payment text holds the payment code and the amount, each followed by a colon. The amount
    // has to match what DebitoEfe and VentaDia receive just below.
    EXPECT_EQ(cier.FieldByName(QStringLiteral("FPago")).AsString(), QStringLiteral("01:11500:"));
    EXPECT_DOUBLE_EQ(CampoCaja(QStringLiteral("DebitoEfe")), 11500);
    for (const char* campo : {"DebitoTar", "DebitoChe", "DebitoDeb", "DebitoOtd", "DebitoRst"})
        EXPECT_DOUBLE_EQ(CampoCaja(QLatin1String(campo)), 0) << campo;
    EXPECT_DOUBLE_EQ(CampoCaja(QStringLiteral("VentaDia")), 11500);
    EXPECT_EQ(CampoMesa(QStringLiteral("Abierta")), QStringLiteral("0"));
    EXPECT_TRUE(Lineas().empty());
    // The receipt used number 40, and the counter moved on exactly once.
    EXPECT_EQ(ParametroGeneral(QStringLiteral("Boleta")), QStringLiteral("41"));
}

// A fraction of a unit (1,5 x 1500) is charged as what the close records:
// the console's total, the payment text, the closed sale, the register and
// the receipt all say 12250.
TEST_F(PruebaConsola, UnaCantidadFraccionariaSeCobraIgualEnTodasPartes)
{
    CobroAutomatico = QStringLiteral("1");
    CierreAutomatico = QStringLiteral("1");
    // Drops the two lines from SetUp so that the order is only 2 x 5000 plus the fractional line.
    BorraComandaMesa(QStringLiteral("1"), QStringLiteral("05"));
    Linea({QStringLiteral("ZPIZZA"), 1, 2, 5000});
    {
        TTable c;
        AbreTabla(&c, QStringLiteral("Comanda"), PathDatos, 0);
        c.SetIndexFieldNames(QStringLiteral("Salon;Numero;Codigo;Secuencia"));
        // Linea takes whole quantities only, so the line is stored as 1 x 1500 and then edited
        // through the table object opened above.
        Linea({QStringLiteral("ZQUESO"), 2, 1, 1500});
        ASSERT_TRUE(c.FindKey({QStringLiteral("1"), QStringLiteral("05"), QStringLiteral("ZQUESO"), 2}));
        c.Edit();
        // The decimal comma is part of the case. Dropping the fraction would give 10000 + 1500 =
        // 11500 and rounding it up would give 13000; only reading 1,5 gives 10000 + 2250 = 12250.
        c.FieldByName(QStringLiteral("Cantidad")) = QStringLiteral("1,5");
        c.FieldByName(QStringLiteral("Total")) = QStringLiteral("2250");
        c.Post();
    }
    {
        TFConsComanda f(nullptr);
        f.FormActivate();
        // The table's row still says 11500 from SetUp, so this value shows that the console adds
        // up the lines instead of trusting the stored total.
        EXPECT_EQ(Parametro25, QStringLiteral("12250"));
        f.BitCntaTotalClick();
    }
    TTable cier;
    AbreTabla(&cier, QStringLiteral("CierCmd"), PathDatos, 0);
    ASSERT_EQ(cier.RecordCount(), 1);
    cier.First();
    EXPECT_EQ(cier.FieldByName(QStringLiteral("Total")).AsString(), QStringLiteral("12250"));
    EXPECT_EQ(cier.FieldByName(QStringLiteral("FPago")).AsString(), QStringLiteral("01:12250:"));
    EXPECT_DOUBLE_EQ(CampoCaja(QStringLiteral("VentaDia")), 12250);
    EXPECT_DOUBLE_EQ(CampoCaja(QStringLiteral("DebitoEfe")), 12250);
    TTable fac;
    AbreTabla(&fac, QStringLiteral("Facturas"), PathDatos, 0);
    ASSERT_EQ(fac.RecordCount(), 1);
    fac.First();
    EXPECT_EQ(fac.FieldByName(QStringLiteral("Total")).AsString(), QStringLiteral("12250"));
}

TEST_F(PruebaConsola, UnCobroSobreUnPedidoCambiadoEnOtraEstacionNoEscribeNada)
{
    CierreAutomatico = QStringLiteral("1");
    Parametro9 = QStringLiteral("4");
    TFConsComanda f(nullptr);
    // The form loads two lines here. The third has to be inserted after this call, or the form
    // would already know it and there would be no conflict to detect.
    f.FormActivate();
    Linea({QStringLiteral("ZOTRA"), 3, 1, 2000});   // another station's order meanwhile
    // The handler is called directly, so the enabled state of the button plays no part. The
    // refusal is expected to end as a shown message and not to escape from the test.
    EjecutaProtegido([&f] { f.BitImpBoletaClick(); });
    EXPECT_EQ(Filas(QStringLiteral("Facturas")), 0);
    EXPECT_EQ(Filas(QStringLiteral("CierCmd")), 0);
    EXPECT_DOUBLE_EQ(CampoCaja(QStringLiteral("DebitoEfe")), 0);
    EXPECT_EQ(CampoMesa(QStringLiteral("Abierta")), QStringLiteral("1"));
    // The two lines from SetUp and the one just added are all still there: the refused charge
    // deletes none of them.
    EXPECT_EQ(Lineas().size(), 3u);
    ASSERT_FALSE(Mensajes::TextosMostrados().isEmpty());
    EXPECT_TRUE(Mensajes::TextosMostrados().last().contains(QStringLiteral("cambio en otra estacion")));
}

TEST_F(PruebaConsola, ElPagoPorPantallaDejaLaMesaPagadaOLibreSegunCierraAutoMesa)
{
    // Pairs the value of CierraAutoMesa with the expected state of the table after payment: "0"
    // leaves it paid, "6", and "1" frees it, "0". The map is walked in key order, so the last pass
    // leaves the setting at "1".
    for (const auto& [cierraAuto, esperado] :
         std::map<QString, QString>{{QStringLiteral("0"), QStringLiteral("6")}, {QStringLiteral("1"), QStringLiteral("0")}}) {
        Mesa({{"Abierta", "4"}});
        // Each pass rebuilds the order, because the simulated payment screen of the previous one
        // deleted the lines. One line of 2 x 5000 explains the expected amount of 10000.
        BorraComandaMesa(QStringLiteral("1"), QStringLiteral("05"));
        Linea({QStringLiteral("ZPIZZA"), 1, 2, 5000});
        General({{"CierraAutoMesa", QVariant(cierraAuto)}});
        Parametro9 = QStringLiteral("4");
        QString monto, descuento, folio, cajero;
        // The payment screen as callers rely on it: it closes the sale and
        // deletes the table's lines, and answers "1".
        Comandos::Registra(QStringLiteral("TFPagoPub"), [&] {
            // The globals are copied at the moment the console opens the payment screen, since
            // this is the only point where what it passes over can be seen. They are compared
            // after the click.
            monto = Parametro25;
            descuento = Parametro28;
            folio = FolioVenta;
            cajero = Parametro12;
            BorraComandaMesa(SalonActual, MesaActual);
            // This answer makes the console treat the sale as paid; the last part of the test
            // answers "0" instead.
            Parametro24 = QStringLiteral("1");
        });
        TFConsComanda f(nullptr);
        f.FormActivate();
        f.BitImpBoletaClick();
        EXPECT_EQ(monto, QStringLiteral("10000"));
        EXPECT_EQ(descuento, QStringLiteral("0"));
        EXPECT_EQ(folio, QStringLiteral("00000077"));
        EXPECT_EQ(cajero, QStringLiteral("3"));
        EXPECT_EQ(CampoMesa(QStringLiteral("Abierta")), esperado) << "CierraAutoMesa " << cierraAuto.toStdString();
        EXPECT_EQ(DocumentoEmitido, QStringLiteral("1"));
        // Only the pass that leaves the table paid keeps the console usable on it, so the button
        // states are checked there alone.
        if (esperado == QStringLiteral("6")) {
            // Left on the paid table: nothing of the sale can be removed or
            // charged again; the table can be closed.
            EXPECT_TRUE(f.Temporal.IsEmpty());
            EXPECT_FALSE(f.BitElimina->isEnabled());
            EXPECT_FALSE(f.BitImpBoleta->isEnabled());
            EXPECT_FALSE(f.BitNoCobra->isEnabled());
            EXPECT_TRUE(f.BitCierra->isEnabled());
        }
    }

    // Leaving the payment screen without paying changes nothing, and the
    // console can charge again at once.
    Mesa({{"Abierta", "4"}});
    Linea({QStringLiteral("ZPIZZA"), 1, 2, 5000});
    // Registering the name again replaces the handler of the loop. CierraAutoMesa is still "1", so
    // taking this answer as a payment would free the table and show as "0" below.
    Comandos::Registra(QStringLiteral("TFPagoPub"), [] { Parametro24 = QStringLiteral("0"); });
    TFConsComanda f(nullptr);
    f.FormActivate();
    f.BitImpBoletaClick();
    EXPECT_EQ(CampoMesa(QStringLiteral("Abierta")), QStringLiteral("4"));
    EXPECT_EQ(Lineas().size(), 1u);
    EXPECT_TRUE(f.BitImpBoleta->isEnabled());
    EXPECT_FALSE(f.BitNoCobra->isHidden());
    EXPECT_FALSE(f.StLDetalle->isHidden());
}

TEST_F(PruebaConsola, CerrarSinCobroPideAdministradorYNoDejaVentaNiCaja)
{
    Clave(QStringLiteral("3333"));   // a cashier is refused
    {
        TFConsComanda f(nullptr);
        f.FormActivate();
        f.BitNoCobraClick();
    }
    // The refused password stops the operation before anything is written: there is no log row and
    // the table stays open.
    EXPECT_EQ(Filas(QStringLiteral("CmdNoCobra")), 0);
    EXPECT_EQ(CampoMesa(QStringLiteral("Abierta")), QStringLiteral("1"));

    Clave(QStringLiteral("1111"));
    Motivo(QStringLiteral("2"), QStringLiteral("CORTESIA GERENCIA"));
    {
        TFConsComanda f(nullptr);
        f.FormActivate();
        f.BitNoCobraClick();
        EXPECT_EQ(f.result(), int(QDialog::Accepted));
    }
    // The ticket carries the name of the reason, which the script handed over in NombreHelp.
    EXPECT_TRUE(Vale().contains(QStringLiteral("CORTESIA GERENCIA"))) << Vale().toStdString();
    EXPECT_EQ(Filas(QStringLiteral("CmdNoCobra")), 1);
    // Closing without charge leaves a trace only in CmdNoCobra. No document, closed sale or sale
    // detail is written, and the register stays at 0, although the lines are deleted and the table
    // is freed.
    for (const char* t : {"Facturas", "CierCmd", "DetCierCmd"})
        EXPECT_EQ(Filas(QLatin1String(t)), 0) << t;
    EXPECT_DOUBLE_EQ(CampoCaja(QStringLiteral("DebitoEfe")), 0);
    EXPECT_DOUBLE_EQ(CampoCaja(QStringLiteral("VentaDia")), 0);
    EXPECT_EQ(CampoMesa(QStringLiteral("Abierta")), QStringLiteral("0"));
    EXPECT_TRUE(Lineas().empty());
}

TEST_F(PruebaConsola, QuitarUnaUnidadRegistraElMotivoYGuardaSoloLoCargado)
{
    Clave(QStringLiteral("2222"));   // the head
    Motivo(QStringLiteral("01"), QStringLiteral("MAL PEDIDO"));
    TFConsComanda f(nullptr);
    f.FormActivate();
    Linea({QStringLiteral("ZOTRA"), 3, 1, 2000});   // saved by another station meanwhile
    f.Temporal.SetIndexFieldNames(QStringLiteral("Codigo;Secuencia"));
    // The removal works on the current row of Temporal, so the cursor has to be on the pizza
    // before the button is pressed.
    ASSERT_TRUE(f.Temporal.FindKey({QStringLiteral("ZPIZZA")}));
    f.BitEliminaClick();
    ASSERT_TRUE(f.PnElimina->isVisibleTo(&f));
    // BitEliminaClick only passes the password and opens the panel; this click takes one unit off.
    f.BitQuitarClick();
    TTable e;
    AbreTabla(&e, QStringLiteral("Eliminados"), PathDatos, 0);
    ASSERT_EQ(e.RecordCount(), 1);
    e.First();
    EXPECT_EQ(e.FieldByName(QStringLiteral("Codigo")).AsString(), QStringLiteral("ZPIZZA"));
    EXPECT_EQ(e.FieldByName(QStringLiteral("CodElim")).AsString(), QStringLiteral("01"));
    // The log keeps the quantity the line had before the removal, 2, and not the single unit taken
    // off.
    EXPECT_EQ(e.FieldByName(QStringLiteral("Cantidad")).AsString(), QStringLiteral("2"));
    EXPECT_EQ(e.FieldByName(QStringLiteral("NCajaCierre")).AsString(), QStringLiteral("00000012"));
    // 11500 - 5000 = 6500. The other station's 2000 is missing because this form loaded its lines
    // earlier.
    EXPECT_EQ(f.StCmo->text(), QStringLiteral("6.500.-"));
    // Saving must change only the lines this form loaded. Rewriting the order from Temporal alone
    // would lose ZOTRA.
    f.BitGrabaAnulClick();
    // The pizza keeps its number with one unit; the other station's line stays.
    EXPECT_EQ(Lineas(), (std::map<qint64, QString>{{1, "ZPIZZAx1"}, {2, "ZBEBx1"}, {3, "ZOTRAx1"}}));
    // The stored total covers the other station's line as well: 5000 + 1500 + 2000 = 8500, not the
    // 6500 on the label.
    EXPECT_EQ(CampoMesa(QStringLiteral("Consumo")), QStringLiteral("8500"));
}

TEST_F(PruebaConsola, CierraMesaLiberaLaMesaYSusAgrupadas)
{
    BorraComandaMesa(QStringLiteral("1"), QStringLiteral("05"));
    // State "6" is the one a payment leaves behind, and AgrupaMesas names the tables joined to
    // this one as a comma-separated list.
    Mesa({{"Abierta", "6"}, {"AgrupaMesas", "06,07"}});
    for (const char* otra : {"06", "07"}) {
        TTable m;
        AbreTabla(&m, QStringLiteral("Mesas"), PathDatos, 0);
        m.SetIndexFieldNames(QStringLiteral("Salon;Codigo"));
        ASSERT_TRUE(m.FindKey({QStringLiteral("1"), QLatin1String(otra)}));
        m.Edit();
        // The grouped tables carry their own state "G", so closing the main table has to write
        // their rows as well as its own.
        m.FieldByName(QStringLiteral("Abierta")) = QStringLiteral("G");
        m.Post();
    }
    Parametro9 = QStringLiteral("6");
    TFConsComanda f(nullptr);
    f.FormActivate();
    EXPECT_TRUE(f.BitCierra->isEnabled());
    EXPECT_FALSE(f.BitModifica->isEnabled());
    f.BitCierraClick();
    EXPECT_EQ(CampoMesa(QStringLiteral("Abierta")), QStringLiteral("0"));
    // Freeing tables changes their state and must not empty the table list.
    EXPECT_EQ(Filas(QStringLiteral("Mesas")) > 0, true);
    TTable m;
    AbreTabla(&m, QStringLiteral("Mesas"), PathDatos, 0);
    m.SetIndexFieldNames(QStringLiteral("Salon;Codigo"));
    for (const char* otra : {"06", "07"}) {
        ASSERT_TRUE(m.FindKey({QStringLiteral("1"), QLatin1String(otra)}));
        EXPECT_EQ(m.FieldByName(QStringLiteral("Abierta")).AsString(), QStringLiteral("0")) << otra;
    }
}

TEST_F(PruebaConsola, UnaMesaVaciaSeCierraAlConfirmar)
{
    BorraComandaMesa(QStringLiteral("1"), QStringLiteral("05"));
    {
        // Opened on the map's same tap: straight into order entry.
        ModoLlamada = ModoConsolaTrasApertura;
        TFConsComanda f(nullptr);
        f.FormActivate();
        // The form only reports here that it should go straight to order entry; the test does not
        // open that screen.
        EXPECT_TRUE(f.EntradaDirecta());
    }
    // Any later visit stays on the console, where a table opened by mistake
    // is freed with one tap.
    ModoLlamada = QStringLiteral("Mapa");
    {
        TFConsComanda f(nullptr);
        f.FormActivate();
        EXPECT_FALSE(f.EntradaDirecta());
        ASSERT_TRUE(f.BitCierra->isEnabled());
        EXPECT_TRUE(f.BitModifica->isEnabled());
        // Uses click() and not the handler, because a disabled button ignores click(). This covers
        // the enabled state and the connection to the handler together.
        f.BitCierra->click();
        EXPECT_EQ(f.result(), int(QDialog::Accepted));
    }
    EXPECT_EQ(CampoMesa(QStringLiteral("Abierta")), QStringLiteral("0"));
    // Closing from the button asks nothing and warns about nothing, unlike the pre-bill path
    // below.
    EXPECT_TRUE(Mensajes::TextosMostrados().isEmpty()) << Mensajes::TextosMostrados().join(u'|').toStdString();

    // The pre-bill of an empty table offers the same.
    Mesa({{"Abierta", "1"}, {"FolioCierre", "00000078"}});
    TFConsComanda f(nullptr);
    f.FormActivate();
    // The answer is queued first because the question is asked inside the click that follows.
    Mensajes::EncolaRespuesta(Mensajes::Ok);
    f.BitImpCntaClick();
    EXPECT_EQ(Mensajes::TextosMostrados().last(), QStringLiteral("Cierra esta mesa...?"));
    EXPECT_EQ(CampoMesa(QStringLiteral("Abierta")), QStringLiteral("0"));
}

}  // namespace
