/*
 * Gives programs a record-by-record table (open, move, search, edit, post) on top of SQLite tables
 * kept in a folder. A TTable turns its index fields into an order ending in rowid, builds its
 * SELECTs from it, and reads rows ahead into a small window in which the cursor moves; leaving the
 * window seeks on from the current row's values. TField objects read and write through the table,
 * where Normaliza brings each value to its column's stored form. Edits collect in a buffer until
 * Post. ConstruyeOrden must run whenever the order or the range changes, because the prepared
 * texts depend on both.
 */
#include "platform/table.h"

#include "platform/formatos.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlRecord>
#include <algorithm>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Rows read at a time. A jump reads 8; each time a scan runs off a window that is still valid the
// next read doubles, up to 512. A scan of 100 rows thus reads 8, 16, 32 and 64 (44 found), and a
// last empty read sets Eof.
constexpr int kVentanaMaxima = 512;
constexpr int kVentanaInicial = 8;
// The key is kept as a unique index named table plus this suffix, as in CLIENTES#PK, and
// LeeEsquema recognises it by that name. It is not declared as a PRIMARY KEY of the table.
const QString kSufijoLlave = QStringLiteral("#PK");

// Blank texts are stored as '' (a null QString would bind as NULL).
QString NoNulo(const QString& s) { return s.isNull() ? QStringLiteral("") : s; }

// Takes off one extension whatever its case, so " clientes.dbf " and "clientes" name the same
// table. The rest keeps its spelling.
QString SinExtension(QString nombre)
{
    nombre = nombre.trimmed();
    for (const char* ext : {".DBF", ".DB"})
        if (nombre.endsWith(QLatin1String(ext), Qt::CaseInsensitive))
            return nombre.left(nombre.size() - int(strlen(ext)));
    return nombre;
}

// The declared type is the sole record of a field's type and size, so DefDeTipoSql must understand
// each text written here. The defaults are needed too: SQLite refuses to add a NOT NULL column
// without one, and blank is stored as '' or 0 instead of NULL.
QString TipoSql(const TFieldDef& f)
{
    switch (f.tipo) {
    case TFieldType::Texto: return QStringLiteral("VARCHAR(%1) NOT NULL DEFAULT ''").arg(std::max(1, f.tamano));
    case TFieldType::Memo: return QStringLiteral("TEXT NOT NULL DEFAULT ''");
    case TFieldType::Entero: return QStringLiteral("INTEGER NOT NULL DEFAULT 0");
    case TFieldType::Flotante: return QStringLiteral("DOUBLE NOT NULL DEFAULT 0");
    case TFieldType::Fecha: return QStringLiteral("DATE NOT NULL DEFAULT ''");
    case TFieldType::Hora: return QStringLiteral("TIME NOT NULL DEFAULT ''");
    case TFieldType::Logico: return QStringLiteral("BOOLEAN NOT NULL DEFAULT 0");
    }
    return {};
}

TFieldDef DefDeTipoSql(const QString& nombre, const QString& declarado)
{
    const QString t = declarado.toUpper();
    TFieldDef f{nombre, TFieldType::Texto, 0};
    if (t.startsWith(QLatin1String("VARCHAR"))) {
        const int a = t.indexOf(QLatin1Char('(')), b = t.indexOf(QLatin1Char(')'));
        // For "VARCHAR(30)" the parentheses are at 7 and 10, and mid(8, 2) gives 30. Without a
        // readable pair of parentheses the size is taken as 255; a type not listed here stays a
        // text of size 0.
        f.tamano = (a > 0 && b > a) ? t.mid(a + 1, b - a - 1).toInt() : 255;
    } else if (t == QLatin1String("TEXT")) {
        f.tipo = TFieldType::Memo;
    } else if (t == QLatin1String("INTEGER")) {
        f.tipo = TFieldType::Entero;
    } else if (t == QLatin1String("DOUBLE")) {
        f.tipo = TFieldType::Flotante;
    } else if (t == QLatin1String("DATE")) {
        f.tipo = TFieldType::Fecha;
    } else if (t == QLatin1String("TIME")) {
        f.tipo = TFieldType::Hora;
    } else if (t == QLatin1String("BOOLEAN")) {
        f.tipo = TFieldType::Logico;
    }
    return f;
}

// The types held as text. For these an empty value counts as null (IsNull) and a partial search
// can compare the first characters (Locate).
bool EsTextoOrden(TFieldType t)
{
    return t == TFieldType::Texto || t == TFieldType::Memo || t == TFieldType::Fecha || t == TFieldType::Hora;
}

// Equal as SQLite's NOCASE sees them: only the ASCII letters fold.
bool IgualesSinMayusculas(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return false;
    // Folding more letters than SQLite does would make FilaEnRango disagree with the range's own
    // query: 'Ñ' and 'ñ' are different to both.
    const auto pliega = [](char16_t c) { return char16_t(c >= u'A' && c <= u'Z' ? c + 32 : c); };
    for (qsizetype i = 0; i < a.size(); ++i)
        if (pliega(a[i].unicode()) != pliega(b[i].unicode()))
            return false;
    return true;
}

// Index names are shared by the whole SQLite database, not by one table, so the table's name goes
// in front. LeeEsquema cuts the same prefix off again.
QString NombreIndice(const QString& tabla, const QString& indice) { return tabla + QLatin1Char('#') + indice; }

void CreaIndice(CarpetaDatos& base, const QString& tabla, const TIndexDef& ind)
{
    QStringList cols;
    // Case rule and direction are put on each column alike. ConstruyeOrden and Comparacion count
    // on that: an index of mixed directions could not be walked with one row comparison.
    for (const QString& c : ind.campos)
        cols << CitaIdentificador(c.trimmed()) + (ind.sinMayusculas ? QStringLiteral(" COLLATE NOCASE") : QString()) +
                    (ind.descendente ? QStringLiteral(" DESC") : QString());
    // An index that already has this name is left as it is, even if its fields differ.
    base.Ejecuta(QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2 ON %3 (%4)")
                     .arg(ind.unico ? QStringLiteral("UNIQUE ") : QString(),
                          CitaIdentificador(NombreIndice(tabla, ind.nombre)), CitaIdentificador(tabla),
                          cols.join(QStringLiteral(", "))));
}

[[noreturn]] void ErrorConversion(const QString& valor, const char* tipo)
{
    throw EDatabaseError(EDatabaseError::Tipo::Conversion,
                         QStringLiteral("'%1' no es %2 valido.").arg(valor, QString::fromLatin1(tipo)));
}

QString TextoFlotante(double v)
{
    // Fifteen significant digits hide the binary remainder of a double: 0.1 + 0.2 reads 0.3
    // instead of 0.30000000000000004.
    QString s = QString::number(v, 'g', 15);
    s.replace(QLatin1Char('.'), Formato().SeparadorDecimal);
    return s;
}

// Blank counts as 0. The decimal separator is the regional one and thousands marks are not
// accepted: with a comma as separator "12,5" gives 12.5, while "1.234,5" becomes "1.234.5" and is
// rejected.
double LeeFlotante(const QString& texto)
{
    QString t = texto.trimmed();
    if (t.isEmpty())
        return 0;
    t.replace(Formato().SeparadorDecimal, QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok)
        ErrorConversion(texto, "un numero");
    return v;
}

qint64 LeeEntero(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    // Fails for decimals such as "3.0" and for numbers beyond 64 bits, as well as for plain text.
    if (!ok)
        ErrorConversion(texto, "un entero");
    return v;
}

QDate LeeFecha(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return {};
    // The regional format is tried before ISO, so it decides for a text both could read. A blank
    // text gives a null date and no error.
    QDate d = QDate::fromString(t, Formato().FormatoFechaCorta);
    if (!d.isValid())
        d = QDate::fromString(t, Qt::ISODate);
    if (!d.isValid())
        ErrorConversion(texto, "una fecha");
    return d;
}

