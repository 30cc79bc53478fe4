#include "exchange/comandosintercambio.h"

#include "core/comandos.h"
#include "platform/formas.h"

void RegistraComandosIntercambio()
{
}
