// The counter sale's order lines beyond pricing (which PedidoMesa does): the
// daily portions of portion-controlled products, taking units and lines out of
// the order, and the backup of removed lines for the removal ticket.
//
// Portions (ICompuesto.ExistAct of a product with ChExistAct "1") balance: a
// line takes them when it gains units (a tap, the multiplier) and gives them
// back when units leave it unsaved (taking out, clearing the order, leaving the
// screen), always under the product's own code, the line's CodOriginal. A sold
// order keeps them taken.
#pragma once

#include <QString>

class PedidoMesa;
class TTable;

namespace Porciones {
// Takes units of a product's portions in one transaction; true when the
// product keeps no count (or is missing), or had that many left.
bool Toma(const QString& codigo, double unidades);
// Gives units back; nothing for a product that keeps no count.
void Devuelve(const QString& codigo, double unidades);
// The portions left of a portion-controlled product; false when it keeps no
// count (or is missing).
bool Disponibles(const QString& codigo, double& disponibles);
}  // namespace Porciones

class PedidoMostrador {
public:
    PedidoMostrador(PedidoMesa& pedido, TTable& respaldo);

    // A product becomes a line (PedidoMesa::CargaProducto) when its portions
    // allow the units it adds; false when nothing was added, with *sinPorciones
    // true when the portions refused it.
    bool AgregaProducto(const QString& codigo, const QString& codOriginal, const QString& nombre,
                        const QString& asigna0, bool* sinPorciones = nullptr);

    // One step of taking out on the current line: a menu line is deleted; a
    // plain line loses one unit (deleted at 1 or less). True when the line
    // stays.
    bool QuitarMenu_Y_Producto();
    // Takes the current line out without a reason: a plain line one unit, a
    // menu line with the lines after it of the same menu. Recounts.
    void QuitarProducto();
    // Takes the current line out with a reason, keeping it in the backup: a
    // plain line as QuitarProducto does; of a menu only its header, with the
    // menu's lines after it. Recounts.
    void EliminaProductos(const QString& motivo);
    // Copies the current line into the backup (one row per Codigo, Cantidad
    // counting the removals).
    void RespaldaEliminado(const QString& motivo);
    // Gives back the portions of every new line (the order is dropped).
    void DevuelveNoGrabadas();

private:
    static double Unidades(TTable& t);
    void BorraActual();

    PedidoMesa& pedido_;
    TTable& respaldo_;
};
