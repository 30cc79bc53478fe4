// Table definitions: creating and completing tables, reading their shape.
#include "platform/nombretabla.h"
#include "platform/table_interno.h"

#include <QSqlQuery>
#include <algorithm>

namespace table_esquema_detail {

const QString kSufijoLlave = QStringLiteral("#PK");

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

QString NombreIndice(const QString& tabla, const QString& indice) { return tabla + QLatin1Char('#') + indice; }

void CreaIndice(CarpetaDatos& base, const QString& tabla, const TIndexDef& ind)
{
    QStringList cols;
    for (const QString& c : ind.campos)
        cols << CitaIdentificador(c.trimmed()) + (ind.sinMayusculas ? QStringLiteral(" COLLATE NOCASE") : QString()) +
                    (ind.descendente ? QStringLiteral(" DESC") : QString());
    base.Ejecuta(QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2 ON %3 (%4)")
                     .arg(ind.unico ? QStringLiteral("UNIQUE ") : QString(),
                          CitaIdentificador(NombreIndice(tabla, ind.nombre)), CitaIdentificador(tabla),
                          cols.join(QStringLiteral(", "))));
}


}  // namespace table_esquema_detail


// ---------------------------------------------------------------------------
// Table definitions

void CreaTablaEnCarpeta(const QString& carpeta, const QString& tabla, const QVector<TFieldDef>& campos,
                        const QStringList& llave, const QVector<TIndexDef>& indices)
{
    CarpetaDatos& base = CarpetaDatos::De(carpeta);
    const QString nombre = SinExtensionTabla(tabla);
    if (campos.isEmpty())
        throw EDatabaseError(EDatabaseError::Tipo::General,
                             QStringLiteral("La tabla %1 no tiene campos.").arg(nombre));
    QStringList cols;
    for (const TFieldDef& f : campos)
        cols << CitaIdentificador(f.nombre) + QLatin1Char(' ') + table_esquema_detail::TipoSql(f);
    TransaccionDatos t(carpeta);
    base.Ejecuta(QStringLiteral("DROP TABLE IF EXISTS ") + CitaIdentificador(nombre));
    base.Ejecuta(QStringLiteral("CREATE TABLE %1 (%2)").arg(CitaIdentificador(nombre), cols.join(QStringLiteral(", "))));
    if (!llave.isEmpty())
        table_esquema_detail::CreaIndice(base, nombre, TIndexDef{table_esquema_detail::kSufijoLlave.mid(1), llave, false, false, true});
    for (const TIndexDef& ind : indices)
        table_esquema_detail::CreaIndice(base, nombre, ind);
    t.Confirma();
    base.MarcaCambio();
}

void CompletaTablaEnCarpeta(const QString& carpeta, const QString& tabla, const QVector<TFieldDef>& campos,
                            const QVector<TIndexDef>& indices)
{
    CarpetaDatos& base = CarpetaDatos::De(carpeta);
    const QString nombre = SinExtensionTabla(tabla);
    const QVector<TFieldDef> actuales = CamposDeTabla(carpeta, nombre);
    TransaccionDatos t(carpeta);
    for (const TFieldDef& f : campos) {
        const bool existe = std::any_of(actuales.begin(), actuales.end(), [&](const TFieldDef& a) {
            return a.nombre.compare(f.nombre, Qt::CaseInsensitive) == 0;
        });
        if (!existe)
            base.Ejecuta(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                             .arg(CitaIdentificador(nombre), CitaIdentificador(f.nombre), table_esquema_detail::TipoSql(f)));
    }
    for (const TIndexDef& ind : indices)
        table_esquema_detail::CreaIndice(base, nombre, ind);
    t.Confirma();
    base.MarcaCambio();
}

// The shape of a table as the database holds it, read once and kept until the
// folder's schema changes (any station may add a field or an index). Kept per
// connection: a folder closed and opened again (its files emptied or replaced
// meanwhile) may count its schema versions anew.
const tabla_interno::Esquema& tabla_interno::LeeEsquema(const QString& carpeta, const QString& tabla)
{
    static QHash<QString, Esquema> cache;
    CarpetaDatos& base = CarpetaDatos::De(carpeta);
    QSqlQuery v = base.Ejecuta(QStringLiteral("PRAGMA schema_version"));
    const qint64 version = v.next() ? v.value(0).toLongLong() : -2;
    v.finish();
    const QString clave = base.db().connectionName() + QLatin1Char('|') + tabla.toLower();
    Esquema& e = cache[clave];
    if (e.version == version)
        return e;
    e = Esquema{};
    QSqlQuery q = base.Ejecuta(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), {tabla});
    while (q.next())
        e.campos << table_esquema_detail::DefDeTipoSql(q.value(0).toString(), q.value(1).toString());
    q = base.Ejecuta(QStringLiteral("SELECT m.name, m.sql, x.name, x.\"desc\", x.coll "
                                    "FROM sqlite_master m, pragma_index_xinfo(m.name) x "
                                    "WHERE m.type='index' AND m.tbl_name=? COLLATE NOCASE AND x.key=1 "
                                    "ORDER BY m.rowid, x.seqno"),
                     {tabla});
    const QString prefijo = tabla + QLatin1Char('#');
    QString actual;
    TIndexDef ind;
    auto guarda = [&] {
        if (actual.isEmpty())
            return;
        if (QLatin1Char('#') + ind.nombre == table_esquema_detail::kSufijoLlave)
            e.llave = ind.campos;
        else
            e.indices << ind;
    };
    while (q.next()) {
        const QString nombre = q.value(0).toString();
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

QVector<TFieldDef> CamposDeTabla(const QString& carpeta, const QString& tabla)
{
    return tabla_interno::LeeEsquema(carpeta, SinExtensionTabla(tabla)).campos;
}

QStringList LlaveDeTabla(const QString& carpeta, const QString& tabla)
{
    return tabla_interno::LeeEsquema(carpeta, SinExtensionTabla(tabla)).llave;
}

QVector<TIndexDef> IndicesDeTabla(const QString& carpeta, const QString& tabla)
{
    return tabla_interno::LeeEsquema(carpeta, SinExtensionTabla(tabla)).indices;
}
