/*
 * Converts between text and numbers, dates, times, words and colours, and holds the small string
 * helpers used around them. Number routines read and write with the separators of Formato(); plain
 * digit strings take a short path and the rest goes through FormateaNumero. Typed dates pass
 * through ValidaFecha, which corrects the day and writes the short form that LeeFechaCorta reads.
 * Unreadable dates and colours raise EConvertError, while the general number readers ignore stray
 * characters. Positions returned by the search functions count from 1, with 0 for not found.
 */
#include "core/texto.h"

#include "platform/formatos.h"
#include "platform/mensajes.h"

#include <QStringList>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

// The base class holds the message as UTF-8 bytes; mensaje_ keeps the original QString beside it.
EConvertError::EConvertError(const QString& mensaje)
    : std::runtime_error(mensaje.toStdString()), mensaje_(mensaje)
{
}

namespace {

// Accepts ASCII digits alone. QChar::isDigit would also let through digits of other scripts, which
// the arithmetic on u'0' in this file cannot handle.
bool EsDigito(QChar c) { return c >= u'0' && c <= u'9'; }

// The characters 0 to 9 of the text; empty when there is none.
QString SoloDigitos(const QString& texto)
{
    QString r;
    for (QChar c : texto)
        if (EsDigito(c))
            r += c;
    return r;
}

// True for an empty text too. FormateaNumero and VaciaSiCero rely on this to treat a missing
// number as zero.
bool SonCeros(const QString& digitos)
{
    return std::all_of(digitos.begin(), digitos.end(), [](QChar c) { return c == u'0'; });
}

// "007" gives "7"; "000" and an empty text both give "0", so the result has at least one digit.
QString SinCerosIzquierda(const QString& digitos)
{
    qsizetype i = 0;
    while (i < digitos.size() && digitos[i] == u'0')
        ++i;
    return i == digitos.size() ? QStringLiteral("0") : digitos.mid(i);
}

// The whole text must be a number apart from blanks around it: " 12 " gives 12, while "12a" or an
// empty text throws.
int LeeEntero(const QString& texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' no es un numero entero valido").arg(texto));
    return n;
}

// Builds the exception without throwing it; callers write the throw themselves.
EConvertError NoEsFecha(const QString& texto)
{
    return EConvertError(QStringLiteral("'%1' no es una fecha valida").arg(texto));
}

// Day, month and year texts of digits to a date; EConvertError when they form none.
QDate ArmaFecha(const QString& dia, const QString& mes, const QString& anio, const QString& original)
{
    const std::optional<QDate> fecha = FechaDePartes(dia, mes, anio);
    if (!fecha)
        throw NoEsFecha(original);
    return *fecha;
}

}  // namespace

QDate LeeFechaCorta(const QString& texto)
{
    const std::optional<QDate> fecha = InterpretaFechaCorta(texto);
    if (!fecha)
        throw NoEsFecha(texto);
    return *fecha;
}

QString EscribeFechaCorta(const QDate& fecha) { return FormateaFechaCorta(fecha); }

QString EscribeHoraLarga(const QTime& hora) { return FormateaHoraLarga(hora); }

// Cuts extra decimals, it does not round. With "," as decimal separator, "-0012,567" and 2
// decimals gives "-12,56", and with 0 decimals "-12". Characters that are not digits, such as
// thousands separators, drop out of the integer part.
QString FormateaNumero(const QString& texto, int decimales)
{
    const QChar separador = Formato().SeparadorDecimal;
    const bool negativo = texto.trimmed().startsWith(u'-');
    const qsizetype p = texto.indexOf(separador);
    QString fraccion = p < 0 ? QString() : texto.mid(p + 1);
    // Padding before the cut fills short fractions: "5" with 2 decimals becomes "50". Ten zeros
    // are added, which covers a missing fraction up to ten decimals.
    if (decimales >= 1)
        fraccion = (fraccion + QString(10, u'0')).left(decimales);
    // Leading zeros are dropped as text, so long integer parts keep every digit.
    const QString entero = SinCerosIzquierda(SoloDigitos(p < 0 ? texto : texto.left(p)));
    fraccion = SoloDigitos(fraccion);

    QString r = entero;
    // A fraction of zeros is written with four of them at most, whatever decimales asks, while any
    // other fraction keeps its digits.
    if (decimales >= 1) {
        r += separador;
        r += SonCeros(fraccion) ? QString(std::min(decimales, 4), u'0') : fraccion;
    }
    return negativo ? u'-' + r : r;
}

