/*
 * Checks how a customer's account is loaded, paid, saved and undone, partly by calling the account
 * functions directly and partly by driving the account form and its dialogs. Data goes from the
 * stored invoices and documents into work tables, where marks, payments and state changes gather
 * until "Aceptar" writes them back. The order is load, mark, spread the payment, then save;
 * deletions and annulments afterwards must return the paid amounts to the invoices. The tests
 * share the fixture's customer "111", its two work tables and the global variables that the forms
 * read and write.
 */
#include "accounts/ctacte.h"
#include "accounts/doctospago.h"
#include "accounts/grillascuentas.h"
#include "accounts/tfdatcheques.h"
#include "accounts/tfdetpagocaja.h"
#include "accounts/tfmntctascorrientes.h"
#include "core/montos.h"
#include "core/tablas.h"
#include "core/tfpasworddlgnum.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "prueba_cuentas.h"
#include "reports/tablatrabajo.h"
#include "support/teclas_prueba.h"

#include <QColor>
#include <QIcon>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

namespace {

// The fixed "today" lies between the due dates the tests use: January 30 is already past, while
// April 1 and April 30 are still to come, so an invoice's overdue state does not depend on the day
// the tests run.
const QDate kHoyCta(2025, 3, 10);

// Each test starts with empty invoice, document and payment tables and one customer, "111" with an
// empty CodAux, whose starting credit balance is 1000. Tests that expect a new balance count from
// that 1000.
class CuentaCorriente : public PruebaCuentas {
protected:
    void SetUp() override
    {
        PruebaCuentas::SetUp();
        // The clock is fixed before any form is created, so forms that ask for today's date agree
        // with the kHoyCta passed directly to the load and save functions.
        RelojVenta::FijaHoy([] { return kHoyCta; });
        Vacia("Facturas");
        Vacia("Doctos");
        Vacia("TransPago");
        Parte("Clientes", "111", "", "CLIENTE CUENTA", {{"LimiteCred", 500000.0}, {"SaldoCred", 1000.0}});
        // RutActual and CodAuxActual are globals, so they are set again for each test; otherwise a
        // customer left by an earlier test could carry over.
        RutActual = "111";
        CodAuxActual.clear();
        // The index begins with TipoDoc and Estado, and the ranges used below rely on that order:
        // {"FAC"} takes every invoice, {"FAC", "0"} just those not fully paid.
        estado_ = std::make_unique<TablaTrabajo>(QString::fromLatin1(kDefinicionEstadoCta), "TipoDoc;Estado;Secuencia",
                                                 "Numero", "Numero");
        cartera_ = std::make_unique<TablaTrabajo>(QString::fromLatin1(kDefinicionDoctosCartera), "Rut;CodAux;Secuencia");
    }
    void TearDown() override
    {
        // The work tables are released before the base fixture takes down its environment, the
        // reverse of the order in SetUp.
        estado_.reset();
        cartera_.reset();
        PruebaCuentas::TearDown();
    }

