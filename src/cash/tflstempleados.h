// The staff list ("Informe de Empleados"): every staff member in name order
// with his RUT, address, phone, hire date, commission, base salary and
// position. Letter, portrait, on the band-report engine.
#pragma once

#include "platform/reporte.h"

class QWidget;

class TFLstEmpleados {
public:
    TFLstEmpleados();
    TFLstEmpleados(const TFLstEmpleados&) = delete;
    TFLstEmpleados& operator=(const TFLstEmpleados&) = delete;

    Reporte QRLstEmpleados;
    void Previsualiza(QWidget* padre = nullptr) { QRLstEmpleados.Previsualiza(padre); }
};

// The position written for a staff type: "Cajero", "Jefe", "Garzon",
// "Administrador", anything else "Otro".
QString CargoEmpleado(const QString& tipo);
