// The global inventory movement ("Movimiento Global de Inventario"): for the
// date range the date selector hands over (Parametro1, Parametro2), every
// stock article with its initial stock, the purchases of the range as receipts
// (annulled documents left out), what the sales of the range consumed and the
// stock that leaves, with the purchase unit, minimum and maximum. It saves
// nothing; it reads only the period, through the date indexes.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>
#include <memory>

class ModeloEditable;
class TablaTrabajo;

class TFMntStock2 : public QDialog {
    Q_OBJECT
public:
    explicit TFMntStock2(QWidget* parent);
    ~TFMntStock2() override;

    QTableView* DBGrid1;
    QLabel* Pn1;
    QPushButton* BitImprime;
    QPushButton* BitAbandona;
    ModeloEditable* Modelo = nullptr;

    TTable& Hoja();
    void FormActivate();
    void BitCargarClick();
    void BitImprimeClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool activada_ = false;
    std::unique_ptr<TablaTrabajo> hoja_;
};
