/*
 * Builds the stock reports, the CSV export of current stock and a small dialog with one document's
 * details. Shared helpers turn a column list into headings, row values and a closing rule, with
 * each value given as a function run per row. Some forms print a table prepared beforehand; others
 * create a work table, fill it from the filtered articles and only then attach it to the report,
 * in that order. Parameters that choose columns are read at construction, while titles are mostly
 * set by hooks at print time. The registration at the end makes them available by name.
 */
#include "reports/informesstock.h"

#include "core/archivocsv.h"
#include "core/comandos.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/inventario_receta.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "core/utilidades.h"
#include "platform/colores.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/table.h"
#include "reports/comandosinformes.h"
#include "reports/bandasinforme.h"
#include "reports/informescostos.h"
#include "reports/tablatrabajo.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>

namespace informesstock_detail {

// Vertical positions of the two heading lines. A column with a single heading uses the lower one,
// so it sits next to the values.
constexpr double kFilaTitulo1 = 35;
constexpr double kFilaTitulo2 = 39.5;

using Valor = std::function<QString(Contexto&)>;

// One column: one or two heading lines over a value.
struct Columna {
    // An empty titulo2 means one heading line. It must be an empty string and not null, since
    // Columnas reads its first character.
    const char* titulo1;
    const char* titulo2;
    double x, ancho;
    bool derecha;
    Valor valor;
    // The default lets most column lists leave it out; an empty name means the heading cannot be
    // looked up later.
    const char* nombre = "";   // to change its heading from a hook
};

// Company, page, date and time, the title and a second line under it, the
// category and family when the form shows them, and the rules around the
// column headings.
void Encabezado(Reporte& r, bool rubroFamilia)
{
    const double ancho = r.AnchoUtil();
    Banda& c = r.EncabezadoPagina;
    // This makes 46. The lower rule falls at 39.5 + 5 = 44.5, so 1.5 remains below it before the
    // first row.
    c.Alto(kFilaTitulo2 + 6.5);
    CabeceraEmpresaInforme(c, ancho, 12);
    // Created empty and named: the hooks find it by that name and write the text when the report
    // prints.
    c.Etiqueta({}, 0, 19, ancho, 5).Nombre(QStringLiteral("LblTitulo2")).Centrado().Negrita();
    if (rubroFamilia)
        RubroFamiliaInforme(c, 100);
    c.Etiqueta({}, ancho - 75, 25, 75, 5).Nombre(QStringLiteral("LblOrden")).Derecha();
    c.Linea(0, kFilaTitulo1 - 0.5, ancho, kFilaTitulo1 - 0.5);
    c.Linea(0, kFilaTitulo2 + 5, ancho, kFilaTitulo2 + 5);
}

// Sets the row height and the summary band besides the columns, so a form that wants a taller row
// or its own footer must change them after this call, or its values are overwritten.
void Columnas(Reporte& r, std::initializer_list<Columna> columnas, double puntos = 8)
{
    r.Detalle.Alto(4.5);
    for (const Columna& c : columnas) {
        // False for an empty second title. "Codigo" with "" prints at 39.5 alone, while "Stock"
        // with "Inicial" prints at 35 and 39.5.
        const bool dos = *c.titulo2;
        Elemento& t1 = r.EncabezadoPagina.Etiqueta(QString::fromLatin1(c.titulo1), c.x, dos ? kFilaTitulo1 : kFilaTitulo2,
                                                   c.ancho, 5)
                           .Negrita()
                           .Puntos(puntos);
        if (dos) {
            Elemento& t2 = r.EncabezadoPagina.Etiqueta(QString::fromLatin1(c.titulo2), c.x, kFilaTitulo2, c.ancho, 5)
                               .Negrita()
                               .Puntos(puntos);
            if (c.derecha)
                t2.Derecha();
        }
        // The function is stored here and evaluated for the row being printed, so it must not
        // depend on anything that dies with the constructor.
        Elemento& d = r.Detalle.Expresion(c.valor, c.x, 0.3, c.ancho, 4.2).Puntos(puntos);
        if (c.derecha) {
            t1.Derecha();
            d.Derecha();
        }
        // Only the first heading line gets the name, with "Tit" in front: "Precio" becomes
        // "TitPrecio".
        if (*c.nombre)
            t1.Nombre(QStringLiteral("Tit") + QString::fromLatin1(c.nombre));
    }
    // Just enough for the closing rule. Forms with totals raise it to 9 and print them at 3, below
    // the rule at 1.
    r.PieResumen.Alto(3);
    r.PieResumen.Linea(0, 1, r.AnchoUtil(), 1);
}

// A heading over several columns, on the first heading line.
void GrupoColumnas(Reporte& r, const QString& texto, double x, double ancho, const QString& nombre = {})
{
    // It shares the upper heading line, so the columns beneath it must have an empty second title
    // or the texts would overlap.
    Elemento& e = r.EncabezadoPagina.Etiqueta(texto, x, kFilaTitulo1, ancho, 5).Negrita().Puntos(8).Centrado();
    if (!nombre.isEmpty())
        e.Nombre(nombre);
}

// The values of a column: as stored, cut and grouped, grouped only, or a
// number in its general text.
Valor Tal(const char* campo)
{
    // The field name is copied into the function, which is called long after this one returns.
    const QString c = QString::fromLatin1(campo);
    return [c](Contexto& x) { return x.Texto(c); };
}

// The field may be text or a number depending on the table's shape. The type test picks the
// matching CifraInforme overload, so a stored text is passed on as text.
Valor Cifra(const char* campo, int decimales)
{
    const QString c = QString::fromLatin1(campo);
    return [c, decimales](Contexto& x) {
        const QVariant v = x.Valor(c);
        return v.typeId() == QMetaType::QString ? CifraInforme(v.toString(), decimales) : CifraInforme(v.toDouble(), decimales);
    };
}

// Nothing is rounded here: the general text keeps whatever fraction the number has, and callers
// that want fewer decimals round first.
QString Miles(double v) { return FormateaMiles(TextoNumero(v)); }

// A text field is grouped exactly as stored, without passing through a double, so the digits
// written by whoever filled the table are kept.
Valor MilesDe(const char* campo)
{
    const QString c = QString::fromLatin1(campo);
    return [c](Contexto& x) {
        const QVariant v = x.Valor(c);
        return v.typeId() == QMetaType::QString ? FormateaMiles(v.toString().trimmed()) : Miles(v.toDouble());
    };
}

// A stock quantity with its fraction (3 decimals), a price per unit with its
// cents, an amount in whole pesos; each with thousands separators.
Valor CantidadDe(const char* campo)
{
    const QString c = QString::fromLatin1(campo);
    // Adding 0.0 turns a negative zero into a plain zero, so a tiny negative remainder that rounds
    // away does not print with a minus sign.
    return [c](Contexto& x) { return Miles(RedondeaCantidad(x.Numero(c)) + 0.0); };
}

Valor PrecioDe(const char* campo)
{
    const QString c = QString::fromLatin1(campo);
    // 1234.567 becomes 123456.7, rounds to 123457 and comes back as 1234.57. A value of -0.004
    // rounds to negative zero, which the added 0.0 makes plain zero.
    return [c](Contexto& x) { return Miles(std::round(x.Numero(c) * 100) / 100 + 0.0); };
}

Valor PesosDe(const char* campo)
{
    const QString c = QString::fromLatin1(campo);
    // The same treatment of negative zero, after rounding to a whole amount.
    return [c](Contexto& x) { return Miles(RedondeaEntero(x.Numero(c)) + 0.0); };
}

// Unlike the helpers above, it adds no thousands separators; it serves day numbers and quantities.
Valor General(const char* campo)
{
    const QString c = QString::fromLatin1(campo);
    return [c](Contexto& x) { return TextoNumero(x.Numero(c)); };
}

QString OrdenNombre() { return QStringLiteral("( Ordenado por : Nombre )"); }
QString OrdenCodigo() { return QStringLiteral("( Ordenado por : Codigo )"); }

QString UnidadDe(TTable& a, const char* campo)
{
    // The field holds a position in UnidadesMedida, possibly with other characters around the
    // digits. A position outside the list gives an empty unit instead of an access out of bounds.
    const qint64 i = EnteroTexto(ExtraeDigitos(a.FieldByName(QLatin1String(campo)).AsString()));
    return i >= 0 && i < UnidadesMedida.size() ? UnidadesMedida[int(i)] : QString();
}

bool EnFiltroInforme(TTable& a)
{
    // These two globals are emptied for each article tested, so only category and family decide. A
    // form that filters this way cannot count on Parametro7 or Parametro8 keeping a value it was
    // called with.
    Parametro7.clear();
    Parametro8.clear();
    return CumpleFiltro(Parametro1, Parametro6, Parametro7, Parametro8, a.FieldByName(QStringLiteral("Rubro")).AsString(),
                        a.FieldByName(QStringLiteral("Familia")).AsString(), {}, {});
}

// A listing of the preparer's table by name (Parametro11 "1") or by code,
// with its title read as it prints.
void ListaPorNombreOCodigo(Reporte& r, std::function<QString()> titulo)
{
    // Read once and copied into the hook, so that the order named in the heading and the index
    // chosen below agree even if the parameter changes before printing.
    const bool nombre = Parametro11 == QLatin1String("1");
    // The report is captured by reference, so r must be the form's own member and the form must
    // not move. The title is a function because its text is wanted as it stands at printing.
    r.antesDeImprimir = [&r, titulo, nombre](Contexto&) {
        FijaRubroFamiliaInforme(r, titulo(), true);
        FijaTextoInforme(r, "LblOrden", nombre ? OrdenNombre() : OrdenCodigo());
    };
    // There may be no prepared table. When listing by code the index is left as the preparer set
    // it.
    if (DataSetInforme && nombre)
        DataSetInforme->SetIndexFieldNames(QStringLiteral("Nombre"));
    DatosPreparadosInforme(r);
}

// The articles of the category and family, in code order.
template <class Fila>
void RecorreFiltrados(Fila&& fila)
{
    // A cursor of its own drives the walk. The callback gets that same table to read from and must
    // not move it, or articles would be skipped or repeated.
    CursorPropio c(PathDatos, QStringLiteral("Inventario"), QStringLiteral("Codigo"));
    // One transaction spans the whole load instead of one per row. Confirma is reached only after
    // the last article, so an exception in the callback leaves without it.
    TransaccionDatos tr(PathTemporal);
    for (c.tabla.First(); !c.tabla.Eof(); c.tabla.Next())
        if (EnFiltroInforme(c.tabla))
            fila(c.tabla);
    tr.Confirma();
}

// Reads the stored text to the number of decimals the caller asks for: 3 for the current stock,
// nDecimales for the valuation by cost.
double Cifra3(TTable& a, const char* campo, int decimales)
{
    return NumeroTexto(a.FieldByName(QLatin1String(campo)).AsString(), decimales);
}

}  // namespace informesstock_detail

