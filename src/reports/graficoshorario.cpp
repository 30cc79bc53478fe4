/*
 * Adds up sales per weekday or per hour and draws them as one bar per row, with porDia_ choosing
 * between the two throughout. The constructor builds the series and axes and then runs FormCreate,
 * so the chart is complete when it returns. PreparaDatos gathers the sums of three tables in
 * totales_ and writes them to a work table; GraficaDatos reads that table back in key order. Every
 * row starts at zero, so days or hours without sales keep their place on the axis.
 */
#include "reports/graficoshorario.h"

#include "core/globales.h"
#include "core/texto.h"
#include "platform/database.h"
#include "platform/formatos.h"
#include "platform/rango.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QLegend>
#include <QPushButton>
#include <QValueAxis>

namespace graficoshorario_detail {

const char* const kCabeceras[] = {"CierCmd", "CierCmdVtaD", "CierCmdDlvry"};
// Indexed by row minus one, because FilaDia numbers the days from 1.
const char* const kDias[] = {"Dom", "Lun", "Mar", "Mie", "Jue", "Vie", "Sab"};

// The row of a weekday, Sunday first: the day names of ObtieneNombreDia in
// order ("Domingo" 1 .. "Sabado" 7).
int FilaDia(const QDate& fecha)
{
    // Qt counts Monday as 1 and Sunday as 7, so the remainder moves Sunday to the front: 7 gives
    // 1, Monday 1 gives 2 and Saturday 6 gives 7. An invalid date gives 0, which matches no row.
    return fecha.isValid() ? fecha.dayOfWeek() % 7 + 1 : 0;
}

// The hour of a time text: the number before the first time separator; -1
// when that is not a number.
int FilaHora(const QString& hora)
{
    QString resto = hora;
    bool ok = false;
    // With a colon as separator, "14:35" gives 14. An empty text fails the conversion and gives
    // -1, a key that totales_ never holds.
    const int h = ExtraeToken(resto, QString(Formato().SeparadorHora)).toInt(&ok);
    return ok ? h : -1;
}

}  // namespace graficoshorario_detail

GraficoHorario::GraficoHorario(QWidget* parent, const QString& nombre, bool porDia)
    : TFGrafico(parent, nombre, false, false, QStringLiteral("Salir")), porDia_(porDia)
{
    BitBtn2->setObjectName(QStringLiteral("btSalir"));
    // The title of the chart says what it shows; the top panel stays empty.
    findChild<QWidget*>(QStringLiteral("Panel1"))->hide();
    // The series and both axes must belong to the chart before attachAxis can join them, hence the
    // order of the steps below.
    Serie = new QBarSeries;
    Barras = new QBarSet(QStringLiteral("Ventas"));
    Serie->append(Barras);
    Chart1->addSeries(Serie);
    EjeX = new QBarCategoryAxis;
    EjeY = new QValueAxis;
    Chart1->addAxis(EjeX, Qt::AlignBottom);
    Chart1->addAxis(EjeY, Qt::AlignLeft);
    Serie->attachAxis(EjeX);
    Serie->attachAxis(EjeY);
    // Comes last because GraficaDatos uses the series, the bar set and the axes created above.
    FormCreate();
}

void GraficoHorario::FormCreate()
{
    PreparaDatos();
    GraficaDatos();
}

void GraficoHorario::PreparaDatos()
{
    const QDate desde = LeeFechaCorta(Parametro1);
    const QDate hasta = LeeFechaCorta(Parametro2);
    CreaTemporal();
    // Must run before the tables are read: GrabaValores adds only to rows that already exist.
    GeneraHoras();
    for (const char* t : graficoshorario_detail::kCabeceras)
        LlenaTabla(QString::fromLatin1(t), desde, hasta);
    // The rows are written once, with their sums.
    TTable& tabla = temporal_->tabla;
    // One transaction covers the 7 or 24 inserts, and it is confirmed only after the last row is
    // posted.
    TransaccionDatos tx(PathTemporal);
    for (auto it = totales_.cbegin(); it != totales_.cend(); ++it) {
        tabla.Insert();
        // The key is written by position because the first column is DiaVta in one layout and
        // HoraVta in the other.
        tabla.Fields(0).SetAsInteger(it.key());
        if (porDia_)
            tabla.FieldByName(QStringLiteral("Dia")) = QString::fromLatin1(graficoshorario_detail::kDias[it.key() - 1]);
        tabla.FieldByName(QStringLiteral("Total")) = it.value();
        tabla.Post();
    }
    tx.Confirma();
}

void GraficoHorario::CreaTemporal()
{
    // The layouts differ in their first two columns. The last argument names the key column, the
    // same one GraficaDatos later orders by. A repeated call replaces the earlier table.
    temporal_ = std::make_unique<TablaTrabajo>(
        porDia_ ? QStringLiteral("DiaVta   :N:00:0:Dia      :C:03:0:Cantidad :N:00:0:Total    :N:00:0:Codigo   :C:06:0:"
                                 "Nombre   :C:20:0:ClieProv :C:03:0:IndiceOr :N:00:0:")
                : QStringLiteral("HoraVta  :N:00:0:Mes      :C:02:0:Cantidad :N:00:0:Total    :N:00:0:Codigo   :C:06:0:"
                                 "Nombre   :C:20:0:ClieProv :C:03:0:IndiceOr :N:00:0:"),
        porDia_ ? QStringLiteral("DiaVta") : QStringLiteral("HoraVta"));
}

