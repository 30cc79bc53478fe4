/*
 * Sends text commands to the fiscal printer over the shared serial port and turns each reply's
 * status into a box, a log line and the FallaImpFiscal flag. EnPuertoFiscal opens the port, runs a
 * body and closes the port; the body calls EjecutaComandoFiscal, which exchanges one frame and
 * hands the reply to the status handling. A missing answer is handled next to the exchange, while
 * a port that fails to open or write throws up to EnPuertoFiscal. FallaImpFiscal is shared by all
 * these steps: a 1 left from before also blocks the resend, so callers must mind when it is
 * cleared.
 */
#include "core/fiscal.h"

#include "core/globales.h"
#include "core/impresion.h"
#include "platform/mensajes.h"
#include "platform/puertos.h"

#include <QDeadlineTimer>
#include <QSerialPort>

#include <atomic>

namespace fiscal_detail {

// Milliseconds, so 5 seconds at the start. Atomic, so a change made on one thread can be read on
// another without a lock.
std::atomic<int> limiteRespuesta{5000};

const QString kFinError = QStringLiteral(" ERROR ENVIADO POR LA IMPRESORA FISCAL");

// The beginnings of the printer's texts by status number; nullptr where the
// printer gives none.
const char* const kInicios[82] = {
    "Monto TOTAL DE ÍTEM excedido.",                                      // 1
    "Monto TOTAL DE ÍTEM excedido.",                                      // 2
    "Monto TOTAL DE ÍTEM no coincide.",                                   // 3
    "Monto TOTAL VENTAS DIARIAS excedido.",                               // 4
    "Warning : Memoria Flash Fiscal casi llena.",                         // 5
    "Monto TOTAL DE TRANSACCIÓN cero o negativo,",                        // 6
    "TOTAL o SUBTOTAL de la transacción no coincide.",                    // 7
    "Caracter no imprimible.",                                            // 8
    "El TOTAL de la Transacción no ha sido pagado.",                      // 9
    "Memoria Flash Fiscal llena.",                                        // 10
    "Comando no Existe.",                                                 // 11
    "Líneas de comentario excedidas.",                                    // 12
    "Impresora no responde.",                                             // 13
    "Error ocurrido al leer Memoria Flash Fiscal.",                       // 14
    "Error ocurrido al escribir en la Memoria Flash Fiscal.",             // 15
    "Informe(s) Z solicitado(s) no se encuentra(n) en Datos Fiscales.",   // 16
    "Campo numérico con caracteres no válidos.",                          // 17
    "Largo del registro incorrecto.",                                     // 18
    "Secuencia de comandos no válida.",                                   // 19
    "No se encuentra ítem para anular.",                                  // 20
    "No hay ítems para procesar comando.",                                // 21
    "No se ha ingresado recargo.",                                        // 22
    "No se ha ingresado descuento. ",                                     // 23
    "Número de caja no debe ser cero.",                                   // 24
    "Descuento mayor al 50%.",                                            // 25
    "Día incorrecto.",                                                    // 26
    "Mes incorrecto.",                                                    // 27
    "Año incorrecto.",                                                    // 28
    "Fecha u Hora es. menor a la del último cierre.",                     // 29
    "Hora incorrecta.",                                                   // 30
    "Minutos incorrectos.",                                               // 31
    "Error al leer/escribir fecha hora desde el RTC.",                    // 32
    "Valor fuera de rango permitido.",                                    // 33
    "Ya se hizo Descuento.",                                              // 34
    "Ya se hizo Recargo.",                                                // 35
    "Monto forma de pago no coincide.",                                   // 36
    "Tipo de forma de pago no coincide.",                                 // 37
    "Impresora sin Llaves cargadas.",                                     // 38
    "Razón Social no válida.",                                            // 39
    "Impresora no termina de imprimir.",                                  // 40
    "Comando no permitido sin jumper.",                                   // 41
    "Ya está en Modo Fiscal.",                                            // 42
    nullptr,                                                              // 43
    "Ya imprimió la línea de fecha-hora.",                                // 44
    "Impresora apagada, enciendala y presione aceptar.",                  // 45
    "Monto donación es mayor al vuelto.",                                 // 46
    "No se permite atrasar hora entre las 00:00 y las 00:59 hrs.",        // 47
    "No se permite adelantar hora entre las 23:00 y las 23:59 hrs.",      // 48
    "Se permite sólo un Ajuste de Fecha Hora o de Reloj +/- 1 hora.",     // 49
    "Rut no válido.",                                                     // 50
    "Monto descuento/recargo no coincide.",                               // 51
    nullptr,                                                              // 52
    nullptr,                                                              // 53
    "Máximo de líneas de artículo excedido.",                             // 54
    "Error al borrar Memoria Flash de datos.",                            // 55
    "Cambio de mercadería no habilitado.",                                // 56
    nullptr,                                                              // 57
    "Comando no permitido en Modo Fiscal.",                               // 58
    "Comando no puede hacerse en período de venta.",                      // 59
    nullptr,                                                              // 60
    "Comando no aceptado dentro de la secuencia de boleta.",              // 61
    "Fecha inicial mayor a Fecha final.",                                 // 62
    "No se puede hacer apertura de período de venta con jumper activo.",  // 63
    "Comando no permitido en Modo No Fiscal.",                            // 64
    "No se permite corrección de pago",                                   // 65
    "El almacenamiento intermedio no está vacío.",                        // 66
    "Warning : Han transcurrido más de 26 horas de período de venta.",    // 67
    nullptr,                                                              // 68
    "Monto TOTAL FORMA DE PAGO DIARIA excedido.",                         // 69
    nullptr,                                                              // 70
    "Monto TOTAL DONACIONES excedido.",                                   // 71
    nullptr,                                                              // 72
    nullptr,                                                              // 73
    nullptr,                                                              // 74
    nullptr,                                                              // 75
    "Error Grave. Data Corrupta.",                                        // 76
    "Error Grave. Overflow en TOTAL ACUMULADO.",                          // 77
    "Máximo número de boletas diarias excedido.",                         // 78
    "Sumatoria de formas de pago de la transacción excedida.",            // 79
    nullptr,                                                              // 80
    "Password incorrecta.",                                               // 81
    nullptr,                                                              // 82
};

// For the boxes only: it breaks the line before the reply, while the log keeps text and reply on
// one line.
const QString kSeparador = QStringLiteral("\n\rRespuesta : ");

// A status the printer has no number for in its table.
const QString kEstadoDesconocido = QStringLiteral("Respuesta no reconocida de la impresora fiscal.");
const QString kSinRespuesta = QStringLiteral("La impresora fiscal no respondio en el tiempo limite.");

void Registra(const QString& texto, const QString& respuesta, const QString& agregado = {})
{
    RegistraError(texto + QStringLiteral(" Respuesta : ") + respuesta + agregado);
}

// Box, log line and flag of a status reported with its own text.
void Reporta(const QString& texto, const QString& respuesta)
{
    Mensajes::Error(texto + kSeparador + respuesta);
    Registra(texto, respuesta);
    FallaImpFiscal = 1;
}

// The text of the statuses that call for a resend after "18".
QString TextoReintento(const QString& estado)
{
    // The code is compared as three characters, so the leading zero counts. 043, 080 and 082 have
    // no text in kInicios; theirs come from here, and an empty result means the status calls for
    // no resend.
    if (estado == QLatin1String("043"))
        return QStringLiteral("Falta papel o tapa abierta. Compruebe Impresora.");
    if (estado == QLatin1String("080"))
        return QStringLiteral("Error de impresion Comando 80");
    if (estado == QLatin1String("082"))
        return QStringLiteral("Error de impresion Comando 82");
    return {};
}

// Handles the status of a reply. Only the first reply of a command may be
// resent; the reply to the resend is reported like any other, so a printer
// that fails twice is never taken for one that printed.
QString TrataRespuesta(const QString& comando, const QString& respuesta, bool reenviado);

QString Envia(const QString& comando, bool& respondio)
{
    // The returned text can't tell a full reply from a partial one, so this flag does. It stays
    // false when the exchange throws.
    respondio = false;
    try {
        const QString r = EnviaComandoFiscal(comando);
        respondio = true;
        // Only the time limit is caught here. A port that is closed or refuses the frame throws a
        // plain EInOutError, which passes through to EnPuertoFiscal.
        return r;
    } catch (const EFiscalSinRespuesta& e) {
        Reporta(kSinRespuesta, e.Recibido());
        return e.Recibido();
    }
}

QString TrataRespuesta(const QString& comando, const QString& respuesta, bool reenviado)
{
    // A reply of at most one character holds no status and counts as done: a bare CR has size 1,
    // and a lone LF leaves the reply empty. Replies to 481 and 482 go back to the caller
    // unexamined, whatever they hold.
    if (comando == QLatin1String("481") || comando == QLatin1String("482") || respuesta.size() <= 1)
        return respuesta;
    const QString estado = respuesta.left(3);
    const QString reintento = TextoReintento(estado);
    if (!reintento.isEmpty()) {
        if (reenviado) {
            Reporta(reintento, respuesta);
            return respuesta;
        }
        // Must come before Reporta, which sets the flag itself; tested after it, no command would
        // ever be resent. With a failure already recorded the reply goes back with no new box and
        // no resend.
        if (FallaImpFiscal != 0)
            return respuesta;
        Reporta(reintento, respuesta);
        bool respondio = false;
        // Goes through Envia, not EjecutaComandoFiscal, so the status in the answer to 18 is not
        // looked at; it only matters that an answer came. Without one the command is not repeated,
        // and Envia has already reported the silence.
        Envia(QStringLiteral("18"), respondio);
        if (!respondio)
            return respuesta;
        const QString otra = Envia(comando, respondio);
        // Passing true ends the recursion after one level. For example, 043 is reported, 18 and
        // the command are sent, and if 080 comes back it is reported and returned without a third
        // try.
        return respondio ? TrataRespuesta(comando, otra, true) : otra;
    }
    // 060 and 068 are empty in kInicios, so they need their own texts before the general case.
    if (estado == QLatin1String("060")) {
        Reporta(QStringLiteral("Comando Invalido en periodo de No Venta"), respuesta);
    } else if (estado == QLatin1String("068")) {
        const QString texto = QStringLiteral("Periodo fiscal excede las 26 horas");
        // Done step by step instead of through Reporta, because a second box follows the error and
        // the log line carries that advice after the reply.
        Mensajes::Error(texto + kSeparador + respuesta);
        Mensajes::Aviso(QStringLiteral("Debe emitir informe Z"));
        Registra(texto, respuesta, QStringLiteral(" Debe emitir informe Z"));
        FallaImpFiscal = 1;
    } else {
        // Any other reply of two or more characters ends here as an error, including a code
        // outside the table.
        InformaErrorFiscal(estado, respuesta);
    }
    return respuesta;
}

// Sets up the shared port for the printer and opens it.
void AbrePuerto()
{
    QSerialPort& com = PuertoComCompartido();
    // An already open port is closed first, so that it is opened again for ImpBolPto at 19200
    // baud.
    if (com.isOpen())
        com.close();
    if (!AbrePuertoSerie(com, ImpBolPto, 19200))
        throw EInOutError(TextoPuertoFallido(ImpBolPto) + QStringLiteral(" ") + com.errorString());
}

// One fixed command: an error of the port is shown and logged, and counts as a
// failure of the printer.
void ComandoFijo(const QString& comando)
{
    // The command doubles as the name in the log line. Capturing it by reference holds because
    // EnPuertoFiscal runs the body before it returns.
    EnPuertoFiscal(comando, [&comando] { EjecutaComandoFiscal(comando); });
}

}  // namespace fiscal_detail

