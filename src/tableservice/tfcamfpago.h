// "Cambia Forma de Pago": replaces the payment text of one closed sale by a
// single payment method for its whole amount.
//
// In: SalonActual, MesaActual (table or folio), Parametro1 (closing folio of a
// table order), Parametro27 (date), Parametro29 (kind: "3" table, "1" direct,
// "2" delivery), Parametro25 (the amount, a plain number). Out: DetallePago.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>

class TFCamfPago : public QDialog {
    Q_OBJECT
public:
    explicit TFCamfPago(QWidget* parent);

    QLabel* stMesa;
    QLabel* stFPago;
    QComboBox* ChFPago;
    QPushButton* Aceptar;
    QPushButton* Button1;   // "Salir"

    void FormActivate();
    void CargaFPago();
    void AceptarClick();
    void Button1Click();

    // The payment text of a single method: its code carries the amount, every
    // other code 0, in the order 01, 03, 04, 09, 02, 13, 14, 15.
    static QString TextoPagoUnico(const QString& codigo, const QString& monto);

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool activada_ = false;
};
