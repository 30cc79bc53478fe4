// "Total consumo": what the tables paid on the working date, what is still
// open on them, and the sum of both.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>

class TFTotConsumo : public QDialog {
    Q_OBJECT
public:
    explicit TFTotConsumo(QWidget* parent);

    QLabel* stPagado;
    QLabel* stConsumo;
    QLabel* stEstimado;
    QLabel* PnProceso;
    QPushButton* BtOk;

    void FormActivate();
    void CargaMontos();
    void BtOkClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool activada_ = false;
};
