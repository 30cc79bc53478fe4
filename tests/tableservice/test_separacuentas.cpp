/*
 * Drives the split-account dialog over a small fixed order and checks its totals, what reaches the
 * payment step and what remains in the stored order. The fixture writes the table, the open
 * register and three order lines, and the tests then shift units between the dialog's two tables
 * through its click methods. Payment is played by a handler registered as TFPagoPub, which
 * exchanges amounts and answers with the dialog through global variables. The order of steps
 * matters: units are assigned, the account is printed, and only then can it be charged.
 */
#include "core/caja_base.h"
#include "core/cierre.h"
#include "core/comandos.h"
#include "core/datos.h"
#include "core/documentosventa.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/inventario_receta.h"
#include "core/mesas.h"
#include "core/relojventa.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/database.h"
#include "platform/table.h"
#include "support/entorno.h"
#include "tableservice/tfseparacuentas.h"

#include <QDate>
#include <QPushButton>

#include <map>

namespace {

// Quantity of each stored line of table 1/05, by Secuencia.
std::map<qint64, QString> Cantidades()
{
    TTable c;
    AbreTabla(&c, QStringLiteral("Comanda"), PathDatos, 0);
    // The two range values match the leading index fields, Salon and Numero, so the index has to
    // be in place before SetRange.
    c.SetIndexFieldNames(QStringLiteral("Salon;Numero;Codigo;Secuencia"));
    c.SetRange({QStringLiteral("1"), QStringLiteral("05")});
    // A second row with the same Secuencia would overwrite the first here, so the tests rely on
    // the distinct numbers 1, 2 and 3 given in SetUp.
    std::map<qint64, QString> r;
    for (c.First(); !c.Eof(); c.Next())
        r[c.FieldByName(QStringLiteral("Secuencia")).AsLargeInt()] =
            c.FieldByName(QStringLiteral("Codigo")).AsString() + u'x' + c.FieldByName(QStringLiteral("Cantidad")).AsString();
    return r;
}

class PruebaSeparaCuentas : public PruebaInstalada {
protected:
    void SetUp() override
    {
        PruebaInstalada::SetUp();
        SalonActual = QStringLiteral("1");
        MesaActual = QStringLiteral("05");
        CajaActual = QStringLiteral("3");
        // With no decimals the amounts are expected as whole numbers with a thousands dot, such as
        // 19.500.
        nDecimales = 0;
        Campo2 = QStringLiteral("1");
        IVA = QStringLiteral("19");
        MaxDescto = QStringLiteral("0");
        ImpValPto.clear();   // the account is not printed anywhere
        CuentaSeparada = QStringLiteral("1");
        // The clock stands one day after FechaApta, and the register row below also carries the
        // 7th, so the seeded dates agree with each other and not with the clock.
        RelojVenta::FijaHoy([] { return QDate(2024, 3, 8); });
        TTable& pg = Dt1->TPGenerales;
        pg.First();
        pg.Edit();
        pg.FieldByName(QStringLiteral("FechaApta")) = QDate(2024, 3, 7);
        pg.Post();
        TTable m;
        AbreTabla(&m, QStringLiteral("Mesas"), PathDatos, 0);
        m.SetIndexFieldNames(QStringLiteral("Salon;Codigo"));
        // Edits the row if the installed data already has this table and inserts it otherwise, so
        // either starting state ends with the same values.
        m.FindKey({SalonActual, MesaActual}) ? m.Edit() : m.Insert();
        m.FieldByName(QStringLiteral("Salon")) = SalonActual;
        m.FieldByName(QStringLiteral("Codigo")) = MesaActual;
        m.FieldByName(QStringLiteral("Abierta")) = QStringLiteral("1");
        // The payment handler must see this number as FolioVenta; the paid-account test compares
        // it.
        m.FieldByName(QStringLiteral("FolioCierre")) = QStringLiteral("00000077");
        m.Post();
        // The cashier's register is open: a sale's money goes only there.
        TTable caja;
        AbreTabla(&caja, QStringLiteral("Caja"), PathDatos, 0);
        caja.Insert();
        caja.FieldByName(QStringLiteral("Caja")) = QStringLiteral("3");
        caja.FieldByName(QStringLiteral("Fecha")) = QDate(2024, 3, 7);
        caja.FieldByName(QStringLiteral("Hora")) = QStringLiteral("08:00:00");
        caja.Post();
        // Old lines go first so that the order is exactly 3 x 5000 + 1 x 1500 + 2 x 1500 = 19500.
        // ZBEB is stored twice on purpose, to exercise merging and splitting of one product.
        BorraComandaMesa(SalonActual, MesaActual);
        Linea(QStringLiteral("ZPIZZA"), 1, 3, 5000);
        Linea(QStringLiteral("ZBEB"), 2, 1, 1500);
        Linea(QStringLiteral("ZBEB"), 3, 2, 1500);
    }

