/*
 * Browses, searches and maintains the stock articles over one shared cursor, Dt1->TInventario,
 * which the grid, the labels, the article editor and the delete screen all work on. After the
 * cursor moves, MuestraActual puts the grid on it and RefrescaDetalle fills the labels; where rows
 * or their order may have changed, Reinicia runs before them. A timer refreshes the table in the
 * background and is stopped while the editor or the delete screen is open. Editing the two
 * accounts is a mode of its own, marked by a non-empty articuloCuentas_: it locks the list and
 * holds back the timer's refresh until BitGrabaCuentaClick ends it.
 */
#include "inventory/tfmntinventario.h"

#include "core/datos.h"
#include "core/globales.h"
#include "core/inventario_receta.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "core/tfeliminareg.h"
#include "core/tfhelptablas.h"
#include "core/utilidades.h"
#include "inventory/articulos.h"
#include "inventory/modeloarticulos.h"
#include "inventory/tfcapinventario.h"
#include "platform/colores.h"
#include "platform/controles.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/mensajes.h"

#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tfmntinventario_detail {

// These values are the positions of the tabs in the order the constructor adds them, so the two
// have to change together.
enum { TabCodigo = 0, TabNombre = 1 };

QLabel* Cifra(QWidget* padre, const char* nombre)
{
    QLabel* l = PanelControl(padre, nombre, 90);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

QString Miles(const QString& texto, int decimales)
{
    return FormateaMiles(FormateaNumero(texto, decimales));
}

}  // namespace tfmntinventario_detail

