/*
 * Runs a rider keypad whose input and result travel through globals. FormActivate branches on
 * ModoLlamada: with "Despacho" the digits and the riders list fill EdAlfa, otherwise the entry
 * buttons are locked and Parametro22 and Parametro29 fill the form. EdAlfa holds the code until
 * BitOkClick copies it to Parametro22. Both ways out set Parametro13 before closing, so the input
 * globals must be set before the dialog is shown and the result read after it ends.
 */
#include "directsale/tfpordespachar.h"

#include "core/globales.h"
#include "core/relojventa.h"
#include "core/texto.h"
#include "core/tfhelptablas.h"
#include "platform/formas.h"
#include "platform/formatos.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tfpordespachar_detail {

// A time of day cut before its last separator: "21:30:15" gives "21:30".
QString SinSegundos(const QString& hora)
{
    const int p = int(hora.lastIndexOf(Formato().SeparadorHora));
    // lastIndexOf gives -1 when there is no separator, and the text then comes back whole.
    return p < 0 ? hora : hora.left(p);
}

}  // namespace tfpordespachar_detail

TFPorDespachar::TFPorDespachar(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FPorDespachar"));
    setWindowTitle(QStringLiteral("Por despachar"));
    auto* g = new QGridLayout(this);
    const auto et = [this](const char* nombre, const QString& texto = {}) {
        auto* l = new QLabel(texto, this);
        l->setObjectName(QLatin1String(nombre));
        return l;
    };
    const auto boton = [this](const QString& nombre, const QString& texto) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(nombre);
        // Push buttons inside a QDialog are auto-default unless told otherwise; switching it off
        // keeps Enter from pressing one of them.
        b->setAutoDefault(false);
        b->setMinimumSize(56, 48);
        return b;
    };
    g->addWidget(new QLabel(QStringLiteral("Hora:"), this), 0, 0);
    stTime = et("stTime");
    g->addWidget(stTime, 0, 1);
    lbRetorno = et("lbRetorno", QStringLiteral("Retorno motorista:"));
    stRetorno = et("stRetorno");
    lbRetorno->hide();
    stRetorno->hide();
    g->addWidget(lbRetorno, 1, 0);
    g->addWidget(stRetorno, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Motorista:"), this), 2, 0);
    EdAlfa = new QLineEdit(this);
    EdAlfa->setObjectName(QStringLiteral("EdAlfa"));
    EdAlfa->hide();
    LbNombre = et("LbNombre");
    LbNombre->hide();
    stVerDspcho = boton(QStringLiteral("stVerDspcho"), QStringLiteral("Ver"));
    g->addWidget(stVerDspcho, 2, 1);
    g->addWidget(EdAlfa, 3, 0, 1, 3);
    g->addWidget(LbNombre, 4, 0, 1, 3);
    for (int d = 0; d < 10; ++d) {
        BitBtn[d] = boton(QStringLiteral("BitBtn%1").arg(d), QString::number(d));
        // Digits 1 to 9 fill three rows from row 5 and 0 goes below them: 5 has pos 4, so row 6,
        // column 1; 0 has pos 9, so row 8, column 0, beside "Sup.".
        const int pos = d == 0 ? 9 : d - 1;
        g->addWidget(BitBtn[d], 5 + pos / 3, pos % 3);
        // d is captured by value, so each button keeps its own digit after the loop has moved on.
        connect(BitBtn[d], &QPushButton::clicked, this, [this, d] { EjecutaProtegido([&] { Digito(d); }); });
    }
    BitBtnSup = boton(QStringLiteral("BitBtnSup"), QStringLiteral("Sup."));
    g->addWidget(BitBtnSup, 8, 1);
    BitOk = boton(QStringLiteral("BitOk"), QStringLiteral("OK"));
    BitSalir = boton(QStringLiteral("BitSalir"), QStringLiteral("Salir"));
    g->addWidget(BitOk, 9, 0);
    g->addWidget(BitSalir, 9, 2);
    AlPulsar(BitBtnSup, this, &TFPorDespachar::BitBtnSupClick);
    AlPulsar(stVerDspcho, this, &TFPorDespachar::stVerDspchoClick);
    AlPulsar(BitOk, this, &TFPorDespachar::BitOkClick);
    AlPulsar(BitSalir, this, &TFPorDespachar::BitSalirClick);
    resize(260, 420);
    setFixedSize(size());
}

void TFPorDespachar::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void TFPorDespachar::FormActivate()
{
    using tfpordespachar_detail::SinSegundos;
    const QString ahora = SinSegundos(EscribeHoraLarga(RelojVenta::Ahora()));
    if (ModoLlamada == u"Despacho") {
        stTime->setText(ahora);
        return;
    }
    // Disabling the buttons is needed besides setReadOnly, which stops typing only: Digito writes
    // with setText and would still change the code. OK stays enabled and hands back the code that
    // came in.
    stVerDspcho->setEnabled(false);
    for (QPushButton* b : BitBtn)
        b->setEnabled(false);
    BitBtnSup->setEnabled(false);
    EdAlfa->setReadOnly(true);
    EdAlfa->setText(Parametro22);
    stTime->setText(Parametro29);
    lbRetorno->show();
    stRetorno->show();
    stRetorno->setText(ahora);
}

// Appends as text, so leading zeros survive: 0, 0, 7 gives "007".
void TFPorDespachar::Digito(int d) { EdAlfa->setText(EdAlfa->text() + QString::number(d)); }

void TFPorDespachar::BitBtnSupClick() { EdAlfa->clear(); }

void TFPorDespachar::stVerDspchoClick()
{
    // The list is told what to show through the same ModoLlamada this dialog branches on, so
    // "Despacho" is put back as soon as the list returns.
    ModoLlamada = QStringLiteral("Garzones");
    TablaHelp = QStringLiteral("Garzones");
    HelpConMantencion = 1;
    HelpIndicador = 1;
    MuestraForma<TFHelpTablas>();
    ModoLlamada = QStringLiteral("Despacho");
    // An empty CodigoHelp means nothing to take over; the code typed so far stays.
    if (CodigoHelp.isEmpty())
        return;
    EdAlfa->setText(CodigoHelp);
    LbNombre->setText(NombreHelp);
}

void TFPorDespachar::BitOkClick()
{
    Parametro13 = QStringLiteral("1");
    Parametro22 = EdAlfa->text();
    accept();
}

void TFPorDespachar::BitSalirClick()
{
    Parametro13 = QStringLiteral("0");
    // The qualified call matters: a plain reject() would reach the override below, which calls
    // this method again without end.
    QDialog::reject();
}

// Escape and the window's close button arrive here, so they also leave Parametro13 at "0".
void TFPorDespachar::reject() { BitSalirClick(); }
