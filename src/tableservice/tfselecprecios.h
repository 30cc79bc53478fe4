// The price of a product with more than one price level: the waiter picks
// price 1, 2 or 3 or types a price and files it under a level. In:
// Parametro29 .. Parametro31 the three prices. Out: Parametro25 the price,
// ListaPrecio the level ("1".."3"); a dialog left without a level leaves
// ListaPrecio as it was.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>
#include <QVector>

class EtiquetaPulsable;

class TFSelecPrecios : public QDialog {
    Q_OBJECT
public:
    explicit TFSelecPrecios(QWidget* parent);

    QVector<QPushButton*> sPVal;           // sPVal1 .. sPVal3
    QVector<EtiquetaPulsable*> stCaption;  // "Valor Precio 1" ..
    QVector<EtiquetaPulsable*> stP;        // stP1 .. stP3, the values
    QPushButton* sPVManual;
    QPushButton* BitSalir;
    QFrame* PnCalcul;
    QLineEdit* EdClave;
    QPushButton* BitSaleC;
    QPushButton* BitEnterC;
    QFrame* PnPanelM;
    QVector<QPushButton*> spAsgP;          // spAsgP1 .. spAsgP3

    void FormActivate();
    void sPValClick(int n);
    void sPVManualClick();
    void TeclaDigito(int d);
    void BorraClick();
    void LimpiaClick();
    void EnterClick();
    void BitSaleCClick();
    void spAsgPClick(int n);
    void BitSalirClick();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    bool activada_ = false;
};
