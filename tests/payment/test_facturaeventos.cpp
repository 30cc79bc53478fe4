/*
 * Drives the event invoice screen against the test database by calling its button and field-exit
 * handlers directly, with the customer dialog answered by a script. An amount goes from the form
 * to a stored header row, a printed file and the invoice counter, and the tests check it at those
 * ends. The counter and global settings prepared in SetUp are shared state: the screen reads them
 * on activation and changes them as it works, so the expected numbers depend on that starting
 * point.
 */
#include "../core/prueba_impresion.h"
#include "core/globales.h"
#include "payment/tfdatfactura.h"
#include "payment/tffacturaeventos.h"
#include "prueba_documentos.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// The invoice counter at 60; customer 11111111 on file; a "FAC" layout with
// the number, free text from row 10 and the totals.
class FacturaEventos : public PruebaDocumentos {
protected:
    void SetUp() override
    {
        PruebaDocumentos::SetUp();
        Fila(QStringLiteral("PGenerales"), {}, {{"Factura", 60}});
        Cliente(QStringLiteral("11111111"), QStringLiteral("EVENTOS LTDA"));
        Cliente(QStringLiteral("22222222"), QStringLiteral("OTRO"));
        // Rows count from 0 and columns from 1, as the bytes expected in the first test show:
        // column 10 puts nine blanks before the number, and column 40 puts thirty-nine before the
        // totals.
        Formato(QStringLiteral("FAC"), {{"CM", 8, 2, 10, 0}, {"DM", 1, 4, 0, 0}, {"DM", 3, 0, 5, 0},
                                        {"DM", 9, 16, 0, 0}, {"PM", 3, 21, 40, 0}, {"PM", 6, 22, 40, 0}});
        Parametro10 = QStringLiteral("CLI");
        // Starts at 1 so that the first test can see the open screen set it to 0 and closing give
        // it back.
        ManejaObs = QStringLiteral("1");
        Formas::Guion<TFDatFactura>([](TFDatFactura& d) { d.BitAceptarClick(); });
    }

    static void Cliente(const QString& codigo, const QString& nombre) { PruebaDocumentos::Cliente(codigo, nombre); }

    // setText does not run the exit handlers, so they are called by hand in the order a user would
    // leave the fields. The last one works out the VAT and total, so whatever affects them, such
    // as the exempt box, has to be set before this call.
    static void Llena(TFFacturaEventos& f, const QString& cliente, const QString& neto)
    {
        f.EdCodigo->setText(cliente);
        f.EdCodigoExit();
        f.EdDigitoExit();
        f.EdNeto->setText(neto);
        f.EdNetoExit();
    }
    // The customer is part of the key, so one number can exist under two customers. A missing row
    // comes back as "<no existe>", which is how the tests prove that nothing was saved.
    static QString Cabecera(const QString& rut, const QString& numero, const char* campo)
    {
        return Campo(QStringLiteral("Facturas"), QStringLiteral("TipoDoc;Rut;CodAux;Numero"), {"FAC", rut, "", numero},
                     QLatin1String(campo));
    }
};

TEST_F(FacturaEventos, ElIvaYElTotalSeCalculanYLaFacturaSeGrabaEImprime)
{
    {
        TFFacturaEventos f(nullptr);
        f.FormActivate();
        EXPECT_EQ(f.Edt_Numero->text(), "00000060");
        Llena(f, QStringLiteral("11111111"), QStringLiteral("100000"));
        EXPECT_EQ(f.EdDspCodigo->text(), "EVENTOS LTDA");
        // 100000 x 19 % = 19000, and the total is 119000. The screen shows thousands separators,
        // while the stored fields below hold plain digits.
        EXPECT_EQ(f.EdIva->text(), "19.000");
        EXPECT_EQ(f.EdTotal->text(), "119.000");
        f.Memo1->setPlainText(QStringLiteral("Cena aniversario\nMenu de 3 tiempos\nBar abierto"));
        f.BitImprimeClick();
        EXPECT_TRUE(f.BitImprime->isEnabled());
        EXPECT_EQ(ManejaObs, "0");
        f.reject();
    }
    EXPECT_EQ(ManejaObs, "1");   // given back when the screen closes
    EXPECT_EQ(Cabecera("11111111", "00000060", "Total"), "119000");
    EXPECT_EQ(Cabecera("11111111", "00000060", "Iva"), "19000");
    EXPECT_EQ(Cabecera("11111111", "00000060", "Descrip"), "DOCUMENTO MANUAL");
    // An empty sale condition: owed.
    EXPECT_EQ(Cabecera("11111111", "00000060", "Saldo"), "119000");
    EXPECT_EQ(Cabecera("11111111", "00000060", "Pagado"), "0");
    EXPECT_EQ(Parametro("Factura"), "61");
    // The free text is printed but creates no detail rows.
    EXPECT_EQ(Cuenta(QStringLiteral("DetFact"), QStringLiteral("TipoDoc;Rut;CodAux;Numero"),
                     {"FAC", "11111111", "", "00000060"}),
              0);
    // The three lines from row 4 at the description's column, the rest of
    // the sixteen rows blank, then the totals.
    QByteArray e = "\x1b\x12" "\r\n\r\n" + QByteArray(9, ' ') + "00000060";
    e += "\r\n\r\n    Cena aniversario\r\n    Menu de 3 tiempos\r\n    Bar abierto";
    // The third text line is on row 6, so fifteen line breaks lead to row 21 for the net; one more
    // reaches row 22 for the total.
    e += QByteArray("\r\n").repeated(15) + QByteArray(39, ' ') + "   100.000";
    e += "\r\n" + QByteArray(39, ' ') + "   119.000" + "\r\n" + QByteArray(39, ' ') + " " + "\x0c" "\x1b\x12";
    EXPECT_EQ(Hex(Archivo(ImpFacPto)), Hex(e));
}

