// The table orders of a log for a range of dates and, optionally, one cashier:
// the orders whose pre-bill was printed again (CmdImprsa, "Informe de Comandas
// Reimpresas") or the tables closed without charge (CmdNoCobra, "Informe de
// Comandas Cerradas/No Cobradas"). The log comes in DataSetInforme and the
// title in Parametro29; the form reads the log through its date index, on a
// cursor of its own, when it is created.
#pragma once

#include "platform/reporte.h"

#include <memory>

class QWidget;
class TablaTrabajo;

class TFQrCmdReimpresas {
public:
    TFQrCmdReimpresas();
    ~TFQrCmdReimpresas();
    Reporte QrCmdReimpresas;
    void CreaTemporal();
    void TraspasaCmd();
    void QrCmdReimpresasBeforePrint();
    void Previsualiza(QWidget* padre = nullptr) { QrCmdReimpresas.Previsualiza(padre); }

private:
    std::unique_ptr<TablaTrabajo> tmp_;
};
