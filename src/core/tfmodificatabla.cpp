/*
 * Runs a two-field dialog, code and name, that writes to the table TablaActual points at.
 * AccionHelp decides the path: FormActivate prepares the boxes for it, Button1Click checks them
 * and puts the table in insert or edit state, and GrabaDatos fills the fields and posts. Both
 * globals are read again at each step, so they must not change while the dialog is open. Enter and
 * Esc typed in the boxes are handled by eventFilter.
 */
#include "core/tfmodificatabla.h"

#include "core/tablas.h"
#include "core/globales.h"
#include "platform/colores.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "platform/table.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <stdexcept>

namespace {

// Equals 0xC0C0C0: the three bytes are the same, so the grey does not depend on BGR or RGB order.
constexpr int kGris = 12632256;

// The methods here reach the table through this check, so a null TablaActual ends in an exception
// with a message instead of a null dereference.
TTable& TablaEnModificacion()
{
    if (!TablaActual)
        throw std::runtime_error("No hay tabla que modificar.");
    return *TablaActual;
}

void FondoEdicion(QLineEdit* e, const QColor& c)
{
    QPalette p = e->palette();
    p.setColor(QPalette::Base, c);
    e->setPalette(p);
}

}  // namespace

TFModificaTabla::TFModificaTabla(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FModificaTabla"));

    auto* raiz = new QVBoxLayout(this);
    auto* campos = new QGridLayout;
    Label1 = new QLabel(QStringLiteral("Codigo"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(QStringLiteral("Nombre"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    campos->addWidget(Label1, 0, 0);
    campos->addWidget(Edit1, 0, 1);
    campos->addWidget(Label2, 1, 0);
    campos->addWidget(Edit2, 1, 1);
    raiz->addLayout(campos);

    auto* botones = new QHBoxLayout;
    Button1 = new QPushButton(QStringLiteral("&Ok."), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("&Abandona"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    for (QPushButton* b : {Button1, Button2}) {
        // Keeps Enter from pressing a button on its own account; in the boxes it moves to the next
        // control.
        b->setAutoDefault(false);
        botones->addWidget(b);
    }
    raiz->addLayout(botones);

    Edit1->installEventFilter(this);
    Edit2->installEventFilter(this);
    AlPulsar(Button1, this, &TFModificaTabla::Button1Click);
    AlPulsar(Button2, this, &TFModificaTabla::Button2Click);
    // editingFinished can also fire on Enter while Edit1 keeps the focus; the hasFocus test lets
    // through only a real exit from the box.
    connect(Edit1, &QLineEdit::editingFinished, this, [this] {
        if (!Edit1->hasFocus())
            EjecutaProtegido([this] { Edit1Exit(); });
    });

    resize(400, 120);
    setFixedSize(size());
}

void TFModificaTabla::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

// Sets up the blank, editable state for adding first; AccionHelp 2 then overrides it with the
// current row.
void TFModificaTabla::FormActivate()
{
    Edit1->clear();
    Edit2->clear();
    Edit1->setReadOnly(false);
    FondoEdicion(Edit1, Qt::white);
    setWindowTitle(QStringLiteral("Ingreso de datos"));
    Edit1->setFocus();
    if (AccionHelp == 2) {
        TTable& t = TablaEnModificacion();
        setWindowTitle(QStringLiteral("Modifica datos"));
        Edit1->setText(t.FieldByName(QStringLiteral("Codigo")).AsString());
        Edit2->setText(t.FieldByName(QStringLiteral("Nombre")).AsString());
        // The code is locked because Button1Click looks for duplicates only when AccionHelp is 1.
        Edit1->setReadOnly(true);
        FondoEdicion(Edit1, ColorBgr(kGris));
        Edit2->setFocus();
    }
}

void TFModificaTabla::Button1Click()
{
    if (Edit1->text().isEmpty() || Edit2->text().isEmpty()) {
        Mensajes::Error(QStringLiteral("Debe completar datos, antes de grabar. Verifique..."));
        Edit1->setFocus();
        return;
    }
    TTable& t = TablaEnModificacion();
    if (AccionHelp == 1) {
        // FindKey searches by the active order, so the code order has to be set first. If 05 is
        // already stored, typing 05 stops at the warning and no row is inserted.
        t.SetIndexFieldNames(QStringLiteral("Codigo"));
        if (t.FindKey({Edit1->text()})) {
            Mensajes::Aviso(QStringLiteral("Codigo ya ingresado en el archivo. Verifique..."));
            Edit1->setFocus();
            return;
        }
        t.Insert();
    } else {
        t.Edit();
    }
    // If saving throws, neither the close nor the clearing below runs, so the typed text stays in
    // the boxes.
    GrabaDatos();
    if (AccionHelp == 2) {
        accept();
        return;
    }
    Edit1->clear();
    Edit2->clear();
    Edit1->setFocus();
}

// Expects the table to be in insert or edit state already, which Button1Click sees to just before
// the call.
void TFModificaTabla::GrabaDatos()
{
    TTable& t = TablaEnModificacion();
    try {
        t.FieldByName(QStringLiteral("Codigo")) = Edit1->text();
        t.FieldByName(QStringLiteral("Nombre")) = Edit2->text();
        // The branch exchange sends the master rows saved since its last run.
        if (ExisteCampo(&t, QStringLiteral("FecUpD")))
            t.FieldByName(QStringLiteral("FecUpD")) = QDate::currentDate();
        t.Post();
    } catch (...) {
        // Drops the half-filled row so the table does not stay in insert or edit state, then lets
        // the error go on to the caller.
        t.Cancel();
        throw;
    }
}

// Reloads the stored name for the code on leaving Edit1. When no row matches, Edit2 keeps its
// text.
void TFModificaTabla::Edit1Exit()
{
    if (AccionHelp != 2 || Edit1->text().isEmpty())
        return;
    // Found by the code field itself: a search on another order could land on a
    // different row, which "Ok." would then overwrite.
    TTable& t = TablaEnModificacion();
    if (t.Locate(QStringLiteral("Codigo"), {Edit1->text()}))
        Edit2->setText(t.FieldByName(QStringLiteral("Nombre")).AsString());
}

// Has no table change to undo: insert or edit state begins in Button1Click, and GrabaDatos ends it
// with Post or Cancel.
void TFModificaTabla::Button2Click() { reject(); }

bool TFModificaTabla::eventFilter(QObject* objeto, QEvent* e)
{
    if ((objeto != Edit1 && objeto != Edit2) || e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, e);
    const int tecla = static_cast<QKeyEvent*>(e)->key();
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        focusNextChild();
        return true;
    }
    if (tecla == Qt::Key_Escape) {
        reject();
        return true;
    }
    return false;
}
