/*
 * Checks and looks up the category and family codes of the stock-count screens, and builds the
 * article name for a count sheet. The two checks differ only in table, default text and warning;
 * the code shared by them is ValidaCodigoSeleccion.
 */
#include "inventory/seleccionstock.h"

#include "core/datos.h"
#include "core/globales.h"
#include "core/seleccioncodigo.h"
#include "core/tablas.h"
#include "core/tfhelptablas.h"
#include "platform/formas.h"
#include "platform/mensajes.h"

#include <QLabel>
#include <QLineEdit>

bool ValidaRubroSeleccion(QLineEdit* edit, QLabel* nombre)
{
    return ValidaCodigoSeleccion(edit, nombre, QStringLiteral("Rubros"), kTodosRubros,
                                 QStringLiteral("Codigo de Rubro, no encontrado en archivo. Verifique."),
                                 CodigoRecortado | BorraDesconocido);
}

bool ValidaFamiliaSeleccion(QLineEdit* edit, QLabel* nombre)
{
    return ValidaCodigoSeleccion(edit, nombre, QStringLiteral("Familias"), kTodasFamilias,
                                 QStringLiteral("Codigo de Familia, no encontrado en archivo. Verifique."),
                                 CodigoRecortado | BorraDesconocido);
}

bool EligeDeTabla(const QString& tabla, int conMantencion, QLineEdit* edit, QLabel* nombre)
{
    // ModoLlamada is shared global state, so a mode set by an earlier caller is dropped before the
    // lookup opens.
    ModoLlamada.clear();
    return EligeCodigoSeleccion(tabla, conMantencion, edit, nombre);
}

QString NombreHojaArticulo(TTable& articulo)
{
    const QString nombre = CampoTexto(articulo, QStringLiteral("Nombre"));
    const QString nombre2 = CampoTexto(articulo, QStringLiteral("Nombre2")).trimmed();
    const QString nombre3 = CampoTexto(articulo, QStringLiteral("Nombre3")).trimmed();
    // Without Nombre2 the full Nombre is returned uncut, and Nombre3 is ignored even when it has
    // text.
    if (nombre2.isEmpty())
        return nombre;
    // "Harina de trigo integral" is cut to "Harina de trigo inte"; with Nombre2 "Saco 25 kilos"
    // the result is "Harina de trigo inte/Saco 25 k", at most 30 characters. With all three names
    // the limit is 44.
    const QString base = nombre.trimmed().left(20);
    if (nombre3.isEmpty())
        return base + u'/' + nombre2.left(9);
    return base + u'/' + nombre2.left(16) + u'/' + nombre3.left(6);
}
