/*
 * Puts a two-way question with two tall buttons and hands the answer back through the global
 * CuentaParcial, not through the dialog result: both answers end in accept(), so a caller has to
 * read the global to tell them apart. The constructor builds and wires the widgets, showEvent
 * passes through ActivaAlMostrar, and each click handler writes the global before it closes the
 * dialog.
 */
#include "tableservice/tfselcmdparcial.h"

#include "core/globalesrest.h"
#include "platform/formas.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFSelCmdParcial::TFSelCmdParcial(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FSelCmdParcial"));
    setWindowTitle(QStringLiteral("Impresion de cuenta"));
    auto* raiz = new QVBoxLayout(this);
    PnParcial = new QFrame(this);
    PnParcial->setObjectName(QStringLiteral("PnParcial"));
    PnParcial->setFrameShape(QFrame::StyledPanel);
    auto* capa = new QVBoxLayout(PnParcial);
    for (const char* texto : {"Seleccione el tipo de cuenta a imprimir:",
                              "Parcial: Imprime la Cuenta y no cambia el estado de la mesa.",
                              "Final: Imprime la Cuenta y cambia el estado de la mesa."})
        capa->addWidget(new QLabel(QString::fromLatin1(texto), PnParcial));
    BitCntaParcial = new QPushButton(QStringLiteral("Imprime Cuenta Parcial"), PnParcial);
    BitCntaParcial->setObjectName(QStringLiteral("BitCntaParcial"));
    BitCntaTotal = new QPushButton(QStringLiteral("Imprime Cuenta Final"), PnParcial);
    BitCntaTotal->setObjectName(QStringLiteral("BitCntaTotal"));
    for (QPushButton* b : {BitCntaParcial, BitCntaTotal}) {
        b->setMinimumHeight(48);
        capa->addWidget(b);
    }
    raiz->addWidget(PnParcial);
    AlPulsar(BitCntaParcial, this, &TFSelCmdParcial::BitCntaParcialClick);
    AlPulsar(BitCntaTotal, this, &TFSelCmdParcial::BitCntaTotalClick);
    adjustSize();
    // The order matters: adjustSize() fits the window to the finished layout and setFixedSize()
    // then freezes that size, so both come after the last widget is added.
    setFixedSize(size());
}

void TFSelCmdParcial::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void TFSelCmdParcial::FormActivate()
{
    // Enter right away chooses the partial pre-bill.
    BitCntaParcial->setDefault(true);
    BitCntaParcial->setFocus();
}

void TFSelCmdParcial::BitCntaParcialClick()
{
    // Written before accept(), so the answer is already in place when the caller regains control.
    CuentaParcial = QStringLiteral("1");
    accept();
}

void TFSelCmdParcial::BitCntaTotalClick()
{
    CuentaParcial = QStringLiteral("0");
    accept();
}
