/*
 * Writes the tablets' text files from the shared tables of Dt1, one ArchivoTablet at a time:
 * opening empties the file, Linea adds records and Cierra flushes it. ExportaCartaTablet joins
 * buttons with their products and writes only the filled slots of the general parameters, through
 * Ranuras. ExportaBotoneraTablet writes the slots it covers even when empty and reads the buttons
 * with a cursor of its own. Both move shared cursors and do not put them back. An error leaves the
 * export at once, with the current file incomplete.
 */
#include "core/tablet.h"

#include "core/datos.h"
#include "core/globales.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/codificacion.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace tablet_detail {

// One file of the set, written whole: one line per record ending CR LF,
// fields joined by ";". A ";" inside a value becomes "," so that the tablets
// always read the same number of fields.
class ArchivoTablet {
public:
    // The earlier contents are gone as soon as the file opens, before any record is written. A
    // failed open throws from the constructor, so an existing object has a writable file.
    explicit ArchivoTablet(const QString& nombre) : archivo_(QDir(PathTablet).filePath(nombre))
    {
        if (!archivo_.open(QIODevice::WriteOnly | QIODevice::Truncate))
            Falla();
    }
    // The values are cleaned in a copy: "Pan; queso" is written as "Pan, queso". Empty values are
    // kept, which holds the later fields in their places.
    void Linea(const QStringList& campos)
    {
        QStringList limpios;
        for (const QString& c : campos)
            limpios << QString(c).replace(u';', u',');
        if (archivo_.write(AWindows1252(limpios.join(u';')) + "\r\n") < 0)
            Falla();
    }
    // Must be called after the last line. The QFile destructor also closes the file, but a failed
    // flush there would go unnoticed.
    void Cierra()
    {
        if (!archivo_.flush())
            Falla();
        archivo_.close();
    }

private:
    // Reads the error text while the file object still holds the failed operation's state, and
    // never returns.
    [[noreturn]] void Falla()
    {
        throw EInOutError(QStringLiteral("No se pudo escribir el archivo %1: %2")
                              .arg(archivo_.fileName(), archivo_.errorString()));
    }
    QFile archivo_;
};

// Slot number and text of every non-empty PGenerales field prefijo1..ultimo.
void Ranuras(TTable& parametros, const QString& archivo, const QString& prefijo, int ultimo)
{
    // The number written is the slot's, not a running count: with slots 1 and 3 filled, the lines
    // start with "1;" and "3;". The fields come from the row parametros stands on, so callers move
    // it to the first one beforehand.
    ArchivoTablet f(archivo);
    for (int i = 1; i <= ultimo; ++i) {
        const QString texto = parametros.FieldByName(prefijo + QString::number(i)).AsString();
        if (!texto.isEmpty())
            f.Linea({QString::number(i), texto});
    }
    f.Cierra();
}

}  // namespace tablet_detail

