/*
 * Turns an open sale into closed records: a header with its lines for a table, a direct sale or a
 * delivery, plus voiding, deletion and history of those records. A close reads its lines from the
 * TTable the caller passes, writes the header first and then the lines, and calls Confirma last,
 * so a throw on the way leaves before that point. The functions share the Dt1 tables, whose index
 * and current row they change; a CursorPropio is opened where a lookup must not disturb them.
 * GrabaCierreMesa also depends on the globals SalonActual, MesaActual and CuentaSeparada.
 */
#include "core/cierre.h"

#include "core/caja_base.h"
#include "core/cuentamesa.h"
#include "core/datos.h"
#include "core/documentosventa.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/inventario_receta.h"
#include "core/mesas.h"
#include "core/relojventa.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/database.h"
#include "platform/table.h"

#include <QDate>
#include <QFileInfo>
#include <algorithm>
#include <optional>
#include <vector>

namespace cierre_detail {

// Key order of a table's order lines. Ranges and key lookups must pass their values in this order:
// two values select a table's lines, three select one code on it, and four select a single row.
const QString kLlaveLineasMesa = QStringLiteral("Salon;Numero;Codigo;Secuencia");

// The values a table's close copies into its header and every line.
struct CabeceraMesa {
    // Most amounts stay as text, the form in which the header takes them; only the tip is kept as
    // a number.
    QString salon, mesa;
    qint64 nCierre = 0;
    // Fecha is the working date from FechaTrabajo, while fechaCie is the clock's day, so the two
    // can differ for the same close.
    QDate fecha;
    QString horaApertura;   // Mesas.TimeOpen
    QDate fechaCie;
    QString horaCie;
    QString nCajaCierre;
    // Stays an invalid date when the current register is not found; EscribeMomentoCierre tests for
    // that before it writes the field.
    QDate fecAbrtaCaja;
    QString horaAbertura;
    QString folioCierre, folioApta, cajero, garzon;
    QString descto, desctoPesos, totNeto, total, tipoVenta, boleta, cliente, fPago;
    double propina = 0;
};

// Puts a lines table on one table's lines, in key order, and back as it was.
class LineasDeMesa {
public:
    // Saves the current index before replacing it. The new index has to be in place before
    // SetRange, because the two range values are matched against its leading fields, Salon and
    // Numero.
    LineasDeMesa(TTable& lineas, const QString& salon, const QString& mesa)
        : lineas_(lineas), indice_(lineas.IndexFieldNames())
    {
        lineas_.SetIndexFieldNames(kLlaveLineasMesa);
        lineas_.SetRange({salon, mesa});
    }
    // Runs when the block is left by an exception too. It swallows its own errors, since a throw
    // from a destructor ends the program.
    ~LineasDeMesa()
    {
        try {
            // The range belongs to the line key, so it is lifted before the saved index comes
            // back.
            lineas_.CancelRange();
            lineas_.SetIndexFieldNames(indice_);
        } catch (...) {
        }
    }

private:
    // Held by reference and not owned: the table must outlive this object.
    TTable& lineas_;
    QString indice_;
};

// A comment line carries "1" in Tipo_MSG. The table close, the removal of paid units and the
// delivery history skip such lines; the sale details copy them.
bool EsMensaje(TTable& lineas)
{
    return CampoTexto(lineas, QStringLiteral("Tipo_MSG")) == u"1";
}

// Compares the bare name without folder, extension or case, so "comanda.db" matches.
// GrabaCierreMesa uses it to tell a close of the table's own lines from one part of a separated
// bill.
bool EsComanda(TTable& tabla)
{
    return QFileInfo(tabla.TableName).completeBaseName().compare(QStringLiteral("Comanda"), Qt::CaseInsensitive) == 0;
}


// Deletes the rows whose leading index fields equal the values.
void BorraFilas(TTable& tabla, const QString& indice, const QVariantList& valores)
{
    // Leaves the table on this index. The values may cover just the first fields of it, which
    // makes one call delete a whole group of rows.
    tabla.SetIndexFieldNames(indice);
    // Searches again after each deletion until no row matches; with no match at the start nothing
    // happens.
    while (tabla.FindKey(valores))
        tabla.Delete();
}

// The close's moment, register and folios, as a closed order's header and
// each of its lines carry them.
void EscribeMomentoCierre(TTable& t, const CabeceraMesa& c)
{
    // Yields the field of the current row, so these assignments are valid just while a row is
    // being written, that is, inside an EscribeFila callback.
    const auto F = [&](const char* campo) { return t.FieldByName(QLatin1String(campo)); };
    F("Hora") = c.horaApertura;
    F("FechaCie") = c.fechaCie;
    F("HoraCie") = c.horaCie;
    F("NCajaCierre") = c.nCajaCierre;
    // Without a located register the field is left untouched instead of receiving an invalid date.
    if (c.fecAbrtaCaja.isValid())
        F("FecAbrtaCaja") = c.fecAbrtaCaja;
    F("HoraAbertura") = c.horaAbertura;
    F("FolioCierre") = c.folioCierre;
    F("FolioApta") = c.folioApta;
    // Taken from the CajaActual global; the cajero argument of GrabaCierreMesa goes to the Mesas
    // row instead.
    F("Cajero") = CajaActual;
}

// Replaces instead of adding: a header already stored under the same Salon, Numero and NCierre is
// deleted first, so the key stays single.
void GrabaCabeceraCierre(const CabeceraMesa& c)
{
    TTable& cier = Dt1->TCierCmd;
    BorraFilas(cier, QStringLiteral("Salon;Numero;NCierre"), {c.salon, c.mesa, c.nCierre});
    const auto F = [&](const char* campo) { return cier.FieldByName(QLatin1String(campo)); };
    EscribeFila(cier, true, [&] {
        F("Salon") = c.salon;
        F("Numero") = c.mesa;
        F("NCierre") = c.nCierre;
        F("Fecha") = c.fecha;
        // Year and month are stored as plain text without padding, so a close in March has "3" in
        // Mes.
        F("Ano") = QString::number(c.fecha.year());
        F("Mes") = QString::number(c.fecha.month());
        EscribeMomentoCierre(cier, c);
        F("Garzon") = c.garzon;
        F("Descto") = c.descto;
        F("DesctoPesos") = c.desctoPesos;
        F("TotNeto") = c.totNeto;
        F("Total") = c.total;
        F("TipoVenta") = c.tipoVenta;
        F("Boleta") = c.boleta;
        F("Cliente") = c.cliente;
        F("LocalVta") = LocalVta;
        F("FPago") = c.fPago;
        F("FecUpD") = c.fechaCie;
        F("Propina").SetAsFloat(c.propina);
    });
}

// Expects the lines to be limited to the table already, as LineasDeMesa does, because it walks
// whatever the current range shows. Earlier lines of the same close number are removed first, as
// with the header.
void GrabaDetalleCierre(const CabeceraMesa& c, TTable& lineas)
{
    TTable& det = Dt1->TDetCierCmd;
    BorraFilas(det, QStringLiteral("Salon;Numero;NCierre"), {c.salon, c.mesa, c.nCierre});
    const auto F = [&](const char* campo) { return det.FieldByName(QLatin1String(campo)); };
    const auto L = [&](const char* campo) { return CampoTexto(lineas, QLatin1String(campo)); };
    for (lineas.First(); !lineas.Eof(); lineas.Next()) {
        if (EsMensaje(lineas))
            continue;
        // The closed line is filed under CodOriginal when the order line has one, and under its
        // own Codigo otherwise. AnulaVentaCerrada later uses both values to find the product
        // again.
        const QString codigo = L("CodOriginal").isEmpty() ? L("Codigo") : L("CodOriginal");
        EscribeFila(det, true, [&] {
            F("Salon") = c.salon;
            F("Numero") = c.mesa;
            F("NCierre") = c.nCierre;
            F("Codigo") = codigo;
            F("Secuencia") = lineas.FieldByName(QStringLiteral("Secuencia")).AsLargeInt();
            F("Fecha") = c.fecha;
            EscribeMomentoCierre(det, c);
            // These names exist in the order lines and in the closed lines alike and are copied as
            // text. A field added here must be present in the detail table as well.
            for (const char* campo : {"Garzon", "Meson", "Menu", "Cabecera", "Imprime", "DifereCam", "CodMenu",
                                      "CabMenu", "Descrip", "ImpresAux", "Cantidad", "Precio", "Descto", "Total",
                                      "TipoVenta", "CodOriginal", "MesonCosina"})
                F(campo) = L(campo);
            F("LocalVta") = LocalVta;
            F("FecUpD") = c.fechaCie;
        });
    }
}

// The direct-sale and delivery lines: each keeps its own Secuencia unless
// the sale already holds its code.
void GrabaDetalleVenta(TTable& det, const QString& folio, TTable& lineas, bool codigoOriginal)
{
    const QDate fecha = FechaTrabajo();
    const QString folioApta = ParametroGeneral(QStringLiteral("FolioApta"));
    const QString hora = EscribeHoraLarga(RelojVenta::Ahora());
    // A separate cursor on the same table: its range can be moved for each line without disturbing
    // the table that is receiving the rows.
    CursorPropio previas(PathDatos, det.TableName, QStringLiteral("Folio;Fecha;Codigo;Secuencia"));
    const auto F = [&](const char* campo) { return det.FieldByName(QLatin1String(campo)); };
    const auto L = [&](const char* campo) { return CampoTexto(lineas, QLatin1String(campo)); };
    // Every line is copied, comments too: the sale's copy shows what the
    // kitchen was told (only the table's closed lines leave comments out).
    for (lineas.First(); !lineas.Eof(); lineas.Next()) {
        // Direct sales pass true and are filed under CodOriginal; deliveries pass false and are
        // filed under Codigo.
        const QString codigo = codigoOriginal ? L("CodOriginal") : L("Codigo");
        qint64 secuencia = lineas.FieldByName(QStringLiteral("Secuencia")).AsLargeInt();
        // Set anew for each line, so rows written earlier in this loop count too. Secuencia is the
        // last key field, which makes the last row of the range the highest number for that code.
        previas.tabla.SetRange({folio, fecha, codigo});
        if (!previas.tabla.IsEmpty()) {
            previas.tabla.Last();
            // If the sale already holds the code with numbers 1 and 3, the incoming line becomes
            // 4, whatever number it had. This is what lets a second delivery payment add lines
            // under the same folio.
            secuencia = previas.tabla.FieldByName(QStringLiteral("Secuencia")).AsLargeInt() + 1;
        }
        EscribeFila(det, true, [&] {
            F("Folio") = folio;
            F("Fecha") = fecha;
            F("Codigo") = codigo;
            F("Secuencia") = secuencia;
            F("Hora") = hora;
            F("FolioApta") = folioApta;
            F("Cajero") = CajaActual;
            for (const char* campo : {"Descrip", "Cantidad", "Precio", "Descto", "Total", "Menu", "Cabecera",
                                      "Imprime", "CodMenu", "CabMenu", "DifereCam"})
                F(campo) = L(campo);
            F("LocalVta") = LocalVta;
            F("FecUpD") = RelojVenta::Hoy();
        });
    }
}

// The header fields a direct sale and a delivery share.
void AsignaCabeceraVenta(TTable& cab, const QString& folio, const QDate& fecha)
{
    const auto F = [&](const char* campo) { return cab.FieldByName(QLatin1String(campo)); };
    F("Folio") = folio;
    F("Fecha") = fecha;
    F("Hora") = EscribeHoraLarga(RelojVenta::Ahora());
    F("Ano") = QString::number(fecha.year());
    F("Mes") = QString::number(fecha.month());
    F("Dia") = QString::number(fecha.day());
    F("FolioApta") = ParametroGeneral(QStringLiteral("FolioApta"));
    F("Cajero") = CajaActual;
    // The discount of these sales is an amount, which the callers put in DesctoPesos.
    F("Descto") = QStringLiteral("0");
    F("LocalVta") = LocalVta;
    F("FecUpD") = RelojVenta::Hoy();
}

// Deletes one closed sale with its lines. An unreadable date or an unknown folio ends the call
// quietly, with nothing deleted and no sign to the caller.
void BorraCierreVenta(TTable& cab, TTable& det, const QString& folio, const QString& fechaTexto)
{
    TransaccionDatos transaccion(PathDatos);
    QDate fecha;
    try {
        fecha = LeeFechaCorta(fechaTexto);
    } catch (const EConvertError&) {
        return;
    }
    cab.SetIndexFieldNames(QStringLiteral("Folio;Fecha"));
    if (!cab.FindKey({folio, fecha}))
        return;
    cab.Delete();
    // Two of the four key fields are given, so the lines of every code in that sale go.
    BorraFilas(det, QStringLiteral("Folio;Fecha;Codigo;Secuencia"), {folio, fecha});
    transaccion.Confirma();
}

}  // namespace cierre_detail

