/*
 * Times four sales and purchase summaries as made by TFPreparaFile and, beside each, by direct SQL
 * that ends in a work table of its own. GeneraHistoriaVentasGrupos fixes the date ranges and fills
 * the data folder once; RegistraBenchVentasGrupos picks the SQL dialect and names the pairs. Both
 * must have run before the benchmark library starts measuring, because the benchmark functions
 * take no arguments and read ranges and dialect from file-level variables. The report side also
 * receives its range and options through the program's global Parametro variables, set before the
 * timed loop.
 */
#include "informes_ventas.h"

#include "core/datos.h"
#include "core/globales.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "historia_ventas.h"
#include "platform/database.h"
#include "reports/tfpreparafile.h"

#include <QDate>
#include <QHash>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// Chosen in RegistraBenchVentasGrupos and read each time a statement is built: true gives
// PostgreSQL's syntax, false SQLite's.
bool gServidorVentas = false;
// Inclusive ranges shared by both sides of a pair, so they summarize the same days. They stay null
// dates until GeneraHistoriaVentasGrupos runs.
QDate gDesdeAno, gHastaAno, gDesdeMes, gHastaMes;

// Has no common factor with the step 37 used for the sale lines, so any 200 consecutive lines
// touch each product once. Keep that if either number changes. Codes are padded to three digits,
// so their width holds up to 1000 products.
constexpr int kProductosBench = 200;
// Likewise shares no factor with the step 7 of the purchase lines: 150 consecutive documents reach
// each article once.
constexpr int kArticulosBench = 150;

QString CodigoProductoBench(int i) { return QStringLiteral("PRD%1").arg(i, 3, 10, QLatin1Char('0')); }
QString CodigoArticuloBench(int i) { return QStringLiteral("INV%1").arg(i, 3, 10, QLatin1Char('0')); }

// Makes a comparison ignore case. On SQLite the collation on the column governs the whole
// comparison; on PostgreSQL both sides must be lowered, so this is always paired with MarcaVentas
// for the value.
QString PlegadoVentas(const QString& campo)
{
    return gServidorVentas ? QStringLiteral("lower(%1)").arg(campo) : campo + QStringLiteral(" COLLATE NOCASE");
}
QString MarcaVentas() { return gServidorVentas ? QStringLiteral("lower(?)") : QStringLiteral("?"); }
// The generated counter sales write their amounts as text, so they are cast before being summed.
// PostgreSQL uses numeric here and in Real alike; only SQLite tells integer from real.
QString Entero(const QString& campo)
{
    return gServidorVentas ? QStringLiteral("CAST(%1 AS numeric)").arg(campo) : QStringLiteral("CAST(%1 AS INTEGER)").arg(campo);
}
QString Real(const QString& campo)
{
    return gServidorVentas ? QStringLiteral("CAST(%1 AS numeric)").arg(campo) : QStringLiteral("CAST(%1 AS REAL)").arg(campo);
}

// The plain SQL's work table in the temporary folder, as the reports have one.
class TablaPlanaVentas {
public:
    // Drops the table first because a run cut short may have left it behind. The name is fixed, so
    // only one of these objects can be alive at a time on the same temporary folder. The insert
    // query is tied to the same connection; call Prepara before the first Fila.
    explicit TablaPlanaVentas(const QString& columnas) : base_(CarpetaDatos::De(PathTemporal))
    {
        base_.Ejecuta(QStringLiteral("DROP TABLE IF EXISTS bench_ventas"));
        base_.Ejecuta(QStringLiteral("CREATE TABLE bench_ventas (%1)").arg(columnas));
        ins_ = QSqlQuery(base_.db());
    }
    // The benchmarks declare their transaction after this object, so it is destroyed first and the
    // drop happens outside it.
    ~TablaPlanaVentas() { base_.Ejecuta(QStringLiteral("DROP TABLE IF EXISTS bench_ventas")); }
    // Builds one marker per column, 3 giving "?,?,?", and prepares once for all the rows. The
    // count must equal the columns the table was created with.
    void Prepara(int columnas)
    {
        QStringList marcas;
        for (int i = 0; i < columnas; ++i)
            marcas << QStringLiteral("?");
        ins_.prepare(QStringLiteral("INSERT INTO bench_ventas VALUES (%1)").arg(marcas.join(QLatin1Char(','))));
    }
    // Values are bound by position, so they must come in the order of the table's columns.
    // Executing starts the positions again, which lets the next row reuse the statement.
    void Fila(const QVariantList& valores)
    {
        for (const QVariant& v : valores)
            ins_.addBindValue(v);
        ins_.exec();
    }
    // Public so that a benchmark can add an index to the table before filling it.
    CarpetaDatos& base_;
    QSqlQuery ins_;
};

