/*
 * Keeps the current accounts of customers and suppliers. The loaders copy a party's invoices and
 * payment documents into work tables, where payments are distributed, invoices registered and
 * states changed without touching the data folder. GrabaCuentaCorriente then posts the differences
 * in one transaction and, once committed, brings the work tables up to date. What changed is found
 * by comparing amounts with their "Old" copies, a blank DebeOld marking a newly registered
 * invoice, so code that edits a row must leave those copies alone. Two further operations, which
 * undo an invoice's payments or delete payment documents, act on the data folder directly.
 */
#include "accounts/ctacte.h"

#include "accounts/doctospago.h"
#include "core/globales.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/database.h"
#include "platform/table.h"

#include <QHash>
#include <cmath>
#include <functional>
#include <vector>

// Amounts are stored as text: Debe, Haber, Saldo and their Old copies laid out for the screen,
// SaldoIni and Anticipo as plain digits. LeeMonto is used to read both forms.
const char* const kDefinicionEstadoCta =
    "TipoDoc   :C:05:0:Estado    :C:01:0:Secuencia :N:00:0:Codigo    :C:15:0:CodAux    :C:10:0:"
    "Numero    :C:10:0:SePaga    :C:01:0:SePago    :C:01:0:TipPago   :C:01:0:PPSPagada :C:01:0:"
    "PPSMonto  :C:15:0:Debe      :C:15:0:Haber     :C:15:0:Saldo     :C:15:0:DebeOld   :C:15:0:"
    "HaberOld  :C:15:0:SaldoOld  :C:15:0:Anticipo  :C:15:0:DocPago   :C:03:0:SaldoIni  :C:15:0:"
    "FechaEmi  :D:00:0:FechaVct  :D:00:0:Digito    :C:01:0:Operacion :C:10:0:Vendedor  :C:06:0:"
    "TotalOp   :C:15:0:Descto    :C:15:0:Neto      :C:15:0:Ila       :C:15:0:Iva       :C:15:0:"
    "Total     :C:15:0:Pagado    :C:15:0:CondPago  :C:10:0:ClienProve:C:03:0:Descrip   :C:40:0:";
// Dates here are text, unlike those of the statement table, while Monto is numeric. SeCambia
// selects a document for deletion, and CambioEst says its state or location awaits saving.
const char* const kDefinicionDoctosCartera =
    "Rut       :C:15:0:CodAux    :C:10:0:Secuencia :N:00:0:TipoDoc   :C:03:0:NomDoc    :C:20:0:"
    "DocIni    :C:10:0:FecEmi    :C:10:0:FecVct    :C:10:0:Banco     :C:10:0:Estado    :C:06:0:"
    "Ubifis    :C:10:0:Usado     :C:01:0:SaldoFavor:N:00:0:DocPago   :C:06:0:NDocPago  :C:10:0:"
    "RutDPago  :C:15:0:CodADPago :N:00:0:SeCambia  :C:01:0:CambioEst :C:01:0:Marca     :C:01:0:"
    "Monto     :F:00:0:";

namespace {

// Rounds to whole pesos, halves away from zero, so 1499.5 reads as 1500. Comparing balances as
// integers avoids leftovers of a fraction.
qint64 PesosCtaCte(TTable& t, const char* campo)
{
    return std::llround(t.FieldByName(QString::fromLatin1(campo)).AsFloat());
}

QString TextoCampoCtaCte(TTable& t, const char* campo) { return t.FieldByName(QString::fromLatin1(campo)).AsString(); }

// The range is lifted first; otherwise rows outside it would survive and mix with the next load.
void VaciaCtaCte(TTable& t)
{
    t.CancelRange();
    // Delete leaves the cursor on the following row, so a Next here would skip rows.
    for (t.First(); !t.Eof();)
        t.Delete();
}

QString FechaTextoCtaCte(const QDate& d) { return d.isValid() ? EscribeFechaCorta(d) : QString(); }

}  // namespace

// Writes the form shown in the grids; LeeMonto has to be able to read back whatever this produces,
// since the work table holds no other copy of these amounts.
QString MontoCuenta(qint64 monto) { return AlineaTexto(FormateaMiles(QString::number(monto)), QStringLiteral("D"), 10); }

qint64 LeeMonto(const QString& texto) { return EnteroTexto(texto.trimmed()); }

// Adds up the party's rows in Facturas without looking at kind, state or ClienProve, so its sums
// can differ from those of CargaEstadoCta, which filters on them.
TotalesCuenta TotalDeuda(const QString& codigo, const QString& codAux)
{
    TotalesCuenta t;
    CursorPropio f(PathDatos, QStringLiteral("Facturas"), QStringLiteral("Rut;CodAux;Numero"));
    // Gives the first two of the three index fields, which selects every number of that party.
    f.tabla.SetRange({codigo, codAux});
    for (f.tabla.First(); !f.tabla.Eof(); f.tabla.Next()) {
        t.debitos += PesosCtaCte(f.tabla, "Total");
        t.creditos += PesosCtaCte(f.tabla, "Pagado");
    }
    return t;
}

