// The preparer's routines of the sales and purchase summaries: by category and
// family, the products of one category and family, and the product rankings
// (per day, most sold, by waiter, most bought). The range's lines are summed
// per line code by the engine (the table layer's grouped sums); each product's
// category, name and recipe cost is then looked up once, and each work-table
// row written once.
#include "reports/tfpreparafile.h"

#include "core/datos.h"
#include "core/globales.h"
#include "core/impresion.h"
#include "core/inventario_receta.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "core/utilidades.h"
#include "platform/database.h"
#include "platform/rango.h"
#include "reports/tablatrabajo.h"
#include "reports/ventasgrupos.h"

#include <QProgressBar>
#include <QSet>
#include <map>

namespace tfpreparafile_ventas_detail {

// Subtracted from, so that an ascending index lists the largest figure first: an amount of 5000
// gives 999995000 and one of 100 gives 999999900, so 5000 comes ahead. The order holds for any
// sign, but the key stays positive just while the figure is below this base.
constexpr double kBaseIndice = 1000000000.0;

// A date slot; one that is no date gives an empty range.
QDate FechaRanura(const QString& texto)
{
    // Both the validation and the parsing sit inside the try, so a conversion error from either
    // ends as a null QDate. Callers that test isValid() rely on that; other exceptions still pass
    // through.
    try {
        return LeeFechaCorta(ValidaFecha(texto));
    } catch (const EConvertError&) {
        return {};
    }
}

// The ranking tables share their product columns.
const QString kCamposProducto = QStringLiteral(
    "Nombre    :C:120:0:NomCateg  :C:30:0:Unidad    :C:10:0:Costo     :F:00:0:PVenta    :F:00:0:"
    "TPVenta   :F:00:0:Margen    :F:00:0:UtilX1    :F:00:0:TCosto    :F:00:0:Cantidad  :F:00:0:"
    "Total     :F:00:0:IndiceOr  :F:00:0:");

// One product of a ranking, summed in memory and written once.
struct ProductoRanking {
    QString categoria, nomCateg, nombre;
    double pVenta = 0, cantidad = 0, total = 0;
    // A product's summed lines of one table add into its row.
    void Suma(const SumaLineaVenta& s)
    {
        // The last summed line decides the name: when a product was sold under several
        // descriptions, the one read last is kept, while quantity and amount accumulate over them
        // all.
        nombre = s.descripcion;
        cantidad += s.cantidad;
        total += s.total;
    }
};
using Ranking = std::map<std::pair<QString, QString>, ProductoRanking>;

// The price of one unit: the lines are summed, not read one by one.
void PreciosUnitarios(Ranking& ranking)
{
    // Must run after every line table has been added, since it divides the final totals. The
    // result is an average: 2 units at 1000 and 1 at 1300 give 3300 / 3 = 1100. Quantities can add
    // up to 0, hence DivideSeguro instead of a bare division.
    for (auto& [llave, r] : ranking)
        r.pVenta = DivideSeguro(r.total, r.cantidad);
}

// The order-screen category of a product: its first ArtPubs row's, named by
// PGenerales Categ<n>; "200" "Categoria no definida" without a button.
class CategoriasProducto {
public:
    // Answers from the cache when it can. Products without a button are cached too, with the
    // default pair, so a code that comes back from another line table costs no second search.
    std::pair<QString, QString> Busca(const QString& producto)
    {
        auto it = categorias_.constFind(producto);
        if (it != categorias_.constEnd())
            return *it;
        std::pair<QString, QString> c{QStringLiteral("200"), QStringLiteral("Categoria no definida")};
        // The search relies on the cursor being opened on the Codigo index; another index would
        // compare the product code with the wrong field.
        if (botones_.tabla.FindKey({producto})) {
            c.first = botones_.tabla.FieldByName(QStringLiteral("Categoria")).AsString().trimmed();
            c.second = Nombre(c.first);
        }
        return *categorias_.insert(producto, c);
    }

private:
    static QString Nombre(const QString& categoria)
    {
        bool ok = false;
        const int n = categoria.toInt(&ok);
        // Categories that are not a number from 1 to 40 get an empty name, so no field outside
        // Categ1 to Categ40 is asked for. "7" reads Categ7; "41" or "BAR" keeps its code with no
        // name.
        return ok && n >= 1 && n <= 40 ? CampoPGenerales(QStringLiteral("Categ") + QString::number(n)) : QString();
    }
    // A cursor of its own, so that these searches don't move the position or index of the shared
    // Dt1 table.
    CursorPropio botones_{PathDatos, Dt1->TArtPubs.TableName, QStringLiteral("Codigo")};
    QHash<QString, std::pair<QString, QString>> categorias_;
};

// Writes a ranking's products, IndiceOr from the quantity (porCantidad) or
// the amount; with costos, the recipe cost of what was sold and the margin.
void EscribeRanking(TTable& d, const std::map<std::pair<QString, QString>, ProductoRanking>& productos,
                    bool categoria, bool porCantidad, CostosReceta* costos)
{
    // All rows of the ranking go into one transaction on the work database, confirmed after the
    // last row.
    TransaccionDatos tr(PathTemporal);
    for (const auto& [llave, p] : productos) {
        // Without costos the cost is 0, so the margin equals the whole amount. With it, 10 units
        // of a recipe costing 300 give 3000.
        const double tCosto = costos ? costos->CostoProducto(llave.second) * p.cantidad : 0;
        EscribeFila(d, true, [&] {
            const auto F = [&d](const char* campo) { return d.FieldByName(QLatin1String(campo)); };
            // The flag has to match the table's layout: the flat layouts have no Categoria field,
            // so callers that created one pass false.
            if (categoria) {
                F("Categoria") = p.categoria;
                F("NomCateg") = p.nomCateg;
            }
            F("Codigo") = llave.second;
            F("CodArt") = llave.second;
            F("Nombre") = p.nombre;
            F("PVenta").SetAsFloat(p.pVenta);
            F("TPVenta").SetAsFloat(p.total);
            F("Cantidad").SetAsFloat(p.cantidad);
            F("Total").SetAsFloat(p.total);
            F("TCosto").SetAsFloat(tCosto);
            F("Margen").SetAsFloat(p.total - tCosto);
            // Margin as a percentage of the amount sold: a cost of 3000 on sales of 5000 gives 100
            // - 300000 / 5000 = 40. It turns negative when the recipe costs more than was charged.
            F("UtilX1").SetAsFloat(100 - DivideSeguro(tCosto * 100, p.total));
            F("IndiceOr").SetAsFloat(kBaseIndice - (porCantidad ? p.cantidad : p.total));
        });
    }
    tr.Confirma();
}

// Merges one batch of group sums into the work table, so it can be called once per line table. It
// leaves the table indexed by Codigo; callers must switch to IndiceOr before the report reads it.
void EscribeGrupos(TTable& d, const std::vector<FilaGrupo>& grupos)
{
    // Each line table adds into the rows of the tables read before it.
    d.SetIndexFieldNames(QStringLiteral("Codigo"));
    TransaccionDatos tr(PathTemporal);
    for (const FilaGrupo& g : grupos) {
        // Decides between a new row and an edit of the group's existing one. FindKey also
        // positions the table on that row, which the reads of Cantidad and Total below depend on.
        const bool existe = d.FindKey({g.codigo});
        EscribeFila(d, !existe, [&] {
            const double cantidad = d.FieldByName(QStringLiteral("Cantidad")).AsFloat() + g.cantidad;
            const qint64 total = d.FieldByName(QStringLiteral("Total")).AsLargeInt() + g.total;
            d.FieldByName(QStringLiteral("Codigo")) = g.codigo;
            d.FieldByName(QStringLiteral("Nombre")) = g.nombre;
            d.FieldByName(QStringLiteral("Cantidad")).SetAsFloat(cantidad);
            d.FieldByName(QStringLiteral("Total")) = total;
            // Recomputed from the merged total on each pass, or the group would keep the rank of
            // its first batch. Batches of 3000 and 2000 leave Total 5000 and IndiceOr 999995000.
            d.FieldByName(QStringLiteral("IndiceOr")).SetAsFloat(kBaseIndice - double(total));
        });
    }
    tr.Confirma();
}

}  // namespace tfpreparafile_ventas_detail

