/*
 * Times the product reports (recipe costing, the real cost of a day's sales, the month's movements
 * by day and the deleted order lines) beside plain SQL that reads the tables directly and writes
 * its rows to a work table. GeneraProductosInformes first fills the data folder, and
 * RegistraBenchProductos then stores the day and the month in two globals and registers the pairs.
 * The report side receives its dates through the program's global parameters and needs the data
 * module open, which ModuloDatosBench takes care of. The SQL side binds the dates itself, gathers
 * sums in hashes and writes them in one transaction per iteration.
 */
#include "informes_productos.h"

#include "core/datos.h"
#include "core/globales.h"
#include "core/texto.h"
#include "historia_ventas.h"
#include "platform/database.h"
#include "platform/motor.h"
#include "platform/table.h"
#include "reports/eliminados.h"
#include "reports/informescostos.h"
#include "reports/movimientosmensuales.h"
#include "reports/tfpreparafile.h"

#include <QHash>
#include <QSqlQuery>
#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <optional>

namespace informes_productos_detail {

// The generator wraps its codes with these counts, so changing one changes which articles each
// recipe uses. Data already generated isn't adjusted.
constexpr int kProductos = 2000, kArticulos = 300, kSubRecetas = 20;

QString Producto(int i) { return QString::number(10000 + i); }   // digits only: the movements read the digits
// Three digits are enough for 300 articles (BA001 to BA300) and two for 20 sub-recipes (BS01 to
// BS20). Larger counts would give codes of uneven length, which no longer sort in numeric order.
QString ArticuloBench(int i) { return QStringLiteral("BA%1").arg(i, 3, 10, QLatin1Char('0')); }
QString SubReceta(int i) { return QStringLiteral("BS%1").arg(i, 2, 10, QLatin1Char('0')); }

// "field = ?" / "field BETWEEN ? AND ?" written on the catalogue's
// case-insensitive secondary index of a text field, so the engine seeks on it
// as the table layer does.
QString Igual(CarpetaDatos& base, const char* campo)
{
    // Field and marker are folded by the same engine object. Folding only one of them would make
    // equal texts differ. The condition takes one bound value.
    return base.motor().SinMayusculas(QLatin1String(campo)) + QStringLiteral(" = ") + base.motor().ValorSinMayusculas();
}
// A primary key compares as stored.
QString Llave(const char* campo) { return QLatin1String(campo) + QStringLiteral(" = ?"); }
// Takes two bound values, first the lower end and then the upper, and includes both.
QString Entre(CarpetaDatos& base, const char* campo)
{
    const QString c = base.motor().SinMayusculas(QLatin1String(campo)), v = base.motor().ValorSinMayusculas();
    return QStringLiteral("%1 >= %2 AND %1 <= %2").arg(c, v);
}
// The generated sales hold their quantities as text, so they are converted before SUM. The type is
// named differently for each engine, and both names ask for an eight-byte number.
QString Real(CarpetaDatos& base, const QString& expr)
{
    return base.EnServidor() ? QStringLiteral("CAST(%1 AS double precision)").arg(expr)
                             : QStringLiteral("CAST(%1 AS REAL)").arg(expr);
}

// The plain SQL's work table, in the temporary folder, made and written in
// one transaction.
class TablaPlanaProductos {
public:
    // The insert is prepared after CREATE TABLE because the engine checks it against the table.
    // valores must equal the number of columns in columnas.
    TablaPlanaProductos(const QString& columnas, int valores) : base_(CarpetaDatos::De(PathTemporal)), ins_(base_.db())
    {
        // Removes a table left by a run that stopped halfway, since CREATE TABLE would fail on it.
        base_.Ejecuta(QStringLiteral("DROP TABLE IF EXISTS bench_productos"));
        base_.Ejecuta(QStringLiteral("CREATE TABLE bench_productos (%1)").arg(columnas));
        QStringList marcas;
        for (int i = 0; i < valores; ++i)
            marcas << QStringLiteral("?");
        ins_.prepare(QStringLiteral("INSERT INTO bench_productos VALUES (%1)").arg(marcas.join(QLatin1Char(','))));
    }
    // The name is fixed, so the table must be gone before the next iteration makes its own. The
    // drop is therefore part of the measured time.
    ~TablaPlanaProductos() { base_.Ejecuta(QStringLiteral("DROP TABLE IF EXISTS bench_productos")); }
    // Binds by position, so the values must come in the order of the columns and be as many as the
    // markers.
    void Fila(const QVariantList& valores)
    {
        for (const QVariant& v : valores)
            ins_.addBindValue(v);
        ins_.exec();
        ++filas;
    }
    CarpetaDatos& base_;
    QSqlQuery ins_;
    // Counts the calls to Fila. The benchmarks show it as their row counter.
    int filas = 0;
};

// Recipe costs in plain SQL: each article, sub-recipe and product read by key
// once, with the rule of the recipe cost (article at CostoAct / FactorCnv,
// sub-recipe by its articles, a product at its price).
class CostosPlanos {
public:
    // The four lookups are prepared once and then run again with another key, so the engine parses
    // each text just once per object.
    explicit CostosPlanos(CarpetaDatos& d) : art_(d.db()), sub_(d.db()), prod_(d.db()), rec_(d.db())
    {
        art_.prepare(QStringLiteral("SELECT CostoAct, FactorCnv FROM Inventario WHERE %1").arg(Llave("Codigo")));
        sub_.prepare(QStringLiteral("SELECT CodArt, Cantidad FROM DSubCompuesto WHERE %1").arg(Llave("Codigo")));
        prod_.prepare(QStringLiteral("SELECT Precio FROM ICompuesto WHERE %1").arg(Llave("Codigo")));
        rec_.prepare(QStringLiteral("SELECT CodArt, Cantidad FROM DCompuesto WHERE %1").arg(Llave("Codigo")));
    }
    // Returns nothing when the code isn't an article, which is different from an article that
    // costs 0: Linea goes on to try a sub-recipe only in the first case. Both answers are cached.
    std::optional<double> Articulo(const QString& c)
    {
        auto it = articulos_.constFind(c);
        if (it != articulos_.constEnd())
            return *it;
        std::optional<double> r;
        art_.addBindValue(c);
        art_.exec();
        // A conversion factor of 0 gives cost 0 instead of a division by zero. Otherwise a
        // CostoAct of 2007 with factor 1000 costs 2.007 per unit.
        if (art_.next())
            r = art_.value(1).toDouble() == 0 ? 0 : art_.value(0).toDouble() / art_.value(1).toDouble();
        articulos_.insert(c, r);
        return r;
    }
    // Serves both sub_ and rec_, since each selects article code and quantity in that order. It
    // reads to the last row before returning, which leaves the query free for its next key. An
    // unknown code gives an empty list.
    QVector<QPair<QString, double>> Lineas(QSqlQuery& q, const QString& c)
    {
        QVector<QPair<QString, double>> r;
        q.addBindValue(c);
        q.exec();
        while (q.next())
            r.append({q.value(0).toString(), q.value(1).toDouble()});
        return r;
    }
    // Tries the code as an article, then as a sub-recipe and last as a product, and the first
    // match wins. A code found nowhere costs 0.
    double Linea(const QString& c, double cantidad)
    {
        if (const auto a = Articulo(c))
            return *a * cantidad;
        auto s = subs_.find(c);
        // An empty list is cached too, so a code that isn't a sub-recipe is asked for only once.
        if (s == subs_.end())
            s = subs_.insert(c, Lineas(sub_, c));
        if (!s->isEmpty()) {
            // Goes one level down: the lines of a sub-recipe are looked up as articles only, and
            // an unknown one adds 0. The generated BS01 holds 0.05, 0.10 and 0.15 of articles at
            // 2.084, 2.343 and 2.602, which makes 0.7288 per unit.
            double r = 0;
            for (const auto& [art, q] : *s)
                r += Articulo(art).value_or(0) * cantidad * q;
            return r;
        }
        // A product used as an ingredient counts at its sale price, not at the cost of its own
        // recipe, so recipes can't send this into a loop. This lookup isn't cached.
        prod_.addBindValue(c);
        prod_.exec();
        return prod_.next() ? prod_.value(0).toDouble() * cantidad : 0;
    }
    // Rounds once, after adding the unrounded lines. The generated product 10001 has lines that
    // add up to 6.41875 and costs 6. Rounding line by line would give a different sum.
    double Receta(const QVector<QPair<QString, double>>& lineas)
    {
        double r = 0;
        for (const auto& [c, q] : lineas)
            r += Linea(c, q);
        return std::round(r);
    }
    // A product without recipe lines costs 0.
    double Producto(const QString& c) { return Receta(Lineas(rec_, c)); }

private:
    QSqlQuery art_, sub_, prod_, rec_;
    // An entry without a value means that the article was looked for and not found.
    QHash<QString, std::optional<double>> articulos_;
    QHash<QString, QVector<QPair<QString, double>>> subs_;
};

// Set by RegistraBenchProductos. gMesProductos must be the first day of its month, because the
// last day is found by adding the month's length minus one.
QDate gDiaProductos, gMesProductos;

// The data module the product reports read the recipe set through, open for
// one benchmark (outside its timing).
struct ModuloDatosBench {
    // Creates the module only when none is open and remembers having done so, so that a module
    // opened elsewhere is used as it is.
    ModuloDatosBench()
    {
        if (!Dt1) {
            CreaDt1();
            propio = true;
        }
    }
    // Releases only a module this object created. The benchmarks build their reports inside the
    // loop, so those are destroyed before the module goes.
    ~ModuloDatosBench()
    {
        if (propio)
            LiberaDt1();
    }
    bool propio = false;
};

// The month's reports read year and month as plain numbers in text, without a leading zero: "2024"
// and "3".
void FijaMes()
{
    Parametro10 = QString::number(gMesProductos.year());
    Parametro22 = QString::number(gMesProductos.month());
}

// ---- "CostoVenta": every product and size costed -------------------------

void CostoVenta_Tarvion(benchmark::State& s)
{
    ModuloDatosBench modulo;
    // These globals keep their values between benchmarks, so they are emptied before the report
    // reads them.
    Parametro1.clear();
    Parametro6.clear();
    qint64 filas = 0;
    for (auto _ : s) {
        TFPreparaFile p(nullptr);
        // The work table has to exist before SeleccionaPlatos fills it, and the rows can be
        // counted only after that.
        p.CreaTemporal();
        p.SeleccionaPlatos();
        filas = p.Temporal()->RecordCount();
    }
    // Shows the row count of the last iteration beside the time. A difference from the count of
    // the SQL twin shows that the two didn't do the same work.
    s.counters["filas"] = double(filas);
}

void CostoVenta_Sql(benchmark::State& s)
{
    CarpetaDatos& d = CarpetaDatos::De(PathDatos);
    int filas = 0;
    for (auto _ : s) {
        // Nearly everything is needed to cost the whole catalogue, so each table is read once from
        // end to end instead of by key as CostosPlanos does.
        QHash<QString, double> articulos;
        QSqlQuery a = d.Ejecuta(QStringLiteral("SELECT Codigo, CostoAct, FactorCnv FROM Inventario"));
        while (a.next())
            articulos.insert(a.value(0).toString(), a.value(2).toDouble() == 0 ? 0 : a.value(1).toDouble() / a.value(2).toDouble());
        // Must follow the articles, whose costs it adds up per sub-recipe. An article not in the
        // hash counts as 0.
        QHash<QString, double> subs;
        QSqlQuery sb = d.Ejecuta(QStringLiteral("SELECT Codigo, CodArt, Cantidad FROM DSubCompuesto"));
        while (sb.next())
            subs[sb.value(0).toString()] += articulos.value(sb.value(1).toString()) * sb.value(2).toDouble();
        QHash<QString, double> costos;
        QSqlQuery r = d.Ejecuta(QStringLiteral("SELECT Codigo, CodArt, Cantidad FROM DCompuesto ORDER BY %1")
                                    .arg(d.motor().SinMayusculas(QStringLiteral("Codigo"))));
        while (r.next()) {
            const QString art = r.value(1).toString();
            const double q = r.value(2).toDouble();
            // An article takes precedence over a sub-recipe with the same code, as in
            // CostosPlanos::Linea. A code in neither hash adds 0.
            costos[r.value(0).toString()] += articulos.contains(art) ? articulos.value(art) * q : subs.value(art) * q;
        }
        TablaPlanaProductos plana(QStringLiteral("Codigo TEXT PRIMARY KEY, CodArt TEXT, Nombre TEXT, Nombre2 TEXT, "
                                                 "TipPrecio TEXT, Costo REAL, PVenta1 REAL, Margen REAL, UtilX1 REAL"),
                                  9);
        TransaccionDatos t(PathTemporal);
        QSqlQuery p = d.Ejecuta(QStringLiteral("SELECT Codigo, Nombre, Precio, Precio2, Precio3, PorcRcta1, PorcRcta2, "
                                               "Tipo1, Tipo2, Tipo3 FROM ICompuesto ORDER BY %1")
                                    .arg(d.motor().SinMayusculas(QStringLiteral("Codigo"))));
        while (p.next()) {
            const QString codigo = p.value(0).toString(), nombre = p.value(1).toString();
            // Rounded here, after the whole recipe has been added. The costs of the larger sizes
            // start from this rounded value.
            const double c = std::round(costos.value(codigo));
            // Writes one row for a product or one of its sizes. The prefix goes into the key, so
            // the sizes of a product don't collide. A price of 0 gives 100 percent instead of a
            // division by zero; cost 6 at price 3100 gives about 99.8.
            const auto fila = [&](const QString& prefijo, const QString& tipo, const QString& mostrado, double precio,
                                  double costo) {
                plana.Fila({prefijo + codigo, prefijo + codigo, mostrado, nombre, tipo, costo, precio, precio - costo,
                            precio == 0 ? 100 : 100 - costo * 100 / precio});
            };
            const double p2 = p.value(3).toDouble(), p3 = p.value(4).toDouble();
            // Without a second or third price there is a single row, with the bare code, the plain
            // name and type 0.
            if (!(p2 > 0) && !(p3 > 0)) {
                fila({}, QStringLiteral("0"), nombre, p.value(2).toDouble(), c);
                continue;
            }
            // A product with sizes gets this row in place of the plain one, plus one for each
            // further price above 0. Product 10005 has prices 3500, 4550 and 5600 and so gives
            // three rows, with prefixes IN, ME and GR.
            fila(QStringLiteral("IN"), QStringLiteral("1"), QStringLiteral("(%1) %2").arg(p.value(7).toString(), nombre),
                 p.value(2).toDouble(), c);
            // The second size costs the base plus a percentage, whose sign is ignored: 100 with 15
            // percent gives 115.
            if (p2 > 0)
                fila(QStringLiteral("ME"), QStringLiteral("2"), QStringLiteral("(%1) %2").arg(p.value(8).toString(), nombre),
                     p2, std::round(c + c * std::abs(p.value(5).toDouble()) / 100));
            // The third size adds its percentage with the sign it is stored with: 100 with 30
            // percent gives 130.
            if (p3 > 0)
                fila(QStringLiteral("GR"), QStringLiteral("3"), QStringLiteral("(%1) %2").arg(p.value(9).toString(), nombre),
                     p3, std::round(c + c * p.value(6).toDouble() / 100));
        }
        t.Confirma();
        filas = plana.filas;
    }
    // With just the generated catalogue this is 2800: 1600 products with one row and 400 with
    // three.
    s.counters["filas"] = filas;
}

// ---- the real cost of a day's sales ----------------------------------------

void CostoSegConsumo_Tarvion(benchmark::State& s)
{
    ModuloDatosBench modulo;
    // This report takes its day from FolioApertura, as short date text, and not from the numbered
    // parameters.
    FolioApertura = EscribeFechaCorta(gDiaProductos);
    ModoLlamada.clear();
    qint64 filas = 0;
    for (auto _ : s) {
        // The constructor does the work, and the object is destroyed within the iteration, so both
        // are timed.
        TFQrCostoSegConsumo r;
        filas = r.Temporal()->RecordCount();
    }
    s.counters["filas"] = double(filas);
}

void CostoSegConsumo_Sql(benchmark::State& s)
{
    CarpetaDatos& d = CarpetaDatos::De(PathDatos);
    const QString dia = gDiaProductos.toString(Qt::ISODate);
    int filas = 0;
    for (auto _ : s) {
        // Sums of one product over the day. ultimo and nombre are overwritten by each line, so
        // they end with those of the last line read.
        struct Vendido {
            QString codigo, nombre;
            double cantidad = 0, total = 0, ultimo = 0;
        };
        // The products stay in the order in which they first appear, and the hash stores positions
        // in the vector. Positions remain valid when the vector grows, while pointers to its
        // elements would not.
        std::vector<Vendido> vendidos;
        QHash<QString, size_t> porCodigo;
        // The three channels share the vector and the hash, so a product sold in more than one of
        // them ends as a single row.
        for (const char* tabla : {"DetCierCmd", "DetCierCmdVtaD", "DetCierCmdDlvry"}) {
            QSqlQuery q = d.Ejecuta(QStringLiteral("SELECT Codigo, Descrip, Cantidad, Total FROM %1 WHERE %2")
                                        .arg(QLatin1String(tabla), Igual(d, "Fecha")),
                                    {dia});
            while (q.next()) {
                const QString codigo = q.value(0).toString();
                auto it = porCodigo.constFind(codigo);
                if (it == porCodigo.constEnd()) {
                    it = porCodigo.insert(codigo, vendidos.size());
                    vendidos.push_back({codigo, {}});
                }
                Vendido& v = vendidos[*it];
                v.nombre = q.value(1).toString();
                v.cantidad += NumeroTexto(q.value(2).toString(), 3);
                v.ultimo = NumeroTexto(q.value(3).toString(), 0);
                v.total += v.ultimo;
            }
        }
        // Largest quantity first, and products with equal quantities keep their order of
        // appearance. Sorting moves the elements, so the positions in porCodigo must not be used
        // after this.
        std::stable_sort(vendidos.begin(), vendidos.end(), [](const Vendido& a, const Vendido& b) { return a.cantidad > b.cantidad; });
        // Made anew in each iteration, so its caches start empty and the cost lookups are measured
        // every time.
        CostosPlanos costos(d);
        TablaPlanaProductos plana(QStringLiteral("Codigo TEXT PRIMARY KEY, Nombre TEXT, Costo REAL, PVenta REAL, "
                                                 "TPVenta REAL, Cantidad REAL, TCosto REAL, Margen REAL, UtilX1 REAL, "
                                                 "IndiceOr INTEGER"),
                                  10);
        TransaccionDatos t(PathTemporal);
        for (const Vendido& v : vendidos) {
            // The unit cost is already rounded when it is multiplied: cost 6 with 3 sold gives a
            // total cost of 18.
            const double c = costos.Producto(v.codigo), tc = c * v.cantidad;
            // A product with no sales value shows 100 percent instead of dividing by zero. The
            // last column falls as the quantity rises, so reading it upwards gives the best
            // sellers first: 12 sold gives 999999988, and 2.5 gives 999999997.
            plana.Fila({v.codigo, v.nombre, c, v.ultimo, v.total, v.cantidad, tc, v.total - tc,
                        v.total == 0 ? 100 : 100 - tc * 100 / v.total, qint64(std::floor(1e9 - v.cantidad))});
        }
        t.Confirma();
        filas = plana.filas;
    }
    s.counters["filas"] = filas;
}

// ---- the month's movements by day ------------------------------------------

template <class Forma>
void Movimiento_Tarvion(benchmark::State& s)
{
    ModuloDatosBench modulo;
    FijaMes();
    for (auto _ : s) {
        Forma f;
        // These forms gather their rows in BeforePrint, so it is called directly and nothing is
        // printed. A class used as Forma needs a constructor without arguments and this method.
        f.BeforePrint();
    }
}

// The month's sales by product digits and day, added up by the engine.
QHash<QString, std::array<double, 32>> VentasMesPlano(CarpetaDatos& d)
{
    // Counting from the first day, February 2024 has 29 days, and adding 28 gives 2024-02-29.
    const QDate primero = gMesProductos, ultimo = primero.addDays(primero.daysInMonth() - 1);
    // Slots 1 to 31 are the days of the month and slot 0 is the month's total. A new entry starts
    // with zeros.
    QHash<QString, std::array<double, 32>> r;
    for (const char* tabla : {"DetCierCmd", "DetCierCmdVtaD", "DetCierCmdDlvry"}) {
        // The engine returns one row per product and day, so far fewer rows reach the program than
        // there are sale lines.
        QSqlQuery q = d.Ejecuta(QStringLiteral("SELECT Codigo, Fecha, SUM(%1) FROM %2 WHERE %3 GROUP BY Codigo, Fecha")
                                    .arg(Real(d, QStringLiteral("Cantidad")), QLatin1String(tabla), Entre(d, "Fecha")),
                                {primero.toString(Qt::ISODate), ultimo.toString(Qt::ISODate)});
        while (q.next()) {
            // Different stored codes can lead to the same key here, and the same product comes
            // back from more than one table. That is why the quantities are added and not
            // assigned.
            auto& dias = r[CodigoProductoMovimiento(q.value(0).toString())];
            const double cantidad = q.value(2).toDouble();
            dias[QDate::fromString(q.value(1).toString().left(10), Qt::ISODate).day()] += cantidad;
            dias[0] += cantidad;
        }
    }
    return r;
}

// Gives 35 columns: three texts, 31 days and the total. The benchmarks pass 35 as a literal and
// EscribeMovimiento binds as many, so the three must change together.
QString ColumnasMovimiento()
{
    QString c = QStringLiteral("Codigo TEXT PRIMARY KEY, Nombre TEXT, Unidad TEXT");
    for (int i = 1; i <= 31; ++i)
        c += QStringLiteral(", Dia%1 REAL").arg(i);
    return c + QStringLiteral(", Cantidad REAL");
}

// A day with quantity 0 is written as NULL and not as 0. The total is always written, and goes
// last because Cantidad is the last column.
void EscribeMovimiento(TablaPlanaProductos& plana, const QString& codigo, const QString& nombre, const QString& unidad,
                       const std::array<double, 32>& dias)
{
    QVariantList v{codigo, nombre, unidad};
    for (int i = 1; i <= 31; ++i)
        v << (dias[i] == 0 ? QVariant() : QVariant(dias[i]));
    v << dias[0];
    plana.Fila(v);
}

void MovVtaMens_Sql(benchmark::State& s)
{
    CarpetaDatos& d = CarpetaDatos::De(PathDatos);
    int filas = 0;
    for (auto _ : s) {
        // The sales are complete in memory before the work table is made, so reading the month and
        // writing the rows don't overlap.
        const auto ventas = VentasMesPlano(d);
        QSqlQuery nombre(d.db());
        nombre.prepare(QStringLiteral("SELECT Nombre FROM ICompuesto WHERE %1").arg(Llave("Codigo")));
        TablaPlanaProductos plana(ColumnasMovimiento(), 35);
        TransaccionDatos t(PathTemporal);
        for (auto v = ventas.cbegin(); v != ventas.cend(); ++v) {
            // The keys of the hash are unique, so each name is asked for once and no cache is
            // needed.
            nombre.addBindValue(v.key());
            nombre.exec();
            // Sales of a product no longer in the catalogue keep their row, under a fixed name.
            // The unit stays empty in this report.
            EscribeMovimiento(plana, v.key(), nombre.next() ? nombre.value(0).toString() : QStringLiteral("Desconocido"), {},
                              v.value());
        }
        t.Confirma();
        filas = plana.filas;
    }
    s.counters["filas"] = filas;
}

void MovInvSegVta_Sql(benchmark::State& s)
{
    CarpetaDatos& d = CarpetaDatos::De(PathDatos);
    int filas = 0;
    for (auto _ : s) {
        const auto ventas = VentasMesPlano(d);
        QSqlQuery receta(d.db());
        // Name and unit of the ingredient come from the recipe line itself, which saves a lookup
        // in Inventario.
        receta.prepare(QStringLiteral("SELECT CodArt, Nombre, Unidad, Cantidad FROM DCompuesto WHERE %1").arg(Llave("Codigo")));
        struct Item {
            QString nombre, unidad;
            // The braces set the sums to zero. Without them the array would start with undefined
            // values, and the additions below would build on those.
            std::array<double, 32> dias{};
        };
        QHash<QString, Item> items;
        for (auto v = ventas.cbegin(); v != ventas.cend(); ++v) {
            receta.addBindValue(v.key());
            receta.exec();
            // A sold product without a recipe adds nothing. An article used in several recipes is
            // gathered in one item, with the name and unit of the last line read.
            while (receta.next()) {
                Item& it = items[receta.value(0).toString()];
                it.nombre = receta.value(1).toString();
                it.unidad = receta.value(2).toString();
                // Turns units sold into ingredient used: 4 sold in a day at 0.125 each adds 0.5 to
                // that day. Slot 0 goes through the same loop, so the month's total needs no
                // separate sum. A sub-recipe stays a row of its own and isn't broken down into its
                // articles.
                const double porUnidad = receta.value(3).toDouble();
                for (int i = 0; i <= 31; ++i)
                    it.dias[i] += v.value()[i] * porUnidad;
            }
        }
        TablaPlanaProductos plana(ColumnasMovimiento(), 35);
        TransaccionDatos t(PathTemporal);
        for (auto it = items.cbegin(); it != items.cend(); ++it)
            EscribeMovimiento(plana, it.key(), it->nombre, it->unidad, it->dias);
        t.Confirma();
        filas = plana.filas;
    }
    s.counters["filas"] = filas;
}

// ---- the month's deleted order lines ---------------------------------------

void Eliminados_Tarvion(benchmark::State& s)
{
    ModuloDatosBench modulo;
    const QDate primero = gMesProductos, ultimo = primero.addDays(primero.daysInMonth() - 1);
    // This report takes its period as two short date texts, the first and the last day of the
    // month.
    Parametro1 = EscribeFechaCorta(primero);
    Parametro2 = EscribeFechaCorta(ultimo);
    for (auto _ : s) {
        // The constructor does the work, and handing over the address keeps the compiler from
        // treating the object as unused.
        TFQrEliminados r;
        benchmark::DoNotOptimize(&r);
    }
}

void Eliminados_Sql(benchmark::State& s)
{
    CarpetaDatos& d = CarpetaDatos::De(PathDatos);
    const QDate primero = gMesProductos, ultimo = primero.addDays(primero.daysInMonth() - 1);
    int filas = 0;
    for (auto _ : s) {
        QSqlQuery staff(d.db()), motivo(d.db());
        staff.prepare(QStringLiteral("SELECT Nombre FROM Vendedor WHERE %1").arg(Llave("Codigo")));
        motivo.prepare(QStringLiteral("SELECT Nombre FROM TipoElimPro WHERE %1").arg(Llave("Codigo")));
        // One cache for people and another for reasons, because their codes come from different
        // tables and could coincide.
        QHash<QString, std::optional<QString>> nombres, motivos;
        // Looks a code up once and remembers the answer, including that there was none. No value
        // means no such row, which the caller can tell from a row with an empty name.
        const auto busca = [](QSqlQuery& q, QHash<QString, std::optional<QString>>& cache, const QString& c) {
            auto it = cache.constFind(c);
            if (it == cache.constEnd()) {
                q.addBindValue(c);
                q.exec();
                it = cache.insert(c, q.next() ? std::optional<QString>(q.value(0).toString()) : std::nullopt);
            }
            return *it;
        };
        // Ordered by date because Secuencia is numbered as the rows arrive, so the numbers follow
        // the calendar.
        QSqlQuery q = d.Ejecuta(QStringLiteral("SELECT Fecha, Hora, Salon, Numero, Administrador, Cajero, Garzon, Descrip, "
                                               "CodElim, Cantidad, Total FROM Eliminados WHERE %1 ORDER BY %2")
                                    .arg(Entre(d, "Fecha"), d.motor().SinMayusculas(QStringLiteral("Fecha"))),
                                {primero.toString(Qt::ISODate), ultimo.toString(Qt::ISODate)});
        TablaPlanaProductos plana(QStringLiteral("Secuencia INTEGER PRIMARY KEY, Fecha TEXT, Hora TEXT, Salon TEXT, "
                                                 "Numero INTEGER, NomAdmin TEXT, NomGarzon TEXT, Descrip TEXT, "
                                                 "Motivo TEXT, Cantidad INTEGER, Precio INTEGER"),
                                  11);
        TransaccionDatos t(PathTemporal);
        qint64 n = 0;
        while (q.next()) {
            // The administrator's name is used whenever that code exists, even if the name is
            // empty. Only when the code is unknown is the cashier looked up instead. The three
            // staff roles share one cache.
            const auto admin = busca(staff, nombres, q.value(4).toString());
            // The time is cut to hours and minutes, so 21:05:00 becomes 21:05. Numero is reduced
            // to its digits before it is read as an integer.
            plana.Fila({++n, q.value(0), q.value(1).toString().left(5), q.value(2),
                        EnteroTexto(ExtraeDigitos(q.value(3).toString())),
                        admin ? *admin : busca(staff, nombres, q.value(5).toString()).value_or(QString()),
                        busca(staff, nombres, q.value(6).toString()).value_or(QString()), q.value(7),
                        busca(motivo, motivos, q.value(8).toString()).value_or(QString()),
                        EnteroTexto(q.value(9).toString()), EnteroTexto(q.value(10).toString())});
        }
        t.Confirma();
        filas = plana.filas;
    }
    s.counters["filas"] = filas;
}

}  // namespace informes_productos_detail

