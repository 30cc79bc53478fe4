/*
 * Maintains the list of storerooms in the shared table Dt1->TBodegas. The dialog is in one of two
 * states: Navega shows the grid with read-only panels, and Edita shows the edits with the grid
 * disabled; editando_ and agregando_ tell the handlers which applies. Accepting passes the edits
 * to GrabaBodega, whose result decides whether editing goes on. The grid, the panels and the
 * handlers share one table cursor, so after it moves or the index changes, Modelo is brought up to
 * date first and RefrescaDetalle then fills the panels.
 */
#include "inventory/tfmntbodegas.h"

#include "core/datos.h"
#include "core/globales.h"
#include "core/tablas.h"
#include "core/tfeliminareg.h"
#include "core/tflsttablas.h"
#include "inventory/articulos.h"
#include "inventory/teclasforma.h"
#include "platform/colores.h"
#include "platform/controles.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "platform/modelotabla.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>

namespace tfmntbodegas_detail {

// These values are positions in TabOrden and must follow the order of the addTab calls.
enum { TabCodigo = 0, TabNombre = 1 };

const QString kRepetido = QStringLiteral("Codigo ya ingresado al archivo. Verifique.");
const QString kSinCodigo = QStringLiteral("Debe ingresar codigo de Departamento. Verifique.");
const QString kDeSistema = QStringLiteral("Registro de sistema, no podra ser eliminado. Verifique.");
// The limit in the text comes from kBodegaMaxima, so the message follows a change of that
// constant.
const QString kFueraDeRango =
    QStringLiteral("Codigo de Bodega debe estar entre 0 y %1. Verifique.").arg(kBodegaMaxima);

}  // namespace tfmntbodegas_detail

TFMntBodegas::TFMntBodegas(QWidget* parent) : QDialog(parent)
{
    using namespace tfmntbodegas_detail;
    setObjectName(QStringLiteral("FMntBodegas"));
    setWindowTitle(QStringLiteral("Mantencion de Bodegas"));
    PintaFondo(this, ColorBgr(ColorForma1));

    auto* raiz = new QVBoxLayout(this);
    TabOrden = new QTabBar(this);
    TabOrden->setObjectName(QStringLiteral("TabOrden"));
    TabOrden->addTab(QStringLiteral("Por Codigo"));
    TabOrden->addTab(QStringLiteral("Por Nombre"));
    TabOrden->setFocusPolicy(Qt::NoFocus);
    raiz->addWidget(TabOrden);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    raiz->addWidget(DBGrid1, 1);

    auto* ficha = new QFormLayout;
    auto* codigo = new QHBoxLayout;
    // Each field has a panel and an edit side by side in the same row; Navega and Edita show one
    // and hide the other.
    StCodigo = PanelControl(this, "StCodigo", 220);
    EdCodigo = EditControl(this, "EdCodigo", 6);
    codigo->addWidget(StCodigo);
    codigo->addWidget(EdCodigo);
    ficha->addRow(QStringLiteral("Codigo:"), codigo);
    auto* nombre = new QHBoxLayout;
    StNombre = PanelControl(this, "StNombre", 220);
    EdNombre = EditControl(this, "EdNombre", 40);
    nombre->addWidget(StNombre);
    nombre->addWidget(EdNombre);
    ficha->addRow(QStringLiteral("Nombre:"), nombre);
    auto* encargado = new QHBoxLayout;
    StDireccion = PanelControl(this, "StDireccion", 220);
    EdDireccion = EditControl(this, "EdDireccion", 45);
    encargado->addWidget(StDireccion);
    encargado->addWidget(EdDireccion);
    ficha->addRow(QStringLiteral("Encargado:"), encargado);
    raiz->addLayout(ficha);

    auto* busca = new QHBoxLayout;
    busca->addWidget(new QLabel(QStringLiteral("Nombre  "), this));
    EdBusca = EditControl(this, "EdBusca", 40);
    EdBusca->installEventFilter(this);
    busca->addWidget(EdBusca, 1);
    BitBuscar = BotonControl(this, "BitBuscar", QStringLiteral("&Buscar"));
    BitBuscar->setEnabled(false);
    busca->addWidget(BitBuscar);
    raiz->addLayout(busca);

    auto* botones = new QHBoxLayout;
    BitAgrega = BotonControl(this, "BitAgrega", QStringLiteral("Agrega"));
    BitModifica = BotonControl(this, "BitModifica", QStringLiteral("Modifica"));
    BitElimina = BotonControl(this, "BitElimina", QStringLiteral("Elimina"));
    BitImprime = BotonControl(this, "BitImprime", QStringLiteral("Imprime"));
    BitAcepta = BotonControl(this, "BitAcepta", QStringLiteral("Aceptar"));
    BitAbandona = BotonControl(this, "BitAbandona", QStringLiteral("Abandona"));
    for (QPushButton* b : {BitAgrega, BitModifica, BitElimina, BitImprime, BitAcepta, BitAbandona})
        botones->addWidget(b);
    raiz->addLayout(botones);

    AlPulsar(BitAgrega, this, &TFMntBodegas::BitAgregaClick);
    AlPulsar(BitModifica, this, &TFMntBodegas::BitModificaClick);
    AlPulsar(BitElimina, this, &TFMntBodegas::BitEliminaClick);
    AlPulsar(BitImprime, this, &TFMntBodegas::BitImprimeClick);
    AlPulsar(BitAcepta, this, &TFMntBodegas::BitAceptaClick);
    AlPulsar(BitAbandona, this, &TFMntBodegas::BitAbandonaClick);
    AlPulsar(BitBuscar, this, &TFMntBodegas::BitBuscarClick);
    connect(TabOrden, &QTabBar::currentChanged, this, [this] { EjecutaProtegido([this] { TabOrdenChange(); }); });
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { EjecutaProtegido([this] { BitModificaClick(); }); });
    // editingFinished also arrives when the edit loses the focus. The test skips the check while
    // an existing room is modified, when the code is read-only, and when the dialog is only
    // browsing.
    connect(EdCodigo, &QLineEdit::editingFinished, this, [this] {
        if (!EdCodigo->isReadOnly() && editando_)
            EjecutaProtegido([this] { EdCodigoExit(); });
    });
    auto* teclas = new TeclasForma(this);
    teclas->Vigila({EdCodigo, EdNombre, EdDireccion});

    // The panels already exist here, which matters because a change of row calls RefrescaDetalle
    // and that writes to them.
    Modelo = new ModeloTabla(Dt1->TBodegas,
                             {{QStringLiteral("Codigo"), QStringLiteral("Codigo ")},
                              {QStringLiteral("Nombre"), QStringLiteral("Nombre ")}},
                             this);
    Modelo->Enlaza(DBGrid1);
    DBGrid1->setColumnWidth(1, 272);
    DBGrid1->verticalHeader()->setDefaultSectionSize(22);
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { EjecutaProtegido([this] { RefrescaDetalle(); }); });

    resize(460, 520);
    setFixedSize(size());
    // Last, because Navega uses the edits, the panels, the buttons and the grid created above.
    EjecutaProtegido([this] { FormCreate(); });
}