// One table's lines of a range summed per code, as the plain SQL reads them.
QSqlQuery SumaPlana(CarpetaDatos& datos, const QString& tabla, const QDate& desde, const QDate& hasta,
                    const QString& grupo, const QString& condicion = {})
{
    // The grouping columns come first in the result, so the position of the sums depends on how
    // many there are: "Codigo" puts quantity and total at 1 and 2, "Fecha, Codigo, Descrip" at 3
    // and 4. The marker appears twice, for the two dates bound in order, and both ends are
    // included. condicion must bring its own leading AND and no markers of its own.
    return datos.Ejecuta(QStringLiteral("SELECT %1, SUM(%2), SUM(%3) FROM %4 WHERE %5 >= %6 AND %5 <= %6 %7 GROUP BY %1")
                             .arg(grupo, Real(QStringLiteral("Cantidad")), Entero(QStringLiteral("Total")), tabla,
                                  PlegadoVentas(QStringLiteral("Fecha")), MarcaVentas(), condicion),
                         {desde.toString(Qt::ISODate), hasta.toString(Qt::ISODate)});
}

// Closed-sale lines are spread over these three tables, so a code's sums from each one have to be
// added together by the caller.
const QStringList kTablasBench{QStringLiteral("DetCierCmd"), QStringLiteral("DetCierCmdVtaD"),
                               QStringLiteral("DetCierCmdDlvry")};

// The report object is created inside the loop, so its construction and destruction are timed
// along with the work. The table must be created before the first LlenaTabla, and the three calls
// accumulate into the one result that is counted.
void VentasRubro_Tarvion(benchmark::State& state)
{
    ModoLlamada = Parametro10 = QStringLiteral("VentasRubro");
    Parametro1 = EscribeFechaCorta(gDesdeAno);
    Parametro2 = EscribeFechaCorta(gHastaAno);
    for (auto _ : state) {
        TFPreparaFile p(nullptr);
        p.CreaTblRubro();
        for (const QString& t : kTablasBench)
            p.LlenaTabla(t);
        benchmark::DoNotOptimize(p.Temporal()->RecordCount());
    }
}

// Sums per code in the engine, then regroups by category in memory: a first query maps each
// product to its category, and the sums of the three tables are added under it.
void VentasRubro_Sql(benchmark::State& state)
{
    CarpetaDatos& datos = CarpetaDatos::De(PathDatos);
    for (auto _ : state) {
        QHash<QString, QString> rubroDe;
        QSqlQuery p = datos.Ejecuta(QStringLiteral("SELECT Codigo, Rubro FROM ICompuesto"));
        while (p.next())
            rubroDe.insert(p.value(0).toString(), p.value(1).toString());
        QHash<QString, std::pair<double, qint64>> grupos;
        for (const QString& t : kTablasBench) {
            QSqlQuery q = SumaPlana(datos, t, gDesdeAno, gHastaAno, QStringLiteral("Codigo"));
            while (q.next()) {
                // A code may carry a note after "C/", and the engine groups each spelling apart.
                // Cutting there joins them again: "PRD007C/sin sal" adds to PRD007.
                QString c = q.value(0).toString();
                const qsizetype k = c.indexOf(QLatin1String("C/"));
                if (k >= 0)
                    c = c.left(k);
                const auto it = rubroDe.constFind(c);
                // A code without a product has no category, so its sales are left out of the
                // result.
                if (it == rubroDe.constEnd())
                    continue;
                auto& g = grupos[*it];
                g.first += q.value(1).toDouble();
                g.second += q.value(2).toLongLong();
            }
        }
        TablaPlanaVentas plana(QStringLiteral("Codigo TEXT PRIMARY KEY, Nombre TEXT, Cantidad REAL, Total INTEGER"));
        plana.Prepara(4);
        // One transaction covers all the inserts, so the rows are not committed one by one.
        TransaccionDatos tr(PathTemporal);
        for (auto it = grupos.cbegin(); it != grupos.cend(); ++it) {
            // One lookup per category, not per product. When the category has no row the name is
            // left null and its sums are still written.
            QSqlQuery n = datos.Ejecuta(QStringLiteral("SELECT Nombre FROM Rubros WHERE %1 = %2")
                                            .arg(PlegadoVentas(QStringLiteral("Codigo")), MarcaVentas()),
                                        {it.key()});
            plana.Fila({it.key(), n.next() ? n.value(0).toString() : QString(), it->first, it->second});
        }
        tr.Confirma();
        benchmark::DoNotOptimize(grupos.size());
    }
}

