/*
 * Balances a cashier's register for the day, prints the ticket and closes the register. CierraCaja
 * drives it: it tests the open-tables rule, has CuerpoCierreCaja gather and print the figures, and
 * only then deletes the Caja row those figures come from. Sales are walked day by day per channel
 * and split by payment form, and the arrays of six amounts are all indexed by FormaCierre. Reading
 * goes through cursors of its own, so the current rows of the Dt1 tables stay where the screens
 * left them.
 */
#include "cash/cierrecaja.h"

#include "core/caja_base.h"
#include "core/datos.h"
#include "core/documentosventa.h"
#include "core/globales.h"
#include "core/impresion.h"
#include "core/mesas.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/database.h"
#include "platform/table.h"
#include "reports/informesgastos.h"

#include <QVector>
#include <algorithm>

namespace cierrecaja_detail {

// A(x): the amount with thousands separators, right-aligned in its field.
QString A(double x, int ancho = 10)
{
    return AlineaTexto(FormateaMiles(TextoNumero(x)), QStringLiteral("D"), ancho);
}

QString Guiones() { return QString(40, u'-'); }

// Expenses are copied out of the cursor because they print sorted by concept, an order its index
// does not give.
struct Gasto {
    QString concepto;
    double monto = 0;
};

// codigo is the staff code whose name is printed; secuencia only orders the withdrawals of one
// code and is not printed.
struct Retiro {
    QString codigo;
    qint64 secuencia = 0;
    QString fecha;
    double monto = 0;
};

}  // namespace cierrecaja_detail

// Servir leaves the switch for the last return, so the function gives a table name for any value.
QString TablaCanal(CanalVenta canal)
{
    switch (canal) {
    case CanalVenta::Llevar:
        return QStringLiteral("CierCmdVtaD");
    case CanalVenta::Delivery:
        return QStringLiteral("CierCmdDlvry");
    case CanalVenta::Servir:
        break;
    }
    return QStringLiteral("CierCmd");
}

int FormaCierrePorCodigo(const QString& codigo)
{
    // Text that is not a number gives 0 and so falls to FcOtros. The code is not the array index:
    // "04" becomes 4, which is FcDebito, index 3.
    const int c = codigo.trimmed().toInt();
    switch (c) {
    case 1:
        return FcEfectivo;
    case 2:
        return FcTransferencia;
    case 3:
        return FcCredito;
    case 4:
        return FcDebito;
    case 9:
        return FcAmipass;
    default:
        return FcOtros;
    }
}

std::array<double, 6> MontosPorForma(const QString& fPago)
{
    // Entries of the same form add up: 5000 under 01, 3000 under 04 and 2000 under 01 give 7000 in
    // FcEfectivo and 3000 in FcDebito. Entries with a blank code are left out, not counted as
    // FcOtros.
    std::array<double, 6> r{};
    for (const auto& [codigo, monto] : LeeTextoPago(fPago))
        if (!codigo.trimmed().isEmpty())
            r[FormaCierrePorCodigo(codigo)] += monto;
    return r;
}

// fila is called with the table standing on the row and must not move it or change its range,
// since the walk goes on from there.
void RecorrePorDias(const QString& tabla, const QString& campoFecha, const QDate& desde, const QDate& hasta,
                    const std::function<void(TTable&)>& fila)
{
    // One equality range per day: each is a seek on the date index, however
    // many years the table holds.
    CursorPropio c(PathDatos, tabla, campoFecha);
    TTable& t = c.tabla;
    // An invalid date at either end, or desde after hasta, walks nothing.
    for (QDate d = desde; d.isValid() && d <= hasta; d = d.addDays(1)) {
        t.SetRange({d});
        for (t.First(); !t.Eof(); t.Next())
            fila(t);
    }
}

void RecorreVentas(CanalVenta canal, const QDate& desde, const QDate& hasta, const std::function<void(TTable&)>& fila)
{
    // A sale whose document was cancelled was no sale: neither sold nor cash due.
    RecorrePorDias(TablaCanal(canal), QStringLiteral("Fecha"), desde, hasta, [&](TTable& t) {
        if (t.FieldByName(QStringLiteral("Estado")).AsString() != u"A")
            fila(t);
    });
}

