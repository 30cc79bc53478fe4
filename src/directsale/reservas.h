// The reservation book's data (Reservas): saving a reservation with its
// number, year and month, the Estado and Confirma marks, and the month and
// day summaries the views list.
#pragma once

#include <QDate>
#include <QString>
#include <QVector>

struct Reserva {
    qint64 secuencia = 0;   // 0: a new reservation
    QString fecha;          // date text as typed
    QString hora, nombre, mesa, comensales, telefono, obs, reservaPor;
    bool fumadores = false;
    bool cena = false;
};

// Writes the reservation: a new one takes the highest number plus one, in the
// same transaction; a changed one keeps its number (false when it is gone).
// Fecha goes through ValidaFecha, Ano and Mes come from it, FecUpD is today.
// Returns the number written, 0 when nothing was.
qint64 GrabaReserva(const Reserva& r);
// "1" becomes "0", anything else "1"; returns the new mark, empty when the
// reservation is gone.
QString AlternaEstadoReserva(qint64 secuencia);
QString AlternaConfirmaReserva(qint64 secuencia);

struct DiaReservas {
    QString dia;       // two digits
    QDate fecha;
    QString nombre;    // weekday name
    int mesas = 0;
    int comensales = 0;
};
// The days of a month with reservations, in day order.
QVector<DiaReservas> ReservasDelMes(const QString& ano, int mes);