// Gives "Unidades", followed by the article's sale unit in brackets when it can be found. It moves
// the table's position and leaves it on the first row, so it is called before the report starts
// reading. A null or closed table gives the bare word.
QString TituloUnidadesStock(TTable* tabla)
{
    QString titulo = QStringLiteral("Unidades");
    if (!tabla || !tabla->Active())
        return titulo;
    tabla->First();
    // The average-price table opens with the opening count, marked "**/**":
    // the article is the next row's.
    if (!tabla->Eof() && tabla->FieldByName(QStringLiteral("Codigo")).AsString() == QLatin1String("**/**"))
        tabla->Next();
    // At the end of the table here, it was empty or held only the opening row, so there is no
    // article to look up.
    const QString codigo = tabla->Eof() ? QString() : tabla->FieldByName(QStringLiteral("Codigo")).AsString();
    // Back to the start before any return below, so that the opening row skipped above is still
    // printed.
    tabla->First();
    if (codigo.isEmpty())
        return titulo;
    // The unit is not in the printed table, so the article is looked up by its code; one that is
    // not found leaves the bare word.
    CursorPropio inv(PathDatos, QStringLiteral("Inventario"), QStringLiteral("Codigo"));
    if (inv.tabla.FindKey({codigo}))
        titulo += QStringLiteral(" (") + informesstock_detail::UnidadDe(inv.tabla, "UniVtaIdx") + QStringLiteral(")");
    return titulo;
}