QString ErroresFiscales(int numero)
{
    // The range is tested before the table is read. Numbers start at 1 and the array at 0, so 45
    // reads entry 44, while 43 finds nullptr and gives an empty text.
    if (numero < 1 || numero > 82 || !fiscal_detail::kInicios[numero - 1])
        return {};
    QString texto = QString::fromUtf8(fiscal_detail::kInicios[numero - 1]) + fiscal_detail::kFinError;
    if (numero == 45)
        texto += QStringLiteral("\n\rCUANDO HAYA PRENDIDO LA IMPRESORA PUEDE REINTENTAR LA IMPRESION DEBE CANCELAR "
                                "LA IMPRESION");
    return texto;
}

int LimiteRespuestaFiscal()
{
    return fiscal_detail::limiteRespuesta;
}

void FijaLimiteRespuestaFiscal(int milisegundos)
{
    // Takes effect with the next command, since each exchange reads the limit once when it starts
    // waiting. A negative value makes the wait endless.
    fiscal_detail::limiteRespuesta = milisegundos;
}

QString EnviaComandoFiscal(const QString& comando)
{
    // The port must have been opened beforehand, normally by EnPuertoFiscal; this function neither
    // opens nor closes it.
    if (!PuertoCom || !PuertoCom->isOpen())
        throw EInOutError(QStringLiteral("Error de entrada/salida: el puerto de la impresora fiscal no esta abierto."));
    QSerialPort& com = *PuertoCom;
    com.clear(QSerialPort::Input);   // nothing left over from an earlier exchange
    // Latin-1 gives one byte per character, so command 32 travels as the four bytes 87 33 32 88
    // (hex).
    const QByteArray marco = QByteArray("\x87") + comando.toLatin1() + QByteArray("\x88");
    if (!EscribeTodo(com, marco))
        throw EInOutError(QStringLiteral("Error de entrada/salida: la impresora fiscal no recibio el comando."));

    QByteArray respuesta;
    // One deadline covers the whole reply, not each read: with a limit of 5000, a first piece
    // after 3000 ms leaves 2000 ms for the rest.
    const QDeadlineTimer limite(LimiteRespuestaFiscal());
    for (;;) {
        if (com.bytesAvailable() == 0) {
            // Also reached when the wait fails for another reason than time. The exception carries
            // the bytes gathered so far, so they can still be shown and logged.
            if (limite.hasExpired() || !com.waitForReadyRead(int(limite.remainingTime())))
                throw EFiscalSinRespuesta(QString::fromLatin1(respuesta));
            continue;
        }
        const QByteArray pedazo = com.read(5000);
        // Only a piece that is exactly one LF ends the reply, and it is not added to it; an LF
        // that arrives together with other bytes is kept.
        if (pedazo == "\n")
            break;
        respuesta += pedazo;
        // The reply may come in pieces, such as "04" and then "3" with the CR, so the whole text
        // is searched. The CR stays in the returned reply.
        if (respuesta.contains('\r'))
            break;
    }
    return QString::fromLatin1(respuesta);
}

