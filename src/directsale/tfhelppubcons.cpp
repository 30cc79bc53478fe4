#include "directsale/tfhelppubcons.h"

#include "core/comandosmenu.h"
#include "core/cierre.h"
#include "core/cocina.h"
#include "core/comandos.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/mesas.h"
#include "core/sesion.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "core/tfpasworddlgnum.h"
#include "core/vales.h"
#include "platform/colores.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "platform/modelotabla.h"
#include "tableservice/etiquetapulsable.h"
#include "tableservice/tfagregaquita.h"
#include "tableservice/tfcomentario.h"
#include "tableservice/tfhelpbuscar.h"
#include "tableservice/tfhelppub.h"
#include "tableservice/tfmovereliminar.h"
#include "tableservice/tfmoverproducto.h"
#include "tableservice/tfselecprecios.h"
#include "tableservice/tfselector.h"
#include "tableservice/vistapedido.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <cmath>

namespace tfhelppubcons_detail {

// The window and its regions (a 1024 x 768 touch screen).
constexpr int kAncho = 1023;
constexpr int kAlto = 732;
constexpr int kIzquierda = 789;          // width of the product side
constexpr int kTabAncho = 74;
constexpr int kTabAlto = 60;
constexpr int kBandaAlto = 2 * kTabAlto; // two rows of tabs in view
constexpr int kTileAncho = 78;
constexpr int kTileAlto = 75;
constexpr int kTileY = kBandaAlto + 2;

// Colours of the buttons (0xBBGGRR as the tables keep them).
constexpr int kCategoria = 12910532;
constexpr int kCategoriaElegida = 10461183;
constexpr int kMenuReposo = 14680031;
constexpr int kMenuElegido = 11200767;

enum Columna { ColCantidad, ColDescrip, ColTotal, ColLoaded, ColMenu };

const QString kFin = QStringLiteral("\n\r");

QPushButton* Boton(QWidget* padre, const char* nombre, const QString& texto, const QString& ayuda = {},
                   int puntos = 8)
{
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(QLatin1String(nombre));
    b->setToolTip(ayuda);
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    b->setFont(LetraPedido(b, puntos, true));
    return b;
}

QLabel* Texto(QWidget* padre, const char* nombre, const QString& texto = {})
{
    auto* l = new QLabel(texto, padre);
    l->setObjectName(QLatin1String(nombre));
    return l;
}

QFrame* Panel(QWidget* padre, const char* nombre, const QRect& lugar)
{
    auto* f = new QFrame(padre);
    f->setObjectName(QLatin1String(nombre));
    f->setFrameShape(QFrame::Panel);
    f->setFrameShadow(QFrame::Raised);
    f->setGeometry(lugar);
    return f;
}

// A floating notice panel with one centred text.
QFrame* Aviso(QWidget* padre, const char* nombre, const QString& texto, const QColor& fondo, const QRect& lugar)
{
    auto* f = Panel(padre, nombre, lugar);
    f->setFrameShape(QFrame::Box);
    f->setLineWidth(2);
    PintaFondo(f, fondo);
    auto* l = new QLabel(texto, f);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    l->setFont(LetraPedido(l, 12, true));
    l->setGeometry(6, 6, lugar.width() - 12, lugar.height() - 12);
    f->hide();
    return f;
}


}  // namespace tfhelppubcons_detail

