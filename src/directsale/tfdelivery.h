// The delivery desk ("Delivery"): the customer by code on an on-screen
// keyboard, saved into Clientes; the products picked in the order-entry
// screen in delivery mode; the charge as a delivery sale in the payment
// screen, which also writes the customer's history and the order's queue row
// in the sale's transaction; the kitchen tickets and the "CARGA" voucher once
// the sale is recorded; and the dispatch queue in two grids, waiting and on
// the road, with its riders.
#pragma once

#include "directsale/pedidodelivery.h"
#include "directsale/tecladocliente.h"
#include "platform/table.h"
#include "platform/pantalla_fwd.h"

#include <QDialog>
#include <optional>

class TecladoCliente;

// EdCodigo .. EdAlfa are the keyboard's fields.
class TFDelivery : public QDialog, public CamposCliente {
    Q_OBJECT
public:
    explicit TFDelivery(QWidget* parent);
    ~TFDelivery() override;

    TecladoCliente* Teclado;

    QPushButton* BitVDelivery;
    QLabel* lbFecha;
    QLabel* LbHora;
    QLabel* lbCodCajero;
    QLabel* LbCajero;
    QPushButton* SpeedButton1;
    QPushButton* BtActualiza;
    QPushButton* BitSuma;
    QPushButton* BitResta;
    QPushButton* BitComentar;
    QPushButton* BitAcepta;
    QPushButton* BitSalir;
    QTableView* DbGComanda;
    QLabel* ttsCantidad;
    QLabel* ttstTotal;
    QLabel* stDifMenuTxt;
    QLabel* stDifMenuVal;
    QLabel* Pn1;
    QTimer* Timer1;

    QTableView* DbGPorDesp;
    QTableView* DbGDespachado;
    QPushButton* stVerPorDesp;
    QPushButton* spbDespachar;
    QPushButton* spQuitar;
    QPushButton* stVerDspcho;
    QPushButton* spbEntregado;
    QPushButton* spQuitaDsp;

    TTable Temporal;
    TTable TablaDoc;
    TTable TPorDspchar;
    TTable TDespachado;
    ModeloTabla* Modelo = nullptr;
    ModeloTabla* ModeloPorDesp = nullptr;
    ModeloTabla* ModeloDespachado = nullptr;

    QString& sFoco();

    void FormCreate();
    void FormActivate();
    void EdCodigoExit();
    void BuscaCliente();
    void SpeedButton1Click();
    void BtActualizaClick();
    void BitSumaClick();
    void BitRestaClick();
    void BitComentarClick();
    void DbGComandaCellClick();
    void BitAceptaClick();
    void BitSalirClick();
    void Timer1Timer();
    void SumaComanda();

    // Dispatch queue.
    void CargaPorDespachar();
    void CargaDespachados();
    void stVerPorDespClick();
    void spbDespacharClick();
    void spQuitarClick();
    void stVerDspchoClick();
    void spbEntregadoClick();
    void spQuitaDspClick();

    // The order of the grid's current row; none without one.
    std::optional<PedidoCola> PedidoSeleccionado(TTable& grilla, ModeloTabla* modelo);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void HabilitaPedido(bool si);
    void VerCliente(const PedidoCola& p);
    void LimpiaPedido();
    bool activada_ = false;
    QStringList tablas_;
};
