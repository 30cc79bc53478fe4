/*
 * Closes sales when they are paid. Each entry point opens one transaction and runs its steps
 * inside it: take a number, write the receipt file if there is one, move stock and cash, store the
 * closed sale, register the document. A step that fails throws, and the entry points that change
 * the discount or the sale folio put those globals back before passing the error on. CierraVenta
 * is the part shared by sales with and without an issued receipt. Tables, deliveries and direct
 * sales are told apart by TipoVentaPago.
 */
#include "payment/cierrepago.h"

#include "core/caja_base.h"
#include "core/cierre.h"
#include "core/datos.h"
#include "core/documentosventa.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/impresion.h"
#include "core/inventario_receta.h"
#include "core/mesas.h"
#include "core/relojventa.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "payment/documentodte.h"
#include "platform/database.h"
#include "platform/table.h"

#include <QDate>
#include <QFile>

namespace cierrepago_detail {

// Kept inside the function so it exists from its first use, whatever the order in which other
// files are initialised. It starts empty, which means no hook.
CierrePago::Gancho& GanchoActual()
{
    static CierrePago::Gancho gancho;
    return gancho;
}

CierrePago::Complemento& ComplementoActual()
{
    static CierrePago::Complemento complemento;
    return complemento;
}

// Announces a finished step to the hook, if one is set. Most calls come before the commit, so a
// hook that throws there makes the whole operation fail.
void Paso(const char* nombre)
{
    if (GanchoActual())
        GanchoActual()(QLatin1String(nombre));
}

// Takes the next direct-sale or delivery folio; a zero-padded counter keeps
// its width in the folio handed on.
QString TomaFolio(const QString& campo)
{
    // Read before the counter moves, because only the stored text shows the padding. With "000123"
    // stored, the number 123 comes back as "000123"; with "123" stored it stays "123".
    const QString antes = ParametroGeneral(campo).trimmed();
    const QString numero = QString::number(TomaContador(PathDatos, QStringLiteral("PGenerales"), campo));
    return antes.startsWith(u'0') && antes.size() > numero.size() ? RellenaCeros(numero, int(antes.size())) : numero;
}

// The table being paid must still be the one the screen loaded: another
// workstation may have closed it (and opened it again) meanwhile.
void VerificaMesa()
{
    if (!UbicaMesa(SalonActual, MesaActual))
        throw ECierreVenta(QStringLiteral("No existe la mesa %1 del salon %2.").arg(MesaActual, SalonActual));
    TTable& mesas = Dt1->TMesas;
    // Rereads the folio from the table, since the loaded row may predate another station's close.
    mesas.RefrescaCampos({QStringLiteral("FolioCierre")});
    const QString folio = mesas.FieldByName(QStringLiteral("FolioCierre")).AsString();
    // Compared as numbers, so "0045" and "45" are the same folio. With no FolioVenta loaded there
    // is nothing to compare and the check passes.
    if (!FolioVenta.isEmpty() && EnteroTexto(folio) != EnteroTexto(FolioVenta))
        throw ECierreVenta(QStringLiteral("La mesa %1 ya fue cerrada en otra estacion.").arg(MesaActual));
}

// A line another station saved (or changed) after the payment screen read the
// table would be recorded and removed without being charged.
void VerificaLineasCobradas(const FirmasComanda& cargadas)
{
    // A freed table is turned into ECierreVenta, so callers meet the same kind of error as for the
    // other refusals of a close.
    try {
        VerificaLineasComanda(SalonActual, MesaActual, cargadas,
                              QStringLiteral("No se cobro: vuelva a abrir la mesa para cobrar todo su consumo."));
    } catch (const EMesaLiberada& e) {
        throw ECierreVenta(QString::fromStdString(e.what()));
    }
    // Puts the table cursor back on the table being paid for the steps that follow.
    UbicaMesa(SalonActual, MesaActual);
}

// The table shows paid with its close, in the same transaction: a station
// that dies right after the commit leaves no emptied table that still looks
// open and unpaid.
void MarcaMesaPagada()
{
    if (UbicaMesa(SalonActual, MesaActual))
        EscribeFila(Dt1->TMesas, false,
                    [] { Dt1->TMesas.FieldByName(QStringLiteral("Abierta")) = EstadoMesa::Pagada; });
}

// Stock, cash and the closed-sale rows of a paid sale, under its document
// number; inside the caller's transaction.
void CierraVenta(const VentaBoleta& venta, const QString& documento)
{
    // "3" is a table and "2" a delivery; anything else is closed as a direct sale. The order
    // matters: checks first, then stock, cash and the closed rows, with the complement last.
    const bool mesa = TipoVentaPago == u"3";
    if (mesa) {
        VerificaMesa();
        // A split account is not compared line by line, as it charges only part of the table's
        // order.
        if (venta.verificaLineas && CuentaSeparada != u"1")
            VerificaLineasCobradas(venta.lineasCargadas);
    }
    // A table lowers stock by its order lines; the other sales use the lines of the document.
    ActualizaInvComanda(mesa ? *venta.lineas : *venta.documento);
    Paso("inventario");

    // The register adds the discount in pesos, whatever unit the dialog used.
    MontoDescuento = venta.descuento;
    GrabaMovCaja(venta.montoPagado, venta.vuelto);
    GrabaDoctosPagoVenta(DetallePago);
    Paso("caja");

    const qint64 aPago = EnteroTexto(venta.aPago);
    if (mesa) {
        GrabaCierreMesa(CajaActual, documento, DetallePago, *venta.lineas, venta.propina, false);
        // A split part's units left the stored order within the close.
        if (CuentaSeparada != u"1") {
            // Removed only after GrabaCierreMesa has been given the lines to store. A split part
            // skips this, so the table stays open with what is left to pay.
            BorraComandaMesa(SalonActual, MesaActual);
            MarcaMesaPagada();
        }
    } else if (TipoVentaPago == u"2") {
        // Taken inside the caller's transaction; the caller restores FolioVenta if a later step
        // fails.
        FolioVenta = TomaFolio(QStringLiteral("FolioDelivery"));
        GrabaCierreDelivery(ExtraeDigitos(FolioVenta), QString::number(aPago), documento, venta.descuento,
                            DetallePago, *venta.documento, {venta.montoPagado, venta.vuelto});
    } else {
        FolioVenta = TomaFolio(QStringLiteral("FolioVtaDta"));
        // FolioVenta ends up with the folio the close returns, which replaces the one taken just
        // above.
        FolioVenta = GrabaCierreVtaDirecta(ExtraeDigitos(FolioVenta), TextoNumero(venta.totalBruto),
                                           venta.descuento, DetallePago, documento, *venta.documento,
                                           {venta.montoPagado, venta.vuelto});
    }
    Paso("cierre");
    // Runs inside the transaction, after everything else is written, so an error in it stops the
    // sale from being committed.
    if (ComplementoActual())
        ComplementoActual()();
}

}  // namespace cierrepago_detail

