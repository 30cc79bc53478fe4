// What every sales chart shares: the white top panel with what is shown and
// the period, the chart, "Imprimir" (landscape, on the default printer) and
// saving the chart as a PNG picture; the pies' slices with their percentage
// as the mark, the names in the legend and the colours by rank.
//
// The charts read their figures once, while the form is created; a date that
// is not a date raises there, so the form is never shown.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QColor>
#include <QDialog>
#include <QString>
#include <QVector>
#include <memory>

class QChart;
class QChartView;
class QPieSeries;

class TFGrafico : public QDialog {
    Q_OBJECT
public:
    QLabel* St1;
    QLabel* St2;
    QLabel* STSubTit;   // the value shown; hidden where the chart has none
    QChartView* Chart1View;
    QChart* Chart1;
    QPushButton* BitBtn1;    // "Imprimir"
    QPushButton* BitBtn2;    // "Abandona" ("Salir" on the weekday and hour charts)
    QPushButton* BitCambia;  // "Cambiar", where the chart has one
    QPushButton* BtGuardaPng;

    // "Imprimir": the chart across a landscape page of the default printer.
    virtual void BitBtn1Click();
    void BitBtn2Click();
    // Asks for a file and saves the chart there as a PNG picture.
    void BtGuardaPngClick();
    bool GuardaPng(const QString& ruta);

    // ---- for tests ------------------------------------------------------
    // Printing goes to this PDF file in place of the default printer.
    static void ImpresionEnArchivo(const QString& pdf);

protected:
    TFGrafico(QWidget* parent, const QString& nombre, bool subtitulo, bool cambiar,
              const QString& textoSalir = QStringLiteral("Abandona"));
    // Prints the chart as it is on screen.
    void ImprimeGrafico();
    void Dispone();
};

// One slice of a pie, in the order of the ranking.
struct PorcionPie {
    QString nombre;
    double valor = 0;
};

enum class ColoresPie { Ranking, Rubros };

// The colour of the slice at a position (1 = the largest), by the palette.
QColor ColorPosicion(int posicion, ColoresPie paleta);

// Replaces the pie's slices: each labelled with its percentage of the whole,
// named in the legend, coloured by its position.
void LlenaPie(QChart* chart, QPieSeries* serie, const QVector<PorcionPie>& porciones, ColoresPie paleta);

// The names the legend shows for a pie's slices, in slice order.
QStringList NombresLeyenda(QChart* chart, QPieSeries* serie);

// The table of sale products of the data module's recipe set.
QString TablaProductosVenta();