TEST_F(FacturaEventos, UnaFacturaExentaNoLlevaIva)
{
    TFFacturaEventos f(nullptr);
    f.FormActivate();
    // setChecked does not emit clicked, so the handler is called explicitly, and before the amount
    // is entered.
    f.ChExcenta->setChecked(true);
    f.ChExcentaClick();
    EXPECT_FALSE(f.EdIva->isEnabled());
    Llena(f, QStringLiteral("11111111"), QStringLiteral("100000"));
    EXPECT_EQ(f.EdIva->text(), "0");
    EXPECT_EQ(f.EdTotal->text(), "100.000");
    f.BitImprimeClick();
    EXPECT_EQ(Cabecera("11111111", "00000060", "Exento"), "100000");
    EXPECT_EQ(Cabecera("11111111", "00000060", "Iva"), "0");
    EXPECT_EQ(Cabecera("11111111", "00000060", "Total"), "100000");
}

TEST_F(FacturaEventos, UnNumeroUsadoPorOtroClienteSeRechazaSinImprimir)
{
    // A lookup by the full key for customer 11111111 would miss this row, so the clash has to be
    // found by number across customers.
    Documento("FAC", "22222222", "00000060", {{"Total", 500}});
    TFFacturaEventos f(nullptr);
    f.FormActivate();
    Llena(f, QStringLiteral("11111111"), QStringLiteral("50000"));
    f.BitImprimeClick();
    EXPECT_EQ(Cabecera("11111111", "00000060", "Total"), "<no existe>");
    EXPECT_EQ(Cabecera("22222222", "00000060", "Total"), "500");
    EXPECT_FALSE(QFile::exists(ImpFacPto));
    ASSERT_FALSE(Mensajes::TextosMostrados().isEmpty());
    EXPECT_EQ(Mensajes::TextosMostrados().last(),
              "Factura Nr.: 00000060, ya registrada en archivo.\r\n"
              "El sistema intentara grabar con el siguiente numero de Factura valido.\r\n"
              "Si no logra grabar, puede ingresar manualmente el nuevo numero de Factura.\r\n"
              "Vuelva a presionar el boton Imprime, o presione F5, para imprimir.");
    // The counter moved on: the next press issues 00000061.
    EXPECT_EQ(f.Edt_Numero->text(), "00000061");
    f.BitImprimeClick();
    // 50000 plus 19 % is 59500.
    EXPECT_EQ(Cabecera("11111111", "00000061", "Total"), "59500");
    EXPECT_TRUE(QFile::exists(ImpFacPto));

    // A net amount of 0 saves nothing.
    Mensajes::LimpiaGuion();
    // The exit handler is not run here, so it is the print button that has to refuse the zero.
    f.EdNeto->setText(QStringLiteral("0"));
    f.BitImprimeClick();
    EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{"Valor neto debe ser ingrezado."});
    // The counter went from 60 past the refused number and the issued 61; the press with a zero
    // net left it at 62.
    EXPECT_EQ(Parametro("Factura"), "62");
}

TEST_F(FacturaEventos, UnaCondicionPagadaRegistraLaFacturaComoPagada)
{
    Fila(QStringLiteral("FPagos"), {QStringLiteral("Codigo"), {"CONT"}}, {{"Codigo", "CONT"}, {"Nombre", "CONTADO"},
                                                                          {"Estado", "1"}});
    // The customer dialog clears the condition; a condition chosen after it
    // (as the sale-condition picker would) is what the header records.
    Formas::Guion<TFDatFactura>([](TFDatFactura& d) {
        d.BitAceptarClick();
        CondicionVenta = QStringLiteral("CONT");
    });
    TFFacturaEventos f(nullptr);
    f.FormActivate();
    Llena(f, QStringLiteral("11111111"), QStringLiteral("10000"));
    f.BitImprimeClick();
    // 10000 + 1900 = 11900, recorded wholly as paid, with no balance left.
    EXPECT_EQ(Cabecera("11111111", "00000060", "Pagado"), "11900");
    EXPECT_EQ(Cabecera("11111111", "00000060", "Saldo"), "0");
    EXPECT_EQ(Cabecera("11111111", "00000060", "CondPago"), "CONT");
}

}  // namespace
