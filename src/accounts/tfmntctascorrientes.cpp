/*
 * Shows and maintains the current account of one customer or one supplier, the side being fixed at
 * construction. A typed or picked code is looked up by EdCodAuxExit; BitCargarClick then fills a
 * work table with the account's movements, and for customers a second one with portfolio
 * documents. The statement, payment and credit note pages are ranges over that one movement table,
 * so PaginaActiva must run after a load or a page change to set range and buttons. Changes stay in
 * the work tables until BitAceptaClick saves them. Account codes and print options travel in
 * globals shared with other forms.
 */
#include "accounts/tfmntctascorrientes.h"

#include "accounts/ctacte.h"
#include "accounts/doctospago.h"
#include "accounts/grillascuentas.h"
#include "accounts/informescuentas.h"
#include "core/caja_base.h"
#include "core/cifras.h"
#include "core/globales.h"
#include "core/listaayuda.h"
#include "core/relojventa.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/controles.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "platform/modelotabla.h"
#include "platform/piezasforma.h"
#include "reports/tablatrabajo.h"

#include <QColor>
#include <QDate>
#include <QFrame>
#include <QIcon>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Builds a sunken label that serves as a read-only value box. It aligns to the right for amounts,
// so callers that show text must realign it.
QLabel* ValorCtaCte(QWidget* padre, const char* nombre, int ancho = 100)
{
    auto* l = new QLabel(padre);
    l->setObjectName(QString::fromLatin1(nombre));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(ancho);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// The first column holds only the payment-state icon.
const QVector<ModeloTabla::Columna> kColumnasEstado = {
    {QString(), QStringLiteral(" ")},
    {QStringLiteral("Operacion"), QStringLiteral("T/Doc.")},   {QStringLiteral("Numero"), QStringLiteral("Numero")},
    {QStringLiteral("FechaEmi"), QStringLiteral("Emision")},   {QStringLiteral("FechaVct"), QStringLiteral("Vencto.")},
    {QStringLiteral("Descrip"), QStringLiteral("Descripcion")}, {QStringLiteral("Debe"), QStringLiteral("Debitos")},
    {QStringLiteral("Haber"), QStringLiteral("Creditos")},     {QStringLiteral("Saldo"), QStringLiteral("Saldo")}};

// There is no icon column here, so the same field sits one position lower than in kColumnasEstado:
// Debe is column 5 here and 6 there. Column numbers cannot be shared between the two grids.
const QVector<ModeloTabla::Columna> kColumnasNotas = {
    {QStringLiteral("Operacion"), QStringLiteral("Operacion")}, {QStringLiteral("Numero"), QStringLiteral("Numero")},
    {QStringLiteral("FechaEmi"), QStringLiteral("Emision")},     {QStringLiteral("FechaVct"), QStringLiteral("Vencimiento")},
    {QStringLiteral("Descrip"), QStringLiteral("Descripcion")},  {QStringLiteral("Debe"), QStringLiteral("Debitos")},
    {QStringLiteral("Haber"), QStringLiteral("Creditos")}};

// The numbers are positions in kColumnasEstado, counting the icon as 0. Dates (3, 4) and amounts
// (6 to 8) go to the right; a column inserted in that list shifts them all and must be followed
// here.
void FormaGrillaCtaCte(QTableView* g)
{
    g->setColumnWidth(0, 22);
    g->setColumnWidth(1, 50);
    g->setColumnWidth(2, 80);
    g->setColumnWidth(3, 80);
    g->setColumnWidth(4, 80);
    g->setColumnWidth(5, 280);
    g->setWordWrap(false);
    AlineaDerecha(g, {3, 4, 6, 7, 8});
}

// Positions follow kColumnasNotas: dates are 2 and 3, amounts 5 and 6. They must change together
// with that list.
void FormaGrillaNotasCtaCte(QTableView* g)
{
    g->setColumnWidth(0, 80);
    g->setColumnWidth(1, 80);
    g->setColumnWidth(2, 80);
    g->setColumnWidth(3, 95);
    g->setColumnWidth(4, 300);
    g->setWordWrap(false);
    AlineaDerecha(g, {2, 3, 5, 6});
}

// Icon column: the row's payment state.
QVariant AdornoEstadoCtaCte(const ModeloTabla::ValorFila& valor, int columna, int rol)
{
    if (columna == 0 && rol == Qt::DecorationRole)
        return IconoCtaCte(NombreIconoPago(valor(QStringLiteral("TipPago")).toString()));
    return {};
}

// A credit note still open past its due date reads in red.
QVariant AdornoNotasCtaCte(const ModeloTabla::ValorFila& valor, int, int rol)
{
    if (rol != Qt::ForegroundRole)
        return {};
    // A note with 5000 in Debe and 2000 in Haber is open; due yesterday it turns red, due today it
    // does not. The validity test matters because an invalid QDate compares as earlier than a real
    // one, so undated notes would turn red too.
    const bool abierta = LeeMonto(valor(QStringLiteral("Debe")).toString()) != LeeMonto(valor(QStringLiteral("Haber")).toString());
    const QDate vence = valor(QStringLiteral("FechaVct")).toDate();
    if (abierta && vence.isValid() && vence < RelojVenta::Hoy())
        return QColor(Qt::red);
    return {};
}

}  // namespace

