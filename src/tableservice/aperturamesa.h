// The current table's row (SalonActual, MesaActual) in the data module's
// Mesas, and the write that opens a table with its closing folio.
#pragma once

#include <QString>

// Puts Mesas on the current table's row (index Salon;Codigo); false when the
// table has no row. Screens find the row again before every write: the salon
// map's timers move the shared Mesas cursor while they are open.
bool BuscaMesaActual();

enum class ResultadoApertura {
    Abierta,     // the table was written open
    SinMesa,     // the table has no row: nothing written
    YaAbierta,   // another station opened it meanwhile: nothing written
};

// What the opening dialog tells the user when another station was first.
inline const QString TextoMesaYaAbierta = QStringLiteral("Mesa ya fue abierta en otra estacion.");

// Writes the table open: state "1", today's date and the time, a closing folio
// taken from PGenerales.Folio (zero-padded to 8; the counter is written back
// without leading zeros), the waiter, the current MasUnGarzon, the covers and
// Atendida "0", with the closing data and the grouping emptied. The table's
// state is read again and the folio taken and the row written in one
// transaction of the data folder: only a table still free or reserved is
// opened, so two workstations tapping one table never both open it, and two
// tables never share a folio.
ResultadoApertura AbreMesa(const QString& salon, const QString& mesa, const QString& garzon, double comensales);

// Takes the next closing folio from PGenerales.Folio (written back one higher,
// without leading zeros) and returns it zero-padded to 8. Call it inside the
// TransaccionDatos that writes the table open with it.
QString TomaFolioCierre();

// A number in its shortest form with the regional decimal separator (4 -> "4",
// 2.5 -> "2,5").
QString NumeroCorto(double valor);

// Whole minutes a table has been open: from its opening date (short date
// text) and time (long time text) to now, on the sale clock. A time earlier
// than the opening means the next day; an unreadable date counts the times
// alone. -1 when the opening time cannot be read.
int MinutosAbierta(const QString& fecOpen, const QString& timeOpen);
// Minutes as "hh:mm" with the regional time separator.
QString TextoTranscurrido(int minutos);
