// The import of stock articles, suppliers or customers from a dBase file in
// the Importar folder ("Importacion de datos"), by ModoLlamada: "Inventario",
// "Proveedores" or "Clientes".
#pragma once

#include "inventory/pantallaimportacion.h"

#include <QDialog>

class TFImportInvent : public QDialog {
    Q_OBJECT
public:
    explicit TFImportInvent(QWidget* parent);

    PantallaImportacion P;

    void FormActivate();
    void BitAceptaClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TipoImportacion tipo_ = TipoImportacion::Inventario;
    bool activada_ = false;
};
