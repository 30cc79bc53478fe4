// The preparer's routines of the sales books: the closed sales of the three
// channels, the sales or purchases book, a month's sales per day and channel,
// and the payments of closed sales by payment form. Each reads only its
// period, through the date (or year and month) index of its tables; the
// payment texts are read by code, never by position.
#include "reports/tfpreparafile.h"

#include "core/documentosventa.h"
#include "core/globales.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/database.h"
#include "platform/rango.h"
#include "reports/librosventas.h"
#include "reports/tablatrabajo.h"

#include <QDate>
#include <QHash>
#include <QMap>
#include <QProgressBar>
#include <array>
#include <optional>
#include <vector>

namespace tfpreparafile_libros_detail {

// A date slot; nullopt when it holds no date.
std::optional<QDate> FechaRanura(const QString& texto)
{
    // An unreadable text becomes an empty optional, so the callers test both ends with one
    // condition and leave before building a range from an invalid date.
    const QDate d = FechaDeTexto(texto);
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

// A year or month slot as a number: one that is not stops the run.
int NumeroRanura(const QString& texto)
{
    // Blanks around the number are accepted, so " 07 " gives 7. An empty slot or "7a" leaves ok
    // false and throws.
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' no es un numero entero valido").arg(texto));
    return n;
}

QString EnteroVenta(const QString& texto) { return FormateaNumero(texto, 0); }

// A sale's amounts and payment text as the daily transactions list them.
void ImportesVenta(TTable& d, LecturaRango& r)
{
    // Both transfers of closed sales call this from inside their EscribeFila step, because it
    // fills the row being written. Consumo takes TotNeto and DesctoPeso takes DesctoPesos. The
    // three sale tables must therefore share these five source fields.
    d.FieldByName(QStringLiteral("Consumo")) = EnteroVenta(r.FieldByName(QStringLiteral("TotNeto")).AsString());
    d.FieldByName(QStringLiteral("Descto")) = EnteroVenta(r.FieldByName(QStringLiteral("Descto")).AsString());
    d.FieldByName(QStringLiteral("DesctoPeso")) = EnteroVenta(r.FieldByName(QStringLiteral("DesctoPesos")).AsString());
    d.FieldByName(QStringLiteral("FPago")) = r.FieldByName(QStringLiteral("FPago")).AsString();
    d.FieldByName(QStringLiteral("Total")) = EnteroVenta(r.FieldByName(QStringLiteral("Total")).AsString());
}

// The names of staff codes, each looked up once per run.
class NombresVendedor {
public:
    QString Nombre(const QString& codigo)
    {
        // A code that is not found is remembered too, with an empty name, so a missing code costs
        // one seek however many sales carry it.
        auto it = nombres_.constFind(codigo);
        if (it == nombres_.constEnd())
            it = nombres_.insert(codigo, v_.tabla.FindKey({codigo})
                                             ? v_.tabla.FieldByName(QStringLiteral("Nombre")).AsString()
                                             : QString());
        return *it;
    }

private:
    // Opened on the Codigo index because FindKey in Nombre seeks by that single value.
    CursorPropio v_{PathDatos, QStringLiteral("Vendedor"), QStringLiteral("Codigo")};
    QHash<QString, QString> nombres_;
};

// The conditions of the closed-sales passes: the cashier and the branch when
// chosen (an empty slot means every one).
QVector<CampoIgual> FiltrosVenta()
{
    // With both slots empty the list stays empty and the date range alone limits the read.
    QVector<CampoIgual> c;
    if (!Parametro12.isEmpty())
        c.push_back({QStringLiteral("Cajero"), Parametro12});
    if (!Parametro21.isEmpty())
        c.push_back({QStringLiteral("LocalVta"), Parametro21});
    return c;
}

}  // namespace tfpreparafile_libros_detail

// ---- closed sales of the three channels ------------------------------------------

void TFPreparaFile::TransaccionesDiarias(const QString& modo)
{
    // CreaTranDiaria has to run first because the three transfers write into the table it puts in
    // temporal_. OrdenaTranDiaria goes last since it chooses the index and moves to the first row.
    // The load order does not affect the listing: every index starts with Tipo, so types 1 and 2
    // come before the table orders, loaded first as type 3.
    CreaTranDiaria();
    TraspTranDiaria();
    Trasp_VtaD_Delivery(QStringLiteral("CierCmdVtaD"), QStringLiteral("1"));
    Trasp_VtaD_Delivery(QStringLiteral("CierCmdDlvry"), QStringLiteral("2"));
    OrdenaTranDiaria(modo);
}

void TFPreparaFile::CreaTranDiaria()
{
    // Folios and payment texts as wide as the sale tables keep them.
    temporal_ = std::make_unique<TablaTrabajo>(
        QStringLiteral("Tipo      :C:01:0:Comanda   :N:00:0:Secuencia :N:00:0:CmdOrigin :C:12:0:Fecha     :D:00:0:"
                       "Hora      :C:10:0:Cajero    :C:06:0:FolCierre :C:10:0:Boleta    :C:10:0:Garzon    :C:06:0:"
                       "Codigo    :C:10:0:Nombre    :C:50:0:Consumo   :C:15:0:Descto    :C:15:0:DesctoPeso:C:15:0:"
                       "FPago     :C:255:0:Total     :C:15:0:"),
        QStringLiteral("Tipo;Comanda;Secuencia"), QStringLiteral("Tipo;Boleta:Tipo;Hora:Tipo;FolCierre"),
        QStringLiteral("TipoBol:TipoHora:TipoFol"));
}

void TFPreparaFile::TraspTranDiaria()
{
    using namespace tfpreparafile_libros_detail;
    // Leaving here on a missing date keeps the empty work table, so OrdenaTranDiaria still has a
    // table to order.
    const auto desde = FechaRanura(Parametro1), hasta = FechaRanura(Parametro2);
    if (!desde || !hasta)
        return;
    TTable& d = temporal_->tabla;
    NombresVendedor vendedores;
    LecturaRango r(PathDatos, QStringLiteral("CierCmd"), {QStringLiteral("Fecha"), {*desde}, {*hasta}}, FiltrosVenta());
    // The count starts again in each transfer. Keys still differ because each transfer writes its
    // own Tipo: row 1 of type 3 and row 1 of type 1 can stand together.
    qint64 n = 0;
    TransaccionDatos tr(PathTemporal);
    while (r.Siguiente()) {
        const QString numero = r.FieldByName(QStringLiteral("Numero")).AsString();
        const QString garzon = r.FieldByName(QStringLiteral("Garzon")).AsString();
        EscribeFila(d, true, [&] {
            d.FieldByName(QStringLiteral("Tipo")) = QStringLiteral("3");
            // The number goes in as an integer so that order 9 sorts before order 10, which text
            // would reverse. CmdOrigin keeps the text as it was stored.
            d.FieldByName(QStringLiteral("Comanda")) = EnteroTexto(numero);
            d.FieldByName(QStringLiteral("Secuencia")) = ++n;
            d.FieldByName(QStringLiteral("CmdOrigin")) = numero;
            // Table orders take their time from HoraCie, while the other two channels take it from
            // Hora. The VentasHora order therefore depends on both transfers filling this same
            // column.
            d.FieldByName(QStringLiteral("Hora")) = r.FieldByName(QStringLiteral("HoraCie")).AsString();
            d.FieldByName(QStringLiteral("Cajero")) = r.FieldByName(QStringLiteral("Cajero")).AsString();
            d.FieldByName(QStringLiteral("FolCierre")) = r.FieldByName(QStringLiteral("FolioCierre")).AsString();
            d.FieldByName(QStringLiteral("Boleta")) = r.FieldByName(QStringLiteral("Boleta")).AsString();
            d.FieldByName(QStringLiteral("Garzon")) = garzon;
            d.FieldByName(QStringLiteral("Nombre")) = vendedores.Nombre(garzon);
            ImportesVenta(d, r);
        });
    }
    tr.Confirma();
}

void TFPreparaFile::Trasp_VtaD_Delivery(const QString& tabla, const QString& tipo)
{
    using namespace tfpreparafile_libros_detail;
    const auto desde = FechaRanura(Parametro1), hasta = FechaRanura(Parametro2);
    if (!desde || !hasta)
        return;
    TTable& d = temporal_->tabla;
    // The same cashier and branch conditions as for the table orders apply here, so the three
    // channels of one listing cover the same selection.
    LecturaRango r(PathDatos, tabla, {QStringLiteral("Fecha"), {*desde}, {*hasta}}, FiltrosVenta());
    qint64 n = 0;
    TransaccionDatos tr(PathTemporal);
    // Each sale is a row of its own under its folio as a number: zero-padded
    // folios never fold into one row.
    while (r.Siguiente()) {
        const QString folio = r.FieldByName(QStringLiteral("Folio")).AsString();
        EscribeFila(d, true, [&] {
            d.FieldByName(QStringLiteral("Tipo")) = tipo;
            // Folios "000123" and "123" both give 123 here. The running Secuencia in the key keeps
            // them as two rows, and CmdOrigin shows which was which.
            d.FieldByName(QStringLiteral("Comanda")) = EnteroTexto(ExtraeDigitos(folio));
            d.FieldByName(QStringLiteral("Secuencia")) = ++n;
            d.FieldByName(QStringLiteral("CmdOrigin")) = folio;
            d.FieldByName(QStringLiteral("Hora")) = r.FieldByName(QStringLiteral("Hora")).AsString();
            d.FieldByName(QStringLiteral("Cajero")) = r.FieldByName(QStringLiteral("Cajero")).AsString();
            // FolCierre, Garzon and Nombre are not filled for these two channels; the table orders
            // alone carry them.
            d.FieldByName(QStringLiteral("Boleta")) = r.FieldByName(QStringLiteral("Boleta")).AsString();
            ImportesVenta(d, r);
        });
    }
    tr.Confirma();
}

void TFPreparaFile::OrdenaTranDiaria(const QString& modo)
{
    // Each field list must match an index declared in CreaTranDiaria: three secondary ones and the
    // primary key. A new order needs its index there as well. A mode not named here falls back to
    // the primary key, which is order number within type.
    TTable& d = temporal_->tabla;
    if (modo == QLatin1String("VentasBoleta"))
        d.SetIndexFieldNames(QStringLiteral("Tipo;Boleta"));
    else if (modo == QLatin1String("VentasFolio"))
        d.SetIndexFieldNames(QStringLiteral("Tipo;FolCierre"));
    else if (modo == QLatin1String("VentasHora"))
        d.SetIndexFieldNames(QStringLiteral("Tipo;Hora"));
    else
        d.SetIndexFieldNames(QStringLiteral("Tipo;Comanda;Secuencia"));
    d.First();
}

// ---- sales or purchases book ----------------------------------------------------------

void TFPreparaFile::LibroDiario(const QString& modo)
{
    // The mode travels to VentasDiarias through the shared slot Parametro10. The month routines
    // read that same slot as the year, so it must be set again before one of them runs after this
    // book.
    Parametro10 = modo;
    Parametro4.clear();
    VentasDiarias();
}

void TFPreparaFile::VentasDiarias()
{
    using namespace tfpreparafile_libros_detail;
    // The year goes before the month so that a range over the new year keeps
    // December before January.
    temporal_ = std::make_unique<TablaTrabajo>(
        QStringLiteral("Ano       :C:04:0:Mes       :C:02:0:TipoDoc   :C:04:0:Numero    :C:10:0:Fecha     :D:00:0:"
                       "Secuencia :N:00:0:Rut       :C:17:0:Nombre    :C:60:0:Codigo    :C:15:0:Descrip   :C:50:0:"
                       "Cantidad  :N:00:0:Neto      :F:00:0:Iva       :F:00:0:Ila       :F:00:0:Total     :F:00:0:"),
        QStringLiteral("Ano;Mes;TipoDoc;Numero;Fecha;Secuencia"));
    // The new table is already in temporal_ before the dates are checked, so a missing date gives
    // an empty book and not the rows of the previous report.
    TTable& d = temporal_->tabla;
    const auto desde = FechaRanura(Parametro1), hasta = FechaRanura(Parametro2);
    if (!desde || !hasta)
        return;
    // Any mode other than "CompDiarias" produces the sales book. This one flag decides the
    // document filter, the party table and how a party is sought.
    const bool compras = Parametro10 == QLatin1String("CompDiarias");
    const QString parte = compras ? QStringLiteral("PRO") : QStringLiteral("CLI");
    QVector<CampoIgual> condiciones{{QStringLiteral("ClienProve"), parte}};
    if (!Parametro12.isEmpty())
        condiciones.push_back({QStringLiteral("Cajero"), Parametro12});
    // A branch chosen keeps only its own documents.
    if (!Parametro21.isEmpty())
        condiciones.push_back({QStringLiteral("Local"), Parametro21});
    // The party of an invoice or credit note, each looked up once per run.
    CursorPropio partes(PathDatos, compras ? QStringLiteral("Proveedor") : QStringLiteral("Clientes"),
                        QStringLiteral("Codigo;CodAux"));
    // Maps a party to its printed code and its name. A party that is not found is kept as an empty
    // pair, so it is not sought again.
    QHash<QString, QPair<QString, QString>> conocidas;
    const auto parteDe = [&](const QString& rut, const QString& codAux) {
        // The separator keeps two keys apart that would join to the same text: "12" with "3" and
        // "1" with "23" would both be "123". Suppliers are known by the first field alone, so
        // their key needs no second part.
        const QString clave = compras ? rut : rut + QChar(u'\x1f') + codAux;
        auto it = conocidas.constFind(clave);
        if (it == conocidas.constEnd()) {
            // A supplier is sought by the first field of the two-field index, a customer by both.
            const bool hay = compras ? partes.tabla.FindKey({rut}) : partes.tabla.FindKey({rut, codAux});
            QPair<QString, QString> p;
            if (hay)
                p = {partes.tabla.FieldByName(QStringLiteral("Codigo")).AsString() + QStringLiteral("-") +
                         partes.tabla.FieldByName(QStringLiteral("Digito")).AsString(),
                     partes.tabla.FieldByName(QStringLiteral("Nombre")).AsString()};
            it = conocidas.insert(clave, p);
        }
        return *it;
    };
    // The period's documents through the date index (its first field bounds
    // the read), only the fields the book prints: one group per document
    // (its key fields are among the group's), in type, date and number order.
    struct Documento {
        // The order of these members matters: the push_back further down fills them by position.
        QString numero, rut, codAux, cantidad;
        QDate fecha;
        bool nula = false;
        double neto = 0, iva = 0, ila = 0, total = 0;
    };
    // The position in this list is also the position in porTipo, and the writing loop follows it,
    // so receipts (BOL) are numbered first and credit notes (NCR) last. A type added here needs
    // the array size and both loop limits raised.
    const char* const tipos[] = {"BOL", "CIG", "FAC", "NCR"};
    std::vector<Documento> porTipo[4];
    for (const GrupoSuma& g :
         SumaRango(PathDatos, QStringLiteral("Facturas"), {QStringLiteral("FechaEmi;Numero"), {*desde}, {*hasta}},
                   {QStringLiteral("TipoDoc"), QStringLiteral("FechaEmi"), QStringLiteral("Numero"), QStringLiteral("Rut"),
                    QStringLiteral("CodAux"), QStringLiteral("Estado"), QStringLiteral("Cantidad")},
                   {{QStringLiteral("Neto")}, {QStringLiteral("Iva")}, {QStringLiteral("Ila")}, {QStringLiteral("Total")}},
                   condiciones)) {
        const QString tipo = g.valores[0].toString().trimmed();
        // Linear search for the type. When i reaches 4 the type is not one the book prints, and
        // the document is skipped.
        int i = 0;
        while (i < 4 && tipo != QLatin1String(tipos[i]))
            ++i;
        if (i == 4)
            continue;
        // The indexes of valores follow the list of group fields passed to SumaRango: 0 is
        // TipoDoc, 1 FechaEmi, 2 Numero and so on up to 6, Cantidad. The sums follow their own
        // list. Changing either list means changing these indexes. Ten characters are enough for
        // an ISO date, so a time after it is dropped. Estado "A" marks the document as void.
        porTipo[i].push_back({g.valores[2].toString(), g.valores[3].toString(), g.valores[4].toString(),
                              g.valores[6].toString(), QDate::fromString(g.valores[1].toString().left(10), Qt::ISODate),
                              g.valores[5].toString() == QLatin1String("A"), g.sumas[0], g.sumas[1], g.sumas[2], g.sumas[3]});
    }
    qint64 n = 0;
    TransaccionDatos tr(PathTemporal);
    for (int i = 0; i < 4; ++i) {
        const QString t = QString::fromLatin1(tipos[i]);
        // Invoices and credit notes show a party and the split into net and taxes. The other two
        // types show their total alone. Credit notes are written negative so that they subtract
        // when the columns are added.
        const bool conParte = t == QLatin1String("FAC") || t == QLatin1String("NCR");
        const double signo = t == QLatin1String("NCR") ? -1 : 1;
        for (const Documento& doc : porTipo[i]) {
            // A void document keeps its row and number, but the party is not looked up: Rut stays
            // empty and Nombre carries the void mark.
            QPair<QString, QString> p;
            if (doc.nula)
                p.second = QStringLiteral("  ------------ NULO ------------");
            else if (conParte)
                p = parteDe(doc.rut, doc.codAux);
            // Zero for a void document or for a column its type does not show. With net 840 and
            // total 1000, a BOL writes 0 and 1000, an NCR writes -840 and -1000, and a void one
            // writes 0 and 0.
            const auto monto = [&](double v, bool copia) { return doc.nula || !copia ? 0.0 : signo * v; };
            EscribeFila(d, true, [&] {
                d.FieldByName(QStringLiteral("Ano")) = QString::number(doc.fecha.year());
                // Mes is a text key field, so it needs two digits: "2" would sort after "10",
                // while "02" sorts before it.
                d.FieldByName(QStringLiteral("Mes")) = RellenaCeros(QString::number(doc.fecha.month()), 2);
                d.FieldByName(QStringLiteral("TipoDoc")) = t;
                d.FieldByName(QStringLiteral("Numero")) = doc.numero;
                d.FieldByName(QStringLiteral("Fecha")) = doc.fecha;
                // The count runs on across the four types, so the key stays unique even when type,
                // number and date repeat.
                d.FieldByName(QStringLiteral("Secuencia")) = ++n;
                d.FieldByName(QStringLiteral("Rut")) = p.first;
                d.FieldByName(QStringLiteral("Nombre")) = p.second;
                d.FieldByName(QStringLiteral("Cantidad")) = EnteroTexto(doc.cantidad);
                d.FieldByName(QStringLiteral("Neto")) = monto(doc.neto, conParte);
                d.FieldByName(QStringLiteral("Iva")) = monto(doc.iva, conParte);
                d.FieldByName(QStringLiteral("Ila")) = monto(doc.ila, conParte);
                d.FieldByName(QStringLiteral("Total")) = monto(doc.total, true);
            });
        }
    }
    tr.Confirma();
    d.First();
}

// ---- a month's sales per day ------------------------------------------------------------

void TFPreparaFile::VentasdelMes()
{
    using namespace tfpreparafile_libros_detail;
    temporal_ = std::make_unique<TablaTrabajo>(
        QStringLiteral("Dia       :N:00:0:Nombre    :C:20:0:Servir    :C:15:0:Llevar    :C:15:0:Delivery  :C:15:0:"
                       "Monto     :C:15:0:"),
        QStringLiteral("Dia"));
    // Called for the check alone: a slot that is no number stops the run here. The values read are
    // not used, since the slots go into the range below as text.
    NumeroRanura(Parametro10);
    NumeroRanura(Parametro22);
    TTable& d = temporal_->tabla;
    // Each channel's month added up per date by the engine; a column stays
    // empty on a day its channel sold nothing.
    struct DiaVentas {
        QDate fecha;
        // An empty optional means no sales were found for that channel, which is different from
        // sales adding up to zero. The first leaves the column blank and the second prints 0.
        std::array<std::optional<qint64>, 3> canal;
        qint64 monto = 0;
    };
    QMap<int, DiaVentas> dias;
    // The same pair serves as lower and upper bound, so the range is exactly one year and month.
    const QVariantList mes{Parametro10, Parametro22};
    // This order must match the names in columnas below, because both are indexed by the same
    // channel number: table orders go to Servir, CierCmdVtaD to Llevar and CierCmdDlvry to
    // Delivery.
    const char* const tablas[] = {"CierCmd", "CierCmdVtaD", "CierCmdDlvry"};
    for (int c = 0; c < 3; ++c) {
        for (const GrupoSuma& g : SumaRango(PathDatos, QString::fromLatin1(tablas[c]), {QStringLiteral("Ano;Mes"), mes, mes},
                                            {QStringLiteral("Fecha")}, {{QStringLiteral("Total"), 0}})) {
            const QDate fecha = QDate::fromString(g.valores[0].toString(), Qt::ISODate);
            if (!fecha.isValid())
                continue;
            DiaVentas& v = dias[fecha.day()];
            v.fecha = fecha;
            // Adds instead of assigning, so several groups falling on one day are joined. A day
            // with 12000 in the first channel and 5000 in the third ends as 12000, blank, 5000 and
            // a Monto of 17000.
            v.canal[c] = v.canal[c].value_or(0) + qint64(g.sumas[0]);
            v.monto += qint64(g.sumas[0]);
        }
    }
    TransaccionDatos tr(PathTemporal);
    for (auto it = dias.cbegin(); it != dias.cend(); ++it) {
        EscribeFila(d, true, [&] {
            d.FieldByName(QStringLiteral("Dia")) = it.key();
            d.FieldByName(QStringLiteral("Nombre")) = ObtieneNombreDia(EscribeFechaCorta(it->fecha));
            const char* const columnas[] = {"Servir", "Llevar", "Delivery"};
            for (int c = 0; c < 3; ++c)
                if (it->canal[c])
                    d.FieldByName(QString::fromLatin1(columnas[c])) = QString::number(*it->canal[c]);
            d.FieldByName(QStringLiteral("Monto")) = QString::number(it->monto);
        });
    }
    tr.Confirma();
    d.First();
}

// ---- payments by payment form ------------------------------------------------------------

void TFPreparaFile::DoctosDePago(const QString& modo)
{
    // The table is created once and the three channels are then added to it. In the month's report
    // the later channels build on rows written by the earlier ones.
    CreaDoctosPago(modo);
    for (const char* tabla : {"CierCmd", "CierCmdVtaD", "CierCmdDlvry"})
        TraspDoctosDePago(QString::fromLatin1(tabla), modo);
}

void TFPreparaFile::CreaDoctosPago(const QString& modo)
{
    // The detailed rows are one per sale: its whole date, its channel and its
    // folio, so two months' 5th or a counter sale and a table order sharing
    // a folio never merge. The month's rows are one per day.
    const bool detalle = modo == QLatin1String("DoctosPagoDet");
    // The key chosen here must agree with how TraspDoctosDePago groups and seeks its rows: by date
    // and folio within a channel for the detail, by day number for the month.
    temporal_ = std::make_unique<TablaTrabajo>(
        QStringLiteral("Dia       :N:00:0:Fecha     :D:00:0:Canal     :C:01:0:Folio     :N:00:0:TipoDoc   :C:02:0:"
                       "Secuencia :N:00:0:Nombre    :C:20:0:Numero    :C:08:0:Efectivo  :C:15:0:Cheque    :C:15:0:"
                       "TCredito  :C:15:0:TDebito   :C:15:0:ChRest    :C:15:0:Otros     :C:15:0:TotalVta  :C:15:0:"),
        detalle ? QStringLiteral("Fecha;Folio;Canal") : QStringLiteral("Dia"));
}

void TFPreparaFile::TraspDoctosDePago(const QString& tabla, const QString& modo)
{
    using namespace tfpreparafile_libros_detail;
    const bool detalle = modo == QLatin1String("DoctosPagoDet");
    // Table orders are the special case: their folio is in FolioCierre and they have a Numero to
    // print.
    const bool mesas = tabla.compare(QLatin1String("CierCmd"), Qt::CaseInsensitive) == 0;
    const QString canal = mesas ? QStringLiteral("3")
                          : tabla.compare(QLatin1String("CierCmdVtaD"), Qt::CaseInsensitive) == 0 ? QStringLiteral("1")
                                                                                                   : QStringLiteral("2");
    std::optional<QDate> desde, hasta;
    if (detalle) {
        desde = FechaRanura(Parametro1);
        hasta = FechaRanura(Parametro2);
    } else {
        // The last day is found by going to the first of the next month and back one day: year
        // 2024 and month 2 give 1 to 29 February. A month such as 13 makes the date invalid and
        // the routine leaves without rows, while a slot that is no number throws.
        const QDate primero(NumeroRanura(Parametro10), NumeroRanura(Parametro22), 1);
        if (primero.isValid()) {
            desde = primero;
            hasta = primero.addMonths(1).addDays(-1);
        }
    }
    if (!desde || !hasta)
        return;
    // The period's payments added up in memory first, one entry per row of
    // the table, then each row written once.
    struct Fila {
        // The braces on montos start every column at zero, which the additions below need.
        QDate fecha;
        qint64 folio = 0;
        QString codigo, numero;
        qint64 secuencia = 0;
        std::array<qint64, ColumnasPago> montos{};
    };
    // Being an ordered map, it hands the rows over by date and folio, or by day for the month's
    // report.
    QMap<QPair<QDate, qint64>, Fila> filas;
    const QString campoFolio = mesas ? QStringLiteral("FolioCierre") : QStringLiteral("Folio");
    // The few fields the report prints, not the whole wide sale header.
    QStringList campos{QStringLiteral("Fecha"), campoFolio, QStringLiteral("FPago")};
    if (mesas)
        campos << QStringLiteral("Numero");
    LecturaRango r(PathDatos, tabla, {QStringLiteral("Fecha"), {*desde}, {*hasta}}, {}, campos);
    // Each field looked up once; it reads the current row.
    const TField campoFecha = r.FieldByName(QStringLiteral("Fecha"));
    const TField campoFolioVenta = r.FieldByName(campoFolio);
    const TField campoPago = r.FieldByName(QStringLiteral("FPago"));
    // Numero is requested for table orders alone, so the field is looked up just in that case.
    const std::optional<TField> campoNumero =
        mesas ? std::optional<TField>(r.FieldByName(QStringLiteral("Numero"))) : std::nullopt;
    qint64 leidas = 0;
    while (r.Siguiente()) {
        // Counts the sales read, including those that leave no row, so Secuencia can have gaps.
        ++leidas;
        const QDate fecha = campoFecha.AsDate();
        const qint64 folio = EnteroTexto(ExtraeDigitos(campoFolioVenta.AsString()));
        const FormasPago pagos = LeeTextoPago(campoPago.AsString());
        for (const auto& [codigo, monto] : pagos) {
            // Decimals are cut before the test, so 0.9 counts as nothing. Payments of zero or less
            // and codes without a column are dropped before the map is touched, so a sale with no
            // other payment creates no row.
            const qint64 entero = qint64(monto);
            const int columna = ColumnaDePago(codigo);
            if (entero <= 0 || columna < 0)
                continue;
            // For a sale of 5 March with folio 120 the detail key is that date and 120. The month
            // key is an empty date and 5, which joins the sales of that day into one entry.
            Fila& f = filas[detalle ? qMakePair(fecha, folio) : qMakePair(QDate(), qint64(fecha.day()))];
            // These fields are overwritten by each payment kept, so a row joining several payments
            // shows the code of the last one. In the month's report the folio and sequence are
            // likewise those of the last sale added.
            f.fecha = fecha;
            f.folio = folio;
            f.codigo = codigo.trimmed();
            f.secuencia = leidas;
            if (mesas)
                f.numero = campoNumero->AsString();
            // Two payments that fall in the same column of one row are added together.
            f.montos[size_t(columna)] += entero;
        }
    }
    TTable& d = temporal_->tabla;
    TransaccionDatos tr(PathTemporal);
    for (const Fila& f : filas) {
        // Detailed rows are new because the channel is part of their key, and the map already
        // holds one entry per date and folio. In the month's report an earlier channel may have
        // written the day, and then that row is edited.
        const bool existe = detalle ? false : d.FindKey({f.fecha.day()});
        EscribeFila(d, !existe, [&] {
            qint64 total = 0;
            for (int c = 0; c < ColumnasPago; ++c) {
                TField campo = d.FieldByName(QString::fromLatin1(CampoColumnaPago(c)));
                // Adds to what the row already holds. If the tables left 10000 in a column on day
                // 5 and the next channel brings 3000, the column becomes 13000. The total is
                // summed again from the resulting columns, so earlier channels are not counted
                // twice.
                const qint64 v = EnteroTexto(campo.AsString()) + f.montos[size_t(c)];
                campo = QString::number(v);
                total += v;
            }
            d.FieldByName(QStringLiteral("Dia")) = f.fecha.day();
            d.FieldByName(QStringLiteral("Fecha")) = f.fecha;
            d.FieldByName(QStringLiteral("Canal")) = canal;
            d.FieldByName(QStringLiteral("Folio")) = f.folio;
            d.FieldByName(QStringLiteral("TipoDoc")) = f.codigo;
            d.FieldByName(QStringLiteral("Secuencia")) = f.secuencia;
            d.FieldByName(QStringLiteral("Nombre")) = ObtieneNombreDia(EscribeFechaCorta(f.fecha));
            // The other channels leave Numero alone, so in the month's report a number written by
            // the table orders survives their passes.
            if (mesas)
                d.FieldByName(QStringLiteral("Numero")) = f.numero;
            d.FieldByName(QStringLiteral("TotalVta")) = QString::number(total);
        });
    }
    tr.Confirma();
    d.First();
}
