// "Comision 3%": one staff member's month of table-service sales, day by day,
// split into card (codes 03 and 04) and cash (code 01), his card tips and 3 %
// of the sales; one day prints as the " DETALLE Pago 3%" ticket.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>
#include <QString>
#include <memory>

class TablaTrabajo;

// The day's ticket on a port: an empty port prints nothing; false when the
// printer failed (the user has been told). Amounts as the day table holds them.
bool ImprimeTresPorCiento(const QString& puerto, const QString& codigo, const QString& nombre, const QString& fecha,
                          const QString& tresPorCiento, const QString& propinas, const QString& total,
                          const QString& efectivo, const QString& tarjeta);

class TFTresPorCiento : public QDialog {
    Q_OBJECT
public:
    explicit TFTresPorCiento(QWidget* parent);
    ~TFTresPorCiento() override;

    QLineEdit* EdCodigo;
    QToolButton* spBusca;
    QLabel* St2;          // name
    QLabel* St3;          // hire date
    QLabel* stNomCargo;   // position
    QLineEdit* EdAno;
    QComboBox* cbMes;
    QPushButton* BitBuscar;
    QTableView* DBGrid2;
    QLabel* lVtaTarj;
    QLabel* lVtaEfect;
    QLabel* lVtatot;
    QLabel* lTotProp;
    QLabel* lTresP;
    QLabel* PnProceso;
    QPushButton* BitImprimir;
    QPushButton* BitAbandona;

    TTable& TempDia();

    void FormActivate();
    void EdCodigoExit();
    void EdCodigoEnter();
    void spBuscaClick();
    void BitBuscarClick();
    void CargaDetalle();
    void VentasxDia();
    void DBGrid2CellClick(int fila);
    void BitImprimirClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    std::unique_ptr<TablaTrabajo> tempDia_;
    ModeloTabla* modelo_ = nullptr;
    bool activada_ = false;
    // The day remembered for printing.
    QString fecha_, vtaTar_, vtaEfe_, total_, propin_, tresc_;
};
