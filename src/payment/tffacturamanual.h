// The manual invoice and current-account charge screen ("Cuenta Corriente
// Clientes"). It loads the sale (TipoVentaFolio "3": the current table's open
// lines; otherwise the closed direct sale of folio Parametro33 on the working
// date) into its work table and shows total, net and VAT. "Grabar" then, by
// Parametro11:
// - "F": after the customer-data dialog is accepted, the invoice: Facturas
//   header and DetFact lines under the next free invoice number (taken from
//   PGenerales.Factura), and F<number>.XML;
// - "C": a charge to the customer's current account (CtaCte).
// Each save is one transaction, with the XML written before the commit and
// removed when it does not commit. A caller that closes the sale with the
// document (the payment screen) hands AlGrabar, run inside that transaction.
// DocumentoEmitido is "1" when the screen saved, "0" when it was left.
#pragma once

#include "platform/table.h"
#include "platform/pantalla_fwd.h"

#include <QDialog>
#include <QStringList>
#include <functional>

class TFFacturaManual : public QDialog {
    Q_OBJECT
public:
    explicit TFFacturaManual(QWidget* parent);
    ~TFFacturaManual() override;

    QGroupBox* GbDocumento;
    QRadioButton* RbCtaCte;     // "Con cargo a Cuenta Corriente"
    QLabel* LbCliente;
    QLineEdit* EdCodigo;
    QPushButton* BitClientes;   // "Selecciona Clientes"
    QLabel* StNombre;
    QLabel* LbFecha;
    QLineEdit* EdFechaEmi;
    QLabel* LbNumero;
    QLineEdit* EdNumero;        // hidden: the invoice number in view
    QTableView* DbGrilla;
    QLabel* LbNeto;
    QLineEdit* EdNeto;
    QLabel* LbIva;
    QLineEdit* EdIva;
    QLineEdit* EdTotal;
    QPushButton* BitGrabar;     // "Grabar"
    QPushButton* BitSalir;      // "&Salir"
    QTimer* Timer1;
    ModeloTabla* Modelo = nullptr;
    TTable Trabajo;             // the work table (TablaTmpDocto)

    // Run inside the save's transaction once the document is written (the
    // invoice number is handed; empty for a charge, which runs it before its
    // CtaCte row). False stops the save with nothing written (the user was
    // told); an error does the same and is shown.
    std::function<bool(const QString& numero)> AlGrabar;

    void FormActivate();
    void CargaLineas();
    // Sets the total shown (a charge of the payment screen: the amount
    // charged) with its net and VAT.
    void FijaTotal(double total);
    void RbCtaCteClick();
    void EdCodigoEnter();
    void BuscaCliente();
    void BuscaVendedor();
    void Timer1Timer();
    void BitGrabarClick();
    void BitSalirClick();

    double Total() const;
    // The discount the sale carried, as a percentage of its lines' total.
    double PorcentajeDescuento() const { return porcentajeDescuento_; }

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void MuestraMontos(double total, double neto, double iva);
    // menu: a table line's set-menu marks and exchange difference (Menu,
    // Cabecera, CabMenu, DifereCam), which the electronic invoice reads.
    void AgregaLinea(const QString& codigo, const QString& secuencia, const QString& descrip,
                     const QString& cantidad, double precio, const QString& descto, double total,
                     const QString& folio, const QStringList& menu = {});
    bool GrabaFactura(double neto, double iva, double total);
    bool GrabaCargo(double total);
    QString vendedor_;
    double porcentajeDescuento_ = 0;
    double descuentoPesos_ = 0;   // the same discount in pesos
    bool activada_ = false;
    bool cerrando_ = false;
};
