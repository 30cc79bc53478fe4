// The counter-sale screen's window: the category tabs and product tiles, the
// order panel with its totals, the buttons of the line operations, the salon
// and menu panels, the notices and the timers, each wired to its handler.
#include "directsale/tfhelppubcons.h"
#include "directsale/tfhelppubcons_detalle.h"

#include "core/globales.h"
#include "core/globalesrest.h"
#include "platform/colores.h"
#include "platform/formas.h"
#include "tableservice/etiquetapulsable.h"
#include "tableservice/tfhelppub.h"
#include "tableservice/ventanapedido.h"
#include "tableservice/vistapedido.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

namespace tfhelppubcons_detail {

QPushButton* Boton(QWidget* padre, const char* nombre, const QString& texto, const QString& ayuda = {},
                   int puntos = 8)
{
    return BotonPedido(padre, nombre, texto, ayuda, puntos);
}

// The parent owns the label and deletes it, so callers keep only a plain pointer. The object name
// lets findChild and style sheets reach it.
QLabel* Texto(QWidget* padre, const char* nombre, const QString& texto = {})
{
    auto* l = new QLabel(texto, padre);
    l->setObjectName(QLatin1String(nombre));
    return l;
}

// The geometry is fixed at once, so a caller can read width() and height() from the panel before
// the window is ever shown.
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
    auto* f = AvisoPedido(padre, nombre, texto, fondo, 12, lugar, 6);
    f->setFrameShadow(QFrame::Raised);
    return f;
}

}  // namespace tfhelppubcons_detail

