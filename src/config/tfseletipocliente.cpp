/*
 * Asks for a customer type and previews the customer listing for it. The code can be typed in
 * EdTipo or picked in the shared help form, which is called through global variables: SpTipoClick
 * sets them, shows the form and reads CodigoHelp and NombreHelp back. BitAceptaClick likewise
 * hands the choice to the listing through TituloInforme, Parametro1 and Parametro2, so these must
 * be set before the listing is built.
 */
#include "config/tfseletipocliente.h"

#include "core/globales.h"
#include "core/tfhelptablas.h"
#include "platform/bloquesforma.h"
#include "platform/controles.h"
#include "platform/formas.h"
#include "reports/listados.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The text EdNombre starts with, matching the empty code. It also travels to the listing as
// Parametro2 while no type has been picked.
const QString kSeleTipoClienteTodos = QStringLiteral("** Todos los Clientes **");
}

TFSeleTipoCliente::TFSeleTipoCliente(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FSeleTipoCliente"));
    setWindowTitle(QStringLiteral("Seleccion Tipo Clientes"));
    auto* raiz = new QVBoxLayout(this);
    auto* fila = new QHBoxLayout;
    fila->addWidget(new QLabel(QStringLiteral("Tipo Cliente:"), this));
    EdTipo = new QLineEdit(this);
    EdTipo->setObjectName(QStringLiteral("EdTipo"));
    EdTipo->setMaxLength(10);
    EdTipo->setFixedWidth(90);
    SpTipo = LupaControl(this, "SpTipo", QStringLiteral("Selecciona Vendedores"), true);
    EdNombre = new QLineEdit(kSeleTipoClienteTodos, this);
    EdNombre->setObjectName(QStringLiteral("EdNombre"));
    EdNombre->setReadOnly(true);
    EdNombre->setFocusPolicy(Qt::NoFocus);
    EdNombre->setMinimumWidth(260);
    fila->addWidget(EdTipo);
    fila->addWidget(SpTipo);
    fila->addWidget(EdNombre, 1);
    raiz->addLayout(fila);

    auto* aviso = new QHBoxLayout;
    Animate1 = AnimacionEspera(this);
    StSeleccion = new QLabel(QStringLiteral("Seleccionando datos. . ."), this);
    StSeleccion->setObjectName(QStringLiteral("StSeleccion"));
    StSeleccion->hide();
    // The notice keeps its room while hidden: the window has a fixed size.
    for (QWidget* w : {static_cast<QWidget*>(Animate1), static_cast<QWidget*>(StSeleccion)}) {
        // Hidden widgets normally give up their place in a layout; retaining it lets adjustSize
        // below count the notice, which then fits when it appears.
        QSizePolicy p = w->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        w->setSizePolicy(p);
    }
    aviso->addWidget(Animate1);
    aviso->addWidget(StSeleccion, 1);
    raiz->addLayout(aviso);

    BitAcepta = BotonControl(this, "BitAcepta", QStringLiteral("A&ceptar"));
    BitAcepta->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    BitCancela = BotonControl(this, "BitCancela", QStringLiteral("&Cancelar"));
    BitCancela->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    raiz->addLayout(FilaBotones({BitAcepta, BitCancela}));

    AlPulsar(SpTipo, this, &TFSeleTipoCliente::SpTipoClick);
    AlPulsar(BitAcepta, this, &TFSeleTipoCliente::BitAceptaClick);
    connect(BitCancela, &QPushButton::clicked, this, &QDialog::reject);
    EdTipo->installEventFilter(this);
    adjustSize();
    setFixedSize(size());
}

bool TFSeleTipoCliente::eventFilter(QObject* objeto, QEvent* e)
{
    // F9 does the same as the picker button, and Enter moves on to "A&ceptar" without pressing it.
    // Returning true ends the key there; otherwise the dialog could take Enter as a press of its
    // default button.
    if (objeto == EdTipo && e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_F9) {
            EjecutaProtegido([this] { SpTipoClick(); });
            return true;
        }
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            BitAcepta->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, e);
}

void TFSeleTipoCliente::SpTipoClick()
{
    // The help form takes its table and mode from these globals, so they are set before it is
    // shown. CodigoHelp is emptied because it is also the answer: still empty afterwards means
    // nothing was picked, and a value left by an earlier lookup would pass for a choice.
    ModoLlamada.clear();
    HelpConMantencion = 1;
    HelpIndicador = 1;
    TablaHelp = QStringLiteral("Tipo Clientes");
    CodigoHelp.clear();
    MuestraForma<TFHelpTablas>();
    // Code and name change together, or both stay as they were.
    if (!CodigoHelp.isEmpty()) {
        EdTipo->setText(CodigoHelp);
        EdNombre->setText(NombreHelp);
    }
    EdTipo->setFocus();
}

void TFSeleTipoCliente::BitAceptaClick()
{
    StSeleccion->show();
    Animate1->show();
    // show() alone would wait for the event loop, which may not run until the listing is prepared;
    // repaint() draws the window at once.
    repaint();
    // Hides the notice on every way out, including an exception from the listing, so the dialog is
    // ready for another choice.
    const auto fin = qScopeGuard([this] {
        StSeleccion->hide();
        Animate1->hide();
    });
    TituloInforme = QStringLiteral("Clientes");
    Parametro1 = EdTipo->text();
    Parametro2 = EdNombre->text();
    TFLstClientes listado;
    listado.Previsualiza(this);
}
