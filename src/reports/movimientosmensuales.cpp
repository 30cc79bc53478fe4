/*
 * Prints a month of quantities as one row per product or article, with 31 day columns and a total,
 * in three variants chosen by Clase. Sales are listed by product, or turned into articles through
 * the recipes; purchases are added up from the DetFact lines. The constructor only lays out the
 * page. The first BeforePrint calls SeleccionaDatos, which gathers the rows in memory by code and
 * writes them to a work table that the report then reads. That table is kept for the life of the
 * object, so another month needs a new object.
 */
#include "reports/movimientosmensuales.h"

#include "core/datos.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/inventario_receta.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/database.h"
#include "platform/rango.h"
#include "reports/bandasinforme.h"
#include "reports/tablatrabajo.h"

#include <QDate>
#include <QHash>
#include <array>
#include <cmath>

namespace movimientosmensuales_detail {

using DiasMes = std::array<double, 32>;   // [1] .. [31]; [0] the month

// One output row while it is being added up. The movio flags are separate from the quantities so
// that a day whose movements cancel out, such as 5 and -5, is still written as 0 instead of being
// left unset.
struct ItemMes {
    QString nombre;
    QString unidad;
    DiasMes cantidades{};
    std::array<bool, 32> movio{};
};

// The first and last day of the month of Parametro10 / Parametro22; false
// when they name no month.
bool MesInforme(QDate& primero, QDate& ultimo)
{
    bool okAno = false, okMes = false;
    const int ano = Parametro10.trimmed().toInt(&okAno);
    const int mes = Parametro22.trimmed().toInt(&okMes);
    // A text that is not a number converts to 0, which makes no valid date either. The caller must
    // not use the dates after a false result, since primero has already been overwritten.
    primero = QDate(ano, mes, 1);
    if (!okAno || !okMes || !primero.isValid())
        return false;
    // For February 2024 this is the 1st plus 29 - 1 days, the 29th.
    ultimo = primero.addDays(primero.daysInMonth() - 1);
    return true;
}

// Keeps slot 0 equal to the sum of the days: 2 and then 3 on day 5 leave 5 in both slots. The day
// must be 1 to 31; it is not checked, and a 0 would count twice in the total.
void Suma(ItemMes& item, int dia, double q)
{
    item.cantidades[dia] += q;
    item.cantidades[0] += q;
    item.movio[dia] = true;
}

// A quantity cut, not rounded, to the recipe's three decimals.
double CortaCantidad(double q) { return std::trunc(q * 1000.0 + (q >= 0 ? 1e-7 : -1e-7)) / 1000.0; }

// Sale quantities of the month by product code (digits) and day, from the
// three closed-sale line tables: the engine adds each table's month up by
// code and day through its date index, and the codes are folded here.
QHash<QString, DiasMes> VentasDelMes(const QDate& primero, const QDate& ultimo)
{
    QHash<QString, DiasMes> r;
    for (const char* tabla : {"DetCierCmd", "DetCierCmdVtaD", "DetCierCmdDlvry"})
        for (const GrupoSuma& g : SumaRango(PathDatos, QLatin1String(tabla), {QStringLiteral("Fecha"), {primero}, {ultimo}},
                                            {QStringLiteral("Codigo"), QStringLiteral("Fecha")},
                                            {{QStringLiteral("Cantidad"), 3}})) {
            // Groups whose date cannot be read have no day column to go to and are left out.
            const QDate fecha = QDate::fromString(g.valores[1].toString(), Qt::ISODate);
            if (!fecha.isValid())
                continue;
            // Line codes that reduce to the same product add up in one entry, across the three
            // tables as well. A new entry starts with all days at zero. Slot 0 is not filled here;
            // Suma builds the total later.
            r[CodigoProductoMovimiento(g.valores[0].toString())][fecha.day()] += g.sumas[0];
        }
    return r;
}

// A day without movement prints nothing.
QString TextoCantidad(const QVariant& v)
{
    // The month column uses this formatter too, so a total of zero also prints blank.
    if (v.isNull() || !v.isValid() || v.toString().isEmpty() || v.toDouble() == 0)
        return {};
    return TextoNumero(v.toDouble());
}

}  // namespace movimientosmensuales_detail