    void TearDown() override
    {
        // The handler captures the fixture, which is destroyed after its test, so leaving it
        // registered would keep a dangling pointer. One test also depends on starting with no
        // payment screen at all.
        Comandos::Quita(QStringLiteral("TFPagoPub"));
        Comandos::Quita(QStringLiteral("TFAplicaDescto"));
        RelojVenta::Restablece();
        PruebaInstalada::TearDown();
    }

    static void Linea(const QString& codigo, qint64 secuencia, int cantidad, int precio)
    {
        TTable c;
        AbreTabla(&c, QStringLiteral("Comanda"), PathDatos, 0);
        c.Insert();
        const std::map<QString, QVariant> v{
            {"Salon", "1"},           {"Numero", "05"},
            {"Codigo", codigo},       {"CodOriginal", codigo},
            {"Secuencia", secuencia}, {"Cantidad", QString::number(cantidad)},
            {"Precio", QString::number(precio)}, {"Total", QString::number(cantidad * precio)},
            {"TipoVenta", "3"},       {"NCierre", 1},
            {"Descrip", codigo},      {"MesonCosina", "1000000"}};
        // Total is computed from quantity and price above, so a seeded line cannot disagree with
        // itself.
        for (const auto& [campo, valor] : v)
            c.FieldByName(campo).SetValue(valor);
        c.Post();
    }

    // The payment screen as its callers rely on it: for a completed table sale
    // it deducts the stock, moves the cash, closes the sale and registers the
    // document in one transaction, and answers in Parametro24.
    void RegistraPago(const QString& respuesta)
    {
        // The globals are copied at the moment of the call because the dialog changes some
        // afterwards: CuentaSeparada is "1" here and "0" once a paid account has returned.
        Comandos::Registra(QStringLiteral("TFPagoPub"), [this, respuesta] {
            pagado_.cuenta = CuentaSeparada;
            pagado_.monto = Parametro25;
            pagado_.descuento = Parametro28;
            pagado_.folio = FolioVenta;
            // An answer other than "1" stands for an abandoned payment: it returns before the
            // transaction opens, so nothing is written.
            if (respuesta != u"1") {
                Parametro24 = respuesta;
                return;
            }
            TransaccionDatos venta(PathDatos);
            TTable& lineas = *TablaActual;
            ActualizaInvComanda(lineas);
            // The amount comes as display text, for example 8.000, and is needed as the number
            // 8000 for the cash movement and the document.
            DebitoEfe = NumeroTexto(Parametro25, 0);
            GrabaMovCaja(DebitoEfe, 0);
            GrabaCierreMesa(CajaActual, QStringLiteral("00000900"), QStringLiteral("01"), lineas, 0, false);
            RegistraDocumento(CodigoBoleta, QStringLiteral("900"), DebitoEfe, Parametro28, DebitoEfe);
            // Only a whole account clears the table's order here. For a separated one the unpaid
            // units must survive.
            if (CuentaSeparada == u"0")
                BorraComandaMesa(SalonActual, MesaActual);
            venta.Confirma();
            Parametro24 = QStringLiteral("1");
        });
    }