namespace texto_numeros_detail {

// Most stored amounts are plain digits ("12900"): their value without the
// general reading's copies (a double holds 15 digits exactly).
std::optional<qint64> DigitosSimples(const QString& texto, int maximo)
{
    // No result means that the caller must use the general reading: empty text, a sign, a
    // separator or too many digits. At the largest limit used here, 18 digits, the value stays
    // below the 64-bit maximum, so the multiplication cannot overflow.
    const qsizetype n = texto.size();
    if (n == 0 || n > maximo || EsDigito(Formato().SeparadorDecimal))
        return std::nullopt;
    qint64 v = 0;
    for (QChar c : texto) {
        if (!EsDigito(c))
            return std::nullopt;
        v = v * 10 + (c.unicode() - u'0');
    }
    return v;
}

}  // namespace texto_numeros_detail

double NumeroTexto(const QString& texto, int decimales)
{
    if (const std::optional<qint64> v = texto_numeros_detail::DigitosSimples(texto, 15))
        return double(*v);
    return FormateaNumero(texto, decimales).replace(Formato().SeparadorDecimal, u'.').toDouble();
}

// A fraction is cut off, so "12,9" gives 12 with "," as decimal separator. Text without digits
// gives 0, and so does a number beyond 64 bits, since toLongLong returns 0 when it fails.
qint64 EnteroTexto(const QString& texto)
{
    if (const std::optional<qint64> v = texto_numeros_detail::DigitosSimples(texto, 18))
        return *v;
    return FormateaNumero(texto, 0).toLongLong();
}

QString TextoNumero(double valor)
{
    // Negative zero compares equal to 0, so this assignment replaces it with the positive one.
    if (valor == 0)
        valor = 0;   // never "-0"
    // A whole amount under 15 digits is written as its digits either way.
    if (std::abs(valor) < 1e15 && valor == std::trunc(valor))
        return QString::number(qint64(valor));
    // Fifteen digits hide binary noise: 0.1 + 0.2 is written as 0.3. Very large or very small
    // values come out with an exponent and are rewritten without decimals, so 0.00001 becomes "0".
    QString t = QString::number(valor, 'g', 15);
    if (t.contains(u'e'))
        t = QString::number(valor, 'f', 0);
    return t.replace(u'.', Formato().SeparadorDecimal);
}

// The result has at least one digit, so a caller can convert it without testing for empty.
// Separated groups run together: "1-2" gives "12".
QString ExtraeDigitos(const QString& texto)
{
    const QString d = SoloDigitos(texto);
    return d.isEmpty() ? QStringLiteral("0") : d;
}

// A text without digits also counts as zero and comes back empty. Otherwise the text is returned
// untouched, with its separators and sign.
QString VaciaSiCero(const QString& texto)
{
    // Any digit other than 0 makes the number other than 0, however long it is.
    return SonCeros(SoloDigitos(texto)) ? QString() : texto;
}

// Keeps ASCII 32 to 126, so accented letters vanish rather than being replaced: "Año" gives "Ao".
QString ExtraeImprimibles(const QString& texto)
{
    QString r;
    for (QChar c : texto)
        if (c.unicode() >= 32 && c.unicode() <= 126)
            r += c;
    return r;
}

// Line breaks and tabs become blanks so that words do not run together. An escape character is
// dropped along with the one after it, as a two-character printer command would need. Accented
// letters stay, but codes 0x7F to 0x9F are removed.
QString QuitaControles(const QString& texto)
{
    QString r;
    r.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t u = texto[i].unicode();
        if (u == u'\r' || u == u'\n' || u == u'\t') {
            r += u' ';
            // CR LF counts as one break and gives a single blank.
            if (u == u'\r' && i + 1 < texto.size() && texto[i + 1] == u'\n')
                ++i;
        } else if (u == 0x1B)
            ++i;
        else if (u >= 0x20 && (u < 0x7F || u > 0x9F))
            r += texto[i];
    }
    return r;
}