// ---- by category and family -----------------------------------------------------

void TFPreparaFile::CreaTblRubro()
{
    // Codes as wide as the masters'; quantities keep their decimals.
    temporal_ = std::make_unique<TablaTrabajo>(
        QStringLiteral("Codigo    :C:15:0:Nombre    :C:40:0:Cantidad  :F:00:0:Total     :N:00:0:IndiceOr  :F:00:0:"),
        QStringLiteral("Codigo"), QStringLiteral("IndiceOr"), QStringLiteral("IndiceOr"));
}

// Handles a single line table and advances the progress bar by one step; the results of successive
// calls build up in temporal_. Each call ends ordered by rank, which is harmless to the next
// because EscribeGrupos sets its own index again.
void TFPreparaFile::LlenaTabla(const QString& lineas)
{
    using namespace tfpreparafile_ventas_detail;
    // The two sales modes name the grouping themselves; under any other mode Parametro10 carries
    // it. Whatever is not "VentasRubro" then groups by family.
    const QString clave = ModoLlamada == QLatin1String("VentasRubro") || ModoLlamada == QLatin1String("VentasFamilia")
                              ? ModoLlamada
                              : Parametro10;
    EscribeGrupos(temporal_->tabla, VentasPorGrupo(FechaRanura(Parametro1), FechaRanura(Parametro2),
                                                   clave != QLatin1String("VentasRubro"), {lineas}));
    ProgressBar1->setValue(ProgressBar1->value() + 1);
    temporal_->tabla.SetIndexFieldNames(QStringLiteral("IndiceOr"));
    temporal_->tabla.First();
}

