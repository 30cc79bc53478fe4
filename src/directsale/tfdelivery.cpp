/*
 * Runs the delivery sale from customer to dispatch. Order lines gather in the temporary table
 * Temporal, BitAceptaClick takes them through the payment screen, and only a completed payment
 * leads on to the kitchen order, the voucher and an emptied screen. The right half shows two
 * queues, orders to dispatch and orders dispatched, as temporary copies that are rebuilt after
 * each change made here. Other screens are reached through named commands or forms and exchange
 * values with this one through the global Parametro slots, so the order in which slots are set,
 * read and restored matters throughout.
 */
#include "directsale/tfdelivery.h"

#include "core/cocina.h"
#include "core/comandos.h"
#include "core/comandosmenu.h"
#include "core/cuentamesa.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/impresion.h"
#include "core/mesas.h"
#include "core/relojventa.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "core/tfhelptablas.h"
#include "core/vales.h"
#include "directsale/tecladocliente.h"
#include "directsale/tfinformcliente.h"
#include "directsale/tfpordespachar.h"
#include "payment/cierrepago.h"
#include "platform/bloquesforma.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "platform/modelotabla.h"
#include "platform/nombretabla.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace tfdelivery_detail {

// Both queue tables are built from this text, and TDespachado appends one more field to it, so it
// has to end with a complete field and its colon. The names must match those that CopiaCola writes
// and PedidoSeleccionado reads.
const QString kDefinicionCola = QStringLiteral(
    "Folio      :C:10:0:CodClie    :C:15:0:NCierre    :N:00:0:Secuencia  :N:00:0:Nombre     :C:60:0:"
    "DifMenu    :C:15:0:Descto     :C:15:0:Total      :C:15:0:Motorista  :C:10:0:Tiempo     :T:00:0:");
const QString kLlaveCola = QStringLiteral("Folio;CodClie;NCierre;Secuencia");

QPushButton* Boton(QWidget* padre, const char* nombre, const QString& texto, const QString& ayuda = {})
{
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(QLatin1String(nombre));
    b->setAutoDefault(false);
    if (!ayuda.isEmpty())
        b->setToolTip(ayuda);
    return b;
}

QLabel* Etiqueta(QWidget* padre, const char* nombre, const QString& texto = {})
{
    auto* l = new QLabel(texto, padre);
    l->setObjectName(QLatin1String(nombre));
    return l;
}

// Goes back to the first row after each deletion instead of stepping on, so the loop does not
// depend on where Delete leaves the cursor. The deletions share one transaction, and an already
// empty table passes straight through.
void Vacia(TTable& t)
{
    TransaccionDatos trabajo(t.DatabaseName);
    for (t.First(); !t.IsEmpty(); t.First())
        t.Delete();
    trabajo.Confirma();
}

// Adds one queue row and opens no transaction of its own; the loading methods wrap the whole batch
// in one. TimeFin, which only TDespachado has, is not filled here.
void CopiaCola(TTable& t, const PedidoCola& p)
{
    EscribeFila(t, true, [&] {
        const auto F = [&](const char* campo) { return t.FieldByName(QLatin1String(campo)); };
        F("Folio") = p.folio;
        F("CodClie") = p.codClie;
        F("NCierre") = p.nCierre;
        F("Secuencia") = p.secuencia;
        F("Nombre") = p.nombre;
        F("DifMenu") = p.difMenu;
        F("Descto") = p.descto;
        F("Total") = p.total;
        F("Motorista") = p.motorista;
        F("Tiempo") = p.tiempo;
    });
}

}  // namespace tfdelivery_detail

