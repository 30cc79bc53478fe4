/*
 * Splits an amount into payment documents held in a work table of the temporary folder. A caller
 * opens the table with AbreTblDocTmp or remakes it empty with CreaTblDocTmpVacia; CreaDocumentos
 * then replaces its rows, CalculaInteres works on those rows, and SumaDocumentos adds their
 * amounts up again. Amounts are kept as text, so the two functions that read Monto back turn it
 * into a number with EnteroTexto. The two functions that write rows do so in one transaction each.
 */
#include "accounts/doctospago.h"

#include "core/globales.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/database.h"
#include "platform/table.h"

#include <cmath>

const char* const kDefinicionTblDocTmp =
    "DocIni     :C:08:0:TipoDoc    :C:03:0:Codigo     :C:15:0:CodAux     :C:10:0:Secuencia  :N:00:0:"
    "ClienProv  :C:03:0:TDocPago   :C:03:0:NDocPago   :C:08:0:FecEmi     :D:00:0:FecVct     :D:00:0:"
    "Pagado     :C:15:0:FecPago    :D:00:0:Usado      :C:01:0:SaldoFavor :C:15:0:Banco      :C:10:0:"
    "Monto      :C:15:0:Interes    :C:15:0:Nombre     :C:60:0:";
const char* const kLlaveTblDocTmp = "DocIni;TipoDoc";

namespace {

const QString& NombreTblDocTmp()
{
    static const QString n = QStringLiteral("TblDocTmp");
    return n;
}

// The table exists in this layout: its key and every field a split fills.
bool TblDocTmpEnSuFormato()
{
    const QStringList llave = LlaveDeTabla(PathTemporal, NombreTblDocTmp());
    if (llave.join(u';').compare(QLatin1String(kLlaveTblDocTmp), Qt::CaseInsensitive) != 0)
        return false;
    const auto campos = CamposDeTabla(PathTemporal, NombreTblDocTmp());
    // FecVct must not be text and the other five must be: comparing the two booleans covers both
    // cases in one test. A text FecVct or a numeric Monto counts as absent, and the table is then
    // made anew.
    for (const char* c : {"SaldoFavor", "Monto", "Interes", "Nombre", "FecVct", "Pagado"}) {
        bool esta = false;
        for (const TFieldDef& f : campos)
            if (f.nombre.compare(QLatin1String(c), Qt::CaseInsensitive) == 0 &&
                (f.tipo == TFieldType::Texto) == (QLatin1String(c) != QLatin1String("FecVct")))
                esta = true;
        if (!esta)
            return false;
    }
    return true;
}

}  // namespace

void AbreTblDocTmp(TTable& tabla)
{
    // Closed first, so that this handle does not hold the table while it is checked and perhaps
    // generated again.
    tabla.Close();
    if (!TblDocTmpEnSuFormato())
        GeneraTabla(NombreTblDocTmp(), QString::fromLatin1(kLlaveTblDocTmp), QString::fromLatin1(kDefinicionTblDocTmp),
                    {}, {}, {}, PathTemporal, ExtensionTabla.mid(1));
    AbreTabla(&tabla, NombreTblDocTmp(), PathTemporal, 0);
    // Shows the rows in the order CreaDocumentos numbered them, not in key order.
    tabla.SetIndexFieldNames(QStringLiteral("Secuencia"));
}

void CreaTblDocTmpVacia()
{
    GeneraTabla(NombreTblDocTmp(), QString::fromLatin1(kLlaveTblDocTmp), QString::fromLatin1(kDefinicionTblDocTmp), {},
                {}, {}, PathTemporal, ExtensionTabla.mid(1));
}

QString ClienProvDeModo(const QString& modo)
{
    return modo == QLatin1String("CtasPagar") || modo == QLatin1String("Compras") ? QStringLiteral("PRO")
                                                                                   : QStringLiteral("CLI");
}

QString NumeroDocumento(qint64 numero) { return RellenaCeros(QString::number(numero), 8); }

