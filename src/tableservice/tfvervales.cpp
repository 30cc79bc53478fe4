#include "tableservice/tfvervales.h"

#include "core/cierre.h"
#include "core/comandos.h"
#include "core/comandosmenu.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "core/vales.h"
#include "platform/controles.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "platform/modelotabla.h"
#include "platform/nombretabla.h"
#include "tableservice/revisionventas.h"
#include "tableservice/tfcamfpago.h"
#include "tableservice/tfhelppub.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace tfvervales_detail {

// Whole amounts and payment texts, never cut (the display texts carry
// thousands separators; TotalNum and PagadoNum keep the plain numbers).
const QString kDefCab = QStringLiteral(
    "TipoVta:C:1:0:Salon:C:8:0:NumAux:C:12:0:NCierre:N:0:0:Secuencia:N:0:0:Codigo:C:8:0:Numero:C:12:0:"
    "Fecha:D:0:0:Hora:C:10:0:Folio:C:12:0:Cajero:C:6:0:Garzon:C:6:0:NomGarzon:C:50:0:NomCajero:C:50:0:"
    "Administrador:C:6:0:Loaded:C:1:0:CabMenu:C:1:0:CodMenu:C:15:0:Menu:C:1:0:Impresora:C:7:0:ImpresAux:C:8:0:"
    "Descto:C:15:0:DesctoPesos:C:20:0:Total:C:20:0:FPago:C:255:0:NomPago:C:20:0:Pagado:C:20:0:Propina:C:15:0:"
    "ComVtaDir:C:254:0:TotalNum:C:15:0:PagadoNum:C:15:0:");
const QString kDefDet = QStringLiteral(
    "Numero:C:12:0:Fecha:D:0:0:Codigo:C:60:0:Secuencia:N:0:0:Salon:C:6:0:Menu:C:1:0:Tipo:C:1:0:NCierre:N:0:0:"
    "Loaded:C:1:0:Impresora:C:7:0:ImpresAux:C:8:0:SecAux:N:0:0:CabMenu:C:15:0:CodMenu:C:15:0:SelQuitar:C:1:0:"
    "Descrip:C:120:0:Comanda:C:6:0:Cantidad:C:15:0:NuevaCant:C:15:0:Precio:C:15:0:NumeroFAC:C:10:0:"
    "PrecioCam:C:15:0:DifereCam:C:20:0:Descto:C:20:0:DesctoPesos:C:20:0:Total:C:20:0:TotNeto:C:20:0:"
    "Propina:C:15:0:Consumo:C:20:0:Tipo_MSG:C:1:0:Comentar:C:240:0:Cabecera:C:1:0:Imprime:C:1:0:"
    "ImpComanda:C:6:0:FolioCierre:C:20:0:FechaApta:C:10:0:TipoPrecio:C:1:0:PorcRcta:C:5:0:Promocion:C:1:0:"
    "ActivaHpy:C:1:0:CodElim:C:6:0:Garzon:C:6:0:");
const QString kLlaveDet = QStringLiteral("Numero;Fecha;Codigo;Secuencia");
const QString kIndiceMenu = QStringLiteral("Menu;CodMenu;Impresora;Secuencia;Loaded");

QString CampoVale(TTable& t, const char* nombre) { return t.FieldByName(QLatin1String(nombre)).AsString(); }

qint64 MontoVale(TTable& t, const char* nombre) { return EnteroTexto(CampoVale(t, nombre)); }

QString MilesVale(qint64 valor) { return (valor < 0 ? QStringLiteral("-") : QString()) + FormateaMiles(QString::number(std::abs(valor))); }

// Staff names by code, read once per code while a list loads.
class NombresPersonal {
public:
    NombresPersonal() : cursor_(PathDatos, QStringLiteral("Vendedor"), QStringLiteral("Codigo")) {}
    QString Nombre(const QString& codigo)
    {
        auto it = cache_.constFind(codigo);
        if (it != cache_.constEnd())
            return it.value();
        const QString n = !codigo.isEmpty() && cursor_.tabla.FindKey({codigo})
                              ? cursor_.tabla.FieldByName(QStringLiteral("Nombre")).AsString().trimmed()
                              : QString();
        cache_.insert(codigo, n);
        return n;
    }

private:
    CursorPropio cursor_;
    QHash<QString, QString> cache_;
};

QLabel* CifraVale(QWidget* padre, const char* nombre)
{
    auto* l = new QLabel(QStringLiteral("0"), padre);
    l->setObjectName(QLatin1String(nombre));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(90);
    return l;
}

}  // namespace tfvervales_detail

