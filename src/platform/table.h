// A table of a folder's database, handled like the original table component:
// a cursor on the current index with First/Next/FindKey, a record buffer with
// Edit/Insert/Post, fields by name.
#pragma once

#include "platform/database.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <QVector>
#include <deque>
#include <memory>

class TTable;
class LoteFilas;
namespace tabla_interno {
struct Esquema;
}

// Field type letters of the field specs: text, integer, float, date, time,
// Boolean, memo.
enum class TFieldType : char {
    Texto = 'C',
    Entero = 'N',
    Flotante = 'F',
    Fecha = 'D',
    Hora = 'T',
    Logico = 'L',
    Memo = 'M'
};

struct TFieldDef {
    QString nombre;
    TFieldType tipo = TFieldType::Texto;
    int tamano = 0;   // characters, for text and memo
};

struct TIndexDef {
    QString nombre;
    QStringList campos;
    bool descendente = false;
    bool sinMayusculas = false;   // compares without regard to case
    bool unico = false;
    // Fields the index carries besides its own, in no order of theirs: a read
    // of the index's range that asks only for these answers from the index
    // and never visits the table's rows.
    QStringList incluye = {};
};

// Creates a table in a folder (replacing one of the same name). An empty key
// makes a table without primary key, navigated in insertion order.
void CreaTablaEnCarpeta(const QString& carpeta, const QString& tabla,
                        const QVector<TFieldDef>& campos, const QStringList& llave,
                        const QVector<TIndexDef>& indices);
// Adds the fields and indexes a table lacks, keeping its rows.
void CompletaTablaEnCarpeta(const QString& carpeta, const QString& tabla,
                            const QVector<TFieldDef>& campos,
                            const QVector<TIndexDef>& indices);
// Reads a table's fields, primary key and secondary indexes from the database.
QVector<TFieldDef> CamposDeTabla(const QString& carpeta, const QString& tabla);
QStringList LlaveDeTabla(const QString& carpeta, const QString& tabla);
QVector<TIndexDef> IndicesDeTabla(const QString& carpeta, const QString& tabla);

// One field of the table's current record.
class TField {
public:
    TField(TTable* tabla, int indice) : tabla_(tabla), indice_(indice) {}
    TField(const TField&) = default;

    const QString& FieldName() const;
    TFieldType DataType() const;
    int Size() const;
    bool IsNull() const;   // blank: an empty text, a blank date or time

    QString AsString() const;
    int AsInteger() const;
    qint64 AsLargeInt() const;
    double AsFloat() const;
    QDate AsDate() const;
    QTime AsTime() const;
    QDateTime AsDateTime() const;
    bool AsBoolean() const;
    QVariant Value() const;

    void SetAsString(const QString& v);
    void SetAsInteger(qint64 v);
    void SetAsFloat(double v);
    void SetAsDate(const QDate& v);
    void SetAsTime(const QTime& v);
    void SetAsBoolean(bool v);
    void SetValue(const QVariant& v);
    void Clear();

    // Assignment shorthands: T.FieldByName("Nombre") = texto;
    TField& operator=(const QString& v) { SetAsString(v); return *this; }
    TField& operator=(const char* v) { SetAsString(QString::fromUtf8(v)); return *this; }
    TField& operator=(int v) { SetAsInteger(v); return *this; }
    TField& operator=(qint64 v) { SetAsInteger(v); return *this; }
    TField& operator=(double v) { SetAsFloat(v); return *this; }
    TField& operator=(bool v) { SetAsBoolean(v); return *this; }
    TField& operator=(const QDate& v) { SetAsDate(v); return *this; }
    TField& operator=(const QTime& v) { SetAsTime(v); return *this; }
    // b.FieldByName("N") = a.FieldByName("N") copies the value.
    TField& operator=(const TField& otro);

private:
    TTable* tabla_;
    int indice_;
};

enum class TDataSetState { Inactive, Browse, Edit, Insert };

// Options of Locate.
enum TLocateOption { loCaseInsensitive = 1, loPartialKey = 2 };

class TTable : public QObject {
    Q_OBJECT
public:
    // The component name (the object's name) without its leading "T" is the
    // table name when none is given: TGrupDat opens GrupDat.
    explicit TTable(QObject* parent = nullptr, const QString& nombreComponente = {});
    ~TTable() override;

    // Where and what: the folder (DatabaseName) and the table's name; a trailing
    // ".DB" or ".DBF" is ignored.
    QString DatabaseName;
    QString TableName;
    bool Exclusive = false;