// Replaces the contents of w with the party's documents and returns the sums of those loaded. The
// row count goes to filas, which may be null, and w is left on its first row.
TotalesCuenta CargaEstadoCta(TTable& w, const QString& codigo, const QString& codAux, bool proveedor, bool avt,
                             const QDate& hoy, int* filas)
{
    TotalesCuenta sumas;
    int n = 0;
    CursorPropio c(PathDatos, QStringLiteral("Facturas"),
                   proveedor ? QStringLiteral("TipoDoc;Rut;CodAux;Numero") : QStringLiteral("Rut;CodAux;Numero"));
    TTable& f = c.tabla;
    // Suppliers are read through an index that begins with the kind, so the range already limits
    // them to FAC. A customer's range brings several kinds, which the loop sorts out.
    if (proveedor)
        f.SetRange({QStringLiteral("FAC"), codigo, codAux});
    else
        f.SetRange({codigo, codAux});
    // Emptying and refilling are committed together, so a failure in between leaves the previous
    // statement in place.
    TransaccionDatos tr(w.DatabaseName);
    VaciaCtaCte(w);
    for (f.First(); !f.Eof(); f.Next()) {
        // Documents in state "A" appear neither in the table nor in the sums.
        if (TextoCampoCtaCte(f, "Estado") == QLatin1String("A"))
            continue;
        const QString tipo = TextoCampoCtaCte(f, "TipoDoc");
        if (proveedor) {
            if (TextoCampoCtaCte(f, "ClienProve") != QLatin1String("PRO"))
                continue;
        } else {
            if (TextoCampoCtaCte(f, "ClienProve") != QLatin1String("CLI"))
                continue;
            // FAC and NCR are admitted for a customer, and AVT when the caller asks for it through
            // avt.
            if (!(tipo == QLatin1String("FAC") || tipo == QLatin1String("NCR") || (avt && tipo == QLatin1String("AVT"))))
                continue;
        }
        const qint64 total = PesosCtaCte(f, "Total");
        const qint64 pagado = PesosCtaCte(f, "Pagado");
        const qint64 saldoFac = PesosCtaCte(f, "Saldo");
        // A supplier's balance is the one stored in the invoice; a customer's is worked out from
        // total and paid.
        const qint64 saldo = proveedor ? saldoFac : total - pagado;
        ++n;
        EscribeFila(w, true, [&] {
            auto campo = [&w](const char* nombre) { return w.FieldByName(QString::fromLatin1(nombre)); };
            campo("Secuencia") = qint64(n);
            campo("Codigo") = TextoCampoCtaCte(f, "Rut");
            campo("CodAux") = TextoCampoCtaCte(f, "CodAux");
            const bool esAvt = tipo == QLatin1String("AVT");
            // An AVT document is filed in the work table as FAC and its real kind survives in
            // Operacion. GrabaCuentaCorriente reads it from there to find the stored row again.
            campo("TipoDoc") = esAvt ? QStringLiteral("FAC") : tipo;
            // The statement's kind column shows the operation, or the kind when a document has none.
            const QString operacion = TextoCampoCtaCte(f, "Operacion").trimmed();
            campo("Operacion") = esAvt ? QStringLiteral("AVT") : (operacion.isEmpty() ? tipo : operacion);
            campo("Numero") = TextoCampoCtaCte(f, "Numero");
            campo("FechaEmi") = f.FieldByName(QStringLiteral("FechaEmi")).AsDate();
            campo("FechaVct") = f.FieldByName(QStringLiteral("FechaVct")).AsDate();
            for (const char* c2 : {"Digito", "Vendedor", "CondPago", "ClienProve"})
                campo(c2) = TextoCampoCtaCte(f, c2);
            for (const char* c2 : {"TotalOp", "Descto", "Neto", "Ila", "Iva", "Total", "Pagado"})
                campo(c2) = QString::number(PesosCtaCte(f, c2));
            campo("Anticipo") = QStringLiteral("0");
            campo("SePago") = QStringLiteral("0");
            campo("SePaga") = QStringLiteral("0");
            campo("Debe") = MontoCuenta(total);
            campo("Haber") = MontoCuenta(pagado);
            campo("Saldo") = MontoCuenta(saldo);
            // Snapshot of the amounts as loaded. The difference between Haber and HaberOld is what
            // gets posted, and a filled DebeOld tells that the invoice came from the file.
            campo("DebeOld") = MontoCuenta(total);
            campo("HaberOld") = MontoCuenta(pagado);
            campo("SaldoOld") = MontoCuenta(saldo);
            // The balance the next voucher starts from; DistribuyePago measures Anticipo against
            // it.
            campo("SaldoIni") = QString::number(saldo);
            campo("PPSPagada") = QStringLiteral("0");
            campo("PPSMonto") = QStringLiteral("0");
            // The full payment is tested first because the next test, a payment other than zero,
            // would also catch it. Of a total of 1000, 1000 paid gives T, 400 gives M, and nothing
            // paid with the balance still open gives N. A document with total and paid both 0
            // counts as settled.
            if (pagado >= total) {
                campo("Estado") = QStringLiteral("1");
                campo("TipPago") = QStringLiteral("T");
                campo("Descrip") = QStringLiteral("Factura * OK. *");
            } else if (saldoFac <= 0 || pagado != 0) {
                campo("Estado") = QStringLiteral("0");
                campo("TipPago") = QStringLiteral("M");
                campo("Descrip") = QStringLiteral("Factura Pendiente de pago / ** Abono **");
            } else {
                const QDate vence = f.FieldByName(QStringLiteral("FechaVct")).AsDate();
                campo("Estado") = QStringLiteral("0");
                campo("TipPago") = QStringLiteral("N");
                // An invoice due today is not yet overdue, and one without a due date does not
                // become so.
                campo("Descrip") = vence.isValid() && vence < hoy
                                       ? QStringLiteral("Factura Pendiente de pago / **Vencida**")
                                       : QStringLiteral("Factura Pendiente de pago");
            }
        });
        sumas.debitos += total;
        sumas.creditos += pagado;
    }
    tr.Confirma();
    w.First();
    if (filas)
        *filas = n;
    return sumas;
}

// Sums the rows marked with SePaga "1" within the range w has at the moment, then goes back to the
// first row.
Marcados SumaMarcados(TTable& w)
{
    Marcados m;
    for (w.First(); !w.Eof(); w.Next()) {
        if (TextoCampoCtaCte(w, "SePaga") != QLatin1String("1"))
            continue;
        ++m.filas;
        m.debe += LeeMonto(TextoCampoCtaCte(w, "Debe"));
        m.haber += LeeMonto(TextoCampoCtaCte(w, "Haber"));
    }
    w.First();
    return m;
}

