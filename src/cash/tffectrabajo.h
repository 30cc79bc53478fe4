// The working date in words ("Ver fecha actual de trabajo").
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>

class TFFecTrabajo : public QDialog {
    Q_OBJECT
public:
    explicit TFFecTrabajo(QWidget* parent);

    QLabel* StFecha;
    QPushButton* BitOk;

    void FormActivate();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool activada_ = false;
};
