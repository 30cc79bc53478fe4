/*
 * Runs the order entry screen: order lines on the left, category tabs, product tiles and day menus
 * on the right. Taps become calls on Pedido, which handles the order and answers through two
 * callbacks, one asking for a price and one showing totals; the handlers then refresh the grid.
 * The constructor builds the widgets and ends in FormCreate, which makes the work tables and the
 * model, while FormActivate loads the table's data. CategoriaActual, the visible PnAhora notice
 * and Pedido.sConcatenaMenu carry state between taps. FormClose drops the work tables once.
 */
#include "tableservice/tfhelppub.h"

#include "core/datos.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/impresion.h"
#include "core/mesas.h"
#include "core/sesion.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/colores.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/imagenfaltante.h"
#include "platform/mensajes.h"
#include "platform/modelotabla.h"
#include "tableservice/etiquetapulsable.h"
#include "tableservice/tfagregaquita.h"
#include "tableservice/tfcomentario.h"
#include "tableservice/tfhelpbuscar.h"
#include "tableservice/tfselecprecios.h"
#include "tableservice/tfselector.h"
#include "tableservice/ventanapedido.h"
#include "tableservice/vistapedido.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QHeaderView>
#include <QImageReader>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>

namespace tfhelppub_detail {

// Sizes of the screen, for a 1024 x 768 touch screen.
constexpr int kAncho = 1020;
constexpr int kAlto = 730;
// Everything to the right starts here: ten tabs end at 336 + 620 = 956, and ten tiles at 336 + 670
// = 1006, inside the width of 1020. A change of one size must keep these sums within the window.
constexpr int kIzquierda = 336;    // the order column
constexpr int kTabAncho = 62;
constexpr int kTabAlto = 48;
constexpr int kTileAncho = 67;
constexpr int kTileAlto = 78;
// Below the two visible rows of tabs: 2 * 48 + 8 = 104. Eight rows of tiles take 624 more and end
// at 728, just inside the height of 730.
constexpr int kTileY = 2 * kTabAlto + 8;

// Columns of the order grid: the hidden ones carry what the painting needs.
enum Columna { ColCantidad, ColDescrip, ColTotal, ColPrecio, ColCampo2, ColLoaded, ColMenu };

const QColor kVerdeTab(196, 255, 196);
const QColor kRojoTab(255, 159, 159);
const QColor kMenuElegido(255, 232, 170);

QPushButton* Boton(QWidget* padre, const char* nombre, const QString& texto, const QString& ayuda = {})
{
    return BotonPedido(padre, nombre, texto, ayuda, 10);
}

// Notices start at x 496, y 280, over the tiles, with a size of 360 by 100; the constructor moves
// two of them up afterwards.
QFrame* Aviso(QWidget* padre, const char* nombre, const QString& texto, const QColor& fondo)
{
    return AvisoPedido(padre, nombre, texto, fondo, 14, QRect(kIzquierda + 160, 280, 360, 100), 8);
}

}  // namespace tfhelppub_detail

QPixmap TFHelpPub::ImagenError() { return CruzImagenFaltante(); }

