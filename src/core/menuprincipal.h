// The main menu's items as data: the tree of menus and items with their
// captions (read by the main form, which builds its menus from it, and by the
// access-profile editor, which lays its check boxes out like the menu).
#pragma once

#include <QString>
#include <span>

struct ItemMenuPrincipal {
    const char* padre;    // component name of the menu that holds it; "" for a top menu
    const char* nombre;   // component name
    const char* titulo;   // caption (UTF-8)
    bool oculto;          // hidden in the form's design
};

namespace MenuPrincipal {

// The eight top menus; the first seven follow access positions 1 to 7.
std::span<const ItemMenuPrincipal> Superiores();
// Every item of the menus, each after the submenu that holds it.
std::span<const ItemMenuPrincipal> Items();

// The menu that holds an item; empty for a top menu or an unknown name.
QString Padre(const QString& item);

// Whether an access string opens an item by itself: a top menu when its
// character is "1" (the information menu always); a numbered item when its
// character is "1", or as designed (open) when the string ends before its
// position; an item without a number always.
bool PropioAbierto(const QString& item, const QString& permisos);
// Every menu above the item open. A removed submenu closes what it holds: its
// items, and the toolbar buttons and commands that follow them, whatever
// their own positions say (the profile editor hides, and so keeps, the boxes
// of an unticked submenu).
bool MenusAbiertos(const QString& item, const QString& permisos);
// The item and every menu above it open: the one rule for an item, the
// button that follows it and its command.
bool Abierto(const QString& item, const QString& permisos);

}  // namespace MenuPrincipal
