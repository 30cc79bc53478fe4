// Staff salary advances ("Mantencion de Anticipos"): an administrator finds a
// staff member by RUT, sees his advances of the chosen month and what is still
// available, and pays a new advance from the register CajaActual; its voucher
// is signed by the employee.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>
#include <memory>

class TablaTrabajo;

class TFMntAnticipos : public QDialog {
    Q_OBJECT
public:
    explicit TFMntAnticipos(QWidget* parent);
    ~TFMntAnticipos() override;

    QTabWidget* PageControl1;
    QLineEdit* EdCodigo;      // RUT
    QToolButton* SpBuscar;
    QLineEdit* EdCajero;
    QLabel* StNomCajero;
    QLineEdit* EdAdmin;
    QLabel* StNomAdmin;
    QComboBox* cbMes;
    QLineEdit* EdAno;
    QLabel* St2;   // name
    QLabel* St3;   // hire date
    QLabel* St4;   // available amount
    QLabel* St6;   // commission
    QLabel* StCargo;
    QLabel* StBloqueado;
    QLineEdit* EdAnticipo;
    QLabel* stTotAnticipo;
    QTableView* DbGrilla;
    QPushButton* BitBuscar;
    QPushButton* BitAcepta;
    QPushButton* BitImprimir;
    QPushButton* BitSalir;
    QPushButton* BitAceptaFaltas;   // "Dias Faltantes": records nothing

    void FormActivate();
    void BitBuscarClick();
    void CargaDetalle();
    void LimpiaGrilla();
    void BitAceptaClick();
    void BitImprimirClick();
    void EdCodigoEnter();
    void EdCodigoExit();
    void EdAnoExit();
    void SpBuscarClick();

    int MesElegido() const;
    qint64 Disponible() const { return disponible_; }
    TTable& Detalle();

protected:
    void showEvent(QShowEvent* e) override;

private:
    std::unique_ptr<TablaTrabajo> detalle_;
    ModeloTabla* modelo_ = nullptr;
    qint64 disponible_ = 0;
    bool activada_ = false;
};
