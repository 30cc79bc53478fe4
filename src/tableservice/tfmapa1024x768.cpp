/*
 * Draws a salon's tables as a grid of coloured panels, keeps them up to date, and opens the right
 * dialog when one is tapped. The constructor builds the widgets and ends in FormCreate, which
 * opens the cursors, loads a salon and starts two timers. One timer reloads the map; the other
 * blinks tables that have waited too long. The chosen salon in sPincho selects the rows for both,
 * and codigoPanel_ links a panel back to its table's code. Dialogs receive their input through
 * globals such as MesaActual, SalonActual and ModoLlamada, which are set just before they open.
 */
#include "tableservice/tfmapa1024x768.h"

#include "core/caja_base.h"
#include "core/comandos.h"
#include "core/comandosmenu.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/mesas.h"
#include "core/relojventa.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/colores.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/formatos.h"
#include "platform/mensajes.h"
#include "tableservice/aperturamesa.h"
#include "tableservice/etiquetapulsable.h"
#include "tableservice/tfcomentprod.h"
#include "tableservice/tfconscomanda.h"
#include "tableservice/tfreservamesa.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <optional>

namespace tfmapa1024x768_detail {

// Colours are written blue, green, red from the high byte down: 0xFF is red, 0xFF0000 is blue and
// 0xFFFF, green plus red, is yellow.
constexpr int kLibre = 0xD9FFFF;
constexpr int kOcupada = 0x53A6;
constexpr int kEspera = 0x80FF;
constexpr int kPreCuenta = 0xFF;
constexpr int kFueraServicio = 0xFFFF00;
constexpr int kPagada = 0xFF0000;
constexpr int kDescuento = 0xB700;
constexpr int kAgrupada = 0xFD00FD;
constexpr int kSalonElegido = 0xAAE8FF;
constexpr int kMarino = 0x800000;
constexpr int kAmarillo = 0xFFFF;
constexpr int kPlata = 0xC0C0C0;
constexpr int kLima = 0xFF00;
constexpr int kBlanco = 0xFFFFFF;
constexpr int kAgua = 0xFFFF00;
constexpr int kRojo = 0xFF;

// Eleven tops and ten lefts give 110 places, so kMesas must not pass 110 without more entries
// here. The last row ends at 546 + 51 = 597, just above the bottom bar at 604.
const int kTopes[] = {3, 57, 111, 165, 219, 273, 327, 382, 437, 491, 546};
const int kIzquierdas[] = {2, 105, 206, 307, 408, 509, 610, 710, 812, 913};

// Names looked up through Comandos; the buttons that use them first ask Existe whether they are
// registered.
const QString kFormaTotales = QStringLiteral("TFTotConsumo");
const QString kRutinaMarcas = QStringLiteral("RegistraEntradaSalida");

// Does nothing when the widget already has this colour, which spares a palette change on most
// reloads and blinks. The WA_SetPalette test makes sure the colour is the widget's own: one merely
// inherited from the parent could change with it.
void ColorTexto(QWidget* w, int bgr)
{
    if (w->testAttribute(Qt::WA_SetPalette) && w->palette().color(QPalette::WindowText) == ColorBgr(bgr))
        return;
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, ColorBgr(bgr));
    w->setPalette(p);
}

// Keeps the family of the given widget's font and changes only size and weight.
QFont Fuente(const QWidget* w, int puntos, bool negrita = false)
{
    QFont f = w->font();
    f.setPointSize(puntos);
    f.setBold(negrita);
    return f;
}

// The states whose panel shows how long the table has been open.
bool MuestraTiempo(const QString& e)
{
    return e == u"1" || e == u"4" || e == u"2" || e == u"G" || e == u"5" || e == u"6";
}

QString CampoMapa(TTable& t, const char* nombre) { return t.FieldByName(QLatin1String(nombre)).AsString(); }

}  // namespace tfmapa1024x768_detail

