// A real SMTP server on 127.0.0.1 for the mail tests: Debian's aiosmtpd with
// STARTTLS required, a throwaway certificate made by openssl, and a handler
// that saves every message it takes (its envelope and its text) in a folder.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// One message as Recibidos rebuilds it from the handler's pair of files. remitente and
// destinatarios come from the SMTP envelope, so they can differ from the From and To headers
// inside texto.
struct CorreoRecibido {
    bool tls = false;
    bool autenticado = false;
    QString remitente;
    QStringList destinatarios;
    QByteArray texto;   // headers and body as received

    // A header's value (the first one), unfolded.
    QString Encabezado(const QString& nombre) const
    {
        const QList<QByteArray> lineas = texto.split('\n');
        for (const QByteArray& l : lineas) {
            // The empty line ends the headers. trimmed() also drops the CR, so "\r" counts as
            // empty and a body line such as "Subject: x" is never taken for a header.
            if (l.trimmed().isEmpty())
                break;
            const QString s = QString::fromUtf8(l).remove(u'\r');
            // Section 1 runs from the first colon to the end of the line, so colons in the value
            // survive: "Subject: Re: mesa" gives "Re: mesa".
            if (s.section(u':', 0, 0).compare(nombre, Qt::CaseInsensitive) == 0)
                return s.section(u':', 1).trimmed();
        }
        return {};
    }
    // Tells a missing header from one with an empty value; isEmpty() on the result of Encabezado
    // is true for both.
    bool TieneEncabezado(const QString& nombre) const
    {
        for (const QByteArray& l : texto.split('\n')) {
            if (l.trimmed().isEmpty())
                break;
            if (QString::fromUtf8(l).section(u':', 0, 0).compare(nombre, Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    }
    // The body's lines (after the empty line), CR LF removed.
    QStringList Cuerpo() const
    {
        // Needs the CR LF pairs kept in texto. Without an empty line p is -1, the body is taken as
        // empty and the result is an empty list.
        const qsizetype p = texto.indexOf("\r\n\r\n");
        QString cuerpo = QString::fromUtf8(p < 0 ? QByteArray() : texto.mid(p + 4));
        cuerpo.remove(u'\r');
        QStringList r = cuerpo.split(u'\n');
        // A final line break leaves one empty piece after the split: "a\nb\n" gives "a", "b", "".
        // Just that piece goes, so empty lines that belong to the body stay.
        if (!r.isEmpty() && r.last().isEmpty())
            r.removeLast();
        return r;
    }
};

// The constructor blocks until the server announces its port or the start fails, so a test checks
// Listo() before it uses Puerto(). The object owns both the process and the folder with its files.
class ServidorSmtp {
public:
    ServidorSmtp() { Inicia(); }
    ~ServidorSmtp()
    {
        // On Unix terminate() sends SIGTERM, which the script catches to stop its controller in
        // order; kill() follows only if that takes over five seconds.
        if (proceso_.state() != QProcess::NotRunning) {
            proceso_.terminate();
            if (!proceso_.waitForFinished(5000)) {
                proceso_.kill();
                proceso_.waitForFinished(2000);
            }
        }
    }
    ServidorSmtp(const ServidorSmtp&) = delete;
    ServidorSmtp& operator=(const ServidorSmtp&) = delete;

    bool Listo() const { return puerto_ > 0; }
    QString Falla() const { return falla_; }
    int Puerto() const { return puerto_; }
    // The certificate the server presents: for the address 127.0.0.1 only, so
    // the name "localhost" does not match it.
    QString Certificado() const { return dir_.filePath(QStringLiteral("cert.pem")); }

    // Reads the folder afresh on each call. The names are numbered with four digits (m0000,
    // m0001), so sorting by name gives the order in which they were numbered.
    QVector<CorreoRecibido> Recibidos() const
    {
        QVector<CorreoRecibido> r;
        QDir d(dir_.filePath(QStringLiteral("buzon")));
        for (const QString& n : d.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
            QFile meta(d.filePath(n));
            QFile eml(d.filePath(QString(n).replace(QLatin1String(".json"), QLatin1String(".eml"))));
            if (!meta.open(QIODevice::ReadOnly) || !eml.open(QIODevice::ReadOnly))
                continue;
            const QJsonObject o = QJsonDocument::fromJson(meta.readAll()).object();
            CorreoRecibido c;
            c.tls = o.value(QStringLiteral("tls")).toBool();
            c.autenticado = o.value(QStringLiteral("auth")).toBool();
            c.remitente = o.value(QStringLiteral("from")).toString();
            for (const QJsonValue& v : o.value(QStringLiteral("rcpt")).toArray())
                c.destinatarios << v.toString();
            c.texto = eml.readAll();
            r.append(c);
        }
        return r;
    }

    // A port on which nothing listens.
    static int PuertoLibre()
    {
        // Binding to port 0 lets the system choose a free port, which getsockname then reads back.
        // The socket never listens and is closed before the return; 0 means that a step failed.
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t largo = sizeof a;
        int puerto = 0;
        if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
            ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &largo) == 0)
            puerto = ntohs(a.sin_port);
        ::close(s);
        return puerto;
    }

private:
    static QString Python()
    {
        // Debian's interpreter, which has the aiosmtpd package.
        return QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                 : QStringLiteral("python3");
    }

    // Writes nombre.pem and nombre-key.pem into the temporary folder. -nodes leaves the key
    // without a passphrase, so the server can load it unattended.
    bool Certifica(const QString& nombre, const QString& sujeto, const QString& alternos)
    {
        QProcess o;
        o.start(QStringLiteral("openssl"),
                {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                 QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-keyout"),
                 dir_.filePath(nombre + QStringLiteral("-key.pem")), QStringLiteral("-out"),
                 dir_.filePath(nombre + QStringLiteral(".pem")), QStringLiteral("-subj"), sujeto,
                 QStringLiteral("-addext"), QStringLiteral("subjectAltName=") + alternos});
        if (!o.waitForFinished(60000) || o.exitCode() != 0) {
            falla_ = QStringLiteral("openssl: ") + QString::fromUtf8(o.readAllStandardError());
            return false;
        }
        return true;
    }

    // The steps build on each other: folder, certificate, script, process. Any early return leaves
    // puerto_ at 0, and so Listo() false.
    void Inicia()
    {
        if (!dir_.isValid())
            return;
        // The handler lists this folder to number its first message, so it must exist before any
        // mail arrives.
        QDir().mkpath(dir_.filePath(QStringLiteral("buzon")));
        if (!Certifica(QStringLiteral("cert"), QStringLiteral("/CN=correo.prueba"), QStringLiteral("IP:127.0.0.1")))
            return;
        const QString guion = dir_.filePath(QStringLiteral("servidor.py"));
        QFile g(guion);
        if (!g.open(QIODevice::WriteOnly))
            return;
        // The handler writes the .eml first and renames the .tmp to .json last. Recibidos looks
        // for .json names, so it never picks up a message that is half written. The number is the
        // count of .json files so far. The PUERTO line is printed only after the controller has
        // started.
        g.write(R"PY(
import json, os, signal, socket, ssl, sys, threading
from aiosmtpd.controller import Controller

cert, key, buzon = sys.argv[1], sys.argv[2], sys.argv[3]

class Buzon:
    async def handle_DATA(self, server, session, envelope):
        n = len([f for f in os.listdir(buzon) if f.endswith(".json")])
        base = os.path.join(buzon, "m%04d" % n)
        with open(base + ".eml", "wb") as f:
            f.write(envelope.original_content or envelope.content)
        meta = {"tls": session.ssl is not None, "auth": bool(session.authenticated),
                "from": envelope.mail_from, "rcpt": envelope.rcpt_tos}
        with open(base + ".tmp", "w") as f:
            json.dump(meta, f)
        os.rename(base + ".tmp", base + ".json")
        return "250 OK"

s = socket.socket()
s.bind(("127.0.0.1", 0))
puerto = s.getsockname()[1]
s.close()
ctx = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
ctx.load_cert_chain(cert, key)
c = Controller(Buzon(), hostname="127.0.0.1", port=puerto, tls_context=ctx, require_starttls=True)
c.start()
fin = threading.Event()
signal.signal(signal.SIGTERM, lambda *a: fin.set())
print("PUERTO %d" % puerto, flush=True)
fin.wait()
c.stop()
)PY");
        // Closing flushes the script to disk before the interpreter opens it.
        g.close();
        proceso_.start(Python(), {guion, Certificado(), dir_.filePath(QStringLiteral("cert-key.pem")),
                                  dir_.filePath(QStringLiteral("buzon"))});
        QByteArray salida;
        // Output can arrive in pieces, so it is gathered until the line break after the number is
        // there; otherwise a port cut short could be read. For "PUERTO 40123\n" p is 0 and the
        // break is at 12, so mid(7, 5) gives 40123.
        while (proceso_.waitForReadyRead(20000)) {
            salida += proceso_.readAllStandardOutput();
            const qsizetype p = salida.indexOf("PUERTO ");
            if (p >= 0 && salida.indexOf('\n', p) > p) {
                puerto_ = salida.mid(p + 7, salida.indexOf('\n', p) - p - 7).trimmed().toInt();
                return;
            }
        }
        // Reached when the process ends, or stays silent for 20 seconds, before announcing a port.
        falla_ = QStringLiteral("aiosmtpd: ") + QString::fromUtf8(proceso_.readAllStandardError());
    }

    // Declared before proceso_, so it is destroyed after it: the folder outlives the process that
    // uses its files.
    QTemporaryDir dir_;
    QProcess proceso_;
    int puerto_ = 0;
    QString falla_;
};