    // Stores one document for customer "111". Saldo is derived as total minus pagado, so a row
    // starts out consistent: 1000 with 400 paid has a balance of 600. The issue date is the same
    // for all; tests vary the due date, and an estado of "A" keeps an invoice off the statement.
    static void Doc(const char* tipo, const char* numero, double total, double pagado, const QDate& vence,
                    const char* estado = "", const char* clienProve = "CLI")
    {
        Fila("Facturas", "TipoDoc;Rut;CodAux;Numero", {tipo, "111", "", numero},
             {{"TipoDoc", tipo}, {"Rut", "111"}, {"CodAux", ""}, {"Numero", numero}, {"Total", total},
              {"Pagado", pagado}, {"Saldo", total - pagado}, {"FechaEmi", QDate(2025, 1, 2)}, {"FechaVct", vence},
              {"Estado", estado}, {"ClienProve", clienProve}});
    }
    // Reads one field of a stored invoice, not of the work table, so it shows what was really
    // saved. The type is fixed to "FAC"; a key with no row gives the text "<sin fila>".
    static QString Fac(const char* numero, const char* campo)
    {
        return Campo("Facturas", "TipoDoc;Rut;CodAux;Numero", {"FAC", "111", "", numero}, campo);
    }
    struct Fila_ {
        QString numero, descrip, tipPago, saldo;
    };
    // Reads the rows inside an index range, in index order, and lifts the range again so that
    // later lookups see the whole table.
    static QList<Fila_> Filas(TTable& t, const QVariantList& rango)
    {
        QList<Fila_> r;
        t.SetRange(rango);
        for (t.First(); !t.Eof(); t.Next())
            r << Fila_{t.FieldByName("Numero").AsString(), t.FieldByName("Descrip").AsString(),
                       t.FieldByName("TipPago").AsString(), t.FieldByName("Saldo").AsString().trimmed()};
        t.CancelRange();
        return r;
    }
    // Marks a statement row for payment, as a click on it would. ASSERT_TRUE leaves just this
    // helper when the number is not found; the calling test carries on with the row unmarked. Call
    // it before setting a range that could hide the row.
    static void Marca(TTable& t, const QString& numero)
    {
        ASSERT_TRUE(t.Locate("Numero", {numero}));
        t.Edit();
        t.FieldByName("SePaga") = "1";
        t.Post();
    }
    // The customer's portfolio loaded and one document marked for deletion,
    // as the portfolio grid's "Elimina" column leaves it.
    void MarcaParaEliminar(const QString& docIni)
    {
        CargaDoctos(cartera_->tabla, "111", "");
        ASSERT_TRUE(cartera_->tabla.Locate("DocIni", {docIni}));
        cartera_->tabla.Edit();
        cartera_->tabla.FieldByName("SeCambia") = "1";
        cartera_->tabla.Post();
    }
    // Payment documents as the split leaves them.
    static void Cheques(std::initializer_list<std::pair<const char*, qint64>> cheques)
    {
        CreaTblDocTmpVacia();
        TTable d;
        AbreTblDocTmp(d);
        int k = 0;
        for (const auto& [numero, monto] : cheques) {
            d.Insert();
            d.FieldByName("DocIni") = numero;
            d.FieldByName("TipoDoc") = "02";
            d.FieldByName("Secuencia") = qint64(++k);
            d.FieldByName("Monto") = QString::number(monto);
            d.FieldByName("SaldoFavor") = QString::number(monto);
            d.FieldByName("Pagado") = "0";
            d.FieldByName("FecEmi") = kHoyCta;
            d.FieldByName("FecVct") = kHoyCta.addDays(30);
            d.Post();
        }
    }
    // The customer's statement loaded, the invoices marked and the cheques
    // spread over them, as the payment page leaves it before "Aceptar".
    static void PagaConCheques(TTable& t, std::initializer_list<const char*> facturas,
                               std::initializer_list<std::pair<const char*, qint64>> cheques, qint64 monto)
    {
        // The load comes first because it refills the statement, and marks set before it would not
        // belong to the new rows.
        CargaEstadoCta(t, "111", "", false, false, kHoyCta);
        for (const char* f : facturas)
            Marca(t, f);
        Cheques(cheques);
        // Restricts the spread to invoices with a balance. The range is not lifted here, yet the
        // save that follows must still write invoices that have just become fully paid and so left
        // it.
        t.SetRange({"FAC", "0"});
        DistribuyePago(t, monto, "CHE");
        LimpiaMarcas(t);
    }
    // Work table for the statement: invoices and credit notes with their marks and unsaved
    // payments. Both work tables are owned here and live for one test.
    std::unique_ptr<TablaTrabajo> estado_;
    std::unique_ptr<TablaTrabajo> cartera_;
};

TEST_F(CuentaCorriente, ElEstadoListaFacturasNotasYAnticiposSoloEnModoAvt)
{
    Doc("FAC", "00000001", 1000, 1000, QDate(2025, 1, 30));
    Doc("FAC", "00000002", 1000, 400, QDate(2025, 1, 30));
    Doc("FAC", "00000003", 1000, 0, QDate(2025, 1, 30));
    Doc("FAC", "00000004", 1000, 0, QDate(2025, 4, 30));
    Doc("FAC", "00000005", 1000, 0, QDate(2025, 1, 30), "A");
    Doc("NCR", "00000006", 300, 0, QDate(2025, 1, 30));
    Doc("AVT", "00000007", 200, 0, QDate(2025, 1, 30));
    Doc("BOL", "00000008", 500, 500, QDate(2025, 1, 30));
    TTable& t = estado_->tabla;
    int filas = 0;
    // Five rows are expected: four invoices and the credit note. The annulled invoice, the AVT and
    // the BOL are left out. Debits add the totals, 4 x 1000 + 300 = 4300, and credits add what was
    // paid, 1000 + 400 = 1400.
    TotalesCuenta s = CargaEstadoCta(t, "111", "", false, false, kHoyCta, &filas);
    EXPECT_EQ(filas, 5);
    EXPECT_EQ(s.debitos, 4300);
    EXPECT_EQ(s.creditos, 1400);
    const QList<Fila_> fac = Filas(t, {"FAC"});
    ASSERT_EQ(fac.size(), 4);
    // One text per case, in the order of invoices 1 to 4: settled, partly paid, unpaid and
    // overdue, unpaid and not yet due. Invoice 2 is also past its date, but a part payment takes
    // precedence over the overdue text.
    const char* descrip[] = {"Factura * OK. *", "Factura Pendiente de pago / ** Abono **",
                             "Factura Pendiente de pago / **Vencida**", "Factura Pendiente de pago"};
    QStringList vistas;
    for (const Fila_& f : fac)
        vistas << f.numero + " " + f.descrip;
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(vistas.contains(QStringLiteral("0000000%1 %2").arg(i + 1).arg(QLatin1String(descrip[i])))) << i;
    EXPECT_EQ(Filas(t, {"NCR"}).size(), 1);

    // With the second flag on, the AVT joins the statement as a sixth row. It is filed under type
    // "FAC", so it falls in the invoice ranges, and Operacion keeps its real type.
    CargaEstadoCta(t, "111", "", false, true, kHoyCta, &filas);
    EXPECT_EQ(filas, 6);
    ASSERT_TRUE(t.Locate("Numero", {"00000007"}));
    EXPECT_EQ(t.FieldByName("TipoDoc").AsString(), "FAC");
    EXPECT_EQ(t.FieldByName("Operacion").AsString(), "AVT");
}

TEST_F(CuentaCorriente, LasGrillasMuestranElEstadoDePagoYLasNotasVencidasEnRojo)
{
    Doc("FAC", "00000001", 1000, 1000, QDate(2025, 1, 30));
    Doc("FAC", "00000002", 1000, 400, QDate(2025, 1, 30));
    Doc("FAC", "00000003", 1000, 0, QDate(2025, 4, 30));
    Doc("NCR", "00000006", 300, 0, QDate(2025, 1, 30));     // open, past due: red
    Doc("NCR", "00000007", 300, 300, QDate(2025, 1, 30));   // settled
    Doc("NCR", "00000008", 300, 0, QDate(2025, 4, 30));     // open, not yet due
    TFMntCtasPorCobrar f(nullptr);
    f.FormActivate();
    // The customer has to be entered and the auxiliary code left before the load button is
    // pressed, since the load works on the customer then on screen.
    f.EdCodigo->setText("111");
    f.EdCodAuxExit();
    f.BitCargarClick();
    // The row of a document in a grid, by the column that shows Numero.
    auto fila = [](QAbstractItemModel* m, int colNumero, const char* numero) {
        // Finds the row by its number rather than assuming a position, so the test does not depend
        // on the order of the grid. It gives -1 when the number is absent, which the ASSERT_GE
        // after each call catches.
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, colNumero).data().toString() == QLatin1String(numero))
                return r;
        return -1;
    };
    QAbstractItemModel* m1 = f.DBGrid1->model();
    ASSERT_EQ(m1->rowCount(), 3);
    // The icon follows the payment and not the date: invoice 3 is due in April and still gets
    // "Malo", because nothing has been paid on it.
    const std::pair<const char*, const char*> iconos[] = {{"00000001", "Bueno"}, {"00000002", "Medio"}, {"00000003", "Malo"}};
    for (const auto& [numero, icono] : iconos) {
        const int r = fila(m1, 2, numero);
        ASSERT_GE(r, 0) << numero;
        const QIcon visto = m1->index(r, 0).data(Qt::DecorationRole).value<QIcon>();
        // QIcon has no equality operator. Copies of one icon share their cacheKey, so this holds
        // as long as IconoCtaCte hands out the same icon for a name each time.
        EXPECT_EQ(visto.cacheKey(), IconoCtaCte(icono).cacheKey()) << numero;
        EXPECT_FALSE(m1->index(r, 1).data(Qt::DecorationRole).isValid());
    }
    // Guards the loop above: if the icons were null, their keys would all be 0 and every
    // comparison would pass.
    EXPECT_NE(IconoCtaCte("Bueno").cacheKey(), IconoCtaCte("Malo").cacheKey());

    f.PageControl1->setCurrentWidget(f.TabNotaCredito);
    QAbstractItemModel* m3 = f.DBGrid3->model();
    ASSERT_EQ(m3->rowCount(), 3);
    EXPECT_EQ(m3->headerData(3, Qt::Horizontal).toString(), "Vencimiento");
    // Red needs both conditions. Note 7 has the same past date as note 6 but no balance, and note
    // 8 has a balance but is due in April. Columns 0 and 4 are checked to show that the colour is
    // not confined to one cell.
    const std::pair<const char*, bool> rojas[] = {{"00000006", true}, {"00000007", false}, {"00000008", false}};
    for (const auto& [numero, roja] : rojas) {
        const int r = fila(m3, 1, numero);
        ASSERT_GE(r, 0) << numero;
        for (int c : {0, 4})
            EXPECT_EQ(m3->index(r, c).data(Qt::ForegroundRole).value<QColor>() == QColor(Qt::red), roja) << numero;
    }
}

