/*
 * Offers two routes to a price, both ending in globals and accept(). Touching a row takes its
 * listed price and level in one step through sPValClick. The manual route takes three:
 * sPVManualClick opens the keypad, EnterClick stores the typed text in Parametro25 and opens the
 * level panel, and spAsgPClick sets ListaPrecio and closes. Because price and level are written at
 * different moments on that route, Enter has to come before the level. BitSalirClick rejects with
 * a price of "0".
 */
#include "tableservice/tfselecprecios.h"

#include "core/globales.h"
#include "core/texto.h"
#include "platform/formas.h"
#include "platform/teclado.h"
#include "tableservice/etiquetapulsable.h"
#include "tableservice/vistapedido.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFSelecPrecios::TFSelecPrecios(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FSelecPrecios"));
    setWindowTitle(QStringLiteral("Seleccion de Precios"));
    auto* raiz = new QHBoxLayout(this);
    auto* izquierda = new QVBoxLayout;
    for (int n = 1; n <= 3; ++n) {
        auto* fila = new QHBoxLayout;
        auto* boton = new QPushButton(QString::number(n), this);
        boton->setObjectName(QStringLiteral("sPVal%1").arg(n));
        boton->setMinimumSize(70, 64);
        boton->setFont(LetraPedido(boton, 18, true));
        auto* caption = new EtiquetaPulsable(this, QStringLiteral("stCaption%1").arg(n));
        caption->setText(QStringLiteral("Valor Precio %1").arg(n));
        caption->setFont(LetraPedido(caption, 12, false));
        auto* valor = new EtiquetaPulsable(this, QStringLiteral("stP%1").arg(n));
        valor->setFont(LetraPedido(valor, 18, true));
        valor->setMinimumWidth(130);
        valor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        valor->setFrameShape(QFrame::Panel);
        valor->setFrameShadow(QFrame::Sunken);
        fila->addWidget(boton);
        fila->addWidget(caption, 1);
        fila->addWidget(valor);
        izquierda->addLayout(fila);
        // n is captured by value because the loop variable is gone by the time a click arrives.
        connect(boton, &QPushButton::clicked, this, [this, n] { EjecutaProtegido([&] { sPValClick(n); }); });
        // The caption and the value answer a touch just as the button does, so the row can be
        // picked on any of its three widgets.
        for (EtiquetaPulsable* e : {caption, valor})
            connect(e, &EtiquetaPulsable::pulsada, this, [this, n] { EjecutaProtegido([&] { sPValClick(n); }); });
        sPVal << boton;
        stCaption << caption;
        stP << valor;
    }
    sPVManual = new QPushButton(QStringLiteral("Valor Manual"), this);
    sPVManual->setObjectName(QStringLiteral("sPVManual"));
    sPVManual->setMinimumHeight(56);
    sPVManual->setFont(LetraPedido(sPVManual, 13, true));
    BitSalir = new QPushButton(QStringLiteral("Salir"), this);
    BitSalir->setObjectName(QStringLiteral("BitSalir"));
    BitSalir->setMinimumHeight(56);
    izquierda->addWidget(sPVManual);
    izquierda->addStretch(1);
    izquierda->addWidget(BitSalir);
    raiz->addLayout(izquierda, 1);

    // The manual-price keypad, shown by "Valor Manual".
    PnCalcul = new QFrame(this);
    PnCalcul->setObjectName(QStringLiteral("PnCalcul"));
    PnCalcul->setFrameShape(QFrame::StyledPanel);
    auto* calc = new QVBoxLayout(PnCalcul);
    EdClave = new QLineEdit(PnCalcul);
    EdClave->setObjectName(QStringLiteral("EdClave"));
    EdClave->setFont(LetraPedido(EdClave, 18, true));
    EdClave->setAlignment(Qt::AlignRight);
    // Keys from a physical keyboard reach EdClave through eventFilter; the on-screen keys change
    // the text from code and do not pass through it.
    EdClave->installEventFilter(this);
    calc->addWidget(EdClave);
    FormaTeclado forma;
    forma.textoBack = QStringLiteral("<");
    forma.textoSup = QStringLiteral("C");
    forma.alto = 46;
    forma.ancho = 56;
    const TecladoNumerico teclado = CreaTecladoNumerico(PnCalcul, forma, [this](int d) { TeclaDigito(d); });
    calc->addWidget(teclado.panel);
    BitEnterC = teclado.enter;
    AlPulsar(teclado.back, this, &TFSelecPrecios::BorraClick);
    AlPulsar(teclado.sup, this, &TFSelecPrecios::LimpiaClick);
    AlPulsar(teclado.enter, this, &TFSelecPrecios::EnterClick);
    BitSaleC = new QPushButton(QStringLiteral("Salir"), PnCalcul);
    BitSaleC->setObjectName(QStringLiteral("BitSaleC"));
    BitSaleC->setToolTip(QStringLiteral("Salir "));
    BitSaleC->setFocusPolicy(Qt::NoFocus);
    calc->addWidget(BitSaleC);
    AlPulsar(BitSaleC, this, &TFSelecPrecios::BitSaleCClick);
    raiz->addWidget(PnCalcul);

    // Which level the typed price is filed under.
    PnPanelM = new QFrame(this);
    PnPanelM->setObjectName(QStringLiteral("PnPanelM"));
    PnPanelM->setFrameShape(QFrame::StyledPanel);
    auto* asigna = new QVBoxLayout(PnPanelM);
    for (int n = 1; n <= 3; ++n) {
        auto* b = new QPushButton(QStringLiteral("Asignar a Precio:  %1").arg(n), PnPanelM);
        b->setObjectName(QStringLiteral("spAsgP%1").arg(n));
        b->setMinimumHeight(60);
        b->setFont(LetraPedido(b, 13, true));
        connect(b, &QPushButton::clicked, this, [this, n] { EjecutaProtegido([&] { spAsgPClick(n); }); });
        asigna->addWidget(b);
        spAsgP << b;
    }
    raiz->addWidget(PnPanelM);
    // Both panels start hidden. EnterClick is what shows PnPanelM, so Parametro25 has been written
    // by the time a level button can first be pressed.
    PnCalcul->hide();
    PnPanelM->hide();

    AlPulsar(sPVManual, this, &TFSelecPrecios::sPVManualClick);
    AlPulsar(BitSalir, this, &TFSelecPrecios::BitSalirClick);
    // Push buttons in a QDialog are auto-default, so Enter could click one of them. The search is
    // recursive and runs after everything is built, so it also reaches the buttons inside the
    // keypad and the level panel.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);

    resize(700, 380);
    setFixedSize(size());
}