// Adds the catalogue, the detail lines of direct sales and the deleted lines. What it writes
// depends only on the counters and the current date, so runs on the same day give equal data.
void GeneraProductosInformes(const QString& datos, int anos)
{
    using namespace informes_productos_detail;
    using historia_ventas::InsercionPorLotes;
    CarpetaDatos& base = CarpetaDatos::De(datos);
    // Looks for the first generated product instead of counting the table, since other products
    // may already be there and shouldn't stop the generation.
    if (historia_ventas::HistoriaHecha(base, QStringLiteral("SELECT COUNT(*) FROM ICompuesto WHERE Codigo = ?"),
                                       {Producto(1)}))
        return;
    std::fprintf(stderr, "Generando %d productos con receta, ventas directas y lineas eliminadas ...\n", kProductos);
    // Covers catalogue and history together. A run that stops before the commit leaves no first
    // product behind, so the next run generates again.
    TransaccionDatos t(datos);
    {
        InsercionPorLotes art(base, QStringLiteral("Inventario"),
                              {QStringLiteral("Codigo"), QStringLiteral("Nombre"), QStringLiteral("FactorCnv"),
                               QStringLiteral("CostoAct"), QStringLiteral("EquivDet"), QStringLiteral("ExistAct"),
                               QStringLiteral("UniCmpaIdx"), QStringLiteral("UniVtaIdx"), QStringLiteral("Activo")});
        // With the factor of 1000, the costs per unit run from 2.007 for the first article to 4.1
        // for the last.
        for (int i = 1; i <= kArticulos; ++i)
            art.Agrega({ArticuloBench(i), QStringLiteral("ARTICULO BENCH %1").arg(i), 1000.0, double(2000 + i * 7), 50000.0,
                        50.0, 1, 2, QStringLiteral("1")});
        InsercionPorLotes isub(base, QStringLiteral("ISubCompuesto"),
                               {QStringLiteral("Codigo"), QStringLiteral("Tipo"), QStringLiteral("Nombre")});
        InsercionPorLotes dsub(base, QStringLiteral("DSubCompuesto"),
                               {QStringLiteral("Codigo"), QStringLiteral("CodArt"), QStringLiteral("Cantidad")});
        // Each sub-recipe has three different articles, since the steps 0, 37 and 74 never meet
        // within 300. The quantities are 0.05, 0.10 and 0.15.
        for (int i = 1; i <= kSubRecetas; ++i) {
            isub.Agrega({SubReceta(i), QStringLiteral("S"), QStringLiteral("SUBRECETA BENCH %1").arg(i)});
            for (int k = 0; k < 3; ++k)
                dsub.Agrega({SubReceta(i), ArticuloBench(1 + (i * 11 + k * 37) % kArticulos), 0.05 * (k + 1)});
        }
        InsercionPorLotes prod(base, QStringLiteral("ICompuesto"),
                               {QStringLiteral("Codigo"), QStringLiteral("Tipo"), QStringLiteral("Nombre"),
                                QStringLiteral("Precio"), QStringLiteral("Precio2"), QStringLiteral("Precio3"),
                                QStringLiteral("Tipo1"), QStringLiteral("Tipo2"), QStringLiteral("Tipo3"),
                                QStringLiteral("PorcRcta1"), QStringLiteral("PorcRcta2"), QStringLiteral("Rubro"),
                                QStringLiteral("Familia"), QStringLiteral("Categoria")});
        InsercionPorLotes rec(base, QStringLiteral("DCompuesto"),
                              {QStringLiteral("Codigo"), QStringLiteral("CodArt"), QStringLiteral("Nombre"),
                               QStringLiteral("Cantidad"), QStringLiteral("Unidad")});
        for (int i = 1; i <= kProductos; ++i) {
            const double precio = 3000 + (i % 50) * 100;
            // One product in five gets a second and a third price, which gives it three rows in
            // the costing. The others have 0 there and get one.
            const bool tamanos = i % 5 == 0;
            prod.Agrega({Producto(i), QStringLiteral("R"), QStringLiteral("PRODUCTO BENCH %1").arg(i), precio,
                         tamanos ? precio * 1.3 : 0.0, tamanos ? precio * 1.6 : 0.0, QStringLiteral("INDIVIDUAL"),
                         QStringLiteral("MEDIANA"), QStringLiteral("FAMILIAR"), 15.0, 30.0,
                         QStringLiteral("R%1").arg(i % 10), QStringLiteral("F%1").arg(i % 7), -1});
            // One line per article in a recipe. With the present counts the five codes never
            // repeat, so this matters only if the counts or the steps change.
            QStringList usados;
            for (int k = 0; k < 5; ++k) {
                // In one product out of four the fifth line is a sub-recipe, so the costing has to
                // follow both kinds: product 4 uses BS05 and product 20 uses BS01.
                QString codArt = k == 4 && i % 4 == 0 ? SubReceta(1 + i % kSubRecetas)
                                                      : ArticuloBench(1 + (i * 13 + k * 71) % kArticulos);
                if (usados.contains(codArt))
                    continue;
                usados << codArt;
                rec.Agrega({Producto(i), codArt, QStringLiteral("INGREDIENTE %1").arg(codArt), 0.125 * (k + 1),
                            QStringLiteral("GRAMO")});
            }
        }
    }
    const QDate hoy = QDate::currentDate();
    InsercionPorLotes vtad(base, QStringLiteral("DetCierCmdVtaD"),
                           {QStringLiteral("Folio"), QStringLiteral("Fecha"), QStringLiteral("Codigo"),
                            QStringLiteral("Secuencia"), QStringLiteral("Descrip"), QStringLiteral("Cantidad"),
                            QStringLiteral("Precio"), QStringLiteral("Total"), QStringLiteral("Cajero")});
    InsercionPorLotes elim(base, QStringLiteral("Eliminados"),
                           {QStringLiteral("Secuencia"), QStringLiteral("Salon"), QStringLiteral("Numero"),
                            QStringLiteral("NCierre"), QStringLiteral("Codigo"), QStringLiteral("Fecha"),
                            QStringLiteral("Hora"), QStringLiteral("Cajero"), QStringLiteral("Administrador"),
                            QStringLiteral("Garzon"), QStringLiteral("Descrip"), QStringLiteral("Cantidad"),
                            QStringLiteral("Precio"), QStringLiteral("Total"), QStringLiteral("CodElim")});
    // These counters run on through all the days, so folios and deleted-line numbers aren't
    // repeated.
    qint64 folio = 1, venta = 0, secuencia = 0;
    // Stops at yesterday, so that each generated day is complete.
    for (QDate d = hoy.addYears(-anos); d < hoy; d = d.addDays(1)) {
        const QString fecha = d.toString(Qt::ISODate);
        for (int v = 0; v < 100; ++v, ++folio)
            for (int l = 1; l <= 3; ++l, ++venta) {
                // 7 and 2000 have no common factor, so 2000 consecutive lines go through each
                // product once. A day has 300 lines and thus 300 different products. The remainder
                // is taken before the conversion to int, which keeps the value small however long
                // the history is.
                const int i = 1 + int((venta * 7) % kProductos);
                // The second line of each sale has two units at 5000 and so a total of 10000. The
                // other two have one unit.
                vtad.Agrega({QString::number(folio), fecha, Producto(i), l, QStringLiteral("PRODUCTO BENCH %1").arg(i),
                             l == 2 ? QStringLiteral("2") : QStringLiteral("1"), QStringLiteral("5000"),
                             l == 2 ? QStringLiteral("10000") : QStringLiteral("5000"), QStringLiteral("3")});
            }
        // Twenty deleted lines a day, one per minute from 21:00 to 21:19, on tables 01 to 12. The
        // administrator code alternates between two values, so the name lookup meets different
        // codes.
        for (int e = 0; e < 20; ++e) {
            ++secuencia;
            elim.Agrega({secuencia, QStringLiteral("1"), QString::number(1 + e % 12).rightJustified(2, u'0'),
                         secuencia, QStringLiteral("400001"), fecha, QStringLiteral("21:%1:00").arg(e, 2, 10, QLatin1Char('0')),
                         QStringLiteral("3"), e % 3 == 0 ? QStringLiteral("ADMIN") : QStringLiteral("1"),
                         QStringLiteral("4"), QStringLiteral("PLATO"), QStringLiteral("1"), QStringLiteral("6000"),
                         QStringLiteral("6000"), QStringLiteral("1")});
        }
    }
    // These two batches are still open here, so the rows they hold must be written before the
    // commit to belong to the transaction.
    vtad.Vacia();
    elim.Vacia();
    t.Confirma();
}

