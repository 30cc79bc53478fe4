/*
 * A two-button dialog whose answer travels in the shared OpcionEliminar and not in the dialog
 * result: both buttons end in accept, so the caller has to read the variable once the dialog has
 * closed. The constructor sets the default answer and fits the buttons to the user's profile; each
 * click handler then writes its answer and a log entry before closing.
 */
#include "tableservice/tfmovereliminar.h"

#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/tablas.h"
#include "platform/formas.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFMoverEliminar::TFMoverEliminar(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FMoverEliminar"));
    setWindowTitle(QStringLiteral("Seleccion de procedimiento"));
    // Closing the window answers "move".
    OpcionEliminar = QStringLiteral("0");
    auto* raiz = new QVBoxLayout(this);
    auto* titulo = new QLabel(QStringLiteral("Seleccione el tipo de Accion a Realizar"), this);
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSize(12);
    titulo->setFont(f);
    raiz->addWidget(titulo);
    raiz->addWidget(new QLabel(QStringLiteral("Eliminar: Elimina el producto de la comanda."), this));
    raiz->addWidget(new QLabel(QStringLiteral("Mover:  Mueve el producto a otra comanda o mesa."), this));
    auto* botones = new QHBoxLayout;
    BitEliminar = new QPushButton(QStringLiteral("Eliminar"), this);
    BitEliminar->setObjectName(QStringLiteral("BitEliminar"));
    BitMover = new QPushButton(QStringLiteral("Mover"), this);
    BitMover->setObjectName(QStringLiteral("BitMover"));
    for (QPushButton* b : {BitEliminar, BitMover}) {
        b->setAutoDefault(false);
        b->setMinimumSize(120, 56);
        botones->addWidget(b);
    }
    raiz->addLayout(botones);
    AlPulsar(BitEliminar, this, &TFMoverEliminar::BitEliminarClick);
    AlPulsar(BitMover, this, &TFMoverEliminar::BitMoverClick);
    const bool cajero = PerfilUsuario == u"C";
    // A hidden button cannot take the focus, so for profile "C" it goes to BitMover and for the
    // others to BitEliminar.
    BitEliminar->setVisible(!cajero);
    (cajero ? BitMover : BitEliminar)->setFocus();
    // The size is fixed after the visibility is settled, so the window is measured without the
    // button a cashier does not see.
    adjustSize();
    setFixedSize(size());
}

void TFMoverEliminar::BitEliminarClick()
{
    OpcionEliminar = QStringLiteral("1");
    RegistraError(QStringLiteral("Selecciono opcion: Eliminar: \r\nSalon: ") + SalonActual +
                  QStringLiteral("\r\nMesa: ") + MesaActual);
    accept();
}

void TFMoverEliminar::BitMoverClick()
{
    OpcionEliminar = QStringLiteral("0");
    RegistraError(QStringLiteral("Selecciono opcion: Mover:"));
    accept();
}
