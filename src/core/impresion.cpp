/*
 * Sends ticket and report text to a printer reached either as a port opened like a file ("LPT") or
 * as a serial port. ImprimeEnPuerto frames a job: it opens the port, runs the caller's body with
 * the port type, closes the port and turns exceptions into a log entry, a message and false.
 * Inside the body, ImprimeLinea and ImprimeBytes serve both port types and feed the active
 * CopiaImpresion. ImprimeEn, SaltoPagina and the condensed-mode calls write to the file port only
 * and add nothing to that copy. The open file, the shared serial port and the line and column
 * counters are program-wide state.
 */
#include "core/impresion.h"

#include "core/tablas.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/relojventa.h"
#include "core/texto.h"
#include "platform/codificacion.h"
#include "platform/mensajes.h"
#include "platform/puertos.h"
#include "platform/table.h"

#include <QCoreApplication>
#include <algorithm>
#include <QDateTime>
#include <QFile>
#include <QPointer>
#include <QSerialPort>

// Line and column the file printer has reached, as far as ImprimeEn knows. AbreImpresora and
// SaltoPagina set both to 0; ImprimeLinea and ImprimeBytes leave them unchanged, so their output
// is not counted when ImprimeEn works out its feeds and spaces.
int LineaImpresora = 0;
int ColumnaImpresora = 0;

namespace {

// Innermost living copy, or null when nothing is being captured. Printed bytes go to this one
// alone, not to the copies it is nested in.
CopiaImpresion* copiaActiva = nullptr;

// The function-local static is built on first use and lives until the program ends, so the pointer
// AbreImpresora stores in ArchivoImpresora stays valid after that call returns.
QFile& ArchivoPropio()
{
    static QFile archivo;
    return archivo;
}

// File ports get carriage return then line feed; serial ports get the same two bytes in the
// opposite order. Captured copies use the file form for both, so a copy's line ends do not depend
// on the port.
const QByteArray kFinLineaArchivo("\r\n");
const QByteArray kFinLineaSerie("\n\r");

// Throws EInOutError instead of returning a status, so a body made of many print calls stops at
// the first failed write and ImprimeEnPuerto handles it in one place. ArchivoImpresora may still
// be null if AbreImpresora has not run yet.
void EscribeArchivo(const QByteArray& bytes)
{
    if (!ArchivoImpresora || !ArchivoImpresora->isOpen())
        throw EInOutError(QStringLiteral("Error de entrada/salida: el archivo de impresora no esta abierto."));
    if (!EscribeTodo(*ArchivoImpresora, bytes))
        throw EInOutError(QStringLiteral("Error de entrada/salida: la impresora no recibio los datos."));
}

// Letters printed as accent, backspace and base letter.
struct Sobreimpresion {
    // A row such as É, 0x27, 'E' is sent as the three bytes 27 08 45 (hex): the accent is printed,
    // the head steps back and the letter is struck over it, so the paper advances by one column
    // only.
    char16_t letra;
    char acento;
    char base;
};
// Used by BytesPosicionados, which looks here before the code page 850 table. É is in both tables,
// so it is overstruck in positioned text but becomes the single byte 0x90 when ConvierteAcentos is
// called directly.
constexpr Sobreimpresion kSobreimpresiones[] = {
    {u'À', 0x60, 'A'}, {u'Á', 0x27, 'A'}, {u'Ã', 0x7E, 'A'}, {u'É', 0x27, 'E'}, {u'Ê', 0x5E, 'E'},
    {u'Í', 0x27, 'I'}, {u'Ó', 0x27, 'O'}, {u'Ô', 0x5E, 'O'}, {u'Õ', 0x7E, 'O'}, {u'Ú', 0x27, 'U'},
    {u'Û', 0x5E, 'U'}, {u'ã', 0x7E, 'a'}, {u'õ', 0x7E, 'o'}};

struct Cp850 {
    char16_t letra;
    unsigned char byte;
};
// Letters whose code page 850 byte is sent as it stands. A letter without a row here takes its
// Windows-1252 byte in ConvierteAcentos.
constexpr Cp850 kCp850[] = {
    {u'à', 0x85}, {u'á', 0xA0}, {u'ç', 0x87}, {u'â', 0x83}, {u'é', 0x82}, {u'ü', 0x81},
    {u'ê', 0x88}, {u'í', 0xA1}, {u'É', 0x90}, {u'ô', 0x93}, {u'ó', 0xA2}, {u'Ç', 0x80},
    {u'û', 0x96}, {u'ú', 0xA3}, {u'Ü', 0x9A}};

// Centres around column 20 by padding on the left only. A text of 10 characters gets 20 - 5 = 15
// spaces and so covers columns 16 to 25; for an odd length the halving rounds down.
QString Centrado(const QString& texto)
{
    return GeneraEspacios(20 - int(texto.size()) / 2) + texto;
}


}  // namespace

