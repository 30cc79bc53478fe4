// The main-menu commands of the cash register screens, and the password gates
// they go through.
#pragma once

#include <QString>

void RegistraComandosCaja();

// The main menu's password gate: the numeric password of a staff member with
// one of the profiles ("A:C"); true when one was accepted. CodigoUsuario and
// TipoEmpldo then describe who typed it.
bool PasaClaveCaja(const QString& perfiles);

// A password asked from inside a screen (an administrator's consent, say):
// true when a staff member with one of the profiles typed his password.
// Whoever is working the screen stays the one in CodigoUsuario, TipoEmpldo,
// PerfilUsuario and PermisosUsuario, and PerfilesPermitidos keeps the profiles
// the screen was opened with.
bool AutorizaClaveCaja(const QString& perfiles);