// Purchases share the sales layout because EscribeGrupos fills both.
void TFPreparaFile::CreaCompRubro() { CreaTblRubro(); }

// Unlike LlenaTabla, this takes the whole range in a single call. Any mode other than
// "ComprasFamilia" groups by category.
void TFPreparaFile::LlenaCompRubro()
{
    using namespace tfpreparafile_ventas_detail;
    EscribeGrupos(temporal_->tabla, ComprasPorGrupo(FechaRanura(Parametro1), FechaRanura(Parametro2),
                                                    ModoLlamada == QLatin1String("ComprasFamilia")));
    temporal_->tabla.SetIndexFieldNames(QStringLiteral("IndiceOr"));
    temporal_->tabla.First();
}

// ---- the products of a category and family --------------------------------------------

void TFPreparaFile::CreaVtaRubFam()
{
    using namespace tfpreparafile_ventas_detail;
    // One row per product with no Categoria field, which is why FiltraVtaRubFam passes categoria
    // as false to EscribeRanking.
    temporal_ = std::make_unique<TablaTrabajo>(
        QStringLiteral("Codigo    :C:60:0:CodArt    :C:60:0:") + kCamposProducto, QStringLiteral("Codigo"),
        QStringLiteral("IndiceOr"), QStringLiteral("IndiceOr"));
}

void TFPreparaFile::FiltraVtaRubFam()
{
    using namespace tfpreparafile_ventas_detail;
    // The dates come from slots 11 and 12 here, not 1 and 2 as in the other routines, because
    // Parametro1 is one of the filter's arguments.
    const QDate desde = FechaRanura(Parametro11), hasta = FechaRanura(Parametro12);
    ProductosVenta productos;
    // Slots 7 and 8 are handed to CumpleFiltro below; clearing them keeps values left by an
    // earlier use of these shared slots out of the filter.
    Parametro7.clear();
    Parametro8.clear();
    Ranking ranking;
    OpcionesSumaLineas o;
    o.descripcion = true;
    for (const QString& tabla : TablasLineasVenta()) {
        for (const SumaLineaVenta& s : SumaLineasVenta(tabla, desde, hasta, o)) {
            const QString codigo = CodigoProductoVenta(s.codigo);
            const ProductosVenta::Producto& p = productos.Busca(codigo);
            // A sold code that is not in the product master has no category or family to test, so
            // it is left out of this report altogether.
            if (!p.existe || !CumpleFiltro(Parametro1, Parametro6, Parametro7, Parametro8, p.rubro, p.familia, {}, {}))
                continue;
            // The category half of the key stays empty, so the ranking has one entry per product
            // code, as the table's Codigo key expects.
            ranking[{QString(), codigo}].Suma(s);
        }
        ProgressBar1->setValue(ProgressBar1->value() + 1);
    }
    PreciosUnitarios(ranking);
    // No recipe costs are passed, so TCosto is written as 0. The order follows the quantity for
    // "Cnt" and the amount for any other value.
    EscribeRanking(temporal_->tabla, ranking, false, Parametro3 == QLatin1String("Cnt"), nullptr);
    temporal_->tabla.SetIndexFieldNames(QStringLiteral("IndiceOr"));
    temporal_->tabla.First();
}

