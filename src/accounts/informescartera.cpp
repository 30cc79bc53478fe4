/*
 * Builds two portfolio reports from the Doctos rows of a date range. Each constructor does the
 * whole job: it reads the global parameters, gathers the rows through RecorreDoctosRango, lays out
 * the bands and attaches the data. The parameters must therefore be set before the object is
 * created; preview and PDF only use the finished report. The paid-documents report passes through
 * a temporary work table, whose index brings the payments of one invoice together, while the
 * portfolio report keeps its rows in memory in the order they were read.
 */
#include "accounts/informescartera.h"

#include "core/globales.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/database.h"
#include "platform/table.h"
#include "reports/tablatrabajo.h"

namespace {

// CodAlter is the grouping key, and its 45 characters match the cut made in TraspasaDatos. The
// fields from Encontrada onwards are filled only when the invoice is found.
const char* const kDefinicionDoctosPagados =
    "Secuencia  :N:00:0:CodAlter   :C:45:0:CodAux     :C:10:0:TipoDoc    :C:04:0:Numero     :C:10:0:"
    "Codigo     :C:15:0:Fecha      :D:00:0:Nombre     :C:60:0:TDoctoCta  :C:03:0:FechaCta   :D:00:0:"
    "NDoctoCta  :C:10:0:BancoCta   :C:40:0:MontoCta   :N:00:0:Encontrada :C:01:0:FechaDoc   :D:00:0:"
    "NombreDoc  :C:60:0:Neto       :N:00:0:Iva        :N:00:0:Total      :N:00:0:";

// Decimals are dropped, not rounded, before formatting: 1234.9 is shown as 1234 with its
// separator.
QString MilesCartera(const QVariant& v) { return FormateaMiles(QString::number(qint64(NumeroDeValor(v)))); }

QString NombreParte(const QString& tabla, const QString& rut, const QString& aux)
{
    CursorPropio p(PathDatos, tabla, QStringLiteral("Codigo;CodAux"));
    // The search by RUT alone is tried only when aux is empty. A CodAux that is not on file gives
    // an empty name rather than the name of another entry with the same RUT.
    if (p.tabla.FindKey({rut, aux}) || (aux.isEmpty() && p.tabla.FindKey({rut})))
        return p.tabla.FieldByName(QStringLiteral("Nombre")).AsString();
    return {};
}

void EncabezadoCartera(Reporte& r, const QString& titulo, const QString& subtitulo, const QString& rango)
{
    const double ancho = r.AnchoUtil();
    Banda& cab = r.EncabezadoPagina;
    // The text placed here ends at 26.5, above the rule at 27 and the column titles at 28.5 that
    // both reports add; they raise the height to 34 for them.
    cab.Alto(30);
    cab.Etiqueta(NombreEmpresa, 0, 0, 120, 5).Negrita().Puntos(10);
    cab.Sistema(DatoSistema::Pagina, ancho - 45, 0, 45, 4, QStringLiteral("Pagina: ")).Derecha();
    cab.Sistema(DatoSistema::Fecha, ancho - 45, 4.5, 45, 4, QStringLiteral("Fecha: ")).Derecha();
    cab.Sistema(DatoSistema::Hora, ancho - 45, 9, 45, 4, QStringLiteral("Hora: ")).Derecha();
    cab.Etiqueta(titulo, 0, 12, ancho, 6).Centrado().Negrita().Subrayado().Puntos(12);
    if (!subtitulo.isEmpty())
        cab.Etiqueta(subtitulo, 0, 18, ancho, 4.5).Centrado();
    cab.Etiqueta(rango, 0, 22, ancho, 4.5).Centrado();
}

}  // namespace

void RecorreDoctosRango(const QDate& desde, const QDate& hasta, const std::function<void(TTable&)>& f)
{
    CursorPropio d(PathDatos, QStringLiteral("Doctos"), QStringLiteral("FecEmi;Rut;CodAux;TipoDoc"));
    // Starts at the first row on or after desde, so earlier rows are not read.
    d.tabla.FindNearest({desde});
    for (; !d.tabla.Eof(); d.tabla.Next()) {
        const QDate emision = d.tabla.FieldByName(QStringLiteral("FecEmi")).AsDate();
        if (!emision.isValid() || emision < desde)
            continue;
        // The index runs in date order, so no later row can fall within the range.
        if (emision > hasta)
            break;
        // The callback receives the walking cursor itself, so it must read the row without moving
        // it.
        f(d.tabla);
    }
}

// ---------------------------------------------------------------------------

