/*
 * Builds the printed forms of cash expenses, cheque expenses, cash withdrawals and staff advances,
 * with the cashier lookups they share. The expense forms print rows prepared beforehand, while the
 * withdrawals are copied into a work table and the advances computed into rows in memory, both
 * during construction. Each constructor lays out columns and totals and leaves the header texts to
 * a callback run before printing. Filters, dates and titles travel in global parameter slots, so
 * these must hold the same values from creation until printing.
 */
#include "reports/informesgastos.h"

#include "core/consultascaja.h"
#include "core/globales.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/database.h"
#include "platform/table.h"
#include "reports/tablatrabajo.h"

#include <QDate>
#include <initializer_list>

namespace informesgastos_detail {

// The summary: a rule, a caption and the grand total of a field.
void Resumen(Reporte& r, const QString& texto, const char* campo, double x, double ancho)
{
    Banda& s = PieConReglaInforme(r, 10);
    // The caption ends 2 before the amount: for x = 160 it runs from 90 to 158. The amount column
    // therefore has to start at 70 or beyond.
    s.Etiqueta(texto, x - 70, 2.5, 68, 5).Negrita().Derecha();
    SumaInforme(s, QString::fromLatin1(campo), x, 2.5, ancho);
}

// The header of a list of the period by cashier: his name under the period,
// and his column only while the list is of every cashier.
void EncabezadoPorCajero(Reporte& r, const QString& titulo)
{
    TituloInforme = titulo;
    const QString cajero = LineaCajeroInforme(Parametro12);
    // A filter that is no staff code still filters, but names nobody.
    const bool columna = Parametro12.trimmed().isEmpty();
    FijaEncabezadoInforme(r, TituloInforme,
                          QStringLiteral("(Desde: ") + Parametro1 + QStringLiteral("  Hasta: ") + Parametro2 +
                              QStringLiteral(")"),
                          {}, cajero);
    // Both are looked up by name, so only a report with a Cajero column may use this header. They
    // are set on every printing, which brings the column back once the filter is cleared; the
    // other columns keep their fixed places.
    r.EncabezadoPagina.Busca(QStringLiteral("TitCajero")).visible = columna;
    r.Detalle.Busca(QStringLiteral("DetCajero")).visible = columna;
}

// Anything that is not a number from 1 to 12, empty text included, gives an empty name, and the
// header prints without a month.
QString NombreMes(const QString& numero)
{
    const int m = numero.toInt();
    return m >= 1 && m <= 12 ? ObtieneNombreMes(m) : QString();
}

QDate Fecha(const QString& texto) { return FechaDeTexto(texto); }

}  // namespace informesgastos_detail

// Opens a cursor of its own, so a lookup made while a report is printing moves no other cursor. A
// blank or unknown code gives an empty name. Used as a column formatter, it runs once for each
// value printed.
QString NombreVendedor(const QString& codigo)
{
    if (codigo.trimmed().isEmpty())
        return {};
    CursorPropio v(PathDatos, QStringLiteral("Vendedor"), QStringLiteral("Codigo"));
    return v.tabla.FindKey({codigo}) ? v.tabla.FieldByName(QStringLiteral("Nombre")).AsString() : QString();
}

// The optional filtrado is set to true only when the code was found among the staff, and is
// written on every call that passes it. A blank code and an unknown one give the same line, so a
// caller that must tell them apart has to test the code itself.
QString LineaCajeroInforme(const QString& codigo, bool* filtrado)
{
    bool existe = false;
    QString nombre;
    if (!codigo.trimmed().isEmpty()) {
        CursorPropio v(PathDatos, QStringLiteral("Vendedor"), QStringLiteral("Codigo"));
        existe = v.tabla.FindKey({codigo});
        if (existe)
            nombre = v.tabla.FieldByName(QStringLiteral("Nombre")).AsString();
    }
    if (filtrado)
        *filtrado = existe;
    return QStringLiteral("Cajero: ") + (existe ? nombre : QStringLiteral("Todos los Cajeros"));
}

// Each field is given as name, type, width and decimals. Dates and amounts are kept as text of up
// to ten characters. CargaRetirosCaja writes these fields by name, so a rename has to be made in
// both places.
QString DefinicionRetirosCaja()
{
    return QStringLiteral("Cajero    :C:06:0:Secuencia :N:00:0:Boleta    :C:09:0:PagadoA   :C:40:0:"
                          "Fecha     :C:10:0:Concepto  :C:40:0:Monto     :C:10:0:");
}

