#include "inventory/comandosinventario.h"

#include "core/comandos.h"
#include "platform/formas.h"

void RegistraComandosInventario()
{
}
