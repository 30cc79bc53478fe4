/*
 * Helpers around a document screen's life: they turn typed and stored values into text, look up
 * parties, answer keys and release the work table at closing. CierraTrabajoDocumentos ends in
 * BorraTablaTrabajoDocumentos, which must come after the table is closed.
 */
#include "payment/doctoscomun.h"

#include "core/globales.h"
#include "core/listaayuda.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/modelotabla.h"
#include "platform/nombretabla.h"

#include <QDialog>
#include <QKeyEvent>
#include <QTableView>

QString NumeroDocumento(const QString& texto)
{
    return RellenaCeros(FormateaNumero(texto, 0), 8);
}

QString NombreParteDocumento(const QString& clienProve, const QString& rut, const QString& codAux)
{
    CursorPropio parte(PathDatos, clienProve == u"CLI" ? QStringLiteral("Clientes") : QStringLiteral("Proveedor"),
                       QStringLiteral("Codigo;CodAux"));
    // The values follow the index order, Codigo then CodAux; an empty rut skips the search.
    if (rut.isEmpty() || !parte.tabla.FindKey({rut, codAux}))
        return {};
    return parte.tabla.FieldByName(QStringLiteral("Nombre")).AsString();
}

QString MontoDocumento(double valor)
{
    return FormateaMiles(FormateaNumero(TextoNumero(valor), 0));
}

void BorraTablaTrabajoDocumentos(const QString& nombre)
{
    if (nombre.isEmpty())
        return;
    // The folder lookup is inside the try too, so a std::exception from it is logged and does not
    // interrupt a closing screen.
    try {
        CarpetaDatos& carpeta = CarpetaDatos::De(PathTemporal);
        if (carpeta.ExisteTabla(SinExtensionTabla(nombre)))
            carpeta.EliminaTabla(SinExtensionTabla(nombre));
    } catch (const std::exception& e) {
        RegistraError(QStringLiteral("No se pudo borrar la tabla de trabajo ") + nombre + QStringLiteral(": ") +
                      QString::fromStdString(e.what()));
    }
}

QString CodigoTipoDocVenta(const QString& tipoDocVenta)
{
    if (tipoDocVenta == u"Boletas" || tipoDocVenta == u"Boleta")
        return QStringLiteral("BOL");
    if (tipoDocVenta == u"GuiaDesp")
        return QStringLiteral("GUI");
    if (tipoDocVenta == u"NotaCred")
        return QStringLiteral("NCR");
    // Any other text, even an empty one, gives FAC; the comparisons are case-sensitive.
    return QStringLiteral("FAC");
}

bool EligeParteAyuda(const QString& tabla) { return EligeDeListaAyuda(tabla, tabla, 1); }

int TeclaDocumento(QDialog* forma, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return 0;
    const int k = static_cast<QKeyEvent*>(e)->key();
    // The form is rejected before the key is returned, so a caller receiving Escape is already
    // dealing with a dismissed dialog.
    if (k == Qt::Key_Escape)
        forma->reject();
    return k;
}

void CierraTrabajoDocumentos(bool& cerrada, QTableView* grilla, ModeloTabla*& modelo, TTable& trabajo,
                             const QString& nombreTrabajo)
{
    if (cerrada)
        return;
    // Set before the release, so a repeated call returns at once.
    cerrada = true;
    // The grid lets go of the model before it is deleted; modelo is a reference, so the caller's
    // pointer becomes null as well.
    grilla->setModel(nullptr);
    delete modelo;
    modelo = nullptr;
    trabajo.Close();
    BorraTablaTrabajoDocumentos(nombreTrabajo);
}
