// "Detalle de pago en caja": how an amount owed on a current account is paid,
// all in cash (F2), with payment documents split by TFDoctosPago (F3) after
// the holder's data is confirmed, or left pending (F6). The caller sets
// MontoAPago, DeudaTotalPago, Parametro10 ("PRO" supplier), Parametro13 (the
// calling mode) and RutActual/CodAuxActual; the dialog answers in Parametro4
// ("Si", "No"), Parametro3 (total paid) and DebitoEfe, DebitoChe, DebitoTar,
// DebitoOtd, and leaves the documents of an F3 payment in TblDocTmp, which it
// empties when it opens.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>

class TFDetPagoCaja : public QDialog {
    Q_OBJECT
public:
    explicit TFDetPagoCaja(QWidget* parent);

    QLabel* StTotalDeuda;
    QLineEdit* EdAPago;
    QLineEdit* EdEfectivo;
    QLineEdit* EdCheque;
    QLineEdit* EdTarjeta;   // hidden; the cheque rule may fill it
    QLineEdit* EdODocto;    // hidden
    QLabel* LbF2;
    QLabel* LbF3;
    QLabel* StSaldo;
    QFrame* PnNumero;
    QLineEdit* EdNumero;
    QPushButton* BitAceptar;
    QPushButton* BitAbandona;

    QString sPresiono;   // "F2", "F3", "F6" or "ES"

    void FormActivate();
    bool EdAPagoExit();   // false: the typed amount was refused
    void TeclaF2();
    void TeclaF3();
    void TeclaF6();
    void EdEfectivoClick();
    bool EdEfectivoExit();
    bool EdChequeExit();
    void EdChequeEnter();
    void BitAceptarClick();
    void BitAbandonaClick();
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    qint64 Monto(const QLineEdit* e) const;
    void Muestra(QLineEdit* e, qint64 monto);
    qint64 iSaldo_ = 0;
    bool activada_ = false;
};
