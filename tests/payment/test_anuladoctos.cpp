/*
 * Drives the form that annuls documents, from the search to the confirmation, and checks what it
 * leaves in stock, lines and headers. Parametro5 chooses between sales and purchases and has to be
 * set before FormActivate. An annulled sale stays stored with Estado "A" and its goods return to
 * stock, whereas an annulled purchase is deleted and its goods are taken out. The other cases
 * cover an annulment made elsewhere after the search, a closed accounting period and an unknown
 * number.
 */
#include "core/globales.h"
#include "payment/tfanuladoctos.h"
#include "platform/modelotabla.h"
#include "prueba_documentos.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Sales invoice 00000070 of 3 x ART001 (stock 10), dated 07/03/2024, and a
// purchase invoice 00000080 of 5 x ART002 (stock 10) from supplier 22222222.
class AnulaDoctos : public PruebaDocumentos {
protected:
    void SetUp() override
    {
        PruebaDocumentos::SetUp();
        Cliente(QStringLiteral("11111111"), QStringLiteral("JUAN"));
        // The amounts agree with each other: 19 % of 15000 is 2850, and together they make 17850.
        Documento("FAC", "11111111", "00000070", {{"Neto", 15000}, {"Iva", 2850}, {"Total", 17850}});
        LineaDoc("FAC", "11111111", "00000070", 1, "ART001", "CARNE DE VACUNO", 3, 5000);
        Stock(QStringLiteral("ART001"), 10);
        Fila(QStringLiteral("Proveedor"), {QStringLiteral("Codigo;CodAux"), {"22222222", ""}},
             {{"Codigo", "22222222"}, {"Nombre", "DISTRIBUIDORA"}});
        // "PRO" marks the header as a supplier's; the default "CLI" would file it as a customer's
        // document.
        Documento("FAC", "22222222", "00000080", {{"Total", 5000}}, QStringLiteral("PRO"));
        LineaDoc("FAC", "22222222", "00000080", 1, "ART002", "PAPAS", 5, 1000);
        Stock(QStringLiteral("ART002"), 10);
        // The last day of the closed period. Documents dated 7 March by default fall after it and
        // can be annulled.
        CierreCnt = QStringLiteral("29/02/2024");
    }

    static QString Estado(const char* tabla, const QString& indice, const QVariantList& llave)
    {
        // Gives "" for a row that exists without a mark and "<no existe>" for a missing row, so an
        // expected "" also proves that the row is still there.
        return Campo(QLatin1String(tabla), indice, llave, QStringLiteral("Estado"));
    }
};

TEST_F(AnulaDoctos, AnularUnaFacturaDevuelveElStockYMarcaLineaYCabecera)
{
    Parametro5 = QStringLiteral("Ventas");
    TFAnulaDoctos f(nullptr);
    f.FormActivate();
    EXPECT_FALSE(f.BitAcepta->isEnabled());
    // Typed short on purpose for the check below: the search pads "70" to the eight digits of the
    // stored key.
    f.EdNumdoc->setText(QStringLiteral("70"));
    f.BitBuscarClick();
    EXPECT_EQ(f.EdNumdoc->text(), "00000070");
    EXPECT_EQ(f.StEstado->text(), "** Documento Vigente");
    EXPECT_EQ(f.StTotal->text(), "17.850");
    EXPECT_EQ(f.Modelo->rowCount(), 1);
    ASSERT_TRUE(f.BitAcepta->isEnabled());

    f.BitAceptaClick();
    // The 3 units sold come back: 10 + 3 = 13.
    EXPECT_DOUBLE_EQ(Existencia(QStringLiteral("ART001")), 13);
    EXPECT_EQ(Estado("DetFact", "TipoDoc;Rut;CodAux;Numero;Secuencia", {"FAC", "11111111", "", "00000070", 1}), "A");
    EXPECT_EQ(Estado("Facturas", "TipoDoc;Rut;CodAux;Numero", {"FAC", "11111111", "", "00000070"}), "A");
    EXPECT_EQ(Mensajes::TextosMostrados().last(), "Documento Anulado. . .");
    EXPECT_FALSE(f.BitAcepta->isEnabled());

    // Searched again: annulled, and it cannot be cancelled twice.
    TFAnulaDoctos g(nullptr);
    g.FormActivate();
    g.EdNumdoc->setText(QStringLiteral("70"));
    g.BitBuscarClick();
    // isHidden tells whether the label itself was hidden. isVisible would be false here in either
    // case, because the form is not shown.
    EXPECT_FALSE(g.StAnulado->isHidden());
    EXPECT_EQ(g.StAnulado->text(), "** ANULADO **");
    EXPECT_EQ(g.StEstado->text(), "** Documento Anulado");
    EXPECT_FALSE(g.BitAcepta->isEnabled());
}

