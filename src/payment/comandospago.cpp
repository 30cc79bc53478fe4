#include "payment/comandospago.h"

#include "core/comandos.h"
#include "payment/tfaplicadescto.h"
#include "payment/tfcargafoliovales.h"
#include "payment/tfdatfactura.h"
#include "payment/tffacturamanual.h"
#include "payment/tfpagopub.h"
#include "platform/formas.h"

void RegistraComandosPago()
{
    Comandos::Registra(QStringLiteral("TFPagoPub"), [] { MuestraForma<TFPagoPub>(); });
    Comandos::Registra(QStringLiteral("TFAplicaDescto"), [] { MuestraForma<TFAplicaDescto>(); });
    Comandos::Registra(QStringLiteral("TFCargaFolioVales"), [] { MuestraForma<TFCargaFolioVales>(); });
    Comandos::Registra(QStringLiteral("TFFacturaManual"), [] { MuestraForma<TFFacturaManual>(); });
    Comandos::Registra(QStringLiteral("TFDatFactura"), [] { MuestraForma<TFDatFactura>(); });
}