TEST_F(CuentaCorriente, UnPagoSeRepartePorOrdenEnLasFacturasMarcadas)
{
    Doc("FAC", "00000001", 100, 0, QDate(2025, 4, 1));
    Doc("FAC", "00000002", 50, 0, QDate(2025, 4, 1));
    Doc("FAC", "00000003", 80, 0, QDate(2025, 4, 1));
    Doc("FAC", "00000004", 120, 0, QDate(2025, 4, 1));
    TTable& t = estado_->tabla;
    CargaEstadoCta(t, "111", "", false, false, kHoyCta);
    for (const char* n : {"00000001", "00000002", "00000003"})
        Marca(t, n);
    t.SetRange({"FAC", "0"});
    // The sum covers the three marked balances, 100 + 50 + 80 = 230. Invoice 4 is inside the range
    // but unmarked, so its 120 does not count.
    const Marcados m = SumaMarcados(t);
    EXPECT_EQ(m.filas, 3);
    EXPECT_EQ(m.debe, 230);
    // The 120 covers invoice 1 in full and leaves 20 for invoice 2, whose balance falls from 50 to
    // 30. Nothing remains for invoice 3. TipPago records the outcome: "T" paid in full, "M" in
    // part, "N" not at all.
    DistribuyePago(t, 120, "EFE");
    LimpiaMarcas(t);
    // Invoice 1 now has Estado "1" and lies outside the {"FAC", "0"} range, so the range must go
    // before the rows are looked up.
    t.CancelRange();
    auto fila = [&t](const char* n) {
        // EXPECT_TRUE is used because the ASSERT macros need a function returning void, and this
        // lambda returns a tuple.
        EXPECT_TRUE(t.Locate("Numero", {n}));
        return std::make_tuple(t.FieldByName("TipPago").AsString(), t.FieldByName("Saldo").AsString().trimmed(),
                               t.FieldByName("Estado").AsString(), t.FieldByName("SePaga").AsString());
    };
    EXPECT_EQ(fila("00000001"), std::make_tuple(QString("T"), QString("0"), QString("1"), QString("0")));
    EXPECT_EQ(fila("00000002"), std::make_tuple(QString("M"), QString("30"), QString("0"), QString("0")));
    EXPECT_EQ(fila("00000003"), std::make_tuple(QString("N"), QString("80"), QString("0"), QString("0")));
    EXPECT_EQ(fila("00000004"), std::make_tuple(QString("N"), QString("120"), QString("0"), QString("0")));
}

