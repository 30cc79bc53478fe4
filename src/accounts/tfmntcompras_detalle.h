// What both halves of the purchase screen share: amount texts of its grid
// and totals.
#pragma once

#include "core/texto.h"

#include <QString>

namespace tfmntcompras_detail {

inline QString MilesCompra(double v, int decimales = 0)
{
    return FormateaMiles(FormateaNumero(TextoNumero(v), decimales));
}

}  // namespace tfmntcompras_detail
