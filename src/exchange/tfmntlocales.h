// The branch master ("Locales de Venta"), on the code-and-name master design:
// each branch with its address and how it receives the exchange files (FTP
// on or off, host, user, password and the folder under the server's root).
//
// The FTP password is kept scrambled and never shown: its box tells only
// whether one is set, and a save that leaves it empty keeps the stored one,
// but only while the branch's Host, User and Path stay as they were: a stored
// password is only ever sent where it was typed for, so changing any of them
// clears it (the screen says so and asks for it again).
// Codes and folders that would leave their folder are refused.
#pragma once

#include "config/tfmntcodigonombre.h"
#include "platform/pantalla_fwd.h"

class TFMntLocales : public TFMntCodigoNombre {
    Q_OBJECT
public:
    explicit TFMntLocales(QWidget* parent);

    QLineEdit* EdDireccion;
    QLineEdit* EdComuna;
    QLineEdit* EdCiudad;
    QLineEdit* EdTelefono;
    QLineEdit* EdJefeLocal;
    QGroupBox* GbComunicacion;   // "Parametros de comunicacion"
    QCheckBox* ChbUsaFTP;        // "Usa Coneccion via FTP"
    QFrame* PnUsaFTP;            // covers the check box while browsing
    QLabel* ImgFtp;              // on it: a tick when the branch uses FTP, a cross otherwise
    bool MuestraUsaFtp() const { return usaFtpMostrado_; }
    QLineEdit* EdHost;
    QLineEdit* EdUsuario;
    QLineEdit* EdPasword;
    QLineEdit* EdPath;
    QLabel* StDireccion;
    QLabel* StComuna;
    QLabel* StCiudad;
    QLabel* StTelefono;
    QLabel* StJefeLocal;
    QLabel* StHost;
    QLabel* StUsuario;
    QLabel* StPasword;
    QLabel* StPath;

    void ChbUsaFTPClick();

protected:
    void CargaExtras(bool agregando) override;
    bool ValidaExtras(bool agregando) override;
    void GrabaExtras(bool agregando) override;
    void MuestraExtras() override;
    void ModoExtras(bool editando) override;

private:
    void HabilitaFtp(bool si);
    // True when the boxes name another destination than the row as loaded.
    bool DestinoCambiado() const;
    void MuestraEstadoClave();
    QLabel* Fila(const char* etiqueta, const char* display, QLineEdit*& edit, const char* nombreEdit, int largo);
    QString claveGuardada_;   // the row's stored password while modifying
    QString hostCargado_, usuarioCargado_, pathCargado_;
    bool borradoAvisado_ = false;   // the user was told the password goes
    bool usaFtpMostrado_ = false;
};

// A folder under the FTP root that stays under it: no "..", no "\".
bool PathLocalValido(const QString& path);

// Where a branch's files go, as the screen saves it: the host and the folder
// trimmed, the user as typed. A stored password belongs to one destination.
struct DestinoFtp {
    QString host, usuario, path;
    bool operator==(const DestinoFtp&) const = default;
};
DestinoFtp DestinoFtpDe(const QString& host, const QString& usuario, const QString& path);
