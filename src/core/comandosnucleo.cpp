/*
 * Ties three names of the command registry to the code they run, so that a menu entry needs only
 * the name.
 */
#include "core/comandosnucleo.h"

#include "core/comandos.h"
#include "core/fiscal.h"
#include "core/tfnotasimportantes.h"
#include "platform/formas.h"

void RegistraComandosNucleo()
{
    Comandos::Registra(QStringLiteral("TFNotasImportantes"), [] { MuestraForma<TFNotasImportantes>(); });
    Comandos::Registra(QStringLiteral("AbreGabetaDinero"), [] { AbreGabetaDinero(); });
    Comandos::Registra(QStringLiteral("CierraPld"), [] { CierraPld(); });
}
