/*
 * Settles how an amount is paid and hands the answer back through globals. FormActivate loads
 * MontoAPago and DeudaTotalPago into the fields, the F2, F3 and F6 handlers fill or zero the four
 * payment amounts, and BitAceptarClick checks them and publishes them in the Debito globals,
 * Parametro3 and Parametro4. The amounts live as text in the line edits: Muestra formats them and
 * Monto parses them back. F3 runs up to two further dialogs that answer through the same
 * Parametro4, so it is set to "No" before each one opens.
 */
#include "accounts/tfdetpagocaja.h"

#include "accounts/doctospago.h"
#include "accounts/tfdatcheques.h"
#include "accounts/tfdoctospago.h"
#include "core/globales.h"
#include "core/montos.h"
#include "core/texto.h"
#include "platform/bloquesforma.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "platform/piezasforma.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// The maximum length also applies to text set by code: QLineEdit cuts what does not fit, so
// whatever FormateaMiles adds to the digits counts towards the 15 characters. The parent is
// installed as event filter, which is how the dialog sees a mouse press on EdEfectivo.
QLineEdit* MontoDetPago(QWidget* padre, const char* nombre, bool soloLectura)
{
    auto* e = new QLineEdit(padre);
    e->setObjectName(QString::fromLatin1(nombre));
    e->setAlignment(Qt::AlignRight);
    e->setMaxLength(15);
    e->setReadOnly(soloLectura);
    if (soloLectura)
        e->setStyleSheet(QStringLiteral("QLineEdit { background: #f0f0f0; }"));
    e->installEventFilter(padre);
    return e;
}

}  // namespace

