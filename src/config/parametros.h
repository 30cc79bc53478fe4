// The installation row (PGenerales) as the parameter screens write it: one
// transaction that makes the single row when the table is empty, counters
// written back only when the user changed what the screen showed (another
// station may have issued a document meanwhile), and the running copies the
// general-parameters save applies at once.
#pragma once

#include <QString>
#include <functional>

class TTable;

// A counter as the screens show it: its whole number, zero-padded to 8.
QString TextoContador(const QString& valor);

// Runs asigna on the PGenerales row (made when the table is empty) inside a
// transaction of the data folder, and posts it; when sinFecha is false,
// FecUpD is set to today. Anything asigna raises undoes the whole save.
void GrabaParametrosGenerales(const std::function<void(TTable&)>& asigna, bool conFecha = true);

// Writes a counter field only when the text shown differs from the text the
// screen loaded: a whole-number field takes the number, a text field the
// text shown.
void AsignaContador(TTable& fila, const QString& campo, const QString& cargado, const QString& mostrado);

// The running copies the general-parameters save applies at once, from the
// saved row; the company data and the recipe set wait for the next start.
void ReaplicaParametrosGenerales(TTable& fila);
