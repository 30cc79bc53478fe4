/*
 * Builds four printed forms of waiters' sales, each wired completely in its constructor: header,
 * columns, totals, a callback that fills the header texts before printing, and the data. Three of
 * them print rows a preparer has already written, and take their texts from global parameter
 * slots. The fourth fills a work table of its own from the closed orders of one register opening,
 * so its table has to be created and filled before the report is bound to it. A helper opens the
 * preparer for the detailed commission list, borrowing those global slots for the call and giving
 * them back.
 */
#include "reports/informesgarzones.h"

#include "core/globales.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/formas.h"
#include "platform/formatos.h"
#include "platform/rango.h"
#include "reports/informesgastos.h"
#include "reports/tablatrabajo.h"
#include "reports/tfpreparafile.h"

#include <QDate>
#include <QHash>
#include <cmath>
#include <initializer_list>

namespace informesgarzones_detail {

// Surrounding blanks are dropped, so " 3 " gives month 3. Text that is no number converts to 0,
// which is out of range like 13, and gives an empty name instead of a bad lookup.
QString NombreMesGarzones(const QString& numero)
{
    const int m = numero.trimmed().toInt();
    return m >= 1 && m <= 12 ? ObtieneNombreMes(m) : QString();
}

}  // namespace informesgarzones_detail

using namespace informesgarzones_detail;

// ---- a month per waiter -----------------------------------------------------------

TFComSegPrecio::TFComSegPrecio()
{
    // The tips run prints each waiter's tips where the commission run prints
    // his commission.
    const bool propinas = ModoLlamada == QLatin1String("Propinas");
    // One field name serves both the last column and its grand total, so the two cannot drift
    // apart between the tips and the commission run.
    const char* ultima = propinas ? "Propina" : "TotalCom";
    ArmaEncabezadoInforme(QR);
    const double ancho = QR.AnchoUtil();
    // Each entry is caption, field, left edge and width, with true marking a number. The last
    // column is placed from the right edge, so it follows the usable width of the page while the
    // others stay fixed.
    ColumnasInforme(QR, {{"Nombre", "Nombre", 0, 58},
                         {"Mesas", "Mesas", 60, 14, true},
                         {"Clientes", "Cliente", 76, 16, true},
                         {"%Efic.M", "EficMesa", 94, 18, true},
                         {"Efic.Vta.", "EficClte", 114, 20, true},
                         {"Total", "Precio1", 136, 24, true},
                         {"%", "Porcen1", 162, 12, true},
                          {propinas ? "Propina" : "Total.Comis.", ultima, ancho - 22, 22, true}}, true);
    // Detail fields are found as "Det" plus the field name, so the columns must exist first, and
    // renaming a field means changing these lookups too.
    QR.Detalle.Busca(QStringLiteral("DetEficMesa")).Formatea([](const QVariant& v) {
        return FormateaNumeroReporte(NumeroDeValor(v), 2) + QStringLiteral("%");
    });
    QR.Detalle.Busca(QStringLiteral("DetPorcen1")).Numero(2);
    // Tables, covers, sales and the last column are totalled. The two efficiencies and the
    // percentage are ratios per waiter, and adding them up would mean nothing, so they are left
    // without a total.
    Banda& s = PieConReglaInforme(QR, 10);
    s.Etiqueta(QStringLiteral("Totales"), 0, 2.5, 58, 5).Negrita();
    SumaInforme(s, QStringLiteral("Mesas"), 60, 2.5, 14, QStringLiteral("TotMesas"));
    SumaInforme(s, QStringLiteral("Cliente"), 76, 2.5, 16, QStringLiteral("TotClientes"));
    SumaInforme(s, QStringLiteral("Precio1"), 136, 2.5, 24, QStringLiteral("TotVentas"));
    SumaInforme(s, QString::fromLatin1(ultima), ancho - 22, 2.5, 22, QStringLiteral("TotComision"));
    // Month and year are read when printing starts, whereas the tips or commission layout was
    // settled at construction. The callback keeps a pointer to this form, which must therefore
    // stay alive and in place until printing ends.
    QR.antesDeImprimir = [this](Contexto&) {
        FijaEncabezadoInforme(QR, QStringLiteral("Ventas del Mes x Garzon"),
                              QStringLiteral("Mes: ") + NombreMesGarzones(Parametro22) + QStringLiteral(" - ") +
                                  QStringLiteral("Ano: ") + Parametro10);
    };
    DatosPreparadosInforme(QR);
}

