// The SQLite engine: one database file in each folder, shared by the programs
// of one host through its write-ahead log.
#include "platform/database.h"
#include "platform/motor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <fcntl.h>
#include <dlfcn.h>
#include <sys/file.h>
#include <unistd.h>

// SQLite's result codes by name. Only the header is used: the driver is
// what links the library.
#if __has_include(<sqlite3.h>)
#include <sqlite3.h>
#else
#define SQLITE_BUSY 5
#define SQLITE_LOCKED 6
#define SQLITE_CONSTRAINT_PRIMARYKEY 1555
#define SQLITE_CONSTRAINT_UNIQUE 2067
#endif
// Without the header the log's index is not read: every look asks SQLite.

namespace motor_sqlite_detail {

// How long a write waits for other programs before it reports failure.
constexpr int kEsperaMs = 15000;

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
#if __has_include(<sqlite3.h>)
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
#else
        Q_UNUSED(db);
        return false;
#endif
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

class MotorSqlite final : public MotorDatos {
public:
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
            const QString err = db.lastError().text();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(conexion);
            throw EDatabaseError(EDatabaseError::Tipo::General,
                                 QStringLiteral("No se pudo abrir la base de datos de %1: %2").arg(carpeta, err));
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
    }

    Falla Clasifica(const QSqlError& e) const override
    {
        // With their extended codes, which keep the primary code in the low byte.
        bool ok = false;
        const int codigo = e.nativeErrorCode().toInt(&ok);
        if (!ok)
            return Falla::Otra;
        if ((codigo & 0xff) == SQLITE_BUSY || (codigo & 0xff) == SQLITE_LOCKED)
            return Falla::Ocupado;
        if (codigo == SQLITE_CONSTRAINT_UNIQUE || codigo == SQLITE_CONSTRAINT_PRIMARYKEY)
            return Falla::LlaveDuplicada;
        return Falla::Otra;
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
        const QString sql = QStringLiteral("PRAGMA data_version");
        QSqlQuery& q = base.Preparada(sql);
        base.EjecutaPreparada(q, sql);
        const qint64 v = q.next() ? q.value(0).toLongLong() : -1;
        q.finish();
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
    bool DesempataUnicos() const override { return true; }
    QString Entero(const QString& expr) const override { return QStringLiteral("CAST(%1 AS INTEGER)").arg(expr); }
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

    void Comienza(CarpetaDatos& base) override
    {
        // BEGIN IMMEDIATE takes the write lock at once: a transaction that first
        // read and then tried to write could not wait for another program's commit.
        base.Ejecuta(QStringLiteral("BEGIN IMMEDIATE"));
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
        const QString sql = QStringLiteral("PRAGMA schema_version");
        QSqlQuery& q = base.Preparada(sql);
        base.EjecutaPreparada(q, sql);
        const qint64 v = q.next() ? q.value(0).toLongLong() : -2;
        q.finish();
        return v;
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
                ind.unico = q.value(1).toString().startsWith(QLatin1String("CREATE UNIQUE"), Qt::CaseInsensitive);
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
        QDir().mkpath(dir);
        const QByteArray ruta = QFile::encodeName(dir + QLatin1Char('/') + tabla.toLower() + QStringLiteral(".lck"));
        const int fd = ::open(ruta.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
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
    bool conLog_ = false;
    CabeceraLog cabecera_;
    CabeceraLog::Vista vista_{};
    bool vistaValida_ = false;
    qint64 version_ = -1;
    int intentosMapa_ = 0;
};
}  // namespace motor_sqlite_detail

std::unique_ptr<MotorDatos> CreaMotorSqlite() { return std::make_unique<motor_sqlite_detail::MotorSqlite>(); }
