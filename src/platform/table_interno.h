// What the files of the table layer share among themselves; not for callers.
#pragma once

#include "platform/table.h"

namespace tabla_interno {

// The read-ahead window: rows read at once, growing while a table is walked
// (up to the engine's VentanaMaxima).
constexpr int kVentanaInicial = 8;

// Blank texts are stored as '' (a null QString would bind as NULL).
QString NoNulo(const QString& s);
// Types kept as text: blank when empty, ordered as text.
bool EsTextoOrden(TFieldType t);
// The value a field of that type reads when there is none to read (no
// current row, a column a partial read left out).
const QVariant& ValorVacio(TFieldType t);

// The shape of a table as the database holds it.
struct Esquema {
    qint64 version = -1;
    // This program's schema changes and other stations' possible ones, as
    // counted when the version was last asked: while both stand, so does the
    // schema.
    quint64 generacion = 0;
    qint64 versionNombres = 0;
    QVector<TFieldDef> campos;
    QStringList llave;
    QVector<TIndexDef> indices;   // secondary, in the order they were made
    // Made by the first object that opens the table, for the others.
    mutable std::shared_ptr<TTable::Plan> plan;
};
const Esquema& LeeEsquema(const QString& carpeta, const QString& tabla);

}  // namespace tabla_interno

// An order as a table object uses it: its fields and the SQL that walks and
// seeks it. Built once per index and range width, then shared.
struct TTable::OrdenHecho {
    std::vector<Orden> orden;
    int camposNombrados = 0;
    int camposUnicos = 0;          // leading order fields that tell one row (a unique key), or 0
    QVector<int> columnasIdentidad;
    QString sqlPrimero, sqlUltimo, sqlSiguiente, sqlAnterior, sqlFila, sqlVacia;
    QVector<QString> sqlBusca;     // FindKey on the first k fields, made when first used
    QVector<QString> sqlCercano;   // FindNearest on k fields (twice k + 1 when bounded)
};

struct TTable::Plan {
    QHash<QString, int> porNombre;         // lower-case name -> column
    QHash<QString, int> porNombreExacto;   // names as the table spells them
    QString sqlSelect, sqlInserta;
    // Index field names -> the order for each range width.
    QHash<QString, std::vector<std::shared_ptr<OrdenHecho>>> ordenes;
};
