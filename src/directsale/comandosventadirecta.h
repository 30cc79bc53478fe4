// The counter-sale screens the main menu and other subsystems open by class
// name.
#pragma once

void RegistraComandosVentaDirecta();
