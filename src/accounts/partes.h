// What the customer and supplier masters do beyond showing a row: the purchase
// statistics of a party from its documents, the guard against deleting a party
// that has documents, the name search by fragment and the customer's delivery
// history. Parties are Clientes and Proveedor rows, keyed Codigo;CodAux;
// documents point at them by Rut;CodAux.
#pragma once

#include <QDate>
#include <QString>

class TTable;

struct EstadisticasParte {
    bool hayDocumentos = false;
    QString priCompra;   // issue date of the first counted document (short date)
    QString ultCompra;   // issue date of the party's last document in number order
    qint64 compraMesAnterior = 0, deudaMesAnterior = 0;
    qint64 compraMes = 0, deudaMes = 0;
    qint64 compraTotal = 0, deudaTotal = 0;
};

// The totals of the party's documents of one kind ("CLI" or "PRO"): those of
// the month before today's (December of the year before in January), those of
// today's month and year, and all of them; amounts and balances in whole pesos.
// Reads only the party's documents.
EstadisticasParte CalculaEstadisticas(const QString& codigo, const QString& codAux, const QString& clienProve,
                                      const QDate& hoy);

// Writes the statistics into the party row the table stands on, with FecUpD;
// a party without documents keeps its stored values. True when written.
bool ActualizaEstadisticas(TTable& maestro, const QString& clienProve, const QDate& hoy);

// The party has a sales or purchase document.
bool ParteConDocumentos(const QString& codigo, const QString& codAux);

// Whether a name holds the fragment, whatever the case of either.
bool NombreContiene(const QString& nombre, const QString& fragmento);

// Copies into `resultados` (emptied first) the rows of the master table whose
// name holds the fragment, in the master's current order; the count.
int BuscaPorFragmento(TTable& maestro, const QString& fragmento, TTable& resultados);

// Fills `historial` (emptied first) with the customer's delivery lines, left
// out the comment and modifier lines (codes holding "**c/" or "C/").
void CargaHistorialDelivery(const QString& codigo, TTable& historial);

// Field specs of the two work tables of the masters.
QString DefinicionBusquedaPartes(bool proveedor);
extern const char* const kDefinicionHistorialDelivery;
