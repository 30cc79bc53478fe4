// The waiter and seller reports of bench_informes: a month's sales and
// commission per waiter ("Comisiones") and a month's commission per seller by
// the articles of his documents, each beside the plain SQL that reads the same
// rows through the same indexes and writes the same rows to a work table.
//
// The history adds to bench_informes' restaurant what these reports read:
// twelve waiters on the staff sharing its closed orders, 60 sales documents a
// day (receipts and invoices of the twelve sellers, three lines each) and the
// stock articles those lines sell, each with its commission.
#include "informes_garzones.h"

#include "core/globales.h"
#include "core/texto.h"
#include "historia_ventas.h"
#include "platform/database.h"
#include "platform/table.h"
#include "reports/informesvendedores.h"
#include "reports/tfpreparafile.h"

#include <QDate>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>

namespace {

// Chooses the SQL dialect, PostgreSQL when true and SQLite when false. GeneraHistoria and Registra
// both set it, and every query text below depends on it.
bool gServidorGarzones = false;
// Must be the first day of a month: the queries find the last day by adding daysInMonth() - 1, so
// 1 April plus 29 gives 30 April.
QDate gMesGarzones;
QDate gDesdeAnoGarzones, gHastaAnoGarzones;   // the last year, for one waiter's products

// Takes an index from zero and gives a code from one, in two digits: 0 is "G01" and 11 is "G12".
QString CodigoGarzon(int i) { return QStringLiteral("G%1").arg(i + 1, 2, 10, QLatin1Char('0')); }

// Wraps a column so that it compares without regard to case. An engine uses an index only when the
// expression or collation matches it, so a bare column could turn an index search into a full
// scan.
QString PlegadoGarzones(const QString& campo)
{
    return gServidorGarzones ? QStringLiteral("lower(%1)").arg(campo) : campo + QStringLiteral(" COLLATE NOCASE");
}
// The value's side of the same comparison. lower() must be applied to both sides, while in SQLite
// the collation set on the column already governs the whole comparison.
QString MarcaGarzones() { return gServidorGarzones ? QStringLiteral("lower(?)") : QStringLiteral("?"); }

// Owns the baseline's work table in the temporary folder, from creation to removal. The table name
// is fixed, so only one of these may exist at a time.
class TablaPlanaGarzones {
public:
    explicit TablaPlanaGarzones(const QString& columnas) : base_(CarpetaDatos::De(PathTemporal))
    {
        // Clears a table left by a run that stopped before its destructor; otherwise the CREATE
        // below would fail.
        base_.Ejecuta(QStringLiteral("DROP TABLE IF EXISTS bench_plana_garzones"));
        base_.Ejecuta(QStringLiteral("CREATE TABLE bench_plana_garzones (%1)").arg(columnas));
    }
    ~TablaPlanaGarzones() { base_.Ejecuta(QStringLiteral("DROP TABLE IF EXISTS bench_plana_garzones")); }
    CarpetaDatos& base_;
};

void Comisiones_Tarvion(benchmark::State& state)
{
    // The month is passed as plain numbers in text, without a leading zero, and must be set before
    // the report object is built.
    Parametro10 = QString::number(gMesGarzones.year());
    Parametro22 = QString::number(gMesGarzones.month());
    for (auto _ : state) {
        TFPreparaFile p(nullptr);
        // The order matters: the work table is created first and filled by the second call, and
        // only then are its records counted.
        p.CreaComisVdor();
        p.TraspComisVdor();
        benchmark::DoNotOptimize(p.Temporal()->RecordCount());
    }
}

void Comisiones_Sql(benchmark::State& state)
{
    CarpetaDatos& datos = CarpetaDatos::De(PathDatos);
    // Cliente and Total are stored as text, as in "3" and "36000", so they must be cast before
    // they can be added up.
    const QString entero = gServidorGarzones ? QStringLiteral("CAST(Cliente AS bigint)") : QStringLiteral("CAST(Cliente AS INTEGER)");
    const QString total = gServidorGarzones ? QStringLiteral("CAST(Total AS bigint)") : QStringLiteral("CAST(Total AS INTEGER)");
    // Cuts the decimals of each tip before the sum, in both dialects; cutting the sum afterwards
    // could give a larger figure.
    const QString propina = gServidorGarzones ? QStringLiteral("trunc(Propina)") : QStringLiteral("CAST(Propina AS INTEGER)");
    const QDate fin = gMesGarzones.addDays(gMesGarzones.daysInMonth() - 1);
    for (auto _ : state) {
        // Declared first in the loop body so it is destroyed last: the queries and the transaction
        // that use the table are gone before it is dropped. Creating and dropping it are part of
        // the measured time.
        TablaPlanaGarzones plana(QStringLiteral("Codigo TEXT PRIMARY KEY, Nombre TEXT, Mesas INTEGER, Cliente INTEGER, "
                                                "Precio1 INTEGER, Porcen1 REAL, TotalCom INTEGER, Propina INTEGER"));
        // The dates are compared as ISO texts, whose alphabetical order is date order, with both
        // ends included. %5 appears twice and takes the two bound dates. The inner join leaves out
        // orders whose waiter is not in Vendedor.
        QSqlQuery q = datos.Ejecuta(
            QStringLiteral("SELECT c.Garzon, COUNT(*), SUM(%1), SUM(%2), SUM(%3), v.Nombre, v.Comision FROM CierCmd c "
                           "JOIN Vendedor v ON v.Codigo = c.Garzon WHERE %4 >= %5 AND %4 <= %5 GROUP BY c.Garzon, "
                           "v.Nombre, v.Comision ORDER BY c.Garzon")
                .arg(entero, total, propina, PlegadoGarzones(QStringLiteral("c.Fecha")), MarcaGarzones()),
            {gMesGarzones.toString(Qt::ISODate), fin.toString(Qt::ISODate)});
        // Opened after the read and before the inserts, so all rows share one commit instead of
        // paying for one each.
        TransaccionDatos t(PathTemporal);
        QSqlQuery ins(plana.base_.db());
        ins.prepare(QStringLiteral("INSERT INTO bench_plana_garzones VALUES (?,?,?,?,?,?,?,?)"));
        int n = 0;
        while (q.next()) {
            const double comision = NumeroTexto(q.value(6).toString(), 2);
            const qint64 ventas = q.value(3).toLongLong();
            // Bound in the work table's column order, which differs from the SELECT's: the name,
            // column 5 of the result, goes second. After each exec the binding starts again at the
            // first placeholder.
            ins.addBindValue(q.value(0).toString());
            ins.addBindValue(q.value(5).toString());
            ins.addBindValue(q.value(1).toLongLong());
            ins.addBindValue(q.value(2).toLongLong());
            ins.addBindValue(ventas);
            ins.addBindValue(comision);
            // The rate is a percentage applied to the waiter's summed sales: 36000 at 1.5 gives
            // 540. It is rounded once per waiter, not per order.
            ins.addBindValue(qint64(RedondeaEntero(double(ventas) * comision / 100)));
            ins.addBindValue(q.value(4).toLongLong());
            ins.exec();
            ++n;
        }
        t.Confirma();
        benchmark::DoNotOptimize(n);
    }
}

void ComisionVendedores_Tarvion(benchmark::State& state)
{
    // The first and last day of the month, in the program's short date format; the report reads
    // them as it is built.
    Parametro1 = EscribeFechaCorta(gMesGarzones);
    Parametro2 = EscribeFechaCorta(gMesGarzones.addDays(gMesGarzones.daysInMonth() - 1));
    Parametro4.clear();
    for (auto _ : state) {
        // Building the object is the whole measured job, since no method is called on it; passing
        // its address on keeps it from being dropped as unused.
        TFComVtasInvAcuVedor f;
        benchmark::DoNotOptimize(&f);
    }
}

void ComisionVendedores_Sql(benchmark::State& state)
{
    CarpetaDatos& datos = CarpetaDatos::De(PathDatos);
    const QDate fin = gMesGarzones.addDays(gMesGarzones.daysInMonth() - 1);
    const QString neto = gServidorGarzones ? QStringLiteral("trunc(d.Neto)") : QStringLiteral("CAST(d.Neto AS INTEGER)");
    for (auto _ : state) {
        TablaPlanaGarzones plana(QStringLiteral("Vendedor TEXT PRIMARY KEY, NombVdor TEXT, Comision INTEGER, Neto INTEGER"));
        struct Suma {
            qint64 neto = 0, comision = 0;
        };
        // Lives across the three document types, so a seller with both receipts and invoices still
        // ends with one row, as the primary key of the work table requires.
        std::map<QString, Suma> sumas;
        // Each type's documents of the month by the type and date index, each
        // document's commission added up over its lines by the primary key.
        for (const char* tipo : {"BOL", "CIG", "FAC"}) {
            // %6 yields three placeholders: type, first day, last day. A line of 5000 net at
            // commission 3 adds 150. Lines whose article is not in Inventario add nothing, and a
            // NULL Estado would fail the <> test and drop the document, which is why the generator
            // writes an empty text.
            QSqlQuery q = datos.Ejecuta(
                QStringLiteral("SELECT f.Vendedor, f.Neto, (SELECT SUM(i.Comision / 100 * %1) FROM DetFact d JOIN "
                               "Inventario i ON %2 = %3 WHERE d.TipoDoc = f.TipoDoc AND d.Rut = f.Rut AND "
                               "d.CodAux = f.CodAux AND d.Numero = f.Numero) FROM Facturas f WHERE %4 = %6 AND %5 >= %6 "
                               "AND %5 <= %6 AND f.ClienProve = 'CLI' AND f.Estado <> 'A'")
                    .arg(neto, PlegadoGarzones(QStringLiteral("i.Codigo")), PlegadoGarzones(QStringLiteral("d.Codigo")),
                         PlegadoGarzones(QStringLiteral("f.TipoDoc")), PlegadoGarzones(QStringLiteral("f.FechaEmi")),
                         MarcaGarzones()),
                {QString::fromLatin1(tipo), gMesGarzones.toString(Qt::ISODate), fin.toString(Qt::ISODate)});
            while (q.next()) {
                Suma& s = sumas[q.value(0).toString()];
                // Decimals are cut document by document, before adding, so the order of the two
                // steps affects the total.
                s.neto += qint64(q.value(1).toDouble());
                // Also made whole per document. One without matching lines yields NULL, which
                // reads as 0 and adds nothing.
                s.comision += EnteroTexto(TextoNumero(q.value(2).toDouble()));
            }
        }
        TransaccionDatos t(PathTemporal);
        // Prepared once and run for each seller, so the statement is parsed a single time.
        QSqlQuery nombre(datos.db());
        nombre.prepare(QStringLiteral("SELECT Nombre FROM Vendedor WHERE Codigo = ?"));
        QSqlQuery ins(plana.base_.db());
        ins.prepare(QStringLiteral("INSERT INTO bench_plana_garzones VALUES (?,?,?,?)"));
        for (const auto& [vendedor, s] : sumas) {
            nombre.addBindValue(vendedor);
            nombre.exec();
            ins.addBindValue(vendedor);
            // A seller missing from Vendedor keeps his row, with a null name.
            ins.addBindValue(nombre.next() ? nombre.value(0).toString() : QString());
            ins.addBindValue(s.comision);
            ins.addBindValue(s.neto);
            ins.exec();
        }
        t.Confirma();
        benchmark::DoNotOptimize(sumas.size());
    }
}

// ---- one waiter's products over a year ----------------------------------------------

// The waiter of the products' report: a twelfth of the orders.
QString GarzonDelAno() { return CodigoGarzon(4); }

void VentasGarzon_Tarvion(benchmark::State& state)
{
    // This report takes its mode, period and waiter from globals, so all of them are set before
    // the loop builds the first object.
    ModoLlamada = QStringLiteral("VentasGarzon");
    Parametro1 = EscribeFechaCorta(gDesdeAnoGarzones);
    Parametro2 = EscribeFechaCorta(gHastaAnoGarzones);
    Parametro4 = GarzonDelAno();
    Parametro5.clear();
    double cantidad = 0;
    for (auto _ : state) {
        TFPreparaFile p(nullptr);
        p.CreaVtaGarzon();
        p.CargaDetalleGarzon();
        // Adding up the quantities only serves the counter shown beside the time, so the clock
        // stops while the table is walked.
        state.PauseTiming();
        cantidad = 0;
        TTable& t = *p.Temporal();
        for (t.First(); !t.Eof(); t.Next())
            cantidad += t.FieldByName(QStringLiteral("Cantidad")).AsFloat();
        state.ResumeTiming();
    }
    // The baseline reports the same counter, so the two figures can be compared to see that both
    // did the same work.
    state.counters["cantidad"] = cantidad;
}

// The waiter's orders of the year through the waiter and date index, joined to
// their lines through the folio index, summed per code by the engine (the
// same totals as per folio and code, without sorting every line); codes cut
// and summed, one row each.
void VentasGarzon_Sql(benchmark::State& state)
{
    CarpetaDatos& datos = CarpetaDatos::De(PathDatos);
    // A pattern filled in twice below, for quantity and for total. Both are cut to whole numbers
    // line by line; on the server the value passes through numeric, which accepts text with
    // decimals where a direct cast to an integer would raise an error.
    const QString entero = gServidorGarzones ? QStringLiteral("trunc(CAST(%1 AS numeric))") : QStringLiteral("CAST(%1 AS INTEGER)");
    double cantidad = 0;
    for (auto _ : state) {
        TablaPlanaGarzones plana(QStringLiteral("Garzon TEXT, CodArt TEXT, Codigo TEXT, Nombre TEXT, Cantidad REAL, "
                                                "TPVenta REAL, Total REAL, IndiceOr REAL, PRIMARY KEY (Garzon, CodArt)"));
        // Created before the rows go in, so each insert also pays for keeping this index up to
        // date.
        plana.base_.Ejecuta(QStringLiteral("CREATE INDEX bench_plana_garzones_ind ON bench_plana_garzones (IndiceOr)"));
        // %8 yields five placeholders: the waiter, then the period twice, once for the order's
        // date and once for the line's. A line dated outside the period is left out even when its
        // order is inside. MAX picks one description per code, since a code may carry several.
        QSqlQuery q = datos.Ejecuta(
            QStringLiteral("SELECT d.Codigo, MAX(d.Descrip), SUM(%1), SUM(%2) FROM CierCmd c JOIN DetCierCmd d ON %3 = %4 "
                           "WHERE %5 = %8 AND %6 >= %8 AND %6 <= %8 AND %7 >= %8 AND %7 <= %8 "
                           "GROUP BY d.Codigo")
                .arg(entero.arg(QStringLiteral("d.Cantidad")), entero.arg(QStringLiteral("d.Total")),
                     PlegadoGarzones(QStringLiteral("d.FolioCierre")), PlegadoGarzones(QStringLiteral("c.FolioCierre")),
                     PlegadoGarzones(QStringLiteral("c.Garzon")), PlegadoGarzones(QStringLiteral("c.Fecha")),
                     PlegadoGarzones(QStringLiteral("d.Fecha")), MarcaGarzones()),
            {GarzonDelAno(), gDesdeAnoGarzones.toString(Qt::ISODate), gHastaAnoGarzones.toString(Qt::ISODate),
             gDesdeAnoGarzones.toString(Qt::ISODate), gHastaAnoGarzones.toString(Qt::ISODate)});
        struct Producto {
            QString nombre;
            double cantidad = 0, total = 0;
        };
        std::map<QString, Producto> productos;
        while (q.next()) {
            QString codigo = q.value(0).toString();
            // Keeps what stands before the mark: "15C/2" and "15**c/2" both become "15". The
            // search is case sensitive, so the first mark does not match inside the second.
            for (const QLatin1String corte : {QLatin1String("C/"), QLatin1String("**c/")}) {
                const qsizetype k = codigo.indexOf(corte);
                if (k >= 0)
                    codigo = codigo.left(k);
            }
            // Codes that become equal after the cut share one entry: amounts add up, and the name
            // is that of the last row read. Without this merge the primary key would refuse the
            // second row.
            Producto& p = productos[codigo];
            p.nombre = q.value(1).toString();
            p.cantidad += q.value(2).toDouble();
            p.total += q.value(3).toDouble();
        }
        TransaccionDatos t(PathTemporal);
        QSqlQuery ins(plana.base_.db());
        ins.prepare(QStringLiteral("INSERT INTO bench_plana_garzones VALUES (?,?,?,?,?,?,?,?)"));
        cantidad = 0;
        for (const auto& [codigo, p] : productos) {
            // The code fills both CodArt and Codigo, and the total both TPVenta and Total.
            // Subtracting the quantity from 1e9 makes an ascending index list the best sellers
            // first: 40 units give 999999960, ahead of 7 units with 999999993.
            for (const QVariant& v : QVariantList{GarzonDelAno(), codigo, codigo, p.nombre, p.cantidad, p.total, p.total,
                                                  1e9 - p.cantidad})
                ins.addBindValue(v);
            ins.exec();
            cantidad += p.cantidad;
        }
        t.Confirma();
    }
    state.counters["cantidad"] = cantidad;
}

}  // namespace

