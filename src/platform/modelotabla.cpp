/*
 * Feeds a grid from a table through a separate cursor, so painting and scrolling do not move the
 * table's current record. Rows are read in blocks into a small cache; Recuenta empties it and
 * counts again, and Refresca asks for that only when the signature of table, order and data has
 * changed. Enlaza makes the table follow the grid's selection, MuestraActual makes the grid follow
 * the table, and siguiendo_ keeps one from setting off the other. The free functions serve search
 * keys and cell editors in grids.
 */
#include "platform/modelotabla.h"

#include "platform/database.h"
#include "platform/formas.h"

#include <cstdlib>

#include <QAbstractItemDelegate>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QTableView>

namespace {

// At 64 rows a block and 32 blocks, up to 2048 rows are held. The block size is also the longest
// distance PosicionaCursor covers by stepping.
constexpr int kFilasBloque = 64;
constexpr int kBloquesGuardados = 32;

// The table's name as the layer knows it: without ".DB"/".DBF", or the
// component's name without its leading "T".
QString NombreTabla(const TTable& t)
{
    QString n = t.TableName.trimmed();
    for (const char* ext : {".DBF", ".DB"})
        if (n.endsWith(QLatin1String(ext), Qt::CaseInsensitive)) {
            n.chop(int(qstrlen(ext)));
            break;
        }
    return n.isEmpty() ? t.objectName().mid(1) : n;
}

int IndiceCampo(const TTable& t, const QString& campo)
{
    const QStringList nombres = t.FieldNames();
    for (int i = 0; i < nombres.size(); ++i)
        if (nombres[i].compare(campo.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

}  // namespace

// A null QChar means the key is not text to search for. Shift is not among the modifiers refused,
// so capitals pass.
QChar CaracterBuscable(const QKeyEvent* tecla)
{
    const QString texto = tecla->text();
    if (texto.size() != 1 || !texto[0].isPrint() ||
        (tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return {};
    return texto[0];
}

bool EditandoCelda(const QTableView* grilla)
{
    // The window's focus widget is asked, not the application's, so an open editor is found even
    // while the window is inactive.
    const QWidget* foco = grilla->window()->focusWidget();
    return foco && foco != grilla && grilla->viewport()->isAncestorOf(foco);
}

void ConfirmaCelda(QTableView* grilla)
{
    if (!EditandoCelda(grilla))
        return;
    // The editor is the viewport's child that holds the focus (or holds it).
    QWidget* editor = grilla->window()->focusWidget();
    // The delegate's signals need the editor itself, so an inner widget with the focus is followed
    // up to the viewport's direct child.
    while (editor && editor->parentWidget() != grilla->viewport())
        editor = editor->parentWidget();
    QAbstractItemDelegate* delegado = grilla->itemDelegateForIndex(grilla->currentIndex());
    if (!editor || !delegado)
        return;
    // The commit comes first: closing before it would let the editor go with its text unsaved.
    emit delegado->commitData(editor);
    emit delegado->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

// The special handler sees the key first, and only a key it declines is tried as a search
// character. False leaves the key to the caller.
bool TeclaGrillaBusqueda(const QKeyEvent* tecla, const std::function<bool(int)>& especial,
                         const std::function<void(QChar)>& busca)
{
    bool tratada = false;
    EjecutaProtegido([&] { tratada = especial(tecla->key()); });
    if (tratada)
        return true;
    if (const QChar c = CaracterBuscable(tecla); !c.isNull()) {
        EjecutaProtegido([&] { busca(c); });
        return true;
    }
    return false;
}

// The table is held by reference and must outlive the model.
ModeloTabla::ModeloTabla(TTable& tabla, QVector<Columna> columnas, QObject* padre)
    : QAbstractTableModel(padre), tabla_(tabla), columnas_(std::move(columnas))
{
    Recuenta();
}

ModeloTabla::~ModeloTabla() = default;

int ModeloTabla::rowCount(const QModelIndex& padre) const { return padre.isValid() ? 0 : filas_; }

int ModeloTabla::columnCount(const QModelIndex& padre) const { return padre.isValid() ? 0 : columnas_.size(); }

QVariant ModeloTabla::data(const QModelIndex& indice, int rol) const
{
    if (!indice.isValid() || (rol != Qt::DisplayRole && !adorno_))
        return {};
    // Painting must never raise: a row that cannot be read shows empty.
    try {
        const FilaLeida* f = Fila(indice.row());
        if (!f)
            return {};
        if (rol != Qt::DisplayRole) {
            // Gives the decorator any field by name, even one that is not a column; an unknown
            // name gives an invalid QVariant. It must not be kept after the call, because f points
            // into the block cache.
            const ValorFila valor = [this, f](const QString& campo) {
                const int i = campoPorNombre_.value(campo.trimmed().toLower(), -1);
                return i < 0 ? QVariant() : f->valores.value(i);
            };
            return adorno_(valor, indice.column(), rol);
        }
        if (indice.column() < f->textos.size())
            return f->textos[indice.column()];
    } catch (const std::exception&) {
    }
    return {};
}

void ModeloTabla::FijaAdorno(Adorno adorno)
{
    beginResetModel();
    adorno_ = std::move(adorno);
    endResetModel();
}

QVariant ModeloTabla::headerData(int seccion, Qt::Orientation orientacion, int rol) const
{
    if (rol != Qt::DisplayRole || orientacion != Qt::Horizontal || seccion < 0 || seccion >= columnas_.size())
        return {};
    const Columna& c = columnas_[seccion];
    return c.titulo.isEmpty() ? c.campo : c.titulo;
}

// The range goes to the table here and to the cursor in Recuenta, so both walk the same rows.
void ModeloTabla::FijaRango(const QVariantList& valores)
{
    rango_ = valores;
    tabla_.SetRange(valores);
    Reinicia();
}

// Gathers what the shown rows depend on. For a closed table everything but activa keeps its
// default.
ModeloTabla::Firma ModeloTabla::FirmaActual() const
{
    Firma f;
    f.activa = tabla_.Active();
    if (!f.activa)
        return f;
    f.carpeta = tabla_.DatabaseName;
    f.tabla = NombreTabla(tabla_);
    f.orden = tabla_.IndexFieldNames();
    CarpetaDatos& base = CarpetaDatos::De(f.carpeta);
    f.generacion = base.generacion();
    f.cambiosTabla = *base.ContadorTabla(f.tabla);
    // Commits of other workstations change the database's data version.
    f.versionDatos = base.VersionDatos();
    return f;
}

bool ModeloTabla::Refresca()
{
    if (FirmaActual() == firma_)
        return false;
    Reinicia();
    return true;
}

void ModeloTabla::Reinicia()
{
    // A reset also resets the grid's current row; the flag keeps such changes from moving the
    // table.
    siguiendo_ = true;
    beginResetModel();
    try {
        Recuenta();
    } catch (...) {
        // The reset has to be closed even when the recount fails, or the views would stay in the
        // middle of it. Recuenta sets filas_ to zero before it touches the cursor, so a failed
        // opening or count leaves an empty grid.
        endResetModel();
        siguiendo_ = false;
        throw;
    }
    endResetModel();
    siguiendo_ = false;
}

void ModeloTabla::Recuenta()
{
    bloques_.clear();
    usoBloques_.clear();
    // In both positions -1 means unknown: old row numbers mean nothing after a recount.
    posCursor_ = -1;
    filaTabla_ = -1;
    filas_ = 0;
    campoDeColumna_.fill(-1, columnas_.size());
    if (!tabla_.Active()) {
        cursor_.Close();
        firma_ = FirmaActual();
        return;
    }
    const QString nombre = NombreTabla(tabla_);
    // The cursor is reopened only for another folder or table; otherwise just its order and range
    // are set again.
    if (!cursor_.Active() || cursor_.DatabaseName != tabla_.DatabaseName || cursor_.TableName != nombre) {
        cursor_.Close();
        cursor_.DatabaseName = tabla_.DatabaseName;
        cursor_.TableName = nombre;
        cursor_.Open();
    }
    cursor_.SetIndexFieldNames(tabla_.IndexFieldNames());
    cursor_.SetRange(rango_);
    // A column whose field does not exist gets -1 and later shows empty text.
    for (int c = 0; c < columnas_.size(); ++c)
        campoDeColumna_[c] = IndiceCampo(cursor_, columnas_[c].campo);
    campoPorNombre_.clear();
    const QStringList nombres = cursor_.FieldNames();
    for (int i = 0; i < nombres.size(); ++i)
        campoPorNombre_.insert(nombres[i].toLower(), i);
    filas_ = int(cursor_.RecordCount());
    firma_ = FirmaActual();
}

// Keeps posCursor_ equal to the cursor's row, or -1 after a failure so that the next call goes by
// number. After block 0 the cursor stands on row 64, where block 1 starts without a move; block 3
// starts at 192, which is 128 rows away, and is reached by number.
bool ModeloTabla::PosicionaCursor(int fila) const
{
    // A far row is reached by its number; a near one by stepping.
    if (posCursor_ < 0 || std::abs(fila - posCursor_) > kFilasBloque) {
        if (!cursor_.IrAFila(fila)) {
            posCursor_ = -1;
            return false;
        }
        posCursor_ = fila;
        return true;
    }
    while (posCursor_ < fila) {
        cursor_.Next();
        if (cursor_.Eof()) {
            posCursor_ = -1;
            return false;
        }
        ++posCursor_;
    }
    while (posCursor_ > fila) {
        cursor_.Prior();
        if (cursor_.Bof()) {
            posCursor_ = -1;
            return false;
        }
        --posCursor_;
    }
    return true;
}

// Reads all fields into valores, for the decorator and for comparing with the table, but only the
// shown columns into textos, in column order.
ModeloTabla::FilaLeida ModeloTabla::LeeFilaCursor() const
{
    FilaLeida f;
    const int n = cursor_.FieldCount();
    f.valores.reserve(n);
    for (int i = 0; i < n; ++i)
        f.valores << cursor_.Fields(i).Value();
    for (int c : campoDeColumna_)
        f.textos << (c < 0 ? QString() : cursor_.Fields(c).AsString());
    return f;
}

// Finds a row through its block: row 130 is in block 2, which starts at 128, at offset 2. The
// pointer leads into the cache, so a later call that evicts the block, or a recount, ends its
// life.
const ModeloTabla::FilaLeida* ModeloTabla::Fila(int fila) const
{
    if (fila < 0 || fila >= filas_ || !cursor_.Active())
        return nullptr;
    const int b = fila / kFilasBloque;
    auto it = bloques_.find(b);
    if (it == bloques_.end()) {
        Bloque bloque;
        const int desde = b * kFilasBloque;
        if (PosicionaCursor(desde)) {
            for (int r = desde; r < std::min(filas_, desde + kFilasBloque); ++r) {
                bloque << LeeFilaCursor();
                cursor_.Next();
                if (cursor_.Eof()) {
                    posCursor_ = -1;
                    break;
                }
                posCursor_ = r + 1;
            }
        }
        // A block cut short by a failed move or an early end is cached too; its missing rows give
        // null and are shown empty.
        it = bloques_.insert(b, bloque);
        usoBloques_.push_front(b);
        // The block in use is always moved to the front, so the back holds the one unused for
        // longest.
        while (int(usoBloques_.size()) > kBloquesGuardados) {
            bloques_.remove(usoBloques_.back());
            usoBloques_.pop_back();
        }
    } else if (usoBloques_.front() != b) {
        usoBloques_.remove(b);
        usoBloques_.push_front(b);
    }
    const int i = fila - b * kFilasBloque;
    return i < it->size() ? &(*it)[i] : nullptr;
}

// The two cursors share no row number, so a row is recognized by comparing every field.
bool ModeloTabla::EsFilaDeTabla(const FilaLeida& f) const
{
    if (f.valores.size() != tabla_.FieldCount())
        return false;
    for (int i = 0; i < f.valores.size(); ++i)
        if (tabla_.Fields(i).Value() != f.valores[i])
            return false;
    return true;
}

// Tries the cheapest way first: the last row known, then the cached rows, then a count in the
// database. Each candidate is compared with the table's record before it is accepted.
int ModeloTabla::FilaActual() const
{
    // Eof and Bof together mean that the table has no rows.
    if (!tabla_.Active() || !cursor_.Active() || (tabla_.Eof() && tabla_.Bof()))
        return -1;
    if (const FilaLeida* f = filaTabla_ >= 0 ? Fila(filaTabla_) : nullptr; f && EsFilaDeTabla(*f))
        return filaTabla_;
    for (auto it = bloques_.cbegin(); it != bloques_.cend(); ++it)
        for (int i = 0; i < it->size(); ++i)
            if (EsFilaDeTabla((*it)[i]))
                return filaTabla_ = it.key() * kFilasBloque + i;
    // Not among the rows read: count the rows before it in the grid's order,
    // then make sure that row is the table's (it may lie outside the range).
    if (cursor_.IndexFieldNames() != tabla_.IndexFieldNames())
        return -1;
    const QVariantList clave = tabla_.ValoresOrden();
    if (clave.isEmpty())
        return -1;
    // The number of rows before the key is itself the zero-based row: five before it means row 5.
    // A count that reaches filas_ is outside the rows shown.
    const qint64 n = cursor_.CuentaAntes(clave);
    if (n >= filas_)
        return -1;
    const FilaLeida* f = Fila(int(n));
    return (f && EsFilaDeTabla(*f)) ? (filaTabla_ = int(n)) : -1;
}

void ModeloTabla::IrAFila(int fila)
{
    const FilaLeida* f = Fila(fila);
    if (!f || !tabla_.Active())
        return;
    // Copied because f points into the cache, while the comparisons below need the row to stay the
    // same as the table moves.
    const FilaLeida destino = *f;
    // Without an explicit order the table's own key is used; only a table with neither is walked
    // from its start.
    QStringList orden = tabla_.IndexFieldNames().split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (orden.isEmpty())
        orden = LlaveDeTabla(tabla_.DatabaseName, NombreTabla(tabla_));
    if (orden.isEmpty()) {
        // Insertion order: count the rows from the start.
        tabla_.First();
        for (int i = 0; i < fila && !tabla_.Eof(); ++i)
            tabla_.Next();
    } else {
        QVariantList clave;
        // The values follow the order's fields, not the columns shown.
        for (const QString& c : orden)
            clave << destino.valores.value(IndiceCampo(cursor_, c));
        if (!tabla_.FindKey(clave))
            return;
        // Rows with the same key: the one whose every field matches.
        while (!EsFilaDeTabla(destino)) {
            tabla_.Next();
            if (tabla_.Eof())
                return;
        }
    }
    // Set only on arrival, so FilaActual can confirm the row with one comparison.
    filaTabla_ = fila;
}

void ModeloTabla::Enlaza(QTableView* grilla)
{
    grilla_ = grilla;
    grilla->setModel(this);
    grilla->setSelectionBehavior(QAbstractItemView::SelectRows);
    grilla->setSelectionMode(QAbstractItemView::SingleSelection);
    grilla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grilla->verticalHeader()->hide();
    // Connected after setModel, which gives the grid a new selection model; a connection made
    // earlier would listen to the old one.
    connect(grilla->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& actual, const QModelIndex&) {
                if (siguiendo_ || !actual.isValid())
                    return;
                EjecutaProtegido([this, fila = actual.row()] { IrAFila(fila); });
            });
}

void ModeloTabla::MuestraActual()
{
    if (!grilla_)
        return;
    // Without the flag, setting the current index would call IrAFila and move the table again.
    siguiendo_ = true;
    const int fila = FilaActual();
    if (fila >= 0) {
        const QModelIndex i = index(fila, 0);
        grilla_->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        grilla_->scrollTo(i);
    } else {
        // The table's record is not among the grid's rows, for instance outside the range, so no
        // row stays highlighted.
        grilla_->selectionModel()->clearSelection();
    }
    siguiendo_ = false;
}
