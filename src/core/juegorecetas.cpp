/*
 * Both names follow the tables the data module has open, with the plain set when it is absent or
 * unnamed.
 */
#include "core/juegorecetas.h"

#include "core/datos.h"

QString TablaProductosActiva()
{
    return Dt1 && !Dt1->TCompuesto.TableName.isEmpty() ? Dt1->TCompuesto.TableName : QStringLiteral("ICompuesto");
}

QString TablaLineasRecetaActiva()
{
    return Dt1 && !Dt1->TDetCompuesto.TableName.isEmpty() ? Dt1->TDetCompuesto.TableName
                                                           : QStringLiteral("DCompuesto");
}
