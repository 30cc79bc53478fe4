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
#include <QFile>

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

namespace {

// The builder runs once per test program and kind; each test gets a copy.
QString Plantilla(bool demo)
{
    static std::unique_ptr<QTemporaryDir> plantillas[2];
    auto& dir = plantillas[demo ? 1 : 0];
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>();
        const Instalacion i = CreaInstalacion(dir->path(), QStringLiteral("1111"), demo);
        CarpetaDatos::Cierra(i.carpetaPrograma);
        CarpetaDatos::Cierra(i.carpetaDatos);
    }
    return dir->path();
}

}  // namespace

void PruebaInstalada::SetUp()
{
    PruebaTarvion::SetUp();
    const QString plantilla = Plantilla(demo_);
    for (const char* carpeta : {"programa", "datos"}) {
        const QString archivo = QStringLiteral("/%1/").arg(QLatin1String(carpeta)) + CarpetaDatos::NombreArchivo();
        ASSERT_TRUE(QFile::copy(plantilla + archivo, Raiz() + archivo)) << archivo.toStdString();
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
