// The installation's option of communicating by FTP ("Comunicacion FTP"):
// loaded from PGenerales.UsaFtp and stored there on "Aceptar".
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>

class TFUsaFTP : public QDialog {
    Q_OBJECT
public:
    explicit TFUsaFTP(QWidget* parent);

    QCheckBox* ChUsaFtp;   // "Usa Coneccion via FTP"
    QPushButton* BitAcepta;

    void FormActivate();
    void BitAceptaClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool activada_ = false;
};

// True when PGenerales.UsaFtp is "1".
bool UsaFtpInstalacion();
// The stored text of the check box: "1" checked, "0" not.
QString TextoUsaFtp(bool marcado);
