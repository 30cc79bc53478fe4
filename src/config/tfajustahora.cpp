/*
 * Small dialog that asks one question and leaves the answer as a one-character text in Parametro1.
 * The three buttons go through Responde, which stores the answer and then closes the dialog.
 * Closing the window does not pass through Responde, so Parametro1 keeps what it held before.
 */
#include "config/tfajustahora.h"

#include "core/globales.h"
#include "platform/formas.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFAjustaHora::TFAjustaHora(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FAjustaHora"));
    setWindowTitle(QStringLiteral("Ajuste de hora"));
    auto* texto = new QLabel(QStringLiteral("Ajuste del reloj de la impresora fiscal"), this);
    BitSuma = new QPushButton(QStringLiteral("Sumar 1 hora"), this);
    BitSuma->setObjectName(QStringLiteral("BitSuma"));
    BitResta = new QPushButton(QStringLiteral("Restar 1 hora"), this);
    BitResta->setObjectName(QStringLiteral("BitResta"));
    BitAbandona = new QPushButton(QStringLiteral("Abandona"), this);
    BitAbandona->setObjectName(QStringLiteral("BitAbandona"));

    auto* botones = new QHBoxLayout;
    botones->addWidget(BitSuma);
    botones->addWidget(BitResta);
    botones->addWidget(BitAbandona);
    auto* l = new QVBoxLayout(this);
    l->addWidget(texto);
    l->addLayout(botones);

    connect(BitSuma, &QPushButton::clicked, this, [this] { Responde(QStringLiteral("1")); });
    connect(BitResta, &QPushButton::clicked, this, [this] { Responde(QStringLiteral("0")); });
    connect(BitAbandona, &QPushButton::clicked, this, [this] { Responde(QStringLiteral("2")); });
    setFixedSize(380, 110);
}

void TFAjustaHora::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    BitSuma->setFocus();
}

void TFAjustaHora::Responde(const QString& respuesta)
{
    // Stored before closing, so that code run by the dialog's closing signals already finds it.
    Parametro1 = respuesta;
    // "1" and "0" both accept; which way the clock goes is told only by Parametro1.
    respuesta == QLatin1String("2") ? reject() : accept();
}
