/*
 * Carries a delivery order from its picked lines to its delivered mark. Lines leave Comanda for a
 * work table; the charged order goes to the customer's history and to PorDspchar; dispatch moves
 * that row to Dspchado, where delivery marks it. A PedidoCola is a snapshot that callers hand back
 * to name a row, so each change looks the row up again inside its own transaction and gives false
 * when it is gone. The Dt1 tables are shared cursors: the index is set before each lookup, while
 * the list readers open a cursor of their own.
 */
#include "directsale/pedidodelivery.h"

#include "core/cierre.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/relojventa.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/database.h"
#include "platform/table.h"

#include <QHash>

namespace pedidodelivery_detail {

// Field order matters: the lookups below pass customer, queue number and Secuencia in this order,
// for both PorDspchar and Dspchado.
const QString kLlaveCola = QStringLiteral("CodClie;NCierre;Secuencia");

QString Texto(TTable& t, const char* campo) { return t.FieldByName(QLatin1String(campo)).AsString(); }

PedidoCola LeePedido(TTable& t)
{
    PedidoCola p;
    p.codClie = Texto(t, "CodClie");
    p.nCierre = t.FieldByName(QStringLiteral("NCierre")).AsLargeInt();
    p.secuencia = t.FieldByName(QStringLiteral("Secuencia")).AsLargeInt();
    p.nombre = Texto(t, "Nombre");
    p.folio = Texto(t, "FolioCierre");
    p.difMenu = Texto(t, "DifMenu");
    p.descto = Texto(t, "Descto");
    p.total = Texto(t, "Total");
    p.tiempo = t.FieldByName(QStringLiteral("Tiempo")).AsTime();
    p.entregado = Texto(t, "Entregado");
    // These two fields are read only where the table has them, so one reader serves both queue
    // tables; otherwise the member stays empty.
    if (t.HasField(QStringLiteral("Motorista")))
        p.motorista = Texto(t, "Motorista");
    if (t.HasField(QStringLiteral("HoraEntrega")))
        p.horaEntrega = Texto(t, "HoraEntrega");
    return p;
}

// The order's own row: by its whole key, and still of its folio (another
// station may have removed it and a new order taken its place).
bool UbicaPedido(TTable& t, const PedidoCola& p)
{
    t.SetIndexFieldNames(kLlaveCola);
    return t.FindKey({p.codClie, p.nCierre, p.secuencia}) &&
           ExtraeDigitos(Texto(t, "FolioCierre")) == ExtraeDigitos(p.folio);
}

bool BorraPedido(TTable& t, const PedidoCola& p)
{
    // Opened before the lookup, so the row that was checked is the row deleted. The early return
    // leaves without confirming, with nothing written.
    TransaccionDatos transaccion(PathDatos);
    if (!UbicaPedido(t, p))
        return false;
    t.Delete();
    transaccion.Confirma();
    return true;
}

}  // namespace pedidodelivery_detail

std::optional<ClienteDelivery> BuscaClienteDelivery(const QString& codigo)
{
    TTable& c = Dt1->TClientes;
    c.SetIndexFieldNames(QStringLiteral("Codigo"));
    if (!c.FindKey({codigo}))
        return std::nullopt;
    const auto T = [&](const char* campo) { return c.FieldByName(QLatin1String(campo)).AsString(); };
    return ClienteDelivery{codigo, T("Nombre"), T("Direccion1"), T("Comuna"), T("Represent")};
}

