/*
 * Asks for the kind of sale and then its folio, and hands both out through globals.
 * HabilitaTeclado switches between two states: at first the two kind buttons show and the keypad
 * is off; EligeTipo then stores the kind, covers the buttons with the banner and opens the keypad.
 * A click on the banner goes back to the first state with an empty folio. Enter puts the typed
 * text in Parametro23 and accepts, while cancelling goes through CancelBtnClick.
 */
#include "payment/tfcargafoliovales.h"

#include "core/globales.h"
#include "core/texto.h"
#include "platform/formas.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace tfcargafoliovales_detail {

// The selector goes by object name, so the colour is for the frame called PnTeclado and not for
// the keys inside it.
const char* const kTecladoActivo = "QFrame#PnTeclado { background-color: #000080; }";
const char* const kTecladoInactivo = "QFrame#PnTeclado { background-color: #c0c0c0; }";

QPushButton* BotonFolio(const QString& texto, QWidget* padre, const char* nombre)
{
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumHeight(48);
    return b;
}

}  // namespace tfcargafoliovales_detail

TFCargaFolioVales::TFCargaFolioVales(QWidget* parent) : QDialog(parent)
{
    using tfcargafoliovales_detail::BotonFolio;
    setObjectName(QStringLiteral("FCargaFolioVales"));
    setWindowTitle(QStringLiteral("Ingreso de Folio"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* raiz = new QVBoxLayout(this);

    // The two kinds, covered by the banner once one is chosen.
    auto* tipos = new QWidget(this);
    auto* pila = new QStackedLayout(tipos);
    auto* botones = new QWidget(tipos);
    auto* fila = new QHBoxLayout(botones);
    fila->setContentsMargins(0, 0, 0, 0);
    SpbFacturas = BotonFolio(QStringLiteral("Venta Salon"), botones, "SpbFacturas");
    SpbCaja = BotonFolio(QStringLiteral("&Venta Directa"), botones, "SpbCaja");
    fila->addWidget(SpbFacturas);
    fila->addWidget(SpbCaja);
    PnSelTipo = BotonFolio({}, tipos, "PnSelTipo");
    PnSelTipo->setStyleSheet(QStringLiteral(
        "QPushButton#PnSelTipo { background-color: #000080; color: white; font-weight: bold; border: none; }"));
    // The order of these two calls fixes the indexes HabilitaTeclado uses: 0 the kind buttons, 1
    // the banner.
    pila->addWidget(botones);
    pila->addWidget(PnSelTipo);
    raiz->addWidget(tipos);

    EdClave = new QLineEdit(this);
    EdClave->setObjectName(QStringLiteral("EdClave"));
    EdClave->setAlignment(Qt::AlignRight);
    QFont grande = EdClave->font();
    grande.setPointSize(18);
    EdClave->setFont(grande);
    EdClave->installEventFilter(this);
    raiz->addWidget(EdClave);
    Teclado = CreaTecladoNumerico(this, FormaTeclado{QStringLiteral("Back"), QStringLiteral("Sup.")},
                                  [this](int d) { CargaNumero(d); });
    raiz->addWidget(Teclado.panel);
    CancelBtn = BotonFolio(QStringLiteral("&Abandona"), this, "CancelBtn");
    raiz->addWidget(CancelBtn);

    AlPulsar(SpbFacturas, this, &TFCargaFolioVales::SpbFacturasClick);
    AlPulsar(SpbCaja, this, &TFCargaFolioVales::SpbCajaClick);
    AlPulsar(PnSelTipo, this, &TFCargaFolioVales::PnSelTipoClick);
    AlPulsar(Teclado.back, this, &TFCargaFolioVales::BitBtnBackClick);
    AlPulsar(Teclado.sup, this, &TFCargaFolioVales::BitBtnSupClick);
    AlPulsar(Teclado.enter, this, &TFCargaFolioVales::BitBtnEnterClick);
    AlPulsar(CancelBtn, this, &TFCargaFolioVales::CancelBtnClick);

    HabilitaTeclado(false);
    adjustSize();
    setFixedSize(sizeHint());
}

void TFCargaFolioVales::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void TFCargaFolioVales::FormActivate()
{
    ControlActivo = QStringLiteral("EdClave");
    EdClave->setFocus();
}

void TFCargaFolioVales::HabilitaTeclado(bool si)
{
    using namespace tfcargafoliovales_detail;
    Teclado.panel->setEnabled(si);
    EdClave->setEnabled(si);
    Teclado.panel->setStyleSheet(QLatin1String(si ? kTecladoActivo : kTecladoInactivo));
    // The cast holds only while PnSelTipo is a direct child of the widget that owns the stacked
    // layout, as the constructor sets it up.
    auto* pila = static_cast<QStackedLayout*>(PnSelTipo->parentWidget()->layout());
    pila->setCurrentIndex(si ? 1 : 0);
    // Comes after setEnabled, since Qt ignores setFocus on a disabled widget.
    if (si)
        EdClave->setFocus();
}

// TipoVentaFolio keeps the last choice: neither the banner nor "&Abandona" clears it, so after a
// cancel it can still hold a kind.
void TFCargaFolioVales::EligeTipo(const QString& tipo, const QString& rotulo)
{
    TipoVentaFolio = tipo;
    PnSelTipo->setText(rotulo);
    HabilitaTeclado(true);
}

void TFCargaFolioVales::SpbFacturasClick() { EligeTipo(QStringLiteral("3"), QStringLiteral("Venta Salon")); }
// The banner reads "Venta para Llevar" where the button says "Venta Directa"; both stand for kind
// "1".
void TFCargaFolioVales::SpbCajaClick() { EligeTipo(QStringLiteral("1"), QStringLiteral("Venta para Llevar")); }

void TFCargaFolioVales::PnSelTipoClick()
{
    EdClave->clear();
    HabilitaTeclado(false);
}

// The beep sounds even when the keypad is off and the digit is dropped. Digits are joined as text,
// so leading zeros stay: 0, 4, 2 gives "042".
void TFCargaFolioVales::CargaNumero(int digito)
{
    QApplication::beep();
    if (!Teclado.panel->isEnabled())
        return;
    EdClave->setText(EdClave->text() + QString::number(digito));
}

void TFCargaFolioVales::BitBtnBackClick()
{
    QApplication::beep();
    EdClave->setText(BorraUltimoCaracter(EdClave->text()));
}

void TFCargaFolioVales::BitBtnSupClick()
{
    QApplication::beep();
    EdClave->clear();
}

// The text goes out as typed, with no check here: if nothing was typed, Parametro23 is empty and
// the dialog still ends as accepted.
void TFCargaFolioVales::BitBtnEnterClick()
{
    QApplication::beep();
    Parametro23 = EdClave->text();
    accept();
}

// The base class reject() is named in full because the override below calls this method; a plain
// reject() would recurse without end.
void TFCargaFolioVales::CancelBtnClick()
{
    QApplication::beep();
    Parametro23.clear();
    AccesoRechazado = 1;
    QDialog::reject();
}

void TFCargaFolioVales::reject()
{
    // Esc and the window's close leave as "&Abandona" does.
    CancelBtnClick();
}

// Returning true swallows the key, so a digit enters once, through CargaNumero, and letters do
// nothing. Escape returns false instead: the line edit leaves it unhandled, it passes up to
// QDialog, and that calls reject().
bool TFCargaFolioVales::eventFilter(QObject* objeto, QEvent* e)
{
    if (objeto == EdClave && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
            EjecutaProtegido([this] { BitBtnEnterClick(); });
        else if (k->key() >= Qt::Key_0 && k->key() <= Qt::Key_9)
            EjecutaProtegido([this, k] { CargaNumero(k->key() - Qt::Key_0); });
        else if (k->key() == Qt::Key_Escape)
            return false;
        // Only digits and Enter count from the keyboard.
        return true;
    }
    return QDialog::eventFilter(objeto, e);
}
