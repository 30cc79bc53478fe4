/*
 * Keeps the portion counts in step with the lines of a counter order while units are added and
 * taken out. The removal methods work on the current line of pedido_.Lineas(), so the caller
 * places that cursor first. EliminaProductos copies the line to the backup and then removes it;
 * full deletions end in BorraActual, which gives portions back. Loaded "2" marks the lines whose
 * units still have to be returned. Removing a menu changes the table's index for a while and then
 * restores LlaveTempPlato.
 */
#include "directsale/pedidomostrador.h"

#include "core/datos.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/mesas.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/database.h"
#include "platform/table.h"
#include "tableservice/pedido.h"

#include <QVector>
#include <cmath>

namespace pedidomostrador_detail {

const QString kPorSecuencia = QStringLiteral("Secuencia");

QString C(TTable& t, const char* campo) { return t.FieldByName(QLatin1String(campo)).AsString(); }

double Valor(const QString& texto) { return NumeroTexto(texto, nDecimales); }

// The product's row made current when it keeps a portion count.
bool UbicaControlado(const QString& codigo)
{
    // On true the shared TCompuesto cursor rests on the product, and the callers read and write
    // ExistAct there without another lookup. A blank code is refused before any search.
    TTable& p = Dt1->TCompuesto;
    p.SetIndexFieldNames(QStringLiteral("Codigo"));
    return !codigo.trimmed().isEmpty() && p.FindKey({codigo}) &&
           ExtraeDigitos(p.FieldByName(QStringLiteral("ChExistAct")).AsString()) == u"1";
}

}  // namespace pedidomostrador_detail

// ---- portions ---------------------------------------------------------------

bool Porciones::Disponibles(const QString& codigo, double& disponibles)
{
    if (!pedidomostrador_detail::UbicaControlado(codigo))
        return false;
    // Only whole portions count as available: 3.7 gives 3.
    disponibles = std::trunc(Dt1->TCompuesto.FieldByName(QStringLiteral("ExistAct")).AsFloat());
    return true;
}

bool Porciones::Toma(const QString& codigo, double unidades)
{
    // Zero units succeed without a transaction; AgregaProducto relies on this for "QUITAR"
    // modifiers.
    if (unidades <= 0)
        return true;
    // Read and lowered in one write transaction: two stations never sell the
    // same last portion.
    TransaccionDatos tx(PathDatos);
    if (!pedidomostrador_detail::UbicaControlado(codigo))
        return true;
    TTable& p = Dt1->TCompuesto;
    const double existe = p.FieldByName(QStringLiteral("ExistAct")).AsFloat();
    // The check uses whole portions but the fraction is kept: from 3.7, taking 3 leaves 0.7, while
    // taking 4 is refused with nothing written.
    if (std::trunc(existe) < unidades)
        return false;
    EscribeFila(p, false, [&] { p.FieldByName(QStringLiteral("ExistAct")) = existe - unidades; });
    tx.Confirma();
    return true;
}

void Porciones::Devuelve(const QString& codigo, double unidades)
{
    if (unidades <= 0)
        return;
    // The count is read and raised in one transaction, so a sale at another station in between is
    // not overwritten.
    TransaccionDatos tx(PathDatos);
    if (!pedidomostrador_detail::UbicaControlado(codigo))
        return;
    TTable& p = Dt1->TCompuesto;
    const double existe = p.FieldByName(QStringLiteral("ExistAct")).AsFloat();
    EscribeFila(p, false, [&] { p.FieldByName(QStringLiteral("ExistAct")) = existe + unidades; });
    tx.Confirma();
}

// ---- the order ----------------------------------------------------------------

PedidoMostrador::PedidoMostrador(PedidoMesa& pedido, TTable& respaldo) : pedido_(pedido), respaldo_(respaldo) {}

double PedidoMostrador::Unidades(TTable& t)
{
    // A blank quantity counts as no units, and a fraction is dropped: 2.5 gives 2.
    const QString cantidad = pedidomostrador_detail::C(t, "Cantidad");
    return cantidad.trimmed().isEmpty() ? 0 : std::trunc(pedidomostrador_detail::Valor(cantidad));
}

