#include "platform/formas.h"

#include "platform/database.h"
#include "platform/mensajes.h"

#include <QCoreApplication>
#include <QHash>
#include <QMetaObject>
#include <stdexcept>

void EjecutaProtegido(const std::function<void()>& f)
{
    // A box still up is not stacked over again with the same words: the
    // timers of the screens under it meet the same failure (a data server
    // away) every time they fire.
    static QStringList abiertos;
    const auto muestra = [](const QString& texto) {
        if (abiertos.contains(texto))
            return;
        abiertos << texto;
        struct Cerrado {
            QString texto;
            ~Cerrado() { abiertos.removeOne(texto); }
        } cerrado{texto};
        Mensajes::Error(texto);
    };
    try {
        f();
    } catch (const EDatabaseError& e) {
        muestra(e.mensaje());
    } catch (const std::exception& e) {
        muestra(QString::fromStdString(e.what()));
    }
}

namespace Formas {
namespace {

struct Estado {
    bool guion = false;
    QHash<QString, std::function<void(QDialog*)>> guiones;
    QStringList mostradas;
};

Estado& E()
{
    static Estado e;
    return e;
}

}  // namespace

void EjecutaModal(QDialog* forma)
{
    Estado& e = E();
    if (!e.guion) {
        forma->exec();
        return;
    }
    const QString clase = QString::fromLatin1(forma->metaObject()->className());
    e.mostradas << clase;
    auto it = e.guiones.constFind(clase);
    if (it == e.guiones.constEnd())
        throw std::logic_error("La prueba no dio guion para la forma " + clase.toStdString());
    auto guion = it.value();   // the script may register others meanwhile
    // Shown first, so that the form's activation runs as it would for a user.
    forma->show();
    QCoreApplication::processEvents();
    guion(forma);
    forma->hide();
}

void ActivaGuion(bool activo) { E().guion = activo; }
bool GuionActivo() { return E().guion; }

void RegistraGuion(const QString& clase, std::function<void(QDialog*)> guion)
{
    E().guiones.insert(clase, std::move(guion));
}

QStringList FormasMostradas() { return E().mostradas; }

void LimpiaGuion()
{
    E().guiones.clear();
    E().mostradas.clear();
}

}  // namespace Formas
