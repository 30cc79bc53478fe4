/*
 * Builds ranking pies from work tables in the temporary folder. A subclass constructor calls
 * PreparaDatos, where CreaTemporal lays out the table and LlenaTabla reads the period and writes
 * the rows; it then sets the two title texts, calls FormActivate and lastly Muestra, which picks
 * column and index and refills the slices. The filters and dates come from the global Parametro
 * variables, which must be set before the object is constructed. The change button only calls
 * Muestra again, so the period is not read a second time.
 */
#include "reports/graficosranking.h"

#include "core/datos.h"
#include "core/globales.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/rango.h"
#include "reports/ventasgrupos.h"

#include <QChart>
#include <QHash>
#include <QLabel>
#include <QLegend>
#include <QMap>
#include <QPieSeries>
#include <QPushButton>
#include <cmath>

namespace graficosranking_detail {

const QString kMontos = QStringLiteral("Montos de Ventas ($)");
const QString kCantidades = QStringLiteral("Cantidad de productos");
const QString kValorizado = QStringLiteral("Stock Actual Valorizado ($)");
const QString kStock = QStringLiteral("Stock Actual");
// Subtracting an amount from this base turns an ascending index into a largest-first order: 250000
// becomes 999750000 and 90000 becomes 999910000, so the larger amount comes first. Amounts must
// stay below the base for the result to stay positive.
constexpr qint64 kBaseIndice = 1000000000;

// Joins the dates as the text they were given, without parsing them, so the heading shows exactly
// what the parameters hold.
QString Periodo(const QString& desde, const QString& hasta)
{
    return QStringLiteral("Periodo desde: ") + desde + QStringLiteral(" hasta: ") + hasta;
}

// A slice's sums while the period is read.
struct SumaPorcion {
    QString nombre;
    // Both sums start at zero because QMap's operator[] creates the entry the first time a key is
    // met, and the callers add to it straight away.
    qint64 cantidad = 0;
    qint64 total = 0;
};

// Writes the slices' rows once, in one transaction of the temporary folder.
void EscribeSumas(TTable& t, const QMap<QString, SumaPorcion>& sumas, bool indiceOr)
{
    // The transaction is opened on the folder of the work table, not on the data folder, and is
    // confirmed after the last Post so that the rows go in together.
    TransaccionDatos tx(PathTemporal);
    for (auto it = sumas.cbegin(); it != sumas.cend(); ++it) {
        t.Insert();
        t.FieldByName(QStringLiteral("Codigo")) = it.key();
        t.FieldByName(QStringLiteral("Nombre")) = it->nombre;
        // The customer table has no Cantidad field, so the field is written only where the layout
        // has one.
        if (t.HasField(QStringLiteral("Cantidad")))
            t.FieldByName(QStringLiteral("Cantidad")) = it->cantidad;
        t.FieldByName(QStringLiteral("Total")) = it->total;
        // Only callers whose layout declares IndiceOr may pass true; the product and customer
        // tables do not have it and pass false.
        if (indiceOr)
            t.FieldByName(QStringLiteral("IndiceOr")) = kBaseIndice - it->total;
        t.Post();
    }
    tx.Confirma();
}

// The ranking pies switch between amounts and quantities.
void CambiaMontoCantidad(GraficoPie& g, const std::function<void(const QString&, const QString&, const QString&)>& muestra)
{
    // Whatever column is showing, the press goes to the other one, and the index changes with it.
    // The ten slices may therefore be different ones, since the ten largest by quantity need not
    // be the ten largest by amount. The callback is needed because Muestra is protected and cannot
    // be called from this free function.
    if (g.ColumnaMostrada() == QLatin1String("Cantidad"))
        muestra(QStringLiteral("Total"), kMontos, QStringLiteral("Total"));
    else
        muestra(QStringLiteral("Cantidad"), kCantidades, QStringLiteral("Cantidad"));
}

}  // namespace graficosranking_detail

// ---- the pies ------------------------------------------------------------

GraficoPie::GraficoPie(QWidget* parent, const QString& nombre, bool cambiar, ColoresPie paleta, bool desdeElFinal)
    : TFGrafico(parent, nombre, true, cambiar), paleta_(paleta), desdeElFinal_(desdeElFinal)
{
    // The chart takes ownership of the series in addSeries, so Serie is a plain pointer that must
    // not be deleted here.
    Serie = new QPieSeries;
    Serie->setPieSize(0.7);
    Chart1->addSeries(Serie);
    Chart1->legend()->setAlignment(Qt::AlignRight);
    Chart1->legend()->show();
    // BitCambiaClick is virtual, so connecting the base method still runs the subclass's version.
    // The data is not prepared in this constructor because CreaTemporal and LlenaTabla are pure
    // virtual and the subclass part does not exist yet.
    AlPulsar(BitCambia, this, &GraficoPie::BitCambiaClick);
}

