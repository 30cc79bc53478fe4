/*
 * Builds the dialogs that pick what goes into a recipe line and hands the answers on in global
 * variables instead of return values. TFSel_Prod_Receta writes ModoLlamada, which TFAgregaProducto
 * reads on activation to open one of three lookups. That lookup reports through CodigoHelp,
 * NombreHelp and Parametro22, and the picker then asks for the quantity. The two recipe lookups
 * share AyudaRecetaBase, which works directly on a table of Dt1: FormActivate must order it by
 * Nombre before a search, and done() tidies it on the way out.
 */
#include "inventory/ayudarecetas.h"

#include "core/busquedaayuda.h"
#include "core/comandos.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "core/tfhelptablas.h"
#include "core/utilidades.h"
#include "inventory/articulos.h"
#include "inventory/tfhelparticulos.h"
#include "platform/colores.h"
#include "platform/controles.h"
#include "platform/formas.h"
#include "platform/modelotabla.h"

#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace ayudarecetas_detail {

// Name of a command in the Comandos registry. Going by name spares an include of the form behind
// it, but the name may be unregistered, so Existe is asked before it is run.
const QString kSelector = QStringLiteral("TFSelecFamiRubro");

}  // namespace ayudarecetas_detail

// ---- the choice -------------------------------------------------------------------

TFSel_Prod_Receta::TFSel_Prod_Receta(QWidget* parent) : QDialog(parent)
{
    using namespace ayudarecetas_detail;
    setObjectName(QStringLiteral("FSel_Prod_Receta"));
    setWindowTitle(QStringLiteral("Seleccion de datos . . ."));
    PintaFondo(this, ColorBgr(ColorForma1));
    auto* raiz = new QVBoxLayout(this);
    auto* titulo = new QLabel(QStringLiteral("Seleccione el archivo desde donde obtendra la informacion"), this);
    QFont f = titulo->font();
    f.setBold(true);
    titulo->setFont(f);
    raiz->addWidget(titulo);
    auto* grandes = new QHBoxLayout;
    BitMateriaPrima = BotonControl(this, "BitMateriaPrima", QStringLiteral("Materia prima"));
    BitReceta = BotonControl(this, "BitReceta", QStringLiteral("Receta"));
    for (QPushButton* b : {BitMateriaPrima, BitReceta}) {
        b->setMinimumSize(150, 60);
        grandes->addWidget(b);
    }
    raiz->addLayout(grandes);
    auto* abajo = new QHBoxLayout;
    abajo->addStretch();
    BitAbandona = BotonControl(this, "BitAbandona", QStringLiteral("Abandona"));
    abajo->addWidget(BitAbandona);
    raiz->addLayout(abajo);
    AlPulsar(BitMateriaPrima, this, &TFSel_Prod_Receta::BitMateriaPrimaClick);
    AlPulsar(BitReceta, this, &TFSel_Prod_Receta::BitRecetaClick);
    AlPulsar(BitAbandona, this, &TFSel_Prod_Receta::BitAbandonaClick);
    // Has to come last: the size hint is only complete once every row is in the layout.
    setFixedSize(sizeHint());
}

void TFSel_Prod_Receta::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void TFSel_Prod_Receta::FormActivate()
{
    // On entry ModoLlamada tells which choice to block: "M" disables raw material, "S" disables
    // recipes, and any other value leaves both open. The focus then goes to a button that is
    // enabled in each of these cases.
    BitMateriaPrima->setEnabled(ModoLlamada != u"M");
    BitReceta->setEnabled(ModoLlamada != u"S");
    (ModoLlamada == u"M" ? BitReceta : BitMateriaPrima)->setFocus();
}

void TFSel_Prod_Receta::BitMateriaPrimaClick()
{
    // The entry mode is overwritten with the answer. TFAgregaProducto later tests ModoLlamada for
    // this same "M" to open the article lookup.
    ModoLlamada = QStringLiteral("M");
    Parametro29 = QStringLiteral("M");
    accept();
}

void TFSel_Prod_Receta::BitRecetaClick()
{
    // TFAgregaProducto has no test for "R": it reaches the recipe lookup as the remaining case
    // after "M" and "P".
    ModoLlamada = QStringLiteral("R");
    Parametro29 = QStringLiteral("R");
    accept();
}