// Inserts one separator, before the last three characters, without checking that they are digits.
// FormateaMiles is the one that groups the whole number.
QString AgregaSepMiles(const QString& texto)
{
    QString t = texto.trimmed();
    if (t.size() > 3)
        t.insert(t.size() - 3, Formato().SeparadorMiles);
    return t;
}

// With "." for thousands and "," for decimals, "-1234567,5" gives "-1.234.567,5". The sign is
// taken off first so that it is not counted as a digit; whatever stands before it is dropped.
QString FormateaMiles(const QString& texto)
{
    const FormatoRegional& f = Formato();
    QString t = texto;
    const qsizetype menos = t.indexOf(u'-');
    if (menos >= 0)
        t = t.mid(menos + 1);
    const qsizetype p = t.indexOf(f.SeparadorDecimal);
    QString r = p < 0 ? t : t.left(p);
    // Going from right to left keeps the positions still to be visited valid after each insertion:
    // for seven digits, 4 and then 1. Stopping above 0 avoids a separator in front of "123".
    for (qsizetype i = r.size() - 3; i > 0; i -= 3)
        r.insert(i, f.SeparadorMiles);
    const QString fraccion = p < 0 ? QString() : t.mid(p + 1);
    if (!fraccion.isEmpty())
        r += f.SeparadorDecimal + fraccion;
    return menos >= 0 ? u'-' + r : r;
}

// The first occurrence of "b" in "abc" gives 2. An empty search text counts as found at the start.
int BuscaTexto(const QString& buscado, const QString& texto)
{
    if (buscado.isEmpty())
        return 1;
    return int(texto.indexOf(buscado)) + 1;
}

int BuscaUltimo(QChar caracter, const QString& texto)
{
    return int(texto.lastIndexOf(caracter)) + 1;
}

// The name table is indexed by the month number itself; other numbers give an empty text instead
// of reading outside it.
QString ObtieneNombreMes(int mes)
{
    return mes >= 1 && mes <= 12 ? QString::fromLatin1(NombresMes[mes]) : QString();
}

// A blank fecha means hoy. Text that is not a short date raises EConvertError, as no correction by
// ValidaFecha takes place here.
QString ObtieneNombreDia(const QString& fecha, const QDate& hoy)
{
    const QDate f = fecha.trimmed().isEmpty() ? hoy : LeeFechaCorta(fecha);
    // Qt counts Monday as 1 and Sunday as 7; the list starts on Sunday.
    return QString::fromLatin1(NombresDia[f.dayOfWeek() % 7 + 1]);
}

// Blank text gives 1 January 2000, not an error. Without separators "31022024" is cut as 31, 02
// and 2024, and the day is then lowered to 29, the last of that month.
QString ValidaFecha(const QString& texto)
{
    if (texto.trimmed().isEmpty())
        return EscribeFechaCorta(QDate(2000, 1, 1));
    const QChar separador = Formato().SeparadorFecha;
    QString dia, mes, anio;
    if (!texto.contains(separador)) {
        const QString d = SoloDigitos(texto);
        // Two digits each for day and month must leave at least two for the year, hence six as the
        // minimum.
        if (d.size() <= 5)
            throw NoEsFecha(texto);
        dia = d.left(2);
        mes = d.mid(2, 2);
        anio = d.mid(4);
    } else {
        // ExtraeToken eats the text it reads, so it works on a copy and the original remains for
        // error messages. A missing part becomes "0" through ExtraeDigitos.
        QString resto = texto;
        dia = ExtraeDigitos(ExtraeToken(resto, separador));
        mes = ExtraeDigitos(ExtraeToken(resto, separador));
        anio = ExtraeDigitos(ExtraeToken(resto, separador));
    }
    // Month and year are checked with day 1, which exists in every month, so a day that is too
    // high can be corrected rather than rejected.
    const QDate primero = ArmaFecha(QStringLiteral("1"), mes, anio, texto);
    const int d = dia.toInt();
    if (d < 1)
        throw NoEsFecha(texto);
    // For 31 February 2024 the smaller of 31 and 29 is 29, and 28 days after the 1st is the 29th.
    return EscribeFechaCorta(primero.addDays(std::min(d, primero.daysInMonth()) - 1));
}