// Creates the widgets, connects them, sets the callbacks of Pedido and calls FormCreate last,
// because that already paints tabs and fills tiles and so needs all of them to exist.
TFHelpPub::TFHelpPub(QWidget* parent) : QDialog(parent)
{
    using namespace tfhelppub_detail;
    setObjectName(QStringLiteral("FHelpPub"));
    setWindowTitle(QStringLiteral("Seleccion de Productos"));

    // ---- order column -----------------------------------------------------
    auto* mesa = new QLabel(QStringLiteral("Mesa:"), this);
    mesa->setFont(LetraPedido(mesa, 14, true));
    mesa->setGeometry(6, 4, 70, 34);
    LbMesa = new QLabel(this);
    LbMesa->setObjectName(QStringLiteral("LbMesa"));
    LbMesa->setFont(LetraPedido(LbMesa, 18, true));
    LbMesa->setStyleSheet(QStringLiteral("color: navy;"));
    LbMesa->setGeometry(76, 4, 80, 34);
    lbGarzon = new QLabel(QStringLiteral("?"), this);
    lbGarzon->setObjectName(QStringLiteral("lbGarzon"));
    lbGarzon->setFont(LetraPedido(lbGarzon, 11, true));
    lbGarzon->setGeometry(160, 4, kIzquierda - 166, 34);

    DbGComanda = new QTableView(this);
    DbGComanda->setObjectName(QStringLiteral("DbGComanda"));
    DbGComanda->setGeometry(6, 42, kIzquierda - 12, 330);
    DbGComanda->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbGComanda->setSelectionBehavior(QAbstractItemView::SelectRows);
    DbGComanda->setSelectionMode(QAbstractItemView::SingleSelection);
    DbGComanda->verticalHeader()->hide();
    DbGComanda->verticalHeader()->setDefaultSectionSize(28);
    // The delegate is told by number which columns to read, hidden ones included, so these numbers
    // must agree with the model's columns.
    DbGComanda->setItemDelegate(new PintaLineasPedido(DbGComanda, {ColCantidad, ColDescrip, ColLoaded, ColMenu, ColCampo2}));
    DbGComanda->setFont(LetraPedido(DbGComanda, 10, false));

    ttsCantidad = new QLabel(QStringLiteral("0"), this);
    ttsCantidad->setObjectName(QStringLiteral("ttsCantidad"));
    ttstTotal = new QLabel(QStringLiteral("0"), this);
    ttstTotal->setObjectName(QStringLiteral("ttstTotal"));
    for (QLabel* l : {ttsCantidad, ttstTotal}) {
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setFont(LetraPedido(l, 16, true));
    }
    auto* lineas = new QLabel(QStringLiteral("Lineas"), this);
    lineas->setGeometry(6, 376, 50, 34);
    ttsCantidad->setGeometry(56, 376, 60, 34);
    auto* total = new QLabel(QStringLiteral("Total $"), this);
    total->setFont(LetraPedido(total, 12, true));
    total->setGeometry(124, 376, 70, 34);
    ttstTotal->setGeometry(194, 376, kIzquierda - 200, 34);
    stDifMenuTxt = new QLabel(QStringLiteral("Diferencia de cambio:"), this);
    stDifMenuTxt->setObjectName(QStringLiteral("stDifMenuTxt"));
    stDifMenuTxt->setGeometry(6, 412, 150, 22);
    stDifMenuVal = new QLabel(QStringLiteral("0"), this);
    stDifMenuVal->setObjectName(QStringLiteral("stDifMenuVal"));
    stDifMenuVal->setGeometry(156, 412, 80, 22);
    lbDescto = new QLabel(QStringLiteral("Descto:"), this);
    lbDescto->setObjectName(QStringLiteral("lbDescto"));
    lbDescto->setGeometry(240, 412, 50, 22);
    stDescto = new QLabel(QStringLiteral("0"), this);
    stDescto->setObjectName(QStringLiteral("stDescto"));
    stDescto->setGeometry(290, 412, 40, 22);
    for (QLabel* l : {stDifMenuTxt, stDifMenuVal, lbDescto, stDescto})
        l->hide();

    BitBuscar = Boton(this, "BitBuscar", QStringLiteral("Buscar"), QStringLiteral("Busca producto por nombre"));
    btVerMenu = Boton(this, "btVerMenu", QStringLiteral("Menu"), QStringLiteral("Menus del dia"));
    btComentario = Boton(this, "btComentario", QStringLiteral("Comentario"),
                         QStringLiteral("Agrega comentario al producto seleccionado"));
    BitLCorte = Boton(this, "BitLCorte", QStringLiteral("Encadena\nproductos"));
    BitNoCadena = Boton(this, "BitNoCadena", QStringLiteral("Fin\nencadenar"));
    BitPor = Boton(this, "BitPor", QStringLiteral("Cantidad\n( x )"), QStringLiteral("Multiplica la linea"));
    btOpciones = Boton(this, "btOpciones", QStringLiteral("Opciones"));
    BitCambio = Boton(this, "BitCambio", QStringLiteral("Cambiar\nMenu"));
    BitAnula = Boton(this, "BitAnula", QStringLiteral("Anula\nCambio"));
    BitCamMenu = Boton(this, "BitCamMenu", QStringLiteral("Cambio\nautomatico"),
                       QStringLiteral("Cambia automaticamente un producto por otro "));
    bitQuitar = Boton(this, "bitQuitar", QStringLiteral("Quitar"), QStringLiteral("Elimina producto de la comanda"));
    BitSalir = Boton(this, "BitSalir", QStringLiteral("Salir"), QStringLiteral("Abandona sin grabar  cambios"));
    BitOk = Boton(this, "BitOk", QStringLiteral("Imprime\ncomanda"), QStringLiteral("Imprime comanda y sale"));
    const QVector<QVector<QPushButton*>> filas = {{BitBuscar, btVerMenu, btComentario},
                                                  {BitLCorte, BitPor, btOpciones},
                                                  {BitCambio, BitAnula, BitCamMenu},
                                                  {bitQuitar, BitSalir, BitOk}};
    // Three buttons share the column: (336 - 12 - 8) / 3 = 105, which places them at x 6, 115 and
    // 224. The four rows start at y 440, 510, 580 and 650.
    const int anchoBoton = (kIzquierda - 12 - 8) / 3;
    for (int f = 0; f < filas.size(); ++f)
        for (int c = 0; c < 3; ++c)
            filas[f][c]->setGeometry(6 + c * (anchoBoton + 4), 440 + f * 70, anchoBoton, 64);
    // Lies exactly over BitLCorte and starts hidden: the two buttons take turns in one place as
    // chaining goes on and off.
    BitNoCadena->setGeometry(BitLCorte->geometry());
    BitNoCadena->hide();
    PintaFondo(BitOk, QColor(170, 230, 170));
    BitOk->setStyleSheet(QStringLiteral("background-color: rgb(170,230,170);"));
    // These two belong to a menu swap and stay off until a component is chosen in the grid.
    BitCambio->setEnabled(false);
    BitAnula->setEnabled(false);

    // ---- category band ----------------------------------------------------
    PnCategVista = new QWidget(this);
    PnCategVista->setObjectName(QStringLiteral("PnCategVista"));
    // A window of 96 pixels onto a band of 192: a child widget is clipped by its parent, so only
    // two of the four rows of tabs show, and moving PnCateg inside it scrolls them.
    PnCategVista->setGeometry(kIzquierda, 4, 10 * kTabAncho, 2 * kTabAlto);
    PnCateg = new QFrame(PnCategVista);
    PnCateg->setObjectName(QStringLiteral("PnCateg"));
    PnCateg->setGeometry(0, 0, 10 * kTabAncho, 4 * kTabAlto);
    CreaPestanasCategoria(
        PnCateg, kTabAncho, kTabAlto,
        [](int n) {
            // The object names change their first letter from tab 30 on; code that looks the tabs
            // up by name must follow that.
            return NombresPestana{n < 30 ? QStringLiteral("PnPest%1").arg(n) : QStringLiteral("pnPest%1").arg(n),
                                  QStringLiteral("sPb%1").arg(n)};
        },
        [this](int n) { sPBClick(n); }, PnPest, sPb, sCat);
    FlechaT = Boton(this, "FlechaT", QStringLiteral("\u25B2"));
    FlechaD = Boton(this, "FlechaD", QStringLiteral("\u25BC"));
    FlechaT->setGeometry(kIzquierda + 10 * kTabAncho + 4, 4, kAncho - kIzquierda - 10 * kTabAncho - 8, kTabAlto - 2);
    FlechaD->setGeometry(kIzquierda + 10 * kTabAncho + 4, 4 + kTabAlto, FlechaT->width(), kTabAlto - 2);
    for (QPushButton* b : {FlechaT, FlechaD})
        b->setFont(LetraPedido(b, 16, true));

    // ---- product tiles ----------------------------------------------------
    PnProductos = new QWidget(this);
    PnProductos->setObjectName(QStringLiteral("PnLineaBot"));
    PnProductos->setGeometry(kIzquierda, kTileY, 10 * kTileAncho, 8 * kTileAlto);
    CreaBotonesProducto(PnProductos, QStringLiteral("sPt%1"), [this](int p) { spTClick(p); }, PnT, sPt, st, stTot);
    for (int p = 1; p <= 80; ++p) {
        // Tiles count from 1, ten to a row. Tile 23 has index 22, which gives column 2 and row 2,
        // placed at x 134, y 156.
        PnT[p - 1]->setGeometry(((p - 1) % 10) * kTileAncho, ((p - 1) / 10) * kTileAlto, kTileAncho - 2,
                                kTileAlto - 2);
        st[p - 1]->setWordWrap(true);
        stTot[p - 1]->setGeometry(1, kTileAlto - 20, kTileAncho - 4, 16);
    }

    // ---- menus of the day -------------------------------------------------
    PnSalon = new QFrame(this);
    PnSalon->setObjectName(QStringLiteral("PnSalon"));
    PnSalon->setFrameShape(QFrame::Box);
    PnSalon->setGeometry(PnProductos->geometry());
    PintaFondo(PnSalon, QColor(235, 235, 220));
    CreaTilesMenuDia(PnSalon, 142, 90, [this](int m) { spMenuClick(m); }, vmMenu, TopMD, sMMD, lbvmMenu);
    for (int m = 1; m <= 18; ++m) {
        vmMenu[m - 1]->setAutoFillBackground(true);
        vmMenu[m - 1]->setEnabled(false);   // until its menu is read
        TopMD[m - 1]->setText(QStringLiteral("Menu %1").arg(m));
    }
    btAbanMenu = Boton(PnSalon, "btAbanMenu", QStringLiteral("Abandona"));
    btAbanMenu->setGeometry(PnSalon->width() - 168, PnSalon->height() - 72, 160, 64);
    PnSalon->hide();

    // ---- pop-up panels ----------------------------------------------------
    PnSeleccion = Aviso(this, "PnSeleccion", {}, QColor(255, 255, 200));
    imSeleccion = new QLabel(PnSeleccion);
    imSeleccion->setObjectName(QStringLiteral("imSeleccion"));
    stSeleccion = PnSeleccion->findChild<QLabel*>();
    stSeleccion->setObjectName(QStringLiteral("stSeleccion"));
    PnAhora = Aviso(this, "PnAhora", QStringLiteral("Seleccione ahora el producto que reemplaza al del menu"),
                    QColor(255, 232, 170));
    // Moved up over the category band, so that most of the tiles stay in view while the
    // replacement is picked.
    PnAhora->move(kIzquierda + 160, 8);
    PnCambio = Aviso(this, "PnCambio", QStringLiteral("Presione \"Cambiar Menu\" para cambiar el producto"),
                     QColor(255, 232, 170));
    PnCambio->move(kIzquierda + 160, 8);
    PnElimina = new QFrame(this);
    PnElimina->setObjectName(QStringLiteral("PnElimina"));
    PnElimina->setFrameShape(QFrame::Box);
    PintaFondo(PnElimina, QColor(255, 200, 200));
    PnElimina->setGeometry(6, 300, kIzquierda - 12, 72);
    BitElim = Boton(PnElimina, "BitElim", QStringLiteral("Eliminar producto enviado"),
                    QStringLiteral("Elimina producto de la comanda"));
    BitElim->setGeometry(4, 4, kIzquierda - 20, 64);
    PnElimina->hide();
    PnProcElim = Aviso(this, "PnProcElim", QStringLiteral("Procesando eliminacion. Espere unos segundos..."),
                       QColor(255, 255, 200));
    CreaPanelAcciones();

    AlPulsar(FlechaT, this, &TFHelpPub::FlechaTClick);
    AlPulsar(FlechaD, this, &TFHelpPub::FlechaDClick);
    AlPulsar(BitBuscar, this, &TFHelpPub::BitBuscarClick);
    AlPulsar(btVerMenu, this, &TFHelpPub::btVerMenuClick);
    AlPulsar(btAbanMenu, this, &TFHelpPub::btAbanMenuClick);
    AlPulsar(btComentario, this, &TFHelpPub::btComentarioClick);
    AlPulsar(BitLCorte, this, &TFHelpPub::BitLCorteClick);
    AlPulsar(BitNoCadena, this, &TFHelpPub::BitNoCadenaClick);
    AlPulsar(BitPor, this, &TFHelpPub::BitPorClick);
    AlPulsar(BitCambio, this, &TFHelpPub::BitCambioClick);
    AlPulsar(BitAnula, this, &TFHelpPub::BitAnulaClick);
    AlPulsar(BitCamMenu, this, &TFHelpPub::BitCamMenuClick);
    AlPulsar(BitSalir, this, &TFHelpPub::BitSalirClick);
    AlPulsar(BitOk, this, &TFHelpPub::BitOkClick);
    AlPulsar(bitQuitar, this, &TFHelpPub::BitQuitarClick);
    AlPulsar(BitElim, this, &TFHelpPub::BitElimClick);
    AlPulsar(btOpciones, this, &TFHelpPub::btOpcionesClick);
    connect(DbGComanda, &QTableView::clicked, this, [this] { EjecutaProtegido([this] { DbGComandaCellClick(); }); });

    // Pedido calls back into this screen: to choose the price of the product named, and to show
    // new totals after a count.
    Pedido.EligePrecio = [this](const QString& nombre) { EligePrecio(nombre); };
    Pedido.AlRecontar = [this](const TotalesPedido& t) { MuestraTotales(t); };

    resize(kAncho, kAlto);
    setFixedSize(size());
    FormCreate();
}

