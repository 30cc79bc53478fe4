// The PostgreSQL engine: the data folder's tables on a server, for stations
// on several machines.
//
// Names: tables, fields and indexes are stored in lower case (so plain SQL
// reaches them without quotes, as on SQLite where names ignore case); each
// table and field keeps its spelling and field type in a comment. A hidden
// column tv_fila (bigserial) is a row's id, as the rowid is on SQLite; text
// columns compare by code point (COLLATE "C"), as SQLite does.
//
// Locks: advisory locks of the server. The write lock of a transaction (one
// writer at a time, as SQLite's BEGIN IMMEDIATE), a table opened alone or
// shared, and each running program's presence. Every wait ends at
// lock_timeout with the layer's "busy" error.
//
// Changes of other stations: every table notifies "tv_cambios" on each
// statement that writes to it; a station reads the notifications that came
// in (no round trip) before trusting rows it read ahead. A thread of the
// connection waits for its socket to have something to read, so that a look
// with nothing new costs no system call. A session gets no notice inside a
// transaction, so a transaction reads, with its write lock held, a count of
// writes (the sequence tv_cambio, advanced with every notice); its commit
// reads it again, so that its own writes are not taken for another's. A
// change of the schema also notifies "tv_esquema" and advances tv_esquema's
// version: names and fields kept are asked again only then.
#include "platform/database.h"
#include "platform/motor.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QUrl>
#include <QUrlQuery>
#include <QElapsedTimer>
#include <QSqlError>
#include <QThread>
#include <cstdlib>
#include <atomic>
#include <libpq-fe.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <thread>
#include <unistd.h>

