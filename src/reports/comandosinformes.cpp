/*
 * Fills the command registry with the reports, charts, selectors and slips of this folder, each
 * under a class or function name. Registering opens nothing: every entry holds a small function
 * that builds its form or prints its slip when the command is run. Other screens can then start a
 * report by its name, without including its header. Two selectors also register a condition under
 * the same name as their command.
 */
#include "reports/comandosinformes.h"

#include "core/comandos.h"
#include "platform/formas.h"
#include "reports/graficoshorario.h"
#include "reports/graficosranking.h"
#include "reports/informesgarzones.h"
#include "reports/informesmesas.h"
#include "reports/informesvendedores.h"
#include "reports/informesventas.h"
#include "reports/informesstock.h"
#include "reports/librosdocumentos.h"
#include "reports/librosventas.h"
#include "reports/tfgrfestvtarubro.h"
#include "reports/tfselecvendedor.h"
#include "reports/tfselfamrubart.h"
#include "reports/valesventas.h"

void RegistraComandosInformes()
{
    // The type and the text must be kept alike by hand, as nothing compares them: the text is what
    // callers ask for. The form lives only while its command runs, so its constructor prepares the
    // data anew at each run.
    RegistraInforme<TFQrMesasAbrtas>("TFQrMesasAbrtas");
    RegistraInforme<TFQrMesasCrdasDet>("TFQrMesasCrdasDet");
    RegistraInforme<TFQrMesasMEstado>("TFQrMesasMEstado");
    RegistraInforme<TFQrMesasClientes>("TFQrMesasClientes");
    RegistraInforme<TFQrCtasConsumo>("TFQrCtasConsumo");
    RegistraInforme<TFQrLstCtasCtes>("TFQrLstCtasCtes");
    // The stock reports are registered by a function of their own, so a new one belongs there and
    // not in this list.
    RegistraInformesStock();
    RegistraInforme<TFQrVentasMensuales>("TFQrVentasMensuales");
    RegistraInforme<TFTransBoletas>("TFTransBoletas");
    RegistraInforme<TFTransBoletasAcu>("TFTransBoletasAcu");
    RegistraInforme<TFComSegPrecio>("TFComSegPrecio");
    RegistraInforme<TFQrVentasPropinas>("TFQrVentasPropinas");
    RegistraInforme<TFQrVtasGarzon>("TFQrVtasGarzon");
    RegistraInforme<TFVentasDetaVendor>("TFVentasDetaVendor");
    RegistraInforme<TFQrComVtasInvDetVedor>("TFQrComVtasInvDetVedor");
    RegistraInforme<TFComVtasInvAcuVedor>("TFComVtasInvAcuVedor");
    // Opened without a table, the commission detail runs the preparer's
    // commission mode for the range and waiter chosen.
    Comandos::Registra(QStringLiteral("TFComisDetaVendor"), [] { MuestraComisionDetallada(); });
    // The sales charts, opened by their selectors by class name.
    Comandos::Registra(QStringLiteral("TfGrapDia"), [] { MuestraForma<TfGrapDia>(); });
    // Charts go through MuestraForma, as they are shown as forms and have no band preview for
    // RegistraInforme to call.
    Comandos::Registra(QStringLiteral("TFGrapHora"), [] { MuestraForma<TFGrapHora>(); });
    Comandos::Registra(QStringLiteral("TFGrfVtaRubro"), [] { MuestraForma<TFGrfVtaRubro>(); });
    Comandos::Registra(QStringLiteral("TFGrfProdMVentas"), [] { MuestraForma<TFGrfProdMVentas>(); });
    Comandos::Registra(QStringLiteral("TFGrfVtaClientes"), [] { MuestraForma<TFGrfVtaClientes>(); });
    Comandos::Registra(QStringLiteral("TFGrfEstVtaRubro"), [] { MuestraForma<TFGrfEstVtaRubro>(); });
    Comandos::Registra(QStringLiteral("TFGrfCeroRotacion"), [] { MuestraForma<TFGrfCeroRotacion>(); });
    // A selector, not a chart, though it opens the same way.
    Comandos::Registra(QStringLiteral("TFSelFamRubArt"), [] { MuestraForma<TFSelFamRubArt>(); });
    Comandos::RegistraCondicion(QStringLiteral("TFSelFamRubArt"), &TFSelFamRubArt::Atiende);
    // The receipt-printer slips the waiter selector runs on its "Valetera" route.
    Comandos::Registra(QStringLiteral("ImprimeVentasFamiliaRubro"), [] { ImprimeVentasFamiliaRubro(); });
    // A slip has no form to build: the command calls the printing function directly.
    Comandos::Registra(QStringLiteral("ImprimeVentasGarzon"), [] { ImprimeVentasGarzon(); });
    RegistraInforme<TFVtasxClientes>("TFVtasxClientes");
    // The waiter, branch and output selector: its entries are offered only
    // when their report, slip or chart is built.
    Comandos::Registra(QStringLiteral("TFSelecVendedor"), [] { MuestraForma<TFSelecVendedor>(); });
    Comandos::RegistraCondicion(QStringLiteral("TFSelecVendedor"), &TFSelecVendedor::Atiende);
}