// ---- listings of the preparer's tables --------------------------------------------

TFLstArticulos::TFLstArticulos()
{
    using namespace informesstock_detail;
    Encabezado(QR, true);
    // Copied now, so both costs and the total stock are cut to the same number of decimals
    // throughout the run.
    const int dec = nDecimales;
    // The four figure columns touch each other (107 + 20 = 127, 127 + 22 = 149, 149 + 22 = 171),
    // so widening one means moving those after it.
    Columnas(QR, {{"Codigo", "", 0, 26, false, Tal("Codigo")},
                  {"Nombre", "", 26, 62, false, Tal("Nombre")},
                  {"Unidad", "Medida", 89, 18, false, Tal("UnidMda")},
                  {"Stock", "Inicial", 107, 20, true, MilesDe("StockDisp")},
                  {"Stock", "Total", 127, 22, true, Cifra("StockTotal", dec)},
                  {"Costo $", "Unitario", 149, 22, true, Cifra("PrecioUnit", dec)},
                  {"Costo $", "Total", 171, 25, true, Cifra("CostoTotal", dec)}});
    // The title is wrapped in a function so the global is read at printing and not now.
    ListaPorNombreOCodigo(QR, [] { return TituloInforme; });
}

TFLstPrecios::TFLstPrecios()
{
    using namespace informesstock_detail;
    Encabezado(QR, true);
    // All three prices take the whole stored value with separators; none is rounded here.
    Columnas(QR, {{"Codigo", "", 0, 30, false, Tal("Codigo")},
                  {"Nombre", "", 30, 90, false, Tal("Nombre")},
                  {"Precio", "", 120, 25, true, MilesDe("Precio")},
                  {"Precio 2", "", 145, 25, true, MilesDe("Precio2")},
                  {"Precio 3", "", 170, 26, true, MilesDe("Precio3")}});
    ListaPorNombreOCodigo(QR, [] { return QStringLiteral("Listado de Precios"); });
}

TFLstInvFisico::TFLstInvFisico()
{
    using namespace informesstock_detail;
    Encabezado(QR, true);
    // "0" asks for purchase units and anything else for sale units. The field printed and the
    // heading line both come from this one reading, so they cannot disagree.
    const bool compra = Parametro9 == QLatin1String("0");
    Columnas(QR, {{"Codigo", "", 0, 28, false, Tal("Codigo")},
                  {"Nombre", "", 28, 72, false, Tal("Nombre")},
                  {"Existencias", "", 100, 46, false, Tal(compra ? "StockCmpa" : "StockVenta")},
                  {"Conteo", "", 148, 48, false, [](Contexto&) { return QStringLiteral("__________________________"); }}});
    // Must follow Columnas, which sets 4.5. The taller row leaves space to write the count by hand
    // on the printed line.
    QR.Detalle.Alto(6);
    QR.antesDeImprimir = [this, compra](Contexto&) {
        FijaRubroFamiliaInforme(QR, TituloInforme, true);
        FijaTextoInforme(QR, "LblOrden",
             compra ? QStringLiteral("Expresado en Unidades de Compra") : QStringLiteral("Expresado en Unidades de Venta"));
    };
    DatosPreparadosInforme(QR);
}

TFLstInvMaxMin::TFLstInvMaxMin()
{
    using namespace informesstock_detail;
    Encabezado(QR, true);
    // The brand is fixed text: no parameter fills it and no filter here uses it.
    QR.EncabezadoPagina.Etiqueta(QStringLiteral("Marca:"), 0, 30, 18, 4.5).Negrita();
    QR.EncabezadoPagina.Etiqueta(QStringLiteral("** Todas las Marcas **"), 18, 30, 100, 4.5);
    // Any other call mode gives the listing against the minimum. Both use the same MaxMin field,
    // and only the heading and the sign of the difference change.
    const bool maximo = ModoLlamada == QLatin1String("SobreMaximo");
    Columnas(QR, {{"Codigo", "", 0, 30, false, Tal("Codigo")},
                  {"Nombre", "", 30, 80, false, Tal("Nombre")},
                  {maximo ? "Maximo" : "Minimo", "", 110, 28, true, General("MaxMin")},
                  {"Existencias", "", 138, 28, true, General("Existen")},
                  {"Diferencia", "", 166, 30, true, [maximo](Contexto& x) {
                       // The difference is negative by the amount out of limits in both modes: a
                       // maximum of 50 with 62 in stock gives 50 - 62 = -12, and a minimum of 10
                       // with 4 in stock gives 4 - 10 = -6.
                       const double limite = x.Numero(QStringLiteral("MaxMin")), existe = x.Numero(QStringLiteral("Existen"));
                       return TextoNumero(maximo ? limite - existe : existe - limite);
                   }}});
    QR.antesDeImprimir = [this](Contexto&) {
        FijaRubroFamiliaInforme(QR, TituloInforme, true);
        // This listing names "every category" its own way.
        if (NombreRubroInforme(Parametro1) == QLatin1String("** Todos los Rubros **"))
            FijaTextoInforme(QR, "LblRubro", QStringLiteral("** Todos las Rubros **"));
        FijaTextoInforme(QR, "LblOrden", OrdenNombre());
    };
    DatosPreparadosInforme(QR);
}

