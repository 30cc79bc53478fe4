// The payment documents a payment is split into, before they are filed in the
// portfolio: the work table TblDocTmp of the temporary folder, which the split
// dialog fills and the account screens and the purchase posting read when they
// save, and the rules that fill it (numbers, amounts, due dates, interest).
//
// The delivery screen keeps a table of its own under the same name in another
// layout; whoever opens it here gets the payment-document layout, made anew
// when the table is missing or laid out otherwise.
#pragma once

#include <QDate>
#include <QString>

class TTable;

// The field spec, key DocIni;TipoDoc. Party and name fields are as wide as the
// customer and supplier tables hold them.
extern const char* const kDefinicionTblDocTmp;
extern const char* const kLlaveTblDocTmp;

// Opens TblDocTmp of PathTemporal shared (a grid shows it), creating it when
// missing or in another layout; its rows stay.
void AbreTblDocTmp(TTable& tabla);
// Makes TblDocTmp anew, empty: a payment starts with no documents of an
// earlier one.
void CreaTblDocTmpVacia();

// One split of an amount into payment documents.
struct DivisionDocumentos {
    qint64 monto = 0;          // whole pesos
    int cantidad = 1;          // below 1 counts as 1
    qint64 primerNumero = 0;
    int dias = 30;             // between due dates; below 1 counts as 1
    bool primeroAlDia = false; // the first document is paid today
    QDate primerVencimiento;
    QDate hoy;
    QString tipoDoc;           // OtDocPago code
    QString banco;
    QString clienProv;         // "CLI" or "PRO"
    QString codigo;            // holder
    QString codAux;
    QString nombre;
};

// "CLI", or "PRO" for the supplier modes "CtasPagar" and "Compras".
QString ClienProvDeModo(const QString& modo);

// Empties the table and writes the documents: consecutive numbers from the
// first, equal amounts with the rest on the last, due dates every `dias` days
// from today (the first, when paid today, on the first due date). One
// transaction of the temporary folder.
void CreaDocumentos(TTable& tabla, const DivisionDocumentos& d);

// Interest of each document: amount x days past the first due date x daily
// factor (percent), rounded to whole pesos, when the days reach `aplicarDespues`.
void CalculaInteres(TTable& tabla, double factorDiario, int aplicarDespues, const QDate& primerVencimiento);

// The sum of the documents' amounts, whole pesos.
qint64 SumaDocumentos(TTable& tabla);

// A document number as the table keeps it: a whole number, zero-padded to 8.
QString NumeroDocumento(qint64 numero);
