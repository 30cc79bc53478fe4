/*
 * Runs the fiscal history form against a fake printer and compares the exact commands it sends. A
 * reply is queued before the OK click that needs it, and the fake is then asked what it received.
 * The port name, reply limit, message log and failure flag are shared state, so the fixture sets
 * up what the tests rely on and puts the limit and message mode back afterwards.
 */
#include "core/fiscal.h"
#include "../core/prueba_impresion.h"
#include "core/globales.h"
#include "core/impresion.h"
#include "payment/tfhistoricoz.h"
#include "platform/mensajes.h"
#include "support/entorno.h"
#include "support/impresora_fiscal_falsa.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSerialPort>
#include <memory>

namespace {

class HistoricoZ : public PruebaTarvion {
protected:
    void SetUp() override
    {
        PruebaTarvion::SetUp();
        ImpBolPto = QStringLiteral("COM2");
        FijaLimiteRespuestaFiscal(1500);
        impresora_ = std::make_unique<ImpresoraFiscalFalsa>();
        ASSERT_TRUE(impresora_->Valida());
        Mensajes::ActivaGuion(true);
        Mensajes::LimpiaGuion();
    }
    void TearDown() override
    {
        // The shared port outlives the test, so it is closed before the fake printer at its other
        // end is destroyed.
        PuertoComCompartido().close();
        impresora_.reset();
        FijaLimiteRespuestaFiscal(5000);
        Mensajes::LimpiaGuion();
        Mensajes::ActivaGuion(false);
        PruebaTarvion::TearDown();
    }
    std::unique_ptr<ImpresoraFiscalFalsa> impresora_;
};

TEST_F(HistoricoZ, PorFolioConDetalleYPorFechaSinDetalle)
{
    TFHistoricoZ f(nullptr);
    EXPECT_TRUE(f.rbFolio->isChecked());
    EXPECT_FALSE(f.EdFeci->isEnabled());
    f.EdIni->setText(QStringLiteral("15"));
    f.EdFin->setText(QStringLiteral("12a0"));
    f.EdFinExit();
    EXPECT_EQ(f.EdFin->text(), "120");
    f.ChDetalle->setChecked(true);
    impresora_->Responde("\r");
    f.btOkClick();
    // 3711 selects folios, 1 asks for detail, and 15 and 120 are padded to six digits. The literal
    // is split because a hex escape would swallow the digits after it.
    EXPECT_EQ(Hex(impresora_->Recibido()), Hex(QByteArray("\x87" "37111000015000120" "\x88")));
    EXPECT_FALSE(PuertoComCompartido().isOpen());
    EXPECT_EQ(PuertoComCompartido().baudRate(), 19200);

    f.RadioButton2->setChecked(true);
    f.RadioButton2Click();
    f.ChDetalle->setChecked(false);
    f.EdFeci->setText(QStringLiteral("01/03/2024"));
    f.EdFecF->setText(QStringLiteral("31032024"));
    f.EdFecFExit();
    EXPECT_EQ(f.EdFecF->text(), "31/03/2024");
    impresora_->Responde("\r");
    f.btOkClick();
    // The list accumulates over both clicks. 3712 selects dates, 0 means no detail, and 01/03/2024
    // travels as 240301.
    EXPECT_EQ(impresora_->Comandos(), (QStringList{"37111000015000120", "37120240301240331"}));
    // The dates stay as dates: the report can be asked again.
    impresora_->Responde("\r");
    f.btOkClick();
    EXPECT_EQ(impresora_->Comandos().last(), "37120240301240331");
    EXPECT_TRUE(Mensajes::TextosMostrados().isEmpty());
    EXPECT_EQ(FallaImpFiscal, 0);
}

TEST_F(HistoricoZ, UnErrorDeLaImpresoraSeMuestraConSuTexto)
{
    TFHistoricoZ f(nullptr);
    impresora_->Responde("016\r");
    f.btOkClick();
    // Folio boxes left untouched go out as zeros.
    EXPECT_EQ(impresora_->Comandos(), QStringList{"37110000000000000"});
    EXPECT_EQ(Mensajes::TextosMostrados(), QStringList{ErroresFiscales(16) + "\n\rRespuesta : 016\r"});
    EXPECT_EQ(FallaImpFiscal, 1);

    // A port that does not open: nothing is sent, the failure is shown.
    Mensajes::LimpiaGuion();
    ImpBolPto = QStringLiteral("/nonexistent/fiscal");
    f.btOkClick();
    // Still the one command from the first click.
    EXPECT_EQ(impresora_->Comandos().size(), 1);
    ASSERT_EQ(Mensajes::TextosMostrados().size(), 1);
    EXPECT_TRUE(Mensajes::TextosMostrados()[0].startsWith("Impresora conectada en puerto: /nonexistent/fiscal"));
}

}  // namespace