TFQrPMPArt::TFQrPMPArt()
{
    using namespace informesstock_detail;
    Encabezado(QR, false);
    const double ancho = QR.AnchoUtil();
    QR.EncabezadoPagina.Etiqueta(QStringLiteral("Precio Medio Ponderado"), 0, 26, ancho, 5).Centrado().Negrita();
    // Each group heading spans exactly its three columns: 18 + 18 + 20 = 56 from 58, then 22 + 20
    // + 22 = 64 from 114. Changing a column width means changing these too.
    GrupoColumnas(QR, QStringLiteral("Unidades"), 58, 56, QStringLiteral("LblUnidades"));
    GrupoColumnas(QR, QStringLiteral("Valorizado"), 114, 64);
    Columnas(QR, {{"Fecha", "", 0, 12, true, General("Dia")},
                  {"Concepto", "", 15, 43, false, Tal("Nombre")},
                  {"Entrada", "", 58, 18, true, General("CantEnt")},
                  {"Salida", "", 76, 18, true, General("CantSal")},
                  {"Saldo Fin.", "", 94, 20, true, General("SaldCant")},
                  {"Entrada", "", 114, 22, true, MilesDe("MontEnt")},
                  {"Salida", "", 136, 20, true, MilesDe("MontSal")},
                  {"Saldo Fin.", "", 156, 22, true, MilesDe("SaldMont")},
                  {"PMP", "", 178, 18, true, MilesDe("PMP")}});
    // Worked out before the table is bound, because the lookup moves its position; the hook then
    // carries only the finished text.
    const QString unidades = TituloUnidadesStock(DataSetInforme);
    QR.antesDeImprimir = [this, unidades](Contexto&) {
        // The category and family labels were not created for this form, hence the false here,
        // matching the one given to Encabezado.
        FijaRubroFamiliaInforme(QR, Parametro12, false);
        FijaTextoInforme(QR, "LblTitulo2", Parametro13);
        FijaTextoInforme(QR, "LblUnidades", unidades);
    };
    DatosPreparadosInforme(QR);
}

TFQrKardex::TFQrKardex()
{
    using namespace informesstock_detail;
    Encabezado(QR, false);
    const double ancho = QR.AnchoUtil();
    QR.EncabezadoPagina.Etiqueta(QStringLiteral("Kardex de Inventario"), 0, 26, ancho, 5).Centrado().Negrita();
    // The unit group covers 58 to 110 and the amount group 130 to 182. The purchase price sits
    // between them and the average price after them, outside both.
    GrupoColumnas(QR, QStringLiteral("Unidades"), 58, 52, QStringLiteral("LblUnidades"));
    GrupoColumnas(QR, QStringLiteral("Valorizado"), 130, 52);
    // The preparer worked the balances, from the stock the article brought
    // into the range: units in the sale unit with their fraction, amounts in
    // whole pesos, prices per sale unit with their cents.
    Columnas(QR,
             {{"Fecha", "", 0, 17, false, Tal("Fecha")},
              {"Concepto", "", 17, 41, false, Tal("Concepto")},
              {"Entrada", "", 58, 16, true, CantidadDe("EntUnidad")},
              {"Salida", "", 74, 16, true, CantidadDe("SalUnidad")},
              {"Saldo Fin.", "", 90, 20, true, CantidadDe("SaldoUnid")},
              {"Precio Cmpa.", "", 110, 20, true, PrecioDe("PrecioCmpa")},
              {"Entrada", "", 130, 18, true, PesosDe("EntMonto")},
              {"Salida", "", 148, 16, true, PesosDe("SalMonto")},
              {"Saldo Fin.", "", 164, 18, true, PesosDe("SaldMonto")},
              {"Precio PP.", "", 182, 14, true, PrecioDe("PrecioPP")}},
             7);
    const QString unidades = TituloUnidadesStock(DataSetInforme);
    // The hook keeps a copy of the unit heading, while the two parts of the title are read from
    // the parameters when printing starts.
    QR.antesDeImprimir = [this, unidades](Contexto&) {
        FijaRubroFamiliaInforme(QR, Parametro12 + QStringLiteral(" - ") + Parametro13, false);
        FijaTextoInforme(QR, "LblUnidades", unidades);
    };
    DatosPreparadosInforme(QR);
}

// ---- forms over their own table of the filtered articles -------------------------

InformeArticulosFiltrados::InformeArticulosFiltrados() = default;
// Defined here, where TablaTrabajo is a complete type, as a unique_ptr needs in order to destroy
// it.
InformeArticulosFiltrados::~InformeArticulosFiltrados() = default;

// Null until CreaTemporal has run, so callers must test it.
TTable* InformeArticulosFiltrados::Temporal() { return temporal_ ? &temporal_->tabla : nullptr; }

// Needs CreaTemporal first, since both the rows and the index go to that table. It is called from
// the derived constructors, where the call reaches that form's own TraspasaDatos; from the base
// constructor it would not.
void InformeArticulosFiltrados::SeleccionaDatos()
{
    informesstock_detail::RecorreFiltrados([this](TTable& a) { TraspasaDatos(a); });
    temporal_->tabla.SetIndexFieldNames(QStringLiteral("Nombre"));
}

// Last step of the derived constructors: the table must already be loaded.
void InformeArticulosFiltrados::Presenta(const QString& orden)
{
    QR.antesDeImprimir = [this, orden](Contexto&) {
        FijaRubroFamiliaInforme(QR, TituloInforme, true);
        FijaTextoInforme(QR, "LblOrden", orden);
    };
    // Loading or exporting leaves the position elsewhere, at the end after an export, so the table
    // is rewound before it is attached.
    temporal_->tabla.First();
    QR.Datos(temporal_->tabla);
}

