// The adjustment to a physical count ("Ajustes de Inventario"): the articles
// of a category, family and brand with their stock as last set (ExistAct); the
// user types the stock counted, sees what the sheet is worth at current cost
// before and after, and on confirmation ExistAct takes the counted stock (cut
// to 2 decimals), all rows in one transaction. No kardex line is written and
// the live stock (EquivDet) stays as it is.
#pragma once

#include "inventory/hojastock.h"
#include "platform/pantalla_fwd.h"

#include <QDialog>
#include <memory>

class ModeloEditable;
class TablaTrabajo;

class TFAjustesDeInventario : public QDialog, public HojaStock {
    Q_OBJECT
public:
    explicit TFAjustesDeInventario(QWidget* parent);

    QLineEdit* EdMarcas;
    QToolButton* SpMarcas;
    QLabel* StDspMarcas;
    QLabel* LbInvInicio;
    QLabel* LbInvFinal;
    QLabel* LbAjuste;

    void FormActivate();
    void BitCargarClick();
    // Enter in the grid: the counted stock, cut to 4 decimals.
    void FijaExistencia(int fila, const QString& texto);
    void BitAceptaClick();
    void BitImprimeClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool activada_ = false;
    double valorInicial_ = 0;
    int filas_ = 0;
};
