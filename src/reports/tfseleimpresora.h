// The printer chooser: the text (dot-matrix) printer or the system printer.
// Parametro1 is "1" for the text printer, "2" for the system printer and "0"
// when the user leaves with "&Salir".
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>

class TFSeleImpresora : public QDialog {
    Q_OBJECT
public:
    explicit TFSeleImpresora(QWidget* parent);

    QRadioButton* RbMatriz;
    QLabel* Image1;
    QLabel* Memo2;
    QRadioButton* RbInyeccion;
    QLabel* Image2;
    QLabel* Memo1;
    QPushButton* BitAcepta;
    QPushButton* BitSalir;

    void FormActivate();
    void BitAceptaClick();
    void BitSalirClick();
    void Memo1Click();
    void Memo2Click();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;
    // Esc leaves as "&Salir" does.
    void reject() override;

private:
    bool activada_ = false;
};