TFMntBodegas::~TFMntBodegas()
{
    // Deleted here, before the base class destroys the child widgets, so the grid outlives its
    // model. A QObject leaves its parent's list when deleted, so the dialog does not delete it
    // twice.
    delete Modelo;
    Modelo = nullptr;
}

void TFMntBodegas::FormCreate()
{
    // Runs before Navega, which looks at whether the table is empty to enable BitElimina.
    ValidaBodegas();
    Navega();
}

void TFMntBodegas::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void TFMntBodegas::FormActivate()
{
    TabOrdenChange();
    DBGrid1->setFocus();
}

void TFMntBodegas::TabOrdenChange()
{
    TTable& t = Dt1->TBodegas;
    // A new index changes the order of the rows, so the model is reset after it and only then
    // shows the current row, which First has made the first one.
    t.SetIndexFieldNames(TabOrden->currentIndex() == tfmntbodegas_detail::TabNombre ? QStringLiteral("Nombre")
                                                                                    : QStringLiteral("Codigo"));
    t.First();
    Modelo->Reinicia();
    Modelo->MuestraActual();
    RefrescaDetalle();
}

void TFMntBodegas::RefrescaDetalle()
{
    TTable& t = Dt1->TBodegas;
    // Bof and Eof both true means there are no rows; the panels are then blanked instead of read
    // from a missing record.
    const bool hay = t.Active() && !(t.Eof() && t.Bof());
    StCodigo->setText(hay ? CampoTexto(t, QStringLiteral("Codigo")) : QString());
    StNombre->setText(hay ? CampoTexto(t, QStringLiteral("Nombre")) : QString());
    StDireccion->setText(hay ? CampoTexto(t, QStringLiteral("Direccion")) : QString());
}

// Browsing: the list and the editing buttons; the edits hidden.
void TFMntBodegas::Navega()
{
    editando_ = false;
    for (QWidget* w : std::initializer_list<QWidget*>{EdCodigo, EdNombre, EdDireccion})
        w->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{StCodigo, StNombre, StDireccion})
        w->show();
    BitAcepta->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{BitAgrega, BitModifica, DBGrid1, TabOrden, EdBusca})
        w->setEnabled(true);
    // Deleting needs at least one row. BitBuscar is not touched here: only a click in EdBusca
    // enables it.
    BitElimina->setEnabled(!Dt1->TBodegas.IsEmpty());
}

