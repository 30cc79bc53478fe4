// The main-menu commands of the screens the core library has.
#pragma once

void RegistraComandosNucleo();
