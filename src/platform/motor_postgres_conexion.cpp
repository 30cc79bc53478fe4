// The PostgreSQL engine's connection: the server's address, the session set
// up on a connection just opened, and the connection made again after the
// server dropped it.
#include "platform/motor_postgres_interno.h"

#include <QSqlDriver>
#include <QSqlQuery>
#include <QUrl>
#include <QUrlQuery>

namespace motor_postgres_detail {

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

MotorPostgres::MotorPostgres(const QString& url, const QString& clave) : destino_(LeeUrl(url))
{
    if (!clave.isEmpty())
        destino_.clave = clave;
}

void MotorPostgres::Abre(CarpetaDatos& base, const QString& conexion)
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

bool MotorPostgres::ConexionPerdida(const QSqlError& e) const
{
    // Class 08 (connection exception) and the server's own shutdown and
    // start-up refusals; otherwise the connection's own state says it.
    const QString estado = e.nativeErrorCode();
    if (estado.startsWith(QLatin1String("08")) || estado == QLatin1String("57P01") ||
        estado == QLatin1String("57P02") || estado == QLatin1String("57P03"))
        return true;
    return estado.isEmpty() && conn_ && ConexionCaida(estado);
}

void MotorPostgres::Reabre(CarpetaDatos& base, const QString& conexion)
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

MotorPostgres::Falla MotorPostgres::Clasifica(const QSqlError& e) const
{
    const QString estado = e.nativeErrorCode();
    if (estado == QLatin1String("23505"))
        return Falla::LlaveDuplicada;
    if (estado == QLatin1String("55P03") || estado == QLatin1String("40P01") || estado == QLatin1String("40001"))
        return Falla::Ocupado;
    return Falla::Otra;
}

qint64 MotorPostgres::LeeVersion(CarpetaDatos&)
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

qint64 MotorPostgres::VersionNombres(CarpetaDatos& base)
{
    if (!conn_)
        return ++esquemaVisto_;
    LeeVersion(base);
    return esquemaVisto_;
}

// The session of a connection just opened: its settings, the layer's own
// objects, the change notices and the watch on its socket.
void MotorPostgres::Prepara(QSqlDatabase& db, CarpetaDatos& base)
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
bool MotorPostgres::ConexionCaida(const QString& sqlstate) const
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

// The layer's own objects in a new database: the schema's version and the
// function that tells other stations of changes.
void MotorPostgres::Prepara(CarpetaDatos& base)
{
    QSqlQuery q = base.Ejecuta(QStringLiteral(
        "SELECT to_regclass('tv_esquema') IS NOT NULL AND to_regproc('tv_avisa') IS NOT NULL "
        "AND to_regclass('tv_cambio') IS NOT NULL, CAST(%1 AS text)").arg(QLatin1String(kInicioServidor)));
    const bool hay = q.next();
    // When the server started: a commit whose answer is lost is judged by
    // whether the server restarted meanwhile.
    inicioServidor_ = hay ? q.value(1).toString() : QString();
    if (hay && q.value(0).toBool())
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

}  // namespace motor_postgres_detail