TFVerVales::TFVerVales(QWidget* parent) : QDialog(parent)
{
    using namespace tfvervales_detail;
    setObjectName(QStringLiteral("FVerVales"));
    setWindowTitle(QStringLiteral("Revisar Comandas emitidas"));
    auto* raiz = new QVBoxLayout(this);
    auto* cabecera = new QHBoxLayout;
    cabecera->addWidget(new QLabel(QStringLiteral("Comandas emitidas el dia de hoy: "), this));
    StHoy = new QLabel(this);
    StHoy->setObjectName(QStringLiteral("StHoy"));
    QFont f = StHoy->font();
    f.setBold(true);
    StHoy->setFont(f);
    cabecera->addWidget(StHoy);
    cabecera->addStretch();
    raiz->addLayout(cabecera);

    CreaGrillasRevision(this, DBGrid1, DBGrid2);
    for (QTableView* g : {DBGrid1, DBGrid2})
        g->verticalHeader()->setDefaultSectionSize(22);
    raiz->addWidget(DBGrid1, 3);
    raiz->addWidget(DBGrid2, 2);

    auto* cifras = new QGridLayout;
    lbCmdServir = new QLabel(QStringLiteral("Cmd. Servir:"), this);
    stCmdServir = CifraVale(this, "stCmdServir");
    stServir = CifraVale(this, "stServir");
    lbCmdLlevar = new QLabel(QStringLiteral("Cmd. Llevar:"), this);
    stCmdLlevar = CifraVale(this, "stCmdLlevar");
    stLlevar = CifraVale(this, "stLlevar");
    lbTotVale = new QLabel(QStringLiteral("Total Vale:"), this);
    stTotVale = CifraVale(this, "stTotVale");
    lbTotDescto = new QLabel(QStringLiteral("Total descto./consumo:"), this);
    stTotDescto = CifraVale(this, "stTotDescto");
    stTotCmda = CifraVale(this, "stTotCmda");
    cifras->addWidget(lbCmdServir, 0, 0);
    cifras->addWidget(stCmdServir, 0, 1);
    cifras->addWidget(stServir, 0, 2);
    cifras->addWidget(lbCmdLlevar, 1, 0);
    cifras->addWidget(stCmdLlevar, 1, 1);
    cifras->addWidget(stLlevar, 1, 2);
    cifras->addWidget(lbTotVale, 0, 3);
    cifras->addWidget(stTotVale, 0, 4);
    cifras->addWidget(lbTotDescto, 1, 3);
    cifras->addWidget(stTotDescto, 1, 4);
    cifras->addWidget(stTotCmda, 1, 5);
    cifras->setColumnStretch(6, 1);
    raiz->addLayout(cifras);

    auto* botones = new QHBoxLayout;
    BitAcepta = BotonControl(this, "BitAcepta", QStringLiteral("A&ceptar"));
    BitCancelar = BotonControl(this, "BitCancelar", QStringLiteral("&Cancelar"));
    BtElimina = BotonControl(this, "BtElimina", QStringLiteral("Elimina"));
    btImprime = BotonControl(this, "btImprime", QStringLiteral("Imprime"));
    btReimCta = BotonControl(this, "btReimCta", QStringLiteral("Reimprime Cuenta"));
    BtCamfPago = BotonControl(this, "BtCamfPago", QStringLiteral("Cambiar Forma de Pago"));
    btPAgar = BotonControl(this, "btPAgar", QStringLiteral("Pagar"));
    btRefrescar = BotonControl(this, "btRefrescar", QStringLiteral("Refrescar"));
    btRefrescar->hide();
    for (QPushButton* b : {btReimCta, BtCamfPago, btPAgar, BtElimina, btImprime})
        botones->addWidget(b);
    botones->addStretch();
    botones->addWidget(BitAcepta);
    botones->addWidget(BitCancelar);
    raiz->addLayout(botones);

    PnEspera = new QLabel(QStringLiteral("Cargando Comanda. Espere . . ."), this);
    PnEspera->setObjectName(QStringLiteral("PnEspera"));
    PnEspera->setAlignment(Qt::AlignCenter);
    PnEspera->setFrameShape(QFrame::Box);
    PnEspera->setStyleSheet(QStringLiteral("background-color: rgb(255,255,200); font-weight: bold;"));
    PnEspera->setGeometry(300, 200, 360, 60);
    PnEspera->hide();

    AlPulsar(BitAcepta, this, &TFVerVales::BitAceptaClick);
    AlPulsar(BitCancelar, this, &TFVerVales::BitCancelarClick);
    AlPulsar(BtElimina, this, &TFVerVales::BtEliminaClick);
    AlPulsar(btImprime, this, &TFVerVales::btImprimeClick);
    AlPulsar(btReimCta, this, &TFVerVales::btReimCtaClick);
    AlPulsar(BtCamfPago, this, &TFVerVales::BtCamfPagoClick);
    AlPulsar(btPAgar, this, &TFVerVales::btPAgarClick);
    AlPulsar(btRefrescar, this, &TFVerVales::RefrescaDatos);
    resize(960, 640);
    FormCreate();
}

