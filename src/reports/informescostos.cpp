/*
 * Lays out and fills printed reports on costs and margins. Each constructor builds the page
 * heading, then the columns, then sets a hook that writes the heading texts at printing time, and
 * binds a table. The margin lists print a table prepared beforehand by the caller; the consumption
 * report builds its own by reading a day's sale lines, adding them up per product, costing each
 * product and writing the rows most sold first. Titles, filters and mode come from global
 * variables, some read during construction and others only when the hook runs.
 */
#include "reports/informescostos.h"

#include "core/datos.h"
#include "core/globales.h"
#include "core/inventario_receta.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/database.h"
#include "platform/rango.h"
#include "platform/table.h"
#include "reports/bandasinforme.h"
#include "reports/tablatrabajo.h"

#include <QDate>
#include <QHash>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace informescostos_detail {

// The heading's height and both rules are worked out from this row: height 42, rules at 34.5 and
// 40.5. Moving it moves the titles and rules together.
constexpr double kFilaTitulos = 35;

// One printed column, described once so that its title and its detail field share position and
// width.
struct Columna {
    const char* titulo;
    const char* campo;
    double x, ancho;
    // Zero or more means a figure, right-aligned with that many decimals; 0 is therefore a whole
    // number and not the same as text.
    int decimales = -1;        // -1: text
    // Columnas puts "Tit" and "Det" before this to name the two elements, and Oculta finds them by
    // those names. An empty one leaves the column unnamed, so it cannot be hidden.
    const char* nombre = "";   // to hide it from a hook
};

// Company, page, date and time, the title, and the lines under it; the
// column titles go between two rules at kFilaTitulos.
void Encabezado(Reporte& r, bool rubroFamilia, bool orden, bool fecha)
{
    const double ancho = r.AnchoUtil();
    Banda& c = r.EncabezadoPagina;
    c.Alto(kFilaTitulos + 7);
    CabeceraEmpresaInforme(c, ancho, 12);
    // The category line and the date label both start at x 0 in row 20, so a report asks for one
    // or the other, not both.
    if (rubroFamilia)
        RubroFamiliaInforme(c, 120);
    if (orden)
        c.Etiqueta({}, ancho - 70, 25, 70, 5).Nombre(QStringLiteral("LblOrden")).Derecha();
    if (fecha)
        c.Etiqueta({}, 0, 20, 120, 5).Nombre(QStringLiteral("LblFecha")).Negrita();
    c.Linea(0, kFilaTitulos - 0.5, ancho, kFilaTitulos - 0.5);
    c.Linea(0, kFilaTitulos + 5.5, ancho, kFilaTitulos + 5.5);
}

// Adds a title to the page heading and a field to the detail band for each column. All the columns
// go in one call, because the summary rule is added at the end of it.
void Columnas(Reporte& r, std::initializer_list<Columna> columnas, double puntos = 8)
{
    r.Detalle.Alto(4.5);
    for (const Columna& c : columnas) {
        Elemento& t = r.EncabezadoPagina.Etiqueta(QString::fromLatin1(c.titulo), c.x, kFilaTitulos, c.ancho, 5)
                          .Negrita()
                          .Puntos(puntos);
        Elemento& d = r.Detalle.Campo(QString::fromLatin1(c.campo), c.x, 0.3, c.ancho, 4.2).Puntos(puntos);
        if (c.decimales >= 0) {
            t.Derecha();
            // Copied into a local so that the formatter holds its own value: it runs while
            // printing, long after the column list has ceased to exist.
            const int dec = c.decimales;
            d.Derecha().Formatea([dec](const QVariant& v) {
                // A field may arrive as text or as a number; text goes straight to the text
                // version, which spares a conversion through double.
                return v.typeId() == QMetaType::QString ? CifraInforme(v.toString(), dec)
                                                        : CifraInforme(v.toDouble(), dec);
            });
        }
        if (*c.nombre) {
            t.Nombre(QStringLiteral("Tit") + QString::fromLatin1(c.nombre));
            d.Nombre(QStringLiteral("Det") + QString::fromLatin1(c.nombre));
        }
    }
    // The summary holds only a closing rule.
    r.PieResumen.Alto(3);
    r.PieResumen.Linea(0, 1, r.AnchoUtil(), 1);
}