// Closes the current table, or one part of it when the bill is separated, and returns the number
// given to the close. It throws ECierreVenta when there are no lines or the table does not exist.
// With sinCobro the header is written with zero amounts, while the lines keep theirs.
qint64 GrabaCierreMesa(const QString& cajero, const QString& documento, const QString& fPago, TTable& lineas,
                       double propina, bool sinCobro)
{
    using namespace cierre_detail;
    TransaccionDatos transaccion(PathDatos);
    // Salon and table are copied once at the start, so header, lines and discount all refer to the
    // same table through the whole close.
    const QString salon = SalonActual;
    const QString mesa = MesaActual;
    // A part needs both conditions: the separated bill is on and the lines come from some table
    // other than Comanda. Only then are units taken out of Comanda at the end.
    const bool parte = CuentaSeparada == u"1" && !EsComanda(lineas);
    double parteDescuento = 0;
    qint64 nCierre = 0;
    {
        // The range lasts for this block only. It is lifted before QuitaUnidadesPagadas walks the
        // same table, and also when one of the checks below throws.
        LineasDeMesa enMesa(lineas, salon, mesa);
        // A close with nothing to close would still record the cashier and go
        // on to the document and the cash: refused before anything is written.
        if (lineas.IsEmpty())
            throw ECierreVenta(QStringLiteral("La mesa %1 no tiene consumo que cerrar.").arg(mesa));
        // Besides checking that the table exists, this places TMesas on its row, which the reads
        // below depend on.
        if (!UbicaMesa(salon, mesa))
            throw ECierreVenta(QStringLiteral("No existe la mesa %1 del salon %2.").arg(mesa, salon));

        TTable& mesas = Dt1->TMesas;
        const auto M = [&](const char* campo) { return mesas.FieldByName(QLatin1String(campo)).AsString(); };
        CabeceraMesa c;
        c.salon = salon;
        c.mesa = mesa;
        c.horaApertura = M("TimeOpen");
        c.cliente = ExtraeDigitos(M("Comensales"));
        c.garzon = M("Garzon");
        c.folioCierre = M("FolioCierre");
        const QString descto = M("Descto");
        // Not constant, because a separated part replaces the table's discount with its own share.
        QString desctoPesos = M("DesctoPesos");
        EscribeFila(mesas, false, [&] { mesas.FieldByName(QStringLiteral("Cajero")) = cajero; });

        // Adds Total and DifereCam of each line: a menu line of 5000 with a "(+)" line of Total 0
        // and DifereCam 500 gives 5500.
        double totNeto = 0;
        lineas.First();
        // The sale type of the whole close comes from its first line, so it is read before the
        // loop moves on.
        c.tipoVenta = CampoTexto(lineas, QStringLiteral("TipoVenta"));
        // A set menu's swap difference rides on its "(+)" line, whose Total
        // is 0: the customer is charged it, so the closed sale holds it too.
        for (; !lineas.Eof(); lineas.Next())
            totNeto += NumeroTexto(CampoTexto(lineas, QStringLiteral("Total")), nDecimales) +
                       NumeroTexto(CampoTexto(lineas, QStringLiteral("DifereCam")), nDecimales);

        // Numbers run separately for each salon and table. The lower bound of 2 means that number
        // 1 is not given out here, even for a table without earlier closes.
        nCierre = std::max<qint64>(2, SiguienteNumero(PathDatos, QStringLiteral("CierCmd"), QStringLiteral("NCierre"),
                                                      {QStringLiteral("Salon"), QStringLiteral("Numero")},
                                                      {salon, mesa}));
        c.nCierre = nCierre;
        c.fecha = FechaTrabajo();
        c.fechaCie = RelojVenta::Hoy();
        c.horaCie = EscribeHoraLarga(RelojVenta::Ahora());
        // When the register is not found the close goes on, with its number, opening date and
        // opening hour left empty.
        if (UbicaCajaActual()) {
            TTable& caja = Dt1->TCaja;
            c.nCajaCierre = RellenaCeros(caja.FieldByName(QStringLiteral("FolioAprtra")).AsString(), 8);
            c.fecAbrtaCaja = caja.FieldByName(QStringLiteral("Fecha")).AsDate();
            c.horaAbertura = caja.FieldByName(QStringLiteral("Hora")).AsString();
        }
        c.folioApta = ParametroGeneral(QStringLiteral("FolioApta"));
        if (parte) {
            // The share is worked out on this part's own sum and kept, because the same amount
            // must later come off the table's discount.
            parteDescuento = DescuentoParteMesa(totNeto);
            desctoPesos = TextoNumero(parteDescuento);
        }
        // The discount is read as a whole number: 5500 with a discount of "500" gives 5000. The
        // tip is not part of this total; it travels in its own field.
        const double total = sinCobro ? 0 : totNeto - double(EnteroTexto(desctoPesos));
        if (sinCobro) {
            c.descto = c.desctoPesos = c.totNeto = c.total = QStringLiteral("0");
        } else {
            c.descto = descto;
            c.desctoPesos = desctoPesos;
            c.totNeto = TextoNumero(totNeto);
            c.total = TextoNumero(total);
        }
        c.boleta = documento;
        // The payment text is completed against the amount after discount, which is 0 for a close
        // without charge.
        c.fPago = CompletaTextoPago(fPago, total);
        c.propina = propina;

        GrabaCabeceraCierre(c);
        GrabaDetalleCierre(c, lineas);
    }
    // When the lines are Comanda's own, this function leaves them in place; clearing them is not
    // done here.
    if (parte) {
        QuitaUnidadesPagadas(lineas);
        // The rest of the discount stays with what the table still holds.
        if (parteDescuento > 0 && !sinCobro && UbicaMesa(salon, mesa)) {
            TTable& mesas = Dt1->TMesas;
            EscribeFila(mesas, false, [&] {
                const double resto =
                    NumeroTexto(mesas.FieldByName(QStringLiteral("DesctoPesos")).AsString(), nDecimales) -
                    parteDescuento;
                // With 1000 on the table and 400 used by this part, 600 remains. The lower bound
                // keeps a share larger than the stored discount from leaving a negative one.
                mesas.FieldByName(QStringLiteral("DesctoPesos")) = TextoNumero(std::max(0.0, resto));
            });
        }
    }
    transaccion.Confirma();
    return nCierre;
}

