// The about box: product, version and its date.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>

// Dialog whose labels are its Qt children; the version and date texts are set on each show, not at
// construction.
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
