/*
 * Shows sales from several angles on eight tabs: by day, cashier, waiter, clients and month, plus
 * the cash count, the statistics and the balancing figures. FormCreate makes three temporary
 * tables and the models that link them to the grids, FormActivate sets the working month and does
 * the first load, and from then on changing tab or month runs the loader concerned. Three grids
 * read the same table, Temporal, so its rows have to suit the tab on view. The flag cajero_
 * decides which tabs are offered and which register is used.
 */
#include "cash/tfvtageneral.h"
#include "cash/tfvtageneral_detalle.h"

#include "cash/cierrecaja.h"
#include "core/caja_base.h"
#include "core/comandos.h"
#include "core/globales.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/formatos.h"
#include "platform/mensajes.h"
#include "platform/modelotabla.h"
#include "platform/piezasforma.h"
#include "reports/informesgastos.h"
#include "reports/tfqtventamensual.h"

#include <QComboBox>
#include <array>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QMap>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

// Builds the pages first, connects the signals next and calls FormCreate last. Adding the first
// page already makes QTabWidget announce a current tab, so connecting currentChanged any earlier
// would start a loader before the tables exist.
TFVtaGeneral::TFVtaGeneral(QWidget* parent)
    : QDialog(parent), Temporal(this, QStringLiteral("Temporal")), TempDia(this, QStringLiteral("TempDia")),
      TempMClie(this, QStringLiteral("TempMClie"))
{
    using namespace tfvtageneral_detail;
    setObjectName(QStringLiteral("FVtaGeneral"));
    setWindowTitle(QStringLiteral("Venta General"));
    auto* raiz = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    raiz->addWidget(PageControl1, 1);

    // Creates a page, stores it in the member passed by reference and returns its layout. The
    // member is set before the function returns, so the lines that follow can use it as the parent
    // of their widgets.
    const auto pagina = [&](QWidget*& w, const char* nombre, const char* titulo) {
        w = new QWidget(PageControl1);
        w->setObjectName(QLatin1String(nombre));
        PageControl1->addTab(w, QString::fromLatin1(titulo));
        return new QVBoxLayout(w);
    };

    // General
    {
        QVBoxLayout* v = pagina(TsGeneral, "TsGeneral", "General");
        cbMesD = ComboMes(TsGeneral, "cbMesD");
        EdAnoD = EditAno(TsGeneral, "EdAnoD");
        v->addLayout(FilaMes(TsGeneral, cbMesD, EdAnoD));
        auto* h = new QHBoxLayout;
        DBGrid2 = Grilla(TsGeneral, "DBGrid2");
        h->addWidget(DBGrid2, 1);
        auto* g = new QGridLayout;
        stAperturas = Valor(g, 0, QStringLiteral("Aperturas de Cajas:"), "stAperturas", TsGeneral);
        stLlevarD = Valor(g, 1, QStringLiteral("Ventas para Llevar:"), "stLlevarD", TsGeneral);
        stServirD = Valor(g, 2, QStringLiteral("Ventas para Servir:"), "stServirD", TsGeneral);
        stGastosD = Valor(g, 3, QStringLiteral("(-) Gastos Caja:"), "stGastosD", TsGeneral);
        stGastosCheD = Valor(g, 4, QStringLiteral("(-) Gastos Cheque:"), "stGastosCheD", TsGeneral);
        stTotalCajaD = Valor(g, 5, QStringLiteral("(=) Total Caja al Cierre: "), "stTotalCajaD", TsGeneral);
        // Rows 0 to 5 hold the figures, and the empty row 6 takes the spare height so that they
        // stay together at the top. A further figure has to push this number down by one.
        g->setRowStretch(6, 1);
        h->addLayout(g);
        v->addLayout(h, 1);
        auto* t = new QGridLayout;
        stTotalD = Valor(t, 0, QStringLiteral("Total Ventas del Mes:"), "stTotalD", TsGeneral);
        v->addLayout(t);
    }
    // Ventas x Cajero
    {
        QVBoxLayout* v = pagina(TsBoletas, "TsBoletas", "Ventas x Cajero");
        CbMesC = ComboMes(TsBoletas, "CbMesC");
        EdAnoC = EditAno(TsBoletas, "EdAnoC");
        QHBoxLayout* f = FilaMes(TsBoletas, CbMesC, EdAnoC);
        f->addWidget(new QLabel(QStringLiteral("Fecha:"), TsBoletas));
        EdFecDesde = new QLineEdit(TsBoletas);
        EdFecDesde->setObjectName(QStringLiteral("EdFecDesde"));
        EdFecDesde->setMaximumWidth(100);
        // Sends the box's key presses through eventFilter first, where Enter gets its own meaning.
        EdFecDesde->installEventFilter(this);
        f->addWidget(EdFecDesde);
        spCamFecha = new QPushButton(QStringLiteral("..."), TsBoletas);
        spCamFecha->setObjectName(QStringLiteral("spCamFecha"));
        spCamFecha->setToolTip(QStringLiteral("Selecciona nueva Fecha"));
        f->addWidget(spCamFecha);
        v->addLayout(f);
        auto* h = new QHBoxLayout;
        DBGrid1 = Grilla(TsBoletas, "DBGrid1");
        h->addWidget(DBGrid1, 1);
        auto* g = new QGridLayout;
        // Row 0 is laid out by hand because it shows a name; the amounts made with Valor start at
        // row 1, and the stretch below them is on row 7.
        g->addWidget(new QLabel(QStringLiteral("** Ventas Cajero:"), TsBoletas), 0, 0);
        stNomCajero = new QLabel(TsBoletas);
        stNomCajero->setObjectName(QStringLiteral("stNomCajero"));
        g->addWidget(stNomCajero, 0, 1);
        stAperturaC = Valor(g, 1, QStringLiteral("Apertura de Caja:"), "stAperturaC", TsBoletas);
        stLlevarC = Valor(g, 2, QStringLiteral("Venta para Llevar:"), "stLlevarC", TsBoletas);
        stServirC = Valor(g, 3, QStringLiteral("Venta para Servir:"), "stServirC", TsBoletas);
        stDeliveryC = Valor(g, 4, QStringLiteral("Ventas Delivery:"), "stDeliveryC", TsBoletas);
        stGastosC = Valor(g, 5, QStringLiteral("(-) Gastos Caja:"), "stGastosC", TsBoletas);
        stRendirC = Valor(g, 6, QStringLiteral("(=) Total a Rendir: "), "stRendirC", TsBoletas);
        g->setRowStretch(7, 1);
        h->addLayout(g);
        v->addLayout(h, 1);
        auto* t = new QGridLayout;
        stTotal = Valor(t, 0, QStringLiteral("Total Venta:"), "stTotal", TsBoletas);
        v->addLayout(t);
    }
    // Ventas x Garzon
    {
        QVBoxLayout* v = pagina(tsGarzon, "tsGarzon", "Ventas x Garzon");
        cbMesG = ComboMes(tsGarzon, "cbMesG");
        EdAnoG = EditAno(tsGarzon, "EdAnoG");
        v->addLayout(FilaMes(tsGarzon, cbMesG, EdAnoG));
        DBGrid3 = Grilla(tsGarzon, "DBGrid3");
        v->addWidget(DBGrid3, 1);
        auto* t = new QGridLayout;
        stTotComis = Valor(t, 0, QStringLiteral("Total Comisiones del Mes:"), "stTotComis", tsGarzon);
        v->addLayout(t);
    }
    // Cltes x Garzon
    {
        QVBoxLayout* v = pagina(TotCltGarzon, "TotCltGarzon", "Cltes x Garzon");
        cbMesT = ComboMes(TotCltGarzon, "cbMesT");
        EdAnoT = EditAno(TotCltGarzon, "EdAnoT");
        v->addLayout(FilaMes(TotCltGarzon, cbMesT, EdAnoT));
        DBGrid4 = Grilla(TotCltGarzon, "DBGrid4");
        v->addWidget(DBGrid4, 1);
        auto* t = new QGridLayout;
        stTotComis2 = Valor(t, 0, QStringLiteral("Total Comisiones del Mes:"), "stTotComis2", TotCltGarzon);
        v->addLayout(t);
    }
    // Venta x Mes
    {
        QVBoxLayout* v = pagina(TsPorMes, "TsPorMes", "Venta x Mes");
        cbMes = ComboMes(TsPorMes, "cbMes");
        EdAno = EditAno(TsPorMes, "EdAno");
        v->addLayout(FilaMes(TsPorMes, cbMes, EdAno));
        auto* g = new QGridLayout;
        stLlevarM = Valor(g, 0, QStringLiteral("Venta para Llevar:"), "stLlevarM", TsPorMes);
        stServirM = Valor(g, 1, QStringLiteral("Venta para Servir:"), "stServirM", TsPorMes);
        stDeliveryM = Valor(g, 2, QStringLiteral("Ventas Delivery:"), "stDeliveryM", TsPorMes);
        stTotalM = Valor(g, 3, QStringLiteral("Total Ventas:"), "stTotalM", TsPorMes);
        stGastosM = Valor(g, 4, QStringLiteral("(-) Gastos Caja:"), "stGastosM", TsPorMes);
        stGastosCheM = Valor(g, 5, QStringLiteral("(-) Gastos Cheques:"), "stGastosCheM", TsPorMes);
        stUtilidadM = Valor(g, 6, QStringLiteral("(=) Total Utilidad:"), "stUtilidadM", TsPorMes);
        g->setColumnStretch(2, 1);
        v->addLayout(g);
        v->addStretch();
    }
    // Rendicion Caja
    {
        QVBoxLayout* v = pagina(tsRendicion, "tsRendicion", "Rendicion Caja");
        v->addWidget(new QLabel(QStringLiteral("Montos de Venta a Rendir:"), tsRendicion));
        auto* g = new QGridLayout;
        g->addWidget(new QLabel(QStringLiteral("** Ventas Cajero:"), tsRendicion), 0, 0);
        stNomCajero1 = new QLabel(tsRendicion);
        stNomCajero1->setObjectName(QStringLiteral("stNomCajero1"));
        g->addWidget(stNomCajero1, 0, 1);
        stApertura = Valor(g, 1, QStringLiteral("Apertura de Caja: "), "stApertura", tsRendicion);
        EdEfectivo = Edit(g, 2, QStringLiteral("Efectivo:"), "EdEfectivo", tsRendicion);
        EdDebito = Edit(g, 3, QStringLiteral("T/Debito:"), "EdDebito", tsRendicion);
        EdVisa = Edit(g, 4, QStringLiteral("T/Credito:"), "EdVisa", tsRendicion);
        EdCheques = Edit(g, 5, QStringLiteral("Transferencia:"), "EdCheques", tsRendicion);
        EdChRest = Edit(g, 6, QStringLiteral("Amipass"), "EdChRest", tsRendicion);
        EdOtros = Edit(g, 7, QStringLiteral("Cta.Cte.:"), "EdOtros", tsRendicion);
        EdRetiros = Edit(g, 8, QStringLiteral("Retiros:"), "EdRetiros", tsRendicion);
        EdIngresos = Edit(g, 9, QStringLiteral("Ingresos:"), "EdIngresos", tsRendicion);
        // These two can be filled by the program but not typed into. They still belong in the loop
        // below, because a text set by code must also bring the total up to date.
        EdRetiros->setReadOnly(true);
        EdIngresos->setReadOnly(true);
        stRendido = Valor(g, 10, QStringLiteral("Total Rendido:"), "stRendido", tsRendicion);
        g->setColumnStretch(2, 1);
        v->addLayout(g);
        auto* b = new QHBoxLayout;
        b->addStretch();
        BitF5 = new QPushButton(QStringLiteral("Imprime Cierre"), tsRendicion);
        BitF5->setObjectName(QStringLiteral("BitF5"));
        BitAcepta = new QPushButton(QStringLiteral("Grabar"), tsRendicion);
        BitAcepta->setObjectName(QStringLiteral("BitAcepta"));
        b->addWidget(BitF5);
        b->addWidget(BitAcepta);
        v->addLayout(b);
        v->addStretch();
        for (QLineEdit* e : {EdEfectivo, EdDebito, EdVisa, EdCheques, EdChRest, EdOtros, EdRetiros, EdIngresos}) {
            e->installEventFilter(this);
            // The signal textChanged fires for typed text and for setText alike, so Timer1Timer
            // runs on either kind of change. EjecutaProtegido wraps the call since an exception
            // must not travel out through Qt's signal delivery.
            connect(e, &QLineEdit::textChanged, this, [this] { EjecutaProtegido([this] { Timer1Timer(); }); });
            // Leaving a counted edit leaves a plain whole number in it.
            connect(e, &QLineEdit::editingFinished, this, [e] { e->setText(FormateaNumero(e->text(), 0)); });
        }
    }
    // Estadisticas
    {
        QVBoxLayout* v = pagina(tsEstadisticas, "tsEstadisticas", "Estadisticas");
        cbMesE = ComboMes(tsEstadisticas, "cbMesE");
        EdAnoE = EditAno(tsEstadisticas, "EdAnoE");
        v->addLayout(FilaMes(tsEstadisticas, cbMesE, EdAnoE));
        DBGrid5 = Grilla(tsEstadisticas, "DBGrid5");
        v->addWidget(DBGrid5, 1);
        auto* t = new QGridLayout;
        stTotClientes = Valor(t, 0, QStringLiteral("Clientes"), "stTotClientes", tsEstadisticas);
        stTotMesas = Valor(t, 1, QStringLiteral("Mesas"), "stTotMesas", tsEstadisticas);
        v->addLayout(t);
    }
    // Inf. Cuadratura
    {
        QVBoxLayout* v = pagina(TsInfCuadra, "TsInfCuadra", "Inf. Cuadratura");
        v->addWidget(new QLabel(QStringLiteral("Montos de Venta a Rendir:"), TsInfCuadra));
        auto* g = new QGridLayout;
        g->addWidget(new QLabel(QStringLiteral("** Ventas Cajero:"), TsInfCuadra), 0, 0);
        stNomCajero2 = new QLabel(TsInfCuadra);
        stNomCajero2->setObjectName(QStringLiteral("stNomCajero2"));
        g->addWidget(stNomCajero2, 0, 1);
        stApertura2 = Valor(g, 1, QStringLiteral("Apertura de Caja: "), "stApertura2", TsInfCuadra);
        stEfectivo2 = Valor(g, 2, QStringLiteral("Efectivo:"), "stEfectivo2", TsInfCuadra);
        stDebito2 = Valor(g, 3, QStringLiteral("T/Debito:"), "stDebito2", TsInfCuadra);
        stCredito2 = Valor(g, 4, QStringLiteral("T/Credito:"), "stCredito2", TsInfCuadra);
        stCheque2 = Valor(g, 5, QStringLiteral("Transferencia:"), "stCheque2", TsInfCuadra);
        stChRest2 = Valor(g, 6, QStringLiteral("Che. Rovudizidu:"), "stChRest2", TsInfCuadra);
        stOtros2 = Valor(g, 7, QStringLiteral("Cta.Cte.:"), "stOtros2", TsInfCuadra);
        stPropina2 = Valor(g, 8, QStringLiteral("(-) Propinas:"), "stPropina2", TsInfCuadra);
        stRendido2 = Valor(g, 9, QStringLiteral("Total Rendir:"), "stRendido2", TsInfCuadra);
        g->setColumnStretch(2, 1);
        v->addLayout(g);
        v->addStretch();
    }

    auto* pie = new QHBoxLayout;
    PnProcesa = AvisoProceso(this, "PnProcesa", false);
    pie->addWidget(PnProcesa);
    pie->addStretch();
    BitImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    BitImprimir->setObjectName(QStringLiteral("BitImprimir"));
    // Starts hidden; PageControl1Change decides for each tab whether it is shown.
    BitImprimir->hide();
    BitSalir = new QPushButton(QStringLiteral("Salir"), this);
    BitSalir->setObjectName(QStringLiteral("BitSalir"));
    pie->addWidget(BitImprimir);
    pie->addWidget(BitSalir);
    raiz->addLayout(pie);

    AlPulsar(BitImprimir, this, &TFVtaGeneral::BitImprimirClick);
    AlPulsar(BitAcepta, this, &TFVtaGeneral::BitAceptaClick);
    AlPulsar(BitF5, this, &TFVtaGeneral::BitF5Click);
    AlPulsar(spCamFecha, this, &TFVtaGeneral::spCamFechaClick);
    connect(BitSalir, &QPushButton::clicked, this, &QDialog::reject);
    connect(PageControl1, &QTabWidget::currentChanged, this,
            [this] { EjecutaProtegido([this] { PageControl1Change(); }); });
    // Ties a month box to its loader through a member pointer. The signal also fires when code
    // moves the index, which is why FormActivate blocks it while it sets the boxes.
    const auto alCambiar = [this](QComboBox* cb, void (TFVtaGeneral::*h)()) {
        connect(cb, &QComboBox::currentIndexChanged, this, [this, h] { EjecutaProtegido([this, h] { (this->*h)(); }); });
    };
    alCambiar(cbMesD, &TFVtaGeneral::VentasxDia);
    alCambiar(cbMesG, &TFVtaGeneral::VentasGarzon);
    alCambiar(cbMesT, &TFVtaGeneral::GarzonCantCltes);
    alCambiar(cbMes, &TFVtaGeneral::CargaDatosVenta);
    alCambiar(cbMesE, &TFVtaGeneral::MesasxClientes);
    // An empty box is left empty; any other text is replaced by what ValidaFecha makes of it.
    connect(EdFecDesde, &QLineEdit::editingFinished, this, [this] {
        EjecutaProtegido([this] {
            if (!EdFecDesde->text().trimmed().isEmpty())
                EdFecDesde->setText(ValidaFecha(EdFecDesde->text()));
        });
    });
    // A double click sends clicked before doubleClicked, so DBGrid1CellClick has already run for
    // the row when DBGrid1DblClick starts. Only the single click passes its row number on.
    connect(DBGrid1, &QTableView::clicked, this,
            [this](const QModelIndex& i) { EjecutaProtegido([this, i] { DBGrid1CellClick(i.row()); }); });
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { EjecutaProtegido([this] { DBGrid1DblClick(); }); });
    connect(DBGrid2, &QTableView::doubleClicked, this, [this] { EjecutaProtegido([this] { DBGrid2DblClick(); }); });

    resize(900, 560);
    setMinimumSize(size());
    setMaximumSize(size());
    // Last on purpose: FormCreate hides tabs and sets models on grids, so every page must be in
    // place.
    EjecutaProtegido([this] { FormCreate(); });
}

