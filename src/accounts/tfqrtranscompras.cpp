/*
 * Prints one purchase document: its supplier, its lines and its totals. The constructor does all
 * the work: it takes the document's key from the global parameters, copies the lines into a work
 * table, reads the supplier and the totals, and lays out the bands. Preview and PDF then draw that
 * same report, so a change in the stored document shows only in a new object. The parameters must
 * be set before one is created.
 */
#include "accounts/tfqrtranscompras.h"

#include "core/globales.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/database.h"
#include "platform/table.h"
#include "reports/tablatrabajo.h"

#include <iterator>

namespace {

// The line fields as wide as DetFact holds them; the discount stays the text
// typed ("15/10"), which no number can stand for.
const char* const kDefinicionTransCompras =
    "Secuencia  :N:00:0:Numero     :C:10:0:Cantidad   :C:15:0:Codigo     :C:30:0:Descrip    :C:70:0:"
    "Unitario   :N:00:0:Descto     :C:15:0:Total      :N:00:0:";

}  // namespace

TFQrTransCompras::TFQrTransCompras()
    : trabajo_(std::make_unique<TablaTrabajo>(QString::fromLatin1(kDefinicionTransCompras), QStringLiteral("Secuencia")))
{
    // The key is copied out of the globals at once, so later changes to them by other screens do
    // not affect this report. Parametro4 is not used.
    rut_ = Parametro1;
    numero_ = Parametro2;
    tipo_ = Parametro3;
    codAux_ = Parametro5;
    // Both reads must come before the layout, because the labels and totals below are built from
    // the values found, not from fields read while printing.
    LlenaTabla();
    LeeCabecera();

    Reporte& r = QrTransCompras;
    r.titulo = QStringLiteral("Registro de Compras");
    r.papel = Papel::Carta;
    r.orientacion = Orientacion::Vertical;
    // Everything at the right is placed back from this usable width, so those blocks stay on the
    // margin if the paper changes.
    const double ancho = r.AnchoUtil();
    Banda& cab = r.EncabezadoPagina;
    cab.Alto(48);
    cab.Etiqueta(empresa_, 0, 0, 120, 5).Nombre(QStringLiteral("QRLblEmpresa")).Negrita().Puntos(10);
    cab.Sistema(DatoSistema::Pagina, ancho - 45, 0, 45, 4, QStringLiteral("Pagina: ")).Derecha();
    cab.Sistema(DatoSistema::Fecha, ancho - 45, 4.5, 45, 4, QStringLiteral("Fecha: ")).Derecha();
    cab.Sistema(DatoSistema::Hora, ancho - 45, 9, 45, 4, QStringLiteral("Hora: ")).Derecha();
    cab.Etiqueta(QStringLiteral("Registro de Compras"), 0, 12, ancho, 7).Centrado().Negrita().Subrayado().Puntos(13);
    cab.Etiqueta(QStringLiteral("Proveedor:"), 0, 21, 22, 4.5).Negrita();
    cab.Etiqueta(proveedor_, 22, 21, 110, 4.5).Nombre(QStringLiteral("QRLblProveedor"));
    cab.Etiqueta(QStringLiteral("Direccion:"), 0, 25.5, 22, 4.5).Negrita();
    cab.Etiqueta(direccion_, 22, 25.5, 110, 4.5).Nombre(QStringLiteral("QRLblDireccion"));
    cab.Etiqueta(QStringLiteral("Telefono:"), 0, 30, 22, 4.5).Negrita();
    cab.Etiqueta(telefono_, 22, 30, 80, 4.5).Nombre(QStringLiteral("QRLblTelefono"));
    cab.Etiqueta(QStringLiteral("Numero Docto.:"), ancho - 70, 21, 30, 4.5).Negrita();
    cab.Etiqueta(numero_, ancho - 40, 21, 40, 4.5).Nombre(QStringLiteral("QRLblNumero"));
    cab.Linea(0, 36, ancho, 36);
    cab.Linea(0, 43, ancho, 43);
    // The figures stand right-aligned under their titles, the discount text
    // too, and every column keeps a gutter at its right: a price never runs
    // into the discount beside it ("9.500" and "5", not "9.5005").
    enum class Tipo { Texto, Numero, Derecha };
    // The width includes the gutter; the space for the text is 3 less.
    struct Columna {
        const char* titulo;
        const char* campo;
        double ancho;
        Tipo tipo;
    };
    // The starts add up from the left: 0, 20, 48, 118, 143 and 165. The unit price therefore fills
    // 118 to 140 and the discount begins at 143. Widening a column pushes all those after it, and
    // the last one takes what is left.
    const Columna columnas[] = {{"Cantidad", "Cantidad", 20, Tipo::Texto}, {"Codigo", "Codigo", 28, Tipo::Texto},
                                {"Detalle", "Descrip", 70, Tipo::Texto},   {"P/Unitario", "Unitario", 25, Tipo::Numero},
                                {"%Descto.", "Descto", 22, Tipo::Derecha}, {"Total", "Total", 30, Tipo::Numero}};
    const double medianil = 3;
    r.Detalle.Alto(5);
    double x = 0;
    for (const Columna& c : columnas) {
        // The last column ends at the margin, over the summary's figures.
        const double anchoColumna = &c == &columnas[std::size(columnas) - 1] ? ancho - x : c.ancho - medianil;
        Elemento& t = cab.Etiqueta(QString::fromLatin1(c.titulo), x, 37.5, anchoColumna, 5).Negrita();
        Elemento& d = r.Detalle.Campo(QString::fromLatin1(c.campo), x, 0.5, anchoColumna, 4.5);
        // Derecha aligns a text without formatting it as a number, which the discount needs, since
        // it may read "15/10".
        if (c.tipo != Tipo::Texto) {
            t.Derecha();
            d.Derecha();
        }
        if (c.tipo == Tipo::Numero)
            d.Numero(0);
        x += c.ancho;
    }
    Banda& pie = r.PieResumen;
    pie.Alto(26);
    pie.Linea(0, 1, ancho, 1);
    const struct {
        const char* texto;
        double valor;
    } totales[] = {{"Total Facturacion", neto_}, {"%Descuento", descto_}, {"I.V.A.", iva_}, {"Total General", total_}};
    // Four rows, 5 apart, start at 3, 8, 13 and 18, and the last ends at 22.5, inside the band's
    // height of 26. A fifth would end at 27.5, so the band would have to grow with it.
    double y = 3;
    for (const auto& t : totales) {
        pie.Etiqueta(QString::fromLatin1(t.texto), ancho - 80, y, 45, 4.5).Negrita();
        // The figures end at the right margin, under the Total column. The conversion drops
        // decimals without rounding.
        pie.Etiqueta(FormateaMiles(QString::number(qint64(t.valor))), ancho - 35, y, 35, 4.5).Derecha();
        y += 5;
    }
    // The report reads its detail rows from this table, so trabajo_ has to last as long as the
    // report is in use.
    r.Datos(trabajo_->tabla);
}

