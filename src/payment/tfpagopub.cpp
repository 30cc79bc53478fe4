/*
 * Takes the payment of a sale: works out the amount due, receives the amount tendered or its split
 * among payment forms, and then offers the document buttons. The labels are the working state:
 * amounts are written to them as text and read back for each sum. FormActivate loads total,
 * discount and tip and starts with cash. A payment form records its code and target global, the
 * keypad fills EdClave, and Enter checks the amount, stores the payment globals and DetallePago,
 * and swaps the keypad for the document panel. sFoco tells where typed digits go, and reemplaza_
 * whether the next one starts afresh.
 */
#include "payment/tfpagopub.h"
#include "payment/tfpagopub_detalle.h"

#include "core/comandosmenu.h"
#include "core/caja_base.h"
#include "core/cuentamesa.h"
#include "core/datos.h"
#include "core/documentosventa.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/mesas.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "payment/cierrepago.h"
#include "payment/tfaplicadescto.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/mensajes.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tfpagopub_detail {

// Colours of the panels (0xBBGGRR values as the screen's design gives them).
const char* const kCeldaElegida = "background-color: #ffcb93;";   // 9685503, light orange
const char* const kCeldaNormal = "background-color: white;";
// The selector names the panel itself, so the dark background does not spread to the field and
// keys inside it; it depends on the object name PnTeclado.
const char* const kTecladoEfectivo = "QFrame#PnTeclado { background-color: #000080; }";

QLabel* Rotulo(const QString& texto, QWidget* padre, const char* nombre)
{
    auto* l = new QLabel(texto, padre);
    l->setObjectName(QString::fromLatin1(nombre));
    return l;
}

// A value box: sunken, right-aligned.
QLabel* Valor(QWidget* padre, const char* nombre, int puntos = 14)
{
    // Starts at "0" so that a sum made before loading reads a number.
    auto* l = Rotulo(QStringLiteral("0"), padre, nombre);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(150);
    QFont f = l->font();
    f.setPointSize(puntos);
    f.setBold(true);
    l->setFont(f);
    return l;
}

QPushButton* Boton(const QString& texto, QWidget* padre, const char* nombre, const QString& ayuda = {})
{
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(QString::fromLatin1(nombre));
    // With no automatic default and no focus, a click on a button leaves the keyboard in EdClave,
    // and Enter does not press the button by accident.
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumHeight(40);
    if (!ayuda.isEmpty())
        b->setToolTip(ayuda);
    return b;
}

QFrame* Panel(QWidget* padre, const char* nombre)
{
    auto* p = new QFrame(padre);
    // The name is more than a label for debugging: the keypad's style sheet and the findChild
    // calls for PnPagos look panels up by it.
    p->setObjectName(QString::fromLatin1(nombre));
    p->setFrameShape(QFrame::StyledPanel);
    return p;
}

// The single-payment text: the eight pairs with the amount in the chosen one.
QString TextoPagoSimple(const QString& codigo, double monto)
{
    FormasPago formas;
    // The pairs are written in this fixed order even when zero: code "04" with 5000 gives 5000 in
    // the fourth pair and 0 in the other seven. A code outside the list would leave its amount in
    // no pair.
    for (const char* c : {"01", "02", "03", "04", "09", "13", "14", "15"})
        formas.append({QLatin1String(c), QLatin1String(c) == codigo ? monto : 0.0});
    return EscribeTextoPago(formas);
}

}  // namespace tfpagopub_detail

