/*
 * Lays out and totals the printed sales reports and rankings. A form's constructor sets up the
 * columns and footer of its QR, hooks a sum onto the detail band and binds the rows last; most
 * forms print the rows already prepared in DataSetInforme, while the customer ranking sums its own
 * from the invoices. The running totals are members of the form that the hooks and footer
 * expressions reach through this or by reference, so a form must keep its address for as long as
 * its report can print. The antesDeImprimir hook zeroes those totals and writes the headings, so a
 * preview followed by a print does not count the rows twice. Several headings read the global
 * parameters at that moment, not when the form is created.
 */
#include "reports/informesventas.h"

#include "core/archivocsv.h"
#include "core/globales.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/rango.h"
#include "platform/table.h"
#include "reports/informesgastos.h"

#include <algorithm>
#include <initializer_list>
#include <map>

namespace informesventas_detail {

// A quantity as the sales reports print it: nDecimales decimals, cut, grouped
// by thousands (2,5 kilos read 2,50).
QString CantidadVentas(double v) { return FormateaMiles(FormateaNumero(TextoNumero(v), nDecimales)); }
// An amount in whole pesos grouped by thousands.
QString MontoVentas(double v) { return FormateaMiles(QString::number(qint64(v))); }

// Finds the detail element by its name, "Det" plus the field, so the columns have to be laid out
// before this is called and campo must be spelled as in the column list.
void FormatoCantidad(Reporte& r, const char* campo)
{
    r.Detalle.Busca(QStringLiteral("Det") + QString::fromLatin1(campo)).Formatea([](const QVariant& v) {
        return CantidadVentas(NumeroDeValor(v));
    });
}

// The same lookup by name as FormatoCantidad, for amounts. Only the printed text is cut to whole
// pesos; the hooks that add up the rows read the field itself.
void FormatoMonto(Reporte& r, const char* campo)
{
    r.Detalle.Busca(QStringLiteral("Det") + QString::fromLatin1(campo)).Formatea([](const QVariant& v) {
        return MontoVentas(NumeroDeValor(v));
    });
}

// A value of a summary or footer, kept by the hooks.
Elemento& ValorVentas(Banda& b, std::function<QString()> f, double x, double y, double ancho, const char* nombre)
{
    // The expression is evaluated when the band prints, not when it is laid out. That is why
    // callers pass a function that reads their running total: a plain value taken here would be
    // the total before any row was added.
    return b.Expresion([f = std::move(f)](Contexto&) { return f(); }, x, y, ancho, 5)
        .Negrita()
        .Derecha()
        .Nombre(QString::fromLatin1(nombre));
}

// The product ranking's columns (name, quantity and amount) and its totals,
// summed into cantidad and monto as the rows print; the caller zeroes them
// before each print.
Banda& RankingVentas(Reporte& r, const char* tituloMonto, double& cantidad, double& monto)
{
    // Lays out the ranking and returns the summary band so that the caller can add its own note
    // under the totals. Cantidad and monto are captured by reference in the hooks, so they must be
    // members of the form and not locals of its constructor.
    const double ancho = r.AnchoUtil();
    ColumnasInforme(r, {{"Nombre", "Nombre", 0, 110},
                        {"Cantidad", "Cantidad", ancho - 75, 35, true},
                        {tituloMonto, "TPVenta", ancho - 35, 35, true}},
                    false);
    FormatoCantidad(r, "Cantidad");
    FormatoMonto(r, "TPVenta");
    // The sums take the stored values, not the printed ones, so a total can differ from the sum of
    // the figures above it. With two decimals, three rows of 0.333 print 0,33 each, while their
    // total of 0.999 prints 0,99.
    r.Detalle.AntesDeImprimir([&cantidad, &monto](Banda&, Contexto& c) {
        cantidad += c.Numero(QStringLiteral("Cantidad"));
        monto += c.Numero(QStringLiteral("TPVenta"));
    });
    // The height of 16 leaves room for a note at 9, below the totals at 2.5; both callers put one
    // there.
    Banda& s = PieConReglaInforme(r, 16);
    s.Etiqueta(QStringLiteral("Totales"), 0, 2.5, 40, 5).Negrita();
    ValorVentas(s, [&cantidad] { return CantidadVentas(cantidad); }, ancho - 75, 2.5, 35, "TotCantidad");
    ValorVentas(s, [&monto] { return MontoVentas(monto); }, ancho - 35, 2.5, 35, "TotVenta");
    return s;
}

// The name of a code in a master, or the "all" text when the code is empty
// or unknown.
QString NombreOTodos(const QString& tabla, const QString& codigo, const QString& todos)
{
    // A blank code means no filter, so the master is not opened at all. A code that is not found
    // gives the same text as a blank one, so the heading alone does not tell the two apart.
    if (codigo.trimmed().isEmpty())
        return todos;
    CursorPropio t(PathDatos, tabla, QStringLiteral("Codigo"));
    return t.tabla.FindKey({codigo}) ? t.tabla.FieldByName(QStringLiteral("Nombre")).AsString() : todos;
}

const QString kNotaComandas = QStringLiteral("* No incluye descuentos  efectuados a las comandas.");

}  // namespace informesventas_detail