TEST_F(CuentaCorriente, AceptarGrabaTransaccionesYDocumentosYEliminarDevuelveLoPagado)
{
    Doc("FAC", "00000001", 120, 0, QDate(2025, 4, 1));
    Doc("FAC", "00000002", 50, 0, QDate(2025, 4, 1));
    TTable& t = estado_->tabla;
    // The cheque of 60 goes entirely to invoice 1. The cheque of 90 gives it the remaining 60 and
    // leaves 30 for invoice 2, so three payment rows are expected for two cheques.
    PagaConCheques(t, {"00000001", "00000002"}, {{"00000060", 60}, {"00000090", 90}}, 150);
    // Another station pays 10 on invoice 2 meanwhile.
    Fila("Facturas", "TipoDoc;Rut;CodAux;Numero", {"FAC", "111", "", "00000002"}, {{"Pagado", 10.0}, {"Saldo", 40.0}});
    // The save must add the screen's payment to the stored figures instead of overwriting them: 10
    // + 30 gives 40 paid on invoice 2. Writing the screen's own value of 30 would lose the other
    // station's 10.
    ASSERT_TRUE(GrabaCuentaCorriente(t, &cartera_->tabla, "111", "", "CLI", kHoyCta));
    EXPECT_EQ(Fac("00000001", "Pagado"), "120");
    EXPECT_EQ(Fac("00000001", "Saldo"), "0");
    EXPECT_EQ(Fac("00000002", "Pagado"), "40");   // its 10 stays
    EXPECT_EQ(Fac("00000002", "Saldo"), "10");
    TTable tp;
    tp.DatabaseName = PathDatos;
    tp.TableName = "TransPago";
    tp.Open();
    QStringList abonos;
    for (tp.First(); !tp.Eof(); tp.Next())
        abonos << tp.FieldByName("DocIni").AsString() + "/" + tp.FieldByName("NDocPago").AsString() + "=" +
                      tp.FieldByName("Abono").AsString();
    abonos.sort();
    EXPECT_EQ(abonos, (QStringList{"00000001/00000060=60", "00000001/00000090=60", "00000002/00000090=30"}));
    EXPECT_EQ(Campo("Doctos", "Rut;CodAux;TipoDoc;DocIni", {"111", "", "02", "00000060"}, "Estado"), "001");
    EXPECT_EQ(Campo("Doctos", "Rut;CodAux;TipoDoc;DocIni", {"111", "", "02", "00000090"}, "Monto"), "90");

    // A second "Aceptar" with nothing changed writes nothing.
    EXPECT_FALSE(GrabaCuentaCorriente(t, &cartera_->tabla, "111", "", "CLI", kHoyCta));
    EXPECT_EQ(tp.RecordCount(), 3);

    // Deleting the cheque of 90 gives 60 back to invoice 1 and 30 to invoice 2.
    MarcaParaEliminar("00000090");
    EXPECT_EQ(EliminaDoctosMarcados(cartera_->tabla, "111", ""), 1);
    EXPECT_EQ(Fac("00000001", "Saldo"), "60");
    // Of the 40 paid on invoice 2, the 30 from this cheque is returned and the other station's 10
    // stays, so the balance is 40 and not the full 50.
    EXPECT_EQ(Fac("00000002", "Saldo"), "40");
    EXPECT_EQ(Campo("Doctos", "Rut;CodAux;TipoDoc;DocIni", {"111", "", "02", "00000090"}, "Monto"), "<sin fila>");
}

