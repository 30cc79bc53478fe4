// Small helpers of the account screens' grids.
#pragma once

#include <initializer_list>

class QTableView;

// Draws these columns of the grid right-aligned (amounts, dates), whatever
// model shows them.
void AlineaDerecha(QTableView* grilla, std::initializer_list<int> columnas);
