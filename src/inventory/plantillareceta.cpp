/*
 * Runs a browse-and-edit form for products made up of other items, with a list of headers and the
 * lines of the chosen one. CargaEdit and CargaDetalle copy the stored lines into a temporary work
 * table, where lines are added and removed. BitAceptaClick then has GrabaDatos and GrabaLineas
 * write header and lines in one transaction. modo_ tells browsing from editing, and cargadas_
 * remembers which stored lines were loaded, so that the removed ones can be deleted on saving.
 * Screens add their own fields through optional callbacks, which are tested before use.
 */
#include "inventory/plantillareceta.h"

#include "core/datos.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/inventario_receta.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "core/tfhelptablas.h"
#include "core/utilidades.h"
#include "inventory/articulos.h"
#include "inventory/ayudarecetas.h"
#include "platform/controles.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/formatos.h"
#include "platform/mensajes.h"
#include "reports/tablatrabajo.h"

#include <QBoxLayout>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>

namespace plantillareceta_detail {

enum { TabCodigo = 0, TabNombre = 1 };
const QString kRepetido = QStringLiteral("Codigo ya ingresado al archivo. Verifique.");
const QString kSinCabecera = QStringLiteral("Codigo de producto compuesto debe ser ingresado.");
const QString kSoloDigitos = QStringLiteral("El codigo del producto lleva solo digitos.");

// The shortest text of a quantity, with the regional separator.
QString TextoCantidad(double q)
{
    return TextoNumero(RedondeaCantidad(q));
}

}  // namespace plantillareceta_detail

// Accepts a point typed as decimal separator where the region uses a comma. "2.5" has one point
// and no comma, so it is read as "2,5". "1.250,5" and "1.250.000" go through unchanged, since a
// comma or a second point shows that the points group thousands. By the same rule "1.250" is read
// as "1,250", one and a quarter.
double LeeCantidad(const QString& texto)
{
    const QChar decimal = Formato().SeparadorDecimal;
    const QString t = texto.trimmed();
    if (decimal == u',' && !t.contains(u',') && t.count(u'.') == 1)
        return NumeroTexto(QString(t).replace(u'.', u','), 3);
    return NumeroTexto(t, 3);
}

// Gives the new name to each row of TArtPubs with this code; with no such row the loop does
// nothing. Writing the two names leaves the key Codigo alone, so the rows stay in the range while
// it is walked. The table is left indexed by Codigo, with the range lifted.
void RenombraBotones(const QString& codigo, const QString& nombre)
{
    TTable& botones = Dt1->TArtPubs;
    botones.SetIndexFieldNames(QStringLiteral("Codigo"));
    botones.SetRange({codigo});
    for (botones.First(); !botones.Eof(); botones.Next())
        EscribeFila(botones, false, [&] {
            botones.FieldByName(QStringLiteral("Nombre")) = nombre;
            botones.FieldByName(QStringLiteral("RegNombre")) = nombre;
        });
    botones.CancelRange();
}

