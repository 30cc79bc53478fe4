// "Reimpresion Cierre diario": prints the close ticket of a chosen date again
// on the ticket printer and mails that date's close document again.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>

class TFReimpcierDiario : public QDialog {
    Q_OBJECT
public:
    explicit TFReimpcierDiario(QWidget* parent);

    QLabel* Label1;
    QLineEdit* EdFecha;
    QPushButton* btOk;
    QPushButton* btNo;
    QLabel* PnMail;

    void FormActivate();
    void EdFechaExit();
    void btNoClick();
    void btOkClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Espera(bool esperando);
    bool activada_ = false;
};