// ---- current stock with its CSV file -----------------------------------------------

TFQrStockActual::TFQrStockActual()
{
    using namespace informesstock_detail;
    Encabezado(QR, true);
    GrupoColumnas(QR, QStringLiteral("Stock de Inventario Actual"), 120, 76);
    // The stock columns print as stored because TraspasaDatos has already written them as finished
    // text, with separators and unit where they apply.
    Columnas(QR, {{"Codigo", "", 0, 28, false, Tal("Codigo")},
                  {"Nombre", "", 28, 56, false, Tal("Nombre")},
                  {"Inv. Fisico Inicial", "", 84, 32, true, Tal("StockDisp")},
                  {"En Unidad Compra", "", 120, 40, false, Tal("StockCmpa")},
                  {"En Unidad Venta", "", 160, 36, false, Tal("StockTotal")}});
    CreaTemporal();
    SeleccionaDatos();
    // The file is written while the form is being built, so it exists even if the report is never
    // previewed. It must come after the load and before Presenta, which rewinds the table.
    ExportExcel();
    Presenta(Parametro11 == QLatin1String("1") ? OrdenNombre() : OrdenCodigo());
}

// The field names here are the ones TraspasaDatos writes and ExportExcel lists, all by text, so a
// change must be made in the three places.
void TFQrStockActual::CreaTemporal()
{
    // Code and name as wide as the article holds them.
    temporal_ = std::make_unique<TablaTrabajo>(
        QStringLiteral("Codigo    :C:20:0:Nombre    :C:60:0:UnidMda   :C:10:0:StockCmpa :C:40:0:StockDisp :C:15:0:"
                       "StockUtiz :C:10:0:StockTotal:C:40:0:PrecioUnit:C:15:0:CostoTotal:C:15:0:"),
        QStringLiteral("Codigo"), QStringLiteral("Nombre"), QStringLiteral("Nombre"));
}

void TFQrStockActual::TraspasaDatos(TTable& a)
{
    using namespace informesstock_detail;
    // Cost of one sale unit: the purchase unit's cost over the sale units it holds. A cost of
    // 12000 with a factor of 12 gives 1000; DivideSeguro covers a factor of zero.
    const double unitario = DivideSeguro(Cifra3(a, "CostoAct", 3), Cifra3(a, "FactorCnv", 3));
    // Only whole sale units are valued: 30.75 counts as 30, which at 1000 each gives 30000.
    // Truncation goes towards zero, so -2.5 counts as -2.
    const double stock = std::trunc(a.FieldByName(QStringLiteral("EquivDet")).AsFloat());
    TTable& d = temporal_->tabla;
    EscribeFila(d, true, [&] {
        d.FieldByName(QStringLiteral("Codigo")) = a.FieldByName(QStringLiteral("Codigo")).AsString();
        d.FieldByName(QStringLiteral("Nombre")) = a.FieldByName(QStringLiteral("Nombre")).AsString();
        d.FieldByName(QStringLiteral("StockDisp")) = a.FieldByName(QStringLiteral("InvInicial")).AsString();
        d.FieldByName(QStringLiteral("StockCmpa")) = TextoStock(a);
        // Taken from the stored text and not from the truncated figure, so the printed stock keeps
        // its fraction.
        d.FieldByName(QStringLiteral("StockTotal")) = FormateaMiles(a.FieldByName(QStringLiteral("EquivDet")).AsString()) +
                                                      QStringLiteral(" ") + UnidadDe(a, "UniVtaIdx");
        d.FieldByName(QStringLiteral("PrecioUnit")) = TextoNumero(unitario);
        d.FieldByName(QStringLiteral("CostoTotal")) = TextoNumero(unitario * stock);
    });
}

void TFQrStockActual::ExportExcel()
{
    // The file takes the key's name (StockActual.CSV from the menu).
    const QString nombre = ModoLlamada.trimmed().isEmpty() ? QStringLiteral("StockActual") : ModoLlamada.trimmed();
    // One list drives both the heading line and the rows, so titles and values stay in the same
    // order.
    static const char* const kCampos[] = {"Codigo", "Nombre", "UnidMda", "StockCmpa", "StockDisp",
                                          "StockUtiz", "StockTotal", "PrecioUnit", "CostoTotal"};
    ArchivoCsv csv(PathExportar, nombre);
    QStringList cabecera;
    for (const char* c : kCampos)
        cabecera << QString::fromLatin1(c);
    csv.Linea(cabecera);
    TTable& d = temporal_->tabla;
    // Reads the same work table the report prints, so the file has the same articles in the same
    // order.
    for (d.First(); !d.Eof(); d.Next()) {
        QStringList fila;
        for (const char* c : kCampos)
            fila << d.FieldByName(QLatin1String(c)).AsString();
        csv.Linea(fila);
    }
    csv.Cierra();
}

// ---- valuations --------------------------------------------------------------------