PlantillaReceta::PlantillaReceta(QWidget* forma, Config config) : QObject(forma), forma_(forma), config_(std::move(config))
{
    using namespace plantillareceta_detail;
    TabOrden = new QTabBar(forma);
    TabOrden->setObjectName(QStringLiteral("TabOrden"));
    TabOrden->addTab(QStringLiteral("Por Codigo"));
    TabOrden->addTab(QStringLiteral("Por Nombre"));
    TabOrden->setFocusPolicy(Qt::NoFocus);
    DBGridCabecera = new QTableView(forma);
    DBGridCabecera->setObjectName(QStringLiteral("DBGridCabecera"));
    DBGridCabecera->installEventFilter(this);
    LbBusca = new QLabel(QStringLiteral("Nombre  "), forma);
    LbBusca->setObjectName(QStringLiteral("LbBusca"));
    EdBusca = new QLineEdit(forma);
    EdBusca->setObjectName(QStringLiteral("EdBusca"));
    EdBusca->installEventFilter(this);
    BitBuscar = BotonControl(forma, "BitBuscar", QStringLiteral("&Buscar"));
    BitAgrega = BotonControl(forma, "BitAgrega", QStringLiteral("Agrega"));
    BitModifica = BotonControl(forma, "BitModifica", QStringLiteral("Modifica"));
    BitElimina = BotonControl(forma, "BitElimina", QStringLiteral("Elimina"));
    BitAbandona = BotonControl(forma, "BitAbandona", QStringLiteral("Abandona"));
    DBGridLineas = new QTableView(forma);
    DBGridLineas->setObjectName(QStringLiteral("DBGridLineas"));
    DBGridLineas->installEventFilter(this);
    BitAcepta = BotonControl(forma, "BitAcepta", QStringLiteral("Aceptar"));
    BitElim2 = BotonControl(forma, "BitElim2", QStringLiteral("Elimina"));
    BitAgrega2 = BotonControl(forma, "BitAgrega2", QStringLiteral("Agrega"));

    AlPulsar(BitBuscar, this, &PlantillaReceta::FindNombre);
    AlPulsar(BitAgrega, this, &PlantillaReceta::BitAgregaClick);
    AlPulsar(BitModifica, this, &PlantillaReceta::BitModificaClick);
    AlPulsar(BitElimina, this, &PlantillaReceta::BitEliminaClick);
    AlPulsar(BitAbandona, this, &PlantillaReceta::BitAbandonaClick);
    AlPulsar(BitAcepta, this, &PlantillaReceta::BitAceptaClick);
    AlPulsar(BitElim2, this, &PlantillaReceta::BitElim2Click);
    AlPulsar(BitAgrega2, this, &PlantillaReceta::BitAgrega2Click);
    connect(TabOrden, &QTabBar::currentChanged, this, [this] { EjecutaProtegido([this] { TabOrdenChange(); }); });
    connect(DBGridCabecera, &QTableView::doubleClicked, this,
            [this] { EjecutaProtegido([this] { BitModificaClick(); }); });
    connect(DBGridLineas, &QTableView::clicked, this, [this] { EjecutaProtegido([this] { DBGridLineasClick(); }); });

    // The work table must exist before ModeloLineas is built further down, because that model is
    // given the table Trabajo() returns.
    trabajo_ = std::make_unique<TablaTrabajo>(config_.definicion, QStringLiteral("Codigo;CodArt"));
    ModeloCabecera = new ModeloTabla(Cabecera(),
                                     {{QStringLiteral("Codigo"), QStringLiteral("Codigo ")},
                                      {QStringLiteral("Nombre"), QStringLiteral("Nombre ")}},
                                     this);
    ModeloCabecera->Enlaza(DBGridCabecera);
    DBGridCabecera->setColumnWidth(1, 200);
    // A view gets a new selection model when its model is set, so this connection has to come
    // after Enlaza. The test for editing matters because CargaEdit empties the work table: without
    // it, a change of current row would throw away unsaved lines.
    connect(DBGridCabecera->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (!Editando())
            EjecutaProtegido([this] { CargaEdit(); });
    });
    ModeloLineas = new ModeloTabla(Trabajo(), config_.columnasLineas, this);
    ModeloLineas->Enlaza(DBGridLineas);
    DBGridLineas->setColumnWidth(1, 200);
    for (QTableView* g : {DBGridCabecera, DBGridLineas}) {
        g->setWordWrap(false);
        g->verticalHeader()->setDefaultSectionSize(22);
    }
}

// Left to the parent, the models would be deleted by the QObject destructor, which runs after the
// members, trabajo_ among them, are already destroyed.
PlantillaReceta::~PlantillaReceta()
{
    // The models read the tables: they go before the work table.
    delete ModeloLineas;
    ModeloLineas = nullptr;
    delete ModeloCabecera;
    ModeloCabecera = nullptr;
}

// The widgets were created as children of the form; setting the finished layout on the panel makes
// them children of the panel. The list takes the spare height, while the width stays fixed.
QWidget* PlantillaReceta::PanelNavegacion(QWidget* padre)
{
    auto* izq = new QVBoxLayout;
    izq->addWidget(TabOrden);
    izq->addWidget(DBGridCabecera, 1);
    auto* busca = new QHBoxLayout;
    busca->addWidget(LbBusca);
    busca->addWidget(EdBusca, 1);
    busca->addWidget(BitBuscar);
    izq->addLayout(busca);
    auto* botones = new QHBoxLayout;
    for (QPushButton* b : {BitAgrega, BitModifica, BitElimina, BitAbandona})
        botones->addWidget(b);
    izq->addLayout(botones);
    auto* panel = new QWidget(padre);
    panel->setLayout(izq);
    panel->setFixedWidth(330);
    return panel;
}

// Puts the navigation panel on the left and a tab page on the right, which takes the remaining
// width. The layout returned is the page's own and still empty, for the screen to fill.
QVBoxLayout* PlantillaReceta::HojaEditor(QDialog* forma, const QString& titulo)
{
    auto* raiz = new QHBoxLayout(forma);
    raiz->addWidget(PanelNavegacion(forma));
    auto* paginas = new QTabWidget(forma);
    auto* hoja = new QWidget(paginas);
    paginas->addTab(hoja, titulo);
    raiz->addWidget(paginas, 1);
    return new QVBoxLayout(hoja);
}

