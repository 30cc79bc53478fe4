// "Registro de Compras": one posted purchase document printed from its lines
// (DetFact) and its header (Facturas), under the supplier's name, address and
// telephone. The lines are copied to a work table of the temporary folder as
// wide as what they copy; nothing is written to the shared tables.
//
// In: Parametro1 supplier code, Parametro2 number (8 digits), Parametro3 kind
// ("FAC" or "GUI"), Parametro5 the supplier's auxiliary code.
#pragma once

#include "platform/reporte.h"

#include <QString>
#include <memory>

class QWidget;
class TablaTrabajo;

class TFQrTransCompras {
public:
    TFQrTransCompras();
    ~TFQrTransCompras();
    TFQrTransCompras(const TFQrTransCompras&) = delete;
    TFQrTransCompras& operator=(const TFQrTransCompras&) = delete;

    Reporte QrTransCompras;

    void LlenaTabla();
    int Lineas() const { return lineas_; }
    void MuestraVistaPrevia(QWidget* padre = nullptr);
    int GuardaPdf(const QString& ruta);

private:
    void LeeCabecera();
    std::unique_ptr<TablaTrabajo> trabajo_;
    QString rut_, numero_, tipo_, codAux_;
    QString empresa_, proveedor_, direccion_, telefono_;
    double neto_ = 0, descto_ = 0, iva_ = 0, total_ = 0;
    int lineas_ = 0;
};
