/*
 * Turns the entry's amounts into the document's totals and publishes them when the user accepts.
 * FormActivate loads the inputs from the globals and EdDesctoExit derives net and VAT from them;
 * MuestraTotales then adds up and shows the total. The user may replace the VAT, confirm a payment
 * and change the date, each of which is checked on leaving its field. The amounts stay in
 * whole-peso members until BitAceptarClick copies them out, apart from a typed VAT, which also
 * goes to IvaDocto at once.
 */
#include "accounts/tfcajacompras.h"

#include "accounts/camposcuentas.h"
#include "accounts/compras.h"
#include "core/cifras.h"
#include "core/globales.h"
#include "core/montos.h"
#include "core/texto.h"
#include "inventory/teclasforma.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "platform/piezasforma.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

QLabel* MontoCaja(QWidget* padre, const char* nombre)
{
    auto* l = new QLabel(QStringLiteral("0"), padre);
    l->setObjectName(QString::fromLatin1(nombre));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(120);
    return l;
}

// Amounts are aligned right; the date and the remarks pass false and keep the default alignment.
QLineEdit* EdicionCaja(QWidget* padre, const char* nombre, bool derecha = true)
{
    auto* e = new QLineEdit(padre);
    e->setObjectName(QString::fromLatin1(nombre));
    if (derecha)
        e->setAlignment(Qt::AlignRight);
    return e;
}

}  // namespace

TFCajaCompras::TFCajaCompras(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FCajaCompras"));
    setWindowTitle(QStringLiteral("Totalizar Compras"));
    auto* raiz = new QVBoxLayout(this);

    auto* panelTotal = new QGroupBox(QStringLiteral("Total Operacion"), this);
    auto* g = new QGridLayout(panelTotal);
    StTotOperacion = MontoCaja(this, "StTotOperacion");
    EdDescto = EdicionCaja(this, "EdDescto");
    EdDescto->setText(QStringLiteral("0"));
    StDescto = new QLabel(QStringLiteral("$"), this);
    StDescto->setObjectName(QStringLiteral("StDescto"));
    StTotalNeto = MontoCaja(this, "StTotalNeto");
    Stiva = MontoCaja(this, "Stiva");
    EdIva = EdicionCaja(this, "EdIva");
    StIla = MontoCaja(this, "StIla");
    StTotalGeneral = MontoCaja(this, "StTotalGeneral");
    auto* lbDescto = new QLabel(QStringLiteral("Descuento:"), this);
    auto* lbPorc = new QLabel(QStringLiteral("%"), this);
    auto* lbNeto = new QLabel(QStringLiteral("Total Neto:"), this);
    int f = 0;
    g->addWidget(new QLabel(QStringLiteral("Total Operacion:"), this), f, 0);
    g->addWidget(StTotOperacion, f++, 1);
    g->addWidget(lbDescto, f, 0);
    g->addWidget(EdDescto, f, 1);
    g->addWidget(lbPorc, f, 2);
    g->addWidget(StDescto, f++, 3);
    StDesctoLineas = MontoCaja(this, "StDesctoLineas");
    StFlete = MontoCaja(this, "StFlete");
    g->addWidget(new QLabel(QStringLiteral("Descto.:"), this), f, 0);
    g->addWidget(StDesctoLineas, f++, 1);
    g->addWidget(new QLabel(QStringLiteral("Flete:"), this), f, 0);
    g->addWidget(StFlete, f++, 1);
    g->addWidget(lbNeto, f, 0);
    g->addWidget(StTotalNeto, f++, 1);
    g->addWidget(new QLabel(QStringLiteral("I.V.A.:"), this), f, 0);
    // Stiva and EdIva share this grid cell, so only one of them may be visible at a time;
    // CambiaIva and EdIvaExit swap them.
    g->addWidget(Stiva, f, 1);
    g->addWidget(EdIva, f++, 1);
    g->addWidget(new QLabel(QStringLiteral("I.L.A."), this), f, 0);
    g->addWidget(StIla, f++, 1);
    g->addWidget(new QLabel(QStringLiteral("Total General:"), this), f, 0);
    g->addWidget(StTotalGeneral, f++, 1);
    // A document-wide percentage the purchase never uses: the line discounts
    // already reach the net.
    for (QWidget* w : {static_cast<QWidget*>(lbDescto), static_cast<QWidget*>(EdDescto), static_cast<QWidget*>(lbPorc),
                       static_cast<QWidget*>(StDescto)})
        w->hide();
    EdIva->hide();
    raiz->addWidget(panelTotal);

    auto* panelPago = new QGroupBox(QStringLiteral("Pago"), this);
    auto* p = new QGridLayout(panelPago);
    EdCancelado = EdicionCaja(this, "EdCancelado");
    EdPendiente = EdicionCaja(this, "EdPendiente");
    EdPendiente->setReadOnly(true);
    EdFechaEmi = EdicionCaja(this, "EdFechaEmi", false);
    EdFechaEmi->setMaxLength(10);
    EdObs = EdicionCaja(this, "EdObs", false);
    EdObs->setMaxLength(60);
    p->addWidget(new QLabel(QStringLiteral("Monto Cancelado:"), this), 0, 0);
    p->addWidget(EdCancelado, 0, 1);
    p->addWidget(new QLabel(QStringLiteral("Saldo Pendiente:"), this), 1, 0);
    p->addWidget(EdPendiente, 1, 1);
    p->addWidget(new QLabel(QStringLiteral("Fecha de Emision:"), this), 2, 0);
    p->addWidget(EdFechaEmi, 2, 1);
    p->addWidget(new QLabel(QStringLiteral("Observaciones:"), this), 3, 0);
    p->addWidget(EdObs, 3, 1);
    raiz->addWidget(panelPago);

    auto* abajo = new QHBoxLayout;
    BitAceptar = BotonIcono(this, "BitAceptar", QStringLiteral("A&ceptar"), QStyle::SP_DialogApplyButton,
                            QStringLiteral("Acepta nuevos valores"));
    abajo->addWidget(new QLabel(QStringLiteral("F3 - Cambia I.V.A."), this));
    abajo->addStretch();
    abajo->addWidget(BitAceptar);
    raiz->addLayout(abajo);
    setTabOrder(EdCancelado, EdPendiente);
    setTabOrder(EdPendiente, EdFechaEmi);
    setTabOrder(EdFechaEmi, EdObs);
    setTabOrder(EdObs, BitAceptar);

    AlPulsar(BitAceptar, this, &TFCajaCompras::BitAceptarClick);
    auto* teclas = new TeclasForma(this, [this](QWidget* control, int tecla) {
        // F3 is not taken while EdIva has the focus: CambiaIva would put the old VAT back over
        // what is being typed.
        if (tecla == Qt::Key_F3 && control != EdIva) {
            CambiaIva();
            return true;
        }
        if (tecla == Qt::Key_Escape && control != EdIva) {
            Abandona();
            return true;
        }
        // The result is inverted: a refused amount returns true, as for the keys dealt with above,
        // and an accepted one returns false so that Enter goes on as usual.
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && control == EdCancelado)
            return !EdCanceladoEnter();
        return false;
    });
    teclas->Vigila({EdCancelado, EdPendiente, EdFechaEmi, EdObs, EdIva, EdDescto});
    connect(EdIva, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdIvaExit(); }); });
    connect(EdFechaEmi, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdFechaEmiExit(); }); });
    connect(EdObs, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdFechaEmiExit(); }); });
    resize(380, 470);
    setFixedSize(size());
}

