// The accounting centralisation parameters ("Parametros de Centralizacion"):
// the eleven ledger account codes of purchases, sales and takings, kept in
// PGenerales as digits and each checked against the chart of accounts
// (PlanCuenta) before anything is written.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>
#include <array>

class TFPramCentraliz : public QDialog {
    Q_OBJECT
public:
    explicit TFPramCentraliz(QWidget* parent);

    static constexpr int kCuentas = 11;
    // In screen (and checking) order: EdCtaInicialIC, EdCtaFinalTC,
    // EdCtaInicialIV, EdCtaFinalTV, EdEfectivo, EdCheques, EdChRest,
    // EdTCredito, EdtDebito, EdOtDoctos, EdVtaLocal.
    std::array<QLineEdit*, kCuentas> Cuentas{};
    std::array<QLabel*, kCuentas> Nombres{};
    std::array<QToolButton*, kCuentas> Busquedas{};
    QPushButton* BitAcepta;
    QPushButton* BitCancelar;

    QLineEdit* Cuenta(const QString& nombre) const;

    void FormActivate();
    void BitAceptaClick();
    // Leaving a box: the account's name when it exists, the box as digits.
    void CuentaExit(int i);
    void BuscaClick(int i);

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    bool activada_ = false;
};
