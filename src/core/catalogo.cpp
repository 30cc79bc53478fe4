#include "core/catalogo.h"

#include "core/catalogo_tablas.h"
#include "core/inventario_receta.h"

#include "platform/database.h"
#include "platform/motor.h"
#include "platform/nombretabla.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QtGlobal>

namespace {

// The table layer names a table's indexes "<table>#<index>"; the primary key
// is its unique index "<table>#PK".
const char* const kLlave = "PK";

QString NombreIndiceSql(const QString& tabla, const QString& indice)
{
    return (tabla + QLatin1Char('#') + indice).toLower();
}

// The schema of a folder's database, read at once.
using Esquema = EsquemaCarpeta;

Esquema LeeEsquema(const QString& carpeta)
{
    CarpetaDatos& base = CarpetaDatos::De(carpeta);
    return base.motor().LeeEsquemaCarpeta(base);
}

// A table of a folder and what it lacks of its definition.
struct Faltante {
    Faltante(const DefTabla& d, const QString& n) : def(&d), nombre(n) {}
    const DefTabla* def;
    QString nombre;
    bool tabla = false;
    bool campos = false;
    bool llave = false;
    QVector<TIndexDef> indices;
};

void Compara(const Esquema& e, Faltante& f)
{
    const auto campos = e.campos.constFind(f.nombre.toLower());
    if (campos == e.campos.cend()) {
        f.tabla = true;
        return;
    }
    for (const DefCampo& c : f.def->campos)
        if (!campos->contains(QString::fromLatin1(c.nombre).toLower()))
            f.campos = true;
    f.llave = *f.def->llave && !e.indices.contains(NombreIndiceSql(f.nombre, QString::fromLatin1(kLlave)));
    for (const TIndexDef& i : IndicesDef(*f.def))
        if (!e.indices.contains(NombreIndiceSql(f.nombre, i.nombre)))
            f.indices << i;
}

// The tables of the folder that lack something: the catalogued ones of that
// folder and, in the data folder, the stock-room tables it holds.
std::vector<Faltante> Faltantes(const Esquema& e, CarpetaTabla cual)
{
    std::vector<Faltante> r;
    auto revisa = [&](const DefTabla& def, const QString& nombre) {
        Faltante f(def, nombre);
        Compara(e, f);
        if (f.tabla || f.campos || f.llave || !f.indices.isEmpty())
            r.push_back(std::move(f));
    };
    for (const DefTabla& def : CatalogoTablas())
        if (def.carpeta == cual)
            revisa(def, QString::fromLatin1(def.nombre));
    if (cual == CarpetaTabla::Datos)
        for (const QString& tabla : e.tablas)
            if (EsTablaBodega(tabla))
                revisa(DefBodega(), tabla);
    return r;
}

// A table made before its key was catalogued gets it, unless its rows already
// repeat it: then it stays without key rather than stop the start-up.
void AgregaLlave(const QString& carpeta, const Faltante& f)
{
    TransaccionDatos puntoGuardado(carpeta);
    try {
        CompletaTablaEnCarpeta(carpeta, f.nombre, {},
                               {TIndexDef{QString::fromLatin1(kLlave), LlaveDef(*f.def), false, false, true}});
        puntoGuardado.Confirma();
    } catch (const EDatabaseError& e) {
        qWarning("La tabla %s queda sin llave: %s", qUtf8Printable(f.nombre), e.what());
    }
}

void Completa(const QString& carpeta, const Faltante& f)
{
    if (f.tabla) {
        CreaTablaEnCarpeta(carpeta, f.nombre, CamposDef(*f.def), LlaveDef(*f.def), IndicesDef(*f.def));
        return;
    }
    if (f.campos || !f.indices.isEmpty())
        CompletaTablaEnCarpeta(carpeta, f.nombre, f.campos ? CamposDef(*f.def) : QVector<TFieldDef>{}, f.indices);
    if (f.llave)
        AgregaLlave(carpeta, f);
}

// Fields whose arrival changes what the rows already there mean: when an
// existing table gains one, its rows are restated once, in the same
// transaction that adds it.
struct CampoConConversion {
    const char* tabla;
    const char* campo;
    void (*convierte)(const QString& carpeta);
};
const CampoConConversion kConversiones[] = {
    {"Kardex", "UnidStock", &ConvierteKardexAUnidadStock},
};

void CompletaCarpeta(const QString& carpeta, CarpetaTabla cual)
{
    // Nearly always nothing is missing: one read of the schema and no write.
    if (Faltantes(LeeEsquema(carpeta), cual).empty())
        return;
    // Read again under the write lock: another workstation starting at the same
    // time may have made the tables meanwhile, and a table is never made twice.
    TransaccionDatos t(carpeta);
    const Esquema antes = LeeEsquema(carpeta);
    for (const Faltante& f : Faltantes(antes, cual))
        Completa(carpeta, f);
    if (cual == CarpetaTabla::Datos)
        for (const CampoConConversion& c : kConversiones) {
            const auto campos = antes.campos.constFind(QString::fromLatin1(c.tabla).toLower());
            if (campos != antes.campos.cend() && !campos->contains(QString::fromLatin1(c.campo).toLower()))
                c.convierte(carpeta);
        }
    t.Confirma();
}

}  // namespace

