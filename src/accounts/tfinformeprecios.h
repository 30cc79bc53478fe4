// "Actualizar Precios": the previous and the new cost of a purchase line's
// article beside its three sale prices and margins. With prices following
// costs (CamCostUti "1") a margin gives its price and a typed price its
// margin; "A&ceptar" writes the prices and margins into the article.
//
// In: Parametro1 new cost, Parametro2 article code, Parametro3 the line's
// discount, Parametro4 the current cost.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>

class TFInformePrecios : public QDialog {
    Q_OBJECT
public:
    explicit TFInformePrecios(QWidget* parent);

    QLabel* StCostoAnterior;
    QLabel* StNuevoCosto;
    QLabel* StDescuento;
    QLineEdit* EdPrecio[3];
    QLineEdit* EdUtilidad[3];
    QLabel* StUtilidad[3];   // the stored margins
    QLabel* StCambiaPrecio;
    QPushButton* BitAplicar;
    QPushButton* BitAceptar;

    void FormActivate();
    void CargaValores();
    // "U": prices from margins; "P": margins from prices.
    void Utilidad(const QString& modo);
    void EdPrecioEnter(int n);
    void EdPrecioExit(int n);
    void EdUtilidadEnter(int n);
    void EdUtilidadExit(int n);
    void BitAplicarClick();
    void BitAceptarClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool Habilitado() const;
    bool activada_ = false;
    bool cargado_ = false;   // the article was found
    QString codigo_;
};