// The column and index are stored before the refill because LlenaGrafico takes both from the
// members, and the change button later reads columna_ to know what is on show. The indice text
// must name an index that CreaTemporal declared.
void GraficoPie::Muestra(const QString& columna, const QString& subtitulo, const QString& indice)
{
    columna_ = columna;
    indice_ = indice;
    STSubTit->setText(subtitulo);
    // The flag is 1 only while the pie is being refilled and goes back to 0 afterwards.
    ResultadoOk = 1;
    LlenaGrafico();
    ResultadoOk = 0;
}

void GraficoPie::LlenaGrafico()
{
    TTable& t = temporal_->tabla;
    // The order must be set before Last or First, since those calls position the table by the
    // current index.
    t.SetIndexFieldNames(indice_);
    QVector<PorcionPie> porciones;
    // Rankings are kept in ascending order and read backwards, so with totals 10, 20 and 30 the
    // slices come out as 30, 20, 10. Fewer than ten rows give fewer slices, and an empty table
    // gives an empty list.
    if (desdeElFinal_) {
        for (t.Last(); !t.Bof() && porciones.size() < 10; t.Prior())
            porciones.append({t.FieldByName(QStringLiteral("Nombre")).AsString(),
                              std::trunc(t.FieldByName(columna_).AsFloat())});
    } else {
        for (t.First(); !t.Eof() && porciones.size() < 10; t.Next())
            porciones.append({t.FieldByName(QStringLiteral("Nombre")).AsString(),
                              std::trunc(t.FieldByName(columna_).AsFloat())});
    }
    LlenaPie(Chart1, Serie, porciones, paleta_);
}

// Takes the title from St1 and St2, so the constructors fill both before calling it, and
// tituloFijo_ must already have its final value.
void GraficoPie::FormActivate()
{
    // The two texts are also the chart's title, which prints and, on the
    // customer chart, shows on screen too.
    Chart1->setTitle(QStringLiteral("<b>") + St1->text().toHtmlEscaped() + QStringLiteral("<br>") +
                     St2->text().toHtmlEscaped() + QStringLiteral("</b>"));
    Chart1->setTitleBrush(Qt::black);
    QFont f = Chart1->titleFont();
    f.setPointSize(12);
    Chart1->setTitleFont(f);
    // The brush and font stay on the chart after the text is cleared, so BitBtn1Click only has to
    // put the text back for the printout.
    if (!tituloFijo_)
        Chart1->setTitle(QString());
}

void GraficoPie::BitBtn1Click()
{
    ResultadoOk = 0;
    // On charts whose title is not fixed, it is present only while ImprimeGrafico runs: set
    // before, cleared after. The fixed title is already there and is left alone.
    if (!tituloFijo_) {
        const QString titulo = QStringLiteral("<b>") + St1->text().toHtmlEscaped() + QStringLiteral("<br>") +
                               St2->text().toHtmlEscaped() + QStringLiteral("</b>");
        Chart1->setTitle(titulo);
    }
    ImprimeGrafico();
    if (!tituloFijo_)
        Chart1->setTitle(QString());
}

// ---- categories and families ----------------------------------------------

TFGrfVtaRubro::TFGrfVtaRubro(QWidget* parent)
    : GraficoPie(parent, QStringLiteral("FGrfVtaRubro"), true, ColoresPie::Rubros, true)
{
    using namespace graficosranking_detail;
    // LlenaTabla makes this same test on Parametro10, so the value must not change between here
    // and PreparaDatos or the headings and the grouping would disagree.
    const bool familia = Parametro10 == QLatin1String("GraficaFamilia");
    setWindowTitle(familia ? QStringLiteral("Estadisticas de Ventas x Familia")
                           : QStringLiteral("Estadisticas de Ventas x Rubro"));
    PreparaDatos();
    St1->setText(familia ? QStringLiteral("Ventas x Familia") : QStringLiteral("Ventas x Rubro"));
    St2->setText(Periodo(Parametro1, Parametro2));
    FormActivate();
    Muestra(QStringLiteral("Total"), kMontos, QStringLiteral("Total"));
}

