/*
 * Builds the printed forms for restaurant tables and current accounts. Each constructor lays out
 * header, columns and summary on its own QR, installs hooks, and ends by binding the prepared
 * data. Nothing that depends on the Parametro globals is read while building; the antesDeImprimir
 * hook reads them when printing starts and fills the labels by name. Where a form has totals, that
 * same hook zeroes the members, the detail hook adds to them row by row, and the summary
 * expressions read them last. The hooks capture the form itself, so it must stay alive and in
 * place while QR is in use.
 */
#include "reports/informesmesas.h"

#include "core/globales.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/table.h"
#include "reports/informesgastos.h"

#include <initializer_list>

namespace informesmesas_detail {

// A stored amount with thousands separators, as the reports print them.
QString MilesMesas(const QVariant& v) { return FormateaMiles(FormateaNumero(v.toString(), 0)); }
// For the running totals, which are whole already, so there are no decimals to cut and only the
// separators are added.
QString MilesMesas(qint64 v) { return FormateaMiles(QString::number(v)); }

// The summary: a rule, a caption and a total the hooks kept.
void ResumenMesas(Reporte& r, const QString& texto, double x, double ancho, std::function<QString()> valor)
{
    PieConReglaInforme(r, 10);
    // The caption box starts 70 to the left of the total and is 68 wide, so its right-aligned text
    // ends 2 short of the figure. An x below 70 would push it off the left edge.
    r.PieResumen.Etiqueta(texto, x - 70, 2.5, 68, 5).Negrita().Derecha();
    // The total arrives as a function because it is still zero while the form is being built; it
    // is called when the summary prints, after the rows have been added.
    r.PieResumen.Expresion([valor = std::move(valor)](Contexto&) { return valor(); }, x, 2.5, ancho, 5)
        .Negrita()
        .Derecha()
        .Nombre(QStringLiteral("TotalFinal"));
}

// The order-lines reports of open and of closed tables share their body.
void LineasMesas(Reporte& r, qint64& total)
{
    // The amount column is placed from the right edge, at ancho - 34 and 34 wide, and the summary
    // below uses the same pair so that the total lines up under it.
    const double ancho = r.AnchoUtil();
    // The detail elements are later looked up as "Det" plus the field name, so renaming a field
    // here means changing the matching Busca calls too.
    ColumnasInforme(r, {{"Comanda", "Codigo", 0, 22},
                        {"Descripcion", "Nombre", 24, 110},
                        {"Cantidad", "Cantidad", 136, 20, true},
                        {"Consumo", "Total", ancho - 34, 34, true}},
                    false);
    // Heading, total and blank rows carry no quantity.
    r.Detalle.Busca(QStringLiteral("DetCantidad")).Formatea([](const QVariant& v) {
        // A text that is not a number converts to 0 as well, so it also prints as blank.
        return v.toDouble() == 0 ? QString() : TextoNumero(v.toDouble());
    });
    // The total is held by reference and the hook outlives this function, so callers must pass a
    // member of the form, not a local variable.
    r.Detalle.AntesDeImprimir([&total](Banda&, Contexto& c) { total += EnteroTexto(c.Texto(QStringLiteral("Total"))); });
    ResumenMesas(r, QStringLiteral("Total Final ---->"), ancho - 34, 34, [&total] { return MilesMesas(total); });
}

}  // namespace informesmesas_detail

using namespace informesmesas_detail;

TFQrMesasAbrtas::TFQrMesasAbrtas()
{
    ArmaEncabezadoInforme(QR);
    LineasMesas(QR, total_);
    QR.antesDeImprimir = [this](Contexto&) {
        // Without this reset a second preview of the same form would start from the total of the
        // first.
        total_ = 0;
        TituloInforme = QStringLiteral("Informe de Comandas Abiertas");
        FijaEncabezadoInforme(QR, QStringLiteral("Informe de Comandas  Abiertas"), {});
    };
    DatosPreparadosInforme(QR);
}

