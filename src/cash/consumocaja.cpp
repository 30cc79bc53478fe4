/*
 * Adds up what was sold and prints it, or totals the day in two figures. For the ticket,
 * ImprimeDetalleConsumo makes a work table, LlenaDetalleConsumo folds the sale lines of one date
 * into a row per product code, and ImprimeLineasDetalleConsumo walks those rows onto the printer.
 * Date and cashier come from shared globals that have to be set before the call.
 * CalculaTotalesConsumo stands apart: it reads the closes and the open lines straight from the
 * data tables and uses no work table.
 */
#include "cash/consumocaja.h"

#include "core/caja_base.h"
#include "core/globales.h"
#include "core/impresion.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/database.h"
#include "platform/table.h"
#include "reports/informesgastos.h"
#include "reports/tablatrabajo.h"

#include <QTime>
#include <cmath>

namespace consumocaja_detail {

const char* const kTablasDetalle[] = {"DetCierCmd", "DetCierCmdVtaD", "DetCierCmdDlvry"};

QString Derecha(const QString& texto, int ancho) { return AlineaTexto(texto, QStringLiteral("D"), ancho); }

// The product code of an order line: without the comment suffix "C/..." and,
// for a comment line, without its "**c/..." code (which leaves it empty).
QString CodigoProducto(const QString& codigo)
{
    return ReemplazaTexto(ReemplazaTexto(codigo, QStringLiteral("C/"), QString(), QStringLiteral("B")),
                          QStringLiteral("**c/"), QString(), QStringLiteral("B"));
}

}  // namespace consumocaja_detail

// Adds to whatever tmp already holds, so a fresh ticket needs an empty table. A text that gives no
// valid date leaves tmp as it was.
void LlenaDetalleConsumo(TTable& tmp, const QString& fechaTexto, const QString& cajero)
{
    using namespace consumocaja_detail;
    const QDate fecha = FechaDeTexto(fechaTexto);
    if (!fecha.isValid())
        return;
    tmp.SetIndexFieldNames(QStringLiteral("Codigo"));
    // The transaction covers the work table's folder; the sales tables under PathDatos are only
    // read.
    TransaccionDatos tr(PathTemporal);
    for (const char* nombre : kTablasDetalle) {
        CursorPropio c(PathDatos, QString::fromLatin1(nombre), QStringLiteral("Fecha"));
        TTable& t = c.tabla;
        t.SetRange({fecha});
        for (t.First(); !t.Eof(); t.Next()) {
            if (!cajero.isEmpty() && t.FieldByName(QStringLiteral("Cajero")).AsString() != cajero)
                continue;
            const QString codigo = CodigoProducto(t.FieldByName(QStringLiteral("Codigo")).AsString());
            // Both sums are read before the row is written. When the code is new they come from
            // whatever row the cursor is on, which is why existe decides below whether they count.
            const bool existe = tmp.FindKey({codigo});
            const double cantidad = tmp.FieldByName(QStringLiteral("Cantidad")).AsFloat();
            const double neto = tmp.FieldByName(QStringLiteral("Neto")).AsFloat();
            EscribeFila(tmp, !existe, [&] {
                tmp.FieldByName(QStringLiteral("Codigo")) = codigo;
                // Overwritten by each line of the same code, so with no cashier chosen the row
                // keeps the cashier of the last line read.
                tmp.FieldByName(QStringLiteral("Cajero")) = t.FieldByName(QStringLiteral("Cajero")).AsString();
                tmp.FieldByName(QStringLiteral("Nombre")) =
                    codigo.isEmpty() ? QStringLiteral("Prod. sin codigo")
                                     : t.FieldByName(QStringLiteral("Descrip")).AsString();
                // Two lines of one code with Cantidad 2 and 1 and Total 3000 and 1500 end as one
                // row with 3 and 4500.
                tmp.FieldByName(QStringLiteral("Cantidad")) =
                    (existe ? cantidad : 0) + NumeroTexto(t.FieldByName(QStringLiteral("Cantidad")).AsString(), 3);
                tmp.FieldByName(QStringLiteral("Neto")) =
                    (existe ? neto : 0) + NumeroTexto(t.FieldByName(QStringLiteral("Total")).AsString(), 2);
            });
        }
    }
    tr.Confirma();
}