void TFGrfVtaRubro::CreaTemporal()
{
    // Names as wide as the masters keep them.
    temporal_ = std::make_unique<TablaTrabajo>(
        QStringLiteral("Codigo   :C:15:0:Nombre   :C:40:0:Cantidad :N:00:0:Total    :N:00:0:IndiceOr :N:00:0:"),
        QString(), QStringLiteral("Total:Cantidad"), QStringLiteral("Total:Cantidad"));
}

// Sums twice. The engine first groups each sale table by product code; each code is then looked up
// and its sums are added to its category or family. Two products of category 3 with totals 1000
// and 500 end as one row of 1500.
void TFGrfVtaRubro::LlenaTabla()
{
    using namespace graficosranking_detail;
    const QDate desde = LeeFechaCorta(Parametro1);
    const QDate hasta = LeeFechaCorta(Parametro2);
    const bool familia = Parametro10 == QLatin1String("GraficaFamilia");
    ProductosVenta productos;
    NombresMaestro nombres(familia ? QStringLiteral("Familias") : QStringLiteral("Rubros"));
    // The map lives outside the table loop so that a group sold through several sale tables still
    // becomes a single row.
    QMap<QString, SumaPorcion> sumas;
    for (const QString& tabla : TablasLineasVenta()) {
        const auto grupos = SumaRango(PathDatos, tabla, {QStringLiteral("Fecha"), {desde}, {hasta}},
                                      {QStringLiteral("Codigo")},
                                      {{QStringLiteral("Cantidad"), 0}, {QStringLiteral("Total"), 0}});
        for (const GrupoSuma& g : grupos) {
            // The product is the digits of the code before its comment.
            const auto& p = productos.Busca(ExtraeDigitos(CodigoProductoVenta(g.valores.at(0).toString())));
            // Sales whose code matches no product have no group to go to and are left out, so the
            // slices can add up to less than the period's sales.
            if (!p.existe)
                continue;
            const QString grupo = familia ? p.familia : p.rubro;
            SumaPorcion& s = sumas[grupo];
            s.nombre = nombres.Nombre(grupo);
            // Each engine sum becomes a whole number before it is added, so any fraction is
            // dropped per code and table, not once at the end.
            s.cantidad += qint64(g.sumas.at(0));
            s.total += qint64(g.sumas.at(1));
        }
    }
    EscribeSumas(temporal_->tabla, sumas, true);
}

void TFGrfVtaRubro::BitCambiaClick()
{
    graficosranking_detail::CambiaMontoCantidad(
        *this, [this](const QString& c, const QString& s, const QString& i) { Muestra(c, s, i); });
}

// ---- products -------------------------------------------------------------

TFGrfProdMVentas::TFGrfProdMVentas(QWidget* parent)
    : GraficoPie(parent, QStringLiteral("FGrfProdMVentas"), true, ColoresPie::Ranking, true)
{
    using namespace graficosranking_detail;
    setWindowTitle(QStringLiteral("Estadisticas de Ventas"));
    PreparaDatos();
    St1->setText(QStringLiteral("10 Productos mas Vendidos"));
    St2->setText(Periodo(Parametro1, Parametro2));
    FormActivate();
    // The first view is by amount, with the column and the index both Total; this comes last
    // because the table must be filled by then.
    Muestra(QStringLiteral("Total"), kMontos, QStringLiteral("Total"));
}

void TFGrfProdMVentas::CreaTemporal()
{
    // The sale line's code and description whole.
    temporal_ = std::make_unique<TablaTrabajo>(
        QStringLiteral("Codigo   :C:60:0:Nombre   :C:120:0:Cantidad :N:00:0:Total    :N:00:0:"), QString(),
        QStringLiteral("Total:Cantidad"), QStringLiteral("Total:Cantidad"));
}

