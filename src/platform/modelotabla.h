// A grid's view of a table of the table layer: its rows in the table's current
// order and range, read a block at a time through a cursor of the model's own,
// so painting never moves (nor posts) the table the screen works on. Only the
// blocks around what the grid shows are kept; the table is never read whole.
//
// The model's cursor opens the table shared: a table shown in a grid must not
// be opened exclusively. A range goes through FijaRango, which sets it on the
// table and on the cursor alike.
#pragma once

#include "platform/table.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>
#include <QVariantList>
#include <QVector>
#include <functional>
#include <list>

class QKeyEvent;
class QTableView;

// The character a key adds to a grid's incremental search; null for keys that
// add none (moving keys, Enter, Backspace, shortcuts).
QChar CaracterBuscable(const QKeyEvent* tecla);

// True while a cell editor of the grid has the keyboard: a key the grid's own
// key filter sees then came up from the editor, before the editor committed
// what was typed.
bool EditandoCelda(const QTableView* grilla);
// Commits what the open cell editor of the grid holds and closes it, as
// leaving the cell would; nothing when no editor is open. A key the screen
// acts on (a new line, a save) calls it first, so the typed value counts.
void ConfirmaCelda(QTableView* grilla);

// A key pressed on a lookup grid: `especial` first (true when it handled the
// key: Enter, Esc, Backspace ...), then a character for the incremental search
// (`busca`); other keys are left to the grid (false). Errors are shown.
bool TeclaGrillaBusqueda(const QKeyEvent* tecla, const std::function<bool(int)>& especial,
                         const std::function<void(QChar)>& busca);

class ModeloTabla : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Columna {
        QString campo;    // a field the table lacks shows empty
        QString titulo;   // the header; empty: the field's name
    };

    ModeloTabla(TTable& tabla, QVector<Columna> columnas, QObject* padre = nullptr);
    ~ModeloTabla() override;

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol = Qt::DisplayRole) const override;

    void FijaRango(const QVariantList& valores);
    // Reads the rows anew when the table changed since they were read (here or
    // at another workstation) or was re-pointed, re-opened or re-ordered.
    // True when it did.
    bool Refresca();
    // Drops every row read and counts the rows again.
    void Reinicia();

    // The row of the table's current record; -1 when it has none.
    int FilaActual() const;
    // Makes that row the table's current record.
    void IrAFila(int fila);

    // Shows the model in a grid that moves the table: the row chosen in the
    // grid becomes the table's current record. The grid is read-only here; a
    // model with cells to type into opens them to the keyboard.
    virtual void Enlaza(QTableView* grilla);
    // Selects the table's current record in the linked grid.
    void MuestraActual();

    // A row's looks besides its texts (text colour, icon, font ...): asked
    // for every role but the text, with the row's stored values (`valor` of
    // a field's name); an empty answer leaves the grid's default.
    using ValorFila = std::function<QVariant(const QString& campo)>;
    using Adorno = std::function<QVariant(const ValorFila& valor, int columna, int rol)>;
    void FijaAdorno(Adorno adorno);

private:
    struct FilaLeida {
        QVector<QVariant> valores;   // every field, as stored
        QStringList textos;          // the shown columns
    };
    using Bloque = QVector<FilaLeida>;
    struct Firma {
        bool activa = false;
        QString carpeta, tabla, orden;
        quint64 generacion = 0, cambiosTabla = 0;
        qint64 versionDatos = -1;
        bool operator==(const Firma&) const = default;
    };

    Firma FirmaActual() const;
    void Recuenta();
    const FilaLeida* Fila(int fila) const;
    bool PosicionaCursor(int fila) const;
    FilaLeida LeeFilaCursor() const;
    bool EsFilaDeTabla(const FilaLeida& f) const;

    TTable& tabla_;
    QVector<Columna> columnas_;
    QVariantList rango_;
    QTableView* grilla_ = nullptr;
    bool siguiendo_ = false;

    mutable TTable cursor_;
    mutable int posCursor_ = -1;   // row the cursor is on; -1 unknown
    QVector<int> campoDeColumna_;  // field index of each column, -1 none
    Adorno adorno_;
    QHash<QString, int> campoPorNombre_;   // lower-case field name -> index, for the adorno
    int filas_ = 0;
    Firma firma_;
    mutable int filaTabla_ = -1;   // last row known to be the table's current one
    mutable QHash<int, Bloque> bloques_;
    mutable std::list<int> usoBloques_;   // most recent first
};
