/*
 * Totals a period's sales or purchases by category or family. For sales, SumaLineasVenta turns
 * each line table into sums per code, and VentasPorGrupo finds each code's product through
 * ProductosVenta and adds the sum to its group. ComprasPorGrupo sums the purchase lines directly
 * with SumaRango and takes the group from Inventario. Both collect in a map keyed by group code
 * and end in Ordena. The lookup classes keep what they have read, so an object does not see later
 * changes to its master and should live for one run.
 */
#include "reports/ventasgrupos.h"

#include "core/datos.h"
#include "core/globales.h"
#include "core/inventario_receta.h"
#include "core/tablas.h"
#include "platform/formatos.h"
#include "platform/rango.h"

#include <algorithm>
#include <map>

// Built once and valid until the program ends. SumaLineasVenta reads Fecha, Codigo, Cantidad and
// Total from a table, so one added here needs those fields.
const QStringList& TablasLineasVenta()
{
    static const QStringList tablas{QStringLiteral("DetCierCmd"), QStringLiteral("DetCierCmdVtaD"),
                                    QStringLiteral("DetCierCmdDlvry")};
    return tablas;
}

// Keeps what stands before the first "C/": "120C/15" gives "120", and a code without the mark
// comes back whole. A code that starts with it gives an empty text, which ProductosVenta takes as
// not found.
QString CodigoProductoVenta(const QString& codigoLinea)
{
    const qsizetype p = codigoLinea.indexOf(QLatin1String("C/"));
    return p < 0 ? codigoLinea : codigoLinea.left(p);
}

// ---- sale products ---------------------------------------------------------------

struct ProductosVenta::Datos {
    // The table name comes from Dt1, which must exist before a ProductosVenta is built.
    CursorPropio productos{PathDatos, Dt1->TCompuesto.TableName, QStringLiteral("Codigo")};
};

ProductosVenta::ProductosVenta() : d_(std::make_unique<Datos>()) {}
// Defined here, where Datos is complete, because unique_ptr needs the full type to destroy it.
ProductosVenta::~ProductosVenta() = default;

// The reference points into productos_, so use it before the next call, whose insertion may move
// the entries. Codes that are not found are kept too and not searched again.
const ProductosVenta::Producto& ProductosVenta::Busca(const QString& codigo)
{
    auto it = productos_.constFind(codigo);
    if (it != productos_.constEnd())
        return *it;
    Producto p;
    TTable& t = d_->productos.tabla;
    if (!codigo.isEmpty() && t.FindKey({codigo})) {
        p.existe = true;
        p.nombre = t.FieldByName(QStringLiteral("Nombre")).AsString();
        p.rubro = t.FieldByName(QStringLiteral("Rubro")).AsString().trimmed();
        p.familia = t.FieldByName(QStringLiteral("Familia")).AsString().trimmed();
        p.centro = QStringLiteral("S/Centro");
        // The first station marked "1" in this order wins: with Cocina and Cocina3 both marked the
        // result is "Cocina". With none marked, "S/Centro" stays.
        for (const char* c : {"Meson", "Cocina", "Cocina2", "Cocina3", "Cocina4", "Cocina5", "Cocina6"})
            if (t.FieldByName(QLatin1String(c)).AsString() == QLatin1String("1")) {
                p.centro = QLatin1String(c);
                break;
            }
    }
    return *productos_.insert(codigo, p);
}

// ---- code-and-name masters ----------------------------------------------------------

struct NombresMaestro::Datos {
    explicit Datos(const QString& tabla) : t(PathDatos, tabla, QStringLiteral("Codigo")) {}
    CursorPropio t;
};

NombresMaestro::NombresMaestro(const QString& tabla) : d_(std::make_unique<Datos>(tabla)) {}
NombresMaestro::~NombresMaestro() = default;

bool NombresMaestro::Existe(const QString& codigo)
{
    // Called for its effect: it leaves an entry for the code, whose first half tells whether the
    // record was found.
    Nombre(codigo);
    return nombres_.value(codigo).first;
}

// A missing code and a record without a name both give an empty text; Existe tells them apart.
QString NombresMaestro::Nombre(const QString& codigo)
{
    auto it = nombres_.constFind(codigo);
    if (it == nombres_.constEnd()) {
        TTable& t = d_->t.tabla;
        const bool existe = !codigo.isEmpty() && t.FindKey({codigo});
        it = nombres_.insert(codigo, {existe, existe ? t.FieldByName(QStringLiteral("Nombre")).AsString() : QString()});
    }
    return it->second;
}

