// A supplier purchase of 20 lines posted on an empty data folder and on one
// with years of history: the posting reads the supplier's documents and each
// article by key, so its cost must not grow with the history.
#pragma once

#include <QString>

// Adds the history's daily purchases (three supplier invoices a day with
// eight lines each, in Facturas and DetFact) and the articles they buy, once.
void GeneraComprasCamino(const QString& datos);

// Registers "Vacia/PostCompra20" and "Historia/PostCompra20".
void RegistraBenchCompras(const QString& raizVacia, const QString& raizHistoria);
