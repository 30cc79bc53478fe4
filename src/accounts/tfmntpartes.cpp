/*
 * Builds the maintenance dialog for customers or suppliers, as clase_ says, and runs its browsing
 * and searching. The constructor lays out the index pages and the detail tabs, binds the grids to
 * the table returned by Maestro() and starts a refresh timer. Page changes, typed keys and
 * searches move the cursor of that one table, and MuestraRegistro then copies the current row into
 * the boxes. Two pieces of state steer this: vistaBusqueda_ switches the boxes to the TempHelp
 * work table, and a non-empty bDesdeBoton keeps them from being reloaded during an edit.
 * ModoNavegacion empties bDesdeBoton and returns the screen to browsing.
 */
#include "accounts/tfmntpartes.h"

#include "accounts/grillascuentas.h"
#include "accounts/partes.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/controles.h"
#include "platform/formas.h"
#include "platform/modelotabla.h"
#include "platform/piezasforma.h"
#include "reports/tablatrabajo.h"

#include <QFormLayout>
#include <algorithm>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <stdexcept>

namespace tfmntpartes_detail {

struct OrdenPaginaParte {
    const char* titulo;
    // Field name given to SetIndexFieldNames when the page is chosen. It may differ from the
    // visible label: the address page is ordered by Direccion1 but labelled Direccion.
    const char* indice;
    const char* etiqueta;        // after a page change
    const char* etiquetaClick;   // after a click in the search box
};

// Indexed by page number, so the order of the rows must match the order in which the constructor
// adds the tabs, and there must be one row for each of its five pages. Reordering one side alone
// would leave a page sorted and searched by another page's field.
const OrdenPaginaParte kPaginasParte[] = {
    {"Por Codigo", "Codigo", "Codigo", "Codigo:"},
    {"Por Nombre", "Nombre", "Nombre", "Nombre:"},
    {"Por Direccion", "Direccion1", "Direccion", "Direcc:"},
    {"Por Ciudad", "Ciudad", "Ciudad", "Ciudad:"},
    {"Por Comuna", "Comuna", "Comuna", "Comuna:"},
};

// Shown in place of a statistic that has no value, both before the first row is loaded and when
// MuestraEstadisticas finds nothing to show.
const char* const kNoPresentaParte = "** No Presenta";

// The limit counts characters and binds setText as well as typing, because QLineEdit cuts longer
// text. A stored value longer than largo would therefore appear shortened in its box.
QLineEdit* CajaParte(QWidget* padre, const char* nombre, int largo)
{
    auto* e = new QLineEdit(padre);
    e->setObjectName(QString::fromLatin1(nombre));
    e->setMaxLength(largo);
    return e;
}

// Monospace and right alignment go together with the padding to 12 characters in
// MuestraEstadisticas: with both, the digits of the amounts line up from one row to the next.
QLabel* ValorParte(QWidget* padre, const char* nombre, const char* color)
{
    auto* l = new QLabel(QString::fromLatin1(kNoPresentaParte), padre);
    l->setObjectName(QString::fromLatin1(nombre));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(140);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setStyleSheet(QStringLiteral("color: %1; font-family: monospace").arg(QLatin1String(color)));
    return l;
}

}  // namespace tfmntpartes_detail

