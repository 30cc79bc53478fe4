/*
 * Collects a folder and a date range and hands them to EscribeTraspasoContable, whose progress
 * comes back through two callbacks. The accept button starts disabled and is released by choosing
 * a folder or by a click or key in the path box, so the user has to attend to the folder first.
 * Dates pass through ValidaFecha when a box is left and again on accepting. The dialog closes
 * itself only after the writer has returned without an error.
 */
#include "exchange/tfexportacontab.h"

#include "core/globales.h"
#include "core/relojventa.h"
#include "core/sesion.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "exchange/traspasocontable.h"
#include "platform/bloquesforma.h"
#include "platform/colores.h"
#include "platform/controles.h"
#include "platform/formas.h"
#include "platform/mensajes.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace tfexportacontab_detail {

QLineEdit* Edit(QWidget* padre, const char* nombre)
{
    auto* e = new QLineEdit(padre);
    e->setObjectName(QString::fromLatin1(nombre));
    return e;
}

}  // namespace tfexportacontab_detail

TFExportaContab::TFExportaContab(QWidget* parent) : QDialog(parent)
{
    using namespace tfexportacontab_detail;
    setObjectName(QStringLiteral("FExportaContab"));
    setWindowTitle(QStringLiteral("Definicion de Path para archivos de datos"));
    PintaFondo(this, ColorBgr(ColorForma1));
    auto* raiz = new QVBoxLayout(this);
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("PnTexto"));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    PintaFondo(panel, Qt::white);
    auto* pv = new QVBoxLayout(panel);
    pv->addWidget(new QLabel(QStringLiteral("Esta opcion le permitira crear un archivo de texto plano, que podra ser "), panel));
    pv->addWidget(new QLabel(QStringLiteral("importado por su sistema de Contabilidad."), panel));
    raiz->addWidget(panel);
    raiz->addWidget(new QLabel(
        QStringLiteral("Indique el nombre y Carpeta donde quedara el archivo de exportacion a Contabilidad."), this));

    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Path:"), this), 0, 0);
    EdPath = Edit(this, "EdPath");
    // The text changes through SpCarpetaClick alone, but the box still takes focus, and its clicks
    // and keys are watched by eventFilter.
    EdPath->setReadOnly(true);
    EdPath->installEventFilter(this);
    g->addWidget(EdPath, 0, 1, 1, 3);
    SpCarpeta = new QToolButton(this);
    SpCarpeta->setObjectName(QStringLiteral("SpCarpeta"));
    SpCarpeta->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    // Keeps the folder button out of the chain that Enter walks with focusNextChild.
    SpCarpeta->setFocusPolicy(Qt::NoFocus);
    g->addWidget(SpCarpeta, 0, 4);
    g->addWidget(new QLabel(QStringLiteral("Nombre del archivo a exportar:"), this), 1, 0);
    EdArchivo = Edit(this, "EdArchivo");
    EdArchivo->setReadOnly(true);
    EdArchivo->installEventFilter(this);
    g->addWidget(EdArchivo, 1, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Fecha Desde:"), this), 2, 0);
    EdFecDesde = Edit(this, "EdFecDesde");
    EdFecDesde->setMaxLength(10);
    EdFecDesde->installEventFilter(this);
    g->addWidget(EdFecDesde, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Fecha Hasta:"), this), 2, 2);
    EdFecHasta = Edit(this, "EdFecHasta");
    EdFecHasta->setMaxLength(10);
    EdFecHasta->installEventFilter(this);
    g->addWidget(EdFecHasta, 2, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    raiz->addLayout(g);

    ProgressBar1 = BarraAvance(this);
    raiz->addWidget(ProgressBar1);
    BitAcepta = BotonControl(this, "BitAcepta", QStringLiteral("A&ceptar"));
    // Released in eventFilter or SpCarpetaClick, not by editing the dates.
    BitAcepta->setEnabled(false);
    BitAbandona = BotonControl(this, "BitAbandona", QStringLiteral("A&bandona"));
    raiz->addLayout(FilaBotones({BitAcepta, BitAbandona}));

    AlPulsar(SpCarpeta, this, &TFExportaContab::SpCarpetaClick);
    AlPulsar(BitAcepta, this, &TFExportaContab::BitAceptaClick);
    connect(BitAbandona, &QPushButton::clicked, this, &QDialog::reject);
    // The filter swallows Enter before the box sees it, so this signal comes from the loss of
    // focus that focusNextChild causes. The slots run inside EjecutaProtegido, since Qt does not
    // support exceptions that leave a slot.
    connect(EdFecDesde, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdFecDesdeExit(); }); });
    connect(EdFecHasta, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdFecHastaExit(); }); });

    EdPath->setText(CarpetaTraspasoContable());
    // The box is read-only and nothing else sets it, so this is the name the file gets.
    EdArchivo->setText(QStringLiteral("TraspCont.TXT"));
    resize(560, 260);
    setFixedSize(size());
}

