/*
 * Builds a fixed-size dialog with two read-only text boxes and fills them from the database each
 * time FormActivate runs. CargaDetalle writes the lines of the customer's latest closing into
 * Memo1, and CargaComentario writes the note from his Clientes row into Memo2. Both take the
 * customer from the global Parametro1, so the caller has to set it before the dialog is shown.
 */
#include "tableservice/tfinfclidelivery.h"

#include "core/cierre.h"
#include "core/globales.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/formas.h"
#include "platform/formatos.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFInfCliDelivery::TFInfCliDelivery(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FInfCliDelivery"));
    setWindowTitle(QStringLiteral("Informacion Cliente  Delivery"));
    auto* raiz = new QVBoxLayout(this);
    PnUltimoProd = new QFrame(this);
    PnUltimoProd->setObjectName(QStringLiteral("PnUltimoProd"));
    auto* capa = new QVBoxLayout(PnUltimoProd);
    capa->addWidget(new QLabel(QStringLiteral("Ultimo producto adquirido:"), PnUltimoProd));
    Memo1 = new QPlainTextEdit(PnUltimoProd);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    capa->addWidget(Memo1);
    capa->addWidget(new QLabel(QStringLiteral("Comentarios:"), PnUltimoProd));
    Memo2 = new QPlainTextEdit(PnUltimoProd);
    Memo2->setObjectName(QStringLiteral("Memo2"));
    capa->addWidget(Memo2);
    for (QPlainTextEdit* m : {Memo1, Memo2})
        m->setReadOnly(true);
    raiz->addWidget(PnUltimoProd);
    btSalir = new QPushButton(QStringLiteral("Salir"), this);
    btSalir->setObjectName(QStringLiteral("btSalir"));
    raiz->addWidget(btSalir, 0, Qt::AlignRight);
    // Hidden while empty; CargaDetalle shows it.
    PnUltimoProd->hide();
    AlPulsar(btSalir, this, &TFInfCliDelivery::btSalirClick);
    resize(420, 420);
    setFixedSize(size());
}

void TFInfCliDelivery::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void TFInfCliDelivery::FormActivate()
{
    CargaDetalle();
    CargaComentario();
}

// Finds the latest closing first and then reads only that closing's rows, under a dated heading.
void TFInfCliDelivery::CargaDetalle()
{
    Memo1->clear();
    // Shown before the early return below, so a customer without purchases still sees the panel
    // and his comment.
    PnUltimoProd->show();
    const QString cliente = Parametro1;
    const qint64 ultima = UltimoCierreCliente(cliente);
    // The range fixes the first two key fields, so the rows left are one closing's lines in
    // Secuencia order.
    CursorPropio hist(PathDatos, QStringLiteral("HistDelvry"), QStringLiteral("CodClie;NCierre;Secuencia"));
    hist.tabla.SetRange({cliente, ultima});
    hist.tabla.First();
    if (ultima <= 0 || hist.tabla.Eof())
        return;
    // The heading takes its date from the first line; the loop below starts on that same row, so
    // no line is skipped.
    const QDate fecha = hist.tabla.FieldByName(QStringLiteral("Fecha")).AsDate();
    const QString sep = Formato().SeparadorFecha;
    Memo1->appendPlainText(ObtieneNombreDia(EscribeFechaCorta(fecha)) + QStringLiteral(", ") +
                           QString::number(fecha.day()) + sep + ObtieneNombreMes(fecha.month()) + sep +
                           QString::number(fecha.year()));
    Memo1->appendPlainText(QStringLiteral("--------------------------"));
    for (; !hist.tabla.Eof(); hist.tabla.Next())
        Memo1->appendPlainText(AlineaTexto(hist.tabla.FieldByName(QStringLiteral("Cantidad")).AsString(),
                                           QStringLiteral("D"), 2) +
                               QStringLiteral("  ") + hist.tabla.FieldByName(QStringLiteral("Descrip")).AsString());
}

void TFInfCliDelivery::CargaComentario()
{
    Memo2->clear();
    CursorPropio clientes(PathDatos, QStringLiteral("Clientes"), QStringLiteral("Codigo"));
    // An unknown code leaves the box empty.
    if (clientes.tabla.FindKey({Parametro1}))
        Memo2->appendPlainText(clientes.tabla.FieldByName(QStringLiteral("Memo")).AsString());
}

void TFInfCliDelivery::btSalirClick() { accept(); }