TFHelpPubCons::TFHelpPubCons(QWidget* parent) : QDialog(parent)
{
    using namespace tfhelppubcons_detail;
    // Everything the screen sets for its own modes (direct sale, delivery, a
    // table of its mini-map) and for the order it builds: a table served
    // later must not print as a take-away, nor a screen read a sale kind,
    // a customer or a work table of this one.
    resguardo_.Guarda(ModoVentaMostrador, CategoriaActual, PanelActual, EncadenamientoActivo, ModoEncadenamiento,
                      ListaPrecio, CuentaSeparada, CuentaParcial, SalonActual, MesaActual, CajaActual, TipoVentaPago,
                      TipoVentaFolio, Parametro1, DataSetInforme, MontoDescuento, IncrementoFolio, AuxVentaDirecta,
                      OpcionEliminar, DestinoMensaje, MensajeComanda, ComentarioLinea, MotivoNoCobro);
    resguardo_.Guarda(CodClienteDelivery, NombreClienteDelivery, ComunaDelivery, DireccionDelivery,
                      ReferenciaDelivery, MotoristaDelivery, DeliveryCancelado);
    setObjectName(QStringLiteral("FHelpPubCons"));
    QFont base(QStringLiteral("MS Sans Serif"), 8);
    setFont(base);

    // ---- categories -------------------------------------------------------
    PnCategVista = new QWidget(this);
    PnCategVista->setObjectName(QStringLiteral("PnCategVista"));
    PnCategVista->setGeometry(0, 0, 10 * kTabAncho, kBandaAlto);
    PnCateg = new QFrame(PnCategVista);
    PnCateg->setObjectName(QStringLiteral("PnCateg"));
    PnCateg->setGeometry(0, 0, 10 * kTabAncho, 2 * kBandaAlto);
    for (int n = 1; n <= 40; ++n) {
        auto* tab = new PanelPulsable(PnCateg, n < 40 ? QStringLiteral("PnPest%1").arg(n) : QStringLiteral("pnPest40"));
        tab->setFrameShape(QFrame::Panel);
        tab->setFrameShadow(QFrame::Raised);
        tab->setGeometry(((n - 1) % 10) * kTabAncho, ((n - 1) / 10) * kTabAlto, kTabAncho - 1, kTabAlto - 1);
        auto* boton = new EtiquetaPulsable(tab, n == 1 ? QStringLiteral("sPB1") : QStringLiteral("Spb%1").arg(n));
        boton->setGeometry(2, 2, kTabAncho - 5, kTabAlto - 5);
        boton->setAlignment(Qt::AlignCenter);
        boton->setWordWrap(true);
        boton->setScaledContents(false);
        auto* texto = new EtiquetaPulsable(tab, QStringLiteral("sCat%1").arg(n));
        texto->setGeometry(2, 1, kTabAncho - 5, kTabAlto - 4);
        texto->setAlignment(Qt::AlignCenter);
        texto->setWordWrap(true);
        texto->setFont(LetraPedido(texto, 8, true));
        texto->setStyleSheet(QStringLiteral("color: navy;"));
        for (auto* e : {boton, texto})
            connect(e, &EtiquetaPulsable::pulsada, this, [this, n] { EjecutaProtegido([&] { sPBClick(n); }); });
        connect(tab, &PanelPulsable::pulsada, this, [this, n] { EjecutaProtegido([&] { sPBClick(n); }); });
        PnPest << tab;
        sPB << boton;
        sCat << texto;
    }
    FlechaT = Boton(this, "FlechaT", QStringLiteral("\u25B2"), {}, 14);
    FlechaD = Boton(this, "FlechaD", QStringLiteral("\u25BC"), {}, 14);
    FlechaT->setGeometry(10 * kTabAncho + 2, 0, kIzquierda - 10 * kTabAncho - 4, kTabAlto - 1);
    FlechaD->setGeometry(10 * kTabAncho + 2, kTabAlto, kIzquierda - 10 * kTabAncho - 4, kTabAlto - 1);

    // ---- products ---------------------------------------------------------
    PnLineaBot = new QWidget(this);
    PnLineaBot->setObjectName(QStringLiteral("PnLineaBot"));
    PnLineaBot->setGeometry(0, kTileY, kIzquierda, 8 * (kTileAlto + 1));
    for (int n = 1; n <= 80; ++n) {
        auto* tile = new PanelPulsable(PnLineaBot, QStringLiteral("PnT%1").arg(n));
        tile->setFrameShape(QFrame::Panel);
        tile->setFrameShadow(QFrame::Raised);
        tile->setGeometry(1 + ((n - 1) % 10) * (kTileAncho + 1), ((n - 1) / 10) * (kTileAlto + 1), kTileAncho,
                          kTileAlto);
        tile->setAutoFillBackground(true);
        auto* imagen = new EtiquetaPulsable(tile, QStringLiteral("spT%1").arg(n));
        imagen->setGeometry(2, 2, kTileAncho - 5, kTileAlto - 16);
        imagen->setScaledContents(true);
        auto* nombre = new EtiquetaPulsable(tile, QStringLiteral("st%1").arg(n));
        auto* precio = new EtiquetaPulsable(tile, QStringLiteral("stTot%1").arg(n));
        precio->setGeometry(1, kTileAlto - 16, kTileAncho - 2, 14);
        precio->setAlignment(Qt::AlignCenter);
        precio->setFont(LetraPedido(precio, 8, true));
        for (auto* e : {imagen, nombre, precio})
            connect(e, &EtiquetaPulsable::pulsada, this, [this, n] { EjecutaProtegido([&] { spTClick(n); }); });
        connect(tile, &PanelPulsable::pulsada, this, [this, n] { EjecutaProtegido([&] { spTClick(n); }); });
        PnT << tile;
        spT << imagen;
        st << nombre;
        stTot << precio;
    }
    imError = new QLabel(this);
    imError->setObjectName(QStringLiteral("imError"));
    imError->setPixmap(TFHelpPub::ImagenError());
    imError->hide();

    // ---- order column -----------------------------------------------------
    const int xDer = kIzquierda + 1;
    const int anchoDer = kAncho - xDer - 1;
    Panel7 = Panel(this, "Panel7", QRect(xDer, 0, anchoDer, 504));
    DbGComanda = new QTableView(Panel7);
    DbGComanda->setObjectName(QStringLiteral("DbGComanda"));
    DbGComanda->setGeometry(2, 2, anchoDer - 4, 372);
    DbGComanda->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbGComanda->setSelectionBehavior(QAbstractItemView::SelectRows);
    DbGComanda->setSelectionMode(QAbstractItemView::SingleSelection);
    DbGComanda->verticalHeader()->hide();
    DbGComanda->verticalHeader()->setDefaultSectionSize(22);
    DbGComanda->setItemDelegate(
        new PintaLineasPedido(DbGComanda, {ColCantidad, ColDescrip, ColLoaded, ColMenu, -1}));
    {
        QPalette p = DbGComanda->palette();
        p.setColor(QPalette::Base, ColorBgr(15925247));
        p.setColor(QPalette::Text, Qt::red);
        DbGComanda->setPalette(p);
    }

    Panel1 = Panel(Panel7, "Panel1", QRect(2, 376, anchoDer - 4, 40));
    auto* lineas = new QLabel(QStringLiteral("Lin."), Panel1);
    lineas->setGeometry(4, 4, 26, 32);
    ttsCantidad = Texto(Panel1, "ttsCantidad", QStringLiteral("0"));
    ttsCantidad->setGeometry(30, 4, 36, 32);
    auto* total = new QLabel(QStringLiteral("Total $"), Panel1);
    total->setFont(LetraPedido(total, 10, true));
    total->setGeometry(70, 4, 56, 32);
    ttstTotal = Texto(Panel1, "ttstTotal", QStringLiteral("0"));
    ttstTotal->setGeometry(126, 4, anchoDer - 134, 32);
    for (QLabel* l : {ttsCantidad, ttstTotal}) {
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setFont(LetraPedido(l, 14, true));
    }
    ttstTotalOculto = Texto(Panel7, "ttstTotalOculto", QStringLiteral("0"));
    ttstTotalOculto->hide();
    stDifMenuTxt = Texto(Panel7, "stDifMenuTxt", QStringLiteral("Diferencia de cambio:"));
    stDifMenuTxt->setGeometry(4, 418, 130, 18);
    stDifMenuVal = Texto(Panel7, "stDifMenuVal", QStringLiteral("0"));
    stDifMenuVal->setGeometry(136, 418, anchoDer - 142, 18);
    lbDescto = Texto(Panel7, "lbDescto", QStringLiteral("Descuento:"));
    lbDescto->setGeometry(4, 436, 130, 18);
    stDescto = Texto(Panel7, "stDescto", QStringLiteral("0"));
    stDescto->setGeometry(136, 436, anchoDer - 142, 18);
    for (QLabel* l : {stDifMenuVal, stDescto})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QLabel* l : {stDifMenuTxt, stDifMenuVal, lbDescto, stDescto}) {
        l->setFont(LetraPedido(l, 8, true));
        l->hide();
    }
    btVerMenu = Boton(Panel7, "btVerMenu", QStringLiteral("Menu"), QStringLiteral("Activa panel de Menu"));
    btVerSalon = Boton(Panel7, "btVerSalon", QStringLiteral("Salon"));
    BitBuscar = Boton(Panel7, "BitBuscar", QStringLiteral("Buscar"), QStringLiteral("Busca producto por nombre"));
    btDelivery = Boton(Panel7, "btDelivery", QStringLiteral("Delivery"),
                       QStringLiteral("Selecciona Cliente para Delivery"));
    {
        const int w = (anchoDer - 4 - 6) / 4;
        int i = 0;
        for (QPushButton* b : {btVerMenu, btVerSalon, BitBuscar, btDelivery})
            b->setGeometry(2 + i++ * (w + 2), 458, w, 42);
    }

    // ---- keypad -----------------------------------------------------------
    Panel8 = Panel(this, "Panel8", QRect(xDer, 506, anchoDer, 132));
    BitLlevar = Boton(Panel8, "BitLlevar", QStringLiteral("Llevar"));
    BitLCorte = Boton(Panel8, "BitLCorte", QStringLiteral("Encadena\nproductos"), QStringLiteral("Encadena productos"), 7);
    BitNoCadena = Boton(Panel8, "BitNoCadena", QStringLiteral("Fin\nencadena"));
    BitPor = Boton(Panel8, "BitPor", QStringLiteral("x Cant."), QStringLiteral("Multiplica productos"));
    BitComentar = Boton(Panel8, "BitComentar", QStringLiteral("Coment."),
                        QStringLiteral("Agrega comentario al producto seleccionado"));
    btComen2 = Boton(Panel8, "btComen2", QStringLiteral("Cliente"),
                     QStringLiteral("Agrega comentario al producto seleccionado"));
    BitCamMenu = Boton(Panel8, "BitCamMenu", QStringLiteral("Cambio\nauto."),
                       QStringLiteral("Cambia automaticamente un producto por otro "));
    BitElimina = Boton(Panel8, "BitElimina", QStringLiteral("Quitar"), QStringLiteral("Elimina producto de la comanda"));
    BitBarras = Boton(Panel8, "BitBarras", QStringLiteral("Barras"));
    {
        const int w = (anchoDer - 4 - 6) / 4;
        const QVector<QPushButton*> orden = {BitLlevar, BitLCorte, BitPor, BitComentar,
                                             btComen2,  BitCamMenu, BitElimina, BitBarras};
        for (int i = 0; i < orden.size(); ++i)
            orden[i]->setGeometry(2 + (i % 4) * (w + 2), 2 + (i / 4) * 40, w, 38);
        BitNoCadena->setGeometry(BitLCorte->geometry());
        BitBarras->setGeometry(BitCamMenu->geometry());
    }
    BitNoCadena->hide();
    BitBarras->hide();
    LbCajero = Texto(Panel8, "LbCajero");
    LbCajero->setGeometry(4, 84, anchoDer - 8, 15);
    LbCajero->setFont(LetraPedido(LbCajero, 8, true));
    lbFecha = Texto(Panel8, "lbFecha");
    lbFecha->setGeometry(4, 100, 110, 15);
    auto* hora = new QLabel(QStringLiteral("Hora:"), Panel8);
    hora->setGeometry(116, 100, 32, 15);
    LbHora = Texto(Panel8, "LbHora");
    LbHora->setGeometry(148, 100, anchoDer - 152, 15);
    Label1 = Texto(Panel8, "Label1", QStringLiteral("Mesas Abtas.:"));
    Label1->setGeometry(4, 115, 80, 15);
    stMesaOcup = Texto(Panel8, "stMesaOcup", QStringLiteral("0"));
    stMesaOcup->setGeometry(86, 115, 40, 15);
    stTotcMesa = Texto(Panel8, "stTotcMesa", QStringLiteral("0"));
    stTotcMesa->setGeometry(130, 115, anchoDer - 134, 15);
    lbCodCajero = Texto(Panel8, "lbCodCajero");
    lbCodCajero->hide();

    // ---- bottom right -----------------------------------------------------
    auto* abajo = Panel(this, "PnAbajo", QRect(xDer, 640, anchoDer, kAlto - 640));
    BitOk = Boton(abajo, "BitOk", QStringLiteral("Imprime"), QStringLiteral("Imprime Cuenta o comanda"), 11);
    BitSalir = Boton(abajo, "BitSalir", QStringLiteral("Salir"), QStringLiteral("Abandona sin grabar"), 11);
    BitOk->setStyleSheet(QStringLiteral("background-color: rgb(170,230,170);"));
    BitOk->setGeometry(2, 2, (anchoDer - 6) / 2, 46);
    BitSalir->setGeometry(4 + (anchoDer - 6) / 2, 2, (anchoDer - 6) / 2, 46);
    BitVDirecta = Boton(abajo, "BitVDirecta", {}, QStringLiteral("Cambia numero de pedido"), 10);
    BitVDelivery = Boton(abajo, "BitVDelivery", {}, {}, 10);
    BtActiva = Boton(abajo, "BtActiva", QStringLiteral("Desactiva"), {}, 7);
    BitActPanel = Boton(abajo, "BitActPanel", QStringLiteral("Mesas"), QStringLiteral("Activa panel mesas"));
    {
        const int w = (anchoDer - 4 - 6) / 4;
        int i = 0;
        for (QPushButton* b : {BitVDirecta, BitVDelivery, BtActiva, BitActPanel})
            b->setGeometry(2 + i++ * (w + 2), 50, w, abajo->height() - 52);
    }

    // ---- menus of the day -------------------------------------------------
    PnSalon = Panel(this, "PnSalon", QRect(40, 60, 700, 520));
    PnSalon->setFrameShape(QFrame::Box);
    PintaFondo(PnSalon, ColorBgr(12615680));
    const int anchoMenu = (PnSalon->width() - 16) / 6;
    for (int m = 1; m <= 18; ++m) {
        auto* tile = new PanelPulsable(PnSalon, QStringLiteral("vmMenu%1").arg(m));
        tile->setFrameShape(QFrame::Panel);
        tile->setFrameShadow(QFrame::Raised);
        tile->setGeometry(8 + ((m - 1) % 6) * anchoMenu, 8 + ((m - 1) / 6) * 140, anchoMenu - 6, 132);
        auto* arriba = new EtiquetaPulsable(tile, QStringLiteral("TopMD%1").arg(m));
        arriba->setText(QStringLiteral("?"));
        arriba->setGeometry(4, 4, anchoMenu - 14, 84);
        arriba->setAlignment(Qt::AlignCenter);
        arriba->setWordWrap(true);
        arriba->setFont(LetraPedido(arriba, 11, true));
        auto* abajoMenu = new EtiquetaPulsable(tile, QStringLiteral("sMMD%1").arg(m));
        abajoMenu->setText(QStringLiteral("."));
        abajoMenu->setGeometry(4, 90, anchoMenu - 14, 36);
        abajoMenu->setAlignment(Qt::AlignCenter);
        abajoMenu->setFont(LetraPedido(abajoMenu, 12, true));
        auto* codigo = new QLabel(tile);
        codigo->setObjectName(QStringLiteral("lbvmMenu%1").arg(m));
        codigo->hide();
        for (auto* e : {arriba, abajoMenu})
            connect(e, &EtiquetaPulsable::pulsada, this, [this, m] { EjecutaProtegido([&] { spMenuClick(m); }); });
        connect(tile, &PanelPulsable::pulsada, this, [this, m] { EjecutaProtegido([&] { spMenuClick(m); }); });
        vmMenu << tile;
        TopMD << arriba;
        sMMD << abajoMenu;
        lbvmMenu << codigo;
    }
    btAbanMenu = Boton(PnSalon, "btAbanMenu", QStringLiteral("Abandona"), {}, 11);
    btAbanMenu->setGeometry(PnSalon->width() - 168, PnSalon->height() - 64, 160, 56);
    PnSalon->hide();

    // ---- floating panels --------------------------------------------------
    PnSeleccion = Aviso(this, "PnSeleccion", {}, QColor(255, 255, 200), QRect(220, 126, 360, 90));
    stSeleccion = PnSeleccion->findChild<QLabel*>();
    stSeleccion->setObjectName(QStringLiteral("stSeleccion"));
    imSeleccion = Texto(PnSeleccion, "imSeleccion");
    imSeleccion->hide();
    PnCambio = Aviso(this, "PnCambio", QStringLiteral("Cambio de producto del menu"), QColor(255, 232, 170),
                     QRect(250, 560, 300, 120));
    {
        auto* l = PnCambio->findChild<QLabel*>();
        l->setGeometry(6, 4, 288, 40);
        BitCambio = Boton(PnCambio, "BitCambio", QStringLiteral("Cambiar"), {}, 11);
        BitAnula = Boton(PnCambio, "BitAnula", QStringLiteral("Anula Cam."), {}, 11);
        BitCambio->setGeometry(10, 50, 135, 60);
        BitAnula->setGeometry(155, 50, 135, 60);
    }
    PnAhora = Aviso(this, "PnAhora", QStringLiteral("Seleccione ahora el producto que reemplaza al del menu"),
                    QColor(255, 232, 170), QRect(220, 253, 360, 90));
    PnCmtaCmda = Panel(this, "PnCmtaCmda", QRect(xDer, 250, anchoDer, 120));
    PintaFondo(PnCmtaCmda, QColor(255, 255, 200));
    Panel9 = Boton(PnCmtaCmda, "Panel9", QStringLiteral("Comentario comanda. . . "));
    Panel9->setGeometry(2, 2, anchoDer - 4, 24);
    stComCmda = Texto(PnCmtaCmda, "stComCmda");
    stComCmda->setGeometry(4, 28, anchoDer - 8, 88);
    stComCmda->setWordWrap(true);
    stComCmda->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    PnCmtaCmda->hide();
    CreaMapa();
    CreaPanelMesa();

    // ---- timers -----------------------------------------------------------
    TimeMesas = new QTimer(this);
    TimeMesas->setObjectName(QStringLiteral("TimeMesas"));
    TimeSelec = new QTimer(this);
    TimeSelec->setObjectName(QStringLiteral("TimeSelec"));
    TimeLleva = new QTimer(this);
    TimeLleva->setObjectName(QStringLiteral("TimeLleva"));
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(TimeMesas, &QTimer::timeout, this, [this] { EjecutaProtegido([this] { TimeMesasTimer(); }); });
    connect(TimeSelec, &QTimer::timeout, this, [this] { EjecutaProtegido([this] { TimeSelecTimer(); }); });
    connect(TimeLleva, &QTimer::timeout, this, [this] { EjecutaProtegido([this] { TimeLlevaTimer(); }); });
    connect(Timer1, &QTimer::timeout, this, [this] { EjecutaProtegido([this] { Timer1Timer(); }); });

    // ---- handlers ---------------------------------------------------------
    AlPulsar(FlechaT, this, &TFHelpPubCons::FlechaTClick);
    AlPulsar(FlechaD, this, &TFHelpPubCons::FlechaDClick);
    AlPulsar(btVerMenu, this, &TFHelpPubCons::btVerMenuClick);
    AlPulsar(btAbanMenu, this, &TFHelpPubCons::btAbanMenuClick);
    AlPulsar(BitBuscar, this, &TFHelpPubCons::BitBuscarClick);
    AlPulsar(BitLlevar, this, &TFHelpPubCons::BitLlevarClick);
    AlPulsar(BitLCorte, this, &TFHelpPubCons::BitLCorteClick);
    AlPulsar(BitNoCadena, this, &TFHelpPubCons::BitNoCadenaClick);
    AlPulsar(BitPor, this, &TFHelpPubCons::BitPorClick);
    AlPulsar(BitComentar, this, &TFHelpPubCons::BitComentarClick);
    AlPulsar(BitCamMenu, this, &TFHelpPubCons::BitCamMenuClick);
    AlPulsar(BitElimina, this, &TFHelpPubCons::BitEliminaClick);
    AlPulsar(BitCambio, this, &TFHelpPubCons::BitCambioClick);
    AlPulsar(BitAnula, this, &TFHelpPubCons::BitAnulaClick);
    AlPulsar(Panel9, this, &TFHelpPubCons::Panel9Click);
    AlPulsar(BitOk, this, &TFHelpPubCons::BitOkClick);
    AlPulsar(BitSalir, this, &TFHelpPubCons::BitSalirClick);
    AlPulsar(BitVDirecta, this, &TFHelpPubCons::BitVDirectaClick);
    AlPulsar(BitVDelivery, this, &TFHelpPubCons::BitVDeliveryClick);
    AlPulsar(btDelivery, this, &TFHelpPubCons::btDeliveryClick);
    AlPulsar(btComen2, this, &TFHelpPubCons::btComen2Click);
    AlPulsar(btVerSalon, this, &TFHelpPubCons::btVerSalonClick);
    AlPulsar(BtActiva, this, &TFHelpPubCons::BtActivaClick);
    AlPulsar(BitActPanel, this, &TFHelpPubCons::BitActPanelClick);
    connect(DbGComanda, &QTableView::clicked, this, [this] { EjecutaProtegido([this] { DbGComandaCellClick(); }); });

    Pedido.AgregaSinProducto = true;
    Pedido.EligePrecio = [this](const QString& nombre) { EligePrecio(nombre); };
    Pedido.AlRecontar = [this](const TotalesPedido& t) { MuestraTotales(t); };
    Pedido.AlMultiplicar = [this](double ganancia) {
        const QString codigo = TComanda.FieldByName(QStringLiteral("CodOriginal")).AsString();
        double disponibles = 0;
        if (ganancia <= 0 || !Porciones::Disponibles(codigo, disponibles))
            return true;
        if (disponibles <= 0)
            return false;   // nothing left at all: the tap does nothing
        if (!Porciones::Toma(codigo, ganancia)) {
            NoDisponible();
            return false;
        }
        return true;
    };

    resize(kAncho, kAlto);
    FormCreate();
}

