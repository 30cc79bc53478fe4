#include "inventory/comandosinventario.h"

#include "core/comandos.h"
#include "inventory/ayudarecetas.h"
#include "inventory/tfartcompuesto.h"
#include "inventory/tfartsubcompuesto.h"
#include "inventory/tfmntmenudia.h"
#include "inventory/tfcapinventario.h"
#include "inventory/tfhelparticulos.h"
#include "inventory/tfmntbodegas.h"
#include "inventory/tfmntinventario.h"
#include "inventory/tfactcierreinv.h"
#include "inventory/tfajusteprecios.h"
#include "inventory/tfejemreceta.h"
#include "inventory/tfimportinvent.h"
#include "inventory/tfimprecetas.h"
#include "inventory/tfinventariocero.h"
#include "platform/formas.h"

void RegistraComandosInventario()
{
    // Stock articles: the master, the editor (the document review opens it
    // too) and the lookup every screen picks an article with.
    Comandos::Registra(QStringLiteral("TFMntInventario"), [] { MuestraForma<TFMntInventario>(); });
    Comandos::Registra(QStringLiteral("TFCapInventario"), [] { MuestraForma<TFCapInventario>(); });
    Comandos::Registra(QStringLiteral("TFHelpArticulos"), [] { MuestraForma<TFHelpArticulos>(); });
    // Stock rooms.
    Comandos::Registra(QStringLiteral("TFMntBodegas"), [] { MuestraForma<TFMntBodegas>(); });
    // Sale products and their recipes, and the line pickers of the recipe editors.
    Comandos::Registra(QStringLiteral("TFArtCompuesto"), [] { MuestraForma<TFArtCompuesto>(); });
    Comandos::Registra(QStringLiteral("TFArtSubCompuesto"), [] { MuestraForma<TFArtSubCompuesto>(); });
    Comandos::Registra(QStringLiteral("TFMntMenuDia"), [] { MuestraForma<TFMntMenuDia>(); });
    Comandos::Registra(QStringLiteral("TFSel_Prod_Receta"), [] { MuestraForma<TFSel_Prod_Receta>(); });
    Comandos::Registra(QStringLiteral("TFAgregaProducto"), [] { MuestraForma<TFAgregaProducto>(); });
    Comandos::Registra(QStringLiteral("TFHelpRecetas"), [] { MuestraForma<TFHelpRecetas>(); });
    Comandos::Registra(QStringLiteral("TFHelpPlatosPrep"), [] { MuestraForma<TFHelpPlatosPrep>(); });
    // The dBase imports, the price adjustment, the period close and the
    // stock to zero.
    Comandos::Registra(QStringLiteral("TFImportInvent"), [] { MuestraForma<TFImportInvent>(); });
    Comandos::Registra(QStringLiteral("TFImpRecetas"), [] { MuestraForma<TFImpRecetas>(); });
    Comandos::Registra(QStringLiteral("TFEjemReceta"), [] { MuestraForma<TFEjemReceta>(); });
    Comandos::Registra(QStringLiteral("TFAjustePrecios"), [] { MuestraForma<TFAjustePrecios>(); });
    Comandos::Registra(QStringLiteral("TFActCierreInv"), [] { MuestraForma<TFActCierreInv>(); });
    Comandos::Registra(QStringLiteral("TFInventarioCero"), [] { MuestraForma<TFInventarioCero>(); });
}