// Spreads a payment over the marked rows in the table's current order, filling each balance before
// passing to the next. A payment of 1000 over balances of 600 and 700 settles the first and leaves
// 300 on the second. It changes the work table alone; the data folder learns of it in
// GrabaCuentaCorriente.
void DistribuyePago(TTable& w, qint64 pagado, const QString& docPago)
{
    qint64 resto = pagado;
    TransaccionDatos tr(w.DatabaseName);
    // Stops once the money runs out, so marked rows further down keep their amounts and their
    // SePago.
    for (w.First(); !w.Eof() && resto > 0; w.Next()) {
        if (TextoCampoCtaCte(w, "SePaga") != QLatin1String("1"))
            continue;
        const qint64 debe = LeeMonto(TextoCampoCtaCte(w, "Debe"));
        const qint64 saldo = LeeMonto(TextoCampoCtaCte(w, "Saldo"));
        const qint64 aplicado = std::min(saldo, resto);
        resto -= aplicado;
        const qint64 haber = LeeMonto(TextoCampoCtaCte(w, "Haber")) + aplicado;
        EscribeFila(w, false, [&] {
            w.FieldByName(QStringLiteral("Haber")) = MontoCuenta(haber);
            w.FieldByName(QStringLiteral("Saldo")) = MontoCuenta(debe - haber);
            // Computed from the starting balance instead of added to the earlier figure. With
            // SaldoIni 700, payments of 400 and then 100 before a voucher give 400 and then 500.
            w.FieldByName(QStringLiteral("Anticipo")) =
                QString::number(LeeMonto(TextoCampoCtaCte(w, "SaldoIni")) - (debe - haber));
            w.FieldByName(QStringLiteral("DocPago")) = docPago;
            // The "1" or "2" put in SePago selects the row for the voucher, and LimpiaMarcas later
            // closes those at "1".
            if (debe != haber) {
                w.FieldByName(QStringLiteral("TipPago")) = QStringLiteral("M");
                w.FieldByName(QStringLiteral("SePago")) = QStringLiteral("2");
                w.FieldByName(QStringLiteral("Descrip")) = QStringLiteral("Factura Pendiente de pago");
            } else {
                w.FieldByName(QStringLiteral("TipPago")) = QStringLiteral("T");
                w.FieldByName(QStringLiteral("SePago")) = QStringLiteral("1");
                w.FieldByName(QStringLiteral("Descrip")) = QStringLiteral("Factura * OK. *");
            }
        });
    }
    tr.Confirma();
}

// Unmarks the rows and moves those paid in full to Estado "1". It works on the whole table, and
// the range in force before the call is not put back.
void LimpiaMarcas(TTable& w)
{
    const QString orden = w.IndexFieldNames();
    w.CancelRange();
    // Numero is not edited in this loop, so a row keeps its place in the index. Under an order
    // containing Estado or SePaga, an edited row could move and be skipped or met twice.
    w.SetIndexFieldNames(QStringLiteral("Numero"));
    TransaccionDatos tr(w.DatabaseName);
    for (w.First(); !w.Eof(); w.Next()) {
        // A fully paid row is processed even when its mark is already off, since its Estado may
        // still say pending.
        const bool pagada = TextoCampoCtaCte(w, "SePago") == QLatin1String("1");
        if (TextoCampoCtaCte(w, "SePaga") == QLatin1String("0") && !pagada)
            continue;
        EscribeFila(w, false, [&] {
            w.FieldByName(QStringLiteral("SePaga")) = QStringLiteral("0");
            if (pagada)
                w.FieldByName(QStringLiteral("Estado")) = QStringLiteral("1");
        });
    }
    tr.Confirma();
    // The caller's page order comes back after the edits are committed.
    w.SetIndexFieldNames(orden);
    w.First();
}

// Fills d with the customer's payment documents and leaves it on the first row. A paid document
// counts in both sums, so the amount still outstanding is debitos less creditos.
TotalesCuenta CargaDoctos(TTable& d, const QString& codigo, const QString& codAux)
{
    TotalesCuenta t;   // debitos: in portfolio; creditos: paid
    CursorPropio c(PathDatos, QStringLiteral("Doctos"), QStringLiteral("Rut;CodAux;TipoDoc;DocIni"));
    // The range covers the code with all its auxiliaries; the loop picks the requested one.
    // Narrowing the range would change the sequence numbers, which count the skipped documents
    // too.
    c.tabla.SetRange({codigo});
    TransaccionDatos tr(d.DatabaseName);
    VaciaCtaCte(d);
    int n = 0;
    for (c.tabla.First(); !c.tabla.Eof(); c.tabla.Next()) {
        TTable& o = c.tabla;
        ++n;   // documents of another auxiliary code count in the sequence
        const QString tipo = TextoCampoCtaCte(o, "TipoDoc");
        // Documents of kind EFE and TCR are left out of the table and out of both sums.
        if (TextoCampoCtaCte(o, "CodAux") != codAux || TextoCampoCtaCte(o, "ClienProv") != QLatin1String("CLI") ||
            tipo == QLatin1String("EFE") || tipo == QLatin1String("TCR"))
            continue;
        const qint64 monto = PesosCtaCte(o, "Monto");
        EscribeFila(d, true, [&] {
            d.FieldByName(QStringLiteral("Secuencia")) = qint64(n);
            for (const char* c2 : {"Rut", "CodAux", "TipoDoc", "DocIni", "Banco", "DocPago", "NDocPago", "Ubifis", "Estado"})
                d.FieldByName(QString::fromLatin1(c2)) = TextoCampoCtaCte(o, c2);
            d.FieldByName(QStringLiteral("FecEmi")) = FechaTextoCtaCte(o.FieldByName(QStringLiteral("FecEmi")).AsDate());
            d.FieldByName(QStringLiteral("FecVct")) = FechaTextoCtaCte(o.FieldByName(QStringLiteral("FecVct")).AsDate());
            d.FieldByName(QStringLiteral("Monto")) = double(monto);
            // Both flags start at "0", so a fresh load has no document selected for deletion and
            // no change pending.
            d.FieldByName(QStringLiteral("SeCambia")) = QStringLiteral("0");
            d.FieldByName(QStringLiteral("CambioEst")) = QStringLiteral("0");
        });
        t.debitos += monto;
        if (TextoCampoCtaCte(o, "Estado") == QLatin1String("003"))
            t.creditos += monto;
    }
    tr.Confirma();
    d.First();
    return t;
}