TFHelpPubCons::~TFHelpPubCons() { FormClose(); }

// ---- life cycle ---------------------------------------------------------------

void TFHelpPubCons::FormCreate()
{
    using namespace tfhelppubcons_detail;
    setFixedSize(kAncho, kAlto);
    BitBarras->hide();
    BitCamMenu->show();
    setWindowTitle(QStringLiteral("Tarvion Rovudizidu - Venta directa  ") + VersionSistema);
    PnSeleccion->setAutoFillBackground(true);

    // The order grid: with totals a narrower name and the line totals.
    Modelo = nullptr;
    if (ModoLlamada != u"1")
        CreaTemporal();
    Modelo = new ModeloTabla(TComanda,
                             {{QStringLiteral("Cantidad"), QStringLiteral("Cantid")},
                              {QStringLiteral("Descrip"), QStringLiteral("Nombre ")},
                              {QStringLiteral("Total"), {}},
                              {QStringLiteral("Loaded"), {}},
                              {QStringLiteral("Menu"), {}}},
                             this);
    Modelo->Enlaza(DbGComanda);
    DbGComanda->setColumnHidden(ColLoaded, true);
    DbGComanda->setColumnHidden(ColMenu, true);
    QFont letra(QStringLiteral("Consolas"));
    letra.setStyleHint(QFont::Monospace);
    letra.setBold(true);
    const bool totales = VistaTotales == u"1";
    letra.setPointSize(totales ? 9 : 11);
    DbGComanda->setFont(letra);
    DbGComanda->setColumnWidth(ColCantidad, 40);
    DbGComanda->setColumnHidden(ColTotal, !totales);
    DbGComanda->setColumnWidth(ColTotal, 58);
    DbGComanda->setColumnWidth(ColDescrip, DbGComanda->width() - 44 - (totales ? 60 : 0) - 4);
    DbGComanda->horizontalHeader()->setStretchLastSection(false);

    BitActPanel->show();
    btElimMesa->hide();
    bitCobChang->hide();
    for (int k = 1; k <= 8; ++k) {
        const QString nombre = ParametroGeneral(QStringLiteral("Salon%1").arg(k)).trimmed();
        spSalon[k]->setText(nombre.isEmpty() ? QStringLiteral("Salon %1").arg(k) : nombre);
    }
    // The map's background: the salon colour of the parameters, else white.
    {
        const QString color = ParametroGeneral(QStringLiteral("ColorSalon")).trimmed();
        const QColor fondo = ColorDeNombre(color, Qt::white);
        PintaFondo(PnMesas1, fondo);
        PintaFondo(PnMesas2, fondo);
    }
    PnMesas1->show();
    PnMesas1->setProperty("Tag", 1);
    PnMesas2->setProperty("Tag", 0);
    AbreTabla(&mesasMapa_, QStringLiteral("Mesas"), PathDatos, 0);
    mesasMapa_.SetIndexFieldNames(QStringLiteral("Salon;Codigo"));
    AbreTabla(&vendedoresMapa_, QStringLiteral("Vendedor"), PathDatos, 0);
    vendedoresMapa_.SetIndexFieldNames(QStringLiteral("Codigo"));

    TimeMesas->setInterval(10000);
    TimeSelec->setInterval(600);
    TimeLleva->setInterval(100);
    PnCmtaCmda->hide();
    sPBClick(1);
}

