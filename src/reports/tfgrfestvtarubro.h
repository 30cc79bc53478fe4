// Seasonal sales: a year's sales month by month as red bars, against the year
// before (blue line) and the one before that (green line), of one category,
// family or sale product or of every sale, with each year's total in the
// "Totales Anuales" panel. TFSelFamRubArt opens it with the key in
// Parametro10, the first of January in Parametro1, the two comparisons in
// Parametro2 and Parametro3 and the code in Parametro4.
//
// Each year is read over its own dates on the lines' date index, summed by
// the engine per day and code, so a chart of three years reads three years
// and no more.
#pragma once

#include "reports/grafico.h"
#include "reports/tablatrabajo.h"
#include "reports/ventasgrupos.h"

#include <QMap>
#include <memory>

class QBarSeries;
class QBarSet;
class QBarCategoryAxis;
class QLineSeries;
class QValueAxis;

class TFGrfEstVtaRubro : public TFGrafico {
    Q_OBJECT
public:
    explicit TFGrfEstVtaRubro(QWidget* parent = nullptr);

    QBarSeries* Series1;
    QBarSet* Barras;
    QLineSeries* Series2;
    QLineSeries* Series3;
    QBarCategoryAxis* EjeX;
    QValueAxis* EjeY;
    // "Totales Anuales": headings and totals of the three years.
    QLabel* LbAno[3];
    QLabel* LbTotal[3];

    // Reads the years and writes the work table (what the chart shows).
    void PreparaDatos();
    void CreaTemporal();
    // Reads one year's lines of the three line tables.
    void LlenaTabla(int ano);
    void BuscaEnTablas(const QString& tabla, int ano);
    void BuscaEnMes(const QString& tabla, int ano, const QDate& desde, const QDate& hasta, const OpcionesSumaLineas& o,
                    NombresMaestro& rubros, NombresMaestro& familias);
    void GrabaValores(int ano, int mes, const QString& codigo, const QString& nombre, qint64 cantidad, qint64 total);
    // The whole Total of a year and month; 0 when it has no row.
    qint64 CargaAno(int ano, int mes);
    void LlenaGrafico();
    void FormActivate();
    void BitBtn1Click() override;
    qint64 TotalAno(int ano) const { return totalesAno_.value(ano); }
    TablaTrabajo* Temporal() const { return temporal_.get(); }

private:
    std::unique_ptr<TablaTrabajo> temporal_;
    struct Mes {
        QString codigo, nombre;
        qint64 cantidad = 0, total = 0;
    };
    QMap<std::pair<int, int>, Mes> meses_;
    QMap<int, qint64> totalesAno_;
    std::unique_ptr<ProductosVenta> productos_;
    int ano_ = 0;
    bool comparaAnterior_ = false, comparaSegundo_ = false;
    bool tomadas_ = false;   // at least one line was taken
};