// Creates all the widgets once, for every possible table number; later loads only show, fill and
// colour them. The database is not touched until FormCreate at the end.
TFMapa1024x768::TFMapa1024x768(QWidget* parent) : QDialog(parent)
{
    using namespace tfmapa1024x768_detail;
    setObjectName(QStringLiteral("FMapa1024x768"));
    // One element more than there are tables, so that the index is the table number itself;
    // element 0 stays unused and must not be dereferenced.
    Panel.resize(kMesas + 1);
    StUni.resize(kMesas + 1);
    StTipo.resize(kMesas + 1);
    StFolio.resize(kMesas + 1);
    StCom.resize(kMesas + 1);
    codigoPanel_.resize(kMesas + 1);
    for (int n = 1; n <= kMesas; ++n) {
        auto* p = new PanelPulsable(this, QStringLiteral("Panel%1").arg(n));
        p->setFrameShape(QFrame::Panel);
        p->setFrameShadow(QFrame::Raised);
        p->setLineWidth(2);
        // Ten panels to a row. Panel 23 has (23 - 1) % 10 = 2 and (23 - 1) / 10 = 2, so it goes at
        // left 206, top 111.
        p->setGeometry(kIzquierdas[(n - 1) % 10], kTopes[(n - 1) / 10], 98, 51);
        p->setCursor(Qt::PointingHandCursor);
        Panel[n] = p;
        StUni[n] = new EtiquetaPulsable(p, QStringLiteral("StUni%1").arg(n));
        StTipo[n] = new QLabel(p);
        StTipo[n]->setObjectName(QStringLiteral("StTipo%1").arg(n));
        StFolio[n] = new EtiquetaPulsable(p, QStringLiteral("StFolio%1").arg(n));
        StCom[n] = new QLabel(p);
        StCom[n]->setObjectName(QStringLiteral("StCom%1").arg(n));
        // The time and waiter labels pass a tap on to their panel.
        StTipo[n]->setAttribute(Qt::WA_TransparentForMouseEvents);
        StCom[n]->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The panel and its two tappable labels each emit their own signal, so all three are
        // connected to the same handler. The lambdas copy n; a reference to the loop variable
        // would dangle by the time of the tap.
        connect(p, &PanelPulsable::pulsada, this, [this, n] { EjecutaProtegido([this, n] { PinchoPanel(n); }); });
        connect(StUni[n], &EtiquetaPulsable::pulsada, this,
                [this, n] { EjecutaProtegido([this, n] { PinchoPanel(n); }); });
        connect(StFolio[n], &EtiquetaPulsable::pulsada, this,
                [this, n] { EjecutaProtegido([this, n] { PinchoPanel(n); }); });
    }

    // Bottom bar.
    const int y = 604;
    spMenus = new QPushButton(QStringLiteral("Salones"), this);
    spMenus->setObjectName(QStringLiteral("spMenus"));
    spMenus->setToolTip(QStringLiteral("Seleccion de Salones"));
    spMenus->setGeometry(4, y, 132, 62);
    btImpMsg = new QPushButton(QStringLiteral("Mensajes"), this);
    btImpMsg->setObjectName(QStringLiteral("btImpMsg"));
    btImpMsg->setToolTip(QStringLiteral("Habilita Mesa"));
    btImpMsg->setGeometry(140, y, 96, 62);
    btEntrada = new QPushButton(QStringLiteral("Entrada"), this);
    btEntrada->setObjectName(QStringLiteral("btEntrada"));
    btEntrada->setGeometry(240, y, 80, 62);
    btSalida = new QPushButton(QStringLiteral("Salida"), this);
    btSalida->setObjectName(QStringLiteral("btSalida"));
    btSalida->setGeometry(324, y, 80, 62);
    auto* ocupadas = new QLabel(QStringLiteral("Ocupadas"), this);
    ocupadas->setGeometry(408, y, 76, 18);
    ocupadas->setAlignment(Qt::AlignCenter);
    stMesaOcup = new EtiquetaPulsable(this, QStringLiteral("stMesaOcup"));
    stMesaOcup->setGeometry(408, y + 20, 76, 42);
    stMesaOcup->setAlignment(Qt::AlignCenter);
    stMesaOcup->setFrameShape(QFrame::Panel);
    stMesaOcup->setFrameShadow(QFrame::Sunken);
    stMesaOcup->setFont(Fuente(this, 18, true));
    stMesaOcup->setCursor(Qt::PointingHandCursor);
    GroupBox2 = new QGroupBox(QStringLiteral("Diagrama de Colores"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    GroupBox2->setGeometry(488, y - 4, 406, 66);
    auto* leyenda = new QHBoxLayout(GroupBox2);
    leyenda->setContentsMargins(6, 2, 6, 4);
    leyenda->setSpacing(3);
    const struct {
        int color;
        const char* texto;
        const char* ayuda;
    } colores[] = {{kOcupada, "= Ocupada", "Mesa actualmente ocupada"},
                   {kPagada, "= Pagada", "Cuenta pagada, pero Mesa aun ocupada"},
                   {0xD7FFFF, "= Diponible", ""},
                   {kPreCuenta, "= Por pagar", "Se a emitido cuenta Mesa. En espera del pago."}};
    // Each legend entry is a swatch and a text sharing one tooltip. The swatches are painted here
    // once, so a changed state colour must stay in step with the table above.
    for (const auto& c : colores) {
        auto* muestra = new QLabel(GroupBox2);
        muestra->setFixedSize(18, 18);
        muestra->setFrameShape(QFrame::Box);
        PintaFondo(muestra, ColorBgr(c.color));
        auto* texto = new QLabel(QString::fromLatin1(c.texto), GroupBox2);
        texto->setToolTip(QString::fromLatin1(c.ayuda));
        muestra->setToolTip(QString::fromLatin1(c.ayuda));
        leyenda->addWidget(muestra);
        leyenda->addWidget(texto);
    }
    BitSalir = new QPushButton(QStringLiteral("Salir"), this);
    BitSalir->setObjectName(QStringLiteral("BitSalir"));
    BitSalir->setToolTip(QStringLiteral("Abandona pantalla de  mesas"));
    BitSalir->setGeometry(898, y, 120, 62);
    // In a QDialog push buttons are auto-default, and Enter could press one of them; this map is
    // left or changed only by an explicit tap.
    for (QPushButton* b : {spMenus, btImpMsg, btEntrada, btSalida, BitSalir}) {
        b->setAutoDefault(false);
        b->setFont(Fuente(this, 12, true));
        b->setCursor(Qt::PointingHandCursor);
    }
    // Must follow the loop above, which gives every button of the bar 12 points.
    spMenus->setFont(Fuente(this, 10, true));   // two lines: the current salon's name

    // The salon chooser.
    pnSalon = new QFrame(this);
    pnSalon->setObjectName(QStringLiteral("pnSalon"));
    pnSalon->setFrameShape(QFrame::Panel);
    pnSalon->setFrameShadow(QFrame::Raised);
    pnSalon->resize(157, 601);
    PintaFondo(pnSalon, ColorBgr(0x62C400));
    auto* salones = new QVBoxLayout(pnSalon);
    salones->setContentsMargins(6, 6, 6, 6);
    // Nine elements for salons 1 to 8, with element 0 unused, as with the panels.
    SalVelmorPn.resize(9);
    spSalon.resize(9);
    for (int s = 1; s <= 8; ++s) {
        auto* pn = new QFrame(pnSalon);
        pn->setObjectName(QStringLiteral("SalVelmorPn%1").arg(s));
        pn->setFrameShape(QFrame::Panel);
        auto* capa = new QVBoxLayout(pn);
        capa->setContentsMargins(4, 4, 4, 4);
        auto* b = new QPushButton(QStringLiteral("Salon %1").arg(s), pn);
        b->setObjectName(QStringLiteral("spSalon%1").arg(s));
        b->setToolTip(QStringLiteral("Seleccion de Salones"));
        b->setFlat(true);
        b->setMinimumHeight(50);
        b->setFont(Fuente(this, 11, true));
        b->setAutoDefault(false);
        capa->addWidget(b);
        salones->addWidget(pn);
        SalVelmorPn[s] = pn;
        spSalon[s] = b;
        connect(b, &QPushButton::clicked, this, [this, s] { EjecutaProtegido([this, s] { PinchoSalon(s); }); });
    }
    btAbanSalon = new QPushButton(QStringLiteral("Abandona"), pnSalon);
    btAbanSalon->setObjectName(QStringLiteral("btAbanSalon"));
    btAbanSalon->setMinimumHeight(50);
    btAbanSalon->setAutoDefault(false);
    salones->addWidget(btAbanSalon);
    pnSalon->hide();

    // Hidden parts and the notices.
    stTotcMesa = new QLabel(this);
    stTotcMesa->setObjectName(QStringLiteral("stTotcMesa"));
    stTotcMesa->hide();
    // Never seen: its enabled flag holds the blink phase for TimeAvisaPAgoTimer.
    st1 = new QLabel(this);
    st1->setObjectName(QStringLiteral("st1"));
    st1->hide();
    PnCargaMesas = new QLabel(QStringLiteral("Cargando Mesas. Espere . . . "), this);
    PnCargaMesas->setObjectName(QStringLiteral("PnCargaMesas"));
    PnCargaMesas->setAlignment(Qt::AlignCenter);
    PnCargaMesas->setFrameShape(QFrame::Panel);
    PnCargaMesas->setAutoFillBackground(true);
    PnCargaMesas->setFont(Fuente(this, 14, true));
    PnCargaMesas->setGeometry(312, 260, 400, 80);
    PnCargaMesas->hide();
    PnConfirma = new QFrame(this);
    PnConfirma->setObjectName(QStringLiteral("PnConfirma"));
    PnConfirma->setFrameShape(QFrame::Panel);
    PnConfirma->setFrameShadow(QFrame::Raised);
    PnConfirma->setAutoFillBackground(true);
    PnConfirma->setGeometry(262, 220, 500, 160);
    auto* confirma = new QVBoxLayout(PnConfirma);
    stConfirma = new QLabel(PnConfirma);
    stConfirma->setObjectName(QStringLiteral("stConfirma"));
    stConfirma->setAlignment(Qt::AlignCenter);
    stConfirma->setWordWrap(true);
    stConfirma->setFont(Fuente(this, 14, true));
    btConfirmaOk = new QPushButton(QStringLiteral("Ok."), PnConfirma);
    btConfirmaOk->setObjectName(QStringLiteral("btConfirmaOk"));
    btConfirmaOk->setMinimumHeight(50);
    btConfirmaOk->setAutoDefault(false);
    confirma->addWidget(stConfirma, 1);
    confirma->addWidget(btConfirmaOk);
    PnConfirma->hide();

    // Both timers are only prepared here. FormCreate starts them once the cursors their handlers
    // read are open.
    TimeMesas = new QTimer(this);
    TimeMesas->setObjectName(QStringLiteral("TimeMesas"));
    TimeAvisaPAgo = new QTimer(this);
    TimeAvisaPAgo->setObjectName(QStringLiteral("TimeAvisaPAgo"));
    TimeAvisaPAgo->setInterval(1000);
    connect(TimeMesas, &QTimer::timeout, this, [this] { EjecutaProtegido([this] { TimeMesasTimer(); }); });
    connect(TimeAvisaPAgo, &QTimer::timeout, this, [this] { EjecutaProtegido([this] { TimeAvisaPAgoTimer(); }); });

    AlPulsar(spMenus, this, &TFMapa1024x768::spMenusClick);
    AlPulsar(btAbanSalon, this, &TFMapa1024x768::btAbanSalonClick);
    AlPulsar(btImpMsg, this, &TFMapa1024x768::btImpMsgClick);
    AlPulsar(BitSalir, this, &TFMapa1024x768::BitSalirClick);
    connect(btEntrada, &QPushButton::clicked, this,
            [this] { EjecutaProtegido([this] { btEntradaSalidaClick(QStringLiteral("I")); }); });
    connect(btSalida, &QPushButton::clicked, this,
            [this] { EjecutaProtegido([this] { btEntradaSalidaClick(QStringLiteral("S")); }); });
    // The notice is an ordinary child panel, not a dialog, so closing it is just hiding it.
    connect(btConfirmaOk, &QPushButton::clicked, PnConfirma, &QWidget::hide);
    connect(stMesaOcup, &EtiquetaPulsable::pulsada, this, [this] { EjecutaProtegido([this] { stMesaOcupClick(); }); });

    resize(1024, 672);
    setFixedSize(size());
    // Runs last because it sets texts, colours and positions on the widgets created above.
    EjecutaProtegido([this] { FormCreate(); });
}

// Stops both timers before the cursors and widgets they use are destroyed.
TFMapa1024x768::~TFMapa1024x768()
{
    TimeMesas->stop();
    TimeAvisaPAgo->stop();
}

// The name is used only when VistaNumeroMesa is "1" and the name is not blank. With code "12" and
// name "Terraza" that gives "Terraza"; with a name of spaces it gives "12".
QString TFMapa1024x768::EtiquetaMesa(const QString& codigo, const QString& nombre)
{
    return VistaNumeroMesa == u"1" && !nombre.trimmed().isEmpty() ? nombre : codigo;
}

// The order matters: salon names are set before ActivaSalones copies one to the menu button, the
// cursors are opened before PinchoSalon reads them, and the timers start last.
void TFMapa1024x768::FormCreate()
{
    using namespace tfmapa1024x768_detail;
    setWindowTitle(QStringLiteral("Mapa de Ocupacion Mesas  ") + VersionSistema);
    pnSalon->move(853, 4);
    const QString colorSalon = ParametroGeneral(QStringLiteral("ColorSalon")).trimmed();
    // Without a configured colour the map takes the palette's button colour.
    PintaFondo(this, colorSalon.isEmpty() ? palette().color(QPalette::Button) : ColorBgr(ConvierteColor(colorSalon)));
    TimeMesas->setInterval(15000);
    for (int s = 1; s <= 8; ++s) {
        const QString nombre = ParametroGeneral(QStringLiteral("Salon%1").arg(s)).trimmed();
        spSalon[s]->setText(nombre.isEmpty() ? QStringLiteral("Salon %1").arg(s) : nombre);
    }
    AbreTabla(&mesas_, QStringLiteral("Mesas"), PathDatos, 0);
    // CargaMapaOcupacion and AvisaPorPago range on Salon alone, which works because it is the
    // first field of this order.
    mesas_.SetIndexFieldNames(QStringLiteral("Salon;Codigo"));
    AbreTabla(&vendedores_, QStringLiteral("Vendedor"), PathDatos, 0);
    // Needed by the FindKey calls that turn a waiter's code into his name.
    vendedores_.SetIndexFieldNames(QStringLiteral("Codigo"));

    // ActivaSalones highlights whatever sPincho holds, so it is set before that call.
    sPincho = SalonEstacion;
    SalonActual = SalonEstacion;
    ActivaSalones();
    if (VistaSalonSel == u"1")
        DesactivaSalon(SalonEstacion);
    LimpiaOcupacion();
    AjustaPosisionNM();
    // First load of the map; it also replaces sPincho and SalonActual with salon 1.
    PinchoSalon(1);
    // Clocking in and out is offered only where its routine is registered.
    btEntrada->setEnabled(Comandos::Existe(kRutinaMarcas));
    btSalida->setEnabled(Comandos::Existe(kRutinaMarcas));
    TimeMesas->start();
    TimeAvisaPAgo->start();
}

void TFMapa1024x768::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

// Refreshes the salon chooser only; the table panels keep what the last load painted.
void TFMapa1024x768::FormActivate()
{
    // EnviaPedido prints the kitchen order only while this is "0", so it is reset for orders taken
    // from the map.
    SeleccionDelivery = QStringLiteral("0");
    PnCargaMesas->show();
    if (VistaSalonSel == u"1")
        DesactivaSalon(SalonEstacion);
    ActivaSalones();
    PnCargaMesas->hide();
}

// ---------------------------------------------------------------------------
// Salons

void TFMapa1024x768::DesactivaPn()
{
    using namespace tfmapa1024x768_detail;
    // Puts all eight salons back to the unselected look; ActivaSalones then highlights one. The
    // button text colour is set through ButtonText, the palette role a push button draws with.
    for (int s = 1; s <= 8; ++s) {
        ColorTexto(spSalon[s], kMarino);
        QPalette p = spSalon[s]->palette();
        p.setColor(QPalette::ButtonText, ColorBgr(kMarino));
        spSalon[s]->setPalette(p);
        PintaFondo(SalVelmorPn[s], palette().color(QPalette::Button));
    }
}

// Clears every highlight and then marks the salon in sPincho, so that no more than one is marked.
void TFMapa1024x768::ActivaSalones()
{
    using namespace tfmapa1024x768_detail;
    DesactivaPn();
    // toInt gives 0 for empty or non-numeric text, and the range check then leaves no salon
    // highlighted and the menu button's text as it was.
    const int s = sPincho.toInt();
    if (s < 1 || s > 8)
        return;
    PintaFondo(SalVelmorPn[s], ColorBgr(kSalonElegido));
    QPalette p = spSalon[s]->palette();
    p.setColor(QPalette::ButtonText, ColorBgr(kRojo));
    spSalon[s]->setPalette(p);
    spMenus->setText(QStringLiteral("Salones\n") + spSalon[s]->text());
}

// Disables every salon but the given one, compared by its last character: "03" and "3" both keep
// salon 3. An empty salon matches none and disables all eight. Nothing here enables a button
// again.
void TFMapa1024x768::DesactivaSalon(const QString& salon)
{
    for (int s = 1; s <= 8; ++s)
        if (QString::number(s) != salon.right(1))
            spSalon[s]->setEnabled(false);
}

// Switches the map to another salon. The labels and panels of the old one are cleared first, since
// loading only shows panels and would leave behind those the new salon does not have. The chooser
// stays open until btAbanSalonClick hides it.
void TFMapa1024x768::PinchoSalon(int salon)
{
    PnCargaMesas->show();
    PnCargaMesas->raise();
    // Set before the calls below: ActivaSalones and CargaMapaOcupacion both read sPincho.
    sPincho = QString::number(salon);
    SalonActual = sPincho;
    ActivaSalones();
    LimpiaOcupacion();
    DesactivaMesas();
    CargaMapaOcupacion();
    PnCargaMesas->hide();
}

void TFMapa1024x768::LimpiaOcupacion()
{
    // The casts bring the tappable labels to QLabel*, because a braced list in a range-for needs a
    // single element type.
    for (int n = 1; n <= kMesas; ++n)
        for (QLabel* l : {static_cast<QLabel*>(StUni[n]), StTipo[n], static_cast<QLabel*>(StFolio[n]), StCom[n]}) {
            l->clear();
            l->setAutoFillBackground(false);
        }
}

// Hides every panel and forgets its code, so a code from the previous salon cannot be taken for
// one of the new salon's tables.
void TFMapa1024x768::DesactivaMesas()
{
    for (int n = 1; n <= kMesas; ++n) {
        Panel[n]->hide();
        codigoPanel_[n].clear();
    }
}

void TFMapa1024x768::AjustaPosisionNM()
{
    using namespace tfmapa1024x768_detail;
    // Places the four labels inside the 98 by 51 panel: number and elapsed time on top,
    // consumption in the middle, waiter at the bottom. Coordinates are relative to the panel, so
    // they are the same for every table.
    for (int n = 1; n <= kMesas; ++n) {
        StUni[n]->setFont(Fuente(this, 14, true));
        StUni[n]->setGeometry(3, 1, 46, 20);
        StTipo[n]->setFont(Fuente(this, 9, true));
        StTipo[n]->setGeometry(50, 2, 44, 15);
        StTipo[n]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ColorTexto(StTipo[n], kLima);
        StFolio[n]->setFont(Fuente(this, 10, true));
        StFolio[n]->setGeometry(22, 18, 74, 16);
        StFolio[n]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        StCom[n]->setFont(Fuente(this, 9));
        StCom[n]->setGeometry(3, 34, 92, 15);
        StCom[n]->setAlignment(Qt::AlignCenter);
        ColorTexto(StCom[n], kAgua);
    }
}

// ---------------------------------------------------------------------------
// Painting

int TFMapa1024x768::CargaColor(const QString& estado, const QString& atendida) const
{
    using namespace tfmapa1024x768_detail;
    // Gives the background of the labels, while ProcesaCargaMapaOcupa works out the panel's own
    // colour. A new state has to be added in both places. This one does not look at the minutes:
    // an open table with Atendida "0" gets kEspera at once.
    if (estado == u"1")
        return atendida == u"0" ? kEspera : kOcupada;
    if (estado == u"4")
        return kPreCuenta;
    if (estado == u"G")
        return kAgrupada;
    if (estado == u"6")
        return kPagada;
    if (estado == u"D")
        return kDescuento;
    if (estado == u"3")
        return kFueraServicio;
    // Also the answer for any state not listed above.
    return kLibre;
}

// Rereads the salon's tables and repaints them. It runs when a salon is chosen, on each tick of
// TimeMesas and after a tapped table's dialogs close, so it has to be repeatable without clearing
// the map first.
void TFMapa1024x768::CargaMapaOcupacion()
{
    // Only this salon's rows, by the key's range: the reload runs every 15 s
    // on every station.
    mesas_.Refresh();
    mesas_.SetRange({sPincho});
    // Emptied on each load so that a waiter's changed name is picked up.
    nombresGarzon_.clear();
    int ocupadas = 0;
    double total = 0;
    for (mesas_.First(); !mesas_.Eof(); mesas_.Next()) {
        // Tables are counted by consumption, not by state: one opened but without an order adds
        // nothing. Consumptions of 5000, 0 and 12000 give 2 tables and a total of 17000. The count
        // comes before the filters of ProcesaCargaMapaOcupa, so it covers every row of the salon.
        const double consumo = FormateaNumero(mesas_.FieldByName(QStringLiteral("Consumo")).AsString(), 0).toDouble();
        if (consumo > 0) {
            ++ocupadas;
            total += consumo;
        }
        ProcesaCargaMapaOcupa(mesas_);
    }
    stMesaOcup->setText(QString::number(ocupadas));
    // Kept in a label that the constructor hides.
    stTotcMesa->setText(TextoNumero(total));
}

// Paints one table's panel from the row the cursor is on; it does not move that cursor.
void TFMapa1024x768::ProcesaCargaMapaOcupa(TTable& mesa)
{
    using namespace tfmapa1024x768_detail;
    // Two similar fields: Estado decides whether the table appears at all, while the local
    // variable estado below holds Abierta, the state that chooses the colours.
    if (CampoMapa(mesa, "Estado") != u"1")
        return;
    // The digits of the code choose the panel. A code without digits, or with too many for an int,
    // becomes 0 in toInt and is dropped by the range check, which also protects the vectors.
    const int n = ExtraeDigitos(CampoMapa(mesa, "Codigo")).toInt();
    if (n < 1 || n > kMesas)
        return;
    const QString estado = CampoMapa(mesa, "Abierta");
    const QString atendida = CampoMapa(mesa, "Atendida");
    // A negative result is treated below as an unknown time: it never counts as a long wait and
    // shows no text.
    const int minutos = MinutosAbierta(CampoMapa(mesa, "FecOpen"), CampoMapa(mesa, "TimeOpen"));

    Panel[n]->show();
    // The full code is kept because the panel number alone may not be the table's key; PinchoPanel
    // reads it back.
    codigoPanel_[n] = CampoMapa(mesa, "Codigo");
    int color = kLibre;
    // An occupied table starts as kOcupada, may turn to kEspera, and is then overridden by any
    // more specific state. With a TiempoEspera of 20, an unattended table in state "1" is kOcupada
    // at 15 minutes and kEspera at 25; in state "4" it is kPreCuenta at either.
    if (estado != u"0") {
        color = kOcupada;
        // Waiting to be served: the whole time open counts, hours too.
        if (EsperaActiva == u"1" && minutos >= 0 && minutos >= TiempoEspera && ExtraeDigitos(atendida) == u"0")
            color = kEspera;
        if (estado == u"4")
            color = kPreCuenta;
        else if (estado == u"3")
            color = kFueraServicio;
        else if (estado == u"6")
            color = kPagada;
        else if (estado == u"D")
            color = kDescuento;
        else if (estado == u"G")
            color = kAgrupada;
    }
    PintaFondo(Panel[n], ColorBgr(color));
    // The labels fill their own background, so they need a colour apart from the panel's.
    const int fondo = CargaColor(estado, atendida);

    StUni[n]->setText(EtiquetaMesa(CampoMapa(mesa, "Codigo"), CampoMapa(mesa, "Nombre")));
    ColorTexto(StUni[n], estado != u"0" ? kAmarillo : kPlata);
    PintaFondo(StUni[n], ColorBgr(fondo));
    StUni[n]->show();

    // Amounts are shown only when both settings are "1". Otherwise the label is not touched and
    // stays as LimpiaOcupacion left it.
    if (InformeConsumoMesa == u"1" && VistaConsumo == u"1") {
        const qint64 c = ExtraeDigitos(FormateaNumero(CampoMapa(mesa, "Consumo"), 0)).toLongLong();
        if (c > 0) {
            StFolio[n]->setText(QStringLiteral("$ ") + FormateaMiles(QString::number(c)) + QStringLiteral(".-"));
            ColorTexto(StFolio[n], kBlanco);
            PintaFondo(StFolio[n], ColorBgr(fondo));
            StFolio[n]->show();
        } else {
            // Hides the amount of an earlier load once the table's consumption is back to zero.
            StFolio[n]->hide();
        }
    }

    if (MuestraTiempo(estado)) {
        StTipo[n]->setText(minutos >= 0 ? TextoTranscurrido(minutos) : QString());
        ColorTexto(StTipo[n], kLima);
        PintaFondo(StTipo[n], ColorBgr(fondo));
        StTipo[n]->show();
    } else {
        // The label may hold the time of the table's previous state, so its text and fill are
        // removed as well as hidden.
        StTipo[n]->clear();
        StTipo[n]->setAutoFillBackground(false);
        StTipo[n]->hide();
    }

    // Each waiter's name is read once per reload, however many tables he has.
    const QString garzon = CampoMapa(mesa, "Garzon");
    // A code that is empty or not found is stored with an empty name, so it is not searched again
    // in this load either. Names are cut to 25 characters.
    auto nombre = nombresGarzon_.constFind(garzon);
    if (nombre == nombresGarzon_.constEnd())
        nombre = nombresGarzon_.insert(garzon, !garzon.isEmpty() && vendedores_.FindKey({garzon})
                                                   ? vendedores_.FieldByName(QStringLiteral("Nombre")).AsString().left(25)
                                                   : QString());
    StCom[n]->setText(*nombre);
    PintaFondo(StCom[n], ColorBgr(fondo));
    StCom[n]->show();
}

// Paints the panel together with its four labels, which would otherwise keep their own fill and
// stand out while the panel blinks.
void TFMapa1024x768::PintaPanel(int n, int fondo)
{
    PintaFondo(Panel[n], ColorBgr(fondo));
    for (QLabel* l : {static_cast<QLabel*>(StUni[n]), StTipo[n], static_cast<QLabel*>(StFolio[n]), StCom[n]})
        PintaFondo(l, ColorBgr(fondo));
}

// The reload puts back the state colours over a blink in progress; the next tick of the other
// timer paints the warning again.
void TFMapa1024x768::TimeMesasTimer() { CargaMapaOcupacion(); }

void TFMapa1024x768::TimeAvisaPAgoTimer()
{
    // The first tick comes after the 1000 ms set in the constructor and the later ones every 600
    // ms, so a full blink takes 1.2 seconds.
    TimeAvisaPAgo->setInterval(600);
    // The enabled flag of the hidden st1 flips on each tick, alternating phase "0", the warning
    // colour, with phase "1", the resting one.
    if (st1->isEnabled()) {
        st1->setEnabled(false);
        AvisaPorPago(QStringLiteral("0"));
    } else {
        st1->setEnabled(true);
        AvisaPorPago(QStringLiteral("1"));
    }
}

// Blinks two kinds of table: the whole panel of one waiting to pay, and the number of one whose
// last order is too old. Each has its own switch and limit in minutes, read on every tick so that
// a change applies while the map is open.
void TFMapa1024x768::AvisaPorPago(const QString& fase)
{
    using namespace tfmapa1024x768_detail;
    const bool pago = ParametroGeneral(QStringLiteral("ActTiEspPago")) == u"1";
    // Nine digits at most, 999999999, still fit an int. An empty parameter gives 0, which makes
    // every table with a known time overdue.
    const int limitePago = ExtraeDigitos(ParametroGeneral(QStringLiteral("TiEspPago"))).left(9).toInt();
    const bool pedido = ParametroGeneral(QStringLiteral("ActTiEspCmda")) == u"1";
    const int limitePedido = ExtraeDigitos(ParametroGeneral(QStringLiteral("TiEspCmda"))).left(9).toInt();
    // With both warnings off the cursor is left alone.
    if (!pago && !pedido)
        return;
    mesas_.Refresh();
    mesas_.SetRange({sPincho});
    nombresGarzon_.clear();
    for (mesas_.First(); !mesas_.Eof(); mesas_.Next()) {
        // The same filters as in ProcesaCargaMapaOcupa, so that only rows with a panel are
        // painted.
        if (CampoMapa(mesas_, "Estado") != u"1")
            continue;
        const int n = ExtraeDigitos(CampoMapa(mesas_, "Codigo")).toInt();
        if (n < 1 || n > kMesas)
            continue;
        const QString estado = CampoMapa(mesas_, "Abierta");
        if (pago && estado == u"4") {
            // The minutes run from the table's opening. With a limit of 30, a table in state "4"
            // blinks at 31 and is left alone at 29 or with an unknown time, which is negative.
            const int m = MinutosAbierta(CampoMapa(mesas_, "FecOpen"), CampoMapa(mesas_, "TimeOpen"));
            if (m >= 0 && m >= limitePago)
                PintaPanel(n, fase == u"0" ? kRojo : kLibre);
        }
        if (pedido && estado == u"1" && CampoMapa(mesas_, "Atendida") == u"1") {
            // A missing or unreadable time becomes -1 and is never overdue, so the number keeps
            // its yellow.
            const std::optional<QTime> ultimo = InterpretaHora(CampoMapa(mesas_, "TimeUltCmda").trimmed());
            const int m = ultimo ? MinutosTranscurridos(*ultimo, RelojVenta::Ahora()) : -1;
            // An attended table in state "1" has kOcupada behind its number, so writing the number
            // in kOcupada makes it vanish for one phase. In the other phase, or when the table is
            // not overdue, it is yellow.
            ColorTexto(StUni[n], m >= 0 && m >= limitePedido && fase == u"0" ? kOcupada : kAmarillo);
        }
    }
}

// ---------------------------------------------------------------------------
// A tap on a table

void TFMapa1024x768::PinchoPanel(int n)
{
    // Uses the code stored when the panel was painted; a panel without one falls back to its own
    // number.
    MesaActual = n >= 1 && n <= kMesas && !codigoPanel_[n].isEmpty() ? codigoPanel_[n] : QString::number(n);
    ModoLlamada = QStringLiteral("Mapa");
    CargaConfirmacion();
}

// Opens the order console on MesaActual, which must already be set. Everything else it is told
// goes through these globals; recienAbierta selects the mode for a table opened a moment ago.
void TFMapa1024x768::AbreConsola(const QString& estado, bool recienAbierta)
{
    SalonActual = sPincho;
    Parametro9 = estado;
    ModoLlamada = recienAbierta ? ModoConsolaTrasApertura : QStringLiteral("Mapa");
    PerfilesPermitidos = QStringLiteral("A:J:G");
    AccesoRechazado = 0;
    MuestraForma<TFConsComanda>();
}

// Decides from the table's state what a tap does: nothing for a grouped table, the opening dialog
// for a free or reserved one, a question for one out of service, and the console for the rest.
void TFMapa1024x768::CargaConfirmacion()
{
    PerfilesPermitidos = QStringLiteral("A:J:G");
    AccesoRechazado = 0;
    SalonActual = sPincho;
    // The table's row may be gone since the map was painted; the tap then has no effect.
    if (!UbicaMesa(sPincho, MesaActual))
        return;
    TTable& m = Dt1->TMesas;
    Parametro1 = EtiquetaMesa(m.FieldByName(QStringLiteral("Codigo")).AsString(),
                              m.FieldByName(QStringLiteral("Nombre")).AsString());
    // Copied before any dialog opens, because the shared cursor may be elsewhere afterwards.
    const QString estado = m.FieldByName(QStringLiteral("Abierta")).AsString();
    // The timers move shared cursors under every dialog: after one closes the
    // table's row is read again by its key.
    const auto estadoAhora = [this] {
        // Returns an empty string when the row can no longer be found, so the console is not
        // opened for it.
        return UbicaMesa(sPincho, MesaActual) ? Dt1->TMesas.FieldByName(QStringLiteral("Abierta")).AsString()
                                               : QString();
    };
    if (estado == EstadoMesa::Agrupada) {
        ModoLlamada.clear();
    } else if (estado == EstadoMesa::Libre) {
        ModoLlamada.clear();
        // A table cannot be opened without an open cash register, so this is checked before the
        // dialog.
        if (CajaVacia()) {
            Mensajes::Aviso(QStringLiteral("* Problema:\nNo existe Caja abierta. no podra abrir Mesas\n\n"
                                           "* Solucion:\nContacte a un cajero para que habra su Caja."));
        } else {
            MuestraForma<TFReservaMesa>();
            // The dialog may have been cancelled, so the stored state decides. A table just opened
            // goes straight to its console only if ActPConsmo is "1"; the reserved branch below
            // does so without that setting.
            if (estadoAhora() == EstadoMesa::Abierta && ParametroGeneral(QStringLiteral("ActPConsmo")) == u"1")
                AbreConsola(EstadoMesa::Abierta, true);
        }
    } else if (estado == EstadoMesa::FueraDeServicio) {
        if (Mensajes::Muestra(QStringLiteral("Desea habilitar esta Mesa...?"), QStringLiteral("Confirmacion"),
                              Mensajes::Icono::Pregunta, Mensajes::No | Mensajes::Ok) == Mensajes::Ok)
            AnulaReserva();
    } else if (estado == EstadoMesa::Reservada) {
        MuestraForma<TFReservaMesa>();
        if (estadoAhora() == EstadoMesa::Abierta)
            AbreConsola(EstadoMesa::Abierta, true);
    } else {
        AbreConsola(estado);
    }
    // Shows at once what the dialogs changed instead of waiting for the timer.
    CargaMapaOcupacion();
}

// Despite its name it acts on tables out of service, not on reserved ones, and runs after the user
// confirms enabling the table.
void TFMapa1024x768::AnulaReserva()
{
    // Only a table still out of service is put back: another station may
    // have changed it since the map showed it.
    TransaccionDatos transaccion(PathDatos);
    // The row is looked up inside the transaction, and both early returns come before anything is
    // written.
    if (!UbicaMesa(sPincho, MesaActual))
        return;
    TTable& m = Dt1->TMesas;
    if (m.FieldByName(QStringLiteral("Abierta")).AsString() != EstadoMesa::FueraDeServicio)
        return;
    EscribeFila(m, false, [&] {
        // Removes what an earlier use left in the row, so the enabled table does not start with
        // old guests, times or consumption.
        for (const char* campo :
             {"FecOpen", "FecClose", "Consumo", "ReservaPor", "Apellido", "Telefono", "Comensales", "Observacion"})
            m.FieldByName(QLatin1String(campo)).Clear();
        m.FieldByName(QStringLiteral("Abierta")) = EstadoTrasOperacion(OperacionMesa::Habilita, EstadoMesa::FueraDeServicio);
    });
    // Reached only when the row was written; the early returns leave without confirming.
    transaccion.Confirma();
}

// ---------------------------------------------------------------------------
// Other buttons

void TFMapa1024x768::spMenusClick()
{
    pnSalon->show();
    // The chooser overlaps the table panels, so it is brought to the front.
    pnSalon->raise();
}

void TFMapa1024x768::btAbanSalonClick() { pnSalon->hide(); }

// The prompts of the map name who asks for the action; the login its own
// entry gate set stays while the map is open.
void TFMapa1024x768::btImpMsgClick()
{
    const ComandosMenu::SesionGuardada sesion;   // the ticket names whoever typed the password
    if (!ComandosMenu::PideClave(QStringLiteral("A:J:C:G")))
        return;
    // Both globals are shared with the order screen, where Parametro22 can hold a table's code;
    // they are emptied so that no earlier value reaches the comment dialog.
    ComentarioLinea.clear();
    Parametro22.clear();
    MuestraForma<TFComentProd>();
}

void TFMapa1024x768::stMesaOcupClick()
{
    using namespace tfmapa1024x768_detail;
    // Checked before the password, so nobody is asked for one when the totals form is not
    // registered.
    if (!Comandos::Existe(kFormaTotales))
        return;
    const ComandosMenu::SesionGuardada sesion;
    if (ComandosMenu::PideClave(QStringLiteral("A")))
        Comandos::Ejecuta(kFormaTotales);
}

// Takes "I" for an entry or "S" for an exit, asks who is marking, runs the registered routine and
// shows its outcome in the notice panel.
void TFMapa1024x768::btEntradaSalidaClick(const QString& marca)
{
    using namespace tfmapa1024x768_detail;
    if (!Comandos::Existe(kRutinaMarcas))
        return;
    // A clock-in records the mark of whoever typed his password, and nothing
    // else: the cashier working the map stays logged in.
    QString marcador;
    // The code of whoever typed the password comes back in marcador; a refused one ends here with
    // nothing recorded.
    if (!ComandosMenu::AutorizaClave(QStringLiteral("A:J:C:G:O"), &marcador))
        return;
    Parametro1 = marca;
    Parametro2 = marcador;
    // The routine reports through this global, so it is cleared first: a 1 left by an earlier
    // operation would read as a recorded mark.
    ResultadoOk = 0;
    Comandos::Ejecuta(kRutinaMarcas);
    // A code not found in Vendedor is shown as it is, so the notice still says who marked.
    const QString quien = vendedores_.FindKey({marcador})
                              ? vendedores_.FieldByName(QStringLiteral("Nombre")).AsString()
                              : marcador;
    const bool entrada = marca == u"I";
    const QString hora = EscribeHoraLarga(RelojVenta::Ahora()).left(5);
    // Only a ResultadoOk of 1 is announced as recorded; any other value gives the message that
    // today's two marks are already used.
    stConfirma->setText(ResultadoOk == 1
                            ? (entrada ? QStringLiteral("Entrada registrada") : QStringLiteral("Salida registrada")) +
                                  QStringLiteral("\n") + quien + QStringLiteral("  ") + hora
                            : quien + QStringLiteral("\n") +
                                  (entrada ? QStringLiteral("ya registro sus dos entradas de hoy.")
                                           : QStringLiteral("ya registro sus dos salidas de hoy.")));
    // Showing the panel does not block: the timers go on repainting until the user presses its Ok
    // button.
    PnConfirma->show();
    PnConfirma->raise();
}

void TFMapa1024x768::BitSalirClick() { accept(); }
