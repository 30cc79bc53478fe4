// The order-entry screen of a table ("Seleccion de Productos"): category tabs,
// product tiles, the menus of the day, and the table's order in a grid with
// its line count and total. New lines are built in the work table TempPlato
// of the temporary folder and live only while the screen is open.
//
// In: SalonActual, MesaActual (the table), Parametro1 (the number shown),
// SeleccionDelivery ("1": picking for the delivery screen, nothing loaded),
// VistaIconos, VistaFotos, nDecimales, ImpValPto.
#pragma once

#include "core/mesas.h"
#include "platform/table.h"
#include "tableservice/pedido.h"
#include "platform/pantalla_fwd.h"

#include <QDialog>
#include <QDateTime>
#include <QVector>
#include <functional>
#include <memory>

class EtiquetaPulsable;
class PanelPulsable;

class TFHelpPub : public QDialog {
    Q_OBJECT
public:
    explicit TFHelpPub(QWidget* parent);
    ~TFHelpPub() override;

    // ---- category band ------------------------------------------------------
    QWidget* PnCategVista;                  // the two rows in view
    QFrame* PnCateg;                        // the four rows of tabs
    QVector<PanelPulsable*> PnPest;         // PnPest1 .. pnPest40
    QVector<EtiquetaPulsable*> sPb;         // pictures
    QVector<EtiquetaPulsable*> sCat;        // captions
    QPushButton* FlechaD;
    QPushButton* FlechaT;

    // ---- product tiles ------------------------------------------------------
    QWidget* PnProductos;
    QVector<PanelPulsable*> PnT;            // PnT1 .. PnT80
    QVector<EtiquetaPulsable*> sPt;         // pictures
    QVector<EtiquetaPulsable*> st;          // captions
    QVector<EtiquetaPulsable*> stTot;       // price tags

    // ---- menus of the day ---------------------------------------------------
    QFrame* PnSalon;
    QVector<PanelPulsable*> vmMenu;         // vmMenu1 .. vmMenu18
    QVector<EtiquetaPulsable*> TopMD;
    QVector<EtiquetaPulsable*> sMMD;
    QVector<QLabel*> lbvmMenu;              // hidden: the menu code
    QPushButton* btAbanMenu;

    // ---- order grid and totals ----------------------------------------------
    QTableView* DbGComanda;
    ModeloTabla* Modelo = nullptr;
    QLabel* ttsCantidad;
    QLabel* ttstTotal;
    QLabel* LbMesa;
    QLabel* lbGarzon;
    QLabel* stDifMenuTxt;
    QLabel* stDifMenuVal;
    QLabel* lbDescto;
    QLabel* stDescto;

    // ---- buttons ------------------------------------------------------------
    QPushButton* BitBuscar;
    QPushButton* btVerMenu;
    QPushButton* btComentario;
    QPushButton* BitLCorte;
    QPushButton* BitNoCadena;
    QPushButton* BitPor;
    QPushButton* BitCambio;
    QPushButton* BitAnula;
    QPushButton* BitCamMenu;
    QPushButton* btOpciones;     // the table actions panel
    QPushButton* bitQuitar;
    QPushButton* BitOk;          // "Imprime comanda y sale"
    QPushButton* BitSalir;

    // ---- pop-up panels ------------------------------------------------------
    QFrame* PnSeleccion;
    QLabel* imSeleccion;
    QLabel* stSeleccion;
    QFrame* PnAhora;
    QFrame* PnCambio;
    QFrame* PnElimina;           // shown after the "A:J" password: removing sent lines
    QPushButton* BitElim;
    QFrame* PnProcElim;          // "Procesando eliminacion. Espere unos segundos..."
    // The table actions panel, brought up by "Opciones".
    QFrame* PnActMesa;
    QPushButton* btCambiaGarzon;
    QPushButton* BitMover;
    QPushButton* btMovProd;
    QPushButton* BitBtn2;        // "Apurar"
    QPushButton* BitMarcaDescto;
    QPushButton* btInfo;
    QPushButton* btPresupuesto;
    QPushButton* btPreCta;
    QPushButton* BitAgregaPers;
    QPushButton* btImpMsg;
    QPushButton* btAbandona;
    // Buttons the panel holds but never shows.
    QVector<QPushButton*> OcultosActMesa;