VentasCaja VentasCajaDia(const QString& cajero, const QDate& dia)
{
    VentasCaja v;
    for (CanalVenta canal : CanalesVenta) {
        // The channel walk is limited by date alone, so the register is filtered here, row by row.
        RecorreVentas(canal, dia, dia, [&](TTable& t) {
            if (!cajero.isEmpty() && t.FieldByName(QStringLiteral("Cajero")).AsString() != cajero)
                return;
            const double total = NumeroTexto(t.FieldByName(QStringLiteral("Total")).AsString(), 2);
            (canal == CanalVenta::Llevar ? v.llevar : canal == CanalVenta::Delivery ? v.delivery : v.servir) += total;
            // Channels add the Total field and forms add the payment text, two separate sources,
            // so the two sums agree only if the sale's own fields do.
            const auto formas = MontosPorForma(t.FieldByName(QStringLiteral("FPago")).AsString());
            for (size_t i = 0; i < formas.size(); ++i)
                v.formas[i] += formas[i];
        });
    }
    return v;
}

double TotalesCaja::Declarado() const
{
    // Opening amount and cash put in are not part of what was declared.
    double s = 0;
    for (double d : declarado)
        s += d;
    return s;
}

TotalesCaja LeeTotalesCaja(const QString& cajero)
{
    // The zeros stay, with existe false, for an empty code or a register without a row.
    TotalesCaja r;
    if (cajero.isEmpty())
        return r;
    CursorPropio c(PathDatos, QStringLiteral("Caja"), QString());
    if (!UbicaCajaPropia(c.tabla, cajero))
        return r;
    const auto F = [&](const char* campo) { return c.tabla.FieldByName(QLatin1String(campo)).AsFloat(); };
    r.existe = true;
    r.debito = F("Debito");
    r.ingreso = F("Ingreso");
    // The order must follow FormaCierre: DebitoChe is read as FcTransferencia, DebitoTar as
    // FcCredito and DebitoDeb as FcDebito.
    r.declarado = {F("DebitoEfe"), F("DebitoChe"), F("DebitoTar"), F("DebitoDeb"), F("DebitoRst"), F("DebitoOtd")};
    return r;
}

