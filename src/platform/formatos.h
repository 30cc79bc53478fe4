// The regional formats the program reads and writes numbers, dates and times
// with. They stand for the workstation's locale; the defaults are Chile's.
#pragma once

#include <QChar>
#include <QString>

struct FormatoRegional {
    QChar SeparadorDecimal = QLatin1Char(',');
    QChar SeparadorMiles = QLatin1Char('.');
    QChar SeparadorFecha = QLatin1Char('/');
    QChar SeparadorHora = QLatin1Char(':');
    QString FormatoFechaCorta = QStringLiteral("dd/MM/yyyy");  // Qt date format
    QString FormatoHoraLarga = QStringLiteral("HH:mm:ss");     // Qt time format
};

// The formats in force for this run. Tests may change and restore them.
FormatoRegional& Formato();
