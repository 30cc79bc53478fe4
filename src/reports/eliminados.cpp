/*
 * Two reports on what was deleted within a date range: single order lines and whole orders. Each
 * constructor lays out the bands, creates a work table, copies into it the log rows within
 * Parametro1 and Parametro2, and binds the report to that table. Codes are turned into names
 * during the copy, so printing reads only the work table. The steps must keep that order, because
 * the copy and the binding both use tmp_. The layout, the range check and the staff lookup are
 * shared by both forms.
 */
#include "reports/eliminados.h"

#include "core/globales.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/database.h"
#include "reports/bandasinforme.h"
#include "reports/tablatrabajo.h"

#include <QDate>
#include <QHash>
#include <optional>

namespace eliminados_detail {

// Staff names by code, each looked up once per report.
class NombresStaffInforme {
public:
    NombresStaffInforme() : vendedor_(PathDatos, QStringLiteral("Vendedor"), QStringLiteral("Codigo")) {}
    // The name, or nothing when the code is no staff member's.
    QString Nombre(const QString& codigo, bool* existe = nullptr)
    {
        // An unknown code is cached too, as an empty optional, so a code repeated on many rows
        // costs one search even when it finds nobody.
        auto it = cache_.constFind(codigo);
        if (it == cache_.constEnd()) {
            std::optional<QString> n;
            // A blank code is not searched for; it counts as no staff member.
            if (!codigo.trimmed().isEmpty() && vendedor_.tabla.FindKey({codigo}))
                n = vendedor_.tabla.FieldByName(QStringLiteral("Nombre")).AsString();
            it = cache_.insert(codigo, n);
        }
        // The flag tells an unknown code from a staff member whose name is blank; the returned
        // text is empty in both cases.
        if (existe)
            *existe = it->has_value();
        return it->value_or(QString());
    }

private:
    CursorPropio vendedor_;
    QHash<QString, std::optional<QString>> cache_;
};

// Company, title, range line; page, date and time; column titles at y 29.
void ArmaEncabezadoEliminados(Reporte& r, const QString& titulo)
{
    // The column titles stand between the two rules: placed at 29.5 and 5 mm high they end at
    // 34.5, with rules at 27.5 and 35 in a band of 36.
    const double ancho = r.AnchoUtil();
    r.titulo = titulo;
    r.papel = Papel::Carta;
    r.orientacion = Orientacion::Vertical;
    Banda& c = r.EncabezadoPagina;
    c.Alto(36);
    CabeceraEmpresaQrInforme(c, ancho, 12, titulo);
    c.Etiqueta({}, 0, 20, ancho, 5).Nombre(QStringLiteral("QRLblRango")).Centrado();
    c.Linea(0, 27.5, ancho, 27.5);
    c.Linea(0, 35, ancho, 35);
    r.Detalle.Alto(5);
}

void FijaEncabezadoEliminados(Reporte& r)
{
    // Busca finds the labels by name, so ArmaEncabezadoEliminados must have placed them first. The
    // range is printed as the parameters were given, not as the dates parsed from them.
    Banda& c = r.EncabezadoPagina;
    c.Busca(QStringLiteral("QRLblEmpresa")).texto = NombreEmpresa;
    c.Busca(QStringLiteral("QRLblRango")).texto =
        QStringLiteral("Desde el: ") + Parametro1 + QStringLiteral(" hasta el: ") + Parametro2;
}

struct ColumnaEliminados {
    const char* titulo;
    const char* campo;
    double x, ancho;
    // Right-aligns title and field and prints the value without decimals.
    bool numero;
};

void ArmaColumnas(Reporte& r, std::initializer_list<ColumnaEliminados> columnas)
{
    for (const ColumnaEliminados& c : columnas) {
        Elemento& t = r.EncabezadoPagina.Etiqueta(QString::fromLatin1(c.titulo), c.x, 29.5, c.ancho, 5).Negrita().Puntos(8);
        Elemento& e = r.Detalle.Campo(QString::fromLatin1(c.campo), c.x, 0.5, c.ancho, 4.5).Puntos(8);
        if (c.numero) {
            t.Derecha();
            // The sum under a column uses the same format, so row figures and total line up.
            e.Derecha().Numero(0);
        } else if (e.campo == QLatin1String("Fecha")) {
            // The date format is chosen by the field's name: a date column must be called exactly
            // "Fecha" to get it.
            e.Fecha();
        }
    }
}

// The whole pesos of an amount text.
qint64 PesosDeTexto(const QString& texto) { return EnteroTexto(FormateaNumero(texto, 0)); }

}  // namespace eliminados_detail

