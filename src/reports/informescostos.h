// The report forms of what a sale product costs and earns: the recipe cost
// and margin of every product and size (TFQrMargenUtilidad, printed from the
// preparer's table), the products with their costs and margins at three
// prices and those below their target margin (TFQrProdMargenes and
// TFQrProdBajomargen, printed from TFProdyMargenes' table), and the real cost
// and margin of what one register-opening date sold (TFQrCostoSegConsumo,
// which reads the day's closed-sale lines itself).
//
// Numbers are cut, never rounded, to the decimals a column shows and grouped
// by thousands, as every report of the system prints them.
#pragma once

#include "platform/reporte.h"
#include "platform/pantalla_fwd.h"

#include <QString>
#include <memory>

class TablaTrabajo;

// A number text cut to the decimals and grouped by thousands.
QString CifraInforme(const QString& numero, int decimales);
QString CifraInforme(double numero, int decimales);
// The name of a category or family code for a report's header: "** Todos los
// Rubros **" / "** Todas las Familias **" when the code is empty or unknown.
QString NombreRubroInforme(const QString& codigo);
QString NombreFamiliaInforme(const QString& codigo);
// The "Rubro:" and "Familia:" lines of a stock or cost header (LblRubro,
// LblFamilia), their values anchoValor wide.
void RubroFamiliaInforme(Banda& c, double anchoValor);
// The header's company and title, and with rubroFamilia the category and
// family of the filter (Parametro1, Parametro6).
void FijaRubroFamiliaInforme(Reporte& r, const QString& titulo, bool rubroFamilia = true);

class TFQrMargenUtilidad {
public:
    TFQrMargenUtilidad();
    Reporte QR;
    void Previsualiza(QWidget* padre = nullptr) { QR.Previsualiza(padre); }
};

class TFQrProdMargenes {
public:
    TFQrProdMargenes();
    Reporte QR;
    void Previsualiza(QWidget* padre = nullptr) { QR.Previsualiza(padre); }
};

class TFQrProdBajomargen {
public:
    TFQrProdBajomargen();
    Reporte QR;
    void Previsualiza(QWidget* padre = nullptr) { QR.Previsualiza(padre); }
};

// Self-preparing: its work table (one row per product code sold on the date
// FolioApertura, from the three closed-sale line tables, most sold first) is
// built when the form is created and dropped with it.
class TFQrCostoSegConsumo {
public:
    TFQrCostoSegConsumo();
    ~TFQrCostoSegConsumo();
    Reporte QR;
    void Previsualiza(QWidget* padre = nullptr) { QR.Previsualiza(padre); }

    void CreaTemporal();
    void SeleccionaDatos();
    // Adds the date's lines of one closed-sale line table.
    void VtaLLevar_VtaDelivery(const QString& tabla);
    // Adds one sale line to its product's sums.
    void GrabaProdTemporal(const QString& codigo, const QString& descripcion, double cantidad, double total);
    // The unit recipe cost of a sale product, read once per run.
    double SumaCostosLinea(const QString& codigo);
    TTable* Temporal();

private:
    std::unique_ptr<TablaTrabajo> temporal_;
    struct Vendidos;
    std::unique_ptr<Vendidos> vendidos_;
};
