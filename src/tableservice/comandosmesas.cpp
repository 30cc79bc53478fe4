#include "tableservice/comandosmesas.h"

#include "core/comandos.h"
#include "platform/formas.h"
#include "tableservice/tfcomentario.h"
#include "tableservice/tfcomentprod.h"
#include "tableservice/tfconscomanda.h"
#include "tableservice/tfhelpbuscar.h"
#include "tableservice/tfhelppub.h"
#include "tableservice/tfmovereliminar.h"
#include "tableservice/tfmoverproducto.h"
#include "tableservice/tfmapa1024x768.h"
#include "tableservice/tfselecprecios.h"
#include "tableservice/tfselector.h"
#include "tableservice/tftraspcmesa.h"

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
}
