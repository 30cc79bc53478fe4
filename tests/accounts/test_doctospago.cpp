/*
 * Drives the dialogs that split an amount into dated payment documents, edit one of those
 * documents, and change a document's state and location. Event handlers are called directly, since
 * nothing here is really typed. Values go in and come back through the global Parametro slots,
 * with "Si" or "No" left in Parametro4, while the split rows land in the temporary table
 * TblDocTmp. FormActivate has to come before any field is filled, and EdAplicarEnter comes last
 * because it produces the rows. A nested dialog is played by a script registered before the click
 * that opens it.
 */
#include "accounts/doctospago.h"
#include "accounts/tfcambioestado.h"
#include "accounts/tfdoctospago.h"
#include "accounts/tfmoddoctos.h"
#include "core/tablas.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "prueba_cuentas.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {

const QDate kHoy(2025, 3, 10);

class DoctosPago : public PruebaCuentas {
protected:
    void SetUp() override
    {
        PruebaCuentas::SetUp();
        // The pinned clock turns every due date below into a fixed offset from 10/03/2025, so the
        // tests do not depend on the day they run.
        RelojVenta::FijaHoy([] { return kHoy; });
        // The limit of 1.000.000 is well above the 100.000 to be split, so the credit check stays
        // out of the way unless a test seeds this customer again with less.
        Parte("Clientes", "12345678", "", "CLIENTE CHEQUES", {{"LimiteCred", 1000000.0}});
        RutActual = QStringLiteral("12345678");
        CodAuxActual.clear();
        // The amount to split arrives as plain digits; the dialog displays the same value with
        // thousands points, as 100.000.
        Parametro12 = QStringLiteral("100000");
        Parametro13 = QStringLiteral("CtasCobrar");
        TipoCtaCte = QStringLiteral("CLI");
        IndicadorCtaCte = 1;
        GeneraCtaCte = QStringLiteral("No");
    }

    struct Doc {
        QString numero;
        QString monto;
        QDate vence;
        QString pagado;
        QString interes;
    };
    // Amounts are compared as text because Monto holds the formatted figure, such as "33.333". The
    // walk leaves the cursor past the last row, so a test that then reads or edits a row has to
    // position the table again with First or Last.
    static QList<Doc> Documentos(TTable& t)
    {
        QList<Doc> r;
        for (t.First(); !t.Eof(); t.Next())
            r << Doc{t.FieldByName("DocIni").AsString(), t.FieldByName("Monto").AsString(),
                     t.FieldByName("FecVct").AsDate(), t.FieldByName("Pagado").AsString(),
                     t.FieldByName("Interes").AsString()};
        return r;
    }

    // Fills the dialog as a user would and splits.
    static void Divide(TFDoctosPago& f, const char* numero, const char* cantidad, bool primeroAlDia = false,
                       const char* factor = "0", const char* aplicar = "0")
    {
        // Activation resets the dialog, which lets one form be split twice in a test, but it also
        // discards whatever was typed before this call. The Exit handlers that follow are called
        // by hand because setText moves no focus.
        f.FormActivate();
        f.EdNumero->setText(QString::fromLatin1(numero));
        f.EdNumeroExit();
        f.ChkPrimeroAlDia->setChecked(primeroAlDia);
        f.EdCantidad->setText(QString::fromLatin1(cantidad));
        f.EdCantidadExit();
        f.EdFactor->setText(QString::fromLatin1(factor));
        f.EdFactorExit();
        // The day threshold must be in place before the Enter handler runs, since that handler
        // does the split and reads the fields as they stand.
        f.EdAplicar->setText(QString::fromLatin1(aplicar));
        f.EdAplicarEnter();
    }
};

