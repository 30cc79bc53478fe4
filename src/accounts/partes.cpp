/*
 * Works on the documents and deliveries behind a party row. CalculaEstadisticas walks the party's
 * Facturas rows once, and ActualizaEstadisticas stores what it found on the master row;
 * ParteConDocumentos only probes the same table for a first match. The name search and the
 * delivery history each empty a work table and refill it inside one transaction, then leave it on
 * its first row for display. Source tables are read through cursors opened here, so the position
 * and range of the caller's own master table are not moved by the reading.
 */
#include "accounts/partes.h"

#include "core/globales.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/database.h"
#include "platform/table.h"

#include <cmath>

const char* const kDefinicionHistorialDelivery =
    "CodClie   :C:15:0:NCierre   :N:00:0:Secuencia :N:00:0:Codigo    :C:60:0:Fecha     :C:45:0:"
    "Descrip   :C:120:0:Cantidad  :C:45:0:Precio    :C:15:0:Total     :C:15:0:";

namespace {

// Rounds to the nearest whole peso, halves away from zero: 1500.5 gives 1501. Each document is
// rounded before it is added, so the totals are sums of whole amounts.
qint64 PesosCampoParte(TTable& t, const char* campo)
{
    return std::llround(t.FieldByName(QString::fromLatin1(campo)).AsFloat());
}

// Numbers the months in one unbroken run, so "the month before" is a plain minus one even across a
// year: January 2024 is 2024 * 12 + 0 = 24288 and December 2023 is 2023 * 12 + 11 = 24287.
int AnoMesParte(const QDate& d) { return d.year() * 12 + d.month() - 1; }

// Lifts the range first, since rows outside it would otherwise survive. The loop has no Next
// because it counts on Delete leaving the cursor on the following row.
void VaciaTablaParte(TTable& t)
{
    t.CancelRange();
    for (t.First(); !t.Eof();)
        t.Delete();
}

}  // namespace

// BuscaPorFragmento copies by column name, so every name given here must also exist in the master;
// that is why suppliers get Represent where customers get Giro.
QString DefinicionBusquedaPartes(bool proveedor)
{
    // Widths of the master tables, so nothing is cut on the way.
    return QStringLiteral("Codigo    :C:15:0:CodAux    :C:10:0:Digito    :C:01:0:Nombre    :C:60:0:") +
           (proveedor ? QStringLiteral("Represent :C:60:0:") : QStringLiteral("Giro      :C:60:0:")) +
           QStringLiteral("Direccion1:C:60:0:Comuna    :C:40:0:Ciudad    :C:40:0:Region    :C:40:0:"
                          "Pais      :C:40:0:Telefonos :C:40:0:Email     :C:60:0:DiasCredit:C:04:0:");
}

EstadisticasParte CalculaEstadisticas(const QString& codigo, const QString& codAux, const QString& clienProve,
                                      const QDate& hoy)
{
    EstadisticasParte e;
    CursorPropio f(PathDatos, QStringLiteral("Facturas"), QStringLiteral("Rut;CodAux;Numero"));
    TTable& t = f.tabla;
    // Fixes two of the index's three fields, so the party's rows come in Numero order. "First" and
    // "last" below therefore follow the document number, not the date.
    t.SetRange({codigo, codAux});
    const int mes = AnoMesParte(hoy);
    bool primero = true;
    for (t.First(); !t.Eof(); t.Next()) {
        e.hayDocumentos = true;
        const QDate emision = t.FieldByName(QStringLiteral("FechaEmi")).AsDate();
        const QString textoEmision = emision.isValid() ? EscribeFechaCorta(emision) : QString();
        // Set ahead of the kind test, like hayDocumentos, so documents of both kinds count here;
        // the sums and priCompra take only clienProve.
        e.ultCompra = textoEmision;
        if (t.FieldByName(QStringLiteral("ClienProve")).AsString() != clienProve)
            continue;
        if (primero) {
            e.priCompra = textoEmision;
            primero = false;
        }
        const qint64 total = PesosCampoParte(t, "Total");
        const qint64 saldo = PesosCampoParte(t, "Saldo");
        // Documents without a valid date, or from other months, skip both branches and reach only
        // the overall totals.
        if (emision.isValid() && AnoMesParte(emision) == mes - 1) {
            e.compraMesAnterior += total;
            e.deudaMesAnterior += saldo;
        } else if (emision.isValid() && AnoMesParte(emision) == mes) {
            e.compraMes += total;
            e.deudaMes += saldo;
        }
        e.compraTotal += total;
        e.deudaTotal += saldo;
    }
    return e;
}