void ArtMasVendCnt_Tarvion(benchmark::State& state)
{
    ModoLlamada = QStringLiteral("ArtMasVendCnt");
    Parametro1 = EscribeFechaCorta(gDesdeAno);
    Parametro2 = EscribeFechaCorta(gHastaAno);
    Parametro3 = QStringLiteral("Cnt");
    // These globals outlive each benchmark, so they are emptied here lest a value set earlier in
    // the process reach this report.
    Parametro12.clear();
    Parametro18.clear();
    for (auto _ : state) {
        TFPreparaFile p(nullptr);
        p.CreaArtMasVendidos(true);
        p.SeleArtMasVendidos(true);
        benchmark::DoNotOptimize(p.Temporal()->RecordCount());
    }
}

// Adds the three tables' sums per product, takes recipe costs from a single grouped query and
// writes one row per product with its ordering value.
void ArtMasVendCnt_Sql(benchmark::State& state)
{
    CarpetaDatos& datos = CarpetaDatos::De(PathDatos);
    for (auto _ : state) {
        struct Suma {
            QString nombre;
            double cantidad = 0;
            qint64 total = 0;
        };
        QHash<QString, Suma> productos;
        for (const QString& t : kTablasBench) {
            // The condition drops lines of zero or negative quantity before they are summed, so a
            // line of -1 does not reduce the product's sales. Two grouping columns put the sums at
            // 2 and 3.
            QSqlQuery q = SumaPlana(datos, t, gDesdeAno, gHastaAno, QStringLiteral("Codigo, Descrip"),
                                    QStringLiteral("AND %1 > 0").arg(Real(QStringLiteral("Cantidad"))));
            while (q.next()) {
                QString c = q.value(0).toString();
                const qsizetype k = c.indexOf(QLatin1String("C/"));
                if (k >= 0)
                    c = c.left(k);
                Suma& s = productos[c];
                // The same product can come back under several descriptions or from several
                // tables; the sums add up and the last description read stays.
                s.nombre = q.value(1).toString();
                s.cantidad += q.value(2).toDouble();
                s.total += q.value(3).toLongLong();
            }
        }
        // Each product's recipe cost in one query.
        QHash<QString, double> costo;
        // An ingredient costs CostoAct / FactorCnv per recipe unit, times the recipe's quantity:
        // 600 / 1 * 2 gives 1200. Rows with a zero factor are excluded to avoid dividing by zero.
        QSqlQuery r = datos.Ejecuta(QStringLiteral("SELECT d.Codigo, SUM(i.CostoAct / i.FactorCnv * d.Cantidad) FROM DCompuesto d "
                                                   "JOIN Inventario i ON i.Codigo = d.CodArt WHERE i.FactorCnv <> 0 "
                                                   "GROUP BY d.Codigo"));
        while (r.next())
            costo.insert(r.value(0).toString(), r.value(1).toDouble());
        TablaPlanaVentas plana(QStringLiteral("Codigo TEXT PRIMARY KEY, Nombre TEXT, Cantidad REAL, Total REAL, "
                                              "TCosto REAL, IndiceOr REAL"));
        // Created before the rows go in, so keeping the index up to date is part of the measured
        // time.
        plana.base_.Ejecuta(QStringLiteral("CREATE INDEX bench_ventas_ind ON bench_ventas (IndiceOr)"));
        plana.Prepara(6);
        TransaccionDatos tr(PathTemporal);
        // A product without a recipe gets cost 0 from the map's default. The last column turns
        // descending quantity into an ascending index: 300 sold gives 999999700, ahead of
        // 999999980 for 20 sold.
        for (auto it = productos.cbegin(); it != productos.cend(); ++it)
            plana.Fila({it.key(), it->nombre, it->cantidad, double(it->total), costo.value(it.key()) * it->cantidad,
                        1e9 - it->cantidad});
        tr.Confirma();
        benchmark::DoNotOptimize(productos.size());
    }
}

