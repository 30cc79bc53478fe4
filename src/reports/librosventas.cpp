/*
 * Lays out four reports on the global DataSetInforme: the daily sales or purchases book, a month
 * day by day, the closed sales of the three channels and the payments by form, together with the
 * helpers that read payment codes. Each constructor places columns, groups and sums and attaches
 * the dataset, so the dataset and the globals that choose the layout must be set before the object
 * is created. Headings are filled in later, in antesDeImprimir, from the globals as they stand
 * when printing starts. The last two reports also write their rows to a CSV file before each
 * preview.
 */
#include "reports/librosventas.h"

#include "core/archivocsv.h"
#include "core/documentosventa.h"
#include "core/globales.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/table.h"
#include "reports/bandasinforme.h"
#include "reports/informesgastos.h"

#include <initializer_list>

namespace librosventas_detail {

using ColumnaLibro = ColumnaInforme;   // derecha: an amount, right-aligned and grouped

// The books print their rows small and close.
void ColumnasLibro(Reporte& r, std::initializer_list<ColumnaLibro> columnas)
{
    ColumnasInforme(r, columnas, true, FilaTitulosInforme, FilaDetalleInforme{4.5, 0.3, 4.2, 8});
}

// A band's caption and its sums of the given fields, at their columns.
void SumasLibro(Banda& b, const QString& caption, double xCaption, double anchoCaption,
           std::initializer_list<ColumnaLibro> columnas, const QString& prefijo)
{
    // Sets the band to one line of sums; a caller that needs a taller band must call Alto after
    // this.
    b.Alto(6);
    // The element is named prefix plus "Caption", which is how the footer handlers find it to
    // write a caption that depends on the group.
    b.Etiqueta(caption, xCaption, 0.8, anchoCaption, 4.5).Negrita().Nombre(prefijo + QStringLiteral("Caption")).Puntos(8);
    for (const ColumnaLibro& c : columnas)
        b.Suma(QString::fromLatin1(c.campo), c.x, 0.8, c.ancho, 4.5)
            .Numero()
            .Negrita()
            .Derecha()
            .Puntos(8)
            .Nombre(prefijo + QString::fromLatin1(c.campo));
}

QString NombreMesLibro(const QString& numero)
{
    // Text that is not a number converts to 0 and gives an empty name, as 13 does; "07" gives the
    // seventh month.
    const int m = numero.trimmed().toInt();
    return m >= 1 && m <= 12 ? ObtieneNombreMes(m) : QString();
}

// The name of a branch code; empty when there is none.
QString NombreLocalLibro(const QString& codigo)
{
    CursorPropio l(PathDatos, QStringLiteral("Locales"), QStringLiteral("Codigo"));
    return l.tabla.FindKey({codigo}) ? l.tabla.FieldByName(QStringLiteral("Nombre")).AsString() : QString();
}

// Blank text stays blank and is not turned into a number; other text is written without decimals
// and with grouped thousands.
QString MilesLibro(const QString& texto) { return texto.trimmed().isEmpty() ? QString() : FormateaMiles(FormateaNumero(texto, 0)); }

}  // namespace librosventas_detail

using namespace librosventas_detail;

// ---- payment codes ----------------------------------------------------------------

int ColumnaDePago(const QString& codigo)
{
    // Returns the index that CampoColumnaPago turns into a field name, or -1 for a code that goes
    // in no column. Codes compare as two-character text after trimming: " 02" gives 1, Cheque, and
    // "10" gives 5, Otros.
    const QString c = codigo.trimmed();
    if (c.isEmpty() || c == QLatin1String("00") || c == QLatin1String("12"))
        return -1;
    if (c == QLatin1String("01"))
        return 0;
    if (c == QLatin1String("02"))
        return 1;
    if (c == QLatin1String("03"))
        return 2;
    if (c == QLatin1String("04"))
        return 3;
    if (c == QLatin1String("10"))
        return 5;
    // Every other code shares column 4: "09", "13" and "15" all add up in ChRest.
    return 4;
}

const char* CampoColumnaPago(int columna)
{
    // The order must match the numbers ColumnaDePago returns. Its -1, like any index outside the
    // table, gives an empty name, so callers have to test for that before using it as a field.
    static const char* const campos[ColumnasPago] = {"Efectivo", "Cheque", "TCredito", "TDebito", "ChRest", "Otros"};
    return columna >= 0 && columna < ColumnasPago ? campos[columna] : "";
}

