/*
 * Lists the rows of the shared TLoginsGrps table in a grid and lets the user rename one or open
 * its access string in TFConfPerfilUsr. The dialog is either browsing or editing, and Edicion is
 * the one switch between the two. BitModificaClick copies the current row into the edit boxes,
 * BitAceptaClick passes them to GrabaGrupo and goes back to browsing. The search stays usable
 * while editing and moves the shared cursor, so the steps that need the edited group go by the
 * code in EdCodigo and not by the current row.
 */
#include "config/tfmntgrpusr.h"

#include "config/listamaestro.h"
#include "config/personal.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/tfconfperfilusr.h"
#include "platform/bloquesforma.h"
#include "platform/controles.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "platform/modelotabla.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

TFMntGrpUsr::TFMntGrpUsr(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FMntGrpUsr"));
    setWindowTitle(QStringLiteral("Mantencion de Grupos de Acceso"));
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(TituloForma(this, QStringLiteral("Definicion de Accesos")));

    auto* cuerpo = new QHBoxLayout;
    raiz->addLayout(cuerpo, 1);
    cuerpo->addWidget(PaginaPorCodigo(this, DbGrid1, 320));

    auto* derecha = new QVBoxLayout;
    auto* fl = new QFormLayout;
    StCodigo = DatoControl(this, "StCodigo");
    EdCodigo = EdicionOculta(this, "EdCodigo", 1);
    // The code is the key the group is saved under, so it is shown while editing but can't be
    // typed over.
    EdCodigo->setReadOnly(true);
    auto* codigo = new QHBoxLayout;
    codigo->addWidget(StCodigo);
    codigo->addWidget(EdCodigo);
    fl->addRow(QStringLiteral("Codigo:"), codigo);
    StNombre = DatoControl(this, "StNombre");
    EdNombre = EdicionOculta(this, "EdNombre", 40);
    auto* nombre = new QHBoxLayout;
    nombre->addWidget(StNombre);
    nombre->addWidget(EdNombre);
    fl->addRow(QStringLiteral("Descripcion:"), nombre);
    derecha->addLayout(fl);
    BitPrivilegios = BotonControl(this, "BitPrivilegios", QStringLiteral("     Privilegios de Acceso"));
    BitPrivilegios->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    BitPrivilegios->setEnabled(false);
    derecha->addWidget(BitPrivilegios);
    BitAcepta = PieAceptar(derecha, this, QStringLiteral("A&ceptar"));
    cuerpo->addLayout(derecha, 1);

    auto* barra = new QHBoxLayout;
    EdBuscar = EditControl(this, "EdBuscar");
    EdBuscar->setPlaceholderText(QStringLiteral("Nombre"));
    BitBuscar = BotonControl(this, "BitBuscar", QStringLiteral("&Buscar"));
    BitModifica = BotonControl(this, "BitModifica", QStringLiteral("&Modifica"));
    BitSalir = BotonControl(this, "BitSalir", QStringLiteral("A&bandona"));
    BitSalir->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    barra->addWidget(EdBuscar, 1);
    for (QPushButton* b : {BitBuscar, BitModifica, BitSalir})
        barra->addWidget(b);
    raiz->addLayout(barra);

    AlPulsar(BitModifica, this, &TFMntGrpUsr::BitModificaClick);
    AlPulsar(BitPrivilegios, this, &TFMntGrpUsr::BitPrivilegiosClick);
    AlPulsar(BitAcepta, this, &TFMntGrpUsr::BitAceptaClick);
    AlPulsar(BitSalir, this, &TFMntGrpUsr::BitSalirClick);
    AlPulsar(BitBuscar, this, &TFMntGrpUsr::Busca);
    connect(EdBuscar, &QLineEdit::returnPressed, this, [this] { EjecutaProtegido([this] { Busca(); }); });
    connect(EdNombre, &QLineEdit::returnPressed, this, [this] { BitAcepta->setFocus(); });
    // BitAceptaClick turns the privileges button off before it checks the code; Enter on a code
    // that isn't blank turns it on again.
    connect(EdCodigo, &QLineEdit::returnPressed, this, [this] {
        if (!EdCodigo->text().trimmed().isEmpty())
            BitPrivilegios->setEnabled(true);
    });
    connect(DbGrid1, &QTableView::doubleClicked, this, [this] { EjecutaProtegido([this] { BitModificaClick(); }); });

    // Runs before the grid is bound to the table, so the model starts from the refreshed rows.
    EjecutaProtegido([this] { FormCreate(); });
    TTable& g = Dt1->TLoginsGrps;
    g.SetIndexFieldNames(QStringLiteral("Codigo"));
    modelo_ = EnlazaCodigoNombre(g, DbGrid1, this, 70, [this] { MuestraActual(); });
    resize(760, 420);
    setFixedSize(size());
}

TFMntGrpUsr::~TFMntGrpUsr() = default;

void TFMntGrpUsr::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void TFMntGrpUsr::FormCreate()
{
    // A group removed by other means comes back before anyone looks at the list.
    ValidaAdminUser();
    // The refresh comes after ValidaAdminUser, so that a group it has just put back is seen
    // through this table object.
    Dt1->TLoginsGrps.Refresh();
}

