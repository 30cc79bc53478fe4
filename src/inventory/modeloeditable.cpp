/*
 * Makes the grid model of ModeloTabla editable, leaving the decisions to callbacks given at
 * construction: which cells open, what happens to the typed text and which background a cell gets.
 * An edit enters through setData, which checks the cell with flags and queues the text for the
 * screen's callback. The model stores no value itself, so the grid goes on showing what the table
 * holds.
 */
#include "inventory/modeloeditable.h"

#include "core/montos.h"
#include "platform/formas.h"

#include <QTableView>

ModeloEditable::ModeloEditable(TTable& tabla, QVector<Columna> columnas, QObject* padre, Editable editable,
                               Edita edita, Fondo fondo)
    : ModeloTabla(tabla, std::move(columnas), padre),
      editable_(std::move(editable)),
      edita_(std::move(edita)),
      fondo_(std::move(fondo))
{
}

void ModeloEditable::Enlaza(QTableView* grilla)
{
    ModeloTabla::Enlaza(grilla);
    grilla->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                            QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
}

QString ModeloEditable::Texto(int fila, int columna) const
{
    return ModeloTabla::data(index(fila, columna), Qt::DisplayRole).toString().trimmed();
}

Qt::ItemFlags ModeloEditable::flags(const QModelIndex& indice) const
{
    Qt::ItemFlags f = ModeloTabla::flags(indice);
    if (indice.isValid() && editable_ && editable_(indice.row(), indice.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant ModeloEditable::data(const QModelIndex& indice, int rol) const
{
    if (rol == Qt::BackgroundRole && fondo_ && indice.isValid()) {
        const QColor c = fondo_(indice.row(), indice.column());
        if (c.isValid())
            return c;
    }
    if (rol == Qt::TextAlignmentRole && derecha_.contains(indice.column()))
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    // The editor opens with the displayed text without its outer blanks, so padding is not edited.
    if (rol == Qt::EditRole)
        return ModeloTabla::data(indice, Qt::DisplayRole).toString().trimmed();
    return ModeloTabla::data(indice, rol);
}

bool ModeloEditable::setData(const QModelIndex& indice, const QVariant& valor, int rol)
{
    if (rol != Qt::EditRole || !(flags(indice) & Qt::ItemIsEditable) || !edita_)
        return false;
    const int fila = indice.row(), columna = indice.column();
    const QString texto = valor.toString();
    // A quantity beyond twelve digits or below zero is refused here, for
    // every stock screen alike, and never reaches the screen's table.
    const bool cantidad = derecha_.contains(columna);
    // Row, column and text are captured by value because the index may be stale when the queued
    // call runs. The true returned below therefore means that the edit was queued, even if the
    // quantity check then drops it.
    QMetaObject::invokeMethod(
        this,
        [this, fila, columna, texto, cantidad] {
            EjecutaProtegido([&] {
                if (!cantidad || AceptaMontoDigitado(texto))
                    edita_(fila, columna, texto);
            });
        },
        Qt::QueuedConnection);
    return true;
}
