// The installation's working date (PGenerales.FechaApta) set as a daily close
// leaves it, and the data module's copies read again.
#pragma once

#include "core/datos.h"
#include "core/globales.h"
#include "core/tablas.h"

#include <QDate>

inline void FijaFechaTrabajo(const QDate& fecha)
{
    CursorPropio c(PathDatos, QStringLiteral("PGenerales"), {});
    c.tabla.First();
    c.tabla.Edit();
    c.tabla.FieldByName(QStringLiteral("FechaApta")).SetValue(fecha);
    c.tabla.Post();
    RefrescaTablasBase();
}
