/*
 * Detects that a table's order changed after a screen loaded it, and shares out the table's
 * discount. The screen keeps what LeeFirmasComanda returned and hands it to VerificaLineasComanda,
 * which reads the rows again and compares. DescuentoParteMesa takes no table: it works on
 * SalonActual and MesaActual, which must be set before the call.
 */
#include "core/cuentamesa.h"

#include "core/datos.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/mesas.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/table.h"

namespace {
const QString kLlaveComandaCuenta = QStringLiteral("Salon;Numero;Codigo;Secuencia");
}

QString FirmaLineaComanda(TTable& comanda)
{
    // The separator keeps neighbouring values apart: without it, 1 then 23 would read the same as
    // 12 then 3.
    return CampoTexto(comanda, QStringLiteral("Codigo")) + u'|' + CampoTexto(comanda, QStringLiteral("Cantidad")) +
           u'|' + CampoTexto(comanda, QStringLiteral("Precio"));
}

FirmasComanda LeeFirmasComanda(const QString& salon, const QString& mesa)
{
    FirmasComanda firmas;
    CursorPropio c(PathDatos, QStringLiteral("Comanda"), kLlaveComandaCuenta);
    c.tabla.SetRange({salon, mesa});
    for (c.tabla.First(); !c.tabla.Eof(); c.tabla.Next())
        if (c.tabla.FieldByName(QStringLiteral("NCierre")).AsLargeInt() == 1)
            firmas.insert(c.tabla.FieldByName(QStringLiteral("Secuencia")).AsLargeInt(), FirmaLineaComanda(c.tabla));
    return firmas;
}

void VerificaLineasComanda(const QString& salon, const QString& mesa, const FirmasComanda& cargadas,
                           const QString& indicacion)
{
    // Comparing the whole hash catches rows added, removed or altered, whatever order they were
    // read in.
    if (LeeFirmasComanda(salon, mesa) != cargadas)
        throw EMesaLiberada(QStringLiteral("El pedido de la mesa %1 cambio en otra estacion. ").arg(mesa) + indicacion);
}

double CantidadTexto(const QString& texto)
{
    return NumeroTexto(texto, 3);
}

double DescuentoParteMesa(double parte)
{
    // Also places Dt1->TMesas on the row whose discount is read next.
    if (!UbicaMesa(SalonActual, MesaActual))
        return 0;
    TTable& mesas = Dt1->TMesas;
    mesas.RefrescaCampos({QStringLiteral("DesctoPesos")});
    const double descuento = NumeroTexto(mesas.FieldByName(QStringLiteral("DesctoPesos")).AsString(), nDecimales);
    if (descuento <= 0 || parte <= 0)
        return 0;
    double restante = 0;
    CursorPropio c(PathDatos, QStringLiteral("Comanda"), kLlaveComandaCuenta);
    c.tabla.SetRange({SalonActual, MesaActual});
    for (c.tabla.First(); !c.tabla.Eof(); c.tabla.Next())
        restante += NumeroTexto(CampoTexto(c.tabla, QStringLiteral("Total")), nDecimales);
    // This also catches an order total of 0, which the division below could not take. With a
    // discount of 3000 on 30000, an account of 10000 carries 1000; if 2000 and 20000 then remain,
    // the last account of 20000 takes all 2000.
    if (restante <= parte)
        return RedondeaEntero(descuento);
    return RedondeaEntero(descuento * parte / restante);
}