// Builds the widgets first, then the connections, and calls FormCreate near the end because the
// table models attach to grids that must already exist. The data of the screen is loaded later, in
// FormActivate.
TFDelivery::TFDelivery(QWidget* parent) : QDialog(parent)
{
    using namespace tfdelivery_detail;
    setObjectName(QStringLiteral("FDelivery"));
    auto* raiz = new QHBoxLayout(this);
    auto* izquierda = new QVBoxLayout;
    auto* derecha = new QVBoxLayout;
    raiz->addLayout(izquierda, 3);
    raiz->addLayout(derecha, 2);

    auto* cabecera = new QHBoxLayout;
    BitVDelivery = Boton(this, "BitVDelivery", {});
    lbFecha = Etiqueta(this, "lbFecha");
    LbHora = Etiqueta(this, "LbHora");
    lbCodCajero = Etiqueta(this, "lbCodCajero");
    lbCodCajero->hide();
    LbCajero = Etiqueta(this, "LbCajero");
    cabecera->addWidget(new QLabel(QStringLiteral("Folio:"), this));
    cabecera->addWidget(BitVDelivery);
    cabecera->addWidget(new QLabel(QStringLiteral("Cajero:"), this));
    cabecera->addWidget(LbCajero, 1);
    lbFecha->setMinimumWidth(90);
    LbHora->setMinimumWidth(70);
    cabecera->addWidget(lbFecha);
    cabecera->addWidget(LbHora);
    izquierda->addLayout(cabecera);

    Teclado = new TecladoCliente(this, false, QStringLiteral("BitBtn1"));
    // Copies only the field pointers out of the keyboard, so EdCodigo, EdNombre and the rest name
    // the same widgets in both objects. The keyboard keeps owning their behaviour, and this must
    // come before any use of those names below.
    static_cast<CamposCliente&>(*this) = *Teclado;
    // From here a key typed into the code, or a click on that field, looks the customer up at
    // once, without waiting for the field to lose the focus.
    Teclado->alBuscar = [this] { BuscaCliente(); };
    auto* cliente = new QHBoxLayout;
    cliente->addWidget(Teclado->panelCampos, 1);
    auto* botonesCliente = new QVBoxLayout;
    SpeedButton1 = Boton(this, "SpeedButton1", QStringLiteral("Ver"));
    BtActualiza = Boton(this, "BtActualiza", QStringLiteral("Actualiza"));
    botonesCliente->addWidget(SpeedButton1);
    botonesCliente->addWidget(BtActualiza);
    botonesCliente->addStretch();
    cliente->addLayout(botonesCliente);
    izquierda->addLayout(cliente);
    izquierda->addWidget(Teclado->panelTeclas);

    DbGComanda = GrillaLectura(this, "DbGComanda");
    izquierda->addWidget(DbGComanda, 1);
    auto* totales = new QHBoxLayout;
    ttsCantidad = Etiqueta(this, "ttsCantidad", QStringLiteral("0"));
    stDifMenuTxt = Etiqueta(this, "stDifMenuTxt", QStringLiteral("Diferencia de cambio:"));
    stDifMenuVal = Etiqueta(this, "stDifMenuVal");
    ttstTotal = Etiqueta(this, "ttstTotal", QStringLiteral("0"));
    QFont grande = ttstTotal->font();
    grande.setPointSize(16);
    grande.setBold(true);
    ttstTotal->setFont(grande);
    stDifMenuTxt->hide();
    stDifMenuVal->hide();
    totales->addWidget(new QLabel(QStringLiteral("Productos:"), this));
    totales->addWidget(ttsCantidad);
    totales->addWidget(stDifMenuTxt);
    totales->addWidget(stDifMenuVal);
    totales->addStretch();
    totales->addWidget(new QLabel(QStringLiteral("Total:"), this));
    totales->addWidget(ttstTotal);
    izquierda->addLayout(totales);
    auto* pedido = new QHBoxLayout;
    BitSuma = Boton(this, "BitSuma", QStringLiteral("+"), QStringLiteral("Agrega producto a la lista"));
    BitResta = Boton(this, "BitResta", QStringLiteral("-"), QStringLiteral("Quita producto de la Lista"));
    BitComentar = Boton(this, "BitComentar", QStringLiteral("Comentario"),
                        QStringLiteral("Agrega comentario al producto seleccionado"));
    BitAcepta = Boton(this, "BitAcepta", QStringLiteral("Acepta"), QStringLiteral("Graba datos comanda"));
    BitSalir = Boton(this, "BitSalir", QStringLiteral("Salir"));
    for (QPushButton* b : {BitSuma, BitResta, BitComentar, BitAcepta, BitSalir})
        pedido->addWidget(b);
    izquierda->addLayout(pedido);
    Pn1 = Etiqueta(this, "Pn1", QStringLiteral("Grabando datos, . . . Espere."));
    Pn1->setAlignment(Qt::AlignCenter);
    Pn1->setAutoFillBackground(true);
    // Stays hidden until BitAceptaClick shows it for the length of a save.
    Pn1->hide();
    izquierda->addWidget(Pn1);

    derecha->addWidget(new QLabel(QStringLiteral("Por Despachar:"), this));
    DbGPorDesp = GrillaLectura(this, "DbGPorDesp");
    derecha->addWidget(DbGPorDesp, 1);
    auto* b1 = new QHBoxLayout;
    stVerPorDesp = Boton(this, "stVerPorDesp", QStringLiteral("Ver"));
    spbDespachar = Boton(this, "spbDespachar", QStringLiteral("Despachar"));
    spQuitar = Boton(this, "spQuitar", QStringLiteral("Quitar"));
    for (QPushButton* b : {stVerPorDesp, spbDespachar, spQuitar})
        b1->addWidget(b);
    derecha->addLayout(b1);
    derecha->addWidget(new QLabel(QStringLiteral("Despachados:"), this));
    DbGDespachado = GrillaLectura(this, "DbGDespachado");
    derecha->addWidget(DbGDespachado, 1);
    auto* b2 = new QHBoxLayout;
    stVerDspcho = Boton(this, "stVerDspcho", QStringLiteral("Ver"));
    spbEntregado = Boton(this, "spbEntregado", QStringLiteral("Entregado"));
    spQuitaDsp = Boton(this, "spQuitaDsp", QStringLiteral("Quitar"));
    for (QPushButton* b : {stVerDspcho, spbEntregado, spQuitaDsp})
        b2->addWidget(b);
    derecha->addLayout(b2);

    // Created stopped; showEvent starts it, and each second it renews the clock label.
    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { EjecutaProtegido([this] { Timer1Timer(); }); });

    AlPulsar(SpeedButton1, this, &TFDelivery::SpeedButton1Click);
    AlPulsar(BtActualiza, this, &TFDelivery::BtActualizaClick);
    AlPulsar(BitSuma, this, &TFDelivery::BitSumaClick);
    AlPulsar(BitResta, this, &TFDelivery::BitRestaClick);
    AlPulsar(BitComentar, this, &TFDelivery::BitComentarClick);
    AlPulsar(BitAcepta, this, &TFDelivery::BitAceptaClick);
    AlPulsar(BitSalir, this, &TFDelivery::BitSalirClick);
    AlPulsar(stVerPorDesp, this, &TFDelivery::stVerPorDespClick);
    AlPulsar(spbDespachar, this, &TFDelivery::spbDespacharClick);
    AlPulsar(spQuitar, this, &TFDelivery::spQuitarClick);
    AlPulsar(stVerDspcho, this, &TFDelivery::stVerDspchoClick);
    AlPulsar(spbEntregado, this, &TFDelivery::spbEntregadoClick);
    AlPulsar(spQuitaDsp, this, &TFDelivery::spQuitaDspClick);
    // Leaving either the code or the name repeats the lookup by code. When the code is known, a
    // name typed over it is therefore replaced by the stored one as the field is left.
    connect(EdCodigo, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdCodigoExit(); }); });
    connect(EdNombre, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { EdCodigoExit(); }); });
    connect(EdCodigo, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    for (QLineEdit* e : {EdNombre, EdDireccion, EdReferencia, EdComuna})
        connect(e, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });

    resize(1024, 740);
    setFixedSize(size());
    EjecutaProtegido([this] { FormCreate(); });
    connect(DbGComanda, &QTableView::clicked, this, [this] { EjecutaProtegido([this] { DbGComandaCellClick(); }); });
}

