/*
 * Asks for a staff code, shows the name that belongs to it and writes the code to the Garzon field
 * of the current table's row. The code comes from typing or from the lookup form, which answers
 * through the globals CodigoHelp and NombreHelp. BuscaGarzon checks it when the code box loses the
 * focus, to show the name, and again in BitOkClick, just before writing. The lookups move the
 * cursors of the shared tables in Dt1, so a field is read right after its row has been found.
 */
#include "tableservice/tfcambiogarzon.h"

#include "core/datos.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "tableservice/aperturamesa.h"
#include "tableservice/tfhelpgarzon.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <stdexcept>

TFCambioGarzon::TFCambioGarzon(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FCambioGarzon"));
    setWindowTitle(QStringLiteral("Cambio de Garzon"));
    auto* raiz = new QVBoxLayout(this);
    auto* rejilla = new QGridLayout;
    Label1 = new QLabel(QStringLiteral("Garzon Actual:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    stNomActual = new QLabel(QStringLiteral("?"), this);
    stNomActual->setObjectName(QStringLiteral("stNomActual"));
    Label2 = new QLabel(QStringLiteral("Nuevo Garzon:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    EdCodigo = new QLineEdit(this);
    EdCodigo->setObjectName(QStringLiteral("EdCodigo"));
    EdCodigo->installEventFilter(this);
    spBusca = new QToolButton(this);
    spBusca->setObjectName(QStringLiteral("spBusca"));
    spBusca->setText(QStringLiteral("..."));
    // The button can be pressed without itself pulling the focus out of the code box.
    spBusca->setFocusPolicy(Qt::NoFocus);
    stNombre = new QLabel(QStringLiteral("?"), this);
    stNombre->setObjectName(QStringLiteral("stNombre"));
    for (QLabel* l : {stNomActual, stNombre}) {
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
    }
    rejilla->addWidget(Label1, 0, 0);
    rejilla->addWidget(stNomActual, 0, 1, 1, 2);
    rejilla->addWidget(Label2, 1, 0);
    rejilla->addWidget(EdCodigo, 1, 1);
    rejilla->addWidget(spBusca, 1, 2);
    rejilla->addWidget(stNombre, 2, 1, 1, 2);
    raiz->addLayout(rejilla);
    auto* botones = new QHBoxLayout;
    BitOk = new QPushButton(QStringLiteral("Ok."), this);
    BitOk->setObjectName(QStringLiteral("BitOk"));
    BitAbandona = new QPushButton(QStringLiteral("Salir"), this);
    BitAbandona->setObjectName(QStringLiteral("BitAbandona"));
    for (QPushButton* b : {BitOk, BitAbandona}) {
        b->setAutoDefault(false);
        botones->addWidget(b);
    }
    raiz->addLayout(botones);

    AlPulsar(spBusca, this, &TFCambioGarzon::spBuscaClick);
    AlPulsar(BitOk, this, &TFCambioGarzon::BitOkClick);
    AlPulsar(BitAbandona, this, &TFCambioGarzon::BitAbandonaClick);
    // Leaving the code box checks it; the focus moves before a click lands.
    connect(EdCodigo, &QLineEdit::editingFinished, this, [this] {
        // editingFinished also comes with Enter while the box still has the focus; only a real
        // departure is to be checked.
        if (!EdCodigo->hasFocus())
            EjecutaProtegido([this] { EdCodigoExit(); });
    });

    resize(360, 150);
    setFixedSize(size());
}

void TFCambioGarzon::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

// Leaves TVendedor on the row found and indexed by Codigo; nombre is changed only when the code
// exists.
bool TFCambioGarzon::BuscaGarzon(const QString& codigo, QString& nombre)
{
    if (!Dt1)
        throw std::runtime_error("No hay carpeta de datos abierta.");
    TTable& v = Dt1->TVendedor;
    // FindKey searches by the active index, so Codigo has to be selected first.
    v.SetIndexFieldNames(QStringLiteral("Codigo"));
    if (!v.FindKey({codigo}))
        return false;
    nombre = v.FieldByName(QStringLiteral("Nombre")).AsString();
    return true;
}

void TFCambioGarzon::FormActivate()
{
    QString nombre;
    // The order counts: the table's row must be current before its Garzon is read, and && skips
    // the read when there is no such table. If either lookup fails, the label keeps its "?".
    if (BuscaMesaActual() && BuscaGarzon(Dt1->TMesas.FieldByName(QStringLiteral("Garzon")).AsString(), nombre))
        stNomActual->setText(nombre);
}

void TFCambioGarzon::spBuscaClick()
{
    // The lookup form is set up through these globals, so they are assigned before it is shown.
    TablaHelp = QStringLiteral("Vendedores");
    ModoLlamada.clear();
    HelpConMantencion = 1;
    HelpIndicador = 1;
    MuestraForma<TFHelpGarzon>();
    if (!CodigoHelp.isEmpty()) {
        EdCodigo->setText(CodigoHelp);
        stNombre->setText(NombreHelp);
    }
    EdCodigo->setFocus();
}

void TFCambioGarzon::EdCodigoExit()
{
    if (EdCodigo->text().isEmpty())
        return;
    QString nombre;
    if (BuscaGarzon(EdCodigo->text(), nombre)) {
        stNombre->setText(nombre);
        return;
    }
    Mensajes::Aviso(QStringLiteral("Codigo de Garzon no registrado."));
    EdCodigo->clear();
    EdCodigo->setFocus();
}

// Moving the focus to Ok also makes the box emit editingFinished, so Enter checks the code through
// EdCodigoExit; an unknown code brings the focus back.
void TFCambioGarzon::EdCodigoKeyPress() { BitOk->setFocus(); }

bool TFCambioGarzon::eventFilter(QObject* objeto, QEvent* e)
{
    if (objeto == EdCodigo && e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            EjecutaProtegido([this] { EdCodigoKeyPress(); });
            // Enter is used up here, so neither the box nor the dialog acts on it a second time.
            return true;
        }
    }
    return QDialog::eventFilter(objeto, e);
}

void TFCambioGarzon::BitOkClick()
{
    const QString codigo = EdCodigo->text();
    QString nombre;
    // With no code the dialog closes and the table keeps its waiter.
    if (!codigo.isEmpty()) {
        // Only a staff code that exists reaches the table, however Ok is reached.
        if (!BuscaGarzon(codigo, nombre)) {
            Mensajes::Aviso(QStringLiteral("Codigo de Garzon no registrado."));
            EdCodigo->clear();
        } else if (BuscaMesaActual()) {
            TTable& m = Dt1->TMesas;
            m.Edit();
            try {
                m.FieldByName(QStringLiteral("Garzon")) = codigo;
                m.Post();
            } catch (...) {
                // The pending edit is dropped and the error passed on, so accept is not reached.
                m.Cancel();
                throw;
            }
            m.Refresh();
        }
    }
    accept();
}

void TFCambioGarzon::BitAbandonaClick() { reject(); }
