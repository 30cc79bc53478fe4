#include "directsale/comandosventadirecta.h"

#include "core/comandos.h"
#include "core/globales.h"
#include "directsale/tfdelivery.h"
#include "directsale/tfhelpdelivery.h"
#include "directsale/tfhelppubcons.h"
#include "platform/formas.h"

void RegistraComandosVentaDirecta()
{
    Comandos::Registra(QStringLiteral("TFHelpPubCons"), [] {
        IndicadorCliente = 1;
        MuestraForma<TFHelpPubCons>();
    });
    Comandos::Registra(QStringLiteral("TFDelivery"), [] { MuestraForma<TFDelivery>(); });
    Comandos::Registra(QStringLiteral("TFHelpDelivery"), [] { MuestraForma<TFHelpDelivery>(); });
}
