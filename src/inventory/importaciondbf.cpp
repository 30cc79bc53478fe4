/*
 * Turns the records of a dBase file into new rows of the data tables. ImportaDbf opens the file,
 * starts the transaction and hands the reader to one of four functions, which check their columns
 * and then drive one or more Pasada. A Pasada gives each undeleted record, wrapped in a Registro,
 * to a lambda that either returns false to skip it or writes a row through AgregaFila and returns
 * true. A bad number throws from inside that lambda and unwinds past Confirma. Reader, file name
 * and callbacks are held by reference all the way down, so they must outlive the pass.
 */
#include "inventory/importaciondbf.h"

#include "core/datos.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/impresion.h"
#include "core/juegorecetas.h"
#include "core/relojventa.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/database.h"
#include "platform/lectordbf.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

namespace importaciondbf_detail {

// The most digits before the decimal point a stored number may have: an
// amount, a quantity or a factor beyond it is a damaged value, not a figure.
constexpr int kDigitosEnteros = 15;
// A conversion factor's decimals kept (grams in a kilo, half a unit a box).
constexpr int kDecimalesFactor = 6;

// A record's values (empty when the file lacks the column). Texts come
// without control characters; a number that is not one, or is too large for
// its field, refuses the whole file naming the record and the column.
struct Registro {
    const LectorDbf& dbf;
    const QString& archivo;
    // Counts from 0; messages show r + 1, so the first record is told as 1.
    int r;
    // Keeps control characters, so Numero judges the value as it is stored and refuses one with a
    // stray control character inside it.
    QString Crudo(const char* columna) const { return dbf.Texto(r, dbf.Columna(QString::fromLatin1(columna))); }
    QString operator()(const char* columna) const { return QuitaControles(Crudo(columna)); }
    bool Tiene(const char* columna) const { return dbf.TieneColumna(QString::fromLatin1(columna)); }
    // Empty reads 0.
    double Numero(const char* columna, int decimales) const
    {
        // One optional sign and at most one separator, point or comma: "12", "12,5", "12." and
        // ",5" pass, while "1.234,5" and "1e5" do not. It is static so the pattern is compiled
        // once and not for each value read.
        static const QRegularExpression numero(QStringLiteral("^[-+]?(\\d+([.,]\\d*)?|[.,]\\d+)$"));
        const QString t = Crudo(columna).trimmed();
        if (t.isEmpty())
            return 0;
        // Only builds the exception; the callers throw it. The last three values go in through a
        // single arg call, so a "%5" inside the file's own text is not taken for a placeholder.
        // The value is cut to 40 characters to keep the message readable.
        const auto falla = [&](const QString& motivo) {
            return EImportacion(QStringLiteral("El archivo %1, registro %2, columna %3: \"%4\" %5 "
                                               "No se importo ningun dato. Verifique. . .")
                                    .arg(archivo)
                                    .arg(r + 1)
                                    .arg(QString::fromLatin1(columna), QuitaControles(t).left(40), motivo));
        };
        if (!numero.match(t).hasMatch())
            throw falla(QStringLiteral("no es un numero."));
        // Counts the significant whole digits: "-000123,45" loses its decimals, then its sign and
        // leading zeros, and leaves "123", 3 digits. ",5" leaves nothing and passes. The size is
        // tested on the text, before any conversion could round a long number.
        QString entero = t;
        entero.remove(QRegularExpression(QStringLiteral("[.,].*$")));
        entero.remove(QRegularExpression(QStringLiteral("^[-+]?0*")));
        if (entero.size() > kDigitosEnteros)
            throw falla(QStringLiteral("no cabe en el campo."));
        return NumeroTexto(t, decimales);
    }
    // A conversion factor, with its fraction whatever nDecimales says (half a
    // unit per box is a factor): none (no column, empty or 0) is the
    // article's default of one sale unit per purchase unit.
    double Factor(const char* columna) const
    {
        // Zero cannot be told apart from a missing column here, because Numero reads both as 0;
        // both become 1. A negative factor is passed on as it is.
        const double f = Numero(columna, kDecimalesFactor);
        return f == 0 ? 1.0 : f;
    }
};

// One pass over the file's records, with its own count of rows added: every
// live record is read through one Registro, and `fila` says whether it added
// a row.
class Pasada {
public:
    // The maximum is announced on construction, so a progress display is reset before the first
    // record of the pass. Any callback may be left empty, which is why each is tested before it is
    // called.
    Pasada(const LectorDbf& dbf, const QString& archivo, const AvanceImportacion& a)
        : dbf_(dbf), archivo_(archivo), a_(a)
    {
        if (a_.maximo)
            a_.maximo(dbf_.Registros());
    }
    // Returns the rows added.
    template <class Fila>
    int Recorre(Fila&& fila)
    {
        for (int r = 0; r < dbf_.Registros(); ++r) {
            // Deleted records count as a step too, because maximo was given the count of all
            // records; stepping after the check below would leave the progress short of its end.
            if (a_.paso)
                a_.paso();
            if (dbf_.Borrado(r))
                continue;
            // The Registro is a temporary that lives only for this call, so the lambda must not
            // keep a reference to it.
            if (fila(Registro{dbf_, archivo_, r})) {
                ++agregados_;
                if (a_.agregado)
                    a_.agregado(agregados_);
            }
        }
        return agregados_;
    }

private:
    const LectorDbf& dbf_;
    const QString& archivo_;
    const AvanceImportacion& a_;
    int agregados_ = 0;
};

// The fields of the row a pass adds.
struct Campos {
    TTable& t;
    TField operator()(const char* campo) const { return t.FieldByName(QString::fromLatin1(campo)); }
};

// Adds the row `llena` fills, dated today.
template <class Llena>
void AgregaFila(TTable& t, Llena&& llena)
{
    // Must not outlive t: it holds the table by reference, and assigning to what it returns writes
    // the field of the row being filled.
    const Campos F{t};
    // The fields are filled inside EscribeFila, so an exception from Numero leaves through it.
    // FecUpD is set after llena and therefore wins over a date llena might set.
    EscribeFila(t, true, [&] {
        llena(F);
        F("FecUpD") = RelojVenta::Hoy();
    });
}

// Called before the tables are opened. The check is needed because a missing column otherwise
// reads as empty text, which would look like a file full of records to skip. It stops at the first
// column missing.
void ExigeColumnas(const LectorDbf& dbf, const QString& archivo, std::initializer_list<const char*> columnas)
{
    for (const char* c : columnas)
        if (!dbf.TieneColumna(QString::fromLatin1(c)))
            throw EImportacion(QStringLiteral("El archivo %1 no tiene la columna %2. Verifique. . .")
                                   .arg(archivo, QString::fromLatin1(c)));
}

// A category or family named by the first new article that carries it.
class Clasificacion {
public:
    // Keeps its own cursor on the table for the whole import, and the set of codes already handled
    // in this run.
    Clasificacion(const char* tabla) : c_(PathDatos, QString::fromLatin1(tabla), QStringLiteral("Codigo")) {}
    // Writes a code at most once per import: if two new articles carry code "10" with the names
    // "Bebidas" and "Jugos", "Bebidas" stays. The code is marked as seen before it is written. An
    // empty code is ignored.
    void Nombra(const QString& codigo, const QString& nombre)
    {
        if (codigo.isEmpty() || vistos_.contains(codigo))
            return;
        vistos_.insert(codigo);
        TTable& t = c_.tabla;
        // A code not found is added as a new row; one that is found has its name and date written
        // on the existing row.
        EscribeFila(t, !t.FindKey({codigo}), [&] {
            t.FieldByName(QStringLiteral("Codigo")) = codigo;
            t.FieldByName(QStringLiteral("Nombre")) = nombre;
            t.FieldByName(QStringLiteral("FecUpD")) = RelojVenta::Hoy();
        });
    }

private:
    CursorPropio c_;
    QSet<QString> vistos_;
};

// The tax rate from the general parameters, kept to 2 decimals. The imports read it once before
// their pass, so all the articles of a run get the same rate.
double IvaInstalacion() { return NumeroTexto(CampoPGenerales(QStringLiteral("IVA")), 2); }

// Codes of the articles and products: up to 15 characters.
constexpr int kLargoCodigo = 15;

int Inventario(const LectorDbf& dbf, const QString& archivo, const AvanceImportacion& a)
{
    // The code is required always, but a name column only when its code column is present: without
    // "Rubro", a "CodRubro" would register categories with an empty name.
    ExigeColumnas(dbf, archivo, {"Codigo"});
    if (dbf.TieneColumna(QStringLiteral("CodRubro")))
        ExigeColumnas(dbf, archivo, {"Rubro"});
    if (dbf.TieneColumna(QStringLiteral("CodFam")))
        ExigeColumnas(dbf, archivo, {"Familia"});
    CursorPropio inv(PathDatos, QStringLiteral("Inventario"), QStringLiteral("Codigo"));
    TTable& t = inv.tabla;
    Clasificacion rubros("Rubros"), familias("Familias");
    const double iva = IvaInstalacion();
    return Pasada(dbf, archivo, a).Recorre([&](const Registro& v) {
        // Trimmed and put in upper case before the lookup, so "ab1" and "AB1 " are one article.
        // Recetas treats CodArt the same way, and the two must stay alike for recipe lines to meet
        // these articles.
        const QString codigo = v("Codigo").trimmed().toUpper();
        // Searched again for every record, so a code repeated in the file is added from its first
        // record and skipped afterwards. An overlong code is skipped, not cut, since cutting could
        // make two codes equal.
        if (codigo.isEmpty() || codigo.size() > kLargoCodigo || t.FindKey({codigo}))
            return false;
        AgregaFila(t, [&](const Campos& F) {
            F("Codigo") = codigo;
            F("Referencia") = v("CodInte");
            F("Nombre") = v("Nombre");
            F("Nombre2") = v("Nombre2");
            F("Nombre3") = v("Nombre3");
            F("Rubro") = v("CodRubro");
            F("Familia") = v("CodFam");
            F("SubFam") = v("CodSFam");
            F("Marca") = v("CodMarca");
            F("CostoAct") = v.Numero("Costo", nDecimales);
            // Read with no decimals, then stored as a whole number because the field is an index.
            F("UniCmpaIdx") = qint64(v.Numero("UniCmpaIdx", 0));
            F("UniVtaIdx") = qint64(v.Numero("UniVtaIdx", 0));
            F("FactorCnv") = v.Factor("FactorCnv");
            F("ExistAct") = v.Numero("Existencia", nDecimales);
            if (v.Tiene("Unidad"))
                F("Unidad") = QStringLiteral("UNIDAD");
            if (v.Tiene("CantUnidad"))
                F("CantUnidad") = 1.0;
            F("EquivUni") = 1.0;
            F("Activo") = QStringLiteral("1");
            F("Iva") = iva;
        });
        // Reached only for an article just added; a record skipped above names no category or
        // family. The code goes in exactly as it was stored in the article, so both tables hold
        // the same key.
        if (v.Tiene("CodRubro"))
            rubros.Nombra(v("CodRubro"), v("Rubro"));
        if (v.Tiene("CodFam"))
            familias.Nombra(v("CodFam"), v("Familia"));
        return true;
    });
}

// The key is the pair Codigo and CodAux, so one Rut may appear in several rows as long as its
// CodAux differs.
int Proveedores(const LectorDbf& dbf, const QString& archivo, const AvanceImportacion& a)
{
    ExigeColumnas(dbf, archivo, {"Rut"});
    CursorPropio prov(PathDatos, QStringLiteral("Proveedor"), QStringLiteral("Codigo;CodAux"));
    TTable& t = prov.tabla;
    return Pasada(dbf, archivo, a).Recorre([&](const Registro& v) {
        // "123456785" gives the code "12345678" and the digit "5". An empty or one-character Rut
        // leaves an empty code and is skipped below.
        const QString rut = v("Rut").trimmed();
        // The check digit is the last character.
        const QString codigo = rut.left(rut.size() - 1), codAux = v("CodAux").trimmed();
        if (codigo.isEmpty() || codigo.size() > kLargoCodigo || t.FindKey({codigo, codAux}))
            return false;
        AgregaFila(t, [&](const Campos& F) {
            F("Codigo") = codigo;
            F("Digito") = rut.right(1);
            F("CodAux") = codAux;
            F("Nombre") = v("Nombre");
            F("Direccion1") = v("Direccion");
            F("Comuna") = v("Comuna");
            F("Ciudad") = v("Ciudad");
            F("Telefonos") = v("Telefonos");
        });
        return true;
    });
}

// Unlike the suppliers, the check digit comes in its own column, DigVer, so the whole Rut is the
// code.
int Clientes(const LectorDbf& dbf, const QString& archivo, const AvanceImportacion& a)
{
    ExigeColumnas(dbf, archivo, {"Rut"});
    CursorPropio cli(PathDatos, QStringLiteral("Clientes"), QStringLiteral("Codigo;CodAux"));
    TTable& t = cli.tabla;
    return Pasada(dbf, archivo, a).Recorre([&](const Registro& v) {
        // Tested before the padding below, which could turn a blank Rut into a code that no longer
        // looks empty.
        if (v("Rut").trimmed().isEmpty())
            return false;
        // The padded form is both searched and stored; using the bare Rut in either place would
        // miss customers already on file.
        const QString codigo = RellenaCeros(v("Rut").trimmed(), 8), codAux = v("CodAux").trimmed();
        if (t.FindKey({codigo, codAux}))
            return false;
        AgregaFila(t, [&](const Campos& F) {
            F("Codigo") = codigo;
            F("CodAux") = codAux;
            F("Digito") = v("DigVer");
            F("Nombre") = v("Nombre");
            F("RSocial") = v("RSocial");
            F("Giro") = v("Giro");
            F("Direccion1") = v("Direccion");
            F("Comuna") = v("Comuna");
            F("Ciudad") = v("Ciudad");
            F("Telefonos") = v("Telefonos");
            F("EMail") = v("EMail");
            F("LimiteCred") = v.Numero("LimiteCred", 2);
        });
        return true;
    });
}

// Recipes: the articles, then the products, then the recipe lines.
int Recetas(const LectorDbf& dbf, const QString& archivo, const AvanceImportacion& a)
{
    // One record carries an article, a product and the line that joins them, so the same file is
    // read three times with different columns. Each pass judges a record on its own: one that adds
    // no article may still add a line. Three records for a new product with three new articles
    // return 3 + 1 + 3 = 7. The progress starts over with each pass.
    ExigeColumnas(dbf, archivo, {"CodArt", "Codigo", "CodMae"});
    int total = 0;
    {
        // The block ends the cursor's life before the next table is opened.
        CursorPropio inv(PathDatos, QStringLiteral("Inventario"), QStringLiteral("Codigo"));
        TTable& t = inv.tabla;
        const double iva = IvaInstalacion();
        total += Pasada(dbf, archivo, a).Recorre([&](const Registro& v) {
            const QString codigo = v("CodArt").trimmed().toUpper();
            if (codigo.isEmpty() || codigo.size() > kLargoCodigo || t.FindKey({codigo}))
                return false;
            AgregaFila(t, [&](const Campos& F) {
                F("Codigo") = codigo;
                F("Nombre") = v("NomArt");
                F("CostoAct") = v.Numero("Costo", nDecimales);
                F("UniCmpaIdx") = qint64(v.Numero("UniCompra", 0));
                F("UniVtaIdx") = qint64(v.Numero("UniVenta", 0));
                F("FactorCnv") = v.Factor("Factor");
                if (v.Tiene("Cantidad"))
                    F("CantUnidad") = 1.0;
                if (v.Tiene("Unidad"))
                    F("Unidad") = QStringLiteral("UNIDAD");
                F("Nacionalid") = QStringLiteral("1");
                F("Activo") = QStringLiteral("1");
                F("Iva") = iva;
            });
            return true;
        });
    }
    {
        // The products table is the one active when the import runs, and the recipe lines below go
        // to its counterpart in the same way.
        CursorPropio com(PathDatos, TablaProductosActiva(), QStringLiteral("Codigo"));
        TTable& t = com.tabla;
        total += Pasada(dbf, archivo, a).Recorre([&](const Registro& v) {
            // Only trimmed, not put in upper case, unlike the article codes. CodMae is treated the
            // same way below, so a line keeps the spelling of its product.
            const QString codigo = v("Codigo").trimmed();
            if (codigo.isEmpty() || codigo.size() > kLargoCodigo || t.FindKey({codigo}))
                return false;
            AgregaFila(t, [&](const Campos& F) {
                F("Codigo") = codigo;
                F("Tipo") = v("Tipo");
                // Without the column the field is left untouched, not set to 0.
                if (v.Tiene("Categoria"))
                    F("Categoria") = qint64(v.Numero("Categoria", 0));
                F("Nombre") = v("Nombre");
                F("Precio") = v.Numero("Precio", 0);
                // These columns have the same name in the file and in the table, so one name
                // serves both sides.
                for (const char* c : {"Meson", "Cocina", "Cocina2", "Cocina3", "Cocina4", "Cocina5", "Cocina6"})
                    F(c) = v(c);
            });
            return true;
        });
    }
    {
        CursorPropio det(PathDatos, TablaLineasRecetaActiva(), QStringLiteral("Codigo;CodArt"));
        TTable& t = det.tabla;
        total += Pasada(dbf, archivo, a).Recorre([&](const Registro& v) {
            // A line names its product and its article, in upper case like
            // the article it costs and deducts; a unit outside the list
            // names nothing.
            const QString maestro = v("CodMae").trimmed();
            const QString articulo = v("CodArt").trimmed().toUpper();
            // Takes the digits of the unit as a position in UnidadesMedida. Three digits at most
            // keep toInt from overflowing, which would return 0 and pass for the first unit. A
            // text without digits also gives 0.
            const int unidad = ExtraeDigitos(v("Unidad")).left(3).toInt();
            // The range check must come before UnidadesMedida is indexed below. The pair of
            // product and article is the key, so an article appears once in a recipe and a
            // repeated line is skipped, not summed.
            if (maestro.isEmpty() || articulo.isEmpty() || maestro.size() > kLargoCodigo ||
                articulo.size() > kLargoCodigo || unidad < 0 || unidad >= UnidadesMedida.size() ||
                t.FindKey({maestro, articulo}))
                return false;
            AgregaFila(t, [&](const Campos& F) {
                F("Codigo") = maestro;
                F("CodArt") = articulo;
                F("Nombre") = v("NomArt");
                F("Cantidad") = v.Numero("Cantidad", 3);
                F("Unidad") = UnidadesMedida[unidad];
            });
            return true;
        });
    }
    return total;
}

}  // namespace importaciondbf_detail