// Takes the units listed in a separated bill out of Comanda. It walks the given table from its
// first row, skips comment lines, and throws when Comanda no longer holds enough units of a code.
// The throw comes before Confirma, and before that of GrabaCierreMesa when called from there.
void QuitaUnidadesPagadas(TTable& individual)
{
    using namespace cierre_detail;
    TransaccionDatos transaccion(PathDatos);
    TTable& comanda = Dt1->TComanda;
    for (individual.First(); !individual.Eof(); individual.Next()) {
        if (EsMensaje(individual))
            continue;
        const QString salon = CampoTexto(individual, QStringLiteral("Salon"));
        const QString mesa = CampoTexto(individual, QStringLiteral("Numero"));
        const QString codigo = CampoTexto(individual, QStringLiteral("Codigo"));
        const qint64 secuencia = individual.FieldByName(QStringLiteral("Secuencia")).AsLargeInt();
        // What is still to be removed for this line, to three decimals. With 3 to remove, a named
        // row of 2 and another of 4, the first row is deleted and the second is left with 3.
        double porQuitar = NumeroTexto(CampoTexto(individual, QStringLiteral("Cantidad")), 3);

        // The row the line names first, then the table's other rows of the code.
        std::vector<qint64> secuencias{secuencia};
        {
            // The row numbers are gathered before anything is deleted, so the deletions below
            // cannot upset the walk.
            CursorPropio filas(PathDatos, QStringLiteral("Comanda"), kLlaveLineasMesa);
            filas.tabla.SetRange({salon, mesa, codigo});
            for (filas.tabla.First(); !filas.tabla.Eof(); filas.tabla.Next()) {
                const qint64 s = filas.tabla.FieldByName(QStringLiteral("Secuencia")).AsLargeInt();
                // The named row is already first in the list; adding it again would visit it
                // twice.
                if (s != secuencia)
                    secuencias.push_back(s);
            }
        }
        comanda.SetIndexFieldNames(kLlaveLineasMesa);
        for (qint64 s : secuencias) {
            if (porQuitar <= 0)
                break;
            // A listed row may no longer exist; the next rows of the same code can still cover the
            // units.
            if (!comanda.FindKey({salon, mesa, codigo, s}))
                continue;
            const double cantidad = NumeroTexto(comanda.FieldByName(QStringLiteral("Cantidad")).AsString(), 3);
            const double quita = std::min(cantidad, porQuitar);
            porQuitar -= quita;
            const double queda = cantidad - quita;
            // Half of the third decimal: a remainder this small comes from floating-point
            // subtraction and counts as nothing left, so the row goes instead of staying with an
            // almost zero quantity.
            if (queda <= 0.0005) {
                comanda.Delete();
                continue;
            }
            EscribeFila(comanda, false, [&] {
                const auto F = [&](const char* campo) { return comanda.FieldByName(QLatin1String(campo)); };
                F("Cantidad") = TextoNumero(queda);
                // Computed again from the units left: 2 units at 1500 with a discount of 300 give
                // 2700, and Neto follows from that same figure.
                const double total =
                    queda * NumeroTexto(F("Precio").AsString(), 2) - NumeroTexto(F("Descto").AsString(), 2);
                F("Total") = TextoNumero(total);
                F("Neto") = NetoLinea(total);
            });
        }
        // The rows ran out before the units did. The same tolerance applies, so a rounding
        // remainder does not stop the close.
        if (porQuitar > 0.0005)
            throw ECierreVenta(QStringLiteral("El consumo de la mesa %1 cambio en otra estacion: ya no tiene todo lo "
                                              "que se cobra (%2). Revise la cuenta.")
                                   .arg(mesa, CampoTexto(individual, QStringLiteral("Descrip"))));
    }
    transaccion.Confirma();
}

