// Running forms modally, and handlers that report their errors instead of
// letting them reach the event loop.
#pragma once

#include <QAbstractButton>
#include <QDialog>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

// Runs f; an error it raises is shown to the user (through the message facade)
// and the program goes on, as with any failed operation.
void EjecutaProtegido(const std::function<void()>& f);

// Connects a button's click to a handler method, protected.
template <class Obj>
void AlPulsar(QAbstractButton* boton, Obj* obj, void (Obj::*handler)())
{
    QObject::connect(boton, &QAbstractButton::clicked, obj, [obj, handler] {
        EjecutaProtegido([obj, handler] { (obj->*handler)(); });
    });
}

// A form's activation (its FormActivate) runs once, when it is first shown:
// a dialog it opens closing over it does not run it again. Call from showEvent.
template <class Forma>
void ActivaAlMostrar(Forma* forma, bool& activada)
{
    if (activada)
        return;
    activada = true;
    EjecutaProtegido([forma] { forma->FormActivate(); });
}

namespace Formas {

// Shows a dialog modally; under a test script, runs the script registered for
// the dialog's class instead of waiting for a user.
void EjecutaModal(QDialog* forma);

// ---- for tests ---------------------------------------------------------
// When on, a modal form runs the script registered for its class; a form with
// no script is an error of the test.
void ActivaGuion(bool activo);
bool GuionActivo();
void RegistraGuion(const QString& clase, std::function<void(QDialog*)> guion);
template <class T>
void Guion(std::function<void(T&)> guion)
{
    RegistraGuion(QString::fromLatin1(T::staticMetaObject.className()),
                  [guion](QDialog* d) { guion(*static_cast<T*>(d)); });
}
// Classes of the forms run since the last LimpiaGuion, in order.
QStringList FormasMostradas();
void LimpiaGuion();

}  // namespace Formas

// Creates a form of class T, runs it modally and frees it, also when an error
// passes through. Results travel in the program-wide variables.
template <class T>
void MuestraForma()
{
    std::unique_ptr<T> forma(new T(nullptr));
    Formas::EjecutaModal(forma.get());
}
