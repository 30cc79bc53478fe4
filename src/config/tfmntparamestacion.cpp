/*
 * Edits the first row of GrupDat, the settings of this station, in a dialog with tabs. The tab
 * builders create the widgets and fill dispositivos_, the list of printers and drawer that
 * Conecta, CargaFila and BitAceptaClick all walk through, so they must run before Conecta.
 * FormActivate sets a starting state and lets CargaFila put the row over it, while the connected
 * handlers keep dependent widgets in step. BitAceptaClick writes the widgets back to the row and
 * then updates the running station; BitAbandona closes the dialog without that write.
 */
#include "config/tfmntparamestacion.h"

#include "config/tfdefinepath.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/impresion.h"
#include "core/sesion.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/bloquesforma.h"
#include "platform/formas.h"
#include "platform/mensajes.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace tfmntparamestacion_detail {

// These texts are both shown and stored, so changing one changes how existing rows are read back.
// Only "Archivo" has a shorter stored form, made by PuertoDeLista.
const char* const kPuertos[] = {"COM1", "COM2", "COM3", "COM4", "COM5", "LPT1",
                                "LPT2", "LPT3", "LPT4", "LPT5", "Archivo"};

// The three views of the table map: code, name, and a small drawing of it.
const struct {
    // The code is what SelVista stores and is not the position: "2" stands at position 1 and "3"
    // at position 2. The picker and DibujoVista go by position, so a new view needs its place in
    // all of them.
    const char* codigo;
    const char* nombre;
} kVistas[] = {{"0", "Vista Clasica"}, {"2", "Vista Panoramica"}, {"3", "Vista Grafica"}};

// A code outside the list, such as "1" or an empty text, gets the name of the first view, in line
// with EligeVista, which turns it into "0".
QString NombreVista(const QString& codigo)
{
    for (const auto& v : kVistas)
        if (codigo == QLatin1String(v.codigo))
            return QString::fromLatin1(v.nombre);
    return QString::fromLatin1(kVistas[0].nombre);
}

QComboBox* ListaPuertos(QWidget* padre, const char* nombre)
{
    auto* c = new QComboBox(padre);
    c->setObjectName(QLatin1String(nombre));
    for (const char* p : kPuertos)
        c->addItem(QLatin1String(p));
    // A combo box selects its first entry when it is filled, so without this an untouched device
    // would seem to be on COM1. Index -1 means no port, which PuertoDeLista returns as an empty
    // text.
    c->setCurrentIndex(-1);
    c->setMinimumWidth(110);
    return c;
}

QSpinBox* EditCopias(QWidget* padre, const char* nombre)
{
    auto* s = new QSpinBox(padre);
    s->setObjectName(QLatin1String(nombre));
    // Two digits at most, the same limit CargaFila applies when it reads a count. Zero is allowed
    // here so that a stored 0 can be shown; SalidaCopias raises it to 1 when the field is left.
    s->setRange(0, 99);
    s->setValue(1);
    s->setMaximumWidth(60);
    return s;
}

// Shows a stored port: "Arch" as "Archivo"; a port the list lacks (a file
// path, a sixth port) is added so that saving keeps it.
void MuestraPuerto(QComboBox* lista, const QString& puerto)
{
    const QString texto = puerto == QLatin1String("Arch") ? QStringLiteral("Archivo") : puerto.trimmed();
    if (texto.isEmpty()) {
        lista->setCurrentIndex(-1);
        return;
    }
    // The default search compares the whole text and its case, so a stored "lpt1" becomes an entry
    // of its own beside "LPT1" and is saved back unchanged.
    int i = lista->findText(texto);
    if (i < 0) {
        lista->addItem(texto);
        i = lista->count() - 1;
    }
    lista->setCurrentIndex(i);
}

// The port a list stands for: "Archivo" is stored as its first four characters.
QString PuertoDeLista(const QComboBox* lista)
{
    // Without a selection the result is empty. "Archivo" gives "Arch", which MuestraPuerto turns
    // back into "Archivo", so loading and saving leave the field as it was.
    const QString texto = lista->currentIndex() < 0 ? QString() : lista->currentText();
    return texto == QLatin1String("Archivo") ? texto.left(4) : texto;
}

// A small picture of a table map view for the picker.
QIcon DibujoVista(int cual)
{
    // The picture has the size the picker sets for its icons, so it is drawn unscaled. The
    // argument is the position in kVistas, not the stored code.
    QPixmap p(96, 64);
    p.fill(Qt::white);
    QPainter g(&p);
    g.setPen(Qt::darkGray);
    g.drawRect(0, 0, 95, 63);
    g.setBrush(QColor(0, 128, 0));
    if (cual == 0) {
        // Three rows of four tables: the last one starts at x = 8 + 3 * 21 = 71 and y = 8 + 2 * 18
        // = 44, and with 14 by 12 it stays inside the frame.
        for (int f = 0; f < 3; ++f)
            for (int c = 0; c < 4; ++c)
                g.drawRect(8 + c * 21, 8 + f * 18, 14, 12);
    } else if (cual == 1) {
        for (int c = 0; c < 6; ++c)
            g.drawRect(6 + c * 15, 24, 10, 14);
    } else {
        g.drawEllipse(10, 10, 18, 18);
        g.drawRect(40, 8, 24, 14);
        g.drawEllipse(70, 30, 16, 16);
        g.drawRect(14, 38, 30, 14);
    }
    return QIcon(p);
}

}  // namespace tfmntparamestacion_detail

