// The cash register screens in the command registry. The main menu's table holds the gates of its items
// ("&Apertura de Caja diaria" and "Abrir Caja" ask a cashier's password before
// TFIngCajaInicial).
#pragma once

void RegistraComandosCaja();