// Adds an invoice to the work table alone. DebeOld is left unset, and that is how
// CambiosPendientes and GrabaCuentaCorriente recognise a row that still has to be inserted in
// Facturas.
void RegistraFactura(TTable& w, const FacturaRegistrada& f)
{
    // With a range on, the count could cover just part of the table and give a Secuencia already
    // in use.
    w.CancelRange();
    const qint64 secuencia = w.RecordCount() + 1;
    EscribeFila(w, true, [&] {
        auto campo = [&w](const char* nombre) { return w.FieldByName(QString::fromLatin1(nombre)); };
        campo("TipoDoc") = QStringLiteral("FAC");
        campo("Estado") = QStringLiteral("0");
        campo("Secuencia") = secuencia;
        campo("Codigo") = f.codigo;
        campo("CodAux") = f.codAux;
        campo("Digito") = f.digito;
        campo("Numero") = f.numero;
        campo("FechaEmi") = f.emision;
        campo("FechaVct") = f.vence;
        campo("Operacion") = QStringLiteral("FAC");
        campo("Vendedor") = f.vendedor;
        campo("TotalOp") = QString::number(f.neto);
        campo("Neto") = QString::number(f.neto);
        campo("Descto") = QStringLiteral("0");
        campo("Ila") = QStringLiteral("0");
        // The VAT arrives as text and is normalised to plain digits, as the saving step expects of
        // these columns.
        campo("Iva") = QString::number(EnteroTexto(f.iva));
        campo("Total") = QString::number(f.total);
        campo("Pagado") = QStringLiteral("0");
        campo("CondPago") = f.condPago;
        campo("ClienProve") = f.clienProve;
        campo("Debe") = MontoCuenta(f.total);
        campo("Saldo") = MontoCuenta(f.total);
        campo("Haber") = MontoCuenta(0);
        // A registered row has no "as loaded" amounts: "A&ceptar" inserts it.
        campo("HaberOld") = MontoCuenta(0);
        campo("SaldoIni") = QString::number(f.total);
        campo("Anticipo") = QStringLiteral("0");
        campo("SePaga") = QStringLiteral("0");
        campo("SePago") = QStringLiteral("0");
        campo("Descrip") = QStringLiteral("Factura Pendiente de pago");
    });
}

// The key has no party in it: this answers whether the number exists for anyone of that
// ClienProve, whereas ParteTieneFactura asks about one party.
bool FacturaEnArchivo(const QString& numero, const QString& clienProve)
{
    CursorPropio f(PathDatos, QStringLiteral("Facturas"), QStringLiteral("TipoDoc;Numero;ClienProve"));
    return f.tabla.FindKey({QStringLiteral("FAC"), numero, clienProve});
}

// Looks in the stored invoices first and then among those registered on the page but not yet
// saved.
bool ParteTieneFactura(TTable& w, const QString& rut, const QString& codAux, const QString& numero)
{
    CursorPropio f(PathDatos, QStringLiteral("Facturas"), QStringLiteral("TipoDoc;Rut;CodAux;Numero"));
    if (f.tabla.FindKey({QStringLiteral("FAC"), rut, codAux, numero}))
        return true;
    // The work table holds one account at a time, so kind and number are enough. Lifting the range
    // lets the search see rows the current page hides; the range stays lifted, and a match leaves
    // the cursor on that row.
    w.CancelRange();
    return w.Locate(QStringLiteral("TipoDoc;Numero"), {QStringLiteral("FAC"), numero});
}

// True when saving would have something to post. It returns at the first difference, leaving the
// cursor there, and d may be null when no portfolio is shown.
bool CambiosPendientes(TTable& w, TTable* d)
{
    w.CancelRange();
    // Paid amounts are compared as numbers, so a difference in padding does not count as a change.
    // A registered invoice counts even with no payment on it.
    for (w.First(); !w.Eof(); w.Next())
        if (LeeMonto(TextoCampoCtaCte(w, "Haber")) != LeeMonto(TextoCampoCtaCte(w, "HaberOld")) ||
            TextoCampoCtaCte(w, "DebeOld").trimmed().isEmpty())
            return true;
    if (d)
        for (d->First(); !d->Eof(); d->Next())
            if (TextoCampoCtaCte(*d, "CambioEst") == QLatin1String("1"))
                return true;
    return false;
}

