// The SQLite engine: one database file in each folder, shared by the programs
// of one host through its write-ahead log.
#include "platform/database.h"
#include "platform/motor.h"
#include "platform/motor_sqlite_lotes.h"
#include "platform/rango.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QStringEncoder>
#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>
#include <fcntl.h>
#include <dlfcn.h>
#include <sys/file.h>
#include <unistd.h>

// Rows are read through SQLite's own API on the driver's connection.
#include <QElapsedTimer>
#include <QThread>
#include <sqlite3.h>

namespace motor_sqlite_detail {

// How long a write waits for other programs before it reports failure.
constexpr int kEsperaMs = 15000;
// Written after an index's own fields when it carries others (see CreaIndice).
constexpr QLatin1String kMarcaIncluidos("/*lleva*/");

QString Sincronizacion()
{
    // Every commit reaches the disk before the sale is reported done; a test run
    // may relax it, since it only guards against power cuts.
    const QByteArray v = qgetenv("TARVION_SQLITE_SYNC");
    return v.isEmpty() ? QStringLiteral("FULL") : QString::fromLatin1(v);
}

QString TipoSql(const TFieldDef& f)
{
    switch (f.tipo) {
    case TFieldType::Texto: return QStringLiteral("VARCHAR(%1) NOT NULL DEFAULT ''").arg(std::max(1, f.tamano));
    case TFieldType::Memo: return QStringLiteral("TEXT NOT NULL DEFAULT ''");
    case TFieldType::Entero: return QStringLiteral("INTEGER NOT NULL DEFAULT 0");
    case TFieldType::Flotante: return QStringLiteral("DOUBLE NOT NULL DEFAULT 0");
    case TFieldType::Fecha: return QStringLiteral("DATE NOT NULL DEFAULT ''");
    case TFieldType::Hora: return QStringLiteral("TIME NOT NULL DEFAULT ''");
    case TFieldType::Logico: return QStringLiteral("BOOLEAN NOT NULL DEFAULT 0");
    }
    return {};
}

TFieldDef DefDeTipoSql(const QString& nombre, const QString& declarado)
{
    const QString t = declarado.toUpper();
    TFieldDef f{nombre, TFieldType::Texto, 0};
    if (t.startsWith(QLatin1String("VARCHAR"))) {
        const int a = t.indexOf(QLatin1Char('(')), b = t.indexOf(QLatin1Char(')'));
        f.tamano = (a > 0 && b > a) ? t.mid(a + 1, b - a - 1).toInt() : 255;
    } else if (t == QLatin1String("TEXT")) {
        f.tipo = TFieldType::Memo;
    } else if (t == QLatin1String("INTEGER")) {
        f.tipo = TFieldType::Entero;
    } else if (t == QLatin1String("DOUBLE")) {
        f.tipo = TFieldType::Flotante;
    } else if (t == QLatin1String("DATE")) {
        f.tipo = TFieldType::Fecha;
    } else if (t == QLatin1String("TIME")) {
        f.tipo = TFieldType::Hora;
    } else if (t == QLatin1String("BOOLEAN")) {
        f.tipo = TFieldType::Logico;
    }
    return f;
}

// The header of the write-ahead log's index (shared memory beside the
// database, its "-shm" file): every commit rewrites it, and SQLite keeps it
// twice, 48 bytes each, the second copy written first. Both copies as they
// were seen last mean nothing was committed since; any other view (a change,
// a commit being written, an index not yet set up) is settled by asking
// SQLite.
//
// The index is reached through the connection's own mapping (the file's VFS
// method), never by opening the file: closing a descriptor of it would drop
// the connection's locks on it, and another program could then empty it.
class CabeceraLog {
public:
    static constexpr int kCopia = 48;
    static constexpr int kTamano = 2 * kCopia;
    using Vista = unsigned char[kTamano];

    bool Mapeada() const { return mapa_ != nullptr; }

