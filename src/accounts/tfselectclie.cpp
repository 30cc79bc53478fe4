/*
 * Asks for one customer or supplier, and for a date range when the caller wants it, then runs the
 * report named by ModoLlamada. Parametro3 and Parametro15 must be set before the dialog is built,
 * since the constructor decides labels and visible fields by them. The code is typed or picked in
 * TFHelpTablas, checked against its table on leaving EdDigito, and passed on with the dates by
 * BitOkClick through the shared slots. InformeDe maps modes to reports both for Atiende and for
 * BitOkClick, so the two cannot disagree. The dialog stays open after a report, ready for another
 * party.
 */
#include "accounts/tfselectclie.h"

#include "accounts/informescuentas.h"
#include "core/caja_base.h"
#include "core/globales.h"
#include "core/relojventa.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "core/tfhelptablas.h"
#include "platform/bloquesforma.h"
#include "platform/controles.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "reports/tfpreparafile.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Both kinds of party share these values: PorCobrar also covers what is owed to a supplier, and
// BitOkClick picks the title by the kind.
enum class InformeSelectClie { Ninguno, Estado, PorVencer, PorCobrar, DoctosPago, Preparador };

// The kind of party is part of the question: CtasPorVencer serves both, while CtasPorCobrar asked
// for a supplier gives Ninguno, and so does CtasPorPagar for a customer. The match is exact,
// capitals included.
InformeSelectClie InformeDe(bool cliente, const QString& modo)
{
    if (cliente) {
        if (modo == QLatin1String("EstadoCtas"))
            return InformeSelectClie::Estado;
        if (modo == QLatin1String("CtasPorVencer"))
            return InformeSelectClie::PorVencer;
        if (modo == QLatin1String("CtasPorCobrar"))
            return InformeSelectClie::PorCobrar;
        if (modo == QLatin1String("DoctosPago"))
            return InformeSelectClie::DoctosPago;
        if (modo == QLatin1String("ConsCtaCte"))
            return InformeSelectClie::Preparador;
        return InformeSelectClie::Ninguno;
    }
    if (modo == QLatin1String("EstadoCtasProve"))
        return InformeSelectClie::Estado;
    if (modo == QLatin1String("CtasPorVencer"))
        return InformeSelectClie::PorVencer;
    if (modo == QLatin1String("CtasPorPagar"))
        return InformeSelectClie::PorCobrar;
    return InformeSelectClie::Ninguno;
}

// Returns a square that stays hidden until TeclaF9 shows it; the parent widget owns it.
QLabel* BanderaSelectClie(QWidget* padre, const char* nombre, const QColor& color)
{
    auto* l = new QLabel(padre);
    l->setObjectName(QString::fromLatin1(nombre));
    l->setFixedSize(14, 14);
    l->setStyleSheet(QStringLiteral("background:%1; border:1px solid #444;").arg(color.name()));
    l->hide();
    return l;
}

}  // namespace

bool TFSelectClie::Atiende(const QString& modo)
{
    // The menu opens it with the kind of party in Parametro3, which is not
    // known here: a key either kind serves is enough.
    for (bool cliente : {true, false}) {
        // Preparador is only a way through to TFPreparaFile, so that class answers for the mode.
        // EstadoCtasProve, for example, gives Ninguno on the customer pass and is found on the
        // supplier one.
        const InformeSelectClie i = InformeDe(cliente, modo);
        if (i == InformeSelectClie::Preparador ? TFPreparaFile::Atiende(modo) : i != InformeSelectClie::Ninguno)
            return true;
    }
    return false;
}

