/*
 * Runs the whole receive from FormActivate, without waiting for a button. For each row of Locales
 * it checks that the code can name files, then hands the work to ImportaLocal, which reports back
 * through two callbacks, one for the file kind and one for the record count. The loop occupies the
 * interface thread, so labels are repainted by hand and Cancel is disabled while it runs. A
 * refused code skips only its own branch, whereas an ERecepcion ends the run, and branches already
 * imported stay so.
 */
#include "exchange/tfrecive.h"

#include "core/globales.h"
#include "core/tablas.h"
#include "exchange/formatosenvio.h"
#include "exchange/recepcion.h"
#include "platform/bloquesforma.h"
#include "platform/formas.h"
#include "platform/mensajes.h"

#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace tfrecive_detail {

const char* const kTexto =
    "Esta opcion del sistema, le permitira incorporar a los archivos de datos las \n"
    "transacciones almacenadas en la carpeta 'Recibe'.\n"
    "\n"
    "**Nota:\n"
    "         Los archivos de recepcion que no hayan sido actualizados,  seran \n"
    "reemplazados por el siguiente archivo recibido.\n"
    "\n"
    "La ruta de acceso a esta carpeta es:";

// The suffix must match exactly, case included. An unlisted one yields an empty text, which blanks
// the label instead of leaving the previous file's announcement. The map is static, so it is built
// on the first call only.
QString Anuncio(const QString& sufijo)
{
    static const QHash<QString, QString> textos{
        {QStringLiteral("CmdVta.TXT"), QStringLiteral("Procesando: Cierre de Comandas.")},
        {QStringLiteral("DetCmd.TXT"), QStringLiteral("Procesando: Detalle de Comandas.")},
        {QStringLiteral("CmdVtD.TXT"), QStringLiteral("Procesando: Cierre Vta. Directa.")},
        {QStringLiteral("DetVtD.TXT"), QStringLiteral("Procesando: Detalle Vta. Directa.")},
        {QStringLiteral("CmdDly.TXT"), QStringLiteral("Procesando: Cierre Vta. Delivery.")},
        {QStringLiteral("DetDly.TXT"), QStringLiteral("Procesando: Detalle Vta. Delivery.")},
        {QStringLiteral("Factu.TXT"), QStringLiteral("Procesando: Ventas/Compras.")},
        {QStringLiteral("DFact.TXT"), QStringLiteral("Procesando: Detalle Ventas/Compras.")},
        {QStringLiteral("Clien.TXT"), QStringLiteral("Procesando Clientes.")},
        {QStringLiteral("Prove.TXT"), QStringLiteral("Procesando Proveedores.")},
        {QStringLiteral("Docto.TXT"), QStringLiteral("Procesando Documentos.")},
        {QStringLiteral("Cajas.TXT"), QStringLiteral("Procesando Cajas.")},
    };
    return textos.value(sufijo);
}

}  // namespace tfrecive_detail

