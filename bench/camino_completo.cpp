#include "camino_completo.h"

#include "core/catalogo.h"
#include "core/cierre.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/instalacion.h"
#include "core/mesas.h"
#include "core/tablas.h"
#include "historia_ventas.h"
#include "mejortiempo.h"
#include "payment/cierrepago.h"
#include "platform/database.h"
#include "platform/motor.h"
#include "platform/table.h"
#include "tableservice/aperturamesa.h"
#include "tableservice/etiquetapulsable.h"
#include "tableservice/tfmapa1024x768.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace camino_completo_detail {

QString gActiva;   // the installation the data module has open
QHash<QString, QString> gServidores;   // installation -> its server's URL (none: SQLite)

// The plain SQL with the engine's row id in place of ROWID.
QString ConFila(CarpetaDatos& base, const char* sql)
{
    return QString::fromLatin1(sql).replace(QStringLiteral("ROWID"), base.motor().ColumnaFila());
}

// A text of eight digits from a whole number, on either engine.
QString OchoDigitos(const QString& expr)
{
    return QStringLiteral("substr('0000000' || %1, length('0000000' || %1) - 7)").arg(expr);
}

// A statement of the floors, kept prepared as the table layer keeps its own.
QSqlQuery& Consulta(CarpetaDatos& base, const QString& sql, const QVariantList& valores = {})
{
    QSqlQuery& q = base.Preparada(sql);
    for (int i = 0; i < valores.size(); ++i)
        q.bindValue(i, valores[i]);
    base.EjecutaPreparada(q, sql);
    return q;
}

qint64 Contar(CarpetaDatos& base, const QString& sql, const QVariantList& valores = {})
{
    QSqlQuery& q = Consulta(base, sql, valores);
    const qint64 n = q.next() ? q.value(0).toLongLong() : 0;
    q.finish();
    return n;
}

// Inserts a row with every field of the table, as a post writes it: the
// values given, the rest empty or zero.
void InsertaCompleta(CarpetaDatos& base, const QString& tabla, const QHash<QString, QVariant>& valores)
{
    const DefTabla* d = BuscaDefTabla(tabla);
    QStringList campos, marcas;
    QVariantList datos;
    for (const DefCampo& c : d->campos) {
        const QString nombre = QLatin1String(c.nombre);
        campos << nombre;
        marcas << QStringLiteral("?");
        const bool numero = c.tipo == 'N' || c.tipo == 'F' || c.tipo == 'L';
        datos << valores.value(nombre, numero ? QVariant(0) : QVariant(QStringLiteral("")));
    }
    base.EjecutaCambio(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabla, campos.join(u','), marcas.join(u',')),
                       datos);
}

// Points the program at an installation (made when missing) and opens its
// data module, with the register "3" open and tickets going to files.
void Activa(const QString& raiz)
{
    if (gActiva == raiz)
        return;
    if (Dt1)
        LiberaDt1();
    historia_ventas::AbreInstalacion(raiz, gServidores.value(raiz));
    GeneraDocumentosCamino(PathDatos);
    CreaDt1();
    ImpBolPto = PathTemporal;
    ImpValPto = PathTemporal + QStringLiteral("/TMPARCHVAL.TXT");
    IVA = QStringLiteral("19");
    CajaActual = CodigoUsuario = QStringLiteral("3");
    CarpetaDatos& base = CarpetaDatos::De(PathDatos);
    if (Contar(base, QStringLiteral("SELECT COUNT(*) FROM Caja WHERE Caja='3'")) == 0)
        base.EjecutaCambio(QStringLiteral("INSERT INTO Caja (Caja, Fecha, Hora, Cajero) VALUES ('3', ?, '08:00:00', '3')"),
                           {QDate::currentDate().toString(Qt::ISODate)});
    gActiva = raiz;
}

// ---- the data module's opening --------------------------------------------

void AbreDt1_Tarvion(benchmark::State& s, QString raiz)
{
    Activa(raiz);
    for (auto _ : s) {
        s.PauseTiming();
        CierraTablasDt1();
        s.ResumeTiming();
        AbreTablasDt1();
    }
}

