// bench_informes' sales summaries: a year of sales by category, the most sold
// and most bought products of a year and the products per day of a month,
// each beside the plain SQL that does the same work.
#pragma once

#include <QString>

// Adds what these reports read to the history (once per data folder): the
// sale products with their categories and families, a year of counter sales
// on top of the table sales (over a million closed-sale lines in the year)
// and a year of purchase lines.
void GeneraHistoriaVentasGrupos(const QString& datos);

void RegistraBenchVentasGrupos(bool enServidor);
