// Ticket print jobs on text printers: a kitchen or bar ticket with the new
// lines of one printer, or a customer ticket (pre-bill, closed account,
// counter, delivery or no-charge ticket) with every line of an order; the
// ticket headers and the body that composes every copy.
//
// The lines table has the order-entry line fields: Loaded, Menu, CabMenu,
// CodMenu, Impresora, ImpresAux, Imprime, Codigo, Descrip, Cantidad, Descto,
// DifereCam, Consumo, Tipo_MSG and Secuencia. The body reads the current table
// (SalonActual, MesaActual) in Mesas, staff names in Vendedor, the printer and
// salon names and the working date in PGenerales, and the footer texts in
// Formatos, all in the data folder PathDatos.
#pragma once

#include "core/resguardo.h"

#include <QString>

class TTable;

// The web address printed at the foot of customer tickets.
inline const QString PaginaWebProducto = QStringLiteral("www.tarvion.cl");

// Prints one ticket job on a port (a "COM" port, an "LPT" port or a file path)
// and keeps what was printed in ULTIMOVALE.PRN of the temporary folder, for the
// reprint. impresora is a printer number "1" to "7" (kitchen or bar ticket) or
// "CARGA" (customer ticket). An empty port prints nothing and gives true. A
// port that cannot be opened or stops taking bytes is reported to the user;
// then, or when composing fails, the result is false and ULTIMOVALE.PRN stays
// as it was. After a kitchen ticket every line it printed for its printer is
// handed on to the next printer of its mask.
bool ImprimeVale(const QString& puerto, const QString& impresora, const QString& marca, const QString& numero,
                 const QString& tipoVenta, const QString& propina, const QString& marcaRevision,
                 const QString& folio, bool sinCobro, TTable& lineas, bool encabezadoEmpresa, bool modoCuenta);

// Composes every copy of a job on an open destination ("COM" or "LPT"). Raises
// the errors of ImprimeLinea.
void ImprimeCuerpoVale(const QString& tipoPuerto, const QString& impresora, const QString& numero,
                       const QString& tipoVenta, const QString& marca, const QString& propina,
                       const QString& marcaRevision, const QString& folio, bool sinCobro, TTable& lineas,
                       bool encabezadoEmpresa, bool modoCuenta);

// Hand-on of the lines table's current line: when the position equals the
// printer selector, its mask's first "1" becomes "*".
void MarcaImpresora(const QString& posicion, const QString& impresora, TTable& lineas);

// Copies of a job: printer "1" one, "2" to "7" CopiasComanda1 to 6; customer
// tickets NValesVenta for sale kinds "1" and "2", otherwise NValesMesas.
int CopiasVale(const QString& impresora, const QString& tipoVenta);
// The position (from 1) of the first "1" of a printer mask; 0 when none.
int PrimeraImpresora(const QString& mascara);

// Ticket headers and the annulled line.
void CabeceraComanda(const QString& tipoPuerto, const QString& numero, const QString& nombreImpresora,
                     bool anulado);
void CabeceraCajero(const QString& tipoPuerto, const QString& numero, const QString& nombreImpresora,
                    const QString& tipoVenta, bool anulado);
void CabeceraPreCuenta(const QString& tipoPuerto, const QString& numero, const QString& marcaRevision,
                       const QString& folio);
void ImprimeAnulado(const QString& tipoPuerto);

// The payment a customer ticket prints ("Forma de Pago", "Pagado", "Vuelto")
// set for the jobs printed while it lives: DetallePago the payment text,
// AuxPago1 and AuxPago2 the amounts handed over and back, as the payment
// screen shows them. When it ends it gives back every program-wide value a
// ticket job reads or writes (the payment values, the amounts the body takes
// apart, the discount, the current table, the bill's title, the order
// message and the delivery customer), as they were when it began. It clears
// the delivery customer, so a ticket of another sale never carries the one
// being taken.
class PagoEnVale {
public:
    PagoEnVale(const QString& textoPago, double entregado, double vuelto);
    PagoEnVale(const PagoEnVale&) = delete;
    PagoEnVale& operator=(const PagoEnVale&) = delete;

private:
    ResguardoGlobales resguardo_;
};
