#include "inventory/comandosinventario.h"

#include "core/comandos.h"
#include "inventory/ayudarecetas.h"
#include "inventory/tfartcompuesto.h"
#include "inventory/tfartsubcompuesto.h"
#include "inventory/tfmntmenudia.h"
#include "inventory/tfcapinventario.h"
#include "inventory/tfctactearticulo.h"
#include "inventory/tfhelparticulos.h"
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
    // Sale products and their recipes, and the line pickers of the recipe editors.
    Comandos::Registra(QStringLiteral("TFArtCompuesto"), [] { MuestraForma<TFArtCompuesto>(); });
    Comandos::Registra(QStringLiteral("TFArtSubCompuesto"), [] { MuestraForma<TFArtSubCompuesto>(); });
    Comandos::Registra(QStringLiteral("TFMntMenuDia"), [] { MuestraForma<TFMntMenuDia>(); });
    Comandos::Registra(QStringLiteral("TFSel_Prod_Receta"), [] { MuestraForma<TFSel_Prod_Receta>(); });
    Comandos::Registra(QStringLiteral("TFAgregaProducto"), [] { MuestraForma<TFAgregaProducto>(); });
    Comandos::Registra(QStringLiteral("TFHelpRecetas"), [] { MuestraForma<TFHelpRecetas>(); });
    Comandos::Registra(QStringLiteral("TFHelpPlatosPrep"), [] { MuestraForma<TFHelpPlatosPrep>(); });
    // An article's purchase history ("&Historico de Compras ").
    Comandos::Registra(QStringLiteral("TFCtaCteArticulo"), [] { MuestraForma<TFCtaCteArticulo>(); });
}