// When the dialog was closed through done, the tables are already gone and this call returns at
// once.
TFHelpPub::~TFHelpPub() { FormClose(); }

// Prepares what does not depend on the table being served: the work tables, the grid's model and
// the first category. The order's own data waits for FormActivate.
void TFHelpPub::FormCreate()
{
    using namespace tfhelppub_detail;
    // The serial-port object on the ticket printer's port.
    QSerialPort& com = PuertoComCompartido();
    Q_UNUSED(com);
    PintaFondo(PnCategVista, CaraBotonPedido());
    CategoriaActual = 1;
    btPreCta->setEnabled(true);
    btPreCta->show();
    BitMover->show();
    btPresupuesto->show();
    // The model below is built on TComanda, so the work tables must be there first.
    CreaTemporal();
    // The columns must stand in the order of the Columna enum, since its values serve as column
    // numbers for the delegate, the hiding and the widths.
    Modelo = new ModeloTabla(TComanda,
                             {{QStringLiteral("Cantidad"), QStringLiteral("Codigo ")},
                              {QStringLiteral("Descrip"), QStringLiteral("Nombre ")},
                              {QStringLiteral("Total"), {}},
                              {QStringLiteral("Precio"), {}},
                              {QStringLiteral("Campo2"), {}},
                              {QStringLiteral("Loaded"), {}},
                              {QStringLiteral("Menu"), {}}},
                             this);
    Modelo->Enlaza(DbGComanda);
    for (int c : {ColTotal, ColCampo2, ColLoaded, ColMenu})
        DbGComanda->setColumnHidden(c, true);
    DbGComanda->setColumnWidth(ColCantidad, 58);
    DbGComanda->setColumnWidth(ColDescrip, 180);
    DbGComanda->setColumnWidth(ColPrecio, 64);
    sPBClick(1);
}

