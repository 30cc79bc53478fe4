// Small helpers of the account screens' grids.
#pragma once

#include <initializer_list>

class QTableView;

// Draws these columns of the grid right-aligned (amounts, dates), whatever
// model shows them.
void AlineaDerecha(QTableView* grilla, std::initializer_list<int> columnas);

class QIcon;
class QString;

// The statement's payment-state icons: "Bueno" (paid in full), "Medio" (part
// paid), "Malo" (unpaid), drawn once and shared.
const QIcon& IconoCtaCte(const QString& nombre);
// The icon's name for a statement row's TipPago: "T" Bueno, "M" Medio, else Malo.
QString NombreIconoPago(const QString& tipPago);
