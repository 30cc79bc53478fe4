// Stock to zero ("Llevar Inventario a 0"): every article's stock set to 0,
// once the box that confirms it is ticked.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>

class TFInventarioCero : public QDialog {
    Q_OBJECT
public:
    explicit TFInventarioCero(QWidget* parent);

    QCheckBox* ChContinuar;
    QProgressBar* ProgressBar1;
    QPushButton* BitAcepta;
    QPushButton* BitAbandona;

    void FormActivate();
    void BitAceptaClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool activada_ = false;
    bool ejecutado_ = false;
};
