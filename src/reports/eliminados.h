// What was taken off orders in a range of dates (Parametro1 to Parametro2):
// the order lines deleted from tables ("Informe de Productos Eliminados", from
// the Eliminados log) and the cancelled orders ("Informe de Comandas
// Eliminadas", from ComandaElim). Each form reads its log through the log's
// date index when it is created and prints its own work table.
#pragma once

#include "platform/reporte.h"

#include <memory>

class QDate;
class QWidget;
class TablaTrabajo;

class TFQrEliminados {
public:
    TFQrEliminados();
    ~TFQrEliminados();
    Reporte QrEliminados;
    void CreaTemporal();
    void TraspasaDatos();
    void QrEliminadosBeforePrint();
    void Previsualiza(QWidget* padre = nullptr) { QrEliminados.Previsualiza(padre); }

private:
    std::unique_ptr<TablaTrabajo> tmp_;
};

class TFQrComandaElim {
public:
    TFQrComandaElim();
    ~TFQrComandaElim();
    Reporte QrComandaElim;
    void CreaTemporal();
    void TraspasaDatos();
    void QrComandaElimBeforePrint();
    void Previsualiza(QWidget* padre = nullptr) { QrComandaElim.Previsualiza(padre); }

private:
    std::unique_ptr<TablaTrabajo> tmp_;
};

// Shared by the log reports: the first and last date of Parametro1 and
// Parametro2; false (nothing to read) when either is no date or the first
// comes after the last.
bool RangoFechasInforme(QDate& desde, QDate& hasta);
