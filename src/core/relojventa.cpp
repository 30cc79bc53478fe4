/*
 * Each reading goes through a replaceable function held in a static slot, and an empty slot means
 * the real clock or random generator.
 */
#include "core/relojventa.h"

#include <QRandomGenerator>

namespace relojventa_detail {

std::function<QDate()>& Hoy()
{
    // Built empty on first use and returned by reference, so FijaHoy and Restablece change the
    // same object that Hoy reads.
    static std::function<QDate()> f;
    return f;
}
std::function<QTime()>& Ahora()
{
    static std::function<QTime()> f;
    return f;
}
std::function<int()>& Azar()
{
    static std::function<int()> f;
    return f;
}

}  // namespace relojventa_detail

namespace RelojVenta {

QDate Hoy()
{
    const auto& f = relojventa_detail::Hoy();
    // A fixed source is called again on every reading, so it may return a different date each
    // time.
    return f ? f() : QDate::currentDate();
}

QTime Ahora()
{
    const auto& f = relojventa_detail::Ahora();
    return f ? f() : QTime::currentTime();
}

int Azar()
{
    const auto& f = relojventa_detail::Azar();
    return f ? f() : int(QRandomGenerator::global()->bounded(1000));
}

void FijaHoy(std::function<QDate()> hoy) { relojventa_detail::Hoy() = std::move(hoy); }
void FijaAhora(std::function<QTime()> ahora) { relojventa_detail::Ahora() = std::move(ahora); }
void FijaAzar(std::function<int()> azar) { relojventa_detail::Azar() = std::move(azar); }

void Restablece()
{
    relojventa_detail::Hoy() = nullptr;
    relojventa_detail::Ahora() = nullptr;
    relojventa_detail::Azar() = nullptr;
}

}  // namespace RelojVenta
