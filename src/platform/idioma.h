// Qt's own dialogs (file save, print, the standard buttons) in Spanish, as
// the rest of the program speaks: the translations Qt ships for its library,
// loaded once at start-up from where Qt was installed.
#pragma once

// True when Qt's Spanish translations were found and installed.
bool CargaTraduccionesQt();
