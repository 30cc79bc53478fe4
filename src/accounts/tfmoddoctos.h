// Number, due date and amount of one payment document of a split: the caller
// hands them in Parametro1 to Parametro3 and reads them back from there
// (unchanged when the user leaves without saving).
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>

class TFModDoctos : public QDialog {
    Q_OBJECT
public:
    explicit TFModDoctos(QWidget* parent);

    QLineEdit* EdNumero;
    QLineEdit* EdVencimiento;
    QLineEdit* EdMonto;
    QPushButton* BitAceptar;
    QPushButton* BitAbandona;

    void FormActivate();
    // False (with the user told, the focus back) when the box is refused.
    bool EdNumeroExit();
    bool EdVencimientoExit();
    bool EdMontoExit();   // false: the typed amount was refused
    void BitAceptarClick();
    void BitAbandonaClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool activada_ = false;
};