using namespace informesventas_detail;

// ---- by category or family ----------------------------------------------------------------

TFQrVentasXFamilia::TFQrVentasXFamilia()
{
    ArmaEncabezadoInforme(QR);
    const double ancho = QR.AnchoUtil();
    // The number format and the footer below find their elements by name, so renaming a field here
    // means renaming it in FormatoCantidad, FormatoMonto and the hook that adds it up.
    ColumnasInforme(QR, {{"Codigo", "Codigo", 0, 25},
                         {"Nombre", "Nombre", 27, 90, true},
                         {"Cantidad", "Cantidad", ancho - 75, 35, true},
                         {"Total Neto", "Total", ancho - 35, 35, true}}, false);
    FormatoCantidad(QR, "Cantidad");
    FormatoMonto(QR, "Total");
    QR.Detalle.AntesDeImprimir([this](Banda&, Contexto& c) { total_ += c.Numero(QStringLiteral("Total")); });
    Banda& s = PieConReglaInforme(QR, 16);
    // Created without text because its wording depends on the mode; the hook below finds it by the
    // name LblTotal and fills it in before each print.
    s.Etiqueta({}, ancho - 110, 2.5, 70, 5).Negrita().Derecha().Nombre(QStringLiteral("LblTotal"));
    ValorVentas(s, [this] { return MontoVentas(total_); }, ancho - 35, 2.5, 35, "TotalFinal");
    s.Etiqueta(QStringLiteral("(* Informe no concidera descuentos  efectuados a  comandas)"), 0, 9, ancho, 5);
    QR.antesDeImprimir = [this](Contexto&) {
        total_ = 0;
        // The mode is read at print time and picks only the wording, not the rows. A mode other
        // than the three tested reads as sales by family, so a new mode needs its own branch here
        // and, if it lists categories, in rubros too.
        const QString m = ModoLlamada;
        QString titulo = QStringLiteral("Ventas por Familia");
        if (m == QLatin1String("ComprasFamilia"))
            titulo = QStringLiteral("Compras por Familia");
        else if (m == QLatin1String("VentasRubro"))
            titulo = QStringLiteral("Ventas por Rubro");
        else if (m == QLatin1String("ComprasRubro"))
            titulo = QStringLiteral("Compras por Rubro");
        const bool rubros = m == QLatin1String("VentasRubro") || m == QLatin1String("ComprasRubro");
        QR.PieResumen.Busca(QStringLiteral("LblTotal")).texto =
            rubros ? QStringLiteral("Total rubros") : QStringLiteral("Total Familias");
        // Neither the preparer nor the selector filters by branch or seller:
        // the report covers them all, and says so.
        FijaEncabezadoInforme(QR, titulo, TextoPeriodoInforme(),
                              QStringLiteral("Local: ** Todos los Locales **"),
                              QStringLiteral("Vendedor: ** Todos los Vendedores **"));
    };
    DatosPreparadosInforme(QR);
}

// ---- the products of a category and family --------------------------------------------------