// ---- sums of the period's lines -------------------------------------------------------

std::vector<SumaLineaVenta> SumaLineasVenta(const QString& tabla, const QDate& desde, const QDate& hasta,
                                            const OpcionesSumaLineas& o)
{
    std::vector<SumaLineaVenta> r;
    // An unreadable or reversed range gives no sums rather than an error.
    if (!desde.isValid() || !hasta.isValid() || desde > hasta)
        return r;
    QStringList grupo{QStringLiteral("Codigo")};
    if (o.porDia)
        grupo.prepend(QStringLiteral("Fecha"));
    if (o.descripcion)
        grupo << QStringLiteral("Descrip");
    // Counted by their quantity and amount texts, which are then read once
    // each: a product sells in a handful of quantities and prices, and
    // grouping texts costs the engine far less than reading every line's.
    grupo << QStringLiteral("Cantidad") << QStringLiteral("Total");
    QVector<CampoIgual> condiciones;
    if (!o.cajero.isEmpty())
        condiciones.push_back({QStringLiteral("Cajero"), o.cajero});
    if (!o.codigo.isEmpty())
        condiciones.push_back({QStringLiteral("Codigo"), o.codigo});
    // No sums are asked of the engine: each group's texts and its count of rows are enough to work
    // them out below.
    const std::vector<GrupoSuma> grupos =
        SumaRango(PathDatos, tabla, {QStringLiteral("Fecha"), {desde}, {hasta}}, grupo, {}, condiciones);
    const QChar separador = Formato().SeparadorDecimal;
    // Positions follow the order in which grupo was filled. With day and description it is Fecha,
    // Codigo, Descrip, Cantidad, Total, so the code is at 1 and the quantity at 5 - 2 = 3.
    const int iCodigo = o.porDia ? 1 : 0;
    const int iCantidad = int(grupo.size()) - 2;
    // Quantities and amounts are kept apart because the same text may be read with different
    // decimals in each.
    QHash<QString, double> cantidades;
    QHash<QString, double> montos;
    const auto lee = [separador](QHash<QString, double>& leidos, const QString& texto, int decimales) {
        auto it = leidos.constFind(texto);
        if (it == leidos.constEnd())
            it = leidos.insert(texto, LeeNumeroTexto(texto, separador, decimales));
        return *it;
    };
    for (const GrupoSuma& g : grupos) {
        const double cantidad = lee(cantidades, g.valores[iCantidad].toString(),
                                    o.decimalesCantidad < 0 ? DecimalesCantidadLinea : o.decimalesCantidad);
        // Zero quantities are dropped along with the negative ones.
        if (o.soloPositivas && !(cantidad > 0))
            continue;
        SumaLineaVenta s;
        s.codigo = g.valores[iCodigo].toString();
        if (o.porDia)
            s.fecha = QDate::fromString(g.valores[0].toString().left(10), Qt::ISODate);
        if (o.descripcion)
            s.descripcion = g.valores[iCodigo + 1].toString();
        // A group stands for filas lines with the same quantity and amount: quantity 2 and total
        // 5000 on 3 lines add 6 and 15000.
        s.cantidad = cantidad * double(g.filas);
        s.total = qint64(lee(montos, g.valores[iCantidad + 1].toString(), 0)) * g.filas;
        // Groups of one code (and day) follow one another: merged into one.
        if (!r.empty() && r.back().codigo == s.codigo && r.back().fecha == s.fecha) {
            // Without porDia every fecha is null, so the code alone decides the merge. With
            // descriptions, the last one read stays.
            r.back().cantidad += s.cantidad;
            r.back().total += s.total;
            if (o.descripcion)
                r.back().descripcion = s.descripcion;
        } else {
            r.push_back(std::move(s));
        }
    }
    return r;
}