TFMntParamEstacion::TFMntParamEstacion(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FMntParamEstacion"));
    setWindowTitle(QStringLiteral("Mantencion Parametros de la Estacion"));

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet1 = CreaPestanaEstacion();
    TabSheet2 = CreaPestanaOtras();
    TabFiscal = CreaPestanaFiscal();
    PageControl1->addTab(TabSheet1, QStringLiteral("Parametros Estacion"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Otras Definiciones"));
    PageControl1->addTab(TabFiscal, QStringLiteral("Opciones Fiscales"));
    // Shown only while the fiscal receipt is ticked.
    PageControl1->setTabVisible(2, false);
    // Tab 2 is the fiscal one by order of insertion. The same number is used in Conecta, CargaFila
    // and TabFiscalVisible, so a tab inserted before it means changing them all.
    PageControl1->setTabEnabled(2, false);

    BitAcepta = new QPushButton(QStringLiteral("A&ceptar"), this);
    BitAcepta->setObjectName(QStringLiteral("BitAcepta"));
    BitAbandona = new QPushButton(QStringLiteral("A&bandona"), this);
    BitAbandona->setObjectName(QStringLiteral("BitAbandona"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(PageControl1, 1);
    l->addLayout(FilaBotones({BitAcepta, BitAbandona}));

    // Needs the finished widgets and a full dispositivos_. It also has to come before the row is
    // loaded, because CargaFila relies on the handlers, for instance to keep ChBoleta and ChBolFis
    // from both being ticked.
    Conecta();
    setFixedSize(860, 660);

    // The station row, from the program folder.
    AbreTabla(&TGrupDat, QStringLiteral("GrupDat"), PathPrograma, 0);

    // The salons and the printer names of the installation, as stored now.
    const auto nombre = [](const QString& campo) { return CampoPGenerales(campo).trimmed(); };
    // Salon i goes to position i - 1, the relation CargaFila and BitAceptaClick count on. Empty
    // names are added as well, since skipping one would shift every salon after it.
    for (int i = 1; i <= 8; ++i)
        CbSalon->addItem(nombre(QStringLiteral("Salon%1").arg(i)));
    const struct {
        QCheckBox* caja;
        const char* defecto;
    } kNombres[] = {{ChkValetera, "Meson"},      {ChkComanda, "Cosina"},     {ChkComanda2, "Cosina (2)"},
                    {ChkComanda3, "Cosina (3)"}, {ChkComanda4, "Cosina (4)"}, {ChkComanda5, "Cosina (5)"},
                    {ChkComanda6, "Cosina (6)"}};
    // Position i takes the field Impres(i + 1): ChkComanda2, at position 2, is named by Impres3,
    // or reads "Impresora Cosina (2)" when that field is blank.
    for (int i = 0; i < 7; ++i) {
        const QString n = nombre(QStringLiteral("Impres%1").arg(i + 1));
        kNombres[i].caja->setText(QStringLiteral("Impresora ") +
                                  (n.isEmpty() ? QString::fromLatin1(kNombres[i].defecto) : n));
    }
}

// The table stays open as long as the dialog exists, since loading, saving and the folder chooser
// all work on this same object.
TFMntParamEstacion::~TFMntParamEstacion() { TGrupDat.Close(); }

// Builds the first tab and registers each device through fila. Widgets that are hidden here are
// still needed: CargaFila and BitAceptaClick use them to carry values of the row.
QWidget* TFMntParamEstacion::CreaPestanaEstacion()
{
    namespace d = tfmntparamestacion_detail;
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("TabSheet1"));

    auto* gPath = new QGroupBox(QStringLiteral("Ubicacion de Archivos de Datos"), w);
    EdPath = new QLineEdit(gPath);
    EdPath->setObjectName(QStringLiteral("EdPath"));
    EdPath->setReadOnly(true);
    EdPath->setCursor(Qt::PointingHandCursor);
    EdPath->setToolTip(QStringLiteral("Pulse para cambiar la carpeta de datos"));
    // A line edit has no clicked signal, so eventFilter watches for the mouse release and opens
    // the chooser.
    EdPath->installEventFilter(this);
    (new QHBoxLayout(gPath))->addWidget(EdPath);

    auto* gTipo = new QGroupBox(QStringLiteral("Tipo de Estacion"), w);
    RbPVC = new QRadioButton(QStringLiteral("Punto de Venta y Caja"), gTipo);
    RbPVC->setObjectName(QStringLiteral("RbPVC"));
    RbPV = new QRadioButton(QStringLiteral("Solo Punto de Venta"), gTipo);
    RbPV->setObjectName(QStringLiteral("RbPV"));
    RbC = new QRadioButton(QStringLiteral("Venta directa (Pub's)"), gTipo);
    RbC->setObjectName(QStringLiteral("RbC"));
    ChPanel = new QCheckBox(QStringLiteral("Mostrar Panel de Estadisticas"), gTipo);
    ChPanel->setObjectName(QStringLiteral("ChPanel"));
    auto* lTipo = new QVBoxLayout(gTipo);
    lTipo->addWidget(RbPVC);
    lTipo->addWidget(RbPV);
    lTipo->addWidget(RbC);
    lTipo->addWidget(ChPanel);
    // Conecta has not run yet, so this sets the default type without starting TipoEstacionClick;
    // FormActivate calls that itself.
    RbPVC->setChecked(true);
    // The other two types are not offered, yet CargaFila still selects them for a row holding "2"
    // or "3", and saving writes the same type back.
    RbPV->hide();
    RbC->hide();
    ChPanel->hide();

    // The devices, in the order they are saved.
    auto* gDisp = new QGroupBox(QStringLiteral("Impresoras y gabeta"), w);
    auto* grilla = new QGridLayout(gDisp);
    grilla->setVerticalSpacing(2);
    grilla->addWidget(new QLabel(QStringLiteral("Conectada en puerto:"), gDisp), 0, 1);
    grilla->addWidget(new QLabel(QStringLiteral("Copias:"), gDisp), 0, 2);
    // Adds one device as a grid row and records its widgets with the names of its flag, port and
    // copies fields. A null copias means the device has no count; it then gets no warning mark,
    // and its copies field is not used. The names must be literals or live equally long, as later
    // loads and saves read them.
    const auto fila = [&](const char* nombreCaja, const QString& titulo, QComboBox* lista, QSpinBox* copias,
                          const char* flag, const char* puerto, const char* campoCopias) {
        auto* caja = new QCheckBox(titulo, gDisp);
        caja->setObjectName(QLatin1String(nombreCaja));
        // The headings occupy row 0, so rowCount is 1 for the first device, 2 for the next, and so
        // on: the order of the calls is the order on screen.
        const int f = grilla->rowCount();
        grilla->addWidget(caja, f, 0);
        lista->setParent(gDisp);
        grilla->addWidget(lista, f, 1);
        Dispositivo dsp{caja, lista, copias, nullptr, flag, puerto, campoCopias};
        if (copias) {
            copias->setParent(gDisp);
            grilla->addWidget(copias, f, 2);
            auto* marca = new QLabel(gDisp);
            marca->setObjectName(QStringLiteral("Marca") + copias->objectName());
            marca->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16, 16));
            marca->setToolTip(QStringLiteral("Sin copias: se imprime una"));
            marca->hide();
            grilla->addWidget(marca, f, 3);
            dsp.marca = marca;
        }
        // The list keeps a copy, so the mark has to be in dsp before this line.
        dispositivos_.append(dsp);
        return caja;
    };
    cbFacturas = d::ListaPuertos(gDisp, "cbFacturas");
    cbMeson = d::ListaPuertos(gDisp, "cbMeson");
    cbCocina = d::ListaPuertos(gDisp, "cbCocina");
    cbComanda2 = d::ListaPuertos(gDisp, "cbComanda2");
    cbComanda3 = d::ListaPuertos(gDisp, "cbComanda3");
    cbComanda4 = d::ListaPuertos(gDisp, "cbComanda4");
    cbComanda5 = d::ListaPuertos(gDisp, "cbComanda5");
    cbComanda6 = d::ListaPuertos(gDisp, "cbComanda6");
    cbBoleta = d::ListaPuertos(gDisp, "cbBoleta");
    cbGabeta = d::ListaPuertos(gDisp, "cbGabeta");
    cbEtiqueta = d::ListaPuertos(gDisp, "cbEtiqueta");
    EdTk1 = d::EditCopias(gDisp, "EdTk1");
    EdTk2 = d::EditCopias(gDisp, "EdTk2");
    EdTk3 = d::EditCopias(gDisp, "EdTk3");
    EdTk4 = d::EditCopias(gDisp, "EdTk4");
    EdTk5 = d::EditCopias(gDisp, "EdTk5");
    EdTk6 = d::EditCopias(gDisp, "EdTk6");
    ChkFactura = fila("ChkFactura", QStringLiteral("Impresora Facturas"), cbFacturas, nullptr, "ImpFactura",
                      "ImpFacPto", "");
    // The title is empty for this box and the six ChkComanda ones; the constructor writes it from
    // the installation's printer names.
    ChkValetera = fila("ChkValetera", QString(), cbMeson, nullptr, "ImpValeter", "ImpValPto", "");
    ChkComanda = fila("ChkComanda", QString(), cbCocina, EdTk1, "Comanda", "ComandPto", "ComandCod");
    ChkComanda2 = fila("ChkComanda2", QString(), cbComanda2, EdTk2, "Comanda2", "ComandPt2", "ComandCo2");
    ChkComanda3 = fila("ChkComanda3", QString(), cbComanda3, EdTk3, "Comanda3", "ComandPt3", "ComandCo3");
    ChkComanda4 = fila("ChkComanda4", QString(), cbComanda4, EdTk4, "Comanda4", "ComandPt4", "ComandCo4");
    ChkComanda5 = fila("ChkComanda5", QString(), cbComanda5, EdTk5, "Comanda5", "ComandPt5", "ComandCo5");
    ChkComanda6 = fila("ChkComanda6", QString(), cbComanda6, EdTk6, "Comanda6", "ComandPt6", "ComandCo6");
    ChkBoletera = fila("ChkBoletera", QStringLiteral("Impresora Boletera"), cbBoleta, nullptr, "ImpBoleter",
                       "ImpBolPto", "");
    ChkGabetera = fila("ChkGabetera", QStringLiteral("Gabeta de dinero"), cbGabeta, nullptr, "Gabeta", "GabetaPto", "");
    ChkCodBarra = fila("ChkCodBarra", QStringLiteral("Impresora Etiquetas"), cbEtiqueta, nullptr, "ImpBarra",
                       "ImpBarPto", "");
    grilla->setColumnStretch(4, 1);
    grilla->setRowStretch(grilla->rowCount(), 1);

    auto* gPar = new QGroupBox(QStringLiteral("Parametros para esta Estacion"), w);
    ChBoleta = new QCheckBox(QStringLiteral("Activa Boletas ? "), gPar);
    ChBoleta->setObjectName(QStringLiteral("ChBoleta"));
    ChFactura = new QCheckBox(QStringLiteral("Activa Facturas ? "), gPar);
    ChFactura->setObjectName(QStringLiteral("ChFactura"));
    ChNCredit = new QCheckBox(QStringLiteral("Activa G/Despacho ? "), gPar);
    ChNCredit->setObjectName(QStringLiteral("ChNCredit"));
    ChBolFis = new QCheckBox(QStringLiteral("Utiliza boleta fiscal"), gPar);
    ChBolFis->setObjectName(QStringLiteral("ChBolFis"));
    ChValeBoleta = new QCheckBox(QStringLiteral("Emite pre-cuenta en imp. Fiscal :"), gPar);
    ChValeBoleta->setObjectName(QStringLiteral("ChValeBoleta"));
    ChValeBoleta->setLayoutDirection(Qt::RightToLeft);
    auto* etBoleta = new QLabel(QStringLiteral("Boleta con:"), gPar);
    RbDetalle = new QRadioButton(QStringLiteral("Detalle"), gPar);
    RbDetalle->setObjectName(QStringLiteral("RbDetalle"));
    RbTotal = new QRadioButton(QStringLiteral("Solo Total"), gPar);
    RbTotal->setObjectName(QStringLiteral("RbTotal"));
    // Radio buttons with the same parent exclude one another. The three pairs all sit in gPar, so
    // without a group for each, choosing "Detalle" would clear the payment answers too.
    auto* grupoBoleta = new QButtonGroup(gPar);
    grupoBoleta->addButton(RbDetalle);
    grupoBoleta->addButton(RbTotal);
    EdVN1 = d::EditCopias(gPar, "EdVN1");
    EdVN2 = d::EditCopias(gPar, "EdVN2");
    auto* etEstacion = new QLabel(QStringLiteral("Esta estacion"), gPar);
    RbCapDetSi = new QRadioButton(QStringLiteral("Si"), gPar);
    RbCapDetSi->setObjectName(QStringLiteral("RbCapDetSi"));
    RbCapDetNo = new QRadioButton(QStringLiteral("No"), gPar);
    RbCapDetNo->setObjectName(QStringLiteral("RbCapDetNo"));
    auto* grupoDet = new QButtonGroup(gPar);
    grupoDet->addButton(RbCapDetSi);
    grupoDet->addButton(RbCapDetNo);
    RbCapForSi = new QRadioButton(QStringLiteral("Si"), gPar);
    RbCapForSi->setObjectName(QStringLiteral("RbCapForSi"));
    RbCapForNo = new QRadioButton(QStringLiteral("No"), gPar);
    RbCapForNo->setObjectName(QStringLiteral("RbCapForNo"));
    auto* grupoFor = new QButtonGroup(gPar);
    grupoFor->addButton(RbCapForSi);
    grupoFor->addButton(RbCapForNo);
    auto* etFor = new QLabel(QStringLiteral("Captura formas de pago:"), gPar);

    auto* lPar = new QGridLayout(gPar);
    lPar->setVerticalSpacing(2);
    lPar->addWidget(ChBoleta, 0, 0, 1, 3);
    lPar->addWidget(ChFactura, 1, 0, 1, 3);
    lPar->addWidget(ChNCredit, 2, 0, 1, 3);
    lPar->addWidget(ChBolFis, 3, 0, 1, 3);
    lPar->addWidget(ChValeBoleta, 4, 0, 1, 3, Qt::AlignLeft);
    lPar->addWidget(etBoleta, 5, 0);
    lPar->addWidget(RbDetalle, 5, 1);
    lPar->addWidget(RbTotal, 5, 2);
    lPar->addWidget(new QLabel(QStringLiteral("Nro. Cuentas a imprimir en Mesas:"), gPar), 6, 0, 1, 2);
    lPar->addWidget(EdVN1, 6, 2);
    lPar->addWidget(new QLabel(QStringLiteral("Nro. Cuentas a imprimir en Ventas:"), gPar), 7, 0, 1, 2);
    lPar->addWidget(EdVN2, 7, 2);
    lPar->addWidget(etEstacion, 8, 0, 1, 3);
    lPar->addWidget(new QLabel(QStringLiteral("Captura detalle del pago:"), gPar), 9, 0);
    lPar->addWidget(RbCapDetSi, 9, 1);
    lPar->addWidget(RbCapDetNo, 9, 2);
    lPar->addWidget(etFor, 10, 0);
    lPar->addWidget(RbCapForSi, 10, 1);
    lPar->addWidget(RbCapForNo, 10, 2);
    lPar->setRowStretch(11, 1);
    // Kept as stored, not offered: invoices and guides, the receipt's detail,
    // the "No" of the payment capture and the payment-forms capture.
    ChFactura->hide();
    ChNCredit->hide();
    ChValeBoleta->hide();
    etBoleta->hide();
    RbDetalle->hide();
    RbTotal->hide();
    RbCapDetNo->hide();
    etFor->hide();
    RbCapForSi->hide();
    RbCapForNo->hide();

    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(gTipo);
    izquierda->addWidget(gPar, 1);
    auto* abajo = new QHBoxLayout;
    abajo->addWidget(gDisp, 3);
    abajo->addLayout(izquierda, 2);
    auto* l = new QVBoxLayout(w);
    l->addWidget(gPath);
    l->addLayout(abajo, 1);
    return w;
}

QWidget* TFMntParamEstacion::CreaPestanaOtras()
{
    namespace d = tfmntparamestacion_detail;
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("TabSheet2"));
    const auto caja = [w](const char* nombre, const char* texto) {
        auto* c = new QCheckBox(QString::fromLatin1(texto), w);
        c->setObjectName(QLatin1String(nombre));
        return c;
    };
    ChAperturaC = caja("ChAperturaC", "Solicitar siempre la apertura de Caja al entrar al modulo de Ventas.");
    // Shown but not changeable: CargaFila ticks it from the row. BitAceptaClick therefore saves it
    // by isChecked alone, because marcada would count a disabled box as off.
    ChAperturaC->setEnabled(false);
    ChbInfMesa = caja("ChbInfMesa", "Mostrar informacion de mesas");
    // A parent of their own makes these two buttons exclude only each other.
    auto* pConsumo = new QWidget(w);
    ChbConsumo = new QRadioButton(QStringLiteral("Mostrar total de consumo en mesas"), pConsumo);
    ChbConsumo->setObjectName(QStringLiteral("ChbConsumo"));
    ChbComentario = new QRadioButton(QStringLiteral("No mostrar total consumo "), pConsumo);
    ChbComentario->setObjectName(QStringLiteral("ChbComentario"));
    auto* lConsumo = new QVBoxLayout(pConsumo);
    lConsumo->setContentsMargins(24, 0, 0, 0);
    lConsumo->addWidget(ChbConsumo);
    lConsumo->addWidget(ChbComentario);
    chbTipoPub = caja("chbTipoPub", "En comandas usar pantalla tipo Pub's");
    // Fixed on, matching the constant "1" that BitAceptaClick writes to VerTipoPub.
    chbTipoPub->setChecked(true);
    chbTipoPub->setEnabled(false);
    CbSalon = new QComboBox(w);
    CbSalon->setObjectName(QStringLiteral("CbSalon"));
    CbSalon->setMinimumWidth(200);
    auto* lSalon = new QHBoxLayout;
    lSalon->addWidget(new QLabel(QStringLiteral("Comensar siempre en "), w));
    lSalon->addWidget(CbSalon);
    lSalon->addStretch(1);
    ChbSalonSel = caja("ChbSalonSel", "Activar solo el Salon seleccionado");
    ChbPaswordIn = caja("ChbPaswordIn", "Solicitar Pasword solo en ingreso al sistema.");
    ChbMostrarIcono = caja("ChbMostrarIcono", "Mostrar iconos en seleccion de Categorias");
    ChbMostrarFoto = caja("ChbMostrarFoto", "Mostrar fotografias en seleccion de productos");
    ChbVerTotales = caja("ChbVerTotales", "Mostrar totales en comanda x pantalla");

    auto* gPantalla = new QGroupBox(QStringLiteral("Tipo de pantalla para mostrar informacion de mesas"), w);
    ChClasica = new QRadioButton(QStringLiteral("Clasica"), gPantalla);
    ChClasica->setObjectName(QStringLiteral("ChClasica"));
    ChIntegrada = new QRadioButton(QStringLiteral("Integrada"), gPantalla);
    ChIntegrada->setObjectName(QStringLiteral("ChIntegrada"));
    // Not offered, but still selected when ModiMonitor holds "1", so that saving keeps that value.
    ChIntegrada->hide();
    ChPanoramica = new QRadioButton(QStringLiteral("Personalizada"), gPantalla);
    ChPanoramica->setObjectName(QStringLiteral("ChPanoramica"));
    BtVista = new QPushButton(QStringLiteral("Vista ..."), gPantalla);
    BtVista->setObjectName(QStringLiteral("BtVista"));
    LbVista = new QLabel(gPantalla);
    LbVista->setObjectName(QStringLiteral("LbVista"));
    auto* lPantalla = new QHBoxLayout(gPantalla);
    lPantalla->addWidget(ChClasica);
    lPantalla->addWidget(ChIntegrada);
    lPantalla->addWidget(ChPanoramica);
    lPantalla->addWidget(BtVista);
    lPantalla->addWidget(LbVista, 1);

    // The view picker, at the top right of the tab.
    PnVistas = new QFrame(w);
    PnVistas->setObjectName(QStringLiteral("PnVistas"));
    PnVistas->setFrameShape(QFrame::StyledPanel);
    auto* lVistas = new QGridLayout(PnVistas);
    lVistas->addWidget(new QLabel(QStringLiteral("Seleccione el tipo de vista a usar, para\nmostrar las mesas."),
                                  PnVistas),
                       0, 0, 1, 3);
    // These two arrays and kVistas run in parallel: position i gives the member to fill, the
    // object name, the drawing, the caption and the code. Reordering one without the others would
    // make a picture choose the wrong view.
    QPushButton** imagenes[] = {&ImgClasica, &ImgPanoramica, &ImgGrafica};
    const char* nombres[] = {"ImgClasica", "ImgPanoramica", "ImgGrafica"};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(PnVistas);
        b->setObjectName(QLatin1String(nombres[i]));
        b->setIcon(d::DibujoVista(i));
        b->setIconSize(QSize(96, 64));
        b->setFlat(true);
        b->setCursor(Qt::PointingHandCursor);
        // Keeps the pictures out of the focus chain, which Enter also follows through
        // keyPressEvent.
        b->setFocusPolicy(Qt::NoFocus);
        lVistas->addWidget(b, 1, i);
        lVistas->addWidget(new QLabel(QString::fromLatin1(d::kVistas[i].nombre), PnVistas), 2, i, Qt::AlignHCenter);
        *imagenes[i] = b;
        const QString codigo = QString::fromLatin1(d::kVistas[i].codigo);
        // The code is captured by value because the local variable ends with each turn of the
        // loop.
        connect(b, &QPushButton::clicked, this, [this, codigo] { EligeVista(codigo); });
    }
    PnVistas->hide();

    auto* opciones = new QVBoxLayout;
    opciones->addWidget(ChAperturaC);
    opciones->addWidget(ChbInfMesa);
    opciones->addWidget(pConsumo);
    opciones->addWidget(chbTipoPub);
    opciones->addLayout(lSalon);
    opciones->addWidget(ChbSalonSel);
    opciones->addWidget(ChbPaswordIn);
    opciones->addWidget(ChbMostrarIcono);
    opciones->addWidget(ChbMostrarFoto);
    opciones->addWidget(ChbVerTotales);
    opciones->addStretch(1);
    auto* arriba = new QHBoxLayout;
    arriba->addLayout(opciones, 1);
    arriba->addWidget(PnVistas, 0, Qt::AlignTop | Qt::AlignRight);
    auto* l = new QVBoxLayout(w);
    l->addLayout(arriba, 1);
    l->addWidget(gPantalla);
    return w;
}