// Locks everything that could move the table cursor to another row during an edit. BitAbandona
// stays enabled as the way out. The code can be typed only for a new room; for an existing one it
// identifies the record, so it is read-only and silver.
void TFMntBodegas::Edita(bool agrega)
{
    editando_ = true;
    agregando_ = agrega;
    for (QWidget* w : std::initializer_list<QWidget*>{StCodigo, StNombre, StDireccion})
        w->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{EdCodigo, EdNombre, EdDireccion})
        w->show();
    BitAcepta->setEnabled(true);
    for (QWidget* w :
         std::initializer_list<QWidget*>{BitAgrega, BitModifica, BitElimina, DBGrid1, TabOrden, EdBusca, BitBuscar})
        w->setEnabled(false);
    EdCodigo->setReadOnly(!agrega);
    EdCodigo->setStyleSheet(agrega ? QStringLiteral("background: white") : QStringLiteral("background: silver"));
}

void TFMntBodegas::BitAgregaClick()
{
    for (QLineEdit* e : {EdCodigo, EdNombre, EdDireccion})
        e->clear();
    Edita(true);
    EdCodigo->setFocus();
}

void TFMntBodegas::BitModificaClick()
{
    TTable& t = Dt1->TBodegas;
    // A double click in the grid also comes here, and on an empty table there is no record to
    // load.
    if (editando_ || t.IsEmpty())
        return;
    // The table cursor may not be on the row selected in the grid, so it is moved there before the
    // fields are read.
    if (DBGrid1->currentIndex().isValid())
        Modelo->IrAFila(DBGrid1->currentIndex().row());
    EdCodigo->setText(t.FieldByName(QStringLiteral("Codigo")).AsString());
    EdNombre->setText(t.FieldByName(QStringLiteral("Nombre")).AsString());
    EdDireccion->setText(t.FieldByName(QStringLiteral("Direccion")).AsString());
    Edita(false);
    EdNombre->setFocus();
}

// Checks the code on leaving the edit, and returns false after a message with the focus back in
// the code. The order matters: the code is first normalised, then tested for range, and only then
// searched for as a duplicate.
bool TFMntBodegas::EdCodigoExit()
{
    using namespace tfmntbodegas_detail;
    // An empty code stays empty, so that "Aceptar" asks for one.
    if (EdCodigo->text().trimmed().isEmpty())
        return true;
    const QString codigo = NormalizaCodigoBodega(EdCodigo->text());
    // Text that is not blank but normalises to nothing becomes "0".
    EdCodigo->setText(codigo.isEmpty() ? QStringLiteral("0") : codigo);
    if (!agregando_)
        return true;
    // An empty table name from TablaBodega means the code is outside the permitted range.
    if (TablaBodega(EdCodigo->text()).isEmpty()) {
        Mensajes::Error(kFueraDeRango);
        EdCodigo->setFocus();
        return false;
    }
    TTable& t = Dt1->TBodegas;
    // FindKey searches by the current index. With the list ordered by Nombre, a search for "5"
    // would compare names, so the index is switched to Codigo and then put back to match the tab.
    const QString indice = t.IndexFieldNames();
    t.SetIndexFieldNames(QStringLiteral("Codigo"));
    const bool existe = t.FindKey({EdCodigo->text()});
    t.SetIndexFieldNames(indice);
    if (existe) {
        Mensajes::Error(kRepetido);
        EdCodigo->setFocus();
        return false;
    }
    return true;
}

void TFMntBodegas::BitAceptaClick()
{
    using namespace tfmntbodegas_detail;
    if (!editando_)
        return;
    // EdCodigoExit accepts an empty code, so the missing code is reported here.
    if (EdCodigo->text().trimmed().isEmpty()) {
        Mensajes::Error(kSinCodigo);
        EdCodigo->setFocus();
        return;
    }
    TTable& t = Dt1->TBodegas;
    // Kept so that the list returns to the order of the selected tab after a failed write as well
    // as after a good one.
    const QString indice = t.IndexFieldNames();
    ResultadoBodega r;
    try {
        r = GrabaBodega(agregando_, EdCodigo->text(), EdNombre->text(), EdDireccion->text());
    } catch (const std::exception& e) {
        // Nothing of the room was written: the list shows what is there, the
        // edits stay for another try.
        t.SetIndexFieldNames(indice);
        t.First();
        Modelo->Reinicia();
        // A database error carries its own QString message; for other exceptions what() is
        // converted from the local 8-bit encoding.
        const auto* db = dynamic_cast<const EDatabaseError*>(&e);
        Mensajes::Error(QStringLiteral("La Bodega no fue grabada:\n\r") +
                        (db ? db->mensaje() : QString::fromLocal8Bit(e.what())));
        EdCodigo->setFocus();
        return;
    }
    // The first three results leave the dialog in editing, with the text kept and the focus on the
    // code. NoExiste and Grabada both go on to refresh the list and return to browsing.
    switch (r) {
    case ResultadoBodega::Vacia: Mensajes::Error(kSinCodigo); EdCodigo->setFocus(); return;
    case ResultadoBodega::FueraDeRango: Mensajes::Error(kFueraDeRango); EdCodigo->setFocus(); return;
    case ResultadoBodega::Duplicada: Mensajes::Error(kRepetido); EdCodigo->setFocus(); return;
    case ResultadoBodega::NoExiste:
        Mensajes::Error(QStringLiteral("Bodega no encontrada en archivo. Verifique."));
        Navega();
        break;
    case ResultadoBodega::Grabada: break;
    }
    // The search uses the normalised code, which can differ from the typed text, so that the grid
    // ends on the room just saved.
    const QString codigo = NormalizaCodigoBodega(EdCodigo->text());
    t.SetIndexFieldNames(indice);
    t.Locate(QStringLiteral("Codigo"), {codigo});
    Navega();
    Modelo->Reinicia();
    Modelo->MuestraActual();
    RefrescaDetalle();
    DBGrid1->setFocus();
}