QString EjecutaComandoFiscal(const QString& comando)
{
    bool respondio = false;
    const QString respuesta = fiscal_detail::Envia(comando, respondio);
    // Envia has already reported the silence; a partial reply must not be read as a status as
    // well.
    if (!respondio)
        return respuesta;
    return fiscal_detail::TrataRespuesta(comando, respuesta, false);
}

void InformaErrorFiscal(const QString& estado, const QString& respuesta)
{
    bool numero = false;
    const int n = estado.toInt(&numero);
    // "050" gives 50 and its table text; "099" or a code that is not a number gets the
    // unknown-status text.
    const QString texto =
        numero && n >= 1 && n <= 82 ? ErroresFiscales(n) : fiscal_detail::kEstadoDesconocido;
    fiscal_detail::Reporta(texto, respuesta);
}

void EnPuertoFiscal(const QString& nombre, const std::function<void()>& cuerpo)
{
    try {
        fiscal_detail::AbrePuerto();
        cuerpo();
    } catch (const EInOutError& e) {
        // EFiscalSinRespuesta derives from EInOutError, so a body that calls EnviaComandoFiscal
        // directly has its timeouts reported here too.
        const QString texto = QString::fromStdString(e.what());
        Mensajes::Error(texto);
        RegistraError(QStringLiteral("Comando fiscal ") + nombre + QStringLiteral(": ") + texto);
        FallaImpFiscal = 1;
    }
    // Runs after a normal body and after a caught error alike, so the port is free for its next
    // user.
    PuertoComCompartido().close();
}

void AbrePeriodoFiscal()
{
    // Cleared first, so that the test below speaks of this command alone and a resend is possible.
    FallaImpFiscal = 0;
    fiscal_detail::ComandoFijo(QStringLiteral("32"));
    if (FallaImpFiscal == 0)
        Mensajes::Informa(QStringLiteral("Periodo de Ventas, iniciado correctamente."));
}

void AbreGabetaDinero()
{
    fiscal_detail::ComandoFijo(QStringLiteral("34100000"));
    // Cleared after the command: a drawer that fails is shown and logged, but does not count as a
    // failed receipt for the screens that test the flag.
    FallaImpFiscal = 0;
}

void CierraPld()
{
    // The flag is not touched around this command, so a failure leaves it at 1 for the caller.
    fiscal_detail::ComandoFijo(QStringLiteral("90"));
}