// Here totalTexto is the amount before the discount: "10000" with 1000 off is stored as TotNeto
// 10000 and Total 9000. The returned folio can differ from the one given, so callers must use it
// for anything that refers to this sale.
QString GrabaCierreVtaDirecta(const QString& folioDado, const QString& totalTexto, double descuento,
                              const QString& fPago, const QString& documento, TTable& lineas,
                              const EntregaVenta& entrega)
{
    using namespace cierre_detail;
    TransaccionDatos transaccion(PathDatos);
    const qint64 total = EnteroTexto(totalTexto);
    const QDate fecha = FechaTrabajo();
    TTable& cab = Dt1->TCierCmdVtaD;
    cab.SetIndexFieldNames(QStringLiteral("Folio;Fecha"));
    // Month and day are joined without padding: folio 152 used again on 7 March becomes 37152.
    QString folio = folioDado;
    // A folio used twice in one day takes the month and day in front, once;
    // a prefixed folio also taken stops the close with the duplicate key.
    if (cab.FindKey({folio, fecha}))
        folio = QString::number(fecha.month()) + QString::number(fecha.day()) + folio;
    const auto F = [&](const char* campo) { return cab.FieldByName(QLatin1String(campo)); };
    EscribeFila(cab, true, [&] {
        AsignaCabeceraVenta(cab, folio, fecha);
        F("DesctoPesos") = TextoNumero(descuento);
        F("TotNeto") = QString::number(total);
        F("Total") = TextoNumero(double(total) - descuento);
        // Charged at its close: paid, so no second payment takes it.
        F("Pagado") = TextoNumero(double(total) - descuento);
        F("Boleta") = documento;
        F("FPago") = CompletaTextoPago(fPago, double(total) - descuento);
        // Reads FPago back from the row, so it has to follow the assignment above.
        AnotaEntregaVenta(cab, F("FPago").AsString(), entrega, false);
    });
    // Uses the final folio, prefix included, so that the lines stay joined to their header.
    GrabaDetVtaDirecta(folio, lineas);
    transaccion.Confirma();
    return folio;
}

