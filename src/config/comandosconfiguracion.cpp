/*
 * Fills the command registry with the configuration screens, pairing each class name as text with
 * a small function that shows that form. Registering opens nothing: a form is shown only when its
 * command is run, so this function has to be called before anything asks for one of these names.
 * The entries share no state and don't depend on each other's order; the groups are there for the
 * reader.
 */
#include "config/comandosconfiguracion.h"

#include "config/tfajustafechahora.h"
#include "config/tfajustahora.h"
#include "config/tfcambiandocto.h"
#include "config/tfcolorsalon.h"
#include "config/tfdefineformatos.h"
#include "config/tfdefinepath.h"
#include "config/tfeliminainf.h"
#include "config/tfiplocal.h"
#include "config/tfmntcajeros.h"
#include "config/tfmntcategorias.h"
#include "config/tfmntgrpusr.h"
#include "config/tfmntindices.h"
#include "config/tfmntmaestros.h"
#include "config/tfmntmesas.h"
#include "config/tfmntparamestacion.h"
#include "config/tfmntparamgenerales.h"
#include "config/tfmntproductos.h"
#include "config/tfmntpubhotel.h"
#include "config/tfmntsalon.h"
#include "config/tfmntusuarios.h"
#include "config/tfnombresparametros.h"
#include "config/tfpanelimg.h"
#include "config/tfusaftp.h"
#include "core/comandos.h"
#include "platform/formas.h"

// The compiler checks the class inside each MuestraForma but not the text beside it, so a misspelt
// name still builds and its screen is simply not found under the expected one. Copy the class name
// exactly, odd capitals included, as in TFMntPAramGenerales. To add a screen, include its header
// above and register it here once.
void RegistraComandosConfiguracion()
{
    // The installation's parameters, counters, names and colour, and the network dialogs.
    Comandos::Registra(QStringLiteral("TFMntPAramGenerales"), [] { MuestraForma<TFMntPAramGenerales>(); });
    Comandos::Registra(QStringLiteral("TFCambiaNDocto"), [] { MuestraForma<TFCambiaNDocto>(); });
    // TFMntSalones and TFMntSalon, registered further down, are two different forms whose names
    // differ only in the ending; swapping them would build without complaint and open the wrong
    // screen.
    Comandos::Registra(QStringLiteral("TFMntSalones"), [] { MuestraForma<TFMntSalones>(); });
    Comandos::Registra(QStringLiteral("TFMntBotonera"), [] { MuestraForma<TFMntBotonera>(); });
    Comandos::Registra(QStringLiteral("TFMntImpresora"), [] { MuestraForma<TFMntImpresora>(); });
    Comandos::Registra(QStringLiteral("TFColorSalon"), [] { MuestraForma<TFColorSalon>(); });
    Comandos::Registra(QStringLiteral("TFIPLocal"), [] { MuestraForma<TFIPLocal>(); });
    Comandos::Registra(QStringLiteral("TFUsaFTP"), [] { MuestraForma<TFUsaFTP>(); });
    // The workstation: its parameters, data folder, fiscal clock and print layouts.
    Comandos::Registra(QStringLiteral("TFMntParamEstacion"), [] { MuestraForma<TFMntParamEstacion>(); });
    Comandos::Registra(QStringLiteral("TFDefinePath"), [] { MuestraForma<TFDefinePath>(); });
    Comandos::Registra(QStringLiteral("TFAjustaFechaHora"), [] { MuestraForma<TFAjustaFechaHora>(); });
    // This is a separate form from TFAjustaFechaHora on the line above, with its own header.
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
    // The class names of these masters have no include of their own name; they arrive through the
    // headers listed above, so removing one that looks unrelated can break these lines.
    Comandos::Registra(QStringLiteral("TFMntTipSalCaja"), [] { MuestraForma<TFMntTipSalCaja>(); });
    Comandos::Registra(QStringLiteral("TFMntFamilias"), [] { MuestraForma<TFMntFamilias>(); });
    Comandos::Registra(QStringLiteral("TFMntRubros"), [] { MuestraForma<TFMntRubros>(); });
    Comandos::Registra(QStringLiteral("TFMntTipoElim"), [] { MuestraForma<TFMntTipoElim>(); });
    Comandos::Registra(QStringLiteral("TFMntTipoCortsia"), [] { MuestraForma<TFMntTipoCortsia>(); });
    Comandos::Registra(QStringLiteral("TFMntMoto"), [] { MuestraForma<TFMntMoto>(); });
    Comandos::Registra(QStringLiteral("TFMntMesas"), [] { MuestraForma<TFMntMesas>(); });
    Comandos::Registra(QStringLiteral("TFMntIndices"), [] { MuestraForma<TFMntIndices>(); });
    Comandos::Registra(QStringLiteral("TFEliminaInf"), [] { MuestraForma<TFEliminaInf>(); });
    // Staff, users and access groups.
    Comandos::Registra(QStringLiteral("TFMntCajeros"), [] { MuestraForma<TFMntCajeros>(); });
    Comandos::Registra(QStringLiteral("TFMntGrpUsr"), [] { MuestraForma<TFMntGrpUsr>(); });
    Comandos::Registra(QStringLiteral("TFMntUsuarios"), [] { MuestraForma<TFMntUsuarios>(); });
}