// Qt destroys the child grids only after this body, in the base class, while the models and tables
// have to go here in a fixed order: models first, then the tables they read.
TFDelivery::~TFDelivery()
{
    Timer1->stop();
    // The grids read their tables until they go.
    delete Modelo;
    delete ModeloPorDesp;
    delete ModeloDespachado;
    Modelo = ModeloPorDesp = ModeloDespachado = nullptr;
    for (TTable* t : {&Temporal, &TablaDoc, &TPorDspchar, &TDespachado})
        t->Close();
}

QString& TFDelivery::sFoco() { return Teclado->sFoco; }

// Creates the four temporary tables in PathTemporal and ties three of them to grids. TablaDoc has
// no grid. Each table is opened before its model is built on it, and the models hold on to these
// member tables until the destructor deletes them.
void TFDelivery::FormCreate()
{
    using namespace tfdelivery_detail;
    setWindowTitle(QStringLiteral("Tarvion Rovudizidu - Venta directa") + QStringLiteral("  ") + VersionSistema);
    // Drops the first character of the extension, so a value such as ".DB" would be passed on as
    // "DB".
    const QString tipo = ExtensionTabla.mid(1);
    const QString temporal = GeneraTempPlato(QStringLiteral("Temporal"), PathTemporal);
    AbreTabla(&Temporal, temporal, PathTemporal, 0);
    // This index gives the order of the lines in the grid. Methods that switch to another index
    // for a search must come back to it before the grid or a printout reads the table.
    Temporal.SetIndexFieldNames(LlaveTempPlato);
    const QString doc = GeneraTabla(
        QStringLiteral("TblDocTmp"), QStringLiteral("Codigo;CodAux;Secuencia"),
        QStringLiteral("Codigo     :C:15:0:CodAux     :C:10:0:Secuencia  :N:00:0:TipoDoc    :C:03:0:"
                       "DocIni     :C:08:0:ClienProv  :C:03:0:TDocPago   :C:03:0:NDocPago   :C:08:0:"
                       "FecEmi     :D:00:0:FecVct     :D:00:0:Pagado     :C:15:0:FecPago    :D:00:0:"
                       "Usado      :C:01:0:SaldoFavor :N:00:0:Banco      :C:03:0:Monto      :C:15:0:"
                       "Interes    :C:15:0:Nombre     :C:60:0:"),
        {}, {}, {}, PathTemporal, tipo);
    AbreTabla(&TablaDoc, doc, PathTemporal, 0);
    AbreTabla(&TPorDspchar,
              GeneraTabla(QStringLiteral("TPordspchar"), kLlaveCola, kDefinicionCola, {}, {}, {}, PathTemporal, tipo),
              PathTemporal, 0);
    // The same key and fields as the queue above, plus TimeFin at the end.
    AbreTabla(&TDespachado,
              GeneraTabla(QStringLiteral("TDespachado"), kLlaveCola, kDefinicionCola + QStringLiteral("TimeFin    :T:00:0:"),
                          {}, {}, {}, PathTemporal, tipo),
              PathTemporal, 0);

    Modelo = new ModeloTabla(Temporal, {{QStringLiteral("Cantidad"), QStringLiteral("Cant.")},
                                        {QStringLiteral("Descrip"), QStringLiteral("Descripcion")},
                                        {QStringLiteral("Consumo"), QStringLiteral("Total")}});
    Modelo->Enlaza(DbGComanda);
    ModeloPorDesp = new ModeloTabla(TPorDspchar, {{QStringLiteral("Folio"), QStringLiteral("Folio")},
                                                  {QStringLiteral("Nombre"), QStringLiteral("Nombre")},
                                                  {QStringLiteral("-"), QStringLiteral(" ")}});
    ModeloPorDesp->Enlaza(DbGPorDesp);
    ModeloDespachado = new ModeloTabla(TDespachado, {{QStringLiteral("Folio"), QStringLiteral("Folio")},
                                                     {QStringLiteral("Nombre"), QStringLiteral("Nombre")}});
    ModeloDespachado->Enlaza(DbGDespachado);
}

