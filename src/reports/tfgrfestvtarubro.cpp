/*
 * Charts one year's sales by month as bars, with up to two earlier years as lines. The constructor
 * drives it all: it lays out the widgets, then PreparaDatos reads the sale lines month by month,
 * GrabaValores sums them in meses_ and totalesAno_, and the month sums go to the work table.
 * LlenaGrafico reads that table back through CargaAno, while FormActivate takes the yearly totals
 * from totalesAno_. Both depend on ano_ and the two comparison flags, so PreparaDatos has to come
 * first.
 */
#include "reports/tfgrfestvtarubro.h"

#include "core/globales.h"
#include "core/texto.h"
#include "platform/database.h"
#include "reports/ventasgrupos.h"

#include <algorithm>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLegend>
#include <QLineSeries>
#include <QPen>
#include <QValueAxis>
#include <QVBoxLayout>

namespace tfgrfestvtarubro_detail {

const char* const kMeses[] = {"Ene", "Feb", "Mar", "Abr", "May", "Jun", "Jul", "Ago", "Sep", "Oct", "Nov", "Dic"};

QString TituloSerie(int ano) { return QStringLiteral("Año   ") + QString::number(ano); }

// The chart takes ownership of the series in addSeries. The series must be in the chart before the
// constructor attaches the axes to it.
QLineSeries* Linea(QChart* chart, const QColor& color)
{
    auto* s = new QLineSeries;
    QPen pen(color);
    pen.setWidth(4);
    s->setPen(pen);
    s->setColor(color);
    s->setPointsVisible(true);
    s->setMarkerSize(7);
    s->setPointLabelsVisible(true);
    s->setPointLabelsFormat(QStringLiteral("@yPoint"));
    s->setPointLabelsColor(color.darker(150));
    chart->addSeries(s);
    return s;
}

}  // namespace tfgrfestvtarubro_detail

