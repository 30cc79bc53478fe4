// The fingerprint part of the staff master: four presses of one finger on the
// reader make the enrollment template, which the person's save writes to his
// template file.
#include "config/personal.h"
#include "config/tfmntcajeros.h"

#include "platform/bloquesforma.h"
#include "platform/controles.h"
#include "platform/formas.h"
#include "platform/huella.h"
#include "platform/mensajes.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

// The fingerprint's group: the capture switch, "Registrar", the presses still
// wanted and the reader's data.
QGroupBox* TFMntCajeros::CreaPanelHuella(QWidget* padre)
{
    auto* huella = new QGroupBox(padre);
    huella->setObjectName(QStringLiteral("GbHuella"));
    auto* hg = new QGridLayout(huella);
    ChCaptura = new QCheckBox(QStringLiteral("Activa captura de huella dactilar"), huella);
    ChCaptura->setObjectName(QStringLiteral("ChCaptura"));
    ChCaptura->setEnabled(false);
    BitRegistrar = BotonControl(huella, "BitRegistrar", QStringLiteral("Registrar"));
    BitRegistrar->setEnabled(false);
    LbMensajeHuella = new QLabel(huella);
    LbMensajeHuella->setObjectName(QStringLiteral("LbMensajeHuella"));
    LbMensajeHuella->setWordWrap(true);
    hg->addWidget(ChCaptura, 0, 0, 1, 2);
    hg->addWidget(BitRegistrar, 0, 2);
    PnHuella = new QFrame(huella);
    PnHuella->setObjectName(QStringLiteral("PnHuella"));
    PnHuella->setFrameShape(QFrame::StyledPanel);
    auto* ph = new QHBoxLayout(PnHuella);
    auto* dedo = new QLabel(PnHuella);
    dedo->setPixmap(style()->standardIcon(QStyle::SP_DialogYesButton).pixmap(40, 40));
    ph->addWidget(dedo);
    LbContador = new QLabel(QStringLiteral("4"), PnHuella);
    LbContador->setObjectName(QStringLiteral("LbContador"));
    QFont grande = LbContador->font();
    grande.setPointSize(28);
    grande.setBold(true);
    LbContador->setFont(grande);
    LbContador->setMinimumWidth(40);
    ph->addWidget(LbContador);
    auto* campos = new QFormLayout;
    EdId = new QLineEdit(QStringLiteral("Fingerprint1"), PnHuella);
    EdId->setObjectName(QStringLiteral("EdId"));
    EdDpi = new QLineEdit(QStringLiteral("500"), PnHuella);
    EdDpi->setObjectName(QStringLiteral("EdDpi"));
    EdEnrollCount = new QLineEdit(QStringLiteral("3"), PnHuella);
    EdEnrollCount->setObjectName(QStringLiteral("EdEnrollCount"));
    StSensor = DatoControl(PnHuella, "StSensor");
    StIndex = DatoControl(PnHuella, "StIndex");
    StSerial = DatoControl(PnHuella, "StSerial");
    for (QLineEdit* e : {EdId, EdDpi, EdEnrollCount})
        e->setFixedWidth(110);
    for (QLabel* l : {StSensor, StIndex, StSerial})
        l->setMinimumWidth(150);
    campos->addRow(QStringLiteral("ID:"), EdId);
    campos->addRow(QStringLiteral("DPI:"), EdDpi);
    campos->addRow(QStringLiteral("EnrollCount:"), EdEnrollCount);
    auto* campos2 = new QFormLayout;
    campos2->addRow(QStringLiteral("Sensor Nr.:"), StSensor);
    campos2->addRow(QStringLiteral("Index:"), StIndex);
    campos2->addRow(QStringLiteral("Serial Num:"), StSerial);
    ph->addLayout(campos);
    ph->addLayout(campos2);
    hg->addWidget(PnHuella, 1, 0, 1, 3);
    hg->addWidget(LbMensajeHuella, 2, 0, 1, 3);
    PnHuella->hide();
    return huella;
}