// Reads the range from the two parameters. It returns false for a text that cannot be read as a
// date and for a range that runs backwards; a single day, with both dates equal, is accepted. The
// dates are meaningful only when it returns true.
bool RangoFechasInforme(QDate& desde, QDate& hasta)
{
    try {
        desde = LeeFechaCorta(ValidaFecha(Parametro1));
        hasta = LeeFechaCorta(ValidaFecha(Parametro2));
    } catch (...) {
        return false;
    }
    return desde.isValid() && hasta.isValid() && desde <= hasta;
}

// ---- deleted order lines -------------------------------------------------

TFQrEliminados::TFQrEliminados()
{
    using namespace eliminados_detail;
    Reporte& r = QrEliminados;
    ArmaEncabezadoEliminados(r, QStringLiteral("Informe de Productos Eliminados"));
    // Measures are x and width in mm. The last column starts at 170 and is 26 wide, so the row
    // ends at 196.
    ArmaColumnas(r, {{"Fecha", "Fecha", 0, 17, false},
                     {"Hora", "Hora", 18, 10, false},
                     {"Salon", "Salon", 29, 9, false},
                     {"Mesa", "Numero", 38, 9, true},
                     {"Administrador", "NomAdmin", 49, 26, false},
                     {"Garzon", "NomGarzon", 76, 24, false},
                     {"Producto", "Descrip", 101, 35, false},
                     {"Cantidad", "Cantidad", 137, 13, true},
                     {"Monto", "Precio", 151, 17, true},
                     {"Motivo", "Motivo", 170, 26, false}});
    const double ancho = r.AnchoUtil();
    r.PieResumen.Alto(9);
    r.PieResumen.Linea(0, 1, ancho, 1);
    r.PieResumen.Etiqueta(QStringLiteral("Totales:"), 101, 2.5, 35, 5).Negrita().Puntos(8);
    // The totals repeat the x and width of their columns, 137 and 13, then 151 and 17: move a
    // column and its total must move too.
    r.PieResumen.Suma(QStringLiteral("Cantidad"), 137, 2.5, 13, 5).Derecha().Numero(0).Negrita().Puntos(8);
    r.PieResumen.Suma(QStringLiteral("Precio"), 151, 2.5, 17, 5).Derecha().Numero(0).Negrita().Puntos(8);
    // The hook runs again at each print, so the header takes the company and range current at that
    // moment. It captures this, so the report must not print once the form is gone.
    r.antesDeImprimir = [this](Contexto&) { QrEliminadosBeforePrint(); };
    CreaTemporal();
    TraspasaDatos();
    QrEliminadosBeforePrint();
}

// Defined here because destroying tmp_ needs the complete TablaTrabajo type, which this file
// includes.
TFQrEliminados::~TFQrEliminados() = default;

// The unique key is a plain counter, as two deleted lines may share date, table and hour. The
// second index, FecNum, gives the printing order.
void TFQrEliminados::CreaTemporal()
{
    // Widths as the log's and the staff names', so nothing is cut.
    tmp_ = std::make_unique<TablaTrabajo>(QStringLiteral("Secuencia :N:0:0:"
                                                         "Fecha     :D:0:0:"
                                                         "Hora      :C:5:0:"
                                                         "Salon     :C:6:0:"
                                                         "Numero    :N:0:0:"
                                                         "NomAdmin  :C:50:0:"
                                                         "NomGarzon :C:50:0:"
                                                         "Descrip   :C:120:0:"
                                                         "Motivo    :C:40:0:"
                                                         "Cantidad  :N:0:0:"
                                                         "Precio    :N:0:0:"),
                                          QStringLiteral("Secuencia"), QStringLiteral("Fecha;Numero;Hora"),
                                          QStringLiteral("FecNum"));
}