// Appends the withdrawals of the period to destino without emptying it first. The table needs the
// fields of DefinicionRetirosCaja and an index on Concepto and Fecha, which is selected at the
// end. If either date is invalid it returns at once, with no rows added and the order untouched.
void CargaRetirosCaja(TTable& destino)
{
    using namespace informesgastos_detail;
    const QDate desde = Fecha(Parametro1), hasta = Fecha(Parametro2);
    const QString cajero = Parametro12.trimmed();
    if (!desde.isValid() || !hasta.isValid())
        return;
    // Only the rows of the range are read, through the date index.
    CursorPropio r(PathDatos, QStringLiteral("RetiroDinero"), QStringLiteral("Fecha"));
    TTable& t = r.tabla;
    // Goes to the first withdrawal on or after the starting date, which need not itself have any.
    t.FindNearest({desde});
    qint64 n = 0;
    TransaccionDatos tr(PathTemporal);
    // The walk may stop at the first later date only because the cursor is ordered by Fecha. Both
    // ends of the period are included.
    for (; !t.Eof() && t.FieldByName(QStringLiteral("Fecha")).AsDate() <= hasta; t.Next()) {
        // An empty filter takes every cashier; otherwise the stored code must equal the trimmed
        // filter exactly.
        if (!cajero.isEmpty() && t.FieldByName(QStringLiteral("Cajero")).AsString() != cajero)
            continue;
        EscribeFila(destino, true, [&] {
            destino.FieldByName(QStringLiteral("Cajero")) = t.FieldByName(QStringLiteral("Cajero")).AsString();
            // Numbers the rows kept, not those read. Being part of the key with Cajero, it lets a
            // cashier have two identical withdrawals on one day without a clash.
            destino.FieldByName(QStringLiteral("Secuencia")) = ++n;
            destino.FieldByName(QStringLiteral("Fecha")) =
                EscribeFechaCorta(t.FieldByName(QStringLiteral("Fecha")).AsDate());
            destino.FieldByName(QStringLiteral("Concepto")) = t.FieldByName(QStringLiteral("Descrip")).AsString();
            // The conversion to a whole number drops any fraction: 1500.9 is stored as "1500".
            destino.FieldByName(QStringLiteral("Monto")) =
                QString::number(qint64(t.FieldByName(QStringLiteral("Monto")).AsFloat()));
        });
    }
    tr.Confirma();
    // The rows are written first and only then put in printing order, by concept and by date
    // within it.
    destino.SetIndexFieldNames(QStringLiteral("Concepto;Fecha"));
}

// ---- detailed cash expenses ----------------------------------------------------

TFqrGastosCaja::TFqrGastosCaja()
{
    using namespace informesgastos_detail;
    ArmaEncabezadoInforme(QR);
    const double ancho = QR.AnchoUtil();
    ColumnasInforme(QR, {{"Cajero", "Cajero", 0, 38},
                         {"Boleta", "Boleta", 40, 20},
                         {"Fecha", "Fecha", 62, 22},
                         {"Concepto", "Concepto", 86, 80},
                         {"Monto", "Monto", ancho - 28, 28, true}}, true);
    // The cashier's name, not his code.
    QR.Detalle.Busca(QStringLiteral("DetCajero")).Formatea([](const QVariant& v) { return NombreVendedor(v.toString()); });
    Resumen(QR, QStringLiteral("Total Transacciones ==>"), "Monto", ancho - 28, 28);
    // The columns have to be in place before this runs, since it hides or shows the cashier's
    // column according to the filter.
    QR.antesDeImprimir = [this](Contexto&) { EncabezadoPorCajero(QR, QStringLiteral("Informe de Gastos Caja")); };
    DatosPreparadosInforme(QR);
}

// ---- cash expenses by day --------------------------------------------------------

TFqrGastosCajaAcu::TFqrGastosCajaAcu()
{
    using namespace informesgastos_detail;
    ArmaEncabezadoInforme(QR);
    const double ancho = QR.AnchoUtil();
    ColumnasInforme(QR, {{"Dia", "Dia", 0, 15}, {"Nombre", "Nombre", 20, 60}, {"Monto", "Monto", ancho - 40, 40, true}},
                    true);
    Resumen(QR, QStringLiteral("Total Transacciones ==>"), "Monto", ancho - 40, 40);
    // The rows are per day and carry no cashier, so the header line is the only place where the
    // cashier filter can be seen.
    QR.antesDeImprimir = [this](Contexto&) {
        TituloInforme = QStringLiteral("Informe de Gastos Caja");
        FijaEncabezadoInforme(QR, TituloInforme,
                              QStringLiteral("(Ano: ") + Parametro10 + QStringLiteral(" - ") + QStringLiteral("Mes: ") +
                                  NombreMes(Parametro22) + QStringLiteral(")"),
                              {}, LineaCajeroInforme(Parametro12));
    };
    DatosPreparadosInforme(QR);
}