bool GrabaClienteDelivery(const ClienteDelivery& cliente)
{
    // Refused before the transaction opens, so an unusable code never takes the write lock.
    if (ExtraeDigitos(cliente.codigo) == u"0")
        return false;
    TransaccionDatos transaccion(PathDatos);
    TTable& c = Dt1->TClientes;
    c.SetIndexFieldNames(QStringLiteral("Codigo"));
    // Looked up inside the transaction, so the choice between a new row and an edit still holds
    // when the row is written.
    const bool existe = c.FindKey({cliente.codigo});
    EscribeFila(c, !existe, [&] {
        // The key is written on a new row only; an edit leaves it alone.
        if (!existe)
            c.FieldByName(QStringLiteral("Codigo")) = cliente.codigo;
        c.FieldByName(QStringLiteral("Nombre")) = cliente.nombre;
        c.FieldByName(QStringLiteral("Direccion1")) = cliente.direccion;
        c.FieldByName(QStringLiteral("Comuna")) = cliente.comuna;
        c.FieldByName(QStringLiteral("Represent")) = cliente.referencia;
    });
    transaccion.Confirma();
    return true;
}

qint64 UltimaSecuenciaEntrega(const QString& salon)
{
    // Secuencia follows Numero in this index, so inside the range of one salon and empty table
    // number the last row has the highest one: with 11, 12 and 15 the result is 15. An index with
    // Codigo ahead of Secuencia would end on the highest code instead.
    CursorPropio area(PathDatos, QStringLiteral("Comanda"), QStringLiteral("Salon;Numero;Secuencia;Codigo"));
    area.tabla.SetRange({salon, QString()});
    if (area.tabla.IsEmpty())
        return 0;
    area.tabla.Last();
    return area.tabla.FieldByName(QStringLiteral("Secuencia")).AsLargeInt();
}

int TomaLineasEntrega(const QString& salon, const QString& cajero, qint64 desde, TTable& temporal)
{
    static const char* const kCamposEntrega[] = {"CodMenu", "Codigo",  "CodOriginal", "MesonCosina", "ImpresAux",
                                                 "Cantidad", "Descrip", "Descto",      "Precio",      "Total",
                                                 "Cabecera", "Menu",    "CabMenu",     "Imprime",     "Garzon",
                                                 "DifereCam", "Tipo_MSG"};
    using Valores = QHash<QString, QString>;
    // The rows are kept in memory as text, so the reading cursor is closed before any row is
    // deleted and the walk is not disturbed by its own deletions.
    QVector<Valores> tomadas;

    // Read and taken out under the write lock: a row another station (of the
    // same cashier) took first is gone when this one looks, so no line is
    // handed over twice. Only the rows this station deleted are copied.
    TransaccionDatos transaccion(PathDatos);
    {
        CursorPropio area(PathDatos, QStringLiteral("Comanda"), QStringLiteral("Salon;Numero;Secuencia;Codigo"));
        area.tabla.SetRange({salon, QString()});
        TTable& c = area.tabla;
        for (c.First(); !c.Eof(); c.Next()) {
            // The limit itself is excluded: with desde 15, rows 15 and below stay and rows 16 and
            // 17 are taken, if they are this cashier's.
            if (c.FieldByName(QStringLiteral("Secuencia")).AsLargeInt() <= desde ||
                c.FieldByName(QStringLiteral("Cajero")).AsString() != cajero)
                continue;
            Valores v;
            for (const char* campo : kCamposEntrega)
                v.insert(QLatin1String(campo), c.FieldByName(QLatin1String(campo)).AsString());
            v.insert(QStringLiteral("Secuencia"), c.FieldByName(QStringLiteral("Secuencia")).AsString());
            tomadas.append(v);
        }
    }
    TTable& comanda = Dt1->TComanda;
    comanda.SetIndexFieldNames(QStringLiteral("Salon;Numero;Codigo;Secuencia"));
    QVector<Valores> propias;
    // This index has Codigo before Secuencia, unlike the one used for reading, so the key values
    // are given in that order.
    for (const Valores& v : tomadas)
        if (comanda.FindKey({salon, QString(), v.value(QStringLiteral("Codigo")),
                             EnteroTexto(v.value(QStringLiteral("Secuencia")))})) {
            comanda.Delete();
            propias.append(v);
        }

    // The work table numbers its lines after its last one, so the lines of
    // several picks keep their order.
    temporal.SetIndexFieldNames(QStringLiteral("Secuencia"));
    // An empty work table starts its lines at 11, since the counter is raised before use; when the
    // last line is 14 the next one is 15.
    qint64 siguiente = 10;
    if (!temporal.IsEmpty()) {
        temporal.Last();
        siguiente = temporal.FieldByName(QStringLiteral("Secuencia")).AsLargeInt();
    }
    // First number this call can use. The catch block removes from here up to siguiente, so lines
    // of earlier picks are not touched; before any copy, siguiente is one less and that loop does
    // nothing.
    const qint64 primera = siguiente + 1;
    try {
        for (const Valores& v : propias) {
            EscribeFila(temporal, true, [&] {
                const auto T = [&](const char* campo) { return temporal.FieldByName(QLatin1String(campo)); };
                for (const char* campo : kCamposEntrega)
                    if (qstrcmp(campo, "MesonCosina") != 0)
                        T(campo) = v.value(QLatin1String(campo));
                // The printer mask has another field name in the work table, which is why the loop
                // above skips MesonCosina.
                T("Impresora") = v.value(QStringLiteral("MesonCosina"));
                T("Consumo") = FormateaMiles(v.value(QStringLiteral("Total")));
                T("Secuencia") = ++siguiente;
                T("Loaded") = QStringLiteral("1");
            });
        }
        // Confirmed inside the try, so a failure here also takes the copies back out of the work
        // table.
        transaccion.Confirma();
    } catch (...) {
        // The hand-over area keeps its rows: the copies made go again.
        for (qint64 s = primera; s <= siguiente; ++s)
            if (temporal.FindKey({s}))
                temporal.Delete();
        throw;
    }
    return int(propias.size());
}

