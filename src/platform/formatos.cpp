/*
 * Turns typed dates and times into QDate and QTime values and back, following the shared
 * FormatoRegional that Formato returns. Both readers split the text with PartesNumericas; dates
 * then go through FechaDePartes, which windows short years and checks the calendar. Text that does
 * not fit gives an empty optional.
 */
#include "platform/formatos.h"

#include <QStringList>

FormatoRegional& Formato()
{
    static FormatoRegional formato;
    return formato;
}

namespace formatos_detail {

// Parts of digits only, none empty; empty list when a part is not.
QStringList PartesNumericas(const QString& texto, QChar separador, QChar otro)
{
    QString t = texto.trimmed();
    if (otro != separador)
        t.replace(otro, separador);
    QStringList partes = t.split(separador);
    for (QString& p : partes) {
        p = p.trimmed();
        // At most nine digits, so the toInt calls on these parts cannot overflow an int.
        if (p.isEmpty() || p.size() > 9)
            return {};
        for (QChar c : p)
            if (c < u'0' || c > u'9')
                return {};
    }
    return partes;
}

// A year typed with one or two digits falls in the hundred years that start
// fifty years back.
int AnioCompleto(int anio, qsizetype digitos)
{
    if (digitos > 2)
        return anio;
    // In 2025 the base is 1975: 80 becomes 1980, while 30 becomes 1930, falls below the base and
    // moves to 2030.
    const int base = QDate::currentDate().year() - 50;
    anio += base / 100 * 100;
    return anio < base ? anio + 100 : anio;
}

}  // namespace formatos_detail

std::optional<QDate> FechaDePartes(const QString& dia, const QString& mes, const QString& anio)
{
    bool okD = false, okM = false, okA = false;
    const int d = dia.toInt(&okD);
    const int m = mes.toInt(&okM);
    const int a = anio.toInt(&okA);
    if (!okD || !okM || !okA)
        return std::nullopt;
    // The length of the text decides the windowing, not its value: "24" is a recent year, "0024"
    // stays the year 24.
    const QDate fecha(formatos_detail::AnioCompleto(a, anio.size()), m, d);
    if (!fecha.isValid() || fecha.year() < 1 || fecha.year() > 9999)
        return std::nullopt;
    return fecha;
}

std::optional<QDate> InterpretaFechaCorta(const QString& texto)
{
    const FormatoRegional& f = Formato();
    const QStringList partes = formatos_detail::PartesNumericas(texto, f.SeparadorFecha, f.SeparadorFecha);
    if (partes.size() < 2 || partes.size() > 3)
        return std::nullopt;
    const qsizetype posD = f.FormatoFechaCorta.indexOf(u'd');
    const qsizetype posM = f.FormatoFechaCorta.indexOf(u'M');
    const qsizetype posA = partes.size() == 3 ? f.FormatoFechaCorta.indexOf(u'y') : -1;
    const auto orden = [&](qsizetype pos) {
        // A field's index is the number of fields placed before it in the format. With
        // "dd/MM/yyyy" day, month and year get 0, 1 and 2; with "yyyy/MM/dd" and only two parts
        // the year is not counted, so month is 0 and day 1.
        return int((posD < pos) + (posM < pos) + (posA >= 0 && posA < pos));
    };
    const QString anio = partes.size() == 3 ? partes[orden(posA)] : QString::number(QDate::currentDate().year());
    return FechaDePartes(partes[orden(posD)], partes[orden(posM)], anio);
}

QString FormateaFechaCorta(const QDate& fecha)
{
    return fecha.toString(QString(Formato().FormatoFechaCorta).replace(u'/', Formato().SeparadorFecha));
}

std::optional<QTime> InterpretaHora(const QString& texto)
{
    const QStringList partes =
        formatos_detail::PartesNumericas(texto, Formato().SeparadorHora, QLatin1Char(':'));
    if (partes.size() < 2 || partes.size() > 3)
        return std::nullopt;
    const QTime h(partes[0].toInt(), partes[1].toInt(), partes.size() == 3 ? partes[2].toInt() : 0);
    if (!h.isValid())
        return std::nullopt;
    return h;
}

QString FormateaHoraLarga(const QTime& hora)
{
    return hora.toString(QString(Formato().FormatoHoraLarga).replace(u':', Formato().SeparadorHora));
}