// At the least, per table: its columns (from the engine's catalogue), and its
// first row in key order.
void AbreDt1_Sql(benchmark::State& s, QString raiz)
{
    Activa(raiz);
    CarpetaDatos& base = CarpetaDatos::De(PathDatos);
    const QString fila = base.motor().ColumnaFila();
    QList<QPair<QString, QString>> tablas;
    for (TTable* t : Dt1->findChildren<TTable*>())
        if (t->Active() && t->DatabaseName == PathDatos)
            if (const DefTabla* d = BuscaDefTabla(t->TableName))
                tablas.append({QString::fromLatin1(d->nombre), QString::fromLatin1(d->llave).replace(u';', u',')});
    for (auto _ : s) {
        for (const auto& [tabla, llave] : tablas) {
            QSqlQuery& c = base.EnServidor()
                               ? Consulta(base, QStringLiteral("SELECT attname, atttypid FROM pg_attribute WHERE attrelid = "
                                                               "?::regclass AND attnum > 0 AND NOT attisdropped"),
                                          {base.motor().Cita(tabla)})
                               : Consulta(base, QStringLiteral("PRAGMA table_info(\"%1\")").arg(tabla));
            while (c.next()) {
            }
            c.finish();
            QSqlQuery& q = Consulta(base, QStringLiteral("SELECT %3, * FROM %1 ORDER BY %2 LIMIT 1")
                                              .arg(base.motor().Cita(tabla),
                                                   llave.isEmpty() ? fila : llave + QStringLiteral(",") + fila, fila));
            if (q.next())
                benchmark::DoNotOptimize(q.record().count());
            q.finish();
        }
    }
    s.counters["tablas"] = double(tablas.size());
}

// ---- the map's reload of a 110-table salon ----------------------------------

void RecargaMapa_Tarvion(benchmark::State& s, QString raiz)
{
    Activa(raiz);
    InformeConsumoMesa = VistaConsumo = QStringLiteral("1");
    auto mapa = std::make_unique<TFMapa1024x768>(nullptr);
    mapa->sPincho = QStringLiteral("3");
    for (auto _ : s)
        mapa->CargaMapaOcupacion();
    s.counters["ocupadas"] = mapa->stMesaOcup->text().toDouble();
}

// At the least: the salon's rows in key order, every field read, and the
// waiter's name of each open table.
void RecargaMapa_Sql(benchmark::State& s, QString raiz)
{
    Activa(raiz);
    CarpetaDatos& base = CarpetaDatos::De(PathDatos);
    const QString sqlMesas = ConFila(base, "SELECT ROWID, * FROM Mesas WHERE Salon=? ORDER BY Codigo, ROWID");
    for (auto _ : s) {
        QSqlQuery& m = Consulta(base, sqlMesas,
                                {QStringLiteral("3")});
        const QSqlRecord r = m.record();
        const int garzon = r.indexOf(QStringLiteral("Garzon")), campos = r.count();
        while (m.next()) {
            for (int i = 0; i < campos; ++i)
                benchmark::DoNotOptimize(m.value(i));
            const QString g = m.value(garzon).toString();
            if (g.isEmpty())
                continue;
            QSqlQuery& v = Consulta(base, QStringLiteral("SELECT Nombre FROM Vendedor WHERE Codigo=?"), {g});
            if (v.next())
                benchmark::DoNotOptimize(v.value(0));
            v.finish();
        }
        m.finish();
    }
}

// ---- saving an order of 10 lines ---------------------------------------------

const struct {
    const char *codigo, *nombre, *mascara;
    int precio;
} kProductos[] = {{"400001", "LOMO A LO POBRE", "0010000", 12900},
                  {"400002", "POLLO ASADO CON ARROZ", "0010000", 9900},
                  {"400003", "ARROZ CON SALSA DE TOMATE", "0010000", 6500},
                  {"200001", "ENSALADA CHILENA", "0010000", 4500},
                  {"100001", "BEBIDA LATA 350CC", "0100000", 1900}};