TFLstInvValCostoVta::TFLstInvValCostoVta()
{
    using namespace informesstock_detail;
    Encabezado(QR, true);
    Columnas(QR, {{"Codigo", "", 0, 28, false, Tal("Codigo")},
                  {"Nombre", "", 28, 80, false, Tal("Nombre")},
                  {"Costo", "", 108, 28, true, MilesDe("CostoAct")},
                  // A negative stock prints as none; the total still counts it.
                  {"Exist.", "", 136, 25, true,
                   [](Contexto& x) { return TextoNumero(std::max(0.0, x.Numero(QStringLiteral("ExistAct")))); }},
                  {"Total", "", 161, 35, true, MilesDe("TCostoAct")}});
    // Replaces the height of 3 set by Columnas, making room for the total under the closing rule.
    QR.PieResumen.Alto(9);
    QR.PieResumen.Etiqueta(QStringLiteral("Total Existencia Valorizada. . . >>"), 80, 3, 70, 5).Negrita();
    // The total is complete before printing, because the load adds it up. Printing only reads it,
    // so a second preview does not count anything twice.
    QR.PieResumen.Expresion([this](Contexto&) { return Miles(total_); }, 151, 3, 45, 5).Negrita().Derecha();
    CreaTemporal();
    SeleccionaDatos();
    Presenta(Parametro11 == QLatin1String("1") ? OrdenNombre() : QStringLiteral("Valorizacion por precio de Compra"));
}

void TFLstInvValCostoVta::CreaTemporal()
{
    temporal_ = std::make_unique<TablaTrabajo>(
        QStringLiteral("Codigo    :C:20:0:Nombre    :C:60:0:CostoAct  :F:00:0:ExistAct  :F:00:0:Precio1   :F:00:0:"
                       "Precio2   :F:00:0:Precio3   :F:00:0:TCostoAct :F:00:0:"),
        QStringLiteral("Codigo"), QStringLiteral("Nombre"), QStringLiteral("Nombre"));
    // Zeroed together with the new table, so rows and total always start from the same point; a
    // load without this step would add to the earlier sum.
    total_ = 0;
}

void TFLstInvValCostoVta::TraspasaDatos(TTable& a)
{
    using namespace informesstock_detail;
    const double costo = a.FieldByName(QStringLiteral("CostoAct")).AsFloat();
    // The stock in purchase units: the sale units over the units in one
    // purchase unit (none without a factor).
    const double factor = a.FieldByName(QStringLiteral("FactorCnv")).AsFloat();
    // 30 sale units with a factor of 12 are 2.5 purchase units. The cost is per purchase unit, so
    // the two can be multiplied below.
    const double existe = DivideSeguro(a.FieldByName(QStringLiteral("EquivDet")).AsFloat(), factor);
    // The cost is cut to nDecimales before multiplying, though the column shows it as stored. A
    // cost of 12000 over 2.5 units gives 30000.
    const double total = Cifra3(a, "CostoAct", nDecimales) * existe;
    TTable& d = temporal_->tabla;
    EscribeFila(d, true, [&] {
        d.FieldByName(QStringLiteral("Codigo")) = a.FieldByName(QStringLiteral("Codigo")).AsString();
        d.FieldByName(QStringLiteral("Nombre")) = a.FieldByName(QStringLiteral("Nombre")).AsString();
        d.FieldByName(QStringLiteral("CostoAct")).SetAsFloat(costo);
        d.FieldByName(QStringLiteral("ExistAct")).SetAsFloat(existe);
        d.FieldByName(QStringLiteral("TCostoAct")).SetAsFloat(total);
    });
    // Added without clamping, so an article with negative stock lowers the sum.
    total_ += total;
}

TFLstInvValPrecioVta::TFLstInvValPrecioVta()
{
    using namespace informesstock_detail;
    Encabezado(QR, true);
    Columnas(QR,
             {{"Codigo", "", 0, 22, false, Tal("Codigo")},
              {"Nombre", "", 22, 50, false, Tal("Nombre")},
              {"Exist.", "", 72, 16, true,
               [](Contexto& x) { return TextoNumero(std::max(0.0, x.Numero(QStringLiteral("ExistAct")))); }},
              {"Precio 1", "", 88, 18, true, MilesDe("Precio1")},
              {"Precio 2", "", 106, 18, true, MilesDe("Precio2")},
              {"Precio 3", "", 124, 18, true, MilesDe("Precio3")},
              {"T/Precio1", "", 142, 18, true, MilesDe("TPrecio1")},
              {"T/Precio2", "", 160, 18, true, MilesDe("TPrecio2")},
              {"T/Precio3", "", 178, 18, true, MilesDe("TPrecio3")}},
             7.5);
    QR.PieResumen.Alto(9);
    QR.PieResumen.Etiqueta(QStringLiteral("Total Existencia Valorizada. . . >>"), 72, 3, 70, 5).Negrita();
    // The totals fall at 142, 160 and 178, under the three amount columns. The index is captured
    // by value, since the loop variable is gone when the report prints.
    for (int i = 0; i < 3; ++i)
        QR.PieResumen.Expresion([this, i](Contexto&) { return Miles(totales_[i]); }, 142 + 18 * i, 3, 18, 5)
            .Negrita()
            .Puntos(7.5)
            .Derecha();
    CreaTemporal();
    SeleccionaDatos();
    Presenta(Parametro11 == QLatin1String("1") ? OrdenNombre() : OrdenCodigo());
}

void TFLstInvValPrecioVta::CreaTemporal()
{
    temporal_ = std::make_unique<TablaTrabajo>(
        QStringLiteral("Codigo    :C:20:0:Nombre    :C:60:0:CostoAct  :F:00:0:ExistAct  :F:00:0:Precio1   :F:00:0:"
                       "Precio2   :F:00:0:Precio3   :F:00:0:TPrecio1  :F:00:0:TPrecio2  :F:00:0:TPrecio3  :F:00:0:"),
        QStringLiteral("Codigo"), QStringLiteral("Nombre"), QStringLiteral("Nombre"));
    // Reset with the table, before the load adds to them; printing never changes them.
    totales_[0] = totales_[1] = totales_[2] = 0;
}

