#include "support/entorno.h"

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
#include <QLockFile>
#include <QTemporaryDir>

#include <stdexcept>

void PruebaTarvion::SetUp()
{
    raiz_ = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(raiz_->isValid());
    ASSERT_TRUE(QDir().mkpath(DirPrograma()));
    ASSERT_TRUE(QDir().mkpath(DirDatos()));
    ASSERT_TRUE(QDir().mkpath(DirTemporal()));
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
    raiz_.reset();
}

QString ProgramaTrabajador()
{
    // CTest names it; a test program run by hand finds it beside itself.
    const QString nombrado = QString::fromLocal8Bit(qgetenv("TARVION_WORKER"));
    return nombrado.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/tarvion_worker") : nombrado;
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
    const QString raiz = CarpetaPlantillas();
    const QString llave = LlaveConstructor();
    const QString destino = raiz + QStringLiteral("/%1-%2").arg(llave, demo ? QStringLiteral("demo") : QStringLiteral("nueva"));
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
    return hecha;
}

}  // namespace entorno_detail

void PruebaInstalada::SetUp()
{
    PruebaTarvion::SetUp();
    const QString plantilla = entorno_detail::Plantilla(demo_);
    // The whole installation: its databases and the files the builder puts
    // beside them (settings, pictures).
    for (const char* carpeta : {"programa", "datos"}) {
        const QString origen = plantilla + u'/' + QLatin1String(carpeta);
        QDirIterator it(origen, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString archivo = it.next();
            const QString copia = Raiz() + u'/' + QLatin1String(carpeta) + archivo.mid(origen.size());
            QDir().mkpath(QFileInfo(copia).path());
            if (QFileInfo(copia).exists())
                continue;   // the fixture made it already (an empty folder's marker)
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
