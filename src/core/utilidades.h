// Small shared routines: a name by code, payment-form names, durations and
// times for tickets, the category filter of the report and stock screens,
// emptying the temporary folder, and the receipt and invoice document types.
#pragma once

#include <QString>

class TTable;

// Nombre of the row whose Codigo is the code, empty when there is none. The
// table is left on the index "Codigo" and, when found, on that row.
QString BuscaNombreCodigo(const QString& codigo, TTable* tabla);

// The name of a payment-form code "01" to "08"; empty for any other code.
QString ObtieneNombreFormaPago(const QString& codigo);

// "1:05" -> "1 hora, 05 min."; "2:30" -> "2 horas, 30 min."; "0:45" -> "45 min.".
QString FormateaDuracion(const QString& duracion);

// True when every non-empty filter equals the value at its place; an empty
// filter accepts any value.
bool CumpleFiltro(const QString& filtro1, const QString& filtro2, const QString& filtro3, const QString& filtro4,
                  const QString& valor1, const QString& valor2, const QString& valor3, const QString& valor4);

// "12:34:56" -> "12:34".
QString CortaSegundos(const QString& hora);

// Deletes every file under the folder and its sub-folders; the folders stay.
// Only the workstation's temporary folder (PathTemporal) or a folder inside it
// is ever emptied, and symbolic links are removed as entries, never followed.
void VaciaCarpeta(const QString& carpeta);

bool EsBoleta(const QString& tipo);
bool EsFactura(const QString& tipo);
