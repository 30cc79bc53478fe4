/*
 * Builds three seller reports: sales per document, commissions per document and commissions added
 * up per seller. Each constructor creates its own work table, fills it from the invoices of the
 * range, lays out the columns and totals, and hands the table to the report. The dates come from
 * the globals Parametro1 and Parametro2 and the optional seller from Parametro4, so they must be
 * set before a report is constructed. Commissions come from CapturaComisiones, which reads the
 * range's invoice lines once and multiplies each net by the percentage stored with the article.
 */
#include "reports/informesvendedores.h"

#include "core/globales.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/database.h"
#include "platform/rango.h"
#include "reports/informesgastos.h"
#include "reports/tablatrabajo.h"

#include <QDate>
#include <cmath>
#include <initializer_list>
#include <map>
#include <optional>

namespace informesvendedores_detail {

// Cuts toward zero instead of rounding: 199.7 gives 199 and -199.7 gives -199.
qint64 EnteroVendedor(double v) { return qint64(std::trunc(v)); }

// Names of codes in a code-and-name table, each code read once.
class NombresPorCodigo {
public:
    NombresPorCodigo(const QString& tabla, const QString& indice) : t_(PathDatos, tabla, indice) {}
    // Empty optional when the code is not there.
    std::optional<QString> Busca(const QString& codigo)
    {
        // A code that was not found is remembered too, as an empty optional, so an unknown seller
        // repeated over many documents costs a single search.
        auto it = vistos_.constFind(codigo);
        if (it == vistos_.constEnd()) {
            std::optional<QString> n;
            // An empty code is never searched; it counts as not found.
            if (!codigo.isEmpty() && t_.tabla.FindKey({codigo}))
                n = t_.tabla.FieldByName(QStringLiteral("Nombre")).AsString();
            it = vistos_.insert(codigo, n);
        }
        return *it;
    }

private:
    CursorPropio t_;
    QHash<QString, std::optional<QString>> vistos_;
};

// A seller's documents: type, date, number and customer, before their figures.
void ColumnasDocumentosVendedor(Reporte& r, double anchoNombre)
{
    ColumnasInforme(r, {{"Doc.", "TipoDoc", 0, 12},
                        {"Fecha", "Fecha", 14, 22},
                        {"Numero", "Numero", 38, 22},
                        {"Nombre", "Nombre", 62, anchoNombre}},
                    true);
    // The date format goes on the cell named DetFecha, so the columns must already have been added
    // when it is looked up.
    r.Detalle.Busca(QStringLiteral("DetFecha")).Fecha();
}

// What a document's row of those lists holds from the document, its seller's
// name and its customer's.
void CamposDocumentoVendedor(TTable& d, LecturaRango& f, qint64 secuencia, const QString& nombre,
                             const QString& cliente)
{
    // Writes only the fields common to both document lists; the caller sets its own extra figure
    // (Cantidad or Comision) in the same row.
    d.FieldByName(QStringLiteral("Vendedor")) = f.FieldByName(QStringLiteral("Vendedor")).AsString();
    d.FieldByName(QStringLiteral("TipoDoc")) = f.FieldByName(QStringLiteral("TipoDoc")).AsString();
    d.FieldByName(QStringLiteral("Fecha")) = f.FieldByName(QStringLiteral("FechaEmi")).AsDate();
    // The running number is the last field of the table's index, so documents of the same seller,
    // type and date keep the order they were read in.
    d.FieldByName(QStringLiteral("Secuencia")) = secuencia;
    d.FieldByName(QStringLiteral("Numero")) = f.FieldByName(QStringLiteral("Numero")).AsString();
    d.FieldByName(QStringLiteral("NombVdor")) = nombre;
    d.FieldByName(QStringLiteral("Nombre")) = cliente;
    // The net is cut per document before it is summed, so the totals match the printed rows: nets
    // of 100.6 and 200.7 are stored as 100 and 200 and total 300.
    d.FieldByName(QStringLiteral("Neto")) = EnteroVendedor(f.FieldByName(QStringLiteral("Neto")).AsFloat());
}

// Fields summed, each with its column's position and width.
using SumasVendedor = std::initializer_list<std::pair<const char*, std::pair<double, double>>>;

// The report's summary: the grand totals of the fields.
void ResumenVendedor(Reporte& r, SumasVendedor sumas)
{
    Banda& s = PieConReglaInforme(r, 10);
    s.Etiqueta(QStringLiteral("TOTALES FINALES"), 0, 2.5, 100, 5).Negrita();
    for (const auto& [campo, pos] : sumas) {
        const QString c = QString::fromLatin1(campo);
        // The grand totals take the prefix Total and the group footer's sums the prefix Grupo,
        // which keeps the names apart when one report has both for the same field.
        SumaInforme(s, c, pos.first, 2.5, pos.second, QStringLiteral("Total") + c);
    }
}

// The footer of a seller's documents and the report's summary.
void PieVendedor(Reporte& r, SumasVendedor sumas)
{
    const double ancho = r.AnchoUtil();
    // The group is by seller code and depends on the rows arriving sorted by it; the work table's
    // index starts with Vendedor for that reason. In another order one seller would be split over
    // several footers.
    Grupo& g = r.AgregaGrupo(QStringLiteral("Vendedor"));
    g.pie.Alto(8);
    g.pie.Linea(ancho - 70, 0.5, ancho, 0.5);
    g.pie.Expresion(
        [](Contexto& c) {
            return QStringLiteral("Total ventas ") + c.Texto(QStringLiteral("NombVdor")) + QStringLiteral("  -------->");
        },
        0, 1.5, 120, 5).Negrita().Nombre(QStringLiteral("PieVendedor"));
    for (const auto& [campo, pos] : sumas) {
        const QString c = QString::fromLatin1(campo);
        SumaInforme(g.pie, c, pos.first, 1.5, pos.second, QStringLiteral("Grupo") + c);
    }
    ResumenVendedor(r, sumas);
}

// The hooks of a seller report over its own table: the title and period in
// the header, the table walked from its first row.
void PresentaVendedor(Reporte& r, TablaTrabajo& datos, const QString& titulo)
{
    // The title is captured by value because the hook runs after this function has returned; the
    // report is captured by reference and must stay in place while the hook can run.
    r.antesDeImprimir = [&r, titulo](Contexto&) {
        TituloInforme = titulo;
        FijaEncabezadoInforme(r, TituloInforme, TextoPeriodoInforme(), QStringLiteral("(Acumuladas)"));
    };
    datos.tabla.First();
    r.Datos(datos.tabla);
}

// The fields shared by the two document lists. Each CreaTemporal appends its own two numeric
// fields, so the text has to keep its closing separator.
const QString kDefinicionDocsVendedor = QStringLiteral(
    "Vendedor  :C:06:0:TipoDoc   :C:04:0:Fecha     :D:00:0:Secuencia :N:00:0:Numero    :C:10:0:NombVdor  :C:50:0:"
    "Nombre    :C:60:0:Codigo    :C:15:0:Descrip   :C:50:0:");

}  // namespace informesvendedores_detail