// Ties the dependent widgets together. Handlers on toggled also run when the program changes a
// box, which loading makes use of; those on clicked answer only to the user.
void TFMntParamEstacion::Conecta()
{
    // Changing the type toggles two buttons, the one left and the one chosen. Acting only on the
    // ticked one runs TipoEstacionClick once per change.
    for (QRadioButton* r : {RbPVC, RbPV, RbC})
        connect(r, &QRadioButton::toggled, this, [this](bool marcado) {
            if (marcado)
                TipoEstacionClick();
        });
    // A device's port (and copies) follow its box, also when the box changes
    // by program.
    for (const Dispositivo& d : dispositivos_) {
        // The entry is captured by value: it holds pointers to widgets, and the loop's reference
        // is gone by the time the signal arrives.
        connect(d.caja, &QCheckBox::toggled, this, [d](bool marcado) {
            d.puerto->setEnabled(marcado);
            if (d.copias)
                d.copias->setEnabled(marcado);
        });
        if (d.copias) {
            QSpinBox* s = d.copias;
            connect(s, &QSpinBox::editingFinished, this, [this, s] { SalidaCopias(s); });
            connect(s, &QSpinBox::valueChanged, this, [this, d] { MuestraMarcaCopias(d); });
        }
    }
    for (QSpinBox* s : {EdVN1, EdVN2})
        connect(s, &QSpinBox::editingFinished, this, [this, s] { SalidaCopias(s); });

    // Together with the next handler this keeps ChBoleta and ChBolFis from both being ticked,
    // though both may be off. Unticking the other box fires its handler in turn, and the chain
    // stops there because that handler ticks nothing.
    connect(ChBoleta, &QCheckBox::toggled, this, [this](bool marcado) {
        if (marcado)
            ChBolFis->setChecked(false);
        RbDetalle->setEnabled(marcado);
        RbTotal->setEnabled(marcado);
    });
    connect(ChBolFis, &QCheckBox::toggled, this, [this](bool marcado) {
        if (marcado) {
            ChBoleta->setChecked(false);
            // Needed when ChBoleta was already off: its setChecked then changes nothing and sends
            // no signal, so its own handler would not disable these buttons.
            RbDetalle->setEnabled(false);
            RbTotal->setEnabled(false);
        }
        ChValeBoleta->setVisible(marcado);
        PageControl1->setTabEnabled(2, marcado);
        PageControl1->setTabVisible(2, marcado);
    });
    // Only the user's tick: loading the row must not move the invoice printer.
    for (QCheckBox* c : {ChFactura, ChNCredit})
        connect(c, &QCheckBox::clicked, this, [this](bool marcado) {
            if (!marcado)
                return;
            // The tick fires the device's own handler, which enables the port list before LPT1 is
            // selected in it.
            ChkFactura->setChecked(true);
            tfmntparamestacion_detail::MuestraPuerto(cbFacturas, QStringLiteral("LPT1"));
        });
    // The payment forms depend on the payment detail: answering no to the detail also sets the
    // forms to "No", so a hidden "Si" is not saved.
    connect(RbCapDetSi, &QRadioButton::toggled, this, [this](bool si) {
        RbCapForSi->setEnabled(si);
        RbCapForNo->setEnabled(si);
        if (!si)
            RbCapForNo->setChecked(true);
    });
    connect(ChbInfMesa, &QCheckBox::toggled, this, [this](bool marcado) {
        ChbConsumo->setEnabled(marcado);
        ChbComentario->setEnabled(marcado);
    });
    connect(ChPanoramica, &QRadioButton::toggled, this, [this] { MuestraBotonVista(); });
    connect(BtVista, &QPushButton::clicked, this, [this] {
        PnVistas->show();
        PnVistas->raise();
    });

    AlPulsar(BitAcepta, this, &TFMntParamEstacion::BitAceptaClick);
    connect(BitAbandona, &QPushButton::clicked, this, &QDialog::reject);
}

