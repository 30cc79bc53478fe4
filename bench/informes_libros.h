// The sales books of bench_informes: their history (counter and delivery
// sales, one sales document per sale) and their benchmarks beside plain SQL.
#pragma once

#include <QDate>
#include <QString>

// Adds the counter and delivery sales and the documents to the data folder
// when it has no documents yet.
void GeneraHistoriaLibros(const QString& datos, int anos);
// "VtasDiarias" and "DoctosPago" for the month, "VentasComandas" and the
// detailed register book for the day, each beside its plain SQL.
void RegistraBenchLibros(bool enServidor, const QDate& dia, const QDate& mes);