TFPagoPub::TFPagoPub(QWidget* parent) : QDialog(parent)
{
    using namespace tfpagopub_detail;
    setObjectName(QStringLiteral("FPagoPub"));
    setWindowTitle(QStringLiteral("Boleta Fiscal"));
    // No window close button: the sale is left only through its own buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* raiz = new QGridLayout(this);

    // ---- totals
    auto* totales = Panel(this, "PnTotales");
    auto* t = new QGridLayout(totales);
    stTotal = Valor(totales, "stTotal");
    sTipoDescto = Rotulo(QStringLiteral("($)"), totales, "sTipoDescto");
    stDescto = Valor(totales, "stDescto");
    LbPropina = Rotulo(QStringLiteral("Propina Sugerida:"), totales, "LbPropina");
    stPropina = Valor(totales, "stPropina");
    stApago = Valor(totales, "stApago", 18);
    stTipoPago = Rotulo(QStringLiteral("Efectivo"), totales, "stTipoPago");
    // Hidden, but kept up to date: it carries the amount tendered as unformatted text while the
    // visible boxes show it formatted.
    stCancelado = Rotulo(QStringLiteral("0"), totales, "stCancelado");
    stCancelado->hide();
    BitQuitaProp = Boton(QStringLiteral("Quitar Propina"), totales, "BitQuitaProp");
    BitAgreProp = Boton(QStringLiteral("Agrega Propina"), totales, "BitAgreProp");
    BitEditaProp = Boton(QStringLiteral("Editar Propina"), totales, "BitEditaProp");
    BitGrabaProp = Boton(QStringLiteral("Graba Propina"), totales, "BitGrabaProp");
    // Grid row counter; it advances with the last item of a row, which is why the tip buttons at
    // column 3 share row 2 with the tip amount.
    int f = 0;
    t->addWidget(Rotulo(QStringLiteral("Total:"), totales, "LbTotal"), f, 0);
    t->addWidget(stTotal, f++, 2);
    t->addWidget(Rotulo(QStringLiteral("Descuento"), totales, "LbDescuento"), f, 0);
    t->addWidget(sTipoDescto, f, 1);
    t->addWidget(stDescto, f++, 2);
    t->addWidget(LbPropina, f, 0);
    t->addWidget(stPropina, f, 2);
    auto* botonesPropina = new QHBoxLayout;
    for (QPushButton* b : {BitQuitaProp, BitAgreProp, BitEditaProp, BitGrabaProp})
        botonesPropina->addWidget(b);
    t->addLayout(botonesPropina, f++, 3);
    t->addWidget(Rotulo(QStringLiteral("A Pago:"), totales, "LbApago"), f, 0);
    t->addWidget(stApago, f++, 2);
    auto* forma = new QHBoxLayout;
    forma->addWidget(Rotulo(QStringLiteral("Forma de pago: "), totales, "LbTipoPago"));
    forma->addWidget(stTipoPago);
    forma->addStretch();
    t->addLayout(forma, f++, 0, 1, 3);
    PnPagado = Panel(totales, "PnPagado");
    auto* p = new QGridLayout(PnPagado);
    stPagado = Valor(PnPagado, "stPagado");
    LbVuelto = Rotulo(QStringLiteral("Vuelto al Cliente:"), PnPagado, "LbVuelto");
    StVuelto = Valor(PnPagado, "StVuelto", 18);
    p->addWidget(Rotulo(QStringLiteral("Pagado:"), PnPagado, "LbPagado"), 0, 0);
    p->addWidget(stPagado, 0, 1);
    p->addWidget(LbVuelto, 1, 0);
    p->addWidget(StVuelto, 1, 1);
    t->addWidget(PnPagado, f++, 0, 1, 3);
    PnPagado->hide();   // shown with the change once the amount is entered
    auto* numeros = new QHBoxLayout;
    Db_Numero = new QLineEdit(totales);
    Db_Numero->setObjectName(QStringLiteral("Db_Numero"));
    Db_Numero->setReadOnly(true);
    Db_Numero->setFocusPolicy(Qt::NoFocus);
    Db_Numero->setMaximumWidth(120);
    DbFolioVta = Rotulo({}, totales, "DbFolioVta");
    numeros->addWidget(Rotulo(QStringLiteral("Numero:"), totales, "LbNumero"));
    numeros->addWidget(Db_Numero);
    numeros->addWidget(Rotulo(QStringLiteral("Vta.Dir.:"), totales, "LbFolioVta"));
    numeros->addWidget(DbFolioVta);
    numeros->addWidget(stCancelado);
    numeros->addStretch();
    t->addLayout(numeros, f++, 0, 1, 4);
    raiz->addWidget(totales, 0, 0);

    // ---- payment forms
    auto* pagos = Panel(this, "PnPagos");
    auto* g = new QGridLayout(pagos);
    BitEfectivo = Boton(QStringLiteral("Efectivo"), pagos, "BitEfectivo", QStringLiteral("Pago con Efectivo"));
    BitDebito = Boton(QStringLiteral("Debito"), pagos, "BitDebito", QStringLiteral("Pago con Tarjeta"));
    BitTCredito = Boton(QStringLiteral("T/Credito"), pagos, "BitTCredito",
                        QStringLiteral("Pago con Tarjeta de Credito"));
    BitTransf = Boton(QStringLiteral("Transferencia"), pagos, "BitTransf", QStringLiteral("Pago con Transferencia"));
    BiAmiPass = Boton(QStringLiteral("Amipass"), pagos, "BiAmiPass", QStringLiteral("Pago con Amipass"));
    BitOtros = Boton(QStringLiteral("Otros"), pagos, "BitOtros",
                     QStringLiteral("Pago con otro tipo de Tarjeta o moneda"));
    BitCtaCte = Boton(QStringLiteral("Cta.Cte"), pagos, "BitCtaCte");
    btUber = Boton(QStringLiteral("Uber"), pagos, "btUber");
    btPedidos = Boton(QStringLiteral("Pedidos Ya"), pagos, "btPedidos");
    btRappy = Boton(QStringLiteral("Rappy"), pagos, "btRappy");
    BitPnMult = Boton(QStringLiteral("Pagos Multiples"), pagos, "BitPnMult");
    BitDescto = Boton(QStringLiteral("Aplicar Descuento"), pagos, "BitDescto");
    BitQuitaDescto = Boton(QStringLiteral("Quitar Descto."), pagos, "BitQuitaDescto");
    g->addWidget(BitEfectivo, 0, 0);
    g->addWidget(BitDebito, 0, 1);
    g->addWidget(BitTCredito, 0, 2);
    g->addWidget(BitTransf, 1, 0);
    // Amipass lies under "Otros".
    g->addWidget(BiAmiPass, 1, 1);
    g->addWidget(BitOtros, 1, 1);
    g->addWidget(BitCtaCte, 1, 2);
    g->addWidget(BitPnMult, 2, 0);
    g->addWidget(BitDescto, 2, 1);
    g->addWidget(BitQuitaDescto, 2, 2);
    // These four stay connected to their handlers below, so showing one is enough to put it to
    // use.
    for (QPushButton* b : {BiAmiPass, btUber, btPedidos, btRappy})
        b->hide();
    raiz->addWidget(pagos, 1, 0);

    // ---- multiple payments, in place of the payment buttons while open
    PnPagoMult = Panel(this, "PnPagoMult");
    auto* m = new QGridLayout(PnPagoMult);
    auto* titulo = Rotulo(QStringLiteral("Pagos multiples"), PnPagoMult, "LbPagosMult");
    QFont negrita = titulo->font();
    negrita.setBold(true);
    titulo->setFont(negrita);
    m->addWidget(titulo, 0, 0, 1, 4);
    stTotMlt = Valor(PnPagoMult, "stTotMlt", 12);
    stEfecMlt = Valor(PnPagoMult, "stEfecMlt", 12);
    stTDebitoMlt = Valor(PnPagoMult, "stTDebitoMlt", 12);
    stTCrdtoMlt = Valor(PnPagoMult, "stTCrdtoMlt", 12);
    stTransMlt = Valor(PnPagoMult, "stTransMlt", 12);
    stChRestMlt = Valor(PnPagoMult, "stChRestMlt", 12);
    stTOtrosMlt = Valor(PnPagoMult, "stTOtrosMlt", 12);
    stSumaMlt = Valor(PnPagoMult, "stSumaMlt", 12);
    stSaldoMlt = Valor(PnPagoMult, "stSaldoMlt", 12);
    const struct {
        const char* rotulo;
        QLabel* celda;
        int fila, columna;
    } celdas[] = {{"Total a Pago:", stTotMlt, 1, 0},    {"Efectivo:", stEfecMlt, 2, 0},
                  {"Debito:", stTDebitoMlt, 3, 0},      {"T/Credito:", stTCrdtoMlt, 4, 0},
                  {"Tranferencia:", stTransMlt, 2, 2},  {"AmiPass:", stChRestMlt, 3, 2},
                  {"Otros:", stTOtrosMlt, 4, 2},        {"Suma:", stSumaMlt, 5, 0},
                  {"Saldo:", stSaldoMlt, 5, 2}};
    for (const auto& c : celdas) {
        auto* r = Rotulo(QLatin1String(c.rotulo), PnPagoMult, "");
        // The name is made from the cell's own, so the caption of stTOtrosMlt becomes
        // LbstTOtrosMlt, the name used a few lines down to hide it.
        r->setObjectName(QStringLiteral("Lb") + c.celda->objectName());
        m->addWidget(r, c.fila, c.columna);
        m->addWidget(c.celda, c.fila, c.columna + 1);
    }
    for (QLabel* c : {stEfecMlt, stTDebitoMlt, stTCrdtoMlt, stTransMlt, stChRestMlt, stTOtrosMlt}) {
        c->setStyleSheet(QLatin1String(kCeldaNormal));
        // A QLabel has no click signal; the event filter turns a mouse press on one of these cells
        // into its selection.
        c->installEventFilter(this);
    }
    // The "Otros:" cell is part of the sums but not shown.
    stTOtrosMlt->hide();
    PnPagoMult->findChild<QLabel*>(QStringLiteral("LbstTOtrosMlt"))->hide();
    BtSalirPnPago = Boton(QStringLiteral("Salir"), PnPagoMult, "BtSalirPnPago");
    m->addWidget(BtSalirPnPago, 6, 3);
    PnPagoMult->hide();
    // Same grid cell as the payment buttons, so whoever shows one of the two panels must hide the
    // other.
    raiz->addWidget(PnPagoMult, 1, 0);

    // ---- keypad, with the document panel under it
    PnTeclado = Panel(this, "PnTeclado");
    auto* k = new QVBoxLayout(PnTeclado);
    EdClave = new QLineEdit(PnTeclado);
    EdClave->setObjectName(QStringLiteral("EdClave"));
    EdClave->setAlignment(Qt::AlignRight);
    // QLineEdit also cuts text set by code at this length, not just typed digits, so an amount due
    // longer than this would be shortened in the field.
    EdClave->setMaxLength(DigitosMontoTeclado);
    QFont grande = EdClave->font();
    grande.setPointSize(18);
    EdClave->setFont(grande);
    EdClave->installEventFilter(this);
    k->addWidget(EdClave);
    // The keys and the keyboard both deliver their digits to CargaNumero, so length limit and
    // replacement work alike for the two.
    Teclado = CreaTecladoNumerico(PnTeclado, FormaTeclado{QStringLiteral("Back"), QStringLiteral("Sup.")},
                                  [this](int d) { CargaNumero(d); });
    k->addWidget(Teclado.panel);
    raiz->addWidget(PnTeclado, 0, 1, 2, 1);
    // Keypad and document panel take turns in one place of one width, so the
    // totals do not move when they change.
    PnTeclado->setFixedWidth(360);

    PnDocumento = Panel(this, "PnDocumento");
    auto* d = new QVBoxLayout(PnDocumento);
    BitBoleta = Boton(QStringLiteral("&Boleta"), PnDocumento, "BitBoleta");
    BitFactura = Boton(QStringLiteral(" Factura"), PnDocumento, "BitFactura");
    BitRegSnBoleta = Boton(QStringLiteral("Registra, y emite Boleta manual"), PnDocumento, "BitRegSnBoleta");
    QFont documento = grande;
    documento.setPointSize(14);
    for (QPushButton* b : {BitBoleta, BitFactura, BitRegSnBoleta}) {
        b->setMinimumHeight(60);
        b->setFont(documento);
        d->addWidget(b);
    }
    d->addStretch();
    PnDocumento->hide();
    PnDocumento->setFixedWidth(360);
    raiz->addWidget(PnDocumento, 0, 1, 2, 1);

    PnProgreso = Panel(this, "PnProgreso");
    auto* pr = new QHBoxLayout(PnProgreso);
    LbProgreso = Rotulo({}, PnProgreso, "LbProgreso");
    pr->addWidget(LbProgreso);
    PnProgreso->hide();
    raiz->addWidget(PnProgreso, 2, 0, 1, 2);

    // ---- leaving
    auto* salida = new QHBoxLayout;
    BitAtras = Boton(QStringLiteral("<< Atras"), this, "BitAtras");
    btModifica = Boton(QStringLiteral("Volver para modificar"), this, "btModifica");
    BitSalir = Boton(QStringLiteral("Salir"), this, "BitSalir");
    salida->addWidget(BitAtras);
    salida->addStretch();
    salida->addWidget(btModifica);
    salida->addWidget(BitSalir);
    BitAtras->hide();
    raiz->addLayout(salida, 3, 0, 1, 2);

    // Tip controls only for a table with a suggested tip.
    const bool conPropina = TipoVentaPago == u"3" && PorcentajePropina > 0;
    for (QWidget* w : {static_cast<QWidget*>(LbPropina), static_cast<QWidget*>(stPropina),
                       static_cast<QWidget*>(BitQuitaProp), static_cast<QWidget*>(BitEditaProp)})
        w->setVisible(conPropina);
    // The tip buttons work in pairs in which one replaces the other: remove with add, and edit
    // with save. The second of each pair starts hidden.
    BitAgreProp->hide();
    BitGrabaProp->hide();
    // The discount of a table is given on the console.
    const bool directa = TipoVentaPago == u"1" || TipoVentaPago == u"2";
    BitDescto->setVisible(directa);
    BitQuitaDescto->setVisible(directa);
    // The invoice and the manual receipt wait for the amount (Enter).
    BitFactura->setEnabled(false);
    BitRegSnBoleta->setEnabled(false);
    // An invoice or a current-account charge is of the whole table: not
    // offered while a split part is paid.
    const bool parte = TipoVentaPago == u"3" && CuentaSeparada == u"1";
    BitCtaCte->setEnabled(!parte);
    BitOtros->setEnabled(!parte);
    // Paying a closed sale: the manual-receipt button is the only close; the
    // others would close the sale a second time.
    if (SoloPaga()) {
        for (QPushButton* b : {BitBoleta, BitFactura, BitCtaCte, BitOtros})
            b->hide();
    }

    AlPulsar(Teclado.back, this, &TFPagoPub::BitBtnBackClick);
    AlPulsar(Teclado.sup, this, &TFPagoPub::BitBtnSupClick);
    AlPulsar(Teclado.enter, this, &TFPagoPub::BitBtnEnterClick);
    AlPulsar(BitEfectivo, this, &TFPagoPub::BitEfectivoClick);
    AlPulsar(BitDebito, this, &TFPagoPub::BitDebitoClick);
    AlPulsar(BitTCredito, this, &TFPagoPub::BitTCreditoClick);
    AlPulsar(BitTransf, this, &TFPagoPub::BitTransfClick);
    AlPulsar(BiAmiPass, this, &TFPagoPub::BiAmiPassClick);
    AlPulsar(btUber, this, &TFPagoPub::btUberClick);
    AlPulsar(btPedidos, this, &TFPagoPub::btPedidosClick);
    AlPulsar(btRappy, this, &TFPagoPub::btRappyClick);
    AlPulsar(BitPnMult, this, &TFPagoPub::BitPnMultClick);
    AlPulsar(BtSalirPnPago, this, &TFPagoPub::BtSalirPnPagoClick);
    AlPulsar(BitQuitaProp, this, &TFPagoPub::BitQuitaPropClick);
    AlPulsar(BitAgreProp, this, &TFPagoPub::BitAgrePropClick);
    AlPulsar(BitEditaProp, this, &TFPagoPub::BitEditaPropClick);
    AlPulsar(BitGrabaProp, this, &TFPagoPub::BitGrabaPropClick);
    AlPulsar(BitDescto, this, &TFPagoPub::BitDesctoClick);
    AlPulsar(BitQuitaDescto, this, &TFPagoPub::BitQuitaDesctoClick);
    AlPulsar(BitAtras, this, &TFPagoPub::BitAtrasClick);
    AlPulsar(BitSalir, this, &TFPagoPub::BitSalirClick);
    AlPulsar(btModifica, this, &TFPagoPub::btModificaClick);
    AlPulsar(BitBoleta, this, &TFPagoPub::BitBoletaClick);
    AlPulsar(BitRegSnBoleta, this, &TFPagoPub::BitRegSnBoletaClick);
    AlPulsar(BitFactura, this, &TFPagoPub::BitFacturaClick);
    AlPulsar(BitOtros, this, &TFPagoPub::BitOtrosClick);
    AlPulsar(BitCtaCte, this, &TFPagoPub::BitOtrosClick);

    resize(900, 620);
    // Panels are hidden and shown during the payment; a fixed size keeps the window from changing
    // with them.
    setFixedSize(size());
}