void TFMntParamEstacion::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

// Defaults come first and the row second, so stored values win. TipoEstacionClick may tick the
// three document boxes; CargaFila then sets each from its own field. The other order would replace
// what the row says.
void TFMntParamEstacion::FormActivate()
{
    VistaElegida = QStringLiteral("0");
    PageControl1->setCurrentIndex(0);
    TipoEstacionClick();
    for (const Dispositivo& d : dispositivos_) {
        d.puerto->setEnabled(false);
        if (d.copias)
            d.copias->setEnabled(false);
    }
    CargaFila();
    RbPVC->setFocus();
}

// Applies the station type to the boxes that depend on it. With RbPVC the document boxes are
// enabled and ticked, and ticking ChBoleta unticks ChBolFis through its handler. With another type
// they keep their ticks but are disabled, and BitAceptaClick saves a disabled box as "0".
void TFMntParamEstacion::TipoEstacionClick()
{
    const bool conCaja = RbPVC->isChecked();
    for (QCheckBox* c : {ChBoleta, ChFactura, ChNCredit}) {
        c->setEnabled(conCaja);
        if (conCaja)
            c->setChecked(true);
    }
    for (QRadioButton* r : {RbCapDetSi, RbCapDetNo})
        r->setEnabled(conCaja);
    for (QRadioButton* r : {RbCapForSi, RbCapForNo})
        r->setEnabled(conCaja && RbCapDetSi->isChecked());
    ChPanel->setEnabled(RbC->isChecked());
}