// One class serves both sides. The widgets are created in either case and those that do not apply
// are hidden, so the methods can use the pointers without asking which side is open. The order
// counts: work tables first, then the pages whose models refer to them, then the connections to
// the pages' widgets.
TFMntCtasCorrientes::TFMntCtasCorrientes(QWidget* parent, Clase clase) : QDialog(parent), clase_(clase)
{
    setObjectName(Cobrar() ? QStringLiteral("FMntCtasPorCobrar") : QStringLiteral("FMntCtasPorPagar"));
    setWindowTitle(Cobrar() ? QStringLiteral("Mantencion Cuentas por Cobrar") : QStringLiteral("Mantencion Cuentas por Pagar"));
    auto* raiz = new QVBoxLayout(this);

    auto* parte = new QGridLayout;
    EdCodigo = new QLineEdit(this);
    EdCodigo->setObjectName(QStringLiteral("EdCodigo"));
    EdCodigo->setMaxLength(15);
    EdCodigo->setFixedWidth(110);
    EdCodAux = new QLineEdit(this);
    EdCodAux->setObjectName(QStringLiteral("EdCodAux"));
    EdCodAux->setMaxLength(10);
    EdCodAux->setFixedWidth(60);
    SpBuscar = new QToolButton(this);
    SpBuscar->setObjectName(QStringLiteral("SpBuscar"));
    SpBuscar->setText(QStringLiteral("..."));
    SpBuscar->setToolTip(QStringLiteral("Selecciona Clientes"));
    // Without focus of its own, the button does not take it from a code field when clicked, so the
    // click alone does not fire editingFinished and the lookup behind it before the picker opens.
    SpBuscar->setFocusPolicy(Qt::NoFocus);
    EdNombre = new QLineEdit(this);
    EdNombre->setObjectName(QStringLiteral("EdNombre"));
    EdNombre->setReadOnly(true);
    BitCargar = BotonControl(this, "BitCargar", QStringLiteral("&Cargar"), QStringLiteral("Presione para cargar datos seleccionados"));
    LbSeleccionando = new QLabel(QStringLiteral("Seleccionando datos. . ."), this);
    LbSeleccionando->hide();
    Bandera = new QLabel(QStringLiteral(" AVT "), this);
    Bandera->setObjectName(QStringLiteral("Bandera"));
    Bandera->setStyleSheet(QStringLiteral("background: red; color: white; font-weight: bold"));
    Bandera->hide();
    auto* fila = new QHBoxLayout;
    fila->addWidget(new QLabel(Cobrar() ? QStringLiteral("Cliente:") : QStringLiteral("Proveedor:"), this));
    fila->addWidget(EdCodigo);
    fila->addWidget(EdCodAux);
    fila->addWidget(SpBuscar);
    fila->addWidget(EdNombre, 1);
    fila->addWidget(BitCargar);
    fila->addWidget(LbSeleccionando);
    fila->addWidget(Bandera);
    raiz->addLayout(fila);
    StNombre = ValorCtaCte(this, "StNombre", 200);
    StDireccion = ValorCtaCte(this, "StDireccion", 200);
    StCiudad = ValorCtaCte(this, "StCiudad", 120);
    StRepresentante = ValorCtaCte(this, "StRepresentante", 120);
    // These four hold names and addresses, not amounts, so the right alignment given by
    // ValorCtaCte is replaced.
    for (QLabel* l : {StNombre, StDireccion, StCiudad, StRepresentante})
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    parte->addWidget(new QLabel(QStringLiteral("Nombre:"), this), 0, 0);
    parte->addWidget(StNombre, 0, 1);
    parte->addWidget(new QLabel(QStringLiteral("Direccion:"), this), 0, 2);
    parte->addWidget(StDireccion, 0, 3);
    parte->addWidget(new QLabel(QStringLiteral("Ciudad:"), this), 1, 0);
    parte->addWidget(StCiudad, 1, 1);
    auto* lbRep = new QLabel(QStringLiteral("Representante:"), this);
    parte->addWidget(lbRep, 1, 2);
    parte->addWidget(StRepresentante, 1, 3);
    // Only suppliers have a representative shown; EdCodAuxExit reads that field on their side
    // alone.
    lbRep->setVisible(!Cobrar());
    StRepresentante->setVisible(!Cobrar());
    raiz->addLayout(parte);

    auto* cab = new QHBoxLayout;
    StDebitos = ValorCtaCte(this, "StDebitos");
    StCreditos = ValorCtaCte(this, "StCreditos");
    StSaldoMov = ValorCtaCte(this, "StSaldoMov");
    StAnticipos = ValorCtaCte(this, "StAnticipos");
    StSaldoCuenta = ValorCtaCte(this, "StSaldoCuenta");
    const std::pair<const char*, QLabel*> cabs[] = {{"Debitos:", StDebitos},
                                                    {"Creditos:", StCreditos},
                                                    {"Saldo Movimiento:", StSaldoMov},
                                                    {"Anticipos:", StAnticipos},
                                                    {"Saldo Cuenta:", StSaldoCuenta}};
    for (const auto& [t, l] : cabs) {
        cab->addWidget(new QLabel(QString::fromLatin1(t), this));
        cab->addWidget(l);
    }
    raiz->addLayout(cab);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    raiz->addWidget(PageControl1, 1);
    // The first key, TipoDoc;Estado;Secuencia, is the one the pages rely on: the ranges set in
    // PaginaActiva give values for its leading fields, such as FAC alone or FAC with Estado 0.
    // Changing the order of the key breaks those ranges.
    temporal_ = std::make_unique<TablaTrabajo>(QString::fromLatin1(kDefinicionEstadoCta),
                                               QStringLiteral("TipoDoc;Estado;Secuencia"), QStringLiteral("Numero"),
                                               QStringLiteral("Numero"));
    // Created on both sides because the portfolio page's model needs a table to refer to, though
    // CargaTodo fills it only for customers.
    tempDoc_ = std::make_unique<TablaTrabajo>(QString::fromLatin1(kDefinicionDoctosCartera),
                                              QStringLiteral("Rut;CodAux;Secuencia"));
    CreaPaginas();

    auto* barra = new QHBoxLayout;
    SpF6 = BotonControl(this, "SpF6", QStringLiteral("Ver"), QStringLiteral("Haga Click aqui, para revisar el documento seleccionado"));
    SpF7 = BotonControl(this, "SpF7", QStringLiteral("Pago/Abono"),
                       QStringLiteral("Haga Click aqui, para pagar o abonar al documento seleccionado."));
    BitAbandona = BotonIcono(this, "BitAbandona", QStringLiteral("A&bandona"), QStyle::SP_DialogCloseButton);
    BitAcepta = BotonIcono(this, "BitAcepta", QStringLiteral("A&ceptar"), QStyle::SP_DialogApplyButton);
    BitCancelar = BotonControl(this, "BitCancelar", QStringLiteral("&Anula pago"));
    for (QPushButton* b : {SpF6, SpF7, BitAbandona, BitAcepta, BitCancelar})
        barra->addWidget(b);
    barra->addStretch();
    // The supplier screen offers only the statement.
    SpF7->setVisible(Cobrar());
    BitAcepta->setVisible(Cobrar());
    BitCancelar->setVisible(Cobrar());
    raiz->addLayout(barra);

    auto* pie = new QHBoxLayout;
    StTotDebe = ValorCtaCte(this, "StTotDebe");
    StTotHaber = ValorCtaCte(this, "StTotHaber");
    StSaldosDebe = ValorCtaCte(this, "StSaldosDebe");
    StSaldosHaber = ValorCtaCte(this, "StSaldosHaber");
    StAnticipos2 = ValorCtaCte(this, "StAnticipos2");
    pie->addWidget(new QLabel(QStringLiteral("Total Movimientos:"), this));
    pie->addWidget(StTotDebe);
    pie->addWidget(StTotHaber);
    pie->addWidget(new QLabel(QStringLiteral("Saldos:"), this));
    pie->addWidget(StSaldosDebe);
    pie->addWidget(StSaldosHaber);
    pie->addWidget(new QLabel(QStringLiteral("Anticipos:"), this));
    pie->addWidget(StAnticipos2);
    BitImprime = BotonControl(this, "BitImprime", QStringLiteral("&Imprime"));
    BitImprime->setEnabled(false);
    LbCargando = new QLabel(QStringLiteral("Cargando datos. Espere . . ."), this);
    LbCargando->setObjectName(QStringLiteral("LbCargando"));
    LbCargando->hide();
    pie->addStretch();
    pie->addWidget(LbCargando);
    pie->addWidget(BitImprime);
    raiz->addLayout(pie);

    // The connections wait until CreaPaginas has run, since BitModifE, BitEliminaD and the grids
    // are created there and would not yet point to a widget.
    AlPulsar(SpBuscar, this, &TFMntCtasCorrientes::SpBuscarClick);
    AlPulsar(BitCargar, this, &TFMntCtasCorrientes::BitCargarClick);
    AlPulsar(SpF6, this, &TFMntCtasCorrientes::SpF6Click);
    AlPulsar(SpF7, this, &TFMntCtasCorrientes::SpF7Click);
    AlPulsar(BitAbandona, this, &TFMntCtasCorrientes::BitAbandonaClick);
    AlPulsar(BitImprime, this, &TFMntCtasCorrientes::BitImprimeClick);
    AlPulsar(BitAcepta, this, &TFMntCtasCorrientes::BitAceptaClick);
    AlPulsar(BitCancelar, this, &TFMntCtasCorrientes::BitCancelarClick);
    AlPulsar(BitModifE, this, &TFMntCtasCorrientes::BitModifEClick);
    AlPulsar(BitEliminaD, this, &TFMntCtasCorrientes::BitEliminaDClick);
    connect(EdCodigo, &QLineEdit::returnPressed, this, [this] { EjecutaProtegido([this] { EdCodigoEnter(); }); });
    // Enter emits returnPressed ahead of editingFinished, so EdCodAuxEnter moves on to the load
    // button and EdCodAuxExit still looks the account up. Leaving the field with Tab or the mouse
    // brings only the lookup.
    connect(EdCodAux, &QLineEdit::returnPressed, this, [this] { EjecutaProtegido([this] { EdCodAuxEnter(); }); });
    connect(EdCodAux, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdCodAuxExit(); }); });
    // A supplier code being changed no longer names the loaded account: nothing to print or look at until "&Cargar".
    connect(EdCodigo, &QLineEdit::editingFinished, this, [this] {
        if (!Cobrar()) {
            BitImprime->setEnabled(false);
            SpF6->setEnabled(false);
            SpF7->setEnabled(false);
        }
    });
    // Adding the first tab to a QTabWidget already emits currentChanged, so this is connected once
    // the pages and buttons that PaginaActiva touches exist.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { EjecutaProtegido([this] { PaginaActiva(); }); });
    for (QWidget* w : {static_cast<QWidget*>(EdCodigo), static_cast<QWidget*>(EdCodAux), static_cast<QWidget*>(BitCargar),
                       static_cast<QWidget*>(DBGrid1), static_cast<QWidget*>(DBGrid2), static_cast<QWidget*>(DBGrid3)})
        w->installEventFilter(this);
    EdCodigo->installEventFilter(this);
    resize(1000, 640);
    setFixedSize(size());
}

