#include "inventory/comandosinventario.h"

#include "core/comandos.h"
#include "inventory/tfcapinventario.h"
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
}
