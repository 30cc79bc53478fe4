/*
 * Asks for the opening date of a register and, if wanted, a cashier, and then prints the
 * consumption ticket or runs a report on screen. ModoLlamada chooses between ticket and screen,
 * and Parametro10 names the report. The dialog hands its choices over through global variables,
 * which must be set before the ticket or the command starts. Reports are run by command name, and
 * each is tried only if its command is registered.
 */
#include "cash/tfdetvtacaja.h"

#include "cash/consumocaja.h"
#include "core/comandos.h"
#include "core/globales.h"
#include "core/impresion.h"
#include "core/listaayuda.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/bloquesforma.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "platform/piezasforma.h"
#include "reports/tfpreparafile.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace tfdetvtacaja_detail {

// Name under which the margins report is looked up and run through Comandos.
const QString kMargenes = QStringLiteral("TFQrCostoSegConsumo");
// Shown in place of a name while the cashier box is empty.
const QString kNoSeleccionado = QStringLiteral("No Seleccionado");

const QString kVentasGarzon = QStringLiteral("TFQrVtasGarzon");

// Two things are needed: the preparer must know the mode, and its command must be registered.
bool PreparadorDe(const QString& modo) { return TFPreparaFile::Atiende(modo) && Comandos::Existe(QStringLiteral("TFPreparaFile")); }
bool PreparadorListo() { return PreparadorDe(QStringLiteral("VtaDetCaja")); }

}  // namespace tfdetvtacaja_detail

// Screen mode is granted or refused as a whole, by the consumption detail and the margins report.
// The other two reports are not asked about here; BitOkClick checks them when they are chosen.
bool TFDetVtaCaja::Atiende(const QString& modo)
{
    using namespace tfdetvtacaja_detail;
    if (modo == QLatin1String("Pantalla"))
        // Both screen reports come from the report subsystem; the items stay
        // off until it has built them.
        return PreparadorListo() && Comandos::Existe(kMargenes);
    return true;
}

TFDetVtaCaja::TFDetVtaCaja(QWidget* parent) : QDialog(parent)
{
    using namespace tfdetvtacaja_detail;
    setObjectName(QStringLiteral("FDetVtaCaja"));
    setWindowTitle(QStringLiteral("Detalle cierre de Caja"));
    auto* raiz = new QVBoxLayout(this);
    auto* r = new QGridLayout;
    r->addWidget(new QLabel(QStringLiteral("Fecha Apertura Caja:"), this), 0, 0);
    EdFolio = new QLineEdit(this);
    EdFolio->setObjectName(QStringLiteral("EdFolio"));
    EdFolio->setMaxLength(10);
    r->addWidget(EdFolio, 0, 1);
    r->addWidget(new QLabel(QStringLiteral("Cajero:"), this), 1, 0);
    EdVendedor = new QLineEdit(this);
    EdVendedor->setObjectName(QStringLiteral("EdVendedor"));
    EdVendedor->setMaxLength(6);
    r->addWidget(EdVendedor, 1, 1);
    SpB7 = new QToolButton(this);
    SpB7->setObjectName(QStringLiteral("SpB7"));
    SpB7->setText(QStringLiteral("..."));
    SpB7->setToolTip(QStringLiteral("Selecciona Vendedores"));
    r->addWidget(SpB7, 1, 2);
    StNomVendedor = new QLabel(kNoSeleccionado, this);
    StNomVendedor->setObjectName(QStringLiteral("StNomVendedor"));
    StNomVendedor->setFrameShape(QFrame::Panel);
    StNomVendedor->setFrameShadow(QFrame::Sunken);
    StNomVendedor->setMinimumWidth(200);
    r->addWidget(StNomVendedor, 1, 3);
    raiz->addLayout(r);
    sT1 = new QLabel(QStringLiteral("Imprime detalle de Ventas, para esta Caja..?"), this);
    sT1->setObjectName(QStringLiteral("sT1"));
    raiz->addWidget(sT1);
    BitOk = BotonIcono(this, "BitOk", QStringLiteral("Ok."), QStyle::SP_DialogOkButton);
    BitBtn2 = BotonIcono(this, "BitBtn2", QStringLiteral("No"), QStyle::SP_DialogCancelButton);
    raiz->addLayout(FilaBotones({BitOk, BitBtn2}));

    AlPulsar(BitOk, this, &TFDetVtaCaja::BitOkClick);
    AlPulsar(BitBtn2, this, &TFDetVtaCaja::BitBtn2Click);
    AlPulsar(SpB7, this, &TFDetVtaCaja::SpB7Click);
    // Runs when the box is left as well as on Enter, so the date is tidied however the user moves
    // on.
    connect(EdFolio, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdFolioExit(); }); });
    connect(EdVendedor, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdVendedorExit(); }); });
    connect(EdFolio, &QLineEdit::returnPressed, this, [this] { BitOk->setFocus(); });
    connect(EdVendedor, &QLineEdit::returnPressed, this, [this] { BitOk->setFocus(); });
    // F7 and Escape in the cashier box are caught by eventFilter.
    EdVendedor->installEventFilter(this);
    adjustSize();
    // The size is fixed only after adjustSize has fitted the window to its contents.
    setFixedSize(size());
}

