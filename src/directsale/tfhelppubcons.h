// The counter-sale screen ("Venta directa"): category tabs and product
// buttons, the menus of the day, the order being built in the work table
// TempPlato with its running total, the line operations (multiply, menu
// exchange, chaining, search, comments, taking lines out) and the charge of a
// direct sale through the payment screen.
//
// Opened from the main menu (Parametro20 "1", IndicadorCliente 1, ModoLlamada
// "0"). The table mini-map, the table operations and delivery are not offered
// yet: their buttons stay disabled.
#pragma once

#include "directsale/pedidomostrador.h"
#include "platform/table.h"
#include "tableservice/pedido.h"

#include <QDialog>
#include <QVector>

class EtiquetaPulsable;
class ModeloTabla;
class PanelPulsable;
class QFrame;
class QLabel;
class QPushButton;
class QTableView;
class QTimer;

class TFHelpPubCons : public QDialog {
    Q_OBJECT
public:
    explicit TFHelpPubCons(QWidget* parent);
    ~TFHelpPubCons() override;

    // ---- categories ---------------------------------------------------------
    QWidget* PnCategVista;
    QFrame* PnCateg;
    QVector<PanelPulsable*> PnPest;       // PnPest1 .. pnPest40
    QVector<EtiquetaPulsable*> sPB;       // sPB1 .. Spb40 (caption and picture)
    QVector<EtiquetaPulsable*> sCat;      // sCat1 .. sCat40
    QPushButton* FlechaT;
    QPushButton* FlechaD;

    // ---- products -----------------------------------------------------------
    QWidget* PnLineaBot;
    QVector<PanelPulsable*> PnT;          // PnT1 .. PnT80
    QVector<EtiquetaPulsable*> spT;       // pictures
    QVector<EtiquetaPulsable*> st;        // names
    QVector<EtiquetaPulsable*> stTot;     // prices
    QLabel* imError;

    // ---- order column -------------------------------------------------------
    QFrame* Panel7;
    QTableView* DbGComanda;
    ModeloTabla* Modelo = nullptr;
    QFrame* Panel1;
    QLabel* ttsCantidad;
    QLabel* ttstTotal;
    QLabel* ttstTotalOculto;
    QLabel* stDifMenuTxt;
    QLabel* stDifMenuVal;
    QLabel* lbDescto;
    QLabel* stDescto;
    QPushButton* btVerMenu;
    QPushButton* btVerSalon;
    QPushButton* BitBuscar;
    QPushButton* btDelivery;

    // ---- keypad -------------------------------------------------------------
    QFrame* Panel8;
    QPushButton* BitLlevar;
    QPushButton* BitLCorte;
    QPushButton* BitNoCadena;
    QPushButton* BitPor;
    QPushButton* BitComentar;
    QPushButton* btComen2;
    QPushButton* BitCamMenu;
    QPushButton* BitElimina;
    QPushButton* BitBarras;
    QLabel* LbCajero;
    QLabel* lbFecha;
    QLabel* LbHora;

    // ---- bottom right -------------------------------------------------------
    QPushButton* BitOk;
    QPushButton* BitSalir;
    QPushButton* BitVDirecta;
    QPushButton* BitVDelivery;
    QPushButton* BtActiva;
    QPushButton* BitActPanel;
    QLabel* Label1;
    QLabel* stMesaOcup;
    QLabel* stTotcMesa;
    QLabel* lbCodCajero;

    // ---- menus of the day ---------------------------------------------------
    QFrame* PnSalon;
    QVector<PanelPulsable*> vmMenu;
    QVector<EtiquetaPulsable*> TopMD;
    QVector<EtiquetaPulsable*> sMMD;
    QVector<QLabel*> lbvmMenu;
    QPushButton* btAbanMenu;

    // ---- floating panels ----------------------------------------------------
    QFrame* PnSeleccion;
    QLabel* imSeleccion;
    QLabel* stSeleccion;
    QFrame* PnCambio;
    QPushButton* BitCambio;
    QPushButton* BitAnula;
    QFrame* PnAhora;
    QFrame* PnCmtaCmda;
    QPushButton* Panel9;
    QLabel* stComCmda;
    QFrame* PnActMesa;
    QFrame* PnElimina;

