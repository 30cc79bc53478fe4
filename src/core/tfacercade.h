// The about box: product, version and its date.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

class TFAcercaDe : public QDialog {
    Q_OBJECT
public:
    explicit TFAcercaDe(QWidget* parent);

    QLabel* StNombre;
    QLabel* StDescripcion;
    QLabel* StVersion;
    QLabel* StUpDate;
    QLabel* stID;
    QPushButton* BitBtn1;

    void FormActivate();
    void BitBtn1Click();

protected:
    void showEvent(QShowEvent* e) override;
};
