/*
 * Computes a purchase's lines and totals, converts between cost, margin and price, and posts the
 * finished document. The arithmetic functions keep no state, apart from reading the global
 * nDecimales and the regional format, so a screen can call them while the user types.
 * RegistraCompra is the one entry to the posting: it checks the period lock, opens a transaction,
 * and runs the header, lines, payment documents and inventory steps in that order. These steps
 * open no transaction themselves and rely on the caller's, so they must not be called on their
 * own.
 */
#include "accounts/compras.h"

#include "accounts/doctospago.h"
#include "core/globales.h"
#include "core/inventario_receta.h"
#include "core/relojventa.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/database.h"
#include "platform/formatos.h"
#include "platform/table.h"

#include <cmath>

// Quantities and amounts are kept as text, so they are parsed on reading and not used as numbers
// directly. The totals and the posting look the fields up by these names.
const char* const kDefinicionLineasCompra =
    "Secuencia  :N:00:0:Codigo     :C:20:0:Descrip    :C:60:0:Cantidad   :C:15:0:Unidad     :C:15:0:"
    "Costo      :C:15:0:Descto     :C:15:0:DesctoPeso :C:15:0:Flete      :C:15:0:Total      :C:15:0:"
    "TotalUnit  :C:15:0:LlevaILA   :C:01:0:ILA        :C:10:0:Valor_ILA  :C:15:0:FVencto    :C:10:0:"
    "NewCosto   :C:20:0:";

const char* const kMensajeCompraBloqueada =
    "* Problema:\n\rSistema bloqueado para realizar compras en este periodo.\n\r\n\r* Solucion:\n\r"
    "Comuniquese con su contador, o administrador de sistemas,\n\rpara habilitar o desbloquear el periodo "
    "requerido.";

namespace {

// Percentages of a discount text keep two decimals whatever the amounts keep.
constexpr int kDecimalesPorcentaje = 2;
// Stock and quantities keep the fraction the conversion factor has.
constexpr int kDecimalesCantidad = 3;

// Goes through decimal text so the cut acts on the digits a user would see, not on the binary
// value behind them.
double CortaCompra(double v, int decimales) { return NumeroTexto(TextoNumero(v), decimales); }

QString CampoCompra(TTable& t, const char* campo) { return t.FieldByName(QLatin1String(campo)).AsString(); }

}  // namespace

bool CompraBloqueada(const QString& fechaEmision, const QString& cierreCnt)
{
    // The close date itself is locked: with a close of 31/03, a document of 31/03 is refused and
    // one of 01/04 passes. The close date is tested first, so without a usable one even an
    // unreadable emission date passes.
    const QDate cierre = FechaDeTexto(cierreCnt);
    if (!cierre.isValid())
        return false;
    const QDate emision = FechaDeTexto(fechaEmision);
    // A date that cannot be read is not let past the lock.
    return !emision.isValid() || emision <= cierre;
}

// Applies each percentage to what the previous ones left, rounding every cut to whole pesos before
// subtracting it. For "15/10" on 999, the cuts are 150 (from 149.85) and 85 (from 84.9), leaving
// 764.
DescuentoSucesivo CalculaDescto(const QString& descto, double cantidad, double precio)
{
    DescuentoSucesivo r;
    double monto = cantidad * precio;
    QString resto = descto;
    // The loop ends because ExtraeToken takes the first percentage off resto, and stops when what
    // remains no longer reads as positive.
    while (NumeroTexto(resto, kDecimalesPorcentaje) > 0) {
        const double p = NumeroTexto(ExtraeToken(resto, QStringLiteral("/")), kDecimalesPorcentaje) / 100;
        // Rebuilt from the parsed value, so the stored text states exactly the percentages that
        // were applied.
        r.texto += TextoNumero(p * 100) + u'/';
        monto -= RedondeaEntero(p * monto);
    }
    if (r.texto.endsWith(u'/'))
        r.texto.chop(1);
    r.neto = monto;
    return r;
}

