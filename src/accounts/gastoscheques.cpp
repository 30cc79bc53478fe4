/*
 * Writes, deletes, finds and lists supplier cheques stored as lines of GastosChe, and works out an
 * invoice's payment status from figures alone, without a table. The table functions open cursors
 * of their own, so no position carries over from one call to the next. The two monthly listings
 * choose their lines differently: the register by the Ano and Mes they were filed under, the
 * detail by the issue date in Fecha. A cheque can therefore appear in one month's register and in
 * another month's detail.
 */
#include "accounts/gastoscheques.h"

#include "core/globales.h"
#include "core/relojventa.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/database.h"
#include "platform/table.h"

#include <QHash>

namespace {

// The field order matters: a range on the first two fields is one cheque, and a range on the first
// alone is everything of one supplier.
const QString kLlaveGastosChe = QStringLiteral("Proveedor;NroCheque;Secuencia");

// Searches by the first field of the index only, so prov must be open on one that starts with the
// supplier code. An unknown code gives an empty name.
QString NombreProveedorCheques(TTable& prov, const QString& codigo)
{
    return prov.FindKey({codigo}) ? prov.FieldByName(QStringLiteral("Nombre")).AsString() : QString();
}

}  // namespace

void GrabaCheque(const ChequeProveedor& cheque, const QDate& mesTrabajo)
{
    const QDate hoy = RelojVenta::Hoy();
    TransaccionDatos t(PathDatos);
    CursorPropio g(PathDatos, QStringLiteral("GastosChe"), kLlaveGastosChe);
    const auto F = [&](const char* campo) { return g.tabla.FieldByName(QLatin1String(campo)); };
    // Numbering starts again at 1 in each call, so writing a cheque already on file would repeat
    // its keys; ExisteCheque tells beforehand.
    int secuencia = 0;
    for (const LineaCheque& l : cheque.lineas) {
        EscribeFila(g.tabla, true, [&] {
            F("Proveedor") = cheque.proveedor;
            F("NroCheque") = cheque.nroCheque;
            F("Secuencia") = ++secuencia;
            F("NumDoc") = l.numDoc;
            F("Fecha") = cheque.fecha;
            F("FechaVcto") = cheque.fechaVcto;
            // Taken from the working month, not from the cheque: one dated 2 April and entered
            // while working in March is filed under March.
            F("Ano") = mesTrabajo.year();
            F("Mes") = mesTrabajo.month();
            F("Cajero") = CajaActual;
            F("LocalVta") = LocalVta;
            F("Concepto") = l.concepto;
            F("Monto") = l.monto;
            F("FecUpD") = hoy;
            F("Nombre") = cheque.nombre.left(45);
        });
    }
    t.Confirma();
}

int EliminaCheque(const QString& proveedor, const QString& nroCheque)
{
    TransaccionDatos t(PathDatos);
    CursorPropio g(PathDatos, QStringLiteral("GastosChe"), kLlaveGastosChe);
    g.tabla.SetRange({proveedor, nroCheque});
    int n = 0;
    // Each deletion brings the next line of the range under the cursor, so the loop only counts. A
    // cheque not on file gives 0.
    for (g.tabla.First(); !g.tabla.Eof(); ++n)
        g.tabla.Delete();
    t.Confirma();
    return n;
}

bool ExisteCheque(const QString& proveedor, const QString& nroCheque)
{
    CursorPropio g(PathDatos, QStringLiteral("GastosChe"), kLlaveGastosChe);
    g.tabla.SetRange({proveedor, nroCheque});
    g.tabla.First();
    return !g.tabla.Eof();
}

