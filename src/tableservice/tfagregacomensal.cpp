/*
 * Shows a table's covers, lets the user step them up or down, and writes the result to the table's
 * row on acceptance. FormActivate fills the labels from Parametro12, the plus and minus buttons go
 * through Suma, and BitAceptaClick stores what stAfterAgrega shows. The labels are the only place
 * where the running counts live, so each step parses their text and writes it back. The row itself
 * is left alone until BitAceptaClick.
 */
#include "tableservice/tfagregacomensal.h"

#include "core/datos.h"
#include "core/globales.h"
#include "core/texto.h"
#include "platform/formas.h"
#include "tableservice/aperturamesa.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Reads a count from a label; blanks around it are ignored, and empty or non-numeric text raises
// EConvertError instead of passing as 0.
int LeeEntero(const QLabel* l)
{
    bool ok = false;
    const int v = l->text().trimmed().toInt(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' no es un valor entero valido.").arg(l->text()));
    return v;
}

QLabel* Texto(const QString& texto, QWidget* padre, const char* nombre)
{
    auto* l = new QLabel(texto, padre);
    l->setObjectName(QString::fromLatin1(nombre));
    return l;
}

}  // namespace

TFAgregaComensal::TFAgregaComensal(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FAgregaComensal"));
    setWindowTitle(QStringLiteral("Agrega, Quita comensales a la Mesa"));
    auto* raiz = new QVBoxLayout(this);
    auto* rejilla = new QGridLayout;
    Label1 = Texto(QStringLiteral("Numero actual de Comensales: "), this, "Label1");
    stNumComensal = Texto({}, this, "stNumComensal");
    StaticText1 = Texto(QStringLiteral("Agrego/Quito:"), this, "StaticText1");
    stNuevo = Texto(QStringLiteral("0"), this, "stNuevo");
    Label2 = Texto(QStringLiteral("Despues de agregar o quitar:"), this, "Label2");
    stAfterAgrega = Texto({}, this, "stAfterAgrega");
    for (QLabel* l : {stNumComensal, stNuevo, stAfterAgrega}) {
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(60);
    }
    BitSuma = new QPushButton(QStringLiteral("+"), this);
    BitSuma->setObjectName(QStringLiteral("BitSuma"));
    BitSuma->setToolTip(QStringLiteral("Agrega comensal a la mesa"));
    BitResta = new QPushButton(QStringLiteral("-"), this);
    BitResta->setObjectName(QStringLiteral("BitResta"));
    BitResta->setToolTip(QStringLiteral("Quita comensal de la mesa"));
    rejilla->addWidget(Label1, 0, 0);
    rejilla->addWidget(stNumComensal, 0, 1);
    rejilla->addWidget(StaticText1, 1, 0);
    rejilla->addWidget(stNuevo, 1, 1);
    rejilla->addWidget(BitSuma, 1, 2);
    rejilla->addWidget(BitResta, 1, 3);
    rejilla->addWidget(Label2, 2, 0);
    rejilla->addWidget(stAfterAgrega, 2, 1);
    raiz->addLayout(rejilla);
    auto* botones = new QHBoxLayout;
    BitAcepta = new QPushButton(QStringLiteral("A&ceptar"), this);
    BitAcepta->setObjectName(QStringLiteral("BitAcepta"));
    BitAbandona = new QPushButton(QStringLiteral("A&bandona"), this);
    BitAbandona->setObjectName(QStringLiteral("BitAbandona"));
    // With auto-default off, Enter does not trigger one of these as the dialog's default button
    // and so change or save the count.
    for (QPushButton* b : {BitSuma, BitResta, BitAcepta, BitAbandona})
        b->setAutoDefault(false);
    botones->addWidget(BitAcepta);
    botones->addWidget(BitAbandona);
    raiz->addLayout(botones);

    AlPulsar(BitSuma, this, &TFAgregaComensal::BitSumaClick);
    AlPulsar(BitResta, this, &TFAgregaComensal::BitRestaClick);
    AlPulsar(BitAcepta, this, &TFAgregaComensal::BitAceptaClick);
    AlPulsar(BitAbandona, this, &TFAgregaComensal::BitAbandonaClick);

    resize(380, 150);
    // Fixed after resize, so the size just given is the one that stays.
    setFixedSize(size());
}

void TFAgregaComensal::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void TFAgregaComensal::FormActivate()
{
    BitSuma->setFocus();
    // The text is added to the caption already there, so a second call would add it again.
    setWindowTitle(windowTitle() + QLatin1Char(' ') + Parametro22);
    stNumComensal->setText(Parametro12);
    stAfterAgrega->setText(Parametro12);
}

void TFAgregaComensal::Suma(int cambio)
{
    // Both counts are read before either changes: a text that is not a whole
    // number changes nothing.
    const int nuevo = LeeEntero(stNuevo) + cambio;
    const int despues = LeeEntero(stAfterAgrega) + cambio;
    stNuevo->setText(QString::number(std::max(nuevo, 0)));
    // Each count stops at 0 on its own. From 1 cover, the first minus gives 0 and a second one
    // gives -1, which is shown as 0.
    stAfterAgrega->setText(QString::number(std::max(despues, 0)));
}

void TFAgregaComensal::BitSumaClick() { Suma(1); }

void TFAgregaComensal::BitRestaClick() { Suma(-1); }

void TFAgregaComensal::BitAceptaClick()
{
    // BuscaMesaActual leaves TMesas on the current table's row, which the edit below relies on;
    // when it finds none, nothing is written and the dialog still closes.
    if (BuscaMesaActual()) {
        TTable& m = Dt1->TMesas;
        m.Edit();
        try {
            m.FieldByName(QStringLiteral("Comensales")) = stAfterAgrega->text();
            m.Post();
        } catch (...) {
            // The row must not stay in edit mode after a failure, and the rethrow keeps accept
            // from running.
            m.Cancel();
            throw;
        }
    }
    accept();
}

void TFAgregaComensal::BitAbandonaClick() { reject(); }
