#include "support/entorno.h"
#include "support/filas_prueba.h"

#include "core/datos.h"
#include "core/globales.h"
#include "core/instalacion.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "platform/table.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QCryptographicHash>
#include <QLockFile>
#include <QProcess>
#include <QSettings>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>

#include <stdexcept>

namespace entorno_servidor {

// The maintenance database of the throwaway server, as a URL.
QString Url() { return QString::fromLocal8Bit(qgetenv("TARVION_PRUEBA_SERVIDOR")).trimmed(); }

QString UrlDe(const QString& base)
{
    QString url = Url();
    const int consulta = url.indexOf(u'?');
    const QString resto = consulta >= 0 ? url.mid(consulta) : QString();
    if (consulta >= 0)
        url.truncate(consulta);
    return url.left(url.lastIndexOf(u'/') + 1) + base + resto;
}

// Databases are made and dropped through the table layer's connection to
// the maintenance database, under a folder name of its own.
CarpetaDatos& Mantencion()
{
    const QString carpeta = QDir::tempPath() + QStringLiteral("/tarvion-prueba-mantencion");
    if (!CarpetaDatos::EnServidor(carpeta))
        CarpetaDatos::AsignaServidor(carpeta, Url());
    return CarpetaDatos::De(carpeta);
}

bool Existe(const QString& base)
{
    QSqlQuery q = Mantencion().Ejecuta(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), {base});
    return q.next();
}

// From version 15 a new database is copied block by block through the
// write-ahead log unless told otherwise: for an installation of a thousand
// small tables that is ten times the plain file copy, paid by every test.
QString EstrategiaCopia()
{
    static const QString estrategia = [] {
        QSqlQuery q = Mantencion().Ejecuta(QStringLiteral("SHOW server_version_num"));
        return q.next() && q.value(0).toInt() >= 150000 ? QStringLiteral(" STRATEGY FILE_COPY") : QString();
    }();
    return estrategia;
}

void Crea(const QString& base, const QString& plantilla)
{
    Mantencion().Ejecuta(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2%3")
                             .arg(CitaIdentificador(base),
                                  CitaIdentificador(plantilla.isEmpty() ? QStringLiteral("template0") : plantilla),
                                  EstrategiaCopia()));
}

void Borra(const QString& base)
{
    Mantencion().Ejecuta(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(CitaIdentificador(base)));
}

// The folder's tables on that database, for this process and for the
// stations it starts (the worker reads the list from its environment).
void Asigna(const QString& carpeta, const QString& base)
{
    CarpetaDatos::AsignaServidor(carpeta, UrlDe(base));
    QByteArray lista = qgetenv("TARVION_PRUEBA_CARPETAS_SERVIDOR");
    lista += QFile::encodeName(CarpetaDatos::Normaliza(carpeta)) + '\t' + UrlDe(base).toUtf8() + '\n';
    qputenv("TARVION_PRUEBA_CARPETAS_SERVIDOR", lista);
}

}  // namespace entorno_servidor

bool PruebaEnServidor() { return !entorno_servidor::Url().isEmpty(); }

void ProvocaFalla(const QString& carpeta, const QString& nombre, const QString& tabla, const QString& evento,
                  const QString& condicion, const QString& mensaje)
{
    CarpetaDatos& base = CarpetaDatos::De(carpeta);
    if (base.EnServidor()) {
        // The condition is tested in the function, where (unlike a trigger's
        // WHEN) it may look at other rows, as SQLite's WHEN may.
        base.Ejecuta(QStringLiteral("CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS "
                                    "$$ BEGIN IF %3 THEN RAISE EXCEPTION '%2'; END IF; "
                                    "IF TG_OP = 'DELETE' THEN RETURN OLD; END IF; RETURN NEW; END $$")
                         .arg(nombre, mensaje,
                              condicion.isEmpty() ? QStringLiteral("true") : QStringLiteral("(%1)").arg(condicion)));
        base.Ejecuta(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW EXECUTE FUNCTION %1()")
                         .arg(nombre, evento, tabla));
        return;
    }
    base.Ejecuta(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 %4 BEGIN SELECT RAISE(ABORT, '%5'); END")
                     .arg(nombre, evento, tabla, condicion.isEmpty() ? QString() : QStringLiteral("WHEN ") + condicion,
                          mensaje));
}

