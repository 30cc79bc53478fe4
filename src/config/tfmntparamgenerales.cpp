/*
 * Builds the dialog for the general parameters: the constructor makes five tab pages, four through
 * a method each and the stock room page in place, and then the button bar. The page methods fill
 * the widget members, so they must run before anything uses those members and before the
 * constructor links Enter in the edits it finds. Edits report to the Exit handlers once typing is
 * finished, buttons and boxes to the Click handlers. Timer1 is prepared but not started here, and
 * showing the dialog hands it to ActivaAlMostrar.
 */
#include "config/tfmntparamgenerales.h"

#include "core/seguridad.h"
#include "platform/controles.h"
#include "platform/formas.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tfmntparamgenerales_detail {

// The length limit also holds for text set by the program: a stored value longer than largo is cut
// when it is put in the edit, and saving the edit's text would then lose the rest. With ancho at 0
// the layout decides the width.
QLineEdit* Ed(QWidget* padre, const char* nombre, int largo, int ancho = 0)
{
    auto* e = new QLineEdit(padre);
    e->setObjectName(QString::fromLatin1(nombre));
    e->setMaxLength(largo);
    if (ancho > 0)
        e->setFixedWidth(ancho);
    return e;
}

// Titles are read as UTF-8 and may carry accents, but the object name goes through Latin-1 and
// must stay ASCII. The box starts unticked and unconnected; the page that asks for it does the
// connecting.
QCheckBox* Ch(QWidget* padre, const char* nombre, const char* titulo)
{
    auto* c = new QCheckBox(QString::fromUtf8(titulo), padre);
    c->setObjectName(QString::fromLatin1(nombre));
    return c;
}

// Radio buttons with the same parent exclude each other by default. That is why a pair is created
// inside its own group box: two pairs placed directly on one page would act as a single choice of
// four.
QRadioButton* Rb(QWidget* padre, const char* nombre, const char* titulo)
{
    auto* r = new QRadioButton(QString::fromUtf8(titulo), padre);
    r->setObjectName(QString::fromLatin1(nombre));
    return r;
}

// A row of a check box followed by its minutes edit and "minutos"; without a
// check box (it stands on the line above), the edit indented under it.
QHBoxLayout* ConMinutos(QWidget* padre, QCheckBox* caja, QLineEdit* minutos)
{
    // The row has no parent yet; the caller's addLayout adopts it. The edit and the box must
    // already be children of the page, while the caption is created here with padre as its owner.
    auto* h = new QHBoxLayout;
    if (caja)
        h->addWidget(caja);
    else
        h->addSpacing(22);
    h->addWidget(minutos);
    h->addWidget(new QLabel(QStringLiteral("minutos"), padre));
    h->addStretch();
    return h;
}

}  // namespace tfmntparamgenerales_detail