// ---- closed orders per waiter -------------------------------------------------------

TFComisDetaVendor::TFComisDetaVendor()
{
    // Read once: a later change of ModoLlamada does not alter the columns of a form already built.
    const bool propinas = ModoLlamada == QLatin1String("DetPropinas");
    ArmaEncabezadoInforme(QR);
    const double ancho = QR.AnchoUtil();
    ColumnasInforme(QR, {{"Doc.", "Garzon", 0, 18},
                         {"Fecha", "Fecha", 20, 20},
                         {"Mesa", "Numero", 42, 14},
                         {"Hora", "Hora", 58, 14},
                         {"Cajero", "NombCajero", 74, 46},
                         {"Total Venta", "Precio1", 122, 24, true},
                          {propinas ? "Propina" : "Comision", propinas ? "Propina" : "PorcComis", 148, 20, true},
                         {"Total Comision", "Total", ancho - 26, 26, true}}, true);
    // The column is bound to the waiter's code but ignores it and prints the same word on every
    // row. The waiter is identified by name in the group footer instead.
    QR.Detalle.Busca(QStringLiteral("DetGarzon")).Formatea([](const QVariant&) { return QStringLiteral("COMANDA"); });
    QR.Detalle.Busca(QStringLiteral("DetFecha")).Fecha();
    if (!propinas)
        QR.Detalle.Busca(QStringLiteral("DetPorcComis")).Formatea([](const QVariant& v) { return v.toString(); });
    // The tips run has no commission column.
    QR.EncabezadoPagina.Busca(QStringLiteral("TitTotal")).visible = !propinas;
    QR.Detalle.Busca(QStringLiteral("DetTotal")).visible = !propinas;

    // Used for both the waiter's footer and the final totals, so the sums stand under their
    // columns in either band and only the height differs. It captures by reference, which holds
    // because it is called only inside this constructor.
    const auto sumas = [&](Banda& b, double y) {
        SumaInforme(b, QStringLiteral("Precio1"), 122, y, 24, QStringLiteral("SumVenta"));
        if (propinas)
            SumaInforme(b, QStringLiteral("Propina"), 148, y, 20, QStringLiteral("SumPropina"));
        else
            SumaInforme(b, QStringLiteral("Total"), ancho - 26, y, 26, QStringLiteral("SumTotal"));
    };
    // A footer closes each run of equal Garzon values, so the rows must arrive with a waiter's
    // orders together; a waiter split into two runs would get two sub-totals.
    Grupo& g = QR.AgregaGrupo(QStringLiteral("Garzon"));
    g.pie.Alto(8);
    g.pie.Linea(122, 0.5, ancho, 0.5);
    g.pie.Campo(QStringLiteral("NombVdor"), 0, 1.5, 72, 5).Negrita().Nombre(QStringLiteral("PieGarzon"));
    // Counts detail rows, one per closed order: a table closed three times in the range counts as
    // three.
    g.pie.Cuenta(74, 1.5, 46, 5).Numero().Negrita().Nombre(QStringLiteral("PieMesas")).texto = QStringLiteral("Mesas: ");
    sumas(g.pie, 1.5);

    Banda& s = PieConReglaInforme(QR, 16);
    s.Etiqueta(QStringLiteral("TOTALES FINALES"), 0, 2.5, 100, 5).Negrita();
    sumas(s, 2.5);
    s.Etiqueta(QStringLiteral("Propina Cajeros  --->"), 74, 9, 46, 5).Negrita();
    // The cashiers' tips are totalled only here, on a second line of the summary, which is why
    // this band is 16 high and not 10.
    SumaInforme(s, QStringLiteral("PropCaja"), 122, 9, 24, QStringLiteral("SumPropCaja"));
    QR.antesDeImprimir = [this](Contexto&) {
        TituloInforme = QStringLiteral("Informe de Comisiones x Venta");
        FijaEncabezadoInforme(QR, TituloInforme, QStringLiteral("(Detalladas)"), TextoPeriodoInforme());
    };
    DatosPreparadosInforme(QR);
}

