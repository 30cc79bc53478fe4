/*
 * Builds a fixed-size notice with one bold message and an Ok button, whose click accepts and so
 * closes the dialog.
 */
#include "core/tfinfrecetaalternativa.h"

#include "platform/formas.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFInfRecetaAlternativa::TFInfRecetaAlternativa(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FInfRecetaAlternativa"));
    setWindowTitle(QStringLiteral("Informacion de Trabajo"));
    auto* raiz = new QVBoxLayout(this);
    StMensaje = new QLabel(QStringLiteral("Actualmente trabajando con receta alternativa."), this);
    StMensaje->setObjectName(QStringLiteral("StMensaje"));
    StMensaje->setAlignment(Qt::AlignCenter);
    QFont f = StMensaje->font();
    f.setPointSize(f.pointSize() + 2);
    f.setBold(true);
    StMensaje->setFont(f);
    // The stretch of 1 gives the label the spare height, so the button, added with 0, keeps its
    // own size at the bottom.
    raiz->addWidget(StMensaje, 1);
    BitOk = new QPushButton(QStringLiteral("Ok."), this);
    BitOk->setObjectName(QStringLiteral("BitOk"));
    raiz->addWidget(BitOk, 0, Qt::AlignHCenter);
    AlPulsar(BitOk, this, &TFInfRecetaAlternativa::BitOkClick);
    // As wide as its text needs, never narrower than the design.
    setFixedSize(sizeHint().expandedTo(QSize(380, 140)));
}

void TFInfRecetaAlternativa::BitOkClick() { accept(); }