bool VentaSinCobro(const QString& fPago)
{
    // One pair with code 12 marks the whole sale, whatever its amount and whatever other codes
    // stand beside it.
    for (const auto& par : LeeTextoPago(fPago))
        if (par.first.trimmed() == QLatin1String("12"))
            return true;
    return false;
}

QString EtiquetaPagoVenta(const QString& fPago)
{
    // Tested first, so a sale without charge shows only this text even when other codes carry
    // amounts.
    if (VentaSinCobro(fPago))
        return QStringLiteral("Sin cobro");
    // Labels come out in the order of this table, not in that of the sale's text: cash and debit
    // give "Efec-T/Deb-". Codes 10 and 11 share a label and must stay next to each other, because
    // the check below only looks at the end of the result.
    static const char* const etiquetas[][2] = {{"01", "Efec-"},  {"03", "T/Cre-"}, {"04", "T/Deb-"},
                                               {"02", "Tran-"},  {"09", "Amip-"},  {"10", "CtaCte-"},
                                               {"11", "CtaCte-"}, {"13", "Uber-"},  {"14", "PedYa-"},
                                               {"15", "Rappy-"}};
    QString r;
    for (const auto& e : etiquetas) {
        const QString etiqueta = QString::fromLatin1(e[1]);
        // The amount is cut to whole units first, so anything below 1 gives no label; a sale with
        // no amounts gives an empty text.
        if (qint64(MontoFormaPago(fPago, QString::fromLatin1(e[0]))) > 0 && !r.endsWith(etiqueta))
            r += etiqueta;
    }
    return r;
}

// ---- sales or purchases book ----------------------------------------------------------