// ---- per day of the month -----------------------------------------------------------

void TFPreparaFile::VentasxDia()
{
    using namespace tfpreparafile_ventas_detail;
    // The product's description and production centre ride along: the
    // production-centre report groups on the centre, and both name the product.
    temporal_ = std::make_unique<TablaTrabajo>(
        QStringLiteral("Dia       :C:10:0:Codigo    :C:60:0:Nombre    :C:45:0:Producto  :C:120:0:"
                       "Cantidad  :F:00:0:Neto      :N:00:0:Total     :N:00:0:ImpreAux  :C:10:0:IndiceOr  :F:00:0:"),
        QStringLiteral("Dia;Codigo"), QStringLiteral("ImpreAux;Dia;Codigo"), QStringLiteral("Centro"));
    const QDate desde = FechaRanura(Parametro1), hasta = FechaRanura(Parametro2);
    // An empty slot means every product; otherwise the comparison is exact, against the code after
    // CodigoProductoVenta.
    const QString articulo = Parametro12.trimmed();
    const bool porCantidad = Parametro3 == QLatin1String("Cnt");
    ProductosVenta productos;
    struct Dia {
        QString nombreDia, producto, centro;
        double cantidad = 0;
        qint64 neto = 0;
    };
    // Keyed by two-digit day and product code, the same pair as the work table's key, so each
    // entry becomes exactly one row.
    std::map<std::pair<QString, QString>, Dia> dias;
    OpcionesSumaLineas o;
    o.porDia = true;
    o.descripcion = true;
    for (const QString& tabla : TablasLineasVenta()) {
        for (const SumaLineaVenta& s : SumaLineasVenta(tabla, desde, hasta, o)) {
            const QString codigo = CodigoProductoVenta(s.codigo);
            if (!articulo.isEmpty() && codigo != articulo)
                continue;
            // Padded because the day is stored and ordered as text: without the zero, "10" would
            // sort ahead of "2".
            const QString dia = RellenaCeros(QString::number(s.fecha.day()), 2);
            Dia& d = dias[{dia, codigo}];
            // The first line for this day and product fills in what doesn't change, the weekday
            // name and the centre, so later lines skip both lookups. A product missing from the
            // master still gets a row, under "S/Centro".
            if (d.nombreDia.isEmpty()) {
                d.nombreDia = ObtieneNombreDia(EscribeFechaCorta(s.fecha));
                const ProductosVenta::Producto& p = productos.Busca(codigo);
                d.centro = p.existe ? p.centro : QStringLiteral("S/Centro");
            }
            d.producto = s.descripcion;
            d.cantidad += s.cantidad;
            d.neto += s.total;
        }
        ProgressBar1->setValue(ProgressBar1->value() + 1);
    }
    TTable& t = temporal_->tabla;
    TransaccionDatos tr(PathTemporal);
    for (const auto& [llave, d] : dias)
        EscribeFila(t, true, [&] {
            t.FieldByName(QStringLiteral("Dia")) = llave.first;
            t.FieldByName(QStringLiteral("Codigo")) = llave.second;
            t.FieldByName(QStringLiteral("Nombre")) = d.nombreDia;
            t.FieldByName(QStringLiteral("Producto")) = d.producto;
            t.FieldByName(QStringLiteral("Cantidad")).SetAsFloat(d.cantidad);
            t.FieldByName(QStringLiteral("Neto")) = d.neto;
            t.FieldByName(QStringLiteral("ImpreAux")) = d.centro;
            t.FieldByName(QStringLiteral("IndiceOr")).SetAsFloat(kBaseIndice - (porCantidad ? d.cantidad : double(d.neto)));
        });
    tr.Confirma();
    // The production-centre report needs the rows of one centre together, so ImpreAux leads its
    // index; the daily report runs by day and then product.
    t.SetIndexFieldNames(ModoLlamada == QLatin1String("CentrosProd") ? QStringLiteral("ImpreAux;Dia;Codigo")
                                                                     : QStringLiteral("Dia;Codigo"));
    t.First();
}