QString ArchivoImportacion(TipoImportacion tipo)
{
    switch (tipo) {
    case TipoImportacion::Inventario: return QStringLiteral("Inventario.DBF");
    case TipoImportacion::Proveedores: return QStringLiteral("Proveedores.DBF");
    case TipoImportacion::Clientes: return QStringLiteral("Clientes.DBF");
    case TipoImportacion::Recetas: return QStringLiteral("Recetas.DBF");
    }
    // Reached only by a value outside the enumeration. The switch has no default, so a compiler
    // can warn when a new type is not handled.
    return {};
}

QString BuscaArchivoImportacion(const QString& carpeta, const QString& archivo)
{
    const QDir dir(carpeta);
    // The exact name is tried first, so it wins where the file system allows several spellings
    // side by side.
    if (dir.exists(archivo))
        return dir.filePath(archivo);
    // The path returned carries the name as it is on disk, not as it was asked for, so it can be
    // opened where case matters.
    for (const QString& n : dir.entryList(QDir::Files))
        if (n.compare(archivo, Qt::CaseInsensitive) == 0)
            return dir.filePath(n);
    return {};
}

QString AvisoImportacion(TipoImportacion tipo)
{
    const QString salto = QStringLiteral("\n\r");
    QString r = QStringLiteral("Se actualizaron los siguientes archivos:") + salto + salto;
    switch (tipo) {
    case TipoImportacion::Inventario:
        return r + QStringLiteral("Inventario.") + salto + QStringLiteral("Rubros.") + salto +
               QStringLiteral("Familias.") + salto + QStringLiteral("Marcas.") + salto;
    case TipoImportacion::Recetas:
        return r + QStringLiteral("ICompuesto.") + salto + QStringLiteral("DCompuesto.") + salto +
               QStringLiteral("Inventario.") + salto;
    case TipoImportacion::Proveedores: return r + QStringLiteral("Proveedores.");
    case TipoImportacion::Clientes: return r + QStringLiteral("Clientes.");
    }
    return r;
}