void TFGrfProdMVentas::LlenaTabla()
{
    using namespace graficosranking_detail;
    const QDate desde = LeeFechaCorta(Parametro1);
    const QDate hasta = LeeFechaCorta(Parametro2);
    // Each sale line carries the branch it was sold at.
    QVector<CampoIgual> condiciones;
    // An empty branch parameter adds no condition, which sums the sales of every branch.
    if (!Parametro21.isEmpty())
        condiciones.append({QStringLiteral("LocalVta"), Parametro21});
    QMap<QString, SumaPorcion> sumas;
    for (const QString& tabla : TablasLineasVenta()) {
        const auto grupos = SumaRango(PathDatos, tabla, {QStringLiteral("Fecha"), {desde}, {hasta}},
                                      {QStringLiteral("Codigo"), QStringLiteral("Descrip")},
                                      {{QStringLiteral("Cantidad"), 0}, {QStringLiteral("Total"), 0}}, condiciones);
        for (const GrupoSuma& g : grupos) {
            // The engine groups by code and description, but the slice is keyed by code alone.
            // Code 15 sold as "Pan" for 300 and as "Pan chico" for 200 gives one slice of 500,
            // named with the description read last.
            SumaPorcion& s = sumas[g.valores.at(0).toString()];
            s.nombre = g.valores.at(1).toString();
            s.cantidad += qint64(g.sumas.at(0));
            s.total += qint64(g.sumas.at(1));
        }
    }
    EscribeSumas(temporal_->tabla, sumas, false);
}

void TFGrfProdMVentas::BitCambiaClick()
{
    graficosranking_detail::CambiaMontoCantidad(
        *this, [this](const QString& c, const QString& s, const QString& i) { Muestra(c, s, i); });
}

// ---- customers ------------------------------------------------------------

TFGrfVtaClientes::TFGrfVtaClientes(QWidget* parent)
    : GraficoPie(parent, QStringLiteral("FGrfVtaClientes"), false, ColoresPie::Ranking, true)
{
    using namespace graficosranking_detail;
    setWindowTitle(QStringLiteral("Estadisticas de Ventas x Clientes"));
    // Must be set before FormActivate, which would otherwise clear the title from the screen.
    tituloFijo_ = true;
    PreparaDatos();
    St1->setText(QStringLiteral("10 Clientes con mejor nivel de Compras"));
    St2->setText(Periodo(Parametro1, Parametro2));
    FormActivate();
    Muestra(QStringLiteral("Total"), kMontos, QStringLiteral("Total"));
}

void TFGrfVtaClientes::CreaTemporal()
{
    // The RUT and the customer's name whole.
    temporal_ = std::make_unique<TablaTrabajo>(QStringLiteral("Codigo   :C:15:0:Nombre   :C:60:0:Total    :N:00:0:"),
                                               QString(), QStringLiteral("Total"), QStringLiteral("Total"));
}

void TFGrfVtaClientes::LlenaTabla()
{
    using namespace graficosranking_detail;
    const QDate desde = LeeFechaCorta(Parametro1);
    const QDate hasta = LeeFechaCorta(Parametro2);
    // Parametro29 picks the document types: "AVT" reads only those, "AVT2" reads both FAC and AVT,
    // and anything else, including empty, reads only FAC.
    QStringList tipos{QStringLiteral("FAC")};
    if (Parametro29 == QLatin1String("AVT"))
        tipos = {QStringLiteral("AVT")};
    else if (Parametro29 == QLatin1String("AVT2"))
        tipos = {QStringLiteral("FAC"), QStringLiteral("AVT")};
    QVector<CampoIgual> condiciones{{QStringLiteral("ClienProve"), QStringLiteral("CLI")}};
    if (!Parametro4.isEmpty())
        condiciones.append({QStringLiteral("Vendedor"), Parametro4});
    if (!Parametro21.isEmpty())
        condiciones.append({QStringLiteral("Local"), Parametro21});
    QMap<QString, SumaPorcion> sumas;
    CursorPropio clientes(PathDatos, QStringLiteral("Clientes"), QStringLiteral("Codigo;CodAux"));
    for (const QString& tipo : tipos) {
        // A condition tests equality with one value, so each type needs its own query, starting
        // from a fresh copy of the shared conditions. Appending to the shared list would ask for
        // two types at once on the second pass.
        QVector<CampoIgual> c = condiciones;
        c.append({QStringLiteral("TipoDoc"), tipo});
        const auto grupos = SumaRango(PathDatos, QStringLiteral("Facturas"),
                                      {QStringLiteral("FechaEmi;Numero"), {desde}, {hasta}},
                                      {QStringLiteral("Rut"), QStringLiteral("CodAux"), QStringLiteral("Estado")},
                                      {{QStringLiteral("Neto"), 0}}, c);
        for (const GrupoSuma& g : grupos) {
            // Estado is one of the grouping fields just so that annulled documents arrive as
            // separate groups and can be skipped here without touching the valid ones.
            if (g.valores.at(2).toString() == QLatin1String("A"))   // annulled
                continue;
            const QString rut = g.valores.at(0).toString();
            const QString codAux = g.valores.at(1).toString();
            SumaPorcion& s = sumas[rut];
            // Documents of one RUT under several branches of the customer
            // add into one slice, named after the last one found.
            s.nombre = clientes.tabla.FindKey({rut, codAux})
                           ? clientes.tabla.FieldByName(QStringLiteral("Nombre")).AsString()
                           : QString();
            s.total += qint64(g.sumas.at(0));
        }
    }
    EscribeSumas(temporal_->tabla, sumas, false);
}