QString CodigoProductoMovimiento(const QString& codigoLinea)
{
    // The code is cut at "C/" before its digits are taken, so that digits after the marker do not
    // join the product code: "105C/20" passes on "105", not the whole text. A code without the
    // marker is used whole.
    const int comentario = codigoLinea.indexOf(QLatin1String("C/"));
    return ExtraeDigitos(comentario >= 0 ? codigoLinea.left(comentario) : codigoLinea);
}

InformeMovimientoMensual::InformeMovimientoMensual(Clase clase) : clase_(clase)
{
    using namespace movimientosmensuales_detail;
    Reporte& r = reporte_;
    r.papel = Papel::Carta;
    r.orientacion = Orientacion::Horizontal;
    r.titulo = clase == Clase::Ventas              ? QStringLiteral("Mov. de Ventas Mensuales")
               : clase == Clase::InventarioVentas ? QStringLiteral("Mov. de Inventario segun Ventas")
                                                  : QStringLiteral("Mov. de Inventario segun Compras");
    const double ancho = r.AnchoUtil();
    Banda& c = r.EncabezadoPagina;
    c.Alto(33);
    CabeceraEmpresaQrInforme(c, ancho, 11, r.titulo);
    c.Etiqueta({}, 0, 19, ancho, 5).Nombre(QStringLiteral("QRLblPeriodo")).Centrado();
    c.Linea(0, 25, ancho, 25);
    c.Linea(0, 32, ancho, 32);
    // Name, unit, 31 days and the month, across the page.
    constexpr double xUnidad = 42, anchoUnidad = 13, xDias = 56, anchoTotal = 16;
    // The days share what the name, unit and total columns leave over: on a usable width of 248
    // that is (248 - 56 - 16) / 31, about 5.7 each. Widening a fixed column narrows all 31.
    const double anchoDia = (ancho - xDias - anchoTotal) / 31;
    r.Detalle.Alto(4);
    c.Etiqueta(QStringLiteral("Nombre"), 0, 26.5, xUnidad, 5).Negrita().Puntos(7);
    r.Detalle.Campo(QStringLiteral("Nombre"), 0, 0.3, xUnidad - 0.5, 3.6).Puntos(6);
    c.Etiqueta(QStringLiteral("Unidad"), xUnidad, 26.5, anchoUnidad, 5).Negrita().Puntos(7);
    r.Detalle.Campo(QStringLiteral("Unidad"), xUnidad, 0.3, anchoUnidad, 3.6).Puntos(6);
    for (int d = 1; d <= 31; ++d) {
        // Two digits, because the field names Dia01 to Dia31 must match those SeleccionaDatos
        // defines in the work table.
        const QString dd = RellenaCeros(QString::number(d), 2);
        const double x = xDias + (d - 1) * anchoDia;
        c.Etiqueta(dd, x, 26.5, anchoDia, 5).Negrita().Puntos(6.5).Derecha();
        r.Detalle.Campo(QStringLiteral("Dia") + dd, x, 0.3, anchoDia, 3.6).Puntos(5.5).Derecha().Formatea(&TextoCantidad);
    }
    c.Etiqueta(QStringLiteral("Total"), ancho - anchoTotal, 26.5, anchoTotal, 5).Negrita().Puntos(7).Derecha();
    r.Detalle.Campo(QStringLiteral("Cantidad"), ancho - anchoTotal, 0.3, anchoTotal, 3.6)
        .Puntos(6)
        .Negrita()
        .Derecha()
        .Formatea(&TextoCantidad);
    r.PieResumen.Alto(3);
    r.PieResumen.Linea(0, 1, ancho, 1);
    // The hook holds a pointer to this object. No data is read until it runs, so the month
    // parameters may still be set after construction.
    r.antesDeImprimir = [this](Contexto&) { BeforePrint(); };
}

