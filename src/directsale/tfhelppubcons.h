// The counter-sale screen ("Venta directa"): category tabs and product
// buttons, the menus of the day, the order being built in the work table
// TempPlato with its running total, the line operations (multiply, menu
// exchange, chaining, search, comments, taking lines out) and the charge of a
// direct sale through the payment screen.
//
// Opened from the main menu (Parametro20 "1", IndicadorCliente 1, ModoLlamada
// "0"). It also sells to a delivery customer, and serves the tables of a salon
// from a mini-map of 110 slots: a tapped table's saved lines are loaded to be
// continued, pre-billed, charged or changed, and the table-operations panel
// PnActMesa charges, invoices, closes, frees, moves and annotates it.
//
// The map reads Mesas through cursors of its own (the salon's key range for
// the reload, FindKey for the blink): its timers keep firing under the dialogs
// the screen opens and never move the data module's shared cursors.
#pragma once

#include "directsale/pedidomostrador.h"
#include "platform/table.h"
#include "tableservice/pedido.h"

#include "core/mesas.h"
#include "core/resguardo.h"
#include "platform/pantalla_fwd.h"

#include <QDialog>
#include <QHash>
#include <QVector>

class EtiquetaPulsable;
class PanelPulsable;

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
    QPushButton* BtAbreMesa;
    QPushButton* BitCobrar;
    QPushButton* bitCobChang;
    QPushButton* BitCierra;
    QPushButton* BitJuntar;
    QPushButton* BitMover;
    QPushButton* BitNoCobra;
    QPushButton* btCambiaGarzon;
    QPushButton* bitSeparar;
    QPushButton* BitFactura;
    QPushButton* BitHabilita;
    QPushButton* BitMarcaDescto;
    QPushButton* BittotMesas;
    QPushButton* btInfo;
    QPushButton* BitDesHabilita;
    QPushButton* BitReimp;
    QPushButton* btElimMesa;
    QPushButton* btLiberar;
    QPushButton* BitAgregaPers;
    QPushButton* btImpMsg;
    QPushButton* btAbandona;
    QFrame* PnElimina;
    QPushButton* BitElimGrabado;
    QPushButton* BitGrabaAnul;

    // ---- table mini-map and salons ----------------------------------------
    static constexpr int kSlots = 110;
    QFrame* PnMesas1;
    QFrame* PnMesas2;
    QPushButton* FlechaR;
    QPushButton* FlechaI;
    // Index 0 is unused: MesaG1 .. MesaG110, StUni1 .. stUni110,
    // sGarzon1 .. sGarzon110.
    QVector<EtiquetaPulsable*> MesaG;
    QVector<EtiquetaPulsable*> StUni;
    QVector<QLabel*> sGarzon;
    // The state pictures (hidden, on Panel4): imMesaO, ImMesaOS ... by name.
    QFrame* Panel4;
    QHash<QString, QLabel*> ImagenesMesa;
    QLabel* ssParpadeo;   // the blink's toggle
    QFrame* pnSalon2;
    QVector<QFrame*> SalVelmorPn;     // 1 .. 8
    QVector<QPushButton*> spSalon;    // 1 .. 8
    QPushButton* btAbanSalon;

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
    // The head or administrator who authorised removing saved lines.
    QString Autorizador;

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
    bool ValidaAcceso(const QString& sAcceso, QString* autorizador = nullptr);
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

    // ---- table mini-map and salons -------------------------------------------
    void CargaMapaMesa();
    // The slot's picture for a table state: normal or selected.
    void GraficaMesas(int n, const QString& abierta, bool normal);
    // A tap on slot n: the table drawn there is selected and its lines loaded.
    void MesaGClick(int n);
    void ActivaMesas(int n);
    void CargaHDDComanda();
    void DesactivaMesa(const QString& codigo);
    void AvisaSeleccion(const QString& flag);
    void PinchoSalon(int salon);
    void ActivaSalones();
    void DesactivaPnSal();
    void DesactivaAllMesas();
    void DesactivaGarzones();
    void btVerSalonClick();
    void btAbanSalonClick();
    void BtActivaClick();
    void FlechaRClick();
    void FlechaIClick();
    void TimeSelecTimer();
    // The slot a table code falls on (the number of its digits); 0 for none.
    static int SlotMesa(const QString& codigo);
    // The Mesas.Codigo drawn on a slot; empty when none.
    QString CodigoSlot(int n) const { return n >= 1 && n <= kSlots ? codigoSlot_[n] : QString(); }
    // The number label's font and background colours for a table state.
    static std::pair<int, int> ColoresEtiqueta(const QString& abierta);

    // ---- delivery -------------------------------------------------------------
    void btDeliveryClick();
    void CargabtDelivery(const QString& modo);
    void btComen2Click();
    void BitVDeliveryClick();
    // The customer's last delivery order offered again as new lines.
    void CargaUltimoPedidoDelivery();

    // ---- table operations -----------------------------------------------------
    void ActivaEspecificos(const QString& estado);
    void BitActPanelClick();
    void BtAbreMesaClick();
    void BitCobrarClick();
    void BitFacturaClick();
    void BitNoCobraClick();
    void BitCierraClick();
    void BitHabilitaClick();
    void BitMoverClick();
    void BitMarcaDesctoClick();
    void BitAgregaPersClick();
    void btCambiaGarzonClick();
    void btInfoClick();
    void btImpMsgClick();
    void btLiberarClick();
    void BittotMesasClick();
    void BitReimpClick();
    void bitSepararClick();
    void BtAbandonaClick();

    // ---- removing saved lines -------------------------------------------------
    void BitElimGrabadoClick();
    void BitGrabaAnulClick();
    void Borra_Imprime_Eliminados();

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
    void CreaMapa();
    void CreaPanelMesa();
    // Saving onto the selected table: new lines to the kitchen, or the
    // pre-bill of the saved order; false when the save did nothing.
    void GrabaMesa(int iDispositivo);
    void PreCuentaMesa();
    // The table is closed in cash at once, in one transaction.
    void CierreAutomaticoMesa();
    // Inside the caller's transaction: the table still holds the order this
    // screen loaded (open, the same closing folio, the same stored lines);
    // EMesaLiberada otherwise.
    void VerificaMesaCargada(bool exigeLineas);
    // The ticket label of the selected table.
    QString EtiquetaMesaActual(int largo = 0);
    bool MesaActualExiste();
    QString EstadoMesaActual();
    void EligePrecio(const QString& nombre);
    void NoDisponible();

    QString nombreComanda_, nombreElimina_;
    QVector<QString> codigoSlot_ = QVector<QString>(kSlots + 1);
    TTable mesasMapa_{nullptr, QStringLiteral("TMesasMapa")};
    TTable vendedoresMapa_{nullptr, QStringLiteral("TVendedorMapa")};
    // What the selected table held when its lines were loaded.
    QVector<FilaCargada> cargadas_;
    QHash<qint64, QString> firmaCargada_;
    QString folioCargado_;
    QString estadoPanel_;   // the table's state when the panel opened
    int filaBanda_ = 0;
    bool activada_ = false;
    bool cerrada_ = false;
    bool vendida_ = false;   // the order was sold: its portions stay taken
    // The program-wide values of the screen's modes, given back on closing.
    ResguardoGlobales resguardo_;
};
