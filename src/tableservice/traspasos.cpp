/*
 * Moves order lines from one table to another, either a whole table (TraspasaMesa) or chosen units
 * of chosen lines (MueveUnidades). Both open a transaction, read the tables again inside it, write
 * the lines to the destination before taking them from the source, recompute the totals from the
 * stored lines and confirm last. They work on the shared cursors Dt1->TMesas and Dt1->TComanda,
 * whose index and position change with nearly each helper call, so a row must be found again
 * before it is read or written. Failures come back as text or as a ResultadoMovimiento, with no
 * confirmation made.
 */
#include "tableservice/traspasos.h"

#include "core/datos.h"
#include "core/documentosventa.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/mesas.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/database.h"
#include "platform/table.h"
#include "tableservice/aperturamesa.h"

#include <QDate>
#include <QFileInfo>
#include <QTime>
#include <algorithm>

namespace traspasos_detail {

// With Codigo before Secuencia, a key of three values finds a product at a table, and a key of two
// finds whatever line the table has.
const QString kLlaveComanda = QStringLiteral("Salon;Numero;Codigo;Secuencia");
// With Secuencia third, a range over one table runs in line order, and a three-value key tests
// whether a number is taken, whatever the product.
const QString kComandaPorSecuencia = QStringLiteral("Salon;Numero;Secuencia;Codigo");

using Fila = QVector<QPair<QString, QVariant>>;

// Every field of the row a table stands on.
Fila LeeFila(TTable& t)
{
    // The values are copied out because the same cursor is later moved to, or writes, another row.
    Fila f;
    for (int i = 0; i < t.FieldCount(); ++i) {
        TField campo = t.Fields(i);
        f.append({campo.FieldName(), campo.Value()});
    }
    return f;
}

QString Valor(const Fila& f, const QString& campo)
{
    // The name is matched without regard to case. An absent field gives an empty string, the same
    // as a field that is empty.
    for (const auto& [nombre, valor] : f)
        if (nombre.compare(campo, Qt::CaseInsensitive) == 0)
            return valor.toString();
    return {};
}

// Copies the fields the record has, but those named in `salvo`, into the
// record in edit or insert state.
void CopiaFila(TTable& t, const Fila& f, const QStringList& salvo = {})
{
    // Fields unknown to the target are skipped, so the two tables need not match exactly. Callers
    // copy first and set the key and amounts afterwards; the other way round, the copied values
    // would overwrite them.
    for (const auto& [nombre, valor] : f)
        if (t.HasField(nombre) && !salvo.contains(nombre, Qt::CaseInsensitive))
            t.FieldByName(nombre).SetValue(valor);
}

bool UbicaLinea(const QString& salon, const QString& mesa, const QString& codigo, qint64 secuencia)
{
    // Needs all four key values, and leaves the shared cursor on the line found with this index
    // selected. Callers read or change that row straight away.
    TTable& c = Dt1->TComanda;
    c.SetIndexFieldNames(kLlaveComanda);
    return c.FindKey({salon, mesa, codigo, secuencia});
}

// The current table for the routines that act on it, given back on leaving.
class MesaActualTemporal {
public:
    // The old values are saved in the initialiser list, before the body overwrites the globals.
    MesaActualTemporal(const QString& salon, const QString& mesa) : salon_(SalonActual), mesa_(MesaActual)
    {
        SalonActual = salon;
        MesaActual = mesa;
    }
    // Being a destructor, it also restores the globals when the routine in between throws.
    ~MesaActualTemporal()
    {
        SalonActual = salon_;
        MesaActual = mesa_;
    }

private:
    QString salon_, mesa_;
};

// State "1" and totals from the table's own lines (TotNeto the sum, Consumo
// the sum less the discount in pesos).
void FijaAbiertaConSusLineas(const QString& salon, const QString& mesa)
{
    // The lines must already be posted, since the sum is read through another cursor. The
    // temporary object has to live until FijaEstadoMesa returns, because that call takes its table
    // from the globals.
    const double suma = SumaTotalesMesa(salon, mesa);
    MesaActualTemporal actual(salon, mesa);
    FijaEstadoMesa(EstadoTrasOperacion(OperacionMesa::RecibePedido, {}), TextoNumero(suma));
}

QString Campo(const char* nombre) { return QLatin1String(nombre); }

}  // namespace traspasos_detail

