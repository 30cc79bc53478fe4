/*
 * Polls a folder on a timer and hands the bytes of each file it can read to the handlers of
 * Completa, then turns samples into templates. The reader hashes a sample into a marked feature
 * set; the enrollment compares each set with the first one and, after enough equal ones, swaps the
 * mark to give the template. Nothing is taken from the folder until the capture has started, and a
 * handler may stop it between two files.
 */
#include "platform/huella.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <stdexcept>

namespace huella_detail {

// What the stand-in's feature sets and templates start with, so bytes of one
// kind are never taken for the other.
const QByteArray kMarcaCaracteristicas = QByteArrayLiteral("TVHC\x01");
const QByteArray kMarcaPlantilla = QByteArrayLiteral("TVHP\x01");
// A sample larger than this is read only up to it.
constexpr qint64 kMaximoMuestra = 1 << 20;
constexpr int kIntervaloLectura = 200;   // ms between looks at the folder

class EnrolamientoArchivo : public EnrolamientoHuella {
public:
    void AgregaCaracteristicas(const QByteArray& c) override
    {
        // A finished enrollment, good or failed, ignores further presses until Limpia is called.
        if (estado_ != EstadoPlantillaHuella::Incompleta)
            return;
        if (!c.startsWith(kMarcaCaracteristicas)) {
            estado_ = EstadoPlantillaHuella::Fallida;
            return;
        }
        if (presiones_ == 0)
            primera_ = c;
        else if (c != primera_) {
            estado_ = EstadoPlantillaHuella::Fallida;
            return;
        }
        // The first press counts too: with kPresiones at 4, the fourth equal set raises the count
        // from 3 to 4 and the state becomes Lista.
        if (++presiones_ >= LectorHuellasArchivo::kPresiones)
            estado_ = EstadoPlantillaHuella::Lista;
    }
    EstadoPlantillaHuella Estado() const override { return estado_; }
    QByteArray Plantilla() const override
    {
        if (estado_ != EstadoPlantillaHuella::Lista)
            return {};
        return kMarcaPlantilla + primera_.mid(kMarcaCaracteristicas.size());
    }
    void Limpia() override
    {
        estado_ = EstadoPlantillaHuella::Incompleta;
        presiones_ = 0;
        primera_.clear();
    }

private:
    EstadoPlantillaHuella estado_ = EstadoPlantillaHuella::Incompleta;
    int presiones_ = 0;
    QByteArray primera_;
};

}  // namespace huella_detail

LectorHuellasArchivo::LectorHuellasArchivo(const QString& carpeta, QObject* padre)
    : LectorHuellas(padre), carpeta_(carpeta.trimmed()), reloj_(new QTimer(this))
{
    reloj_->setInterval(huella_detail::kIntervaloLectura);
    connect(reloj_, &QTimer::timeout, this, [this] { LeePresiones(); });
}

LectorHuellasArchivo::~LectorHuellasArchivo() = default;

bool LectorHuellasArchivo::IniciaCaptura()
{
    if (carpeta_.isEmpty() || !QFileInfo(carpeta_).isDir())
        return false;
    capturando_ = true;
    // A new capture forgets the remembered files, so one that could not be removed is emitted once
    // more.
    leidos_.clear();
    reloj_->start();
    return true;
}

void LectorHuellasArchivo::DetieneCaptura()
{
    capturando_ = false;
    reloj_->stop();
}

int LectorHuellasArchivo::LeePresiones()
{
    if (!capturando_)
        return 0;
    // The list is a snapshot: a file that arrives while the handlers run waits for the next call.
    const QFileInfoList archivos =
        QDir(carpeta_).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    int n = 0;
    for (const QFileInfo& a : archivos) {
        // A handler may stop the capture (the template is ready, the screen closes).
        if (!capturando_)
            break;
        const QString ruta = a.absoluteFilePath();
        if (leidos_.contains(ruta))
            continue;
        QFile f(ruta);
        // A file that cannot be opened is neither counted nor remembered, so the next tick tries
        // it again.
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray muestra = f.read(huella_detail::kMaximoMuestra);
        f.close();
        // A press is taken once: a file that cannot be removed is remembered.
        if (!QFile::remove(ruta))
            leidos_.insert(ruta);
        ++n;
        emit Completa(QStringLiteral("ARCHIVO:") + QFileInfo(carpeta_).fileName(), muestra);
    }
    return n;
}

QByteArray LectorHuellasArchivo::CaracteristicasEnrolamiento(const QByteArray& muestra) const
{
    // Whitespace at both ends does not count: samples that differ only in a final newline give the
    // same feature set, and one of whitespace alone throws.
    const QByteArray dedo = muestra.trimmed();
    if (dedo.isEmpty())
        throw std::runtime_error("La muestra de la huella esta vacia.");
    return huella_detail::kMarcaCaracteristicas + QCryptographicHash::hash(dedo, QCryptographicHash::Sha256);
}

std::unique_ptr<EnrolamientoHuella> LectorHuellasArchivo::CreaEnrolamiento() const
{
    return std::make_unique<huella_detail::EnrolamientoArchivo>();
}
