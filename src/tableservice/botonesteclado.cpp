/*
 * Builds both buttons in one horizontal row and hands them back through the reference parameters
 * for the caller to connect; raiz takes over the row's layout, and padre owns the buttons.
 */
#include "tableservice/botonesteclado.h"

#include <QBoxLayout>
#include <QPushButton>

void AgregaBotonesOkSalir(QWidget* padre, QBoxLayout* raiz, QPushButton*& ok, QPushButton*& salir)
{
    auto* botones = new QHBoxLayout;
    ok = new QPushButton(QStringLiteral("&OK"), padre);
    ok->setObjectName(QStringLiteral("BitOk"));
    salir = new QPushButton(QStringLiteral("Salir"), padre);
    salir->setObjectName(QStringLiteral("BitSalir"));
    for (QPushButton* b : {ok, salir}) {
        b->setAutoDefault(false);
        b->setMinimumSize(140, 48);
        botones->addWidget(b);
    }
    raiz->addLayout(botones);
}