void CierrePago::FijaGancho(Gancho gancho)
{
    cierrepago_detail::GanchoActual() = std::move(gancho);
}

void CierrePago::MarcaPaso(const char* paso)
{
    cierrepago_detail::Paso(paso);
}

void CierrePago::FijaComplemento(Complemento complemento)
{
    cierrepago_detail::ComplementoActual() = std::move(complemento);
}

bool ValidaAperturaGabeta()
{
    // No drawer port configured counts as success, since there is nothing to open.
    if (GabetaPto.trimmed().isEmpty())
        return true;
    return ImprimeEnPuerto(GabetaPto, [](const QString& tipoPuerto) { ImprimeLinea(0, tipoPuerto, PulsoGabeta); });
}

namespace cierrepago_detail {

// True when Facturas holds a receipt of that number (a receipt has no RUT):
// one of this installation's, or one received from a branch.
bool BoletaOcupada(TTable& facturas, qint64 numero)
{
    // The key follows the index TipoDoc;Rut;CodAux;Numero, with both middle fields empty and the
    // number padded to 8 digits: 57 is looked up as "00000057".
    return facturas.FindKey({CodigoBoleta, QString(), QString(), RellenaCeros(QString::number(numero), 8)});
}

}  // namespace cierrepago_detail

// Only looks and reserves nothing: if 57 and 58 are taken, a search from 57 gives 59, and another
// station may still take it. TomaNumeroBoleta is the one that takes a number.
qint64 PrimeraBoletaLibre(qint64 desde)
{
    CursorPropio facturas(PathDatos, QStringLiteral("Facturas"), QStringLiteral("TipoDoc;Rut;CodAux;Numero"));
    qint64 numero = desde;
    while (cierrepago_detail::BoletaOcupada(facturas.tabla, numero))
        ++numero;
    return numero;
}