TFQrVtaRubFam::TFQrVtaRubFam()
{
    // In this report Parametro1 and Parametro6 hold the category and family codes, not dates; the
    // period comes from Parametro11 and Parametro12.
    ArmaEncabezadoInforme(QR);
    const double ancho = QR.AnchoUtil();
    RankingVentas(QR, "T/Venta ", iTotCant_, iTotCosto_).Etiqueta(kNotaComandas, 0, 9, ancho, 5);
    // The period is taken when the form is created and copied into the hook, so later changes to
    // Parametro11 or Parametro12 do not reach the heading. The category and family names are
    // looked up again at each print.
    const QString rango = QStringLiteral("Desde: ") + Parametro11 + QStringLiteral("  ") + QStringLiteral("Hasta: ") + Parametro12;
    QR.antesDeImprimir = [this, rango](Contexto&) {
        iTotCant_ = 0;
        iTotCosto_ = 0;
        Parametro3 = QStringLiteral("Cnt");
        FijaEncabezadoInforme(QR, QStringLiteral("Ranking de Rubro/Familias Detallado"), rango,
                              QStringLiteral("Rubro: ") +
                                  NombreOTodos(QStringLiteral("Rubros"), Parametro1, QStringLiteral("** Todos los Rubros **")),
                              QStringLiteral("Familia: ") + NombreOTodos(QStringLiteral("Familias"), Parametro6,
                                                                         QStringLiteral("** Todas las Familias **")));
    };
    DatosPreparadosInforme(QR);
}

// ---- by order-screen category or production centre ------------------------------------------

TFQrVentasCategoria::TFQrVentasCategoria(bool centros) : centros_(centros)
{
    // One constructor serves both reports. The choice of centros_ has to agree in four places: the
    // columns, the amount field (Neto or Total), the grouping field (ImpreAux or Categoria) and
    // the texts of the group's header and foot.
    ArmaEncabezadoInforme(QR);
    const double ancho = QR.AnchoUtil();
    if (centros_) {
        // Each row is a product's sales of one day.
        ColumnasInforme(QR, {{"Dia", "Dia", 0, 12},
                             {"Nombre", "Producto", 14, 110},
                             {"Cantidad", "Cantidad", ancho - 75, 35, true},
                             {"Neto", "Neto", ancho - 35, 35, true}}, false);
        FormatoMonto(QR, "Neto");
    } else {
        ColumnasInforme(QR, {{"Nombre", "Nombre", 0, 120},
                             {"Cantidad", "Cantidad", ancho - 75, 35, true},
                             {"Neto", "Total", ancho - 35, 35, true}}, false);
        FormatoMonto(QR, "Total");
    }
    FormatoCantidad(QR, "Cantidad");
    const QString neto = centros_ ? QStringLiteral("Neto") : QStringLiteral("Total");
    const QString campoGrupo = centros_ ? QStringLiteral("ImpreAux") : QStringLiteral("Categoria");
    // The field names are captured by value because they are locals of the constructor and the
    // hook runs long after it returns.
    QR.Detalle.AntesDeImprimir([this, neto, campoGrupo](Banda&, Contexto& c) {
        // A new group's sums start from zero.
        const QString grupo = c.Texto(campoGrupo);
        // Group sums are reset by the first row of the next group and not by the foot, so the foot
        // still finds them when it prints. The rows must arrive sorted by the group field: a group
        // that came back later would start again from zero. Rows of 2 and 3 in one group and 4 in
        // the next give subtotals 5 and 4 and a final 9.
        if (grupo != nomGrupo_ || c.Filas() == 0) {
            nomGrupo_ = grupo;
            cantGrupo_ = 0;
            netoGrupo_ = 0;
        }
        const double cantidad = c.Numero(QStringLiteral("Cantidad")), monto = c.Numero(neto);
        cantGrupo_ += cantidad;
        netoGrupo_ += monto;
        cantTotal_ += cantidad;
        netoTotal_ += monto;
    });
    // This must be the same field as campoGrupo, or the printed breaks and the resets of the sums
    // would fall on different rows.
    Grupo& g = QR.AgregaGrupo(centros_ ? QStringLiteral("ImpreAux") : QStringLiteral("Categoria"));
    if (centros_) {
        g.encabezado.Alto(6);
        g.encabezado.Expresion([](Contexto& c) { return QStringLiteral("Centro: ") + c.Texto(QStringLiteral("ImpreAux")); },
                               0, 0.5, 100, 5)
            .Negrita();
    } else {
        // The categories have no heading line of their own; the name is printed in the foot,
        // beside the subtotal.
        g.encabezado.Alto(0);
    }
    g.pie.Alto(7);
    g.pie.Linea(ancho - 75, 0.5, ancho, 0.5);
    g.pie.Expresion(
             [this](Contexto& c) {
                 return centros_ ? QStringLiteral("SubTotal  ========>")
                                 : c.Texto(QStringLiteral("NomCateg")) + QStringLiteral("  -------->");
             },
             0, 1, ancho - 80, 5)
        .Negrita()
        .Derecha()
        .Nombre(QStringLiteral("LblGrupo"));
    ValorVentas(g.pie, [this] { return CantidadVentas(cantGrupo_); }, ancho - 75, 1, 35, "GrupoCantidad");
    ValorVentas(g.pie, [this] { return MontoVentas(netoGrupo_); }, ancho - 35, 1, 35, "GrupoNeto");
    Banda& s = PieConReglaInforme(QR, 10);
    s.Etiqueta(QStringLiteral("TOTALES FINALES"), 0, 2.5, 60, 5).Negrita();
    ValorVentas(s, [this] { return CantidadVentas(cantTotal_); }, ancho - 75, 2.5, 35, "TotCantidad");
    ValorVentas(s, [this] { return MontoVentas(netoTotal_); }, ancho - 35, 2.5, 35, "TotNeto");
    QR.antesDeImprimir = [this](Contexto&) {
        // Clearing the group name along with the sums keeps a second print from taking its first
        // row as a continuation of the last group of the previous one.
        cantGrupo_ = netoGrupo_ = cantTotal_ = netoTotal_ = 0;
        nomGrupo_.clear();
        TituloInforme = centros_ ? QStringLiteral("Informe de Ventas x Centro de Produccion")
                                 : QStringLiteral("Informe de Ventas x Categorias");
        FijaEncabezadoInforme(QR, TituloInforme, QStringLiteral("(Acumuladas)"),
                              TextoPeriodoInforme());
    };
    DatosPreparadosInforme(QR);
}