TFVentasDiarias::TFVentasDiarias()
{
    Reporte& r = QRVentasDiarias;
    // Decided once, at construction: the purchases book has the ILA column and the sales book does
    // not. Both the layout and the title follow this flag.
    ila_ = Parametro10 == QLatin1String("CompDiarias");
    ArmaEncabezadoInforme(r);
    const double ancho = r.AnchoUtil();
    const double w = 22;
    // Without the ILA column the amounts move right, next to each other.
    const double xTotal = ancho - w, xIla = ancho - 2 * w, xIva = ila_ ? ancho - 3 * w : ancho - 2 * w;
    const double xNeto = xIva - w;
    // The name takes what is left between its column at 74 and the net amount, less a gap of 2:
    // for a width of 200, 36 with ILA and 58 without.
    const double anchoNombre = xNeto - 74 - 2;
    ColumnasLibro(r, {{"Doc.", "TipoDoc", 0, 10},
                      {"Fecha", "Fecha", 11, 19},
                      {"Numero", "Numero", 31, 19},
                      {"Rut", "Rut", 51, 22},
                      {"Nombre", "Nombre", 74, anchoNombre},
                      {"Neto", "Neto", xNeto, w, true},
                      {"I.V.A.", "Iva", xIva, w, true},
                      {"I.L.A.", "Ila", xIla, w, true},
                      {"Total", "Total", xTotal, w, true}});
    // ColumnasLibro names its elements by field: "Det" plus the field for the detail cell and
    // "Tit" plus the field for the heading. Renaming a field there breaks these searches.
    r.Detalle.Busca(QStringLiteral("DetFecha")).Fecha();
    // The same positions serve the three levels of sums, so they stand under their columns; the
    // titles are empty because SumasLibro does not use them.
    const auto montos = {ColumnaLibro{"", "Neto", xNeto, w}, ColumnaLibro{"", "Iva", xIva, w},
                         ColumnaLibro{"", "Ila", xIla, w}, ColumnaLibro{"", "Total", xTotal, w}};
    // Month outside, document type inside: rows come ordered that way, so
    // each month's subtotal covers its whole month.
    Grupo& mes = r.AgregaGrupo([](const FilaReporte& f) { return QVariant(f.Texto(QStringLiteral("Ano")) + f.Texto(QStringLiteral("Mes"))); });
    Grupo& tipo = r.AgregaGrupo(QStringLiteral("TipoDoc"));
    // The caption is left empty here and written by the handler below, since it depends on the
    // type of the group being closed.
    SumasLibro(tipo.pie, {}, 40, 90, montos, QStringLiteral("Tipo"));
    SumasLibro(mes.pie, {}, 40, 90, montos, QStringLiteral("Mes"));
    SumasLibro(r.PieResumen, QStringLiteral("TOTALES FINALES"), 40, 90, montos, QStringLiteral("Final"));
    r.PieResumen.Linea(0, 0.3, ancho, 0.3);
    mes.pie.Linea(0, 0.3, ancho, 0.3);
    tipo.pie.AntesDeImprimir([](Banda& b, Contexto& c) {
        const QString t = c.Texto(QStringLiteral("TipoDoc")).trimmed();
        const QString nombre = t == QLatin1String("BOL")   ? QStringLiteral("BOLETAS")
                               : t == QLatin1String("FAC") ? QStringLiteral("FACTURAS")
                               : t == QLatin1String("NCR") ? QStringLiteral("N/CREDITO")
                               : t == QLatin1String("GUI") ? QStringLiteral("GUIAS")
                                                           : QString();
        b.Busca(QStringLiteral("TipoCaption")).texto = QStringLiteral("SubTotal ") + nombre + QStringLiteral(" ========>");
    });
    mes.pie.AntesDeImprimir([](Banda& b, Contexto& c) {
        b.Busca(QStringLiteral("MesCaption")).texto =
            QStringLiteral("SubTotal Mes ") + NombreMesLibro(c.Texto(QStringLiteral("Mes"))) + QStringLiteral(" ========>");
    });
    // All the elements were created above in either mode, so hiding them must cover the heading,
    // the detail cell and the sum in each of the three footers.
    if (!ila_) {
        r.EncabezadoPagina.Busca(QStringLiteral("TitIla")).visible = false;
        r.Detalle.Busca(QStringLiteral("DetIla")).visible = false;
        for (Banda* b : {&tipo.pie, &mes.pie, &r.PieResumen})
            for (Elemento& e : b->Elementos())
                if (e.campo == QLatin1String("Ila"))
                    e.visible = false;
    }
    // The handler keeps a pointer to this object, so the object must stay in place for as long as
    // its report is used.
    r.antesDeImprimir = [this](Contexto&) {
        TituloInforme = ila_ ? QStringLiteral("Informe de Compras Diarias") : QStringLiteral("Informe de Ventas Diarias");
        QString local = QStringLiteral("** Todos los Locales **");
        // An empty code means all branches; a code without a name in Locales leaves the same text.
        if (!Parametro21.isEmpty()) {
            const QString nombre = NombreLocalLibro(Parametro21);
            if (!nombre.isEmpty())
                local = nombre;
        }
        FijaEncabezadoInforme(QRVentasDiarias, TituloInforme, QStringLiteral("(Acumuladas)"),
                              QStringLiteral("Desde: ") + Parametro1 + QStringLiteral(" Hasta: ") + Parametro2,
                              QStringLiteral("Local: ") + local);
    };
    // The data is attached only here, so a dataset assigned to the global after construction does
    // not reach this report.
    if (DataSetInforme)
        r.Datos(*DataSetInforme);
}

// ---- a month day by day -------------------------------------------------------------------

TFQrVentasMensuales::TFQrVentasMensuales()
{
    Reporte& r = QrVentasMensuales;
    ArmaEncabezadoInforme(r);
    const double ancho = r.AnchoUtil();
    const double w = 32;
    // Four equal columns against the right edge: for a usable width of 200 they start at 72, 104,
    // 136 and 168. The list is used again for the totals, which keeps both aligned.
    const auto montos = {ColumnaLibro{"Total Servir", "Servir", ancho - 4 * w, w, true},
                         ColumnaLibro{"Total Llevar", "Llevar", ancho - 3 * w, w, true},
                         ColumnaLibro{"Total Delivery", "Delivery", ancho - 2 * w, w, true},
                         ColumnaLibro{"Total Ventas", "Monto", ancho - w, w, true}};
    ColumnasLibro(r, {{"Dia", "Dia", 0, 10}, {"Nombre", "Nombre", 14, 40}});
    ColumnasLibro(r, montos);
    // A day its channel sold nothing stays empty.
    for (const char* c : {"DetServir", "DetLlevar", "DetDelivery", "DetMonto"})
        r.Detalle.Busca(QString::fromLatin1(c)).Formatea([](const QVariant& v) { return MilesLibro(v.toString()); });
    SumasLibro(r.PieResumen, QStringLiteral("Totales"), 14, 40, montos, QStringLiteral("Final"));
    r.PieResumen.Linea(0, 0.3, ancho, 0.3);
    // Parametro10 holds the year here, while in the daily book it selects sales or purchases;
    // Parametro22 holds the month number.
    r.antesDeImprimir = [this](Contexto&) {
        TituloInforme = QStringLiteral("Informe de Comandas Cerradas");
        FijaEncabezadoInforme(QrVentasMensuales, QStringLiteral("Detalle de Ventas Mensuales"),
                              QStringLiteral("Ano: ") + Parametro10 + QStringLiteral(" - ") + QStringLiteral("Mes: ") +
                                  NombreMesLibro(Parametro22));
    };
    if (DataSetInforme)
        r.Datos(*DataSetInforme);
}

