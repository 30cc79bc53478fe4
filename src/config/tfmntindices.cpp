/*
 * Rebuilds the indexes of the data folder while holding the PGenerales table in exclusive mode.
 * FormActivate takes that hold or closes the screen; BitOkClick takes it again if it was lost,
 * closes the data module's tables, runs RehaceIndices and reopens everything through a scope
 * guard. The flag exclusivo_ records whether the hold is ours. The guard, done and the destructor
 * can therefore all call LiberaUsoExclusivo, and only the first call after a hold does any work.
 */
#include "config/tfmntindices.h"

#include "core/catalogo.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/tablas.h"
#include "platform/bloquesforma.h"
#include "platform/controles.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/mensajes.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QStatusBar>
#include <QVBoxLayout>

namespace tfmntindices_detail {

const char* const kAviso =
    "** ATENCION **\n"
    "\n"
    "   Este proceso consiste en reorganizar todos los archivos de datos del \n"
    "sistema. \n"
    "\n"
    "Este proceso puede llevar algunos minutos, dependiendo de la cantidad de \n"
    "informacion almacenada en sus archivos.";

}  // namespace tfmntindices_detail

QString TextoOtrosUsuariosConectados()
{
    return QStringLiteral("No se puede llevar a cabo esta operacion.\nExisten otros usuarios conectados al sistema");
}