void TFDelivery::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Timer1->start();
    ActivaAlMostrar(this, activada_);
}

// Brings the screen to its starting state: the keyboard writes into the code, both queues are
// loaded and the order buttons are off. TPGenerales is refreshed before the date and the folio are
// read, so that they are not taken from an older copy of the row.
void TFDelivery::FormActivate()
{
    sFoco() = QStringLiteral("1");
    Dt1->TPGenerales.Refresh();
    lbFecha->setText(CampoPGenerales(QStringLiteral("FechaApta")));
    BitVDelivery->setText(CampoPGenerales(QStringLiteral("FolioDelivery")));
    // Only a user whose profiles include C or A is put down as cashier. For others the labels and
    // CajaActual stay as they were. The hidden code label is filled even when TVendedor lacks the
    // user, and BitAceptaClick later passes that label on to the payment.
    if (PerfilesPermitidos.contains(u'C') || PerfilesPermitidos.contains(u'A')) {
        lbCodCajero->setText(CodigoUsuario);
        TTable& v = Dt1->TVendedor;
        v.SetIndexFieldNames(QStringLiteral("Codigo"));
        if (v.FindKey({CodigoUsuario})) {
            LbCajero->setText(v.FieldByName(QStringLiteral("Nombre")).AsString());
            CajaActual = CodigoUsuario;
        }
    }
    CargaPorDespachar();
    CargaDespachados();
    HabilitaPedido(false);
}

// BitSalir is left out on purpose of this list's effect, so the screen can be left while the order
// is locked.
void TFDelivery::HabilitaPedido(bool si)
{
    for (QPushButton* b : {BitSuma, BitResta, BitComentar, BitAcepta})
        b->setEnabled(si);
}

void TFDelivery::Timer1Timer()
{
    LbHora->setText(EscribeHoraLarga(QTime::currentTime()));
}

// ---- customer ------------------------------------------------------------------

void TFDelivery::EdCodigoExit() { BuscaCliente(); }

// Reached from the keyboard, from leaving a field and from the customer list. The globals change
// only when the code is found; on a miss they keep the earlier customer, which is why
// BitAceptaClick takes them again from the fields.
void TFDelivery::BuscaCliente()
{
    if (!Teclado->MuestraCliente())
        return;
    CodClienteDelivery = EdCodigo->text();
    NombreClienteDelivery = EdNombre->text();
    DireccionDelivery = EdDireccion->text();
}

void TFDelivery::SpeedButton1Click()
{
    if (EligeClienteDeLista().isEmpty())
        return;
    // Setting the text in code does not emit editingFinished, so the lookup has to be called by
    // hand.
    EdCodigo->setText(CodigoHelp);
    BuscaCliente();
    Parametro1 = CodigoHelp;
    if (Comandos::Existe(QStringLiteral("TFInfCliDelivery")))
        Comandos::Ejecuta(QStringLiteral("TFInfCliDelivery"));
}

