// "Registros de Documentos": the month's register of the cheques written to
// suppliers, one row per supplier with how many cheques and their sum. The
// operator types a cheque (number, amount, dates, supplier) and captures the
// invoices it pays; a row's double click opens the supplier's cheques of the
// month ("Detalle de Cheques", TFDetalleDoctos), where an administrator
// deletes a whole cheque.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>
#include <memory>

class TablaTrabajo;

class TFRegistroDiarioCheques : public QDialog {
    Q_OBJECT
public:
    explicit TFRegistroDiarioCheques(QWidget* parent);
    ~TFRegistroDiarioCheques() override;

    QLineEdit* EdNumero;
    QLineEdit* EdMonto;
    QLineEdit* EdFechaEmi;
    QLineEdit* EdFechaVct;
    QLineEdit* EdRut;
    QToolButton* BitProveedor;
    QLineEdit* EdNombre;
    QComboBox* CbTipoDocto;
    QTableView* DBGrid1;
    QLabel* StTotal;
    QPushButton* BitOk;
    QPushButton* BitSalir;
    QPushButton* BitImprime;

    TTable& Registro();
    void FormActivate();
    void CargaDetalle();
    bool EdNumeroEnter();
    bool EdMontoEnter();
    bool EdRutEnter();
    bool EdRutExit();
    void EdNombreEnter();
    void BuscaProveedor();
    void DBGrid1DblClick();
    void BitImprimeClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    std::unique_ptr<TablaTrabajo> trabajo_;
    ModeloTabla* modelo_ = nullptr;
    bool activada_ = false;
    int ano_ = 0, mes_ = 0;
};

class TFDetalleDoctos : public QDialog {
    Q_OBJECT
public:
    explicit TFDetalleDoctos(QWidget* parent);
    ~TFDetalleDoctos() override;

    QLabel* StRazonSocial;
    QTableView* DBGrid1;
    QLabel* StCantidad;
    QLabel* StTotal;
    QPushButton* BitAbandona;
    QPushButton* BitElimina;

    TTable& Detalle();
    void FormActivate();
    void CargaDetalle();
    void DBGrid1DblClick();
    void BitEliminaClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    std::unique_ptr<TablaTrabajo> trabajo_;
    ModeloTabla* modelo_ = nullptr;
    bool activada_ = false;
    QString proveedor_;
};