void QuitaFalla(const QString& carpeta, const QString& nombre, const QString& tabla)
{
    CarpetaDatos& base = CarpetaDatos::De(carpeta);
    if (base.EnServidor()) {
        base.Ejecuta(QStringLiteral("DROP TRIGGER %1 ON %2").arg(nombre, tabla));
        base.Ejecuta(QStringLiteral("DROP FUNCTION %1()").arg(nombre));
        return;
    }
    base.Ejecuta(QStringLiteral("DROP TRIGGER %1").arg(nombre));
}

bool OtraEstacionEjecuta(const QString& carpeta, const QStringList& sentencias, QString* error)
{
    if (CarpetaDatos::EnServidor(carpeta)) {
        // Another name for the same database: a connection of its own.
        const QString otra = carpeta + QStringLiteral("/.otra-estacion");
        QDir().mkpath(otra);
        const QByteArray lista = qgetenv("TARVION_PRUEBA_CARPETAS_SERVIDOR");
        const QByteArray clave = QFile::encodeName(CarpetaDatos::Normaliza(carpeta)) + '\t';
        const int i = lista.indexOf(clave);
        if (i < 0)
            return false;
        const int fin = lista.indexOf('\n', i);
        CarpetaDatos::AsignaServidor(otra, QString::fromUtf8(lista.mid(i + clave.size(), fin - i - clave.size())));
        bool bien = true;
        try {
            for (const QString& s : sentencias) {
                if (error)
                    *error = s;
                CarpetaDatos::De(otra).Ejecuta(s);
            }
        } catch (const std::exception&) {
            bien = false;
        }
        CarpetaDatos::Cierra(otra);
        CarpetaDatos::AsignaServidor(otra, {});
        // The server's notice of the commit reaches this program's connection
        // a moment after the commit returns (far less than any station's own
        // pace); the tests look at once, so they give it that moment.
        QThread::msleep(100);
        return bien;
    }
    bool bien = true;
    {
        QSqlDatabase otra = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("otra_estacion"));
        otra.setDatabaseName(carpeta + u'/' + CarpetaDatos::NombreArchivo());
        bien = otra.open();
        QSqlQuery q(otra);
        for (const QString& s : sentencias) {
            if (!bien)
                break;
            if (error)
                *error = s;
            bien = q.exec(s);
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("otra_estacion"));
    return bien;
}

void PruebaTarvion::SetUp()
{
    raiz_ = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(raiz_->isValid());
    ASSERT_TRUE(QDir().mkpath(DirPrograma()));
    ASSERT_TRUE(QDir().mkpath(DirDatos()));
    ASSERT_TRUE(QDir().mkpath(DirTemporal()));
    if (PruebaEnServidor()) {
        static int n = 0;
        baseServidor_ = QStringLiteral("tvt_%1_%2").arg(QCoreApplication::applicationPid()).arg(++n);
        entorno_servidor::Crea(baseServidor_, plantillaServidor_);
        entorno_servidor::Asigna(DirDatos(), baseServidor_);
        // The station's setting, for a program the test starts on it.
        QSettings ajustes(DirPrograma() + QStringLiteral("/tarvion.ini"), QSettings::IniFormat);
        ajustes.setValue(QStringLiteral("Datos/Servidor"), entorno_servidor::UrlDe(baseServidor_));
    }
    ReiniciaGlobales();
    // The program-wide folders point at this test's own.
    PathPrograma = DirPrograma();
    PathDatos = DirDatos();
    PathTemporal = DirTemporal();
    Mensajes::ActivaGuion(true);
    Mensajes::LimpiaGuion();
    Formas::ActivaGuion(true);
    Formas::LimpiaGuion();
}