// ---- products of a register opening -----------------------------------------------------------

TFQrDetVtaCaja::TFQrDetVtaCaja()
{
    // Prints the products of one register opening with a single total. The heading shows
    // FolioApertura as it stands at print time; it does not filter the rows, which come prepared.
    ArmaEncabezadoInforme(QR);
    const double ancho = QR.AnchoUtil();
    ColumnasInforme(QR, {{"Descripcion", "Nombre", 0, 120},
                         {"Cantidad", "Cantidad", ancho - 75, 35, true},
                         {"Consumo", "Total", ancho - 35, 35, true}}, false);
    FormatoCantidad(QR, "Cantidad");
    FormatoMonto(QR, "Total");
    QR.Detalle.AntesDeImprimir([this](Banda&, Contexto& c) { iTotalFin_ += c.Numero(QStringLiteral("Total")); });
    Banda& s = PieConReglaInforme(QR, 16);
    s.Etiqueta(QStringLiteral("Total Consumo"), ancho - 110, 2.5, 70, 5).Negrita().Derecha();
    ValorVentas(s, [this] { return MontoVentas(iTotalFin_); }, ancho - 35, 2.5, 35, "TotalFinal");
    s.Etiqueta(QStringLiteral("* No concidera descuentos a la comanda de origen "), 0, 9, ancho, 5);
    QR.antesDeImprimir = [this](Contexto&) {
        iTotalFin_ = 0;
        FijaEncabezadoInforme(QR, QStringLiteral("Detalle de Productos vendidos segun Caja"),
                              QStringLiteral("Apertura Dia: ") + FolioApertura);
    };
    DatosPreparadosInforme(QR);
}

// ---- most sold or bought ----------------------------------------------------------------------