void TFDelivery::BtActualizaClick()
{
    // The order of these values is not that of the screen: the commune comes before the reference.
    // A save that succeeds is one of the two ways to unlock the order buttons.
    if (!GrabaClienteDelivery({EdCodigo->text(), EdNombre->text(), EdDireccion->text(), EdComuna->text(),
                               EdReferencia->text()}))
        return;
    HabilitaPedido(true);
}

// ---- the order ------------------------------------------------------------------

void TFDelivery::BitSumaClick()
{
    // The product picker takes its input from global slots, so they are reset on each call;
    // leftovers from an earlier screen would otherwise reach it. SeleccionDelivery is "1" only
    // while the picker runs.
    Parametro10 = QStringLiteral("1");
    Parametro11 = QStringLiteral("0");
    Parametro12 = QStringLiteral("0");
    Parametro20 = QStringLiteral("0");
    ComentarioLinea.clear();
    Parametro1.clear();
    MesaActual.clear();
    SeleccionDelivery = QStringLiteral("1");
    // Only what this pick saves comes back: lines another station left in the
    // shared hand-over area stay out of this order.
    const qint64 desde = UltimaSecuenciaEntrega(SalonActual);
    if (VistaTipoPub == u"1" && Comandos::Existe(QStringLiteral("TFHelpPub")))
        Comandos::Ejecuta(QStringLiteral("TFHelpPub"));
    SeleccionDelivery = QStringLiteral("0");
    // Takes the lines over into Temporal. The grid is then reset, since rows were added behind the
    // model's back, and the totals are worked out again.
    TomaLineasEntrega(SalonActual, CajaActual, desde, Temporal);
    Temporal.SetIndexFieldNames(LlaveTempPlato);
    Modelo->Reinicia();
    SumaComanda();
}

// Adds up each line as price times quantity plus its exchange difference, which counts once per
// line: 1000 times 2 with a difference of 150 gives 2150. ttsCantidad shows the number of lines,
// so one line of three units counts as one. Besides the labels it leaves the total in Parametro25,
// where BitAceptaClick picks it up right after the call.
void TFDelivery::SumaComanda()
{
    double total = 0, diferencia = 0, ultimaDiferencia = 0;
    int lineas = 0;
    // The caller's index is put back after the walk, so the method can be called whatever order
    // the table is in.
    const QString indice = Temporal.IndexFieldNames();
    Temporal.SetIndexFieldNames(LlaveTempPlato);
    for (Temporal.First(); !Temporal.Eof(); Temporal.Next()) {
        const double d = NumeroTexto(CampoTexto(Temporal, QStringLiteral("DifereCam")), nDecimales);
        total += NumeroTexto(CampoTexto(Temporal, QStringLiteral("Precio")), nDecimales) *
                     CantidadTexto(CampoTexto(Temporal, QStringLiteral("Cantidad"))) +
                 d;
        diferencia += d;
        ultimaDiferencia = d;
        ++lineas;
    }
    Temporal.SetIndexFieldNames(indice);
    ttsCantidad->setText(QString::number(lineas));
    Parametro25 = TextoNumero(total);
    ttstTotal->setText(FormateaMiles(TextoNumero(total)));
    const bool conDiferencia = ultimaDiferencia > 0;
    stDifMenuTxt->setVisible(conDiferencia);
    stDifMenuVal->setVisible(conDiferencia);
    stDifMenuVal->setText(conDiferencia ? FormateaMiles(TextoNumero(diferencia)) : QString());
}

void TFDelivery::BitRestaClick()
{
    if (Modelo->FilaActual() < 0 || Temporal.IsEmpty())
        return;
    // Moves the table's cursor to the row chosen in the grid; Delete works on the current row of
    // the table, which need not be that one.
    Modelo->IrAFila(Modelo->FilaActual());
    Temporal.Delete();
    Modelo->Reinicia();
    SumaComanda();
}

void TFDelivery::BitComentarClick()
{
    // Emptied beforehand so that an empty text afterwards means that no comment was given, be it
    // that the screen was left without one or that the command does not exist.
    ComentarioLinea.clear();
    if (Comandos::Existe(QStringLiteral("TFComentario")))
        Comandos::Ejecuta(QStringLiteral("TFComentario"));
    if (ComentarioLinea.isEmpty() || Modelo->FilaActual() < 0)
        return;
    Modelo->IrAFila(Modelo->FilaActual());
    // Neither field is a column of the grid, so the model needs no reset here.
    EscribeFila(Temporal, false, [&] {
        Temporal.FieldByName(QStringLiteral("Tipo_MSG")) = DestinoMensaje;
        Temporal.FieldByName(QStringLiteral("Comentar")) = ComentarioLinea;
    });
    ComentarioLinea.clear();
}

// The second way to unlock the order buttons: a click on a line already in the grid, without
// saving the customer again.
void TFDelivery::DbGComandaCellClick() { HabilitaPedido(true); }

