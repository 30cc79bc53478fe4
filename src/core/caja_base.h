// What the table service needs of the cash registers: the open register of
// the station, whose opening folio closed orders and logs record.
#pragma once

#include <QString>

// Puts the data module's Caja table on the open register of CajaActual (its
// first row). When that register has no row, the table stays where it stands
// and the result is false.
bool UbicaCajaActual();

// The register's opening folio as closed orders and logs record it
// (NCajaCierre): FolioAprtra of the row UbicaCajaActual leaves current,
// filled with zeros on the left to 8 characters.
QString NCajaCierreActual();