void TFHelpPub::CreaTemporal() { CreaTablasPedido(TComanda, nombreComanda_, TElimina, nombreElimina_); }

void TFHelpPub::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

// Loads the screen for the current table. The state of Pedido is reset first, the general
// parameters are refreshed before the tabs read them, and the totals are made after the saved
// lines are in.
void TFHelpPub::FormActivate()
{
    Pedido.ReiniciaEstado();
    EliminacionPendiente = QStringLiteral("0");
    Dt1->TPGenerales.Refresh();
    CargaCategoria();
    CargaCajero();
    AjustaGrilla();
    CargaPrecioMenu();
    // The saved consumption is read only when SeleccionDelivery is "0"; with another value that
    // step is left out.
    if (SeleccionDelivery == u"0")
        CargaConsumoMesa();
    SumaComanda();
    TTable& m = Dt1->TMesas;
    m.SetIndexFieldNames(QStringLiteral("Salon;Codigo"));
    // The quote button goes off for a table whose Atendida field is "1"; if the table is not found
    // it stays as it was.
    if (m.FindKey({SalonActual, MesaActual}) && m.FieldByName(QStringLiteral("Atendida")).AsString() == u"1")
        btPresupuesto->setEnabled(false);
}

void TFHelpPub::closeEvent(QCloseEvent* e)
{
    QDialog::closeEvent(e);
}