void TFSel_Prod_Receta::BitAbandonaClick()
{
    // Only Parametro29 tells of the abandonment; ModoLlamada keeps its entry value, so a caller
    // must not read it as a choice.
    Parametro29 = QStringLiteral("0");
    reject();
}

// ---- the picker -------------------------------------------------------------------

TFAgregaProducto::TFAgregaProducto(QWidget* parent) : QDialog(parent)
{
    using namespace ayudarecetas_detail;
    setObjectName(QStringLiteral("FAgregaProducto"));
    setWindowTitle(QStringLiteral("Agrega Producto"));
    PintaFondo(this, ColorBgr(ColorForma1));
    auto* g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("Codigo:"), this), 0, 0);
    StCodigo = PanelControl(this, "StCodigo");
    StCodigo->setMinimumWidth(120);
    g->addWidget(StCodigo, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Descripcion"), this), 1, 0);
    StNombre = PanelControl(this, "StNombre");
    StNombre->setMinimumWidth(300);
    g->addWidget(StNombre, 1, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Cantidad"), this), 2, 0);
    EdCantidad = new QLineEdit(QStringLiteral("1"), this);
    EdCantidad->setObjectName(QStringLiteral("EdCantidad"));
    EdCantidad->setAlignment(Qt::AlignRight);
    EdCantidad->setMaxLength(10);
    g->addWidget(EdCantidad, 2, 1);
    StUnidad = PanelControl(this, "StUnidad");
    StUnidad->setMinimumWidth(90);
    g->addWidget(StUnidad, 2, 2);
    CbUnidad = new QComboBox(this);
    CbUnidad->setObjectName(QStringLiteral("CbUnidad"));
    CbUnidad->addItems(UnidadesMedida);
    // The box stays on its first entry because the user never sees it; BitOkClick still reads its
    // text, so it must hold the list.
    CbUnidad->setCurrentIndex(0);
    CbUnidad->hide();
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    BitOk = BotonControl(this, "BitOk", QStringLiteral("&Ok."));
    BitAbandona = BotonControl(this, "BitAbandona", QStringLiteral("Abandona"));
    botones->addWidget(BitOk);
    botones->addWidget(BitAbandona);
    g->addLayout(botones, 3, 0, 1, 4);
    AlPulsar(BitOk, this, &TFAgregaProducto::BitOkClick);
    AlPulsar(BitAbandona, this, &TFAgregaProducto::BitAbandonaClick);
    connect(EdCantidad, &QLineEdit::returnPressed, this, [this] { BitOk->setFocus(); });
    // editingFinished comes both on Enter and on losing the focus, so CalculaUnidad can run twice
    // for one entry. It only reads the table and sets a label, so repeating it changes nothing.
    connect(EdCantidad, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { CalculaUnidad(); }); });
    setFixedSize(sizeHint());
}

void TFAgregaProducto::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // activada_ limits the activation to the first show. Without it, showing the dialog again
    // would open the lookup a second time.
    ActivaAlMostrar(this, activada_);
}

void TFAgregaProducto::FormActivate()
{
    // A lookup closed without a choice must not hand on a code of before.
    CodigoHelp.clear();
    NombreHelp.clear();
    Parametro22.clear();
    // The lookup has to be closed again before the next statement runs, since its answer is read
    // from the globals right after this choice. For example, "P" opens the sale products, while
    // "R" falls through to the sub-recipes.
    if (ModoLlamada == u"M")
        MuestraForma<TFHelpArticulos>();
    else if (ModoLlamada == u"P")
        MuestraForma<TFHelpPlatosPrep>();
    else
        MuestraForma<TFHelpRecetas>();
    // Both conditions are needed: Parametro22 is "1" only after a confirmed choice, and a chosen
    // row may still have an empty code. Either failure closes the picker before the quantity is
    // asked for.
    if (Parametro22 != u"1" || CodigoHelp.isEmpty()) {
        CodigoHelp.clear();
        reject();
        return;
    }
    MuestraElegido();
    EdCantidad->setFocus();
    EdCantidad->selectAll();
}

void TFAgregaProducto::MuestraElegido()
{
    // The labels take over the answer from the globals here; from now on the picker works from
    // StCodigo.
    StCodigo->setText(CodigoHelp);
    StNombre->setText(NombreHelp);
    CalculaUnidad();
}

