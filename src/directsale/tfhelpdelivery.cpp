/*
 * Lets the user find or type a delivery customer on an on-screen keyboard, optionally pick a
 * rider, and passes the result to the caller through globals. The keyboard object owns the
 * customer fields and the lookup; the dialog shares its field pointers and adds the list, rider
 * and exit buttons. A lookup starts from the keyboard, on leaving the code field or after a pick
 * from the list, and all three go through BuscaCliente. The dialog ends either in BitAceptaClick,
 * which saves and fills the globals, or in BitSalirClick, which empties them.
 */
#include "directsale/tfhelpdelivery.h"

#include "core/comandos.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/tfhelptablas.h"
#include "directsale/pedidodelivery.h"
#include "directsale/tecladocliente.h"
#include "platform/formas.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFHelpDelivery::TFHelpDelivery(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FHelpDelivery"));
    setWindowTitle(QStringLiteral("Delivery"));
    auto* raiz = new QVBoxLayout(this);
    Teclado = new TecladoCliente(this, true, QStringLiteral("BitBtn10"));
    // Copies the keyboard's field pointers into this dialog's own CamposCliente part, so EdCodigo
    // and the rest name the same widgets in both. It has to come before the connections below,
    // which use those pointers.
    static_cast<CamposCliente&>(*this) = *Teclado;
    Teclado->alBuscar = [this] { BuscaCliente(); };

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(Teclado->panelCampos, 1);
    auto* lado = new QGridLayout;
    SpeedButton1 = new QPushButton(QStringLiteral("Ver"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    lado->addWidget(SpeedButton1, 0, 0, 1, 2);
    lado->addWidget(new QLabel(QStringLiteral("Motorista:"), this), 1, 0);
    stVerDspcho = new QPushButton(QStringLiteral("Ver"), this);
    stVerDspcho->setObjectName(QStringLiteral("stVerDspcho"));
    lado->addWidget(stVerDspcho, 1, 1);
    EdMotorista = new QLineEdit(this);
    EdMotorista->setObjectName(QStringLiteral("EdMotorista"));
    lado->addWidget(EdMotorista, 2, 0, 1, 2);
    LbNombre = new QLabel(QStringLiteral("?"), this);
    LbNombre->setObjectName(QStringLiteral("LbNombre"));
    lado->addWidget(LbNombre, 3, 0, 1, 2);
    lado->setRowStretch(4, 1);
    arriba->addLayout(lado);
    raiz->addLayout(arriba);
    raiz->addWidget(Teclado->panelTeclas);
    auto* abajo = new QHBoxLayout;
    BitAcepta = new QPushButton(QStringLiteral("Acepta"), this);
    BitAcepta->setObjectName(QStringLiteral("BitAcepta"));
    BitSalir = new QPushButton(QStringLiteral("Salir"), this);
    BitSalir->setObjectName(QStringLiteral("BitSalir"));
    for (QPushButton* b : {SpeedButton1, stVerDspcho, BitAcepta, BitSalir})
        b->setAutoDefault(false);
    abajo->addStretch();
    abajo->addWidget(BitAcepta);
    abajo->addWidget(BitSalir);
    raiz->addLayout(abajo);

    AlPulsar(SpeedButton1, this, &TFHelpDelivery::SpeedButton1Click);
    AlPulsar(stVerDspcho, this, &TFHelpDelivery::stVerDspchoClick);
    AlPulsar(BitAcepta, this, &TFHelpDelivery::BitAceptaClick);
    AlPulsar(BitSalir, this, &TFHelpDelivery::BitSalirClick);
    // editingFinished comes on Enter and also when the focus leaves the field, so a typed code is
    // looked up either way.
    connect(EdCodigo, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { BuscaCliente(); }); });
    for (QLineEdit* e : {EdCodigo, EdNombre, EdDireccion, EdReferencia, EdComuna})
        connect(e, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    resize(760, 560);
    setFixedSize(size());
}

// A reference to the keyboard's own string: assigning through it, as FormActivate does, changes
// the keyboard's state directly.
QString& TFHelpDelivery::sFoco() { return Teclado->sFoco; }

void TFHelpDelivery::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void TFHelpDelivery::FormActivate() { sFoco() = QStringLiteral("1"); }

void TFHelpDelivery::BuscaCliente() { Teclado->MuestraCliente(); }

void TFHelpDelivery::SpeedButton1Click()
{
    if (EligeClienteDeLista().isEmpty())
        return;
    // setText does not emit editingFinished, so the lookup has to be called explicitly after it.
    EdCodigo->setText(CodigoHelp);
    BuscaCliente();
    Parametro1 = CodigoHelp;
    if (Parametro33 == u"2" && Comandos::Existe(QStringLiteral("TFInfCliDelivery")))
        Comandos::Ejecuta(QStringLiteral("TFInfCliDelivery"));
}

void TFHelpDelivery::stVerDspchoClick()
{
    // The help screen is configured through these globals, which must be set before it opens. It
    // answers in CodigoHelp and NombreHelp; an empty code leaves the rider chosen earlier in
    // place.
    ModoLlamada = QStringLiteral("Garzones");
    TablaHelp = QStringLiteral("Garzones");
    HelpConMantencion = 1;
    HelpIndicador = 1;
    MuestraForma<TFHelpTablas>();
    if (CodigoHelp.isEmpty())
        return;
    EdMotorista->setText(CodigoHelp);
    LbNombre->setText(NombreHelp);
}

void TFHelpDelivery::BitAceptaClick()
{
    // The values go by position: the comuna comes before the reference here, while the Enter order
    // of the fields has the reference first. Saving precedes the globals, so if it throws they
    // keep their former values and the dialog is not accepted.
    GrabaClienteDelivery(
        {EdCodigo->text(), EdNombre->text(), EdDireccion->text(), EdComuna->text(), EdReferencia->text()});
    CodClienteDelivery = EdCodigo->text();
    NombreClienteDelivery = EdNombre->text();
    DireccionDelivery = EdDireccion->text();
    ComunaDelivery = EdComuna->text();
    ReferenciaDelivery = EdReferencia->text();
    MotoristaDelivery = EdMotorista->text();
    accept();
}

void TFHelpDelivery::BitSalirClick()
{
    for (QString* g : {&CodClienteDelivery, &NombreClienteDelivery, &DireccionDelivery, &ComunaDelivery,
                       &ReferenciaDelivery, &MotoristaDelivery})
        g->clear();
    DeliveryCancelado = QStringLiteral("1");
    // The base version is named explicitly because this class's reject() calls BitSalirClick; an
    // unqualified call would recurse without end.
    QDialog::reject();
}

// Esc and the window's close button reach QDialog through reject(), so this override makes them
// empty the globals and set the cancel mark just as the button does.
void TFHelpDelivery::reject() { BitSalirClick(); }
