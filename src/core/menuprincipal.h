// The main menu's items as data: the tree of menus and items with their
// captions (read by the main form, which builds its menus from it, and by the
// access-profile editor, which lays its check boxes out like the menu).
#pragma once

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

}  // namespace MenuPrincipal