// Unlike the direct sale, totalTexto is here the amount after the discount: "10000" with 1000 off
// is stored as Total 10000 and TotNeto 11000. The same folio and date may come again for a further
// payment.
void GrabaCierreDelivery(const QString& folio, const QString& totalTexto, const QString& documento, double descuento,
                         const QString& fPago, TTable& lineas, const EntregaVenta& entrega)
{
    using namespace cierre_detail;
    TransaccionDatos transaccion(PathDatos);
    const qint64 total = EnteroTexto(totalTexto);
    const QDate fecha = FechaTrabajo();
    const QString pago = CompletaTextoPago(fPago, double(total));
    TTable& cab = Dt1->TCierCmdDlvry;
    cab.SetIndexFieldNames(QStringLiteral("Folio;Fecha"));
    const auto F = [&](const char* campo) { return cab.FieldByName(QLatin1String(campo)); };
    if (cab.FindKey({folio, fecha})) {
        // A second payment of the same delivery adds to every amount.
        EscribeFila(cab, false, [&] {
            // A first payment of 8000 followed by one of 2000 leaves 10000. Boleta and Hora are
            // not touched, so the header keeps those of the first payment.
            F("Total") = QString::number(EnteroTexto(F("Total").AsString()) + total);
            F("Pagado") = QString::number(EnteroTexto(F("Pagado").AsString()) + total);
            F("TotNeto") = TextoNumero(NumeroTexto(F("TotNeto").AsString(), 4) + double(total) + descuento);
            F("DesctoPesos") = TextoNumero(NumeroTexto(F("DesctoPesos").AsString(), 4) + descuento);
            F("FPago") = SumaTextosPago(F("FPago").AsString(), pago);
            // Receives the text of this payment alone, not the combined one, so whether change is
            // given depends on how this payment was made.
            AnotaEntregaVenta(cab, pago, entrega, true);
            F("FecUpD") = RelojVenta::Hoy();
        });
    } else {
        EscribeFila(cab, true, [&] {
            AsignaCabeceraVenta(cab, folio, fecha);
            F("DesctoPesos") = TextoNumero(descuento);
            F("Total") = QString::number(total);
            F("Pagado") = QString::number(total);
            F("TotNeto") = TextoNumero(double(total) + descuento);
            F("Boleta") = documento;
            F("FPago") = pago;
            AnotaEntregaVenta(cab, pago, entrega, false);
        });
    }
    // Runs for a first and for a further payment alike; codes already in the sale get higher
    // numbers instead of clashing.
    GrabaDetDelivery(folio, lineas);
    transaccion.Confirma();
}