TFDetPagoCaja::TFDetPagoCaja(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FDetPagoCaja"));
    setWindowTitle(QStringLiteral("Detalle de pago en caja"));
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(CabeceraForma(this, QStringLiteral("Detalle del Pago")));

    auto* g = new QGridLayout;
    StTotalDeuda = new QLabel(this);
    StTotalDeuda->setObjectName(QStringLiteral("StTotalDeuda"));
    StTotalDeuda->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    StTotalDeuda->setStyleSheet(QStringLiteral("font-weight: bold"));
    EdAPago = MontoDetPago(this, "EdAPago", false);
    EdEfectivo = MontoDetPago(this, "EdEfectivo", true);
    EdCheque = MontoDetPago(this, "EdCheque", true);
    EdTarjeta = MontoDetPago(this, "EdTarjeta", true);
    EdODocto = MontoDetPago(this, "EdODocto", true);
    EdTarjeta->hide();
    EdODocto->hide();
    LbF2 = new QLabel(QStringLiteral("F2 = EFECTIVO"), this);
    LbF2->setObjectName(QStringLiteral("LbF2"));
    LbF2->installEventFilter(this);
    LbF3 = new QLabel(QStringLiteral("F3 = DOCTOS."), this);
    LbF3->setObjectName(QStringLiteral("LbF3"));
    for (QLabel* l : {LbF2, LbF3})
        l->setStyleSheet(QStringLiteral("color: navy; font-weight: bold"));
    int f = 0;
    g->addWidget(new QLabel(QStringLiteral("Total deuda:"), this), f, 0);
    g->addWidget(StTotalDeuda, f++, 1);
    g->addWidget(new QLabel(QStringLiteral("A Pago:"), this), f, 0);
    g->addWidget(EdAPago, f++, 1);
    g->addWidget(LbF2, f, 0);
    g->addWidget(EdEfectivo, f++, 1);
    g->addWidget(LbF3, f, 0);
    g->addWidget(EdCheque, f++, 1);
    g->addWidget(EdTarjeta, f++, 1);
    g->addWidget(EdODocto, f++, 1);
    raiz->addLayout(g);

    PnNumero = new QFrame(this);
    PnNumero->setObjectName(QStringLiteral("PnNumero"));
    auto* n = new QHBoxLayout(PnNumero);
    n->addWidget(new QLabel(QStringLiteral("Numero:"), PnNumero));
    EdNumero = new QLineEdit(PnNumero);
    EdNumero->setObjectName(QStringLiteral("EdNumero"));
    n->addWidget(EdNumero);
    PnNumero->hide();
    raiz->addWidget(PnNumero);

    auto* saldo = new QHBoxLayout;
    saldo->addWidget(new QLabel(QStringLiteral("Saldo:"), this));
    StSaldo = new QLabel(this);
    StSaldo->setObjectName(QStringLiteral("StSaldo"));
    StSaldo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    StSaldo->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    saldo->addWidget(StSaldo, 1);
    raiz->addLayout(saldo);

    BitAceptar = BotonIcono(this, "BitAceptar", QStringLiteral("A&ceptar"), QStyle::SP_DialogApplyButton);
    BitAbandona = BotonIcono(this, "BitAbandona", QStringLiteral("A&bandona"), QStyle::SP_DialogCancelButton);
    raiz->addLayout(FilaBotones({BitAceptar, BitAbandona}));

    AlPulsar(BitAceptar, this, &TFDetPagoCaja::BitAceptarClick);
    AlPulsar(BitAbandona, this, &TFDetPagoCaja::BitAbandonaClick);
    // The function keys work wherever the focus is.
    const std::pair<int, void (TFDetPagoCaja::*)()> teclas[] = {
        {Qt::Key_F2, &TFDetPagoCaja::TeclaF2}, {Qt::Key_F3, &TFDetPagoCaja::TeclaF3}, {Qt::Key_F6, &TFDetPagoCaja::TeclaF6}};
    // The handler is copied into h because a structured binding cannot be captured by name in a
    // C++17 lambda. The copy also outlives the local array, which is gone when the key is pressed.
    for (const auto& [tecla, handler] : teclas) {
        auto* s = new QShortcut(QKeySequence(tecla), this);
        s->setContext(Qt::WindowShortcut);
        connect(s, &QShortcut::activated, this, [this, h = handler] { EjecutaProtegido([this, h] { (this->*h)(); }); });
    }
    connect(EdAPago, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdAPagoExit(); }); });
    connect(EdAPago, &QLineEdit::returnPressed, this, [this] { BitAceptar->setFocus(); });
    connect(EdEfectivo, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdEfectivoExit(); }); });
    connect(EdCheque, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdChequeExit(); }); });
    connect(EdCheque, &QLineEdit::returnPressed, this, [this] { EjecutaProtegido([this] { EdChequeEnter(); }); });
    connect(EdNumero, &QLineEdit::returnPressed, this, [this] { BitAceptar->setFocus(); });

    // The documents of an earlier opening are not this payment's.
    CreaTblDocTmpVacia();
    resize(380, 330);
    setFixedSize(size());
}

void TFDetPagoCaja::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

bool TFDetPagoCaja::eventFilter(QObject* objeto, QEvent* e)
{
    if (objeto == LbF2 && e->type() == QEvent::MouseButtonPress) {
        EjecutaProtegido([this] { BitAbandonaClick(); });
        return true;
    }
    // The press is not consumed, so the field still receives it and takes the focus after its
    // amount has been reset.
    if (objeto == EdEfectivo && e->type() == QEvent::MouseButtonPress)
        EjecutaProtegido([this] { EdEfectivoClick(); });
    return QDialog::eventFilter(objeto, e);
}

qint64 TFDetPagoCaja::Monto(const QLineEdit* e) const { return EnteroTexto(e->text()); }

void TFDetPagoCaja::Muestra(QLineEdit* e, qint64 monto) { e->setText(FormateaMiles(QString::number(monto))); }

// Zeroing the Debito globals here means that abandoning the dialog hands back zeros, since
// BitAbandonaClick does not touch them. The payment starts as all cash: EdEfectivo takes the whole
// of MontoAPago and the other three amounts start at 0. EdAPago is filled and selected so that
// typing replaces it.
void TFDetPagoCaja::FormActivate()
{
    DebitoEfe = DebitoChe = DebitoTar = DebitoOtd = 0;
    const qint64 deuda = qint64(DeudaTotalPago);
    const qint64 aPago = qint64(MontoAPago);
    StTotalDeuda->setText(FormateaMiles(QString::number(deuda)));
    EdAPago->setText(QString::number(aPago));
    Muestra(EdEfectivo, aPago);
    Muestra(EdCheque, 0);
    Muestra(EdTarjeta, 0);
    Muestra(EdODocto, 0);
    StSaldo->setText(FormateaMiles(QString::number(aPago)));
    EdAPago->setFocus();
    EdAPago->selectAll();
}

