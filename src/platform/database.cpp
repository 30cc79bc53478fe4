#include "platform/database.h"

#include "platform/table.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSqlDriver>
#include <QSqlError>
#include <QThread>
#include <QElapsedTimer>
#include <memory>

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

namespace {

// How long a write waits for other workstations before it reports failure.
constexpr int kEsperaMs = 15000;

QHash<QString, CarpetaDatos*>& Registro()
{
    static QHash<QString, CarpetaDatos*> r;
    return r;
}

bool EsOcupado(const QSqlError& e)
{
    // With their extended codes, which keep the primary code in the low byte.
    bool ok = false;
    const int codigo = e.nativeErrorCode().toInt(&ok);
    return ok && ((codigo & 0xff) == SQLITE_BUSY || (codigo & 0xff) == SQLITE_LOCKED);
}

QString Sincronizacion()
{
    // Every commit reaches the disk before the sale is reported done; a test run
    // may relax it, since it only guards against power cuts.
    const QByteArray v = qgetenv("TARVION_SQLITE_SYNC");
    return v.isEmpty() ? QStringLiteral("FULL") : QString::fromLatin1(v);
}

}  // namespace

QString CitaIdentificador(const QString& nombre)
{
    QString n = nombre;
    n.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

QString CarpetaDatos::NombreArchivo() { return QStringLiteral("tarvion.sqlite"); }

QString CarpetaDatos::Normaliza(const QString& carpeta)
{
    QString c = carpeta;
    c.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString limpia = QDir::cleanPath(QDir(c).absolutePath());
    const QString canonica = QFileInfo(limpia).canonicalFilePath();
    return canonica.isEmpty() ? limpia : canonica;
}

CarpetaDatos& CarpetaDatos::De(const QString& carpeta)
{
    const QString clave = Normaliza(carpeta);
    auto& r = Registro();
    auto it = r.find(clave);
    if (it != r.end())
        return **it;
    auto* base = new CarpetaDatos(clave);
    try {
        base->Abre();
    } catch (...) {
        delete base;
        throw;
    }
    r.insert(clave, base);
    return *base;
}

void CarpetaDatos::Cierra(const QString& carpeta)
{
    auto& r = Registro();
    CarpetaDatos* base = r.take(Normaliza(carpeta));
    if (!base)
        return;
    for (TTable* t : QSet<TTable*>(base->abiertas_))
        t->Close();
    const QString conexion = base->conexion_;
    delete base;
    QSqlDatabase::removeDatabase(conexion);
}

void CarpetaDatos::CierraTodas()
{
    const auto carpetas = Registro().keys();
    for (const QString& c : carpetas)
        Cierra(c);
}

CarpetaDatos::CarpetaDatos(const QString& carpeta) : carpeta_(carpeta)
{
    static int contador = 0;
    conexion_ = QStringLiteral("tarvion_%1").arg(++contador);
}

void CarpetaDatos::Abre()
{
    if (!QFileInfo(carpeta_).isDir())
        throw EDatabaseError(EDatabaseError::Tipo::TablaInexistente,
                             QStringLiteral("La carpeta de datos no existe: %1").arg(carpeta_));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conexion_);
    db.setDatabaseName(carpeta_ + QLatin1Char('/') + NombreArchivo());
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kEsperaMs));
    if (!db.open()) {
        const QString err = db.lastError().text();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(conexion_);
        throw EDatabaseError(EDatabaseError::Tipo::General,
                             QStringLiteral("No se pudo abrir la base de datos de %1: %2").arg(carpeta_, err));
    }
    Ejecuta(QStringLiteral("PRAGMA journal_mode=WAL"));
    Ejecuta(QStringLiteral("PRAGMA synchronous=") + Sincronizacion());
    Ejecuta(QStringLiteral("PRAGMA foreign_keys=OFF"));
    // Years of sales: keep the hot pages in memory rather than re-reading them.
    Ejecuta(QStringLiteral("PRAGMA cache_size=-32768"));
    Ejecuta(QStringLiteral("PRAGMA mmap_size=268435456"));
    // After a large operation (a close, an import) the log file shrinks back
    // once it is checkpointed, instead of keeping its size for good.
    Ejecuta(QStringLiteral("PRAGMA journal_size_limit=67108864"));
    LeeVersionDatos();
}

// SQLite: the database's change counter. Kept here, the one place that
// knows how this engine tells of other connections' commits.
qint64 CarpetaDatos::LeeVersionDatos()
{
    const QString sql = QStringLiteral("PRAGMA data_version");
    QSqlQuery& q = Preparada(sql);
    EjecutaPreparada(q, sql);
    const qint64 v = q.next() ? q.value(0).toLongLong() : -1;
    q.finish();
    ultimaVersion_ = v;
    return v;
}

qint64 CarpetaDatos::VersionDatos()
{
    return profundidad_ > 0 ? versionEnTransaccion_ : LeeVersionDatos();
}

QSqlDatabase CarpetaDatos::db() const { return QSqlDatabase::database(conexion_, false); }

