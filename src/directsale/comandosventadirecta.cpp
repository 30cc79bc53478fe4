/*
 * Ties the class names of the counter-sale screens to actions held by Comandos, so a caller can
 * open a screen by its name alone. Two of the actions set a program-wide value before their form
 * opens.
 */
#include "directsale/comandosventadirecta.h"

#include "core/comandos.h"
#include "core/globales.h"
#include "directsale/tfdelivery.h"
#include "directsale/tfhelpdelivery.h"
#include "directsale/tfhelppubcons.h"
#include "directsale/tfmntreservas.h"
#include "directsale/tfregreservas.h"
#include "directsale/tfdetalleresrsv.h"
#include "core/globales.h"
#include "platform/formas.h"

void RegistraComandosVentaDirecta()
{
    Comandos::Registra(QStringLiteral("TFHelpPubCons"), [] {
        IndicadorCliente = 1;
        MuestraForma<TFHelpPubCons>();
    });
    Comandos::Registra(QStringLiteral("TFDelivery"), [] { MuestraForma<TFDelivery>(); });
    Comandos::Registra(QStringLiteral("TFHelpDelivery"), [] { MuestraForma<TFHelpDelivery>(); });
    // The book is a protected screen while it is open.
    Comandos::Registra(QStringLiteral("TFMntReservas"), [] {
        struct Fin {
            // Saved while fin is built, before the flag is raised, and put back by the destructor,
            // so the earlier value returns even when the form ends with an exception.
            QString antes = DialogoEnCurso;
            ~Fin() { DialogoEnCurso = antes; }
        } fin;
        DialogoEnCurso = QStringLiteral("1");
        MuestraForma<TFMntReservas>();
    });
    Comandos::Registra(QStringLiteral("TFRegReservas"), [] { MuestraForma<TFRegReservas>(); });
    Comandos::Registra(QStringLiteral("TFDetalleResrsv"), [] { MuestraForma<TFDetalleResrsv>(); });
}