// CreaProdCompra must come before TrasProdCompra, and the rows are counted only after both; all of
// it is timed, with the object's own construction.
void ComprasProd_Tarvion(benchmark::State& state)
{
    ModoLlamada = QStringLiteral("ComprasProd");
    Parametro1 = EscribeFechaCorta(gDesdeAno);
    Parametro2 = EscribeFechaCorta(gHastaAno);
    Parametro3 = QStringLiteral("Cnt");
    for (auto _ : state) {
        TFPreparaFile p(nullptr);
        p.CreaProdCompra();
        p.TrasProdCompra();
        benchmark::DoNotOptimize(p.Temporal()->RecordCount());
    }
}

// The year's purchase lines read through the date index (on SQLite named, so
// that the document types' index is not taken instead), summed per article in
// the engine, each article's name found by its key.
void ComprasProd_Sql(benchmark::State& state)
{
    CarpetaDatos& datos = CarpetaDatos::De(PathDatos);
    // SQLite rejects the statement if the named index does not exist or cannot serve the query, so
    // a change to the index or to the date condition has to be made with this in mind. PostgreSQL
    // has no such clause and gets an empty string.
    const QString porFecha = gServidorVentas ? QString() : QStringLiteral(" INDEXED BY \"DetFact#DetFecha\"");
    for (auto _ : state) {
        // Marker %3 appears three times, matching the three values bound in order. COALESCE keeps
        // the lines whose Estado is NULL, which a bare <> 'A' would discard. Of the 60 lines
        // generated per day, 8 fall out by type or state and 52 are summed. The LEFT JOIN keeps
        // articles missing from Inventario, with a null name.
        QSqlQuery q = datos.Ejecuta(
            QStringLiteral("SELECT g.Codigo, g.Cantidad, g.Neto, i.Nombre FROM "
                           "(SELECT d.Codigo AS Codigo, SUM(d.Cantidad) AS Cantidad, SUM(d.Neto) AS Neto "
                           "FROM DetFact d%4 WHERE %1 >= %3 AND %1 <= %3 AND %2 = %3 AND COALESCE(d.Estado, '') <> 'A' "
                           "AND d.TipoDoc IN ('BOL','CIG','FAC','50','AVT') AND d.Codigo <> '' GROUP BY d.Codigo) g "
                           "LEFT JOIN Inventario i ON i.Codigo = g.Codigo")
                .arg(PlegadoVentas(QStringLiteral("d.FechaEmi")), PlegadoVentas(QStringLiteral("d.ClientProv")), MarcaVentas(),
                     porFecha),
            {gDesdeAno.toString(Qt::ISODate), gHastaAno.toString(Qt::ISODate), QStringLiteral("PRO")});
        TablaPlanaVentas plana(QStringLiteral("Codigo TEXT PRIMARY KEY, Nombre TEXT, Cantidad REAL, TPVenta REAL, IndiceOr REAL"));
        plana.base_.Ejecuta(QStringLiteral("CREATE INDEX bench_ventas_ind ON bench_ventas (IndiceOr)"));
        plana.Prepara(5);
        TransaccionDatos tr(PathTemporal);
        int n = 0;
        while (q.next()) {
            // The name is the query's last column but the table's second, hence the changed order
            // of the positions. The ordering value puts the largest quantity first in the
            // ascending index.
            plana.Fila({q.value(0).toString(), q.value(3).toString(), q.value(1).toDouble(), q.value(2).toDouble(),
                        1e9 - q.value(1).toDouble()});
            ++n;
        }
        tr.Confirma();
        benchmark::DoNotOptimize(n);
    }
}

