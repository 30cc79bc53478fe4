// The recording of a transfer: everything it writes goes in one transaction.
#include "inventory/tfmnttraspbodega.h"

#include "core/datos.h"
#include "core/globales.h"
#include "core/inventario_receta.h"
#include "core/relojventa.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "inventory/articulos.h"
#include "platform/database.h"
#include "platform/mensajes.h"
#include "platform/modelotabla.h"

#include <QHash>
#include <QLineEdit>
#include <cmath>

namespace traspaso_detail {

// Kardex text for stock leaving room 0; kConceptoRegreso below is for stock coming back into it. A
// move between two other rooms uses neither.
const QString kConcepto = QStringLiteral("Trasp. a Bodega");
const QString kConceptoRegreso = QStringLiteral("Trasp. desde Bodega");

// The line of the work table, read once.
struct Linea {
    int secuencia = 0;
    QString codigo;
    double cantidad = 0;   // purchase units
};

// The fields a destination row takes from the origin's row of the article.
const char* const kCopiados[] = {"Rubro",     "Familia",   "Nombre2", "CostoAct", "CostoPro",  "CostoAnt",   "ExistMin",
                                 "ExistMax",  "Iva",       "Ila",     "LLevaIla", "ExentoIva", "Campo2",     "Activo",
                                 "InvValoriz", "UniCmpaIdx", "CantUnidad", "EquivUni", "TipoImpto", "FecUpd"};

// The sale-unit field: UniVtaIdx in Inventario, UniVetaIdx in a room's table.
QString CampoUnidadVenta(const TTable& t)
{
    // Asked of the open table itself, so it works whichever side of the transfer is the article
    // master.
    return t.HasField(QStringLiteral("UniVtaIdx")) ? QStringLiteral("UniVtaIdx") : QStringLiteral("UniVetaIdx");
}

// The folio is taken inside the transfer's write, as every counter is: the one
// on screen is only what the next transfer will probably get, and two stations
// showing the same one both go through. A folio that already has lines is
// passed over.
QString TomaFolio(TTable& trasp)
{
    // Each turn takes a fresh counter value, so the loop ends at the first folio without lines. A
    // value of 57 becomes "00000057"; if TraspBodega already has lines under it, the next value is
    // tried.
    for (;;) {
        const QString folio = RellenaCeros(
            QString::number(TomaContador(PathDatos, QStringLiteral("PGenerales"), QStringLiteral("NotaVent"))), 8);
        // The range gives only the first field of the index, so the cursor must come in ordered by
        // Folio;Secuencia, as Traspasa opens it.
        trasp.SetRange({folio});
        trasp.First();
        const bool libre = trasp.Eof();
        // Cancelled before returning because the caller appends the new lines through this same
        // cursor.
        trasp.CancelRange();
        if (libre)
            return folio;
    }
}

// The file name as the user would see it on disk, for the warning about a missing room table.
QString ArchivoBodega(const QString& tabla)
{
    return tabla + ExtensionTabla;
}

}  // namespace traspaso_detail