InformeMovimientoMensual::~InformeMovimientoMensual() = default;

void InformeMovimientoMensual::BeforePrint()
{
    Banda& c = reporte_.EncabezadoPagina;
    c.Busca(QStringLiteral("QRLblEmpresa")).texto = NombreEmpresa;
    c.Busca(QStringLiteral("QRLblPeriodo")).texto =
        QStringLiteral("Ano: ") + Parametro10 + QStringLiteral(" Mes: ") + Parametro22;
    // Later prints reuse the rows already gathered, although the period line above is written from
    // the parameters each time.
    if (!tmp_)
        SeleccionaDatos();
    tmp_->tabla.SetIndexFieldNames(QStringLiteral("Nombre;Codigo"));
    reporte_.Datos(tmp_->tabla);
}

void InformeMovimientoMensual::SeleccionaDatos()
{
    using namespace movimientosmensuales_detail;
    QString definicion = QStringLiteral("Codigo    :C:30:0:"
                                        "CodArt    :C:30:0:"
                                        "Nombre    :C:70:0:"
                                        "Unidad    :C:10:0:");
    // Adds Dia01 to Dia31, the fields that the detail band and the final write address by name.
    for (int d = 1; d <= 31; ++d)
        definicion += QStringLiteral("Dia%1     :F:0:0:").arg(RellenaCeros(QString::number(d), 2));
    definicion += QStringLiteral("Costo     :F:0:0:PVenta    :F:0:0:TPVenta   :F:0:0:Margen    :F:0:0:"
                                 "UtilX1    :F:0:0:Cantidad  :F:0:0:Total     :F:0:0:IndiceOr  :N:0:0:");
    // Printed by name (the purchase report's order is ours to choose: by name
    // too), the code breaking ties.
    tmp_ = std::make_unique<TablaTrabajo>(definicion, QStringLiteral("Codigo"), QStringLiteral("Nombre;Codigo"),
                                          QStringLiteral("Nombre"));
    QDate primero, ultimo;
    // The work table already exists at this point, so with an invalid month BeforePrint still has
    // a table to bind, just one without rows.
    if (!MesInforme(primero, ultimo))
        return;

    QHash<QString, ItemMes> items;
    if (clase_ == Clase::InventarioCompras) {
        CursorPropio lineas(PathDatos, QStringLiteral("DetFact"), QStringLiteral("FechaEmi;Numero"));
        CursorPropio inventario(PathDatos, QStringLiteral("Inventario"), QStringLiteral("Codigo"));
        TTable& t = lineas.tabla;
        // The lines are read in date order: the search starts at the first day of the month, and
        // the first later date ends the loop without reading the rest.
        for (t.FindNearest({primero}); !t.Eof(); t.Next()) {
            const QDate fecha = t.FieldByName(QStringLiteral("FechaEmi")).AsDate();
            if (fecha > ultimo)
                break;
            if (fecha < primero)
                continue;
            const QString codigo = t.FieldByName(QStringLiteral("Codigo")).AsString();
            auto it = items.find(codigo);
            // The inventory is looked up only the first time a code appears. A code not found
            // there keeps an empty unit but is still listed.
            if (it == items.end()) {
                it = items.insert(codigo, {});
                if (inventario.tabla.FindKey({codigo})) {
                    const int u = int(EnteroTexto(ExtraeDigitos(
                        inventario.tabla.FieldByName(QStringLiteral("UniCmpaIdx")).AsString())));
                    it->unidad = UnidadesMedida.value(u);
                }
            }
            // Overwritten by each line, so the name printed is the one on the article's last line
            // in the month.
            it->nombre = t.FieldByName(QStringLiteral("Descrip")).AsString();
            Suma(*it, fecha.day(), t.FieldByName(QStringLiteral("Cantidad")).AsFloat());
        }
    } else {
        const QHash<QString, DiasMes> ventas = VentasDelMes(primero, ultimo);
        const QStringList vendidos = ventas.keys();
        // Products and recipes of the set the installation uses (TipoReceta).
        if (clase_ == Clase::Ventas) {
            // The names of all the products sold are fetched together. A product missing from the
            // table is still listed, as "Desconocido", so its sales stay in the report.
            QHash<QString, QString> nombres;
            for (const GrupoSuma& g : GruposDeCodigos(PathDatos, Dt1->TCompuesto.TableName, QStringLiteral("Codigo"), vendidos,
                                                      {QStringLiteral("Codigo"), QStringLiteral("Nombre")}, {}))
                nombres.insert(g.valores[0].toString(), g.valores[1].toString());
            for (auto v = ventas.cbegin(); v != ventas.cend(); ++v) {
                ItemMes& item = items[v.key()];
                const auto n = nombres.constFind(v.key());
                item.nombre = n != nombres.constEnd() ? n.value() : QStringLiteral("Desconocido");
                for (int d = 1; d <= 31; ++d)
                    if (v.value()[d] != 0)
                        Suma(item, d, v.value()[d]);
            }
        } else {
            // Each product's recipe is read once, whatever its lines sold.
            for (const GrupoSuma& g :
                 GruposDeCodigos(PathDatos, Dt1->TDetCompuesto.TableName, QStringLiteral("Codigo;CodArt"), vendidos,
                                 {QStringLiteral("Codigo"), QStringLiteral("CodArt"), QStringLiteral("Nombre"),
                                  QStringLiteral("Unidad")},
                                 {{QStringLiteral("Cantidad")}})) {
                // Reading a const QHash returns a copy, or all zeros for an absent code, and never
                // inserts; the reference keeps that copy alive for the loop body.
                const DiasMes& dias = ventas[g.valores[0].toString()];
                const double porUnidad = g.sumas[0];   // one line per product and article
                // Keyed by article, so products that share one add up: 10 sold at 0.15 and 4 at
                // 0.2 give 1.5 + 0.8 = 2.3. Name and unit come from the last recipe line read.
                ItemMes& item = items[g.valores[1].toString()];
                item.nombre = g.valores[2].toString();
                item.unidad = g.valores[3].toString();
                // Each product's day is cut before it is added, so the total is the sum of cut
                // amounts: 3 sold at 0.3335 make 1.0005, cut to 1.000, and two such days total
                // 2.000, not 2.001. The tiny nudge in CortaCantidad keeps 1.005, whose product by
                // 1000 falls just under 1005 in binary, from dropping to 1.004.
                for (int d = 1; d <= 31; ++d)
                    if (dias[d] != 0)
                        Suma(item, d, CortaCantidad(dias[d] * porUnidad));
            }
        }
    }

    TTable& w = tmp_->tabla;
    TransaccionDatos tx(PathTemporal);
    // The hash gives the rows in no particular order; the index set in BeforePrint puts them in
    // name order.
    for (auto it = items.cbegin(); it != items.cend(); ++it) {
        w.Insert();
        w.FieldByName(QStringLiteral("Codigo")) = it.key();
        if (clase_ != Clase::InventarioCompras)
            w.FieldByName(QStringLiteral("CodArt")) = it.key();
        w.FieldByName(QStringLiteral("Nombre")) = it->nombre;
        w.FieldByName(QStringLiteral("Unidad")) = it->unidad;
        // Days without movement are left unset, while the month total below is written for every
        // row, even when it is 0.
        for (int d = 1; d <= 31; ++d)
            if (it->movio[d])
                w.FieldByName(QStringLiteral("Dia%1").arg(RellenaCeros(QString::number(d), 2))).SetAsFloat(it->cantidades[d]);
        w.FieldByName(QStringLiteral("Cantidad")).SetAsFloat(it->cantidades[0]);
        w.Post();
    }
    // Confirmed once, after every row has been posted.
    tx.Confirma();
}
