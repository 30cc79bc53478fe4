#include "inventory/consumoventas.h"

#include "core/datos.h"
#include "core/globales.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/database.h"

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
    CursorPropio comp(PathDatos, Dt1->TCompuesto.TableName, QStringLiteral("Codigo"));
    if (producto.isEmpty() || !comp.tabla.FindKey({producto}))
        return;
    if (comp.tabla.FieldByName(QStringLiteral("Tipo")).AsString() != u"R") {
        porArticulo[producto] += cantidad;
        return;
    }
    CursorPropio receta(PathDatos, Dt1->TDetCompuesto.TableName, QStringLiteral("Codigo;CodArt"));
    receta.tabla.SetRange({producto});
    for (receta.tabla.First(); !receta.tabla.Eof(); receta.tabla.Next())
        porArticulo[receta.tabla.FieldByName(QStringLiteral("CodArt")).AsString()] +=
            cantidad * receta.tabla.FieldByName(QStringLiteral("Cantidad")).AsFloat();
}

void ConsumoVentas::CapturaNoContadas()
{
    using namespace consumoventas_detail;
    // The lines without a folio, by their folio index: never the whole history.
    {
        CursorPropio l(PathDatos, QStringLiteral("DetCierCmd"), QStringLiteral("FolioStockD"));
        l.tabla.SetRange({QString()});
        for (l.tabla.First(); !l.tabla.Eof(); l.tabla.Next()) {
            TTable& t = l.tabla;
            Suma(ProductoLineaCerrada(CampoTexto(t, QStringLiteral("Codigo")), CampoTexto(t, QStringLiteral("CodOriginal"))),
                 NumeroTexto(CampoTexto(t, QStringLiteral("Cantidad")), 3));
            mesas.insert(CampoTexto(t, QStringLiteral("Salon")) + kSep + CampoTexto(t, QStringLiteral("Numero")) + kSep +
                         QString::number(t.FieldByName(QStringLiteral("NCierre")).AsLargeInt()));
        }
    }
    CursorPropio l(PathDatos, QStringLiteral("DetCierCmdVtaD"), QStringLiteral("FolioStockD"));
    l.tabla.SetRange({QString()});
    for (l.tabla.First(); !l.tabla.Eof(); l.tabla.Next()) {
        TTable& t = l.tabla;
        Suma(ProductoLineaCerrada(CampoTexto(t, QStringLiteral("Codigo")), {}),
             NumeroTexto(CampoTexto(t, QStringLiteral("Cantidad")), 3));
        directas.insert(CampoTexto(t, QStringLiteral("Folio")) + kSep +
                        t.FieldByName(QStringLiteral("Fecha")).AsDate().toString(Qt::ISODate));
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
