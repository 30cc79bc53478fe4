// Confirms and deletes the current row of TablaActual; Parametro10 is "Si"
// after a deletion.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>

class TFEliminaReg : public QDialog {
    Q_OBJECT
public:
    explicit TFEliminaReg(QWidget* parent);

    QLabel* Label1;
    QLabel* Label3;
    QPushButton* BntElimina;
    QPushButton* BntAbandona;

    void FormActivate();
    void BntEliminaClick();
    void BntAbandonaClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool activada_ = false;
};