CalculoLineaCompra CalculaLineaCompra(double precio, const QString& descto, double cantidad, double ilaPct,
                                      double flete)
{
    CalculoLineaCompra r;
    // ILA is taken on the gross price times quantity, before discounts. A price of 1000, quantity
    // 2, discount "10" and ILA of 10 % give an ILA of 200, not 180; the net is 1800 and, with 50
    // of freight, the total is 2050.
    r.valorIla = RedondeaEntero(precio * cantidad * ilaPct / 100);
    const DescuentoSucesivo d = CalculaDescto(descto, cantidad, precio);
    r.neto = d.neto;
    r.descto = d.texto;
    r.desctoPeso = precio * cantidad - d.neto;
    r.total = d.neto + r.valorIla + flete;
    return r;
}

// Walks the whole lines table and leaves its cursor past the last row, so a caller showing the
// table must reposition it.
TotalesCompra SumaProductos(TTable& lineas, double ivaPct)
{
    TotalesCompra t;
    for (lineas.First(); !lineas.Eof(); lineas.Next()) {
        // A row without a code is an entry line not yet filled in, and the posting skips it by the
        // same test, so totals and stored lines agree.
        if (CampoCompra(lineas, "Codigo").trimmed().isEmpty())
            continue;
        t.productos += NumeroTexto(CampoCompra(lineas, "Costo"), nDecimales) * CantidadCompra(CampoCompra(lineas, "Cantidad"));
        t.descuento += NumeroTexto(CampoCompra(lineas, "DesctoPeso"), nDecimales);
        t.flete += NumeroTexto(CampoCompra(lineas, "Flete"), nDecimales);
        // An ILA amount left in a line whose LlevaILA is not "1" does not count.
        if (CampoCompra(lineas, "LlevaILA") == u"1")
            t.ila += NumeroTexto(CampoCompra(lineas, "Valor_ILA"), nDecimales);
    }
    // Discount and ILA are rounded before Neto() uses them, so the VAT is computed on the figures
    // shown. Products of 10000, a discount of 1000 and freight of 500 give a net of 9500, a VAT at
    // 19 % of 1805 and, without ILA, a total of 11305.
    t.descuento = RedondeaEntero(t.descuento);
    t.ila = RedondeaEntero(t.ila);
    t.iva = RedondeaEntero(t.Neto() * ivaPct / 100);
    t.total = RedondeaEntero(t.Neto() + t.iva + t.ila);
    return t;
}

// For a cost of 1000, a margin of 30 and VAT of 19 %, the margin is 300, the net price 1300 and
// the result 1547.
double PrecioDesdeCosto(double costo, double margenPct, bool preciosConIva, double ivaPct)
{
    double p = costo * margenPct / 100;
    // Tests the margin amount alone, before the cost is added, so a zero cost or a zero or
    // negative margin yields 0, which the posting reads as "keep the old price".
    if (p <= 0)
        return 0;
    p += costo;
    if (preciosConIva)
        p += p * ivaPct / 100;
    return RedondeaEntero(p);
}

// The inverse of PrecioDesdeCosto: 1547 over a cost of 1000 with 19 % VAT goes back to 1300 and
// gives 30.
double MargenDesdePrecio(double precio, double costo, bool preciosConIva, double ivaPct)
{
    // Guards the division below; without a cost no margin can be stated.
    if (costo == 0)
        return 0;
    if (preciosConIva)
        precio /= 1 + ivaPct / 100;
    // The small addend makes up for binary error: a margin that comes out as 29.9999999 would
    // otherwise be cut to 29.99 instead of 30.
    const double m = CortaCompra(precio * 100 / costo - 100 + 0.000001, 2);
    return m > 0 ? m : 0;
}

