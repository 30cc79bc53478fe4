/*
 * Works out, for each product that passes the category and family filter, the cost and margin of
 * its three sizes, and previews one of two reports on the result. FormActivate drives the run: it
 * creates the work table and the recipe coster, fills the table from the product master, publishes
 * it through DataSetInforme and shows the report that ModoLlamada names. That same mode also
 * decides which rows TraspasaDatos writes, so table and report must be built under one mode.
 * ResultadoOk allows one run and is cleared at the end.
 */
#include "reports/tfprodymargenes.h"

#include "core/datos.h"
#include "core/globales.h"
#include "core/inventario_receta.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "core/utilidades.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/table.h"
#include "reports/informescostos.h"
#include "reports/tablatrabajo.h"
#include "reports/ventanaprepara.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace tfprodymargenes_detail {

// A computed number as the margin table keeps it: its plain text, cut to the
// field's ten characters.
QString Texto10(double v) { return TextoNumero(v).left(10); }

// The master's prices and percentages are read as text and converted here, with nDecimales as the
// number of decimals.
double Lee(TTable& t, const char* campo)
{
    return NumeroTexto(t.FieldByName(QLatin1String(campo)).AsString(), nDecimales);
}

}  // namespace tfprodymargenes_detail

TFProdyMargenes::TFProdyMargenes(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FProdyMargenes"));
    setWindowTitle(QStringLiteral("Procesando . . ."));
    ArmaVentanaPrepara(this, St1, ProgressBar1);
    ResultadoOk = 1;
}

TFProdyMargenes::~TFProdyMargenes()
{
    // Runs while temporal_ still exists, since DataSetInforme was pointed at the table it owns.
    SueltaTablaPrepara(temporal_.get());
}

// The dialog keeps ownership: the pointer is null before CreaTemporal and invalid once the dialog
// is destroyed.
TTable* TFProdyMargenes::Temporal() { return temporal_ ? &temporal_->tabla : nullptr; }

void TFProdyMargenes::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void TFProdyMargenes::FormActivate()
{
    // Queued, so the dialog closes after this activation has returned to the event loop and not in
    // the middle of it.
    const auto cierra = [this] { QMetaObject::invokeMethod(this, &QDialog::accept, Qt::QueuedConnection); };
    if (ResultadoOk != 1) {
        cierra();
        return;
    }
    St1->repaint();
    // Has to come before SeleccionaDatos, which uses both objects created here: temporal_ for the
    // rows and costos_ for the recipe costs.
    CreaTemporal();
    SeleccionaDatos();
    DataSetInforme = Temporal();
    if (ModoLlamada == QLatin1String("ProdBajoMargen")) {
        TituloInforme = QStringLiteral("Productos bajo el margen");
        TFQrProdBajomargen informe;
        informe.Previsualiza(this);
    } else if (ModoLlamada == QLatin1String("ProdMargenes")) {
        TituloInforme = QStringLiteral("Productos, costos y margenes de venta");
        TFQrProdMargenes informe;
        informe.Previsualiza(this);
    }
    ResultadoOk = 0;
    cierra();
}

void TFProdyMargenes::CreaTemporal()
{
    temporal_ = std::make_unique<TablaTrabajo>(
        QStringLiteral("Codigo    :C:15:0:Nombre    :C:50:0:Precio    :C:10:0:Precio2   :C:10:0:"
                       "Precio3   :C:10:0:Costo1    :C:10:0:Costo2    :C:10:0:Costo3    :C:10:0:"
                       "Margen1   :C:10:0:Margen2   :C:10:0:Margen3   :C:10:0:Marginar  :C:10:0:"),
        QStringLiteral("Codigo"), QStringLiteral("Nombre"), QStringLiteral("Nombre"));
    costos_ = std::make_unique<CostosReceta>();
}

void TFProdyMargenes::SeleccionaDatos()
{
    CursorPropio c(PathDatos, Dt1->TCompuesto.TableName, QStringLiteral("Codigo"));
    TTable& p = c.tabla;
    // The record count is 64-bit while the bar takes an int, so it is capped at 2^30 before the
    // conversion.
    ProgressBar1->setRange(0, int(std::min<qint64>(p.RecordCount(), 1 << 30)));
    TransaccionDatos tr(PathTemporal);
    int n = 0;
    for (p.First(); !p.Eof(); p.Next()) {
        ProgressBar1->setValue(++n);
        // Both slots are passed to CumpleFiltro, so they are emptied for each product to test them
        // all under the same conditions.
        Parametro7.clear();
        Parametro8.clear();
        if (CumpleFiltro(Parametro1, Parametro6, Parametro7, Parametro8,
                         p.FieldByName(QStringLiteral("Rubro")).AsString(),
                         p.FieldByName(QStringLiteral("Familia")).AsString(), {}, {}))
            TraspasaDatos(p);
    }
    tr.Confirma();
}

void TFProdyMargenes::TraspasaDatos(TTable& producto)
{
    using namespace tfprodymargenes_detail;
    const QString codigo = producto.FieldByName(QStringLiteral("Codigo")).AsString();
    const double costo1 = costos_->CostoProducto(codigo);
    const double p[3] = {Lee(producto, "Precio"), Lee(producto, "Precio2"), Lee(producto, "Precio3")};
    const double marginar = Lee(producto, "Marginar");
    const double r1 = Lee(producto, "PorcRcta1"), r2 = Lee(producto, "PorcRcta2");
    // A negative percentage raises the medium size's cost too, by its absolute
    // value; the large size's follows its sign.
    const double costo2 = r1 >= 0 ? RedondeaEntero(costo1 + costo1 * r1 / 100) : RedondeaEntero(costo1 - costo1 * r1 / 100);
    const double costo3 = RedondeaEntero(costo1 + costo1 * r2 / 100);
    const double costo[3] = {costo1, costo2, costo3};
    double margen[3];
    // Margin as a percentage of the price: 2000 with a cost of 1500 gives 25. A size without a
    // price would divide by 0, hence DivideSeguro.
    for (int i = 0; i < 3; ++i)
        margen[i] = DivideSeguro((p[i] - costo[i]) * 100, p[i]);
    const QString modo = ModoLlamada;
    // Marginar is compared as an amount, not a percentage, and with the first size alone. A price
    // of 2000 and a cost of 1500 leave 500: a Marginar of 600 lists the product, one of 500
    // doesn't, and 0 means no minimum is set. Any other mode writes nothing.
    const bool escribe = modo == QLatin1String("ProdMargenes") ||
                         (modo == QLatin1String("ProdBajoMargen") && marginar > 0 && marginar > p[0] - costo1);
    if (!escribe)
        return;
    TTable& d = temporal_->tabla;
    EscribeFila(d, true, [&] {
        const auto F = [&d](const char* campo) { return d.FieldByName(QLatin1String(campo)); };
        // Copies the master's own text, cut to the width of the work field, so prices appear as
        // they were entered and not as reformatted numbers.
        const auto copia = [&](const char* campo, int largo) {
            d.FieldByName(QLatin1String(campo)) = producto.FieldByName(QLatin1String(campo)).AsString().left(largo);
        };
        copia("Codigo", 15);
        copia("Nombre", 50);
        for (const char* campo : {"Precio", "Precio2", "Precio3", "Marginar"})
            copia(campo, 10);
        F("Costo1") = Texto10(costo1);
        F("Costo2") = Texto10(costo2);
        F("Costo3") = Texto10(costo3);
        F("Margen1") = Texto10(margen[0]);
        F("Margen2") = Texto10(margen[1]);
        F("Margen3") = Texto10(margen[2]);
    });
}
