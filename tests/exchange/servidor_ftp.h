// A real FTP server on 127.0.0.1 for the exchange tests (python3-pyftpdlib):
// one user with a password and a temporary home, on a free port; stopped when
// the object goes. A "mudo" server accepts connections and never answers.
#pragma once

#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

class ServidorFtp {
public:
    ServidorFtp(const QString& usuario, const QString& clave, bool mudo = false)
    {
        static const char* const kServidor = R"(
import sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer
import logging
logging.disable(logging.CRITICAL)
a = DummyAuthorizer()
a.add_user(sys.argv[2], sys.argv[3], sys.argv[1], perm="elradfmwMT")
FTPHandler.authorizer = a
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
        proceso_.start(python,
                       {QStringLiteral("-c"), QString::fromLatin1(mudo ? kMudo : kServidor), home_.path(), usuario, clave});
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
