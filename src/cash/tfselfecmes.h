// "Cierre Diario": the close of the working day, opened by the main menu with
// ModoLlamada "CierreDia". Shows the working date, runs the close on "Ok."
// and mails the close document to the configured recipients.
#pragma once

#include "platform/correo.h"
#include "platform/pantalla_fwd.h"

#include <QDialog>

class TFSelFecMes : public QDialog {
    Q_OBJECT
public:
    explicit TFSelFecMes(QWidget* parent);

    QLineEdit* EdFecDesde;
    QRadioButton* rbFecha;
    QRadioButton* rbMes;
    QComboBox* ComboBox1;
    QPushButton* BtOk;
    QPushButton* BtAbandona;
    QProgressBar* ProgressBar1;
    QLabel* stReg;
    QLabel* PnMail;
    QPlainTextEdit* txtResultado;   // the mail log: never the password

    void FormActivate();
    void EdFecDesdeExit();
    void BtAbandonaClick();
    void BtOkClick();
    // Sends the mail; false when nothing was sent (no sender, or a failure,
    // which is logged and, for a connection, shown).
    bool EnviarEmail(const Correo::Servidor& servidor, const Correo::Mensaje& mensaje);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Anota(const QString& texto);
    void CierreDelDia();
    bool activada_ = false;
};
