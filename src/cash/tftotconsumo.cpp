/*
 * Shows three amounts, paid, open on the tables and their estimate, in a fixed-size dialog.
 * FormActivate starts CargaMontos, which calculates in the same thread and lets a callback write
 * the partial figures into the labels. The final values are written once the calculation returns.
 */
#include "cash/tftotconsumo.h"

#include "cash/consumocaja.h"
#include "core/cifras.h"
#include "core/texto.h"
#include "platform/formas.h"
#include "platform/piezasforma.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace tftotconsumo_detail {

QLabel* Monto(QWidget* padre, const char* nombre)
{
    auto* l = new QLabel(QStringLiteral("0"), padre);
    l->setObjectName(QString::fromLatin1(nombre));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(140);
    // Starts from the label's own font, so the figures stay four points above the normal text: 9
    // points become 13.
    QFont f = l->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    l->setFont(f);
    return l;
}

}  // namespace tftotconsumo_detail

TFTotConsumo::TFTotConsumo(QWidget* parent) : QDialog(parent)
{
    using namespace tftotconsumo_detail;
    setObjectName(QStringLiteral("FTotConsumo"));
    setWindowTitle(QStringLiteral("Total consumo"));
    auto* raiz = new QVBoxLayout(this);
    auto* r = new QGridLayout;
    stPagado = Monto(this, "stPagado");
    stConsumo = Monto(this, "stConsumo");
    stEstimado = Monto(this, "stEstimado");
    int f = 0;
    // The list copies the label pointers, so the three Monto calls must come first. The order of
    // the pairs gives the grid rows 0 to 2.
    for (auto [texto, monto] : {std::pair{"Total Pagado:", stPagado}, std::pair{"Total en Mesas:", stConsumo},
                                std::pair{"Total Estimado:", stEstimado}}) {
        r->addWidget(new QLabel(QString::fromLatin1(texto), this), f, 0);
        r->addWidget(monto, f, 1);
        ++f;
    }
    raiz->addLayout(r);
    PnProceso = AvisoProceso(this, "PnProceso");
    raiz->addWidget(PnProceso);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    BtOk = new QPushButton(QStringLiteral("Ok."), this);
    BtOk->setObjectName(QStringLiteral("BtOk"));
    BtOk->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    botones->addWidget(BtOk);
    raiz->addLayout(botones);
    AlPulsar(BtOk, this, &TFTotConsumo::BtOkClick);
    // The layout has to settle its size first, since the next line freezes whatever size the
    // dialog has.
    adjustSize();
    setFixedSize(size());
}

void TFTotConsumo::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void TFTotConsumo::FormActivate() { CargaMontos(); }

void TFTotConsumo::CargaMontos()
{
    using namespace tftotconsumo_detail;
    PnProceso->show();
    // Painted at once, because the calculation below keeps the event loop from doing it.
    PnProceso->repaint();
    // The callback updates the paid and open amounts as they grow; the estimate is written only
    // from the finished totals.
    const TotalesConsumo t = CalculaTotalesConsumo([this](const TotalesConsumo& parcial) {
        stPagado->setText(MilesDeEntero(parcial.pagado));
        stConsumo->setText(MilesDeEntero(parcial.enMesas));
    });
    stPagado->setText(MilesDeEntero(t.pagado));
    stConsumo->setText(MilesDeEntero(t.enMesas));
    stEstimado->setText(MilesDeEntero(t.Estimado()));
    PnProceso->hide();
}

void TFTotConsumo::BtOkClick() { accept(); }