TTable& TrabajoPedido()
{
    static TTable t;
    if (t.Active() && t.DatabaseName != PathTemporal)
        t.Close();
    if (!t.Active()) {
        t.DatabaseName = PathTemporal;
        t.TableName = GeneraTempPlato(QStringLiteral("TempPlatoBench"), PathTemporal);
        t.Open();
    }
    return t;
}

void LlenaLineas(TTable& lineas, int n)
{
    while (!lineas.IsEmpty()) {
        lineas.First();
        lineas.Delete();
    }
    for (int i = 0; i < n; ++i) {
        const auto& p = kProductos[i % 5];
        lineas.Insert();
        lineas.FieldByName("Loaded") = "2";
        lineas.FieldByName("Menu") = "2";
        lineas.FieldByName("Secuencia") = i + 1;
        lineas.FieldByName("Codigo") = p.codigo;
        lineas.FieldByName("CodOriginal") = p.codigo;
        lineas.FieldByName("Descrip") = p.nombre;
        lineas.FieldByName("Impresora") = p.mascara;
        lineas.FieldByName("Imprime") = "1";
        lineas.FieldByName("Cantidad") = "1";
        lineas.FieldByName("Precio") = QString::number(p.precio);
        lineas.FieldByName("Total") = QString::number(p.precio);
        lineas.FieldByName("Consumo") = QString::number(p.precio);
        lineas.FieldByName("Garzon") = "4";
        lineas.Post();
    }
}

void Libera(const QString& mesa)
{
    TransaccionDatos t(PathDatos);
    SalonActual = QStringLiteral("1");
    MesaActual = mesa;
    BorraComandaMesa(SalonActual, MesaActual);
    LimpiaMesa(EstadoMesa::Libre);
    t.Confirma();
}

void GrabaPedido10_Tarvion(benchmark::State& s, QString raiz)
{
    Activa(raiz);
    Libera(QStringLiteral("11"));
    AbreMesa(QStringLiteral("1"), QStringLiteral("11"), QStringLiteral("4"), 2);
    TTable& lineas = TrabajoPedido();
    for (auto _ : s) {
        s.PauseTiming();
        LlenaLineas(lineas, 10);
        s.ResumeTiming();
        GrabaComandaMesa(lineas, QStringLiteral("1"), QStringLiteral("11"), QStringLiteral("0"), QString(),
                         QStringLiteral("0"));
        s.PauseTiming();
        BorraComandaMesa(QStringLiteral("1"), QStringLiteral("11"));
        s.ResumeTiming();
    }
    Libera(QStringLiteral("11"));
}

// The same reads and writes in one transaction: the table's row checked; for
// each line its number, the same product looked up on the order, the row
// with every field; the table's totals.
void GrabaPedido10_Sql(benchmark::State& s, QString raiz)
{
    Activa(raiz);
    CarpetaDatos& base = CarpetaDatos::De(PathDatos);
    const QString sqlIgual = ConFila(base, "SELECT ROWID, * FROM Comanda WHERE Salon=? AND Numero=? AND Codigo=? "
                                           "ORDER BY Secuencia, ROWID LIMIT 1");
    for (auto _ : s) {
        {
            TransaccionDatos t(PathDatos);
            QSqlQuery& m = Consulta(base, QStringLiteral("SELECT Abierta, FolioCierre FROM Mesas WHERE Salon=? AND Codigo=?"),
                                    {QStringLiteral("1"), QStringLiteral("12")});
            m.next();
            m.finish();
            for (int i = 0; i < 10; ++i) {
                const auto& p = kProductos[i % 5];
                // The line's number, and the same product already on the order.
                const qint64 secuencia =
                    Contar(base, QStringLiteral("SELECT MAX(Secuencia) FROM Comanda WHERE Salon=? AND Numero=?"),
                           {QStringLiteral("1"), QStringLiteral("12")}) + 1;
                QSqlQuery& igual = Consulta(base, sqlIgual,
                                            {QStringLiteral("1"), QStringLiteral("12"), QLatin1String(p.codigo)});
                igual.next();
                igual.finish();
                InsertaCompleta(base, QStringLiteral("Comanda"),
                                {{"Salon", QStringLiteral("1")}, {"Numero", QStringLiteral("12")},
                                 {"Codigo", QLatin1String(p.codigo) + QString::number(i)},
                                 {"CodOriginal", QLatin1String(p.codigo)}, {"Secuencia", secuencia},
                                 {"Descrip", QLatin1String(p.nombre)}, {"Cantidad", QStringLiteral("1")},
                                 {"Precio", QString::number(p.precio)}, {"Total", QString::number(p.precio)},
                                 {"Impresora", QLatin1String(p.mascara)}, {"Garzon", QStringLiteral("4")},
                                 {"NCierre", 1}});
            }
            base.EjecutaCambio(QStringLiteral("UPDATE Mesas SET TotNeto=?, Consumo=?, Abierta='1' WHERE Salon=? AND Codigo=?"),
                               {QStringLiteral("71400"), QStringLiteral("71400"), QStringLiteral("1"), QStringLiteral("12")});
            t.Confirma();
        }
        s.PauseTiming();
        base.EjecutaCambio(QStringLiteral("DELETE FROM Comanda WHERE Salon='1' AND Numero='12'"), {});
        s.ResumeTiming();
    }
}

