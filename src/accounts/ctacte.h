// The current account of one party as the account screens work on it: the
// statement work table loaded from the party's documents, the payment of
// marked invoices, the portfolio documents, and the one transaction that
// writes what the screen changed back to Facturas, Doctos, TransPago and
// Clientes. The screens hold no rule of their own beyond showing these.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

class TTable;

extern const char* const kDefinicionEstadoCta;   // key TipoDoc;Estado;Secuencia, index Numero
extern const char* const kDefinicionDoctosCartera;   // key Rut;CodAux;Secuencia

struct TotalesCuenta {
    qint64 debitos = 0;
    qint64 creditos = 0;
    qint64 Saldo() const { return debitos - creditos; }
};

// A whole-peso amount as the statement shows it: separators, right-aligned to 10.
QString MontoCuenta(qint64 monto);
qint64 LeeMonto(const QString& texto);

// Total and Pagado of every document of the party, of any kind and state.
TotalesCuenta TotalDeuda(const QString& codigo, const QString& codAux);

// Fills the statement (emptied first) with the party's documents: customer
// invoices, credit notes and, in AVT mode, advances (held as FAC with
// Operacion "AVT"); supplier invoices. The sums of Debe and Haber; `filas`
// the rows appended.
TotalesCuenta CargaEstadoCta(TTable& temporal, const QString& codigo, const QString& codAux, bool proveedor, bool avt,
                             const QDate& hoy, int* filas = nullptr);

// The marked rows among the open invoices (the range the payment page sets).
struct Marcados {
    int filas = 0;
    qint64 debe = 0;
    qint64 haber = 0;
};
Marcados SumaMarcados(TTable& temporal);

// Spreads a payment over the marked open invoices in order: each paid in full
// while the money lasts, the last one in part. Then the marks are cleared and
// fully paid rows become Estado "1".
void DistribuyePago(TTable& temporal, qint64 pagado, const QString& docPago);
void LimpiaMarcas(TTable& temporal);

// The party's portfolio documents into the work table (emptied first); cash
// and card documents are not listed. Totals: in portfolio, paid ("003").
TotalesCuenta CargaDoctos(TTable& tempDoc, const QString& codigo, const QString& codAux);

// What "A&ceptar" writes, in one transaction of the data folder: the payment
// documents of TblDocTmp into Doctos, the transactions of each invoice paid
// since the load, each changed invoice's new Pagado and Saldo (added to what
// is stored, so another station's payment stays), and the state changes of
// the portfolio. The work tables change only once it committed. True when
// something was written.
bool GrabaCuentaCorriente(TTable& temporal, TTable* tempDoc, const QString& rut, const QString& codAux,
                          const QString& cliPro, const QDate& hoy);

// An invoice registered by hand on the account: a statement row that reaches
// Facturas with the next "A&ceptar".
struct FacturaRegistrada {
    QString codigo, codAux, digito, numero, vendedor, condPago, clienProve;
    QDate emision, vence;
    qint64 neto = 0, total = 0;
    QString iva;   // as the page shows it
};
void RegistraFactura(TTable& temporal, const FacturaRegistrada& f);
// An invoice of that number and party kind on file, of any party.
bool FacturaEnArchivo(const QString& numero, const QString& clienProve);
// The party already holds an invoice of that number, on file or in the statement.
bool ParteTieneFactura(TTable& temporal, const QString& rut, const QString& codAux, const QString& numero);

// Unsaved changes of the work tables (payments, registrations, state changes).
bool CambiosPendientes(TTable& temporal, TTable* tempDoc);

// Undoes the payments of one invoice: its payment documents filed against it
// (not credit notes), its transactions, and its Pagado and Saldo; one transaction.
void AnulaPagoFactura(const QString& rut, const QString& codAux, const QString& tipoDoc, const QString& numero);

// Deletes the marked portfolio documents and gives what each paid back to the
// invoices it paid, once: its transactions go with it; one transaction. The
// count deleted.
int EliminaDoctosMarcados(TTable& tempDoc, const QString& rut, const QString& codAux);

// The payment voucher of the rows paid since the load (SePago above 0), in
// the statement's current order and range, on the invoice printer ImpFacPto
// (a port or a file). Each printed row's SaldoIni becomes its balance, so a
// second voucher starts from it. False, after a warning, when the
// destination cannot be opened: nothing is printed nor changed.
bool ImprimeComprobantePago(TTable& temporal, bool cliente);
