/*
 * Builds widgets for the closing screens and adds them to the caller's layout; the caller keeps
 * the pointers and decides when the panel shows.
 */
#include "cash/avisomail.h"

#include "platform/formas.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

QLabel* PanelProcesandoMail(QWidget* padre, QBoxLayout* caja)
{
    auto* panel = new QLabel(QStringLiteral("Procesando Mail. Espere . . "), padre);
    panel->setObjectName(QStringLiteral("PnMail"));
    panel->setAlignment(Qt::AlignCenter);
    panel->setStyleSheet(QStringLiteral("background-color: #a6caf0; font-weight: bold;"));
    panel->setMinimumHeight(30);
    panel->hide();
    caja->addWidget(panel);
    return panel;
}

void BotonesCierre(QBoxLayout* caja, QPushButton* ok, QPushButton* sale)
{
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(ok);
    botones->addWidget(sale);
    caja->addLayout(botones);
}

// Enter can emit editingFinished twice, once as focus moves to ok and once for the key itself, so
// alSalir must bear being repeated. It is captured by value because the connection outlives this
// call.
void FechaHaciaOk(QWidget* forma, QLineEdit* fecha, QPushButton* ok, std::function<void()> alSalir)
{
    QObject::connect(fecha, &QLineEdit::returnPressed, ok, [ok] { ok->setFocus(); });
    QObject::connect(fecha, &QLineEdit::editingFinished, forma, [alSalir] { EjecutaProtegido(alSalir); });
}