// accept and reject both pass through here, so the work tables are dropped as the dialog closes
// and not only when it is destroyed.
void TFHelpPub::done(int r)
{
    QDialog::done(r);
    FormClose();
}

// Reached from done and again from the destructor; cerrada_ lets only the first call do the work.
void TFHelpPub::FormClose()
{
    if (cerrada_)
        return;
    cerrada_ = true;
    // The work tables live only while the screen is open.
    delete Modelo;
    // RefrescaGrilla tests this pointer, so a late call does nothing instead of using a deleted
    // model.
    Modelo = nullptr;
    BorraTablaTrabajo(TComanda, nombreComanda_);
    BorraTablaTrabajo(TElimina, nombreElimina_);
}

// ---- category band ---------------------------------------------------------

void TFHelpPub::CargaCategoria()
{
    TTable& pg = Dt1->TPGenerales;
    // The fields are numbered from 1 to 40 and the arrays from 0, hence n - 1 throughout.
    for (int n = 1; n <= 40; ++n) {
        const QString archivo = RutaArchivoDatos(pg.FieldByName(QStringLiteral("PathJPG%1").arg(n)).AsString());
        sPb[n - 1]->clear();
        if (!archivo.isEmpty() && QFile::exists(archivo))
            sPb[n - 1]->setPixmap(LeeImagenArchivo(archivo));
        // The caption is hidden only when VistaIconos is "1" and the tab has a picture path.
        const bool conTexto = VistaIconos != u"1" || archivo.isEmpty();
        EtiquetaPulsable* caption = sCat[n - 1];
        caption->setVisible(conTexto);
        caption->setText(pg.FieldByName(QStringLiteral("Categ%1").arg(n)).AsString().trimmed());
        // Over a picture the caption is a strip at the tab's foot, so both show.
        const QRect todo(2, 2, tfhelppub_detail::kTabAncho - 5, tfhelppub_detail::kTabAlto - 5);
        // Without a picture the caption fills the tab, 57 by 43 pixels from 2,2. With one it is a
        // strip 15 high: the bottom is 44, so it starts at y 30 and ends at the same edge.
        if (sPb[n - 1]->pixmap().isNull()) {
            caption->setGeometry(todo);
            caption->setStyleSheet(QStringLiteral("color: navy;"));
        } else {
            caption->setGeometry(todo.x(), todo.bottom() - 14, todo.width(), 15);
            caption->setStyleSheet(QStringLiteral("color: navy; background-color: rgba(255,255,255,200);"));
        }
        AjustaLetraEtiqueta(caption, 8);
    }
}

// Makes a category current, whether by a tap, an arrow or the automatic swap. A number outside 1
// to 40 is ignored, since it would index past the tab arrays.
void TFHelpPub::sPBClick(int n)
{
    using namespace tfhelppub_detail;
    if (n < 1 || n > 40)
        return;
    // CargaComanda finds a product by this category and the tile number together, so it must match
    // the tiles on show.
    CategoriaActual = n;
    for (int i = 0; i < 40; ++i)
        PintaFondo(PnPest[i], i == n - 1 ? kRojoTab : kVerdeTab);
    // Loading touches only the tiles that have a product, so the previous category is wiped first.
    LimpiaPaneles();
    CargaBotonPanel(n);
}

// Slides the band up for 1 and down for -1. A step is 48 / 12 = 4 pixels, and 2 * 12 steps make
// 96, two rows of 48. The division is in whole numbers: a tab height that 12 does not divide would
// leave the band short of the row.
void TFHelpPub::SubeBajaPnel(int sentido)
{
    // Two slides of twelve steps: the band moves by two rows of tabs.
    const int paso = tfhelppub_detail::kTabAlto / 12;
    for (int vez = 0; vez < 2; ++vez)
        for (int i = 0; i < 12; ++i) {
            PnCateg->move(0, PnCateg->y() - sentido * paso);
            // repaint draws at once; update would wait for the event loop, and only the end
            // position would be seen.
            PnCateg->repaint();
        }
}

// The band has two positions, kept in filaBanda_, so pressing again does not push it further.
// Category 21 is the first tab of the third row, the first one then visible.
void TFHelpPub::FlechaDClick()
{
    if (filaBanda_ == 0) {
        SubeBajaPnel(1);
        filaBanda_ = 1;
    }
    sPBClick(21);
}

// The way back: the band slides down only from its lower position, and category 1 is chosen in
// either case.
void TFHelpPub::FlechaTClick()
{
    if (filaBanda_ == 1) {
        SubeBajaPnel(-1);
        filaBanda_ = 0;
    }
    sPBClick(1);
}

// ---- product tiles ---------------------------------------------------------

void TFHelpPub::LimpiaPaneles() { LimpiaBotonesProducto(sPt, st, stTot, PnT); }

