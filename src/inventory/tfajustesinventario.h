// "Ajustes de Materia Primas": the stock found replaces the theoretical
// stock of each raw material, with its kardex line.
#pragma once

#include <QDialog>

class HojaAjuste;

class TFAjustesInventario : public QDialog {
    Q_OBJECT
public:
    explicit TFAjustesInventario(QWidget* parent);

    HojaAjuste* Hoja;
    void FormActivate();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool activada_ = false;
};
