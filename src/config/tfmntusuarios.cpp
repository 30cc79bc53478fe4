/*
 * Maintains the users of the Vendedor table through one form that switches between browsing and
 * editing. The grid, the labels and the delete button follow the current row of the shared table
 * Dt1->TVendedor. bDesdeBoton holds the mode: empty while browsing, otherwise "Agrega" or
 * "Modifica", and Edicion swaps labels for edit boxes to match. Accepting hands the typed data to
 * GrabaUsuario, whose result decides whether the form stays in editing or returns to the list.
 * After a change the table is positioned first, then the grid model is refreshed, and the labels
 * come last.
 */
#include "config/tfmntusuarios.h"

#include "config/listamaestro.h"
#include "config/personal.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "core/tfeliminareg.h"
#include "core/tfhelptablas.h"
#include "platform/bloquesforma.h"
#include "platform/controles.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "platform/modelotabla.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace tfmntusuarios_detail {

// These texts are converted with fromLatin1, so they must stay plain ASCII; an accented letter in
// a UTF-8 source would come out garbled.
const char* const kClaveRegistrada = "Registrada: vacia la mantiene";
const char* const kSinClave = "Sin clave: ingrese una";
const char* const kSinDerecho = "Solo un administrador puede agregar usuarios, cambiar la clave o el grupo de acceso "
                                "de otra persona, o dar el grupo A. Verifique.";

}  // namespace tfmntusuarios_detail

// Returns the name of an access group, or an empty string for a blank or unknown code. It searches
// with a cursor of its own, so looking up a name moves no table that the form is showing.
QString NombreGrupoAcceso(const QString& codigo)
{
    if (codigo.trimmed().isEmpty())
        return {};
    CursorPropio g(PathDatos, QStringLiteral("LoginsGrps"), QStringLiteral("Codigo"));
    return g.tabla.FindKey({codigo.trimmed()}) ? g.tabla.FieldByName(QStringLiteral("Nombre")).AsString() : QString();
}

