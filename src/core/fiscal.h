// The fiscal printer: short text commands framed by the bytes 87 and 88 (hex)
// on the shared serial port at 19200 baud, and the status code in the first
// three characters of its reply. An error status is shown, logged in
// LOGERROR.TXT and leaves FallaImpFiscal at 1, which the payment screens test
// after a fiscal receipt.
#pragma once

#include "core/tablas.h"

#include <QString>

#include <functional>

// The printer's error text for a status number from 1 to 82 (empty for the
// numbers the printer gives no text and for any other number).
QString ErroresFiscales(int numero);

// How long a reply may take to arrive, in milliseconds.
int LimiteRespuestaFiscal();
void FijaLimiteRespuestaFiscal(int milisegundos);

// A printer that did not answer within the time limit; carries what had
// arrived by then.
class EFiscalSinRespuesta : public EInOutError {
public:
    explicit EFiscalSinRespuesta(const QString& recibido)
        : EInOutError(QStringLiteral("La impresora fiscal no respondio.")), recibido_(recibido) {}
    const QString& Recibido() const { return recibido_; }

private:
    QString recibido_;
};

// Sends one frame on PuertoCom (already open on the fiscal printer's port) and
// returns the reply, read until a CR arrives or a read brings a lone LF.
// EInOutError when the frame cannot be written, EFiscalSinRespuesta when the
// reply does not end within the time limit.
QString EnviaComandoFiscal(const QString& comando);

// Sends a command and handles the status of its reply: paper out and the
// print errors 80 and 82 are reported once and the command resent after "18";
// every other status is reported through the error table. A printer that does
// not answer is reported too. Returns the last reply.
QString EjecutaComandoFiscal(const QString& comando);

// Reports a status: error box, log line, FallaImpFiscal := 1.
void InformaErrorFiscal(const QString& estado, const QString& respuesta);

// Opens PuertoCom on the receipt-printer port ImpBolPto for the printer, runs
// the body and closes the port. A port that cannot be opened or written is
// shown and logged under the name given, and sets FallaImpFiscal.
void EnPuertoFiscal(const QString& nombre, const std::function<void()>& cuerpo);

// The commands the system issues itself, each opening and closing the port
// ImpBolPto: the sales period ("32"), the cash drawer ("34100000") and "90".
void AbrePeriodoFiscal();
void AbreGabetaDinero();
void CierraPld();
