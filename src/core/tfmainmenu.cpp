/*
 * Runs the main window: menu, toolbar, status bar, login and shutdown. The constructor builds
 * these parts, and the first showing queues FormActivate, which checks the station file and data
 * folder, asks for the login and then attaches the menu. CargaCfg turns the user's access string
 * into enabled items and buttons. A click goes through EjecutaComando, which picks a method of the
 * form or a registered command by name. SesionIniciada, AccesoRechazado and cerrando_ hold the
 * state of the session; FormActivate and Salir1Click close the window through Cierra.
 */
#include "core/tfmainmenu.h"

#include "core/comandos.h"
#include "core/comandosmenu.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/menuprincipal.h"
#include "core/sesion.h"
#include "core/tablet.h"
#include "core/texto.h"
#include "core/tfacercade.h"
#include "core/tfinfrecetaalternativa.h"
#include "core/tfpasworddlgnum.h"
#include "core/tfsalir.h"
#include "platform/formas.h"
#include "platform/mensajes.h"

#include <QAction>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

TFMainMenu* FMainMenu = nullptr;

namespace {

// Where the information menu sends the user.
const char* const kPaginaVendedor = "www.tarvion.cl";
const char* const kCorreoVendedor = "soporte@tarvion.cl";

// Items and toolbar buttons the main form runs itself.
const QSet<QString>& ComandosPropios()
{
    // Disponible reports these as runnable, and EjecutaComando has one branch for each; a name
    // added here needs its branch too.
    static const QSet<QString> c{QStringLiteral("Salir1"), QStringLiteral("Acercade4"), QStringLiteral("ExportTablet"),
                                 QStringLiteral("MPagina"), QStringLiteral("MEmail")};
    return c;
}

}  // namespace

TFMainMenu::TFMainMenu(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FMainMenu"));
    FMainMenu = this;
    // Menus come first because CreaBarras asks Disponible, which looks in items_; FormCreate comes
    // last because it hides items and buttons made by the others.
    CreaMenus();
    CreaBarras();
    CreaEstado();
    FormCreate();
}

TFMainMenu::~TFMainMenu()
{
    if (FMainMenu == this)
        FMainMenu = nullptr;
}

void TFMainMenu::CreaMenus()
{
    // Attached to the form only once somebody has logged in.
    MenuGeneral = new QMenuBar(this);
    MenuGeneral->setObjectName(QStringLiteral("MenuGeneral"));
    MenuGeneral->hide();

    QHash<QString, QMenu*> menus;
    // In the order of MenuPrincipal::Superiores(), since entry i receives menu i. The last,
    // Acercade1, is enabled from the start and CargaCfg does not touch it.
    QMenu** superiores[] = {&Archivos1, &Transacciones, &Procesos1, &Ajustes1,
                            &Reportes1, &Graficas1,     &Utilidades1, &Acercade1};
    for (int i = 0; i < 8; ++i) {
        const ItemMenuPrincipal& m = MenuPrincipal::Superiores()[i];
        QMenu* menu = MenuGeneral->addMenu(QString::fromUtf8(m.titulo));
        menu->setObjectName(QString::fromLatin1(m.nombre));
        menu->menuAction()->setObjectName(menu->objectName());
        // The access string enables them after the login.
        menu->menuAction()->setEnabled(i == 7);
        *superiores[i] = menu;
        menus.insert(menu->objectName(), menu);
    }

    // Collects the names used as parents first, so the next loop can tell a submenu from a command
    // when it reaches the item.
    QSet<QString> submenus;
    for (const ItemMenuPrincipal& it : MenuPrincipal::Items())
        submenus.insert(QString::fromLatin1(it.padre));
    for (const ItemMenuPrincipal& it : MenuPrincipal::Items()) {
        const QString nombre = QString::fromLatin1(it.nombre);
        // A parent has to be listed before its children: the lookup gives null for a menu not
        // created yet, and padre is dereferenced right after.
        QMenu* padre = menus.value(QString::fromLatin1(it.padre));
        QAction* accion;
        if (submenus.contains(nombre)) {
            QMenu* sub = padre->addMenu(QString::fromUtf8(it.titulo));
            sub->setObjectName(nombre);
            menus.insert(nombre, sub);
            accion = sub->menuAction();
        } else {
            accion = padre->addAction(QString::fromUtf8(it.titulo));
            // A command whose screen is not built yet stays off.
            accion->setEnabled(Disponible(nombre));
            // A command runs only while its item and every menu above it are
            // open for the login, whichever way it is reached.
            connect(accion, &QAction::triggered, this, [this, nombre] {
                // permisos_ is read when the item is triggered, so the access string loaded by
                // CargaCfg applies although the connection is made before the login.
                if (MenuPrincipal::Abierto(nombre, permisos_))
                    EjecutaComando(nombre);
            });
        }
        accion->setObjectName(nombre);
        accion->setVisible(!it.oculto);
        items_.insert(nombre, accion);
        const int numero = NumeroItemMenu(nombre);
        // Items with a negative number stay out of porNumero_, so CargaCfg leaves their enabled
        // state alone.
        if (numero >= 0)
            porNumero_.insert(numero, accion);
    }
    Item(QStringLiteral("MPagina"))->setText(QString::fromLatin1(kPaginaVendedor));
    Item(QStringLiteral("MEmail"))->setText(QString::fromLatin1(kCorreoVendedor));
}