TFRecive::TFRecive(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FRecive"));
    setWindowTitle(QStringLiteral("Recibo de informacion"));
    auto* raiz = new QVBoxLayout(this);
    Memo1 = new QPlainTextEdit(QString::fromLatin1(tfrecive_detail::kTexto), this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFocusPolicy(Qt::NoFocus);
    raiz->addWidget(Memo1, 1);
    auto* local = new QHBoxLayout;
    local->addWidget(new QLabel(QStringLiteral("Local:"), this));
    StLocal = new QLabel(QStringLiteral("?"), this);
    StLocal->setObjectName(QStringLiteral("StLocal"));
    local->addWidget(StLocal, 1);
    raiz->addLayout(local);
    StProceso = new QLabel(QStringLiteral("Procesando:"), this);
    StProceso->setObjectName(QStringLiteral("StProceso"));
    StReg = new QLabel(QStringLiteral("Registro:"), this);
    StReg->setObjectName(QStringLiteral("StReg"));
    raiz->addWidget(StProceso);
    raiz->addWidget(StReg);
    ProgressBar1 = BarraAvance(this);
    ProgressBar1->setRange(0, 13);
    raiz->addWidget(ProgressBar1);
    BitCancela = new QPushButton(QStringLiteral("Cancelar"), this);
    BitCancela->setObjectName(QStringLiteral("BitCancela"));
    // Keeps Enter from triggering Cancel just because the button has the focus.
    BitCancela->setAutoDefault(false);
    raiz->addWidget(BitCancela, 0, Qt::AlignRight);
    connect(BitCancela, &QPushButton::clicked, this, &QDialog::reject);
    resize(560, 420);
    setFixedSize(size());
}

void TFRecive::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void TFRecive::FormActivate()
{
    // The folder is appended below the fixed text, so a second call on the same dialog would list
    // it twice.
    Memo1->appendPlainText(QStringLiteral("     ") + PathRecive);
    // Draws the window now, because the loop below does not return to the event loop between
    // records.
    repaint();
    CursorPropio locales(PathDatos, QStringLiteral("Locales"), QStringLiteral("Codigo"));
    TTable& l = locales.tabla;
    if (l.IsEmpty()) {
        // Files are read only for the branches defined: without one nothing
        // can be received, and the user must know why.
        Mensajes::Aviso(QStringLiteral("No hay locales definidos en \"Locales de Venta\": no se recibio ningun archivo.\n"
                                       "Defina los locales que le envian datos y vuelva a recibir."));
        return;
    }
    BitCancela->setEnabled(false);
    // Restores Cancel on every way out, including the return after a failed import and an
    // exception that is not caught here.
    const auto fin = qScopeGuard([this] { BitCancela->setEnabled(true); });
    QStringList omitidos;
    for (l.First(); !l.Eof(); l.Next()) {
        const QString codigo = l.FieldByName(QStringLiteral("Codigo")).AsString();
        StLocal->setText(codigo + QLatin1Char(' ') + l.FieldByName(QStringLiteral("Nombre")).AsString());
        StLocal->repaint();
        // Must come before ImportaLocal, since the code becomes part of file names. Refused codes
        // are gathered for one notice at the end, so that a message does not halt the run at each
        // of them.
        if (!CodigoLocalValido(codigo)) {
            omitidos << codigo;
            continue;
        }
        // The bar measures one branch, not the whole run, so it starts again for each.
        ProgressBar1->setValue(0);
        try {
            ImportaLocal(
                PathRecive, codigo,
                [this](const QString& sufijo) {
                    // One step for each file kind announced. The text follows from the suffix, so
                    // a new kind also needs its entry in Anuncio.
                    ProgressBar1->setValue(ProgressBar1->value() + 1);
                    StProceso->setText(tfrecive_detail::Anuncio(sufijo));
                    StProceso->repaint();
                },
                [this](int n) {
                    // Redraws at records 1, 101, 201 and so on: the first shows at once, and
                    // painting does not slow down each record.
                    if (n % 100 == 1) {
                        StReg->setText(QStringLiteral("Registro: ") + QString::number(n));
                        StReg->repaint();
                    }
                });
        } catch (const ERecepcion& e) {
            // Stops at the first failure: the branches after this one are not tried, and the
            // closing success message is not reached.
            Mensajes::Error(e.mensaje());
            return;
        }
    }
    // Comes before the success message, so the user learns which branches were left out before
    // reading that the load has ended.
    if (!omitidos.isEmpty())
        Mensajes::Aviso(QStringLiteral("Se omitieron los locales cuyo codigo no puede nombrar archivos "
                                       "(contiene \"/\", \"\\\" o \"..\"): ") +
                        omitidos.join(QStringLiteral(", ")));
    Mensajes::Informa(QStringLiteral("Carga de archivos, finalizada exitosamente..."));
}