// ---- the close of a table of 20 lines with recipes --------------------------

void CierraMesa20_Tarvion(benchmark::State& s, QString raiz)
{
    Activa(raiz);
    const QString mesa = QStringLiteral("10");
    TTable& lineas = TrabajoPedido();
    Libera(mesa);
    for (auto _ : s) {
        s.PauseTiming();
        AbreMesa(QStringLiteral("1"), mesa, QStringLiteral("4"), 2);
        LlenaLineas(lineas, 20);
        GrabaComandaMesa(lineas, QStringLiteral("1"), mesa, QStringLiteral("0"), QString(), QStringLiteral("0"));
        SalonActual = QStringLiteral("1");
        MesaActual = mesa;
        UbicaMesa(SalonActual, MesaActual);
        FolioVenta = Dt1->TMesas.FieldByName(QStringLiteral("FolioCierre")).AsString();
        TipoVentaPago = QStringLiteral("3");
        CuentaSeparada = QStringLiteral("0");
        const qint64 total = 4 * (12900 + 9900 + 6500 + 4500 + 1900);
        DebitoEfe = double(total);
        DetallePago = QStringLiteral("01:%1:").arg(total);
        CursorPropio documento(PathDatos, QStringLiteral("Comanda"), QStringLiteral("Salon;Numero;Codigo;Secuencia"));
        documento.tabla.SetRange({SalonActual, MesaActual});
        VentaBoleta venta;
        venta.aPago = QString::number(total);
        venta.totalBruto = double(total);
        venta.tipoDescuento = QStringLiteral("($)");
        venta.montoPagado = double(total);
        venta.lineas = &Dt1->TComanda;
        venta.documento = &documento.tabla;
        s.ResumeTiming();
        EmiteBoletaVenta(venta);
        s.PauseTiming();
        Libera(mesa);
        s.ResumeTiming();
    }
}

// One stock exit at the least: the article read, its stock written, the next
// kardex number and the kardex row.
void SalidaSql(CarpetaDatos& base, const QString& articulo, double cantidad)
{
    QSqlQuery& a = Consulta(base, QStringLiteral("SELECT EquivDet, FactorCnv, Nombre FROM Inventario WHERE Codigo=?"),
                            {articulo});
    if (!a.next())
        return;
    const double saldo = a.value(0).toDouble() - cantidad;
    const double factor = a.value(1).toDouble();
    const QString nombre = a.value(2).toString();
    a.finish();
    base.EjecutaCambio(QStringLiteral("UPDATE Inventario SET EquivDet=? WHERE Codigo=?"), {saldo, articulo});
    const qint64 registro = Contar(base, QStringLiteral("SELECT MAX(Registro) FROM Kardex")) + 1;
    InsertaCompleta(base, QStringLiteral("Kardex"),
                    {{"Registro", registro}, {"Fecha", QDate::currentDate().toString(Qt::ISODate)},
                     {"Hora", QStringLiteral("13000000")}, {"Codigo", articulo}, {"TipoMov", QStringLiteral("0")},
                     {"Concepto", QStringLiteral("Produccion de Mercaderia")}, {"Articulo", nombre},
                     {"SalUnidad", factor ? cantidad / factor : 0.0}});
}

