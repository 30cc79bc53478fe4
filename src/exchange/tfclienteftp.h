// The upload of the exchange files to the destination branch's FTP server
// ("Transmision de datos via FTP"). The send screen sets the server, user,
// password (in memory only) and remote folder and opens it; it connects and
// uploads the ten files as soon as it is shown and stays open with its log
// until "Abandona". ResultadoOk is 1 afterwards only when all ten arrived.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>
#include <memory>

class ClienteFtp;
class QListWidget;
class QStatusBar;
class QTreeWidget;

class TFClienteFTP : public QDialog {
    Q_OBJECT
public:
    explicit TFClienteFTP(QWidget* parent);
    ~TFClienteFTP() override;

    QLineEdit* EdHost;      // "Nombre host FTP"
    QLineEdit* EdUsuario;   // "Nombre Usuario"
    QLineEdit* EdPasword;   // "Password", masked
    QLabel* st1;            // the message line
    QPushButton* BitAbandona;
    QTreeWidget* DirectoryListBox;   // remote folders
    QListWidget* FileListBox;        // remote files
    QListWidget* LogListBox;         // the transaction log
    QStatusBar* StatusBar1;
    QLabel* Panel0;                  // "Online" / "Offline"
    QLabel* Panel1;                  // "Transferencia finalizada Ok." at the end
    QProgressBar* ProgressBar1;

    void FormActivate();
    void BitAbandonaClick();
    // Every file the order names arrived.
    bool Transmitido() const { return transmitido_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Mensaje(const QString& texto, const QColor& color);
    void Log(const QString& texto, const QColor& color);
    void ListaRemota();
    bool Sube();
    std::unique_ptr<ClienteFtp> ftp_;
    QString carpetaRaiz_;
    bool activada_ = false;
    bool transmitido_ = false;
};
