#include "inventory/comandosinventario.h"

#include "core/comandos.h"
#include "inventory/ayudarecetas.h"
#include "inventory/tfajustesdeinventario.h"
#include "inventory/tfajustesinventario.h"
#include "inventory/tfmermasinventario.h"
#include "inventory/tfartcompuesto.h"
#include "inventory/tfartcompuesto2.h"
#include "inventory/tfartsubcompuesto.h"
#include "inventory/tfmntmenudia.h"
#include "inventory/tfcapinventario.h"
#include "inventory/tfhelparticulos.h"
#include "inventory/tfkardex.h"
#include "inventory/tfmntibarcocina.h"
#include "inventory/tfmnttraspbodega.h"
#include "inventory/tfselbodega.h"
#include "inventory/tfmntbodegas.h"
#include "inventory/tfmntinventario.h"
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
    Comandos::Registra(QStringLiteral("TFSelBodega"), [] { MuestraForma<TFSelBodega>(); });
    Comandos::Registra(QStringLiteral("TFMntIBarCocina"), [] { MuestraForma<TFMntIBarCocina>(); });
    Comandos::Registra(QStringLiteral("TFMntTraspBodega"), [] { MuestraForma<TFMntTraspBodega>(); });
    // Raw-material adjustments and shrinkage.
    Comandos::Registra(QStringLiteral("TFAjustesInventario"), [] { MuestraForma<TFAjustesInventario>(); });
    Comandos::Registra(QStringLiteral("TFMermasInventario"), [] { MuestraForma<TFMermasInventario>(); });
    // The adjustment to a physical count: no menu item leads to it.
    Comandos::Registra(QStringLiteral("TFAjustesDeInventario"), [] { MuestraForma<TFAjustesDeInventario>(); });
    // The kardex request; the report itself is the preparer's.
    Comandos::Registra(QStringLiteral("TFKardex"), [] { MuestraForma<TFKardex>(); });
    // Sale products and their recipes, and the line pickers of the recipe editors.
    Comandos::Registra(QStringLiteral("TFArtCompuesto"), [] { MuestraForma<TFArtCompuesto>(); });
    Comandos::Registra(QStringLiteral("TFArtSubCompuesto"), [] { MuestraForma<TFArtSubCompuesto>(); });
    Comandos::Registra(QStringLiteral("TFMntMenuDia"), [] { MuestraForma<TFMntMenuDia>(); });
    Comandos::Registra(QStringLiteral("TFArtCompuesto2"), [] { MuestraForma<TFArtCompuesto2>(); });
    Comandos::Registra(QStringLiteral("TFSel_Prod_Receta"), [] { MuestraForma<TFSel_Prod_Receta>(); });
    Comandos::Registra(QStringLiteral("TFAgregaProducto"), [] { MuestraForma<TFAgregaProducto>(); });
    Comandos::Registra(QStringLiteral("TFHelpRecetas"), [] { MuestraForma<TFHelpRecetas>(); });
    Comandos::Registra(QStringLiteral("TFHelpPlatosPrep"), [] { MuestraForma<TFHelpPlatosPrep>(); });
}
