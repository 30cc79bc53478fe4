// "Mermas de Inventario": the stock lost is taken from each raw material,
// with its kardex line.
#pragma once

#include "inventory/hojaajuste.h"

class HojaAjuste;

class TFMermasInventario : public FormaHojaAjuste {
    Q_OBJECT
public:
    explicit TFMermasInventario(QWidget* parent);
};
