#include "config/comandosconfiguracion.h"

#include "config/tfajustafechahora.h"
#include "config/tfajustahora.h"
#include "config/tfdefineformatos.h"
#include "config/tfdefinepath.h"
#include "config/tfeliminainf.h"
#include "config/tfmntindices.h"
#include "config/tfmntmaestros.h"
#include "config/tfmntmesas.h"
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
    // The code-and-name masters, the index rebuild and the purge.
    Comandos::Registra(QStringLiteral("TFMntConcepMBod"), [] { MuestraForma<TFMntConcepMBod>(); });
    Comandos::Registra(QStringLiteral("TFMntTipSalCaja"), [] { MuestraForma<TFMntTipSalCaja>(); });
    Comandos::Registra(QStringLiteral("TFMntFamilias"), [] { MuestraForma<TFMntFamilias>(); });
    Comandos::Registra(QStringLiteral("TFMntRubros"), [] { MuestraForma<TFMntRubros>(); });
    Comandos::Registra(QStringLiteral("TFMntTipoElim"), [] { MuestraForma<TFMntTipoElim>(); });
    Comandos::Registra(QStringLiteral("TFMntTipoCortsia"), [] { MuestraForma<TFMntTipoCortsia>(); });
    Comandos::Registra(QStringLiteral("TFMntMoto"), [] { MuestraForma<TFMntMoto>(); });
    Comandos::Registra(QStringLiteral("TFMntMesas"), [] { MuestraForma<TFMntMesas>(); });
    Comandos::Registra(QStringLiteral("TFMntIndices"), [] { MuestraForma<TFMntIndices>(); });
    Comandos::Registra(QStringLiteral("TFEliminaInf"), [] { MuestraForma<TFEliminaInf>(); });
}
