/*
 * Gives the shared adjustment form its object name and title.
 */
#include "inventory/tfajustesinventario.h"

TFAjustesInventario::TFAjustesInventario(QWidget* parent)
    : FormaHojaAjuste(parent, false, "FAjustesInventario", QStringLiteral("Ajustes de Materia Primas"))
{
}
