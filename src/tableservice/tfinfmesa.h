// The current table's number, name, covers, waiter and time open.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>

class TFInfMesa : public QDialog {
    Q_OBJECT
public:
    explicit TFInfMesa(QWidget* parent);

    QLabel* StMesa;
    QLabel* stNomMesa;
    QLabel* stComensal;
    QLabel* sTGarzon;
    QLabel* StTiempo;
    QPushButton* Button1;

    void FormActivate();
    void Button1Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool activada_ = false;
};