// Writes what was handed over and the change into the row being edited, so it must run inside
// EscribeFila. With suma the amounts add to those stored: 10000 and then 5000 give 15000. Negative
// amounts count as 0.
void AnotaEntregaVenta(TTable& cab, const QString& textoPago, const EntregaVenta& entrega, bool suma)
{
    // Change is kept only when the payment text is of a kind that gives it; otherwise it is 0,
    // whatever the caller passed.
    const double vuelto = PagoDaVuelto(textoPago) ? std::max(0.0, entrega.vuelto) : 0.0;
    const auto anota = [&](const char* campo, double monto) {
        TField campoFila = cab.FieldByName(QLatin1String(campo));
        campoFila.SetAsFloat((suma ? campoFila.AsFloat() : 0.0) + monto);
    };
    anota("Entregado", std::max(0.0, entrega.entregado));
    anota("Vuelto", vuelto);
}

// Rebuilds the payment of a close. A recorded amount handed over is used as it is; without one,
// both figures are derived from the payment text.
PagoCierre PagoDeCierre(const QString& fPago, double total, double propina, double entregado, double vuelto)
{
    PagoCierre pago;
    pago.textoPago = CompletaTextoPago(fPago, total);
    const bool daVuelto = PagoDaVuelto(pago.textoPago);
    // Zero stands for not recorded, which is how LeePagoCierre passes a table's close.
    if (entregado > 0) {
        pago.entrega = {entregado, daVuelto ? std::max(0.0, vuelto) : 0.0};
        return pago;
    }
    double suma = 0;
    for (const auto& [codigo, monto] : LeeTextoPago(pago.textoPago))
        suma += monto;
    // The amounts in the text are taken as what was handed over: 10000 paid against a total of
    // 8500 and a tip of 1000 gives 500 of change, and a shortfall gives 0.
    pago.entrega = {suma, daVuelto ? std::max(0.0, suma - total - propina) : 0.0};
    return pago;
}

// Finds the header by the key of its sale type: "3" uses salon, table and close number, while the
// others use folio and date, with "2" as delivery and anything else as direct sale. Arguments
// outside the chosen key are ignored. An empty result means that no such close exists.
std::optional<PagoCierre> LeePagoCierre(const QString& tipoVenta, const QString& salon, const QString& mesa,
                                        qint64 nCierre, const QString& folio, const QDate& fecha)
{
    const bool esMesa = tipoVenta == u"3";
    const QString tabla = esMesa                 ? QStringLiteral("CierCmd")
                          : tipoVenta == u"2"    ? QStringLiteral("CierCmdDlvry")
                                                 : QStringLiteral("CierCmdVtaD");
    CursorPropio c(PathDatos, tabla, esMesa ? QStringLiteral("Salon;Numero;NCierre") : QStringLiteral("Folio;Fecha"));
    const bool hallada = esMesa ? c.tabla.FindKey({salon, mesa, nCierre}) : c.tabla.FindKey({folio, fecha});
    if (!hallada)
        return std::nullopt;
    TTable& t = c.tabla;
    const auto monto = [&](const char* campo) { return NumeroTexto(CampoTexto(t, QLatin1String(campo)), nDecimales); };
    // Entregado and Vuelto are read only for direct sales and deliveries. For a table both go in
    // as 0, which makes PagoDeCierre derive them.
    const double entregado = esMesa ? 0.0 : t.FieldByName(QStringLiteral("Entregado")).AsFloat();
    const double vuelto = esMesa ? 0.0 : t.FieldByName(QStringLiteral("Vuelto")).AsFloat();
    return PagoDeCierre(CampoTexto(t, QStringLiteral("FPago")), monto("Total"),
                        t.FieldByName(QStringLiteral("Propina")).AsFloat(), entregado, vuelto);
}

void GrabaDetVtaDirecta(const QString& folio, TTable& lineas)
{
    TransaccionDatos transaccion(PathDatos);
    cierre_detail::GrabaDetalleVenta(Dt1->TDetCierCmdVtaD, folio, lineas, true);
    transaccion.Confirma();
}

void GrabaDetDelivery(const QString& folio, TTable& lineas)
{
    TransaccionDatos transaccion(PathDatos);
    cierre_detail::GrabaDetalleVenta(Dt1->TDetCierCmdDlvry, folio, lineas, false);
    transaccion.Confirma();
}