// Needs an open data folder and an already open master table, and throws if either is missing. The
// order matters: widgets first, then work tables, then models over both, then signals, and the
// timer last, so that no handler runs before what it uses exists.
TFMntPartes::TFMntPartes(QWidget* parent, Clase clase) : QDialog(parent), clase_(clase)
{
    using namespace tfmntpartes_detail;
    // Maestro() dereferences Dt1 without a test, so this check covers the later calls too.
    if (!Dt1)
        throw std::runtime_error("No hay carpeta de datos abierta.");
    const bool proveedor = clase_ == Clase::Proveedor;
    setObjectName(proveedor ? QStringLiteral("FMntProveedores") : QStringLiteral("FMntClientes"));
    setWindowTitle(proveedor ? QStringLiteral("Mantencion Proveedores") : QStringLiteral("Mantencion Clientes"));

    auto* raiz = new QVBoxLayout(this);
    auto* cuerpo = new QHBoxLayout;
    raiz->addLayout(cuerpo, 1);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setFixedWidth(470);
    PageControl1->setUsesScrollButtons(false);
    for (int i = 0; i < 5; ++i) {
        auto* hoja = new QWidget(PageControl1);
        auto* v = new QVBoxLayout(hoja);
        v->setContentsMargins(2, 2, 2, 2);
        auto* g = new QTableView(hoja);
        // The name page gets DBGrid2 and the code page DBGrid1, while pages 2, 3 and 4 become
        // DBGrid4, DBGrid5 and DBGrid6. The number 3 is left for the search results grid created
        // just below.
        g->setObjectName(QStringLiteral("DBGrid%1").arg(i == PorNombre ? 2 : (i == PorCodigo ? 1 : i + 2)));
        g->installEventFilter(this);
        v->addWidget(g);
        Grillas[i] = g;
        // The name page stacks two grids in one layout and shows one at a time: the ordinary one,
        // or DBGrid3 with the results of a fragment search. VistaNormal and BuscaFragmento swap
        // them.
        if (i == PorNombre) {
            DBGrid3 = new QTableView(hoja);
            DBGrid3->setObjectName(QStringLiteral("DBGrid3"));
            DBGrid3->setStyleSheet(QStringLiteral("QTableView { background: #ccffcc; }"));
            DBGrid3->installEventFilter(this);
            DBGrid3->hide();
            v->addWidget(DBGrid3);
        }
        PageControl1->addTab(hoja, QString::fromLatin1(kPaginasParte[i].titulo));
    }
    cuerpo->addWidget(PageControl1);

    PageControl2 = new QTabWidget(this);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    cuerpo->addWidget(PageControl2, 1);
    // These two calls create the history grid and the buttons SpEmail, BitFecha and BitActualizar,
    // which the rest of the constructor uses, so they must come before the models and the
    // connections.
    CreaGeneral();
    CreaPaginas();

    auto* pie = new QHBoxLayout;
    LbBusca = new QLabel(QStringLiteral("Nombre  "), this);
    LbBusca->setObjectName(QStringLiteral("LbBusca"));
    LbBusca->setMinimumWidth(60);
    EdiNombre = CajaParte(this, "EdiNombre", 60);
    EdiNombre->setMinimumWidth(220);
    EdiNombre->installEventFilter(this);
    EdiNombre->setToolTip(QStringLiteral("Enter busca; *texto busca el texto dentro del nombre; *.* vuelve"));
    BitImprime = BotonIcono(this, "BitImprime", QStringLiteral("Imprime"), QStyle::SP_FileDialogDetailedView);
    BitAgrega = BotonIcono(this, "BitAgrega", QStringLiteral("Agrega"), QStyle::SP_FileDialogNewFolder);
    BitModifica = BotonIcono(this, "BitModifica", QStringLiteral("Modifica"), QStyle::SP_FileDialogContentsView);
    BitElimina = BotonIcono(this, "BitElimina", QStringLiteral("Elimina"), QStyle::SP_TrashIcon);
    BitAbandona = BotonIcono(this, "BitAbandona", QStringLiteral("Abandona"), QStyle::SP_DialogCloseButton);
    BitAceptar = BotonIcono(this, "BitAceptar", QStringLiteral("Aceptar"), QStyle::SP_DialogApplyButton);
    pie->addWidget(LbBusca);
    pie->addWidget(EdiNombre);
    pie->addStretch();
    for (QPushButton* b : {BitImprime, BitAgrega, BitModifica, BitElimina, BitAbandona})
        pie->addWidget(b);
    auto* fila = new QHBoxLayout;
    fila->addStretch();
    fila->addWidget(BitAceptar);
    raiz->addLayout(fila);
    raiz->addLayout(pie);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);

    // The work tables, then the grids over the shared table and over them.
    tempHelp_ = std::make_unique<TablaTrabajo>(DefinicionBusquedaPartes(proveedor), QStringLiteral("NADA"));
    // Only the customer screen has a delivery history. For suppliers temporal_ stays null and
    // Temporal() throws.
    if (!proveedor)
        temporal_ = std::make_unique<TablaTrabajo>(QString::fromLatin1(kDefinicionHistorialDelivery),
                                                   QStringLiteral("CodClie;NCierre;Secuencia"));
    // The check comes before any model is built, so a closed table stops the dialog before a grid
    // tries to read from it.
    TTable& m = Maestro();
    if (!m.Active())
        throw std::runtime_error("La tabla de clientes o proveedores no esta abierta.");
    // All five models sit on the same table and so share one cursor and one sort order. Changing
    // page does not switch data, it re-sorts the table, which is why each page change has to
    // refresh its model.
    for (int i = 0; i < 5; ++i) {
        modelos_[i] = new ModeloTabla(m, {{QStringLiteral("Codigo"), QStringLiteral("Codigo ")},
                                          {QStringLiteral("Nombre"), QStringLiteral("Nombre ")}},
                                      this);
        modelos_[i]->Enlaza(Grillas[i]);
        Grillas[i]->setColumnWidth(0, 90);
        Grillas[i]->setColumnWidth(1, 272);
        // The selection model is asked for after Enlaza because a Qt view gets a new one whenever
        // its model is set; a connection made to an earlier one would no longer follow the grid.
        connect(Grillas[i]->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this] { EjecutaProtegido([this] { MuestraRegistro(); }); });
        connect(Grillas[i], &QTableView::doubleClicked, this, [this] { EjecutaProtegido([this] { GrillaDblClick(); }); });
    }
    modeloBusqueda_ = new ModeloTabla(TempHelp(), {{QStringLiteral("Codigo"), QStringLiteral("Codigo ")},
                                                   {QStringLiteral("Nombre"), QStringLiteral("Nombre ")}},
                                      this);
    modeloBusqueda_->Enlaza(DBGrid3);
    DBGrid3->setColumnWidth(0, 90);
    DBGrid3->setColumnWidth(1, 272);
    connect(DBGrid3->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { EjecutaProtegido([this] { MuestraRegistro(); }); });
    // temporal_ and DBGridHist both exist only for customers, so this single test also guards the
    // use of the grid.
    if (temporal_) {
        modeloHistorial_ = new ModeloTabla(Temporal(), {{QStringLiteral("Fecha"), QStringLiteral("Fecha Emi.")},
                                                        {QStringLiteral("Descrip"), QStringLiteral("Descripcion")},
                                                        {QStringLiteral("Cantidad"), QStringLiteral("Cantidad")},
                                                        {QStringLiteral("Total"), QStringLiteral("Total")}},
                                           this);
        DBGridHist->setModel(modeloHistorial_);
        // Columns count from 0, so 2 and 3 are Cantidad and Total.
        AlineaDerecha(DBGridHist, {2, 3});
        DBGridHist->setColumnWidth(1, 220);
        DBGridHist->setColumnWidth(2, 70);
    }

    // Connected only now because QTabWidget emits currentChanged when its first page is added.
    // Connected earlier, PageControl1Change would run while modelos_ was still being set up.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { EjecutaProtegido([this] { PageControl1Change(); }); });
    connect(PageControl2, &QTabWidget::currentChanged, this, [this] { EjecutaProtegido([this] { PageControl2Change(); }); });
    connect(EdiNombre, &QLineEdit::returnPressed, this, [this] { EjecutaProtegido([this] { EdiNombreEnter(); }); });
    AlPulsar(BitImprime, this, &TFMntPartes::BitImprimeClick);
    AlPulsar(BitAgrega, this, &TFMntPartes::BitAgregaClick);
    AlPulsar(BitModifica, this, &TFMntPartes::BitModificaClick);
    AlPulsar(BitElimina, this, &TFMntPartes::BitEliminaClick);
    AlPulsar(BitAbandona, this, &TFMntPartes::BitAbandonaClick);
    AlPulsar(BitAceptar, this, &TFMntPartes::BitAceptarClick);
    AlPulsar(SpEmail, this, &TFMntPartes::SpEmailClick);
    AlPulsar(BitFecha, this, &TFMntPartes::BitFechaClick);
    AlPulsar(BitActualizar, this, &TFMntPartes::BitActualizarClick);
    connect(Timer1, &QTimer::timeout, this, [this] { EjecutaProtegido([this] { Timer1Timer(); }); });

    resize(1000, 600);
    // Fixes the dialog at the 1000 by 600 just set; the left tabs already have a fixed width of
    // 470.
    setFixedSize(size());
    Timer1->start();
}