PedidoCola RegistraPedidoDelivery(const QString& codClie, const QString& nombre, const QString& folio,
                                  double difMenu, double descto, double total, TTable& lineas)
{
    TransaccionDatos transaccion(PathDatos);
    PedidoCola p;
    p.codClie = codClie;
    // Taken before GrabaHistDelivery writes the order, so both speak of the same history number:
    // after a last order 7 this one is 8. Read afterwards, it would no longer match.
    p.secuencia = UltimoCierreCliente(codClie) + 1;
    GrabaHistDelivery(codClie, lineas);
    // Counted among this customer's waiting rows only, so numbers come back into use once his
    // queue empties; Secuencia in the key is what keeps such orders apart.
    p.nCierre = SiguienteNumero(PathDatos, QStringLiteral("PorDspchar"), QStringLiteral("NCierre"),
                                {QStringLiteral("CodClie")}, {codClie});
    p.nombre = nombre;
    p.folio = folio;
    p.entregado = QStringLiteral("0");
    // The amounts are stored as text with nDecimales decimals, and the returned order holds the
    // same text as the row.
    p.difMenu = FormateaNumero(TextoNumero(difMenu), nDecimales);
    p.descto = FormateaNumero(TextoNumero(descto), nDecimales);
    p.total = FormateaNumero(TextoNumero(total), nDecimales);
    p.tiempo = RelojVenta::Ahora();
    TTable& cola = Dt1->TPorDspchar;
    EscribeFila(cola, true, [&] {
        const auto F = [&](const char* campo) { return cola.FieldByName(QLatin1String(campo)); };
        F("CodClie") = p.codClie;
        F("NCierre") = p.nCierre;
        F("Secuencia") = p.secuencia;
        F("Nombre") = p.nombre;
        F("FolioCierre") = p.folio;
        F("Entregado") = p.entregado;
        F("DifMenu") = p.difMenu;
        F("Descto") = p.descto;
        F("Total") = p.total;
        F("Tiempo") = p.tiempo;
    });
    transaccion.Confirma();
    return p;
}

QVector<PedidoCola> PedidosPorDespachar()
{
    CursorPropio cola(PathDatos, QStringLiteral("PorDspchar"), pedidodelivery_detail::kLlaveCola);
    QVector<PedidoCola> r;
    for (cola.tabla.First(); !cola.tabla.Eof(); cola.tabla.Next())
        r.append(pedidodelivery_detail::LeePedido(cola.tabla));
    return r;
}