void TFMntBodegas::BitEliminaClick()
{
    TTable& t = Dt1->TBodegas;
    if (t.IsEmpty()) {
        BitElimina->setEnabled(false);
        return;
    }
    if (DBGrid1->currentIndex().isValid())
        Modelo->IrAFila(DBGrid1->currentIndex().row());
    // Tested after IrAFila, so the check applies to the row the user sees selected. The fixed
    // rooms cannot be deleted from this screen.
    if (EsBodegaFija(t.FieldByName(QStringLiteral("Codigo")).AsString())) {
        Mensajes::Error(tfmntbodegas_detail::kDeSistema);
        return;
    }
    Parametro10 = QStringLiteral("No");
    // TFEliminaReg gets its table through this global. The refresh below runs whatever the user
    // answered there, and BitElimina goes off if the last row is gone.
    TablaActual = &t;
    MuestraForma<TFEliminaReg>();
    BitElimina->setEnabled(!t.IsEmpty());
    Modelo->Reinicia();
    Modelo->MuestraActual();
    RefrescaDetalle();
    DBGrid1->setFocus();
}

void TFMntBodegas::EdBuscaClick()
{
    // Changing the tab emits currentChanged, which runs TabOrdenChange. If the tab is already the
    // one by name there is no signal, so the call is made directly.
    if (TabOrden->currentIndex() != tfmntbodegas_detail::TabNombre)
        TabOrden->setCurrentIndex(tfmntbodegas_detail::TabNombre);
    else
        TabOrdenChange();
    BitBuscar->setEnabled(true);
}

void TFMntBodegas::BitBuscarClick()
{
    TTable& t = Dt1->TBodegas;
    t.SetIndexFieldNames(QStringLiteral("Nombre"));
    // Goes to the nearest name in index order, so the beginning is enough: with Bar, Cocina and
    // Terraza, typing Co lands on Cocina. It needs the index by Nombre set just above.
    t.FindNearest({EdBusca->text()});
    Modelo->Refresca();
    Modelo->MuestraActual();
    RefrescaDetalle();
    BitBuscar->setEnabled(false);
    DBGrid1->setFocus();
}

// Watches EdBusca only. A mouse click prepares the search and then still reaches the edit, which
// places its cursor. Enter runs the search and is consumed, so that it does not go on to the
// dialog.
bool TFMntBodegas::eventFilter(QObject* objeto, QEvent* e)
{
    if (objeto == EdBusca && e->type() == QEvent::MouseButtonPress && EdBusca->isEnabled())
        EjecutaProtegido([this] { EdBuscaClick(); });
    if (objeto == EdBusca && e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            EjecutaProtegido([this] { BitBuscarClick(); });
            return true;
        }
    }
    return QDialog::eventFilter(objeto, e);
}

void TFMntBodegas::BitImprimeClick()
{
    TituloInforme = QStringLiteral("Bodegas");
    TablaListado = &Dt1->TBodegas;
    // The listing works on the same table and can move its cursor, so the row is noted first and
    // restored after the preview is gone. A negative row means there was none to return to.
    const int fila = Modelo->FilaActual();
    {
        TFLstTablas listado;
        listado.MuestraVistaPrevia(this);
    }
    if (fila >= 0) {
        Modelo->IrAFila(fila);
        Modelo->MuestraActual();
    }
}

void TFMntBodegas::BitAbandonaClick()
{
    // This closes the whole dialog even during an edit, and the typed values are dropped, since
    // only BitAceptaClick calls GrabaBodega.
    ValidaBodegas();
    reject();
}