namespace {

// One row of TblDocTmp in memory. saldoFavor is what the document can still pay; it goes down as
// invoices are covered, and usado is set when it reaches zero.
struct DocPagoCtaCte {
    QString tipo, numero, banco;
    QDate emision, vence;
    qint64 monto = 0, pagado = 0, saldoFavor = 0;
    bool usado = false;
};

// One TransPago row; the sequence continues the existing rows of the same pair.
void GrabaTransaccionCtaCte(TTable& tp, const QString& rut, const QString& codAux, const QString& tipoDoc,
                            const QString& numero, qint64 montoFactura, const DocPagoCtaCte& doc, qint64 abono,
                            int n, const QString& cliPro, const QDate& hoy)
{
    // Starts at the running number of this save and rises above the highest stored one: with n at
    // 2 and rows 1 to 3 on file, the new row is 4. Repeating a stored sequence would collide in
    // the table's key order.
    qint64 secuencia = n;
    // Six of the seven index fields are given, so tp must be on the index that ends in Secuencia.
    tp.SetRange({rut, codAux, tipoDoc, numero, doc.tipo, doc.numero});
    for (tp.First(); !tp.Eof(); tp.Next())
        secuencia = std::max<qint64>(secuencia, tp.FieldByName(QStringLiteral("Secuencia")).AsLargeInt() + 1);
    tp.CancelRange();
    EscribeFila(tp, true, [&] {
        tp.FieldByName(QStringLiteral("Rut")) = rut;
        tp.FieldByName(QStringLiteral("CodAux")) = codAux;
        tp.FieldByName(QStringLiteral("TipoDoc")) = tipoDoc;
        tp.FieldByName(QStringLiteral("DocIni")) = numero;
        tp.FieldByName(QStringLiteral("Secuencia")) = secuencia;
        tp.FieldByName(QStringLiteral("Monto")) = double(montoFactura);
        tp.FieldByName(QStringLiteral("DocPago")) = doc.tipo;
        tp.FieldByName(QStringLiteral("NDocPago")) = doc.numero;
        tp.FieldByName(QStringLiteral("MontoDoc")) = double(doc.monto);
        tp.FieldByName(QStringLiteral("Abono")) = double(abono);
        tp.FieldByName(QStringLiteral("FecVct")) = FechaTextoCtaCte(doc.vence);
        tp.FieldByName(QStringLiteral("ClienProv")) = cliPro;
        tp.FieldByName(QStringLiteral("FecUpd")) = hoy;
    });
}

}  // namespace

