// The cash register screens in the command registry, and the password asked
// from inside them. The main menu's table holds the gates of its items
// ("&Apertura de Caja diaria" and "Abrir Caja" ask a cashier's password before
// TFIngCajaInicial).
#pragma once

#include <QString>

void RegistraComandosCaja();

// A password asked from inside a screen (an administrator's consent, say):
// true when a staff member with one of the profiles typed his password.
// Whoever is working the screen stays the one in CodigoUsuario, TipoEmpldo,
// PerfilUsuario and PermisosUsuario, and PerfilesPermitidos keeps the profiles
// the screen was opened with. autorizador, when given, receives the code of
// the staff member who typed his password.
bool AutorizaClaveCaja(const QString& perfiles, QString* autorizador = nullptr);
