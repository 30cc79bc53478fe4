/*
 * Shared helpers for a screen that reviews sales as a list with a lines grid beside it. Grid
 * creation comes first, then linking, which makes a change of current row in the list run the
 * caller's refresh; closing deletes both models and clears both work tables. The payment label and
 * the date reading pass through shared globals, while a delegate colours each row by its type
 * code.
 */
#include "tableservice/revisionventas.h"

#include "core/documentosventa.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/formas.h"
#include "platform/bloquesforma.h"
#include "platform/modelotabla.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>

// Besides returning the label, this overwrites the shared payment amounts, so they describe the
// last sale passed in.
QString NombrePagoVenta(const QString& fPago)
{
    const auto monto = [&](const char* codigo) { return MontoFormaPago(fPago, QLatin1String(codigo)); };
    DebitoEfe = monto("01");
    DebitoChe = monto("02");
    DebitoTar = monto("03");
    DebitoDeb = monto("04");
    DebitoRst = monto("09");
    PagoUber = monto("13");
    PagoPedidosYa = monto("14");
    PagoRappy = monto("15");
    // Reset because the loop accumulates into it; code 12 only raises the flag and its amount is
    // not added.
    MontoFPago6 = 0;
    bool sinCobro = false;
    for (const auto& [codigo, valor] : LeeTextoPago(fPago)) {
        if (codigo == u"12")
            sinCobro = true;
        else if (!QStringList{"01", "02", "03", "04", "09", "13", "14", "15"}.contains(codigo))
            MontoFPago6 += valor;
    }
    // The order of the tests matters: = replaces the label so far and += extends it. Cash plus
    // credit card gives "Efec-T/Cre-", cash plus debit gives "T/Deb-".
    QString nombre;
    if (DebitoEfe > 0)
        nombre = QStringLiteral("Efec-");
    if (DebitoTar > 0)
        nombre += QStringLiteral("T/Cre-");
    if (DebitoDeb > 0)
        nombre = QStringLiteral("T/Deb-");
    if (DebitoRst > 0)
        nombre = QStringLiteral("Tran-");
    if (DebitoChe > 0)
        nombre += QStringLiteral("Otro-");
    if (PagoUber > 0)
        nombre += QStringLiteral("Uber-");
    if (PagoPedidosYa > 0)
        nombre = QStringLiteral("PedYa-");
    // Code 12 replaces any label built above, unless there is a Rappy amount.
    if (PagoRappy > 0)
        nombre = QStringLiteral("Rappy-");
    else if (sinCobro)
        nombre = QStringLiteral("Sin cobro");
    return nombre;
}

QDate FechaRevisada()
{
    try {
        return LeeFechaCorta(Parametro15);
    } catch (const EConvertError&) {
        // Text that is no date yields a null QDate, so callers must test isValid().
        return {};
    }
}

PintaTipoVenta::PintaTipoVenta(QObject* padre, int columnaTipo, QVector<Tipo> tipos, Tipo otro)
    : QStyledItemDelegate(padre), columnaTipo_(columnaTipo), tipos_(std::move(tipos)), otro_(std::move(otro))
{
}

void PintaTipoVenta::initStyleOption(QStyleOptionViewItem* opcion, const QModelIndex& indice) const
{
    // The base call fills the text and palette from the model, so it must precede the overrides
    // below.
    QStyledItemDelegate::initStyleOption(opcion, indice);
    const QString codigo = indice.model()->index(indice.row(), columnaTipo_).data().toString().trimmed();
    // An unlisted code keeps this fallback; among duplicate codes the last one wins.
    Tipo tipo = otro_;
    for (const Tipo& t : tipos_)
        if (t.codigo == codigo)
            tipo = t;
    opcion->palette.setColor(QPalette::Text, tipo.color);
    if (indice.column() == 0) {
        opcion->text = tipo.texto;
        opcion->displayAlignment = Qt::AlignLeft | Qt::AlignTop;
    }
}

void CreaGrillasRevision(QWidget* padre, QTableView*& lista, QTableView*& lineas)
{
    lista = GrillaLectura(padre, "DBGrid1", false);
    lineas = GrillaLectura(padre, "DBGrid2", false);
}

void EnlazaLineasRevision(ModeloTabla* modeloLineas, QTableView* lineas, QTableView* lista, QObject* contexto,
                          const std::function<void()>& alCambiar)
{
    modeloLineas->Enlaza(lineas);
    lineas->setColumnWidth(1, 360);
    // The list needs its model already set: a later setModel brings a new selection model without
    // this connection.
    QObject::connect(lista->selectionModel(), &QItemSelectionModel::currentRowChanged, contexto,
                     [alCambiar] { EjecutaProtegido(alCambiar); });
}

bool EnterEnLista(const QKeyEvent* e, const QTableView* lista)
{
    return (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && lista->hasFocus();
}

void CierraRevision(bool& cerrada, ModeloTabla*& modeloCab, ModeloTabla*& modeloDet, TTable& cab,
                    const QString& nombreCab, TTable& det, const QString& nombreDet)
{
    if (cerrada)
        return;
    // Set before the clean-up, so a repeated call returns at once.
    cerrada = true;
    delete modeloCab;
    modeloCab = nullptr;
    delete modeloDet;
    modeloDet = nullptr;
    BorraTablaTrabajo(cab, nombreCab);
    BorraTablaTrabajo(det, nombreDet);
}
