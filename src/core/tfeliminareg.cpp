/*
 * Asks for confirmation, then deletes the current record of the table TablaActual points to.
 * FormActivate shows which record that is; Elimina deletes it and accepts, Abandona rejects. The
 * global is read again at the click, so table and cursor must stay put while the dialog is open.
 */
#include "core/tfeliminareg.h"

#include "core/tablas.h"
#include "core/globales.h"
#include "platform/colores.h"
#include "platform/formas.h"
#include "platform/table.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <stdexcept>

namespace tfeliminareg_detail {

// Turns a null TablaActual into an exception, so its callers use the reference without a test.
TTable& Tabla()
{
    if (!TablaActual)
        throw std::runtime_error("No hay tabla sobre la cual eliminar.");
    return *TablaActual;
}

}  // namespace tfeliminareg_detail

TFEliminaReg::TFEliminaReg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FEliminaReg"));
    setWindowTitle(QStringLiteral("Eliminar"));
    PintaFondo(this, ColorBgr(ColorForma1));

    auto* raiz = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("¿ Elimina definitivamente este registro...?"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    QFont f = Label1->font();
    f.setBold(true);
    Label1->setFont(f);
    raiz->addWidget(Label1);
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setAlignment(Qt::AlignCenter);
    raiz->addWidget(Label3);

    auto* botones = new QHBoxLayout;
    BntElimina = new QPushButton(QStringLiteral("&Elimina"), this);
    BntElimina->setObjectName(QStringLiteral("BntElimina"));
    BntAbandona = new QPushButton(QStringLiteral("&Abandona"), this);
    BntAbandona->setObjectName(QStringLiteral("BntAbandona"));
    // Enter on the freshly opened dialog therefore abandons and keeps the record.
    BntAbandona->setDefault(true);
    botones->addWidget(BntElimina);
    botones->addWidget(BntAbandona);
    raiz->addLayout(botones);

    AlPulsar(BntElimina, this, &TFEliminaReg::BntEliminaClick);
    AlPulsar(BntAbandona, this, &TFEliminaReg::BntAbandonaClick);

    resize(360, 130);
    setFixedSize(size());
}

void TFEliminaReg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void TFEliminaReg::FormActivate()
{
    TTable& t = tfeliminareg_detail::Tabla();
    // Codigo is read unchecked, so the table must have it; Nombre is optional. Code 12 with name
    // Cafe gives "12 - Cafe", otherwise just "12".
    QString texto = t.FieldByName(QStringLiteral("Codigo")).AsString().trimmed();
    if (ExisteCampo(&t, QStringLiteral("Nombre")))
        texto += QStringLiteral(" - ") + t.FieldByName(QStringLiteral("Nombre")).AsString().trimmed();
    Label3->setText(texto);
}

void TFEliminaReg::BntEliminaClick()
{
    TTable& t = tfeliminareg_detail::Tabla();
    // Deletes first: if this throws, Parametro10 is not set and the dialog is not accepted.
    t.Delete();
    Parametro10 = QStringLiteral("Si");
    t.Prior();
    accept();
}

// Parametro10 keeps its earlier value here, so only the dialog result tells a refusal.
void TFEliminaReg::BntAbandonaClick() { reject(); }