TFDoctosPagados::TFDoctosPagados()
    : trabajo_(std::make_unique<TablaTrabajo>(QString::fromLatin1(kDefinicionDoctosPagados),
                                              QStringLiteral("CodAlter;Secuencia")))
{
    // The work table is filled before the layout is built, and the report is given it at the end.
    TraspasaDatos();
    TituloInforme = QStringLiteral("Informe de documentos pagados");
    Reporte& r = QrDoctosPagados;
    r.titulo = TituloInforme;
    const double ancho = r.AnchoUtil();
    EncabezadoCartera(r, TituloInforme, QStringLiteral("(Acumuladas)"),
                      QStringLiteral("Desde: ") + Parametro1 + QStringLiteral(" Hasta: ") + Parametro2);
    Banda& cab = r.EncabezadoPagina;
    cab.Linea(0, 27, ancho, 27);
    struct Col {
        const char* titulo;
        const char* campo;
        double x, ancho;
        bool monto;
    };
    // Title and value share position and width, so each heading stands over its column; the last
    // flag marks amounts, which are right-aligned.
    const Col cols[] = {{"Doc.", "TDoctoCta", 0, 15, false},      {"Fecha Vct.", "FechaCta", 16, 25, false},
                        {"Numero", "NDoctoCta", 42, 25, false},   {"Banco", "BancoCta", 68, 60, false},
                        {"Monto", "MontoCta", ancho - 30, 30, true}};
    cab.Alto(34);
    r.Detalle.Alto(5);
    for (const Col& c : cols) {
        Elemento& t = cab.Etiqueta(QString::fromLatin1(c.titulo), c.x, 28.5, c.ancho, 5).Negrita();
        Elemento& e = r.Detalle.Campo(QString::fromLatin1(c.campo), c.x, 0.5, c.ancho, 4.5);
        if (c.monto) {
            t.Derecha();
            e.Numero().Derecha();
        } else if (QByteArray(c.campo) == "FechaCta") {
            e.Fecha();
        }
    }
    // A group ends when CodAlter changes, which works because the work table is ordered by
    // CodAlter and then Secuencia.
    Grupo& g = r.AgregaGrupo(QStringLiteral("CodAlter"));
    Banda& pie = g.pie;
    pie.Alto(22);
    pie.Linea(ancho - 30, 0.5, ancho, 0.5);
    pie.Etiqueta(QStringLiteral("Total Documentos -->"), ancho - 80, 1, 48, 5).Negrita().Derecha();
    // Adds up the payments of one invoice: two documents of 50000 show 100000, to be compared with
    // the invoice's total printed below.
    pie.Suma(QStringLiteral("MontoCta"), ancho - 30, 1, 30, 5).Numero().Negrita().Derecha();
    pie.Etiqueta(QStringLiteral("Documento cancelado:"), 0, 7, 50, 5).Negrita();
    const Col pagado[] = {{"Doc.", "TipoDoc", 0, 12, false},         {"Fecha", "FechaDoc", 13, 22, false},
                          {"Numero", "Numero", 36, 22, false},      {"Nombre", "NombreDoc", 59, 62, false},
                          {"Neto", "Neto", ancho - 75, 25, true},   {"I.V.A.", "Iva", ancho - 50, 20, true},
                          {"Total", "Total", ancho - 30, 30, true}};
    for (const Col& c : pagado) {
        Elemento& t = pie.Etiqueta(QString::fromLatin1(c.titulo), c.x, 12, c.ancho, 4.5).Subrayado();
        const QString campo = QString::fromLatin1(c.campo);
        const bool monto = c.monto, fecha = campo == u"FechaDoc";
        // The values are captured by copy because the expression runs when the report is produced,
        // after the constructor's locals are gone.
        pie.Expresion(
               [campo, monto, fecha](Contexto& ctx) {
                   // The invoice paid, when it is on file.
                   if (ctx.Texto(QStringLiteral("Encontrada")) != u"1")
                       return QString();
                   if (monto)
                       return MilesCartera(ctx.Valor(campo));
                   return fecha ? TextoDeValor(ctx.Valor(campo)) : ctx.Texto(campo);
               },
               c.x, 16.5, c.ancho, 4.5)
            .Alinea(monto ? Alineacion::Derecha : Alineacion::Izquierda);
        if (monto)
            t.Derecha();
    }
    // The report reads the work table directly, so trabajo_ must stay alive while the report is in
    // use.
    r.Datos(trabajo_->tabla);
}

// Defined here, where TablaTrabajo is a complete type, as unique_ptr needs in order to delete it.
TFDoctosPagados::~TFDoctosPagados() = default;