void TFLstInvValPrecioVta::TraspasaDatos(TTable& a)
{
    // The stock is used as stored, with no conversion factor, unlike the valuation by cost.
    const double existe = a.FieldByName(QStringLiteral("ExistAct")).AsFloat();
    double precios[3];
    // The fields are numbered from 1 and the array from 0, hence the i + 1 here and in the writes
    // below.
    for (int i = 0; i < 3; ++i)
        precios[i] = a.FieldByName(QStringLiteral("Precio%1").arg(i + 1)).AsFloat();
    TTable& d = temporal_->tabla;
    EscribeFila(d, true, [&] {
        d.FieldByName(QStringLiteral("Codigo")) = a.FieldByName(QStringLiteral("Codigo")).AsString();
        d.FieldByName(QStringLiteral("Nombre")) = a.FieldByName(QStringLiteral("Nombre")).AsString();
        d.FieldByName(QStringLiteral("CostoAct")).SetAsFloat(a.FieldByName(QStringLiteral("CostoAct")).AsFloat());
        d.FieldByName(QStringLiteral("ExistAct")).SetAsFloat(existe);
        for (int i = 0; i < 3; ++i) {
            d.FieldByName(QStringLiteral("Precio%1").arg(i + 1)).SetAsFloat(precios[i]);
            // The stored product is the same one added to the totals: a price of 1500 with 4 in
            // stock gives 6000.
            d.FieldByName(QStringLiteral("TPrecio%1").arg(i + 1)).SetAsFloat(precios[i] * existe);
        }
    });
    // Kept at full precision and with its sign, even where the stock column prints a negative
    // quantity as 0.
    for (int i = 0; i < 3; ++i)
        totales_[i] += precios[i] * existe;
}

// ---- printouts of the stock screens --------------------------------------------------

TFQrAjusteDiarioInv::TFQrAjusteDiarioInv()
{
    using namespace informesstock_detail;
    Encabezado(QR, false);
    Banda& c = QR.EncabezadoPagina;
    // Kept for the screens that set them; the sheet does not print them.
    for (const char* n : {"LblSubtitulo", "LblRubro", "LblFamilia", "LblResponsable", "LblFolio"}) {
        Elemento& e = c.Etiqueta({}, 0, 20, 100, 5).Nombre(QString::fromLatin1(n));
        e.visible = false;
    }
    // The daily count's sheet has no unit nor limits: those columns stay blank for it.
    TTable* hoja = TablaActual;
    // Chooses each column's source while building. A field missing from the sheet gives a function
    // that returns blank, so the printout does not ask the table for a field it lacks. Without a
    // sheet the plain reader is used, as no rows will print.
    const auto campo = [hoja](const char* nombre) -> Valor {
        if (hoja && !hoja->HasField(QString::fromLatin1(nombre)))
            return [](Contexto&) { return QString(); };
        return Tal(nombre);
    };
    Columnas(QR, {{"Nombre", "", 0, 58, false, campo("Nombre")},
                  {"Inventario", "Inicial", 58, 20, true, campo("Inicial")},
                  {"Recepcion", "", 78, 19, true, campo("Ingreso")},
                  {"Total", "Stock", 97, 19, true, campo("TStock")},
                  {"Consumo", "", 116, 18, true, campo("Ventas")},
                  {"Inv/Actual", "", 134, 20, true, campo("StFinal")},
                  {"U/Medida", "", 156, 14, false, campo("UMedida")},
                  {"Minimo", "", 170, 13, true, campo("Minimo")},
                  {"Maximo", "", 183, 13, true, campo("Maximo")}},
             7.5);
    // Removes the closing rule that Columnas has just added, so it must come after that call; the
    // height of 0 then leaves no band.
    QR.PieResumen.Elementos().clear();
    QR.PieResumen.Alto(0);
    QR.antesDeImprimir = [this](Contexto&) {
        TituloInforme = QStringLiteral("Movimientos de Inventario");
        FijaRubroFamiliaInforme(QR, TituloInforme, false);
        // "0" marks a partial count and any other value a final one.
        FijaTextoInforme(QR, "LblSubtitulo",
             Parametro29 == QLatin1String("0") ? QStringLiteral("(Informe Parcial)") : QStringLiteral("(Informe Definitivo)"));
        FijaTextoInforme(QR, "LblRubro", Parametro2);
        FijaTextoInforme(QR, "LblFamilia", Parametro3);
        FijaTextoInforme(QR, "LblResponsable", QStringLiteral("Responzable: ") + Parametro5);
        FijaTextoInforme(QR, "LblFolio", Parametro15);
    };
    // Prints the screen's own table and not the prepared one. With no table the form is left
    // without data.
    if (TablaActual)
        QR.Datos(*TablaActual);
}

