// The printed record of a stock adjustment ("Ajustes de Inventario"): one line
// per row of the sheet handed in TablaActual (code, name, theoretical and found
// stock, units, the change and its reason), under the category, family and
// person responsible (Parametro2, Parametro3, Parametro5). A sheet without
// some of those columns prints them blank.
#pragma once

#include "platform/reporte.h"

#include <QSet>

class QWidget;

class TFQrAjustaInvent {
public:
    TFQrAjustaInvent();
    TFQrAjustaInvent(const TFQrAjustaInvent&) = delete;
    TFQrAjustaInvent& operator=(const TFQrAjustaInvent&) = delete;

    Reporte QrAjustaInvent;

    void QrAjustaInventBeforePrint();
    void MuestraVistaPrevia(QWidget* padre = nullptr);
    int GuardaPdf(const QString& ruta);

private:
    QString rubro_, familia_, responsable_;
    QSet<QString> campos_;   // the columns the sheet has
};