// The models hang from the dialog as children, and Qt would delete those only in the base
// destructor, after the work tables owned by this class are gone. Deleting them here keeps a model
// from outliving the table it refers to.
TFMntCtasCorrientes::~TFMntCtasCorrientes()
{
    // std::ref lets the loop variable bind to the members themselves, so setting it to null clears
    // the member and not a copy.
    for (ModeloTabla*& m : {std::ref(modelo1_), std::ref(modelo2_), std::ref(modelo3_), std::ref(modeloDoc_)}) {
        delete m;
        m = nullptr;
    }
    // This global outlives the dialog, so it is put back here, where every way of closing ends up.
    GeneraCtaCte = QStringLiteral("No");
}

// The statement, payment and notes models, the load and the save all work on this one table, so a
// range or cursor moved through it is seen by the others.
TTable& TFMntCtasCorrientes::Temporal() { return temporal_->tabla; }
TTable& TFMntCtasCorrientes::TempDoc() { return tempDoc_->tabla; }

void TFMntCtasCorrientes::CreaPaginas()
{
    // Builds a grid over the movement table and stores its model in the member passed by
    // reference. The notas flag picks columns, adornment and widths together, because the column
    // numbers in the last two fit only their own column list.
    auto grilla = [this](QWidget* hoja, const char* nombre, ModeloTabla*& modelo, bool notas = false) {
        auto* g = new QTableView(hoja);
        g->setObjectName(QString::fromLatin1(nombre));
        modelo = new ModeloTabla(Temporal(), notas ? kColumnasNotas : kColumnasEstado, this);
        modelo->FijaAdorno(notas ? AdornoNotasCtaCte : AdornoEstadoCtaCte);
        // The model is attached before the widths are set: a QTableView without a model has no
        // columns, and the widths would be lost.
        modelo->Enlaza(g);
        notas ? FormaGrillaNotasCtaCte(g) : FormaGrillaCtaCte(g);
        return g;
    };
    TabEdoCta = new QWidget(PageControl1);
    auto* v1 = new QVBoxLayout(TabEdoCta);
    DBGrid1 = grilla(TabEdoCta, "DBGrid1", modelo1_);
    v1->addWidget(DBGrid1);
    PageControl1->addTab(TabEdoCta, QStringLiteral("&Edo. de Cuenta"));

    TabFactura = new QWidget(PageControl1);
    CreaPaginaFactura();
    PageControl1->addTab(TabFactura, QStringLiteral("&Factura"));

    TabPago = new QWidget(PageControl1);
    auto* v2 = new QVBoxLayout(TabPago);
    DBGrid2 = grilla(TabPago, "DBGrid2", modelo2_);
    v2->addWidget(DBGrid2);
    auto* apagar = new QHBoxLayout;
    apagar->addStretch();
    apagar->addWidget(new QLabel(QStringLiteral("Monto a pagar:"), TabPago));
    StAPagar = ValorCtaCte(TabPago, "StAPagar", 120);
    apagar->addWidget(StAPagar);
    v2->addLayout(apagar);
    connect(DBGrid2, &QTableView::clicked, this, [this] { EjecutaProtegido([this] { DBGrid2CellClick(); }); });
    PageControl1->addTab(TabPago, QStringLiteral("&Pago o Abono"));

    TabNotaCredito = new QWidget(PageControl1);
    auto* v3 = new QVBoxLayout(TabNotaCredito);
    DBGrid3 = grilla(TabNotaCredito, "DBGrid3", modelo3_, true);
    v3->addWidget(DBGrid3);
    PageControl1->addTab(TabNotaCredito, QStringLiteral("&Nota de &Credito"));

    TabCartera = new QWidget(PageControl1);
    auto* v4 = new QVBoxLayout(TabCartera);
    DbgDoctos = new QTableView(TabCartera);
    DbgDoctos->setObjectName(QStringLiteral("DbgDoctos"));
    modeloDoc_ = new ModeloTabla(TempDoc(),
                                 {{QStringLiteral("SeCambia"), QStringLiteral("*")},
                                  {QStringLiteral("TipoDoc"), QStringLiteral("Nombre")},
                                  {QStringLiteral("Monto"), QStringLiteral("Monto")},
                                  {QStringLiteral("DocIni"), QStringLiteral("N/Doc.")},
                                  {QStringLiteral("FecEmi"), QStringLiteral("Emision")},
                                  {QStringLiteral("FecVct"), QStringLiteral("Vencto.")},
                                  {QStringLiteral("Estado"), QStringLiteral("Estado")},
                                  {QStringLiteral("Ubifis"), QStringLiteral("Ubicacion")}},
                                 this);
    modeloDoc_->Enlaza(DbgDoctos);
    DbgDoctos->setColumnWidth(0, 20);
    AlineaDerecha(DbgDoctos, {2, 4, 5});
    connect(DbgDoctos, &QTableView::clicked, this, [this] { EjecutaProtegido([this] { DbgDoctosCellClick(); }); });
    // The selection model comes into being when the model is attached, so this connection must
    // follow Enlaza; attaching another model later would replace it and drop the connection. It
    // keeps the detail labels in step when the row changes by keyboard as well as by mouse.
    connect(DbgDoctos->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { EjecutaProtegido([this] { MuestraDocumento(); }); });
    v4->addWidget(DbgDoctos, 1);
    auto* datos = new QGridLayout;
    StNumDoc = ValorCtaCte(TabCartera, "StNumDoc");
    StEmitido = ValorCtaCte(TabCartera, "StEmitido", 200);
    StEstadoAct = ValorCtaCte(TabCartera, "StEstadoAct");
    StUbicacion = ValorCtaCte(TabCartera, "StUbicacion");
    StTotCartera = ValorCtaCte(TabCartera, "StTotCartera");
    StTotPagado = ValorCtaCte(TabCartera, "StTotPagado");
    StSaldoPendiente = ValorCtaCte(TabCartera, "StSaldoPendiente");
    datos->addWidget(new QLabel(QStringLiteral("Numero Doc.:"), TabCartera), 0, 0);
    datos->addWidget(StNumDoc, 0, 1);
    datos->addWidget(new QLabel(QStringLiteral("Emitido por:"), TabCartera), 0, 2);
    datos->addWidget(StEmitido, 0, 3);
    datos->addWidget(new QLabel(QStringLiteral("Estado Act:"), TabCartera), 1, 0);
    datos->addWidget(StEstadoAct, 1, 1);
    datos->addWidget(new QLabel(QStringLiteral("Ubicacion:"), TabCartera), 1, 2);
    datos->addWidget(StUbicacion, 1, 3);
    datos->addWidget(new QLabel(QStringLiteral("Total Monto en Cartera:"), TabCartera), 2, 0);
    datos->addWidget(StTotCartera, 2, 1);
    datos->addWidget(new QLabel(QStringLiteral("Total Pagado:"), TabCartera), 2, 2);
    datos->addWidget(StTotPagado, 2, 3);
    datos->addWidget(new QLabel(QStringLiteral("Saldo Pendiente:"), TabCartera), 3, 0);
    datos->addWidget(StSaldoPendiente, 3, 1);
    BitModifE = BotonControl(TabCartera, "BitModifE", QStringLiteral("Modifica"));
    BitEliminaD = BotonControl(TabCartera, "BitEliminaD", QStringLiteral("Elimina"));
    datos->addWidget(BitModifE, 3, 2);
    datos->addWidget(BitEliminaD, 3, 3);
    v4->addLayout(datos);
    PageControl1->addTab(TabCartera, QStringLiteral("Doctos en Cartera"));

    // The supplier screen offers the statement only: it has no way to save a registration.
    if (!Cobrar())
        for (QWidget* w : {TabFactura, TabPago, TabNotaCredito, TabCartera})
            PageControl1->setTabVisible(PageControl1->indexOf(w), false);
}

