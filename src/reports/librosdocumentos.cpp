/*
 * Prints the daily book of receipts, invoices and guides in two forms: a detailed one with a line
 * per document and subtotals by type, and an accumulated one with counts, first and last numbers
 * and totals. RecorreLibro reads the period and hands over the documents grouped by type, and each
 * form's TraspasaDatos copies them into its own work table. The detailed form prints that table;
 * the accumulated one adds it up in ProcesaDatos and writes the results into labels just before
 * printing. Dates come from Parametro1 and Parametro2, the register from Parametro4 and the kind
 * of book from Parametro10. They are read when the form is created and again for the headings, so
 * they must not change in between.
 */
#include "reports/librosdocumentos.h"

#include "core/globales.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/database.h"
#include "platform/rango.h"
#include "reports/informesgastos.h"
#include "reports/tablatrabajo.h"

#include <QDate>
#include <QHash>
#include <optional>
#include <vector>

namespace librosdocumentos_detail {

// The position in this list is the type's index everywhere: in the buckets of RecorreLibro, in
// tipos_ and in the sections of the accumulated book. A change of order or number has to be made
// in all of them.
const char* const kTiposLibro[] = {"BOL", "FAC", "GUI"};

bool TodasLasCajasLibro(const QString& caja) { return caja.trimmed().isEmpty() || caja == QLatin1String("Todas"); }

// "001" and "1" name one register; other codes compare as typed.
bool MismaCajaLibro(const QString& a, const QString& b)
{
    // The numeric comparison applies when both codes are digits only: "001" matches "1", but "01A"
    // does not match "1A".
    const QString x = a.trimmed(), y = b.trimmed();
    if (x == y)
        return true;
    const auto digitos = [](const QString& s) { return !s.isEmpty() && ExtraeDigitos(s) == s; };
    return digitos(x) && digitos(y) && x.toLongLong() == y.toLongLong();
}

// Turns an unreadable date into an empty optional, which RecorreLibro takes as a reason to read
// nothing.
std::optional<QDate> FechaLibro(const QString& texto)
{
    const QDate d = FechaDeTexto(texto);
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

// One document of a book as read.
struct DocumentoCajaLibro {
    // RecorreLibro fills this by position, so a field added or moved here must be added or moved
    // there as well.
    QString tipo, numero, estado, rut, cantidad;
    QDate fecha;
    qint64 neto = 0, iva = 0, total = 0;
};

// The documents of the range of the three types, each type in date and
// number order, of the party kind and of the register chosen. The period is
// read once through the date index (its first field bounds the read) and the
// types are put in their order afterwards.
template <class F>
void RecorreLibro(const QString& parte, F&& f)
{
    // If either date is missing or invalid, f is not called and the book comes out empty, without
    // an error.
    const auto desde = FechaLibro(Parametro1), hasta = FechaLibro(Parametro2);
    if (!desde || !hasta)
        return;
    const QString caja = Parametro4;
    const bool todas = TodasLasCajasLibro(caja);
    // One bucket per type. The read comes back by date with the types mixed, so documents wait
    // here until the range is finished; the callback is not called while the read is still going
    // on.
    std::vector<DocumentoCajaLibro> porTipo[3];
    LecturaRango r(PathDatos, QStringLiteral("Facturas"), {QStringLiteral("FechaEmi;Numero"), {*desde}, {*hasta}},
                   {{QStringLiteral("ClienProve"), parte}});
    // Reads from whichever row r is on, so it is valid only between one Siguiente and the next.
    // Decimals are dropped.
    const auto monto = [&r](const char* campo) { return qint64(r.FieldByName(QString::fromLatin1(campo)).AsFloat()); };
    while (r.Siguiente()) {
        const QString tipo = r.FieldByName(QStringLiteral("TipoDoc")).AsString().trimmed();
        int i = 0;
        // Ends at 3 when the type is none of the three, and the document is then left out.
        while (i < 3 && tipo != QLatin1String(kTiposLibro[i]))
            ++i;
        if (i == 3)
            continue;
        if (!todas) {
            // A document without a register code is matched by its Cajero field instead, and
            // dropped if that does not match either.
            QString registro = r.FieldByName(QStringLiteral("Caja")).AsString();
            if (registro.trimmed().isEmpty())
                registro = r.FieldByName(QStringLiteral("Cajero")).AsString();
            if (!MismaCajaLibro(registro, caja))
                continue;
        }
        porTipo[i].push_back({tipo, r.FieldByName(QStringLiteral("Numero")).AsString(),
                              r.FieldByName(QStringLiteral("Estado")).AsString(), r.FieldByName(QStringLiteral("Rut")).AsString(),
                              r.FieldByName(QStringLiteral("Cantidad")).AsString(),
                              r.FieldByName(QStringLiteral("FechaEmi")).AsDate(), monto("Neto"), monto("Iva"), monto("Total")});
    }
    // The order within a bucket is the order of the read, by date and number. An invoice of the
    // 1st and a receipt of the 2nd are thus handed over receipt first, since BOL comes before FAC.
    for (const auto& documentos : porTipo)
        for (const DocumentoCajaLibro& d : documentos)
            f(d);
}

// A mode other than "CompDiarias" is titled as sales, the same test that chooses the party in the
// detailed book.
QString TituloLibro()
{
    return Parametro10 == QLatin1String("CompDiarias") ? QStringLiteral("Informe de Compras Diarias")
                                                       : QStringLiteral("Informe de Ventas Diarias");
}

QString LineaCajaLibro()
{
    return QStringLiteral("Caja: ") + (TodasLasCajasLibro(Parametro4) ? QStringLiteral("Todas las Cajas") : Parametro4);
}

QString MilesDocumento(qint64 v) { return FormateaMiles(QString::number(v)); }


}  // namespace librosdocumentos_detail

using namespace librosdocumentos_detail;

// ---- the detailed book ----------------------------------------------------------------------

TFTransBoletas::TFTransBoletas()
{
    // The table is created and filled before the layout, and bound to the report at the end. The
    // form owns the table through temporal_, so the report must not be printed once the form is
    // gone.
    CreaTemporal();
    TraspasaDatos();
    Reporte& r = QRTransBoletas;
    ArmaEncabezadoInforme(r);
    const double ancho = r.AnchoUtil();
    r.Detalle.Alto(4.5);
    struct Col {
        const char* titulo;
        const char* campo;
        double x, w;
        bool monto;
    };
    const Col columnas[] = {{"Doc.", "TipoDoc", 0, 10, false},     {"Fecha", "Fecha", 12, 19, false},
                            {"Numero", "Numero", 33, 20, false},   {"Nombre", "Nombre", 55, 70, false},
                            {"Neto", "Neto", ancho - 72, 24, true}, {"I.V.A.", "Iva", ancho - 48, 22, true},
                            {"Total", "Total", ancho - 24, 24, true}};
    // The group breaks whenever TipoDoc changes from one row to the next. It gives one subtotal
    // per type because the rows were stored with the types already together.
    Grupo& g = r.AgregaGrupo(QStringLiteral("TipoDoc"));
    g.pie.Alto(6);
    g.pie.Etiqueta({}, 30, 0.8, 90, 4.5).Negrita().Puntos(8).Nombre(QStringLiteral("SubCaption"));
    r.PieResumen.Alto(7);
    r.PieResumen.Linea(0, 0.3, ancho, 0.3);
    r.PieResumen.Etiqueta(QStringLiteral("TOTALES FINALES"), 30, 1.5, 90, 4.5).Negrita().Puntos(8);
    // One entry of columnas yields the title, the detail field and, for amounts, the subtotal and
    // the final sum, so the four stay aligned. Text and date columns stop after the first two.
    for (const Col& c : columnas) {
        Elemento& t = r.EncabezadoPagina.Etiqueta(QString::fromLatin1(c.titulo), c.x, FilaTitulosInforme, c.w, 5).Negrita();
        Elemento& d = r.Detalle.Campo(QString::fromLatin1(c.campo), c.x, 0.3, c.w, 4.2).Puntos(8).Nombre(
            QStringLiteral("Det") + QString::fromLatin1(c.campo));
        if (!c.monto)
            continue;
        t.Derecha();
        d.Numero().Derecha();
        g.pie.Suma(QString::fromLatin1(c.campo), c.x, 0.8, c.w, 4.5).Numero().Negrita().Derecha().Puntos(8).Nombre(
            QStringLiteral("Sub") + QString::fromLatin1(c.campo));
        r.PieResumen.Suma(QString::fromLatin1(c.campo), c.x, 1.5, c.w, 4.5).Numero().Negrita().Derecha().Puntos(8).Nombre(
            QStringLiteral("Tot") + QString::fromLatin1(c.campo));
    }
    r.Detalle.Busca(QStringLiteral("DetFecha")).Fecha();
    // The caption is set just before the foot prints, from the type of the group being closed; the
    // element is found by the name SubCaption given above.
    g.pie.AntesDeImprimir([](Banda& b, Contexto& c) {
        const QString t = c.Texto(QStringLiteral("TipoDoc")).trimmed();
        const QString nombre = t == QLatin1String("BOL")   ? QStringLiteral("BOLETAS")
                               : t == QLatin1String("FAC") ? QStringLiteral("FACTURAS")
                               : t == QLatin1String("GUI") ? QStringLiteral("GUIAS")
                                                           : QString();
        b.Busca(QStringLiteral("SubCaption")).texto = QStringLiteral("SubTotal ") + nombre + QStringLiteral(" ========>");
    });
    r.antesDeImprimir = [this](Contexto&) {
        TituloInforme = TituloLibro();
        FijaEncabezadoInforme(QRTransBoletas, TituloInforme, QStringLiteral("(Acumuladas)"),
                              QStringLiteral("Desde: ") + Parametro1 + QStringLiteral(" Hasta: ") + Parametro2, LineaCajaLibro());
    };
    r.Datos(temporal_->tabla);
}

TFTransBoletas::~TFTransBoletas() = default;

// Secuencia comes first in the key and grows with every row written, so reading the table by its
// key gives back the order in which RecorreLibro delivered the documents.
void TFTransBoletas::CreaTemporal()
{
    temporal_ = std::make_unique<TablaTrabajo>(
        QStringLiteral("Secuencia :N:00:0:TipoDoc   :C:04:0:Fecha     :D:00:0:Numero    :C:10:0:Nombre    :C:60:0:"
                       "Codigo    :C:15:0:Descrip   :C:50:0:Cantidad  :N:00:0:Neto      :N:00:0:Iva       :N:00:0:"
                       "Total     :N:00:0:"),
        QStringLiteral("Secuencia;TipoDoc;Fecha"));
}

void TFTransBoletas::TraspasaDatos()
{
    const bool compras = Parametro10 == QLatin1String("CompDiarias");
    // The party of an invoice or guide: the first account of its RUT, each
    // looked up once per run.
    CursorPropio partes(PathDatos, compras ? QStringLiteral("Proveedor") : QStringLiteral("Clientes"),
                        QStringLiteral("Codigo;CodAux"));
    // Unknown RUTs are kept as well, with an empty name, so a missing party is not searched for
    // again on its next document.
    QHash<QString, QString> nombres;
    TTable& d = temporal_->tabla;
    qint64 sec = 0;
    TransaccionDatos tr(PathTemporal);
    RecorreLibro(compras ? QStringLiteral("PRO") : QStringLiteral("CLI"), [&](const DocumentoCajaLibro& doc) {
        // Annulled documents have no line here and add nothing; the accumulated book counts them
        // instead.
        if (doc.estado == QLatin1String("A"))
            return;
        // Receipts carry no party, and their net and tax are stored as zero; only their total
        // enters the book.
        const bool conParte = doc.tipo != QLatin1String("BOL");
        QString nombre;
        if (conParte) {
            auto it = nombres.constFind(doc.rut);
            if (it == nombres.constEnd())
                it = nombres.insert(doc.rut, partes.tabla.FindKey({doc.rut})
                                                 ? partes.tabla.FieldByName(QStringLiteral("Nombre")).AsString()
                                                 : QString());
            nombre = *it;
        }
        // A guide lowers the book: its goods left without a sale yet.
        const qint64 signo = doc.tipo == QLatin1String("GUI") ? -1 : 1;
        EscribeFila(d, true, [&] {
            d.FieldByName(QStringLiteral("Secuencia")) = ++sec;
            d.FieldByName(QStringLiteral("TipoDoc")) = doc.tipo;
            d.FieldByName(QStringLiteral("Fecha")) = doc.fecha;
            d.FieldByName(QStringLiteral("Numero")) = doc.numero;
            d.FieldByName(QStringLiteral("Nombre")) = nombre;
            d.FieldByName(QStringLiteral("Cantidad")) = EnteroTexto(doc.cantidad);
            d.FieldByName(QStringLiteral("Neto")) = conParte ? signo * doc.neto : qint64(0);
            d.FieldByName(QStringLiteral("Iva")) = conParte ? signo * doc.iva : qint64(0);
            d.FieldByName(QStringLiteral("Total")) = signo * doc.total;
        });
    });
    tr.Confirma();
    // Writing leaves the table on its last row, so it is returned to the first for the report.
    d.First();
}

// ---- the accumulated book ----------------------------------------------------------------------

TFTransBoletasAcu::TFTransBoletasAcu()
{
    // The order matters: ProcesaDatos adds up what TraspasaDatos stored in the table made by
    // CreaTemporal. The whole report is drawn in the page header as fixed labels, so no rows are
    // bound to it.
    CreaTemporal();
    TraspasaDatos();
    ProcesaDatos();
    Reporte& r = QRTransBoletasAcu;
    ArmaEncabezadoInforme(r);
    Banda& c = r.EncabezadoPagina;
    // The sections follow the order of kTiposLibro, since ImprimeDatos fills section s from
    // tipos_[s].
    const char* const secciones[][3] = {{"Boletas", "Boletas", "Boletas"}, {"Facturas", "Facturas", "Facturas"},
                                        {"Guias", "Guias", "Guias"}};
    double y = FilaTitulosInforme + 8;
    for (int s = 0; s < 3; ++s) {
        const QString nombre = QString::fromLatin1(secciones[s][0]);
        const QString id = QString::number(s);
        c.Etiqueta(nombre, 10, y, 60, 5).Negrita().Puntos(10);
        c.Etiqueta(QStringLiteral("-----------------------------------------------------------"), 10, y + 4, 120, 4);
        const QString filas[] = {QStringLiteral("Cantidad de %1 emitidas:").arg(nombre), QStringLiteral("Desde el Nr.:"),
                                 QStringLiteral("Hasta  el Nr.:"), QStringLiteral("%1 Nulas:").arg(nombre),
                                 QStringLiteral("%1 Vigentes:").arg(nombre),
                                 QStringLiteral("Total Ventas con %1:").arg(nombre)};
        double yf = y + 9;
        // The value labels are created empty and named by section and line, as in Valor0_5 for the
        // total of receipts. ImprimeDatos finds them by these names, so its six values must keep
        // the order of these six texts.
        for (int f = 0; f < 6; ++f) {
            Elemento& e = c.Etiqueta(filas[f], 20, yf, 70, 5);
            Elemento& v = c.Etiqueta({}, 92, yf, 30, 5).Derecha().Nombre(QStringLiteral("Valor%1_%2").arg(id).arg(f));
            if (f == 5) {
                e.Negrita();
                v.Negrita();
            }
            yf += 5;
        }
        // A section takes 43 in height: 9 down to its first line, six lines of 5 and a gap of 4.
        // Starting 8 below FilaTitulosInforme, the three sections begin at 8, 51 and 94, and y
        // ends at 137 for the day's total.
        y = yf + 4;
    }
    c.Etiqueta(QStringLiteral("TOTAL VENTA DEL DIA:"), 20, y + 2, 70, 6).Negrita().Puntos(11);
    c.Etiqueta({}, 92, y + 2, 30, 6).Derecha().Negrita().Puntos(11).Nombre(QStringLiteral("TotalDia"));
    // Set last because the height depends on where the sections ended.
    c.Alto(y + 12);
    r.antesDeImprimir = [this](Contexto&) { ImprimeDatos(); };
}

TFTransBoletasAcu::~TFTransBoletasAcu() = default;

void TFTransBoletasAcu::CreaTemporal()
{
    temporal_ = std::make_unique<TablaTrabajo>(
        QStringLiteral("Secuencia :N:00:0:TipoDoc   :C:04:0:Numero    :C:10:0:Fecha     :D:00:0:Nombre    :C:60:0:"
                       "Estado    :C:01:0:Codigo    :C:15:0:Descrip   :C:50:0:Cantidad  :N:00:0:Neto      :N:00:0:"
                       "Iva       :N:00:0:Total     :N:00:0:"),
        QStringLiteral("Secuencia;TipoDoc;Numero"));
}

// Copies the documents with their status, which ProcesaDatos needs to tell annulled from valid.
// Net and tax are kept for invoices alone; the total is stored for all three types.
void TFTransBoletasAcu::TraspasaDatos()
{
    TTable& d = temporal_->tabla;
    qint64 sec = 0;
    TransaccionDatos tr(PathTemporal);
    // Sales always, annulled ones too: they count apart.
    RecorreLibro(QStringLiteral("CLI"), [&](const DocumentoCajaLibro& doc) {
        const bool factura = doc.tipo == QLatin1String("FAC");
        EscribeFila(d, true, [&] {
            d.FieldByName(QStringLiteral("Secuencia")) = ++sec;
            d.FieldByName(QStringLiteral("TipoDoc")) = doc.tipo;
            d.FieldByName(QStringLiteral("Numero")) = doc.numero;
            d.FieldByName(QStringLiteral("Estado")) = doc.estado;
            d.FieldByName(QStringLiteral("Fecha")) = doc.fecha;
            d.FieldByName(QStringLiteral("Cantidad")) = EnteroTexto(doc.cantidad);
            d.FieldByName(QStringLiteral("Neto")) = factura ? doc.neto : qint64(0);
            d.FieldByName(QStringLiteral("Iva")) = factura ? doc.iva : qint64(0);
            d.FieldByName(QStringLiteral("Total")) = doc.total;
        });
    });
    tr.Confirma();
}

void TFTransBoletasAcu::ProcesaDatos()
{
    // Starts from empty summaries, so running this again does not add to earlier counts.
    for (Resumen& t : tipos_)
        t = Resumen{};
    TTable& d = temporal_->tabla;
    // Rows in the order they were read: type, then date and number, so the
    // first and last numbers follow the dates.
    for (d.First(); !d.Eof(); d.Next()) {
        const QString tipo = d.FieldByName(QStringLiteral("TipoDoc")).AsString().trimmed();
        int i = -1;
        for (int k = 0; k < 3; ++k)
            if (tipo == QLatin1String(kTiposLibro[k]))
                i = k;
        if (i < 0)
            continue;
        Resumen& t = tipos_[i];
        const QString numero = d.FieldByName(QStringLiteral("Numero")).AsString();
        // The flag marks the first row of a type, so desde is set once even if that first number
        // is empty. Testing desde itself for emptiness would let a later row replace it.
        if (!t.entro)
            t.desde = numero;
        ++t.cantidad;
        t.hasta = numero;
        // Annulled documents count in cantidad and in the first and last numbers but add no money.
        // Receipts 101, 102 (annulled) and 103 give 3 issued, from 101 to 103, 1 annulled, 2
        // valid, and the total of 101 and 103.
        if (d.FieldByName(QStringLiteral("Estado")).AsString() == QLatin1String("A")) {
            ++t.nulas;
        } else {
            ++t.vigentes;
            t.total += d.FieldByName(QStringLiteral("Total")).AsLargeInt();
        }
        t.entro = true;
    }
}

// Runs as the antesDeImprimir hook and overwrites the label texts from tipos_ without adding to
// it, so printing again shows the same figures.
void TFTransBoletasAcu::ImprimeDatos()
{
    TituloInforme = TituloLibro();
    FijaEncabezadoInforme(QRTransBoletasAcu, TituloInforme, QStringLiteral("(Acumuladas)"),
                          QStringLiteral("Desde: ") + Parametro1 + QStringLiteral(" Hasta: ") + Parametro2, LineaCajaLibro());
    Banda& c = QRTransBoletasAcu.EncabezadoPagina;
    qint64 total = 0;
    for (int s = 0; s < 3; ++s) {
        const Resumen& t = tipos_[s];
        // These follow the six lines laid out in the constructor: issued, first number, last
        // number, annulled, valid and total.
        const QString valores[] = {QString::number(t.cantidad), t.desde, t.hasta, QString::number(t.nulas),
                                   QString::number(t.vigentes), MilesDocumento(t.total)};
        for (int f = 0; f < 6; ++f)
            c.Busca(QStringLiteral("Valor%1_%2").arg(s).arg(f)).texto = valores[f];
        total += t.total;
    }
    c.Busca(QStringLiteral("TotalDia")).texto = MilesDocumento(total);
}