// Order matters here: the Enter links near the end come from a search of the dialog's children, so
// an edit created after that search would not move the focus on Enter.
TFMntPAramGenerales::TFMntPAramGenerales(QWidget* parent) : QDialog(parent)
{
    using namespace tfmntparamgenerales_detail;
    setObjectName(QStringLiteral("FMntPAramGenerales"));
    setWindowTitle(QStringLiteral("Mantencion parametros Generales"));
    auto* raiz = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    raiz->addWidget(PageControl1, 1);

    auto* general = new QWidget(PageControl1);
    PageControl1->addTab(general, QStringLiteral("Parametros Generales"));
    CreaPestanaGeneral(general);

    // Several stock rooms are not chosen here: the tab stays, disabled, and
    // carries its two fields unchanged.
    auto* bodegas = new QWidget(PageControl1);
    PageControl1->addTab(bodegas, QStringLiteral("Bodegas"));
    RbMulBodNo = Rb(bodegas, "RbMulBodNo", "No");
    RbMulBod = Rb(bodegas, "RbMulBod", "Si");
    // An explicit group keeps No and Si exclusive whatever other buttons the page may get later.
    // It belongs to the dialog, not to the page.
    auto* grupoBodegas = new QButtonGroup(this);
    grupoBodegas->addButton(RbMulBodNo);
    grupoBodegas->addButton(RbMulBod);
    // Gives the pair a definite answer from the start, so code reading the hidden buttons before a
    // row is loaded finds No rather than neither.
    RbMulBodNo->setChecked(true);
    EdBodVenta = Ed(bodegas, "EdBodVenta", 10);
    EdBodCompra = Ed(bodegas, "EdBodCompra", 10);
    for (QWidget* w : {static_cast<QWidget*>(RbMulBodNo), static_cast<QWidget*>(RbMulBod),
                       static_cast<QWidget*>(EdBodVenta), static_cast<QWidget*>(EdBodCompra)})
        w->hide();
    // The index is the position in which the pages were added: 0 is the general page and 1 is
    // Bodegas. A page inserted before it would be disabled in its place. The four widgets above
    // are hidden because this page has no layout, and they would lie on top of each other.
    PageControl1->setTabEnabled(1, false);

    auto* otras = new QWidget(PageControl1);
    PageControl1->addTab(otras, QStringLiteral("Otras definiciones"));
    CreaPestanaOtras(otras);
    auto* correo = new QWidget(PageControl1);
    PageControl1->addTab(correo, QStringLiteral("Correo Electronico"));
    CreaPestanaCorreo(correo);
    auto* empresa = new QWidget(PageControl1);
    PageControl1->addTab(empresa, QStringLiteral("Datos Empresa"));
    CreaPestanaEmpresa(empresa);

    auto* barra = new QHBoxLayout;
    barra->addStretch();
    BitAcepta = new QPushButton(QStringLiteral("A&ceptar"), this);
    BitAcepta->setObjectName(QStringLiteral("BitAcepta"));
    BitAcepta->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    BitSalir = new QPushButton(QStringLiteral("A&bandona"), this);
    BitSalir->setObjectName(QStringLiteral("BitSalir"));
    BitSalir->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    for (QPushButton* b : {BitAcepta, BitSalir}) {
        // In a dialog, push buttons are auto-default, and Enter in an edit would press one of
        // them. Turning this off keeps Enter for moving between fields, so nobody accepts the
        // parameters halfway through typing.
        b->setAutoDefault(false);
        barra->addWidget(b);
    }
    raiz->addLayout(barra);
    AlPulsar(BitAcepta, this, &TFMntPAramGenerales::BitAceptaClick);
    // Leaves through reject directly, without passing by BitAceptaClick.
    connect(BitSalir, &QPushButton::clicked, this, &QDialog::reject);

    // Enter in an edit goes on to the next control.
    for (QLineEdit* e : findChildren<QLineEdit*>())
        connect(e, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // One tick a second once started. Creating the timer and setting its interval does not start
    // it.
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { EjecutaProtegido([this] { Timer1Timer(); }); });
    resize(960, 690);
    // Fixes the window at the 960 x 690 just set. It cannot grow for more rows, so anything added
    // to a page has to fit in that space next to the tallest page.
    setFixedSize(size());
}

// The timer is a child and is deleted only later, by the base class. Stopping it here makes sure
// that no tick calls Timer1Timer once this class's own part is being taken down.
TFMntPAramGenerales::~TFMntPAramGenerales() { Timer1->stop(); }