// Reads the first two digits as the hour and the next two as minutes. Blank text takes the current
// time, and an hour of 0 is replaced by the current hour. Values out of range become "00": "1475"
// gives 14 and 00.
QString ValidaHora(const QString& texto, const QTime& ahora)
{
    const QString digitos = ExtraeDigitos(texto.trimmed().isEmpty() ? ahora.toString(u"HHmm") : texto);
    QString hora = RellenaCeros(digitos.left(2), 2);
    if (hora.toInt() == 0)
        hora = RellenaCeros(QString::number(ahora.hour()), 2);
    QString minutos = RellenaCeros(digitos.mid(2, 2), 2);
    if (hora.toInt() > 23)
        hora = QStringLiteral("00");
    if (minutos.toInt() > 59)
        minutos = QStringLiteral("00");
    return hora + Formato().SeparadorHora + minutos;
}

// Unreadable text gives a null date in place of an exception. Blank text does not: ValidaFecha
// turns it into 1 January 2000.
QDate FechaDeTexto(const QString& texto)
{
    try {
        return LeeFechaCorta(ValidaFecha(texto));
    } catch (const EConvertError&) {
        return {};
    }
}

// For "2024" and "2" the result is "29". The year is tested apart because QDate also accepts
// negative years.
QString CuentaDiasMes(const QString& anio, const QString& mes)
{
    const int a = LeeEntero(anio);
    const int m = LeeEntero(mes);
    const QDate fecha(a, m, 1);
    if (a < 1 || !fecha.isValid())
        throw EConvertError(QStringLiteral("'%1/%2' no es un mes valido").arg(mes, anio));
    return QString::number(fecha.daysInMonth());
}

// unidad 0 adds days, 1 weeks, 2 months and 3 years; any other value returns the date unchanged. A
// negative n goes back in time.
QString SumaPeriodo(int n, int unidad, const QDate& fecha)
{
    int anio = fecha.year();
    int mes = fecha.month();
    switch (unidad) {
    case 0: return EscribeFechaCorta(fecha.addDays(n));
    case 1: return EscribeFechaCorta(fecha.addDays(7LL * n));
    case 2: {
        // Months are counted from year 0 so that division carries over years. January 2024 less
        // one month is 24287, which gives year 2023 and remainder 11, that is, December.
        const int meses = anio * 12 + mes - 1 + n;
        anio = meses / 12;
        mes = meses % 12 + 1;
        break;
    }
    case 3: anio += n; break;
    default: return EscribeFechaCorta(fecha);
    }
    // The day is lowered to fit the new month, since QDate would otherwise be invalid: 31 January
    // 2024 plus one month is 29 February, and 29 February 2024 plus one year is 28 February 2025.
    int dia = fecha.day();
    if (dia > 28 && mes == 2)
        dia = QDate::isLeapYear(anio) ? 29 : 28;
    else if (dia == 31 && (mes == 4 || mes == 6 || mes == 9 || mes == 11))
        dia = 30;
    return EscribeFechaCorta(QDate(anio, mes, dia));
}

// An end before the start is taken as the next day: 23:50 to 00:10 is -85200 seconds, plus 86400
// makes 1200, or 20 minutes. Incomplete minutes are dropped, and an invalid time gives 0.
int MinutosTranscurridos(const QTime& inicio, const QTime& fin)
{
    if (!inicio.isValid() || !fin.isValid())
        return 0;
    int segundos = inicio.secsTo(fin);
    if (segundos < 0)
        segundos += 24 * 60 * 60;
    return segundos / 60;
}

int MinutosTranscurridos(const QDate& fechaInicio, const QTime& horaInicio, const QDate& fechaFin,
                         const QTime& horaFin)
{
    // Without both dates, the times alone decide, and an invalid time then gives 0. The same
    // fallback serves when the end lies before the start.
    if (!fechaInicio.isValid() || !fechaFin.isValid() || !horaInicio.isValid() || !horaFin.isValid())
        return MinutosTranscurridos(horaInicio, horaFin);
    // The time difference may be negative while the total is not: 23:00 to 01:00 two days later is
    // 172800 - 79200 = 93600 seconds, or 1560 minutes.
    const qint64 segundos = fechaInicio.daysTo(fechaFin) * 24 * 60 * 60 + horaInicio.secsTo(horaFin);
    return segundos < 0 ? MinutosTranscurridos(horaInicio, horaFin) : int(segundos / 60);
}