void TFHelpPubCons::CreaTemporal()
{
    // Shared: the order routines read TempPlato through cursors of their own.
    CreaTablasPedido(TComanda, nombreComanda_, TElimina, nombreElimina_);
}

void TFHelpPubCons::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void TFHelpPubCons::FormActivate()
{
    Pedido.ReiniciaEstado();
    CuentaSeparada = QStringLiteral("0");
    SalonActual = SalonEstacion;
    sPincho = SalonActual;
    MesaActual.clear();
    Pedido.iMenuCambio = 1;
    Pedido.iCantCambio = 0;
    ModoVentaMostrador = QStringLiteral("1");
    Pedido.iPresBtnCamMenu = 0;
    lbFecha->setText(ParametroGeneral(QStringLiteral("FechaApta")));
    ActivaVtaDirecta();
    // The menus of the day are few; read once here, so "Menu" answers at once.
    CargaPrecioMenu();
    ActivandoVentaDirecta = true;
    struct Fin {
        bool& b;
        ~Fin() { b = false; }
    } fin{ActivandoVentaDirecta};
    CargaCategoria();
    sPBClick(1);
    CargaCajero();
    ActivaSalones();
    CargaMapaMesa();
    ValidaCajero();
    Timer1Timer();
    for (QTimer* t : {TimeMesas, TimeSelec, TimeLleva, Timer1})
        t->start();
}

void TFHelpPubCons::CargaCajero()
{
    if (!PerfilesPermitidos.contains(u'C') && !PerfilesPermitidos.contains(u'A'))
        return;
    lbCodCajero->setText(CodigoUsuario);
    TTable& v = Dt1->TVendedor;
    v.SetIndexFieldNames(QStringLiteral("Codigo"));
    if (!CodigoUsuario.isEmpty() && v.FindKey({CodigoUsuario})) {
        LbCajero->setText(v.FieldByName(QStringLiteral("Nombre")).AsString().trimmed());
        CajaActual = CodigoUsuario;
    }
}

bool TFHelpPubCons::ValidaAcceso(const QString& sAcceso, QString* autorizador)
{
    return ComandosMenu::AutorizaClave(sAcceso, autorizador);
}

void TFHelpPubCons::Problema()
{
    using tfhelppubcons_detail::kFin;
    Mensajes::Aviso(QStringLiteral("** Problema:") + kFin +
                    QStringLiteral("Debe haber a lo menos un producto asociado a la comanda antes de usar esta "
                                   "opcion.") +
                    kFin + kFin + QStringLiteral("** Solucion:") + kFin +
                    QStringLiteral("Seleccione un producto de la botonera y vuelva a usar esta opcion."));
}

