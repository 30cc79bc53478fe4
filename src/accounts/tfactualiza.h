// "Actualizando datos": posts the purchase the totals dialog accepted (header,
// lines, payment documents made for it, stock and costs, kardex, prices) in
// one transaction as soon as it is shown, then lights its steps and waits for
// "&Ok". A document already on file (another station posted it meanwhile) is
// refused with "Factura ya registrada en archivo. No sera grabada.".
//
// In: Parametro1 supplier, Parametro2 number (8 digits), Parametro3 auxiliary
// code, Parametro7 kind, Parametro9 ILA text, Parametro15/16 emission and due
// dates, TablaActual the purchase lines, the purchase amounts' globals.
// Out: TotalesAceptados 1 when the document was written, else 0.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>

class TFActualiza : public QDialog {
    Q_OBJECT
public:
    explicit TFActualiza(QWidget* parent);

    QLabel* LbFacturas;
    QLabel* LbInventarios;
    QLabel* LbProveedores;
    QLabel* LbUtilidades;
    QLabel* LbKardex;
    QLabel* Image[5];
    QPushButton* BitOk;

    void FormActivate();
    void BitOkClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool activada_ = false;
};