double SumaTotalesMesa(const QString& salon, const QString& mesa)
{
    // A cursor of its own: the data module's Comanda is being written around it.
    CursorPropio c(PathDatos, QStringLiteral("Comanda"), traspasos_detail::kLlaveComanda);
    // The range fixes the first two key fields, so only this table's lines are visited. A table
    // with no lines gives 0.
    c.tabla.SetRange({salon, mesa});
    double suma = 0;
    for (c.tabla.First(); !c.tabla.Eof(); c.tabla.Next())
        suma += EnteroTexto(c.tabla.FieldByName(QStringLiteral("Total")).AsString());
    return suma;
}

QString TextoMesaNoExiste(const QString& mesa)
{
    return QStringLiteral("Mesa Nr: ") + mesa + QStringLiteral(", no existe en Salon de destino seleccionado. Verifique.");
}

QString TextoDestinoNoRecibe(const QString& mesa)
{
    return QStringLiteral("Mesa Nr: ") + mesa +
           QStringLiteral(", se encuentra fuera de servicio o pagada y no puede recibir productos. Verifique.");
}

void DescartaTablaTrabajo(TTable& tabla, const QString& archivo)
{
    BorraTablaTrabajo(tabla, archivo);
}

// ---------------------------------------------------------------------------
// A whole table

QString ValidaDestinoTraspaso(const QString& salon, const QString& mesa)
{
    // An empty result means the destination is accepted. UbicaMesa also leaves TMesas on the row,
    // and the checks below read from it.
    if (!UbicaMesa(salon, mesa))
        return TextoMesaNoExiste(mesa);
    TTable& m = Dt1->TMesas;
    if (m.FieldByName(QStringLiteral("Estado")).AsString() != u"1")
        return QStringLiteral("Mesa Nr: ") + mesa + QStringLiteral(", no habilitada en archivo de Mesas. Verifique.");
    const QString abierta = m.FieldByName(QStringLiteral("Abierta")).AsString();
    // Three states pass. A reserved table is refused here, whereas MueveUnidades accepts one and
    // opens it.
    if (abierta != EstadoMesa::Libre && abierta != EstadoMesa::Abierta && abierta != EstadoMesa::Agrupada)
        return QStringLiteral("La mesa seleccionada no se encuentra abierta o en estado de comsumo. Verifique.");
    return {};
}

QString DefinicionRespaldoComanda()
{
    // Builds one "name:type:size:0:" group per field of Comanda, so the work table follows the
    // real structure. The type is the enum value written as a character.
    QString spec;
    for (const TFieldDef& d : CamposDeTabla(PathDatos, QStringLiteral("Comanda"))) {
        // Only text and memo fields carry a size; the others get 0. Two digits is a minimum width:
        // 0 gives "00", 8 gives "08" and 120 stays "120".
        const int tamano = d.tipo == TFieldType::Texto || d.tipo == TFieldType::Memo ? d.tamano : 0;
        spec += QStringLiteral("%1:%2:%3:0:")
                    .arg(d.nombre)
                    .arg(QChar(char(d.tipo)))
                    .arg(tamano, 2, 10, QLatin1Char('0'));
    }
    return spec;
}