// The balance is what remains of the debt after this payment and does not go below zero: with a
// debt of 50000, paying 30000 shows 20000 and paying 60000 shows 0. A refused amount leaves the
// balance as it was.
bool TFDetPagoCaja::EdAPagoExit()
{
    if (!AceptaMontoDigitado(EdAPago))
        return false;
    const qint64 aPago = Monto(EdAPago);
    Muestra(EdAPago, aPago);
    StSaldo->setText(FormateaMiles(QString::number(std::max<qint64>(0, qint64(DeudaTotalPago) - aPago))));
    return true;
}

void TFDetPagoCaja::TeclaF2()
{
    if (!AceptaMontoDigitado(EdAPago))
        return;
    sPresiono = QStringLiteral("F2");
    // Zeroing all four first drops a split left by an earlier key, so the sum in BitAceptarClick
    // equals the cash alone.
    for (QLineEdit* e : {EdEfectivo, EdCheque, EdTarjeta, EdODocto})
        Muestra(e, 0);
    Muestra(EdEfectivo, Monto(EdAPago));
    BitAceptar->setFocus();
}

// Parametro4 works as a gate between the steps. Suppliers ("Compras" or "CtasPagar") go through
// TFDatCheqPro even when RutActual is filled; in the other modes a filled RutActual is enough and
// TFDatCheques opens when it is blank. Without a "Si" the method leaves before changing an amount.
void TFDetPagoCaja::TeclaF3()
{
    if (!AceptaMontoDigitado(EdAPago))
        return;
    sPresiono = QStringLiteral("F3");
    Parametro4 = QStringLiteral("No");
    if (Parametro13 == QLatin1String("Compras") || Parametro13 == QLatin1String("CtasPagar"))
        MuestraForma<TFDatCheqPro>();
    else if (!RutActual.trimmed().isEmpty())
        Parametro4 = QStringLiteral("Si");
    else
        MuestraForma<TFDatCheques>();
    if (Parametro4 != QLatin1String("Si"))
        return;
    for (QLineEdit* e : {EdEfectivo, EdCheque, EdTarjeta, EdODocto})
        Muestra(e, 0);
    Muestra(EdCheque, Monto(EdAPago));
    // Parametro12 carries the amount to TFDoctosPago, which splits it and requires the documents
    // to add up to it. Parametro4 still holds the "Si" of the holder step, so it must go back to
    // "No" or an unanswered split would count as accepted.
    Parametro12 = QString::number(Monto(EdAPago));
    Parametro4 = QStringLiteral("No");
    MuestraForma<TFDoctosPago>();
    if (Parametro4 == QLatin1String("Si")) {
        BitAceptarClick();
        return;
    }
    // The split was not accepted, so the cheque amount goes back to 0 and the full debt shows as
    // balance. The other three amounts are already 0 by now, and the dialog stays open for another
    // choice.
    iSaldo_ = qint64(DeudaTotalPago);
    Muestra(EdCheque, 0);
    StSaldo->setText(FormateaMiles(QString::number(iSaldo_)));
    EdCheque->setFocus();
}

// A pending payment needs a holder to be charged to, so a blank RutActual opens TFDatCheques, and
// the method gives up if it is still blank afterwards. The typed amount is not checked because the
// whole debt replaces it. Accepting then returns four zeros, "0" in Parametro3, and sPresiono
// stays "F6".
void TFDetPagoCaja::TeclaF6()
{
    if (RutActual.trimmed().isEmpty()) {
        MuestraForma<TFDatCheques>();
        if (RutActual.trimmed().isEmpty())
            return;
    }
    sPresiono = QStringLiteral("F6");
    Parametro4 = QStringLiteral("Pendiente");
    for (QLineEdit* e : {EdEfectivo, EdCheque, EdTarjeta, EdODocto})
        Muestra(e, 0);
    Muestra(EdAPago, qint64(DeudaTotalPago));
    BitAceptar->setFocus();
}

