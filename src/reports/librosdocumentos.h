// The document books of a register: every receipt, invoice and dispatch guide
// of a date range, of one register (Parametro4: its code, "Todas" or empty
// for all), in detail with subtotals per document type, or summed up per type
// (issued, first and last number, annulled, valid, their total). Each book
// builds its own work table from the period's documents when it is created,
// read through the documents' type and date index, and drops it with itself.
//
// A sale records its register in the document's Caja when the writer set it,
// otherwise in its cashier (the register is its cashier's), as the register
// slips read it; "001" and "1" are one register.
#pragma once

#include "platform/reporte.h"

#include <QString>
#include <memory>

class QWidget;
class TablaTrabajo;

class TFTransBoletas {
public:
    TFTransBoletas();
    ~TFTransBoletas();
    Reporte QRTransBoletas;
    void Previsualiza(QWidget* padre = nullptr) { QRTransBoletas.Previsualiza(padre); }

    void CreaTemporal();
    void TraspasaDatos();
    // The work table; rows in Secuencia order.
    TablaTrabajo& Temporal() { return *temporal_; }

private:
    std::unique_ptr<TablaTrabajo> temporal_;
};

class TFTransBoletasAcu {
public:
    TFTransBoletasAcu();
    ~TFTransBoletasAcu();
    Reporte QRTransBoletasAcu;
    void Previsualiza(QWidget* padre = nullptr) { QRTransBoletasAcu.Previsualiza(padre); }

    void CreaTemporal();
    void TraspasaDatos();
    void ProcesaDatos();
    void ImprimeDatos();

    // The summary of one document type.
    struct Resumen {
        qint64 cantidad = 0, nulas = 0, vigentes = 0, total = 0;
        QString desde, hasta;
        bool entro = false;
    };
    const Resumen& Boletas() const { return tipos_[0]; }
    const Resumen& Facturas() const { return tipos_[1]; }
    const Resumen& Guias() const { return tipos_[2]; }

private:
    std::unique_ptr<TablaTrabajo> temporal_;
    Resumen tipos_[3];
};
