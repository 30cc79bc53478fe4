// A grid over a work table where some cells are typed into: the columns the
// screen allows, row by row. What is typed reaches the screen once the cell
// editor has closed (the screen may then reload or remove rows), and the
// screen writes it into the table itself.
#pragma once

#include "platform/modelotabla.h"

#include <QColor>
#include <functional>

class ModeloEditable : public ModeloTabla {
public:
    using Editable = std::function<bool(int fila, int columna)>;
    using Edita = std::function<void(int fila, int columna, const QString& texto)>;
    // A cell's background; invalid: the grid's own.
    using Fondo = std::function<QColor(int fila, int columna)>;

    ModeloEditable(TTable& tabla, QVector<Columna> columnas, QObject* padre, Editable editable, Edita edita,
                   Fondo fondo = {});

    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& indice, const QVariant& valor, int rol = Qt::EditRole) override;

    // Binds the grid as the read-only model does and opens the editable cells
    // to typing: a double click, a click on the current row, F2 or a typed key
    // starts the cell's editor.
    void Enlaza(QTableView* grilla) override;

    // The text a cell shows.
    QString Texto(int fila, int columna) const;
    // Columns of quantities, shown right-aligned; what is typed in them takes
    // at most twelve digits and no minus sign (AceptaMontoDigitado).
    void AlineaDerecha(QList<int> columnas) { derecha_ = std::move(columnas); }

private:
    Editable editable_;
    Edita edita_;
    Fondo fondo_;
    QList<int> derecha_;
};
