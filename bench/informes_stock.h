// The stock reports' part of bench_informes: the history they read besides
// the sales (the kardex of the articles, purchase lines), and their
// benchmarks, each beside the plain SQL that does the same work.
#pragma once

#include <QString>

// Adds, once, the kardex movements and purchase lines of the benchmark's years.
void GeneraHistoriaStock(const QString& datos, int anos);
// Registers the stock benchmarks; servidor: the data are on PostgreSQL.
void RegistraBenchStock(bool servidor);
