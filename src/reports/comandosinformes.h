// The report forms of this folder in the form registry, by class name, for
// the screens of other subsystems that print them (the sales audit's
// statistics page prints the covers report).
#pragma once

#include "core/comandos.h"

#include <QString>

void RegistraComandosInformes();

// A band report registered under its class name: running it builds the form
// and shows its preview.
template <class F>
void RegistraInforme(const char* clase)
{
    Comandos::Registra(QString::fromLatin1(clase), [] {
        F f;
        f.Previsualiza();
    });
}