// Swallows standard exceptions from the log, because ImprimeEnPuerto calls it from its catch
// handlers, where a second exception would keep the user from seeing the message and the caller
// from getting false.
void AnotaError(const QString& mensaje)
{
    try {
        RegistraError(mensaje);
    } catch (const std::exception&) {
        // A log that cannot be written must not hide the failure it reports.
    }
}

// Remembers the copy that was active before, so captures nest like a stack. While this object
// lives it takes the printed bytes and the outer one receives none.
CopiaImpresion::CopiaImpresion() : anterior_(copiaActiva)
{
    copiaActiva = this;
}

// Hands capture back to the outer copy, or to none. This is right only if copies are destroyed in
// the reverse order of their creation, as local variables are.
CopiaImpresion::~CopiaImpresion()
{
    copiaActiva = anterior_;
}

// Returns the command as text so that it can go through ImprimeLinea like any other string.
// ModoImpresion(8) gives the bytes 1B 21 08; send it with modo 0, or a line end follows the
// command.
QString ModoImpresion(int modo)
{
    return QStringLiteral("\x1b!") + QChar(modo);
}

// Uses the port already in PuertoCom if there is one and otherwise creates it on demand. The port
// made here is a child of the application object, so callers must not delete the reference they
// get.
QSerialPort& PuertoComCompartido()
{
    // QPointer turns null when the port is destroyed along with its parent, so a later call sees
    // that and does not reuse a dead pointer.
    static QPointer<QSerialPort> propio;
    if (!PuertoCom) {
        if (!propio)
            propio = new QSerialPort(QCoreApplication::instance());
        PuertoCom = propio;
    }
    return *PuertoCom;
}

QString TextoPuertoFallido(const QString& puerto)
{
    return QStringLiteral("Impresora conectada en puerto: ") + puerto + QStringLiteral(". No funciona.");
}

// Returns false only after showing the warning itself, so a caller should not show it again.
// ArchivoImpresora points at the shared file even when opening fails; EscribeArchivo therefore
// also checks that it is open.
bool AbreImpresora(const QString& puerto)
{
    ArchivoImpresora = &ArchivoPropio();
    LineaImpresora = 0;
    ColumnaImpresora = 0;
    if (AbreArchivoPuerto(*ArchivoImpresora, puerto))
        return true;
    Mensajes::Aviso(TextoPuertoFallido(puerto));
    return false;
}

// May be called more than once: closing a QFile that is not open does nothing. ImprimeEn relies on
// this, since it closes before throwing and ImprimeEnPuerto closes again in its handler.
void CierraImpresora()
{
    if (ArchivoImpresora)
        ArchivoImpresora->close();
}

// A modo of 1 adds the line end; any other value sends the text alone, which is how control codes
// are sent without feeding paper. Any tipoPuerto other than "LPT" is treated as serial. For "AB"
// with modo 1, the file port gets 41 42 0D 0A and the serial port 41 42 0A 0D.
void ImprimeLinea(int modo, const QString& tipoPuerto, const QString& texto)
{
    const QByteArray bytes = AWindows1252(texto);
    if (tipoPuerto == QLatin1String("LPT")) {
        EscribeArchivo(modo == 1 ? bytes + kFinLineaArchivo : bytes);
    } else {
        if (!PuertoCom || !PuertoCom->isOpen())
            throw EInOutError(QStringLiteral("Error de entrada/salida: el puerto serie no esta abierto."));
        if (!EscribeTodo(*PuertoCom, modo == 1 ? bytes + kFinLineaSerie : bytes))
            throw EInOutError(QStringLiteral("Error de entrada/salida: la impresora no recibio los datos."));
    }
    // Reached only when the write did not throw, so the copy holds just what the port accepted.
    if (copiaActiva)
        copiaActiva->bytes_.append(modo == 1 ? bytes + kFinLineaArchivo : bytes);
}

// The form feed starts a new page, so the counters return to 0 and ImprimeEn can count lines from
// the top again. They are reset after the write, which leaves them as they were if it throws.
void SaltoPagina()
{
    EscribeArchivo(QByteArray(1, '\x0c'));
    LineaImpresora = 0;
    ColumnaImpresora = 0;
}

void CondensadoOn()
{
    EscribeArchivo(QByteArrayLiteral("\x1b\x0f"));
}