// Starts in browsing mode on the first group by code. The index is set again because the table is
// shared and may have been left in another order. The cursor is placed before the model is reset,
// so that grid and labels show the same row.
void TFMntGrpUsr::FormActivate()
{
    Edicion(false);
    TTable& g = Dt1->TLoginsGrps;
    g.SetIndexFieldNames(QStringLiteral("Codigo"));
    g.First();
    modelo_->Reinicia();
    modelo_->MuestraActual();
    MuestraActual();
    DbGrid1->setFocus();
}

void TFMntGrpUsr::MuestraActual()
{
    TTable& g = Dt1->TLoginsGrps;
    // With an empty table, or a cursor past the last row, there is no row to read, and both labels
    // are left blank.
    const bool hay = !g.IsEmpty() && !g.Eof();
    StCodigo->setText(hay ? g.FieldByName(QStringLiteral("Codigo")).AsString() : QString());
    StNombre->setText(hay ? g.FieldByName(QStringLiteral("Nombre")).AsString() : QString());
}

// Labels and edit boxes share the same places, so exactly one of each pair is visible. The grid is
// disabled while editing, to keep a click from choosing another row under the open boxes. Leaving
// edit mode clears bDesdeBoton, but entering it doesn't set it: the caller does that first.
void TFMntGrpUsr::Edicion(bool si)
{
    StCodigo->setVisible(!si);
    StNombre->setVisible(!si);
    EdCodigo->setVisible(si);
    EdNombre->setVisible(si);
    BitAcepta->setEnabled(si);
    BitPrivilegios->setEnabled(si);
    BitModifica->setEnabled(!si);
    DbGrid1->setEnabled(!si);
    if (!si)
        bDesdeBoton.clear();
}

void TFMntGrpUsr::BitModificaClick()
{
    TTable& g = Dt1->TLoginsGrps;
    if (g.IsEmpty() || g.Eof())
        return;
    bDesdeBoton = QStringLiteral("Modifica");
    EdCodigo->setText(g.FieldByName(QStringLiteral("Codigo")).AsString());
    EdNombre->setText(g.FieldByName(QStringLiteral("Nombre")).AsString());
    Edicion(true);
    EdNombre->setFocus();
}

void TFMntGrpUsr::BitPrivilegiosClick()
{
    const QString codigo = EdCodigo->text().trimmed();
    TTable& g = Dt1->TLoginsGrps;
    // FindKey looks the value up in the current index, so the order by Codigo has to be set before
    // the search below.
    g.SetIndexFieldNames(QStringLiteral("Codigo"));
    // The editor writes the row the shared table stands on: this group's.
    if (codigo.isEmpty() || !g.FindKey({codigo}))
        return;
    // The title travels in the global ModoLlamada and must be set before the editor opens. Code
    // "C" with "Caja" in the box gives "C - Caja"; the name is the typed one, even if it isn't
    // saved yet.
    ModoLlamada = codigo + QStringLiteral(" - ") + EdNombre->text();
    MuestraForma<TFConfPerfilUsr>();
    EdNombre->setFocus();
}

void TFMntGrpUsr::BitAceptaClick()
{
    BitPrivilegios->setEnabled(false);
    const QString codigo = EdCodigo->text().trimmed();
    if (codigo.isEmpty()) {
        Mensajes::Error(QStringLiteral("Debe ingresar codigo de Cliente. Verifique."));
        EdCodigo->setFocus();
        return;
    }
    // The code goes in trimmed and the name as typed. If this call throws, nothing below runs and
    // the typed name stays in its box.
    GrabaGrupo(codigo, EdNombre->text());
    Edicion(false);
    TTable& g = Dt1->TLoginsGrps;
    // Reads the saved name back, then finds the group again by its code, so that the grid returns
    // to the row just edited and not to wherever the shared cursor was.
    g.Refresh();
    g.SetIndexFieldNames(QStringLiteral("Codigo"));
    g.FindKey({codigo});
    modelo_->Reinicia();
    modelo_->MuestraActual();
    MuestraActual();
    DbGrid1->setFocus();
}

// Tries the text as the beginning of a name first, ignoring case, and only then its first letter
// as a code. "caj" stops at a name such as "Caja"; "C9", if no name begins that way, looks for
// code "C". Blank text leaves the cursor alone.
void TFMntGrpUsr::Busca()
{
    const QString texto = EdBuscar->text().trimmed();
    if (texto.isEmpty())
        return;
    TTable& g = Dt1->TLoginsGrps;
    if (!g.Locate(QStringLiteral("Nombre"), {texto}, loCaseInsensitive | loPartialKey))
        g.Locate(QStringLiteral("Codigo"), {texto.left(1)}, loCaseInsensitive);
    modelo_->MuestraActual();
    MuestraActual();
}

void TFMntGrpUsr::BitSalirClick() { reject(); }

// Esc and the window's close button arrive here as well as "Abandona", so the groups are checked
// on each of these ways out. The flag is set before the call, so the check is made once even if it
// fails, and a failure doesn't keep the screen from closing.
void TFMntGrpUsr::reject()
{
    if (!validado_) {
        validado_ = true;
        EjecutaProtegido([] { ValidaAdminUser(); });
    }
    QDialog::reject();
}
