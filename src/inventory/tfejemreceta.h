// The example of a recipe sheet ("Importacion Recetas"): the product's
// columns (CABECERA) and the recipe line's (DETALLE), one row per line.
#pragma once

#include <QDialog>

class QPushButton;
class QTableWidget;

class TFEjemReceta : public QDialog {
    Q_OBJECT
public:
    explicit TFEjemReceta(QWidget* parent);

    QTableWidget* Hoja;
    QPushButton* BitOk;
};
