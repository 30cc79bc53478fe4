/*
 * Seeds supplier purchases in a data folder and times three paths over such data: posting a
 * purchase, loading one article's history and listing the documents paid in a month. The seeding
 * takes its dates from the closed sales in CierCmd, so those must be there first. Each benchmark
 * makes its installation current, then sets the globals for its work, and only then enters the
 * timed loop. Seeding and benchmarks build article and supplier codes with the same two helpers,
 * so they meet on the same keys.
 */
#include "camino_compras.h"

#include "accounts/compras.h"
#include "accounts/informescartera.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/tablas.h"
#include "historia_ventas.h"
#include "inventory/tfctactearticulo.h"
#include "platform/database.h"
#include "platform/table.h"
#include "reports/tablatrabajo.h"

#include <QDate>
#include <QLineEdit>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace camino_completo_detail {
// The installation the benchmarks of the whole road run on (camino_completo.cpp).
void Activa(const QString& raiz);
}  // namespace camino_completo_detail

namespace {

// Also the number of lines PostCompra20 posts, one per article; the document totals written there
// hold for 20 lines only.
constexpr int kArticulosCompra = 20;
constexpr int kProveedoresCompra = 20;

// Padded to two digits: 3 gives "CMPB03" and 20 gives "CMPB20".
QString ArticuloCompra(int i) { return QStringLiteral("CMPB%1").arg(i, 2, 10, QLatin1Char('0')); }
QString ProveedorCompra(int i) { return QString::number(77000000 + i); }

// Article 1 stands for the whole set, so call this inside a transaction, as both callers do: a
// load cut halfway would otherwise leave article 1 behind and the rest would not be added later.
void ArticulosYProveedores(CarpetaDatos& base)
{
    if (historia_ventas::HistoriaHecha(base, QStringLiteral("SELECT COUNT(*) FROM Inventario WHERE Codigo = ?"),
                                       {ArticuloCompra(1)}))
        return;
    for (int i = 1; i <= kArticulosCompra; ++i)
        base.EjecutaCambio(QStringLiteral("INSERT INTO Inventario (Codigo, Nombre, FactorCnv, ExistAct, EquivDet, CostoAct, "
                                          "Utilidad1) VALUES (?, ?, 1, 100, 100, 500, 30)"),
                           {ArticuloCompra(i), QStringLiteral("ARTICULO DE COMPRA %1").arg(i)});
    for (int i = 1; i <= kProveedoresCompra; ++i)
        base.EjecutaCambio(QStringLiteral("INSERT INTO Proveedor (Codigo, CodAux, Nombre) VALUES (?, '', ?)"),
                           {ProveedorCompra(i), QStringLiteral("PROVEEDOR %1").arg(i)});
}

void PostCompra20(benchmark::State& s, QString raiz)
{
    camino_completo_detail::Activa(raiz);
    IVA = QStringLiteral("19");
    CamCostUti = QStringLiteral("1");
    PreNetIva = QStringLiteral("0");
    CierreCnt.clear();
    {
        TransaccionDatos t(PathDatos);
        ArticulosYProveedores(CarpetaDatos::De(PathDatos));
        t.Confirma();
    }
    // Filled once and handed to every posting. Each line is 3 x 520 = 1560, less 5 % = 1482.
    TablaTrabajo lineas(QString::fromLatin1(kDefinicionLineasCompra), QStringLiteral("Secuencia"));
    for (int i = 1; i <= kArticulosCompra; ++i)
        EscribeFila(lineas.tabla, true, [&] {
            lineas.tabla.FieldByName(QStringLiteral("Secuencia")) = i;
            lineas.tabla.FieldByName(QStringLiteral("Codigo")) = ArticuloCompra(i);
            lineas.tabla.FieldByName(QStringLiteral("Descrip")) = QStringLiteral("ARTICULO DE COMPRA");
            lineas.tabla.FieldByName(QStringLiteral("Cantidad")) = QStringLiteral("3");
            lineas.tabla.FieldByName(QStringLiteral("Costo")) = QStringLiteral("520");
            lineas.tabla.FieldByName(QStringLiteral("Descto")) = QStringLiteral("5");
            lineas.tabla.FieldByName(QStringLiteral("Total")) = QStringLiteral("1482");
        });
    // Static, so the repetitions and both folders share one sequence and no number comes twice in
    // a process. It starts far above the generated invoices, which count from 1.
    static qint64 numero = 90000000;
    DocumentoCompra d;
    d.tipo = QStringLiteral("FAC");
    d.rut = ProveedorCompra(7);
    d.fechaEmi = d.fechaVct = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    // The sums of the 20 lines: 20 x 1560 = 31200 before discount, 20 x 1482 = 29640 net, 19 % of
    // that rounded to 5632, and 35272 in all.
    d.totalOp = 31200;
    d.neto = 29640;
    d.iva = 5632;
    d.total = d.saldo = 35272;
    for (auto _ : s) {
        d.numero = QString::number(++numero);
        // A refused posting could pass for a fast one, so it is reported as an error.
        if (RegistraCompra(d, lineas.tabla) != ResultadoCompra::Grabada)
            s.SkipWithError("la compra no se grabo");
    }
}

// One article's purchase history, as "&Cargar" loads it.
void HistoricoArticulo(benchmark::State& s, QString raiz)
{
    camino_completo_detail::Activa(raiz);
    Parametro10 = QStringLiteral("PRO");
    TFCtaCteArticulo f(nullptr);
    // The generator puts this article in 8 of every 20 consecutive invoices, so its history grows
    // with the days generated.
    f.EdCodigo->setText(ArticuloCompra(3));
    for (auto _ : s)
        f.BitCargarClick();
}

// A month of supplier documents paid, as the selector hands the range.
void DoctosPagadosMes(benchmark::State& s, QString raiz)
{
    camino_completo_detail::Activa(raiz);
    // The month ends 30 days back: run on 31 March, it goes from 1 February to 1 March.
    const QDate hasta = QDate::currentDate().addDays(-30);
    Parametro1 = hasta.addMonths(-1).toString(QStringLiteral("dd/MM/yyyy"));
    Parametro2 = hasta.toString(QStringLiteral("dd/MM/yyyy"));
    Parametro10 = QStringLiteral("PRO");
    for (auto _ : s) {
        // Built anew in each round, so its construction is timed along with the rows.
        TFDoctosPagados r;
        benchmark::DoNotOptimize(r.Filas());
    }
}

}  // namespace