// Returns the empty row under the grid; PanelCosto and BotonesLineas take such a row and add to it
// from left to right, so the order of the calls sets the order on screen.
QHBoxLayout* PlantillaReceta::Lineas(QVBoxLayout* v, QWidget* hoja)
{
    v->addWidget(new QLabel(QStringLiteral("Producto compuesto por:"), hoja));
    v->addWidget(DBGridLineas, 1);
    auto* fila = new QHBoxLayout;
    v->addLayout(fila);
    return fila;
}

QLabel* PlantillaReceta::PanelCosto(QHBoxLayout* fila, QWidget* hoja, const QString& etiqueta)
{
    fila->addWidget(new QLabel(etiqueta, hoja));
    QLabel* costo = PanelControl(hoja, "StCosto", 100);
    costo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    fila->addWidget(costo);
    return costo;
}

void PlantillaReceta::BotonesLineas(QHBoxLayout* fila)
{
    fila->addWidget(BitAgrega2);
    fila->addWidget(BitElim2);
    fila->addWidget(BitAcepta);
}

// Rereads the list only when nothing is being edited and the table is open in the Browse state, so
// that a refresh does not disturb a header that is being written.
void PlantillaReceta::RefrescaCabecera()
{
    TTable& c = Cabecera();
    if (Editando() || !c.Active() || c.State() != TDataSetState::Browse)
        return;
    c.Refresh();
    if (ModeloCabecera->Refresca())
        ModeloCabecera->MuestraActual();
}

TTable& PlantillaReceta::Trabajo() { return trabajo_->tabla; }

// QTabBar signals only a real change of tab. If the name tab is already current, setCurrentIndex
// would do nothing, so the order is applied by a direct call; otherwise the signal leads to
// TabOrdenChange.
void PlantillaReceta::FormActivate()
{
    Navega();
    if (TabOrden->currentIndex() == plantillareceta_detail::TabNombre)
        TabOrdenChange();
    else
        TabOrden->setCurrentIndex(plantillareceta_detail::TabNombre);
    DBGridCabecera->setFocus();
}

// Both indexes start with Tipo, so headers of one type stay together and FindNombre can search
// with the type followed by the typed text. The result tells whether the order is by code.
bool PlantillaReceta::OrdenaCabecera()
{
    const bool porCodigo = TabOrden->currentIndex() == plantillareceta_detail::TabCodigo;
    Cabecera().SetIndexFieldNames(porCodigo ? QStringLiteral("Tipo;Codigo") : QStringLiteral("Tipo;Nombre"));
    return porCodigo;
}

void PlantillaReceta::TabOrdenChange()
{
    const bool porCodigo = OrdenaCabecera();
    LbBusca->setText(porCodigo ? QStringLiteral("Codigo") : QStringLiteral("Nombre"));
    Cabecera().First();
    ModeloCabecera->Reinicia();
    ModeloCabecera->MuestraActual();
    if (!Editando())
        CargaEdit();
}

// Replaces what the editor holds with the current header and its lines, so unsaved work is lost;
// callers use it while browsing or just before editing starts. An empty list gives an empty code.
// The header callback goes first, because CargaDetalle takes the code from the codigo box when
// there is one.
void PlantillaReceta::CargaEdit()
{
    trabajo_->Vacia();
    cargadas_.clear();
    TTable& c = Cabecera();
    codigoCargado_ = c.IsEmpty() ? QString() : c.FieldByName(QStringLiteral("Codigo")).AsString();
    if (cargaCabecera)
        cargaCabecera();
    CargaDetalle();
}

void PlantillaReceta::CargaDetalle()
{
    TTable& w = Trabajo();
    const QString cab = codigo ? codigo->text().trimmed() : codigoCargado_;
    if (!cab.isEmpty()) {
        CursorPropio lineas(PathDatos, config_.tablaLineas, QStringLiteral("Codigo;CodArt"));
        lineas.tabla.SetRange({cab});
        // One transaction on the temporary folder covers the whole copy, so the rows are confirmed
        // together after the loop.
        TransaccionDatos t(PathTemporal);
        for (lineas.tabla.First(); !lineas.tabla.Eof(); lineas.tabla.Next()) {
            const QString art = lineas.tabla.FieldByName(QStringLiteral("CodArt")).AsString();
            // The work table holds one row per header and article. If the stored lines repeat an
            // article, the first one stays and the later ones are skipped, their quantities not
            // added.
            if (w.FindKey({cab, art}))
                continue;
            EscribeFila(w, true, [&] {
                w.FieldByName(QStringLiteral("Codigo")) = cab;
                w.FieldByName(QStringLiteral("CodArt")) = art;
                // The quantity is kept as text in the work table; SumaLinea and GrabaLineas turn
                // it back into a number with LeeCantidad.
                w.FieldByName(QStringLiteral("Cantidad")) =
                    plantillareceta_detail::TextoCantidad(lineas.tabla.FieldByName(QStringLiteral("Cantidad")).AsFloat());
                for (const auto& [linea, trabajo] : config_.camposLinea)
                    w.FieldByName(trabajo) = lineas.tabla.FieldByName(linea).AsString();
            });
            cargadas_.insert(art);
        }
        t.Confirma();
    }
    w.First();
    ModeloLineas->Reinicia();
    if (despuesDeCargar)
        despuesDeCargar();
}