// Lays the page out as a form on the left and a column of switches on the right, and connects the
// signals only at the end. The starting choices made on the way therefore run no handler.
void TFMntPAramGenerales::CreaPestanaGeneral(QWidget* hoja)
{
    using namespace tfmntparamgenerales_detail;
    auto* g = new QGridLayout(hoja);
    // Left column: the company, counters and amounts.
    auto* izq = new QFormLayout;
    sRutP = Ed(hoja, "sRutP", 10, 100);
    sDigito = Ed(hoja, "sDigito", 1, 28);
    auto* rut = new QHBoxLayout;
    rut->addWidget(sRutP);
    rut->addWidget(new QLabel(QStringLiteral("-"), hoja));
    rut->addWidget(sDigito);
    rut->addStretch();
    izq->addRow(QStringLiteral("Rut Empresa:"), rut);
    sNombre = Ed(hoja, "sNombre", 60);
    izq->addRow(QStringLiteral("Nombre Empresa:"), sNombre);
    sDireccion = Ed(hoja, "sDireccion", 80);
    izq->addRow(QStringLiteral("Direccion:"), sDireccion);
    sTelefonos = Ed(hoja, "sTelefonos", 40);
    izq->addRow(QStringLiteral("Telefono:"), sTelefonos);
    EdFactura = Ed(hoja, "EdFactura", 10, 100);
    izq->addRow(QStringLiteral("Proximo Nro. de Factura:"), EdFactura);
    EdBoleta = Ed(hoja, "EdBoleta", 10, 100);
    // This caption is built by hand and kept in a member, unlike its neighbours, so that other
    // methods can reach it. The same goes for LbPorcent beside the discount limit.
    LbBoleta = new QLabel(QStringLiteral("Proximo Nro. de Boleta:"), hoja);
    LbBoleta->setObjectName(QStringLiteral("LbBoleta"));
    izq->addRow(LbBoleta, EdBoleta);
    EdGuia = Ed(hoja, "EdGuia", 10, 100);
    izq->addRow(QStringLiteral("Proximo Nro. de Guia:"), EdGuia);
    EdOCompra = Ed(hoja, "EdOCompra", 10, 100);
    izq->addRow(QStringLiteral("Proximo Nro. Orden  Compra:"), EdOCompra);
    EdCaja = Ed(hoja, "EdCaja", 10, 100);
    izq->addRow(QStringLiteral("Nr. inicial  para cierre de Caja:"), EdCaja);
    EdLocal = Ed(hoja, "EdLocal", 10, 60);
    SpLocal = LupaControl(hoja, "SpLocal", {}, true);
    EdDspLocal = PanelControl(hoja, "EdDspLocal", 160);
    auto* local = new QHBoxLayout;
    local->addWidget(EdLocal);
    local->addWidget(SpLocal);
    local->addWidget(EdDspLocal, 1);
    izq->addRow(QStringLiteral("Local de Venta:"), local);
    EdIVA = Ed(hoja, "EdIVA", 8, 70);
    auto* iva = new QHBoxLayout;
    iva->addWidget(EdIVA);
    iva->addWidget(new QLabel(QStringLiteral("%"), hoja));
    iva->addStretch();
    izq->addRow(QStringLiteral("Porcentaje de I.V.A.:"), iva);
    auto* descto = new QGroupBox(QStringLiteral("Maximo Descto. permitido"), hoja);
    auto* dl = new QHBoxLayout(descto);
    dl->addWidget(new QLabel(QStringLiteral("Descuento: "), descto));
    EdMaxDescto = Ed(descto, "EdMaxDescto", 15, 110);
    dl->addWidget(EdMaxDescto);
    LbPorcent = new QLabel(QStringLiteral("%"), descto);
    LbPorcent->setObjectName(QStringLiteral("LbPorcent"));
    dl->addWidget(LbPorcent);
    dl->addWidget(new QLabel(QStringLiteral("Monto minimo \npara Descto."), descto));
    EdMntMinimo = Ed(descto, "EdMntMinimo", 15, 100);
    dl->addWidget(EdMntMinimo);
    izq->addRow(descto);
    auto* tipoDescto = new QGroupBox(QStringLiteral("Definicion de descuento"), hoja);
    auto* td = new QHBoxLayout(tipoDescto);
    RbPesos = Rb(tipoDescto, "RbPesos", "Pesos");
    RbPorcentaje = Rb(tipoDescto, "RbPorcentaje", "Porcentaje");
    td->addWidget(RbPesos);
    td->addWidget(RbPorcentaje);
    // The discount limit can be read as an amount or as a percentage, and this pair says which.
    // One of the two must be ticked from the start, or the figure would have no unit.
    RbPesos->setChecked(true);
    auto* precios = new QGroupBox(QStringLiteral("Define precios de venta"), hoja);
    auto* pv = new QHBoxLayout(precios);
    RbConIva = Rb(precios, "RbConIva", "Con I.V.A.");
    RbNeto = Rb(precios, "RbNeto", "Netos");
    pv->addWidget(RbConIva);
    pv->addWidget(RbNeto);
    RbNeto->setChecked(true);
    // With this one hidden the user cannot leave RbNeto, because clicking a ticked radio button
    // does not clear it. The program can still tick the hidden button, so code must go on asking
    // the buttons and not assume net prices.
    RbConIva->hide();
    auto* tipos = new QHBoxLayout;
    tipos->addWidget(tipoDescto);
    tipos->addWidget(precios);
    izq->addRow(tipos);
    auto* propina = new QGroupBox(QStringLiteral("Monto propina sugerida"), hoja);
    // The switch under the amount, so its caption has the group's width.
    auto* pv2 = new QVBoxLayout(propina);
    auto* pl = new QHBoxLayout;
    pl->addWidget(new QLabel(QStringLiteral("Propina:"), propina));
    EdPropina = Ed(propina, "EdPropina", 3, 50);
    pl->addWidget(EdPropina);
    pl->addWidget(new QLabel(QStringLiteral("%"), propina));
    pl->addStretch();
    pv2->addLayout(pl);
    ChImprProp = Ch(propina, "ChImprProp", "Imprime propina en cuenta final");
    pv2->addWidget(ChImprProp);
    auto* decimales = new QGroupBox(QStringLiteral("Define numero de decimales"), hoja);
    auto* nd = new QHBoxLayout(decimales);
    nd->addWidget(new QLabel(QStringLiteral("Nr. Decimales:"), decimales));
    EdNDecimal = new QSpinBox(decimales);
    EdNDecimal->setObjectName(QStringLiteral("EdNDecimal"));
    // The spin box holds its value within these limits: a stored 6 would appear as 4, and saving
    // the box would then write 4.
    EdNDecimal->setRange(0, 4);
    nd->addWidget(EdNDecimal);
    auto* pd = new QHBoxLayout;
    pd->addWidget(propina, 1);
    pd->addWidget(decimales);
    izq->addRow(pd);
    g->addLayout(izq, 0, 0);

    // Right column: the switches of table service and cash.
    auto* der = new QVBoxLayout;
    ChObs = Ch(hoja, "ChObs", "Manejar numero de Boletas desde cada Caja.");
    ChManeja = Ch(hoja, "ChManeja", "Desactivar emision de Boletas Manuales");
    ChCortar = Ch(hoja, "ChCortar", "Pre-Cortar Codigo de Barras");
    // The box stays as an object though it is neither shown nor placed in the column, so code that
    // loads or saves its field still finds it. EdRefresca below is treated in the same way.
    ChCortar->setEnabled(false);
    ChCortar->hide();
    ChbAbreMesa = Ch(hoja, "ChbAbreMesa", "Permitir al Cajero abrir Mesas");
    EdRefresca = Ed(hoja, "EdRefresca", 4, 40);
    EdRefresca->setEnabled(false);
    EdRefresca->hide();
    ChbActEspera = Ch(hoja, "ChbActEspera", "Una vez abierta la mesa  avisar si no a sido atendida en");
    EdTiEspera = Ed(hoja, "EdTiEspera", 5, 40);
    ChbGarzPreCta = Ch(hoja, "ChbGarzPreCta", "Permitir al Garzon emitir pre-cuenta");
    ChActTiEspCmda = Ch(hoja, "ChActTiEspCmda", "Avisar cuando entre un pedido y otro (misma mesa) pasen ");
    EdTiEspCmda = Ed(hoja, "EdTiEspCmda", 5, 40);
    ChCmdParcial = Ch(hoja, "ChCmdParcial", "En el proceso de ventas. Poder emitir cuentas parciales");
    ChCierraAut = Ch(hoja, "ChCierraAut", "Al cancelar la cuenta. Cerrar la mesa automaticamente");
    ChActTiEspPago = Ch(hoja, "ChActTiEspPago", "Avisar si entre emision de cuenta y pago han pasado");
    EdTiEspPago = Ed(hoja, "EdTiEspPago", 5, 40);
    ChActPConsmo = Ch(hoja, "ChActPConsmo", "Al abrir mesa, abrir automaticamente pantalla de consumo");
    // Only the boxes without minutes go in here; the three alerts are added further down, each
    // with its edit. ChCortar is left out since it is hidden.
    for (QCheckBox* c : {ChObs, ChManeja, ChbAbreMesa, ChbGarzPreCta, ChCmdParcial, ChCierraAut, ChActPConsmo})
        der->addWidget(c);
    // The waiting-time alerts have the longest captions of the tab: each
    // one's minutes go on the line under it.
    der->addSpacing(8);
    der->addWidget(ChbActEspera);
    // With no box passed, the edit is set 22 pixels in, so it reads as belonging to the alert
    // above it.
    der->addLayout(ConMinutos(hoja, nullptr, EdTiEspera));
    der->addWidget(ChActTiEspCmda);
    der->addLayout(ConMinutos(hoja, nullptr, EdTiEspCmda));
    der->addWidget(ChActTiEspPago);
    der->addLayout(ConMinutos(hoja, nullptr, EdTiEspPago));
    der->addStretch();
    g->addLayout(der, 0, 1);
    // Extra width goes to the form on the left; the switches keep the width of their captions.
    g->setColumnStretch(0, 1);

    // The five counters share one handler, which learns from e which edit was left. The pointer is
    // captured by value because the loop variable is gone by the time the signal arrives.
    // editingFinished comes on Enter or on leaving the edit, not on each key, so a half-typed
    // number is not judged.
    for (QLineEdit* e : {EdFactura, EdBoleta, EdGuia, EdOCompra, EdCaja})
        connect(e, &QLineEdit::editingFinished, this, [this, e] { EjecutaProtegido([this, e] { EdContadorExit(e); }); });
    connect(EdIVA, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdIVAExit(); }); });
    for (QLineEdit* e : {EdMaxDescto, EdPropina})
        connect(e, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdMaxDesctoExit(); }); });
    connect(EdMntMinimo, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdMntMinimoExit(); }); });
    for (QLineEdit* e : {EdTiEspera, EdTiEspCmda, EdTiEspPago, EdRefresca})
        connect(e, &QLineEdit::editingFinished, this, [this, e] { EdMinutosExit(e); });
    // Text set by the program does not raise editingFinished. A code put into EdLocal by loading
    // therefore does not pass through EdLocalExit by this connection, and the name beside it needs
    // its own update.
    connect(EdLocal, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdLocalExit(); }); });
    AlPulsar(SpLocal, this, &TFMntPAramGenerales::SpLocalClick);
    AlPulsar(RbPorcentaje, this, &TFMntPAramGenerales::RbPorcentajeClick);
    AlPulsar(RbPesos, this, &TFMntPAramGenerales::RbPesosClick);
    // Boxes also follow a change made by the program (loading).
    connect(ChObs, &QCheckBox::toggled, this, [this] { ChObsClick(); });
    // toggled comes only when the state really changes. Loading an unticked value into an unticked
    // box calls nothing, so the dependent controls must already suit an unticked box.
    connect(ChManeja, &QCheckBox::toggled, this, [this] { ChManejaClick(); });
    // The handler is not told which box changed, so it has to work from the state of all three
    // alerts each time.
    for (QCheckBox* c : {ChbActEspera, ChActTiEspCmda, ChActTiEspPago})
        connect(c, &QCheckBox::toggled, this, [this] { ChEsperaClick(); });
}

