// "Procesando . . .": fills the table of the sale products of a category and
// family with their recipe cost and margin at each of their three prices, and
// previews it as "Productos, costos y margenes de venta" (ModoLlamada
// "ProdMargenes") or, keeping only the products whose money margin at the
// first price is below their target, as "Productos bajo el margen"
// ("ProdBajoMargen"). It runs once when shown and closes itself.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>
#include <memory>

class CostosReceta;
class TablaTrabajo;

class TFProdyMargenes : public QDialog {
    Q_OBJECT
public:
    explicit TFProdyMargenes(QWidget* parent);
    ~TFProdyMargenes() override;

    QLabel* St1;
    QProgressBar* ProgressBar1;

    void FormActivate();
    void CreaTemporal();
    void SeleccionaDatos();
    // The margin table; nullptr before CreaTemporal.
    TTable* Temporal();

protected:
    void showEvent(QShowEvent* e) override;

private:
    // The current product of the sale-product table, costed and written when
    // the mode keeps it.
    void TraspasaDatos(TTable& producto);
    std::unique_ptr<TablaTrabajo> temporal_;
    std::unique_ptr<CostosReceta> costos_;
    bool activada_ = false;
};