// Marks a closed sale as void and returns its products to stock; header and lines stay stored. It
// returns false, with nothing changed, when no sale matches folio and document. A sale already
// void does not match either, so repeating the call cannot return the stock twice.
bool AnulaVentaCerrada(const QString& tipoVenta, const QString& folio, const QDate& fecha, const QString& documento)
{
    using namespace cierre_detail;
    TransaccionDatos transaccion(PathDatos);
    const bool mesa = tipoVenta == u"3";
    const bool delivery = tipoVenta == u"2";
    const QString tabla = mesa ? QStringLiteral("CierCmd") : delivery ? QStringLiteral("CierCmdDlvry")
                                                                      : QStringLiteral("CierCmdVtaD");
    // Documents are compared as numbers, so leading zeros make no difference.
    const qint64 numero = EnteroTexto(documento);
    const auto esLaVenta = [&](TTable& t) {
        return EnteroTexto(t.FieldByName(QStringLiteral("Boleta")).AsString()) == numero &&
               t.FieldByName(QStringLiteral("Estado")).AsString() != u"A";
    };
    // Left empty until the sale type is known, since that decides table and index. Both are
    // separate cursors, which keeps the Dt1 tables where they are.
    std::optional<CursorPropio> cab;
    std::optional<CursorPropio> det;
    if (mesa) {
        // A table's closing folio names one opening of the table; its closes
        // under that folio are told apart by their document.
        cab.emplace(PathDatos, tabla, QStringLiteral("FolioCierre"));
        cab->tabla.SetRange({folio});
        // The condition does all the work: the loop stops on the first close that matches, or at
        // the end of the range when none does.
        for (cab->tabla.First(); !cab->tabla.Eof() && !esLaVenta(cab->tabla); cab->tabla.Next()) {
        }
        if (cab->tabla.Eof())
            return false;
        const auto C = [&](const char* campo) { return cab->tabla.FieldByName(QLatin1String(campo)); };
        det.emplace(PathDatos, QStringLiteral("DetCierCmd"), QStringLiteral("Salon;Numero;NCierre"));
        // The caller gives only the folio, so the key of the lines is read from the header just
        // found.
        det->tabla.SetRange({C("Salon").AsString(), C("Numero").AsString(), C("NCierre").AsLargeInt()});
    } else {
        // Delivery closes are looked up by the digits of the folio alone, so "D45" is searched as
        // "45".
        const QString folioVenta = delivery ? ExtraeDigitos(folio) : folio;
        cab.emplace(PathDatos, tabla, QStringLiteral("Folio;Fecha"));
        if (!cab->tabla.FindKey({folioVenta, fecha}) || !esLaVenta(cab->tabla))
            return false;
        // The detail table's name is the header's with "Det" in front, as in DetCierCmdDlvry.
        det.emplace(PathDatos, QStringLiteral("Det") + tabla, QStringLiteral("Folio;Fecha;Codigo;Secuencia"));
        det->tabla.SetRange({folioVenta, fecha});
    }
    // Each line gives back what its sale deducted: the same product, found
    // as the deduction found it, by the same recipes.
    TTable& l = det->tabla;
    for (l.First(); !l.Eof(); l.Next()) {
        // Not every detail table needs to have this field; without it the product is found from
        // Codigo and an empty original code.
        const QString codOriginal =
            l.HasField(QStringLiteral("CodOriginal")) ? l.FieldByName(QStringLiteral("CodOriginal")).AsString() : QString();
        const double cantidad = NumeroTexto(l.FieldByName(QStringLiteral("Cantidad")).AsString(), 3);
        // The sign reverses the movement: a line of 2 is passed as -2. Lines without quantity move
        // nothing and are skipped.
        if (cantidad != 0)
            ActualizaInvProducto(ProductoDeLinea(l.FieldByName(QStringLiteral("Codigo")).AsString(), codOriginal),
                                 -cantidad);
    }
    TTable& c = cab->tabla;
    // The mark that blocks a second void is written in the same transaction as the stock
    // movements, before the single Confirma.
    EscribeFila(c, false, [&] {
        c.FieldByName(QStringLiteral("Estado")) = QStringLiteral("A");
        c.FieldByName(QStringLiteral("FecUpD")) = RelojVenta::Hoy();
    });
    transaccion.Confirma();
    return true;
}

// Removes the header and lines of one table close for good and, unlike AnulaVentaCerrada, does not
// touch stock. If the header is not found, the lines are not looked for.
void BorraCierreMesa(const QString& salon, const QString& mesa, qint64 nCierre)
{
    using namespace cierre_detail;
    TransaccionDatos transaccion(PathDatos);
    TTable& cab = Dt1->TCierCmd;
    cab.SetIndexFieldNames(QStringLiteral("Salon;Numero;NCierre"));
    if (!cab.FindKey({salon, mesa, nCierre}))
        return;
    cab.Delete();
    BorraFilas(Dt1->TDetCierCmd, QStringLiteral("Salon;Numero;NCierre"), {salon, mesa, nCierre});
    transaccion.Confirma();
}

void BorraCierreVtaDirecta(const QString& folio, const QString& fecha)
{
    cierre_detail::BorraCierreVenta(Dt1->TCierCmdVtaD, Dt1->TDetCierCmdVtaD, folio, fecha);
}

