// "Impresion de cuenta": is the pre-bill about to be printed partial or
// final? Out: CuentaParcial "1" partial, "0" final; closing the window keeps
// the value the caller set.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>

class TFSelCmdParcial : public QDialog {
    Q_OBJECT
public:
    explicit TFSelCmdParcial(QWidget* parent);

    QFrame* PnParcial;
    QPushButton* BitCntaParcial;
    QPushButton* BitCntaTotal;

    void FormActivate();
    void BitCntaParcialClick();
    void BitCntaTotalClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool activada_ = false;
};