void TFExportaContab::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

bool TFExportaContab::eventFilter(QObject* objeto, QEvent* evento)
{
    // The event is not consumed here. This must come before the Enter test below: Enter in the
    // path box moves the focus to BitAcepta, and a disabled button cannot take it.
    if (objeto == EdPath && (evento->type() == QEvent::MouseButtonPress || evento->type() == QEvent::KeyPress))
        BitAcepta->setEnabled(true);
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            if (objeto == EdPath)
                BitAcepta->setFocus();
            else
                focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void TFExportaContab::FormActivate()
{
    // Today comes from RelojVenta and passes through ValidaFecha like a typed date, so the boxes
    // start in the form they have after being left.
    const QString hoy = ValidaFecha(EscribeFechaCorta(RelojVenta::Hoy()));
    EdFecDesde->setText(hoy);
    EdFecHasta->setText(hoy);
    ProgressBar1->setValue(0);
    // The path already has a default, so work starts at the dates.
    EdFecDesde->setFocus();
}

// setText does not emit editingFinished, so writing the result back does not call this again.
void TFExportaContab::EdFecDesdeExit() { EdFecDesde->setText(ValidaFecha(EdFecDesde->text())); }
void TFExportaContab::EdFecHastaExit() { EdFecHasta->setText(ValidaFecha(EdFecHasta->text())); }

void TFExportaContab::SpCarpetaClick()
{
    // The chooser starts at the translated C: root, not at the folder now in EdPath. An empty
    // answer means nothing was chosen, and path and button stay as they were.
    const QString carpeta =
        EligeCarpeta(this, QStringLiteral("Carpeta de exportacion a Contabilidad"), RutaLocal(QStringLiteral("C:\\")));
    if (carpeta.isEmpty())
        return;
    EdPath->setText(carpeta);
    // Enabled first, because setFocus has no effect on a disabled button.
    BitAcepta->setEnabled(true);
    BitAcepta->setFocus();
}

void TFExportaContab::BitAceptaClick()
{
    // Trimmed before the test, so a name made of blanks counts as missing; the folder below is
    // treated the same way.
    const QString archivo = EdArchivo->text().trimmed();
    if (archivo.isEmpty()) {
        Mensajes::Aviso(QStringLiteral("Debe ingresar Nombre de Archivo de Exportacion"));
        EdArchivo->setFocus();
        return;
    }
    const QString carpeta = EdPath->text().trimmed();
    if (carpeta.isEmpty()) {
        Mensajes::Aviso(QStringLiteral("Debe ingresar Path o Carpeta donde quedara el archivo de exportacion"));
        EdPath->setFocus();
        return;
    }
    // A date that is no date stops before anything is written.
    const QDate desde = LeeFechaCorta(ValidaFecha(EdFecDesde->text()));
    // Both dates are validated again from the text as it stands, and both are parsed before the
    // writer is called.
    const QDate hasta = LeeFechaCorta(ValidaFecha(EdFecHasta->text()));
    AvanceExportacion avance;
    // Receives the total before the steps begin. A total of 0 is raised to 1, because a range of 0
    // to 0 would show the busy animation instead of an empty bar.
    avance.maximo = [this](qint64 n) {
        ProgressBar1->setRange(0, int(std::max<qint64>(1, n)));
        ProgressBar1->setValue(0);
    };
    // Stops at the maximum: with a total of 3, a fourth step leaves the bar at 3.
    avance.paso = [this] { ProgressBar1->setValue(std::min(ProgressBar1->value() + 1, ProgressBar1->maximum())); };
    // A folder that does not exist or a file that cannot be written stops
    // with its error, and the screen stays open.
    EscribeTraspasoContable(RutaLocal(carpeta), archivo, desde, hasta, avance);
    // Reached only when the writer did not throw.
    accept();
}
