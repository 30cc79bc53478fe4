// "Mover productos a otra mesa": units of the current table's saved lines,
// chosen one by one, move to a table keyed on the keypad (in the salon
// chosen). The source list and the selection are work tables of the
// temporary folder that live while the screen is open.
//
// In: SalonActual, MesaActual (unchanged afterwards). Out: the moved lines,
// both tables' state and totals, PGenerales.Folio when the destination was
// opened, and the LOGERROR.TXT entries.
#pragma once

#include "platform/table.h"
#include "platform/pantalla_fwd.h"

#include <QDialog>

class TFMoverProducto : public QDialog {
    Q_OBJECT
public:
    explicit TFMoverProducto(QWidget* parent);
    ~TFMoverProducto() override;

    QTableView* DbGOriginal;
    QTableView* DbGSeleccion;
    QLabel* stTotOriginal;
    QLabel* stTotSeleccion;
    QPushButton* BitAsignar;
    QPushButton* BitRemover;
    QPushButton* BitRemovTodo;
    QPushButton* BitSelMesa;
    QPushButton* BitMover;
    QPushButton* BitCerrar;
    QComboBox* CbSalon;
    QLabel* stMesa;
    QFrame* PnCalcul;
    QLineEdit* EdClave;
    QPushButton* BitBtnBack;
    QPushButton* BitBtnSup;
    QPushButton* BitBtnEnter;

    TTable TOriginal{nullptr, QStringLiteral("TOriginal")};
    TTable TSeleccion{nullptr, QStringLiteral("TSeleccion")};

    void FormCreate();
    void FormActivate();
    void CargaOriginal();
    void MuestraTotales();
    void BitAsignarClick();
    void BitRemoverClick();
    void BitRemovTodoClick();
    void BitSelMesaClick();
    void TeclaDigito(int digito);
    void BitBtnEnterClick();
    void CbSalonChange();
    void BitMoverClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Refresca();
    ModeloTabla* modeloOriginal_ = nullptr;
    ModeloTabla* modeloSeleccion_ = nullptr;
    QString archivoOriginal_, archivoSeleccion_;
    bool activada_ = false;
};

// Field spec of the two work tables, wide enough for every Comanda value they
// copy.
QString DefinicionLineasMovidas();