TFPagoPub::~TFPagoPub() = default;

void TFPagoPub::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

// ---------------------------------------------------------------------------
// Amounts shown

double TFPagoPub::MontoTotal() const { return tfpagopub_detail::Lee(stTotal->text()); }
double TFPagoPub::MontoDescuentoMostrado() const { return tfpagopub_detail::Lee(stDescto->text()); }
double TFPagoPub::MontoPropina() const { return tfpagopub_detail::Lee(stPropina->text()); }
double TFPagoPub::MontoAPago() const { return tfpagopub_detail::Lee(stApago->text()); }

// ---------------------------------------------------------------------------
// Loading

void TFPagoPub::FormActivate()
{
    DetallePago = QStringLiteral("01");
    reemplaza_ = true;
    // Must be false before AsignaDatos, which selects cash: in multiple mode FijaPagoMostrado
    // returns without recording that form.
    PagoMultiple = false;
    if (EmiteBolFi == u"1") {
        BitBoleta->setText(QStringLiteral("Boleta Fiscal"));
        BitBoleta->setStyleSheet(QStringLiteral("color: red;"));
    } else {
        BitBoleta->setText(QStringLiteral("&Boleta"));
    }
    CargaNumeroDocto();
    DbFolioVta->setText(ParametroGeneral(QStringLiteral("FolioVtaDta")));
    AsignaDatos();
}