    // ---- timers -------------------------------------------------------------
    QTimer* TimeMesas;
    QTimer* TimeSelec;
    QTimer* TimeLleva;
    QTimer* Timer1;

    // ---- work tables and order ----------------------------------------------
    TTable TComanda{nullptr, QStringLiteral("TComanda")};
    TTable TElimina{nullptr, QStringLiteral("TElimina")};
    PedidoMesa Pedido{TComanda};
    PedidoMostrador Mostrador{Pedido, TElimina};

    // ---- form state ---------------------------------------------------------
    QString sPincho;
    QString sTipoCmtSysTbl;
    double itDescto = 0;
    bool ActivandoVentaDirecta = false;

    // The file names of the two work tables.
    QString NombreTempPlato() const { return nombreComanda_; }
    QString NombreRespaldo() const { return nombreElimina_; }

    // ---- life cycle ---------------------------------------------------------
    void FormCreate();
    void FormActivate();
    void FormClose();
    void CreaTemporal();
    void CargaCajero();
    void BitSalirClick();
    // The numeric password for a list of profiles; PerfilesPermitidos and
    // CodigoUsuario are restored afterwards. The caller reads AccesoRechazado.
    bool ValidaAcceso(const QString& sAcceso);
    void Problema();

    // ---- product panels -----------------------------------------------------
    void CargaCategoria();
    void sPBClick(int n);
    void CambiaBotonMenu();
    void DesactivaPn();
    void LimpiaPaneles();
    void CargaBotonPanel(int categoria);
    void BuscaSubTitulo(bool foto, int n, const QString& codigo, const QString& nombre, const QString& asigna0);
    void spTClick(int n);
    void CargaPrecioMenu();
    void ActivaMenus();
    void spMenuClick(int m);
    void btVerMenuClick();
    void btAbanMenuClick();
    void FlechaTClick();
    void FlechaDClick();
    void SubeBajaPnel(int paso);

    // ---- lines and totals ---------------------------------------------------
    void CargaComanda(const QString& sSelBoton, int iDispositivo);
    void CargaMenuDia(const QString& sMenu, int iCantMenu);
    void SumaComanda(int iDispositivo = 1);
    void LimpiaComanda();

    // ---- saving and charging ------------------------------------------------
    void BitOkClick();
    void SaveCmdLoad(int iDispositivo);
    void QuitarProducto();

    // ---- line operations ----------------------------------------------------
    void BitPorClick();
    void Operacion(int n);
    void DbGComandaCellClick();
    void BitCambioClick();
    void BitAnulaClick();
    void PresionoBotonAnula();
    void BitCamMenuClick();
    void BitLCorteClick();
    void BitNoCadenaClick();
    void ActivaPanel();
    void BitBuscarClick();
    void BitComentarClick();
    void Panel9Click();
    void BitEliminaClick();
    void EliminaLinea();

    // ---- modes and cashier checks -------------------------------------------
    void BitLlevarClick();
    void PresionoBtnLLevar();
    void ActivaVtaDirecta();
    void LimpiaDatDelivery();
    void BitVDirectaClick();
    bool ValidaSiEsCajero();
    void ValidaCajero();
    void DesactivaBotones(bool habilitado);
    void DesactivaBitBtn(bool habilitado);

    // ---- timers -------------------------------------------------------------
    void TimeLlevaTimer();
    void TimeMesasTimer();
    void Timer1Timer();

protected:
    void showEvent(QShowEvent* e) override;

public slots:
    void done(int r) override;

private:
    void MuestraTotales(const TotalesPedido& t);
    void RefrescaGrilla();
    void EligePrecio(const QString& nombre);
    void NoDisponible();
    // Buttons that wait for later work (tables, delivery) stay disabled.
    void BloqueaPendientes();

    QString nombreComanda_, nombreElimina_;
    int filaBanda_ = 0;
    bool activada_ = false;
    bool cerrada_ = false;
    bool vendida_ = false;   // the order was sold: its portions stay taken
};
