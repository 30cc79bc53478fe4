/*
 * Pins down the text routines: numbers, dates, times, tokens, padding, check digits, amounts in
 * words and colours. Most tests walk a table of inputs and expected results, streaming the input
 * into the failure message so the bad row can be found. Many results depend on the regional
 * formats in the global Formato(), by default a decimal comma, a thousands dot and day/month/year.
 * A test that changes them first creates a FormatoTemporal, which restores them when it goes out
 * of scope. One test uses a real table, to hold its date and time fields to the same rules as the
 * text routines.
 */
#include "core/montos.h"
#include "core/texto.h"

#include "platform/formatos.h"
#include "platform/mensajes.h"
#include "platform/table.h"
#include "support/entorno.h"

#include <gtest/gtest.h>

namespace {

// Day first, as in the expected texts; QDate itself takes year, month, day.
QDate F(int d, int m, int a) { return QDate(a, m, d); }

// Gives the test its own regional formats and puts the defaults back.
class FormatoTemporal {
public:
    FormatoTemporal() : guardado_(Formato()) {}
    // Runs on an early return or an exception too, so a failed test does not leave its separators
    // to the next one. The saved copy is held by value and is not touched by changes to Formato().
    ~FormatoTemporal() { Formato() = guardado_; }

private:
    FormatoRegional guardado_;
};

TEST(TextoNumeros, FormateaNumeroCutsTheFractionAndPadsZeros)
{
    // "1.234,567" with 2 decimals loses its thousands dot and keeps the first two decimals:
    // 1234,56. In "1,x5" the cut to two characters leaves "x5", and dropping the letter afterwards
    // leaves the single 5. Text without digits reads as zero.
    const struct {
        const char* texto;
        int decimales;
        const char* esperado;
    } casos[] = {
        {"1.234,567", 2, "1234,56"},
        {"12", 2, "12,00"},
        {"abc", 2, "0,00"},
        {"-7,5", 0, "-7"},
        {"5", 6, "5,0000"},           // zeros never more than four
        {"2,0000001", 6, "2,0000"},   // the fraction is cut before it is seen as zero
        {"2,000001", 6, "2,000001"},
        {"3,459", 1, "3,4"},          // cut, not rounded
        {"0,5", 2, "0,50"},
        {"1,x5", 2, "1,5"},           // not padded again once the non-digits are gone
        {"  -0012,3", 2, "-12,30"},
        {"12345678901234567890", 0, "12345678901234567890"},  // every digit kept
    };
    for (const auto& c : casos)
        EXPECT_EQ(FormateaNumero(QString::fromUtf8(c.texto), c.decimales), QString::fromUtf8(c.esperado))
            << c.texto << " " << c.decimales;
}

TEST(TextoNumeros, DigitsAndPrintableCharacters)
{
    EXPECT_EQ(ExtraeDigitos(u"12.345.678-9"_qs), u"123456789"_qs);
    // Without digits the result is "0", not an empty text.
    EXPECT_EQ(ExtraeDigitos(u"sin numeros"_qs), u"0"_qs);
    EXPECT_EQ(ExtraeDigitos(u"١٢3"_qs), u"3"_qs);  // only 0 to 9
    // The tab, the escape character and the ñ go, while "~", the last printable ASCII character,
    // stays.
    EXPECT_EQ(ExtraeImprimibles(u"a\tb\x1b~\u00f1c"_qs), u"ab~c"_qs);

    // Other than zero, the text comes back as typed, leading zeros included. Zero and text that is
    // no number both become empty.
    const struct {
        const char* texto;
        const char* esperado;
    } vacia[] = {
        {"00120", "00120"},
        {"0,00", ""},
        {"abc", ""},
        {"", ""},
        {"99999999999999", "99999999999999"},  // beyond 32 bits
    };
    for (const auto& c : vacia)
        EXPECT_EQ(VaciaSiCero(QString::fromUtf8(c.texto)), QString::fromUtf8(c.esperado)) << c.texto;
}

TEST(TextoNumeros, ThousandsSeparators)
{
    // AgregaSepMiles puts a single separator three characters from the end and does not look for
    // decimals: "1234567,8" splits before "7,8". FormateaMiles groups the whole part by threes,
    // keeps the decimals and drops a decimal comma with nothing after it.
    const struct {
        const char* texto;
        const char* una;    // AgregaSepMiles
        const char* todas;  // FormateaMiles
    } casos[] = {
        {"123", "123", "123"},
        {"1234", "1.234", "1.234"},
        {"1234567", "1234.567", "1.234.567"},
        {"1234567,8", "123456.7,8", "1.234.567,8"},
        {"-1234567890123456", "-1234567890123.456", "-1.234.567.890.123.456"},
        {"100000,", "1000.00,", "100.000"},
        {"12-3456", "12-3.456", "-3.456"},  // only what follows the minus counts
    };
    for (const auto& c : casos) {
        EXPECT_EQ(AgregaSepMiles(QString::fromUtf8(c.texto)), QString::fromUtf8(c.una)) << c.texto;
        EXPECT_EQ(FormateaMiles(QString::fromUtf8(c.texto)), QString::fromUtf8(c.todas)) << c.texto;
    }
    EXPECT_EQ(AgregaSepMiles(u"  12345  "_qs), u"12.345"_qs);
}

TEST(TextoNumeros, FollowsTheRegionalSeparators)
{
    FormatoTemporal f;
    Formato().SeparadorDecimal = u'.';
    Formato().SeparadorMiles = u',';
    EXPECT_EQ(FormateaNumero(u"1,234.5"_qs, 2), u"1234.50"_qs);
    EXPECT_EQ(FormateaMiles(u"1234567.25"_qs), u"1,234,567.25"_qs);
}

// A typed amount takes twelve digits before the decimals (leading zeros and
// thousands separators aside) and no minus sign unless the field allows one.
TEST(TextoNumeros, MontoDigitadoDentroDeLimites)
{
    const QString largo = QString::fromLatin1(kMontoDemasiadoLargo);
    const QString negativo = QString::fromLatin1(kMontoNegativo);
    // An empty result means the amount is accepted; otherwise it is the message to show. Twelve
    // nines pass, thirteen digits do not, with or without thousands dots. "-0" passes where
    // negatives are barred, since its value is not below zero. Allowing the minus does not lift
    // the limit on digits.
    const struct {
        const char* texto;
        bool admiteNegativo;
        QString esperado;
    } casos[] = {
        {"", false, {}},
        {"999999999999", false, {}},
        {"999.999.999.999", false, {}},
        {"000000999999999999", false, {}},
        {"123456789012,123456", false, {}},
        {"1234567890123", false, largo},
        {"1.234.567.890.123", false, largo},
        {"12345678901234567890", false, largo},
        {"-5000", false, negativo},
        {" -1,5", false, negativo},
        {"-0", false, {}},
        {"-5000", true, {}},
        {"-1234567890123", true, largo},
    };
    for (const auto& c : casos)
        EXPECT_EQ(MontoDigitadoInvalido(QString::fromLatin1(c.texto), c.admiteNegativo), c.esperado)
            << c.texto << " " << c.admiteNegativo;
    // The decimals start at the regional separator.
    FormatoTemporal f;
    // With these separators 999,999,999,999.50 has twelve digits before the point and passes;
    // 1,000,000,000,000.50 has thirteen.
    Formato().SeparadorDecimal = u'.';
    Formato().SeparadorMiles = u',';
    EXPECT_EQ(MontoDigitadoInvalido("999,999,999,999.50"), QString());
    EXPECT_EQ(MontoDigitadoInvalido("1,000,000,000,000.50"), largo);
}

TEST(TextoBusqueda, FirstAndLastOccurrence)
{
    // Positions count from 1, so 0 is free to mean not found. An empty search text is found at 1,
    // even in an empty text, and case matters.
    const struct {
        const char* buscado;
        const char* texto;
        int posicion;
    } casos[] = {
        {"", "abc", 1}, {"", "", 1}, {"c", "abc", 3}, {"bc", "abcbc", 2}, {"x", "abc", 0}, {"B", "abc", 0},
    };
    for (const auto& c : casos)
        EXPECT_EQ(BuscaTexto(QString::fromUtf8(c.buscado), QString::fromUtf8(c.texto)), c.posicion)
            << c.buscado << " in " << c.texto;
    EXPECT_EQ(BuscaUltimo(u'b', u"abcb"_qs), 4);
    EXPECT_EQ(BuscaUltimo(u'x', u"abc"_qs), 0);
}

TEST(TextoFechas, MonthAndWeekdayNames)
{
    EXPECT_EQ(ObtieneNombreMes(1), u"Enero"_qs);
    EXPECT_EQ(ObtieneNombreMes(9), u"Septiembre"_qs);
    EXPECT_EQ(ObtieneNombreMes(12), u"Diciembre"_qs);
    EXPECT_EQ(ObtieneNombreMes(0), QString());
    EXPECT_EQ(ObtieneNombreMes(13), QString());

    EXPECT_EQ(ObtieneNombreDia(u"17/03/2024"_qs), u"Domingo"_qs);
    EXPECT_EQ(ObtieneNombreDia(u"15/03/2024"_qs), u"VIERNES"_qs);
    // A blank text falls back on the date given as second argument.
    EXPECT_EQ(ObtieneNombreDia(u"  "_qs, F(16, 3, 2024)), u"Sabado"_qs);
    EXPECT_THROW(ObtieneNombreDia(u"32/01/2024"_qs), EConvertError);
}

TEST(TextoFechas, ValidaFechaRepairsTypedDates)
{
    // A day past the end of its month comes down to the last one, so 31/02/2023 gives the 28th.
    // Six digits with no separator read as ddmmyy, a two-digit 24 means 2024, and a blank text
    // gives 01/01/2000.
    const struct {
        const char* texto;
        const char* esperado;
    } casos[] = {
        {"31/02/2023", "28/02/2023"},
        {"29/02/2023", "28/02/2023"},
        {"31/04/2024", "30/04/2024"},
        {"290224", "29/02/2024"},
        {"15-03-2024", "15/03/2024"},  // no date separator: read by position
        {"5/8/24", "05/08/2024"},
        {" 5 / 8 / 2024 ", "05/08/2024"},
        {"", "01/01/2000"},
        {"   ", "01/01/2000"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ValidaFecha(QString::fromUtf8(c.texto)), QString::fromUtf8(c.esperado)) << c.texto;

    // Only a day that is too high is repaired. A day, month or year of zero, month 13, five digits
    // in a row or a number too big to read are errors.
    for (const char* malo : {"12345", "abc", "0/5/2024", "5/13/2024", "5/0/2024", "5/5/0000", "99999999999/1/2024"})
        EXPECT_THROW(ValidaFecha(QString::fromUtf8(malo)), EConvertError) << malo;
    try {
        ValidaFecha(u"abc"_qs);
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Mensaje(), u"'abc' no es una fecha valida"_qs);
    }
}

TEST(TextoFechas, DatesAndTimesFollowTheRegionalFormats)
{
    EXPECT_EQ(EscribeFechaCorta(F(5, 3, 2024)), u"05/03/2024"_qs);
    EXPECT_EQ(EscribeHoraLarga(QTime(9, 5, 7)), u"09:05:07"_qs);

    FormatoTemporal f;
    Formato().SeparadorFecha = u'-';
    // The slash in the format stands for the current date separator, so this writes 2024-03-05
    // with dashes.
    Formato().FormatoFechaCorta = u"yyyy/MM/dd"_qs;
    Formato().SeparadorHora = u'.';
    EXPECT_EQ(EscribeHoraLarga(QTime(9, 5, 7)), u"09.05.07"_qs);
    EXPECT_EQ(EscribeFechaCorta(F(5, 3, 2024)), u"2024-03-05"_qs);
    EXPECT_EQ(LeeFechaCorta(u"2024-3-5"_qs), F(5, 3, 2024));
    // Two parts are read in the order of the format, here month then day, and the year is the
    // current one.
    EXPECT_EQ(LeeFechaCorta(u"3-5"_qs), QDate(QDate::currentDate().year(), 3, 5));
    // Typed dates are still day, month, year.
    EXPECT_EQ(ValidaFecha(u"31-4-2024"_qs), u"2024-04-30"_qs);
    // LeeFechaCorta takes only the configured separator, unlike ValidaFecha, which also reads by
    // position.
    EXPECT_THROW(LeeFechaCorta(u"2024/03/05"_qs), EConvertError);
}

// Table fields and the text routines share one reader and writer: a field
// takes what EscribeFechaCorta writes and what LeeFechaCorta reads, with any
// separator, and gives back what LeeFechaCorta reads.
class TextoYCampos : public PruebaTarvion {};

TEST_F(TextoYCampos, UnCampoLeeYEscribeFechasYHorasComoLasRutinasDeTexto)
{
    FormatoTemporal f;
    CreaTablaEnCarpeta(DirDatos(), "Fechas", {{"Fecha", TFieldType::Fecha, 0}, {"Hora", TFieldType::Hora, 0}}, {}, {});
    TTable t;
    t.DatabaseName = DirDatos();
    t.TableName = "Fechas";
    t.Open();
    // The record stays in insert mode through the whole loop and Cancel drops it at the end, so no
    // row is stored. The fields are read back from the record being edited.
    t.Insert();
    const struct {
        char16_t separadorFecha, separadorHora;
        const char* formato;
        const char* tecleada;
    } casos[] = {
        {u'/', u':', "dd/MM/yyyy", "5/8/2024"},
        {u'-', u':', "dd/MM/yyyy", "5-8-24"},
        {u'.', u'.', "dd/MM/yyyy", "5.8"},
        {u'-', u':', "yyyy/MM/dd", "2024-8-5"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tecleada);
        Formato().SeparadorFecha = c.separadorFecha;
        Formato().SeparadorHora = c.separadorHora;
        Formato().FormatoFechaCorta = QString::fromLatin1(c.formato);
        const QDate d = F(5, 8, 2024);
        t.FieldByName("Fecha").SetAsString(EscribeFechaCorta(d));
        EXPECT_EQ(t.FieldByName("Fecha").AsDate(), d);
        EXPECT_EQ(t.FieldByName("Fecha").AsString(), EscribeFechaCorta(d));
        // "5.8" has no year and takes the current one, so the field is compared with what
        // LeeFechaCorta reads and not with d.
        t.FieldByName("Fecha").SetAsString(QString::fromLatin1(c.tecleada));
        EXPECT_EQ(t.FieldByName("Fecha").AsDate(), LeeFechaCorta(QString::fromLatin1(c.tecleada)));
        EXPECT_EQ(LeeFechaCorta(t.FieldByName("Fecha").AsString()), t.FieldByName("Fecha").AsDate());
        t.FieldByName("Hora").SetAsString(EscribeHoraLarga(QTime(9, 5, 7)));
        EXPECT_EQ(t.FieldByName("Hora").AsTime(), QTime(9, 5, 7));
        EXPECT_EQ(t.FieldByName("Hora").AsString(), EscribeHoraLarga(QTime(9, 5, 7)));
    }
    t.Cancel();
}

TEST(TextoFechas, ValidaHoraReadsDigitsByPosition)
{
    // A fixed clock keeps the results steady. The first two digits are the hour and the next two
    // the minutes: "930" has hour 93, out of range, and gives 00:00, while "123" is 12 and 3. A
    // missing or zero hour takes the clock's, so "0015" gives 14:15. Only an empty text takes its
    // minutes too.
    const QTime ahora(14, 35, 20);
    const struct {
        const char* texto;
        const char* esperado;
    } casos[] = {
        {"0930", "09:30"}, {"930", "00:00"}, {"2500", "00:00"}, {"0015", "14:15"}, {"", "14:35"},
        {"9", "09:00"},    {"123", "12:03"}, {"1260", "12:00"}, {"ab", "14:00"},   {"23.59", "23:59"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ValidaHora(QString::fromUtf8(c.texto), ahora), QString::fromUtf8(c.esperado)) << c.texto;

    FormatoTemporal f;
    Formato().SeparadorHora = u'.';
    EXPECT_EQ(ValidaHora(u"0930"_qs, ahora), u"09.30"_qs);
}

TEST(TextoFechas, CuentaDiasMes)
{
    // 1900 is not a leap year and 2000 is, by the rule for centuries. Year, month and result are
    // texts, and anything that is not a number or a month from 1 to 12 throws.
    const struct {
        const char* anio;
        const char* mes;
        const char* dias;
    } casos[] = {
        {"2024", "2", "29"}, {"2023", "2", "28"}, {"1900", "2", "28"}, {"2000", "02", "29"},
        {"2024", "4", "30"}, {"2024", "12", "31"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(CuentaDiasMes(QString::fromUtf8(c.anio), QString::fromUtf8(c.mes)), QString::fromUtf8(c.dias))
            << c.anio << "/" << c.mes;
    EXPECT_THROW(CuentaDiasMes(u"x"_qs, u"2"_qs), EConvertError);
    EXPECT_THROW(CuentaDiasMes(u"2024"_qs, u"13"_qs), EConvertError);
    EXPECT_THROW(CuentaDiasMes(u"2024"_qs, u""_qs), EConvertError);
}

TEST(TextoFechas, SumaPeriodo)
{
    // Units are 0 days, 1 weeks, 2 months and 3 years; another unit leaves the date alone. Months
    // and years keep the day where it exists and otherwise use the last of the month: 31 January
    // plus one month is 29 February 2024, and 76 years on from 29 February 2024 is the 28th, as
    // 2100 is not a leap year.
    const struct {
        int n;
        int unidad;
        QDate fecha;
        const char* esperado;
    } casos[] = {
        {1, 0, F(31, 12, 2023), "01/01/2024"},
        {-1, 0, F(1, 3, 2024), "29/02/2024"},
        {2, 1, F(25, 12, 2023), "08/01/2024"},
        {1, 2, F(31, 1, 2024), "29/02/2024"},
        {1, 2, F(30, 1, 2023), "28/02/2023"},
        {1, 2, F(31, 3, 2024), "30/04/2024"},
        {1, 2, F(31, 7, 2024), "31/08/2024"},
        {11, 2, F(15, 3, 2024), "15/02/2025"},
        {25, 2, F(15, 3, 2024), "15/04/2026"},
        {-3, 2, F(15, 1, 2024), "15/10/2023"},
        {1, 3, F(29, 2, 2024), "28/02/2025"},
        {4, 3, F(29, 2, 2024), "29/02/2028"},
        {76, 3, F(29, 2, 2024), "28/02/2100"},
        {1, 9, F(15, 1, 2024), "15/01/2024"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(SumaPeriodo(c.n, c.unidad, c.fecha), QString::fromUtf8(c.esperado))
            << c.n << " unit " << c.unidad << " from " << c.fecha.toString(Qt::ISODate).toStdString();
}

TEST(TextoFechas, MinutosTranscurridosCrossesMidnight)
{
    EXPECT_EQ(MinutosTranscurridos(QTime(10, 0), QTime(10, 45)), 45);
    // An end before the start counts as the next day: 10 - 1430 + 1440 = 20.
    EXPECT_EQ(MinutosTranscurridos(QTime(23, 50), QTime(0, 10)), 20);
    // Seconds count before the cut to whole minutes: 61 seconds make 1, where comparing just the
    // minutes would give 2.
    EXPECT_EQ(MinutosTranscurridos(QTime(10, 0, 59), QTime(10, 2, 0)), 1);
    EXPECT_EQ(MinutosTranscurridos(QTime(10, 0), QTime(10, 0)), 0);
    EXPECT_EQ(MinutosTranscurridos(QTime(), QTime(10, 0)), 0);

    EXPECT_EQ(MinutosTranscurridos(F(1, 5, 2024), QTime(23, 0), F(2, 5, 2024), QTime(1, 0)), 120);
    // Two full days and half an hour: 2 x 1440 + 30 = 2910.
    EXPECT_EQ(MinutosTranscurridos(F(1, 5, 2024), QTime(10, 0), F(3, 5, 2024), QTime(10, 30)), 2910);
    // The date was not moved on at midnight: the time alone decides.
    EXPECT_EQ(MinutosTranscurridos(F(2, 5, 2024), QTime(23, 50), F(2, 5, 2024), QTime(0, 10)), 20);
    EXPECT_EQ(MinutosTranscurridos(QDate(), QTime(23, 50), QDate(), QTime(0, 10)), 20);
}

TEST(TextoTokens, ExtraeTokenWalksAList)
{
    // The list is changed in place: each call takes the first token and its separator off the
    // front. An empty separator means ":". The token is trimmed but the rest is not, so " C "
    // keeps its spaces until it is taken. An empty list gives an empty token, so callers must test
    // the list to know when to stop.
    QString lista = u"A:J: C "_qs;
    EXPECT_EQ(ExtraeToken(lista, QString()), u"A"_qs);
    EXPECT_EQ(lista, u"J: C "_qs);
    EXPECT_EQ(ExtraeToken(lista, u":"_qs), u"J"_qs);
    EXPECT_EQ(ExtraeToken(lista, u":"_qs), u"C"_qs);
    EXPECT_TRUE(lista.isEmpty());
    EXPECT_EQ(ExtraeToken(lista, u":"_qs), QString());

    QString doble = u"A;;B;;C"_qs;
    EXPECT_EQ(ExtraeToken(doble, u";;"_qs), u"A"_qs);
    EXPECT_EQ(ExtraeToken(doble, u";;"_qs), u"B"_qs);
    EXPECT_EQ(doble, u"C"_qs);
}

TEST(TextoTokens, ReemplazaTexto)
{
    // "M" replaces the first match only: "abcabc" without its first "bc" is "aabc". "B" ignores
    // the replacement and cuts the text from the match on. Another mode, an empty search text or
    // no match leaves the text as it was.
    const struct {
        const char* texto;
        const char* buscado;
        const char* reemplazo;
        const char* modo;
        const char* esperado;
    } casos[] = {
        {"uno-dos-tres", "-", "+", "M", "uno+dos-tres"},
        {"uno-dos-tres", "-", "+", "B", "uno"},
        {"uno-dos-tres", "-", "+", "m", "uno-dos-tres"},
        {"uno-dos-tres", "x", "+", "M", "uno-dos-tres"},
        {"uno-dos-tres", "x", "+", "B", "uno-dos-tres"},
        {"uno", "", "+", "M", "uno"},
        {"abcabc", "bc", "", "M", "aabc"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ReemplazaTexto(QString::fromUtf8(c.texto), QString::fromUtf8(c.buscado),
                                 QString::fromUtf8(c.reemplazo), QString::fromUtf8(c.modo)),
                  QString::fromUtf8(c.esperado))
            << c.texto << " " << c.modo;
}

TEST(TextoRut, CalculaDigitoRut)
{
    // The digits agree with weights 2 to 7 repeated from the right, modulo 11. For 12345678 the
    // sum is 138, the remainder 6, and 11 - 6 gives 5. For "6" the sum is 12 and 11 - 1 = 10 is
    // written K; a result of 11 is written 0.
    const struct {
        const char* cuerpo;
        const char* digito;
    } casos[] = {
        {"12345678", "5"}, {"1", "9"},  {"11111111", "1"}, {"31", "0"},   // sum 11
        {"6", "K"},        {"", "0"},   {"912345678", "5"},              // only the last eight count
    };
    for (const auto& c : casos)
        EXPECT_EQ(CalculaDigitoRut(QString::fromUtf8(c.cuerpo)), QString::fromUtf8(c.digito)) << c.cuerpo;
    // A non-digit counts as 0.
    EXPECT_EQ(CalculaDigitoRut(u"1234567a"_qs), u"K"_qs);
    EXPECT_EQ(CalculaDigitoRut(u"12345670"_qs), u"K"_qs);
}

TEST(TextoRelleno, PaddingAndCutting)
{
    // Text too long loses its left end, so "123456789" in 4 is "6789". Leading spaces give way to
    // zeros, but a trailing space counts towards the width.
    const struct {
        const char* texto;
        int ancho;
        const char* esperado;
    } ceros[] = {
        {"42", 8, "00000042"}, {"123456789", 4, "6789"}, {"  7", 3, "007"}, {"7 ", 3, "07 "}, {"5", 0, ""},
    };
    for (const auto& c : ceros)
        EXPECT_EQ(RellenaCeros(QString::fromUtf8(c.texto), c.ancho), QString::fromUtf8(c.esperado)) << c.texto;
    EXPECT_EQ(RellenaCeros(u"1"_qs, 25), QString(24, u'0') + u'1');

    // Only a capital "D" aligns right; the lower-case one aligns left. The text is trimmed before
    // padding and is never cut when it is wider than the field.
    const struct {
        const char* texto;
        const char* modo;
        int ancho;
        const char* esperado;
    } alinea[] = {
        {"ab", "D", 5, "   ab"}, {"ab", "I", 5, "ab   "}, {"ab", "d", 5, "ab   "},
        {" ab ", "D", 4, "  ab"}, {"abcdef", "D", 3, "abcdef"}, {"abcdef", "I", 3, "abcdef"},
    };
    for (const auto& c : alinea)
        EXPECT_EQ(AlineaTexto(QString::fromUtf8(c.texto), QString::fromUtf8(c.modo), c.ancho),
                  QString::fromUtf8(c.esperado))
            << c.texto << " " << c.modo;

    EXPECT_EQ(GeneraEspacios(3), u"   "_qs);
    EXPECT_EQ(GeneraEspacios(0), QString());
    EXPECT_EQ(GeneraEspacios(-2), QString());

    EXPECT_EQ(ExtraeDerecha(u"abc"_qs, 5), u"abc"_qs);
    EXPECT_EQ(ExtraeDerecha(u"abcdef"_qs, 2), u"ef"_qs);
    EXPECT_EQ(ExtraeDerecha(u"abc"_qs, 0), QString());
    EXPECT_EQ(ExtraeDerecha(u"abc"_qs, -1), QString());
}

TEST(TextoRelleno, BorraUltimoCaracter)
{
    // Backspace characters are dropped first and erase nothing themselves; then one character goes
    // from the end. "1\b2\b3" becomes "123" and then "12".
    const struct {
        const char* texto;
        const char* esperado;
    } casos[] = {
        {"123", "12"}, {" 45 ", "4"}, {"12\b", "1"}, {"1\b2\b3", "12"}, {"", ""}, {"\b", ""},
    };
    for (const auto& c : casos) {
        const QString t = QString::fromUtf8(c.texto);
        EXPECT_EQ(BorraUltimoCaracter(t, t), QString::fromUtf8(c.esperado)) << c.texto;
    }
}

TEST(TextoAritmetica, DivisionsNeverFault)
{
    // A zero divisor gives 0 in all three routines. Integer division cuts towards zero and the
    // remainder takes the sign of the dividend: -7 is 3 x -2 - 1.
    EXPECT_DOUBLE_EQ(DivideSeguro(7, 2), 3.5);
    EXPECT_DOUBLE_EQ(DivideSeguro(7, 0), 0);
    EXPECT_EQ(DivideEntero(7, 2), 3);
    EXPECT_EQ(DivideEntero(-7, 2), -3);
    EXPECT_EQ(DivideEntero(7, 0), 0);
    EXPECT_EQ(CalculaResto(7, 3), 1);
    EXPECT_EQ(CalculaResto(-7, 3), -1);
    EXPECT_EQ(CalculaResto(7, 0), 0);
}

// Plain digit texts, the common stored amount, read as the general reading
// (FormateaNumero) reads them, at every length; whole amounts written as ever.
TEST(TextoNumeros, DigitosSimplesSeLeenComoCualquierTexto)
{
    FormatoTemporal formato;
    for (const QChar separador : {QChar(u','), QChar(u'.')}) {
        Formato().SeparadorDecimal = separador;
        for (const char* t : {"0", "7", "0012900", "000", "123456789012345", "1234567890123456", "999999999999999999",
                              "1234567890123456789", "12900,5", "12 900", "-12900", ""}) {
            const QString texto = QString::fromUtf8(t);
            for (int decimales : {0, 2, 3})
                EXPECT_EQ(NumeroTexto(texto, decimales),
                          FormateaNumero(texto, decimales).replace(separador, u'.').toDouble())
                    << t << " " << decimales;
            EXPECT_EQ(EnteroTexto(texto), FormateaNumero(texto, 0).toLongLong()) << t;
        }
    }
    const struct {
        double valor;
        const char* texto;
    } casos[] = {{0, "0"}, {-0.0, "0"}, {12900, "12900"}, {-5, "-5"}, {123456789012345, "123456789012345"},
                 {1e15, "1000000000000000"}, {2.5, "2,5"}, {-0.25, "-0,25"}};
    // The loop above ends with the point as separator, so the comma is set again for the expected
    // texts.
    Formato().SeparadorDecimal = u',';
    for (const auto& c : casos)
        EXPECT_EQ(TextoNumero(c.valor), QString::fromUtf8(c.texto)) << c.valor;
}

TEST(TextoAritmetica, RedondeaEnteroHalfAwayFromZero)
{
    // 2.4999 rounds down, yet 2.4999999999999996 gives 3: the value is judged by its decimal text,
    // not by its exact binary fraction.
    const struct {
        double valor;
        double esperado;
    } casos[] = {
        {2.4, 2},   {2.5, 3},   {2.7, 3},   {2.4999, 2}, {-2.4, -2}, {-2.5, -3},
        {-2.7, -3}, {0.3, 0},   {0.00001, 0}, {123456.5, 123457},     {2.9999999999999996, 3},
        {2.4999999999999996, 3},  // written 2.5
        {1e17, 1e17}, {0, 0},   {41, 41},   {-41, -41}, {999999999999999, 999999999999999},
    };
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(RedondeaEntero(c.valor), c.esperado) << c.valor;
}

TEST(TextoMontoPalabras, CorrectSpanishInTheDocumentLayout)
{
    // The amount is read in groups of three digits: 31500 is 31, then MIL, then 500. The double
    // spaces are part of the layout: a round hundred, MIL or MILLON brings its own trailing space
    // even with nothing after it, while CIEN does not. One thousand is MIL without UN, one million
    // is UN MILLON, and zero or less gives CERO.
    const struct {
        qint64 monto;
        const char* palabras;
    } casos[] = {
        {0, "CERO PESOS/100"},
        {-5, "CERO PESOS/100"},
        {1, "UN PESOS/100"},
        {7, "SIETE PESOS/100"},
        {10, "DIEZ PESOS/100"},
        {15, "QUINCE PESOS/100"},
        {16, "DIECISEIS PESOS/100"},
        {20, "VEINTE PESOS/100"},
        {21, "VEINTIUN PESOS/100"},
        {22, "VEINTIDOS PESOS/100"},
        {30, "TREINTA PESOS/100"},
        {45, "CUARENTA Y CINCO PESOS/100"},
        {100, "CIEN PESOS/100"},
        {101, "CIENTO UN PESOS/100"},
        {110, "CIENTO DIEZ PESOS/100"},
        {200, "DOSCIENTOS  PESOS/100"},
        {317, "TRESCIENTOS DIECISIETE PESOS/100"},
        {700, "SETECIENTOS  PESOS/100"},
        {999, "NOVECIENTOS NOVENTA Y NUEVE PESOS/100"},
        {1000, "MIL  PESOS/100"},
        {1001, "MIL UN PESOS/100"},
        {2000, "DOS MIL  PESOS/100"},
        {21000, "VEINTIUN MIL  PESOS/100"},
        {31500, "TREINTA Y UN MIL QUINIENTOS  PESOS/100"},
        {100000, "CIEN MIL  PESOS/100"},
        {200000, "DOSCIENTOS  MIL  PESOS/100"},
        {1000000, "UN MILLON  PESOS/100"},
        {1000005, "UN MILLON CINCO PESOS/100"},
        {1001000, "UN MILLON MIL  PESOS/100"},
        {1250000, "UN MILLON DOSCIENTOS CINCUENTA MIL  PESOS/100"},
        {2000000, "DOS MILLONES  PESOS/100"},
        {21000001, "VEINTIUN MILLONES UN PESOS/100"},
        {999999999,
         "NOVECIENTOS NOVENTA Y NUEVE MILLONES NOVECIENTOS NOVENTA Y NUEVE MIL NOVECIENTOS NOVENTA Y NUEVE "
         "PESOS/100"},
        {1000000000, "MIL MILLONES  PESOS/100"},
        {2147483647,
         "DOS MIL CIENTO CUARENTA Y SIETE MILLONES CUATROCIENTOS OCHENTA Y TRES MIL SEISCIENTOS CUARENTA Y SIETE "
         "PESOS/100"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ConvierteMontoPalabras(c.monto), QString::fromUtf8(c.palabras)) << c.monto;
    // Twelve digits are the limit; 10^12 is the first amount refused.
    EXPECT_THROW(ConvierteMontoPalabras(1'000'000'000'000LL), EConvertError);
}

TEST(TextoColores, ConvierteColor)
{
    // Red sits in the lowest byte and blue in the third, so Rojo is 255 and Azul 16711680
    // (0xFF0000). The "cl" names match in any case, the Spanish ones only as written. Surrounding
    // spaces are ignored and an empty name gives 0. "$FFFFFFFF" fills all 32 bits and so reads as
    // -1 in an int.
    const struct {
        const char* nombre;
        int valor;
    } casos[] = {
        {"Marron", 128},        {"Oliva", 32896},      {"Amarillo", 65535}, {"Rojo", 255},
        {"Azul", 16711680},     {"Negro", 0},          {"Blanco", 16777215}, {"Agua", 16776960},
        {"Lila", 16711935},     {"Lima", 65280},       {"Marino", 8388608}, {"Verde", 32768},
        {"Salmon", 4227327},    {" Rojo ", 255},       {"", 0},             {"clRed", 0x0000FF},
        {"CLNAVY", 0x800000},   {"clSilver", 0xC0C0C0}, {"clTeal", 0x808000}, {"$FF0000", 0xFF0000},
        {"0x00ff00", 0x00FF00}, {"4227327", 4227327},  {"$FFFFFFFF", -1},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ConvierteColor(QString::fromUtf8(c.nombre)), c.valor) << c.nombre;
    // A prefix with no digits, a stray letter or more than eight hexadecimal digits throws;
    // nothing falls back on a default colour.
    for (const char* malo : {"rojo", "clFoo", "$", "$GG", "12abc", "$123456789", "0x"})
        EXPECT_THROW(ConvierteColor(QString::fromUtf8(malo)), EConvertError) << malo;
}

TEST(TextoAvisos, AvisaImpresoraFacturasShowsTheWarning)
{
    // This is a plain TEST with no fixture, so it turns the message script on and empties it
    // itself; an earlier message would upset the count.
    Mensajes::ActivaGuion(true);
    Mensajes::LimpiaGuion();
    AvisaImpresoraFacturas();
    ASSERT_EQ(Mensajes::Mostrados().size(), 1);
    const auto& aviso = Mensajes::Mostrados().first();
    EXPECT_EQ(aviso.icono, Mensajes::Icono::Aviso);
    EXPECT_EQ(aviso.botones, Mensajes::Ok);
    EXPECT_EQ(aviso.texto.split(u'\n'),
              QStringList({u"** ATENCION **"_qs, u"Este documento sera emitido en la misma impresora utilizada"_qs,
                           u"para la emision de facturas. Verifique que no existan facturas en ella."_qs, QString(),
                           u"Asegurese de que la impresora esta encendida y en linea."_qs}));
    // The script is global, so it is emptied and turned off again for the tests that follow.
    Mensajes::LimpiaGuion();
    Mensajes::ActivaGuion(false);
}

}  // namespace