void PlantillaReceta::SumaLinea(const QString& codArt, double cantidad, const std::function<void(TTable&)>& campos)
{
    TTable& w = Trabajo();
    const QString cab = codigo ? codigo->text().trimmed() : codigoCargado_;
    const bool existe = w.FindKey({cab, codArt});
    const double previa = existe ? LeeCantidad(w.FieldByName(QStringLiteral("Cantidad")).AsString()) : 0;
    EscribeFila(w, !existe, [&] {
        w.FieldByName(QStringLiteral("Codigo")) = cab;
        w.FieldByName(QStringLiteral("CodArt")) = codArt;
        w.FieldByName(QStringLiteral("Cantidad")) = plantillareceta_detail::TextoCantidad(previa + cantidad);
        if (campos)
            campos(w);
    });
    ModeloLineas->Reinicia();
    ModeloLineas->MuestraActual();
}

void PlantillaReceta::CargaArticulo(const QString& codigoArt, const QString& cantidad)
{
    CursorPropio inv(PathDatos, QStringLiteral("Inventario"), QStringLiteral("Codigo"));
    if (codigoArt.isEmpty() || !inv.tabla.FindKey({codigoArt}))
        return;   // only a stock article makes an article line
    const QString nombre = inv.tabla.FieldByName(QStringLiteral("Nombre")).AsString();
    const QString unidad =
        NombreUnidad(int(EnteroTexto(ExtraeDigitos(inv.tabla.FieldByName(QStringLiteral("UniVtaIdx")).AsString()))));
    QString bodega, nomBodega;
    if (config_.pideBodega) {
        // The help screen takes its settings and gives its answer through globals. CodigoHelp is
        // emptied first, so the article code left there by the product picker is not taken for a
        // room. With no room chosen the line is still added, with both room fields blank.
        TablaHelp = QStringLiteral("Bodegas");
        HelpConMantencion = 1;
        HelpIndicador = 1;
        ModoLlamada.clear();
        CodigoHelp.clear();
        MuestraForma<TFHelpTablas>();
        bodega = CodigoHelp;
        if (!bodega.isEmpty()) {
            CursorPropio b(PathDatos, QStringLiteral("Bodega"), QStringLiteral("Codigo"));
            // The line carries at most the first six characters of the room's name: "Cocina fria"
            // becomes "Cocina".
            if (b.tabla.FindKey({bodega}))
                nomBodega = b.tabla.FieldByName(QStringLiteral("Nombre")).AsString().left(6);
        }
    }
    SumaLinea(codigoArt, LeeCantidad(cantidad), [&](TTable& w) {
        w.FieldByName(QStringLiteral("Nombre")) = nombre;
        w.FieldByName(QStringLiteral("Unidad")) = unidad;
        // The work table's fields come from the screen's configuration, so cost and room are
        // written only where the table has them.
        if (w.HasField(QStringLiteral("Costo")))
            w.FieldByName(QStringLiteral("Costo")) = QStringLiteral("0");
        if (w.HasField(QStringLiteral("Bodega"))) {
            w.FieldByName(QStringLiteral("Bodega")) = bodega;
            w.FieldByName(QStringLiteral("NomBodega")) = nomBodega;
        }
    });
}

// The counterpart of CargaArticulo for a code found in ISubCompuesto; an unknown code adds
// nothing. The unit is the one the picker returned, whereas an article line takes its unit from
// the stock record.
void PlantillaReceta::CargaReceta(const QString& codigoRec, const QString& cantidad, const QString& unidad)
{
    CursorPropio sub(PathDatos, QStringLiteral("ISubCompuesto"), QStringLiteral("Codigo"));
    if (codigoRec.isEmpty() || !sub.tabla.FindKey({codigoRec}))
        return;
    const QString nombre = sub.tabla.FieldByName(QStringLiteral("Nombre")).AsString();
    SumaLinea(codigoRec, LeeCantidad(cantidad), [&](TTable& w) {
        w.FieldByName(QStringLiteral("Nombre")) = nombre;
        w.FieldByName(QStringLiteral("Unidad")) = unidad;
    });
}

