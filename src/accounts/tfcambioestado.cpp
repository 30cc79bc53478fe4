#include "accounts/tfcambioestado.h"

#include "core/globales.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "core/tfhelptablas.h"
#include "platform/controles.h"
#include "platform/formas.h"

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

QString NombreCodigoCambioEstado(const QString& tabla, const QString& codigo)
{
    if (codigo.trimmed().isEmpty())
        return {};
    CursorPropio c(PathDatos, tabla, QStringLiteral("Codigo"));
    return c.tabla.FindKey({codigo.trimmed()}) ? c.tabla.FieldByName(QStringLiteral("Nombre")).AsString() : QString();
}

// The lookup of a code list; the chosen code and name, or nothing. The lookup's
// maintenance switch is given back afterwards.
bool EligeListaCambioEstado(const QString& lista, int mantencion)
{
    const int antes = HelpConMantencion;
    TablaHelp = lista;
    HelpConMantencion = mantencion;
    HelpIndicador = 1;
    ModoLlamada.clear();
    CodigoHelp.clear();
    MuestraForma<TFHelpTablas>();
    HelpConMantencion = antes;
    return !CodigoHelp.isEmpty();
}

}  // namespace

QString NombreEstado(const QString& codigo) { return NombreCodigoCambioEstado(QStringLiteral("Estados"), codigo); }

QString NombreUbicacion(const QString& codigo) { return NombreCodigoCambioEstado(QStringLiteral("Ubicacion"), codigo); }

TFCambioEstado::TFCambioEstado(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FCambioEstado"));
    setWindowTitle(QStringLiteral("Mantencion de Estados y Ubicaciones"));
    auto* raiz = new QVBoxLayout(this);
    auto* cabecera = new QLabel(QStringLiteral("Cambios de Estados/Ubicaciones"), this);
    cabecera->setObjectName(QStringLiteral("PnCabecera"));
    cabecera->setAlignment(Qt::AlignCenter);
    cabecera->setFrameShape(QFrame::Panel);
    cabecera->setFrameShadow(QFrame::Raised);
    cabecera->setStyleSheet(QStringLiteral("font-weight: bold; padding: 6px"));
    cabecera->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    raiz->addWidget(cabecera);

    auto* g = new QGridLayout;
    StTipoDoc = PanelControl(this, "StTipoDoc", 150);
    StMonto = PanelControl(this, "StMonto", 150);
    StMonto->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    StNumero = PanelControl(this, "StNumero", 150);
    StFecEmi = PanelControl(this, "StFecEmi", 150);
    StFecVct = PanelControl(this, "StFecVct", 150);
    StEstadoActual = PanelControl(this, "StEstadoActual", 150);
    StUbicacionActual = PanelControl(this, "StUbicacionActual", 150);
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
        e->installEventFilter(this);
        return e;
    };
    auto boton = [this](const char* nombre, const QString& ayuda) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setText(QStringLiteral("..."));
        b->setToolTip(ayuda);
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

    auto* botones = new QHBoxLayout;
    botones->addStretch();
    BitAceptar = new QPushButton(QStringLiteral("A&ceptar"), this);
    BitAceptar->setObjectName(QStringLiteral("BitAceptar"));
    BitAceptar->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    BitAbandona = new QPushButton(QStringLiteral("&Abandona"), this);
    BitAbandona->setObjectName(QStringLiteral("BitAbandona"));
    BitAbandona->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    for (QPushButton* b : {BitAceptar, BitAbandona}) {
        b->setAutoDefault(false);
        botones->addWidget(b);
    }
    raiz->addLayout(botones);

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
    if (TablaActual && TablaActual->Active() && !TablaActual->IsEmpty()) {
        TTable& t = *TablaActual;
        StMonto->setText(FormateaMiles(QString::number(EnteroTexto(CampoTexto(t, QStringLiteral("Monto"))))));
        StNumero->setText(CampoTexto(t, QStringLiteral("DocIni")));
        StFecEmi->setText(CampoTexto(t, QStringLiteral("FecEmi")));
        StFecVct->setText(CampoTexto(t, QStringLiteral("FecVct")));
        StEstadoActual->setText(NombreEstado(CampoTexto(t, QStringLiteral("Estado"))));
        StUbicacionActual->setText(NombreUbicacion(CampoTexto(t, QStringLiteral("UbiFis"))));
    }
    EdEstado->setFocus();
}

void TFCambioEstado::EdEstadoExit()
{
    const QString nombre = NombreEstado(EdEstado->text());
    if (!nombre.isEmpty())
        StNomEstado->setText(nombre);
}

void TFCambioEstado::SpEstadoClick()
{
    if (EligeListaCambioEstado(QStringLiteral("Estados"), 0)) {
        EdEstado->setText(CodigoHelp);
        StNomEstado->setText(NombreHelp);
    }
    EdEstado->setFocus();
}

void TFCambioEstado::SpUbicacionClick()
{
    if (EligeListaCambioEstado(QStringLiteral("Ubicaciones"), 1)) {
        EdUbicacion->setText(CodigoHelp);
        StNomUbicacion->setText(NombreHelp);
    }
    EdUbicacion->setFocus();
}

void TFCambioEstado::BitAceptarClick()
{
    Parametro14 = EdEstado->text().trimmed();
    Parametro15 = EdUbicacion->text().trimmed();
    accept();
}

void TFCambioEstado::BitAbandonaClick()
{
    Parametro14.clear();
    Parametro15.clear();
    reject();
}
