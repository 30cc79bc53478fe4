// The customer card of a queued delivery order ("Informacion Cliente"):
// reception and elapsed time, rider, amounts, the customer's data and the
// products of the order from the customer's history. Read-only.
//
// In: Parametro12 customer code, Parametro23 the order's number in the
// customer's history, Parametro22 rider code, Parametro29 reception time,
// Parametro13 menu difference, Parametro14 discount, Parametro15 total.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>

class TFInformCliente : public QDialog {
    Q_OBJECT
public:
    explicit TFInformCliente(QWidget* parent);

    QLabel* stRecepcion;
    QLabel* StTiempo;
    QLabel* lbMotorista;
    QLabel* stDifMenuTxt;
    QLabel* stDifMenuVal;
    QLabel* stDesctoTxt;
    QLabel* stDescto;
    QLabel* ttstTotal;
    QLabel* stCodigo;
    QLabel* stNombre;
    QLabel* stdireccion;
    QLabel* stComuna;
    QLabel* stReferencia;
    QPlainTextEdit* Memo1;
    QPushButton* Button1;

    void FormActivate();
    void Button1Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool activada_ = false;
};
