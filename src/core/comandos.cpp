/*
 * Keeps two hash tables keyed by the same item names, one of commands and one of conditions, and
 * answers or runs from them. Both are built on first use, so a registration made from another
 * source during static start-up already finds its table ready.
 */
#include "core/comandos.h"

#include "platform/formas.h"

#include <QHash>

namespace comandos_detail {

QHash<QString, Comandos::Comando>& Tabla()
{
    static QHash<QString, Comandos::Comando> t;
    return t;
}

}  // namespace comandos_detail

namespace Comandos {

using comandos_detail::Tabla;

void Registra(const QString& item, Comando comando) { Tabla().insert(item, std::move(comando)); }

void Quita(const QString& item) { Tabla().remove(item); }

bool Existe(const QString& item) { return Tabla().contains(item); }

namespace comandos_detail {
QHash<QString, Condicion>& Condiciones()
{
    static QHash<QString, Condicion> t;
    return t;
}
}  // namespace comandos_detail

void RegistraCondicion(const QString& item, Condicion condicion)
{
    comandos_detail::Condiciones().insert(item, std::move(condicion));
}

bool Disponible(const QString& item, const QString& modo)
{
    if (!Existe(item))
        return false;
    // A missing condition means yes: an item registered with only a command serves any key, while
    // a condition decides on modo itself.
    const auto it = comandos_detail::Condiciones().constFind(item);
    return it == comandos_detail::Condiciones().constEnd() || it.value()(modo);
}

QStringList Registrados() { return Tabla().keys(); }

void Ejecuta(const QString& item)
{
    const auto it = Tabla().constFind(item);
    if (it == Tabla().constEnd())
        return;
    const Comando c = it.value();   // a command may register others meanwhile
    EjecutaProtegido(c);
}

}  // namespace Comandos