void GraficoHorario::GeneraHoras()
{
    // Clearing first lets PreparaDatos run again without adding to old sums.
    totales_.clear();
    if (porDia_)
        for (int d = 1; d <= 7; ++d)
            totales_.insert(d, 0);
    else
        for (int h = 0; h <= 23; ++h)
            totales_.insert(h, 0);
}

void GraficoHorario::LlenaTabla(const QString& tabla, const QDate& desde, const QDate& hasta)
{
    using namespace graficoshorario_detail;
    // Only the grouping changes with the chart; the range is over Fecha in both cases.
    const QString campo = porDia_ ? QStringLiteral("Fecha") : QStringLiteral("Hora");
    const auto grupos =
        SumaRango(PathDatos, tabla, {QStringLiteral("Fecha"), {desde}, {hasta}}, {campo}, {{QStringLiteral("Total"), 0}});
    // Several groups can land in one row: two Mondays both go to row 2, and the hours "14:05" and
    // "14:50" both go to row 14.
    for (const GrupoSuma& g : grupos) {
        const int fila = porDia_ ? FilaDia(QDate::fromString(g.valores.at(0).toString(), Qt::ISODate))
                                 : FilaHora(g.valores.at(0).toString());
        GrabaValores(fila, qint64(g.sumas.at(0)));
    }
}

// The amount is added, not assigned, so the three tables pile up in one row: 1000, 500 and 200
// leave 1700.
void GraficoHorario::GrabaValores(int fila, qint64 monto)
{
    // A day name or an hour outside the rows is left out.
    auto it = totales_.find(fila);
    if (it != totales_.end())
        *it += monto;
}

void GraficoHorario::GraficaDatos()
{
    Chart1->setTitle(porDia_ ? QStringLiteral("Gráfico de Ventas x Dia") : QStringLiteral("Gráfico de Ventas x Hora"));
    QFont f = Chart1->titleFont();
    f.setPointSize(14);
    f.setBold(true);
    Chart1->setTitleFont(f);
    Chart1->legend()->hide();
    EjeY->setTitleText(QStringLiteral("Ventas"));
    EjeX->setTitleText(porDia_ ? QStringLiteral("Horario (dias semana)") : QStringLiteral("Horario (24 horas)"));
    EjeY->setTitleBrush(Qt::blue);
    EjeX->setTitleBrush(Qt::blue);
    EjeY->setLabelFormat(QStringLiteral("%.0f"));
    // The old bars and categories are removed together, so drawing again does not append a second
    // set after the first.
    Barras->remove(0, Barras->count());
    EjeX->clear();
    Serie->setLabelsVisible(true);
    Serie->setLabelsFormat(QStringLiteral("@value"));
    // At the default of 6 significant digits, a total such as 1234567 would be shown in exponent
    // form.
    Serie->setLabelsPrecision(15);
    Serie->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    Barras->setColor(Qt::red);
    Barras->setLabelColor(Qt::black);
    TTable& t = temporal_->tabla;
    // Bars and labels are paired only by position, so this order is what puts Sunday or hour 0
    // first.
    t.SetIndexFieldNames(porDia_ ? QStringLiteral("DiaVta") : QStringLiteral("HoraVta"));
    QStringList etiquetas;
    double maximo = 0;
    for (t.First(); !t.Eof(); t.Next()) {
        const double total = double(t.FieldByName(QStringLiteral("Total")).AsLargeInt());
        // Each pass adds one label and one bar, which keeps both lists the same length.
        etiquetas << (porDia_ ? t.FieldByName(QStringLiteral("Dia")).AsString()
                              : QString::number(t.FieldByName(QStringLiteral("HoraVta")).AsLargeInt()));
        Barras->append(total);
        maximo = qMax(maximo, total);
    }
    EjeX->append(etiquetas);
    // Room above the tallest bar for its value.
    EjeY->setRange(0, maximo > 0 ? maximo * 1.12 : 1);
    // Widens the range to round tick values. A maximum of 1000 arrives here as 0 to 1120; with no
    // sales the range is 0 to 1, so the axis still has a length.
    EjeY->applyNiceNumbers();
}

TfGrapDia::TfGrapDia(QWidget* parent) : GraficoHorario(parent, QStringLiteral("fGrapDia"), true)
{
    // The base constructor has already read and drawn everything by now. This title also becomes
    // the document name when the chart is printed.
    setWindowTitle(QStringLiteral("fGrapDia"));
}

TFGrapHora::TFGrapHora(QWidget* parent) : GraficoHorario(parent, QStringLiteral("FGrapHora"), false)
{
    setWindowTitle(QStringLiteral("FGrapHora"));
}
