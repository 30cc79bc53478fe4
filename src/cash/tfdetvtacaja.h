// "Detalle cierre de Caja": a register-opening date and optionally a cashier,
// then, by the menu's mode, the consumption ticket on the ticket printer
// ("Valetera"), or a report on screen ("Pantalla"): the consumption detail
// through the report preparer (Parametro10 "VtaDetCaja") or the real margins
// by sale (Parametro10 "DetCostoConsumo"), the sales per waiter of an opening
// ("TotVentasAcu") or the day's closed orders with their commissions
// ("DetComision"). The reports run when their screens are registered.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>

class TFDetVtaCaja : public QDialog {
    Q_OBJECT
public:
    explicit TFDetVtaCaja(QWidget* parent);
    // Whether the screen can carry a menu mode through: the ticket always, a
    // report on screen once its screens are built.
    static bool Atiende(const QString& modo);

    QLineEdit* EdFolio;
    QLineEdit* EdVendedor;
    QLabel* StNomVendedor;
    QToolButton* SpB7;
    QLabel* sT1;
    QPushButton* BitOk;
    QPushButton* BitBtn2;

    void FormActivate();
    void EdFolioExit();
    void EdVendedorExit();
    void SpB7Click();
    void BitOkClick();
    void BitBtn2Click();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    bool activada_ = false;
};
