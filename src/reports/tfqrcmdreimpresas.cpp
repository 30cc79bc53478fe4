/*
 * Lists the table orders of the log in DataSetInforme through a work table of its own. The
 * constructor lays out the bands, creates the table with CreaTemporal, copies the log's rows of
 * the date range and cashier into it with TraspasaCmd, and binds it to the report.
 * QrCmdReimpresasBeforePrint runs once there and again before each output, so the headings follow
 * the Parametro globals of that moment while the rows stay those read at construction.
 */
#include "reports/tfqrcmdreimpresas.h"

#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/database.h"
#include "reports/bandasinforme.h"
#include "reports/eliminados.h"
#include "reports/tablatrabajo.h"

#include <QDate>
#include <QHash>

namespace tfqrcmdreimpresas_detail {

// The log's amounts are read as text; they are brought to zero decimals and then made integers, so
// the work table holds whole pesos that the summary band can add up.
qint64 PesosCmd(const QString& texto) { return EnteroTexto(FormateaNumero(texto, 0)); }

// Gives an empty name for a blank or unknown code. Each call with a code opens the Vendedor table,
// which is why TraspasaCmd remembers the names it has looked up.
QString NombreStaffCmd(const QString& codigo)
{
    if (codigo.trimmed().isEmpty())
        return {};
    CursorPropio v(PathDatos, QStringLiteral("Vendedor"), QStringLiteral("Codigo"));
    return v.tabla.FindKey({codigo}) ? v.tabla.FieldByName(QStringLiteral("Nombre")).AsString() : QString();
}

}  // namespace tfqrcmdreimpresas_detail

TFQrCmdReimpresas::TFQrCmdReimpresas()
{
    Reporte& r = QrCmdReimpresas;
    r.papel = Papel::Carta;
    r.orientacion = Orientacion::Vertical;
    const double ancho = r.AnchoUtil();
    Banda& c = r.EncabezadoPagina;
    c.Alto(41);
    CabeceraEmpresaQrInforme(c, ancho, 12);
    c.Etiqueta({}, 0, 19.5, 80, 5).Nombre(QStringLiteral("QRLblFecha"));
    c.Etiqueta(QStringLiteral("Cajero:"), 0, 24, 15, 5);
    c.Etiqueta({}, 15, 24, 90, 5).Nombre(QStringLiteral("QRLblCajero"));
    c.Etiqueta(QStringLiteral("(Orden: Ventas/Mesas)"), ancho - 60, 24, 60, 5).Nombre(QStringLiteral("QRLblOrden")).Derecha();
    c.Linea(0, 31.5, ancho, 31.5);
    c.Linea(0, 39.5, ancho, 39.5);
    struct Columna {
        const char* titulo;
        const char* campo;
        double x, ancho;
        bool monto;
    };
    // One entry sets both the title and the detail field, so the two stay aligned. The summary
    // band repeats the positions by hand: Consumo at 132, DesctoPeso at 153 and Total at 174, and
    // moving one of these columns means moving its sum too.
    const Columna columnas[] = {{"Fecha", "Fecha", 0, 18, false},         {"Salon", "Salon", 19, 10, false},
                                {"Numero", "Comanda", 30, 20, false},     {"Garzon", "Nombre", 51, 42, false},
                                {"Hora Cierre", "Hora", 94, 18, false},   {"Folio", "FolCierre", 113, 18, false},
                                {"Consumo", "Consumo", 132, 20, true},    {"Descto.", "DesctoPeso", 153, 20, true},
                                {"Total Venta", "Total", 174, 22, true}};
    r.Detalle.Alto(5);
    for (const Columna& k : columnas) {
        Elemento& t = c.Etiqueta(QString::fromLatin1(k.titulo), k.x, 33.5, k.ancho, 5).Negrita().Puntos(8);
        Elemento& e = r.Detalle.Campo(QString::fromLatin1(k.campo), k.x, 0.5, k.ancho, 4.5).Puntos(8);
        if (k.monto) {
            t.Derecha();
            e.Derecha().Numero(0);
        }
    }
    Banda& s = r.PieResumen;
    s.Alto(9);
    s.Linea(0, 1, ancho, 1);
    s.Etiqueta(QStringLiteral("Mesas:"), 94, 2.5, 18, 5).Negrita().Puntos(8);
    s.Cuenta(113, 2.5, 18, 5).Negrita().Puntos(8);
    s.Suma(QStringLiteral("Consumo"), 132, 2.5, 20, 5).Derecha().Numero(0).Negrita().Puntos(8);
    s.Suma(QStringLiteral("DesctoPeso"), 153, 2.5, 20, 5).Derecha().Numero(0).Negrita().Puntos(8);
    s.Suma(QStringLiteral("Total"), 174, 2.5, 22, 5).Derecha().Numero(0).Negrita().Puntos(8);
    r.antesDeImprimir = [this](Contexto&) { QrCmdReimpresasBeforePrint(); };
    // The order matters: TraspasaCmd writes into the table that CreaTemporal makes, and the
    // before-print method binds that same table to the report.
    CreaTemporal();
    TraspasaCmd();
    QrCmdReimpresasBeforePrint();
}