// Nothing may be thrown out of a destructor, so errors from FormClose end here and closing the
// dialog goes on.
TFVtaGeneral::~TFVtaGeneral()
{
    try {
        FormClose();
    } catch (...) {
        // A work table that cannot be dropped goes with the temporary folder.
    }
}

void TFVtaGeneral::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

// Gets the events of the date box and of the eight amount boxes before the boxes do. Keys other
// than Enter, and events that are not key presses, go on to QDialog.
bool TFVtaGeneral::eventFilter(QObject* objeto, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            // Enter in the date box chooses the day; in the counted amounts it
            // moves on to the next box.
            if (objeto == EdFecDesde)
                EjecutaProtegido([this] { spCamFechaClick(); });
            else
                focusNextChild();
            // Returning true uses up the key. Otherwise the dialog could take Enter as a press of
            // its default button, and the line edit would report editingFinished itself; in the
            // amount boxes that signal now comes from the loss of focus.
            return true;
        }
    }
    return QDialog::eventFilter(objeto, e);
}

// Settles who is using the screen, then makes and opens the three tables, and links the models
// last because each is built on its table. The table names are kept in members, as they are
// generated and not fixed.
void TFVtaGeneral::FormCreate()
{
    cajero_ = TipoEmpldo == QLatin1String("C");
    // A cashier always works on his own register; the audit starts on the
    // station's.
    caja_ = cajero_ ? CodigoUsuario : CajaActual;
    if (cajero_) {
        // Hiding the current tab moves to another one; that is no visit of the
        // user's, and the work tables its loader reads are not made yet.
        const QSignalBlocker sinCarga(PageControl1);
        // Leaves the cash count and the balancing tab. Hiding removes a tab from the bar only: the
        // page and its labels still exist, so code that writes to them keeps working. The position
        // is looked up with indexOf, which avoids relying on the order of creation.
        for (QWidget* w : {TsGeneral, TsBoletas, tsGarzon, TsPorMes, tsEstadisticas, TotCltGarzon})
            PageControl1->setTabVisible(PageControl1->indexOf(w), false);
    }
    BitF5->setEnabled(false);

    const QString tipo = QStringLiteral("DB");
    // One row layout serves three grids: Servir, Llevar, Delivery and Monto for cashiers, Mesas,
    // Porcen1, Precio1 and TotalCom for waiters, NCliente and Precio1 for clients. Most amounts
    // are text of 15 characters, so they need converting before any sum; Mesas, NCliente and
    // Porcen1 are numeric. Codigo is the key and Nombre has an index too.
    archivoTemporal_ = GeneraTabla(
        {}, QStringLiteral("Codigo"),
        QStringLiteral("Codigo:C:6:0:Nombre:C:50:0:Servir:C:15:0:Llevar:C:15:0:Delivery:C:15:0:Monto:C:15:0:"
                       "Comision:C:15:0:Vendido:C:15:0:APago:C:15:0:Mesas:N:0:0:Precio1:C:15:0:Porcen1:F:0:0:"
                       "Comisi1:C:15:0:NCliente:N:0:0:TotalCom:C:15:0:"),
        {}, QStringLiteral("Nombre"), QStringLiteral("Nombre"), PathTemporal, tipo);
    AbreTabla(&Temporal, archivoTemporal_, PathTemporal, 0);
    // The key Dia is text of two characters, and text order matches the calendar only if the day
    // is padded: "02" comes before "10", but a bare "2" comes after it.
    archivoDia_ = GeneraTabla(
        {}, QStringLiteral("Dia"),
        QStringLiteral("Dia:C:2:0:Nombre:C:40:0:Servir:C:15:0:Llevar:C:15:0:Delivery:C:15:0:Monto:C:15:0:"), {}, {},
        {}, PathTemporal, tipo);
    AbreTabla(&TempDia, archivoDia_, PathTemporal, 0);
    archivoMClie_ = GeneraTabla({}, QStringLiteral("Dia"),
                                QStringLiteral("Dia:C:2:0:Nombre:C:40:0:Clientes:C:10:0:Mesas:N:0:0:Promedio:C:10:0:"),
                                {}, {}, {}, PathTemporal, tipo);
    AbreTabla(&TempMClie, archivoMClie_, PathTemporal, 0);

    // Shortens the column lists below: a field name with an optional heading, which is an empty
    // string when left out.
    const auto col = [](const char* campo, const char* titulo = "") {
        return ModeloTabla::Columna{QLatin1String(campo), QLatin1String(titulo)};
    };
    modeloDia_ = new ModeloTabla(TempDia,
                                 {col("Dia"), col("Nombre"), col("Servir"), col("Llevar"), col("Delivery"),
                                  col("Monto", "Total")},
                                 this);
    DBGrid2->setModel(modeloDia_);
    // This model and the next two read the same Temporal rows and differ only in the columns they
    // show. Filling the table for one grid therefore changes what the other two would show.
    modeloCajero_ = new ModeloTabla(
        Temporal, {col("Nombre"), col("Servir"), col("Llevar"), col("Delivery"), col("Monto")}, this);
    DBGrid1->setModel(modeloCajero_);
    modeloGarzon_ = new ModeloTabla(Temporal,
                                    {col("Nombre"), col("Mesas"), col("Porcen1", "%"), col("Precio1", "Total Vta."),
                                     col("TotalCom", "Comision")},
                                    this);
    DBGrid3->setModel(modeloGarzon_);
    modeloCltes_ =
        new ModeloTabla(Temporal, {col("Nombre"), col("NCliente"), col("Precio1", "Total Vta.")}, this);
    DBGrid4->setModel(modeloCltes_);
    modeloMClie_ = new ModeloTabla(
        TempMClie, {col("Dia"), col("Nombre"), col("Clientes"), col("Mesas"), col("Promedio")}, this);
    DBGrid5->setModel(modeloMClie_);
}