void TFDetVtaCaja::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void TFDetVtaCaja::FormActivate()
{
    // Proposes the opening date held in PGenerales, which the user can overwrite.
    EdFolio->setText(ValidaFecha(CampoPGenerales(QStringLiteral("FechaApta"))));
    // Opened from the menu, the screen has no current register to ask about: the question is
    // hidden and the opening left from an earlier use is dropped until a date is taken again.
    if (Parametro22 == QLatin1String("Menu")) {
        sT1->hide();
        FolioApertura.clear();
    }
}

void TFDetVtaCaja::EdFolioExit()
{
    // The box gets back what ValidaFecha returns, and FolioApertura takes that text, so the two
    // agree.
    EdFolio->setText(ValidaFecha(EdFolio->text()));
    FolioApertura = EdFolio->text();
}

void TFDetVtaCaja::EdVendedorExit()
{
    const QString codigo = EdVendedor->text().trimmed();
    // An empty code is valid and means that no cashier is chosen.
    if (codigo.isEmpty()) {
        StNomVendedor->setText(tfdetvtacaja_detail::kNoSeleccionado);
        return;
    }
    // A code not on file stays as typed: the ticket then lists nothing for it.
    CursorPropio v(PathDatos, QStringLiteral("Vendedor"), QStringLiteral("Codigo"));
    // The code is replaced by the one on file, so the reports receive it as it is stored.
    if (v.tabla.FindKey({codigo})) {
        EdVendedor->setText(v.tabla.FieldByName(QStringLiteral("Codigo")).AsString());
        StNomVendedor->setText(v.tabla.FieldByName(QStringLiteral("Nombre")).AsString());
    }
}

void TFDetVtaCaja::SpB7Click()
{
    // The boxes change only when the list reports a choice; otherwise the cashier typed before
    // remains.
    if (EligeDeListaAyuda(QStringLiteral("Vendedores"), QStringLiteral("Vendedores"), 1, DevuelveAyuda::Modo)) {
        EdVendedor->setText(CodigoHelp);
        StNomVendedor->setText(NombreHelp);
    }
}

void TFDetVtaCaja::BitOkClick()
{
    using namespace tfdetvtacaja_detail;
    // Called directly so that the date is checked and FolioApertura is set even if the box never
    // lost the focus.
    EdFolioExit();
    const QString fecha = EdFolio->text();
    FolioApertura = fecha;
    // A local copy, so the tests below do not depend on a global that the called code could
    // change.
    const QString reporte = Parametro10;
    // These are set for the ticket as well as for the screen. The same date goes in as start and
    // end, so a date of 05/03/2012 covers that one day.
    if (reporte == QLatin1String("VtaDetCaja")) {
        Parametro12 = EdVendedor->text().trimmed();
        Parametro1 = fecha;
        Parametro2 = fecha;
    }
    if (ModoLlamada == QLatin1String("Valetera")) {
        ImprimeDetalleConsumo();
    } else if (ModoLlamada == QLatin1String("Pantalla")) {
        if (reporte == QLatin1String("VtaDetCaja") && PreparadorListo()) {
            // ModoLlamada carries the report name while the preparer runs, and gets its former
            // value back afterwards.
            const QString modo = ModoLlamada;
            ModoLlamada = reporte;
            Comandos::Ejecuta(QStringLiteral("TFPreparaFile"));
            ModoLlamada = modo;
        } else if (reporte == QLatin1String("DetCostoConsumo") && Comandos::Existe(kMargenes)) {
            // This report is started with ModoLlamada unchanged; FolioApertura already holds the
            // date.
            Comandos::Ejecuta(kMargenes);
        } else if (reporte == QLatin1String("TotVentasAcu") && Comandos::Existe(kVentasGarzon)) {
            Comandos::Ejecuta(kVentasGarzon);
        } else if (reporte == QLatin1String("DetComision") && PreparadorDe(reporte)) {
            // The commission detail of the opening's day, for its cashier
            // when one is chosen, every waiter.
            const QString modo = ModoLlamada;
            // Start and end are the same day here too.
            Parametro1 = fecha;
            Parametro2 = fecha;
            Parametro12 = EdVendedor->text().trimmed();
            Parametro15.clear();
            ModoLlamada = reporte;
            Comandos::Ejecuta(QStringLiteral("TFPreparaFile"));
            ModoLlamada = modo;
        }
    }
    // The dialog closes also when no report matched or its command is not registered.
    accept();
}

void TFDetVtaCaja::BitBtn2Click() { reject(); }

bool TFDetVtaCaja::eventFilter(QObject* objeto, QEvent* e)
{
    if (objeto == EdVendedor && e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_F7) {
            // The list opens as if its button had been pressed. The focus then goes to Ok, and
            // leaving the box makes EdVendedorExit look the code up again.
            EjecutaProtegido([this] { SpB7Click(); });
            BitOk->setFocus();
            return true;
        }
        if (tecla == Qt::Key_Escape) {
            reject();
            // True ends the handling here, so the dialog does not treat the same key again.
            return true;
        }
    }
    // Other keys and objects keep the normal behaviour of the dialog.
    return QDialog::eventFilter(objeto, e);
}
