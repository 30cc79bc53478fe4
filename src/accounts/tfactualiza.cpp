/*
 * Posts the accepted purchase and shows the outcome. Once the dialog is shown, FormActivate
 * gathers the document from the shared globals, passes it with the lines in TablaActual to
 * RegistraCompra, and reports back through TotalesAceptados. The labels and ticks do not follow
 * the posting step by step: they change together after it has succeeded. The globals must
 * therefore be complete before the dialog is opened.
 */
#include "accounts/tfactualiza.h"

#include "accounts/compras.h"
#include "core/globales.h"
#include "platform/formas.h"
#include "platform/mensajes.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

TFActualiza::TFActualiza(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FActualiza"));
    setWindowTitle(QStringLiteral("Actualizando datos"));
    // Customized hints with only the title leave the frame without a close button, so the window
    // cannot be closed from it while the posting runs.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* raiz = new QVBoxLayout(this);
    auto* panel = new QGroupBox(QStringLiteral("Proceso de Actualizacion"), this);
    auto* g = new QGridLayout(panel);
    // The three arrays run in parallel: one index gives the label member, its text and its object
    // name, and also the Image on the same grid row. A new step needs an entry in each, and the
    // count of five changed in the loops and in Image.
    QLabel** pasos[] = {&LbFacturas, &LbInventarios, &LbProveedores, &LbUtilidades, &LbKardex};
    const char* textos[] = {"Actualizando Facturas", "Actualizando Inventarios", "Actualizando Proveedores",
                            "Actualizando Utilidades", "Actualizando Kardex"};
    const char* nombres[] = {"LbFacturas", "LbInventarios", "LbProveedores", "LbUtilidades", "LbKardex"};
    const QPixmap hecho = style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(16, 16);
    for (int i = 0; i < 5; ++i) {
        *pasos[i] = new QLabel(QString::fromLatin1(textos[i]), this);
        (*pasos[i])->setObjectName(QString::fromLatin1(nombres[i]));
        (*pasos[i])->setEnabled(false);
        Image[i] = new QLabel(this);
        Image[i]->setObjectName(QStringLiteral("Image%1").arg(i + 1));
        Image[i]->setPixmap(hecho);
        Image[i]->setVisible(false);
        Image[i]->setFixedSize(18, 18);
        g->addWidget(Image[i], i, 0);
        g->addWidget(*pasos[i], i, 1);
    }
    raiz->addWidget(panel);
    BitOk = new QPushButton(QStringLiteral("&Ok"), this);
    BitOk->setObjectName(QStringLiteral("BitOk"));
    BitOk->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    raiz->addWidget(BitOk, 0, Qt::AlignRight);
    AlPulsar(BitOk, this, &TFActualiza::BitOkClick);
    resize(320, 230);
    setFixedSize(size());
}

void TFActualiza::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void TFActualiza::FormActivate()
{
    // Cleared before anything can fail, so a caller sees 1 only after a completed posting.
    TotalesAceptados = 0;
    LbFacturas->setEnabled(true);
    BitOk->setEnabled(false);
    DocumentoCompra d;
    d.tipo = Parametro7;
    d.rut = Parametro1;
    d.codAux = Parametro3;
    d.numero = Parametro2;
    d.fechaEmi = Parametro15;
    d.fechaVct = Parametro16;
    d.moneda = Parametro9;
    d.totalOp = TotalOpDocto;
    d.descto = DesctoDocto;
    d.neto = NetoDocto;
    d.ila = IlaDocto;
    d.iva = IvaDocto;
    d.total = TotalDocto;
    d.pagado = PagadoDocto;
    d.saldo = SaldoDocto;
    d.obs = ObsDocto;
    // The purchase screens make no payment documents of their own: a
    // TblDocTmp left by another screen is not this purchase's.
    d.conDocumentosPago = false;
    ResultadoCompra r = ResultadoCompra::Existente;
    // A failure, a null TablaActual included, enables the button again so the dialog can still be
    // dismissed, then travels on to the caller.
    try {
        if (!TablaActual)
            throw std::runtime_error("sin lineas de compra");
        r = RegistraCompra(d, *TablaActual);
    } catch (...) {
        BitOk->setEnabled(true);
        throw;
    }
    if (r != ResultadoCompra::Grabada) {
        // Queued, so the dialog is rejected from the event loop and not from within this call,
        // which may still be part of showing it.
        QTimer::singleShot(0, this, &QDialog::reject);
        Mensajes::Aviso(r == ResultadoCompra::Existente
                            ? QStringLiteral("Factura ya registrada en archivo. No sera grabada.")
                            : QString::fromLatin1(kMensajeCompraBloqueada));
        BitOk->setEnabled(true);
        return;
    }
    TotalesAceptados = 1;
    for (QLabel* l : {LbFacturas, LbInventarios, LbUtilidades, LbKardex})
        l->setEnabled(true);
    for (int i = 0; i < 5; ++i)
        Image[i]->setVisible(true);
    BitOk->setEnabled(true);
    BitOk->setFocus();
}

void TFActualiza::BitOkClick() { accept(); }
