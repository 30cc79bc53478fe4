#include "config/comandosconfiguracion.h"

#include "config/tfajustafechahora.h"
#include "config/tfajustahora.h"
#include "config/tfdefineformatos.h"
#include "config/tfdefinepath.h"
#include "config/tfeliminainf.h"
#include "config/tfmntindices.h"
#include "config/tfmntmaestros.h"
#include "config/tfmntcategorias.h"
#include "config/tfmntmesas.h"
#include "config/tfmntparamestacion.h"
#include "config/tfmntproductos.h"
#include "config/tfmntpubhotel.h"
#include "config/tfmntsalon.h"
#include "config/tfpanelimg.h"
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
    // What the order screens offer: categories, button panels, products without recipe, salons.
    Comandos::Registra(QStringLiteral("TFMntCategorias"), [] { MuestraForma<TFMntCategorias>(); });
    Comandos::Registra(QStringLiteral("TFMntPubHotel"), [] { MuestraForma<TFMntPubHotel>(); });
    Comandos::Registra(QStringLiteral("TFMntProductos"), [] { MuestraForma<TFMntProductos>(); });
    Comandos::Registra(QStringLiteral("TFMntSalon"), [] { MuestraForma<TFMntSalon>(); });
    Comandos::Registra(QStringLiteral("TFPanelimg"), [] { MuestraForma<TFPanelimg>(); });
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
