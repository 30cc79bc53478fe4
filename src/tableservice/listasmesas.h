// The two list tickets of the floor, printed on the station's ticket printer
// (ImpValPto): every open order with its lines, time open and total, and the
// tables out of service (state "3") of every salon. One copy, no copy kept in
// ULTIMOVALE.PRN.
#pragma once

#include <QString>

// Open the destination, compose the ticket and close it; false when it could
// not be printed (the user has been told).
bool ImprimeCmdAbiertas();
bool ImprimeMesasMalas();

// Compose the tickets on an open destination ("COM" or "LPT").
void ListaCmdAbiertas(const QString& tipoPuerto);
void ListaMesasMalas(const QString& tipoPuerto);

// Minutes as hours and minutes, "1:25"; hours past a day keep counting.
QString TiempoListaMesas(int minutos);