TFMntInventario::TFMntInventario(QWidget* parent) : QDialog(parent)
{
    using namespace tfmntinventario_detail;
    setObjectName(QStringLiteral("FMntInventario"));
    setWindowTitle(QStringLiteral("Mantencion de Inventario"));
    PintaFondo(this, ColorBgr(ColorForma1));

    auto* raiz = new QVBoxLayout(this);
    auto* cuerpo = new QHBoxLayout;
    raiz->addLayout(cuerpo, 1);

    auto* lista = new QVBoxLayout;
    TabOrden = new QTabBar(this);
    TabOrden->setObjectName(QStringLiteral("TabOrden"));
    TabOrden->addTab(QStringLiteral("Por Codigo"));
    TabOrden->addTab(QStringLiteral("Por Nombre"));
    // A click on a tab does not take the keyboard from the list, so typing goes on searching after
    // the order is changed.
    TabOrden->setFocusPolicy(Qt::NoFocus);
    lista->addWidget(TabOrden);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->installEventFilter(this);
    lista->addWidget(DBGrid1, 1);
    cuerpo->addLayout(lista, 1);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setFixedWidth(400);
    cuerpo->addWidget(PageControl1);

    // The current article.
    auto* datos = new QWidget(PageControl1);
    PageControl1->addTab(datos, QStringLiteral("Datos"));
    auto* d = new QGridLayout(datos);
    int f = 0;
    // f is captured by reference and grows with each call, so the order of the calls is the order
    // of the rows. The impuesto lambda below advances the same counter, which lets both kinds of
    // row be mixed.
    const auto fila = [&](const QString& texto, QLabel* dato, int span = 3) {
        d->addWidget(new QLabel(texto, datos), f, 0);
        d->addWidget(dato, f, 1, 1, span);
        ++f;
    };
    StCodigo = PanelControl(datos, "StCodigo");
    fila(QStringLiteral("Codigo:"), StCodigo, 1);
    StNombre = PanelControl(datos, "StNombre");
    fila(QStringLiteral("Descripcion"), StNombre);
    StFamilia = PanelControl(datos, "StFamilia");
    fila(QStringLiteral("Familia:"), StFamilia);
    StRubro = PanelControl(datos, "StRubro");
    fila(QStringLiteral("Rubro:"), StRubro);
    StCostoAct = Cifra(datos, "StCostoAct");
    fila(QStringLiteral("Costo Actual"), StCostoAct, 1);
    StCostoPro = Cifra(datos, "StCostoPro");
    fila(QStringLiteral("Costo P. P."), StCostoPro, 1);
    StCostoAnt = Cifra(datos, "StCostoAnt");
    fila(QStringLiteral("Costo Anterior"), StCostoAnt, 1);
    StExistencias = PanelControl(datos, "StExistencias");
    fila(QStringLiteral("Existencias"), StExistencias);
    StMinima = Cifra(datos, "StMinima");
    fila(QStringLiteral("Minima"), StMinima, 1);
    StMaxima = Cifra(datos, "StMaxima");
    fila(QStringLiteral("Maxima"), StMaxima, 1);
    // Keeps the figure to one column, because column 2 of the row holds the % sign. dato is a
    // reference, so the new panel is stored straight in the member.
    const auto impuesto = [&](const QString& texto, QLabel*& dato, const char* nombre) {
        d->addWidget(new QLabel(texto, datos), f, 0);
        dato = Cifra(datos, nombre);
        d->addWidget(dato, f, 1);
        d->addWidget(new QLabel(QStringLiteral("%"), datos), f, 2);
        ++f;
    };
    impuesto(QStringLiteral("I.V.A."), StIva, "StIva");
    impuesto(QStringLiteral("I.L.A."), StIla, "StIla");
    impuesto(QStringLiteral("I.H.A."), StIha, "StIha");
    StUniCompra = PanelControl(datos, "StUniCompra");
    fila(QStringLiteral("Unidad Compra"), StUniCompra, 1);
    StUniVenta = PanelControl(datos, "StUniVenta");
    fila(QStringLiteral("Unidad Venta"), StUniVenta, 1);
    StBodega = PanelControl(datos, "StBodega");
    fila(QStringLiteral("Rebajar producto desde:"), StBodega);
    // Spare width goes to column 3 and spare height to row f, which by now is one past the last
    // row used, so the rows stay together at the top.
    d->setColumnStretch(3, 1);
    d->setRowStretch(f, 1);

    // Its accounts.
    auto* conta = new QWidget(PageControl1);
    PageControl1->addTab(conta, QStringLiteral("Contabilidad"));
    auto* c = new QGridLayout(conta);
    // Has to run before the code below: the account edits, their name labels and the buttons laid
    // out and connected further down come from the CuentasArticulo base, not from this class.
    CreaCuentas(c, conta, QStringLiteral("Cuenta para Neto Compras"), 220, false);
    // The three help lines take rows 6 to 8 and the buttons row 9, so r ends at 10, the empty row
    // that gets the stretch.
    int r = 6;
    for (const char* linea : {"Ingrese aqui el codigo de Cuenta Contable, necesario para la ",
                              "Centralizacion contable de este articulo. Ingrese tambien el ",
                              "codigo de Centro de Costo/Item de Gastos, de ser necesario."})
        c->addWidget(new QLabel(QString::fromLatin1(linea), conta), r++, 0, 1, 3);
    auto* bc = new QHBoxLayout;
    bc->addWidget(BitModificaCuenta);
    bc->addWidget(BitGrabaCuenta);
    bc->addStretch();
    c->addLayout(bc, r++, 0, 1, 3);
    c->setColumnStretch(2, 1);
    c->setRowStretch(r, 1);

    // The bottom bar.
    auto* barra = new QHBoxLayout;
    LbBusca = new QLabel(QStringLiteral("Nombre  "), this);
    LbBusca->setObjectName(QStringLiteral("LbBusca"));
    EdBusca = new QLineEdit(this);
    EdBusca->setObjectName(QStringLiteral("EdBusca"));
    EdBusca->installEventFilter(this);
    SpRefresca = new QToolButton(this);
    SpRefresca->setObjectName(QStringLiteral("SpRefresca"));
    SpRefresca->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    SpRefresca->setToolTip(QStringLiteral("Refresca Datos"));
    BitAgrega = BotonControl(this, "BitAgrega", QStringLiteral("Agrega"));
    BitModifica = BotonControl(this, "BitModifica", QStringLiteral("Modifica"));
    BitElimina = BotonControl(this, "BitElimina", QStringLiteral("Elimina"));
    BitAbandona = BotonControl(this, "BitAbandona", QStringLiteral("Abandona"));
    barra->addWidget(LbBusca);
    barra->addWidget(EdBusca, 1);
    barra->addWidget(SpRefresca);
    barra->addSpacing(12);
    for (QPushButton* b : {BitAgrega, BitModifica, BitElimina, BitAbandona})
        barra->addWidget(b);
    raiz->addLayout(barra);

    // Created stopped. FormActivate sets the interval and starts it once the list has been loaded.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));

    AlPulsar(BitAgrega, this, &TFMntInventario::BitAgregaClick);
    AlPulsar(BitModifica, this, &TFMntInventario::BitModificaClick);
    AlPulsar(BitElimina, this, &TFMntInventario::BitEliminaClick);
    AlPulsar(BitAbandona, this, &TFMntInventario::BitAbandonaClick);
    AlPulsar(SpRefresca, this, &TFMntInventario::SpRefrescaClick);
    AlPulsar(BitModificaCuenta, this, &TFMntInventario::BitModificaCuentaClick);
    AlPulsar(BitGrabaCuenta, this, &TFMntInventario::BitGrabaCuentaClick);
    AlPulsar(SpCtaCmp, this, &TFMntInventario::SpCtaCmpClick);
    AlPulsar(SpCtaExist, this, &TFMntInventario::SpCtaExistClick);
    connect(TabOrden, &QTabBar::currentChanged, this, [this] { EjecutaProtegido([this] { TabOrdenChange(); }); });
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { EjecutaProtegido([this] { BitModificaClick(); }); });
    // An edit that is hidden while it has the focus loses it and emits editingFinished too. The
    // visibility test keeps the account from being checked, and a message from being raised, at
    // that moment.
    connect(EdCtaCmp, &QLineEdit::editingFinished, this, [this] {
        if (EdCtaCmp->isVisible())
            EjecutaProtegido([this] { EdCtaCmpExit(); });
    });
    connect(EdCtaExist, &QLineEdit::editingFinished, this, [this] {
        if (EdCtaExist->isVisible())
            EjecutaProtegido([this] { EdCtaExistExit(); });
    });
    connect(Timer1, &QTimer::timeout, this, [this] { EjecutaProtegido([this] { Timer1Timer(); }); });

    Modelo = new ModeloArticulos(Dt1->TInventario,
                                 {{QStringLiteral("Codigo"), QStringLiteral("Codigo")},
                                  {QStringLiteral("Nombre"), QStringLiteral("Nombre")},
                                  {QStringLiteral("EquivDet"), QStringLiteral("Existencia ")}},
                                 2, ModeloArticulos::Regla::Maestro, this);
    Modelo->Enlaza(DBGrid1);
    Modelo->OcultaAuxiliares(DBGrid1);
    DBGrid1->setColumnWidth(0, 85);
    DBGrid1->setColumnWidth(1, 230);
    // The stock text is longer than the 65 pixels of old: it gets the room it needs.
    DBGrid1->setColumnWidth(2, 150);
    DBGrid1->setWordWrap(false);
    DBGrid1->verticalHeader()->setDefaultSectionSize(22);
    // Has to follow Enlaza, since the grid has no selection model before it has a model. From here
    // on a click or an arrow key in the list refills the labels.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { EjecutaProtegido([this] { RefrescaDetalle(); }); });

    // Starts the screen in browsing mode. It comes late in the constructor because it enables
    // widgets one by one and so needs them all to exist.
    ModoCuentas(false);
    resize(960, 600);
}

