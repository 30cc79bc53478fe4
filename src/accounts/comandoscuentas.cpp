#include "accounts/comandoscuentas.h"

#include "core/comandos.h"
#include "platform/formas.h"

void RegistraComandosCuentas()
{
}
