/*
 * Hands the list to the lookup through shared globals, shows it, and reads the choice back from
 * CodigoHelp.
 */
#include "core/listaayuda.h"

#include "core/globales.h"
#include "core/tfhelptablas.h"
#include "platform/formas.h"

bool EligeDeListaAyuda(const QString& tabla, const QString& modo, int mantencion, DevuelveAyuda devuelve)
{
    // Saved before they are overwritten below; devuelve decides which of the two goes back after
    // the form returns.
    const QString modoAntes = ModoLlamada;
    const int mantencionAntes = HelpConMantencion;
    TablaHelp = tabla;
    ModoLlamada = modo;
    HelpConMantencion = mantencion;
    HelpIndicador = 1;
    CodigoHelp.clear();
    NombreHelp.clear();
    MuestraForma<TFHelpTablas>();
    if (devuelve == DevuelveAyuda::Mantencion || devuelve == DevuelveAyuda::ModoYMantencion)
        HelpConMantencion = mantencionAntes;
    if (devuelve == DevuelveAyuda::Modo || devuelve == DevuelveAyuda::ModoYMantencion)
        ModoLlamada = modoAntes;
    return !CodigoHelp.isEmpty();
}
