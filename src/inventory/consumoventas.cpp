/*
 * Turns closed sale lines into consumed quantities of stock articles: each line is resolved to a
 * product, exploded through its recipe by Suma and added into porArticulo. CapturaNoContadas reads
 * the lines whose FolioStockD is empty and also lists the sales they belong to in mesas and
 * directas. EstampaFolio writes the folio to the sales in those two lists, so it has to follow
 * that capture on the same object. CapturaPeriodo selects by date and leaves both lists alone, so
 * it gives EstampaFolio nothing to stamp. Totals and the recipe cache accumulate from one call to
 * the next.
 */
#include "inventory/consumoventas.h"

#include "core/datos.h"
#include "core/globales.h"
#include "core/inventario_receta.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/actualizarango.h"
#include "platform/database.h"
#include "platform/rango.h"

#include <QDate>

// The product ProductoDeTamano finds in the code wins; failing that, the original code; and the
// code as sold when the original is blank. An original made of spaces counts as blank, but any
// other is returned untrimmed.
QString ProductoLineaCerrada(const QString& codigo, const QString& codOriginal)
{
    const QString tamano = ProductoDeTamano(codigo);
    if (!tamano.isEmpty())
        return tamano;
    return codOriginal.trimmed().isEmpty() ? codigo : codOriginal;
}

void ConsumoVentas::Suma(const QString& producto, double cantidad)
{
    // A line that resolves to no product adds nothing and leaves no entry in the cache.
    if (producto.isEmpty())
        return;
    // What one unit of the product takes, read by key once per capture.
    auto it = explosion.constFind(producto);
    if (it == explosion.constEnd()) {
        // Stored even if it stays empty: a code absent from TCompuesto, or a recipe without lines,
        // consumes nothing and is not looked up again.
        QVector<QPair<QString, double>> lineas;
        CursorPropio comp(PathDatos, Dt1->TCompuesto.TableName, QStringLiteral("Codigo"));
        if (comp.tabla.FindKey({producto})) {
            // A product of any type but R consumes itself, one for one. Type R is replaced by its
            // recipe lines, so its own code is not added.
            if (comp.tabla.FieldByName(QStringLiteral("Tipo")).AsString() != u"R") {
                lineas.append({producto, 1.0});
            } else {
                CursorPropio receta(PathDatos, Dt1->TDetCompuesto.TableName, QStringLiteral("Codigo;CodArt"));
                // The range gives just the first field of the index, which leaves all the recipe
                // lines of this product.
                receta.tabla.SetRange({producto});
                for (receta.tabla.First(); !receta.tabla.Eof(); receta.tabla.Next())
                    lineas.append({receta.tabla.FieldByName(QStringLiteral("CodArt")).AsString(),
                                   receta.tabla.FieldByName(QStringLiteral("Cantidad")).AsFloat()});
            }
        }
        it = explosion.insert(producto, lineas);
    }
    // Selling 3 units of a product whose recipe takes 0.25 of an article adds 0.75 to it. An
    // article listed twice in the recipe is added twice, and a new article starts from 0.
    for (const auto& [articulo, porUnidad] : *it)
        porArticulo[articulo] += cantidad * porUnidad;
}

void ConsumoVentas::CapturaNoContadas()
{
    // The lines without a folio, by their folio index: never the whole
    // history. One grouped read per table, so the quantities and the sales
    // kept for the stamping are the same rows; the groups come in key order,
    // so a sale's groups follow one another.
    const RangoIndice sinFolio{QStringLiteral("FolioStockD"), {QString()}, {QString()}};
    for (const GrupoSuma& g :
         SumaRango(PathDatos, QStringLiteral("DetCierCmd"), sinFolio,
                   {QStringLiteral("Salon"), QStringLiteral("Numero"), QStringLiteral("NCierre"), QStringLiteral("Codigo"),
                    QStringLiteral("CodOriginal")},
                   {{QStringLiteral("Cantidad"), 3}})) {
        // The positions follow the grouping fields above: 3 is Codigo, 4 is CodOriginal, and the
        // first three are the key of the sale.
        Suma(ProductoLineaCerrada(g.valores[3].toString(), g.valores[4].toString()), g.sumas[0]);
        const QVariantList mesa = g.valores.mid(0, 3);
        // Looking at the last entry is enough to avoid repeats: a table order with three product
        // groups is appended on the first and skipped on the other two.
        if (mesas.isEmpty() || mesas.constLast() != mesa)
            mesas.append(mesa);
    }
    for (const GrupoSuma& g :
         SumaRango(PathDatos, QStringLiteral("DetCierCmdVtaD"), sinFolio,
                   {QStringLiteral("Folio"), QStringLiteral("Fecha"), QStringLiteral("Codigo")},
                   {{QStringLiteral("Cantidad"), 3}})) {
        // No original code is read for direct sales, so a code without a size product stands as
        // sold.
        Suma(ProductoLineaCerrada(g.valores[2].toString(), {}), g.sumas[0]);
        const QVariantList venta = g.valores.mid(0, 2);
        if (directas.isEmpty() || directas.constLast() != venta)
            directas.append(venta);
    }
}