// C++ destroys the members, work tables included, after this body but before the QDialog base
// deletes its children. Models left to the base would thus outlive the tables they read, so both
// are deleted by hand here. The five page models use the shared table instead and can be left to
// the base.
TFMntPartes::~TFMntPartes()
{
    Timer1->stop();
    // The grids' models read the work tables: they go first.
    delete modeloBusqueda_;
    modeloBusqueda_ = nullptr;
    // Null on the supplier screen. The view lets go of its model before that model is deleted.
    if (DBGridHist)
        DBGridHist->setModel(nullptr);
    delete modeloHistorial_;
    modeloHistorial_ = nullptr;
}

// Returns the shared table itself, not a copy, so the order and the cursor position set through it
// are seen by other code that uses the same table.
TTable& TFMntPartes::Maestro() { return clase_ == Clase::Proveedor ? Dt1->TProveedor : Dt1->TClientes; }

TTable& TFMntPartes::TempHelp() { return tempHelp_->tabla; }

// Callers must make sure this is the customer screen first; for suppliers there is no table to
// return and a reference cannot be null.
TTable& TFMntPartes::Temporal()
{
    if (!temporal_)
        throw std::logic_error("El historico de despachos es de clientes.");
    return temporal_->tabla;
}

QString TFMntPartes::ClienProve() const
{
    return clase_ == Clase::Proveedor ? QStringLiteral("PRO") : QStringLiteral("CLI");
}

QString TFMntPartes::NombreParte() const
{
    return clase_ == Clase::Proveedor ? QStringLiteral("Proveedor") : QStringLiteral("Cliente");
}

