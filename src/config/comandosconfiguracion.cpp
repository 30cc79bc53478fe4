#include "config/comandosconfiguracion.h"

#include "config/tfmntcajeros.h"
#include "config/tfmntgrpusr.h"
#include "config/tfmntusuarios.h"
#include "core/comandos.h"
#include "platform/formas.h"

void RegistraComandosConfiguracion()
{
    // Staff, users and access groups.
    Comandos::Registra(QStringLiteral("TFMntCajeros"), [] { MuestraForma<TFMntCajeros>(); });
    Comandos::Registra(QStringLiteral("TFMntGrpUsr"), [] { MuestraForma<TFMntGrpUsr>(); });
    Comandos::Registra(QStringLiteral("TFMntUsuarios"), [] { MuestraForma<TFMntUsuarios>(); });
}
