// The main menu's commands by item name. Each subsystem registers the commands
// of the screens it has built; the main form enables an item (or toolbar
// button) only when its command is here, so core needs no subsystem header.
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
QStringList Registrados();

// Runs an item's command; an error it raises is shown and the program goes on.
// An item without command does nothing.
void Ejecuta(const QString& item);

}  // namespace Comandos