TEST_F(DoctosPago, CienMilEnTresDocumentosDesdeEl501)
{
    TFDoctosPago f(nullptr);
    Divide(f, "501", "3");
    EXPECT_EQ(f.StPagado->text(), "100.000");
    EXPECT_TRUE(f.BitAceptar->isEnabled());
    const QList<Doc> d = Documentos(f.TblDocTmp);
    ASSERT_EQ(d.size(), 3);
    const char* numeros[] = {"00000501", "00000502", "00000503"};
    // 100000 / 3 gives 33333 with 1 left over. The last document takes the remainder: 100000 - 2 x
    // 33333 = 33334, so the sum stays exact.
    const char* montos[] = {"33.333", "33.333", "33.334"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(d[i].numero, numeros[i]);
        EXPECT_EQ(d[i].monto, montos[i]);
        // Documents fall due 30, 60 and 90 days from today: 09/04, 09/05 and 08/06/2025.
        EXPECT_EQ(d[i].vence, kHoy.addDays(30 * (i + 1)));
        EXPECT_EQ(d[i].pagado, "0");
    }
    TTable& t = f.TblDocTmp;
    t.First();
    EXPECT_EQ(t.FieldByName("ClienProv").AsString(), "CLI");
    EXPECT_EQ(t.FieldByName("Nombre").AsString(), "CLIENTE CHEQUES");
    EXPECT_EQ(t.FieldByName("TipoDoc").AsString(), "02");
    // SaldoFavor carries the same amount as Monto but without the thousands point.
    EXPECT_EQ(t.FieldByName("SaldoFavor").AsString(), "33333");
    EXPECT_EQ(t.FieldByName("FecEmi").AsDate(), kHoy);

    // The rows add up to the amount to pay, so accepting answers "Si" and shows no message.
    f.BitAceptarClick();
    EXPECT_EQ(Parametro4, "Si");
    EXPECT_TRUE(Mensajes::TextosMostrados().isEmpty());
}

TEST_F(DoctosPago, PrimeroAlDiaSePagaHoyYVenceElPrimerVencimiento)
{
    TFDoctosPago f(nullptr);
    f.FormActivate();
    f.EdVencimiento->setText(QStringLiteral("15/03/2025"));
    Divide(f, "10", "3", true);
    // Divide re-activates the dialog: the first due date is today again.
    const QList<Doc> d = Documentos(f.TblDocTmp);
    ASSERT_EQ(d.size(), 3);
    // With the first document up to date, its whole amount counts as paid today and the series
    // starts at day 0, giving 0, 30 and 60 days instead of 30, 60 and 90.
    EXPECT_EQ(d[0].pagado, "33333");
    EXPECT_EQ(d[0].vence, kHoy);
    EXPECT_EQ(d[1].vence, kHoy.addDays(30));
    EXPECT_EQ(d[2].vence, kHoy.addDays(60));
    EXPECT_EQ(d[1].pagado, "0");
    f.TblDocTmp.First();
    EXPECT_EQ(f.TblDocTmp.FieldByName("FecPago").AsDate(), kHoy);
}

TEST_F(DoctosPago, ElInteresDiarioSeAplicaDesdeLosDiasIndicados)
{
    TFDoctosPago f(nullptr);
    // The factor is a daily percentage written with a decimal comma, and interest is rounded to a
    // whole amount. A threshold of 0 charges every document.
    Divide(f, "1", "3", false, "0,1", "0");
    QList<Doc> d = Documentos(f.TblDocTmp);
    ASSERT_EQ(d.size(), 3);
    EXPECT_EQ(d[0].interes, "1.000");   // 33333 x 30 days x 0.1 % = 999.99
    EXPECT_EQ(d[1].interes, "2.000");   // 33333 x 60 x 0.1 % = 1999.98
    EXPECT_EQ(d[2].interes, "3.000");   // 33334 x 90 x 0.1 % = 3000.06

    // With a threshold of 45 the document due in 30 days pays nothing, while the one due in 60 is
    // charged for all 60 days, not just the 15 beyond the threshold.
    Divide(f, "1", "3", false, "0,1", "45");
    d = Documentos(f.TblDocTmp);
    EXPECT_EQ(d[0].interes, "0");
    EXPECT_EQ(d[1].interes, "2.000");
}