// Defined here because the header only declares TablaTrabajo, and unique_ptr needs the complete
// type to delete it.
TFQrCmdReimpresas::~TFQrCmdReimpresas() = default;

// Secuencia closes the key because the same table can appear several times in the log; without it,
// two orders with equal Salon and Comanda would share one key.
void TFQrCmdReimpresas::CreaTemporal()
{
    // Widths as the log's and the table names', so nothing is cut.
    tmp_ = std::make_unique<TablaTrabajo>(QStringLiteral("Tipo      :C:1:0:"
                                                         "Salon     :C:6:0:"
                                                         "Comanda   :C:40:0:"
                                                         "Secuencia :N:0:0:"
                                                         "CmdOrigin :C:6:0:"
                                                         "Fecha     :C:10:0:"
                                                         "Hora      :C:10:0:"
                                                         "Cajero    :C:6:0:"
                                                         "FolCierre :C:10:0:"
                                                         "Boleta    :C:10:0:"
                                                         "Garzon    :C:6:0:"
                                                         "Codigo    :C:10:0:"
                                                         "Nombre    :C:50:0:"
                                                         "Consumo   :N:0:0:"
                                                         "Descto    :N:0:0:"
                                                         "DesctoPeso:N:0:0:"
                                                         "Total     :N:0:0:"),
                                          QStringLiteral("Tipo;Salon;Comanda;Secuencia"),
                                          QStringLiteral("Tipo;Salon;Comanda;Hora:Tipo;Hora"),
                                          QStringLiteral("TipoBol:TipoHora"));
}

