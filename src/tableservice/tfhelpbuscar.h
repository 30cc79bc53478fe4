// Product search by name on a touch screen: the list stands on the first sale
// product whose name equals or follows the text typed; the chosen product's
// code comes back in CodigoHelp (empty when the search was left). The dialog
// works on the data module's TCompuesto and leaves it indexed on Nombre,
// standing on the chosen product.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>

class TFHelpBuscar : public QDialog {
    Q_OBJECT
public:
    explicit TFHelpBuscar(QWidget* parent);
    ~TFHelpBuscar() override;

    QLineEdit* EdNombre;
    QTableView* DbgP1;
    QLineEdit* EdAlfa;
    QPushButton* BitOk;
    QPushButton* BitSalir;
    ModeloTabla* Modelo = nullptr;

    void FindNombre();
    void TeclaAlfa();   // after an on-screen key edited EdAlfa
    void BitOkClick();
    void BitSalirClick();

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;
};
