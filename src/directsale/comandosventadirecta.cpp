#include "directsale/comandosventadirecta.h"

#include "core/comandos.h"
#include "core/globales.h"
#include "directsale/tfhelppubcons.h"
#include "platform/formas.h"

void RegistraComandosVentaDirecta()
{
    Comandos::Registra(QStringLiteral("TFHelpPubCons"), [] {
        IndicadorCliente = 1;
        MuestraForma<TFHelpPubCons>();
    });
}
