// Makes a Tarvion installation: a station folder and a data folder.
//   tarvion-instala CARPETA --pin PIN [--demo]
#include "core/instalacion.h"
#include "platform/database.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <algorithm>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Crea una instalacion de Tarvion: CARPETA/programa y CARPETA/datos."));
    p.addHelpOption();
    p.addPositionalArgument(QStringLiteral("carpeta"), QStringLiteral("Carpeta de la instalacion."));
    p.addOption({QStringLiteral("pin"), QStringLiteral("Clave numerica del administrador."), QStringLiteral("pin")});
    p.addOption({QStringLiteral("demo"), QStringLiteral("Agrega el restaurante de demostracion.")});
    p.process(app);
    const QStringList args = p.positionalArguments();
    const QString pin = p.value(QStringLiteral("pin"));
    if (args.size() != 1 || pin.isEmpty() || !std::all_of(pin.begin(), pin.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
        std::fprintf(stderr, "Uso: tarvion-instala CARPETA --pin PIN [--demo]  (el PIN es numerico)\n");
        return 2;
    }
    try {
        const Instalacion i = CreaInstalacion(args[0], pin, p.isSet(QStringLiteral("demo")));
        std::printf("Carpeta del programa: %s\nCarpeta de datos:     %s\n", qPrintable(i.carpetaPrograma),
                    qPrintable(i.carpetaDatos));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
