// The screens of the payment subsystem in the form registry, by class name:
// the table console, the split screen and the counter screens open them
// through Comandos without including this subsystem.
#pragma once

void RegistraComandosPago();