// Only the model is deleted here; the table it reads belongs to Dt1 and is left as it is.
TFMntInventario::~TFMntInventario()
{
    delete Modelo;
    Modelo = nullptr;
}

void TFMntInventario::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void TFMntInventario::FormActivate()
{
    PageControl1->setCurrentIndex(0);
    for (QPushButton* b : {BitAgrega, BitModifica, BitElimina})
        b->setEnabled(true);
    // The signal of the tab bar is what loads the list, and setCurrentIndex emits it only when the
    // index changes. A new tab bar stands on tab 0, so moving to tab 1 is enough; when Por Nombre
    // is already the current tab no signal comes and TabOrdenChange is called directly.
    if (TabOrden->currentIndex() == tfmntinventario_detail::TabNombre)
        TabOrdenChange();
    else
        TabOrden->setCurrentIndex(tfmntinventario_detail::TabNombre);
    BitElimina->setEnabled(!Dt1->TInventario.IsEmpty());
    // A QTimer with interval 0 fires on every pass of the event loop, so a value of zero or less
    // is replaced by 1000 ms.
    Timer1->setInterval(IntervaloRefresco > 0 ? IntervaloRefresco : 1000);
    Timer1->start();
    DBGrid1->setFocus();
}

void TFMntInventario::TabOrdenChange()
{
    TTable& inv = Dt1->TInventario;
    const bool porCodigo = TabOrden->currentIndex() == tfmntinventario_detail::TabCodigo;
    // The index set here is also the one Busca searches on, so the tab decides both the order of
    // the list and whether typed text is taken as a code or as a name.
    inv.SetIndexFieldNames(porCodigo ? QStringLiteral("Codigo") : QStringLiteral("Nombre"));
    LbBusca->setText(porCodigo ? QStringLiteral("Codigo:") : QStringLiteral("Nombre:"));
    inv.First();
    // Under the new order every row may stand somewhere else, so the model starts again before the
    // grid is put on the first record.
    Modelo->Reinicia();
    Modelo->MuestraActual();
    RefrescaDetalle();
}

