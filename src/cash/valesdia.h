// The day's slips on the station's ticket printer (ImpValPto): the correlative
// list of the closed table orders, the closed tables with their times, and the
// sales documents of one register or of all (a summary, or one line each).
//
// Each reads the date window of Parametro1 to Parametro2 (both days included)
// through a date index; Parametro12 narrows the table slips to one cashier and
// Parametro4 the register slips to one register ("Todas" or empty: every one).
// They print on whatever the port names (a serial port, a device, a file) and
// give false when the printer failed (the user has been told).
#pragma once

#include <QString>

class TTable;

bool ImprimeCorrelativo();
bool ImprimeMesasCerradas();
bool ImprimeResumenCajaAcu();
bool ImprimeDetalleCaja();

// The bodies of the tickets on an open destination (port kind "COM" or "LPT").
// The correlative list goes through a work table of the closed orders.
void ImprimeLineasCorrelativo(const QString& tipoPuerto, TTable& tmp);
void ImprimeDetMesasCerradas(const QString& tipoPuerto);
void ImprimeLineasResumenCaja(const QString& tipoPuerto);
void ImprimeLineasDetalleCaja(const QString& tipoPuerto);

// The label of a payment text (code:amount: pairs): the form's name when the
// sale was paid in one form, "No Paga." for a close without charge (code 12),
// "Otros" for several forms or an unknown code.
QString EtiquetaPago(const QString& fPago);

// The same register: equal codes, or the same number written with or without
// leading zeros ("003" and "3").
bool MismaCaja(const QString& a, const QString& b);

// An elapsed time of the closed-tables slip: hours and minutes from the
// opening to the closing time of day ("hh:mm:ss" or "hh:mm"), a closing
// earlier than the opening being the next day; empty when a time is unreadable.
QString DuracionMesa(const QString& apertura, const QString& cierre);