void TFMntCtasCorrientes::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

// Sees key presses before the filtered widgets do and returns true to swallow the ones it handles.
// The same key can differ by place and side: F9 opens the picker for suppliers but switches the
// AVT mode for customers, and F8 and F9 do nothing special inside the grids.
bool TFMntCtasCorrientes::eventFilter(QObject* objeto, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, e);
    const int tecla = static_cast<QKeyEvent*>(e)->key();
    const bool grilla = objeto == DBGrid1 || objeto == DBGrid2 || objeto == DBGrid3;
    bool hecho = false;
    // These two fields of the invoice page have keys of their own. Returning here keeps F9 on the
    // seller from also reaching the AVT switch, and F8 from opening the account picker.
    if (objeto == EdVendedor || objeto == EdCondic) {
        if ((objeto == EdVendedor && tecla == Qt::Key_F9) || (objeto == EdCondic && tecla == Qt::Key_F7)) {
            EjecutaProtegido([&] { objeto == EdVendedor ? SpVendedorClick() : SpCondPagoClick(); });
            return true;
        }
        return QDialog::eventFilter(objeto, e);
    }
    EjecutaProtegido([&] {
        if (tecla == Qt::Key_F8 && !grilla) {
            SpBuscarClick();
            hecho = true;
        } else if (tecla == Qt::Key_F9 && !grilla) {
            if (Cobrar())
                TeclaF9();
            else
                SpBuscarClick();
            hecho = true;
        } else if (grilla && tecla == Qt::Key_F7 && Cobrar()) {
            SpF7Click();
            hecho = true;
        } else if (grilla && tecla == Qt::Key_F6) {
            SpF6Click();
            hecho = true;
        } else if (grilla && tecla == Qt::Key_Escape) {
            // QDialog::reject is called directly because this class's own reject goes through
            // BitAbandonaClick, which could ask a second question after this one.
            if (Mensajes::Muestra(QStringLiteral("Esta seguro de querer abandonar esta operacion.\n\rPerdera todos los "
                                                 "registros no grabados...?"),
                                  {}, Mensajes::Icono::Pregunta, Mensajes::No | Mensajes::Ok) == Mensajes::Ok)
                QDialog::reject();
            hecho = true;
        } else if (tecla == Qt::Key_Escape && (objeto == EdCodigo || objeto == EdCodAux)) {
            // From the code fields Escape closes at once, with no question.
            QDialog::reject();
            hecho = true;
        }
    });
    return hecho || QDialog::eventFilter(objeto, e);
}

