// The password gate: a staff member types a numeric password on the keypad
// or the keyboard; the caller names the accepted profiles in
// PerfilesPermitidos and reads AccesoRechazado, CodigoUsuario, TipoEmpldo,
// PerfilUsuario and PermisosUsuario afterwards.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>

class TFPaswordDlgNum : public QDialog {
    Q_OBJECT
public:
    explicit TFPaswordDlgNum(QWidget* parent);

    QLineEdit* EdClave;
    QFrame* PnTeclado;
    QPushButton* BitBtn0;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn3;
    QPushButton* BitBtn4;
    QPushButton* BitBtn5;
    QPushButton* BitBtn6;
    QPushButton* BitBtn7;
    QPushButton* BitBtn8;
    QPushButton* BitBtn9;
    QPushButton* BitBtnBack;
    QPushButton* BitBtnSup;
    QPushButton* BitBtnEnter;
    QPushButton* CancelBtn;
    QLabel* sRequerido;
    QLabel* StVersion;
    QLabel* stFecha;

    // Accepts tried since the dialog was shown.
    int Intentos = 0;

    void FormActivate();
    void TeclaDigito(int digito);
    void BitBtnBackClick();
    void BitBtnSupClick();
    void BitBtnEnterClick();
    void CancelBtnClick();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void PulsaTecla(QWidget* tecla);
    bool activada_ = false;
};
