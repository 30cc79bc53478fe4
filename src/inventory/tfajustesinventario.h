// "Ajustes de Materia Primas": the stock found replaces the theoretical
// stock of each raw material, with its kardex line.
#pragma once

#include "inventory/hojaajuste.h"

class HojaAjuste;

class TFAjustesInventario : public FormaHojaAjuste {
    Q_OBJECT
public:
    explicit TFAjustesInventario(QWidget* parent);
};
