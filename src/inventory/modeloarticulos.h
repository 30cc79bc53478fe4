// The grid model of the article lists (the article master and the article
// lookup): the table's rows as ModeloTabla reads them, a stock column that
// shows each row's stock text, and the colours of its rule. The fields the
// stock text and the colours need travel as hidden columns after the shown
// ones, so painting reads nothing more than the rows already read.
#pragma once

#include "inventory/articulos.h"
#include "platform/modelotabla.h"

class QTableView;

class ModeloArticulos : public ModeloTabla {
    Q_OBJECT
public:
    enum class Regla { Maestro, Ayuda };

    // columnaStock: the shown column (of `columnas`) that carries the stock text.
    ModeloArticulos(TTable& tabla, QVector<Columna> columnas, int columnaStock, Regla regla, QObject* padre = nullptr);

    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;

    // Hides the helper columns in the grid the model is shown in.
    void OcultaAuxiliares(QTableView* grilla) const;

    // What a row is drawn with (0xBBGGRR; -1 the grid's own colour).
    int ColorFuente(int fila) const;
    int ColorFondo(int fila) const;
    QString TextoStockFila(int fila) const;
    FilaArticulo Valores(int fila) const;

private:
    TTable& articulos_;
    int visibles_;
    int columnaStock_;
    Regla regla_;
};
