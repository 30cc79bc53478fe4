// The one CSV writer of the program (exports and the report forms that save
// their rows for a spreadsheet): a header of quoted column names, then every
// value quoted, joined by ";", lines ending CR LF, in Windows-1252. A double
// quote inside a value is doubled, so a spreadsheet reads the value whole.
// Files are written under a temporary name and take their own name only when
// complete: a failure halfway leaves the previous file, never half a file.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class QSaveFile;

// A value as it goes between its quotes: inner double quotes doubled, a CR
// or LF written as a blank.
QString ValorCsv(const QString& valor);

// The end notice of an export: "Archivo para uso con planilla Excel, creado
// exitosamente.", "El archivo se creo en la carpeta : " and the path, with
// the program's LF CR breaks.
QString AvisoArchivoCsvCreado(const QString& ruta);

// A whole text file written that way: each line ends CR LF, in Windows-1252.
// EInOutError when the file cannot be created or written.
class ArchivoTextoSeguro {
public:
    explicit ArchivoTextoSeguro(const QString& ruta);
    ~ArchivoTextoSeguro();   // not closed: the partial file is dropped
    ArchivoTextoSeguro(const ArchivoTextoSeguro&) = delete;
    ArchivoTextoSeguro& operator=(const ArchivoTextoSeguro&) = delete;

    const QString& Ruta() const { return ruta_; }
    void Linea(const QString& texto);
    // Gives the file its name.
    void Cierra();

private:
    QString ruta_;
    std::unique_ptr<QSaveFile> archivo_;
};

class ArchivoCsv {
public:
    // <carpeta>/<nombre>.CSV, created or, when closed, replaced.
    ArchivoCsv(const QString& carpeta, const QString& nombre);

    const QString& Ruta() const { return archivo_.Ruta(); }
    // A line of quoted values (the header is such a line of column names).
    void Linea(const QStringList& valores);
    // A line already laid out (files that quote only some of their values).
    void LineaTal(const QString& texto) { archivo_.Linea(texto); }
    void Cierra() { archivo_.Cierra(); }

private:
    ArchivoTextoSeguro archivo_;
};