TFVerVales::~TFVerVales() { FormClose(); }

void TFVerVales::FormCreate()
{
    using namespace tfvervales_detail;
    reducida_ = ModoLlamada == u"HelpPub";
    CreaTablas();
    modeloCab_ = new ModeloTabla(TMpCabVale,
                                 {{QStringLiteral("Salon"), QStringLiteral("Tipo")},
                                  {QStringLiteral("ComVtaDir"), QStringLiteral("Nombre")},
                                  {QStringLiteral("TipoVta"), {}},
                                  {QStringLiteral("Numero"), QStringLiteral("Numero")},
                                  {QStringLiteral("Fecha"), QStringLiteral("Fecha")},
                                  {QStringLiteral("Hora"), QStringLiteral("Hora")},
                                  {QStringLiteral("Folio"), QStringLiteral("Folio")},
                                  {QStringLiteral("NomCajero"), QStringLiteral("Cajero")},
                                  {QStringLiteral("NomGarzon"), QStringLiteral("Garzon")},
                                  {QStringLiteral("Total"), QStringLiteral("Total")},
                                  {QStringLiteral("DesctoPesos"), QStringLiteral("Descto.")},
                                  {QStringLiteral("Pagado"), QStringLiteral("Pagado")},
                                  {QStringLiteral("NomPago"), QStringLiteral("F/Pago")}},
                                 this);
    modeloCab_->Enlaza(DBGrid1);
    DBGrid1->setColumnHidden(2, true);
    DBGrid1->setItemDelegate(new PintaTipoVenta(DBGrid1, 2,
                                                {{QStringLiteral("3"), QStringLiteral(" Salon  "), QColor(0, 0, 128)},
                                                 {QStringLiteral("1"), QStringLiteral(" Llevar "), QColor(0, 128, 0)},
                                                 {QStringLiteral("2"), QStringLiteral("Delivery"), QColor(128, 0, 0)}},
                                                {{}, QStringLiteral("Delivery"), QColor(128, 0, 0)}));
    modeloDet_ = new ModeloTabla(TMpDetVale,
                                 {{QStringLiteral("Cantidad"), QStringLiteral("Cant.")},
                                  {QStringLiteral("Descrip"), QStringLiteral("Descripcion")},
                                  {QStringLiteral("DifereCam"), QStringLiteral("Dif.Cambio")},
                                  {QStringLiteral("Descto"), QStringLiteral("Descto.")},
                                  {QStringLiteral("Total"), QStringLiteral("Total")}},
                                 this);
    EnlazaLineasRevision(modeloDet_, DBGrid2, DBGrid1, this, [this] {
        if (cargado_)
            DBGrid1ColEnter();
    });
    if (reducida_) {
        for (QWidget* w : std::initializer_list<QWidget*>{BtElimina, btImprime, lbCmdServir, stCmdServir, stServir,
                                                         lbCmdLlevar, stCmdLlevar, stLlevar, lbTotVale, stTotVale,
                                                         lbTotDescto, stTotDescto, stTotCmda})
            w->hide();
        DBGrid1->setColumnHidden(8, true);
        DBGrid2->setColumnHidden(4, true);
    }
    // The pay-only mode and the report belong to other screens: offered once
    // they are there.
    btPAgar->setEnabled(Comandos::Existe(FormaPagoSoloPaga));
    btImprime->setEnabled(Comandos::Existe(QStringLiteral("TFSeleccionFechas")));
}

void TFVerVales::CreaTablas()
{
    using namespace tfvervales_detail;
    nombreCab_ = GeneraTabla({}, QStringLiteral("TipoVta;Salon;NumAux;NCierre;Secuencia"), kDefCab, {},
                             QStringLiteral("TipoVta;Numero:") + kIndiceMenu, QStringLiteral("TipVta:MenCodM"),
                             PathTemporal, QStringLiteral("DB"));
    AbreTabla(&TMpCabVale, nombreCab_, PathTemporal, 0);
    nombreDet_ = GeneraTabla({}, kLlaveDet, kDefDet, {}, kIndiceMenu, QStringLiteral("MenCodM"), PathTemporal,
                             QStringLiteral("DB"));
    AbreTabla(&TMpDetVale, nombreDet_, PathTemporal, 0);
    TMpDetVale.SetIndexFieldNames(kLlaveDet);
}

