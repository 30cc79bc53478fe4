// Fingerprint capture and enrollment. The original drove a commercial reader
// and its template engine; no such reader exists here, so the staff screen
// talks to this small interface, and the only implementation is a stand-in
// backed by a folder: each file that appears in it is one finger press, its
// bytes the sample. Four presses of one finger (the same bytes) give a
// template that depends only on that finger; a press of another finger makes
// the enrollment fail.
//
// Files are taken in name order, hidden ones (a leading ".") skipped, and each
// is removed once read: whoever drops a press should write it under a hidden
// name and rename it, so a half-written file is never taken.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QSet>
#include <QString>
#include <memory>

class QTimer;

enum class EstadoPlantillaHuella { Incompleta, Lista, Fallida };

// Collects the feature sets of the presses of one finger into a template.
class EnrolamientoHuella {
public:
    virtual ~EnrolamientoHuella() = default;
    virtual void AgregaCaracteristicas(const QByteArray& caracteristicas) = 0;
    virtual EstadoPlantillaHuella Estado() const = 0;
    // The serialized template; empty unless Estado() is Lista.
    virtual QByteArray Plantilla() const = 0;
    virtual void Limpia() = 0;
};

// A reader: Completa is emitted once per finger press while the capture runs.
class LectorHuellas : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~LectorHuellas() override = default;

    // False when the capture cannot start (no reader); nothing is emitted then.
    virtual bool IniciaCaptura() = 0;
    virtual void DetieneCaptura() = 0;
    virtual bool Capturando() const = 0;
    // The feature set of a sample, for enrollment; throws on a sample that
    // cannot be read.
    virtual QByteArray CaracteristicasEnrolamiento(const QByteArray& muestra) const = 0;
    // An enrollment that understands this reader's feature sets.
    virtual std::unique_ptr<EnrolamientoHuella> CreaEnrolamiento() const = 0;

signals:
    void Completa(const QString& serie, const QByteArray& muestra);
};

// The stand-in reader on a folder (empty: no reader, the capture never starts).
class LectorHuellasArchivo : public LectorHuellas {
    Q_OBJECT
public:
    // Presses an enrollment needs.
    static constexpr int kPresiones = 4;

    explicit LectorHuellasArchivo(const QString& carpeta, QObject* padre = nullptr);
    ~LectorHuellasArchivo() override;

    bool IniciaCaptura() override;
    void DetieneCaptura() override;
    bool Capturando() const override { return capturando_; }
    QByteArray CaracteristicasEnrolamiento(const QByteArray& muestra) const override;
    std::unique_ptr<EnrolamientoHuella> CreaEnrolamiento() const override;

    // Takes the presses waiting in the folder now (the capture's timer calls
    // it a few times a second); how many were emitted. Nothing while stopped.
    int LeePresiones();
    const QString& Carpeta() const { return carpeta_; }

private:
    QString carpeta_;
    QTimer* reloj_;
    bool capturando_ = false;
    QSet<QString> leidos_;   // presses read that could not be removed
};