void ImprimeLineasDetalleConsumo(const QString& t, TTable& tmp, const QString& fecha, const QString& cajero)
{
    using namespace consumocaja_detail;
    ImprimeEncabezado(t);
    ImprimeFechaHora(t);
    ImprimeLinea(1, t, QString());
    ImprimeLinea(0, t, ModoImpresion(16));
    ImprimeLinea(0, t, NegritaOn);
    ImprimeLinea(1, t, QStringLiteral("** DETALLE DE CONSUMO **"));
    ImprimeLinea(0, t, NegritaOff);
    ImprimeLinea(1, t, QString());
    ImprimeLinea(0, t, ModoImpresion(8));
    ImprimeLinea(0, t, NegritaOff);
    ImprimeLinea(1, t, QStringLiteral("FECHA APERTURA: ") + fecha + GeneraEspacios(10) +
                           EscribeHoraLarga(QTime::currentTime()));
    ImprimeLinea(1, t, QString());
    if (const QString nombre = NombreVendedor(cajero); !nombre.isEmpty())
        ImprimeLinea(1, t, QStringLiteral("Cajero: ") + nombre);
    ImprimeLinea(1, t, QStringLiteral("Descrip.          Cant.   Consumo"));
    ImprimeLinea(1, t, QString(33, u'-'));
    qint64 total = 0;
    bool filas = false;
    tmp.SetIndexFieldNames(QStringLiteral("Codigo"));
    for (tmp.First(); !tmp.Eof(); tmp.Next()) {
        filas = true;
        // Decimals are dropped per row before adding, so the printed amounts add up to the printed
        // total: 1990.75 counts as 1990 in both.
        const qint64 neto = qint64(tmp.FieldByName(QStringLiteral("Neto")).AsFloat());
        // The test below looks at the running total, not at the row: amounts 0, 0, 500, 0 give two
        // blank lines and then two printed ones.
        total += neto;
        // Leading rows without amount (the comment lines under the empty code) leave a blank line.
        if (total <= 0) {
            ImprimeLinea(1, t, QString());
            continue;
        }
        ImprimeLinea(1, t, QStringLiteral(" ") + Derecha(tmp.FieldByName(QStringLiteral("Codigo")).AsString().left(6), 6) +
                               QStringLiteral(" ") +
                               tmp.FieldByName(QStringLiteral("Nombre")).AsString().leftJustified(15, u' ', true) +
                               QStringLiteral(" ") +
                               Derecha(TextoNumero(tmp.FieldByName(QStringLiteral("Cantidad")).AsFloat()), 4) +
                               QStringLiteral(" ") + Derecha(FormateaMiles(QString::number(neto)), 10));
    }
    // An empty table, as an invalid date leaves it, prints the heading and the cut with no total.
    if (filas) {
        ImprimeLinea(1, t, QString(33, u'-'));
        ImprimeLinea(1, t, QStringLiteral("* Total Consumo: ") + GeneraEspacios(8) + FormateaMiles(QString::number(total)));
        ImprimeLinea(1, t, QString());
        if (NumeroTexto(MontoIngresado, 2) > 0) {
            ImprimeLinea(0, t, ModoImpresion(5));
            ImprimeLinea(1, t, QStringLiteral("No incluye propina."));
            ImprimeLinea(0, t, ModoImpresion(8));
        }
    }
    ImprimeLinea(1, t, QString(33, u'='));
    for (int i = 0; i < 8; ++i)
        ImprimeLinea(1, t, QStringLiteral("  "));
    ImprimeLinea(1, t, CorteVale);
}

bool ImprimeDetalleConsumo()
{
    const QString fecha = FolioApertura.isEmpty() ? Parametro1 : FolioApertura;
    const QString cajero = Parametro12;
    // Codigo as wide as the order lines' codes, amounts as numbers.
    TablaTrabajo tmp(QStringLiteral("Codigo    :C:60:0:Cajero    :C:15:0:Nombre    :C:120:0:"
                                    "Cantidad  :F:00:0:Neto      :F:00:0:"),
                     QStringLiteral("Codigo"));
    LlenaDetalleConsumo(tmp.tabla, fecha, cajero);
    // The table is filled before printing starts, and the lambda borrows it by reference, so tmp
    // has to outlive this call.
    return ImprimeEnPuerto(ImpValPto,
                           [&](const QString& t) { ImprimeLineasDetalleConsumo(t, tmp.tabla, fecha, cajero); });
}

// Without a valid working date pagado stays 0, but the open lines are still added, since they are
// not filtered by date. avance gets the same object each time, so a caller that wants to keep a
// step has to copy it.
TotalesConsumo CalculaTotalesConsumo(const std::function<void(const TotalesConsumo&)>& avance)
{
    TotalesConsumo r;
    const QDate hoy = FechaTrabajo();
    if (hoy.isValid()) {
        // Only the working date's closes, through the date index.
        CursorPropio c(PathDatos, QStringLiteral("CierCmd"), QStringLiteral("Fecha"));
        c.tabla.SetRange({hoy});
        for (c.tabla.First(); !c.tabla.Eof(); c.tabla.Next()) {
            r.pagado += EnteroTexto(c.tabla.FieldByName(QStringLiteral("Total")).AsString());
            // Calling an empty std::function throws, and the default argument is empty.
            if (avance)
                avance(r);
        }
    }
    // Comanda holds only the open order lines.
    CursorPropio m(PathDatos, QStringLiteral("Comanda"), QString());
    for (m.tabla.First(); !m.tabla.Eof(); m.tabla.Next()) {
        r.enMesas += EnteroTexto(m.tabla.FieldByName(QStringLiteral("Total")).AsString());
        if (avance)
            avance(r);
    }
    return r;
}