// Closes the order in fixed steps: number the lines, check the total, fill the slots, run the
// payment, queue the order, then print and clear. Each return before the printing leaves the lines
// in the grid, so the user can go on with the same order.
void TFDelivery::BitAceptaClick()
{
    Pn1->show();
    // Paints the notice at once; the event loop would not get to it while this handler is busy.
    Pn1->repaint();
    // Hides the notice on every way out, the early returns and exceptions included.
    struct Oculta {
        QLabel* p;
        ~Oculta() { p->hide(); }
    } oculta{Pn1};

    // The lines numbered in grid order, the first 2.
    {
        // The keys are gathered in grid order first and the rows are then found by Secuencia, so
        // the writing cannot disturb the walk. Lines with Secuencia 7, 4 and 9 in that order get
        // SecAux 2, 3 and 4. A key that is not found uses up no number.
        QVector<qint64> secuencias;
        Temporal.SetIndexFieldNames(LlaveTempPlato);
        for (Temporal.First(); !Temporal.Eof(); Temporal.Next())
            secuencias << Temporal.FieldByName(QStringLiteral("Secuencia")).AsLargeInt();
        Temporal.SetIndexFieldNames(QStringLiteral("Secuencia"));
        qint64 n = 2;
        for (qint64 s : secuencias)
            if (Temporal.FindKey({s}))
                EscribeFila(Temporal, false, [&] { Temporal.FieldByName(QStringLiteral("SecAux")) = n++; });
        Temporal.SetIndexFieldNames(LlaveTempPlato);
    }
    SumaComanda();
    const double total = NumeroTexto(Parametro25, nDecimales);
    // An order with nothing to charge stops here, before any sale slot is set.
    if (total <= 0)
        return;
    const double diferencia = NumeroTexto(stDifMenuVal->text(), nDecimales);

    // The customer shown is the one the tickets name.
    CodClienteDelivery = EdCodigo->text();
    NombreClienteDelivery = EdNombre->text();
    DireccionDelivery = EdDireccion->text();
    // The commune and the reference reach their globals only here; BuscaCliente sets just the
    // other three.
    ComunaDelivery = EdComuna->text();
    ReferenciaDelivery = EdReferencia->text();

    // Set to "1" in advance and tested after the payment screen: any other value then means that
    // the sale did not go through. Parametro25 is overwritten just below, after the total has been
    // read from it.
    Parametro24 = QStringLiteral("1");
    Parametro25 = ExtraeDigitos(ttstTotal->text());
    Parametro12 = lbCodCajero->text();
    Parametro16.clear();
    Parametro31 = BitVDelivery->text();
    TipoVentaPago = QStringLiteral("2");
    FolioVenta = BitVDelivery->text();
    // Lends the address of the form's own table to a global; Suelta takes it back on leaving.
    DataSetInforme = &Temporal;
    DoctoVentaEmitido = QStringLiteral("0");
    const QString codigo = EdCodigo->text(), nombre = EdNombre->text();
    // The history and the queue row are written in the sale's own
    // transaction, under the folio the sale takes.
    bool registrado = false;
    // The callback holds references to locals of this method, so it must not stay installed after
    // the return. FolioVenta is a global and is read when the callback runs, which gives the folio
    // valid at that moment and not the one shown when the button was pressed. registrado records
    // that the call happened.
    CierrePago::FijaComplemento([&] {
        RegistraPedidoDelivery(codigo, nombre, FolioVenta, diferencia, 0, total, Temporal);
        registrado = true;
    });
    // Declared after the locals the callback uses and so destroyed before them: the callback is
    // removed while its references are still valid, on early returns too.
    struct Suelta {
        ~Suelta()
        {
            CierrePago::FijaComplemento({});
            DataSetInforme = nullptr;
        }
    } suelta;
    if (Comandos::Existe(QStringLiteral("TFPagoPub"))) {
        Comandos::Ejecuta(QStringLiteral("TFPagoPub"));
    } else {
        Mensajes::Aviso(QStringLiteral("** ATENCION **\n\r\n\rLa pantalla de pago no esta disponible."));
        // Makes the test below fail, so without a payment screen nothing is queued or printed.
        Parametro24 = QStringLiteral("0");
    }
    if (Parametro24 != u"1")
        return;
    // A close that did not take the order's rows along still queues it.
    if (!registrado)
        RegistraPedidoDelivery(codigo, nombre, FolioVenta, diferencia, 0, total, Temporal);

    // The sale is recorded: the kitchen gets the order once, then the voucher.
    const QString folio = FolioVenta;
    {
        // Marks the lines as Loaded "2" before the kitchen order is printed. As with the numbering
        // above, the keys are collected first and the rows then looked up by Secuencia; here the
        // whole pass is one transaction.
        TransaccionDatos trabajo(PathTemporal);
        Temporal.SetIndexFieldNames(LlaveTempPlato);
        QVector<qint64> secuencias;
        for (Temporal.First(); !Temporal.Eof(); Temporal.Next())
            secuencias << Temporal.FieldByName(QStringLiteral("Secuencia")).AsLargeInt();
        Temporal.SetIndexFieldNames(QStringLiteral("Secuencia"));
        for (qint64 s : secuencias)
            if (Temporal.FindKey({s}))
                EscribeFila(Temporal, false, [&] { Temporal.FieldByName(QStringLiteral("Loaded")) = QStringLiteral("2"); });
        trabajo.Confirma();
    }
    // The mode is changed for the kitchen order alone and put back before the voucher is printed.
    const QString modo = ModoVentaMostrador;
    ModoVentaMostrador = QStringLiteral("2");
    ImprimeOrdenCocina(QStringLiteral("3"), QStringLiteral("*"), folio, QStringLiteral("Graba"), Temporal);
    ModoVentaMostrador = modo;
    // The marking left the table ordered by Secuencia; the voucher gets the grid order again.
    Temporal.SetIndexFieldNames(LlaveTempPlato);
    ImprimeVale(ImpValPto, QStringLiteral("CARGA"), {}, folio, QStringLiteral("2"), {}, QStringLiteral("REVCMD"), {},
                false, Temporal, true, true);

    // Clearing waits until both printouts are done, because they read their lines from Temporal.
    // The general parameters are then refreshed to show the folio for the next order.
    CargaPorDespachar();
    LimpiaPedido();
    Dt1->TPGenerales.Refresh();
    BitVDelivery->setText(CampoPGenerales(QStringLiteral("FolioDelivery")));
}