// A cheque deleted, filed again under the same number and deleted again gives
// back only what each filing paid: 100 and 100, never the first 100 twice.
TEST_F(CuentaCorriente, UnChequeEliminadoDosVecesDevuelveUnaSolaVezCadaPago)
{
    Doc("FAC", "00000001", 100, 0, QDate(2025, 4, 1));
    TTable& t = estado_->tabla;
    // One full cycle of pay, save and delete. It ends with the invoice back at 100 and no payment
    // row, so it can run twice from the same starting point. A payment row left behind would be
    // there to be counted again when the same cheque number is deleted the second time.
    const auto pagaYElimina = [&] {
        PagaConCheques(t, {"00000001"}, {{"00000010", 100}}, 100);
        ASSERT_TRUE(GrabaCuentaCorriente(t, &cartera_->tabla, "111", "", "CLI", kHoyCta));
        EXPECT_EQ(Fac("00000001", "Pagado"), "100");
        EXPECT_EQ(Fac("00000001", "Saldo"), "0");
        MarcaParaEliminar("00000010");
        EXPECT_EQ(EliminaDoctosMarcados(cartera_->tabla, "111", ""), 1);
        EXPECT_EQ(Fac("00000001", "Pagado"), "0");
        EXPECT_EQ(Fac("00000001", "Saldo"), "100");
        EXPECT_EQ(Campo("TransPago", "Rut;CodAux;DocPago;NDocPago", {"111", "", "02", "00000010"}, "Abono"),
                  "<sin fila>");
    };
    {
        SCOPED_TRACE("primera vez");
        pagaYElimina();
    }
    {
        SCOPED_TRACE("segunda vez");
        pagaYElimina();
    }
}

TEST_F(CuentaCorriente, UnaFallaEnAceptarNoDejaNadaYLaPantallaConservaSusCambios)
{
    Doc("FAC", "00000001", 120, 0, QDate(2025, 4, 1));
    TTable& t = estado_->tabla;
    PagaConCheques(t, {"00000001"}, {{"00000060", 120}}, 120);
    // Makes updates of stored invoices fail under the name "falla_cta"; the same name removes the
    // failure below, which must happen before the retry.
    ProvocaFalla(PathDatos, "falla_cta", "Facturas", "UPDATE");
    EXPECT_ANY_THROW(GrabaCuentaCorriente(t, &cartera_->tabla, "111", "", "CLI", kHoyCta));
    QuitaFalla(PathDatos, "falla_cta", "Facturas");
    // The three tables are checked together because the save has to be all or nothing: no paid
    // amount, no filed cheque and no payment row may outlast the failure.
    EXPECT_EQ(Fac("00000001", "Pagado"), "0");
    EXPECT_EQ(Campo("Doctos", "Rut;CodAux;TipoDoc;DocIni", {"111", "", "02", "00000060"}, "Estado"), "<sin fila>");
    TTable tp;
    tp.DatabaseName = PathDatos;
    tp.TableName = "TransPago";
    tp.Open();
    EXPECT_TRUE(tp.IsEmpty());
    EXPECT_TRUE(CambiosPendientes(t, &cartera_->tabla));
    // Once the storage works again the same changes are written.
    EXPECT_TRUE(GrabaCuentaCorriente(t, &cartera_->tabla, "111", "", "CLI", kHoyCta));
    EXPECT_EQ(Fac("00000001", "Pagado"), "120");
    // One row, not two: the failed attempt left nothing that the retry could duplicate.
    EXPECT_EQ(tp.RecordCount(), 1);
}

TEST_F(CuentaCorriente, ElEstadoPagadoSumaAlCreditoUnaSolaVezYElProtestoLoAnula)
{
    Fila("Doctos", "Rut;CodAux;TipoDoc;DocIni", {"111", "", "02", "00000500"},
         {{"Rut", "111"}, {"CodAux", ""}, {"TipoDoc", "02"}, {"DocIni", "00000500"}, {"Monto", 7000.0},
          {"Estado", "001"}, {"Ubifis", "001"}, {"ClienProv", "CLI"}});
    Fila("Doctos", "Rut;CodAux;TipoDoc;DocIni", {"111", "", "02", "00000501"},
         {{"Rut", "111"}, {"CodAux", ""}, {"TipoDoc", "02"}, {"DocIni", "00000501"}, {"Monto", 3000.0},
          {"Estado", "001"}, {"Ubifis", "001"}, {"ClienProv", "CLI"}});
    TTable& d = cartera_->tabla;
    CargaDoctos(d, "111", "");
    ASSERT_TRUE(d.Locate("DocIni", {"00000500"}));
    d.Edit();
    d.FieldByName("Estado") = "003";
    // Changing Estado is paired with the CambioEst flag, which tells the save that this row's
    // state was altered on screen.
    d.FieldByName("CambioEst") = "1";
    d.Post();
    TTable& t = estado_->tabla;
    // The statement table was never loaded here, so the true result comes from the portfolio
    // change alone. State "003" sets Pagado to the full 7000 and raises the customer's credit
    // balance from 1000 to 8000.
    ASSERT_TRUE(GrabaCuentaCorriente(t, &d, "111", "", "CLI", kHoyCta));
    auto doc = [](const char* c) { return Campo("Doctos", "Rut;CodAux;TipoDoc;DocIni", {"111", "", "02", "00000500"}, c); };
    EXPECT_EQ(doc("Pagado"), "7000");
    EXPECT_EQ(doc("Estado"), "003");
    EXPECT_EQ(Campo("Clientes", "Codigo;CodAux", {"111", ""}, "SaldoCred"), "8000");
    // Written once: a second "Aceptar" adds nothing.
    EXPECT_FALSE(GrabaCuentaCorriente(t, &d, "111", "", "CLI", kHoyCta));
    EXPECT_EQ(Campo("Clientes", "Codigo;CodAux", {"111", ""}, "SaldoCred"), "8000");

    ASSERT_TRUE(d.Locate("DocIni", {"00000501"}));
    d.Edit();
    // State "002" does not subtract the document's 3000: it takes both the credit balance and the
    // credit limit to 0.
    d.FieldByName("Estado") = "002";
    d.FieldByName("CambioEst") = "1";
    d.Post();
    GrabaCuentaCorriente(t, &d, "111", "", "CLI", kHoyCta);
    EXPECT_EQ(Campo("Clientes", "Codigo;CodAux", {"111", ""}, "SaldoCred"), "0");
    EXPECT_EQ(Campo("Clientes", "Codigo;CodAux", {"111", ""}, "LimiteCred"), "0");
}