void TFCajaCompras::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void TFCajaCompras::FormActivate()
{
    TotalesAceptados = 0;
    operacion_ = EnteroTexto(Parametro1);
    descuentoLineas_ = EnteroTexto(Parametro17);
    flete_ = EnteroTexto(Parametro18);
    StTotOperacion->setText(MilesDeEntero(operacion_));
    StIla->setText(MilesDeEntero(EnteroTexto(Parametro9)));
    // The document's own date, so what is accepted untouched is what was typed.
    EdFechaEmi->setText(Parametro15);
    // No payment is confirmed yet, so accepting right away leaves the full total as balance. The
    // call after it does the first calculation and needs the three amounts loaded above.
    pagado_ = 0;
    EdDesctoExit();
    EdCancelado->setFocus();
}

// Works out net and VAT from the amounts of the entry. With 100000 in products, 5000 in line
// discounts, 2000 freight, no ILA and IVA at 19, the base and the net are 97000, the VAT 18430 and
// the total 115430. A percentage of 50 would take 48500 off the base, leaving a net of 48500, a
// VAT of 9215 and a descuento_ of 53500. It replaces any VAT typed by hand.
void TFCajaCompras::EdDesctoExit()
{
    const double r = NumeroTexto(IVA, 2) / 100;
    double porcentaje = NumeroTexto(EdDescto->text(), 2);
    if (porcentaje > 100)
        porcentaje = 100;
    EdDescto->setText(porcentaje == 100 ? QStringLiteral("100") : FormateaNumero(TextoNumero(porcentaje), 2));
    // The line discounts and freight are the document's; a percentage comes on top.
    const qint64 base = operacion_ - descuentoLineas_ + flete_;
    // The percentage discount drops fractions of a peso, whereas the VAT below is rounded.
    const qint64 descPorc = qint64(porcentaje / 100 * double(base));
    descuento_ = descuentoLineas_ + descPorc;
    neto_ = base - descPorc;
    StDescto->setText(QStringLiteral("$ ") + MilesDeEntero(descPorc));
    // ILA is taken as given: the percentage does not lower it and the VAT is not charged on it.
    ila_ = EnteroTexto(Parametro9);
    iva_ = qint64(RedondeaEntero(double(neto_) * r));
    MuestraTotales();
}