// ---- cash expenses by category ------------------------------------------------------

TFQrGastosCategoria::TFQrGastosCategoria()
{
    using namespace informesgastos_detail;
    ArmaEncabezadoInforme(QR);
    const double ancho = QR.AnchoUtil();
    ColumnasInforme(QR, {{"Categ.", "Categoria", 0, 20},
                         {"Concepto", "Concepto", 22, 90},
                         {"Cantidad", "Cantidad", 115, 25, true},
                         {"Neto", "Monto", ancho - 35, 35, true}}, true);
    // Grouped by category, without a printed sub-total.
    QR.AgregaGrupo(QStringLiteral("Categoria"));
    // Only the amounts are totalled; the quantities have no sum.
    Resumen(QR, QStringLiteral("TOTALES FINALES"), "Monto", ancho - 35, 35);
    QR.antesDeImprimir = [this](Contexto&) {
        FijaEncabezadoInforme(QR, QStringLiteral("Informe de Gastos x Categoria"),
                              TextoPeriodoInforme(),
                              QStringLiteral("(Acumuladas)"));
    };
    DatosPreparadosInforme(QR);
}

// ---- cheque expenses ----------------------------------------------------------------

TFqrGastosCheque::TFqrGastosCheque()
{
    using namespace informesgastos_detail;
    // Must be set before the usable width is read, because the layout depends on it. The concept
    // ends at 228 and the amount takes the last 28, so at least 256 is needed, more than an
    // upright A4 page offers.
    QR.orientacion = Orientacion::Horizontal;
    ArmaEncabezadoInforme(QR);
    const double ancho = QR.AnchoUtil();
    ColumnasInforme(QR, {{"Cheque", "NroCheque", 0, 22},
                         {"Pagado a", "PagadoA", 24, 62},
                         {"Docto.", "Docto", 88, 20},
                         {"Emision", "FEmision", 110, 22},
                         {"Fec.Vcto.", "FVencto", 134, 22},
                         {"Concepto", "Concepto", 158, 70},
                         {"Monto", "Monto", ancho - 28, 28, true}}, true);
    // Rows must come with each Rut together, as a sub-total is printed whenever the value changes.
    Grupo& g = QR.AgregaGrupo(QStringLiteral("Rut"));
    g.pie.Alto(8);
    g.pie.Linea(ancho - 28, 0.5, ancho, 0.5);
    // Evaluated when the footer prints, so it names the payee whose group is closing.
    g.pie.Expresion(
        [](Contexto& c) { return QStringLiteral("Sub-Total: ") + c.Texto(QStringLiteral("Rut")) + QStringLiteral(" ") + c.Texto(QStringLiteral("PagadoA")); },
        24, 1.5, 150, 5).Negrita();
    // Covers one payee and stands under the Monto column; the summary adds the same field over all
    // payees.
    SumaInforme(g.pie, QStringLiteral("Monto"), ancho - 28, 1.5, 28);
    Resumen(QR, QStringLiteral("Total Transacciones ==>"), "Monto", ancho - 28, 28);
    QR.antesDeImprimir = [this](Contexto&) {
        // The period is printed exactly as Parametro28 holds it, with only the parentheses added.
        FijaEncabezadoInforme(QR, QStringLiteral("Informe de Gastos con Cheques"),
                              QStringLiteral("(") + Parametro28 + QStringLiteral(")"));
    };
    DatosPreparadosInforme(QR);
}

TFqrGastosCheAcu::TFqrGastosCheAcu()
{
    using namespace informesgastos_detail;
    ArmaEncabezadoInforme(QR);
    const double ancho = QR.AnchoUtil();
    // A plain list without groups. The payee ends at 128 and the amount takes the last 35, so this
    // one fits the upright page.
    ColumnasInforme(QR,
                    {{"Cheque", "NroCheque", 0, 25},
                     {"Pagado a", "PagadoA", 28, 100},
                     {"Monto", "Monto", ancho - 35, 35, true}},
                    true);
    Resumen(QR, QStringLiteral("Total Transacciones ==>"), "Monto", ancho - 35, 35);
    QR.antesDeImprimir = [this](Contexto&) {
        FijaEncabezadoInforme(QR, QStringLiteral("Informe de Gastos con Cheques"),
                              QStringLiteral("(") + Parametro28 + QStringLiteral(")"));
    };
    DatosPreparadosInforme(QR);
}

// ---- withdrawals ----------------------------------------------------------------------

