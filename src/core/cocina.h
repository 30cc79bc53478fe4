// Kitchen and bar routing of an order: each new line goes to the printer its
// mask names, one ticket job per printer; and the elapsed-time text of the
// table console and the table information.
#pragma once

#include <QString>

class TTable;

// Starts one ticket job for each printer position 1 to 7 (the station's ticket
// printer ImpValPto, then the kitchen and bar printers ComandPto, ComandPt2 ...
// ComandPt6) that is the first "1" of the mask (Impresora) of a new line
// (Loaded "2"). The ticket job hands a printed line on to the next printer of
// its mask, so the same pass prints it there too. marca: "*" an order, "E"
// removed lines (printed as annulled); etiqueta: the table or sale the header
// names. Table service tickets carry the company header; with
// ModoVentaMostrador "1" or "2" the tickets take that sale kind and no header.
// The lines table is left on the index Menu;CodMenu;Impresora;Secuencia;Loaded.
// Returns false when a ticket could not be printed (the job told the user);
// ResultadoOk tells whether printer 7 had lines. The first and fourth
// arguments are not used (callers pass "3" and "Graba").
bool ImprimeOrdenCocina(const QString& tipoVenta, const QString& marca, const QString& etiqueta,
                        const QString& modo, TTable& lineas);

// The port of a printer position: 1 the station's ticket printer (ImpValPto),
// 2 to 7 the kitchen and bar printers ComandPto, ComandPt2 .. ComandPt6; empty
// for any other.
QString PuertoPosicion(int posicion);

// An elapsed time "hours:minutes" in words: "01:25" gives "01 hora, 25 min.",
// "03:05" "03 horas, 05 min."; hours written exactly "0" are left out.
QString TextoHorasMinutos(const QString& tiempo);
// The same text for a number of minutes (hours and minutes of two digits).
QString TextoHorasMinutos(int minutos);
