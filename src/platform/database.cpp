#include "platform/database.h"

#include "platform/motor.h"
#include "platform/table.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QThread>
#include <QDateTime>
#include <QElapsedTimer>
#include <memory>
#include <optional>
#include <unordered_map>

namespace {

// How long a write waits for other workstations before it reports failure.
constexpr int kEsperaMs = 15000;

QHash<QString, CarpetaDatos*>& Registro()
{
    static QHash<QString, CarpetaDatos*> r;
    return r;
}

// Absolute spellings of folders already open, as callers write them: every
// operation names its folder, and resolving a path asks the file system.
QHash<QString, CarpetaDatos*>& Atajos()
{
    static QHash<QString, CarpetaDatos*> a;
    return a;
}

struct Servidor {
    QString url, clave;
};
QHash<QString, Servidor>& Servidores()
{
    static QHash<QString, Servidor> s;
    return s;
}

// A server's connection that broke (the server restarted, the network
// dropped) is made again by the next statement of this program when nothing
// went with it; a transaction open on it is gone, and says so. Made again in
// a few short tries; while the server stays away, further statements are told
// so at once for a moment, so that the screens' timers do not pile up waits.
constexpr int kIntentosReconexion = 5;
constexpr int kPausaIntentoMs = 400;
constexpr int kPausaTrasFalloMs = 1500;

struct EstadoConexion {
    bool perdida = false;        // broke, and not made again yet
    bool reconectando = false;
    bool comenzando = false;     // the engine is starting an outer transaction
    qint64 fallo = 0;            // when making it again last failed (ms since the epoch)
};

// One per folder on a server (references stay valid as others are added).
EstadoConexion& Conexion(const CarpetaDatos* base)
{
    static std::unordered_map<const CarpetaDatos*, EstadoConexion> c;
    return c[base];
}
void OlvidaConexion(const CarpetaDatos* base)
{
    Conexion(base) = EstadoConexion{};
}

[[noreturn]] void SinServidor(CarpetaDatos& base, bool enOperacion, const QString& textoDriver = {})
{
    ServidorAusente(base.motor().NombreServidor(), enOperacion, textoDriver);
}

std::function<void(const QString&)>& RegistroFallas()
{
    static std::function<void(const QString&)> r;
    return r;
}

void Reconecta(CarpetaDatos& base, EstadoConexion& e, QHash<QString, QSqlQuery>& preparadas)
{
    if (e.fallo != 0 && QDateTime::currentMSecsSinceEpoch() - e.fallo < kPausaTrasFalloMs)
        SinServidor(base, false);
    e.reconectando = true;
    bool hecha = false;
    QString error;
    for (int intento = 1; !hecha; ++intento) {
        try {
            base.motor().Reabre(base, base.db().connectionName());
            hecha = true;
        } catch (const EDatabaseError& x) {
            error = x.mensaje();
            if (intento >= kIntentosReconexion)
                break;
            QThread::msleep(kPausaIntentoMs);
        }
    }
    if (!hecha) {
        e.reconectando = false;
        e.fallo = QDateTime::currentMSecsSinceEpoch();
        SinServidor(base, false, error);
    }
    // The statements kept prepared belonged to the old session.
    for (auto it = preparadas.begin(); it != preparadas.end(); ++it) {
        QSqlQuery q(base.db());
        q.setForwardOnly(!base.motor().EsServidor());
        q.prepare(it.key());
        it.value() = std::move(q);
    }
    e = EstadoConexion{};
    base.MarcaCambio();   // rows read ahead may be older than what others wrote meanwhile
    base.VersionDatos();
}

// Prepares q, making the connection again first when it broke.
void PreparaEn(CarpetaDatos& base, QHash<QString, QSqlQuery>& preparadas, QSqlQuery& q, const QString& sql)
{
    EstadoConexion* e = base.motor().EsServidor() ? &Conexion(&base) : nullptr;
    const bool soloAdelante = q.isForwardOnly();
    const auto deNuevo = [&] {
        if (base.profundidadTransaccion() > 0 || e->comenzando)
            SinServidor(base, true);
        Reconecta(base, *e, preparadas);
        q = QSqlQuery(base.db());
        q.setForwardOnly(soloAdelante);
    };
    if (e && e->perdida && !e->reconectando)
        deNuevo();
    bool recuperada = false;
    while (!q.prepare(sql)) {
        if (e && !e->reconectando && !recuperada && base.motor().ConexionPerdida(q.lastError())) {
            e->perdida = true;
            base.MarcaCambio();
            deNuevo();
            recuperada = true;
            continue;
        }
        // Lost again right after it was made anew: the server is going away.
        if (e && base.motor().ConexionPerdida(q.lastError())) {
            e->perdida = true;
            SinServidor(base, base.profundidadTransaccion() > 0, q.lastError().text());
        }
        FallaDatos(base.carpeta(), base.motor().Clasifica(q.lastError()), q.lastError().text(), sql);
    }
}

// The statement in q met a broken connection (or one known broken): made
// again, with q prepared and bound again on it; an error the user can read
// when something went with it or the server does not answer.
void RecuperaConexion(CarpetaDatos& base, EstadoConexion& e, QHash<QString, QSqlQuery>& preparadas, QSqlQuery& q,
                      const QString& sql, bool directo)
{
    e.perdida = true;
    base.MarcaCambio();
    // Only the first statement of a transaction may start it again.
    if (base.profundidadTransaccion() > 0 || (e.comenzando && !(directo && sql == QLatin1String("BEGIN"))))
        SinServidor(base, true);
    const QString texto = directo ? sql : q.lastQuery();
    const QVariantList valores = q.boundValues();
    const bool soloAdelante = q.isForwardOnly();
    Reconecta(base, e, preparadas);
    QSqlQuery otra(base.db());
    otra.setForwardOnly(soloAdelante);
    q = std::move(otra);
    if (!directo) {
        PreparaEn(base, preparadas, q, texto);
        for (int i = 0; i < valores.size(); ++i)
            q.bindValue(i, valores[i]);
    }
}

}  // namespace

