// Cash income ("Ingresos de Caja"): a cashier adds money that does not come
// from a sale to Caja.Ingreso of his register, one income per opening of the
// screen, and prints its voucher, which opens the drawer once the income is
// stored.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>

class TFEntradaCaja : public QDialog {
    Q_OBJECT
public:
    explicit TFEntradaCaja(QWidget* parent);

    QLabel* StTitulo;
    QLineEdit* EdIngreso;
    QLineEdit* Ed1;
    QLineEdit* Ed2;
    QLineEdit* Ed3;
    QPushButton* BitOk;
    QPushButton* BitAbandona;
    QPushButton* BitF5;

    void BitOkClick();
    void BitF5Click();
    void EdIngresoExit();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool grabado_ = false;   // the income of this opening was stored
};