QString TraspasaMesa(const QString& salonOrigen, const QString& mesaOrigen, const QString& salonDestino,
                     const QString& mesaDestino, TTable& respaldo, const AvanceTraspaso& avance)
{
    using namespace traspasos_detail;
    // The progress callback is optional. During the back-up the total is passed as 0, because the
    // number of lines is known only when that loop ends.
    const auto Avisa = [&](const QString& texto, int hechas, int total) {
        if (avance)
            avance(texto, hechas, total);
    };
    // Both parts must match to be refused: the same table number in another salon is a valid
    // destination.
    if (salonOrigen == salonDestino && mesaOrigen == mesaDestino)
        return QStringLiteral("Mesa y Salon de destino, es igual a Mesa y Salon de origen. Verifique.");

    TransaccionDatos transaccion(PathDatos);
    // The screen checked both tables before asking; under the write lock
    // they are read again.
    const QString motivo = ValidaDestinoTraspaso(salonDestino, mesaDestino);
    if (!motivo.isEmpty())
        return motivo;
    TTable& mesas = Dt1->TMesas;
    // The destination check left TMesas on the destination, so this search is also what puts the
    // cursor on the source for the copy below.
    if (!UbicaMesa(salonOrigen, mesaOrigen) || MesaLibre(mesas.FieldByName(QStringLiteral("Abierta")).AsString()))
        return TextoOrigenLiberado;
    // Kept in memory because the cursor moves to the destination before these values are written
    // there.
    const Fila origen = LeeFila(mesas);

    // Back-up: every line whole, in the order it was taken, so that a comment
    // still follows its dish at the destination.
    TTable& c = Dt1->TComanda;
    // The work table may still hold lines from an earlier call, and they would be moved along with
    // this table's.
    respaldo.SetIndexFieldNames(QStringLiteral("Secuencia"));
    for (respaldo.First(); !respaldo.IsEmpty(); respaldo.First())
        respaldo.Delete();
    c.SetIndexFieldNames(kComandaPorSecuencia);
    c.SetRange({salonOrigen, mesaOrigen});
    int filas = 0;
    // The range sits on the shared Comanda cursor. Left in place after an error, it would keep
    // limiting later users to the source table.
    try {
        for (c.First(); !c.Eof(); c.Next()) {
            const Fila f = LeeFila(c);
            EscribeFila(respaldo, true, [&] {
                CopiaFila(respaldo, f);
                // Lines are renumbered from 1 without gaps: 3, 7 and 9 become 1, 2 and 3. The
                // order is kept, and filas ends as the line count.
                respaldo.FieldByName(QStringLiteral("Secuencia")) = ++filas;
            });
            Avisa(QStringLiteral("Respaldando Mesa . . ."), filas, 0);
        }
    } catch (...) {
        c.CancelRange();
        throw;
    }
    // The range has to go before the next loop, which looks for rows of the destination.
    c.CancelRange();

    // The lines, under the destination.
    int hechas = 0;
    // Walks the back-up and not Comanda, whose index and position change on each pass.
    for (respaldo.First(); !respaldo.Eof(); respaldo.Next()) {
        const Fila f = LeeFila(respaldo);
        const QString codigo = Valor(f, Campo("Codigo"));
        c.SetIndexFieldNames(kLlaveComanda);
        // A line joins an existing row only if product, Menu and CabMenu agree. The order of the
        // tests matters, since the Menu fields are read from the row FindKey has just found. A
        // line with Tipo_MSG "1" is never merged and gets a row of its own.
        const bool suma = Valor(f, Campo("Tipo_MSG")) != u"1" && c.FindKey({salonDestino, mesaDestino, codigo}) &&
                          c.FieldByName(QStringLiteral("Menu")).AsString() == Valor(f, Campo("Menu")) &&
                          c.FieldByName(QStringLiteral("CabMenu")).AsString() == Valor(f, Campo("CabMenu"));
        if (suma) {
            // The destination's row of the product takes the units and the
            // moved line's other values; it keeps its own number.
            const qint64 cantidad =
                EnteroTexto(c.FieldByName(QStringLiteral("Cantidad")).AsString()) + EnteroTexto(Valor(f, Campo("Cantidad")));
            EscribeFila(c, false, [&] {
                CopiaFila(c, f, {QStringLiteral("Salon"), QStringLiteral("Numero"), QStringLiteral("Secuencia")});
                // Uses the price and discount of the moved line, the same ones just copied into
                // the row. With 2 units there, 3 moved, Precio 1000 and Descto 500, the total is 5
                // x 1000 - 500 = 4500.
                const double total = double(cantidad) * EnteroTexto(Valor(f, Campo("Precio"))) -
                                     NumeroTexto(Valor(f, Campo("Descto")), 2);
                c.FieldByName(QStringLiteral("Cantidad")) = QString::number(cantidad);
                c.FieldByName(QStringLiteral("Total")) = TextoNumero(total);
                c.FieldByName(QStringLiteral("Neto")) = NetoLinea(total);
            });
        } else {
            // The back-up's numbers start at 1 and could clash with the destination's own. The
            // number is asked for on each pass, so it takes account of rows inserted by earlier
            // ones.
            const qint64 numero = SiguienteNumero(PathDatos, QStringLiteral("Comanda"), QStringLiteral("Secuencia"),
                                                  {QStringLiteral("Salon"), QStringLiteral("Numero")},
                                                  {salonDestino, mesaDestino});
            EscribeFila(c, true, [&] {
                CopiaFila(c, f);
                c.FieldByName(QStringLiteral("Salon")) = salonDestino;
                c.FieldByName(QStringLiteral("Numero")) = mesaDestino;
                c.FieldByName(QStringLiteral("Secuencia")) = numero;
            });
        }
        Avisa(QStringLiteral("Traspasando datos . . . Espere."), ++hechas, filas);
    }

    // The order data: the destination takes the source's.
    if (!UbicaMesa(salonDestino, mesaDestino))
        return TextoMesaNoExiste(mesaDestino);
    // Guests are added, not replaced: 2 at the destination and 4 at the source give 6. This must
    // be read before the row is written.
    const qint64 comensales = EnteroTexto(ExtraeDigitos(mesas.FieldByName(QStringLiteral("Comensales")).AsString())) +
                              EnteroTexto(ExtraeDigitos(Valor(origen, Campo("Comensales"))));
    // DesctoPesos has to be in place before FijaAbiertaConSusLineas runs at the end, as Consumo is
    // worked out from it. The Consumo and TotNeto copied here are provisional until then.
    EscribeFila(mesas, false, [&] {
        for (const char* campo : {"FecOpen", "FecClose", "TimeOpen", "Consumo", "TotNeto", "Descto", "DesctoPesos",
                                  "ReservaPor", "Apellido", "Telefono", "FolioCierre", "Cajero", "Garzon",
                                  "Observacion", "MasUnGarzon"})
            mesas.FieldByName(QLatin1String(campo)) = Valor(origen, QLatin1String(campo));
        mesas.FieldByName(QStringLiteral("Comensales")) = QString::number(comensales);
        mesas.FieldByName(QStringLiteral("Abierta")) = EstadoTrasOperacion(OperacionMesa::RecibePedido, {});
        mesas.FieldByName(QStringLiteral("Atendida")) = QStringLiteral("1");
    });

    // The source freed.
    UbicaMesa(salonOrigen, mesaOrigen);
    EscribeFila(mesas, false, [&] {
        for (const char* campo : {"FecOpen", "FecClose", "TimeOpen", "Garzon", "ReservaPor", "Apellido", "Telefono",
                                  "Comensales", "Observacion", "MasUnGarzon", "FolioCierre"})
            mesas.FieldByName(QLatin1String(campo)).Clear();
        for (const char* campo : {"Consumo", "TotNeto", "Descto", "DesctoPesos"})
            mesas.FieldByName(QLatin1String(campo)) = QStringLiteral("0");
        mesas.FieldByName(QStringLiteral("Abierta")) = EstadoTrasOperacion(OperacionMesa::Libera, {});
        mesas.FieldByName(QStringLiteral("Atendida")) = QStringLiteral("0");
    });

    // The source's lines go last: until here they stand on both tables.
    int borradas = 0;
    c.SetIndexFieldNames(kLlaveComanda);
    // The two-value key matches any line left at the source. Each pass deletes the one found, so
    // the loop ends when none remains.
    while (c.FindKey({salonOrigen, mesaOrigen})) {
        c.Delete();
        Avisa(QStringLiteral("Limpiando Respaldo Mesa . . ."), ++borradas, filas);
    }

    // The destination's totals from all its lines, its own ones included.
    FijaAbiertaConSusLineas(salonDestino, mesaDestino);
    transaccion.Confirma();
    mesas.Refresh();
    return {};
}

