// The export screen ("Exportar archivos. . ."): as soon as it is shown it
// writes the CSV file of the kind in Parametro3 into the folder in
// Parametro11 (the transaction kinds take their dates from Parametro1 and
// Parametro2 and their party from Parametro12), stepping its bar, then says
// where the file is and lets the user leave.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>

class TFExportarExcel : public QDialog {
    Q_OBJECT
public:
    explicit TFExportarExcel(QWidget* parent);

    QLabel* StMensaje;
    QProgressBar* ProgressBar1;
    QPushButton* BitSalir;

    void FormActivate();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool activada_ = false;
};
