// A whole amount as the screens and slips show it: thousands separated by the
// installation's separator, as FormateaMiles does for a typed text.
#pragma once

#include <QString>

QString MilesDeEntero(qint64 valor);
