// The report forms of the sellers' sales documents: every receipt and invoice
// of the range per seller, the same with the commission earned on each by the
// articles sold, and one line per seller with sales and commission.
//
// Each builds its own work table when it is created, from the range's sales
// documents (read by type and issue date, never the whole table) and, for the
// commissions, each document's lines read by its key; the table goes with the
// form. The range is Parametro1 to Parametro2, the seller Parametro4 (empty:
// every seller).
#pragma once

#include "platform/reporte.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QWidget;
class LecturaRango;
class TablaTrabajo;

// The range's kept documents, one call per document in type, date and number
// order: sales ("CLI") of the given types, not annulled, of the seller asked.
void RecorreDocumentosVendedor(const QStringList& tipos, const std::function<void(LecturaRango&)>& cada);

// The commission a document earns by its lines' articles: each line of the
// document (its whole key) adds the article's percentage of its net; the sum
// cut to a whole number. comisionTexto: the article's percentage read as a
// two-decimal text.
//
// The lines issued on the range's days are read once, in one range read, and
// kept by document; a document none of whose lines was issued on its day has
// them read by its key.
class CapturaComisiones {
public:
    explicit CapturaComisiones(bool comisionTexto);
    ~CapturaComisiones();
    qint64 Comision(const QString& tipo, const QString& rut, const QString& codAux, const QString& numero);

private:
    struct LineaComision {
        QString codigo;
        double neto;
    };
    double Porcentaje(const QString& codigo);
    void LeeLineasDelRango();
    bool comisionTexto_;
    bool leidas_ = false;
    QHash<QString, double> porcentajes_;
    QHash<QString, QVector<LineaComision>> lineas_;
    struct Cursores;
    std::unique_ptr<Cursores> cursores_;
};

// A seller report over its own work table, built when it is created.
class InformeVendedor {
public:
    virtual ~InformeVendedor();
    Reporte QR;
    void Previsualiza(QWidget* padre = nullptr) { QR.Previsualiza(padre); }

protected:
    InformeVendedor();
    std::unique_ptr<TablaTrabajo> datos_;
};

class TFVentasDetaVendor : public InformeVendedor {
public:
    TFVentasDetaVendor();
    void CreaTemporal();
    void TraspasaDatos();
};

class TFQrComVtasInvDetVedor : public InformeVendedor {
public:
    TFQrComVtasInvDetVedor();
    void CreaTemporal();
    void TraspasaDatos();
};

class TFComVtasInvAcuVedor : public InformeVendedor {
public:
    TFComVtasInvAcuVedor();
    void CreaTemporal();
    void TraspasaDatos();
};
