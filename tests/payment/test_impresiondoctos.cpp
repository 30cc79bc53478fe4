/*
 * Checks printed sales documents byte by byte, and the forms that list, review and reprint them.
 * The fixtures store a document, its lines and a layout, then put the document's key in the global
 * parameters that the printing functions and forms read. Printer ports are plain file paths here,
 * so a test reads back what was printed, and a missing file proves that nothing was. Because the
 * parameters are shared, a form's inputs have to be set before its activation, and some clicks
 * leave their result in the same globals.
 */
#include "core/comandos.h"
#include "core/globales.h"
#include "payment/comandospago.h"
#include "payment/impresiondoctos.h"
#include "payment/tfhelpdocvta.h"
#include "payment/tfreimpdoc.h"
#include "payment/tfrevdocvta.h"
#include "platform/modelotabla.h"
#include "prueba_documentos.h"
#include "../core/prueba_impresion.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <memory>

namespace {

// Invoice 00000050 of a customer with a 30-character name, dated 07/03/2024,
// total 119.000, with three lines.
class ImpresionDocumentos : public PruebaDocumentos {
protected:
    void SetUp() override
    {
        PruebaDocumentos::SetUp();
        Cliente(QStringLiteral("11111111"), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ1234"));
        Documento(QStringLiteral("FAC"), QStringLiteral("11111111"), QStringLiteral("00000050"),
                  {{"Neto", 100000}, {"Iva", 19000}, {"Total", 119000}, {"TotalOp", 100000}});
        LineaDoc("FAC", "11111111", "00000050", 1, "ART001", "CARNE DE VACUNO", 2, 5000);
        LineaDoc("FAC", "11111111", "00000050", 2, "ART002", "PAPAS", 1, 1500);
        LineaDoc("FAC", "11111111", "00000050", 3, "100001", "BEBIDA LATA 350CC", 3, 1000);
        // An entry holds a group, a field number, a row, a column and a length. CM 2 therefore
        // puts the customer name at row 5, column 10, cut to 10 characters. Some DM entries carry
        // a setting in the row position instead: DM 1 is the first detail row, DM 9 the number of
        // lines that fit, and DM 10 the lines fed at the end, where 0 gives a form feed.
        Formato(QStringLiteral("FAC"), {{"CM", 2, 5, 10, 10}, {"CM", 12, 6, 10, 0},
                                        {"DM", 1, 20, 0, 0}, {"DM", 2, 0, 1, 0}, {"DM", 3, 0, 8, 20},
                                        {"DM", 4, 0, 29, 0}, {"DM", 8, 0, 34, 0}, {"DM", 9, 5, 0, 0},
                                        {"DM", 10, 0, 0, 0}, {"PM", 6, 30, 34, 0}});
        Fila(QStringLiteral("PGenerales"), {}, {{"TipoLetra", "1"}});
        Parametro1 = QStringLiteral("FAC");
        Parametro2 = QStringLiteral("11111111");
        // The auxiliary code is part of a document's key, together with type, customer and number,
        // so a leftover value would point at another document.
        CodAuxActual.clear();
        Parametro3 = QStringLiteral("00000050");
    }

    // Rows count from 0 and columns from 1: reaching row 5, column 10 takes five line ends and
    // nine blanks.
    static QByteArray Fin(int n) { return QByteArray("\r\n").repeated(n); }
    static QByteArray Esp(int n) { return QByteArray(n, ' '); }
};

TEST_F(ImpresionDocumentos, LaFacturaSeImprimePorFilaYColumnaByteAByte)
{
    ASSERT_TRUE(ImprimeDoctoFormato(ModoDoctoNormal, QStringLiteral("Si")));
    // This opening sequence goes with TipoLetra "1"; the tests with "0" expect a different one.
    QByteArray e = "\x1b\x0f";
    // The name cut to its Largo of 10, the date as day, month name and year.
    e += Fin(5) + Esp(9) + "ABCDEFGHIJ";
    e += Fin(1) + Esp(9) + "07" + Esp(8) + "Marzo" + Esp(8) + "2024";
    // The three lines at rows 20, 21 and 22.
    e += Fin(14) + "ART001" + " " + "CARNE DE VACUNO     " + " " + "   2" + " " + "    10.000";
    e += Fin(1) + "ART002" + " " + "PAPAS               " + " " + "   1" + " " + "     1.500";
    e += Fin(1) + "100001" + " " + "BEBIDA LATA 350CC   " + " " + "   3" + " " + "     3.000";
    // The total, the blank below it and the form feed.
    e += Fin(8) + Esp(33) + "   119.000";
    e += Fin(1) + Esp(33) + " ";
    e += "\x0c" "\x1b\x12";
    EXPECT_EQ(Hex(Archivo(ImpFacPto)), Hex(e));
    EXPECT_TRUE(Mensajes::TextosMostrados().isEmpty());
}

// A reprinted invoice names the payment condition it was issued with, not
// the one the last invoice left.
TEST_F(ImpresionDocumentos, LaFacturaReimpresaDiceSuPropiaCondicionDePago)
{
    Fila(QStringLiteral("FPagos"), {QStringLiteral("Codigo"), {"30D"}}, {{"Codigo", "30D"}, {"Nombre", "30 DIAS"}});
    Fila(QStringLiteral("FPagos"), {QStringLiteral("Codigo"), {"CONTADO"}},
         {{"Codigo", "CONTADO"}, {"Nombre", "AL CONTADO"}});
    Formato(QStringLiteral("FAC"), {{"CM", 11, 2, 1, 0}});
    // With "30D" stored, that condition's name is printed although the global says CONTADO. With
    // nothing stored, the global is the fallback. Printing must leave the global as it was in both
    // cases, since the current sale still uses it.
    for (const char* guardada : {"30D", ""}) {
        SCOPED_TRACE(guardada);
        Documento("FAC", "11111111", "00000050", {{"CondPago", QString::fromLatin1(guardada)}});
        CondicionVenta = QStringLiteral("CONTADO");
        ASSERT_TRUE(ImprimeDoctoFormato(ModoDoctoNormal, QStringLiteral("Si")));
        const QByteArray nombre = *guardada ? QByteArray("30 DIAS") : QByteArray("AL CONTADO");
        // The layout has no DM 10 entry, so the output ends without a form feed.
        EXPECT_EQ(Hex(Archivo(ImpFacPto)), Hex(QByteArray("\x1b\x0f") + Fin(2) + nombre + "\x1b\x12"));
        EXPECT_EQ(CondicionVenta, QStringLiteral("CONTADO"));
    }
}

TEST_F(ImpresionDocumentos, LineasDespuesDelTotalYDescuentoEnVezDelSaltoDePagina)
{
    Fila(QStringLiteral("PGenerales"), {}, {{"TipoLetra", "0"}});
    Documento("FAC", "11111111", "00000050", {{"Descto", 2000}});
    // No DM 9 is given, so the total at row 6 leaves rows 2 to 5 for the three lines. DM 10 is 3,
    // which replaces the form feed with three fed lines.
    Formato(QStringLiteral("FAC"), {{"DM", 1, 2, 0, 0}, {"DM", 10, 3, 0, 0}, {"PM", 2, 6, 1, 0}});
    for (const char* campo2 : {"0", "1"}) {
        SCOPED_TRACE(campo2);
        Campo2 = QLatin1String(campo2);
        // Campo2 decides how Descto is read. With "0" it is an amount, 2.000. With "1" it is a
        // percentage: 10% of 20.000 also gives 2.000, so the two runs differ just in the "10% "
        // prefix.
        if (Campo2 == u"1")
            Documento("FAC", "11111111", "00000050", {{"Descto", 10}, {"TotalOp", 20000}, {"Neto", 18000}});
        ASSERT_TRUE(ImprimeDoctoFormato(ModoDoctoNormal, QStringLiteral("Si")));
        const QByteArray descuento = Campo2 == u"1" ? QByteArray("10% Descto.:      2.000") : QByteArray("Descto.:      2.000");
        // Lines are printed at rows 2 to 4 (no columns: nothing), the
        // discount at row 6, a blank below it and three lines of two blanks.
        QByteArray e = "\x1b\x12" + Fin(6) + descuento + Fin(1) + " " + Fin(1) + "  " + Fin(1) + "  " + Fin(1) + "  " +
                       "\x1b\x12";
        EXPECT_EQ(Hex(Archivo(ImpFacPto)), Hex(e));
    }
}

TEST_F(ImpresionDocumentos, UnDocumentoQueNoCabeEnElFormularioSeRechazaSinImprimir)
{
    // DM 9 declares room for two lines and the invoice has three. The check has to come before any
    // output, because the test requires that the printer file does not even exist.
    Formato(QStringLiteral("FAC"), {{"DM", 1, 20, 0, 0}, {"DM", 2, 0, 1, 0}, {"DM", 9, 2, 0, 0},
                                    {"PM", 6, 30, 34, 0}});
    EXPECT_FALSE(ImprimeDoctoFormato(ModoDoctoNormal, QStringLiteral("Si")));
    EXPECT_FALSE(QFile::exists(ImpFacPto));
    ASSERT_EQ(Mensajes::TextosMostrados().size(), 1);
    EXPECT_TRUE(Mensajes::TextosMostrados()[0].contains("tiene 3 lineas de detalle")) << Mensajes::TextosMostrados()[0].toStdString();

    // Without the declared count, the totals rows bound the lines: rows 20
    // to 21 before a total at row 22.
    Mensajes::LimpiaGuion();
    // 22 - 20 leaves two rows, one short of the three lines.
    Formato(QStringLiteral("FAC"), {{"DM", 1, 20, 0, 0}, {"DM", 2, 0, 1, 0}, {"PM", 6, 22, 34, 0}});
    EXPECT_FALSE(ImprimeDoctoFormato(ModoDoctoNormal, QStringLiteral("Si")));
    EXPECT_EQ(Mensajes::TextosMostrados().size(), 1);
    EXPECT_FALSE(QFile::exists(ImpFacPto));

    // A document that is not on file prints nothing and says nothing.
    Mensajes::LimpiaGuion();
    Parametro3 = QStringLiteral("00000099");
    EXPECT_FALSE(ImprimeDoctoFormato(ModoDoctoNormal, QStringLiteral("Si")));
    EXPECT_TRUE(Mensajes::TextosMostrados().isEmpty());
    EXPECT_FALSE(QFile::exists(ImpFacPto));
}

// A receipt of a 2 x 8.000 line and a 1 x 1.500 line; the "BOL" layout puts
// it two lines down, 8 lines long, with two lines fed after it.
class BoletaTexto : public PruebaDocumentos {
protected:
    void SetUp() override
    {
        PruebaDocumentos::SetUp();
        // The stored total matches the lines: 2 x 8.000 + 1.500 = 17.500.
        Documento("BOL", {}, "00000123", {{"Total", 17500}, {"Neto", 17500}});
        LineaDoc("BOL", {}, "00000123", 1, "400001", "LOMO A LO POBRE", 2, 8000);
        LineaDoc("BOL", {}, "00000123", 2, "100001", "BEBIDA", 1, 1500);
        Formato(QStringLiteral("BOL"), {{"DM", 1, 2, 0, 0}, {"DM", 9, 8, 0, 0}, {"DM", 10, 2, 0, 0}});
        Parametro1 = QStringLiteral("BOL");
        Parametro2.clear();
        CodAuxActual.clear();
        Parametro3 = QStringLiteral("00000123");
    }
};

TEST_F(BoletaTexto, LaBoletaSaleComoTextoEnLaImpresoraDeVales)
{
    ASSERT_TRUE(ImprimeBoletaTexto());
    TicketEsperado e;
    e.P("\x1bp000").P("\x1b\x0f").L(" ").L(" ").L(" ");
    e.L("Fecha: 08/03/2024/Numero: 00000123").L("").L("Mesa : 05");
    const auto S = [](int n) { return QString(n, u' '); };
    // A quantity above one takes two text lines: the name first, then quantity, unit price and
    // amount. A single unit fits on one line with its name and amount. Both amounts end at column
    // 40: 4 + 4 + 10 + 12 + 10 for the first item, 5 + 24 + 3 + 8 for the second.
    e.L(S(5) + "LOMO A LO POBRE" + S(12));
    e.L("   2" + QString("  X ") + "     8.000" + S(12) + "    16.000");
    e.L("   1 " + QString("BEBIDA") + S(18) + S(3) + "   1.500");
    e.L("  ").L("Total......$:     17.500.-");
    e.P("\x1b\x12");
    // The two items used three text lines, which leaves 5 of the 8; DM 10 adds the other 2.
    for (int i = 0; i < 5 + 2; ++i)   // up to 8 + 2 lines from the first line, then the feed
        e.L("  ");
    EXPECT_EQ(Hex(Archivo(ImpValPto)), Hex(e.Bytes()));
}

TEST_F(BoletaTexto, UnaLineaApartadaDejaSoloElTotalDeLasDemas)
{
    // The final "1" sets this line apart. The total must stay at 17.500, not rise to 21.500 with
    // the courtesy item nor drop to 17.000 with the stored discount of 500.
    LineaDoc("BOL", {}, "00000123", 3, "PLA009", "CORTESIA", 1, 4000, "1");
    Fila(QStringLiteral("Facturas"), {QStringLiteral("TipoDoc;Rut;CodAux;Numero"), {"BOL", "", "", "00000123"}},
         {{"Descto", 500}});
    ASSERT_TRUE(ImprimeBoletaTexto());
    const QString texto = QString::fromLatin1(Archivo(ImpValPto));
    EXPECT_FALSE(texto.contains("CORTESIA"));
    EXPECT_FALSE(texto.contains("Sub-total"));
    EXPECT_TRUE(texto.contains("Total......$:     17.500.-\r\n"));
}

TEST_F(BoletaTexto, LaReimpresionNormalizaElNumeroYEligeLaImpresoraPorBolxDefecto)
{
    Documento("BOL", {}, "00000042", {{"Total", 3000}});
    LineaDoc("BOL", {}, "00000042", 1, "100001", "BEBIDA", 2, 1500);
    TFReimpDoc f(nullptr);
    f.FormActivate();
    f.EdVale->setText(QStringLiteral("42"));
    // Leaving the box pads the number to eight digits, the form in which documents are stored;
    // "42" as typed would not match the key.
    f.EdValeExit();
    EXPECT_EQ(f.EdVale->text(), "00000042");

    // Any other default: the running-text receipt on the ticket printer.
    f.BitBtn1Click();
    EXPECT_EQ(Parametro3, "00000042");
    EXPECT_EQ(Parametro1, "BOL");
    EXPECT_TRUE(QString::fromLatin1(Archivo(ImpValPto)).contains("Numero: 00000042"));
    EXPECT_FALSE(QFile::exists(ImpBolPto));

    // "BES": the special receipt layout, on the receipt printer.
    QFile::remove(ImpValPto);
    BolxDefecto = QStringLiteral("BES");
    Formato(QStringLiteral("BES"), {{"CM", 8, 2, 30, 0}, {"DM", 1, 4, 0, 0}, {"DM", 3, 0, 1, 10}});
    f.BitBtn1Click();
    // The document is still a BOL; just the layout comes from "BES". The number starts at row 2,
    // column 30, and the item at row 4 is padded to its length of 10.
    EXPECT_EQ(Hex(Archivo(ImpBolPto)), Hex(QByteArray("\x1b\x12" "\r\n\r\n") + QByteArray(29, ' ') +
                                           "00000042" "\r\n\r\n" "BEBIDA    " "\x1b\x12"));
    EXPECT_FALSE(QFile::exists(ImpValPto));
}

TEST_F(ImpresionDocumentos, LaListaDeDocumentosVaDelMayorAlMenorNumero)
{
    Documento("FAC", "11111111", "00000010", {{"Total", 5000}});
    Documento("FAC", "11111111", "00000011", {{"Total", 1234567}});
    // A supplier document of the same type, which the customer list must leave out. With the
    // receipt excluded by its type, three invoices remain.
    Documento("FAC", "22222222", "00000012", {}, QStringLiteral("PRO"));
    Documento("BOL", {}, "00000007", {{"Total", 990}});
    Parametro10 = QStringLiteral("CLI");
    Parametro1 = QStringLiteral("FAC");
    {
        TFHelpDocVta lista(nullptr);
        lista.FormActivate();
        ASSERT_EQ(lista.Modelo->rowCount(), 3);
        const auto celda = [&](int fila, int col) { return lista.Modelo->data(lista.Modelo->index(fila, col)).toString(); };
        EXPECT_EQ(celda(0, 1), "00000050");
        EXPECT_EQ(celda(1, 1), "00000011");
        EXPECT_EQ(celda(2, 1), "00000010");
        EXPECT_EQ(celda(1, 5), "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234");
        EXPECT_EQ(celda(1, 6), " 1.234.567");
        EXPECT_EQ(celda(1, 2), "07/03/2024");
        // Accepting the selected row hands back its number and customer through Parametro11 and
        // Parametro12.
        lista.DBGrid1->setCurrentIndex(lista.Modelo->index(1, 0));
        lista.BitBtn1Click();
        EXPECT_EQ(Parametro11, "00000011");
        EXPECT_EQ(Parametro12, "11111111");
    }
    Parametro1 = QStringLiteral("BOL");
    TFHelpDocVta boletas(nullptr);
    boletas.FormActivate();
    ASSERT_EQ(boletas.Modelo->rowCount(), 1);
    // A receipt has no customer, yet it must still be listed, with an empty name.
    EXPECT_EQ(boletas.Modelo->data(boletas.Modelo->index(0, 5)).toString(), "");
}

TEST_F(ImpresionDocumentos, LaRevisionBuscaPorNumeroYMuestraSoloLasLineasDelDocumento)
{
    // Another customer's invoice with the same number and its own line.
    Cliente(QStringLiteral("33333333"), QStringLiteral("OTRO"));
    Documento("FAC", "33333333", "00000025", {{"Total", 700}}, QStringLiteral("PRO"));
    Documento("FAC", "11111111", "00000025", {{"Total", 4000}, {"Estado", "A"}, {"Vendedor", "4"}});
    LineaDoc("FAC", "11111111", "00000025", 1, "ART003", "TOMATE", 2, 2000);
    // This line shares type and number with the invoice under review, so a lookup that ignored the
    // customer would show two rows.
    LineaDoc("FAC", "33333333", "00000025", 1, "ART009", "AJENO", 1, 700);
    Parametro10 = QStringLiteral("CLI");
    ModoLlamada = QStringLiteral("Menu");
    TFRevDocVta f(nullptr);
    f.FormActivate();
    EXPECT_EQ(f.windowTitle(), "Revisar documentos de venta");
    EXPECT_FALSE(f.BitImprime->isEnabled());

    f.Edt_Numero->setText(QStringLiteral("99"));
    // The search runs in this handler. A failed one must leave printing disabled, as there is no
    // document to print.
    f.Edt_NumeroEnter();
    EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{"Numero de documento no encontrado. Verifique."});
    EXPECT_FALSE(f.BitImprime->isEnabled());

