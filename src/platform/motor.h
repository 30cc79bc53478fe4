// What differs between the two engines a folder's tables can live on: SQLite
// (one file in the folder, stations of one host) and a PostgreSQL server
// (stations on several machines). Everything above this interface (the
// table class, transactions, counters, the catalogue) is the same on both.
#pragma once

#include "platform/table.h"

#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <memory>
#include <vector>

class CarpetaDatos;

// The rows of one read (a window of a walk, a key sought), kept as the engine
// gave them: integers, floats and UTF-8 texts in one buffer. A value becomes a
// program value only when it is asked for, and then once: its converted form
// is kept beside the row.
class LoteFilas {
public:
    enum class Tipo : unsigned char { Nulo, Entero, Flotante, Texto };
    virtual ~LoteFilas() = default;
    int Filas() const { return filas_; }
    int Columnas() const { return columnas_; }
    virtual Tipo TipoDe(int fila, int col) const = 0;
    virtual qint64 Entero(int fila, int col) const = 0;
    virtual double Flotante(int fila, int col) const = 0;
    // A text value's UTF-8 bytes (valid while the rows are).
    virtual QByteArrayView Texto(int fila, int col) const = 0;
    // The program value made of a stored one, kept for later looks (invalid
    // while not made). Room is made per row as its first value is looked at:
    // a window of thousands of rows of a wide table, read for a few fields,
    // never builds a value slot for every cell.
    QVariant& Convertido(int fila, int col) const
    {
        if (convertidos_.empty())
            convertidos_.resize(size_t(filas_));
        std::unique_ptr<QVariant[]>& f = convertidos_[size_t(fila)];
        if (!f)
            f = std::make_unique<QVariant[]>(size_t(columnas_));
        return f[size_t(col)];
    }

protected:
    int filas_ = 0;
    int columnas_ = 0;

private:
    mutable std::vector<std::unique_ptr<QVariant[]>> convertidos_;
};

// The schema of a whole folder, read at once: lower-case keys.
struct EsquemaCarpeta {
    QHash<QString, QString> tablas;         // lower-case name -> name as the tables spell it
    QHash<QString, QSet<QString>> campos;   // lower-case table -> lower-case fields
    QSet<QString> indices;                  // lower-case "<table>#<index>"
};

class MotorDatos {
public:
    virtual ~MotorDatos() = default;
    virtual bool EsServidor() const = 0;

    // The connection: made under that name and set up for the station.
    virtual void Abre(CarpetaDatos& base, const QString& conexion) = 0;

    // What went wrong with a statement, as the user is told (FallaDatos).
    enum class Falla {
        Otra,
        Ocupado,          // locked by another station past the wait
        LlaveDuplicada,
        DiscoLleno,
        Danada,           // the data file is damaged, or not a data file at all
        SinEscritura,     // read-only, or the file cannot be opened for want of rights
        EntradaSalida     // the disk failed to read or write
    };
    virtual Falla Clasifica(const QSqlError& e) const = 0;

    // A server's connection that broke (the server restarted, the network
    // dropped): the statement did not run, and a transaction open on it is
    // gone. Reabre makes the connection again with the station's settings and
    // the locks it held; it throws when the server does not answer yet.
    virtual bool ConexionPerdida(const QSqlError&) const { return false; }
    virtual void Reabre(CarpetaDatos&, const QString& /*conexion*/) {}
    // The server as the user may read it in a message (never a password).
    virtual QString NombreServidor() const { return {}; }
    // A statement refused as busy may be run again (not when the refusal
    // ended the transaction around it).
    virtual bool ReintentaOcupado(int profundidadTransaccion) const = 0;

    // Other stations' commits: a number that changes when one is seen.
    virtual qint64 LeeVersion(CarpetaDatos& base) = 0;
    // Inside a transaction no other station commits (the version read when
    // it began stands).
    virtual bool VersionFijaEnTransaccion() const = 0;
    // The most rows a walk over a table reads at once: more where each read
    // is a round trip to a server.
    virtual int VentanaMaxima() const = 0;

