// Withdrawals of cash from the drawer ("Retiros de Dinero Caja"): every
// withdrawal is authorised by an administrator's password and stored for the
// register CajaActual; its voucher opens the drawer. F5 prints what is on
// screen without storing it (and without opening the drawer).
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>

class TFRetDinero : public QDialog {
    Q_OBJECT
public:
    explicit TFRetDinero(QWidget* parent);

    QLabel* StTitulo;
    QLineEdit* EdMonto;
    QLineEdit* EdConcepto;
    QPushButton* BitOk;
    QPushButton* BitAbandona;

    void BitOkClick();
    void BitF5Click();
    void EdMontoExit();

protected:
    void keyPressEvent(QKeyEvent* e) override;
};
