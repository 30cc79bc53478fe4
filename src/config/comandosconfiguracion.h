// The configuration screens: staff and users, station and installation parameters, masters, registered in the command and form registry under their class names,
// so the main menu and other subsystems open them without including them.
#pragma once

void RegistraComandosConfiguracion();
