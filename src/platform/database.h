// Storage: one database per folder that holds tables, shared by every table
// object of this program that works in that folder. The database is the
// folder's SQLite file, or, for a data folder the station's settings put on
// a server, a PostgreSQL database there.
//
// What differs between the two engines is kept in one place, the engine
// (platform/motor.h): the connection and its settings, the change counter,
// the result codes, the schema queries, the row id and tie breaker, the
// write lock of a transaction, and the locks of tables and presence.
#pragma once

#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <stdexcept>

#include <functional>

// What a data server's driver said when the table layer keeps it off the
// screen (a server away: the user reads what to do): written where the
// program keeps its error log. Nothing is written while none is set.
void AsignaRegistroFallasDatos(std::function<void(const QString&)> registro);
void RegistraFallaDatos(const QString& texto);

// The words a station shows when its data server cannot be reached; the
// driver's own text goes to the error log (RegistraFallaDatos).
// enOperacion: an operation was under way, and nothing of it was written.
[[noreturn]] void ServidorAusente(const QString& servidor, bool enOperacion, const QString& textoDriver);

// Errors of the table layer. The message is in Spanish and ready to show.
class TTable;
class MotorDatos;

class EDatabaseError : public std::runtime_error {
public:
    enum class Tipo {
        General,
        TablaInexistente,   // the table is not in the folder
        LlaveDuplicada,     // a post would repeat the primary key
        TablaBloqueada,     // another program holds the table exclusively
        CampoInexistente,   // FieldByName of a field the table lacks
        RegistroEliminado,  // the current row was deleted by someone else
        Estado,             // the verb is not valid in the table's state
        Conversion,         // a text that is not a valid value for the field
        Ocupado             // the folder stayed locked past the time limit
    };
    EDatabaseError(Tipo tipo, const QString& mensaje)
        : std::runtime_error(mensaje.toStdString()), tipo_(tipo), mensaje_(mensaje) {}
    Tipo tipo() const { return tipo_; }
    const QString& mensaje() const { return mensaje_; }

private:
    Tipo tipo_;
    QString mensaje_;
};

// The database of one folder. Connections are made on first use and kept for the
// whole run; every table object of the folder shares it.
class CarpetaDatos {
public:
    static CarpetaDatos& De(const QString& carpeta);
    // Closes every connection (tests, and before a folder is emptied).
    static void CierraTodas();
    // Closes the connection of one folder if it is open.
    static void Cierra(const QString& carpeta);
    static QString NombreArchivo();   // the database file inside each folder
    // The folder's one spelling: its canonical path when it exists (links,
    // "..", a trailing "/" resolved), so two spellings share one connection.
    static QString Normaliza(const QString& carpeta);

    // A folder whose tables live on a server: its PostgreSQL database (url
    // postgresql://user@host:port/database; clave, when not empty, the
    // password, never shown or logged). An empty url takes it back to its
    // SQLite file. Set before the folder is first opened.
    static void AsignaServidor(const QString& carpeta, const QString& url, const QString& clave = {});
    static bool EnServidor(const QString& carpeta);

    const QString& carpeta() const { return carpeta_; }
    QSqlDatabase db() const;
    const QString& NombreConexion() const { return conexion_; }
    MotorDatos& motor() { return *motor_; }
    bool EnServidor() const;

    // A folder whose tables need not outlive a power cut (the station's
    // temporary folder, emptied at every start): its commits do not wait for
    // the disk. Work tables of thousands of rows, and rows posted one by one
    // outside a transaction, then cost what the engine does in memory.
    void SinEsperarDisco();

    bool ExisteTabla(const QString& tabla);
    // The table's name as the folder spells it; empty when it has no such table.
    QString NombreTabla(const QString& tabla);
    QStringList Tablas();
    void EliminaTabla(const QString& tabla);
    void EliminaIndice(const QString& tabla, const QString& indice);
    // Quotes a table, field or index name for this folder's SQL.
    QString Cita(const QString& nombre) const;

    // A running program's mark on the folder ("other users connected").
    int MarcaPresencia();
    void QuitaPresencia(int marca);
    bool OtrosPresentes(int marca);

    // Runs one statement with bound values; throws EDatabaseError on failure.
    // Waits for other workstations while the folder is busy.
    QSqlQuery Ejecuta(const QString& sql, const QVariantList& valores = {});
    // A prepared statement kept for reuse by this connection.
    QSqlQuery& Preparada(const QString& sql);
    void EjecutaPreparada(QSqlQuery& q, const QString& sql);
    // Runs a statement without bound values as it is (set-up, schema).
    void EjecutaDirecto(QSqlQuery& q, const QString& sql);
    // Runs a statement kept prepared for reuse; returns the rows it changed.
    int EjecutaCambio(const QString& sql, const QVariantList& valores);

