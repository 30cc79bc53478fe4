/*
 * Ties text names to functions that show the payment screens through MuestraForma, so the form
 * types need to be known only here. The lambdas capture nothing and hold no form, which leaves no
 * object whose lifetime the registry must respect.
 */
#include "payment/comandospago.h"

#include "core/comandos.h"
#include "payment/tfanuladoctos.h"
#include "payment/tfaplicadescto.h"
#include "payment/tfcargafoliovales.h"
#include "payment/tfdatfactura.h"
#include "payment/tffacturaeventos.h"
#include "payment/tffacturamanual.h"
#include "payment/tfhelpdocvta.h"
#include "payment/tfhistoricoz.h"
#include "payment/tfpagopub.h"
#include "payment/tfreimpdoc.h"
#include "payment/tfrevdocvta.h"
#include "platform/formas.h"
#include "tableservice/tfvervales.h"

void RegistraComandosPago()
{
    // This entry and the next show the same form type and pass it nothing, so the pay-only mode
    // can't come from the lambda.
    Comandos::Registra(QStringLiteral("TFPagoPub"), [] { MuestraForma<TFPagoPub>(); });
    // The same screen in its pay-only mode (Parametro32 "VtaDeliverySoloPaga"),
    // which the review of issued orders offers as "Pagar".
    Comandos::Registra(FormaPagoSoloPaga, [] { MuestraForma<TFPagoPub>(); });
    // The compiler does not check that the text and the template argument agree: when a class is
    // renamed, change the text here and at its callers together.
    Comandos::Registra(QStringLiteral("TFAplicaDescto"), [] { MuestraForma<TFAplicaDescto>(); });
    Comandos::Registra(QStringLiteral("TFCargaFolioVales"), [] { MuestraForma<TFCargaFolioVales>(); });
    Comandos::Registra(QStringLiteral("TFFacturaManual"), [] { MuestraForma<TFFacturaManual>(); });
    Comandos::Registra(QStringLiteral("TFDatFactura"), [] { MuestraForma<TFDatFactura>(); });
    Comandos::Registra(QStringLiteral("TFHelpDocVta"), [] { MuestraForma<TFHelpDocVta>(); });
    Comandos::Registra(QStringLiteral("TFRevDocVta"), [] { MuestraForma<TFRevDocVta>(); });
    Comandos::Registra(QStringLiteral("TFReimpDoc"), [] { MuestraForma<TFReimpDoc>(); });
    Comandos::Registra(QStringLiteral("TFAnulaDoctos"), [] { MuestraForma<TFAnulaDoctos>(); });
    Comandos::Registra(QStringLiteral("TFFacturaEventos"), [] { MuestraForma<TFFacturaEventos>(); });
    Comandos::Registra(QStringLiteral("TFHistoricoZ"), [] { MuestraForma<TFHistoricoZ>(); });
}