void TFMainMenu::CreaBarras()
{
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("PnFondo"));
    setCentralWidget(central);
    auto* raiz = new QVBoxLayout(central);
    raiz->setContentsMargins(4, 4, 4, 4);
    raiz->setSpacing(2);

    // The stretch added here must stay last in the row. Buttons are inserted at count() - 1, so
    // the first goes to position 0 and the second to 1, and the stretch keeps them to the left.
    const auto panel = [this, central, raiz](const char* nombre) {
        auto* p = new QFrame(central);
        p->setObjectName(QString::fromLatin1(nombre));
        p->setFrameShape(QFrame::StyledPanel);
        auto* fila = new QHBoxLayout(p);
        fila->setContentsMargins(2, 2, 2, 2);
        fila->setSpacing(2);
        fila->addStretch(1);
        raiz->addWidget(p);
        return p;
    };
    Panel1 = panel("Panel1");
    Panel2 = panel("Panel2");
    raiz->addStretch(1);

    const struct {
        QToolButton** miembro;
        const char* nombre;
        const char* titulo;
        const char* ayuda;
        // Run on a click and tested by Disponible; an empty one leaves the button disabled, as
        // with spVerReservas.
        const char* comando;
        // Number whose access decides the enabled state, which can differ from the command:
        // SpbCtasPagar runs Chb53 but follows 44. A 0 makes CargaCfg skip the button.
        int item;
        bool grande;
        bool habilitado;   // in the form's design
        QStyle::StandardPixmap icono;
    } kBotones[] = {
        {&SpbFacturas, "SpbFacturas", "Comandas", "Ingreso y control de comandas", "Chb37", 37, true, true,
         QStyle::SP_FileDialogContentsView},
        {&SpbCaja, "SpbCaja", "Vta. Directa", "Venta directa de productos", "Chb120", 120, true, true,
         QStyle::SP_DialogApplyButton},
        {&spDelivery, "spDelivery", "", "Delivery", "Chb223", 223, true, true, QStyle::SP_ArrowRight},
        {&SpbInventario, "SpbInventario", "Recetas", "Ingreso y Mantencion de Recetas", "Chb22", 22, true, true,
         QStyle::SP_FileDialogDetailedView},
        {&sPcuadraCaja, "sPcuadraCaja", "Cierre Caja", "Cierre de Caja", "Chb55", 55, true, true,
         QStyle::SP_DialogSaveButton},
        {&sPCierreDia, "sPCierreDia", "Cierre diario", "Cierre Diario", "Chb224", 224, true, true,
         QStyle::SP_DialogResetButton},
        {&SpbAuditoria, "SpbAuditoria", "Analisis", "Auditoria de Sistema", "Chb122", 122, true, true,
         QStyle::SP_FileDialogInfoView},
        // The same screen as "&Cuentas por Pagar", under the state of "Cuentas por Cobrar".
        {&SpbCtasPagar, "SpbCtasPagar", "Ctas. x Pagar", "Cuentas por pagar", "Chb53", 44, true, true,
         QStyle::SP_FileIcon},
        {&SpbCompras, "SpbCompras", "Compras", "Compra de mercaderia", "Chb46", 46, true, true,
         QStyle::SP_DialogOpenButton},
        {&SpbSalir, "SpbSalir", "", "Salir del Sistema", "Salir1", 0, true, true, QStyle::SP_DialogCloseButton},
        {&spVerReservas, "spVerReservas", "Reservas", "Revisar Reservas", "", 166, true, true,
         QStyle::SP_FileDialogListView},
        {&sPConfiguracion, "sPConfiguracion", "Configuracion", "Configuracion de la estacion de trabajo",
         "sPConfiguracion", 0, false, true, QStyle::SP_CustomBase},
        {&SpIndices, "SpIndices", "Crea indices", "Reordena los datos en archivos", "Chb108", 108, false, false,
         QStyle::SP_CustomBase},
        {&SpRecordar, "SpRecordar", "Recordar", "Notas Importantes", "Chb109", 109, false, false,
         QStyle::SP_CustomBase},
        {&spAbreCaja, "spAbreCaja", "Abrir Caja", "Apertura de Caja diaria", "Chb54", 54, false, false,
         QStyle::SP_CustomBase},
        {&spFechaApta, "spFechaApta", "Fec. Apertura", "Fecha actual de Trabajo", "Chb113", 113, false, false,
         QStyle::SP_CustomBase},
        {&sPAbrirPFiscal, "sPAbrirPFiscal", "Abrir Periodo",
         "Abrir periodo fiscal, despues de haber emitido informe Z", "", 0, false, false, QStyle::SP_CustomBase},
        {&SpEnvio, "SpEnvio", "Envio", "Crea archivo de transacciones | en carpeta de envio", "Chb156", 156, false,
         false, QStyle::SP_CustomBase},
        {&SpRecive, "SpRecive", "Recibe", "Captura archivo de transacciones|desde carpeta recive", "Chb157", 157,
         false, false, QStyle::SP_CustomBase},
    };
    for (const auto& b : kBotones) {
        QFrame* p = b.grande ? Panel1 : Panel2;
        auto* boton = new QToolButton(p);
        boton->setObjectName(QString::fromLatin1(b.nombre));
        boton->setText(QString::fromLatin1(b.titulo));
        boton->setToolTip(QString::fromLatin1(b.ayuda));
        if (b.grande) {
            boton->setFixedSize(100, 100);
            boton->setIcon(style()->standardIcon(b.icono));
            boton->setIconSize(QSize(48, 48));
            boton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        } else {
            boton->setFixedSize(100, 24);
        }
        const QString comando = QString::fromLatin1(b.comando);
        boton->setEnabled(b.habilitado && Disponible(comando));
        connect(boton, &QToolButton::clicked, this, [this, comando] { EjecutaComando(comando); });
        auto* fila = static_cast<QHBoxLayout*>(p->layout());
        fila->insertWidget(fila->count() - 1, boton);
        *b.miembro = boton;
        botones_.append({boton, comando, b.item, b.habilitado});
    }
    lbDelivery = new QLabel(QStringLiteral("Delivery"), Panel1);
    lbDelivery->setObjectName(QStringLiteral("lbDelivery"));
    lbDelivery->hide();
    spDelivery->hide();

    // Belongs to no layout, so FormActivate can centre it over the other widgets; the fixed size
    // makes that sum valid while it is still hidden.
    PnCnfgAcceso = new QLabel(QStringLiteral("Cargando configuraciones de accesos . . ."), central);
    PnCnfgAcceso->setObjectName(QStringLiteral("PnCnfgAcceso"));
    PnCnfgAcceso->setAlignment(Qt::AlignCenter);
    PnCnfgAcceso->setFrameShape(QFrame::Panel);
    PnCnfgAcceso->setFrameShadow(QFrame::Raised);
    PnCnfgAcceso->setAutoFillBackground(true);
    PnCnfgAcceso->setFixedSize(420, 60);
    QFont f = PnCnfgAcceso->font();
    f.setPointSize(f.pointSize() + 3);
    f.setBold(true);
    PnCnfgAcceso->setFont(f);
    PnCnfgAcceso->hide();

    // The logos also float outside the layout, placed by UbicaImagenes, and stay hidden until the
    // login succeeds.
    const auto logo = [central](const char* nombre, const QString& texto, int ancho, int alto, int puntos) {
        auto* l = new QLabel(texto, central);
        l->setObjectName(QString::fromLatin1(nombre));
        l->setFixedSize(ancho, alto);
        l->setAlignment(Qt::AlignCenter);
        l->setStyleSheet(QStringLiteral("color: #1f3b57; border: 2px solid #1f3b57; border-radius: 8px;"));
        QFont fl = l->font();
        fl.setPointSize(puntos);
        fl.setBold(true);
        fl.setItalic(true);
        l->setFont(fl);
        l->hide();
        return l;
    };
    ImgTarvion = logo("ImgTarvion", QStringLiteral("Tarvion"), 169, 98, 24);
    LogoVelmor = logo("LogoVelmor", QStringLiteral("Velmor"), 149, 79, 18);
}