// Groups the product swap, recipes, default descriptions, staff advances and discounts in a grid
// two columns wide. The swap group and the loose boxes at the bottom span both columns.
void TFMntPAramGenerales::CreaPestanaOtras(QWidget* hoja)
{
    using namespace tfmntparamgenerales_detail;
    auto* g = new QGridLayout(hoja);
    auto* cambio = new QGroupBox(QStringLiteral("Cambiar automaticamente  Producto 1 x Producto 2"), hoja);
    auto* cl = new QGridLayout(cambio);
    EdProd1 = Ed(cambio, "EdProd1", 15, 110);
    spProd1 = LupaControl(cambio, "spProd1", {}, true);
    stDetProd1 = PanelControl(cambio, "stDetProd1", 160);
    EdProd2 = Ed(cambio, "EdProd2", 15, 110);
    spProd2 = LupaControl(cambio, "spProd2", {}, true);
    stDetProd2 = PanelControl(cambio, "stDetProd2", 160);
    cl->addWidget(new QLabel(QStringLiteral("Producto 1"), cambio), 0, 0);
    cl->addWidget(EdProd1, 0, 1);
    cl->addWidget(spProd1, 0, 2);
    cl->addWidget(stDetProd1, 0, 3);
    cl->addWidget(new QLabel(QStringLiteral("Producto 2"), cambio), 1, 0);
    cl->addWidget(EdProd2, 1, 1);
    cl->addWidget(spProd2, 1, 2);
    cl->addWidget(stDetProd2, 1, 3);
    cl->setColumnStretch(3, 1);
    g->addWidget(cambio, 0, 0, 1, 2);

    auto* receta = new QGroupBox(QStringLiteral("Seleccion de Receta"), hoja);
    auto* rl = new QVBoxLayout(receta);
    ChRstAlternativa = Ch(receta, "ChRstAlternativa", "Trabajar con receta alternativa");
    rl->addWidget(ChRstAlternativa);
    auto* notaReceta = new QLabel(
        QStringLiteral("Marque la casilla de verificacion  si desea trabajar con una receta alternativa."), receta);
    notaReceta->setWordWrap(true);
    rl->addWidget(notaReceta);
    g->addWidget(receta, 1, 0);

    auto* tipos = new QGroupBox(QStringLiteral("Cambiar descripcion x defecto"), hoja);
    auto* tl = new QFormLayout(tipos);
    EdTipo1 = Ed(tipos, "EdTipo1", 20);
    EdTipo2 = Ed(tipos, "EdTipo2", 20);
    EdTipo3 = Ed(tipos, "EdTipo3", 20);
    tl->addRow(QStringLiteral("Tipo 1:"), EdTipo1);
    tl->addRow(QStringLiteral("Tipo 2:"), EdTipo2);
    tl->addRow(QStringLiteral("Tipo 3:"), EdTipo3);
    EdHappy = Ed(tipos, "EdHappy", 30);
    tl->addRow(QStringLiteral("Happy Hours:"), EdHappy);
    g->addWidget(tipos, 1, 1);

    auto* anticipos = new QGroupBox(QStringLiteral("Anticipos del Personal"), hoja);
    auto* al = new QVBoxLayout(anticipos);
    ChAnticipoCaja = Ch(anticipos, "ChAnticipoCaja", "Cargar Anticipos a Gastos Caja");
    al->addWidget(ChAnticipoCaja);
    auto* minimo = new QHBoxLayout;
    minimo->addWidget(new QLabel(QStringLiteral("Fijar Monto minimo de retencion anticipos:"), anticipos));
    EdMntMin = Ed(anticipos, "EdMntMin", 12, 90);
    minimo->addWidget(EdMntMin);
    al->addLayout(minimo);
    g->addWidget(anticipos, 2, 0);

    auto* descuentos = new QGroupBox(QStringLiteral("Definicion de Descuentos"), hoja);
    auto* dl = new QGridLayout(descuentos);
    const char* nombres[] = {"EdD5", "EdD10", "EdD15", "EdD20", "EdD25", "EdD30"};
    // The edits are appended in order, so EdDescuentos[i] belongs to "Descto. i+1". The grid fills
    // downwards in pairs of columns: i = 4 puts the caption "Descto. 5" at row 1, column (4 / 3) *
    // 2 = 2, and EdD25 beside it in column 3. The caption gives the position, not the figure in
    // the edit's name.
    for (int i = 0; i < 6; ++i) {
        auto* e = Ed(descuentos, nombres[i], 6, 60);
        EdDescuentos << e;
        dl->addWidget(new QLabel(QStringLiteral("Descto. %1:").arg(i + 1), descuentos), i % 3, (i / 3) * 2);
        dl->addWidget(e, i % 3, (i / 3) * 2 + 1);
    }
    g->addWidget(descuentos, 2, 1);

    auto* mesas = new QVBoxLayout;
    ChVerMesas = Ch(hoja, "ChVerMesas", "En Salon ver mesas por nombre (los primeros 5 caracteres)");
    ChNoMasUnaCaja = Ch(hoja, "ChNoMasUnaCaja", "No permitir al cajero abrir Caja mas de una vez al dia.");
    ChCobrarAutMesa = Ch(hoja, "ChCobrarAutMesa", "Cobrar Mesa automaticamente una vez emitida la cuenta final.");
    ChCierraMesaAut = Ch(hoja, "ChCierraMesaAut", "Asumir pago en efectivo y cerrar  Mesa automaticamente.");
    // Starts disabled to match ChCobrarAutMesa, which starts unticked. The toggled connection
    // below is silent until that box changes, so this line has to set the first state itself.
    ChCierraMesaAut->setEnabled(false);
    for (QCheckBox* c : {ChVerMesas, ChNoMasUnaCaja, ChCobrarAutMesa, ChCierraMesaAut})
        mesas->addWidget(c);
    mesas->addStretch();
    g->addLayout(mesas, 3, 0, 1, 2);
    g->setRowStretch(3, 1);

    connect(EdProd1, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdProdExit(1); }); });
    connect(EdProd2, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdProdExit(2); }); });
    // The two lookups share one handler and differ only in the number passed, 1 or 2. That
    // argument is why they are connected through a lambda and not with AlPulsar like the buttons
    // that need none.
    connect(spProd1, &QToolButton::clicked, this, [this] { EjecutaProtegido([this] { SpProdClick(1); }); });
    connect(spProd2, &QToolButton::clicked, this, [this] { EjecutaProtegido([this] { SpProdClick(2); }); });
    connect(ChCobrarAutMesa, &QCheckBox::toggled, this, [this] { ChCobrarAutMesaClick(); });
}