// Creates the boxes of both kinds of party and hides the ones that do not apply, so ModoNavegacion
// and MuestraRegistro can write to each of them without testing for null.
void TFMntPartes::CreaGeneral()
{
    using namespace tfmntpartes_detail;
    const bool proveedor = clase_ == Clase::Proveedor;
    TabGeneral = new QWidget(PageControl2);
    TabGeneral->setObjectName(QStringLiteral("TabGeneral"));
    auto* g = new QGridLayout(TabGeneral);
    // Next free grid row, advanced as each line is placed. For a supplier Rut takes row 0, e-Mail
    // row 9, the credit days row 10 and the type group row 11, which leaves 12 for the stretch. A
    // customer has no region, country or group, so the stretch falls on row 9.
    int f = 0;
    EdCodigo = CajaParte(TabGeneral, "EdCodigo", 15);
    EdCodigo->setFixedWidth(110);
    EdDigito = CajaParte(TabGeneral, "EdDigito", 1);
    EdDigito->setFixedWidth(28);
    EdCodAux = CajaParte(TabGeneral, "EdCodAux", 10);
    EdCodAux->setFixedWidth(80);
    LbCodAux = new QLabel(QStringLiteral("Codigo:"), TabGeneral);
    auto* rut = new QHBoxLayout;
    rut->addWidget(EdCodigo);
    rut->addWidget(new QLabel(QStringLiteral("-"), TabGeneral));
    rut->addWidget(EdDigito);
    rut->addSpacing(16);
    rut->addWidget(LbCodAux);
    rut->addWidget(EdCodAux);
    rut->addStretch();
    g->addWidget(new QLabel(QStringLiteral("Rut"), TabGeneral), f, 0);
    g->addLayout(rut, f++, 1);
    LbCodAux->setVisible(proveedor);

    EdNombre = CajaParte(TabGeneral, "EdNombre", 60);
    EdGiro = CajaParte(TabGeneral, "EdGiro", 60);
    EdDireccion = CajaParte(TabGeneral, "EdDireccion", 60);
    EdComuna = CajaParte(TabGeneral, "EdComuna", 40);
    EdCiudad = CajaParte(TabGeneral, "EdCiudad", 40);
    EdRegion = CajaParte(TabGeneral, "EdRegion", 40);
    EdPais = CajaParte(TabGeneral, "EdPais", 40);
    EdTelefonos = CajaParte(TabGeneral, "EdTelefonos", 40);
    EdEmail = CajaParte(TabGeneral, "EdEmail", 60);
    EdFechaNac = CajaParte(TabGeneral, "EdFechaNac", 10);
    EdFechaNac->setFixedWidth(110);
    EdDiasCredito = CajaParte(TabGeneral, "EdDiasCredito", 3);
    EdDiasCredito->setFixedWidth(60);
    SpEmail = new QToolButton(TabGeneral);
    SpEmail->setObjectName(QStringLiteral("SpEmail"));
    SpEmail->setText(QStringLiteral("@"));
    SpEmail->setToolTip(QStringLiteral("Pinche para enviar e-mail"));
    SpEmail->setFocusPolicy(Qt::NoFocus);

    auto agrega = [&](const char* etiqueta, QWidget* w) {
        g->addWidget(new QLabel(QString::fromLatin1(etiqueta), TabGeneral), f, 0);
        g->addWidget(w, f++, 1);
    };
    agrega("Nombre:", EdNombre);
    agrega(proveedor ? "Contacto" : "Giro", EdGiro);
    agrega("Direccion", EdDireccion);
    agrega("Comuna", EdComuna);
    agrega("Ciudad", EdCiudad);
    if (proveedor) {
        agrega("Region", EdRegion);
        agrega("Pais", EdPais);
    } else {
        // These boxes are children of the page but not in its layout, so if left visible they
        // would be drawn over the top left corner.
        EdRegion->hide();
        EdPais->hide();
    }
    agrega("Telefonos", EdTelefonos);
    auto* correo = new QHBoxLayout;
    correo->addWidget(EdEmail);
    correo->addWidget(SpEmail);
    g->addWidget(new QLabel(QStringLiteral("e-Mail"), TabGeneral), f, 0);
    g->addLayout(correo, f++, 1);
    GbTipoProveedor = new QGroupBox(QStringLiteral("Tipo de Proveedor"), TabGeneral);
    GbTipoProveedor->setObjectName(QStringLiteral("GbTipoProveedor"));
    auto* tipo = new QHBoxLayout(GbTipoProveedor);
    RbNacional = new QRadioButton(QStringLiteral("Nacional"), GbTipoProveedor);
    RbNacional->setObjectName(QStringLiteral("RbNacional"));
    RbExtranjero = new QRadioButton(QStringLiteral("Extranjero"), GbTipoProveedor);
    RbExtranjero->setObjectName(QStringLiteral("RbExtranjero"));
    // The starting choice, and also what MuestraRegistro selects when the table has no rows.
    RbNacional->setChecked(true);
    tipo->addWidget(RbNacional);
    tipo->addWidget(RbExtranjero);
    if (proveedor) {
        agrega("Dias Credito:", EdDiasCredito);
        g->addWidget(GbTipoProveedor, f++, 0, 1, 2);
        EdFechaNac->hide();
    } else {
        agrega("Fecha Naciminto:", EdFechaNac);
        EdDiasCredito->hide();
        GbTipoProveedor->hide();
    }
    // f now points past the last line, so the spare height goes to an empty row and the boxes stay
    // together at the top.
    g->setRowStretch(f, 1);
    PageControl2->addTab(TabGeneral, QStringLiteral("General"));

    // Enter moves on; the last box of the page goes to "Aceptar".
    QList<QLineEdit*> orden{EdCodigo, EdDigito, EdCodAux, EdNombre, EdGiro, EdDireccion, EdComuna, EdCiudad};
    if (proveedor)
        orden << EdRegion << EdPais;
    // The last box depends on the class: credit days for a supplier, birth date for a customer. It
    // must be a visible one, since its Enter is what takes the focus to BitAceptar.
    orden << EdTelefonos << EdEmail << (proveedor ? EdDiasCredito : EdFechaNac);
    // The last box is captured by value because orden is gone by the time a key is pressed. Hidden
    // boxes in the list do no harm: focusNextChild skips them.
    for (QLineEdit* e : orden)
        connect(e, &QLineEdit::returnPressed, this, [this, e, ultima = orden.last()] {
            if (e == ultima)
                BitAceptar->setFocus();
            else
                focusNextChild();
        });
    // textEdited fires for typing but not for setText, so writing the text back does not call this
    // again. Typing k leaves K.
    connect(EdDigito, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t != t.toUpper())
            EdDigito->setText(t.toUpper());
    });
    // editingFinished comes both on Enter and on loss of focus, so the exit handlers run whether
    // the user leaves with the keyboard or the mouse.
    connect(EdCodigo, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdCodigoExit(); }); });
    connect(EdDigito, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdDigitoExit(); }); });
    connect(EdCodAux, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdCodAuxExit(); }); });
    connect(EdFechaNac, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdFechaNacExit(); }); });
    connect(EdDiasCredito, &QLineEdit::editingFinished, this,
            [this] { EjecutaProtegido([this] { EdDiasCreditoExit(); }); });
}