void TFMainMenu::CreaEstado()
{
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    setStatusBar(StatusBar1);
    // Together narrower than a 1024-point touch screen.
    const int anchos[] = {150, 230, 250, 160, 110};
    // The minimum widths add up to 900. Only panel 2 has a stretch factor, so it takes the
    // remaining width; paneles_ keeps the creation order, which IniciaSesion indexes from 0 to 4.
    for (int i = 0; i < 5; ++i) {
        auto* l = new QLabel(StatusBar1);
        l->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        l->setMinimumWidth(anchos[i]);
        l->setFrameShape(QFrame::StyledPanel);
        StatusBar1->addWidget(l, i == 2 ? 1 : 0);
        paneles_.append(l);
    }
}

// An item that heads a submenu counts as available, since CargaCfg would otherwise switch off
// numbered submenus that run nothing themselves.
bool TFMainMenu::Disponible(const QString& comando) const
{
    if (comando.isEmpty())
        return false;
    const QAction* a = items_.value(comando);
    return ComandosPropios().contains(comando) || ComandosMenu::Disponible(comando) || Comandos::Existe(comando) ||
           (a && a->menu());
}

// The form's own names are tried first, then ComandosMenu, and Comandos takes what is left, so a
// name known to both runs from ComandosMenu.
void TFMainMenu::EjecutaComando(const QString& comando)
{
    if (comando == QLatin1String("Salir1"))
        EjecutaProtegido([this] { Salir1Click(); });
    else if (comando == QLatin1String("Acercade4"))
        EjecutaProtegido([this] { Acercade4Click(); });
    else if (comando == QLatin1String("ExportTablet"))
        EjecutaProtegido([this] { ExportTabletClick(); });
    else if (comando == QLatin1String("MPagina"))
        QDesktopServices::openUrl(QUrl(QStringLiteral("http://") + QString::fromLatin1(kPaginaVendedor)));
    else if (comando == QLatin1String("MEmail"))
        QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:") + QString::fromLatin1(kCorreoVendedor)));
    else if (ComandosMenu::Disponible(comando))
        EjecutaProtegido([comando] { ComandosMenu::Ejecuta(comando); });
    else
        Comandos::Ejecuta(comando);   // a screen registered under the item's own name
}