// Posts the work tables in two stages. First, in one transaction of the data folder, come the new
// payment documents, the registered invoices, the payments and the portfolio changes. Then, in a
// transaction of the temporary folder, the work tables record what was stored. tempDoc may be
// null. Returns whether something was written to the data folder, and a failure in the first stage
// leaves the work tables' amounts as they were, so the save can be tried again.
bool GrabaCuentaCorriente(TTable& w, TTable* tempDoc, const QString& rut, const QString& codAux, const QString& cliPro,
                          const QDate& hoy)
{
    // The work table's order is given back however this ends.
    struct VuelveOrden {
        TTable& t;
        QString orden;
        ~VuelveOrden()
        {
            // An exception leaving a destructor while another is unwinding ends the program, so a
            // failure to restore the order is swallowed.
            try {
                t.SetIndexFieldNames(orden);
            } catch (...) {
            }
        }
    } vuelve{w, w.IndexFieldNames()};
    // The payment documents, read into memory: their use is written back only after the commit.
    std::vector<DocPagoCtaCte> docs;
    TTable tdoc;
    // Without a key for TblDocTmp there are no documents to read, and payments are then posted to
    // the invoices without TransPago rows.
    const bool hayDocs = !LlaveDeTabla(PathTemporal, QStringLiteral("TblDocTmp")).isEmpty();
    if (hayDocs) {
        AbreTblDocTmp(tdoc);
        for (tdoc.First(); !tdoc.Eof(); tdoc.Next()) {
            DocPagoCtaCte d;
            d.tipo = tdoc.FieldByName(QStringLiteral("TipoDoc")).AsString();
            d.numero = tdoc.FieldByName(QStringLiteral("DocIni")).AsString();
            d.banco = tdoc.FieldByName(QStringLiteral("Banco")).AsString();
            d.emision = tdoc.FieldByName(QStringLiteral("FecEmi")).AsDate();
            d.vence = tdoc.FieldByName(QStringLiteral("FecVct")).AsDate();
            d.monto = EnteroTexto(tdoc.FieldByName(QStringLiteral("Monto")).AsString());
            d.pagado = EnteroTexto(tdoc.FieldByName(QStringLiteral("Pagado")).AsString());
            d.saldoFavor = EnteroTexto(tdoc.FieldByName(QStringLiteral("SaldoFavor")).AsString());
            d.usado = tdoc.FieldByName(QStringLiteral("Usado")).AsString() == QLatin1String("1");
            // The position in docs matches the row's position in TblDocTmp, and the write-back at
            // the end depends on that.
            docs.push_back(d);
        }
    }

    bool escribio = false;
    {
        TransaccionDatos tr(PathDatos);
        // Payment documents into the portfolio; one already there is not filed again.
        CursorPropio dc(PathDatos, QStringLiteral("Doctos"), QStringLiteral("Rut;CodAux;TipoDoc;DocIni"));
        TTable& dt = dc.tabla;
        for (const DocPagoCtaCte& d : docs) {
            // The portfolio keys documents by eight digits, so "123" is searched and stored as
            // "00000123".
            const QString numero = RellenaCeros(d.numero.trimmed(), 8);
            if (dt.FindKey({rut, codAux, d.tipo, numero}))
                continue;
            // A document that arrives with a paid amount enters as "003" and carries that amount
            // as its Monto; the others enter as "001" with their face value.
            const bool alDia = d.pagado > 0;
            EscribeFila(dt, true, [&] {
                dt.FieldByName(QStringLiteral("Rut")) = rut;
                dt.FieldByName(QStringLiteral("CodAux")) = codAux;
                dt.FieldByName(QStringLiteral("TipoDoc")) = d.tipo;
                dt.FieldByName(QStringLiteral("DocIni")) = numero;
                dt.FieldByName(QStringLiteral("ClienProv")) = cliPro;
                dt.FieldByName(QStringLiteral("FecEmi")) = d.emision;
                dt.FieldByName(QStringLiteral("FecVct")) = d.vence;
                dt.FieldByName(QStringLiteral("Monto")) = double(alDia ? d.pagado : d.monto);
                dt.FieldByName(QStringLiteral("Banco")) = d.banco;
                dt.FieldByName(QStringLiteral("Estado")) = alDia ? QStringLiteral("003") : QStringLiteral("001");
                if (alDia)
                    dt.FieldByName(QStringLiteral("Pagado")) = double(d.pagado);
                dt.FieldByName(QStringLiteral("FecEst")) = hoy;
                dt.FieldByName(QStringLiteral("Ubifis")) = QStringLiteral("001");
                dt.FieldByName(QStringLiteral("FecUbi")) = hoy;
                dt.FieldByName(QStringLiteral("FecUpD")) = hoy;
            });
            escribio = true;
        }

        // Each invoice paid since the load: its transactions and its new Pagado and Saldo.
        CursorPropio tpc(PathDatos, QStringLiteral("TransPago"), QStringLiteral("Rut;CodAux;TipoDoc;DocIni;DocPago;NDocPago;Secuencia"));
        CursorPropio fc(PathDatos, QStringLiteral("Facturas"), QStringLiteral("TipoDoc;Rut;CodAux;Numero"));
        // Counts the transactions of the whole save, not those of one invoice.
        int n = 0;
        // The range goes first so that rows hidden by the current page are posted too.
        w.CancelRange();
        // Invoices take the documents in number order, whatever page ordered the table.
        w.SetIndexFieldNames(QStringLiteral("Numero"));
        for (w.First(); !w.Eof(); w.Next()) {
            // An invoice registered on the page goes in first; a number the party holds is never overwritten.
            if (TextoCampoCtaCte(w, "DebeOld").trimmed().isEmpty()) {
                TTable& f = fc.tabla;
                const QString numeroNuevo = TextoCampoCtaCte(w, "Numero");
                if (!f.FindKey({QStringLiteral("FAC"), rut, codAux, numeroNuevo})) {
                    const qint64 total = LeeMonto(TextoCampoCtaCte(w, "Debe"));
                    EscribeFila(f, true, [&] {
                        f.FieldByName(QStringLiteral("TipoDoc")) = QStringLiteral("FAC");
                        f.FieldByName(QStringLiteral("Rut")) = rut;
                        f.FieldByName(QStringLiteral("CodAux")) = codAux;
                        f.FieldByName(QStringLiteral("Numero")) = numeroNuevo;
                        f.FieldByName(QStringLiteral("FechaEmi")) = w.FieldByName(QStringLiteral("FechaEmi")).AsDate();
                        f.FieldByName(QStringLiteral("FechaVct")) = w.FieldByName(QStringLiteral("FechaVct")).AsDate();
                        for (const char* c : {"Digito", "Operacion", "Vendedor", "CondPago", "ClienProve"})
                            f.FieldByName(QString::fromLatin1(c)) = TextoCampoCtaCte(w, c);
                        for (const char* c : {"TotalOp", "Descto", "Neto", "Ila", "Iva"})
                            f.FieldByName(QString::fromLatin1(c)) = double(EnteroTexto(TextoCampoCtaCte(w, c)));
                        f.FieldByName(QStringLiteral("Total")) = double(total);
                        // Starts at zero although the row may already show a payment: the
                        // difference is added further down, and writing Haber here would count it
                        // twice.
                        f.FieldByName(QStringLiteral("Pagado")) = 0.0;
                        f.FieldByName(QStringLiteral("Saldo")) = double(total);
                        f.FieldByName(QStringLiteral("FecUpD")) = hoy;
                    });
                    escribio = true;
                }
            }
            // What was paid since the load: 300 loaded and 700 now give 400. For a registered
            // invoice HaberOld is 0, so its whole Haber is the difference.
            const qint64 delta = LeeMonto(TextoCampoCtaCte(w, "Haber")) - LeeMonto(TextoCampoCtaCte(w, "HaberOld"));
            if (delta == 0)
                continue;
            // Recovers the stored kind of an AVT document, which the work table lists as FAC; with
            // FAC in the key its row in Facturas would not be found.
            const QString tipo = TextoCampoCtaCte(w, "Operacion") == QLatin1String("AVT") ? QStringLiteral("AVT")
                                                                                       : TextoCampoCtaCte(w, "TipoDoc");
            const QString numero = TextoCampoCtaCte(w, "Numero");
            // Takes the difference from the documents in turn. To cover 1000 with documents of 600
            // and 700, the rows say 600 and 400, and the second document keeps 300 for the next
            // invoice. A negative difference takes nothing from them.
            qint64 porCubrir = delta;
            for (DocPagoCtaCte& d : docs) {
                if (porCubrir <= 0)
                    break;
                // Documents used up by an earlier invoice, or in an earlier save, are passed over.
                if (d.usado || d.saldoFavor <= 0)
                    continue;
                const qint64 aplicado = std::min(porCubrir, d.saldoFavor);
                // Only the memory copy is reduced; if the transaction fails, TblDocTmp still shows
                // the documents unused.
                d.saldoFavor -= aplicado;
                d.usado = d.saldoFavor == 0;
                porCubrir -= aplicado;
                GrabaTransaccionCtaCte(tpc.tabla, rut, codAux, tipo, numero, LeeMonto(TextoCampoCtaCte(w, "Debe")), d,
                                       aplicado, ++n, cliPro, hoy);
            }
            TTable& f = fc.tabla;
            if (f.FindKey({tipo, rut, codAux, numero})) {
                // The difference is added to what the file holds now, not replaced by the amount
                // on screen. If another station raised Pagado from 300 to 500 since the load,
                // adding 400 gives 900 and its payment is kept. The part not covered by documents
                // is included.
                const qint64 pagado = PesosCtaCte(f, "Pagado") + delta;
                const qint64 saldo = PesosCtaCte(f, "Saldo") - delta;
                EscribeFila(f, false, [&] {
                    f.FieldByName(QStringLiteral("Pagado")) = double(pagado);
                    f.FieldByName(QStringLiteral("Saldo")) = double(saldo);
                    f.FieldByName(QStringLiteral("FecUpD")) = hoy;
                });
            }
            escribio = true;
        }

        // State and location changes of the portfolio, written once.
        if (tempDoc) {
            // Needed for the credit of a customer whose document becomes paid or enters state
            // "002".
            CursorPropio cc(PathDatos, QStringLiteral("Clientes"), QStringLiteral("Codigo;CodAux"));
            for (tempDoc->First(); !tempDoc->Eof(); tempDoc->Next()) {
                TTable& d = *tempDoc;
                if (TextoCampoCtaCte(d, "CambioEst") != QLatin1String("1"))
                    continue;
                // A document deleted from the portfolio since the load is skipped, not created
                // again.
                if (!dt.FindKey({rut, codAux, TextoCampoCtaCte(d, "TipoDoc"), TextoCampoCtaCte(d, "DocIni")}))
                    continue;
                // State and amount are read before the edit replaces them; the comparison below
                // needs the old state.
                const QString antes = TextoCampoCtaCte(dt, "Estado");
                const QString estado = TextoCampoCtaCte(d, "Estado");
                const qint64 monto = PesosCtaCte(dt, "Monto");
                // Reacts to the change of state, not to the state itself. Saving a document that
                // was already "003" would otherwise return its amount to the customer's credit a
                // second time.
                const bool entraPagado = estado == QLatin1String("003") && antes != QLatin1String("003");
                const bool entraProtesto = estado == QLatin1String("002") && antes != QLatin1String("002");
                EscribeFila(dt, false, [&] {
                    dt.FieldByName(QStringLiteral("Estado")) = estado;
                    dt.FieldByName(QStringLiteral("FecEst")) = hoy;
                    dt.FieldByName(QStringLiteral("Ubifis")) = TextoCampoCtaCte(d, "Ubifis");
                    dt.FieldByName(QStringLiteral("FecUbi")) = hoy;
                    dt.FieldByName(QStringLiteral("FecUpD")) = hoy;
                    // Entering "003" records the whole amount as paid, with today's date.
                    if (estado == QLatin1String("003")) {
                        dt.FieldByName(QStringLiteral("Pagado")) = double(monto);
                        dt.FieldByName(QStringLiteral("FecPago")) = hoy;
                    }
                });
                // Credit is kept for customers, so a supplier's document changes nothing else. A
                // party not found in Clientes does not stop the save.
                if (cliPro == QLatin1String("CLI") && (entraPagado || entraProtesto) && cc.tabla.FindKey({rut, codAux})) {
                    TTable& c = cc.tabla;
                    EscribeFila(c, false, [&] {
                        // A paid document gives its amount back: 50000 of SaldoCred and a document
                        // of 20000 make 70000. State "002" sets both limit and balance to zero.
                        if (entraPagado) {
                            c.FieldByName(QStringLiteral("SaldoCred")) =
                                c.FieldByName(QStringLiteral("SaldoCred")).AsFloat() + double(monto);
                        } else {
                            c.FieldByName(QStringLiteral("LimiteCred")) = 0.0;
                            c.FieldByName(QStringLiteral("SaldoCred")) = 0.0;
                        }
                    });
                }
                escribio = true;
            }
        }
        // The block ends right after this, which closes the data transaction before the temporary
        // one begins.
        tr.Confirma();
    }

    // Committed: the work tables now say what is stored.
    TransaccionDatos tt(PathTemporal);
    if (hayDocs) {
        int i = 0;
        // Walks the table in the order it was read, pairing rows with docs by position; the index
        // test keeps it inside the vector if the table has grown.
        for (tdoc.First(); !tdoc.Eof() && i < int(docs.size()); tdoc.Next(), ++i)
            EscribeFila(tdoc, false, [&] {
                tdoc.FieldByName(QStringLiteral("SaldoFavor")) = QString::number(docs[i].saldoFavor);
                tdoc.FieldByName(QStringLiteral("Usado")) = docs[i].usado ? QStringLiteral("1") : QString();
            });
    }
    for (w.First(); !w.Eof(); w.Next()) {
        // Touches the rows that were posted: those whose paid amount changed and those just
        // inserted in Facturas.
        if (TextoCampoCtaCte(w, "Haber") == TextoCampoCtaCte(w, "HaberOld") &&
            !TextoCampoCtaCte(w, "DebeOld").trimmed().isEmpty())
            continue;
        EscribeFila(w, false, [&] {
            // The current amounts become the new snapshot. Without this, the next save would post
            // the same difference again and take a registered row for a new one.
            w.FieldByName(QStringLiteral("DebeOld")) = TextoCampoCtaCte(w, "Debe");
            w.FieldByName(QStringLiteral("HaberOld")) = TextoCampoCtaCte(w, "Haber");
            w.FieldByName(QStringLiteral("SaldoOld")) = TextoCampoCtaCte(w, "Saldo");
            w.FieldByName(QStringLiteral("Pagado")) = QString::number(LeeMonto(TextoCampoCtaCte(w, "Haber")));
        });
    }
    // The changes are stored, so the flags go down and CambiosPendientes stops reporting them.
    if (tempDoc)
        for (tempDoc->First(); !tempDoc->Eof(); tempDoc->Next())
            if (TextoCampoCtaCte(*tempDoc, "CambioEst") == QLatin1String("1"))
                EscribeFila(*tempDoc, false, [&] { tempDoc->FieldByName(QStringLiteral("CambioEst")) = QStringLiteral("0"); });
    tt.Confirma();
    w.First();
    return escribio;
}