namespace motor_postgres_detail {

constexpr int kEsperaSegundos = 15;
// Advisory lock keys: (class, object).
constexpr int kClaseGeneral = 0x7476;   // the transaction write lock, presence, set-up
constexpr int kClaseTabla = 0x7477;     // a table opened, by the hash of its name
constexpr int kEscritura = 0, kPresencia = 1, kPreparacion = 2;
const QString kFila = QStringLiteral("tv_fila");
const QString kEsquema = QStringLiteral("tv_esquema");
// Notices: every write to a table, and besides every change of the schema.
constexpr const char* kCanalCambios = "tv_cambios";
constexpr const char* kCanalEsquema = "tv_esquema";

QString Literal(const QString& s)
{
    QString t = s;
    t.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

// A stable key for a table's lock on every station (FNV-1a of the lower-case name).
int LlaveTabla(const QString& tabla)
{
    quint32 h = 2166136261u;
    for (char c : tabla.toLower().toUtf8()) {
        h ^= quint8(c);
        h *= 16777619u;
    }
    return int(h);
}

QString TipoSql(const TFieldDef& f)
{
    switch (f.tipo) {
    // The size of a text is the program's (kept in the comment): SQLite does
    // not hold a text to it either, so both engines keep the same values.
    case TFieldType::Texto:
    case TFieldType::Memo:
    case TFieldType::Fecha:
    case TFieldType::Hora: return QStringLiteral("text COLLATE \"C\" NOT NULL DEFAULT ''");
    case TFieldType::Entero: return QStringLiteral("bigint NOT NULL DEFAULT 0");
    case TFieldType::Flotante: return QStringLiteral("double precision NOT NULL DEFAULT 0");
    case TFieldType::Logico: return QStringLiteral("smallint NOT NULL DEFAULT 0");
    }
    return {};
}

// The comment that keeps a field's type letter, size and spelling: "C30:Nombre".
QString ComentarioCampo(const TFieldDef& f)
{
    return QChar(char(f.tipo)) + (f.tipo == TFieldType::Texto ? QString::number(std::max(1, f.tamano)) : QString()) +
           QLatin1Char(':') + f.nombre;
}

TFieldDef DefDeColumna(const QString& columna, const QString& tipo, int modificador, const QString& comentario)
{
    TFieldDef f{columna, TFieldType::Texto, 0};
    if (tipo == QLatin1String("varchar"))
        f.tamano = modificador > 4 ? modificador - 4 : 255;
    else if (tipo == QLatin1String("text"))
        f.tipo = TFieldType::Memo;
    else if (tipo == QLatin1String("int8") || tipo == QLatin1String("int4"))
        f.tipo = TFieldType::Entero;
    else if (tipo == QLatin1String("float8"))
        f.tipo = TFieldType::Flotante;
    else if (tipo == QLatin1String("int2"))
        f.tipo = TFieldType::Logico;
    const int dos = comentario.indexOf(QLatin1Char(':'));
    if (dos > 0 && comentario.mid(dos + 1).compare(columna, Qt::CaseInsensitive) == 0) {
        f.nombre = comentario.mid(dos + 1);
        const char letra = comentario[0].toLatin1();
        if (letra == 'D' || letra == 'T' || letra == 'M')
            f.tipo = TFieldType(letra);
        if (letra == 'C') {
            f.tipo = TFieldType::Texto;
            f.tamano = comentario.mid(1, dos - 1).toInt();
        }
    }
    return f;
}

// An index's comment: its name, its fields and its flags, one per line.
QString ComentarioIndice(const TIndexDef& i)
{
    QString c = i.nombre + QLatin1Char('\n') + i.campos.join(QLatin1Char(';')) + QLatin1Char('\n') +
                (i.descendente ? QStringLiteral("D") : QString()) + (i.sinMayusculas ? QStringLiteral("N") : QString()) +
                (i.unico ? QStringLiteral("U") : QString());
    if (!i.incluye.isEmpty())
        c += QLatin1Char('\n') + i.incluye.join(QLatin1Char(';'));
    return c;
}

bool IndiceDeComentario(const QString& comentario, TIndexDef& i)
{
    const QStringList partes = comentario.split(QLatin1Char('\n'));
    if ((partes.size() != 3 && partes.size() != 4) || partes[0].isEmpty())
        return false;
    i = TIndexDef{};
    i.nombre = partes[0];
    i.campos = partes[1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
    i.descendente = partes[2].contains(QLatin1Char('D'));
    i.sinMayusculas = partes[2].contains(QLatin1Char('N'));
    i.unico = partes[2].contains(QLatin1Char('U'));
    if (partes.size() == 4)
        i.incluye = partes[3].split(QLatin1Char(';'), Qt::SkipEmptyParts);
    return true;
}

struct Destino {
    QString host, base, usuario, clave;
    int puerto = 5432;
};

QString Decodifica(const QString& s) { return QUrl::fromPercentEncoding(s.toUtf8()); }

// postgresql://user[:password]@host[:port]/database[?host=/socket/folder&port=N]
// (a socket folder may also stand as the host, written %2Ftmp%2F...).
Destino LeeUrl(const QString& url)
{
    const auto invalida = [] {
        throw EDatabaseError(EDatabaseError::Tipo::General,
                             QStringLiteral("El servidor de datos no es una direccion postgresql:// valida."));
    };
    QString resto = url.trimmed();
    const QStringList esquemas{QStringLiteral("postgresql://"), QStringLiteral("postgres://")};
    bool conEsquema = false;
    for (const QString& e : esquemas)
        if (resto.startsWith(e, Qt::CaseInsensitive)) {
            resto = resto.mid(e.size());
            conEsquema = true;
        }
    if (!conEsquema)
        invalida();
    QString consulta;
    if (const int i = resto.indexOf(u'?'); i >= 0) {
        consulta = resto.mid(i + 1);
        resto.truncate(i);
    }
    const int barra = resto.indexOf(u'/');
    const QString autoridad = barra >= 0 ? resto.left(barra) : resto;
    Destino d;
    d.base = barra >= 0 ? Decodifica(resto.mid(barra + 1)) : QString();
    QString hostPuerto = autoridad;
    if (const int arroba = autoridad.lastIndexOf(u'@'); arroba >= 0) {
        const QString usuario = autoridad.left(arroba);
        hostPuerto = autoridad.mid(arroba + 1);
        const int dos = usuario.indexOf(u':');
        d.usuario = Decodifica(dos >= 0 ? usuario.left(dos) : usuario);
        if (dos >= 0)
            d.clave = Decodifica(usuario.mid(dos + 1));
    }
    if (const int dos = hostPuerto.lastIndexOf(u':'); dos >= 0 && !hostPuerto.endsWith(u']')) {
        bool ok = false;
        d.puerto = hostPuerto.mid(dos + 1).toInt(&ok);
        if (!ok)
            invalida();
        hostPuerto.truncate(dos);
    }
    if (hostPuerto.startsWith(u'[') && hostPuerto.endsWith(u']'))
        hostPuerto = hostPuerto.mid(1, hostPuerto.size() - 2);
    d.host = Decodifica(hostPuerto);
    const QUrlQuery q(consulta);
    if (q.hasQueryItem(QStringLiteral("host")))
        d.host = q.queryItemValue(QStringLiteral("host"), QUrl::FullyDecoded);
    if (q.hasQueryItem(QStringLiteral("port")))
        d.puerto = q.queryItemValue(QStringLiteral("port")).toInt();
    if (d.base.isEmpty())
        invalida();
    return d;
}

// Watches a connection's socket from a thread of its own, never reading it:
// Pendiente() says something came in since Rearma(). The connection itself
// reads the socket on its own thread (libpq), as always.
class VigiaSocket {
public:
    VigiaSocket() = default;
    VigiaSocket(const VigiaSocket&) = delete;
    VigiaSocket& operator=(const VigiaSocket&) = delete;
    ~VigiaSocket() { Detiene(); }

    bool Inicia(int socket)
    {
        if (socket < 0 || (aviso_ = ::eventfd(0, EFD_CLOEXEC)) < 0)
            return false;
        salir_.store(false);   // a watch stopped before may start again
        pendiente_.store(true);
        hilo_ = std::thread([this, socket] { Vigila(socket); });
        return true;
    }
    // Before the connection closes: the thread must not wait on a socket that is gone.
    void Detiene()
    {
        if (hilo_.joinable()) {
            salir_.store(true);
            Despierta();
            hilo_.join();
        }
        if (aviso_ >= 0)
            ::close(aviso_);
        aviso_ = -1;
    }
    bool Activo() const { return hilo_.joinable(); }
    bool Pendiente() const { return pendiente_.load(std::memory_order_acquire); }
    // The caller has read the socket: what is left or comes in is new.
    void Rearma()
    {
        pendiente_.store(false, std::memory_order_release);
        Despierta();
    }

private:
    void Despierta()
    {
        const quint64 uno = 1;
        [[maybe_unused]] const auto r = ::write(aviso_, &uno, sizeof uno);
    }
    bool Espera(pollfd* fds, int n)
    {
        while (::poll(fds, n, -1) < 0)
            if (errno != EINTR)
                return false;
        return true;
    }
    void Vigila(int socket)
    {
        quint64 cuenta = 0;
        while (!salir_.load()) {
            pollfd fds[2] = {{aviso_, POLLIN, 0}, {socket, POLLIN, 0}};
            if (!Espera(fds, 2))
                break;
            if (fds[0].revents & POLLIN) {
                [[maybe_unused]] const auto r = ::read(aviso_, &cuenta, sizeof cuenta);
                continue;
            }
            if (fds[1].revents == 0)
                continue;
            pendiente_.store(true, std::memory_order_release);
            // Until the connection has read it, the socket stays readable.
            pollfd espera{aviso_, POLLIN, 0};
            if (!Espera(&espera, 1))
                break;
            [[maybe_unused]] const auto r = ::read(aviso_, &cuenta, sizeof cuenta);
        }
        pendiente_.store(true);   // no watcher: every look reads
    }

    std::thread hilo_;
    int aviso_ = -1;
    std::atomic<bool> pendiente_{true};
    std::atomic<bool> salir_{false};
};


// The rows of one read: the server's result as libpq holds it.
class LotePostgres final : public LoteFilas {
public:
    explicit LotePostgres(PGresult* r) : r_(r)
    {
        filas_ = PQntuples(r);
        columnas_ = PQnfields(r);
        tipos_.resize(columnas_);
        for (int i = 0; i < columnas_; ++i) {
            switch (PQftype(r, i)) {
            case 20:   // int8
            case 21:   // int2
            case 23:   // int4
                tipos_[i] = Tipo::Entero;
                break;
            case 700:   // float4
            case 701:   // float8
                tipos_[i] = Tipo::Flotante;
                break;
            default: tipos_[i] = Tipo::Texto;
            }
        }
    }
    ~LotePostgres() override { PQclear(r_); }
    Tipo TipoDe(int fila, int col) const override { return PQgetisnull(r_, fila, col) ? Tipo::Nulo : tipos_[col]; }
    qint64 Entero(int fila, int col) const override { return std::strtoll(PQgetvalue(r_, fila, col), nullptr, 10); }
    double Flotante(int fila, int col) const override { return std::strtod(PQgetvalue(r_, fila, col), nullptr); }
    QByteArrayView Texto(int fila, int col) const override
    {
        return QByteArrayView(PQgetvalue(r_, fila, col), PQgetlength(r_, fila, col));
    }

private:
    PGresult* r_;
    std::vector<Tipo> tipos_;
};

// The layer's "?" marks as the server's $1, $2...; quoted names and texts
// are left as they are.
QByteArray ConMarcasNumeradas(const QString& sql)
{
    QByteArray r;
    r.reserve(sql.size() + 16);
    const QByteArray t = sql.toUtf8();
    int n = 0;
    char cita = 0;
    for (char c : t) {
        if (cita) {
            if (c == cita)
                cita = 0;
            r += c;
        } else if (c == '\'' || c == '"') {
            cita = c;
            r += c;
        } else if (c == '?') {
            r += '$';
            r += QByteArray::number(++n);
        } else {
            r += c;
        }
    }
    return r;
}

class MotorPostgres final : public MotorDatos {
public:
    MotorPostgres(const QString& url, const QString& clave) : destino_(LeeUrl(url))
    {
        if (!clave.isEmpty())
            destino_.clave = clave;
    }
    bool EsServidor() const override { return true; }

    void Abre(CarpetaDatos& base, const QString& conexion) override
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), conexion);
        db.setHostName(destino_.host);
        db.setPort(destino_.puerto);
        db.setDatabaseName(destino_.base);
        db.setUserName(destino_.usuario);
        if (!destino_.clave.isEmpty())
            db.setPassword(destino_.clave);
        // A server that does not answer is reported, not waited for.
        db.setConnectOptions(QStringLiteral("connect_timeout=10;keepalives=1;keepalives_idle=30;"
                                            "keepalives_interval=10;keepalives_count=3;application_name=tarvion"));
        if (!db.open()) {
            // The driver's text (it may name the server, never the password)
            // goes to the log; the user reads what to do.
            const QString err = db.lastError().databaseText();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(conexion);
            ServidorAusente(NombreServidor(), false, err);
        }
        Prepara(db, base);
    }

