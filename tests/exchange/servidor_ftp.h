// A real FTP server on 127.0.0.1 for the exchange tests (python3-pyftpdlib):
// one user with a password and a temporary home, on a free port; stopped when
// the object goes. A "mudo" server accepts connections and never answers.
// On an "arbol" server the account sees the whole temporary tree and the
// login puts it in its own folder there, "/" + user (as servers that do not
// lock an account into its home do): a path relative to the login folder
// and one from the root then lead to different places.
#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

class ServidorFtp {
public:
    enum class Modo { Encerrado, Mudo, Arbol };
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
        static const char* const kMudo = R"(
import socket, time
s = socket.socket()
s.bind(("127.0.0.1", 0))
s.listen(5)
print(s.getsockname()[1], flush=True)
c = []
while True:
    x, _ = s.accept()
    c.append(x)
)";
        // Debian's interpreter, which has the package, before any other on the PATH.
        const QString python = QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                               : QStringLiteral("python3");
        if (modo == Modo::Arbol)
            QDir().mkpath(home_.path() + QLatin1Char('/') + usuario);
        proceso_.start(python, {QStringLiteral("-c"), QString::fromLatin1(modo == Modo::Mudo ? kMudo : kServidor),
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

private:
    QTemporaryDir home_;
    QProcess proceso_;
    int puerto_ = 0;
};