TFGrfEstVtaRubro::TFGrfEstVtaRubro(QWidget* parent)
    : TFGrafico(parent, QStringLiteral("FGrfEstVtaRubro"), false, false)
{
    using namespace tfgrfestvtarubro_detail;
    // The annual totals below the chart.
    auto* panel = new QGroupBox(QStringLiteral("Totales Anuales"), this);
    panel->setObjectName(QStringLiteral("PnTotales"));
    auto* g = new QGridLayout(panel);
    // Index 0 is the chart's own year, 1 the year before and 2 the one before that. FormActivate
    // fills the labels by the same index.
    for (int i = 0; i < 3; ++i) {
        LbAno[i] = new QLabel(panel);
        LbAno[i]->setObjectName(QStringLiteral("LbAno%1").arg(i + 1));
        LbAno[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        LbTotal[i] = new QLabel(QStringLiteral("0"), panel);
        LbTotal[i]->setObjectName(QStringLiteral("LbTotal%1").arg(i + 1));
        LbTotal[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        LbTotal[i]->setMinimumWidth(120);
        g->addWidget(LbAno[i], 0, i);
        g->addWidget(LbTotal[i], 1, i);
    }
    // The cast is unchecked, so the base form's layout has to be a QVBoxLayout. Position 2 counts
    // the items the base has already placed there.
    static_cast<QVBoxLayout*>(layout())->insertWidget(2, panel);

    Series1 = new QBarSeries;
    Barras = new QBarSet(QString());
    Barras->setColor(Qt::red);
    Barras->setLabelColor(Qt::black);
    Series1->append(Barras);
    Series1->setLabelsVisible(true);
    Series1->setLabelsFormat(QStringLiteral("@value"));
    // Qt shows six significant digits by default, which would turn a label of 1234567 into
    // 1.23457e+06. Fifteen digits keep large amounts whole.
    Series1->setLabelsPrecision(15);
    Series1->setLabelsPosition(QAbstractBarSeries::LabelsInsideEnd);
    Chart1->addSeries(Series1);
    Series2 = Linea(Chart1, Qt::blue);
    Series3 = Linea(Chart1, QColor(0, 128, 0));
    EjeX = new QBarCategoryAxis;
    for (const char* m : kMeses)
        EjeX->append(QString::fromLatin1(m));
    EjeY = new QValueAxis;
    EjeY->setLabelFormat(QStringLiteral("%.0f"));
    // The axes join the chart before the loop below, since Qt attaches a series only to an axis
    // its chart already has.
    Chart1->addAxis(EjeX, Qt::AlignBottom);
    Chart1->addAxis(EjeY, Qt::AlignLeft);
    for (QAbstractSeries* s : {static_cast<QAbstractSeries*>(Series1), static_cast<QAbstractSeries*>(Series2),
                               static_cast<QAbstractSeries*>(Series3)}) {
        s->attachAxis(EjeX);
        s->attachAxis(EjeY);
    }
    Chart1->legend()->setAlignment(Qt::AlignBottom);

    const QString clave = Parametro10;
    struct Texto {
        const char* clave;
        const char* caption;
        const char* st1;
    };
    static const Texto textos[] = {
        {"EstVtaRubro", "Estacionalidad de la Venta x Rubro", "Ventas x Rubro"},
        {"EstVtaFamilia", "Estacionalidad de la Venta x Familia", "Ventas x Familia"},
        {"EstVtaArticul", "Estacionalidad de la Venta x Articulo", "Ventas x Articulo"},
        {"EstVtaNetas", "Estacionalidad de la Venta Neta", "Ventas Netas"},
    };
    // A key outside this list changes neither title, and BuscaEnMes takes no line for it, so the
    // chart stays unfilled.
    for (const Texto& t : textos)
        if (clave == QLatin1String(t.clave)) {
            setWindowTitle(QString::fromLatin1(t.caption));
            St1->setText(QString::fromLatin1(t.st1));
        }

    // PreparaDatos sets the year and flags the next two calls read. When no line was taken the
    // series stay empty, but FormActivate still writes the headings and zero totals.
    PreparaDatos();
    if (tomadas_)
        LlenaGrafico();
    FormActivate();
}

void TFGrfEstVtaRubro::PreparaDatos()
{
    const QDate inicio = LeeFechaCorta(Parametro1);
    ano_ = inicio.year();
    comparaAnterior_ = Parametro2 == QLatin1String("1");
    comparaSegundo_ = Parametro3 == QLatin1String("1");
    productos_ = std::make_unique<ProductosVenta>();
    // The sums are cleared because GrabaValores adds to what it finds; a second call would
    // otherwise count the sales twice.
    meses_.clear();
    totalesAno_.clear();
    tomadas_ = false;
    CreaTemporal();
    LlenaTabla(ano_);
    // The year before is only shown with the first comparison.
    if (comparaAnterior_)
        LlenaTabla(ano_ - 1);
    if (comparaSegundo_)
        LlenaTabla(ano_ - 2);
    // The rows are written once, with their sums.
    TTable& t = temporal_->tabla;
    // One transaction covers the rows, at most 36 for three years of twelve months. An error
    // before Confirma leaves them unconfirmed.
    TransaccionDatos tx(PathTemporal);
    for (auto it = meses_.cbegin(); it != meses_.cend(); ++it) {
        t.Insert();
        t.FieldByName(QStringLiteral("Ano")) = QString::number(it.key().first);
        t.FieldByName(QStringLiteral("Mes")) = QString::number(it.key().second);
        t.FieldByName(QStringLiteral("Cantidad")) = it->cantidad;
        t.FieldByName(QStringLiteral("Total")) = it->total;
        t.FieldByName(QStringLiteral("Codigo")) = it->codigo;
        t.FieldByName(QStringLiteral("Nombre")) = it->nombre;
        t.Post();
    }
    tx.Confirma();
}

void TFGrfEstVtaRubro::CreaTemporal()
{
    // Product codes and names whole.
    temporal_ = std::make_unique<TablaTrabajo>(
        QStringLiteral("Ano      :C:04:0:Mes      :C:02:0:Cantidad :N:00:0:Total    :N:00:0:Codigo   :C:15:0:"
                       "Nombre   :C:50:0:IndiceOr :N:00:0:"),
        QStringLiteral("Ano;Mes"), QStringLiteral("Total"), QStringLiteral("Total"));
}

void TFGrfEstVtaRubro::LlenaTabla(int ano)
{
    // Gives the year an entry of 0 even when it has no sales, and keeps a sum that is already
    // there.
    totalesAno_.insert(ano, totalesAno_.value(ano));
    for (const QString& tabla : TablasLineasVenta())
        BuscaEnTablas(tabla, ano);
}

void TFGrfEstVtaRubro::BuscaEnTablas(const QString& tabla, int ano)
{
    const QString clave = Parametro10;
    // The chart's own year starts at the date given; the others on the first
    // of January. Only that year's lines are read.
    const QDate desde = ano == ano_ ? LeeFechaCorta(Parametro1) : QDate(ano, 1, 1);
    const QDate hasta(ano, 12, 31);
    // The whole parts of each line's quantity and amount, per code, a month
    // at a time (the chart's unit).
    OpcionesSumaLineas o;
    o.decimalesCantidad = 0;
    if (clave == QLatin1String("EstVtaArticul"))
        o.codigo = Parametro4;
    // The name lookups are made here once per line table and passed by reference, so the months of
    // the year share them.
    NombresMaestro rubros(QStringLiteral("Rubros"));
    NombresMaestro familias(QStringLiteral("Familias"));
    // The first stretch starts at desde and the following ones on the first of a month. From 15
    // March the ranges are 15 to 31 March, 1 to 30 April and so on to December; 1 January then
    // lies past hasta and ends the loop. An invalid start date reads nothing.
    for (QDate inicio = desde; inicio.isValid() && inicio <= hasta; inicio = QDate(inicio.year(), inicio.month(), 1).addMonths(1))
        BuscaEnMes(tabla, ano, inicio, std::min(hasta, QDate(inicio.year(), inicio.month(), inicio.daysInMonth())), o,
                   rubros, familias);
}

// Sums one line table over one stretch of dates. A line with an empty code, or whose product is
// not found, is left out under every key, net sales included. For a family or category the row
// takes the group's code and name: products 10 and 11 of family 3, with 5000 and 2000, give one
// month row for family 3 with 7000.
void TFGrfEstVtaRubro::BuscaEnMes(const QString& tabla, int ano, const QDate& desde, const QDate& hasta,
                                  const OpcionesSumaLineas& o, NombresMaestro& rubros, NombresMaestro& familias)
{
    const QString clave = Parametro10;
    for (const SumaLineaVenta& s : SumaLineasVenta(tabla, desde, hasta, o)) {
        const QString& codigo = s.codigo;
        if (codigo.isEmpty())
            continue;
        const auto& p = productos_->Busca(codigo);
        if (!p.existe)
            continue;
        QString codigoFila = codigo, nombreFila = p.nombre;
        if (clave == QLatin1String("EstVtaArticul")) {
            if (codigo != Parametro4)
                continue;
        } else if (clave == QLatin1String("EstVtaFamilia")) {
            if (p.familia != Parametro4)
                continue;
            codigoFila = p.familia;
            nombreFila = familias.Nombre(p.familia);
        } else if (clave == QLatin1String("EstVtaRubro")) {
            if (p.rubro != Parametro4)
                continue;
            codigoFila = p.rubro;
            nombreFila = rubros.Nombre(p.rubro);
        } else if (clave != QLatin1String("EstVtaNetas")) {
            continue;
        }
        // Taking the month from desde is right because the caller's ranges do not cross a month
        // end.
        GrabaValores(ano, desde.month(), codigoFila, nombreFila, qint64(s.cantidad), s.total);
    }
}

void TFGrfEstVtaRubro::GrabaValores(int ano, int mes, const QString& codigo, const QString& nombre, qint64 cantidad,
                                    qint64 total)
{
    // The entry is created with zero sums on first use. Code and name are overwritten on each
    // call, so under EstVtaNetas they are those of the last product added, while the sums cover
    // them all.
    Mes& m = meses_[{ano, mes}];
    m.codigo = codigo;
    m.nombre = nombre;
    m.cantidad += cantidad;
    m.total += total;
    totalesAno_[ano] += total;
    tomadas_ = true;
}

qint64 TFGrfEstVtaRubro::CargaAno(int ano, int mes)
{
    TTable& t = temporal_->tabla;
    // The table also has an index on Total, so the year and month index is chosen before the
    // search. The month is looked up as PreparaDatos wrote it, without a leading zero: "3", not
    // "03".
    t.SetIndexFieldNames(QStringLiteral("Ano;Mes"));
    return t.FindKey({QString::number(ano), QString::number(mes)}) ? t.FieldByName(QStringLiteral("Total")).AsLargeInt()
                                                                    : 0;
}

void TFGrfEstVtaRubro::LlenaGrafico()
{
    using namespace tfgrfestvtarubro_detail;
    Barras->remove(0, Barras->count());
    Series2->clear();
    Series3->clear();
    double maximo = 0;
    for (int mes = 1; mes <= 12; ++mes) {
        // The three years are looked up whatever the comparisons; a year that was not read has no
        // rows and gives 0, and FormActivate hides its line.
        const double v1 = double(CargaAno(ano_, mes));
        const double v2 = double(CargaAno(ano_ - 1, mes));
        const double v3 = double(CargaAno(ano_ - 2, mes));
        Barras->append(v1);
        // The month categories stand at positions 0 to 11, so January is plotted at 0 to fall on
        // its bar.
        Series2->append(mes - 1, v2);
        Series3->append(mes - 1, v3);
        maximo = qMax(maximo, v1);
        if (comparaAnterior_)
            maximo = qMax(maximo, v2);
        if (comparaSegundo_)
            maximo = qMax(maximo, v3);
    }
    // The axis leaves 12% above the tallest value shown: a maximum of 1000000 gives 1120000, which
    // applyNiceNumbers then rounds. With no positive value the range is 0 to 1, so that it is not
    // empty.
    EjeY->setRange(0, maximo > 0 ? maximo * 1.12 : 1);
    EjeY->applyNiceNumbers();
}

void TFGrfEstVtaRubro::FormActivate()
{
    using namespace tfgrfestvtarubro_detail;
    Chart1->setTitle(QString());
    Barras->setLabel(TituloSerie(ano_));
    Series2->setName(TituloSerie(ano_ - 1));
    Series3->setName(TituloSerie(ano_ - 2));
    Series2->setVisible(comparaAnterior_);
    Series3->setVisible(comparaSegundo_);
    const QString encabezado = QStringLiteral("Ventas  Año ");
    QString periodo = QStringLiteral("Periodo: Año ") + QString::number(ano_);
    LbAno[0]->setText(encabezado + QString::number(ano_));
    LbAno[1]->setText(encabezado);
    LbAno[2]->setText(encabezado);
    // The comparisons are independent. For 2024 with only the second one, the period reads
    // "Periodo: Año 2024 / 2022", and the middle column keeps a heading without a year and a total
    // of 0.
    if (comparaAnterior_) {
        periodo += QStringLiteral(" / ") + QString::number(ano_ - 1);
        LbAno[1]->setText(encabezado + QString::number(ano_ - 1));
    }
    if (comparaSegundo_) {
        periodo += QStringLiteral(" / ") + QString::number(ano_ - 2);
        LbAno[2]->setText(encabezado + QString::number(ano_ - 2));
    }
    St2->setText(periodo);
    LbTotal[0]->setText(FormateaMiles(QString::number(TotalAno(ano_))));
    LbTotal[1]->setText(comparaAnterior_ ? FormateaMiles(QString::number(TotalAno(ano_ - 1))) : QStringLiteral("0"));
    LbTotal[2]->setText(comparaSegundo_ ? FormateaMiles(QString::number(TotalAno(ano_ - 2))) : QStringLiteral("0"));
    // With no comparison only the chart's own year shows.
    const bool alguna = comparaAnterior_ || comparaSegundo_;
    for (int i = 1; i < 3; ++i) {
        LbAno[i]->setVisible(alguna);
        LbTotal[i]->setVisible(alguna);
    }
}

void TFGrfEstVtaRubro::BitBtn1Click()
{
    // Printed without a title.
    ImprimeGrafico();
}
