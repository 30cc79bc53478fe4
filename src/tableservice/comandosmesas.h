// The screens of the table service that other subsystems open, registered in
// the command and form registry under their class names.
#pragma once

void RegistraComandosMesas();