void TFVerVales::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void TFVerVales::FormActivate() { RefrescaDatos(); }

void TFVerVales::done(int r)
{
    QDialog::done(r);
    FormClose();
}

void TFVerVales::FormClose()
{
    CierraRevision(cerrada_, modeloCab_, modeloDet_, TMpCabVale, nombreCab_, TMpDetVale, nombreDet_);
}

void TFVerVales::keyPressEvent(QKeyEvent* e)
{
    if (EnterEnLista(e, DBGrid1)) {
        BitAceptaClick();
        return;
    }
    QDialog::keyPressEvent(e);
}

// ---- the list ----------------------------------------------------------------

void TFVerVales::RefrescaDatos()
{
    StHoy->setText(Parametro15);
    cargado_ = false;
    LimpiaVales();
    CargaValesSalon();
    CargaValesVtaDir();
    CargaValesVtaDel();
    TMpCabVale.SetIndexFieldNames(QStringLiteral("TipoVta;Numero"));
    TMpCabVale.First();
    Refresca();
    cargado_ = true;
    DBGrid1ColEnter();
}

void TFVerVales::Refresca()
{
    if (modeloCab_) {
        modeloCab_->Reinicia();
        modeloCab_->MuestraActual();
    }
}

void TFVerVales::LimpiaVales()
{
    TMpCabVale.SetIndexFieldNames(QStringLiteral("TipoVta;Salon;NumAux;NCierre;Secuencia"));
    for (TMpCabVale.First(); !TMpCabVale.Eof(); TMpCabVale.First())
        TMpCabVale.Delete();
}

void TFVerVales::CargaValesSalon()
{
    using namespace tfvervales_detail;
    PnEspera->show();
    PnEspera->raise();
    sumaDescto_ = 0;
    sumaTotal_ = 0;
    Parametro1 = QStringLiteral("1");
    const QDate fecha = FechaRevisada();
    qint64 cuenta = 0, suma = 0;
    NombresPersonal nombres;
    // Only the reviewed day's closings, through the index on the date.
    CursorPropio cab(PathDatos, QStringLiteral("CierCmd"), QStringLiteral("Fecha"));
    cab.tabla.SetRange({fecha});
    for (cab.tabla.First(); fecha.isValid() && !cab.tabla.Eof(); cab.tabla.Next()) {
        TTable& c = cab.tabla;
        if (CampoVale(c, "Salon").trimmed().isEmpty())
            continue;
        ++cuenta;
        const qint64 total = MontoVale(c, "Total");
        const qint64 descto = MontoVale(c, "DesctoPesos");
        const QString fPago = CampoVale(c, "FPago");
        EscribeFila(TMpCabVale, true, [&] {
            TTable& t = TMpCabVale;
            t.FieldByName(QStringLiteral("Salon")) = CampoVale(c, "Salon");
            t.FieldByName(QStringLiteral("Numero")) = CampoVale(c, "Numero");
            t.FieldByName(QStringLiteral("NCierre")) = c.FieldByName(QStringLiteral("NCierre")).AsLargeInt();
            t.FieldByName(QStringLiteral("NumAux")) = RellenaCeros(CampoVale(c, "Numero"), 8);
            t.FieldByName(QStringLiteral("Folio")) = CampoVale(c, "FolioCierre");
            t.FieldByName(QStringLiteral("TipoVta")) = QStringLiteral("3");
            t.FieldByName(QStringLiteral("Secuencia")) = cuenta;
            t.FieldByName(QStringLiteral("Fecha")) = c.FieldByName(QStringLiteral("FechaCie")).AsDate();
            t.FieldByName(QStringLiteral("Hora")) = CampoVale(c, "HoraCie");
            t.FieldByName(QStringLiteral("Cajero")) = CampoVale(c, "Cajero");
            t.FieldByName(QStringLiteral("Descto")) = CampoVale(c, "Descto");
            t.FieldByName(QStringLiteral("DesctoPesos")) = MilesVale(descto);
            t.FieldByName(QStringLiteral("Total")) = MilesVale(MontoVale(c, "TotNeto"));
            t.FieldByName(QStringLiteral("TotalNum")) = QString::number(MontoVale(c, "TotNeto"));
            t.FieldByName(QStringLiteral("FPago")) = fPago;
            t.FieldByName(QStringLiteral("Propina")) = CampoVale(c, "Propina");
            t.FieldByName(QStringLiteral("NomCajero")) = nombres.Nombre(CampoVale(c, "Cajero"));
            t.FieldByName(QStringLiteral("NomGarzon")) = nombres.Nombre(CampoVale(c, "Garzon"));
            t.FieldByName(QStringLiteral("NomPago")) = NombrePagoVenta(fPago);
            t.FieldByName(QStringLiteral("Pagado")) = MilesVale(total);
            t.FieldByName(QStringLiteral("PagadoNum")) = QString::number(total);
        });
        sumaDescto_ += double(descto);
        sumaTotal_ += double(total);
        suma += total;
    }
    stCmdServir->setText(QString::number(cuenta));
    stServir->setText(MilesVale(suma));
    PnEspera->hide();
}