// Puts every page on the month of the working day and picks the opening tab before anything is
// loaded, so the loaders find months, years and date already set.
void TFVtaGeneral::FormActivate()
{
    using namespace tfvtageneral_detail;
    // An invalid working date would give no usable month or year, so today's date takes its place.
    dia_ = FechaTrabajo();
    if (!dia_.isValid())
        dia_ = QDate::currentDate();
    for (QComboBox* cb : {cbMesD, CbMesC, cbMesG, cbMesT, cbMes, cbMesE}) {
        // Without the blocker, moving a connected month box would run its loader at once, while
        // the year boxes are still to be filled.
        const QSignalBlocker b(cb);
        // The boxes count from 0 and months from 1: March is month 3 and index 2. MesDe adds the 1
        // back.
        cb->setCurrentIndex(dia_.month() - 1);
    }
    for (QLineEdit* ed : {EdAnoD, EdAnoC, EdAnoG, EdAnoT, EdAno, EdAnoE})
        ed->setText(QString::number(dia_.year()));
    EdFecDesde->setText(EscribeFechaCorta(dia_));
    {
        // Selecting the tab here must not count as a visit, or PageControl1Change would load the
        // page as well. The block ends before the loaders run, and signals work again from there.
        const QSignalBlocker b(PageControl1);
        if (cajero_) {
            PageControl1->setTabVisible(PageControl1->indexOf(tsRendicion), true);
            PageControl1->setCurrentWidget(tsRendicion);
        } else {
            PageControl1->setTabVisible(PageControl1->indexOf(tsRendicion), false);
            PageControl1->setCurrentWidget(TsGeneral);
        }
    }
    if (cajero_) {
        // A register that does not exist is only announced; the loading below goes ahead all the
        // same.
        if (!LeeTotalesCaja(caja_).existe)
            Mensajes::Aviso(QString::fromLatin1(kSinCaja));
        CargaDatosVenta();
        CargaCaja();
    }
    VentasxDia();
    MesasxClientes();
    CargaAperturasCaja();
    CargaDatosVenta();
    CargaDatos();
    CargaDoctos();
}

