/*
 * Keeps the Reservas table by two routes: single rows are found by Secuencia and changed inside a
 * transaction, while the month summary walks a cursor of its own over Ano and Mes. The two meet in
 * the text form of year and month, so GrabaReserva and ReservasDelMes must change together. A
 * write whose row is missing leaves before Confirma.
 */
#include "directsale/reservas.h"

#include "core/datos.h"
#include "core/globales.h"
#include "core/relojventa.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/database.h"

#include <QMap>

namespace reservas_detail {

// Both public toggles come through here and differ only in campo, which must be a column of
// Reservas.
QString Alterna(qint64 secuencia, const char* campo)
{
    TransaccionDatos transaccion(PathDatos);
    TTable& t = Dt1->TReservas;
    t.SetIndexFieldNames(QStringLiteral("Secuencia"));
    if (!t.FindKey({secuencia}))
        return {};
    const QString nuevo = t.FieldByName(QLatin1String(campo)).AsString() == u"1" ? QStringLiteral("0")
                                                                                : QStringLiteral("1");
    EscribeFila(t, false, [&] { t.FieldByName(QLatin1String(campo)) = nuevo; });
    transaccion.Confirma();
    return nuevo;
}

}  // namespace reservas_detail

qint64 GrabaReserva(const Reserva& r)
{
    const QString fecha = ValidaFecha(r.fecha);
    const QDate d = LeeFechaCorta(fecha);
    TransaccionDatos transaccion(PathDatos);
    TTable& t = Dt1->TReservas;
    t.SetIndexFieldNames(QStringLiteral("Secuencia"));
    qint64 numero = r.secuencia;
    const bool nueva = numero == 0;
    if (nueva)
        numero = SiguienteNumero(PathDatos, QStringLiteral("Reservas"), QStringLiteral("Secuencia"));
    else if (!t.FindKey({numero}))
        return 0;
    EscribeFila(t, nueva, [&] {
        const auto F = [&](const char* campo) { return t.FieldByName(QLatin1String(campo)); };
        F("Secuencia") = numero;
        F("Fecha") = d;
        F("Hora") = r.hora;
        F("Nombre") = r.nombre;
        F("Salon") = QString();
        F("Mesa") = r.mesa;
        F("Comensales") = r.comensales;
        F("Fumadores") = r.fumadores ? QStringLiteral("1") : QStringLiteral("0");
        F("TipoRsv") = r.cena ? QStringLiteral("1") : QStringLiteral("0");
        F("Telefono") = r.telefono;
        F("Obs") = r.obs;
        F("ReservaPor") = r.reservaPor;
        // Ano and Mes come from the same date as Fecha and carry no leading zero: 5 March 2024
        // gives "2024" and "3", the form in which ReservasDelMes sets its range.
        F("Ano") = QString::number(d.year());
        F("Mes") = QString::number(d.month());
        F("FecUpD") = RelojVenta::Hoy();
    });
    transaccion.Confirma();
    return numero;
}

QString AlternaEstadoReserva(qint64 secuencia) { return reservas_detail::Alterna(secuencia, "Estado"); }
QString AlternaConfirmaReserva(qint64 secuencia) { return reservas_detail::Alterna(secuencia, "Confirma"); }

QVector<DiaReservas> ReservasDelMes(const QString& ano, int mes)
{
    CursorPropio r(PathDatos, QStringLiteral("Reservas"), QStringLiteral("Ano;Mes"));
    r.tabla.SetRange({ano, QString::number(mes)});
    QMap<QString, DiaReservas> dias;
    for (r.tabla.First(); !r.tabla.Eof(); r.tabla.Next()) {
        const QDate fecha = r.tabla.FieldByName(QStringLiteral("Fecha")).AsDate();
        // The padding makes the map's text order the day order: "02" sorts before "10", while a
        // bare "2" would sort after it.
        const QString dia = RellenaCeros(QString::number(fecha.day()), 2);
        // The first row of a day creates an entry with zero counts and later rows add to it, so
        // two reservations for 4 and 6 people end as mesas 2 and comensales 10.
        DiaReservas& d = dias[dia];
        d.dia = dia;
        d.fecha = fecha;
        d.nombre = ObtieneNombreDia(EscribeFechaCorta(fecha));
        d.mesas += 1;
        d.comensales += int(EnteroTexto(r.tabla.FieldByName(QStringLiteral("Comensales")).AsString()));
    }
    return dias.values().toVector();
}
