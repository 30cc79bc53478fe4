// The delivery customer pad ("Delivery") of the counter-sale screen: the
// customer found or typed by code on an on-screen keyboard, and optionally a
// rider. Accepting saves the customer into Clientes and hands the data back in
// CodClienteDelivery, NombreClienteDelivery, DireccionDelivery,
// ComunaDelivery, ReferenciaDelivery and MotoristaDelivery; leaving empties
// them and sets DeliveryCancelado "1".
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TecladoCliente;

class TFHelpDelivery : public QDialog {
    Q_OBJECT
public:
    explicit TFHelpDelivery(QWidget* parent);

    TecladoCliente* Teclado;
    QLineEdit* EdCodigo;
    QLineEdit* EdNombre;
    QLineEdit* EdDireccion;
    QLineEdit* EdReferencia;
    QLineEdit* EdComuna;
    QLineEdit* EdAlfa;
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