void RecetaSql(CarpetaDatos& base, const QString& tabla, const QString& codigo, double cantidad)
{
    QList<QPair<QString, double>> lineas;
    {
        QSqlQuery& r = Consulta(base, QStringLiteral("SELECT CodArt, Cantidad FROM %1 WHERE Codigo=? ORDER BY CodArt").arg(tabla),
                                {codigo});
        while (r.next())
            lineas.append({r.value(0).toString(), r.value(1).toDouble()});
        r.finish();
    }
    for (const auto& [articulo, porUnidad] : lineas) {
        if (Contar(base, QStringLiteral("SELECT COUNT(*) FROM Inventario WHERE Codigo=?"), {articulo}) > 0)
            SalidaSql(base, articulo, cantidad * porUnidad);
        else if (Contar(base, QStringLiteral("SELECT COUNT(*) FROM ISubCompuesto WHERE Codigo=?"), {articulo}) > 0)
            RecetaSql(base, QStringLiteral("DSubCompuesto"), articulo, cantidad * porUnidad);
    }
}

// The same reads and writes in one transaction: the receipt number, its file,
// the stock by recipe with its kardex, the register, the closed order and its
// lines, the removal of the open lines, the document and the table's state.
void CierraMesa20_Sql(benchmark::State& s, QString raiz)
{
    Activa(raiz);
    CarpetaDatos& base = CarpetaDatos::De(PathDatos);
    const QString mesa = QStringLiteral("09");
    const QString fecha = QDate::currentDate().toString(Qt::ISODate);
    for (auto _ : s) {
        s.PauseTiming();
        for (int i = 0; i < 20; ++i) {
            const auto& p = kProductos[i % 5];
            base.EjecutaCambio(QStringLiteral("INSERT INTO Comanda (Salon, Numero, Codigo, CodOriginal, Secuencia, Descrip, "
                                              "Cantidad, Precio, Total, NCierre) VALUES ('1',?,?,?,?,?,'1',?,?,1)"),
                               {mesa, QLatin1String(p.codigo), QLatin1String(p.codigo), i + 1, QLatin1String(p.nombre),
                                QString::number(p.precio), QString::number(p.precio)});
        }
        s.ResumeTiming();
        TransaccionDatos t(PathDatos);
        const qint64 numero = Contar(base, QStringLiteral("SELECT Boleta FROM PGenerales LIMIT 1"));
        base.EjecutaCambio(QStringLiteral("UPDATE PGenerales SET Boleta=?"), {numero + 1});
        const QString documento = QString::number(numero).rightJustified(8, u'0');
        Contar(base, QStringLiteral("SELECT COUNT(*) FROM Facturas WHERE TipoDoc='BOL' AND Rut='' AND CodAux='' AND "
                                    "Numero=?"), {documento});
        QList<QStringList> lineas;
        {
            QSqlQuery& c = Consulta(base, QStringLiteral("SELECT Codigo, CodOriginal, Cantidad, Precio, Total, Descrip FROM "
                                                         "Comanda WHERE Salon='1' AND Numero=? ORDER BY Codigo, Secuencia"),
                                    {mesa});
            while (c.next())
                lineas.append({c.value(0).toString(), c.value(1).toString(), c.value(2).toString(),
                               c.value(3).toString(), c.value(4).toString(), c.value(5).toString()});
            c.finish();
        }
        {
            QFile xml(PathTemporal + QStringLiteral("/BSQL.XML"));
            xml.open(QIODevice::WriteOnly);
            for (const QStringList& l : lineas)
                xml.write(("<Detalle><NmbItem>" + l[5] + "</NmbItem><PrcItem>" + l[3] + "</PrcItem></Detalle>\n").toLatin1()
                              .leftJustified(220, ' '));
        }
        Contar(base, QStringLiteral("SELECT FolioCierre FROM Mesas WHERE Salon='1' AND Codigo=?"), {mesa});
        qint64 total = 0;
        for (const QStringList& l : lineas) {
            total += l[4].toLongLong();
            const QString tipo = [&] {
                QSqlQuery& q = Consulta(base, QStringLiteral("SELECT Tipo FROM ICompuesto WHERE Codigo=?"), {l[1]});
                const QString t = q.next() ? q.value(0).toString() : QString();
                q.finish();
                return t;
            }();
            if (tipo == u"R")
                RecetaSql(base, QStringLiteral("DCompuesto"), l[1], l[2].toDouble());
            else
                SalidaSql(base, l[1], l[2].toDouble());
        }
        base.EjecutaCambio(QStringLiteral("UPDATE Caja SET DebitoEfe=DebitoEfe+?, VentaDia=VentaDia+?, Pagado=Pagado+? "
                                          "WHERE Caja='3'"),
                           {double(total), double(total), double(total)});
        const qint64 ncierre =
            Contar(base, QStringLiteral("SELECT MAX(NCierre) FROM CierCmd WHERE Salon='1' AND Numero=?"), {mesa}) + 1;
        InsertaCompleta(base, QStringLiteral("CierCmd"),
                        {{"Salon", QStringLiteral("1")}, {"Numero", mesa}, {"NCierre", ncierre}, {"FolioCierre", documento},
                         {"Fecha", fecha}, {"FechaCie", fecha}, {"Garzon", QStringLiteral("4")},
                         {"Cajero", QStringLiteral("3")}, {"TotNeto", QString::number(total)},
                         {"Total", QString::number(total)}, {"FPago", DetallePago}});
        int secuencia = 0;
        for (const QStringList& l : lineas)
            InsertaCompleta(base, QStringLiteral("DetCierCmd"),
                            {{"Salon", QStringLiteral("1")}, {"Numero", mesa}, {"NCierre", ncierre}, {"Codigo", l[1]},
                             {"Secuencia", ++secuencia}, {"Descrip", l[5]}, {"Cantidad", l[2]}, {"Precio", l[3]},
                             {"Total", l[4]}, {"Fecha", fecha}, {"FechaCie", fecha}, {"FolioCierre", documento}});
        base.EjecutaCambio(QStringLiteral("DELETE FROM Comanda WHERE Salon='1' AND Numero=?"), {mesa});
        InsertaCompleta(base, QStringLiteral("Facturas"),
                        {{"TipoDoc", QStringLiteral("BOL")}, {"Numero", documento}, {"FechaEmi", fecha},
                         {"Caja", QStringLiteral("3")}, {"Cajero", QStringLiteral("3")}, {"Total", double(total)},
                         {"Pagado", double(total)}, {"Garzon", QStringLiteral("4")}});
        base.EjecutaCambio(QStringLiteral("UPDATE Mesas SET Abierta='6' WHERE Salon='1' AND Codigo=?"), {mesa});
        t.Confirma();
    }
}

