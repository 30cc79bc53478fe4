#include "accounts/comandoscuentas.h"

#include "accounts/tfcambioestado.h"
#include "accounts/tfdoctospago.h"
#include "accounts/tfmntpartes.h"
#include "accounts/tfmoddoctos.h"
#include "core/comandos.h"
#include "platform/formas.h"

void RegistraComandosCuentas()
{
    // The masters, also opened by the lookup list and the invoice dialogs.
    Comandos::Registra(QStringLiteral("TFMntClientes"), [] { MuestraForma<TFMntClientes>(); });
    Comandos::Registra(QStringLiteral("TFMntProveedores"), [] { MuestraForma<TFMntProveedores>(); });
    // The portfolio dialogs of the account screens and the purchases.
    Comandos::Registra(QStringLiteral("TFCambioEstado"), [] { MuestraForma<TFCambioEstado>(); });
    Comandos::Registra(QStringLiteral("TFModDoctos"), [] { MuestraForma<TFModDoctos>(); });
    Comandos::Registra(QStringLiteral("TFDoctosPago"), [] { MuestraForma<TFDoctosPago>(); });
}
