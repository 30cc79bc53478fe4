/*
 * An unreadable date makes ValidaFecha throw EConvertError, which ends here as false with the
 * typed text left in the field.
 */
#include "accounts/camposcuentas.h"

#include "core/texto.h"
#include "platform/mensajes.h"

#include <QLineEdit>

bool FechaValidaEnCampo(QLineEdit* campo)
{
    try {
        campo->setText(ValidaFecha(campo->text()));
        return true;
    } catch (const EConvertError& e) {
        Mensajes::Aviso(e.Mensaje());
        campo->setFocus();
        return false;
    }
}