// Defined here, where TablaTrabajo is a complete type, because destroying the owned work table
// needs its full definition.
TFQrTransCompras::~TFQrTransCompras() = default;

// Copies the document's lines from DetFact into the work table. A document without lines leaves
// the table empty and lineas_ at 0.
void TFQrTransCompras::LlenaTabla()
{
    trabajo_->Vacia();
    lineas_ = 0;
    CursorPropio det(PathDatos, QStringLiteral("DetFact"), QStringLiteral("TipoDoc;Rut;CodAux;Numero"));
    // The values follow the order of the index fields: type, RUT, CodAux, number. Swapping two of
    // them would select another document's lines or none.
    det.tabla.SetRange({tipo_, rut_, codAux_, numero_});
    TTable& t = trabajo_->tabla;
    // One transaction covers the whole copy, so the rows are confirmed together rather than one by
    // one.
    TransaccionDatos tr(PathTemporal);
    for (det.tabla.First(); !det.tabla.Eof(); det.tabla.Next()) {
        const auto D = [&](const char* c) { return det.tabla.FieldByName(QLatin1String(c)); };
        EscribeFila(t, true, [&] {
            // Numbers the lines from 1 as they are read. The work table is ordered by this field,
            // so the printout keeps the order in which DetFact gave them.
            t.FieldByName(QStringLiteral("Secuencia")) = ++lineas_;
            t.FieldByName(QStringLiteral("Numero")) = D("Numero").AsString();
            t.FieldByName(QStringLiteral("Cantidad")) = TextoNumero(D("Cantidad").AsFloat());
            t.FieldByName(QStringLiteral("Codigo")) = D("Codigo").AsString();
            t.FieldByName(QStringLiteral("Descrip")) = D("Descrip").AsString();
            // Prices and line totals are cut to whole units: 1234.9 becomes 1234.
            t.FieldByName(QStringLiteral("Unitario")) = qint64(D("PUnitario").AsFloat());
            t.FieldByName(QStringLiteral("Descto")) = D("Descto").AsString();
            t.FieldByName(QStringLiteral("Total")) = qint64(D("TotalLinDe").AsFloat());
        });
    }
    tr.Confirma();
    // The copy leaves the table on its last row; the report has to start from the first.
    t.First();
}

// Fetches the heading and the totals with cursors of its own, so tables open in other screens keep
// their place.
void TFQrTransCompras::LeeCabecera()
{
    CursorPropio prov(PathDatos, QStringLiteral("Proveedor"), QStringLiteral("Codigo;CodAux"));
    // The document's own account of the RUT; the first one when it is gone.
    if (prov.tabla.FindKey({rut_, codAux_}) || prov.tabla.FindKey({rut_})) {
        empresa_ = NombreEmpresa;
        proveedor_ = prov.tabla.FieldByName(QStringLiteral("Nombre")).AsString();
        direccion_ = prov.tabla.FieldByName(QStringLiteral("Direccion1")).AsString();
        telefono_ = prov.tabla.FieldByName(QStringLiteral("Telefonos")).AsString();
    }
    CursorPropio fac(PathDatos, QStringLiteral("Facturas"), QStringLiteral("TipoDoc;Rut;CodAux;Numero"));
    // Unlike the supplier, the invoice has no second try: all four key fields must match, or the
    // totals keep their initial values.
    if (fac.tabla.FindKey({tipo_, rut_, codAux_, numero_})) {
        neto_ = fac.tabla.FieldByName(QStringLiteral("Neto")).AsFloat();
        descto_ = fac.tabla.FieldByName(QStringLiteral("Descto")).AsFloat();
        iva_ = fac.tabla.FieldByName(QStringLiteral("Iva")).AsFloat();
        total_ = fac.tabla.FieldByName(QStringLiteral("Total")).AsFloat();
    }
}

void TFQrTransCompras::MuestraVistaPrevia(QWidget* padre) { QrTransCompras.Previsualiza(padre); }

int TFQrTransCompras::GuardaPdf(const QString& ruta) { return QrTransCompras.GuardaPdf(ruta); }
