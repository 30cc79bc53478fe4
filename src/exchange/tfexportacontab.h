// The accounting transfer screen ("Definicion de Path para archivos de
// datos"): the folder and file name of the transfer file and a date range;
// "A&ceptar" writes the documents of the range (TraspasoContable) and closes.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>

class TFExportaContab : public QDialog {
    Q_OBJECT
public:
    explicit TFExportaContab(QWidget* parent);

    QLineEdit* EdPath;
    QToolButton* SpCarpeta;
    QLineEdit* EdArchivo;
    QLineEdit* EdFecDesde;
    QLineEdit* EdFecHasta;
    QProgressBar* ProgressBar1;
    QPushButton* BitAcepta;
    QPushButton* BitAbandona;

    void FormActivate();
    void SpCarpetaClick();
    void BitAceptaClick();
    void EdFecDesdeExit();
    void EdFecHastaExit();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    bool activada_ = false;
};
