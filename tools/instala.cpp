// Makes a Tarvion installation: a station folder and a data folder.
//   tarvion-instala CARPETA [--demo]        the PIN from TARVION_PIN, or else
//                                           read from standard input
//   tarvion-instala CARPETA --pin PIN [--demo]
//   ... --servidor postgresql://user@host:port/database   the shared tables on a server
// A PIN on the command line shows in the process list; the other two do not.
#include "core/instalacion.h"
#include "platform/database.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <termios.h>
#include <unistd.h>

namespace instala_detail {

// One line of standard input; typed at a terminal, it is asked for and not
// echoed.
QString LeePin()
{
    const bool terminal = isatty(STDIN_FILENO);
    termios antes{};
    if (terminal) {
        std::fprintf(stderr, "PIN del administrador: ");
        std::fflush(stderr);
        tcgetattr(STDIN_FILENO, &antes);
        termios sinEco = antes;
        sinEco.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &sinEco);
    }
    QTextStream entrada(stdin);
    const QString pin = entrada.readLine().trimmed();
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSANOW, &antes);
        std::fprintf(stderr, "\n");
    }
    return pin;
}

}  // namespace instala_detail

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Crea una instalacion de Tarvion: CARPETA/programa y CARPETA/datos."));
    p.addHelpOption();
    p.addPositionalArgument(QStringLiteral("carpeta"), QStringLiteral("Carpeta de la instalacion."));
    p.addOption({QStringLiteral("pin"),
                 QStringLiteral("Clave numerica del administrador (mejor en TARVION_PIN o por la entrada estandar: "
                                "la linea de comandos se ve en la lista de procesos)."),
                 QStringLiteral("pin")});
    p.addOption({QStringLiteral("demo"), QStringLiteral("Agrega el restaurante de demostracion.")});
    p.addOption({QStringLiteral("servidor"),
                 QStringLiteral("Las tablas compartidas en un servidor PostgreSQL (postgresql://usuario@host:puerto/base; "
                                "la clave en el archivo de claves del servidor, nunca en la direccion)."),
                 QStringLiteral("url")});
    p.process(app);
    const QStringList args = p.positionalArguments();
    QString pin = p.value(QStringLiteral("pin"));
    if (!p.isSet(QStringLiteral("pin")))
        pin = QString::fromLocal8Bit(qgetenv("TARVION_PIN")).trimmed();
    if (!p.isSet(QStringLiteral("pin")) && pin.isEmpty() && args.size() == 1)
        pin = instala_detail::LeePin();
    if (args.size() != 1 || pin.isEmpty() || !std::all_of(pin.begin(), pin.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
        std::fprintf(stderr, "Uso: tarvion-instala CARPETA [--demo]  (el PIN numerico del administrador en TARVION_PIN "
                             "o por la entrada estandar; o --pin PIN)\n");
        return 2;
    }
    const QString servidor = p.value(QStringLiteral("servidor")).trimmed();
    // A password in the address would stay in the settings file and show in
    // the process list.
    const QString autoridad = servidor.section(QStringLiteral("://"), 1).section(u'/', 0, 0);
    if (!servidor.isEmpty() && autoridad.section(u'@', 0, -2).contains(u':')) {
        std::fprintf(stderr, "La direccion del servidor no lleva la clave: use el archivo de claves del servidor "
                             "(~/.pgpass) o el ajuste [Datos] Clave de la estacion.\n");
        return 2;
    }
    try {
        const Instalacion i = CreaInstalacion(args[0], pin, p.isSet(QStringLiteral("demo")), servidor);
        std::printf("Carpeta del programa: %s\nCarpeta de datos:     %s\n", qPrintable(i.carpetaPrograma),
                    qPrintable(i.carpetaDatos));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