// ---- articles with little or no rotation ------------------------------------

TFGrfCeroRotacion::TFGrfCeroRotacion(QWidget* parent)
    : GraficoPie(parent, QStringLiteral("FGrfCeroRotacion"), true, ColoresPie::Ranking, false)
{
    setWindowTitle(QStringLiteral("Productos con poca o ninguna rotacion"));
    PreparaDatos();
    St1->setText(QStringLiteral("Productos con poca o ninguna rotacion"));
    St2->setText(graficosranking_detail::Periodo(Parametro11, Parametro12));
    FormActivate();
    // Shows the stock valued at the first price but orders by IndiceOr, so the slices are not
    // arranged by size.
    Muestra(QStringLiteral("StockP1"), graficosranking_detail::kValorizado, QStringLiteral("IndiceOr"));
}

void TFGrfCeroRotacion::CreaTemporal()
{
    // The name as long as a document line's description.
    temporal_ = std::make_unique<TablaTrabajo>(
        QStringLiteral("Codigo   :C:20:0:Nombre   :C:70:0:Cantidad :F:00:0:Neto     :F:00:0:StockAct :F:00:0:"
                       "StockP1  :F:00:0:StockP2  :F:00:0:StockP3  :F:00:0:IndiceOr :F:00:0:"),
        QString(), QStringLiteral("IndiceOr"), QStringLiteral("IndiceOr"));
}