void TFQrEliminados::TraspasaDatos()
{
    using namespace eliminados_detail;
    QDate desde, hasta;
    // A bad range leaves the work table empty, and the report is still bound to it.
    if (!RangoFechasInforme(desde, hasta))
        return;
    NombresStaffInforme staff;
    // Reasons are looked up through their own cursor and kept by code in nombreMotivo.
    CursorPropio motivos(PathDatos, QStringLiteral("TipoElimPro"), QStringLiteral("Codigo"));
    QHash<QString, QString> nombreMotivo;
    CursorPropio log(PathDatos, QStringLiteral("Eliminados"),
                     QStringLiteral("Fecha;Salon;Numero;NCierre;Codigo;Secuencia"));
    TTable& e = log.tabla;
    TTable& t = tmp_->tabla;
    const auto E = [&e](const char* campo) { return e.FieldByName(QLatin1String(campo)).AsString(); };
    qint64 fila = 0;
    // One transaction covers the whole copy, so the rows are confirmed together and not one by
    // one.
    TransaccionDatos tx(PathTemporal);
    // The log is walked in an order that leads with Fecha. That lets the walk start near the first
    // wanted date and stop at the first later one; with another leading field the break would lose
    // rows.
    for (e.FindNearest({desde}); !e.Eof(); e.Next()) {
        const QDate fecha = e.FieldByName(QStringLiteral("Fecha")).AsDate();
        if (fecha > hasta)
            break;
        // Keeps out a row before the range wherever the search lands. An invalid date also
        // compares as earlier, so an undated row is skipped.
        if (fecha < desde)
            continue;
        bool esStaff = false;
        // The administrator's code is tried first, then the cashier's. If neither belongs to the
        // staff the column stays blank.
        QString admin = staff.Nombre(E("Administrador"), &esStaff);
        if (!esStaff)
            admin = staff.Nombre(E("Cajero"));
        const QString codElim = E("CodElim");
        // An unknown reason is stored as an empty name, so it is not searched for again.
        if (!nombreMotivo.contains(codElim))
            nombreMotivo.insert(codElim, motivos.tabla.FindKey({codElim})
                                             ? motivos.tabla.FieldByName(QStringLiteral("Nombre")).AsString()
                                             : QString());
        t.Insert();
        // Counts from 1 within this report and has no relation to the log's own Secuencia.
        t.FieldByName(QStringLiteral("Secuencia")) = ++fila;
        t.FieldByName(QStringLiteral("Fecha")).SetAsDate(fecha);
        // The column holds five characters: "14:05:33" becomes "14:05".
        t.FieldByName(QStringLiteral("Hora")) = E("Hora").left(5);
        t.FieldByName(QStringLiteral("Salon")) = E("Salon");
        // Kept as a number so that table 2 sorts before table 10.
        t.FieldByName(QStringLiteral("Numero")) = EnteroTexto(ExtraeDigitos(E("Numero")));
        t.FieldByName(QStringLiteral("NomAdmin")) = admin;
        t.FieldByName(QStringLiteral("NomGarzon")) = staff.Nombre(E("Garzon"));
        t.FieldByName(QStringLiteral("Descrip")) = E("Descrip");
        t.FieldByName(QStringLiteral("Motivo")) = nombreMotivo.value(codElim);
        // Quantity and amount are stored already whole, so the totals add exactly the figures that
        // the rows show.
        t.FieldByName(QStringLiteral("Cantidad")) = PesosDeTexto(E("Cantidad"));
        t.FieldByName(QStringLiteral("Precio")) = PesosDeTexto(E("Total"));
        t.Post();
    }
    tx.Confirma();
    // The rows were written in counter order; from here on the report reads them by date, table
    // and hour. The fields must match those of the FecNum index.
    t.SetIndexFieldNames(QStringLiteral("Fecha;Numero;Hora"));
}

void TFQrEliminados::QrEliminadosBeforePrint()
{
    // Called by the constructor and by the print hook, so it must stay harmless when repeated: it
    // only sets texts and binds the table again.
    eliminados_detail::FijaEncabezadoEliminados(QrEliminados);
    QrEliminados.Datos(tmp_->tabla);
}

// ---- cancelled orders ----------------------------------------------------