double CantidadCompra(const QString& texto)
{
    QString t = texto.trimmed();
    const QChar sep = Formato().SeparadorDecimal;
    // With a comma as separator, "2.5" becomes "2,5", while "1.500" stays as typed because three
    // digits after the point may be a thousands group. Text with a comma or with several points is
    // not touched either.
    if (sep != u'.' && !t.contains(sep) && t.count(u'.') == 1 && t.section(u'.', 1).size() != 3)
        t.replace(u'.', sep);
    return NumeroTexto(t, kDecimalesCantidad);
}

// Two boxes with a factor of 12 add 24 units to the stock.
double CantidadUnidadVenta(double cantidad, double factorCnv)
{
    return cantidad * CortaCompra(factorCnv, kDecimalesCantidad);
}

// The four fields are the header's whole key, so the same number from another supplier or of
// another kind is a different document.
bool ExisteDocumentoCompra(const QString& tipo, const QString& rut, const QString& codAux, const QString& numero)
{
    CursorPropio f(PathDatos, QStringLiteral("Facturas"), QStringLiteral("TipoDoc;Rut;CodAux;Numero"));
    return f.tabla.FindKey({tipo, rut, codAux, numero});
}

namespace {

// Adds the Facturas row. It expects the caller to have checked that the key is free; if another
// station inserts it meanwhile, the insert fails with a duplicate key, which RegistraCompra
// handles.
void GrabaCabeceraCompra(const DocumentoCompra& d, const QDate& hoy)
{
    CursorPropio f(PathDatos, QStringLiteral("Facturas"), QStringLiteral("TipoDoc;Rut;CodAux;Numero"));
    TTable& t = f.tabla;
    const auto F = [&](const char* campo) { return t.FieldByName(QLatin1String(campo)); };
    const QDate emision = FechaDeTexto(d.fechaEmi);
    const QDate vence = FechaDeTexto(d.fechaVct);
    EscribeFila(t, true, [&] {
        F("TipoDoc") = d.tipo;
        F("Rut") = d.rut;
        F("CodAux") = d.codAux;
        F("Numero") = d.numero;
        F("Operacion") = d.tipo;
        // An unreadable date leaves the date, year and month fields unset together. Such a
        // document gets here when no close date is in force.
        if (emision.isValid()) {
            F("FechaEmi") = emision;
            F("Ano") = QString::number(emision.year());
            // Padded to two digits, so March is stored as "03" and the text sorts in calendar
            // order.
            F("Mes") = QString::number(emision.month()).rightJustified(2, u'0');
        }
        if (vence.isValid())
            F("FechaVct") = vence;
        F("TotalOp") = d.totalOp;
        F("Descto") = d.descto;
        F("Neto") = d.neto;
        F("Ila") = d.ila;
        F("Iva") = d.iva;
        F("Total") = d.total;
        F("Pagado") = d.pagado;
        F("Saldo") = d.saldo;
        F("Local") = LocalVta;
        F("Moneda") = d.moneda;
        F("TipoCambio") = 1.0;
        F("ClienProve") = QStringLiteral("PRO");
        F("Obs1") = d.obs.left(60);
        F("FecUpD") = hoy;
    });
}

void GrabaLineasCompra(const DocumentoCompra& d, TTable& lineas, const QDate& hoy)
{
    CursorPropio det(PathDatos, QStringLiteral("DetFact"), QString());
    TTable& t = det.tabla;
    const auto F = [&](const char* campo) { return t.FieldByName(QLatin1String(campo)); };
    const QDate emision = FechaDeTexto(d.fechaEmi);
    const QDate vence = FechaDeTexto(d.fechaVct);
    // Stored lines are numbered afresh: if the second of three entry rows is blank, the other two
    // are filed as 1 and 2.
    int secuencia = 0;
    for (lineas.First(); !lineas.Eof(); lineas.Next()) {
        const QString codigo = CampoCompra(lineas, "Codigo").trimmed();
        if (codigo.isEmpty())
            continue;
        const double total = double(EnteroTexto(CampoCompra(lineas, "Total")));
        EscribeFila(t, true, [&] {
            F("Rut") = d.rut;
            F("TipoDoc") = d.tipo;
            F("Numero") = d.numero;
            F("Secuencia") = ++secuencia;
            F("CodAux") = d.codAux;
            if (emision.isValid())
                F("FechaEmi") = emision;
            if (vence.isValid())
                F("FechaVct") = vence;
            F("Neto") = total;
            F("Codigo") = codigo;
            F("Descrip") = CampoCompra(lineas, "Descrip");
            F("Cantidad") = CantidadCompra(CampoCompra(lineas, "Cantidad"));
            F("PUnitario") = double(EnteroTexto(CampoCompra(lineas, "Costo")));
            F("Descto") = CampoCompra(lineas, "Descto");
            F("TotalLinDe") = total;
            F("ClientProv") = QStringLiteral("PRO");
            F("ProdServ") = QStringLiteral("PRD");
            F("FecUpD") = hoy;
            F("Local") = LocalVta;
        });
    }
}

void GrabaDoctosCartera(const DocumentoCompra& d, const QDate& hoy)
{
    // The temporary table may hold the documents of another screen, so it is not even opened
    // unless this purchase made some.
    if (!d.conDocumentosPago)
        return;
    TTable tmp;
    AbreTblDocTmp(tmp);
    CursorPropio doctos(PathDatos, QStringLiteral("Doctos"), QStringLiteral("Rut;CodAux;TipoDoc;DocIni"));
    TTable& t = doctos.tabla;
    const auto F = [&](const char* campo) { return t.FieldByName(QLatin1String(campo)); };
    for (tmp.First(); !tmp.Eof(); tmp.Next()) {
        const QString tipo = CampoCompra(tmp, "TipoDoc");
        const QString numero = CampoCompra(tmp, "DocIni");
        // A document already in the portfolio keeps its amount, state and dates; it is neither
        // rewritten nor treated as an error.
        if (t.FindKey({d.rutPago, d.codAuxPago, tipo, numero}))
            continue;
        EscribeFila(t, true, [&] {
            F("Rut") = d.rutPago;
            F("CodAux") = d.codAuxPago;
            F("TipoDoc") = tipo;
            F("DocIni") = numero;
            F("ClienProv") = CampoCompra(tmp, "ClienProv");
            F("FecEmi") = tmp.FieldByName(QStringLiteral("FecEmi"));
            F("FecVct") = tmp.FieldByName(QStringLiteral("FecVct"));
            F("Banco") = CampoCompra(tmp, "Banco");
            F("Monto") = double(EnteroTexto(CampoCompra(tmp, "Monto")));
            F("Estado") = QStringLiteral("001");
            F("FecEst") = hoy;
            F("Ubifis") = QStringLiteral("001");
            F("FecUbi") = hoy;
            F("FecUpD") = hoy;
        });
    }
}

// Stock, costs, the kardex entry and (with margins) the sale prices of each
// line's article; a code that is no article changes nothing.
void ActualizaInventarioCompra(const DocumentoCompra& d, TTable& lineas, const QDate& hoy)
{
    const bool conPrecios = CamCostUti == u"1";
    const bool preciosConIva = PreNetIva == u"0";
    const double ivaPct = NumeroTexto(IVA, 2);
    CursorPropio inv(PathDatos, QStringLiteral("Inventario"), QStringLiteral("Codigo"));
    TTable& t = inv.tabla;
    const auto F = [&](const char* campo) { return t.FieldByName(QLatin1String(campo)); };
    for (lineas.First(); !lineas.Eof(); lineas.Next()) {
        const QString codigo = CampoCompra(lineas, "Codigo").trimmed();
        if (codigo.isEmpty())
            continue;
        const double q = CantidadCompra(CampoCompra(lineas, "Cantidad"));
        const double c = NumeroTexto(CampoCompra(lineas, "Costo"), nDecimales);
        const double v = NumeroTexto(CampoCompra(lineas, "Valor_ILA"), nDecimales);
        // The price of one purchase unit and its share of the line's ILA.
        const double u = c + DivideSeguro(v, q);
        // Set for every coded line, before the article is looked up, so after the posting this
        // global holds the unit cost of the last one. With a cost of 1000 and an ILA of 1200 over
        // 10 units it is 1120.
        CostoUnitarioCompra = u;
        if (!t.FindKey({codigo}))
            continue;
        const double enVenta = CantidadUnidadVenta(q, F("FactorCnv").AsFloat());
        // Read again for each line, so an article bought on two lines adds up: a stock of 10 with
        // two lines of 24 goes to 34 and then 58.
        const double e = CortaCompra(F("ExistAct").AsFloat(), kDecimalesCantidad);
        const double a = CortaCompra(F("CostoAct").AsFloat(), nDecimales);
        const double equivDet = F("EquivDet").AsFloat();
        // Taken before the edit, which puts the new cost in the same field.
        const double costoAnt = F("CostoAct").AsFloat();
        const double promedio = DivideSeguro(a * e + u * q, q + e);
        EscribeFila(t, false, [&] {
            F("CostoAnt") = costoAnt;
            F("CostoAct") = CortaCompra(u, nDecimales);
            F("CostoPro") = promedio;
            F("ExistAct") = CortaCompra(enVenta + e, kDecimalesCantidad);
            // The live stock keeps every sale deducted since the stock was last set.
            F("EquivDet") = CortaCompra(equivDet + enVenta, kDecimalesCantidad);
            F("CodigoProv") = d.rut.left(10);
            F("FecUpD") = hoy;
            // A zero unit cost would price the article from nothing, so its sale prices stay as
            // they are.
            if (conPrecios && u != 0) {
                for (int n = 1; n <= 3; ++n) {
                    const double margen = NumeroTexto(TextoNumero(F(n == 1 ? "Utilidad1" : n == 2 ? "Utilidad2" : "Utilidad3").AsFloat()), 2);
                    const double precio = PrecioDesdeCosto(u, margen, preciosConIva, ivaPct);
                    // A margin that gives nothing returns 0, and that price list keeps its old
                    // value while the other two may still change.
                    if (precio > 0)
                        F(n == 1 ? "Precio1" : n == 2 ? "Precio2" : "Precio3") = precio;
                }
            }
        });
        // The kardex counts what the stock gained, at the line's cost of one purchase unit.
        GrabaKardex(codigo, TextoNumero(enVenta), CampoCompra(lineas, "Costo"), KardexEntrada, ConceptoCompra);
    }
}

}  // namespace