    bool ConexionPerdida(const QSqlError& e) const override
    {
        // Class 08 (connection exception) and the server's own shutdown and
        // start-up refusals; otherwise the connection's own state says it.
        const QString estado = e.nativeErrorCode();
        if (estado.startsWith(QLatin1String("08")) || estado == QLatin1String("57P01") ||
            estado == QLatin1String("57P02") || estado == QLatin1String("57P03"))
            return true;
        return estado.isEmpty() && conn_ && ConexionCaida(estado);
    }

    void Reabre(CarpetaDatos& base, const QString& conexion) override
    {
        vigia_.Detiene();   // before the socket it watches goes
        conn_ = nullptr;
        QSqlDatabase db = QSqlDatabase::database(conexion, false);
        db.close();
        if (!db.open())
            throw EDatabaseError(EDatabaseError::Tipo::General, db.lastError().databaseText().trimmed());
        Prepara(db, base);
        // What this program held on the old session: its presence, and the
        // tables it has open (one that another program took alone meanwhile
        // is left to it).
        if (presencias_ > 0)
            base.Ejecuta(QStringLiteral("SELECT pg_advisory_lock_shared(%1, %2)").arg(kClaseGeneral).arg(kPresencia));
        for (auto it = propias_.cbegin(); it != propias_.cend(); ++it)
            base.Ejecuta(QStringLiteral("SELECT %1(%2, %3)")
                             .arg(it.value() < 0 ? QStringLiteral("pg_try_advisory_lock")
                                                 : QStringLiteral("pg_try_advisory_lock_shared"))
                             .arg(kClaseTabla)
                             .arg(LlaveTabla(it.key())));
        ++version_;   // other stations' commits while it was away were not heard
    }

    QString NombreServidor() const override { return destino_.host + QStringLiteral(" (base ") + destino_.base + u')'; }

    Falla Clasifica(const QSqlError& e) const override
    {
        const QString estado = e.nativeErrorCode();
        if (estado == QLatin1String("23505"))
            return Falla::LlaveDuplicada;
        if (estado == QLatin1String("55P03") || estado == QLatin1String("40P01") || estado == QLatin1String("40001"))
            return Falla::Ocupado;
        return Falla::Otra;
    }
    // A refused statement inside a transaction ended it: nothing to run again.
    bool ReintentaOcupado(int profundidad) const override { return profundidad == 0; }

    qint64 LeeVersion(CarpetaDatos&) override
    {
        if (!conn_)
            return ++version_;   // no handle: every look is a change
        // Notices already read with a statement's answer wait in the
        // connection; others are read only when the socket has something,
        // and never inside a transaction (the server holds them till its end).
        if ((!vigia_.Activo() || vigia_.Pendiente()) && PQtransactionStatus(conn_) == PQTRANS_IDLE) {
            PQconsumeInput(conn_);
            // The watcher is armed again only after a run of reads: between
            // this program's own statements it would wake on their answers
            // and be armed again for nothing, costing more than the read.
            if (++lecturasSinVigia_ >= kLecturasPorVigia) {
                lecturasSinVigia_ = 0;
                vigia_.Rearma();   // what comes in after the read wakes the watcher again
            }
        }
        const int propio = PQbackendPID(conn_);
        while (PGnotify* n = PQnotifies(conn_)) {
            if (n->be_pid != propio) {
                ++version_;
                if (qstrcmp(n->relname, kCanalEsquema) == 0)
                    ++esquemaVisto_;
            }
            PQfreemem(n);
        }
        return version_;
    }
    qint64 VersionNombres(CarpetaDatos& base) override
    {
        if (!conn_)
            return ++esquemaVisto_;
        LeeVersion(base);
        return esquemaVisto_;
    }
    bool VersionFijaEnTransaccion() const override { return false; }
    int VentanaMaxima() const override { return 4096; }