TFSelectClie::TFSelectClie(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FSelectClie"));
    const bool cliente = Cliente();
    setWindowTitle(cliente ? QStringLiteral("Seleccion de Clientes") : QStringLiteral("Seleccion de Proveedores"));
    auto* raiz = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    LbCliente = new QLabel(cliente ? QStringLiteral("Cliente:") : QStringLiteral("Proveedor:"), this);
    EdCodigo = new QLineEdit(this);
    EdCodigo->setObjectName(QStringLiteral("EdCodigo"));
    EdCodigo->setMaxLength(15);
    EdCodigo->setFixedWidth(110);
    SpBuscar = new QToolButton(this);
    SpBuscar->setObjectName(QStringLiteral("SpBuscar"));
    SpBuscar->setText(QStringLiteral("..."));
    SpBuscar->setToolTip(QStringLiteral("Selecciona Clientes"));
    EdDigito = new QLineEdit(this);
    EdDigito->setObjectName(QStringLiteral("EdDigito"));
    EdDigito->setMaxLength(10);
    EdDigito->setFixedWidth(80);
    EdDigito->setToolTip(QStringLiteral("Ingrese aqui el codigo adicional para este cliente"));
    Bandera1 = BanderaSelectClie(this, "Bandera1", QColor(0, 120, 220));
    Bandera2 = BanderaSelectClie(this, "Bandera2", QColor(220, 40, 40));
    auto* fila = new QHBoxLayout;
    fila->addWidget(EdCodigo);
    fila->addWidget(SpBuscar);
    fila->addWidget(EdDigito);
    fila->addWidget(Bandera1);
    fila->addWidget(Bandera2);
    fila->addStretch();
    g->addWidget(LbCliente, 0, 0);
    g->addLayout(fila, 0, 1);
    EdDspCodigo = PanelControl(this, "EdDspCodigo", 320, QStringLiteral("** No Seleccionado **"));
    g->addWidget(EdDspCodigo, 1, 1);
    LbDesde = new QLabel(QStringLiteral("Fecha Desde:"), this);
    EdFecDesde = new QLineEdit(this);
    EdFecDesde->setObjectName(QStringLiteral("EdFecDesde"));
    EdFecDesde->setMaxLength(10);
    EdFecDesde->setFixedWidth(100);
    LbHasta = new QLabel(QStringLiteral("Fecha Hasta:"), this);
    EdFecHasta = new QLineEdit(this);
    EdFecHasta->setObjectName(QStringLiteral("EdFecHasta"));
    EdFecHasta->setMaxLength(10);
    EdFecHasta->setFixedWidth(100);
    g->addWidget(LbDesde, 2, 0);
    g->addWidget(EdFecDesde, 2, 1, Qt::AlignLeft);
    g->addWidget(LbHasta, 3, 0);
    g->addWidget(EdFecHasta, 3, 1, Qt::AlignLeft);
    // The date fields are hidden but still exist, so BitOkClick can read them in either case;
    // without dates it passes on empty texts.
    for (QWidget* w : std::initializer_list<QWidget*>{LbDesde, EdFecDesde, LbHasta, EdFecHasta})
        w->setVisible(ConFechas());
    raiz->addLayout(g);
    LbSeleccionando = new QLabel(QStringLiteral("Seleccionando datos. . ."), this);
    LbSeleccionando->setObjectName(QStringLiteral("LbSeleccionando"));
    LbSeleccionando->hide();
    raiz->addWidget(LbSeleccionando);
    BitOk = BotonControl(this, "BitOk", QStringLiteral("&Ok."));
    BitOk->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    BitAbandona = BotonControl(this, "BitAbandona", QStringLiteral("&Abandona"));
    BitAbandona->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    raiz->addLayout(FilaBotones({BitOk, BitAbandona}));

    AlPulsar(SpBuscar, this, &TFSelectClie::SpBuscarClick);
    AlPulsar(BitOk, this, &TFSelectClie::BitOkClick);
    connect(BitAbandona, &QPushButton::clicked, this, &QDialog::reject);
    connect(EdDigito, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdDigitoExit(); }); });
    connect(EdFecDesde, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdFecDesdeExit(); }); });
    connect(EdFecHasta, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdFecHastaExit(); }); });
    for (QLineEdit* e : {EdCodigo, EdDigito, EdFecDesde, EdFecHasta}) {
        // Enter moves to the next control, and leaving the field fires its editingFinished check.
        connect(e, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
        e->installEventFilter(this);
    }
    // The buttons are watched too because TeclaF9 leaves the focus on BitOk, and the next F9 has
    // to be heard there.
    for (QWidget* w : std::initializer_list<QWidget*>{BitOk, BitAbandona})
        w->installEventFilter(this);
    adjustSize();
    setFixedSize(size());
}

// Read from the slot at each call, so Parametro3 must keep its value while the dialog is open;
// otherwise the search would go to another table than the title says. Any value but "Cliente"
// counts as supplier here, while BitOkClick is stricter.
bool TFSelectClie::Cliente() const { return Parametro3 == QLatin1String("Cliente"); }
bool TFSelectClie::ConFechas() const { return Parametro15 == QLatin1String("Fechas"); }

void TFSelectClie::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

// Returning true keeps the key from the control itself. Other keys and events go on to QDialog, so
// typing is not affected.
bool TFSelectClie::eventFilter(QObject* objeto, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, e);
    switch (static_cast<QKeyEvent*>(e)->key()) {
    case Qt::Key_F8: EjecutaProtegido([this] { SpBuscarClick(); }); return true;
    case Qt::Key_F9: EjecutaProtegido([this] { TeclaF9(); }); return true;
    case Qt::Key_Escape: reject(); return true;
    default: return QDialog::eventFilter(objeto, e);
    }
}

// Counter, flags and Parametro29 are reset together, so that a mark left by an earlier use does
// not reach the next report.
void TFSelectClie::FormActivate()
{
    Parametro29.clear();
    cuentaF9_ = 0;
    Bandera1->hide();
    Bandera2->hide();
    if (ConFechas()) {
        // The working date: the charges of the day are dated with it.
        const QString hoy = FechaTrabajoCorta();
        EdFecDesde->setText(hoy);
        EdFecHasta->setText(hoy);
        EdFecDesde->setFocus();
    } else {
        EdCodigo->setFocus();
    }
}