// ---- most sold ---------------------------------------------------------------------------

void TFPreparaFile::CreaArtMasVendidos(bool plano)
{
    using namespace tfpreparafile_ventas_detail;
    // Only the waiter report prints the waiter's name.
    Parametro33.clear();
    // The flat layout holds one ranking of all products. The other adds Categoria to the key and
    // ranks inside each category. SeleArtMasVendidos must be called with the same plano value,
    // because it writes the fields and picks the index of that layout.
    if (plano) {
        temporal_ = std::make_unique<TablaTrabajo>(
            QStringLiteral("Codigo    :C:60:0:CodArt    :C:60:0:") + kCamposProducto, QStringLiteral("Codigo"),
            QStringLiteral("IndiceOr"), QStringLiteral("IndiceOr"));
        return;
    }
    temporal_ = std::make_unique<TablaTrabajo>(
        QStringLiteral("Categoria :C:03:0:Codigo    :C:60:0:CodArt    :C:60:0:") + kCamposProducto,
        QStringLiteral("Categoria;Codigo"), QStringLiteral("Categoria;IndiceOr"), QStringLiteral("CatIndice"));
    // The ranking by category goes by quantity whatever was chosen before; the slot is set so that
    // it agrees with the order SeleArtMasVendidos uses.
    Parametro3 = QStringLiteral("Cnt");
}

void TFPreparaFile::SeleArtMasVendidos(bool plano)
{
    using namespace tfpreparafile_ventas_detail;
    const QDate desde = FechaRanura(Parametro1), hasta = FechaRanura(Parametro2);
    // The product filter is in slot 18 here, since slot 12, which holds the product in VentasxDia,
    // carries the cashier in this report.
    const QString articulo = Parametro18.trimmed();
    OpcionesSumaLineas o;
    o.soloPositivas = true;
    o.descripcion = true;
    o.cajero = Parametro12.trimmed();
    CategoriasProducto categorias;
    Ranking ranking;
    for (const QString& tabla : TablasLineasVenta()) {
        for (const SumaLineaVenta& s : SumaLineasVenta(tabla, desde, hasta, o)) {
            const QString codigo = CodigoProductoVenta(s.codigo);
            if (!articulo.isEmpty() && codigo != articulo)
                continue;
            // Stays a pair of empty strings in the flat ranking, which makes the key depend on the
            // product alone and saves the category searches.
            std::pair<QString, QString> categoria;
            if (!plano)
                categoria = categorias.Busca(codigo);
            ProductoRanking& r = ranking[{categoria.first, codigo}];
            r.categoria = categoria.first;
            r.nomCateg = categoria.second;
            r.Suma(s);
        }
        ProgressBar1->setValue(ProgressBar1->value() + 1);
    }
    PreciosUnitarios(ranking);
    // Each product's recipe is costed once for the run.
    CostosReceta costos;
    // The category fields are written just for the layout that has them, and that layout is always
    // ordered by quantity; the flat one follows Parametro3.
    EscribeRanking(temporal_->tabla, ranking, !plano, !plano || Parametro3 == QLatin1String("Cnt"), &costos);
    temporal_->tabla.SetIndexFieldNames(plano ? QStringLiteral("IndiceOr") : QStringLiteral("Categoria;IndiceOr"));
    temporal_->tabla.First();
}

// ---- one waiter's products ------------------------------------------------------------------

void TFPreparaFile::CreaVtaGarzon()
{
    using namespace tfpreparafile_ventas_detail;
    // Codigo carries the product too: the report's file names every row by it.
    temporal_ = std::make_unique<TablaTrabajo>(
        QStringLiteral("Garzon    :C:06:0:CodArt    :C:60:0:Codigo    :C:60:0:") + kCamposProducto,
        QStringLiteral("Garzon;CodArt"), QStringLiteral("IndiceOr"), QStringLiteral("IndiceOr"));
    // Turns on the waiter's name; the other ranking creators clear this slot so that the setting
    // doesn't carry over to them.
    Parametro33 = QStringLiteral("1");
}

