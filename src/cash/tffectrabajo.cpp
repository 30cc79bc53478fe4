/*
 * Shows the working date in words in a small window with one button. The text comes from
 * FechaTrabajoEnPalabras and is set in FormActivate, not while the window is built.
 */
#include "cash/tffectrabajo.h"

#include "cash/movcaja.h"
#include "platform/formas.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TFFecTrabajo::TFFecTrabajo(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FFecTrabajo"));
    setWindowTitle(QStringLiteral("Ver fecha actual de trabajo"));
    auto* raiz = new QVBoxLayout(this);
    StFecha = new QLabel(this);
    StFecha->setObjectName(QStringLiteral("StFecha"));
    StFecha->setAlignment(Qt::AlignCenter);
    QFont f = StFecha->font();
    f.setBold(true);
    // Six points above the font the label already has, so the date grows with the style in use.
    f.setPointSize(f.pointSize() + 6);
    StFecha->setFont(f);
    StFecha->setFrameShape(QFrame::Panel);
    StFecha->setFrameShadow(QFrame::Sunken);
    StFecha->setMinimumHeight(60);
    raiz->addWidget(StFecha);
    BitOk = new QPushButton(QStringLiteral("Ok."), this);
    BitOk->setObjectName(QStringLiteral("BitOk"));
    BitOk->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    raiz->addWidget(BitOk, 0, Qt::AlignHCenter);
    connect(BitOk, &QPushButton::clicked, this, &QDialog::accept);
    resize(460, 150);
    // Locks the size given just before, so the user cannot resize the window.
    setFixedSize(size());
}

void TFFecTrabajo::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

// Reads the date on activation, so the label stays empty until then.
void TFFecTrabajo::FormActivate() { StFecha->setText(FechaTrabajoEnPalabras()); }