void TFMntCajeros::PreparaHuella()
{
    lector_ = std::make_unique<LectorHuellasArchivo>(CarpetaLectorHuellas());
    enrolamiento_ = lector_->CreaEnrolamiento();
    connect(lector_.get(), &LectorHuellas::Completa, this, [this](const QString& serie, const QByteArray& muestra) {
        EjecutaProtegido([&] { CapturaCompleta(serie, muestra); });
    });
    ReiniciaEnrolamiento();
    for (QWidget* w : {static_cast<QWidget*>(EdId), static_cast<QWidget*>(EdDpi),
                       static_cast<QWidget*>(EdEnrollCount), static_cast<QWidget*>(BitRegistrar)})
        w->setEnabled(false);
}

void TFMntCajeros::TerminaHuella()
{
    if (lector_)
        lector_->DetieneCaptura();
}

void TFMntCajeros::ReiniciaEnrolamiento()
{
    presiones_ = 0;
    capturaActiva_ = true;
    enrolamiento_->Limpia();
}

void TFMntCajeros::ChCapturaClick()
{
    const bool si = ChCaptura->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(EdId), static_cast<QWidget*>(EdDpi),
                       static_cast<QWidget*>(EdEnrollCount), static_cast<QWidget*>(BitRegistrar)})
        w->setEnabled(si);
    if (si) {
        LbContador->hide();
        EdId->setText(EdCodigo->text());
    } else {
        // Presses go nowhere once the box is off, and a template taken for
        // one person is never saved for the next.
        lector_->DetieneCaptura();
        ReiniciaEnrolamiento();
        LbMensajeHuella->clear();
    }
    PnHuella->setVisible(si);
}

void TFMntCajeros::BitRegistrarClick()
{
    LbContador->setText(QStringLiteral("4"));
    LbContador->show();
    LbMensajeHuella->setText(QStringLiteral("Presione su dedo indice 4 veces sobre el lector."));
    ReiniciaEnrolamiento();
    if (!lector_->IniciaCaptura()) {
        LbMensajeHuella->setText(QStringLiteral("Falla al iniciar la captura."));
        Mensajes::Error(QStringLiteral("Falla al iniciar la captura."));
    }
}

void TFMntCajeros::CapturaCompleta(const QString& serie, const QByteArray& muestra)
{
    // Presses after the template is ready change nothing.
    if (!capturaActiva_)
        return;
    StSerial->setText(serie);
    try {
        enrolamiento_->AgregaCaracteristicas(lector_->CaracteristicasEnrolamiento(muestra));
    } catch (const std::exception& e) {
        Mensajes::Error(QStringLiteral("Exception in OnComplete: ") + QString::fromUtf8(e.what()));
        return;
    }
    ++presiones_;
    static const char* const kFaltan[] = {"Presione el lector 3 veces mas.", "Presione el lector 2 veces mas.",
                                          "Presione el lector 1 vez mas."};
    if (presiones_ >= 1 && presiones_ <= 3) {
        LbContador->setText(QString::number(4 - presiones_));
        LbMensajeHuella->setText(QString::fromLatin1(kFaltan[presiones_ - 1]));
    }
    switch (enrolamiento_->Estado()) {
    case EstadoPlantillaHuella::Lista:
        LbContador->hide();
        capturaActiva_ = false;
        LbMensajeHuella->setText(QStringLiteral("Huella lista para grabar."));
        break;
    case EstadoPlantillaHuella::Fallida:
        // The capture goes on: the next four presses start anew.
        LbContador->setText(QStringLiteral("4"));
        LbMensajeHuella->setText(QStringLiteral("Enrollment failed.  Make sure to press the same finger 4 times."));
        enrolamiento_->Limpia();
        presiones_ = 0;
        break;
    case EstadoPlantillaHuella::Incompleta:
        break;
    }
}

bool TFMntCajeros::GrabaHuella(const QString& tipo, const QString& codigo)
{
    const QByteArray plantilla = enrolamiento_->Plantilla();
    if (plantilla.isEmpty() || !GrabaPlantillaHuella(tipo, codigo, plantilla)) {
        Mensajes::Error(QStringLiteral("Trouble saving data"));
        return false;
    }
    return true;
}