TEST_F(DoctosPago, ModificaCambiaUnDocumentoYLaSumaDebeCuadrar)
{
    TFDoctosPago f(nullptr);
    Divide(f, "501", "3");
    f.TblDocTmp.First();
    f.TblDocTmp.Next();   // 00000502
    // The script must be registered before BitModificaClick, which opens the dialog. It sees the
    // amount as plain digits, although the table stores it with points.
    Formas::Guion<TFModDoctos>([](TFModDoctos& m) {
        EXPECT_EQ(m.EdNumero->text(), "00000502");
        EXPECT_EQ(m.EdMonto->text(), "33333");
        m.EdNumero->setText(QStringLiteral("777"));
        m.EdMonto->setText(QStringLiteral("40000"));
        m.BitAceptarClick();
    });
    // The edit dialog receives its document through Parametro1 to Parametro3, so the marker proves
    // that the splitter restores what its own caller had there.
    Parametro1 = QStringLiteral("del llamador");
    f.BitModificaClick();
    EXPECT_EQ(Parametro1, "del llamador");   // the slots are given back
    QList<Doc> d = Documentos(f.TblDocTmp);
    ASSERT_EQ(d.size(), 3);
    EXPECT_EQ(d[1].numero, "00000777");
    EXPECT_EQ(d[1].monto, "40.000");

    // The sum is now 33333 + 40000 + 33334 = 106667 against 100000, so accepting is refused with a
    // message.
    f.BitAceptarClick();
    EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{"Sumatoria de documentos no cuadra con el valor a Pagar. . ."});
    EXPECT_NE(f.result(), QDialog::Accepted);   // still open
}

TEST_F(DoctosPago, UnNumeroRepetidoSeRechazaYLaFilaConservaElSuyo)
{
    TFDoctosPago f(nullptr);
    Divide(f, "501", "3");
    f.TblDocTmp.Last();   // 00000503
    Formas::Guion<TFModDoctos>([](TFModDoctos& m) {
        // The typed 501 is padded to eight digits, so it collides with the first row. The refusal
        // drops the whole edit, leaving both number and amount of the third row as they were.
        m.EdNumero->setText(QStringLiteral("501"));
        m.BitAceptarClick();
    });
    f.BitModificaClick();
    ASSERT_EQ(Mensajes::TextosMostrados().size(), 1);
    EXPECT_TRUE(Mensajes::TextosMostrados()[0].contains("00000501"));
    const QList<Doc> d = Documentos(f.TblDocTmp);
    ASSERT_EQ(d.size(), 3);
    EXPECT_EQ(d[0].numero, "00000501");
    EXPECT_EQ(d[2].numero, "00000503");
    EXPECT_EQ(d[2].monto, "33.334");
}

TEST_F(DoctosPago, CodigosYNumerosRechazados)
{
    TFDoctosPago f(nullptr);
    f.FormActivate();
    // Activation proposes code 02. Accept stays disabled because there are no rows yet.
    EXPECT_EQ(f.sDocPago, "02");
    EXPECT_FALSE(f.BitAceptar->isEnabled());
    EXPECT_FALSE(f.EdDias->isEnabled());
    f.EdDocPago->setText(QStringLiteral("99"));
    EXPECT_FALSE(f.EdDocPagoExit());
    f.EdNumero->setText(QStringLiteral("0"));
    EXPECT_FALSE(f.EdNumeroExit());
    // An empty document code stops the split at its start, which is why the table is still empty
    // afterwards.
    f.EdDocPago->clear();
    f.EdAplicarEnter();
    EXPECT_EQ(Mensajes::TextosMostrados(),
              (QStringList{"Codigo de Documento de pago, no encontrado en archivo de Documentos. . .",
                           "Debe ingresar numero de documento.",
                           "Debe seleccionar documento de pago, para activar esta opcion. . ."}));
    EXPECT_TRUE(f.TblDocTmp.IsEmpty());

    Mensajes::LimpiaGuion();
    f.EdDocPago->setText(QStringLiteral("03"));
    EXPECT_TRUE(f.EdDocPagoExit());
    EXPECT_EQ(f.StNomDocPago->text(), "Tarjeta/Credito");
    // A quantity of 0 is corrected to 1. The days field opens for that single document and closes
    // again once it is marked as up to date, as it then falls due today.
    f.EdCantidad->setText(QStringLiteral("0"));
    f.EdCantidadExit();
    EXPECT_EQ(f.EdCantidad->text(), "1");
    EXPECT_TRUE(f.EdDias->isEnabled());
    f.ChkPrimeroAlDia->setChecked(true);
    EXPECT_FALSE(f.EdDias->isEnabled());
}

