// The current table's row (SalonActual, MesaActual) in the data module's
// Mesas, and the write that opens a table with its closing folio.
#pragma once

#include <QString>

// Puts Mesas on the current table's row (index Salon;Codigo); false when the
// table has no row. Screens find the row again before every write: the salon
// map's timers move the shared Mesas cursor while they are open.
bool BuscaMesaActual();

// Writes the table open: state "1", today's date and the time, a closing folio
// taken from PGenerales.Folio (zero-padded to 8), the waiter, the current
// MasUnGarzon, the covers and Atendida "0", with the closing data and the
// grouping emptied. The folio is taken and the row written in one transaction
// of the data folder, so two workstations never give two tables the same
// folio. False, with nothing written, when the table has no row.
bool AbreMesa(const QString& salon, const QString& mesa, const QString& garzon, double comensales);

// A number in its shortest form with the regional decimal separator (4 -> "4",
// 2.5 -> "2,5").
QString NumeroCorto(double valor);
