// Small routines the document screens share: document numbers as stored,
// the name of a document's customer or supplier, the customer or supplier
// picked on the help list, amounts as shown, and the work tables they drop
// when they close.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QString>
#include <qnamespace.h>

// A typed document number as stored: its whole part, 8 digits with leading
// zeros ("25" -> "00000025").
QString NumeroDocumento(const QString& texto);

// The name of a document's party: Clientes for "CLI", Proveedor otherwise,
// by code and auxiliary code; empty when not on file.
QString NombreParteDocumento(const QString& clienProve, const QString& rut, const QString& codAux);

// An amount of a document with thousands separators.
QString MontoDocumento(double valor);

// Drops a work table of the temporary folder; a failure is logged only.
void BorraTablaTrabajoDocumentos(const QString& nombre);

// The document kind code of the reviewed kinds in words ("Factura",
// "Boletas", "GuiaDesp", "NotaCred") and back.
QString CodigoTipoDocVenta(const QString& tipoDocVenta);

// A customer or supplier picked on the help list of tabla ("Clientes",
// "Proveedores"; new ones may be added there): false when none was picked,
// else its code in CodigoHelp and its name in NombreHelp.
bool EligeParteAyuda(const QString& tabla);

class QDialog;
class QEvent;

// The key a document screen's event filter is shown, 0 for any other event.
// Escape in any of its controls closes the screen, as it does on the screen
// itself; the filter then answers true.
int TeclaDocumento(QDialog* forma, QEvent* e);
inline bool EsEnter(int tecla) { return tecla == Qt::Key_Return || tecla == Qt::Key_Enter; }

// A document screen let go once (cerrada marks it): its grid's model and its
// work table of the temporary folder.
void CierraTrabajoDocumentos(bool& cerrada, QTableView* grilla, ModeloTabla*& modelo, TTable& trabajo,
                             const QString& nombreTrabajo);