void TFPagoPub::CargaNumeroDocto()
{
    // The fiscal printer numbers its receipts from the installation's counter.
    if (EmiteBolFi == u"1") {
        // Shown as the counter stands, without looking for a free number among the stored
        // receipts.
        Db_Numero->setText(ParametroGeneral(QStringLiteral("Boleta")));
        return;
    }
    qint64 contador = 0;
    // A register that keeps its own counter is used only when it is found; otherwise the number
    // comes from the general parameter, as for installations without this mode.
    if (ManejaObs == u"1" && UbicaCajaActual()) {
        Dt1->TCaja.RefrescaCampos({QStringLiteral("Boleta")});
        contador = Dt1->TCaja.FieldByName(QStringLiteral("Boleta")).AsLargeInt();
    } else {
        contador = EnteroTexto(ParametroGeneral(QStringLiteral("Boleta")));
    }
    // The number the close will store, past the receipts Facturas holds.
    Db_Numero->setText(QString::number(PrimeraBoletaLibre(contador)));
}

void TFPagoPub::AsignaDatos()
{
    using namespace tfpagopub_detail;
    // Everything is reset before loading because this also runs again in mid-payment, when the tip
    // is added back.
    MontoIngresado = QStringLiteral("0");
    stDescto->setText(QStringLiteral("0"));
    StVuelto->setText(QStringLiteral("0"));
    stPagado->setText(QStringLiteral("0"));
    QString descto = QStringLiteral("0");
    double desctoPesos = 0;
    mesaCompleta_ = TipoVentaPago == u"3" && CuentaSeparada != u"1";
    // The signatures of the order lines are taken along with the amounts for a whole table; a
    // split part does not load them.
    if (mesaCompleta_)
        lineasCargadas_ = LeeFirmasComanda(SalonActual, MesaActual);
    // If the table is not found, both discount values stay at zero and the gross amount is
    // charged.
    if (UbicaMesa(SalonActual, MesaActual)) {
        TTable& mesas = Dt1->TMesas;
        mesas.RefrescaCampos({QStringLiteral("Descto"), QStringLiteral("DesctoPesos")});
        descto = mesas.FieldByName(QStringLiteral("Descto")).AsString().trimmed();
        desctoPesos = Lee(mesas.FieldByName(QStringLiteral("DesctoPesos")).AsString());
    }
    // The gross total arrives as text in Parametro25, which the caller must have set before the
    // dialog is shown.
    const double bruto = Lee(Parametro25);
    // An individual account of a split bill carries only its share of the
    // table's discount: the parts together are granted it once.
    if (TipoVentaPago == u"3" && CuentaSeparada == u"1")
        desctoPesos = DescuentoParteMesa(bruto);
    iTotal = bruto;
    sTipoDescto->setText(Campo2 == u"1" ? u'(' + FormateaNumero(descto, nDecimales) + QStringLiteral("%)")
                                         : QStringLiteral("($)"));
    stTotal->setText(Miles(bruto));
    // Kept apart from iTotal because the discount below lowers only that one; the tip is worked
    // out on the gross amount.
    iTotCProp = bruto;
    if (desctoPesos > 0) {
        BitTCredito->setEnabled(true);
        iTotal -= desctoPesos;
        stDescto->setText(Miles(desctoPesos));
    }
    // Example with gross 20000, discount 2000 and a 10 % tip: the tip is 2000, from 20000 and not
    // from 18000, and the amount due is 18000 + 2000 = 20000.
    CargaPropina(iTotCProp);
    stApago->setText(Miles(iTotal + MontoPropina()));
    stCancelado->setText(TextoNumero(iTotal + MontoPropina()));
    // Choosing cash comes last because it recalculates from the labels filled above and records
    // the resulting amount as the payment.
    BitEfectivoClick();
    EdClave->setFocus();
}

