/*
 * Takes a date, checks it and opens the review that matches ModoLlamada, passing the date in
 * Parametro15. FormActivate proposes the date held in FechaApta. The text is normalised quietly
 * whenever the box is left, and BitAceptaClick checks it again, this time with a warning, so a
 * text that is no date opens no review.
 */
#include "tableservice/tfcapvale.h"

#include "core/datos.h"
#include "core/globales.h"
#include "core/mesas.h"
#include "core/texto.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "tableservice/tfreveliminados.h"
#include "tableservice/tfvervales.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tfcapvale_detail {

// The typed date in its normal form; the text as typed when it is no date.
QString FechaNormal(const QString& texto)
{
    try {
        return ValidaFecha(texto);
    } catch (const EConvertError&) {
        // Bad text is handed back unchanged, so leaving the box raises no message; BitAceptaClick
        // is where the user is told.
        return texto;
    }
}

}  // namespace tfcapvale_detail

TFCapVale::TFCapVale(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FCapVale"));
    setWindowTitle(QStringLiteral("Revisar Comandas"));
    auto* raiz = new QVBoxLayout(this);
    auto* fila = new QHBoxLayout;
    LbFecha = new QLabel(QStringLiteral("Fecha:"), this);
    LbFecha->setObjectName(QStringLiteral("LbFecha"));
    EdFecha = new QLineEdit(this);
    EdFecha->setObjectName(QStringLiteral("EdFecha"));
    EdFecha->setMaxLength(10);
    fila->addWidget(LbFecha);
    fila->addWidget(EdFecha);
    raiz->addLayout(fila);
    auto* botones = new QHBoxLayout;
    BitAcepta = new QPushButton(QStringLiteral("A&ceptar"), this);
    BitAcepta->setObjectName(QStringLiteral("BitAcepta"));
    BitCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    BitCancelar->setObjectName(QStringLiteral("BitCancelar"));
    botones->addWidget(BitAcepta);
    botones->addWidget(BitCancelar);
    raiz->addLayout(botones);
    EdFecha->installEventFilter(this);
    AlPulsar(BitAcepta, this, &TFCapVale::BitAceptaClick);
    AlPulsar(BitCancelar, this, &TFCapVale::BitCancelarClick);
    connect(EdFecha, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdFechaExit(); }); });
    resize(260, 110);
    // Called last because it fixes whatever size the dialog has at that moment.
    FormCreate();
}

void TFCapVale::FormCreate() { setFixedSize(size()); }

void TFCapVale::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void TFCapVale::FormActivate()
{
    Dt1->TPGenerales.Refresh();
    EdFecha->setText(tfcapvale_detail::FechaNormal(ParametroGeneral(QStringLiteral("FechaApta"))));
    EdFecha->setFocus();
    // With the whole text selected, typing replaces the proposed date.
    EdFecha->selectAll();
}

bool TFCapVale::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == EdFecha && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            // Moving the focus makes the box emit editingFinished, which normalises the date.
            // Enter stops here; passed on, it would reach the dialog and could press its default
            // button at once.
            BitAcepta->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void TFCapVale::EdFechaExit() { EdFecha->setText(tfcapvale_detail::FechaNormal(EdFecha->text())); }

void TFCapVale::BitAceptaClick()
{
    QString fecha;
    try {
        // ValidaFecha is called directly, not through FechaNormal, which would hide the failure.
        fecha = ValidaFecha(EdFecha->text());
    } catch (const EConvertError&) {
        Mensajes::Aviso(QStringLiteral("Fecha no valida."));
        EdFecha->setFocus();
        return;
    }
    EdFecha->setText(fecha);
    // Stored before the review opens, since FechaRevisada takes the day from it.
    Parametro15 = fecha;
    // Any other ModoLlamada opens nothing.
    if (ModoLlamada == u"Menu" || ModoLlamada == u"HelpPub")
        MuestraForma<TFVerVales>();
    else if (ModoLlamada == u"RevEliminados" || ModoLlamada == u"SinCobro")
        MuestraForma<TFRevEliminados>();
}

void TFCapVale::BitCancelarClick() { reject(); }
