/*
 * Asks for a closing date and runs CierraInventario with it, showing the progress in a bar. The
 * date is normalised by ValidaFecha when the edit is left and again on Ok, so the close does not
 * depend on the edit having lost the focus. Ok is disabled while the close runs and comes back
 * only after a failure.
 */
#include "inventory/tfactcierreinv.h"

#include "core/relojventa.h"
#include "core/texto.h"
#include "inventory/procesosinventario.h"
#include "platform/bloquesforma.h"
#include "platform/controles.h"
#include "platform/formas.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TFActCierreInv::TFActCierreInv(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FActCierreInv"));
    setWindowTitle(QStringLiteral("Cierre de inventario"));
    auto* raiz = new QVBoxLayout(this);
    auto* fila = new QHBoxLayout;
    fila->addWidget(new QLabel(QStringLiteral("El Inventario se dara por cerrado con fecha:"), this));
    EdFecha = new QLineEdit(this);
    EdFecha->setObjectName(QStringLiteral("EdFecha"));
    EdFecha->setMaxLength(10);
    EdFecha->setFixedWidth(100);
    fila->addWidget(EdFecha);
    fila->addStretch();
    raiz->addLayout(fila);
    StProceso = new QLabel(QStringLiteral("Proceando datos de Cierre. Espere . . ."), this);
    StProceso->setObjectName(QStringLiteral("StProceso"));
    raiz->addWidget(StProceso);
    ProgressBar1 = BarraAvance(this);
    raiz->addWidget(ProgressBar1);
    BitOk = BotonControl(this, "BitOk", QStringLiteral("&Ok."));
    BitAbandona = BotonControl(this, "BitAbandona", QStringLiteral("&Abandona"));
    raiz->addLayout(FilaBotones({BitOk, BitAbandona}));
    AlPulsar(BitOk, this, &TFActCierreInv::BitOkClick);
    connect(BitAbandona, &QPushButton::clicked, this, &QDialog::reject);
    connect(EdFecha, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdFechaExit(); }); });
    resize(460, 150);
    setFixedSize(size());
}

void TFActCierreInv::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void TFActCierreInv::FormActivate()
{
    // Today's date is proposed through the same ValidaFecha step that a typed date goes through.
    EdFecha->setText(ValidaFecha(EscribeFechaCorta(RelojVenta::Hoy())));
    EdFecha->setFocus();
}

void TFActCierreInv::EdFechaExit() { EdFecha->setText(ValidaFecha(EdFecha->text())); }

void TFActCierreInv::BitOkClick()
{
    // A date that is no date stops before anything is written.
    const QDate fecha = LeeFechaCorta(ValidaFecha(EdFecha->text()));
    // Disabled only after the date has been read, so a date that is refused leaves the button
    // usable.
    BitOk->setEnabled(false);
    AvanceProceso a;
    a.maximo = [this](int n) {
        // A QProgressBar with the range 0 to 0 shows a busy animation, so an empty table gets a
        // maximum of 1.
        ProgressBar1->setRange(0, std::max(1, n));
        ProgressBar1->setValue(0);
    };
    // The value stops at the maximum: with 3 articles the bar goes 1, 2, 3 and a further step
    // would leave it at 3.
    a.paso = [this] { ProgressBar1->setValue(std::min(ProgressBar1->value() + 1, ProgressBar1->maximum())); };
    try {
        CierraInventario(fecha, a);
    } catch (...) {
        // Nothing of a failed close stays: it may be run again.
        BitOk->setEnabled(true);
        // Rethrown so that the caller still learns of the failure; only the button is put right
        // here.
        throw;
    }
    // After a success Ok stays disabled, so this dialog cannot close the same period twice, and
    // the focus moves to the way out.
    BitAbandona->setFocus();
}