using namespace informesvendedores_detail;

// Calls cada once for each customer document of the given types in the date range, leaving out
// those in state A. The callback gets the live reader, so it must take what it needs before
// returning; the next step moves to another document.
void RecorreDocumentosVendedor(const QStringList& tipos, const std::function<void(LecturaRango&)>& cada)
{
    const QDate desde = LeeFechaCorta(ValidaFecha(Parametro1));
    const QDate hasta = LeeFechaCorta(ValidaFecha(Parametro2));
    QVector<CampoIgual> filtros{{QStringLiteral("ClienProve"), QStringLiteral("CLI")}};
    // A blank Parametro4 adds no filter and lists the documents of all sellers.
    if (!Parametro4.trimmed().isEmpty())
        filtros.push_back({QStringLiteral("Vendedor"), Parametro4.trimmed()});
    QStringList orden = tipos;
    orden.sort();
    // Each type's documents of the range, types in their order, as the
    // type, date and number index gives them.
    for (const QString& tipo : orden) {
        // The bounds give type and date but no number, so documents of both end dates are included
        // whatever their number.
        LecturaRango r(PathDatos, QStringLiteral("Facturas"),
                       {QStringLiteral("TipoDoc;FechaEmi;Numero"), {tipo, desde}, {tipo, hasta}}, filtros);
        while (r.Siguiente()) {
            if (r.FieldByName(QStringLiteral("Estado")).AsString() == QLatin1String("A"))
                continue;
            cada(r);
        }
    }
}

