#include "core/caja_base.h"

#include "core/datos.h"
#include "core/globales.h"
#include "core/texto.h"

bool UbicaCajaActual()
{
    TTable& caja = Dt1->TCaja;
    // Other screens move this shared cursor: the register is found by its
    // code, never taken from wherever the cursor was left.
    caja.SetIndexFieldNames(QStringLiteral("Caja;Fecha;Hora"));
    return !CajaActual.isEmpty() && caja.FindKey({CajaActual});
}

QString NCajaCierreActual()
{
    UbicaCajaActual();
    return RellenaCeros(Dt1->TCaja.FieldByName(QStringLiteral("FolioAprtra")).AsString(), 8);
}
