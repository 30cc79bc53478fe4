/*
 * Lets the user type a discount or take it from a preset button, and hands it out through globals.
 * Keypad, keyboard and presets all write EdClave, then Muestra copies it to stDescto, the text
 * that ProcesaDescto reads and tests against MaxDescto. FormActivate keeps the starting value in
 * DescuentoInicial so that leaving with "Salir" can put it in MontoDescuento. Campo2 must be set
 * before the dialog is built, Parametro13 and MaxDescto before it is shown.
 */
#include "payment/tfaplicadescto.h"

#include "core/comandosmenu.h"
#include "core/globales.h"
#include "core/mesas.h"
#include "core/texto.h"
#include "core/tfpasworddlgnum.h"
#include "platform/formas.h"
#include "platform/mensajes.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tfaplicadescto_detail {

QLabel* Rotulo(const QString& texto, QWidget* padre, const char* nombre)
{
    auto* l = new QLabel(texto, padre);
    l->setObjectName(QString::fromLatin1(nombre));
    return l;
}

}  // namespace tfaplicadescto_detail

TFAplicaDescto::TFAplicaDescto(QWidget* parent) : QDialog(parent)
{
    using tfaplicadescto_detail::Rotulo;
    setObjectName(QStringLiteral("FAplicaDescto"));
    setWindowTitle(QStringLiteral("Aplica descuento"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* raiz = new QHBoxLayout(this);
    auto* izquierda = new QVBoxLayout;
    LbTitulo = Rotulo(QStringLiteral("Aplicar descuento . . ."), this, "LbTitulo");
    QFont grande = LbTitulo->font();
    grande.setPointSize(14);
    grande.setBold(true);
    LbTitulo->setFont(grande);
    izquierda->addWidget(LbTitulo);

    auto* fila = new QHBoxLayout;
    fila->addWidget(Rotulo(QStringLiteral("Descuento:"), this, "LbDescuento"));
    stDescto = Rotulo(QStringLiteral("0"), this, "stDescto");
    stDescto->setFrameShape(QFrame::Panel);
    stDescto->setFrameShadow(QFrame::Sunken);
    stDescto->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    stDescto->setMinimumWidth(90);
    stDescto->setFont(grande);
    // Campo2 is read only here, so the unit is fixed for the dialog's life: "1" gives a
    // percentage, other values pesos.
    const bool porcentaje = Campo2 == u"1";
    stUnidad = Rotulo(porcentaje ? QStringLiteral("%") : QStringLiteral("$"), this, "stUnidad");
    stUnidad->setFont(grande);
    stTipo = Rotulo(porcentaje ? QStringLiteral("(Porcentaje)") : QStringLiteral("(Pesos)"), this, "stTipo");
    fila->addWidget(stDescto);
    fila->addWidget(stUnidad);
    fila->addWidget(stTipo);
    fila->addStretch();
    izquierda->addLayout(fila);

    // The preset buttons take the digits of D5 .. D30 as captions.
    auto* presets = new QGridLayout;
    const char* campos[] = {"D5", "D10", "D15", "D20", "D25", "D30"};
    // Addresses of the members, in the same order as campos, so that the loop fills btD5 from "D5"
    // and so on.
    std::array<QPushButton**, 6> botones{&btD5, &btD10, &btD15, &btD20, &btD25, &btD30};
    for (int i = 0; i < 6; ++i) {
        const QString caption = ExtraeDigitos(ParametroGeneral(QLatin1String(campos[i])));
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QStringLiteral("bt") + QLatin1String(campos[i]));
        b->setAutoDefault(false);
        // A click must not take the focus from EdClave, whose event filter handles the typed keys.
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumHeight(44);
        b->setFont(grande);
        *botones[size_t(i)] = b;
        presets->addWidget(b, i / 3, i % 3);
        connect(b, &QPushButton::clicked, this, [this, b] { EjecutaProtegido([this, b] { PresetClick(b); }); });
    }
    izquierda->addLayout(presets);
    auto* maximo = new QHBoxLayout;
    maximo->addWidget(Rotulo(QStringLiteral("Maximo descuento permitido:"), this, "LbMaximo"));
    stMaximo = Rotulo(MaxDescto, this, "stMaximo");
    maximo->addWidget(stMaximo);
    maximo->addStretch();
    izquierda->addLayout(maximo);
    izquierda->addStretch();
    BitSalir = new QPushButton(QStringLiteral("Salir"), this);
    BitSalir->setObjectName(QStringLiteral("BitSalir"));
    BitSalir->setAutoDefault(false);
    BitSalir->setFocusPolicy(Qt::NoFocus);
    BitSalir->setMinimumHeight(40);
    izquierda->addWidget(BitSalir);
    raiz->addLayout(izquierda);

    auto* derecha = new QVBoxLayout;
    EdClave = new QLineEdit(this);
    EdClave->setObjectName(QStringLiteral("EdClave"));
    EdClave->setAlignment(Qt::AlignRight);
    // setText cuts at this length too, so digits that CargaNumero adds past the limit are dropped.
    EdClave->setMaxLength(DigitosMontoTeclado);
    EdClave->setFont(grande);
    EdClave->installEventFilter(this);
    derecha->addWidget(EdClave);
    Teclado = CreaTecladoNumerico(this, FormaTeclado{QStringLiteral("Back"), QStringLiteral("Sup.")},
                                  [this](int d) { CargaNumero(d); });
    derecha->addWidget(Teclado.panel);
    raiz->addLayout(derecha);

    AlPulsar(Teclado.back, this, &TFAplicaDescto::BitBtnBackClick);
    AlPulsar(Teclado.sup, this, &TFAplicaDescto::BitBtnSupClick);
    AlPulsar(Teclado.enter, this, &TFAplicaDescto::BitBtnEnterClick);
    AlPulsar(BitSalir, this, &TFAplicaDescto::BitSalirClick);

    adjustSize();
    setFixedSize(sizeHint());
}

void TFAplicaDescto::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

// Starts from the discount in Parametro13, rewritten without decimals. DescuentoInicial has to be
// taken here, before ProcesaDescto sets Parametro13 to "0".
void TFAplicaDescto::FormActivate()
{
    Parametro13 = FormateaNumero(Parametro13, 0);
    DescuentoInicial = NumeroTexto(Parametro13, 0);
    EdClave->setText(Parametro13);
    Muestra();
    stMaximo->setText(MaxDescto);
    EdClave->setFocus();
}

// Must follow each change of EdClave: ProcesaDescto reads stDescto, so a missed call would apply
// the earlier value.
void TFAplicaDescto::Muestra()
{
    stDescto->setText(EdClave->text());
}

void TFAplicaDescto::CargaNumero(int digito)
{
    EdClave->setText(EdClave->text() + QString::number(digito));
    Muestra();
}

void TFAplicaDescto::BitBtnBackClick()
{
    EdClave->setText(BorraUltimoCaracter(EdClave->text()));
    Muestra();
}

void TFAplicaDescto::BitBtnSupClick()
{
    EdClave->clear();
    Muestra();
}

void TFAplicaDescto::BitBtnEnterClick()
{
    ProcesaDescto();
}

// The caption itself is the value: a button reading 15 enters 15 and applies it at once, with no
// Enter.
void TFAplicaDescto::PresetClick(QPushButton* boton)
{
    EdClave->setText(boton->text());
    Muestra();
    ProcesaDescto();
}

// A value of zero or less closes the dialog before the limit is looked at. With MaxDescto 10, a 10
// passes, since only a greater value is stopped; 15 brings the notice and the password request,
// and if that is refused the dialog stays open with MontoDescuento untouched.
void TFAplicaDescto::ProcesaDescto()
{
    Parametro13 = QStringLiteral("0");
    Parametro28 = QStringLiteral("0");
    Parametro26 = QStringLiteral("1");
    const double valor = NumeroTexto(stDescto->text(), 2);
    const double maximo = NumeroTexto(MaxDescto, 2);
    if (valor <= 0) {
        done(QDialog::Accepted);
        return;
    }
    if (valor > maximo) {
        Mensajes::Aviso(QStringLiteral("El descuento excede el maximo permitido.\n\rMaximo descuento permitido = ") +
                        MaxDescto);
        // Without an administrator the discount is not given: the dialog stays.
        if (!ComandosMenu::AutorizaClave(QStringLiteral("A")))
            return;
    }
    MontoDescuento = NumeroTexto(stDescto->text(), nDecimales);
    done(QDialog::Accepted);
}

// Takes back the "1" that a refused ProcesaDescto leaves in Parametro26. It calls done() and not
// reject(), because the override below calls this method and the two would recurse without end.
void TFAplicaDescto::BitSalirClick()
{
    Parametro26 = QStringLiteral("0");
    MontoDescuento = DescuentoInicial;
    done(QDialog::Rejected);
}

// QDialog also calls this when its window is closed, so the globals are set on that path too.
void TFAplicaDescto::reject()
{
    // Escape leaves as "Salir" does.
    BitSalirClick();
}

// Key presses stop here, so the line edit does not insert them itself; a digit goes through
// CargaNumero and so reaches stDescto as well. The digit key codes are consecutive: Key_7 - Key_0
// gives 7.
bool TFAplicaDescto::eventFilter(QObject* objeto, QEvent* e)
{
    if (objeto == EdClave && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
            EjecutaProtegido([this] { BitBtnEnterClick(); });
        else if (k->key() >= Qt::Key_0 && k->key() <= Qt::Key_9)
            CargaNumero(k->key() - Qt::Key_0);
        // Only digits and Enter count from the keyboard.
        return true;
    }
    return QDialog::eventFilter(objeto, e);
}