// Shortens the caller's text: "a: b :c" returns "a" and leaves " b :c". When no separator remains,
// the rest is returned and the text emptied, which lets loops run until nothing is left. An empty
// separador means ":".
QString ExtraeToken(QString& texto, const QString& separador)
{
    const QString sep = separador.isEmpty() ? QStringLiteral(":") : separador;
    const qsizetype p = texto.indexOf(sep);
    if (p < 0) {
        const QString token = texto.trimmed();
        texto.clear();
        return token;
    }
    const QString token = texto.left(p).trimmed();
    texto.remove(0, p + sep.size());
    return token;
}

// Acts on the first occurrence alone: "M" replaces it, so "abcabc" with "b" to "X" gives "aXcabc",
// and "B" cuts the text from there on. Other modes return the text as it was.
QString ReemplazaTexto(const QString& texto, const QString& buscado, const QString& reemplazo,
                       const QString& modo)
{
    const qsizetype p = buscado.isEmpty() ? -1 : texto.indexOf(buscado);
    if (p < 0)
        return texto;
    if (modo == u"M")
        return texto.left(p) + reemplazo + texto.mid(p + buscado.size());
    if (modo == u"B")
        return texto.left(p);
    return texto;
}

// Modulo 11 check digit. For "12345678" the weighted sum is 138, the remainder 6 and the digit 5.
// Bodies longer than eight characters keep their last eight.
QString CalculaDigitoRut(const QString& cuerpo)
{
    const QString digitos = (QString(7, u'0') + cuerpo).right(8);
    // Weights 2, 3, 4, 5, 6, 7, 2, 3 from the right.
    static constexpr int pesos[8] = {3, 2, 7, 6, 5, 4, 3, 2};
    // An empty body leaves seven zeros, so the weights are aligned from the right. A character
    // that is not a digit adds nothing but still uses up its weight.
    const qsizetype inicio = 8 - digitos.size();
    int suma = 0;
    for (qsizetype i = 0; i < digitos.size(); ++i)
        if (EsDigito(digitos[i]))
            suma += (digitos[i].unicode() - u'0') * pesos[inicio + i];
    // Subtracting from 11 would give 11 for remainder 0 and 10 for remainder 1, which do not fit
    // in one character; these become "0" and "K".
    const int resto = suma % 11;
    if (resto == 0)
        return QStringLiteral("0");
    if (resto == 1)
        return QStringLiteral("K");
    return QString::number(11 - resto);
}

// Fixes the width in both directions: "7" to 4 gives "0007", and "12345" to 4 loses its first
// digit and gives "2345". Leading blanks are dropped first so that they do not end up among the
// zeros.
QString RellenaCeros(const QString& texto, int ancho)
{
    if (ancho <= 0)
        return {};
    qsizetype i = 0;
    while (i < texto.size() && texto[i].isSpace())
        ++i;
    return (QString(ancho, u'0') + texto.mid(i)).right(ancho);
}

// "D" pushes the text to the right, any other mode to the left. Text longer than ancho is not cut.
QString AlineaTexto(const QString& texto, const QString& modo, int ancho)
{
    const QString t = texto.trimmed();
    return modo == u"D" ? t.rightJustified(ancho) : t.leftJustified(ancho);
}

QString GeneraEspacios(int cantidad)
{
    return cantidad > 0 ? QString(cantidad, u' ') : QString();
}

// Backspace characters (code 8) and outer blanks go first, so the character removed is the last
// visible one. An empty text stays empty.
QString BorraUltimoCaracter(const QString& texto, const QString&)
{
    QString t = QString(texto).remove(QChar(8)).trimmed();
    t.chop(1);
    return t;
}

// The guard is needed because QString::right returns the whole text for a negative count.
QString ExtraeDerecha(const QString& texto, int n)
{
    return n > 0 ? texto.right(n) : QString();
}

double DivideSeguro(double dividendo, double divisor)
{
    return divisor == 0 ? 0 : dividendo / divisor;
}