TEST_F(DoctosPago, ElCreditoDelClienteDebeCubrirElMontoSoloParaClientes)
{
    // Seeding the same customer again lowers the limit to 50.000, under the 100.000 to split, so
    // no rows are made and the answer is "No".
    Parte("Clientes", "12345678", "", "CLIENTE CHEQUES", {{"LimiteCred", 50000.0}});
    TFDoctosPago f(nullptr);
    Divide(f, "1", "2");
    EXPECT_TRUE(f.TblDocTmp.IsEmpty());
    EXPECT_EQ(Parametro4, "No");
    EXPECT_FALSE(f.BitAceptar->isEnabled());

    // Supplier documents: no credit check.
    TipoCtaCte = QStringLiteral("PRO");
    Parametro13 = QStringLiteral("Compras");
    Parte("Proveedor", "12345678", "", "PROVEEDOR CHEQUES");
    // The same form is reused: Divide activates it again, and that is when the supplier settings
    // changed above take effect.
    Divide(f, "1", "2");
    ASSERT_EQ(f.TblDocTmp.RecordCount(), 2);
    f.TblDocTmp.First();
    EXPECT_EQ(f.TblDocTmp.FieldByName("ClienProv").AsString(), "PRO");
    EXPECT_EQ(f.TblDocTmp.FieldByName("Nombre").AsString(), "PROVEEDOR CHEQUES");
}

TEST_F(DoctosPago, AbandonarDiceNoYLaTablaDeDeliveryNoSeConfunde)
{
    // The delivery screen's table of the same name, in its own layout.
    GeneraTabla("TblDocTmp", "Codigo;CodAux;Secuencia", "Codigo     :C:15:0:CodAux     :C:10:0:Secuencia  :N:00:0:",
                {}, {}, {}, PathTemporal, "DB");
    GeneraCtaCte = QStringLiteral("GeneraCtaCte");
    {
        TFDoctosPago f(nullptr);
        Divide(f, "501", "2");
        EXPECT_EQ(f.TblDocTmp.RecordCount(), 2);
        f.BitAbandonaClick();
        EXPECT_EQ(Parametro4, "No");
    }
    EXPECT_EQ(GeneraCtaCte, "No");
    // The rows stay for whoever reads them next.
    TTable t;
    // Opening the table when it already has the right layout keeps its rows, so abandoning the
    // dialog does not lose them.
    AbreTblDocTmp(t);
    EXPECT_EQ(t.RecordCount(), 2);
}

TEST_F(DoctosPago, ModDoctosDevuelveElNumeroConCerosYRechazaElCero)
{
    // The three slots are both input and output: number, due date and amount.
    Parametro1 = QStringLiteral("00000005");
    Parametro2 = QStringLiteral("01/04/2025");
    Parametro3 = QStringLiteral("1500");
    TFModDoctos m(nullptr);
    m.FormActivate();
    m.EdNumero->setText(QStringLiteral("0"));
    EXPECT_FALSE(m.EdNumeroExit());
    EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{"Debe ingresar numero de documento."});
    // Accepting checks the number again, so a zero cannot slip through when the Exit handler's
    // refusal is ignored.
    m.BitAceptarClick();
    EXPECT_EQ(Parametro1, "00000005");   // refused: nothing handed back
    m.EdNumero->setText(QStringLiteral("123"));
    // Short dates are read day first and come back in full, while the amount loses its thousands
    // point.
    m.EdVencimiento->setText(QStringLiteral("2/5/25"));
    m.EdMonto->setText(QStringLiteral("2.500"));
    m.BitAceptarClick();
    EXPECT_EQ(Parametro1, "00000123");
    EXPECT_EQ(Parametro2, "02/05/2025");
    EXPECT_EQ(Parametro3, "2500");

    Parametro1 = QStringLiteral("00000009");
    TFModDoctos n(nullptr);
    n.FormActivate();
    n.EdNumero->setText(QStringLiteral("44"));
    n.BitAbandonaClick();
    EXPECT_EQ(Parametro1, "00000009");
}

