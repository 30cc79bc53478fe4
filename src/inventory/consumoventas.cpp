#include "inventory/consumoventas.h"

#include "core/datos.h"
#include "core/globales.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/database.h"
#include "platform/rango.h"

#include <QDate>

namespace consumoventas_detail {

const QString kSep = QStringLiteral("\t");

// A count folio is there when its digits make a number above 0.
bool Estampada(const QString& folio)
{
    return EnteroTexto(ExtraeDigitos(folio)) > 0;
}

}  // namespace consumoventas_detail

QString ProductoLineaCerrada(const QString& codigo, const QString& codOriginal)
{
    const QString prefijo = codigo.left(2);
    if (prefijo == u"IN" || prefijo == u"ME" || prefijo == u"GR") {
        QString producto = codigo.mid(2);
        while (producto.endsWith(QLatin1String("C/0")))
            producto.chop(3);
        return producto;
    }
    return codOriginal.trimmed().isEmpty() ? codigo : codOriginal;
}

void ConsumoVentas::Suma(const QString& producto, double cantidad)
{
    if (producto.isEmpty())
        return;
    // What one unit of the product takes, read by key once per capture.
    auto it = explosion.constFind(producto);
    if (it == explosion.constEnd()) {
        QVector<QPair<QString, double>> lineas;
        CursorPropio comp(PathDatos, Dt1->TCompuesto.TableName, QStringLiteral("Codigo"));
        if (comp.tabla.FindKey({producto})) {
            if (comp.tabla.FieldByName(QStringLiteral("Tipo")).AsString() != u"R") {
                lineas.append({producto, 1.0});
            } else {
                CursorPropio receta(PathDatos, Dt1->TDetCompuesto.TableName, QStringLiteral("Codigo;CodArt"));
                receta.tabla.SetRange({producto});
                for (receta.tabla.First(); !receta.tabla.Eof(); receta.tabla.Next())
                    lineas.append({receta.tabla.FieldByName(QStringLiteral("CodArt")).AsString(),
                                   receta.tabla.FieldByName(QStringLiteral("Cantidad")).AsFloat()});
            }
        }
        it = explosion.insert(producto, lineas);
    }
    for (const auto& [articulo, porUnidad] : *it)
        porArticulo[articulo] += cantidad * porUnidad;
}

void ConsumoVentas::CapturaNoContadas()
{
    using namespace consumoventas_detail;
    // The lines without a folio, by their folio index: never the whole
    // history. One grouped read per table, so the quantities and the sales
    // kept for the stamping are the same rows.
    const RangoIndice sinFolio{QStringLiteral("FolioStockD"), {QString()}, {QString()}};
    for (const GrupoSuma& g :
         SumaRango(PathDatos, QStringLiteral("DetCierCmd"), sinFolio,
                   {QStringLiteral("Salon"), QStringLiteral("Numero"), QStringLiteral("NCierre"), QStringLiteral("Codigo"),
                    QStringLiteral("CodOriginal")},
                   {{QStringLiteral("Cantidad"), 3}})) {
        Suma(ProductoLineaCerrada(g.valores[3].toString(), g.valores[4].toString()), g.sumas[0]);
        mesas.insert(g.valores[0].toString() + kSep + g.valores[1].toString() + kSep +
                     QString::number(g.valores[2].toLongLong()));
    }
    for (const GrupoSuma& g :
         SumaRango(PathDatos, QStringLiteral("DetCierCmdVtaD"), sinFolio,
                   {QStringLiteral("Folio"), QStringLiteral("Fecha"), QStringLiteral("Codigo")},
                   {{QStringLiteral("Cantidad"), 3}})) {
        Suma(ProductoLineaCerrada(g.valores[2].toString(), {}), g.sumas[0]);
        directas.insert(g.valores[0].toString() + kSep + g.valores[1].toString().left(10));
    }
}

void ConsumoVentas::CapturaPeriodo(const QDate& desde, const QDate& hasta)
{
    // The headers of the period by their date index, then each one's lines.
    {
        CursorPropio c(PathDatos, QStringLiteral("CierCmd"), QStringLiteral("Fecha"));
        CursorPropio d(PathDatos, QStringLiteral("DetCierCmd"), QStringLiteral("Salon;Numero;NCierre;Codigo;Secuencia"));
        for (c.tabla.FindNearest({desde}); !c.tabla.Eof() && c.tabla.FieldByName(QStringLiteral("Fecha")).AsDate() <= hasta;
             c.tabla.Next()) {
            if (c.tabla.FieldByName(QStringLiteral("Fecha")).AsDate() < desde)
                continue;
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
        d.tabla.SetRange({c.tabla.FieldByName(QStringLiteral("Folio")).AsString(),
                          c.tabla.FieldByName(QStringLiteral("Fecha")).AsDate()});
        for (d.tabla.First(); !d.tabla.Eof(); d.tabla.Next())
            Suma(ProductoLineaCerrada(CampoTexto(d.tabla, QStringLiteral("Codigo")), {}),
                 NumeroTexto(CampoTexto(d.tabla, QStringLiteral("Cantidad")), 3));
    }
}

void ConsumoVentas::EstampaFolio(const QString& folio) const
{
    using namespace consumoventas_detail;
    TransaccionDatos transaccion(PathDatos);
    const auto estampa = [&](TTable& t) {
        if (!Estampada(CampoTexto(t, QStringLiteral("FolioStockD"))))
            EscribeFila(t, false, [&] { t.FieldByName(QStringLiteral("FolioStockD")) = folio; });
    };
    {
        CursorPropio c(PathDatos, QStringLiteral("CierCmd"), QStringLiteral("Salon;Numero;NCierre"));
        CursorPropio d(PathDatos, QStringLiteral("DetCierCmd"), QStringLiteral("Salon;Numero;NCierre;Codigo;Secuencia"));
        for (const QString& llave : mesas) {
            const QStringList k = llave.split(kSep);
            const QVariantList valores{k[0], k[1], k[2].toLongLong()};
            if (c.tabla.FindKey(valores))
                estampa(c.tabla);
            d.tabla.SetRange(valores);
            for (d.tabla.First(); !d.tabla.Eof(); d.tabla.Next())
                estampa(d.tabla);
        }
    }
    CursorPropio c(PathDatos, QStringLiteral("CierCmdVtaD"), QStringLiteral("Folio;Fecha"));
    CursorPropio d(PathDatos, QStringLiteral("DetCierCmdVtaD"), QStringLiteral("Folio;Fecha;Codigo;Secuencia"));
    for (const QString& llave : directas) {
        const QStringList k = llave.split(kSep);
        const QVariantList valores{k[0], QDate::fromString(k[1], Qt::ISODate)};
        if (c.tabla.FindKey(valores))
            estampa(c.tabla);
        d.tabla.SetRange(valores);
        for (d.tabla.First(); !d.tabla.Eof(); d.tabla.Next())
            estampa(d.tabla);
    }
    transaccion.Confirma();
}
