/*
 * Opens and reopens a cashier's register through the tables of the global Dt1, whose current rows
 * and Vendedor index are moved along the way. GrabaAperturaCaja refuses bad amounts first, then in
 * one transaction repeats the checks, takes a folio and posts Caja, PGenerales and Vendedor,
 * reaching Confirma only when all three are posted. YaAperturoCajaHoy later reads the marks that
 * such a save leaves in Vendedor.
 */
#include "cash/aperturacaja.h"

#include "core/datos.h"
#include "core/globales.h"
#include "core/montos.h"
#include "core/texto.h"
#include "platform/database.h"
#include "platform/table.h"

#include <QDate>
#include <QTime>
#include <algorithm>
#include <stdexcept>

namespace aperturacaja_detail {

TTable& TablaDatos(TTable TDt1::*tabla)
{
    if (!Dt1)
        throw std::runtime_error("No hay carpeta de datos abierta.");
    return Dt1->*tabla;
}

bool UbicaVendedor(const QString& codigo)
{
    // The row found stays current in Dt1, and GrabaAperturaCaja reads and edits the cashier from
    // there without searching again.
    TTable& vendedor = TablaDatos(&TDt1::TVendedor);
    vendedor.SetIndexFieldNames(QStringLiteral("Codigo"));
    return !codigo.isEmpty() && vendedor.FindKey({codigo});
}

void CancelaEdicion(TTable& t)
{
    // After a failed save only the table being written is in edit or insert; the others are
    // browsing and are skipped.
    if (t.Active() && t.State() != TDataSetState::Browse)
        t.Cancel();
}

}  // namespace aperturacaja_detail

bool YaAperturoCajaHoy(TTable& vendedor)
{
    if (NoAbrirMCaja != QLatin1String("1"))
        return false;
    if (vendedor.FieldByName(QStringLiteral("Aperturo")).AsString() != QLatin1String("1"))
        return false;
    TTable& pg = aperturacaja_detail::TablaDatos(&TDt1::TPGenerales);
    pg.First();
    if (pg.Eof())
        return false;
    pg.RefrescaCampos({QStringLiteral("FechaApta")});
    const QString fechaApta = pg.FieldByName(QStringLiteral("FechaApta")).AsString();
    // An empty FechaApta must count as not opened, or it would match a staff row whose FecAptra is
    // empty too.
    return !fechaApta.isEmpty() && vendedor.FieldByName(QStringLiteral("FecAptra")).AsString() == fechaApta;
}

ResultadoAperturaCaja GrabaAperturaCaja(const DatosAperturaCaja& d, const EstadoCaja& confirmado, QString& folio)
{
    using namespace aperturacaja_detail;
    TTable& caja = TablaDatos(&TDt1::TCaja);
    TTable& vendedor = TablaDatos(&TDt1::TVendedor);
    TTable& pg = TablaDatos(&TDt1::TPGenerales);
    if (!MontoDigitadoInvalido(QString::number(d.debito)).isEmpty() ||
        std::any_of(d.montos.begin(), d.montos.end(),
                    [](qint64 m) { return !MontoDigitadoInvalido(QString::number(m)).isEmpty(); }))
        return ResultadoAperturaCaja::MontoInvalido;
    {
        TransaccionDatos t(PathDatos);
        // What the screen read may have changed on another station meanwhile.
        if (!UbicaVendedor(d.cajero))
            return ResultadoAperturaCaja::CajeroInexistente;
        if (vendedor.FieldByName(QStringLiteral("TipoEmpldo")).AsString() != QLatin1String("C"))
            return ResultadoAperturaCaja::NoEsCajero;
        if (YaAperturoCajaHoy(vendedor))
            return ResultadoAperturaCaja::YaAperturo;
        const bool existe = UbicaCajaCajero(d.cajero);
        if (existe) {
            // A row that is not Nueva must equal what the user confirmed; if another station
            // changed it meanwhile, the save stops before a folio is taken.
            const EstadoCaja actual = EstadoCajaFila(caja);
            if (!actual.Nueva() && actual != confirmado)
                return ResultadoAperturaCaja::CajaModificada;
        }

        // A counter at 41 gives folio "00000042". It is assigned before the rows are posted, so
        // the caller may use it only on Grabada.
        const qint64 n = TomaContador(PathDatos, QStringLiteral("PGenerales"), QStringLiteral("FolioApta")) + 1;
        folio = RellenaCeros(QString::number(n), 8);
        try {
            if (existe)
                caja.Edit();
            else
                caja.Insert();
            const auto F = [&caja](const char* campo) { return caja.FieldByName(QLatin1String(campo)); };
            F("Caja") = d.cajero;
            F("Fecha") = QDate::currentDate();
            F("Hora") = EscribeHoraLarga(QTime::currentTime());
            F("FolioAprtra") = folio;
            F("Descrip") = QStringLiteral("APERTURA DE CAJA INICIAL");
            F("Debito") = d.debito;
            F("Cajero") = d.cajero;
            // Names and amounts pair by position: montos[0] goes to M20000 and montos[9] to
            // MDolar.
            for (size_t i = 0; i < CamposDesgloseCaja.size(); ++i)
                F(CamposDesgloseCaja[i]) = d.montos[i];
            F("Boleta") = d.boleta;
            F("BolFin") = d.bolFin;
            F("FecCierre").Clear();
            caja.Post();

            pg.First();
            pg.Edit();
            pg.FieldByName(QStringLiteral("FolioApta")) = folio;
            pg.Post();
            // FechaApta, not today's date, is what YaAperturoCajaHoy compares with FecAptra, so it
            // is copied to the staff row unchanged.
            pg.RefrescaCampos({QStringLiteral("FechaApta")});
            const QString fechaApta = pg.FieldByName(QStringLiteral("FechaApta")).AsString();

            vendedor.Edit();
            vendedor.FieldByName(QStringLiteral("Aperturo")) = QStringLiteral("1");
            vendedor.FieldByName(QStringLiteral("FecAptra")) = fechaApta;
            vendedor.Post();
        } catch (...) {
            // The Dt1 tables outlive this call, so a pending edit is dropped before the error goes
            // on.
            CancelaEdicion(caja);
            CancelaEdicion(pg);
            CancelaEdicion(vendedor);
            throw;
        }
        t.Confirma();
    }
    caja.Refresh();
    // Leaves Caja standing on the cashier just opened, whatever row the refresh left current.
    UbicaCajaCajero(d.cajero);
    return ResultadoAperturaCaja::Grabada;
}

void ReabreCaja(const QString& cajero)
{
    using namespace aperturacaja_detail;
    TTable& caja = TablaDatos(&TDt1::TCaja);
    TransaccionDatos t(PathDatos);
    // A cashier without a row is no error: nothing is written.
    if (!UbicaCajaCajero(cajero))
        return;
    try {
        caja.Edit();
        caja.FieldByName(QStringLiteral("FecCierre")).Clear();
        caja.Post();
    } catch (...) {
        CancelaEdicion(caja);
        throw;
    }
    t.Confirma();
}