void TFPagoPub::CargaPropina(double total)
{
    using namespace tfpagopub_detail;
    double propina = 0;
    if (TipoVentaPago == u"3" && PorcentajePropina > 0)
        propina = RedondeaEntero(total * PorcentajePropina / 100);
    stPropina->setText(Miles(propina));
    // The loaded tip is remembered here; for cards and transfers BitBtnEnterClick adds it to the
    // excess paid to show the whole tip.
    MontoIngresado = TextoNumero(propina);
    EdClave->setText(TextoNumero(total + propina));
    // Gross plus tip is at least the amount due when a discount applies, so the first SumaTotales
    // finds the payment sufficient and gives no warning.
    stPagado->setText(Miles(total + propina));
}

bool TFPagoPub::SumaTotales()
{
    using namespace tfpagopub_detail;
    BitBoleta->setEnabled(true);
    // The amount due is always rebuilt from its three parts: total 20000, discount 2000 and tip
    // 1500 give 19500. Callers set stPagado beforehand, since it is what this amount is compared
    // with.
    const double aPago = MontoTotal() - MontoDescuentoMostrado() + MontoPropina();
    const double pagado = Lee(stPagado->text());
    bool suficiente = true;
    if (pagado < aPago) {
        Mensajes::Aviso(QStringLiteral("Monto Pagado no puede ser menor al total a Pago."));
        // A short payment goes back to the keypad, but without its Enter button; the filter on
        // EdClave checks that button, so the Enter key is off as well until it is shown again.
        PnDocumento->hide();
        PnTeclado->show();
        Teclado.enter->hide();
        PnPagado->hide();
        BitAtras->show();
        suficiente = false;
    } else {
        // Paying 20000 for 18000 gives a change of 2000; an exact payment gives 0.
        StVuelto->setText(Miles(pagado - aPago));
    }
    stApago->setText(Miles(aPago));
    // After success or shortage the field proposes the amount due, ready to be accepted or typed
    // over.
    EdClave->setText(TextoNumero(aPago));
    SeleccionaMonto();
    return suficiente;
}

void TFPagoPub::SeleccionaMonto()
{
    // The flag, not the selection, makes the next digit replace the text, because CargaNumero sets
    // the text by itself and ignores what is selected; the selection just shows it.
    reemplaza_ = true;
    EdClave->selectAll();
}

// ---------------------------------------------------------------------------
// Keypad

void TFPagoPub::CargaNumero(int digito)
{
    // With 18000 proposed, the keys 2 and 5 give "2" and then "25", not "1800025". The flag drops
    // after the first digit so that the following ones are appended.
    if (reemplaza_) {
        EdClave->clear();
        reemplaza_ = false;
    }
    if (EdClave->text().size() >= DigitosMontoTeclado)
        return;
    EdClave->setText(EdClave->text() + QString::number(digito));
    SigueCampo();
}

void TFPagoPub::BitBtnBackClick()
{
    EdClave->setText(BorraUltimoCaracter(EdClave->text()));
    SigueCampo();
}

void TFPagoPub::BitBtnSupClick()
{
    EdClave->clear();
    SigueCampo();
}

void TFPagoPub::SigueCampo()
{
    // Order matters: the typed value must reach its cell before the cells are added up, or the sum
    // would lag one key behind.
    ValidaFocus();
    SumaPagoMltples();
    // A tip being typed is not an amount tendered.
    if (!PagoMultiple && sFoco != u"7")
        stCancelado->setText(EdClave->text());
}

