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
#include "platform/motor_postgres_interno.h"

#include <QSqlQuery>

namespace motor_postgres_detail {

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

QString MotorPostgres::Entero(const QString& expr) const
{
    // As SQLite's CAST: the leading integer of a text, 0 when there is none.
    return QStringLiteral("COALESCE(substring(%1::text from '^\\s*([-+]{0,1}[0-9]{1,18})')::bigint, 0)").arg(expr);
}

// LeeNumeroTexto in SQL: the sign, the digits before the separator, the
// first decimals after it; as exact numbers, so sums of amounts are exact.
QString MotorPostgres::NumeroDeTexto(const QString& expr, QChar separador, int decimales) const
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
QString MotorPostgres::CortaDecimales(const QString& expr, int decimales) const
{
    return QStringLiteral("trunc(CAST(%1 AS numeric),%2)").arg(expr).arg(decimales);
}

QString MotorPostgres::Inserta(const QString& tabla, const QStringList& columnas) const
{
    QStringList marcas;
    for (int i = 0; i < columnas.size(); ++i)
        marcas << QStringLiteral("?");
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) ON CONFLICT DO NOTHING RETURNING %4")
        .arg(tabla, columnas.join(QLatin1Char(',')), marcas.join(QLatin1Char(',')), kFila);
}

void MotorPostgres::PlanPorValores(CarpetaDatos& base, bool propio)
{
    base.Ejecuta(propio ? QStringLiteral("SET plan_cache_mode = auto")
                        : QStringLiteral("SET plan_cache_mode = force_generic_plan"));
}

QString MotorPostgres::NombreTabla(CarpetaDatos& base, const QString& tabla)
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

QStringList MotorPostgres::Tablas(CarpetaDatos& base)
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

qint64 MotorPostgres::VersionEsquema(CarpetaDatos& base)
{
    return EnteroPreparado(base, QStringLiteral("SELECT version FROM tv_esquema"), -2);
}

void MotorPostgres::LeeTabla(CarpetaDatos& base, const QString& tabla, QVector<TFieldDef>& campos, QStringList& llave,
              QVector<TIndexDef>& indices)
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

void MotorPostgres::CreaTabla(CarpetaDatos& base, const QString& tabla, const QVector<TFieldDef>& campos)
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

void MotorPostgres::AgregaCampo(CarpetaDatos& base, const QString& tabla, const TFieldDef& f)
{
    const QString t = Cita(tabla);
    base.Ejecuta(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(t, Cita(f.nombre), TipoSql(f)));
    base.Ejecuta(QStringLiteral("COMMENT ON COLUMN %1.%2 IS %3").arg(t, Cita(f.nombre), Literal(ComentarioCampo(f))));
    CambiaEsquema(base);
}

void MotorPostgres::CreaIndice(CarpetaDatos& base, const QString& tabla, const TIndexDef& ind)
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

void MotorPostgres::EliminaIndice(CarpetaDatos& base, const QString& tabla, const QString& indice)
{
    base.Ejecuta(QStringLiteral("DROP INDEX IF EXISTS ") + Cita(motor_detalle::NombreIndice(tabla, indice)));
    CambiaEsquema(base);
}

void MotorPostgres::EliminaTabla(CarpetaDatos& base, const QString& tabla)
{
    base.Ejecuta(QStringLiteral("DROP TABLE IF EXISTS ") + Cita(tabla));
    CambiaEsquema(base);
}

EsquemaCarpeta MotorPostgres::LeeEsquemaCarpeta(CarpetaDatos& base)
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

int MotorPostgres::TomaTabla(CarpetaDatos& base, const QString& tabla, bool exclusiva)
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

void MotorPostgres::SueltaTabla(CarpetaDatos& base, const QString& tabla, bool exclusiva, int)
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
int MotorPostgres::MarcaPresencia(CarpetaDatos& base)
{
    if (presencias_ == 0)
        base.Ejecuta(QStringLiteral("SELECT pg_advisory_lock_shared(%1, %2)").arg(kClaseGeneral).arg(kPresencia));
    ++presencias_;
    return presencias_;
}

void MotorPostgres::QuitaPresencia(CarpetaDatos& base, int)
{
    if (presencias_ <= 0 || --presencias_ > 0)
        return;
    try {
        base.Ejecuta(QStringLiteral("SELECT pg_advisory_unlock_shared(%1, %2)").arg(kClaseGeneral).arg(kPresencia));
    } catch (...) {
    }
}

bool MotorPostgres::OtrosPresentes(CarpetaDatos& base, int)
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

void MotorPostgres::Bloqueada(const QString& tabla, bool)
{
    throw EDatabaseError(EDatabaseError::Tipo::TablaBloqueada,
                         QStringLiteral("La tabla %1 esta siendo usada en forma exclusiva por otro usuario.").arg(tabla));
}

void MotorPostgres::CambiaEsquema(CarpetaDatos& base)
{
    base.Ejecuta(QStringLiteral("UPDATE tv_esquema SET version = version + 1"));
    // Counted as a write too: a station that takes the write lock next
    // sees it even before the notice reaches it (names and fields are
    // kept while no change is seen).
    base.Ejecuta(QStringLiteral("SELECT pg_notify('%1', ''), pg_notify('%2', ''), nextval('tv_cambio')")
                     .arg(QLatin1String(kCanalCambios), QLatin1String(kCanalEsquema)));
}

}  // namespace motor_postgres_detail

std::unique_ptr<MotorDatos> CreaMotorPostgres(const QString& url, const QString& clave)
{
    return std::make_unique<motor_postgres_detail::MotorPostgres>(url, clave);
}
