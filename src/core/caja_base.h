// What the table service needs of the cash registers: the open register of
// the station, whose opening folio closed orders and logs record.
#pragma once

#include <QString>

class TTable;

// This installation's own registers. A register received from a branch keeps
// that branch's code in Local; an own register has Local empty. Every look-up
// of the registers of this installation (opening, sale, income, balancing,
// close, daily close) goes through these, so a branch's register is never
// taken for one of this installation's cashiers.
//
// Puts caja on the own rows, in the order Caja;Fecha;Hora; the range holds
// until the table's index is changed.
void CajasPropias(TTable& caja);
// Puts caja on the cashier's own register (the first own row of his code);
// false when he has none or the code is empty.
bool UbicaCajaPropia(TTable& caja, const QString& cajero);

// Puts the data module's Caja table on the open register of CajaActual (its
// first own row). When that register has no row, the result is false.
bool UbicaCajaActual();

// The register's opening folio as closed orders and logs record it
// (NCajaCierre): FolioAprtra of the row UbicaCajaActual leaves current,
// filled with zeros on the left to 8 characters.
QString NCajaCierreActual();

class QDate;

// The working date: PGenerales.FechaApta through ValidaFecha, as a date.
QDate FechaTrabajo();
// The working date as a date field shows it, where the sales reports open:
// today when PGenerales holds no date.
QString FechaTrabajoCorta();

// Adds a payment to the cashier's register row (the first Caja row of
// CajaActual; ECierreVenta, nothing written, when he has none): each
// payment global above 0 (DebitoEfe, DebitoChe, DebitoTar, DebitoDeb,
// DebitoOtd, DebitoRst) to its own field, credito to Credito, MontoDescuento
// to Descuento and venta to VentaDia and Pagado. The row stays current. Runs
// inside the caller's transaction (its own when there is none).
void GrabaMovCaja(double venta, double credito);

// Counts the receipt counter up by one: the cashier's Caja.Boleta when
// ManejaObs is "1", otherwise PGenerales.Boleta.
void IncrementaBoleta();

// True when no register of this installation is open.
bool CajaVacia();

// The tips of the closed tables of the working date: their sum as a whole
// number, ":" and "0".
QString SumaPropinasDia();

// An amount rounded to the hundred, half up: 1249 gives 1200, 1250 gives 1300.
double RedondeaCentena(double monto);

// "(*)" when the two amounts differ, empty otherwise.
QString MarcaDiferencia(double a, double b);
