// The sub-recipe editor ("Mantencion de Sub-Recetas"): the prepared bases of
// ISubCompuesto and their stock-article lines in DSubCompuesto, on the recipe
// editor template. A sub-recipe holds stock articles only: both "Agrega" of
// the lines and F1 offer articles, and a line takes the unit the picker gave.
// Codes are kept as typed (letters too). The cost of the lines is shown when a
// sub-recipe is loaded, never stored.
#pragma once

#include "inventory/camposeditor.h"
#include "platform/pantalla_fwd.h"

#include <QDialog>

class PlantillaReceta;

class TFArtSubCompuesto : public QDialog, public CamposRubroFamilia {
    Q_OBJECT
public:
    explicit TFArtSubCompuesto(QWidget* parent);
    ~TFArtSubCompuesto() override;

    PlantillaReceta* Plantilla;
    QLineEdit* EdCodigo;
    QLineEdit* EdNombre;
    QLabel* StCosto;
    QTimer* Timer1;

    void FormActivate();
    void CargaCabecera();
    void LimpiaCabecera();
    void GrabaCabecera(bool inserta);
    void Estado(bool editando, bool agrega);
    // An article line: the quantity added to the article's line, the unit the picker gave.
    bool CargaArticuloSub(const QString& codigo, const QString& cantidad, const QString& unidad);
    void MuestraCosto();
    void EdRubroExit();
    void EdFamiliaExit();
    void SpRubroClick();
    void SpFamiliaClick();
    void Timer1Timer();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool activada_ = false;
};
