// The import of sale products with their recipes from Recetas.DBF in the
// Importar folder ("Importacion de datos"): the articles, the products and
// the recipe lines, in one transaction; "Ver Ejemplo" shows the sheet's
// layout (TFEjemReceta).
#pragma once

#include "inventory/pantallaimportacion.h"

#include <QDialog>

class QPushButton;

class TFImpRecetas : public QDialog {
    Q_OBJECT
public:
    explicit TFImpRecetas(QWidget* parent);

    PantallaImportacion P;
    QPushButton* BitEjemplo;

    void FormActivate();
    void BitAceptaClick();
    void BitEjemploClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool activada_ = false;
};