// The margin lists print the preparer's table by name, and say so.
void PorNombre(Reporte& r)
{
    // The hook keeps a reference to the report, so the report must outlive it. TituloInforme is
    // read when the hook runs, not when the report is built.
    r.antesDeImprimir = [&r](Contexto&) {
        FijaRubroFamiliaInforme(r, TituloInforme);
        FijaTextoInforme(r, "LblOrden", QStringLiteral("( Ordenado por : Nombre )"));
    };
    // Without a prepared table the report is left with its layout and no data. With one, the index
    // of the caller's own table is changed and stays on Nombre afterwards.
    if (DataSetInforme) {
        DataSetInforme->SetIndexFieldNames(QStringLiteral("Nombre"));
        r.Datos(*DataSetInforme);
    }
}

// Hides the title and the detail field together. The other columns have fixed positions, so the
// space stays blank. Each name must be one given in the column list.
void Oculta(Reporte& r, std::initializer_list<const char*> nombres)
{
    for (const char* n : nombres) {
        r.EncabezadoPagina.Busca(QStringLiteral("Tit") + QString::fromLatin1(n)).visible = false;
        r.Detalle.Busca(QStringLiteral("Det") + QString::fromLatin1(n)).visible = false;
    }
}

// An empty or blank code means no filter and gives the "all" text; a code that is not in the table
// gives the same text.
QString NombreEn(const QString& tabla, const QString& codigo, const QString& todos)
{
    if (codigo.trimmed().isEmpty())
        return todos;
    CursorPropio t(PathDatos, tabla, QStringLiteral("Codigo"));
    return t.tabla.FindKey({codigo}) ? t.tabla.FieldByName(QStringLiteral("Nombre")).AsString() : todos;
}

// What a product sold on the date adds up to, in the order its lines came.
struct Vendido {
    QString codigo, nombre;
    // Here tpVenta and cantidad grow with each line, while pVenta holds only what the last line
    // brought.
    double pVenta = 0, tpVenta = 0, cantidad = 0;
};

}  // namespace informescostos_detail

QString CifraInforme(const QString& numero, int decimales)
{
    // Decimals are fixed first and the thousands separators added last, so the number is still
    // plain text when it is rounded to its decimals.
    return FormateaMiles(FormateaNumero(numero.trimmed(), decimales));
}

// Goes through the text version so that a number and its text print alike.
QString CifraInforme(double numero, int decimales) { return CifraInforme(TextoNumero(numero), decimales); }

QString NombreRubroInforme(const QString& codigo)
{
    return informescostos_detail::NombreEn(QStringLiteral("Rubros"), codigo, QStringLiteral("** Todos los Rubros **"));
}

QString NombreFamiliaInforme(const QString& codigo)
{
    return informescostos_detail::NombreEn(QStringLiteral("Familias"), codigo,
                                           QStringLiteral("** Todas las Familias **"));
}

// Only the fixed captions get text here; the two value labels stay empty until
// FijaRubroFamiliaInforme finds them by name and fills them.
void RubroFamiliaInforme(Banda& c, double anchoValor)
{
    c.Etiqueta(QStringLiteral("Rubro:"), 0, 20, 18, 5).Negrita();
    c.Etiqueta({}, 18, 20, anchoValor, 5).Nombre(QStringLiteral("LblRubro"));
    c.Etiqueta(QStringLiteral("Familia:"), 0, 25, 18, 5).Negrita();
    c.Etiqueta({}, 18, 25, anchoValor, 5).Nombre(QStringLiteral("LblFamilia"));
}

