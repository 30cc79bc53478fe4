// The table layer against plain SQL on the same engine, on a table of a
// million rows with a three-field key. Prints the ratio of each pair at the
// end, for each engine measured.
//
//   build/bench/bench_tabla [--motor=sqlite|postgres|ambos] [--servidor=URL]
//                           [--filas=N] [--filas-servidor=N] [--carpeta=DIR]
//                           [benchmark options]
//
// The server is the one named by --servidor (its database is used as it is:
// give it one of its own), or else a throwaway one started here through
// scripts/servidor-prueba and removed at the end.
#include "mejortiempo.h"
#include "platform/database.h"
#include "platform/motor.h"
#include "platform/table.h"
#include "servidor_prueba.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>

namespace {

// One engine measured: its folder (the tables on SQLite or on the server) and
// the size of its table.
struct Motor {
    // Also the first part of each benchmark's name, and what main compares to pick the API name in
    // the report.
    std::string nombre;
    // Selects the connection: CarpetaDatos::De is asked for this folder, on SQLite and on the
    // server alike.
    QString carpeta;
    int filas = 1000000;
};

// Key (Salon, Numero, Secuencia): 10 salons x 1000 tables x N/10000 lines.
struct Llave {
    // Three characters padded with zeros, so that text order is also number order.
    QString salon, numero;
    qint64 secuencia;
};

// Turns a row number from 0 to filas - 1 into its key, so that Prepara and the searches agree
// without storing any keys. With 1000000 rows a table has 100 lines, and row 123456 becomes salon
// 001, numero 234, secuencia 56.
Llave LlaveDe(qint64 i, int filas)
{
    // Below 10000 rows the division gives 0; the minimum of 1 keeps it from being a divisor of
    // zero below.
    const qint64 porMesa = std::max<qint64>(1, filas / 10000);
    return {QString::number(i / (1000 * porMesa)).rightJustified(3, QLatin1Char('0')),
            QString::number((i / porMesa) % 1000).rightJustified(3, QLatin1Char('0')), i % porMesa};
}

// The INSERTs bind their values in this order, positions 0 to 7.
const char* const kColumnas = "Salon,Numero,Secuencia,Codigo,Descripcion,Cantidad,Consumo,Fecha";

// The plain SQL of each engine: the same statements, with the engine's row id.
QString ConFila(const Motor& m, const char* sql)
{
    // The statements are written with ROWID, and the engine's own name for that column takes its
    // place here.
    return QString::fromLatin1(sql).replace(QStringLiteral("ROWID"), CarpetaDatos::De(m.carpeta).motor().ColumnaFila());
}

// Leaves a table of exactly filas rows. One that already has that count is kept; any other count,
// from another --filas or from rows left by a run cut short, makes it be built again.
void Prepara(const Motor& m)
{
    QDir().mkpath(m.carpeta);
    CarpetaDatos& base = CarpetaDatos::De(m.carpeta);
    if (base.ExisteTabla("Comanda")) {
        QSqlQuery q = base.Ejecuta("SELECT COUNT(*) FROM Comanda");
        if (q.next() && q.value(0).toLongLong() == m.filas)
            return;
        // The count must let go of the table before it is dropped.
        q.finish();
        base.EliminaTabla("Comanda");
    }
    std::fprintf(stderr, "Generando %d filas en %s (%s) ...\n", m.filas, qPrintable(m.carpeta), m.nombre.c_str());
    // The three fields of the key are in the order that the searches and the ordered reads use.
    CreaTablaEnCarpeta(m.carpeta, "Comanda",
                       {{"Salon", TFieldType::Texto, 3},
                        {"Numero", TFieldType::Texto, 3},
                        {"Secuencia", TFieldType::Entero, 0},
                        {"Codigo", TFieldType::Texto, 10},
                        {"Descripcion", TFieldType::Texto, 40},
                        {"Cantidad", TFieldType::Texto, 8},
                        {"Consumo", TFieldType::Texto, 15},
                        {"Fecha", TFieldType::Fecha, 0}},
                       {"Salon", "Numero", "Secuencia"}, {});
    // Many rows a statement: one round trip to the server for each.
    constexpr int kLote = 500;
    // 500 groups of 8 make 4000 placeholders in one statement. A larger kLote has to stay within
    // each engine's limit on bound values.
    QStringList marcas;
    for (int i = 0; i < kLote; ++i)
        marcas << QStringLiteral("(?,?,?,?,?,?,?,?)");
    TransaccionDatos t(m.carpeta);
    QSqlQuery ins(base.db());
    ins.prepare(QStringLiteral("INSERT INTO Comanda (%1) VALUES %2").arg(QLatin1String(kColumnas), marcas.join(u',')));
    // i advances only in the inner loop, while j counts the placeholders of the batch and starts
    // again at 0. With 1200 rows there are three batches, the last one with 200 rows and 300 of
    // padding.
    for (qint64 i = 0; i < m.filas;) {
        const qint64 fin = i + kLote;
        for (int j = 0; i < fin; ++i) {
            const bool fila = i < m.filas;   // the last batch is padded with rows deleted afterwards
            // Padding uses salon 998 and the running i as its sequence, so its keys do not clash
            // with each other.
            const Llave k = fila ? LlaveDe(i, m.filas) : Llave{QStringLiteral("998"), QString(), i};
            ins.bindValue(j++, k.salon);
            ins.bindValue(j++, k.numero);
            ins.bindValue(j++, k.secuencia);
            ins.bindValue(j++, QString::number(i % 500));
            ins.bindValue(j++, QStringLiteral("PRODUCTO %1").arg(i % 500));
            ins.bindValue(j++, QStringLiteral("1"));
            ins.bindValue(j++, QString::number(1000 + i % 9000));
            ins.bindValue(j++, QStringLiteral("2024-05-01"));
        }
        // Throws before Confirma is reached, so a table with a batch missing is not measured.
        if (!ins.exec())
            throw std::runtime_error(ins.lastError().text().toStdString());
    }
    ins.finish();
    // Inside the same transaction as the inserts, so the padding is never committed and the count
    // that the next run checks is exact.
    base.Ejecuta("DELETE FROM Comanda WHERE Salon='998'");
    t.Confirma();
    // After Confirma, because PostgreSQL refuses VACUUM inside a transaction.
    if (base.EnServidor())
        base.Ejecuta("VACUUM ANALYZE Comanda");   // as a table long in use: hint bits set, statistics read
}

// One table object per folder, created and opened at its first use and kept open for the
// benchmarks that follow. They call this before their loop, so opening is not timed.
TTable& Tabla(const Motor& m)
{
    static std::map<QString, std::unique_ptr<TTable>> tablas;
    auto& t = tablas[m.carpeta];
    if (!t)
        t = std::make_unique<TTable>();
    if (!t->Active()) {
        t->DatabaseName = m.carpeta;
        t->TableName = "Comanda";
        t->Open();
    }
    return *t;
}

// Hands back a reference to a statement held by the folder's connection. It outlives the benchmark
// that asked for it, so a reader has to call finish when done with a row.
QSqlQuery& Sql(const Motor& m, const QString& texto) { return CarpetaDatos::De(m.carpeta).Preparada(texto); }

// From 0 to filas - 1, the range LlaveDe expects; bounded leaves out its upper limit.
qint64 Aleatoria(const Motor& m) { return QRandomGenerator::global()->bounded(qint64(m.filas)); }

void FindKey_Tabla(benchmark::State& s, const Motor* m)
{
    TTable& t = Tabla(*m);
    for (auto _ : s) {
        // Choosing the key is inside the timing, but the other FindKey benchmarks do the same, so
        // it weighs alike on each side of a ratio.
        const Llave k = LlaveDe(Aleatoria(*m), m->filas);
        if (!t.FindKey({k.salon, k.numero, k.secuencia}))
            s.SkipWithError("no encontrada");
        benchmark::DoNotOptimize(t.FieldByName("Consumo").AsString());
    }
}

void FindKey_Sql(benchmark::State& s, const Motor* m)
{
    QSqlQuery& q = Sql(*m, ConFila(*m, "SELECT Salon,Numero,Secuencia,Codigo,Descripcion,Cantidad,Consumo,Fecha,ROWID "
                                       "FROM Comanda WHERE Salon=? AND Numero=? AND Secuencia=?"));
    for (auto _ : s) {
        const Llave k = LlaveDe(Aleatoria(*m), m->filas);
        q.bindValue(0, k.salon);
        q.bindValue(1, k.numero);
        q.bindValue(2, k.secuencia);
        q.exec();
        if (!q.next())
            s.SkipWithError("no encontrada");
        // All nine values are copied out, although only one is used, to match the work of the
        // table layer, which reads the whole row.
        QVector<QVariant> fila(9);
        for (int i = 0; i < 9; ++i)
            fila[i] = q.value(i);
        benchmark::DoNotOptimize(fila[6].toString());
        // Frees the result so that the statement can be bound and run again on the next turn.
        q.finish();
    }
}

// The engines' own C APIs on the same connection: the floor of a key sought
// and of a row read. Every value of the row is read, as the table layer reads it.
sqlite3* Sqlite3De(const Motor& m)
{
    // Qt returns the driver's handle inside a QVariant, and its type name tells which engine it
    // belongs to. A null result means another engine, and the callers then try the next one.
    const QVariant h = CarpetaDatos::De(m.carpeta).db().driver()->handle();
    return qstrcmp(h.typeName(), "sqlite3*") == 0 ? *static_cast<sqlite3* const*>(h.constData()) : nullptr;
}

PGconn* PgDe(const Motor& m)
{
    const QVariant h = CarpetaDatos::De(m.carpeta).db().driver()->handle();
    // PGconn is another name for the struct pg_conn, and the driver may report either, so both are
    // accepted.
    return qstrcmp(h.typeName(), "PGconn*") == 0 || qstrcmp(h.typeName(), "pg_conn*") == 0
               ? *static_cast<PGconn* const*>(h.constData())
               : nullptr;
}

// Ends in a space so that a WHERE or an ORDER BY can follow directly; it passes through ConFila
// before use.
const char* const kSelectNativo = "SELECT Salon,Numero,Secuencia,Codigo,Descripcion,Cantidad,Consumo,Fecha,ROWID FROM Comanda ";

// What a reader of a row does at the least: each value's bytes or number.
qint64 LeeFilaSqlite3(sqlite3_stmt* st)
{
    qint64 suma = 0;
    for (int i = 0; i < 9; ++i) {
        // Integers are read as numbers and the rest as UTF-8 text. A null adds nothing: its length
        // is 0 and its text pointer is null.
        if (sqlite3_column_type(st, i) == SQLITE_INTEGER)
            suma += sqlite3_column_int64(st, i);
        else
            suma += sqlite3_column_bytes(st, i) + (sqlite3_column_text(st, i) ? 1 : 0);
    }
    return suma;
}

qint64 LeeFilaPq(PGresult* r, int fila)
{
    // libpq returns an empty string for a null, not a null pointer, so the first byte can be read
    // without asking first.
    qint64 suma = 0;
    for (int i = 0; i < 9; ++i)
        suma += PQgetlength(r, fila, i) + (*PQgetvalue(r, fila, i) ? 1 : 0);
    return suma;
}

// The statement is prepared once, before the loop, and the loop times only binding, running and
// reading. Parameters are written ? for SQLite and $1 to $3 for PostgreSQL, so each branch builds
// its own text.
void FindKey_Nativo(benchmark::State& s, const Motor* m)
{
    if (sqlite3* db = Sqlite3De(*m)) {
        const QByteArray sql = ConFila(*m, kSelectNativo).toUtf8() + "WHERE Salon=? AND Numero=? AND Secuencia=?";
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
        for (auto _ : s) {
            const Llave k = LlaveDe(Aleatoria(*m), m->filas);
            // SQLITE_STATIC tells SQLite not to copy the text, so these arrays must live until the
            // row has been read. They last for the whole iteration.
            const QByteArray salon = k.salon.toUtf8(), numero = k.numero.toUtf8();
            sqlite3_bind_text(st, 1, salon.constData(), int(salon.size()), SQLITE_STATIC);
            sqlite3_bind_text(st, 2, numero.constData(), int(numero.size()), SQLITE_STATIC);
            sqlite3_bind_int64(st, 3, k.secuencia);
            if (sqlite3_step(st) != SQLITE_ROW)
                s.SkipWithError("no encontrada");
            benchmark::DoNotOptimize(LeeFilaSqlite3(st));
            // SQLite refuses new bindings on a statement that has been stepped and not reset.
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
    } else if (PGconn* c = PgDe(*m)) {
        const QByteArray sql = ConFila(*m, kSelectNativo).toUtf8() + "WHERE Salon=$1 AND Numero=$2 AND Secuencia=$3";
        // No parameter types are given, so the server infers them from the columns compared.
        PQclear(PQprepare(c, "bench_busca", sql.constData(), 0, nullptr));
        for (auto _ : s) {
            const Llave k = LlaveDe(Aleatoria(*m), m->filas);
            // Every parameter travels as text, the number too, because the call below passes no
            // formats.
            const QByteArray salon = k.salon.toUtf8(), numero = k.numero.toUtf8(),
                             secuencia = QByteArray::number(k.secuencia);
            const char* valores[] = {salon.constData(), numero.constData(), secuencia.constData()};
            PGresult* r = PQexecPrepared(c, "bench_busca", 3, valores, nullptr, nullptr, 0);
            // A failed query also gives 0 rows, so it ends up in this same error.
            if (PQntuples(r) != 1)
                s.SkipWithError("no encontrada");
            else
                benchmark::DoNotOptimize(LeeFilaPq(r, 0));
            PQclear(r);
        }
        // The repetitions come back to this function on the same connection, and preparing a name
        // still in use would fail.
        PQclear(PQexec(c, "DEALLOCATE bench_busca"));
    } else {
        s.SkipWithError("sin la conexion del motor");
    }
}

// Reads the whole table in key order, adding up something from each value so that the reads cannot
// be optimised away. The statement or cursor is opened anew in every iteration, and that is timed.
void Recorrido_Nativo(benchmark::State& s, const Motor* m)
{
    const QByteArray sql = ConFila(*m, kSelectNativo).toUtf8() + "ORDER BY Salon,Numero,Secuencia";
    for (auto _ : s) {
        qint64 suma = 0;
        if (sqlite3* db = Sqlite3De(*m)) {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
            while (sqlite3_step(st) == SQLITE_ROW)
                suma += LeeFilaSqlite3(st);
            sqlite3_finalize(st);
        } else if (PGconn* c = PgDe(*m)) {
            // Through a cursor, a batch at a time, as a read of a million rows
            // would be written: never the whole table in the client's memory.
            PQclear(PQexec(c, "BEGIN"));
            // A cursor of this kind lives only inside a transaction, hence the BEGIN before it and
            // the COMMIT after.
            PQclear(PQexec(c, ("DECLARE bench_recorre NO SCROLL CURSOR FOR " + sql).constData()));
            for (;;) {
                PGresult* r = PQexec(c, "FETCH 4096 FROM bench_recorre");
                const int n = PQntuples(r);
                for (int i = 0; i < n; ++i)
                    suma += LeeFilaPq(r, i);
                PQclear(r);
                // The loop ends on an empty batch, not a short one: a million rows take 245
                // batches and one empty FETCH more. A failed FETCH has 0 rows and ends it too.
                if (n == 0)
                    break;
            }
            PQclear(PQexec(c, "CLOSE bench_recorre"));
            PQclear(PQexec(c, "COMMIT"));
        } else {
            s.SkipWithError("sin la conexion del motor");
            break;
        }
        benchmark::DoNotOptimize(suma);
    }
    // Gives the output a rate in rows per second, beside the time of a whole pass.
    s.SetItemsProcessed(s.iterations() * m->filas);
}

void Recorrido_Tabla(benchmark::State& s, const Motor* m)
{
    TTable& t = Tabla(*m);
    for (auto _ : s) {
        qint64 suma = 0;
        // Goes through the table from the first record to the end and adds the length of one
        // field, the same sum Recorrido_Sql makes.
        for (t.First(); !t.Eof(); t.Next())
            suma += t.FieldByName("Consumo").AsString().size();
        benchmark::DoNotOptimize(suma);
    }
    s.SetItemsProcessed(s.iterations() * m->filas);
}

void Recorrido_Sql(benchmark::State& s, const Motor* m)
{
    const QString sql = ConFila(*m, "SELECT Salon,Numero,Secuencia,Codigo,Descripcion,Cantidad,Consumo,Fecha,ROWID "
                                    "FROM Comanda ORDER BY Salon,Numero,Secuencia");
    for (auto _ : s) {
        QSqlQuery q(CarpetaDatos::De(m->carpeta).db());
        // Has to be set before exec. Rows already passed need not be kept for going back, which
        // matters with a million of them.
        q.setForwardOnly(true);
        q.exec(sql);
        qint64 suma = 0;
        while (q.next()) {
            QVector<QVariant> fila(9);
            for (int i = 0; i < 9; ++i)
                fila[i] = q.value(i);
            suma += fila[6].toString().size();
        }
        benchmark::DoNotOptimize(suma);
    }
    s.SetItemsProcessed(s.iterations() * m->filas);
}

// Times the three steps together: search, edit and post. Only Cantidad changes, so neither the
// keys nor the number of rows moves and the table serves the next benchmark as it is.
void EditPost_Tabla(benchmark::State& s, const Motor* m)
{
    TTable& t = Tabla(*m);
    for (auto _ : s) {
        const Llave k = LlaveDe(Aleatoria(*m), m->filas);
        t.FindKey({k.salon, k.numero, k.secuencia});
        t.Edit();
        t.FieldByName("Cantidad") = QString::number(Aleatoria(*m) % 9);
        t.Post();
    }
}

void EditPost_Sql(benchmark::State& s, const Motor* m)
{
    // The same select as in FindKey_Sql; its ninth column, the row id at position 8, is what the
    // update searches by.
    QSqlQuery& sel = Sql(*m, ConFila(*m, "SELECT Salon,Numero,Secuencia,Codigo,Descripcion,Cantidad,Consumo,Fecha,ROWID "
                                         "FROM Comanda WHERE Salon=? AND Numero=? AND Secuencia=?"));
    QSqlQuery& upd = Sql(*m, ConFila(*m, "UPDATE Comanda SET Cantidad=? WHERE ROWID=?"));
    for (auto _ : s) {
        const Llave k = LlaveDe(Aleatoria(*m), m->filas);
        sel.bindValue(0, k.salon);
        sel.bindValue(1, k.numero);
        sel.bindValue(2, k.secuencia);
        sel.exec();
        sel.next();
        const qint64 rowid = sel.value(8).toLongLong();
        // The read is closed before the update of the same table begins.
        sel.finish();
        upd.bindValue(0, QString::number(Aleatoria(*m) % 9));
        upd.bindValue(1, rowid);
        // No transaction is open here, so each update commits on its own.
        upd.exec();
    }
}

// Shared by both insert benchmarks and never set back, so repetitions and the library's trial runs
// do not repeat a key. It can start from 0 because main first deletes the rows of salon 999.
qint64 gSiguiente = 0;

void InsertPost_Tabla(benchmark::State& s, const Motor* m)
{
    TTable& t = Tabla(*m);
    for (auto _ : s) {
        t.Insert();
        // Salon 999 marks the rows added by the benchmarks, which main deletes before and after
        // the run. Numero is T here and S in the SQL version.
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

void InsertPost_Sql(benchmark::State& s, const Motor* m)
{
    // Eight values in the order of kColumnas, prepared once outside the loop.
    QSqlQuery& q = Sql(*m, QStringLiteral("INSERT INTO Comanda (%1) VALUES (?,?,?,?,?,?,?,?)").arg(QLatin1String(kColumnas)));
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

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Gives a default without overriding a value the caller has set, and does so before any folder
    // is opened.
    if (qgetenv("TARVION_SQLITE_SYNC").isEmpty())
        qputenv("TARVION_SQLITE_SYNC", "NORMAL");
    QString carpeta = QDir::tempPath() + "/tarvion-bench-tabla";
    QString motor = "ambos", servidor;
    int filas = 1000000, filasServidor = 1000000;
    std::vector<char*> resto = servidor_prueba::LeeOpcionesBench(
        argc, argv,
        {{"--filas=", [&filas](const QString& v) { filas = v.toInt(); }},
         {"--filas-servidor=", [&filasServidor](const QString& v) { filasServidor = v.toInt(); }},
         {"--carpeta=", [&carpeta](const QString& v) { carpeta = v; }},
         {"--motor=", [&motor](const QString& v) { motor = v.toLower(); }},
         {"--servidor=", [&servidor](const QString& v) { servidor = v; }}});
    // Each engine in a process of its own, so neither measures in the other's
    // leftovers (its heap, its caches); each pair compared in the same run.
    if (const auto salida = servidor_prueba::IniciaBench(motor, resto, true))
        return *salida;

    // Filled completely before the benchmarks are registered. They receive pointers to its
    // elements, and a push_back after that could move them and leave the pointers dangling.
    std::vector<Motor> motores;
    if (motor != "postgres")
        motores.push_back({"SQLite", carpeta, filas});
    // Lives until main returns, so a server started for this run stays up through all the
    // benchmarks and the final deletes.
    servidor_prueba::ServidorPrueba prueba;
    if (motor != "sqlite") {
        servidor = servidor_prueba::ServidorDeLaCorrida(prueba, servidor);
        if (servidor.isEmpty())
            return 1;
        // A separate folder, so that the SQLite table and the server's do not share a connection.
        // It is assigned to the server before Prepara first asks for it.
        const QString enServidor = carpeta + "-servidor";
        QDir().mkpath(enServidor);
        CarpetaDatos::AsignaServidor(enServidor, servidor);
        motores.push_back({"PostgreSQL", enServidor, filasServidor});
    }
    for (const Motor& m : motores) {
        Prepara(m);
        // Rows a previous run inserted go, so every run measures the same table.
        CarpetaDatos& base = CarpetaDatos::De(m.carpeta);
        // After Prepara, which may have kept a table from an earlier run.
        base.Ejecuta("DELETE FROM Comanda WHERE Salon='999'");
        // What earlier runs changed is cleaned now, not by the server's own
        // vacuum in the middle of a timing.
        if (base.EnServidor())
            base.Ejecuta("VACUUM ANALYZE Comanda");
    }
    for (const Motor& m : motores) {
        const std::string p = m.nombre + "/";
        // Five repetitions feed the best-time report below. The Sql and Nativo versions get the
        // same settings, so that the times can be divided by each other.
        benchmark::RegisterBenchmark((p + "FindKey/Tabla").c_str(), FindKey_Tabla, &m)->Repetitions(5);
        benchmark::RegisterBenchmark((p + "FindKey/Sql").c_str(), FindKey_Sql, &m)->Repetitions(5);
        benchmark::RegisterBenchmark((p + "FindKey/Nativo").c_str(), FindKey_Nativo, &m)->Repetitions(5);
        // A fixed count, since a pass over a million rows is long and the library would otherwise
        // choose how many to run: two passes, three times, six in all.
        benchmark::RegisterBenchmark((p + "Recorrido/Tabla").c_str(), Recorrido_Tabla, &m)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(2)
            ->Repetitions(3);
        benchmark::RegisterBenchmark((p + "Recorrido/Sql").c_str(), Recorrido_Sql, &m)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(2)
            ->Repetitions(3);
        benchmark::RegisterBenchmark((p + "Recorrido/Nativo").c_str(), Recorrido_Nativo, &m)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(2)
            ->Repetitions(3);
        benchmark::RegisterBenchmark((p + "EditPost/Tabla").c_str(), EditPost_Tabla, &m)->Repetitions(3);
        benchmark::RegisterBenchmark((p + "EditPost/Sql").c_str(), EditPost_Sql, &m)->Repetitions(3);
        benchmark::RegisterBenchmark((p + "InsertPost/Tabla").c_str(), InsertPost_Tabla, &m)->Repetitions(3);
        benchmark::RegisterBenchmark((p + "InsertPost/Sql").c_str(), InsertPost_Sql, &m)->Repetitions(3);
    }
    ReporteMejorTiempo reporte;
    benchmark::RunSpecifiedBenchmarks(&reporte);
    for (const Motor& m : motores) {
        std::printf("\nTabla / SQL en %s, %d filas (meta: 3 o menos)\n", m.nombre.c_str(), m.filas);
        for (const char* nombre : {"FindKey", "Recorrido", "EditPost", "InsertPost"}) {
            const std::string a = m.nombre + "/" + nombre + "/Tabla", b = m.nombre + "/" + nombre + "/Sql";
            // A benchmark left out by a filter has no time, and its line is skipped. Asking with
            // count first also keeps operator[] from adding a zero to divide by.
            if (reporte.tiempos.count(a) && reporte.tiempos.count(b))
                std::printf("  %-12s %6.2f\n", nombre, reporte.tiempos[a] / reporte.tiempos[b]);
        }
        const char* api = m.nombre == "SQLite" ? "sqlite3" : "libpq";
        std::printf("Tabla / API de %s en %s (meta: FindKey 1,5 o menos, Recorrido 3 o menos)\n", api, m.nombre.c_str());
        for (const char* nombre : {"FindKey", "Recorrido"}) {
            // These names must be built exactly as in the registration above, or the time is not
            // found.
            const std::string a = m.nombre + "/" + nombre + "/Tabla", b = m.nombre + "/" + nombre + "/Nativo";
            if (reporte.tiempos.count(a) && reporte.tiempos.count(b))
                std::printf("  %-12s %6.2f\n", nombre, reporte.tiempos[a] / reporte.tiempos[b]);
        }
        // Leaves filas rows again, so that the next run finds the count it expects and does not
        // build the table anew.
        CarpetaDatos::De(m.carpeta).Ejecuta("DELETE FROM Comanda WHERE Salon='999'");
    }
    // After the deletes above, the last statements that use the connections.
    CarpetaDatos::CierraTodas();
    return 0;
}
