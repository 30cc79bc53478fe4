#include "tableservice/comandosmesas.h"

#include "core/comandos.h"
#include "platform/formas.h"
#include "tableservice/listasmesas.h"
#include "tableservice/tfcamfpago.h"
#include "tableservice/tfcapvale.h"
#include "tableservice/tfclearmesas.h"
#include "tableservice/tfcomentario.h"
#include "tableservice/tfcomentprod.h"
#include "tableservice/tfconscomanda.h"
#include "tableservice/tfhelpbuscar.h"
#include "tableservice/tfhelppub.h"
#include "tableservice/tfinfclidelivery.h"
#include "tableservice/tfmovereliminar.h"
#include "tableservice/tfmoverproducto.h"
#include "tableservice/tfmapa1024x768.h"
#include "tableservice/tfreveliminados.h"
#include "tableservice/tfselcmdparcial.h"
#include "tableservice/tfselecprecios.h"
#include "tableservice/tfselector.h"
#include "tableservice/tftraspcmesa.h"
#include "tableservice/tfvervales.h"

void RegistraComandosMesas()
{
    // The order-entry screen and the pickers the counter-sale and delivery
    // screens share with it.
    Comandos::Registra(QStringLiteral("TFHelpPub"), [] { MuestraForma<TFHelpPub>(); });
    Comandos::Registra(QStringLiteral("TFComentario"), [] { MuestraForma<TFComentario>(); });
    Comandos::Registra(QStringLiteral("TFComentProd"), [] { MuestraForma<TFComentProd>(); });
    Comandos::Registra(QStringLiteral("TFHelpBuscar"), [] { MuestraForma<TFHelpBuscar>(); });
    Comandos::Registra(QStringLiteral("TFSelecPrecios"), [] { MuestraForma<TFSelecPrecios>(); });
    Comandos::Registra(QStringLiteral("TFSelector"), [] { MuestraForma<TFSelector>(); });
    // Moving a whole table, or units of its saved lines, and the choice
    // between deleting and moving a saved line: the table console opens them.
    Comandos::Registra(QStringLiteral("TFTraspCMesa"), [] { MuestraForma<TFTraspCMesa>(); });
    Comandos::Registra(QStringLiteral("TFMoverEliminar"), [] { MuestraForma<TFMoverEliminar>(); });
    Comandos::Registra(QStringLiteral("TFMoverProducto"), [] { MuestraForma<TFMoverProducto>(); });
    // The salon map ("Comandas") and the table console ("Presupuestos").
    Comandos::Registra(QStringLiteral("TFMapa1024x768"), [] { MuestraForma<TFMapa1024x768>(); });
    Comandos::Registra(QStringLiteral("TFConsComanda"), [] { MuestraForma<TFConsComanda>(); });
    // Freeing every table (the main menu and the daily close), the partial or
    // final bill choice of the counter sale, and the floor's list tickets.
    Comandos::Registra(QStringLiteral("TFClearMesas"), [] { MuestraForma<TFClearMesas>(); });
    Comandos::Registra(QStringLiteral("TFSelCmdParcial"), [] { MuestraForma<TFSelCmdParcial>(); });
    Comandos::Registra(QStringLiteral("ImprimeCmdAbiertas"), [] { ImprimeCmdAbiertas(); });
    Comandos::Registra(QStringLiteral("ImprimeMesasMalas"), [] { ImprimeMesasMalas(); });
    // The reviews of issued and deleted sales and the delivery customer card.
    Comandos::Registra(QStringLiteral("TFCapVale"), [] { MuestraForma<TFCapVale>(); });
    Comandos::Registra(QStringLiteral("TFVerVales"), [] { MuestraForma<TFVerVales>(); });
    Comandos::Registra(QStringLiteral("TFCamfPago"), [] { MuestraForma<TFCamfPago>(); });
    Comandos::Registra(QStringLiteral("TFRevEliminados"), [] { MuestraForma<TFRevEliminados>(); });
    Comandos::Registra(QStringLiteral("TFInfCliDelivery"), [] { MuestraForma<TFInfCliDelivery>(); });
}
