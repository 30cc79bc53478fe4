// A throwaway PostgreSQL server for a benchmark's run (the tests' own
// script), removed at the end.
#pragma once

#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <cstdio>

namespace servidor_prueba {

class ServidorPrueba {
public:
    QString Inicia()
    {
        if (!carpeta_.isValid())
            return {};
        // The cluster may run as another user: the folder must be reachable.
        QFile::setPermissions(carpeta_.path(), QFile::permissions(carpeta_.path()) | QFile::ReadOther | QFile::ExeOther |
                                                   QFile::ReadGroup | QFile::ExeGroup);
        QProcess p;
        p.start(QStringLiteral("bash"), {Script(), QStringLiteral("inicia"), Cluster()});
        if (!p.waitForFinished(120000) || p.exitCode() != 0) {
            std::fprintf(stderr, "%s", p.readAllStandardError().constData());
            return {};
        }
        iniciado_ = true;
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }
    bool Iniciado() const { return iniciado_; }
    ~ServidorPrueba()
    {
        if (iniciado_)
            QProcess::execute(QStringLiteral("bash"), {Script(), QStringLiteral("detiene"), Cluster()});
    }

private:
    static QString Script() { return QStringLiteral(TARVION_DIR_FUENTE "/scripts/servidor-prueba"); }
    QString Cluster() const { return carpeta_.path() + QStringLiteral("/servidor"); }
    QTemporaryDir carpeta_;
    bool iniciado_ = false;
};

// The URL of another database on the same server.
inline QString UrlDeBase(QString url, const QString& base)
{
    const int consulta = url.indexOf(u'?');
    const QString resto = consulta >= 0 ? url.mid(consulta) : QString();
    if (consulta >= 0)
        url.truncate(consulta);
    return url.left(url.lastIndexOf(u'/') + 1) + base + resto;
}

// The database's name in a URL.
inline QString BaseDeUrl(QString url)
{
    const int consulta = url.indexOf(u'?');
    if (consulta >= 0)
        url.truncate(consulta);
    return url.mid(url.lastIndexOf(u'/') + 1);
}

}  // namespace servidor_prueba
