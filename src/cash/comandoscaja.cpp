/*
 * Fills the command registry with the cash desk's entries, each a name paired with a small
 * function that opens a screen, previews a report or runs a routine. Nothing is opened while
 * registering: a lambda's body runs when its name is called for later. Some names also get a
 * condition, filed under the same text as the command. RegistraEntradaSalida takes no arguments
 * and reads the person and the kind of mark from shared globals, so these have to be set before
 * its name is called.
 */
#include "cash/comandoscaja.h"

#include "cash/movcaja.h"
#include "cash/tfclearventas.h"
#include "cash/tfreimpcierdiario.h"
#include "cash/tfselfecmes.h"
#include "cash/tfdetvtacaja.h"
#include "cash/tftotconsumo.h"
#include "cash/tftresporciento.h"
#include "cash/valesdia.h"
#include "cash/tfentradacaja.h"
#include "cash/tffectrabajo.h"
#include "cash/tfingcajainicial.h"
#include "cash/tflstempleados.h"
#include "cash/tfmntanticipos.h"
#include "cash/tfretdinero.h"
#include "cash/tfsalidacaja.h"
#include "cash/tfvercajasabtas.h"
#include "cash/tfvtageneral.h"
#include "reports/informescostos.h"
#include "reports/tfpreparafile.h"
#include "reports/tfselecfamirubro.h"
#include "reports/tfselecanomes.h"
#include "reports/tfseleccionfechas.h"
#include "reports/tfselecaja.h"
#include "core/comandos.h"
#include "core/comandosmenu.h"
#include "core/globales.h"
#include "platform/formas.h"

void RegistraComandosCaja()
{
    // The text is the key, and the compiler checks only the type between the angle brackets, so a
    // misspelt name still builds. Renaming a form class leaves its key behind unless both are
    // changed together.
    Comandos::Registra(QStringLiteral("TFIngCajaInicial"), [] { MuestraForma<TFIngCajaInicial>(); });
    Comandos::Registra(QStringLiteral("TFEntradaCaja"), [] { MuestraForma<TFEntradaCaja>(); });
    Comandos::Registra(QStringLiteral("TFSalidaCaja"), [] { MuestraForma<TFSalidaCaja>(); });
    Comandos::Registra(QStringLiteral("TFRetDinero"), [] { MuestraForma<TFRetDinero>(); });
    Comandos::Registra(QStringLiteral("TFMntAnticipos"), [] { MuestraForma<TFMntAnticipos>(); });
    Comandos::Registra(QStringLiteral("TFFecTrabajo"), [] { MuestraForma<TFFecTrabajo>(); });
    // The report is a local object: it exists from this call until Previsualiza returns and goes
    // away with the lambda, so each preview starts from a new one.
    Comandos::Registra(QStringLiteral("TFLstEmpleados"), [] {
        TFLstEmpleados informe;
        informe.Previsualiza();
    });
    // The table map's entry and exit buttons call it after their password gate.
    Comandos::Registra(QStringLiteral("RegistraEntradaSalida"), [] { RegistraEntradaSalida(); });
    // The report selectors and preparer the cash reports go through.
    Comandos::Registra(QStringLiteral("TFSeleccionFechas"), [] { MuestraForma<TFSeleccionFechas>(); });
    // This key is written with a small f, unlike its neighbours, and its condition below repeats
    // it letter for letter.
    Comandos::Registra(QStringLiteral("TfSelecAnoMes"), [] { MuestraForma<TfSelecAnoMes>(); });
    // A condition hangs on the name, not on the form type, so its text has to match the command's
    // exactly.
    Comandos::RegistraCondicion(QStringLiteral("TFSeleccionFechas"), &TFSeleccionFechas::Atiende);
    Comandos::RegistraCondicion(QStringLiteral("TfSelecAnoMes"), &TfSelecAnoMes::Atiende);
    Comandos::Registra(QStringLiteral("TFPreparaFile"), [] { MuestraForma<TFPreparaFile>(); });
    Comandos::RegistraCondicion(QStringLiteral("TFPreparaFile"), &TFPreparaFile::Atiende);
    // The category and family selector and the real margins of a day's sales.
    Comandos::Registra(QStringLiteral("TFSelecFamiRubro"), [] { MuestraForma<TFSelecFamiRubro>(); });
    Comandos::RegistraCondicion(QStringLiteral("TFSelecFamiRubro"), &TFSelecFamiRubro::Atiende);
    // Like the staff list, this report is built and previewed within the lambda instead of going
    // through MuestraForma.
    Comandos::Registra(QStringLiteral("TFQrCostoSegConsumo"), [] {
        TFQrCostoSegConsumo informe;
        informe.Previsualiza();
    });
    Comandos::Registra(QStringLiteral("TFVtaGeneral"), [] { MuestraForma<TFVtaGeneral>(); });
    Comandos::Registra(QStringLiteral("TFVerCajasAbtas"), [] { MuestraForma<TFVerCajasAbtas>(); });
    Comandos::Registra(QStringLiteral("TFClearVentas"), [] { MuestraForma<TFClearVentas>(); });
    // The day's slips on the ticket printer, the consumption screens and the 3 %.
    Comandos::Registra(QStringLiteral("ImprimeCorrelativo"), [] { ImprimeCorrelativo(); });
    Comandos::Registra(QStringLiteral("ImprimeMesasCerradas"), [] { ImprimeMesasCerradas(); });
    Comandos::Registra(QStringLiteral("ImprimeResumenCajaAcu"), [] { ImprimeResumenCajaAcu(); });
    Comandos::Registra(QStringLiteral("ImprimeDetalleCaja"), [] { ImprimeDetalleCaja(); });
    Comandos::Registra(QStringLiteral("TFSeleCaja"), [] { MuestraForma<TFSeleCaja>(); });
    Comandos::Registra(QStringLiteral("TFDetVtaCaja"), [] { MuestraForma<TFDetVtaCaja>(); });
    Comandos::RegistraCondicion(QStringLiteral("TFDetVtaCaja"), &TFDetVtaCaja::Atiende);
    Comandos::Registra(QStringLiteral("TFTotConsumo"), [] { MuestraForma<TFTotConsumo>(); });
    Comandos::Registra(QStringLiteral("TFTresPorCiento"), [] { MuestraForma<TFTresPorCiento>(); });
    // The daily close and the reprint of a close.
    Comandos::Registra(QStringLiteral("TFSelFecMes"), [] { MuestraForma<TFSelFecMes>(); });
    Comandos::Registra(QStringLiteral("TFReimpcierDiario"), [] { MuestraForma<TFReimpcierDiario>(); });
}