namespace {

// Takes out the TransPago rows of one key range (on the table's current index),
// handing each to devuelve before it goes.
void RetiraTransacciones(TTable& t, const QVariantList& rango, const std::function<void(TTable&)>& devuelve = {})
{
    // The range fields must be the leading ones of the index t was opened with; the two callers
    // use different indexes for this reason.
    t.SetRange(rango);
    for (t.First(); !t.Eof();) {
        // Called while the row can still be read. The callback must leave this cursor where it is,
        // since the next step deletes the current row.
        if (devuelve)
            devuelve(t);
        t.Delete();
    }
    // Lets the next call set its own range on the same cursor.
    t.CancelRange();
}

}  // namespace

// Undoes the payments of one document: removes the payment documents that name it, then its
// transactions, and sets it back to fully owed. It is one transaction, so the three tables change
// together or not at all.
void AnulaPagoFactura(const QString& rut, const QString& codAux, const QString& tipoDoc, const QString& numero)
{
    TransaccionDatos tr(PathDatos);
    CursorPropio dc(PathDatos, QStringLiteral("Doctos"), QStringLiteral("Rut;CodAux;TipoDoc;DocIni"));
    TTable& d = dc.tabla;
    // Covers the party's whole portfolio, because the link to the paid document is in fields
    // outside this index and has to be checked row by row.
    d.SetRange({rut, codAux});
    for (d.First(); !d.Eof();) {
        // Customer documents alone are removed, and none when the document being undone is an NCR.
        // The cursor advances just when nothing was deleted, as a deletion already brings up the
        // next row.
        if (TextoCampoCtaCte(d, "DocPago") == tipoDoc && TextoCampoCtaCte(d, "NDocPago") == numero &&
            TextoCampoCtaCte(d, "ClienProv") == QLatin1String("CLI") && tipoDoc != QLatin1String("NCR"))
            d.Delete();
        else
            d.Next();
    }
    // Its transactions go too, so a later deletion of one of its documents gives nothing back twice.
    CursorPropio tc(PathDatos, QStringLiteral("TransPago"), QStringLiteral("Rut;CodAux;TipoDoc;DocIni;DocPago;NDocPago;Secuencia"));
    // Four of the seven key fields are given, which takes in every payment document used on this
    // invoice.
    RetiraTransacciones(tc.tabla, {rut, codAux, tipoDoc, numero});
    CursorPropio fc(PathDatos, QStringLiteral("Facturas"), QStringLiteral("TipoDoc;Rut;CodAux;Numero"));
    if (fc.tabla.FindKey({tipoDoc, rut, codAux, numero})) {
        TTable& f = fc.tabla;
        const double total = f.FieldByName(QStringLiteral("Total")).AsFloat();
        EscribeFila(f, false, [&] {
            // Set outright, not reduced by the transactions removed, so payments that had no
            // transaction are undone as well.
            f.FieldByName(QStringLiteral("Pagado")) = 0.0;
            f.FieldByName(QStringLiteral("Saldo")) = total;
        });
    }
    tr.Confirma();
}

