// The sales book on the invoice printer and the waiter slip on the receipt
// printer, each for a month written to a file, beside the plain SQL that reads
// the same rows and writes the same lines.
#pragma once

#include <QDate>
#include <QString>

namespace informes_impresora {

// The month's sales and purchase documents of the history: receipts,
// invoices, notes, purchases, and the customers they name.
void GeneraDocumentos(const QString& datos, int anos);
// Registers LibroVentasMes and VentasGarzonMes (Tarvion and Sql) for a month.
void Registra(const QDate& mes, bool enServidor);

}  // namespace informes_impresora
