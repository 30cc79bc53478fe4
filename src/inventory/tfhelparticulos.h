// The article lookup ("Maestro de materias primas"): the one dialog every
// screen picks a stock article with. Parametro2 chooses the list when the
// dialog opens: "0" Inventario, "1" InventCocina, "2" InventBar, any other
// room code that room's BOD<nnn> table. The rows are listed by name and found
// by typing; a choice sets CodigoHelp, NombreHelp and Parametro22 "1",
// "Salir" sets only Parametro22 "0", Esc nothing. The lookup leaves the
// index of TInventario at "Nombre".
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>
#include <QString>
#include <memory>

class ModeloArticulos;

class TFHelpArticulos : public QDialog {
    Q_OBJECT
public:
    explicit TFHelpArticulos(QWidget* parent);
    ~TFHelpArticulos() override;

    QLineEdit* EdiNombre;
    QLabel* StCosto;
    QLabel* StNombre;
    QLabel* StNombre2;
    QLabel* StRubro;
    QLabel* StFamilia;
    QLabel* StUnidad;
    QTabWidget* PageControl1;
    QTableView* DbGrilla;
    QPushButton* BitOk;
    QPushButton* BitImprime;
    QPushButton* BitSalir;
    QTimer* Timer1;
    ModeloArticulos* Modelo = nullptr;

    void FormActivate();
    // The table listed (valid once the dialog is active).
    TTable& Listada();
    void Busca();
    void DbGrillaKeyPress(QChar tecla);
    // Enter, Esc, Backspace and F2; true when handled.
    bool DbGrillaKeyDown(int tecla);
    bool EdiNombreKeyDown(int tecla);
    void MuestraDetalle();
    void Elige();
    void BitImprimeClick();
    void BitSalirClick();
    void Timer1Timer();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool AbreListada();
    bool activada_ = false;
    TTable* listada_ = nullptr;
    std::unique_ptr<TTable> propia_;   // a further room's table
};