// Adds the four tabs after General. Just one of DBGridHist and GrillaDocumentos is created and the
// other is set to null, so code that touches either must know the class or test the pointer.
void TFMntPartes::CreaPaginas()
{
    using namespace tfmntpartes_detail;
    const bool proveedor = clase_ == Clase::Proveedor;

    TabComentarios = new QWidget(PageControl2);
    TabComentarios->setObjectName(QStringLiteral("TabComentarios"));
    auto* c = new QVBoxLayout(TabComentarios);
    MemoComentario = new QPlainTextEdit(TabComentarios);
    MemoComentario->setObjectName(QStringLiteral("MemoComentario"));
    BitFecha = BotonControl(TabComentarios, "BitFecha", QStringLiteral("Fecha"));
    c->addWidget(MemoComentario, 1);
    auto* cf = new QHBoxLayout;
    cf->addStretch();
    cf->addWidget(BitFecha);
    c->addLayout(cf);
    PageControl2->addTab(TabComentarios, QStringLiteral("Comentarios"));

    TabEstadisticas = new QWidget(PageControl2);
    TabEstadisticas->setObjectName(QStringLiteral("TabEstadisticas"));
    auto* e = new QFormLayout(TabEstadisticas);
    StPriCompra = ValorParte(TabEstadisticas, "StPriCompra", "navy");
    StUltCompra = ValorParte(TabEstadisticas, "StUltCompra", "navy");
    StTotCMesAnt = ValorParte(TabEstadisticas, "StTotCMesAnt", "navy");
    StTotDMesAnt = ValorParte(TabEstadisticas, "StTotDMesAnt", "red");
    StTotCmpMes = ValorParte(TabEstadisticas, "StTotCmpMes", "navy");
    StTotDeuMes = ValorParte(TabEstadisticas, "StTotDeuMes", "red");
    StTotCmpHoy = ValorParte(TabEstadisticas, "StTotCmpHoy", "navy");
    StTotDeuHoy = ValorParte(TabEstadisticas, "StTotDeuHoy", "red");
    e->addRow(QStringLiteral("Fecha Primera Compra:"), StPriCompra);
    e->addRow(QStringLiteral("Fecha Ultima Compra:"), StUltCompra);
    e->addRow(QStringLiteral("Total Compras Mes Anterior:"), StTotCMesAnt);
    e->addRow(QStringLiteral("Total Deuda Mes Anterior:"), StTotDMesAnt);
    e->addRow(QStringLiteral("Total Compras del Mes:"), StTotCmpMes);
    e->addRow(QStringLiteral("Total Deuda del Mes:"), StTotDeuMes);
    e->addRow(QStringLiteral("Total Compras a la Fecha:"), StTotCmpHoy);
    e->addRow(QStringLiteral("Total Deuda a la Fecha:"), StTotDeuHoy);
    BitActualizar =
        BotonIcono(TabEstadisticas, "BitActualizar", QStringLiteral("Actualizar"), QStyle::SP_BrowserReload);
    e->addRow(QString(), BitActualizar);
    PageControl2->addTab(TabEstadisticas, QStringLiteral("Estadisticas"));

    TabHistorico = new QWidget(PageControl2);
    TabHistorico->setObjectName(QStringLiteral("TabHistorico"));
    auto* h = new QVBoxLayout(TabHistorico);
    PnActualizando = new QLabel(QStringLiteral("Actualizando datos, . . ."), TabHistorico);
    PnActualizando->setObjectName(QStringLiteral("PnActualizando"));
    PnActualizando->setAlignment(Qt::AlignCenter);
    PnActualizando->setFrameShape(QFrame::Panel);
    PnActualizando->setStyleSheet(QStringLiteral("font-weight: bold; padding: 6px"));
    // The layout gives no room to a hidden widget, so the notice takes no space until it is shown.
    PnActualizando->hide();
    h->addWidget(PnActualizando);
    DBGridHist = nullptr;
    GrillaDocumentos = nullptr;
    if (proveedor) {
        GrillaDocumentos = new QTableWidget(0, 6, TabHistorico);
        GrillaDocumentos->setObjectName(QStringLiteral("GrillaDocumentos"));
        GrillaDocumentos->setHorizontalHeaderLabels({QStringLiteral("Docto."), QStringLiteral("Descripcion"),
                                                     QStringLiteral("Numero"), QStringLiteral("Fecha Emi."),
                                                     QStringLiteral("Fecha Vcto."), QStringLiteral("Monto")});
        GrillaDocumentos->verticalHeader()->hide();
        GrillaDocumentos->setEditTriggers(QAbstractItemView::NoEditTriggers);
        h->addWidget(GrillaDocumentos, 1);
    } else {
        DBGridHist = new QTableView(TabHistorico);
        DBGridHist->setObjectName(QStringLiteral("DBGridHist"));
        DBGridHist->verticalHeader()->hide();
        DBGridHist->setEditTriggers(QAbstractItemView::NoEditTriggers);
        DBGridHist->setSelectionBehavior(QAbstractItemView::SelectRows);
        h->addWidget(DBGridHist, 1);
    }
    PageControl2->addTab(TabHistorico, QStringLiteral("Historico"));

    TabContabilidad = new QWidget(PageControl2);
    TabContabilidad->setObjectName(QStringLiteral("TabContabilidad"));
    auto* k = new QVBoxLayout(TabContabilidad);
    k->addWidget(new QLabel(QStringLiteral("Definicion de cuenta contable para traspazo a Contabilidad"), TabContabilidad));
    auto* kf = new QHBoxLayout;
    kf->addWidget(new QLabel(QStringLiteral("Codigo de cuenta para Neto:"), TabContabilidad));
    EdNetoCnt = CajaParte(TabContabilidad, "EdNetoCnt", 20);
    EdNetoCnt->setFixedWidth(160);
    kf->addWidget(EdNetoCnt);
    kf->addStretch();
    k->addLayout(kf);
    k->addStretch();
    PageControl2->addTab(TabContabilidad, QStringLiteral("Contabilidad"));
    connect(EdNetoCnt, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdNetoCntExit(); }); });

    // The customer screen opens without statistics and accounting pages.
    PageControl2->setTabVisible(PageControl2->indexOf(TabEstadisticas), proveedor);
    PageControl2->setTabVisible(PageControl2->indexOf(TabContabilidad), proveedor);
}

