#include "core/comandosnucleo.h"

#include "core/comandos.h"
#include "core/tfnotasimportantes.h"
#include "platform/formas.h"

void RegistraComandosNucleo()
{
    Comandos::Registra(QStringLiteral("Chb109"), [] { MuestraForma<TFNotasImportantes>(); });
}
