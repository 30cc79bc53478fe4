// A date typed in one of the account screens' edits, checked when the edit is
// left: written back in the short form, or the reason warned and the edit
// focused again so the user corrects it where it was typed.
#pragma once

class QLineEdit;

// True when the edit holds a valid date (now in the short form).
bool FechaValidaEnCampo(QLineEdit* campo);
