/*
 * Collects a number as text from sixteen numbered keys and returns it through Parametro23. btClick
 * appends to sValorNumero; Enter passes that text through NumeroSelector, "Abandona" replaces it
 * with "0", and both finish in Cierra, which publishes the value before closing.
 */
#include "tableservice/tfselector.h"

#include "core/globales.h"
#include "core/texto.h"
#include "platform/formas.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QString NumeroSelector(const QString& tecleado)
{
    QString n = ExtraeDigitos(tecleado);
    // Stays true when there are no digits at all, since the loop never runs, so "" and "00" both
    // become "1".
    bool soloCeros = true;
    for (QChar c : n)
        soloCeros = soloCeros && c == u'0';
    if (soloCeros)
        n = QStringLiteral("1");
    return ExtraeDerecha(n, 8);
}

TFSelector::TFSelector(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FSelector"));
    setWindowTitle(QStringLiteral("Selector"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* raiz = new QVBoxLayout(this);
    stVisor = new QLabel(QStringLiteral("1"), this);
    stVisor->setObjectName(QStringLiteral("stVisor"));
    stVisor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    stVisor->setFrameShape(QFrame::Panel);
    stVisor->setFrameShadow(QFrame::Sunken);
    stVisor->setMinimumHeight(50);
    QFont fv = stVisor->font();
    fv.setPointSize(22);
    fv.setBold(true);
    stVisor->setFont(fv);
    raiz->addWidget(stVisor);
    auto* rejilla = new QGridLayout;
    for (int c = 0; c <= 15; ++c) {
        auto* b = new QPushButton(QString::number(c), this);
        b->setObjectName(QStringLiteral("bt%1").arg(c));
        b->setMinimumSize(70, 60);
        b->setAutoDefault(false);
        QFont f = b->font();
        f.setPointSize(16);
        f.setBold(true);
        b->setFont(f);
        connect(b, &QPushButton::clicked, this, [this, c] { EjecutaProtegido([&] { btClick(c); }); });
        // Four keys to a row: key 13 lands in row 3, column 1.
        rejilla->addWidget(b, c / 4, c % 4);
        bt << b;
    }
    raiz->addLayout(rejilla);
    BitEnter = new QPushButton(QStringLiteral("Enter"), this);
    BitEnter->setObjectName(QStringLiteral("BitEnter"));
    BitAbandona = new QPushButton(QStringLiteral("Abandona"), this);
    BitAbandona->setObjectName(QStringLiteral("BitAbandona"));
    for (QPushButton* b : {BitEnter, BitAbandona}) {
        b->setMinimumHeight(56);
        b->setAutoDefault(false);
        raiz->addWidget(b);
    }
    AlPulsar(BitEnter, this, &TFSelector::BitEnterClick);
    AlPulsar(BitAbandona, this, &TFSelector::BitAbandonaClick);
    resize(330, 480);
    setFixedSize(size());
}

void TFSelector::btClick(int cara)
{
    QApplication::beep();
    // The key's face is appended as text, not added: 1 and then 12 gives "112". The display starts
    // at "1" while sValorNumero starts empty, so the first key replaces that "1".
    sValorNumero += QString::number(cara);
    stVisor->setText(sValorNumero);
}

void TFSelector::BitEnterClick()
{
    sValorNumero = NumeroSelector(sValorNumero);
    Cierra(QDialog::Accepted);
}

void TFSelector::BitAbandonaClick()
{
    sValorNumero = QStringLiteral("0");
    Cierra(QDialog::Rejected);
}

// Left empty so that the dialog's own ways of rejecting do nothing. For the same reason Cierra
// calls done() directly: going through reject() would leave "Abandona" without effect.
void TFSelector::reject() {}

void TFSelector::Cierra(int resultado)
{
    Parametro23 = sValorNumero;
    done(resultado);
}