QAction* TFMainMenu::Item(const QString& nombre) const { return items_.value(nombre); }

QStringList TFMainMenu::NombresItems() const { return items_.keys(); }

// The order matters: characters 0 to 6 of the access string switch these menus in turn. Acercade1
// is left out because no character controls it.
QVector<QMenu*> TFMainMenu::MenusSuperiores() const
{
    return {Archivos1, Transacciones, Procesos1, Ajustes1, Reportes1, Graficas1, Utilidades1};
}

QString TFMainMenu::TextoPanel(int panel) const
{
    return panel >= 0 && panel < paneles_.size() ? paneles_[panel]->text() : QString();
}

void TFMainMenu::FormCreate()
{
    setWindowTitle(QStringLiteral("Tarvion Rovudizidu"));
    PreparaPrograma();
    SesionIniciada = 0;
    // The lowest byte is red: 0xC08040 splits into 0x40, 0x80 and 0xC0, which gives rgb(64, 128,
    // 192).
    const int c = ColorForma1;   // 0xBBGGRR
    centralWidget()->setStyleSheet(QStringLiteral("#PnFondo { background-color: rgb(%1, %2, %3); }")
                                       .arg(c & 0xFF)
                                       .arg((c >> 8) & 0xFF)
                                       .arg((c >> 16) & 0xFF));
    // These stay hidden after the login too, because CargaCfg changes whether items are enabled,
    // not whether they are visible.
    for (const char* n : {"Bodegas", "InvCocina", "InvBar", "InvOtrBod", "Chb166", "Chb78"})
        Item(QString::fromLatin1(n))->setVisible(false);
    spVerReservas->hide();
    sPAbrirPFiscal->hide();
    EjecutaProtegido([this] { GrupoDatos(); });
}

