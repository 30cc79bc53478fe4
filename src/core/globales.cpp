/*
 * Defines the program-wide variables and resets them from one shared list.
 */
#include "core/globales.h"

#include "core/globalesrest.h"

TARVION_GLOBALES_GEN(TARVION_GLOBAL_DEFINE)

void ReiniciaGlobales()
{
    TARVION_GLOBALES_GEN(TARVION_GLOBAL_REINICIA)
    ReiniciaGlobalesRest();
}
