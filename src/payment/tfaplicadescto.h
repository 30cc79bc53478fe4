// The discount dialog: a percentage (Campo2 "1") or an amount in pesos, typed
// on the keypad or taken from the six preset buttons, checked against
// MaxDescto; above it an administrator's password accepts it. Writes nothing:
// the discount goes back in MontoDescuento, Parametro26 "1" once processed.
#pragma once

#include "platform/teclado.h"
#include "platform/pantalla_fwd.h"

#include <QDialog>
#include <array>

class TFAplicaDescto : public QDialog {
    Q_OBJECT
public:
    explicit TFAplicaDescto(QWidget* parent);

    QLabel* LbTitulo;
    QLabel* stDescto;     // the value typed
    QLabel* stUnidad;     // "%" or "$"
    QLabel* stTipo;       // "(Porcentaje)" or "(Pesos)"
    QLabel* stMaximo;     // MaxDescto
    QLineEdit* EdClave;
    TecladoNumerico Teclado;
    QPushButton* btD5;
    QPushButton* btD10;
    QPushButton* btD15;
    QPushButton* btD20;
    QPushButton* btD25;
    QPushButton* btD30;
    QPushButton* BitSalir;

    void FormActivate();
    void CargaNumero(int digito);
    void BitBtnBackClick();
    void BitBtnSupClick();
    void BitBtnEnterClick();
    void PresetClick(QPushButton* boton);
    void ProcesaDescto();
    void BitSalirClick();

    // The discount shown on activation (Parametro13 as a whole number).
    double DescuentoInicial = 0;

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void Muestra();
    bool activada_ = false;
};