// Covers a single calendar month, unlike the other three, which read the whole year.
void RankingProd_Tarvion(benchmark::State& state)
{
    ModoLlamada = QStringLiteral("RankingProd");
    Parametro1 = EscribeFechaCorta(gDesdeMes);
    Parametro2 = EscribeFechaCorta(gHastaMes);
    Parametro3 = QStringLiteral("Cnt");
    Parametro12.clear();
    for (auto _ : state) {
        TFPreparaFile p(nullptr);
        p.VentasxDia();
        benchmark::DoNotOptimize(p.Temporal()->RecordCount());
    }
}

// Groups by date and code together, using "date|code" as the key that joins the three tables'
// sums. Here codes are not cut at "C/", so a sale with a note keeps a row of its own.
void RankingProd_Sql(benchmark::State& state)
{
    CarpetaDatos& datos = CarpetaDatos::De(PathDatos);
    for (auto _ : state) {
        QHash<QString, std::pair<double, qint64>> dias;
        QHash<QString, QString> descripcion;
        for (const QString& t : kTablasBench) {
            QSqlQuery q = SumaPlana(datos, t, gDesdeMes, gHastaMes, QStringLiteral("Fecha, Codigo, Descrip"));
            while (q.next()) {
                // Descrip is in the grouping but not in the key: several descriptions of a product
                // on one day add to the same entry and the last one read is shown.
                const QString llave = q.value(0).toString() + QLatin1Char('|') + q.value(1).toString();
                auto& d = dias[llave];
                d.first += q.value(3).toDouble();
                d.second += q.value(4).toLongLong();
                descripcion[llave] = q.value(2).toString();
            }
        }
        // The key holds only the day of the month, which is unique because the range never leaves
        // one month. A longer range would make two dates collide on the same Dia and Codigo.
        TablaPlanaVentas plana(QStringLiteral("Dia TEXT, Codigo TEXT, Nombre TEXT, Producto TEXT, Cantidad REAL, "
                                              "Neto INTEGER, PRIMARY KEY (Dia, Codigo)"));
        plana.Prepara(6);
        TransaccionDatos tr(PathTemporal);
        for (auto it = dias.cbegin(); it != dias.cend(); ++it) {
            // Takes the part before the first bar and only its first ten characters, the length of
            // an ISO date, so a time after it would not spoil the parsing.
            const QDate f = QDate::fromString(it.key().section(QLatin1Char('|'), 0, 0).left(10), Qt::ISODate);
            // Day 7 is written "07" so that text order is day order. Everything after the first
            // bar is the code, even if it contains another bar.
            plana.Fila({QString::number(f.day()).rightJustified(2, QLatin1Char('0')), it.key().section(QLatin1Char('|'), 1),
                        ObtieneNombreDia(EscribeFechaCorta(f)), descripcion.value(it.key()), it->first, it->second});
        }
        tr.Confirma();
        benchmark::DoNotOptimize(dias.size());
    }
}

}  // namespace

