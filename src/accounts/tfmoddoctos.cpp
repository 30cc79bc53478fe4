/*
 * Edits one payment document in a small dialog whose input and output are the globals Parametro1
 * to Parametro3. Showing the form leads to the boxes being filled from them; each box is then
 * checked and tidied as the cursor leaves it, and all three are checked again on accepting. The
 * globals are written only after every check has passed, so the caller must tell the two endings
 * apart by the dialog's result or by unchanged values.
 */
#include "accounts/tfmoddoctos.h"

#include "accounts/camposcuentas.h"
#include "accounts/doctospago.h"
#include "core/globales.h"
#include "core/montos.h"
#include "core/texto.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "platform/piezasforma.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

QLineEdit* EdicionModDoctos(QWidget* padre, const char* nombre, int largo)
{
    auto* e = new QLineEdit(padre);
    e->setObjectName(QString::fromLatin1(nombre));
    e->setMaxLength(largo);
    return e;
}

}  // namespace

TFModDoctos::TFModDoctos(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FModDoctos"));
    setWindowTitle(QStringLiteral("Modifica detalle de pagos"));
    auto* raiz = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    EdNumero = EdicionModDoctos(this, "EdNumero", 12);
    EdVencimiento = EdicionModDoctos(this, "EdVencimiento", 10);
    EdMonto = EdicionModDoctos(this, "EdMonto", 15);
    EdMonto->setAlignment(Qt::AlignRight);
    g->addWidget(new QLabel(QStringLiteral("Numero:"), this), 0, 0);
    g->addWidget(EdNumero, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Vencimiento:"), this), 1, 0);
    g->addWidget(EdVencimiento, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Monto:"), this), 2, 0);
    g->addWidget(EdMonto, 2, 1);
    raiz->addLayout(g);
    BitAceptar = BotonIcono(this, "BitAceptar", QStringLiteral("A&ceptar"), QStyle::SP_DialogApplyButton,
                            QStringLiteral("Acepta y graba"));
    BitAbandona = BotonIcono(this, "BitAbandona", QStringLiteral("A&bandona"), QStyle::SP_DialogCancelButton,
                             QStringLiteral("Sale sin grabar"));
    raiz->addLayout(BotonesAlAncho({BitAceptar, BitAbandona}));

    AlPulsar(BitAceptar, this, &TFModDoctos::BitAceptarClick);
    AlPulsar(BitAbandona, this, &TFModDoctos::BitAbandonaClick);
    // The handlers' results are dropped here: on leaving a box they serve to warn and to tidy the
    // text. Only BitAceptarClick uses the answer to stop.
    connect(EdNumero, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdNumeroExit(); }); });
    connect(EdVencimiento, &QLineEdit::editingFinished, this,
            [this] { EjecutaProtegido([this] { EdVencimientoExit(); }); });
    connect(EdMonto, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdMontoExit(); }); });
    // Enter works as Tab in the first two boxes and goes from the amount to the accept button, so
    // the form can be filled from the keyboard alone.
    for (QLineEdit* e : {EdNumero, EdVencimiento})
        connect(e, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    connect(EdMonto, &QLineEdit::returnPressed, this, [this] { BitAceptar->setFocus(); });
    resize(300, 150);
    setFixedSize(size());
}

void TFModDoctos::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void TFModDoctos::FormActivate()
{
    EdNumero->setText(Parametro1);
    EdVencimiento->setText(Parametro2);
    EdMonto->setText(Parametro3);
    EdNumero->setFocus();
    EdNumero->selectAll();
}

// Zero and negative numbers are refused. A good one is rewritten by NumeroDocumento, and that
// rewritten text is what the caller gets back.
bool TFModDoctos::EdNumeroExit()
{
    const qint64 numero = EnteroTexto(EdNumero->text());
    if (numero <= 0) {
        Mensajes::Aviso(QStringLiteral("Debe ingresar numero de documento."));
        EdNumero->setFocus();
        return false;
    }
    EdNumero->setText(NumeroDocumento(numero));
    return true;
}

bool TFModDoctos::EdVencimientoExit()
{
    return FechaValidaEnCampo(EdVencimiento);
}

// An accepted amount is shown again with thousands separators, so 15000 reads "15.000".
bool TFModDoctos::EdMontoExit()
{
    if (!AceptaMontoDigitado(EdMonto))
        return false;
    EdMonto->setText(FormateaMiles(QString::number(EnteroTexto(EdMonto->text()))));
    return true;
}

void TFModDoctos::BitAceptarClick()
{
    // The checks run in the order of the boxes and stop at the first refusal, so the user gets one
    // message at a time.
    if (!EdNumeroExit() || !EdVencimientoExit() || !AceptaMontoDigitado(EdMonto))
        return;
    Parametro1 = EdNumero->text();
    Parametro2 = EdVencimiento->text();
    // The amount goes back as bare digits, without the separators shown in the box: "15.000" is
    // returned as "15000".
    Parametro3 = QString::number(EnteroTexto(EdMonto->text()));
    accept();
}

void TFModDoctos::BitAbandonaClick() { reject(); }