    f.Edt_Numero->setText(QStringLiteral("25"));
    f.Edt_NumeroEnter();
    EXPECT_EQ(f.Edt_Numero->text(), "00000025");
    EXPECT_TRUE(f.BitImprime->isEnabled());
    // The form is not shown, so isVisible would be false whatever the state; isHidden reports the
    // label's own setting.
    EXPECT_FALSE(f.StAnulado->isHidden());
    EXPECT_EQ(f.StAnulado->text(), "** Documento Anulado **");
    EXPECT_EQ(f.StTotal->text(), "4.000");
    EXPECT_EQ(f.StParte->text(), "11111111  ABCDEFGHIJKLMNOPQRSTUVWXYZ1234");
    EXPECT_EQ(f.StVendedor->text(), "4  GARZON UNO");
    ASSERT_EQ(f.Modelo->rowCount(), 1);
    EXPECT_EQ(f.Modelo->data(f.Modelo->index(0, 1)).toString(), "TOMATE");
    EXPECT_EQ(f.Modelo->data(f.Modelo->index(0, 4)).toString(), "4.000");

    // The purchase review finds the supplier's document of that number.
    Parametro10 = QStringLiteral("PRO");
    TFRevDocVta compras(nullptr);
    compras.FormActivate();
    compras.Edt_Numero->setText(QStringLiteral("25"));
    compras.Edt_NumeroEnter();
    // Parametro10 alone separates the two documents numbered 25: 700 is the supplier's total,
    // 4.000 the customer's.
    EXPECT_EQ(compras.StTotal->text(), "700");
    EXPECT_TRUE(compras.StAnulado->isHidden());
}

TEST_F(ImpresionDocumentos, DesdeCuentasCorrientesLaRevisionAbreElDocumentoBloqueadoEImprimeConfirmado)
{
    Parametro10 = QStringLiteral("CLI");
    ModoLlamada = QStringLiteral("CCorrientes");
    // Called from current accounts, the form takes number and type from these parameters and loads
    // the document on activation, with the search controls locked.
    Parametro5 = QStringLiteral("00000050");
    Parametro9 = QStringLiteral("FAC");
    TFRevDocVta f(nullptr);
    f.FormActivate();
    EXPECT_FALSE(f.Edt_Numero->isEnabled());
    EXPECT_FALSE(f.RbB->isEnabled());
    EXPECT_EQ(f.Modelo->rowCount(), 3);
    EXPECT_EQ(TipoDocVenta, "Factura");

    // The answer is queued before the click because the confirmation is asked inside it. Anything
    // printed after a No would leave a file behind.
    Mensajes::EncolaRespuesta(Mensajes::No);
    f.BitImprimeClick();
    EXPECT_FALSE(QFile::exists(ImpFacPto));
    Mensajes::EncolaRespuesta(Mensajes::Ok);
    f.BitImprimeClick();
    EXPECT_TRUE(Mensajes::TextosMostrados().last().startsWith("** ATENCION **\n\rEste documento sera impreso"));
    EXPECT_TRUE(QString::fromLatin1(Archivo(ImpFacPto)).contains("CARNE DE VACUNO"));
    EXPECT_EQ(Parametro2, "11111111");
}

TEST_F(ImpresionDocumentos, LosComandosDelMenuQuedanRegistrados)
{
    RegistraComandosPago();
    for (const char* c : {"TFRevDocVta", "TFAnulaDoctos", "TFReimpDoc", "TFFacturaEventos", "TFHistoricoZ",
                          "TFHelpDocVta"}) {
        EXPECT_TRUE(Comandos::Existe(QLatin1String(c))) << c;
        // The registry is shared by the whole process, so the names checked here are taken out
        // again to keep them from reaching later tests.
        Comandos::Quita(QLatin1String(c));
    }
}

}  // namespace