// autor_ takes the logged-in user's code when the form is created, and that value goes with every
// save as the person making the change.
TFMntUsuarios::TFMntUsuarios(QWidget* parent) : QDialog(parent), autor_(CodigoUsuario)
{
    using namespace tfmntusuarios_detail;
    setObjectName(QStringLiteral("FMntUsuarios"));
    setWindowTitle(QStringLiteral("Mantencion de Usuarios"));
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(TituloForma(this, QStringLiteral("Definicion de Usuarios")));

    auto* cuerpo = new QHBoxLayout;
    raiz->addLayout(cuerpo, 1);
    cuerpo->addWidget(PaginaPorCodigo(this, DbGrid1, 330));
    DbGrid1->installEventFilter(this);

    auto* derecha = new QVBoxLayout;
    auto* fl = new QFormLayout;
    // Puts the label and the edit box of a field side by side in one row. Edicion shows one and
    // hides the other, so they appear to share the same place.
    const auto par = [&](const QString& titulo, QLabel* st, QWidget* ed, QWidget* extra = nullptr,
                         QWidget* extra2 = nullptr) {
        auto* h = new QHBoxLayout;
        h->addWidget(st, 1);
        h->addWidget(ed, 1);
        if (extra)
            h->addWidget(extra);
        if (extra2)
            h->addWidget(extra2, 1);
        fl->addRow(titulo, h);
    };
    StCodigo = DatoControl(this, "StCodigo");
    EdCodigo = EdicionOculta(this, "EdCodigo", 6);
    par(QStringLiteral("Usuario:"), StCodigo, EdCodigo);
    StNombre = DatoControl(this, "StNombre");
    EdNombre = EdicionOculta(this, "EdNombre", 50);
    par(QStringLiteral("Nombre:"), StNombre, EdNombre);
    StClave = DatoControl(this, "StClave");
    EdClave = EdicionOculta(this, "EdClave", 12);
    // The password is masked while typing; the label beside it shows a fixed row of asterisks when
    // browsing.
    EdClave->setEchoMode(QLineEdit::Password);
    LbClaveNumerica = new QLabel(QStringLiteral("<---- Clave debe ser Numerica."), this);
    LbClaveNumerica->setObjectName(QStringLiteral("LbClaveNumerica"));
    LbClaveNumerica->hide();
    par(QStringLiteral("Clave:"), StClave, EdClave, LbClaveNumerica);
    StPrivilegios = DatoControl(this, "StPrivilegios");
    StPrivilegios->setFixedWidth(40);
    EdPrivilegios = EdicionOculta(this, "EdPrivilegios", 1);
    EdPrivilegios->setFixedWidth(40);
    // Needed for F8, which opens the group list from this box.
    EdPrivilegios->installEventFilter(this);
    SpGrupo = LupaControl(this, "SpGrupo", QStringLiteral("Selecciona privilegios de acceso"), true);
    SpGrupo->setEnabled(false);
    StNombreGrupo = DatoControl(this, "StNombreGrupo");
    par(QStringLiteral("Privilegios:"), StPrivilegios, EdPrivilegios, SpGrupo, StNombreGrupo);
    derecha->addLayout(fl);
    BitAcepta = PieAceptar(derecha, this, QStringLiteral("A&ceptar"));
    cuerpo->addLayout(derecha, 1);

    auto* barra = new QHBoxLayout;
    EdBuscar = EditControl(this, "EdBuscar");
    EdBuscar->setPlaceholderText(QStringLiteral("Codigo"));
    BitBuscar = BotonControl(this, "BitBuscar", QStringLiteral("&Buscar"));
    BitAgrega = BotonControl(this, "BitAgrega", QStringLiteral("&Agrega"));
    BitModifica = BotonControl(this, "BitModifica", QStringLiteral("&Modifica"));
    BitElimina = BotonControl(this, "BitElimina", QStringLiteral("&Elimina"));
    BitSalir = BotonControl(this, "BitSalir", QStringLiteral("A&bandona"));
    BitSalir->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    barra->addWidget(EdBuscar, 1);
    for (QPushButton* b : {BitBuscar, BitAgrega, BitModifica, BitElimina, BitSalir})
        barra->addWidget(b);
    raiz->addLayout(barra);

    AlPulsar(BitAgrega, this, &TFMntUsuarios::BitAgregaClick);
    AlPulsar(BitModifica, this, &TFMntUsuarios::BitModificaClick);
    AlPulsar(BitAcepta, this, &TFMntUsuarios::BitAceptaClick);
    AlPulsar(BitElimina, this, &TFMntUsuarios::BitEliminaClick);
    AlPulsar(BitSalir, this, &TFMntUsuarios::BitSalirClick);
    AlPulsar(BitBuscar, this, &TFMntUsuarios::Busca);
    AlPulsar(SpGrupo, this, &TFMntUsuarios::SpGrupoClick);
    // Enter in the search box does the same as the search button, through the same protected call.
    connect(EdBuscar, &QLineEdit::returnPressed, this, [this] { EjecutaProtegido([this] { Busca(); }); });
    connect(EdCodigo, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdCodigoExit(); }); });
    connect(EdClave, &QLineEdit::editingFinished, this, [this] { EdClaveExit(); });
    // Enter moves to the next control, and the focus change also runs the exit checks of the code
    // and password boxes.
    for (QLineEdit* e : {EdCodigo, EdNombre, EdClave, EdPrivilegios})
        connect(e, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    connect(DbGrid1, &QTableView::doubleClicked, this, [this] { EjecutaProtegido([this] { BitModificaClick(); }); });

    TTable& v = Dt1->TVendedor;
    v.SetIndexFieldNames(QStringLiteral("Codigo"));
    // The model reports row changes through this callback, which keeps the labels in step with the
    // grid. The table's index is set beforehand so that the list is ordered by code.
    modelo_ = EnlazaCodigoNombre(v, DbGrid1, this, 70, [this] { MuestraActual(); });
    resize(860, 420);
    setFixedSize(size());
}

TFMntUsuarios::~TFMntUsuarios() = default;

void TFMntUsuarios::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

// Puts the form in its starting state: browsing, ordered by code, on the first user. The order is
// set again here because the table is shared and its index may have been changed elsewhere.
void TFMntUsuarios::FormActivate()
{
    Edicion(false);
    TTable& v = Dt1->TVendedor;
    v.SetIndexFieldNames(QStringLiteral("Codigo"));
    v.First();
    modelo_->Reinicia();
    modelo_->MuestraActual();
    MuestraActual();
    DbGrid1->setFocus();
}

// Copies the current row into the labels. It does not move the table, so it can be called after
// any repositioning.
void TFMntUsuarios::MuestraActual()
{
    TTable& v = Dt1->TVendedor;
    // With no current row every field reads as empty, which blanks the labels instead of leaving
    // the previous user's data on screen.
    const bool hay = !v.IsEmpty() && !v.Eof();
    const auto T = [&](const char* campo) {
        return hay ? v.FieldByName(QString::fromLatin1(campo)).AsString() : QString();
    };
    StCodigo->setText(T("Codigo"));
    StNombre->setText(T("Nombre"));
    // Only whether there is one: the stored hash says nothing of its length.
    StClave->setText(T("Clave").trimmed().isEmpty() ? QString() : QStringLiteral("******"));
    StPrivilegios->setText(T("TipoEmpldo"));
    StNombreGrupo->setText(NombreGrupoAcceso(T("TipoEmpldo")));
    // Row changes can arrive during editing, so the mode is checked too; otherwise this line would
    // enable deletion again in the middle of an edit.
    BitElimina->setEnabled(bDesdeBoton.isEmpty() && !v.IsEmpty());
}

