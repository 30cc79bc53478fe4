/*
 * Lets the user choose a new state and location for the payment document on the current row of
 * TablaActual. FormActivate shows the document with its present codes turned into names, and the
 * new codes are typed or picked from the help lists. Nothing is written to a table here: the
 * choice leaves through Parametro14 and Parametro15, and storing it is up to the caller. The two
 * name lookups are free functions, usable without the dialog.
 */
#include "accounts/tfcambioestado.h"

#include "core/globales.h"
#include "core/listaayuda.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/bloquesforma.h"
#include "platform/controles.h"
#include "platform/formas.h"
#include "platform/piezasforma.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Looks a code up in a table keyed by Codigo. A blank code returns at once without opening the
// table, and an unknown one gives the same empty text, so callers cannot tell the two apart.
// Spaces around the code are ignored.
QString NombreCodigoCambioEstado(const QString& tabla, const QString& codigo)
{
    if (codigo.trimmed().isEmpty())
        return {};
    CursorPropio c(PathDatos, tabla, QStringLiteral("Codigo"));
    return c.tabla.FindKey({codigo.trimmed()}) ? c.tabla.FieldByName(QStringLiteral("Nombre")).AsString() : QString();
}

}  // namespace

QString NombreEstado(const QString& codigo) { return NombreCodigoCambioEstado(QStringLiteral("Estados"), codigo); }

QString NombreUbicacion(const QString& codigo) { return NombreCodigoCambioEstado(QStringLiteral("Ubicacion"), codigo); }

TFCambioEstado::TFCambioEstado(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FCambioEstado"));
    setWindowTitle(QStringLiteral("Mantencion de Estados y Ubicaciones"));
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(CabeceraForma(this, QStringLiteral("Cambios de Estados/Ubicaciones"), "PnCabecera"));

    auto* g = new QGridLayout;
    StTipoDoc = PanelControl(this, "StTipoDoc", 150);
    StMonto = PanelControl(this, "StMonto", 150);
    StMonto->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    StNumero = PanelControl(this, "StNumero", 150);
    StFecEmi = PanelControl(this, "StFecEmi", 150);
    StFecVct = PanelControl(this, "StFecVct", 150);
    StEstadoActual = PanelControl(this, "StEstadoActual", 150);
    StUbicacionActual = PanelControl(this, "StUbicacionActual", 150);
    // The order here is the order on screen. Each value spans the three columns which the code,
    // button and name take up in the two rows below.
    const std::pair<const char*, QLabel*> datos[] = {
        {"Tipo Documento:", StTipoDoc},       {"Monto:", StMonto},
        {"Numero Docto:", StNumero},          {"Fecha Emision:", StFecEmi},
        {"Fecha Vencimiento:", StFecVct},     {"Estado Actual:", StEstadoActual},
        {"Ubicacion Actual:", StUbicacionActual}};
    int fila = 0;
    for (const auto& [texto, dato] : datos) {
        g->addWidget(new QLabel(QString::fromLatin1(texto), this), fila, 0);
        g->addWidget(dato, fila++, 1, 1, 3);
    }
    auto codigo = [this](const char* nombre, int largo) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nombre));
        e->setMaxLength(largo);
        e->setFixedWidth(60);
        // Without this filter the field would not answer to F8 and F9; eventFilter acts only on
        // the two fields built here.
        e->installEventFilter(this);
        return e;
    };
    auto boton = [this](const char* nombre, const QString& ayuda) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setText(QStringLiteral("..."));
        b->setToolTip(ayuda);
        // Keeps the focus in the edit field when the button is clicked, so the click alone does
        // not end the editing and start a lookup.
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    EdEstado = codigo("EdEstado", 3);
    SpEstado = boton("SpEstado", QStringLiteral("F8 = Estados"));
    StNomEstado = PanelControl(this, "StNomEstado", 150);
    EdUbicacion = codigo("EdUbicacion", 10);
    SpUbicacion = boton("SpUbicacion", QStringLiteral("F9 = Ubicaciones"));
    StNomUbicacion = PanelControl(this, "StNomUbicacion", 150);
    g->addWidget(new QLabel(QStringLiteral("Nuevo Estado:"), this), fila, 0);
    g->addWidget(EdEstado, fila, 1);
    g->addWidget(SpEstado, fila, 2);
    g->addWidget(StNomEstado, fila++, 3);
    g->addWidget(new QLabel(QStringLiteral("Nueva Ubicacion:"), this), fila, 0);
    g->addWidget(EdUbicacion, fila, 1);
    g->addWidget(SpUbicacion, fila, 2);
    g->addWidget(StNomUbicacion, fila++, 3);
    g->setColumnStretch(3, 1);
    raiz->addLayout(g);

    BitAceptar = BotonIcono(this, "BitAceptar", QStringLiteral("A&ceptar"), QStyle::SP_DialogApplyButton);
    BitAbandona = BotonIcono(this, "BitAbandona", QStringLiteral("&Abandona"), QStyle::SP_DialogCancelButton);
    raiz->addLayout(FilaBotones({BitAceptar, BitAbandona}));

    AlPulsar(BitAceptar, this, &TFCambioEstado::BitAceptarClick);
    AlPulsar(BitAbandona, this, &TFCambioEstado::BitAbandonaClick);
    AlPulsar(SpEstado, this, &TFCambioEstado::SpEstadoClick);
    AlPulsar(SpUbicacion, this, &TFCambioEstado::SpUbicacionClick);
    connect(EdEstado, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdEstadoExit(); }); });
    connect(EdEstado, &QLineEdit::returnPressed, this, [this] { EdUbicacion->setFocus(); });
    connect(EdUbicacion, &QLineEdit::returnPressed, this, [this] { BitAceptar->setFocus(); });
    resize(460, 330);
    setFixedSize(size());
}