void TFPreparaFile::CargaDetalleGarzon()
{
    using namespace tfpreparafile_ventas_detail;
    const QDate desde = FechaRanura(Parametro1), hasta = FechaRanura(Parametro2);
    const QString garzon = Parametro4.trimmed();
    const QString articulo = Parametro5.trimmed();
    TTable& t = temporal_->tabla;
    // With a missing date or a reversed range nothing is queried, and the report gets the table
    // empty and at its start.
    if (!desde.isValid() || !hasta.isValid() || desde > hasta) {
        t.First();
        return;
    }
    // The waiter's closed orders of the range only (every waiter's when none
    // is chosen), then their lines summed by the engine per order and product.
    QSet<QString> folios;
    {
        // With a waiter chosen, both bounds repeat his code, so the composite index yields his
        // orders alone, limited by date within them.
        const RangoIndice rango = garzon.isEmpty()
                                      ? RangoIndice{QStringLiteral("Fecha"), {desde}, {hasta}}
                                      : RangoIndice{QStringLiteral("Garzon;Fecha"), {garzon, desde}, {garzon, hasta}};
        LecturaRango r(PathDatos, QStringLiteral("CierCmd"), rango, {}, {QStringLiteral("FolioCierre")});
        while (r.Siguiente())
            folios.insert(r.FieldByName(QStringLiteral("FolioCierre")).AsString());
    }
    std::map<QString, ProductoRanking> productos;
    // With no orders there are no lines to sum, so the query is skipped and the table stays empty.
    if (!folios.isEmpty()) {
        // Grouped by folio, product, name and day: a line counts when its day
        // is in the range too.
        const QStringList grupo{QStringLiteral("Codigo"), QStringLiteral("Descrip"), QStringLiteral("Fecha")};
        // The order matters below: sumas[0] is the quantity and sumas[1] the amount. In the same
        // way valores holds the folio, code, description and date at positions 0 to 3, in both
        // branches.
        const QVector<CampoSuma> sumas{{QStringLiteral("Cantidad"), nDecimales}, {QStringLiteral("Total"), 0}};
        // One waiter's lines are read by his orders' folios alone; every
        // waiter's are the range's lines.
        const std::vector<GrupoSuma> lineas =
            garzon.isEmpty()
                ? SumaRango(PathDatos, QStringLiteral("DetCierCmd"), {QStringLiteral("Fecha"), {desde}, {hasta}},
                            QStringList{QStringLiteral("FolioCierre")} + grupo, sumas)
                : SumaPorValores(PathDatos, QStringLiteral("DetCierCmd"), QStringLiteral("FolioCierre"), folios.values(),
                                 grupo, sumas);
        for (const GrupoSuma& g : lineas) {
            // Needed when no waiter is chosen: that query takes lines by their own date and can
            // return folios whose order isn't among those read from CierCmd.
            if (!folios.contains(g.valores[0].toString()))
                continue;
            const QDate dia = QDate::fromString(g.valores[3].toString().left(10), Qt::ISODate);
            // Needed when a waiter is chosen: that query goes by folio with no date limit, so it
            // can return lines dated outside the range.
            if (dia < desde || dia > hasta)
                continue;
            QString codigo = CodigoProductoVenta(g.valores[1].toString());
            // Drops the suffix that starts at "**c/", so "CAFE**c/LECHE" counts as "CAFE" together
            // with the plain product. This comes before the filter, which therefore matches the
            // base code and takes in its variants.
            const qsizetype p = codigo.indexOf(QLatin1String("**c/"));
            if (p >= 0)
                codigo = codigo.left(p);
            if (!articulo.isEmpty() && codigo != articulo)
                continue;
            ProductoRanking& r = productos[codigo];
            r.nombre = g.valores[2].toString();
            r.cantidad += g.sumas[0];
            r.total += g.sumas[1];
        }
    }
    TransaccionDatos tr(PathTemporal);
    for (const auto& [codigo, r] : productos)
        EscribeFila(t, true, [&] {
            // Empty when no waiter was chosen: the rows then add up all waiters, still one per
            // product.
            t.FieldByName(QStringLiteral("Garzon")) = garzon;
            t.FieldByName(QStringLiteral("CodArt")) = codigo;
            t.FieldByName(QStringLiteral("Codigo")) = codigo;
            t.FieldByName(QStringLiteral("Nombre")) = r.nombre;
            t.FieldByName(QStringLiteral("Cantidad")).SetAsFloat(r.cantidad);
            t.FieldByName(QStringLiteral("TPVenta")).SetAsFloat(r.total);
            t.FieldByName(QStringLiteral("Total")).SetAsFloat(r.total);
            // This report ranks by quantity and doesn't look at Parametro3.
            t.FieldByName(QStringLiteral("IndiceOr")).SetAsFloat(kBaseIndice - r.cantidad);
        });
    tr.Confirma();
    t.SetIndexFieldNames(QStringLiteral("IndiceOr"));
    t.First();
}