// Empties the lines, fields, totals and customer globals together, so that nothing of one order
// carries over into the next. The model is reset after the table is emptied, or the grid would
// still count rows that are gone.
void TFDelivery::LimpiaPedido()
{
    tfdelivery_detail::Vacia(Temporal);
    Temporal.SetIndexFieldNames(LlaveTempPlato);
    Modelo->Reinicia();
    Teclado->Limpia();
    ttstTotal->setText(QStringLiteral("0"));
    ttsCantidad->setText(QStringLiteral("0"));
    stDifMenuTxt->hide();
    stDifMenuVal->hide();
    for (QString* g : {&CodClienteDelivery, &NombreClienteDelivery, &DireccionDelivery, &ComunaDelivery,
                       &ReferenciaDelivery})
        g->clear();
}

void TFDelivery::BitSalirClick() { accept(); }

// ---- dispatch queue --------------------------------------------------------------

void TFDelivery::CargaPorDespachar()
{
    // Rebuilds the list from nothing instead of updating it. Vacia confirms its own transaction
    // before the one for the new rows begins, so the two do not nest. What is shown is a copy from
    // the moment of loading and changes only when this runs again.
    tfdelivery_detail::Vacia(TPorDspchar);
    {
        TransaccionDatos trabajo(PathTemporal);
        for (const PedidoCola& p : PedidosPorDespachar())
            tfdelivery_detail::CopiaCola(TPorDspchar, p);
        trabajo.Confirma();
    }
    TPorDspchar.First();
    ModeloPorDesp->Reinicia();
}

void TFDelivery::CargaDespachados()
{
    // Follows the same steps for the dispatched orders.
    tfdelivery_detail::Vacia(TDespachado);
    {
        TransaccionDatos trabajo(PathTemporal);
        for (const PedidoCola& p : PedidosDespachados())
            tfdelivery_detail::CopiaCola(TDespachado, p);
        trabajo.Confirma();
    }
    TDespachado.First();
    ModeloDespachado->Reinicia();
}

// Turns the row selected in a queue grid into a PedidoCola, or nothing when no row is selected or
// the table is empty. It first moves the table to the grid's row. The result is a copy, so the
// callers can reload the list or open dialogs and still act on the order that was chosen.
std::optional<PedidoCola> TFDelivery::PedidoSeleccionado(TTable& grilla, ModeloTabla* modelo)
{
    const int fila = modelo->FilaActual();
    if (fila < 0 || grilla.IsEmpty())
        return std::nullopt;
    modelo->IrAFila(fila);
    const auto T = [&](const char* campo) { return grilla.FieldByName(QLatin1String(campo)).AsString(); };
    PedidoCola p;
    p.folio = T("Folio");
    p.codClie = T("CodClie");
    p.nCierre = grilla.FieldByName(QStringLiteral("NCierre")).AsLargeInt();
    p.secuencia = grilla.FieldByName(QStringLiteral("Secuencia")).AsLargeInt();
    p.nombre = T("Nombre");
    p.difMenu = T("DifMenu");
    p.descto = T("Descto");
    p.total = T("Total");
    p.motorista = T("Motorista");
    p.tiempo = grilla.FieldByName(QStringLiteral("Tiempo")).AsTime();
    return p;
}

