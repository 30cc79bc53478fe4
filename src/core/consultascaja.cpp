/*
 * Finds a cashier's register and works out how much a staff member may be advanced, reading tables
 * and writing none. The register functions move the shared Dt1->TCaja, and EstadoCajaFila then
 * reads the row it stands on. The staff functions open cursors of their own on PathDatos, so they
 * leave the shared tables where they were. BuscaEmpleadoRut gives the record that BaseAnticipo and
 * VentasMesEmpleado work from, and AnticiposMes gives the sum already taken, to set against that
 * base.
 */
#include "core/consultascaja.h"

#include "core/caja_base.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/table.h"

#include <QDate>
#include <stdexcept>

namespace {

// The month's Total of one code's rows through its code;Fecha index.
double SumaMesEmpleado(const QString& tabla, const QString& indice, const QString& campo, const QString& codigo,
                       int ano, int mes)
{
    const QDate desde(ano, mes, 1);
    // A month outside 1 to 12 makes no date and sums to 0.
    if (!desde.isValid())
        return 0;
    // Going through the next month's first day gives the right end for any length: 1 February 2024
    // leads to 1 March, then back to 29 February.
    const QDate hasta = desde.addMonths(1).addDays(-1);
    CursorPropio c(PathDatos, tabla, indice);
    TTable& t = c.tabla;
    // Lands on the code's first row on or after the 1st, skipping earlier months. The loop relies
    // on the index order: it stops at the next code or at the first date past the month.
    t.FindNearest({codigo, desde});
    double suma = 0;
    while (!t.Eof() && t.FieldByName(campo).AsString() == codigo) {
        const QDate f = t.FieldByName(QStringLiteral("Fecha")).AsDate();
        if (f > hasta)
            break;
        suma += NumeroTexto(t.FieldByName(QStringLiteral("Total")).AsString(), 2);
        t.Next();
    }
    return suma;
}

}  // namespace

bool UbicaCajaCajero(const QString& cajero)
{
    // Throws instead of returning false, so that a closed data folder is not taken for a cashier
    // without a register.
    if (!Dt1)
        throw std::runtime_error("No hay carpeta de datos abierta.");
    return UbicaCajaPropia(Dt1->TCaja, cajero);
}

EstadoCaja EstadoCajaFila(TTable& caja)
{
    EstadoCaja e;
    e.existe = true;
    e.debito = caja.FieldByName(QStringLiteral("Debito")).AsLargeInt();
    e.folio = caja.FieldByName(QStringLiteral("FolioAprtra")).AsString();
    e.cerrada = !caja.FieldByName(QStringLiteral("FecCierre")).IsNull();
    return e;
}

EstadoCaja LeeEstadoCaja(const QString& cajero)
{
    // The default state has existe false, which Nueva() counts as a new register.
    if (!UbicaCajaCajero(cajero))
        return {};
    return EstadoCajaFila(Dt1->TCaja);
}

// Moves Dt1->TCaja like the other lookups, so a caller standing on another register's row loses
// its place.
bool CajeroConCajaAbierta(const QString& cajero)
{
    return UbicaCajaCajero(cajero);
}

// ---- staff advances ------------------------------------------------------------

EmpleadoAnticipo LeeEmpleado(TTable& v)
{
    const auto campo = [&v](const char* n) { return v.FieldByName(QString::fromLatin1(n)).AsString(); };
    EmpleadoAnticipo e;
    e.existe = true;
    e.rut = campo("Rut");
    e.codigo = campo("Codigo");
    e.nombre = campo("Nombre");
    e.fechaIng = campo("FechaIng");
    e.tipoEmpldo = campo("TipoEmpldo");
    e.tipoSueldo = campo("TipoSueldo");
    e.comision = campo("Comision");
    e.sueldoBase = EnteroTexto(campo("SueldoBase"));
    // Only "0" leaves a person free to take advances.
    e.bloqueado = campo("BloqueoAnt") != QLatin1String("0");
    return e;
}

EmpleadoAnticipo BuscaEmpleadoRut(const QString& rut)
{
    // A blank RUT gives a record with existe false, which the functions below turn into 0.
    if (rut.trimmed().isEmpty())
        return {};
    CursorPropio v(PathDatos, QStringLiteral("Vendedor"), QStringLiteral("Rut"));
    if (!v.tabla.FindKey({rut}))
        return {};
    return LeeEmpleado(v.tabla);
}

double VentasMesEmpleado(const EmpleadoAnticipo& e, int ano, int mes)
{
    // An empty code would otherwise match, and add up, sales rows stored without one.
    if (!e.existe || e.codigo.isEmpty())
        return 0;
    if (e.tipoEmpldo == QLatin1String("G"))
        return SumaMesEmpleado(QStringLiteral("CierCmd"), QStringLiteral("Garzon;Fecha"), QStringLiteral("Garzon"), e.codigo,
                               ano, mes);
    if (e.tipoEmpldo == QLatin1String("C"))
        return SumaMesEmpleado(QStringLiteral("CierCmdVtaD"), QStringLiteral("Cajero;Fecha"), QStringLiteral("Cajero"),
                       e.codigo, ano, mes);
    return 0;
}

qint64 BaseAnticipo(const EmpleadoAnticipo& e, int ano, int mes)
{
    if (!e.existe)
        return 0;
    if (e.tipoSueldo == QLatin1String("1"))
        return e.sueldoBase;
    const double comision = NumeroTexto(e.comision, 2);
    // Sales of 1250500 at a commission of 2.5 give 31262.5, stored as 31263.
    return qint64(RedondeaEntero(VentasMesEmpleado(e, ano, mes) * comision / 100.0));
}

qint64 AnticiposMes(const QString& rut, int ano, int mes)
{
    CursorPropio a(PathDatos, QStringLiteral("Anticipos"), QStringLiteral("Rut;Fecha"));
    TTable& t = a.tabla;
    // The range fixes only the RUT; the month comes from the stored Ano and Mes, not from Fecha.
    // They are compared as text without padding, so July has to read "7".
    t.SetRange({rut});
    const QString sAno = QString::number(ano), sMes = QString::number(mes);
    qint64 suma = 0;
    for (t.First(); !t.Eof(); t.Next())
        if (t.FieldByName(QStringLiteral("Ano")).AsString() == sAno &&
            t.FieldByName(QStringLiteral("Mes")).AsString() == sMes)
            suma += EnteroTexto(t.FieldByName(QStringLiteral("Monto")).AsString());
    return suma;
}
