/*
 * Finds the current cashier's register and adds sales and receipt numbers to it. Except for
 * CajaVacia, the look-ups end in UbicaCajaPropia on the shared Dt1->TCaja, which sets index and
 * range before it searches by code. A register row about to change is re-read inside a transaction
 * first, because the new values are sums over the stored ones. The rest reads the working date,
 * totals the day's tips and rounds or compares amounts.
 */
#include "core/caja_base.h"

#include "core/cierre.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/mesas.h"
#include "core/relojventa.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/database.h"

#include <QDate>
#include <cmath>

void CajasPropias(TTable& caja)
{
    caja.SetIndexFieldNames(QStringLiteral("Local;Caja;Fecha;Hora"));
    // Fixes only Local, the first index field, so FindKey can still search the range by Caja.
    caja.SetRange({QString()});
}

bool UbicaCajaPropia(TTable& caja, const QString& cajero)
{
    // Other screens move a shared cursor: the register is found by its code,
    // never taken from wherever the cursor was left.
    CajasPropias(caja);
    return !cajero.isEmpty() && caja.FindKey({QString(), cajero});
}

bool UbicaCajaActual()
{
    return UbicaCajaPropia(Dt1->TCaja, CajaActual);
}

QString NCajaCierreActual()
{
    UbicaCajaActual();
    return RellenaCeros(Dt1->TCaja.FieldByName(QStringLiteral("FolioAprtra")).AsString(), 8);
}

QDate FechaTrabajo()
{
    const QString texto = ValidaFecha(ParametroGeneral(QStringLiteral("FechaApta")));
    try {
        // A text that is no date ends as an invalid QDate, which FechaTrabajoCorta replaces with
        // today.
        return LeeFechaCorta(texto);
    } catch (const EConvertError&) {
        return {};
    }
}

QString FechaTrabajoCorta()
{
    const QDate d = FechaTrabajo();
    return EscribeFechaCorta(d.isValid() ? d : RelojVenta::Hoy());
}

void GrabaMovCaja(double venta, double credito)
{
    TransaccionDatos transaccion(PathDatos);
    TTable& caja = Dt1->TCaja;
    // A register closed meanwhile (by another station) takes no sale: a row
    // made here would have no opening, and the daily close would refuse it.
    if (!UbicaCajaActual())
        throw ECierreVenta(
            QStringLiteral("No hay caja abierta para el cajero %1. La venta no se grabo.").arg(CajaActual));
    caja.Refresh();   // another workstation's payment counts too
    const auto F = [&](const char* campo) { return caja.FieldByName(QLatin1String(campo)); };
    // Adds to what the row holds: 10000 stored and 2500 paid leave 12500. A stale row would lose
    // another station's amounts.
    const auto suma = [&](const char* campo, double monto) { F(campo).SetAsFloat(F(campo).AsFloat() + monto); };
    EscribeFila(caja, false, [&] {
        const std::pair<const char*, double> pagos[] = {{"DebitoEfe", DebitoEfe}, {"DebitoChe", DebitoChe},
                                                        {"DebitoTar", DebitoTar}, {"DebitoDeb", DebitoDeb},
                                                        {"DebitoOtd", DebitoOtd}, {"DebitoRst", DebitoRst}};
        for (const auto& [campo, monto] : pagos)
            if (monto > 0)
                suma(campo, monto);
        // Unlike the payments above, these amounts are added whatever their sign.
        suma("Credito", credito);
        suma("Descuento", MontoDescuento);
        suma("VentaDia", venta);
        suma("Pagado", venta);
        F("FecUpD") = RelojVenta::Hoy();
    });
    transaccion.Confirma();
    // Looks the row up again so that the caller finds the cursor on it.
    UbicaCajaActual();
}

void IncrementaBoleta()
{
    if (ManejaObs == u"1") {
        TransaccionDatos transaccion(PathDatos);
        if (UbicaCajaActual()) {
            TTable& caja = Dt1->TCaja;
            // The next number builds on the stored one, so Boleta is re-read before one is added.
            caja.RefrescaCampos({QStringLiteral("Boleta")});
            EscribeFila(caja, false, [&] {
                caja.FieldByName(QStringLiteral("Boleta")) = caja.FieldByName(QStringLiteral("Boleta")).AsLargeInt() + 1;
            });
        }
        transaccion.Confirma();
        return;
    }
    TomaContador(PathDatos, QStringLiteral("PGenerales"), QStringLiteral("Boleta"));
}

bool CajaVacia()
{
    // A cursor of its own leaves the row and range of Dt1->TCaja untouched.
    CursorPropio caja(PathDatos, QStringLiteral("Caja"), QString());
    CajasPropias(caja.tabla);
    return caja.tabla.IsEmpty();
}

QString SumaPropinasDia()
{
    const QDate dia = FechaTrabajo();
    TTable cierres;
    cierres.DatabaseName = PathDatos;
    cierres.TableName = QStringLiteral("CierCmd");
    cierres.Open();
    // Only the day's closed tables, through the working-date index.
    cierres.SetIndexFieldNames(QStringLiteral("Fecha"));
    cierres.SetRange({dia});
    qint64 suma = 0;
    // Each tip loses its fraction before it is added: 1500.7 and 200.6 give "1700:0".
    for (cierres.First(); !cierres.Eof(); cierres.Next())
        suma += qint64(cierres.FieldByName(QStringLiteral("Propina")).AsFloat());
    return QString::number(suma) + QStringLiteral(":0");
}

double RedondeaCentena(double monto)
{
    // Adding a half turns truncation into rounding: 1360 becomes 13.6, 14.1, 14 and then 1400.
    return std::trunc(monto / 100 + 0.5) * 100;
}

QString MarcaDiferencia(double a, double b)
{
    // The comparison is exact, so even a difference of a fraction is marked.
    return a != b ? QStringLiteral("(*)") : QString();
}