void TFCambioEstado::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

bool TFCambioEstado::eventFilter(QObject* objeto, QEvent* e)
{
    // Both keys work from either field, so the location list can be opened while the state is
    // being typed. A handled key stops here with true; the rest go on to the base class.
    if ((objeto == EdEstado || objeto == EdUbicacion) && e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_F8) {
            EjecutaProtegido([this] { SpEstadoClick(); });
            return true;
        }
        if (tecla == Qt::Key_F9) {
            EjecutaProtegido([this] { SpUbicacionClick(); });
            return true;
        }
    }
    return QDialog::eventFilter(objeto, e);
}

void TFCambioEstado::FormActivate()
{
    StTipoDoc->setText(Parametro10);
    // With no table, or a closed or empty one, the document's data stay blank but the dialog can
    // still be used. The null test has to come first, as the other two go through the pointer.
    if (TablaActual && TablaActual->Active() && !TablaActual->IsEmpty()) {
        TTable& t = *TablaActual;
        StMonto->setText(FormateaMiles(QString::number(EnteroTexto(CampoTexto(t, QStringLiteral("Monto"))))));
        StNumero->setText(CampoTexto(t, QStringLiteral("DocIni")));
        StFecEmi->setText(CampoTexto(t, QStringLiteral("FecEmi")));
        StFecVct->setText(CampoTexto(t, QStringLiteral("FecVct")));
        // The row holds codes; a blank or unknown one shows as an empty panel.
        StEstadoActual->setText(NombreEstado(CampoTexto(t, QStringLiteral("Estado"))));
        StUbicacionActual->setText(NombreUbicacion(CampoTexto(t, QStringLiteral("UbiFis"))));
    }
    EdEstado->setFocus();
}

// Runs when the field is left and also on Enter. The name is only for display: accepting takes the
// code from EdEstado, whether or not it was found.
void TFCambioEstado::EdEstadoExit()
{
    const QString nombre = NombreEstado(EdEstado->text());
    if (!nombre.isEmpty())
        StNomEstado->setText(nombre);
}

// Copies both code and name from the help globals, because setText does not emit editingFinished
// and so EdEstadoExit would not fill in the name. When nothing is chosen both fields keep their
// content, and the focus returns to the code either way.
void TFCambioEstado::SpEstadoClick()
{
    if (EligeDeListaAyuda(QStringLiteral("Estados"), QString(), 0, DevuelveAyuda::Mantencion)) {
        EdEstado->setText(CodigoHelp);
        StNomEstado->setText(NombreHelp);
    }
    EdEstado->setFocus();
}

void TFCambioEstado::SpUbicacionClick()
{
    if (EligeDeListaAyuda(QStringLiteral("Ubicaciones"), QString(), 1, DevuelveAyuda::Mantencion)) {
        EdUbicacion->setText(CodigoHelp);
        StNomUbicacion->setText(NombreHelp);
    }
    EdUbicacion->setFocus();
}

void TFCambioEstado::BitAceptarClick()
{
    // Fields left blank are handed over as empty text. The purchase dialogs use Parametro15 for
    // the emission date, so the caller must read both values before another screen fills them.
    Parametro14 = EdEstado->text().trimmed();
    Parametro15 = EdUbicacion->text().trimmed();
    accept();
}

void TFCambioEstado::BitAbandonaClick()
{
    // Emptied so that values left from an earlier use are not taken for a choice made here.
    Parametro14.clear();
    Parametro15.clear();
    reject();
}