// The one place where total_ is computed, so it has to run after any change to the net, the VAT or
// the ILA and before total_ is compared with a payment.
void TFCajaCompras::MuestraTotales()
{
    total_ = ila_ + iva_ + neto_;
    StIla->setText(MilesDeEntero(ila_));
    Stiva->setText(MilesDeEntero(iva_));
    StTotalNeto->setText(MilesDeEntero(neto_));
    StDesctoLineas->setText(MilesDeEntero(descuento_));
    StFlete->setText(MilesDeEntero(flete_));
    StTotalGeneral->setText(MilesDeEntero(total_));
}

// Checks and confirms the amount paid. Against a total of 115430, paying 15430 leaves 100000
// pending, and paying exactly the total is allowed and leaves 0. A refusal returns before pagado_
// is touched, so the amount confirmed earlier still holds.
bool TFCajaCompras::EdCanceladoEnter()
{
    if (!AceptaMontoDigitado(EdCancelado))
        return false;
    const qint64 pagado = EnteroTexto(EdCancelado->text());
    EdCancelado->setText(MilesDeEntero(pagado));
    if (pagado > total_) {
        Mensajes::Aviso(QStringLiteral("Monto cancelado, no puede ser mayor al monto de la transaccion."));
        EdCancelado->setFocus();
        return false;
    }
    if (pagado > 0) {
        Parametro10 = QStringLiteral("PRO");
        Parametro13 = QStringLiteral("Compras");
    }
    pagado_ = pagado;
    EdPendiente->setText(MilesDeEntero(total_ - pagado));
    return true;
}

void TFCajaCompras::CambiaIva()
{
    Stiva->hide();
    // Plain digits without thousands separators, ready to be typed over.
    EdIva->setText(QString::number(iva_));
    EdIva->show();
    EdIva->setFocus();
    EdIva->selectAll();
}

bool TFCajaCompras::EdIvaExit()
{
    // editingFinished can also arrive when the field is already hidden, and its old text must not
    // then replace the VAT. isVisibleTo still tells an open field when the dialog itself is not on
    // screen.
    if (!EdIva->isVisible() && !EdIva->isVisibleTo(this))
        return true;
    // A VAT beyond twelve digits would overflow the document's total.
    if (!AceptaMontoDigitado(EdIva))
        return false;
    iva_ = EnteroTexto(EdIva->text());
    IvaDocto = double(iva_);
    EdIva->hide();
    Stiva->show();
    // Must come before the comparison below, which needs the new total. If 115430 was paid and the
    // VAT drops from 18430 to 18000, the total becomes 115000, the payment goes back to 0 and
    // 115000 is pending.
    MuestraTotales();
    // A paid amount confirmed before may now exceed the new total.
    if (pagado_ > total_)
        pagado_ = 0;
    // An empty field means no payment has been confirmed yet, and it stays empty.
    if (!EdPendiente->text().isEmpty())
        EdPendiente->setText(MilesDeEntero(total_ - pagado_));
    return true;
}

bool TFCajaCompras::EdFechaEmiExit()
{
    if (!FechaValidaEnCampo(EdFechaEmi))
        return false;
    // Reached only with a valid date, so a refused text does not get into the global.
    Parametro15 = EdFechaEmi->text();
    return true;
}

void TFCajaCompras::BitAceptarClick()
{
    // The VAT field may still be open when the button is pressed; its value is taken first so that
    // the total published below includes it.
    if (EdIva->isVisibleTo(this) && !EdIvaExit())
        return;
    if (!EdFechaEmiExit())
        return;
    // The lock holds for the date the document is posted with.
    if (CompraBloqueada(EdFechaEmi->text(), CierreCnt)) {
        Mensajes::Aviso(QString::fromLatin1(kMensajeCompraBloqueada));
        EdFechaEmi->setFocus();
        return;
    }
    TotalOpDocto = double(operacion_);
    DesctoDocto = double(descuento_);
    NetoDocto = double(neto_);
    IlaDocto = double(ila_);
    IvaDocto = double(iva_);
    TotalDocto = double(total_);
    PagadoDocto = double(pagado_);
    SaldoDocto = double(total_ - pagado_);
    ObsDocto = EdObs->text();
    Parametro15 = EdFechaEmi->text();
    // TFActualiza reads the supplier and the number from these two, so they have to be filled
    // again before the posting.
    Parametro1.clear();
    Parametro2.clear();
    Parametro6 = QString::number(EnteroTexto(EdDescto->text()));
    TotalesAceptados = 1;
    accept();
}

void TFCajaCompras::Abandona()
{
    TotalesAceptados = 0;
    // Calls the base class directly: the override below leads back here, and going through it
    // would never end. Together they make every rejection clear TotalesAceptados.
    QDialog::reject();
}

void TFCajaCompras::reject() { Abandona(); }