// All amounts are read and worked out before the first line is printed, so a failure while reading
// them leaves no half ticket. The channel sales come as texts from the caller, while the sales by
// payment form are read here from the tables.
void CuerpoCierreCaja(const QString& t, const QString& cajero, const QString& textoLlevar, const QString& textoServir,
                      const QString& textoDelivery)
{
    using namespace cierrecaja_detail;
    // Expenses, withdrawals and sales by form are all taken for this one working date, so they can
    // be set against each other.
    const QDate dia = FechaTrabajo();
    const double llevar = NumeroTexto(textoLlevar, 2);
    const double servir = NumeroTexto(textoServir, 2);
    const double delivery = NumeroTexto(textoDelivery, 2);
    const double ventas = llevar + servir + delivery;
    const TotalesCaja caja = LeeTotalesCaja(cajero);
    const auto& d = caja.declarado;

    // The register's expenses of the day, printed in the order of their concepts.
    QVector<Gasto> gastos;
    double totalGastos = 0;
    {
        CursorPropio c(PathDatos, QStringLiteral("SalidaCaja"), QStringLiteral("Cajero;Fecha;Secuencia"));
        // The range fixes the first two fields of the index, which leaves the rows in Secuencia
        // order.
        c.tabla.SetRange({cajero, dia});
        for (c.tabla.First(); !c.tabla.Eof(); c.tabla.Next()) {
            const double monto = c.tabla.FieldByName(QStringLiteral("Monto")).AsFloat();
            gastos.append({c.tabla.FieldByName(QStringLiteral("Concepto")).AsString(), monto});
            totalGastos += monto;
        }
    }
    // The stable sort keeps that order among expenses whose concepts differ at most in case.
    std::stable_sort(gastos.begin(), gastos.end(), [](const Gasto& a, const Gasto& b) {
        return a.concepto.compare(b.concepto, Qt::CaseInsensitive) < 0;
    });
    // Its withdrawals of the day, in the table's order.
    QVector<Retiro> retiros;
    double totalRetiros = 0;
    {
        CursorPropio c(PathDatos, QStringLiteral("RetiroDinero"), QStringLiteral("Cajero;Fecha"));
        c.tabla.SetRange({cajero, dia});
        for (c.tabla.First(); !c.tabla.Eof(); c.tabla.Next()) {
            const double monto = c.tabla.FieldByName(QStringLiteral("Monto")).AsFloat();
            retiros.append({c.tabla.FieldByName(QStringLiteral("Codigo")).AsString(),
                            c.tabla.FieldByName(QStringLiteral("Secuencia")).AsLargeInt(),
                            c.tabla.FieldByName(QStringLiteral("Fecha")).AsString(), monto});
            totalRetiros += monto;
        }
    }
    // The index used above covers only register and date, so staff code and sequence are ordered
    // here.
    std::stable_sort(retiros.begin(), retiros.end(), [](const Retiro& a, const Retiro& b) {
        return a.codigo != b.codigo ? a.codigo < b.codigo : a.secuencia < b.secuencia;
    });
    const VentasCaja vendido = VentasCajaDia(cajero, dia);

    const double declarado = caja.Declarado();
    // What should be in the drawer, opening amount included: sales 100000, cash in 5000, opening
    // 20000, expenses 8000 and withdrawals 30000 give 125000 - 38000 = 87000.
    const double enCaja = ventas + caja.ingreso + caja.debito - (totalGastos + totalRetiros);
    // Negative when money is missing: 85000 declared against 87000 gives -2000.
    const double diferencia = declarado - enCaja;
    double totalVendido = 0;
    for (double f : vendido.formas)
        totalVendido += f;
    // The cash to hand over leaves the opening amount out and takes off what was declared in the
    // other five forms. With the same figures and 40000 declared in cards, 105000 - (40000 +
    // 38000) = 27000.
    const double aEntregar = ventas + caja.ingreso -
                             (d[FcTransferencia] + d[FcCredito] + d[FcDebito] + d[FcAmipass] + d[FcOtros] +
                              totalRetiros + totalGastos);
    // Only the text before the first colon is the amount; without a colon the whole text is taken.
    const QString propinas = SumaPropinasDia().section(u':', 0, 0);
    const QString mesasAbiertas = CuentaMesasAbiertas();

    const auto L = [&](const QString& linea) { ImprimeLinea(1, t, linea); };
    const auto E = [](int n) { return GeneraEspacios(n); };
    ImprimeEncabezado(t);
    ImprimeFechaHora(t);
    L({});
    L(QStringLiteral("Cajero: ") + NombreVendedor(cajero));
    L({});
    L({});
    ImprimeLinea(0, t, ModoImpresion(8));
    L(E(8) + QStringLiteral("-CIERRE DE CAJA- "));
    L(E(10) + QStringLiteral("(") + CampoPGenerales(QStringLiteral("FechaApta")) + QStringLiteral(")"));
    L({});
    L({});
    ImprimeLinea(0, t, ModoImpresion(5));
    L(E(5) + QStringLiteral("Venta para Llevar : ") + A(llevar, 12));
    L(E(5) + QStringLiteral("Venta para Servir : ") + A(servir, 12));
    L(E(5) + QStringLiteral("Venta Delivery    : ") + A(delivery, 12));
    L(E(5) + QStringLiteral("                   --------------"));
    L(E(11) + QStringLiteral("Total Ventas: ") + A(ventas, 12));
    L({});
    L(QStringLiteral("Gastos Caja"));
    L(Guiones());
    // A concept is padded and cut to 22 columns, so 22 + 6 + 10 ends the amount at column 38, as
    // 14 + 14 + 10 does in the total below.
    for (const Gasto& g : gastos)
        L((g.concepto + E(20)).left(22) + E(6) + A(g.monto));
    L(Guiones());
    L(QStringLiteral("Total Gastos: ") + E(14) + A(totalGastos));
    L(Guiones());
    L({});
    L(QStringLiteral("Detalle Retiros:"));
    L(Guiones());
    for (const Retiro& r : retiros)
        L(NombreVendedor(r.codigo).left(20) + E(2) + r.fecha + E(1) + A(r.monto));
    L(Guiones());
    L(QStringLiteral("Total Retiros: ") + E(13) + A(totalRetiros));
    L(Guiones());
    L({});
    L(QStringLiteral("Ingresos Caja: ") + E(13) + A(caja.ingreso));
    L(Guiones());
    L({});
    L(QStringLiteral("Diferencia  : ") + E(14) + A(enCaja));
    L(Guiones());
    L({});
    L(QStringLiteral("TOTAL EN CAJA: ") + E(13) + A(enCaja));
    L(QStringLiteral("TOTAL RENDIDO: ") + E(13) + A(declarado));
    L({});
    // The sign is turned for a shortage, so -2000 prints as 2.000 beside FALTAN.
    if (diferencia < 0)
        L(QStringLiteral("FALTAN      : ") + E(14) + A(-diferencia));
    else if (diferencia > 0)
        L(QStringLiteral("A FAVOR     : ") + E(14) + A(diferencia));
    else
        L(QStringLiteral("OK."));
    ImprimeLinea(0, t, NegritaOff);
    ImprimeLinea(0, t, ModoImpresion(5));
    L(Guiones());
    L({});
    L(QStringLiteral("Apertura Caja: ") + A(caja.debito));
    L({});
    L(QStringLiteral("Rendicion de Pagos                      "));
    L(Guiones());
    // The ticket's order differs from FormaCierre, so each label carries its own index; debit
    // prints second though it is index 3.
    const std::pair<const char*, int> formas[] = {{"Efectivo      : ", FcEfectivo},  {"T/Debito      : ", FcDebito},
                                                  {"T/Credito     : ", FcCredito},   {"Transferencia : ", FcTransferencia},
                                                  {"Amipass       : ", FcAmipass},   {"Otros         : ", FcOtros}};
    // The first column is what the cashier declared and the second what the sales' payment texts
    // add up to; the mark compares the two.
    for (const auto& [etiqueta, f] : formas)
        L(QString::fromLatin1(etiqueta) + A(d[f]) + E(2) + A(vendido.formas[f]) +
          MarcaDiferencia(d[f], vendido.formas[f]));
    L({});
    L(QStringLiteral("Total Rendido  : ") + A(declarado) + E(2) + A(totalVendido));
    L(Guiones());
    L({});
    L(QStringLiteral("Detalle Movimientos:"));
    L(Guiones());
    L(QStringLiteral("Rendido     : ") + A(declarado));
    L(QStringLiteral("(+) Ingresos: ") + A(caja.ingreso));
    L(QStringLiteral("(+) Gastos  : ") + A(totalGastos));
    L(QStringLiteral("(+) Retiros : ") + A(totalRetiros));
    L({});
    L(QStringLiteral("TOTAL MOVIMIENTOS : ") + E(7) + A(declarado + caja.ingreso + totalGastos + totalRetiros));
    L(QString(40, u'='));
    L({});
    L(QStringLiteral("Detalle de ingresos:"));
    L(Guiones());
    // These lines list the terms of aEntregar one by one. A term added to or taken from that
    // formula must change here too, or the printed detail no longer adds up to the cash to hand
    // over.
    L(QStringLiteral("(+) Total Ventas    : ") + A(ventas));
    L(QStringLiteral("(+) Ingresos caja   : ") + A(caja.ingreso));
    L(QStringLiteral("  (-) T/Debito      : ") + A(d[FcDebito]));
    L(QStringLiteral("  (-) T/Credito     : ") + A(d[FcCredito]));
    L(QStringLiteral("  (-) Amipass       : ") + A(d[FcAmipass]));
    L(QStringLiteral("  (-) Transferencia : ") + A(d[FcTransferencia]));
    L(QStringLiteral("  (-) Otros         : ") + A(d[FcOtros]));
    L(QStringLiteral("  (-) Retiros       : ") + A(totalRetiros));
    L(QStringLiteral("  (-) Gastos caja   : ") + A(totalGastos));
    L({});
    L(QStringLiteral("EFECTIVO A ENTREGAR: ") + E(9) + A(aEntregar));
    L(QStringLiteral("**No concidera apertura caja."));
    L(Guiones());
    L({});
    L(QStringLiteral("Propinas Recaudadas: ") + E(9) + A(NumeroTexto(propinas, 0)));
    L({});
    L(QStringLiteral("Mesas abiertas: ") + mesasAbiertas);
    // The nearly blank lines move the last text up the paper before CorteVale, which must stay
    // last.
    for (int i = 0; i < 15; ++i)
        L(QStringLiteral("  "));
    L(CorteVale);
}