qint64 DivideEntero(qint64 a, qint64 b)
{
    return b == 0 ? 0 : a / b;
}

// The remainder takes the sign of the dividend: -7 and 2 give -1. A divisor of 0 gives 0 instead
// of stopping the program.
qint64 CalculaResto(qint64 a, qint64 b)
{
    return b == 0 ? 0 : a % b;
}

// Three decimals, with halves going away from zero: 1.2346 becomes 1.235.
double RedondeaCantidad(double valor) { return std::round(valor * 1000) / 1000; }

// Negative values are rounded as their mirror image, so -2.5 gives -3 just as 2.5 gives 3.
double RedondeaEntero(double valor)
{
    if (valor < 0)
        return -RedondeaEntero(-valor);
    if (valor < 1e15 && valor == std::trunc(valor))
        return valor;   // whole already: written and read back as itself
    // Rounded as the number is written (15 significant digits), so a value
    // such as 2.4999999999999996, written 2.5, goes up.
    const QString texto = QString::number(valor, 'g', 15);
    // An exponent appears for values below 0.0001, which round to 0, and for those from 1e15 up,
    // where no decimal digits were written to inspect.
    if (texto.contains(u'e'))
        return valor < 1 ? 0 : std::round(valor);
    const qsizetype punto = texto.indexOf(u'.');
    if (punto < 0)
        return texto.toDouble();
    const double entero = texto.left(punto).toDouble();
    // The first written decimal decides by itself: 2.49 has a 4 there and stays at 2.
    return texto[punto + 1] >= u'5' ? entero + 1 : entero;
}

namespace {

// Expects 0 to 99 and adds nothing for 0. Each range has its own form: 16 to 19 and 21 to 29 are
// one word made from a prefix and the unit, and from 31 on the unit follows " Y ".
void AgregaDosCifras(QString& t, int d)
{
    const auto unidad = [](int u) { return QLatin1String(PalabrasUnidades[u]); };
    if (d == 0)
        return;
    if (d == 10)
        t += QLatin1String(PalabrasDecenas[1]);
    else if (d < 10)
        t += unidad(d);
    else if (d <= 15)
        t += QLatin1String(PalabrasOnceQuince[d - 10]);
    else if (d < 20)
        t += QLatin1String("DIECI") + unidad(d - 10);
    else if (d == 20)
        t += QLatin1String(PalabrasDecenas[2]);
    else if (d < 30)
        t += QLatin1String("VEINTI") + unidad(d - 20);
    else {
        t += QLatin1String(PalabrasDecenas[d / 10]);
        if (d % 10 != 0)
            t += QLatin1String(" Y ") + unidad(d % 10);
    }
}

// 1 to 999. A hundreds word keeps its blank even when nothing follows it.
void AgregaGrupo(QString& t, int g)
{
    // Exactly 100 has its own word; 101 to 199 start with "CIENTO " instead.
    if (g == 100) {
        t += QLatin1String(PalabrasCentenas[1]);
        return;
    }
    if (g / 100 == 1)
        t += QLatin1String("CIENTO ");
    else if (g >= 200)
        t += QLatin1String(PalabrasCentenas[g / 100]) + u' ';
    AgregaDosCifras(t, g % 100);
}

// 1 to 999 999; a thousand alone is "MIL", never "UN MIL".
void AgregaBajoMillon(QString& t, int n)
{
    // For 21500 the group 21 is written first, then " MIL ", then the group 500. Zero thousands or
    // zero remainder add no words.
    const int miles = n / 1000;
    if (miles == 1) {
        t += QLatin1String("MIL ");
    } else if (miles > 1) {
        AgregaGrupo(t, miles);
        t += QLatin1String(" MIL ");
    }
    if (n % 1000 != 0)
        AgregaGrupo(t, n % 1000);
}

}  // namespace