    // The connection must have the log open (a read made through it): the
    // mapping then stays until the connection closes.
    bool Mapea(const QSqlDatabase& db)
    {
        const QVariant h = db.driver() ? db.driver()->handle() : QVariant();
        if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
            return false;
        sqlite3* conexion = *static_cast<sqlite3* const*>(h.constData());
        // The library the driver loaded (never a second copy of it).
        void* biblioteca = ::dlopen("libsqlite3.so.0", RTLD_NOW | RTLD_NOLOAD);
        if (!conexion || !biblioteca)
            return false;
        using ControlArchivo = int (*)(sqlite3*, const char*, int, void*);
        const auto control = reinterpret_cast<ControlArchivo>(::dlsym(biblioteca, "sqlite3_file_control"));
        ::dlclose(biblioteca);   // still loaded by the driver
        sqlite3_file* archivo = nullptr;
        if (!control || control(conexion, "main", SQLITE_FCNTL_FILE_POINTER, &archivo) != SQLITE_OK || !archivo ||
            !archivo->pMethods || archivo->pMethods->iVersion < 2 || !archivo->pMethods->xShmMap)
            return false;
        constexpr int kRegion = 32768;   // the size the log maps its index by
        void volatile* region = nullptr;
        if (archivo->pMethods->xShmMap(archivo, 0, kRegion, 0, &region) != SQLITE_OK || !region)
            return false;
        mapa_ = static_cast<const volatile unsigned char*>(region);
        return true;
    }

    // The two copies, first the one written last (as SQLite reads them); false
    // when they differ or the index is not set up: a commit is being written.
    bool Lee(Vista& v) const
    {
        if (!mapa_)
            return false;
        for (int i = 0; i < kCopia; ++i)
            v[i] = mapa_[i];
        std::atomic_thread_fence(std::memory_order_seq_cst);
        for (int i = kCopia; i < kTamano; ++i)
            v[i] = mapa_[i];
        constexpr int kIniciada = 12;   // isInit
        return v[kIniciada] != 0 && std::memcmp(v, v + kCopia, kCopia) == 0;
    }

private:
    const volatile unsigned char* mapa_ = nullptr;
};

// The sqlite3 handle of a Qt connection. The driver (Debian's
// libqt6sql6-sqlite) links the system's libsqlite3, the library this program
// links: one copy of SQLite in the process.
sqlite3* ConexionNativa(const QSqlDatabase& db)
{
    const QVariant h = db.driver() ? db.driver()->handle() : QVariant();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(h.constData());
}

// numero_texto(value, separator, decimals): a stored amount read as the
// program reads amounts (LeeNumeroTexto); a float as its text of 15 digits.
// Whole numbers stay integers, so their sums are exact.
// The whole part of an ASCII text, read as LeeNumeroTexto reads it, without
// making a QString of each of a month's rows; false when the text or the
// separator is not ASCII.
bool EnteroTextoAscii(const unsigned char* t, int n, const unsigned char* sep, int nsep, qint64& valor)
{
    if (nsep > 1 || (nsep == 1 && sep[0] >= 0x80))
        return false;
    const unsigned char separador = nsep == 1 ? sep[0] : '.';
    int i = 0;
    while (i < n && (t[i] == ' ' || (t[i] >= '\t' && t[i] <= '\r')))
        ++i;
    const bool negativo = i < n && t[i] == '-';
    qint64 v = 0;
    bool desborde = false;
    for (int k = 0; k < n; ++k) {
        const unsigned char c = t[k];
        if (c >= 0x80)
            return false;
        if (c == separador)
            break;
        if (c < '0' || c > '9' || desborde)
            continue;
        const int d = c - '0';
        if (v > (std::numeric_limits<qint64>::max() - d) / 10)
            desborde = true;   // reads 0, as the program's reading does
        else
            v = v * 10 + d;
    }
    valor = desborde ? 0 : (negativo ? -v : v);
    return true;
}

void NumeroTextoSql(sqlite3_context* ctx, int, sqlite3_value** args)
{
    const int decimales = sqlite3_value_int(args[2]);
    QString texto;
    switch (sqlite3_value_type(args[0])) {
    case SQLITE_NULL: sqlite3_result_int64(ctx, 0); return;
    case SQLITE_INTEGER: sqlite3_result_int64(ctx, sqlite3_value_int64(args[0])); return;
    case SQLITE_FLOAT: {
        const double d = sqlite3_value_double(args[0]);
        // A whole amount below 15 digits reads as itself.
        if (decimales <= 0 && std::abs(d) < 1e15 && d == std::trunc(d)) {
            sqlite3_result_int64(ctx, qint64(d));
            return;
        }
        texto = QString::number(d, 'g', 15);
        break;
    }
    default:
        if (decimales <= 0) {
            // The text first, then its length (as SQLite asks).
            const unsigned char* t = sqlite3_value_text(args[0]);
            const int n = sqlite3_value_bytes(args[0]);
            const unsigned char* sep = sqlite3_value_text(args[1]);
            const int nsep = sqlite3_value_bytes(args[1]);
            qint64 v = 0;
            if (t && EnteroTextoAscii(t, n, sep, sep ? nsep : 0, v)) {
                sqlite3_result_int64(ctx, v);
                return;
            }
        }
        texto = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(args[0])),
                                  sqlite3_value_bytes(args[0]));
    }
    const QString separador = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(args[1])),
                                                sqlite3_value_bytes(args[1]));
    const double v = LeeNumeroTexto(texto, separador.isEmpty() ? QChar(u'.') : separador[0], decimales);
    if (decimales <= 0)
        sqlite3_result_int64(ctx, qint64(v));
    else
        sqlite3_result_double(ctx, v);
}