void TFVerVales::CargaValesVtaDir()
{
    CargaVentasDirectas(QStringLiteral("1"));
}

void TFVerVales::CargaValesVtaDel()
{
    CargaVentasDirectas(QStringLiteral("2"));
}

void TFVerVales::CargaVentasDirectas(const QString& tipo)
{
    using namespace tfvervales_detail;
    PnEspera->show();
    PnEspera->raise();
    Parametro1 = QStringLiteral("1");
    const bool directa = tipo == u"1";
    const QDate fecha = FechaRevisada();
    qint64 cuenta = 0, suma = 0;
    NombresPersonal nombres;
    CursorPropio cab(PathDatos, directa ? QStringLiteral("CierCmdVtaD") : QStringLiteral("CierCmdDlvry"),
                     QStringLiteral("Fecha"));
    cab.tabla.SetRange({fecha});
    for (cab.tabla.First(); fecha.isValid() && !cab.tabla.Eof(); cab.tabla.Next()) {
        TTable& c = cab.tabla;
        ++cuenta;
        const qint64 total = MontoVale(c, "Total");
        const qint64 descto = MontoVale(c, "DesctoPesos");
        const QString fPago = CampoVale(c, "FPago");
        const qint64 pagado = directa ? total : std::max<qint64>(0, EnteroTexto(ExtraeDigitos(CampoVale(c, "Pagado"))));
        const qint64 mostrado = directa ? MontoVale(c, "TotNeto") : total;
        EscribeFila(TMpCabVale, true, [&] {
            TTable& t = TMpCabVale;
            t.FieldByName(QStringLiteral("Salon")) = QStringLiteral("1");
            t.FieldByName(QStringLiteral("NumAux")) = CampoVale(c, "Folio");
            t.FieldByName(QStringLiteral("Numero")) = CampoVale(c, "Folio");
            t.FieldByName(QStringLiteral("TipoVta")) = tipo;
            t.FieldByName(QStringLiteral("Fecha")) = c.FieldByName(QStringLiteral("Fecha")).AsDate();
            t.FieldByName(QStringLiteral("Hora")) = CampoVale(c, "Hora");
            t.FieldByName(QStringLiteral("Secuencia")) = cuenta;
            t.FieldByName(QStringLiteral("Cajero")) = CampoVale(c, "Cajero");
            t.FieldByName(QStringLiteral("Descto")) = CampoVale(c, "Descto");
            t.FieldByName(QStringLiteral("DesctoPesos")) = MilesVale(descto);
            t.FieldByName(QStringLiteral("Total")) = MilesVale(mostrado);
            t.FieldByName(QStringLiteral("TotalNum")) = QString::number(mostrado);
            t.FieldByName(QStringLiteral("FPago")) = fPago;
            t.FieldByName(QStringLiteral("NomCajero")) = nombres.Nombre(CampoVale(c, "Cajero"));
            t.FieldByName(QStringLiteral("NomPago")) = NombrePagoVenta(fPago);
            t.FieldByName(QStringLiteral("ComVtaDir")) = CampoVale(c, "ComVtaDir");
            t.FieldByName(QStringLiteral("Pagado")) = MilesVale(pagado);
            t.FieldByName(QStringLiteral("PagadoNum")) = QString::number(pagado);
            t.FieldByName(QStringLiteral("Propina")) = CampoVale(c, "Propina");
        });
        if (directa) {
            sumaDescto_ += double(descto);
            sumaTotal_ += double(total);
            suma += total;
        }
    }
    if (directa) {
        stCmdLlevar->setText(QString::number(cuenta));
        stLlevar->setText(MilesVale(suma));
        stTotDescto->setText(MilesVale(qint64(sumaDescto_)));
        stTotCmda->setText(MilesVale(qint64(sumaTotal_)));
    }
    PnEspera->hide();
}