// Opens a transaction of its own even when the caller already has one, as both sale functions
// below do, so the number belongs to the sale being recorded.
qint64 TomaNumeroBoleta()
{
    TransaccionDatos transaccion(PathDatos);
    const auto toma = [] {
        // With ManejaObs at "1" and the current register found, the number comes from that
        // register's own counter; otherwise from the general one.
        if (ManejaObs == u"1" && UbicaCajaActual()) {
            TTable& caja = Dt1->TCaja;
            // The field is reread before use so that a number already taken by another station is
            // not handed out from a stale row. The value before the increment is the one returned.
            caja.RefrescaCampos({QStringLiteral("Boleta")});
            const qint64 n = caja.FieldByName(QStringLiteral("Boleta")).AsLargeInt();
            IncrementaBoleta();
            return n;
        }
        return TomaContador(PathDatos, QStringLiteral("PGenerales"), QStringLiteral("Boleta"));
    };
    TTable facturas;
    AbreTabla(&facturas, QStringLiteral("Facturas"), PathDatos, 0);
    facturas.SetIndexFieldNames(QStringLiteral("TipoDoc;Rut;CodAux;Numero"));
    qint64 numero = toma();
    // An occupied number is skipped by taking another, which also moves the counter past it, so
    // the next sale does not stumble on it again.
    while (cierrepago_detail::BoletaOcupada(facturas, numero))
        numero = toma();
    transaccion.Confirma();
    return numero;
}

BoletaEmitida EmiteBoletaVenta(const VentaBoleta& venta)
{
    using namespace cierrepago_detail;
    if (!venta.lineas || !venta.documento)
        throw ECierreVenta(QStringLiteral("No hay lineas de venta que cerrar."));
    BoletaEmitida emitida;
    // These globals live in memory, out of the transaction's reach, so they are saved here and put
    // back by hand on failure.
    const double descuentoAntes = MontoDescuento;
    const QString folioAntes = FolioVenta;
    try {
        TransaccionDatos transaccion(PathDatos);
        const qint64 numero = TomaNumeroBoleta();
        emitida.numero = QString::number(numero);
        const QString documento = RellenaCeros(emitida.numero, 8);
        Paso("numero");

        TipoDocVenta = QStringLiteral("39");
        // The file is written to disk before the sale is committed. Its path is kept in emitida so
        // that the catch can delete it; otherwise a failed sale would leave a receipt behind.
        emitida.archivo = GeneraBoletaXML(*venta.documento, venta.aPago, venta.tipoDescuento, emitida.numero,
                                          venta.descuento);
        Paso("xml");

        CierraVenta(venta, documento);

        const qint64 aPago = EnteroTexto(venta.aPago);
        // A sale with nothing to pay still moves stock and is closed, but gets no row as a
        // document.
        if (aPago > 0) {
            TipoDocVenta = QStringLiteral("Boleta");
            // The document holds what was charged: the gross total less the
            // discount, for tables as for every other sale.
            RegistraDocumento(CodigoBoleta, documento, venta.totalBruto - venta.descuento,
                              TextoNumero(venta.descuento), double(aPago));
        }
        Paso("documento");
        transaccion.Confirma();
    } catch (...) {
        if (!emitida.archivo.isEmpty())
            QFile::remove(emitida.archivo);
        MontoDescuento = descuentoAntes;
        FolioVenta = folioAntes;
        throw;
    }
    // Set only after the commit, so a failed sale is never flagged as issued.
    if (EmiteBolFi == u"0")
        DocumentoEmitido = QStringLiteral("1");
    return emitida;
}

// The same close as EmiteBoletaVenta, without the XML file and without registering a document. It
// still takes a receipt number, which identifies the closed sale.
QString RegistraPagoSinDocumento(const VentaBoleta& venta)
{
    using namespace cierrepago_detail;
    if (!venta.lineas || !venta.documento)
        throw ECierreVenta(QStringLiteral("No hay lineas de venta que cerrar."));
    const double descuentoAntes = MontoDescuento;
    const QString folioAntes = FolioVenta;
    QString numero;
    try {
        TransaccionDatos transaccion(PathDatos);
        numero = QString::number(TomaNumeroBoleta());
        Paso("numero");
        TipoDocVenta = QStringLiteral("Boleta");
        CierraVenta(venta, RellenaCeros(numero, 8));
        transaccion.Confirma();
    } catch (...) {
        MontoDescuento = descuentoAntes;
        FolioVenta = folioAntes;
        throw;
    }
    return numero;
}

