// The test e-mail of the mail settings: a fixed message sent through the SMTP
// client exactly as the daily close sends its own, with a line of progress
// per step for the screen's memo. The password never reaches a line.
#pragma once

#include "platform/correo.h"

#include <QString>
#include <QStringList>
#include <functional>

// The test message's body, ending with the branch's name.
QStringList CuerpoCorreoPrueba(const QString& local);

// Sends the message, telling each step through anota (each line starts with
// the date and time); a connection failure is also told to avisa, once.
// True when the message was sent.
bool EnviaCorreoPrueba(const Correo::Servidor& servidor, const Correo::Mensaje& mensaje,
                       const std::function<void(const QString&)>& anota,
                       const std::function<void(const QString&)>& avisa);
