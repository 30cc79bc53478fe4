/*
 * Offers two large buttons and leaves the choice in the global ModoEncadenamiento. Both handlers
 * set it and then accept, so a caller can tell a choice from a closed dialog by the result and
 * read the mode afterwards.
 */
#include "tableservice/tfagregaquita.h"

#include "core/globalesrest.h"
#include "platform/formas.h"

#include <QHBoxLayout>
#include <QPushButton>

TFAgregaQuita::TFAgregaQuita(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FAgregaQuita"));
    setWindowTitle(QStringLiteral("Seleccion de procedimiento"));
    auto* raiz = new QHBoxLayout(this);
    BitAgregar = new QPushButton(QStringLiteral("Agregar"), this);
    BitAgregar->setObjectName(QStringLiteral("BitAgregar"));
    BitQuitar = new QPushButton(QStringLiteral("Quitar"), this);
    BitQuitar->setObjectName(QStringLiteral("BitQuitar"));
    for (QPushButton* b : {BitAgregar, BitQuitar}) {
        b->setMinimumSize(150, 80);
        // Enter must not choose for the user, as it could through an auto-default button.
        b->setAutoDefault(false);
        QFont f = b->font();
        f.setPointSize(16);
        f.setBold(true);
        b->setFont(f);
        raiz->addWidget(b);
    }
    AlPulsar(BitAgregar, this, &TFAgregaQuita::BitAgregarClick);
    AlPulsar(BitQuitar, this, &TFAgregaQuita::BitQuitarClick);
    resize(350, 120);
    setFixedSize(size());
}

void TFAgregaQuita::BitAgregarClick()
{
    // Set before accept, so the mode is in place when the dialog ends.
    ModoEncadenamiento = QStringLiteral("AGREGA");
    accept();
}

void TFAgregaQuita::BitQuitarClick()
{
    ModoEncadenamiento = QStringLiteral("QUITAR");
    accept();
}