void AsignaRegistroFallasDatos(std::function<void(const QString&)> registro) { RegistroFallas() = std::move(registro); }

void RegistraFallaDatos(const QString& texto)
{
    const auto& r = RegistroFallas();
    if (!r || texto.trimmed().isEmpty())
        return;
    try {
        r(texto.trimmed());
    } catch (...) {
        // A log that cannot be written must not hide the failure being reported.
    }
}

void ServidorAusente(const QString& servidor, bool enOperacion, const QString& textoDriver)
{
    if (!textoDriver.trimmed().isEmpty())
        RegistraFallaDatos(QStringLiteral("Servidor de datos %1: %2").arg(servidor, textoDriver.trimmed()));
    const QString que = enOperacion
                            ? QStringLiteral("Se perdio la conexion con el servidor de datos %1. La operacion no se grabo.")
                            : QStringLiteral("No se puede conectar con el servidor de datos %1.");
    throw EDatabaseError(EDatabaseError::Tipo::General,
                         que.arg(servidor) +
                             QStringLiteral("\nRevise que el servidor este encendido y que la red de esta estacion "
                                            "funcione, y vuelva a intentar."));
}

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
    auto& atajos = Atajos();
    if (auto a = atajos.constFind(carpeta); a != atajos.cend())
        return **a;
    const QString clave = Normaliza(carpeta);
    auto& r = Registro();
    auto it = r.find(clave);
    if (it != r.end()) {
        // A relative spelling depends on the working folder: always resolved.
        if (QDir::isAbsolutePath(carpeta))
            atajos.insert(carpeta, *it);
        return **it;
    }
    auto* base = new CarpetaDatos(clave);
    const auto servidor = Servidores().constFind(clave);
    base->motor_ = servidor == Servidores().cend() ? CreaMotorSqlite() : CreaMotorPostgres(servidor->url, servidor->clave);
    try {
        base->Abre();
    } catch (...) {
        delete base;
        throw;
    }
    r.insert(clave, base);
    if (QDir::isAbsolutePath(carpeta))
        Atajos().insert(carpeta, base);
    return *base;
}

