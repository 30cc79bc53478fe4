/*
 * Loads Qt's base translations for Chilean Spanish and installs them on the running application,
 * remembering success so that later calls return at once.
 */
#include "platform/idioma.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool CargaTraduccionesQt()
{
    // One translator for the program's life; loading again changes nothing.
    static QTranslator* traductor = nullptr;
    if (traductor)
        return true;
    auto* t = new QTranslator(QCoreApplication::instance());
    if (!t->load(QLocale(QLocale::Spanish, QLocale::Chile), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(t)) {
        delete t;
        return false;
    }
    // Kept only on success, so a call after a failure tries again.
    traductor = t;
    return true;
}