// Deletes the documents selected with SeCambia and returns to each invoice what they had paid.
// tempDoc is just read, so the caller has to reload it to drop the deleted rows. Returns how many
// were selected, which may exceed the number still on file.
int EliminaDoctosMarcados(TTable& tempDoc, const QString& rut, const QString& codAux)
{
    struct Marcado {
        QString tipo, numero;
    };
    QList<Marcado> marcados;
    // Kind and number are copied to memory, so the work table is not being walked while the data
    // folder changes.
    for (tempDoc.First(); !tempDoc.Eof(); tempDoc.Next())
        if (TextoCampoCtaCte(tempDoc, "SeCambia") == QLatin1String("1"))
            marcados << Marcado{TextoCampoCtaCte(tempDoc, "TipoDoc"), TextoCampoCtaCte(tempDoc, "DocIni")};
    // With nothing selected no transaction is opened.
    if (marcados.isEmpty())
        return 0;
    TransaccionDatos tr(PathDatos);
    CursorPropio dc(PathDatos, QStringLiteral("Doctos"), QStringLiteral("Rut;CodAux;TipoDoc;DocIni"));
    // Ordered by the paying document instead of the invoice, so one range finds all the invoices
    // that document paid.
    CursorPropio tc(PathDatos, QStringLiteral("TransPago"), QStringLiteral("Rut;CodAux;DocPago;NDocPago"));
    CursorPropio fc(PathDatos, QStringLiteral("Facturas"), QStringLiteral("TipoDoc;Rut;CodAux;Numero"));
    for (const Marcado& m : marcados) {
        // Its transactions are reversed even if the document itself is no longer in the portfolio.
        if (dc.tabla.FindKey({rut, codAux, m.tipo, m.numero}))
            dc.tabla.Delete();
        // What the document paid goes back once: its transactions leave with it, so
        // a document filed again under the same number gives back only its own.
        RetiraTransacciones(tc.tabla, {rut, codAux, m.tipo, m.numero}, [&](TTable& t) {
            const double abono = t.FieldByName(QStringLiteral("Abono")).AsFloat();
            TTable& f = fc.tabla;
            // Leaves the callback alone: the transaction of an invoice that no longer exists is
            // still deleted, with nowhere to give its amount back.
            if (!f.FindKey({TextoCampoCtaCte(t, "TipoDoc"), rut, codAux, TextoCampoCtaCte(t, "DocIni")}))
                return;
            // An invoice with 900 paid and 100 owed that loses a payment of 400 ends with 500 and
            // 500, so the sum of the two is unchanged.
            EscribeFila(f, false, [&] {
                f.FieldByName(QStringLiteral("Pagado")) = f.FieldByName(QStringLiteral("Pagado")).AsFloat() - abono;
                f.FieldByName(QStringLiteral("Saldo")) = f.FieldByName(QStringLiteral("Saldo")).AsFloat() + abono;
            });
        });
    }
    tr.Confirma();
    return int(marcados.size());
}