void CarpetaDatos::Cierra(const QString& carpeta)
{
    auto& r = Registro();
    CarpetaDatos* base = r.take(Normaliza(carpeta));
    if (!base)
        return;
    Atajos().removeIf([base](const auto& a) { return a.value() == base; });
    for (TTable* t : QSet<TTable*>(base->abiertas_))
        t->Close();
    const QString conexion = base->conexion_;
    if (base->EnServidor())
        OlvidaConexion(base);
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

CarpetaDatos::~CarpetaDatos() = default;

void CarpetaDatos::AsignaServidor(const QString& carpeta, const QString& url, const QString& clave)
{
    const QString clave_ = Normaliza(carpeta);
    if (url.trimmed().isEmpty())
        Servidores().remove(clave_);
    else
        Servidores().insert(clave_, Servidor{url.trimmed(), clave});
}

bool CarpetaDatos::EnServidor(const QString& carpeta) { return Servidores().contains(Normaliza(carpeta)); }

bool CarpetaDatos::EnServidor() const { return motor_->EsServidor(); }

QString CarpetaDatos::Cita(const QString& nombre) const { return motor_->Cita(nombre); }

void CarpetaDatos::Abre()
{
    motor_->Abre(*this, conexion_);
    LeeVersionDatos();
}

// Kept by the engine, the one place that knows how it tells of other
// connections' commits.
qint64 CarpetaDatos::LeeVersionDatos()
{
    ultimaVersion_ = motor_->LeeVersion(*this);
    return ultimaVersion_;
}

qint64 CarpetaDatos::VersionDatos()
{
    return profundidad_ > 0 && motor_->VersionFijaEnTransaccion() ? versionEnTransaccion_ : LeeVersionDatos();
}

QSqlDatabase CarpetaDatos::db() const { return QSqlDatabase::database(conexion_, false); }

QSqlQuery CarpetaDatos::Ejecuta(const QString& sql, const QVariantList& valores)
{
    QSqlQuery q(db());
    // On the server a result is read whole at once: a statement left unread
    // must never hold back the next one.
    q.setForwardOnly(!motor_->EsServidor());
    if (valores.isEmpty()) {
        // Schema and session statements cannot be prepared on every engine.
        EjecutaDirecto(q, sql);
        return q;
    }
    PreparaEn(*this, preparadas_, q, sql);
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
    // On the server a result is read whole at once: a statement left unread
    // must never hold back the next one.
    q.setForwardOnly(!motor_->EsServidor());
    PreparaEn(*this, preparadas_, q, sql);
    return *preparadas_.insert(sql, q);
}

void CarpetaDatos::EjecutaPreparada(QSqlQuery& q, const QString& sql) { EjecutaConEspera(q, sql, false); }

void CarpetaDatos::EjecutaDirecto(QSqlQuery& q, const QString& sql) { EjecutaConEspera(q, sql, true); }

void CarpetaDatos::EjecutaConEspera(QSqlQuery& q, const QString& sql, bool directo)
{
    // The engine's own wait covers most; a write that still meets a lock (a
    // snapshot taken before another station's commit) is tried again.
    QElapsedTimer reloj;
    reloj.start();
    EstadoConexion* conexion = motor_->EsServidor() ? &Conexion(this) : nullptr;
    if (conexion && conexion->perdida && !conexion->reconectando)
        RecuperaConexion(*this, *conexion, preparadas_, q, sql, directo);
    bool recuperada = false;
    while (!(directo ? q.exec(sql) : q.exec())) {
        const QSqlError e = q.lastError();
        if (conexion && !conexion->reconectando && !recuperada && motor_->ConexionPerdida(e)) {
            RecuperaConexion(*this, *conexion, preparadas_, q, sql, directo);
            recuperada = true;
            continue;
        }
        const MotorDatos::Falla falla = motor_->Clasifica(e);
        if (falla == MotorDatos::Falla::Ocupado && reloj.elapsed() < kEsperaMs &&
            motor_->ReintentaOcupado(profundidad_)) {
            QThread::msleep(5);
            continue;
        }
        // Lost again right after it was made anew (the server is stopping):
        // the next statement tries again; the user reads what to do.
        if (falla == MotorDatos::Falla::Otra && conexion && motor_->ConexionPerdida(e)) {
            conexion->perdida = true;
            MarcaCambio();
            SinServidor(*this, profundidad_ > 0 || conexion->comenzando, e.text() + QStringLiteral(" [") + sql + u']');
        }
        FallaDatos(carpeta_, falla, e.text(), sql);
    }
}

void FallaDatos(const QString& carpeta, MotorDatos::Falla falla, const QString& textoMotor, const QString& sql)
{
    using Falla = MotorDatos::Falla;
    switch (falla) {
    case Falla::Ocupado:
        throw EDatabaseError(EDatabaseError::Tipo::Ocupado,
                             QStringLiteral("Los datos de %1 siguen ocupados por otra estacion. Intente nuevamente.")
                                 .arg(carpeta));
    case Falla::LlaveDuplicada:
        throw EDatabaseError(EDatabaseError::Tipo::LlaveDuplicada, QStringLiteral("Llave duplicada."));
    case Falla::Otra:
        throw EDatabaseError(EDatabaseError::Tipo::General,
                             QStringLiteral("Error de base de datos en %1: %2 [%3]").arg(carpeta, textoMotor, sql));
    default: break;
    }
    RegistraFallaDatos(QStringLiteral("Datos de %1: %2%3")
                           .arg(carpeta, textoMotor.trimmed(),
                                sql.isEmpty() ? QString() : QStringLiteral(" [") + sql + u']'));
    QString que;
    switch (falla) {
    case Falla::DiscoLleno:
        que = QStringLiteral("El disco de la carpeta de datos %1 esta lleno. Lo que se estaba grabando no se grabo.\n"
                             "Libere espacio en ese disco (borre o mueva archivos que no se usen) y vuelva a intentar.");
        break;
    case Falla::Danada:
        que = QStringLiteral("El archivo de datos de la carpeta %1 esta danado o no es un archivo de datos de este "
                             "sistema. No se grabo nada.\nNo siga trabajando con esa carpeta: restaure la ultima copia "
                             "de respaldo de los datos o llame a soporte tecnico.");
        break;
    case Falla::SinEscritura:
        que = QStringLiteral("No se puede escribir en la carpeta de datos %1 (es de solo lectura o faltan permisos). "
                             "Lo que se estaba grabando no se grabo.\nRevise los permisos de la carpeta y de sus "
                             "archivos, o que el disco no este protegido, y vuelva a intentar.");
        break;
    default:
        que = QStringLiteral("El disco de la carpeta de datos %1 fallo al leer o escribir. Lo que se estaba grabando "
                             "no se grabo.\nRevise el disco (o la conexion con la carpeta, si es compartida) y vuelva "
                             "a intentar; si se repite, llame a soporte tecnico.");
        break;
    }
    throw EDatabaseError(EDatabaseError::Tipo::General, que.arg(carpeta));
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

void CarpetaDatos::SinEsperarDisco()
{
    // SQLite changes it only between transactions: asked inside one, it
    // waits for the next call.
    if (sinEsperarDisco_ || profundidad_ > 0)
        return;
    motor_->SinEsperarDisco(*this);
    sinEsperarDisco_ = true;
}

bool CarpetaDatos::ExisteTabla(const QString& tabla) { return !NombreTabla(tabla).isEmpty(); }

QString CarpetaDatos::NombreTabla(const QString& tabla)
{
    // Asked on every table opened and every counter taken. A name stands
    // while this program changed no schema (MarcaCambio) and no other station
    // may have; counted before asking, so a change made meanwhile shows next
    // time.
    struct Nombre {
        QString nombre;
        quint64 generacion;
        qint64 versionNombres;
    };
    static QHash<QString, Nombre> nombres;
    const quint64 generacion = generacion_;
    const qint64 versionNombres = motor_->VersionNombres(*this);
    const QString clave = conexion_ + QLatin1Char('|') + tabla.toLower();
    if (auto it = nombres.constFind(clave);
        it != nombres.cend() && it->generacion == generacion && it->versionNombres == versionNombres)
        return it->nombre;
    const QString nombre = motor_->NombreTabla(*this, tabla);
    nombres.insert(clave, Nombre{nombre, generacion, versionNombres});
    return nombre;
}

QStringList CarpetaDatos::Tablas() { return motor_->Tablas(*this); }

void CarpetaDatos::EliminaTabla(const QString& tabla)
{
    const QString nombre = NombreTabla(tabla);
    if (!nombre.isEmpty())
        motor_->EliminaTabla(*this, nombre);
    MarcaCambio();
}

void CarpetaDatos::EliminaIndice(const QString& tabla, const QString& indice)
{
    const QString nombre = NombreTabla(tabla);
    if (!nombre.isEmpty())
        motor_->EliminaIndice(*this, nombre, indice);
    MarcaCambio();
}

int CarpetaDatos::MarcaPresencia() { return motor_->MarcaPresencia(*this); }
void CarpetaDatos::QuitaPresencia(int marca) { motor_->QuitaPresencia(*this, marca); }
bool CarpetaDatos::OtrosPresentes(int marca) { return motor_->OtrosPresentes(*this, marca); }

// ---------------------------------------------------------------------------

namespace database_lote_detail {

// Rows as the driver gave them, each value a QVariant.
class LoteQt final : public LoteFilas {
public:
    explicit LoteQt(int columnas) { columnas_ = columnas; }
    void Agrega(const QSqlQuery& q)
    {
        for (int i = 0; i < columnas_; ++i) {
            valores_.push_back(q.value(i));
            if (valores_.back().typeId() == QMetaType::QString)
                textos_.push_back(valores_.back().toString().toUtf8());
            else
                textos_.emplace_back();
        }
        ++filas_;
    }
    Tipo TipoDe(int fila, int col) const override
    {
        const QVariant& v = valores_[Indice(fila, col)];
        if (!v.isValid() || v.isNull())
            return Tipo::Nulo;
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::Bool: return Tipo::Entero;
        case QMetaType::Double:
        case QMetaType::Float: return Tipo::Flotante;
        default: return Tipo::Texto;
        }
    }
    qint64 Entero(int fila, int col) const override { return valores_[Indice(fila, col)].toLongLong(); }
    double Flotante(int fila, int col) const override { return valores_[Indice(fila, col)].toDouble(); }
    QByteArrayView Texto(int fila, int col) const override
    {
        const size_t i = Indice(fila, col);
        if (textos_[i].isNull())
            textos_[i] = valores_[i].toString().toUtf8();
        return textos_[i];
    }

private:
    size_t Indice(int fila, int col) const { return size_t(fila) * size_t(columnas_) + size_t(col); }
    std::vector<QVariant> valores_;
    mutable std::vector<QByteArray> textos_;
};

}  // namespace database_lote_detail

qint64 EnteroPreparado(CarpetaDatos& base, const QString& sql, qint64 sinFila)
{
    QSqlQuery& q = base.Preparada(sql);
    base.EjecutaPreparada(q, sql);
    const qint64 v = q.next() ? q.value(0).toLongLong() : sinFila;
    q.finish();
    return v;
}

std::shared_ptr<LoteFilas> LeeFilasQt(CarpetaDatos& base, const QString& sql, const QVariantList& valores)
{
    QSqlQuery& q = base.Preparada(sql);
    for (int i = 0; i < valores.size(); ++i)
        q.bindValue(i, valores[i]);
    base.EjecutaPreparada(q, sql);
    auto lote = std::make_shared<database_lote_detail::LoteQt>(q.record().count());
    while (q.next())
        lote->Agrega(q);
    q.finish();   // no statement may keep a read open: other stations write
    return lote;
}

qint64 MotorDatos::InsertaFila(CarpetaDatos& base, const QString& sql, const QList<QVariant>& valores)
{
    QSqlQuery& q = base.Preparada(sql);
    for (int i = 0; i < valores.size(); ++i)
        q.bindValue(i, valores[i]);
    base.EjecutaPreparada(q, QString());
    if (InsertaDevuelveFila()) {
        // No row back: the key was there already.
        const bool hecha = q.next();
        const qint64 fila = hecha ? q.value(0).toLongLong() : 0;
        q.finish();
        if (!hecha)
            throw EDatabaseError(EDatabaseError::Tipo::LlaveDuplicada, QStringLiteral("Llave duplicada."));
        return fila;
    }
    const qint64 fila = q.lastInsertId().toLongLong();
    q.finish();
    return fila;
}

void MotorDatos::EjecutaControl(CarpetaDatos& base, const QString& sql) { base.Ejecuta(sql); }

qint64 MotorDatos::VersionNombres(CarpetaDatos& base) { return base.VersionDatos(); }

// ---------------------------------------------------------------------------

TransaccionDatos::TransaccionDatos(const QString& carpeta) : base_(CarpetaDatos::De(carpeta))
{
    nivel_ = base_.profundidad_;
    // BEGIN IMMEDIATE takes the write lock at once: a transaction that first read
    // and then tried to write could not wait for another station's commit.
    if (nivel_ == 0) {
        // On a server, only its first statement may start it again on a
        // connection made anew.
        EstadoConexion* conexion = base_.EnServidor() ? &Conexion(&base_) : nullptr;
        if (conexion)
            conexion->comenzando = true;
        try {
            base_.motor().Comienza(base_);
        } catch (...) {
            if (conexion)
                conexion->comenzando = false;
            throw;
        }
        if (conexion)
            conexion->comenzando = false;
    } else
        base_.motor().EjecutaControl(base_, QStringLiteral("SAVEPOINT t%1").arg(nivel_));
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
    if (nivel_ == 0)
        base_.marcaTransaccion_ = inicio_;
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
    try {
        base_.motor().EjecutaControl(base_,
                                     nivel_ == 0 ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE t%1").arg(nivel_));
    } catch (const ConfirmacionEnDuda& duda) {
        activa_ = false;
        --base_.profundidad_;
        ResuelveConfirmacion(duda.textoDriver);
        return;
    }
    activa_ = false;
    --base_.profundidad_;
}

// The commit was sent and the connection broke before its answer came: the
// server may have made it. Asked again and again, the connection made anew,
// until the server tells, for as long as a write waits for a lock.
void TransaccionDatos::ResuelveConfirmacion(const QString& textoDriver)
{
    const QString servidor = base_.motor().NombreServidor();
    EstadoConexion& conexion = Conexion(&base_);
    conexion.perdida = true;
    base_.MarcaCambio();
    RegistraFallaDatos(QStringLiteral("Servidor de datos %1: se perdio la respuesta a la confirmacion: %2")
                           .arg(servidor, textoDriver.trimmed()));
    using Desenlace = MotorDatos::Desenlace;
    Desenlace desenlace = Desenlace::EnCurso;
    QElapsedTimer reloj;
    reloj.start();
    for (;;) {
        try {
            if (conexion.perdida) {
                conexion.fallo = 0;   // this wait is its own
                Reconecta(base_, conexion, base_.preparadas_);
            }
            desenlace = base_.motor().DesenlaceConfirmacion(base_);
        } catch (const EDatabaseError& e) {
            RegistraFallaDatos(QStringLiteral("Servidor de datos %1: %2").arg(servidor, e.mensaje()));
            if (!conexion.perdida)
                desenlace = Desenlace::Desconocida;   // refused, not away: asking again tells no more
        }
        if ((desenlace != Desenlace::EnCurso && !conexion.perdida) || reloj.elapsed() >= kEsperaMs)
            break;
        QThread::msleep(kPausaIntentoMs);
    }
    if (conexion.perdida && desenlace != Desenlace::Grabada && desenlace != Desenlace::NoGrabada)
        desenlace = Desenlace::Desconocida;
    if (desenlace == Desenlace::Grabada) {
        RegistraFallaDatos(QStringLiteral("Servidor de datos %1: la operacion quedo grabada.").arg(servidor));
        return;
    }
    // Records being edited inside it are left as after a rollback: the
    // screens read again what the server holds.
    for (TTable* t : QSet<TTable*>(base_.abiertas_))
        t->OperacionDeshecha(inicio_);
    if (desenlace == Desenlace::NoGrabada)
        ServidorAusente(servidor, true, {});
    throw EDatabaseError(
        EDatabaseError::Tipo::General,
        QStringLiteral("Se perdio la conexion con el servidor de datos %1 mientras se grababa la operacion, y no se "
                       "pudo saber si quedo grabada.\nRevise si la operacion ya aparece grabada antes de volver a "
                       "intentarla: intentarla de nuevo sin revisar puede grabarla dos veces.")
            .arg(servidor));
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
    if (base_.EnServidor() && Conexion(&base_).perdida)
        return;   // the server dropped the transaction with the connection
    if (nivel_ == 0) {
        base_.Ejecuta(QStringLiteral("ROLLBACK"));
    } else {
        base_.Ejecuta(QStringLiteral("ROLLBACK TO t%1").arg(nivel_));
        base_.Ejecuta(QStringLiteral("RELEASE t%1").arg(nivel_));
    }
}

// ---------------------------------------------------------------------------

namespace database_detail {

// The field as the table spells it; an error when the table lacks it.
QString ValidaColumna(CarpetaDatos& base, const QString& tabla, const QString& campo)
{
    // Walked as the schema cache holds it: a copy walked non-const would copy every field.
    const QVector<TFieldDef> campos = CamposDeTabla(base.carpeta(), tabla);
    for (const TFieldDef& f : campos)
        if (f.nombre.compare(campo, Qt::CaseInsensitive) == 0)
            return f.nombre;
    throw EDatabaseError(EDatabaseError::Tipo::CampoInexistente,
                         QStringLiteral("La tabla %1 no tiene el campo %2.").arg(tabla, campo));
}

// The type of a field the table has (ValidaColumna checked it).
TFieldType TipoColumna(CarpetaDatos& base, const QString& tabla, const QString& campo)
{
    const QVector<TFieldDef> campos = CamposDeTabla(base.carpeta(), tabla);
    for (const TFieldDef& f : campos)
        if (f.nombre.compare(campo, Qt::CaseInsensitive) == 0)
            return f.tipo;
    return TFieldType::Texto;
}

QString ValidaTabla(CarpetaDatos& base, const QString& tabla)
{
    const QString nombre = base.NombreTabla(tabla);
    if (nombre.isEmpty())
        throw EDatabaseError(EDatabaseError::Tipo::TablaInexistente,
                             QStringLiteral("No existe la tabla %1 en %2.").arg(tabla, base.carpeta()));
    return nombre;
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

}  // namespace database_detail

qint64 TomaContador(const QString& carpeta, const QString& tabla, const QString& campo, AnchoContador ancho)
{
    using namespace database_detail;
    CarpetaDatos& base = CarpetaDatos::De(carpeta);
    // Inside the caller's transaction the write lock is held already; the one
    // write below needs no save point of its own.
    std::optional<TransaccionDatos> t;
    if (base.profundidadTransaccion() == 0)
        t.emplace(carpeta);
    const QString nombre = ValidaTabla(base, tabla);
    const QString c = base.Cita(ValidaColumna(base, nombre, campo));
    const QString tb = base.Cita(nombre);
    const QString fila = base.motor().ColumnaFila();
    // Kept prepared: each restaurant table opened and each document issued takes one.
    const QString sql = QStringLiteral("SELECT %3, %1 FROM %2 ORDER BY %3 LIMIT 1").arg(c, tb, fila);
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
        if (ancho == AnchoContador::Conserva && texto.startsWith(QLatin1Char('0')) && texto.size() > s.size())
            s = s.rightJustified(texto.size(), QLatin1Char('0'));
        nuevo = s;
    } else {
        nuevo = valor + 1;
    }
    base.EjecutaCambio(QStringLiteral("UPDATE %1 SET %2=? WHERE %3=?").arg(tb, c, fila), {nuevo, rowid});
    base.MarcaCambio(nombre);
    if (t)
        t->Confirma();
    return valor;
}

qint64 SiguienteNumero(const QString& carpeta, const QString& tabla, const QString& campo,
                       const QStringList& camposFiltro, const QVariantList& valoresFiltro)
{
    using namespace database_detail;
    CarpetaDatos& base = CarpetaDatos::De(carpeta);
    if (base.profundidadTransaccion() == 0)
        throw EDatabaseError(EDatabaseError::Tipo::Estado,
                             QStringLiteral("SiguienteNumero necesita una transaccion abierta."));
    const QString nombre = ValidaTabla(base, tabla);
    const QString c = ValidaColumna(base, nombre, campo);
    QString where;
    for (const QString& f : camposFiltro) {
        where += (where.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) +
                 base.Cita(ValidaColumna(base, nombre, f)) + QStringLiteral("=?");
    }
    const auto maximo = [&](const QString& expresion, bool* numerico) {
        const QString sql = QStringLiteral("SELECT MAX(%1) FROM %2%3").arg(expresion, base.Cita(nombre), where);
        QSqlQuery& q = base.Preparada(sql);
        for (int i = 0; i < valoresFiltro.size(); ++i) {
            // Texts are stored blank, never null: an empty filter text must
            // match them (a null bound value matches nothing).
            const QVariant& v = valoresFiltro[i];
            q.bindValue(i, v.typeId() == QMetaType::QString && v.toString().isEmpty() ? QVariant(QStringLiteral(""))
                                                                                      : v);
        }
        base.EjecutaPreparada(q, sql);
        const QVariant v = q.next() ? q.value(0) : QVariant();
        q.finish();
        if (numerico)
            *numerico = v.isNull() || v.typeId() != QMetaType::QString;
        return v.toLongLong();
    };
    // A whole-number field gives its greatest value straight from an index
    // that leads with the filter's fields, however many rows the years have
    // left; only a text stored in it (which sorts after every number) sends
    // it to the numeric reading of every row.
    if (TipoColumna(base, nombre, c) == TFieldType::Entero) {
        bool numerico = false;
        const qint64 n = maximo(base.Cita(c), &numerico);
        if (numerico)
            return n + 1;
    }
    return maximo(base.motor().Entero(base.Cita(c)), nullptr) + 1;
}

qint64 CuentaFilasDistintas(const QString& carpeta, const QString& tabla, const QString& campo, const QVariant& valor)
{
    using namespace database_detail;
    CarpetaDatos& base = CarpetaDatos::De(carpeta);
    const QString nombre = ValidaTabla(base, tabla);
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 <> ?")
                            .arg(base.Cita(nombre), base.Cita(ValidaColumna(base, nombre, campo)));
    QSqlQuery& q = base.Preparada(sql);
    q.bindValue(0, valor);
    base.EjecutaPreparada(q, sql);
    const qint64 n = q.next() ? q.value(0).toLongLong() : 0;
    q.finish();
    return n;
}
