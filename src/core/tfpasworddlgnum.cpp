/*
 * Asks for a numeric password and checks it against tables held by Dt1. Digits arrive from the
 * on-screen keypad through TeclaDigito or from the keyboard through eventFilter, and both end up
 * in EdClave; Enter from either side runs BitBtnEnterClick. FormActivate starts with access
 * refused and PermisosUsuario empty, and the dialog is accepted only when ValidaClaveAcceso
 * returns true. PerfilesPermitidos must be set before the dialog is shown, since both the prompt
 * and the check read it.
 */
#include "core/tfpasworddlgnum.h"

#include "core/datos.h"
#include "core/globales.h"
#include "core/sesion.h"
#include "core/texto.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "platform/teclado.h"
#include "platform/teclasforma.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <stdexcept>


TFPaswordDlgNum::TFPaswordDlgNum(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FPaswordDlgNum"));
    setWindowTitle(QStringLiteral("Password de Acceso"));
    // Listing the hints one by one gives a title bar without asking for a close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* raiz = new QVBoxLayout(this);
    auto* titulo = new QLabel(QStringLiteral("Ingrese su clave de acceso"), this);
    titulo->setAlignment(Qt::AlignCenter);
    raiz->addWidget(titulo);
    sRequerido = new QLabel(this);
    sRequerido->setObjectName(QStringLiteral("sRequerido"));
    sRequerido->setAlignment(Qt::AlignCenter);
    sRequerido->setWordWrap(true);
    raiz->addWidget(sRequerido);

    EdClave = new QLineEdit(this);
    EdClave->setObjectName(QStringLiteral("EdClave"));
    EdClave->setEchoMode(QLineEdit::Password);
    EdClave->setStyleSheet(QStringLiteral("lineedit-password-character: 42; font-size: 18pt;"));
    EdClave->setAlignment(Qt::AlignCenter);
    // The key filter sees only key presses, so the context menu's paste and dropped text are shut
    // off here and on the next line.
    EdClave->setContextMenuPolicy(Qt::NoContextMenu);
    EdClave->setAcceptDrops(false);
    EdClave->installEventFilter(this);
    raiz->addWidget(EdClave);

    const TecladoNumerico teclado = CreaTecladoNumerico(this, {QStringLiteral("<-"), QStringLiteral("C")},
                                                        [this](int d) { TeclaDigito(d); });
    PnTeclado = teclado.panel;
    PnTeclado->setFrameShape(QFrame::StyledPanel);
    // The constructor assigns none of the BitBtn pointers itself, so this has to come before the
    // AlPulsar calls that use them.
    NombraTeclas(*this, teclado);
    raiz->addWidget(PnTeclado);

    CancelBtn = new QPushButton(QStringLiteral("&Abandona"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setAutoDefault(false);
    // A click on this button leaves the focus in EdClave.
    CancelBtn->setFocusPolicy(Qt::NoFocus);
    raiz->addWidget(CancelBtn);

    StVersion = new QLabel(this);
    StVersion->setObjectName(QStringLiteral("StVersion"));
    stFecha = new QLabel(this);
    stFecha->setObjectName(QStringLiteral("stFecha"));
    stFecha->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* pie = new QHBoxLayout;
    pie->addWidget(StVersion);
    pie->addWidget(stFecha);
    raiz->addLayout(pie);

    AlPulsar(BitBtnBack, this, &TFPaswordDlgNum::BitBtnBackClick);
    AlPulsar(BitBtnSup, this, &TFPaswordDlgNum::BitBtnSupClick);
    AlPulsar(BitBtnEnter, this, &TFPaswordDlgNum::BitBtnEnterClick);
    AlPulsar(CancelBtn, this, &TFPaswordDlgNum::CancelBtnClick);

    resize(300, 450);
    setFixedSize(size());
}

void TFPaswordDlgNum::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void TFPaswordDlgNum::FormActivate()
{
    // Refused until a check passes, however the dialog is left (Esc, the
    // window's close) and whatever an earlier gate left here.
    AccesoRechazado = 1;
    PermisosUsuario.clear();
    ControlActivo = QStringLiteral("EdClave");
    Intentos = 0;
    sRequerido->setText(NombresPerfiles(PerfilesPermitidos));
    if (sRequerido->text().isEmpty())
        Mensajes::Informa(QStringLiteral("Programa no indica tipo de empleado a validar."));
    StVersion->setText(QStringLiteral("Version: ") + VersionSistema);
    stFecha->setText(FechaVersion);
    EdClave->setFocus();
}

// Paints the key at once with repaint, not at the next pass of the event loop, and beeps. The
// pointer must not be null.
void TFPaswordDlgNum::PulsaTecla(QWidget* tecla)
{
    tecla->repaint();
    QApplication::beep();
}

void TFPaswordDlgNum::TeclaDigito(int digito)
{
    // The key is looked up by object name: digit 7 needs a button called BitBtn7 inside PnTeclado.
    PulsaTecla(PnTeclado->findChild<QPushButton*>(QStringLiteral("BitBtn%1").arg(digito)));
    if (ControlActivo == QLatin1String("EdClave")) {
        EdClave->setText(EdClave->text() + QString::number(digito));
        EdClave->setFocus();
    }
}

void TFPaswordDlgNum::BitBtnBackClick()
{
    PulsaTecla(BitBtnBack);
    EdClave->setText(BorraUltimoCaracter(EdClave->text(), EdClave->text()));
}

void TFPaswordDlgNum::BitBtnSupClick()
{
    PulsaTecla(BitBtnSup);
    EdClave->clear();
}

// A wrong password leaves the dialog open for another try; only a passed check or the attempt
// limit closes it from here.
void TFPaswordDlgNum::BitBtnEnterClick()
{
    PulsaTecla(BitBtnEnter);
    if (EdClave->text().isEmpty())
        return;
    // Blank entries have returned above and are not counted. Entries 1, 2 and 3 are checked; the
    // fourth raises Intentos to 4 and is refused without a check, even if it is right.
    if (++Intentos > 3) {
        Mensajes::Muestra(QStringLiteral("Intento de ingreso ilegal al sistema."), {}, Mensajes::Icono::Aviso,
                          Mensajes::Cancelar);
        AccesoRechazado = 1;
        reject();
        return;
    }
    // The check below reads two tables through Dt1, so a null pointer is stopped here with a
    // message.
    if (!Dt1)
        throw std::runtime_error("No hay carpeta de datos abierta: no se puede validar la clave.");
    if (ValidaClaveAcceso(Dt1->TVendedor, Dt1->TLoginsGrps, EdClave->text(), PerfilesPermitidos))
        accept();
}

void TFPaswordDlgNum::CancelBtnClick()
{
    QApplication::beep();
    AccesoRechazado = 1;
    reject();
}

bool TFPaswordDlgNum::eventFilter(QObject* objeto, QEvent* e)
{
    if (objeto != EdClave || e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, e);
    auto* tecla = static_cast<QKeyEvent*>(e);
    if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
        // BitBtnEnterClick can throw, and Qt does not support exceptions that escape an event
        // handler, hence the wrapper.
        EjecutaProtegido([this] { BitBtnEnterClick(); });
        return true;
    }
    // Digits only; every other key (Backspace too) is dropped.
    const QString texto = tecla->text();
    // The text must be one character from 0 to 9 with no Ctrl, Alt or Meta held: 7 reaches the
    // field, while a and Ctrl+7 do not.
    const bool digito = texto.size() == 1 && texto[0] >= u'0' && texto[0] <= u'9' &&
                        !(tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    return !digito;
}