void TFDoctosPagados::TraspasaDatos()
{
    // Emptied before the dates are checked, so an unreadable range gives an empty report and a
    // count of 0.
    trabajo_->Vacia();
    filas_ = 0;
    const QDate desde = FechaDeTexto(Parametro1), hasta = FechaDeTexto(Parametro2);
    if (!desde.isValid() || !hasta.isValid())
        return;
    const bool clientes = Parametro10 == u"CLI";
    const QString tablaParte = clientes ? QStringLiteral("Clientes") : QStringLiteral("Proveedor");
    // The index fields follow the order of the values searched for below: type, RUT, CodAux and
    // number.
    CursorPropio fac(PathDatos, QStringLiteral("Facturas"), QStringLiteral("TipoDoc;Rut;CodAux;Numero"));
    TTable& t = trabajo_->tabla;
    // Opened on the temporary folder because only the work table is written; Doctos and Facturas
    // are just read.
    TransaccionDatos tr(PathTemporal);
    RecorreDoctosRango(desde, hasta, [&](TTable& d) {
        const auto D = [&](const char* c) { return d.FieldByName(QLatin1String(c)); };
        // Leaves out rows in state "A" and those of the other kind of party.
        if (D("Estado").AsString() == u"A" || D("ClienProv").AsString() != Parametro10)
            return;
        const QString rut = D("Rut").AsString(), aux = D("CodAux").AsString();
        const QString docPago = D("DocPago").AsString(), nDocPago = D("NDocPago").AsString();
        // DocPago and NDocPago identify the invoice that was paid, whereas TipoDoc and DocIni
        // further down identify the document that paid it.
        const bool hallada = fac.tabla.FindKey({docPago, rut, aux, nDocPago});
        const QString nombre = NombreParte(tablaParte, rut, aux);
        EscribeFila(t, true, [&] {
            const auto T = [&](const char* c) { return t.FieldByName(QLatin1String(c)); };
            // Serves both as the row count and as the order within a group, which therefore
            // follows the emission date.
            T("Secuencia") = ++filas_;
            // Every payment of one invoice gets the same text: RUT "1-9", no CodAux, type "FAC"
            // and number "123" give "1-9FAC123".
            T("CodAlter") = (rut + aux + docPago + nDocPago).left(45);
            T("CodAux") = aux;
            T("TipoDoc") = docPago;
            T("Numero") = nDocPago;
            T("Codigo") = rut;
            T("Fecha") = D("FecEmi");
            T("Nombre") = nombre;
            T("TDoctoCta") = D("TipoDoc").AsString();
            T("FechaCta") = D("FecVct");
            T("NDoctoCta") = D("DocIni").AsString();
            T("BancoCta") = D("Banco").AsString();
            T("MontoCta") = qint64(D("Monto").AsFloat());
            // A payment whose invoice is not on file is still written and added to the group's
            // total; only the invoice values in the footer stay blank.
            if (hallada) {
                const auto Fa = [&](const char* c) { return fac.tabla.FieldByName(QLatin1String(c)); };
                T("Encontrada") = QStringLiteral("1");
                T("FechaDoc") = Fa("FechaEmi");
                T("NombreDoc") = nombre;
                T("Neto") = qint64(Fa("Neto").AsFloat());
                T("Iva") = qint64(Fa("Iva").AsFloat());
                T("Total") = qint64(Fa("Total").AsFloat());
            }
        });
    });
    tr.Confirma();
    // Back to the first row after the writing, ready for the report to read.
    t.First();
}

void TFDoctosPagados::MuestraVistaPrevia(QWidget* padre) { QrDoctosPagados.Previsualiza(padre); }
int TFDoctosPagados::GuardaPdf(const QString& ruta) { return QrDoctosPagados.GuardaPdf(ruta); }

// ---------------------------------------------------------------------------