void TFHelpPubCons::BitSalirClick()
{
    // A table selected keeps its state and its stored total untouched: the
    // lines that leaving drops were never part of it.
    MontoDescuento = 0;
    if (!vendida_)
        Mostrador.DevuelveNoGrabadas();
    vendida_ = true;   // given back once
    done(QDialog::Rejected);
}

void TFHelpPubCons::done(int r)
{
    // The window frame and Esc leave as "Salir" does.
    if (r == QDialog::Rejected && !cerrada_ && !vendida_) {
        EjecutaProtegido([this] { BitSalirClick(); });
        return;
    }
    QDialog::done(r);
    FormClose();
}

void TFHelpPubCons::FormClose()
{
    if (cerrada_)
        return;
    cerrada_ = true;
    for (QTimer* t : {TimeMesas, TimeSelec, TimeLleva, Timer1})
        t->stop();
    resguardo_.Restaura();
    delete Modelo;
    Modelo = nullptr;
    for (auto [tabla, nombre] : {std::pair{&TComanda, nombreComanda_}, std::pair{&TElimina, nombreElimina_}}) {
        tabla->Close();
        if (nombre.isEmpty())
            continue;
        try {
            CarpetaDatos& carpeta = CarpetaDatos::De(PathTemporal);
            const QString base = QFileInfo(nombre).completeBaseName();
            if (carpeta.ExisteTabla(base))
                carpeta.EliminaTabla(base);
        } catch (const std::exception& e) {
            RegistraError(QStringLiteral("No se pudo borrar la tabla de trabajo ") + nombre + QStringLiteral(": ") +
                          QString::fromStdString(e.what()));
        }
    }
}

// ---- product panels -----------------------------------------------------------