// Reads a page's month and year. A year that is not a number, or lies outside 1 to 9999, becomes
// 0, which callers can take as no valid year. With "2024" and index 4 it gives month 5 of 2024;
// "24" stays year 24, as no century is added. A box with nothing selected has index -1 and gives
// month 0.
TFVtaGeneral::Mes TFVtaGeneral::MesDe(QComboBox* cb, QLineEdit* ed) const
{
    Mes m;
    bool ok = false;
    m.ano = ed->text().trimmed().toInt(&ok);
    if (!ok || m.ano < 1 || m.ano > 9999)
        m.ano = 0;
    m.mes = cb->currentIndex() + 1;
    return m;
}

// Joins the month's name and the year with " - " between them. The year is not checked, so the 0
// that MesDe returns for bad input would appear as "0".
QString TFVtaGeneral::Titulo(const Mes& m) const
{
    return ObtieneNombreMes(m.mes) + QStringLiteral(" - ") + QString::number(m.ano);
}

void TFVtaGeneral::Procesando(bool si)
{
    PnProcesa->setVisible(si);
}

// Resets all five models and not just the visible one, because a change to Temporal touches three
// of them. A null model is passed over.
void TFVtaGeneral::RefrescaModelos()
{
    for (ModeloTabla* m : {modeloDia_, modeloCajero_, modeloGarzon_, modeloCltes_, modeloMClie_})
        if (m)
            m->Reinicia();
}

