/*
 * Offers two printers as radio buttons and leaves the choice as text in the global Parametro1. The
 * constructor builds the window and installs the dialog as event filter on the pictures and texts,
 * so a press on one of them selects the radio button it describes. Accepting and leaving both
 * write the slot before they close the dialog, so the caller can read Parametro1 alone once the
 * dialog has ended. The writing on leaving sits in reject, which "&Salir" and Esc share.
 */
#include "reports/tfseleimpresora.h"

#include "core/globales.h"
#include "platform/formas.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace tfseleimpresora_detail {

// A QLabel has no click signal, so the hand cursor only promises a click; the caller must install
// the event filter that answers it.
QLabel* Texto(const QStringList& lineas, const char* nombre, QWidget* padre)
{
    auto* l = new QLabel(lineas.join(QLatin1Char('\n')), padre);
    l->setObjectName(QString::fromLatin1(nombre));
    l->setFrameShape(QFrame::StyledPanel);
    l->setMargin(4);
    l->setCursor(Qt::PointingHandCursor);
    return l;
}

// The 48-pixel icon sits centred in a fixed 56-pixel box, which leaves 4 pixels on each side. The
// icon comes from padre's style, so padre must not be null.
QLabel* Imagen(QStyle::StandardPixmap icono, const char* nombre, QWidget* padre)
{
    auto* l = new QLabel(padre);
    l->setObjectName(QString::fromLatin1(nombre));
    l->setPixmap(padre->style()->standardIcon(icono).pixmap(48, 48));
    l->setFixedSize(56, 56);
    l->setAlignment(Qt::AlignCenter);
    l->setCursor(Qt::PointingHandCursor);
    return l;
}

}  // namespace tfseleimpresora_detail

TFSeleImpresora::TFSeleImpresora(QWidget* parent) : QDialog(parent)
{
    using namespace tfseleimpresora_detail;
    setObjectName(QStringLiteral("FSeleImpresora"));
    setWindowTitle(QStringLiteral("Seleccionar impresora"));
    // No close button of its own: the user leaves with "&Salir".
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* raiz = new QVBoxLayout(this);
    auto* rejilla = new QGridLayout;
    RbMatriz = new QRadioButton(QStringLiteral("Impresora Matricial"), this);
    RbMatriz->setObjectName(QStringLiteral("RbMatriz"));
    Image1 = Imagen(QStyle::SP_FileDialogDetailedView, "Image1", this);
    Memo2 = Texto({QStringLiteral("Utilice esta impresora, para emitir informes directamente"),
                   QStringLiteral("a la impresora. Para reportes rapidos, y de un "),
                   QStringLiteral("gran volumen de trabajo.  ( Impresoras Matriciales ).")},
                  "Memo2", this);
    RbInyeccion = new QRadioButton(QStringLiteral("Impresora Laser/Inyeccion"), this);
    RbInyeccion->setObjectName(QStringLiteral("RbInyeccion"));
    Image2 = Imagen(QStyle::SP_ComputerIcon, "Image2", this);
    Memo1 = Texto({QStringLiteral("Utilice esta impresora, si desea ver el informe en pantalla,"),
                   QStringLiteral("y posteriormente imprimirlo, como informe de calidad. "),
                   QStringLiteral("Si selecciona esta opcion, se ocupara la  impresora "),
                   QStringLiteral("marcada como impresora por defecto de windows."),
                   QStringLiteral("( Impresoras Laser, Inyeccion de Tinta, etc. )")},
                  "Memo1", this);
    rejilla->addWidget(RbMatriz, 0, 0, 1, 2);
    rejilla->addWidget(Image1, 1, 0, Qt::AlignTop);
    rejilla->addWidget(Memo2, 1, 1);
    rejilla->addWidget(RbInyeccion, 2, 0, 1, 2);
    rejilla->addWidget(Image2, 3, 0, Qt::AlignTop);
    rejilla->addWidget(Memo1, 3, 1);
    raiz->addLayout(rejilla);
    // Radio buttons of one parent exclude each other, so from here on exactly one is checked.
    // BitAceptaClick relies on this and tests RbMatriz alone.
    RbMatriz->setChecked(true);

    auto* botones = new QHBoxLayout;
    botones->addStretch();
    BitAcepta = new QPushButton(QStringLiteral("&Acepta"), this);
    BitAcepta->setObjectName(QStringLiteral("BitAcepta"));
    BitAcepta->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    BitSalir = new QPushButton(QStringLiteral("&Salir"), this);
    BitSalir->setObjectName(QStringLiteral("BitSalir"));
    BitSalir->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    // Without this the button would become the default on taking the focus, and Enter would leave
    // the dialog instead of going to BitAcepta.
    BitSalir->setAutoDefault(false);
    botones->addWidget(BitAcepta);
    botones->addWidget(BitSalir);
    raiz->addLayout(botones);

    for (QLabel* l : {Image1, Memo2, Image2, Memo1})
        l->installEventFilter(this);
    AlPulsar(BitAcepta, this, &TFSeleImpresora::BitAceptaClick);
    AlPulsar(BitSalir, this, &TFSeleImpresora::BitSalirClick);

    // The size is settled from the finished layout first; fixing it earlier would freeze a size
    // that ignores the widgets.
    adjustSize();
    setFixedSize(size());
}

void TFSeleImpresora::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void TFSeleImpresora::FormActivate()
{
    BitAcepta->setDefault(true);
    BitAcepta->setFocus();
}

// The numbering crosses over: Memo1 goes with Image2 and Memo2 with Image1. Returning true ends
// the press here; every other event goes on to QDialog.
bool TFSeleImpresora::eventFilter(QObject* objeto, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonPress) {
        if (objeto == Memo1 || objeto == Image2) {
            EjecutaProtegido([this] { Memo1Click(); });
            return true;
        }
        if (objeto == Memo2 || objeto == Image1) {
            EjecutaProtegido([this] { Memo2Click(); });
            return true;
        }
    }
    return QDialog::eventFilter(objeto, e);
}

void TFSeleImpresora::Memo1Click() { RbInyeccion->setChecked(true); }

void TFSeleImpresora::Memo2Click() { RbMatriz->setChecked(true); }

// The slot is written before accept, which ends the dialog and hands control back to the caller.
void TFSeleImpresora::BitAceptaClick()
{
    Parametro1 = RbMatriz->isChecked() ? QStringLiteral("1") : QStringLiteral("2");
    accept();
}

void TFSeleImpresora::BitSalirClick() { reject(); }

// Writing "0" first replaces a "1" or "2" left by an earlier run, which the caller would otherwise
// take for a choice.
void TFSeleImpresora::reject()
{
    Parametro1 = QStringLiteral("0");
    QDialog::reject();
}
