// Writing this installation's exchange files for a range of dates: closed
// sales by their date, documents, customers, suppliers, portfolio documents
// and cash registers by the date of their last save. Each table is read
// through its date index from the first day of the range to the last, never
// walked whole.
#pragma once

#include "exchange/formatosenvio.h"

#include <QDate>
#include <QString>
#include <functional>
#include <stdexcept>

class EEnvio : public std::runtime_error {
public:
    explicit EEnvio(const QString& mensaje) : std::runtime_error(mensaje.toStdString()), mensaje_(mensaje) {}
    const QString& mensaje() const { return mensaje_; }

private:
    QString mensaje_;
};

struct ArchivoEscrito {
    QString nombre;   // "E01CmdVta.TXT"
    int lineas = 0;
};

// Deletes the thirteen files of the code in the folder, then writes the ten
// (CmdVta ... Cajas). antes is told each layout before its file is written;
// avance each row written. A file that cannot be written raises EEnvio and
// stops the run; files already written stay.
std::vector<ArchivoEscrito> EscribeArchivosEnvio(
    const QString& carpeta, const QString& codigo, const QDate& desde, const QDate& hasta,
    const std::function<void(const FormatoEnvio&)>& antes = {}, const std::function<void(int)>& avance = {});
