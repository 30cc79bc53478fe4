// The stock-room master ("Mantencion de Bodegas"): the rooms of Bodega by code
// or name, added, renamed and deleted. A new room's Bodega row and its item
// table BOD<nnn> are written in one transaction; the fixed rooms 0, 1 and 2
// are put back when the screen opens and closes and cannot be deleted; a
// deleted room's item table stays in the data folder.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>

class QTabBar;

class TFMntBodegas : public QDialog {
    Q_OBJECT
public:
    explicit TFMntBodegas(QWidget* parent);
    ~TFMntBodegas() override;

    QTabBar* TabOrden;   // "Por Codigo", "Por Nombre"
    QTableView* DBGrid1;
    QLabel* StCodigo;
    QLabel* StNombre;
    QLabel* StDireccion;
    QLineEdit* EdCodigo;
    QLineEdit* EdNombre;
    QLineEdit* EdDireccion;
    QLineEdit* EdBusca;
    QPushButton* BitBuscar;
    QPushButton* BitAgrega;
    QPushButton* BitModifica;
    QPushButton* BitElimina;
    QPushButton* BitImprime;
    QPushButton* BitAbandona;
    QPushButton* BitAcepta;
    ModeloTabla* Modelo = nullptr;

    void FormCreate();
    void FormActivate();
    void TabOrdenChange();
    void RefrescaDetalle();
    void BitAgregaClick();
    void BitModificaClick();
    // Leaving the code edit; false when the code cannot be added.
    bool EdCodigoExit();
    void BitAceptaClick();
    void BitEliminaClick();
    void EdBuscaClick();
    void BitBuscarClick();
    void BitImprimeClick();
    void BitAbandonaClick();
    bool Editando() const { return editando_; }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void Navega();
    void Edita(bool agrega);
    bool activada_ = false;
    bool editando_ = false;
    bool agregando_ = false;
};