void ConsumoVentas::CapturaPeriodo(const QDate& desde, const QDate& hasta)
{
    // The headers of the period by their date index, then each one's lines.
    {
        CursorPropio c(PathDatos, QStringLiteral("CierCmd"), QStringLiteral("Fecha"));
        CursorPropio d(PathDatos, QStringLiteral("DetCierCmd"), QStringLiteral("Salon;Numero;NCierre;Codigo;Secuencia"));
        // Starts at the first header dated desde or later and stops at the first one past hasta,
        // so both end dates are included.
        for (c.tabla.FindNearest({desde}); !c.tabla.Eof() && c.tabla.FieldByName(QStringLiteral("Fecha")).AsDate() <= hasta;
             c.tabla.Next()) {
            // A header before the start is skipped instead of ending the loop, so landing short of
            // desde costs reads but loses no sales.
            if (c.tabla.FieldByName(QStringLiteral("Fecha")).AsDate() < desde)
                continue;
            // The three leading fields of the index, which limit the cursor to the lines of this
            // table order.
            d.tabla.SetRange({c.tabla.FieldByName(QStringLiteral("Salon")).AsString(),
                              c.tabla.FieldByName(QStringLiteral("Numero")).AsString(),
                              c.tabla.FieldByName(QStringLiteral("NCierre")).AsLargeInt()});
            for (d.tabla.First(); !d.tabla.Eof(); d.tabla.Next())
                Suma(ProductoLineaCerrada(CampoTexto(d.tabla, QStringLiteral("Codigo")),
                                          CampoTexto(d.tabla, QStringLiteral("CodOriginal"))),
                     NumeroTexto(CampoTexto(d.tabla, QStringLiteral("Cantidad")), 3));
        }
    }
    CursorPropio c(PathDatos, QStringLiteral("CierCmdVtaD"), QStringLiteral("Fecha"));
    CursorPropio d(PathDatos, QStringLiteral("DetCierCmdVtaD"), QStringLiteral("Folio;Fecha;Codigo;Secuencia"));
    for (c.tabla.FindNearest({desde}); !c.tabla.Eof() && c.tabla.FieldByName(QStringLiteral("Fecha")).AsDate() <= hasta;
         c.tabla.Next()) {
        if (c.tabla.FieldByName(QStringLiteral("Fecha")).AsDate() < desde)
            continue;
        // Folio and Fecha together identify a direct sale, the same pair that CapturaNoContadas
        // keeps in directas.
        d.tabla.SetRange({c.tabla.FieldByName(QStringLiteral("Folio")).AsString(),
                          c.tabla.FieldByName(QStringLiteral("Fecha")).AsDate()});
        for (d.tabla.First(); !d.tabla.Eof(); d.tabla.Next())
            Suma(ProductoLineaCerrada(CampoTexto(d.tabla, QStringLiteral("Codigo")), {}),
                 NumeroTexto(CampoTexto(d.tabla, QStringLiteral("Cantidad")), 3));
    }
}

void ConsumoVentas::EstampaFolio(const QString& folio) const
{
    // Each sale read, header and lines, with one statement per table, and
    // only its rows still without a folio: a line another count stamped
    // meanwhile keeps its folio.
    TransaccionDatos transaccion(PathDatos);
    const QVector<CampoIgual> estampa{{QStringLiteral("FolioStockD"), folio}};
    const QVector<CampoIgual> sinFolio{{QStringLiteral("FolioStockD"), QString()}};
    const auto estampaVentas = [&](const char* cabecera, const char* lineas, const QString& indice,
                                   const QVector<QVariantList>& ventas) {
        // With no sales of this kind, neither update is prepared.
        if (ventas.isEmpty())
            return;
        ActualizacionRango c(PathDatos, QLatin1String(cabecera)), d(PathDatos, QLatin1String(lineas));
        for (const QVariantList& venta : ventas) {
            // The same key at both ends narrows the range to one sale, and it serves the header
            // and the lines because both are reached by the same index fields.
            const RangoIndice rango{indice, venta, venta};
            c.Actualiza(rango, estampa, sinFolio);
            d.Actualiza(rango, estampa, sinFolio);
        }
    };
    estampaVentas("CierCmd", "DetCierCmd", QStringLiteral("Salon;Numero;NCierre"), mesas);
    estampaVentas("CierCmdVtaD", "DetCierCmdVtaD", QStringLiteral("Folio;Fecha"), directas);
    // Confirmed once, after both kinds of sale, so that headers and lines take the folio together.
    transaccion.Confirma();
}