    std::shared_ptr<LoteFilas> LeeFilas(CarpetaDatos& base, const QString& sql, const QVariantList& valores) override
    {
        // A connection the server dropped is made again by the driver's path
        // (the layer's reconnection), which then hands this engine the new one.
        if (!conn_ || PQstatus(conn_) == CONNECTION_BAD)
            return LeeFilasQt(base, sql, valores);
        const QByteArray& nombre = Sentencia(base, sql);
        if (nombre.isEmpty())
            return LeeFilasQt(base, sql, valores);
        // Every value goes as text: the server gives each the type of what it
        // is compared with, as with the driver's own statements.
        std::vector<QByteArray> textos(size_t(valores.size()));
        std::vector<const char*> punteros(size_t(valores.size()), nullptr);
        for (int i = 0; i < valores.size(); ++i) {
            const QVariant& v = valores[i];
            if (!v.isValid() || v.isNull())
                continue;   // NULL
            switch (v.typeId()) {
            case QMetaType::LongLong:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::ULongLong: textos[i] = QByteArray::number(v.toLongLong()); break;
            case QMetaType::Bool: textos[i] = v.toBool() ? "1" : "0"; break;
            case QMetaType::Double: textos[i] = QByteArray::number(v.toDouble(), 'g', 17); break;
            default: textos[i] = v.toString().toUtf8(); break;
            }
            punteros[i] = textos[i].constData();
        }
        QElapsedTimer reloj;
        reloj.start();
        for (;;) {
            PGresult* r = PQexecPrepared(conn_, nombre.constData(), int(valores.size()), punteros.data(), nullptr,
                                         nullptr, 0);
            const ExecStatusType estado = PQresultStatus(r);
            if (estado == PGRES_TUPLES_OK || estado == PGRES_COMMAND_OK)
                return std::make_shared<LotePostgres>(r);
            const QString sqlstate = QString::fromLatin1(PQresultErrorField(r, PG_DIAG_SQLSTATE));
            const QString mensaje = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
            PQclear(r);
            if (ConexionCaida(sqlstate))
                return LeeFilasQt(base, sql, valores);
            const Falla falla = Clasifica(QSqlError(QString(), mensaje, QSqlError::StatementError, sqlstate));
            if (falla == Falla::Ocupado && reloj.elapsed() < kEsperaSegundos * 1000 &&
                ReintentaOcupado(base.profundidadTransaccion())) {
                QThread::msleep(5);
                continue;
            }
            Rechazo(base, falla, mensaje, sql);
        }
    }

    [[noreturn]] static void Rechazo(CarpetaDatos& base, Falla falla, const QString& mensaje, const QString& sql)
    {
        if (falla == Falla::Ocupado)
            throw EDatabaseError(EDatabaseError::Tipo::Ocupado,
                                 QStringLiteral("Los datos de %1 siguen ocupados por otra estacion. Intente nuevamente.")
                                     .arg(base.carpeta()));
        throw EDatabaseError(EDatabaseError::Tipo::General,
                             QStringLiteral("Error de base de datos en %1: %2 [%3]").arg(base.carpeta(), mensaje, sql));
    }

    // Statements sent together, in one round trip, each run in turn (a
    // failure stops the rest). The first two values of the first row of the
    // last result with rows are kept (a lock's SELECT gives a row too).
    struct Tanda {
        bool hecha = true;
        qint64 valor = 0, valor2 = -1;
        QString sqlstate, mensaje;
    };
    Tanda CorreTanda(const char* sql)
    {
        Tanda t;
        if (!PQsendQuery(conn_, sql)) {
            t.hecha = false;
            t.sqlstate = QStringLiteral("08006");
            t.mensaje = QString::fromUtf8(PQerrorMessage(conn_)).trimmed();
            return t;
        }
        bool conValor = false;
        while (PGresult* r = PQgetResult(conn_)) {
            const ExecStatusType estado = PQresultStatus(r);
            if (estado == PGRES_TUPLES_OK && PQntuples(r) > 0) {
                t.valor = QByteArray(PQgetvalue(r, 0, 0)).toLongLong();
                t.valor2 = PQnfields(r) > 1 ? QByteArray(PQgetvalue(r, 0, 1)).toLongLong() : -1;
                conValor = true;
            } else if (estado != PGRES_TUPLES_OK && estado != PGRES_COMMAND_OK && t.hecha) {
                t.hecha = false;
                t.sqlstate = QString::fromLatin1(PQresultErrorField(r, PG_DIAG_SQLSTATE));
                t.mensaje = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
            }
            PQclear(r);
        }
        if (t.hecha && !conValor) {
            t.hecha = false;
            t.mensaje = QStringLiteral("sin respuesta");
        }
        return t;
    }
    bool ConexionLista() const { return conn_ && PQstatus(conn_) == CONNECTION_OK && PQtransactionStatus(conn_) != PQTRANS_ACTIVE; }

