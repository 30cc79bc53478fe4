// Expenses paid from the drawer ("Salida de Caja"): a cashier enters the
// category, concept, supplier's receipt number and amount of each expense;
// the grid shows his expenses of the working date with their total.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>
#include <memory>

class TablaTrabajo;

class TFSalidaCaja : public QDialog {
    Q_OBJECT
public:
    explicit TFSalidaCaja(QWidget* parent);
    ~TFSalidaCaja() override;

    QLabel* StTitulo;
    QLineEdit* EdCajero;
    QLabel* StNomCajero;
    QLineEdit* EdCategoria;
    QToolButton* SpCategoria;
    QLabel* StCategoria;
    QLineEdit* EdConcepto;
    QLineEdit* EdBoleta;
    QLineEdit* EdMonto;
    QTableView* DbGrilla;
    QLabel* stTotSuma;
    QPushButton* BitOk;
    QPushButton* BitElimina;
    QPushButton* BitSalir;

    void FormActivate();
    void CargaDetalle();
    void EdCategoriaExit();
    void SpCategoriaClick();
    void EdBoletaEnter();
    void EdBoletaExit();
    void EdMontoExit();
    void BitOkClick();
    void BitEliminaClick();
    // F5: the cash-out voucher of the entry on screen.
    void ImprimeF5();

    TTable& Detalle();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    // The receipt number typed (its digits): when there is one, the amount
    // may be typed; otherwise the user is told it is missing.
    bool BoletaIngresada();

    std::unique_ptr<TablaTrabajo> detalle_;
    ModeloTabla* modelo_ = nullptr;
    bool activada_ = false;
};