void TFMntPartes::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

// Only the name page has a second grid, so the search view changes the answer there and nowhere
// else. It needs a current page, which holds once the constructor has added the tabs.
QTableView* TFMntPartes::GrillaActiva() const
{
    if (vistaBusqueda_ && PageControl1->currentIndex() == PorNombre)
        return DBGrid3;
    return Grillas[PageControl1->currentIndex()];
}

void TFMntPartes::FormActivate() { ModoNavegacion(); }

// An empty table allows only adding. The search view allows none of the three, because its grid
// and boxes show rows of the work table, not the cursor row of the master. Call it after
// vistaBusqueda_ or the number of rows changes.
void TFMntPartes::HabilitaMantencion()
{
    const bool hay = !Maestro().IsEmpty();
    BitAgrega->setEnabled(!vistaBusqueda_);
    BitModifica->setEnabled(hay && !vistaBusqueda_);
    BitElimina->setEnabled(hay && !vistaBusqueda_);
}

// Makes the boxes read-only, puts the name page in front and reloads the current row. It is used
// when the form is activated and does not leave the search view if that is on.
void TFMntPartes::ModoNavegacion()
{
    // Must come before MuestraRegistro, which returns at once while this text is not empty and
    // would leave the old edits in the boxes.
    bDesdeBoton.clear();
    for (QLineEdit* e : {EdCodigo, EdDigito, EdCodAux, EdNombre, EdGiro, EdDireccion, EdComuna, EdCiudad, EdRegion,
                         EdPais, EdTelefonos, EdEmail, EdFechaNac, EdDiasCredito, EdNetoCnt}) {
        e->setReadOnly(true);
        e->setStyleSheet(QStringLiteral("QLineEdit { background: #f0f0f0; }"));
    }
    EdCodAux->setVisible(clase_ == Clase::Proveedor);
    MemoComentario->setReadOnly(true);
    EdNetoCnt->setEnabled(false);
    BitFecha->setEnabled(false);
    BitAceptar->setEnabled(false);
    RbNacional->setEnabled(false);
    RbExtranjero->setEnabled(false);
    for (QTableView* g : Grillas)
        g->setEnabled(true);
    DBGrid3->setEnabled(true);
    HabilitaMantencion();
    {
        // Without the blocker, a change of tab would run PageControl1Change, which jumps to the
        // first row. The index is set by hand just after, since the handler did not run.
        const QSignalBlocker b(PageControl1);
        PageControl1->setCurrentIndex(PorNombre);
    }
    FijaIndicePagina(PorNombre, false);
    PageControl2->setCurrentWidget(TabGeneral);
    MuestraRegistro();
    GrillaActiva()->setFocus();
}

// The index decides both the order of the rows and the field FindNearest searches, so it has to be
// set before a search. Page 2, for example, sorts by Direccion1 and shows Direccion, or Direcc:
// after a click in the search box. There is no range check: pagina must be 0 to 4.
void TFMntPartes::FijaIndicePagina(int pagina, bool trasClick)
{
    using namespace tfmntpartes_detail;
    Maestro().SetIndexFieldNames(QString::fromLatin1(kPaginasParte[pagina].indice));
    LbBusca->setText(QString::fromLatin1(trasClick ? kPaginasParte[pagina].etiquetaClick : kPaginasParte[pagina].etiqueta));
}

// Brings the visible grid and the boxes into line with the table after its cursor or order has
// changed. Callers move the cursor first.
void TFMntPartes::SigueGrilla()
{
    ModeloTabla* m = modelos_[PageControl1->currentIndex()];
    m->Refresca();
    m->MuestraActual();
    // Called directly because currentRowChanged stays silent when the row number is the same, even
    // though a new order may have put another record on that row.
    MuestraRegistro();
}

void TFMntPartes::PageControl1Change()
{
    const int pagina = PageControl1->currentIndex();
    // QTabWidget reports -1 when it has no current page, and that would index outside the page
    // table.
    if (pagina < 0)
        return;
    FijaIndicePagina(pagina, false);
    Maestro().First();
    SigueGrilla();
}

// A click starts a new search: it empties the box and goes back to the first row in the page's
// order. During an edit it does nothing, so the table is not moved off the row being changed.
void TFMntPartes::EdiNombreClick()
{
    if (!bDesdeBoton.isEmpty())
        return;
    EdiNombre->clear();
    FijaIndicePagina(PageControl1->currentIndex(), true);
    Maestro().First();
    SigueGrilla();
}

