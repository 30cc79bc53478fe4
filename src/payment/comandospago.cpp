#include "payment/comandospago.h"

#include "core/comandos.h"
#include "payment/tfaplicadescto.h"
#include "payment/tfpagopub.h"
#include "platform/formas.h"

void RegistraComandosPago()
{
    Comandos::Registra(QStringLiteral("TFPagoPub"), [] { MuestraForma<TFPagoPub>(); });
    Comandos::Registra(QStringLiteral("TFAplicaDescto"), [] { MuestraForma<TFAplicaDescto>(); });
}
