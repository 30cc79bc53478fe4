// General text, number and date routines: typed texts to clean numbers, dates
// and times in the workstation's regional formats, amounts with thousands
// separators and in Spanish words, the RUT check digit, and padding and cutting
// texts for tickets. Positions are 1-based; comparisons are case-sensitive.
#pragma once

#include <QDate>
#include <QString>
#include <QTime>

#include <array>
#include <stdexcept>

// A text that cannot be read as the number, date or colour it should be.
class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(const QString& mensaje);
    const QString& Mensaje() const { return mensaje_; }

private:
    QString mensaje_;
};

// Word lists, indexed from 1; index 0 is the empty text.
inline constexpr std::array<const char*, 13> NombresMes{
    "",      "Enero",  "Febrero", "Marzo",      "Abril",   "Mayo",      "Junio",
    "Julio", "Agosto", "Septiembre", "Octubre", "Noviembre", "Diciembre"};

// By the day-of-week number 1 (Sunday) to 7 (Saturday).
inline constexpr std::array<const char*, 8> NombresDia{
    "", "Domingo", "Lunes", "Martes", "Miercoles", "Jueves", "VIERNES", "Sabado"};

// Number words for amounts, indexed by the digit.
inline constexpr std::array<const char*, 10> PalabrasUnidades{
    "", "UN", "DOS", "TRES", "CUATRO", "CINCO", "SEIS", "SIETE", "OCHO", "NUEVE"};
inline constexpr std::array<const char*, 10> PalabrasDecenas{
    "", "DIEZ", "VEINTE", "TREINTA", "CUARENTA", "CINCUENTA", "SESENTA", "SETENTA", "OCHENTA", "NOVENTA"};
inline constexpr std::array<const char*, 10> PalabrasCentenas{
    "",           "CIEN",        "DOSCIENTOS",  "TRESCIENTOS", "CUATROCIENTOS",
    "QUINIENTOS", "SEISCIENTOS", "SETECIENTOS", "OCHOCIENTOS", "NOVECIENTOS"};
// 11 to 15, indexed by the second digit.
inline constexpr std::array<const char*, 6> PalabrasOnceQuince{"", "ONCE", "DOCE", "TRECE", "CATORCE", "QUINCE"};

// Dates and times in the regional formats (a "/" in the short date format
// stands for the date separator, a ":" in the time format for the time one).
// LeeFechaCorta reads day, month and year in the order of the short format;
// missing year = this year, a year of one or two digits falls in the 100 years
// around now (50 back).
QDate LeeFechaCorta(const QString& texto);  // EConvertError when not a date
QString EscribeFechaCorta(const QDate& fecha);
QString EscribeHoraLarga(const QTime& hora);

// Number texts.
QString FormateaNumero(const QString& texto, int decimales);
QString ExtraeDigitos(const QString& texto);
QString VaciaSiCero(const QString& texto);
QString ExtraeImprimibles(const QString& texto);
// A text from or for a file, without control characters: a line break (CR,
// LF or both) or a tab becomes a blank, an escape goes with the character it
// commands (a printer's "ESC @"), every other control character (C0, DEL,
// C1, NUL) is dropped.
QString QuitaControles(const QString& texto);
QString AgregaSepMiles(const QString& texto);
QString FormateaMiles(const QString& texto);
// A number text read with FormateaNumero: with the given decimals (the
// fraction beyond them cut, not rounded), or as a whole number (the fraction
// dropped). "2,5" is 2.5 where the decimal separator is ",".
double NumeroTexto(const QString& texto, int decimales);
qint64 EnteroTexto(const QString& texto);
// A number as plain text: at most 15 significant digits, the regional decimal
// separator, no thousands separators.
QString TextoNumero(double valor);

// Searching.
int BuscaTexto(const QString& buscado, const QString& texto);
int BuscaUltimo(QChar caracter, const QString& texto);

// Dates and times.
QString ObtieneNombreMes(int mes);
QString ObtieneNombreDia(const QString& fecha, const QDate& hoy = QDate::currentDate());
QString ValidaFecha(const QString& texto);
// A typed date read through ValidaFecha; an invalid date when the text is no date.
QDate FechaDeTexto(const QString& texto);
QString ValidaHora(const QString& texto, const QTime& ahora = QTime::currentTime());
QString CuentaDiasMes(const QString& anio, const QString& mes);
QString SumaPeriodo(int n, int unidad, const QDate& fecha);  // unidad 0 days, 1 weeks, 2 months, 3 years

// Elapsed whole minutes from start to end. An end earlier than the start is the
// next day; with dates, an end still earlier (inconsistent dates) falls back to
// the times alone. 0 when a time is invalid.
int MinutosTranscurridos(const QTime& inicio, const QTime& fin);
int MinutosTranscurridos(const QDate& fechaInicio, const QTime& horaInicio, const QDate& fechaFin,
                         const QTime& horaFin);

// Tokens and replacing.
QString ExtraeToken(QString& texto, const QString& separador);
QString ReemplazaTexto(const QString& texto, const QString& buscado, const QString& reemplazo,
                       const QString& modo);  // "M" replace the first, "B" the part before it

// Padding and cutting.
QString CalculaDigitoRut(const QString& cuerpo);
QString RellenaCeros(const QString& texto, int ancho);
QString AlineaTexto(const QString& texto, const QString& modo, int ancho);  // "D" right-aligned
QString GeneraEspacios(int cantidad);
// The keypads pass the text twice; the second copy is not needed.
QString BorraUltimoCaracter(const QString& texto, const QString& mismoTexto = {});
QString ExtraeDerecha(const QString& texto, int n);

// Arithmetic that never faults on a zero divisor.
double DivideSeguro(double dividendo, double divisor);
qint64 DivideEntero(qint64 a, qint64 b);
qint64 CalculaResto(qint64 a, qint64 b);
double RedondeaEntero(double valor);  // half away from zero
// A quantity kept to three decimals (stock, recipes, kardex units).
double RedondeaCantidad(double valor);

// Amounts in words for documents, up to 999 999 999 999 (EConvertError above).
QString ConvierteMontoPalabras(qint64 monto);

// Printers and colours.
bool VerificaImpresora(int puertoLpt);
QString TextoAvisaImpresoraFacturas();
void AvisaImpresoraFacturas();
int ConvierteColor(const QString& nombre);  // 0xBBGGRR
