// The whole road of a table order on an empty data folder and on one with
// years of sales: the data module's opening, the map's reload of a 110-table
// salon, saving an order of 10 lines and the close of a table of 20 lines
// with recipes, each beside the same reads and writes in plain SQL.
#pragma once

#include <QString>
#include <map>
#include <string>

// Adds what a restaurant's data folder holds for each sale of the history
// (its receipt in Facturas, a card voucher in Doctos for every other sale,
// the day's closed register in CajasCrdas), moves the counters past them,
// and adds the salon "3" of 110 tables, half of them open. Each part is added
// only once.
void GeneraDocumentosCamino(const QString& datos);

// Registers the benchmarks on both installations (each made by the builder
// when missing, its data on the server given, if any); "Vacia/..." and
// "Historia/..." name the folder.
void RegistraBenchCaminoCompleto(const QString& raizVacia, const QString& raizHistoria,
                                 const QString& servidorVacia = {}, const QString& servidorHistoria = {});

// Prints each benchmark's ratio to its floor and the history's to the empty
// folder's, beside the goals.
void ImprimeRazonesCamino(const std::map<std::string, double>& tiempos);

// Runs the benchmarks chosen on the command line, then prints the ratios.
void EjecutaBenchCamino();
