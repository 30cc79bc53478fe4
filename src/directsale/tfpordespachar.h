// The rider keypad of the dispatch queue ("Por despachar"). ModoLlamada
// "Despacho": the rider's code is typed on the digits or picked from the
// riders list; any other mode ("Entregado") shows the order's rider and times
// and only confirms. Out: Parametro13 "1" accepted, "0" left; Parametro22 the
// rider code.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>

class TFPorDespachar : public QDialog {
    Q_OBJECT
public:
    explicit TFPorDespachar(QWidget* parent);

    QLineEdit* EdAlfa;
    QLabel* LbNombre;
    QLabel* stTime;
    QLabel* lbRetorno;
    QLabel* stRetorno;
    QPushButton* stVerDspcho;
    QPushButton* BitBtnSup;
    QPushButton* BitOk;
    QPushButton* BitSalir;
    QPushButton* BitBtn[10];

    void FormActivate();
    void Digito(int d);
    void BitBtnSupClick();
    void stVerDspchoClick();
    void BitOkClick();
    void BitSalirClick();

protected:
    void showEvent(QShowEvent* e) override;
    void reject() override;

private:
    bool activada_ = false;
};