// Call it after the data exists. The benchmarks read the two dates when they run, not when they
// are registered.
void RegistraBenchProductos(const QDate& dia, const QDate& mes)
{
    using namespace informes_productos_detail;
    gDiaProductos = dia;
    gMesProductos = mes;
    benchmark::RegisterBenchmark("CostoVenta/Tarvion", CostoVenta_Tarvion)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("CostoVenta/Sql", CostoVenta_Sql)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("CostoSegConsumoDia/Tarvion", CostoSegConsumo_Tarvion)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("CostoSegConsumoDia/Sql", CostoSegConsumo_Sql)->Unit(benchmark::kMillisecond);
    // The two movement reports share one template and differ only in the form class, while each
    // has an SQL function of its own.
    benchmark::RegisterBenchmark("MovVtaMens/Tarvion", Movimiento_Tarvion<TFQrMovVtaMens>)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("MovVtaMens/Sql", MovVtaMens_Sql)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("MovInvSegVta/Tarvion", Movimiento_Tarvion<TFQrMovVtaSegCmo>)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("MovInvSegVta/Sql", MovInvSegVta_Sql)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("EliminadosMes/Tarvion", Eliminados_Tarvion)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("EliminadosMes/Sql", Eliminados_Sql)->Unit(benchmark::kMillisecond);
}