// ---- the lines of the current sale -------------------------------------------

void TFVerVales::DBGrid1ColEnter()
{
    PnEspera->setText(QStringLiteral("Cargando detalle de Comandas. Espere . . ."));
    PnEspera->show();
    struct Oculta {
        QLabel* l;
        ~Oculta()
        {
            l->hide();
            l->setText(QStringLiteral("Cargando Comanda. Espere . . ."));
        }
    } oculta{PnEspera};
    TMpDetVale.SetIndexFieldNames(tfvervales_detail::kLlaveDet);
    for (TMpDetVale.First(); !TMpDetVale.Eof(); TMpDetVale.First())
        TMpDetVale.Delete();
    if (!TMpCabVale.IsEmpty()) {
        const QString tipo = TMpCabVale.FieldByName(QStringLiteral("TipoVta")).AsString();
        if (tipo == u"3")
            DetValesSalon();
        else if (tipo == u"1")
            DetValesDirecta();
        else
            DetValesDelivery();
    }
    if (modeloDet_) {
        modeloDet_->Reinicia();
        TMpDetVale.First();
    }
}

void TFVerVales::DetValesSalon()
{
    using namespace tfvervales_detail;
    TTable& v = TMpCabVale;
    const QString salon = CampoVale(v, "Salon"), numero = CampoVale(v, "Numero");
    const qint64 nCierre = v.FieldByName(QStringLiteral("NCierre")).AsLargeInt();
    CursorPropio det(PathDatos, QStringLiteral("DetCierCmd"), QStringLiteral("Salon;Numero;NCierre;Codigo;Secuencia"));
    det.tabla.SetRange({salon, numero, nCierre});
    qint64 suma = 0;
    for (det.tabla.First(); !det.tabla.Eof(); det.tabla.Next()) {
        TTable& d = det.tabla;
        // A menu shows its head line, not its components.
        if (!CampoVale(d, "CodMenu").trimmed().isEmpty() && CampoVale(d, "CabMenu").trimmed() != u"1")
            continue;
        suma += MontoVale(d, "Total") + MontoVale(d, "DifereCam");
        EscribeFila(TMpDetVale, true, [&] {
            TTable& t = TMpDetVale;
            t.FieldByName(QStringLiteral("Salon")) = salon;
            t.FieldByName(QStringLiteral("Numero")) = numero;
            t.FieldByName(QStringLiteral("NCierre")) = nCierre;
            t.FieldByName(QStringLiteral("Fecha")) = d.FieldByName(QStringLiteral("Fecha")).AsDate();
            t.FieldByName(QStringLiteral("Codigo")) = CampoVale(d, "Codigo");
            t.FieldByName(QStringLiteral("Menu")) = CampoVale(d, "Menu");
            t.FieldByName(QStringLiteral("CabMenu")) = CampoVale(d, "CabMenu");
            t.FieldByName(QStringLiteral("CodMenu")) = CampoVale(d, "CodMenu");
            t.FieldByName(QStringLiteral("Tipo")) = QStringLiteral("2");
            t.FieldByName(QStringLiteral("Secuencia")) = d.FieldByName(QStringLiteral("Secuencia")).AsLargeInt();
            t.FieldByName(QStringLiteral("Cantidad")) = CampoVale(d, "Cantidad");
            t.FieldByName(QStringLiteral("DifereCam")) = CampoVale(d, "DifereCam");
            t.FieldByName(QStringLiteral("Descrip")) = CampoVale(d, "Descrip");
            t.FieldByName(QStringLiteral("Consumo")) = QString::number(MontoVale(d, "Total"));
            t.FieldByName(QStringLiteral("Total")) = MilesVale(MontoVale(d, "Total"));
            t.FieldByName(QStringLiteral("Descto")) = MilesVale(MontoVale(d, "Descto"));
            t.FieldByName(QStringLiteral("Imprime")) = QStringLiteral("1");
            t.FieldByName(QStringLiteral("Impresora")) = QStringLiteral("1");
        });
    }
    stTotVale->setText(MilesVale(suma));
}

void TFVerVales::DetValesDirecta()
{
    CursorPropio det(PathDatos, QStringLiteral("DetCierCmdVtaD"), QStringLiteral("Folio;Fecha;Codigo;Secuencia"));
    DetalleVenta(det.tabla, QStringLiteral("1"), true);
}

void TFVerVales::DetValesDelivery()
{
    CursorPropio det(PathDatos, QStringLiteral("DetCierCmdDlvry"), QStringLiteral("Folio;Fecha;Codigo;Secuencia"));
    DetalleVenta(det.tabla, QStringLiteral("1"), false);
}