// Puts the screen and its shared globals in the state of having no account loaded. The pages stay
// disabled until BitCargarClick enables them, and sCargoDatos at 0 says that there are no rows to
// view or save.
void TFMntCtasCorrientes::FormActivate()
{
    TipoCtaCte = Cobrar() ? QStringLiteral("CLI") : QStringLiteral("PRO");
    if (Cobrar()) {
        IndicadorCtaCte = 0;
        iCuentaF9 = 0;
        Bandera->hide();
        Parametro17.clear();
        SpF6->setEnabled(false);
        SpF7->setEnabled(false);
        BitCancelar->setEnabled(false);
    }
    BitAcepta->setEnabled(false);
    sCargoDatos = 0;
    BitCargar->setEnabled(false);
    PageControl1->setCurrentWidget(TabEdoCta);
    PageControl1->setEnabled(false);
    EdCodigo->setFocus();
}

// The choice comes back in the globals CodigoHelp, CodAuxActual and NombreHelp. The supplier list
// is named Proveedores, while the table that EdCodAuxExit opens is Proveedor.
void TFMntCtasCorrientes::SpBuscarClick()
{
    const QString lista = Cobrar() ? QStringLiteral("Clientes") : QStringLiteral("Proveedores");
    if (EligeDeListaAyuda(lista, lista, 1, DevuelveAyuda::ModoYMantencion)) {
        EdCodigo->setText(CodigoHelp);
        RutActual = CodigoHelp;
        EdCodAux->setText(CodAuxActual);
        EdNombre->setText(NombreHelp);
        // Setting text from code does not emit editingFinished, so the lookup that typing would
        // have brought is called by hand.
        EdCodAuxExit();
        BitCargar->setEnabled(true);
    }
    EdCodigo->setFocus();
}