void TFMainMenu::GrupoDatos()
{
    // A missing station table is reported, and the program ended, by the first activation.
    if (!ExisteArchivoEstacion())
        return;
    PreparaCarpetasTemporales();
    CargaEstacion(TGrupDat);
}

void TFMainMenu::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    // mostrada_ limits this to the first showing, so hiding and showing the window again does not
    // queue another activation.
    if (!mostrada_) {
        mostrada_ = true;
        // Once the form is on screen and the event loop runs.
        QTimer::singleShot(0, this, [this] { EjecutaProtegido([this] { FormActivate(); }); });
    }
}

void TFMainMenu::changeEvent(QEvent* e)
{
    QMainWindow::changeEvent(e);
    // Until SesionIniciada is set, the call queued by showEvent is the one that starts the login.
    // Later activations just clear TipoEmpleadoConsola and check the station file again.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && mostrada_ && SesionIniciada != 0)
        EjecutaProtegido([this] { FormActivate(); });
}

void TFMainMenu::Cierra()
{
    // Set before close(), so an activation arriving while the window shuts down makes FormActivate
    // return at once.
    cerrando_ = true;
    close();
}

void TFMainMenu::FormActivate()
{
    if (cerrando_)
        return;
    TipoEmpleadoConsola.clear();
    if (!ExisteArchivoEstacion()) {
        Mensajes::Muestra(QStringLiteral("Falta archivo de registro de sistema.\n") + ArchivoEstacion(), {},
                          Mensajes::Icono::Error, Mensajes::Ok);
        Cierra();
        return;
    }
    if (SesionIniciada != 0)
        return;
    // Set before the login opens. When that dialog closes, this window becomes active again and
    // changeEvent calls back here; the test above then prevents a second login.
    SesionIniciada = 1;
    if (!Dt1) {
        Mensajes::Muestra(ProblemaInicio(), {}, Mensajes::Icono::Error, Mensajes::Ok);
        Cierra();
        return;
    }
    EjecutaProtegido([this] { IniciaSesion(); });

    // Rejection is assumed beforehand, so the session goes on only if the flag is 0 once the login
    // dialog has closed.
    AccesoRechazado = 1;
    PerfilesPermitidos = QStringLiteral("A:J:C");
    MuestraForma<TFPaswordDlgNum>();
    if (TipoEmpldo == QLatin1String("C"))
        CajaActual = CodigoUsuario;
    if (AccesoRechazado != 0) {
        Cierra();
        return;
    }

    // From here on resizeEvent keeps the logos in place; before the login it leaves them alone.
    imagenesVisibles_ = true;
    UbicaImagenes();
    ImgTarvion->show();
    LogoVelmor->show();
    setMenuBar(MenuGeneral);
    MenuGeneral->show();
    PnCnfgAcceso->move((centralWidget()->width() - PnCnfgAcceso->width()) / 2,
                       (centralWidget()->height() - PnCnfgAcceso->height()) / 2);
    PnCnfgAcceso->show();
    PnCnfgAcceso->raise();
    // Paints at once: CargaCfg runs before control returns to the event loop, so a queued update
    // would come too late to be seen.
    PnCnfgAcceso->repaint();
    CargaCfg();
    PnCnfgAcceso->hide();

    if (Dt1->TPGenerales.Active() &&
        ExtraeDigitos(Dt1->TPGenerales.FieldByName(QStringLiteral("TipoReceta")).AsString()) == QLatin1String("1"))
        MuestraForma<TFInfRecetaAlternativa>();
}

QString TFMainMenu::ProblemaInicio()
{
    if (!TGrupDat.Active() || TGrupDat.IsEmpty())
        return QStringLiteral("Falta la fila de la estacion en el archivo de registro de sistema.\n") +
               ArchivoEstacion();
    QString problema = ProblemaCarpetaDatos(PathDatos);
    // A blank path replaces whatever the folder check answered, because the station row is then
    // the thing to correct.
    if (PathDatos.trimmed().isEmpty())
        problema = QStringLiteral("La fila de la estacion no indica la carpeta de datos (PathDbfs).\n") +
                   ArchivoEstacion();
    // What opening the folder met says what to do, and names the folder.
    if (problema.isEmpty())
        problema = ProblemaAlAbrirDatos();
    return problema.isEmpty() ? QStringLiteral("No se pudo abrir la carpeta de datos de la estacion.\n") + PathDatos
                              : problema;
}

