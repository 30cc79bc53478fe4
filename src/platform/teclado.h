// The on-screen numeric keypad of the touch dialogs.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QString>
#include <array>
#include <functional>

// The most digits an amount typed on a keypad takes: beyond twelve, a whole
// number of pesos no longer survives the register's sums.
inline constexpr int DigitosMontoTeclado = 12;

struct TecladoNumerico {
    QFrame* panel = nullptr;                  // "PnTeclado"
    std::array<QPushButton*, 10> digitos{};   // "BitBtn0" .. "BitBtn9"
    QPushButton* back = nullptr;              // "BitBtnBack"
    QPushButton* sup = nullptr;               // "BitBtnSup"
    QPushButton* enter = nullptr;             // "BitBtnEnter"
};

struct FormaTeclado {
    QString textoBack;
    QString textoSup;
    bool backALaIzquierda = true;   // the editing keys stand left and right of 0
    int alto = 52;                  // key size and face
    int ancho = 64;
    int puntos = 16;
};

// Builds the keypad in padre: digits in rows 7-8-9, 4-5-6, 1-2-3, then the two
// editing keys around 0, Enter under them. Keys never take the focus, so it
// stays in the dialog's edit box. alDigito is called with each digit pressed
// (its errors shown, as any handler's).
TecladoNumerico CreaTecladoNumerico(QWidget* padre, const FormaTeclado& forma,
                                    const std::function<void(int)>& alDigito);