// The lock is checked before a transaction is opened. Leaving without Confirma undoes the
// transaction, so the early return and an exception alike store nothing.
ResultadoCompra RegistraCompra(const DocumentoCompra& doc, TTable& lineas)
{
    if (CompraBloqueada(doc.fechaEmi, CierreCnt))
        return ResultadoCompra::Bloqueada;
    // Read once, so rows written around midnight carry one date.
    const QDate hoy = RelojVenta::Hoy();
    try {
        TransaccionDatos transaccion(PathDatos);
        // Checked again here: another station may have posted it since the
        // screen looked.
        if (ExisteDocumentoCompra(doc.tipo, doc.rut, doc.codAux, doc.numero))
            return ResultadoCompra::Existente;
        // The header goes first because its key decides between two stations; a duplicate is then
        // met before lines, stock or costs are touched.
        GrabaCabeceraCompra(doc, hoy);
        GrabaLineasCompra(doc, lineas, hoy);
        GrabaDoctosCartera(doc, hoy);
        ActualizaInventarioCompra(doc, lineas, hoy);
        transaccion.Confirma();
    } catch (const EDatabaseError& e) {
        // Two stations inserting the same header at once: the key decides.
        if (e.tipo() == EDatabaseError::Tipo::LlaveDuplicada &&
            ExisteDocumentoCompra(doc.tipo, doc.rut, doc.codAux, doc.numero))
            return ResultadoCompra::Existente;
        throw;
    }
    return ResultadoCompra::Grabada;
}
