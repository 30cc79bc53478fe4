// The PostgreSQL engine's parts, shared by its files: the connection and its
// making again (motor_postgres_conexion.cpp), transactions and their commit
// (motor_postgres_transaccion.cpp), reads (motor_postgres_lecturas.cpp), and
// the schema, the SQL of the engine and its locks (motor_postgres.cpp).
#pragma once

#include "platform/database.h"
#include "platform/motor.h"

#include <QSqlDatabase>
#include <QSqlError>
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
inline const QString kFila = QStringLiteral("tv_fila");
inline const QString kEsquema = QStringLiteral("tv_esquema");
// Notices: every write to a table, and besides every change of the schema.
constexpr const char* kCanalCambios = "tv_cambios";
constexpr const char* kCanalEsquema = "tv_esquema";
// When the server's processes last started: one of them dying makes the
// server recover from its log and start them all again under the same
// postmaster, whose own start time then tells nothing. The checkpointer's
// start is shown to a role that may read the server's activity; to others,
// the postmaster's.
constexpr const char* kInicioServidor =
    "COALESCE((SELECT backend_start FROM pg_stat_activity WHERE backend_type = 'checkpointer' LIMIT 1), "
    "pg_postmaster_start_time())";

struct Destino {
    QString host, base, usuario, clave;
    int puerto = 5432;
};

// postgresql://user[:password]@host[:port]/database[?host=/socket/folder&port=N]
// (a socket folder may also stand as the host, written %2Ftmp%2F...).
Destino LeeUrl(const QString& url);

// A stable key for a table's lock on every station (FNV-1a of the lower-case name).
int LlaveTabla(const QString& tabla);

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

class MotorPostgres final : public MotorDatos {
public:
    MotorPostgres(const QString& url, const QString& clave);
    bool EsServidor() const override { return true; }

    // The connection (motor_postgres_conexion.cpp).
    void Abre(CarpetaDatos& base, const QString& conexion) override;
    bool ConexionPerdida(const QSqlError& e) const override;
    void Reabre(CarpetaDatos& base, const QString& conexion) override;
    QString NombreServidor() const override { return destino_.host + QStringLiteral(" (base ") + destino_.base + u')'; }
    Falla Clasifica(const QSqlError& e) const override;
    // A refused statement inside a transaction ended it: nothing to run again.
    bool ReintentaOcupado(int profundidad) const override { return profundidad == 0; }
    qint64 LeeVersion(CarpetaDatos&) override;
    qint64 VersionNombres(CarpetaDatos& base) override;
    bool VersionFijaEnTransaccion() const override { return false; }

    // Reads (motor_postgres_lecturas.cpp).
    int VentanaMaxima() const override { return 4096; }
    std::shared_ptr<LoteFilas> LeeFilas(CarpetaDatos& base, const QString& sql, const QVariantList& valores) override;
    [[noreturn]] static void Rechazo(CarpetaDatos& base, Falla falla, const QString& mensaje, const QString& sql);

    // Transactions (motor_postgres_transaccion.cpp).
    void Comienza(CarpetaDatos& base) override;
    void EjecutaControl(CarpetaDatos& base, const QString& sql) override;
    Desenlace DesenlaceConfirmacion(CarpetaDatos& base) override;

    // The engine's SQL (motor_postgres.cpp).
    QString Cita(const QString& nombre) const override { return CitaIdentificador(nombre.toLower()); }
    QString ColumnaFila() const override { return kFila; }
    QString SinMayusculas(const QString& expr) const override { return QStringLiteral("lower(%1)").arg(expr); }
    // Folded as the column: only the ASCII letters, whatever the server's locale.
    QString ValorSinMayusculas() const override { return QStringLiteral("lower(CAST(? AS text) COLLATE \"C\")"); }
    // Numbers in such an index are stored as they are.
    QString NumeroEnIndiceSinMayusculas(const QString& expr) const override { return expr; }
    bool DesempataUnicos() const override { return false; }
    QString Entero(const QString& expr) const override;
    // LeeNumeroTexto in SQL: the sign, the digits before the separator, the
    // first decimals after it; as exact numbers, so sums of amounts are exact.
    QString NumeroDeTexto(const QString& expr, QChar separador, int decimales) const override;
    // A float becomes an exact number through its text of 15 digits.
    QString CortaDecimales(const QString& expr, int decimales) const override;
    QString Inserta(const QString& tabla, const QStringList& columnas) const override;
    bool InsertaDevuelveFila() const override { return true; }
    bool ProtegeCambioEnTransaccion() const override { return true; }
    void PlanPorValores(CarpetaDatos& base, bool propio) override;