    // The work tables: TempPlato and the removals table.
    TTable TComanda{nullptr, QStringLiteral("TComanda")};
    TTable TElimina{nullptr, QStringLiteral("TElimina")};
    PedidoMesa Pedido{TComanda};

    QString sPincho;             // menu tile last tapped
    // "1" from the first removal of a sent line until the order is sent.
    QString EliminacionPendiente = QStringLiteral("0");
    // The Comanda rows the screen loaded: a rewrite touches only these.
    QVector<FilaCargada> Cargadas;
    // Staff code of whoever passed the last "A:J" password of this screen:
    // the removals it lets through are logged under that person.
    QString Autorizador;
    qint64 iSecCmd = 0;

    // ---- handlers -----------------------------------------------------------
    void FormCreate();
    void FormActivate();
    void FormClose();
    void sPBClick(int n);        // tab n
    void FlechaTClick();
    void FlechaDClick();
    void spTClick(int p);        // tile p
    void BitBuscarClick();
    void btVerMenuClick();
    void btAbanMenuClick();
    void spMenuClick(int m);
    void BitLCorteClick();
    void BitNoCadenaClick();
    void DbGComandaCellClick();
    void BitCambioClick();
    void BitAnulaClick();
    void BitCamMenuClick();
    void BitPorClick();
    void btComentarioClick();
    void BitSalirClick();
    void BitOkClick();
    void BitQuitarClick();
    void BitElimClick();

    // ---- table actions panel ------------------------------------------------
    void btOpcionesClick();
    void btAbandonaClick();
    void btCambiaGarzonClick();
    void BitMoverClick();
    void btMovProdClick();
    void btInfoClick();
    void BitMarcaDesctoClick();
    void btPresupuestoClick();
    void btPreCtaClick();
    void BitAgregaPersClick();
    void btImpMsgClick();

    // ---- removing lines -----------------------------------------------------
    void EliminaProductos(const QString& motivo, int cantidad);
    void ElimProducto(const QString& motivo, int cantidad);
    void EliminaMenu(const QString& motivo, int cantidad);
    void QuitarProducto(int cantidad);
    void QuitarMenu_Y_Producto(int cantidad);
    void RespaldaEliminado(const QString& motivo, int cantidad);
    void GrabaEliminacion(const QString& mesa, const QString& motivo);
    void Borra_Imprime_Eliminados();

    // ---- routines -----------------------------------------------------------
    void CreaTemporal();
    void CargaCategoria();
    void LimpiaPaneles();
    void CargaBotonPanel(int categoria);
    void CargaCajero();
    void CargaConsumoMesa();
    void SumaComanda();
    void AjustaGrilla();
    void DesactivaBotones(bool habilitado);
    void CargaPrecioMenu();
    void ActivaMenus();
    void LimpiaComanda();
    void CargaComanda(int p);
    // Saves and sends the order as "Imprime comanda y sale" does, without
    // closing the screen; false when the order was refused (nothing saved).
    bool EnviaPedido();
    // The quote ticket of the work table, composed on an open destination.
    void ImprimePresupuesto(const QString& tipoPuerto);

    // The picture shown for a tile whose picture file is missing.
    static QPixmap ImagenError();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

public slots:
    void done(int r) override;

private:
    void CreaPanelAcciones();
    void MuestraTotales(const TotalesPedido& t);
    void RefrescaGrilla();
    void SubeBajaPnel(int sentido);
    void BuscaSubTitulo(bool modoImagen, int p, const QString& codigo, const QString& nombre,
                        const QString& asigna0);
    void EligePrecio(const QString& nombre);

    QString nombreComanda_, nombreElimina_;
    int filaBanda_ = 0;          // 0: tabs 1-20 in view; 1: tabs 21-40
    bool activada_ = false;
    bool cerrada_ = false;
};