QTime LeeHora(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return {};
    // The regional format comes first, then the common ones with and without seconds and leading
    // zero. The first that fits wins; a text that fits none ends in the exception below.
    for (const QString& f : {Formato().FormatoHoraLarga, QStringLiteral("HH:mm:ss"), QStringLiteral("H:mm:ss"),
                             QStringLiteral("HH:mm"), QStringLiteral("H:mm")}) {
        const QTime h = QTime::fromString(t, f);
        if (h.isValid())
            return h;
    }
    ErrorConversion(texto, "una hora");
}

}  // namespace

// ---------------------------------------------------------------------------
// Table definitions

void CreaTablaEnCarpeta(const QString& carpeta, const QString& tabla, const QVector<TFieldDef>& campos,
                        const QStringList& llave, const QVector<TIndexDef>& indices)
{
    CarpetaDatos& base = CarpetaDatos::De(carpeta);
    const QString nombre = SinExtension(tabla);
    // Checked before the transaction starts, so a call without fields fails before the existing
    // table is dropped.
    if (campos.isEmpty())
        throw EDatabaseError(EDatabaseError::Tipo::General,
                             QStringLiteral("La tabla %1 no tiene campos.").arg(nombre));
    QStringList cols;
    for (const TFieldDef& f : campos)
        cols << CitaIdentificador(f.nombre) + QLatin1Char(' ') + TipoSql(f);
    TransaccionDatos t(carpeta);
    // A table of the same name goes with its rows and indexes. Dropping, creating and indexing
    // share one transaction, and Confirma is reached only when every index has been made.
    base.Ejecuta(QStringLiteral("DROP TABLE IF EXISTS ") + CitaIdentificador(nombre));
    base.Ejecuta(QStringLiteral("CREATE TABLE %1 (%2)").arg(CitaIdentificador(nombre), cols.join(QStringLiteral(", "))));
    // mid(1) gives "PK", because NombreIndice puts the '#' back. The key comes before the other
    // indexes and is unique, so a repeated key is refused by the database.
    if (!llave.isEmpty())
        CreaIndice(base, nombre, TIndexDef{kSufijoLlave.mid(1), llave, false, false, true});
    for (const TIndexDef& ind : indices)
        CreaIndice(base, nombre, ind);
    t.Confirma();
    base.MarcaCambio();
}

void CompletaTablaEnCarpeta(const QString& carpeta, const QString& tabla, const QVector<TFieldDef>& campos,
                            const QVector<TIndexDef>& indices)
{
    CarpetaDatos& base = CarpetaDatos::De(carpeta);
    const QString nombre = SinExtension(tabla);
    const QVector<TFieldDef> actuales = CamposDeTabla(carpeta, nombre);
    TransaccionDatos t(carpeta);
    for (const TFieldDef& f : campos) {
        // SQLite has no "add column if missing", so the present fields are looked up first. Names
        // compare without case because SQLite's do. A field that already exists keeps its type and
        // size, and a second run adds nothing.
        const bool existe = std::any_of(actuales.begin(), actuales.end(), [&](const TFieldDef& a) {
            return a.nombre.compare(f.nombre, Qt::CaseInsensitive) == 0;
        });
        if (!existe)
            base.Ejecuta(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                             .arg(CitaIdentificador(nombre), CitaIdentificador(f.nombre), TipoSql(f)));
    }
    for (const TIndexDef& ind : indices)
        CreaIndice(base, nombre, ind);
    t.Confirma();
    base.MarcaCambio();
}

namespace {

struct Esquema {
    // Marks an entry that was never filled. A version that cannot be read becomes -2 in
    // LeeEsquema, so the two do not match by chance and the new entry is read.
    qint64 version = -1;
    QVector<TFieldDef> campos;
    QStringList llave;
    QVector<TIndexDef> indices;   // secondary, in the order they were made
};

// The shape of a table as the database holds it, read once and kept until the
// folder's schema changes (any station may add a field or an index). Kept per
// connection: a folder closed and opened again (its files emptied or replaced
// meanwhile) may count its schema versions anew.
const Esquema& LeeEsquema(const QString& carpeta, const QString& tabla)
{
    static QHash<QString, Esquema> cache;
    CarpetaDatos& base = CarpetaDatos::De(carpeta);
    QSqlQuery v = base.Ejecuta(QStringLiteral("PRAGMA schema_version"));
    const qint64 version = v.next() ? v.value(0).toLongLong() : -2;
    v.finish();
    const QString clave = base.db().connectionName() + QLatin1Char('|') + tabla.toLower();
    // The reference points into the cache, and a later call for another table may move its
    // entries. Callers copy what they need from it at once.
    Esquema& e = cache[clave];
    if (e.version == version)
        return e;
    // Emptying the entry also puts its version back to -1. The new version is stored last, so a
    // read that fails halfway leaves an entry that the next call reads again.
    e = Esquema{};
    QSqlQuery q = base.Ejecuta(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), {tabla});
    while (q.next())
        e.campos << DefDeTipoSql(q.value(0).toString(), q.value(1).toString());
    // One row comes per field of each index, and key=1 leaves out the rowid SQLite appends to it.
    // Sorting by m.rowid gives the order of creation, which matters when several indexes fit the
    // same fields: ConstruyeOrden takes the first.
    q = base.Ejecuta(QStringLiteral("SELECT m.name, m.sql, x.name, x.\"desc\", x.coll "
                                    "FROM sqlite_master m, pragma_index_xinfo(m.name) x "
                                    "WHERE m.type='index' AND m.tbl_name=? COLLATE NOCASE AND x.key=1 "
                                    "ORDER BY m.rowid, x.seqno"),
                     {tabla});
    const QString prefijo = tabla + QLatin1Char('#');
    QString actual;
    TIndexDef ind;
    // Stores the index gathered so far, the key apart from the others. It runs when the name
    // changes and once more after the loop, since no further row announces the end of the last
    // index.
    auto guarda = [&] {
        if (actual.isEmpty())
            return;
        if (QLatin1Char('#') + ind.nombre == kSufijoLlave)
            e.llave = ind.campos;
        else
            e.indices << ind;
    };
    while (q.next()) {
        const QString nombre = q.value(0).toString();
        // Indexes not named the way CreaIndice names them take no part in choosing an order.
        if (!nombre.startsWith(prefijo, Qt::CaseInsensitive))
            continue;
        if (nombre != actual) {
            guarda();
            actual = nombre;
            ind = TIndexDef{};
            ind.nombre = nombre.mid(prefijo.size());
            ind.unico = q.value(1).toString().startsWith(QLatin1String("CREATE UNIQUE"), Qt::CaseInsensitive);
        }
        ind.campos << q.value(2).toString();
        ind.descendente = q.value(3).toInt() != 0;
        ind.sinMayusculas = q.value(4).toString().compare(QLatin1String("NOCASE"), Qt::CaseInsensitive) == 0;
    }
    guarda();
    e.version = version;
    return e;
}

}  // namespace

QVector<TFieldDef> CamposDeTabla(const QString& carpeta, const QString& tabla)
{
    return LeeEsquema(carpeta, SinExtension(tabla)).campos;
}

QStringList LlaveDeTabla(const QString& carpeta, const QString& tabla)
{
    return LeeEsquema(carpeta, SinExtension(tabla)).llave;
}

QVector<TIndexDef> IndicesDeTabla(const QString& carpeta, const QString& tabla)
{
    return LeeEsquema(carpeta, SinExtension(tabla)).indices;
}

// ---------------------------------------------------------------------------
// TField

const QString& TField::FieldName() const { return tabla_->campos_[indice_].nombre; }
TFieldType TField::DataType() const { return tabla_->campos_[indice_].tipo; }
int TField::Size() const { return tabla_->campos_[indice_].tamano; }
// Field access goes through ValorActual: the edit buffer while a record is being edited, otherwise
// the current row. A TField therefore follows the cursor and need not be fetched again for each
// row.
QVariant TField::Value() const { return tabla_->ValorActual(indice_); }