bool ImprimeCierreCaja(const QString& puerto, const QString& cajero, const QString& llevar, const QString& servir,
                       const QString& delivery)
{
    // CierraCaja takes this true as printed, so a station with no ticket port can still close its
    // register.
    if (puerto.trimmed().isEmpty())
        return true;
    return ImprimeEnPuerto(puerto, [&](const QString& tipoPuerto) {
        CuerpoCierreCaja(tipoPuerto, cajero, llevar, servir, delivery);
    });
}

bool CierreBloqueadoPorMesas(const QString& cajero)
{
    // The last register is the one that leaves Caja without any other
    // register's row; Caja holds a row per open register, a handful.
    CursorPropio c(PathDatos, QStringLiteral("Caja"), QString());
    // With rows for registers 5 and 7, closing 5 gives false whatever the tables hold. The tables
    // are counted only when no other row is found, which includes an empty Caja.
    CajasPropias(c.tabla);
    for (c.tabla.First(); !c.tabla.Eof(); c.tabla.Next())
        if (c.tabla.FieldByName(QStringLiteral("Caja")).AsString() != cajero)
            return false;
    // The count comes as text, and anything but exactly "0" blocks the close.
    return CuentaMesasAbiertas() != QLatin1String("0");
}

ResultadoCierreCaja CierraCaja(const QString& cajero, const QString& puerto, const VentasCaja& ventas,
                               bool marcaVendedor)
{
    // Tested before printing as well, so a close that is refused at once puts out no ticket.
    if (CierreBloqueadoPorMesas(cajero))
        return ResultadoCierreCaja::MesasAbiertas;
    // The ticket goes out before anything is written, so a printer that fails
    // leaves the register open; it is printed outside the transaction, so a
    // slow serial printer or its error message never holds the other
    // stations' writes.
    if (!ImprimeCierreCaja(puerto, cajero, TextoNumero(ventas.llevar), TextoNumero(ventas.servir),
                           TextoNumero(ventas.delivery)))
        return ResultadoCierreCaja::ErrorImpresion;
    {
        // From here on the ticket is already out. If the second test refuses, the register stays
        // open though its ticket was printed.
        TransaccionDatos t(PathDatos);
        // Another station may have closed its register or opened a table
        // since: the rule is checked again where the writes are made.
        if (CierreBloqueadoPorMesas(cajero))
            return ResultadoCierreCaja::MesasAbiertas;
        // These are the marks GrabaAperturaCaja leaves, so with NoAbrirMCaja "1" the cashier
        // cannot open again on the same working date. A code missing from Vendedor is passed over
        // and the close goes on.
        if (marcaVendedor) {
            CursorPropio v(PathDatos, QStringLiteral("Vendedor"), QStringLiteral("Codigo"));
            if (v.tabla.FindKey({cajero})) {
                const QString fechaApta = CampoPGenerales(QStringLiteral("FechaApta"));
                EscribeFila(v.tabla, false, [&] {
                    v.tabla.FieldByName(QStringLiteral("Aperturo")) = QStringLiteral("1");
                    v.tabla.FieldByName(QStringLiteral("FecAptra")) = fechaApta;
                });
            }
        }
        // The row goes last because the ticket reads its opening amount, cash in and declared
        // amounts. A row already gone is no error, and the result is still Cerrada.
        CursorPropio c(PathDatos, QStringLiteral("Caja"), QString());
        if (UbicaCajaPropia(c.tabla, cajero))
            c.tabla.Delete();
        t.Confirma();
    }
    // The writes went through other cursors, so the Dt1 tables are refreshed to show them, and
    // only after the transaction's block has ended.
    if (Dt1) {
        Dt1->TCaja.Refresh();
        Dt1->TVendedor.Refresh();
    }
    return ResultadoCierreCaja::Cerrada;
}

// CierraCaja only returns MesasAbiertas and shows nothing for it, so telling the user is left to
// the caller.
QString TextoMesasAbiertasCierre()
{
    return QStringLiteral("** Problema:\n\rExisten Mesas abiertas. por lo cual no podra cerrar Caja.\n\r\n\r"
                          "** Solucion:\n\rCierre las Mesas abiertas y luego intente cerrar Caja.");
}