bool PedidoMostrador::AgregaProducto(const QString& codigo, const QString& codOriginal, const QString& nombre,
                                     const QString& asigna0, bool* sinPorciones)
{
    if (sinPorciones)
        *sinPorciones = false;
    // A "remove" modifier counts no units.
    const double unidades = ModoEncadenamiento == u"QUITAR" ? 0 : pedido_.iMenuCambio;
    // Portions are taken before the line exists, so a refusal leaves the order untouched. From
    // here on, both an exception and a false from CargaProducto must give the same units back.
    if (!Porciones::Toma(codOriginal, unidades)) {
        if (sinPorciones)
            *sinPorciones = true;
        return false;
    }
    bool agregado = false;
    try {
        agregado = pedido_.CargaProducto(codigo, codOriginal, nombre, asigna0);
    } catch (...) {
        Porciones::Devuelve(codOriginal, unidades);
        throw;
    }
    if (!agregado)
        Porciones::Devuelve(codOriginal, unidades);
    return agregado;
}

void PedidoMostrador::BorraActual()
{
    TTable& t = pedido_.Lineas();
    // Code and units are read before the delete, because afterwards the cursor no longer stands on
    // this line. A line without Loaded "2" gives 0 units, which Devuelve ignores.
    const QString codigo = pedidomostrador_detail::C(t, "CodOriginal");
    const double unidades = ExtraeDigitos(pedidomostrador_detail::C(t, "Loaded")) == u"2" ? Unidades(t) : 0;
    t.Delete();
    Porciones::Devuelve(codigo, unidades);
}

bool PedidoMostrador::QuitarMenu_Y_Producto()
{
    using namespace pedidomostrador_detail;
    TTable& t = pedido_.Lineas();
    if (t.IsEmpty())
        return false;
    // A menu line goes whole, whatever its quantity.
    if (ExtraeDigitos(C(t, "Menu")) == u"1") {
        BorraActual();
        return false;
    }
    const double cantidad = Valor(C(t, "Cantidad"));
    if (cantidad <= 1) {
        BorraActual();
        return false;
    }
    const QString codigo = C(t, "CodOriginal");
    const bool nueva = ExtraeDigitos(C(t, "Loaded")) == u"2";
    const double precio = Valor(C(t, "Precio"));
    EscribeFila(t, false, [&] {
        // The total is worked out again from the unit price: 3 units at 1500 become 2 units and
        // 3000. Consumo then takes the same text.
        t.FieldByName(QStringLiteral("Cantidad")) = TextoNumero(cantidad - 1);
        t.FieldByName(QStringLiteral("Total")) = TextoNumero(precio * (cantidad - 1));
        t.FieldByName(QStringLiteral("Consumo")) = t.FieldByName(QStringLiteral("Total")).AsString();
    });
    // One unit left the line, so one portion returns; in the branches above BorraActual has
    // already done this.
    if (nueva)
        Porciones::Devuelve(codigo, 1);
    return true;
}

void PedidoMostrador::QuitarProducto()
{
    using namespace pedidomostrador_detail;
    TTable& t = pedido_.Lineas();
    if (t.IsEmpty())
        return;
    if (ExtraeDigitos(C(t, "Menu")) != u"1") {
        QuitarMenu_Y_Producto();
    } else {
        // The menu's lines from this one on, by their sequence: each is found
        // again by key before it goes.
        const QString codMenu = C(t, "CodMenu");
        // The walk starts at the current line and stops at the first other CodMenu, so earlier
        // lines of the menu stay. The numbers are gathered first because deleting moves the
        // cursor.
        QVector<qint64> secuencias;
        for (; !t.Eof() && C(t, "CodMenu") == codMenu; t.Next())
            secuencias << t.FieldByName(kPorSecuencia).AsLargeInt();
        // FindKey searches the active index, so Secuencia must be active during the removal; the
        // order's usual index is put back afterwards.
        t.SetIndexFieldNames(kPorSecuencia);
        for (qint64 s : secuencias)
            if (t.FindKey({s}))
                QuitarMenu_Y_Producto();
        t.SetIndexFieldNames(LlaveTempPlato);
    }
    // The recount runs once, after all the lines are gone, and only when a handler is set.
    if (pedido_.AlRecontar)
        pedido_.AlRecontar(pedido_.SumaComanda());
}