void TFMntCtasCorrientes::EdCodigoEnter()
{
    if (EdCodigo->text().trimmed().isEmpty()) {
        Mensajes::Aviso(Cobrar() ? QStringLiteral("Codigo de Cliente debe ser ingrezado.")
                                 : QStringLiteral("Codigo de Proveedor debe ser ingrezado."));
        return;
    }
    // There is no lookup yet, because the account's key needs the auxiliary code as well;
    // EdCodAuxExit does it when that field is left.
    EdCodAux->setFocus();
}

void TFMntCtasCorrientes::EdCodAuxEnter()
{
    BitCargar->setEnabled(true);
    BitCargar->setFocus();
}

// Finds the account by code and auxiliary code together and returns true only when it exists. Then
// it publishes the pair in RutActual and CodAuxActual and fills the name and address labels; the
// movements are not read until BitCargarClick. An empty code returns false without a message.
bool TFMntCtasCorrientes::EdCodAuxExit()
{
    PageControl1->setCurrentWidget(TabEdoCta);
    const QString codigo = EdCodigo->text().trimmed();
    if (codigo.isEmpty())
        return false;
    CursorPropio c(PathDatos, Cobrar() ? QStringLiteral("Clientes") : QStringLiteral("Proveedor"),
                   QStringLiteral("Codigo;CodAux"));
    if (!c.tabla.FindKey({codigo, EdCodAux->text().trimmed()})) {
        Mensajes::Aviso(QStringLiteral("Cliente sin movimientos. . ."));
        EdCodigo->setFocus();
        return false;
    }
    Parametro1 = codigo;
    RutActual = codigo;
    CodAuxActual = EdCodAux->text().trimmed();
    TTable& t = c.tabla;
    EdNombre->setText(t.FieldByName(QStringLiteral("Nombre")).AsString());
    StNombre->setText(EdNombre->text());
    StDireccion->setText(t.FieldByName(QStringLiteral("Direccion1")).AsString());
    StCiudad->setText(t.FieldByName(QStringLiteral("Ciudad")).AsString());
    if (!Cobrar())
        StRepresentante->setText(t.FieldByName(QStringLiteral("Represent")).AsString());
    BitCargar->setEnabled(true);
    return true;
}

// Each press moves the counter 0, 1, 2, 1, 2, never back to 0, which only FormActivate sets. The
// flag and Parametro17 change at once, but the rows on screen do not: CargaTodo reads AvtActivo()
// at the next load.
void TFMntCtasCorrientes::TeclaF9()
{
    ++iCuentaF9;
    if (iCuentaF9 > 2)
        iCuentaF9 = 1;
    Bandera->setVisible(AvtActivo());
    Parametro17 = AvtActivo() ? QStringLiteral("AVT") : QString();
}

// Fills the boxes above the pages and their twins at the foot with the same figures. Advances are
// written as 0, so the account balance equals the movement balance: debits of 150000 and credits
// of 40000 give 110000 in each balance box.
void TFMntCtasCorrientes::MuestraSumas(qint64 debitos, qint64 creditos)
{
    StDebitos->setText(MilesDeEntero(debitos));
    StTotDebe->setText(MilesDeEntero(debitos));
    StCreditos->setText(MilesDeEntero(creditos));
    StTotHaber->setText(MilesDeEntero(creditos));
    StSaldoMov->setText(MilesDeEntero(debitos - creditos));
    StSaldosDebe->setText(MilesDeEntero(debitos - creditos));
    StAnticipos->setText(QStringLiteral("0"));
    StAnticipos2->setText(QStringLiteral("0"));
    StSaldoCuenta->setText(MilesDeEntero(debitos - creditos));
    StSaldosHaber->setText(MilesDeEntero(debitos - creditos));
}

// Run after a load or a new range, so that the grid does not stay on the rows it showed before.
void TFMntCtasCorrientes::Refresca(ModeloTabla* m)
{
    m->Reinicia();
    m->MuestraActual();
}

