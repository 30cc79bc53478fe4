#include "config/comandosconfiguracion.h"

#include "core/comandos.h"
#include "platform/formas.h"

void RegistraComandosConfiguracion()
{
}