void MuestraComisionDetallada()
{
    // The waiter chosen as the commission mode reads him, every cashier; the
    // caller's slots are given back.
    const QString modo = ModoLlamada, cajero = Parametro12, garzon = Parametro15;
    // This key differs from "DetPropinas", so a TFComisDetaVendor created under it takes the
    // commission layout. The slots must be set before the preparer is opened.
    ModoLlamada = QStringLiteral("DetComision");
    Parametro12.clear();
    Parametro15 = Parametro4;
    const auto devuelve = [&] {
        ModoLlamada = modo;
        Parametro12 = cajero;
        Parametro15 = garzon;
    };
    // The slots are restored on both ways out. Without the catch, an exception would leave
    // "DetComision" and the changed filters in place for whatever report is opened next.
    try {
        MuestraForma<TFPreparaFile>();
    } catch (...) {
        devuelve();
        throw;
    }
    devuelve();
}

// ---- a month's tips per day and payment form ------------------------------------------

TFQrVentasPropinas::TFQrVentasPropinas()
{
    ArmaEncabezadoInforme(QR);
    const double ancho = QR.AnchoUtil();
    // Each payment form: its name over a sales and a tip column.
    struct Forma {
        const char* nombre;
        const char* venta;
        const char* propina;
    };
    // The order here is the order on paper, left to right. The loop bound of 4 and the 8 columns
    // in the width below both depend on the number of entries.
    const Forma formas[] = {{"Efectivo", "Efe_Total", "Efe_Prop"},
                            {"T/Credito", "Cre_Total", "Cre_Prop"},
                            {"T/Debito", "Dev_Total", "Dev_Prop"},
                            {"Cheque", "Che_Total", "Che_Prop"}};
    // Eight columns of 17 from 28 end at 164, so with a gap of 2 the day's total starts at 166 and
    // takes the rest of the width.
    const double x0 = 28, col = 17, totalX = x0 + 8 * col + 2;
    Banda& c = QR.EncabezadoPagina;
    c.Etiqueta(QStringLiteral("Dia"), 0, FilaTitulosInforme, 10, 5).Negrita();
    c.Etiqueta(QStringLiteral("Total Ventas"), totalX, FilaTitulosInforme, ancho - totalX, 5).Negrita().Derecha();
    // The group's footer is the day's line; the rows of the day (one per
    // payment form) print nothing of their own.
    QR.Detalle.habilitada = false;
    // The rows must come ordered by day, since a day's payment forms are merged only while they
    // follow each other.
    Grupo& g = QR.AgregaGrupo(QStringLiteral("Dia"));
    g.pie.Alto(5);
    g.pie.Campo(QStringLiteral("Dia"), 0, 0.5, 8, 4.5).Nombre(QStringLiteral("PieDia"));
    g.pie.Campo(QStringLiteral("Nombre"), 9, 0.5, x0 - 10, 4.5).Nombre(QStringLiteral("PieNombre"));
    Banda& s = PieConReglaInforme(QR, 10);
    s.Etiqueta(QStringLiteral("Totales"), 0, 2.5, x0 - 1, 5).Negrita();
    for (int i = 0; i < 4; ++i) {
        const Forma& f = formas[i];
        // Each form takes two columns: for the second one, i = 1, sales start at 62 and tips at
        // 79.
        const double xv = x0 + 2 * i * col, xp = xv + col;
        c.Etiqueta(QString::fromLatin1(f.nombre), xv, FilaTitulosInforme - 5, 2 * col, 5).Negrita().Centrado();
        c.Etiqueta(QStringLiteral("Venta"), xv, FilaTitulosInforme, col, 5).Negrita().Derecha();
        c.Etiqueta(QStringLiteral("Propina"), xp, FilaTitulosInforme, col, 5).Negrita().Derecha();
        // The same field is summed twice at the same left edge, over one day in the group footer
        // and over the whole month in the summary.
        for (const auto& [campo, x] : {std::pair{f.venta, xv}, std::pair{f.propina, xp}}) {
            const QString nombre = QString::fromLatin1(campo);
            g.pie.Suma(nombre, x, 0.5, col, 4.5).Numero().Derecha().Puntos(8).Nombre(QStringLiteral("Pie") + nombre);
            s.Suma(nombre, x, 2.5, col, 5).Numero().Negrita().Derecha().Puntos(8).Nombre(QStringLiteral("Tot") + nombre);
        }
    }
    // Summed from the table's own Total field, not from the payment form columns beside it.
    g.pie.Suma(QStringLiteral("Total"), totalX, 0.5, ancho - totalX, 4.5).Numero().Derecha().Puntos(8).Nombre(
        QStringLiteral("PieTotal"));
    s.Suma(QStringLiteral("Total"), totalX, 2.5, ancho - totalX, 5).Numero().Negrita().Derecha().Puntos(8).Nombre(
        QStringLiteral("TotTotal"));
    QR.antesDeImprimir = [this](Contexto&) {
        TituloInforme = QStringLiteral("Informe de Comandas Cerradas");
        // The year-and-month selector hands the year in Parametro12 and the
        // month in Parametro13.
        FijaEncabezadoInforme(QR, QStringLiteral("Detalle de Propinas Mensuales"),
                              QStringLiteral("Mes: ") + NombreMesGarzones(Parametro13) + QStringLiteral(" - ") +
                                  QStringLiteral("Ano: ") + Parametro12);
    };
    DatosPreparadosInforme(QR);
}

