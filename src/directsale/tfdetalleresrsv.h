// The reservations of one day ("Detalle Reservaciones"), Parametro15 the day:
// their confirmation mark (confirmed ones on red) and the printed report.
#pragma once

#include "platform/table.h"
#include "platform/pantalla_fwd.h"

#include <QDialog>

class TFDetalleResrsv : public QDialog {
    Q_OBJECT
public:
    explicit TFDetalleResrsv(QWidget* parent);
    ~TFDetalleResrsv() override;

    QTableView* DBGrid1;
    QPushButton* BitConfirma;
    QPushButton* BitImprime;
    QPushButton* BitAbandona;
    TTable Tabla;
    ModeloTabla* Modelo = nullptr;

    void FormActivate();
    void CargaDia();
    void BitConfirmaClick();
    void BitImprimeClick();
    void BitAbandonaClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    QString nombre_;
    bool activada_ = false;
};