// Walks the shared tables, so their positions change, and TCompuesto is left on the index
// "Codigo". The files are written in a fixed order, each closed before the next one opens.
void ExportaCartaTablet()
{
    using tablet_detail::ArchivoTablet;
    TTable& botones = Dt1->TArtPubs;
    TTable& productos = Dt1->TCompuesto;
    const auto campo = [](TTable& t, const char* nombre) { return t.FieldByName(QString::fromLatin1(nombre)).AsString(); };

    {
        // Only buttons whose product exists.
        ArchivoTablet f(QStringLiteral("ArtPubs.CSV"));
        // FindKey searches the current index, so this must be set before the walk looks up product
        // codes.
        productos.SetIndexFieldNames(QStringLiteral("Codigo"));
        for (botones.First(); !botones.Eof(); botones.Next()) {
            if (!productos.FindKey({campo(botones, "Codigo")}))
                continue;
            // Price and colours come from the product that FindKey has just found, while the
            // caption comes from the button. Colours go out as decimal numbers: "Rojo" becomes 255
            // and a blank colour 0. A colour that ConvierteColor cannot read raises EConvertError
            // and stops the export.
            f.Linea({campo(botones, "Categoria"), campo(botones, "Panel"), campo(botones, "Codigo"),
                     campo(botones, "Nombre"), campo(productos, "Precio"),
                     QString::number(ConvierteColor(campo(productos, "ColorBtn"))),
                     QString::number(ConvierteColor(campo(productos, "ColorTxt")))});
        }
        f.Cierra();
    }

    TTable& parametros = Dt1->TPGenerales;
    parametros.First();
    tablet_detail::Ranuras(parametros, QStringLiteral("Categorias.CSV"), QStringLiteral("Categ"), 40);

    {
        ArchivoTablet f(QStringLiteral("Menus.CSV"));
        TTable& menus = Dt1->TMenuDia;
        // Ten fields per menu; empty kitchen fields still take their places in the line.
        for (menus.First(); !menus.Eof(); menus.Next())
            f.Linea({campo(menus, "Codigo"), campo(menus, "Nombre"), campo(menus, "Precio"), campo(menus, "Meson"),
                     campo(menus, "Cocina"), campo(menus, "Cocina2"), campo(menus, "Cocina3"), campo(menus, "Cocina4"),
                     campo(menus, "Cocina5"), campo(menus, "Cocina6")});
        f.Cierra();
    }

    parametros.First();
    tablet_detail::Ranuras(parametros, QStringLiteral("Botonera.CSV"), QStringLiteral("Boton"), 20);

    {
        // Waiters only; the password's place stays empty.
        ArchivoTablet f(QStringLiteral("Garzones.CSV"));
        TTable& personal = Dt1->TVendedor;
        // The type must be exactly "G". Code 12 gives a line beginning "12;;", with the name as
        // the third field.
        for (personal.First(); !personal.Eof(); personal.Next())
            if (campo(personal, "TipoEmpldo") == QLatin1String("G"))
                f.Linea({campo(personal, "Codigo"), QString(), campo(personal, "Nombre")});
        f.Cierra();
    }

    parametros.First();
    tablet_detail::Ranuras(parametros, QStringLiteral("Salones.CSV"), QStringLiteral("Salon"), 8);

    // Opening truncates and no line follows, so the file ends with zero bytes even if it had
    // contents before.
    ArchivoTablet(QStringLiteral("Pto.CSV")).Cierra();
}

// Its ArtPubs.CSV and Menus.CSV have other columns than those of ExportaCartaTablet under the same
// names, so the set written last is the one that stays.
void ExportaBotoneraTablet()
{
    using tablet_detail::ArchivoTablet;
    const auto campo = [](TTable& t, const char* nombre) { return t.FieldByName(QString::fromLatin1(nombre)).AsString(); };
    TTable& parametros = Dt1->TPGenerales;
    parametros.First();
    {
        ArchivoTablet f(QStringLiteral("Categorias.CSV"));
        // Empty names are written as well, unlike in Ranuras: an empty third category gives "3;",
        // and the file has forty lines whatever is filled in.
        for (int n = 1; n <= 40; ++n)
            f.Linea({QString::number(n), parametros.FieldByName(QStringLiteral("Categ%1").arg(n)).AsString()});
        f.Cierra();
    }
    {
        // Key order: the category compared as text ("1", "10", "11" ... "2"), then the button.
        ArchivoTablet f(QStringLiteral("ArtPubs.CSV"));
        // A separate cursor gives the walk its key order without changing the index or position of
        // the shared button table.
        CursorPropio botones(PathDatos, Dt1->TArtPubs.TableName, QStringLiteral("Categoria;Panel"));
        // Every button is written with the price in its own row; no product is looked up.
        for (botones.tabla.First(); !botones.tabla.Eof(); botones.tabla.Next())
            f.Linea({campo(botones.tabla, "Categoria"), campo(botones.tabla, "Panel"), campo(botones.tabla, "Codigo"),
                     campo(botones.tabla, "Nombre"), campo(botones.tabla, "PathJPG"), campo(botones.tabla, "Precio")});
        f.Cierra();
    }
    {
        ArchivoTablet f(QStringLiteral("Botonera.CSV"));
        for (int n = 1; n <= 20; ++n)
            f.Linea({QString::number(n), parametros.FieldByName(QStringLiteral("Boton%1").arg(n)).AsString()});
        f.Cierra();
    }
    {
        ArchivoTablet f(QStringLiteral("Menus.CSV"));
        TTable& menus = Dt1->TMenuDia;
        // This one does use the shared cursor, which ends past the last menu.
        for (menus.First(); !menus.Eof(); menus.Next())
            f.Linea({campo(menus, "Codigo"), campo(menus, "Nombre"), campo(menus, "Precio")});
        f.Cierra();
    }
}
