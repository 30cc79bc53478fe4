// The customer-type chooser ("Seleccion Tipo Clientes") of the customer
// listing: an empty code lists every customer, a code (typed or picked) the
// customers of that type. "A&ceptar" previews the listing and the dialog stays
// open for another choice.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>

class TFSeleTipoCliente : public QDialog {
    Q_OBJECT
public:
    explicit TFSeleTipoCliente(QWidget* parent);

    QLineEdit* EdTipo;
    QToolButton* SpTipo;
    QLineEdit* EdNombre;   // read only
    QPushButton* BitAcepta;
    QPushButton* BitCancela;
    QLabel* StSeleccion;   // "Seleccionando datos. . .", hidden until a listing runs
    QProgressBar* Animate1;

    void SpTipoClick();
    void BitAceptaClick();

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;
};