    void Open();
    void Close();
    bool Active() const { return state_ != TDataSetState::Inactive; }
    TDataSetState State() const { return state_; }

    // The field list that orders the table, separated by ";"; empty means the
    // primary key (or insertion order for a table without key).
    QString IndexFieldNames() const { return indexFieldNames_; }
    void SetIndexFieldNames(const QString& campos);

    bool FindKey(const QVariantList& valores);
    void FindNearest(const QVariantList& valores);
    bool Locate(const QString& campos, const QVariantList& valores, int opciones = 0);

    void First();
    void Last();
    void Next();
    void Prior();
    // Eof is also true after Last, Bof after First (and after opening).
    bool Eof()
    {
        Resuelve();
        return eof_;
    }
    bool Bof()
    {
        Resuelve();
        return bof_;
    }
    bool IsEmpty();
    qint64 RecordCount();
    // Grids: the number of rows before the current one in the current order
    // (and range), and a move to the row with that number (false past the end).
    qint64 NumeroFila();
    bool IrAFila(qint64 numero);
    // The current row's place in the order (its index fields and rowid), and
    // how many rows of this table object's order and range come before such
    // a place: a grid finds the row another object stands on.
    QVariantList ValoresOrden();
    qint64 CuentaAntes(const QVariantList& valoresOrden);

    void Insert();
    void Append();
    void Edit();
    void Post();
    void Cancel();
    void Delete();

    void Refresh();
    // Reads these fields of the current row again (another station may have
    // changed them) without reading the whole row; a row gone is Refresh().
    void RefrescaCampos(const QStringList& campos);
    void FlushBuffers() {}   // posts are written at once

    int FieldCount() const;
    TField Fields(int i);
    TField FieldByName(const QString& nombre);
    bool HasField(const QString& nombre) const;
    QStringList FieldNames() const;
    const QVector<TFieldDef>& FieldDefs() const;

    // Rows whose leading index fields equal the given values: First/Next stay
    // inside them. An empty list removes the range.
    void SetRange(const QVariantList& valores);
    void CancelRange() { SetRange({}); }


private:
    friend class TField;
    friend class TransaccionDatos;
    friend class RangoTabla;   // range reads and grouped sums (platform/rango.h)
    friend struct tabla_interno::Esquema;
    // What every object of one table shares while the table's shape stands
    // (table_interno.h): field names, column lists and the SQL of each order.
    struct Plan;
    struct OrdenHecho;
    // A row: the values of a record being edited or just written, or else
    // its place in the rows read from the engine, whose values are made when
    // first asked for (Valor).
    struct Fila {
        QVector<QVariant> valores;
        std::shared_ptr<LoteFilas> lote;
        int indiceLote = 0;
        qint64 rowid = 0;
    };
    struct Orden {
        int columna;   // -1: rowid
        bool desc;
        bool nocase;
        bool plegado = false;   // a number in a case-insensitive index
    };