void CondensadoOff()
{
    EscribeArchivo(QByteArrayLiteral("\x1b\x12"));
}

// Converts character by character, giving one byte for each letter found in the table: "é" becomes
// 0x82. The rest goes through AWindows1252 one character at a time.
QByteArray ConvierteAcentos(const QString& texto)
{
    QByteArray r;
    r.reserve(texto.size());
    for (QChar c : texto) {
        bool convertida = false;
        for (const Cp850& m : kCp850)
            if (c.unicode() == m.letra) {
                r.append(char(m.byte));
                convertida = true;
                break;
            }
        if (!convertida)
            r.append(AWindows1252(QString(c)));
    }
    return r;
}

// Positions text by moving forward only, since paper cannot be rolled back: callers must print in
// rising line order, and in rising column order within a line. Feeds, spaces and text are gathered
// in one buffer and written together at the end. A position already passed closes the printer and
// throws, which ends the job.
void ImprimeEn(int linea, int columna, const QString& texto)
{
    if (linea < LineaImpresora) {
        CierraImpresora();
        throw EPosicionImpresion(QStringLiteral("Linea informada inválida !!! \rnº ") + QString::number(linea) +
                                 QStringLiteral(", Texto: ") + texto);
    }
    QByteArray bytes;
    if (linea > LineaImpresora) {
        ColumnaImpresora = 0;
        bytes += kFinLineaArchivo.repeated(linea - LineaImpresora);
        LineaImpresora = linea;
    }
    if (columna < ColumnaImpresora) {
        CierraImpresora();
        throw EPosicionImpresion(QStringLiteral("Columna informada inválida !!!\rNr. Columna: ") +
                                 QString::number(columna) + QStringLiteral(", se sugiere: ") +
                                 QString::number(ColumnaImpresora) + QStringLiteral("\rTexto Columna: ") + texto);
    }
    // Columns are given from 1: from position 0, column 5 adds four spaces and the text starts in
    // the fifth place. Columns 0 and 1 add no padding.
    if (columna > 0)
        for (; ColumnaImpresora < columna - 1; ++ColumnaImpresora)
            bytes += ' ';
    bytes += BytesPosicionados(texto);
    // Counts characters of the text, not bytes sent. An overstruck letter takes three bytes but
    // one place on paper, so using the byte count would push the following columns off.
    ColumnaImpresora += int(texto.size());
    EscribeArchivo(bytes);
}

// Tries the overstrike table first and leaves the remaining letters to ConvierteAcentos, so "Á"
// becomes 27 08 41 and "á" the single byte A0. The result can be longer than the text, which is
// why ImprimeEn keeps its own character count.
QByteArray BytesPosicionados(const QString& texto)
{
    // Plain ASCII, the common case, goes as it is.
    if (std::all_of(texto.cbegin(), texto.cend(), [](QChar c) { return c.unicode() < 0x80; }))
        return texto.toLatin1();
    QByteArray bytes;
    for (QChar c : texto) {
        const Sobreimpresion* s = nullptr;
        for (const Sobreimpresion& o : kSobreimpresiones)
            if (c.unicode() == o.letra)
                s = &o;
        if (s) {
            bytes += s->acento;
            bytes += '\x08';
            bytes += s->base;
        } else {
            bytes += ConvierteAcentos(QString(c));
        }
    }
    return bytes;
}

// Sends bytes untouched, with no character conversion and no line end, for data that is already in
// the printer's form. Port choice, exceptions and capture work as in ImprimeLinea.
void ImprimeBytes(const QString& tipoPuerto, const QByteArray& bytes)
{
    if (tipoPuerto == QLatin1String("LPT")) {
        EscribeArchivo(bytes);
    } else {
        if (!PuertoCom || !PuertoCom->isOpen())
            throw EInOutError(QStringLiteral("Error de entrada/salida: el puerto serie no esta abierto."));
        if (!EscribeTodo(*PuertoCom, bytes))
            throw EInOutError(QStringLiteral("Error de entrada/salida: la impresora no recibio los datos."));
    }
    if (copiaActiva)
        copiaActiva->bytes_.append(bytes);
}

// Returns an empty string both when the field does not exist and when the table has no row, so
// callers cannot tell these cases from a blank value.
QString CampoPGenerales(const QString& campo)
{
    // The data module's row when there is one, just that field read afresh.
    if (Dt1 && Dt1->TPGenerales.Active()) {
        TTable& pg = Dt1->TPGenerales;
        if (!pg.HasField(campo))
            return {};
        pg.RefrescaCampos({campo});
        return pg.IsEmpty() ? QString() : pg.FieldByName(campo).AsString();
    }
    // Without an active data module the table is opened just for this read, through a local
    // object, and the value comes from its first row.
    TTable tabla;
    AbreTabla(&tabla, QStringLiteral("PGenerales"), PathDatos, 0);
    tabla.First();
    if (tabla.Eof() || !tabla.HasField(campo))
        return {};
    return tabla.FieldByName(campo).AsString();
}