TEST_F(DoctosPago, CambioEstadoMuestraElDocumentoYDevuelveLosCodigos)
{
    Fila("Estados", "Codigo", {"003"}, {{"Codigo", "003"}, {"Nombre", "PAGADO"}});
    Fila("Ubicacion", "Codigo", {"001"}, {{"Codigo", "001"}, {"Nombre", "CAJA FUERTE"}});
    TTable t;
    AbreTblDocTmp(t);
    t.Insert();
    t.FieldByName("DocIni") = "00000042";
    // TDoc below has no type column, so the "02" that the dialog shows cannot come from it.
    t.FieldByName("TipoDoc") = "02";
    t.FieldByName("Monto") = "1.234.567";
    t.FieldByName("FecEmi") = QDate(2025, 3, 1);
    t.FieldByName("FecVct") = QDate(2025, 4, 1);
    t.Post();
    // The account screens' work table carries the state and location.
    GeneraTabla("TDoc", "DocIni", "DocIni     :C:08:0:Monto      :C:15:0:FecEmi     :C:10:0:FecVct     :C:10:0:"
                "Estado     :C:03:0:UbiFis     :C:03:0:", {}, {}, {}, PathTemporal, "DB");
    TTable w;
    AbreTabla(&w, "TDoc", PathTemporal, 0);
    w.Insert();
    w.FieldByName("DocIni") = "00000042";
    w.FieldByName("Monto") = "1234567";
    w.FieldByName("FecEmi") = "01/03/2025";
    w.FieldByName("FecVct") = "01/04/2025";
    w.FieldByName("Estado") = "001";
    w.FieldByName("UbiFis") = "001";
    w.Post();
    w.First();
    // The dialog reads the current row through this pointer, so the table must be on its row and
    // outlive both dialogs.
    TablaActual = &w;
    Parametro10 = QStringLiteral("02");
    Parametro14.clear();
    Parametro15.clear();
    {
        TFCambioEstado c(nullptr);
        c.FormActivate();
        EXPECT_EQ(c.StTipoDoc->text(), "02");
        EXPECT_EQ(c.StMonto->text(), "1.234.567");
        EXPECT_EQ(c.StNumero->text(), "00000042");
        EXPECT_EQ(c.StFecVct->text(), "01/04/2025");
        EXPECT_EQ(c.StEstadoActual->text(), "");   // no row "001" in Estados
        EXPECT_EQ(c.StUbicacionActual->text(), "CAJA FUERTE");
        c.EdEstado->setText(QStringLiteral("003"));
        c.EdEstadoExit();
        EXPECT_EQ(c.StNomEstado->text(), "PAGADO");
        // Location 009 is not on file and its Exit handler is not called; accepting hands the code
        // back as typed.
        c.EdUbicacion->setText(QStringLiteral("009"));
        c.BitAceptarClick();
    }
    EXPECT_EQ(Parametro14, "003");
    EXPECT_EQ(Parametro15, "009");
    {
        TFCambioEstado c(nullptr);
        c.FormActivate();
        c.EdEstado->setText(QStringLiteral("002"));
        c.BitAbandonaClick();
    }
    // Abandoning blanks both slots, even though the first dialog had left 003 and 009 in them.
    EXPECT_EQ(Parametro14, "");
    EXPECT_EQ(Parametro15, "");
}

}  // namespace