// ---------------------------------------------------------------------------
// Units of lines

ResultadoMovimiento MueveUnidades(const QString& salonOrigen, const QString& mesaOrigen,
                                  const QString& salonDestino, const QString& mesaDestino,
                                  const QVector<UnidadesLinea>& unidades, QString& mensaje, QStringList& log)
{
    using namespace traspasos_detail;
    // Cleared first so that no text from an earlier call survives. Every refusal below comes
    // before the first write to a line, so the log is filled only when units move.
    mensaje.clear();
    log.clear();
    TransaccionDatos transaccion(PathDatos);
    TTable& mesas = Dt1->TMesas;
    if (!UbicaMesa(salonDestino, mesaDestino))
        return ResultadoMovimiento::SinDestino;
    const QString estado = mesas.FieldByName(QStringLiteral("Abierta")).AsString();
    if (estado == EstadoMesa::FueraDeServicio || estado == EstadoMesa::Pagada) {
        mensaje = TextoDestinoNoRecibe(mesaDestino);
        return ResultadoMovimiento::Rechazado;
    }

    // The chosen lines, read again: another station may have taken units
    // away or removed the line since the screen loaded it.
    QVector<UnidadesLinea> orden = unidades;
    // Sorts a copy, leaving the caller's list as it was. Both loops below run over this same
    // order, which lets lineas be matched to it.
    std::sort(orden.begin(), orden.end(), [](const UnidadesLinea& a, const UnidadesLinea& b) {
        return a.codigo != b.codigo ? a.codigo < b.codigo : a.secuencia < b.secuencia;
    });
    QVector<Fila> lineas;
    for (const UnidadesLinea& u : orden) {
        if (u.cantidad <= 0)
            continue;
        // A stored quantity below 1 counts as one unit: a line with 0 can give 1 but not 2. One
        // changed line refuses the whole request, before anything is written.
        if (!UbicaLinea(salonOrigen, mesaOrigen, u.codigo, u.secuencia) ||
            std::max<qint64>(1, EnteroTexto(Dt1->TComanda.FieldByName(QStringLiteral("Cantidad")).AsString())) <
                u.cantidad) {
            mensaje = TextoLineasCambiaron;
            return ResultadoMovimiento::Rechazado;
        }
        lineas.append(LeeFila(Dt1->TComanda));
    }
    // With no positive quantity asked for, the call succeeds with an empty log and writes nothing.
    if (lineas.isEmpty())
        return ResultadoMovimiento::Movido;

    // A free or reserved destination is opened; an open one keeps its folio.
    QString folio;
    if (MesaLibre(estado) || estado == EstadoMesa::Reservada) {
        folio = TomaFolioCierre();
        // Found again so that the writes below land on the destination even if taking the folio
        // moved the cursor.
        UbicaMesa(salonDestino, mesaDestino);
        // Read before the edit. A reserved table that already has a waiter keeps it;
        // lineas.first() is valid because an empty list has returned above.
        const QString garzon = mesas.FieldByName(QStringLiteral("Garzon")).AsString().trimmed();
        EscribeFila(mesas, false, [&] {
            mesas.FieldByName(QStringLiteral("Abierta")) = EstadoTrasOperacion(OperacionMesa::RecibePedido, estado);
            mesas.FieldByName(QStringLiteral("FecOpen")) = EscribeFechaCorta(QDate::currentDate());
            mesas.FieldByName(QStringLiteral("TimeOpen")) = EscribeHoraLarga(QTime::currentTime());
            mesas.FieldByName(QStringLiteral("FolioCierre")) = folio;
            for (const char* campo : {"FecClose", "TimeClose", "MasUnGarzon", "AgrupaMesas"})
                mesas.FieldByName(QLatin1String(campo)).Clear();
            mesas.FieldByName(QStringLiteral("Atendida")) = QStringLiteral("1");
            // A freed table has no waiter: it takes the one of the lines.
            if (garzon.isEmpty())
                mesas.FieldByName(QStringLiteral("Garzon")) = Valor(lineas.first(), Campo("Garzon"));
        });
    } else {
        folio = mesas.FieldByName(QStringLiteral("FolioCierre")).AsString();
    }

    TTable& c = Dt1->TComanda;
    for (int i = 0; i < orden.size(); ++i) {
        const UnidadesLinea& u = orden[i];
        if (u.cantidad <= 0)
            continue;
        // The log gains one entry per moved line, so its size is the index of the next saved row.
        // With quantities 2, 0 and 1, the third entry of orden takes lineas[1]. Adding or omitting
        // a log entry would break this pairing.
        const Fila& f = lineas[log.size()];
        qint64 s = u.secuencia;
        c.SetIndexFieldNames(kComandaPorSecuencia);
        while (c.FindKey({salonDestino, mesaDestino, s}))
            ++s;
        const double total = double(u.cantidad) * EnteroTexto(Valor(f, Campo("Precio")));
        EscribeFila(c, true, [&] {
            CopiaFila(c, f);
            c.FieldByName(QStringLiteral("Salon")) = salonDestino;
            c.FieldByName(QStringLiteral("Numero")) = mesaDestino;
            c.FieldByName(QStringLiteral("Secuencia")) = s;
            c.FieldByName(QStringLiteral("Cantidad")) = QString::number(u.cantidad);
            c.FieldByName(QStringLiteral("Total")) = TextoNumero(total);
            c.FieldByName(QStringLiteral("Neto")) = NetoLinea(total);
            c.FieldByName(QStringLiteral("FolioCierre")) = folio;
        });
        // Read back from the new row, so the log shows the destination table and the moved
        // amounts, not the source's.
        const auto C = [&](const char* campo) { return c.FieldByName(QLatin1String(campo)).AsString(); };
        log << QStringList{QStringLiteral("Salon: ") + C("Salon"),     QStringLiteral("Mesa : ") + C("Numero"),
                           QStringLiteral("CodPr: ") + C("Codigo"),    QStringLiteral("Descr: ") + C("Descrip"),
                           QStringLiteral("Garzo: ") + C("Garzon"),    QStringLiteral("Cajer: ") + C("Cajero"),
                           QStringLiteral("Precio: ") + C("Precio"),   QStringLiteral("Total: ") + C("Total")}
                   .join(QStringLiteral("\r\n"));

        // The source line loses the units.
        UbicaLinea(salonOrigen, mesaOrigen, u.codigo, u.secuencia);
        const qint64 tenia = EnteroTexto(c.FieldByName(QStringLiteral("Cantidad")).AsString());
        const qint64 queda = tenia - u.cantidad;
        // A line is reduced only if units remain; otherwise it is deleted, including one stored
        // with quantity 0 that gave its single unit. Moving 2 of 3 units at 1500 leaves a total of
        // 1500 here and puts 3000 at the destination.
        if (tenia > 1 && queda > 0) {
            EscribeFila(c, false, [&] {
                const double resto = double(queda) * EnteroTexto(c.FieldByName(QStringLiteral("Precio")).AsString());
                c.FieldByName(QStringLiteral("Cantidad")) = QString::number(queda);
                c.FieldByName(QStringLiteral("Total")) = TextoNumero(resto);
                c.FieldByName(QStringLiteral("Neto")) = NetoLinea(resto);
            });
        } else {
            c.Delete();
        }
    }

    FijaAbiertaConSusLineas(salonDestino, mesaDestino);
    // The source goes through the same routine even when its last line has left: it stays open
    // with a sum of 0 and is not freed, unlike in TraspasaMesa.
    FijaAbiertaConSusLineas(salonOrigen, mesaOrigen);
    transaccion.Confirma();
    mesas.Refresh();
    return ResultadoMovimiento::Movido;
}
