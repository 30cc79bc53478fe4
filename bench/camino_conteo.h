// The daily stock count on years of history: loading the sheet (the articles
// with what the sales not yet counted consumed through their recipes) and
// saving it for good (folio, stamps, copy, stock), each beside the plain SQL
// the same work needs at the least.
#pragma once

#include <QString>

// The history as a restaurant that counts every day leaves it: every closed
// sale stamped with an earlier count's folio but those of the last day; once.
void GeneraConteoCamino(const QString& datos);

// Registers "Conteo/CargaHoja" and "Conteo/GrabaYActualiza", Tarvion and Sql.
void RegistraBenchConteo(const QString& raizHistoria);