TFQrMesasCrdasDet::TFQrMesasCrdasDet()
{
    ArmaEncabezadoInforme(QR);
    LineasMesas(QR, total_);
    QR.antesDeImprimir = [this](Contexto&) {
        // Zeroed before the first row; LineasMesas adds to this same member through its reference.
        total_ = 0;
        TituloInforme = QStringLiteral("Informe de Comandas Cerradas");
        // The cashier line looks up no code, so it stays empty.
        FijaEncabezadoInforme(QR, QStringLiteral("Informe de Comandas  Cerradas"),
                              QStringLiteral("Caja: ") + CajaActual,
                              QStringLiteral("Folio Apertura: ") + Parametro23 + QStringLiteral("    ") +
                                  QStringLiteral("Apertura Caja: "),
                              QStringLiteral("Cajero: "));
    };
    DatosPreparadosInforme(QR);
}

TFQrMesasMEstado::TFQrMesasMEstado()
{
    // This list carries no amounts, so it keeps no running total, and its summary is the closing
    // rule alone.
    ArmaEncabezadoInforme(QR);
    ColumnasInforme(QR, {{"Mesa", "Codigo", 0, 30}, {"Fecha", "Fecha", 35, 30}, {"Hora", "Hora", 70, 20},
                         {"Tiempo", "Tiempo", 95, 25, true}}, false);
    QR.Detalle.Busca(QStringLiteral("DetFecha")).Fecha();
    PieConReglaInforme(QR, 4);
    QR.antesDeImprimir = [this](Contexto&) {
        TituloInforme = QStringLiteral("Informe de Mesas en Mal Estado");
        FijaEncabezadoInforme(QR, TituloInforme, {});
    };
    DatosPreparadosInforme(QR);
}

TFQrMesasClientes::TFQrMesasClientes()
{
    ArmaEncabezadoInforme(QR);
    const double ancho = QR.AnchoUtil();
    ColumnasInforme(QR, {{"Dia", "Dia", 0, 12, true},
                         {"Nombre", "Nombre", 18, 50},
                         {"Clientes", "Clientes", ancho - 110, 30, true},
                         {"Mesas", "Mesas", ancho - 70, 30, true},
                         {"Promedio", "Promedio", ancho - 30, 30, true}}, false);
    // Both counts are cut to whole numbers, while the average below is only grouped and so keeps
    // the decimals it was stored with.
    for (const char* c : {"DetClientes", "DetMesas"})
        QR.Detalle.Busca(QString::fromLatin1(c)).Formatea([](const QVariant& v) { return MilesMesas(v); });
    QR.Detalle.Busca(QStringLiteral("DetPromedio")).Formatea([](const QVariant& v) { return FormateaMiles(v.toString()); });
    QR.Detalle.AntesDeImprimir([this](Banda&, Contexto& c) {
        clientes_ += EnteroTexto(c.Texto(QStringLiteral("Clientes")));
        mesas_ += EnteroTexto(c.Texto(QStringLiteral("Mesas")));
    });
    Banda& s = PieConReglaInforme(QR, 10);
    s.Etiqueta(QStringLiteral("Totales"), 18, 2.5, 50, 5).Negrita();
    s.Expresion([this](Contexto&) { return MilesMesas(clientes_); }, ancho - 110, 2.5, 30, 5).Negrita().Derecha().Nombre(
        QStringLiteral("TotClientes"));
    s.Expresion([this](Contexto&) { return MilesMesas(mesas_); }, ancho - 70, 2.5, 30, 5).Negrita().Derecha().Nombre(
        QStringLiteral("TotMesas"));
    // The month's average is total covers over total tables, not the mean of the daily averages:
    // days of 10 covers at 5 tables and 90 at 10 give 100 / 15, about 6.67, where the mean of 2
    // and 9 would be 5.5. DivideSeguro covers a month with no tables.
    s.Expresion([this](Contexto&) { return FormateaMiles(TextoNumero(DivideSeguro(double(clientes_), double(mesas_)))); },
                ancho - 30, 2.5, 30, 5)
        .Negrita()
        .Derecha()
        .Nombre(QStringLiteral("TotPromedio"));
    QR.antesDeImprimir = [this](Contexto&) {
        clientes_ = mesas_ = 0;
        TituloInforme = QStringLiteral("Informe de Clientes v/s Mesas");
        // A blank or non-numeric month converts to 0, fails the range test below and leaves the
        // name empty, so ObtieneNombreMes is called with 1 to 12 only.
        const int mes = Parametro22.trimmed().toInt();
        FijaEncabezadoInforme(QR, TituloInforme,
                              QStringLiteral("Ano: ") + Parametro10 + QStringLiteral(" - ") + QStringLiteral("Mes: ") +
                                  (mes >= 1 && mes <= 12 ? ObtieneNombreMes(mes) : QString()));
    };
    DatosPreparadosInforme(QR);
}

