// The accounting transfer file: one fixed-width line per document of a date
// range (receipts left out, annulled documents kept), for import by an
// outside accounting system. Written complete or not at all, in Windows-1252
// with CR LF line ends.
#pragma once

#include "exchange/exportaciones.h"

#include <QDate>
#include <QString>

class TTable;

// The line of the document the Facturas table stands on; digito is the
// check digit of its party in Clientes (empty when none).
QString LineaTraspasoContable(TTable& factura, const QString& digito);

// Writes <carpeta>/<archivo> with the documents whose FechaEmi lies between
// desde and hasta; EInOutError when the folder or the file cannot be written.
// Returns the number of lines.
int EscribeTraspasoContable(const QString& carpeta, const QString& archivo, const QDate& desde, const QDate& hasta,
                            const AvanceExportacion& avance = {});

// The folder the screen offers first.
QString CarpetaTraspasoContable();
