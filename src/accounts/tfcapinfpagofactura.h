// "Captura Informacion de facturas": the invoices a supplier cheque pays.
// "Crea" (from the register) takes the lines and, when they add up to the
// cheque, writes them into GastosChe in one transaction; "Ver" (from the
// cheque detail) lists a cheque's lines.
//
// Crea: Parametro22 amount, Parametro12 supplier name, Parametro27 RUT,
// Parametro13 cheque number, Parametro29 due date, Parametro15 issue date.
// Ver: Parametro15 RUT, Parametro13 cheque number.
//
// "Informacion de Documentos" (TFInfFactura) lists the supplier's invoices
// (Parametro27) with what each still owes; the chosen number goes back in
// Parametro23.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>
#include <memory>

class TablaTrabajo;

class TFCapInfPagoFactura : public QDialog {
    Q_OBJECT
public:
    explicit TFCapInfPagoFactura(QWidget* parent);
    ~TFCapInfPagoFactura() override;

    QLabel* StRazonSocial;
    QLabel* StTotalCheque;
    QLineEdit* EdNumero;
    QToolButton* BitFacturas;
    QLineEdit* EdMonto;
    QLineEdit* EdConcepto;
    QTableView* DBGrid1;
    QLabel* StTotalIngresado;
    QLabel* StSaldo;
    QLabel* StCantidad;
    QLabel* StTotal;
    QPushButton* BitGrabar;
    QPushButton* BitElimina;
    QPushButton* BitSalir;

    TTable& Lineas();
    void FormActivate();
    bool EdMontoExit();
    void BitGrabarClick();
    void BitEliminaClick();
    void BitSalirClick();
    void BitFacturasClick();
    qint64 TotalIngresado() const { return ingresado_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void SumaDoctos();
    void CargaCheque();
    bool Ver() const { return ver_; }
    std::unique_ptr<TablaTrabajo> trabajo_;
    ModeloTabla* modelo_ = nullptr;
    bool activada_ = false;
    bool ver_ = false;
    qint64 totalCheque_ = 0;
    qint64 ingresado_ = 0;
};

class TFInfFactura : public QDialog {
    Q_OBJECT
public:
    explicit TFInfFactura(QWidget* parent);
    ~TFInfFactura() override;

    QLabel* StCliente;
    QTableView* DBGrid1;
    QPushButton* BitAceptar;

    TTable& Facturas();
    void FormActivate();
    void CargaEstadoCta();
    void BitAceptarClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    std::unique_ptr<TablaTrabajo> trabajo_;
    ModeloTabla* modelo_ = nullptr;
    bool activada_ = false;
};