void TFMntInventario::Busca()
{
    // Stops at the first key equal to or after the text, so the start of a code or name is enough.
    // The key is the field of the index that TabOrdenChange left set.
    Dt1->TInventario.FindNearest({EdBusca->text()});
    Modelo->MuestraActual();
    RefrescaDetalle();
    DBGrid1->setFocus();
}

// The letter is added to the box and the whole text is searched again: typing A and then Z looks
// for "A" and then for "AZ".
void TFMntInventario::DBGrid1KeyPress(QChar tecla)
{
    EdBusca->setText(EdBusca->text() + tecla);
    Busca();
}

bool TFMntInventario::DBGrid1KeyDown(int tecla)
{
    switch (tecla) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return true;   // the focus stays in the list
    // Only shortens the text. The list stays where it is until another letter, or Enter in the
    // search box, runs Busca.
    case Qt::Key_Backspace: EdBusca->setText(BorraUltimoCaracter(EdBusca->text())); return true;
    case Qt::Key_Escape: BitAbandonaClick(); return true;
    default: return false;
    }
}

// A click in the box starts a new search: the old text goes and the list returns to the first row
// of the current order.
void TFMntInventario::EdBuscaClick()
{
    EdBusca->clear();
    Dt1->TInventario.First();
    Modelo->MuestraActual();
    RefrescaDetalle();
}

bool TFMntInventario::eventFilter(QObject* objeto, QEvent* e)
{
    if (objeto == EdBusca && e->type() == QEvent::MouseButtonPress) {
        EjecutaProtegido([this] { EdBuscaClick(); });
        // The press is passed on after the text is cleared, so the box still takes the focus and
        // places its caret as usual.
        return QDialog::eventFilter(objeto, e);
    }
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, e);
    auto* k = static_cast<QKeyEvent*>(e);
    if (objeto == EdBusca) {
        // Taken here and not passed on, because the dialog could answer Enter by pressing a
        // default button.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            EjecutaProtegido([this] { Busca(); });
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            BitAbandonaClick();
            return true;
        }
        return QDialog::eventFilter(objeto, e);
    }
    if (objeto == DBGrid1)
        return TeclaGrillaBusqueda(
            k, [this](int t) { return DBGrid1KeyDown(t); }, [this](QChar ch) { DBGrid1KeyPress(ch); });
    return QDialog::eventFilter(objeto, e);
}

void TFMntInventario::RefrescaDetalle()
{
    using namespace tfmntinventario_detail;
    TTable& inv = Dt1->TInventario;
    // Active is tested before Eof and Bof, so a closed table counts as having no row. In that case
    // texto returns empty strings and the labels are blanked.
    const bool hay = inv.Active() && !(inv.Eof() && inv.Bof());
    const auto texto = [&](const char* campo) { return hay ? CampoTexto(inv, QString::fromLatin1(campo)) : QString(); };
    StCodigo->setText(texto("Codigo"));
    StNombre->setText(texto("Nombre"));
    StFamilia->setText(hay ? BuscaNombreCodigo(texto("Familia"), &Dt1->TFamilias) : QString());
    StRubro->setText(hay ? BuscaNombreCodigo(texto("Rubro"), &Dt1->TRubros) : QString());
    StCostoAct->setText(Miles(texto("CostoAct"), nDecimales));
    StCostoPro->setText(Miles(texto("CostoPro"), nDecimales));
    StCostoAnt->setText(Miles(texto("CostoAnt"), nDecimales));
    StExistencias->setText(hay ? TextoStock(inv) : QString());
    StMinima->setText(texto("ExistMin"));
    StMaxima->setText(texto("ExistMax"));
    // The exemption wins over the rate: with ExentoIva at "1" the label reads *Exento* even if Iva
    // holds a figure such as 19.
    StIva->setText(texto("ExentoIva") == u"1" ? QStringLiteral("*Exento*") : FormateaMiles(texto("Iva")));
    StIla->setText(texto("Ila"));
    StIha->setText(texto("Iha"));
    StUniCompra->setText(hay ? NombreUnidad(int(EnteroTexto(ExtraeDigitos(texto("UniCmpaIdx"))))) : QString());
    StUniVenta->setText(hay ? NombreUnidad(int(EnteroTexto(ExtraeDigitos(texto("UniVtaIdx"))))) : QString());
    if (hay) {
        // A room code with no row in TBodegas is reported in words, which tells it apart from the
        // blank shown when there is no article.
        const QString bodega = BuscaNombreCodigo(ExtraeDigitos(texto("MntConsigna")), &Dt1->TBodegas);
        StBodega->setText(bodega.isEmpty() ? QStringLiteral("Bodega no encontrada") : bodega);
    } else {
        StBodega->clear();
    }
    // While accounts are being edited their panel is left alone, so that a refill of the labels
    // does not put the stored codes over the edit in progress.
    if (articuloCuentas_.isEmpty()) {
        MuestraCuentas(texto("CodCuentaCmp"), texto("CodCtaExistencia"), hay);
    }
}