TFQrArtMasVendidos::TFQrArtMasVendidos()
{
    // Does two jobs in one pass of the constructor: it writes the rows to the spreadsheet file and
    // then lays them out for printing. The file is therefore written when the form is created,
    // even if nothing is printed afterwards.
    ArmaEncabezadoInforme(QR);
    const double ancho = QR.AnchoUtil();
    // The mode is copied here because it names the file, titles the amount column and decides
    // whether the note about discounts shows.
    const QString modo = ModoLlamada;
    Banda& s =
        RankingVentas(QR, modo == QLatin1String("ComprasProd") ? "T/Compras" : "T/Ventas", iTotCant_, iTotCosto_);
    s.Etiqueta(kNotaComandas, 0, 9, ancho, 5).Nombre(QStringLiteral("LblNota")).visible =
        modo != QLatin1String("ComprasProd") && modo != QLatin1String("VentasGarzon");
    // One waiter's products print his name and no amounts.
    const bool porGarzon = Parametro33 == QLatin1String("1");
    QString garzon;
    // Without a prepared data set nothing is exported and garzon stays empty.
    if (DataSetInforme) {
        TTable& t = *DataSetInforme;
        // The rows go to the spreadsheet file first, as stored.
        ArchivoCsv csv(PathExportar, modo);
        csv.Linea({QStringLiteral("Codigo"), QStringLiteral("Descripcion"), QStringLiteral("Cantidad"),
                   QStringLiteral("Total")});
        for (t.First(); !t.Eof(); t.Next()) {
            // Keeps the first waiter code that is not empty; rows without one are passed over. The
            // name in the heading is looked up from it below.
            if (porGarzon && garzon.isEmpty())
                garzon = t.FieldByName(QStringLiteral("Garzon")).AsString();
            csv.Linea({t.FieldByName(QStringLiteral("Codigo")).AsString(), t.FieldByName(QStringLiteral("Nombre")).AsString(),
                       t.FieldByName(QStringLiteral("Cantidad")).AsString(),
                       t.FieldByName(QStringLiteral("TPVenta")).AsString()});
        }
        csv.Cierra();
        // The export leaves the data set at its end, so it goes back to the first row before the
        // report is bound to it.
        t.First();
    }
    // The amount disappears from the title, the rows and the total together. The elements are
    // hidden and not removed, so the lookups by name and the sum in RankingVentas go on working.
    // The exported file keeps its Total column.
    if (porGarzon) {
        QR.EncabezadoPagina.Busca(QStringLiteral("TitTPVenta")).visible = false;
        QR.Detalle.Busca(QStringLiteral("DetTPVenta")).visible = false;
        s.Busca(QStringLiteral("TotVenta")).visible = false;
    }
    // No code in any row reads as all the waiters. A code whose name comes back empty prints as
    // "?" in the heading, so the two cases can be told apart.
    const QString nombreGarzon = !porGarzon              ? QString()
                                 : garzon.trimmed().isEmpty() ? QStringLiteral("** Todos los Garzones **")
                                                              : NombreVendedor(garzon);
    QR.antesDeImprimir = [this, porGarzon, nombreGarzon](Contexto&) {
        iTotCant_ = 0;
        iTotCosto_ = 0;
        Parametro3 = QStringLiteral("Cnt");
        FijaEncabezadoInforme(QR, TituloInforme,
                              QStringLiteral("Desde el: ") + Parametro1 + QStringLiteral(" Hasta el: ") + Parametro2,
                              {},
                              porGarzon ? QStringLiteral("Garzon: ") + (nombreGarzon.isEmpty() ? QStringLiteral("?")
                                                                                                : nombreGarzon)
                                        : QString());
    };
    DatosPreparadosInforme(QR);
}

// ---- by day of the month ------------------------------------------------------------------------

TFQrArtVdido_x_Dia::TFQrArtVdido_x_Dia()
{
    // Lists one product per row beside its day, with a quantity but no amount, so the only total
    // is iTotCant_.
    ArmaEncabezadoInforme(QR);
    const double ancho = QR.AnchoUtil();
    // The product of each row is named beside its weekday.
    ColumnasInforme(QR, {{"Dia", "Dia", 0, 12},
                         {"Nombre", "Nombre", 14, 25},
                         {"Producto", "Producto", 41, 100},
                         {"Cantidad", "Cantidad", ancho - 35, 35, true}}, false);
    FormatoCantidad(QR, "Cantidad");
    QR.Detalle.AntesDeImprimir([this](Banda&, Contexto& c) { iTotCant_ += c.Numero(QStringLiteral("Cantidad")); });
    Banda& s = PieConReglaInforme(QR, 16);
    s.Etiqueta(QStringLiteral("Total"), 0, 2.5, 40, 5).Negrita();
    ValorVentas(s, [this] { return CantidadVentas(iTotCant_); }, ancho - 35, 2.5, 35, "TotCantidad");
    s.Etiqueta(kNotaComandas, 0, 9, ancho, 5);
    QR.antesDeImprimir = [this](Contexto&) {
        iTotCant_ = 0;
        FijaEncabezadoInforme(QR, QStringLiteral("Ranking de Venta x Producto"),
                              QStringLiteral("Desde el: ") + Parametro1 + QStringLiteral(" Hasta el: ") + Parametro2);
    };
    DatosPreparadosInforme(QR);
}

// ---- customers by purchases ----------------------------------------------------------------------