// Puts the row into the widgets while the handlers are live, so the order of the steps matters.
// The final part sets the dependent states directly, for the boxes whose value did not change.
void TFMntParamEstacion::CargaFila()
{
    namespace d = tfmntparamestacion_detail;
    TTable& g = TGrupDat;
    g.First();
    const auto campo = [&g](const char* nombre) {
        const QString n = QString::fromLatin1(nombre);
        // A field the table lacks reads as empty: uno then gives false and entero gives 0.
        return g.HasField(n) ? g.FieldByName(n).AsString() : QString();
    };
    const auto uno = [&campo](const char* nombre) { return campo(nombre) == QLatin1String("1"); };
    // Takes at most two digits, which fits the spin boxes: "125" becomes 12 and an empty text 0.
    const auto entero = [&campo](const char* nombre) { return ExtraeDigitos(campo(nombre)).left(2).toInt(); };

    const QString tipo = campo("TipoEstac");
    // The type goes before the document boxes because selecting RbPVC ticks them. A value other
    // than "1", "2" or "3" leaves the current type.
    if (tipo == QLatin1String("2"))
        RbPV->setChecked(true);
    else if (tipo == QLatin1String("3"))
        RbC->setChecked(true);
    else if (tipo == QLatin1String("1"))
        RbPVC->setChecked(true);
    ChPanel->setChecked(uno("EstadCaja"));
    // An empty or zero count is shown as 1.
    EdVN1->setValue(std::max(1, entero("NValesMesas")));
    EdVN2->setValue(std::max(1, entero("NValesVenta")));
    // Counts start at 1 because the device loop below reads them only for attached devices.
    for (const Dispositivo& dsp : dispositivos_)
        if (dsp.copias)
            dsp.copias->setValue(1);
    // If the row has both EmiteBolFi and EmiteBolet at "1", the second tick clears the first, so
    // ChBoleta remains. Swapping these two lines would reverse that.
    ChBolFis->setChecked(uno("EmiteBolFi"));
    ChBoleta->setChecked(uno("EmiteBolet"));
    ChFactura->setChecked(uno("EmiteFactu"));
    ChNCredit->setChecked(uno("EmiteNCred"));
    ChValeBoleta->setChecked(uno("ValeBoleta"));
    ChAperturaC->setChecked(uno("AperturaCaja"));
    const QString monitor = campo("ModiMonitor");
    (monitor == QLatin1String("3") ? ChPanoramica : monitor == QLatin1String("1") ? ChIntegrada : ChClasica)
        ->setChecked(true);
    // A code that kVistas lacks becomes "0"; the call also fills LbVista and closes the picker.
    EligeVista(ExtraeDigitos(campo("SelVista")));
    ChbSalonSel->setChecked(uno("VerSalonSel"));
    ChbPaswordIn->setChecked(uno("PaswordIn"));
    ChbVerTotales->setChecked(uno("VerTotales"));
    ChbMostrarIcono->setChecked(uno("MostrarIcono"));
    ChbMostrarFoto->setChecked(uno("MostrarFoto"));
    ChbInfMesa->setChecked(uno("InformMesa"));
    (uno("VerConsumo") ? ChbConsumo : ChbComentario)->setChecked(true);
    const int salon = ExtraeDigitos(campo("Salon")).left(2).toInt();
    // Stored salons count from 1: "3" selects index 2. Zero, an empty field or a number past the
    // end of the list selects the first salon.
    CbSalon->setCurrentIndex(salon >= 1 && salon <= CbSalon->count() ? salon - 1 : 0);
    (uno("CapDetalle") ? RbCapDetSi : RbCapDetNo)->setChecked(true);
    (uno("CapForPago") ? RbCapForSi : RbCapForNo)->setChecked(true);
    RbTotal->setChecked(true);
    EdPath->setText(campo("PathDbfs"));

    for (const Dispositivo& dsp : dispositivos_) {
        if (!uno(dsp.campoFlag))
            continue;
        dsp.caja->setChecked(true);
        d::MuestraPuerto(dsp.puerto, campo(dsp.campoPuerto));
        // Unlike the account counts above, a stored 0 is not raised to 1, so MuestraMarcaCopias
        // can show its warning.
        if (dsp.copias)
            dsp.copias->setValue(ExtraeDigitos(campo(dsp.campoCopias)).left(2).toInt());
    }
    // A box that was already in its loaded state sent no signal, so ports, counts and marks are
    // brought in line here for all devices.
    for (const Dispositivo& dsp : dispositivos_) {
        dsp.puerto->setEnabled(dsp.caja->isChecked());
        if (dsp.copias)
            dsp.copias->setEnabled(dsp.caja->isChecked());
        MuestraMarcaCopias(dsp);
    }
    // The rules also hold for boxes the load left as they were.
    const bool fiscal = ChBolFis->isChecked();
    ChValeBoleta->setVisible(fiscal);
    PageControl1->setTabEnabled(2, fiscal);
    PageControl1->setTabVisible(2, fiscal);
    RbDetalle->setEnabled(ChBoleta->isChecked());
    RbTotal->setEnabled(ChBoleta->isChecked());
    ChbConsumo->setEnabled(ChbInfMesa->isChecked());
    ChbComentario->setEnabled(ChbInfMesa->isChecked());
    // Both conditions count: "Si" may be checked while the station type has it disabled, and then
    // the payment forms stay disabled as well.
    RbCapForSi->setEnabled(RbCapDetSi->isChecked() && RbCapDetSi->isEnabled());
    RbCapForNo->setEnabled(RbCapDetSi->isChecked() && RbCapDetSi->isEnabled());
    MuestraBotonVista();
}

