// The clock the sale routines read: today, now, and the random part of the
// kardex time. Tests fix them to known values; the program uses the
// workstation's clock.
#pragma once

#include <QDate>
#include <QTime>
#include <functional>

namespace RelojVenta {

QDate Hoy();
QTime Ahora();
// A whole number from 0 to 999.
int Azar();

// ---- for tests ---------------------------------------------------------
void FijaHoy(std::function<QDate()> hoy);
void FijaAhora(std::function<QTime()> ahora);
void FijaAzar(std::function<int()> azar);
// Back to the workstation's clock and a random source.
void Restablece();

}  // namespace RelojVenta