// ---- the waiters of one register opening -------------------------------------------------

TFQrVtasGarzon::TFQrVtasGarzon()
{
    // The order matters: filling writes through datos_, which is null until the table is created,
    // and it also sets the opening line and the grand total that are printed later.
    CreaTemporal();
    TraspasaDatos();
    ArmaEncabezadoInforme(QR);
    const double ancho = QR.AnchoUtil();
    // Consumo holds text that already has its thousands separators, so it is not marked as a
    // number and is aligned to the right by hand below.
    ColumnasInforme(QR, {{"Garzon", "Garzon", 0, 120}, {"Ventas", "Consumo", ancho - 40, 40}}, true);
    QR.EncabezadoPagina.Busca(QStringLiteral("TitConsumo")).Derecha();
    QR.Detalle.Busca(QStringLiteral("DetConsumo")).Derecha();
    Banda& s = PieConReglaInforme(QR, 10);
    s.Etiqueta(QStringLiteral("Total"), ancho - 110, 2.5, 68, 5).Negrita().Derecha();
    // Printed from the running total because the Consumo column is formatted text and not a number
    // to sum.
    s.Expresion([this](Contexto&) { return FormateaMiles(QString::number(qint64(iTotalFin))); }, ancho - 40, 2.5, 40, 5)
        .Negrita()
        .Derecha()
        .Nombre(QStringLiteral("TotalFinal"));
    QR.antesDeImprimir = [this](Contexto&) {
        TituloInforme = QStringLiteral("Informe de Mesas Cerradas");
        FijaEncabezadoInforme(QR, QStringLiteral("Informe de Ventas x Garzon"),
                              QStringLiteral("Folio Apertura: ") + FolioApertura, apertura_);
    };
    // Filling leaves the cursor on whichever waiter was written last, so it goes back to the first
    // row before printing.
    datos_->tabla.First();
    QR.Datos(datos_->tabla);
}