// Switches every control between the two modes. Callers that start editing set bDesdeBoton
// themselves before passing true; passing false clears it here.
void TFMntUsuarios::Edicion(bool si)
{
    for (QLabel* st : {StCodigo, StNombre, StClave, StPrivilegios})
        st->setVisible(!si);
    for (QLineEdit* e : {EdCodigo, EdNombre, EdClave, EdPrivilegios})
        e->setVisible(si);
    LbClaveNumerica->setVisible(si);
    SpGrupo->setEnabled(si);
    BitAcepta->setEnabled(si);
    for (QWidget* w : {static_cast<QWidget*>(BitAgrega), static_cast<QWidget*>(BitModifica),
                       static_cast<QWidget*>(BitElimina), static_cast<QWidget*>(DbGrid1)})
        w->setEnabled(!si);
    if (!si) {
        bDesdeBoton.clear();
        // The typed password is wiped on leaving edit mode, so it does not linger in the hidden
        // box.
        EdClave->clear();
        // The loop above has just enabled the button without looking at the data, so an empty
        // table has to disable it again.
        BitElimina->setEnabled(!Dt1->TVendedor.IsEmpty());
    }
}

// Starts a new user with empty boxes. The code box must be made writable, since an earlier
// modification leaves it read-only.
void TFMntUsuarios::BitAgregaClick()
{
    bDesdeBoton = QStringLiteral("Agrega");
    EdCodigo->setReadOnly(false);
    EdCodigo->clear();
    EdNombre->clear();
    EdClave->clear();
    EdClave->setPlaceholderText(QString());
    // The privileges keep their text.
    Edicion(true);
    EdCodigo->setFocus();
}

// Loads the current row into the boxes. Also reached by double-clicking the grid, so it checks for
// a row itself.
void TFMntUsuarios::BitModificaClick()
{
    TTable& v = Dt1->TVendedor;
    if (v.IsEmpty() || v.Eof())
        return;
    bDesdeBoton = QStringLiteral("Modifica");
    EdCodigo->setText(v.FieldByName(QStringLiteral("Codigo")).AsString());
    EdNombre->setText(v.FieldByName(QStringLiteral("Nombre")).AsString());
    // The stored password is not loaded into the box. The placeholder tells the user whether one
    // exists and what leaving the box empty means.
    EdClave->clear();
    const bool tiene = !v.FieldByName(QStringLiteral("Clave")).AsString().trimmed().isEmpty();
    EdClave->setPlaceholderText(QString::fromLatin1(tiene ? tfmntusuarios_detail::kClaveRegistrada
                                                          : tfmntusuarios_detail::kSinClave));
    const QString tipo = v.FieldByName(QStringLiteral("TipoEmpldo")).AsString();
    EdPrivilegios->setText(tipo);
    StNombreGrupo->setText(NombreGrupoAcceso(tipo));
    Edicion(true);
    // The code is the key that GrabaUsuario receives, so it is fixed while modifying; a changed
    // code would point to another user.
    EdCodigo->setReadOnly(true);
    EdNombre->setFocus();
}

// Early warning for a code already in use, given on leaving the box. It applies only to new users,
// because a modified one is naturally found under its own code. Accepting still handles a
// duplicate reported by GrabaUsuario.
void TFMntUsuarios::EdCodigoExit()
{
    if (bDesdeBoton != QLatin1String("Agrega") || EdCodigo->text().trimmed().isEmpty())
        return;
    // A separate cursor leaves the shared table on its current row, so the grid does not jump
    // while the user types.
    CursorPropio v(PathDatos, QStringLiteral("Vendedor"), QStringLiteral("Codigo"));
    if (v.tabla.FindKey({EdCodigo->text().trimmed()})) {
        Mensajes::Error(QStringLiteral("Codigo ya ingresado al archivo. Verifique."));
        EdCodigo->setFocus();
    }
}

// Reduces the password to its digits: "ab12c3" becomes "123", and text without any digit becomes
// empty.
void TFMntUsuarios::EdClaveExit()
{
    const QString texto = EdClave->text();
    bool hayDigito = false;
    for (QChar c : texto)
        hayDigito = hayDigito || c.isDigit();
    EdClave->setText(hayDigito ? ExtraeDigitos(texto) : QString());
}

