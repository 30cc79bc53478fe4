#include "reports/tablatrabajo.h"

#include "core/globales.h"
#include "core/tablas.h"
#include "platform/database.h"
#include "platform/nombretabla.h"

TablaTrabajo::TablaTrabajo(const QString& definicion, const QString& llave, const QString& secundarios,
                           const QString& nombres)
{
    // Work tables go with the temporary folder at the next start: a power
    // cut may take them, and their commits need not wait for the disk.
    CarpetaDatos::De(PathTemporal).SinEsperarDisco();
    nombre_ = SinExtensionTabla(GeneraTabla({}, llave, definicion, {}, secundarios, nombres, PathTemporal,
                                            ExtensionTabla.mid(1)));
    AbreTabla(&tabla, nombre_, PathTemporal, 0);
}

TablaTrabajo::~TablaTrabajo()
{
    BorraTablaTrabajo(tabla, nombre_);
}

void TablaTrabajo::Vacia()
{
    TransaccionDatos t(PathTemporal);
    tabla.First();
    while (!tabla.Eof())
        tabla.Delete();
    t.Confirma();
}