namespace informes_garzones {

void GeneraHistoria(const QString& datos, int anos, bool servidor)
{
    // Set before the early return, because the UPDATE below chooses its dialect by it.
    gServidorGarzones = servidor;
    CarpetaDatos& base = CarpetaDatos::De(datos);
    // Made once: its waiters are the mark (other reports' histories may have
    // documents of their own).
    if (historia_ventas::HistoriaHecha(base, QStringLiteral("SELECT COUNT(*) FROM Vendedor WHERE Codigo = 'G01'")))
        return;
    std::fprintf(stderr, "Generando %d anos de documentos de venta en %s ...\n", anos, qPrintable(datos));
    TransaccionDatos t(datos);
    using historia_ventas::InsercionPorLotes;
    {
        // The enclosing block ends the life of both inserters, and their destructors write the
        // rows still pending; that is why no Vacia call is needed for them.
        InsercionPorLotes ven(base, QStringLiteral("Vendedor"),
                              {QStringLiteral("Codigo"), QStringLiteral("Nombre"), QStringLiteral("Comision"),
                               QStringLiteral("TipoEmpldo")});
        // Rates run from "0,50" to "5,50" and then repeat, so two waiters share each one.
        for (int g = 0; g < 12; ++g)
            ven.Agrega({CodigoGarzon(g), QStringLiteral("GARZON %1").arg(g + 1), QStringLiteral("%1,50").arg(g % 6),
                        QStringLiteral("G")});
        InsercionPorLotes inv(base, QStringLiteral("Inventario"),
                              {QStringLiteral("Codigo"), QStringLiteral("Nombre"), QStringLiteral("Comision")});
        // Codes COM000 to COM049 with commissions from 0 to 10; the document lines below take
        // their codes from this same range.
        for (int a = 0; a < 50; ++a)
            inv.Agrega({QStringLiteral("COM%1").arg(a, 3, 10, QLatin1Char('0')), QStringLiteral("ARTICULO %1").arg(a),
                        double(a % 11)});
    }
    // The closed orders shared among the twelve waiters.
    base.Ejecuta(gServidorGarzones
                     ? QStringLiteral("UPDATE CierCmd SET Garzon = 'G' || lpad(CAST(1 + abs(hashtext(FolioCierre)) % 12 AS "
                                      "text), 2, '0'), Propina = 500")
                     : QStringLiteral("UPDATE CierCmd SET Garzon = printf('G%02d', 1 + rowid % 12), Propina = 500"));
    // Each row passed to Agrega must follow this column order, since values are bound by position.
    InsercionPorLotes fac(base, QStringLiteral("Facturas"),
                          {QStringLiteral("TipoDoc"), QStringLiteral("Rut"), QStringLiteral("CodAux"),
                           QStringLiteral("Numero"), QStringLiteral("ClienProve"), QStringLiteral("FechaEmi"),
                           QStringLiteral("Vendedor"), QStringLiteral("Neto"), QStringLiteral("Total"),
                           QStringLiteral("Estado"), QStringLiteral("Ano"), QStringLiteral("Mes")});
    InsercionPorLotes det(base, QStringLiteral("DetFact"),
                          {QStringLiteral("TipoDoc"), QStringLiteral("Rut"), QStringLiteral("CodAux"),
                           QStringLiteral("Numero"), QStringLiteral("Secuencia"), QStringLiteral("FechaEmi"),
                           QStringLiteral("Codigo"), QStringLiteral("Neto"), QStringLiteral("Cantidad")});
    const QDate hoy = QDate::currentDate();
    // Receipts and invoices count separately. The type is stored with each document, so both may
    // use the same number.
    qint64 boleta = 1, factura = 1;
    // Stops at yesterday: today gets no documents from here.
    for (QDate d = hoy.addYears(-anos); d < hoy; d = d.addDays(1)) {
        const QString fecha = d.toString(Qt::ISODate);
        for (int k = 0; k < 60; ++k) {
            // One in three is an invoice: 20 invoices and 40 receipts a day.
            const bool esFactura = k % 3 == 0;
            const QString tipo = esFactura ? QStringLiteral("FAC") : QStringLiteral("BOL");
            // Receipts carry no customer: empty texts, never NULL.
            const QString rut = esFactura ? QString::number(10000000 + k % 200) : QStringLiteral("");
            const QString codAux = esFactura ? QStringLiteral("0") : QStringLiteral("");
            // Numbers of their own series, apart from other histories' documents.
            const QString numero = QStringLiteral("9") + QString::number(esFactura ? factura++ : boleta++).rightJustified(7, QLatin1Char('0'));
            // The type and the seller both follow from k, so a seller has one type only: G01, G04,
            // G07 and G10 get five invoices a day each, the other eight five receipts each.
            fac.Agrega({tipo, rut, codAux, numero, QStringLiteral("CLI"), fecha, CodigoGarzon(k % 12), 15000.0, 17850.0,
                        QStringLiteral(""), QString::number(d.year()), QString::number(d.month())});
            // Three lines of 5000 make the document's net of 15000. The article code wraps at 50:
            // for k = 16 the lines sell COM049, COM000 and COM001.
            for (int l = 1; l <= 3; ++l)
                det.Agrega({tipo, rut, codAux, numero, l, fecha,
                            QStringLiteral("COM%1").arg((k * 3 + l) % 50, 3, 10, QLatin1Char('0')), 5000.0, 1.0});
        }
    }
    // Written out before the commit, or the last incomplete batches would fall outside the
    // transaction.
    fac.Vacia();
    det.Vacia();
    t.Confirma();
}

// Only stores the settings and records the benchmarks, which read these globals when they run. mes
// must be the first day of a month that the history covers.
void Registra(bool servidor, const QDate& mes)
{
    gServidorGarzones = servidor;
    gMesGarzones = mes;
    gHastaAnoGarzones = QDate::currentDate().addDays(-1);
    // From 365 days ago to yesterday, both included, makes exactly 365 days.
    gDesdeAnoGarzones = QDate::currentDate().addDays(-365);
    benchmark::RegisterBenchmark("ComisionesMes/Tarvion", Comisiones_Tarvion)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ComisionesMes/Sql", Comisiones_Sql)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ComisionVendedoresMes/Tarvion", ComisionVendedores_Tarvion)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ComisionVendedoresMes/Sql", ComisionVendedores_Sql)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("VentasGarzonAno/Tarvion", VentasGarzon_Tarvion)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("VentasGarzonAno/Sql", VentasGarzon_Sql)->Unit(benchmark::kMillisecond);
}

}  // namespace informes_garzones
