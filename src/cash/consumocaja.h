// What was consumed: the products sold on a register-opening date, printed as
// the "** DETALLE DE CONSUMO **" ticket, and the day's totals of paid and still
// open tables.
#pragma once

#include <QString>
#include <functional>

class TTable;

// The consumption ticket on ImpValPto for the date of FolioApertura (or, when
// it is empty, Parametro1) and the cashier of Parametro12 (empty: every one).
// False when the printer failed (the user has been told).
bool ImprimeDetalleConsumo();

// The products of that date and cashier summed per product code into a work
// table with the fields Codigo, Cajero, Nombre, Cantidad and Neto: the table
// lines of DetCierCmd, the direct sales of DetCierCmdVtaD and the deliveries of
// DetCierCmdDlvry, read through their date index. A code's comment suffix
// ("C/..."), and a comment line's whole code ("**c/..."), are cut away.
void LlenaDetalleConsumo(TTable& tmp, const QString& fecha, const QString& cajero);
// The lines of the ticket from such a table, on an open destination.
void ImprimeLineasDetalleConsumo(const QString& tipoPuerto, TTable& tmp, const QString& fecha,
                                 const QString& cajero);

struct TotalesConsumo {
    qint64 pagado = 0;    // table-service closes of the working date
    qint64 enMesas = 0;   // every open order line
    qint64 Estimado() const { return pagado + enMesas; }
};
// The day's totals; each step is handed to avance as it is summed.
TotalesConsumo CalculaTotalesConsumo(const std::function<void(const TotalesConsumo&)>& avance = {});
