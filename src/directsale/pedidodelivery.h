// The delivery desk's data: its customers in Clientes, the hand-over of the
// picked lines from the order entry, the charged order's history and queue
// row, and the dispatch queue PorDspchar / Dspchado.
//
// A queued order is named by its customer, its queue number NCierre and its
// Secuencia, which holds the order's number in the customer's history
// HistDelvry: unique for the customer, so an order never meets an older one
// of the same queue number, and the customer card lists that very order.
#pragma once

#include <QTime>
#include <QString>
#include <QVector>
#include <optional>

class TTable;

struct ClienteDelivery {
    QString codigo, nombre, direccion, comuna, referencia;
};

// The customer of that exact code (CodAux empty or not), when there is one.
std::optional<ClienteDelivery> BuscaClienteDelivery(const QString& codigo);
// Saves Nombre, Direccion1, Comuna and Represent on the customer's row, or a
// new row of that code. A code whose digits are none or only "0" is not saved
// (false).
bool GrabaClienteDelivery(const ClienteDelivery& cliente);

// ---- hand-over of picked lines ----------------------------------------------

// The highest Secuencia of the salon's hand-over area (Comanda, empty table
// number); 0 when empty.
qint64 UltimaSecuenciaEntrega(const QString& salon);
// Moves the lines the order entry just saved into the hand-over area (those of
// this cashier numbered after `desde`) to the end of the delivery work table,
// Loaded "1", and takes them out of Comanda. Returns the lines moved.
int TomaLineasEntrega(const QString& salon, const QString& cajero, qint64 desde, TTable& temporal);

// ---- charged order -------------------------------------------------------------

struct PedidoCola {
    QString codClie;
    qint64 nCierre = 0;
    qint64 secuencia = 0;   // the order's number in the customer's history
    QString nombre, folio, motorista;
    QString difMenu, descto, total;
    QTime tiempo;
    QString entregado, horaEntrega;
};

// Inside the sale's close: the lines go to the customer's history and the
// order enters the queue under the customer's next queue number (1 when
// nothing of his waits) with the folio the sale was closed under. Returns the
// queued order.
PedidoCola RegistraPedidoDelivery(const QString& codClie, const QString& nombre, const QString& folio,
                                  double difMenu, double descto, double total, TTable& lineas);

// ---- dispatch queue ------------------------------------------------------------

QVector<PedidoCola> PedidosPorDespachar();
// The dispatched orders not yet delivered, read through the Entregado index.
QVector<PedidoCola> PedidosDespachados();
// Moves the waiting order to Dspchado with its rider and the time of now, in
// one transaction; false (nothing written) when the order is no longer
// waiting (another station dispatched or removed it).
bool DespachaPedido(const PedidoCola& pedido, const QString& motorista);
// Entregado "1" and HoraEntrega on the dispatched order; false when it is gone.
bool EntregaPedido(const PedidoCola& pedido);
// Deletes the order from the waiting or the dispatched list; false when gone.
bool QuitaPorDespachar(const PedidoCola& pedido);
bool QuitaDespachado(const PedidoCola& pedido);