    // Schema, table locks and presence (motor_postgres.cpp).
    QString NombreTabla(CarpetaDatos& base, const QString& tabla) override;
    QStringList Tablas(CarpetaDatos& base) override;
    qint64 VersionEsquema(CarpetaDatos& base) override;
    void LeeTabla(CarpetaDatos& base, const QString& tabla, QVector<TFieldDef>& campos, QStringList& llave,
                  QVector<TIndexDef>& indices) override;
    void CreaTabla(CarpetaDatos& base, const QString& tabla, const QVector<TFieldDef>& campos) override;
    void AgregaCampo(CarpetaDatos& base, const QString& tabla, const TFieldDef& f) override;
    void CreaIndice(CarpetaDatos& base, const QString& tabla, const TIndexDef& ind) override;
    void EliminaIndice(CarpetaDatos& base, const QString& tabla, const QString& indice) override;
    void EliminaTabla(CarpetaDatos& base, const QString& tabla) override;
    EsquemaCarpeta LeeEsquemaCarpeta(CarpetaDatos& base) override;
    int TomaTabla(CarpetaDatos& base, const QString& tabla, bool exclusiva) override;
    void SueltaTabla(CarpetaDatos& base, const QString& tabla, bool exclusiva, int) override;
    // The server holds one mark per program; marks of this program count here.
    int MarcaPresencia(CarpetaDatos& base) override;
    void QuitaPresencia(CarpetaDatos& base, int) override;
    bool OtrosPresentes(CarpetaDatos& base, int) override;

private:
    // The session of a connection just opened: its settings, the layer's own
    // objects, the change notices and the watch on its socket.
    void Prepara(QSqlDatabase& db, CarpetaDatos& base);
    // The layer's own objects in a new database: the schema's version and the
    // function that tells other stations of changes.
    void Prepara(CarpetaDatos& base);
    // The server dropped the connection (restart, network): libpq marks it bad,
    // or the error's class says so.
    bool ConexionCaida(const QString& sqlstate) const;
    bool ConexionLista() const
    {
        return conn_ && PQstatus(conn_) == CONNECTION_OK && PQtransactionStatus(conn_) != PQTRANS_ACTIVE;
    }

    // Statements sent together, in one round trip, each run in turn (a
    // failure stops the rest). The first three values of the first row of
    // the last result with rows are kept (a lock's SELECT gives a row too).
    struct Tanda {
        bool hecha = true;
        qint64 valor = 0, valor2 = -1, valor3 = -1;
        QString sqlstate, mensaje;
    };
    Tanda CorreTanda(const char* sql);
    // Notices reach a session only between its transactions: a commit made
    // while this one waited for the lock is seen by the count of writes and
    // the schema's version, read with the lock held. This station's own
    // writes are counted at its commit.
    void CambiosAlComenzar(qint64 cambios, qint64 esquema);
    // The counts, and the transaction's id, which the server keeps with its
    // fate: a commit whose answer is lost is asked about by it.
    static constexpr const char* kCuentas =
        "SELECT last_value, (SELECT version FROM tv_esquema), pg_current_xact_id() FROM tv_cambio";

    // A statement prepared on the server for this connection, by its text.
    const QByteArray& Sentencia(CarpetaDatos& base, const QString& sql);
    [[noreturn]] static void Bloqueada(const QString& tabla, bool);
    void CambiaEsquema(CarpetaDatos& base);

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
    QString inicioServidor_;      // when the server processes of this connection started
    qint64 transaccion_ = -1;     // the id of the outer transaction under way (its full id)
    // A commit whose answer went with the connection: its transaction, and
    // when the server it was sent to had started.
    struct Dudosa {
        qint64 transaccion = -1;
        QString inicioServidor;
    } dudosa_;
};

}  // namespace motor_postgres_detail