// Lets the user pick an access group from the help dialog. The exchange goes through shared
// variables, set before the dialog opens and read after it closes.
void TFMntUsuarios::SpGrupoClick()
{
    if (bDesdeBoton.isEmpty())
        return;
    ModoLlamada.clear();
    HelpConMantencion = 0;
    HelpIndicador = 1;
    TablaHelp = QStringLiteral("GrupoUsr");
    // Cleared beforehand so that a code found afterwards can only come from this call; if it is
    // still empty, the group already in the box stays.
    CodigoHelp.clear();
    MuestraForma<TFHelpTablas>();
    if (!CodigoHelp.isEmpty()) {
        EdPrivilegios->setText(CodigoHelp);
        StNombreGrupo->setText(NombreHelp);
    }
    EdPrivilegios->setFocus();
}

// Saves the user being edited. Every result except Grabado returns before Edicion(false), so a
// rejected entry stays on screen with what was typed.
void TFMntUsuarios::BitAceptaClick()
{
    if (bDesdeBoton.isEmpty())
        return;
    // Repeated here because the button's keyboard shortcut can run this method without the
    // password box losing focus, and then its exit handler has not run.
    EdClaveExit();
    const QString codigo = EdCodigo->text().trimmed();
    if (codigo.isEmpty()) {
        Mensajes::Aviso(QStringLiteral("Debe ingresar codigo de Cliente. Verifique."));
        EdCodigo->setFocus();
        return;
    }
    DatosUsuario d;
    d.codigo = codigo;
    d.nombre = EdNombre->text();
    d.clave = EdClave->text();
    d.privilegios = EdPrivilegios->text().trimmed();
    switch (GrabaUsuario(d, bDesdeBoton == QLatin1String("Agrega"), autor_)) {
    case ResultadoGrabacion::SinDerecho:
        Mensajes::Aviso(QString::fromLatin1(tfmntusuarios_detail::kSinDerecho));
        return;
    case ResultadoGrabacion::CodigoExiste:
        Mensajes::Error(QStringLiteral("Codigo ya ingresado al archivo. Verifique."));
        EdCodigo->setFocus();
        return;
    case ResultadoGrabacion::SinClave:
        // The hint beside the box says what is missing.
        EdClave->setFocus();
        return;
    case ResultadoGrabacion::ClaveAjena:
        Mensajes::Aviso(QStringLiteral("Clave de Acceso ya pertenece a otro usuario. Verifique."));
        EdClave->setFocus();
        return;
    case ResultadoGrabacion::Grabado:
        break;
    }
    // Leaves edit mode before the reload, so that MuestraActual finds bDesdeBoton empty and can
    // enable deletion.
    Edicion(false);
    TTable& v = Dt1->TVendedor;
    // The shared table is refreshed before the search so that a newly added code can be found, and
    // the list then opens on the saved user.
    v.Refresh();
    v.SetIndexFieldNames(QStringLiteral("Codigo"));
    v.FindKey({codigo});
    modelo_->Reinicia();
    modelo_->MuestraActual();
    MuestraActual();
    DbGrid1->setFocus();
}

void TFMntUsuarios::BitEliminaClick()
{
    TTable& v = Dt1->TVendedor;
    if (v.IsEmpty() || v.Eof()) {
        BitElimina->setEnabled(false);
        return;
    }
    // The dialog receives the table through this shared pointer, with the selected user as its
    // current row.
    TablaActual = &v;
    MuestraForma<TFEliminaReg>();
    // No result is read from the dialog, so the grid and labels are rebuilt whether or not the
    // user was removed.
    modelo_->Reinicia();
    modelo_->MuestraActual();
    MuestraActual();
}

// Moves to the user whose code is nearest to the text, so a partial code is enough. Blank text
// leaves the current row as it is.
void TFMntUsuarios::Busca()
{
    const QString texto = EdBuscar->text().trimmed();
    if (texto.isEmpty())
        return;
    TTable& v = Dt1->TVendedor;
    // The key given to FindNearest is matched against the active index, so the index must be the
    // code.
    v.SetIndexFieldNames(QStringLiteral("Codigo"));
    v.FindNearest({texto});
    modelo_->MuestraActual();
    MuestraActual();
}

void TFMntUsuarios::BitSalirClick() { accept(); }

// Handles the two keys that need special treatment and passes everything else on.
bool TFMntUsuarios::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    if (o == EdPrivilegios && k->key() == Qt::Key_F8) {
        EjecutaProtegido([this] { SpGrupoClick(); });
        return true;
    }
    // Escape in the grid closes the form through accept; left to QDialog, the key would end it
    // with reject.
    if (o == DbGrid1 && k->key() == Qt::Key_Escape) {
        BitSalirClick();
        return true;
    }
    return QDialog::eventFilter(o, e);
}