// These codes belong to the keypad focus, not to the payment text: Amipass is "5" here and "09"
// there. "7" is the tip and "0" means no target, and neither has a cell, so the result is null for
// them.
QLabel* TFPagoPub::CeldaDeFoco(const QString& foco) const
{
    if (foco == u"1")
        return stEfecMlt;
    if (foco == u"2")
        return stTransMlt;
    if (foco == u"3")
        return stTCrdtoMlt;
    if (foco == u"4")
        return stTDebitoMlt;
    if (foco == u"5")
        return stChRestMlt;
    if (foco == u"6")
        return stTOtrosMlt;
    return nullptr;
}

void TFPagoPub::ValidaFocus()
{
    if (sFoco == u"7") {
        // The tip box follows the typing, but the amount due does not change until the tip is
        // saved.
        stPropina->setText(tfpagopub_detail::Miles(tfpagopub_detail::Lee(EdClave->text())));
        return;
    }
    if (QLabel* celda = CeldaDeFoco(sFoco))
        celda->setText(tfpagopub_detail::Miles(tfpagopub_detail::Lee(EdClave->text())));
}

void TFPagoPub::HabilitaPagos(bool si)
{
    for (QPushButton* b : {BitEfectivo, BitDebito, BitTCredito, BitTransf, BitDescto, BitQuitaDescto, BitQuitaProp,
                           BitAgreProp, BitEditaProp, BitGrabaProp})
        b->setEnabled(si);
    // The rule for split parts is repeated here, since plainly enabling the buttons would bring
    // back a charge the constructor had disabled.
    BitCtaCte->setEnabled(si && !(TipoVentaPago == u"3" && CuentaSeparada == u"1"));
}

void TFPagoPub::BitBtnEnterClick()
{
    using namespace tfpagopub_detail;
    // A tip still being edited is saved first. That also puts the new amount due in the field, so
    // this Enter pays exactly that and not the tip's digits.
    if (sFoco == u"7")
        BitGrabaPropClick();
    // The panels are swapped before the checks; a payment that fails them swaps the panels back.
    PnTeclado->hide();
    PnDocumento->show();
    BitBoleta->setEnabled(true);
    BitRegSnBoleta->setEnabled(Campo4 == u"0" || SoloPaga());
    // Invoices are issued here for a whole table only.
    BitFactura->setEnabled(TipoVentaPago == u"3" && CuentaSeparada != u"1");
    stCancelado->setText(FormateaNumero(EdClave->text(), nDecimales));
    if (!PagoMultiple) {
        // Hiding the button also disables the Enter key, so the amount cannot be confirmed twice.
        Teclado.enter->hide();
        HabilitaPagos(false);
        // SumaTotales compares stPagado with the amount due, so the tendered amount has to be
        // there before the call.
        stPagado->setText(Miles(Lee(EdClave->text())));
        if (!SumaTotales())
            return;
        // Recorded again because a tip changed after choosing the form has changed the amount due;
        // SumaTotales has just refreshed stApago, which is read here.
        FijaPagoMostrado();
        BitAtras->show();
        // Read again because the counter may have moved since the dialog was opened.
        CargaNumeroDocto();
    } else {
        stTipoPago->setText(QStringLiteral("Pagos Multiples"));
        const double suma = Lee(stSumaMlt->text());
        // Split payments must match the amount due exactly and give no change: for 18000, cash
        // 10000 plus debit 8000 passes, while 10000 plus 9000 is turned back.
        if (suma != MontoAPago()) {
            Mensajes::Aviso(QStringLiteral("** ATENCION **\n\r\n\rLos valores ingrezados no cuadran con el monto a "
                                           "pago. Verifique..."));
            PnDocumento->hide();
            PnTeclado->show();
            EdClave->setFocus();
            return;
        }
        // The cells become the payment globals here and not while typing, so an unbalanced split
        // leaves the globals untouched. Note that DebitoChe takes the transfer cell, written under
        // code "02".
        DebitoEfe = Lee(stEfecMlt->text());
        DebitoDeb = Lee(stTDebitoMlt->text());
        DebitoTar = Lee(stTCrdtoMlt->text());
        DebitoChe = Lee(stTransMlt->text());
        DebitoRst = Lee(stChRestMlt->text());
        DebitoOtd = Lee(stTOtrosMlt->text());
        // These three have no cell in the split, so amounts from a form chosen earlier must not
        // remain.
        PagoUber = PagoPedidosYa = PagoRappy = 0;
        DetallePago = EscribeTextoPago({{QStringLiteral("01"), DebitoEfe},
                                        {QStringLiteral("02"), DebitoChe},
                                        {QStringLiteral("03"), DebitoTar},
                                        {QStringLiteral("04"), DebitoDeb},
                                        {QStringLiteral("09"), DebitoRst}});
        PnPagoMult->hide();
        // The button panel has no member of its own and is found by object name; renaming it in
        // the constructor would make this a null pointer.
        findChild<QFrame*>(QStringLiteral("PnPagos"))->show();
        stCancelado->setText(TextoNumero(suma));
        // With the paid amount equal to the amount due, the SumaTotales below succeeds and leaves
        // the change at 0.
        stPagado->setText(Miles(suma));
        EdClave->setText(TextoNumero(suma));
        SumaTotales();
        BitAtras->show();
        CargaNumeroDocto();
    }
    PnPagado->show();
    LbVuelto->setText(QStringLiteral("Vuelto al Cliente:"));
    if (DebitoTar > 0 || DebitoDeb > 0 || DebitoChe > 0) {
        // A card or transfer paid above the amount due leaves it as tip.
        LbVuelto->setText(QStringLiteral("Total Propina:"));
        // Example: 11000 due, of which 1000 is the loaded tip, paid with a card for 12000. The
        // excess of 1000 plus that 1000 shows a total tip of 2000.
        StVuelto->setText(Miles(Lee(StVuelto->text()) + Lee(MontoIngresado)));
    }
}