// Goes back to all cash: the full A Pago amount moves to EdEfectivo and the cheque and card shares
// are cleared.
void TFDetPagoCaja::EdEfectivoClick()
{
    Muestra(EdEfectivo, Monto(EdAPago));
    Muestra(EdCheque, 0);
    Muestra(EdTarjeta, 0);
}

// Cash is bounded by the caller's MontoAPago, and what it leaves uncovered moves to the cheque.
// With MontoAPago at 10000, typing 6000 puts 4000 in EdCheque; typing 12000 warns, returns the
// focus and changes no other amount.
bool TFDetPagoCaja::EdEfectivoExit()
{
    if (!AceptaMontoDigitado(EdEfectivo))
        return false;
    const qint64 efectivo = Monto(EdEfectivo);
    const qint64 aPago = qint64(MontoAPago);
    if (efectivo > aPago) {
        Mensajes::Aviso(QStringLiteral("Efectivo no puede ser mayor a Total a Pago. Verifique. . ."));
        EdEfectivo->setFocus();
        return false;
    }
    Muestra(EdEfectivo, efectivo);
    if (efectivo < aPago)
        Muestra(EdCheque, aPago - efectivo);
    return true;
}

bool TFDetPagoCaja::EdChequeExit()
{
    if (!AceptaMontoDigitado(EdCheque))
        return false;
    const qint64 cheque = Monto(EdCheque);
    const qint64 aPago = qint64(MontoAPago);
    if (cheque > aPago) {
        Mensajes::Aviso(QStringLiteral("Cheque no puede ser mayor a Total a Pago. Verifique. . ."));
        EdCheque->setFocus();
        return false;
    }
    Muestra(EdCheque, cheque);
    // The cheque is measured against what cash left, and a shortfall goes to the card. Continuing
    // with 10000 to pay and 6000 in cash, resto is 4000; a cheque of 3000 puts 1000 in EdTarjeta,
    // and the three add up to 10000 again.
    const qint64 resto = aPago - Monto(EdEfectivo);
    if (cheque < resto) {
        Muestra(EdTarjeta, resto - cheque);
        EdTarjeta->setReadOnly(false);
    }
    return true;
}

void TFDetPagoCaja::EdChequeEnter()
{
    if (Monto(EdCheque) != Monto(EdAPago)) {
        PnNumero->show();
        EdNumero->setFocus();
    } else {
        BitAceptar->setFocus();
    }
}

// Also called directly by TeclaF3 once the documents are accepted. The checks run over the hidden
// fields too, because their amounts enter the sum in Parametro3. With 6000 in cash, 3000 by cheque
// and 1000 by card, Parametro3 is "10000".
void TFDetPagoCaja::BitAceptarClick()
{
    // Every amount within bounds before any is handed back.
    for (QLineEdit* e : {EdAPago, EdEfectivo, EdCheque, EdTarjeta, EdODocto})
        if (!AceptaMontoDigitado(e))
            return;
    ResultadoOk = 1;
    TotalesAceptados = 1;
    DebitoEfe = double(Monto(EdEfectivo));
    DebitoChe = double(Monto(EdCheque));
    DebitoTar = double(Monto(EdTarjeta));
    DebitoOtd = double(Monto(EdODocto));
    Parametro3 = QString::number(Monto(EdEfectivo) + Monto(EdCheque) + Monto(EdTarjeta) + Monto(EdODocto));
    Parametro4 = QStringLiteral("Si");
    accept();
}

void TFDetPagoCaja::BitAbandonaClick()
{
    TotalesAceptados = 0;
    Parametro4 = QStringLiteral("No");
    // The base version is called by name because the override of reject() calls this method; a
    // plain reject() here would recurse without end.
    QDialog::reject();
}

// Reached with Esc or by closing the window, and told apart from the button by the "ES" in
// sPresiono. The amounts are cleared before the shared abandon step closes the dialog.
void TFDetPagoCaja::reject()
{
    sPresiono = QStringLiteral("ES");
    for (QLineEdit* e : {EdEfectivo, EdCheque, EdTarjeta, EdODocto})
        e->clear();
    BitAbandonaClick();
}
