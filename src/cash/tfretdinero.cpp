/*
 * Takes an amount and a concept, has an administrator authorise the withdrawal, then stores it and
 * prints its voucher. BitOkClick is the path that stores; BitF5Click, reached from keyPressEvent,
 * only prints the same two fields. Both read straight from the edits, so the screen is the only
 * state they share. The dialog closes after Ok whichever way the authorisation went, and stays
 * open after F5.
 */
#include "cash/tfretdinero.h"

#include "cash/comandoscaja.h"
#include "cash/movcaja.h"
#include "core/comandosmenu.h"
#include "core/globales.h"
#include "core/texto.h"
#include "platform/bloquesforma.h"
#include "platform/formas.h"
#include "platform/piezasforma.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TFRetDinero::TFRetDinero(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FRetDinero"));
    setWindowTitle(QStringLiteral("Retiros de Dinero Caja"));
    auto* raiz = new QVBoxLayout(this);
    StTitulo = TituloForma(this, QStringLiteral("Registro de Retiros de Caja"), 4);
    StTitulo->setObjectName(QStringLiteral("StTitulo"));
    raiz->addWidget(StTitulo);
    auto* rejilla = new QGridLayout;
    rejilla->addWidget(new QLabel(QStringLiteral("Monto a Retirar:"), this), 0, 0);
    EdMonto = new QLineEdit(this);
    EdMonto->setObjectName(QStringLiteral("EdMonto"));
    EdMonto->setAlignment(Qt::AlignRight);
    EdMonto->setMaxLength(15);
    rejilla->addWidget(EdMonto, 0, 1);
    rejilla->addWidget(new QLabel(QStringLiteral("Concepto:"), this), 1, 0);
    EdConcepto = new QLineEdit(this);
    EdConcepto->setObjectName(QStringLiteral("EdConcepto"));
    EdConcepto->setMaxLength(40);
    rejilla->addWidget(EdConcepto, 1, 1);
    raiz->addLayout(rejilla);
    BitOk = BotonIcono(this, "BitOk", QStringLiteral("&Ok"), QStyle::SP_DialogOkButton);
    BitAbandona = BotonIcono(this, "BitAbandona", QStringLiteral("&Abandona"), QStyle::SP_DialogCancelButton);
    raiz->addLayout(BotonesAlAncho({BitOk, BitAbandona}));
    AlPulsar(BitOk, this, &TFRetDinero::BitOkClick);
    connect(BitAbandona, &QPushButton::clicked, this, &QDialog::reject);
    connect(EdMonto, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdMontoExit(); }); });
    for (QLineEdit* l : {EdMonto, EdConcepto})
        connect(l, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    resize(420, 170);
    setFixedSize(size());
}

// Digits are extracted before grouping, so running this again on an amount that is already grouped
// gives the same text.
void TFRetDinero::EdMontoExit() { EdMonto->setText(FormateaMiles(ExtraeDigitos(EdMonto->text()))); }

void TFRetDinero::BitOkClick()
{
    // The voucher takes the text of EdMonto and the record takes the number behind it; normalising
    // first keeps both on the same amount.
    EdMontoExit();
    QString administrador;
    if (ComandosMenu::AutorizaClave(QStringLiteral("A"), &administrador)) {
        // The record is written before the voucher is printed: should storing throw, no voucher
        // comes out and the drawer is not opened.
        GrabaRetiroDinero(administrador, CajaActual, EdConcepto->text(), EnteroTexto(ExtraeDigitos(EdMonto->text())));
        ImprimeRetiroDinero(ImpValPto, administrador, EdConcepto->text(), EdMonto->text(), true);
    }
    accept();
}

// The logged-in user's code goes where BitOkClick passes the administrator, and the amount is
// printed as it stands, without EdMontoExit.
void TFRetDinero::BitF5Click()
{
    // Nothing is stored and nobody authorised it: the drawer stays shut.
    ImprimeRetiroDinero(ImpValPto, CodigoUsuario, EdConcepto->text(), EdMonto->text(), false);
}

void TFRetDinero::keyPressEvent(QKeyEvent* e)
{
    // A line edit has no use for F5, so the key reaches the dialog from either field. Other keys
    // go on to QDialog, which among other things closes on Escape.
    if (e->key() == Qt::Key_F5) {
        EjecutaProtegido([this] { BitF5Click(); });
        return;
    }
    QDialog::keyPressEvent(e);
}