// Defined here because the header only forward-declares TablaTrabajo, and unique_ptr needs the
// complete type to delete it.
TFQrVtasGarzon::~TFQrVtasGarzon() = default;

// Replaces the table and zeroes the total together, so a new fill never adds to an old sum. The
// key on CodGarzon is what the fill searches to find a waiter's row.
void TFQrVtasGarzon::CreaTemporal()
{
    // Names as wide as the riders' table's; sales up to hundreds of millions
    // with their separators.
    datos_ = std::make_unique<TablaTrabajo>(
        QStringLiteral("CodGarzon :C:10:0:Garzon    :C:50:0:Consumo   :C:20:0:"), QStringLiteral("CodGarzon"));
    iTotalFin = 0;
}

// Folds the opening's closed orders into one row per waiter. With a blank folio nothing is read,
// leaving the table without rows and the opening line empty.
void TFQrVtasGarzon::TraspasaDatos()
{
    apertura_.clear();
    const QString folio = FolioApertura.trimmed();
    if (folio.isEmpty())
        return;
    TTable& d = datos_->tabla;
    CursorPropio garzones(PathDatos, QStringLiteral("Garzones"), QStringLiteral("Codigo"));
    QHash<QString, QString> nombres;
    // The opening's closed orders only.
    LecturaRango r(PathDatos, QStringLiteral("CierCmd"), {QStringLiteral("FolioApta"), {folio}, {folio}});
    // All row writes go into one transaction on the work database, confirmed after the last order.
    TransaccionDatos tr(PathTemporal);
    bool primera = true;
    while (r.Siguiente()) {
        // The opening's date and time are taken from its first order only, as the orders read all
        // share the one folio.
        if (primera) {
            primera = false;
            const QDate fecha = r.FieldByName(QStringLiteral("FecAbrtaCaja")).AsDate();
            apertura_ = QStringLiteral("Apertura Caja: ") + (fecha.isValid() ? EscribeFechaCorta(fecha) : QString()) +
                        QStringLiteral(", a las ") + r.FieldByName(QStringLiteral("HoraAbertura")).AsString() +
                        QStringLiteral(" horas");
        }
        const QString codigo = r.FieldByName(QStringLiteral("Garzon")).AsString();
        // Each waiter's name is looked up once and kept. An unknown code prints "?" but still gets
        // its row, so its sales are not lost from the total.
        auto it = nombres.constFind(codigo);
        if (it == nombres.constEnd())
            it = nombres.insert(codigo, garzones.tabla.FindKey({codigo})
                                            ? garzones.tabla.FieldByName(QStringLiteral("Nombre")).AsString()
                                            : QStringLiteral("?"));
        const qint64 total = EnteroTexto(r.FieldByName(QStringLiteral("Total")).AsString());
        // A successful search also leaves the cursor on the waiter's row, which the write below
        // then edits; otherwise a row is added.
        const bool existe = d.FindKey({codigo});
        // With a point as separator, a stored "12.500" is read as 12500, an order of 3000 makes it
        // 15500, and "15.500" is written back. Leaving the separators in would spoil the next
        // addition.
        EscribeFila(d, !existe, [&] {
            // The stored sales carry their thousands separators.
            const qint64 antes =
                EnteroTexto(d.FieldByName(QStringLiteral("Consumo")).AsString().remove(Formato().SeparadorMiles));
            d.FieldByName(QStringLiteral("CodGarzon")) = codigo;
            d.FieldByName(QStringLiteral("Garzon")) = *it;
            d.FieldByName(QStringLiteral("Consumo")) = FormateaMiles(QString::number(antes + total));
        });
        // Grows by the same amount as the waiter's row, which keeps the grand total equal to the
        // sum of the printed rows.
        iTotalFin += double(total);
    }
    tr.Confirma();
}