void PlantillaReceta::BitAgrega2Click()
{
    if (!Editando())
        return;
    Parametro2 = config_.parametro2;
    // Emptied so that a quantity left from an earlier pick cannot pass the test in AgregaElegido,
    // which treats an empty quantity as nothing chosen.
    Parametro3.clear();
    Parametro4.clear();
    QString modo = config_.modoPicker;
    if (config_.conEleccion) {
        ModoLlamada = config_.modoEleccion;
        // The choice screen answers in this global. It starts at "0", so unless the screen sets
        // "M" or "R" the method ends without opening the picker.
        Parametro29 = QStringLiteral("0");
        MuestraForma<TFSel_Prod_Receta>();
        modo = Parametro29;
        if (modo != u"M" && modo != u"R")
            return;
    }
    AgregaElegido(modo);
}

void PlantillaReceta::TeclaF1()
{
    if (!Editando())
        return;
    Parametro2 = config_.parametro2;
    Parametro3.clear();
    Parametro4.clear();
    // F1 loads what it offers.
    AgregaElegido(config_.modoF1);
}

// Opens the picker and passes its answer to one of three loaders. A screen's cargaLinea callback
// takes precedence whatever the mode; without it "M" leads to CargaArticulo and other modes to
// CargaReceta.
void PlantillaReceta::AgregaElegido(const QString& modo)
{
    ModoLlamada = modo;
    MuestraForma<TFAgregaProducto>();
    // Copies: the room lookup of an article line answers in the same globals.
    const QString elegido = CodigoHelp, cantidad = Parametro3, unidad = Parametro4;
    // Nothing chosen, or the picker abandoned: no line.
    if (elegido.isEmpty() || cantidad.isEmpty())
        return;
    if (cargaLinea)
        cargaLinea(elegido, cantidad, unidad);
    else if (modo == u"M")
        CargaArticulo(elegido, cantidad);
    else
        CargaReceta(elegido, cantidad, unidad);
    DBGridLineas->setFocus();
}

void PlantillaReceta::BitElim2Click()
{
    TTable& w = Trabajo();
    if (!Editando() || w.IsEmpty())
        return;
    // The grid's selected row and the table's current row can differ, so the table is moved to the
    // selection first; Delete acts on the table's row.
    if (DBGridLineas->currentIndex().isValid())
        ModeloLineas->IrAFila(DBGridLineas->currentIndex().row());
    // Called before the deletion, while the article code can still be read from the row.
    if (lineaEliminada)
        lineaEliminada(w.FieldByName(QStringLiteral("CodArt")).AsString());
    // Only the work row goes now; the stored line goes when "Aceptar" saves.
    w.Delete();
    w.Prior();
    ModeloLineas->Reinicia();
    ModeloLineas->MuestraActual();
    if (despuesDeCargar)
        despuesDeCargar();
    DBGridLineas->setFocus();
}

// Sets the order of the current tab again before searching, since the keys given to FindNearest
// must match the index: type and code, or type and name. The nearest header becomes current even
// without an exact match, and its lines are loaded unless an edit is open.
void PlantillaReceta::FindNombre()
{
    OrdenaCabecera();
    Cabecera().FindNearest({config_.tipo, EdBusca->text()});
    ModeloCabecera->Refresca();
    ModeloCabecera->MuestraActual();
    if (!Editando())
        CargaEdit();
    DBGridCabecera->setFocus();
}

void PlantillaReceta::EdBuscaClick()
{
    EdBusca->clear();
    TabOrdenChange();
}

// Checks a code only while adding, as a modified header keeps its code. The search uses its own
// cursor, so the list keeps its order and position. Both tests run, so a repeated code is still
// given to validaCodigo. GrabaDatos repeats the duplicate test inside its transaction.
bool PlantillaReceta::EvalGrabar()
{
    if (modo_ != u"Agrega" || !codigo)
        return true;
    const QString cab = codigo->text().trimmed();
    bool bien = true;
    {
        CursorPropio c(PathDatos, Cabecera().TableName, QStringLiteral("Codigo"));
        if (c.tabla.FindKey({cab})) {
            Mensajes::Aviso(plantillareceta_detail::kRepetido);
            bien = false;
        }
    }
    if (validaCodigo && !validaCodigo(cab))
        bien = false;
    return bien;
}

