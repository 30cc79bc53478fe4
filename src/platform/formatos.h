// The regional formats the program reads and writes numbers, dates and times
// with. They stand for the workstation's locale; the defaults are Chile's.
#pragma once

#include <QChar>
#include <QDate>
#include <QString>
#include <QTime>
#include <optional>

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

// The one reader and writer of dates and times for the whole program: table
// fields and the text routines both use them, so what one writes the other
// reads. A "/" in the short date format stands for the date separator, a ":"
// in the time format for the time one.
//
// A short date: day, month and year in the order of the short format, split by
// the date separator; without year, this year; a year of one or two digits
// falls in the hundred years that start fifty years back. Empty when the text
// is not such a date.
std::optional<QDate> InterpretaFechaCorta(const QString& texto);
// Day, month and year texts of digits (the year windowed as above) to a date.
std::optional<QDate> FechaDePartes(const QString& dia, const QString& mes, const QString& anio);
QString FormateaFechaCorta(const QDate& fecha);
// A time: hours, minutes and optional seconds split by the time separator or
// ":" ("9:05", "09:05:00").
std::optional<QTime> InterpretaHora(const QString& texto);
QString FormateaHoraLarga(const QTime& hora);
