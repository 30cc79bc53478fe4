// Amounts a person types in the back-office screens and on the keypads: at
// most DigitosMontoTeclado digits before the decimals (beyond twelve a whole
// number of pesos no longer survives the sums of a document or a register),
// and no minus sign where the amount cannot be negative. One check for every
// such field, so each refuses the same texts with the same words, before
// anything is computed or posted from them.
#pragma once

#include <QString>

class QLineEdit;

inline constexpr const char* kMontoDemasiadoLargo = "Monto ingresado excede el maximo de 12 digitos. Verifique.";
inline constexpr const char* kMontoNegativo = "Monto ingresado no puede ser negativo. Verifique.";

// Empty when the text is an amount within bounds (an empty text is 0);
// otherwise the message that tells why it is refused.
QString MontoDigitadoInvalido(const QString& texto, bool admiteNegativo = false);

// The check with its answer to the user: a refused text shows its message
// (warning) and gives false.
bool AceptaMontoDigitado(const QString& texto, bool admiteNegativo = false);
// The same for an edit box: when refused, the focus goes back to the box with
// its text selected, so the user corrects it there.
bool AceptaMontoDigitado(QLineEdit* caja, bool admiteNegativo = false);
