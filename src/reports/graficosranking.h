// The pies of the "Graficos" menu: the ten categories or families that sold
// most (TFGrfVtaRubro), the ten most sold products (TFGrfProdMVentas), the ten
// customers who bought most (TFGrfVtaClientes) and ten articles with little
// or no rotation (TFGrfCeroRotacion).
//
// Each builds its work table once, while it is created: the period's rows are
// summed by the engine over the date index (grouped by code), added up per
// slice here and written once per slice. The pie is filled from the work table
// in its index order: the largest ten of a ranking, or the first ten articles
// without sales.
#pragma once

#include "reports/grafico.h"
#include "reports/tablatrabajo.h"

#include <memory>

class QPieSeries;

class GraficoPie : public TFGrafico {
    Q_OBJECT
public:
    QPieSeries* Serie;

    // Refills the pie from the work table: at most ten rows, each a slice
    // valued with the whole part of the column shown.
    void LlenaGrafico();
    QColor RetornaColor(int posicion) const { return ColorPosicion(posicion, paleta_); }
    void FormActivate();
    void BitBtn1Click() override;
    virtual void BitCambiaClick() {}
    TablaTrabajo* Temporal() const { return temporal_.get(); }
    // Reads the period and writes the work table (what the pie is filled from).
    void PreparaDatos()
    {
        CreaTemporal();
        LlenaTabla();
    }
    // The work table made empty, and filled from the period.
    virtual void CreaTemporal() = 0;
    virtual void LlenaTabla() = 0;
    const QString& ColumnaMostrada() const { return columna_; }

protected:
    GraficoPie(QWidget* parent, const QString& nombre, bool cambiar, ColoresPie paleta, bool desdeElFinal);
    // Shows the column under its subtitle, ordered by the index.
    void Muestra(const QString& columna, const QString& subtitulo, const QString& indice);

    std::unique_ptr<TablaTrabajo> temporal_;
    QString columna_;
    QString indice_;
    bool tituloFijo_ = false;   // the title shows on screen too

private:
    ColoresPie paleta_;
    bool desdeElFinal_;
};

class TFGrfVtaRubro : public GraficoPie {
    Q_OBJECT
public:
    explicit TFGrfVtaRubro(QWidget* parent = nullptr);
    void CreaTemporal() override;
    void LlenaTabla() override;
    void BitCambiaClick() override;
};

class TFGrfProdMVentas : public GraficoPie {
    Q_OBJECT
public:
    explicit TFGrfProdMVentas(QWidget* parent = nullptr);
    void CreaTemporal() override;
    void LlenaTabla() override;
    void BitCambiaClick() override;
};

class TFGrfVtaClientes : public GraficoPie {
    Q_OBJECT
public:
    explicit TFGrfVtaClientes(QWidget* parent = nullptr);
    void CreaTemporal() override;
    void LlenaTabla() override;
};

class TFGrfCeroRotacion : public GraficoPie {
    Q_OBJECT
public:
    explicit TFGrfCeroRotacion(QWidget* parent = nullptr);
    void CreaTemporal() override;
    void LlenaTabla() override;
    void BitCambiaClick() override;
};
