// The working date in words ("Ver fecha actual de trabajo").
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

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