namespace ventasgrupos_detail {

// The map hands the rows over by code and the sort is stable, so equal totals stay in code order.
// The rows are moved out, which leaves the map's entries spent.
std::vector<FilaGrupo> Ordena(std::map<QString, FilaGrupo>& grupos)
{
    std::vector<FilaGrupo> r;
    r.reserve(grupos.size());
    for (auto& [codigo, fila] : grupos)
        r.push_back(std::move(fila));
    std::stable_sort(r.begin(), r.end(), [](const FilaGrupo& a, const FilaGrupo& b) { return a.total > b.total; });
    return r;
}

}  // namespace ventasgrupos_detail

std::vector<FilaGrupo> VentasPorGrupo(const QDate& desde, const QDate& hasta, bool familia, const QStringList& tablas)
{
    ProductosVenta productos;
    NombresMaestro nombres(familia ? QStringLiteral("Familias") : QStringLiteral("Rubros"));
    std::map<QString, FilaGrupo> grupos;
    for (const QString& tabla : tablas)
        for (const SumaLineaVenta& s : SumaLineasVenta(tabla, desde, hasta)) {
            // A sized line (a delivery's large pizza) counts under its product.
            const QString linea = CodigoProductoVenta(s.codigo);
            const QString tamano = ProductoDeTamano(linea);
            const ProductosVenta::Producto& p = productos.Busca(tamano.isEmpty() ? linea : tamano);
            // Lines whose product is not found are left out, so the groups can add up to less than
            // the lines do.
            if (!p.existe)
                continue;
            const QString codigo = familia ? p.familia : p.rubro;
            FilaGrupo& g = grupos[codigo];
            // A null code marks a row just created. A null group code is replaced by one that is
            // not null, or the name would be looked up again for each line. Products without a
            // group keep a row of their own here, while ComprasPorGrupo drops them.
            if (g.codigo.isNull()) {
                g.codigo = codigo.isNull() ? QStringLiteral("") : codigo;
                g.nombre = nombres.Nombre(codigo);
            }
            g.cantidad += s.cantidad;
            g.total += s.total;
        }
    return ventasgrupos_detail::Ordena(grupos);
}

std::vector<FilaGrupo> ComprasPorGrupo(const QDate& desde, const QDate& hasta, bool familia)
{
    std::map<QString, FilaGrupo> grupos;
    if (!desde.isValid() || !hasta.isValid() || desde > hasta)
        return {};
    // Annulled documents are told apart by their state: summed apart and left out.
    const std::vector<GrupoSuma> lineas = SumaRango(
        PathDatos, QStringLiteral("DetFact"), {QStringLiteral("FechaEmi;Numero"), {desde}, {hasta}},
        {QStringLiteral("Codigo"), QStringLiteral("Estado")},
        {{QStringLiteral("Cantidad"), DecimalesCantidadLinea}, {QStringLiteral("Neto"), 0}},
        {{QStringLiteral("ClientProv"), QStringLiteral("PRO")}});
    CursorPropio articulos(PathDatos, QStringLiteral("Inventario"), QStringLiteral("Codigo"));
    NombresMaestro nombres(familia ? QStringLiteral("Familias") : QStringLiteral("Rubros"));
    QString codigoLeido;
    QString grupoLeido;
    bool articuloLeido = false;
    for (const GrupoSuma& g : lineas) {
        const QString codigo = g.valores[0].toString();
        if (codigo.trimmed().isEmpty() || g.valores[1].toString() == QLatin1String("A"))
            continue;
        // Remembering one article is enough when the groups of a code come together, one per
        // Estado; in another order the result would be the same with more searches. Blank codes
        // were skipped above, so the empty starting value matches none.
        if (codigo != codigoLeido) {
            codigoLeido = codigo;
            articuloLeido = articulos.tabla.FindKey({codigo});
            grupoLeido = articuloLeido
                             ? articulos.tabla.FieldByName(familia ? QStringLiteral("Familia") : QStringLiteral("Rubro"))
                                   .AsString()
                                   .trimmed()
                             : QString();
        }
        if (!articuloLeido || grupoLeido.isEmpty())
            continue;
        FilaGrupo& f = grupos[grupoLeido];
        // grupoLeido is not empty at this point, so an empty code can only mean a new row.
        if (f.codigo.isEmpty()) {
            f.codigo = grupoLeido;
            f.nombre = nombres.Nombre(grupoLeido);
        }
        f.cantidad += g.sumas[0];
        f.total += qint64(g.sumas[1]);
    }
    return ventasgrupos_detail::Ordena(grupos);
}