bool TFPagoPub::eventFilter(QObject* objeto, QEvent* e)
{
    // Key presses on the field end here whatever the key, so Esc does not reject the dialog from
    // it and Tab does not move the focus away.
    if (objeto == EdClave && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (Teclado.enter->isVisible())
                EjecutaProtegido([this] { BitBtnEnterClick(); });
        } else if (k->key() >= Qt::Key_0 && k->key() <= Qt::Key_9) {
            CargaNumero(k->key() - Qt::Key_0);
        }
        // Only digits and Enter count from the keyboard.
        return true;
    }
    if (e->type() == QEvent::MouseButtonPress) {
        // The codes are tried through CeldaDeFoco, so the mapping of codes to cells stays in one
        // place.
        for (const char* foco : {"1", "2", "3", "4", "5", "6"}) {
            if (objeto == CeldaDeFoco(QLatin1String(foco))) {
                EjecutaProtegido([this, foco] { SeleccionaCelda(QLatin1String(foco)); });
                return true;
            }
        }
    }
    return QDialog::eventFilter(objeto, e);
}

// ---------------------------------------------------------------------------
// Tip

void TFPagoPub::BitQuitaPropClick()
{
    // Without the tip the amount due falls, so a payment that was sufficient stays so.
    stPropina->setText(QStringLiteral("0"));
    BitQuitaProp->hide();
    BitAgreProp->show();
    SumaTotales();
}

void TFPagoPub::BitAgrePropClick()
{
    // A full reload restores the suggested tip, but it also reads the discount again and returns
    // the payment form to cash.
    AsignaDatos();
    BitAgreProp->hide();
    BitQuitaProp->show();
}

void TFPagoPub::BitEditaPropClick()
{
    // From here the keypad writes to the tip box and leaves stCancelado alone, until the tip is
    // saved.
    sFoco = QStringLiteral("7");
    EdClave->setText(FormateaNumero(stPropina->text(), nDecimales));
    // The current tip is shown as a starting value, and the first digit replaces it whole.
    reemplaza_ = true;
    stPropina->setStyleSheet(QStringLiteral("background-color: yellow;"));
    BitEditaProp->hide();
    BitGrabaProp->show();
}

void TFPagoPub::BitGrabaPropClick()
{
    using namespace tfpagopub_detail;
    // Focus leaves the tip before anything else, so later digits count as money tendered again.
    sFoco = QStringLiteral("0");
    stPropina->setStyleSheet({});
    BitGrabaProp->hide();
    BitEditaProp->show();
    const double aPago = MontoTotal() - MontoDescuentoMostrado() + MontoPropina();
    EdClave->setText(TextoNumero(aPago));
    // The paid amount is set to the new amount due, because raising the tip would otherwise make
    // the earlier amount look short.
    stPagado->setText(Miles(aPago));
    SumaTotales();
}

// ---------------------------------------------------------------------------
// Discount (direct and delivery sales)

void TFPagoPub::BitDesctoClick()
{
    using namespace tfpagopub_detail;
    iMontoD = 0;
    // TFAplicaDescto returns its result in this global, so it is cleared first and an earlier
    // discount is not picked up again.
    MontoDescuento = 0;
    Parametro13 = QStringLiteral("0");
    if (NumeroTexto(MaxDescto, nDecimales) <= 0) {
        Mensajes::Aviso(QStringLiteral("No ha definido monto maximo de descuento en \"Parametros Generales\"."));
        return;
    }
    {
        const ComandosMenu::SesionGuardada sesion;   // its administrator's password authorises only
        MuestraForma<TFAplicaDescto>();
    }
    iMontoD = MontoDescuento;
    BitTCredito->setEnabled(true);
    const double bruto = MontoTotal();
    double descuento = MontoDescuento;
    if (Campo2 == u"1") {
        // Campo2 "1" makes the value a percentage: 10 on 20000 becomes 2000. Otherwise the value
        // is already the amount to deduct.
        descuento = RedondeaEntero(bruto * iMontoD / 100);
        sTipoDescto->setText(u'(' + TextoNumero(iMontoD) + QStringLiteral("%)"));
    }
    if (TipoVentaPago == u"3") {
        TransaccionDatos transaccion(PathDatos);
        if (UbicaMesa(SalonActual, MesaActual)) {
            TTable& mesas = Dt1->TMesas;
            EscribeFila(mesas, false, [&] {
                const auto F = [&](const char* campo) { return mesas.FieldByName(QLatin1String(campo)); };
                F("Descto") = TextoNumero(Campo2 == u"01" ? descuento : iMontoD);
                F("DesctoPesos") = TextoNumero(descuento);
                // Consumo receives the amount after the discount and TotNeto the amount before it:
                // 18000 and 20000 for a discount of 2000.
                F("Consumo") = TextoNumero(bruto - descuento);
                F("TotNeto") = TextoNumero(bruto);
            });
        }
        // An exception during the write leaves the block before this line, so a half-made change
        // is not confirmed.
        transaccion.Confirma();
    }
    stDescto->setText(Miles(descuento));
    const double aPago = bruto - descuento + MontoPropina();
    stApago->setText(Miles(aPago));
    stCancelado->setText(TextoNumero(aPago));
    // Set to the discounted amount before cash is chosen, since that choice runs SumaTotales and
    // compares the two.
    stPagado->setText(Miles(aPago));
    EdClave->setText(TextoNumero(aPago));
    BitEfectivoClick();
}

void TFPagoPub::BitQuitaDesctoClick()
{
    stDescto->setText(QStringLiteral("0"));
    SumaTotales();
    BitTCredito->setEnabled(true);
    BitDescto->setEnabled(true);
}

// ---------------------------------------------------------------------------
// Payment forms

void TFPagoPub::PagoSimple(const QString& codigo, const QString& etiqueta, double* global)
{
    // Comes first because it refreshes both stApago, which FijaPagoMostrado records, and EdClave,
    // which is copied just below.
    SumaTotales();
    // The field now shows the amount due, selected: the amount tendered is
    // what it shows, not digits typed before the form was chosen.
    stCancelado->setText(FormateaNumero(EdClave->text(), nDecimales));
    stTipoPago->setText(etiqueta);
    codigoPago_ = codigo;
    // The address of the global is kept, not its value, so that Enter can write the final amount
    // to the same form.
    globalPago_ = global;
    FijaPagoMostrado();
    Teclado.enter->setEnabled(true);
}