QSqlQuery CarpetaDatos::Ejecuta(const QString& sql, const QVariantList& valores)
{
    QSqlQuery q(db());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw EDatabaseError(EDatabaseError::Tipo::General,
                             QStringLiteral("Error de base de datos en %1: %2").arg(carpeta_, q.lastError().text()));
    for (const QVariant& v : valores)
        q.addBindValue(v);
    EjecutaPreparada(q, sql);
    return q;
}

QSqlQuery& CarpetaDatos::Preparada(const QString& sql)
{
    auto it = preparadas_.find(sql);
    if (it != preparadas_.end())
        return *it;
    QSqlQuery q(db());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw EDatabaseError(EDatabaseError::Tipo::General,
                             QStringLiteral("Error de base de datos en %1: %2").arg(carpeta_, q.lastError().text()));
    return *preparadas_.insert(sql, q);
}

void CarpetaDatos::EjecutaPreparada(QSqlQuery& q, const QString& sql)
{
    // The busy timeout covers most waits; a write that still meets a lock (a
    // snapshot taken before another station's commit) is tried again.
    QElapsedTimer reloj;
    reloj.start();
    while (!q.exec()) {
        const QSqlError e = q.lastError();
        if (EsOcupado(e) && reloj.elapsed() < kEsperaMs) {
            QThread::msleep(5);
            continue;
        }
        if (EsOcupado(e))
            throw EDatabaseError(EDatabaseError::Tipo::Ocupado,
                                 QStringLiteral("Los datos de %1 siguen ocupados por otra estacion. Intente nuevamente.")
                                     .arg(carpeta_));
        bool ok = false;
        const int codigo = e.nativeErrorCode().toInt(&ok);
        if (ok && (codigo == SQLITE_CONSTRAINT_UNIQUE || codigo == SQLITE_CONSTRAINT_PRIMARYKEY))
            throw EDatabaseError(EDatabaseError::Tipo::LlaveDuplicada, QStringLiteral("Llave duplicada."));
        throw EDatabaseError(EDatabaseError::Tipo::General,
                             QStringLiteral("Error de base de datos en %1: %2 [%3]").arg(carpeta_, e.text(), sql));
    }
}

quint64* CarpetaDatos::ContadorMutable(const QString& tabla)
{
    const QString clave = tabla.toLower();
    auto it = contadores_.find(clave);
    if (it == contadores_.end())
        it = contadores_.insert(clave, std::make_shared<quint64>(1));
    return it->get();
}

int CarpetaDatos::EjecutaCambio(const QString& sql, const QVariantList& valores)
{
    QSqlQuery& q = Preparada(sql);
    for (int i = 0; i < valores.size(); ++i)
        q.bindValue(i, valores[i]);
    EjecutaPreparada(q, sql);
    const int filas = q.numRowsAffected();
    q.finish();
    return filas;
}

bool CarpetaDatos::ExisteTabla(const QString& tabla)
{
    QSqlQuery& q = Preparada(QStringLiteral(
        "SELECT 1 FROM sqlite_master WHERE type='table' AND name=? COLLATE NOCASE"));
    q.bindValue(0, tabla);
    EjecutaPreparada(q, QString());
    const bool existe = q.next();
    q.finish();
    return existe;
}

