#include "support/entorno.h"

#include "core/globales.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/mensajes.h"

#include <QDir>

void PruebaTarvion::SetUp()
{
    raiz_ = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(raiz_->isValid());
    ASSERT_TRUE(QDir().mkpath(DirPrograma()));
    ASSERT_TRUE(QDir().mkpath(DirDatos()));
    ASSERT_TRUE(QDir().mkpath(DirTemporal()));
    ReiniciaGlobales();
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
    return QString::fromLocal8Bit(qgetenv("TARVION_WORKER"));
}
