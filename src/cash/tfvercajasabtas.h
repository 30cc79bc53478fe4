// "Revisar Cajas Abiertas": the registers still open, each with its opening
// amount plus the day's sales, and the close of one of them by a head or an
// administrator, without a count: its balancing ticket is printed and its row
// deleted. The register closed here is this screen's business: CajaActual,
// the station's register, is not changed.
#pragma once

#include "platform/table.h"
#include "platform/pantalla_fwd.h"

#include <QDialog>
#include <QString>

class TFVerCajasAbtas : public QDialog {
    Q_OBJECT
public:
    explicit TFVerCajasAbtas(QWidget* parent);
    ~TFVerCajasAbtas() override;

    QLabel* stFecha;
    QTableView* DBGrid1;
    QPushButton* BtElimina;     // "Cerrar"
    QPushButton* BitCancelar;   // "&Cancelar"
    QLabel* PnCarga;            // "Cargando cajas. Espere . . . "

    TTable TMpCabVale;

    void FormCreate();
    void FormActivate();
    void CreaTablas();
    void CargaValesSalon();
    void BtEliminaClick();
    void BitCancelarClick();
    void FormClose();

protected:
    void showEvent(QShowEvent* e) override;

private:
    QString archivo_;
    ModeloTabla* modelo_ = nullptr;
    bool activada_ = false;
};