// Builds the window in a fixed order: first the shared values are put aside, then come the
// widgets, the timers, the handlers and the hooks of the order, and FormCreate runs last.
// Positions are absolute, worked out from the layout constants, with no Qt layouts. Siblings
// created later lie above earlier ones, so the order of creation also decides what covers what.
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
    // Both calls must stay ahead of everything that can change these values, FormCreate included;
    // otherwise the changed values would be the ones kept.
    resguardo_.Guarda(CodClienteDelivery, NombreClienteDelivery, ComunaDelivery, DireccionDelivery,
                      ReferenciaDelivery, MotoristaDelivery, DeliveryCancelado);
    setObjectName(QStringLiteral("FHelpPubCons"));
    // Child widgets inherit the dialog's font unless they are given their own.
    QFont base(QStringLiteral("MS Sans Serif"), 8);
    setFont(base);

    // ---- categories -------------------------------------------------------
    PnCategVista = new QWidget(this);
    PnCategVista->setObjectName(QStringLiteral("PnCategVista"));
    // A window onto the band, half as high as the band inside it. Qt clips a child to its parent,
    // so moving PnCateg up by kBandaAlto brings the lower half into view and hides the upper one.
    PnCategVista->setGeometry(0, 0, 10 * kTabAncho, kBandaAlto);
    PnCateg = new QFrame(PnCategVista);
    PnCateg->setObjectName(QStringLiteral("PnCateg"));
    PnCateg->setGeometry(0, 0, 10 * kTabAncho, 2 * kBandaAlto);
    // Creates the tabs and fills the three arrays that CargaCategoria, DesactivaPn and
    // CambiaBotonMenu index with n - 1.
    CreaPestanasCategoria(
        PnCateg, kTabAncho, kTabAlto,
        [](int n) {
            // Object names are case-sensitive and not uniform here: tab 1 gives PnPest1 and sPB1,
            // tab 2 gives PnPest2 and Spb2, tab 40 gives pnPest40 and Spb40. A lookup by name must
            // use these exact spellings.
            return NombresPestana{n < 40 ? QStringLiteral("PnPest%1").arg(n) : QStringLiteral("pnPest40"),
                                  n == 1 ? QStringLiteral("sPB1") : QStringLiteral("Spb%1").arg(n)};
        },
        [this](int n) { sPBClick(n); }, PnPest, sPB, sCat);
    // The picture doubles as a caption here: centred, wrapped, not stretched.
    for (EtiquetaPulsable* boton : sPB) {
        boton->setAlignment(Qt::AlignCenter);
        boton->setWordWrap(true);
        boton->setScaledContents(false);
    }
    // Same rectangle as the text-only layout in CargaCategoria, which moves the label to the foot
    // of the tab when a picture is shown.
    for (EtiquetaPulsable* texto : sCat)
        texto->setGeometry(2, 1, kTabAncho - 5, kTabAlto - 4);
    FlechaT = Boton(this, "FlechaT", QStringLiteral("\u25B2"), {}, 14);
    FlechaD = Boton(this, "FlechaD", QStringLiteral("\u25BC"), {}, 14);
    // The arrows take the space between the tenth tab and the order column, with 2 pixels free on
    // either side, one beside each visible row of tabs.
    FlechaT->setGeometry(10 * kTabAncho + 2, 0, kIzquierda - 10 * kTabAncho - 4, kTabAlto - 1);
    FlechaD->setGeometry(10 * kTabAncho + 2, kTabAlto, kIzquierda - 10 * kTabAncho - 4, kTabAlto - 1);

    // ---- products ---------------------------------------------------------
    PnLineaBot = new QWidget(this);
    PnLineaBot->setObjectName(QStringLiteral("PnLineaBot"));
    PnLineaBot->setGeometry(0, kTileY, kIzquierda, 8 * (kTileAlto + 1));
    // Each tile reports its own 1-based number to spTClick. The arrays filled here are the ones
    // CargaBotonPanel and BuscaSubTitulo write to.
    CreaBotonesProducto(PnLineaBot, QStringLiteral("spT%1"), [this](int n) { spTClick(n); }, PnT, spT, st, stTot);
    for (int n = 1; n <= 80; ++n) {
        // Ten tiles to a row, one pixel apart. Tile 23 has index 22, so it goes to column 22 % 10
        // = 2 and row 22 / 10 = 2, the third of each.
        PnT[n - 1]->setGeometry(1 + ((n - 1) % 10) * (kTileAncho + 1), ((n - 1) / 10) * (kTileAlto + 1), kTileAncho,
                                kTileAlto);
        // Without this, Qt lets the parent show through a plain child widget, and a background
        // colour set in its palette would not appear.
        PnT[n - 1]->setAutoFillBackground(true);
        spT[n - 1]->setGeometry(2, 2, kTileAncho - 5, kTileAlto - 16);
        // The price takes 14 pixels from kTileAlto - 16 down. BuscaSubTitulo's rectangles end at
        // or just above that line, so changing it means changing them too.
        stTot[n - 1]->setGeometry(1, kTileAlto - 16, kTileAncho - 2, 14);
    }
    // Never shown itself: it only keeps the error picture that CargaBotonPanel copies onto a tile
    // whose file does not exist.
    imError = new QLabel(this);
    imError->setObjectName(QStringLiteral("imError"));
    imError->setPixmap(TFHelpPub::ImagenError());
    imError->hide();

    // ---- order column -----------------------------------------------------
    const int xDer = kIzquierda + 1;
    // The order column takes whatever width the tiles leave, less one pixel at each edge. Its
    // three panels are stacked with 2-pixel gaps: 0 to 504, 506 to 638, and 640 to the bottom.
    const int anchoDer = kAncho - xDer - 1;
    Panel7 = Panel(this, "Panel7", QRect(xDer, 0, anchoDer, 504));
    DbGComanda = new QTableView(Panel7);
    DbGComanda->setObjectName(QStringLiteral("DbGComanda"));
    DbGComanda->setGeometry(2, 2, anchoDer - 4, 372);
    // The grid only displays and selects; a click picks one whole line, and typing in a cell
    // changes nothing.
    DbGComanda->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbGComanda->setSelectionBehavior(QAbstractItemView::SelectRows);
    DbGComanda->setSelectionMode(QAbstractItemView::SingleSelection);
    DbGComanda->verticalHeader()->hide();
    DbGComanda->verticalHeader()->setDefaultSectionSize(22);
    // A view does not take ownership of its delegate, so the grid is passed as parent and deletes
    // it with itself.
    DbGComanda->setItemDelegate(
        new PintaLineasPedido(DbGComanda, {ColCantidad, ColDescrip, ColLoaded, ColMenu, -1}));
    {
        // palette() hands out a copy, so the new colours count only once setPalette puts it back.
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
    // Starting at 126 with a width of anchoDer - 134, the total ends 4 pixels short of the panel's
    // right edge.
    ttstTotal->setGeometry(126, 4, anchoDer - 134, 32);
    for (QLabel* l : {ttsCantidad, ttstTotal}) {
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setFont(LetraPedido(l, 14, true));
    }
    // Gets no position because it is not meant to be seen here; it merely holds a text, starting
    // at "0".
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
    // Both rows, the menu change difference and the discount, keep their place below the totals
    // but start hidden.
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
        // Four equal buttons with 2 pixels at each side and three gaps of 2, hence the 4 and the
        // 6. For a width of 250, w is 240 / 4 = 60 and the buttons start at 2, 64, 126 and 188.
        // The division drops any remainder, which stays free on the right.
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
        // Fills rows of four in the order of the list: entry 5, BitCamMenu, has 5 % 4 = 1 and 5 /
        // 4 = 1, so it becomes the second button of the second row, at y = 42.
        for (int i = 0; i < orden.size(); ++i)
            orden[i]->setGeometry(2 + (i % 4) * (w + 2), 2 + (i / 4) * 40, w, 38);
        // The button that ends the chain shares the place of the one that starts it. It must be
        // placed after the loop, since before that BitLCorte has no final geometry to copy.
        BitNoCadena->setGeometry(BitLCorte->geometry());
        // Replaces the place the loop gave BitBarras with that of BitCamMenu.
        BitBarras->setGeometry(BitCamMenu->geometry());
    }
    // Of each pair sharing a place, the first one starts visible. The hidden one was created
    // later, so it would cover its partner when shown.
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
    // Keeps the code as a text out of sight, next to the visible LbCajero.
    lbCodCajero = Texto(Panel8, "lbCodCajero");
    lbCodCajero->hide();

    // ---- bottom right -----------------------------------------------------
    auto* abajo = Panel(this, "PnAbajo", QRect(xDer, 640, anchoDer, kAlto - 640));
    BitOk = Boton(abajo, "BitOk", QStringLiteral("Imprime"), QStringLiteral("Imprime Cuenta o comanda"), 11);
    BitSalir = Boton(abajo, "BitSalir", QStringLiteral("Salir"), QStringLiteral("Abandona sin grabar"), 11);
    BitOk->setStyleSheet(QStringLiteral("background-color: rgb(170,230,170);"));
    // Two halves: 2 pixels at each side and 2 between them make the 6 taken from the width.
    BitOk->setGeometry(2, 2, (anchoDer - 6) / 2, 46);
    BitSalir->setGeometry(4 + (anchoDer - 6) / 2, 2, (anchoDer - 6) / 2, 46);
    // This button and BitVDelivery are created without a caption.
    BitVDirecta = Boton(abajo, "BitVDirecta", {}, QStringLiteral("Cambia numero de pedido"), 10);
    BitVDelivery = Boton(abajo, "BitVDelivery", {}, {}, 10);
    BtActiva = Boton(abajo, "BtActiva", QStringLiteral("Desactiva"), {}, 7);
    BitActPanel = Boton(abajo, "BitActPanel", QStringLiteral("Mesas"), QStringLiteral("Activa panel mesas"));
    {
        const int w = (anchoDer - 4 - 6) / 4;
        int i = 0;
        // The row starts at y = 50, and taking 52 from the panel's height leaves 2 pixels free
        // below. The height is already valid because Panel sets the geometry itself.
        for (QPushButton* b : {BitVDirecta, BitVDelivery, BtActiva, BitActPanel})
            b->setGeometry(2 + i++ * (w + 2), 50, w, abajo->height() - 52);
    }

    // ---- menus of the day -------------------------------------------------
    PnSalon = Panel(this, "PnSalon", QRect(40, 60, 700, 520));
    // Replaces the frame shape that Panel gives by default.
    PnSalon->setFrameShape(QFrame::Box);
    PintaFondo(PnSalon, ColorBgr(12615680));
    // Fills the four arrays for the 18 menu tiles; a tap arrives in spMenuClick with the tile's
    // 1-based number.
    CreaTilesMenuDia(PnSalon, 132, 84, [this](int m) { spMenuClick(m); }, vmMenu, TopMD, sMMD, lbvmMenu);
    for (int m = 0; m < 18; ++m) {
        // Placeholders: CargaPrecioMenu writes only to tiles that have a menu today, so the others
        // keep the question mark and the dot.
        TopMD[m]->setText(QStringLiteral("?"));
        sMMD[m]->setText(QStringLiteral("."));
    }
    btAbanMenu = Boton(PnSalon, "btAbanMenu", QStringLiteral("Abandona"), {}, 11);
    // With a panel of 700 by 520 this gives x = 532 and y = 456, which leaves 8 pixels free to the
    // right and below.
    btAbanMenu->setGeometry(PnSalon->width() - 168, PnSalon->height() - 64, 160, 56);
    // Stays hidden until btVerMenuClick shows it; btAbanMenuClick hides it again.
    PnSalon->hide();

    // ---- floating panels --------------------------------------------------
    PnSeleccion = Aviso(this, "PnSeleccion", {}, QColor(255, 255, 200), QRect(220, 126, 360, 90));
    // Picks up the text label made along with the notice. This must come before imSeleccion is
    // added, because the panel then holds two labels and a search by type alone would no longer be
    // clear.
    stSeleccion = PnSeleccion->findChild<QLabel*>();
    stSeleccion->setObjectName(QStringLiteral("stSeleccion"));
    imSeleccion = Texto(PnSeleccion, "imSeleccion");
    imSeleccion->hide();
    PnCambio = Aviso(this, "PnCambio", QStringLiteral("Cambio de producto del menu"), QColor(255, 232, 170),
                     QRect(250, 560, 300, 120));
    {
        auto* l = PnCambio->findChild<QLabel*>();
        // Squeezes the text into the top 44 pixels so that the two buttons fit below it, from 50
        // to 110 of the panel's 120.
        l->setGeometry(6, 4, 288, 40);
        BitCambio = Boton(PnCambio, "BitCambio", QStringLiteral("Cambiar"), {}, 11);
        BitAnula = Boton(PnCambio, "BitAnula", QStringLiteral("Anula Cam."), {}, 11);
        BitCambio->setGeometry(10, 50, 135, 60);
        BitAnula->setGeometry(155, 50, 135, 60);
    }
    // Same size and left edge as PnSeleccion but lower down, from y = 253, so the two notices do
    // not overlap.
    PnAhora = Aviso(this, "PnAhora", QStringLiteral("Seleccione ahora el producto que reemplaza al del menu"),
                    QColor(255, 232, 170), QRect(220, 253, 360, 90));
    // Belongs to the dialog rather than to Panel7 and is created after it, so it lies over the
    // lower part of the order grid when shown.
    PnCmtaCmda = Panel(this, "PnCmtaCmda", QRect(xDer, 250, anchoDer, 120));
    PintaFondo(PnCmtaCmda, QColor(255, 255, 200));
    // A button in spite of its name: it serves as the heading of the comment box, and a tap on it
    // runs Panel9Click.
    Panel9 = Boton(PnCmtaCmda, "Panel9", QStringLiteral("Comentario comanda. . . "));
    Panel9->setGeometry(2, 2, anchoDer - 4, 24);
    stComCmda = Texto(PnCmtaCmda, "stComCmda");
    stComCmda->setGeometry(4, 28, anchoDer - 8, 88);
    // Long comments wrap within the box; text beyond its 88 pixels of height is cut off.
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
    // Qt does not support exceptions that leave a slot and pass through its event loop, so timer
    // handlers are run inside EjecutaProtegido, as is the grid's click below. A new timer should
    // be connected in the same way.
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
    // The signal carries the clicked index, but the lambda leaves it out because the handler takes
    // no arguments.
    connect(DbGComanda, &QTableView::clicked, this, [this] { EjecutaProtegido([this] { DbGComandaCellClick(); }); });

    Pedido.AgregaSinProducto = true;
    // The three hooks capture this, so they may be called only while the screen exists.
    Pedido.EligePrecio = [this](const QString& nombre) { EligePrecio(nombre); };
    Pedido.AlRecontar = [this](const TotalesPedido& t) { MuestraTotales(t); };
    // Decides whether a line may be multiplied, where ganancia is the quantity added. True lets
    // the change go on, false stops it, and a true answer may already have taken the portions.
    Pedido.AlMultiplicar = [this](double ganancia) {
        // Read from the current record of TComanda, so the cursor must be on the line being
        // multiplied.
        const QString codigo = TComanda.FieldByName(QStringLiteral("CodOriginal")).AsString();
        double disponibles = 0;
        // No increase means nothing to take, and the test stops there without asking for the
        // stock. A false from Disponibles also lets the change through, with no portions taken.
        if (ganancia <= 0 || !Porciones::Disponibles(codigo, disponibles))
            return true;
        if (disponibles <= 0)
            return false;   // nothing left at all: the tap does nothing
        // With 1 portion left and 2 wanted, the check above passes and Toma decides. If it
        // refuses, the user gets the notice, unlike the silent return when nothing is left.
        if (!Porciones::Toma(codigo, ganancia)) {
            NoDisponible();
            return false;
        }
        return true;
    };

    // The positions above are fixed for exactly this size, so another size would not rearrange the
    // widgets.
    resize(kAncho, kAlto);
    // Comes last so that everything it may touch is in place: widgets, timers, handlers and hooks.
    FormCreate();
}