TEST_F(AnulaDoctos, UnDocumentoAnuladoEnOtraEstacionNoDevuelveElStockDosVeces)
{
    Parametro5 = QStringLiteral("Ventas");
    TFAnulaDoctos f(nullptr);
    f.FormActivate();
    f.EdNumdoc->setText(QStringLiteral("70"));
    f.BitBuscarClick();
    // The search must have enabled the button, or the click below would not stand for a
    // confirmation based on outdated data.
    ASSERT_TRUE(f.BitAcepta->isEnabled());
    // Another workstation cancels it meanwhile.
    Documento("FAC", "11111111", "00000070", {{"Estado", "A"}});
    // The form still holds what it read before the change, so the click has to look at the stored
    // header again. Stock stays at 10 instead of rising to 13.
    f.BitAceptaClick();
    EXPECT_DOUBLE_EQ(Existencia(QStringLiteral("ART001")), 10);
    // The line is stored without a mark: the refusal came before any line was touched.
    EXPECT_EQ(Estado("DetFact", "TipoDoc;Rut;CodAux;Numero;Secuencia", {"FAC", "11111111", "", "00000070", 1}), "");
    EXPECT_EQ(Mensajes::TextosMostrados().last(), "El documento ya fue anulado. . .");
    EXPECT_FALSE(f.BitAcepta->isEnabled());
    EXPECT_FALSE(f.StAnulado->isHidden());
}

TEST_F(AnulaDoctos, ElPeriodoCerradoBloqueaLaAnulacion)
{
    Parametro5 = QStringLiteral("Ventas");
    struct Caso {
        const char* fecha;
        bool bloqueado;
    };
    // The two dates lie on either side of the limit: the closing day itself is blocked and the day
    // after is free.
    for (const Caso& c : {Caso{"29/02/2024", true}, Caso{"01/03/2024", false}}) {
        SCOPED_TRACE(c.fecha);
        // Messages pile up across turns, and the checks below count those of one case only.
        Mensajes::LimpiaGuion();
        // Both turns use the same key, so the second one edits the receipt of the first and only
        // its date changes.
        Documento("BOL", {}, "00000005", {{"FechaEmi", LeeFechaCorta(QLatin1String(c.fecha))}, {"Total", 1000}});
        TFAnulaDoctos f(nullptr);
        f.FormActivate();
        f.RbBoleta->setChecked(true);
        f.EdNumdoc->setText(QStringLiteral("5"));
        f.BitBuscarClick();
        EXPECT_EQ(f.BitAcepta->isEnabled(), !c.bloqueado);
        if (c.bloqueado) {
            ASSERT_EQ(Mensajes::TextosMostrados().size(), 1);
            EXPECT_EQ(Mensajes::TextosMostrados()[0],
                      "* Problema:\n\rSistema bloqueado para realizar modificaciones a documentos en este periodo."
                      "\n\r\n\r* Solucion:\n\rComuniquese con su contador, o administrador de sistemas,\n\r"
                      "para habilitar o desbloquear el periodo requerido.");
        } else {
            EXPECT_TRUE(Mensajes::TextosMostrados().isEmpty());
        }
    }

    // A number that is not stored gives its own message and leaves the button disabled.
    Mensajes::LimpiaGuion();
    TFAnulaDoctos f(nullptr);
    f.FormActivate();
    f.EdNumdoc->setText(QStringLiteral("999"));
    f.BitBuscarClick();
    EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{"Documento no ingrezado en archivos."});
    EXPECT_FALSE(f.BitAcepta->isEnabled());
}

TEST_F(AnulaDoctos, AnularUnaCompraLaBorraYSacaElStock)
{
    Parametro5 = QStringLiteral("Compras");
    TFAnulaDoctos f(nullptr);
    f.FormActivate();
    EXPECT_TRUE(f.RbVta->isHidden());
    // Activation for purchases sets this global to the same mark that the supplier's header
    // carries in ClienProve.
    EXPECT_EQ(Parametro10, "PRO");
    // A purchase is looked up with its supplier's code as well as its number.
    f.EdCodigo->setText(QStringLiteral("22222222"));
    f.EdNumdoc->setText(QStringLiteral("80"));
    f.BitBuscarClick();
    ASSERT_TRUE(f.BitAcepta->isEnabled());
    f.BitAceptaClick();
    // The 5 units bought leave the stock: 10 - 5 = 5.
    EXPECT_DOUBLE_EQ(Existencia(QStringLiteral("ART002")), 5);
    // Counting rows shows a real deletion; an annulled sale would still count as 1.
    EXPECT_EQ(Cuenta(QStringLiteral("Facturas"), QStringLiteral("TipoDoc;Rut;CodAux;Numero"),
                     {"FAC", "22222222", "", "00000080"}),
              0);
    EXPECT_EQ(Cuenta(QStringLiteral("DetFact"), QStringLiteral("TipoDoc;Rut;CodAux;Numero"),
                     {"FAC", "22222222", "", "00000080"}),
              0);
    // The sales invoice is untouched.
    EXPECT_DOUBLE_EQ(Existencia(QStringLiteral("ART001")), 10);
}

}  // namespace
