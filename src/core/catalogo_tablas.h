// The table definitions of the catalogue, kept apart from the routines that
// complete a folder from them.
#pragma once

#include "core/catalogo.h"

#include <vector>

namespace catalogo_tablas {

// The fields of a stock room's item table (InventBar, InventCocina, BOD<nnn>).
const std::vector<DefCampo>& CamposBodega();
// Every table of the catalogue, in the order they are made.
std::vector<DefTabla> ConstruyeCatalogo();

}  // namespace catalogo_tablas