// Numbers and logical values are never null here: a blank one is stored as 0 and cannot be told
// from a real 0.
bool TField::IsNull() const
{
    const QVariant& v = tabla_->ValorActual(indice_);
    return EsTextoOrden(DataType()) && v.toString().isEmpty();
}

QString TField::AsString() const
{
    const QVariant& v = tabla_->ValorActual(indice_);
    switch (DataType()) {
    case TFieldType::Texto:
    case TFieldType::Memo: return v.toString();
    case TFieldType::Entero: return QString::number(v.toLongLong());
    case TFieldType::Flotante: return TextoFlotante(v.toDouble());
    case TFieldType::Fecha: {
        const QDate d = AsDate();
        return d.isValid() ? d.toString(Formato().FormatoFechaCorta) : QString();
    }
    case TFieldType::Hora: {
        const QTime h = AsTime();
        return h.isValid() ? h.toString(Formato().FormatoHoraLarga) : QString();
    }
    case TFieldType::Logico: return v.toLongLong() ? QStringLiteral("True") : QStringLiteral("False");
    }
    return {};
}

int TField::AsInteger() const { return int(AsLargeInt()); }

qint64 TField::AsLargeInt() const
{
    const QVariant& v = tabla_->ValorActual(indice_);
    switch (DataType()) {
    case TFieldType::Entero:
    case TFieldType::Logico: return v.toLongLong();
    // Decimals are rounded, not cut: 2.7 gives 3. Text fields go through LeeEntero instead, where
    // "2.7" is an error.
    case TFieldType::Flotante: return qRound64(v.toDouble());
    default: return LeeEntero(v.toString());
    }
}

double TField::AsFloat() const
{
    const QVariant& v = tabla_->ValorActual(indice_);
    switch (DataType()) {
    case TFieldType::Entero:
    case TFieldType::Logico: return double(v.toLongLong());
    case TFieldType::Flotante: return v.toDouble();
    default: return LeeFlotante(v.toString());
    }
}

QDate TField::AsDate() const
{
    const QString s = tabla_->ValorActual(indice_).toString();
    // A date field holds ISO text and is read as such, giving an invalid date if it does not
    // parse. In other fields the text is taken as typed by a user, and an unreadable one throws.
    if (DataType() == TFieldType::Fecha)
        return QDate::fromString(s, Qt::ISODate);
    return LeeFecha(s);
}

QTime TField::AsTime() const
{
    const QString s = tabla_->ValorActual(indice_).toString();
    if (DataType() == TFieldType::Hora)
        return QTime::fromString(s, QStringLiteral("HH:mm:ss"));
    return LeeHora(s);
}

QDateTime TField::AsDateTime() const
{
    // A time alone is put on one fixed day, so two time fields can still be compared or
    // subtracted. Other fields get midnight of their date.
    if (DataType() == TFieldType::Hora)
        return QDateTime(QDate(1899, 12, 30), AsTime());
    return QDateTime(AsDate(), QTime(0, 0));
}

bool TField::AsBoolean() const
{
    const QVariant& v = tabla_->ValorActual(indice_);
    if (DataType() == TFieldType::Logico || DataType() == TFieldType::Entero)
        return v.toLongLong() != 0;
    const QString s = v.toString().trimmed().toUpper();
    return s == QLatin1String("TRUE") || s == QLatin1String("T") || s == QLatin1String("1") ||
           s == QLatin1String("S") || s == QLatin1String("Y");
}

// The setters share AsignaValor, which requires Edit or Insert mode and converts to the column's
// type. A text given to a number field is thus parsed at assignment, not at Post.
void TField::SetAsString(const QString& v) { tabla_->AsignaValor(indice_, v); }
void TField::SetAsInteger(qint64 v) { tabla_->AsignaValor(indice_, v); }
void TField::SetAsFloat(double v) { tabla_->AsignaValor(indice_, v); }
void TField::SetAsDate(const QDate& v) { tabla_->AsignaValor(indice_, v); }
void TField::SetAsTime(const QTime& v) { tabla_->AsignaValor(indice_, v); }
void TField::SetAsBoolean(bool v) { tabla_->AsignaValor(indice_, v); }
void TField::SetValue(const QVariant& v) { tabla_->AsignaValor(indice_, v); }
// Writes the blank of the type ('' or 0), since the columns do not take NULL. The field counts as
// modified and Post will write it.
void TField::Clear() { tabla_->AsignaValor(indice_, tabla_->ValorPorDefecto(indice_)); }

// ---------------------------------------------------------------------------
// TTable

TTable::TTable(QObject* parent, const QString& nombreComponente) : QObject(parent)
{
    setObjectName(nombreComponente);
}

TTable::~TTable() { Close(); }

QString TTable::Nombre() const { return nombreTabla_.isEmpty() ? TableName : nombreTabla_; }

