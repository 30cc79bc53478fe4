// "Informacion Cliente  Delivery": a delivery customer's last purchase and the
// comment kept with him. Read only. In: Parametro1 the customer's code (his
// telephone number).
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>

class TFInfCliDelivery : public QDialog {
    Q_OBJECT
public:
    explicit TFInfCliDelivery(QWidget* parent);

    QFrame* PnUltimoProd;
    QPlainTextEdit* Memo1;
    QPlainTextEdit* Memo2;
    QPushButton* btSalir;

    void FormActivate();
    void CargaDetalle();
    void CargaComentario();
    void btSalirClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool activada_ = false;
};
