/*
 * Takes an amount and three lines of concept, adds the amount to the register of the current user
 * and prints a voucher. BitOkClick stores through GrabaIngresoCaja and, on success, sets grabado_
 * and enables printing. BitF5Click passes that flag on as the order to open the drawer and clears
 * it once the voucher is out, so one stored income opens the drawer once.
 */
#include "cash/tfentradacaja.h"

#include "cash/movcaja.h"
#include "core/globales.h"
#include "core/texto.h"
#include "platform/bloquesforma.h"
#include "platform/controles.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "platform/piezasforma.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TFEntradaCaja::TFEntradaCaja(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FEntradaCaja"));
    setWindowTitle(QStringLiteral("Ingresos de Caja"));
    auto* raiz = new QVBoxLayout(this);
    StTitulo = TituloForma(this, QStringLiteral("Registro de Ingresos de Caja"), 4);
    StTitulo->setObjectName(QStringLiteral("StTitulo"));
    raiz->addWidget(StTitulo);

    auto* fila = new QHBoxLayout;
    fila->addWidget(new QLabel(QStringLiteral("Monto a Ingresar:"), this));
    EdIngreso = new QLineEdit(this);
    EdIngreso->setObjectName(QStringLiteral("EdIngreso"));
    EdIngreso->setAlignment(Qt::AlignRight);
    EdIngreso->setMaxLength(15);
    fila->addWidget(EdIngreso);
    fila->addStretch();
    raiz->addLayout(fila);

    auto* grupo = new QGroupBox(QStringLiteral("Concepto"), this);
    auto* g = new QVBoxLayout(grupo);
    // Holds the addresses of the three members, so one loop can create the boxes and assign them;
    // the counter gives their object names Ed1 to Ed3.
    QLineEdit** lineas[] = {&Ed1, &Ed2, &Ed3};
    int n = 0;
    for (QLineEdit** l : lineas) {
        *l = new QLineEdit(grupo);
        (*l)->setObjectName(QStringLiteral("Ed%1").arg(++n));
        (*l)->setMaxLength(40);
        g->addWidget(*l);
    }
    raiz->addWidget(grupo);

    BitOk = BotonIcono(this, "BitOk", QStringLiteral("&Ok"), QStyle::SP_DialogOkButton);
    BitF5 = BotonControl(this, "BitF5", QStringLiteral("F5=Imprime"));
    // Enabled by BitOkClick once the income is stored.
    BitF5->setEnabled(false);
    BitAbandona = BotonIcono(this, "BitAbandona", QStringLiteral("&Abandona"), QStyle::SP_DialogCancelButton);
    raiz->addLayout(BotonesAlAncho({BitOk, BitF5, BitAbandona}));

    AlPulsar(BitOk, this, &TFEntradaCaja::BitOkClick);
    AlPulsar(BitF5, this, &TFEntradaCaja::BitF5Click);
    connect(BitAbandona, &QPushButton::clicked, this, &QDialog::reject);
    connect(EdIngreso, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdIngresoExit(); }); });
    for (QLineEdit* l : {EdIngreso, Ed1, Ed2, Ed3})
        connect(l, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    resize(420, 260);
    setFixedSize(size());
}

// The digits are taken out before the separators go in, so running this again on 15.000 gives
// 15.000 and not a damaged number.
void TFEntradaCaja::EdIngresoExit() { EdIngreso->setText(FormateaMiles(ExtraeDigitos(EdIngreso->text()))); }

void TFEntradaCaja::BitOkClick()
{
    const QString fin = QStringLiteral("\n\r");
    // No branch below enables it again, so after a refusal too the screen has to be reopened.
    BitOk->setEnabled(false);   // one income per opening of the screen
    // The thousands separators are dropped before the conversion: 15.000 is stored as 15000. The
    // register is that of CodigoUsuario, not one chosen on screen.
    switch (GrabaIngresoCaja(CodigoUsuario, EnteroTexto(ExtraeDigitos(EdIngreso->text())))) {
    case ResultadoIngreso::SinCaja:
        Mensajes::Aviso(QStringLiteral("** ATENCION **") + fin + fin +
                        QStringLiteral("Debe abrir o inicilizar la caja, antes de efectuar esta operacion."));
        return;
    case ResultadoIngreso::SinCampoIngreso:
        Mensajes::Aviso(QStringLiteral("*Problema:") + fin + fin +
                        QStringLiteral("La version de su archivo de Caja, es anterior a la version de este sistema.") +
                        fin +
                        QStringLiteral("Debe actualizar su archivo de Caja, o Cambiar la estructura de este (campo "
                                       "\"Ingreso\" ) para poder utilizr esta opcion."));
        // Nothing can be stored while the field is lacking, so the focus goes to the way out.
        BitAbandona->setFocus();
        return;
    case ResultadoIngreso::Grabado:
        // From here on the next voucher carries the drawer pulse.
        grabado_ = true;
        BitF5->setEnabled(true);
        BitF5->setFocus();
        return;
    }
}

// Prints what the boxes show at this moment. If the print fails, grabado_ stays set and the next
// successful voucher still opens the drawer.
void TFEntradaCaja::BitF5Click()
{
    // The drawer opens once for the stored income; a reprint does not open it.
    if (ImprimeIngresoCaja(ImpValPto, {Ed1->text(), Ed2->text(), Ed3->text()}, EdIngreso->text(), grabado_))
        grabado_ = false;
    // The button serves for one print; the F5 key remains for reprints.
    BitF5->setEnabled(false);
}

void TFEntradaCaja::keyPressEvent(QKeyEvent* e)
{
    // The key calls the handler whatever the state of the button. Before an income is stored
    // grabado_ is false, so such a voucher leaves the drawer shut.
    if (e->key() == Qt::Key_F5) {
        EjecutaProtegido([this] { BitF5Click(); });
        return;
    }
    QDialog::keyPressEvent(e);
}