void TFAgregaProducto::CalculaUnidad()
{
    // FindKey searches by the cursor's index, so the cursor is opened on Codigo. It is local to
    // this call and leaves the tables of Dt1 where they are.
    CursorPropio inv(PathDatos, QStringLiteral("Inventario"), QStringLiteral("Codigo"));
    // The unit is stored as an index in UniVtaIdx: a text "3" becomes the number 3 and then the
    // name at that index. An index outside the list gives an empty label, while "?" means that the
    // code is empty or not in Inventario, as for a sub-recipe without an article of the same code.
    if (!StCodigo->text().isEmpty() && inv.tabla.FindKey({StCodigo->text()}))
        StUnidad->setText(
            NombreUnidad(int(EnteroTexto(ExtraeDigitos(inv.tabla.FieldByName(QStringLiteral("UniVtaIdx")).AsString())))));
    else
        StUnidad->setText(QStringLiteral("?"));
}

void TFAgregaProducto::BitOkClick()
{
    Parametro3 = EdCantidad->text();
    Parametro4 = CbUnidad->currentText();
    // Set again from the label, so that the code returned is the one on screen even if the global
    // has changed since the lookup closed.
    CodigoHelp = StCodigo->text();
    accept();
}

void TFAgregaProducto::BitAbandonaClick()
{
    // Parametro22 still holds the "1" of the lookup at this point, so callers must judge by
    // CodigoHelp and Parametro3.
    Parametro3.clear();
    Parametro4.clear();
    CodigoHelp.clear();
    reject();
}

// ---- the recipe lookups ------------------------------------------------------------

AyudaRecetaBase::AyudaRecetaBase(QWidget* parent, TTable& tabla, const QString& titulo, bool conPrecio)
    : QDialog(parent), tabla_(tabla), conPrecio_(conPrecio)
{
    using namespace ayudarecetas_detail;
    setWindowTitle(titulo);
    PintaFondo(this, ColorBgr(ColorForma1));
    auto* raiz = new QVBoxLayout(this);
    auto* paginas = new QTabWidget(this);
    auto* hoja = new QWidget(paginas);
    paginas->addTab(hoja, QStringLiteral("Articulos"));
    auto* v = new QVBoxLayout(hoja);
    v->setContentsMargins(2, 2, 2, 2);
    DbGrilla = new QTableView(hoja);
    DbGrilla->setObjectName(QStringLiteral("DbGrilla"));
    v->addWidget(DbGrilla);
    raiz->addWidget(paginas, 1);

    auto* panel = new QGridLayout;
    StNombre = PanelControl(this, "StNombre");
    panel->addWidget(StNombre, 0, 0, 1, 4);
    // These three labels are created in both variants, so the pointers are always valid. Only the
    // variant with prices puts them in the layout.
    StPrecio = PanelControl(this, "StPrecio");
    StRubro = PanelControl(this, "StRubro");
    StFamilia = PanelControl(this, "StFamilia");
    if (conPrecio_) {
        panel->addWidget(new QLabel(QStringLiteral("Precio:"), this), 1, 0);
        panel->addWidget(StPrecio, 1, 1);
        panel->addWidget(new QLabel(QStringLiteral("Rubro:"), this), 2, 0);
        panel->addWidget(StRubro, 2, 1);
        panel->addWidget(new QLabel(QStringLiteral("Familia:"), this), 2, 2);
        panel->addWidget(StFamilia, 2, 3);
    } else {
        // A child widget outside the layout would otherwise appear in the top left corner, over
        // the other controls.
        StPrecio->hide();
        StRubro->hide();
        StFamilia->hide();
    }
    panel->addWidget(new QLabel(QStringLiteral("Nombre  "), this), 3, 0);
    EdiNombre = new QLineEdit(this);
    EdiNombre->setObjectName(QStringLiteral("EdiNombre"));
    auto* busqueda = new BusquedaAyuda(
        DbGrilla, [this](int t) { return DbGrillaKeyDown(t); }, [this](QChar c) { DbGrillaKeyPress(c); });
    busqueda->VigilaTexto(EdiNombre, [this](int t) { return EdiNombreKeyDown(t); });
    panel->addWidget(EdiNombre, 3, 1, 1, 3);
    panel->setColumnStretch(1, 1);
    panel->setColumnStretch(3, 1);
    raiz->addLayout(panel);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    BitSalir = BotonControl(this, "BitSalir", QStringLiteral("Salir"));
    BitImprime = BotonControl(this, "BitImprime", QStringLiteral("Imprime"));
    BitOk = BotonControl(this, "BitOk", QStringLiteral("Ok."));
    for (QPushButton* b : {BitSalir, BitImprime, BitOk})
        botones->addWidget(b);
    raiz->addLayout(botones);

    // Created idle: the interval is set and the timer started in FormActivate, once the table is
    // ordered and the model filled.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    AlPulsar(BitSalir, this, &AyudaRecetaBase::BitSalirClick);
    AlPulsar(BitImprime, this, &AyudaRecetaBase::BitImprimeClick);
    AlPulsar(BitOk, this, &AyudaRecetaBase::Elige);
    connect(DbGrilla, &QTableView::doubleClicked, this, [this] { EjecutaProtegido([this] { Elige(); }); });
    connect(Timer1, &QTimer::timeout, this, [this] { EjecutaProtegido([this] { Timer1Timer(); }); });

    QVector<ModeloTabla::Columna> columnas{{QStringLiteral("Codigo"), QStringLiteral("Codigo ")},
                                          {QStringLiteral("Nombre"), QStringLiteral("Nombre ")}};
    if (conPrecio_)
        columnas.push_back({QStringLiteral("Precio"), QStringLiteral("Precio 1")});
    Modelo = new ModeloTabla(tabla_, columnas, this);
    Modelo->Enlaza(DbGrilla);
    DbGrilla->setColumnWidth(0, 110);
    DbGrilla->setColumnWidth(1, 300);
    // Must follow Enlaza: a view gets a new selection model along with its model, and a connection
    // made earlier would be to the wrong object.
    connect(DbGrilla->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { EjecutaProtegido([this] { MuestraDetalle(); }); });
    resize(conPrecio_ ? 560 : 480, 480);
}