// ---- most bought ----------------------------------------------------------------------------

void TFPreparaFile::CreaProdCompra()
{
    Parametro33.clear();
    temporal_ = std::make_unique<TablaTrabajo>(
        QStringLiteral("Codigo    :C:30:0:Nombre    :C:60:0:Unidad    :C:10:0:Costo     :F:00:0:PVenta    :F:00:0:"
                       "TPVenta   :F:00:0:Margen    :F:00:0:UtilX1    :F:00:0:TCosto    :F:00:0:Cantidad  :F:00:0:"
                       "Total     :F:00:0:IndiceOr  :F:00:0:"),
        QStringLiteral("Codigo"), QStringLiteral("IndiceOr"), QStringLiteral("IndiceOr"));
}

void TFPreparaFile::TrasProdCompra()
{
    using namespace tfpreparafile_ventas_detail;
    const QDate desde = FechaRanura(Parametro1), hasta = FechaRanura(Parametro2);
    TTable& t = temporal_->tabla;
    // For each article, the quantity in first and the net amount in second; the amount is kept as
    // an integer.
    std::map<QString, std::pair<double, qint64>> compras;
    if (desde.isValid() && hasta.isValid() && desde <= hasta) {
        // Summed per article, document type and state; annulled documents and
        // other types are then left out.
        const std::vector<GrupoSuma> lineas = SumaRango(
            PathDatos, QStringLiteral("DetFact"), {QStringLiteral("FechaEmi;Numero"), {desde}, {hasta}},
            {QStringLiteral("Codigo"), QStringLiteral("TipoDoc"), QStringLiteral("Estado")},
            {{QStringLiteral("Cantidad"), DecimalesCantidadLinea}, {QStringLiteral("Neto"), 0}},
            {{QStringLiteral("ClientProv"), QStringLiteral("PRO")}});
        static const QSet<QString> tipos{QStringLiteral("BOL"), QStringLiteral("CIG"), QStringLiteral("FAC"),
                                         QStringLiteral("50"), QStringLiteral("AVT")};
        for (const GrupoSuma& g : lineas) {
            // valores follows the grouping list: article, document type, state. An article comes
            // back once per type and state, so the accepted groups are added together here.
            const QString codigo = g.valores[0].toString();
            if (codigo.trimmed().isEmpty() || !tipos.contains(g.valores[1].toString().trimmed()) ||
                g.valores[2].toString() == QLatin1String("A"))
                continue;
            auto& c = compras[codigo];
            c.first += g.sumas[0];
            c.second += qint64(g.sumas[1]);
        }
    }
    const bool porCantidad = Parametro3 == QLatin1String("Cnt");
    // Articles that were bought but are missing from Inventario keep their row, with a fixed
    // notice as the name, so their amounts still show.
    NombresMaestro articulos(QStringLiteral("Inventario"));
    TransaccionDatos tr(PathTemporal);
    for (const auto& [codigo, c] : compras)
        EscribeFila(t, true, [&] {
            t.FieldByName(QStringLiteral("Codigo")) = codigo;
            t.FieldByName(QStringLiteral("Nombre")) =
                articulos.Existe(codigo) ? articulos.Nombre(codigo) : QStringLiteral("** Prod. falta en Inventario **");
            t.FieldByName(QStringLiteral("Cantidad")).SetAsFloat(c.first);
            t.FieldByName(QStringLiteral("TPVenta")).SetAsFloat(double(c.second));
            // Quantity for "Cnt", net amount otherwise, turned round by the base so that the
            // ascending index starts with the largest purchase.
            t.FieldByName(QStringLiteral("IndiceOr")).SetAsFloat(kBaseIndice - (porCantidad ? c.first : double(c.second)));
        });
    tr.Confirma();
    t.SetIndexFieldNames(QStringLiteral("IndiceOr"));
    t.First();
}