void TFHelpPub::CargaBotonPanel(int categoria)
{
    using namespace tfhelppub_detail;
    const QVector<BotonCategoria> tiles = BotonesDeCategoria(Dt1->TArtPubs, categoria);
    for (const BotonCategoria& t : tiles) {
        // There are 80 tiles; a panel number outside that range has no place in the arrays and is
        // passed over.
        if (t.panel < 1 || t.panel > 80)
            continue;
        const int i = t.panel - 1;
        // The face colour is the fallback: it stays when the product is not found, and it is
        // handed to ColorDeNombre as the second argument.
        QColor fondo = CaraBotonPedido();
        TTable& p = Dt1->TCompuesto;
        p.SetIndexFieldNames(QStringLiteral("Codigo"));
        if (p.FindKey({t.codigo}))
            fondo = ColorDeNombre(p.FieldByName(QStringLiteral("ColorBtn")).AsString(), fondo);
        PintaFondo(PnT[i], fondo);
        sPt[i]->setGeometry(1, 1, PnT[i]->width() - 2, PnT[i]->height() - 2);
        // The image path decides the look: none gives a text label, a path whose file is absent
        // gives the error picture, and an existing file is drawn with its label when VistaFotos is
        // "1".
        if (t.imagen.isEmpty()) {
            BuscaSubTitulo(false, t.panel, t.codigo, t.nombre, t.asigna0);
        } else if (!QFile::exists(t.imagen)) {
            sPt[i]->setPixmap(ImagenError());
            sPt[i]->show();
        } else if (VistaFotos == u"1") {
            sPt[i]->setPixmap(LeeImagenArchivo(t.imagen));
            sPt[i]->show();
            BuscaSubTitulo(true, t.panel, t.codigo, t.nombre, t.asigna0);
        }
    }
}

// Hands over both places for the name on a tile of 65 by 76: a strip at y 38, 17 high, and an area
// at y 1, 54 high. Both end at 55, above the price line, which starts at 58.
void TFHelpPub::BuscaSubTitulo(bool modoImagen, int p, const QString& codigo, const QString& nombre,
                               const QString& asigna0)
{
    const int i = p - 1;
    const PanelPulsable* tile = PnT[i];
    RotulaBotonProducto(st[i], stTot[i], codigo, nombre, asigna0, modoImagen,
                        QRect(1, tile->height() - 38, tile->width() - 2, 17),
                        QRect(1, 1, tile->width() - 2, tile->height() - 22));
}

// ---- labels, grid and totals -----------------------------------------------

void TFHelpPub::CargaCajero()
{
    TTable& m = Dt1->TMesas;
    m.SetIndexFieldNames(QStringLiteral("Salon;Codigo"));
    // The waiter label keeps its "?" unless the table is found, has a waiter code and that code is
    // in the staff table.
    if (m.FindKey({SalonActual, MesaActual})) {
        const QString garzon = m.FieldByName(QStringLiteral("Garzon")).AsString();
        TTable& v = Dt1->TVendedor;
        v.SetIndexFieldNames(QStringLiteral("Codigo"));
        if (!garzon.isEmpty() && v.FindKey({garzon}))
            lbGarzon->setText(v.FieldByName(QStringLiteral("Nombre")).AsString().trimmed());
    }
    // Set from Parametro1 whether or not the table was found above.
    LbMesa->setText(Parametro1);
}

// Gives the name column what the others leave: with widths of 58 and 64 and a grid of 324, that is
// 324 - 122 - 8 = 194. It never goes below 80, also when the viewport has no width yet.
void TFHelpPub::AjustaGrilla()
{
    using namespace tfhelppub_detail;
    int otras = 0;
    for (int c : {ColCantidad, ColPrecio})
        otras += DbGComanda->columnWidth(c);
    const int ancho = DbGComanda->viewport()->width() > 0 ? DbGComanda->width() : 0;
    DbGComanda->setColumnWidth(ColDescrip, std::max(80, ancho - otras - 8));
}

void TFHelpPub::CargaConsumoMesa()
{
    Pedido.CargaConsumoMesa(SalonActual, MesaActual);
    // Taken right after the saved lines are loaded, before anything new is entered.
    Cargadas = FilasCargadas(TComanda);
    TComanda.First();
    RefrescaGrilla();
}

void TFHelpPub::SumaComanda() { MuestraTotales(Pedido.SumaComanda()); }

// Writes the totals into the labels, called by SumaComanda and by Pedido through its AlRecontar
// callback. The discount pair is hidden and set back to 0 on each call.
void TFHelpPub::MuestraTotales(const TotalesPedido& t)
{
    lbDescto->hide();
    stDescto->hide();
    stDescto->setText(QStringLiteral("0"));
    ttsCantidad->setText(QString::number(t.lineas));
    ttstTotal->setText(FormateaMiles(TextoNumero(t.total)));
    // The menu difference shows only when it is above zero; otherwise both labels are hidden and
    // the old amount remains in the hidden one.
    const bool diferencia = t.difereCam > 0;
    if (diferencia)
        stDifMenuVal->setText(FormateaMiles(TextoNumero(t.difereCam)));
    stDifMenuTxt->setVisible(diferencia);
    stDifMenuVal->setVisible(diferencia);
}

void TFHelpPub::RefrescaGrilla()
{
    if (!Modelo)
        return;
    Modelo->Refresca();
    Modelo->MuestraActual();
}

// Turns the tiles, the labels and the order grid on with true and off with false, in spite of its
// name. Push buttons are not touched, which leaves BitCambio and BitAnula usable while the rest is
// locked.
void TFHelpPub::DesactivaBotones(bool habilitado)
{
    for (int p = 0; p < 80; ++p) {
        PnT[p]->setEnabled(habilitado);
    }
    // findChildren goes down through the nested panels too, so this reaches the labels inside
    // tabs, tiles and notices as well.
    for (QLabel* l : findChildren<QLabel*>())
        l->setEnabled(habilitado);
    DbGComanda->setEnabled(habilitado);
}

