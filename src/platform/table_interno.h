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

// The shape of a table as the database holds it.
struct Esquema {
    qint64 version = -1;
    // This program's schema changes and other stations' commits as counted
    // when the version was last asked: while both stand, so does the schema.
    quint64 generacion = 0;
    qint64 versionDatos = 0;
    QVector<TFieldDef> campos;
    QStringList llave;
    QVector<TIndexDef> indices;   // secondary, in the order they were made
};
const Esquema& LeeEsquema(const QString& carpeta, const QString& tabla);

}  // namespace tabla_interno
