/*
 * Shows a fixed, read-only sample sheet: the constructor copies a constant array into a table
 * widget, and the one button closes the dialog.
 */
#include "inventory/tfejemreceta.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TFEjemReceta::TFEjemReceta(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FEjemReceta"));
    setWindowTitle(QStringLiteral("Importacion Recetas"));
    auto* raiz = new QVBoxLayout(this);
    // A sheet as the import expects it: the product's columns filled on its
    // first row (the code, the printer and CodMae on every row), one row per
    // recipe line.
    const QStringList filas[] = {
        {"CABECERA", "", "", "", "", "", "", "DETALLE", "", "", "", ""},
        {"Codigo", "CodBarra", "Tipo", "Categoria", "Nombre", "Precio", "Impresora", "CodMae", "Codart", "NomArt",
         "CANTIDAD", "UNIDAD"},
        {"LOMO01", "780001", "R", "1", "LOMO A LO POBRE", "8900", "1", "LOMO01", "CAR001", "LOMO VETADO", "0,25", "1"},
        {"LOMO01", "", "", "", "", "", "1", "LOMO01", "PAP001", "PAPAS", "0,2", "1"},
        {"LOMO01", "", "", "", "", "", "1", "LOMO01", "HUE001", "HUEVO", "2", "0"},
        {"PISCO1", "780002", "R", "3", "PISCO SOUR", "3500", "2", "PISCO1", "PIS001", "PISCO 35", "90", "5"},
        {"PISCO1", "", "", "", "", "", "2", "PISCO1", "LIM001", "LIMON", "30", "5"},
    };
    // The column count comes from the row of names, 12 in all. Each row of the array needs the
    // same length, because the loop below fills as many cells as the row has.
    Hoja = new QTableWidget(int(std::size(filas)), filas[1].size(), this);
    Hoja->setObjectName(QStringLiteral("Hoja"));
    Hoja->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int f = 0; f < int(std::size(filas)); ++f)
        for (int c = 0; c < filas[f].size(); ++c) {
            auto* celda = new QTableWidgetItem(filas[f][c]);
            // Rows 0 and 1 hold the group titles and the column names, so they are set in bold.
            if (f < 2) {
                QFont fuente = celda->font();
                fuente.setBold(true);
                celda->setFont(fuente);
            }
            Hoja->setItem(f, c, celda);
        }
    // The titles span columns 0 to 6 and 7 to 11, and 7 + 5 makes the 12 columns. A column added
    // to either group changes these numbers.
    Hoja->setSpan(0, 0, 1, 7);
    Hoja->setSpan(0, 7, 1, 5);
    Hoja->resizeColumnsToContents();
    raiz->addWidget(Hoja, 1);
    BitOk = new QPushButton(QStringLiteral("Ok."), this);
    BitOk->setObjectName(QStringLiteral("BitOk"));
    raiz->addWidget(BitOk, 0, Qt::AlignRight);
    connect(BitOk, &QPushButton::clicked, this, &QDialog::accept);
    resize(900, 320);
}
