// "Reimpresion de documentos": an issued receipt or invoice printed again. A
// receipt goes by the "BES" layout when BolxDefecto is "BES", otherwise as
// running text on the ticket printer; an invoice by the "FAC" layout.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>

class TFReimpDoc : public QDialog {
    Q_OBJECT
public:
    explicit TFReimpDoc(QWidget* parent);

    QRadioButton* RbBoleta;
    QRadioButton* RbFactura;
    QLabel* LbFecha;
    QLineEdit* EdFecha;
    QLabel* LbRut;
    QLineEdit* EdCodigo;      // the customer's Rut
    QLineEdit* EdDigito;      // its CodAux
    QLabel* StNombre;
    QPushButton* SpB8;        // "Selecciona Clientes"
    QLineEdit* EdVale;        // the document number
    QLineEdit* EdEstacion;    // hidden: NumeroEsta
    QPushButton* BitBtn1;     // "&Imprime"
    QPushButton* BitBtn2;     // "&Abandona"

    void FormActivate();
    void RbBoletaClick();
    void RbFacturaClick();
    void EdValeEnter();
    void EdValeExit();
    void RevDovVtas();
    void EdCodigoClick();
    void EdCodigoEnter();
    void SpB8Click();
    void EdDigitoExit();
    void BitBtn1Click();
    void BitBtn2Click();

    QString TipoElegido() const;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    bool activada_ = false;
};
