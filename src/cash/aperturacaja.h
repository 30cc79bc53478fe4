// The opening of a cashier's register: the Caja row keyed by his staff code,
// the opening folio from PGenerales.FolioApta and the once-a-day marks of
// Vendedor, saved together.
#pragma once

#include "core/consultascaja.h"

#include <QString>
#include <array>

class TTable;

// The amount fields of the count by denomination, in the order the opening
// screen shows them: nine peso notes and coins, then dollars, euros, pounds,
// reals and other currencies.
inline constexpr std::array<const char*, 14> CamposDesgloseCaja{
    "M20000", "M10000", "M5000", "M2000", "M1000", "M500", "M100",
    "M50",    "M10",    "MDolar", "MEuro", "MLibra", "MReal", "MOtra"};
// How many of them are pesos (and make up the opening amount).
inline constexpr int MontosPesosCaja = 9;

// The once-a-day rule on the current Vendedor row: with NoAbrirMCaja "1", a
// staff member marked Aperturo "1" for the current working date.
bool YaAperturoCajaHoy(TTable& vendedor);

struct DatosAperturaCaja {
    QString cajero;
    qint64 debito = 0;
    std::array<qint64, 14> montos{};   // in CamposDesgloseCaja order
    qint64 boleta = 0;                 // receipt range, with per-register numbering
    qint64 bolFin = 0;
};

enum class ResultadoAperturaCaja {
    Grabada,
    CajeroInexistente,   // the code is not in Vendedor
    NoEsCajero,          // its TipoEmpldo is not "C"
    YaAperturo,          // the once-a-day rule stops it
    CajaModificada,      // the register holds an opening nobody confirmed
    MontoInvalido        // an amount the keypad would not take (over twelve digits, or negative)
};

// Saves an opening in one transaction: the Caja row (edited, keeping its
// running totals, or inserted), the next opening folio, and Vendedor.Aperturo
// and FecAptra. Inside the transaction it checks again that the code belongs
// to a cashier, the once-a-day rule, and that a register already opened or
// closed is still in the state the user confirmed (confirmado). Amounts the
// keypad would refuse are refused before anything is read or written. On Grabada,
// folio holds the new opening folio (8 digits).
ResultadoAperturaCaja GrabaAperturaCaja(const DatosAperturaCaja& datos, const EstadoCaja& confirmado,
                                        QString& folio);

// Clears the close date of a register the administrator reopened.
void ReabreCaja(const QString& cajero);
