/*
 * Asks whether to leave the program and gives the answer twice, in AccesoRechazado and in the
 * dialog result. Each showing goes through FormActivate, which makes BitNo the default again. The
 * password dialog uses the same global for a refused login, so callers should read it before
 * another dialog changes it.
 */
#include "core/tfsalir.h"

#include "core/globales.h"
#include "platform/formas.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFSalir::TFSalir(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FSalir"));
    setWindowTitle(QStringLiteral("Salir del Sistema"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* raiz = new QVBoxLayout(this);
    StPregunta = new QLabel(QStringLiteral("Salir del Sistema"), this);
    StPregunta->setObjectName(QStringLiteral("StPregunta"));
    StPregunta->setAlignment(Qt::AlignCenter);
    QFont f = StPregunta->font();
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    StPregunta->setFont(f);
    raiz->addWidget(StPregunta, 1);
    auto* botones = new QHBoxLayout;
    BitSi = new QPushButton(QStringLiteral("&Si"), this);
    BitSi->setObjectName(QStringLiteral("BitSi"));
    BitNo = new QPushButton(QStringLiteral("&No"), this);
    BitNo->setObjectName(QStringLiteral("BitNo"));
    for (QPushButton* b : {BitSi, BitNo}) {
        // With auto-default off, moving the focus does not move the default, so Enter goes to the
        // button chosen in FormActivate.
        b->setAutoDefault(false);
        b->setMinimumSize(100, 40);
        botones->addWidget(b);
    }
    raiz->addLayout(botones);
    AlPulsar(BitSi, this, &TFSalir::BitSiClick);
    AlPulsar(BitNo, this, &TFSalir::BitNoClick);
    resize(300, 140);
    setFixedSize(size());
}

void TFSalir::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormActivate();
}

void TFSalir::FormActivate()
{
    BitNo->setDefault(true);
    BitNo->setFocus();
}

void TFSalir::BitSiClick()
{
    // Set before done(), so the answer is in place when the caller resumes.
    AccesoRechazado = 1;
    done(QDialog::Accepted);
}

void TFSalir::BitNoClick()
{
    AccesoRechazado = 0;
    done(QDialog::Rejected);
}

void TFSalir::keyPressEvent(QKeyEvent* e)
{
    // Esc leaves the program, as "&Si" does.
    if (e->key() == Qt::Key_Escape) {
        // QDialog would reject on Esc, the opposite answer, so the key is taken before the base
        // class sees it.
        EjecutaProtegido([this] { BitSiClick(); });
        return;
    }
    QDialog::keyPressEvent(e);
}