void PlantillaReceta::FijaCodigo(QLineEdit* edit)
{
    codigo = edit;
    if (!config_.soloDigitos)
        return;
    // textEdited fires for typing but not for setText, so the correction below does not call this
    // handler again.
    connect(edit, &QLineEdit::textEdited, this, [edit](const QString& texto) {
        QString digitos;
        for (const QChar c : texto)
            if (c.isDigit())
                digitos += c;
        if (digitos == texto)
            return;
        // Computed before setText, which moves the cursor to the end. With "12a3" and the cursor
        // after the "a", position 3 less one removed character gives 2, so typing goes on between
        // the 2 and the 3.
        const int cursor = edit->cursorPosition() - int(texto.size() - digitos.size());
        edit->setText(digitos);
        edit->setCursorPosition(std::max(0, cursor));
        Mensajes::Aviso(plantillareceta_detail::kSoloDigitos);
    });
}

// Applies the code rules on leaving the box while adding; a refused code brings the focus back to
// it.
void PlantillaReceta::EdCodigoExit()
{
    if (!codigo || modo_ != u"Agrega")
        return;
    if (config_.soloDigitos && !codigo->text().trimmed().isEmpty())
        codigo->setText(ExtraeDigitos(codigo->text()));
    if (!EvalGrabar())
        codigo->setFocus();
}

// The two groups are switched in opposite directions, so the list and its search cannot be used
// during an edit, nor the line buttons outside one. BitAbandona is in neither group and keeps its
// state.
void PlantillaReceta::Habilita(bool editando)
{
    for (QWidget* w : std::initializer_list<QWidget*>{BitAgrega, BitModifica, BitElimina, DBGridCabecera, TabOrden,
                                                       EdBusca, BitBuscar})
        w->setEnabled(!editando);
    for (QWidget* w : std::initializer_list<QWidget*>{BitAcepta, BitElim2, BitAgrega2})
        w->setEnabled(editando);
}

// Back to browsing: modo_ is emptied, the code box locked and the screen told through estado. It
// loads nothing, so callers that drop or finish an edit call CargaEdit afterwards.
void PlantillaReceta::Navega()
{
    modo_.clear();
    Habilita(false);
    DBGridLineas->setStyleSheet(QStringLiteral("QTableView { background: #D2E3E3; }"));
    if (codigo)
        codigo->setReadOnly(true);
    if (estado)
        estado(false, false);
}

// The second argument of estado is true only when adding, so a screen can tell a new header from
// an existing one.
void PlantillaReceta::Editar(const QString& modo)
{
    modo_ = modo;
    Habilita(true);
    if (estado)
        estado(true, modo == u"Agrega");
}

void PlantillaReceta::BitAgregaClick()
{
    Editar(QStringLiteral("Agrega"));
    trabajo_->Vacia();
    // With no loaded lines remembered, saving the new product finds no stored line to delete.
    cargadas_.clear();
    codigoCargado_.clear();
    ModeloLineas->Reinicia();
    if (limpiaCabecera)
        limpiaCabecera();
    if (codigo) {
        codigo->clear();
        codigo->setReadOnly(false);
        codigo->setStyleSheet(QStringLiteral("background: white"));
        codigo->setFocus();
    }
    if (despuesDeCargar)
        despuesDeCargar();
}

void PlantillaReceta::BitModificaClick()
{
    // The header shown is the table's current row (a click in the list moves it).
    if (Editando() || Cabecera().IsEmpty())
        return;
    // Loaded again from the stored data before the mode changes, so editing starts from the lines
    // as they are now.
    CargaEdit();
    Editar(QStringLiteral("Modifica"));
    DBGridLineas->setStyleSheet(QStringLiteral("QTableView { background: #FFFFA6; }"));
    if (codigo) {
        // Locked because GrabaDatos finds the header to update by this code.
        codigo->setReadOnly(true);
        codigo->setStyleSheet(QStringLiteral("background: silver"));
    }
}

