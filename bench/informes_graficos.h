// The sales charts' benchmarks of bench_informes: the seasonal chart of a
// year with both comparisons, the weekday chart of a year and the
// zero-rotation chart of a year, each beside the plain SQL that does the same
// work (read the period, write the chart's work table). Only the data are
// timed: the chart is built once and its preparation repeated.
#pragma once

#include <QDate>
#include <QString>

namespace informes_graficos {

// What the zero-rotation chart reads besides the sales: stock articles and
// a year's document lines; written once in the data folder.
void GeneraHistoria(const QString& datos, int anos);

// Registers the six benchmarks; enServidor: the data folder is on PostgreSQL.
void Registra(bool enServidor);

}  // namespace informes_graficos
