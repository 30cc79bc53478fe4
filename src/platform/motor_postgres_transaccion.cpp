// The PostgreSQL engine's transactions: their start with the write lock and
// the counts of other stations' writes, their commit, and the fate of a
// commit whose answer went with the connection.
#include "platform/motor_postgres_interno.h"

#include <QSqlQuery>

namespace motor_postgres_detail {

MotorPostgres::Tanda MotorPostgres::CorreTanda(const char* sql)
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
            t.valor3 = PQnfields(r) > 2 ? QByteArray(PQgetvalue(r, 0, 2)).toLongLong() : -1;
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

void MotorPostgres::CambiosAlComenzar(qint64 cambios, qint64 esquema)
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

void MotorPostgres::Comienza(CarpetaDatos& base)
{
    // The transaction, its lock, the counts and its id in one round trip; a
    // connection the server dropped is made again by the driver's path.
    transaccion_ = -1;
    static const QByteArray tanda = QStringLiteral("BEGIN; SELECT pg_advisory_xact_lock(%1, %2); %3")
                                        .arg(kClaseGeneral)
                                        .arg(kEscritura)
                                        .arg(QLatin1String(kCuentas))
                                        .toLatin1();
    if (ConexionLista() && PQtransactionStatus(conn_) == PQTRANS_IDLE) {
        const Tanda t = CorreTanda(tanda.constData());
        if (t.hecha) {
            CambiosAlComenzar(t.valor, t.valor2);
            transaccion_ = t.valor3;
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
        transaccion_ = hay ? q.value(2).toLongLong() : -1;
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

void MotorPostgres::EjecutaControl(CarpetaDatos& base, const QString& sql)
{
    // The commit reads, its write lock still held, the count of writes
    // that now includes this station's own: they are no other's change,
    // and the names, fields and rows kept stay good. A statement refused
    // leaves nothing committed; a connection that broke once the commit was
    // sent leaves it in doubt: the server may have made it.
    if (sql == QLatin1String("COMMIT") && ConexionLista()) {
        const Tanda t = CorreTanda("SELECT last_value FROM tv_cambio; COMMIT");
        if (t.hecha) {
            cambiosVistos_ = t.valor;
            return;
        }
        if (!ConexionCaida(t.sqlstate))
            Rechazo(base, Clasifica(QSqlError(QString(), t.mensaje, QSqlError::StatementError, t.sqlstate)), t.mensaje,
                    sql);
        dudosa_ = Dudosa{transaccion_, inicioServidor_};
        throw ConfirmacionEnDuda{t.mensaje};
    }
    MotorDatos::EjecutaControl(base, sql);
}

MotorDatos::Desenlace MotorPostgres::DesenlaceConfirmacion(CarpetaDatos& base)
{
    if (dudosa_.transaccion < 0)
        return Desenlace::Desconocida;
    // An id the server has not given yet (it came back from a crash that
    // lost the transaction before its log had it) has no status to ask.
    const QString id = QString::number(dudosa_.transaccion);
    QSqlQuery q = base.Ejecuta(QStringLiteral("SELECT CASE WHEN CAST('%1' AS xid8) < pg_snapshot_xmax(pg_current_snapshot()) "
                                              "THEN pg_xact_status(CAST('%1' AS xid8)) ELSE 'aborted' END, "
                                              "CAST(%2 AS text)")
                                   .arg(id, QLatin1String(kInicioServidor)));
    if (!q.next() || q.isNull(0))
        return Desenlace::Desconocida;
    const QString estado = q.value(0).toString();
    const bool reiniciado = q.value(1).toString() != dudosa_.inicioServidor;
    q.finish();
    if (estado == QLatin1String("aborted"))
        return Desenlace::NoGrabada;
    if (estado == QLatin1String("in progress"))
        // The transaction's session is still finishing its commit; after a
        // restart it is gone, and the id is another's.
        return reiniciado ? Desenlace::NoGrabada : Desenlace::EnCurso;
    if (estado != QLatin1String("committed"))
        return Desenlace::Desconocida;
    if (!reiniciado)
        return Desenlace::Grabada;
    // After a crash the server gives again the ids its log never got: the
    // checkpoint that ended its recovery holds the first id given since.
    // An id from there on was lost with the crash, and a commit under it is
    // another's. (A stop that was not a crash wrote its checkpoint before
    // the start, and gives no id twice.) The checkpoint's time is kept in
    // whole seconds: one that ended a short recovery is mostly in the very
    // second the server started.
    QSqlQuery c = base.Ejecuta(
        QStringLiteral("SELECT checkpoint_time >= date_trunc('second', %1), "
                       "CAST(split_part(next_xid, ':', 1) AS bigint) * 4294967296 + "
                       "CAST(split_part(next_xid, ':', 2) AS bigint) FROM pg_control_checkpoint()")
            .arg(QLatin1String(kInicioServidor)));
    if (!c.next())
        return Desenlace::Desconocida;
    const bool recuperacion = c.value(0).toBool();
    const qint64 siguiente = c.value(1).toLongLong();
    c.finish();
    return recuperacion && dudosa_.transaccion >= siguiente ? Desenlace::NoGrabada : Desenlace::Grabada;
}

}  // namespace motor_postgres_detail
