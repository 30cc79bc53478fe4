// Moving a table's open order: the whole order of one table onto another
// (TFTraspCMesa), or units of its saved lines onto another table
// (TFMoverProducto). Each move is one transaction of the data folder that
// reads again, under its write lock, the tables the screen showed: another
// station may have opened, freed or changed them meanwhile. An error leaves
// both tables as they were.
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

class TTable;

// ---- A whole table ----------------------------------------------------------

// Why a destination cannot take a whole table; empty when it can: it must
// exist, be placed on its salon's map (Estado "1") and be free, open or a
// group member ("0", "1" or "G").
QString ValidaDestinoTraspaso(const QString& salon, const QString& mesa);

// Told the progress of a move: the panel's text, rows done, rows in all.
using AvanceTraspaso = std::function<void(const QString& texto, int hechas, int total)>;

// Field spec of the backup of a table's lines: every Comanda field at its own
// width, numbered by Secuencia.
QString DefinicionRespaldoComanda();

// Moves every line and the order data of the source table onto the
// destination and frees the source. The lines are first copied whole into the
// backup work table `respaldo` (emptied first), then written under the
// destination: a line whose product the destination already has (same Codigo,
// Menu and CabMenu; comments never) adds its quantity to that row. The
// destination takes the source's folio, times, waiter, discount and
// reservation data, both tables' covers, state "1", and totals recomputed from
// all its lines. Returns the message to show when the move was refused
// (nothing written); empty when done.
QString TraspasaMesa(const QString& salonOrigen, const QString& mesaOrigen, const QString& salonDestino,
                     const QString& mesaDestino, TTable& respaldo, const AvanceTraspaso& avance = {});

// ---- Units of lines ---------------------------------------------------------

// Units chosen of one saved line (the Comanda row Codigo;Secuencia).
struct UnidadesLinea {
    QString codigo;
    qint64 secuencia = 0;
    qint64 cantidad = 0;
};

enum class ResultadoMovimiento {
    Movido,
    SinDestino,   // the destination table does not exist (any more): nothing written
    Rechazado,    // refused with a message: nothing written
};

// Moves the units onto the destination table: each becomes a line of its own
// there (the first free Secuencia from the source line's), carrying every
// value of its line, with the destination's folio; the source lines lose the
// units (a line left without units is deleted). A destination free or
// reserved is opened with a new folio, as the opening dialog does; an open one
// keeps its folio and opening time; one out of service or paid is refused.
// Both tables end open ("1") with totals recomputed from their lines.
// mensaje: why it was refused. log: the move entries for LOGERROR.TXT, one per
// moved line, to be written once the move is done.
ResultadoMovimiento MueveUnidades(const QString& salonOrigen, const QString& mesaOrigen,
                                  const QString& salonDestino, const QString& mesaDestino,
                                  const QVector<UnidadesLinea>& unidades, QString& mensaje, QStringList& log);

// Texts of the refusals.
QString TextoMesaNoExiste(const QString& mesa);
QString TextoDestinoNoRecibe(const QString& mesa);
inline const QString TextoMismaMesa =
    QStringLiteral("Mesa de destino, debe ser distinta a la mesa actual. Verifique.");
inline const QString TextoLineasCambiaron = QStringLiteral(
    "Los productos de la mesa cambiaron en otra estacion. No se movio nada; vuelva a seleccionarlos.");
inline const QString TextoOrigenLiberado = QStringLiteral(
    "La mesa de origen fue liberada en otra estacion. No se traspaso nada.");

// The sum of the whole parts of Total of a table's Comanda lines.
double SumaTotalesMesa(const QString& salon, const QString& mesa);

// Closes a work table of the temporary folder and drops it; a failure is
// logged, not raised (screens call it while closing).
void DescartaTablaTrabajo(TTable& tabla, const QString& archivo);