void PedidoMostrador::EliminaProductos(const QString& motivo)
{
    using namespace pedidomostrador_detail;
    TTable& t = pedido_.Lineas();
    if (t.IsEmpty())
        return;
    if (ExtraeDigitos(C(t, "Menu")) != u"1") {
        // The backup reads the current line, so it has to come before the removal.
        RespaldaEliminado(motivo);
        QuitarProducto();
        return;
    }
    // Of a menu only its header is taken out, with the menu's lines after it.
    if (ExtraeDigitos(C(t, "CabMenu")) != u"1")
        return;
    // Only the header goes to the backup; the menu's other lines are deleted without a row there.
    RespaldaEliminado(motivo);
    const QString codMenu = C(t, "CodMenu");
    QVector<qint64> secuencias;
    // The Menu test also ends the walk at a plain line that happens to hold the same CodMenu text.
    for (; !t.Eof() && C(t, "CodMenu") == codMenu && ExtraeDigitos(C(t, "Menu")) == u"1"; t.Next())
        secuencias << t.FieldByName(kPorSecuencia).AsLargeInt();
    t.SetIndexFieldNames(kPorSecuencia);
    for (qint64 s : secuencias)
        if (t.FindKey({s}))
            BorraActual();
    t.SetIndexFieldNames(LlaveTempPlato);
    if (pedido_.AlRecontar)
        pedido_.AlRecontar(pedido_.SumaComanda());
}

void PedidoMostrador::RespaldaEliminado(const QString& motivo)
{
    using namespace pedidomostrador_detail;
    TTable& t = pedido_.Lineas();
    if (t.IsEmpty())
        return;
    const QString codigo = C(t, "Codigo");
    // The routing mask of the product the line names.
    QString mascara;
    // One digit for each of the seven fields, in this order: "1" in Meson and Cocina2 and "0"
    // elsewhere give "1010000". A blank or unknown code leaves the mask empty.
    TTable& p = Dt1->TCompuesto;
    p.SetIndexFieldNames(QStringLiteral("Codigo"));
    if (!codigo.isEmpty() && p.FindKey({codigo}))
        for (const char* campo : {"Meson", "Cocina", "Cocina2", "Cocina3", "Cocina4", "Cocina5", "Cocina6"})
            mascara += ExtraeDigitos(p.FieldByName(QLatin1String(campo)).AsString()).right(1);
    respaldo_.SetIndexFieldNames(QStringLiteral("Codigo;Secuencia"));
    // Only the first field of the index is given, so a row of this code is found whatever its
    // Secuencia, and a repeated removal updates it.
    const bool existe = respaldo_.FindKey({codigo});
    // Read before the row is rewritten. Each call adds 1, whatever the line's own quantity: a
    // third removal of the same code leaves 3.
    const double previa = existe ? Valor(C(respaldo_, "Cantidad")) : 0;
    EscribeFila(respaldo_, !existe, [&] {
        for (const char* campo :
             {"Menu", "Secuencia", "Codigo", "SecAux", "CabMenu", "CodMenu", "SelQuitar", "Descrip", "Comanda",
              "NuevaCant", "Precio", "PrecioCam", "DifereCam", "Descto", "Total", "Neto", "TotNeto", "Consumo",
              "Comentar", "Cabecera", "Imprime", "ImpComanda", "FolioCierre", "FechaApta", "Garzon"})
            // The work table keeps no net amount: only what both tables hold.
            if (t.HasField(QLatin1String(campo)) && respaldo_.HasField(QLatin1String(campo)))
                respaldo_.FieldByName(QLatin1String(campo)) = C(t, campo);
        respaldo_.FieldByName(QStringLiteral("Loaded")) = QStringLiteral("2");
        respaldo_.FieldByName(QStringLiteral("Impresora")) = mascara;
        respaldo_.FieldByName(QStringLiteral("ImpresAux")) = mascara;
        respaldo_.FieldByName(QStringLiteral("Cantidad")) = TextoNumero(previa + 1);
        respaldo_.FieldByName(QStringLiteral("CodElim")) = motivo;
    });
}

void PedidoMostrador::DevuelveNoGrabadas()
{
    TTable& t = pedido_.Lineas();
    // A cursor of its own: the grid keeps its line.
    TTable c;
    c.DatabaseName = t.DatabaseName;
    c.TableName = t.TableName;
    c.Open();
    // Saved lines are passed over and keep their portions. The lines themselves are not changed,
    // so a second call on the same lines would give the units back twice; the caller has to drop
    // them.
    for (c.First(); !c.Eof(); c.Next())
        if (ExtraeDigitos(pedidomostrador_detail::C(c, "Loaded")) == u"2")
            Porciones::Devuelve(pedidomostrador_detail::C(c, "CodOriginal"), Unidades(c));
}