void FijaRubroFamiliaInforme(Reporte& r, const QString& titulo, bool rubroFamilia)
{
    FijaTextoInforme(r, "LblEmpresa", NombreEmpresa);
    FijaTextoInforme(r, "LblTitulo", titulo);
    // Parametro1 holds the category code and Parametro6 the family code. A heading built without
    // those labels passes false, which also spares the two table lookups.
    if (rubroFamilia) {
        FijaTextoInforme(r, "LblRubro", NombreRubroInforme(Parametro1));
        FijaTextoInforme(r, "LblFamilia", NombreFamiliaInforme(Parametro6));
    }
    r.titulo = titulo;
}

// ---- cost and margin of every product and size -------------------------------

TFQrMargenUtilidad::TFQrMargenUtilidad()
{
    using namespace informescostos_detail;
    Encabezado(QR, true, false, false);
    const double ancho = QR.AnchoUtil();
    // The figures are placed back from the right edge: they start 100, 75, 50 and 25 before it,
    // and the last is 25 wide, so it ends exactly at the edge whatever the page width.
    Columnas(QR, {{"Nombre", "Nombre", 0, 96},
                  {"Costo", "Costo", ancho - 100, 24, 0},
                  {"P/Venta ", "PVenta1", ancho - 75, 24, 0, "PVenta1"},
                  {"Margen", "Margen", ancho - 50, 24, 0, "Margen"},
                  {"%Utilidad", "UtilX1", ancho - 25, 25, 1, "UtilX1"}});
    // The production cost alone: name and cost.
    if (ModoLlamada == QLatin1String("CostoVenta"))
        Oculta(QR, {"PVenta1", "Margen", "UtilX1"});
    QR.antesDeImprimir = [this](Contexto&) { FijaRubroFamiliaInforme(QR, TituloInforme); };
    DatosPreparadosInforme(QR);
}

// ---- products with their costs and margins at three prices ----------------------

TFQrProdMargenes::TFQrProdMargenes()
{
    using namespace informescostos_detail;
    Encabezado(QR, true, true, false);
    // Nine figure columns of 16 follow a name of 52 and end at 196, which is why this list uses
    // smaller type than the default 8.
    Columnas(QR,
             {{"Nombre", "Nombre", 0, 52},
              {"Costo1", "Costo1", 52, 16, 2},
              {"Costo2", "Costo2", 68, 16, 2},
              {"Costo3", "Costo3", 84, 16, 2},
              {"Precio", "Precio", 100, 16, 2},
              {"Precio 2", "Precio2", 116, 16, 2},
              {"Precio 3", "Precio3", 132, 16, 2},
              {"Margen1", "Margen1", 148, 16, 2},
              {"Margen2", "Margen2", 164, 16, 2},
              {"Margen3", "Margen3", 180, 16, 2}},
             7.5);
    PorNombre(QR);
}

TFQrProdBajomargen::TFQrProdBajomargen()
{
    using namespace informescostos_detail;
    Encabezado(QR, true, true, false);
    const double ancho = QR.AnchoUtil();
    Columnas(QR, {{"Nombre", "Nombre", 0, 100},
                  {"Precio", "Precio", ancho - 90, 28, 2},
                  {"Marginar", "Marginar", ancho - 60, 28, 2},
                  {"Margen", "Margen1", ancho - 30, 30, 2}});
    PorNombre(QR);
}

// ---- real cost and margin of a day's sales --------------------------------------

// What each product sold on the date adds up to, in the order its lines came,
// and the costs of the run.
struct TFQrCostoSegConsumo::Vendidos {
    std::vector<informescostos_detail::Vendido> filas;
    // Holds the position in filas, not a pointer, because the vector moves its elements as it
    // grows. The positions stop being right once filas is sorted, so no line may be added after
    // that.
    QHash<QString, size_t> porCodigo;
    CostosReceta costos;
};