TFQrComandaElim::TFQrComandaElim()
{
    using namespace eliminados_detail;
    Reporte& r = QrComandaElim;
    ArmaEncabezadoEliminados(r, QStringLiteral("Informe de Comandas Eliminadas"));
    ArmaColumnas(r, {{"Tipo", "TipoVta", 0, 20, false},
                     {"Numero", "Numero", 21, 18, true},
                     {"Fecha", "Fecha", 44, 20, false},
                     {"Administrador", "Admin", 66, 50, false},
                     {"Cajero", "Cajero", 118, 50, false},
                     {"Monto", "Total", 170, 26, true}});
    const double ancho = r.AnchoUtil();
    r.PieResumen.Alto(9);
    r.PieResumen.Linea(0, 1, ancho, 1);
    r.PieResumen.Etiqueta(QStringLiteral("Total:"), 118, 2.5, 50, 5).Negrita().Puntos(8);
    r.PieResumen.Suma(QStringLiteral("Total"), 170, 2.5, 26, 5).Derecha().Numero(0).Negrita().Puntos(8);
    // Same arrangement as the deleted lines report: the hook refreshes header and data at each
    // print.
    r.antesDeImprimir = [this](Contexto&) { QrComandaElimBeforePrint(); };
    CreaTemporal();
    TraspasaDatos();
    QrComandaElimBeforePrint();
}

TFQrComandaElim::~TFQrComandaElim() = default;

// TipoVta is stored as its printed word, so the groups come out alphabetically: Delivery, Llevar,
// Salon. The key already gives the printing order, so no index is switched after the copy.
void TFQrComandaElim::CreaTemporal()
{
    // The sequence is a counter of its own and unique; the type and number
    // lead the key only so the rows print in that order.
    tmp_ = std::make_unique<TablaTrabajo>(QStringLiteral("Secuencia :N:0:0:"
                                                         "Salon     :C:6:0:"
                                                         "Numero    :N:0:0:"
                                                         "TipoVta   :C:8:0:"
                                                         "Fecha     :D:0:0:"
                                                         "Admin     :C:50:0:"
                                                         "Cajero    :C:50:0:"
                                                         "Total     :N:0:0:"),
                                          QStringLiteral("TipoVta;Numero;Secuencia"));
}

void TFQrComandaElim::TraspasaDatos()
{
    using namespace eliminados_detail;
    QDate desde, hasta;
    if (!RangoFechasInforme(desde, hasta))
        return;
    NombresStaffInforme staff;
    CursorPropio log(PathDatos, QStringLiteral("ComandaElim"), QStringLiteral("Fecha"));
    TTable& c = log.tabla;
    TTable& t = tmp_->tabla;
    const auto C = [&c](const char* campo) { return c.FieldByName(QLatin1String(campo)).AsString(); };
    TransaccionDatos tx(PathTemporal);
    // The log is ordered by Fecha, which the early break relies on.
    for (c.FindNearest({desde}); !c.Eof(); c.Next()) {
        const QDate fecha = c.FieldByName(QStringLiteral("Fecha")).AsDate();
        if (fecha > hasta)
            break;
        if (fecha < desde)
            continue;
        const QString tipo = C("TipoVenta");
        // The cancelling screen records the administrator's name, older rows
        // a staff code: a code is shown by its name, a name as it is.
        const QString administrador = C("Administrador");
        bool esStaff = false;
        QString admin = staff.Nombre(administrador, &esStaff);
        // Here the recorded text itself is the fallback, not the cashier, who has a column of his
        // own.
        if (!esStaff)
            admin = administrador;
        t.Insert();
        // Taken from the log and not counted here; it keeps apart two orders with the same type
        // and number.
        t.FieldByName(QStringLiteral("Secuencia")) = c.FieldByName(QStringLiteral("Secuencia")).AsLargeInt();
        t.FieldByName(QStringLiteral("Salon")) = C("Salon");
        t.FieldByName(QStringLiteral("Numero")) = EnteroTexto(ExtraeDigitos(C("Numero")));
        // Only "3" and "1" are tested: every other value, a blank one included, prints as
        // Delivery.
        t.FieldByName(QStringLiteral("TipoVta")) = tipo == QLatin1String("3")   ? QStringLiteral("Salon")
                                                   : tipo == QLatin1String("1") ? QStringLiteral("Llevar")
                                                                                : QStringLiteral("Delivery");
        t.FieldByName(QStringLiteral("Fecha")).SetAsDate(fecha);
        t.FieldByName(QStringLiteral("Admin")) = admin;
        t.FieldByName(QStringLiteral("Cajero")) = staff.Nombre(C("Cajero"));
        t.FieldByName(QStringLiteral("Total")) = PesosDeTexto(C("Total"));
        t.Post();
    }
    tx.Confirma();
}

void TFQrComandaElim::QrComandaElimBeforePrint()
{
    // The header is filled from the globals first, then the report is pointed at the work table,
    // which may be empty.
    eliminados_detail::FijaEncabezadoEliminados(QrComandaElim);
    QrComandaElim.Datos(tmp_->tabla);
}