void Registra(const char* grupo, const QString& raiz)
{
    const auto nombre = [grupo](const char* b) { return std::string(grupo) + "/" + b; };
    // Three runs each, the best kept: see ReporteMejorTiempo.
    benchmark::RegisterBenchmark(nombre("AbreDt1/Tarvion").c_str(), AbreDt1_Tarvion, raiz)->Unit(benchmark::kMillisecond)->Repetitions(3);
    benchmark::RegisterBenchmark(nombre("AbreDt1/Sql").c_str(), AbreDt1_Sql, raiz)->Unit(benchmark::kMillisecond)->Repetitions(3);
    benchmark::RegisterBenchmark(nombre("RecargaMapa/Tarvion").c_str(), RecargaMapa_Tarvion, raiz)
        ->Unit(benchmark::kMicrosecond)->Repetitions(3);
    benchmark::RegisterBenchmark(nombre("RecargaMapa/Sql").c_str(), RecargaMapa_Sql, raiz)->Unit(benchmark::kMicrosecond)->Repetitions(3);
    benchmark::RegisterBenchmark(nombre("GrabaPedido10/Tarvion").c_str(), GrabaPedido10_Tarvion, raiz)
        ->Unit(benchmark::kMicrosecond)->Repetitions(3);
    benchmark::RegisterBenchmark(nombre("GrabaPedido10/Sql").c_str(), GrabaPedido10_Sql, raiz)
        ->Unit(benchmark::kMicrosecond)->Repetitions(3);
    benchmark::RegisterBenchmark(nombre("CierraMesa20/Tarvion").c_str(), CierraMesa20_Tarvion, raiz)
        ->Unit(benchmark::kMillisecond)->Repetitions(3);
    benchmark::RegisterBenchmark(nombre("CierraMesa20/Sql").c_str(), CierraMesa20_Sql, raiz)
        ->Unit(benchmark::kMillisecond)->Repetitions(3);
}

}  // namespace camino_completo_detail

