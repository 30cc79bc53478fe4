// "Mermas de Inventario": the stock lost is taken from each raw material,
// with its kardex line.
#pragma once

#include <QDialog>

class HojaAjuste;

class TFMermasInventario : public QDialog {
    Q_OBJECT
public:
    explicit TFMermasInventario(QWidget* parent);

    HojaAjuste* Hoja;
    void FormActivate();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool activada_ = false;
};
