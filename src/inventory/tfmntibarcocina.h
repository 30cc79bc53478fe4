// The stock list of one room (kitchen, bar or a further room): the rows of the
// room's item table by name, each with its stock text, and the current row's
// data. It writes nothing. ModoLlamada names the room ("1", "2", ...) and
// Parametro18 its table ("InventCocina", "InventBar", "BOD" + three digits).
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>
#include <memory>

class ModeloArticulos;

class TFMntIBarCocina : public QDialog {
    Q_OBJECT
public:
    explicit TFMntIBarCocina(QWidget* parent);
    ~TFMntIBarCocina() override;

    QTabWidget* PageControl1;   // "Por Nombre", "Datos"
    QTableView* DBGrid1;
    QLineEdit* EdBusca;
    QLabel* StCodigo;
    QLabel* StNombre;
    QLabel* StRubro;
    QLabel* StFamilia;
    QLabel* StUniCompra;
    QLabel* StUniVenta;
    QLabel* StExistencias;
    QPushButton* BitAbandona;
    ModeloArticulos* Modelo = nullptr;

    void FormActivate();
    // The table listed; nullptr when the room has none.
    TTable* Listada() { return tabla_.get(); }
    void MuestraDetalle();
    void Busca();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    bool activada_ = false;
    std::unique_ptr<TTable> tabla_;
};