void TFHelpPubCons::CargaCategoria()
{
    using namespace tfhelppubcons_detail;
    TTable& pg = Dt1->TPGenerales;
    pg.Refresh();
    for (int n = 1; n <= 40; ++n) {
        const QString titulo = pg.FieldByName(QStringLiteral("Categ%1").arg(n)).AsString().trimmed();
        EtiquetaPulsable* boton = sPB[n - 1];
        EtiquetaPulsable* texto = sCat[n - 1];
        if (VistaIconos == u"1") {
            // The picture with the caption as a strip at its foot.
            const QString archivo = RutaArchivoDatos(pg.FieldByName(QStringLiteral("PathJPG%1").arg(n)).AsString());
            boton->clear();
            QPixmap imagen;
            if (!archivo.isEmpty() && QFile::exists(archivo))
                imagen = LeeImagenArchivo(archivo);
            if (imagen.isNull()) {
                boton->setText(titulo);
                boton->setFont(LetraPedido(boton, 8, true));
                AjustaLetraEtiqueta(boton, 8);
                texto->hide();
            } else {
                boton->setPixmap(imagen.scaled(boton->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
                texto->setText(titulo);
                texto->setGeometry(2, kTabAlto - 20, kTabAncho - 5, 16);
                texto->setStyleSheet(QStringLiteral("color: navy; background-color: rgba(255,255,255,200);"));
                AjustaLetraEtiqueta(texto, 8);
                texto->show();
            }
        } else {
            texto->setGeometry(2, 1, kTabAncho - 5, kTabAlto - 4);
            texto->setStyleSheet(QStringLiteral("color: navy;"));
            texto->setText(titulo);
            AjustaLetraEtiqueta(texto, 8);
            texto->show();
        }
    }
}

void TFHelpPubCons::sPBClick(int n)
{
    if (n < 1 || n > 40)
        return;
    CategoriaActual = n;
    CambiaBotonMenu();
}

void TFHelpPubCons::DesactivaPn()
{
    for (int i = 0; i < 40; ++i)
        PintaFondo(PnPest[i], ColorBgr(tfhelppubcons_detail::kCategoria));
}

void TFHelpPubCons::CambiaBotonMenu()
{
    DesactivaPn();
    PintaFondo(PnPest[CategoriaActual - 1], ColorBgr(tfhelppubcons_detail::kCategoriaElegida));
    LimpiaPaneles();
    CargaBotonPanel(CategoriaActual);
}

void TFHelpPubCons::LimpiaPaneles() { LimpiaBotonesProducto(spT, st, stTot, PnT); }

void TFHelpPubCons::CargaBotonPanel(int categoria)
{
    using namespace tfhelppubcons_detail;
    const QVector<BotonCategoria> botones = BotonesDeCategoria(Dt1->TArtPubs, categoria);
    TTable& p = Dt1->TCompuesto;
    p.SetIndexFieldNames(QStringLiteral("Codigo"));
    for (const BotonCategoria& b : botones) {
        if (b.panel < 1 || b.panel > 80)
            continue;
        const int i = b.panel - 1;
        QColor fondo = CaraBotonPedido();
        if (p.FindKey({b.codigo}))
            fondo = ColorDeNombre(p.FieldByName(QStringLiteral("ColorBtn")).AsString(), fondo);
        PintaFondo(PnT[i], fondo);
        const QString& archivo = b.imagen;
        if (archivo.isEmpty()) {
            BuscaSubTitulo(false, b.panel, b.codigo, b.nombre, b.asigna0);
        } else if (!QFile::exists(archivo)) {
            // A missing picture file shows the error picture and no texts.
            spT[i]->setPixmap(imError->pixmap());
            spT[i]->show();
        } else if (VistaFotos == u"1") {
            const QPixmap imagen = LeeImagenArchivo(archivo);
            if (imagen.isNull())
                continue;   // not a picture: an empty button
            spT[i]->setPixmap(imagen);
            spT[i]->show();
            BuscaSubTitulo(true, b.panel, b.codigo, b.nombre, b.asigna0);
        } else {
            BuscaSubTitulo(false, b.panel, b.codigo, b.nombre, b.asigna0);
        }
    }
}

void TFHelpPubCons::BuscaSubTitulo(bool foto, int n, const QString& codigo, const QString& nombre,
                                   const QString& asigna0)
{
    using namespace tfhelppubcons_detail;
    const int i = n - 1;
    EtiquetaPulsable* texto = st[i];
    EtiquetaPulsable* precio = stTot[i];
    TTable& c = Dt1->TCompuesto;
    c.SetIndexFieldNames(QStringLiteral("Codigo"));
    const bool existe = c.FindKey({codigo});
    precio->setText(TextoPrecioBoton(c, existe, asigna0));
    precio->show();
    texto->setText(nombre.trimmed());
    texto->show();
    if (foto) // a strip over the picture's foot, just above the price
        TituloSobreFoto(texto, QRect(1, kTileAlto - 33, kTileAncho - 4, 17));
    else
        TituloSinFoto(texto, QRect(2, 2, kTileAncho - 6, kTileAlto - 19),
                      ColorDeNombre(existe ? c.FieldByName(QStringLiteral("ColorTxt")).AsString() : QString(),
                                    Qt::black));
    precio->raise();
}

void TFHelpPubCons::spTClick(int n) { CargaComanda(QString::number(n), 1); }

void TFHelpPubCons::CargaPrecioMenu()
{
    TTable& m = Dt1->TMenuDia;
    m.SetIndexFieldNames(QStringLiteral("Codigo"));
    for (m.First(); !m.Eof(); m.Next()) {
        const int n = ExtraeDigitos(m.FieldByName(QStringLiteral("Codigo")).AsString()).toInt();
        if (n < 1 || n > 18)
            continue;
        TopMD[n - 1]->setText(m.FieldByName(QStringLiteral("Nombre")).AsString().left(15));
        sMMD[n - 1]->setText(FormateaMiles(TextoNumero(std::trunc(m.FieldByName(QStringLiteral("Precio")).AsFloat()))));
        lbvmMenu[n - 1]->setText(m.FieldByName(QStringLiteral("Codigo")).AsString());
    }
}

void TFHelpPubCons::ActivaMenus()
{
    using namespace tfhelppubcons_detail;
    for (int m = 1; m <= 18; ++m)
        PintaFondo(vmMenu[m - 1], ColorBgr(QString::number(m) == sPincho ? kMenuElegido : kMenuReposo));
}

void TFHelpPubCons::spMenuClick(int m)
{
    if (m < 1 || m > 18)
        return;
    sPincho = QString::number(m);
    ActivaMenus();
    CargaMenuDia(lbvmMenu[m - 1]->text(), 1);
}

void TFHelpPubCons::btVerMenuClick()
{
    ActivaMenus();
    PnSalon->show();
    PnSalon->raise();
}

void TFHelpPubCons::btAbanMenuClick() { PnSalon->hide(); }

void TFHelpPubCons::SubeBajaPnel(int paso)
{
    const int veces = 56 / std::abs(paso) + 1;
    for (int i = 0; i < veces; ++i) {
        PnCateg->move(0, PnCateg->y() - paso);
        PnCateg->repaint();
    }
}

void TFHelpPubCons::FlechaDClick()
{
    if (filaBanda_ == 0) {
        SubeBajaPnel(5);
        SubeBajaPnel(5);
        PnCateg->move(0, -tfhelppubcons_detail::kBandaAlto);
        filaBanda_ = 1;
    }
    sPBClick(21);
}

void TFHelpPubCons::FlechaTClick()
{
    if (filaBanda_ == 1) {
        SubeBajaPnel(-5);
        SubeBajaPnel(-5);
        PnCateg->move(0, 0);
        filaBanda_ = 0;
    }
    sPBClick(1);
}

// ---- lines and totals -----------------------------------------------------------

void TFHelpPubCons::EligePrecio(const QString& nombre) { EligePrecioProducto(stSeleccion, PnSeleccion, nombre); }

void TFHelpPubCons::NoDisponible()
{
    Mensajes::Pausa(QStringLiteral("Articulo no disponible. "), 2000);
    DbGComanda->setEnabled(true);
}

void TFHelpPubCons::CargaComanda(const QString& sSelBoton, int iDispositivo)
{
    Q_UNUSED(iDispositivo);
    if (PnAhora->isVisible()) {
        PnAhora->hide();
        BitPor->setEnabled(false);
    } else {
        BitPor->setEnabled(true);
    }
    PanelActual = sSelBoton.toInt();
    PedidoMesa::Boton boton;
    if (!PedidoMesa::BuscaBoton(CategoriaActual, PanelActual, boton))
        return;
    QApplication::beep();
    const QString nombre =
        EncadenamientoActivo == u"1" ? PedidoMesa::NombreEncadenado(boton.nombre) : boton.nombre;
    DbGComanda->setEnabled(true);
    const bool cambio = Pedido.sConcatenaMenu == u"1" || Pedido.ComponentesPendientes > 0;
    bool sinPorciones = false;
    Mostrador.AgregaProducto(boton.codigo, boton.codigo, nombre, boton.asigna0, &sinPorciones);
    if (sinPorciones)
        NoDisponible();
    if (cambio && Pedido.sConcatenaMenu == u"0")
        DesactivaBotones(true);
    RefrescaGrilla();
}

void TFHelpPubCons::CargaMenuDia(const QString& sMenu, int iCantMenu)
{
    ActivaMenus();
    if (!sMenu.isEmpty())
        Pedido.CargaMenuDia(sMenu, iCantMenu);
    btAbanMenuClick();
    RefrescaGrilla();
}

void TFHelpPubCons::SumaComanda(int iDispositivo)
{
    const TotalesPedido t = Pedido.SumaComanda();
    if (iDispositivo == 1)
        MuestraTotales(t);
}

void TFHelpPubCons::MuestraTotales(const TotalesPedido& t)
{
    lbDescto->hide();
    stDescto->hide();
    stDescto->setText(QStringLiteral("0"));
    ttstTotalOculto->setText(TextoNumero(t.total));
    // A selected table's discount is taken off the total shown; Parametro25
    // keeps the total before it.
    double descuento = 0;
    if (ModoVentaMostrador != u"1" && !MesaActual.isEmpty() && mesasMapa_.Active()) {
        mesasMapa_.Refresh();
        if (mesasMapa_.FindKey({SalonActual, MesaActual})) {
            itDescto = std::trunc(NumeroTexto(mesasMapa_.FieldByName(QStringLiteral("Descto")).AsString(), nDecimales));
            QString etiqueta;
            if (Campo2 == u"1") {
                descuento = NumeroTexto(mesasMapa_.FieldByName(QStringLiteral("DesctoPesos")).AsString(), nDecimales);
                etiqueta = QStringLiteral("(") + TextoNumero(itDescto) + QStringLiteral("%)");
            } else {
                descuento = itDescto;
                etiqueta = QStringLiteral("(Pesos)");
            }
            if (descuento > 0) {
                lbDescto->setText(QStringLiteral("Descuento: ") + etiqueta);
                stDescto->setText(FormateaMiles(TextoNumero(descuento)));
                lbDescto->show();
                stDescto->show();
            } else {
                descuento = 0;
            }
        }
    }
    Parametro25 = TextoNumero(t.total);
    ttsCantidad->setText(QString::number(t.lineas));
    ttstTotal->setText(FormateaMiles(TextoNumero(t.total - descuento)));
    const bool diferencia = t.difereCam > 0;
    if (diferencia) {
        stDifMenuTxt->setText(QStringLiteral("Diferencia de cambio:"));
        stDifMenuVal->setText(FormateaMiles(TextoNumero(t.difereCam)));
    }
    stDifMenuTxt->setVisible(diferencia);
    stDifMenuVal->setVisible(diferencia);
}

void TFHelpPubCons::RefrescaGrilla()
{
    if (!Modelo)
        return;
    Modelo->Refresca();
    Modelo->MuestraActual();
}

void TFHelpPubCons::LimpiaComanda()
{
    // Dropped lines give their portions back; a sold order keeps them.
    if (!vendida_)
        Mostrador.DevuelveNoGrabadas();
    vendida_ = false;
    Pedido.Vacia();
    DestinoMensaje = QStringLiteral("1");
    ComentarioLinea.clear();
    ttstTotal->setText(QStringLiteral("0"));
    ttstTotalOculto->setText(QStringLiteral("0"));
    ttsCantidad->setText(QStringLiteral("0"));
    for (QLabel* l : {stDifMenuTxt, stDifMenuVal, lbDescto, stDescto})
        l->hide();
    RefrescaGrilla();
}

// ---- saving and charging --------------------------------------------------------

void TFHelpPubCons::BitOkClick()
{
    SaveCmdLoad(1);
    PnCmtaCmda->hide();
    ComentarioLinea.clear();
}

void TFHelpPubCons::SaveCmdLoad(int iDispositivo)
{
    const QString g24 = Parametro24, g16 = Parametro16, g12 = Parametro12, g31 = Parametro31;
    PnSalon->hide();
    pnSalon2->hide();
    // The lines numbered in their present order.
    {
        TComanda.SetIndexFieldNames(LlaveTempPlato);
        QVector<qint64> secuencias;
        for (TComanda.First(); !TComanda.Eof(); TComanda.Next())
            secuencias << TComanda.FieldByName(QStringLiteral("Secuencia")).AsLargeInt();
        TComanda.SetIndexFieldNames(QStringLiteral("Secuencia"));
        int n = 2;
        for (qint64 s : secuencias)
            if (TComanda.FindKey({s}))
                EscribeFila(TComanda, false, [&] { TComanda.FieldByName(QStringLiteral("SecAux")) = n++; });
        TComanda.SetIndexFieldNames(LlaveTempPlato);
    }

    QString respuesta = QStringLiteral("1");
    const bool delivery = ModoVentaMostrador == u"2";
    if (ModoVentaMostrador == u"1" || delivery) {
        TipoVentaFolio = delivery ? QStringLiteral("2") : QStringLiteral("1");
        IncrementoFolio = 1;
        SumaComanda();
        if (NumeroTexto(Parametro25, 0) <= 0) {
            // Nothing to charge: only the kitchen gets the order. No folio is
            // taken, so its tickets carry none.
            ImprimeOrdenCocina(QStringLiteral("3"), QStringLiteral("*"), QStringLiteral("0"),
                               QStringLiteral("Graba"), TComanda);
            vendida_ = true;
        } else {
            Parametro1.clear();
            Parametro24 = QStringLiteral("1");
            Parametro25 = ExtraeDigitos(ttstTotal->text());
            Parametro12 = lbCodCajero->text();
            Parametro16.clear();
            Parametro31 = delivery ? BitVDelivery->text() : BitVDirecta->text();
            FolioVenta = Parametro31;
            TipoVentaPago = TipoVentaFolio;
            DataSetInforme = &TComanda;
            DoctoVentaEmitido = QStringLiteral("0");
            if (Comandos::Existe(QStringLiteral("TFPagoPub"))) {
                Comandos::Ejecuta(QStringLiteral("TFPagoPub"));
            } else {
                Mensajes::Aviso(QStringLiteral("** ATENCION **\n\r\n\rLa pantalla de pago no esta disponible."));
                Parametro24 = QStringLiteral("M");
            }
            DataSetInforme = nullptr;
            respuesta = Parametro24;
            if (respuesta == u"1") {
                vendida_ = true;
                if (!CodClienteDelivery.isEmpty())
                    GrabaHistDelivery(CodClienteDelivery, TComanda);
                // A delivery paid without a document goes to no kitchen: its
                // order is not confirmed.
                const bool conDocumento = DoctoVentaEmitido == u"1";
                if (!delivery || conDocumento)
                    ImprimeOrdenCocina(QStringLiteral("3"), QStringLiteral("*"), FolioVenta, QStringLiteral("Graba"),
                                       TComanda);
                if (conDocumento) {
                    TComanda.SetIndexFieldNames(LlaveTempPlato);
                    TComanda.First();
                    ImprimeVale(ImpValPto, QStringLiteral("CARGA"), {}, FolioVenta, TipoVentaFolio, {},
                                delivery ? QString() : QStringLiteral("REVCMD"), {}, false, TComanda, true, true);
                }
                LimpiaDatDelivery();
                if (!delivery) {
                    AuxVentaDirecta.clear();
                    MensajeComanda.clear();
                }
                AuxPago1 = QStringLiteral("0");
                AuxPago2 = QStringLiteral("0");
            }
        }
    } else if (ModoVentaMostrador == u"3") {
        TipoVentaFolio = QStringLiteral("3");
        GrabaMesa(iDispositivo);
    }

    if (respuesta == u"M") {
        // Back to change the order: it stays as it is.
        Parametro24 = g24;
        TComanda.SetIndexFieldNames(LlaveTempPlato);
    } else {
        LimpiaDatDelivery();
        DesagrupaMesa();
        BitLlevarClick();
        Parametro24 = g24;
        Parametro16 = g16;
        Parametro12 = g12;
        Parametro31 = g31;
        MontoDescuento = 0;
        ComentarioLinea.clear();
    }
    RefrescaGrilla();
    RefrescaTablasBase();
}

void TFHelpPubCons::QuitarProducto()
{
    Mostrador.QuitarProducto();
    RefrescaGrilla();
}

// ---- line operations ------------------------------------------------------------

void TFHelpPubCons::BitPorClick()
{
    Pedido.sSelOperacion = QStringLiteral("x");
    Operacion(PideNumeroTeclado());
}

void TFHelpPubCons::Operacion(int n)
{
    Pedido.Multiplica(n < 1 ? 1 : n);
    SumaComanda();
    RefrescaGrilla();
}

void TFHelpPubCons::DbGComandaCellClick()
{
    if (!Pedido.HayLineas() || ExtraeDigitos(Pedido.Campo(QStringLiteral("Menu"))) != u"1" ||
        ExtraeDigitos(Pedido.Campo(QStringLiteral("CabMenu"))) != u"0" ||
        Pedido.Campo(QStringLiteral("Loaded")) != u"2")
        return;
    FijaCantidadCambio(Pedido);
    Pedido.sConcatenaMenu = QStringLiteral("1");
    PnCambio->show();
    PnCambio->raise();
    BitPor->setEnabled(false);
    DesactivaBotones(false);
}

void TFHelpPubCons::BitCambioClick()
{
    Pedido.iTomaValCambio = 0;
    PnCambio->hide();
    PnAhora->show();
    PnAhora->raise();
    BitPor->setEnabled(false);
    DesactivaBotones(true);
    if (!Pedido.HayLineas())
        return;
    const bool nueva = Pedido.Campo(QStringLiteral("Loaded")) == u"2";
    const bool menu = ExtraeDigitos(Pedido.Campo(QStringLiteral("Menu"))) == u"1";
    if (nueva && !menu)
        return;
    if (!Pedido.CambiaMenu()) {
        PnAhora->hide();
        PresionoBotonAnula();
    }
    RefrescaGrilla();
}

void TFHelpPubCons::BitAnulaClick() { PresionoBotonAnula(); }

void TFHelpPubCons::PresionoBotonAnula()
{
    DesactivaBotones(true);
    Pedido.iMenuCambio = 1;
    Pedido.sConcatenaMenu = QStringLiteral("0");
    PnCambio->hide();
    PnAhora->hide();
    DbGComanda->setFocus();
}

void TFHelpPubCons::BitCamMenuClick()
{
    Pedido.iPresBtnCamMenu = 1;
    struct Fin {
        PedidoMesa& p;
        ~Fin()
        {
            p.sConcatenaMenu = QStringLiteral("0");
            p.iPresBtnCamMenu = 0;
        }
    } fin{Pedido};
    const QString buscado = QStringLiteral("M") + ParametroGeneral(QStringLiteral("CamProd1")).trimmed();
    const QString reemplazo = ParametroGeneral(QStringLiteral("CamProd2")).trimmed();
    TTable& t = TComanda;
    t.SetIndexFieldNames(LlaveTempPlato);
    qint64 secuencia = -1;
    for (t.First(); !t.Eof(); t.Next()) {
        const QString loaded = t.FieldByName(QStringLiteral("Loaded")).AsString();
        if (t.FieldByName(QStringLiteral("Menu")).AsString() == u"1" &&
            t.FieldByName(QStringLiteral("CabMenu")).AsString() == u"0" && (loaded == u"2" || loaded == u"1") &&
            t.FieldByName(QStringLiteral("Codigo")).AsString() == buscado) {
            secuencia = t.FieldByName(QStringLiteral("Secuencia")).AsLargeInt();
            break;
        }
    }
    if (secuencia < 0)
        return;
    int panel = 0;
    TTable& a = Dt1->TArtPubs;
    a.SetIndexFieldNames(QStringLiteral("Codigo"));
    if (!reemplazo.isEmpty() && a.FindKey({reemplazo})) {
        panel = a.FieldByName(QStringLiteral("Panel")).AsInteger();
        const int categoria = a.FieldByName(QStringLiteral("Categoria")).AsString().toInt();
        if (categoria >= 1 && categoria <= 40 && categoria != CategoriaActual)
            sPBClick(categoria);
    }
    Pedido.sConcatenaMenu = QStringLiteral("1");
    // The component found again by key: the category change may have moved
    // nothing of the work table, but a timer may have.
    t.SetIndexFieldNames(QStringLiteral("Secuencia"));
    const bool ubicada = t.FindKey({secuencia});
    t.SetIndexFieldNames(LlaveTempPlato);
    if (!ubicada)
        return;
    t.SetIndexFieldNames(QStringLiteral("Secuencia"));
    t.FindKey({secuencia});
    const QString codMenu = t.FieldByName(QStringLiteral("CodMenu")).AsString();
    t.SetIndexFieldNames(LlaveTempPlato);
    // Back on the display order, on the same line.
    for (t.First(); !t.Eof(); t.Next())
        if (t.FieldByName(QStringLiteral("Secuencia")).AsLargeInt() == secuencia &&
            t.FieldByName(QStringLiteral("CodMenu")).AsString() == codMenu)
            break;
    BitCambioClick();
    if (Pedido.MenuEnCambio.isEmpty())
        return;   // the exchange was refused
    CargaComanda(QString::number(panel), 1);
}

void TFHelpPubCons::BitLCorteClick()
{
    if (!Pedido.HayLineas()) {
        Problema();
        return;
    }
    EnciendeEncadenamiento(Pedido, BitLCorte, BitNoCadena);
    RefrescaGrilla();
    ActivaPanel();
}

void TFHelpPubCons::ActivaPanel()
{
    Mensajes::Pausa(QStringLiteral("El siguiente producto sera encadenado a este."), 500);
    DbGComanda->setFocus();
}

void TFHelpPubCons::BitNoCadenaClick() { ApagaEncadenamiento(BitLCorte, BitNoCadena); }

void TFHelpPubCons::BitBuscarClick()
{
    QString codigo, nombre;
    if (!BuscaProductoAyuda(codigo, nombre))
        return;
    bool sinPorciones = false;
    Mostrador.AgregaProducto(codigo, codigo, nombre, QStringLiteral("*"), &sinPorciones);
    if (sinPorciones)
        NoDisponible();
    RefrescaGrilla();
}

void TFHelpPubCons::BitComentarClick()
{
    sTipoCmtSysTbl = QStringLiteral("sistem");
    ComentarioLinea.clear();
    MuestraForma<TFComentario>();
    AgregaComentarioComanda(TComanda);
    TComanda.SetIndexFieldNames(LlaveTempPlato);
    if (DestinoMensaje == u"2" && !MensajeComanda.isEmpty()) {
        stComCmda->setText(MensajeComanda);
        PnCmtaCmda->show();
        PnCmtaCmda->raise();
    }
    SumaComanda();
    RefrescaGrilla();
}

void TFHelpPubCons::Panel9Click() { PnCmtaCmda->hide(); }

void TFHelpPubCons::BitEliminaClick() { EliminaLinea(); }

void TFHelpPubCons::EliminaLinea()
{
    if (!Pedido.HayLineas())
        return;
    // A new line goes at once.
    if (Pedido.Campo(QStringLiteral("Loaded")) == u"2") {
        QuitarProducto();
        return;
    }
    // A saved line needs a head's or administrator's password; he is the one
    // the removal is logged under.
    QString autorizador;
    if (!ValidaAcceso(QStringLiteral("A:J"), &autorizador))
        return;
    Autorizador = autorizador;
    OpcionEliminar = QStringLiteral("1");
    MuestraForma<TFMoverEliminar>();
    if (OpcionEliminar == u"1") {
        PnElimina->show();
        PnElimina->raise();
        return;
    }
    MuestraForma<TFMoverProducto>();
    BitLlevarClick();
}

// ---- modes and cashier checks ---------------------------------------------------

void TFHelpPubCons::BitLlevarClick()
{
    PresionoBtnLLevar();
    DesactivaBitBtn(true);
    DesactivaBotones(true);
    CargaMapaMesa();
    ValidaCajero();
    PnElimina->hide();
    LimpiaDatDelivery();
}

void TFHelpPubCons::PresionoBtnLLevar()
{
    setWindowTitle(QStringLiteral("Tarvion Rovudizidu - Venta directa  ") + VersionSistema);
    BitLlevar->setText(QStringLiteral("Llevar"));
    PresionoBotonAnula();
    ActivaVtaDirecta();
}

void TFHelpPubCons::ActivaVtaDirecta()
{
    LimpiaComanda();
    BitVDirecta->setText(ParametroGeneral(QStringLiteral("FolioVtaDta")).trimmed());
    BitVDelivery->setText(ParametroGeneral(QStringLiteral("FolioDelivery")).trimmed());
    PnActMesa->hide();
    // The table left is drawn unselected at once: the blink stops with it.
    const QString mesa = MesaActual;
    MesaActual.clear();
    if (!mesa.isEmpty())
        DesactivaMesa(mesa);
    cargadas_.clear();
    firmaCargada_.clear();
    folioCargado_.clear();
    ModoVentaMostrador = QStringLiteral("1");
    TipoVentaPago.clear();
}

void TFHelpPubCons::LimpiaDatDelivery()
{
    MotoristaDelivery.clear();
    CodClienteDelivery.clear();
    NombreClienteDelivery.clear();
    DireccionDelivery.clear();
    ComunaDelivery.clear();
    ReferenciaDelivery.clear();
}

void TFHelpPubCons::BitVDirectaClick()
{
    Parametro1 = QStringLiteral("001");
    Parametro2 = QStringLiteral("001");
    Parametro15 = ValidaFecha(ParametroGeneral(QStringLiteral("FechaApta")));
    if (!ValidaAcceso(QStringLiteral("A:C")))
        return;
    if (Comandos::Existe(QStringLiteral("TFVerVales")))
        Comandos::Ejecuta(QStringLiteral("TFVerVales"));
}

bool TFHelpPubCons::ValidaSiEsCajero()
{
    using tfhelppubcons_detail::kFin;
    BitOk->setEnabled(true);
    TTable& v = Dt1->TVendedor;
    v.SetIndexFieldNames(QStringLiteral("Codigo"));
    if (!CodigoUsuario.isEmpty() && v.FindKey({CodigoUsuario}) &&
        v.FieldByName(QStringLiteral("TipoEmpldo")).AsString() != u"C") {
        Mensajes::Aviso(QStringLiteral("** ATENCION **") + kFin + kFin +
                        QStringLiteral("Debera ingresar como CAJERO, para tener acceso a esta opcion. Verifique."));
        BitOk->setEnabled(false);
    }
    return BitOk->isEnabled();
}

void TFHelpPubCons::ValidaCajero()
{
    using tfhelppubcons_detail::kFin;
    // The charge buttons serve a loaded table's order only.
    const bool mesaCargada = BitLlevar->text() == u"Mesas";
    for (QPushButton* b : {BitCobrar, bitCobChang, BitNoCobra})
        b->setEnabled(mesaCargada);
    BitOk->setEnabled(true);
    if (PerfilesPermitidos.contains(u'C')) {
        TTable& v = Dt1->TVendedor;
        v.SetIndexFieldNames(QStringLiteral("Codigo"));
        if (!CodigoUsuario.isEmpty() && v.FindKey({CodigoUsuario}) &&
            v.FieldByName(QStringLiteral("TipoEmpldo")).AsString() != u"C") {
            for (QPushButton* b : {BitCobrar, bitCobChang, BitNoCobra, BitOk})
                b->setEnabled(false);
            if (ActivandoVentaDirecta)
                Mensajes::Aviso(QStringLiteral("** Problema:") + kFin +
                                QStringLiteral("El Administrador, no tiene atributos de Cajero. ") + kFin + kFin +
                                QStringLiteral("Debera ingresar como CAJERO para tener acceso a esta opcion. Verifique."));
        }
    }
    // A table is charged only once its pre-bill was printed.
    if (MesaActualExiste()) {
        const QString estado = mesasMapa_.FieldByName(QStringLiteral("Abierta")).AsString();
        if (estado != EstadoMesa::PreCuenta)
            for (QPushButton* b : {BitCobrar, bitCobChang, BitNoCobra})
                b->setEnabled(false);
    }
}

void TFHelpPubCons::DesactivaBotones(bool habilitado)
{
    for (int i = 0; i < 80; ++i) {
        PnT[i]->setEnabled(habilitado);
        spT[i]->setEnabled(habilitado);
    }
    for (QLabel* l : findChildren<QLabel*>())
        l->setEnabled(habilitado);
    for (int k = 1; k <= 8; ++k)
        spSalon[k]->setEnabled(habilitado);
    PnMesas1->setEnabled(habilitado);
    PnMesas2->setEnabled(habilitado);
    DbGComanda->setEnabled(habilitado);
}

void TFHelpPubCons::DesactivaBitBtn(bool habilitado)
{
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setEnabled(habilitado);
    // Offered on the panel, never enabled there.
    BitJuntar->setEnabled(false);
    BitDesHabilita->setEnabled(false);
    BitBarras->hide();
}

// ---- timers -------------------------------------------------------------------

void TFHelpPubCons::TimeLlevaTimer()
{
    // One field of the one PGenerales row: the next folio, as another station
    // may have taken one.
    BitVDirecta->setText(ParametroGeneral(QStringLiteral("FolioVtaDta")).trimmed());
}

void TFHelpPubCons::TimeMesasTimer() { CargaMapaMesa(); }

void TFHelpPubCons::Timer1Timer() { LbHora->setText(EscribeHoraLarga(QTime::currentTime())); }
