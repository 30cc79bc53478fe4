// Whether the products chained to an order line are added to it or taken
// from it: ModoEncadenamiento "AGREGA" or "QUITAR" (untouched when the dialog
// is closed without a choice).
#pragma once

#include <QDialog>

class QPushButton;

class TFAgregaQuita : public QDialog {
    Q_OBJECT
public:
    explicit TFAgregaQuita(QWidget* parent);

    QPushButton* BitAgregar;
    QPushButton* BitQuitar;

    void BitAgregarClick();
    void BitQuitarClick();
};
