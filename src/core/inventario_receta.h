// Stock by recipe and the kardex: a sale's lines exploded through the recipe
// tables down to the stock articles, each article's stock lowered and one
// kardex row written per movement; the stock shown in purchase and detail
// units, and the cost of a recipe.
//
// Stock (Inventario.EquivDet) is in detail units and keeps its fraction. The
// writers run inside the caller's TransaccionDatos (their own when there is
// none), so a sale's close is written whole or not at all. The recipe tables
// are the set the data module opened (plain or "2").
#pragma once

#include "platform/rango.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>
#include <utility>
#include <vector>
#include <stdexcept>

class TTable;

// A recipe that cannot be deducted: a sub-recipe that contains itself,
// directly or through others. The message is ready to show.
class EErrorReceta : public std::runtime_error {
public:
    explicit EErrorReceta(const QString& mensaje) : std::runtime_error(mensaje.toStdString()), mensaje_(mensaje) {}
    const QString& Mensaje() const { return mensaje_; }

private:
    QString mensaje_;
};

// Kardex movements.
inline const QString KardexEntrada = QStringLiteral("1");
inline const QString KardexSalida = QStringLiteral("0");
inline const QString ConceptoProduccion = QStringLiteral("Produccion de Mercaderia");
inline const QString ConceptoCompra = QStringLiteral("Compra Mercaderia");
inline const QString ConceptoInventarioInicial = QStringLiteral("Inventario Inicial");
// Kardex.UnidStock of a row whose quantities are in stock units (every row
// this program writes); rows of older folders are converted at start-up.
inline const QString KardexEnUnidadStock = QStringLiteral("1");

// Appends one kardex row for an article: numbered after the highest Registro,
// dated today, its time a random number below 1000 followed by the digits of
// now. The quantity is in stock units (the unit of EquivDet, 3 decimals) for an
// entry and an exit alike; the price is that of one purchase unit (CostoAct, a
// purchase line's cost) and is kept as the price of one stock unit
// (price / FactorCnv). An entry carries its amount (quantity x that price), an
// exit its units only.
void GrabaKardex(const QString& codigo, const QString& cantidad, const QString& precio, const QString& tipoMov,
                 const QString& concepto);
// The kardex row of a stock set from `antes` to `despues` (a count, an
// adjustment): an entry of what it gained or an exit of what it lost, at
// price 0; a stock left as it was writes an exit of 0.
void GrabaKardexCambio(const QString& codigo, double antes, double despues, const QString& concepto);
// Once, when a folder's Kardex gains UnidStock: its rows (written when exits
// and purchases were kept in purchase units) restated in stock units through
// each article's FactorCnv, prices per stock unit, and marked. Nothing else of
// a row changes.
void ConvierteKardexAUnidadStock(const QString& carpeta);

// The product of a sized line's code: a size prefix ("IN", "ME", "GR")
// followed by the product's code, and the comment marks "C/0" it may end
// with left out. Empty when the code carries no size prefix.
QString ProductoDeTamano(const QString& codigo);
// The price of one stock unit from the price of a purchase unit: an article
// without a factor counts its stock in purchase units.
double PrecioPorUnidadStock(double precioCompra, double factor);
// The product whose stock a sale line moves: a sized line's product, else
// the line's original code, else (a line that keeps only the code as
// ordered) that code without its comment marks.
QString ProductoDeLinea(const QString& codigo, const QString& codOriginal);

// Deducts the stock of every line of a lines table (Codigo, CodOriginal,
// Cantidad; Salon and Numero for a table): with TipoVentaPago "3" the lines of
// the current table, otherwise every line. A size prefix ("IN", "ME", "GR")
// names the product by the rest of the Codigo.
void ActualizaInvComanda(TTable& lineas);
// Deducts one product: a recipe (ICompuesto.Tipo "R") by its lines, any other
// product as the stock article of the same code. An unknown code deducts
// nothing.
void ActualizaInvProducto(const QString& producto, double cantidad);
// Lowers one stock article and writes its kardex exit; a code that is no
// article is deducted as a sub-recipe when the product being deducted (the
// data module's current ICompuesto row) is a recipe.
void ActualizaInvArticulo(const QString& codigo, double cantidad);
// Deducts the stock articles of a sub-recipe, going down through the
// sub-recipes it contains. EErrorReceta when one contains itself.
void ActualizaInvSubReceta(const QString& codigo, double cantidad);
// Lowers a component of a production: a stock article, or the articles of a
// sub-recipe whatever product the sale screens have current.
void ActualizaInvComponente(const QString& codigo, double cantidad);

// The stock of an article in purchase and detail units ("2 Kilo, 500 Gramo",
// "** Sin Stock"), from a row with EquivDet, FactorCnv, UniCmpaIdx and
// UniVtaIdx (UniVetaIdx in a stock room's table): a table's current row, or a
// row read by a query.
QString TextoStock(TTable& articulo);
QString TextoStockConsulta(const QVariantMap& fila);

// The cost of a recipe, a whole number: the sum of CostoLineaReceta over the
// lines of a table of recipe lines (CodArt, Cantidad).
double CalculaCostoReceta(TTable& lineas);
// The cost of the current recipe line: a stock article at its cost per detail
// unit, a sub-recipe by its stock articles, a sale product at its price.
double CostoLineaReceta(TTable& linea);

// The recipe costs of one run of a report: the rule of CostoLineaReceta, with
// each article's unit cost, each sub-recipe's lines, each product's price and
// each product's portion cost read by key once and kept, so an article in many
// recipes, or a product sold on many lines, is read once. It lives for one
// run: a cost changed meanwhile is seen by the next.
class CostosReceta {
public:
    CostosReceta();
    ~CostosReceta();
    CostosReceta(const CostosReceta&) = delete;
    CostosReceta& operator=(const CostosReceta&) = delete;

    // The cost of one recipe line: the code's article, sub-recipe or product.
    double CostoLinea(const QString& codArt, double cantidad);
    // The cost of one portion of a sale product: CalculaCostoReceta over its
    // lines in the recipe table of the data module's set; 0 without lines.
    double CostoProducto(const QString& producto);
    // For a run that costs every product: the recipe table is read once, in
    // one walk, instead of one product at a time.
    void LeeTodasLasRecetas();
    // For a run that costs these products: their recipes read by key, then
    // the articles they use read together (one range read when many).
    void LeeRecetasDe(const QStringList& productos);

private:
    struct Datos;
    std::unique_ptr<Datos> d_;
};
// The groups (SumaRango) of a folder's table whose key begins with one of the
// codes, matched as the key compares them (as stored): one read by key per
// code when they are few, else one range read from the first code to the last
// that keeps the codes asked (each row between read once, and only the
// grouped fields travel). The first group field is the key's first field.
std::vector<GrupoSuma> GruposDeCodigos(const QString& carpeta, const QString& tabla, const QString& indice,
                                       const QStringList& codigos, const QStringList& grupo,
                                       const QVector<CampoSuma>& sumas);

// CalculaCostoReceta with the costs kept by a run, over a table of lines or
// over lines already read (CodArt, Cantidad).
double CalculaCostoReceta(TTable& lineas, CostosReceta& costos);
double CalculaCostoReceta(const std::vector<std::pair<QString, double>>& lineas, CostosReceta& costos);