// For a table whose document is handled by the caller: it stores the close, removes the order and
// marks the table paid. Stock, cash and document are not touched here.
void CierraMesaFacturada(const QString& documento, const QString& fPago, double propina,
                         const std::optional<FirmasComanda>& cargadas)
{
    using namespace cierrepago_detail;
    TransaccionDatos transaccion(PathDatos);
    VerificaMesa();
    // Without signatures the lines are not compared; only the table's folio is checked.
    if (cargadas)
        VerificaLineasCobradas(*cargadas);
    TTable& comanda = Dt1->TComanda;
    GrabaCierreMesa(CajaActual, documento, fPago, comanda, propina, false);
    BorraComandaMesa(SalonActual, MesaActual);
    MarcaMesaPagada();
    Paso("cierre");
    transaccion.Confirma();
}

// Pays a delivery or direct sale that was closed earlier without payment. It updates the existing
// closed row and records the cash; stock is not moved here.
void PagaVentaCerrada(const PagoVentaCerrada& pago)
{
    using namespace cierrepago_detail;
    QDate fecha;
    // An unreadable date is not reported here: it leaves fecha invalid, and the lookup below
    // refuses it as a sale that does not exist.
    try {
        fecha = LeeFechaCorta(pago.fecha);
    } catch (const EConvertError&) {
    }
    const bool delivery = pago.tipoVenta == u"2";
    const QString tipo = delivery ? QStringLiteral("delivery") : QStringLiteral("venta directa");
    const double descuentoAntes = MontoDescuento;
    try {
        TransaccionDatos transaccion(PathDatos);
        TTable& cab = delivery ? Dt1->TCierCmdDlvry : Dt1->TCierCmdVtaD;
        // The index has to match the key given to FindKey, folio first and then date.
        cab.SetIndexFieldNames(QStringLiteral("Folio;Fecha"));
        if (!fecha.isValid() || !cab.FindKey({pago.folio, fecha}))
            throw ECierreVenta(QStringLiteral("No existe la %1 folio %2 del %3. No se registro el pago.")
                                   .arg(tipo, pago.folio, pago.fecha));
        // Brings the row up to date before Pagado is tested, so a payment made at another station
        // is seen and not taken twice.
        cab.Refresh();
        const auto F = [&](const char* campo) { return cab.FieldByName(QLatin1String(campo)); };
        // Another station may have paid it since the list was read.
        if (NumeroTexto(F("Pagado").AsString(), nDecimales) > 0)
            throw ECierreVenta(QStringLiteral("La %1 folio %2 ya fue pagada.").arg(tipo, pago.folio));
        // What is owed after the discount: a TotNeto of 10000 with 1000 off gives 9000, stored in
        // both Pagado and Total.
        const double pagado = NumeroTexto(F("TotNeto").AsString(), nDecimales) - pago.descuento;
        EscribeFila(cab, false, [&] {
            F("DesctoPesos") = TextoNumero(pago.descuento);
            F("Pagado") = TextoNumero(pagado);
            F("Total") = TextoNumero(pagado);
            F("Propina").SetAsFloat(pago.propina);
            // Must be written before the next line, which reads FPago back in its completed form.
            F("FPago") = CompletaTextoPago(pago.fPago, pagado);
            AnotaEntregaVenta(cab, F("FPago").AsString(), {pago.montoPagado, pago.vuelto}, false);
            F("FecUpD") = RelojVenta::Hoy();
        });
        Paso("cierre");
        // GrabaMovCaja does not receive the discount as an argument, so the global has to hold it
        // before the call.
        MontoDescuento = pago.descuento;
        GrabaMovCaja(pago.montoPagado, pago.vuelto);
        GrabaDoctosPagoVenta(pago.fPago);
        Paso("caja");
        transaccion.Confirma();
    } catch (...) {
        // The only global changed here, put back so that a failed payment does not leave its
        // discount to the next sale.
        MontoDescuento = descuentoAntes;
        throw;
    }
}