AyudaRecetaBase::~AyudaRecetaBase()
{
    // Deleted by hand while the grid and the rest of the dialog still exist, instead of with the
    // other children in the base destructor. Qt takes a deleted child off its parent's list, so it
    // is not deleted twice.
    delete Modelo;
    Modelo = nullptr;
}

void AyudaRecetaBase::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void AyudaRecetaBase::FormActivate()
{
    // The order is set before First, so that the list opens on the first name, and the model is
    // rebuilt only afterwards, because its rows follow the table's order.
    tabla_.SetIndexFieldNames(QStringLiteral("Nombre"));
    tabla_.First();
    Modelo->Reinicia();
    Modelo->MuestraActual();
    MuestraDetalle();
    BitImprime->setEnabled(Comandos::Existe(ayudarecetas_detail::kSelector));
    Timer1->setInterval(IntervaloRefresco > 0 ? IntervaloRefresco : 1000);
    Timer1->start();
    DbGrilla->setFocus();
}

void AyudaRecetaBase::MuestraDetalle()
{
    if (!conPrecio_)
        return;
    // A table that is at its beginning and its end at once has no rows. The fields are then shown
    // as empty texts instead of being read.
    const bool hay = tabla_.Active() && !(tabla_.Eof() && tabla_.Bof());
    const auto campo = [&](const char* n) { return hay ? CampoTexto(tabla_, QString::fromLatin1(n)) : QString(); };
    StNombre->setText(campo("Nombre"));
    StPrecio->setText(AlineaTexto(FormateaMiles(FormateaNumero(campo("Precio"), 0)), QStringLiteral("D"), 10));
    StRubro->setText(hay ? BuscaNombreCodigo(campo("Rubro"), &Dt1->TRubros) : QString());
    StFamilia->setText(hay ? BuscaNombreCodigo(campo("Familia"), &Dt1->TFamilias) : QString());
}

void AyudaRecetaBase::Busca()
{
    // The typed text is compared with the current index, so this finds names only while the table
    // is ordered by Nombre.
    tabla_.FindNearest({EdiNombre->text()});
    Modelo->MuestraActual();
    MuestraDetalle();
}

void AyudaRecetaBase::DbGrillaKeyPress(QChar tecla)
{
    BuscaTecleado(EdiNombre, tecla, tabla_, Modelo);
    MuestraDetalle();
}

bool AyudaRecetaBase::DbGrillaKeyDown(int tecla)
{
    // The first callback chooses the row. The second closes through reject() without setting
    // porCodigo_, so done() then leaves the order by Nombre in place.
    return TeclaEspecialBusqueda(tecla, EdiNombre, [this] { Elige(); }, [this] { reject(); });
}