// Searches as the user types in a grid, using the whole text gathered so far: pressing a and then
// b looks for "a" and then for "ab". The index must already be that of the visible page.
void TFMntPartes::GrillaKeyPress(QChar tecla)
{
    EdiNombre->setText(EdiNombre->text() + tecla);
    if (GrillaActiva() == DBGrid3)
        return;   // the results are read-only and not searched
    Maestro().FindNearest({EdiNombre->text()});
    SigueGrilla();
}

// True means the key has been dealt with. Any other key returns false, and eventFilter's helper
// then decides about it, with GrillaKeyPress as its handler for characters.
bool TFMntPartes::GrillaKeyDown(int tecla)
{
    switch (tecla) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        (PageControl1->currentIndex() == PorCodigo ? Grillas[PorCodigo] : GrillaActiva())->setFocus();
        return true;
    case Qt::Key_Escape:
        reject();
        return true;
    case Qt::Key_Backspace:
        EdiNombre->setText(BorraUltimoCaracter(EdiNombre->text(), EdiNombre->text()));
        return true;
    default:
        return false;
    }
}

// Follows the state of the button, so a double click does nothing on an empty table or in the
// search view, when modifying is disabled.
void TFMntPartes::GrillaDblClick()
{
    if (BitModifica->isEnabled())
        BitModificaClick();
}

bool TFMntPartes::eventFilter(QObject* objeto, QEvent* e)
{
    if (objeto == EdiNombre && e->type() == QEvent::MouseButtonPress) {
        EjecutaProtegido([this] { EdiNombreClick(); });
        // False lets the click carry on to the box, which still takes the focus and places its
        // caret.
        return false;
    }
    const bool esGrilla = objeto == DBGrid3 || std::find(Grillas.begin(), Grillas.end(), objeto) != Grillas.end();
    if (esGrilla && e->type() == QEvent::KeyPress)
        return TeclaGrillaBusqueda(
            static_cast<QKeyEvent*>(e), [this](int t) { return GrillaKeyDown(t); },
            [this](QChar c) { GrillaKeyPress(c); });
    return QDialog::eventFilter(objeto, e);
}

// Accepts three forms. "perez" looks for the nearest value in the page's index, "*perez" lists the
// rows that contain perez, and "*.*ana" goes back to the normal view and then looks for ana.
void TFMntPartes::EdiNombreEnter()
{
    const QString texto = EdiNombre->text().trimmed();
    // Tested before the single asterisk because "*.*" starts with one too; in the other order it
    // would be taken as a search for the fragment ".*".
    if (texto.startsWith(QLatin1String("*.*"))) {
        VistaNormal();
    } else if (texto.startsWith(u'*')) {
        BuscaFragmento(texto.mid(1));
        return;
    }
    const int pagina = PageControl1->currentIndex();
    FijaIndicePagina(pagina, true);
    Maestro().FindNearest({texto.startsWith(QLatin1String("*.*")) ? texto.mid(3) : texto});
    SigueGrilla();
    GrillaActiva()->setFocus();
}

void TFMntPartes::VistaNormal()
{
    // Cleared first, since HabilitaMantencion and MuestraRegistro below both read it to choose the
    // buttons and the source table.
    vistaBusqueda_ = false;
    PageControl2->setTabVisible(PageControl2->indexOf(TabGeneral), true);
    PageControl2->setTabVisible(PageControl2->indexOf(TabComentarios), true);
    PageControl2->setTabVisible(PageControl2->indexOf(TabEstadisticas), true);
    DBGrid3->hide();
    Grillas[PorNombre]->show();
    HabilitaMantencion();
    MuestraRegistro();
}

// Switches to the search view and fills TempHelp from the master. The flag is set before anything
// else so that the buttons go off and the boxes read from the results.
void TFMntPartes::BuscaFragmento(const QString& fragmento)
{
    vistaBusqueda_ = true;
    // These pages are hidden because MuestraRegistro does not load comments or statistics in the
    // search view, and they would go on showing an earlier record.
    PageControl2->setTabVisible(PageControl2->indexOf(TabComentarios), false);
    PageControl2->setTabVisible(PageControl2->indexOf(TabEstadisticas), false);
    HabilitaMantencion();
    {
        // Keeps PageControl1Change from moving the master to its first row just because the name
        // page is brought to the front.
        const QSignalBlocker b(PageControl1);
        PageControl1->setCurrentIndex(PorNombre);
    }
    Grillas[PorNombre]->hide();
    DBGrid3->show();
    BuscaPorFragmento(Maestro(), fragmento, TempHelp());
    // The work table has just been refilled behind the model, so the model must start again before
    // the current row is shown.
    modeloBusqueda_->Reinicia();
    modeloBusqueda_->MuestraActual();
    PageControl2->setTabVisible(PageControl2->indexOf(TabGeneral), true);
    PageControl2->setCurrentWidget(TabGeneral);
    MuestraRegistro();
    DBGrid3->setFocus();
}