QVector<FilaRegistroCheques> RegistroChequesMes(int ano, int mes)
{
    QVector<FilaRegistroCheques> filas;
    // Holds positions in filas rather than pointers, because the vector may move its rows as it
    // grows.
    QHash<QString, int> porProveedor;
    // This order keeps the lines of a cheque together within its supplier, which the count of
    // distinct cheques below depends on.
    CursorPropio g(PathDatos, QStringLiteral("GastosChe"), QStringLiteral("Ano;Mes;Proveedor;NroCheque;Secuencia"));
    CursorPropio prov(PathDatos, QStringLiteral("Proveedor"), QStringLiteral("Codigo;CodAux"));
    g.tabla.SetRange({ano, mes});
    for (g.tabla.First(); !g.tabla.Eof(); g.tabla.Next()) {
        const auto F = [&](const char* campo) { return g.tabla.FieldByName(QLatin1String(campo)).AsString(); };
        const QString proveedor = F("Proveedor");
        auto it = porProveedor.find(proveedor);
        if (it == porProveedor.end()) {
            FilaRegistroCheques f;
            f.proveedor = proveedor;
            f.nombre = NombreProveedorCheques(prov.tabla, proveedor);
            f.cheques = 1;
            f.nroCheque = F("NroCheque");
            it = porProveedor.insert(proveedor, int(filas.size()));
            filas << f;
        }
        FilaRegistroCheques& f = filas[*it];
        // A change of number means a new cheque: lines of 100, 100 and 101 count as 2. The
        // supplier's first line compares equal, as its cheque was counted when the row was made.
        if (f.nroCheque != F("NroCheque"))
            ++f.cheques;
        // These fields are overwritten by each line, so the row ends up showing the last one; only
        // the amount accumulates.
        f.nroCheque = F("NroCheque");
        f.fecha = F("Fecha");
        f.numDoc = F("NumDoc");
        f.concepto = F("Concepto");
        f.monto += g.tabla.FieldByName(QStringLiteral("Monto")).AsLargeInt();
    }
    return filas;
}

QVector<FilaDetalleCheques> DetalleChequesMes(const QString& proveedor, int ano, int mes, int* lineas)
{
    QVector<FilaDetalleCheques> filas;
    int n = 0;
    CursorPropio g(PathDatos, QStringLiteral("GastosChe"), kLlaveGastosChe);
    g.tabla.SetRange({proveedor});
    for (g.tabla.First(); !g.tabla.Eof(); g.tabla.Next()) {
        const auto F = [&](const char* campo) { return g.tabla.FieldByName(QLatin1String(campo)).AsString(); };
        const QDate fecha = FechaDeTexto(F("Fecha"));
        // A line whose date cannot be read belongs to no month and is left out of the count too.
        if (!fecha.isValid() || fecha.year() != ano || fecha.month() != mes)
            continue;
        ++n;
        // The key order keeps a cheque's lines adjacent, so comparing with the last row is enough.
        // The texts come from the cheque's first line in the month, and secuencia is that line's
        // position: cheques of 2 and 1 lines get 1 and 3.
        if (filas.isEmpty() || filas.last().nroCheque != F("NroCheque")) {
            FilaDetalleCheques f;
            f.nroCheque = F("NroCheque");
            f.numDoc = F("NumDoc");
            f.fecha = F("Fecha");
            f.concepto = F("Concepto");
            f.nombre = F("Nombre");
            f.secuencia = n;
            filas << f;
        }
        filas.last().monto += g.tabla.FieldByName(QStringLiteral("Monto")).AsLargeInt();
    }
    if (lineas)
        *lineas = n;
    return filas;
}

EstadoFactura EstadoDeFactura(double total, double pagado, double saldo, const QDate& vence, const QDate& hoy)
{
    // Tested first, so an invoice with total 0 and nothing paid counts as paid.
    if (pagado >= total)
        return {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("Factura * OK. *")};
    // A balance that differs from the total counts as a part payment even when pagado is 0.
    if (saldo != total || pagado != 0)
        return {QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("Factura Pendiente de pago / ** Abono **")};
    // On the due date itself the invoice is not yet overdue. Only the text tells this case from
    // the next one; the codes are the same.
    if (vence.isValid() && hoy > vence)
        return {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("Factura Pendiente de pago / **Vencida**")};
    return {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("Factura Pendiente de pago")};
}