bool AyudaRecetaBase::EdiNombreKeyDown(int tecla)
{
    // In the edit the first callback only searches and moves to the grid; choosing takes a further
    // key there.
    return TeclaEspecialBusqueda(tecla, EdiNombre, [this] { Busca(), DbGrilla->setFocus(); }, [this] { reject(); });
}

void AyudaRecetaBase::Elige()
{
    if (tabla_.IsEmpty())
        return;
    // The fields below are read from the table's cursor, so it is first moved to the row
    // highlighted in the grid.
    if (DbGrilla->currentIndex().isValid())
        Modelo->IrAFila(DbGrilla->currentIndex().row());
    CodigoPlato = CodigoHelp = tabla_.FieldByName(QStringLiteral("Codigo")).AsString();
    NombrePlato = NombreHelp = tabla_.FieldByName(QStringLiteral("Nombre")).AsString();
    Parametro22 = QStringLiteral("1");
    // Must be set before accept(), which runs done() at once, where the flag is read.
    porCodigo_ = true;
    accept();
}

void AyudaRecetaBase::BitSalirClick()
{
    // TFAgregaProducto accepts nothing but "1" here, so "0" makes it close without a line.
    Parametro22 = QStringLiteral("0");
    porCodigo_ = true;
    reject();
}

void AyudaRecetaBase::BitImprimeClick()
{
    if (!Comandos::Existe(ayudarecetas_detail::kSelector))
        return;
    // The selector gets its mode through the same global that TFAgregaProducto uses; the picker
    // has already read it before opening this lookup.
    ModoLlamada = QStringLiteral("Articulos");
    Comandos::Ejecuta(ayudarecetas_detail::kSelector);
    // The command may have moved or reordered the shared table, so the order by name, the rows and
    // the panel are all set up anew.
    tabla_.SetIndexFieldNames(QStringLiteral("Nombre"));
    Modelo->Reinicia();
    Modelo->MuestraActual();
    MuestraDetalle();
}

void AyudaRecetaBase::Timer1Timer()
{
    // Read again on every tick, so a changed IntervaloRefresco takes effect without reopening the
    // dialog. A value of 0 or less gives 1000 ms, as a zero interval would fire continuously.
    Timer1->setInterval(IntervaloRefresco > 0 ? IntervaloRefresco : 1000);
    // A closed table cannot be refreshed, and one being edited must not have its pending record
    // disturbed.
    if (!tabla_.Active() || tabla_.State() != TDataSetState::Browse)
        return;
    tabla_.Refresh();
    if (Modelo->Refresca())
        Modelo->MuestraActual();
}

void AyudaRecetaBase::done(int resultado)
{
    // accept() and reject() both end here. Stopping the timer first keeps a tick from refreshing
    // the table while it is being reordered.
    Timer1->stop();
    EjecutaProtegido([this] {
        // This leaves only the lambda, so the dialog still closes through QDialog::done.
        if (!tabla_.Active())
            return;
        tabla_.CancelRange();
        if (porCodigo_) {
            // The code is read before the index changes and searched for afterwards, so the table
            // ends up ordered by Codigo and still on the same row.
            const QString codigo = CampoTexto(tabla_, QStringLiteral("Codigo"));
            tabla_.SetIndexFieldNames(QStringLiteral("Codigo"));
            if (!codigo.isEmpty())
                tabla_.FindKey({codigo});
        }
        tabla_.Refresh();
    });
    QDialog::done(resultado);
}

TFHelpRecetas::TFHelpRecetas(QWidget* parent)
    : AyudaRecetaBase(parent, Dt1->TSubCompuesto, QStringLiteral("Maestro de Recetas"), false)
{
    // The base holds a reference to TSubCompuesto, not a copy, so its order and position change
    // for other users of that table too.
    setObjectName(QStringLiteral("FHelpRecetas"));
}

TFHelpPlatosPrep::TFHelpPlatosPrep(QWidget* parent)
    : AyudaRecetaBase(parent, Dt1->TCompuesto, QStringLiteral("Maestro de Platos Preparados"), true)
{
    // With prices on, the base adds the Precio column and fills the panel from TRubros and
    // TFamilias.
    setObjectName(QStringLiteral("FHelpPlatosPrep"));
}
