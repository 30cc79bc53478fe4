// "Limpia Mesas": deletes every open order line and frees every table that is
// not free. In: Parametro24 "0" manual (the main menu: the user presses
// "Ok.") or "1" automatic (the daily close: it runs once when first shown).
// Out: SalonActual and MesaActual name the last table walked.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>

// Deletes every Comanda row and frees every table whose state is not "0", in
// the caller's transaction (its own when there is none). The bars, when given,
// follow the lines deleted and the tables walked.
void LimpiaTodasLasMesas(QProgressBar* lineas, QProgressBar* mesas);

class TFClearMesas : public QDialog {
    Q_OBJECT
public:
    explicit TFClearMesas(QWidget* parent);

    QProgressBar* ProgressBar1;   // order lines deleted
    QProgressBar* ProgressBar2;   // tables walked
    QLabel* StaticText1;
    QLabel* Label1;
    QLabel* Label2;
    QPushButton* BtOk;
    QPushButton* BtAbandona;

    void FormActivate();
    void BtOkClick();
    void btActivaOk();
    void BtAbandonaClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool activada_ = false;
};
