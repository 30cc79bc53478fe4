/*
 * Collects an article and two dates and passes them on to the report preparer through global
 * parameters. The code can be typed, which looks it up in Inventario, or picked in
 * TFHelpArticulos, which answers through CodigoHelp and NombreHelp. BtImprimeClick fills the
 * parameters and ModoLlamada and only then runs the preparer command. Without a preparer for this
 * mode the print button is disabled and the click does nothing.
 */
#include "inventory/tfkardex.h"

#include "core/caja_base.h"
#include "core/comandos.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "inventory/teclasforma.h"
#include "inventory/tfhelparticulos.h"
#include "platform/colores.h"
#include "platform/controles.h"
#include "platform/formas.h"
#include "platform/mensajes.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tfkardex_detail {

const QString kPreparador = QStringLiteral("TFPreparaFile");
const QString kModo = QStringLiteral("Kardex");

// The preparer can build the kardex: only then is there something to print.
bool PreparadorKardex()
{
    return Comandos::Disponible(kPreparador, kModo);
}

}  // namespace tfkardex_detail

TFKardex::TFKardex(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FKardex"));
    setWindowTitle(QStringLiteral("Kardex de Articulos"));
    PintaFondo(this, ColorBgr(ColorForma1));
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Seleccione o ingrese codigo de articulo a evaluar."), this));
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Fecha Desde:"), this), 0, 0);
    EdFecDesde = EditControl(this, "EdFecDesde", 10);
    EdFecDesde->setMaximumWidth(100);
    g->addWidget(EdFecDesde, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Fecha Hasta:"), this), 1, 0);
    EdFecHasta = EditControl(this, "EdFecHasta", 10);
    EdFecHasta->setMaximumWidth(100);
    g->addWidget(EdFecHasta, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Articulo:"), this), 2, 0);
    EdCodigo = EditControl(this, "EdCodigo", 20);
    EdCodigo->setMaximumWidth(140);
    g->addWidget(EdCodigo, 2, 1);
    SpCodigo = new QToolButton(this);
    SpCodigo->setObjectName(QStringLiteral("SpCodigo"));
    SpCodigo->setText(QStringLiteral("..."));
    SpCodigo->setToolTip(QStringLiteral("Selecciona Articulos"));
    SpCodigo->setFocusPolicy(Qt::NoFocus);
    g->addWidget(SpCodigo, 2, 2);
    EdDescrip = EditControl(this, "EdDescrip", 60);
    EdDescrip->setReadOnly(true);
    EdDescrip->setFocusPolicy(Qt::NoFocus);
    g->addWidget(EdDescrip, 3, 1, 1, 3);
    g->setColumnStretch(3, 1);
    v->addLayout(g);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    BtImprime = new QPushButton(QStringLiteral("&Imprime"), this);
    BtImprime->setObjectName(QStringLiteral("BtImprime"));
    BtSalir = new QPushButton(QStringLiteral("&Salir"), this);
    BtSalir->setObjectName(QStringLiteral("BtSalir"));
    for (QPushButton* b : {BtImprime, BtSalir}) {
        // Without this, Enter in one of the edits could press a button of the dialog, while here
        // Enter in the code has to look the article up.
        b->setAutoDefault(false);
        botones->addWidget(b);
    }
    v->addLayout(botones);

    AlPulsar(SpCodigo, this, &TFKardex::SpCodigoClick);
    AlPulsar(BtImprime, this, &TFKardex::BtImprimeClick);
    connect(BtSalir, &QPushButton::clicked, this, &QDialog::reject);
    for (QLineEdit* e : {EdFecDesde, EdFecHasta})
        connect(e, &QLineEdit::editingFinished, this, [e] { e->setText(ValidaFecha(e->text())); });
    // editingFinished also comes when the focus leaves the edit, so the name is brought up to date
    // after Tab or a mouse click too. It gives no warning; only EdCodigoEnter does.
    connect(EdCodigo, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdCodigoExit(); }); });
    // Codes are kept in capitals as they are typed.
    connect(EdCodigo, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t != t.toUpper()) {
            // setText moves the cursor to the end, so its position is put back: typing b between A
            // and 1 gives AB1 with the cursor still after the B. setText does not emit textEdited,
            // so this handler does not call itself.
            const int cursor = EdCodigo->cursorPosition();
            EdCodigo->setText(t.toUpper());
            EdCodigo->setCursorPosition(cursor);
        }
    });
    // Returning true marks the key as handled. F1 and Enter get a meaning of their own only in
    // EdCodigo; for the date edits the answer is false.
    auto* teclas = new TeclasForma(this, [this](QWidget* c, int tecla) {
        if (c != EdCodigo)
            return false;
        if (tecla == Qt::Key_F1) {
            SpCodigoClick();
            return true;
        }
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            EdCodigoEnter();
            return true;
        }
        return false;
    });
    teclas->Vigila({EdFecDesde, EdFecHasta, EdCodigo});
    resize(480, 200);
}