TFVtasxClientes::TFVtasxClientes()
{
    // Unlike the other forms here, this one does not use DataSetInforme: the rows are summed while
    // the form is created and belong to the report, so changing the dates later alters the heading
    // but not the figures.
    ArmaEncabezadoInforme(QR);
    const double ancho = QR.AnchoUtil();
    ColumnasInforme(QR, {{"Codigo", "Codigo", 0, 30},
                         {"Nombre", "Nombre", 32, 110},
                         {"Total Venta Neta", "Neto", ancho - 40, 40, true}}, false);
    FormatoMonto(QR, "Neto");
    QR.Detalle.AntesDeImprimir([this](Banda&, Contexto& c) { total_ += c.Numero(QStringLiteral("Neto")); });
    Banda& s = PieConReglaInforme(QR, 10);
    s.Etiqueta(QStringLiteral("Total"), ancho - 110, 2.5, 70, 5).Negrita().Derecha();
    ValorVentas(s, [this] { return MontoVentas(total_); }, ancho - 40, 2.5, 40, "TotalFinal");

    // The customers' invoices of the range (invoices and "AVT" documents, not
    // annulled), summed by the engine per customer, largest first; one
    // customer's branches (CodAux) add into one row.
    QVector<QVariantMap> filas;
    try {
        // Both dates are converted before anything is read. A range that runs backwards leaves the
        // map empty, and the report prints with no rows.
        const QDate desde = LeeFechaCorta(ValidaFecha(Parametro1)), hasta = LeeFechaCorta(ValidaFecha(Parametro2));
        std::map<QString, std::pair<QString, qint64>> clientes;
        if (desde <= hasta) {
            CursorPropio nombres(PathDatos, QStringLiteral("Clientes"), QStringLiteral("Codigo;CodAux"));
            // The grouping includes type and status so that annulled and other documents can be
            // dropped after the engine has summed them. A customer can therefore come back in
            // several groups, one for each branch, type and status.
            for (const GrupoSuma& g : SumaRango(PathDatos, QStringLiteral("Facturas"),
                                                {QStringLiteral("FechaEmi;Numero"), {desde}, {hasta}},
                                                {QStringLiteral("Rut"), QStringLiteral("CodAux"), QStringLiteral("TipoDoc"),
                                                 QStringLiteral("Estado")},
                                                {{QStringLiteral("Neto"), 0}},
                                                {{QStringLiteral("ClienProve"), QStringLiteral("CLI")}})) {
                const QString rut = g.valores[0].toString(), aux = g.valores[1].toString();
                const QString tipo = g.valores[2].toString().trimmed();
                if (rut.trimmed().isEmpty() || g.valores[3].toString() == QLatin1String("A") ||
                    (tipo != QLatin1String("FAC") && tipo != QLatin1String("AVT")))
                    continue;
                // The key is the RUT alone, so all of a customer's groups land in one entry: 1000
                // from one branch and 500 from another make a row of 1500. The name is that of the
                // last branch found in Clientes; a branch missing there leaves the name already
                // held.
                auto& c = clientes[rut];
                if (nombres.tabla.FindKey({rut, aux}))
                    c.first = nombres.tabla.FieldByName(QStringLiteral("Nombre")).AsString();
                c.second += qint64(g.sumas[0]);
            }
        }
        // A map cannot be sorted by its values, so the entries go to a vector. They arrive in RUT
        // order and the stable sort keeps that order between customers with equal amounts, so the
        // listing comes out the same each time.
        std::vector<std::pair<QString, std::pair<QString, qint64>>> orden(clientes.begin(), clientes.end());
        std::stable_sort(orden.begin(), orden.end(),
                         [](const auto& a, const auto& b) { return a.second.second > b.second.second; });
        for (const auto& [rut, c] : orden)
            filas.push_back({{QStringLiteral("Codigo"), rut}, {QStringLiteral("Nombre"), c.first},
                             {QStringLiteral("Neto"), double(c.second)}});
    } catch (const EConvertError&) {
        // A slot that is no date: no customers.
    }
    // Set outside the try, so after a bad date the report still has a source, an empty one.
    QR.Datos(std::make_unique<FuenteFilas>(filas));
    QR.antesDeImprimir = [this](Contexto&) {
        total_ = 0;
        TituloInforme = QStringLiteral("Clientes con mejor nivel de compras");
        FijaEncabezadoInforme(QR, TituloInforme,
                              TextoPeriodoInforme());
    };
}