TEST_F(CuentaCorriente, PagoAbonoSinMarcasOTotalmentePagadoNoAbreElDetalle)
{
    Doc("FAC", "00000001", 100, 0, QDate(2025, 4, 1));
    TFMntCtasPorCobrar f(nullptr);
    f.FormActivate();
    f.EdCodigo->setText("111");
    f.EdCodAuxExit();
    f.BitCargarClick();
    f.PageControl1->setCurrentWidget(f.TabPago);
    f.SpF7Click();
    EXPECT_EQ(Mensajes::TextosMostrados(),
              QStringList{"** Problema:\n\rNo a seleccionado documento para pagar.\n\r\n\r** Solucion:\n\rPinche uno o "
                          "mas documentos. Y luego realize el pago."});
    EXPECT_TRUE(Formas::FormasMostradas().isEmpty());

    // A payment through the dialog, in cash.
    Mensajes::LimpiaGuion();
    f.PageControl1->setCurrentWidget(f.TabPago);
    Marca(f.Temporal(), "00000001");
    // The script is registered before SpF7Click because the dialog opens and closes inside that
    // call. It plays the user: the dialog proposes the marked 100, the user lowers it to 40, F2
    // puts it in cash, and accepting leaves 60 on the statement.
    Formas::Guion<TFDetPagoCaja>([](TFDetPagoCaja& d) {
        EXPECT_EQ(d.EdAPago->text(), "100");
        d.EdAPago->setText("40");
        d.EdAPagoExit();
        d.TeclaF2();
        d.BitAceptarClick();
    });
    f.SpF7Click();
    ASSERT_TRUE(f.Temporal().Locate("Numero", {"00000001"}));
    EXPECT_EQ(f.Temporal().FieldByName("Saldo").AsString().trimmed(), "60");
    EXPECT_EQ(f.Temporal().FieldByName("DocPago").AsString(), "EFE");
    // Until this point the 40 is held in the form's work table; the stored invoice changes with
    // "Aceptar".
    f.BitAceptaClick();
    EXPECT_EQ(Fac("00000001", "Pagado"), "40");
}

TEST_F(CuentaCorriente, AnularUnPagoPideClaveDeAdministradorYQuitaSusTransacciones)
{
    Doc("FAC", "00000001", 120, 120, QDate(2025, 4, 1));
    Fila("TransPago", "Rut;CodAux;TipoDoc;DocIni;DocPago;NDocPago;Secuencia", {"111", "", "FAC", "00000001", "02", "00000060", 1},
         {{"Rut", "111"}, {"CodAux", ""}, {"TipoDoc", "FAC"}, {"DocIni", "00000001"}, {"DocPago", "02"},
          {"NDocPago", "00000060"}, {"Secuencia", 1}, {"Abono", 120.0}});
    TFMntCtasPorCobrar f(nullptr);
    f.FormActivate();
    f.EdCodigo->setText("111");
    f.EdCodAuxExit();
    f.BitCargarClick();
    QString perfiles;
    Formas::Guion<TFPaswordDlgNum>([&perfiles](TFPaswordDlgNum& d) {
        // PerfilesPermitidos is copied while the password dialog is open, to see which profiles it
        // was told to accept.
        perfiles = PerfilesPermitidos;
        d.CancelBtn->click();
    });
    Mensajes::EncolaRespuesta(Mensajes::Ok);
    f.BitCancelarClick();
    EXPECT_EQ(perfiles, "A");
    EXPECT_EQ(Fac("00000001", "Pagado"), "120");   // refused: nothing changes

    // Portfolio deletion waits while the screen holds unsaved payments.
    Doc("FAC", "00000002", 50, 0, QDate(2025, 4, 1));
    f.BitCargarClick();
    Marca(f.Temporal(), "00000002");
    f.Temporal().SetRange({"FAC", "0"});
    // Leaves an unsaved payment of 20 on the screen without going through the dialog, which is
    // enough to make the portfolio deletion refuse.
    DistribuyePago(f.Temporal(), 20, "EFE");
    f.Temporal().CancelRange();
    Mensajes::LimpiaGuion();
    // Clears the record of shown forms, so the password dialog from the annulment above is not
    // mistaken for one opened by the deletion.
    Formas::LimpiaGuion();
    f.BitEliminaDClick();
    ASSERT_EQ(Mensajes::TextosMostrados().size(), 1);
    EXPECT_TRUE(Mensajes::TextosMostrados()[0].startsWith("Hay cambios sin grabar"));
    EXPECT_TRUE(Formas::FormasMostradas().isEmpty());

    // Calls the annulment itself, without the form's password step. The invoice returns to its
    // full balance of 120 and its payment row goes with it.
    AnulaPagoFactura("111", "", "FAC", "00000001");
    EXPECT_EQ(Fac("00000001", "Pagado"), "0");
    EXPECT_EQ(Fac("00000001", "Saldo"), "120");
    EXPECT_EQ(Campo("TransPago", "Rut;CodAux;TipoDoc;DocIni", {"111", "", "FAC", "00000001"}, "Abono"), "<sin fila>");
}