void PlantillaReceta::BitAceptaClick()
{
    if (!Editando())
        return;
    if (confirmaAceptar && !confirmaAceptar())
        return;
    const QString cab = codigo ? codigo->text().trimmed() : QString();
    // An empty code ends the edit: what was typed is dropped and the current header is loaded
    // again. This return also covers a form without a code box, so the code below and GrabaDatos
    // can use codigo directly.
    if (cab.isEmpty()) {
        Mensajes::Aviso(config_.mensajeSinCodigo);
        Navega();
        CargaEdit();
        return;
    }
    if (modo_ == u"Agrega") {
        if (config_.soloDigitos && codigo)
            codigo->setText(ExtraeDigitos(cab));
        if (!EvalGrabar()) {
            codigo->setFocus();
            return;
        }
    }
    try {
        GrabaDatos(modo_ == u"Agrega");
    } catch (const std::exception& e) {
        // Nothing was written: the form stays as it was for another try.
        const auto* db = dynamic_cast<const EDatabaseError*>(&e);
        Mensajes::Error(QStringLiteral("No se pudo grabar:\n\r") +
                        (db ? db->mensaje() : QString::fromLocal8Bit(e.what())));
        Cabecera().Refresh();
        return;
    }
    // Read again from the box, because the digits-only step may have changed the code since cab
    // was taken. Locate needs the code as it was saved to bring the list to that header.
    const QString guardado = codigo ? codigo->text().trimmed() : cab;
    Navega();
    if (codigo)
        codigo->setStyleSheet(QString());
    Cabecera().Locate(QStringLiteral("Codigo"), {guardado});
    ModeloCabecera->Reinicia();
    ModeloCabecera->MuestraActual();
    CargaEdit();
    BitAbandona->setFocus();
}

// Writes header, screen extras and lines under one transaction; an exception from any of them
// leaves before Confirma and is reported by BitAceptaClick. The caller must make sure that codigo
// exists and is not empty.
void PlantillaReceta::GrabaDatos(bool inserta)
{
    const QString cab = codigo->text().trimmed();
    TTable& c = Cabecera();
    TransaccionDatos transaccion(PathDatos);
    // The header: checked again here, where no other station can write. The
    // list's order comes back whatever happens.
    const QString indice = c.IndexFieldNames();
    // Declared after the transaction, so it is destroyed first and the index is restored while the
    // transaction object still exists. The destructor swallows exceptions because one escaping it
    // would end the program.
    struct Orden {
        TTable& t;
        QString indice;
        ~Orden()
        {
            try {
                t.SetIndexFieldNames(indice);
            } catch (...) {
            }
        }
    } orden{c, indice};
    // The list is ordered by type first; looking up the code alone needs an index that starts with
    // Codigo.
    c.SetIndexFieldNames(QStringLiteral("Codigo"));
    const bool existe = c.FindKey({cab});
    if (inserta && existe) {
        throw EDatabaseError(EDatabaseError::Tipo::LlaveDuplicada, plantillareceta_detail::kRepetido);
    }
    if (!inserta && !existe) {
        throw EDatabaseError(EDatabaseError::Tipo::RegistroEliminado,
                             QStringLiteral("El registro fue eliminado en otra estacion. Verifique."));
    }
    EscribeFila(c, inserta, [&] {
        if (grabaCabecera)
            grabaCabecera(inserta);
    });
    if (alGrabar)
        alGrabar(inserta);
    // Where lineasAlModificar is off, a modified header is saved without going through
    // GrabaLineas, so that method leaves its stored lines alone.
    if (inserta || config_.lineasAlModificar)
        GrabaLineas(cab);
    transaccion.Confirma();
}

// Brings the stored lines into step with the work table. If A, B and C were loaded and the work
// table now holds A, C and D, then B is deleted, A and C are updated and D is inserted. A stored
// line that was neither loaded nor entered here is left alone, for instance one added meanwhile by
// another station.
void PlantillaReceta::GrabaLineas(const QString& cab)
{
    TTable& w = Trabajo();
    CursorPropio lineas(PathDatos, config_.tablaLineas, QStringLiteral("Codigo;CodArt"));
    TTable& l = lineas.tabla;
    QSet<QString> presentes;
    for (w.First(); !w.Eof(); w.Next())
        presentes.insert(w.FieldByName(QStringLiteral("CodArt")).AsString());
    // The lines this editor loaded and the user removed.
    for (const QString& art : std::as_const(cargadas_))
        if (!presentes.contains(art) && l.FindKey({cab, art}))
            l.Delete();
    // Every line of the work table, whole.
    for (w.First(); !w.Eof(); w.Next()) {
        const QString art = w.FieldByName(QStringLiteral("CodArt")).AsString();
        // FindKey both decides between insert and update and, when it finds the line, makes it the
        // current row to be written.
        EscribeFila(l, !l.FindKey({cab, art}), [&] {
            l.FieldByName(QStringLiteral("Codigo")) = cab;
            l.FieldByName(QStringLiteral("CodArt")) = art;
            l.FieldByName(QStringLiteral("Cantidad")) = LeeCantidad(w.FieldByName(QStringLiteral("Cantidad")).AsString());
            for (const auto& [linea, trabajo] : config_.camposLinea)
                l.FieldByName(linea) = w.FieldByName(trabajo).AsString();
            l.FieldByName(QStringLiteral("FecUpD")) = QDate::currentDate();
        });
    }
    cargadas_ = presentes;
}

