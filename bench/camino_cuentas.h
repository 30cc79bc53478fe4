// The printed accounts on bench_camino's history.
#pragma once

#include <QString>

// Adds customer and supplier invoices, credit notes and the cheques that paid
// them over the history's years, with their customers and suppliers; only once.
void GeneraCuentasCamino(const QString& datos, double anos);

// Registers "Cuentas/...": one customer's statement over the whole history and
// the all-accounts reports of last month, each beside its plain SQL reads.
void RegistraBenchCuentas(const QString& datos, const QString& temporal);
