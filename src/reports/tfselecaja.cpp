/*
 * Asks for confirmation before closing registers and leaves the answer in two globals: Parametro3
 * is "Si" or "No", and Parametro4 is "Todas", a register number or empty. FormActivate starts from
 * "No", BtOkClick writes the acceptance, and the other ways out pass through BtAbandonaClick, so
 * the caller can rely on Parametro3 alone.
 */
#include "reports/tfselecaja.h"

#include "core/globales.h"
#include "core/texto.h"
#include "platform/formas.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TFSeleCaja::TFSeleCaja(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FSeleCaja"));
    setWindowTitle(QStringLiteral("Cierre de Cajas"));
    auto* raiz = new QVBoxLayout(this);
    auto* fila = new QHBoxLayout;
    LbCaja = new QLabel(QStringLiteral("Caja:"), this);
    LbCaja->setObjectName(QStringLiteral("LbCaja"));
    EdCaja = new QLineEdit(this);
    EdCaja->setObjectName(QStringLiteral("EdCaja"));
    EdCaja->setReadOnly(true);
    EdCaja->setMaxLength(3);
    EdCaja->setFixedWidth(60);
    fila->addWidget(LbCaja);
    fila->addWidget(EdCaja);
    fila->addStretch();
    raiz->addLayout(fila);
    ChCaja = new QCheckBox(QStringLiteral("Todas las Cajas"), this);
    ChCaja->setObjectName(QStringLiteral("ChCaja"));
    // The documents of every register are shown: the choice is fixed.
    ChCaja->setChecked(true);
    ChCaja->setEnabled(false);
    raiz->addWidget(ChCaja);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    BtOk = new QPushButton(QStringLiteral("&Ok."), this);
    BtOk->setObjectName(QStringLiteral("BtOk"));
    BtOk->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    BtAbandona = new QPushButton(QStringLiteral("&Abandona"), this);
    BtAbandona->setObjectName(QStringLiteral("BtAbandona"));
    BtAbandona->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    for (QPushButton* b : {BtOk, BtAbandona}) {
        // In a QDialog an auto-default button would be pressed by Enter in the edit; here Enter
        // only moves the focus to BtOk.
        b->setAutoDefault(false);
        botones->addWidget(b);
    }
    raiz->addLayout(botones);

    AlPulsar(BtOk, this, &TFSeleCaja::BtOkClick);
    AlPulsar(BtAbandona, this, &TFSeleCaja::BtAbandonaClick);
    AlPulsar(ChCaja, this, &TFSeleCaja::ChCajaClick);
    connect(EdCaja, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdCajaExit(); }); });
    connect(EdCaja, &QLineEdit::returnPressed, this, [this] { BtOk->setFocus(); });
    adjustSize();
    setFixedSize(size());
}

void TFSeleCaja::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void TFSeleCaja::FormActivate()
{
    Parametro3 = QStringLiteral("No");
    Parametro4.clear();
    // Brings the edit and its label into line with the box: while it is checked, both are
    // disabled.
    ChCajaClick();
    EdCaja->setText(NumeroEsta);
    BtOk->setFocus();
}

void TFSeleCaja::ChCajaClick()
{
    const bool una = !ChCaja->isChecked();
    EdCaja->setEnabled(una);
    LbCaja->setEnabled(una);
}

// Drops decimals and pads to three digits, so "7" becomes "007".
void TFSeleCaja::EdCajaExit() { EdCaja->setText(RellenaCeros(FormateaNumero(EdCaja->text(), 0), 3)); }

void TFSeleCaja::BtOkClick()
{
    Parametro3 = QStringLiteral("Si");
    Parametro4 = ChCaja->isChecked() ? QStringLiteral("Todas") : EdCaja->text();
    accept();
}

void TFSeleCaja::BtAbandonaClick()
{
    Parametro3 = QStringLiteral("No");
    Parametro4.clear();
    // The qualified call is needed: this class's reject() calls this method, and a plain reject()
    // would recurse without end.
    QDialog::reject();
}

// QDialog calls reject() on Escape and when the window is closed, so both leave "No" just as the
// button does.
void TFSeleCaja::reject() { BtAbandonaClick(); }