void GeneraDocumentosCamino(const QString& datos)
{
    using camino_completo_detail::Contar;
    using camino_completo_detail::OchoDigitos;
    CarpetaDatos& base = CarpetaDatos::De(datos);
    const QString fila = base.motor().ColumnaFila();
    TransaccionDatos t(datos);
    if (Contar(base, QStringLiteral("SELECT COUNT(*) FROM Mesas WHERE Salon='3'")) == 0) {
        const QString hoy = QDate::currentDate().toString(Qt::ISODate);
        for (int i = 1; i <= 110; ++i) {
            const bool abierta = i % 2 == 0;
            base.EjecutaCambio(QStringLiteral("INSERT INTO Mesas (Salon, Codigo, Nombre, Estado, Abierta, Atendida, "
                                              "Capacidad, FecOpen, TimeOpen, Garzon, Consumo, TotNeto, FolioCierre) "
                                              "VALUES ('3',?,?,'1',?,'1','4',?,?,?,?,?,?)"),
                               {QString::number(i).rightJustified(3, u'0'), QStringLiteral("Salon %1").arg(i),
                                abierta ? QStringLiteral("1") : QStringLiteral("0"), abierta ? hoy : QStringLiteral(""),
                                abierta ? QStringLiteral("12:30:00") : QStringLiteral(""),
                                abierta ? QStringLiteral("%1").arg(4 + i % 2) : QStringLiteral(""),
                                abierta ? QString::number(1000 * i) : QStringLiteral("0"),
                                abierta ? QString::number(1000 * i) : QStringLiteral("0"),
                                abierta ? QString::number(9000000 + i).rightJustified(8, u'0') : QStringLiteral("")});
        }
        base.EjecutaCambio(QStringLiteral("UPDATE PGenerales SET Salon3='Salon Grande'"), {});
    }
    const qint64 ventas = Contar(base, QStringLiteral("SELECT COUNT(*) FROM CierCmd"));
    if (ventas > 0 && Contar(base, QStringLiteral("SELECT COUNT(*) FROM Facturas")) == 0) {
        std::fprintf(stderr, "Generando documentos, pagos y cajas de %lld ventas ...\n", ventas);
        // One receipt per sale, numbered in the order of the sales.
        base.EjecutaCambio(
            QStringLiteral("INSERT INTO Facturas (TipoDoc, Rut, CodAux, Numero, ClienProve, FechaEmi, Caja, Cajero, Ano, "
                           "Mes, Neto, Iva, Total, Pagado, Saldo, OrdenCompra, TipoVta, Estado, Garzon) "
                           "SELECT 'BOL', '', '', %1, 'CLI', Fecha, '3', Cajero, substr(Fecha, 1, 4), "
                           "substr(Fecha, 6, 2), 30252, 5748, 36000, 36000, 0, FolioCierre, '3', '', Garzon FROM CierCmd")
                .arg(OchoDigitos(fila)),
            {});
        // Every other sale paid by card: its voucher.
        base.EjecutaCambio(
            QStringLiteral("INSERT INTO Doctos (Rut, CodAux, TipoDoc, DocIni, DocPago, NDocPago, FecEmi, FecVct, Monto, "
                           "Estado, Pagado, Cajero, Ano, Mes, ClienProv) "
                           "SELECT '', '', 'TAR', %1, 'BOL', %1, Fecha, Fecha, 36000, "
                           "'CAN', 36000, Cajero, substr(Fecha, 1, 4), substr(Fecha, 6, 2), 'CLI' FROM CierCmd "
                           "WHERE %2 % 2 = 0")
                .arg(OchoDigitos(fila), fila),
            {});
        // Each day's register, closed.
        base.EjecutaCambio(
            QStringLiteral("INSERT INTO CajasCrdas (Caja, Fecha, FolioAprtra, Hora, Cajero, Estado, Debito, VentaDia, "
                           "Pagado, DebitoEfe, DebitoTar) "
                           "SELECT '3', Fecha, %1, '08:00:00', '3', 'C', 50000, SUM(36000), "
                           "SUM(36000), SUM(18000), SUM(18000) FROM CierCmd GROUP BY Fecha")
                .arg(OchoDigitos(QStringLiteral("MIN(%1)").arg(fila))),
            {});
        base.EjecutaCambio(QStringLiteral("UPDATE PGenerales SET Boleta=?, Folio=?, FolioApta=?"),
                           {ventas + 1, QString::number(ventas + 1),
                            QString::number(Contar(base, QStringLiteral("SELECT COUNT(*) FROM CajasCrdas")) + 1)});
    }
    t.Confirma();
}