// Binds values as they are. Texts go as UTF-8, written one after another into
// one buffer that stays until the statement is reset: bound as UTF-16, SQLite
// would convert each text into memory of its own on every run.
void Vincula(sqlite3_stmt* st, const QList<QVariant>& valores, std::vector<char>& textos)
{
    // Room for every text first: the buffer must not move once a text is bound
    // (and never empty, so an empty text binds '' rather than NULL).
    size_t espacio = 1;
    for (const QVariant& v : valores)
        if (v.typeId() == QMetaType::QString)
            espacio += size_t(static_cast<const QString*>(v.constData())->size()) * 3;
    if (textos.size() < espacio)
        textos.resize(espacio);
    QStringEncoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    char* libre = textos.data();
    for (int i = 0; i < valores.size(); ++i) {
        const QVariant& v = valores[i];
        const int n = i + 1;
        switch (v.typeId()) {
        case QMetaType::LongLong: sqlite3_bind_int64(st, n, *static_cast<const qlonglong*>(v.constData())); break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::Bool: sqlite3_bind_int64(st, n, v.toLongLong()); break;
        case QMetaType::Double: sqlite3_bind_double(st, n, *static_cast<const double*>(v.constData())); break;
        case QMetaType::QString: {
            char* fin = utf8.appendToBuffer(libre, *static_cast<const QString*>(v.constData()));
            sqlite3_bind_text(st, n, libre, int(fin - libre), SQLITE_STATIC);
            libre = fin;
            break;
        }
        default:
            if (!v.isValid() || v.isNull()) {
                sqlite3_bind_null(st, n);
            } else {
                const QByteArray t = v.toString().toUtf8();
                sqlite3_bind_text(st, n, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            }
        }
    }
}

// A result code, with its extended code or without (the primary code is
// kept in the low byte).
MotorDatos::Falla ClasificaCodigo(int codigo)
{
    using Falla = MotorDatos::Falla;
    if (codigo == SQLITE_CONSTRAINT_UNIQUE || codigo == SQLITE_CONSTRAINT_PRIMARYKEY)
        return Falla::LlaveDuplicada;
    switch (codigo & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return Falla::Ocupado;
    case SQLITE_FULL: return Falla::DiscoLleno;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return Falla::Danada;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN: return Falla::SinEscritura;
    case SQLITE_IOERR: return Falla::EntradaSalida;
    default: return Falla::Otra;
    }
}

class MotorSqlite final : public MotorDatos {
public:
    ~MotorSqlite() override
    {
        // Before the driver closes the connection.
        for (sqlite3_stmt* st : std::as_const(sentencias_))
            sqlite3_finalize(st);
    }

    bool EsServidor() const override { return false; }

    void Abre(CarpetaDatos& base, const QString& conexion) override
    {
        const QString carpeta = base.carpeta();
        if (!QFileInfo(carpeta).isDir())
            throw EDatabaseError(EDatabaseError::Tipo::TablaInexistente,
                                 QStringLiteral("La carpeta de datos no existe: %1").arg(carpeta));
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conexion);
        db.setDatabaseName(carpeta + QLatin1Char('/') + CarpetaDatos::NombreArchivo());
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kEsperaMs));
        if (!db.open()) {
            const QSqlError err = db.lastError();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(conexion);
            // A file that cannot be opened at all is one this station may not use.
            const Falla falla = Clasifica(err);
            FallaDatos(carpeta, falla == Falla::Otra ? Falla::SinEscritura : falla, err.text(), {});
        }
        {
            QSqlQuery modo = base.Ejecuta(QStringLiteral("PRAGMA journal_mode=WAL"));
            // Without the log (a file system that cannot share memory) every
            // look asks SQLite.
            conLog_ = modo.next() && modo.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0;
        }
        base.Ejecuta(QStringLiteral("PRAGMA synchronous=") + Sincronizacion());
        base.Ejecuta(QStringLiteral("PRAGMA foreign_keys=OFF"));
        // Years of sales: keep the hot pages in memory rather than re-reading them.
        base.Ejecuta(QStringLiteral("PRAGMA cache_size=-32768"));
        base.Ejecuta(QStringLiteral("PRAGMA mmap_size=268435456"));
        // After a large operation (a close, an import) the log file shrinks back
        // once it is checkpointed, instead of keeping its size for good.
        base.Ejecuta(QStringLiteral("PRAGMA journal_size_limit=67108864"));
        conexion_ = ConexionNativa(base.db());
        if (conexion_)
            sqlite3_create_function_v2(conexion_, "numero_texto", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                       NumeroTextoSql, nullptr, nullptr, nullptr);
    }

    std::shared_ptr<LoteFilas> LeeFilas(CarpetaDatos& base, const QString& sql, const QVariantList& valores) override
    {
        if (!conexion_)
            return LeeFilasQt(base, sql, valores);
        auto lote = std::make_shared<LoteSqlite>(reserva_);
        Recorre(
            base, sql, valores, [&](sqlite3_stmt* st) { lote->Empieza(sqlite3_column_count(st)); },
            [&](sqlite3_stmt* st) { lote->Agrega(st); });
        return lote;
    }

    // SQLite groups by sorting every row unless an index holds the groups'
    // order; a year of sale lines summed per product sorts a million rows for
    // a few thousand groups. They are added up here as they are read instead.
    std::shared_ptr<LoteFilas> SumaAgrupada(CarpetaDatos& base, const QString& agrupada, const QString& filas,
                                            const QVariantList& valores, int columnasGrupo) override
    {
        if (!conexion_ || filas.isEmpty())
            return MotorDatos::SumaAgrupada(base, agrupada, filas, valores, columnasGrupo);
        GruposSqlite grupos(columnasGrupo);
        Recorre(
            base, filas, valores, [&](sqlite3_stmt* st) { grupos.Empieza(sqlite3_column_count(st)); },
            [&](sqlite3_stmt* st) { grupos.Agrega(st); });
        auto lote = std::make_shared<LoteSqlite>(reserva_);
        grupos.Entrega(*lote);
        return lote;
    }

    qint64 InsertaFila(CarpetaDatos& base, const QString& sql, const QList<QVariant>& valores) override
    {
        if (!conexion_)
            return MotorDatos::InsertaFila(base, sql, valores);
        // Straight through SQLite, as reads are: a work table of thousands of
        // rows costs what the engine does, not the driver's bookkeeping.
        sqlite3_stmt* st = Sentencia(base, sql);
        Vincula(st, valores, textos_);
        Corre(base, st, sql);
        return sqlite3_last_insert_rowid(conexion_);
    }

    void EjecutaControl(CarpetaDatos& base, const QString& sql) override
    {
        if (!conexion_)
            return MotorDatos::EjecutaControl(base, sql);
        Corre(base, Sentencia(base, sql), sql);
    }

    Falla Clasifica(const QSqlError& e) const override
    {
        bool ok = false;
        const int codigo = e.nativeErrorCode().toInt(&ok);
        return ok ? ClasificaCodigo(codigo) : Falla::Otra;
    }
    bool ReintentaOcupado(int) const override { return true; }

    // The database's change counter. Asking SQLite costs a statement; the
    // log's index header tells for far less whether it can have changed.
    qint64 LeeVersion(CarpetaDatos& base) override
    {
        CabeceraLog::Vista ahora;
        // Read before asking: a commit after this read changes the header
        // from what is kept, so it is never taken as seen.
        const bool leida = cabecera_.Lee(ahora);
        if (leida && vistaValida_ && std::memcmp(ahora, vista_, CabeceraLog::kTamano) == 0)
            return version_;
        const qint64 v = EnteroPreparado(base, QStringLiteral("PRAGMA data_version"), -1);
        version_ = v;
        vistaValida_ = leida && v >= 0;
        if (vistaValida_)
            std::memcpy(vista_, ahora, CabeceraLog::kTamano);
        // The statement has opened the log: the index now exists and stays
        // while this connection does. A few tries, then always the statement.
        if (!cabecera_.Mapeada() && conLog_ && intentosMapa_ < 3) {
            ++intentosMapa_;
            cabecera_.Mapea(base.db());
        }
        return v;
    }
    bool VersionFijaEnTransaccion() const override { return true; }
    int VentanaMaxima() const override { return 512; }

    QString Cita(const QString& nombre) const override { return CitaIdentificador(nombre); }
    QString ColumnaFila() const override { return QStringLiteral("rowid"); }
    QString SinMayusculas(const QString& expr) const override { return expr + QStringLiteral(" COLLATE NOCASE"); }
    QString ValorSinMayusculas() const override { return QStringLiteral("?"); }
    // SQLite seeks an index only with its own collation, numbers included.
    QString NumeroEnIndiceSinMayusculas(const QString& expr) const override { return SinMayusculas(expr); }
    bool DesempataUnicos() const override { return true; }
    QString Entero(const QString& expr) const override { return QStringLiteral("CAST(%1 AS INTEGER)").arg(expr); }
    // The program's own reader, registered on each connection (Abre).
    QString NumeroDeTexto(const QString& expr, QChar separador, int decimales) const override
    {
        return QStringLiteral("numero_texto(%1,%2,%3)").arg(expr, motor_detalle::LiteralCaracter(separador)).arg(decimales);
    }
    QString CortaDecimales(const QString& expr, int decimales) const override
    {
        return QStringLiteral("numero_texto(%1,'.',%2)").arg(expr).arg(decimales);
    }
    QString Inserta(const QString& tabla, const QStringList& columnas) const override
    {
        QStringList marcas;
        for (int i = 0; i < columnas.size(); ++i)
            marcas << QStringLiteral("?");
        return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(tabla, columnas.join(QLatin1Char(',')), marcas.join(QLatin1Char(',')));
    }
    bool InsertaDevuelveFila() const override { return false; }
    bool ProtegeCambioEnTransaccion() const override { return false; }

    void SinEsperarDisco(CarpetaDatos& base) override { base.Ejecuta(QStringLiteral("PRAGMA synchronous=OFF")); }

    void Comienza(CarpetaDatos& base) override
    {
        // BEGIN IMMEDIATE takes the write lock at once: a transaction that first
        // read and then tried to write could not wait for another program's commit.
        EjecutaControl(base, QStringLiteral("BEGIN IMMEDIATE"));
    }

    QString NombreTabla(CarpetaDatos& base, const QString& tabla) override
    {
        QSqlQuery& q = base.Preparada(QStringLiteral(
            "SELECT name FROM sqlite_master WHERE type='table' AND name=? COLLATE NOCASE"));
        q.bindValue(0, tabla);
        base.EjecutaPreparada(q, QString());
        const QString nombre = q.next() ? q.value(0).toString() : QString();
        q.finish();
        return nombre;
    }

    QStringList Tablas(CarpetaDatos& base) override
    {
        QStringList r;
        QSqlQuery q = base.Ejecuta(QStringLiteral(
            "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' ORDER BY name"));
        while (q.next())
            r << q.value(0).toString();
        return r;
    }

    qint64 VersionEsquema(CarpetaDatos& base) override
    {
        return EnteroPreparado(base, QStringLiteral("PRAGMA schema_version"), -2);
    }

    void LeeTabla(CarpetaDatos& base, const QString& tabla, QVector<TFieldDef>& campos, QStringList& llave,
                  QVector<TIndexDef>& indices) override
    {
        QSqlQuery q = base.Ejecuta(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), {tabla});
        while (q.next())
            campos << DefDeTipoSql(q.value(0).toString(), q.value(1).toString());
        q = base.Ejecuta(QStringLiteral("SELECT m.name, m.sql, x.name, x.\"desc\", x.coll "
                                        "FROM sqlite_master m, pragma_index_xinfo(m.name) x "
                                        "WHERE m.type='index' AND m.tbl_name=? COLLATE NOCASE AND x.key=1 "
                                        "ORDER BY m.rowid, x.seqno"),
                         {tabla});
        const QString prefijo = tabla + QLatin1Char('#');
        QString actual;
        TIndexDef ind;
        int propios = 0;   // the index's own fields; those after it carries
        auto guarda = [&] {
            if (actual.isEmpty())
                return;
            if (ind.nombre == motor_detalle::NombreLlave())
                llave = ind.campos;
            else
                indices << ind;
        };
        while (q.next()) {
            const QString nombre = q.value(0).toString();
            if (!nombre.startsWith(prefijo, Qt::CaseInsensitive))
                continue;
            if (nombre != actual) {
                guarda();
                actual = nombre;
                ind = TIndexDef{};
                ind.nombre = nombre.mid(prefijo.size());
                const QString sql = q.value(1).toString();
                ind.unico = sql.startsWith(QLatin1String("CREATE UNIQUE"), Qt::CaseInsensitive);
                const qsizetype marca = sql.indexOf(kMarcaIncluidos);
                propios = marca < 0 ? -1 : int(sql.left(marca).count(QLatin1Char(','))) + 1;
            }
            if (propios >= 0 && ind.campos.size() >= propios) {
                ind.incluye << q.value(2).toString();
                continue;
            }
            ind.campos << q.value(2).toString();
            ind.descendente = q.value(3).toInt() != 0;
            ind.sinMayusculas = q.value(4).toString().compare(QLatin1String("NOCASE"), Qt::CaseInsensitive) == 0;
        }
        guarda();
    }

    void CreaTabla(CarpetaDatos& base, const QString& tabla, const QVector<TFieldDef>& campos) override
    {
        QStringList cols;
        for (const TFieldDef& f : campos)
            cols << CitaIdentificador(f.nombre) + QLatin1Char(' ') + TipoSql(f);
        base.Ejecuta(QStringLiteral("CREATE TABLE %1 (%2)").arg(CitaIdentificador(tabla), cols.join(QStringLiteral(", "))));
    }

    void AgregaCampo(CarpetaDatos& base, const QString& tabla, const TFieldDef& f) override
    {
        base.Ejecuta(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                         .arg(CitaIdentificador(tabla), CitaIdentificador(f.nombre), TipoSql(f)));
    }

    void CreaIndice(CarpetaDatos& base, const QString& tabla, const TIndexDef& ind) override
    {
        QStringList cols;
        for (const QString& c : ind.campos)
            cols << CitaIdentificador(c.trimmed()) + (ind.sinMayusculas ? QStringLiteral(" COLLATE NOCASE") : QString()) +
                        (ind.descendente ? QStringLiteral(" DESC") : QString());
        // SQLite has no carried columns: they follow the index's own fields in
        // its key, as stored (so a sum grouped by them walks the index in its
        // order), after a mark that tells them apart when it is read back.
        if (!ind.incluye.isEmpty())
            cols.last() += QLatin1Char(' ') + kMarcaIncluidos;
        for (const QString& c : ind.incluye)
            cols << CitaIdentificador(c.trimmed());
        base.Ejecuta(QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2 ON %3 (%4)")
                         .arg(ind.unico ? QStringLiteral("UNIQUE ") : QString(),
                              CitaIdentificador(motor_detalle::NombreIndice(tabla, ind.nombre)),
                              CitaIdentificador(tabla), cols.join(QStringLiteral(", "))));
    }

    void EliminaIndice(CarpetaDatos& base, const QString& tabla, const QString& indice) override
    {
        base.Ejecuta(QStringLiteral("DROP INDEX IF EXISTS ") +
                     CitaIdentificador(motor_detalle::NombreIndice(tabla, indice)));
    }

    void EliminaTabla(CarpetaDatos& base, const QString& tabla) override
    {
        base.Ejecuta(QStringLiteral("DROP TABLE IF EXISTS ") + CitaIdentificador(tabla));
    }

    EsquemaCarpeta LeeEsquemaCarpeta(CarpetaDatos& base) override
    {
        EsquemaCarpeta e;
        QSqlQuery q = base.Ejecuta(QStringLiteral(
            "SELECT m.name, p.name FROM sqlite_master AS m, pragma_table_info(m.name) AS p "
            "WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite_%'"));
        while (q.next()) {
            const QString tabla = q.value(0).toString();
            e.tablas.insert(tabla.toLower(), tabla);
            e.campos[tabla.toLower()].insert(q.value(1).toString().toLower());
        }
        QSqlQuery i = base.Ejecuta(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index'"));
        while (i.next())
            e.indices.insert(i.value(0).toString().toLower());
        return e;
    }

    // Programs that open a table hold a lock on a file of it: shared, or alone
    // for exclusive use (the index rebuild, work tables).
    int TomaTabla(CarpetaDatos& base, const QString& tabla, bool exclusiva) override
    {
        const QString dir = base.carpeta() + QStringLiteral("/.bloqueos");
        // The folder of the locks is made once; made again if it went.
        if (!carpetaBloqueos_)
            carpetaBloqueos_ = QDir().mkpath(dir);
        const QByteArray ruta = QFile::encodeName(dir + QLatin1Char('/') + tabla.toLower() + QStringLiteral(".lck"));
        int fd = ::open(ruta.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0 && errno == ENOENT && QDir().mkpath(dir))
            fd = ::open(ruta.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0)
            throw EDatabaseError(EDatabaseError::Tipo::General,
                                 QStringLiteral("No se pudo abrir la tabla %1 en %2.").arg(tabla, base.carpeta()));
        if (::flock(fd, (exclusiva ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
            ::close(fd);
            throw EDatabaseError(EDatabaseError::Tipo::TablaBloqueada,
                                 QStringLiteral("La tabla %1 esta siendo usada en forma exclusiva por otro usuario.")
                                     .arg(tabla));
        }
        return fd;
    }
    void SueltaTabla(CarpetaDatos&, const QString&, bool, int handle) override
    {
        if (handle >= 0)
            ::close(handle);
    }

    // A lock file per running program, held with an OS file lock.
    int MarcaPresencia(CarpetaDatos& base) override
    {
        const QString dir = QDir(base.carpeta()).filePath(QStringLiteral(".bloqueos"));
        QDir().mkpath(dir);
        const QByteArray ruta = QFile::encodeName(QDir(dir).filePath(QStringLiteral("estaciones.lck")));
        const int fd = ::open(ruta.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd >= 0)
            ::flock(fd, LOCK_SH);
        return fd;
    }
    void QuitaPresencia(CarpetaDatos&, int marca) override
    {
        if (marca >= 0)
            ::close(marca);
    }
    bool OtrosPresentes(CarpetaDatos&, int marca) override
    {
        if (marca < 0)
            return false;
        // Alone when our shared lock can become exclusive; then it goes back.
        const bool solo = ::flock(marca, LOCK_EX | LOCK_NB) == 0;
        ::flock(marca, LOCK_SH);
        return !solo;
    }

private:
    // Runs a bound statement that gives no rows to its end, waiting for other
    // programs as Ejecuta does, and leaves it reset and unbound.
    void Corre(CarpetaDatos& base, sqlite3_stmt* st, const QString& sql)
    {
        QElapsedTimer reloj;
        reloj.start();
        for (;;) {
            const int rc = sqlite3_step(st);
            if (rc == SQLITE_DONE || rc == SQLITE_ROW)
                break;
            const int extendido = sqlite3_extended_errcode(conexion_);
            const QString mensaje = QString::fromUtf8(sqlite3_errmsg(conexion_));
            sqlite3_reset(st);
            const bool ocupado = (extendido & 0xff) == SQLITE_BUSY || (extendido & 0xff) == SQLITE_LOCKED;
            if (ocupado && reloj.elapsed() < kEsperaMs) {
                QThread::msleep(5);
                continue;
            }
            sqlite3_clear_bindings(st);
            FallaDatos(base.carpeta(), ClasificaCodigo(extendido), mensaje, sql);
        }
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
    }

    // Steps through a read's rows: empieza before the first row (again when
    // a read that met another program's lock starts over), fila for each.
    // Waits for other stations as Ejecuta does; throws EDatabaseError.
    template <typename Empieza, typename Fila>
    void Recorre(CarpetaDatos& base, const QString& sql, const QVariantList& valores, Empieza empieza, Fila fila)
    {
        sqlite3_stmt* st = Sentencia(base, sql);
        Vincula(st, valores, textos_);
        QElapsedTimer reloj;
        reloj.start();
        for (;;) {
            empieza(st);
            int rc;
            while ((rc = sqlite3_step(st)) == SQLITE_ROW)
                fila(st);
            if (rc == SQLITE_DONE)
                break;
            const int extendido = sqlite3_extended_errcode(conexion_);
            const QString mensaje = QString::fromUtf8(sqlite3_errmsg(conexion_));
            sqlite3_reset(st);
            // A read that met another program's lock (a snapshot older than
            // its commit) is read again, as Ejecuta does for any statement.
            if (((extendido & 0xff) == SQLITE_BUSY || (extendido & 0xff) == SQLITE_LOCKED) && reloj.elapsed() < kEsperaMs) {
                QThread::msleep(5);
                continue;
            }
            sqlite3_clear_bindings(st);
            // A read gives no key twice: only the folder's faults are told apart.
            const Falla falla = ClasificaCodigo(extendido);
            FallaDatos(base.carpeta(), falla == Falla::LlaveDuplicada ? Falla::Otra : falla, mensaje, sql);
        }
        // No statement keeps a read open: other stations write.
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
    }

    sqlite3_stmt* Sentencia(CarpetaDatos& base, const QString& sql)
    {
        // The table objects ask with the same texts over and over: a text
        // kept here cannot be freed, so the same characters mean the same text.
        for (const Reciente& r : recientes_)
            if (r.sql.constData() == sql.constData() && r.sql.size() == sql.size())
                return r.st;
        if (sqlite3_stmt* st = sentencias_.value(sql)) {
            Recuerda(sql, st);
            return st;
        }
        // Work tables come and go under new names: the statements kept stay few.
        if (sentencias_.size() >= kSentenciasMaximas) {
            for (sqlite3_stmt* viejo : std::as_const(sentencias_))
                sqlite3_finalize(viejo);
            sentencias_.clear();
            recientes_.fill(Reciente{});
        }
        sqlite3_stmt* st = nullptr;
        const QByteArray texto = sql.toUtf8();
        if (sqlite3_prepare_v3(conexion_, texto.constData(), int(texto.size()), SQLITE_PREPARE_PERSISTENT, &st, nullptr) !=
                SQLITE_OK ||
            !st) {
            const QString mensaje = QString::fromUtf8(sqlite3_errmsg(conexion_));
            const int extendido = sqlite3_extended_errcode(conexion_);
            sqlite3_finalize(st);
            FallaDatos(base.carpeta(), ClasificaCodigo(extendido), mensaje, sql);
        }
        sentencias_.insert(sql, st);
        Recuerda(sql, st);
        return st;
    }
    void Recuerda(const QString& sql, sqlite3_stmt* st)
    {
        recientes_[siguienteReciente_] = Reciente{sql, st};
        siguienteReciente_ = (siguienteReciente_ + 1) % recientes_.size();
    }

    struct Reciente {
        QString sql;
        sqlite3_stmt* st = nullptr;
    };
    static constexpr qsizetype kSentenciasMaximas = 1000;
    sqlite3* conexion_ = nullptr;
    // Shared with the reads still held when the engine goes.
    std::shared_ptr<ReservaLotes> reserva_ = std::make_shared<ReservaLotes>();
    std::vector<char> textos_;   // the texts bound to the statement running now (Vincula)
    QHash<QString, sqlite3_stmt*> sentencias_;
    std::array<Reciente, 8> recientes_;
    size_t siguienteReciente_ = 0;
    bool conLog_ = false;
    bool carpetaBloqueos_ = false;
    CabeceraLog cabecera_;
    CabeceraLog::Vista vista_{};
    bool vistaValida_ = false;
    qint64 version_ = -1;
    int intentosMapa_ = 0;
};
}  // namespace motor_sqlite_detail

std::unique_ptr<MotorDatos> CreaMotorSqlite() { return std::make_unique<motor_sqlite_detail::MotorSqlite>(); }
