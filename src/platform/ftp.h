// An FTP client over libcurl for the branch exchange: log in, list a folder,
// ask a file's size and upload a file in ASCII mode replacing one of the same
// name, with the transfer's progress. Data connections are active (the server
// connects back), as the branches' servers expect.
//
// The user and password are handed to libcurl as options, never put into a
// URL, and no result, error text or log line carries the password: the error
// texts quote only what the server answered. Every connect, reply and
// transfer has a time limit, so a server that stops answering is reported
// instead of holding the station.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class ClienteFtp {
public:
    struct Servidor {
        QString host;           // a name or address; "name:port" carries its own port
        int puerto = 21;
        QString usuario;
        QString clave;
        bool activo = true;     // active data connections (PORT); false: passive
        int segundosConexion = 15;   // to reach the server and log in
        int segundosRespuesta = 20;  // for each reply of the server
        int segundosSinAvance = 30;  // a transfer that moves nothing this long fails
    };
    // Bytes done and expected, during a transfer.
    using Avance = std::function<void(qint64 hecho, qint64 total)>;

    explicit ClienteFtp(const Servidor& servidor);
    ~ClienteFtp();
    ClienteFtp(const ClienteFtp&) = delete;
    ClienteFtp& operator=(const ClienteFtp&) = delete;

    // Connects and logs in; false (see Error) when refused or unreachable.
    bool Conecta();
    bool Conectado() const { return conectado_; }
    // The folder the server put the user in at login ("/" when it did not say).
    QString CarpetaInicial() const { return carpetaInicial_; }
    // Remote paths starting with "/" go from the server's root; others from
    // the login folder.
    // The names in a remote folder.
    bool Lista(const QString& carpeta, QStringList* nombres);
    // A remote file's size; -1 for a folder or a name without size.
    qint64 Tamano(const QString& ruta);
    // Uploads a local file as text to the remote path, replacing a file there.
    bool Sube(const QString& local, const QString& remoto, const Avance& avance = {});
    void Desconecta();

    const QString& Error() const { return error_; }

    // "name:port" split; false when the host holds what no host name may
    // (a path, a user, blanks) or the port is not a number in range.
    static bool SeparaHost(const QString& texto, QString* host, int* puerto);

private:
    struct Curl;
    bool Ejecuta(const QString& ruta, const std::function<void(void*)>& opciones);
    QByteArray Url(const QString& ruta) const;

    Servidor servidor_;
    QString host_;
    int puerto_ = 21;
    Curl* curl_ = nullptr;
    bool conectado_ = false;
    QString carpetaInicial_;
    QString error_;
    QString ultimaRespuesta_;
};
