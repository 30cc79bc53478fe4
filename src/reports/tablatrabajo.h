// A work table in the temporary folder that lives as long as its owner: made
// from a field spec under the first free TMP_nnnn name, opened shared, and
// dropped when the owner goes.
#pragma once

#include "platform/table.h"

#include <QString>

class TablaTrabajo {
public:
    // llave, secundarios and nombres as GeneraTabla takes them.
    TablaTrabajo(const QString& definicion, const QString& llave, const QString& secundarios = {},
                 const QString& nombres = {});
    ~TablaTrabajo();
    TablaTrabajo(const TablaTrabajo&) = delete;
    TablaTrabajo& operator=(const TablaTrabajo&) = delete;

    TTable tabla;
    const QString& Nombre() const { return nombre_; }
    // Deletes every row.
    void Vacia();

private:
    QString nombre_;
};