// ---- closed sales of the three channels ----------------------------------------------------

TFQrTransacDiarias::TFQrTransacDiarias()
{
    Reporte& r = QRTransacDiarias;
    ArmaEncabezadoInforme(r);
    const double ancho = r.AnchoUtil();
    ColumnasLibro(r, {{"Numero", "Comanda", 0, 12, true},
                      {"Garzon", "Nombre", 14, 34},
                      {"Hora Cierre", "Hora", 50, 17},
                      {"Folio", "FolCierre", 70, 16},
                      {"Bol./Fact.", "Boleta", 87, 18}});
    // The column is right-aligned as an amount, which would also group its digits; this prints the
    // order number as stored.
    r.Detalle.Busca(QStringLiteral("DetComanda")).Formatea([](const QVariant& v) { return v.toString(); });
    // Numbers are filled with zeros to eight digits, 1234 as 00001234; a sale without a document
    // stays blank instead of showing zeros.
    r.Detalle.Busca(QStringLiteral("DetBoleta")).Formatea([](const QVariant& v) {
        return v.toString().trimmed().isEmpty() ? QString() : RellenaCeros(v.toString(), 8);
    });
    // These columns are built by hand below, not through ColumnasLibro, because their cells are
    // expressions that may show a text in place of the amount. The list still serves the sums of
    // the footers.
    const auto montos = {ColumnaLibro{"Consumo", "Consumo", 106, 20, true}, ColumnaLibro{"Descto.", "DesctoPeso", 127, 17, true},
                         ColumnaLibro{"Total Venta", "Total", 145, 22, true}};
    for (const ColumnaLibro& c : montos) {
        r.EncabezadoPagina.Etiqueta(QString::fromLatin1(c.titulo), c.x, FilaTitulosInforme, c.ancho, 5).Negrita().Derecha();
        // Copied into the expression, which runs at printing time, long after this loop has ended.
        const QString campo = QString::fromLatin1(c.campo);
        // A sale closed without charge shows so in place of its amounts.
        r.Detalle
            .Expresion([campo](Contexto& x) {
                return VentaSinCobro(x.Texto(QStringLiteral("FPago"))) ? QStringLiteral("Sin Cobro") : MilesLibro(x.Texto(campo));
            },
                       c.x, 0.3, c.ancho, 4.2)
            .Derecha()
            .Puntos(8)
            .Nombre(QStringLiteral("Det") + campo);
    }
    // Takes the space from 169 to the right edge, just after the total, which ends at 167.
    r.Detalle.Expresion([](Contexto& x) { return EtiquetaPagoVenta(x.Texto(QStringLiteral("FPago"))); }, 169, 0.3,
                        ancho - 169, 4.2)
        .Puntos(7)
        .Nombre(QStringLiteral("DetPago"));
    // Counts the rows of type "3", the dine-in sales, as they are printed; the summary shows the
    // count at the end.
    r.Detalle.AntesDeImprimir([this](Banda&, Contexto& c) {
        if (c.Texto(QStringLiteral("Tipo")) == QLatin1String("3"))
            ++mesas_;
    });
    // A subtotal closes when Tipo changes, so the rows must come ordered by it for each channel to
    // have a single one.
    Grupo& g = r.AgregaGrupo(QStringLiteral("Tipo"));
    SumasLibro(g.pie, {}, 40, 64, montos, QStringLiteral("Grupo"));
    // Type "1" is take-away and "2" delivery; any other value is captioned as dine-in.
    g.pie.AntesDeImprimir([](Banda& b, Contexto& c) {
        const QString t = c.Texto(QStringLiteral("Tipo"));
        b.Busca(QStringLiteral("GrupoCaption")).texto = t == QLatin1String("1")   ? QStringLiteral("Sub-Total para Llevar")
                                                         : t == QLatin1String("2") ? QStringLiteral("Sub-Total Delivery")
                                                                                   : QStringLiteral("Sub-Total para Servir");
    });
    Banda& s = r.PieResumen;
    SumasLibro(s, QStringLiteral("Total Transacciones ==>"), 40, 64, montos, QStringLiteral("Final"));
    // Must follow SumasLibro, which sets the height to 6: the table count starts at 6.5 and is 4.5
    // high, so it needs 11.
    s.Alto(12);
    s.Linea(0, 0.3, ancho, 0.3);
    s.Etiqueta(QStringLiteral("Mesas:"), 0, 6.5, 14, 4.5).Negrita().Puntos(8);
    // An expression, not a fixed text, because the count is complete only after the last detail
    // row.
    s.Expresion([this](Contexto&) { return QString::number(mesas_); }, 15, 6.5, 20, 4.5).Negrita().Puntos(8).Nombre(
        QStringLiteral("TotMesas"));
    r.antesDeImprimir = [this](Contexto&) {
        // The same object can be printed more than once; without this reset, a second run over 12
        // tables would show 24.
        mesas_ = 0;
        TituloInforme = QStringLiteral("Informe de Comandas emitidas");
        // The mode only changes the wording of the heading here; the rows print in the order the
        // dataset has them.
        const QString m = ModoLlamada;
        const QString orden = m == QLatin1String("VentasComandas") ? QStringLiteral("(Orden: Ventas/Mesas)")
                              : m == QLatin1String("VentasBoleta") ? QStringLiteral("(Orden: Boletas)")
                              : m == QLatin1String("VentasFolio")  ? QStringLiteral("(Orden: Folio Vta.)")
                                                                   : QStringLiteral("(Orden: Hora Cierre)");
        const QString cajero = Parametro12.isEmpty() ? QStringLiteral("Todos los Cajeros") : NombreVendedor(Parametro12);
        FijaEncabezadoInforme(QRTransacDiarias, TituloInforme, QStringLiteral("Fecha apertura: ") + Parametro1, orden,
                              QStringLiteral("Cajero: ") + cajero);
    };
    if (DataSetInforme)
        r.Datos(*DataSetInforme);
}

