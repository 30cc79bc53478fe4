// The reservation grids' model: a confirmed reservation (its Confirma column
// "1") is drawn on red, in the book and in the day's detail alike.
#pragma once

#include "platform/modelotabla.h"

#include <QColor>

class ModeloReservas : public ModeloTabla {
public:
    using ModeloTabla::ModeloTabla;
    int columnaConfirma = -1;   // the grid column that holds Confirma; -1 for none
    QVariant data(const QModelIndex& i, int rol) const override
    {
        if (rol == Qt::BackgroundRole && columnaConfirma >= 0 &&
            ModeloTabla::data(index(i.row(), columnaConfirma), Qt::DisplayRole).toString() == u"1")
            return QColor(Qt::red);
        return ModeloTabla::data(i, rol);
    }
};
