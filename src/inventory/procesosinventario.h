// The batch work on the stock articles and the sale products: the sale price
// adjustment, the inventory period close and the stock to zero. Each runs as
// one transaction: a failure halfway leaves every row as it was.
#pragma once

#include <QDate>
#include <QString>
#include <array>
#include <functional>

// Progress: the rows to come, one row read.
struct AvanceProceso {
    std::function<void(int)> maximo;
    std::function<void()> paso;
};

enum class BasePrecio { Porcentaje, Pesos, Fijo };

struct CriterioPrecios {
    QString rubro;     // empty: every category
    QString familia;   // empty: every family
    BasePrecio base = BasePrecio::Porcentaje;
    std::array<bool, 3> aplica{};        // Precio, Precio2, Precio3
    std::array<double, 3> valor{};       // percentage, pesos or the fixed price
    std::array<bool, 3> suma{true, true, true};   // "+" or "-"
};

struct ResultadoPrecios {
    int leidos = 0;
    int modificados = 0;
};

// A price after the adjustment: whole pesos (half up), never below 0; a
// percentage above 100 counts as 100.
double PrecioAjustado(double anterior, BasePrecio base, double valor, bool suma);

// Adjusts the ticked prices of the sale products of the active recipe set
// that meet the category and family.
ResultadoPrecios AjustaPrecios(const CriterioPrecios& criterio, const AvanceProceso& avance = {});

// Closes the inventory period at the date: every article's stock (0 when
// not above 0) becomes its opening stock, with its kardex entry "Inventario
// Inicial"; PGenerales.UltimoCie is today.
void CierraInventario(const QDate& fecha, const AvanceProceso& avance = {});

// Sets the stock of every article to 0.
void InventarioACero(const AvanceProceso& avance = {});