void TFMntCtasCorrientes::CargaTodo()
{
    const QString codigo = EdCodigo->text().trimmed();
    const QString codAux = EdCodAux->text().trimmed();
    const TotalesCuenta deuda = TotalDeuda(codigo, codAux);
    // The account's total debt fills the boxes while the movements are read; the sums of the
    // loaded rows then replace it.
    MuestraSumas(deuda.debitos, deuda.creditos);
    // A new payment starts without the documents of an earlier one.
    CreaTblDocTmpVacia();
    int filas = 0;
    // The page shown earlier may have left a range on the table. The load has to work on the whole
    // of it, not on one document type.
    Temporal().CancelRange();
    const TotalesCuenta sumas = CargaEstadoCta(Temporal(), codigo, codAux, !Cobrar(), Cobrar() && AvtActivo(),
                                               RelojVenta::Hoy(), &filas);
    // One row is enough to set this to 1. The buttons for viewing and saving depend on it, so an
    // account without movements leaves them disabled.
    sCargoDatos = filas > 0 ? 1 : 0;
    MuestraSumas(sumas.debitos, sumas.creditos);
    if (Cobrar()) {
        const TotalesCuenta cartera = CargaDoctos(TempDoc(), codigo, codAux);
        StTotCartera->setText(MilesDeEntero(cartera.debitos));
        StTotPagado->setText(MilesDeEntero(cartera.creditos));
        StSaldoPendiente->setText(MilesDeEntero(cartera.Saldo()));
        Refresca(modeloDoc_);
    }
}

void TFMntCtasCorrientes::BitCargarClick()
{
    // The codes are taken again from the fields, since the globals may still hold an account
    // picked or looked up earlier.
    RutActual = EdCodigo->text().trimmed();
    CodAuxActual = EdCodAux->text().trimmed();
    if (RutActual.isEmpty())
        return;
    BitCargar->hide();
    LbSeleccionando->show();
    // The load keeps the event loop busy, so the notice has to be painted at once or it would not
    // appear until the work was over.
    LbSeleccionando->repaint();
    CargaTodo();
    LbSeleccionando->hide();
    BitCargar->show();
    PageControl1->setEnabled(true);
    PageControl1->setCurrentWidget(TabEdoCta);
    // Called directly because selecting a page that is already current emits no signal, and the
    // newly loaded rows would be left without their range.
    PaginaActiva();
    if (Cobrar() && sCargoDatos == 1) {
        SpF6->setEnabled(true);
        BitCancelar->setEnabled(true);
        SpF7->setEnabled(false);
    }
    SpF6->setEnabled(sCargoDatos == 1);
    if (Cobrar())
        BitAcepta->setEnabled(sCargoDatos == 1);
}

// Gives each page its range and its set of buttons. For customers, accept, cancel and print are
// switched off first and each page turns on what it offers, so a new page starts with them
// disabled unless it says otherwise.
void TFMntCtasCorrientes::PaginaActiva()
{
    QWidget* pagina = PageControl1->currentWidget();
    TTable& t = Temporal();
    // Without an open work table there is nothing to range or show.
    if (!t.Active())
        return;
    const bool conCodigo = !EdCodigo->text().trimmed().isEmpty();
    if (Cobrar()) {
        BitAcepta->setEnabled(false);
        BitCancelar->setEnabled(false);
        BitImprime->setEnabled(false);
    }
    if (pagina == TabEdoCta) {
        modelo1_->FijaRango({QStringLiteral("FAC")});
        Refresca(modelo1_);
        BitImprime->setEnabled(!Cobrar() || conCodigo);
        SpF6->setEnabled(sCargoDatos == 1);
        SpF7->setEnabled(false);
        if (Cobrar()) {
            BitAcepta->setEnabled(sCargoDatos == 1);
            BitCancelar->setEnabled(sCargoDatos == 1);
        }
    } else if (pagina == TabFactura) {
        // The invoice page shows no grid of movements, so the range left by another page is lifted
        // and the whole table can be reached from it.
        t.CancelRange();
        BitImprime->setEnabled(false);
        SpF6->setEnabled(false);
        SpF7->setEnabled(false);
        BitCancelar->setEnabled(false);
        BitAcepta->setEnabled(true);
        LbIva->setText(IVA.trimmed() + QStringLiteral(" %"));
        // Both dates start at the working date each time the page is entered, replacing whatever
        // was typed there before.
        EdFecEmi->setText(FechaTrabajoCorta());
        EdFecVct->setText(FechaTrabajoCorta());
        BitAceptaF->setEnabled(true);
        EdNFactura->setFocus();
    } else if (pagina == TabPago) {
        BitAcepta->setEnabled(true);
        SpF6->setEnabled(true);
        SpF7->setEnabled(true);
        // Narrower than the statement: the second value restricts the invoices to those whose
        // Estado is 0.
        modelo2_->FijaRango({QStringLiteral("FAC"), QStringLiteral("0")});
        Refresca(modelo2_);
        MuestraMarcados();
        DBGrid2->setFocus();
    } else if (pagina == TabNotaCredito) {
        // Nothing here turns accept, cancel or print back on, so for customers the notes page is
        // for looking only.
        modelo3_->FijaRango({QStringLiteral("NCR")});
        Refresca(modelo3_);
        SpF6->setEnabled(false);
        SpF7->setEnabled(false);
    } else if (pagina == TabCartera) {
        BitImprime->setEnabled(conCodigo);
        SpF6->setEnabled(false);
        SpF7->setEnabled(false);
        BitAcepta->setEnabled(true);
        // Called here as well as from the row signal, because entering the page need not change
        // the current row.
        MuestraDocumento();
        DbgDoctos->setFocus();
    }
}