void PlantillaReceta::BitEliminaClick()
{
    TTable& c = Cabecera();
    if (Editando() || c.IsEmpty())
        return;
    if (Mensajes::Muestra(QStringLiteral("Elimina realmente este producto...?"), {}, Mensajes::Icono::Pregunta,
                          Mensajes::Ok | Mensajes::No, Mensajes::No) != Mensajes::Ok)
        return;
    const QString cab = c.FieldByName(QStringLiteral("Codigo")).AsString();
    {
        TransaccionDatos transaccion(PathDatos);
        CursorPropio cabecera(PathDatos, c.TableName, QStringLiteral("Codigo"));
        // Looked up again with a separate cursor, since the header may have gone while the
        // question was open; its lines are deleted even then, in the same transaction.
        if (cabecera.tabla.FindKey({cab}))
            cabecera.tabla.Delete();
        CursorPropio lineas(PathDatos, config_.tablaLineas, QStringLiteral("Codigo;CodArt"));
        lineas.tabla.SetRange({cab});
        // Each deletion shrinks the range, so the loop goes back to the first remaining line until
        // none is left, instead of stepping with Next.
        for (lineas.tabla.First(); !lineas.tabla.IsEmpty(); lineas.tabla.First())
            lineas.tabla.Delete();
        transaccion.Confirma();
    }
    c.Refresh();
    TabOrden->setCurrentIndex(plantillareceta_detail::TabCodigo);
    // Called directly as well, because no signal comes when the code tab was already current, and
    // the list must be rebuilt after the deletion.
    TabOrdenChange();
    DBGridCabecera->setFocus();
}

// While editing, a line cannot be worked on before the product has a code, so the focus goes to
// the code box. Otherwise the table follows the clicked row before clicLinea runs, so the callback
// can read that line from the table.
void PlantillaReceta::DBGridLineasClick()
{
    if (codigo && codigo->text().trimmed().isEmpty() && Editando()) {
        Mensajes::Aviso(plantillareceta_detail::kSinCabecera);
        codigo->setFocus();
        return;
    }
    if (DBGridLineas->currentIndex().isValid())
        ModeloLineas->IrAFila(DBGridLineas->currentIndex().row());
    if (clicLinea)
        clicLinea();
}

void PlantillaReceta::BitAbandonaClick() { emit cerrar(); }

bool PlantillaReceta::TeclaCabecera(int tecla)
{
    switch (tecla) {
    case Qt::Key_Return:
    case Qt::Key_Enter: DBGridCabecera->setFocus(); return true;
    case Qt::Key_Backspace: EdBusca->setText(BorraUltimoCaracter(EdBusca->text())); return true;
    case Qt::Key_Escape: emit cerrar(); return true;
    default: return false;
    }
}

// Typing in the list builds up the search text: "p" and then "a" search for "p" and then "pa",
// each time through FindNombre, which returns the focus to the list.
void PlantillaReceta::CaracterCabecera(QChar c)
{
    EdBusca->setText(EdBusca->text() + c);
    FindNombre();
}

bool PlantillaReceta::eventFilter(QObject* objeto, QEvent* e)
{
    // A filter sees the press before the widget discards it for being disabled, so the state is
    // tested here; otherwise a click during an edit would clear the text and reorder the list. The
    // press then goes on to the box as usual.
    if (objeto == EdBusca && e->type() == QEvent::MouseButtonPress && EdBusca->isEnabled())
        EjecutaProtegido([this] { EdBuscaClick(); });
    if (e->type() != QEvent::KeyPress)
        return QObject::eventFilter(objeto, e);
    auto* k = static_cast<QKeyEvent*>(e);
    if (objeto == DBGridCabecera)
        return TeclaGrillaBusqueda(
            k, [this](int t) { return TeclaCabecera(t); }, [this](QChar c) { CaracterCabecera(c); });
    if (objeto == EdBusca && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
        EjecutaProtegido([this] { FindNombre(); });
        // Taken here so that Enter does not go on to the dialog and press a default button.
        return true;
    }
    if (objeto == DBGridLineas) {
        switch (k->key()) {
        case Qt::Key_F1: EjecutaProtegido([this] { TeclaF1(); }); return true;
        case Qt::Key_Delete: EjecutaProtegido([this] { BitElim2Click(); }); return true;
        // Swallowed, so Escape in the lines grid does not reach the dialog, which would close on
        // it with the edit unsaved.
        case Qt::Key_Escape: return true;
        default: break;
        }
    }
    return QObject::eventFilter(objeto, e);
}