// Shows the warning for an attached device with zero copies. The mark and the count are created
// together in fila, so testing marca first also keeps a null copias from being used.
void TFMntParamEstacion::MuestraMarcaCopias(const Dispositivo& d)
{
    if (d.marca)
        d.marca->setVisible(d.caja->isChecked() && d.copias->value() == 0);
}

// The picker opens only from BtVista, so it is closed when the button goes away; otherwise it
// would stay open over a choice that no longer applies.
void TFMntParamEstacion::MuestraBotonVista()
{
    BtVista->setVisible(ChPanoramica->isChecked());
    if (!ChPanoramica->isChecked())
        PnVistas->hide();
}

// Runs when a count is left or Enter is pressed. interpretText first turns what was typed into the
// value, and a 0 then becomes 1; for a device count that change also hides its mark through
// valueChanged.
void TFMntParamEstacion::SalidaCopias(QSpinBox* edit)
{
    edit->interpretText();
    if (edit->value() == 0)
        edit->setValue(1);
}

// Keeps VistaElegida within the codes of kVistas by starting at "0" and replacing it only on a
// match. The argument is a reference and must not be VistaElegida itself, which is overwritten
// before the comparison.
void TFMntParamEstacion::EligeVista(const QString& codigo)
{
    namespace d = tfmntparamestacion_detail;
    VistaElegida = QStringLiteral("0");
    for (const auto& v : d::kVistas)
        if (codigo == QLatin1String(v.codigo))
            VistaElegida = codigo;
    LbVista->setText(d::NombreVista(VistaElegida));
    PnVistas->hide();
}