TFQrDoctosCartera::TFQrDoctosCartera()
{
    QVector<QVariantMap> filas;
    const QDate desde = FechaDeTexto(Parametro1), hasta = FechaDeTexto(Parametro2);
    // A blank type means no filter, so documents of every type are listed.
    const QString tipo = Parametro11.trimmed();
    // With an unreadable date no rows are gathered, but the layout below is still built and the
    // report comes out empty.
    if (desde.isValid() && hasta.isValid()) {
        // Both lookup tables are opened once for the whole walk and searched again for each row;
        // an unknown code gives an empty text.
        CursorPropio estados(PathDatos, QStringLiteral("Estados"), QStringLiteral("Codigo"));
        CursorPropio ubicacion(PathDatos, QStringLiteral("Ubicacion"), QStringLiteral("Codigo"));
        const auto nombre = [](TTable& t, const QString& codigo) {
            return t.FindKey({codigo}) ? t.FieldByName(QStringLiteral("Nombre")).AsString() : QString();
        };
        RecorreDoctosRango(desde, hasta, [&](TTable& d) {
            const auto D = [&](const char* c) { return d.FieldByName(QLatin1String(c)); };
            if (!tipo.isEmpty() && D("TipoDoc").AsString() != tipo)
                return;
            QVariantMap f;
            f[QStringLiteral("RutCli")] = D("Rut").AsString();
            f[QStringLiteral("TipoDoc")] = D("TipoDoc").AsString();
            f[QStringLiteral("Numero")] = D("DocIni").AsString();
            // Dates and amounts keep their own types instead of becoming text, for the date,
            // number and sum elements of the layout.
            f[QStringLiteral("FecEmi")] = D("FecEmi").AsDate();
            f[QStringLiteral("Banco")] = D("Banco").AsString();
            f[QStringLiteral("Cliente")] = NombreParte(QStringLiteral("Clientes"), D("Rut").AsString(), D("CodAux").AsString());
            f[QStringLiteral("Monto")] = D("Monto").AsFloat();
            f[QStringLiteral("Interes")] = D("Interes").AsFloat();
            f[QStringLiteral("Estado")] = nombre(estados.tabla, D("Estado").AsString());
            f[QStringLiteral("Ubicacion")] = nombre(ubicacion.tabla, D("Ubifis").AsString());
            filas << f;
        });
    }
    filas_ = int(filas.size());
    Reporte& r = QrDoctosCartera;
    r.titulo = QStringLiteral("Documentos en Cartera");
    // Set before the width is asked for, so that the header and the columns are placed with the
    // landscape setting already in force.
    r.orientacion = Orientacion::Horizontal;
    const double ancho = r.AnchoUtil();
    EncabezadoCartera(r, r.titulo, {}, QStringLiteral("Desde el: ") + Parametro1 + QStringLiteral("   Hasta el: ") + Parametro2);
    Banda& cab = r.EncabezadoPagina;
    cab.Alto(34);
    cab.Linea(0, 27, ancho, 27);
    struct Col {
        const char* titulo;
        const char* campo;
        double ancho;
        int tipo;   // 0 text, 1 amount, 2 date
    };
    // Only widths are given; each column starts where the one before it ends, at 0, 12, 36, 60 and
    // so on. They add up to 262, which a new or wider column would increase.
    const Col cols[] = {{"T/D", "TipoDoc", 12, 0},     {"Numero", "Numero", 24, 0},  {"Fecha Emi", "FecEmi", 24, 2},
                        {"Banco", "Banco", 30, 0},     {"Cliente", "Cliente", 60, 0}, {"Monto", "Monto", 28, 1},
                        {"Interes", "Interes", 24, 1}, {"Estado", "Estado", 30, 0},   {"Ubicacion", "Ubicacion", 30, 0}};
    r.Detalle.Alto(5);
    double x = 0;
    for (const Col& c : cols) {
        Elemento& t = cab.Etiqueta(QString::fromLatin1(c.titulo), x, 28.5, c.ancho, 5).Negrita();
        // One unit narrower than the column, so that neighbouring values do not touch.
        Elemento& e = r.Detalle.Campo(QString::fromLatin1(c.campo), x, 0.5, c.ancho - 1, 4.5);
        if (c.tipo == 1) {
            t.Derecha();
            e.Numero().Derecha();
            // Amount columns also get a total in the closing band, at the same position and width
            // as their values.
            r.PieResumen.Suma(QString::fromLatin1(c.campo), x, 1.5, c.ancho - 1, 5).Numero().Negrita().Derecha();
        } else if (c.tipo == 2) {
            e.Fecha();
        }
        x += c.ancho;
    }
    r.PieResumen.Alto(8);
    r.PieResumen.Linea(0, 0.5, ancho, 0.5);
    // The report takes ownership of this row source, unlike the other report, which reads a table
    // owned by its form object.
    r.Datos(std::make_unique<FuenteFilas>(filas));
}

void TFQrDoctosCartera::MuestraVistaPrevia(QWidget* padre) { QrDoctosCartera.Previsualiza(padre); }
int TFQrDoctosCartera::GuardaPdf(const QString& ruta) { return QrDoctosCartera.GuardaPdf(ruta); }
