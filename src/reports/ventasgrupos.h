// Sales and purchases of a period added up by the engine and then grouped by
// the sold product's or bought article's category ("rubro") or family: the
// period's lines are summed per line code through the table layer's grouped
// sums, and each product, article and group name is looked up once per run,
// never once per line. The report preparer and the receipt-printer slips
// share these.
#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// The three closed-sale line tables (tables, counter, delivery), in the order
// the reports read them.
const QStringList& TablasLineasVenta();

// The product of a sale line: its code cut before a "C/" comment.
QString CodigoProductoVenta(const QString& codigoLinea);

// Sale products of the data module's recipe set, each read once.
class ProductosVenta {
public:
    struct Producto {
        bool existe = false;
        QString nombre, rubro, familia;
        // The production centre: the first order printer the product goes to
        // ("Meson", "Cocina", "Cocina2" ...), "S/Centro" when none.
        QString centro;
    };
    ProductosVenta();
    ~ProductosVenta();
    const Producto& Busca(const QString& codigo);

private:
    struct Datos;
    std::unique_ptr<Datos> d_;
    QHash<QString, Producto> productos_;
};

// The names of a code-and-name master (Rubros, Familias, Inventario ...),
// each code read once; an unknown code has an empty name.
class NombresMaestro {
public:
    explicit NombresMaestro(const QString& tabla);
    ~NombresMaestro();
    // False when the code is not in the master.
    bool Existe(const QString& codigo);
    QString Nombre(const QString& codigo);

private:
    struct Datos;
    std::unique_ptr<Datos> d_;
    QHash<QString, std::pair<bool, QString>> nombres_;
};

// One category or family of a period: its code, its name (empty when the
// master lacks the code), the quantity (decimals as stored) and the amount
// (sale lines' Total, purchase lines' Neto, whole pesos).
struct FilaGrupo {
    QString codigo;
    QString nombre;
    double cantidad = 0;
    qint64 total = 0;
};

// Sales of desde..hasta (both included) by the category (familia false) or
// family of each line's product; lines of a product no longer among the sale
// products count nowhere. Largest amount first, equal amounts by code.
std::vector<FilaGrupo> VentasPorGrupo(const QDate& desde, const QDate& hasta, bool familia,
                                      const QStringList& tablas = TablasLineasVenta());

// Purchases of desde..hasta: the purchase-document lines ("PRO") not annulled
// whose code is a stock article with a category (or family), by that group.
// Largest amount first, equal amounts by code.
std::vector<FilaGrupo> ComprasPorGrupo(const QDate& desde, const QDate& hasta, bool familia);

// Sale and purchase quantities are counted with their fraction (half a pizza,
// two and a half boxes) whatever nDecimales says: it governs printing only.
inline constexpr int DecimalesCantidadLinea = 3;

// The period's lines of one sale-line table summed per line code by the
// engine: quantity with its fraction, amount in whole pesos.
struct OpcionesSumaLineas {
    bool soloPositivas = false;   // lines of quantity 0 or less left out
    bool descripcion = false;     // the lines' description too (the last in its order)
    bool porDia = false;          // one sum per code and day
    QString cajero;               // only this cashier's lines; empty: all
    QString codigo;               // only lines of exactly this code; empty: all
    int decimalesCantidad = -1;   // the quantity's decimals kept; -1: DecimalesCantidadLinea
};
struct SumaLineaVenta {
    QString codigo;   // the line's code, comment included
    QDate fecha;      // with porDia
    QString descripcion;
    double cantidad = 0;
    qint64 total = 0;
};
std::vector<SumaLineaVenta> SumaLineasVenta(const QString& tabla, const QDate& desde, const QDate& hasta,
                                            const OpcionesSumaLineas& opciones = {});