// Talks to the folder chooser through globals: ModoLlamada and TablaActual tell it who calls and
// on which table, and Parametro1 carries the folder in and the answer out.
void TFMntParamEstacion::EdPathClick()
{
    const QString modo = ModoLlamada;
    TTable* const tabla = TablaActual;
    ModoLlamada = QStringLiteral("Estacion");
    Parametro1 = EdPath->text();
    TablaActual = &TGrupDat;
    // Puts both globals back in its destructor, so the caller's values return even if the chooser
    // throws. Parametro1 is left out because it holds the answer.
    struct Devuelve {
        QString modo;
        TTable* tabla;
        ~Devuelve()
        {
            ModoLlamada = modo;
            TablaActual = tabla;
        }
    } devuelve{modo, tabla};
    MuestraForma<TFDefinePath>();
    // If the chooser leaves Parametro1 alone, the same path is written back. The row itself gets
    // the path in BitAceptaClick.
    EdPath->setText(Parametro1);
}

// Saves all tabs in one write and then updates the running station. Since accept comes last, an
// exception from the write leaves the dialog open and the station's globals untouched.
void TFMntParamEstacion::BitAceptaClick()
{
    namespace d = tfmntparamestacion_detail;
    TTable& g = TGrupDat;
    g.First();
    const auto uno = [](bool si) { return si ? QStringLiteral("1") : QStringLiteral("0"); };
    // A tick counts only on an enabled box: with RbPV selected, ChBoleta may still look ticked,
    // but EmiteBolet gets "0".
    const auto marcada = [](const QCheckBox* c) { return c->isChecked() && c->isEnabled(); };
    // With an empty table there is no row to change, which is what the second argument reports.
    EscribeFila(g, g.IsEmpty(), [&] {
        const auto asigna = [&g](const char* campo, const QString& valor) {
            g.FieldByName(QString::fromLatin1(campo)) = valor;
        };
        asigna("TipoEstac", RbPV->isChecked() ? QStringLiteral("2") : RbC->isChecked() ? QStringLiteral("3")
                                                                                      : QStringLiteral("1"));
        g.FieldByName(QStringLiteral("NValesMesas")) = EdVN1->value();
        g.FieldByName(QStringLiteral("NValesVenta")) = EdVN2->value();
        asigna("EmiteBolFi", uno(marcada(ChBolFis)));
        asigna("EmiteBolet", uno(marcada(ChBoleta)));
        asigna("EmiteFactu", uno(marcada(ChFactura)));
        asigna("EmiteNCred", uno(marcada(ChNCredit)));
        asigna("ValeBoleta", uno(marcada(ChValeBoleta)));
        asigna("PathDbfs", EdPath->text());
        for (const Dispositivo& dsp : dispositivos_) {
            const bool conectado = dsp.caja->isChecked();
            asigna(dsp.campoFlag, uno(conectado));
            // A device not attached has no port: the running station prints
            // only to the ports the row names.
            asigna(dsp.campoPuerto, conectado ? d::PuertoDeLista(dsp.puerto) : QString());
            // Written for unattached devices too; the next load ignores that number and shows 1.
            if (dsp.copias)
                asigna(dsp.campoCopias, QString::number(dsp.copias->value()));
        }
        asigna("EstadCaja", uno(ChPanel->isChecked()));
        asigna("CapDetalle", uno(RbCapDetSi->isChecked()));
        asigna("CapForPago", uno(RbCapForSi->isChecked()));
        asigna("BolTotDeta", uno(RbDetalle->isChecked()));
        asigna("InformMesa", uno(ChbInfMesa->isChecked()));
        asigna("VerConsumo", uno(ChbConsumo->isChecked()));
        asigna("VerTipoPub", QStringLiteral("1"));
        asigna("VerSalonSel", uno(ChbSalonSel->isChecked()));
        asigna("VerTotales", uno(ChbVerTotales->isChecked()));
        asigna("PaswordIn", uno(ChbPaswordIn->isChecked()));
        asigna("SelVista", VistaElegida);
        asigna("MostrarIcono", uno(ChbMostrarIcono->isChecked()));
        asigna("MostrarFoto", uno(ChbMostrarFoto->isChecked()));
        // This field and ModiMonitor are written only where the table has them; the other fields
        // are assigned without a test and have to exist.
        if (g.HasField(QStringLiteral("AperturaCaja")))
            asigna("AperturaCaja", uno(ChAperturaC->isChecked()));
        if (g.HasField(QStringLiteral("ModiMonitor")))
            asigna("ModiMonitor", ChPanoramica->isChecked()  ? QStringLiteral("3")
                                  : ChIntegrada->isChecked() ? QStringLiteral("1")
                                                             : QStringLiteral("0"));
        // No selection is index -1, raised to 0 and stored as "1"; index 2 is stored as "3".
        // CargaFila does the reverse.
        asigna("Salon", QString::number(std::max(0, CbSalon->currentIndex()) + 1));
    });
    // Done before AplicaCopiasEstacion, which takes its values from this same table object.
    g.Refresh();

    // The running station takes the row at once; the data folder stays where
    // the chooser put it, and the open tables with it.
    AperturaCajaEstacion = QStringLiteral("0");
    NoEmiteDocEstacion = QStringLiteral("0");
    AplicaCopiasEstacion(g);
    accept();
}

void TFMntParamEstacion::keyPressEvent(QKeyEvent* e)
{
    // Enter moves to the next field as Tab does. On a push button it goes on to QDialog, which
    // presses it; without this test, Enter in a field could press a button and close the dialog
    // half filled.
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (enter && !qobject_cast<QPushButton*>(focusWidget())) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool TFMntParamEstacion::eventFilter(QObject* objeto, QEvent* e)
{
    if (objeto == EdPath && e->type() == QEvent::MouseButtonRelease) {
        EjecutaProtegido([this] { EdPathClick(); });
        // Handled here, so the release does not reach the line edit. The other events of EdPath
        // pass through as usual.
        return true;
    }
    return QDialog::eventFilter(objeto, e);
}

// Reports the flag set for the tab itself, so the answer does not depend on which tab is in front.
bool TFMntParamEstacion::TabFiscalVisible() const { return PageControl1->isTabVisible(2); }
