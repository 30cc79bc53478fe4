// The staff time clock report ("Registro de Entradas/Salidas"): one line per
// person and day with the first entry and exit and the second entry and exit
// of the time-clock log, for the days Parametro1 to Parametro2 and the person
// in Parametro25 (everyone when empty). The form fills its own work table from
// the log's date index when it is created.
#pragma once

#include "platform/reporte.h"

#include <memory>

class QWidget;
class TablaTrabajo;

class TFQrRegEntrada {
public:
    TFQrRegEntrada();
    ~TFQrRegEntrada();
    TFQrRegEntrada(const TFQrRegEntrada&) = delete;
    TFQrRegEntrada& operator=(const TFQrRegEntrada&) = delete;

    Reporte QrRegEntrada;

    void CreaTabla();
    void TraspasaDatos();
    void QrRegEntradaBeforePrint();
    void Previsualiza(QWidget* padre = nullptr) { QrRegEntrada.Previsualiza(padre); }

private:
    std::unique_ptr<TablaTrabajo> tmp_;
};