TFMntIndices::TFMntIndices(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FMntIndices"));
    setWindowTitle(QStringLiteral("Reconstruccion de indices"));
    auto* raiz = new QVBoxLayout(this);

    PnTitulo = new QLabel(QStringLiteral("Mantencion de archivos de indices"), this);
    PnTitulo->setObjectName(QStringLiteral("PnTitulo"));
    PnTitulo->setAlignment(Qt::AlignCenter);
    PnTitulo->setFrameShape(QFrame::Panel);
    PnTitulo->setFrameShadow(QFrame::Raised);
    PnTitulo->setMinimumHeight(34);
    QFont f = PnTitulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    PnTitulo->setFont(f);
    raiz->addWidget(PnTitulo);

    Memo1 = new QPlainTextEdit(QString::fromLatin1(tfmntindices_detail::kAviso), this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFocusPolicy(Qt::NoFocus);
    raiz->addWidget(Memo1, 1);

    GroupBox1 = new QGroupBox(QStringLiteral("Procesando"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* grupo = new QVBoxLayout(GroupBox1);
    ProgressBar1 = BarraAvance(GroupBox1);
    grupo->addWidget(ProgressBar1);
    raiz->addWidget(GroupBox1);

    BitOk = BotonControl(this, "BitOk", QStringLiteral("&Ok"));
    BitAbandona = BotonControl(this, "BitAbandona", QStringLiteral("&Abandona"));
    raiz->addLayout(FilaBotones({BitOk, BitAbandona}, 100));

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    PanelEstado = new QLabel(StatusBar1);
    PanelEstado->setObjectName(QStringLiteral("PanelEstado"));
    StatusBar1->addWidget(PanelEstado, 1);
    raiz->addWidget(StatusBar1);

    AlPulsar(BitOk, this, &TFMntIndices::BitOkClick);
    AlPulsar(BitAbandona, this, &TFMntIndices::BitAbandonaClick);

    resize(520, 340);
    setFixedSize(size());
}

// Covers a dialog destroyed without passing through done, which would otherwise leave PGenerales
// open in exclusive mode.
TFMntIndices::~TFMntIndices() { LiberaUsoExclusivo(); }

void TFMntIndices::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

// Returns false when others are using the folder, which callers report as a normal refusal, and
// throws for any other trouble. The last argument of AbreTabla is the mode: 1 exclusive, 0 shared.
bool TFMntIndices::TomaUsoExclusivo()
{
    if (!Dt1)
        throw std::runtime_error("No hay carpeta de datos abierta.");
    if (Dt1->OtrosUsuariosConectados())
        return false;
    TTable& p = Dt1->TPGenerales;
    try {
        AbreTabla(&p, QStringLiteral("PGenerales") + ExtensionTabla, PathDatos, 1);
    } catch (const EDatabaseError& e) {
        // Shared again, as every other program has it.
        AbreTabla(&p, QStringLiteral("PGenerales") + ExtensionTabla, PathDatos, 0);
        // A locked table means another program got in after the presence check above, so it counts
        // as a refusal. Other errors go on to the caller, with the table already shared again.
        if (e.tipo() == EDatabaseError::Tipo::TablaBloqueada)
            return false;
        throw;
    }
    exclusivo_ = true;
    return true;
}

void TFMntIndices::LiberaUsoExclusivo()
{
    if (!exclusivo_ || !Dt1)
        return;
    // Cleared before the table is reopened, so that a failure here isn't tried and reported again
    // by done or the destructor. The database error is shown and not thrown because this also runs
    // inside destructors, where an escaping exception would end the program.
    exclusivo_ = false;
    try {
        AbreTabla(&Dt1->TPGenerales, QStringLiteral("PGenerales") + ExtensionTabla, PathDatos, 0);
    } catch (const EDatabaseError& e) {
        Mensajes::Error(e.mensaje());
    }
}

void TFMntIndices::Rechaza()
{
    Mensajes::Error(TextoOtrosUsuariosConectados());
    BitOk->setEnabled(false);
    // The close is queued because this runs while the dialog is still being activated; it takes
    // effect once control is back in the event loop.
    QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
}

void TFMntIndices::FormActivate()
{
    if (!TomaUsoExclusivo())
        Rechaza();
}

void TFMntIndices::BitOkClick()
{
    // After a failed run the parameter table went back to shared: take it again.
    if (!exclusivo_ && !TomaUsoExclusivo()) {
        Mensajes::Error(TextoOtrosUsuariosConectados());
        return;
    }
    const QString modoAnterior = ModoLlamada;
    // The number of tables is the length of the bar, and the callback below adds one for each
    // table it is told of: with 12 tables the bar runs from 0 to 12.
    const QStringList tablas = TablasConIndices(PathDatos);
    ProgressBar1->setRange(0, int(tablas.size()));
    ProgressBar1->setValue(0);
    BitOk->setEnabled(false);
    BitAbandona->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Declared outside the block so that the message is shown after the guard has run, with the
    // tables open and the normal cursor back before the message box waits for the user.
    QString error;
    {
        // Whatever happens, the station gets its tables back and the other
        // programs their data folder.
        const auto reabre = qScopeGuard([this, &modoAnterior] {
            LiberaUsoExclusivo();
            ModoLlamada = QStringLiteral("Indices");
            AbreTablasDt1();
            ModoLlamada = modoAnterior;
            BitOk->setEnabled(true);
            BitAbandona->setEnabled(true);
            QApplication::restoreOverrideCursor();
        });
        // Both the closing of the tables and their reopening in the guard run with ModoLlamada at
        // "Indices"; the value found on entry is put back at the end.
        ModoLlamada = QStringLiteral("Indices");
        CierraTablasDt1();
        try {
            RehaceIndices(PathDatos, [this](const QString& tabla) {
                PanelEstado->setText(QStringLiteral("Creando indice: ") + tabla);
                ProgressBar1->setValue(ProgressBar1->value() + 1);
                // The rebuild runs inside this click and holds up the event loop, so the label and
                // the bar are painted at once instead of waiting for it to finish.
                PanelEstado->repaint();
                ProgressBar1->repaint();
            });
        } catch (const EDatabaseError& e) {
            error = e.mensaje();
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        }
    }
    // After a failure the screen stays open with "Ok" enabled. The guard has given up the
    // exclusive hold by then, so another try begins by taking it again.
    if (!error.isEmpty()) {
        Mensajes::Error(error);
        return;
    }
    Mensajes::Informa(QStringLiteral("Los archivos de indice se han creado en forma exitosa."));
    accept();
}

void TFMntIndices::BitAbandonaClick() { reject(); }

// Both accept and reject end here, so this one place frees the table however the user leaves.
// After a successful rebuild the guard has already done so and the call has no effect.
void TFMntIndices::done(int resultado)
{
    LiberaUsoExclusivo();
    QDialog::done(resultado);
}
