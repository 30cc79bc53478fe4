#include "cash/tfvtageneral.h"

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

namespace tfvtageneral_detail {

const char* const kMeses[] = {"ENERO", "FEBRERO", "MARZO ",     "ABRIL",   "MAYO",      "JUNIO",
                              "JULIO", "AGOSTO",  "SEPTIEMBRE", "OCTUBRE", "NOVIEMBRE", "DICIEMBRE"};

const char* const kSinCaja = "No existe caja abierta. No podra grabar datos.";

// Amount texts of the work tables and labels: thousands separators, read back
// through FormateaNumero.
QString Miles(double v)
{
    return FormateaMiles(TextoNumero(v));
}

double Num(const QString& texto)
{
    return NumeroTexto(texto, 2);
}

void Suma(TTable& t, const char* campo, double monto)
{
    TField f = t.FieldByName(QLatin1String(campo));
    f = Miles(Num(f.AsString()) + monto);
}

// Empties a work table of the screen.
void Vacia(TTable& t)
{
    t.First();
    while (!t.Eof())
        t.Delete();
}

QComboBox* ComboMes(QWidget* padre, const char* nombre)
{
    auto* cb = new QComboBox(padre);
    cb->setObjectName(QLatin1String(nombre));
    for (const char* m : kMeses)
        cb->addItem(QString::fromLatin1(m));
    return cb;
}

QLineEdit* EditAno(QWidget* padre, const char* nombre)
{
    auto* ed = new QLineEdit(padre);
    ed->setObjectName(QLatin1String(nombre));
    ed->setMaximumWidth(70);
    return ed;
}

QLabel* Valor(QGridLayout* g, int fila, const QString& titulo, const char* nombre, QWidget* padre)
{
    g->addWidget(new QLabel(titulo, padre), fila, 0);
    auto* l = new QLabel(QStringLiteral("0"), padre);
    l->setObjectName(QLatin1String(nombre));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(110);
    g->addWidget(l, fila, 1);
    return l;
}

QLineEdit* Edit(QGridLayout* g, int fila, const QString& titulo, const char* nombre, QWidget* padre)
{
    g->addWidget(new QLabel(titulo, padre), fila, 0);
    auto* e = new QLineEdit(QStringLiteral("0"), padre);
    e->setObjectName(QLatin1String(nombre));
    e->setAlignment(Qt::AlignRight);
    g->addWidget(e, fila, 1);
    return e;
}

QTableView* Grilla(QWidget* padre, const char* nombre)
{
    auto* g = new QTableView(padre);
    g->setObjectName(QLatin1String(nombre));
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->verticalHeader()->hide();
    return g;
}

QHBoxLayout* FilaMes(QWidget* padre, QComboBox* cb, QLineEdit* ed)
{
    auto* h = new QHBoxLayout;
    h->addWidget(new QLabel(QStringLiteral("Mes:"), padre));
    h->addWidget(cb);
    h->addWidget(new QLabel(QStringLiteral("Ano:"), padre));
    h->addWidget(ed);
    h->addStretch();
    return h;
}

// A Monto of a data-folder table summed over the rows of its date index from
// desde to hasta; with cajero, only that register's rows.
double SumaMontosFecha(const QString& tabla, const QDate& desde, const QDate& hasta, const QString& cajero,
                       double* deCajero = nullptr)
{
    double total = 0;
    RecorrePorDias(tabla, QStringLiteral("Fecha"), desde, hasta, [&](TTable& t) {
        const double monto = t.FieldByName(QStringLiteral("Monto")).AsFloat();
        total += monto;
        if (deCajero && t.FieldByName(QStringLiteral("Cajero")).AsString() == cajero)
            *deCajero += monto;
    });
    return total;
}

}  // namespace tfvtageneral_detail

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
    PnProcesa = new QLabel(QStringLiteral("Procesando. Espere . . ."), this);
    PnProcesa->setObjectName(QStringLiteral("PnProcesa"));
    PnProcesa->hide();
    pie->addWidget(PnProcesa);
    pie->addStretch();
    BitImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    BitImprimir->setObjectName(QStringLiteral("BitImprimir"));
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
    const auto alCambiar = [this](QComboBox* cb, void (TFVtaGeneral::*h)()) {
        connect(cb, &QComboBox::currentIndexChanged, this, [this, h] { EjecutaProtegido([this, h] { (this->*h)(); }); });
    };
    alCambiar(cbMesD, &TFVtaGeneral::VentasxDia);
    alCambiar(cbMesG, &TFVtaGeneral::VentasGarzon);
    alCambiar(cbMesT, &TFVtaGeneral::GarzonCantCltes);
    alCambiar(cbMes, &TFVtaGeneral::CargaDatosVenta);
    alCambiar(cbMesE, &TFVtaGeneral::MesasxClientes);
    connect(EdFecDesde, &QLineEdit::editingFinished, this, [this] {
        EjecutaProtegido([this] {
            if (!EdFecDesde->text().trimmed().isEmpty())
                EdFecDesde->setText(ValidaFecha(EdFecDesde->text()));
        });
    });
    connect(DBGrid1, &QTableView::clicked, this,
            [this](const QModelIndex& i) { EjecutaProtegido([this, i] { DBGrid1CellClick(i.row()); }); });
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { EjecutaProtegido([this] { DBGrid1DblClick(); }); });
    connect(DBGrid2, &QTableView::doubleClicked, this, [this] { EjecutaProtegido([this] { DBGrid2DblClick(); }); });

    resize(900, 560);
    setMinimumSize(size());
    setMaximumSize(size());
    EjecutaProtegido([this] { FormCreate(); });
}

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
            return true;
        }
    }
    return QDialog::eventFilter(objeto, e);
}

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
        for (QWidget* w : {TsGeneral, TsBoletas, tsGarzon, TsPorMes, tsEstadisticas, TotCltGarzon})
            PageControl1->setTabVisible(PageControl1->indexOf(w), false);
    }
    BitF5->setEnabled(false);

    const QString tipo = QStringLiteral("DB");
    archivoTemporal_ = GeneraTabla(
        {}, QStringLiteral("Codigo"),
        QStringLiteral("Codigo:C:6:0:Nombre:C:50:0:Servir:C:15:0:Llevar:C:15:0:Delivery:C:15:0:Monto:C:15:0:"
                       "Comision:C:15:0:Vendido:C:15:0:APago:C:15:0:Mesas:N:0:0:Precio1:C:15:0:Porcen1:F:0:0:"
                       "Comisi1:C:15:0:NCliente:N:0:0:TotalCom:C:15:0:"),
        {}, QStringLiteral("Nombre"), QStringLiteral("Nombre"), PathTemporal, tipo);
    AbreTabla(&Temporal, archivoTemporal_, PathTemporal, 0);
    archivoDia_ = GeneraTabla(
        {}, QStringLiteral("Dia"),
        QStringLiteral("Dia:C:2:0:Nombre:C:40:0:Servir:C:15:0:Llevar:C:15:0:Delivery:C:15:0:Monto:C:15:0:"), {}, {},
        {}, PathTemporal, tipo);
    AbreTabla(&TempDia, archivoDia_, PathTemporal, 0);
    archivoMClie_ = GeneraTabla({}, QStringLiteral("Dia"),
                                QStringLiteral("Dia:C:2:0:Nombre:C:40:0:Clientes:C:10:0:Mesas:N:0:0:Promedio:C:10:0:"),
                                {}, {}, {}, PathTemporal, tipo);
    AbreTabla(&TempMClie, archivoMClie_, PathTemporal, 0);

    const auto col = [](const char* campo, const char* titulo = "") {
        return ModeloTabla::Columna{QLatin1String(campo), QLatin1String(titulo)};
    };
    modeloDia_ = new ModeloTabla(TempDia,
                                 {col("Dia"), col("Nombre"), col("Servir"), col("Llevar"), col("Delivery"),
                                  col("Monto", "Total")},
                                 this);
    DBGrid2->setModel(modeloDia_);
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