    // Moves n units of the table account's line with that Codigo and Secuencia.
    static void Asigna(TFSeparaCuentas& f, const QString& codigo, qint64 secuencia, int n)
    {
        for (int i = 0; i < n; ++i) {
            // Set again on each pass because the tests search the same table by Codigo alone
            // between calls, and a two-value key needs both index fields.
            f.TTablaOriginal.SetIndexFieldNames(QStringLiteral("Codigo;Secuencia"));
            // The click acts on the current record, so the line is found anew before each unit. A
            // failed ASSERT leaves only this helper, not the calling test.
            ASSERT_TRUE(f.TTablaOriginal.FindKey({codigo, secuencia}));
            f.BtAsignaClick();
        }
    }

    // The strings start empty, so an empty cuenta means that the payment handler never ran.
    struct Pago {
        QString cuenta, monto, descuento, folio;
    } pagado_;
};

TEST_F(PruebaSeparaCuentas, AsignarTresVecesJuntaUnaLineaIndividual)
{
    TFSeparaCuentas f(nullptr);
    f.FormActivate();
    EXPECT_EQ(f.sTotOriginal->text(), QStringLiteral("19.500"));
    EXPECT_FALSE(f.BitImpCta->isEnabled());
    Asigna(f, QStringLiteral("ZPIZZA"), 1, 3);
    ASSERT_EQ(f.TTablaIndividual.RecordCount(), 1);
    f.TTablaIndividual.First();
    EXPECT_EQ(f.TTablaIndividual.FieldByName(QStringLiteral("Cantidad")).AsString(), QStringLiteral("3"));
    EXPECT_EQ(f.TTablaIndividual.FieldByName(QStringLiteral("Total")).AsString(), QStringLiteral("15000"));
    f.TTablaOriginal.SetIndexFieldNames(QStringLiteral("Codigo"));
    // Three clicks used up the line of 3, and a line without units must leave the table account.
    EXPECT_FALSE(f.TTablaOriginal.FindKey({QStringLiteral("ZPIZZA")}));
    EXPECT_EQ(f.stMonto->text(), QStringLiteral("15.000"));
    EXPECT_EQ(f.sTotOriginal->text(), QStringLiteral("4.500"));
    EXPECT_TRUE(f.BitImpCta->isEnabled());

    // Units of two stored lines of one product make one individual line, and
    // go back as one table-account line.
    Asigna(f, QStringLiteral("ZBEB"), 2, 1);
    Asigna(f, QStringLiteral("ZBEB"), 3, 1);
    f.TTablaIndividual.SetIndexFieldNames(QStringLiteral("Codigo"));
    ASSERT_TRUE(f.TTablaIndividual.FindKey({QStringLiteral("ZBEB")}));
    EXPECT_EQ(f.TTablaIndividual.FieldByName(QStringLiteral("Cantidad")).AsString(), QStringLiteral("2"));
    f.BitRemAllClick();
    EXPECT_TRUE(f.TTablaIndividual.IsEmpty());
    EXPECT_EQ(f.TTablaOriginal.RecordCount(), 2);
    f.TTablaOriginal.SetIndexFieldNames(QStringLiteral("Codigo"));
    ASSERT_TRUE(f.TTablaOriginal.FindKey({QStringLiteral("ZBEB")}));
    // One unit that never left plus the two returned make 3, now on a single line although the
    // order stores them on two.
    EXPECT_EQ(f.TTablaOriginal.FieldByName(QStringLiteral("Cantidad")).AsString(), QStringLiteral("3"));
    EXPECT_EQ(f.sTotOriginal->text(), QStringLiteral("19.500"));
    EXPECT_EQ(f.stMonto->text(), QStringLiteral("0"));
    // Nothing of the stored order changed.
    EXPECT_EQ(Cantidades(), (std::map<qint64, QString>{{1, "ZPIZZAx3"}, {2, "ZBEBx1"}, {3, "ZBEBx2"}}));
}

TEST_F(PruebaSeparaCuentas, PagarLaCuentaDejaExactamenteLoNoPagado)
{
    // Registered before the dialog is used, since without a payment screen the charge button stays
    // disabled even after printing.
    RegistraPago(QStringLiteral("1"));
    TFSeparaCuentas f(nullptr);
    f.FormActivate();
    Asigna(f, QStringLiteral("ZPIZZA"), 1, 1);
    Asigna(f, QStringLiteral("ZBEB"), 2, 1);
    Asigna(f, QStringLiteral("ZBEB"), 3, 1);
    EXPECT_FALSE(f.BitCbrCmo->isEnabled());   // only after the account is printed
    f.BitImpCtaClick();
    EXPECT_TRUE(f.BitCbrCmo->isEnabled());
    f.BitCbrCmoClick();

    EXPECT_EQ(pagado_.cuenta, QStringLiteral("1"));
    // One pizza and two drinks: 5000 + 1500 + 1500 = 8000.
    EXPECT_EQ(pagado_.monto, QStringLiteral("8.000"));
    EXPECT_EQ(pagado_.folio, QStringLiteral("00000077"));
    EXPECT_EQ(CuentaSeparada, QStringLiteral("0"));
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
    // A stored line of 3 of which one was paid keeps 2; of the drink's two
    // stored lines (1 and 2 units, 2 paid) one unpaid unit stays: the units
    // are taken from the line the account names (3) first.
    EXPECT_EQ(Cantidades(), (std::map<qint64, QString>{{1, "ZPIZZAx2"}, {2, "ZBEBx1"}}));
    TTable cier;
    AbreTabla(&cier, QStringLiteral("CierCmd"), PathDatos, 0);
    ASSERT_EQ(cier.RecordCount(), 1);
    cier.First();
    EXPECT_EQ(cier.FieldByName(QStringLiteral("TotNeto")).AsString(), QStringLiteral("8000"));
}

TEST_F(PruebaSeparaCuentas, SinPantallaDePagoNoSeCobraYUnPagoAbandonadoNoBorraNada)
{
    {
        // FormActivate is not called in this test, so the lines that Asigna finds must already be
        // loaded by the constructor.
        TFSeparaCuentas f(nullptr);
        Asigna(f, QStringLiteral("ZPIZZA"), 1, 1);
        f.BitImpCtaClick();
        EXPECT_FALSE(f.BitCbrCmo->isEnabled());
    }
    RegistraPago(QStringLiteral("0"));
    TFSeparaCuentas f(nullptr);
    Asigna(f, QStringLiteral("ZPIZZA"), 1, 1);
    f.BitImpCtaClick();
    f.BitCbrCmoClick();
    // Shows that the payment handler was reached, so the unchanged order below results from its
    // "0" answer and not from a skipped step.
    EXPECT_EQ(pagado_.cuenta, QStringLiteral("1"));
    EXPECT_EQ(f.TTablaIndividual.RecordCount(), 1);
    EXPECT_NE(f.result(), int(QDialog::Accepted));
    EXPECT_EQ(Cantidades(), (std::map<qint64, QString>{{1, "ZPIZZAx3"}, {2, "ZBEBx1"}, {3, "ZBEBx2"}}));
}

TEST_F(PruebaSeparaCuentas, ElDescuentoImpresoEsElQueSeCobra)
{
    MaxDescto = QStringLiteral("20");
    // Answering "0" keeps the dialog open with its lines, which lets the same account be printed
    // and charged a second time.
    RegistraPago(QStringLiteral("0"));
    TFSeparaCuentas f(nullptr);
    Asigna(f, QStringLiteral("ZPIZZA"), 1, 2);
    // Until the discount dialog exists the step is skipped.
    f.BitImpCtaClick();
    f.BitCbrCmoClick();
    EXPECT_EQ(pagado_.descuento, QStringLiteral("0"));

    Comandos::Registra(QStringLiteral("TFAplicaDescto"), [] {
        Parametro26 = QStringLiteral("1");
        MontoDescuento = 10;   // a percentage: Campo2 is "1"
    });
    // Printing is the step that asks for the discount, so the account must be printed again before
    // the new percentage can reach the charge.
    f.BitImpCtaClick();
    EXPECT_EQ(MontoDescuento, 10);   // what the ticket prints
    f.BitCbrCmoClick();
    // The amount passed on stays gross, 2 x 5000 = 10000; the 10 percent travels apart as 1000 in
    // pagado_.descuento.
    EXPECT_EQ(pagado_.monto, QStringLiteral("10.000"));
    EXPECT_EQ(pagado_.descuento, QStringLiteral("1000"));
}

}  // namespace