void PruebaTarvion::TearDown()
{
    CarpetaDatos::CierraTodas();
    Mensajes::LimpiaGuion();
    Formas::LimpiaGuion();
    if (!baseServidor_.isEmpty()) {
        CarpetaDatos::AsignaServidor(DirDatos(), {});
        try {
            entorno_servidor::Borra(baseServidor_);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
        baseServidor_.clear();
    }
    raiz_.reset();
}

QString ProgramaTrabajador()
{
    // CTest names it; a test program run by hand finds it beside itself.
    const QString nombrado = QString::fromLocal8Bit(qgetenv("TARVION_WORKER"));
    return nombrado.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/tarvion_worker") : nombrado;
}

std::vector<std::unique_ptr<QProcess>> ArrancaEstaciones(const QList<QStringList>& argumentos)
{
    std::vector<std::unique_ptr<QProcess>> estaciones;
    for (const QStringList& a : argumentos) {
        auto p = std::make_unique<QProcess>();
        p->start(ProgramaTrabajador(), a);
        if (!p->waitForReadyRead(60000)) {
            ADD_FAILURE() << a.join(' ').toStdString() << ": " << p->readAllStandardError().toStdString();
            continue;
        }
        const QByteArray linea = p->readLine().trimmed();
        if (linea != "LISTO") {
            ADD_FAILURE() << a.join(' ').toStdString() << ": " << linea.toStdString();
            continue;
        }
        estaciones.push_back(std::move(p));
    }
    return estaciones;
}

void SueltaEstaciones(const QString& carpetaDatos)
{
    QFile ya(carpetaDatos + QStringLiteral("/ya"));
    if (!ya.open(QIODevice::WriteOnly))
        ADD_FAILURE() << ya.fileName().toStdString();
}

void CambiaTipoReceta(const QString& tipo)
{
    TTable& pg = Dt1->TPGenerales;
    pg.First();
    pg.Edit();
    pg.FieldByName(QStringLiteral("TipoReceta")) = tipo;
    pg.Post();
    LiberaDt1();
    CreaDt1();
}

namespace entorno_detail {

// Where the built installations are kept for every test process of this build.
QString CarpetaPlantillas()
{
    const QString nombrada = QString::fromLocal8Bit(qgetenv("TARVION_PLANTILLAS"));
    if (!nombrada.isEmpty())
        return nombrada;
#ifdef TARVION_DIR_PLANTILLAS
    return QStringLiteral(TARVION_DIR_PLANTILLAS);
#else
    return QDir::tempPath() + QStringLiteral("/tarvion-plantillas");
#endif
}

// Names the builder's code: the library archive it is linked from (or this
// program when the archive is gone), by time and size. A rebuilt library
// gives another name, so its installations are built afresh.
QString LlaveConstructor()
{
#ifdef TARVION_ARCHIVO_BIBLIOTECA
    QFileInfo archivo(QStringLiteral(TARVION_ARCHIVO_BIBLIOTECA));
    if (!archivo.exists())
        archivo = QFileInfo(QCoreApplication::applicationFilePath());
#else
    const QFileInfo archivo(QCoreApplication::applicationFilePath());
#endif
    return QStringLiteral("%1-%2")
        .arg(archivo.lastModified().toMSecsSinceEpoch())
        .arg(archivo.size());
}

// The builder runs once per build of the library and kind, whatever the
// number of test processes: the first one builds the installation under a
// file lock, the others wait for it; each test gets a copy.
QString Plantilla(bool demo)
{
    static QString hechas[2];
    QString& hecha = hechas[demo ? 1 : 0];
    if (!hecha.isEmpty())
        return hecha;
    QString raiz = CarpetaPlantillas();
    const QString llave = LlaveConstructor();
    // On a server run the installation's tables are a database of that
    // server, kept beside its files under the server's own name.
    QString base;
    if (PruebaEnServidor()) {
        const QByteArray h = QCryptographicHash::hash(entorno_servidor::Url().toUtf8(), QCryptographicHash::Sha1).toHex().left(10);
        raiz += QStringLiteral("/servidor-") + QString::fromLatin1(h);
        base = QStringLiteral("tvp_%1_%2").arg(llave, demo ? QStringLiteral("demo") : QStringLiteral("nueva")).replace(u'-', u'_');
    }
    const QString destino = raiz + QStringLiteral("/%1-%2").arg(llave, demo ? QStringLiteral("demo") : QStringLiteral("nueva"));
    if (!base.isEmpty() && QFileInfo::exists(destino) && !entorno_servidor::Existe(base))
        QDir(destino).removeRecursively();   // an earlier server's
    if (!QFileInfo::exists(destino)) {
        if (!QDir().mkpath(raiz))
            throw std::runtime_error(("No se pudo crear " + raiz).toStdString());
        QLockFile candado(raiz + QStringLiteral("/construye.lock"));
        candado.setStaleLockTime(0);   // only a lock whose process is gone is stale
        if (!candado.lock())
            throw std::runtime_error(("No se pudo tomar " + candado.fileName()).toStdString());
        if (!QFileInfo::exists(destino)) {
            // Installations of an older library are of no use any more.
            for (const QFileInfo& vieja : QDir(raiz).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
                if (!vieja.fileName().startsWith(llave + u'-'))
                    QDir(vieja.filePath()).removeRecursively();
            QTemporaryDir obra(destino + QStringLiteral(".obra-XXXXXX"));
            if (!base.isEmpty()) {
                entorno_servidor::Borra(base);
                entorno_servidor::Crea(base, {});
                CarpetaDatos::AsignaServidor(obra.path() + QStringLiteral("/datos"), entorno_servidor::UrlDe(base));
            }
            const Instalacion i = CreaInstalacion(obra.path(), QStringLiteral("1111"), demo);
            CarpetaDatos::Cierra(i.carpetaPrograma);
            CarpetaDatos::Cierra(i.carpetaDatos);
            // Seen whole or not at all by the other processes.
            if (!QDir().rename(obra.path(), destino))
                throw std::runtime_error(("No se pudo dejar la instalacion en " + destino).toStdString());
            obra.setAutoRemove(false);
        }
    }
    hecha = destino;
    if (!base.isEmpty())
        hecha += u'|' + base;
    return hecha;
}

}  // namespace entorno_detail

void PruebaInstalada::SetUp()
{
    QString plantilla = entorno_detail::Plantilla(demo_);
    if (plantilla.contains(u'|')) {
        plantillaServidor_ = plantilla.section(u'|', 1);
        plantilla = plantilla.section(u'|', 0, 0);
    }
    PruebaTarvion::SetUp();
    // The whole installation: its databases and the files the builder puts
    // beside them (settings, pictures).
    for (const char* carpeta : {"programa", "datos"}) {
        const QString origen = plantilla + u'/' + QLatin1String(carpeta);
        QDirIterator it(origen, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString archivo = it.next();
            const QString copia = Raiz() + u'/' + QLatin1String(carpeta) + archivo.mid(origen.size());
            QDir().mkpath(QFileInfo(copia).path());
            if (QFileInfo(copia).exists()) {
                // The fixture made it already (an empty folder's marker, the
                // server's setting): the builder's settings it lacks join it.
                if (QFileInfo(copia).fileName() == QLatin1String("tarvion.ini")) {
                    const QSettings hechos(archivo, QSettings::IniFormat);
                    QSettings ajustes(copia, QSettings::IniFormat);
                    for (const QString& k : hechos.allKeys())
                        if (!ajustes.contains(k))
                            ajustes.setValue(k, hechos.value(k));
                }
                continue;
            }
            ASSERT_TRUE(QFile::copy(archivo, copia)) << copia.toStdString();
        }
    }
    {
        TTable grupo;
        grupo.DatabaseName = DirPrograma();
        grupo.TableName = QStringLiteral("GrupDat");
        grupo.Open();
        grupo.Edit();
        grupo.FieldByName(QStringLiteral("PathDbfs")) = DirDatos();
        grupo.Post();
    }
    PathPrograma = DirPrograma();
    PathTemporal = DirTemporal();
    PathDbfs = DirDatos();
    PathDatos = DirDatos();
    CreaDt1();
}

void PruebaInstalada::TearDown()
{
    LiberaDt1();
    PruebaTarvion::TearDown();
}

void VaciaTablaPrueba(const QString& tabla)
{
    TTable t;
    t.DatabaseName = PathDatos;
    t.TableName = tabla;
    t.Open();
    while (!t.IsEmpty()) {
        t.First();
        t.Delete();
    }
}

void AgregaFilaPrueba(const QString& tabla, const FilaPrueba& campos)
{
    TTable t;
    t.DatabaseName = PathDatos;
    t.TableName = tabla;
    t.Open();
    t.Insert();
    for (const auto& [campo, valor] : campos)
        t.FieldByName(campo).SetValue(valor);
    t.Post();
}