// ---- commission of a document ---------------------------------------------------------

struct CapturaComisiones::Cursores {
    // Kept in one cursor for the life of the object, as Porcentaje searches it for each new
    // article.
    CursorPropio inventario{PathDatos, QStringLiteral("Inventario"), QStringLiteral("Codigo")};
};

CapturaComisiones::CapturaComisiones(bool comisionTexto)
    : comisionTexto_(comisionTexto), cursores_(std::make_unique<Cursores>())
{
}

// Defined here, where Cursores is a complete type, because the unique_ptr needs that to delete it.
CapturaComisiones::~CapturaComisiones() = default;

// Percentage of an article, searched once per code and then remembered. An empty or unknown code
// gives 0, which is remembered as well.
double CapturaComisiones::Porcentaje(const QString& codigo)
{
    auto it = porcentajes_.constFind(codigo);
    if (it == porcentajes_.constEnd()) {
        double p = 0;
        TTable& inv = cursores_->inventario.tabla;
        if (!codigo.isEmpty() && inv.FindKey({codigo})) {
            p = inv.FieldByName(QStringLiteral("Comision")).AsFloat();
            // In this mode the percentage passes through a text with two decimals, so one stored
            // with more decimals can earn differently here than in the mode that uses it as
            // stored.
            if (comisionTexto_)
                p = NumeroTexto(FormateaNumero(TextoNumero(p), 2), 2);
        }
        it = porcentajes_.insert(codigo, p);
    }
    return *it;
}

namespace informesvendedores_detail {

QString ClaveDocumentoVendedor(const QString& tipo, const QString& rut, const QString& codAux, const QString& numero)
{
    // The separator keeps different documents from sharing a key: without it, "1" followed by "23"
    // and "12" followed by "3" would read the same.
    return tipo + QChar(u'\x1f') + rut + QChar(u'\x1f') + codAux + QChar(u'\x1f') + numero;
}

}  // namespace informesvendedores_detail

// Loads the lines of the date range into lineas_, with no filter by type or seller, so that each
// later document is a lookup in memory instead of a read of the table.
void CapturaComisiones::LeeLineasDelRango()
{
    leidas_ = true;
    const QDate desde = LeeFechaCorta(ValidaFecha(Parametro1));
    const QDate hasta = LeeFechaCorta(ValidaFecha(Parametro2));
    // The range's lines added up by the engine per document and article, each
    // line's net as a whole number.
    const auto grupos = SumaRango(PathDatos, QStringLiteral("DetFact"), {QStringLiteral("FechaEmi;Numero"), {desde}, {hasta}},
                                  {QStringLiteral("TipoDoc"), QStringLiteral("Rut"), QStringLiteral("CodAux"),
                                   QStringLiteral("Numero"), QStringLiteral("Codigo")},
                                  {{QStringLiteral("Neto"), 0}});
    // The values come in the order of the grouping fields above: 0 to 3 form the document's key
    // and 4 is the article. Changing that list means changing these positions.
    for (const GrupoSuma& g : grupos)
        lineas_[ClaveDocumentoVendedor(g.valores[0].toString(), g.valores[1].toString(), g.valores[2].toString(),
                                       g.valores[3].toString())]
            .push_back({g.valores[4].toString(), g.sumas[0]});
}