TFQrCostoSegConsumo::TFQrCostoSegConsumo()
{
    using namespace informescostos_detail;
    Encabezado(QR, false, false, true);
    Columnas(QR, {{"Nombre", "Nombre", 0, 58},
                  // A fractional quantity shows its decimals: 2,5 is not 25.
                  {"Cantidad", "Cantidad", 58, 20, int(nDecimales)},
                  {"Costo", "Costo", 78, 17, 0},
                  {"P/Venta ", "PVenta", 95, 20, 0},
                  {"T/Costo", "TCosto", 115, 20, 0},
                  {"T/Venta ", "TPVenta", 135, 21, 0, "TPVenta"},
                  {"Margen", "Margen", 156, 21, 0, "Margen"},
                  {"%Utilidad", "UtilX1", 177, 19, 1, "UtilX1"}});
    if (ModoLlamada == QLatin1String("CostoVenta"))
        Oculta(QR, {"TPVenta", "Margen", "UtilX1"});
    QR.antesDeImprimir = [this](Contexto&) {
        const QString titulo = QStringLiteral("Informe de Costos segun Consumo");
        FijaTextoInforme(QR, "LblEmpresa", NombreEmpresa);
        FijaTextoInforme(QR, "LblTitulo", titulo);
        FijaTextoInforme(QR, "LblFecha", QStringLiteral("Apertura Dia: ") + FolioApertura);
        QR.titulo = titulo;
    };
    Parametro3 = QStringLiteral("Cnt");
    // The sums and the work table must both exist before SeleccionaDatos, which fills the first
    // and writes the second; only then is the table bound to the report.
    vendidos_ = std::make_unique<Vendidos>();
    CreaTemporal();
    SeleccionaDatos();
    QR.Datos(temporal_->tabla);
}

// Defined here, where Vendidos is complete, because the unique_ptr that owns it needs the full
// type in order to delete it.
TFQrCostoSegConsumo::~TFQrCostoSegConsumo() = default;

TTable* TFQrCostoSegConsumo::Temporal() { return temporal_ ? &temporal_->tabla : nullptr; }

void TFQrCostoSegConsumo::CreaTemporal()
{
    // Codes and descriptions as wide as the sale lines hold them: a code cut
    // short would add two products into one row.
    temporal_ = std::make_unique<TablaTrabajo>(
        QStringLiteral("Codigo    :C:60:0:CodArt    :C:60:0:Nombre    :C:120:0:Unidad    :C:10:0:"
                       "Costo     :F:00:0:PVenta    :F:00:0:TPVenta   :F:00:0:Margen    :F:00:0:"
                       "UtilX1    :F:00:0:TCosto    :F:00:0:Cantidad  :F:00:0:Total     :F:00:0:"
                       "IndiceOr  :N:00:0:"),
        QStringLiteral("Codigo"), QStringLiteral("IndiceOr"), QStringLiteral("IndiceOr"));
}

