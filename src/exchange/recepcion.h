// Reading the exchange files other branches left in the Recive folder into
// this installation's tables. Nothing read is trusted: every line is checked
// (its bytes, which must be Windows-1252 text, its length and its end, its
// number of fields, each value against its field) before anything is
// stored, and a value that does not fit stops the branch with a message that
// names the file, the line and the field. Each branch's files go in one
// transaction, so a branch is imported whole or not at all.
//
// Closed sales and documents already present are left as they are; customers,
// suppliers, portfolio documents and cash registers take the file's values.
// A cash register received is marked with the branch's code (Local) and so
// never becomes one of this installation's; a register of this installation,
// or of another branch, under the same key is left as it is.
// Rows are matched through each table's key, never by walking it.
#pragma once

#include <QString>
#include <functional>
#include <stdexcept>

class ERecepcion : public std::runtime_error {
public:
    explicit ERecepcion(const QString& mensaje) : std::runtime_error(mensaje.toStdString()), mensaje_(mensaje) {}
    const QString& mensaje() const { return mensaje_; }

private:
    QString mensaje_;
};

struct ResultadoRecepcion {
    int archivos = 0;
    int lineas = 0;
    int insertadas = 0;
    int reemplazadas = 0;
    int omitidas = 0;   // already present (sales and documents)
    int ajenas = 0;     // left alone: the key is a row of this installation or of another branch
};

// The longest line the reader accepts: no layout holds more.
constexpr int kLargoMaximoLineaEnvio = 16384;

// Imports the files "E" + codigo + suffix found in the folder, in the order
// CmdVta, DetCmd, CmdVtD, DetVtD, CmdDly, DetDly, Factu, DFact, Clien, Prove,
// Docto, Cajas, in one transaction of the data folder. antes is told each
// suffix before its file; linea each line number read. Raises ERecepcion
// (nothing of the branch stays) on a damaged file or a code that cannot name
// files.
ResultadoRecepcion ImportaLocal(const QString& carpeta, const QString& codigo,
                                const std::function<void(const QString&)>& antes = {},
                                const std::function<void(int)>& linea = {});
