/*
 * Sets all stock to zero after a deliberate confirmation. The accept button is enabled only
 * through the tick box, and BitAceptaClick checks the box again before it calls InventarioACero.
 * That process reports back through two callbacks that drive the progress bar. Once it has
 * returned, ejecutado_ keeps the button disabled for as long as this dialog exists.
 */
#include "inventory/tfinventariocero.h"

#include "core/globales.h"
#include "inventory/procesosinventario.h"
#include "platform/colores.h"
#include "platform/formas.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TFInventarioCero::TFInventarioCero(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FInventarioCero"));
    setWindowTitle(QStringLiteral("Llevar Inventario a 0"));
    auto* raiz = new QVBoxLayout(this);
    auto* arriba = new QFrame(this);
    arriba->setObjectName(QStringLiteral("PnSuperior"));
    PintaFondo(arriba, ColorBgr(ColorForma1));
    auto* av = new QVBoxLayout(arriba);
    auto* atencion = new QLabel(QStringLiteral("** ATENCION **"), arriba);
    QFont f = atencion->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    atencion->setFont(f);
    atencion->setAlignment(Qt::AlignCenter);
    av->addWidget(atencion);
    av->addWidget(new QLabel(QStringLiteral("Este proceso pondra todos los contadores del Inventario en Cero  ( 0 )."), arriba));
    av->addWidget(
        new QLabel(QStringLiteral("Este proceso es irreversible. Si no esta seguro, abandone esta operacion."), arriba));
    raiz->addWidget(arriba);
    auto* abajo = new QFrame(this);
    abajo->setObjectName(QStringLiteral("PnInferior"));
    PintaFondo(abajo, ColorBgr(ColorForma2));
    auto* bv = new QVBoxLayout(abajo);
    ChContinuar = new QCheckBox(QStringLiteral("Si desea continuar, active la casilla y presione aceptar."), abajo);
    ChContinuar->setObjectName(QStringLiteral("ChContinuar"));
    bv->addWidget(ChContinuar);
    ProgressBar1 = new QProgressBar(abajo);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 1);
    ProgressBar1->setValue(0);
    bv->addWidget(ProgressBar1);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    BitAcepta = new QPushButton(QStringLiteral("A&ceptar"), abajo);
    BitAcepta->setObjectName(QStringLiteral("BitAcepta"));
    // Push buttons in a QDialog are autoDefault unless told otherwise, and Enter could then press
    // one. With it off on both buttons, Enter cannot start this irreversible process by accident.
    BitAcepta->setAutoDefault(false);
    BitAbandona = new QPushButton(QStringLiteral("&Abandona"), abajo);
    BitAbandona->setObjectName(QStringLiteral("BitAbandona"));
    BitAbandona->setAutoDefault(false);
    botones->addWidget(BitAcepta);
    botones->addWidget(BitAbandona);
    bv->addLayout(botones);
    raiz->addWidget(abajo);
    BitAcepta->setEnabled(false);
    // Ticking the box again after a run does not enable the button, because ejecutado_ is then
    // true.
    connect(ChContinuar, &QCheckBox::toggled, this, [this](bool marcada) { BitAcepta->setEnabled(marcada && !ejecutado_); });
    AlPulsar(BitAcepta, this, &TFInventarioCero::BitAceptaClick);
    connect(BitAbandona, &QPushButton::clicked, this, &QDialog::reject);
    resize(520, 220);
    setFixedSize(size());
}

void TFInventarioCero::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void TFInventarioCero::FormActivate()
{
    BitAcepta->setEnabled(false);
    // The focus starts on the button that leaves, so a stray space bar closes the dialog and
    // changes nothing.
    BitAbandona->setFocus();
}

void TFInventarioCero::BitAceptaClick()
{
    if (!ChContinuar->isChecked())
        return;
    AvanceProceso a;
    a.maximo = [this](int n) {
        // A QProgressBar with the range 0 to 0 shows a busy animation, so the maximum is at least
        // 1: n = 0 gives 0 to 1, n = 250 gives 0 to 250.
        ProgressBar1->setRange(0, std::max(1, n));
        ProgressBar1->setValue(0);
    };
    // The value stops at the maximum: with a maximum of 3, a fourth step leaves it at 3.
    a.paso = [this] { ProgressBar1->setValue(std::min(ProgressBar1->value() + 1, ProgressBar1->maximum())); };
    InventarioACero(a);
    // Set only after InventarioACero has returned. If it throws, ejecutado_ stays false and the
    // button stays enabled for another try.
    ejecutado_ = true;
    BitAcepta->setEnabled(false);
}
