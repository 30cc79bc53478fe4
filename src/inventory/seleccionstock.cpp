#include "inventory/seleccionstock.h"

#include "core/datos.h"
#include "core/globales.h"
#include "core/tablas.h"
#include "core/tfhelptablas.h"
#include "platform/formas.h"
#include "platform/mensajes.h"

#include <QLabel>
#include <QLineEdit>

namespace seleccionstock_detail {

bool ValidaCodigo(QLineEdit* edit, QLabel* nombre, const QString& tabla, const QString& todos, const QString& aviso)
{
    const QString codigo = edit->text().trimmed();
    if (codigo.isEmpty()) {
        nombre->setText(todos);
        return true;
    }
    CursorPropio t(PathDatos, tabla, QStringLiteral("Codigo"));
    if (t.tabla.FindKey({codigo})) {
        nombre->setText(t.tabla.FieldByName(QStringLiteral("Nombre")).AsString());
        return true;
    }
    Mensajes::Aviso(aviso);
    edit->clear();
    nombre->setText(todos);
    edit->setFocus();
    return false;
}

}  // namespace seleccionstock_detail

bool ValidaRubroSeleccion(QLineEdit* edit, QLabel* nombre)
{
    return seleccionstock_detail::ValidaCodigo(edit, nombre, QStringLiteral("Rubros"), kTodosRubros,
                                               QStringLiteral("Codigo de Rubro, no encontrado en archivo. Verifique."));
}

bool ValidaFamiliaSeleccion(QLineEdit* edit, QLabel* nombre)
{
    return seleccionstock_detail::ValidaCodigo(edit, nombre, QStringLiteral("Familias"), kTodasFamilias,
                                               QStringLiteral("Codigo de Familia, no encontrado en archivo. Verifique."));
}

bool EligeDeTabla(const QString& tabla, int conMantencion, QLineEdit* edit, QLabel* nombre)
{
    TablaHelp = tabla;
    ModoLlamada.clear();
    HelpConMantencion = conMantencion;
    HelpIndicador = 1;
    CodigoHelp.clear();
    MuestraForma<TFHelpTablas>();
    if (CodigoHelp.isEmpty())
        return false;
    edit->setText(CodigoHelp);
    nombre->setText(NombreHelp);
    return true;
}

QString NombreHojaArticulo(TTable& articulo)
{
    const QString nombre = CampoTexto(articulo, QStringLiteral("Nombre"));
    const QString nombre2 = CampoTexto(articulo, QStringLiteral("Nombre2")).trimmed();
    const QString nombre3 = CampoTexto(articulo, QStringLiteral("Nombre3")).trimmed();
    if (nombre2.isEmpty())
        return nombre;
    const QString base = nombre.trimmed().left(20);
    if (nombre3.isEmpty())
        return base + u'/' + nombre2.left(9);
    return base + u'/' + nombre2.left(16) + u'/' + nombre3.left(6);
}