QVector<PedidoCola> PedidosDespachados()
{
    CursorPropio d(PathDatos, QStringLiteral("Dspchado"), QStringLiteral("Entregado"));
    QVector<PedidoCola> r;
    // Only this screen writes Entregado: empty on the road, "1" delivered;
    // "0" is read as on the road too.
    for (const QString& estado : {QString(), QStringLiteral("0")}) {
        // Each pass covers one exact value of the index, so orders with an empty Entregado come
        // before those with "0", and delivered ones are not read at all.
        d.tabla.SetRange({estado});
        for (d.tabla.First(); !d.tabla.Eof(); d.tabla.Next())
            r.append(pedidodelivery_detail::LeePedido(d.tabla));
    }
    return r;
}

bool DespachaPedido(const PedidoCola& pedido, const QString& motorista)
{
    using namespace pedidodelivery_detail;
    TransaccionDatos transaccion(PathDatos);
    TTable& cola = Dt1->TPorDspchar;
    if (!UbicaPedido(cola, pedido))
        return false;
    // The name, folio and amounts come from the stored row, not from the caller's snapshot, which
    // may be older.
    PedidoCola p = LeePedido(cola);
    TTable& d = Dt1->TDspchado;
    // A row of an older order under the same numbers (written before orders
    // carried their history number) must not stop the dispatch.
    d.SetIndexFieldNames(kLlaveCola);
    // Only the copy p is renumbered; pedido keeps the old Secuencia, which is still needed to find
    // the waiting row below.
    if (d.FindKey({p.codClie, p.nCierre, p.secuencia}))
        p.secuencia = SiguienteNumero(PathDatos, QStringLiteral("Dspchado"), QStringLiteral("Secuencia"),
                                      {QStringLiteral("CodClie"), QStringLiteral("NCierre")}, {p.codClie, p.nCierre});
    EscribeFila(d, true, [&] {
        const auto F = [&](const char* campo) { return d.FieldByName(QLatin1String(campo)); };
        F("CodClie") = p.codClie;
        F("NCierre") = p.nCierre;
        F("Secuencia") = p.secuencia;
        F("Nombre") = p.nombre;
        F("FolioCierre") = p.folio;
        F("DifMenu") = p.difMenu;
        F("Descto") = p.descto;
        F("Total") = p.total;
        F("Motorista") = motorista;
        // Tiempo becomes the time of dispatch; the time the order entered the queue is not carried
        // over.
        F("Tiempo") = RelojVenta::Ahora();
        F("Entregado") = QString();
    });
    // The row is removed in the transaction that wrote its copy, so the order does not show in
    // both lists or drop out of both.
    if (UbicaPedido(cola, pedido))
        cola.Delete();
    transaccion.Confirma();
    return true;
}

bool EntregaPedido(const PedidoCola& pedido)
{
    using namespace pedidodelivery_detail;
    TransaccionDatos transaccion(PathDatos);
    TTable& d = Dt1->TDspchado;
    if (!UbicaPedido(d, pedido))
        return false;
    // The row stays in Dspchado; the "1" alone takes it out of the ranges PedidosDespachados
    // reads.
    EscribeFila(d, false, [&] {
        d.FieldByName(QStringLiteral("HoraEntrega")) = EscribeHoraLarga(RelojVenta::Ahora());
        d.FieldByName(QStringLiteral("Entregado")) = QStringLiteral("1");
    });
    transaccion.Confirma();
    return true;
}

bool QuitaPorDespachar(const PedidoCola& pedido)
{
    return pedidodelivery_detail::BorraPedido(Dt1->TPorDspchar, pedido);
}

bool QuitaDespachado(const PedidoCola& pedido)
{
    return pedidodelivery_detail::BorraPedido(Dt1->TDspchado, pedido);
}
