// The menu-of-the-day editor ("Mantencion de Menus"): the menus of IMenuDia
// (or IMenuDia2, by the recipe set) with their sale products in DetMenuDia, on
// the recipe editor template. Lines are sale products picked without the
// choice dialog; each keeps its print flag (a click on a line switches it
// while modifying). The value of a menu is the sum of its components' prices,
// and the margin is taken on the menu's price.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>
#include <array>

class PlantillaReceta;

class TFMntMenuDia : public QDialog {
    Q_OBJECT
public:
    explicit TFMntMenuDia(QWidget* parent);
    ~TFMntMenuDia() override;

    PlantillaReceta* Plantilla;
    QLineEdit* EdCodigo;
    QLineEdit* EdNombre;
    QLineEdit* EdPrecio;
    QLabel* StCosto;
    QLabel* StMargen;
    std::array<QCheckBox*, 7> ChImpresora{};
    QTimer* Timer1;

    void FormActivate();
    void CargaCabecera();
    void LimpiaCabecera();
    void GrabaCabecera(bool inserta);
    void Estado(bool editando, bool agrega);
    bool CargaProducto(const QString& codigo, const QString& cantidad, const QString& unidad);
    void CalculaValor();
    void ClicLinea();
    void EdPrecioExit();
    void Timer1Timer();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool activada_ = false;
};
