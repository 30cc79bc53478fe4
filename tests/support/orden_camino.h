// The order the stations of the several-station and crash tests save on each
// table of the demo: a dish with a recipe, one whose recipe holds a
// sub-recipe, and two cans; and what it takes out of stock.
#pragma once

#include "platform/table.h"

#include <QString>
#include <map>

inline constexpr qint64 kTotalOrdenCamino = 12900 + 6500 + 2 * 1900;

// Detail units each article loses per order.
inline std::map<QString, double> ConsumoOrdenCamino()
{
    return {{QStringLiteral("ART001"), 250}, {QStringLiteral("ART002"), 300}, {QStringLiteral("ART008"), 2},
            {QStringLiteral("ART006"), 60 + 40}, {QStringLiteral("ART004"), 200}, {QStringLiteral("ART003"), 150},
            {QStringLiteral("ART007"), 10}, {QStringLiteral("100001"), 2}};
}

// Lines of the order entry's work table, as the screen adds them.
inline void LlenaOrdenCamino(TTable& lineas)
{
    while (!lineas.IsEmpty()) {
        lineas.First();
        lineas.Delete();
    }
    const struct {
        const char *codigo, *nombre, *mascara, *cantidad;
        int precio;
    } pedido[] = {{"400001", "LOMO A LO POBRE", "0010000", "1", 12900},
                  {"400003", "ARROZ CON SALSA DE TOMATE", "0010000", "1", 6500},
                  {"100001", "BEBIDA LATA 350CC", "0100000", "2", 1900}};
    int secuencia = 0;
    for (const auto& p : pedido) {
        const qint64 total = QString::fromLatin1(p.cantidad).toLongLong() * p.precio;
        lineas.Insert();
        lineas.FieldByName(QStringLiteral("Loaded")) = QStringLiteral("2");
        lineas.FieldByName(QStringLiteral("Menu")) = QStringLiteral("2");
        lineas.FieldByName(QStringLiteral("Secuencia")) = ++secuencia;
        lineas.FieldByName(QStringLiteral("Codigo")) = QLatin1String(p.codigo);
        lineas.FieldByName(QStringLiteral("CodOriginal")) = QLatin1String(p.codigo);
        lineas.FieldByName(QStringLiteral("Descrip")) = QLatin1String(p.nombre);
        lineas.FieldByName(QStringLiteral("Impresora")) = QLatin1String(p.mascara);
        lineas.FieldByName(QStringLiteral("Imprime")) = QStringLiteral("1");
        lineas.FieldByName(QStringLiteral("Cantidad")) = QLatin1String(p.cantidad);
        lineas.FieldByName(QStringLiteral("Precio")) = QString::number(p.precio);
        lineas.FieldByName(QStringLiteral("Total")) = QString::number(total);
        lineas.FieldByName(QStringLiteral("Consumo")) = QString::number(total);
        lineas.FieldByName(QStringLiteral("Garzon")) = QStringLiteral("4");
        lineas.Post();
    }
}