// Sets up the print button for the tab just opened and then loads its data. Reloading on every
// visit matters most for the grids on Temporal, whose rows may have been left by another tab.
void TFVtaGeneral::PageControl1Change()
{
    QWidget* p = PageControl1->currentWidget();
    // The cashier, cash count and balancing tabs offer no general print; the other five do.
    BitImprimir->setVisible(p != TsBoletas && p != tsRendicion && p != TsInfCuadra);
    // The reports of another subsystem print once it has built them.
    QString informe, modo;
    if (p == TsGeneral) {
        informe = QStringLiteral("TFQrVentasMensuales");
    } else if (p == tsGarzon || p == TotCltGarzon) {
        informe = QStringLiteral("TFPreparaFile");
        // Two tabs share one report name, so the mode tells them apart; for the other reports it
        // stays empty.
        modo = p == tsGarzon ? QStringLiteral("Comisiones") : QStringLiteral("TotCltGarzon");
    } else if (p == tsEstadisticas) {
        informe = QStringLiteral("TFQrMesasClientes");
    }
    // An empty name means there is no outside report to wait for, so on the monthly tab the button
    // is enabled without asking Comandos.
    BitImprimir->setEnabled(informe.isEmpty() || Comandos::Disponible(informe, modo));

    if (p == TsBoletas) {
        // Each visit goes back to the working day, so a date chosen on an earlier visit is not
        // kept. The box is set before the loaders run.
        EdFecDesde->setText(EscribeFechaCorta(FechaTrabajo()));
        CargaDatos();
        ProcesaGastosCaja();
    } else if (p == tsRendicion) {
        CargaCaja();
    } else if (p == TsInfCuadra) {
        CargaDoctos();
    } else if (p == TsPorMes) {
        CargaDatosVenta();
    } else if (p == tsGarzon) {
        VentasGarzon();
    } else if (p == TsGeneral) {
        VentasxDia();
    } else if (p == TotCltGarzon) {
        GarzonCantCltes();
    } else if (p == tsEstadisticas) {
        MesasxClientes();
    }
}