TFQrRetiroCaja::TFQrRetiroCaja()
{
    using namespace informesgastos_detail;
    // The key is cashier and sequence. The second index, ConFec, has to be declared here because
    // the loader switches to it when it finishes.
    datos_ = std::make_unique<TablaTrabajo>(DefinicionRetirosCaja(), QStringLiteral("Cajero;Secuencia"),
                                            QStringLiteral("Concepto;Fecha"), QStringLiteral("ConFec"));
    // Period and cashier are applied now, while the header reads the same slots at printing;
    // changing them in between would head the list with a filter it was not read with.
    CargaRetirosCaja(datos_->tabla);
    // Done after the load, so that the first row is the first by concept.
    datos_->tabla.First();
    ArmaEncabezadoInforme(QR);
    const double ancho = QR.AnchoUtil();
    ColumnasInforme(QR, {{"Cajero", "Cajero", 0, 40},
                         {"Fecha", "Fecha", 42, 22},
                         {"Concepto", "Concepto", 66, 90},
                         {"Monto", "Monto", ancho - 30, 30, true}}, true);
    QR.Detalle.Busca(QStringLiteral("DetCajero")).Formatea([](const QVariant& v) { return NombreVendedor(v.toString()); });
    Resumen(QR, QStringLiteral("Total Retiros ==>"), "Monto", ancho - 30, 30);
    QR.antesDeImprimir = [this](Contexto&) { EncabezadoPorCajero(QR, QStringLiteral("Informe de Retiros de Caja")); };
    // The report reads the work table itself and not a copy, so datos_ has to live as long as the
    // form can print.
    QR.Datos(datos_->tabla);
}

// Defined where TablaTrabajo is a complete type, which deleting it through unique_ptr requires.
TFQrRetiroCaja::~TFQrRetiroCaja() = default;

// ---- staff advances -------------------------------------------------------------------

TFQrLstAnticipos::TFQrLstAnticipos()
{
    using namespace informesgastos_detail;
    ArmaEncabezadoInforme(QR);
    const double ancho = QR.AnchoUtil();
    ColumnasInforme(QR, {{"Codigo", "Codigo", 0, 28},
                         {"Nombre", "Nombre", 30, 80},
                         {"Sueldo", "Sueldo", ancho - 90, 28, true},
                         {"Anticipo", "Anticipo", ancho - 60, 28, true},
                         {"Saldo", "Saldo", ancho - 30, 30, true}}, true);
    Banda& s = PieConReglaInforme(QR, 10);
    s.Etiqueta(QStringLiteral("Totales ==>"), 30, 2.5, 60, 5).Negrita();
    SumaInforme(s, QStringLiteral("Sueldo"), ancho - 90, 2.5, 28);
    SumaInforme(s, QStringLiteral("Anticipo"), ancho - 60, 2.5, 28);
    SumaInforme(s, QStringLiteral("Saldo"), ancho - 30, 2.5, 30);

    // Fixes the month for the calculation; a later change of these slots would alter the header
    // but not the amounts.
    const int ano = Parametro10.toInt(), mes = Parametro22.toInt();
    QVector<QVariantMap> filas;
    CursorPropio v(PathDatos, QStringLiteral("Vendedor"), QStringLiteral("Nombre"));
    // Walks the whole staff in the order of the Nombre index, which is the order the header
    // announces. Employees without advances are listed too.
    for (v.tabla.First(); !v.tabla.Eof(); v.tabla.Next()) {
        const EmpleadoAnticipo e = LeeEmpleado(v.tabla);
        const qint64 base = BaseAnticipo(e, ano, mes);
        // Advances are looked up by rut, so an employee without one counts as having none, and the
        // balance equals the base.
        const qint64 anticipos = e.rut.isEmpty() ? 0 : AnticiposMes(e.rut, ano, mes);
        // The balance is not held at zero: a base of 500000 with advances of 180000 leaves 320000,
        // and advances above the base print as a negative balance.
        filas.append({{QStringLiteral("Codigo"),
                       e.rut + QStringLiteral("-") + v.tabla.FieldByName(QStringLiteral("Digito")).AsString()},
                      {QStringLiteral("Nombre"), e.nombre},
                      {QStringLiteral("Sueldo"), base},
                      {QStringLiteral("Anticipo"), anticipos},
                      {QStringLiteral("Saldo"), base - anticipos}});
    }
    // The rows are moved into a source that the report then owns, so filas must not be used after
    // this point.
    QR.Datos(std::make_unique<FuenteFilas>(std::move(filas)));
    QR.antesDeImprimir = [this](Contexto&) {
        FijaEncabezadoInforme(QR, QStringLiteral("Informe de Anticipos Empleados"),
                              QStringLiteral("Mes: ") + NombreMes(Parametro22) + QStringLiteral(" - ") +
                                  QStringLiteral("Ano: ") + Parametro10,
                              QStringLiteral("( Ordenado por :  Nombre  )"));
    };
}
