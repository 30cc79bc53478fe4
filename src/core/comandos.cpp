#include "core/comandos.h"

#include "platform/formas.h"

#include <QHash>

namespace Comandos {
namespace {

QHash<QString, Comando>& Tabla()
{
    static QHash<QString, Comando> t;
    return t;
}

}  // namespace

void Registra(const QString& item, Comando comando) { Tabla().insert(item, std::move(comando)); }

void Quita(const QString& item) { Tabla().remove(item); }

bool Existe(const QString& item) { return Tabla().contains(item); }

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
