// The current account of one party: "Mantencion Cuentas por Cobrar"
// (TFMntCtasPorCobrar, customers) and "Mantencion Cuentas por Pagar"
// (TFMntCtasPorPagar, suppliers). The user picks the party, loads its
// documents into a work table and works on pages: the statement, the credit
// notes, the payment of marked invoices and the portfolio documents
// (customers); nothing reaches the data folder until "A&ceptar", which writes
// what changed in one transaction (accounts/ctacte.h holds the rules).
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>
#include <QString>
#include <memory>

class TablaTrabajo;

class TFMntCtasCorrientes : public QDialog {
    Q_OBJECT
public:
    enum class Clase { Cobrar, Pagar };
    TFMntCtasCorrientes(QWidget* parent, Clase clase);
    ~TFMntCtasCorrientes() override;

    QLineEdit* EdCodigo;
    QLineEdit* EdCodAux;
    QToolButton* SpBuscar;
    QLineEdit* EdNombre;
    QLabel* StNombre;
    QLabel* StDireccion;
    QLabel* StCiudad;
    QLabel* StRepresentante;
    QPushButton* BitCargar;
    QLabel* LbSeleccionando;
    QLabel* LbCargando;   // "Cargando datos. Espere . . ." while the voucher prints
    QLabel* Bandera;
    QLabel* StDebitos;
    QLabel* StCreditos;
    QLabel* StSaldoMov;
    QLabel* StAnticipos;
    QLabel* StSaldoCuenta;
    QTabWidget* PageControl1;
    QWidget* TabEdoCta;
    QWidget* TabFactura;
    QWidget* TabPago;
    QWidget* TabNotaCredito;
    QWidget* TabCartera;
    QTableView* DBGrid1;
    QTableView* DBGrid2;
    QTableView* DBGrid3;
    QLabel* StAPagar;
    // "&Factura": an invoice registered by hand.
    QLineEdit* EdNFactura;
    QLineEdit* EdVendedor;
    QToolButton* SpVendedor;
    QLineEdit* EdNomVendedor;
    QLineEdit* EdDetalle;
    QLineEdit* EdFecEmi;
    QLineEdit* EdFecVct;
    QLineEdit* EdCondic;
    QToolButton* SpCondPago;
    QLineEdit* EdDspCondPago;
    QLineEdit* EdNeto;
    QLabel* LbIva;
    QLineEdit* EdIvaF;
    QLineEdit* EdTotalF;
    QPushButton* BitAceptaF;
    QTableView* DbgDoctos;
    QLabel* StNumDoc;
    QLabel* StEmitido;
    QLabel* StEstadoAct;
    QLabel* StUbicacion;
    QLabel* StTotCartera;
    QLabel* StTotPagado;
    QLabel* StSaldoPendiente;
    QPushButton* BitModifE;
    QPushButton* BitEliminaD;
    QPushButton* SpF6;   // "Ver"
    QPushButton* SpF7;   // "Pago/Abono"
    QPushButton* BitAbandona;
    QPushButton* BitAcepta;
    QPushButton* BitCancelar;   // "&Anula pago"
    QLabel* StTotDebe;
    QLabel* StTotHaber;
    QLabel* StSaldosDebe;
    QLabel* StSaldosHaber;
    QLabel* StAnticipos2;
    QPushButton* BitImprime;

    TTable& Temporal();
    TTable& TempDoc();
    bool AvtActivo() const { return iCuentaF9 % 2 == 1; }
    int sCargoDatos = 0;
    int iCuentaF9 = 0;

    void FormActivate();
    void SpBuscarClick();
    void EdCodigoEnter();
    void EdCodAuxEnter();
    bool EdCodAuxExit();
    void TeclaF9();
    void BitCargarClick();
    void PaginaActiva();
    void SpF6Click();
    void SpF7Click();
    void DBGrid2CellClick();
    void DbgDoctosCellClick();
    void BitModifEClick();
    void BitEliminaDClick();
    void BitAceptaClick();
    void BitCancelarClick();
    void BitAbandonaClick();
    void BitImprimeClick();
    // The payment voucher on the invoice printer; false when it could not print.
    bool EmiteComprobante();
    void reject() override;
    // The invoice page.
    bool EdNFacturaExit();
    bool EdVendedorExit();
    void SpVendedorClick();
    bool EdCondicExit();
    void SpCondPagoClick();
    void EdFecEmiExit();
    void EdFecVctExit();
    bool EdNetoExit();   // false: the typed net was refused
    void BitAceptaFClick();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    bool Cobrar() const { return clase_ == Clase::Cobrar; }
    void CreaPaginas();
    void CreaPaginaFactura();
    void LimpiaFactura();
    void CargaTodo();
    void MuestraSumas(qint64 debitos, qint64 creditos);
    void MuestraDocumento();
    void MuestraMarcados();
    void Refresca(ModeloTabla* m);
    void ActivaPanelyButton(int activo);
    Clase clase_;
    std::unique_ptr<TablaTrabajo> temporal_;
    std::unique_ptr<TablaTrabajo> tempDoc_;
    ModeloTabla* modelo1_ = nullptr;
    ModeloTabla* modelo2_ = nullptr;
    ModeloTabla* modelo3_ = nullptr;
    ModeloTabla* modeloDoc_ = nullptr;
    bool activada_ = false;
};

class TFMntCtasPorCobrar : public TFMntCtasCorrientes {
    Q_OBJECT
public:
    explicit TFMntCtasPorCobrar(QWidget* parent) : TFMntCtasCorrientes(parent, Clase::Cobrar) {}
};

class TFMntCtasPorPagar : public TFMntCtasCorrientes {
    Q_OBJECT
public:
    explicit TFMntCtasPorPagar(QWidget* parent) : TFMntCtasCorrientes(parent, Clase::Pagar) {}
};