void TFVerVales::DetalleVenta(TTable& d, const QString& tipo, bool conDiferencia)
{
    using namespace tfvervales_detail;
    TTable& v = TMpCabVale;
    const QString folio = CampoVale(v, "NumAux");
    const QDate fecha = v.FieldByName(QStringLiteral("Fecha")).AsDate();
    d.SetRange({folio, fecha});
    qint64 suma = 0;
    for (d.First(); !d.Eof(); d.Next()) {
        const qint64 diferencia = conDiferencia ? MontoVale(d, "DifereCam") : 0;
        suma += MontoVale(d, "Total") + diferencia;
        EscribeFila(TMpDetVale, true, [&] {
            TTable& t = TMpDetVale;
            t.FieldByName(QStringLiteral("Salon")) = QStringLiteral("1");
            t.FieldByName(QStringLiteral("Numero")) = folio;
            t.FieldByName(QStringLiteral("Fecha")) = fecha;
            t.FieldByName(QStringLiteral("Codigo")) = CampoVale(d, "Codigo");
            t.FieldByName(QStringLiteral("Menu")) = CampoVale(d, "Menu");
            t.FieldByName(QStringLiteral("Tipo")) = tipo;
            t.FieldByName(QStringLiteral("Secuencia")) = d.FieldByName(QStringLiteral("Secuencia")).AsLargeInt();
            t.FieldByName(QStringLiteral("Cantidad")) = CampoVale(d, "Cantidad");
            if (conDiferencia)
                t.FieldByName(QStringLiteral("DifereCam")) = CampoVale(d, "DifereCam");
            t.FieldByName(QStringLiteral("Descrip")) = CampoVale(d, "Descrip");
            t.FieldByName(QStringLiteral("Consumo")) = QString::number(MontoVale(d, "Total"));
            t.FieldByName(QStringLiteral("Total")) = MilesVale(MontoVale(d, "Total"));
            t.FieldByName(QStringLiteral("Imprime")) = QStringLiteral("1");
            t.FieldByName(QStringLiteral("Impresora")) = QStringLiteral("1");
        });
    }
    stTotVale->setText(MilesVale(suma));
}

// ---- actions -------------------------------------------------------------------

void TFVerVales::ReimprimeActual()
{
    using namespace tfvervales_detail;
    TTable& v = TMpCabVale;
    const QString tipo = CampoVale(v, "TipoVta");
    // The payment the sale stored, as it stands now; one deleted meanwhile
    // prints the payment it was listed with.
    const PagoCierre pago =
        LeePagoCierre(tipo, CampoVale(v, "Salon"), CampoVale(v, "Numero"),
                      v.FieldByName(QStringLiteral("NCierre")).AsLargeInt(), CampoVale(v, "NumAux"),
                      v.FieldByName(QStringLiteral("Fecha")).AsDate())
            .value_or(PagoDeCierre(CampoVale(v, "FPago"), NumeroTexto(CampoVale(v, "PagadoNum"), nDecimales),
                                   NumeroTexto(CampoVale(v, "Propina"), nDecimales), 0, 0));
    const PagoEnVale enVale(pago.textoPago, pago.entrega.entregado, pago.entrega.vuelto);
    TMpDetVale.SetIndexFieldNames(kIndiceMenu);
    SalonActual = CampoVale(v, "Salon");
    MesaActual = CampoVale(v, "Numero");
    MontoDescuento = NumeroTexto(CampoVale(v, "Descto"), nDecimales);
    CuentaParcial = QStringLiteral("0");   // a closed sale's account
    struct Vuelve {
        TTable& t;
        ~Vuelve() { t.SetIndexFieldNames(kLlaveDet); }
    } vuelve{TMpDetVale};
    TMpDetVale.First();
    ImprimeVale(ImpValPto, QStringLiteral("CARGA"), {}, CampoVale(v, "Numero"), tipo, CampoVale(v, "Propina"),
                QStringLiteral("REVCMD"), CampoVale(v, "Folio"), false, TMpDetVale, true, true);
}

void TFVerVales::btReimCtaClick()
{
    if (TMpCabVale.IsEmpty())
        return;
    ReimprimeActual();
}

