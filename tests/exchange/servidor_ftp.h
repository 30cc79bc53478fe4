// A real FTP server on 127.0.0.1 for the exchange tests (python3-pyftpdlib):
// one user with a password and a temporary home, on a free port; stopped when
// the object goes. A "mudo" server accepts connections and never answers.
// On an "arbol" server the account sees the whole temporary tree and the
// login puts it in its own folder there, "/" + user (as servers that do not
// lock an account into its home do): a path relative to the login folder
// and one from the root then lead to different places. A "registra" server
// logs in nobody and writes every command it receives, one a line, to
// "ordenes.log" in its home (Ordenes()): what a client would hand a server it
// should not trust.
#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

class ServidorFtp {
public:
    enum class Modo { Encerrado, Mudo, Arbol, Registra };
    ServidorFtp(const QString& usuario, const QString& clave, Modo modo = Modo::Encerrado)
    {
        static const char* const kServidor = R"(
import sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer
from pyftpdlib.filesystems import AbstractedFS
import logging
logging.disable(logging.CRITICAL)
a = DummyAuthorizer()
a.add_user(sys.argv[2], sys.argv[3], sys.argv[1], perm="elradfmwMT")
FTPHandler.authorizer = a
if sys.argv[4] == "arbol":
    class EnSuCarpeta(AbstractedFS):
        def __init__(self, root, cmd_channel):
            super().__init__(root, cmd_channel)
            self._cwd = "/" + sys.argv[2]
    FTPHandler.abstracted_fs = EnSuCarpeta
s = FTPServer(("127.0.0.1", 0), FTPHandler)
print(s.address[1], flush=True)
s.serve_forever()
)";
        // A socket on a free port of loopback, its number printed.
        static const QString kEscucha = QStringLiteral(R"(
import socket, sys, os
s = socket.socket()
s.bind(("127.0.0.1", 0))
s.listen(5)
print(s.getsockname()[1], flush=True)
)");
        static const char* const kMudo = R"(
c = []
while True:
    x, _ = s.accept()
    c.append(x)
)";
        static const char* const kRegistra = R"(
log = os.path.join(sys.argv[1], "ordenes.log")
while True:
    x, _ = s.accept()
    x.settimeout(10)
    x.sendall(b"220 listo\r\n")
    f = x.makefile("rb")
    try:
        for linea in f:
            with open(log, "ab") as o:
                o.write(linea.rstrip(b"\r\n") + b"\n")
            orden = linea[:4].upper()
            if orden == b"USER":
                x.sendall(b"331 clave\r\n")
            elif orden == b"QUIT":
                x.sendall(b"221 adios\r\n")
                break
            else:
                x.sendall(b"530 no\r\n")
    except Exception:
        pass
    x.close()
)";
        // Debian's interpreter, which has the package, before any other on the PATH.
        const QString python = QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                               : QStringLiteral("python3");
        if (modo == Modo::Arbol)
            QDir().mkpath(home_.path() + QLatin1Char('/') + usuario);
        const QString programa = modo == Modo::Mudo       ? kEscucha + QString::fromLatin1(kMudo)
                                 : modo == Modo::Registra ? kEscucha + QString::fromLatin1(kRegistra)
                                                          : QString::fromLatin1(kServidor);
        proceso_.start(python, {QStringLiteral("-c"), programa,
                                home_.path(), usuario, clave,
                                modo == Modo::Arbol ? QStringLiteral("arbol") : QStringLiteral("-")});
        if (proceso_.waitForReadyRead(20000))
            puerto_ = proceso_.readLine().trimmed().toInt();
    }
    ~ServidorFtp()
    {
        proceso_.kill();
        proceso_.waitForFinished();
    }
    int Puerto() const { return puerto_; }
    QString Home() const { return home_.path(); }
    // Every command a "registra" server received, in order.
    QByteArray Ordenes() const
    {
        QFile f(home_.path() + QStringLiteral("/ordenes.log"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    QTemporaryDir home_;
    QProcess proceso_;
    int puerto_ = 0;
};