// Amounts typed on the account screens: an invoice's net of twenty digits or
// below zero, a payment below zero, each refused with its message; nothing is
// registered or paid.
TEST_F(CuentaCorriente, LosMontosDigitadosFueraDeRangoSeRechazan)
{
    IVA = "19";
    nDecimales = 0;
    Doc("FAC", "00000001", 100, 0, QDate(2025, 4, 1));
    TFMntCtasPorCobrar f(nullptr);
    f.FormActivate();
    f.EdCodigo->setText("111");
    f.EdCodAuxExit();
    f.BitCargarClick();
    const auto teclea = [](QLineEdit* e, const QString& texto) {
        // Selecting everything first makes the typed text replace the field's content rather than
        // join it.
        e->selectAll();
        Teclea(e, texto);
    };
    f.PageControl1->setCurrentWidget(f.TabFactura);
    // The twenty-digit amount is above 9223372036854775807, the largest signed 64-bit integer, so
    // it has to be refused before any conversion could alter it.
    const std::pair<const char*, const char*> netos[] = {{"12345678901234567890", kMontoDemasiadoLargo},
                                                         {"-5000", kMontoNegativo}};
    for (const auto& [neto, mensaje] : netos) {
        SCOPED_TRACE(neto);
        f.EdNFactura->setText("77");
        f.EdNFacturaExit();
        teclea(f.EdNeto, QString::fromLatin1(neto));
        Mensajes::LimpiaGuion();
        f.BitAceptaF->click();
        EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{QString::fromLatin1(mensaje)});
        EXPECT_FALSE(f.Temporal().Locate("Numero", {"00000077"}));
    }

    f.PageControl1->setCurrentWidget(f.TabPago);
    Marca(f.Temporal(), "00000001");
    Mensajes::LimpiaGuion();
    Formas::Guion<TFDetPagoCaja>([&](TFDetPagoCaja& d) {
        teclea(d.EdAPago, "-5000");
        d.BitAceptar->click();
        // The message is read inside the script, while the dialog is still in use, and the payment
        // is then abandoned so that nothing reaches the invoice.
        EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{QString::fromLatin1(kMontoNegativo)});
        d.BitAbandonaClick();
    });
    f.SpF7Click();
    ASSERT_TRUE(f.Temporal().Locate("Numero", {"00000001"}));
    EXPECT_EQ(f.Temporal().FieldByName("Saldo").AsString().trimmed(), "100");
    EXPECT_EQ(Fac("00000001", "Pagado"), "0");
}