void TFSelecPrecios::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void TFSelecPrecios::FormActivate()
{
    // The prices are read here and not in the constructor, so the caller's globals need to be set
    // before activation, not before construction.
    stP[0]->setText(FormateaMiles(Parametro29));
    stP[1]->setText(FormateaMiles(Parametro30));
    stP[2]->setText(FormateaMiles(Parametro31));
    for (int n = 0; n < 3; ++n) {
        sPVal[n]->setEnabled(true);
        stCaption[n]->setEnabled(true);
        stP[n]->setEnabled(true);
    }
}

void TFSelecPrecios::sPValClick(int n)
{
    ListaPrecio = QString::number(n);
    // The price comes from the label FormActivate filled, so what is returned is what was on
    // screen. Levels count from 1 and the vector from 0: level 2 reads stP[1], which shows
    // Parametro30, and returns ListaPrecio "2".
    Parametro25 = FormateaNumero(stP[n - 1]->text(), nDecimales);
    accept();
}

void TFSelecPrecios::sPVManualClick()
{
    PnCalcul->show();
    EdClave->setFocus();
}

void TFSelecPrecios::TeclaDigito(int d)
{
    QApplication::beep();
    // The digit goes at the end wherever the cursor stands: "12" and key 5 give "125". Focus then
    // returns to the field so typing on a physical keyboard can go on.
    EdClave->setText(EdClave->text() + QString::number(d));
    EdClave->setFocus();
}

void TFSelecPrecios::BorraClick()
{
    EdClave->setText(BorraUltimoCaracter(EdClave->text(), EdClave->text()));
    EdClave->setFocus();
}

void TFSelecPrecios::LimpiaClick()
{
    EdClave->clear();
    EdClave->setFocus();
}

void TFSelecPrecios::EnterClick()
{
    // The dialog stays open after this: the price is stored but ListaPrecio is still the caller's
    // until a level button is pressed.
    Parametro25 = EdClave->text();
    PnPanelM->show();
}

void TFSelecPrecios::BitSaleCClick() { PnCalcul->hide(); }

void TFSelecPrecios::spAsgPClick(int n)
{
    // Only the level is written here; Parametro25 already holds what EnterClick stored.
    ListaPrecio = QString::number(n);
    accept();
}

void TFSelecPrecios::BitSalirClick()
{
    // Overwrites a price that EnterClick may already have stored, so leaving by this button
    // returns "0" even after a manual price was entered.
    Parametro25 = QStringLiteral("0");
    reject();
}

bool TFSelecPrecios::eventFilter(QObject* objeto, QEvent* e)
{
    if (objeto != EdClave || e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, e);
    const auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        // The key is consumed after this call; passed on, Enter would also reach the line edit and
        // then the dialog's own handling.
        EjecutaProtegido([this] { EnterClick(); });
        return true;
    }
    // Only digits are typed; every other key, backspace included, is ignored.
    const QString t = k->text();
    // Returning false lets the line edit insert the digit, returning true swallows the key. The
    // size is tested first because keys such as the arrows carry no text, and t[0] would then read
    // past the end.
    if (t.size() == 1 && t[0] >= u'0' && t[0] <= u'9')
        return false;
    return true;
}
