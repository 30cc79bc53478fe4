// The branch exchange on the history installation: writing one busy day's
// files (the send reads each table through its date index) and importing a
// branch's busy day (every line matched through its table's key).
#pragma once

#include <QString>

void RegistraBenchIntercambio(const QString& datos);
