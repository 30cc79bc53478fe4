/*
 * Dialog that takes a new date and time and packs them into one text in Parametro1. FormActivate
 * fills both fields with the present moment, each field is put through its validator when the user
 * leaves it, and BitOkClick builds the answer and accepts. Abandona rejects without touching
 * Parametro1, so the caller's earlier value stays there.
 */
#include "config/tfajustafechahora.h"

#include "core/globales.h"
#include "core/texto.h"
#include "platform/bloquesforma.h"
#include "platform/formas.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

TFAjustaFechaHora::TFAjustaFechaHora(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FAjustaFechaHora"));
    setWindowTitle(QStringLiteral("Ajuste de Fecha y Hora"));
    EdFecDesde = new QLineEdit(this);
    EdFecDesde->setObjectName(QStringLiteral("EdFecDesde"));
    EdHora = new QLineEdit(this);
    EdHora->setObjectName(QStringLiteral("EdHora"));
    BitOk = new QPushButton(QStringLiteral("Ok."), this);
    BitOk->setObjectName(QStringLiteral("BitOk"));
    BitAbandona = new QPushButton(QStringLiteral("Abandona"), this);
    BitAbandona->setObjectName(QStringLiteral("BitAbandona"));

    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Nueva Fecha:"), EdFecDesde);
    campos->addRow(QStringLiteral("Nueva Hora:"), EdHora);
    auto* l = new QVBoxLayout(this);
    l->addLayout(campos);
    l->addLayout(FilaBotones({BitOk, BitAbandona}));

    connect(EdFecDesde, &QLineEdit::editingFinished, this, [this] { EdFecDesdeExit(); });
    connect(EdHora, &QLineEdit::editingFinished, this, [this] { EdHoraExit(); });
    AlPulsar(BitOk, this, &TFAjustaFechaHora::BitOkClick);
    connect(BitAbandona, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(320, 130);
}

void TFAjustaFechaHora::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void TFAjustaFechaHora::FormActivate()
{
    EdFecDesde->setText(EscribeFechaCorta(QDate::currentDate()));
    EdHora->setText(EscribeHoraLarga(QTime::currentTime()));
    EdFecDesde->setFocus();
}

void TFAjustaFechaHora::EdFecDesdeExit() { EdFecDesde->setText(ValidaFecha(EdFecDesde->text())); }

void TFAjustaFechaHora::EdHoraExit() { EdHora->setText(ValidaHora(EdHora->text())); }

void TFAjustaFechaHora::BitOkClick()
{
    // Run again here so that the date is parsed from validated text even when the click comes
    // without the field losing focus.
    EdFecDesdeExit();
    const QDate fecha = FechaDeTexto(EdFecDesde->text());
    // Hour and minutes: the first two parts of the time text.
    const QStringList partes = EdHora->text().split(QRegularExpression(QStringLiteral("[^0-9]+")), Qt::SkipEmptyParts);
    // "9:05:30" splits into 9, 05 and 30, giving "09" and "05"; the seconds are dropped. With 7
    // March 2031 the answer is "070320310905".
    const QString hora = RellenaCeros(partes.value(0), 2);
    const QString minutos = RellenaCeros(partes.value(1), 2);
    Parametro1 = fecha.toString(QStringLiteral("ddMMyyyy")) + hora + minutos;
    accept();
}

void TFAjustaFechaHora::keyPressEvent(QKeyEvent* e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // On a button Enter goes on to QDialog, which presses it; in a field it would reach the
    // default button and could close the dialog half filled.
    if (enter && !qobject_cast<QPushButton*>(focusWidget())) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(e);
}