    // Reads every row a query gives (bound values in order of its "?"),
    // straight from the engine's own API into one buffer. Waits for other
    // stations as Ejecuta does; throws EDatabaseError.
    virtual std::shared_ptr<LoteFilas> LeeFilas(CarpetaDatos& base, const QString& sql, const QVariantList& valores) = 0;

    // A grouped sum's rows (the group values, then the sums, then the count),
    // groups in ascending order of their values, as `agrupada` (a GROUP BY ...
    // ORDER BY statement) gives them. `filas` selects each row's group values
    // and the values to add, for an engine that would rather add them up as it
    // reads them than sort every row to group them (empty: no such choice).
    virtual std::shared_ptr<LoteFilas> SumaAgrupada(CarpetaDatos& base, const QString& agrupada, const QString& /*filas*/,
                                                    const QVariantList& valores, int /*columnasGrupo*/)
    {
        return LeeFilas(base, agrupada, valores);
    }

    // SQL of this engine.
    virtual QString Cita(const QString& nombre) const = 0;
    virtual QString ColumnaFila() const = 0;   // a row's hidden id
    virtual QString SinMayusculas(const QString& expr) const = 0;
    virtual QString ValorSinMayusculas() const = 0;   // the bound value compared with it
    // A number or flag in a case-insensitive index, written as the index
    // holds it, so the planner can seek on it.
    virtual QString NumeroEnIndiceSinMayusculas(const QString& expr) const = 0;
    // Orders on a unique index end with the row id too (SQLite's indexes
    // carry it; on the server the unique key alone orders the rows).
    virtual bool DesempataUnicos() const = 0;
    virtual QString Entero(const QString& expr) const = 0;   // a text's leading integer
    // A number text read as LeeNumeroTexto reads it (platform/rango.h), with
    // that decimal separator, cut to that many decimals.
    virtual QString NumeroDeTexto(const QString& expr, QChar separador, int decimales) const = 0;
    // A float cut to that many decimals, as its text of 15 digits reads.
    virtual QString CortaDecimales(const QString& expr, int decimales) const = 0;
    // An insert of these quoted columns; when DevuelveFila the statement
    // returns the new row's id, and no row when the key is repeated.
    virtual QString Inserta(const QString& tabla, const QStringList& columnas) const = 0;
    virtual bool InsertaDevuelveFila() const = 0;
    // Runs an insert made by Inserta with the row's values in column order;
    // returns the new row's id. Waits for other stations as Ejecuta does;
    // throws EDatabaseError (LlaveDuplicada when the key is there already).
    // By default through the Qt driver.
    virtual qint64 InsertaFila(CarpetaDatos& base, const QString& sql, const QList<QVariant>& valores);
    // An update that may repeat a unique key inside a transaction is guarded
    // (on the server a failed statement would end the whole transaction).
    virtual bool ProtegeCambioEnTransaccion() const = 0;
    // The folder's commits no longer wait for the disk (CarpetaDatos::SinEsperarDisco);
    // a server's durability stays the server's.
    virtual void SinEsperarDisco(CarpetaDatos&) {}
    // A server plans each statement once for any values; a one-off read asks
    // for a plan made for its own values and gives the setting back after.
    virtual void PlanPorValores(CarpetaDatos&, bool /*propio*/) {}
    // Starts the outer transaction holding the folder's write lock.
    virtual void Comienza(CarpetaDatos& base) = 0;
    // A commit whose answer went with the connection (ConfirmacionEnDuda) may
    // have been made. Asked on the connection made anew, the server tells its
    // fate: EnCurso while it is still finishing it, Desconocida when it
    // cannot tell.
    enum class Desenlace { Grabada, NoGrabada, EnCurso, Desconocida };
    virtual Desenlace DesenlaceConfirmacion(CarpetaDatos&) { return Desenlace::Desconocida; }
    // Runs a statement of a transaction's own (COMMIT, a save point taken or
    // released), kept ready for the next time where the engine allows it.
    virtual void EjecutaControl(CarpetaDatos& base, const QString& sql);