// Works in four steps: load the articles that pass the filters, mark and sum those with document
// lines in the period, look for lines at other dates for the rest, then write the never sold ones
// followed by the slow sellers. An article whose period lines are all above the threshold is
// marked but never summed, so it appears in neither group.
void TFGrfCeroRotacion::LlenaTabla()
{
    using namespace graficosranking_detail;
    const QDate desde = LeeFechaCorta(Parametro11);
    const QDate hasta = LeeFechaCorta(Parametro12);
    // An empty or unreadable threshold or minimum is 0.
    const qint64 umbralLinea = EnteroTexto(Parametro4);
    // The threshold is read twice: as a whole number to test each line and with three decimals to
    // test the article's sum.
    const double umbral = NumeroTexto(Parametro4, 3);
    const double minimo = NumeroTexto(Parametro9, 3);

    struct Fila {
        QString nombre;
        double cantidad = 0, neto = 0, stock = 0, p1 = 0, p2 = 0, p3 = 0;
        // Set when any document line is known for the article, whatever its quantity; it alone
        // decides who counts as never sold.
        bool documentado = false;
    };
    // The articles of the category and family with at least the minimum
    // stock, in code order.
    QHash<QString, int> posicion;
    QVector<std::pair<QString, Fila>> filas;
    {
        QVector<CampoIgual> filtros;
        if (!Parametro1.isEmpty())
            filtros.append({QStringLiteral("Rubro"), Parametro1});
        if (!Parametro6.isEmpty())
            filtros.append({QStringLiteral("Familia"), Parametro6});
        LecturaRango articulos(PathDatos, QStringLiteral("Inventario"), {QStringLiteral("Codigo"), {}, {}}, filtros,
                               {QStringLiteral("Codigo"), QStringLiteral("Nombre"), QStringLiteral("ExistAct"),
                                QStringLiteral("Precio1"), QStringLiteral("Precio2"), QStringLiteral("Precio3")});
        while (articulos.Siguiente()) {
            Fila f;
            f.stock = articulos.FieldByName(QStringLiteral("ExistAct")).AsFloat();
            // With a minimum of 0, an article with zero stock stays and one with negative stock is
            // dropped.
            if (f.stock < minimo)
                continue;
            const QString codigo = articulos.FieldByName(QStringLiteral("Codigo")).AsString();
            f.nombre = articulos.FieldByName(QStringLiteral("Nombre")).AsString();
            f.p1 = f.stock * articulos.FieldByName(QStringLiteral("Precio1")).AsFloat();
            f.p2 = f.stock * articulos.FieldByName(QStringLiteral("Precio2")).AsFloat();
            f.p3 = f.stock * articulos.FieldByName(QStringLiteral("Precio3")).AsFloat();
            posicion.insert(codigo, int(filas.size()));
            filas.append({codigo, f});
        }
    }
    // The period's document lines of those articles, read once: each line of
    // at most the threshold, of every kind of document, adds to its article.
    QHash<QString, Fila> lentos;
    QStringList ordenLentos;
    {
        LecturaRango lineas(PathDatos, QStringLiteral("DetFact"), {QStringLiteral("FechaEmi;Numero"), {desde}, {hasta}}, {},
                            {QStringLiteral("Codigo"), QStringLiteral("Cantidad"), QStringLiteral("Descrip"),
                             QStringLiteral("Neto")});
        while (lineas.Siguiente()) {
            const QString codigo = lineas.FieldByName(QStringLiteral("Codigo")).AsString();
            const auto p = posicion.constFind(codigo);
            // Lines of articles that failed the category, family or stock filter are ignored.
            if (p == posicion.cend())
                continue;
            // Comes before the quantity test on purpose: a large sale must also keep the article
            // out of the never sold group.
            filas[*p].second.documentado = true;
            const double cantidad = lineas.FieldByName(QStringLiteral("Cantidad")).AsFloat();
            if (cantidad > double(umbralLinea))
                continue;
            auto it = lentos.find(codigo);
            if (it == lentos.end()) {
                // The slow seller starts as a copy of the article's row, which brings its stock
                // and valued stock along; the name is then replaced by the line's description.
                it = lentos.insert(codigo, filas.at(*p).second);
                it->cantidad = 0;
                // QHash has no defined order, so this list remembers the order in which slow
                // sellers were first met and the rows are written in that order.
                ordenLentos << codigo;
            }
            it->nombre = lineas.FieldByName(QStringLiteral("Descrip")).AsString();
            it->cantidad += cantidad;
            it->neto += std::trunc(lineas.FieldByName(QStringLiteral("Neto")).AsFloat());
        }
    }
    // An article without lines in the period may have some at other dates:
    // only one with no document line at all is listed as never sold. Its
    // lines are looked for by its code.
    QStringList sinLineas;
    for (const auto& [codigo, f] : filas)
        if (!f.documentado)
            sinLineas << codigo;
    // Asks about all the remaining codes in one call; only articles without lines in the period
    // are passed, as the others are already settled.
    const QSet<QString> conLineas =
        ValoresConFilas(PathDatos, QStringLiteral("DetFact"), QStringLiteral("Codigo;TipoDoc;Rut;CodAux"), sinLineas);
    for (auto& [codigo, f] : filas)
        f.documentado = f.documentado || conLineas.contains(codigo);
    TTable& t = temporal_->tabla;
    const auto escribe = [&](const QString& codigo, const Fila& f, double indice) {
        // A slow seller whose lines add up to more than the threshold goes.
        if (f.cantidad > umbral)
            return;
        t.Insert();
        t.FieldByName(QStringLiteral("Codigo")) = codigo;
        t.FieldByName(QStringLiteral("Nombre")) = f.nombre;
        t.FieldByName(QStringLiteral("Cantidad")) = f.cantidad;
        t.FieldByName(QStringLiteral("Neto")) = f.neto;
        t.FieldByName(QStringLiteral("StockAct")) = f.stock;
        t.FieldByName(QStringLiteral("StockP1")) = f.p1;
        t.FieldByName(QStringLiteral("StockP2")) = f.p2;
        t.FieldByName(QStringLiteral("StockP3")) = f.p3;
        t.FieldByName(QStringLiteral("IndiceOr")) = indice;
        t.Post();
    };
    TransaccionDatos tx(PathTemporal);
    for (const auto& [codigo, f] : filas)
        if (!f.documentado)
            escribe(codigo, f, 0);
    for (const QString& codigo : ordenLentos) {
        // The value call returns a copy, and binding it to a const reference keeps that copy alive
        // until the end of this pass.
        const Fila& f = lentos.value(codigo);
        escribe(codigo, f, double(kBaseIndice) - f.neto);
    }
    tx.Confirma();
}

void TFGrfCeroRotacion::BitCambiaClick()
{
    using namespace graficosranking_detail;
    // Only the column changes here; the index stays IndiceOr, so the same ten articles remain in
    // the same order and just their values differ.
    if (columna_ == QLatin1String("StockP1"))
        Muestra(QStringLiteral("StockAct"), kStock, QStringLiteral("IndiceOr"));
    else
        Muestra(QStringLiteral("StockP1"), kValorizado, QStringLiteral("IndiceOr"));
}