TFQrCtaArticulo::TFQrCtaArticulo()
{
    using namespace informesstock_detail;
    Encabezado(QR, false);
    Banda& c = QR.EncabezadoPagina;
    // These labels use the space between the title and the column headings, which is free because
    // the category and family are not shown.
    c.Etiqueta(QStringLiteral("Proveedor:"), 0, 20, 24, 4.5).Negrita();
    c.Etiqueta({}, 24, 20, 100, 4.5).Nombre(QStringLiteral("LblProveedor"));
    c.Etiqueta(QStringLiteral("Articulo:"), 0, 25, 24, 4.5).Negrita();
    c.Etiqueta({}, 24, 25, 100, 4.5).Nombre(QStringLiteral("LblArticulo"));
    const double ancho = QR.AnchoUtil();
    c.Etiqueta(QStringLiteral("Cantidad de Articulos:"), ancho - 85, 20, 50, 4.5).Negrita();
    c.Etiqueta({}, ancho - 35, 20, 35, 4.5).Nombre(QStringLiteral("LblCantidad")).Derecha();
    c.Etiqueta(QStringLiteral("Valor Total Compras Netas:"), ancho - 85, 25, 50, 4.5).Negrita();
    c.Etiqueta({}, ancho - 35, 25, 35, 4.5).Nombre(QStringLiteral("LblTotal")).Derecha();
    // The cost column is the one given a name, since its heading changes between purchases and
    // sales. The values print as the text stored in the table.
    Columnas(QR, {{"Codigo", "", 0, 22, false, Tal("Codigo")},
                  {"Descripcion", "", 22, 50, false, Tal("Nombre")},
                  {"F/Compra", "", 72, 18, false, Tal("Fecha")},
                  {"F/Vencto.", "", 90, 18, false, Tal("FecVct")},
                  {"T/D", "", 108, 9, false, Tal("TipoDoc")},
                  {"Numero", "", 117, 20, false, Tal("Numero")},
                  {"Cantidad", "", 137, 18, true, Tal("Cantidad")},
                  {"Costo", "", 155, 20, true, Tal("PUnitario"), "Precio"},
                  {"Total", "", 175, 21, true, Tal("Total")}},
             7.5);
    // Drops the rule added by Columnas: the totals of this form are in the page header instead.
    QR.PieResumen.Elementos().clear();
    QR.PieResumen.Alto(0);
    QR.antesDeImprimir = [this](Contexto&) { FijaRubroFamiliaInforme(QR, TituloInforme, false); };
    // Runs with the page header, after the report's own hook, so the title written here replaces
    // TituloInforme.
    QR.EncabezadoPagina.AntesDeImprimir([this](Banda&, Contexto&) {
        // "CLI" means the article's sales to customers; anything else is treated as purchases.
        const bool ventas = Parametro3 == QLatin1String("CLI");
        FijaTextoInforme(QR, "LblEmpresa", NombreEmpresa);
        FijaTextoInforme(QR, "LblProveedor", Parametro4);
        FijaTextoInforme(QR, "LblArticulo", Parametro5);
        FijaTextoInforme(QR, "LblCantidad", Parametro6);
        FijaTextoInforme(QR, "LblTotal", Parametro7);
        FijaTextoInforme(QR, "LblTitulo",
                         ventas ? QStringLiteral("Historico de Ventas") : QStringLiteral("Historico de Compras"));
        FijaTextoInforme(QR, "TitPrecio", ventas ? QStringLiteral("P/Venta") : QStringLiteral("Costo"));
        QR.titulo = ventas ? QStringLiteral("Historico de Ventas") : QStringLiteral("Historico de Compras");
    });
    DatosPreparadosInforme(QR);
}

// ---- the document of an article account's row ----------------------------------------

TFDetCtaFact::TFDetCtaFact(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FDetCtaFact"));
    setWindowTitle(QStringLiteral("Detalle Factura Compra"));
    PintaFondo(this, ColorBgr(ColorForma1));
    auto* v = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    // Makes a sunken value box owned by the dialog, so Qt deletes it with the window. The object
    // name lets it be found from outside.
    const auto valor = [this](const char* nombre) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(nombre));
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setMinimumWidth(220);
        return l;
    };
    g->addWidget(new QLabel(QStringLiteral("Fecha Compra:"), this), 0, 0);
    // The assignment inside the call keeps the pointer in the member, which FormActivate needs to
    // fill the box.
    g->addWidget(StFecha = valor("StFecha"), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Numero Doc:"), this), 1, 0);
    g->addWidget(StNumero = valor("StNumero"), 1, 1);
    LbNombre = new QLabel(QStringLiteral("Proveedor:"), this);
    LbNombre->setObjectName(QStringLiteral("LbNombre"));
    g->addWidget(LbNombre, 2, 0);
    g->addWidget(StNombre = valor("StNombre"), 2, 1);
    v->addLayout(g);
    auto* h = new QHBoxLayout;
    h->addStretch();
    BitOk = new QPushButton(QStringLiteral("&Ok"), this);
    BitOk->setObjectName(QStringLiteral("BitOk"));
    h->addWidget(BitOk);
    v->addLayout(h);
    connect(BitOk, &QPushButton::clicked, this, &QDialog::accept);
    resize(400, 150);
    // Fixes the size just given by resize, so the two calls must stay in this order.
    setFixedSize(size());
}

void TFDetCtaFact::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

// The texts come from the globals at activation and not in the constructor, so whoever opens the
// dialog must have set Parametro5, 6, 7 and 10 by then.
void TFDetCtaFact::FormActivate()
{
    StFecha->setText(Parametro5);
    StNumero->setText(Parametro6);
    // "PRO" labels the name as a supplier; any other value labels it as a customer.
    LbNombre->setText(Parametro10 == QLatin1String("PRO") ? QStringLiteral("Proveedor:") : QStringLiteral("Clientes:"));
    StNombre->setText(Parametro7);
}

// ---- registration ------------------------------------------------------------------------

void RegistraInformesStock()
{
    // The text is the key by which a form is requested, so it must stay the same as the one
    // callers use even if the class is renamed.
    RegistraInforme<TFLstArticulos>("TFLstArticulos");
    RegistraInforme<TFLstPrecios>("TFLstPrecios");
    RegistraInforme<TFLstInvFisico>("TFLstInvFisico");
    RegistraInforme<TFLstInvMaxMin>("TFLstInvMaxMin");
    RegistraInforme<TFQrPMPArt>("TFQrPMPArt");
    RegistraInforme<TFQrKardex>("TFQrKardex");
    RegistraInforme<TFQrStockActual>("TFQrStockActual");
    RegistraInforme<TFLstInvValCostoVta>("TFLstInvValCostoVta");
    RegistraInforme<TFLstInvValPrecioVta>("TFLstInvValPrecioVta");
    RegistraInforme<TFQrAjusteDiarioInv>("TFQrAjusteDiarioInv");
    RegistraInforme<TFQrCtaArticulo>("TFQrCtaArticulo");
    // This one is a dialog and not a report, so it is registered directly as a command that shows
    // the form.
    Comandos::Registra(QStringLiteral("TFDetCtaFact"), [] { MuestraForma<TFDetCtaFact>(); });
}