TEST_F(CuentaCorriente, UnaFacturaRegistradaEnLaCuentaSeGrabaConAceptar)
{
    // The check digit is added to the customer because the new invoice must carry it when saved.
    Parte("Clientes", "111", "", "CLIENTE CUENTA", {{"Digito", "K"}});
    Parte("Clientes", "222", "", "OTRO CLIENTE");
    Fila("Facturas", "TipoDoc;Rut;CodAux;Numero", {"FAC", "222", "", "00000777"},
         {{"TipoDoc", "FAC"}, {"Rut", "222"}, {"CodAux", ""}, {"Numero", "00000777"}, {"ClienProve", "CLI"}, {"Total", 5.0}});
    Doc("FAC", "00000888", 100, 0, QDate(2025, 4, 1));
    IVA = "19";
    nDecimales = 0;
    TFMntCtasPorCobrar f(nullptr);
    f.FormActivate();
    f.EdCodigo->setText("111");
    f.EdCodAuxExit();
    f.BitCargarClick();
    f.PageControl1->setCurrentWidget(f.TabFactura);
    f.EdNFactura->setText("12-3");
    // Leaving the field drops everything but the digits and pads with zeros to eight, so "12-3"
    // becomes "00000123".
    EXPECT_TRUE(f.EdNFacturaExit());
    EXPECT_EQ(f.EdNFactura->text(), "00000123");
    f.EdNeto->setText("3");
    f.EdNetoExit();
    // At 19 percent the tax on 3 is 0.57, shown as 0, while the total comes from 3.57 and is shown
    // as 4. Adding the two displayed parts would give 3.
    EXPECT_EQ(f.EdIvaF->text(), "0");
    EXPECT_EQ(f.EdTotalF->text(), "4");
    f.BitAceptaFClick();
    EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{"No olvide antes de salir presionar el boton \"Aceptar\",\n\rpara "
                                                       "que quede grabada esta transaccion."});
    EXPECT_EQ(Fac("00000123", "Total"), "<sin fila>");   // not before "Aceptar"

    // Another customer's number is reported and still registers; this customer's is refused.
    Mensajes::LimpiaGuion();
    f.EdNFactura->setText("777");
    EXPECT_FALSE(f.EdNFacturaExit());
    f.EdNeto->setText("10");
    f.BitAceptaFClick();
    ASSERT_TRUE(f.Temporal().Locate("Numero", {"00000777"}));
    f.EdNFactura->setText("888");
    f.EdNeto->setText("10");
    Mensajes::LimpiaGuion();
    // 888 is refused without the field's exit handler having been called, so accepting makes its
    // own check against the stored invoices.
    f.BitAceptaFClick();
    EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{"Numero de factura ya ingrezada en archivos. Verifique. . ."});
    EXPECT_EQ(Fac("00000888", "Total"), "100");

    f.BitAceptaClick();
    EXPECT_EQ(Fac("00000123", "Total"), "4");
    EXPECT_EQ(Fac("00000123", "Saldo"), "4");
    EXPECT_EQ(Fac("00000123", "Digito"), "K");
    EXPECT_EQ(Fac("00000777", "Total"), "12");
    // The key includes Rut, so both customers can hold number 00000777: the new one has 10 plus
    // tax, 11.9 rounded to 12, and the other customer's row keeps its 5.
    EXPECT_EQ(Campo("Facturas", "TipoDoc;Rut;CodAux;Numero", {"FAC", "222", "", "00000777"}, "Total"), "5");
}

TEST_F(CuentaCorriente, DetalleDePagoEnEfectivoPendienteYTopes)
{
    // The payment dialog takes its amounts from globals and returns through globals: Parametro4 is
    // "Si" when accepted, Parametro3 is the amount paid as text, and the Debito variables split it
    // by means of payment.
    MontoAPago = 5000;
    DeudaTotalPago = 5000;
    Parametro13 = "CtasCobrar";
    {
        TFDetPagoCaja d(nullptr);
        d.FormActivate();
        d.TeclaF2();
        d.BitAceptarClick();
        EXPECT_EQ(Parametro4, "Si");
        EXPECT_EQ(Parametro3, "5000");
        EXPECT_EQ(DebitoEfe, 5000);
        EXPECT_EQ(DebitoChe, 0);
    }
    {
        TFDetPagoCaja d(nullptr);
        d.FormActivate();
        // F6 accepts without paying now: the answer is still "Si", but the amount is 0, so a
        // caller has to read both values.
        d.TeclaF6();
        d.BitAceptarClick();
        EXPECT_EQ(Parametro4, "Si");
        EXPECT_EQ(Parametro3, "0");
    }
    {
        TFDetPagoCaja d(nullptr);
        d.FormActivate();
        d.EdEfectivo->setText("6000");
        EXPECT_FALSE(d.EdEfectivoExit());
        EXPECT_EQ(Mensajes::TextosMostrados().last(), "Efectivo no puede ser mayor a Total a Pago. Verifique. . .");
        d.EdAPago->setText("9000");
        d.EdAPagoExit();
        // Asking to pay 9000 against a debt of 5000 shows a balance of 0 and not -4000.
        EXPECT_EQ(d.StSaldo->text(), "0");
    }
    {
        // SetUp left "111" in RutActual; it is cleared so that the cheque form starts without a
        // current customer.
        RutActual.clear();
        TFDatCheques c(nullptr);
        c.FormActivate();
        c.EdRut->setText("12.345.678");
        c.EdRutExit();
        EXPECT_EQ(c.EdRut->text(), "12345678");
        // The modulus 11 rule gives 5 for 12345678: the weighted sum is 138, the remainder 6, and
        // 11 - 6 = 5. A digit of 1 is therefore wrong.
        c.EdDigito->setText("1");
        EXPECT_FALSE(c.EdDigitoExit());
        EXPECT_EQ(Mensajes::TextosMostrados().last(), "El  R.U.T., ingresado no es valido. Verifique. . .");
        c.EdRut->setText("0");
        c.EdRutExit();
        EXPECT_EQ(c.EdRut->text(), "");
    }
}

}  // namespace
