// Writes over a range: the rows of a table whose index lies between two keys
// (as platform/rango.h reads them) and that meet further equalities get some
// fields set to given values, by one statement of the engine. Stamping a
// day's closed sales changes a sale's lines with one statement, not one row
// write each; a row another station changed meanwhile so that it no longer
// meets the conditions is left as it is, since the engine checks them as it
// writes.
//
// The same on both engines. Values are bound, never written into the SQL, and
// stored as a field assignment stores them. It runs inside the caller's
// transaction (on its own, the statement is one).
#pragma once

#include "platform/rango.h"

#include <QSet>
#include <QString>
#include <QVector>
#include <memory>

// Kept for many ranges of one table, so a loop over a day's sales opens the
// table once:
//   ActualizacionRango lineas(PathDatos, "DetCierCmd");
//   for (const QVariantList& venta : ventas)
//       lineas.Actualiza({"Salon;Numero;NCierre", venta, venta}, {{"FolioStockD", folio}},
//                        {{"FolioStockD", QString()}});
// Throws EDatabaseError (an unknown table, index or field; a write refused).
class ActualizacionRango {
public:
    ActualizacionRango(const QString& carpeta, const QString& tabla);
    ~ActualizacionRango();
    ActualizacionRango(const ActualizacionRango&) = delete;
    ActualizacionRango& operator=(const ActualizacionRango&) = delete;

    // Sets each field of `asigna` to its value on the rows of the range that
    // meet the conditions; returns how many rows it changed. No field to set
    // changes nothing.
    qint64 Actualiza(const RangoIndice& rango, const QVector<CampoIgual>& asigna,
                     const QVector<CampoIgual>& condiciones = {});

private:
    std::unique_ptr<TTable> tabla_;
    CarpetaDatos* base_ = nullptr;
    QString indice_;          // the order the table object has now
    QString nombre_;          // as the folder spells it
    QSet<QString> unicos_;    // fields of its unique indexes, lower case
};

namespace actualizarango_interno {
// The range's and the further conditions as the range reads write them, each
// "expression = ?" or a bound, their values appended in order (the table
// opened on the range's index). Defined with the range reads.
QStringList CondicionesRango(const TTable& t, const RangoIndice& r, const QVector<CampoIgual>& iguales,
                             QVariantList& valores);
}  // namespace actualizarango_interno
