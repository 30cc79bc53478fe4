// The main menu's commands by item name. Each subsystem registers the commands
// of the screens it has built; the main form enables an item (or toolbar
// button) only when its command is here, so core needs no subsystem header.
//
// The same registry is the form registry: a screen that another subsystem opens
// (the payment screen from the table console, say) is registered under its class
// name ("TFPagoPub") by the subsystem that builds it, and the caller asks
// `Existe` before offering it and `Ejecuta` to show it; the results come back
// through the program-wide variables, as with any modal form. Each subsystem
// registers its commands and forms from one routine (`RegistraComandosNucleo`,
// `RegistraComandosMesas` ...) that the program calls at start-up.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace Comandos {

using Comando = std::function<void()>;

// Registers (or replaces) the command of a menu item, by its component name
// ("Chb22", "Salir1"); names compare exactly.
void Registra(const QString& item, Comando comando);
void Quita(const QString& item);
bool Existe(const QString& item);

// A screen that serves several report keys (a date selector, say) can tell
// which keys it can really carry through: the menu offers an item whose key
// leads nowhere yet as disabled, not as a dialog that does nothing.
using Condicion = std::function<bool(const QString& modo)>;
void RegistraCondicion(const QString& item, Condicion condicion);
// Registered, and, when it has a condition, able to serve this key.
bool Disponible(const QString& item, const QString& modo);
QStringList Registrados();

// Runs an item's command; an error it raises is shown and the program goes on.
// An item without command does nothing.
void Ejecuta(const QString& item);

}  // namespace Comandos
