// Table definitions: creating and completing tables, reading their shape.
#include "platform/motor.h"
#include "platform/nombretabla.h"
#include "platform/table_interno.h"

#include <QSqlQuery>
#include <algorithm>

namespace table_esquema_detail {

// The index's fields as the table spells them (the engine may tell names
// apart by case where SQLite does not).
TIndexDef ConCamposDeTabla(TIndexDef ind, const QVector<TFieldDef>& campos)
{
    for (QStringList* lista : {&ind.campos, &ind.incluye})
        for (QString& c : *lista) {
            c = c.trimmed();
            for (const TFieldDef& f : campos)
                if (f.nombre.compare(c, Qt::CaseInsensitive) == 0)
                    c = f.nombre;
        }
    return ind;
}

}  // namespace table_esquema_detail


// ---------------------------------------------------------------------------
// Table definitions

void CreaTablaEnCarpeta(const QString& carpeta, const QString& tabla, const QVector<TFieldDef>& campos,
                        const QStringList& llave, const QVector<TIndexDef>& indices)
{
    CarpetaDatos& base = CarpetaDatos::De(carpeta);
    MotorDatos& motor = base.motor();
    const QString nombre = SinExtensionTabla(tabla);
    if (campos.isEmpty())
        throw EDatabaseError(EDatabaseError::Tipo::General,
                             QStringLiteral("La tabla %1 no tiene campos.").arg(nombre));
    TransaccionDatos t(carpeta);
    const QString anterior = base.NombreTabla(nombre);
    if (!anterior.isEmpty())
        motor.EliminaTabla(base, anterior);
    motor.CreaTabla(base, nombre, campos);
    if (!llave.isEmpty())
        motor.CreaIndice(base, nombre,
                         table_esquema_detail::ConCamposDeTabla(
                             TIndexDef{motor_detalle::NombreLlave(), llave, false, false, true}, campos));
    for (const TIndexDef& ind : indices)
        motor.CreaIndice(base, nombre, table_esquema_detail::ConCamposDeTabla(ind, campos));
    t.Confirma();
    base.MarcaCambio();
}

void CompletaTablaEnCarpeta(const QString& carpeta, const QString& tabla, const QVector<TFieldDef>& campos,
                            const QVector<TIndexDef>& indices)
{
    CarpetaDatos& base = CarpetaDatos::De(carpeta);
    MotorDatos& motor = base.motor();
    QString nombre = base.NombreTabla(SinExtensionTabla(tabla));
    if (nombre.isEmpty())
        nombre = SinExtensionTabla(tabla);
    QVector<TFieldDef> actuales = CamposDeTabla(carpeta, nombre);
    TransaccionDatos t(carpeta);
    for (const TFieldDef& f : campos) {
        const bool existe = std::any_of(actuales.begin(), actuales.end(), [&](const TFieldDef& a) {
            return a.nombre.compare(f.nombre, Qt::CaseInsensitive) == 0;
        });
        if (!existe) {
            motor.AgregaCampo(base, nombre, f);
            actuales << f;
        }
    }
    for (const TIndexDef& ind : indices)
        motor.CreaIndice(base, nombre, table_esquema_detail::ConCamposDeTabla(ind, actuales));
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
    const QString clave = base.NombreConexion() + QLatin1Char('|') + tabla.toLower();
    Esquema& e = cache[clave];
    // Counted before the version is asked: a change after that shows next time.
    const quint64 generacion = base.generacion();
    const qint64 versionNombres = base.motor().VersionNombres(base);
    if (e.version >= 0 && e.generacion == generacion && e.versionNombres == versionNombres)
        return e;
    const qint64 version = base.motor().VersionEsquema(base);
    if (e.version != version) {
        e = Esquema{};
        base.motor().LeeTabla(base, tabla, e.campos, e.llave, e.indices);
        e.version = version;
    }
    e.generacion = generacion;
    e.versionNombres = versionNombres;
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
