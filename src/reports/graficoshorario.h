// When a restaurant sells: the sales of a date range added up by day of the
// week (TfGrapDia) and by hour of the day (TFGrapHora), as red bars with their
// values. The date-range selector opens them for "PeakVtaDia" and
// "PeakVtaHora" with the first and last date in Parametro1 and Parametro2.
//
// The three closed-sale headers (table orders, counter sales, deliveries) are
// each read over the range of their date index, summed by the engine per day
// or per hour text; each sale's Total counts cut to whole pesos.
#pragma once

#include "reports/grafico.h"
#include "reports/tablatrabajo.h"

#include <QDate>
#include <QMap>
#include <memory>

class QBarSeries;
class QBarSet;
class QBarCategoryAxis;
class QValueAxis;

class GraficoHorario : public TFGrafico {
    Q_OBJECT
public:
    QBarSeries* Serie;
    QBarSet* Barras;
    QBarCategoryAxis* EjeX;
    QValueAxis* EjeY;

    // Reads the period and writes the work table (what the chart shows).
    void PreparaDatos();
    void CreaTemporal();
    void GeneraHoras();
    // Adds one source table's sales of the range.
    void LlenaTabla(const QString& tabla, const QDate& desde, const QDate& hasta);
    // Adds one sale's amount to its row (the weekday 1..7 or the hour 0..23).
    void GrabaValores(int fila, qint64 monto);
    void GraficaDatos();
    TablaTrabajo* Temporal() const { return temporal_.get(); }

protected:
    GraficoHorario(QWidget* parent, const QString& nombre, bool porDia);
    void FormCreate();

private:
    bool porDia_;
    std::unique_ptr<TablaTrabajo> temporal_;
    QMap<int, qint64> totales_;
};

class TfGrapDia : public GraficoHorario {
    Q_OBJECT
public:
    explicit TfGrapDia(QWidget* parent = nullptr);
};

class TFGrapHora : public GraficoHorario {
    Q_OBJECT
public:
    explicit TFGrapHora(QWidget* parent = nullptr);
};
