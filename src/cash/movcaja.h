// Money that enters or leaves a cashier's drawer outside a sale: income added
// to his register, expenses paid from the drawer (SalidaCaja), withdrawals
// authorised by an administrator (RetiroDinero), staff salary advances
// (Anticipos, optionally also a drawer expense), and the vouchers printed for
// each on the ticket printer. Also the time clock (RegEntrada) and the working
// date in words.
//
// The drawer opens (PulsoGabeta) only after a movement was stored: a voucher
// printed of what is merely on screen never opens it.
#pragma once

#include "core/consultascaja.h"

#include <QDate>
#include <QString>
#include <QStringList>

class TTable;

// ---- income --------------------------------------------------------------

enum class ResultadoIngreso { Grabado, SinCaja, SinCampoIngreso };

// Adds the amount to Caja.Ingreso of the cashier's register, in one
// transaction that finds the row again.
ResultadoIngreso GrabaIngresoCaja(const QString& cajero, qint64 monto);

// "COMPROBANTE INGRESO CAJA/": three concept lines, the amount text as typed.
// With pulso the drawer pulse follows the cut. False when the port failed; an
// empty port prints nothing.
bool ImprimeIngresoCaja(const QString& puerto, const QStringList& conceptos, const QString& monto, bool pulso);

// ---- expenses --------------------------------------------------------------

struct DatosGastoCaja {
    QString cajero;
    QString boleta;      // digits
    QString concepto;
    QString categoria;
    qint64 monto = 0;
};

// Inserts the expense on the working date with the next Secuencia of the
// whole table, in one transaction. Returns the Secuencia.
qint64 GrabaGastoCaja(const DatosGastoCaja& gasto);

enum class ResultadoEliminaGasto { Eliminado, NoExiste, EsAnticipo, OtroCajero };

// Deletes an expense the cashier entered himself (Estado "0"); an advance's
// row, or another cashier's, stays.
ResultadoEliminaGasto EliminaGastoCaja(qint64 secuencia, const QString& cajero);

// "GASTOS CAJA": the expense voucher meant to be signed by whoever got the money.
bool ImprimeComprobanteGasto(const QString& puerto, const QString& concepto, const QString& monto);
// "COMPROBANTE RETIRO CAJA/": the cash-out voucher of an expense on screen
// (nothing stored, so no drawer pulse).
bool ImprimeSalidaEnPantalla(const QString& puerto, const QString& concepto, const QString& monto);

// ---- withdrawals -----------------------------------------------------------

// Inserts the withdrawal (authorised by codigo, from the register cajero) on
// the working date with the next Secuencia, in one transaction.
qint64 GrabaRetiroDinero(const QString& codigo, const QString& cajero, const QString& concepto, qint64 monto);

// "COMPROBANTE DE RETIRO DINERO"; montoMostrado is the amount as the screen
// shows it; autorizador the staff code whose name is printed.
bool ImprimeRetiroDinero(const QString& puerto, const QString& autorizador, const QString& concepto,
                         const QString& montoMostrado, bool pulso);

// ---- staff advances --------------------------------------------------------

struct DatosAnticipo {
    QString rut;
    QString cajero;      // the register the money leaves from
    int mes = 0;         // the chosen month
    int anoVentas = 0;   // the year box: selects the sales of the base
    qint64 monto = 0;
};

enum class ResultadoAnticipo { Grabado, NoExiste, Bloqueado, Excede };

// Stores an advance and, with AnticipoEnCaja "1", its drawer expense
// (category "01", Estado "1"): both or neither. The person, his block and the
// available amount are checked again inside the transaction.
ResultadoAnticipo GrabaAnticipo(const DatosAnticipo& datos);

// The date an advance is stored under: the working date as PGenerales keeps
// it for the working month, otherwise day 28 of the chosen month.
QString FechaAnticipo(int mes);

// "ANTICIPO": name from Parametro14, RUT text from Parametro27, amount from
// Parametro10.
bool ImprimeAnticipo(const QString& puerto, const QString& mes, const QString& ano);
// "DETALLE ANTICIPOS" of a dataset with Cajero, Fecha, Concepto and Monto,
// from its first row to its last.
bool ImprimeDetAnticipos(const QString& puerto, const QString& rut, const QString& nombre, TTable& anticipos);

// ---- time clock and working date ------------------------------------------

// Parametro1 "I" or "S", Parametro2 the staff code: writes the first or
// second mark of that kind for the working date; ResultadoOk 1 when written,
// 0 when both were there.
void RegistraEntradaSalida();
void GrabaRegEntrada(const QString& codigo, const QString& marca, const QString& nombre, const QDate& fecha);

// The working date in words: "Lunes, 5 / Marzo / 2012".
QString FechaTrabajoEnPalabras();
