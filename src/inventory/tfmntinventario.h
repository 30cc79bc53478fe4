// The article master ("Mantencion de Inventario"): the stock articles of
// Inventario by code or by name, found by typing, drawn red below their
// minimum, silver when inactive and on orange when their expiry is near; the
// current article's data and its two accounting accounts. Articles are added
// and changed in the article editor and deleted through TFEliminaReg; the
// accounts are the only fields this screen writes itself.
#pragma once

#include "inventory/cuentasarticulo.h"
#include "platform/pantalla_fwd.h"

#include <QDialog>
#include <QString>

class ModeloArticulos;
class QTabBar;

class TFMntInventario : public QDialog, public CuentasArticulo {
    Q_OBJECT
public:
    explicit TFMntInventario(QWidget* parent);
    ~TFMntInventario() override;

    QTabBar* TabOrden;   // "Por Codigo", "Por Nombre"
    QTableView* DBGrid1;
    QLabel* LbBusca;
    QLineEdit* EdBusca;
    QToolButton* SpRefresca;
    QPushButton* BitAgrega;
    QPushButton* BitModifica;
    QPushButton* BitElimina;
    QPushButton* BitAbandona;
    QTabWidget* PageControl1;   // "Datos", "Contabilidad"
    // Datos
    QLabel* StCodigo;
    QLabel* StNombre;
    QLabel* StFamilia;
    QLabel* StRubro;
    QLabel* StCostoAct;
    QLabel* StCostoPro;
    QLabel* StCostoAnt;
    QLabel* StExistencias;
    QLabel* StMinima;
    QLabel* StMaxima;
    QLabel* StIva;
    QLabel* StIla;
    QLabel* StIha;
    QLabel* StUniCompra;
    QLabel* StUniVenta;
    QLabel* StBodega;
    // Contabilidad: the accounts (CuentasArticulo).
    QTimer* Timer1;
    ModeloArticulos* Modelo = nullptr;

    void FormActivate();
    void TabOrdenChange();
    void Busca();
    void DBGrid1KeyPress(QChar tecla);
    bool DBGrid1KeyDown(int tecla);
    void EdBuscaClick();
    void RefrescaDetalle();
    void BitAgregaClick();
    void BitModificaClick();
    void BitEliminaClick();
    void SpRefrescaClick();
    void BitAbandonaClick();
    void BitModificaCuentaClick();
    void SpCtaCmpClick();
    void SpCtaExistClick();
    // Leaving an account edit; false when the code is not in the chart.
    bool EdCtaCmpExit();
    bool EdCtaExistExit();
    void BitGrabaCuentaClick();
    void Timer1Timer();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void AbreEditor(const QString& modo);
    void DespuesDeEditar();
    void ModoCuentas(bool editando);
    bool activada_ = false;
    QString articuloCuentas_;   // the article whose accounts are being edited
};
