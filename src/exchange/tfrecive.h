// The receive from the other branches ("Recibo de informacion"): as soon as
// it is shown it walks the branches of Locales and imports each one's files
// from the Recive folder (each branch whole or not at all), then says so;
// without any branch defined it says that instead.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>

class TFRecive : public QDialog {
    Q_OBJECT
public:
    explicit TFRecive(QWidget* parent);

    QPlainTextEdit* Memo1;
    QLabel* StLocal;
    QLabel* StProceso;
    QLabel* StReg;
    QProgressBar* ProgressBar1;
    QPushButton* BitCancela;

    void FormActivate();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool activada_ = false;
};
