// The on-screen keyboard of the touch dialogs (comments, printer messages,
// product search): capital letters in three rows, and in the comment dialogs
// also the digits, ".", "-", a ":" key that types "/", then "Space", "Back"
// and "Supr.". Keys never take the focus, so it stays in the dialog's box;
// the physical keyboard types into the same box.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QHash>
#include <QString>
#include <functional>

// What a key does to the text: a letter, digit, ".", "-" or "/" is appended;
// "Space" appends a blank; "Back" takes the last character off; "Supr."
// empties it.
QString AplicaTeclaAlfa(const QString& texto, const QString& tecla);

struct TecladoAlfa {
    QFrame* panel = nullptr;
    // Keys by component name: "bA" .. "bZ", "BitBtn0" .. "BitBtn9", "bnPto",
    // "bnGuion", "bnSlach", "bSpace", "BitBack", "BitBtnSup".
    QHash<QString, QPushButton*> teclas;
};

// Builds the keyboard in padre. conNumeros adds the digits and punctuation.
// Each key reads the box's text (lee), writes the key's result back
// (escribe), and then alTeclear runs (may be empty).
TecladoAlfa CreaTecladoAlfa(QWidget* padre, bool conNumeros, const std::function<QString()>& lee,
                            const std::function<void(const QString&)>& escribe,
                            const std::function<void()>& alTeclear = {});