// The editor is opened without arguments, so the mode, and for a change CodigoEdicion, must be in
// the globals before this point. The timer is stopped so that no tick refreshes the shared table
// meanwhile; DespuesDeEditar starts it again.
void TFMntInventario::AbreEditor(const QString& modo)
{
    ModoEdicion = modo;
    Timer1->stop();
    MuestraForma<TFCapInventario>();
    DespuesDeEditar();
}

void TFMntInventario::DespuesDeEditar()
{
    TTable& inv = Dt1->TInventario;
    // The table is flushed and read again before the model is rebuilt, so the grid is filled from
    // the rows as the editor left them. Rebuilding first would show the old ones.
    inv.FlushBuffers();
    inv.Refresh();
    BitElimina->setEnabled(!inv.IsEmpty());
    Modelo->Reinicia();
    Modelo->MuestraActual();
    RefrescaDetalle();
    Timer1->start();
    DBGrid1->setFocus();
    // A negative FilaActual, meaning no current row, is turned into row 0 before an index is made
    // from it.
    DBGrid1->setCurrentIndex(Modelo->index(std::max(0, Modelo->FilaActual()), 0));
}

void TFMntInventario::BitAgregaClick()
{
    // Emptied so that a value left by an earlier use does not reach the editor when a new article
    // is added.
    Parametro11.clear();
    AbreEditor(QStringLiteral("Agrega"));
}

void TFMntInventario::BitModificaClick()
{
    TTable& inv = Dt1->TInventario;
    if (inv.IsEmpty())
        return;
    // The row the grid shows is the one changed.
    if (DBGrid1->currentIndex().isValid())
        Modelo->IrAFila(DBGrid1->currentIndex().row());
    // Read after IrAFila has moved the cursor. Read before it, the code could be that of another
    // article than the one selected in the grid.
    CodigoEdicion = inv.FieldByName(QStringLiteral("Codigo")).AsString();
    AbreEditor(QStringLiteral("Modifica"));
}

void TFMntInventario::BitEliminaClick()
{
    TTable& inv = Dt1->TInventario;
    if (inv.IsEmpty()) {
        BitElimina->setEnabled(false);
        return;
    }
    // The delete screen receives only the table, through TablaActual, so the cursor has to be on
    // the row selected in the grid before it opens.
    if (DBGrid1->currentIndex().isValid())
        Modelo->IrAFila(DBGrid1->currentIndex().row());
    Parametro10 = QStringLiteral("No");
    TablaActual = &inv;
    Timer1->stop();
    MuestraForma<TFEliminaReg>();
    Timer1->start();
    // Done whether or not an article was deleted, since the outcome is not tested here. When the
    // last article has gone the button is turned off.
    BitElimina->setEnabled(!inv.IsEmpty());
    Modelo->Reinicia();
    Modelo->MuestraActual();
    RefrescaDetalle();
    DBGrid1->setFocus();
}

void TFMntInventario::SpRefrescaClick()
{
    TTable& inv = Dt1->TInventario;
    inv.Refresh();
    // Leaves the list on the last row of the current order, not on the row that was current before
    // the refresh.
    inv.Last();
    Modelo->Reinicia();
    Modelo->MuestraActual();
    RefrescaDetalle();
}

void TFMntInventario::BitAbandonaClick()
{
    // The table is shared with other screens, so a range set on it is lifted before leaving.
    // Escape in the grid or in the search box ends here as well.
    Dt1->TInventario.CancelRange();
    Timer1->stop();
    reject();
}