void TFSelectClie::SpBuscarClick()
{
    TablaHelp = Cliente() ? QStringLiteral("Clientes") : QStringLiteral("Proveedores");
    HelpConMantencion = 0;
    HelpIndicador = 1;
    // Emptied first, so that a code found here afterwards can only come from this search; closing
    // the list without a choice leaves the fields as they were.
    CodigoHelp.clear();
    MuestraForma<TFHelpTablas>();
    if (!CodigoHelp.isEmpty()) {
        EdCodigo->setText(CodigoHelp);
        EdDigito->setText(CodAuxActual);
        EdDspCodigo->setText(NombreHelp);
    }
    EdCodigo->setFocus();
}

// Steps through three states and starts again: from 0 the counter goes 1, 2, 3, 1. State 1 shows
// Bandera1 and sets "AVT", state 2 shows both flags and sets "AVT2", state 3 hides both and
// empties Parametro29. Flags and slot must change together, as the flags are the operator's only
// sign of the mode.
void TFSelectClie::TeclaF9()
{
    cuentaF9_ = cuentaF9_ % 3 + 1;
    Bandera1->setVisible(cuentaF9_ != 3);
    Bandera2->setVisible(cuentaF9_ == 2);
    Parametro29 = cuentaF9_ == 1 ? QStringLiteral("AVT") : cuentaF9_ == 2 ? QStringLiteral("AVT2") : QString();
    BitOk->setFocus();
}

// The party is found by code and additional code together, so the right code with a wrong EdDigito
// is reported as not found. An empty code passes, leaving the field free to be crossed; BitOkClick
// refuses it later.
bool TFSelectClie::EdDigitoExit()
{
    CodAuxActual = EdDigito->text();
    const QString codigo = EdCodigo->text().trimmed();
    if (codigo.isEmpty())
        return true;
    const bool cliente = Cliente();
    CursorPropio c(PathDatos, cliente ? QStringLiteral("Clientes") : QStringLiteral("Proveedor"), QStringLiteral("Codigo;CodAux"));
    if (c.tabla.FindKey({codigo, EdDigito->text().trimmed()})) {
        EdDspCodigo->setText(c.tabla.FieldByName(QStringLiteral("Nombre")).AsString());
        return true;
    }
    Mensajes::Aviso(cliente ? QStringLiteral("Cliente no encontrado en archivo.")
                            : QStringLiteral("Proveedor no encontrado en archivo."));
    EdCodigo->setFocus();
    return false;
}

void TFSelectClie::EdFecDesdeExit() { EdFecDesde->setText(ValidaFecha(EdFecDesde->text())); }
void TFSelectClie::EdFecHastaExit() { EdFecHasta->setText(ValidaFecha(EdFecHasta->text())); }

void TFSelectClie::BitOkClick()
{
    LbSeleccionando->show();
    // Painted at once because the event loop does not run again until the report is done, and the
    // notice would otherwise appear too late.
    LbSeleccionando->repaint();
    // Hides the notice on every way out, the early returns and an exception included.
    const auto fin = qScopeGuard([this] { LbSeleccionando->hide(); });
    // The reports take their selection from these slots, so they are filled before any of them is
    // created.
    Parametro1 = EdCodigo->text().trimmed();
    Parametro4 = EdDigito->text().trimmed();
    Parametro5 = EdFecDesde->text();
    Parametro6 = EdFecHasta->text();
    IndicadorCliente = 1;
    if (Parametro1.isEmpty()) {
        Mensajes::Aviso(QStringLiteral("Debe seleccionar Cliente/Proveedor, antes de aceptar..."));
        EdCodigo->setFocus();
        return;
    }
    // Only "Cliente" and "Proveedor" name a kind of party; any other value opens nothing.
    if (Parametro3 != QLatin1String("Cliente") && Parametro3 != QLatin1String("Proveedor"))
        return;
    // Each report is a local object that lasts only for its preview. Where a title is given, it is
    // set before the object is made, so it is in place for both constructor and preview.
    switch (InformeDe(Parametro3 == QLatin1String("Cliente"), ModoLlamada)) {
    case InformeSelectClie::Estado: {
        TFCliEstCuenta informe;
        informe.Previsualiza(this);
        break;
    }
    case InformeSelectClie::PorVencer: {
        TituloInforme = QStringLiteral("Documentos por Vencer");
        TFCtasPorVencer informe;
        informe.Previsualiza(this);
        break;
    }
    case InformeSelectClie::PorCobrar: {
        TituloInforme = Parametro3 == QLatin1String("Cliente") ? QStringLiteral("Cuentas por Cobrar")
                                                               : QStringLiteral("Cuentas por Pagar");
        TFCtasPorCobrar informe;
        informe.Previsualiza(this);
        break;
    }
    case InformeSelectClie::DoctosPago: {
        TituloInforme = QStringLiteral("Estado y Ubicacion de Documentos de Pago");
        TFQrDoctosPago informe;
        informe.Previsualiza(this);
        break;
    }
    case InformeSelectClie::Preparador:
        // The preparer works only when asked to.
        ResultadoOk = 1;
        MuestraForma<TFPreparaFile>();
        break;
    // A mode with no report for this kind of party ends here without a message.
    case InformeSelectClie::Ninguno: break;
    }
}