void TFKardex::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void TFKardex::FormActivate()
{
    // The working date, as the sales reports open on it.
    const QString hoy = FechaTrabajoCorta();
    EdFecDesde->setText(hoy);
    EdFecHasta->setText(hoy);
    BtImprime->setEnabled(tfkardex_detail::PreparadorKardex());
    EdFecDesde->setFocus();
}

bool TFKardex::EdCodigoExit()
{
    EdCodigo->setText(EdCodigo->text().toUpper());
    // The search uses a cursor of its own, ordered by Codigo as FindKey needs, and so does not
    // depend on the index or range of Dt1->TInventario.
    CursorPropio inv(PathDatos, QStringLiteral("Inventario"), QStringLiteral("Codigo"));
    const QString codigo = EdCodigo->text().trimmed();
    if (!codigo.isEmpty() && inv.tabla.FindKey({codigo})) {
        // The code is shown as the record holds it, and an unknown code stays in the edit for
        // correction while its name is cleared.
        EdCodigo->setText(inv.tabla.FieldByName(QStringLiteral("Codigo")).AsString());
        EdDescrip->setText(inv.tabla.FieldByName(QStringLiteral("Nombre")).AsString());
        return true;
    }
    EdDescrip->clear();
    return false;
}

void TFKardex::EdCodigoEnter()
{
    if (EdCodigoExit()) {
        BtImprime->setFocus();
        return;
    }
    Mensajes::Aviso(QStringLiteral("Articulo no registrado en archivo de inventario."));
    EdCodigo->setFocus();
}

void TFKardex::SpCodigoClick()
{
    TTable& inv = Dt1->TInventario;
    // The lookup lists the shared table, so a range left on it by another screen would hide
    // articles.
    inv.CancelRange();
    inv.Refresh();
    inv.First();
    Parametro2 = QStringLiteral("0");
    // Cleared first because leaving the lookup without a choice does not set them. An older
    // article would otherwise come back as if just chosen; as it is, leaving without a choice
    // empties both edits.
    CodigoHelp.clear();
    NombreHelp.clear();
    MuestraForma<TFHelpArticulos>();
    EdCodigo->setText(CodigoHelp);
    EdDescrip->setText(NombreHelp);
    EdCodigo->setFocus();
}

void TFKardex::BtImprimeClick()
{
    using namespace tfkardex_detail;
    if (!PreparadorKardex())
        return;
    const QString codigo = EdCodigo->text().trimmed();
    // Parametro2 carried the list for the lookup in SpCodigoClick and here carries the end date,
    // so the parameters are all filled again at each print.
    Parametro1 = EdFecDesde->text();
    Parametro2 = EdFecHasta->text();
    Parametro12 = codigo;
    Parametro13 = EdDescrip->text();
    Parametro4 = QStringLiteral("0");
    {
        CursorPropio inv(PathDatos, QStringLiteral("Inventario"), QStringLiteral("Codigo"));
        // Parametro3 is the code only if Inventario has it, and "0" otherwise: an unknown X9 gives
        // Parametro12 "X9" and Parametro3 "0". The block ends the cursor's life before the
        // preparer starts.
        Parametro3 = !codigo.isEmpty() && inv.tabla.FindKey({codigo}) ? codigo : QStringLiteral("0");
    }
    ModoLlamada = kModo;
    ResultadoOk = 1;
    BtImprime->setEnabled(false);
    // The destructor enables the button again on the way out, even when Ejecuta throws, so the
    // screen stays usable for another article.
    struct Reactiva {
        QPushButton* b;
        ~Reactiva() { b->setEnabled(true); }
    } reactiva{BtImprime};
    Comandos::Ejecuta(kPreparador);
}