void GeneraHistoriaVentasGrupos(const QString& datos)
{
    const QDate hoy = QDate::currentDate();
    // The ranges are set before the early return below, since a run on an already filled folder
    // needs them too. From 365 days ago to yesterday, both included, makes 365 days.
    gHastaAno = hoy.addDays(-1);
    gDesdeAno = hoy.addDays(-365);
    // Only the year and month of this date are used: on any day of May the range is the whole of
    // February, from its first day to the day before March begins.
    const QDate mes = hoy.addMonths(-3);
    gDesdeMes = QDate(mes.year(), mes.month(), 1);
    gHastaMes = gDesdeMes.addMonths(1).addDays(-1);
    // The reports read the sale products and recipes of the data module's set.
    if (!Dt1)
        CreaDt1();
    CarpetaDatos& base = CarpetaDatos::De(datos);
    // The first product serves as the mark that the history is there. It is written in the same
    // transaction as all the rest, so the mark cannot be committed without the sales and
    // purchases.
    if (historia_ventas::HistoriaHecha(base, QStringLiteral("SELECT COUNT(*) FROM ICompuesto WHERE Codigo = ?"),
                                       {CodigoProductoBench(0)}))
        return;
    std::fprintf(stderr, "Generando ventas de mostrador y compras del ultimo ano en %s ...\n", qPrintable(datos));
    TransaccionDatos t(datos);
    using historia_ventas::InsercionPorLotes;
    {
        InsercionPorLotes rub(base, QStringLiteral("Rubros"), {QStringLiteral("Codigo"), QStringLiteral("Nombre")});
        InsercionPorLotes fam(base, QStringLiteral("Familias"), {QStringLiteral("Codigo"), QStringLiteral("Nombre")});
        for (int i = 0; i < 10; ++i)
            rub.Agrega({QStringLiteral("R%1").arg(i), QStringLiteral("RUBRO BENCH %1").arg(i)});
        for (int i = 0; i < 8; ++i)
            fam.Agrega({QStringLiteral("F%1").arg(i), QStringLiteral("FAMILIA BENCH %1").arg(i)});
        InsercionPorLotes prod(base, QStringLiteral("ICompuesto"),
                               {QStringLiteral("Codigo"), QStringLiteral("Tipo"), QStringLiteral("Nombre"),
                                QStringLiteral("Precio"), QStringLiteral("Rubro"), QStringLiteral("Familia"),
                                QStringLiteral("Cocina")});
        InsercionPorLotes pubs(base, QStringLiteral("ArtPubs"),
                               {QStringLiteral("Categoria"), QStringLiteral("Panel"), QStringLiteral("Codigo"),
                                QStringLiteral("Nombre")});
        // Product 42 gets price 1420, category R2 and family F2; being even, it also gets an
        // ArtPubs row with Categoria 12 and Panel 3. Odd products have no such row.
        for (int i = 0; i < kProductosBench; ++i) {
            prod.Agrega({CodigoProductoBench(i), QStringLiteral("R"), QStringLiteral("PRODUCTO %1").arg(i), 1000.0 + i * 10,
                         QStringLiteral("R%1").arg(i % 10), QStringLiteral("F%1").arg(i % 8), QStringLiteral("1")});
            if (i % 2 == 0)
                pubs.Agrega({QString::number(10 + i % 20), 1 + i / 20, CodigoProductoBench(i),
                             QStringLiteral("PRODUCTO %1").arg(i)});
        }
        InsercionPorLotes art(base, QStringLiteral("Inventario"),
                              {QStringLiteral("Codigo"), QStringLiteral("Nombre"), QStringLiteral("Rubro"),
                               QStringLiteral("Familia"), QStringLiteral("CostoAct"), QStringLiteral("FactorCnv")});
        // Costs run from 500 to 649, and a factor of 1 leaves them unchanged when the cost query
        // divides by it.
        for (int i = 0; i < kArticulosBench; ++i)
            art.Agrega({CodigoArticuloBench(i), QStringLiteral("ARTICULO %1").arg(i), QStringLiteral("R%1").arg(i % 10),
                        QStringLiteral("F%1").arg(i % 8), 500.0 + i, 1.0});
    }
    // 1,100 counter-sale lines a day: with the tables' 1,800, over a million
    // closed-sale lines in the year.
    InsercionPorLotes det(base, QStringLiteral("DetCierCmdVtaD"),
                          {QStringLiteral("Folio"), QStringLiteral("Fecha"), QStringLiteral("Codigo"),
                           QStringLiteral("Secuencia"), QStringLiteral("Cajero"), QStringLiteral("Descrip"),
                           QStringLiteral("Cantidad"), QStringLiteral("Precio"), QStringLiteral("Total")});
    InsercionPorLotes fact(base, QStringLiteral("DetFact"),
                           {QStringLiteral("TipoDoc"), QStringLiteral("Rut"), QStringLiteral("CodAux"), QStringLiteral("Numero"),
                            QStringLiteral("Secuencia"), QStringLiteral("FechaEmi"), QStringLiteral("Codigo"),
                            QStringLiteral("Descrip"), QStringLiteral("Cantidad"), QStringLiteral("Neto"),
                            QStringLiteral("ClientProv"), QStringLiteral("Estado")});
    // The counters run on across days, so folios and document numbers do not repeat and the
    // patterns taken from k do not restart each morning.
    qint64 folio = 1, numero = 1, k = 0;
    // Starts five days before the measured year, so the tables also hold lines that the date
    // conditions must leave out.
    for (QDate d = gDesdeAno.addDays(-5); d <= gHastaAno; d = d.addDays(1)) {
        const QString fecha = d.toString(Qt::ISODate);
        // 275 folios of 4 lines each give the day's 1,100 lines.
        for (int v = 0; v < 275; ++v, ++folio) {
            const QString f = QString::number(folio).rightJustified(10, QLatin1Char('0'));
            for (int l = 1; l <= 4; ++l, ++k) {
                // Line k = 5 is product 185: quantity 3 at price 2850, total 8550. The price
                // formula is the one used for ICompuesto, so keep both the same.
                const int p = int((k * 37) % kProductosBench);
                const QString codigo = CodigoProductoBench(p) + (k % 11 == 0 ? QStringLiteral("C/sin sal") : QString());
                // One line in 97 has quantity -1, and so a negative total; the others go from 1 to
                // 3.
                const int cantidad = k % 97 == 0 ? -1 : 1 + int(k % 3);
                det.Agrega({f, fecha, codigo, l, QStringLiteral("3"), QStringLiteral("PRODUCTO %1").arg(p),
                            QString::number(cantidad), QString::number(1000 + p * 10),
                            QString::number(cantidad * (1000 + p * 10))});
            }
        }
        // Document 10, the first day's c = 9, buys 5 of article 70 for a net of 2090. The GUI type
        // and the state A give the purchase query lines to reject.
        for (int c = 0; c < 60; ++c, ++numero) {
            const QString tipo = c % 13 == 0 ? QStringLiteral("GUI") : QStringLiteral("FAC");
            fact.Agrega({tipo, QString::number(70000000 + c % 30), QStringLiteral("0"), QString::number(numero), 1, fecha,
                         CodigoArticuloBench(int((numero * 7) % kArticulosBench)), QStringLiteral("ARTICULO"),
                         double(1 + c % 5), double(2000 + c * 10), QStringLiteral("PRO"),
                         c % 17 == 0 ? QStringLiteral("A") : QStringLiteral("")});
        }
    }
    // Both inserters live until the function ends, after the commit, so the rows they still hold
    // must be sent now to be part of the transaction.
    det.Vacia();
    fact.Vacia();
    t.Confirma();
}

void RegistraBenchVentasGrupos(bool enServidor)
{
    // The benchmarks consult this when they run, not when they are registered. The two names of a
    // pair differ only after the slash, which keeps the report and its SQL counterpart
    // recognizable as one comparison.
    gServidorVentas = enServidor;
    benchmark::RegisterBenchmark("VentasRubroAno/Tarvion", VentasRubro_Tarvion)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("VentasRubroAno/Sql", VentasRubro_Sql)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ArtMasVendCntAno/Tarvion", ArtMasVendCnt_Tarvion)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ArtMasVendCntAno/Sql", ArtMasVendCnt_Sql)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ComprasProdAno/Tarvion", ComprasProd_Tarvion)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ComprasProdAno/Sql", ComprasProd_Sql)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("RankingProdMes/Tarvion", RankingProd_Tarvion)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("RankingProdMes/Sql", RankingProd_Sql)->Unit(benchmark::kMillisecond);
}
