// The code-and-name lookup (TFHelpTablas) opened on one list, as every screen's
// "..." button and function key opens it: the list and the calling mode named,
// its maintenance allowed or not, and the last choice emptied first so that a
// lookup closed without choosing reads as nothing chosen. Screens that keep
// their own mode in ModoLlamada, or were themselves called with a maintenance
// switch, ask for those back once the lookup is closed.
#pragma once

#include <QString>

enum class DevuelveAyuda {
    Nada,            // the lookup's mode and switch stay set
    Mantencion,      // HelpConMantencion is given back
    Modo,            // ModoLlamada is given back
    ModoYMantencion  // ModoLlamada and HelpConMantencion are given back
};

// True when a row was chosen: CodigoHelp and NombreHelp hold it, and
// CodAuxActual too for customers and suppliers.
bool EligeDeListaAyuda(const QString& tabla, const QString& modo, int mantencion,
                       DevuelveAyuda devuelve = DevuelveAyuda::Nada);
