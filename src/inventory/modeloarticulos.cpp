/*
 * Feeds a grid of articles with its field values, a composed stock text and the row colours. The
 * constructor appends a fixed list of helper fields after the shown columns; Valores reads them
 * back by position into a FilaArticulo, from which the stock text and both colours are worked out.
 * data answers those cases itself and leaves the rest to ModeloTabla. OcultaAuxiliares has to be
 * called on the grid, or the helper columns show.
 */
#include "inventory/modeloarticulos.h"

#include "core/inventario_receta.h"
#include "core/texto.h"
#include "platform/colores.h"

#include <QTableView>

namespace modeloarticulos_detail {

// The fields the stock text and the colours read; a stock room's table has
// UniVetaIdx where Inventario has UniVtaIdx, and may lack the expiry fields.
const char* const kAuxiliares[] = {"EquivDet", "FactorCnv", "UniCmpaIdx", "UniVtaIdx",   "UniVetaIdx", "ExistMin",
                                   "ExistAct", "Activo",    "ActivaVencto", "FecVcto", "AvisoVcto"};

// Takes a copy, so the caller's list keeps its size. The order of kAuxiliares fixes the column
// positions that Valores relies on.
QVector<ModeloTabla::Columna> ConAuxiliares(QVector<ModeloTabla::Columna> columnas)
{
    for (const char* c : kAuxiliares)
        columnas.push_back({QString::fromLatin1(c), QString::fromLatin1(c)});
    return columnas;
}

}  // namespace modeloarticulos_detail

// visibles_ is the size of the list as the caller gave it, without the helpers, and so also the
// position of the first helper column. Moving columnas into the base call would leave it empty
// before it is counted.
ModeloArticulos::ModeloArticulos(TTable& tabla, QVector<Columna> columnas, int columnaStock, Regla regla,
                                 QObject* padre)
    : ModeloTabla(tabla, modeloarticulos_detail::ConAuxiliares(columnas), padre),
      articulos_(tabla),
      visibles_(int(columnas.size())),
      columnaStock_(columnaStock),
      regla_(regla)
{
}

void ModeloArticulos::OcultaAuxiliares(QTableView* grilla) const
{
    for (int c = visibles_; c < columnCount(); ++c)
        grilla->setColumnHidden(c, true);
}

FilaArticulo ModeloArticulos::Valores(int fila) const
{
    using namespace modeloarticulos_detail;
    FilaArticulo r;
    const TTable& t = articulos_;
    int c = visibles_;
    for (const char* campo : kAuxiliares) {
        const QString nombre = QString::fromLatin1(campo);
        // A field the table lacks gets no entry in the result, but its column still exists, so c
        // advances either way. With 5 shown columns UniVetaIdx is column 9 and ExistMin is 10,
        // whether or not the table has UniVetaIdx.
        if (t.HasField(nombre))
            r.insert(nombre, ModeloTabla::data(index(fila, c), Qt::DisplayRole).toString());
        ++c;
    }
    return r;
}

QString ModeloArticulos::TextoStockFila(int fila) const
{
    // Works on its own copy of the values: the two factors are replaced by numbers with up to 3
    // decimals, and a missing one is converted from empty text.
    FilaArticulo v = Valores(fila);
    // The stock text takes numbers; the grid holds the table's texts.
    for (const char* campo : {"EquivDet", "FactorCnv"})
        v.insert(QString::fromLatin1(campo), NumeroTexto(v.value(QString::fromLatin1(campo)).toString(), 3));
    return TextoStockConsulta(v);
}

int ModeloArticulos::ColorFuente(int fila) const
{
    const FilaArticulo v = Valores(fila);
    return regla_ == Regla::Maestro ? FuenteArticuloMaestro(v) : FuenteArticuloAyuda(v);
}

// Only the master's rule paints backgrounds; under the other rule -1 leaves the grid's own colour
// without reading the row.
int ModeloArticulos::ColorFondo(int fila) const
{
    return regla_ == Regla::Maestro ? FondoArticuloMaestro(Valores(fila)) : -1;
}

QVariant ModeloArticulos::data(const QModelIndex& indice, int rol) const
{
    // A view may still ask for a row that is gone after the table shrinks; it gets an empty value.
    if (!indice.isValid() || indice.row() >= rowCount())
        return {};
    // Painting must never raise.
    try {
        switch (rol) {
        case Qt::DisplayRole:
            if (indice.column() == columnaStock_)
                return TextoStockFila(indice.row()) + QString(12, u' ');
            break;
        case Qt::ForegroundRole:
            // Colours of 0 and above are real, 0 being black, so the test is for negative and not
            // for zero.
            if (const int c = ColorFuente(indice.row()); c >= 0)
                return ColorBgr(c);
            return {};
        case Qt::BackgroundRole:
            if (const int c = ColorFondo(indice.row()); c >= 0)
                return ColorBgr(c);
            return {};
        default: break;
        }
    } catch (const std::exception&) {
        return {};
    }
    return ModeloTabla::data(indice, rol);
}
