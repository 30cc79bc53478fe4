// The month view of the reservations ("Registros de Reservas"): one line per
// day with the number of reservations and of persons; a line opens that
// day's reservations.
#pragma once

#include "platform/table.h"
#include "platform/pantalla_fwd.h"

#include <QDialog>

class TFRegReservas : public QDialog {
    Q_OBJECT
public:
    explicit TFRegReservas(QWidget* parent);
    ~TFRegReservas() override;

    QLineEdit* EdAno;
    QComboBox* CbMes;
    QTableView* DBGrid1;
    QPushButton* BitOk;
    QPushButton* BitSalir;
    QLabel* PnProcesa;
    TTable Tabla;
    ModeloTabla* Modelo = nullptr;

    void FormActivate();
    void CargaMes();
    void BitOkClick();
    void BitSalirClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    QString nombre_;
    bool activada_ = false;
    bool cargando_ = false;
};