void CreaDocumentos(TTable& t, const DivisionDocumentos& d)
{
    const int n = std::max(1, d.cantidad);
    const int dias = std::max(1, d.dias);
    // Whole division, with the remainder kept for the last document so that the sum stays exact:
    // 100000 in 3 gives 33333, 33333 and 33334.
    const qint64 base = d.monto / n;
    const qint64 resto = d.monto % n;
    // Removing the old rows and writing the new ones are confirmed together, after the last
    // document.
    TransaccionDatos tr(t.DatabaseName);
    // No Next here: deleting a row brings the following one under the cursor.
    for (t.First(); !t.Eof();)
        t.Delete();
    // Kept apart from k because a first document paid today uses up no step. With 30 days,
    // documents 1 and 2 fall due on days 30 and 60; if the first is paid today, document 2 takes
    // day 30 and document 3 day 60.
    int desplazamiento = dias;
    for (int k = 1; k <= n; ++k) {
        const qint64 monto = k == n ? base + resto : base;
        const bool alDia = k == 1 && d.primeroAlDia;
        EscribeFila(t, true, [&] {
            t.FieldByName(QStringLiteral("Codigo")) = d.codigo;
            t.FieldByName(QStringLiteral("CodAux")) = d.codAux;
            t.FieldByName(QStringLiteral("Nombre")) = d.nombre;
            t.FieldByName(QStringLiteral("Secuencia")) = qint64(k);
            t.FieldByName(QStringLiteral("Banco")) = d.banco;
            t.FieldByName(QStringLiteral("TipoDoc")) = d.tipoDoc;
            t.FieldByName(QStringLiteral("ClienProv")) = d.clienProv;
            t.FieldByName(QStringLiteral("DocIni")) = NumeroDocumento(d.primerNumero + k - 1);
            t.FieldByName(QStringLiteral("FecEmi")) = d.hoy;
            // Monto is stored with thousands separators, SaldoFavor and Pagado as plain digits.
            t.FieldByName(QStringLiteral("Monto")) = FormateaMiles(QString::number(monto));
            t.FieldByName(QStringLiteral("SaldoFavor")) = QString::number(monto);
            t.FieldByName(QStringLiteral("Interes")) = QStringLiteral("0");
            if (alDia) {
                t.FieldByName(QStringLiteral("Pagado")) = QString::number(monto);
                t.FieldByName(QStringLiteral("FecPago")) = d.hoy;
                t.FieldByName(QStringLiteral("FecVct")) = d.primerVencimiento;
            } else {
                t.FieldByName(QStringLiteral("Pagado")) = QStringLiteral("0");
                t.FieldByName(QStringLiteral("FecVct")) = d.hoy.addDays(desplazamiento);
                desplazamiento += dias;
            }
        });
    }
    tr.Confirma();
}

void CalculaInteres(TTable& t, double factorDiario, int aplicarDespues, const QDate& primerVencimiento)
{
    TransaccionDatos tr(t.DatabaseName);
    for (t.First(); !t.Eof(); t.Next()) {
        // Negative when the document falls due before the first due date. A row under the
        // threshold is passed over and keeps the Interes it already has, "0" after CreaDocumentos.
        const qint64 dias = primerVencimiento.daysTo(t.FieldByName(QStringLiteral("FecVct")).AsDate());
        if (dias < aplicarDespues)
            continue;
        const qint64 monto = EnteroTexto(t.FieldByName(QStringLiteral("Monto")).AsString());
        // For example, 100000 over 30 days at a daily factor of 0.1 gives 100000 x 30 x 0.1 / 100
        // = 3000.
        const double interes = RedondeaEntero(double(monto) * double(dias) * factorDiario / 100.0);
        EscribeFila(t, false, [&] {
            t.FieldByName(QStringLiteral("Interes")) = FormateaMiles(QString::number(qint64(interes)));
        });
    }
    tr.Confirma();
}

// Moves the caller's cursor and leaves it past the last row; an empty table gives 0.
qint64 SumaDocumentos(TTable& t)
{
    qint64 suma = 0;
    for (t.First(); !t.Eof(); t.Next())
        suma += EnteroTexto(t.FieldByName(QStringLiteral("Monto")).AsString());
    return suma;
}