// Zero and negative amounts are written as "CERO". The upper limit keeps the count of millions at
// 999 999 or less, the most that AgregaBajoMillon can express.
QString ConvierteMontoPalabras(qint64 monto)
{
    const QLatin1String pesos(" PESOS/100");
    if (monto <= 0)
        return QLatin1String("CERO") + pesos;
    if (monto > 999'999'999'999LL)
        throw EConvertError(QStringLiteral("'%1' es un monto demasiado grande para escribirlo en palabras").arg(monto));
    QString t;
    const int millones = int(monto / 1'000'000);
    if (millones == 1) {
        t += QLatin1String("UN MILLON ");
    } else if (millones > 1) {
        AgregaBajoMillon(t, millones);
        // For 2000 millions the text already ends in "MIL " with its blank, so "MILLONES " is
        // added without another.
        t += t.endsWith(QLatin1String("MIL ")) ? QLatin1String("MILLONES ") : QLatin1String(" MILLONES ");
    }
    if (monto % 1'000'000 != 0)
        AgregaBajoMillon(t, int(monto % 1'000'000));
    return t + pesos;
}

bool VerificaImpresora(int)
{
    return true;
}

QString TextoAvisaImpresoraFacturas()
{
    return QStringList{QStringLiteral("** ATENCION **"),
                       QStringLiteral("Este documento sera emitido en la misma impresora utilizada"),
                       QStringLiteral("para la emision de facturas. Verifique que no existan facturas en ella."),
                       QString(), QStringLiteral("Asegurese de que la impresora esta encendida y en linea.")}
        .join(u'\n');
}

void AvisaImpresoraFacturas()
{
    Mensajes::Aviso(TextoAvisaImpresoraFacturas());
}

// Names are tried before numbers. Values hold red in the lowest byte and blue in the third: "Rojo"
// is 0x0000FF and "Azul" 0xFF0000. Blank text counts as "0", which is black.
int ConvierteColor(const QString& nombre)
{
    const QString n = nombre.trimmed().isEmpty() ? QStringLiteral("0") : nombre.trimmed();
    static const struct {
        const char* nombre;
        int valor;
    } colores[] = {
        {"Marron", 0x000080},  {"Oliva", 0x008080}, {"Amarillo", 0x00FFFF}, {"Rojo", 0x0000FF},
        {"Azul", 0xFF0000},    {"Negro", 0x000000}, {"Blanco", 0xFFFFFF},   {"Agua", 0xFFFF00},
        {"Lila", 0xFF00FF},    {"Lima", 0x00FF00},  {"Marino", 0x800000},   {"Verde", 0x008000},
        {"Salmon", 0x4080FF},
        // The standard colour names, any case.
        {"clBlack", 0x000000}, {"clMaroon", 0x000080}, {"clGreen", 0x008000},  {"clOlive", 0x008080},
        {"clNavy", 0x800000},  {"clPurple", 0x800080}, {"clTeal", 0x808000},   {"clGray", 0x808080},
        {"clSilver", 0xC0C0C0}, {"clRed", 0x0000FF},   {"clLime", 0x00FF00},   {"clYellow", 0x00FFFF},
        {"clBlue", 0xFF0000},  {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},  {"clWhite", 0xFFFFFF},
    };
    for (const auto& c : colores) {
        const QLatin1String cn(c.nombre);
        const bool estandar = cn.startsWith(QLatin1String("cl"));
        // The "cl" names match in any case, the Spanish ones only as spelled: "CLRED" is found,
        // "rojo" is not and ends in the exception.
        if (n.compare(cn, estandar ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0)
            return c.valor;
    }
    // A number: decimal, or hexadecimal after "$" or "0x" (32 bits).
    bool ok = false;
    int valor = 0;
    if (n.startsWith(u'$') || n.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        const QString hex = n.mid(n.startsWith(u'$') ? 1 : 2);
        // The digits are checked one by one, after the prefix is removed, so that signs or blanks
        // are refused. The test below 128 comes first because isxdigit is defined only for
        // unsigned char values and EOF.
        ok = !hex.isEmpty() && hex.size() <= 8 && std::all_of(hex.begin(), hex.end(), [](QChar c) {
                 return c.unicode() < 128 && std::isxdigit(c.unicode());
             });
        // Read as unsigned so that all eight digits fit: "$FF0000" gives 16711680, and values from
        // "$80000000" up become negative.
        valor = int(hex.toUInt(nullptr, 16));
    } else {
        valor = n.toInt(&ok);
    }
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' no es un color valido").arg(nombre));
    return valor;
}