// Works in two halves. The header, the lines and the rooms are checked first with nothing open for
// writing; then one transaction takes the folio, checks the stock, writes the lines, raises the
// destination, lowers the origin and commits. The screen's folio list is touched only after the
// commit. False means nothing was recorded.
bool TFMntTraspBodega::Traspasa()
{
    using namespace traspaso_detail;
    const QString nota = EdNota->text().trimmed();
    const QString origen = NormalizaCodigoBodega(EdOrigen->text());
    const QString destino = NormalizaCodigoBodega(EdDestino->text());
    // Lets both header checks run before stopping, so a missing note and equal rooms are each
    // reported in one attempt; the focus then ends on the origin.
    bool detenido = false;
    if (nota.isEmpty()) {
        Mensajes::Aviso(QStringLiteral("Debe ingresar motivo de traspasar."));
        EdNota->setFocus();
        detenido = true;
    }
    // Compared after normalising, so two ways of typing one room code still count as the same
    // room.
    if (origen == destino) {
        Mensajes::Aviso(QStringLiteral("Bodega de destino, debe ser distinta a la Bodega de Origen."));
        EdOrigen->setFocus();
        detenido = true;
    }
    if (detenido)
        return false;

    // The lines are copied out of the work table because they are walked three times below: to
    // total, to raise the destination and to lower the origin. Rows without a code, such as the
    // empty one at the end, are left out, and the quantity is read to 3 decimals.
    QVector<Linea> lineas;
    TTable& w = Temporal();
    for (w.First(); !w.Eof(); w.Next()) {
        const QString codigo = w.FieldByName(QStringLiteral("Codigo")).AsString().trimmed();
        if (!codigo.isEmpty())
            lineas.append({w.FieldByName(QStringLiteral("Secuencia")).AsInteger(), codigo,
                           NumeroTexto(w.FieldByName(QStringLiteral("Cantidad")).AsString(), 3)});
    }
    // With nothing to move it stops without a message, and no folio is spent.
    if (lineas.isEmpty())
        return false;

    // Both rooms must exist, with their tables.
    const QString tablaOrigen = TablaBodega(origen);
    const QString tablaDestino = TablaBodega(destino);
    {
        // This cursor lives only inside the block, so it is gone before the transaction starts.
        CursorPropio b(PathDatos, QStringLiteral("Bodega"), QStringLiteral("Codigo"));
        for (const auto& [codigo, tabla, esOrigen] :
             {std::tuple{origen, tablaOrigen, true}, std::tuple{destino, tablaDestino, false}}) {
            // A room is refused when its code is blank, when it has no table name or when Bodega
            // has no row for it. The origin is tested first, and the flag in the tuple picks the
            // matching message.
            if (codigo.isEmpty() || tabla.isEmpty() || !b.tabla.FindKey({codigo})) {
                Mensajes::Aviso(esOrigen ? QStringLiteral("Codigo de Bodega de Origen debe ser ingresado.")
                                         : QStringLiteral("Codigo de Bodega de Destino debe ser ingresado."));
                return false;
            }
            // A room can be listed in Bodega while its stock table is absent from the folder; this
            // must be known before the cursors below try to open it.
            if (!CarpetaDatos::De(PathDatos).ExisteTabla(tabla)) {
                const QString s = QStringLiteral("\n\r");
                Mensajes::Aviso(QStringLiteral("Problemas:") + s +
                                QStringLiteral("Selecciono una Bodega, la cual no contiene su respectivo") + s +
                                QStringLiteral("archivo de datos en disco.") + s + s + QStringLiteral("Solucion:") + s +
                                QStringLiteral("Verifique la existencia de archivo: \"") + ArchivoBodega(tabla) +
                                QStringLiteral("\",") + s +
                                QStringLiteral("o sencillamente elimine la lista seleccionada y vuelva a crearla."));
                return false;
            }
        }
    }

    // Read before the transaction opens, so a date that cannot be converted stops the transfer
    // with no folio taken.
    const QDate fecha = LeeFechaCorta(ValidaFecha(EdFecha->text()));
    // From here on, an early return must undo first. Deshace comes before the warning so the
    // transaction is not held open while the user reads the message.
    TransaccionDatos transaccion(PathDatos);
    CursorPropio trasp(PathDatos, QStringLiteral("TraspBodega"), QStringLiteral("Folio;Secuencia"));
    // Taken ahead of the stock check but inside the transaction, so a refused transfer also undoes
    // the folio.
    const QString folio = TomaFolio(trasp.tabla);

    CursorPropio inv(PathDatos, QStringLiteral("Inventario"), QStringLiteral("Codigo"));
    CursorPropio cOrigen(PathDatos, tablaOrigen, QStringLiteral("Codigo"));
    CursorPropio cDestino(PathDatos, tablaDestino, QStringLiteral("Codigo"));
    TTable& o = cOrigen.tabla;
    TTable& d = cDestino.tabla;

    // A room other than 0 gives only what it holds, checked before anything is
    // written: the lines of one article together.
    QHash<QString, double> movido;   // sale units by article
    for (const Linea& l : lineas) {
        const double factor = inv.tabla.FindKey({l.codigo}) ? inv.tabla.FieldByName(QStringLiteral("FactorCnv")).AsFloat()
                                                              : 0;
        // Adds up in sale units. With a factor of 12, lines of 2 and 3 of one article give 24 and
        // then 60. A stock of 50 would cover either line alone but not both, which is why the
        // total is what gets checked.
        movido[l.codigo] = RedondeaCantidad(movido.value(l.codigo) + l.cantidad * factor);
    }
    // Room 0 skips this check, so its stock may fall below zero in the last loop.
    if (origen != u"0") {
        for (auto it = movido.cbegin(); it != movido.cend(); ++it) {
            if (!o.FindKey({it.key()})) {
                transaccion.Deshace();
                Mensajes::Aviso(QStringLiteral("El articulo %1 no esta en la Bodega de Origen. Verifique.").arg(it.key()));
                return false;
            }
            const double stock = o.FieldByName(QStringLiteral("EquivDet")).AsFloat();
            // The difference is rounded before the comparison so that a tiny floating-point
            // remainder does not refuse a transfer that empties the room exactly.
            if (RedondeaCantidad(stock - it.value()) < 0) {
                transaccion.Deshace();
                Mensajes::Aviso(QStringLiteral("La Bodega de Origen tiene %1 del articulo %2 (%3) y se traspasan %4. "
                                               "Verifique.")
                                    .arg(TextoNumero(stock), it.key(), o.FieldByName(QStringLiteral("Nombre")).AsString(),
                                         TextoNumero(it.value())));
                return false;
            }
        }
    }

    // The lines under the folio.
    for (w.First(); !w.Eof(); w.Next()) {
        // The same test that built lineas, so the rows recorded under the folio are the ones whose
        // stock is moved.
        if (w.FieldByName(QStringLiteral("Codigo")).AsString().trimmed().isEmpty())
            continue;
        // The work table is read again here because the recorded line needs its descriptions and
        // units, which Linea does not carry. Cantidad stays in purchase units, with the factor
        // stored beside it.
        EscribeFila(trasp.tabla, true, [&] {
            for (const char* c : {"Codigo", "Descrip", "Cantidad", "UniCmpaIdx", "DescripCmp", "UniVetaIdx",
                                  "DescripVta", "FactorCnv"})
                trasp.tabla.FieldByName(QLatin1String(c)) = w.FieldByName(QLatin1String(c)).AsString();
            trasp.tabla.FieldByName(QStringLiteral("Folio")) = folio;
            trasp.tabla.FieldByName(QStringLiteral("Secuencia")) = w.FieldByName(QStringLiteral("Secuencia")).AsInteger();
            trasp.tabla.FieldByName(QStringLiteral("Fecha")) = fecha;
            trasp.tabla.FieldByName(QStringLiteral("Origen")) = origen;
            trasp.tabla.FieldByName(QStringLiteral("Destino")) = destino;
            trasp.tabla.FieldByName(QStringLiteral("Nota")) = EdNota->text();
            trasp.tabla.FieldByName(QStringLiteral("Concepto")) = EdConcepto->text().trimmed();
            trasp.tabla.FieldByName(QStringLiteral("FecUpD")) = RelojVenta::Hoy();
        });
    }

    // The destination gains, line by line, what the origin gives.
    const QString ventaOrigen = CampoUnidadVenta(o);
    const QString ventaDestino = CampoUnidadVenta(d);
    for (const Linea& l : lineas) {
        if (!inv.tabla.FindKey({l.codigo}))
            continue;   // no longer an article: nothing to add
        const double factor = inv.tabla.FieldByName(QStringLiteral("FactorCnv")).AsFloat();
        const QString nombre = inv.tabla.FieldByName(QStringLiteral("Nombre")).AsString();
        // Purchase units turned into sale units: 2.5 at a factor of 12 moves 30.
        const double q = RedondeaCantidad(l.cantidad * factor);
        // Leaves the origin cursor on the article; the copied fields and the kardex cost below are
        // read from that position. For a room other than 0 the row is sure to be there, because
        // the stock check has already found it.
        const bool hayOrigen = o.FindKey({l.codigo});
        // Looked up again for each line, so a second line of an article finds the row the first
        // one created and adds to it instead of inserting a duplicate.
        const bool hayDestino = d.FindKey({l.codigo});
        EscribeFila(d, !hayDestino, [&] {
            // A new row starts from 0 and an existing one from its EquivDet: 10 in the room plus
            // 30 moved gives 40.
            const double stock = RedondeaCantidad((hayDestino ? d.FieldByName(QStringLiteral("EquivDet")).AsFloat() : 0) + q);
            d.FieldByName(QStringLiteral("Codigo")) = l.codigo;
            d.FieldByName(QStringLiteral("Nombre")) = nombre;
            d.FieldByName(QStringLiteral("FactorCnv")).SetAsFloat(factor);
            d.FieldByName(QStringLiteral("EquivDet")).SetAsFloat(stock);
            // ExistAct and EquivDet get the same figure here and in the origin loop; a change to
            // one must be made to the other.
            d.FieldByName(QStringLiteral("ExistAct")).SetAsFloat(stock);
            if (hayOrigen && &o != &d) {
                for (const char* c : kCopiados) {
                    const QString campo = QString::fromLatin1(c);
                    // The article master and a room's table do not have to share all their fields,
                    // so one that either side lacks is passed over.
                    if (o.HasField(campo) && d.HasField(campo))
                        d.FieldByName(campo).SetValue(o.FieldByName(campo).Value());
                }
                // Copied apart from kCopiados because the field's name can differ between the two
                // tables.
                d.FieldByName(ventaDestino).SetValue(o.FieldByName(ventaOrigen).Value());
            }
        });
        // The kardex follows the article's stock, room 0: what leaves it is an
        // exit, what comes back an entry (at the average it left with), and a
        // move between two other rooms leaves it as it was.
        if (origen == u"0") {
            // The exit carries the origin row's current cost, or an empty text when the origin has
            // no row for the article.
            const QString costo = hayOrigen ? TextoNumero(o.FieldByName(QStringLiteral("CostoAct")).AsFloat()) : QString();
            GrabaKardex(l.codigo, TextoNumero(q), costo, KardexSalida, kConcepto);
        } else if (destino == u"0") {
            GrabaKardex(l.codigo, TextoNumero(q), QStringLiteral("0"), KardexEntrada, kConceptoRegreso);
        }
    }

    // The origin gives it.
    for (const Linea& l : lineas) {
        // This loop must follow the destination's: it can delete the origin row from which a new
        // destination row takes its fields.
        if (!o.FindKey({l.codigo}))
            continue;
        const double factor = inv.tabla.FindKey({l.codigo}) ? inv.tabla.FieldByName(QStringLiteral("FactorCnv")).AsFloat()
                                                              : o.FieldByName(QStringLiteral("FactorCnv")).AsFloat();
        const double stock = RedondeaCantidad(o.FieldByName(QStringLiteral("EquivDet")).AsFloat() - l.cantidad * factor);
        // A room other than 0 loses the row when its stock reaches zero: 60 held less 60 moved
        // deletes it. Room 0 keeps its row whatever the result.
        if (stock > 0 || origen == u"0") {
            EscribeFila(o, false, [&] {
                o.FieldByName(QStringLiteral("ExistAct")).SetAsFloat(stock);
                o.FieldByName(QStringLiteral("EquivDet")).SetAsFloat(stock);
                o.FieldByName(QStringLiteral("FecUpD")) = RelojVenta::Hoy();
            });
        } else {
            o.Delete();
        }
    }

    transaccion.Confirma();
    // Only after the commit is the shared inventory table reread, so open screens see the new
    // stock.
    Dt1->TInventario.Refresh();
    AgregaFolioLista(folio, fecha, origen, destino);
    ModeloFolios->Reinicia();
    // Puts the list on the folio just recorded, after the model has been reset, so MuestraActual
    // shows that row.
    TempCabe().FindKey({folio});
    ModeloFolios->MuestraActual();
    return true;
}