// Empties the order and puts the two counters to 0 directly instead of waiting for a new count.
void TFHelpPub::LimpiaComanda()
{
    Pedido.Vacia();
    ttstTotal->setText(QStringLiteral("0"));
    ttsCantidad->setText(QStringLiteral("0"));
    RefrescaGrilla();
}

// ---- menus of the day ------------------------------------------------------

void TFHelpPub::CargaPrecioMenu()
{
    // The menus of the day are few; they are read once, when the screen shows,
    // so the "Menu" button answers at once.
    for (const MenuDelDia& m : MenusDelDia()) {
        // Tiles count from 1. One without a menu keeps the disabled state given by the
        // constructor, and its code label is the place from which spMenuClick reads the menu back.
        vmMenu[m.tile - 1]->setEnabled(true);
        TopMD[m.tile - 1]->setText(m.nombre.trimmed().left(15));
        sMMD[m.tile - 1]->setText(FormateaMiles(TextoNumero(m.precio)));
        lbvmMenu[m.tile - 1]->setText(m.codigo);
    }
}

void TFHelpPub::ActivaMenus()
{
    using namespace tfhelppub_detail;
    // sPincho holds the number of the last menu tapped as text, so the tile number is turned into
    // text to compare; at most one tile gets the highlight.
    for (int m = 1; m <= 18; ++m)
        PintaFondo(vmMenu[m - 1], QString::number(m) == sPincho ? kMenuElegido : CaraBotonPedido());
}

void TFHelpPub::btVerMenuClick()
{
    PnSalon->show();
    PnSalon->raise();
}

void TFHelpPub::btAbanMenuClick() { PnSalon->hide(); }

// Takes one menu of the day, using the code stored in the tile's label. A tile with no code adds
// nothing, but the panel closes all the same.
void TFHelpPub::spMenuClick(int m)
{
    if (m < 1 || m > 18)
        return;
    sPincho = QString::number(m);
    ActivaMenus();
    const QString codigo = lbvmMenu[m - 1]->text();
    if (!codigo.isEmpty())
        Pedido.CargaMenuDia(codigo, 1);
    PnSalon->hide();
    RefrescaGrilla();
}

// ---- taking products -------------------------------------------------------

void TFHelpPub::EligePrecio(const QString& nombre) { EligePrecioProducto(stSeleccion, PnSeleccion, nombre); }

void TFHelpPub::spTClick(int p) { CargaComanda(p); }

// Turns a tile of the current category into an order line. The same tap serves as the replacement
// when a swap is under way, which Pedido knows from its own state; this method then puts the
// screen back to idle. A tile without a product ends it early.
void TFHelpPub::CargaComanda(int p)
{
    // The notice on show means this tap answers a swap: it is taken away and the multiplying
    // button goes off, while a normal product turns that button on.
    if (PnAhora->isVisible()) {
        PnAhora->hide();
        BitPor->setEnabled(false);
    } else {
        BitPor->setEnabled(true);
    }
    PanelActual = p;
    PedidoMesa::Boton boton;
    if (!PedidoMesa::BuscaBoton(CategoriaActual, p, boton))
        return;
    QApplication::beep();
    // While chaining is active the line gets the name built by NombreEncadenado; the product code
    // stays the same.
    const QString nombre =
        EncadenamientoActivo == u"1" ? PedidoMesa::NombreEncadenado(boton.nombre) : boton.nombre;
    if (!PedidoMesa::ProductoDisponible(boton.codigo)) {
        Mensajes::Pausa(QStringLiteral("Articulo no disponible. "), 2000);
        // The grid may have been locked by a swap, so it is opened again before leaving, as on the
        // normal path.
        DbGComanda->setEnabled(true);
        return;
    }
    DbGComanda->setEnabled(true);
    // Noted before CargaProducto, which can change these fields. A swap was running if this is
    // true, and it has ended if sConcatenaMenu is "0" afterwards.
    const bool reemplazo = Pedido.ComponentesPendientes > 0 || Pedido.sConcatenaMenu == u"1";
    Pedido.CargaProducto(boton.codigo, boton.codigo, nombre, boton.asigna0);
    if (reemplazo && Pedido.sConcatenaMenu == u"0") {
        // The swap is over: back to idle.
        DesactivaBotones(true);
        BitCambio->setEnabled(false);
        BitAnula->setEnabled(false);
    }
    RefrescaGrilla();
}

// Adds a product found by name, without going through a tile. The "*" is passed where a tile would
// give its asigna0 value.
void TFHelpPub::BitBuscarClick()
{
    QString codigo, nombre;
    if (!BuscaProductoAyuda(codigo, nombre))
        return;
    DbGComanda->setEnabled(true);
    Pedido.CargaProducto(codigo, codigo, nombre, QStringLiteral("*"));
    RefrescaGrilla();
}

