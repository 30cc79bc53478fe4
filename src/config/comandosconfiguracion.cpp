#include "config/comandosconfiguracion.h"

#include "config/tfajustafechahora.h"
#include "config/tfajustahora.h"
#include "config/tfdefineformatos.h"
#include "config/tfdefinepath.h"
#include "config/tfmntparamestacion.h"
#include "core/comandos.h"
#include "platform/formas.h"

void RegistraComandosConfiguracion()
{
    // The workstation: its parameters, data folder, fiscal clock and print layouts.
    Comandos::Registra(QStringLiteral("TFMntParamEstacion"), [] { MuestraForma<TFMntParamEstacion>(); });
    Comandos::Registra(QStringLiteral("TFDefinePath"), [] { MuestraForma<TFDefinePath>(); });
    Comandos::Registra(QStringLiteral("TFAjustaFechaHora"), [] { MuestraForma<TFAjustaFechaHora>(); });
    Comandos::Registra(QStringLiteral("TFAjustaHora"), [] { MuestraForma<TFAjustaHora>(); });
    Comandos::Registra(QStringLiteral("TFDefineFormatos"), [] { MuestraForma<TFDefineFormatos>(); });
}
