// The dBase imports of the first master data: stock articles (with their
// categories and families), suppliers, customers, and sale products with
// their recipes. Each only adds: a row whose key exists is skipped, never
// changed. The file is outside input: a damaged one, one without its key
// columns, or one with a number that is none or too large for its field, is
// refused with a message naming it (and the record and column), and each
// import is one transaction, so a refused or failed import leaves every table
// as it was. Texts are stored without control characters.
#pragma once

#include <QString>
#include <functional>
#include <stdexcept>

class EImportacion : public std::runtime_error {
public:
    explicit EImportacion(const QString& mensaje) : std::runtime_error(mensaje.toStdString()), mensaje_(mensaje) {}
    const QString& mensaje() const { return mensaje_; }

private:
    QString mensaje_;
};

// Progress: a pass over the file's records begins (its record count), one
// record read, a row added (the count of the pass).
struct AvanceImportacion {
    std::function<void(int)> maximo;
    std::function<void()> paso;
    std::function<void(int)> agregado;
};

enum class TipoImportacion { Inventario, Proveedores, Clientes, Recetas };

// "Inventario.DBF", "Proveedores.DBF", "Clientes.DBF", "Recetas.DBF".
QString ArchivoImportacion(TipoImportacion tipo);
// The file of that name in the folder, its name compared without regard to
// case (a sheet saved as "inventario.dbf" is the same file to the user);
// empty when there is none.
QString BuscaArchivoImportacion(const QString& carpeta, const QString& archivo);
// The end notice: "Se actualizaron los siguientes archivos:" and the tables.
QString AvisoImportacion(TipoImportacion tipo);

// Imports the file; returns the rows added (all passes). EImportacion (also
// for a file that is no sound dBase table) or a storage error otherwise,
// with nothing written.
int ImportaDbf(TipoImportacion tipo, const QString& ruta, const AvanceImportacion& avance = {});