TFQrCtasConsumo::TFQrCtasConsumo()
{
    ArmaEncabezadoInforme(QR);
    // The customer's name and address on two lines of their own, at the left.
    QR.EncabezadoPagina.Etiqueta({}, 0, 22.5, 140, 5).Nombre(QStringLiteral("LblNombre"));
    const double ancho = QR.AnchoUtil();
    ColumnasInforme(QR, {{"Fecha", "Fecha", 0, 25}, {"Numero", "Numero", 30, 25}, {"Folio", "Folio", 60, 30},
                         {"Total Consumo", "Total", ancho - 40, 40, true}}, false);
    QR.Detalle.Busca(QStringLiteral("DetFecha")).Fecha();
    QR.Detalle.Busca(QStringLiteral("DetTotal")).Formatea([](const QVariant& v) { return MilesMesas(v); });
    QR.Detalle.AntesDeImprimir([this](Banda&, Contexto& c) { total_ += EnteroTexto(c.Texto(QStringLiteral("Total"))); });
    ResumenMesas(QR, QStringLiteral("Total General"), ancho - 40, 40, [this] { return MilesMesas(total_); });
    QR.antesDeImprimir = [this](Contexto&) {
        total_ = 0;
        // The customer's first account of that code; "?" when there is none.
        QString nombre = QStringLiteral("?"), direccion = QStringLiteral("?");
        CursorPropio c(PathDatos, QStringLiteral("Clientes"), QStringLiteral("Codigo;CodAux"));
        if (c.tabla.FindKey({Parametro1})) {
            nombre = c.tabla.FieldByName(QStringLiteral("Nombre")).AsString();
            direccion = c.tabla.FieldByName(QStringLiteral("Direccion1")).AsString();
        }
        FijaEncabezadoInforme(QR, QStringLiteral("Informe de Consumo Cta.Cte."),
                              QStringLiteral("Desde: ") + Parametro5 + QStringLiteral("    ") + QStringLiteral("Hasta: ") +
                                  Parametro6,
                              {}, QStringLiteral("Direccion: ") + direccion);
        // The label was created empty in the constructor because the name is known only after the
        // lookup above.
        QR.EncabezadoPagina.Busca(QStringLiteral("LblNombre")).texto = QStringLiteral("Nombre: ") + nombre;
        QR.titulo = QStringLiteral("Consumo Ctas. Ctes.");
    };
    DatosPreparadosInforme(QR);
}

TFQrLstCtasCtes::TFQrLstCtasCtes()
{
    ArmaEncabezadoInforme(QR);
    const double ancho = QR.AnchoUtil();
    ColumnasInforme(QR, {{"Nombre", "Nombre", 0, 120}, {"Consumo", "Total", ancho - 40, 40, true}}, false);
    QR.Detalle.Busca(QStringLiteral("DetTotal")).Formatea([](const QVariant& v) { return MilesMesas(v); });
    QR.Detalle.AntesDeImprimir([this](Banda&, Contexto& c) { total_ += EnteroTexto(c.Texto(QStringLiteral("Total"))); });
    ResumenMesas(QR, QStringLiteral("Total"), ancho - 40, 40, [this] { return MilesMesas(total_); });
    QR.antesDeImprimir = [this](Contexto&) {
        // The reset comes before the rows; the month's grand total is then the sum of one amount
        // per printed row.
        total_ = 0;
        const int mes = Parametro22.trimmed().toInt();
        FijaEncabezadoInforme(QR, QStringLiteral("Informe de Consumo Cta.Cte."),
                              QStringLiteral("Mes: ") + (mes >= 1 && mes <= 12 ? ObtieneNombreMes(mes) : QString()) +
                                  QStringLiteral(" - ") + QStringLiteral("Ano: ") + Parametro10);
        QR.titulo = QStringLiteral("Cuentas Corrientes");
    };
    DatosPreparadosInforme(QR);
}