// Writes the rows as stored, apart from the payment text, which becomes its labels. A sale without
// charge therefore keeps its amounts here, while the printed report replaces them. Without a
// dataset the file holds just the headings.
void TFQrTransacDiarias::EscribeCsv()
{
    ArchivoCsv csv(PathExportar, ModoLlamada);
    csv.Linea({QStringLiteral("Comanda"), QStringLiteral("Nombre"), QStringLiteral("Hora"), QStringLiteral("FolCierre"),
               QStringLiteral("Boleta"), QStringLiteral("FPago"), QStringLiteral("Tipo"), QStringLiteral("Consumo"),
               QStringLiteral("DesctoPesos"), QStringLiteral("Total")});
    if (TTable* t = DataSetInforme) {
        const auto c = [t](const char* campo) { return t->FieldByName(QString::fromLatin1(campo)).AsString(); };
        for (t->First(); !t->Eof(); t->Next())
            csv.Linea({c("Comanda"), c("Nombre"), c("Hora"), c("FolCierre"), c("Boleta"), EtiquetaPagoVenta(c("FPago")),
                       c("Tipo"), c("Consumo"), c("DesctoPeso"), c("Total")});
        // Goes back to the first row, because the report reads this same dataset afterwards.
        t->First();
    }
    csv.Cierra();
}

// The file is written before the preview opens, as both walk the same dataset and share its
// position.
void TFQrTransacDiarias::Previsualiza(QWidget* padre)
{
    EscribeCsv();
    QRTransacDiarias.Previsualiza(padre);
}

// ---- payments by payment form ------------------------------------------------------------