// Needs Dt1, which FormActivate has already tested. Panels 0 to 3 are filled after
// CopiaDatosEmpresa and panel 4 after CopiaParametrosGenerales; keep that order, since
// TextoPanelEstado receives only a panel number and must find its data elsewhere.
void TFMainMenu::IniciaSesion()
{
    TTable& pGenerales = Dt1->TPGenerales;
    CopiaDatosEmpresa(pGenerales);
    for (int i = 0; i <= 3; ++i)
        paneles_[i]->setText(TextoPanelEstado(i));
    CopiaParametrosGenerales(pGenerales);
    PathFacturaElect.clear();
    paneles_[4]->setText(TextoPanelEstado(4));
}

// Only the character 1 opens a menu; CargaCfg passes a null QChar for a position past the end,
// which therefore closes it.
bool TFMainMenu::CargaMenu(QChar c) { return c == u'1'; }

bool TFMainMenu::EstadoAct(QChar c) { return c == u'1'; }

void TFMainMenu::CargaCfg()
{
    // This copy is what the menu handlers test later, so they agree with the states set here even
    // if PermisosUsuario changes.
    permisos_ = PermisosUsuario;
    const QString& permisos = permisos_;
    const QVector<QMenu*> superiores = MenusSuperiores();
    // With "1010000", Archivos1 and Procesos1 are enabled and the other five menus are disabled.
    for (int i = 0; i < superiores.size(); ++i)
        superiores[i]->menuAction()->setEnabled(CargaMenu(i < permisos.size() ? permisos[i] : QChar()));
    // A numbered item, and the button that follows it, is on only when its
    // own position and every menu above it are; beyond the end of the string
    // its own position leaves it as designed.
    for (QAction* a : std::as_const(porNumero_))
        a->setEnabled(MenuPrincipal::Abierto(a->objectName(), permisos) && Disponible(a->objectName()));
    for (const Boton& b : botones_) {
        if (b.item <= 0)
            continue;
        const QString item = QStringLiteral("Chb%1").arg(b.item);
        // Item 37 has its own position only in a string of 44 characters or more, as the seven
        // menus come first. With a shorter one SpbFacturas falls back on its designed true, and
        // SpIndices, item 108, on its designed false; the menu and command tests below still
        // apply.
        const bool propio = b.item + 7 <= permisos.size() ? MenuPrincipal::PropioAbierto(item, permisos) : b.diseno;
        b.boton->setEnabled(propio && MenuPrincipal::MenusAbiertos(item, permisos) && Disponible(b.comando));
    }
}

// Positions are relative to the central widget, with the height of a visible status bar added. For
// a 1000 by 700 area and a bar of 24, alto is 724, so the logos go to 8, 584 and 835, 604; the
// second, 149 wide, ends 16 short of the right edge.
void TFMainMenu::UbicaImagenes()
{
    const int alto = centralWidget()->height() + (StatusBar1->isVisible() ? StatusBar1->height() : 0);
    const int ancho = centralWidget()->width();
    ImgTarvion->move(8, alto - 140);
    LogoVelmor->move(ancho - 165, alto - 120);
}

void TFMainMenu::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    if (imagenesVisibles_)
        UbicaImagenes();
}

// Closing from the window frame also arrives here, without Cierra having set cerrando_. The event
// is accepted without asking the user.
void TFMainMenu::closeEvent(QCloseEvent* e)
{
    FormClose();
    cerrando_ = true;
    e->accept();
}

void TFMainMenu::FormClose()
{
    if (AccesoRechazado == 0)
        TGrupDat.Close();
}

void TFMainMenu::Salir1Click()
{
    // The dialog answers through AccesoRechazado, the flag the login left at 0; any other value
    // closes the window.
    MuestraForma<TFSalir>();
    if (AccesoRechazado != 0)
        Cierra();
}

void TFMainMenu::Acercade4Click() { MuestraForma<TFAcercaDe>(); }

void TFMainMenu::ExportTabletClick()
{
    // The success message is reached only if the export returns normally; an exception skips it.
    ExportaCartaTablet();
    Mensajes::Muestra(QStringLiteral("Datos transferidos con exito."), {}, Mensajes::Icono::Ninguno, Mensajes::Ok);
}
