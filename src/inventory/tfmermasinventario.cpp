/*
 * Opens the shared adjustment sheet FormaHojaAjuste with the settings for stock losses.
 */
#include "inventory/tfmermasinventario.h"

TFMermasInventario::TFMermasInventario(QWidget* parent)
    : FormaHojaAjuste(parent, true, "FMermasInventario", QStringLiteral("Mermas de Inventario"))
{
}