TFQrDetFormaPago::TFQrDetFormaPago()
{
    Reporte& r = QrDetFormaPago;
    ArmaEncabezadoInforme(r);
    const double ancho = r.AnchoUtil();
    // Any mode other than the detailed one gives the monthly layout. It is fixed at construction
    // and later copied into the heading handler.
    const bool mes = ModoLlamada != QLatin1String("DoctosPagoDet");
    ColumnasLibro(r, {{"Dia", "Dia", 0, 8, true}, {"", "Nombre", 10, 20}, {"Mesa", "Numero", 31, 10}, {"Folio", "Folio", 42, 14}});
    // Day and folio are identifiers, so they print as stored, without grouping of thousands.
    r.Detalle.Busca(QStringLiteral("DetDia")).Formatea([](const QVariant& v) { return v.toString(); });
    r.Detalle.Busca(QStringLiteral("DetFolio")).Formatea([](const QVariant& v) { return v.toString(); });
    // Each amount under the heading of its own payment code.
    const double x = 57, w = 19;
    // Headings and field names differ: code 02 is kept in Cheque and printed as "Transfer.", the
    // remaining codes are in ChRest under "Otros", and code 10 is in Otros under "Cta.Cte.".
    // Changing a field here means checking ColumnaDePago as well.
    const auto montos = {ColumnaLibro{"Efectivo", "Efectivo", x, w, true},
                         ColumnaLibro{"T/Debito", "TDebito", x + w, w, true},
                         ColumnaLibro{"T/Credito", "TCredito", x + 2 * w, w, true},
                         ColumnaLibro{"Transfer.", "Cheque", x + 3 * w, w, true},
                         ColumnaLibro{"Otros", "ChRest", x + 4 * w, w, true},
                         ColumnaLibro{"Cta.Cte.", "Otros", x + 5 * w, w, true},
                         ColumnaLibro{"Total Doctos.", "TotalVta", x + 6 * w, ancho - x - 6 * w, true}};
    ColumnasLibro(r, montos);
    SumasLibro(r.PieResumen, QStringLiteral("Totales"), 10, 45, montos, QStringLiteral("Final"));
    r.PieResumen.Linea(0, 0.3, ancho, 0.3);
    // Monthly rows print no table or folio; their columns are hidden but keep their space, so the
    // amounts stand in the same place in both layouts.
    if (mes)
        for (const char* c : {"Numero", "Folio"}) {
            r.EncabezadoPagina.Busca(QStringLiteral("Tit") + QString::fromLatin1(c)).visible = false;
            r.Detalle.Busca(QStringLiteral("Det") + QString::fromLatin1(c)).visible = false;
        }
    // mes is captured by value because it is a local of the constructor and the handler runs
    // later.
    r.antesDeImprimir = [this, mes](Contexto&) {
        TituloInforme = QStringLiteral("Documentos de Pago");
        FijaEncabezadoInforme(QrDetFormaPago, QStringLiteral("Informe de Formas de Pago"),
                              mes ? QStringLiteral("Ano: ") + Parametro10 + QStringLiteral(" - ") + QStringLiteral("Mes: ") +
                                        NombreMesLibro(Parametro22)
                                  : QStringLiteral("Detallado"));
    };
    if (DataSetInforme)
        r.Datos(*DataSetInforme);
}

// The headings are mostly the raw field names, so the money printed under "Transfer." is found
// under Cheque in the file. The mode is read again here and chooses the file name; table and folio
// are written in both modes.
void TFQrDetFormaPago::EscribeCsv()
{
    const bool detalle = ModoLlamada == QLatin1String("DoctosPagoDet");
    ArchivoCsv csv(PathExportar, detalle ? QStringLiteral("DetFormDePago") : QStringLiteral("FormasDePago"));
    csv.Linea({QStringLiteral("Dia"), QStringLiteral("Nombre"), QStringLiteral("Mesa"), QStringLiteral("Folio"),
               QStringLiteral("Efectivo"), QStringLiteral("Cheque"), QStringLiteral("TCredito"), QStringLiteral("TDebito"),
               QStringLiteral("ChRest"), QStringLiteral("Otros"), QStringLiteral("TotalVta")});
    if (TTable* t = DataSetInforme) {
        const auto c = [t](const char* campo) { return t->FieldByName(QString::fromLatin1(campo)).AsString(); };
        for (t->First(); !t->Eof(); t->Next())
            csv.Linea({c("Dia"), c("Nombre"), c("Numero"), c("Folio"), c("Efectivo"), c("Cheque"), c("TCredito"),
                       c("TDebito"), c("ChRest"), c("Otros"), c("TotalVta")});
        // Leaves the dataset at its first row for the report that follows.
        t->First();
    }
    csv.Cierra();
}

// Export first, preview second: the export leaves the shared dataset rewound.
void TFQrDetFormaPago::Previsualiza(QWidget* padre)
{
    EscribeCsv();
    QrDetFormaPago.Previsualiza(padre);
}