void TFMntPAramGenerales::CreaPestanaCorreo(QWidget* hoja)
{
    using namespace tfmntparamgenerales_detail;
    auto* v = new QVBoxLayout(hoja);
    auto* fl = new QFormLayout;
    EdServerSMTP = Ed(hoja, "EdServerSMTP", 80);
    fl->addRow(QStringLiteral("Servidor de correos:"), EdServerSMTP);
    txtPuerto = Ed(hoja, "txtPuerto", 5, 60);
    // 587 is the standard port for submitting mail. It is only a starting value, which the user or
    // loading can replace; the edit itself accepts any five characters.
    txtPuerto->setText(QStringLiteral("587"));
    fl->addRow(QStringLiteral("Puerto:"), txtPuerto);
    EdEmisor = Ed(hoja, "EdEmisor", 80);
    fl->addRow(QStringLiteral("Cuenta correo emisor:"), EdEmisor);
    // The limit is a shared constant, not a number of this page. A smaller one here would silently
    // cut a longer password as it is loaded.
    EdClave = Ed(hoja, "EdClave", kLargoClaveServicio);
    // Only the display is masked: text() still returns the password as typed, so it must not be
    // copied into the result box.
    EdClave->setEchoMode(QLineEdit::Password);
    fl->addRow(QStringLiteral("Clave de acceso:"), EdClave);
    EdDestina = Ed(hoja, "EdDestina", 80);
    fl->addRow(QStringLiteral("Correo destinatario:"), EdDestina);
    // Creates EdCCopia1 to EdCCopia6, and EdCCopias[0] is the first. The temporary Latin-1 text
    // lives until the call ends, which is enough because Ed makes its own string from it.
    for (int i = 1; i <= 6; ++i) {
        auto* e = Ed(hoja, QStringLiteral("EdCCopia%1").arg(i).toLatin1().constData(), 80);
        EdCCopias << e;
        fl->addRow(QStringLiteral("Con Copia a:"), e);
    }
    v->addLayout(fl);
    auto* prueba = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("Probar coneccion"), hoja);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setAutoDefault(false);
    prueba->addWidget(BitBtn1);
    PnMail = new QLabel(QStringLiteral("Procesando Mail. Espere . . "), hoja);
    PnMail->setObjectName(QStringLiteral("PnMail"));
    PnMail->setStyleSheet(QStringLiteral("font-weight: bold; color: navy"));
    // Hidden until a method shows it; it keeps its place beside the test button in the layout.
    PnMail->hide();
    prueba->addWidget(PnMail);
    prueba->addStretch();
    v->addLayout(prueba);
    txtResultado = new QPlainTextEdit(hoja);
    txtResultado->setObjectName(QStringLiteral("txtResultado"));
    txtResultado->setReadOnly(true);
    txtResultado->setPlainText(QStringLiteral("Resultado:"));
    v->addWidget(txtResultado, 1);
    AlPulsar(BitBtn1, this, &TFMntPAramGenerales::BitBtn1Click);
}