void RegistraBenchCaminoCompleto(const QString& raizVacia, const QString& raizHistoria, const QString& servidorVacia,
                                  const QString& servidorHistoria)
{
    camino_completo_detail::gServidores.insert(raizVacia, servidorVacia);
    camino_completo_detail::gServidores.insert(raizHistoria, servidorHistoria);
    camino_completo_detail::Registra("Vacia", raizVacia);
    camino_completo_detail::Registra("Historia", raizHistoria);
}

void EjecutaBenchCamino()
{
    // Times in microseconds, whatever unit a benchmark prints in.
    ReporteMejorTiempo reporte(true);
    benchmark::RunSpecifiedBenchmarks(&reporte);
    ImprimeRazonesCamino(reporte.tiempos);
}

void ImprimeRazonesCamino(const std::map<std::string, double>& tiempos)
{
    const auto t = [&](const std::string& n) {
        const auto it = tiempos.find(n);
        return it == tiempos.end() ? 0.0 : it->second;
    };
    // The single steps, on the history installation, each over its floor.
    std::printf("\n%-14s %12s %12s %12s\n", "", "Tarvion", "SQL", "Tarvion/SQL");
    for (const char* b : {"AbreMesa", "GrabaComanda"}) {
        const std::string n(b);
        const double tv = t(n + "/Tarvion"), sv = t(n + "/Sql");
        if (tv == 0 || sv == 0)
            continue;
        std::printf("%-14s %10.0fus %10.0fus %12.2f\n", b, tv, sv, tv / sv);
    }
    std::printf("%-14s %12s %12s %12s\n", "(meta)", "", "", "<=3");
    std::printf("\n%-14s %12s %12s %12s %12s %10s\n", "", "Tarvion/SQL", "Tarvion/SQL", "Historia/", "Historia/", "");
    std::printf("%-14s %12s %12s %12s %12s\n", "(meta)", "vacia (<=3)", "hist. (<=3)", "vacia Tarv.", "vacia SQL");
    for (const char* b : {"AbreDt1", "RecargaMapa", "GrabaPedido10", "CierraMesa20"}) {
        const std::string n(b);
        const double tv = t("Vacia/" + n + "/Tarvion"), sv = t("Vacia/" + n + "/Sql");
        const double th = t("Historia/" + n + "/Tarvion"), sh = t("Historia/" + n + "/Sql");
        if (tv == 0 || sv == 0 || th == 0 || sh == 0)
            continue;
        std::printf("%-14s %12.2f %12.2f %11.0f%% %11.0f%%\n", b, tv / sv, th / sh, 100 * (th / tv - 1),
                    100 * (sh / sv - 1));
    }
    std::printf("(meta: Tarvion/SQL a lo mas 3; Historia a lo mas 20%% sobre vacia)\n");
}
