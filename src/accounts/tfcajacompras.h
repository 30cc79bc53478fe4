// The purchase totals dialog ("Totalizar Compras"): from the purchase entry's
// products amount, its line discounts, freight and ILA it shows the net, the
// VAT (F3 lets the user type another) and the general total, takes the amount
// paid at once and the emission date, and on "A&ceptar" leaves the document's
// amounts in the purchase globals for the posting.
//
// In: Parametro1 products amount, Parametro17 the lines' discounts, Parametro18
// the freight, Parametro9 ILA (whole-peso texts), Parametro15 the emission date.
// Out: TotOpDocto .. SaldoDocto, ObsDocto, Parametro15, TotalesAceptados 1.
// The balance is the total less the amount paid confirmed with Enter.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>

class TFCajaCompras : public QDialog {
    Q_OBJECT
public:
    explicit TFCajaCompras(QWidget* parent);

    QLabel* StTotOperacion;
    QLineEdit* EdDescto;      // a percentage on the whole document; hidden, 0
    QLabel* StDescto;
    QLabel* StDesctoLineas;   // the lines' discounts and freight, so the net reads plain
    QLabel* StFlete;
    QLabel* StTotalNeto;
    QLabel* Stiva;
    QLineEdit* EdIva;         // takes Stiva's place while F3 changes the VAT
    QLabel* StIla;
    QLabel* StTotalGeneral;
    QLineEdit* EdCancelado;
    QLineEdit* EdPendiente;
    QLineEdit* EdFechaEmi;
    QLineEdit* EdObs;
    QPushButton* BitAceptar;

    void FormActivate();
    void EdDesctoExit();
    // Enter in "Monto Cancelado:"; false when the amount is refused.
    bool EdCanceladoEnter();
    void CambiaIva();         // F3
    bool EdIvaExit();   // false: the typed VAT was refused
    bool EdFechaEmiExit();
    void BitAceptarClick();
    void Abandona();          // Esc

    // What the dialog holds, whole pesos.
    qint64 Neto() const { return neto_; }
    qint64 Iva() const { return iva_; }
    qint64 TotalGeneral() const { return total_; }

protected:
    void showEvent(QShowEvent* e) override;
    void reject() override;

private:
    void MuestraTotales();
    bool activada_ = false;
    qint64 operacion_ = 0, descuentoLineas_ = 0, flete_ = 0, descuento_ = 0, neto_ = 0, ila_ = 0, iva_ = 0,
           total_ = 0;
    qint64 pagado_ = 0;      // the paid amount last confirmed
};
