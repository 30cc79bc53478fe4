// Table states and the shared routines that keep a table's open order: its
// lines in Comanda, its live totals and state in Mesas, and the logs of
// printed pre-bills (CmdImprsa) and of tables closed without charge
// (CmdNoCobra).
//
// The current table is the Mesas row of SalonActual and MesaActual; a routine
// on the current table does nothing when that row is missing. Other screens'
// timers move the data module's shared cursors, so every routine finds its
// rows again by key. Number texts are read with FormateaNumero and written
// plain: the regional decimal separator, no thousands separators. None of
// these routines shows a dialog; a storage error reaches the caller as an
// exception, with nothing of that operation written.
#pragma once

#include <QString>
#include <QVector>

#include <stdexcept>

class TTable;

// ---- Table states (Mesas.Abierta) -------------------------------------------

namespace EstadoMesa {
inline const QString Libre = QStringLiteral("0");
inline const QString Abierta = QStringLiteral("1");          // an order is being taken or served
inline const QString Reservada = QStringLiteral("2");        // only read: written elsewhere
inline const QString FueraDeServicio = QStringLiteral("3");
inline const QString PreCuenta = QStringLiteral("4");        // pre-bill printed, waiting for payment
inline const QString Retenida = QStringLiteral("5");         // only read: open, close actions withheld
inline const QString Pagada = QStringLiteral("6");           // paid, not yet freed
inline const QString Descuento = QStringLiteral("D");        // open, marked for a discount
inline const QString Agrupada = QStringLiteral("G");         // only read: member of a group
}  // namespace EstadoMesa

// A table is free only when its state is exactly "0"; any other value, a
// blank one too, is not free.
bool MesaLibre(const QString& abierta);
// The states this system writes; "2", "5" and "G" come only from data written
// elsewhere.
bool EstadoEscribible(const QString& abierta);

// The operations that change a table's state.
enum class OperacionMesa {
    Apertura,          // the opening dialog: "1"
    GrabaPedido,       // an order saved: "1"; a "D" table stays "D"
    RecibePedido,      // lines or a whole table moved onto it: "1"
    MarcaDescuento,    // "Marca.Descto" of the order entry: "D"
    AlternaDescuento,  // "Marca.Descto" of the counter sale: "D" becomes "1", any other "D"
    PreCuenta,         // the final pre-bill: "4"
    SalePedido,        // leaving the order entry: the state stays
    Pago,              // paid from the console, not freed at once: "6"
    Libera,            // the order closed or taken away: "0"
    LiberaTodas,       // freeing every table: "0" for a table that is not free
    Habilita,          // the map's "Desea habilitar esta Mesa...?": "3" becomes "0"
    FueraDeServicio,   // "Desabilitar": "3"
};

// The state a table in state `actual` takes through the operation; empty when
// the operation does not apply to a table in that state.
QString EstadoTrasOperacion(OperacionMesa operacion, const QString& actual);

// ---- The order-entry work table TempPlato -----------------------------------

// Field spec of TempPlato (and of the removals table, which has the same
// shape), wide enough for every value copied from Comanda.
QString DefinicionTempPlato();
inline const QString LlaveTempPlato = QStringLiteral("Loaded;Menu;Secuencia");
inline const QString NombresIndicesTempPlato = QStringLiteral("CodSec:MenCodV:ImpSec:Secuen:LoadCod:MenCodM:OrdenCmd");
inline const QString CamposIndicesTempPlato = QStringLiteral(
    "Codigo;Secuencia:Menu;CodMenu;Secuencia:Impresora;Secuencia;Loaded:Secuencia:Loaded;Codigo;CodMenu:"
    "Menu;CodMenu;Impresora;Secuencia;Loaded:Menu;CodMenu;OrdenCmd;Impresora;Loaded");
// Builds the table in a folder under that name (empty: the first free
// temporary name), replacing one of the same name; returns its file name.
QString GeneraTempPlato(const QString& nombre, const QString& carpeta);

// A saved line loaded into a lines table carries its Comanda Secuencia plus
// this offset.
inline constexpr int DesfaseSecuenciaCargada = 10;

// A Comanda row as a screen loaded it into its lines table.
struct FilaCargada {
    QString codigo;
    qint64 secuencia = 0;   // Comanda.Secuencia
};
// The rows the loaded lines (Loaded "1") of a lines table stand for. A screen
// takes them right after loading and hands them to GrabaComandaMesa, so that a
// loaded line the user took away is deleted from Comanda too.
QVector<FilaCargada> FilasCargadas(TTable& lineas);

// ---- Order saving -----------------------------------------------------------