QStringList CarpetaDatos::Tablas()
{
    QStringList r;
    QSqlQuery q = Ejecuta(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' ORDER BY name"));
    while (q.next())
        r << q.value(0).toString();
    return r;
}

void CarpetaDatos::EliminaTabla(const QString& tabla)
{
    Ejecuta(QStringLiteral("DROP TABLE IF EXISTS ") + CitaIdentificador(tabla));
    MarcaCambio();
}

// ---------------------------------------------------------------------------

TransaccionDatos::TransaccionDatos(const QString& carpeta) : base_(CarpetaDatos::De(carpeta))
{
    nivel_ = base_.profundidad_;
    // BEGIN IMMEDIATE takes the write lock at once: a transaction that first read
    // and then tried to write could not wait for another station's commit.
    base_.Ejecuta(nivel_ == 0 ? QStringLiteral("BEGIN IMMEDIATE")
                              : QStringLiteral("SAVEPOINT t%1").arg(nivel_));
    if (nivel_ == 0) {
        try {
            base_.versionEnTransaccion_ = base_.LeeVersionDatos();   // with the write lock held
        } catch (...) {
            base_.Ejecuta(QStringLiteral("ROLLBACK"));
            throw;
        }
    }
    ++base_.profundidad_;
    inicio_ = base_.Marca();
}

TransaccionDatos::~TransaccionDatos()
{
    if (activa_) {
        try {
            Deshace();
        } catch (...) {
        }
    }
}

void TransaccionDatos::Confirma()
{
    if (!activa_)
        throw EDatabaseError(EDatabaseError::Tipo::Estado, QStringLiteral("La transaccion ya termino."));
    base_.Ejecuta(nivel_ == 0 ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE t%1").arg(nivel_));
    activa_ = false;
    --base_.profundidad_;
}

void TransaccionDatos::Deshace()
{
    if (!activa_)
        return;
    activa_ = false;
    --base_.profundidad_;
    base_.MarcaCambio();   // rows read ahead may hold what was undone
    // Records being edited that began inside this operation are part of it.
    for (TTable* t : QSet<TTable*>(base_.abiertas_))
        t->OperacionDeshecha(inicio_);
    if (nivel_ == 0) {
        base_.Ejecuta(QStringLiteral("ROLLBACK"));
    } else {
        base_.Ejecuta(QStringLiteral("ROLLBACK TO t%1").arg(nivel_));
        base_.Ejecuta(QStringLiteral("RELEASE t%1").arg(nivel_));
    }
}

// ---------------------------------------------------------------------------

namespace {

void ValidaColumna(CarpetaDatos& base, const QString& tabla, const QString& campo)
{
    for (const TFieldDef& f : CamposDeTabla(base.carpeta(), tabla))
        if (f.nombre.compare(campo, Qt::CaseInsensitive) == 0)
            return;
    throw EDatabaseError(EDatabaseError::Tipo::CampoInexistente,
                         QStringLiteral("La tabla %1 no tiene el campo %2.").arg(tabla, campo));
}

qint64 Digitos(const QVariant& v)
{
    QString s = v.toString();
    QString d;
    for (QChar c : s)
        if (c.isDigit())
            d += c;
    return d.isEmpty() ? 0 : d.toLongLong();
}

}  // namespace

qint64 TomaContador(const QString& carpeta, const QString& tabla, const QString& campo)
{
    TransaccionDatos t(carpeta);
    CarpetaDatos& base = CarpetaDatos::De(carpeta);
    if (!base.ExisteTabla(tabla))
        throw EDatabaseError(EDatabaseError::Tipo::TablaInexistente,
                             QStringLiteral("No existe la tabla %1 en %2.").arg(tabla, carpeta));
    ValidaColumna(base, tabla, campo);
    const QString c = CitaIdentificador(campo);
    const QString tb = CitaIdentificador(tabla);
    // Kept prepared: each restaurant table opened and each document issued takes one.
    const QString sql = QStringLiteral("SELECT rowid, %1 FROM %2 ORDER BY rowid LIMIT 1").arg(c, tb);
    QSqlQuery& q = base.Preparada(sql);
    base.EjecutaPreparada(q, sql);
    const bool hay = q.next();
    const qint64 rowid = hay ? q.value(0).toLongLong() : 0;
    const QVariant actual = hay ? q.value(1) : QVariant();
    q.finish();
    if (!hay)
        throw EDatabaseError(EDatabaseError::Tipo::General,
                             QStringLiteral("La tabla %1 no tiene su registro de parametros.").arg(tabla));
    const qint64 valor = Digitos(actual);
    QVariant nuevo;
    if (actual.typeId() == QMetaType::QString) {
        const QString texto = actual.toString().trimmed();
        QString s = QString::number(valor + 1);
        if (texto.startsWith(QLatin1Char('0')) && texto.size() > s.size())
            s = s.rightJustified(texto.size(), QLatin1Char('0'));
        nuevo = s;
    } else {
        nuevo = valor + 1;
    }
    base.EjecutaCambio(QStringLiteral("UPDATE %1 SET %2=? WHERE rowid=?").arg(tb, c), {nuevo, rowid});
    base.MarcaCambio(tabla);
    t.Confirma();
    return valor;
}

qint64 SiguienteNumero(const QString& carpeta, const QString& tabla, const QString& campo,
                       const QStringList& camposFiltro, const QVariantList& valoresFiltro)
{
    CarpetaDatos& base = CarpetaDatos::De(carpeta);
    if (base.profundidadTransaccion() == 0)
        throw EDatabaseError(EDatabaseError::Tipo::Estado,
                             QStringLiteral("SiguienteNumero necesita una transaccion abierta."));
    ValidaColumna(base, tabla, campo);
    QString where;
    for (const QString& f : camposFiltro) {
        ValidaColumna(base, tabla, f);
        where += (where.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + CitaIdentificador(f) +
                 QStringLiteral("=?");
    }
    const QString sql = QStringLiteral("SELECT MAX(CAST(%1 AS INTEGER)) FROM %2%3")
                            .arg(CitaIdentificador(campo), CitaIdentificador(tabla), where);
    QSqlQuery& q = base.Preparada(sql);
    for (int i = 0; i < valoresFiltro.size(); ++i) {
        // Texts are stored blank, never null: an empty filter text must
        // match them (a null bound value matches nothing).
        const QVariant& v = valoresFiltro[i];
        q.bindValue(i, v.typeId() == QMetaType::QString && v.toString().isEmpty() ? QVariant(QStringLiteral(""))
                                                                                  : v);
    }
    base.EjecutaPreparada(q, sql);
    const qint64 maximo = q.next() ? q.value(0).toLongLong() : 0;
    q.finish();
    return maximo + 1;
}
