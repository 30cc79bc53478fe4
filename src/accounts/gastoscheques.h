// Cheques written to suppliers for expenses: each cheque pays one or more
// supplier invoices, one GastosChe line per invoice. The lines of a cheque are
// written and deleted together, in one transaction, and filed under the
// working date's year and month (the month the register shows). The monthly
// register and a supplier's detail read the month's lines by index; the
// status of a supplier's invoices says what each still owes.
#pragma once

#include <QDate>
#include <QString>
#include <QVector>

class TTable;

struct LineaCheque {
    QString numDoc;      // the invoice paid
    QString concepto;
    qint64 monto = 0;    // whole pesos
};

struct ChequeProveedor {
    QString proveedor;   // supplier RUT
    QString nroCheque;
    QString fecha;       // issue date, dd/mm/yyyy
    QString fechaVcto;
    QString nombre;
    QVector<LineaCheque> lineas;
};

// Writes the cheque's lines (Secuencia 1, 2 ...) under the working month.
void GrabaCheque(const ChequeProveedor& cheque, const QDate& mesTrabajo);
// Deletes every line of a cheque; the number of lines deleted.
int EliminaCheque(const QString& proveedor, const QString& nroCheque);
bool ExisteCheque(const QString& proveedor, const QString& nroCheque);

// One register row: a supplier's cheques of the month.
struct FilaRegistroCheques {
    QString proveedor;
    QString nombre;
    QString nroCheque;   // the last one read
    QString fecha, numDoc, concepto;
    int cheques = 0;     // distinct cheques
    qint64 monto = 0;
};
QVector<FilaRegistroCheques> RegistroChequesMes(int ano, int mes);

// One row of a supplier's detail: a cheque of the month.
struct FilaDetalleCheques {
    QString nroCheque, numDoc, fecha, concepto, nombre;
    int secuencia = 0;
    qint64 monto = 0;
};
// The supplier's cheques whose issue date falls in the month, and the count
// of their lines.
QVector<FilaDetalleCheques> DetalleChequesMes(const QString& proveedor, int ano, int mes, int* lineas = nullptr);

// The payment status of an invoice, as the invoice list shows it.
struct EstadoFactura {
    QString estado;      // "1" paid, "0" pending
    QString tipPago;     // "1" paid, "2" partly paid, "0" nothing paid
    QString descrip;
};
EstadoFactura EstadoDeFactura(double total, double pagado, double saldo, const QDate& vence, const QDate& hoy);