// Saves a lines table (the TempPlato fields, Consumo and Loaded among them)
// into Comanda under the table, and its totals into the table's Mesas row, in
// one transaction. Mode "1" writes the whole lines table back: the rows it
// loaded (cargadas, and the loaded lines it still holds) are rewritten from
// their lines or deleted when their line is gone, every other line is added;
// rows another workstation saved meanwhile, or changed since they were loaded,
// stay as they are. Any other mode adds only the new lines (Loaded "2"). A new
// line takes the number after the table's highest Secuencia and is merged into
// the table's first row of its Codigo when Menu and CabMenu match; a comment
// line (Tipo_MSG "1") always takes a row of its own. textoDescuento is the
// discount percentage (only its digits and decimal separator count);
// textoMontoDescuento is not used. The table's state becomes "1", unless it is
// "D". A table another station freed since the screen loaded it (its row free
// or without a closing folio), or paid ("6"), takes no order: EMesaLiberada.
// Lines saved for a table without a row (a delivery) carry no folio.
void GrabaComandaMesa(TTable& lineas, const QString& salon, const QString& mesa, const QString& textoDescuento,
                      const QString& textoMontoDescuento, const QString& modo,
                      const QVector<FilaCargada>& cargadas = {});

// An order refused because its table was freed meanwhile; the message is
// ready to show.
class EMesaLiberada : public std::runtime_error {
public:
    explicit EMesaLiberada(const QString& mensaje) : std::runtime_error(mensaje.toStdString()) {}
};

// Fills the Comanda record of the data module that the caller put in insert or
// edit state from the lines table's current line and posts it. Its Cantidad is
// the record's own plus the line's, both as whole numbers.
void GrabaLineaComanda(TTable& lineas, const QString& salon, const QString& mesa, qint64 numeroLinea,
                       const QString& cajero, const QString& folioCierre);

// Deletes every Comanda row of the table.
void BorraComandaMesa(const QString& salon, const QString& mesa);

// Attaches the pending comment ComentarioLinea: to the lines table's current
// line as a message line after the last one when DestinoMensaje is "1",
// otherwise to the current table's Mesas.Comentario (ComentarioLinea is then
// cleared). Nothing happens without lines or without a comment.
void AgregaComentarioComanda(TTable& lineas);

// ---- Table state and totals -------------------------------------------------

// Current table: Abierta := estado; TotNeto := total; Consumo := total less
// DesctoPesos; Atendida := "1". The state must be one this system writes, or
// the table's own state.
void FijaEstadoMesa(const QString& estado, const QString& total);
// Current table: Descto := valor and DesctoPesos := the discount in pesos
// (with Campo2 "1" valor is a percentage of base, otherwise an amount).
void AplicaDescuentoMesa(double valor, double base);
// The given table: TotNeto and Consumo := monto.
void FijaTotalMesa(const QString& salon, const QString& mesa, double monto);
// Frees the current table (estado "0") or takes it out of service ("3"): its
// order data cleared, its totals zeroed, Abierta and Atendida := estado; a
// table of salon 8 or higher also loses Estado (it leaves the map).
void LimpiaMesa(const QString& estado);
// Frees the current table and, when it is "G" or "6", the tables of the
// current salon its AgrupaMesas lists.
void LiberaMesas();
// Current table: IndexAgrupa := "0".
void DesagrupaMesa();
// The number of tables, of every salon, that are not free.
QString CuentaMesasAbiertas();

// Inside the caller's transaction: the current table is still open under the
// closing folio a screen loaded it with, positioned in the data module's
// Mesas; EMesaLiberada otherwise (gone, freed, or closed and opened again).
void VerificaFolioMesaActual(const QString& folioCargado);

// Appends the current table's account to a log (the data module's CmdImprsa or
// CmdNoCobra), numbered after the highest NCierre of the table and folio.
void RegistraCuentaMesa(TTable& log);

// Logs the lines table's current line, a saved line taken out of the current
// table's order, in Eliminados under the next Secuencia (numeric maximum + 1,
// taken in the same transaction): the table code, the working date and time,
// the register's opening folio, the table's closing folio and waiter, the
// authorising head or administrator and the reason code.
void GrabaEliminacion(TTable& lineas, const QString& mesa, const QString& motivo, const QString& administrador);

// ---- Finding rows -----------------------------------------------------------

// The Mesas row of a table (or of the current table), made current in the data
// module; false when it is missing (the cursor then stands anywhere and must
// not be written).
bool UbicaMesa(const QString& salon, const QString& codigo);
bool UbicaMesaActual();
// A table's number: the digits of its code without leading zeros ("05" and
// "5" are table 5; no digits, table 0).
QString NumeroDeMesa(const QString& codigo);
// The table of the salon with the number keyed (its digits), whatever zeros
// its code was stored with: "5", "05" and "005" all find table 5; the code as
// keyed is tried first. Its Mesas row is made current in the data module and
// its stored code returned; empty when the salon has no such table. Looks up
// each form of the code by the key, never reading the salon's tables.
QString UbicaMesaPorNumero(const QString& salon, const QString& numero);
// A field of the PGenerales row, read afresh: another workstation may have
// moved the working date or a counter.
QString ParametroGeneral(const QString& campo);
