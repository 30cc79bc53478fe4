// The portfolio reports, on the band-report engine, created by the date
// selector: "Informe de documentos pagados" (TFDoctosPagados: the payment
// documents of a date range grouped by the invoice each one paid, with the
// invoice's net, VAT and total) and "Documentos en Cartera"
// (TFQrDoctosCartera: one line per portfolio document of the range, of one
// payment-document type when Parametro11 names it). Both read Doctos through
// its emission-date index, only the range's rows.
//
// In: Parametro1, Parametro2 the range (dd/mm/yyyy); Parametro10 "PRO" or
// "CLI" (paid documents); Parametro11 the type (portfolio).
#pragma once

#include "platform/reporte.h"
#include "platform/pantalla_fwd.h"

#include <QDate>
#include <QString>
#include <functional>
#include <memory>

class TablaTrabajo;

class TFDoctosPagados {
public:
    TFDoctosPagados();
    ~TFDoctosPagados();
    TFDoctosPagados(const TFDoctosPagados&) = delete;
    TFDoctosPagados& operator=(const TFDoctosPagados&) = delete;

    Reporte QrDoctosPagados;
    int Filas() const { return filas_; }
    void MuestraVistaPrevia(QWidget* padre = nullptr);
    int GuardaPdf(const QString& ruta);

private:
    void TraspasaDatos();
    std::unique_ptr<TablaTrabajo> trabajo_;
    int filas_ = 0;
};

class TFQrDoctosCartera {
public:
    TFQrDoctosCartera();
    TFQrDoctosCartera(const TFQrDoctosCartera&) = delete;
    TFQrDoctosCartera& operator=(const TFQrDoctosCartera&) = delete;

    Reporte QrDoctosCartera;
    int Filas() const { return filas_; }
    void MuestraVistaPrevia(QWidget* padre = nullptr);
    int GuardaPdf(const QString& ruta);

private:
    int filas_ = 0;
};

// Walks the Doctos rows issued from desde to hasta (both included) through
// the emission-date index.
void RecorreDoctosRango(const QDate& desde, const QDate& hasta, const std::function<void(TTable&)>& f);