bool ActualizaEstadisticas(TTable& m, const QString& clienProve, const QDate& hoy)
{
    if (m.IsEmpty())
        return false;
    const EstadisticasParte e =
        CalculaEstadisticas(m.FieldByName(QStringLiteral("Codigo")).AsString(),
                            m.FieldByName(QStringLiteral("CodAux")).AsString(), clienProve, hoy);
    if (!e.hayDocumentos)
        return false;
    EscribeFila(m, false, [&] {
        m.FieldByName(QStringLiteral("PriCompra")) = e.priCompra;
        m.FieldByName(QStringLiteral("UltCompra")) = e.ultCompra;
        m.FieldByName(QStringLiteral("TotCMesAnt")) = e.compraMesAnterior;
        m.FieldByName(QStringLiteral("TotDMesAnt")) = e.deudaMesAnterior;
        m.FieldByName(QStringLiteral("TotCmpMes")) = e.compraMes;
        m.FieldByName(QStringLiteral("TotDeuMes")) = e.deudaMes;
        m.FieldByName(QStringLiteral("TotCmpHoy")) = e.compraTotal;
        m.FieldByName(QStringLiteral("TotDeuHoy")) = e.deudaTotal;
        m.FieldByName(QStringLiteral("FecUpD")) = hoy;
    });
    return true;
}

bool ParteConDocumentos(const QString& codigo, const QString& codAux)
{
    // The kind is not part of the key, so one document of either kind is enough.
    CursorPropio f(PathDatos, QStringLiteral("Facturas"), QStringLiteral("Rut;CodAux"));
    return f.tabla.FindKey({codigo, codAux});
}

// An empty fragment is contained in every name, so a search with it copies the whole master.
bool NombreContiene(const QString& nombre, const QString& fragmento)
{
    return nombre.contains(fragmento, Qt::CaseInsensitive);
}

int BuscaPorFragmento(TTable& maestro, const QString& fragmento, TTable& r)
{
    // Without a TableName the table is taken from the object's name less its first letter:
    // TClientes would open Clientes.
    const QString tabla = maestro.TableName.isEmpty() ? maestro.objectName().mid(1) : maestro.TableName;
    CursorPropio m(maestro.DatabaseName, tabla, maestro.IndexFieldNames());
    const QStringList campos = r.FieldNames();
    int n = 0;
    TransaccionDatos t(r.DatabaseName);
    VaciaTablaParte(r);
    for (m.tabla.First(); !m.tabla.Eof(); m.tabla.Next()) {
        if (!NombreContiene(m.tabla.FieldByName(QStringLiteral("Nombre")).AsString(), fragmento))
            continue;
        EscribeFila(r, true, [&] {
            for (const QString& c : campos)
                r.FieldByName(c) = CampoTexto(m.tabla, c);
        });
        ++n;
    }
    t.Confirma();
    r.First();
    return n;
}

void CargaHistorialDelivery(const QString& codigo, TTable& h)
{
    CursorPropio d(PathDatos, QStringLiteral("HistDelvry"), QStringLiteral("CodClie;NCierre"));
    TTable& o = d.tabla;
    TransaccionDatos t(h.DatabaseName);
    VaciaTablaParte(h);
    o.SetRange({codigo});
    for (o.First(); !o.Eof(); o.Next()) {
        const QString producto = o.FieldByName(QStringLiteral("Codigo")).AsString();
        // Matches anywhere in the code and minds the case: "**c/12" and "C/12" are left out, while
        // "c/12" stays.
        if (producto.contains(QLatin1String("**c/")) || producto.contains(QLatin1String("C/")))
            continue;
        EscribeFila(h, true, [&] {
            h.FieldByName(QStringLiteral("CodClie")) = codigo;
            h.FieldByName(QStringLiteral("NCierre")) = qint64(o.FieldByName(QStringLiteral("NCierre")).AsLargeInt());
            h.FieldByName(QStringLiteral("Secuencia")) =
                qint64(o.FieldByName(QStringLiteral("Secuencia")).AsLargeInt());
            h.FieldByName(QStringLiteral("Codigo")) = producto;
            const QDate fecha = o.FieldByName(QStringLiteral("Fecha")).AsDate();
            h.FieldByName(QStringLiteral("Fecha")) = fecha.isValid() ? EscribeFechaCorta(fecha) : QString();
            for (const char* c : {"Descrip", "Cantidad", "Precio", "Total"})
                h.FieldByName(QString::fromLatin1(c)) = o.FieldByName(QString::fromLatin1(c)).AsString();
        });
    }
    t.Confirma();
    h.First();
}