// Bold and print mode are sent with modo 0 so that they do not feed blank lines before the company
// name. Bold is switched off at the end, but mode 8 is not undone here; ImprimeFechaHora sets its
// own mode before printing.
void ImprimeEncabezado(const QString& tipoPuerto)
{
    ImprimeLinea(0, tipoPuerto, NegritaOn);
    ImprimeLinea(0, tipoPuerto, ModoImpresion(8));
    ImprimeLinea(1, tipoPuerto, Centrado(NombreEmpresa));
    ImprimeLinea(1, tipoPuerto, Centrado(DireccionEmpresa.left(60)));
    ImprimeLinea(1, tipoPuerto, Centrado(QStringLiteral("Fono: ") + TelefonoEmpresa));
    ImprimeLinea(1, tipoPuerto, QString(33, u'-'));
    ImprimeLinea(0, tipoPuerto, NegritaOff);
}

// Reads and checks the stored working date before sending anything, so an exception from that read
// leaves no half-printed block. Only EConvertError is absorbed; other exceptions pass to the
// caller.
void ImprimeFechaHora(const QString& tipoPuerto)
{
    const QString guardada = CampoPGenerales(QStringLiteral("FechaApta"));
    QString fechaApta;
    try {
        fechaApta = ValidaFecha(guardada);
    } catch (const EConvertError&) {
        // A malformed working date is shown as stored rather than losing the ticket.
        fechaApta = guardada;
    }
    // The sale clock: tests fix it to compare whole tickets.
    const QDate hoy = RelojVenta::Hoy();
    const QTime ahora = RelojVenta::Ahora();
    ImprimeLinea(0, tipoPuerto, ModoImpresion(5));
    ImprimeLinea(1, tipoPuerto, QStringLiteral("Fecha Apta.: ") + fechaApta);
    ImprimeLinea(1, tipoPuerto, QStringLiteral("Fecha: ") + ObtieneNombreDia({}, hoy) +
                                    QStringLiteral(", ") + EscribeFechaCorta(hoy));
    ImprimeLinea(1, tipoPuerto, QStringLiteral("Hora:  ") + EscribeHoraLarga(ahora));
}

// The body receives "COM" or "LPT" and should pass it on to the print calls. True means that it
// ran to the end without an exception; each false has already been logged and shown to the user.
// The body should not start another job through this function, because both would share the same
// port object and the inner one would close it.
bool ImprimeEnPuerto(const QString& puerto, const std::function<void(const QString& tipoPuerto)>& cuerpo)
{
    const bool serie = EsPuertoSerie(puerto);
    if (serie) {
        QSerialPort& com = PuertoComCompartido();
        // The port object is shared and may still be open from earlier use, possibly under another
        // name, so it is closed before being opened for this job.
        if (com.isOpen())
            com.close();
        if (!AbrePuertoSerie(com, puerto, 9600)) {
            AnotaError(QStringLiteral("No se pudo abrir el puerto ") + puerto + QStringLiteral(": ") + com.errorString());
            Mensajes::Aviso(TextoPuertoFallido(puerto));
            return false;
        }
    } else if (!AbreImpresora(puerto)) {
        // Only the log entry is added here because AbreImpresora has already shown the warning.
        // The serial branch above has to do both itself.
        AnotaError(QStringLiteral("No se pudo abrir el puerto ") + puerto);
        return false;
    }
    // Captures only the port kind and looks the port up again when called, so the three exits
    // below close the right one in the same way.
    const auto cierra = [serie] {
        if (serie)
            PuertoComCompartido().close();
        else
            CierraImpresora();
    };
    try {
        cuerpo(serie ? QStringLiteral("COM") : QStringLiteral("LPT"));
    } catch (const EInOutError& e) {
        cierra();
        AnotaError(QStringLiteral("Impresion en ") + puerto + QStringLiteral(": ") + QString::fromStdString(e.what()));
        Mensajes::Aviso(TextoPuertoFallido(puerto));
        return false;
    } catch (const std::exception& e) {
        cierra();
        const QString mensaje = QString::fromStdString(e.what());
        AnotaError(QStringLiteral("Impresion en ") + puerto + QStringLiteral(": ") + mensaje);
        Mensajes::Error(mensaje);
        return false;
    }
    cierra();
    return true;
}