void TFPagoPub::FijaPagoMostrado()
{
    using namespace tfpagopub_detail;
    // A split writes its own globals, and with no form chosen there is nowhere to put the amount.
    if (PagoMultiple || !globalPago_)
        return;
    const double aPago = MontoAPago();
    // The others are cleared before one is set, so changing from debit to credit for 18000 moves
    // the amount instead of counting it twice.
    DebitoEfe = DebitoChe = DebitoTar = DebitoDeb = DebitoRst = DebitoOtd = 0;
    PagoUber = PagoPedidosYa = PagoRappy = 0;
    // The form's amount is what the sale keeps, the same as its payment text:
    // the register's running cash is what the drawer holds. What was handed
    // over and the change reach the register apart (GrabaMovCaja: VentaDia
    // and Credito).
    *globalPago_ = aPago;
    DetallePago = TextoPagoSimple(codigoPago_, aPago);
}

void TFPagoPub::BitEfectivoClick()
{
    PagoSimple(QStringLiteral("01"), QStringLiteral("Efectivo"), &DebitoEfe);
    PnTeclado->setStyleSheet(QLatin1String(tfpagopub_detail::kTecladoEfectivo));
    PnTeclado->setEnabled(true);
}
// A simple form is a code, a label and the global that receives the amount. The code must be one
// of those listed in TextoPagoSimple, or the payment text would hold zeros alone.
void TFPagoPub::BitDebitoClick() { PagoSimple(QStringLiteral("04"), QStringLiteral("T/Debito"), &DebitoDeb); }
void TFPagoPub::BitTCreditoClick() { PagoSimple(QStringLiteral("03"), QStringLiteral("T/Credito"), &DebitoTar); }
void TFPagoPub::BitTransfClick() { PagoSimple(QStringLiteral("02"), QStringLiteral("Transferencia"), &DebitoChe); }
void TFPagoPub::BiAmiPassClick() { PagoSimple(QStringLiteral("09"), QStringLiteral("Amipass"), &DebitoRst); }
void TFPagoPub::btUberClick() { PagoSimple(QStringLiteral("13"), QStringLiteral("Uber"), &PagoUber); }
void TFPagoPub::btPedidosClick() { PagoSimple(QStringLiteral("14"), QStringLiteral("Pedidos Ya"), &PagoPedidosYa); }
void TFPagoPub::btRappyClick() { PagoSimple(QStringLiteral("15"), QStringLiteral("Rappy"), &PagoRappy); }

void TFPagoPub::BitPnMultClick()
{
    // Stands until Enter accepts a balanced split and writes the real payment text.
    DetallePago = QStringLiteral("00");
    PagoMultiple = true;
    codigoPago_.clear();
    // With no target left, a recalculation cannot put the whole amount on the form chosen before.
    globalPago_ = nullptr;
    // The balance is counted against this copy of the amount due, so it must be taken before a
    // cell is selected, which already adds up.
    stTotMlt->setText(stApago->text());
    BitDescto->hide();
    BitQuitaDescto->hide();
    findChild<QFrame*>(QStringLiteral("PnPagos"))->hide();
    PnPagoMult->show();
    SeleccionaCelda(QStringLiteral("1"));
}

void TFPagoPub::SeleccionaCelda(const QString& foco)
{
    sFoco = foco;
    // The field starts empty but the cell keeps its amount until a key is pressed: on a cell with
    // 5000, typing 7 leaves 7, while merely passing over it changes nothing.
    EdClave->clear();
    reemplaza_ = false;
    for (QLabel* c : {stEfecMlt, stTDebitoMlt, stTCrdtoMlt, stTransMlt, stChRestMlt, stTOtrosMlt})
        c->setStyleSheet(QLatin1String(tfpagopub_detail::kCeldaNormal));
    SumaPagoMltples();
    if (QLabel* celda = CeldaDeFoco(foco))
        celda->setStyleSheet(QLatin1String(tfpagopub_detail::kCeldaElegida));
}

void TFPagoPub::SumaPagoMltples()
{
    using namespace tfpagopub_detail;
    // Typing in simple mode also gets here, and must not overwrite stCancelado with the sum of the
    // cells. isVisibleTo asks whether the panel itself is hidden, even if the dialog is not on
    // screen yet.
    if (!PnPagoMult->isVisibleTo(this))
        return;
    double suma = 0;
    for (QLabel* c : {stEfecMlt, stTDebitoMlt, stTCrdtoMlt, stTransMlt, stChRestMlt, stTOtrosMlt})
        suma += Lee(c->text());
    stSumaMlt->setText(Miles(suma));
    // Goes negative when too much is entered: 18000 due and 20000 entered show -2000.
    stSaldoMlt->setText(Miles(Lee(stTotMlt->text()) - suma));
    stCancelado->setText(TextoNumero(suma));
}

void TFPagoPub::BtSalirPnPagoClick()
{
    PnPagoMult->hide();
    findChild<QFrame*>(QStringLiteral("PnPagos"))->show();
    for (QLabel* c : {stTDebitoMlt, stTCrdtoMlt, stTransMlt, stChRestMlt, stTOtrosMlt})
        c->setText(QStringLiteral("0"));
    sFoco = QStringLiteral("0");
    // Typed digits count as the amount tendered again, and the payment forms can record their
    // amount.
    PagoMultiple = false;
    reemplaza_ = true;
    const bool directa = TipoVentaPago == u"1" || TipoVentaPago == u"2";
    // Opening the split hid the discount buttons; they return only for the sale types that had
    // them in the constructor.
    BitDescto->setVisible(directa);
    BitQuitaDescto->setVisible(directa);
    // DetallePago stays "00": a payment form must be chosen before the close.
    HabilitaPagos(true);
    // The label is blank because no form is chosen: opening the split cleared globalPago_, so no
    // payment is recorded until a button is pressed.
    stTipoPago->clear();
}
