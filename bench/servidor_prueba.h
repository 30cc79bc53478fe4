// A throwaway PostgreSQL server for a benchmark's run (the tests' own
// script), removed at the end; and the start every benchmark's main shares:
// the process's settings, its options, one process per engine.
#pragma once

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

namespace servidor_prueba {

// The start of a benchmark's process, before its application object: no
// screen, and SQLite's sync as the program runs it unless the caller set it.
inline void PreparaProcesoBench()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qgetenv("TARVION_SQLITE_SYNC").isEmpty())
        qputenv("TARVION_SQLITE_SYNC", "NORMAL");
}

// Reads the "--name=value" options a benchmark takes, each handed to what
// reads it (the first that matches); the other arguments are returned for
// the benchmark library.
using LectorOpcion = std::pair<const char*, std::function<void(const QString&)>>;
inline std::vector<char*> LeeOpcionesBench(int argc, char** argv, std::initializer_list<LectorOpcion> opciones)
{
    std::vector<char*> resto;
    for (int i = 0; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        const auto o = std::find_if(opciones.begin(), opciones.end(),
                                    [&a](const LectorOpcion& l) { return a.startsWith(QLatin1String(l.first)); });
        if (o == opciones.end())
            resto.push_back(argv[i]);
        else
            o->second(a.mid(int(std::strlen(o->first))));
    }
    return resto;
}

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

// The server a "--motor=postgres" run measures on: the one named, or a
// throwaway one started in prueba; empty, with the message shown, when none
// starts.
inline QString ServidorDeLaCorrida(ServidorPrueba& prueba, const QString& servidor)
{
    if (!servidor.isEmpty())
        return servidor;
    const QString url = prueba.Inicia();
    if (url.isEmpty())
        std::fprintf(stderr, "No se pudo iniciar un servidor PostgreSQL de prueba (--servidor=URL para uno propio).\n");
    return url;
}

// After the options are read: each engine in a process of its own (the exit
// code to end with), or this process measures with the benchmark library's
// own arguments read (no answer). intercala: the repetitions of the
// benchmarks compared run interleaved, unless the arguments say otherwise,
// so a busy moment of the machine does not fall on one side only.
inline std::optional<int> IniciaBench(const QString& motor, std::vector<char*>& resto, bool intercala = false)
{
    if (const auto salida = CorreCadaMotor(motor))
        return salida;
    static char intercalado[] = "--benchmark_enable_random_interleaving=true";
    if (intercala && std::none_of(resto.begin(), resto.end(),
                                  [](const char* a) { return std::strstr(a, "random_interleaving") != nullptr; }))
        resto.push_back(intercalado);
    int n = int(resto.size());
    benchmark::Initialize(&n, resto.data());
    return std::nullopt;
}

}  // namespace servidor_prueba
