// Storage routines of the general library: tables opened by name in a folder,
// work tables built from a field spec, and lines appended to text files (the
// error log among them).
#pragma once

#include "platform/table.h"

#include <QChar>
#include <QString>
#include <stdexcept>

// Opens a table by name in a folder, shared or (exclusivo 1) alone. An empty
// name takes the component's name without its leading "T".
void AbreTabla(TTable* tabla, const QString& nombre, const QString& carpeta, int exclusivo);

// Creates a table from a field spec ("Nombre :C:15:0:Cantidad :N:00:0:"):
// nombre empty = first free TMP_nnnn, up to five characters ending in "_" = the
// first free name with that prefix, otherwise that name (an existing table is
// replaced). llave: fields joined by ";", empty = the first field, "NADA" = no
// key. Secondary indexes (only with a key, and not for "DBF"): names joined by
// ":" with their field lists ("a;b") joined by ":"; orden "D" makes them
// descending. Returns the file name with its extension.
QString GeneraTabla(const QString& nombre, const QString& llave, const QString& definicion, const QString& orden,
                    const QString& camposSecundarios, const QString& nombresSecundarios, const QString& carpeta,
                    const QString& tipo);

// The first name PREFIJOnnnn.EXT (TMP_ without prefix) that no table or file
// of the folder has.
QString BuscaNombreLibre(const QString& carpeta, const QString& prefijo, const QString& extension);

// A type letter of a field list; any other letter makes the list invalid.
TFieldType ConvierteTipoCampo(QChar letra);

// True when the open table has the field (case ignored); false when closed.
bool ExisteCampo(TTable* tabla, const QString& campo);

// Clears the production-index flag in a dBase file's header.
void QuitaMarcaIndiceDbf(const QString& archivo);

// An error writing a text file: a missing folder, a locked file.
class EInOutError : public std::runtime_error {
public:
    explicit EInOutError(const QString& mensaje) : std::runtime_error(mensaje.toStdString()) {}
};

// Appends (or, with modo 1, rewrites) one line ending CR LF, in Windows-1252;
// aviso "1" tells the user it was done.
void GrabaLineaArchivo(const QString& carpeta, const QString& linea, const QString& archivo, int modo,
                       const QString& aviso);

// One dated entry of LOGERROR.TXT in the program folder.
void RegistraError(const QString& mensaje);

// Closes a screen's work table and drops it from the temporary folder (the
// name with or without its extension; empty does nothing). It never throws,
// so screens call it while closing: a failure is logged, and a table left
// behind goes with the temporary folder at the next start.
void BorraTablaTrabajo(TTable& tabla, const QString& nombre);

// A field of a table's current row as text; empty when the table lacks the
// field (lines tables of different screens carry different fields).
QString CampoTexto(TTable& tabla, const QString& nombre);

// Writes the row the table stands on (nueva false: Edit) or a new one (Insert)
// with what asigna sets, and posts it. On an error the record is dropped: a
// later move of a shared cursor would otherwise post it outside the operation
// that failed.
template <class Asigna>
void EscribeFila(TTable& tabla, bool nueva, Asigna&& asigna)
{
    nueva ? tabla.Insert() : tabla.Edit();
    try {
        asigna();
        tabla.Post();
    } catch (...) {
        tabla.Cancel();
        throw;
    }
}

// A table object of its own on a folder's table, open on an index: a walk
// that goes down through other rows (recipes within recipes) or runs while the
// data module's shared cursors move keeps its own place.
struct CursorPropio {
    TTable tabla;
    CursorPropio(const QString& carpeta, const QString& nombre, const QString& indice);
};
