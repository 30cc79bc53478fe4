// The payment screen of every sale: table, split part, counter and delivery.
// The caller sets TipoVentaPago, FolioVenta, Parametro25 (gross total),
// DataSetInforme (the sale's lines), CuentaSeparada/TablaActual, positions
// Mesas on the table paid and presets Parametro24 "1"; afterwards Parametro24
// is "1" when the sale was closed, "0" when it was left, "M" when the cashier
// went back to change the order. Every payment made leaves the amount paid
// and the change, as shown, in AuxPago1 and AuxPago2 for the ticket.
//
// The screen shows the total, discount, suggested tip, amount due and change,
// takes the amount tendered on a keypad, builds the payment text DetallePago
// from one payment form or from the multiple-payment panel, and closes the
// sale with the electronic receipt ("&Boleta"), with a manual receipt
// ("Registra, y emite Boleta manual"), with an invoice of a table (" Factura")
// or with a charge to a customer's current account ("Cta.Cte", "Otros").
// With Parametro32 "VtaDeliverySoloPaga" it only pays a closed counter or
// delivery sale (Parametro9 folio, Parametro27 date; TipoVentaPago "2" a
// delivery, any other a counter sale): the manual-receipt button records the
// payment and Parametro32 becomes "DeliveryPagado".
#pragma once

#include "core/cuentamesa.h"
#include "platform/teclado.h"
#include "platform/pantalla_fwd.h"

#include <QDialog>
#include <memory>

struct CursorPropio;

class TFPagoPub : public QDialog {
    Q_OBJECT
public:
    explicit TFPagoPub(QWidget* parent);
    ~TFPagoPub() override;

    // Totals
    QLabel* stTotal;
    QLabel* sTipoDescto;
    QLabel* stDescto;
    QLabel* LbPropina;
    QLabel* stPropina;
    QLabel* stApago;
    QLabel* stTipoPago;
    QLabel* stCancelado;   // hidden: the amount tendered
    QFrame* PnPagado;
    QLabel* stPagado;
    QLabel* LbVuelto;
    QLabel* StVuelto;
    QLineEdit* Db_Numero;
    QLabel* DbFolioVta;

    // Keypad and document panel
    QFrame* PnTeclado;
    QLineEdit* EdClave;
    TecladoNumerico Teclado;
    QFrame* PnDocumento;
    QPushButton* BitBoleta;
    QPushButton* BitFactura;
    QPushButton* BitRegSnBoleta;

    // Payment forms
    QPushButton* BitEfectivo;
    QPushButton* BitDebito;
    QPushButton* BitTCredito;
    QPushButton* BitTransf;
    QPushButton* BiAmiPass;
    QPushButton* BitOtros;
    QPushButton* BitCtaCte;
    QPushButton* btUber;
    QPushButton* btPedidos;
    QPushButton* btRappy;
    QPushButton* BitPnMult;

    // Tip and discount
    QPushButton* BitQuitaProp;
    QPushButton* BitAgreProp;
    QPushButton* BitEditaProp;
    QPushButton* BitGrabaProp;
    QPushButton* BitDescto;
    QPushButton* BitQuitaDescto;

    // Leaving
    QPushButton* BitAtras;
    QPushButton* BitSalir;
    QPushButton* btModifica;

    // Multiple-payment panel
    QFrame* PnPagoMult;
    QLabel* stTotMlt;
    QLabel* stEfecMlt;
    QLabel* stTDebitoMlt;
    QLabel* stTCrdtoMlt;
    QLabel* stTransMlt;
    QLabel* stChRestMlt;
    QLabel* stTOtrosMlt;
    QLabel* stSumaMlt;
    QLabel* stSaldoMlt;
    QPushButton* BtSalirPnPago;

    // Progress panel
    QFrame* PnProgreso;
    QLabel* LbProgreso;

    // State
    double iTotal = 0;     // gross total less the table's discount
    double iTotCProp = 0;  // gross total the tip is computed on
    double iPropina = 0;   // tip taken when the sale is closed
    double iMontoD = 0;    // discount returned by the discount dialog
    QString sFoco = QStringLiteral("0");
    bool PagoMultiple = false;

    void FormActivate();
    void AsignaDatos();
    void CargaPropina(double total);
    bool SumaTotales();
    void CargaNumero(int digito);
    void BitBtnBackClick();
    void BitBtnSupClick();
    void BitBtnEnterClick();
    void ValidaFocus();
    void BitAgrePropClick();
    void BitQuitaPropClick();
    void BitEditaPropClick();
    void BitGrabaPropClick();
    void BitDesctoClick();
    void BitQuitaDesctoClick();
    void BitAtrasClick();
    void BitSalirClick();
    void btModificaClick();
    void CargaNumeroDocto();

    void BitEfectivoClick();
    void BitDebitoClick();
    void BitTCreditoClick();
    void BitTransfClick();
    void BiAmiPassClick();
    void btUberClick();
    void btPedidosClick();
    void btRappyClick();
    void BitPnMultClick();
    void SeleccionaCelda(const QString& foco);
    void SumaPagoMltples();
    void BtSalirPnPagoClick();

    void BitBoletaClick();
    void BitRegSnBoletaClick();
    void RegPagoSinDocFiscal();
    // False (the user was told) when the closed sale could not be paid.
    bool SoloPagaDirecta();
    void BitFacturaClick();
    void BitOtrosClick();
    bool SoloPaga() const;

    // Amounts as shown.
    double MontoTotal() const;
    double MontoDescuentoMostrado() const;
    double MontoPropina() const;
    double MontoAPago() const;

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;
    // A window manager that draws a close button all the same (openbox
    // ignores the hint): pressing it leaves as "Salir" does.
    void closeEvent(QCloseEvent* e) override;

private:
    void PagoSimple(const QString& codigo, const QString& etiqueta, double* global);
    // The single payment form chosen, recorded from what the screen shows
    // now: the form's amount global and the payment text take the amount
    // due (what the sale keeps). Run at Enter and again when the sale is charged,
    // so a tip, discount or amount changed after the form was chosen is what
    // is recorded. Nothing while a multiple payment (or none) is chosen.
    void FijaPagoMostrado();
    // The amount the screen has just put into the keypad field is selected:
    // the next digit replaces it.
    void SeleccionaMonto();
    // After a keypad change: the selected input and the amount tendered
    // follow the field.
    void SigueCampo();
    // What the close takes from the screen: amounts, payment and lines.
    struct VentaBoleta DatosVenta();
    bool FormaPagoElegida();
    // AuxPago1 and AuxPago2 of a payment made: the paid amount and the change.
    void AnotaPagado();
    void Cierra();
    void HabilitaPagos(bool si);
    QLabel* CeldaDeFoco(const QString& foco) const;
    bool reemplaza_ = true;
    // The single payment form chosen (none after the multiple-payment panel).
    QString codigoPago_;
    double* globalPago_ = nullptr;
    bool activada_ = false;
    bool cerrando_ = false;
    std::unique_ptr<CursorPropio> lineasMesa_;
    // A whole table's open lines as they stood when the screen read its
    // total: the close charges them only while they still stand so.
    bool mesaCompleta_ = false;
    FirmasComanda lineasCargadas_;
};