void TFQrCmdReimpresas::TraspasaCmd()
{
    using namespace tfqrcmdreimpresas_detail;
    QDate desde, hasta;
    // With no log or no usable range the work table stays empty, and the report comes out without
    // lines.
    if (!DataSetInforme || !RangoFechasInforme(desde, hasta))
        return;
    // The log handed over is read on a cursor of its own: the shared one stays
    // where its screens left it.
    CursorPropio log(PathDatos, DataSetInforme->TableName, QStringLiteral("Fecha"));
    CursorPropio mesas(PathDatos, QStringLiteral("Mesas"), QStringLiteral("Salon;Codigo"));
    QHash<QString, QString> garzones;
    TTable& l = log.tabla;
    TTable& t = tmp_->tabla;
    const auto L = [&l](const char* campo) { return l.FieldByName(QLatin1String(campo)).AsString(); };
    qint64 fila = 0;
    TransaccionDatos tx(PathTemporal);
    // The index is in date order, so the scan starts at the first row on or after desde and stops
    // at the first one past hasta. For 3 to 5 March, a row of 6 March ends it without reading the
    // rest of the log.
    for (l.FindNearest({desde}); !l.Eof(); l.Next()) {
        const QDate fecha = l.FieldByName(QStringLiteral("Fecha")).AsDate();
        if (fecha > hasta)
            break;
        // An invalid QDate compares below any valid one, so a row without a readable date is
        // skipped here instead of ending the loop. The cashier must match exactly, and an empty
        // Parametro12 lets everyone through.
        if (fecha < desde || (!Parametro12.isEmpty() && L("Cajero") != Parametro12))
            continue;
        const QString garzon = L("Garzon");
        // An unknown waiter is remembered too, with an empty name, so each code is looked up once.
        if (!garzones.contains(garzon))
            garzones.insert(garzon, NombreStaffCmd(garzon));
        QString etiqueta;
        // The printed table is its Codigo, or its Nombre when VistaNumeroMesa is "1" and the name
        // is not empty. If the table is not found the label stays blank, but the order is still
        // listed and counted; its number is kept in CmdOrigin.
        if (mesas.tabla.FindKey({L("Salon"), L("Numero")})) {
            etiqueta = mesas.tabla.FieldByName(QStringLiteral("Codigo")).AsString();
            const QString nombre = mesas.tabla.FieldByName(QStringLiteral("Nombre")).AsString();
            if (VistaNumeroMesa == QLatin1String("1") && !nombre.isEmpty())
                etiqueta = nombre;
        }
        t.Insert();
        t.FieldByName(QStringLiteral("Tipo")) = QStringLiteral("3");
        t.FieldByName(QStringLiteral("Salon")) = L("Salon");
        t.FieldByName(QStringLiteral("Comanda")) = etiqueta;
        // Counts the copied rows from 1, so orders of one table keep the log's sequence: its rows
        // 4 and 9 print in that order.
        t.FieldByName(QStringLiteral("Secuencia")) = ++fila;
        // Stored as text ready to print. It takes no part in the key, so the lines are not sorted
        // by date.
        t.FieldByName(QStringLiteral("Fecha")) = EscribeFechaCorta(fecha);
        t.FieldByName(QStringLiteral("CmdOrigin")) = L("Numero");
        t.FieldByName(QStringLiteral("FolCierre")) = L("FolioCierre");
        t.FieldByName(QStringLiteral("Boleta")) = L("Boleta");
        t.FieldByName(QStringLiteral("Garzon")) = garzon;
        t.FieldByName(QStringLiteral("Hora")) = L("HoraCie");
        t.FieldByName(QStringLiteral("Cajero")) = L("Cajero");
        t.FieldByName(QStringLiteral("Nombre")) = garzones.value(garzon);
        t.FieldByName(QStringLiteral("Descto")) = PesosCmd(L("Descto"));
        t.FieldByName(QStringLiteral("Consumo")) = PesosCmd(L("TotNeto"));
        t.FieldByName(QStringLiteral("DesctoPeso")) = PesosCmd(L("DesctoPesos"));
        t.FieldByName(QStringLiteral("Total")) = PesosCmd(L("Total"));
        t.Post();
    }
    tx.Confirma();
}

void TFQrCmdReimpresas::QrCmdReimpresasBeforePrint()
{
    Reporte& r = QrCmdReimpresas;
    TituloInforme = Parametro29;
    r.titulo = Parametro29;
    Banda& c = r.EncabezadoPagina;
    c.Busca(QStringLiteral("QRLblEmpresa")).texto = NombreEmpresa;
    c.Busca(QStringLiteral("QRLblTitulo")).texto = Parametro29;
    c.Busca(QStringLiteral("QRLblFecha")).texto = QStringLiteral("Fecha apertura: ") + Parametro1;
    c.Busca(QStringLiteral("QRLblCajero")).texto = Parametro12.isEmpty()
                                                       ? QStringLiteral("Todos los Cajeros")
                                                       : tfqrcmdreimpresas_detail::NombreStaffCmd(Parametro12);
    // Sorts the lines by room and then by table label before the report is bound to them; Tipo is
    // the same in each row and does not affect the order.
    tmp_->tabla.SetIndexFieldNames(QStringLiteral("Tipo;Salon;Comanda;Secuencia"));
    r.Datos(tmp_->tabla);
}