int ImportaDbf(TipoImportacion tipo, const QString& ruta, const AvanceImportacion& avance)
{
    using namespace importaciondbf_detail;
    // The bare name, without its folder, is what the error messages show.
    const QString archivo = QFileInfo(ruta).fileName();
    // A lambda builds the reader so that its error can be turned into EImportacion while dbf is
    // still initialized in one step. Callers then have one exception type for an unreadable file
    // and for bad contents.
    LectorDbf dbf = [&] {
        try {
            return LectorDbf(ruta);
        } catch (const ELectorDbf& e) {
            throw EImportacion(e.mensaje());
        }
    }();
    // Opened after the file has been read, so a file that is no sound table never starts a
    // transaction.
    TransaccionDatos t(PathDatos);
    int n = 0;
    switch (tipo) {
    case TipoImportacion::Inventario: n = Inventario(dbf, archivo, avance); break;
    case TipoImportacion::Proveedores: n = Proveedores(dbf, archivo, avance); break;
    case TipoImportacion::Clientes: n = Clientes(dbf, archivo, avance); break;
    case TipoImportacion::Recetas: n = Recetas(dbf, archivo, avance); break;
    }
    // The only commit, after all the passes. An exception from any of them skips it, so the recipe
    // import never keeps its articles without its lines.
    t.Confirma();
    return n;
}