void BorraCierreDelivery(const QString& folio, const QString& fecha)
{
    cierre_detail::BorraCierreVenta(Dt1->TCierCmdDlvry, Dt1->TDetCierCmdDlvry, folio, fecha);
}

// Records the removal of an order together with who authorised it. The row is only a record:
// nothing is deleted here.
void GrabaComandaElim(const QString& salon, const QString& mesa, qint64 nCierre, const QString& tipoVenta,
                      const QString& fecha, const QString& cajero, const QString& total,
                      const QString& administrador)
{
    TransaccionDatos transaccion(PathDatos);
    // No grouping fields are given, so the number runs through the whole table instead of starting
    // again for each salon or close.
    const qint64 secuencia = SiguienteNumero(PathDatos, QStringLiteral("ComandaElim"), QStringLiteral("Secuencia"));
    TTable& elim = Dt1->TComandaElim;
    const auto F = [&](const char* campo) { return elim.FieldByName(QLatin1String(campo)); };
    EscribeFila(elim, true, [&] {
        F("Salon") = salon;
        F("TipoVenta") = tipoVenta;
        F("Numero") = mesa;
        F("NCierre") = nCierre;
        F("Secuencia") = secuencia;
        F("Fecha") = fecha;
        F("Cajero") = cajero;
        F("Total") = total;
        F("NomGarzon") = QString();
        F("Administrador") = administrador;
    });
    transaccion.Confirma();
}

// Copies the removed lines, comment lines included. Each line supplies its own salon, table and
// close number, so one call can hold lines of several closes.
void GrabaDetCmdElim(TTable& lineas)
{
    using namespace cierre_detail;
    TransaccionDatos transaccion(PathDatos);
    TTable& det = Dt1->TDetCmdElim;
    CursorPropio previas(PathDatos, QStringLiteral("DetCmdElim"), QStringLiteral("Salon;Numero;NCierre;Codigo;Secuencia"));
    const auto F = [&](const char* campo) { return det.FieldByName(QLatin1String(campo)); };
    const auto L = [&](const char* campo) { return CampoTexto(lineas, QLatin1String(campo)); };
    // Last number given in this call. A code not yet stored for its close takes the next one; a
    // code already stored continues from its own highest. If the first code is stored up to 4 it
    // gets 5, and a new code after it gets 6.
    qint64 anterior = 0;
    for (lineas.First(); !lineas.Eof(); lineas.Next()) {
        const qint64 nCierre = EnteroTexto(L("nCierre"));
        previas.tabla.SetRange({L("Salon"), L("Numero"), nCierre, L("Codigo")});
        qint64 secuencia = anterior + 1;
        if (!previas.tabla.IsEmpty()) {
            previas.tabla.Last();
            secuencia = previas.tabla.FieldByName(QStringLiteral("Secuencia")).AsLargeInt() + 1;
        }
        anterior = secuencia;
        EscribeFila(det, true, [&] {
            F("Salon") = L("Salon");
            F("Numero") = L("Numero");
            F("NCierre") = nCierre;
            F("Codigo") = L("Codigo");
            F("Secuencia") = secuencia;
            F("Descrip") = L("Descrip");
            F("Cantidad") = L("Cantidad");
            // Stored as a whole number, while Cantidad is copied exactly as it was written.
            F("Total") = QString::number(EnteroTexto(L("Total")));
        });
    }
    transaccion.Confirma();
}

// Adds one delivery to the customer's history. All its lines share one close number, counted
// separately for each customer, which UltimoCierreCliente can later find as the highest.
void GrabaHistDelivery(const QString& codCliente, TTable& lineas)
{
    TransaccionDatos transaccion(PathDatos);
    const qint64 nCierre = SiguienteNumero(PathDatos, QStringLiteral("HistDelvry"), QStringLiteral("NCierre"),
                                           {QStringLiteral("CodClie")}, {codCliente});
    TTable& hist = Dt1->THistDelvry;
    const auto F = [&](const char* campo) { return hist.FieldByName(QLatin1String(campo)); };
    const auto L = [&](const char* campo) { return CampoTexto(lineas, QLatin1String(campo)); };
    qint64 secuencia = 0;
    for (lineas.First(); !lineas.Eof(); lineas.Next()) {
        if (cierre_detail::EsMensaje(lineas))
            continue;
        // Counted after the comment lines are skipped, so the stored lines run 1, 2, 3 without
        // gaps.
        ++secuencia;
        EscribeFila(hist, true, [&] {
            F("CodClie") = codCliente;
            F("NCierre") = nCierre;
            F("Secuencia") = secuencia;
            for (const char* campo : {"Codigo", "Descrip", "Cantidad", "Precio", "Descto", "Total"})
                F(campo) = L(campo);
            F("Fecha") = RelojVenta::Hoy();
        });
    }
    transaccion.Confirma();
}

// Within one customer the index orders by NCierre, so the last row of the range holds the latest
// number. A customer without history gives 0.
qint64 UltimoCierreCliente(const QString& codCliente)
{
    CursorPropio hist(PathDatos, QStringLiteral("HistDelvry"), QStringLiteral("CodClie;NCierre"));
    hist.tabla.SetRange({codCliente});
    if (hist.tabla.IsEmpty())
        return 0;
    hist.tabla.Last();
    return hist.tabla.FieldByName(QStringLiteral("NCierre")).AsLargeInt();
}