// Commission of one document, in whole units. The first call loads the range's lines, so one
// object serves a single pair of dates; after a change of Parametro1 or Parametro2 a new one is
// needed.
qint64 CapturaComisiones::Comision(const QString& tipo, const QString& rut, const QString& codAux,
                                   const QString& numero)
{
    if (!leidas_)
        LeeLineasDelRango();
    // This is a copy, so lines added below are not kept in lineas_; a second call for such a
    // document reads them again.
    QVector<LineaComision> lineas = lineas_.value(ClaveDocumentoVendedor(tipo, rut, codAux, numero));
    // No lines in the loaded range, for example because they carry another date than the document:
    // they are read by the document's own key, used as both bounds so that only its lines come
    // back.
    if (lineas.isEmpty()) {
        const QVariantList clave{tipo, rut, codAux, numero};
        LecturaRango l(PathDatos, QStringLiteral("DetFact"), {QStringLiteral("TipoDoc;Rut;CodAux;Numero"), clave, clave});
        while (l.Siguiente())
            lineas.push_back(
                {l.FieldByName(QStringLiteral("Codigo")).AsString(), l.FieldByName(QStringLiteral("Neto")).AsFloat()});
    }
    // The fractions are kept until the end and cut once per document. Two articles at 5% with nets
    // of 3990 and 1990 earn 199.5 and 99.5, so 299; cutting each line first would give 298.
    double suma = 0;
    for (const LineaComision& l : lineas) {
        // A line whose code is no stock article adds nothing.
        const double p = Porcentaje(l.codigo);
        if (p != 0)
            suma += p / 100 * double(EnteroVendedor(l.neto));
    }
    // Cut toward zero as its text reads: 199,5 earns 199.
    return EnteroTexto(TextoNumero(suma));
}

InformeVendedor::InformeVendedor() = default;
InformeVendedor::~InformeVendedor() = default;

// ---- sales per seller -----------------------------------------------------------------------

TFVentasDetaVendor::TFVentasDetaVendor()
{
    // The order matters: TraspasaDatos writes into the table CreaTemporal makes, and the rows must
    // be there before PresentaVendedor goes to the first one.
    CreaTemporal();
    TraspasaDatos();
    ArmaEncabezadoInforme(QR);
    const double ancho = QR.AnchoUtil();
    ColumnasDocumentosVendedor(QR, 90);
    ColumnasInforme(QR, {{"Neto", "Neto", ancho - 30, 30, true}}, true);
    // The totals repeat the position and width of the Neto column so that they print under its
    // figures; move both together.
    PieVendedor(QR, {{"Neto", {ancho - 30, 30}}});
    PresentaVendedor(QR, *datos_, QStringLiteral("Informe de Ventas Diarias"));
}

void TFVentasDetaVendor::CreaTemporal()
{
    // The index gives the print order and keeps each seller's rows together for the group footer.
    datos_ = std::make_unique<TablaTrabajo>(kDefinicionDocsVendedor + QStringLiteral("Cantidad  :N:00:0:Neto      :N:00:0:"),
                                            QStringLiteral("Vendedor;TipoDoc;Fecha;Secuencia"));
}

void TFVentasDetaVendor::TraspasaDatos()
{
    TTable& d = datos_->tabla;
    // The riders' names first, the staff's for a seller who is no rider; a
    // document of a seller in neither is listed under an empty name, so no
    // sale drops out of the totals.
    NombresPorCodigo garzones(QStringLiteral("Garzones"), QStringLiteral("Codigo"));
    NombresPorCodigo vendedores(QStringLiteral("Vendedor"), QStringLiteral("Codigo"));
    NombresPorCodigo clientes(QStringLiteral("Clientes"), QStringLiteral("Codigo;CodAux"));
    qint64 secuencia = 0;
    TransaccionDatos tr(PathTemporal);
    RecorreDocumentosVendedor({QStringLiteral("BOL"), QStringLiteral("FAC")}, [&](LecturaRango& f) {
        const QString vendedor = f.FieldByName(QStringLiteral("Vendedor")).AsString();
        const QString tipo = f.FieldByName(QStringLiteral("TipoDoc")).AsString();
        // The staff name replaces the rider's only when the code is not among the riders; a rider
        // stored with an empty name stays empty. Both tables are searched in either case, since
        // the argument of value_or is evaluated first, but only once per code.
        QString nombre = garzones.Busca(vendedor).value_or(vendedores.Busca(vendedor).value_or(QString()));
        // Only FAC documents look up a customer; BOL rows are listed with an empty name.
        const QString cliente = tipo == QLatin1String("FAC")
                                    ? clientes.Busca(f.FieldByName(QStringLiteral("Rut")).AsString()).value_or(QString())
                                    : QString();
        EscribeFila(d, true, [&] {
            CamposDocumentoVendedor(d, f, ++secuencia, nombre, cliente);
            d.FieldByName(QStringLiteral("Cantidad")) = EnteroTexto(f.FieldByName(QStringLiteral("Cantidad")).AsString());
        });
    });
    // Confirmed once, after the last document, so the rows are written as one transaction.
    tr.Confirma();
}