    // Schema.
    virtual QString NombreTabla(CarpetaDatos& base, const QString& tabla) = 0;   // as stored; empty: none
    virtual QStringList Tablas(CarpetaDatos& base) = 0;
    virtual qint64 VersionEsquema(CarpetaDatos& base) = 0;
    // A number that changes when another station may have changed the
    // folder's tables (made, dropped, a field or an index added): the names
    // and fields kept are asked again then. By default any commit counts.
    virtual qint64 VersionNombres(CarpetaDatos& base);
    virtual void LeeTabla(CarpetaDatos& base, const QString& tabla, QVector<TFieldDef>& campos, QStringList& llave,
                          QVector<TIndexDef>& indices) = 0;
    virtual void CreaTabla(CarpetaDatos& base, const QString& tabla, const QVector<TFieldDef>& campos) = 0;
    virtual void AgregaCampo(CarpetaDatos& base, const QString& tabla, const TFieldDef& campo) = 0;
    // llave: the primary key's unique index (named "PK").
    virtual void CreaIndice(CarpetaDatos& base, const QString& tabla, const TIndexDef& indice) = 0;
    virtual void EliminaIndice(CarpetaDatos& base, const QString& tabla, const QString& indice) = 0;
    virtual void EliminaTabla(CarpetaDatos& base, const QString& tabla) = 0;
    virtual EsquemaCarpeta LeeEsquemaCarpeta(CarpetaDatos& base) = 0;

    // A table opened by this program: shared, or alone. Throws TablaBloqueada
    // when another program holds it the other way. Returns a handle for
    // SueltaTabla.
    virtual int TomaTabla(CarpetaDatos& base, const QString& tabla, bool exclusiva) = 0;
    virtual void SueltaTabla(CarpetaDatos& base, const QString& tabla, bool exclusiva, int handle) = 0;

    // A running program's mark on the folder, held while it runs; a handle
    // for the other two. Others: any mark but this one.
    virtual int MarcaPresencia(CarpetaDatos& base) = 0;
    virtual void QuitaPresencia(CarpetaDatos& base, int marca) = 0;
    virtual bool OtrosPresentes(CarpetaDatos& base, int marca) = 0;
};

// Throws the failure of a statement in words the user can act on, naming
// the folder; the engine's own text and the statement go to the error log
// (RegistraFallaDatos). Otra keeps the engine's text in the message.
[[noreturn]] void FallaDatos(const QString& carpeta, MotorDatos::Falla falla, const QString& textoMotor,
                             const QString& sql);

// Thrown by an engine's commit (EjecutaControl "COMMIT") when the connection
// broke after the commit was sent: whether it was made is asked of the
// server (MotorDatos::DesenlaceConfirmacion).
struct ConfirmacionEnDuda {
    QString textoDriver;
};

// Rows read through the Qt driver, for a connection whose native handle is
// not at hand.
std::shared_ptr<LoteFilas> LeeFilasQt(CarpetaDatos& base, const QString& sql, const QVariantList& valores);

// The number in the first column of a statement's first row, the statement
// kept prepared (sinFila when it gives no row).
qint64 EnteroPreparado(CarpetaDatos& base, const QString& sql, qint64 sinFila);

std::unique_ptr<MotorDatos> CreaMotorSqlite();
// url: postgresql://user@host:port/database (host may be a socket folder,
// written %2F... or as ?host=/folder); clave may be empty (the server's
// password file, or none).
std::unique_ptr<MotorDatos> CreaMotorPostgres(const QString& url, const QString& clave);

namespace motor_detalle {
// Index names of the layer: "<table>#<index>"; the primary key is "#PK".
inline QString NombreIndice(const QString& tabla, const QString& indice) { return tabla + QLatin1Char('#') + indice; }
// A one-character text as an SQL literal.
inline QString LiteralCaracter(QChar c)
{
    return c == QLatin1Char('\'') ? QStringLiteral("''''") : QStringLiteral("'") + c + QStringLiteral("'");
}
inline const QString& NombreLlave()
{
    static const QString n = QStringLiteral("PK");
    return n;
}
}  // namespace motor_detalle