void TFMntPAramGenerales::CreaPestanaEmpresa(QWidget* hoja)
{
    using namespace tfmntparamgenerales_detail;
    auto* v = new QVBoxLayout(hoja);
    v->addWidget(new QLabel(QStringLiteral("Indique el camino o carpeta para almacenar documentos electronicos."), hoja));
    auto* camino = new QHBoxLayout;
    camino->addWidget(new QLabel(QStringLiteral("Path:"), hoja));
    EdPath = Ed(hoja, "EdPath", 255);
    camino->addWidget(EdPath, 1);
    BitBtn2 = new QPushButton(QStringLiteral("..."), hoja);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setAutoDefault(false);
    camino->addWidget(BitBtn2);
    v->addLayout(camino);
    auto* fl = new QFormLayout;
    // These are separate edits from sRutP and sDigito on the first page, with a longer limit of 12
    // against 10. Nothing in this method copies one pair to the other.
    EdCodigo = Ed(hoja, "EdCodigo", 12, 110);
    EdDigito = Ed(hoja, "EdDigito", 1, 28);
    auto* rut = new QHBoxLayout;
    rut->addWidget(EdCodigo);
    rut->addWidget(new QLabel(QStringLiteral("-"), hoja));
    rut->addWidget(EdDigito);
    rut->addStretch();
    fl->addRow(QStringLiteral("Rut:"), rut);
    // Each entry carries the address of a member, so the loop below can both create the edit and
    // store it there. A new text field needs its member and one line in this table. Titles are
    // read as Latin-1 here, so they must be plain ASCII, unlike those of the check boxes.
    const struct {
        QLineEdit** e;
        const char* nombre;
        const char* titulo;
        int largo;
    } campos[] = {{&EdNombre, "EdNombre", "Razon Social:", 60},         {&EdGiro, "EdGiro", "Giro Comercial:", 60},
                  {&EdDireccion, "EdDireccion", "Direccion:", 80},      {&EdComuna, "EdComuna", "Comuna:", 40},
                  {&EdCiudad, "EdCiudad", "Ciudad:", 40},               {&EdTelefonos, "EdTelefonos", "Telefonos:", 40},
                  {&EdCodActiv, "EdCodActiv", "Cod.Activ. Econ:", 10},  {&EdNResolucion, "EdNResolucion", "Nr. Resolucion:", 20},
                  {&EDFecResolucion, "EDFecResolucion", "Fec. Resolucion:", 10},
                  {&EdImpSalida, "EdImpSalida", "Nom. Impresora:", 60}};
    for (const auto& c : campos) {
        *c.e = Ed(hoja, c.nombre, c.largo);
        fl->addRow(QString::fromLatin1(c.titulo), *c.e);
    }
    v->addLayout(fl);
    v->addStretch();
    AlPulsar(BitBtn2, this, &TFMntPAramGenerales::BitBtn2Click);
}

// Qt sends this event on each showing, also when a minimised window is restored, so activada_ goes
// along to keep track of the activation. The base class handles the event first.
void TFMntPAramGenerales::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}