    // Counts every write done through this connection (any table, this process):
    // table objects use it to know when their read-ahead rows are stale.
    // MarcaCambio(tabla) after a write to one table; MarcaCambio() when any
    // table may have changed (a rollback, a table dropped or made).
    quint64 generacion() const { return generacion_; }
    void MarcaCambio() { ++generacion_; }
    quint64* ContadorTabla(const QString& tabla) { return ContadorMutable(tabla); }
    void MarcaCambio(const QString& tabla) { ++*ContadorMutable(tabla); }

    int profundidadTransaccion() const { return profundidad_; }

    // Changes when another connection (another station, another program)
    // commits to the folder's database; this connection's own writes do not
    // change it. Inside a transaction no other connection can commit, so the
    // value read when it began stands.
    qint64 VersionDatos();
    // The value last read, without asking again: older than or equal to the
    // value now, so rows stamped with it are at worst read once more.
    qint64 VersionConocida() const { return profundidad_ > 0 ? versionEnTransaccion_ : ultimaVersion_; }
    // An increasing mark of events on this connection: transaction starts and
    // edits begun compare by it.
    quint64 Marca() { return ++marcas_; }
    // The mark of the outer transaction under way; 0 outside one. Rows read
    // inside it, with its write lock held, are compared by it.
    quint64 TransaccionEnCurso() const { return profundidad_ > 0 ? marcaTransaccion_ : 0; }

    // The table objects open on this folder: closing the folder closes them
    // first, so none is left pointing at a connection that is gone.
    void Registra(TTable* t) { abiertas_.insert(t); }
    void Olvida(TTable* t) { abiertas_.remove(t); }

private:
    friend class TransaccionDatos;
    explicit CarpetaDatos(const QString& carpeta);
    ~CarpetaDatos();
    void Abre();
    void EjecutaConEspera(QSqlQuery& q, const QString& sql, bool directo);

    QString carpeta_;
    QString conexion_;
    quint64 generacion_ = 1;
    int profundidad_ = 0;
    bool sinEsperarDisco_ = false;
    quint64 marcas_ = 0;
    quint64 marcaTransaccion_ = 0;
    qint64 versionEnTransaccion_ = 0;
    qint64 ultimaVersion_ = 0;
    qint64 LeeVersionDatos();
    quint64* ContadorMutable(const QString& tabla);

    QHash<QString, QSqlQuery> preparadas_;
    QHash<QString, std::shared_ptr<quint64>> contadores_;
    QSet<TTable*> abiertas_;
    std::unique_ptr<MotorDatos> motor_;
};

// One transaction over a folder's database: what runs between its creation and
// Confirma() is written all or nothing. Leaving the scope without Confirma()
// (an error, an early return) rolls it back. Nested transactions on the same
// folder become save points of the outer one.
class TransaccionDatos {
public:
    explicit TransaccionDatos(const QString& carpeta);
    ~TransaccionDatos();
    TransaccionDatos(const TransaccionDatos&) = delete;
    TransaccionDatos& operator=(const TransaccionDatos&) = delete;

    // On a server, a commit whose answer went with the connection is asked
    // about once the server is back: it returns when the work was saved, and
    // throws, saying so, when it was not or when its fate cannot be learned.
    void Confirma();
    void Deshace();
    bool activa() const { return activa_; }

private:
    void ResuelveConfirmacion(const QString& textoDriver);

    CarpetaDatos& base_;
    int nivel_;
    quint64 inicio_ = 0;   // the connection's mark when it began
    bool activa_ = true;
};

// Quotes an identifier exactly as written (CarpetaDatos::Cita quotes it for a
// folder's engine).
QString CitaIdentificador(const QString& nombre);

// The rows of a table whose field differs from the value.
qint64 CuentaFilasDistintas(const QString& carpeta, const QString& tabla, const QString& campo, const QVariant& valor);

// How a text counter is written back: keeping the width of one that was
// zero-padded, or as a plain decimal number without leading zeros.
enum class AnchoContador { Conserva, SinCeros };

// Takes the next number of a counter kept in the first row of a parameter table
// (PGenerales.Folio and the like): returns the stored value and leaves it one
// higher, both in one write transaction (the caller's, when one is open), so two
// workstations never take the same number.
qint64 TomaContador(const QString& carpeta, const QString& tabla, const QString& campo,
                    AnchoContador ancho = AnchoContador::Conserva);

// The numeric maximum of a field over the rows that match the given fields
// (empty: all rows), plus one. "9" comes before "10". Call it inside a
// TransaccionDatos that also inserts the row that uses the number.
qint64 SiguienteNumero(const QString& carpeta, const QString& tabla, const QString& campo,
                       const QStringList& camposFiltro = {}, const QVariantList& valoresFiltro = {});
