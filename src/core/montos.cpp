/*
 * Checks the text of a typed amount by counting its digits rather than converting it, and the two
 * AceptaMontoDigitado overloads pass the resulting message on to the user and the edit box.
 */
#include "core/montos.h"

#include "platform/formatos.h"
#include "platform/mensajes.h"
#include "platform/teclado.h"

#include <QLineEdit>

QString MontoDigitadoInvalido(const QString& texto, bool admiteNegativo)
{
    const QString t = texto.trimmed();
    // Without a separator this is -1 and every digit counts as whole; with a decimal comma,
    // "0012,50" counts two digits.
    const qsizetype coma = t.indexOf(Formato().SeparadorDecimal);
    int digitos = 0;
    bool distintoDeCero = false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c < u'0' || c > u'9')
            continue;
        distintoDeCero = distintoDeCero || c != u'0';
        // Leading zeros carry no value: "000123" is three digits.
        if (coma < 0 || i < coma)
            digitos += distintoDeCero ? 1 : 0;
    }
    if (digitos > DigitosMontoTeclado)
        return QString::fromLatin1(kMontoDemasiadoLargo);
    // Decimals also set distintoDeCero, so "-0,5" is refused while "-0" passes as zero.
    if (!admiteNegativo && t.startsWith(u'-') && distintoDeCero)
        return QString::fromLatin1(kMontoNegativo);
    return {};
}

bool AceptaMontoDigitado(const QString& texto, bool admiteNegativo)
{
    const QString motivo = MontoDigitadoInvalido(texto, admiteNegativo);
    if (motivo.isEmpty())
        return true;
    Mensajes::Aviso(motivo);
    return false;
}

bool AceptaMontoDigitado(QLineEdit* caja, bool admiteNegativo)
{
    if (AceptaMontoDigitado(caja->text(), admiteNegativo))
        return true;
    caja->setFocus();
    caja->selectAll();
    return false;
}
