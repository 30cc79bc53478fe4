// The keys of an on-screen keypad (teclado.h) under the member names of the
// touch dialogs that name every key as a component of their own: BitBtn0 ..
// BitBtn9, BitBtnBack, BitBtnSup and BitBtnEnter.
#pragma once

#include "platform/teclado.h"

class QPushButton;

template <class Forma>
void NombraTeclas(Forma& forma, const TecladoNumerico& teclado)
{
    QPushButton* Forma::*const digitos[] = {&Forma::BitBtn0, &Forma::BitBtn1, &Forma::BitBtn2, &Forma::BitBtn3,
                                            &Forma::BitBtn4, &Forma::BitBtn5, &Forma::BitBtn6, &Forma::BitBtn7,
                                            &Forma::BitBtn8, &Forma::BitBtn9};
    for (int d = 0; d <= 9; ++d)
        forma.*digitos[d] = teclado.digitos[d];
    forma.BitBtnBack = teclado.back;
    forma.BitBtnSup = teclado.sup;
    forma.BitBtnEnter = teclado.enter;
}