// Reads the day's lines from the three sale tables into memory, loads the recipes of what was
// found, sorts, and writes one row per product. The recipes can only be loaded after the reading,
// when the codes are known.
void TFQrCostoSegConsumo::SeleccionaDatos()
{
    using namespace informescostos_detail;
    for (const char* tabla : {"DetCierCmd", "DetCierCmdVtaD", "DetCierCmdDlvry"})
        VtaLLevar_VtaDelivery(QString::fromLatin1(tabla));
    std::vector<Vendido>& vendidos = vendidos_->filas;
    // The recipes of what sold, and their articles, read together.
    QStringList codigos;
    for (const Vendido& v : vendidos)
        codigos << v.codigo;
    vendidos_->costos.LeeRecetasDe(codigos);
    // Most sold first; equal quantities keep the order they were sold in.
    std::stable_sort(vendidos.begin(), vendidos.end(),
                     [](const Vendido& a, const Vendido& b) { return a.cantidad > b.cantidad; });
    TTable& d = temporal_->tabla;
    TransaccionDatos tr(PathTemporal);
    for (const Vendido& v : vendidos) {
        // The cost is for one unit, so it is multiplied by the quantity before being compared with
        // the sales total.
        const double costo = SumaCostosLinea(v.codigo);
        const double tCosto = costo * v.cantidad;
        EscribeFila(d, true, [&] {
            const auto F = [&d](const char* campo) { return d.FieldByName(QLatin1String(campo)); };
            F("Codigo") = v.codigo;
            F("CodArt") = v.codigo;
            F("Nombre") = v.nombre;
            F("Costo").SetAsFloat(costo);
            F("PVenta").SetAsFloat(v.pVenta);
            F("TPVenta").SetAsFloat(v.tpVenta);
            F("Cantidad").SetAsFloat(v.cantidad);
            F("TCosto").SetAsFloat(tCosto);
            F("Margen").SetAsFloat(v.tpVenta - tCosto);
            // The margin as a percentage of the sale: a cost of 300 against sales of 1000 gives
            // 100 - 30 = 70. A product can add up to zero in sales, hence the guarded division.
            F("UtilX1").SetAsFloat(100 - DivideSeguro(tCosto * 100, v.tpVenta));
            F("Total").SetAsFloat(v.tpVenta);
            // A larger quantity gives a smaller index: 5 gives 999999995 and 2 gives 999999998.
            // Rounding down makes 2.5 and 3 share 999999997; the row of 3 is written first because
            // the list is already sorted.
            F("IndiceOr") = qint64(std::floor(1000000000.0 - v.cantidad));
        });
    }
    tr.Confirma();
    // The print order is chosen after the rows are in, and the table is left on its first row for
    // the report.
    d.SetIndexFieldNames(QStringLiteral("IndiceOr"));
    d.First();
}

void TFQrCostoSegConsumo::VtaLLevar_VtaDelivery(const QString& tabla)
{
    QDate dia;
    try {
        dia = LeeFechaCorta(ValidaFecha(FolioApertura));
    } catch (const EConvertError&) {
        // An opening date that cannot be read adds no lines and raises no error, so the report
        // comes out with no products.
        return;
    }
    // Only the date's lines are read, through the table's date index.
    LecturaRango t(PathDatos, tabla, {QStringLiteral("Fecha"), {dia}, {dia}});
    while (t.Siguiente())
        GrabaProdTemporal(t.FieldByName(QStringLiteral("Codigo")).AsString(),
                          t.FieldByName(QStringLiteral("Descrip")).AsString(),
                          NumeroTexto(t.FieldByName(QStringLiteral("Cantidad")).AsString(), 3),
                          NumeroTexto(t.FieldByName(QStringLiteral("Total")).AsString(), 0));
}

// Called once per sale line. Lines of 1 for 1000 and 2 for 1500 of the same code leave one entry
// with quantity 3 and sales of 2500, named with the later description.
void TFQrCostoSegConsumo::GrabaProdTemporal(const QString& codigo, const QString& descripcion, double cantidad,
                                            double total)
{
    using informescostos_detail::Vendido;
    // The sums are kept in memory and each product written once: the same
    // figures as rewriting its row for every line.
    auto it = vendidos_->porCodigo.constFind(codigo);
    if (it == vendidos_->porCodigo.constEnd()) {
        // The size is taken before the push_back, so it is exactly the position the new entry will
        // occupy; swapping the two lines would store a position one too high.
        it = vendidos_->porCodigo.insert(codigo, vendidos_->filas.size());
        vendidos_->filas.push_back(Vendido{codigo, {}, 0, 0, 0});
    }
    // This reference holds only until the next push_back, which may move the entries, so it is
    // taken afresh for every line.
    Vendido& v = vendidos_->filas[it.value()];
    v.nombre = descripcion;
    v.pVenta = total;
    v.tpVenta += total;
    v.cantidad += cantidad;
}

// Relies on LeeRecetasDe having been given this code first, which SeleccionaDatos does for the
// whole list before asking for any cost.
double TFQrCostoSegConsumo::SumaCostosLinea(const QString& codigo)
{
    // Each product is costed once, however many lines sold it.
    return vendidos_->costos.CostoProducto(codigo);
}