void TFVerVales::BtCamfPagoClick()
{
    using namespace tfvervales_detail;
    if (TMpCabVale.IsEmpty())
        return;
    TTable& v = TMpCabVale;
    SalonActual = CampoVale(v, "Salon");
    MesaActual = CampoVale(v, "Numero");
    Parametro1 = CampoVale(v, "Folio");
    Parametro27 = EscribeFechaCorta(v.FieldByName(QStringLiteral("Fecha")).AsDate());
    Parametro29 = CampoVale(v, "TipoVta");
    // The amount as a plain number: the list shows it with separators.
    Parametro25 = CampoVale(v, "PagadoNum");
    MuestraForma<TFCamfPago>();
    RefrescaDatos();
}

void TFVerVales::BtEliminaClick()
{
    using namespace tfvervales_detail;
    if (TMpCabVale.IsEmpty())
        return;
    TTable& v = TMpCabVale;
    const QString salon = CampoVale(v, "Salon"), numero = CampoVale(v, "Numero"), numAux = CampoVale(v, "NumAux");
    const QString tipo = CampoVale(v, "TipoVta"), cajero = CampoVale(v, "Cajero"), total = CampoVale(v, "TotalNum");
    const qint64 nCierre = v.FieldByName(QStringLiteral("NCierre")).AsLargeInt();
    const QString fecha = EscribeFechaCorta(v.FieldByName(QStringLiteral("Fecha")).AsDate());
    QString administrador;
    {
        ComandosMenu::SesionGuardada sesion;
        if (!ComandosMenu::PideClave(QStringLiteral("A")))
            return;
        administrador = NombresPersonal().Nombre(CodigoUsuario);
    }
    bool existe = false;
    {
        TransaccionDatos transaccion(PathDatos);
        // The sale as it stands now: one deleted meanwhile at another station
        // is neither recorded again nor deleted.
        if (tipo == u"3") {
            CursorPropio c(PathDatos, QStringLiteral("CierCmd"), QStringLiteral("Salon;Numero;NCierre"));
            existe = c.tabla.FindKey({salon, numero, nCierre});
        } else {
            CursorPropio c(PathDatos, tipo == u"1" ? QStringLiteral("CierCmdVtaD") : QStringLiteral("CierCmdDlvry"),
                           QStringLiteral("Folio;Fecha"));
            existe = c.tabla.FindKey({numAux, v.FieldByName(QStringLiteral("Fecha")).AsDate()});
        }
        if (existe) {
            GrabaComandaElim(salon, numero, nCierre, tipo, fecha, cajero, total, administrador);
            TMpDetVale.SetIndexFieldNames(kLlaveDet);
            GrabaDetCmdElim(TMpDetVale);
            if (tipo == u"3")
                BorraCierreMesa(salon, numero, nCierre);
            else if (tipo == u"1")
                BorraCierreVtaDirecta(numAux, fecha);
            else
                BorraCierreDelivery(numAux, fecha);
            transaccion.Confirma();
        }
    }
    if (!existe)
        Mensajes::Aviso(QStringLiteral("La comanda ya no existe: fue eliminada en otra estacion."));
    RefrescaDatos();
}

void TFVerVales::btPAgarClick()
{
    using namespace tfvervales_detail;
    if (TMpCabVale.IsEmpty() || !Comandos::Existe(FormaPagoSoloPaga))
        return;
    TTable& v = TMpCabVale;
    // Only direct and delivery sales are paid here: a table order closed
    // without charge also reads 0 and shares its number with other sales.
    const QString tipo = CampoVale(v, "TipoVta");
    if (tipo != u"1" && tipo != u"2")
        return;
    Parametro2 = CampoVale(v, "TotalNum");
    Parametro9 = CampoVale(v, "Numero");
    Parametro27 = EscribeFechaCorta(v.FieldByName(QStringLiteral("Fecha")).AsDate());
    Parametro25 = CampoVale(v, "Total");
    TipoVentaPago = tipo;   // the payment screen looks for the sale in its own kind's table
    Parametro32 = QStringLiteral("VtaDeliverySoloPaga");
    if (EnteroTexto(CampoVale(v, "PagadoNum")) != 0)
        return;
    Comandos::Ejecuta(FormaPagoSoloPaga);
    if (Parametro32 == u"DeliveryPagado") {
        ReimprimeActual();
        RefrescaDatos();
    }
}

void TFVerVales::btImprimeClick()
{
    if (!Comandos::Existe(QStringLiteral("TFSeleccionFechas")))
        return;
    ModoLlamada = QStringLiteral("VentasComandas");
    Comandos::Ejecuta(QStringLiteral("TFSeleccionFechas"));
}

void TFVerVales::BitAceptaClick()
{
    ModoLlamada.clear();
    accept();
}

void TFVerVales::BitCancelarClick()
{
    ModoLlamada.clear();
    reject();
}
