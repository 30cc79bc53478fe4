// Text printer output: the ticket stream of lines and control sequences sent to
// a serial printer through PuertoCom or written to the printer text file
// ArchivoImpresora, positioned printing for pre-printed forms, and the company
// and date header blocks.
//
// Port kinds: "LPT" writes to the printer text file, any other kind to the
// serial port. A whole line ends LF CR on the serial port and CR LF in the
// file; control sequences and mode-0 parts go without a line end. Texts are
// sent in Windows-1252.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <stdexcept>

class QSerialPort;

// Control sequences of the ticket stream.
QString ModoImpresion(int modo);          // ESC ! n: 0 normal, 5 small, 8 emphasized, 16 double height, 32 double width
inline const QString NegritaOn = QStringLiteral("\x1b" "E" "\x01");
inline const QString NegritaOff = QStringLiteral("\x1b" "E") + QChar(0);
inline const QString CorteVale = QStringLiteral("\x1d" "V1");

// Current line and column of positioned printing.
extern int LineaImpresora;
extern int ColumnaImpresora;

// A positioned print that would have to move back on the form; the printer
// file is closed before it is raised.
class EPosicionImpresion : public std::runtime_error {
public:
    explicit EPosicionImpresion(const QString& mensaje)
        : std::runtime_error(mensaje.toStdString()), mensaje_(mensaje) {}
    const QString& Mensaje() const { return mensaje_; }

private:
    QString mensaje_;
};

// The shared serial-port object, made on first use.
QSerialPort& PuertoComCompartido();

// The message of a printer port that cannot be opened or stopped taking bytes.
QString TextoPuertoFallido(const QString& puerto);

// Opens the printer text file on a port name or file path, replacing what the
// file held, and sets line and column to 0. When it cannot be opened it shows
// the printer message and returns false; writes then fail.
bool AbreImpresora(const QString& puerto);
void CierraImpresora();

// Mode 1 writes the text as a whole line, any other mode without line end.
// A write that fails (port not open, device not taking the bytes in time)
// raises EInOutError.
void ImprimeLinea(int modo, const QString& tipoPuerto, const QString& texto);

// Printer text file only.
void SaltoPagina();
void CondensadoOn();
void CondensadoOff();
// Prints the text at a line and column of the form (both from 1), moving only
// forward; EPosicionImpresion for a line or column behind the current one.
void ImprimeEn(int linea, int columna, const QString& texto);
// The code page 850 bytes of a text for positioned printing.
QByteArray ConvierteAcentos(const QString& texto);
// A text as positioned printing writes it: code page 850 letters, and some
// accented capitals as accent, backspace and letter; one column per character.
QByteArray BytesPosicionados(const QString& texto);
// Bytes as they are, to the printer text file (kind "LPT") or the serial port
// (any other kind); failures as ImprimeLinea.
void ImprimeBytes(const QString& tipoPuerto, const QByteArray& bytes);

// A field of the general-parameter row (PGenerales in the data folder); empty
// when the row or the field is missing.
QString CampoPGenerales(const QString& campo);

// The company header and the date and time block.
void ImprimeEncabezado(const QString& tipoPuerto);
void ImprimeFechaHora(const QString& tipoPuerto);

// Opens a ticket destination (a "COM" port through PuertoCom at 9600 baud,
// anything else as the printer text file), runs the body with the port kind
// "COM" or "LPT" and closes the destination, also when the body fails. A port
// that cannot be opened or stops taking bytes shows the printer message; any
// failure is logged and gives false, so the caller does not go on as if the
// ticket were printed.
bool ImprimeEnPuerto(const QString& puerto, const std::function<void(const QString& tipoPuerto)>& cuerpo);

// While an object of this class lives, every line written by ImprimeLinea is
// also kept as it would be written to a text file (CR LF line ends).
class CopiaImpresion {
public:
    CopiaImpresion();
    ~CopiaImpresion();
    CopiaImpresion(const CopiaImpresion&) = delete;
    CopiaImpresion& operator=(const CopiaImpresion&) = delete;
    const QByteArray& Bytes() const { return bytes_; }

private:
    friend void ImprimeLinea(int modo, const QString& tipoPuerto, const QString& texto);
    friend void ImprimeBytes(const QString& tipoPuerto, const QByteArray& bytes);
    QByteArray bytes_;
    CopiaImpresion* anterior_;
};

// Writes an entry to the error log; a log that cannot be written is let go,
// so it never hides the failure being logged.
void AnotaError(const QString& mensaje);
