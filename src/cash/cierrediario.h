// The close of the working day: the close ticket "-CIERRE DEL DIA- " on the
// ticket printer and as the close document CD<digits>.DOC, the close itself
// (one transaction), and the close e-mail built from the document.
#pragma once

#include "platform/correo.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

// The close document of a working date as stored (its digits, in their order):
// PathCierreDiario/CD14122026.DOC for 14/12/2026.
QString DocumentoCierre(const QString& fechaTexto);

// The name of this branch (Locales of PGenerales.LocalVta); empty when none.
QString NombreLocalVta();

// Composes the close ticket of a date on an open destination ("COM" or
// "LPT"); textoFecha is the date as the title shows it, anulaciones adds the
// cancellations and discounts. Raises the errors of ImprimeLinea.
void CuerpoCierreDiario(const QString& tipoPuerto, const QDate& fecha, const QString& textoFecha, bool anulaciones);

// Prints the close ticket on a port: of the date in Parametro1 when
// ModoLlamada is "ReimpDiario", otherwise of the working date; with the
// cancellations and discounts when Parametro18 is "1". An empty port prints
// nothing and gives true; a port that cannot be opened or written is reported
// to the user and gives false.
bool ImprimeCierreDiario(const QString& puerto);

// The message of the open-registers refusal, listing every Caja row; empty
// when no register is open.
QString TextoCajasAbiertas();

enum class ResultadoCierreDiario {
    Cerrado,
    CajasAbiertas,     // a register is open: nothing written
    ErrorImpresion,    // the ticket or the document could not be written: nothing written
    YaCerrado,         // another station closed this working date meanwhile: nothing written
    MesaConPedido      // a table holds an order: nothing written
};

// The first table (of a Mesas row) whose order still has lines in Comanda,
// as "<mesa> del salon <salon>"; empty when none does. Lines of the delivery
// hand-over area (no table) do not count.
QString MesaConPedidoAbierto();

// Closes the working date fechaApta (PGenerales.FechaApta as stored when the
// close began): refuses while a table holds an order (its name in *mesa),
// prints the close ticket on the port, writes the close document, then in one
// transaction checks again that no register is open, that no table holds an
// order and that the working date is still fechaApta, deletes what is left of
// the order lines (the delivery hand-over area),
// makes the live stock of every article its opening stock, restarts the
// counter-sale and delivery folios, advances the opening folio and the working
// date (tomorrow when hoy is the working date, else hoy) and frees every table.
// avance(hecho, total) reports the rows walked. Messages are the caller's.
ResultadoCierreDiario CierraDia(const QString& puerto, const QString& fechaApta, const QDate& hoy,
                                const std::function<void(qint64, qint64)>& avance = {}, QString* mesa = nullptr);
// The message of a close refused for a table that holds an order.
QString TextoMesaConPedido(const QString& mesa);

// The lines of a close document as the e-mail carries them: lines of spaces
// and control characters left out, each other line from its first character
// above the space, with every character outside 32..126 removed.
QStringList LineasCorreoDocumento(const QByteArray& documento);
// The body of the close e-mail.
QStringList CuerpoCorreoCierre(const QString& fechaTexto, const QStringList& lineasDocumento, const QString& local);
// The close e-mail CorreoCierreDiario from the settings in PGenerales.
Correo::Mensaje CorreoCierreDiario(const QStringList& cuerpo, const QString& nombreRemitente);
// The SMTP server of PGenerales (the password unscrambled, no login step) with
// the station's certificate file setting [Correo]/ArchivoCA.
Correo::Servidor ServidorCorreoCierre();
// True when PGenerales names a sender (Emisor).
bool HayRemitenteCorreo();