void TTable::Open()
{
    if (Active())
        return;
    QString nombre = SinExtension(TableName);
    // Without a TableName the component's name serves, less its first letter: "TClientes" opens
    // Clientes.
    if (nombre.isEmpty())
        nombre = objectName().mid(1);
    if (nombre.isEmpty())
        throw EDatabaseError(EDatabaseError::Tipo::TablaInexistente, QStringLiteral("La tabla no tiene nombre."));
    CarpetaDatos& base = CarpetaDatos::De(DatabaseName);
    if (!base.ExisteTabla(nombre))
        throw EDatabaseError(EDatabaseError::Tipo::TablaInexistente,
                             QStringLiteral("No existe la tabla %1 en la carpeta %2.").arg(nombre, base.carpeta()));

    // Programs that open a table hold a lock on a file of it: shared, or alone
    // for exclusive use (the index rebuild, work tables).
    const QString dirBloqueos = base.carpeta() + QStringLiteral("/.bloqueos");
    QDir().mkpath(dirBloqueos);
    // The lower-case name makes all spellings of a table share one lock file.
    const QByteArray ruta = QFile::encodeName(dirBloqueos + QLatin1Char('/') + nombre.toLower() + QStringLiteral(".lck"));
    // Closed on exec: a child process that inherited the descriptor would keep the lock alive
    // after Close.
    const int fd = ::open(ruta.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        throw EDatabaseError(EDatabaseError::Tipo::General,
                             QStringLiteral("No se pudo abrir la tabla %1 en %2.").arg(nombre, base.carpeta()));
    // LOCK_NB makes a busy table fail at once instead of waiting. Such a lock belongs to the
    // opened descriptor, not to the process, so an exclusive open also collides with another
    // TTable of the same program.
    if (::flock(fd, (Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
        ::close(fd);
        throw EDatabaseError(EDatabaseError::Tipo::TablaBloqueada,
                             QStringLiteral("La tabla %1 esta siendo usada en forma exclusiva por otro usuario.")
                                 .arg(nombre));
    }
    // Stored before any later step can throw: Close, called from the catch blocks below, finds the
    // lock through it.
    lockFd_ = fd;

    base_ = &base;
    base.Registra(this);
    carpeta_ = base.carpeta();
    nombreTabla_ = nombre;
    try {
        const Esquema& esquema = LeeEsquema(carpeta_, nombre);
        campos_ = esquema.campos;
        porNombre_.clear();
        porNombreExacto_.clear();
        for (int i = 0; i < campos_.size(); ++i) {
            porNombre_.insert(campos_[i].nombre.toLower(), i);
            porNombreExacto_.insert(campos_[i].nombre, i);
        }
        llave_ = esquema.llave;
        indices_ = esquema.indices;
    } catch (...) {
        Close();   // the lock goes with it
        throw;
    }
    // A pointer to the counter, not its value. Post and Delete raise the counter through it, and
    // VentanaVigente compares it with the value noted when the window was read.
    contadorTabla_ = base.ContadorTabla(nombre);
    rango_.clear();
    state_ = TDataSetState::Browse;
    try {
        ConstruyeOrden();
        // The table stands on its first row without having read it. Opening a table just to
        // search, insert or set a range thus costs no row read.
        pendiente_ = true;
    } catch (...) {
        Close();
        throw;
    }
}

// Also cleans up a half-opened table, so each resource is checked before it is released. An edit
// in progress is dropped, not posted. Both end flags are set, so a loop that tests Eof stops.
void TTable::Close()
{
    state_ = TDataSetState::Inactive;
    ventana_.clear();
    pos_ = -1;
    pendiente_ = false;
    eof_ = bof_ = true;
    rango_.clear();
    if (lockFd_ >= 0) {
        ::close(lockFd_);
        lockFd_ = -1;
    }
    if (base_)
        base_->Olvida(this);
    base_ = nullptr;
    contadorTabla_ = nullptr;
}

void TTable::RequiereActiva() const
{
    if (!Active())
        throw EDatabaseError(EDatabaseError::Tipo::Estado,
                             QStringLiteral("La tabla %1 no esta abierta.").arg(SinExtension(Nombre())));
}

void TTable::RequiereEdicion() const
{
    if (state_ != TDataSetState::Edit && state_ != TDataSetState::Insert)
        throw EDatabaseError(EDatabaseError::Tipo::Estado,
                             QStringLiteral("La tabla %1 no esta en modo de edicion.").arg(Nombre()));
}

// Moving away from a record being edited keeps what was typed, as the original
// component did; but a record begun inside an operation that was rolled back
// since is dropped, so no part of the undone operation is written after all.
void TTable::ModoNavegacion()
{
    RequiereActiva();
    if (state_ == TDataSetState::Edit || state_ == TDataSetState::Insert) {
        // A record in which no field was assigned is cancelled, so an Insert followed by a move
        // leaves no blank row. If Post throws, the record stays in edit mode and the move that
        // called this does not take place.
        const bool modificado = std::any_of(modificado_.begin(), modificado_.end(), [](bool b) { return b; });
        // Only an edit begun inside a transaction can belong to an undone operation.
        if (modificado && (!editaEnTransaccion_ || base_->deshechas() == deshechasAlEditar_))
            Post();
        else
            Cancel();
    }
}

int TTable::Columna(const QString& nombre) const
{
    // Most callers spell the name as the table does: no need to fold it.
    if (auto exacto = porNombreExacto_.constFind(nombre); exacto != porNombreExacto_.constEnd())
        return *exacto;
    auto it = porNombre_.constFind(nombre.trimmed().toLower());
    if (it == porNombre_.constEnd())
        throw EDatabaseError(EDatabaseError::Tipo::CampoInexistente,
                             QStringLiteral("%1: Campo '%2' no encontrado.").arg(Nombre(), nombre.trimmed()));
    return *it;
}

int TTable::FieldCount() const { return campos_.size(); }
TField TTable::Fields(int i) { return TField(this, i); }
TField TTable::FieldByName(const QString& nombre)
{
    RequiereActiva();
    return TField(this, Columna(nombre));
}
bool TTable::HasField(const QString& nombre) const { return porNombre_.contains(nombre.trimmed().toLower()); }
QStringList TTable::FieldNames() const
{
    QStringList r;
    for (const auto& f : campos_)
        r << f.nombre;
    return r;
}
const QVector<TFieldDef>& TTable::FieldDefs() const { return campos_; }

void TTable::SetIndexFieldNames(const QString& campos)
{
    // Setting the same order again on an open table changes nothing and keeps its range. On a
    // closed table the text is just stored; its names are checked at Open.
    if (campos == indexFieldNames_ && Active())
        return;
    if (Active())
        ModoNavegacion();
    const QString anterior = indexFieldNames_;
    indexFieldNames_ = campos;
    if (!Active())
        return;
    // The current row stays current in the new order.
    std::optional<Fila> actual;
    if (!pendiente_ && pos_ >= 0)
        actual = ventana_[pos_];
    const QVariantList rangoAnterior = rango_;
    // Range values belong to the leading fields of the old order by position. Kept, they would be
    // compared with whatever fields now lead.
    rango_.clear();
    try {
        ConstruyeOrden();
    } catch (...) {
        // A field the table lacks: the table keeps its order and range.
        indexFieldNames_ = anterior;
        rango_ = rangoAnterior;
        // The failed attempt has already cleared orden_, so putting the names back is not enough:
        // order and SQL texts are built again.
        ConstruyeOrden();
        throw;
    }
    if (pendiente_) {
        return;   // still on the first row, now of the new order
    } else if (actual) {
        // The rows around the current one were read in the old order. Keeping this row alone makes
        // the next move seek its neighbours in the new order.
        ventana_.assign(1, *actual);
        pos_ = 0;
        SincronizaVentana();
        tamVentana_ = kVentanaInicial;
    } else {
        First();
    }
}

void TTable::ConstruyeOrden()
{
    orden_.clear();
    QStringList campos;
    for (const QString& c : indexFieldNames_.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!c.trimmed().isEmpty())
            campos << c.trimmed();
    // Without index fields the key gives the order. A table that has no key either runs in rowid
    // order, as rowid is then the sole term.
    if (campos.isEmpty())
        campos = llave_;

    // Direction and case rule come from the index the fields name.
    const TIndexDef* indice = nullptr;
    // The fields may be the beginning of a longer index: "ZONA;NOMBRE" fits an index on ZONA,
    // NOMBRE, FECHA. Their order counts, so "NOMBRE;ZONA" does not fit it.
    auto coincide = [&](const TIndexDef& ind) {
        if (ind.campos.size() < campos.size())
            return false;
        for (int i = 0; i < campos.size(); ++i)
            if (ind.campos[i].compare(campos[i], Qt::CaseInsensitive) != 0)
                return false;
        return true;
    };
    // The key is tried first and is ascending and case-sensitive. When it fits, a descending or
    // case-blind index starting with the same fields has no say.
    if (!llave_.isEmpty() && coincide(TIndexDef{{}, llave_, false, false, true}))
        indice = nullptr;
    else
        for (const TIndexDef& ind : indices_)
            if (coincide(ind)) {
                indice = &ind;
                break;
            }
    for (const QString& c : campos)
        orden_.push_back({Columna(c), indice && indice->descendente, indice && indice->sinMayusculas});
    const bool desc = !orden_.empty() && std::all_of(orden_.begin(), orden_.end(), [](const Orden& o) { return o.desc; });
    // rowid closes the order, so no two rows share a position. After ('PEREZ', 7) comes ('PEREZ',
    // 12); by name alone the second PEREZ would be skipped. It runs in the direction of the other
    // fields, as Comparacion requires.
    orden_.push_back({-1, desc, false});

    QStringList cols;
    for (const auto& f : campos_)
        cols << CitaIdentificador(f.nombre);
    // Columns come in the order of campos_ with rowid after them, and Consulta reads them by
    // position.
    sqlSelect_ = QStringLiteral("SELECT %1, rowid FROM %2 ").arg(cols.join(QLatin1Char(',')), CitaIdentificador(nombreTabla_));
    const int n = int(orden_.size());
    // Donde writes one "=?" per range value into these texts, so they hold just for the current
    // range and order. The search texts kept in sqlBusca_ are emptied below for the same reason.
    sqlPrimero_ = sqlSelect_ + Donde({}) + OrderBy(false) + QStringLiteral(" LIMIT ?");
    sqlUltimo_ = sqlSelect_ + Donde({}) + OrderBy(true) + QStringLiteral(" LIMIT ?");
    sqlSiguiente_ = sqlSelect_ + Donde(Comparacion(n, true, false)) + OrderBy(false) + QStringLiteral(" LIMIT ?");
    sqlAnterior_ = sqlSelect_ + Donde(Comparacion(n, false, false)) + OrderBy(true) + QStringLiteral(" LIMIT ?");
    sqlFila_ = sqlSelect_ + QStringLiteral("WHERE rowid=?");
    sqlBusca_.clear();
    QStringList marcas;
    for (int i = 0; i < campos_.size(); ++i)
        marcas << QStringLiteral("?");
    sqlInserta_ = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(CitaIdentificador(nombreTabla_), cols.join(QLatin1Char(',')), marcas.join(QLatin1Char(',')));
}

QString TTable::ExprOrden(const Orden& o) const
{
    if (o.columna < 0)
        return QStringLiteral("rowid");
    QString e = CitaIdentificador(campos_[o.columna].nombre);
    if (o.nocase)
        e += QStringLiteral(" COLLATE NOCASE");
    return e;
}

QString TTable::OrderBy(bool inverso) const
{
    QStringList partes;
    // Reverses each term when asked: an ascending field gets DESC and a descending one loses it.
    // Reading backwards with a LIMIT then yields the nearest preceding rows first.
    for (const Orden& o : orden_)
        partes << ExprOrden(o) + ((o.desc != inverso) ? QStringLiteral(" DESC") : QString());
    return QStringLiteral(" ORDER BY ") + partes.join(QStringLiteral(", "));
}

// Rows after (or before) a position given by the first k order values, in the
// order's own sense; k covers a prefix of the order. Every field of an order
// runs one way (that of its index, rowid with them), so one row-value
// comparison says it, and SQLite walks the index for it.
QString TTable::Comparacion(int k, bool despues, bool incluye) const
{
    // "After" means greater in an ascending order and smaller in a descending one; "before" is the
    // opposite. For two ascending terms the result is (NOMBRE,rowid) > (?,?), and incluye turns
    // the sign into >=.
    const bool mayor = despues != orden_[0].desc;
    const QString op = QString(mayor ? QLatin1String(">") : QLatin1String("<")) + (incluye ? QStringLiteral("=") : QString());
    QStringList exprs, marcas;
    for (int i = 0; i < k; ++i) {
        exprs << ExprOrden(orden_[i]);
        marcas << QStringLiteral("?");
    }
    if (k == 1)
        return exprs[0] + op + QStringLiteral("?");
    return QStringLiteral("(%1) %2 (%3)").arg(exprs.join(QLatin1Char(',')), op, marcas.join(QLatin1Char(',')));
}

// The range conditions come first, so their values must be bound first: callers start their list
// with AgregaValoresRango and then add those of the condition.
QString TTable::Donde(const QString& condicion) const
{
    QStringList partes;
    for (int i = 0; i < rango_.size(); ++i)
        partes << ExprOrden(orden_[i]) + QStringLiteral("=?");
    if (!condicion.isEmpty())
        partes << condicion;
    return partes.isEmpty() ? QString() : QStringLiteral("WHERE ") + partes.join(QStringLiteral(" AND "));
}

void TTable::AgregaValoresRango(QVariantList& valores) const
{
    for (const QVariant& v : rango_)
        valores << v;
}

QVariant TTable::ValorOrden(const Fila& f, const Orden& o) const
{
    return o.columna < 0 ? QVariant(f.rowid) : f.valores[o.columna];
}

std::vector<TTable::Fila> TTable::Consulta(const QString& sql, const QVariantList& valores)
{
    QSqlQuery& q = base_->Preparada(sql);
    for (int i = 0; i < valores.size(); ++i)
        q.bindValue(i, valores[i]);
    base_->EjecutaPreparada(q, sql);
    std::vector<Fila> filas;
    const int n = campos_.size();
    try {
        while (q.next()) {
            Fila f;
            f.valores.resize(n);
            // Values are converted as read ones, so a stored date text is kept as it is instead of
            // being rewritten.
            for (int i = 0; i < n; ++i)
                f.valores[i] = Normaliza(i, q.value(i), true);
            f.rowid = q.value(n).toLongLong();
            filas.push_back(std::move(f));
        }
    } catch (...) {
        q.finish();   // a stored value that does not convert must not leave the read open
        throw;
    }
    q.finish();   // no statement may keep a read open: other stations write
    return filas;
}

std::vector<TTable::Fila> TTable::Lee(const QString& sql, QVariantList valores, int limite)
{
    // The limit goes last because these queries end in "LIMIT ?". The list is taken by value, so
    // the caller's own does not grow and can serve for a second read.
    valores << limite;
    return Consulta(sql, valores);
}

bool TTable::VentanaVigente() const
{
    // Both marks must be those noted by SincronizaVentana. If either has moved on, the rows read
    // ahead may no longer be right and Avanza reads again from the current row.
    return genTablaVentana_ == *contadorTabla_ && genBaseVentana_ == base_->generacion();
}

void TTable::SincronizaVentana()
{
    genTablaVentana_ = *contadorTabla_;
    genBaseVentana_ = base_->generacion();
}

// Looks the row up by rowid alone, without regard to the range; Refresh checks that separately.
// False means the row no longer exists, and fila is then untouched.
bool TTable::LeeFila(qint64 rowid, Fila& fila)
{
    auto filas = Consulta(sqlFila_, {rowid});
    if (filas.empty())
        return false;
    fila = std::move(filas.front());
    return true;
}

// Makes the given rows (in order, or reversed when read backwards) the window,
// current on the first of them; no rows leaves the table empty.
void TTable::Posiciona(std::vector<Fila> filas, bool haciaAtras)
{
    if (haciaAtras)
        std::reverse(filas.begin(), filas.end());
    ventana_.assign(std::make_move_iterator(filas.begin()), std::make_move_iterator(filas.end()));
    pendiente_ = false;
    // Read backwards, the rows arrive nearest first and are turned round, so the wanted one is at
    // the end: Last with 8 rows read stands on position 7, with seven rows ready for Prior.
    pos_ = ventana_.empty() ? -1 : (haciaAtras ? int(ventana_.size()) - 1 : 0);
    eof_ = bof_ = ventana_.empty();
    SincronizaVentana();
}

bool TTable::FilaEnRango(const Fila& f) const
{
    for (int i = 0; i < rango_.size(); ++i) {
        const Orden& o = orden_[i];
        const QVariant v = ValorOrden(f, o);
        // Must agree with the range's WHERE: fields ordered without case compare without case, the
        // rest exactly. Range values were normalised by SetRange, so both sides have the same
        // form.
        if (o.nocase ? !IgualesSinMayusculas(v.toString(), rango_[i].toString()) : v != rango_[i])
            return false;
    }
    return true;
}

void TTable::LeePrimero()
{
    // Reads as First does but without ModoNavegacion, so it neither posts nor cancels a record.
    pendiente_ = false;
    tamVentana_ = kVentanaInicial;
    QVariantList v;
    AgregaValoresRango(v);
    Posiciona(Lee(sqlPrimero_, v, tamVentana_), false);
}

void TTable::First()
{
    ModoNavegacion();
    tamVentana_ = kVentanaInicial;
    QVariantList v;
    AgregaValoresRango(v);
    Posiciona(Lee(sqlPrimero_, v, tamVentana_), false);
}

void TTable::Last()
{
    ModoNavegacion();
    tamVentana_ = kVentanaInicial;
    QVariantList v;
    AgregaValoresRango(v);
    Posiciona(Lee(sqlUltimo_, v, tamVentana_), true);
}

// Moves one row; at the end the current row stays and Eof (Bof) is set.
bool TTable::Avanza(bool haciaAtras)
{
    Resuelve();
    if (pos_ < 0) {
        eof_ = bof_ = true;
        return false;
    }
    if (VentanaVigente()) {
        const int destino = pos_ + (haciaAtras ? -1 : 1);
        // Inside a valid window a move costs no query.
        if (destino >= 0 && destino < int(ventana_.size())) {
            pos_ = destino;
            eof_ = bof_ = false;
            return true;
        }
        tamVentana_ = std::min(kVentanaMaxima, tamVentana_ * 2);
    } else {
        // After a change the read-ahead rows are dropped and the size starts again at the minimum,
        // since a large read may soon be stale as well.
        tamVentana_ = kVentanaInicial;
    }
    QVariantList v;
    AgregaValoresRango(v);
    // The seek starts from the row's values, not from a row count. It works even if that row has
    // been deleted meanwhile, and rows inserted or removed before it do not shift the place.
    const Fila& actual = ventana_[pos_];
    for (const Orden& o : orden_)
        v << ValorOrden(actual, o);
    auto filas = Lee(haciaAtras ? sqlAnterior_ : sqlSiguiente_, v, tamVentana_);
    if (filas.empty()) {
        (haciaAtras ? bof_ : eof_) = true;
        return false;
    }
    Posiciona(std::move(filas), haciaAtras);
    return true;
}

void TTable::Next()
{
    ModoNavegacion();
    // Cleared before moving because Avanza at the end touches just its own flag. The last row
    // stays current when Eof is set, so Eof means a move past it was tried, not that it was
    // reached.
    bof_ = false;
    Avanza(false);
}

void TTable::Prior()
{
    ModoNavegacion();
    eof_ = false;
    Avanza(true);
}

// Asks the database within the range and leaves the cursor and any edit alone. A record not yet
// posted does not count. It stops at the first row, so it is cheaper than comparing RecordCount
// with 0.
bool TTable::IsEmpty()
{
    RequiereActiva();
    QVariantList v;
    AgregaValoresRango(v);
    const QString sql = QStringLiteral("SELECT 1 FROM %1 %2 LIMIT 1").arg(CitaIdentificador(nombreTabla_), Donde({}));
    QSqlQuery& q = base_->Preparada(sql);
    for (int i = 0; i < v.size(); ++i)
        q.bindValue(i, v[i]);
    base_->EjecutaPreparada(q, sql);
    const bool vacia = !q.next();
    q.finish();
    return vacia;
}

qint64 TTable::RecordCount()
{
    RequiereActiva();
    QVariantList v;
    AgregaValoresRango(v);
    QSqlQuery q = base_->Ejecuta(QStringLiteral("SELECT COUNT(*) FROM %1 %2").arg(CitaIdentificador(nombreTabla_), Donde({})), v);
    return q.next() ? q.value(0).toLongLong() : 0;
}

// Describes the current position: the order's values with rowid last. The list is empty without a
// current row. It fits CuentaAntes only while the order stays the same.
QVariantList TTable::ValoresOrden()
{
    RequiereActiva();
    Resuelve();
    QVariantList v;
    if (pos_ < 0)
        return v;
    for (const Orden& o : orden_)
        v << ValorOrden(ventana_[pos_], o);
    return v;
}

qint64 TTable::CuentaAntes(const QVariantList& valoresOrden)
{
    RequiereActiva();
    // A list made under an order with another number of terms cannot be compared and counts as 0.
    if (valoresOrden.size() != int(orden_.size()))
        return 0;
    QVariantList v;
    AgregaValoresRango(v);
    v << valoresOrden;
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 %2")
                            .arg(CitaIdentificador(nombreTabla_), Donde(Comparacion(int(orden_.size()), false, false)));
    QSqlQuery& q = base_->Preparada(sql);
    for (int i = 0; i < v.size(); ++i)
        q.bindValue(i, v[i]);
    base_->EjecutaPreparada(q, sql);
    const qint64 n = q.next() ? q.value(0).toLongLong() : 0;
    q.finish();
    return n;
}

// Counts from 0, as IrAFila does: the third row of the range gives 2. An empty table also gives 0,
// so the result alone does not prove there is a row.
qint64 TTable::NumeroFila()
{
    const QVariantList v = ValoresOrden();
    return v.isEmpty() ? 0 : CuentaAntes(v);
}

bool TTable::IrAFila(qint64 numero)
{
    ModoNavegacion();
    if (numero < 0)
        return false;
    QVariantList v;
    AgregaValoresRango(v);
    v << tamVentana_ << numero;
    tamVentana_ = kVentanaInicial;
    // The database has to step over the skipped rows, so the cost grows with the number. A number
    // past the end returns false and leaves the cursor where it was.
    auto filas = Consulta(sqlSelect_ + Donde({}) + OrderBy(false) + QStringLiteral(" LIMIT ? OFFSET ?"), v);
    if (filas.empty())
        return false;
    Posiciona(std::move(filas), false);
    return true;
}

bool TTable::FindKey(const QVariantList& valores)
{
    ModoNavegacion();
    // The closing rowid cannot be searched for, hence the -1; surplus values are ignored. Fewer
    // values than fields find the first row with that beginning. The values start at the first
    // field of the order, even when a range already fixes it.
    const int k = std::min<int>(valores.size(), int(orden_.size()) - 1);
    if (k <= 0)
        return false;
    QVariantList v;
    AgregaValoresRango(v);
    for (int i = 0; i < k; ++i)
        v << Normaliza(orden_[i].columna, valores[i]);
    // One text is kept per number of values, built on first use, so repeated searches do not
    // assemble it again.
    if (sqlBusca_.size() <= k)
        sqlBusca_.resize(k + 1);
    if (sqlBusca_[k].isEmpty()) {
        QStringList partes;
        for (int i = 0; i < k; ++i)
            partes << ExprOrden(orden_[i]) + QStringLiteral("=?");
        sqlBusca_[k] = sqlSelect_ + Donde(partes.join(QStringLiteral(" AND "))) + OrderBy(false) + QStringLiteral(" LIMIT ?");
    }
    const QString& sql = sqlBusca_[k];
    tamVentana_ = kVentanaInicial;
    auto filas = Lee(sql, v, tamVentana_);
    if (filas.empty())
        return false;   // the cursor stays where it was
    Posiciona(std::move(filas), false);
    return true;
}

void TTable::FindNearest(const QVariantList& valores)
{
    ModoNavegacion();
    const int k = std::min<int>(valores.size(), int(orden_.size()) - 1);
    if (k <= 0) {
        First();
        return;
    }
    QVariantList v;
    AgregaValoresRango(v);
    for (int i = 0; i < k; ++i)
        v << Normaliza(orden_[i].columna, valores[i]);
    // Takes the first row equal to or after the values. With keys 10, 20 and 30, a search for 15
    // stops at 20, one for 20 at 20, and one for 40 finds nothing and ends on the last row.
    const QString sql = sqlSelect_ + Donde(Comparacion(k, true, true)) + OrderBy(false) + QStringLiteral(" LIMIT ?");
    tamVentana_ = kVentanaInicial;
    auto filas = Lee(sql, v, tamVentana_);
    if (filas.empty())
        Last();   // past every key: the last row, as the original did
    else
        Posiciona(std::move(filas), false);
}

// Searches by any fields, in the order or not, and takes the first match from the start of the
// range, not from the current row. Fields no index covers make SQLite examine the rows one by one.
bool TTable::Locate(const QString& campos, const QVariantList& valores, int opciones)
{
    ModoNavegacion();
    const QStringList nombres = campos.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    QStringList partes;
    QVariantList v;
    AgregaValoresRango(v);
    const bool sinMayusculas = opciones & loCaseInsensitive;
    for (int i = 0; i < nombres.size() && i < valores.size(); ++i) {
        const int col = Columna(nombres[i]);
        QString e = CitaIdentificador(campos_[col].nombre);
        const QVariant valor = Normaliza(col, valores[i]);
        // Compares as many leading characters as the value has: for "PER", substr('PEREZ',1,3)
        // gives 'PER' and matches. An empty value fits every row. Number fields are compared whole
        // even with this option.
        if ((opciones & loPartialKey) && EsTextoOrden(campos_[col].tipo))
            e = QStringLiteral("substr(%1,1,%2)").arg(e).arg(valor.toString().size());
        partes << e + QStringLiteral("=?") + (sinMayusculas ? QStringLiteral(" COLLATE NOCASE") : QString());
        v << valor;
    }
    const QString sql = sqlSelect_ + Donde(partes.join(QStringLiteral(" AND "))) + OrderBy(false) + QStringLiteral(" LIMIT ?");
    tamVentana_ = kVentanaInicial;
    auto filas = Lee(sql, v, tamVentana_);
    if (filas.empty())
        return false;
    Posiciona(std::move(filas), false);
    return true;
}

void TTable::SetRange(const QVariantList& valores)
{
    ModoNavegacion();
    rango_.clear();
    const int k = std::min<int>(valores.size(), int(orden_.size()) - 1);
    // Normalised so that equality holds against the stored form, for example a QDate against its
    // ISO text. An empty list removes the range.
    for (int i = 0; i < k; ++i)
        rango_ << Normaliza(orden_[i].columna, valores[i]);
    // The SQL texts have the number of range values built in, so they must be made again before
    // the next read.
    ConstruyeOrden();
    pendiente_ = true;
}

// Reads just the named fields of the current row and keeps the window and the place in it: cheaper
// than Refresh for a value others change often. If the row is gone, Refresh finds a new place.
void TTable::RefrescaCampos(const QStringList& campos)
{
    ModoNavegacion();
    if (pendiente_)
        return;   // the row is read fresh when looked at
    if (pos_ < 0) {
        First();
        return;
    }
    QVector<int> columnas;
    QStringList cols;
    for (const QString& c : campos) {
        columnas << Columna(c);
        cols << CitaIdentificador(campos_[columnas.last()].nombre);
    }
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE rowid=?")
                            .arg(cols.join(QLatin1Char(',')), CitaIdentificador(nombreTabla_));
    QSqlQuery& q = base_->Preparada(sql);
    q.bindValue(0, ventana_[pos_].rowid);
    base_->EjecutaPreparada(q, sql);
    if (!q.next()) {
        q.finish();
        Refresh();
        return;
    }
    // Copied out first because Normaliza can throw, and the statement must be finished by then.
    QVector<QVariant> valores;
    for (int i = 0; i < columnas.size(); ++i)
        valores << q.value(i);
    q.finish();
    for (int i = 0; i < columnas.size(); ++i)
        ventana_[pos_].valores[columnas[i]] = Normaliza(columnas[i], valores[i], true);
}

void TTable::Refresh()
{
    ModoNavegacion();
    if (pendiente_)
        return;
    if (pos_ < 0) {
        First();
        return;
    }
    Fila actual = ventana_[pos_];
    Fila fresca;
    tamVentana_ = kVentanaInicial;
    // A row that still exists but whose key now lies outside the range is treated like a deleted
    // one. When it is still good it becomes the whole window, so its neighbours are read afresh
    // too.
    if (LeeFila(actual.rowid, fresca) && FilaEnRango(fresca)) {
        ventana_.assign(1, std::move(fresca));
        pos_ = 0;
        eof_ = bof_ = false;
        SincronizaVentana();
        return;
    }
    // The row is gone: the one that now follows its place, else the last.
    QVariantList v;
    AgregaValoresRango(v);
    for (const Orden& o : orden_)
        v << ValorOrden(actual, o);
    auto filas = Lee(sqlSiguiente_, v, tamVentana_);
    if (filas.empty())
        Last();
    else
        Posiciona(std::move(filas), false);
}

// ---- editing ---------------------------------------------------------------

QVariant TTable::ValorPorDefecto(int col) const
{
    // The same blanks as the column defaults in TipoSql, so a record posted untouched in a field
    // equals one the database filled in.
    switch (campos_[col].tipo) {
    case TFieldType::Entero:
    case TFieldType::Logico: return QVariant(qint64(0));
    case TFieldType::Flotante: return QVariant(0.0);
    default: return QVariant(NoNulo(QString()));
    }
}

// Brings a value to the one form its column is stored and compared in: qint64, double or text.
// Assignments, search values, ranges and rows read all pass here, which is what lets them be
// compared directly. A text that does not convert throws.
QVariant TTable::Normaliza(int col, const QVariant& v, bool leido) const
{
    if (col < 0)
        return v.toLongLong();
    const TFieldType tipo = campos_[col].tipo;
    if (v.isNull() || !v.isValid())
        return ValorPorDefecto(col);
    const int id = v.typeId();
    switch (tipo) {
    case TFieldType::Texto:
    case TFieldType::Memo:
        if (id == QMetaType::Double)
            return TextoFlotante(v.toDouble());
        return NoNulo(v.toString());
    case TFieldType::Entero:
        if (id == QMetaType::QString)
            return LeeEntero(v.toString());
        if (id == QMetaType::Double)
            return qint64(qRound64(v.toDouble()));
        return v.toLongLong();
    case TFieldType::Logico:
        if (id == QMetaType::QString) {
            const QString s = v.toString().trimmed().toUpper();
            return qint64(s == QLatin1String("TRUE") || s == QLatin1String("1") || s == QLatin1String("T"));
        }
        return qint64(v.toLongLong() != 0);
    case TFieldType::Flotante:
        if (id == QMetaType::QString)
            return LeeFlotante(v.toString());
        return v.toDouble();
    case TFieldType::Fecha:
        if (id == QMetaType::QDate)
            return NoNulo(v.toDate().isValid() ? v.toDate().toString(Qt::ISODate) : QString());
        if (id == QMetaType::QDateTime)
            return v.toDateTime().date().toString(Qt::ISODate);
        {
            // Written as yyyy-MM-dd only, so dates compare and order as texts;
            // ISO variants ("2024/08/05", a trailing time) are rewritten. A
            // value read keeps its stored text: the next rows are sought from it.
            const QString s = v.toString();
            if (s.isEmpty())
                return NoNulo(s);
            // Rewriting a read value would break the next seek. If "2024/08/05" became
            // "2024-08-05", the stored text would sort after it, since '/' follows '-', and Next
            // would find the same row again.
            if (const QDate iso = QDate::fromString(s, Qt::ISODate); iso.isValid())
                return leido ? s : iso.toString(Qt::ISODate);
            const QDate d = LeeFecha(s);
            return NoNulo(d.isValid() ? d.toString(Qt::ISODate) : QString());
        }
    case TFieldType::Hora:
        if (id == QMetaType::QTime)
            return NoNulo(v.toTime().isValid() ? v.toTime().toString(QStringLiteral("HH:mm:ss")) : QString());
        if (id == QMetaType::QDateTime)
            return v.toDateTime().time().toString(QStringLiteral("HH:mm:ss"));
        {
            // Padding to HH:mm:ss lets times sort as texts: "8:05" would come after "10:00", but
            // "08:05:00" comes before it.
            const QTime h = LeeHora(v.toString());
            return NoNulo(h.isValid() ? h.toString(QStringLiteral("HH:mm:ss")) : QString());
        }
    }
    return v;
}

// Returns a reference into the buffer or the window, valid until the cursor moves or the record
// changes. The blanks for a table without a current row are static for the same reason: they must
// outlive the call.
const QVariant& TTable::ValorActual(int col) const
{
    RequiereActiva();
    if (state_ == TDataSetState::Edit || state_ == TDataSetState::Insert)
        return buffer_.valores[col];
    Resuelve();
    if (pos_ < 0) {
        static const QVariant vacioTexto{QString()}, vacioNumero{qint64(0)}, vacioFlotante{0.0};
        switch (campos_[col].tipo) {
        case TFieldType::Entero:
        case TFieldType::Logico: return vacioNumero;
        case TFieldType::Flotante: return vacioFlotante;
        default: return vacioTexto;
        }
    }
    return ventana_[pos_].valores[col];
}

void TTable::AsignaValor(int col, const QVariant& v)
{
    RequiereActiva();
    RequiereEdicion();
    // Converted before the field is marked: a value that throws leaves both the old content and
    // the mark as they were.
    buffer_.valores[col] = Normaliza(col, v);
    modificado_[col] = true;
}

// The window and the cursor are not touched, so Cancel returns to the row that was current before.
void TTable::Insert()
{
    ModoNavegacion();
    buffer_ = Fila{};
    buffer_.valores.resize(campos_.size());
    for (int i = 0; i < campos_.size(); ++i)
        buffer_.valores[i] = ValorPorDefecto(i);
    modificado_.fill(false, campos_.size());
    // Together with the next line this notes the transaction state at the start, for
    // ModoNavegacion to tell later whether the operation around the edit was undone.
    deshechasAlEditar_ = base_->deshechas();
    editaEnTransaccion_ = base_->profundidadTransaccion() > 0;
    state_ = TDataSetState::Insert;
}

// The same as Insert: the place of a new row comes from the order, not from the cursor.
void TTable::Append() { Insert(); }

void TTable::Edit()
{
    RequiereActiva();
    if (state_ == TDataSetState::Edit || state_ == TDataSetState::Insert)
        return;
    Resuelve();
    if (pos_ < 0) {   // nothing to edit: the edit makes the first row
        Insert();
        return;
    }
    // The row as it stands now, not as it was read ahead.
    Fila fresca;
    if (!LeeFila(ventana_[pos_].rowid, fresca))
        throw EDatabaseError(EDatabaseError::Tipo::RegistroEliminado,
                             QStringLiteral("El registro de %1 fue eliminado por otro usuario.").arg(Nombre()));
    // The window takes the fresh row as well, so after a Cancel the fields show what was read here
    // rather than older content.
    ventana_[pos_] = fresca;
    buffer_ = std::move(fresca);
    modificado_.fill(false, campos_.size());
    deshechasAlEditar_ = base_->deshechas();
    editaEnTransaccion_ = base_->profundidadTransaccion() > 0;
    state_ = TDataSetState::Edit;
}

void TTable::Post()
{
    RequiereActiva();
    RequiereEdicion();
    // Has to be asked before writing: the write raises the counter, and the window would then look
    // stale because of this very change.
    const bool vigente = pos_ >= 0 && VentanaVigente();
    if (state_ == TDataSetState::Insert) {
        QSqlQuery& q = base_->Preparada(sqlInserta_);
        const QVector<QVariant>& v = buffer_.valores;
        for (int i = 0; i < v.size(); ++i)
            q.bindValue(i, v[i]);
        // On failure the state stays Insert and the buffer keeps its values, so the caller can
        // correct the record and post again, or cancel.
        try {
            base_->EjecutaPreparada(q, QString());
        } catch (const EDatabaseError& e) {
            if (e.tipo() == EDatabaseError::Tipo::LlaveDuplicada)
                throw EDatabaseError(e.tipo(), QStringLiteral("Llave duplicada en la tabla %1.").arg(Nombre()));
            throw;
        }
        buffer_.rowid = q.lastInsertId().toLongLong();
        q.finish();
        // Raised first and noted by SincronizaVentana afterwards, so this window counts as
        // current, while any other that compares with the same counter is read again.
        ++*contadorTabla_;
        state_ = TDataSetState::Browse;
        // The new row becomes the whole window and stays current even if it lies outside the
        // range; the next move seeks from its place in the order.
        ventana_.assign(1, buffer_);
        pendiente_ = false;
        pos_ = 0;
        eof_ = bof_ = false;
        SincronizaVentana();
        tamVentana_ = kVentanaInicial;
        return;
    }

    // Edit: only the fields that were assigned are written, so fields another
    // station changed meanwhile keep its values.
    QStringList sets;
    QVariantList v;
    for (int i = 0; i < campos_.size(); ++i)
        if (modificado_[i]) {
            sets << CitaIdentificador(campos_[i].nombre) + QStringLiteral("=?");
            v << buffer_.valores[i];
        }
    // An edit without assignments writes nothing and leaves the counter alone.
    if (!sets.isEmpty()) {
        v << buffer_.rowid;
        int filas = 0;
        try {
            filas = base_->EjecutaCambio(QStringLiteral("UPDATE %1 SET %2 WHERE rowid=?")
                                             .arg(CitaIdentificador(nombreTabla_), sets.join(QLatin1Char(','))),
                                         v);
        } catch (const EDatabaseError& e) {
            if (e.tipo() == EDatabaseError::Tipo::LlaveDuplicada)
                throw EDatabaseError(e.tipo(), QStringLiteral("Llave duplicada en la tabla %1.").arg(Nombre()));
            throw;
        }
        // No row updated means the record was deleted after Edit read it. The exception leaves the
        // table in Edit with the typed values still in the buffer.
        if (filas == 0)
            throw EDatabaseError(EDatabaseError::Tipo::RegistroEliminado,
                                 QStringLiteral("El registro de %1 fue eliminado por otro usuario.").arg(Nombre()));
        ++*contadorTabla_;
    }
    state_ = TDataSetState::Browse;
    // A changed order field may put the row elsewhere, and its old neighbours would then be wrong.
    // Assigning the value it already had does not count as a move.
    bool mismoLugar = true;
    for (const Orden& o : orden_)
        if (o.columna >= 0 && modificado_[o.columna] && ValorOrden(ventana_[pos_], o) != ValorOrden(buffer_, o))
            mismoLugar = false;
    if (mismoLugar && vigente) {
        ventana_[pos_] = buffer_;   // the rows read ahead are still in order
    } else {
        ventana_.assign(1, buffer_);
        pos_ = 0;
        tamVentana_ = kVentanaInicial;
    }
    eof_ = bof_ = false;
    SincronizaVentana();
}

void TTable::Cancel()
{
    RequiereActiva();
    // The buffer needs no clearing: outside Edit and Insert, ValorActual reads the window again.
    state_ = TDataSetState::Browse;
    modificado_.fill(false);
}

void TTable::Delete()
{
    RequiereActiva();
    // A record not yet posted has no row to delete, so it is dropped and the row that was current
    // before stays.
    if (state_ == TDataSetState::Insert) {
        Cancel();
        return;
    }
    state_ = TDataSetState::Browse;
    Resuelve();
    if (pos_ < 0)
        throw EDatabaseError(EDatabaseError::Tipo::Estado,
                             QStringLiteral("No hay registro que eliminar en %1.").arg(Nombre()));
    const bool vigente = VentanaVigente();
    // A copy, because the window is replaced below while these values are still needed to find the
    // neighbours.
    const Fila borrada = ventana_[pos_];
    base_->EjecutaCambio(QStringLiteral("DELETE FROM %1 WHERE rowid=?").arg(CitaIdentificador(nombreTabla_)),
                         {borrada.rowid});
    ++*contadorTabla_;
    // The next row becomes current; at the end, the previous one.
    if (vigente && pos_ + 1 < int(ventana_.size())) {
        // The next row slides into the same position, so pos_ stays as it is and no query is
        // needed.
        ventana_.erase(ventana_.begin() + pos_);
        eof_ = bof_ = false;
        SincronizaVentana();
        return;
    }
    QVariantList v;
    AgregaValoresRango(v);
    for (const Orden& o : orden_)
        v << ValorOrden(borrada, o);
    tamVentana_ = kVentanaInicial;
    auto filas = Lee(sqlSiguiente_, v, tamVentana_);
    if (!filas.empty()) {
        Posiciona(std::move(filas), false);
        return;
    }
    // Reached when the deleted row was the last. Read backwards, the previous row becomes current;
    // if there is none either, the table is left empty with both flags set.
    filas = Lee(sqlAnterior_, v, tamVentana_);
    Posiciona(std::move(filas), true);
    if (pos_ >= 0)
        eof_ = true;
}