    QString Cita(const QString& nombre) const override { return CitaIdentificador(nombre.toLower()); }
    QString ColumnaFila() const override { return kFila; }
    QString SinMayusculas(const QString& expr) const override { return QStringLiteral("lower(%1)").arg(expr); }
    // Folded as the column: only the ASCII letters, whatever the server's locale.
    QString ValorSinMayusculas() const override { return QStringLiteral("lower(CAST(? AS text) COLLATE \"C\")"); }
    // Numbers in such an index are stored as they are.
    QString NumeroEnIndiceSinMayusculas(const QString& expr) const override { return expr; }
    bool DesempataUnicos() const override { return false; }
    QString Entero(const QString& expr) const override
    {
        // As SQLite's CAST: the leading integer of a text, 0 when there is none.
        return QStringLiteral("COALESCE(substring(%1::text from '^\\s*([-+]{0,1}[0-9]{1,18})')::bigint, 0)").arg(expr);
    }
    // LeeNumeroTexto in SQL: the sign, the digits before the separator, the
    // first decimals after it; as exact numbers, so sums of amounts are exact.
    QString NumeroDeTexto(const QString& expr, QChar separador, int decimales) const override
    {
        const QString sep = motor_detalle::LiteralCaracter(separador);
        const QString e = QStringLiteral("CAST(%1 AS text)").arg(expr);
        const QString posicion = QStringLiteral("strpos(%1,%2)").arg(e, sep);
        const QString entero =
            QStringLiteral("regexp_replace(CASE WHEN %2>0 THEN left(%1,%2-1) ELSE %1 END,'[^0-9]','','g')").arg(e, posicion);
        const QString signo = QStringLiteral("(CASE WHEN %1 ~ '^\\s*-' THEN -1 ELSE 1 END)").arg(e);
        // Most amounts are digits alone, read as they are: the general
        // reading's patterns cost far more over a month of rows.
        const QString soloDigitos =
            QStringLiteral("WHEN %1<>'' AND length(%1)<=18 AND translate(%1,'0123456789','')='' THEN CAST(%1 AS numeric) ")
                .arg(e);
        if (decimales <= 0)
            // A whole part too long for a 64-bit integer reads 0, as the program's does.
            return QStringLiteral("(CASE %3ELSE %1*(CASE WHEN %2='' THEN 0 WHEN length(ltrim(%2,'0'))>19 THEN 0 "
                                  "WHEN CAST(%2 AS numeric)>9223372036854775807 THEN 0 ELSE CAST(%2 AS numeric) END) END)")
                .arg(signo, entero, soloDigitos);
        const QString fraccion =
            QStringLiteral("regexp_replace(CASE WHEN %2>0 THEN left(substr(%1,%2+1),%3) ELSE '' END,'[^0-9]','','g')")
                .arg(e, posicion)
                .arg(decimales);
        return QStringLiteral("(CASE %4ELSE %1*(COALESCE(CAST(NULLIF(%2,'') AS numeric),0)+COALESCE(CAST(NULLIF(%3,'') AS numeric)"
                              "/(10::numeric^length(%3)),0)) END)")
            .arg(signo, entero, fraccion, soloDigitos);
    }
    // A float becomes an exact number through its text of 15 digits.
    QString CortaDecimales(const QString& expr, int decimales) const override
    {
        return QStringLiteral("trunc(CAST(%1 AS numeric),%2)").arg(expr).arg(decimales);
    }
    QString Inserta(const QString& tabla, const QStringList& columnas) const override
    {
        QStringList marcas;
        for (int i = 0; i < columnas.size(); ++i)
            marcas << QStringLiteral("?");
        return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) ON CONFLICT DO NOTHING RETURNING %4")
            .arg(tabla, columnas.join(QLatin1Char(',')), marcas.join(QLatin1Char(',')), kFila);
    }
    bool InsertaDevuelveFila() const override { return true; }
    bool ProtegeCambioEnTransaccion() const override { return true; }
    void PlanPorValores(CarpetaDatos& base, bool propio) override
    {
        base.Ejecuta(propio ? QStringLiteral("SET plan_cache_mode = auto")
                            : QStringLiteral("SET plan_cache_mode = force_generic_plan"));
    }

    // Notices reach a session only between its transactions: a commit made
    // while this one waited for the lock is seen by the count of writes and
    // the schema's version, read with the lock held. This station's own
    // writes are counted at its commit.
    void CambiosAlComenzar(qint64 cambios, qint64 esquema)
    {
        if (cambios != cambiosVistos_) {
            cambiosVistos_ = cambios;
            ++version_;
        }
        if (esquema != esquemaLeido_) {
            esquemaLeido_ = esquema;
            ++esquemaVisto_;
        }
    }
    static constexpr const char* kCuentas = "SELECT last_value, (SELECT version FROM tv_esquema) FROM tv_cambio";

    void Comienza(CarpetaDatos& base) override
    {
        // The transaction, its lock and the counts in one round trip; a
        // connection the server dropped is made again by the driver's path.
        static const QByteArray tanda = QStringLiteral("BEGIN; SELECT pg_advisory_xact_lock(%1, %2); %3")
                                            .arg(kClaseGeneral)
                                            .arg(kEscritura)
                                            .arg(QLatin1String(kCuentas))
                                            .toLatin1();
        if (ConexionLista() && PQtransactionStatus(conn_) == PQTRANS_IDLE) {
            const Tanda t = CorreTanda(tanda.constData());
            if (t.hecha) {
                CambiosAlComenzar(t.valor, t.valor2);
                return;
            }
            if (!ConexionCaida(t.sqlstate)) {
                PQclear(PQexec(conn_, "ROLLBACK"));
                Rechazo(base, Clasifica(QSqlError(QString(), t.mensaje, QSqlError::StatementError, t.sqlstate)), t.mensaje,
                        QString::fromLatin1(tanda));
            }
        }
        base.Ejecuta(QStringLiteral("BEGIN"));
        try {
            base.Ejecuta(QStringLiteral("SELECT pg_advisory_xact_lock(%1, %2)").arg(kClaseGeneral).arg(kEscritura));
            QSqlQuery q = base.Ejecuta(QLatin1String(kCuentas));
            const bool hay = q.next();
            const qint64 cambios = hay ? q.value(0).toLongLong() : 0;
            const qint64 esquema = hay ? q.value(1).toLongLong() : -1;
            q.finish();
            CambiosAlComenzar(cambios, esquema);
        } catch (...) {
            try {
                base.Ejecuta(QStringLiteral("ROLLBACK"));
            } catch (...) {
            }
            throw;
        }
    }

    void EjecutaControl(CarpetaDatos& base, const QString& sql) override
    {
        // The commit reads, its write lock still held, the count of writes
        // that now includes this station's own: they are no other's change,
        // and the names, fields and rows kept stay good. A failure of either
        // leaves nothing committed.
        if (sql == QLatin1String("COMMIT") && ConexionLista()) {
            const Tanda t = CorreTanda("SELECT last_value FROM tv_cambio; COMMIT");
            if (t.hecha) {
                cambiosVistos_ = t.valor;
                return;
            }
            if (!ConexionCaida(t.sqlstate))
                Rechazo(base, Clasifica(QSqlError(QString(), t.mensaje, QSqlError::StatementError, t.sqlstate)), t.mensaje,
                        sql);
        }
        MotorDatos::EjecutaControl(base, sql);
    }

    QString NombreTabla(CarpetaDatos& base, const QString& tabla) override
    {
        // The comment joined, not obj_description(): a function call per row
        // cost the server ten times the lookup.
        QSqlQuery& q = base.Preparada(QStringLiteral(
            "SELECT COALESCE(d.description, c.relname) FROM pg_class c LEFT JOIN pg_description d "
            "ON d.objoid = c.oid AND d.classoid = 'pg_class'::regclass AND d.objsubid = 0 "
            "WHERE c.relname = ? AND c.relkind = 'r' AND c.relnamespace = current_schema()::regnamespace"));
        q.bindValue(0, tabla.toLower());
        base.EjecutaPreparada(q, QString());
        const QString nombre = q.next() ? q.value(0).toString() : QString();
        q.finish();
        return nombre == kEsquema ? QString() : nombre;
    }

    QStringList Tablas(CarpetaDatos& base) override
    {
        QStringList r;
        QSqlQuery q = base.Ejecuta(QStringLiteral(
            "SELECT COALESCE(obj_description(c.oid, 'pg_class'), c.relname) FROM pg_class c "
            "WHERE c.relkind = 'r' AND c.relnamespace = current_schema()::regnamespace AND c.relname <> 'tv_esquema'"));
        while (q.next())
            r << q.value(0).toString();
        std::sort(r.begin(), r.end());
        return r;
    }

    qint64 VersionEsquema(CarpetaDatos& base) override
    {
        return EnteroPreparado(base, QStringLiteral("SELECT version FROM tv_esquema"), -2);
    }

    void LeeTabla(CarpetaDatos& base, const QString& tabla, QVector<TFieldDef>& campos, QStringList& llave,
                  QVector<TIndexDef>& indices) override
    {
        QSqlQuery q = base.Ejecuta(
            QStringLiteral("SELECT a.attname, t.typname, a.atttypmod, COALESCE(col_description(a.attrelid, a.attnum), '') "
                           "FROM pg_attribute a JOIN pg_type t ON t.oid = a.atttypid "
                           "WHERE a.attrelid = to_regclass(?) AND a.attnum > 0 AND NOT a.attisdropped "
                           "AND a.attname <> 'tv_fila' ORDER BY a.attnum"),
            {Cita(tabla)});
        while (q.next())
            campos << DefDeColumna(q.value(0).toString(), q.value(1).toString(), q.value(2).toInt(), q.value(3).toString());
        q.finish();
        q = base.Ejecuta(QStringLiteral("SELECT COALESCE(obj_description(i.indexrelid, 'pg_class'), '') FROM pg_index i "
                                        "WHERE i.indrelid = to_regclass(?) ORDER BY i.indexrelid"),
                         {Cita(tabla)});
        while (q.next()) {
            TIndexDef ind;
            if (!IndiceDeComentario(q.value(0).toString(), ind))
                continue;
            if (ind.nombre == motor_detalle::NombreLlave())
                llave = ind.campos;
            else
                indices << ind;
        }
    }

    void CreaTabla(CarpetaDatos& base, const QString& tabla, const QVector<TFieldDef>& campos) override
    {
        QStringList cols{kFila + QStringLiteral(" bigserial PRIMARY KEY")};
        for (const TFieldDef& f : campos)
            cols << Cita(f.nombre) + QLatin1Char(' ') + TipoSql(f);
        const QString t = Cita(tabla);
        base.Ejecuta(QStringLiteral("CREATE TABLE %1 (%2)").arg(t, cols.join(QStringLiteral(", "))));
        base.Ejecuta(QStringLiteral("COMMENT ON TABLE %1 IS %2").arg(t, Literal(tabla)));
        for (const TFieldDef& f : campos)
            base.Ejecuta(QStringLiteral("COMMENT ON COLUMN %1.%2 IS %3").arg(t, Cita(f.nombre), Literal(ComentarioCampo(f))));
        base.Ejecuta(QStringLiteral("CREATE TRIGGER tv_aviso AFTER INSERT OR UPDATE OR DELETE OR TRUNCATE ON %1 "
                                    "FOR EACH STATEMENT EXECUTE FUNCTION tv_avisa()")
                         .arg(t));
        CambiaEsquema(base);
    }

    void AgregaCampo(CarpetaDatos& base, const QString& tabla, const TFieldDef& f) override
    {
        const QString t = Cita(tabla);
        base.Ejecuta(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(t, Cita(f.nombre), TipoSql(f)));
        base.Ejecuta(QStringLiteral("COMMENT ON COLUMN %1.%2 IS %3").arg(t, Cita(f.nombre), Literal(ComentarioCampo(f))));
        CambiaEsquema(base);
    }

    void CreaIndice(CarpetaDatos& base, const QString& tabla, const TIndexDef& ind) override
    {
        // Case is folded on texts only; numbers order as they are.
        QSet<QString> textos;
        if (ind.sinMayusculas) {
            QSqlQuery q = base.Ejecuta(QStringLiteral("SELECT a.attname FROM pg_attribute a JOIN pg_type t ON t.oid = a.atttypid "
                                                      "WHERE a.attrelid = to_regclass(?) AND t.typname IN ('varchar', 'text')"),
                                       {Cita(tabla)});
            while (q.next())
                textos.insert(q.value(0).toString());
            q.finish();
        }
        QStringList cols, incluye;
        const QString dir = ind.descendente ? QStringLiteral(" DESC") : QString();
        for (const QString& c : ind.campos) {
            const bool pliega = textos.contains(c.trimmed().toLower());
            cols << (pliega ? SinMayusculas(Cita(c.trimmed())) : Cita(c.trimmed())) + dir;
            // The server answers from the index only what it holds as
            // stored: a folded field is carried as it is too.
            if (pliega && !ind.incluye.isEmpty())
                incluye << Cita(c.trimmed());
        }
        for (const QString& c : ind.incluye)
            incluye << Cita(c.trimmed());
        // Rows equal in a non-unique index follow by id, as the table's orders ask.
        if (!ind.unico)
            cols << kFila + dir;
        const QString nombre = Cita(motor_detalle::NombreIndice(tabla, ind.nombre));
        base.Ejecuta(QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2 ON %3 (%4)%5")
                         .arg(ind.unico ? QStringLiteral("UNIQUE ") : QString(), nombre, Cita(tabla),
                              cols.join(QStringLiteral(", ")),
                              incluye.isEmpty() ? QString()
                                                : QStringLiteral(" INCLUDE (%1)").arg(incluye.join(QStringLiteral(", ")))));
        base.Ejecuta(QStringLiteral("COMMENT ON INDEX %1 IS %2").arg(nombre, Literal(ComentarioIndice(ind))));
        CambiaEsquema(base);
    }

    void EliminaIndice(CarpetaDatos& base, const QString& tabla, const QString& indice) override
    {
        base.Ejecuta(QStringLiteral("DROP INDEX IF EXISTS ") + Cita(motor_detalle::NombreIndice(tabla, indice)));
        CambiaEsquema(base);
    }

    void EliminaTabla(CarpetaDatos& base, const QString& tabla) override
    {
        base.Ejecuta(QStringLiteral("DROP TABLE IF EXISTS ") + Cita(tabla));
        CambiaEsquema(base);
    }

    EsquemaCarpeta LeeEsquemaCarpeta(CarpetaDatos& base) override
    {
        EsquemaCarpeta e;
        QSqlQuery q = base.Ejecuta(QStringLiteral(
            "SELECT c.relname, COALESCE(obj_description(c.oid, 'pg_class'), c.relname), a.attname "
            "FROM pg_class c JOIN pg_attribute a ON a.attrelid = c.oid "
            "WHERE c.relkind = 'r' AND c.relnamespace = current_schema()::regnamespace AND c.relname <> 'tv_esquema' "
            "AND a.attnum > 0 AND NOT a.attisdropped AND a.attname <> 'tv_fila'"));
        while (q.next()) {
            const QString clave = q.value(0).toString();
            e.tablas.insert(clave, q.value(1).toString());
            e.campos[clave].insert(q.value(2).toString());
        }
        q.finish();
        QSqlQuery i = base.Ejecuta(QStringLiteral(
            "SELECT t.relname, COALESCE(obj_description(i.indexrelid, 'pg_class'), '') FROM pg_index i "
            "JOIN pg_class t ON t.oid = i.indrelid WHERE t.relnamespace = current_schema()::regnamespace"));
        while (i.next()) {
            TIndexDef ind;
            if (IndiceDeComentario(i.value(1).toString(), ind))
                e.indices.insert(motor_detalle::NombreIndice(i.value(0).toString(), ind.nombre).toLower());
        }
        return e;
    }

    int TomaTabla(CarpetaDatos& base, const QString& tabla, bool exclusiva) override
    {
        // Table objects of this program count here; the server knows one hold
        // per program (its locks never conflict with its own).
        int& n = propias_[tabla.toLower()];
        const bool libre = n == 0;
        if ((exclusiva && n != 0) || (!exclusiva && n < 0))
            Bloqueada(tabla, libre);
        if (libre) {
            QSqlQuery q = base.Ejecuta(QStringLiteral("SELECT %1(%2, %3)")
                                           .arg(exclusiva ? QStringLiteral("pg_try_advisory_lock")
                                                          : QStringLiteral("pg_try_advisory_lock_shared"))
                                           .arg(kClaseTabla)
                                           .arg(LlaveTabla(tabla)));
            const bool tomada = q.next() && q.value(0).toBool();
            q.finish();
            if (!tomada) {
                propias_.remove(tabla.toLower());
                Bloqueada(tabla, true);
            }
        }
        n = exclusiva ? -1 : n + 1;
        return 0;
    }
    void SueltaTabla(CarpetaDatos& base, const QString& tabla, bool exclusiva, int) override
    {
        auto it = propias_.find(tabla.toLower());
        if (it == propias_.end())
            return;
        if (*it > 1) {
            --*it;
            return;
        }
        propias_.erase(it);
        try {
            base.Ejecuta(QStringLiteral("SELECT %1(%2, %3)")
                             .arg(exclusiva ? QStringLiteral("pg_advisory_unlock") : QStringLiteral("pg_advisory_unlock_shared"))
                             .arg(kClaseTabla)
                             .arg(LlaveTabla(tabla)));
        } catch (...) {
            // The connection is gone: so is the lock.
        }
    }

    // The server holds one mark per program; marks of this program count here.
    int MarcaPresencia(CarpetaDatos& base) override
    {
        if (presencias_ == 0)
            base.Ejecuta(QStringLiteral("SELECT pg_advisory_lock_shared(%1, %2)").arg(kClaseGeneral).arg(kPresencia));
        ++presencias_;
        return presencias_;
    }
    void QuitaPresencia(CarpetaDatos& base, int) override
    {
        if (presencias_ <= 0 || --presencias_ > 0)
            return;
        try {
            base.Ejecuta(QStringLiteral("SELECT pg_advisory_unlock_shared(%1, %2)").arg(kClaseGeneral).arg(kPresencia));
        } catch (...) {
        }
    }
    bool OtrosPresentes(CarpetaDatos& base, int) override
    {
        if (presencias_ > 1)
            return true;
        // Alone when the mark can be held alone for a moment.
        QSqlQuery q = base.Ejecuta(
            QStringLiteral("SELECT pg_try_advisory_lock(%1, %2)").arg(kClaseGeneral).arg(kPresencia));
        const bool solo = q.next() && q.value(0).toBool();
        q.finish();
        if (solo)
            base.Ejecuta(QStringLiteral("SELECT pg_advisory_unlock(%1, %2)").arg(kClaseGeneral).arg(kPresencia));
        return !solo;
    }

