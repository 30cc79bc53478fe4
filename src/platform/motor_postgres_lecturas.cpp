// The PostgreSQL engine's reads: statements prepared on the server and rows
// read through libpq straight into one buffer.
#include "platform/motor_postgres_interno.h"

#include <QElapsedTimer>
#include <QThread>
#include <cstdlib>

namespace motor_postgres_detail {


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

std::shared_ptr<LoteFilas> MotorPostgres::LeeFilas(CarpetaDatos& base, const QString& sql, const QVariantList& valores)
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

void MotorPostgres::Rechazo(CarpetaDatos& base, Falla falla, const QString& mensaje, const QString& sql)
{
    if (falla == Falla::Ocupado)
        throw EDatabaseError(EDatabaseError::Tipo::Ocupado,
                             QStringLiteral("Los datos de %1 siguen ocupados por otra estacion. Intente nuevamente.")
                                 .arg(base.carpeta()));
    throw EDatabaseError(EDatabaseError::Tipo::General,
                         QStringLiteral("Error de base de datos en %1: %2 [%3]").arg(base.carpeta(), mensaje, sql));
}

// A statement prepared on the server for this connection, by its text.
const QByteArray& MotorPostgres::Sentencia(CarpetaDatos& base, const QString& sql)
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

}  // namespace motor_postgres_detail
