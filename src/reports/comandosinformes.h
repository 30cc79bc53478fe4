// The report forms of this folder in the form registry, by class name, for
// the screens of other subsystems that print them (the sales audit's
// statistics page prints the covers report).
#pragma once

void RegistraComandosInformes();