// Accepts null or an empty table and then shows the placeholder in all the labels. Otherwise it
// shows each date on its own, but the amounts together or not at all.
void TFMntPartes::MuestraEstadisticas(TTable* t)
{
    using namespace tfmntpartes_detail;
    const QString noPresenta = QString::fromLatin1(kNoPresentaParte);
    const bool hay = t && !t->IsEmpty();
    auto fecha = [&](QLabel* l, const char* campo) {
        const QString v = hay ? t->FieldByName(QString::fromLatin1(campo)).AsString() : QString();
        l->setText(v.trimmed().isEmpty() ? noPresenta : v);
    };
    fecha(StPriCompra, "PriCompra");
    fecha(StUltCompra, "UltCompra");
    // One filled date is enough to show the six amounts, zeros included. With both dates blank the
    // amounts are not shown even if their fields hold numbers, so a zero on screen differs from a
    // figure that is not there.
    const bool calculadas = hay && !(t->FieldByName(QStringLiteral("PriCompra")).AsString().trimmed().isEmpty() &&
                                     t->FieldByName(QStringLiteral("UltCompra")).AsString().trimmed().isEmpty());
    const std::pair<QLabel*, const char*> montos[] = {
        {StTotCMesAnt, "TotCMesAnt"}, {StTotDMesAnt, "TotDMesAnt"}, {StTotCmpMes, "TotCmpMes"},
        {StTotDeuMes, "TotDeuMes"},   {StTotCmpHoy, "TotCmpHoy"},   {StTotDeuHoy, "TotDeuHoy"}};
    for (const auto& [l, campo] : montos)
        l->setText(calculadas ? AlineaTexto(FormateaMiles(QString::number(
                                                t->FieldByName(QString::fromLatin1(campo)).AsLargeInt())),
                                            QStringLiteral("D"), 12)
                              : noPresenta);
}

// Copies the current row into the boxes. It does nothing during an edit, since that would
// overwrite what the user has typed, nor when called again from inside itself by a signal.
void TFMntPartes::MuestraRegistro()
{
    if (!bDesdeBoton.isEmpty() || mostrando_)
        return;
    mostrando_ = true;
    // Resets the flag on any way out, exceptions included. If a field read threw and the flag
    // stayed true, later calls would return at once and the boxes would stop following the grid.
    struct Fin {
        bool& b;
        ~Fin() { b = false; }
    } fin{mostrando_};
    TTable& fuente = vistaBusqueda_ ? TempHelp() : Maestro();
    const bool hay = !fuente.IsEmpty();
    // With no rows this gives blank text without touching the table, so the boxes are emptied and
    // do not keep the last record.
    auto texto = [&](const char* campo) { return hay ? CampoTexto(fuente, QString::fromLatin1(campo)) : QString(); };
    EdCodigo->setText(texto("Codigo"));
    EdDigito->setText(texto("Digito"));
    EdCodAux->setText(texto("CodAux"));
    EdNombre->setText(texto("Nombre"));
    EdGiro->setText(texto(clase_ == Clase::Proveedor ? "Represent" : "Giro"));
    EdDireccion->setText(texto("Direccion1"));
    EdComuna->setText(texto("Comuna"));
    EdCiudad->setText(texto("Ciudad"));
    EdRegion->setText(texto("Region"));
    EdPais->setText(texto("Pais"));
    EdTelefonos->setText(texto("Telefonos"));
    EdEmail->setText(texto("EMail"));
    EdDiasCredito->setText(texto("DiasCredit"));
    QString nacimiento;
    // The birth date is read only for customers in the normal view; in the other cases, and for an
    // invalid date, the box is left blank.
    if (hay && !vistaBusqueda_ && clase_ == Clase::Cliente) {
        const QDate d = fuente.FieldByName(QStringLiteral("FechaNac")).AsDate();
        nacimiento = d.isValid() ? EscribeFechaCorta(d) : QString();
    }
    EdFechaNac->setText(nacimiento);
    // What follows is loaded only from the master. In the search view these controls keep their
    // earlier contents.
    if (!vistaBusqueda_) {
        // For a supplier only "1", after trimming, means national; a blank or any other value
        // selects Extranjero. A customer or an empty table counts as national.
        const bool nacional = !hay || clase_ != Clase::Proveedor ||
                              fuente.FieldByName(QStringLiteral("Nacionalid")).AsString().trimmed() == QLatin1String("1");
        (nacional ? RbNacional : RbExtranjero)->setChecked(true);
        MemoComentario->setPlainText(texto("Memo"));
        EdNetoCnt->setText(texto("NetoCnt"));
        MuestraEstadisticas(hay ? &fuente : nullptr);
    }
}

// Re-reads the master now and then so that changes made elsewhere appear in the grid and the
// boxes.
void TFMntPartes::Timer1Timer()
{
    // The constructor set 1000 ms, so the first refresh comes after a second and the later ones at
    // the regular interval. It is set before the early return, so a skipped tick changes the pace
    // too.
    Timer1->setInterval(IntervaloRefresco);
    TTable& m = Maestro();
    // Nothing is re-read while a row is being edited here or by a dialog on top.
    if (!bDesdeBoton.isEmpty() || !m.Active() || m.State() != TDataSetState::Browse)
        return;
    m.Refresh();
    ModeloTabla* modelo = modelos_[PageControl1->currentIndex()];
    // The grid is moved to the current row only when Refresca returns true, so the other ticks
    // leave the user's scroll position alone.
    if (modelo->Refresca())
        modelo->MuestraActual();
    // In the search view the boxes come from TempHelp, which this refresh has not touched.
    if (!vistaBusqueda_)
        MuestraRegistro();
}
