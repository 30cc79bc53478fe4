// The printout of one transfer folio ("Informe de Traspasos entre Bodegas"):
// the folio's date, note and rooms over one line per article moved, with its
// quantity in purchase units. The folio is Parametro15.
#pragma once

#include "platform/reporte.h"

class QWidget;

class TFQrTraspBodega {
public:
    TFQrTraspBodega();
    TFQrTraspBodega(const TFQrTraspBodega&) = delete;
    TFQrTraspBodega& operator=(const TFQrTraspBodega&) = delete;

    Reporte QrTraspBodega;

    // The folio's lines and header, before every output.
    void QrTraspBodegaBeforePrint();
    // The preview, from which the report is printed or saved as PDF.
    void MuestraVistaPrevia(QWidget* padre = nullptr);
    // Straight to a PDF file; the page count.
    int GuardaPdf(const QString& ruta);

private:
    QString folio_, fecha_, nota_, origen_, destino_;
};
