/*
 * Binds screen names to callbacks that show the matching form through MuestraForma. A callback's
 * body runs when its command is executed, so registering builds no form. The names are the
 * contract with the callers, who ask for a screen by text and need no header from this folder.
 */
#include "accounts/comandoscuentas.h"

#include "accounts/tfactualiza.h"
#include "accounts/tfcajacompras.h"
#include "accounts/tfcambioestado.h"
#include "accounts/tfdatcheques.h"
#include "accounts/tfdetpagocaja.h"
#include "accounts/tfdoctospago.h"
#include "accounts/tfinformeprecios.h"
#include "accounts/tfinginventario.h"
#include "accounts/tfmntcompras.h"
#include "accounts/tfmntctascorrientes.h"
#include "accounts/tfmntpartes.h"
#include "accounts/tfmoddoctos.h"
#include "core/comandos.h"
#include "platform/formas.h"

// Has to run before the first command is looked up by one of these names. The compiler checks the
// class in the template argument but not the text beside it, so renaming a class means changing
// its literal here and wherever the command is requested. A new screen of this folder needs its
// include above and a line here; otherwise callers that know it by name have nothing to open.
void RegistraComandosCuentas()
{
    // The masters, also opened by the lookup list and the invoice dialogs.
    Comandos::Registra(QStringLiteral("TFMntClientes"), [] { MuestraForma<TFMntClientes>(); });
    Comandos::Registra(QStringLiteral("TFMntProveedores"), [] { MuestraForma<TFMntProveedores>(); });
    // The portfolio dialogs of the account screens and the purchases.
    Comandos::Registra(QStringLiteral("TFCambioEstado"), [] { MuestraForma<TFCambioEstado>(); });
    Comandos::Registra(QStringLiteral("TFModDoctos"), [] { MuestraForma<TFModDoctos>(); });
    Comandos::Registra(QStringLiteral("TFDoctosPago"), [] { MuestraForma<TFDoctosPago>(); });
    // The current accounts and their payment dialogs.
    Comandos::Registra(QStringLiteral("TFMntCtasPorCobrar"), [] { MuestraForma<TFMntCtasPorCobrar>(); });
    Comandos::Registra(QStringLiteral("TFMntCtasPorPagar"), [] { MuestraForma<TFMntCtasPorPagar>(); });
    Comandos::Registra(QStringLiteral("TFDetPagoCaja"), [] { MuestraForma<TFDetPagoCaja>(); });
    Comandos::Registra(QStringLiteral("TFDatCheques"), [] { MuestraForma<TFDatCheques>(); });
    Comandos::Registra(QStringLiteral("TFDatCheqPro"), [] { MuestraForma<TFDatCheqPro>(); });
    // Purchases: the entry ("Com&pras", the toolbar's "Compras") and its dialogs.
    Comandos::Registra(QStringLiteral("TFMntCompras"), [] { MuestraForma<TFMntCompras>(); });
    Comandos::Registra(QStringLiteral("TFCajaCompras"), [] { MuestraForma<TFCajaCompras>(); });
    Comandos::Registra(QStringLiteral("TFActualiza"), [] { MuestraForma<TFActualiza>(); });
    Comandos::Registra(QStringLiteral("TFInformePrecios"), [] { MuestraForma<TFInformePrecios>(); });
    Comandos::Registra(QStringLiteral("TFIngInventario"), [] { MuestraForma<TFIngInventario>(); });
    Comandos::Registra(QStringLiteral("TFInformeExistencia"), [] { MuestraForma<TFInformeExistencia>(); });
}
