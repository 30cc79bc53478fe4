// Sending a plain-text e-mail through an SMTP server (libcurl): the
// connection is upgraded with STARTTLS, the server's certificate and host name
// are verified, and every step has a time limit. The password is handed only
// to libcurl and never appears in a result, an error text or a log.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace Correo {

struct Servidor {
    QString host;
    int puerto = 25;
    QString usuario;
    QString clave;
    // Log in with usuario and clave (AUTH); without it they are not sent.
    bool autentica = false;
    // A file of trusted certificates in PEM form; empty: the system's.
    QString archivoCA;
    int segundosConexion = 15;   // to reach the server and finish the TLS handshake
    int segundosTotal = 60;      // the whole exchange
};

struct Mensaje {
    QString remitente;         // address
    QString nombreRemitente;   // display name
    QString responderA;        // Reply-To; empty: none
    QStringList para;
    QStringList copias;        // empty entries are skipped
    QString asunto;
    QStringList lineas;        // the body, one entry a line
};

enum class Falla {
    Ninguna,
    Conexion,   // the server was not reached, refused TLS, or failed verification: nothing was sent
    Envio       // connected, but the server did not take the message
};

struct Resultado {
    Falla falla = Falla::Ninguna;
    QString error;   // the failure in words
    bool Enviado() const { return falla == Falla::Ninguna; }
};

// The message as it goes over the wire (headers and body, CR LF line ends).
QByteArray ComponeMensaje(const Mensaje& m, const QDateTime& fecha = QDateTime::currentDateTime());

// Connects, upgrades with STARTTLS, sends the message to para and copias and
// disconnects.
Resultado Envia(const Servidor& servidor, const Mensaje& mensaje);

}  // namespace Correo
