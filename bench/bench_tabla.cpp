// The table layer against plain SQL on the same SQLite file, on a table of a
// million rows with a three-field key. Prints the ratio of each pair at the end.
//
//   build/bench/bench_tabla [--filas=N] [--carpeta=DIR] [benchmark options]
#include "platform/database.h"
#include "platform/table.h"

#include <QCoreApplication>
#include <QDir>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>

namespace {

int gFilas = 1000000;
QString gCarpeta;

// Key (Salon, Numero, Secuencia): 10 salons x 1000 tables x N/10000 lines.
struct Llave {
    QString salon, numero;
    qint64 secuencia;
};

Llave LlaveDe(qint64 i)
{
    const qint64 porMesa = std::max<qint64>(1, gFilas / 10000);
    return {QString::number(i / (1000 * porMesa)).rightJustified(3, QLatin1Char('0')),
            QString::number((i / porMesa) % 1000).rightJustified(3, QLatin1Char('0')), i % porMesa};
}

void Prepara()
{
    QDir().mkpath(gCarpeta);
    CarpetaDatos& base = CarpetaDatos::De(gCarpeta);
    if (base.ExisteTabla("Comanda")) {
        QSqlQuery q = base.Ejecuta("SELECT COUNT(*) FROM Comanda");
        if (q.next() && q.value(0).toLongLong() == gFilas)
            return;
    }
    std::fprintf(stderr, "Generando %d filas en %s ...\n", gFilas, qPrintable(gCarpeta));
    CreaTablaEnCarpeta(gCarpeta, "Comanda",
                       {{"Salon", TFieldType::Texto, 3},
                        {"Numero", TFieldType::Texto, 3},
                        {"Secuencia", TFieldType::Entero, 0},
                        {"Codigo", TFieldType::Texto, 10},
                        {"Descripcion", TFieldType::Texto, 40},
                        {"Cantidad", TFieldType::Texto, 8},
                        {"Consumo", TFieldType::Texto, 15},
                        {"Fecha", TFieldType::Fecha, 0}},
                       {"Salon", "Numero", "Secuencia"}, {});
    TransaccionDatos t(gCarpeta);
    QSqlQuery ins(base.db());
    ins.prepare("INSERT INTO Comanda VALUES (?,?,?,?,?,?,?,?)");
    for (qint64 i = 0; i < gFilas; ++i) {
        const Llave k = LlaveDe(i);
        ins.bindValue(0, k.salon);
        ins.bindValue(1, k.numero);
        ins.bindValue(2, k.secuencia);
        ins.bindValue(3, QString::number(i % 500));
        ins.bindValue(4, QStringLiteral("PRODUCTO %1").arg(i % 500));
        ins.bindValue(5, QStringLiteral("1"));
        ins.bindValue(6, QString::number(1000 + i % 9000));
        ins.bindValue(7, QStringLiteral("2024-05-01"));
        ins.exec();
    }
    t.Confirma();
}

TTable& Tabla()
{
    static TTable t;
    if (!t.Active()) {
        t.DatabaseName = gCarpeta;
        t.TableName = "Comanda";
        t.Open();
    }
    return t;
}

QSqlQuery& Sql(const QString& texto) { return CarpetaDatos::De(gCarpeta).Preparada(texto); }

qint64 Aleatoria() { return QRandomGenerator::global()->bounded(qint64(gFilas)); }

void FindKey_Tabla(benchmark::State& s)
{
    TTable& t = Tabla();
    for (auto _ : s) {
        const Llave k = LlaveDe(Aleatoria());
        if (!t.FindKey({k.salon, k.numero, k.secuencia}))
            s.SkipWithError("no encontrada");
        benchmark::DoNotOptimize(t.FieldByName("Consumo").AsString());
    }
}

void FindKey_Sql(benchmark::State& s)
{
    QSqlQuery& q = Sql("SELECT Salon,Numero,Secuencia,Codigo,Descripcion,Cantidad,Consumo,Fecha,rowid FROM Comanda "
                       "WHERE Salon=? AND Numero=? AND Secuencia=?");
    for (auto _ : s) {
        const Llave k = LlaveDe(Aleatoria());
        q.bindValue(0, k.salon);
        q.bindValue(1, k.numero);
        q.bindValue(2, k.secuencia);
        q.exec();
        if (!q.next())
            s.SkipWithError("no encontrada");
        QVector<QVariant> fila(9);
        for (int i = 0; i < 9; ++i)
            fila[i] = q.value(i);
        benchmark::DoNotOptimize(fila[6].toString());
        q.finish();
    }
}

void Recorrido_Tabla(benchmark::State& s)
{
    TTable& t = Tabla();
    for (auto _ : s) {
        qint64 suma = 0;
        for (t.First(); !t.Eof(); t.Next())
            suma += t.FieldByName("Consumo").AsString().size();
        benchmark::DoNotOptimize(suma);
    }
    s.SetItemsProcessed(s.iterations() * gFilas);
}

void Recorrido_Sql(benchmark::State& s)
{
    for (auto _ : s) {
        QSqlQuery q(CarpetaDatos::De(gCarpeta).db());
        q.setForwardOnly(true);
        q.exec("SELECT Salon,Numero,Secuencia,Codigo,Descripcion,Cantidad,Consumo,Fecha,rowid FROM Comanda "
               "ORDER BY Salon,Numero,Secuencia");
        qint64 suma = 0;
        while (q.next()) {
            QVector<QVariant> fila(9);
            for (int i = 0; i < 9; ++i)
                fila[i] = q.value(i);
            suma += fila[6].toString().size();
        }
        benchmark::DoNotOptimize(suma);
    }
    s.SetItemsProcessed(s.iterations() * gFilas);
}

void EditPost_Tabla(benchmark::State& s)
{
    TTable& t = Tabla();
    for (auto _ : s) {
        const Llave k = LlaveDe(Aleatoria());
        t.FindKey({k.salon, k.numero, k.secuencia});
        t.Edit();
        t.FieldByName("Cantidad") = QString::number(Aleatoria() % 9);
        t.Post();
    }
}

void EditPost_Sql(benchmark::State& s)
{
    QSqlQuery& sel = Sql("SELECT Salon,Numero,Secuencia,Codigo,Descripcion,Cantidad,Consumo,Fecha,rowid FROM Comanda "
                         "WHERE Salon=? AND Numero=? AND Secuencia=?");
    QSqlQuery& upd = Sql("UPDATE Comanda SET Cantidad=? WHERE rowid=?");
    for (auto _ : s) {
        const Llave k = LlaveDe(Aleatoria());
        sel.bindValue(0, k.salon);
        sel.bindValue(1, k.numero);
        sel.bindValue(2, k.secuencia);
        sel.exec();
        sel.next();
        const qint64 rowid = sel.value(8).toLongLong();
        sel.finish();
        upd.bindValue(0, QString::number(Aleatoria() % 9));
        upd.bindValue(1, rowid);
        upd.exec();
    }
}

qint64 gSiguiente = 0;

void InsertPost_Tabla(benchmark::State& s)
{
    TTable& t = Tabla();
    for (auto _ : s) {
        t.Insert();
        t.FieldByName("Salon") = "999";
        t.FieldByName("Numero") = "T";
        t.FieldByName("Secuencia") = ++gSiguiente;
        t.FieldByName("Codigo") = "1";
        t.FieldByName("Descripcion") = "NUEVO";
        t.FieldByName("Cantidad") = "1";
        t.FieldByName("Consumo") = "1500";
        t.FieldByName("Fecha") = QDate(2024, 5, 2);
        t.Post();
    }
}

void InsertPost_Sql(benchmark::State& s)
{
    QSqlQuery& q = Sql("INSERT INTO Comanda VALUES (?,?,?,?,?,?,?,?)");
    for (auto _ : s) {
        q.bindValue(0, QStringLiteral("999"));
        q.bindValue(1, QStringLiteral("S"));
        q.bindValue(2, ++gSiguiente);
        q.bindValue(3, QStringLiteral("1"));
        q.bindValue(4, QStringLiteral("NUEVO"));
        q.bindValue(5, QStringLiteral("1"));
        q.bindValue(6, QStringLiteral("1500"));
        q.bindValue(7, QStringLiteral("2024-05-02"));
        q.exec();
    }
}

// Keeps each benchmark's time per iteration to print the ratios at the end.
class Reporte : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred)
            {
                std::string nombre = r.benchmark_name();
                nombre = nombre.substr(0, nombre.find("/iterations"));
                tiempos[nombre] = r.GetAdjustedRealTime();
            }
    }
    std::map<std::string, double> tiempos;
};

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (qgetenv("TARVION_SQLITE_SYNC").isEmpty())
        qputenv("TARVION_SQLITE_SYNC", "NORMAL");
    gCarpeta = QDir::tempPath() + "/tarvion-bench-tabla";
    std::vector<char*> resto;
    for (int i = 0; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a.startsWith("--filas="))
            gFilas = a.mid(8).toInt();
        else if (a.startsWith("--carpeta="))
            gCarpeta = a.mid(10);
        else
            resto.push_back(argv[i]);
    }
    int n = int(resto.size());
    benchmark::Initialize(&n, resto.data());
    Prepara();
    gSiguiente = 0;
    {
        // Rows a previous run inserted go, so every run measures the same table.
        CarpetaDatos::De(gCarpeta).Ejecuta("DELETE FROM Comanda WHERE Salon='999'");
    }
    benchmark::RegisterBenchmark("FindKey/Tabla", FindKey_Tabla);
    benchmark::RegisterBenchmark("FindKey/Sql", FindKey_Sql);
    benchmark::RegisterBenchmark("Recorrido/Tabla", Recorrido_Tabla)->Unit(benchmark::kMillisecond)->Iterations(2);
    benchmark::RegisterBenchmark("Recorrido/Sql", Recorrido_Sql)->Unit(benchmark::kMillisecond)->Iterations(2);
    benchmark::RegisterBenchmark("EditPost/Tabla", EditPost_Tabla);
    benchmark::RegisterBenchmark("EditPost/Sql", EditPost_Sql);
    benchmark::RegisterBenchmark("InsertPost/Tabla", InsertPost_Tabla);
    benchmark::RegisterBenchmark("InsertPost/Sql", InsertPost_Sql);
    Reporte reporte;
    benchmark::RunSpecifiedBenchmarks(&reporte);
    std::printf("\nTabla / SQL (meta: 3 o menos)\n");
    for (const char* nombre : {"FindKey", "Recorrido", "EditPost", "InsertPost"}) {
        const std::string a = std::string(nombre) + "/Tabla", b = std::string(nombre) + "/Sql";
        if (reporte.tiempos.count(a) && reporte.tiempos.count(b))
            std::printf("  %-12s %6.2f\n", nombre, reporte.tiempos[a] / reporte.tiempos[b]);
    }
    CarpetaDatos::De(gCarpeta).Ejecuta("DELETE FROM Comanda WHERE Salon='999'");
    return 0;
}
