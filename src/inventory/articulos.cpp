/*
 * Holds the warehouse rules and the calculations and colours of the article lists. A warehouse
 * code is first normalised, then mapped to the name of its item table, and GrabaBodega relies on
 * both before it touches the data. The colour functions read article rows as text by field name
 * and return -1 when no special colour applies.
 */
#include "inventory/articulos.h"

#include "core/catalogo.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/database.h"
#include "platform/table.h"

#include <QDate>
#include <algorithm>
#include <cmath>

namespace articulos_detail {

QString Texto(const FilaArticulo& fila, const char* campo)
{
    return fila.value(QLatin1String(campo)).toString();
}

}  // namespace articulos_detail

// Keeps only the digits 0 to 9 and drops leading zeros: "B-012" gives "12", "000" gives "0", and a
// text without digits gives an empty one.
QString NormalizaCodigoBodega(const QString& texto)
{
    QString d;
    for (QChar c : texto)
        if (c >= u'0' && c <= u'9')
            d += c;
    if (d.isEmpty())
        return {};
    qsizetype i = 0;
    // Stops before the last digit, so that a code of zeros does not vanish.
    while (i < d.size() - 1 && d[i] == u'0')
        ++i;
    return d.mid(i);
}

bool EsBodegaFija(const QString& codigo)
{
    return codigo == u"0" || codigo == u"1" || codigo == u"2";
}

QString TablaBodega(const QString& codigo)
{
    // Accepts only codes already in normal form, from "0" to "999". "07" is refused, so one
    // warehouse cannot be reached under two spellings.
    if (codigo.isEmpty() || codigo.size() > 3 || NormalizaCodigoBodega(codigo) != codigo)
        return {};
    if (codigo == u"0")
        return QStringLiteral("Inventario");
    if (codigo == u"1")
        return QStringLiteral("InventCocina");
    if (codigo == u"2")
        return QStringLiteral("InventBar");
    return QStringLiteral("BOD") + RellenaCeros(codigo, 3);
}

void ValidaBodegas() { CreaBodegasBase(); }

ResultadoBodega GrabaBodega(bool agrega, const QString& codigoTexto, const QString& nombre, const QString& encargado)
{
    const QString codigo = NormalizaCodigoBodega(codigoTexto);
    if (codigo.isEmpty())
        return ResultadoBodega::Vacia;
    const QString tablaItems = TablaBodega(codigo);
    if (tablaItems.isEmpty())
        return ResultadoBodega::FueraDeRango;
    TTable& t = Dt1->TBodegas;
    // Opened before the search, so the existence check and the write belong to one transaction.
    // The early returns leave without Confirma.
    TransaccionDatos transaccion(PathDatos);
    t.SetIndexFieldNames(QStringLiteral("Codigo"));
    const bool existe = t.FindKey({codigo});
    if (agrega && existe)
        return ResultadoBodega::Duplicada;
    if (!agrega && !existe)
        return ResultadoBodega::NoExiste;
    EscribeFila(t, agrega, [&] {
        if (agrega)
            t.FieldByName(QStringLiteral("Codigo")) = codigo;
        t.FieldByName(QStringLiteral("Nombre")) = nombre;
        // The encargado is stored in the Direccion field.
        t.FieldByName(QStringLiteral("Direccion")) = encargado;
    });
    // The fixed codes map to tables with names of their own. For another new code the item table
    // is created before Confirma, so if that throws, the warehouse row is not confirmed without
    // it.
    if (agrega && !EsBodegaFija(codigo))
        CreaTablaBodega(PathDatos, tablaItems);
    transaccion.Confirma();
    return ResultadoBodega::Grabada;
}

double CostoUnidadVenta(double costoActual, double factor)
{
    // A factor of zero or less gives 0 instead of a division. A cost of 1000 with factor 12 is
    // 83.33, rounded to 83.
    return factor > 0 ? RedondeaEntero(costoActual / factor) : 0;
}

double ExistenciaValorizada(double costoUnidad, double equivDet)
{
    // A negative cost counts as zero, and the quantity loses its fraction before multiplying: 83
    // by 4.7 is 83 by 4, or 332.
    return RedondeaEntero(std::max(costoUnidad, 0.0) * std::trunc(equivDet));
}

QString NombreUnidad(int indice)
{
    return indice >= 0 && indice < UnidadesMedida.size() ? UnidadesMedida[indice] : QString();
}

QString FraseEquivalencia(int unidadCompra, const QString& nombre, const QString& factor, int unidadVenta)
{
    return QStringLiteral("Un(a) ") + NombreUnidad(unidadCompra) + QStringLiteral(" de ") + nombre.left(15) +
           QStringLiteral(" es equivalente a ") + factor + u' ' + NombreUnidad(unidadVenta) + QStringLiteral("(s)");
}

int FuenteArticuloMaestro(const FilaArticulo& fila)
{
    using articulos_detail::Texto;
    // The order matters: the inactive test comes second and overrides the low-stock colour when
    // both hold.
    int color = -1;
    if (NumeroTexto(Texto(fila, "EquivDet"), nDecimales) < NumeroTexto(Texto(fila, "ExistMin"), nDecimales))
        color = kColorBajoMinimo;
    if (EnteroTexto(Texto(fila, "Activo")) == 0)
        color = kColorInactivo;
    return color;
}

bool VencimientoCercano(const FilaArticulo& fila)
{
    using articulos_detail::Texto;
    if (!fila.contains(QStringLiteral("ActivaVencto")) || Texto(fila, "ActivaVencto") != u"1")
        return false;
    const QDate vence = FechaDeTexto(Texto(fila, "FecVcto"));
    if (!vence.isValid())
        return false;
    // The difference is negative once the date has passed, so expired articles count too. With a
    // notice of 10, an article expiring in 10 days is marked and one expiring in 11 is not.
    return QDate::currentDate().daysTo(vence) <= EnteroTexto(ExtraeDigitos(Texto(fila, "AvisoVcto")));
}

int FondoArticuloMaestro(const FilaArticulo& fila)
{
    return VencimientoCercano(fila) ? kColorVencimiento : -1;
}

int FuenteArticuloAyuda(const FilaArticulo& fila)
{
    using articulos_detail::Texto;
    // Compares ExistAct as whole numbers, unlike the master list, which compares EquivDet with
    // decimals. Stock equal to the minimum is not coloured in either.
    return EnteroTexto(Texto(fila, "ExistAct")) < EnteroTexto(Texto(fila, "ExistMin")) ? kColorBajoMinimo : -1;
}
