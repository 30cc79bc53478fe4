// Exit confirmation: AccesoRechazado 1 leaves the program, 0 stays.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>

// The dialog result matches the flag: BitSiClick pairs 1 with Accepted, BitNoClick pairs 0 with
// Rejected. Esc follows the first path.
class TFSalir : public QDialog {
    Q_OBJECT
public:
    explicit TFSalir(QWidget* parent);

    QLabel* StPregunta;
    QPushButton* BitSi;
    QPushButton* BitNo;

    void FormActivate();
    void BitSiClick();
    void BitNoClick();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};