void TFHelpPub::BitLCorteClick()
{
    // Chaining ties the next product to an existing line, so an empty order gets a notice instead.
    if (!Pedido.HayLineas()) {
        AvisaPedidoSinLineas();
        return;
    }
    EnciendeEncadenamiento(Pedido, BitLCorte, BitNoCadena);
    RefrescaGrilla();
    Mensajes::Pausa(QStringLiteral("El siguiente producto sera encadenado a este."), 500);
    DbGComanda->setFocus();
}

void TFHelpPub::BitNoCadenaClick() { ApagaEncadenamiento(BitLCorte, BitNoCadena); }

// First step of a manual swap: a tap on a menu component, with Menu "1" and CabMenu "0", marks it
// for change. Other lines do not react.
void TFHelpPub::DbGComandaCellClick()
{
    if (!Pedido.HayLineas() || Pedido.Campo(QStringLiteral("Menu")) != u"1" ||
        Pedido.Campo(QStringLiteral("CabMenu")) != u"0")
        return;
    // Only a component entered on this screen is swapped.
    if (Pedido.Campo(QStringLiteral("Loaded")) != u"2")
        return;
    FijaCantidadCambio(Pedido);
    Pedido.sConcatenaMenu = QStringLiteral("1");
    PnCambio->show();
    PnCambio->raise();
    BitCambio->setEnabled(true);
    BitAnula->setEnabled(true);
    // Tiles and grid are locked until BitCambio goes on with the swap or BitAnula drops it.
    DesactivaBotones(false);
}

// Second step of the swap: the tiles open again, the chosen component is taken out and the next
// tile tapped replaces it. BitCamMenuClick uses the same step.
void TFHelpPub::BitCambioClick()
{
    Pedido.iTomaValCambio = 0;
    PnCambio->hide();
    DesactivaBotones(true);
    // Must follow DesactivaBotones(true), which enables the grid as well; the current line has to
    // stay put until the replacement is chosen.
    DbGComanda->setEnabled(false);
    PnAhora->show();
    PnAhora->raise();
    // If the change is refused, BitAnulaClick brings the screen back to idle and reopens the grid.
    if (!Pedido.CambiaMenu()) {
        PnAhora->hide();
        BitAnulaClick();
        return;
    }
    // The component is out: the swap ends with its replacement.
    BitCambio->setEnabled(false);
    BitAnula->setEnabled(false);
    RefrescaGrilla();
}

// Drops a swap from any of its steps: tiles and grid are opened, both notices hidden and the two
// swap buttons turned off.
void TFHelpPub::BitAnulaClick()
{
    DesactivaBotones(true);
    Pedido.AnulaCambio();
    PnCambio->hide();
    PnAhora->hide();
    bitQuitar->show();
    BitCambio->setEnabled(false);
    BitAnula->setEnabled(false);
    DbGComanda->setFocus();
}

// Does a whole swap in one press: looks for the first component of the order that matches the
// configured product, takes it out and enters its replacement as if its tile had been tapped. At
// most one component is changed per press.
void TFHelpPub::BitCamMenuClick()
{
    // Lives to the end of the method, so it covers the search, the removal and the replacement.
    const PedidoMesa::EnCambioAutomatico enCambio(Pedido);
    const auto [buscado, reemplazo] = PedidoMesa::ProductosCambioAutomatico();
    TTable& t = TComanda;
    t.SetIndexFieldNames(LlaveTempPlato);
    for (t.First(); !t.Eof(); t.Next()) {
        // The same conditions as a tap on the grid, a menu component with Loaded "2", plus the
        // code that is to be replaced.
        if (t.FieldByName(QStringLiteral("Menu")).AsString() != u"1" ||
            t.FieldByName(QStringLiteral("CabMenu")).AsString() != u"0" ||
            t.FieldByName(QStringLiteral("Loaded")).AsString() != u"2" ||
            t.FieldByName(QStringLiteral("Codigo")).AsString() != buscado)
            continue;
        int panel = 0, categoria = 0;
        // CargaComanda looks the tile up in the current category, so the screen first changes to
        // the category that holds the replacement.
        if (PedidoMesa::BotonDeReemplazo(reemplazo, panel, categoria) && categoria != CategoriaActual)
            sPBClick(categoria);
        // Set by hand because no line was tapped; BitCambioClick expects the swap to be already
        // started.
        Pedido.sConcatenaMenu = QStringLiteral("1");
        BitCambioClick();
        if (Pedido.MenuEnCambio.isEmpty())
            break;   // the swap was refused
        CargaComanda(panel);
        break;
    }
    RefrescaGrilla();
}

void TFHelpPub::BitPorClick()
{
    // The operation is noted before the quantity is asked for, so it is in place when Multiplica
    // runs.
    Pedido.sSelOperacion = QStringLiteral("x");
    Pedido.Multiplica(PideNumeroTeclado());
    RefrescaGrilla();
}

void TFHelpPub::btComentarioClick()
{
    // The comment form answers in this shared text. It is emptied before, so an old comment is not
    // taken for a new one, and after, so none reaches a later line. An empty answer, or an order
    // without lines, changes nothing.
    ComentarioLinea.clear();
    MuestraForma<TFComentario>();
    if (Pedido.HayLineas() && !ComentarioLinea.isEmpty())
        Pedido.AgregaComentario(ComentarioLinea, DestinoMensaje);
    ComentarioLinea.clear();
    RefrescaGrilla();
}


