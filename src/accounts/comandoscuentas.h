// The screens of customers, suppliers, purchases and current accounts, registered in the command and form registry under their class names,
// so the main menu and other subsystems open them without including them.
#pragma once

void RegistraComandosCuentas();
