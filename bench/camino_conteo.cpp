/*
 * Times the stock count in its two steps: loading a sheet of what the uncounted sales consumed,
 * and saving it, which stamps those sales with the next folio. Each step runs through the
 * TFMntStock form and again in plain SQL, where CargaPlana does the load for both benchmarks.
 * Everything turns on FolioStockD: empty means not counted yet. GeneraConteoCamino leaves just the
 * last day's sales in that state, and the save benchmarks go through load, save and Desestampa in
 * that order, so each round finds the same sales again.
 */
#include "camino_conteo.h"

#include "core/globales.h"
#include "core/texto.h"
#include "inventory/modeloeditable.h"
#include "inventory/tfmntstock.h"
#include "platform/database.h"
#include "platform/mensajes.h"
#include "platform/motor.h"
#include "platform/table.h"

#include <QDate>
#include <QHash>
#include <QLabel>
#include <QSet>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace camino_completo_detail {
// The installation the benchmarks of the whole road run on (camino_completo.cpp).
void Activa(const QString& raiz);
}  // namespace camino_completo_detail

namespace camino_conteo_detail {

// Eight digits, as the plain SQL save writes its own folios; the first count after it there is
// "00000002".
const QString kFolioHistoria = QStringLiteral("00000001");
// A sale not counted yet: an empty folio, bound as '' (a null text binds NULL
// and would match nothing).
const QString kSinFolio = QStringLiteral("");

// "field = ?" written on the catalogue's case-insensitive index of a text
// field, so the engine seeks on it as the table layer does.
QString Igual(CarpetaDatos& base, const char* campo)
{
    // The caller binds one value for this condition, at the place where it stands in the
    // statement.
    return base.motor().SinMayusculas(QLatin1String(campo)) + QStringLiteral(" = ") + base.motor().ValorSinMayusculas();
}

// A primary key compares as stored.
QString Llave(const char* campo) { return QLatin1String(campo) + QStringLiteral(" = ?"); }

qint64 Digitos(CarpetaDatos& base, const QString& sql)
{
    // Takes the first field of the first row: "00000001" gives 1. A query with no rows gives 0.
    QSqlQuery q = base.Ejecuta(sql);
    return q.next() ? EnteroTexto(ExtraeDigitos(q.value(0).toString())) : 0;
}

// The count's folio taken off the sales it stamped, so the next run counts
// them again; returns how many rows it had stamped.
qint64 Desestampa(CarpetaDatos& base, const QString& folio)
{
    TransaccionDatos t(base.carpeta());
    qint64 filas = 0;
    // Headers and lines, of tables and of direct sales, all carry the stamp, so the sum counts
    // rows and not sales. Matching the given folio leaves the history's own stamp alone.
    for (const char* tabla : {"CierCmd", "DetCierCmd", "CierCmdVtaD", "DetCierCmdVtaD"})
        filas += base.EjecutaCambio(
            QStringLiteral("UPDATE %1 SET FolioStockD = '' WHERE %2").arg(QLatin1String(tabla), Igual(base, "FolioStockD")),
            {folio});
    t.Confirma();
    return filas;
}

void CargaHoja_Tarvion(benchmark::State& s, QString raiz)
{
    camino_completo_detail::Activa(raiz);
    Parametro27 = QStringLiteral("1");
    TFMntStock f(nullptr);
    // The form is built and activated outside the timing, so only the load is measured.
    f.FormActivate();
    for (auto _ : s)
        f.BitCargarClick();
    // What the sheet found, to see it counted the last day.
    double ventas = 0;
    TTable& h = f.Hoja();
    for (h.First(); !h.Eof(); h.Next())
        ventas += NumeroTexto(h.FieldByName(QStringLiteral("Ventas")).AsString(), 3);
    // Named as in CargaHoja_Sql, so the two results can be set side by side.
    s.counters["articulos"] = f.Modelo->rowCount();
    s.counters["ventas"] = ventas;
}

// What the count reads and the sheet it writes, in plain SQL.
struct HojaPlana {
    QHash<QString, double> ventas;   // article -> consumed
    // Keys joined by tabs: Salon, Numero and NCierre for mesas, Folio and Fecha for directas. A
    // set folds the many lines of one sale into one key, so the save updates each sale once; it
    // splits the keys on the same tab.
    QSet<QString> mesas, directas;
    int articulos = 0;
};

// Breaks the unstamped sales down into articles, then writes one row per inventory article to
// bench_hoja. That table is left in the temporary folder: the save reads it from there, and the
// caller drops it in the end.
HojaPlana CargaPlana(CarpetaDatos& datos, CarpetaDatos& temporal)
{
    HojaPlana r;
    QHash<QString, QVector<QPair<QString, double>>> recetas;   // each product read once
    QSqlQuery tipo(datos.db()), receta(datos.db());
    tipo.prepare(QStringLiteral("SELECT Tipo FROM ICompuesto WHERE %1").arg(Llave("Codigo")));
    receta.prepare(QStringLiteral("SELECT CodArt, Cantidad FROM DCompuesto WHERE %1").arg(Llave("Codigo")));
    const auto suma = [&](QString producto, const QString& original, double cantidad) {
        // A prefix wins over the original code: "IN0012" is looked up as "0012" whatever the
        // original says. Without a prefix, the original code replaces the product's unless it is
        // blank.
        const QString prefijo = producto.left(2);
        if (prefijo == u"IN" || prefijo == u"ME" || prefijo == u"GR")
            producto = producto.mid(2);
        else if (!original.trimmed().isEmpty())
            producto = original;
        auto it = recetas.find(producto);
        if (it == recetas.end()) {
            // Stays empty for a product not found in ICompuesto and is stored all the same, so
            // such a product adds nothing and is not looked up again.
            QVector<QPair<QString, double>> lineas;
            tipo.addBindValue(producto);
            tipo.exec();
            if (tipo.next()) {
                // Only type R is opened into its recipe, and one level deep; any other type
                // consumes one unit of itself.
                if (tipo.value(0).toString() != u"R") {
                    lineas.append({producto, 1.0});
                } else {
                    receta.addBindValue(producto);
                    receta.exec();
                    while (receta.next())
                        lineas.append({receta.value(0).toString(), receta.value(1).toDouble()});
                }
            }
            it = recetas.insert(producto, lineas);
        }
        // Selling 2 of a product whose recipe takes 0.25 of an article adds 0.5 to that article.
        for (const auto& [articulo, porUnidad] : *it)
            r.ventas[articulo] += cantidad * porUnidad;
    };
    QSqlQuery l = datos.Ejecuta(QStringLiteral("SELECT Salon, Numero, NCierre, Codigo, CodOriginal, Cantidad FROM DetCierCmd WHERE %1")
                                    .arg(Igual(datos, "FolioStockD")),
                                {kSinFolio});
    while (l.next()) {
        suma(l.value(3).toString(), l.value(4).toString(), NumeroTexto(l.value(5).toString(), 3));
        r.mesas.insert(l.value(0).toString() + u'\t' + l.value(1).toString() + u'\t' + l.value(2).toString());
    }
    QSqlQuery d = datos.Ejecuta(
        QStringLiteral("SELECT Folio, Fecha, Codigo, Cantidad FROM DetCierCmdVtaD WHERE %1").arg(Igual(datos, "FolioStockD")),
        {kSinFolio});
    while (d.next()) {
        // These lines bring no original code, so a code without prefix is used as it stands.
        suma(d.value(2).toString(), {}, NumeroTexto(d.value(3).toString(), 3));
        r.directas.insert(d.value(0).toString() + u'\t' + d.value(1).toString());
    }
    QSqlQuery a = datos.Ejecuta(QStringLiteral("SELECT Codigo, Nombre, InvInicial, ExistAct FROM Inventario ORDER BY Codigo"));
    // Made again on each load, so rows of an earlier sheet can't collide on the primary key; the
    // cost is part of the time measured.
    temporal.Ejecuta(QStringLiteral("DROP TABLE IF EXISTS bench_hoja"));
    temporal.Ejecuta(QStringLiteral("CREATE TABLE bench_hoja (Codigo TEXT PRIMARY KEY, Nombre TEXT, Inicial TEXT, "
                                    "Ingreso TEXT, TStock TEXT, Ventas TEXT, OtrSal TEXT, TSalida TEXT, StFinal TEXT, "
                                    "StReal TEXT, Diferen TEXT)"));
    // One transaction for all the inserts, so they don't commit row by row.
    TransaccionDatos t(temporal.carpeta());
    QSqlQuery ins(temporal.db());
    ins.prepare(QStringLiteral("INSERT INTO bench_hoja VALUES (?,?,?,?,?,?,?,?,?,?,?)"));
    while (a.next()) {
        // An article with no sales gets 0 here, and so still has its row on the sheet.
        const double ingreso = a.value(3).toDouble(), venta = r.ventas.value(a.value(0).toString());
        // In the order of the table's columns. With no other outputs, TSalida equals Ventas; with
        // StReal at 0, Diferen equals StFinal. Stock of 100 and sales of 2.5 give 97.5 in both.
        for (const QVariant& v : {a.value(0), a.value(1), QVariant(TextoNumero(a.value(2).toDouble())),
                                  QVariant(TextoNumero(ingreso)), QVariant(TextoNumero(ingreso)),
                                  QVariant(TextoNumero(venta)), QVariant(QStringLiteral("0")),
                                  QVariant(TextoNumero(venta)), QVariant(TextoNumero(ingreso - venta)),
                                  QVariant(QStringLiteral("0")), QVariant(TextoNumero(ingreso - venta))})
            ins.addBindValue(v);
        ins.exec();
        ++r.articulos;
    }
    t.Confirma();
    return r;
}

void CargaHoja_Sql(benchmark::State& s, QString raiz)
{
    camino_completo_detail::Activa(raiz);
    CarpetaDatos& datos = CarpetaDatos::De(PathDatos);
    CarpetaDatos& temporal = CarpetaDatos::De(PathTemporal);
    HojaPlana hoja;
    // The last round's sheet is kept for the counters; bench_hoja goes once the timing is over.
    for (auto _ : s)
        hoja = CargaPlana(datos, temporal);
    temporal.Ejecuta(QStringLiteral("DROP TABLE IF EXISTS bench_hoja"));
    double ventas = 0;
    for (double v : std::as_const(hoja.ventas))
        ventas += v;
    s.counters["articulos"] = hoja.articulos;
    s.counters["ventas"] = ventas;
}

void GrabaYActualiza_Tarvion(benchmark::State& s, QString raiz)
{
    camino_completo_detail::Activa(raiz);
    CarpetaDatos& datos = CarpetaDatos::De(PathDatos);
    Parametro27 = QStringLiteral("1");
    TFMntStock f(nullptr);
    f.FormActivate();
    qint64 estampadas = 0;
    for (auto _ : s) {
        // A save needs a freshly loaded sheet with counted cells, so all of that is prepared with
        // the clock stopped.
        s.PauseTiming();
        f.BitCargarClick();
        // Three articles counted, as a cook counts the day's few.
        for (int fila = 0; fila < 3 && fila < f.Modelo->rowCount(); ++fila)
            f.EditaCelda(fila, 8, QStringLiteral("25"));
        // Read before the save, which loads the sheet again and may leave another folio on the
        // label.
        const QString folio = f.LbFolioStock->text();
        // Cleared first, so that an answer left from an earlier round can't be taken in place of
        // this Ok.
        Mensajes::LimpiaGuion();
        Mensajes::EncolaRespuesta(Mensajes::Ok);
        s.ResumeTiming();
        f.BitGrabaClick();
        s.PauseTiming();
        // Without this the next load would no longer find these sales, and later rounds would time
        // a save with nothing to stamp.
        estampadas = Desestampa(datos, folio);
        s.ResumeTiming();
    }
    Mensajes::LimpiaGuion();
    s.counters["estampadas"] = double(estampadas);
}

// At the least: the folio advanced, the sales read stamped, the sheet copied,
// the daily values reset, the counted stock written, in one transaction; then
// the sheet loaded again, as the save does.
void GrabaYActualiza_Sql(benchmark::State& s, QString raiz)
{
    camino_completo_detail::Activa(raiz);
    CarpetaDatos& datos = CarpetaDatos::De(PathDatos);
    CarpetaDatos& temporal = CarpetaDatos::De(PathTemporal);
    // The column that identifies a row for the engine; it serves to write back to the same
    // PGenerales row that was read.
    const QString fila = datos.motor().ColumnaFila();
    qint64 estampadas = 0;
    for (auto _ : s) {
        s.PauseTiming();
        // Outside the timing, as in the form's benchmark; it also leaves the bench_hoja that the
        // save copies from.
        const HojaPlana hoja = CargaPlana(datos, temporal);
        s.ResumeTiming();
        QString folio;
        {
            TransaccionDatos t(PathDatos);
            QSqlQuery pg = datos.Ejecuta(QStringLiteral("SELECT %1, FolioStockD FROM PGenerales LIMIT 1").arg(fila));
            pg.next();
            const qint64 filaPg = pg.value(0).toLongLong();
            // The next folio, padded to eight digits: "00000001" gives "00000002".
            folio = QString::number(EnteroTexto(ExtraeDigitos(pg.value(1).toString())) + 1).rightJustified(8, u'0');
            pg.finish();
            QSqlQuery cab(datos.db()), det(datos.db());
            // The condition asks for an empty folio besides the key, so a sale that already has a
            // folio keeps it. The new folio binds first, then the key, and the empty folio last.
            const QString mesa = QStringLiteral("Salon = ? AND Numero = ? AND NCierre = ? AND ") + Igual(datos, "FolioStockD");
            cab.prepare(QStringLiteral("UPDATE CierCmd SET FolioStockD = ? WHERE ") + mesa);
            det.prepare(QStringLiteral("UPDATE DetCierCmd SET FolioStockD = ? WHERE ") + mesa);
            for (const QString& m : hoja.mesas) {
                const QStringList k = m.split(u'\t');
                for (QSqlQuery* q : {&cab, &det}) {
                    // NCierre became text inside the key and is bound as a number again.
                    for (const QVariant& v : {QVariant(folio), QVariant(k[0]), QVariant(k[1]), QVariant(k[2].toLongLong()),
                                              QVariant(kSinFolio)})
                        q->addBindValue(v);
                    q->exec();
                }
            }
            QSqlQuery cabD(datos.db()), detD(datos.db());
            const QString directa = QStringLiteral("Folio = ? AND Fecha = ? AND ") + Igual(datos, "FolioStockD");
            cabD.prepare(QStringLiteral("UPDATE CierCmdVtaD SET FolioStockD = ? WHERE ") + directa);
            detD.prepare(QStringLiteral("UPDATE DetCierCmdVtaD SET FolioStockD = ? WHERE ") + directa);
            for (const QString& v : hoja.directas) {
                const QStringList k = v.split(u'\t');
                for (QSqlQuery* q : {&cabD, &detD}) {
                    for (const QVariant& x : {QVariant(folio), QVariant(k[0]), QVariant(k[1]), QVariant(kSinFolio)})
                        q->addBindValue(x);
                    q->exec();
                }
            }
            QSqlQuery hojaq = temporal.Ejecuta(QStringLiteral("SELECT Codigo, Nombre, Inicial, Ingreso, StReal FROM bench_hoja"));
            QSqlQuery copia(datos.db()), dia(datos.db()), inv(datos.db());
            copia.prepare(QStringLiteral("INSERT INTO StockBakUp (FolioStockD, Codigo, Nombre, StockIni, Ingreso, StockReal) "
                                         "VALUES (?,?,?,?,?,?)"));
            // The counted stock becomes the day's opening stock, and the other daily values go
            // back to zero.
            dia.prepare(QStringLiteral("UPDATE StockDia SET StockIni = ?, Ingreso = 0, TotalStock = 0, OtrSalidas = 0, "
                                       "TotalSalidas = 0, StockReal = 0 WHERE %1").arg(Llave("Codigo")));
            inv.prepare(QStringLiteral("UPDATE Inventario SET EquivDet = ?, ExistAct = ?, InvInicial = ? WHERE %1")
                            .arg(Llave("Codigo")));
            int n = 0;
            while (hojaq.next()) {
                const QString codigo = hojaq.value(0).toString();
                // The count is taken as 25 for every article in the copy, the same figure the
                // form's benchmark types in its cells.
                for (const QVariant& v : {QVariant(folio), QVariant(codigo), hojaq.value(1),
                                          QVariant(NumeroTexto(hojaq.value(2).toString(), 6)),
                                          QVariant(NumeroTexto(hojaq.value(3).toString(), 6)), QVariant(25.0)})
                    copia.addBindValue(v);
                copia.exec();
                dia.addBindValue(25.0);
                dia.addBindValue(codigo);
                dia.exec();
                // Inventory is written for three articles only, to match the three cells edited in
                // the form's benchmark.
                if (n++ < 3) {
                    for (const QVariant& v : {QVariant(25.0), QVariant(25.0), QVariant(25.0), QVariant(codigo)})
                        inv.addBindValue(v);
                    inv.exec();
                }
            }
            // In the same transaction as the stamps, so a folio can't be used on sales without the
            // counter moving, nor the reverse.
            datos.EjecutaCambio(QStringLiteral("UPDATE PGenerales SET FolioStockD = ?, UltCieInvCmd = ? WHERE %1 = ?").arg(fila),
                                {folio, QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")), filaPg});
            t.Confirma();
        }
        // Timed as part of the save. The sales just stamped no longer enter this load, so it is
        // lighter than the one that came before the save.
        CargaPlana(datos, temporal);
        s.PauseTiming();
        // The copy and the stamps are undone, but the counter in PGenerales is not: each round
        // takes a new folio.
        datos.EjecutaCambio(QStringLiteral("DELETE FROM StockBakUp WHERE %1").arg(Llave("FolioStockD")), {folio});
        estampadas = Desestampa(datos, folio);
        s.ResumeTiming();
    }
    temporal.Ejecuta(QStringLiteral("DROP TABLE IF EXISTS bench_hoja"));
    s.counters["estampadas"] = double(estampadas);
}

}  // namespace camino_conteo_detail

void GeneraConteoCamino(const QString& datos)
{
    using namespace camino_conteo_detail;
    CarpetaDatos& base = CarpetaDatos::De(datos);
    // A folio above zero means the folder is already prepared, or has had a count; stamping again
    // would hide the last day's sales.
    if (Digitos(base, QStringLiteral("SELECT FolioStockD FROM PGenerales LIMIT 1")) > 0)
        return;
    QSqlQuery f = base.Ejecuta(QStringLiteral("SELECT MAX(Fecha) FROM CierCmd"));
    const QString ultimo = f.next() ? f.value(0).toString() : QString();
    f.finish();
    // MAX over no sales gives a null, read as an empty text. Nothing is stamped and the counter
    // stays, so a later call can still do the work.
    if (ultimo.isEmpty())
        return;
    std::fprintf(stderr, "Estampando las ventas anteriores a %s con un folio de conteo ...\n", qPrintable(ultimo));
    TransaccionDatos t(datos);
    // The last day of CierCmd rules all four tables. If it is the 31st, sales up to the 30th get
    // the folio and those of the 31st stay uncounted.
    for (const char* tabla : {"CierCmd", "DetCierCmd", "CierCmdVtaD", "DetCierCmdVtaD"}) {
        base.EjecutaCambio(QStringLiteral("UPDATE %1 SET FolioStockD = ? WHERE Fecha < ?").arg(QLatin1String(tabla)),
                           {kFolioHistoria, ultimo});
        // Written even where no folio was set: a null would not match the search for ''.
        base.EjecutaCambio(QStringLiteral("UPDATE %1 SET FolioStockD = '' WHERE Fecha >= ?").arg(QLatin1String(tabla)),
                           {ultimo});
    }
    // This is the mark tested at the top; being in the same transaction, it can't stand without
    // the stamps.
    base.EjecutaCambio(QStringLiteral("UPDATE PGenerales SET FolioStockD = ?"), {kFolioHistoria});
    t.Confirma();
}

void RegistraBenchConteo(const QString& raizHistoria)
{
    using namespace camino_conteo_detail;
    // Expects a folder already prepared by GeneraConteoCamino, which is what limits the load to
    // one day. As both saves take their stamps off, the order of the four doesn't change which
    // sales are found.
    benchmark::RegisterBenchmark("Conteo/CargaHoja/Tarvion", CargaHoja_Tarvion, raizHistoria)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Conteo/CargaHoja/Sql", CargaHoja_Sql, raizHistoria)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Conteo/GrabaYActualiza/Tarvion", GrabaYActualiza_Tarvion, raizHistoria)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Conteo/GrabaYActualiza/Sql", GrabaYActualiza_Sql, raizHistoria)->Unit(benchmark::kMillisecond);
}