    void RequiereActiva() const;
    // Opening a table or changing its range puts it on its first row; the row
    // is read when first looked at, so an Open followed by a FindKey reads once.
    void Resuelve()
    {
        if (pendiente_)
            LeePrimero();
    }
    void LeePrimero();
    void RequiereEdicion() const;
    void ModoNavegacion();
    void ConstruyeOrden();
    std::shared_ptr<OrdenHecho> HazOrden();
    QString ExprOrden(const Orden& o) const;
    QString MarcaOrden(const Orden& o) const;
    bool EnIndiceUnico(int col) const;   // the bound value compared with ExprOrden
    QString OrderBy(bool inverso) const;
    QString Comparacion(int k, bool despues, bool incluye, bool acota = true) const;
    QString Donde(const QString& condicion) const;
    void AgregaValoresRango(QVariantList& valores) const;
    QVariant ValorOrden(const Fila& f, const Orden& o) const;
    // A row's value of a column, made from the stored one on first use.
    const QVariant& Valor(const Fila& f, int col) const;
    // col: the table's column; columnaLote: where the read rows hold it.
    QVariant Convierte(const LoteFilas& lote, int fila, int columnaLote, int col) const;
    // The row gets values of its own (to be edited or changed in place).
    void Materializa(Fila& f) const;
    // A bound on the first field the range leaves free, beside the row value,
    // so the planner can seek to the position instead of walking up to it.
    bool AcotaComparacion(int k) const { return k > 1 && rango_.size() < k; }
    void AgregaPosicion(QVariantList& valores, const QVariantList& posicion, bool acota = true) const;
    void AgregaPosicion(QVariantList& valores, const Fila& f) const;
    // The rows at or after a position of the first k order fields, in order.
    const QString& SqlCercano(int k, bool acota);
    std::vector<Fila> Consulta(const QString& sql, const QVariantList& valores);
    std::vector<Fila> Lee(const QString& sql, QVariantList valores, int limite);
    bool VentanaVigente();
    // VentanaVigente, where the engine tells every commit as it happens
    // (SQLite); the server's notices may come late, so there rows are read
    // again, unless they were read in the transaction under way (its write
    // lock keeps other stations' operations out).
    bool VentanaExacta();
    // The values of the first k order fields equal (as the order compares them).
    bool IgualesEnOrden(const Fila& f, const QVariantList& valores, int desde, int k) const;
    // leida: the window's rows were all read or written just now.
    void SincronizaVentana(bool leida);
    // A row's identity: its rowid and the values of the primary key (of the
    // order's fields for a table without key). The rowid alone is not enough:
    // SQLite gives a deleted or rolled-back row's id to the next insert.
    QString CondicionIdentidad() const;
    void AgregaIdentidad(const Fila& f, QVariantList& valores) const;
    // The row with that identity as it stands now; false when it is gone.
    bool LeeFila(const Fila& identidad, Fila& fila);
    [[noreturn]] void ErrorRegistroEliminado() const;
    // A transaction of the folder that began at that mark was rolled back.
    void OperacionDeshecha(quint64 marcaInicio);
    void Posiciona(std::vector<Fila> filas, bool haciaAtras);
    bool FilaEnRango(const Fila& f) const;
    bool FilaEnRangoValores(const QVariantList& valores) const;
    bool Avanza(bool haciaAtras);
    // leido: a value as the database holds it, not one the program gives.
    QVariant Normaliza(int col, const QVariant& v, bool leido = false) const;
    QVariant ValorPorDefecto(int col) const;
    const QVariant& ValorActual(int col);
    void AsignaValor(int col, const QVariant& v);
    int Columna(const QString& nombre) const;
    QString Nombre() const;

    QString nombreTabla_;
    QString carpeta_;
    TDataSetState state_ = TDataSetState::Inactive;
    QVector<TFieldDef> campos_;
    QHash<QString, int> porNombre_;   // lower-case name -> column
    QHash<QString, int> porNombreExacto_;   // names as the table spells them
    QStringList llave_;
    QVector<TIndexDef> indices_;
    QString indexFieldNames_;
    std::vector<Orden> orden_;       // named fields, the index's further fields, rowid
    int camposNombrados_ = 0;        // the fields FindKey and SetRange take
    QVector<int> columnasIdentidad_;
    QVariantList rango_;

    // A read of some columns only (a range walk's field list): the column of
    // the read rows that holds each of the table's (-1: not read). Rows with
    // every column (one more, the rowid) are read as they come.
    std::vector<int> columnasLote_;

    // The rows read ahead around the current one, in index order.
    std::deque<Fila> ventana_;
    int pos_ = -1;                   // current row in ventana_, -1 when empty
    bool pendiente_ = false;         // on the first row, not read yet
    int tamVentana_ = 8;             // grows while the table is walked
    // The read that made the window found no rows past its last (before its
    // first) row: while the window stands, a move past it needs no read.
    bool finAdelante_ = false;
    bool finAtras_ = false;
    quint64 genTablaVentana_ = 0;    // table and folder counters the rows were read at
    quint64 genBaseVentana_ = 0;
    qint64 versionDatosVentana_ = 0; // other stations' commits, as the folder counts them
    quint64 transaccionVentana_ = 0; // the transaction the rows were read or written in (0: none)
    quint64* contadorTabla_ = nullptr;
    CarpetaDatos* base_ = nullptr;

    // SQL of the current order and range, taken from the table's plan (made
    // once per order and range width while the table's shape stands).
    QString sqlSelect_, sqlPrimero_, sqlUltimo_, sqlSiguiente_, sqlAnterior_, sqlFila_, sqlInserta_;
    std::shared_ptr<Plan> plan_;
    std::shared_ptr<OrdenHecho> ordenHecho_;
    bool eof_ = true;
    bool bof_ = true;

    Fila buffer_;                    // the record being edited or inserted
    QVector<bool> modificado_;
    QVariantList identidadEditada_;  // the edited row's identity when the edit began
    quint64 marcaEdicion_ = 0;       // when the edit began, against transaction starts
    bool edicionDeshecha_ = false;   // an operation around the edit was rolled back
    int lockHandle_ = -1;            // the engine's hold on the table while open
    bool tomada_ = false;
    bool tomadaExclusiva_ = false;
};