// ---- commissions per document --------------------------------------------------------------

TFQrComVtasInvDetVedor::TFQrComVtasInvDetVedor()
{
    CreaTemporal();
    TraspasaDatos();
    ArmaEncabezadoInforme(QR);
    const double ancho = QR.AnchoUtil();
    ColumnasDocumentosVendedor(QR, 70);
    // Two figures share the right side: the net runs from ancho - 62 to ancho - 32 and the
    // commission from ancho - 30 to the edge, with 2 between them. The customer's name is narrower
    // here to make room.
    ColumnasInforme(QR,
                    {{"Venta Neta", "Neto", ancho - 62, 30, true},
                     {"Total Comision", "Comision", ancho - 30, 30, true}},
                    true);
    PieVendedor(QR, {{"Neto", {ancho - 62, 30}}, {"Comision", {ancho - 30, 30}}});
    PresentaVendedor(QR, *datos_, QStringLiteral("Informe de Comisiones segun Inventario"));
}

void TFQrComVtasInvDetVedor::CreaTemporal()
{
    datos_ = std::make_unique<TablaTrabajo>(kDefinicionDocsVendedor + QStringLiteral("Comision  :N:00:0:Neto      :N:00:0:"),
                                            QStringLiteral("Vendedor;TipoDoc;Fecha;Secuencia"));
}

void TFQrComVtasInvDetVedor::TraspasaDatos()
{
    TTable& d = datos_->tabla;
    NombresPorCodigo vendedores(QStringLiteral("Vendedor"), QStringLiteral("Codigo"));
    // Customers are searched by code and CodAux together, a key of two parts that NombresPorCodigo
    // does not take, so this lookup goes straight to the cursor and is repeated per document.
    CursorPropio clientes(PathDatos, QStringLiteral("Clientes"), QStringLiteral("Codigo;CodAux"));
    // With false the percentages are used as stored, without the pass through two decimals.
    CapturaComisiones comisiones(false);
    qint64 secuencia = 0;
    TransaccionDatos tr(PathTemporal);
    RecorreDocumentosVendedor({QStringLiteral("BOL"), QStringLiteral("FAC")}, [&](LecturaRango& f) {
        const QString vendedor = f.FieldByName(QStringLiteral("Vendedor")).AsString();
        const QString tipo = f.FieldByName(QStringLiteral("TipoDoc")).AsString();
        const QString rut = f.FieldByName(QStringLiteral("Rut")).AsString();
        const QString codAux = f.FieldByName(QStringLiteral("CodAux")).AsString();
        const QString numero = f.FieldByName(QStringLiteral("Numero")).AsString();
        // A seller who is not on the staff is listed under an empty name.
        const QString nombre = vendedores.Busca(vendedor).value_or(QString());
        // The customer is looked up for BOL as well as FAC, provided the document has a Rut.
        const QString cliente = !rut.isEmpty() && clientes.tabla.FindKey({rut, codAux})
                                    ? clientes.tabla.FieldByName(QStringLiteral("Nombre")).AsString()
                                    : QString();
        const qint64 comision = comisiones.Comision(tipo, rut, codAux, numero);
        EscribeFila(d, true, [&] {
            CamposDocumentoVendedor(d, f, ++secuencia, nombre, cliente);
            d.FieldByName(QStringLiteral("Comision")) = comision;
        });
    });
    tr.Confirma();
}

// ---- commissions per seller ------------------------------------------------------------------

TFComVtasInvAcuVedor::TFComVtasInvAcuVedor()
{
    CreaTemporal();
    TraspasaDatos();
    ArmaEncabezadoInforme(QR);
    const double ancho = QR.AnchoUtil();
    ColumnasInforme(QR, {{"Nombre", "NombVdor", 0, 100},
                         {"Venta Neta", "Neto", ancho - 62, 30, true},
                         {"Total Comision", "Comision", ancho - 30, 30, true}}, true);
    // One row per seller needs no group footer, so only the grand totals are added.
    ResumenVendedor(QR, {{"Neto", {ancho - 62, 30}}, {"Comision", {ancho - 30, 30}}});
    PresentaVendedor(QR, *datos_, QStringLiteral("Informe de Comisiones segun Inventario"));
}