void TFVtaGeneral::FormActivate()
{
    using namespace tfvtageneral_detail;
    dia_ = FechaTrabajo();
    if (!dia_.isValid())
        dia_ = QDate::currentDate();
    for (QComboBox* cb : {cbMesD, CbMesC, cbMesG, cbMesT, cbMes, cbMesE}) {
        const QSignalBlocker b(cb);
        cb->setCurrentIndex(dia_.month() - 1);
    }
    for (QLineEdit* ed : {EdAnoD, EdAnoC, EdAnoG, EdAnoT, EdAno, EdAnoE})
        ed->setText(QString::number(dia_.year()));
    EdFecDesde->setText(EscribeFechaCorta(dia_));
    {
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

QString TFVtaGeneral::Titulo(const Mes& m) const
{
    return ObtieneNombreMes(m.mes) + QStringLiteral(" - ") + QString::number(m.ano);
}

void TFVtaGeneral::Procesando(bool si)
{
    PnProcesa->setVisible(si);
}

void TFVtaGeneral::RefrescaModelos()
{
    for (ModeloTabla* m : {modeloDia_, modeloCajero_, modeloGarzon_, modeloCltes_, modeloMClie_})
        if (m)
            m->Reinicia();
}

void TFVtaGeneral::PageControl1Change()
{
    QWidget* p = PageControl1->currentWidget();
    BitImprimir->setVisible(p != TsBoletas && p != tsRendicion && p != TsInfCuadra);
    // The reports of another subsystem print once it has built them.
    QString informe, modo;
    if (p == TsGeneral) {
        informe = QStringLiteral("TFQrVentasMensuales");
    } else if (p == tsGarzon || p == TotCltGarzon) {
        informe = QStringLiteral("TFPreparaFile");
        modo = p == tsGarzon ? QStringLiteral("Comisiones") : QStringLiteral("TotCltGarzon");
    } else if (p == tsEstadisticas) {
        informe = QStringLiteral("TFQrMesasClientes");
    }
    BitImprimir->setEnabled(informe.isEmpty() || Comandos::Disponible(informe, modo));

    if (p == TsBoletas) {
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

namespace tfvtageneral_detail {

// The sales of a grid row by channel, added up before the row is written.
struct SumaCanales {
    QString nombre;
    std::array<double, 3> montos{};   // by CanalVenta
    std::array<bool, 3> vendio{};     // a channel without sales stays empty in the grid
    void Agrega(CanalVenta canal, double monto)
    {
        montos[size_t(canal)] += monto;
        vendio[size_t(canal)] = true;
    }
    // Into the row the work table stands on, added to what it holds.
    void Escribe(TTable& t) const
    {
        const std::pair<CanalVenta, const char*> campos[] = {
            {CanalVenta::Servir, "Servir"}, {CanalVenta::Llevar, "Llevar"}, {CanalVenta::Delivery, "Delivery"}};
        for (const auto& [canal, campo] : campos)
            if (vendio[size_t(canal)])
                Suma(t, campo, montos[size_t(canal)]);
        const auto v = [&](const char* c) { return Num(t.FieldByName(QLatin1String(c)).AsString()); };
        t.FieldByName(QStringLiteral("Monto")) = Miles(v("Servir") + v("Llevar") + v("Delivery"));
    }
};

}  // namespace tfvtageneral_detail

void TFVtaGeneral::VentasxDia()
{
    using namespace tfvtageneral_detail;
    Procesando(true);
    const Mes m = MesDe(cbMesD, EdAnoD);
    double total = 0;
    QMap<QString, SumaCanales> dias;
    if (m.Valido()) {
        const QDate desde(m.ano, m.mes, 1);
        for (CanalVenta canal : CanalesVenta)
            RecorreVentas(canal, desde, desde.addMonths(1).addDays(-1), [&](TTable& r) {
                const QDate f = r.FieldByName(QStringLiteral("Fecha")).AsDate();
                const double monto = Num(r.FieldByName(QStringLiteral("Total")).AsString());
                SumaCanales& d = dias[RellenaCeros(QString::number(f.day()), 2)];
                d.nombre = ObtieneNombreDia(EscribeFechaCorta(f));
                d.Agrega(canal, monto);
                total += monto;
            });
    }
    {
        TransaccionDatos t(PathTemporal);
        Vacia(TempDia);
        for (auto it = dias.cbegin(); it != dias.cend(); ++it)
            EscribeFila(TempDia, true, [&] {
                TempDia.FieldByName(QStringLiteral("Dia")) = it.key();
                TempDia.FieldByName(QStringLiteral("Nombre")) = it->nombre;
                it->Escribe(TempDia);
            });
        t.Confirma();
    }
    TempDia.First();
    stTotalD->setText(Miles(total));
    RefrescaModelos();
    Procesando(false);
}

void TFVtaGeneral::CargaDatos()
{
    using namespace tfvtageneral_detail;
    Procesando(true);
    double total = 0;
    QMap<QString, SumaCanales> cajeros;
    for (CanalVenta canal : CanalesVenta)
        RecorreVentas(canal, dia_, dia_, [&](TTable& r) {
            const double monto = Num(r.FieldByName(QStringLiteral("Total")).AsString());
            cajeros[r.FieldByName(QStringLiteral("Cajero")).AsString()].Agrega(canal, monto);
            total += monto;
        });
    {
        TransaccionDatos t(PathTemporal);
        Temporal.SetIndexFieldNames(QStringLiteral("Codigo"));
        Vacia(Temporal);
        for (auto it = cajeros.cbegin(); it != cajeros.cend(); ++it)
            EscribeFila(Temporal, true, [&] {
                Temporal.FieldByName(QStringLiteral("Codigo")) = it.key();
                Temporal.FieldByName(QStringLiteral("Nombre")) = NombreVendedor(it.key());
                it->Escribe(Temporal);
            });
        t.Confirma();
    }
    Temporal.First();
    stTotal->setText(Miles(total));
    RefrescaModelos();
    Procesando(false);
}

void TFVtaGeneral::CargaDatosVenta()
{
    using namespace tfvtageneral_detail;
    Procesando(true);
    const QString nombre = NombreVendedor(caja_);
    for (QLabel* l : {stNomCajero, stNomCajero1, stNomCajero2})
        l->setText(nombre);
    stAperturaC->setText(Miles(LeeTotalesCaja(caja_).debito));
    const VentasCaja cajero = VentasCajaDia(caja_, dia_);
    stLlevarC->setText(Miles(cajero.llevar));
    stServirC->setText(Miles(cajero.servir));
    stDeliveryC->setText(Miles(cajero.delivery));
    const VentasCaja todos = VentasCajaDia({}, dia_);
    stLlevarD->setText(Miles(todos.llevar));
    stServirD->setText(Miles(todos.servir));

    const Mes m = MesDe(cbMes, EdAno);
    VentasCaja mes;
    if (m.Valido()) {
        const QDate desde(m.ano, m.mes, 1);
        for (CanalVenta canal : CanalesVenta)
            RecorreVentas(canal, desde, desde.addMonths(1).addDays(-1), [&](TTable& r) {
                const double monto = Num(r.FieldByName(QStringLiteral("Total")).AsString());
                (canal == CanalVenta::Llevar ? mes.llevar : canal == CanalVenta::Delivery ? mes.delivery : mes.servir) +=
                    monto;
            });
    }
    stLlevarM->setText(Miles(mes.llevar));
    stServirM->setText(Miles(mes.servir));
    stDeliveryM->setText(Miles(mes.delivery));
    stTotalM->setText(Miles(mes.Total()));
    ProcesaGastosCaja();
    Procesando(false);
}

void TFVtaGeneral::ProcesaGastosCaja()
{
    using namespace tfvtageneral_detail;
    double gastoCajero = 0;
    const double gastosDia = SumaMontosFecha(QStringLiteral("SalidaCaja"), dia_, dia_, caja_, &gastoCajero);
    stGastosD->setText(Miles(gastosDia));
    stGastosC->setText(Miles(gastoCajero));

    const Mes m = MesDe(cbMes, EdAno);
    double gastosMes = 0, gastosChe = 0;
    if (m.Valido()) {
        const QDate desde(m.ano, m.mes, 1);
        gastosMes = SumaMontosFecha(QStringLiteral("SalidaCaja"), desde, desde.addMonths(1).addDays(-1), {});
        CursorPropio che(PathDatos, QStringLiteral("GastosChe"), QStringLiteral("Ano;Mes"));
        che.tabla.SetRange({m.ano, m.mes});
        for (che.tabla.First(); !che.tabla.Eof(); che.tabla.Next())
            gastosChe += che.tabla.FieldByName(QStringLiteral("Monto")).AsFloat();
    }
    stGastosCheD->setText(Miles(gastosChe));
    stGastosM->setText(Miles(gastosMes));
    stGastosCheM->setText(Miles(gastosChe));

    // Delivery sales do not enter the drawer's total at the close.
    stTotalCajaD->setText(Miles(Num(stAperturas->text()) + Num(stLlevarD->text()) + Num(stServirD->text()) -
                                (gastosDia + gastosChe)));
    stRendirC->setText(Miles(Num(stAperturaC->text()) + Num(stServirC->text()) + Num(stLlevarC->text()) +
                             Num(stDeliveryC->text()) - gastoCajero));
    iTotMRendir_ = Num(stTotalM->text()) - (gastosMes + gastosChe);
    stUtilidadM->setText(Miles(iTotMRendir_));
    stUtilidadM->setStyleSheet(iTotMRendir_ < 0 ? QStringLiteral("color: rgb(255, 0, 0);")
                                                : QStringLiteral("color: rgb(0, 0, 255);"));
}

void TFVtaGeneral::CargaAperturasCaja()
{
    using namespace tfvtageneral_detail;
    CursorPropio c(PathDatos, QStringLiteral("Caja"), QStringLiteral("Caja;Fecha;Hora"));
    double total = 0;
    for (c.tabla.First(); !c.tabla.Eof(); c.tabla.Next())
        total += c.tabla.FieldByName(QStringLiteral("Debito")).AsFloat();
    stAperturas->setText(Miles(total));
}

void TFVtaGeneral::VentasGarzon()
{
    CargaGarzones(false);
}

void TFVtaGeneral::GarzonCantCltes()
{
    CargaGarzones(true);
}

void TFVtaGeneral::CargaGarzones(bool clientes)
{
    using namespace tfvtageneral_detail;
    Procesando(true);
    const Mes m = clientes ? MesDe(cbMesT, EdAnoT) : MesDe(cbMesG, EdAnoG);
    struct Acumulado {
        qint64 mesas = 0;
        double total = 0;
        qint64 clientes = 0;
    };
    // Only table service counts for waiters; the month is read once.
    QHash<QString, Acumulado> porGarzon;
    if (m.Valido()) {
        const QDate desde(m.ano, m.mes, 1);
        RecorreVentas(CanalVenta::Servir, desde, desde.addMonths(1).addDays(-1), [&](TTable& r) {
            Acumulado& a = porGarzon[r.FieldByName(QStringLiteral("Garzon")).AsString()];
            ++a.mesas;
            a.total += Num(r.FieldByName(QStringLiteral("Total")).AsString());
            a.clientes += ExtraeDigitos(r.FieldByName(QStringLiteral("Cliente")).AsString()).toLongLong();
        });
    }
    double totalComision = 0;
    {
        TransaccionDatos t(PathTemporal);
        Temporal.SetIndexFieldNames(QStringLiteral("Codigo"));
        Vacia(Temporal);
        CursorPropio vendedor(PathDatos, QStringLiteral("Vendedor"), QString());
        for (TTable& v = vendedor.tabla; !v.Eof(); v.Next()) {
            const QString codigo = v.FieldByName(QStringLiteral("Codigo")).AsString();
            const auto it = porGarzon.constFind(codigo);
            if (it == porGarzon.constEnd())
                continue;
            const double porcentaje = Num(v.FieldByName(QStringLiteral("Comision")).AsString());
            // On the month's total, rounded to a whole peso: not summed per table.
            const double comision = RedondeaEntero(it->total * porcentaje / 100);
            EscribeFila(Temporal, true, [&] {
                Temporal.FieldByName(QStringLiteral("Codigo")) = codigo;
                Temporal.FieldByName(QStringLiteral("Nombre")) = v.FieldByName(QStringLiteral("Nombre")).AsString();
                Temporal.FieldByName(QStringLiteral("Mesas")) = it->mesas;
                Temporal.FieldByName(QStringLiteral("Porcen1")) = porcentaje;
                Temporal.FieldByName(QStringLiteral("Precio1")) = Miles(it->total);
                Temporal.FieldByName(QStringLiteral("TotalCom")) = Miles(comision);
                if (clientes)
                    Temporal.FieldByName(QStringLiteral("NCliente")) = it->clientes;
            });
            totalComision += comision;
        }
        t.Confirma();
    }
    Temporal.SetIndexFieldNames(QStringLiteral("Nombre"));
    Temporal.First();
    stTotComis->setText(Miles(totalComision));
    stTotComis2->setText(Miles(totalComision));
    RefrescaModelos();
    Procesando(false);
}

void TFVtaGeneral::MesasxClientes()
{
    using namespace tfvtageneral_detail;
    Procesando(true);
    const Mes m = MesDe(cbMesE, EdAnoE);
    struct DiaMesas {
        QString nombre;
        qint64 mesas = 0, clientes = 0;
    };
    QMap<QString, DiaMesas> dias;
    qint64 totalClientes = 0, totalMesas = 0;
    if (m.Valido()) {
        const QDate desde(m.ano, m.mes, 1);
        RecorreVentas(CanalVenta::Servir, desde, desde.addMonths(1).addDays(-1), [&](TTable& r) {
            const QDate f = r.FieldByName(QStringLiteral("Fecha")).AsDate();
            const qint64 cubiertos = ExtraeDigitos(r.FieldByName(QStringLiteral("Cliente")).AsString()).toLongLong();
            DiaMesas& d = dias[RellenaCeros(QString::number(f.day()), 2)];
            d.nombre = ObtieneNombreDia(EscribeFechaCorta(f));
            ++d.mesas;
            d.clientes += cubiertos;
            totalClientes += cubiertos;
            ++totalMesas;
        });
    }
    {
        TransaccionDatos t(PathTemporal);
        Vacia(TempMClie);
        for (auto it = dias.cbegin(); it != dias.cend(); ++it)
            EscribeFila(TempMClie, true, [&] {
                TempMClie.FieldByName(QStringLiteral("Dia")) = it.key();
                TempMClie.FieldByName(QStringLiteral("Nombre")) = it->nombre;
                TempMClie.FieldByName(QStringLiteral("Mesas")) = it->mesas;
                TempMClie.FieldByName(QStringLiteral("Clientes")) = QString::number(it->clientes);
                TempMClie.FieldByName(QStringLiteral("Promedio")) =
                    QString::number(DivideSeguro(double(it->clientes), double(it->mesas)), 'f', 2)
                        .replace(u'.', Formato().SeparadorDecimal);
            });
        t.Confirma();
    }
    TempMClie.First();
    stTotClientes->setText(QString::number(totalClientes));
    stTotMesas->setText(QString::number(totalMesas));
    RefrescaModelos();
    Procesando(false);
}

void TFVtaGeneral::spCamFechaClick()
{
    using namespace tfvtageneral_detail;
    const QString texto = ValidaFecha(EdFecDesde->text());
    EdFecDesde->setText(texto);
    stNomCajero->setText(QStringLiteral("0"));
    for (QLabel* l : {stLlevarC, stServirC, stDeliveryC, stGastosC, stRendirC})
        l->setText(QStringLiteral("0"));
    dia_ = LeeFechaCorta(texto);
    CargaDatos();
}

void TFVtaGeneral::DBGrid1CellClick(int fila)
{
    if (fila < 0 || fila >= modeloCajero_->rowCount())
        return;
    modeloCajero_->IrAFila(fila);
    caja_ = Temporal.FieldByName(QStringLiteral("Codigo")).AsString();
    CargaDatosVenta();
}

void TFVtaGeneral::DBGrid1DblClick()
{
    const Mes m = MesDe(CbMesC, EdAnoC);
    Parametro10 = QString::number(m.ano);
    Parametro22 = QString::number(m.mes);
    // The month's expenses of every register: no cashier filter left over
    // from another report.
    Parametro12.clear();
    ModoLlamada = QStringLiteral("GastosCajaAcum");
    AbreInforme(QStringLiteral("TFPreparaFile"), ModoLlamada);
}

void TFVtaGeneral::DBGrid2DblClick()
{
    const Mes m = MesDe(cbMesD, EdAnoD);
    Parametro10 = QString::number(m.ano);
    Parametro22 = QString::number(m.mes);
    ModoLlamada = QStringLiteral("DoctosPago");
    AbreInforme(QStringLiteral("TFPreparaFile"), ModoLlamada);
}

void TFVtaGeneral::AbreInforme(const QString& clase, const QString& modo)
{
    if (Comandos::Disponible(clase, modo))
        Comandos::Ejecuta(clase);
}

void TFVtaGeneral::BitImprimirClick()
{
    QWidget* p = PageControl1->currentWidget();
    if (p == TsGeneral) {
        const Mes m = MesDe(cbMesD, EdAnoD);
        Parametro10 = QString::number(m.ano);
        Parametro22 = QString::number(m.mes);
        Parametro28 = Titulo(m);
        DataSetInforme = &TempDia;
        AbreInforme(QStringLiteral("TFQrVentasMensuales"));
    } else if (p == TsPorMes) {
        const Mes m = MesDe(cbMes, EdAno);
        Parametro1 = stLlevarM->text();
        Parametro2 = stServirM->text();
        Parametro3 = stTotalM->text();
        Parametro4 = stGastosM->text();
        Parametro5 = stGastosCheM->text();
        Parametro6 = stUtilidadM->text();
        Parametro7 = QStringLiteral("Mes: ") + cbMes->currentText() + QStringLiteral("  ") + QStringLiteral("Ano: ") +
                     EdAno->text();
        (void)m;
        TFQtVentaMensual informe;
        informe.MuestraVistaPrevia(this);
    } else if (p == tsGarzon || p == TotCltGarzon) {
        const Mes m = p == tsGarzon ? MesDe(cbMesG, EdAnoG) : MesDe(cbMesT, EdAnoT);
        ModoLlamada = p == tsGarzon ? QStringLiteral("Comisiones") : QStringLiteral("TotCltGarzon");
        Parametro10 = QString::number(m.ano);
        Parametro22 = QString::number(m.mes);
        Parametro12.clear();
        Parametro1.clear();
        Parametro28 = Titulo(m);
        AbreInforme(QStringLiteral("TFPreparaFile"), ModoLlamada);
    } else if (p == tsEstadisticas) {
        const Mes m = MesDe(cbMesE, EdAnoE);
        Parametro10 = QString::number(m.ano);
        Parametro22 = QString::number(m.mes);
        DataSetInforme = &TempMClie;
        AbreInforme(QStringLiteral("TFQrMesasClientes"));
    }
}

void TFVtaGeneral::CargaCaja()
{
    using namespace tfvtageneral_detail;
    const TotalesCaja caja = LeeTotalesCaja(caja_);
    if (!caja.existe)
        return;
    stApertura->setText(Miles(caja.debito));
    EdIngresos->setText(TextoNumero(caja.ingreso));
    for (QLineEdit* e : {EdEfectivo, EdDebito, EdVisa, EdCheques, EdChRest, EdOtros})
        e->setText(QStringLiteral("0"));
    CursorPropio retiros(PathDatos, QStringLiteral("RetiroDinero"), QStringLiteral("Cajero;Fecha"));
    retiros.tabla.SetRange({caja_, FechaTrabajo()});
    double total = 0;
    for (retiros.tabla.First(); !retiros.tabla.Eof(); retiros.tabla.Next())
        total += retiros.tabla.FieldByName(QStringLiteral("Monto")).AsFloat();
    EdRetiros->setText(TextoNumero(total));
    Timer1Timer();
}

void TFVtaGeneral::Timer1Timer()
{
    using namespace tfvtageneral_detail;
    double total = 0;
    // Withdrawals and cash put in count as handed over.
    for (QLineEdit* e : {EdEfectivo, EdCheques, EdVisa, EdChRest, EdDebito, EdOtros, EdIngresos, EdRetiros})
        total += Num(e->text());
    stRendido->setText(Miles(total));
}

void TFVtaGeneral::CargaDoctos()
{
    using namespace tfvtageneral_detail;
    const QDate dia = FechaTrabajo();
    const VentasCaja v = VentasCajaDia(caja_, dia);
    double propina = 0;
    {
        CursorPropio p(PathDatos, QStringLiteral("Propinas"), QStringLiteral("Cajero;Fecha"));
        if (!caja_.isEmpty() && p.tabla.FindKey({caja_, dia}))
            propina = p.tabla.FieldByName(QStringLiteral("Propina")).AsFloat();
    }
    // The opening amount comes from the register row itself, so the expected
    // cash is right on the audit face too, where the counting tab is not loaded.
    const double apertura = LeeTotalesCaja(caja_).debito;
    const auto& f = v.formas;
    const double otras = f[FcTransferencia] + f[FcCredito] + f[FcAmipass] + f[FcDebito] + f[FcOtros];
    const double efectivo = apertura + v.Total() - otras;
    stNomCajero2->setText(NombreVendedor(caja_));
    stApertura2->setText(Miles(apertura));
    stEfectivo2->setText(Miles(efectivo));
    stDebito2->setText(Miles(f[FcDebito]));
    stCredito2->setText(Miles(f[FcCredito]));
    stCheque2->setText(Miles(f[FcTransferencia]));
    stChRest2->setText(Miles(f[FcAmipass]));
    stOtros2->setText(Miles(f[FcOtros]));
    stPropina2->setText(Miles(propina));
    stRendido2->setText(Miles(efectivo + otras));
}

void TFVtaGeneral::BitAceptaClick()
{
    using namespace tfvtageneral_detail;
    bool grabada = false;
    {
        TransaccionDatos t(PathDatos);
        CursorPropio caja(PathDatos, QStringLiteral("Caja"), QStringLiteral("Caja;Fecha;Hora"));
        if (!caja_.isEmpty() && caja.tabla.FindKey({caja_})) {
            EscribeFila(caja.tabla, false, [&] {
                const auto F = [&](const char* c) { return caja.tabla.FieldByName(QLatin1String(c)); };
                F("DebitoEfe") = Num(EdEfectivo->text());
                F("DebitoDeb") = Num(EdDebito->text());
                F("DebitoTar") = Num(EdVisa->text());
                F("DebitoChe") = Num(EdCheques->text());
                F("DebitoRst") = Num(EdChRest->text());
                F("DebitoOtd") = Num(EdOtros->text());
                F("Retiros") = Num(EdRetiros->text());
            });
            grabada = true;
        }
        t.Confirma();
    }
    if (grabada)
        Mensajes::Informa(QStringLiteral("Datos grabados exitosamente."));
    else
        Mensajes::Aviso(QString::fromLatin1(kSinCaja));
    BitF5->setEnabled(true);
}

void TFVtaGeneral::BitF5Click()
{
    const QString pregunta = QStringLiteral(
        "** Atencion:\n\r\n\rEste proceso dara por cerrada la caja actual y emitira el informe de\n\r"
        "\"Cuadratura de Caja\" correpondiente. Una vez emitido este informe\n\r"
        "no podra ajustar ni modificar los valores a rendir.\n\r"
        "Si no esta seguro de esta accion, revise su rendicion de caja y luego imprima.\n\r\n\r"
        "Desea imprimir la rendicion de caja . . . ?");
    if (Mensajes::Muestra(pregunta, QStringLiteral("Confirmacion"), Mensajes::Icono::Pregunta,
                          Mensajes::Ok | Mensajes::No) != Mensajes::Ok)
        return;
    if (CierreBloqueadoPorMesas(caja_)) {
        Mensajes::Aviso(TextoMesasAbiertasCierre());
        accept();
        return;
    }
    const VentasCaja ventas = VentasCajaDia(caja_, FechaTrabajo());
    switch (CierraCaja(caja_, ImpValPto, ventas, true)) {
    case ResultadoCierreCaja::Cerrada:
        accept();
        break;
    case ResultadoCierreCaja::MesasAbiertas:
        Mensajes::Aviso(TextoMesasAbiertasCierre());
        accept();
        break;
    case ResultadoCierreCaja::ErrorImpresion:
        // The printer's message was shown; the register stays open.
        break;
    }
}

void TFVtaGeneral::FormClose()
{
    delete modeloDia_;
    delete modeloCajero_;
    delete modeloGarzon_;
    delete modeloCltes_;
    delete modeloMClie_;
    modeloDia_ = modeloCajero_ = modeloGarzon_ = modeloCltes_ = modeloMClie_ = nullptr;
    if (DataSetInforme == &TempDia || DataSetInforme == &TempMClie)
        DataSetInforme = nullptr;
    for (auto [tabla, archivo] : {std::pair<TTable*, QString*>{&Temporal, &archivoTemporal_},
                                  {&TempDia, &archivoDia_},
                                  {&TempMClie, &archivoMClie_}}) {
        BorraTablaTrabajo(*tabla, *archivo);
        archivo->clear();
    }
}
