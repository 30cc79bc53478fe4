// The inventory period close ("Cierre de inventario"): every article's stock
// becomes its opening stock at the date typed, with its kardex entry.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>

class TFActCierreInv : public QDialog {
    Q_OBJECT
public:
    explicit TFActCierreInv(QWidget* parent);

    QLineEdit* EdFecha;
    QProgressBar* ProgressBar1;
    QLabel* StProceso;
    QPushButton* BitOk;
    QPushButton* BitAbandona;

    void FormActivate();
    void EdFechaExit();
    void BitOkClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool activada_ = false;
};
