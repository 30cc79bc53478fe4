// The screens of stock, stock rooms and recipes, registered in the command and form registry under their class names,
// so the main menu and other subsystems open them without including them.
#pragma once

void RegistraComandosInventario();