void TFMntCtasCorrientes::BitAceptaClick()
{
    if (Mensajes::Muestra(QStringLiteral("Esta operacion, grabara en forma definitiva todas las\n\rmodificaciones "
                                         "realizadas a los documentos seleccionados.\n\r\n\rEsta seguro de querer "
                                         "realizar esta operacion. . .?"),
                          {}, Mensajes::Icono::Pregunta, Mensajes::No | Mensajes::Ok) != Mensajes::Ok) {
        BitImprime->setEnabled(false);
        return;
    }
    ResultadoOk = 0;
    // Payments since the load: an invoice's Pagado (as loaded or last saved) differs from its Haber.
    bool pagos = false;
    TTable& t = Temporal();
    // The scan must come before the save, which may bring the two fields level. An invoice with
    // Pagado 0 and Haber 20000 counts as a payment, and the loop stops at the first one found.
    for (t.First(); !t.Eof() && !pagos; t.Next())
        pagos = LeeMonto(t.FieldByName(QStringLiteral("Pagado")).AsString()) !=
                LeeMonto(t.FieldByName(QStringLiteral("Haber")).AsString());
    // Suppliers have no portfolio loaded, so a null pointer is passed in place of the documents
    // table.
    GrabaCuentaCorriente(Temporal(), Cobrar() ? &TempDoc() : nullptr, RutActual, CodAuxActual,
                         Cobrar() ? QStringLiteral("CLI") : QStringLiteral("PRO"), RelojVenta::Hoy());
    PageControl1->setCurrentWidget(TabEdoCta);
    PaginaActiva();
    Mensajes::Informa(QStringLiteral("Datos actualizados con exito. . ."));
    if (pagos && Mensajes::Muestra(QStringLiteral("Se realizaron pagos de documentos. Imprime comprobante de pagos.?"), {},
                                   Mensajes::Icono::Pregunta, Mensajes::No | Mensajes::Ok) == Mensajes::Ok)
        EmiteComprobante();
    // Has to stay last: PaginaActiva and the receipt, through ActivaPanelyButton, both may turn
    // accept on again. Disabled, it also tells BitAbandonaClick that no question is needed.
    BitAcepta->setEnabled(false);
    BitImprime->setEnabled(true);
}

// With 0 it shows the waiting notice, painted at once, and blocks the buttons during a print; with
// 1 it undoes this. It enables them all without remembering their earlier state, so a caller that
// wants one off must say so afterwards.
void TFMntCtasCorrientes::ActivaPanelyButton(int activo)
{
    const bool si = activo == 1;
    LbCargando->setVisible(!si);
    if (!si)
        LbCargando->repaint();
    BitAbandona->setEnabled(si);
    BitImprime->setEnabled(si);
    if (Cobrar()) {
        BitAcepta->setEnabled(si);
        BitCancelar->setEnabled(si);
    }
}

bool TFMntCtasCorrientes::EmiteComprobante()
{
    ActivaPanelyButton(0);
    // The guard gives the buttons back on return and also when printing throws, so the screen
    // cannot remain blocked.
    const auto fin = qScopeGuard([this] { ActivaPanelyButton(1); });
    return ImprimeComprobantePago(Temporal(), Cobrar());
}

void TFMntCtasCorrientes::BitImprimeClick()
{
    Parametro3 = Cobrar() ? QStringLiteral("Cliente") : QStringLiteral("Proveedor");
    // The statement's parameters go in globals and must be set before it is shown. The account
    // comes from the fields as they stand at this moment.
    Parametro1 = EdCodigo->text().trimmed();
    Parametro4 = EdCodAux->text().trimmed();
    IndicadorCliente = 0;
    TituloInforme = Cobrar() ? QStringLiteral("Estado de Cuenta Cliente") : QStringLiteral("Estado de Cuenta Proveedor");
    // The customer screen prints advances with the rest only in its AVT mode,
    // and gives the selector's choice back afterwards.
    const QString avt = Parametro29;
    // The old value is captured by copy, since the global itself is overwritten next, and it is
    // restored even if showing the statement throws.
    const auto vuelta = qScopeGuard([this, avt] {
        if (Cobrar())
            Parametro29 = avt;
    });
    if (Cobrar())
        Parametro29 = AvtActivo() ? QStringLiteral("AVT2") : QStringLiteral("2");
    MuestraEstadoCuenta(this);
    if (!Cobrar())
        DBGrid1->setFocus();
}

// An enabled accept button stands for changes that may not be saved, so the question is asked only
// then and only for customers. After a completed save the button is off and the screen closes
// directly.
void TFMntCtasCorrientes::BitAbandonaClick()
{
    if (Cobrar() && BitAcepta->isEnabled() &&
        Mensajes::Muestra(QStringLiteral("** ATENCION\n\rSi a realizado cambios o modificaciones en algun documento. "
                                         "Debera presionar el boton\n\rAceptar para grabar dichas modificaciones. De no "
                                         "hacerlo, cualquier modificacion\n\rque haya realizado se perdera.\n\r\n\rDesea "
                                         "realmente abandonar esta operacion . . . ?"),
                          {}, Mensajes::Icono::Pregunta, Mensajes::No | Mensajes::Ok) != Mensajes::Ok)
        return;
    // The base version is named on purpose: a plain reject() would come back to this method and
    // never close.
    QDialog::reject();
}

// Qt sends the window's close button and an Escape that nothing else handled through reject, so
// both meet the same question as the abandon button.
void TFMntCtasCorrientes::reject() { BitAbandonaClick(); }