void TFMntInventario::ModoCuentas(bool editando)
{
    MuestraEdicionCuentas(editando);
    // While the accounts are edited the article cannot change under them.
    for (QWidget* w : std::initializer_list<QWidget*>{DBGrid1, TabOrden, EdBusca, BitAgrega, BitModifica, BitElimina})
        w->setEnabled(!editando);
    // The empty code is the sign that no accounts are being edited, which RefrescaDetalle and
    // Timer1Timer test. Entering the mode does not set it: BitModificaCuentaClick does so just
    // before its call.
    if (!editando)
        articuloCuentas_.clear();
}

void TFMntInventario::BitModificaCuentaClick()
{
    TTable& inv = Dt1->TInventario;
    if (inv.IsEmpty())
        return;
    // Kept as the key for saving, so BitGrabaCuentaClick finds the article again by its code and
    // does not depend on where the cursor is by then.
    articuloCuentas_ = inv.FieldByName(QStringLiteral("Codigo")).AsString();
    EdCtaCmp->setText(inv.FieldByName(QStringLiteral("CodCuentaCmp")).AsString());
    EdCtaExist->setText(inv.FieldByName(QStringLiteral("CodCtaExistencia")).AsString());
    ModoCuentas(true);
    EdCtaCmp->setFocus();
}

void TFMntInventario::SpCtaCmpClick() { BuscaCuenta(EdCtaCmp, StNomCtaCmp); }

void TFMntInventario::SpCtaExistClick() { BuscaCuenta(EdCtaExist, StNomCtaExist); }

bool TFMntInventario::EdCtaCmpExit() { return ValidaCuenta(EdCtaCmp, StNomCtaCmp); }

// The stock account is checked like the purchases one: an account the
// accounting export cannot find is no better here.
bool TFMntInventario::EdCtaExistExit() { return ValidaCuenta(EdCtaExist, StNomCtaExist); }

void TFMntInventario::BitGrabaCuentaClick()
{
    // The stock account is checked only if the purchases account passes. If either fails nothing
    // is written and the screen stays in edit mode.
    if (!EdCtaCmpExit() || !EdCtaExistExit())
        return;
    TTable& inv = Dt1->TInventario;
    {
        TransaccionDatos transaccion(PathDatos);
        // FindKey searches the active index, so the list's order is set aside for Codigo and put
        // back afterwards: with the list by name it goes Nombre, Codigo, Nombre.
        const QString indice = inv.IndexFieldNames();
        inv.SetIndexFieldNames(QStringLiteral("Codigo"));
        const bool existe = inv.FindKey({articuloCuentas_});
        if (existe)
            EscribeFila(inv, false, [&] {
                inv.FieldByName(QStringLiteral("CodCuentaCmp")) = EdCtaCmp->text();
                inv.FieldByName(QStringLiteral("CodCtaExistencia")) = EdCtaExist->text();
            });
        inv.SetIndexFieldNames(indice);
        // With the list's own order restored, the cursor is placed on the article again, so the
        // grid stays on the one just edited.
        if (existe)
            inv.Locate(QStringLiteral("Codigo"), {articuloCuentas_});
        // Reached only if no step above threw. When the article was not found there is nothing
        // written to confirm, and the warning waits until here so that the transaction is not held
        // open while the message is on screen.
        transaccion.Confirma();
        if (!existe)
            Mensajes::Aviso(QStringLiteral("Articulo no encontrado en archivo. Verifique."));
    }
    // Comes before RefrescaDetalle because it empties articuloCuentas_; with a code still in it
    // the account panel would not be filled again.
    ModoCuentas(false);
    Modelo->Refresca();
    Modelo->MuestraActual();
    RefrescaDetalle();
    BitModificaCuenta->setFocus();
}

void TFMntInventario::Timer1Timer()
{
    // Set again on each tick, so a change to IntervaloRefresco takes effect without reopening the
    // screen.
    Timer1->setInterval(IntervaloRefresco > 0 ? IntervaloRefresco : 1000);
    TTable& inv = Dt1->TInventario;
    // A refresh in the middle of an insert or edit would disturb the record being written, so the
    // tick is skipped unless the table is just browsing, and also while accounts are edited. The
    // timer keeps running and the next tick tries again.
    if (!inv.Active() || inv.State() != TDataSetState::Browse || !articuloCuentas_.isEmpty())
        return;
    inv.Refresh();
    // The grid and the labels are redone only when Refresca returns true; on other ticks the
    // screen is left untouched.
    if (Modelo->Refresca()) {
        Modelo->MuestraActual();
        RefrescaDetalle();
    }
}