private:
    // The session of a connection just opened: its settings, the layer's own
    // objects, the change notices and the watch on its socket.
    void Prepara(QSqlDatabase& db, CarpetaDatos& base)
    {
        const QVariant h = db.driver()->handle();
        if (h.isValid() && (qstrcmp(h.typeName(), "PGconn*") == 0 || qstrcmp(h.typeName(), "pg_conn*") == 0))
            conn_ = *static_cast<PGconn* const*>(h.constData());
        // Statements prepared on an earlier connection do not exist on this one.
        sentencias_.clear();

        base.Ejecuta(QStringLiteral("SET client_min_messages = warning"));
        base.Ejecuta(QStringLiteral("SET lock_timeout = '%1s'").arg(kEsperaSegundos));
        // Each statement is planned once for any values: every shape the layer
        // issues seeks its index with the values as bounds, and planning a walk's
        // window anew for each set of values cost more than running it, more so
        // on a table of years (the planner probes the index for the range's end).
        base.Ejecuta(QStringLiteral("SET plan_cache_mode = force_generic_plan"));
        Prepara(base);
        base.Ejecuta(QStringLiteral("LISTEN %1").arg(QLatin1String(kCanalCambios)));
        base.Ejecuta(QStringLiteral("LISTEN %1").arg(QLatin1String(kCanalEsquema)));
        if (conn_)
            vigia_.Inicia(PQsocket(conn_));
    }

    // The server dropped the connection (restart, network): libpq marks it bad,
    // or the error's class says so.
    bool ConexionCaida(const QString& sqlstate) const
    {
        if (PQstatus(conn_) == CONNECTION_BAD || sqlstate.startsWith(QLatin1String("08")) ||
            sqlstate.startsWith(QLatin1String("57P0")))
            return true;
        // A failure the server gave no code for: libpq marks the connection
        // bad only once it reads the closed socket again.
        if (!sqlstate.isEmpty())
            return false;
        PQconsumeInput(conn_);
        return PQstatus(conn_) == CONNECTION_BAD;
    }

    // A statement prepared on the server for this connection, by its text.
    const QByteArray& Sentencia(CarpetaDatos& base, const QString& sql)
    {
        auto it = sentencias_.constFind(sql);
        if (it != sentencias_.constEnd())
            return *it;
        const QByteArray nombre = "tv_l" + QByteArray::number(sentencias_.size() + 1);
        PGresult* r = PQprepare(conn_, nombre.constData(), ConMarcasNumeradas(sql).constData(), 0, nullptr);
        const bool hecha = PQresultStatus(r) == PGRES_COMMAND_OK;
        const QString mensaje = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
        const QString sqlstate = QString::fromLatin1(PQresultErrorField(r, PG_DIAG_SQLSTATE));
        PQclear(r);
        if (!hecha && ConexionCaida(sqlstate)) {
            static const QByteArray ninguna;
            return ninguna;   // the caller reads through the driver, which connects again
        }
        if (!hecha)
            throw EDatabaseError(EDatabaseError::Tipo::General,
                                 QStringLiteral("Error de base de datos en %1: %2 [%3]").arg(base.carpeta(), mensaje, sql));
        return *sentencias_.insert(sql, nombre);
    }

    [[noreturn]] static void Bloqueada(const QString& tabla, bool)
    {
        throw EDatabaseError(EDatabaseError::Tipo::TablaBloqueada,
                             QStringLiteral("La tabla %1 esta siendo usada en forma exclusiva por otro usuario.").arg(tabla));
    }

    // The layer's own objects in a new database: the schema's version and the
    // function that tells other stations of changes.
    void Prepara(CarpetaDatos& base)
    {
        QSqlQuery q = base.Ejecuta(QStringLiteral(
            "SELECT to_regclass('tv_esquema') IS NOT NULL AND to_regproc('tv_avisa') IS NOT NULL "
            "AND to_regclass('tv_cambio') IS NOT NULL"));
        if (q.next() && q.value(0).toBool())
            return;
        q.finish();
        base.Ejecuta(QStringLiteral("BEGIN"));
        try {
            base.Ejecuta(QStringLiteral("SELECT pg_advisory_xact_lock(%1, %2)").arg(kClaseGeneral).arg(kPreparacion));
            base.Ejecuta(QStringLiteral("CREATE TABLE IF NOT EXISTS tv_esquema (version bigint NOT NULL)"));
            base.Ejecuta(QStringLiteral(
                "INSERT INTO tv_esquema SELECT 0 WHERE NOT EXISTS (SELECT 1 FROM tv_esquema)"));
            base.Ejecuta(QStringLiteral("CREATE SEQUENCE IF NOT EXISTS tv_cambio"));
            base.Ejecuta(QStringLiteral(
                "CREATE OR REPLACE FUNCTION tv_avisa() RETURNS trigger LANGUAGE plpgsql AS "
                "$$ BEGIN PERFORM pg_notify('tv_cambios', ''); PERFORM nextval('tv_cambio'); RETURN NULL; END $$"));
            base.Ejecuta(QStringLiteral("COMMIT"));
        } catch (...) {
            try {
                base.Ejecuta(QStringLiteral("ROLLBACK"));
            } catch (...) {
            }
            throw;
        }
    }

    void CambiaEsquema(CarpetaDatos& base)
    {
        base.Ejecuta(QStringLiteral("UPDATE tv_esquema SET version = version + 1"));
        // Counted as a write too: a station that takes the write lock next
        // sees it even before the notice reaches it (names and fields are
        // kept while no change is seen).
        base.Ejecuta(QStringLiteral("SELECT pg_notify('%1', ''), pg_notify('%2', ''), nextval('tv_cambio')")
                         .arg(QLatin1String(kCanalCambios), QLatin1String(kCanalEsquema)));
    }

    Destino destino_;
    PGconn* conn_ = nullptr;
    VigiaSocket vigia_;   // last member: stopped first, before the connection goes
    qint64 version_ = 0;
    static constexpr int kLecturasPorVigia = 16;
    int lecturasSinVigia_ = 0;
    qint64 cambiosVistos_ = -1;   // tv_cambio as last read with the write lock held
    qint64 esquemaLeido_ = -1;    // tv_esquema's version, as last read with the write lock held
    qint64 esquemaVisto_ = 0;     // counts other stations' schema changes seen
    int presencias_ = 0;
    QHash<QString, int> propias_;   // lower-case table -> holds: > 0 shared, -1 alone
    QHash<QString, QByteArray> sentencias_;   // SQL -> the name it is prepared under
};

}  // namespace motor_postgres_detail

std::unique_ptr<MotorDatos> CreaMotorPostgres(const QString& url, const QString& clave)
{
    return std::make_unique<motor_postgres_detail::MotorPostgres>(url, clave);
}