void GeneraComprasCamino(const QString& datos)
{
    CarpetaDatos& base = CarpetaDatos::De(datos);
    // One supplier invoice, whatever its origin, counts as the load already done.
    if (historia_ventas::HistoriaHecha(base, QStringLiteral("SELECT COUNT(*) FROM Facturas WHERE ClienProve = 'PRO'")))
        return;
    // MIN and MAX give a row even with no sales, but a null one; the dates then stay invalid,
    // which is tested below.
    QSqlQuery f = base.Ejecuta(QStringLiteral("SELECT MIN(Fecha), MAX(Fecha) FROM CierCmd"));
    QDate desde, hasta;
    if (f.next()) {
        desde = f.value(0).toDate();
        hasta = f.value(1).toDate();
    }
    f.finish();
    TransaccionDatos t(datos);
    ArticulosYProveedores(base);
    if (!desde.isValid() || !hasta.isValid()) {
        // With no sales there is no range to fill: the articles and suppliers are kept, and as no
        // invoice was written, a later call tries again.
        t.Confirma();
        return;
    }
    std::fprintf(stderr, "Generando compras diarias de %s a %s ...\n", qPrintable(desde.toString(Qt::ISODate)),
                 qPrintable(hasta.toString(Qt::ISODate)));
    QSqlQuery cab(base.db()), det(base.db());
    // The fixed amounts agree with the lines below: 8 x 1500 = 12000, plus 19 % (2280) = 14280,
    // which is also the cheque's amount.
    cab.prepare(QStringLiteral("INSERT INTO Facturas (TipoDoc, Rut, CodAux, Numero, Operacion, ClienProve, FechaEmi, "
                               "FechaVct, TotalOp, Neto, Iva, Total, Pagado, Saldo) "
                               "VALUES ('FAC', ?, '', ?, 'FAC', 'PRO', ?, ?, 12000, 12000, 2280, 14280, 0, 14280)"));
    det.prepare(QStringLiteral("INSERT INTO DetFact (TipoDoc, Rut, CodAux, Numero, Secuencia, FechaEmi, FechaVct, Neto, "
                               "Codigo, Descrip, Cantidad, PUnitario, TotalLinDe, Descto, ClientProv, ProdServ) "
                               "VALUES ('FAC', ?, '', ?, ?, ?, ?, 1500, ?, 'ARTICULO DE COMPRA', 3, 500, 1500, '0', "
                               "'PRO', 'PRD')"));
    // Each invoice paid by a cheque of the same day.
    QSqlQuery che(base.db());
    che.prepare(QStringLiteral("INSERT INTO Doctos (Rut, CodAux, TipoDoc, DocIni, DocPago, NDocPago, FecEmi, FecVct, "
                               "Monto, Estado, ClienProv, Banco) VALUES (?, '', 'CHE', ?, 'FAC', ?, ?, ?, 14280, '003', "
                               "'PRO', 'BANCO')"));
    qint64 numero = 1;
    for (QDate d = desde; d <= hasta; d = d.addDays(1)) {
        const QString fecha = d.toString(Qt::ISODate);
        for (int k = 0; k < 3; ++k, ++numero) {
            // Suppliers take turns: invoice 1 goes to supplier 2, invoice 19 to supplier 20,
            // invoice 20 to supplier 1.
            const QString rut = ProveedorCompra(1 + numero % kProveedoresCompra);
            const QString num = QString::number(numero).rightJustified(8, QLatin1Char('0'));
            for (const QVariant& v : {QVariant(rut), QVariant(num), QVariant(fecha), QVariant(fecha)})
                cab.addBindValue(v);
            cab.exec();
            // Values bind by position. The invoice number goes in twice, for DocIni and for
            // NDocPago.
            for (const QVariant& v : {QVariant(rut), QVariant(num), QVariant(num), QVariant(fecha), QVariant(fecha)})
                che.addBindValue(v);
            che.exec();
            // Eight consecutive articles, wrapping after the last: invoice 15 takes 17 to 20 and
            // then 1 to 4. No article repeats within an invoice while there are at least eight.
            for (int l = 1; l <= 8; ++l) {
                for (const QVariant& v : {QVariant(rut), QVariant(num), QVariant(l), QVariant(fecha), QVariant(fecha),
                                          QVariant(ArticuloCompra(1 + (numero + l) % kArticulosCompra))})
                    det.addBindValue(v);
                det.exec();
            }
        }
    }
    t.Confirma();
}

void RegistraBenchCompras(const QString& raizVacia, const QString& raizHistoria)
{
    // Posting runs on both folders for comparison; the two readings run on the history alone,
    // since they need its past purchases.
    benchmark::RegisterBenchmark("Vacia/PostCompra20/Tarvion", PostCompra20, raizVacia)
        ->Unit(benchmark::kMillisecond)->Repetitions(3);
    benchmark::RegisterBenchmark("Historia/PostCompra20/Tarvion", PostCompra20, raizHistoria)
        ->Unit(benchmark::kMillisecond)->Repetitions(3);
    benchmark::RegisterBenchmark("Historia/HistoricoArticulo/Tarvion", HistoricoArticulo, raizHistoria)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Historia/DoctosPagadosMes/Tarvion", DoctosPagadosMes, raizHistoria)
        ->Unit(benchmark::kMillisecond);
}
