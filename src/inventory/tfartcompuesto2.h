// The production editor ("Produccion de Materias Primas"): the kitchen's own
// raw materials (a stock, a dough, portioned meat) made in batches from stock
// articles and sub-recipes. Each production recipe is a header in Compuesto2
// with its lines in DetCompuesto2, on the recipe editor template.
//
// Saving a new recipe produces it at once; "Reprocesar" produces the recipe on
// the screen again. A production is one transaction: the header (with a new
// recipe, its lines too), the produced articles raised in Inventario with
// their kardex entries, and every component lowered with its kardex exit; a
// failure anywhere leaves stock, kardex and the recipe as they were. A product
// may be split in two articles (the code, and the code followed by "-1") by a
// percentage.
//
// "Modifica" opens only the quantity and the batches: it stores the header
// alone and moves no stock. Lines added meanwhile serve "Reprocesar" until the
// header is loaded again; a line deleted leaves the line table at once.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>

class PlantillaReceta;

class TFArtCompuesto2 : public QDialog {
    Q_OBJECT
public:
    explicit TFArtCompuesto2(QWidget* parent);
    ~TFArtCompuesto2() override;

    PlantillaReceta* Plantilla;
    QLineEdit* EdCodigo;
    QLineEdit* EdNombre;
    QCheckBox* ChDivide;
    QLabel* ImgDivide;
    QLineEdit* EdPorcentaje;
    QLineEdit* EdNombre2;
    QLineEdit* EdMerma;
    QLineEdit* EdAProducir;
    QLabel* StUnidad;         // the stored production unit, while browsing
    QComboBox* CbUnidad;      // the unit list, while adding
    QLineEdit* EdTombola;
    QLabel* LbProducto1;
    QLabel* StProducto1;
    QLabel* LbProducto2;
    QLabel* StProducto2;
    QLabel* StCosto;
    QPushButton* BitReprocesar;
    QTimer* Timer1;

    void FormActivate();
    void CargaCabecera();
    void LimpiaCabecera();
    void GrabaCabecera(bool inserta);
    void Estado(bool editando, bool agrega);
    bool ValidaCodigo(const QString& codigo);
    bool ConfirmaProduccion();
    void MuestraCosto();
    // The quantities the batches will give, shown under the header.
    void MuestraProduccion();
    void EdPorcentajeExit();
    void ChDivideClick();
    void CbUnidadChange();
    void BitReprocesarClick();
    // Raises the produced articles and lowers the components, inside the
    // caller's transaction.
    void Produce();
    void Timer1Timer();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void AgregaProducido(const QString& codigo, const QString& nombre, double cantidad);
    QString NombreUnidadActual() const;

    bool activada_ = false;
    int unidad_ = 0;   // the production unit of the recipe shown (UniCmpaIdx)
    bool abiertas_ = false;   // this screen opened the production tables
};