// Passes the order to the customer card through the slots. Only 12, 23 and 29 are put back
// afterwards; 13, 14, 15 and 22 are not. spbDespacharClick has to allow for that: it resets 13 and
// relies on 29 surviving.
void TFDelivery::VerCliente(const PedidoCola& p)
{
    const QString p12 = Parametro12, p23 = Parametro23, p29 = Parametro29;
    Parametro13 = p.difMenu;
    Parametro14 = p.descto;
    Parametro15 = p.total;
    Parametro12 = p.codClie;
    // The card lists the products of this very order: its number in the
    // customer's history.
    Parametro23 = QString::number(p.secuencia);
    Parametro22 = p.motorista;
    Parametro29 = EscribeHoraLarga(p.tiempo);
    MuestraForma<TFInformCliente>();
    Parametro12 = p12;
    Parametro23 = p23;
    Parametro29 = p29;
}

void TFDelivery::stVerPorDespClick()
{
    if (const auto p = PedidoSeleccionado(TPorDspchar, ModeloPorDesp))
        VerCliente(*p);
}

void TFDelivery::stVerDspchoClick()
{
    if (const auto p = PedidoSeleccionado(TDespachado, ModeloDespachado))
        VerCliente(*p);
}

void TFDelivery::spbDespacharClick()
{
    const auto p = PedidoSeleccionado(TPorDspchar, ModeloPorDesp);
    if (!p)
        return;
    ModoLlamada = QStringLiteral("Despacho");
    // Holds the dispatch time for the keypad. VerCliente borrows this slot for the order's own
    // time but restores it, so setting it before that call is sound.
    Parametro29 = EscribeHoraLarga(RelojVenta::Ahora());
    VerCliente(*p);
    // The card leaves its amounts in the slots: the keypad's answer starts
    // as "left".
    Parametro13 = QStringLiteral("0");
    MuestraForma<TFPorDespachar>();
    if (Parametro13 != u"1")
        return;
    // Parametro22, which VerCliente first filled with the order's motorista, is read after the
    // keypad has closed. When the order is no longer in the queue the user is told so, and the
    // lists are loaded again in either case.
    if (!DespachaPedido(*p, Parametro22))
        Mensajes::Aviso(QStringLiteral("El pedido ya no esta en la lista de productos por despachar."));
    // Both lists are renewed because a dispatch takes the order from one to the other.
    CargaDespachados();
    CargaPorDespachar();
}

// Shows no customer card, so it fills slots 22 and 29 itself, and 29 gets the time stored with the
// order instead of the current one. Parametro13 starts as "0": leaving the keypad without a "1"
// changes nothing.
void TFDelivery::spbEntregadoClick()
{
    const auto p = PedidoSeleccionado(TDespachado, ModeloDespachado);
    if (!p)
        return;
    ModoLlamada = QStringLiteral("Entregado");
    Parametro13 = QStringLiteral("0");
    Parametro29 = EscribeHoraLarga(p->tiempo);
    Parametro22 = p->motorista;
    MuestraForma<TFPorDespachar>();
    if (Parametro13 != u"1")
        return;
    EntregaPedido(*p);
    CargaDespachados();
}

// Needs two consents in turn, the answer Ok and then an authorised key, and touches the queue only
// after both. The order is fixed before the dialogs open, so it is the one that was selected when
// the button was pressed.
void TFDelivery::spQuitarClick()
{
    const auto p = PedidoSeleccionado(TPorDspchar, ModeloPorDesp);
    if (!p)
        return;
    if (Mensajes::Muestra(QStringLiteral("Esta seguro de quitar este pedido de la lista de productos por despachar...?"),
                          {}, Mensajes::Icono::Pregunta, Mensajes::Ok | Mensajes::No) != Mensajes::Ok)
        return;
    if (!ComandosMenu::AutorizaClave(QStringLiteral("A:J")))
        return;
    QuitaPorDespachar(*p);
    CargaPorDespachar();
}

// The counterpart for dispatched orders, with the same two consents; only that list is loaded
// again.
void TFDelivery::spQuitaDspClick()
{
    const auto p = PedidoSeleccionado(TDespachado, ModeloDespachado);
    if (!p)
        return;
    if (Mensajes::Muestra(QStringLiteral("Esta seguro de quitar este pedido de la lista de productos despachados...?"),
                          {}, Mensajes::Icono::Pregunta, Mensajes::Ok | Mensajes::No) != Mensajes::Ok)
        return;
    if (!ComandosMenu::AutorizaClave(QStringLiteral("A:J")))
        return;
    QuitaDespachado(*p);
    CargaDespachados();
}
