// The delivery customer pad ("Delivery") of the counter-sale screen: the
// customer found or typed by code on an on-screen keyboard, and optionally a
// rider. Accepting saves the customer into Clientes and hands the data back in
// CodClienteDelivery, NombreClienteDelivery, DireccionDelivery,
// ComunaDelivery, ReferenciaDelivery and MotoristaDelivery; leaving empties
// them and sets DeliveryCancelado "1".
#pragma once

#include "directsale/tecladocliente.h"
#include "platform/pantalla_fwd.h"

#include <QDialog>

class TecladoCliente;

// EdCodigo .. EdAlfa are the keyboard's fields.
class TFHelpDelivery : public QDialog, public CamposCliente {
    Q_OBJECT
public:
    explicit TFHelpDelivery(QWidget* parent);

    TecladoCliente* Teclado;
    QLineEdit* EdMotorista;
    QLabel* LbNombre;
    QPushButton* SpeedButton1;
    QPushButton* stVerDspcho;
    QPushButton* BitAcepta;
    QPushButton* BitSalir;

    QString& sFoco();
    void FormActivate();
    void BuscaCliente();
    void SpeedButton1Click();
    void stVerDspchoClick();
    void BitAceptaClick();
    void BitSalirClick();

protected:
    void showEvent(QShowEvent* e) override;
    void reject() override;

private:
    bool activada_ = false;
};