void TFComVtasInvAcuVedor::CreaTemporal()
{
    datos_ = std::make_unique<TablaTrabajo>(
        QStringLiteral("Vendedor  :C:06:0:NombVdor  :C:50:0:Comision  :N:00:0:Neto      :N:00:0:"),
        QStringLiteral("Vendedor"));
}

void TFComVtasInvAcuVedor::TraspasaDatos()
{
    TTable& d = datos_->tabla;
    NombresPorCodigo vendedores(QStringLiteral("Vendedor"), QStringLiteral("Codigo"));
    // With true the percentages go through two decimals, unlike in the list per document, so the
    // two reports can differ when an article's percentage has more.
    CapturaComisiones comisiones(true);
    // Sums per seller kept here and written once each: a month has thousands
    // of documents and a handful of sellers.
    struct Suma {
        qint64 neto = 0, comision = 0;
    };
    // Ordered by seller code; a seller without documents in the range gets no entry and so no row.
    std::map<QString, Suma> sumas;
    // Each type's documents of the range as the engine groups them by their
    // key (one group per document), with the seller, state and net.
    const QDate desde = LeeFechaCorta(ValidaFecha(Parametro1));
    // The dates and filters repeat those of RecorreDocumentosVendedor, which this report does not
    // use because it reads grouped sums; a change to the selection has to be made in both.
    const QDate hasta = LeeFechaCorta(ValidaFecha(Parametro2));
    QVector<CampoIgual> filtros{{QStringLiteral("ClienProve"), QStringLiteral("CLI")}};
    if (!Parametro4.trimmed().isEmpty())
        filtros.push_back({QStringLiteral("Vendedor"), Parametro4.trimmed()});
    // CIG documents count here but not in the two lists per document, so a seller's net can be
    // higher in this report.
    for (const QString& tipo : {QStringLiteral("BOL"), QStringLiteral("CIG"), QStringLiteral("FAC")}) {
        const auto documentos =
            SumaRango(PathDatos, QStringLiteral("Facturas"), {QStringLiteral("TipoDoc;FechaEmi;Numero"), {tipo, desde}, {tipo, hasta}},
                      {QStringLiteral("Rut"), QStringLiteral("CodAux"), QStringLiteral("Numero"), QStringLiteral("Vendedor"),
                       QStringLiteral("Estado")},
                      {{QStringLiteral("Neto"), 0}}, filtros);
        for (const GrupoSuma& g : documentos) {
            // The positions follow the grouping fields: 0 Rut, 1 CodAux, 2 Numero, 3 Vendedor, 4
            // Estado. The state is grouped only so that it can be tested here.
            if (g.valores[4].toString() == QLatin1String("A"))
                continue;
            // The first document of a seller creates the entry with both sums at zero.
            Suma& s = sumas[g.valores[3].toString()];
            s.neto += EnteroVendedor(g.sumas[0]);
            // The commission is already cut per document when it is added, so the seller's figure
            // is a sum of whole amounts and not one cut of the grand sum.
            s.comision += comisiones.Comision(tipo, g.valores[0].toString(), g.valores[1].toString(), g.valores[2].toString());
        }
    }
    // The reading is over by now, so the transaction spans only the few rows written.
    TransaccionDatos tr(PathTemporal);
    for (const auto& [vendedor, s] : sumas) {
        // A seller not on the staff counts under an empty name.
        const QString nombre = vendedores.Busca(vendedor).value_or(QString());
        EscribeFila(d, true, [&] {
            d.FieldByName(QStringLiteral("Vendedor")) = vendedor;
            d.FieldByName(QStringLiteral("NombVdor")) = nombre;
            d.FieldByName(QStringLiteral("Neto")) = s.neto;
            d.FieldByName(QStringLiteral("Comision")) = s.comision;
        });
    }
    tr.Confirma();
}
