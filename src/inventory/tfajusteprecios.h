// The sale price adjustment ("Ajustes de Precios"): one, two or all three
// prices of the sale products, of one category and/or family or all, raised
// or lowered by a percentage or an amount in pesos, or set to a fixed price;
// the whole run in one transaction.
#pragma once

#include "inventory/camposeditor.h"
#include "platform/pantalla_fwd.h"

#include <QDialog>
#include <array>

class QButtonGroup;

class TFAjustePrecios : public QDialog, public CamposRubroFamilia {
    Q_OBJECT
public:
    explicit TFAjustePrecios(QWidget* parent);

    QRadioButton* RbTodos;
    std::array<QCheckBox*, 3> ChPrecio{};
    QRadioButton* RbPorcentaje;
    QRadioButton* RbPesos;
    QRadioButton* RbFijo;
    std::array<QLineEdit*, 3> EdPrecio{};
    std::array<QLabel*, 3> LbPorcentaje{};
    std::array<QRadioButton*, 3> RbMas{};
    std::array<QRadioButton*, 3> RbMenos{};
    QLabel* StProcesa;
    QLabel* StLeidos;
    QLabel* StModifica;
    QLabel* StModificados;
    QPushButton* BitAcepta;
    QPushButton* BitAbandona;

    void FormActivate();
    bool EdRubroExit();
    bool EdFamiliaExit();
    void EdPrecioExit(int k);
    void SpRubroClick();
    void SpFamiliaClick();
    void BaseClick();
    void BitAceptaClick();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    bool activada_ = false;
};
