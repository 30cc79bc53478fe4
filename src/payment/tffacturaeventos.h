// "Emision de Documentacion Manual": an invoice that does not come from a
// sale (an event): customer, net, VAT and total, and up to sixteen lines of
// free text. "&Imprime" writes the Facturas header only (no lines, no stock)
// under the number shown, which follows PGenerales.Factura, and prints the
// invoice by the "FAC" layout with the free text in its detail block. A
// number already used for any customer is refused and nothing is printed.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>

class TFFacturaEventos : public QDialog {
    Q_OBJECT
public:
    explicit TFFacturaEventos(QWidget* parent);

    QRadioButton* RbFactura;
    QGroupBox* GbContenido;
    QLabel* LbCliente;
    QLineEdit* EdCodigo;
    QLineEdit* EdDigito;
    QLineEdit* EdDspCodigo;
    QPushButton* BitClientes;  // "Selecciona Clientes"
    QLineEdit* Edt_Numero;
    QLineEdit* EdFechaEmi;
    QLineEdit* EdNomVendedor;
    QLineEdit* EdNeto;
    QLineEdit* EdIva;
    QLineEdit* EdTotal;
    QCheckBox* ChExcenta;      // "Factura Excenta de I.V.A."
    QLabel* St4;               // the VAT rate
    QPlainTextEdit* Memo1;
    QPushButton* BitImprime;   // "&Imprime"
    QPushButton* BitSalir;     // "&Salir"
    QTimer* Timer1;

    void FormActivate();
    void RbFacturaClick();
    void EdCodigoExit();
    void EdDigitoExit();
    void EdNetoClick();
    void EdNetoExit();
    void EdIvaExit();
    void ChExcentaClick();
    void Edt_NumeroExit();
    void EdFechaEmiExit();
    void BuscaCliente();
    void BuscaVendedor();
    void Timer1Timer();
    void BitImprimeClick();
    void BitSalirClick();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void done(int r) override;

private:
    void MuestraMontos(qint64 neto, qint64 iva);
    // Writes the header and moves the counter on; false (after the warning)
    // when the number is already used.
    bool GrabaCabecera(qint64 neto, qint64 iva, qint64 total);
    QString vendedor_;
    QString manejaObsAntes_;
    bool activada_ = false;
    bool obsGuardado_ = false;
};
