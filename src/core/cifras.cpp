/*
 * Turns a whole number into decimal text, which FormateaMiles then groups.
 */
#include "core/cifras.h"

#include "core/texto.h"

QString MilesDeEntero(qint64 valor) { return FormateaMiles(QString::number(valor)); }