const std::vector<DefTabla>& CatalogoTablas()
{
    static const std::vector<DefTabla> tablas = catalogo_tablas::ConstruyeCatalogo();
    return tablas;
}

const DefTabla* BuscaDefTabla(const QString& nombre)
{
    const QString buscado = SinExtensionTabla(nombre);
    for (const DefTabla& def : CatalogoTablas())
        if (buscado.compare(QLatin1String(def.nombre), Qt::CaseInsensitive) == 0)
            return &def;
    return nullptr;
}

QVector<TFieldDef> CamposDef(const DefTabla& def)
{
    QVector<TFieldDef> r;
    r.reserve(int(def.campos.size()));
    for (const DefCampo& c : def.campos)
        r << TFieldDef{QString::fromLatin1(c.nombre), TFieldType(c.tipo), c.tamano};
    return r;
}

QVector<TIndexDef> IndicesDef(const DefTabla& def)
{
    QVector<TIndexDef> r;
    r.reserve(int(def.indices.size()));
    for (const DefIndice& i : def.indices)
        r << TIndexDef{QString::fromLatin1(i.nombre), QString::fromLatin1(i.campos).split(QLatin1Char(';')),
                       i.descendente, i.sinMayusculas, false,
                       QString::fromLatin1(i.incluye).split(QLatin1Char(';'), Qt::SkipEmptyParts)};
    return r;
}

QStringList LlaveDef(const DefTabla& def)
{
    return QString::fromLatin1(def.llave).split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

const DefTabla& DefBodega()
{
    static const DefTabla def{"BOD###", CarpetaTabla::Datos, catalogo_tablas::CamposBodega(), "Codigo", {{"Nombre", "Nombre"}}};
    return def;
}

bool EsTablaBodega(const QString& nombre)
{
    static const QRegularExpression patron(QStringLiteral("^BOD\\d{3}$"), QRegularExpression::CaseInsensitiveOption);
    return patron.match(SinExtensionTabla(nombre)).hasMatch();
}

void CreaTablaBodega(const QString& carpeta, const QString& nombre)
{
    if (!EsTablaBodega(nombre))
        throw EDatabaseError(EDatabaseError::Tipo::General,
                             QStringLiteral("%1 no es el nombre de una tabla de bodega.").arg(nombre));
    const QString tabla = SinExtensionTabla(nombre).toUpper();
    TransaccionDatos t(carpeta);
    Faltante f(DefBodega(), tabla);
    Compara(LeeEsquema(carpeta), f);
    Completa(carpeta, f);
    t.Confirma();
}

void CompletaCarpetaDatos(const QString& carpeta) { CompletaCarpeta(carpeta, CarpetaTabla::Datos); }

void CompletaCarpetaPrograma(const QString& carpeta) { CompletaCarpeta(carpeta, CarpetaTabla::Programa); }

namespace {

// The catalogued tables of the data folder, then its stock-room tables.
std::vector<std::pair<const DefTabla*, QString>> TablasDeIndices(CarpetaDatos& base)
{
    std::vector<std::pair<const DefTabla*, QString>> tablas;
    for (const DefTabla& def : CatalogoTablas())
        if (def.carpeta == CarpetaTabla::Datos)
            tablas.emplace_back(&def, QString::fromLatin1(def.nombre));
    for (const QString& tabla : base.Tablas())
        if (EsTablaBodega(tabla))
            tablas.emplace_back(&DefBodega(), tabla);
    return tablas;
}

}  // namespace

QStringList TablasConIndices(const QString& carpeta)
{
    QStringList r;
    for (const auto& t : TablasDeIndices(CarpetaDatos::De(carpeta)))
        r << t.second;
    return r;
}

void RehaceIndices(const QString& carpeta, const std::function<void(const QString&)>& avance)
{
    CarpetaDatos& base = CarpetaDatos::De(carpeta);
    const auto tablas = TablasDeIndices(base);

    // Table by table: the tables already done keep their new indexes when a
    // later one fails.
    for (const auto& [def, tabla] : tablas) {
        if (avance)
            avance(tabla);
        if (!base.ExisteTabla(tabla))
            throw EDatabaseError(EDatabaseError::Tipo::TablaInexistente,
                                 QStringLiteral("No existe la tabla %1 en la carpeta %2.").arg(tabla, base.carpeta()));
        TransaccionDatos t(carpeta);
        for (const TIndexDef& i : IndicesDeTabla(carpeta, tabla))
            base.EliminaIndice(tabla, i.nombre);
        CompletaTablaEnCarpeta(carpeta, tabla, {}, IndicesDef(*def));
        t.Confirma();
    }
}
