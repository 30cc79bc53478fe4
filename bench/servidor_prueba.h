// A throwaway PostgreSQL server for a benchmark's run (the tests' own
// script), removed at the end.
#pragma once

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <optional>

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

// "--motor=": sqlite, postgres or ambos. For "ambos" each engine runs in a
// process of its own, so neither measures in the other's leftovers (its heap,
// its caches, its open data module); the answer is then the exit code to end
// with, as it is for a wrong value. No answer: this process measures.
inline std::optional<int> CorreCadaMotor(const QString& motor)
{
    if (motor != QLatin1String("sqlite") && motor != QLatin1String("postgres") && motor != QLatin1String("ambos")) {
        std::fprintf(stderr, "--motor: sqlite, postgres o ambos\n");
        return 2;
    }
    if (motor != QLatin1String("ambos"))
        return std::nullopt;
    QStringList argumentos = QCoreApplication::arguments().mid(1);
    argumentos.removeIf([](const QString& a) { return a.startsWith(QLatin1String("--motor=")); });
    int salida = 0;
    for (const char* m : {"--motor=sqlite", "--motor=postgres"}) {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        p.start(QCoreApplication::applicationFilePath(), argumentos + QStringList{QString::fromLatin1(m)});
        p.waitForFinished(-1);
        salida = std::max(salida, p.exitStatus() == QProcess::NormalExit ? p.exitCode() : 1);
    }
    return salida;
}

}  // namespace servidor_prueba
