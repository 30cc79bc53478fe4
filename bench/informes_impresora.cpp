/*
 * Times two printed reports, the sales book of a month and the month's sales per waiter, against
 * plain SQL that writes similar lines. Both sides send their output to files in PathTemporal, so
 * formatting and writing are measured along with the reading. GeneraDocumentos fills Facturas and
 * Proveedor once; the closed orders for the waiter report must already be in the folder. Registra
 * stores the month and the SQL dialect, which the benchmarks read when they run later.
 */
#include "informes_impresora.h"

#include "core/globales.h"
#include "core/texto.h"
#include "historia_ventas.h"
#include "platform/database.h"
#include "reports/librosimpresora.h"
#include "reports/valesventas.h"

#include <QFile>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>

namespace informes_impresora {

namespace {

// First day of the month to report; FinMes relies on that.
QDate gMesLibros;
bool gServidorLibros = false;

// Compares without regard to case: through the collation on SQLite, where the bound value needs
// nothing, and through lower() on PostgreSQL, where MarcaLibros must lower the value too.
QString PlegadoLibros(const QString& campo)
{
    return gServidorLibros ? QStringLiteral("lower(%1)").arg(campo) : campo + QStringLiteral(" COLLATE NOCASE");
}
QString MarcaLibros() { return gServidorLibros ? QStringLiteral("lower(?)") : QStringLiteral("?"); }

// One month on and one day back: 1 February 2024 goes to 1 March and gives 29 February. Starting
// from the 15th it would end on the 14th of the next month.
QDate FinMes() { return gMesLibros.addMonths(1).addDays(-1); }

void LibroVentas_Tarvion(benchmark::State& state)
{
    ModoLlamada = QStringLiteral("LibroVentas");
    Parametro1 = EscribeFechaCorta(gMesLibros);
    Parametro2 = EscribeFechaCorta(FinMes());
    // A file takes the place of the printer's destination, so the time holds no waiting for a
    // device.
    ImpFacPto = PathTemporal + QStringLiteral("/libro.prn");
    for (auto _ : state)
        benchmark::DoNotOptimize(ImprimeLibro(QStringLiteral("V"), QStringLiteral("1"), QStringLiteral("1")));
}

// The same documents read type by type on the type-and-date index, the
// customer's name looked up for each, the lines written to a file.
void LibroVentas_Sql(benchmark::State& state)
{
    CarpetaDatos& datos = CarpetaDatos::De(PathDatos);
    const QString desde = gMesLibros.toString(Qt::ISODate), hasta = FinMes().toString(Qt::ISODate);
    // The customer's digit and name come from subqueries with LIMIT 1, not from a join: a code
    // with several CodAux rows would repeat the document, and one without a customer would lose
    // it. Here the document stays, with both fields empty. The text is built once, outside the
    // timed loop.
    const QString sql =
        QStringLiteral("SELECT f.Numero, f.FechaEmi, f.Rut, f.Estado, f.Exento, f.Ila, f.Neto, f.Iva, f.Total, "
                       "(SELECT c.Digito FROM Clientes c WHERE c.Codigo = f.Rut ORDER BY c.CodAux LIMIT 1), "
                       "(SELECT c.Nombre FROM Clientes c WHERE c.Codigo = f.Rut ORDER BY c.CodAux LIMIT 1) "
                       "FROM Facturas f WHERE %1 = %3 AND %2 >= %3 AND %2 <= %3 AND f.ClienProve = ? "
                       "ORDER BY f.Numero, f.FechaEmi")
            .arg(PlegadoLibros(QStringLiteral("f.TipoDoc")), PlegadoLibros(QStringLiteral("f.FechaEmi")), MarcaLibros());
    for (auto _ : state) {
        // Opened anew and truncated in each pass, so the file doesn't grow with the number of
        // iterations. It closes at the end of the pass, which puts the last flush inside the
        // measured time.
        QFile salida(PathTemporal + QStringLiteral("/libro-sql.prn"));
        salida.open(QIODevice::WriteOnly | QIODevice::Truncate);
        qint64 total = 0;
        for (const char* tipo : {"BOL", "FAC", "NCR", "NDE"}) {
            // The values follow the markers in the text: type, first day, last day, then CLI,
            // which keeps purchases out even though they also use the type FAC.
            QSqlQuery q = datos.Ejecuta(sql, {QLatin1String(tipo), desde, hasta, QStringLiteral("CLI")});
            while (q.next()) {
                // arg() applies to the last literal alone, not to the whole sum, so a % in a
                // customer's name can't be taken for a placeholder. Amounts lose their decimals
                // and are right-aligned to fixed widths.
                const QString linea = q.value(0).toString().leftJustified(10) + q.value(1).toString() +
                                      QLatin1Char(' ') + q.value(2).toString() + QLatin1Char('-') +
                                      q.value(9).toString() + QLatin1Char(' ') + q.value(10).toString().left(18) +
                                      QStringLiteral(" %1 %2 %3 %4 %5\r\n")
                                          .arg(qint64(q.value(4).toDouble()), 10)
                                          .arg(qint64(q.value(5).toDouble()), 8)
                                          .arg(qint64(q.value(6).toDouble()), 10)
                                          .arg(qint64(q.value(7).toDouble()), 8)
                                          .arg(qint64(q.value(8).toDouble()), 10);
                salida.write(linea.toLatin1());
                total += qint64(q.value(8).toDouble());
            }
        }
        benchmark::DoNotOptimize(total);
    }
}

void VentasGarzon_Tarvion(benchmark::State& state)
{
    Parametro1 = EscribeFechaCorta(gMesLibros);
    Parametro2 = EscribeFechaCorta(FinMes());
    ImpValPto = PathTemporal + QStringLiteral("/vale.prn");
    for (auto _ : state)
        benchmark::DoNotOptimize(ImprimeVentasGarzon());
}

// The month's closed orders summed per waiter by the engine, each waiter
// named from the riders or the staff, the lines written to a file.
void VentasGarzon_Sql(benchmark::State& state)
{
    CarpetaDatos& datos = CarpetaDatos::De(PathDatos);
    const QString entero = gServidorLibros ? QStringLiteral("CAST(Total AS bigint)") : QStringLiteral("CAST(Total AS INTEGER)");
    // One row per waiter code for the whole month; the names are left to the loop, which makes one
    // or two small queries for each row.
    const QString sql = QStringLiteral("SELECT Garzon, SUM(%1) FROM CierCmd WHERE %2 >= %3 AND %2 <= %3 GROUP BY Garzon "
                                       "ORDER BY Garzon")
                            .arg(entero, PlegadoLibros(QStringLiteral("FechaCie")), MarcaLibros());
    for (auto _ : state) {
        QFile salida(PathTemporal + QStringLiteral("/vale-sql.prn"));
        salida.open(QIODevice::WriteOnly | QIODevice::Truncate);
        QSqlQuery q = datos.Ejecuta(sql, {gMesLibros.toString(Qt::ISODate), FinMes().toString(Qt::ISODate)});
        qint64 suma = 0;
        while (q.next()) {
            QString nombre;
            // Garzones is asked first and wins when both tables hold the code. A code found in
            // neither prints with a blank name, and its sales still count in the total.
            for (const char* tabla : {"Garzones", "Vendedor"}) {
                QSqlQuery n = datos.Ejecuta(QStringLiteral("SELECT Nombre FROM %1 WHERE Codigo = ?").arg(QLatin1String(tabla)),
                                            {q.value(0)});
                if (n.next()) {
                    nombre = n.value(0).toString();
                    break;
                }
            }
            // Each line is 40 characters wide: 2 blanks, 27 of name and 11 of amount. left(27) is
            // needed because leftJustified pads but doesn't cut. The closing line matches it, with
            // 16 characters of label and 24 of amount.
            salida.write((QStringLiteral("  ") + nombre.left(27).leftJustified(27) +
                          QStringLiteral("%1\r\n").arg(q.value(1).toLongLong(), 11))
                             .toLatin1());
            suma += q.value(1).toLongLong();
        }
        salida.write(QStringLiteral("Total Ventas -->%1\r\n").arg(suma, 24).toLatin1());
        benchmark::DoNotOptimize(suma);
    }
}

}  // namespace

void GeneraDocumentos(const QString& datos, int anos)
{
    CarpetaDatos& base = CarpetaDatos::De(datos);
    // Customer documents already present mean the folder is filled; a second pass would start the
    // numbers at 1 again and repeat them.
    if (historia_ventas::HistoriaHecha(base, QStringLiteral("SELECT COUNT(*) FROM Facturas WHERE ClienProve = 'CLI'")))
        return;
    std::fprintf(stderr, "Generando %d anos de documentos en %s ...\n", anos, qPrintable(datos));
    TransaccionDatos t(datos);
    using historia_ventas::InsercionPorLotes;
    InsercionPorLotes doc(base, QStringLiteral("Facturas"),
                          {QStringLiteral("TipoDoc"), QStringLiteral("Rut"), QStringLiteral("CodAux"),
                           QStringLiteral("Numero"), QStringLiteral("ClienProve"), QStringLiteral("FechaEmi"),
                           QStringLiteral("Ano"), QStringLiteral("Mes"), QStringLiteral("Exento"), QStringLiteral("Ila"),
                           QStringLiteral("Neto"), QStringLiteral("Iva"), QStringLiteral("Total"), QStringLiteral("Estado")});
    InsercionPorLotes prov(base, QStringLiteral("Proveedor"),
                           {QStringLiteral("Codigo"), QStringLiteral("CodAux"), QStringLiteral("Digito"), QStringLiteral("Nombre")});
    for (int r = 0; r < 50; ++r)
        prov.Agrega({QString::number(70000000 + r), QStringLiteral("0"), QStringLiteral("1"),
                     QStringLiteral("PROVEEDOR %1").arg(r)});
    const QDate hoy = QDate::currentDate();
    qint64 boleta = 1, factura = 1, nota = 1, compra = 1;
    // Pads to eight digits because Numero is text: with zeros, 00000009 sorts before 00000010,
    // while 9 would sort after 10.
    const auto numero = [](qint64 n) { return QString::number(n).rightJustified(8, QLatin1Char('0')); };
    for (QDate d = hoy.addYears(-anos); d < hoy; d = d.addDays(1)) {
        const QString fecha = d.toString(Qt::ISODate), ano = QString::number(d.year()), mes = QString::number(d.month());
        const auto agrega = [&](const char* tipo, const QString& rut, const QString& num, const char* clase, double neto,
                                const char* estado) {
            // The tax is cut to a whole amount, so the total is whole too: 30252 gives 5747 and
            // 35999, and 84034 gives 15966 and 100000.
            const double iva = std::floor(neto * 0.19);
            doc.Agrega({QLatin1String(tipo), rut, QStringLiteral("0"), num, QLatin1String(clase), fecha, ano, mes, 0.0,
                        0.0, neto, iva, neto + iva, QLatin1String(estado)});
        };
        // 40 receipts, 4 invoices, now and then a credit or debit note; 3 purchases.
        for (int b = 0; b < 40; ++b, ++boleta)
            agrega("BOL", QStringLiteral(""), numero(boleta), "CLI", 30252, boleta % 97 == 0 ? "A" : "");
        // The invoices go round 200 customer codes, 10000000 to 10000199, while the counter runs
        // on from day to day.
        for (int f = 0; f < 4; ++f, ++factura)
            agrega("FAC", QString::number(10000000 + factura % 200), numero(factura), "CLI", 84034, "");
        // Credit notes fall on days 5, 10, 15 and so on, debit notes on 10, 20 and 30. They share
        // one counter, so on the 10th the debit note takes the number after the credit note's.
        if (d.day() % 5 == 0) {
            agrega("NCR", QString::number(10000000 + nota % 200), numero(nota), "CLI", 8403, "");
            ++nota;
        }
        if (d.day() % 10 == 0) {
            agrega("NDE", QString::number(10000000 + nota % 200), numero(nota), "CLI", 4201, "");
            ++nota;
        }
        // compra % 50 stays within the 50 suppliers written above. Purchase numbers repeat those
        // of the invoices under the same type; the supplier's Rut and the class PRO tell them
        // apart.
        for (int c = 0; c < 3; ++c, ++compra)
            agrega("FAC", QString::number(70000000 + compra % 50), numero(compra), "PRO", 250000, "");
    }
    // Both batches are emptied before Confirma, so their last rows belong to the same transaction.
    doc.Vacia();
    prov.Vacia();
    t.Confirma();
}

// mes must be the first day of a month. Each report gets a Tarvion and a Sql entry in the same
// unit, so the two times can be read side by side.
void Registra(const QDate& mes, bool enServidor)
{
    gMesLibros = mes;
    gServidorLibros = enServidor;
    benchmark::RegisterBenchmark("LibroVentasMes/Tarvion", LibroVentas_Tarvion)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("LibroVentasMes/Sql", LibroVentas_Sql)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("VentasGarzonMes/Tarvion", VentasGarzon_Tarvion)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("VentasGarzonMes/Sql", VentasGarzon_Sql)->Unit(benchmark::kMillisecond);
}

}  // namespace informes_impresora
