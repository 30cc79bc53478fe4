// The send to another branch ("Respaldo de informacion"): writes this
// installation's transactions of a range of dates into the exchange files of
// its own branch code in the Envio folder and, when the destination branch
// takes them by FTP, uploads them. It says "Proceso finalizado con exito..."
// only when the files were written and, where FTP is used, all arrived;
// otherwise it says that they stay in the Envio folder unsent.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>

class TFEnvio : public QDialog {
    Q_OBJECT
public:
    explicit TFEnvio(QWidget* parent);

    QPlainTextEdit* Memo1;
    QPlainTextEdit* Memo2;
    QLineEdit* EdFecDesde;
    QLineEdit* EdFecHasta;
    QLineEdit* EdCodigo;       // destination branch
    QToolButton* SpBuscar;     // its lookup (F8)
    QLabel* EdDspCodigo;       // its name
    QLabel* StProceso;
    QProgressBar* ProgressBar1;
    QPushButton* BitOk;
    QPushButton* BAbandona;

    void FormActivate();
    void BitOkClick();
    void SpBuscarClick();
    void EdCodigoExit();
    void EdFecDesdeExit();
    void EdFecHastaExit();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void Procesa(const QString& texto);
    bool activada_ = false;
};
