// The register chooser ("Cierre de Cajas") run before a register book or slip:
// "&Ok." gives Parametro3 "Si" and Parametro4 the register ("Todas" while
// "Todas las Cajas" is ticked, as it always is); "&Abandona" gives "No" and an
// empty Parametro4, which the slips also read as every register.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>

class TFSeleCaja : public QDialog {
    Q_OBJECT
public:
    explicit TFSeleCaja(QWidget* parent);

    QLabel* LbCaja;
    QLineEdit* EdCaja;
    QCheckBox* ChCaja;
    QPushButton* BtOk;
    QPushButton* BtAbandona;

    void FormActivate();
    void ChCajaClick();
    void BtOkClick();
    void BtAbandonaClick();
    void EdCajaExit();

protected:
    void showEvent(QShowEvent* e) override;
    void reject() override;

private:
    bool activada_ = false;
};
